// Account management without widgets: the detail pages by type and access, the balance text of
// the list, the field table of the change tracking, the card expiry and the bank field rules.
#include "accounts/manage/uKontoSpeichern.h"
#include "accounts/manage/uKontoverwaltungLogik.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::accounts;

namespace {

// The tabs as letters in tab order: G Geldkarte, B Bank, F Kontoführung, K Kleinkredit,
// C Kreditkarte, A Anlage, S Sparplan, H Kredit/Hypothek, Z Freistellung/Zusatz, O Online, D Dokumente.
QString Tabs(int typ, int online)
{
    static const char zeichen[] = "GBFKCASHZOD";
    QString s;
    const auto sichtbar = KontoSeitenSichtbar(typ, online);
    for (int i = 0; i < Seite::Anzahl; ++i)
        if (sichtbar[size_t(i)])
            s += QLatin1Char(zeichen[i]);
    return s;
}

} // namespace

TEST(KontoverwaltungSeiten, VisibleTabsByTypeAndOnlineFlag)
{
    struct Fall {
        int typ, online;
        const char* tabs;
    } const faelle[] = {
        {101, 0, "BFZD"}, {101, 2, "BFZOD"}, {102, 0, "BFZD"}, {105, 0, "BFZD"}, {201, 1, "BFZOD"},
        {103, 0, "GBZD"}, {202, 0, "BAZD"}, {204, 0, "BHZD"}, {301, 0, "BHZD"}, {304, 3, "BHZOD"},
        {206, 0, "BSZD"}, {302, 0, "BKZD"}, {303, 0, "BFCZD"}, {303, 1, "BFCZOD"},
        {401, 0, "BZD"}, {402, 2, "BZD"}, {501, 2, "BZD"},           // depots never show the online tab
        {601, 0, "BZ"}, {601, 1, "BZO"},                              // points: no account keeping, no documents
        {205, 0, "D"}, {205, 1, "OD"}, {502, 0, "D"},                 // any other type: documents only
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.typ << " online " << f.online);
        EXPECT_EQ(Tabs(f.typ, f.online), QString::fromLatin1(f.tabs));
    }
    EXPECT_EQ(KontoStartSeite(103), Seite::Geldkarte);
    EXPECT_EQ(KontoStartSeite(101), Seite::BankUndKontoDaten);
    EXPECT_EQ(KontoSeitenTexte().size(), Seite::Anzahl);
    EXPECT_EQ(KontoSeitenTexte().at(Seite::OnlineParameter), QStringLiteral("Online/Umsatz-Parameter"));
}

TEST(KontoverwaltungSeiten, BalanceTextPaddedWithSourceAndRedWhenNegative)
{
    struct Fall {
        const char* name;
        int online;
        double stand, bank;
        bool hatWert;
        const char* text;
        bool rot;
    } const faelle[] = {
        {"online takes the bank balance", 2, 99, 1234.56, true, "1.234,56 EUR (Bank)", false},
        {"online negative, padded to 8", 1, 0, -5, true, "   -5,00 EUR (Bank)", true},
        {"offline zero, padded, not red", 0, 0, -7, true, "    0,00 EUR (Prog)", false},
        {"offline large", 0, -1234567.891, 0, true, "-1.234.567,89 EUR (Prog)", true},
        {"half a cent below zero rounds to a negative cent", 0, -0.005, 0, true, "   -0,01 EUR (Prog)", true},
        {"no value", 0, 0, 0, false, " EUR (Prog)", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bool rot = !f.rot;
        EXPECT_EQ(KontostandText(f.online, f.stand, f.bank, QStringLiteral("EUR"), f.hatWert, rot), QString::fromUtf8(f.text));
        EXPECT_EQ(rot, f.rot);
    }
}

TEST(KontoAenderungen, KeyPresentExactlyWhileTheFieldDiffers)
{
    struct Fall {
        const char* name;
        TKontoFeld feld;
        bool vorhanden;
        const char* wert; // the written value when present
    } const faelle[] = {
        {"text changed", {"KontoName", FeldArt::Text, QStringLiteral("Neu"), QStringLiteral("Alt")}, true, "Neu"},
        {"text as stored", {"KontoName", FeldArt::Text, QStringLiteral("Alt"), QStringLiteral("Alt")}, false, ""},
        {"quotes become blanks, trimmed", {"KontoName", FeldArt::Text, QStringLiteral("Mein \"Konto\" "), QStringLiteral("Alt")}, true, "Mein  Konto"},
        {"raw text kept", {"GueltigBis", FeldArt::TextRoh, QStringLiteral(" 708"), QStringLiteral("0708")}, true, " 708"},
        {"amount to the cent", {"DispoLimit", FeldArt::Betrag, 1500.004, 1500.0}, false, ""},
        {"amount changed", {"DispoLimit", FeldArt::Betrag, 2500.0, 1500.0}, true, "2500"},
        {"rate to four decimals", {"HabenZins", FeldArt::Satz, 1.25, 1.2501}, true, "1,25"},
        {"date by day", {"VertragsAbschluss", FeldArt::Datum, 39000.75, 39000.0}, false, ""},
        {"date changed", {"VertragsAbschluss", FeldArt::Datum, 39001.0, 39000.0}, true, "39001"},
        {"boolean", {"KreditAuto", FeldArt::Boolean, true, false}, true, "TRUE"},
        {"index-1 combo, item 2 is stored 1", {"Abgleichgenauigkeit", FeldArt::IndexMinus1, 2, 1}, false, ""},
        {"index-1 combo, item 0 stores -1", {"Abgleichgenauigkeit", FeldArt::IndexMinus1, 0, 2}, true, "-1"},
        {"index-1 combo without a choice counts as item 0", {"LaufzeitTyp", FeldArt::IndexMinus1, -1, -1}, false, ""},
        {"integer", {"GegenKontoId", FeldArt::Integer, 0, 7}, true, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TKontoAenderungen a;
        a.Reset(5, 101);
        EXPECT_FALSE(a.Geaendert());
        Erfasse(a, {f.feld});
        EXPECT_EQ(a.Has(f.feld.key), f.vorhanden);
        EXPECT_EQ(a.Geaendert(), f.vorhanden);
        if (f.vorhanden) {
            EXPECT_EQ(a.Anfrage().GetString(f.feld.key), QString::fromUtf8(f.wert));
        }
        // Back to the stored value: the key goes again.
        TKontoFeld zurueck = f.feld;
        zurueck.neu = zurueck.art == FeldArt::IndexMinus1 ? QVariant(zurueck.gespeichert.toInt() + 1) : zurueck.gespeichert;
        Erfasse(a, {zurueck});
        EXPECT_FALSE(a.Has(f.feld.key));
        EXPECT_FALSE(a.Geaendert());
        EXPECT_EQ(a.Anfrage().GetInteger(QStringLiteral("KontoId")), 5);
        EXPECT_EQ(a.Anfrage().GetInteger(QStringLiteral("KontoTyp")), 101);
    }
}

TEST(KontoAenderungen, SharedKeysTakeTheFieldThatDiffersAndResetClearsTheFlags)
{
    TKontoAenderungen a;
    a.Reset(3, 303);
    // Two reference combos of one key: the one the user changed wins, in either order.
    Erfasse(a, {{QStringLiteral("GegenKontoId"), FeldArt::Integer, 4, 4}, {QStringLiteral("GegenKontoId"), FeldArt::Integer, 9, 4}});
    EXPECT_EQ(a.Anfrage().GetInteger(QStringLiteral("GegenKontoId")), 9);
    Erfasse(a, {{QStringLiteral("GegenKontoId"), FeldArt::Integer, 9, 4}, {QStringLiteral("GegenKontoId"), FeldArt::Integer, 4, 4}});
    EXPECT_EQ(a.Anfrage().GetInteger(QStringLiteral("GegenKontoId")), 9);
    Erfasse(a, {{QStringLiteral("GegenKontoId"), FeldArt::Integer, 4, 4}, {QStringLiteral("GegenKontoId"), FeldArt::Integer, 4, 4}});
    EXPECT_FALSE(a.Geaendert());
    a.Setze(QStringLiteral("NewZugangsArt"), QStringLiteral("Online, Serverabfrage "));
    EXPECT_TRUE(a.Geaendert());
    a.KursiveLoeschen = a.ZaehlerZurueckgesetzt = a.ZugangsartFreigegeben = true;
    a.Reset(3, 303);
    EXPECT_FALSE(a.Geaendert());
    EXPECT_FALSE(a.KursiveLoeschen || a.ZaehlerZurueckgesetzt || a.ZugangsartFreigegeben);
}

TEST(KontoAenderungen, CardExpiryReadAndWritten)
{
    struct Fall {
        const char* gespeichert;
        const char* monat;
        const char* jahr;
    } const faelle[] = {
        {"0708", "07", "2008"}, {"1203", "12", "2003"}, {"072031", "07", "2031"}, {"", "", ""}, {"    ", "", ""}, {"7", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        const TGueltigBis g = GueltigBisLesen(QString::fromLatin1(f.gespeichert));
        EXPECT_EQ(g.Monat, QString::fromLatin1(f.monat));
        EXPECT_EQ(g.Jahr, QString::fromLatin1(f.jahr));
    }
    EXPECT_EQ(GueltigBisSchreiben(QStringLiteral("07"), QStringLiteral("2008")), QStringLiteral("0708"));
    EXPECT_EQ(GueltigBisSchreiben(QStringLiteral("07"), QString()), QStringLiteral("07  "));
    EXPECT_EQ(GueltigBisSchreiben(QString(), QString()), QStringLiteral("    "));
}

TEST(KontoSpeichern, BankFieldRules)
{
    auto gut = [] {
        TKontoEingaben f;
        f.Blz = QStringLiteral("12345678");
        f.KontoNr = QStringLiteral("4711");
        f.KontoName = QStringLiteral("Giro");
        f.Inhaber1 = QStringLiteral("Erika");
        f.Waehrung = QStringLiteral("EUR");
        return f;
    };
    struct Fall {
        const char* name;
        int typ;
        std::function<void(TKontoEingaben&)> aendern;
        const char* meldung;
    } const faelle[] = {
        {"all valid", 101, [](TKontoEingaben&) {}, ""},
        {"bank code with other characters is read as its digits", 101, [](TKontoEingaben& f) { f.Blz = QStringLiteral("1234 567x8"); }, ""},
        {"bank code of 7 digits where 8 are needed", 101, [](TKontoEingaben& f) { f.Blz = QStringLiteral("1234567"); },
         "Bitte überprüfen Sie das Feld: BLZ"},
        {"no bank code on a cash account", 102, [](TKontoEingaben& f) { f.Blz.clear(); f.KontoNr.clear(); }, ""},
        {"hidden bank panel skips the code", 101, [](TKontoEingaben& f) { f.Blz = QStringLiteral("1"); f.BankPanel = false; }, ""},
        {"number missing where needed", 101, [](TKontoEingaben& f) { f.KontoNr.clear(); }, "Bitte überprüfen Sie das Feld: Kontonummer"},
        {"number too long", 102, [](TKontoEingaben& f) { f.KontoNr = QString(21, QLatin1Char('1')); }, "Bitte überprüfen Sie das Feld: Kontonummer"},
        {"empty name", 101, [](TKontoEingaben& f) { f.KontoName = QStringLiteral("  "); }, "Bitte überprüfen Sie das Feld: Kontoname"},
        {"name of 51", 101, [](TKontoEingaben& f) { f.KontoName = QString(51, QLatin1Char('x')); }, "Bitte überprüfen Sie das Feld: Kontoname"},
        {"no owner", 101, [](TKontoEingaben& f) { f.Inhaber1.clear(); }, "Bitte überprüfen Sie das Feld: Inhaber 1"},
        {"second owner too long", 101, [](TKontoEingaben& f) { f.Inhaber2 = QString(51, QLatin1Char('x')); }, "Bitte überprüfen Sie das Feld: Inhaber 2"},
        {"currency", 101, [](TKontoEingaben& f) { f.Waehrung = QStringLiteral("EU"); }, "Bitte überprüfen Sie das Feld: Währung"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TKontoEingaben e = gut();
        f.aendern(e);
        EXPECT_EQ(PruefeKontoEingaben(e, f.typ), QString::fromUtf8(f.meldung));
    }
}

TEST(KontoSpeichern, PlannedBookingsQuestionCountsThem)
{
    EXPECT_TRUE(KursiveFrage(1).endsWith(QStringLiteral("Soll die vorhandene kursive Buchung dieses Kontos nun gelöscht werden?")));
    EXPECT_TRUE(KursiveFrage(3).endsWith(QStringLiteral("Sollen die vorhandenen 3 kursiven Buchungen dieses Kontos nun gelöscht werden?")));
}
