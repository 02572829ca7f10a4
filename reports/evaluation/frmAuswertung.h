#pragma once
// The evaluation window (TFormAuswertung, page "Auswertung"): one evaluation full size in an
// evaluation frame of host kind 1, with the work area's groups, customising, reset, save as, print,
// spreadsheet export and, for closings, PDF.
#include "shell/global/uPXForm.h"

#include <QPointer>
#include <functional>

class QAbstractItemModel;
class QMenu;

namespace px::reports {

class TFrameAuswertung;

class TFormAuswertung : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAuswertung(QWidget* parent = nullptr);
    ~TFormAuswertung() override;

    void ShowPage(int berichtId);
    void ArbeitsbereichGenerieren();
    bool OnAnchor(const QString& anchor);
    void PrintAuswertung();
    // Title, period, chart (as vectors) and tables of what the window shows, through the PDF driver.
    void PdfAuswertung();

    TFrameAuswertung* Frame() const { return m_frame.data(); }
    int BerichtID() const { return m_berichtId; }
    bool DruckenAn() const { return m_drucken; }
    bool PdfAn() const { return m_pdf; }
    // The anchors the work area shows now, in order.
    QStringList Anker() const { return m_anker; }
    // The work area's links as the popup menu of the frame's grids and chart: one section per work-area
    // section, each action runs its anchor. The caller owns the menu.
    QMenu* KontextMenue(QWidget* parent);

    // The target of the spreadsheet export (empty: cancelled); default a save dialog.
    std::function<QString()> ExcelDatei;

    QWidget* PanelForm = nullptr;

private:
    void Excel();
    void ExportModell(const QAbstractItemModel* modell);
    void RegisterPage();

    QPointer<TFrameAuswertung> m_frame;
    int m_berichtId = 0;
    bool m_drucken = true, m_pdf = false;
    QStringList m_anker;
    struct TMenueEintrag {
        QString abschnitt, anker, titel;
    };
    QList<TMenueEintrag> m_menue;
};

TFormAuswertung* FormAuswertung();

namespace frmAuswertung {
QWidget* generateForm();
void destroyForm();
void showForm(int berichtId);
} // namespace frmAuswertung

// Writes the model's rows (display texts; amounts as numbers) with its column titles into an .xlsx
// file through a temporary file beside it. The error text, empty on success.
QString ExportModellXlsx(const QAbstractItemModel& modell, const QString& datei);

} // namespace px::reports
