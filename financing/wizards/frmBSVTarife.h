#pragma once
// "Tarifkonditionen" of the building-savings tariffs: every column of one tariff on seven pages,
// a record navigator and the print of the seven pages.
#include "financing/calculators/prints/DruckDlg.h"
#include "shell/global/uPXForm.h"

#include <QHash>
#include <QVariant>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;

namespace px {

namespace data::financing {
class TFinanzDb;
}

using TBausparTarifZeile = QHash<QString, QVariant>;

// The rows of the tariff table by institution, each as column name -> value.
std::vector<TBausparTarifZeile> LadeBausparTarife(data::financing::TFinanzDb& db);

// One line of a details page: its caption and the column it shows.
struct TBSVTarifFeld {
    QString Titel;
    QString Spalte;
};
// The seven pages' lines; together they name every column F001 to F146 once.
const std::vector<std::vector<TBSVTarifFeld>>& BSVTarifSeitenFelder();
// A column's text on the details pages ("-" for -1, dates as dates).
QString BSVTarifWert(const QString& spalte, const QVariant& wert);

class TDLGFMHBSVTarife : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr int kSeiten = 7;
    TDLGFMHBSVTarife(std::vector<TBausparTarifZeile> zeilen, int start = 0, QWidget* parent = nullptr);
    void Gehe(int row);
    int Zeile() const { return m_zeile; }
    int Zeilen() const { return int(m_zeilen.size()); }
    // Caption/value pairs of a page (0..6) for the current tariff.
    QList<QPair<QString, QString>> Seite(int page) const;
    // The seven pages as they are seen, each made active in turn; the active page stays.
    QList<QImage> SeitenBilder();
    // What "&Drucken" prints: the page pictures two by two under the tariff and today's date.
    TBilderReport BilderReport();
    void Drucken();

    QTabWidget* PageControl1 = nullptr;
    QLabel* LbNavigator = nullptr;
    QPushButton* btnDrucken = nullptr;
    QPushButton* btnOk = nullptr;

signals:
    // The navigator moved to another tariff (the list follows).
    void ZeileGewechselt(int row);

private:
    void zeige();
    std::vector<TBausparTarifZeile> m_zeilen;
    int m_zeile = -1;
    QList<QWidget*> m_seiten;
};

} // namespace px
