// The light banking functions: one table of cases through the object and through the C interface of
// the built library (loaded by file name as an outside program does), the contact wrapper on
// FinTS-shaped contact fixtures, the chip money card on the simulator's card, the internet state
// reported and never dialled, and the result texts.
#include "services/netbanklite/NblDienste.h"
#include "platform/Clock.h"
#include "services/netbanklite/NblFunktionen.h"
#include "services/netbanklite/netbanklite.h"

#include "platform/Registry.h"
#include "testsupport/TestHome.h"
#include "platform/banking/SimContacts.h"
#include "platform/banking/SimulatedBank.h"

#include <QChar>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace px;
using namespace px::services::nbl;
using platform::SimContact;
using platform::SimUpdElement;
using platform::SimUpdSegment;

namespace {

QString Anfrage(std::initializer_list<std::pair<const char*, const char*>> felder)
{
    tKeyValueBearbeitung r;
    for (const auto& [n, w] : felder)
        r.AddString(QString::fromLatin1(n), QString::fromUtf8(w));
    return r.GetText();
}

tKeyValueBearbeitung Antwort(const QString& text)
{
    tKeyValueBearbeitung r;
    r.SetText(text);
    return r;
}

// The connection as the test wants it.
class Sonde : public services::ConnectionProbe {
public:
    int flags = 2;
    bool an = true;
    int gewaehlt = 0, aufgelegt = 0;
    bool Available() override { return true; }
    bool Query(int& f) override
    {
        f = flags;
        return an;
    }
    bool Dial() override
    {
        ++gewaehlt;
        return false;
    }
    void HangUp() override { ++aufgelegt; }
};

// The simulator's card through the product's reader; a read failure after so many transactions.
class SimLeser : public TSimGeldkartenLeser {
public:
    explicit SimLeser(platform::SimCard k, int fehlerNach = -1) : TSimGeldkartenLeser(std::move(k)), m_fehlerNach(fehlerNach) {}
    TGkUmsatz Umsatz(int i) override
    {
        if (m_fehlerNach >= 0 && i > m_fehlerNach)
            throw std::runtime_error("Lesefehler der Geldkarte");
        return TSimGeldkartenLeser::Umsatz(i);
    }

private:
    int m_fehlerNach;
};

SimContact Kontakt(const QString& name, const QString& medium, const QString& prog, QList<SimUpdSegment> upd)
{
    SimContact k;
    k.name = name;
    k.blz = QStringLiteral("33355555");
    k.userId = name.right(4);
    k.properties = {{"SecurityMediaType", medium}, {"SecurityProgID", prog}, {"SecurityMediaID", "/home/u/" + name + ".key"},
                    {"NeedSynchronisation", "0"}, {"ManualUPD", "0"}, {"Contact", name}, {"HBCIVersion", "300"}};
    k.upd = std::move(upd);
    return k;
}

SimUpdSegment Konto(const QString& blz, const QString& nr, const QString& waehrung, const QStringList& vorfaelle)
{
    SimUpdSegment s{QStringLiteral("HIUPD"), {}};
    s.elements << SimUpdElement{"Kontoverbindung1", "Kontonummer1", nr} << SimUpdElement{"Kontoverbindung1", "Kreditinstitutcode1", blz}
               << SimUpdElement{{}, "Kontowaehrung1", waehrung} << SimUpdElement{{}, "NameEins1", "Familie Muster"}
               << SimUpdElement{{}, "Kontoproduktbezeichnung1", "Girokonto"};
    for (int i = 0; i < vorfaelle.size(); ++i)
        s.elements << SimUpdElement{QStringLiteral("ErlaubteGeschaeftsvorfaelle%1").arg(i + 1), "Geschaeftsvorfall1", vorfaelle[i]};
    return s;
}

struct Nbl : ::testing::Test {
    std::shared_ptr<Sonde> sonde = std::make_shared<Sonde>();
    void SetUp() override
    {
        Verbindungssonde() = sonde;
        Verbindung() = {};
    }
    void TearDown() override
    {
        Verbindungssonde() = services::SystemConnectionProbe();
        GeldkartenLeserFabrik() = m_leser;
    }
    std::function<std::unique_ptr<TGeldkartenLeser>()> m_leser = GeldkartenLeserFabrik();
};

TEST(NblTexte, ResultTexts)
{
    EXPECT_EQ(GetRCText(-1004).isEmpty(), false);
    EXPECT_FALSE(GetRCText(-1004).startsWith(QStringLiteral("Undefinierter")));
    EXPECT_EQ(GetRCText(-1070), QStringLiteral("Fehler beim HTTPS-Verbindungsaufbau zum Bankserver"));
    EXPECT_EQ(GetRCText(12345), QStringLiteral("Undefinierter Fehler (12345)"));
    EXPECT_EQ(GetRCText(-3101).isEmpty(), false);
    EXPECT_EQ(GetRCText(-1019), QStringLiteral("DataDesign HBCI-Komponenten nicht korrekt installiert"));
}

// The cases both forms answer alike, on the installed demo bank's contacts.
struct Fall {
    const char* name;
    QString anfrage;
    std::function<void(const tKeyValueBearbeitung&)> pruefen;
};

QList<Fall> GemeinsameFaelle()
{
    return {
        {"lower-case function name", Anfrage({{"Funktion", "internet"}}),
         [](const tKeyValueBearbeitung& a) {
             EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1);
             EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("undefinierter Fehler -1"));
         }},
        {"missing function", Anfrage({{"Blz", "1"}}), [](const tKeyValueBearbeitung& a) { EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1); }},
        {"new-contact wizard, New=FALSE counts as given", Anfrage({{"Funktion", "HbciKontaktWizard"}, {"New", "FALSE"}}),
         [](const tKeyValueBearbeitung& a) { EXPECT_TRUE(a.GetText().isEmpty()) << a.GetText().toStdString(); }},
        {"contact wizard", Anfrage({{"Funktion", "HbciKontaktWizard"}}),
         [](const tKeyValueBearbeitung& a) { EXPECT_TRUE(a.GetText().isEmpty()) << a.GetText().toStdString(); }},
        {"card terminal wizard finds the reader", Anfrage({{"Funktion", "ChipKartenWizard"}}),
         [](const tKeyValueBearbeitung& a) { EXPECT_EQ(a.GetText(), QStringLiteral("RC=0")); }},
        {"accounts of the demo bank", Anfrage({{"Funktion", "HbciKontenForBlz"}, {"Blz", "33355555"}}),
         [](const tKeyValueBearbeitung& a) {
             EXPECT_EQ(a.GetStringIdx(QStringLiteral("KontoNr"), 1), QStringLiteral("12345678"));
             EXPECT_EQ(a.GetStringIdx(QStringLiteral("HauptBlz"), 1), QStringLiteral("33355555"));
             EXPECT_EQ(a.GetStringIdx(QStringLiteral("BenutzerKennung"), 1), QStringLiteral("12345678"));
             EXPECT_EQ(a.GetStringIdx(QStringLiteral("Medium"), 1), QStringLiteral("DISK"));
             EXPECT_TRUE(a.KeyExistsIdx(QStringLiteral("KontoNr"), 4));
             EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("KontoNr"), 5));
             EXPECT_FALSE(a.KeyExists(QStringLiteral("RC")));
         }},
        {"unknown bank code", Anfrage({{"Funktion", "HbciKontenForBlz"}, {"Blz", "10000000"}}),
         [](const tKeyValueBearbeitung& a) { EXPECT_TRUE(a.GetText().isEmpty()); }},
        {"contact of an account with currency", Anfrage({{"Funktion", "GetKontactProps"}, {"KontoNr", "12345678"}, {"Waehrung", "EUR"}, {"Blz", "33355555"}, {"BenutzerKennung", "12345678"}}),
         [](const tKeyValueBearbeitung& a) {
             EXPECT_EQ(a.GetString(QStringLiteral("HbciHauptBlz")), QStringLiteral("33355555"));
             EXPECT_EQ(a.GetString(QStringLiteral("Medium")), QStringLiteral("DISK"));
             EXPECT_FALSE(a.GetString(QStringLiteral("KontaktName")).isEmpty());
         }},
        {"contact of an account without currency", Anfrage({{"Funktion", "GetKontactProps"}, {"KontoNr", "12345679"}, {"Blz", "33355555"}, {"BenutzerKennung", "12345678"}}),
         [](const tKeyValueBearbeitung& a) { EXPECT_EQ(a.GetString(QStringLiteral("HbciHauptBlz")), QStringLiteral("33355555")); }},
        {"contact of another currency", Anfrage({{"Funktion", "GetKontactProps"}, {"KontoNr", "12345678"}, {"Waehrung", "USD"}, {"Blz", "33355555"}, {"BenutzerKennung", "12345678"}}),
         [](const tKeyValueBearbeitung& a) { EXPECT_TRUE(a.GetText().isEmpty()); }},
    };
}

TEST(NblGemeinsam, TheSameCasesThroughTheObjectAndTheCInterface)
{
    TCoNbLite co;
    void* lib = dlopen(PX_NETBANKLITE_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto create = reinterpret_cast<nbl_object* (*)(int*)>(dlsym(lib, "nbl_create"));
    auto funktion = reinterpret_cast<int (*)(nbl_object*, const char*, char**)>(dlsym(lib, "nbl_funktion"));
    auto freigeben = reinterpret_cast<void (*)(char*)>(dlsym(lib, "nbl_free"));
    auto destroy = reinterpret_cast<void (*)(nbl_object*)>(dlsym(lib, "nbl_destroy"));
    ASSERT_TRUE(create && funktion && freigeben && destroy);
    int rc = 1;
    nbl_object* o = create(&rc);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(rc, 0);
    for (const Fall& f : GemeinsameFaelle()) {
        SCOPED_TRACE(f.name);
        f.pruefen(Antwort(co.Funktion(f.anfrage)));
        char* aus = nullptr;
        EXPECT_EQ(funktion(o, f.anfrage.toLatin1().constData(), &aus), 0);
        ASSERT_NE(aus, nullptr);
        f.pruefen(Antwort(QString::fromLatin1(aus)));
        freigeben(aus);
    }
    // The card in the installed simulated bank's reader.
    char* aus = nullptr;
    EXPECT_EQ(funktion(o, Anfrage({{"Funktion", "GKauslesen"}}).toLatin1().constData(), &aus), 0);
    EXPECT_EQ(Antwort(QString::fromLatin1(aus)).GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(Antwort(QString::fromLatin1(aus)).GetString(QStringLiteral("KartenNr")), QStringLiteral("6799998877665544"));
    freigeben(aus);
    // A call without an object fails without a crash and answers RC -1.
    EXPECT_EQ(funktion(nullptr, "Funktion=Internet", &aus), -1);
    EXPECT_EQ(Antwort(QString::fromLatin1(aus)).GetString(QStringLiteral("RCText")), QStringLiteral("Undefinierter Fehler (-1)"));
    freigeben(aus);
    destroy(o);
    dlclose(lib);
}

TEST_F(Nbl, InternetIsReportedNeverDialled)
{
    TCoNbLite co;
    // Flags only.
    tKeyValueBearbeitung a = Antwort(co.Funktion(Anfrage({{"Funktion", "Internet"}, {"Connect", "true"}, {"DisConnect", "FALSE"}})));
    EXPECT_EQ(a.GetString(QStringLiteral("AlreadyConnected")), QStringLiteral("FALSE"));
    EXPECT_EQ(a.GetString(QStringLiteral("Connected")), QStringLiteral("FALSE"));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("OK"));
    // "1" connects: the LAN that is up existed before.
    a = Antwort(co.Funktion(Anfrage({{"Funktion", "Internet"}, {"Connect", "1"}})));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(a.GetString(QStringLiteral("Internet InfoText")), QStringLiteral("Internet connected via LAN (already existing)"));
    a = Antwort(co.Funktion(Anfrage({{"Funktion", "Internet"}})));
    EXPECT_EQ(a.GetString(QStringLiteral("AlreadyConnected")), QStringLiteral("TRUE"));
    EXPECT_EQ(a.GetString(QStringLiteral("Connected")), QStringLiteral("TRUE"));
    // A hang-up changes nothing of the connection.
    a = Antwort(co.Funktion(Anfrage({{"Funktion", "Internet"}, {"DisConnect", "TRUE"}})));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(sonde->aufgelegt, 0);
    // No network: not connected, RC -1, nothing dialled.
    sonde->an = false;
    sonde->flags = 0;
    a = Antwort(co.Funktion(Anfrage({{"Funktion", "Internet"}, {"Connect", "TRUE"}})));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(a.GetString(QStringLiteral("Internet InfoText")), QStringLiteral("Internet not connected"));
    EXPECT_EQ(sonde->gewaehlt, 0);
}

TEST_F(Nbl, ChipMoneyCardOnTheSimulatorsCard)
{
    platform::SimCard karte;
    karte.present = true;
    karte.number = QStringLiteral("6799998877665544");
    karte.blz = QStringLiteral("33355555");
    karte.balance = 2340;
    karte.validUntil = QDate(2027, 12, 31);
    karte.transactions = {{QDate(2024, 3, 10), -260, 1, QStringLiteral("gkZahlung"), QStringLiteral("Parkhaus Mitte")},
                          {QDate(2024, 3, 12), 2000, 2, QStringLiteral("gkAufladung"), QStringLiteral("Demobank")},
                          {QDate(2024, 3, 13), -150, 3, QStringLiteral("gkZahlung"), QStringLiteral("Kiosk")}};
    TCoNbLite co;
    GeldkartenLeserFabrik() = [karte] { return std::unique_ptr<TGeldkartenLeser>(new SimLeser(karte)); };
    tKeyValueBearbeitung a = Antwort(co.Funktion(Anfrage({{"Funktion", "GKauslesen"}})));
    EXPECT_EQ(a.GetString(QStringLiteral("EndeBetrag")), QStringLiteral("23,4"));
    EXPECT_EQ(a.GetString(QStringLiteral("DatumBis")), QStringLiteral("31.12.2027"));
    EXPECT_EQ(a.GetInteger(QStringLiteral("Anzahl")), 3);
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("Betrag"), 1), QStringLiteral("-2,6"));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("Datum"), 2), QStringLiteral("12.03.2024"));
    // Each entry's balance after it, counted back from the card's.
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("EndeBetrag"), 3), QStringLiteral("23,4"));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("EndeBetrag"), 2), QStringLiteral("24,9"));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("EndeBetrag"), 1), QStringLiteral("4,9"));
    EXPECT_EQ(a.GetInteger(QStringLiteral("LetzteIdLadung")), 2);
    EXPECT_EQ(a.GetInteger(QStringLiteral("LetzteIdZahlung")), 3);
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0);
    // An empty log.
    platform::SimCard leer = karte;
    leer.transactions.clear();
    GeldkartenLeserFabrik() = [leer] { return std::unique_ptr<TGeldkartenLeser>(new SimLeser(leer)); };
    a = Antwort(co.Funktion(Anfrage({{"Funktion", "GKauslesen"}})));
    EXPECT_EQ(a.GetInteger(QStringLiteral("Anzahl")), 0);
    EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("Betrag"), 1));
    // A read failure after two transactions leaves them ahead of RC.
    GeldkartenLeserFabrik() = [karte] { return std::unique_ptr<TGeldkartenLeser>(new SimLeser(karte, 2)); };
    const QString text = co.Funktion(Anfrage({{"Funktion", "GKauslesen"}}));
    a = Antwort(text);
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Lesefehler der Geldkarte"));
    EXPECT_TRUE(a.KeyExistsIdx(QStringLiteral("TransactionId"), 2));
    EXPECT_FALSE(a.KeyExistsIdx(QStringLiteral("Betrag"), 3));
    EXPECT_LT(text.indexOf(QStringLiteral("TerminalId_2")), text.indexOf(QStringLiteral("RC=")));
}

TEST_F(Nbl, TheContactWrapperOnFinTSShapedContacts)
{
    auto vorher = KontaktSpeicher();
    KontaktSpeicher() = [](QList<SimContact>& k) {
        k = {Kontakt("Chip DDV 0001", "1", "DDVChip", {Konto("33355555", "100", "EUR", {"HKUEB", "HKWPD"})}),
             Kontakt("Chip RDH 0002", "1", "RDHChip", {Konto("33355555", "200", "EUR", {"HKWPD"})}),
             Kontakt("Datei 0003", "0", "RDHFile", {SimUpdSegment{"HIUPA", {{{}, "UPDVersion1", "3"}}}}),
             Kontakt("Ohne UPD 0004", "1", "DDVChip", {})};
        return true;
    };
    TBACInterface bac;
    tKeyValueBearbeitung r;
    bac.ListContacts(r);
    EXPECT_EQ(r.GetInteger(QStringLiteral("Anzahl")), 4);
    EXPECT_EQ(r.GetStringIdx(QStringLiteral("MediumTyp"), 1), QStringLiteral("CHIP_DDV"));
    EXPECT_EQ(r.GetStringIdx(QStringLiteral("MediumTyp"), 2), QStringLiteral("CHIP_RDH"));
    EXPECT_EQ(r.GetStringIdx(QStringLiteral("MediumTyp"), 3), QStringLiteral("DISKRDH"));
    EXPECT_EQ(r.GetStringIdx(QStringLiteral("DiscFile"), 3), QStringLiteral("/home/u/Datei 0003.key"));
    EXPECT_EQ(r.GetStringIdx(QStringLiteral("ManualUpd"), 1), QStringLiteral("FALSE"));
    EXPECT_EQ(r.GetStringIdx(QStringLiteral("ManualUpd"), 4), QStringLiteral("TRUE"));
    struct KontoFall {
        const char* kontakt;
        int anzahl, typ;
    };
    for (const KontoFall& f : {KontoFall{"Chip DDV 0001", 1, 0}, KontoFall{"Chip RDH 0002", 1, 1}, KontoFall{"Datei 0003", 0, -1}}) {
        tKeyValueBearbeitung k;
        k.AddString(QStringLiteral("KontaktName"), QString::fromLatin1(f.kontakt));
        bac.ListAccounts(k);
        EXPECT_EQ(k.GetInteger(QStringLiteral("Anzahl")), f.anzahl) << f.kontakt;
        EXPECT_EQ(k.GetInteger(QStringLiteral("RC")), 0) << f.kontakt;
        if (f.typ >= 0) {
            EXPECT_EQ(k.GetIntegerIdx(QStringLiteral("KontoTyp"), 1), f.typ) << f.kontakt;
        }
    }
    tKeyValueBearbeitung fehlt;
    fehlt.AddString(QStringLiteral("KontaktName"), QStringLiteral("niemand"));
    bac.ListAccounts(fehlt);
    EXPECT_EQ(fehlt.GetInteger(QStringLiteral("RC")), -1);

    // A contact that cannot be read ends the list: Anzahl counts what was written.
    KontaktSpeicher() = [](QList<SimContact>& k) {
        k = {Kontakt("Eins 0001", "1", "DDVChip", {}), Kontakt("Zwei 0002", "1", "DDVChip", {}), Kontakt("Drei 0003", "1", "DDVChip", {})};
        k[1].readable = false;
        return true;
    };
    TBACInterface kaputt;
    tKeyValueBearbeitung l;
    kaputt.ListContacts(l);
    EXPECT_EQ(l.GetInteger(QStringLiteral("Anzahl")), 1);
    EXPECT_EQ(l.GetInteger(QStringLiteral("RC")), -1);

    // No contact store: the creation fails with -1019, reported, not a crash.
    KontaktSpeicher() = [](QList<SimContact>&) { return false; };
    try {
        TCoNbLite co;
        FAIL() << "created without contacts";
    } catch (const EBACException& e) {
        EXPECT_EQ(e.Code(), -1019);
        EXPECT_EQ(QString::fromUtf8(e.what()), GetRCText(-1019));
    }
    KontaktSpeicher() = vorher;
}

TEST(NblKontakte, TheDemoBankMakesItsContact)
{
    QTemporaryDir zustand;
    platform::SimulatedBank bank(zustand.path(), platform::InstalledScenarioFile());
    const QList<SimContact> k = platform::ContactsFromState(bank.state());
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k[0].userId, QStringLiteral("12345678"));
    int konten = 0;
    for (const SimUpdSegment& s : k[0].upd)
        konten += s.name == QLatin1String("HIUPD");
    EXPECT_EQ(konten, 4);
}

int Konten(TCoNbLite& co)
{
    const tKeyValueBearbeitung a = Antwort(co.Funktion(Anfrage({{"Funktion", "HbciKontenForBlz"}, {"Blz", "33355555"}})));
    int n = 0;
    while (a.KeyExistsIdx(QStringLiteral("KontoNr"), n + 1))
        ++n;
    return n;
}

// Contacts are set up at the simulated bank: the contact wizards take over what the bank holds now,
// a new access and new accounts; the card terminal wizard finds the bank's reader, with or without
// a card in it.
TEST(NblAssistenten, TheWizardsWorkOnTheSimulatedBanksContactsAndReader)
{
    test::TempHome home;
    TCoNbLite co;
    ASSERT_EQ(Konten(co), 4);
    {
        platform::SimulatedBank bank(platform::SimBankStateDir(), platform::InstalledScenarioFile());
        platform::SimAccount giro;
        giro.blz = QStringLiteral("33355555");
        giro.number = QStringLiteral("12345680");
        giro.name = QStringLiteral("Familie Muster");
        bank.state().accounts << giro;
        bank.state().customers.first().accounts << giro.number;
        platform::SimAccount erika = giro;
        erika.number = QStringLiteral("5550009");
        erika.name = QStringLiteral("Erika Beispiel");
        bank.state().accounts << erika;
        platform::SimCustomer neu;
        neu.blz = giro.blz;
        neu.userId = QStringLiteral("55500090");
        neu.accounts = {erika.number};
        bank.state().customers << neu;
        bank.state().card = {};
        ASSERT_TRUE(bank.save());
    }
    EXPECT_EQ(Konten(co), 4) << "an object keeps the contacts it read until a wizard runs";
    EXPECT_EQ(co.Funktion(Anfrage({{"Funktion", "HbciKontaktWizard"}})), QString());
    EXPECT_EQ(Konten(co), 6);
    const tKeyValueBearbeitung p =
        Antwort(co.Funktion(Anfrage({{"Funktion", "GetKontactProps"}, {"KontoNr", "5550009"}, {"Blz", "33355555"}, {"BenutzerKennung", "55500090"}})));
    EXPECT_EQ(p.GetString(QStringLiteral("HbciHauptBlz")), QStringLiteral("33355555"));
    EXPECT_EQ(co.Funktion(Anfrage({{"Funktion", "ChipKartenWizard"}})), QStringLiteral("RC=0")) << "no card needed to set the reader up";

    // The store cannot be read: the contact wizard fails as the component does, the new-contact
    // wizard's outcome is not examined and the contacts stay.
    auto vorher = KontaktSpeicher();
    KontaktSpeicher() = [](QList<SimContact>&) { return false; };
    EXPECT_THROW(co.Funktion(Anfrage({{"Funktion", "HbciKontaktWizard"}})), EBACException);
    EXPECT_EQ(co.Funktion(Anfrage({{"Funktion", "HbciKontaktWizard"}, {"New", ""}})), QString());
    EXPECT_EQ(Konten(co), 6);
    KontaktSpeicher() = vorher;

    // Without the simulated bank there is no reader.
    ASSERT_TRUE(QFile::remove(platform::SimulatedBank(platform::SimBankStateDir(), platform::InstalledScenarioFile()).stateFile()));
    platform::Registry reg(platform::RegRoot::LocalMachine);
    ASSERT_TRUE(reg.openKey(QStringLiteral("Software\\Korvani\\Trandor"), true));
    ASSERT_TRUE(reg.writeString(QStringLiteral("Szenario"), QStringLiteral("/nirgends/szenario.json")));
    EXPECT_EQ(co.Funktion(Anfrage({{"Funktion", "ChipKartenWizard"}})), QStringLiteral("RC=-1"));
    reg.deleteValue(QStringLiteral("Szenario"));
}

// Without a test's reader the library reads the card in the installed simulated bank's reader.
TEST(NblKarte, TheInstalledSimulatedBankLendsItsCardReader)
{
    TCoNbLite co;
    tKeyValueBearbeitung a = Antwort(co.Funktion(Anfrage({{"Funktion", "GKauslesen"}})));
    ASSERT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetString(QStringLiteral("RCText")).toStdString();
    EXPECT_EQ(a.GetString(QStringLiteral("KartenNr")), QStringLiteral("6799998877665544"));
    EXPECT_EQ(a.GetString(QStringLiteral("EndeBetrag")), QStringLiteral("23,4"));
    EXPECT_EQ(a.GetInteger(QStringLiteral("Anzahl")), 2);
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("TerminalId"), 1), QStringLiteral("Parkhaus Mitte"));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("EndeBetrag"), 1), QStringLiteral("3,4"));
    EXPECT_EQ(a.GetStringIdx(QStringLiteral("Datum"), 2), platform::now().date().addDays(-3).toString(QStringLiteral("dd.MM.yyyy")));

    // The bank's saved state with the card taken out: RC -1 with the reason, no card keys.
    platform::SimulatedBank bank(platform::SimBankStateDir(), platform::InstalledScenarioFile());
    bank.state().card = {};
    ASSERT_TRUE(bank.save());
    a = Antwort(co.Funktion(Anfrage({{"Funktion", "GKauslesen"}})));
    EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(a.GetString(QStringLiteral("RCText")), QStringLiteral("Im Chipkartenleser steckt keine Geldkarte."));
    EXPECT_FALSE(a.KeyExists(QStringLiteral("KartenNr")));
    ASSERT_TRUE(QFile::remove(bank.stateFile()));
}

} // namespace
