/*
 * Turns a captured table of bank rows into bookings of one account. SpaltenSchluessel maps each
 * column name to a booking key, and the check, the duplicate search and the booking run all go
 * through it, so they agree on what a column means. Pruefe returns messages about the table,
 * MoeglicheDoppelte finds rows that resemble stored bookings, and Buche sends the rows one by one
 * as requests to the booking object. Buche needs a table that passed Pruefe, since it converts
 * dates without testing them again.
 */
#include "exchange/csvimport/uCSVImport.h"

#include "base/NumberDate.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uObjUser.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uEntities.h"
#include "exchange/common/uDateiKennung.h"
#include "exchange/tablecapture/uChecker.h"

#include <QCryptographicHash>

#include <QDate>
#include <cmath>
#include <QHash>

namespace px::exchange {

// The position in this list matters: EintragAusTitel returns an index into it, so a new order
// changes its results. "Währung" stands here twice, at index 3 for money accounts and at 11 for
// depots, and only the last member tells the two apart.
const QList<TNamensEintrag>& NamensEintraege()
{
    static const QList<TNamensEintrag> l{
        {QStringLiteral("Buchungsdatum"), CheckerArt::Datum, false},
        {QStringLiteral("Wertstellungsdatum"), CheckerArt::Datum, false},
        {QStringLiteral("Betrag"), CheckerArt::Betrag, false},
        {QStringLiteral("Währung"), CheckerArt::Keiner, false},
        {QStringLiteral("Verwendungszweck"), CheckerArt::Keiner, false},
        {QStringLiteral("Empfängername"), CheckerArt::Keiner, false},
        {QStringLiteral("Empfänger Kontonummer"), CheckerArt::Keiner, false},
        {QStringLiteral("Empfänger BLZ"), CheckerArt::Keiner, false},
        {QStringLiteral("WKN"), CheckerArt::Keiner, true},
        {QStringLiteral("ISIN"), CheckerArt::Keiner, true},
        {QStringLiteral("Bezeichnung"), CheckerArt::Keiner, true},
        {QStringLiteral("Währung"), CheckerArt::Keiner, true},
        {QStringLiteral("Nennwert"), CheckerArt::Keiner, true},
        {QStringLiteral("Kurs"), CheckerArt::Betrag, true},
        {QStringLiteral("Kurswährung"), CheckerArt::Keiner, true},
        {QStringLiteral("Wechselkurs"), CheckerArt::Betrag, true},
        {QStringLiteral("Stückzinsen"), CheckerArt::Betrag, true},
    };
    return l;
}

// Reduces the title to a bare form and looks for a spelling that equals it as a whole: "Betrag
// (EUR)" becomes "betrageur" and is found, while "Buchungstext" is not taken for "buchung".
int EintragAusTitel(const QString& titel)
{
    // Letters and digits only, in lower case; "€" reads as "eur".
    QString n;
    for (const QChar c : titel.trimmed().toLower()) {
        if (c == QChar(0x20AC))
            n += QStringLiteral("eur");
        else if (c.isLetterOrNumber())
            n += c;
    }
    if (n.isEmpty())
        return -1;
    // Spellings must be stored in the reduced form, lower case without blanks or punctuation, or
    // they can never match. Shorter lists are padded with null pointers, which the loop skips. The
    // list of "Empfängername" fills all 12 places, so one more spelling there needs a larger
    // array.
    static const struct {
        const char* eintrag;
        const char* titel[12];
    } kTitel[] = {
        {"Buchungsdatum", {"buchungsdatum", "buchungstag", "buchung", "datum", "buchungsdat"}},
        {"Wertstellungsdatum", {"wertstellungsdatum", "wertstellung", "wertstellungstag", "valuta", "valutadatum", "wertstdatum"}},
        {"Betrag", {"betrag", "betrageur", "betragineur", "umsatz", "umsatzeur", "umsatzineur"}},
        {"Währung", {"währung", "waehrung", "whrg", "währungscode"}},
        {"Verwendungszweck", {"verwendungszweck", "vwz", "zweck"}},
        {"Empfängername", {"empfängername", "empfänger", "zahlungsempfänger", "zahlungsempfängerin", "auftraggeberbegünstigter", "auftraggeberempfänger",
                           "begünstigterzahlungspflichtiger", "beguenstigterzahlungspflichtiger", "namezahlungsbeteiligter", "zahlungsbeteiligter",
                           "empfängerauftraggeber", "gegenseite"}},
        {"Empfänger Kontonummer", {"empfängerkontonummer", "kontonummer", "iban", "kontonummeriban", "ibanzahlungsbeteiligter", "gegenkonto"}},
        {"Empfänger BLZ", {"empfängerblz", "blz", "bic", "bicswiftcode", "blzbic", "biczahlungsbeteiligter"}},
    };
    // The caption found is looked up again among the entries that are not for depots, so "whrg"
    // gives index 3 and not the depot entry of the same name.
    for (const auto& k : kTitel)
        for (const char* t : k.titel)
            if (t && n == QString::fromUtf8(t))
                for (int i = 0; i < NamensEintraege().size(); ++i)
                    if (!NamensEintraege()[i].depot && NamensEintraege()[i].name == QString::fromUtf8(k.eintrag))
                        return i;
    return -1;
}

QString NameAusTitel(const QString& titel)
{
    QString n;
    // Unwanted characters become blanks instead of vanishing, so the words around them stay apart.
    // "=" has to go because Buche passes over any column whose key contains it.
    for (const QChar c : titel)
        n += c.isPrint() && c != QLatin1Char('=') ? c : QChar(QLatin1Char(' '));
    // The second trim is needed because the cut at 60 characters can fall right behind a word and
    // leave a blank at the end.
    n = n.simplified().left(60).trimmed();
    // "Spalte..." is the name of a column not named yet.
    return n.startsWith(QLatin1String("Spalte")) ? QString() : n;
}

// One cell that reads as a date settles the answer at once, whatever the other cells say. Without
// a date, a single known title such as "Buchungstag" is enough; an empty row gives false.
bool IstTitelzeile(const QStringList& zeile)
{
    bool feld = false;
    for (const QString& z : zeile) {
        if (ZellenDatum(z.trimmed()).isValid())
            return false;
        feld = feld || EintragAusTitel(z) >= 0;
    }
    return feld;
}

// The tests run in a fixed order and the first name part contained wins, so moving an entry can
// change the key of a column. A name that matches nothing is its own key, as with "Kurs".
QString SpaltenSchluessel(const QString& name, bool* datum)
{
    // Cleared first because the returns for amount and purpose come before the date test and would
    // otherwise leave the caller's old value standing.
    if (datum)
        *datum = false;
    struct R {
        const char* teil;
        const char* key;
    };
    static const R vor[] = {{"Verwendungszweck", "Verwendungszweck1bis8"}, {"Betrag", "BetragEur"}};
    for (const R& r : vor)
        if (name.contains(QString::fromUtf8(r.teil)))
            return QString::fromUtf8(r.key);
    if (name.contains(QLatin1String("datum"))) {
        if (datum)
            *datum = true;
        // "Wertstellungsdatum" becomes "Valuta", while "Buchungsdatum" keeps its name as key.
        // Pruefe, MoeglicheDoppelte and Buche tell the two dates apart by the key "Valuta".
        return name.contains(QLatin1String("Wertstellung")) ? QStringLiteral("Valuta") : name;
    }
    // "Kurswährung" gets past the "Währung" entry only because the comparison respects case: it
    // contains "währung" with a small w, and so reaches its own entry further down.
    static const R nach[] = {{"Empfängername", "Empfaenger"},  {"Empfänger Kontonummer", "EmpfKontonummer"},
                             {"Empfänger BLZ", "EmpfBLZ"},     {"Währung", "Waehrung"},
                             {"WKN", "SecurityWkn"},          {"ISIN", "SecurityISIN"},
                             {"Bezeichnung", "SecurityName"}, {"WpKurs", "Kurs"},
                             {"Nennwert", "Nennwert"},        {"Kurswährung", "QuotationCurrency"},
                             {"Wechselkurs", "WechselKurs"},  {"ckzinsen", "Stueckzinsen"}};
    for (const R& r : nach)
        if (name.contains(QString::fromUtf8(r.teil)))
            return QString::fromUtf8(r.key);
    return name;
}

// Asks for one name at a time, in the order of the array. A table with fewer than two columns
// yields an empty text here, and Pruefe stops it with its own message about the columns.
QString TCsvBuchung::FehlenderName(const THTMLTable& t)
{
    if (t.ColCount() < 2)
        return QString();
    static const char* const noetig[][2] = {{"Buchungsdatum", "Bitte ordnen Sie das Buchungsdatum zu"},
                                            {"Wertstellungsdatum", "Bitte ordnen Sie das Wertstellungsdatum zu"},
                                            {"Betrag", "Bitte ordnen Sie den Betrag zu"},
                                            {"Verwendungszweck", "Bitte ordnen Sie den Verwendungszweck zu"}};
    // What and where in one message: the field, and the menu that assigns it.
    for (const auto& n : noetig)
        if (!t.HasColumnName(QString::fromUtf8(n[0])))
            return QString::fromUtf8(n[1]) + QStringLiteral(" (rechte Maustaste auf die Spalte, \"Spalten zuweisen\").");
    return QString();
}

// Works in stages: account kind, required names, all names, then the rows. A stage that fails
// returns its message alone, because the later ones build on it; the row checks need to know what
// every column is.
QStringList TCsvBuchung::Pruefe(const THTMLTable& t, bool depotKonto)
{
    QStringList m;
    if (depotKonto) {
        // Depot rows are not booked: no depot order is made from a captured table.
        m << QStringLiteral("In ein Depot können keine Umsätze aus einer Tabelle importiert werden.");
        return m;
    }
    const QString fehlt = FehlenderName(t);
    if (!fehlt.isEmpty()) {
        m << fehlt;
        return m;
    }
    // Without a currency column the account's currency holds.
    if (t.ColCount() < 4 || !t.AllColumnsNamed()) {
        // Which columns lack their name, so that the one message says where.
        QStringList ohne;
        const QList<TSpaltenName> namen = t.ColumnNames();
        for (int c = 0; c < namen.size(); ++c)
            if (namen[c].Name.startsWith(QLatin1String("Spalte")))
                ohne << QString::number(c + 1);
        QString text = QStringLiteral("Setzen Sie bitte alle Spaltennamen!");
        // Names the columns by their position counted from 1: with the second and fifth unnamed,
        // the text ends in "Ohne Namen: Spalten 2, 5."
        if (t.ColCount() >= 2 && !ohne.isEmpty())
            text += QStringLiteral(" Ohne Namen: %1 %2.").arg(ohne.size() == 1 ? QStringLiteral("Spalte") : QStringLiteral("Spalten"), ohne.join(QStringLiteral(", ")));
        m << text;
        return m;
    }
    TDateChecker datum;
    const QList<TSpaltenName> namen = t.ColumnNames();
    // What each column is, once for all rows: only date and amount columns are looked at.
    QList<QChar> dezimal;
    QList<int> art; // 1 date, 2 value date, 3 amount, 0 other
    for (int c = 0; c < namen.size(); ++c) {
        bool istDatum = false;
        // A column known only by the file's own title gets an empty key and so kind 0. Its cells
        // are not checked, in step with Buche, which does not book them.
        const bool titel = namen[c].CheckerArt == CheckerArt::Titel;
        const QString key = titel ? QString() : SpaltenSchluessel(namen[c].Name, &istDatum);
        const bool betrag = key == QLatin1String("BetragEur");
        // The decimal sign is settled once for the whole column and handed to each cell's
        // conversion. MoeglicheDoppelte and Buche ask the table in the same way, so an amount
        // reads alike when checked, compared and booked.
        dezimal << (betrag ? t.Dezimalzeichen(c) : QChar());
        art << (istDatum ? (key == QLatin1String("Valuta") ? 2 : 1) : betrag ? 3 : 0);
    }
    for (int r = 0; r < t.RowCount(); ++r) {
        const auto zeile = [&] {
            const int q = t.QuellZeile(r);
            return q > 0 && q != r + 1 ? QStringLiteral("Zeile %1 (Zeile %2 der Datei)").arg(r + 1).arg(q) : QStringLiteral("Zeile %1").arg(r + 1);
        };
        // A row with too many or too few fields gets this one message and no check of its values,
        // as its cells may stand under the wrong columns.
        if (t.ZuLang(r)) {
            m << zeile() + QStringLiteral(": %1 Felder, mehr als die %2 der ersten Zeile; löschen Sie die überzähligen Spalten oder die Zeile")
                               .arg(t.ColCountOfRow(r))
                               .arg(t.ColCount());
            continue;
        }
        if (t.ZuKurz(r)) {
            m << zeile() + QStringLiteral(": nur %1 der %2 Felder der ersten Zeile; ergänzen Sie die Zeile mit \"Eintrag ändern\" oder löschen Sie sie")
                               .arg(t.FelderDerZeile(r))
                               .arg(t.FelderDerErstenZeile());
            continue;
        }
        for (int c = 0; c < namen.size(); ++c) {
            if (art[c] == 0)
                continue;
            const QString v = t.Value(r, c).trimmed();
            const auto wo = [&] { return zeile() + QStringLiteral(", Spalte %1 \"%2\": ").arg(c + 1).arg(namen[c].Name); };
            QString grund;
            // An empty value date passes whatever the date checker says, because Buche fills it
            // from the booking date. A booking date has no such exception.
            if (art[c] != 3 && !datum.CheckOnly(v) && !(art[c] == 2 && v.isEmpty()))
                m << wo() + QStringLiteral("Falsches Datumsformat \"%1\"").arg(v);
            else if (art[c] == 3 && !ZellenBetrag(v, dezimal[c], &grund))
                m << wo() + QStringLiteral("\"%1\" %2.").arg(v.left(40), grund);
        }
        if (m.size() >= 50) {
            m << QStringLiteral("...");
            break;
        }
    }
    return m;
}

// Hashes the column names first and then the rows, so the same cells under other names give
// another fingerprint. The separators keep "ab", "c" apart from "a", "bc". Changing the order or
// the separators would make fingerprints remembered earlier match no longer.
QString TCsvBuchung::Fingerabdruck(const THTMLTable& t)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const TSpaltenName& n : t.ColumnNames())
        h.addData(n.Name.toUtf8() + '\x1f');
    QByteArray zeile;
    for (int r = 0; r < t.RowCount(); ++r) {
        zeile.clear();
        // The buffer is reused from row to row. When the table cannot give the row as UTF-8
        // directly, the cells are joined with 0x1f, the sign that also ends each column name
        // above.
        if (!t.RowUtf8(r, zeile))
            zeile = t.RowValues(r).join(QChar(0x1f)).toUtf8();
        zeile += '\x1e';
        h.addData(zeile);
    }
    return QString::fromLatin1(h.result().toHex());
}

// The apostrophe goes only if a character that could start a formula, a tab or a line break
// follows: "'=SUMME(A1)" loses it, "'Otto" keeps it. The length test comes first because text[1]
// is read.
QString OhneTabellenSchutz(const QString& text)
{
    if (text.size() >= 2 && text[0] == QLatin1Char('\'') && QStringLiteral("=+-@\t\r").contains(text[1]))
        return text.mid(1);
    return text;
}

namespace {

// A payee as two spellings of one name compare: case, blanks and umlaut spellings aside.
QString EmpfaengerSchluessel(const QString& name)
{
    QString n = name.simplified().toLower();
    // Only small umlauts need replacing since the text is in lower case by now: "Müller  GmbH" and
    // "MUELLER GmbH" both end as "mueller gmbh".
    n.replace(QStringLiteral("ä"), QStringLiteral("ae")).replace(QStringLiteral("ö"), QStringLiteral("oe"));
    n.replace(QStringLiteral("ü"), QStringLiteral("ue")).replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return n;
}

// Whole days and whole cents make the comparison exact, which floating-point amounts would not.
// The payee stands last, so a "|" within a name cannot be mistaken for the end of a number.
QString DoppeltSchluessel(qint64 tag, qint64 cents, const QString& empfaenger)
{
    return QStringLiteral("%1|%2|%3").arg(tag).arg(cents).arg(EmpfaengerSchluessel(empfaenger));
}

} // namespace

// Reads day, amount and payee from the rows and notes the span of days, fetches the account's
// bookings of that span with one query, counts them by key and then lets each row use up one
// match. Without a database or a valid account the list is empty.
QList<TCsvBuchung::TDoppelt> TCsvBuchung::MoeglicheDoppelte(const THTMLTable& t, int kontoId)
{
    QList<TDoppelt> ergebnis;
    if (!GlobalDatabase || kontoId <= 0)
        return ergebnis;
    // The columns of day, amount and payee; the booking date before the value date.
    int datum = -1, valuta = -1, betrag = -1, empf = -1;
    const QList<TSpaltenName> namen = t.ColumnNames();
    for (int c = 0; c < namen.size(); ++c) {
        if (namen[c].CheckerArt == CheckerArt::Titel)
            continue;
        bool d = false;
        const QString key = SpaltenSchluessel(namen[c].Name, &d);
        if (d && key == QLatin1String("Valuta") && valuta < 0)
            valuta = c;
        else if (d && datum < 0)
            datum = c;
        else if (key == QLatin1String("BetragEur") && betrag < 0)
            betrag = c;
        else if (key == QLatin1String("Empfaenger") && empf < 0)
            empf = c;
    }
    // With no booking date column the value date serves as the day. Day and amount are
    // indispensable; without a payee column the rows carry an empty payee and match only bookings
    // that have none.
    if (datum < 0)
        datum = valuta;
    if (datum < 0 || betrag < 0)
        return ergebnis;
    struct TZeile {
        int r;
        qint64 tag, cents;
        QString empfaenger;
    };
    QList<TZeile> zeilen;
    qint64 von = 0, bis = 0;
    const QChar dezimal = t.Dezimalzeichen(betrag);
    for (int r = 0; r < t.RowCount(); ++r) {
        // The value date also steps in for a single row whose booking date cannot be read. Rows
        // still without a day or an amount are left out silently, since reporting them is the task
        // of Pruefe.
        QDate tag = ZellenDatum(t.Value(r, datum).trimmed());
        if (!tag.isValid() && valuta >= 0)
            tag = ZellenDatum(t.Value(r, valuta).trimmed());
        const std::optional<qint64> cents = ZellenBetrag(OhneSteuerzeichen(t.Value(r, betrag)).trimmed(), dezimal);
        if (!tag.isValid() || !cents)
            continue;
        const qint64 n = qint64(toDayNumber(tag));
        // The payee is cleaned as Buche cleans it before booking; otherwise a name with a
        // protecting apostrophe would not equal the one stored by an earlier import.
        zeilen << TZeile{r, n, *cents, empf >= 0 ? OhneTabellenSchutz(OhneSteuerzeichen(t.Value(r, empf))) : QString()};
        // 0 stands for "no row yet", so the first row has to set the lower bound; a plain minimum
        // would stay at 0.
        von = von == 0 ? n : std::min(von, n);
        bis = std::max(bis, n);
    }
    if (zeilen.isEmpty())
        return ergebnis;
    // The account's bookings of those days, by day of either date, amount and payee.
    QHash<QString, int> vorhanden;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("CsvMoeglicheDoppelte"));
    // The upper bound is exclusive and one day past the last row, because stored dates may carry a
    // fraction of a day: with 45000 as the last day, 45000.5 is still found. The fraction is
    // dropped below before the keys are built.
    entities::OpenBound(q.get(),
                        QStringLiteral("SELECT Buchungsdatum, Valuta, BetragEUR, Empfaenger FROM Buchung WHERE KontoID = :k AND "
                                       "((Buchungsdatum >= :von AND Buchungsdatum < :bis) OR (Valuta >= :von AND Valuta < :bis));"),
                        {entities::BindInt(QStringLiteral("k"), kontoId), entities::BindFloat(QStringLiteral("von"), double(von)),
                         entities::BindFloat(QStringLiteral("bis"), double(bis + 1))});
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const qint64 cents = toCents(ds->Field(2).AsFloat());
        const QString name = ds->Field(3).AsString();
        const qint64 b = qint64(std::floor(ds->Field(0).AsFloat())), v = qint64(std::floor(ds->Field(1).AsFloat()));
        ++vorhanden[DoppeltSchluessel(b, cents, name)];
        // A booking with two different days is counted under both, so that a row can match either.
        // With equal days it counts once, or it would answer for two equal rows.
        if (v != b)
            ++vorhanden[DoppeltSchluessel(v, cents, name)];
    }
    q->Close();
    for (const TZeile& z : zeilen) {
        auto it = vorhanden.find(DoppeltSchluessel(z.tag, z.cents, z.empfaenger));
        if (it == vorhanden.end() || *it <= 0)
            continue;
        // Uses up the match: of two equal rows facing one such booking, the first is reported and
        // the second counts as new.
        --*it;
        const int quelle = t.QuellZeile(z.r);
        QString text = QStringLiteral("Zeile %1: %2, %3 €").arg(quelle > 0 ? quelle : z.r + 1).arg(formatDate(double(z.tag)),
                                                                                                    germanLocale().toString(double(z.cents) / 100.0, 'f', 2));
        if (!z.empfaenger.trimmed().isEmpty())
            text += QStringLiteral(", ") + z.empfaenger.trimmed();
        ergebnis << TDoppelt{z.r, text};
    }
    return ergebnis;
}

// Lists at most 15 rows and sums up the rest: 18 rows give 15 lines and "... und 3 weitere". The
// text fixes what Ja, Nein and Abbrechen mean, so the caller has to act on the answers in just
// that way.
QString TCsvBuchung::DoppelteFrage(const QList<TDoppelt>& d)
{
    QStringList zeilen;
    for (int i = 0; i < d.size() && i < 15; ++i)
        zeilen << d[i].text;
    if (d.size() > 15)
        zeilen << QStringLiteral("... und %1 weitere").arg(d.size() - 15);
    const QString kopf = d.size() == 1 ? QStringLiteral("Diese Zeile gleicht einer Buchung, die schon im Konto steht (gleicher Tag, Betrag und Empfänger):")
                                       : QStringLiteral("Diese %1 Zeilen gleichen Buchungen, die schon im Konto stehen (gleicher Tag, Betrag und Empfänger):")
                                             .arg(d.size());
    const QString frage = d.size() == 1 ? QStringLiteral("Soll sie trotzdem gebucht werden?\r\nJa: auch diese Zeile buchen\r\nNein: diese Zeile auslassen")
                                        : QStringLiteral("Sollen sie trotzdem gebucht werden?\r\nJa: auch diese Zeilen buchen\r\nNein: diese Zeilen auslassen");
    return kopf + QStringLiteral("\r\n") + zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + frage +
           QStringLiteral(" und die übrigen buchen\r\nAbbrechen: nichts importieren");
}

// Prepares a request template and a plan for every column, then hands three callbacks to
// FuehreImportAus: one resets the run's state, one books a row, one finishes the account.
// Afterwards it corrects the count for left-out rows and adds hints about equal rows.
TImportErgebnis TCsvBuchung::Buche(const THTMLTable& t, int kontoId, int quelle, const std::function<void(int)>& fortschritt,
                                   const QString& fingerabdruck, const QSet<int>& auslassen)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    const QString kontoname = konten->GetKontonameByID(kontoId);
    const int status = ObjUser().GetHervorheben() ? 10 : 0;
    const QList<TSpaltenName> namen = t.ColumnNames();
    // The keys of the columns, once for all rows.
    QStringList keys;
    // A column whose key the request sets itself, or that has none, is never taken; a column that
    // repeats an earlier one's key only when that one gave no value.
    tKeyValueBearbeitung fest;
    // Every key entered here is reserved: a column that maps to it, such as one with the key
    // "Status", is marked in nie below and cannot override the value.
    fest.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
    fest.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    fest.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    fest.AddBoolean(QStringLiteral("Import"), true);
    fest.AddInteger(QStringLiteral("KontoId"), kontoId);
    fest.AddString(QStringLiteral("Inhaberkontoname"), kontoname);
    fest.AddString(QStringLiteral("BuchNummer"), QString());
    fest.AddInteger(QStringLiteral("Standort"), Standort::Real);
    fest.AddInteger(QStringLiteral("Status"), status);
    fest.AddInteger(QStringLiteral("Art"), 9);
    // The currency may enter the template only if no column supplies it, since a fixed key would
    // shut that column out. An account without a currency counts as EUR.
    if (!t.HasColumnName(QStringLiteral("Währung"))) {
        const QString w = konten->GetKontoWaehrungByID(kontoId).trimmed();
        fest.AddString(QStringLiteral("Waehrung"), w.isEmpty() ? QStringLiteral("EUR") : w);
    }
    QList<bool> nie, wiederholt;
    QList<QChar> dezimal;
    // What each column's value becomes, once for all rows.
    enum class Art { Datum, Buchungsdatum, Valuta, Betrag, Waehrung, Empfaenger, Sonst };
    QList<Art> art;
    for (const TSpaltenName& n : namen) {
        // The size before appending is the index of the current column. The lists dezimal, nie,
        // wiederholt, keys and art run parallel to namen, so each pass must append exactly one
        // entry to each.
        dezimal << (SpaltenSchluessel(n.Name) == QLatin1String("BetragEur") ? t.Dezimalzeichen(int(dezimal.size())) : QChar());
        bool d = false;
        const QString key = SpaltenSchluessel(n.Name, &d);
        // A column known by the file's title only is the bank's, not a booking field: "Notiz" or
        // "SplittID" there must not write into the booking.
        nie << (n.CheckerArt == CheckerArt::Titel || key.isEmpty() || key.contains(QLatin1Char('=')) || fest.KeyExists(key));
        // Must be asked before the key is appended, or every column would count as a repeat. It is
        // also true after a column that is never taken, which is why the row loop additionally
        // tests whether the request holds the key already.
        wiederholt << keys.contains(key);
        keys << key;
        // Any other column with "datum" in its name is converted as a date too, but only
        // "Buchungsdatum" can later stand in for an empty value date.
        art << (d ? (key == QLatin1String("Valuta") ? Art::Valuta : key == QLatin1String("Buchungsdatum") ? Art::Buchungsdatum : Art::Datum)
                : key == QLatin1String("BetragEur")  ? Art::Betrag
                : key == QLatin1String("Waehrung")   ? Art::Waehrung
                : key == QLatin1String("Empfaenger") ? Art::Empfaenger
                                                     : Art::Sonst);
    }
    // These three are shared by the callbacks through references: the address ids found so far by
    // payee, the shift applied to dates, and the earliest date booked, where 0 means none yet.
    QHash<QString, int> empfaenger;
    TTagesVersatz versatz;
    double fruehestes = 0;
    Q_UNUSED(quelle);

    TImportSchritte s;
    s.anzahl = t.RowCount();
    // The table holds the file's cells already: the page cache takes half of their size (a large
    // file's run takes longer by a tenth or so, its memory stays within three times the file).
    s.umfang = t.Umfang() / 2;
    s.fortschritt = fortschritt;
    // Resetting belongs here and not at the declarations alone, so that a start never inherits
    // address ids, date shifts or an earliest day from rows handled before it.
    s.start = [&] {
        empfaenger.clear();
        versatz.Clear();
        fruehestes = 0;
    };
    // Returns true when the row is dealt with and false, with the reason in grund, when it is
    // refused.
    s.buche = [&](int r, QString& grund) {
        if (auslassen.contains(r))
            return true; // taken out of the count below
        tKeyValueBearbeitung rq = fest, an;
        double buchungsdatum = 0;
        bool valutaLeer = false;
        // The row's keys follow the fixed ones, key by key: a fixed key is never replaced.
        QString name;
        for (int c = 0; c < namen.size(); ++c) {
            const QString& key = keys[c];
            if (nie[c] || (wiederholt[c] && rq.KeyExists(key)))
                continue;
            const QString v = OhneSteuerzeichen(t.Value(r, c)).trimmed();
            switch (art[c]) {
            case Art::Datum:
            case Art::Buchungsdatum:
            case Art::Valuta: {
                // The value date column may stand before the booking date column, so an empty cell
                // is only noted here and filled in after all columns are read. The continue goes
                // on with the next column and leaves the key unset.
                if (v.isEmpty() && art[c] == Art::Valuta) {
                    valutaLeer = true;
                    continue;
                }
                // The shifted date is what the request gets and what is kept as booking date, so
                // an empty value date later receives exactly the same number.
                const double d = versatz.Naechster(toDayNumber(ZellenDatum(v)));
                if (art[c] == Art::Buchungsdatum)
                    buchungsdatum = d;
                rq.AddString(key, tKeyValueBearbeitung::FloatToText(d));
                // Value dates count here as well as booking dates, because the recalculation at
                // the end starts from the earliest of them all.
                if (fruehestes <= 0 || d < fruehestes)
                    fruehestes = d;
                break;
            }
            case Art::Betrag: {
                const std::optional<qint64> cents = ZellenBetrag(v, dezimal[c]);
                if (!cents) {
                    grund = QStringLiteral("\"%1\" ist kein Betrag.").arg(v.left(40));
                    return false;
                }
                rq.AddString(key, tKeyValueBearbeitung::FloatToText(double(*cents) / 100.0));
                break;
            }
            case Art::Waehrung:
                // An empty cell in an existing currency column means EUR, unlike a missing column,
                // for which the account's own currency is used.
                rq.AddString(key, v.isEmpty() ? QStringLiteral("EUR") : OhneTabellenSchutz(v));
                break;
            case Art::Empfaenger:
                // The request's one Empfaenger value: a key is taken once.
                name = OhneTabellenSchutz(v);
                rq.AddString(key, name);
                name = name.trimmed();
                break;
            case Art::Sonst: rq.AddString(key, OhneTabellenSchutz(v)); break;
            }
        }
        // An empty value date is the booking date.
        if (valutaLeer && buchungsdatum > 0)
            rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(buchungsdatum));
        int adressId = 0;
        if (!name.isEmpty()) {
            // The payee's address is sought in three steps: among those of this run, in the
            // address book, and last by creating it. The id is kept in each case, so a new payee
            // with 30 rows is created once.
            auto it = empfaenger.constFind(name);
            if (it != empfaenger.cend()) {
                adressId = *it;
            } else {
                adressId = adressen->GetAdressIDByName(name, false);
                if (adressId <= 0) {
                    tKeyValueBearbeitung arq, aan;
                    arq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
                    arq.AddBoolean(QStringLiteral("Import"), true);
                    arq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
                    arq.AddString(QStringLiteral("SpeichernUnter"), name);
                    // Bank code and account number come from the row at hand, so the first row
                    // that names a new payee determines what its address holds.
                    arq.AddString(QStringLiteral("BLZ1"), rq.GetString(QStringLiteral("EmpfBLZ")));
                    arq.AddString(QStringLiteral("Kontonummer1"), rq.GetString(QStringLiteral("EmpfKontonummer")));
                    adressen->ExecuteAktion(arq, aan);
                    // When the address cannot be created, the row is refused before its booking is
                    // requested.
                    if (!AntwortOk(aan, grund))
                        return false;
                    adressId = aan.GetIntegerDef(QStringLiteral("AdressId"), 0);
                }
                empfaenger.insert(name, adressId);
            }
        }
        // A payee that is empty or has no usable id is booked with address 0; a negative id never
        // reaches the request.
        rq.AddInteger(QStringLiteral("EmpfAdressID"), std::max(adressId, 0));
        buchungen->ExecuteAktion(rq, an);
        return AntwortOk(an, grund);
    };
    // Recalculates the account from the earliest date booked and then remembers the fingerprint,
    // if the caller gave one.
    s.ende = [&] {
        KontoNeuBerechnen(kontoId, fruehestes);
        if (!fingerabdruck.isEmpty())
            DateiMerken(kontoId, fingerabdruck);
    };
    TImportErgebnis e = FuehreImportAus(s);
    // Rows left out were passed as booked: a left-out row is never refused.
    e.gebucht -= int(auslassen.size());
    if (!auslassen.isEmpty())
        e.hinweise << (auslassen.size() == 1 ? QStringLiteral("1 Zeile, die einer Buchung im Konto gleicht, wurde ausgelassen.")
                                             : QStringLiteral("%1 Zeilen, die Buchungen im Konto gleichen, wurden ausgelassen.").arg(auslassen.size()));
    // Looks for rows that equal each other within the table, which the comparison with stored
    // bookings does not cover. It runs after the booking and only adds hints; left-out rows are
    // counted too.
    TGleicheImLauf gleiche;
    gleiche.Reserve(t.RowCount());
    QByteArray zeile;
    for (int r = 0; r < t.RowCount(); ++r) {
        zeile.clear();
        if (!t.RowUtf8(r, zeile))
            zeile = t.RowValues(r).join(QChar(0x1f)).toUtf8();
        gleiche.Zaehle(zeile, r);
    }
    // Names a row in the same form as the messages of Pruefe, so that both point the user to the
    // same line.
    e.hinweise += gleiche.Hinweise([&](int r) {
        const int q = t.QuellZeile(r);
        return q > 0 && q != r + 1 ? QStringLiteral("Zeile %1 (Zeile %2 der Datei)").arg(r + 1).arg(q) : QStringLiteral("Zeile %1").arg(r + 1);
    });
    return e;
}

} // namespace px::exchange
