#include "platform/stockprogram/DemoBoerse.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <cmath>

namespace px::platform {

namespace {

constexpr int kInhaber = 1;
constexpr int kKontoElement = 10;

TStockWertpapier Stamm(const char* name, const char* wkn, const char* isin, const char* typ)
{
    TStockWertpapier w;
    w.Name = QString::fromUtf8(name);
    w.Wkn = QString::fromLatin1(wkn);
    w.Isin = QString::fromLatin1(isin);
    w.Waehrung = QStringLiteral("EUR");
    w.Platz = QStringLiteral("Xetra");
    w.Land = QStringLiteral("Deutschland");
    w.TypName = QString::fromUtf8(typ);
    w.Faktor = QStringLiteral("1");
    return w;
}

// The valuation date of the request header ("DD.MM.YYYY";...), else today.
QDate Stichtag(const QString& kopf)
{
    const QDate d = QDate::fromString(kopf.section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('"')), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? d : now().date();
}

} // namespace

TDemoBoerseStand DemoBoerseStand()
{
    TDemoBoerseStand s;
    s.inhaber = QStringLiteral("Max Mustermann");
    s.kontoElement = QStringLiteral("Demobank Wertpapiere");
    s.kontoDetails = {QStringLiteral("Demobank"), QStringLiteral("Depot"), QStringLiteral("333 555 55"), QString(), QStringLiteral("EUR")};
    s.wertpapiere = {{1, Stamm("Beispiel Industrie AG", "A0DEMO", "DE000A0DEMO0", "Aktie"), 48.20},
                     {2, Stamm("Weltaktien Fonds", "A0FOND", "DE000A0FOND5", "Fonds"), 66.10},
                     {3, Stamm("Demo Solar AG", "A0SOLR", "DE000A0SOLR2", "Aktie"), 23.45}};
    // The sample's depot: its purchases are the sample's own bookings; the program adds its quotes.
    TDemoDepot giro{100, QStringLiteral("Depot Demobank"), {{1, 50}, {2, 20}}, {}, {}};
    // A depot kept only in the stock program: the import assistant creates it with its purchase.
    TDemoDepot eigenes{101, QStringLiteral("Kursomat Musterdepot"), {{3, 100}}, {}, {}};
    TStockTransaktion kauf;
    kauf.WertpapierID = 3;
    kauf.OrderTyp = 25; // purchase, as the program numbers it
    kauf.Datum = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    kauf.Nennwert = 100;
    kauf.Kurs = 19.80;
    kauf.CashFlow = -1989.90;
    kauf.Wechselkurs = 1;
    kauf.Spesen = QStringLiteral("9,90");
    kauf.Waehrung = QStringLiteral("EUR");
    eigenes.transaktionen << kauf;
    s.depots = {giro, eigenes};
    return s;
}

TDemoBoerse::TDemoBoerse(TDemoBoerseStand stand) : m_stand(std::move(stand)) {}

bool TDemoBoerse::Verbinden(bool aeltere)
{
    // The stand-in speaks the current interface only.
    return !aeltere;
}

QList<int> TDemoBoerse::Elemente(int art) { return art == 11 ? QList<int>{kInhaber} : QList<int>{}; }

QList<int> TDemoBoerse::Kinder(int elementId, int art, QString& name)
{
    if (elementId == kInhaber && art == 11) {
        name = m_stand.inhaber;
        return {kKontoElement};
    }
    if (elementId == kKontoElement && art == 9) {
        name = m_stand.kontoElement;
        QList<int> ids;
        for (const TDemoDepot& d : m_stand.depots)
            ids << d.id;
        return ids;
    }
    name.clear();
    return {};
}

QStringList TDemoBoerse::KontoDetails(int elementId) { return elementId == kKontoElement ? m_stand.kontoDetails : QStringList(); }

bool TDemoBoerse::DepotWerte(int depotId, const QString& kopf, QString& name, double werte[3])
{
    const TDemoDepot* d = Depot(depotId);
    werte[0] = werte[1] = werte[2] = 0;
    if (!d)
        return false;
    name = d->name;
    const QDate tag = Stichtag(kopf);
    for (const auto& [wp, anzahl] : d->bestand)
        werte[2] += anzahl * Kurs(wp, tag);
    werte[2] = std::round(werte[2] * 100) / 100;
    return true;
}

QList<TStockTransaktion> TDemoBoerse::Transaktionen(int depotId, const QDate& bis, bool ertraege)
{
    QList<TStockTransaktion> liste;
    if (const TDemoDepot* d = Depot(depotId))
        for (const TStockTransaktion& t : ertraege ? d->ertraege : d->transaktionen)
            if (!bis.isValid() || t.Datum.date() <= bis)
                liste << t;
    return liste;
}

double TDemoBoerse::Wechselkurs(const QString& basis, const QString& waehrung, const QDate&)
{
    if (waehrung == basis || waehrung == QLatin1String("EUR"))
        return 1;
    return waehrung == QLatin1String("USD") ? 1.16 : 1;
}

bool TDemoBoerse::Wertpapier(int wertpapierId, TStockWertpapier& wp)
{
    const TDemoWertpapier* p = Papier(wertpapierId);
    if (!p)
        return false;
    wp = p->stamm;
    return true;
}

QList<TStockKurs> TDemoBoerse::Kurse(int depotId, const QString& kopf)
{
    QList<TStockKurs> kurse;
    const TDemoDepot* d = Depot(depotId);
    if (!d)
        return kurse;
    const QDate tag = Stichtag(kopf);
    for (const auto& [wp, anzahl] : d->bestand) {
        Q_UNUSED(anzahl);
        if (const TDemoWertpapier* p = Papier(wp))
            kurse << TStockKurs{p->stamm.Wkn, p->stamm.Waehrung, tag.toString(QStringLiteral("ddMMyyyy")), Kurs(wp, tag)};
    }
    return kurse;
}

double TDemoBoerse::Kurs(int wertpapierId, const QDate& tag) const
{
    const TDemoWertpapier* p = Papier(wertpapierId);
    if (!p || !tag.isValid())
        return 0;
    // Within one percent of the base, the same on every call for the same day.
    const qint64 n = QDate(1899, 12, 30).daysTo(tag);
    const double schwankung = double(n % 21 - 10) / 1000.0;
    return std::round(p->basisKurs * (1 + schwankung) * 100) / 100;
}

const TDemoDepot* TDemoBoerse::Depot(int depotId) const
{
    for (const TDemoDepot& d : m_stand.depots)
        if (d.id == depotId)
            return &d;
    return nullptr;
}

const TDemoWertpapier* TDemoBoerse::Papier(int wertpapierId) const
{
    for (const TDemoWertpapier& p : m_stand.wertpapiere)
        if (p.id == wertpapierId)
            return &p;
    return nullptr;
}

} // namespace px::platform
