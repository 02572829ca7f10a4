#pragma once
// The page "Altersvorsorge": the product types of private pension provision, each opening its help
// topic, and an estimate of the user's pension gap with the three-page gap calculator.
#include "household/pension/uAltersvorsorgeRechner.h"
#include "shell/dialogs/frmAssistent.h"
#include "shell/global/uPXForm.h"

class QLabel;
class QLineEdit;
class QDateEdit;
class QTableWidget;

namespace px::household {

class TdlgAltersVorsorgeRechner : public shell::TdlgPXAssistent {
    Q_OBJECT
public:
    explicit TdlgAltersVorsorgeRechner(QWidget* parent = nullptr);

    // Shows the calculator's values in the fields.
    void Fuellen(const TAltersvorsorgeRechner& r);
    TAltersvorsorgeRechner& Rechner() { return m_rechner; }

    bool QueryCanGoNext(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    bool HasNextPage(QWidget* page) override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;
    void ShowHelp() override { shell::TPXForm::ShowHelp(this); }

    QWidget* SeitePerson = nullptr;
    QWidget* SeiteEinkommen = nullptr;
    QWidget* SeiteKapital = nullptr;
    QDateEdit* edGeburtsdatum = nullptr;
    QLineEdit *edEintrittsalter = nullptr, *edLaufzeit = nullptr, *edInflation = nullptr, *edSteigerung = nullptr;
    QLineEdit *edEinkommen = nullptr, *edAnspruch = nullptr, *edLueckeAktuell = nullptr;
    QLineEdit *edEinkommenZukunft = nullptr, *edAnspruchZukunft = nullptr, *edLueckeZukunft = nullptr, *edAnpassung = nullptr;
    QLineEdit *edZinssatz = nullptr, *edRentenlaufzeit = nullptr, *edOhneVerzehr = nullptr, *edMitVerzehr = nullptr;
    QLineEdit *edEigenkapital = nullptr, *edLueckeAktuell2 = nullptr, *edLueckeZukunft2 = nullptr;

private:
    // Any change of an input: all inputs into the calculator, the results into their fields.
    void Geaendert();
    bool m_gefuellt = false;
    TAltersvorsorgeRechner m_rechner;
};

// Runs the gap calculator on a copy; true (and the values taken back) when it ended with OK.
bool ExecAltersVorsorgeRechner(TAltersvorsorgeRechner& rechner);

class TFormAltersvorsorge : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormAltersvorsorge(QWidget* parent = nullptr);
    ~TFormAltersvorsorge() override;

    void ShowPage();
    void Zusammenfassung();
    bool OnAnchor(const QString& anchor);
    // The help topic of a product row.
    void ProduktHilfe(int row);

    TAltersvorsorgeRechner Rechner;
    QWidget* FormPanel = nullptr;
    QLabel* lblZusammenfassung = nullptr;
    QTableWidget* gridProdukte = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Arbeitsbereich();
    void ProduktSpalteEinpassen();
};

TFormAltersvorsorge* FormAltersvorsorge();

namespace frmAltersvorsorge {
QWidget* generateForm();
void showForm();
void destroyForm();
} // namespace frmAltersvorsorge

} // namespace px::household
