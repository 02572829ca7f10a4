#pragma once
// The grid of schedules (TFrameTermin): on the payments page, which hands it its rows, and as the
// start page's schedule block, where it loads them itself. A cell's full text shows as a hint; the
// footer link leads to the payments management.
#include <QWidget>

class QLabel;
class QTableView;

namespace px::shell {
class TObjExportToPDF;
}

namespace px::planning {

class TTerminModell;

class TFrameTermin : public QWidget {
    Q_OBJECT
public:
    // Kinds: 10 the payments page (it supplies the rows), 1 a full grid, 2 the start page block,
    // 3 a compact block without header.
    explicit TFrameTermin(QWidget* parent = nullptr);

    void Init(int art, int kontoId);
    // Keeps only the rows of these accounts (none: all).
    void NurKonten(const QList<int>& kontoIds);
    void SetFooterVersteckt(bool versteckt);
    // (rows + 1) x row height + footer + 20.
    int GetPanelHeight() const;
    int Art() const { return m_art; }
    // The TerminID of the current row, 0 without one.
    int AktuelleTerminID() const;
    // The title between two dashed lines, then the shown columns with a caption as a table.
    void ExportPDF(shell::TObjExportToPDF& doc, const QString& titel) const;
    // The full grid's columns as wide as their titles and the rows in them (the purpose takes what
    // is left); the payments page calls it once it has given the rows.
    void SpaltenAnInhalt();

    TTerminModell* Modell = nullptr;
    QTableView* DBGridTermine = nullptr;
    QWidget* FooterPanel = nullptr;
    QLabel* Label2 = nullptr;

signals:
    // A double-click on a schedule; the payments page takes it over, other kinds open that page.
    void TerminDoppelklick(int terminId);

private:
    void Spalten();

    int m_art = 1;
    int m_konto = 0;
};

// Opens a schedule in the order dialog by its kind (standing, scheduled and planning orders); for an
// order held at the bank it says how to change it when asked. True when the dialog saved.
bool TerminImDialog(int terminId, bool hinweisExtern = false);

} // namespace px::planning
