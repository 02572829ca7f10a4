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
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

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

// A booking's place in date order, for the ties of equal amounts and sums.
struct TRang {
    double valuta = 0;
    int id = 0;
    bool operator<(const TRang& o) const { return valuta < o.valuta || (valuta == o.valuta && id < o.id); }
};

// The period's bookings are read once, as numbers in table order, and summed here: per day for the
// course, per category for the top five, and the five largest single expenses for the pie; sorting
// a year of bookings in the engine costs more than the sums. The value-date bounds stay off the
// index: a period of most of the file reads faster in table order.
void LesePeriode(TAbschlussPeriode& p, const QHash<int, QString>& namen)
{
    QString bedingung;
    QList<entities::TBoundValue> werte;
    if (p.code != 0) {
        bedingung = QStringLiteral(" AND +Buchung.Valuta >= :von AND +Buchung.Valuta < :bis");
        werte << entities::BindFloat(QStringLiteral("von"), std::floor(p.von)) << entities::BindFloat(QStringLiteral("bis"), std::floor(p.bis) + 1);
    }
    struct TKategorie {
        qint64 cent = 0;
        TRang erste;
    };
    struct TEinzeln {
        qint64 cent;
        TRang rang;
        int kat;
    };
    std::map<qint64, TAbschlussTag> tage;
    std::unordered_map<int, TKategorie> kategorien;
    std::vector<TEinzeln> groesste; // at most five, ascending
    auto vor = [](const TEinzeln& a, const TEinzeln& b) { return a.cent < b.cent || (a.cent == b.cent && a.rang < b.rang); };
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        const QString sql = QStringLiteral("SELECT Buchung.Valuta, Round(Buchung.BetragEUR * 100), Buchung.KategorieID1, Buchung.BuchungID ") +
                            kBuchungsmenge + bedingung;
        if (entities::OpenBound(q.get(), sql, werte)) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r) {
                const double valuta = d->FieldAt(r, 0).AsFloat();
                const qint64 cent = std::llround(d->FieldAt(r, 1).AsFloat());
                const int kat = d->FieldAt(r, 2).AsInteger();
                (cent > 0 ? p.einnahmen : p.ausgaben) += cent;
                TAbschlussTag& t = tage[qint64(std::floor(valuta))];
                ++t.anzahl;
                t.cent += cent;
                if (cent >= 0 || kat == 0)
                    continue;
                const TRang rang{valuta, d->FieldAt(r, 3).AsInteger()};
                auto [it, neu] = kategorien.try_emplace(kat, TKategorie{0, rang});
                it->second.cent += cent;
                if (!neu && rang < it->second.erste)
                    it->second.erste = rang;
                const TEinzeln e{cent, rang, kat};
                if (groesste.size() < 5 || vor(e, groesste.back())) {
                    groesste.insert(std::upper_bound(groesste.begin(), groesste.end(), e, vor), e);
                    if (groesste.size() > 5)
                        groesste.pop_back();
                }
            }
        }
    }
    QList<TAbschlussTag> tagesSummen;
    tagesSummen.reserve(qsizetype(tage.size()));
    for (auto& [tag, t] : tage) {
        t.tag = double(tag);
        tagesSummen.append(t);
    }
    // One entry per category in the order of its first expense: the top five keep their ties.
    std::vector<std::pair<TRang, int>> folge;
    folge.reserve(kategorien.size());
    for (const auto& [kat, k] : kategorien)
        folge.emplace_back(k.erste, kat);
    std::sort(folge.begin(), folge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TAbschlussBuchung> jeKategorie;
    for (const auto& [rang, kat] : folge)
        jeKategorie.append({rang.valuta, kategorien[kat].cent, kat, namen.value(kat)});
    QList<TAbschlussBuchung> pie;
    for (const auto& e : groesste)
        pie.append({e.rang.valuta, e.cent, e.kat, namen.value(e.kat)});
    p.pie = BauePie(pie, p.ausgaben);
    p.top5 = BaueTop5(jeKategorie);
    // Without bounds every booking is drawn, so the course starts at nothing.
    p.startSaldo = 0;
    if (p.code != 0) {
        std::unique_ptr<TVXSqlBase> s(GlobalDatabase->CreateSql());
        p.startSaldo = std::llround(entities::FirstFloat(s.get(), QStringLiteral("SELECT Sum(Round(Buchung.BetragEUR * 100)) ") + kBuchungsmenge +
                                                                      QStringLiteral(" AND +Buchung.Valuta < :stichtag"),
                                                         {entities::BindFloat(QStringLiteral("stichtag"), std::floor(p.von))}, 0));
    }
    p.verlauf = BaueVerlauf(p.startSaldo, tagesSummen);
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
