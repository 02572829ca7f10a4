#pragma once
// The budget chart of a category on the category details page: it keeps the category's tree, budget
// and period as the category's key=value entry reads them.
#include <QWidget>

QT_BEGIN_NAMESPACE
class QChartView;
class QLabel;
QT_END_NAMESPACE

namespace px::planning {

class TFrameKategorieBudget : public QWidget {
    Q_OBJECT
public:
    explicit TFrameKategorieBudget(QWidget* parent = nullptr);
    // Reads the category; an unknown one keeps the values read before.
    void LoadKategorie(int kategorieId);

    int KategorieID = 0;
    int Jahr = 0, Monat = 0, Tag = 0;
    int BaumID = 0;
    double Budget = 0;
    int ZeitraumMonat = 0;

    QChartView* Chart = nullptr;
    QLabel* LabelBudget = nullptr;
};

} // namespace px::planning
