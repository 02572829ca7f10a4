/*
 * Declares a dialog that plugs into TdlgPXAssistent by overriding its page hooks: the hooks decide
 * whether a page may be left, whether another follows and whether the dialog may finish. Settings
 * travel as one TSicherheitsEinstellungen value, which Zeige accepts and Lese returns from a const
 * method. The change handlers take no arguments, so they have to read the state they need from the
 * widgets. RunSicherheitsAssistent is the free entry point for callers that need no access to the
 * pages.
 */
#pragma once
// The security settings wizard: a recommended standard level or every setting page by page
// (uSicherheit holds the settings and checks).
#include "shell/dialogs/frmAssistent.h"
#include "shell/security/uSicherheit.h"

// Forward declarations are enough because the class holds these widgets by pointer only; a source
// file that calls into one has to include its Qt header itself.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace px::controls {
class TVeltrumHelpPanel;
}

namespace px::shell {

class TdlgSicherheitsAssistent : public TdlgPXAssistent {
    Q_OBJECT
public:
    explicit TdlgSicherheitsAssistent(QWidget* parent = nullptr);
    ~TdlgSicherheitsAssistent() override;

    void Init();
    bool LadeEinstellungen();
    bool Speichern();
    void DatentresoreErmitteln();
    // The shell:: qualifier is essential: without it the name would resolve to this member, and
    // the call would recurse without end.
    bool HatKennwort() const { return shell::HatKennwort(); }
    bool PruefeDatentresorKennwort();

    bool QueryCanLeavePage(QWidget* page) override;
    bool QueryCanGoNext(QWidget* page) override;
    bool QueryCanFinish(QWidget* page) override;
    void ShowHelp() override;
    bool HasNextPage(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;

    // These pointers carry no initialiser here, unlike the three labels further down that start as
    // nullptr, so a null test on them means nothing before they are assigned.
    QWidget *TabSicherheitsstufe, *TabSicherheitDatenbank, *TabSicherheitAnmeldung, *TabKennwort,
        *TabDatentresorVerwendenFrage, *TabProgrammUpdates, *TabProtokolle, *TabBelegDrucken;
    QRadioButton *rbSicherheitStandard, *rbSicherheitBenutzer;
    QRadioButton *rbDatenbankZipJa, *rbDatenbankZipNein, *rbDatenbankBackupJa, *rbDatenbankBackupNein;
    QSpinBox* dfAnzahlBackupDateien;
    QLineEdit* dfBackupPfad;
    QRadioButton *rbSicherheitKeinKennwort, *rbSicherheitKennwort, *rbSicherheitChipkarte, *rbSicherheitMicrosoft,
        *rbSicherheitSiemens;
    QLabel* VeltrumLabelBiomaus;
    QLabel* lblKennwortText;
    // What each level does, under its button; the tip on choosing a password.
    QLabel* lblSicherheitStandard = nullptr;
    QLabel* lblSicherheitBenutzer = nullptr;
    QLabel* lblKennwortTipp = nullptr;
    QWidget *pnlKennwort, *pnlAltesKennwort, *pnlKennwortWiederholung, *pnlKennwortSpace;
    QLineEdit *dfKennwort, *dfAltesKennwort, *dfKennwortWiederholung;
    QCheckBox* cbKennwortKlartext;
    QRadioButton *rbDatentresorJa, *rbDatentresorNein, *rbDTKennwortHinterlegenJa, *rbDTKennwortHinterlegenNein;
    QComboBox* cmbDatentresor;
    QPushButton *btnNeuerDT, *btnDTKonfigurieren;
    QLineEdit* dfDTKennwort;
    QRadioButton *rbProgrammUpdatesEin, *rbProgrammUpdatesAus, *rbTrandorUpdateEin, *rbTrandorUpdateAufforderung;
    QRadioButton *rbOnlineProtokollJa, *rbOnlineProtokollNein, *rbShowProtokollJa, *rbShowProtokollNein, *rbLogDateienJa,
        *rbLogDateienNein;
    QSpinBox* dfOnlineProtokollTage;
    QRadioButton *rbBelegDruckenAus, *rbBelegDruckenAufforderung, *rbBelegDruckenEin;
    controls::TVeltrumHelpPanel* pnlHilfe;

    // Shows the hint of the focused control (or of the nearest parent with one) in pnlHilfe.
    void HinweisZeigen(QWidget* fokus);

private:
    void HinweiseSetzen();
    // Qt accepts this handle in QObject::disconnect, the way to end a connection made to a lambda,
    // which has no slot to name.
    QMetaObject::Connection m_fokus;
    void Zeige(const TSicherheitsEinstellungen& s);
    TSicherheitsEinstellungen Lese() const;
    TAnmeldung Anmeldung() const;
    void rbSicherheitChange();
    void rbDatentresorChange();
    void cmbDatentresorChange();
    void Abhaengigkeiten();
};

bool RunSicherheitsAssistent(QWidget* owner = nullptr);

} // namespace px::shell
