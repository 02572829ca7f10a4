#pragma once
// The salary assistant: in calculator mode ("Gehaltsrechner") it shows what a monthly salary comes
// to; in split mode ("Gehalt splitten") it divides a salary booking into gross pay and deductions as
// the parts of a split booking, keeping the personal data as named profiles.
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "household/salary/uGehaltsrechner.h"
#include "shell/dialogs/frmAssistent.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace px::household {

// Runs the assistant (split mode on the booking, calculator mode with split false); true when it
// ended with "Fertigstellen".
bool ExecGehaltsAssistent(int buchungId, bool split);

class TdlgGehaltsAssistent : public shell::TdlgPXAssistent {
    Q_OBJECT
public:
    TdlgGehaltsAssistent(bool split, int buchungId, TObjGehaltsrechner& rechner, QWidget* parent = nullptr);
    ~TdlgGehaltsAssistent() override;

    void init();

    bool QueryCanLeavePage(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;
    bool DoFinish() override;
    void ShowHelp() override;

    TObjGehaltsrechner& Rechner() { return m_rechner; }
    bool SplitModus() const { return m_split; }
    // The result rows as shown (categories chosen in split mode).
    const QList<bookings::TGehaltsZeile>& Zeilen() const { return m_zeilen; }
    // The category cell's button of a row.
    void KategorieWaehlen(int row);
    // The profile list's text changed.
    void VoreinstellungLaden(const QString& name);
    void ProfilLoeschen();
    // Stores the profile under the name field's text; false when it could not be stored.
    bool VoreinstellungSpeichern();

    QWidget* TabGehaltDaten = nullptr;
    QWidget* TabGehaltSozialversicherungen = nullptr;
    QWidget* TabGehaltErgebnis = nullptr;

    QLabel* lblEinleitung = nullptr;
    QWidget* pnlRechner = nullptr;
    QLabel* lblGehalt = nullptr;
    QLineEdit* dfgehalt = nullptr;
    QRadioButton* rbNetto = nullptr;
    QRadioButton* rbBrutto = nullptr;
    QComboBox* cmbMonat = nullptr;
    QWidget* pnlSplitt = nullptr;
    QLabel* lblBetrag = nullptr;
    QRadioButton* rbNeu = nullptr;
    QRadioButton* rbAuswaehlen = nullptr;
    QComboBox* cmbVoreinstellung = nullptr;
    QLineEdit* edtSpeichern = nullptr;
    QToolButton* imgDeleteVoreinstellung = nullptr;
    QDateEdit* dtGeburtsdatum = nullptr;
    QComboBox* cmbBundesland = nullptr;
    QRadioButton* rbKinderJa = nullptr;
    QRadioButton* rbKinderNein = nullptr;
    QRadioButton* rbKirchensteuerJa = nullptr;
    QRadioButton* rbKirchensteuerNein = nullptr;
    QComboBox* cmbLohnsteuerklasse = nullptr;

    QCheckBox* cbKV = nullptr;
    QLineEdit* edtKV = nullptr;
    QComboBox* cmbKVEinheit = nullptr;
    QCheckBox* cbAV = nullptr;
    QCheckBox* cbPV = nullptr;
    QCheckBox* cbRV = nullptr;
    QRadioButton* rbVolleRV = nullptr;
    QRadioButton* rbGleitzone = nullptr;
    QRadioButton* rbAllgemeinerTarif = nullptr;
    QRadioButton* rbBesondererTarif = nullptr;
    QLineEdit* edtFreibetrag = nullptr;
    QLineEdit* edtKinderfreibetrag = nullptr;

    QLabel* lblErgebnisKopf = nullptr;
    QTableView* dbGridErgebnis = nullptr;
    QCheckBox* cbSplittBearbeiten = nullptr;

private:
    void Zuruecksetzen(bool neu);
    void ProfilListeFuellen();
    void NeuOderAuswahl();
    void ZeigeErgebnis();
    void ModellFuellen();
    bool Rechnen(const QStringList& meldungen);

    bool m_split = false;
    int m_buchungId = 0;
    TObjGehaltsrechner& m_rechner;
    int m_jobId = -1;
    QList<bookings::TGehaltsZeile> m_zeilen;
    QStandardItemModel* m_modell = nullptr;
};

} // namespace px::household
