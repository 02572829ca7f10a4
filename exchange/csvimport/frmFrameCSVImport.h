#pragma once
// The table page of the import assistant: the captured table in a grid, reshaped through the
// context menu, its columns named for the booking fields, the steps recorded as a macro per account,
// and every row booked into the target account.
#include "exchange/csvimport/uCSVImport.h"
#include "exchange/tablecapture/uTableCommands.h"
#include "shell/global/uPXForm.h"

#include <QSet>
#include <QWidget>

class QAction;
class QLabel;
class QSpinBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace px::exchange {

class TCaptureModel;

// "Text hinzufügen": asks for a text (also for the value of "Spalte hinzufügen").
class TformColumnText : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TformColumnText(QWidget* parent = nullptr);
    QLineEdit* edtColText = nullptr;
};
// The entered text; false when cancelled. Tests answer through SetColumnTextFrage.
bool FrageColumnText(QWidget* parent, QString& text);
void SetColumnTextFrage(std::function<bool(QString& text)> frage);

class TFrameCSVImport : public QWidget {
    Q_OBJECT
public:
    explicit TFrameCSVImport(QWidget* parent = nullptr);
    ~TFrameCSVImport() override;

    void SetSourceKind(int kind);
    int SourceKind() const { return m_quelle; }
    void SetAccount(int kontoId);
    int Account() const { return m_konto; }
    // ueberspringen: leading lines left out (-1: those before the table's columns).
    bool LoadCsv(const QString& fileName, int ueberspringen = -1);
    bool PasteFromClipboard();
    bool DoCSVImport();

    void RunCommand(int code, const QVariantList& args);
    void ReplayMacro();
    // The naming entry of that caption (for the account kind) on the column.
    bool SpalteBenennen(int col, const QString& name);
    void MarkiereSpalte(int col, bool erste);
    void SpaltenZusammenfuehren();

    // Macro buttons.
    void MakroAufzeichnen();
    void MakroSpeichern();
    void MakroAusfuehren();

    THTMLTable& Tabelle() { return m_table; }
    TMacro& Makro() { return m_macro; }
    TCaptureModel* Model() const { return m_model; }
    QTableView* StringGrid1 = nullptr;
    QPushButton* btnAufzeichnen = nullptr;
    QPushButton* btnSpeichern = nullptr;
    QPushButton* btnAusfuehren = nullptr;
    QPushButton* btnDaten = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QLabel* lblVorspann = nullptr;
    QSpinBox* seVorspann = nullptr;

private:
    void Refresh();
    void SpaltenBreiten();
    void EintraegeAusNamen();
    // A first row of titles names the columns and leaves the table (neither is recorded): a title
    // that names a booking field gives that field, any other stays the column's name.
    void SpaltenAusTitelzeile();
    void MakroAktionenNachDaten();
    void Kontextmenue(const QPoint& pos);
    bool IstDepot() const;
    int AktuelleSpalte() const;

    THTMLTable m_table;
    TMacro m_macro;
    TCaptureModel* m_model = nullptr;
    int m_konto = 0, m_quelle = 0, m_erste = -1, m_zweite = -1;
    QString m_csvDatei, m_html;
    // Which column each naming entry belongs to (-1 none), by the entry's index.
    QList<int> m_eintragSpalte;
    // The entries a column took from its title, not from the user: they give way to the user's naming.
    QSet<int> m_ausTitel;
    // What taking the title row did to this table, as macro lines: a macro recorded on it starts
    // with them, so it replays on a table loaded as it came.
    TMacro m_titelSchritte;
};

} // namespace px::exchange
