#pragma once
// The closing statement (TFrameAbschluss): two periods side by side in four blocks (income versus
// expenses, the largest expenses as pies, the five largest expense categories, the balance course).
#include "reports/closing/uAbschluss.h"

#include <QScrollArea>

class QBoxLayout;
class QLabel;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace px::reports {

class TFrameAbschluss : public QScrollArea {
    Q_OBJECT
public:
    explicit TFrameAbschluss(QWidget* parent = nullptr);
    void LoadBericht(int berichtId);
    // Writes the four blocks into the open PDF document.
    void PdfAusgabe(const QString& titel);

    const TAbschluss& Daten() const { return m_daten; }

    QLabel *LabelEA = nullptr, *LabelWA = nullptr, *LabelTA = nullptr, *LabelVV = nullptr, *LabelErklaerung = nullptr,
           *LabelErklaerung2 = nullptr;
    QLabel *LabelZ1 = nullptr, *LabelZ2 = nullptr, *LabelZ1Ein = nullptr, *LabelZ1Aus = nullptr, *LabelZ2Ein = nullptr,
           *LabelZ2Aus = nullptr, *LabelDiffEin = nullptr, *LabelDiffAus = nullptr, *LabelSumme1 = nullptr, *LabelSumme2 = nullptr,
           *lbDifferenz = nullptr;
    QTableView *DBGridVergleich = nullptr, *DBGridKatMonat1 = nullptr, *DBGridKatMonat2 = nullptr;
    QStandardItemModel *MDEinVersusAus = nullptr, *MDKatMonat1 = nullptr, *MDKatMonat2 = nullptr;
    QChartView *ChartMonat1 = nullptr, *ChartMonat2 = nullptr, *ChartVerlaufMonat1 = nullptr, *ChartVerlaufMonat2 = nullptr;

    // The block panels' width the halves are laid out in.
    int PanelBreite() const;
    // Halves too narrow for what they show stand one below the other.
    bool Untereinander() const { return m_untereinander; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Block(QVBoxLayout* v, QWidget* links, QWidget* rechts);
    void Anordnen();
    void FillPie(QChartView* chart, const TAbschlussPeriode& p);
    void FillVerlauf(QChartView* chart, const TAbschlussPeriode& p);
    void FillKategorien(QStandardItemModel* m, const TAbschlussPeriode& p);
    TAbschluss m_daten;
    QList<QWidget*> m_haelften;
    QList<QBoxLayout*> m_zeilen;
    bool m_untereinander = false;
};

} // namespace px::reports
