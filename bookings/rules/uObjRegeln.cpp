/*
 * Runs the active rules, in their stored order, over one statement entry held in the engine's
 * members, and lets each rule change what later ones see. Apply cuts the purpose texts into
 * sixteen lines, folds them to upper case and hands each rule to ApplyRegel, which branches on the
 * rule's kind. Rules and lookup answers live in a run object: BeginLauf keeps one for many
 * entries, otherwise Apply loads its own. Call Reset, fill in the entry, call Apply, and read the
 * results before the next Reset.
 */
#include "bookings/rules/uObjRegeln.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/rules/uDzoRegeln.h"
#include "entities/uDzoSql.h"

#include <QHash>
#include <tuple>
#include <vector>

namespace px::bookings {

using namespace entities;

namespace {

constexpr int kZeilen = 16;
constexpr int kZeilenLaenge = 27;

using regeln::AsciiGross;

// Both texts must already be folded, as the comparison itself is case-sensitive. A mode other than
// 1 to 3 matches nothing.
bool GrossTest(const QString& textGross, const QString& musterGross, int modus)
{
    switch (modus) {
    case 1: return textGross.contains(musterGross);
    case 2: return textGross.startsWith(musterGross);
    case 3: return textGross.endsWith(musterGross);
    default: return false;
    }
}

using TZeichen = TObjRegeln::TZeichen;

// Character codes fold to 128 bits: a text lacking one of a pattern's bits cannot hold the pattern,
// which rules out most rules of an entry without a search.
TZeichen ZeichenVon(const QString& s)
{
    TZeichen z;
    for (QChar c : s) {
        // Codes 128 apart share a bit: Ä (196) falls on 68, the bit of D. The filter can therefore
        // let a text through for nothing, but it does not reject one that holds the pattern.
        const unsigned b = c.unicode() & 127u;
        (b < 64 ? z.lo : z.hi) |= std::uint64_t(1) << (b & 63u);
    }
    return z;
}

bool KannEnthalten(const TZeichen& text, const TZeichen& muster) { return (muster.lo & ~text.lo) == 0 && (muster.hi & ~text.hi) == 0; }

bool IstUnd(const QString& flag, int i) { return i < flag.size() && flag.at(i) == QLatin1Char('U'); }

// Integer with a default for texts that are not one.
int IntOder(const QString& s, int def)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : def;
}

} // namespace

namespace regeln {

// Only a to z change, so Müller becomes MüLLER, and ü and Ü stay different. The fold in
// ZeilenFalten must agree with this one, since patterns are folded here and purpose lines there.
QString AsciiGross(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

bool TextTest(const QString& text, const QString& muster, int modus) { return GrossTest(AsciiGross(text), AsciiGross(muster), modus); }

// A flag that is too short or has no digit at this place means "contains" (1). A digit is returned
// as it is, so a 0 makes GrossTest fail.
int Modus(const QString& flag, int i)
{
    if (i >= flag.size() || !flag.at(i).isDigit())
        return 1;
    return flag.at(i).digitValue();
}

// Converts the text between the brackets: for a flag ending in (2) that is the 2, and without a
// closing bracket it is the whole rest. No bracket or no number means no tolerance.
std::int64_t ToleranzCents(const QString& flag)
{
    const int auf = flag.indexOf(QLatin1Char('('));
    if (auf < 0)
        return 0;
    const int zu = flag.indexOf(QLatin1Char(')'), auf + 1);
    const QString t = zu < 0 ? flag.mid(auf + 1) : flag.mid(auf + 1, zu - auf - 1);
    return toCents(StrToFloatDefTS(t, 0));
}

} // namespace regeln

// One rule as read at the start of a run, with its patterns folded once.
struct TObjRegeln::TRegel {
    int typ = 0, kontoId = 0, e1 = 0;
    QString t1, t2, t3, flag;
    QString t1Gross, t2Gross;
    TZeichen t1Zeichen, t2Zeichen;
    // The flag's switches, read once.
    int modusEmpf = 1, modusZweck = 1, modusZweck11 = 1, t1Zahl = 0;
    // Flag places 0 and 1 have two readings: a U there joins tests by "and", while kind 11 takes
    // place 0 as its search mode and a 0 in place 1 as bankBevorzugt.
    bool und1 = false, und2 = false, bankBevorzugt = false, jederEmpf = false, zweckEineSuche = false;
    // Kept apart from the amount, because 0 is itself an amount a rule can ask for.
    bool betragAn = false;
    std::int64_t betragCents = 0, toleranzCents = 0;
};

// What one run reads once: the rules, and the lookups whose answers do not change while it lasts.
struct TObjRegeln::TLauf {
    std::vector<TRegel> regeln;
    struct TEmpf {
        int adressId = 0, buchungId = 0;
        QString name, blz, kto;
    };
    // Keyed by name, bank code and account number as they were before the lookup, since the lookup
    // may change all three.
    QHash<QString, TEmpf> empfaenger;
    QHash<int, int> kategorie1;
    QHash<int, int> buchungVonAdresse;
    QHash<int, QString> kategorieName;
    QHash<int, TDzoKategorie::TBaumZuordnungen> zuordnungen;
    QHash<int, bool> kreditKonto;
    std::unique_ptr<TVXSqlBase> sql;

    void Laden()
    {
        // Without a database sql stays null and the rule list stays empty, so ApplyRegel, which
        // needs sql for its lookups, is not reached.
        if (!GlobalDatabase)
            return;
        sql = NamedSql(GlobalDatabase, QStringLiteral("TObjRegeln"));
        if (!OpenBound(sql.get(),
                       QStringLiteral("SELECT TypNr, KontoID, T1, T2, T3, E1, RegelFlag FROM Regeln WHERE Aktiv <> 0 ORDER BY SortID, RegelID;"), {}))
            return;
        TVXDataSet* ds = sql->GetDataSet();
        for (; !ds->Eof(); ds->Next()) {
            TRegel r;
            r.typ = ds->Field(0).AsInteger();
            r.kontoId = ds->Field(1).AsInteger();
            r.t1 = ds->Field(2).AsString();
            r.t2 = ds->Field(3).AsString();
            r.t3 = ds->Field(4).AsString();
            r.e1 = ds->Field(5).AsInteger();
            r.flag = ds->Field(6).AsString();
            r.t1Gross = AsciiGross(r.t1);
            r.t2Gross = AsciiGross(r.t2);
            r.t1Zeichen = ZeichenVon(r.t1Gross);
            r.t2Zeichen = ZeichenVon(r.t2Gross);
            r.betragAn = !r.t3.isEmpty();
            r.betragCents = toCents(StrToFloatDefTS(r.t3, 0));
            r.toleranzCents = regeln::ToleranzCents(r.flag);
            r.modusEmpf = regeln::Modus(r.flag, 2);
            r.modusZweck = regeln::Modus(r.flag, 3);
            r.modusZweck11 = regeln::Modus(r.flag, 0);
            r.und1 = IstUnd(r.flag, 0);
            r.und2 = IstUnd(r.flag, 1);
            r.bankBevorzugt = r.flag.size() > 1 && r.flag.at(1) == QLatin1Char('0');
            r.jederEmpf = r.t1.trimmed() == QStringLiteral("-1");
            r.t1Zahl = IntOder(r.t1, 0);
            r.zweckEineSuche = !r.t2Gross.contains(QLatin1Char('\n'));
            regeln.push_back(std::move(r));
        }
        sql->Close();
    }
};

TObjRegeln::TObjRegeln() { Reset(); }
TObjRegeln::~TObjRegeln() = default;

// Clears the entry and its results but keeps a run opened by BeginLauf, so it can be called
// between the entries of one run. m_regelAngewendet is not touched either.
void TObjRegeln::Reset()
{
    m_kontoId = 0;
    m_empfName.clear();
    m_empfNameGrossAlt = true;
    m_empfBlz.clear();
    m_empfKtoNr.clear();
    m_vZweckA.clear();
    m_vZweckB.clear();
    m_textSchluessel.clear();
    m_waehrung.clear();
    m_betrag = 0;
    m_empfAdressId = 0;
    m_gegenKontoId = 0;
    m_katId.fill(0);
    for (QString& k : m_kat)
        k.clear();
    m_mwstSatz = 0;
    m_hasChanged = m_splitten = m_umbuchen = m_hypoSplit = false;
    m_spUmBuchId = 0;
    for (QString& z : m_zeilen)
        z.clear();
    m_tauschA = 1;
    m_tauschB = 2;
    m_empfZeile = 0;
    m_startBlz.clear();
    m_startKtoNr.clear();
    m_nachbearbeitung = false;
    m_kat1Vorher = 0;
}

// n counts from 1 to 5, the array from 0. Other numbers are ignored here, and the getters answer
// them with 0 or an empty text.
void TObjRegeln::SetKategorieIDn(int n, int v)
{
    if (n >= 1 && n <= 5)
        m_katId[size_t(n - 1)] = v;
}

void TObjRegeln::SetKategorieN(int n, const QString& v)
{
    if (n >= 1 && n <= 5)
        m_kat[size_t(n - 1)] = v;
}

int TObjRegeln::KategorieID(int n) const { return n >= 1 && n <= 5 ? m_katId[size_t(n - 1)] : 0; }
QString TObjRegeln::Kategorie(int n) const { return n >= 1 && n <= 5 ? m_kat[size_t(n - 1)] : QString(); }

// Passing true also raises m_regelAngewendet; passing false does not lower it again.
void TObjRegeln::SetHasChanged(bool v)
{
    m_hasChanged = v;
    if (v)
        m_regelAngewendet = true;
}

// Reads the rules once for all following Apply calls. Rules or bookings changed later may go
// unseen until BeginLauf is called again or EndLauf drops the run.
void TObjRegeln::BeginLauf()
{
    m_lauf = std::make_unique<TLauf>();
    m_lauf->Laden();
}

void TObjRegeln::EndLauf() { m_lauf.reset(); }

void TObjRegeln::Apply(bool nachbearbeitung)
{
    // Bank details as delivered: EmpfaengerSuchen may replace them, and kind 11 goes back to
    // these.
    m_startBlz = m_empfBlz;
    m_startKtoNr = m_empfKtoNr;
    m_nachbearbeitung = nachbearbeitung;
    m_kat1Vorher = m_katId[0];
    m_betragCents = toCents(m_betrag);
    for (int i = 0; i < 8; ++i) {
        m_zeilen[size_t(i)] = GetZweckZeile(i, m_vZweckA);
        m_zeilen[size_t(i + 8)] = GetZweckZeile(i, m_vZweckB);
    }
    ZeilenFalten();
    std::unique_ptr<TLauf> eigener;
    TLauf* lauf = m_lauf.get();
    if (!lauf) {
        eigener = std::make_unique<TLauf>();
        eigener->Laden();
        lauf = eigener.get();
    }
    for (const TRegel& r : lauf->regeln)
        ApplyRegel(r, *lauf);
}

// A rule with KontoID 0 holds for every account.
bool TObjRegeln::Kontobezug(const TRegel& r) const { return r.kontoId == 0 || r.kontoId == m_kontoId; }

bool TObjRegeln::ZweckTest(const TRegel& r, int modus) const
{
    if (r.t2.isEmpty())
        return true;
    // Every text tested below is a part of m_alleGross.
    if (!KannEnthalten(m_alleZeichen, r.t2Zeichen))
        return false;
    // "Enthält" searches the lines and the join at once: a pattern without a line break cannot match
    // across the separators.
    if (modus == 1 && r.zweckEineSuche)
        return m_alleGross.contains(r.t2Gross);
    // "Starts with" and "ends with" have to be asked of each line alone, because in m_alleGross
    // only the very first start and the very last end would count.
    for (int i = 0; i < m_volleAnzahl; ++i)
        if (GrossTest(m_zeilenGross[size_t(m_volleZeilen[size_t(i)])], r.t2Gross, modus))
            return true;
    return GrossTest(m_fugeGross, r.t2Gross, modus);
}

bool TObjRegeln::EmpfTest(const TRegel& r)
{
    // Must come before the filter, as it refreshes m_empfNameZeichen together with the folded
    // name.
    const QString& name = EmpfNameGross();
    return KannEnthalten(m_empfNameZeichen, r.t1Zeichen) && GrossTest(name, r.t1Gross, r.modusEmpf);
}

// Folds on demand. Every change of m_empfName has to set m_empfNameGrossAlt, or EmpfTest goes on
// comparing the old name.
const QString& TObjRegeln::EmpfNameGross()
{
    if (m_empfNameGrossAlt) {
        m_empfNameGross = AsciiGross(m_empfName);
        m_empfNameZeichen = ZeichenVon(m_empfNameGross);
        m_empfNameGrossAlt = false;
    }
    return m_empfNameGross;
}

void TObjRegeln::ZeilenFalten()
{
    // The folded texts keep their buffers from entry to entry: nothing here allocates once they
    // have grown to an entry's size.
    const auto falte = [](QString& ziel, const QString& quelle) {
        ziel.resize(quelle.size());
        QChar* d = ziel.data();
        const QChar* q = quelle.constData();
        for (qsizetype i = 0; i < quelle.size(); ++i) {
            const char16_t u = q[i].unicode();
            d[i] = u >= u'a' && u <= u'z' ? QChar(char16_t(u - 32)) : q[i];
        }
    };
    m_volleAnzahl = 0;
    for (int i = 0; i < kZeilen; ++i) {
        falte(m_zeilenGross[size_t(i)], m_zeilen[size_t(i)]);
        if (!m_zeilen[size_t(i)].isEmpty())
            m_volleZeilen[size_t(m_volleAnzahl++)] = i;
    }
    // A word broken at the first line end.
    m_fugeGross.resize(0);
    // The first line is filled up to 27 characters before the second is added, so the break sits
    // at its real column. A full first line ending in RECH followed by NUNG makes RECHNUNG
    // findable; a shorter first line keeps its gap of blanks.
    m_fugeGross.append(m_zeilenGross[0]);
    if (m_fugeGross.size() < kZeilenLaenge)
        m_fugeGross.resize(kZeilenLaenge, QLatin1Char(' '));
    m_fugeGross.append(m_zeilenGross[1]);
    m_alleGross.resize(0);
    for (int i = 0; i < m_volleAnzahl; ++i) {
        m_alleGross.append(m_zeilenGross[size_t(m_volleZeilen[size_t(i)])]);
        m_alleGross.append(QLatin1Char('\n'));
    }
    m_alleGross.append(m_fugeGross);
    m_alleZeichen = ZeichenVon(m_alleGross);
}

int TObjRegeln::LetzteBuchung(TLauf& lauf)
{
    auto it = lauf.buchungVonAdresse.constFind(m_empfAdressId);
    if (it != lauf.buchungVonAdresse.cend())
        return *it;
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    // The 0 for an address that is not found is cached too, so it is not sought again during the
    // run.
    const int b = adressen && adressen->Seek(m_empfAdressId) ? adressen->GetBuchungID() : 0;
    lauf.buchungVonAdresse.insert(m_empfAdressId, b);
    return b;
}

void TObjRegeln::EmpfaengerSuchen(TLauf& lauf)
{
    // The zero characters keep the parts apart: AB with C and A with BC would otherwise share a
    // key.
    const QString schluessel = m_empfName + QChar(0) + m_empfBlz + QChar(0) + m_empfKtoNr;
    auto it = lauf.empfaenger.constFind(schluessel);
    if (it == lauf.empfaenger.cend()) {
        TLauf::TEmpf e;
        e.blz = m_empfBlz;
        e.kto = m_empfKtoNr;
        if (auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)) {
            bool eigen = false;
            // Bank-side names reach their address through the online names; they never rename it.
            adressen->FindOrCreateEmpfaenger(false, true, false, m_empfName, e.blz, e.kto, eigen, e.adressId, e.buchungId, e.name);
        } else {
            e.name = m_empfName;
        }
        it = lauf.empfaenger.insert(schluessel, e);
        // Spares LetzteBuchung a Seek of its own for this address.
        if (e.adressId != 0)
            lauf.buchungVonAdresse.insert(e.adressId, e.buchungId);
    }
    m_empfAdressId = it->adressId;
    m_empfName = it->name;
    m_empfNameGrossAlt = true;
    m_empfBlz = it->blz;
    m_empfKtoNr = it->kto;
}

int TObjRegeln::Kategorie1VonBuchung(TLauf& lauf, int buchungId)
{
    if (buchungId <= 0)
        return 0;
    auto it = lauf.kategorie1.constFind(buchungId);
    if (it != lauf.kategorie1.cend())
        return *it;
    const int k = OpenBound(lauf.sql.get(), QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = :id;"),
                            {BindInt(QStringLiteral("id"), buchungId)})
                      ? lauf.sql->GetDataSet()->Field(0).AsInteger()
                      : 0;
    // Closed after success and failure alike, since the run shares this one query among its
    // lookups. A booking that could not be read is cached as 0.
    lauf.sql->Close();
    lauf.kategorie1.insert(buchungId, k);
    return k;
}

// Writes the sixteen lines back at fixed width, so each half is 8 times 27 = 216 characters long
// before trimming. The lines themselves stay padded afterwards.
void TObjRegeln::ZweckNeuZusammensetzen()
{
    QString a, b;
    a.reserve(8 * kZeilenLaenge);
    b.reserve(8 * kZeilenLaenge);
    for (int i = 0; i < kZeilen; ++i) {
        // Exactly one line long, blanks added or the text cut, as PadVerwendungszweck does.
        QString& z = m_zeilen[size_t(i)];
        if (z.size() != kZeilenLaenge)
            z.resize(kZeilenLaenge, QLatin1Char(' '));
        (i < 8 ? a : b).append(z);
    }
    const auto rechtsTrimmen = [](QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
            --n;
        t.truncate(n);
    };
    rechtsTrimmen(b);
    // A loses its trailing blanks only when B is empty. Otherwise it keeps all 216 characters, so
    // joining the two still puts line nine at offset 216.
    if (b.isEmpty())
        rechtsTrimmen(a);
    m_vZweckA = std::move(a);
    m_vZweckB = std::move(b);
}

void TObjRegeln::ApplyRegel(const TRegel& r, TLauf& lauf)
{
    const auto betragTest = [&] {
        if (!r.betragAn)
            return true;
        const std::int64_t b = m_betragCents;
        // Both edges count: 50.00 with a tolerance of 2.00 accepts 4800 to 5200 cents.
        return r.betragCents - r.toleranzCents <= b && b <= r.betragCents + r.toleranzCents;
    };
    // Purpose and amount joined as kinds 9, 10 and 12 do.
    const auto zweckUndBetrag = [&] {
        const bool z = ZweckTest(r, r.modusZweck);
        const bool b = betragTest();
        // A test the rule does not set answers true, so "or" would make the rule fit every entry.
        // With either one missing, "and" is used whatever the flag says.
        const bool und = r.und2 || r.t2.isEmpty() || !r.betragAn;
        return und ? z && b : z || b;
    };
    const auto kategorieName = [&](int id) {
        auto it = lauf.kategorieName.constFind(id);
        if (it != lauf.kategorieName.cend())
            return *it;
        auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        const QString n = k ? k->GetKategorieName(id) : QStringLiteral("Unbekannt");
        lauf.kategorieName.insert(id, n);
        return n;
    };
    // Looks the recipient up only while no address is known. As a side effect this may replace the
    // name and bank details that later rules test.
    const auto bekannt = [&] {
        if (m_empfAdressId == 0)
            EmpfaengerSuchen(lauf);
        return m_empfAdressId != 0;
    };

    switch (r.typ) {
    // Kind 1 fills categories 2 to 5 and the tax rate from what is assigned to category 1. It
    // closes gaps only, and category 1 must already be set, by the entry or an earlier rule.
    case 1: {
        if (m_katId[0] == 0)
            return;
        auto it = lauf.zuordnungen.constFind(m_katId[0]);
        if (it == lauf.zuordnungen.cend()) {
            auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
            it = lauf.zuordnungen.insert(m_katId[0], k ? k->GetBaumZuordnungen(m_katId[0]) : TDzoKategorie::TBaumZuordnungen{});
        }
        for (int n = 2; n <= 5; ++n) {
            // The assignments start at category 2, so n = 2 reads index 0 here but writes index 1
            // of m_katId.
            const int id = it->id[n - 2];
            if (m_katId[size_t(n - 1)] == 0 && id != 0) {
                m_katId[size_t(n - 1)] = id;
                m_kat[size_t(n - 1)] = it->name[n - 2];
                SetHasChanged(true);
            }
        }
        if (m_mwstSatz == 0 && it->mwstSatz != 0) {
            m_mwstSatz = it->mwstSatz;
            SetHasChanged(true);
        }
        return;
    }
    case 3: {
        if (m_nachbearbeitung || !bekannt())
            return;
        const int k = Kategorie1VonBuchung(lauf, LetzteBuchung(lauf));
        // Kinds 4 and 5 treat 1 and 2 as marks of split and transfer bookings; the floor of 100
        // keeps such low numbers from becoming the entry's category.
        if (m_katId[0] == 0 && k >= 100) {
            m_katId[0] = k;
            m_kat[0] = kategorieName(k);
            SetHasChanged(true);
        }
        return;
    }
    case 4:
    case 5: {
        if (!bekannt())
            return;
        const int b = LetzteBuchung(lauf);
        // The flag takes the outcome either way, so a later rule can switch off what an earlier
        // one switched on, while m_spUmBuchId keeps the last value that was set.
        const bool ja = Kategorie1VonBuchung(lauf, b) == (r.typ == 4 ? 1 : 2);
        (r.typ == 4 ? m_splitten : m_umbuchen) = ja;
        if (ja) {
            m_spUmBuchId = b;
            SetHasChanged(true);
        }
        return;
    }
    case 6: {
        if (m_nachbearbeitung || !Kontobezug(r))
            return;
        const int a = IntOder(r.t1, 1), b = IntOder(r.t2, 2);
        // Lines outside the sixteen: the rule does nothing.
        if (a == b || a < 1 || b < 1 || a > kZeilen || b > kZeilen)
            return;
        m_tauschA = a;
        m_tauschB = b;
        std::swap(m_zeilen[size_t(a - 1)], m_zeilen[size_t(b - 1)]);
        // Rebuilding comes first because it pads the swapped lines; folding them afterwards makes
        // later rules test the new order.
        ZweckNeuZusammensetzen();
        ZeilenFalten();
        SetHasChanged(true);
        return;
    }
    case 7: {
        if (m_nachbearbeitung || !Kontobezug(r))
            return;
        const int n = IntOder(r.t1, 0);
        // 1 to 16 name a line, and 17 stands for the last line that is not blank.
        if (n < 1 || n > kZeilen + 1)
            return;
        m_empfZeile = n;
        SetHasChanged(true);
        if (n <= kZeilen) {
            m_empfName = m_zeilen[size_t(n - 1)];
        } else {
            m_empfName.clear();
            // Tested with trimmed because, after a swap by kind 6, a blank line holds 27 blanks
            // and is no longer empty.
            for (int i = kZeilen - 1; i >= 0; --i)
                if (!m_zeilen[size_t(i)].trimmed().isEmpty()) {
                    m_empfName = m_zeilen[size_t(i)];
                    break;
                }
        }
        m_empfName = m_empfName.trimmed();
        m_empfNameGrossAlt = true;
        // Looked up even when an address was already known, since that one belonged to the old
        // name.
        EmpfaengerSuchen(lauf);
        return;
    }
    // Kind 8 sets category 1 only while it is empty, so the first rule that fits wins.
    case 8: {
        if (!Kontobezug(r) || m_katId[0] != 0)
            return;
        const bool e = r.t1.isEmpty() || EmpfTest(r);
        const bool z = ZweckTest(r, r.modusZweck);
        // Recipient and purpose are joined first, the amount after them. If the recipient fits and
        // a given purpose does not, the pair still holds without a U in place 0; with a U in place
        // 1 a given amount must then fit as well.
        const bool ez = (r.und1 || r.t1.isEmpty() || r.t2.isEmpty()) ? e && z : e || z;
        const bool b = betragTest();
        const bool alles = (r.und2 || !r.betragAn) ? ez && b : ez || b;
        if (!alles)
            return;
        m_katId[0] = r.e1;
        m_kat[0] = kategorieName(r.e1);
        SetHasChanged(true);
        return;
    }
    case 9:
    case 10: {
        if (!bekannt() || !Kontobezug(r))
            return;
        // T1 is read as an address id here, not as a text. A rule that does not fit returns before
        // the flags are touched.
        if (r.t1Zahl != m_empfAdressId || !zweckUndBetrag())
            return;
        // The booking named by E1 counts only if its category 1 is 1 for kind 9 or 2 for kind 10.
        const bool ja = Kategorie1VonBuchung(lauf, r.e1) == (r.typ == 9 ? 1 : 2);
        (r.typ == 9 ? m_splitten : m_umbuchen) = ja;
        if (ja) {
            m_spUmBuchId = r.e1;
            SetHasChanged(true);
        }
        return;
    }
    case 11: {
        if (m_nachbearbeitung)
            return;
        // With this preference a recipient that can be found stays; without it the purpose
        // decides, even over a known address.
        if (r.bankBevorzugt && bekannt())
            return;
        if (!Kontobezug(r) || !ZweckTest(r, r.modusZweck11))
            return;
        m_empfAdressId = r.e1;
        auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
        m_empfName = adressen ? adressen->SeekSpeichernUnterOrUnbekannt(r.e1) : QStringLiteral("Unbekannt");
        m_empfNameGrossAlt = true;
        // An earlier lookup may have put in the bank details of another address, so the delivered
        // ones are restored for the new recipient.
        m_empfBlz = m_startBlz;
        m_empfKtoNr = m_startKtoNr;
        SetHasChanged(true);
        return;
    }
    case 12: {
        if (m_nachbearbeitung)
            return;
        const bool jeder = r.jederEmpf;
        // bekannt stands first so that the lookup also runs for a rule open to any recipient.
        if (!(bekannt() || jeder) || !Kontobezug(r))
            return;
        if (!(jeder || r.t1Zahl == m_empfAdressId) || !zweckUndBetrag())
            return;
        auto it = lauf.kreditKonto.constFind(r.e1);
        if (it == lauf.kreditKonto.cend()) {
            bool ok = OpenBound(lauf.sql.get(), QStringLiteral("SELECT KreditFPlanId, KreditId, KreditTyp FROM KontoIntern WHERE KontoID = :id;"),
                                {BindInt(QStringLiteral("id"), r.e1)});
            if (ok) {
                TVXDataSet* ds = lauf.sql->GetDataSet();
                // All three columns must differ from -1. An account that cannot be read counts as
                // unsuitable, and either answer is cached.
                ok = ds->Field(0).AsInteger() != -1 && ds->Field(1).AsInteger() != -1 && ds->Field(2).AsInteger() != -1;
            }
            lauf.sql->Close();
            it = lauf.kreditKonto.insert(r.e1, ok);
        }
        m_hypoSplit = *it;
        if (m_hypoSplit) {
            // Here the member carries an account id, not a booking id as after kinds 4, 5, 9 and
            // 10.
            m_spUmBuchId = r.e1;
            SetHasChanged(true);
        }
        return;
    }
    // Kinds without a case, such as 2, leave the entry as it is.
    default: return;
    }
}

// Also false when the rules object is not available, as in the three queries that follow.
bool TObjRegeln::RegelnAktiv()
{
    auto* r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
    return r && r->IsTypAktiv(1, 1);
}

bool TObjRegeln::UebernahmeAktiv()
{
    auto* r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
    return r && r->IsTypAktiv(2, 1);
}

bool TObjRegeln::UebernahmeKategorieAktiv()
{
    auto* r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
    return r && r->IsTypAktiv(2, 2);
}

bool TObjRegeln::UebernahmeSplittAktiv()
{
    auto* r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
    return r && r->IsTypAktiv(2, 3);
}

// Built at first use and shared by its callers, together with the entry and any open run, so one
// caller must have read its results before another calls Reset.
TObjRegeln& ObjRegeln()
{
    static TObjRegeln engine;
    return engine;
}

} // namespace px::bookings
