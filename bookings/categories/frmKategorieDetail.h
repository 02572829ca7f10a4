/*
 * Declares a page built around one category ID: ShowPage takes the ID, and the read-only accessors
 * hand out the state held for it, such as the name to save, the assignments and the axis limits of
 * the chart. The widgets are public members, the loaded values private. The category list opens
 * the page through the free functions at the end, calling generateForm before showForm with the
 * ID.
 */
#pragma once
// The category details page: name, VAT rate and assignments of one category, a bar chart and the
// list of the bookings that carry it, and its budget frame.
#include "shell/global/uPXForm.h"

#include <QString>

class QChartView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace px::bookings {

class TFormKategorieDetail : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormKategorieDetail(QWidget* parent = nullptr);
    ~TFormKategorieDetail() override;

    void ShowPage(int kategorieId);
    bool OnAnchor(const QString& anchor);
    void btnUebernehmenEnabled(bool on);
    void Speichern();
    // The name edit gained or lost the focus.
    void NameEintritt();
    void NameVerlassen();
    void MwStVerlassen();
    // The picker of an assignment (tree 2..5) returned an ID.
    void SetBaumZuordnung(int baum, int id);
    void BaumButtonClick(int baum);
    void AndereKategorie();
    void BuchungDoppelklick(int row);

    int KategorieID() const { return m_id; }
    int BaumID() const { return m_baum; }
    bool Gefunden() const { return m_gefunden; }
    QString NameZuSpeichern() const { return m_name; }
    bool Umbenennen() const { return m_umbenennen; }
    // Trees 2 to 5 map to slots 0 to 3, so tree 4 reads m_zuordnung[2]. Tree 1 and numbers outside
    // the range answer 0 instead of reading past the array.
    int Zuordnung(int baum) const { return baum >= 2 && baum <= 5 ? m_zuordnung[baum - 2] : 0; }
    double AchseMin() const { return m_achseMin; }
    double AchseMax() const { return m_achseMax; }
    int Balken() const { return m_balken; }

    QWidget* FormPanel = nullptr;
    QLabel* LabelKategorieName = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLineEdit* EditBezeichnung = nullptr;
    QLineEdit* EditMwStSatz = nullptr;
    QLineEdit* BEditBaum[4] = {nullptr, nullptr, nullptr, nullptr};
    QToolButton* BEditBaumButton[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* LabelBaum[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* btnUebernehmen = nullptr;
    QChartView* Chart = nullptr;
    QWidget* FrameKategorieBudget1 = nullptr;
    QTableView* GridKategorieInBuchung = nullptr;
    QStandardItemModel* Buchungen = nullptr;

protected:
    // Qt calls this for events of objects the page is installed on as a filter; returning true
    // keeps the event from its target.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LadeBuchungen();
    void LadeBudget();
    void ZeichneChart();
    void Arbeitsbereich();

    QGroupBox* m_diagramm = nullptr;
    // With these start values KategorieID() answers 0 and BaumID() answers 1 until something is
    // assigned.
    int m_id = 0, m_baum = 1, m_fest = 0, m_balken = 0;
    int m_zuordnung[4] = {0, 0, 0, 0};
    QString m_name, m_nameBeimEintritt;
    double m_mwst = 0, m_achseMin = 0, m_achseMax = 0;
    bool m_gefunden = false, m_umbenennen = false;
};

TFormKategorieDetail* FormKategorieDetail();
namespace frmKategorieDetail {
QWidget* generateForm();
void destroyForm();
void showForm(int kategorieId);
} // namespace frmKategorieDetail

} // namespace px::bookings
