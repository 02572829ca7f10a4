/*
 * Supplies the data for asset and due-date reports. BerichtKontoListe turns the stored account
 * selection into an optional id list, which LeseKontoWerte and LeseTermine use to restrict their
 * rows. The account values, in cents, can then go to GruppiereVermoegen, which merges and sorts
 * them. No list at all and an empty list mean different things throughout.
 */
#include "reports/overview/uVermoegen.h"

#include "base/AccountTexts.h"
#include "base/IdList.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/uDzoSql.h"
#include "shell/main/uMainCommands.h"

#include <QCollator>
#include <algorithm>
#include <cmath>
#include <memory>

namespace px::reports {

namespace {
qint64 Cent(double euro) { return std::llround(euro * 100.0); }
} // namespace

// Maps an account type to the class used as the grouping key: 0 and 1 are assets, 2 is
// liabilities. Types not listed fall into 3, which has no class name.
int VermoegenKlasse(int t)
{
    switch (t) {
    case 101: case 102: case 103: case 105:
        return 0;
    case 201: case 202: case 204: case 205: case 206: case 401: case 402: case 501: case 502:
        return 1;
    case 301: case 302: case 303: case 304:
        return 2;
    default:
        return 3;
    }
}

QString VermoegenKlassenName(int klasse)
{
    switch (klasse) {
    case 0: return QStringLiteral("Barmittel (Aktiva)");
    case 1: return QStringLiteral("Geldanlage (Aktiva)");
    case 2: return QStringLiteral("Verbindlichkeiten (Passiva)");
    default: return QString();
    }
}

// Builds the rows according to artKonto: 1 merges by account type, 2 by class, 3 into a single
// total, and other values keep one row per account. Merged rows add up their cents, so two
// accounts of type 101 with 5000 and 2500 become one row with 7500 in mode 1.
QList<TVermoegenZeile> GruppiereVermoegen(const QList<TKontoWert>& konten, int artKonto)
{
    QList<TVermoegenZeile> zeilen;
    // Finds the row whose kontoTyp equals the key. That field holds the account type in mode 1 but
    // the class in mode 2. The pointer is used at once, because a later append may move the rows.
    const auto zeileMit = [&zeilen](int schluessel) -> TVermoegenZeile* {
        for (auto& z : zeilen)
            if (z.kontoTyp == schluessel)
                return &z;
        return nullptr;
    };
    for (const TKontoWert& k : konten) {
        // Accounts of type 601 are left out in every mode, including the total.
        if (k.typ == 601)
            continue;
        switch (artKonto) {
        case 1:
            if (TVermoegenZeile* z = zeileMit(k.typ))
                z->cent += k.cent;
            else
                zeilen.append({KontoTypName(k.typ), k.cent, k.typ});
            break;
        case 2: {
            const int klasse = VermoegenKlasse(k.typ);
            if (TVermoegenZeile* z = zeileMit(klasse))
                z->cent += k.cent;
            else
                zeilen.append({klasse == 3 ? k.name : VermoegenKlassenName(klasse), k.cent, klasse});
            break;
        }
        case 3:
            // One total over every account.
            if (zeilen.isEmpty())
                zeilen.append({QStringLiteral("Summe über alles"), k.cent, 0});
            else
                zeilen.first().cent += k.cent;
            break;
        default:
            zeilen.append({k.name, k.cent, k.typ});
            break;
        }
    }
    // German collation sorts umlauts next to their base letters, where a plain string comparison
    // would put them after Z. The stable sort keeps rows with equal names in input order.
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(zeilen.begin(), zeilen.end(), [&c](const TVermoegenZeile& a, const TVermoegenZeile& b) { return c.compare(a.kontoname, b.kontoname) < 0; });
    return zeilen;
}

// Blank text gives nullopt, meaning no selection. Text without enclosing brackets, or that
// ParseIdList rejects, gives an empty list and a message if fehler is not null; fehler is left
// untouched otherwise.
std::optional<QList<int>> BerichtKontoListe(const QString& text, QString* fehler)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QList<int> ids;
    if (!t.startsWith(QLatin1Char('(')) || !t.endsWith(QLatin1Char(')')) || !ParseIdList(t, ids)) {
        if (fehler)
            *fehler = QStringLiteral("Die Kontenauswahl des Berichts ist ungültig: ") + text;
        // Returns a fresh empty list rather than nullopt, so that a broken selection matches no
        // account instead of being taken for no restriction.
        return QList<int>();
    }
    return ids;
}

bool KontoInBericht(const std::optional<QList<int>>& liste, int kontoId)
{
    return liste && liste->contains(kontoId);
}

QList<TKontoWert> LeseKontoWerte(int berichtTyp, const std::optional<QList<int>>& liste, double stichtag)
{
    QList<TKontoWert> werte;
    if (!GlobalDatabase)
        return werte;
    const bool schulden = berichtTyp == 23 || berichtTyp == 24;
    // Everything booked up to the end of the reference day counts.
    const double grenze = std::floor(stichtag) + 0.99999;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT KontoID, Kontoname, KontoTyp, KreditFPlanId, KreditId, KreditAuto FROM KontoIntern ORDER BY KontoID"), {}))
        return werte;
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* depot = GlobalDzoAs<TDZODepotOrder>(GlobalDzo::DepotOrder);
    const auto& kreditStand = shell::ShellDienste().KreditStand;
    TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        TKontoWert k;
        k.id = d->FieldAt(r, 0).AsInteger();
        k.name = d->FieldAt(r, 1).AsString();
        k.typ = d->FieldAt(r, 2).AsInteger();
        // With a list, only its accounts count. Without one, report types 23 and 24 return
        // nothing, while the others take every account.
        if (liste ? !KontoInBericht(liste, k.id) : schulden)
            continue;
        const int plan = d->FieldAt(r, 3).AsInteger(), kredit = d->FieldAt(r, 4).AsInteger();
        const bool automatisch = d->FieldAt(r, 5).AsInteger() != 0;
        double wert = 0;
        // The loan calculation is used only for type 304 with both ids set, the automatic flag on
        // and a KreditStand function installed. If one of these is missing, the loan is valued by
        // its bookings like the other types below 400.
        if (k.typ == 304 && plan != -1 && kredit != -1 && automatisch && kreditStand)
            wert = kreditStand(k.id, stichtag);
        else if (k.typ == 304 || k.typ < 400)
            wert = buchung ? buchung->GetSummeBisDatum(k.id, grenze) : 0;
        else
            wert = depot ? depot->GetDepotstand(k.id, stichtag) : 0;
        k.cent = Cent(wert);
        werte.append(k);
    }
    return werte;
}

// Packs unit and count into one number: every 3 weeks is 3, every 3 months is 103. Week counts
// must stay below 100 to remain distinct from month codes.
int IntervallCode(bool wocheMonat, int turnus)
{
    return wocheMonat ? turnus : turnus + 100;
}

QString IntervallText(int code)
{
    switch (code) {
    // Has to be caught before the general month rule, which would read it as 9899 months.
    case 9999: return QStringLiteral("Sonderintervall!");
    // A count of 0 means once in either unit, hence both codes.
    case 0: case 100: return QStringLiteral("Einmalig");
    case 1: return QStringLiteral("Wöchentlich");
    case 101: return QStringLiteral("Monatlich");
    case 103: return QStringLiteral("Vierteljährlich");
    case 106: return QStringLiteral("Halbjährlich");
    case 112: return QStringLiteral("Jährlich");
    case 124: return QStringLiteral("Alle 2 Jahre");
    default:
        break;
    }
    if (code >= 2 && code <= 99)
        return QStringLiteral("Alle %1 Wochen").arg(code);
    if (code > 100)
        return QStringLiteral("Alle %1 Monate").arg(code - 100);
    return QString();
}

QList<TTerminZeile> LeseTermine(int art, bool mitZeitraum, double von, double bis, const std::optional<QList<int>>& liste)
{
    QList<TTerminZeile> zeilen;
    if (!GlobalDatabase)
        return zeilen;
    QString sql = QStringLiteral("SELECT Empfaenger, WocheMonat, Turnus, NextTermin, Inhaberkontoname, BetragEUR FROM Termine "
                                 "WHERE SplittID = 0 AND Art BETWEEN :artVon AND :artBis");
    // An art of 0 selects the kinds 10 to 13, any other value 35 to 38.
    QList<entities::TBoundValue> werte = {entities::BindInt(QStringLiteral("artVon"), art == 0 ? 10 : 35),
                                          entities::BindInt(QStringLiteral("artBis"), art == 0 ? 13 : 38)};
    if (mitZeitraum) {
        sql += QStringLiteral(" AND NextTermin >= :von AND NextTermin < :bis");
        // The upper bound is exclusive and one day on: a bis of 45010.5 gives 45011, so the whole
        // last day is included.
        werte << entities::BindFloat(QStringLiteral("von"), std::floor(von)) << entities::BindFloat(QStringLiteral("bis"), std::floor(bis) + 1);
    }
    // Without a list the condition is dropped and the dates of all accounts are read.
    if (liste)
        sql += QStringLiteral(" AND KontoID IN ") + FormatIdList(*liste);
    sql += QStringLiteral(" ORDER BY NextTermin, TerminID");
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(), sql, werte))
        return zeilen;
    TVXDataSet* d = q->GetDataSet();
    // Fields are read by position, so the order must match the SELECT list above.
    for (int r = 0; r < d->RecordCount(); ++r)
        zeilen.append({d->FieldAt(r, 0).AsString(), IntervallCode(d->FieldAt(r, 1).AsInteger() != 0, d->FieldAt(r, 2).AsInteger()),
                       d->FieldAt(r, 3).AsFloat(), d->FieldAt(r, 4).AsString(), Cent(d->FieldAt(r, 5).AsFloat())});
    return zeilen;
}

} // namespace px::reports
