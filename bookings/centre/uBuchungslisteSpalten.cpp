/*
 * Describes the columns of the booking list and turns the stored text of a field into the text and
 * font a cell is drawn with. One static table is the base, and the lookups by name or tag hand out
 * pointers into it. ZellenText picks a rule by column name and reads amounts through LiesZahl and
 * writes them through Zahl2. It takes some values from the row instead of the field. ZelleNegativ
 * then judges the finished text, so it has to run after ZellenText. A text that cannot be read as
 * a date or an amount comes back as stored.
 */
#include "bookings/centre/uBuchungslisteSpalten.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace px::bookings {

namespace {

using A = TSpaltenArt;

// Two sections parted by a semicolon, the first for positive and the second for negative amounts.
// The string is only carried in the Format of a column; ZellenText builds its texts through Zahl2.
const QString kWaehrung = QStringLiteral(",0.00;-,0.00");

bool IstDatumsSpalte(const QString& n) { return n == QLatin1String("gcolWertstellung") || n == QLatin1String("gcolBuchungstag"); }

bool IstBetragsSpalte(const QString& n)
{
    // These columns share three things: ZellenText formats them from the field's own text, the H
    // and S variants may come back empty, and ZelleNegativ applies to them alone. The VAT and net
    // columns are not among them, because they are computed from the row.
    return n == QLatin1String("gcolBetragEUR") || n == QLatin1String("gcolStandEUR") || n == QLatin1String("gcolHabenBetragEUR")
           || n == QLatin1String("gcolSollBetragEUR");
}

// Texts of the data set come in the C locale ("119.5"); a text typed or shown in German form
// ("1.234,56") is read as such.
bool LiesZahl(const QString& text, double& wert)
{
    // On failure wert may hold NaN or a half-read value, so a caller that carries on must set it
    // again, as ZellenText does with the tax rate.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The comma decides which form is tried first. "119.5" has none and is read in the C locale as
    // 119.5, and "1.234" likewise gives 1.234, not 1234. "1.234,56" goes straight to the German
    // reading below.
    if (!t.contains(QLatin1Char(','))) {
        wert = t.toDouble(&ok);
        if (ok && std::isfinite(wert))
            return true;
    }
    // NaN serves as the default, so one finiteness test catches both an unreadable text and an
    // infinite value.
    wert = StrToFloatDefTS(t, std::nan(""));
    return std::isfinite(wert);
}

// "#,##0.00;-#,##0.00" (and the grid's ",0.00;-,0.00"): grouped, two decimals.
QString Zahl2(double wert)
{
    // The cents are tested after rounding: -0.004 becomes a zero that may still carry its sign,
    // and it is replaced by a plain 0.0. An amount of -1234.5 gives "-1.234,50".
    const double r = RoundTo(2, wert);
    return germanLocale().toString(toCents(r) == 0 ? 0.0 : r, 'f', 2); // no "-0,00"
}

QString DatumText(const QString& text)
{
    // Trimming is for reading only. A blank or unreadable text is returned exactly as it came in,
    // spaces included.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return text;
    // Ten characters hold a full date, so a time of day behind it is cut off and does not spoil
    // the parsing.
    const QDate d = parseDate(t.left(10));
    if (d.isValid())
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    bool ok = false;
    // What is no date may still be a day number with the time as its fraction. The floor drops
    // that fraction, so 45000.75 is shown as day 45000.
    const double tag = t.toDouble(&ok);
    if (ok && std::isfinite(tag))
        return formatDate(std::floor(tag));
    return text;
}

} // namespace

const std::vector<TBuchungsSpalte>& BuchungslisteSpalten()
{
    // Built on the first call and not changed afterwards, so pointers to its entries stay valid
    // while the program runs. Names are unique and so are tags apart from -1, but fields are not:
    // BetragEUR feeds the amount column and both its H and S variants. Tags do not follow the
    // design order (29 stands right after 18), so a tag must not be used as an index. The H and S
    // formats leave one section blank, which matches the empty texts of ZellenText.
    static const std::vector<TBuchungsSpalte> spalten{
        {QStringLiteral("gcolBuchungId"), -1, QStringLiteral("BuchungId"), QString(), A::Text, 0, false, QString()},
        {QStringLiteral("gcolNotiz"), 1, QStringLiteral("Notiz"), QString(), A::Memo, 20, false, QString()},
        {QStringLiteral("gcolWertstellung"), 2, QStringLiteral("Valuta"), QStringLiteral("Wertstellung"), A::Datum, 50, true, QString()},
        {QStringLiteral("gcolBuchungstag"), 3, QStringLiteral("Buchungsdatum"), QString(), A::Datum, 50, false, QString()},
        {QStringLiteral("gcolEmpfaenger"), 4, QStringLiteral("Empfaenger"), QStringLiteral("Empfänger/Auftragg."), A::Text, 100, false, QString()},
        {QStringLiteral("gcolKontonummer"), 5, QStringLiteral("EmpfKontonummer"), QStringLiteral("Kontonummer"), A::Text, 60, false, QString()},
        {QStringLiteral("gcolBank"), 6, QStringLiteral("EmpfBLZ"), QStringLiteral("BLZ"), A::Maske, 60, false, QString()},
        {QStringLiteral("gcolVorgang"), 7, QStringLiteral("Vorgang"), QString(), A::Maske, 80, false, QString()},
        {QStringLiteral("gcolVerwendungszweck1bis8"), 8, QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Verwendungszweck"), A::Memo, 100,
         true, QString()},
        {QStringLiteral("gcolKategorie1"), 9, QStringLiteral("Kategorie1"), QStringLiteral("Kategorie"), A::Text, 0, true, QString()},
        {QStringLiteral("gcolKategorie2"), 10, QStringLiteral("Kategorie2"), QStringLiteral("Steuerkategorie"), A::Maske, 60, false, QString()},
        {QStringLiteral("gcolKategorie3"), 11, QStringLiteral("Kategorie3"), QStringLiteral("Kategorie 3"), A::Maske, 60, false, QString()},
        {QStringLiteral("gcolKategorie4"), 12, QStringLiteral("Kategorie4"), QStringLiteral("Kategorie 4"), A::Maske, 60, false, QString()},
        {QStringLiteral("gcolKategorie5"), 13, QStringLiteral("Kategorie5"), QStringLiteral("Kategorie 5"), A::Maske, 60, false, QString()},
        {QStringLiteral("gcolMwst"), 14, QStringLiteral("MwstSatz"), QStringLiteral("Mwst-Satz"), A::Maske, 20, false, QString()},
        {QStringLiteral("gcolMwstEUR"), 15, QStringLiteral("MwstEUR"), QStringLiteral("Mwst"), A::Waehrung, 120, false, kWaehrung},
        {QStringLiteral("gcolNettoEUR"), 16, QStringLiteral("NettoEUR"), QStringLiteral("Netto"), A::Waehrung, 120, false, kWaehrung},
        {QStringLiteral("gcolWaehrung"), 17, QStringLiteral("Waehrung"), QStringLiteral("Währung"), A::Text, 30, false, QString()},
        {QStringLiteral("gcolStandort"), 18, QStringLiteral("Standort"), QString(), A::Bild, 16, false, QString()},
        {QStringLiteral("gcolArt"), 29, QStringLiteral("Art"), QString(), A::Maske, 20, false, QString()},
        {QStringLiteral("gcolVerknuepfteDatei"), 27, QStringLiteral("DateiAttachment"), QStringLiteral("Datei"), A::Bild, 30, false, QString()},
        {QStringLiteral("gcolBuchungsnr"), 24, QStringLiteral("BuchNummer"), QStringLiteral("Buchungs-Nr."), A::Text, 40, false, QString()},
        {QStringLiteral("gcolInhaberkontoname"), 25, QStringLiteral("Inhaberkontoname"), QString(), A::Maske, 80, false, QString()},
        {QStringLiteral("gcolBetragEUR"), 23, QStringLiteral("BetragEUR"), QStringLiteral("Betrag [€] "), A::Waehrung, 60, true, kWaehrung},
        {QStringLiteral("gcolStatus"), 28, QStringLiteral("Status"), QString(), A::Text, 0, false, QString()},
        {QStringLiteral("gcolStandEUR"), 26, QStringLiteral("Stand"), QStringLiteral("Stand [€] "), A::Waehrung, 60, true, kWaehrung},
        {QStringLiteral("gcolchanged"), -1, QStringLiteral("changed"), QStringLiteral("_changed"), A::Check, 100, true, QString()},
        {QStringLiteral("gcolHabenBetragEUR"), 30, QStringLiteral("BetragEUR"), QStringLiteral("Betrag(H) [€]"), A::Waehrung, 0, false,
         QStringLiteral(",0.00; ")},
        {QStringLiteral("gcolSollBetragEUR"), 31, QStringLiteral("BetragEUR"), QStringLiteral("Betrag(S) [€]"), A::Waehrung, 0, false,
         QStringLiteral(" ;-,0.00")},
        {QStringLiteral("gcolAnzahlDokumente"), 32, QStringLiteral("AnzahlDokumente"), QStringLiteral("Dokumente"), A::Bild, 35, false, QString()},
    };
    return spalten;
}

// Exact, case-sensitive match; nullptr for an unknown name, which the caller has to check.
const TBuchungsSpalte* SpalteNachName(const QString& name)
{
    for (const TBuchungsSpalte& s : BuchungslisteSpalten())
        if (s.Name == name)
            return &s;
    return nullptr;
}

const TBuchungsSpalte* SpalteNachTag(int tag)
{
    // Several columns carry -1 for having no tag. Without this test a search for -1 would return
    // the first of them as if it had been meant.
    if (tag < 0)
        return nullptr;
    for (const TBuchungsSpalte& s : BuchungslisteSpalten())
        if (s.Tag == tag)
            return &s;
    return nullptr;
}

QString BuchungsartText(const QString& art)
{
    // The position in the table is the stored number, so entries may not be reordered or removed.
    // ZellenText relies on this too: its test for Art "4" stands for the entry "Eröffnungssaldo"
    // at index 4.
    static const char* const texte[40] = {"keine",
                                          "Überweisung",
                                          "Lastschrift",
                                          "Korrekturbuchung",
                                          "Eröffnungssaldo",
                                          "Sammelüberweisung",
                                          "Sammellastschrift",
                                          "QIF-Import",
                                          "DTA-Import",
                                          "Offlinebuchung",
                                          "Interner Dauerauftrag",
                                          "Externer Dauerauftrag",
                                          "Interne Terminüberweisung",
                                          "Externe Terminüberweisung",
                                          "Mirondo-Import",
                                          "Umbuchung",
                                          "Archivbuchung",
                                          "Homzizoduzi 2-Import",
                                          "Pennox 3-Import",
                                          "Onlinebuchung",
                                          "Microsoft Money 99-Import",
                                          "Geldkarten-Aufladung",
                                          "Geldkarten-Zahlung",
                                          "Haushaltsbuch 1-Import",
                                          "Splittbuchung",
                                          "Interne Terminlastschrift",
                                          "Externe Terminlastschrift",
                                          "Termin",
                                          "Auftragsvorlage",
                                          "Zahlung",
                                          "Sonderzahlung",
                                          "Zinsen",
                                          "Gebühren",
                                          "Kreditsumme",
                                          "EU Überweisung",
                                          "Erwarteter Terminauftrag",
                                          "Erwarteter Dauerauftrag",
                                          "Erwarteter Terminauftrag + kursiv",
                                          "Erwarteter Dauerauftrag + kursiv",
                                          "Automatische Kredit Buchung"};
    bool ok = false;
    // toInt takes whole numbers only, so "4.0" fails and ends at entry 0, just as "40" does for
    // being past the end.
    const int n = art.trimmed().toInt(&ok);
    // A number the table does not know has no kind of its own, as a text that is no number.
    if (!ok || n < 0 || n >= 40)
        return QString::fromUtf8(texte[0]);
    return QString::fromUtf8(texte[n]);
}

QString ZellenText(const QString& spaltenName, const QString& feldText, const TBuchungsZeile& zeile)
{
    // A first category ID of 1 marks a split booking. Its VAT rate, VAT and net cells read "Split"
    // in place of a single figure; the amount columns are not affected.
    const bool splitt = zeile.KategorieID1.trimmed() == QLatin1String("1");
    if (IstDatumsSpalte(spaltenName))
        return DatumText(feldText);
    if (spaltenName == QLatin1String("gcolEmpfaenger")) {
        // Only a truly empty field gets a substitute; one made of spaces is shown as it is.
        if (!feldText.isEmpty())
            return feldText;
        // An opening balance has no payee: it reads as what it is.
        return zeile.Art.trimmed() == QLatin1String("4") ? QStringLiteral("Eröffnungssaldo") : QStringLiteral("n/a");
    }
    if (spaltenName == QLatin1String("gcolMwst"))
        return splitt ? QStringLiteral("Split") : feldText;
    // Both figures are derived from the row's gross amount and rate. The field's own text is used
    // only when that amount cannot be read.
    if (spaltenName == QLatin1String("gcolMwstEUR") || spaltenName == QLatin1String("gcolNettoEUR")) {
        if (splitt)
            return QStringLiteral("Split");
        double betrag = 0, satz = 0;
        if (!LiesZahl(zeile.BetragEUR, betrag))
            return feldText;
        // An unreadable rate counts as 0. The assignment is needed because LiesZahl may have left
        // NaN in satz.
        if (!LiesZahl(zeile.MwstSatz, satz))
            satz = 0;
        // Without a positive rate the cell reads a bare "0", not the "0,00" that Zahl2 would give.
        if (spaltenName == QLatin1String("gcolMwstEUR"))
            return satz > 0 ? Zahl2(MwstAusBrutto(betrag, satz)) : QStringLiteral("0");
        return Zahl2(NettoAusBrutto(betrag, satz));
    }
    if (IstBetragsSpalte(spaltenName)) {
        double wert = 0;
        if (!LiesZahl(feldText, wert))
            return feldText;
        // The sign is taken from the cents, so an amount that comes to zero cents belongs to the H
        // column. For -12.5 the H cell is empty and the S cell shows "-12,50"; for 0 the H cell
        // shows "0,00" and the S cell is empty.
        const bool negativ = toCents(wert) < 0;
        if (spaltenName == QLatin1String("gcolHabenBetragEUR") && negativ)
            return QString();
        if (spaltenName == QLatin1String("gcolSollBetragEUR") && !negativ)
            return QString();
        return Zahl2(wert);
    }
    if (spaltenName == QLatin1String("gcolArt"))
        return BuchungsartText(feldText);
    if (spaltenName == QLatin1String("gcolStatus")) {
        bool ok = false;
        const int status = feldText.trimmed().toInt(&ok);
        // A status that is no number counts as 0 and so as read; from 10 upwards the booking is
        // unread.
        return (ok ? status : 0) < 10 ? QStringLiteral("gelesen") : QStringLiteral("ungelesen");
    }
    // The cell holds a flag, not the file name: "1" when the row names an attachment. The field's
    // own text is ignored here.
    if (spaltenName == QLatin1String("gcolVerknuepfteDatei"))
        return zeile.DateiAttachment.trimmed().isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    if (spaltenName == QLatin1String("gcolAnzahlDokumente")) {
        const QString t = feldText.trimmed();
        // The count is reduced to whether there is a document: "5" becomes "1", while "0" and an
        // empty text stay as they are.
        return t.isEmpty() || t == QLatin1String("0") ? t : QStringLiteral("1");
    }
    return feldText;
}

bool ZelleNegativ(const QString& spaltenName, const QString& gezeigterText)
{
    // Looks for the minus in the shown text and not at the number, so an amount rounded to "0,00"
    // does not get the negative colour.
    return IstBetragsSpalte(spaltenName) && gezeigterText.contains(QLatin1Char('-'));
}

TZeilenSchrift ZeilenSchrift(const TBuchungsZeile& zeile, bool changedMarker)
{
    // The effects add up: one row can be italic by its location and bold by its status or its
    // changed flag.
    TZeilenSchrift s;
    s.kursiv = zeile.Standort.trimmed() == QLatin1String("2");
    if (changedMarker) {
        // The flag arrives as "True"/"False", as the stored -1/0, or empty for a row that never had it.
        const QString c = zeile.Changed.trimmed();
        // Anything but empty, "0" or "False" in any case counts as set, so "-1" and "True" both
        // do.
        const bool gesetzt = !c.isEmpty() && c.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0 && c != QLatin1String("0");
        if (gesetzt)
            s.fett = s.durchgestrichen = true;
    }
    const QString status = zeile.Status.trimmed();
    // Bold is only ever switched on here, so a row that is already bold through the changed flag
    // keeps it.
    if (status == QLatin1String("10") || status == QLatin1String("11"))
        s.fett = true;
    return s;
}

bool SortierbarNachFeld(const QString& feld)
{
    // Expects the name of the data field, not that of the column: "NettoEUR", not "gcolNettoEUR".
    // Case and outer spaces do not matter. The list names what is refused, so a field it does not
    // know counts as sortable.
    const QString f = feld.trimmed();
    if (f.isEmpty())
        return false;
    for (const char* nein : {"Stueckzahl", "Kaufkurs", "Standort", "NettoEUR", "MwstEUR"})
        if (f.compare(QLatin1String(nein), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

} // namespace px::bookings
