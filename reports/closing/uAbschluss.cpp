#include "reports/closing/uAbschluss.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"
#include "reports/evaluation/uAuswertungModelle.h"
#include "reports/overview/uVergleich.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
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

QString AbschlussBetrag(qint64 cent) { return BetragText(cent) + QStringLiteral(" €"); }

TAbschlussSpalten AbschlussSpalten(int panelBreite)
{
    const int h = std::max(panelBreite, 0) / 2;
    TAbschlussSpalten s;
    s.rechts = h - 20;
    s.breite = std::max(h - 60, 0);
    return s;
}

namespace {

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

// What one period gathers from the bookings: per day for the course, per category for the top five
// and the pie.
struct TSammler {
    struct TKategorie {
        qint64 cent = 0;
        TRang erste;
    };
    explicit TSammler(TAbschlussPeriode& periode) : p(periode), von(std::floor(periode.von)), bis(std::floor(periode.bis) + 1) {}
    TAbschlussPeriode& p;
    double von, bis; // day bounds [von, bis), unused for code 0
    std::map<qint64, TAbschlussTag> tage;
    std::unordered_map<int, TKategorie> kategorien;
    qint64 davor = 0;               // the union's bookings before this period's start

    // A balance (an opening balance, a carry-forward) moves the course but is no income or expense.
    void Nimm(double valuta, qint64 cent, int kat, int id, bool zaehlt)
    {
        if (p.code != 0 && valuta < von) {
            davor += cent;
            return;
        }
        if (p.code != 0 && valuta >= bis)
            return;
        TAbschlussTag& t = tage[qint64(std::floor(valuta))];
        ++t.anzahl;
        t.cent += cent;
        if (!zaehlt)
            return;
        (cent > 0 ? p.einnahmen : p.ausgaben) += cent;
        if (cent >= 0 || kat == 0)
            return;
        const TRang rang{valuta, id};
        auto [it, neu] = kategorien.try_emplace(kat, TKategorie{0, rang});
        it->second.cent += cent;
        if (!neu && rang < it->second.erste)
            it->second.erste = rang;
    }

    void Abschliessen(qint64 vorDerMenge, const QHash<int, QString>& namen)
    {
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
        // The pie's legend names categories, as the table beside it does.
        p.pie = BauePie(jeKategorie, p.ausgaben);
        p.top5 = BaueTop5(jeKategorie);
        // Without bounds every booking is drawn, so the course starts at nothing.
        p.startSaldo = p.code != 0 ? vorDerMenge + davor : 0;
        p.verlauf = BaueVerlauf(p.startSaldo, tagesSummen);
    }
};

// Both periods and their start balances from one read of the bookings in table order, summed here
// (sorting a year of bookings in the engine costs more than the sums). The accounts that count are
// read first and the bookings kept by their account here: a join looks each booking's account up.
void LesePerioden(TAbschlussPeriode (&perioden)[2], const QHash<int, QString>& namen)
{
    std::vector<TSammler> sammler;
    bool offen = false;
    double von = 0;
    for (TAbschlussPeriode& p : perioden) {
        TSammler s(p);
        offen = offen || p.code == 0;
        von = sammler.empty() ? s.von : std::min(von, s.von);
        sammler.push_back(std::move(s));
    }
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // A booking without its account row or with an account type of none never counts, as in the join.
    std::unordered_set<int> konten;
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp <> 601"), {})) {
        TVXDataSet* d = q->GetDataSet();
        for (int r = 0, n = d->RecordCount(); r < n; ++r)
            konten.insert(d->FieldAt(r, 0).AsInteger());
    }
    // With a period without bounds every booking counts in it; the start balances then go unused.
    // Otherwise the months before the earlier period's come from the kept sums, so that only the
    // bookings from its month on are read, not those of every year before.
    qint64 vorDerMenge = 0;
    QString ab;
    QList<entities::TBoundValue> werte;
    if (!offen && !konten.empty()) {
        const QDate start = dateFromDayNumber(von);
        const double monat = toDayNumber(QDate(start.year(), start.month(), 1));
        const QList<int> ids(konten.begin(), konten.end());
        if (const std::optional<std::int64_t> davor = entities::SummeVorMonat(GlobalDatabase, ids, monat, {1, 2})) {
            vorDerMenge = *davor;
            ab = QStringLiteral(" AND Valuta >= :ab");
            werte << entities::BindFloat(QStringLiteral("ab"), monat);
        }
    }
    if (!konten.empty() &&
        entities::OpenBound(q.get(),
                            QStringLiteral("SELECT KontoID, Valuta, Round(BetragEUR * 100), KategorieID1, BuchungID, Art FROM Buchung WHERE KategorieID1 <> 1 "
                                           "AND KategorieID1 <> 2 AND KontoID IS NOT NULL") + ab,
                            werte)) {
        TVXDataSet* d = q->GetDataSet();
        for (int r = 0, n = d->RecordCount(); r < n; ++r) {
            if (!konten.count(d->FieldAt(r, 0).AsInteger()))
                continue;
            const TVXField tag = d->FieldAt(r, 1);
            const TVXField betrag = d->FieldAt(r, 2);
            const qint64 cent = std::llround(betrag.AsFloat());
            if (!offen && !tag.IsNull() && tag.AsFloat() < von) {
                vorDerMenge += cent;
                continue;
            }
            if (tag.IsNull() && !offen)
                continue;
            const int kat = d->FieldAt(r, 3).AsInteger(), id = d->FieldAt(r, 4).AsInteger();
            const bool zaehlt = entities::ZaehltAlsEinnahmeAusgabe(kat, d->FieldAt(r, 5).AsInteger());
            for (TSammler& s : sammler)
                s.Nimm(tag.AsFloat(), cent, kat, id, zaehlt);
        }
    }
    for (TSammler& s : sammler)
        s.Abschliessen(vorDerMenge, namen);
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
    LesePerioden(a.p, KategorieNamen());
    b->Seek(berichtId);
    return a;
}

} // namespace px::reports
