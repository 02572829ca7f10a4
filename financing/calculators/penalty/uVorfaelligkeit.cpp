/*
 * Loads the index rates of table PEX, finds the row valid at a payoff date and spreads it over a
 * ladder of twelve rates, and runs the early-repayment penalty on a private clone of the loan
 * engine. The clone is planned on construction, because the permitted payoff dates are read from
 * its events and rows. The rows of the discounting account become German text once; the table
 * model serves that text for display and the copied records as raw numbers. Program day numbers
 * (double) and 30/360 day numbers (integer) are converted wherever they meet.
 */
#include "financing/calculators/penalty/uVorfaelligkeit.h"

#include "data/financing/uFinanzDb.h"
#include "financing/engine/uDay360.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace px {

namespace {

// Day 0 of the program day numbers: day 2 is 1 January 1900, day 36526 is 1 January 2000.
QDate Basis() { return QDate(1899, 12, 30); }

// The locale is fixed, so the text does not depend on the system settings: 1234.5 with two
// decimals gives 1.234,50.
QString Zahl(double v, int decimals)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', decimals);
}

} // namespace

std::vector<TPexEintrag> LadePex(data::financing::TFinanzDb& db)
{
    std::vector<TPexEintrag> out;
    // The ascending order is what GueltigerPexEintrag relies on. A NULL date would read as day 0
    // and pass for the oldest row.
    for (const QVariantList& r : db.Rows(QStringLiteral("SELECT Datum, Jahr1, Jahr2, Jahr3, Jahr4, Jahr5, Jahr6, Jahr7, Jahr8, Jahr9, Jahr10 "
                                                         "FROM PEX WHERE Datum IS NOT NULL ORDER BY Datum ASC"))) {
        TPexEintrag e;
        // Drops a time of day; with 45000.6 the row would not yet count for a payoff on day 45000.
        e.Datum = std::floor(r.value(0).toDouble());
        e.DatumText = Basis().addDays(qint64(e.Datum)).toString(QStringLiteral("dd.MM.yyyy"));
        for (int i = 0; i < 10; ++i)
            e.Jahr[i] = r.value(i + 1).toDouble();
        e.Tag360 = DateToDay360(e.Datum);
        out.push_back(e);
    }
    return out;
}

// Searches backwards, so the first hit is the latest row and the last of several with the same
// date wins. Rows dated 100, 200 and 300 give index 1 for 250 and -1 for 99; check for -1 before
// indexing.
int GueltigerPexEintrag(const std::vector<TPexEintrag>& pex, double datum)
{
    for (int i = int(pex.size()) - 1; i >= 0; --i)
        if (pex[size_t(i)].Datum <= datum)
            return i;
    return -1;
}

std::array<double, 12> ZinsstaffelAus(const TPexEintrag& e)
{
    std::array<double, 12> s{};
    s[0] = e.Jahr[0];
    for (int i = 0; i < 10; ++i)
        s[size_t(i) + 1] = e.Jahr[i];
    s[11] = e.Jahr[9];
    return s;
}

// Without events both date limits stay 0.
TVorfaelligkeitRechner::TVorfaelligkeitRechner(const THypo& engine) : m_engine(engine.Clone())
{
    // A penalty and payoff the block carries from an earlier computation are not part of the loan.
    m_engine->DeleteVorfaelligkeit();
    m_engine->Abloesung = false;
    m_engine->CalcPlan(THypo::StdMonate);
    if (m_engine->EventCount() > 0) {
        // The fixed-rate period is added in 30/360 days, before the conversion to a program date:
        // 3600 is exactly ten years.
        const std::int32_t first = m_engine->Event(0).Tag;
        m_von = Day360ToDate(first);
        if (m_engine->ZinsFestSchreibung != 0)
            m_bis = Day360ToDate(first + m_engine->ZinsFestSchreibung);
        else if (!m_engine->Rows().IsEmpty())
            m_bis = Day360ToDate(m_engine->Rows().Last().Tag);
        else
            m_bis = m_von;
    }
}

double TVorfaelligkeitRechner::ImRahmen(double datum) const
{
    // std::clamp is undefined when the upper bound lies below the lower one, hence the max.
    return std::clamp(datum, m_von, std::max(m_von, m_bis));
}

// Set Param first; a later change to it has no effect on the results until the next call.
void TVorfaelligkeitRechner::Berechne()
{
    m_ergebnis = m_engine->CalcVorfaelligkeit(Param);
    m_gesamt = m_ergebnis.Entschaedigung + Param.Bearbeitung;
}

QStringList AbzinsungskontoSpalten()
{
    return {QStringLiteral("Datum"),       QStringLiteral("Zinstage"),      QStringLiteral("Typ"),         QStringLiteral("Bewegung"),
            QStringLiteral("Kapitalrest"), QStringLiteral("Zinssatz"),      QStringLiteral("Diskontfaktor"), QStringLiteral("abgez. Rate"),
            QStringLiteral("abgez. RsP."), QStringLiteral("vorl. Zahllast")};
}

// The account reuses plan fields: ZinsAufgelaufen holds the discounted instalment, Aenderung the
// discount factor. Payment 100, administration 5, payment 200 show 100, 5 and 300 in the last
// column; the total row shows 305 under "abgez. Rate" and 300 in the last column.
QList<QStringList> AbzinsungskontoZeilen(const TRecLst<THypoRec>& rows)
{
    QList<QStringList> out;
    double zahlungen = 0, verwaltung = 0, risiko = 0;
    for (const THypoRec& r : rows) {
        const bool admin = r.Code == HypoCode::Verwaltung;
        double& summe = admin ? verwaltung : zahlungen;
        summe += r.ZinsAufgelaufen;
        risiko += r.ZinsBasis;
        out << QStringList{Day360ToStr(r.Tag),
                           QString::number(r.Faelligkeit),
                           r.Text,
                           Zahl(r.Zahlung, 2),
                           Zahl(-r.Saldo, 2),
                           Zahl(r.Zinsen * 100, 5) + QLatin1Char('%'),
                           Zahl(r.Aenderung, 7),
                           Zahl(r.ZinsAufgelaufen, 2),
                           Zahl(r.ZinsBasis, 2),
                           Zahl(summe, 2)};
    }
    out << QStringList{QString(), QString(), QStringLiteral("Summe"), QString(), QString(), QString(), QString(),
                       Zahl(zahlungen + verwaltung, 2), Zahl(risiko, 2), Zahl(zahlungen, 2)};
    return out;
}

// Texts and records are copied, so the model does not depend on the caller's list afterwards.
TAbzinsungskontoModell::TAbzinsungskontoModell(const TRecLst<THypoRec>& rows, QObject* parent)
    : QAbstractTableModel(parent), m_texte(AbzinsungskontoZeilen(rows)), m_rows(rows.begin(), rows.end())
{
}

int TAbzinsungskontoModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_texte.size()); }

int TAbzinsungskontoModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 10; }

QVariant TAbzinsungskontoModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_texte.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_texte[index.row()].value(index.column());
    if (role == Qt::TextAlignmentRole && index.column() != 2)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    // The total row has a text but no record, so this bound keeps it out of m_rows. Column 5
    // yields the fraction: 0.045 where the display says 4,50000%.
    if (role == Qt::UserRole && index.row() < int(m_rows.size())) {
        const THypoRec& r = m_rows[size_t(index.row())];
        switch (index.column()) {
        case 0: return r.Tag;
        case 1: return r.Faelligkeit;
        case 2: return r.Code;
        case 3: return r.Zahlung;
        case 4: return -r.Saldo;
        case 5: return r.Zinsen;
        case 6: return r.Aenderung;
        case 7: return r.ZinsAufgelaufen;
        case 8: return r.ZinsBasis;
        default: return QVariant();
        }
    }
    return QVariant();
}

QVariant TAbzinsungskontoModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return AbzinsungskontoSpalten().value(section);
    return QVariant();
}

std::pair<double, double> ZoomRahmen(double min, double max, double schritt, double leer)
{
    // A range of 2 to 5 with step 0.5 becomes 1.5 to 5.5. A step of zero or less also falls back
    // to leer, so the axis gets a span even then.
    const double inc = max == min || schritt <= 0 ? leer : schritt;
    return {min - inc, max + inc};
}

} // namespace px
