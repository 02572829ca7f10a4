// The online access of the account wizard against the simulated bank: the access-kind step, the
// HBCI accounts, the parameter fields, the bank's account check, the access-change targets and the
// chip money card.
#include "accounts/wizard/uOnlineZugang.h"

#include "base/MsgBox.h"
#include "base/ProgramOptions.h"
#include "data/log/UJQDebugTextRtf.h"
#include "online/uTrandor.h"
#include "platform/Paths.h"
#include "platform/banking/tests/SimBankFixture.h"

#include <QDir>
#include <QFile>

using namespace px;
using namespace px::accounts;

namespace {

// The two type lists that Start hands to the object under test, each as a membership check. They
// overlap but differ: 101 is in both, 205 only in the first, 204 and 303 only in the second, 102
// in neither. The bank page test takes its account types from these groups, so moving a type
// between the lists can change its expected results.
TTypListen Listen()
{
    return {[](int t) { return QList<int>{101, 201, 202, 205, 601}.contains(t); },
            [](int t) { return QList<int>{101, 201, 202, 204, 301, 303, 304, 501, 601}.contains(t); }};
}

// Builds an access kind in which only the key varies. It has exactly two parameters, the user id
// and the PIN, which is why the tests expect ParamAnzahl to be 2 once such a kind has been taken
// over.
platform::SimAccessKind Art(const QString& key)
{
    platform::SimAccessKind k;
    k.key = key;
    k.jobs = {QStringLiteral("KONTOSTAND"), QStringLiteral("UMSAETZE")};
    platform::SimParam user;
    user.name = QStringLiteral("Benutzerkennung");
    user.role = QStringLiteral("user");
    platform::SimParam pin;
    pin.name = QStringLiteral("PIN");
    pin.maxLength = 10;
    pin.crypted = true;
    pin.role = QStringLiteral("pin");
    k.params = {user, pin};
    return k;
}

// Shared setup for the access tests. The simulated bank is prepared through bank first, then Start
// hands it to the online layer and builds the object under test on kv and details. Tests change
// those two afterwards and the object sees the change, so they must outlive it; declaring zugang
// last makes it go first.
struct OnlineZugang : test::SimBankTest {
    std::shared_ptr<ScriptedMsgBoxHandler> boxes;
    std::unique_ptr<ScopedMsgBoxHandler> scoped;
    // Non-owning view of the bank, taken before Start moves it away. After Start, tests read the
    // received requests through this pointer, not through bank.
    platform::SimulatedBank* sim = nullptr;
    tKeyValueBearbeitung kv;
    TUtilKontoDetails details;
    std::unique_ptr<TOnlineZugang> zugang;

    // The bank offers these kinds (keys); none given keeps the scenario's.
    void Start(const QStringList& arten = {}, QList<int> antworten = {}, int modus = 0)
    {
        // Changes to the offered kinds have to come before the move below. An empty list leaves
        // alone whatever the test or the scenario has put into the first bank.
        if (!arten.isEmpty()) {
            bank->state().banks[0].accessKinds.clear();
            for (const QString& a : arten)
                bank->state().banks[0].accessKinds << Art(a);
        }
        // The answers are the buttons the scripted handler gives to the questions of the run. The
        // handler also keeps the requests, from which Meldungen reads the texts.
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(antworten));
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
        // Must stay ahead of InstallOnline, because bank is moved from there and could no longer
        // supply the pointer.
        sim = bank.get();
        // The looping tests call Start several times on one fixture object, so the values of the
        // previous row are dropped before the defaults are added again.
        kv.Clear();
        details.ClearAll();
        online::InstallOnline(std::move(bank));
        // The default request: an account of type 101, which is in both type lists, with the
        // eight-digit code of a bank the simulation knows. Tests that need another type or code
        // overwrite the entry after Start.
        kv.AddInteger(QStringLiteral("KontoTyp"), 101);
        kv.AddString(QStringLiteral("Blz"), QStringLiteral("33355555"));
        kv.AddString(QStringLiteral("KontoNr"), QStringLiteral("12345678"));
        kv.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
        kv.AddString(QStringLiteral("KontoName"), QStringLiteral("Giro"));
        zugang = std::make_unique<TOnlineZugang>(kv, details, Listen(), modus);
    }
    // The looping tests call SetUp and TearDown themselves for each row, and the test framework
    // calls both once more around the whole body. Whatever is added here must therefore stand a
    // second call with nothing left to release, as scoped.reset() does on an empty pointer.
    void TearDown() override
    {
        online::RemoveOnline();
        scoped.reset();
        SimBankTest::TearDown();
    }
    // Returns the texts of the recorded message boxes in the order they were requested. It reads
    // boxes, so it can be used only after Start.
    QStringList Meldungen() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out;
    }
};

// Expected when a general PIN/TAN wish matches several routes and the user has to pick one. The
// texts are compared whole, including the line breaks.
const QString kMehrere = QStringLiteral("Dieses Konto ist über verschiedene PIN/TAN-Zugangswege erreichbar,\r\nderen PINs und TANs sich evtl. "
                                        "unterscheiden könnten.\r\n\r\nBitte wählen Sie nun die gewünschte Zugangsart aus!");
// Expected when the server offers kinds, but none that fits the wish.
const QString kNichtMoeglich = QStringLiteral("Die gewünschte Zugangsart ist für dieses Konto nicht möglich.\r\n\r\nBitte wählen Sie nun unter "
                                              "den vom Server gelieferten Zugangsarten aus!");
// Expected when the medium is unknown: there was no definite wish to refuse, so the first sentence
// of the text above is absent.
const QString kUnbekannt = QStringLiteral("Bitte wählen Sie nun unter den vom Server gelieferten Zugangsarten aus!");

// One row of the access-kind table: what the bank offers, what the user asked for, and the step
// result, stored kind, message and server-list flag that must follow.
struct SchrittFall {
    const char* name;
    QStringList angeboten;
    QString wunsch;
    TZugangsartSchritt ergebnis;
    QString zugangsArt;  // afterwards in the request
    QString meldung;     // the information shown (empty: none)
    bool vomServer;
};

} // namespace

// Each row runs one access-kind step against a fresh bank. The step either settles on a kind and
// goes on, or returns a list to choose from, usually with a message saying why.
TEST_F(OnlineZugang, AccessKindStepMatchesTheWishAgainstTheServersKinds)
{
    const QString chip = kMediumChipDisk, pinTan = kMediumPinTan;
    // A general PIN/TAN wish follows a fixed preference, not the server's order: the first row
    // offers Web before Internet and still expects Internet. When the routes count as different,
    // nothing is picked and the stored kind becomes the server query. When the wish is not
    // offered, the stored kind remains the wish itself. A display name such as "PIN/TAN Internet"
    // is stored as its key, "PIN-TAN_Internet".
    const QList<SchrittFall> faelle = {
        {"pin_tan_first_of_the_order", {"PIN-TAN_Web", "PIN-TAN_Internet", "HBCI"}, pinTan, TZugangsartSchritt::Weiter, "PIN-TAN_Internet", {}, false},
        {"pin_tan_fints_before_all", {"PIN-TAN_Mirondo", "HBCI_PLUS", "PIN-TAN_OpenVeltrum"}, pinTan, TZugangsartSchritt::Weiter, "HBCI_PLUS", {}, false},
        {"pin_tan_mirondo_alone", {"PIN-TAN_Mirondo", "HBCI"}, pinTan, TZugangsartSchritt::Weiter, "PIN-TAN_Mirondo", {}, false},
        {"pin_tan_several_routes", {"PIN-TAN_Mirondo", "PIN-TAN_Web", "HBCI_PLUS"}, pinTan, TZugangsartSchritt::Auswahl, kServerabfrage, kMehrere, false},
        {"pin_tan_none_offered", {"HBCI"}, pinTan, TZugangsartSchritt::Auswahl, pinTan, kNichtMoeglich, false},
        {"chip_disk_offered", {"PIN-TAN_Internet", "HBCI"}, chip, TZugangsartSchritt::Weiter, "HBCI", {}, false},
        {"chip_disk_not_offered", {"PIN-TAN_Internet"}, chip, TZugangsartSchritt::Auswahl, chip, kNichtMoeglich, false},
        {"display_name_asked", {"PIN-TAN_Internet"}, "PIN/TAN Internet", TZugangsartSchritt::Weiter, "PIN-TAN_Internet", {}, false},
        {"key_not_offered", {"PIN-TAN_Internet"}, "PIN-TAN_Web", TZugangsartSchritt::Auswahl, "PIN-TAN_Web", kNichtMoeglich, false},
        {"server_query_lists_silently", {"PIN-TAN_Internet", "HBCI"}, kServerabfrage, TZugangsartSchritt::Auswahl, kServerabfrage, {}, true},
        {"medium_unknown", {"PIN-TAN_Internet"}, kMediumUnbekannt, TZugangsartSchritt::Auswahl, kMediumUnbekannt, kUnbekannt, false},
        {"offline_goes_on", {"PIN-TAN_Internet"}, kOfflineManuell, TZugangsartSchritt::Weiter, "Offline", {}, false},
    };
    for (const SchrittFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Start of the previous row moved the bank away, so every row needs a new one before its
        // kinds can be set.
        SetUp();
        Start(f.angeboten);
        QStringList liste;
        QString meldung;
        EXPECT_EQ(zugang->ZugangsartSchritt(f.wunsch, liste, meldung), f.ergebnis);
        EXPECT_EQ(kv.GetString(QStringLiteral("ZugangsArt")), f.zugangsArt);
        EXPECT_EQ(meldung, f.meldung);
        // The message handed back through the parameter must also be the only one shown, so a step
        // that shows it twice or shows it without returning it fails here.
        EXPECT_EQ(Meldungen(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        EXPECT_EQ(zugang->ZugangsartenVomServer, f.vomServer);
        // The list matters only when the user has to choose. Three offered kinds, for example,
        // must give four entries, because "Offline" is added to them.
        if (f.ergebnis == TZugangsartSchritt::Auswahl) {
            // "Offline" first, then the server's kinds by their display names.
            ASSERT_FALSE(liste.isEmpty());
            EXPECT_EQ(liste.first(), QStringLiteral("Offline"));
            EXPECT_EQ(liste.size(), f.angeboten.size() + 1);
        }
        // Going on with a real kind must also have loaded its parameters, the two that Art gives
        // each kind. Offline has no kind to load them from.
        if (f.ergebnis == TZugangsartSchritt::Weiter && f.zugangsArt != QLatin1String("Offline")) {
            EXPECT_EQ(details.ParamAnzahl, 2);
        }
        TearDown();
    }
}

// Runs the step twice, as the wizard page would: the server query first returns the list, then the
// chosen display name is passed back in and has to be resolved to the key.
TEST_F(OnlineZugang, PickingFromTheServersListStoresTheKeyAndItsParameters)
{
    Start({QStringLiteral("HBCI"), QStringLiteral("PIN-TAN_Web")});
    QStringList liste;
    QString meldung;
    ASSERT_EQ(zugang->ZugangsartSchritt(kServerabfrage, liste, meldung), TZugangsartSchritt::Auswahl);
    // The bank offers HBCI first, yet the Web kind is expected ahead of it, so the list has its
    // own order and does not repeat the server's.
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Offline"), QStringLiteral("PIN/TAN Web"), QStringLiteral("FinTS (HBCI) Chip/Disk")}));
    EXPECT_EQ(zugang->ZugangsartSchritt(QStringLiteral("PIN/TAN Web"), liste, meldung), TZugangsartSchritt::Weiter);
    EXPECT_EQ(kv.GetString(QStringLiteral("ZugangsArt")), QStringLiteral("PIN-TAN_Web"));
    EXPECT_EQ(details.ParamAnzahl, 2);
    EXPECT_TRUE(details.XmlGVs.contains(QStringLiteral("<KAZ>")));
    // The kind's transactions are held in details until the bank page is stored; this call copies
    // them into the request under Gvs.
    zugang->StoreBankseite(QStringLiteral("Demobank"));
    EXPECT_EQ(kv.GetString(QStringLiteral("Gvs")), details.XmlGVs);
    // Choosing "Offline" from the server's list clears the kind's data.
    zugang->ZugangsartSchritt(QStringLiteral("Offline"), liste, meldung);
    EXPECT_EQ(kv.GetString(QStringLiteral("ZugangsArt")), QStringLiteral("Offline"));
    EXPECT_EQ(details.ParamAnzahl, 0);
    EXPECT_TRUE(details.XmlGVs.isEmpty());
}

// A failed query must not block the wizard. The step shows the connection error and still returns
// a list, with "Offline" as its one entry.
TEST_F(OnlineZugang, AnUnsupportedBankLeavesOnlyOffline)
{
    Start();
    // Replacing the code after Start is enough, because the step reads the bank code from the
    // request when it runs.
    kv.SetString(QStringLiteral("Blz"), QStringLiteral("10020030"));
    QStringList liste;
    QString meldung;
    EXPECT_EQ(zugang->ZugangsartSchritt(kMediumPinTan, liste, meldung), TZugangsartSchritt::Auswahl);
    EXPECT_EQ(liste, QStringList{QStringLiteral("Offline")});
    // Stops the test before first() is called on an empty list. Only the start of the text is
    // compared, since the rest depends on the error reported.
    ASSERT_GE(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen().first().startsWith(QStringLiteral("Server-Verbindungsfehler beim Abruf der Zugangsdaten:\r\n")));
    EXPECT_TRUE(details.XmlZugangsArt.isEmpty());
}

// Checks the bank page's rules for the code by account type, then the effect of the access-change
// mode and of a changed code. No access kinds are fetched, so one object serves all rows.
TEST_F(OnlineZugang, BankPageChecksAndHelpNumbers)
{
    Start();
    // gueltig says whether the page accepts the code, waehlbar whether an access kind can be
    // chosen with it. The two differ: an empty code can be accepted and still allow no choice.
    struct Fall {
        int typ;
        QString blz;
        bool gueltig, waehlbar;
        int blzHilfe, bankHilfe;
    };
    // Types 101 and 201 need a code of exactly eight digits, so seven and nine digits both fail.
    // Type 204 accepts any of the lengths tried, but a kind can be chosen with six digits and not
    // with five. For 303 both help numbers are 801.
    const QList<Fall> faelle = {
        {101, "3335555", false, false, 101, 2}, {101, "33355555", true, true, 101, 2}, {102, "", true, false, 1, 2},
        {204, "123456", true, true, 1, 2},      {204, "12345", true, false, 1, 2},    {303, "", true, false, 801, 801},
        {201, "333555551", false, false, 101, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        // The account type is changed only in the request; the checks must read it from there on
        // each call and not remember the type from construction.
        kv.SetInteger(QStringLiteral("KontoTyp"), f.typ);
        EXPECT_EQ(zugang->BlzGueltig(f.blz), f.gueltig);
        EXPECT_EQ(zugang->ZugangsartWaehlbar(f.blz), f.waehlbar);
        EXPECT_EQ(zugang->BlzHilfe(), f.blzHilfe);
        EXPECT_EQ(zugang->BanknameHilfe(), f.bankHilfe);
        // The page's own help never calls a required bank code optional.
        EXPECT_EQ(zugang->BankseiteHilfe(), f.blzHilfe);
    }
    // Letters, hyphen and blank are dropped and the digits keep their order: 33, 3, 55 and 5
    // become 333555.
    EXPECT_EQ(TOnlineZugang::NurZiffern(QStringLiteral("33a3-55 5")), QStringLiteral("333555"));
    // In the access-change mode offline is no valid choice.
    kv.SetInteger(QStringLiteral("KontoTyp"), 101);
    EXPECT_TRUE(zugang->BankseiteGueltig(QStringLiteral("33355555"), kOfflineManuell));
    // The same code and the same choice are valid in mode 0 and refused in mode 1, so only the
    // mode can cause the difference.
    zugang->SetModus(1);
    EXPECT_FALSE(zugang->BankseiteGueltig(QStringLiteral("33355555"), kOfflineManuell));
    // A new code forgets what the old one fetched.
    details.HbciKonten = QStringLiteral("x");
    // The flag and the account text are planted by hand, standing for an earlier query without
    // running one.
    zugang->ZugangsartenVomServer = true;
    // The code equals the one in the request, so nothing counts as changed and the fetched data
    // stays. The seven-digit code two lines on differs, reports a change and clears both planted
    // values.
    EXPECT_FALSE(zugang->BlzGeaendert(QStringLiteral("33355555")));
    EXPECT_TRUE(zugang->ZugangsartenVomServer);
    EXPECT_TRUE(zugang->BlzGeaendert(QStringLiteral("3335555")));
    EXPECT_TRUE(details.HbciKonten.isEmpty());
    EXPECT_FALSE(zugang->ZugangsartenVomServer);
}

// Builds the parameter fields from hand-written descriptions and follows them through checking,
// storing and entering the page again.
TEST_F(OnlineZugang, ParameterFieldsTakeCaptionLengthHelpAndSecrecyFromTheKind)
{
    Start();
    // Four descriptions in a row, each leaving something out: the first has no type, the second no
    // length, the fourth no name. The expectations below show what fills each gap.
    details.XmlParams = QStringLiteral(
        "<Params><ParamName>Benutzerkennung</ParamName><MaxLength>8</MaxLength></Params>"
        "<Params><ParamName>Filiale</ParamName><ParamType>nu</ParamType><Optional/><DefaultValue>12</DefaultValue></Params>"
        "<Params><ParamName>PIN</ParamName><ParamType>nu</ParamType><Crypted/><MaxLength>5</MaxLength></Params>"
        "<Params><ParamType>an</ParamType><MaxLength>3</MaxLength><Optional/><DefaultValue>Bitte vierstellig</DefaultValue></Params>");
    // The count is normally filled together with the descriptions. As the text is set directly
    // here, the count has to be set to match it.
    details.ParamAnzahl = 4;
    TParamFelder f = zugang->SetupOnlineParams(false);
    EXPECT_EQ(f[0].Caption, QStringLiteral("Benutzerkennung:"));
    EXPECT_EQ(f[0].LaengeMax, 8);
    EXPECT_EQ(f[0].Hilfe, 101);
    EXPECT_EQ(f[1].Hilfe, 12);
    EXPECT_EQ(f[1].Text, QStringLiteral("12"));
    // Without a MaxLength the field takes 30 characters.
    EXPECT_EQ(f[1].LaengeMax, 30);
    EXPECT_EQ(f[2].Hilfe, 113);
    // The Crypted mark makes a field secret; the user id next to it has no such mark and stays
    // readable.
    EXPECT_TRUE(f[2].Geheim);
    EXPECT_FALSE(f[0].Geheim);
    // A description without a name still gets a usable caption, and the same word without the
    // colon later becomes its stored key.
    EXPECT_EQ(f[3].Caption, QStringLiteral("Parameter:"));
    EXPECT_EQ(f[3].Hilfe, 4);
    // This default has 17 characters against a maximum length of 3. It is expected as a hint
    // beside the field and must not end up as its text, whereas the numeric default "12" above is
    // filled in.
    EXPECT_EQ(f[3].Hinweis, QStringLiteral("Bitte vierstellig"));
    EXPECT_TRUE(f[3].Text.isEmpty());
    // With fields to fill in, the page as a whole has no help number of its own and reports -1;
    // compare the empty page at the end of this test.
    EXPECT_EQ(zugang->OnlineParamsHilfe(f), -1);

    // Required fields need a text, numeric ones digits, all at most their length.
    EXPECT_FALSE(TOnlineZugang::OnlineParamsGueltig(f));
    // Eight characters are exactly the maximum of this field; the nine tried further down are one
    // too many.
    f[0].Text = QStringLiteral("12345678");
    f[2].Text = QStringLiteral("1234");
    EXPECT_TRUE(TOnlineZugang::OnlineParamsGueltig(f));
    f[2].Text = QStringLiteral("12a4");
    EXPECT_FALSE(TOnlineZugang::OnlineParamsGueltig(f));
    f[2].Text = QStringLiteral("1234");
    f[0].Text = QStringLiteral("123456789");
    EXPECT_FALSE(TOnlineZugang::OnlineParamsGueltig(f));
    // Puts back the valid text, as the storing and re-entry checks below expect it.
    f[0].Text = QStringLiteral("12345678");

    // Writes each field as a numbered pair, ParamKey0 with ParamVal0 and so on, using the field's
    // index. The key is the name without the caption's colon.
    zugang->StoreOnlineParams(f);
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamKey0")), QStringLiteral("Benutzerkennung"));
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamVal2")), QStringLiteral("1234"));
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamKey3")), QStringLiteral("Parameter"));

    // A typed text survives entering the page again.
    const TParamFelder wieder = zugang->SetupOnlineParams(false, &f);
    EXPECT_EQ(wieder[0].Text, QStringLiteral("12345678"));

    // Without parameters: help 500, or 501 in the access-change mode.
    details.XmlParams.clear();
    details.ParamAnzahl = 0;
    const TParamFelder leer = zugang->SetupOnlineParams(false);
    EXPECT_FALSE(leer[0].Aktiv);
    EXPECT_EQ(zugang->OnlineParamsHilfe(leer), 500);
    zugang->SetModus(1);
    EXPECT_EQ(zugang->OnlineParamsHilfe(leer), 501);
}

// Follows the chip/disk route: resolve the medium to a kind, load the accounts known to the HBCI
// contacts, choose one, and let its data fill the parameters instead of the user typing them.
TEST_F(OnlineZugang, ChipDiskTakesTheHbciAccountsDataAsParameters)
{
    Start({QStringLiteral("HBCI")});
    bool mehrere = false;
    // The request starts with the medium, not a kind. The query replaces it with the key of the
    // matching kind the bank offers.
    kv.SetString(QStringLiteral("ZugangsArt"), kMediumChipDisk);
    ASSERT_TRUE(zugang->QueryZugangsart(mehrere));
    EXPECT_EQ(kv.GetString(QStringLiteral("ZugangsArt")), QStringLiteral("HBCI"));
    // The list is fetched once from the component's HBCI contacts.
    const QStringList konten = zugang->LoadHbciKontenListe();
    EXPECT_EQ(konten, (QStringList{QStringLiteral("12345678"), QStringLiteral("12345679"), QStringLiteral("7770001"), QStringLiteral("5550001")}));
    // The request count is taken after the first load, so an unchanged count proves that the
    // second load was answered without asking the component again.
    const int vorher = int(sim->requestsReceived().size());
    zugang->LoadHbciKontenListe();
    EXPECT_EQ(int(sim->requestsReceived().size()), vorher);
    EXPECT_EQ(zugang->HbciHilfe(int(konten.size())), 2);
    EXPECT_EQ(zugang->HbciHilfe(0), 1);

    // The index counts from 0, so 1 selects the second account, 12345679. The click fills details,
    // which the page check, the storing and the parameter fields below then use.
    zugang->HbciKontoKlick(1);
    EXPECT_EQ(details.KontoNr, QStringLiteral("12345679"));
    EXPECT_EQ(details.BenutzerKennung, QStringLiteral("12345678"));
    EXPECT_EQ(details.Medium, QStringLiteral("CHIP"));
    EXPECT_TRUE(zugang->HbciSeiteGueltig(1));
    // -1 stands for no row selected, which must not let the user go on.
    EXPECT_FALSE(zugang->HbciSeiteGueltig(-1));
    zugang->StoreHbciSeite(1);
    EXPECT_EQ(kv.GetInteger(QStringLiteral("HbciLbId")), 1);
    // The medium is text in details, here CHIP, but is stored in the request as a number, 2 in
    // this case.
    EXPECT_EQ(kv.GetInteger(QStringLiteral("Medium")), 2);

    // Nothing is typed here. Field 0 is headed by the user id, while the following fields carry
    // the data of the chosen account: main bank code, user id and customer id.
    const TParamFelder f = zugang->SetupOnlineParams(false);
    EXPECT_EQ(f[0].Caption, QStringLiteral("Benutzerkennung:"));
    EXPECT_EQ(f[1].Text, details.HauptBlz);
    EXPECT_EQ(f[2].Text, QStringLiteral("12345678"));
    zugang->StoreOnlineParams(f);
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamKey1")), QStringLiteral("Hauptbankleitzahl"));
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamVal1")), QStringLiteral("33355555"));
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamKey2")), QStringLiteral("Benutzerkennung"));
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamVal2")), QStringLiteral("12345678"));
    EXPECT_EQ(kv.GetString(QStringLiteral("ParamKey3")), QStringLiteral("KundenID"));

    // A foreign-currency account cannot be taken.
    details.KontoWaehrung = QStringLiteral("USD");
    // The same row was valid a few lines above; only the currency in details has changed. The hint
    // names EUR, the currency the request was started with.
    EXPECT_FALSE(zugang->HbciSeiteGueltig(1));
    EXPECT_TRUE(zugang->HbciWaehrungsHinweis().contains(QStringLiteral("Währung \"EUR\"")));
}

// Bank texts go into an HTML view, so their markup must appear as plain characters while the
// view's own tags stay intact.
TEST_F(OnlineZugang, HbciDetailsEscapeTheBanksTexts)
{
    Start();
    details.Inhaber1 = QStringLiteral("<b>Muster</b> & Co");
    details.Produkt = QStringLiteral("<IMG src=\"idx:3\">");
    const QString html = zugang->HbciDetailsHtml();
    // The label and its tags are the view's own and stay; the brackets and the ampersand of the
    // owner's name become entities.
    EXPECT_TRUE(html.startsWith(QStringLiteral("<FONT face=\"Tahoma\">Inhaber1:<IND x=\"90\">&lt;b&gt;Muster&lt;/b&gt; &amp; Co<BR>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<IMG")));
    // Start cleared details and no main bank code was set, so this also shows that an empty value
    // keeps its label and line.
    EXPECT_TRUE(html.endsWith(QStringLiteral("Haupt-BLZ:<IND x=\"90\"><BR></FONT>")));
}

// Both calls see the same details and descriptions; only the contact flag differs. Without it the
// fields stay empty even though the ids are known, with it each id goes to the field of its name.
TEST_F(OnlineZugang, FinTSContactFillsUserAndCustomerId)
{
    Start();
    details.XmlParams = QStringLiteral("<Params><ParamName>Benutzerkennung</ParamName></Params><Params><ParamName>Kunden-ID</ParamName></Params>");
    details.ParamAnzahl = 2;
    details.BenutzerKennung = QStringLiteral("U1");
    details.KundenId = QStringLiteral("K1");
    kv.SetString(QStringLiteral("ZugangsArt"), QStringLiteral("HBCI_PLUS"));
    EXPECT_EQ(zugang->SetupOnlineParams(false)[0].Text, QString());
    zugang->FinTSKontakt = true;
    const TParamFelder f = zugang->SetupOnlineParams(false);
    EXPECT_EQ(f[0].Text, QStringLiteral("U1"));
    EXPECT_EQ(f[1].Text, QStringLiteral("K1"));
}

// Checks the page order of the access-change mode for each page, forwards and backwards, without
// running any page.
TEST_F(OnlineZugang, AccessChangeTargets)
{
    Start({}, {}, 1);
    using S = TOnlineSeite;
    // blzLeer says that the bank code is empty and is passed only to the way back. Keine means
    // that there is no page in that direction.
    struct Fall {
        const char* name;
        QString art;
        bool fints;
        S seite;
        bool blzLeer;
        S next, back;
    };
    // The HBCI page shows the role of the code: with one, back leads to the bank data, without one
    // to the intro page. The parameter page of a plain HBCI kind goes back to the account list
    // even with an empty code, while a FinTS contact goes by the code. The contact flag also sends
    // the bank page on to the account list instead of the parameters.
    const QList<Fall> faelle = {
        {"intro_pin_tan", "PIN-TAN_Internet", false, S::KontoBearbeiten, true, S::OnlineParams, S::Keine},
        {"intro_chip", "HBCI", false, S::KontoBearbeiten, true, S::HbciKonten, S::Keine},
        {"bank_fints_contact", "FinTS (HBCI) PIN/TAN", true, S::Bankdaten, false, S::HbciKonten, S::Keine},
        {"bank_fints_online", "HBCI_PLUS", false, S::Bankdaten, false, S::OnlineParams, S::Keine},
        {"hbci_with_code", "HBCI", false, S::HbciKonten, false, S::OnlineParams, S::Bankdaten},
        {"hbci_without_code", "HBCI", false, S::HbciKonten, true, S::OnlineParams, S::KontoBearbeiten},
        {"params_hbci", "HBCI", false, S::OnlineParams, true, S::Keine, S::HbciKonten},
        {"params_pin_tan", "PIN-TAN_Internet", false, S::OnlineParams, false, S::Keine, S::Bankdaten},
        {"params_fints", "HBCI_PLUS", true, S::OnlineParams, true, S::Keine, S::KontoBearbeiten},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // One object serves all rows, so the kind and the contact flag are both set each time and
        // nothing carries over from the row before.
        kv.SetString(QStringLiteral("ZugangsArt"), f.art);
        zugang->FinTSKontakt = f.fints;
        EXPECT_EQ(zugang->NextTargetModus1(f.seite), f.next);
        EXPECT_EQ(zugang->BackTargetModus1(f.seite, f.blzLeer), f.back);
    }
}

// Runs a whole access change for a kind that asks for no parameters: begin, access-kind step,
// finish.
TEST_F(OnlineZugang, AccessChangeWithoutParametersFinishesWithRcZero)
{
    // The kind has to be placed in the bank before Start, which moves the bank away. Start then
    // gets an empty list so that it leaves this kind in place.
    platform::SimAccessKind ohne = Art(QStringLiteral("PIN-TAN_Web"));
    ohne.params.clear();
    bank->state().banks[0].accessKinds = {ohne};
    Start({}, {}, 1);
    kv.AddString(QStringLiteral("NewZugangsArt"), QStringLiteral("PIN-TAN_Web"));
    // Left over from the old access, like the transactions on the next line. Beginning the change
    // must remove both, and it must move NewZugangsArt to ZugangsArt.
    kv.AddInteger(QStringLiteral("Medium"), 2);
    details.XmlGVs = QStringLiteral("alt");
    zugang->BeginKontoBearbeiten();
    EXPECT_EQ(kv.GetString(QStringLiteral("ZugangsArt")), QStringLiteral("PIN-TAN_Web"));
    EXPECT_FALSE(kv.KeyExists(QStringLiteral("Medium")));
    EXPECT_TRUE(details.XmlGVs.isEmpty());
    QStringList liste;
    QString meldung;
    ASSERT_EQ(zugang->ZugangsartSchritt(kv.GetString(QStringLiteral("ZugangsArt")), liste, meldung), TZugangsartSchritt::Weiter);
    EXPECT_EQ(details.ParamAnzahl, 0);
    // With no field to fill in, the OK check stays false, yet finishing directly works and reports
    // RC 0.
    EXPECT_FALSE(zugang->OkMoeglich());
    zugang->FinishZugangsartBearbeiten(zugang->SetupOnlineParams(false));
    EXPECT_EQ(kv.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(kv.GetInteger(QStringLiteral("Medium")), 0);
    EXPECT_FALSE(details.XmlGVs.isEmpty());
    // Offline in the access-change mode ends the run.
    EXPECT_EQ(zugang->ZugangsartSchritt(kOfflineManuell, liste, meldung), TZugangsartSchritt::Abbruch);
}

// Checks the question asked after a failed account check. Yes sends the check once more with
// NoValidation and lets the account through; No ends with the first failure.
TEST_F(OnlineZugang, ValidationErrorAsksAndYesRepeatsWithoutValidation)
{
    SetKomfortModus(true);
    // antwort is the scripted button for the question, anfragen the number of requests that the
    // check itself may send.
    struct Fall {
        const char* name;
        QString pin;
        int antwort;
        bool ok;
        int anfragen;
    };
    // The right PIN needs one request. A wrong one with Yes needs two, the failed one and its
    // repeat. A wrong one with No stops after one and returns false.
    const QList<Fall> faelle = {
        {"right_pin", "24680", mrYes, true, 1},
        {"wrong_pin_yes", "99999", mrYes, true, 2},
        {"wrong_pin_no", "99999", mrNo, false, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        SetKomfortModus(true);
        Start({}, {f.antwort});
        QStringList liste;
        QString meldung;
        ASSERT_EQ(zugang->ZugangsartSchritt(QStringLiteral("PIN/TAN Internet"), liste, meldung), TZugangsartSchritt::Weiter);
        TParamFelder felder = zugang->SetupOnlineParams(false);
        felder[0].Text = QStringLiteral("12345678");
        felder[1].Text = f.pin;
        zugang->StoreOnlineParams(felder);
        // The access-kind step has already sent requests. Remembering the count here lets mid()
        // below cut out just those of the check.
        const int vorher = int(sim->requestsReceived().size());
        // The fields are passed as well as stored, so that the check can empty the PIN in both
        // places.
        EXPECT_EQ(zugang->PruefeKontoOnline(&felder), f.ok);
        const QStringList anfragen = sim->requestsReceived().mid(vorher);
        EXPECT_EQ(anfragen.size(), f.anfragen);
        if (f.anfragen == 2) {
            ASSERT_EQ(Meldungen().size(), 1);
            EXPECT_EQ(Meldungen().first(), QStringLiteral("Fehler bei der Prüfung der Kontodaten:\r\nDie PIN ist falsch\r\n\r\n"
                                                          "Möchten Sie das Konto trotzdem anlegen?"));
            EXPECT_TRUE(anfragen.last().contains(QStringLiteral("NoValidation")));
            EXPECT_FALSE(anfragen.first().contains(QStringLiteral("NoValidation")));
        }
        // The PIN served the check only.
        EXPECT_TRUE(kv.GetString(QStringLiteral("ParamVal1")).isEmpty());
        EXPECT_TRUE(felder[1].Text.isEmpty());
        EXPECT_EQ(kv.GetString(QStringLiteral("ParamVal0")), QStringLiteral("12345678"));
        TearDown();
    }
    SetKomfortModus(false);
}

// Runs a check with logging switched on and then searches both log files and the recorded requests
// for the PIN.
TEST_F(OnlineZugang, TheDebugLogOfTheRunHoldsNoPin)
{
    const QString logDatei = QDir(home.path()).filePath(QStringLiteral("konto.dbg"));
    {
        // The inner block ends the life of the log object before its file is read below.
        TJQDebugTextRtf log(logDatei, true, false);
        SetDebugLevel(QStringLiteral("*"));
        SetKomfortModus(true);
        Start({}, {mrYes});
        online::Trandor()->SetLogging(true);
        QStringList liste;
        QString meldung;
        ASSERT_EQ(zugang->ZugangsartSchritt(kMediumPinTan, liste, meldung), TZugangsartSchritt::Weiter);
        TParamFelder felder = zugang->SetupOnlineParams(false);
        felder[0].Text = QStringLiteral("12345678");
        // This is not the PIN that the test above treats as right, so a yes is scripted for the
        // question a failed check asks.
        felder[1].Text = QStringLiteral("97531");
        zugang->StoreOnlineParams(felder);
        zugang->PruefeKontoOnline(&felder);
        log.CloseLog();
        SetKomfortModus(false);
        ResetDebugLevel();
    }
    QFile f(logDatei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // This and the next check come before the search for the PIN: an empty log would also contain
    // no PIN. The user id being present shows that parameter values do reach the log.
    EXPECT_TRUE(text.contains("Kontopr")) << text.toStdString();
    EXPECT_TRUE(text.contains("12345678"));
    EXPECT_FALSE(text.contains("97531"));
    // The second log belongs to the online component, switched on by SetLogging above, and lies in
    // the Log folder of the state directory.
    QFile online(QDir(QDir(platform::stateDir()).filePath(QStringLiteral("Log"))).filePath(QStringLiteral("BCRodiver.log")));
    ASSERT_TRUE(online.open(QIODevice::ReadOnly));
    EXPECT_FALSE(online.readAll().contains("97531"));
    for (const QString& r : sim->requestsReceived())
        EXPECT_FALSE(r.contains(QStringLiteral("97531")));
}

// Reads the card through the whole online layer, with each row changing the card or injecting a
// fault first. Every kind of failed reading must give the same message; a card that does not match
// has its own.
TEST_F(OnlineZugang, ReadGeldkarteAnswersAndTheirMessages)
{
    const QString fehler = QStringLiteral("Beim Lesen der Geldkarte ist ein Fehler aufgetreten!\r\n\r\nBitte legen Sie eine Karte ein oder "
                                          "überprüfen Sie die Einrichtung des Chipkartenlesers.");
    const QString falscheNr = QStringLiteral("Die Kartennummer der eingelegten Geldkarte entspricht nicht der Kartennummer dieses Kontos.\r\n\r\n"
                                             "Bitte legen Sie die richtige Chipkarte ein!");
    const QString falscheBlz = QStringLiteral("Die BLZ der eingelegten Geldkarte entspricht nicht der BLZ dieses Kontos.\r\n\r\n"
                                              "Bitte legen Sie die richtige Chipkarte ein!");
    // vorbereiten changes the bank before the reading. kartenNr and blz are what the account
    // expects of the card; rows that leave them out accept whichever card is inserted.
    struct Fall {
        const char* name;
        std::function<void(platform::SimulatedBank&)> vorbereiten;
        QString kartenNr, blz;
        bool ok;
        QString meldung;
        double aktuell;
    };
    // Makes a preparation step that injects the given fault for the card job only. The kind is
    // captured by value because the returned function is used after this call has ended.
    const auto fault = [](platform::SimFault::Kind k) {
        return [k](platform::SimulatedBank& b) {
            platform::SimFault f;
            f.kind = k;
            f.job = QStringLiteral("Geldkarte");
            b.injectFault(f);
        };
    };
    const auto nichts = [](platform::SimulatedBank&) {};
    // With number and bank code both wrong, only the number is reported, so it is checked first. A
    // DEM amount is divided by the fixed euro rate, 23.40 / 1.95583 or about 11.96. Another
    // currency still reads successfully, but with an amount of 0.
    const QList<Fall> faelle = {
        {"any_card", nichts, {}, {}, true, {}, 23.40},
        {"expected_card", nichts, "6799998877665544", "33355555", true, {}, 23.40},
        {"no_card", [](platform::SimulatedBank& b) { b.state().card.present = false; }, {}, {}, false, fehler, 0},
        {"header_error", fault(platform::SimFault::HeaderError), {}, {}, false, fehler, 0},
        {"malformed", fault(platform::SimFault::MalformedXml), {}, {}, false, fehler, 0},
        {"cut_off", fault(platform::SimFault::CutOffXml), {}, {}, false, fehler, 0},
        {"wrong_number_skips_blz", nichts, "1111", "99999999", false, falscheNr, 0},
        {"wrong_blz", nichts, "6799998877665544", "99999999", false, falscheBlz, 0},
        {"dem_card", [](platform::SimulatedBank& b) { b.state().card.currency = QStringLiteral("DEM"); }, {}, {}, true, {}, 23.40 / 1.95583},
        {"other_currency", [](platform::SimulatedBank& b) { b.state().card.currency = QStringLiteral("USD"); }, {}, {}, true, {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        // The card is inserted before the row's preparation, because one row takes it out again.
        // Both must happen before Start moves the bank.
        bank->state().card.present = true;
        f.vorbereiten(*bank);
        Start();
        TGeldkarteDaten d;
        // A marker value: after a failed reading it must still be there, which shows that the
        // caller's data was not overwritten.
        d.Kartennummer = QStringLiteral("vorher");
        EXPECT_EQ(details.ReadGeldkarte(f.kartenNr, f.blz, d), f.ok);
        EXPECT_EQ(Meldungen(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        if (f.ok) {
            EXPECT_EQ(d.Kartennummer, QStringLiteral("6799998877665544"));
            EXPECT_EQ(d.Bankleitzahl, QStringLiteral("33355555"));
            EXPECT_NEAR(d.BetragAktuell, f.aktuell, 1e-9);
            EXPECT_EQ(d.Kartentyp, QStringLiteral("unbekannt"));
        } else {
            EXPECT_EQ(d.Kartennummer, QStringLiteral("vorher"));
        }
        TearDown();
    }
}

// Feeds response texts straight into the static readers, so it needs neither the simulated bank
// nor the fixture.
TEST(KontoDetails, ChipCardAnswerFieldsAndHbciAccountList)
{
    const QString karte = QStringLiteral(
        "<BC_RESPONSE><Header><Ergebnis>RC_OK</Ergebnis></Header><OfflineService><Geldkarte><Kartennummer>67</Kartennummer>"
        "<Bankleitzahl>33355555</Bankleitzahl><Waehrung>DEM</Waehrung><Kartenlimit>400</Kartenlimit><Endsaldo>19.5583</Endsaldo>"
        "<Transactionslimit>100</Transactionslimit><Kartenkonto>4711</Kartenkonto><GueltigBis>2027-3-31</GueltigBis>"
        "<Kartentyp>gkKontobezogen</Kartentyp></Geldkarte></OfflineService></BC_RESPONSE>");
    TGeldkarteDaten d;
    ASSERT_EQ(TUtilKontoDetails::LeseGeldkarteAntwort(karte, {}, {}, d), TGeldkarteErgebnis::Ok);
    // The answer is in DEM, so its amounts come back in euros: 400 / 1.95583 is about 204.52, and
    // the balance 19.5583 was chosen to give exactly 10.
    EXPECT_NEAR(d.BetragMax, 400 / 1.95583, 1e-9);
    EXPECT_NEAR(d.BetragAktuell, 10, 1e-9);
    EXPECT_EQ(d.Kartenkonto, QStringLiteral("4711"));
    // The month comes with one digit and has to be padded to two.
    EXPECT_EQ(d.GueltigBis, QStringLiteral("31.03.2027"));
    EXPECT_EQ(d.Kartentyp, QStringLiteral("kontobezogen"));
    QString anonym = karte;
    anonym.replace(QStringLiteral("gkKontobezogen"), QStringLiteral("gkAnonym"));
    ASSERT_EQ(TUtilKontoDetails::LeseGeldkarteAntwort(anonym, QStringLiteral("67"), QStringLiteral("33355555"), d), TGeldkarteErgebnis::Ok);
    // The card type is translated, not just stripped of its prefix: gkAnonym turns into a
    // different word. This call also passes the matching number and code, which must not stop it.
    EXPECT_EQ(d.Kartentyp, QStringLiteral("kontounabhängig"));
    QString ohneKnoten = karte;
    // The search text fits the opening and the closing tag, so the XML stays well formed and only
    // the card node is missing.
    ohneKnoten.replace(QStringLiteral("Geldkarte>"), QStringLiteral("Andere>"));
    EXPECT_EQ(TUtilKontoDetails::LeseGeldkarteAntwort(ohneKnoten, {}, {}, d), TGeldkarteErgebnis::Unlesbar);

    tKeyValueBearbeitung kv;
    ASSERT_TRUE(TUtilKontoDetails::LeseHbciKontenAntwort(
        QStringLiteral("<BC_RESPONSE><OfflineService><HBCI><AccountsList><A><HauptBLZ>1</HauptBLZ><Kontonummer>K1</Kontonummer>"
                       "<KundenID>C</KundenID><Medium>cpMediumDisk</Medium><BLZ>2</BLZ></A><A><Kontonummer>K2</Kontonummer></A>"
                       "</AccountsList></HBCI></OfflineService></BC_RESPONSE>"),
        kv));
    // The accounts are stored under indexes that start at 1, so 2 is the second one, which carries
    // nothing but its number.
    EXPECT_EQ(kv.GetStringIdx(QStringLiteral("KontoNr"), 2), QStringLiteral("K2"));
    EXPECT_EQ(kv.GetStringIdx(QStringLiteral("Medium"), 1), QStringLiteral("DISK"));
    // The second account names no medium and is taken as CHIP, while the first one's cpMediumDisk
    // becomes DISK.
    EXPECT_EQ(kv.GetStringIdx(QStringLiteral("Medium"), 2), QStringLiteral("CHIP"));
    EXPECT_EQ(kv.GetStringIdx(QStringLiteral("KundenId"), 1), QStringLiteral("C"));
    EXPECT_FALSE(TUtilKontoDetails::LeseHbciKontenAntwort(QStringLiteral("<BC_RESPONSE/>"), kv));
}
