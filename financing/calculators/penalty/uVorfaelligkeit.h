#pragma once
// The early-repayment penalty without widgets: the PEX index rows, the rates valid at a payoff date,
// the computation on a copy of the caller's engine and the rows of the discounting account.
#include "financing/engine/uHypo.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace px {

namespace data::financing {
class TFinanzDb;
}

// One row of table PEX.
struct TPexEintrag {
    QString DatumText;          // dd.MM.yyyy
    double Jahr[10] = {};       // index rate in percent for 1 .. 10 years
    std::int32_t Tag360 = 0;
    double Datum = 0;           // program day number
};
// Every row in date order.
std::vector<TPexEintrag> LadePex(data::financing::TFinanzDb& db);
// The last row dated on or before datum; -1 when there is none.
int GueltigerPexEintrag(const std::vector<TPexEintrag>& pex, double datum);
// "Tagesgeld" and "1.Jahr" take Jahr1, "2.Jahr" .. "10.Jahr" Jahr2 .. Jahr10, "11.Jahr" Jahr10 again.
std::array<double, 12> ZinsstaffelAus(const TPexEintrag& e);

// The range an axis of the index chart gets when a zoom is undone: one increment beyond the data on
// either side; the increment is the axis's own, or leer when the data have no span.
std::pair<double, double> ZoomRahmen(double min, double max, double schritt, double leer);

// The computation of the dialog. It owns a copy of the engine, without the penalty and payoff an
// earlier computation put into the block, so the caller's engine is never touched.
class TVorfaelligkeitRechner {
public:
    explicit TVorfaelligkeitRechner(const THypo& engine);
    // Earliest and latest payoff date (program day numbers): the first event and the end of the
    // fixed-rate period (the last plan row without one).
    double FruehestesDatum() const { return m_von; }
    double SpaetestesDatum() const { return m_bis; }
    double ImRahmen(double datum) const;

    TVorfaelligkeitParam Param;
    void Berechne();
    const TVorfaelligkeitErgebnis& Ergebnis() const { return m_ergebnis; }
    // Penalty plus processing fee of the last computation (0 before).
    double Gesamt() const { return m_gesamt; }
    const THypo& Engine() const { return *m_engine; }

private:
    std::unique_ptr<THypo> m_engine;
    TVorfaelligkeitErgebnis m_ergebnis;
    double m_gesamt = 0;
    double m_von = 0;
    double m_bis = 0;
};

// The grid of the discounting account: ten columns per row and the total row ("Summe").
// "vorl. Zahllast" runs in two sums: administration rows (code 49) and payment rows.
QStringList AbzinsungskontoSpalten();
QList<QStringList> AbzinsungskontoZeilen(const TRecLst<THypoRec>& rows);

// The discounting account as a table: the ten columns above, the total row last. Qt::UserRole gives
// the row's 30/360 day number in the first column and the amounts as numbers.
class TAbzinsungskontoModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TAbzinsungskontoModell(const TRecLst<THypoRec>& rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QStringList> m_texte;
    std::vector<THypoRec> m_rows;
};

} // namespace px
