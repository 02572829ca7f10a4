/*
 * Decides what account management shows and which edits become pending changes, without touching
 * widgets. The first functions map an account type number, and for one page also the online
 * access, to visible pages and panels. KontostandText builds the balance cell. Erfasse compares
 * shown with stored values through Unterschied and then adds keys to the pending request or
 * withdraws them; both functions must treat each field kind alike, or a field would be recorded
 * without a difference or missed.
 */
#include "accounts/manage/uKontoverwaltungLogik.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QLocale>
#include <cmath>

namespace px::accounts {

const QStringList& KontoSeitenTexte()
{
    // The position of each text is its Seite constant, so texts and constants have to be reordered
    // together.
    static const QStringList texte{
        QStringLiteral("Geldkarte"), QStringLiteral("Bank- und Kontodaten"), QStringLiteral("Kontoführung"),
        QStringLiteral("Kleinkredit"), QStringLiteral("Kreditkarte"), QStringLiteral("Anlage"), QStringLiteral("Sparplan"),
        QStringLiteral("Kredit/Hypothek"), QStringLiteral("Freistellung u. Zusatzdaten"), QStringLiteral("Online/Umsatz-Parameter"),
        QStringLiteral("Dokumente")};
    return texte;
}

// Starts with every page hidden and switches on those listed for the type; an unlisted type gets
// only the documents page.
std::array<bool, Seite::Anzahl> KontoSeitenSichtbar(int typ, int onlineZugang)
{
    std::array<bool, Seite::Anzahl> s{};
    auto setze = [&](std::initializer_list<int> seiten) {
        for (int i : seiten)
            s[size_t(i)] = true;
    };
    using namespace Seite;
    switch (typ) {
    case 101: case 102: case 105: case 201: setze({BankUndKontoDaten, Kontofuehrung, FreistellungZusatz, Dokumente}); break;
    case 103: setze({Geldkarte, BankUndKontoDaten, FreistellungZusatz, Dokumente}); break;
    case 202: setze({BankUndKontoDaten, Anlage, FreistellungZusatz, Dokumente}); break;
    case 204: case 301: case 304: setze({BankUndKontoDaten, Kredit, FreistellungZusatz, Dokumente}); break;
    case 206: setze({BankUndKontoDaten, Sparplan, FreistellungZusatz, Dokumente}); break;
    case 302: setze({BankUndKontoDaten, Kleinkredit, FreistellungZusatz, Dokumente}); break;
    case 303: setze({BankUndKontoDaten, Kontofuehrung, Kreditkarte, FreistellungZusatz, Dokumente}); break;
    case 401: case 402: case 501: setze({BankUndKontoDaten, FreistellungZusatz, Dokumente}); break;
    case 601: setze({BankUndKontoDaten, FreistellungZusatz}); break;
    default: setze({Dokumente}); break;
    }
    // Applied after the switch, so it holds for unlisted types as well. Type 101 with access 2
    // gains this page, type 401 with the same access does not.
    s[OnlineParameter] = onlineZugang > 0 && typ != 401 && typ != 402 && typ != 501;
    return s;
}

int KontoStartSeite(int kontoTyp) { return kontoTyp == 103 ? Seite::Geldkarte : Seite::BankUndKontoDaten; }

// Narrower than the page itself: types such as 102 and 103 show the bank data page without this
// panel.
bool BankPanelSichtbar(int typ)
{
    switch (typ) {
    case 101: case 201: case 202: case 204: case 206: case 301: case 303: case 304: case 501: case 601: return true;
    default: return false;
    }
}

// Types 103, 206 and 303, for instance, have the page but not the exemption panel.
bool FreistellungSichtbar(int typ)
{
    switch (typ) {
    case 101: case 102: case 105: case 201: case 202: case 204: case 301: case 304: return true;
    default: return false;
    }
}

QString KontostandText(int onlineZugang, double kontostand, double bankkontostand, const QString& waehrung, bool hatWert, bool& rot)
{
    const bool bank = onlineZugang != 0;
    const double wert = bank ? bankkontostand : kontostand;
    rot = false;
    QString text;
    if (hatWert) {
        // Padded on the left to eight characters, so 5 becomes "5,00" with four blanks before it;
        // longer amounts are not cut.
        text = germanLocale().toString(RoundTo(2, wert), 'f', 2).rightJustified(8, QLatin1Char(' '));
        rot = toCents(wert) < 0;
    }
    // The currency joined with the suffix is never exactly "EUR": the code stays as it is.
    return text + FormatWaehrung(waehrung + (bank ? QStringLiteral(" (Bank)") : QStringLiteral(" (Prog)")), true);
}

namespace {

bool Unterschied(const TKontoFeld& f)
{
    switch (f.art) {
    case FeldArt::Text:
    case FeldArt::TextRoh: return f.neu.toString() != f.gespeichert.toString();
    case FeldArt::Integer: return f.neu.toInt() != f.gespeichert.toInt();
    case FeldArt::Betrag: return toCents(f.neu.toDouble()) != toCents(f.gespeichert.toDouble());
    // Both sides are scaled and rounded to whole numbers: 3.12341 and 3.12344 both give 31234 and
    // count as equal.
    case FeldArt::Satz: return std::llround(f.neu.toDouble() * 10000) != std::llround(f.gespeichert.toDouble() * 10000);
    // The time of day is dropped, so 45000.25 and 45000.75 are the same day.
    case FeldArt::Datum: return std::floor(f.neu.toDouble()) != std::floor(f.gespeichert.toDouble());
    case FeldArt::Boolean: return f.neu.toBool() != f.gespeichert.toBool();
    // Item 3 is compared as 2. Item 0 and no selection (-1) both become -1.
    case FeldArt::IndexMinus1: return std::max(f.neu.toInt(), 0) - 1 != f.gespeichert.toInt();
    }
    return false;
}

} // namespace

void Erfasse(TKontoAenderungen& a, const QList<TKontoFeld>& felder)
{
    // Keys already recorded. Later fields with such a key are skipped, so they can neither
    // overwrite nor remove the entry.
    QStringList erledigt;
    for (const TKontoFeld& f : felder) {
        if (erledigt.contains(f.key))
            continue;
        if (!Unterschied(f)) {
            // Another field of the key may still differ.
            bool anderer = false;
            for (const TKontoFeld& g : felder)
                anderer = anderer || (g.key == f.key && Unterschied(g));
            // Withdraws an edit that was typed back to the stored value. If the first of two
            // fields sharing a key is unchanged and the second differs, the key stays and the
            // second field records it.
            if (!anderer)
                a.Remove(f.key);
            continue;
        }
        erledigt << f.key;
        switch (f.art) {
        case FeldArt::Text: a.Text(f.key, f.neu.toString(), f.gespeichert.toString()); break;
        case FeldArt::TextRoh: a.TextRoh(f.key, f.neu.toString(), f.gespeichert.toString()); break;
        case FeldArt::Integer: a.Integer(f.key, f.neu.toInt(), f.gespeichert.toInt()); break;
        // The decimals, 2 here and 4 for rates, match the precision used in Unterschied.
        case FeldArt::Betrag: a.Float(f.key, f.neu.toDouble(), f.gespeichert.toDouble(), 2); break;
        case FeldArt::Satz: a.Float(f.key, f.neu.toDouble(), f.gespeichert.toDouble(), 4); break;
        case FeldArt::Datum: a.Datum(f.key, f.neu.toDouble(), f.gespeichert.toDouble()); break;
        case FeldArt::Boolean: a.Boolean(f.key, f.neu.toBool(), f.gespeichert.toBool()); break;
        case FeldArt::IndexMinus1: a.Integer(f.key, std::max(f.neu.toInt(), 0) - 1, f.gespeichert.toInt()); break;
        }
    }
}

// Only a count of 1 takes the singular; 3 gives "Sollen die vorhandenen 3 kursiven Buchungen".
QString KursiveFrage(int anzahl)
{
    return QStringLiteral("Sie haben ausgewählt, daß keine kursiven Buchungen erzeugt werden sollen.\r\n"
                          "Bei dieser Einstellung wird kein automatischer Abgleich durchgeführt.\r\n\r\n")
           + (anzahl == 1 ? QStringLiteral("Soll die vorhandene kursive Buchung")
                          : QStringLiteral("Sollen die vorhandenen ") + QString::number(anzahl) + QStringLiteral(" kursiven Buchungen"))
           + QStringLiteral(" dieses Kontos nun gelöscht werden?");
}

} // namespace px::accounts
