/*
 * Moves loan blocks, persons and properties between objects and database rows, and answers
 * questions about the schedules of a stored block. Lists of Col entries pair column names with
 * getters and setters, and generic helpers build the SQL from them, so loading and saving share
 * one mapping. Amounts are multiplied by the module's currency factor when written and divided by
 * it when read. Saving a block inserts new rows and then reports old and new key, while persons
 * and properties are updated in place. Value queries load the block through its plan, calculate
 * its schedules and read from them.
 */
#include "financing/store/uKreditSpeicher.h"

#include "financing/engine/uDay360.h"
#include "platform/Clock.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

namespace px::financing {

using data::financing::TFinanzDb;
using data::financing::TFinanzTransaction;

namespace {

// How a value changes between object and column. Amount is multiplied by the factor on writing and
// divided on reading, and IntAmount also rounds to a whole number on writing. DateIfSet makes a
// difference on reading alone: an empty column leaves the member as it was. The text kinds set a
// maximum length, and Plain passes the value through.
enum class K { Plain, Amount, DateIfSet, Text50, Text255, Memo, IntAmount };

// One column of T: get gives the value to store, set takes the value read. The double is the
// currency factor, handed in at each call, so a list does not depend on the factor in force when
// it was built.
template <class T>
struct Col {
    QString name;
    std::function<QVariant(const T&, double)> get;
    std::function<void(T&, const QVariant&, double)> set;
};

// Counts UTF-16 units, as QString does. Kinds without a text limit give -1 and leave the text
// whole. It is used in both directions, so a stored text of 60 characters arrives in the object
// with 50 under Text50.
QString Cut(const QString& s, K k)
{
    const int max = k == K::Text50 ? 50 : k == K::Text255 ? 255 : k == K::Memo ? 32000 : -1;
    return max >= 0 && s.size() > max ? s.left(max) : s;
}

// Builds a column from a member pointer; the member's type selects the conversion at compile time.
// O is deduced separately from T because a pointer to an inherited member carries the base class,
// which lets C<H> accept fields declared in TKreditBase.
template <class T, class M, class O>
Col<T> C(const char* name, M O::*m, K k = K::Plain)
{
    Col<T> c;
    c.name = QString::fromLatin1(name);
    c.get = [m, k](const T& o, double f) -> QVariant {
        const M& v = o.*m;
        if constexpr (std::is_same_v<M, QString>) {
            return Cut(v, k);
        } else if constexpr (std::is_same_v<M, bool>) {
            return QVariant(qlonglong(v ? 1 : 0));
        } else if constexpr (std::is_floating_point_v<M>) {
            // The fraction is lost here: 300 at a factor of 1.95583 is 586.749, is stored as 587
            // and reads back as about 300.13.
            if (k == K::IntAmount)
                return QVariant(qlonglong(std::llround(v * f)));
            return QVariant(k == K::Amount ? v * f : v);
        } else {
            return QVariant(qlonglong(v));
        }
    };
    c.set = [m, k](T& o, const QVariant& v, double f) {
        M& out = o.*m;
        if constexpr (std::is_same_v<M, QString>) {
            out = Cut(v.toString(), k);
        } else if constexpr (std::is_same_v<M, bool>) {
            out = v.toLongLong() != 0;
        } else if constexpr (std::is_floating_point_v<M>) {
            const double d = v.toDouble();
            // NULL converts to 0 too, so an empty column and a stored 0 both keep the object's own
            // date instead of setting day 0, which is 30 December 1899.
            if (k == K::DateIfSet && d == 0)
                return;
            out = (k == K::Amount || k == K::IntAmount) ? d / f : d;
        } else {
            out = static_cast<M>(v.toLongLong());
        }
    };
    return c;
}

// A column written with a fixed value and never read.
template <class T>
Col<T> Fixed(const char* name, QVariant value)
{
    // The column still takes its place in the SELECT, but the empty setter drops the value, so the
    // member keeps what the object had before loading.
    return {QString::fromLatin1(name), [value](const T&, double) { return value; }, [](T&, const QVariant&, double) {}};
}

// Base fields every block has; the conditional texts are written as NULL when empty.
template <class T>
std::vector<Col<T>> BaseCols(bool institutConditional)
{
    std::vector<Col<T>> cols;
    cols.push_back(C<T>("Bezeichnung", &T::Bezeichnung, K::Text50));
    Col<T> inst = C<T>("Institut", &T::Institut, K::Text50);
    if (institutConditional) {
        // Only the getter is replaced. The setter made by C stays and turns the NULL back into an
        // empty text.
        inst.get = [](const T& o, double) { return o.Institut.isEmpty() ? QVariant() : QVariant(o.Institut.left(50)); };
    }
    cols.push_back(inst);
    Col<T> vz = C<T>("Verwendungszweck", &T::Verwendungszweck, K::Text255);
    vz.get = [](const T& o, double) { return o.Verwendungszweck.isEmpty() ? QVariant() : QVariant(o.Verwendungszweck.left(255)); };
    cols.push_back(vz);
    cols.push_back(C<T>("Infos", &T::Infos, K::Memo));
    cols.push_back(C<T>("Notizen", &T::Notizen, K::Memo));
    cols.push_back(C<T>("Abloesung", &T::Abloesung));
    cols.push_back(C<T>("AbloeseDBIndex", &T::AbloeseDBIndex));
    cols.push_back(C<T>("AbloeseTyp", &T::AbloeseTyp));
    return cols;
}

using H = TKreditHypoObject;

// Columns of Hypoth / BSVor for one kind (7 also for the pre-financing loan, bsvor set).
std::vector<Col<H>> HypoCols(int kind, bool bsvor)
{
    // The columns depend on the kind, so a row must be read with the kind it was written with. A
    // column left out for a kind gets the table's default on insert, and on loading the object
    // keeps its own value for it.
    std::vector<Col<H>> c = BaseCols<H>(true);
    auto add = [&](Col<H> col) { c.push_back(std::move(col)); };
    add(C<H>("NominalBetrag", &H::NominalBetrag, K::Amount));
    add(C<H>("NominalZins", &H::NominalZins));
    add(C<H>("AnfangstilgungProz", &H::AnfangstilgungProz));
    add(C<H>("AnfangsTilgungDEM", &H::AnfangsTilgungDEM, K::Amount));
    // Dates marked DateIfSet keep the default of a new object when the column is empty, so the
    // schedule does not start at day 0.
    add(C<H>("VertragAbDate", &H::VertragAbDate, K::DateIfSet));
    add(C<H>("ErsteRateDate", &H::ErsteRateDate, K::DateIfSet));
    add(C<H>("VMNRatenTermin", &H::VMNRatenTermin));
    add(C<H>("RatenTermin", &H::RatenTermin));
    add(C<H>("VerrechnungsDate", &H::VerrechnungsDate, K::DateIfSet));
    add(C<H>("VMNTermin", &H::VMNTermin));
    add(C<H>("Termin", &H::Termin));
    add(C<H>("Zinsfestschriebung", &H::Zinsfestschriebung));
    add(C<H>("TilgFreiMonate", &H::TilgFreiMonate));
    add(C<H>("DisagioBetrag", &H::DisagioBetrag, K::Amount));
    add(C<H>("DisagioProzent", &H::DisagioProzent));
    add(C<H>("MitFinanziert", &H::MitFinanziert));
    add(C<H>("KontenGebMitFinanz", &H::KontenGebMitFinanz));
    add(C<H>("KontoFuehrungsgebuehr", &H::KontoFuehrungsgebuehr, K::Amount));
    add(C<H>("KreditGebuehrDEM", &H::KreditGebuehrDEM, K::Amount));
    add(C<H>("KreditGebuehrProz", &H::KreditGebuehrProz));
    add(C<H>("KreditgebMitFinanz", &H::KreditgebMitFinanz));
    add(C<H>("KreditGebAbschlag", &H::KreditGebAbschlag));
    add(C<H>("Wertermittlung", &H::Wertermittlung, K::Amount));
    add(C<H>("Restschuldversicherung", &H::Restschuldversicherung, K::Amount));
    add(C<H>("SonstigeGebuehren", &H::SonstigeGebuehren, K::Amount));
    add(C<H>("BereitstellungsZinsen", &H::BereitstellungsZinsen));
    add(C<H>("BZinsfreieMonate", &H::BZinsfreieMonate));
    add(C<H>("TeilZuschlag", &H::TeilZuschlag));
    add(C<H>("TeilZinsZuschlag", &H::TeilZinsZuschlag));
    add(C<H>("BereitZinsAt", &H::BereitZinsAt));
    add(C<H>("TilgSofort", &H::TilgSofort));
    add(C<H>("TilgVerrechDate", &H::TilgVerrechDate));
    add(C<H>("TMNTermin", &H::TMNTermin));
    add(C<H>("TilgTermin", &H::TilgTermin));
    add(C<H>("Usance", &H::Usance));
    add(C<H>("LfdGeb", &H::LfdGeb, K::Amount));
    add(C<H>("LfdGebBeginn", &H::LfdGebBeginn));
    add(C<H>("LfdGebIntervall", &H::LfdGebIntervall));
    add(C<H>("LfdGebMitFinaz", &H::LfdGebMitFinaz));
    add(C<H>("LfdGeb2", &H::LfdGeb2, K::Amount));
    add(C<H>("LfdGebBeginn2", &H::LfdGebBeginn2));
    add(C<H>("LfdGebIntervall2", &H::LfdGebIntervall2));
    add(C<H>("LfdGebMitFinaz2", &H::LfdGebMitFinaz2));
    add(C<H>("EinGeb", &H::EinGeb, K::Amount));
    add(C<H>("EinGebMitFinaz", &H::EinGebMitFinaz));
    add(C<H>("EinGebZuschlag", &H::EinGebZuschlag));
    add(C<H>("EinGeb2", &H::EinGeb2, K::Amount));
    add(C<H>("EinGebMitFinaz2", &H::EinGebMitFinaz2));
    add(C<H>("EinGebZuschlag2", &H::EinGebZuschlag2));
    // The pre-financing loan is requested with kind 7, which already qualifies; bsvor states the
    // same rule for it regardless of the kind.
    const bool variabelKind = kind == 5 || kind == 7 || bsvor;
    if (!variabelKind) {
        add(C<H>("VorfaelligGeb", &H::VorfaelligGeb, K::Amount));
        // Copied as stored, unlike the dates marked DateIfSet: a 0 in the column replaces the
        // object's value.
        add(C<H>("VorfaelligDate", &H::VorfaelligDate));
        add(C<H>("ZinsNachFest", &H::ZinsNachFest));
    }
    // For a fixed-rate loan the cap columns are written as zero whatever the object holds: a
    // CAPGebuehrDEM of 40 is stored as 0. They are not read back either.
    if (kind == 0) {
        add(Fixed<H>("CAPGebuehrDEM", 0.0));
        add(Fixed<H>("CAPGebuehrProz", 0.0));
        add(Fixed<H>("CAPgebMitFinanz", 0));
        add(Fixed<H>("CAPGebAbschlag", 0));
        add(Fixed<H>("ZinsEndfaellig", 0));
    } else if (kind == 6) {
        add(Fixed<H>("CAPGebuehrDEM", 0.0));
        add(Fixed<H>("CAPGebuehrProz", 0.0));
        add(Fixed<H>("CAPgebMitFinanz", 0));
        add(Fixed<H>("CAPGebAbschlag", 0));
        // The one difference from kind 0 in this group: here the object's own ZinsEndfaellig is
        // stored and read.
        add(C<H>("ZinsEndfaellig", &H::ZinsEndfaellig));
    } else {
        add(C<H>("CAPGebuehrDEM", &H::CAPGebuehrDEM, K::Amount));
        add(C<H>("CAPGebuehrProz", &H::CAPGebuehrProz));
        add(C<H>("CAPgebMitFinanz", &H::CAPgebMitFinanz));
        add(C<H>("CAPGebAbschlag", &H::CAPGebAbschlag));
        // Of the kinds that keep their cap values, kind 5 alone stores a constant 0 here; kind 7
        // and the pre-financing loan keep the member.
        if (kind == 5 && !bsvor)
            add(Fixed<H>("ZinsEndfaellig", 0));
        else
            add(C<H>("ZinsEndfaellig", &H::ZinsEndfaellig));
    }
    // Kind 6 goes without these three columns, so a loaded object of that kind has the values its
    // creation gave them.
    if (kind != 6) {
        add(C<H>("HoeheErsteRate", &H::HoeheErsteRate));
        add(C<H>("ZinsKumulu", &H::ZinsKumulu));
        add(C<H>("RateRestschuld", &H::RateRestschuld));
    }
    return c;
}

using L = TKreditLebenObject;
// Where a charge exists as an amount and as a percentage, such as DisagioDEM and DisagioProz, just
// the amount is marked for conversion. A percentage multiplied by the currency factor would be a
// different rate.
std::vector<Col<L>> LebenCols()
{
    std::vector<Col<L>> c = BaseCols<L>(true);
    auto add = [&](Col<L> col) { c.push_back(std::move(col)); };
    add(C<L>("NominalBetrag", &L::NominalBetrag, K::Amount));
    add(C<L>("NominalZins", &L::NominalZins));
    add(C<L>("DatumAuszahlung", &L::DatumAuszahlung, K::DateIfSet));
    add(C<L>("LaufZeit", &L::LaufZeit));
    add(C<L>("DatumVertragEnde", &L::DatumVertragEnde, K::DateIfSet));
    add(C<L>("DatumStart", &L::DatumStart, K::DateIfSet));
    add(C<L>("VMNTermin", &L::VMNTermin));
    add(C<L>("Termin", &L::Termin));
    add(C<L>("ZinsFestSchreibung", &L::ZinsFestSchreibung));
    add(C<L>("BeitragsBetrag", &L::BeitragsBetrag, K::Amount));
    add(C<L>("BeitragZahlungen", &L::BeitragZahlungen));
    add(C<L>("DatumBetragVon", &L::DatumBetragVon, K::DateIfSet));
    add(C<L>("DatumBetragBis", &L::DatumBetragBis, K::DateIfSet));
    add(C<L>("DisagioDEM", &L::DisagioDEM, K::Amount));
    add(C<L>("DisagioProz", &L::DisagioProz));
    add(C<L>("DisagioMitFinanz", &L::DisagioMitFinanz));
    add(C<L>("KontengebMitFin", &L::KontengebMitFin));
    add(C<L>("KontoFuehrungsgebuehr", &L::KontoFuehrungsgebuehr, K::Amount));
    add(C<L>("KreditgebMitFinanz", &L::KreditgebMitFinanz));
    add(C<L>("KreditGebuehrDEM", &L::KreditGebuehrDEM, K::Amount));
    add(C<L>("KreditGebuehrProz", &L::KreditGebuehrProz));
    add(C<L>("BereitstellungsZinsen", &L::BereitstellungsZinsen));
    add(C<L>("ZinsfreieMonate", &L::ZinsfreieMonate));
    add(C<L>("TeilZuschlag", &L::TeilZuschlag));
    add(C<L>("TeilZinsZuschlag", &L::TeilZinsZuschlag));
    add(C<L>("BereitZinsAt", &L::BereitZinsAt));
    add(C<L>("ZinsNachFest", &L::ZinsNachFest));
    add(C<L>("DynJahre", &L::DynJahre));
    add(C<L>("DynProzent", &L::DynProzent));
    add(C<L>("BeitragSofort", &L::BeitragSofort, K::Amount));
    return c;
}

using B = TKreditBauObject;
std::vector<Col<B>> BauCols()
{
    // Only the purpose is conditional for building savings; the lender is a text of its own.
    std::vector<Col<B>> c = BaseCols<B>(false);
    auto add = [&](Col<B> col) { c.push_back(std::move(col)); };
    add(C<B>("Bausparnummer", &B::Bausparnummer, K::Text50));
    add(C<B>("Tarif", &B::Tarif, K::Text50));
    add(C<B>("BausparVertragDate", &B::BausparVertragDate, K::DateIfSet));
    add(C<B>("BausparSumme", &B::BausparSumme, K::Amount));
    add(C<B>("AbschlussGebuehrProz", &B::AbschlussGebuehrProz));
    add(C<B>("AbschlussGebuehrDEM", &B::AbschlussGebuehrDEM, K::Amount));
    add(C<B>("MindestGuthabenProz", &B::MindestGuthabenProz));
    add(C<B>("MindestGuthabenDEM", &B::MindestGuthabenDEM, K::Amount));
    add(C<B>("BeginnDate", &B::BeginnDate, K::DateIfSet));
    add(C<B>("Sparzins", &B::Sparzins));
    add(C<B>("MtlSparrate", &B::MtlSparrate, K::Amount));
    add(C<B>("Soforteinzahlung", &B::Soforteinzahlung, K::Amount));
    add(C<B>("KtoGebuehrSpar", &B::KtoGebuehrSpar, K::Amount));
    add(C<B>("mitfinaziert", &B::mitfinaziert));
    add(C<B>("Ende", &B::Ende, K::DateIfSet));
    add(C<B>("EndeDateFest", &B::EndeDateFest));
    add(C<B>("WohnPraemBerechtigt", &B::WohnPraemBerechtigt));
    add(C<B>("ZuteilungLautBSK", &B::ZuteilungLautBSK, K::DateIfSet));
    add(C<B>("NominalZins", &B::NominalZins));
    add(C<B>("MinTilBetrag", &B::MinTilBetrag));
    add(C<B>("DarlGebuehr", &B::DarlGebuehr));
    add(C<B>("Reschuldvers", &B::Reschuldvers, K::Amount));
    add(C<B>("KtoGebuehrKredit", &B::KtoGebuehrKredit, K::Amount));
    add(C<B>("Ratentermin", &B::Ratentermin, K::DateIfSet));
    add(C<B>("RateSchuessig", &B::RateSchuessig));
    add(C<B>("RatenPeriode", &B::RatenPeriode));
    add(C<B>("Zinsverech", &B::Zinsverech, K::DateIfSet));
    add(C<B>("VerrechSchuessig", &B::VerrechSchuessig));
    add(C<B>("VerrechPeriode", &B::VerrechPeriode));
    // The one column here that is stored as a whole number, so with a factor other than 1 the
    // instalment can come back slightly changed.
    add(C<B>("Ratenhoehe", &B::Ratenhoehe, K::IntAmount));
    add(C<B>("AltKredit", &B::AltKredit));
    add(C<B>("AblGebmf", &B::AblGebmf));
    add(C<B>("Mindestwartezeit", &B::Mindestwartezeit));
    // Just the switch. The pre-financing loan itself is a row in BSVor, which is saved and loaded
    // whether the switch is on or off.
    add(C<B>("UseVorausdarlehen", &B::UseVorausdarlehen));
    return c;
}

// Brackets let a name stand in a statement even when SQL would read it as a keyword. The name
// itself must not contain a closing bracket.
QString Ident(const QString& n)
{
    return QLatin1Char('[') + n + QLatin1Char(']');
}

// Reads the row with the given key into obj. The SELECT names the columns in list order, so value
// i belongs to cols[i]. Without a row the result is false and obj stays untouched. The factor must
// not be 0, since amounts are divided by it.
template <class T>
bool ReadRow(TFinanzDb& db, const QString& table, const QString& keyCol, QVariant key, const std::vector<Col<T>>& cols, T& obj, double f)
{
    QStringList names;
    for (const Col<T>& c : cols)
        names << Ident(c.name);
    const auto rows = db.Rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(names.join(QLatin1Char(',')), table, keyCol), {key});
    if (rows.empty())
        return false;
    for (size_t i = 0; i < cols.size(); ++i)
        cols[i].set(obj, rows.front().value(int(i)), f);
    return true;
}

// Inserts one row with the link and extra columns, returns the new key.
template <class T>
qint64 InsertRow(TFinanzDb& db, const QString& table, const std::vector<std::pair<QString, QVariant>>& extra,
                 const std::vector<Col<T>>& cols, const T& obj, double f)
{
    // Names, placeholders and values grow in step, so the nth value fits the nth name. The extra
    // pairs carry what the column list does not supply, such as the key of the parent row, the
    // Posten number or the kind flags.
    QStringList names, marks;
    QVariantList values;
    for (const auto& e : extra) {
        names << Ident(e.first);
        marks << QStringLiteral("?");
        values << e.second;
    }
    for (const Col<T>& c : cols) {
        names << Ident(c.name);
        marks << QStringLiteral("?");
        values << c.get(obj, f);
    }
    db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), values);
    // Fetched right after the insert, because the next insert, for example of a list row, would
    // replace it.
    return db.LastId();
}

// Reads the special payments of one parent row. Bauspar_Sonder keeps two lists in one table,
// Posten 1 for the savings phase and 2 for the loan phase. The tables of the other loans are read
// with posten 0, which applies no filter.
std::vector<TSonderzahlung> ReadSonder(TFinanzDb& db, const QString& table, const QString& link, qint64 key, int posten, double f)
{
    std::vector<TSonderzahlung> out;
    QString sql = QStringLiteral("SELECT Datum, Betrag, Periode, Anzahl, sComment FROM %1 WHERE %2 = ?").arg(table, link);
    QVariantList args{key};
    if (posten > 0) {
        sql += QStringLiteral(" AND Posten = ?");
        args << posten;
    }
    // Ordering by rowid returns the payments in the order in which WriteSonder inserted them.
    for (const QVariantList& r : db.Rows(sql + QStringLiteral(" ORDER BY rowid"), args))
        out.push_back({r.value(0).toDouble(), r.value(1).toDouble() / f, r.value(2).toInt(), r.value(3).toInt(), r.value(4).toString().left(255)});
    return out;
}

// Adds rows without deleting older ones, so it relies on the key being that of a parent row just
// inserted. The posten must be the one ReadSonder is later called with, otherwise the list is not
// found again.
void WriteSonder(TFinanzDb& db, const QString& table, const QString& link, qint64 key, int posten, const std::vector<TSonderzahlung>& list,
                 double f, bool commentOnlyWhenSet)
{
    for (const TSonderzahlung& s : list) {
        // With commentOnlyWhenSet an empty comment is stored as NULL, without it as an empty text.
        // Both read back as an empty text.
        const QVariant comment = commentOnlyWhenSet && s.Kommentar.isEmpty() ? QVariant() : QVariant(s.Kommentar.left(255));
        if (posten > 0)
            db.Exec(QStringLiteral("INSERT INTO %1 (%2, Posten, Datum, Betrag, Periode, Anzahl, sComment) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(table, link),
                    {key, posten, s.Datum, s.Betrag * f, s.Rhythmus, s.Anzahl, comment});
        else
            db.Exec(QStringLiteral("INSERT INTO %1 (%2, Datum, Betrag, Periode, Anzahl, sComment) VALUES (?, ?, ?, ?, ?, ?)").arg(table, link),
                    {key, s.Datum, s.Betrag * f, s.Rhythmus, s.Anzahl, comment});
    }
}

// Reads pairs of date and value. Jahr holds the full day count, not a year number, and WohnPraem
// holds the value whatever the list means: a premium, a partial payment or a changed rate. A
// caller that wants the value as stored passes 1.0 for f.
std::vector<TDatumWert> ReadFoerder(TFinanzDb& db, const QString& table, const QString& link, qint64 key, int posten, bool comment, double f)
{
    std::vector<TDatumWert> out;
    QString sql = QStringLiteral("SELECT Jahr, WohnPraem%1 FROM %2 WHERE %3 = ?").arg(comment ? QStringLiteral(", sComment") : QString(), table, link);
    QVariantList args{key};
    if (posten > 0) {
        sql += QStringLiteral(" AND Posten = ?");
        args << posten;
    }
    for (const QVariantList& r : db.Rows(sql + QStringLiteral(" ORDER BY rowid"), args))
        out.push_back({r.value(0).toDouble(), r.value(1).toDouble() / f, comment ? r.value(2).toString().left(255) : QString()});
    return out;
}

void WriteFoerder(TFinanzDb& db, const QString& table, const QString& link, qint64 key, int posten, bool comment, const std::vector<TDatumWert>& list,
                  double f)
{
    // The statement is put together as needed. For a partial payment of a mortgage it has five
    // columns: HypothIndex, Jahr, WohnPraem, Posten and sComment. For a rate change sComment is
    // left out and takes the table's default.
    for (const TDatumWert& d : list) {
        QStringList cols{link, QStringLiteral("Jahr"), QStringLiteral("WohnPraem")};
        QVariantList values{key, d.Datum, d.Wert * f};
        if (posten > 0) {
            cols << QStringLiteral("Posten");
            values << posten;
        }
        if (comment) {
            cols << QStringLiteral("sComment");
            values << d.Kommentar.left(255);
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        db.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), values);
    }
}

// Sub-rows of a Hypoth or BSVor loan.
void ReadHypoLists(TFinanzDb& db, bool bsvor, int kind, qint64 key, H& h, double f)
{
    const QString sonder = bsvor ? QStringLiteral("BSVor_Sonder") : QStringLiteral("Hypoth_Sonder");
    const QString foerder = bsvor ? QStringLiteral("BSVor_Foerder") : QStringLiteral("Hypoth_Foerder");
    const QString link = QStringLiteral("HypothIndex");
    h.Sonderzahlungen = ReadSonder(db, sonder, link, key, 0, f);
    // The subsidy tables keep their amounts unconverted.
    h.TeilAuszahlungen = ReadFoerder(db, foerder, link, key, 2, true, 1.0);
    // Posten separates three lists in the same table: 1 for rate changes, 2 for partial payments,
    // 3 for repayment changes. A loan of kind 0 has no rate changes, so the object's list stays as
    // it was created.
    if (kind != 0)
        h.Zinswechsel = ReadFoerder(db, foerder, link, key, 1, false, 1.0);
    h.Tilgungswechsel = ReadFoerder(db, foerder, link, key, 3, false, 1.0);
}

// The counterpart of ReadHypoLists. Tables, Posten numbers, the factor 1.0 and the exception for
// kind 0 have to agree in both, or a reloaded loan calculates a different plan.
void WriteHypoLists(TFinanzDb& db, bool bsvor, int kind, qint64 key, const H& h, double f)
{
    const QString sonder = bsvor ? QStringLiteral("BSVor_Sonder") : QStringLiteral("Hypoth_Sonder");
    const QString foerder = bsvor ? QStringLiteral("BSVor_Foerder") : QStringLiteral("Hypoth_Foerder");
    const QString link = QStringLiteral("HypothIndex");
    WriteSonder(db, sonder, link, key, 0, h.Sonderzahlungen, f, kind == 0);
    WriteFoerder(db, foerder, link, key, 2, true, h.TeilAuszahlungen, 1.0);
    if (kind != 0)
        WriteFoerder(db, foerder, link, key, 1, false, h.Zinswechsel, 1.0);
    WriteFoerder(db, foerder, link, key, 3, false, h.Tilgungswechsel, 1.0);
}

// The leading columns of a Hypoth or BSVor row: the link to its parent and three flags derived
// from the kind. Kind 0 gives 0, 0, 0, kind 5 gives 1, 0, 0, kind 6 gives 1, 1, 0 and kind 7 gives
// 1, 0, 1. Loading does not read them; there the load code decides the kind.
std::vector<std::pair<QString, QVariant>> Flags(int kind, const QString& link, QVariant linkValue)
{
    return {{link, linkValue},
            {QStringLiteral("Variabel"), kind != 0 ? 1 : 0},
            {QStringLiteral("Tilgungsdarlehen"), kind == 6 ? 1 : 0},
            {QStringLiteral("TilgungsFrei"), kind == 7 ? 1 : 0}};
}

} // namespace

// Maps a load code to the type stored with account links. The codes 0, 5, 6, 7, 1 and 3 become 0
// to 5, the reverse of the table in LoadLinked. Codes 4 and 2 share types 4 and 5 but cannot be
// loaded or saved themselves, and other codes give -1.
int KreditLinkTyp(int loadCode)
{
    switch (loadCode) {
    case 0: return 0;
    case 5: return 1;
    case 6: return 2;
    case 7: return 3;
    case 1: case 4: return 4;
    case 2: case 3: return 5;
    default: return -1;
    }
}

// Returns the key the block has at the moment of the call. SaveKreditObject therefore calls it
// before inserting, while block.Index still names the old row.
void TKreditSpeicher::GetKreditLinkKeys(int loadCode, const TKreditBase& block, int& typ, int& plan, int& index) const
{
    typ = KreditLinkTyp(loadCode);
    plan = m_mod.AktFPlanIndex;
    index = block.Index;
}

// Loads the row, then its lists, then prepares the schedules. The load code must be the one the
// block was saved with, as it selects both table and columns. An unknown code or a missing row
// gives null.
std::unique_ptr<TKreditBase> TKreditSpeicher::LoadKreditObject(std::int32_t index, int loadCode)
{
    TFinanzDb& db = m_mod.Db();
    const double f = m_mod.Waehrungsfaktor;
    std::unique_ptr<TKreditBase> block;
    switch (loadCode) {
    case 0: case 5: case 6: case 7: {
        auto obj = CreateKreditObject(loadCode, QString());
        auto* h = dynamic_cast<H*>(obj.get());
        if (!h || !ReadRow(db, QStringLiteral("Hypoth"), QStringLiteral("HypothIndex"), index, HypoCols(loadCode, false), *h, f))
            return nullptr;
        ReadHypoLists(db, false, loadCode, index, *h, f);
        block = std::move(obj);
        break;
    }
    case 1: {
        auto obj = std::make_unique<L>(QString());
        if (!ReadRow(db, QStringLiteral("Lebens"), QStringLiteral("LebensIndex"), index, LebenCols(), *obj, f))
            return nullptr;
        // Lebens_Foerder holds a single list per loan, so there is no Posten to filter by, and its
        // amounts are stored unconverted.
        obj->TeilAuszahlungen = ReadFoerder(db, QStringLiteral("Lebens_Foerder"), QStringLiteral("LebensIndex"), index, 0, true, 1.0);
        block = std::move(obj);
        break;
    }
    case 3: {
        auto obj = std::make_unique<B>(QString());
        if (!ReadRow(db, QStringLiteral("Bauspar"), QStringLiteral("BausparIndex"), index, BauCols(), *obj, f))
            return nullptr;
        const QString link = QStringLiteral("BausparIndex");
        obj->SonderzahlungenSpar = ReadSonder(db, QStringLiteral("Bauspar_Sonder"), link, index, 1, f);
        obj->SonderzahlungenKredit = ReadSonder(db, QStringLiteral("Bauspar_Sonder"), link, index, 2, f);
        // The premiums are converted with the currency factor, unlike the values in the Foerder
        // tables of the loans. The save uses the same factor.
        obj->WohnPraemien = ReadFoerder(db, QStringLiteral("Bauspar_Foerder"), link, index, 2, false, f);
        // A BSVor row has its own HypothIndex and points to the savings contract through
        // BausparIndex. The lowest key is taken if there are several. Without a row the object
        // keeps the pre-financing loan it was created with.
        const QVariant vor = db.Value(QStringLiteral("SELECT HypothIndex FROM BSVor WHERE BausparIndex = ? ORDER BY HypothIndex LIMIT 1"), {index});
        if (vor.isValid() && obj->Vorausdarlehen) {
            H& v = *obj->Vorausdarlehen;
            ReadRow(db, QStringLiteral("BSVor"), QStringLiteral("HypothIndex"), vor, HypoCols(7, true), v, f);
            ReadHypoLists(db, true, 7, vor.toLongLong(), v, f);
            v.Index = index;
            v.Variabel = true;
        }
        block = std::move(obj);
        break;
    }
    default:
        return nullptr;
    }
    block->Name = block->Bezeichnung;
    block->Index = index;
    // Comes last, because the schedules take their data from the row and the lists read above.
    block->FillHypo();
    return block;
}

// Saving inserts the block as a new row in the current plan, even if it has been saved before; the
// older row is not removed here. Returns the new key, or -1 for a load code without a table. A
// database error is passed on as an exception, with the object's key unchanged.
std::int32_t TKreditSpeicher::SaveKreditObject(int loadCode, TKreditBase& block)
{
    int typ = -1, plan = -1, oldIndex = -1;
    GetKreditLinkKeys(loadCode, block, typ, plan, oldIndex);
    TFinanzDb& db = m_mod.Db();
    const double f = m_mod.Waehrungsfaktor;
    qint64 key = -1;
    qint64 vorKey = -1;
    {
        // Parent row and list rows belong to one transaction. An exception leaves this scope
        // before Commit, and the rows inserted so far are rolled back.
        TFinanzTransaction t(db);
        switch (loadCode) {
        case 0: case 5: case 6: case 7: {
            // A cast to a reference throws when the object's class does not fit the load code, so
            // nothing is stored under the wrong table.
            auto& h = dynamic_cast<H&>(block);
            key = InsertRow(db, QStringLiteral("Hypoth"), Flags(loadCode, QStringLiteral("FPlanIndex"), plan), HypoCols(loadCode, false), h, f);
            WriteHypoLists(db, false, loadCode, key, h, f);
            break;
        }
        case 1: {
            auto& l = dynamic_cast<L&>(block);
            key = InsertRow(db, QStringLiteral("Lebens"), {{QStringLiteral("FPlanIndex"), plan}}, LebenCols(), l, f);
            WriteFoerder(db, QStringLiteral("Lebens_Foerder"), QStringLiteral("LebensIndex"), key, 0, true, l.TeilAuszahlungen, 1.0);
            break;
        }
        case 3: {
            auto& b = dynamic_cast<B&>(block);
            const QString link = QStringLiteral("BausparIndex");
            key = InsertRow(db, QStringLiteral("Bauspar"), {{QStringLiteral("FPlanIndex"), plan}}, BauCols(), b, f);
            WriteSonder(db, QStringLiteral("Bauspar_Sonder"), link, key, 1, b.SonderzahlungenSpar, f, true);
            WriteSonder(db, QStringLiteral("Bauspar_Sonder"), link, key, 2, b.SonderzahlungenKredit, f, true);
            WriteFoerder(db, QStringLiteral("Bauspar_Foerder"), link, key, 2, false, b.WohnPraemien, f);
            if (b.Vorausdarlehen) {
                H& v = *b.Vorausdarlehen;
                // Links to the key of the contract row, so that row has to be inserted first. The
                // kind 7 and the bsvor column list match what LoadKreditObject uses.
                vorKey = InsertRow(db, QStringLiteral("BSVor"), Flags(7, link, key), HypoCols(7, true), v, f);
                WriteHypoLists(db, true, 7, vorKey, v, f);
            }
            break;
        }
        default:
            // Leaves before the commit and before the steps below, so neither the object nor the
            // account links change.
            return -1;
        }
        t.Commit();
    }
    // The plan's block cursors show the new rows.
    m_mod.RefreshTables();
    // The object takes its new key only after the commit. Set earlier, it would point to a missing
    // row after a failed save.
    block.Index = std::int32_t(key);
    if (auto* b = dynamic_cast<B*>(&block); b && b->Vorausdarlehen)
        b->Vorausdarlehen->Index = std::int32_t(vorKey);
    // Lets the owner of the account links move them from the old key to the new one. Plan and type
    // are the same on both sides; just the key changes.
    if (m_mod.KreditVerknuepfung)
        m_mod.KreditVerknuepfung(plan, oldIndex, typ, plan, int(key), typ);
    return std::int32_t(key);
}

// Makes the plan current and loads one of its blocks by link type. Null means an unknown plan, a
// type outside 0 to 5 or a missing row, and the queries below turn it into their empty result.
std::unique_ptr<TKreditBase> TKreditSpeicher::LoadLinked(int plan, int index, int typ)
{
    // The link type is the index and the load code the entry: type 4 gives code 1, type 5 gives
    // code 3.
    static const int kinds[] = {0, 5, 6, 7, 1, 3};
    if (typ < 0 || typ > 5 || !m_mod.LocateFPlan(plan))
        return nullptr;
    return LoadKreditObject(index, kinds[typ]);
}

// Selects a schedule of the block by link type and part. The four mortgage types have one, reached
// by part 0 or 1. Type 4 has the loan as part 1 and the contributions as part 2. Type 5 has
// savings, loan and, if switched on, pre-financing as parts 1 to 3. Other combinations give null.
// The caller must pass the type the block was loaded with, since the casts throw on a different
// class.
std::shared_ptr<THypo> TKreditSpeicher::Schedule(TKreditBase& block, int typ, int part)
{
    if (typ <= 3) {
        if (part == 0 || part == 1)
            return dynamic_cast<TKreditHypoObject&>(block).Hypo;
        return nullptr;
    }
    if (typ == 4) {
        auto& l = dynamic_cast<TKreditLebenObject&>(block);
        return part == 1 ? l.Hypo : part == 2 ? l.BeitragHypo : nullptr;
    }
    auto& b = dynamic_cast<TKreditBauObject&>(block);
    if (part == 1)
        return b.SparHypo;
    if (part == 2)
        return b.KreditHypo;
    if (part == 3 && b.UseVorausdarlehen && b.Vorausdarlehen)
        return b.Vorausdarlehen->Hypo;
    return nullptr;
}

// Sums the balances of the block's schedules on the date; a block that cannot be loaded counts as
// 0.
double TKreditSpeicher::GetKreditStandAm(int plan, int index, double date, int typ)
{
    auto block = LoadLinked(plan, index, typ);
    if (!block)
        return 0;
    std::int32_t day = DateToDay360(date);
    // Day 30 is the month's last day: on the 30th of a 31-day month its payments are still to come.
    if (std::floor(Day360ToDateEOM(day)) > std::floor(date))
        --day;
    double sum = 0;
    // Part 0 is left out because for mortgages it is the same schedule as part 1 and would be
    // counted twice.
    for (int part : {1, 2, 3}) {
        auto h = Schedule(*block, typ, part);
        if (h) {
            h->CalcPlan(THypo::StdMonate);
            sum += h->GetSaldoZumTag(day);
        }
    }
    return sum;
}

// Gives the payment rows the schedule selects for the date. The list is empty both when the block
// or part does not exist and when no row fits, so callers cannot tell these cases apart.
std::vector<TPlanZeile> TKreditSpeicher::GetKreditPlanZeilen(int plan, int index, int typ, int part, double date)
{
    if (part > 3)
        return {};
    auto block = LoadLinked(plan, index, typ);
    if (!block)
        return {};
    auto h = Schedule(*block, typ, part);
    if (!h)
        return {};
    h->CalcPlan(THypo::StdMonate);
    return h->GetPlanZeilenGefiltert(date);
}

// Returns the schedules already calculated over the requested number of months. The pointers are
// shared, so the schedules stay alive after the loaded block is destroyed at the end of this
// function. Missing parts are skipped, so a position in the result need not equal the part number
// minus one.
std::vector<std::shared_ptr<THypo>> TKreditSpeicher::GetKreditPlaene(int plan, int index, int typ, int monate)
{
    std::vector<std::shared_ptr<THypo>> plaene;
    auto block = LoadLinked(plan, index, typ);
    if (!block)
        return plaene;
    for (int part : {1, 2, 3})
        if (auto h = Schedule(*block, typ, part)) {
            h->CalcPlan(monate);
            plaene.push_back(std::move(h));
        }
    return plaene;
}

// Splits an instalment near the date into repayment and interest. The three results are set to
// zero first, so every early return leaves them defined, and nurRaten is passed on to the engine.
bool TKreditSpeicher::GetKreditRatenWerte(int plan, int index, double date, int typ, double& tilgung, double& zins, double& rate, int part,
                                          bool nurRaten)
{
    tilgung = zins = rate = 0;
    if (part > 3)
        return false;
    auto block = LoadLinked(plan, index, typ);
    if (!block)
        return false;
    auto h = Schedule(*block, typ, part);
    if (!h)
        return false;
    h->CalcPlan(THypo::StdMonate);
    if (!h->GetRatenAufteilung(tilgung, zins, date, rate, nurRaten)) {
        // The engine was given the caller's variables directly, so they are cleared again in case
        // it wrote to them before reporting failure.
        tilgung = zins = rate = 0;
        return false;
    }
    return true;
}

namespace {

// A detail list of a person or property: the owner's rows of one Posten (0: all rows) in link order,
// at most limit of them (-1: all).
struct TListe {
    // key is the list row's own key column and gives the order; owner is the column with the
    // person's or property's key.
    QString table, key, owner;
    int posten = 0;
    int limit = -1;
};

// Starts at FROM, so that ReadListe and WriteListe put their own SELECT in front. Both thereby see
// the same rows in the same order, which the writing by position depends on.
QString ListeWhere(const TListe& l)
{
    QString sql = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(Ident(l.table), Ident(l.owner));
    if (l.posten != 0)
        sql += QStringLiteral(" AND Posten = ?");
    sql += QStringLiteral(" ORDER BY %1").arg(Ident(l.key));
    if (l.limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(l.limit);
    return sql;
}

// Supplies the values in the order of the placeholders in ListeWhere: the owner first, then the
// Posten if there is one.
QVariantList ListeArgs(const TListe& l, int owner)
{
    QVariantList args{owner};
    if (l.posten != 0)
        args << l.posten;
    return args;
}

// Each row starts as a value-initialised entry, so a DateIfSet column that is empty leaves the
// entry's own default in place. No rows give an empty list.
template <class R>
std::vector<R> ReadListe(TFinanzDb& db, const TListe& l, int owner, const std::vector<Col<R>>& cols, double f)
{
    QStringList names;
    for (const Col<R>& c : cols)
        names << Ident(c.name);
    std::vector<R> out;
    for (const QVariantList& row : db.Rows(QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + ListeWhere(l), ListeArgs(l, owner))) {
        R r{};
        for (size_t i = 0; i < cols.size(); ++i)
            cols[i].set(r, row.value(int(i)), f);
        out.push_back(std::move(r));
    }
    return out;
}

// Writes a list back by position: the stored rows keep their keys, rows the list no longer has are
// deleted, new ones appended. Rows outside the list's limit are not touched.
template <class R>
void WriteListe(TFinanzDb& db, const TListe& l, int owner, const std::vector<Col<R>>& cols, const std::vector<R>& list, double f)
{
    // The keys are collected before the first change, so deleting or adding rows cannot shift the
    // positions.
    std::vector<QVariant> keys;
    for (const QVariantList& row : db.Rows(QStringLiteral("SELECT ") + Ident(l.key) + ListeWhere(l), ListeArgs(l, owner)))
        keys.push_back(row.value(0));
    // Entries beyond the limit are not written, since their position could not be matched to a row
    // that was read.
    const size_t n = l.limit > 0 ? std::min(list.size(), size_t(l.limit)) : list.size();
    for (size_t i = 0; i < n; ++i) {
        // Position links entry and row, not content: removing the first entry moves the remaining
        // contents up by one row. Columns outside the list, such as the period of an expense
        // written without it, keep their stored values.
        if (i < keys.size()) {
            QStringList sets;
            QVariantList values;
            for (const Col<R>& c : cols) {
                sets << Ident(c.name) + QStringLiteral(" = ?");
                values << c.get(list[i], f);
            }
            values << keys[i];
            db.Exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(Ident(l.table), sets.join(QLatin1Char(',')), Ident(l.key)), values);
        } else {
            using Extra = std::vector<std::pair<QString, QVariant>>;
            // A new row gets its owner and, for divided tables, its Posten here, because the entry
            // itself does not carry them. Without the Posten the row would not appear in its list
            // again.
            const Extra extra = l.posten != 0 ? Extra{{l.owner, owner}, {QStringLiteral("Posten"), l.posten}} : Extra{{l.owner, owner}};
            InsertRow(db, l.table, extra, cols, list[i], f);
        }
    }
    // With eleven rows read and ten entries left, n is 10 and the row at index 10 is deleted. A
    // twelfth row beyond the limit is not among the keys and stays.
    for (size_t i = n; i < keys.size(); ++i)
        db.Exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Ident(l.table), Ident(l.key)), {keys[i]});
}

// Updates the row with the given key. An UPDATE that matches no row is no error, which is why the
// save functions check beforehand that the row exists.
template <class T>
void WriteRow(TFinanzDb& db, const QString& table, const QString& keyCol, QVariant key, const std::vector<Col<T>>& cols, const T& obj, double f)
{
    QStringList sets;
    QVariantList values;
    for (const Col<T>& c : cols) {
        sets << Ident(c.name) + QStringLiteral(" = ?");
        values << c.get(obj, f);
    }
    values << key;
    db.Exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(Ident(table), sets.join(QLatin1Char(',')), Ident(keyCol)), values);
}

using U = TUserObject;
using O = THausObject;

// Covers the columns with a general conversion; the start of work is added separately by the load
// and save functions because it needs its own rule. MietWucher is a rate and is therefore not
// marked as an amount.
std::vector<Col<U>> UserCols()
{
    return {
        C<U>("Name", &U::Name, K::Text50), C<U>("Vorname", &U::Vorname, K::Text50), C<U>("Geboren", &U::Geboren, K::DateIfSet),
        C<U>("Land", &U::Land), C<U>("Tel1", &U::Tel1, K::Text50), C<U>("Tel2", &U::Tel2, K::Text50), C<U>("eMail", &U::eMail, K::Text50),
        C<U>("Mobil", &U::Mobil, K::Text50), C<U>("Beruf", &U::Beruf, K::Text50), C<U>("ArbeitArt", &U::ArbeitArt),
        C<U>("Strasse", &U::Strasse, K::Text50), C<U>("Ort", &U::Ort, K::Text50), C<U>("PLZ", &U::PLZ, K::Text50),
        C<U>("UseNettoMann", &U::UseNettoMann), C<U>("UseNettoFrau", &U::UseNettoFrau), C<U>("Verheiratet", &U::Verheiratet),
        C<U>("Familienstand", &U::Familienstand), C<U>("Gueterstand", &U::Gueterstand),
        C<U>("Staatsangehoerigkeit", &U::Staatsangehoerigkeit, K::Text50), C<U>("Arbeitgeber", &U::Arbeitgeber, K::Text50),
        C<U>("VerheiratetSeit", &U::VerheiratetSeit, K::DateIfSet),
        C<U>("NamePartner", &U::NamePartner, K::Text50), C<U>("VorNamePartner", &U::VorNamePartner, K::Text50),
        C<U>("GeborenPartner", &U::GeborenPartner, K::DateIfSet), C<U>("KinderAnzahl", &U::KinderAnzahl),
        C<U>("BruttoGesamt", &U::BruttoGesamt, K::Amount), C<U>("NettoGesamt", &U::NettoGesamt, K::Amount),
        C<U>("GehaltserHoehung", &U::GehaltserHoehung), C<U>("KaltMiete", &U::KaltMiete, K::Amount), C<U>("MietWucher", &U::MietWucher),
        C<U>("Nebenkosten", &U::Nebenkosten, K::Amount), C<U>("Details", &U::Details), C<U>("Gesamtsumme", &U::Gesamtsumme, K::Amount),
        C<U>("Pauschale", &U::Pauschale), C<U>("DetailsAusgaben", &U::DetailsAusgaben)};
}

// An empty date leaves the default of a new property, and that date is written to the column at
// the next save. The depreciation rates are appended below.
std::vector<Col<O>> HausCols()
{
    std::vector<Col<O>> cols = {
        C<O>("HausType", &O::HausType), C<O>("Bezeichnung", &O::Bezeichnung, K::Text50),
        C<O>("PLZ", &O::PLZ, K::Text50), C<O>("Ort", &O::Ort, K::Text50), C<O>("Strasse", &O::Strasse, K::Text50),
        C<O>("KaufPreis", &O::KaufPreis, K::Amount), C<O>("WertGrund", &O::WertGrund, K::Amount), C<O>("Erbbau", &O::Erbbau, K::Amount),
        C<O>("Instand", &O::Instand, K::Amount), C<O>("Aufwand", &O::Aufwand, K::Amount), C<O>("Anschaffung", &O::Anschaffung, K::Amount),
        C<O>("LeihWert", &O::LeihWert, K::Amount), C<O>("LeihProz", &O::LeihProz), C<O>("HatGrund", &O::HatGrund),
        C<O>("HatZulage", &O::HatZulage), C<O>("DateFertig", &O::DateFertig, K::DateIfSet), C<O>("DateKauf", &O::DateKauf, K::DateIfSet),
        C<O>("DateBauAntrag", &O::DateBauAntrag, K::DateIfSet), C<O>("DateEinzug", &O::DateEinzug, K::DateIfSet),
        C<O>("HatPumpe", &O::HatPumpe), C<O>("HatEnergieSpar", &O::HatEnergieSpar), C<O>("HatSolar", &O::HatSolar),
        C<O>("QMselbst", &O::QMselbst, K::Amount), C<O>("QMFremd", &O::QMFremd, K::Amount), C<O>("Miete", &O::Miete, K::Amount),
        C<O>("MietErhoehung", &O::MietErhoehung), C<O>("Kosten", &O::Kosten, K::Amount),
        C<O>("DateVermietetAb", &O::DateVermietetAb, K::DateIfSet),
        C<O>("DetailsMiete", &O::DetailsMiete), C<O>("DetailsBau", &O::DetailsBau), C<O>("Abschreibung", &O::Abschreibung),
        C<O>("HatAfa", &O::HatAfa), C<O>("Vermietung5J", &O::Vermietung5J), C<O>("ThumbNail", &O::ThumbNail, K::Text255),
        C<O>("PfadProjekt", &O::PfadProjekt, K::Text255), C<O>("Foerderjahre", &O::Foerderjahre), C<O>("Muskelhypo", &O::Muskelhypo, K::Amount),
        C<O>("ErwerbsGesamt", &O::ErwerbsGesamt, K::Amount), C<O>("ErwerbsProz", &O::ErwerbsProz),
        C<O>("BetriebsGesamt", &O::BetriebsGesamt, K::Amount), C<O>("BetriebsEinmal", &O::BetriebsEinmal, K::Amount),
        C<O>("ErwerbsDetails", &O::ErwerbsDetails), C<O>("BetriebsDetails", &O::BetriebsDetails)};
    // The twelve rates sit in an array, and a member pointer cannot name a single element, so
    // these columns use their own lambdas. The index is captured by value, since the loop variable
    // is gone when they run. Column Afa11 belongs to Afa[11].
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("Afa%1").arg(i);
        cols.push_back({name, [i](const O& o, double) { return QVariant(o.Afa[i]); },
                        [i](O& o, const QVariant& v, double) { o.Afa[i] = v.toDouble(); }});
    }
    return cols;
}

// The start of work: an empty column reads as today's date, and stays empty when saved unchanged.
Col<U> ArbeitsbeginnCol()
{
    return {QStringLiteral("Arbeitsbeginn"),
            [](const U& u, double) {
                return u.ArbeitsbeginnErsatz != 0 && u.Arbeitsbeginn == u.ArbeitsbeginnErsatz ? QVariant() : QVariant(u.Arbeitsbeginn);
            },
            [](U& u, const QVariant& v, double) {
                u.Arbeitsbeginn = v.toDouble();
                u.ArbeitsbeginnErsatz = 0;
                if (u.Arbeitsbeginn == 0)
                    u.Arbeitsbeginn = u.ArbeitsbeginnErsatz = double(QDate(1899, 12, 30).daysTo(platform::now().date()));
            }};
}

using E = TEinnahmePosten;
using A = TBetragPosten;
using P = TEigenkapitalPosten;
using Kd = TKind;

std::vector<Col<Kd>> KindCols()
{
    return {C<Kd>("Name", &Kd::Name, K::Text50), C<Kd>("Geboren", &Kd::Geboren, K::DateIfSet), C<Kd>("FreiBetragBis", &Kd::FreiBetragBis, K::DateIfSet)};
}
std::vector<Col<E>> EinnahmeCols()
{
    return {C<E>("Bezeichnung", &E::Name, K::Text50), C<E>("Netto", &E::Netto, K::Amount), C<E>("Brutto", &E::Brutto, K::Amount),
            C<E>("RowPos", &E::RowPos)};
}
// The period columns are used for the Ausgaben lists 3 and 4. Their dates are copied without
// DateIfSet, so a 0, meaning no date, reaches the object as 0.
std::vector<Col<A>> BetragCols(bool zeitraum)
{
    std::vector<Col<A>> c = {C<A>("Bezeichnung", &A::Name, K::Text50), C<A>("Betrag", &A::Betrag, K::Amount), C<A>("RowPos", &A::RowPos),
                             C<A>("Zahlungsweise", &A::Intervall)};
    if (zeitraum) {
        c.push_back(C<A>("DateFrom", &A::DateFrom));
        c.push_back(C<A>("DateTo", &A::DateTo));
    }
    return c;
}
// Own funds and property items share this layout; the caller passes the name of the date column.
std::vector<Col<P>> PostenCols(const char* dateColumn)
{
    return {C<P>("Bezeichnung", &P::Name, K::Text50), C<P>("Betrag", &P::Betrag, K::Amount), C<P>("RowPos", &P::RowPos),
            C<P>(dateColumn, &P::Datum)};
}

// The children are the one list with a limit. Rows beyond kMaxKinder are neither loaded nor
// changed by a save.
TListe Kinder() { return {QStringLiteral("User_Kids"), QStringLiteral("ChildIndex"), QStringLiteral("UserIndex"), 0, TUserObject::kMaxKinder}; }
TListe Einnahmen(int p) { return {QStringLiteral("Einnahmen"), QStringLiteral("EinnahmenPostenIndex"), QStringLiteral("UserIndex"), p}; }
TListe Ausgaben(int p) { return {QStringLiteral("Ausgaben"), QStringLiteral("AusgabenIndex"), QStringLiteral("UserIndex"), p}; }
TListe Eigenkapital(int p) { return {QStringLiteral("Eigenkapital"), QStringLiteral("Eigenkapitalindex"), QStringLiteral("UserIndex"), p}; }
TListe ObjektPosten(int p) { return {QStringLiteral("Object_Posten"), QStringLiteral("ObjectPostenIndex"), QStringLiteral("ObjectIndex"), p}; }
TListe ObjektDetails(int p) { return {QStringLiteral("Object_Details"), QStringLiteral("ObjectDetailsIndex"), QStringLiteral("ObjectIndex"), p}; }

// Each list of the person and the property with its rows, for reading and writing alike.
template <class F>
void UserListen(U& u, F&& f)
{
    // Calls f with the row selection, the columns and the member list. Because loading and saving
    // both run through here, a list added in this place is handled in both directions. Each pair
    // of table and Posten must be used for one list only, or the second would overwrite the rows
    // of the first.
    f(Kinder(), KindCols(), u.Kinder);
    f(Einnahmen(1), EinnahmeCols(), u.Einnahmen1);
    f(Einnahmen(2), EinnahmeCols(), u.Einnahmen2);
    f(Ausgaben(1), BetragCols(false), u.Ausgaben1);
    f(Ausgaben(2), BetragCols(false), u.Ausgaben2);
    f(Ausgaben(3), BetragCols(true), u.Ausgaben3);
    f(Ausgaben(4), BetragCols(true), u.Ausgaben4);
    f(Eigenkapital(1), PostenCols("DateVerfuegbar"), u.Eigenkapital);
    f(Eigenkapital(2), PostenCols("DateVerfuegbar"), u.Eigenkapital2);
}

template <class F>
void HausListen(O& h, F&& f)
{
    // Property items and running details are separate tables, each divided by Posten, so the
    // numbers 1 and 2 occur in both without conflict.
    f(ObjektPosten(1), PostenCols("dateVerfuegbar"), h.Posten1);
    f(ObjektPosten(2), PostenCols("dateVerfuegbar"), h.Posten2);
    f(ObjektPosten(3), PostenCols("dateVerfuegbar"), h.Posten3);
    f(ObjektDetails(1), BetragCols(false), h.Details1);
    f(ObjektDetails(2), BetragCols(false), h.Details2);
}

} // namespace

// Reads the main row first and returns null without touching the list tables if it is missing. The
// start of work may be filled with today's date, so the result can depend on the clock.
std::unique_ptr<TUserObject> TKreditSpeicher::LoadUserObject(int userIndex)
{
    TFinanzDb& db = m_mod.Db();
    const double f = m_mod.Waehrungsfaktor;
    std::vector<Col<U>> cols = UserCols();
    cols.push_back(ArbeitsbeginnCol());
    auto user = std::make_unique<U>();
    if (!ReadRow(db, QStringLiteral("User_Master"), QStringLiteral("UserIndex"), userIndex, cols, *user, f))
        return nullptr;
    user->UserIndex = userIndex;
    // The lambda is generic because the lists have different entry types; the column list passed
    // along fixes the type for ReadListe.
    UserListen(*user, [&](const TListe& l, const auto& c, auto& list) { list = ReadListe(db, l, userIndex, c, f); });
    return user;
}

std::unique_ptr<THausObject> TKreditSpeicher::LoadHausObject(int objectIndex)
{
    TFinanzDb& db = m_mod.Db();
    const double f = m_mod.Waehrungsfaktor;
    auto haus = std::make_unique<O>();
    if (!ReadRow(db, QStringLiteral("Object_Master"), QStringLiteral("ObjectIndex"), objectIndex, HausCols(), *haus, f))
        return nullptr;
    haus->ObjectIndex = objectIndex;
    HausListen(*haus, [&](const TListe& l, const auto& c, auto& list) { list = ReadListe(db, l, objectIndex, c, f); });
    return haus;
}

// Updates the person's row and lists together. Returns false without writing when the row no
// longer exists; a database error is passed on as an exception and the transaction is not
// committed.
bool TKreditSpeicher::SaveUserObject(const TUserObject& user)
{
    TFinanzDb& db = m_mod.Db();
    const double f = m_mod.Waehrungsfaktor;
    if (db.Value(QStringLiteral("SELECT count(*) FROM User_Master WHERE UserIndex = ?"), {user.UserIndex}).toInt() == 0)
        return false;
    {
        TFinanzTransaction t(db);
        std::vector<Col<U>> cols = UserCols();
        cols.push_back(ArbeitsbeginnCol());
        WriteRow(db, QStringLiteral("User_Master"), QStringLiteral("UserIndex"), user.UserIndex, cols, user, f);
        // UserListen takes a changeable object because loading fills it. Here the lambda receives
        // each list as const and only reads, so the cast does not lead to a change.
        UserListen(const_cast<U&>(user), [&](const TListe& l, const auto& c, const auto& list) { WriteListe(db, l, user.UserIndex, c, list, f); });
        t.Commit();
    }
    // Follows the commit, so the module's tables are refreshed from the rows as they were finally
    // stored.
    m_mod.RefreshTables();
    return true;
}

// Works like SaveUserObject for a property: it checks the row, then writes main row and lists in
// one transaction. A new property must already have its row, as none is inserted here.
bool TKreditSpeicher::SaveHausObject(const THausObject& haus)
{
    TFinanzDb& db = m_mod.Db();
    const double f = m_mod.Waehrungsfaktor;
    if (db.Value(QStringLiteral("SELECT count(*) FROM Object_Master WHERE ObjectIndex = ?"), {haus.ObjectIndex}).toInt() == 0)
        return false;
    {
        TFinanzTransaction t(db);
        WriteRow(db, QStringLiteral("Object_Master"), QStringLiteral("ObjectIndex"), haus.ObjectIndex, HausCols(), haus, f);
        // Rows of Posten numbers that HausListen does not name are left untouched, because each
        // list is selected by its own number.
        HausListen(const_cast<O&>(haus), [&](const TListe& l, const auto& c, const auto& list) { WriteListe(db, l, haus.ObjectIndex, c, list, f); });
        t.Commit();
    }
    m_mod.RefreshTables();
    return true;
}

} // namespace px::financing
