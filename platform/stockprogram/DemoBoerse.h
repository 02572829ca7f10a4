#pragma once
// The stock-portfolio program as it stands in on this machine, as the simulated bank stands in for
// the banking component: one owner with the sample's depot "Depot Demobank" and a second depot of
// its own, the securities of both and a quote for each on the day asked. It keeps no files; its
// state is built in code, and tests change it through the same structures.
#include "platform/stockprogram/IStockProgram.h"

#include <QList>
#include <QString>

namespace px::platform {

struct TDemoDepot {
    int id = 0;
    QString name;
    // Securities (IDs of TDemoWertpapier) and the number held, for the depot's value.
    QList<std::pair<int, double>> bestand;
    QList<TStockTransaktion> transaktionen, ertraege;
};

struct TDemoWertpapier {
    int id = 0;
    TStockWertpapier stamm;
    // The quote the program gives: the base quote moved by a small amount that changes from day to day.
    double basisKurs = 0;
};

struct TDemoBoerseStand {
    QString inhaber;
    QString kontoElement;
    QStringList kontoDetails; // five texts: bank, kind, bank code, second code, currency
    QList<TDemoDepot> depots;
    QList<TDemoWertpapier> wertpapiere;
};

// The built-in demo: the sample database's depot and its two securities, and a depot with one
// purchase of a third security.
TDemoBoerseStand DemoBoerseStand();

class TDemoBoerse : public IStockProgram {
public:
    explicit TDemoBoerse(TDemoBoerseStand stand = DemoBoerseStand());

    bool Verbinden(bool aeltere) override;
    int Zustand() override { return 2; }
    int Anmelden(const QString&) override { return 2; }
    QList<int> Elemente(int art) override;
    QList<int> Kinder(int elementId, int art, QString& name) override;
    QStringList KontoDetails(int elementId) override;
    bool DepotWerte(int depotId, const QString& kopf, QString& name, double werte[3]) override;
    QList<TStockTransaktion> Transaktionen(int depotId, const QDate& bis, bool ertraege) override;
    double Wechselkurs(const QString& basis, const QString& waehrung, const QDate& datum) override;
    bool Wertpapier(int wertpapierId, TStockWertpapier& wp) override;
    QList<TStockKurs> Kurse(int depotId, const QString& kopf) override;

    // The quote of a security on a day (two decimals).
    double Kurs(int wertpapierId, const QDate& tag) const;
    TDemoBoerseStand& Stand() { return m_stand; }

private:
    const TDemoDepot* Depot(int depotId) const;
    const TDemoWertpapier* Papier(int wertpapierId) const;
    TDemoBoerseStand m_stand;
};

} // namespace px::platform
