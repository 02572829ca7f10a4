#include "reports/closing/uAbschluss.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"
#include "reports/overview/uVergleich.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>

namespace px::reports {

QList<TAbschlussPunkt> BauePie(const QList<TAbschlussBuchung>& buchungen, qint64 ausgaben)
{
    QList<TAbschlussBuchung> aus;
    for (const auto& b : buchungen)
        if (b.cent < 0 && b.kategorieId != 0)
            aus.append(b);
    std::stable_sort(aus.begin(), aus.end(), [](const TAbschlussBuchung& a, const TAbschlussBuchung& b) { return a.cent < b.cent; });
    QList<TAbschlussPunkt> pie;
    qint64 summe = 0;
    for (int i = 0; i < std::min<qsizetype>(5, aus.size()); ++i) {
        pie.append({double(i), aus[i].cent, aus[i].kategorie});
        summe += aus[i].cent;
    }
    pie.append({double(pie.size()), ausgaben - summe, QStringLiteral("Alle Anderen")});
    return pie;
}

QList<TAbschlussPunkt> BaueTop5(const QList<TAbschlussBuchung>& buchungen)
{
    QList<TAbschlussPunkt> gruppen;
    QHash<QString, int> index;
    for (const auto& b : buchungen) {
        if (b.cent >= 0 || b.kategorieId == 0)
            continue;
        const QString key = QString::number(b.kategorieId) + QLatin1Char('|') + b.kategorie;
        const auto it = index.constFind(key);
        if (it == index.constEnd()) {
            index.insert(key, int(gruppen.size()));
            gruppen.append({double(b.kategorieId), b.cent, b.kategorie});
        } else {
            gruppen[*it].cent += b.cent;
        }
    }
    std::stable_sort(gruppen.begin(), gruppen.end(), [](const TAbschlussPunkt& a, const TAbschlussPunkt& b) { return a.cent < b.cent; });
    if (gruppen.size() > 5)
        gruppen.resize(5);
    return gruppen;
}

QList<TAbschlussPunkt> BaueVerlauf(qint64 start, const QList<TAbschlussTag>& tage)
{
    QList<TAbschlussPunkt> punkte;
    punkte.reserve(tage.size() + 1);
    qint64 saldo = start;
    double offset = 0;
    double tagDavor = -1;
    for (const auto& t : tage) {
        if (t.anzahl <= 0)
            continue;
        const double tag = std::floor(t.tag);
        // Added step by step as each booking would: the same offsets to the last bit.
        for (int i = (!punkte.isEmpty() && tag == tagDavor) ? 0 : 1; i < t.anzahl; ++i)
            offset += 0.001;
        tagDavor = tag;
        saldo += t.cent;
        punkte.append({tag + offset, saldo, formatDate(tag) + QStringLiteral(" €")});
    }
    if (!punkte.isEmpty())
        punkte.append({tagDavor + offset + 0.1, saldo, formatDate(tagDavor) + QStringLiteral(" €")});
    return punkte;
}

QString AbschlussBetrag(qint64 cent)
{
    return QString::number(double(cent) / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" €");
}

namespace {

const QString kBuchungsmenge = QStringLiteral("FROM Buchung INNER JOIN KontoIntern ON Buchung.KontoID = KontoIntern.KontoID "
                                              "WHERE KontoIntern.KontoTyp <> 601 AND Buchung.KategorieID1 <> 1 AND Buchung.KategorieID1 <> 2");

// The category names of tree 1 by ID, read once for both periods.
QHash<int, QString> KategorieNamen()
{
    QHash<int, QString> namen;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT KategorieID, Kategoriename FROM Kategorie"), {})) {
        TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            namen.insert(d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsString());
    }
    return namen;
}

// The period's bookings are summed by the engine: per day and category for the figures, the top
// five categories and the course, and the five largest single expenses for the pie. The value-date
// bounds stay off the index: a period of most of the file reads faster in table order.
void LesePeriode(TAbschlussPeriode& p, const QHash<int, QString>& namen)
{
    QString bedingung;
    QList<entities::TBoundValue> werte;
    if (p.code != 0) {
        bedingung = QStringLiteral(" AND +Buchung.Valuta >= :von AND +Buchung.Valuta < :bis");
        werte << entities::BindFloat(QStringLiteral("von"), std::floor(p.von)) << entities::BindFloat(QStringLiteral("bis"), std::floor(p.bis) + 1);
    }
    QList<TAbschlussTag> tage;
    QList<TAbschlussBuchung> ausgabenJeTag; // per day and category, in the order the bookings come
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        const QString sql = QStringLiteral("SELECT Tag, Kat, Count(*), Sum(CASE WHEN c > 0 THEN c ELSE 0 END), Sum(CASE WHEN c < 0 THEN c ELSE 0 END), "
                                           "Sum(c < 0) FROM (SELECT CAST(Buchung.Valuta AS INTEGER) AS Tag, Buchung.KategorieID1 AS Kat, "
                                           "Round(Buchung.BetragEUR * 100) AS c, Buchung.BuchungID AS id ") +
                            kBuchungsmenge + bedingung + QStringLiteral(") GROUP BY Tag, Kat ORDER BY Tag, Min(id)");
        if (entities::OpenBound(q.get(), sql, werte)) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r) {
                const double tag = d->FieldAt(r, 0).AsFloat();
                const int kat = d->FieldAt(r, 1).AsInteger();
                const int anzahl = d->FieldAt(r, 2).AsInteger();
                const qint64 ein = std::llround(d->FieldAt(r, 3).AsFloat()), aus = std::llround(d->FieldAt(r, 4).AsFloat());
                p.einnahmen += ein;
                p.ausgaben += aus;
                if (tage.isEmpty() || tage.last().tag != tag)
                    tage.append({tag, 0, 0});
                tage.last().anzahl += anzahl;
                tage.last().cent += ein + aus;
                if (d->FieldAt(r, 5).AsInteger() > 0 && aus < 0)
                    ausgabenJeTag.append({tag, aus, kat, namen.value(kat)});
            }
        }
    }
    QList<TAbschlussBuchung> groesste;
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        const QString sql = QStringLiteral("SELECT Buchung.Valuta, Round(Buchung.BetragEUR * 100) AS c, Buchung.KategorieID1 ") + kBuchungsmenge + bedingung +
                            QStringLiteral(" AND Buchung.KategorieID1 <> 0 AND Round(Buchung.BetragEUR * 100) < 0 ORDER BY c, Buchung.Valuta, "
                                           "Buchung.BuchungID LIMIT 5");
        if (entities::OpenBound(q.get(), sql, werte)) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r) {
                const int kat = d->FieldAt(r, 2).AsInteger();
                groesste.append({d->FieldAt(r, 0).AsFloat(), std::llround(d->FieldAt(r, 1).AsFloat()), kat, namen.value(kat)});
            }
        }
    }
    p.pie = BauePie(groesste, p.ausgaben);
    p.top5 = BaueTop5(ausgabenJeTag);
    // Without bounds every booking is drawn, so the course starts at nothing.
    p.startSaldo = 0;
    if (p.code != 0) {
        std::unique_ptr<TVXSqlBase> s(GlobalDatabase->CreateSql());
        p.startSaldo = std::llround(entities::FirstFloat(s.get(), QStringLiteral("SELECT Sum(Round(Buchung.BetragEUR * 100)) ") + kBuchungsmenge +
                                                                      QStringLiteral(" AND +Buchung.Valuta < :stichtag"),
                                                         {entities::BindFloat(QStringLiteral("stichtag"), std::floor(p.von))}, 0));
    }
    p.verlauf = BaueVerlauf(p.startSaldo, tage);
}

} // namespace

TAbschluss LeseAbschluss(int berichtId)
{
    TAbschluss a;
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    if (!b || !GlobalDatabase || !b->Seek(berichtId))
        return a;
    const int codes[2] = {b->GetZeitraum(), b->GetZeitraum2()};
    const double min[2] = {b->GetDatumMin(), b->GetDatumMin2()}, max[2] = {b->GetDatumMax(), b->GetDatumMax2()};
    for (int n = 0; n < 2; ++n) {
        TAbschlussPeriode& p = a.p[n];
        p.code = codes[n];
        p.von = p.code == 11 ? min[n] : ZeitraumDatum(p.code, true);
        p.bis = p.code == 11 ? max[n] : ZeitraumDatum(p.code, false);
        p.name = GetZeitraumText(p.code);
    }
    a.suffix = QStringLiteral("(") + a.p[0].name + QStringLiteral(" / ") + a.p[1].name + QStringLiteral(")");
    const QHash<int, QString> namen = KategorieNamen();
    for (auto& p : a.p)
        LesePeriode(p, namen);
    b->Seek(berichtId);
    return a;
}

} // namespace px::reports
