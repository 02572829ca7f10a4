/*
 * Turns rows of the table LVTarife into offers of an insurance-backed loan, shows them in a list
 * and copies a chosen one into a loan block. LadeLVTarife reads the rows offering one period,
 * BerechneLVTarif derives an offer from a row's columns, and TLVTarifModell holds the finished
 * offers for a view. UebernehmeLVTarif works from the loan amount and payout date already in the
 * block, so both must be set before the call.
 */
#include "financing/wizards/uLVTarif.h"

#include "base/NumberDate.h"
#include "data/financing/uFinanzDb.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uKreditObjects.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

namespace px {

namespace {

// Rows carry texts in number columns at times ("2", "2,5"): both forms are read.
double zahl(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t.toDouble();
    }
    return v.toDouble();
}

QString memo(const QVariant& v)
{
    QString t = v.toString();
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t.remove(QStringLiteral("<BR>"));
}

QString zahlText(double v)
{
    QLocale de(QLocale::German, QLocale::Germany);
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'g', 15);
}

} // namespace

// ProJahr comes from c alone; f picks the Termin letter within the branch for c, and Tag is set
// only with the letter t. Codes outside 2 to 4 keep the default Termin, as do f 0 for codes 2 and
// 3 and f 30 for code 4.
TTarifRhythmus LVVerrechnung(int c, int f)
{
    TTarifRhythmus r;
    r.ProJahr = RatenRhythmus(c, 0).ProJahr;
    if (c == 2 || c == 3) {
        if (f == 1 || f == 30 || f == 90)
            r.Termin = QLatin1Char('v');
        else if (f == 15 || f == 45)
            r.Termin = QLatin1Char('m');
        else if (f != 0) {
            r.Termin = QLatin1Char('t');
            // f counts back from the end of the period at 30 days a month: with ProJahr 4 the
            // period has 3 * 30 = 90 days, so f 80 gives Tag 10. The max prevents a division by
            // zero.
            r.Tag = (12 / std::max(1, r.ProJahr)) * 30 - f;
        }
    } else if (c == 4) {
        if (f == 1)
            r.Termin = QLatin1Char('v');
        else if (f == 15)
            r.Termin = QLatin1Char('m');
        else if (f != 30) {
            r.Termin = QLatin1Char('t');
            r.Tag = f;
        }
    }
    // A day of 0 arises when f equals the whole period (ProJahr 2, f 180: 180 - 180) or when code
    // 4 comes with f 0.
    if (r.Termin == QLatin1Char('t') && r.Tag == 0)
        r.Tag = 1;
    return r;
}

TLVTarif BerechneLVTarif(const QHash<QString, QVariant>& spalten, int periode)
{
    TLVTarif t;
    t.Basis = BerechneTarif(spalten, std::clamp(periode, 0, 2));
    const TTarifRhythmus v = LVVerrechnung(int(zahl(spalten.value(QStringLiteral("F0-53")))), int(zahl(spalten.value(QStringLiteral("F0-54")))));
    t.VProJahr = v.ProJahr;
    t.VTermin = v.Termin;
    t.TagV = v.Tag;
    return t;
}

std::vector<TLVTarif> LadeLVTarife(data::financing::TFinanzDb& db, int periode)
{
    const int p = std::clamp(periode, 0, 2);
    const QStringList cols = db.Columns(QStringLiteral("LVTarife"));
    std::vector<TLVTarif> out;
    // Only lenders that offer the period; the column name comes from the clamped index alone.
    const QString sql = QStringLiteral("SELECT * FROM LVTarife WHERE CAST(coalesce([F0-%1], 0) AS REAL) <> 0 ORDER BY [F0-1] ASC, [Index] ASC")
                            .arg(75 + p);
    for (const QVariantList& r : db.Rows(sql)) {
        // SELECT * gives bare values, so names are matched by position; this relies on Columns
        // listing them in the table's order.
        QHash<QString, QVariant> spalten;
        for (int i = 0; i < cols.size() && i < r.size(); ++i)
            spalten.insert(cols[i], r[i]);
        TLVTarif t = BerechneLVTarif(spalten, p);
        if (t.Basis.Block)
            out.push_back(std::move(t));
    }
    return out;
}

QString LVTarifInfoText(const TLVTarif& t)
{
    const THypoTarif& b = t.Basis;
    auto s = [&](const char* c) { return b.Wert(QString::fromLatin1(c)).toString(); };
    auto z = [&](const char* c) { return zahlText(zahl(b.Wert(QString::fromLatin1(c)))); };
    auto m = [&](const char* c) { return memo(b.Wert(QString::fromLatin1(c))); };
    const QString nl = QStringLiteral("\r\n");
    QString klein;
    if (zahl(b.Wert(QStringLiteral("F0-16"))) != 0)
        klein = QStringLiteral("Darlehen unter\t") + z("F0-14") + QStringLiteral(" werden abgelehnt.") + nl;
    else
        klein = QStringLiteral("Aufschlag für Darlehen unter:\t") + z("F0-14") + nl + QStringLiteral("von:\t\t\t") + z("F0-17") + QStringLiteral("%") + nl;
    return QStringLiteral("Aktualisiert am:\t") + b.ZDatumText() + QStringLiteral(":") + nl + b.Institut + nl + nl + QStringLiteral("Ausgewiesen:\t")
           + zahlText(b.Effz) + QStringLiteral("% effektiv") + nl + QStringLiteral("Mindestdarlehen:\t") + z("F0-12") + nl + klein + nl
           + QStringLiteral("Zinsaufschlag bis 80% des Beleihwertes:") + nl + s("F0-67") + nl + nl + QStringLiteral("Tel.:\t") + s("F0-3") + nl
           + QStringLiteral("Fax: \t") + s("F0-4") + nl + nl + QStringLiteral("EMail:") + nl + s("F0-5") + nl + QStringLiteral("Internet:") + nl
           + s("F0-6") + nl + nl + QStringLiteral("Anmerkung zu Tilgungsersatz:") + nl + m("F0-50") + nl + nl + QStringLiteral("Weitere Bemerkungen:")
           + nl + m("F0-68");
}

// Overwrites the block in place, but Termin, VMNTermin, DatumStart and TeilZuschlag are written
// only when the offer has a usable value; otherwise the block keeps what it had.
void UebernehmeLVTarif(const TLVTarif& t, TKreditLebenObject& k, double euroFaktor, double euKurs)
{
    const THypoTarif& b = t.Basis;
    auto wert = [&](const char* c) { return zahl(b.Wert(QString::fromLatin1(c))); };
    k.NominalZins = b.Zins;
    k.ZinsFestSchreibung = b.ZBindung * 360;
    // Needs ZinsFestSchreibung from the line above, in days of a 360-day year: a ZBindung of 10
    // gives 3600 days, added to the payout date in the same day count.
    k.DatumVertragEnde = Day360ToDate(DateToDay360(k.DatumAuszahlung) + k.ZinsFestSchreibung);
    k.Institut = b.Institut.left(50);
    // The discount is what the payout rate leaves of 100: Ausz 98 gives 2 percent, and a
    // NominalBetrag of 200000 then makes DisagioDEM 4000.
    k.DisagioProz = 100 - b.Ausz;
    k.DisagioDEM = k.NominalBetrag * k.DisagioProz / 100.0;
    k.DisagioMitFinanz = true;
    k.KreditGebuehrProz = wert("F0-22");
    k.KreditGebuehrDEM = k.NominalBetrag * k.KreditGebuehrProz / 100.0;
    k.KreditgebMitFinanz = true;
    k.BereitstellungsZinsen = wert("F0-28");
    // The engine counts the commitment-free period in months of 30 days.
    k.ZinsfreieMonate = static_cast<std::int16_t>(BereitstellungsfreieTage(wert("F0-29"), int(wert("F0-30"))) / 30);
    // The table's amounts are euro; a plan counting in DEM converts them.
    const double c = euroFaktor != 1.0 ? 1.0 : euKurs;
    // With F0-73 at 0 the amount counts twelve times, so 2 becomes 24 before the currency factor;
    // with another value it counts once.
    k.KontoFuehrungsgebuehr = wert("F0-70") * c * (wert("F0-73") == 0 ? 12 : 1);
    k.KontengebMitFin = true;
    if (const int r = RhythmusCode(t.VProJahr); r >= 0)
        k.Termin = static_cast<std::uint8_t>(r);
    if (const int v = TerminCode(t.VTermin); v >= 0) {
        k.VMNTermin = static_cast<std::uint8_t>(v);
        // Only code 3 sets a start date, built from the payout's year, its month plus one and
        // TagV.
        if (v == 3) {
            const QDate a = dateFromDayNumber(k.DatumAuszahlung);
            k.DatumStart = SafeEncodeDate(a.year(), a.month() + 1, t.TagV);
        }
    }
    if (wert("F0-32") > 0 && wert("F0-31") == 0)
        k.TeilZuschlag = wert("F0-32");
    k.Infos = LVTarifInfoText(t).left(32000);
}

// ------------------------------------------------------------------ list model

void TLVTarifModell::SetTarife(std::vector<TLVTarif> tarife)
{
    // The reset brackets the swap so that attached views drop their indexes into the old list.
    beginResetModel();
    m_tarife = std::move(tarife);
    endResetModel();
}

int TLVTarifModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tarife.size()); }
int TLVTarifModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant TLVTarifModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_tarife.size()))
        return {};
    const THypoTarif& t = m_tarife[index.row()].Basis;
    // Raw values suit sorting: as numbers 95 comes before 100, while the display texts would put
    // "100,00" ahead of "95,00".
    if (role == Qt::UserRole) {
        switch (index.column()) {
        case 0: return t.Institut;
        case 1: return t.Ausz;
        case 2: return t.Beleihung;
        case 3: return t.Effz;
        default: return t.ZDatum;
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return t.Institut;
    case 1: return germanLocale().toString(t.Ausz, 'f', 2);
    case 2: return QString::number(int(t.Beleihung));
    case 3: return germanLocale().toString(t.Effz, 'f', 2);
    default: return t.ZDatumText();
    }
}

QVariant TLVTarifModell::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, o, role);
    static const char* const namen[] = {"Institut", "Auszahlung", "Beleihung", "Effektivzins", "gültig seit"};
    return section >= 0 && section < 5 ? QString::fromUtf8(namen[section]) : QVariant();
}

} // namespace px
