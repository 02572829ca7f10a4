#pragma once
// The insurance-backed loan calculator ("Versicherungsdarlehen") with its premium dialog and notes
// window: it edits a private copy of the caller's block and hands it back on OK only.
#include "financing/calculators/forms/uDarlehenForm.h"
#include "financing/wizards/uLVLogik.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace px {

// The notes of the block while the calculator is open; one window at a time.
class TDlgNotizLV : public QDialog {
    Q_OBJECT
public:
    TDlgNotizLV(TKreditLebenObject& block, QWidget* parent);
    QPlainTextEdit* NotizenMemo = nullptr;

private:
    TKreditLebenObject* m_block;
};
TDlgNotizLV* ShowNotizLV(TKreditLebenObject& block, QWidget* owner);

// The premium dialog ("Beitragsberechnung").
class TLVBeitragLZ : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TLVBeitragLZ(const TLVBeitragWerte& werte, QWidget* parent = nullptr);
    const TLVBeitragWerte& Werte() const { return m_werte; }
    TLVBeitragRechner& Rechner() { return m_rechner; }
    // The four searches as the buttons in front of their fields run them.
    void CalcRendite();
    void CalcDarlehensbetrag();
    void CalcBeitrag();
    void CalcLaufzeit();

    controls::TFloatEdit* EDNominalBetrag = nullptr;
    controls::TFloatEdit* EDBeitragsBetrag = nullptr;
    controls::TFloatEdit* EDNominalZins = nullptr;
    QDateEdit* BeitragBisDate = nullptr;
    QPushButton* btnUebernehmen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void lesen();
    void zeigen();
    TLVBeitragWerte m_werte;
    TLVBeitragRechner m_rechner;
    std::vector<std::function<void()>> m_anzeige;
    bool m_schreibt = false;
};
// True on "Übernehmen" with the values written back; false leaves them as they were.
bool ExecLVBeitragLZ(TLVBeitragWerte& werte, QWidget* parent = nullptr);

class TLebensversicherungsForm : public TDarlehenForm<TKreditLebenObject, TLVLogik, TLVLogik::Termin> {
    Q_OBJECT
public:
    enum Seite { Grunddaten, Beitraege, Gebuehren, Teilauszahlungen, Ueberblick };

    explicit TLebensversicherungsForm(QWidget* parent = nullptr);
    ~TLebensversicherungsForm() override;

    void SetBaustein(const TKreditLebenObject& block);
    void ShowPageByIndex(int index) { seiteZeigen(PageControl, index); }
    void ShowUebersicht();
    const TLVUeberblick& Uebersicht() const { return m_ueberblick; }

    QTabWidget* PageControl = nullptr;
    QDateEdit* DateAuszahlung = nullptr;
    QDateEdit* DateStart = nullptr;
    QComboBox* CBVMNTermin = nullptr;
    QComboBox* CBTermin = nullptr;
    QLineEdit* EDLaufZeit = nullptr;
    QDateEdit* DateVertragsEnde = nullptr;
    QDateEdit* DPZinsfestschreibung = nullptr;
    controls::TFloatEdit* FENZB = nullptr;
    controls::TFloatEdit* EDBeitragsBetrag = nullptr;
    QComboBox* CBBeitragZahlungen = nullptr;
    QDateEdit* BeitragVonDate = nullptr;
    QDateEdit* BeitragBisDate = nullptr;
    QLineEdit* EDDynJahre = nullptr;
    controls::TFloatEdit* EDDynProz = nullptr;
    controls::TFloatEdit* EDBeitragSofort = nullptr;
    controls::TFloatEdit* EDDisagioDEM = nullptr;
    controls::TFloatEdit* EDDisagioProz = nullptr;
    QCheckBox* CBDisagioMitFinanziert = nullptr;
    controls::TFloatEdit* EDKontoFuehrungsgebuehr = nullptr;
    QCheckBox* CBKontengebMitFin = nullptr;
    controls::TFloatEdit* EDKreditGebuehrDEM = nullptr;
    controls::TFloatEdit* EDKreditGebuehrProz = nullptr;
    QCheckBox* CBKreditgebMitFinanz = nullptr;
    QWidget* pCommentBasis = nullptr;
    QPushButton* EDGetBestZins = nullptr;
    QPushButton* TransparentButton1 = nullptr;
    QPushButton* btnInfos = nullptr;
    QPushButton* TransparentButton10 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void anzeigen() override;

private:
    QWidget* seiteGrunddaten();
    QWidget* seiteBeitraege();
    QWidget* seiteGebuehren();
    QWidget* seiteUeberblick();
    QLineEdit* ganz(const QString& name, std::int32_t TKreditLebenObject::*feld, std::optional<TLVLogik::Termin> regel);
    void seiteGewechselt(int index);
    void ok();
    void beitragsrechner();
    void konditionen();

    TLVUeberblick m_ueberblick;
    QLabel* m_auszahlung = nullptr;
    QPointer<TDlgNotizLV> m_notiz;
};

// The block is replaced by the edited copy on OK (its engines refilled) and left as it was on cancel.
bool ExecLebensversicherungsForm(std::unique_ptr<TKreditLebenObject>& block, bool plan, bool flag, QWidget* parent = nullptr);

} // namespace px
