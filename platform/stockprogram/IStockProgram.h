#pragma once
// The separate stock-portfolio program as the import sees it: its depots below owner and account
// elements, their transactions, their securities and quotes. This platform has no such program: the
// slot stays empty and the import says the program was not found. Tests install a fake.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace px::platform {

// One transaction as the program delivers it; amounts as numbers, fees as texts.
struct TStockTransaktion {
    int WertpapierID = 0;
    int OrderTyp = 0;
    QDateTime Datum;
    double Nennwert = 0, CashFlow = 0, Kurs = 0, Wechselkurs = 0, Fremdspesen = 0, Zwischengewinn = 0;
    QString Courtage, Spesen, Gebuehren, Waehrung;
    // Income transactions only.
    double Kost = 0, Kest = 0, QStAnrechenbar = 0, QStErstattbar = 0, Zast = 0, Solz = 0;
};

struct TStockWertpapier {
    QString Name, Wkn, Isin, Waehrung, Platz, Land, Branche, Segment, HalbeinkuenfteDatum, TypName, Faktor;
};

struct TStockKurs {
    QString Code, Waehrung, DatumText;
    double Kurs = 0;
};

class IStockProgram {
public:
    virtual ~IStockProgram() = default;
    // Connects under the current interface (older false) or the older one; false when that fails.
    virtual bool Verbinden(bool aeltere) = 0;
    // 1: waits for the password, 2: ready.
    virtual int Zustand() = 0;
    virtual int Anmelden(const QString& passwort) = 0;
    // IDs of the elements of a kind (11: owners).
    virtual QList<int> Elemente(int art) = 0;
    // The element's name and its children (owners give account elements, those give depots).
    virtual QList<int> Kinder(int elementId, int art, QString& name) = 0;
    // Five texts: the third the bank code, the fourth a second code, the fifth the currency.
    virtual QStringList KontoDetails(int elementId) = 0;
    virtual bool DepotWerte(int depotId, const QString& kopf, QString& name, double werte[3]) = 0;
    virtual QList<TStockTransaktion> Transaktionen(int depotId, const QDate& bis, bool ertraege) = 0;
    // Units of the currency per unit of the base currency.
    virtual double Wechselkurs(const QString& basis, const QString& waehrung, const QDate& datum) = 0;
    virtual bool Wertpapier(int wertpapierId, TStockWertpapier& wp) = 0;
    virtual QList<TStockKurs> Kurse(int depotId, const QString& kopf) = 0;
};

// The program found on this system; empty when none is installed.
inline std::unique_ptr<IStockProgram>& StockProgram()
{
    static std::unique_ptr<IStockProgram> programm;
    return programm;
}

} // namespace px::platform
