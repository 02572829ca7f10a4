#pragma once
// The import assistant: the sources, their pages, and Fertigstellen running the matching importer.
#include "exchange/assistant/uImportFluss.h"
#include "shell/dialogs/frmAssistent.h"
#include "shell/global/uPXForm.h"

#include <QHash>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTextBrowser;
class QPushButton;
class QComboBox;

namespace px::exchange {

class TFrameCSVImport;

// The date order question of the QIF import: 0 day first, 1 month first, -1 cancelled.
class TFormAskDateFormat : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAskDateFormat(QWidget* parent = nullptr);
    void FillPreview(const QStringList& zeilen);
    int Antwort() const;
    QRadioButton* rbTagMonat = nullptr;
    QRadioButton* rbMonatTag = nullptr;
    QTableWidget* StringGridBuchungen = nullptr;
};
int AskDateFormat(const QStringList& zeilen);

class TdlgImportAssistent : public shell::TdlgPXAssistent {
    Q_OBJECT
public:
    explicit TdlgImportAssistent(QWidget* parent = nullptr);

    // Fills the sources and chooses the start page; StartImport then shows the wizard modally.
    void Vorbereiten(int kind);
    void StartImport(int kind);
    void FillDatenquellen();
    int AktuelleQuelle() const;
    // The target account (0 none) and its name in the edit.
    void SetZielKonto(int kontoId);
    int ZielKonto() const { return m_zielKonto; }
    QWidget* Seite(const QString& name) const { return m_seiten.value(name); }
    bool Ergebnis() const { return m_ergebnis; }

    bool QueryCanLeavePage(QWidget* page) override;
    bool QueryCanGoNext(QWidget* page) override;
    bool HasNextPage(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    // Back leads to the source page also from a page the assistant was started on.
    bool PrevPage() override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;
    bool DoFinish() override;
    void ShowHelp() override;

    QTableWidget* tblDatenquelle = nullptr;
    QTextBrowser* HilfePanel = nullptr;
    QWidget* pnlZielKonto = nullptr;
    QLineEdit* dfImportZielKonto = nullptr;
    QPushButton* btnZielKonto = nullptr;
    QPushButton* dfKontoAnlegen = nullptr;
    QDateEdit* dfImportierenAb = nullptr;
    QLineEdit* dfQIFDatei = nullptr;
    QRadioButton* rbKategorienKeine = nullptr;
    QRadioButton* rbKategorienErweitern = nullptr;
    QRadioButton* rbKategorienErsetzen = nullptr;
    QLineEdit* dfCSVDateiname = nullptr;
    QLineEdit* dfDTADatei = nullptr;
    QLabel* lblDTAInfo = nullptr;
    // The name of the account the import creates when the file's account is not there.
    QLineEdit* dfDTAKontoname = nullptr;
    QLabel* lblKontoname = nullptr;
    QLineEdit* dfKennwort = nullptr;
    QLineEdit* dfModernCashFolder = nullptr;
    QLineEdit* dfArchivDateiname = nullptr;
    QLineEdit* dfDateinameEMailZV = nullptr;
    TFrameCSVImport* FrameCSVImport = nullptr;

private:
    QWidget* NeueSeite(const QString& name, const QString& titel);
    void ZielKontoWaehlen();
    void KontoAnlegen();
    void ZielPanelAuf(QWidget* seite, int position);
    bool DoImport();
    bool DoImportQIF();

    QHash<QString, QWidget*> m_seiten;
    QList<TDatenquelle> m_quellen;
    int m_zielKonto = 0;
    bool m_ergebnis = false;
};

// Opens the assistant on a source (0: the source page); false on the sample database without
// showing anything, and when it ends without a successful import.
bool ExecImportAssistent(int kind);

} // namespace px::exchange
