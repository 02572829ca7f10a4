#pragma once
// The page "Förderrente": the subsidised pension products compared for the stored household (or a
// default one) on the pension calculator, with the provider details of a row. Without the
// calculator the page says so and stays empty; the program goes on.
#include "household/pension/uFoerderStand.h"
#include "household/pension/uTarifvergleich.h"
#include "shell/global/uPXForm.h"

#include <QTimer>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace px::household {

class TdlgFoerderung;

class TFormTarifvergleichPX : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormTarifvergleichPX(QWidget* parent = nullptr);
    ~TFormTarifvergleichPX() override;

    void ShowPage();
    // Restarts the 400 ms wait before the next computation.
    void Aendern();
    void Berechnen();
    void ShowVertragsdetails(int row);
    bool OnAnchor(const QString& anchor);
    // Stores the inputs when there are any.
    void Speichern();
    // The subsidy assistant on the household (new: from the defaults); true when it ended with OK.
    bool ExecuteAssistent(bool neu);
    TdlgFoerderung* Assistent() const { return m_assistent.get(); }

    bool DatenVorhanden = false;
    TFoerderStand Stand;
    TFoerderSeitenwerte Seite;
    QWidget* FormPanel = nullptr;
    QLabel* lblTitel = nullptr;
    QLabel* lblHinweis = nullptr;
    QComboBox* cmbWertentwicklung = nullptr;
    QCheckBox* chkInaktive = nullptr;
    QTableWidget* gridVergleich = nullptr;
    QTimer Timer;
    rente::TAVProxy* Rechner() const { return m_av.get(); }
    const rente::TTarifvergleich* Vergleich() const { return m_vergleich.get(); }

private:
    void Arbeitsbereich();
    void Fuellen();
    std::unique_ptr<rente::TAVProxy> m_av;
    std::unique_ptr<rente::TTarifvergleich> m_vergleich;
    std::unique_ptr<TdlgFoerderung> m_assistent;
};

TFormTarifvergleichPX* FormTarifvergleichPX();

namespace frmTarifvergleichPX {
QWidget* generateForm();
void showForm();
void destroyForm();
} // namespace frmTarifvergleichPX

} // namespace px::household
