#pragma once
// The rule editor (TFormRegelEingabe, ExecRegelEingabe, ExecRegelAusBuchung): the rule as a sentence
// whose links open choosers; its value dialog and the model-booking chooser. The state lives in
// TRegelEditorZustand; the forms only ask for values.
#include "bookings/rules/uRegelEditor.h"
#include "shell/global/uPXForm.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class QTextBrowser;
class QWidget;

namespace px::bookings {

class TFormRegelEingabe : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormRegelEingabe(QWidget* parent = nullptr);

    // Loads the rule (0: a new rule of kind 6); false when the row is gone.
    bool Init(int regelId);
    // Starts with a proposed rule.
    void InitVorschlag(const TRegelEditorZustand& z);
    void LoadRegel(int typ);
    void PanelHtmlAnchorClick(const QString& anker);
    void btnOKClick();

    const TRegelEditorZustand& Zustand() const { return m_z; }

    QWidget* PanelTyp = nullptr;
    QComboBox* LBRegel = nullptr;
    QWidget* PanelName = nullptr;
    QLineEdit* EditBezeichnung = nullptr;
    QTextBrowser* PanelHtml = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void ZeigeSatz(const QString& platzhalter = QStringLiteral("..."));
    void Blinken();
    // A popup of the entries; the chosen index or -1.
    int Popup(const QStringList& eintraege);
    void WaehleEmpfaenger(bool mitUnbekannt);
    TRegelEditorZustand m_z;
    bool m_laden = false;
    QTimer* m_blink = nullptr;
    int m_blinkSchritt = 0;
};

// The value dialog: a text with its test mode, or (empty text) an amount with its tolerance.
class TFormRegelnEingabeDialog : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormRegelnEingabeDialog(QWidget* parent = nullptr);
    QLineEdit* EditText = nullptr;
    QDoubleSpinBox* EditBetrag = nullptr;
    QDoubleSpinBox* EditBereich = nullptr;
    QWidget* PanelBetrag = nullptr;
    QWidget* PanelModus = nullptr;
    QRadioButton* rbEnthaelt = nullptr;
    QRadioButton* rbBeginnt = nullptr;
    QRadioButton* rbEndet = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;
};

// The chooser of a payee's split bookings or transfers (TFormRegel9Splitt).
class TFormRegel9Splitt : public shell::TPXForm {
    Q_OBJECT
public:
    TFormRegel9Splitt(int adressId, bool splitt, QWidget* parent = nullptr);
    int GewaehlteBuchung() const;
    QTableWidget* DBGridAuswahl = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;
};

// Returns true when the rule was saved.
bool ExecRegelEingabe(int regelId);
bool ExecRegelAusBuchung(int buchungId, int kategorieId1, int empfAdressId, double betragEUR, const QString& empfaenger, const QString& kategorie1,
                         const QString& vzweck);
// Text mode when text is not empty; false on cancel.
bool ExecRegelWertEingabe(double& betrag, double& toleranz, QString& text, int& modus);
bool ExecVorlageBuchungAuswahl(int adressId, int& buchungId, bool splitt);

} // namespace px::bookings
