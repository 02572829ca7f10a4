#pragma once
// The insurance-backed loan wizard: eight pages on a stacked widget over the widget-free flow.
#include "financing/wizards/uAssistentFelder.h"
#include "financing/wizards/uLVAssi.h"
#include "shell/global/uPXForm.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace px {

namespace controls {
class TFloatEdit;
}
class TTeilZGrid;

class TfrmLVAssi : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TfrmLVAssi(QWidget* parent = nullptr);
    TLVAssiLogik& Logik() { return m_logik; }
    // The values of a block (ExecLVAssi's way in); the block itself is not kept.
    void Vorbelegen(const TKreditLebenObject& block);
    std::unique_ptr<TKreditLebenObject> Ergebnis() { return std::move(m_ergebnis); }
    void Zinskonditionen();

    QStackedWidget* Seiten = nullptr;
    QLabel* lblHeaderText = nullptr;
    QLabel* apInfo = nullptr;
    // The info panel: the focused control's hint, else the page's.
    TAssistentInfo* Info = nullptr;
    controls::TFloatEdit* EDNominalBetrag = nullptr;
    QDateEdit* VertragsabsDate = nullptr;
    controls::TFloatEdit* EDDisagioBetrag = nullptr;
    controls::TFloatEdit* EDDisagioProz = nullptr;
    QCheckBox* CBMitFinanziert = nullptr;
    controls::TFloatEdit* EDKreditGebuehrDEM = nullptr;
    controls::TFloatEdit* EDKreditGebuehrProz = nullptr;
    QCheckBox* CBKreditgebMitFinanz = nullptr;
    QLabel* AuszahlungsBetragLB = nullptr;
    controls::TFloatEdit* EDNominalZins = nullptr;
    QDateEdit* DPZinsfestschreibung = nullptr;
    QPushButton* SCButton1 = nullptr;
    QButtonGroup* Intervalle = nullptr;
    QButtonGroup* Termine = nullptr;
    QDateEdit* VerrechnungDate = nullptr;
    controls::TFloatEdit* FloatEdit1 = nullptr;
    QCheckBox* SCCheckbox1 = nullptr;
    QRadioButton* btnTeilAusZ = nullptr;
    QRadioButton* RadioButton33 = nullptr;
    TTeilZGrid* StringGridTeilZ = nullptr;
    controls::TFloatEdit* EDBereitstellungsZinsen = nullptr;
    controls::TFloatEdit* EDTeilZuschlag = nullptr;
    controls::TFloatEdit* EDTeilZinsZuschlag = nullptr;
    QDateEdit* DPZinsfreieMonate = nullptr;
    QButtonGroup* BereitZinsAt = nullptr;
    QLineEdit* EDBezeichnung = nullptr;
    QLineEdit* EDInsitut = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* seite(int index);
    controls::TFloatEdit* zahl(QWidget* parent, const QString& name, int nachkomma, double TLVAssiLogik::*feld,
                               std::optional<TLVAssiLogik::Feld> kopplung);
    QDateEdit* datum(QWidget* parent, const QString& name, double TLVAssiLogik::*feld, std::function<void()> danach = {});
    void anzeigen();
    void initPage();
    void weiter();
    void zurueck();
    void tabelleHolen();

    TLVAssiLogik m_logik;
    std::unique_ptr<TKreditLebenObject> m_ergebnis;
    std::vector<std::function<void()>> m_anzeige;
    bool m_schreibt = false;
};

// The wizard on a new block carrying name, amount, contract date and the replaced block's index:
// true with the built block in its place; false leaves nothing (the given block is consumed).
bool ExecLVAssi(std::unique_ptr<TKreditLebenObject>& block, QWidget* parent = nullptr);

} // namespace px
