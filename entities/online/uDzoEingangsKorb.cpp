/*
 * Stores the bank's key=value answers in the table Eingangskorb and answers questions about what
 * lies there. An import reads the answer once into an index, turns each numbered entry into a
 * checked Eintrag, and writes the rows in one transaction, so a malformed entry stops it before
 * anything is stored. Turnovers are added after comparison with the inbox and with those already
 * booked; order lists replace the previous list of the same account and kind. Matching to bookings
 * works through BuchungId, Zuweisung and the side table EingangskorbMehrfachZw. Most short
 * statements share m_tempSql, so each result must be read before the next statement runs.
 */
#include "entities/online/uDzoEingangsKorb.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/uDzoSql.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace px {

using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::NamedSql;
using entities::OpenBound;

namespace {

// The answer's entries by key, read once: a bank answer holds thousands of entries, and looking each
// key up in the record's text would cost a pass over the whole text. The first entry of a key wins,
// as in the record. Only the numbers that occur are kept, and a number above the count of entries
// the answer has cannot belong to an unbroken run from 1: such an answer is refused whole.
class TKvIndex {
public:
    // The values of one indexed name, sorted by entry number.
    struct Column {
        // Sorted and free of duplicates only once the constructor of TKvIndex is through; At
        // relies on both for its binary search.
        std::vector<std::pair<int, QStringView>> values;
        const QStringView* At(int n) const
        {
            // lower_bound stops at the first number not below n, so the second test is needed to
            // tell a hit from the next higher entry. With entries 1, 2 and 5, asking for 3 lands
            // on 5 and gives null.
            const auto it = std::lower_bound(values.begin(), values.end(), n, [](const auto& v, int k) { return v.first < k; });
            return it != values.end() && it->first == n ? &it->second : nullptr;
        }
    };

    // The index keeps its own QString and all keys and values are views into it. Changing the
    // answer afterwards therefore leaves the index as it was: whoever rewrites the answer must
    // build a new index to see the change.
    explicit TKvIndex(const tKeyValueBearbeitung& kv) : m_text(kv.GetText())
    {
        const QStringView text(m_text);
        const QChar sep(tKeyValueBearbeitung::Separator);
        // One more than the separators, so it is an upper bound for the entries, empty pieces
        // included. Add uses it as the highest entry number it accepts.
        const qsizetype entries = text.count(sep) + 1;
        qsizetype start = 0;
        // The bound includes text.size(), so that an empty last piece is still visited; start then
        // moves past the end and the loop stops.
        while (start <= text.size()) {
            qsizetype end = text.indexOf(sep, start);
            if (end < 0)
                end = text.size();
            const qsizetype eq = text.indexOf(QLatin1Char('='), start);
            // A piece without an equals sign of its own is passed over. Only the first equals sign
            // divides, so a value may contain more of them.
            if (eq >= 0 && eq < end)
                Add(text.mid(start, eq - start), text.mid(eq + 1, end - eq - 1), entries);
            start = end + 1;
        }
        // Add appends in text order. The stable sort keeps that order among equal numbers and
        // unique keeps the first of each run, which is how the first entry of a key wins; a plain
        // sort could let a later one through.
        for (auto it = m_columns.begin(); it != m_columns.end(); ++it) {
            auto& v = it->values;
            std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            v.erase(std::unique(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first == b.first; }), v.end());
        }
    }
    // Looked up once per name; then each entry's value is a binary search.
    const Column* Find(const QString& name) const
    {
        // An unknown name gives the empty column m_none instead of null, so callers can call At on
        // the result without a check. The pointer is good as long as the index lives.
        const auto it = m_columns.constFind(QStringView(name));
        return it == m_columns.constEnd() ? &m_none : &*it;
    }
    bool KeyExistsIdx(const QString& name, int n) const { return Find(name)->At(n) != nullptr; }
    QString GetStringIdx(const QString& name, int n) const
    {
        // A missing entry and an empty one both come back as an empty string here; use
        // KeyExistsIdx or At where the difference matters.
        const QStringView* v = Find(name)->At(n);
        return v ? v->toString() : QString();
    }

private:
    void Add(QStringView key, QStringView value, qsizetype entries)
    {
        // The last underscore divides name and number, so "VZweck0_12" is entry 12 of "VZweck0".
        // Keys without a name before it or a number after it, such as "KontoId", are left out of
        // the index and must be read from the answer itself.
        const qsizetype us = key.lastIndexOf(QLatin1Char('_'));
        if (us <= 0 || us + 1 >= key.size())
            return;
        qsizetype n = 0;
        for (qsizetype i = us + 1; i < key.size(); ++i) {
            const char16_t c = key[i].unicode();
            if (c < u'0' || c > u'9')
                return;
            n = n * 10 + (c - u'0');
            // Tested after each digit, so n never grows far beyond the count of entries and can't
            // overflow however long the number is. In an answer with two separators, hence at most
            // three entries, "Betrag_4" is refused.
            if (n > entries)
                throw EConvertError(QStringLiteral("Eintrag \"%1\": die Antwort hat nur %2 Einträge").arg(key.toString()).arg(entries).toStdString());
        }
        if (key[us + 1] == QLatin1Char('0') && key.size() - us > 2)
            return; // "_01" is not how an index is written
        // Both the column's key and the value are views into m_text, no copies; the cast to int
        // follows the check against the count of entries.
        m_columns[key.left(us)].values.emplace_back(int(n), value);
    }

    QString m_text;
    // Keys and values point into m_text, which must not be changed once the constructor has filled
    // this.
    QHash<QStringView, Column> m_columns;
    Column m_none;
};

// The columns an import reads, looked up once.
struct TKvSpalten {
    // Borrowed from the TKvIndex given to the constructor, which must outlive this object. None is
    // null, since Find has a column for unknown names too.
    const TKvIndex::Column *datumBuchung, *datumValuta, *betrag, *waehrung, *ts, *tse, *name, *ktonr, *blz, *auftrag, *termin, *erstmals,
        *letztmals, *ausfuehrung, *turnus, *zeiteinheit, *bestaetigung;
    const TKvIndex::Column* zweck[14];
    explicit TKvSpalten(const TKvIndex& kv)
    {
        auto f = [&](const char* name) { return kv.Find(QString::fromLatin1(name)); };
        datumBuchung = f("DatumBuchung");
        datumValuta = f("DatumValuta");
        betrag = f("Betrag");
        waehrung = f("BWaehrung");
        ts = f("TextSchluessel");
        tse = f("TSErgaenzung");
        name = f("EzName");
        ktonr = f("EzKontoNr");
        blz = f("EzBlz");
        auftrag = f("AuftragsId");
        termin = f("Termin");
        erstmals = f("Erstmals");
        letztmals = f("Letztmals");
        ausfuehrung = f("Ausfuehrung");
        turnus = f("Turnus");
        zeiteinheit = f("Zeiteinheit");
        bestaetigung = f("Bestaetigung");
        for (int i = 0; i < 14; ++i)
            zweck[i] = kv.Find(QStringLiteral("VZweck%1").arg(i));
    }
};

// The default stands in only for a missing entry. Without "BWaehrung_3" entry 3 gets the default,
// but "BWaehrung_3=" gives an empty string.
QString Text(const TKvIndex::Column* c, int n, const QString& def = QString())
{
    const QStringView* v = c->At(n);
    return v ? v->toString() : def;
}

// "DD.MM.YYYY" exactly: two digits, point, two digits, point, four digits, and a real date.
bool StrictDate(const QString& text, double& day)
{
    // The length is tested first, which makes the fixed positions below valid to read.
    if (text.size() != 10 || text[2] != QLatin1Char('.') || text[5] != QLatin1Char('.'))
        return false;
    // isDigit accepts the digits of other scripts as well, so the code point must also lie in the
    // ASCII range.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!text[i].isDigit() || text[i].unicode() > 127)
            return false;
    // QDate decides whether the day exists: "31.02.2020" has the right form but is turned down
    // here. day is left untouched on every failure.
    const QDate d(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
    if (!d.isValid())
        return false;
    day = toDayNumber(d);
    return true;
}

// Doesn't return, so the readers below need no value for the failing case. The exception leaves
// the whole import; both savers read their entries before they open a transaction, so nothing has
// to be undone.
[[noreturn]] void Ungueltig(int n, const QString& key, const QString& value)
{
    throw EConvertError(QStringLiteral("Eintrag %1: \"%2\" ist kein gültiger Wert für %3").arg(n).arg(value, key).toStdString());
}

// For dates an entry can't do without: a missing one fails like a malformed one, with an empty
// text in the message.
double DatumOderFehler(const TKvIndex::Column* c, const char* key, int n)
{
    double d = 0;
    const QStringView* v = c->At(n);
    if (!v || !StrictDate(v->toString(), d))
        Ungueltig(n, QString::fromLatin1(key), v ? v->toString() : QString());
    return d;
}

// An optional date: absent or empty (the reader writes a standing order's "Termin" so) gives 0,
// present must be a date.
double DatumOptional(const TKvIndex::Column* c, const char* key, int n)
{
    // Blanks alone count as no date. Everything else goes through the strict check, so a mistyped
    // optional date stops the import instead of turning into 0.
    const QStringView* v = c->At(n);
    return v && !v->trimmed().isEmpty() ? DatumOderFehler(c, key, n) : 0.0;
}

// A missing amount is 0, an unreadable one stops the import. Infinity and NaN are turned away too,
// since the amount is later converted to whole cents for comparison.
double BetragOderFehler(const TKvIndex::Column* c, int n)
{
    const QStringView* v = c->At(n);
    if (!v)
        return 0;
    double d = 0;
    if (!tKeyValueBearbeitung::TextToFloat(v->toString(), d) || !std::isfinite(d))
        Ungueltig(n, QStringLiteral("Betrag"), v->toString());
    return d;
}

// def applies only when the entry is missing. A present but empty value is no number and fails,
// unlike an empty optional date.
int ZahlOderFehler(const TKvIndex::Column* c, const char* key, int n, int def)
{
    const QStringView* v = c->At(n);
    if (!v)
        return def;
    bool ok = false;
    const int i = v->toInt(&ok);
    if (!ok)
        Ungueltig(n, QString::fromLatin1(key), v->toString());
    return i;
}

// Trims the right end only: trimming the left as well would shift the text against the fixed line
// positions that Zweck builds.
QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

// Lines 1 to 8 padded to 27 characters into A, lines 9 to 14 into B (right-trimmed); A is trimmed
// too when B is empty, so line k always starts at character 27 x k.
void Zweck(const TKvSpalten& sp, int n, QString& a, QString& b)
{
    // Remembers which of the 14 lines are present and the highest one among them. With none at all
    // last stays -1 and both texts end up empty.
    const QStringView* lines[14];
    int last = -1;
    for (int i = 0; i < 14; ++i)
        if ((lines[i] = sp.zweck[i]->At(n)))
            last = i;
    a.clear();
    b.clear();
    // Absent lines count as blanks; after the last present line nothing but blanks would follow.
    for (int i = 0; i <= last; ++i) {
        // A missing line in the middle is filled with blanks so that later ones keep their place,
        // and a line that is too long is cut. With 27 characters a line, "Miete" as VZweck0 and
        // "Mai" as VZweck2 give "Miete" and 22 blanks, 27 blanks, then "Mai": 57 characters after
        // trimming.
        QString& t = i < 8 ? a : b;
        const QStringView line = lines[i] ? lines[i]->left(kZweckZeilenLaenge) : QStringView();
        t.append(line);
        t.append(QString(kZweckZeilenLaenge - line.size(), QLatin1Char(' ')));
    }
    // b has to be trimmed first, because whether anything is left of it decides if a may lose its
    // trailing blanks.
    b = RTrim(b);
    if (b.isEmpty())
        a = RTrim(a);
    else
        a = a.leftJustified(8 * kZweckZeilenLaenge, QLatin1Char(' '));
}

// Columns and values pair up by position. The statement writes rows without going through
// InitFields, so the fixed values here (address 0, original currency EUR, the zeros of the
// securities columns) repeat the defaults set there, and a change to one belongs in the other.
// BuchungId and Zuweisung start at 0: an imported row is matched to nothing yet.
const QString kInsert = QStringLiteral(
    "INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, EmpfBLZ, EmpfKtoNr, EmpfAdressId, Betrag, "
    "Waehrung, OriginalWaehrung, WechselKurs, OrderTyp, KaufKurs, Nennwert, Stueckzahl, Courtage, Spesen, Fremdspesen, Gebuehren, "
    "TextSchluessel, TsErgaenzung, VZweckA, VZweckB, AuftragsId, Bestaetigung, Termin, Erstmals, Letztmals, Ausfuehrung, Zeiteinheit, "
    "Turnus, RegelAnwenden, BuchungId, Zuweisung) VALUES (:id, :konto, :vorgang, :buchung, :valuta, :name, :blz, :ktonr, 0, :betrag, "
    ":waehrung, 'EUR', 0, 0, 0, 0, 0, 0, 0, 0, 0, :ts, :tse, :vza, :vzb, :auftrag, :best, :termin, :erst, :letzt, :ausf, :zeit, "
    ":turnus, :regel, 0, 0);");

// The amount, its currency, the key texts and the other party of entry n, alike in turnovers and orders.
template <class Eintrag>
void LiesZahlung(const TKvSpalten& sp, int n, Eintrag& e)
{
    // Only the amount can stop the import here, as the texts are taken over unchecked. A missing
    // currency becomes EUR, while a present but empty one stays empty.
    e.betrag = BetragOderFehler(sp.betrag, n);
    e.waehrung = Text(sp.waehrung, n, QStringLiteral("EUR"));
    e.ts = Text(sp.ts, n);
    e.tse = Text(sp.tse, n);
    e.name = Text(sp.name, n);
    e.ktonr = Text(sp.ktonr, n);
    e.blz = Text(sp.blz, n);
}

} // namespace

// One entry of an answer on its way into the table. Dates are day numbers, with 0 for none;
// buchung and valuta also carry a fraction of a day for the position. Orders leave those two at 0,
// turnovers leave the order fields at their defaults.
struct TDzoEingangsKorb::Eintrag {
    double buchung = 0, valuta = 0, betrag = 0, termin = 0, erstmals = 0, letztmals = 0;
    int bestaetigung = -1, ausfuehrung = 0, turnus = 0;
    QString waehrung, ts, tse, name, ktonr, blz, vza, vzb, auftrag, zeiteinheit;
};

TDzoEingangsKorb::TDzoEingangsKorb(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Eingangskorb"));
    KeyField = QStringLiteral("EkID");
    SetLoadByID(false);
    const QString n = ClassName();
    // The queries made here are kept for the life of the object and reopened with other
    // parameters, so their results are shared between calls. The insert likewise serves every row
    // of an import.
    m_qVorgaenge = NamedSql(db, n + QStringLiteral("-Vorgaenge"), QStringLiteral(" SELECT DISTINCT Vorgang, KontoId FROM Eingangskorb  ORDER BY KontoId, Vorgang ;"));
    m_qCount = NamedSql(db, n + QStringLiteral("-Count"),
                        QStringLiteral(" SELECT COUNT(*) AS CountAnzahl FROM Eingangskorb  WHERE (KontoId=:prmKontoId) AND   (Vorgang=:prmVorgang);"));
    m_qKontoVorgang = NamedSql(db, n + QStringLiteral("-KontoVorgang"),
                               QStringLiteral(" SELECT * FROM Eingangskorb  WHERE (KontoId=:prmKontoId) AND   (Vorgang=:prmVorgang);"));
    m_qMehrfach = NamedSql(db, n + QStringLiteral("-Mehrfach"),
                           QStringLiteral(" SELECT BuchungId FROM EingangskorbMehrfachZw  WHERE (KontoId=:prmKontoId) AND   (EkId=:prmEkId);"));
    m_qMehrfachAlle = NamedSql(db, n + QStringLiteral("-MehrfachAlle"), QStringLiteral(" SELECT * FROM EingangskorbMehrfachZw ;"));
    m_qInsert = NamedSql(db, n + QStringLiteral("-Import"), kInsert);
}

TDzoEingangsKorb::~TDzoEingangsKorb()
{
    // Open queries are closed while the object still owns them; one that was never made is
    // skipped.
    for (auto* q : {&m_qInsert, &m_qMehrfachAlle, &m_qMehrfach, &m_qKontoVorgang, &m_qCount, &m_qVorgaenge})
        if (*q)
            (*q)->Close();
}

void TDzoEingangsKorb::InitFields()
{
    // The base class goes first, so that the defaults below are what remains. Bestaetigung starts
    // at -1, the same value an imported entry has when the answer gives none, which keeps it apart
    // from a given 0.
    TStandardDzo::InitFields();
    SetKontoID(0);
    SetVorgang(0);
    SetEkDtBuchung(0);
    SetEkDtValuta(0);
    SetEmpfAdressId(0);
    SetBetrag(0);
    SetWaehrung(QStringLiteral("EUR"));
    SetOriginalWaehrung(QStringLiteral("EUR"));
    for (const char* c : {"WechselKurs", "KaufKurs", "Nennwert", "Stueckzahl", "Courtage", "Spesen", "Fremdspesen", "Gebuehren"})
        PropByName(QString::fromLatin1(c))->SetAsFloat(0);
    PropByName(QStringLiteral("OrderTyp"))->SetAsInteger(0);
    SetBestaetigung(-1);
    SetTermin(0);
    SetErstmals(0);
    SetLetztmals(0);
    SetAusfuehrung(0);
    SetTurnus(0);
    SetRegelAnwenden(true);
    SetBuchungId(0);
    SetZuweisung(0);
}

// ---- reading ----

TVXDataSet* TDzoEingangsKorb::QtKontoVorgaenge()
{
    // Closing first makes each call read the table afresh. The data set belongs to the shared
    // query, so a caller must be done with one result before calling again.
    m_qVorgaenge->Close();
    m_qVorgaenge->Open();
    m_qVorgaenge->First();
    return m_qVorgaenge->GetDataSet();
}

TVXDataSet* TDzoEingangsKorb::QtByKontoVorgang(int kontoId, int vorgang)
{
    // The result lives in the shared query m_qKontoVorgang: a second call, even for another
    // account, replaces the rows the first one returned.
    return eingangskorb::OeffneAbErsterZeile(*m_qKontoVorgang, {{"prmKontoId", kontoId}, {"prmVorgang", vorgang}});
}

int TDzoEingangsKorb::CountByKontoVorgang(int kontoId, int vorgang)
{
    m_qCount->Close();
    m_qCount->SetParam(QStringLiteral("prmKontoId"), kontoId, TFieldType::ftInteger);
    m_qCount->SetParam(QStringLiteral("prmVorgang"), vorgang, TFieldType::ftInteger);
    m_qCount->Open();
    const int n = m_qCount->GetRecordCount() > 0 ? m_qCount->GetDataSet()->Field(0).AsInteger() : 0;
    m_qCount->Close();
    return n;
}

TVXDataSet* TDzoEingangsKorb::QtMehrfachZw(int kontoId, int ekId)
{
    return eingangskorb::OeffneAbErsterZeile(*m_qMehrfach, {{"prmKontoId", kontoId}, {"prmEkId", ekId}});
}

bool TDzoEingangsKorb::HasEintraegeByKonto(int kontoId)
{
    // OpenBound reports whether a row was found, so the result is taken from it before the query
    // is closed for the next user.
    const bool found = OpenBound(m_tempSql, QStringLiteral("SELECT EkId FROM Eingangskorb WHERE KontoID=:k;"), {BindInt(QStringLiteral("k"), kontoId)});
    m_tempSql->Close();
    return found;
}

int TDzoEingangsKorb::CountBySql(const QString& select)
{
    // Counts the rows the select returns, not a number inside them: a SELECT COUNT(*) handed in
    // here would give 1 whatever it counted.
    const int n = OpenTemp(select) ? GetTempRecordCount() : 0;
    m_tempSql->Close();
    return n;
}

bool TDzoEingangsKorb::ExistsInTemp(int ekId, int vorgang)
{
    // Without the object for the temporary table the answer is false, the same as for an entry
    // that isn't there.
    auto* temp = GlobalDzoAs<TDzoEingangskorbTemp>(GlobalDzo::EingangskorbTemp);
    return temp && temp->ExistsEkId(ekId, vorgang);
}

// ---- single values ----

void TDzoEingangsKorb::ToggleRegelAnwenden(int ekId)
{
    // The value is read and the query closed before the update, because both go through m_tempSql.
    // An unknown EkId changes nothing.
    if (!OpenBound(m_tempSql, QStringLiteral(" SELECT RegelAnwenden FROM Eingangskorb WHERE EkId=:id;"), {BindInt(QStringLiteral("id"), ekId)})) {
        m_tempSql->Close();
        return;
    }
    const bool an = m_tempSql->GetDataSet()->Field(0).AsBoolean();
    m_tempSql->Close();
    ExecBound(m_tempSql,
              an ? QStringLiteral("UPDATE Eingangskorb SET RegelAnwenden=FALSE WHERE EkId=:id;")
                 : QStringLiteral("UPDATE Eingangskorb SET RegelAnwenden=TRUE  WHERE EkId=:id;"),
              {BindInt(QStringLiteral("id"), ekId)});
}

void TDzoEingangsKorb::SetEmpfaengerByEkId(int ekId, int adressId, const QString& name)
{
    eingangskorb::SetzeEmpfaenger(m_tempSql, "Eingangskorb", "EmpfAdressId", ekId, adressId, name);
}

void TDzoEingangsKorb::SetBuchungId(int ekId, int buchungId) { SetzeZahl("BuchungId", buchungId, ekId); }

void TDzoEingangsKorb::SetZuweisung(int ekId, int value) { SetzeZahl("Zuweisung", value, ekId); }

void TDzoEingangsKorb::ClearBuchungIds(int kontoId, int vorgang) { LeereSpalte("BuchungId", kontoId, vorgang); }

void TDzoEingangsKorb::ClearZuweisungen(int kontoId, int vorgang) { LeereSpalte("Zuweisung", kontoId, vorgang); }

void TDzoEingangsKorb::SetzeZahl(const char* spalte, int wert, int ekId)
{
    // A column name can't be a bound parameter, so it goes into the text. The callers pass fixed
    // names from this class; keep it so, and leave the values to the parameters.
    ExecBound(m_tempSql, QStringLiteral("UPDATE Eingangskorb SET %1=:w WHERE EkId=:id;").arg(QLatin1String(spalte)),
              {BindInt(QStringLiteral("w"), wert), BindInt(QStringLiteral("id"), ekId)});
}

void TDzoEingangsKorb::LeereSpalte(const char* spalte, int kontoId, int vorgang)
{
    // Works on all entries of one kind in the account at once; rows of its other kinds keep their
    // values.
    ExecBound(m_tempSql, QStringLiteral("UPDATE Eingangskorb SET %1=0 WHERE (KontoId=:k) AND   (Vorgang=:v);").arg(QLatin1String(spalte)),
              {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("v"), vorgang)});
}

bool TDzoEingangsKorb::ResetMehrfachBuchungId(int kontoId, int buchungId)
{
    // A booking may stand against one entry of the account only. If entries 7 and 9 both carry
    // booking 40, n is 2, both go back to 0 and the result is true: neither is preferred. With a
    // single entry nothing changes and the result is false.
    OpenBound(m_tempSql, QStringLiteral(" SELECT EkId FROM Eingangskorb  WHERE (KontoId=:k)AND(BuchungId=:b);"),
              {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("b"), buchungId)});
    const int n = m_tempSql->GetRecordCount();
    m_tempSql->Close();
    if (n < 2)
        return false;
    ExecBound(m_tempSql, QStringLiteral(" UPDATE Eingangskorb SET BuchungId=0  WHERE (KontoId=:k)AND(BuchungId=:b);"),
              {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("b"), buchungId)});
    return true;
}

// ---- multiple matches ----

void TDzoEingangsKorb::AddMehrfachZw(int kontoId, int ekId, int buchungId)
{
    ExecBound(m_tempSql, QStringLiteral(" INSERT INTO EingangskorbMehrfachZw (EkId, BuchungId, KontoId) VALUES (:ek, :b, :k);"),
              {BindInt(QStringLiteral("ek"), ekId), BindInt(QStringLiteral("b"), buchungId), BindInt(QStringLiteral("k"), kontoId)});
}

void TDzoEingangsKorb::DeleteMehrfachZw(int kontoId, int ekId)
{
    ExecBound(m_tempSql, QStringLiteral(" DELETE FROM EingangskorbMehrfachZw  WHERE (KontoId=:k) AND   (EkId=:ek);"),
              {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("ek"), ekId)});
}

void TDzoEingangsKorb::DeleteMehrfachZwByKonto(int kontoId)
{
    eingangskorb::LoescheKonto(m_tempSql, "EingangskorbMehrfachZw", kontoId);
}

void TDzoEingangsKorb::ClearVerwaisteBuchungen(int kontoId, int vorgang)
{
    // Entries matched to one booking (a positive ID) that no longer exists lose the match; multiple
    // matches (negative IDs) are left to their own table, whose rows of vanished bookings go.
    TVXTransaction tx(m_db);
    // Both statements run in one transaction, so that entries and multiple matches are cleaned
    // together or not at all. The update is limited to the account and kind given; the delete
    // covers the table of multiple matches as a whole.
    ExecBound(m_tempSql,
              QStringLiteral("UPDATE Eingangskorb SET BuchungId=0 WHERE (KontoId=:k) AND (Vorgang=:v) AND (BuchungId>0) AND NOT EXISTS "
                             "(SELECT BuchungID FROM Buchung WHERE Buchung.BuchungID=Eingangskorb.BuchungId);"),
              {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("v"), vorgang)});
    ExecBound(m_tempSql,
              QStringLiteral("DELETE FROM EingangskorbMehrfachZw WHERE (BuchungId>0) AND NOT EXISTS "
                             "(SELECT BuchungID FROM Buchung WHERE Buchung.BuchungID=EingangskorbMehrfachZw.BuchungId);"),
              {});
    tx.Commit();
    SetWhere(QString());
    Refresh();
}

// ---- deleting and posting ----

void TDzoEingangsKorb::DeleteByKonto(int kontoId)
{
    // Entries and their multiple matches go together, otherwise rows in EingangskorbMehrfachZw
    // could refer to entries that no longer exist.
    TVXTransaction tx(m_db);
    eingangskorb::LoescheKonto(m_tempSql, "Eingangskorb", kontoId);
    DeleteMehrfachZwByKonto(kontoId);
    tx.Commit();
}

void TDzoEingangsKorb::DeleteByKontoVorgang(int kontoId, int vorgang)
{
    // SaveAuftraege calls this inside its own transaction, so TVXTransaction has to bear nesting
    // and the outer one must still be able to take the deletion back.
    TVXTransaction tx(m_db);
    eingangskorb::LoescheKonto(m_tempSql, "Eingangskorb", kontoId, vorgang);
    // Rows of multiple matches carry the account but no kind, so they can only be cleared for the
    // whole account. That is done for turnovers alone; deleting a list of orders must leave them
    // in place.
    if (vorgang == EkVorgang::Umsaetze)
        DeleteMehrfachZwByKonto(kontoId);
    tx.Commit();
}

void TDzoEingangsKorb::PostKeepPosition()
{
    // The key is taken before Post, since afterwards the object may stand on another row; Seek
    // runs only if it does.
    const int id = GetID();
    Post();
    if (GetID() != id)
        Seek(id);
}

// ---- import ----

void TDzoEingangsKorb::Speichern(const std::vector<Eintrag>& eintraege, int kontoId, int vorgang, bool regelAnwenden)
{
    // Expects the caller's transaction to be open, as it is in both savers: it numbers and writes
    // the rows but commits nothing.
    if (eintraege.empty())
        return;
    int id = 0;
    // The table's highest key is read once and counted on from there. With 41 as the highest, the
    // first entry becomes 42 and the next 43, so no other writer may add rows before the caller
    // commits.
    if (OpenBound(m_internSql, QStringLiteral("SELECT Max(EkID) FROM Eingangskorb;"), {}))
        id = m_internSql->GetDataSet()->Field(0).AsInteger();
    m_internSql->Close();
    TVXSqlBase* q = m_qInsert.get();
    auto text = [q](const QString& name, const QString& v) {
        // Empty texts are stored as NULL, as the property bag writes them.
        q->SetParamValue(name, v.isEmpty() ? TVXValue() : TVXValue(QString(v)), TFieldType::ftString);
    };
    // These three are the same for every row and stay bound through the loop. Everything that
    // differs has to be set anew for each entry, or it would carry over the value of the row
    // before.
    q->SetParam(QStringLiteral("konto"), kontoId, TFieldType::ftInteger);
    q->SetParam(QStringLiteral("vorgang"), vorgang, TFieldType::ftInteger);
    q->SetParam(QStringLiteral("regel"), regelAnwenden, TFieldType::ftBoolean);
    for (const Eintrag& e : eintraege) {
        q->SetParam(QStringLiteral("id"), ++id, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("buchung"), e.buchung, TFieldType::ftDateTime);
        q->SetParam(QStringLiteral("valuta"), e.valuta, TFieldType::ftDateTime);
        text(QStringLiteral("name"), e.name);
        text(QStringLiteral("blz"), e.blz);
        text(QStringLiteral("ktonr"), e.ktonr);
        q->SetParam(QStringLiteral("betrag"), e.betrag, TFieldType::ftFloat);
        text(QStringLiteral("waehrung"), e.waehrung);
        text(QStringLiteral("ts"), e.ts);
        text(QStringLiteral("tse"), e.tse);
        text(QStringLiteral("vza"), e.vza);
        text(QStringLiteral("vzb"), e.vzb);
        text(QStringLiteral("auftrag"), e.auftrag);
        q->SetParam(QStringLiteral("best"), e.bestaetigung, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("termin"), e.termin, TFieldType::ftDateTime);
        q->SetParam(QStringLiteral("erst"), e.erstmals, TFieldType::ftDateTime);
        q->SetParam(QStringLiteral("letzt"), e.letztmals, TFieldType::ftDateTime);
        q->SetParam(QStringLiteral("ausf"), e.ausfuehrung, TFieldType::ftInteger);
        text(QStringLiteral("zeit"), e.zeiteinheit);
        q->SetParam(QStringLiteral("turnus"), e.turnus, TFieldType::ftInteger);
        q->ExecSql();
        if (Anzeige.stepProgress)
            Anzeige.stepProgress();
    }
}

namespace {

// What makes two statement entries the same turnover: day of booking and value, amount in cents,
// currency, the other party, text key and purpose.
QString Identitaet(double buchung, double valuta, double betrag, const QString& waehrung, const QString& name, const QString& ktonr,
                   const QString& blz, const QString& ts, const QString& tse, const QString& vza, const QString& vzb)
{
    // The control character between the parts keeps them from running together: "AB" and "C" must
    // not equal "A" and "BC". floor drops the seconds that mark the position within the day, so
    // the same turnover is recognised at another position, and whole cents avoid comparing
    // floating-point amounts.
    const QChar sep(0x1f);
    return QString::number(qint64(std::floor(buchung))) + sep + QString::number(qint64(std::floor(valuta))) + sep
           + QString::number(toCents(betrag)) + sep + waehrung + sep + name + sep + ktonr + sep + blz + sep + ts + sep + tse + sep + vza
           + sep + vzb;
}

// The identity as the file keeps it for a booked turnover.
QString Kennung(const QString& identitaet)
{
    // A digest of fixed length, 40 hex characters, stands for the full text. Since the digests are
    // kept in the file, any change to the parts, their order or the separator in Identitaet means
    // that turnovers booked earlier are no longer recognised.
    return QString::fromLatin1(QCryptographicHash::hash(identitaet.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Files made before the table get it with their first booked statement entry.
void GebuchtTabelle(TVXSqlBase* q)
{
    // Both statements do nothing when table and index exist, so this can run ahead of every
    // access.
    ExecBound(q, QStringLiteral("CREATE TABLE IF NOT EXISTS UmsatzGebucht (KontoID INTEGER, Tag INTEGER, Kennung TEXT, BuchungID INTEGER);"), {});
    ExecBound(q, QStringLiteral("CREATE INDEX IF NOT EXISTS PX_UmsatzGebucht ON UmsatzGebucht (KontoID, Tag);"), {});
}

// Switches the busy state and the progress bar on, and off again in the destructor, so that every
// way out, an exception included, restores the display. It keeps a reference to the callbacks,
// each of which may be unset.
struct Fortschritt {
    const TEingangsKorbAnzeige& a;
    bool shown = false;
    Fortschritt(const TEingangsKorbAnzeige& anzeige, int anzahl, const QString& text, const QString& kontoName) : a(anzeige)
    {
        if (a.busy)
            a.busy(true);
        // The bar appears from 11 announced entries on. shown records that, so the destructor
        // hides only a bar this object has put up.
        if (anzahl > 10 && a.showProgress) {
            a.showProgress(anzahl, text);
            shown = true;
            if (a.setProgressText1)
                a.setProgressText1(QStringLiteral("Konto: ") + kontoName);
        }
    }
    ~Fortschritt()
    {
        if (shown && a.hideProgress)
            a.hideProgress();
        if (a.busy)
            a.busy(false);
    }
};

} // namespace

void TDzoEingangsKorb::SaveUmsaetze(tKeyValueBearbeitung& answer)
{
    // Without kind and account the rows couldn't be assigned, so such an answer is dropped without
    // a message.
    if (!answer.KeyExists(QStringLiteral("Vorgang")) || !answer.KeyExists(QStringLiteral("KontoId")))
        return;
    const int vorgang = answer.GetInteger(QStringLiteral("Vorgang"));
    const int kontoId = answer.GetInteger(QStringLiteral("KontoId"));
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    double abDatum = 0, L = 0;
    int LC = 0, A = 0, genauigkeit = 0;
    const bool kontoDa = konten && konten->GetOnlineEinstellungen(kontoId, abDatum, L, LC, A, genauigkeit);
    // The entries' dates are whole days; a time of day left in L would make the test for equality
    // below fail.
    L = std::floor(L);
    const QString kontoName = kontoDa ? konten->GetKontonameByID(kontoId) : QString();
    // Must come before the index is built, since it rewrites the answer's text and the index would
    // go on showing the old order.
    if (kontoDa && konten->IsKAZReversed(kontoId))
        UmsatzTageUmkehren(answer, kontoName);

    // Every entry is read and checked before anything is stored.
    const TKvIndex kv(answer);
    const TKvSpalten sp(kv);
    std::vector<Eintrag> alle;
    std::vector<char> neu;
    double M = 0, vorher = -1;
    int C = 0, p = 0;
    // Reads until the first number without a booking date: entries behind a gap are not reached.
    // An empty date doesn't end the run, it is an error.
    for (int n = 1; sp.datumBuchung->At(n); ++n) {
        Eintrag e;
        const double d = DatumOderFehler(sp.datumBuchung, "DatumBuchung", n);
        const double valuta = DatumOderFehler(sp.datumValuta, "DatumValuta", n);
        // Position within a run of entries of the same day, starting at 1 again when the day
        // changes.
        p = d == vorher ? p + 1 : 1;
        vorher = d;
        // C counts the entries of the latest day M seen so far, from L on. Say L is day 100 and LC
        // is 2: of the days 100, 100, 100, 101 the first two are passed over, the third has C = 3
        // and is stored, and day 101 restarts at C = 1 and is stored as well. M and C end as 101
        // and 1.
        if (d == L) {
            M = d;
            ++C;
        } else if (d > L) {
            if (d > M) {
                M = d;
                C = 1;
            } else if (d == M) {
                ++C;
            }
        }
        // With A equal to 1 the day limit is off and every entry is a candidate; the comparison
        // with the inbox further down still applies.
        const bool speichern = A == 1 || d > L || (d == L && C > LC);
        // Two seconds per position keep the bank's order within a day.
        e.buchung = d + p / 43200.0;
        // The third entry of a day lies 6 seconds after midnight. Whoever compares days has to
        // floor these values first.
        e.valuta = valuta + p / 43200.0;
        LiesZahlung(sp, n, e);
        Zweck(sp, n, e.vza, e.vzb);
        // alle and neu run in step, index by index. Entries that won't be stored are kept too,
        // because they count when copies are numbered.
        alle.push_back(std::move(e));
        neu.push_back(speichern ? 1 : 0);
    }

    Fortschritt fortschritt(Anzeige, answer.GetInteger(QStringLiteral("Anzahl")), QStringLiteral("Umsatzdaten werden gespeichert!"), kontoName);
    // An account without online settings gets nothing stored and no LuAbfrage in the answer,
    // although its entries have been read and checked by now.
    if (!kontoDa)
        return;

    // An answer fetched again holds turnovers the inbox has already: the k-th copy of a turnover in
    // the answer is stored only when the inbox holds fewer than k copies of it.
    std::vector<Eintrag> speichern;
    // Spans the comparison as well as the insert, so that what is found missing and what gets
    // written belong to the same state of the inbox.
    TVXTransaction tx(m_db);
    if (!alle.empty()) {
        ImportIndex();
        double von = alle.front().buchung, bis = von;
        for (const Eintrag& e : alle) {
            von = std::min(von, e.buchung);
            bis = std::max(bis, e.buchung);
        }
        // First the cheap columns of every entry in the range; the texts only of those that share
        // day and amount with a turnover of the answer.
        QSet<QPair<qint64, qint64>> tagBetrag;
        // Day and cents narrow the choice cheaply: an entry that differs in either can't have the
        // same identity, so its long texts need not be read.
        for (const Eintrag& e : alle)
            tagBetrag.insert({qint64(std::floor(e.buchung)), toCents(e.betrag)});
        QList<int> kandidaten;
        // The upper limit is the start of the day after the last and is itself excluded, since
        // stored dates carry seconds. A range from day 100 to 102 asks for values from 100 up to
        // but not including 103.
        if (OpenBound(m_internSql,
                      QStringLiteral("SELECT EkID, EkDtBuchung, Betrag FROM Eingangskorb WHERE (KontoId=:k) AND (Vorgang=:v) AND (EkDtBuchung>=:von) "
                                     "AND (EkDtBuchung<:bis);"),
                      {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("v"), vorgang),
                       entities::BindDate(QStringLiteral("von"), std::floor(von)), entities::BindDate(QStringLiteral("bis"), std::floor(bis) + 1)})) {
            const TVXDataSet* ds = m_internSql->GetDataSet();
            for (int r = 0; r < ds->RecordCount(); ++r)
                if (tagBetrag.contains({qint64(std::floor(ds->FieldAt(r, 1).AsFloat())), toCents(ds->FieldAt(r, 2).AsFloat())}))
                    kandidaten << ds->FieldAt(r, 0).AsInteger();
        }
        m_internSql->Close();
        QHash<QString, int> vorhanden;
        constexpr int kBlock = 500;
        // The list of keys is split so that no single statement grows without limit: 1200
        // candidates make three queries of 500, 500 and 200 keys.
        for (qsizetype i = 0; i < kandidaten.size(); i += kBlock) {
            // The keys are integers read from the table, never outside text.
            const QString ids = FormatIdList(kandidaten.mid(i, kBlock));
            if (OpenBound(m_internSql,
                          QStringLiteral("SELECT EkDtBuchung, EkDtValuta, Betrag, Waehrung, EmpfName, EmpfKtoNr, EmpfBLZ, TextSchluessel, "
                                         "TsErgaenzung, VZweckA, VZweckB FROM Eingangskorb WHERE EkID IN ")
                              + ids + QStringLiteral(";"),
                          {})) {
                const TVXDataSet* ds = m_internSql->GetDataSet();
                for (int r = 0; r < ds->RecordCount(); ++r) {
                    auto t = [&](int c) { return ds->FieldAt(r, c).AsString(); };
                    // Counts equal turnovers already in the inbox. The column numbers follow the
                    // order of the select above and the parameters of Identitaet, where the
                    // account number comes before the bank code; change all of them together.
                    ++vorhanden[Identitaet(ds->FieldAt(r, 0).AsFloat(), ds->FieldAt(r, 1).AsFloat(), ds->FieldAt(r, 2).AsFloat(), t(3), t(4),
                                           t(5), t(6), t(7), t(8), t(9), t(10))];
                }
            }
            m_internSql->Close();
        }
        // Turnovers that were booked may no longer be in the inbox, so their digests are counted
        // too. With m_alleSpeichern set this is left out, and booked ones can come in again.
        QHash<QString, int> gebucht;
        if (!m_alleSpeichern)
            GebuchteZaehlen(kontoId, std::floor(von), std::floor(bis), gebucht);
        QHash<QString, int> gesehen;
        for (size_t i = 0; i < alle.size(); ++i) {
            const Eintrag& e = alle[i];
            const QString key = Identitaet(e.buchung, e.valuta, e.betrag, e.waehrung, e.name, e.ktonr,
                                           e.blz, e.ts, e.tse, e.vza, e.vzb);
            // Numbers the copies over the whole answer, including entries the day limit rules out.
            // If the answer has two equal payments and the inbox holds one, copy 1 isn't above 1
            // and is skipped, while copy 2 is stored.
            const int k = ++gesehen[key];
            // The two tables have different keys, the plain identity for the inbox and its digest
            // for booked turnovers. The digest is worked out only if there is something to look
            // up.
            const int schon = vorhanden.value(key) + (gebucht.isEmpty() ? 0 : gebucht.value(Kennung(key)));
            if (neu[i] && k > schon)
                speichern.push_back(e);
        }
    }

    // Turnovers are stored with RegelAnwenden off, whereas SaveAuftraege stores its orders with it
    // on.
    Speichern(speichern, kontoId, vorgang, false);
    tx.Commit();
    // The bar counts every entry of the answer, stored or not.
    for (size_t i = speichern.size(); i < alle.size() && Anzeige.stepProgress; ++i)
        Anzeige.stepProgress();
    // Reloads after the commit, and only if rows were added and the data set is open.
    if (!speichern.empty() && GetActive())
        Refresh();
    // Reports the latest day and how many entries of it the answer held, whether or not they were
    // stored. It is added after the commit, so a failed import doesn't report a day it never
    // saved; if no entry lies on or after L, both keys stay absent.
    if (M > 0) {
        answer.AddString(QStringLiteral("LuAbfrage"), formatDate(M));
        answer.AddInteger(QStringLiteral("LuAbfrageCount"), C);
    }
}

void TDzoEingangsKorb::GebuchteZaehlen(int kontoId, double von, double bis, QHash<QString, int>& vorhanden)
{
    // The table may not exist in this file yet, and the select below would fail without it. Tag
    // holds whole days, so both ends of the range are included.
    GebuchtTabelle(m_internSql);
    // A booking deleted since frees its turnover: a later fetch brings it again.
    if (OpenBound(m_internSql,
                  QStringLiteral("SELECT Kennung FROM UmsatzGebucht WHERE (KontoID=:k) AND (Tag>=:von) AND (Tag<=:bis) AND BuchungID IN "
                                 "(SELECT BuchungID FROM Buchung WHERE KontoID=:k);"),
                  {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("von"), int(von)), BindInt(QStringLiteral("bis"), int(bis))})) {
        // Adds to the counts by digest, not by the plain identity. A turnover booked twice under
        // different bookings gives two rows and counts as 2.
        const TVXDataSet* ds = m_internSql->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r)
            ++vorhanden[ds->FieldAt(r, 0).AsString()];
    }
    m_internSql->Close();
}

void TDzoEingangsKorb::MerkeGebuchte(int kontoId, const QHash<int, int>& gebucht)
{
    // Maps the key of an inbox entry to its booking. It has to run while the entries are still in
    // the inbox, because the digests are worked out from their rows; keys not found there as
    // turnovers of this account are passed over.
    if (gebucht.isEmpty())
        return;
    GebuchtTabelle(m_tempSql);
    struct Zeile {
        int tag, buchungId;
        QString kennung;
    };
    // All rows are gathered before anything is written, so reading is finished and its query
    // closed when the inserts begin. Each Zeile holds its own text and doesn't depend on the data
    // set.
    std::vector<Zeile> zeilen;
    const QList<int> ids = gebucht.keys();
    constexpr int kBlock = 500;
    for (qsizetype i = 0; i < ids.size(); i += kBlock) {
        // The keys are the caller's integers, never outside text.
        if (OpenBound(m_internSql,
                      QStringLiteral("SELECT EkID, EkDtBuchung, EkDtValuta, Betrag, Waehrung, EmpfName, EmpfKtoNr, EmpfBLZ, TextSchluessel, "
                                     "TsErgaenzung, VZweckA, VZweckB FROM Eingangskorb WHERE (KontoId=:k) AND (Vorgang=:v) AND EkID IN ")
                          + FormatIdList(ids.mid(i, kBlock)) + QStringLiteral(";"),
                      {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("v"), EkVorgang::Umsaetze)})) {
            const TVXDataSet* ds = m_internSql->GetDataSet();
            for (int r = 0; r < ds->RecordCount(); ++r) {
                auto t = [&](int c) { return ds->FieldAt(r, c).AsString(); };
                const double buchung = ds->FieldAt(r, 1).AsFloat();
                // Here the key comes first in the select, so every column sits one place further
                // right than in the comparison of SaveUmsaetze. Both must hand the same fields to
                // Identitaet, or the digests would never agree.
                zeilen.push_back({int(std::floor(buchung)), gebucht.value(ds->FieldAt(r, 0).AsInteger()),
                                  Kennung(Identitaet(buchung, ds->FieldAt(r, 2).AsFloat(), ds->FieldAt(r, 3).AsFloat(), t(4), t(5), t(6), t(7), t(8),
                                                     t(9), t(10), t(11)))});
            }
        }
        m_internSql->Close();
    }
    // A turnover the reconciliation confirms again is remembered once.
    for (const Zeile& z : zeilen)
        ExecBound(m_tempSql,
                  QStringLiteral("INSERT INTO UmsatzGebucht (KontoID, Tag, Kennung, BuchungID) SELECT :k, :t, :c, :b WHERE NOT EXISTS "
                                 "(SELECT 1 FROM UmsatzGebucht WHERE KontoID=:k AND Kennung=:c AND BuchungID=:b);"),
                  {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("t"), z.tag), BindText(QStringLiteral("c"), z.kennung),
                   BindInt(QStringLiteral("b"), z.buchungId)});
}

void TDzoEingangsKorb::ImportIndex()
{
    // The flag spares later imports the statement. The index serves speed alone: the comparison
    // gives the same result without it.
    if (m_importIndex)
        return;
    // Day and amount of an account's entries, so that the de-duplication of a statement answer
    // reads an index instead of every row of the inbox. Made by the first import of a file.
    ExecBound(m_tempSql, QStringLiteral("CREATE INDEX IF NOT EXISTS PX_Eingangskorb_Import ON Eingangskorb (KontoID, Vorgang, EkDtBuchung, Betrag);"), {});
    m_importIndex = true;
}

void TDzoEingangsKorb::SaveTerminauftraege(tKeyValueBearbeitung& answer) { SaveAuftraege(answer, false); }

void TDzoEingangsKorb::SaveDauerauftraege(tKeyValueBearbeitung& answer) { SaveAuftraege(answer, true); }

void TDzoEingangsKorb::SaveAuftraege(tKeyValueBearbeitung& answer, bool dauer)
{
    // As with turnovers, an answer without kind or account is ignored, so the stored list stays
    // untouched.
    if (!answer.KeyExists(QStringLiteral("Vorgang")) || !answer.KeyExists(QStringLiteral("KontoId")))
        return;
    const int vorgang = answer.GetInteger(QStringLiteral("Vorgang"));
    const int kontoId = answer.GetInteger(QStringLiteral("KontoId"));
    const TKvIndex kv(answer);
    const TKvSpalten sp(kv);
    std::vector<Eintrag> eintraege;
    // The name marks the run of entries here, as orders have no booking date. An entry with an
    // empty name still counts; the first number without the key ends the list.
    for (int n = 1; sp.name->At(n); ++n) {
        Eintrag e;
        e.auftrag = Text(sp.auftrag, n);
        LiesZahlung(sp, n, e);
        // The interval fields belong to standing orders; for scheduled orders they keep the
        // defaults 0 and empty, even if the answer contains them.
        if (dauer) {
            e.erstmals = DatumOptional(sp.erstmals, "Erstmals", n);
            e.letztmals = DatumOptional(sp.letztmals, "Letztmals", n);
            e.ausfuehrung = ZahlOderFehler(sp.ausfuehrung, "Ausfuehrung", n, 0);
            e.zeiteinheit = Text(sp.zeiteinheit, n);
            e.turnus = ZahlOderFehler(sp.turnus, "Turnus", n, 0);
        }
        e.termin = DatumOptional(sp.termin, "Termin", n);
        // Missing gives -1, the table's default, so it can be told from a given 0.
        e.bestaetigung = ZahlOderFehler(sp.bestaetigung, "Bestaetigung", n, -1);
        Zweck(sp, n, e.vza, e.vzb);
        eintraege.push_back(std::move(e));
    }
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    Fortschritt fortschritt(Anzeige, answer.GetInteger(QStringLiteral("Anzahl")),
                            dauer ? QStringLiteral("Daueraufträge werden gespeichert!") : QStringLiteral("Terminaufträge werden gespeichert!"),
                            konten ? konten->GetKontonameByID(kontoId) : QString());
    // The list is replaced as a whole: the old one goes only together with the new one arriving.
    TVXTransaction tx(m_db);
    // The entries have all been checked at this point, so a malformed answer leaves the old list
    // alone. An answer without entries does delete it: Speichern then has nothing to write and the
    // list is empty.
    DeleteByKontoVorgang(kontoId, vorgang);
    Speichern(eintraege, kontoId, vorgang, true);
    tx.Commit();
    if (GetActive())
        Refresh();
}

void TDzoEingangsKorb::UmsatzTageUmkehren(tKeyValueBearbeitung& answer, const QString& kontoName)
{
    const QString text = QStringLiteral("Umsätze für Konto: ") + kontoName + QStringLiteral("\r\n")
                         + QStringLiteral("Ihre Bank liefert die Umsatzdaten pro Tag chronologisch revers.") + QStringLiteral("\r\n")
                         + QStringLiteral("Die Reihenfolge der Tagesumsätze wird nun vertauscht!") + QStringLiteral("\r\n")
                         + QStringLiteral("(Bitte wenden Sie sich bei Fragen an unseren Support)");
    // The message goes to the callback if one is set; the message box is the fallback when there
    // is none.
    if (Anzeige.notice)
        Anzeige.notice(text);
    else
        MsgBox(text, mtInformation, mbOk);
    // The groups are found as the swaps of TauscheUmsaetze would find them; the swaps themselves are
    // done in one pass that renames the entries' keys, since each single swap reads the whole text.
    const TKvIndex kv(answer);
    const QString key = QStringLiteral("DatumBuchung");
    // The fallback is 1 here but 0 for b in the loop, so that two unreadable dates in a row don't
    // compare as equal and form a group. Past the last entry the text is empty and the 1 ends the
    // group.
    auto datum = [&](int i) { return StrToDateDef10(kv.GetStringIdx(key, i), 1); };
    QHash<int, int> neu; // old index -> new index
    int i = 1;
    while (kv.KeyExistsIdx(key, i)) {
        const double b = StrToDateDef10(kv.GetStringIdx(key, i), 0);
        // first and last enclose a run of entries of the same day. i has already moved on to the
        // entry behind it, from where the outer loop continues.
        int first = i, last = i;
        ++i;
        double d = datum(i);
        if (d != b)
            continue;
        while (d == b) {
            ++last;
            ++i;
            d = datum(i);
        }
        // Pairs the ends of the group and moves inwards. Entries 4 to 7 give 4 to 7, 7 to 4, 5 to
        // 6 and 6 to 5. With an odd count, such as 4 to 6, the middle entry 5 is not in the map
        // and keeps its number.
        for (int k = (last - first + 1) / 2; k > 0; --k) {
            neu.insert(first, last);
            neu.insert(last--, first++);
        }
    }
    // If every day has just one entry there is nothing to reverse, and the answer's text stays as
    // it is.
    if (neu.isEmpty())
        return;
    // The fields that make up a turnover, as in TauscheUmsaetze. A field the import reads for
    // turnovers must be listed here, or it would stay at the old number and end up with another
    // turnover.
    static const QStringList moved = [] {
        QStringList l{QStringLiteral("DatumBuchung"), QStringLiteral("DatumValuta"), QStringLiteral("Betrag"), QStringLiteral("BWaehrung"),
                      QStringLiteral("TextSchluessel"), QStringLiteral("TSErgaenzung"), QStringLiteral("EzName"), QStringLiteral("EzKontoNr"),
                      QStringLiteral("EzBlz")};
        for (int z = 0; z < 14; ++z)
            l << QStringLiteral("VZweck%1").arg(z);
        return l;
    }();
    const QChar sep(tKeyValueBearbeitung::Separator);
    QStringList entries = answer.GetText().split(sep);
    for (QString& e : entries) {
        const qsizetype eq = e.indexOf(QLatin1Char('='));
        // Searches backwards from the equals sign, so underscores in the value play no part.
        const qsizetype us = eq < 0 ? -1 : e.lastIndexOf(QLatin1Char('_'), eq);
        if (us <= 0)
            continue;
        bool ok = false;
        const int n = e.mid(us + 1, eq - us - 1).toInt(&ok);
        // Three kinds of key keep their number: those without a numeric index, those of entries
        // that don't move, and those of other fields.
        if (!ok || !neu.contains(n) || !moved.contains(e.left(us)))
            continue;
        // Changes the number and leaves name and value alone: with 4 mapped to 6, "Betrag_4=12,50"
        // becomes "Betrag_6=12,50". The entry keeps its place in the text, which doesn't matter
        // because entries are looked up by key.
        e = e.left(us + 1) + QString::number(neu.value(n)) + e.mid(eq);
    }
    answer.SetText(entries.join(sep));
}

void TDzoEingangsKorb::TauscheUmsaetze(int a, int b, tKeyValueBearbeitung& answer)
{
    static const char* const keys[] = {"DatumBuchung", "DatumValuta", "Betrag", "BWaehrung", "TextSchluessel", "TSErgaenzung",
                                       "EzName", "EzKontoNr", "EzBlz"};
    auto move = [&](int von, int nach) {
        auto one = [&](const QString& k) {
            if (!answer.KeyExistsIdx(k, von))
                return false;
            answer.AddStringIdx(k, answer.GetStringIdx(k, von), nach);
            // The source key is removed once copied. Otherwise a field that only one of the two
            // turnovers has would stay behind and be taken for the other's.
            answer.RemoveKeyIdx(k, von);
            return true;
        };
        for (const char* k : keys)
            one(QString::fromLatin1(k));
        for (int z = 0; z < 14; ++z)
            if (!one(QStringLiteral("VZweck%1").arg(z)))
                break;
    };
    // A swap needs a third place. The number must lie beyond all entries of the answer, or parking
    // would run into an existing one.
    const int park = a + 100000;
    // The order matters: a is parked before b moves into its place, and only then does the parked
    // one take the place of b.
    move(a, park);
    move(b, a);
    move(park, b);
}

} // namespace px
