#pragma once
// The account creation wizard "Konto anlegen": leads page by page through the data of one new
// account, collects it in one key=value request and creates the account on "Fertigstellen".
#include "accounts/wizard/uKontoAnlegenAblauf.h"
#include "accounts/wizard/uOnlineZugang.h"
#include "accounts/wizard/uUtilKontoDetails.h"
#include "data/dzo/uKeyValue.h"
#include "shell/dialogs/frmAssistent.h"

#include <QHash>
#include <QStringList>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTimer;

namespace px::controls {
class TVeltrumHTMLStaticText;
}

namespace px::accounts {

class TFrameAnlage;
class TFrameBankZugang;
class TFrameFreistellung;
class TFrameGeldKarte1v2;
class TFrameGeldKarte2v2;
class TFrameKleinKreditDaten1v2;
class TFrameKleinKreditDaten2v2;
class TFrameKontoDaten;
class TFrameKontoFuehrung;
class TFrameKontoZusatz;
class TFrameKredit1v2;
class TFrameKreditKarte1v2;
class TFrameKreditKarte2v2;
class TFrameZugangsParameter;
class TFrameSparplan;
class TSeiteBankdaten;
class TSeiteHbciKonten;
class TSeiteOnlineParams;

class TFormKontoAnlegen : public shell::TdlgPXAssistent {
    Q_OBJECT
public:
    explicit TFormKontoAnlegen(QWidget* parent = nullptr);
    ~TFormKontoAnlegen() override;

    // Before showing: the type to preselect (its second page opens at once), and whether the
    // statement fetch after finishing is offered.
    void SetPresetTyp(int kontoTyp) { m_presetTyp = kontoTyp; }
    void SetHideFetch(bool hide);

    int CreatedKontoID() const { return m_createdKontoId; }
    int CreatedKontoTyp() const { return m_presetTyp; }
    KontoSeite AktuelleSeite() const;
    KontoSeite NextTarget() const { return m_next; }
    KontoSeite BackTarget() const { return m_back; }
    const tKeyValueBearbeitung& Request() const { return m_request; }
    QString InfoText() const;
    // The main window's help key of the current page.
    QString HelpTopic() const { return m_helpTopic; }

    // The page handlers, reachable for scripted runs.
    void rbKontoAuswahlClick(int kontoTyp);
    void btnWeiterClick();
    void btnZurueckClick();
    void btnFertigClick();
    void btnAbbrechenClick();
    void ValidatePage();

    // The controls the pages hold.
    QHash<int, QRadioButton*> TypButtons;
    TSeiteBankdaten* SeiteBd = nullptr;
    TFrameBankZugang* FraBd = nullptr;
    TFrameKontoDaten* FraKd = nullptr;
    TSeiteOnlineParams* SeiteOp = nullptr;
    TFrameZugangsParameter* FraOp = nullptr;
    TFrameKontoFuehrung* FraKf = nullptr;
    TFrameAnlage* FraAn = nullptr;
    TFrameKredit1v2* FraKr1v2 = nullptr;
    TFrameKreditKarte1v2* FraKk1 = nullptr;
    TFrameKreditKarte2v2* FraKk2 = nullptr;
    TFrameKleinKreditDaten1v2* FraKl1 = nullptr;
    TFrameKleinKreditDaten2v2* FraKl2 = nullptr;
    TFrameGeldKarte1v2* FraGk1 = nullptr;
    TFrameGeldKarte2v2* FraGk2 = nullptr;
    TFrameSparplan* FraSp = nullptr;
    TFrameFreistellung* FraFs = nullptr;
    TFrameKontoZusatz* FraKz = nullptr;
    QRadioButton* rbZusatzDatenYes = nullptr;
    QRadioButton* rbZusatzDatenNo = nullptr;
    QCheckBox* cbJetztKontoauszug = nullptr;
    QLabel* lblJetztKontoauszug = nullptr;
    // The bar's fetch button the label points at, and the row of both.
    QLabel* imJetztKontoauszug = nullptr;
    QWidget* pnlJetztKontoauszug = nullptr;
    TSeiteHbciKonten* SeiteHbci = nullptr;
    QListWidget* lbHbciKonten = nullptr;
    controls::TVeltrumHTMLStaticText* pnlInfo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;
    void ShowHelp() override;

private:
    QWidget* AddSeite(KontoSeite seite, QWidget* inhalt);
    void Aktiviere(KontoSeite seite);
    void ShowCurrentPage();
    void StorePage();
    bool SeiteGueltig(KontoSeite seite);
    void SetNextPage(KontoSeite ziel);
    void SetPrevPage(KontoSeite ziel);
    void SetButtonState(bool weiter, bool enabled);
    void SetHelpTopic(KontoSeite seite);
    void Hilfe(int nummer);
    QString Ueberschrift() const;
    bool Depot() const;
    int Typ() const;
    void ResetFrames();
    void PrepareKontoDaten();
    void PrepareKontoZusatz();
    void FillFreistellungInhaber();
    void ShowFreistellungKonten();
    void UpdateSparplan();
    bool PlanGewaehlt() const;
    void UpdateRestschuld();
    bool FinTSKontakt() const;
    bool BankSchritt();
    bool NummernPruefung();
    bool KartenPruefung();
    void KontoNrVerlassen();
    void timerMessageTimer();
    void NachFertigstellen();

    TKontoAnlegenAblauf m_ablauf;
    tKeyValueBearbeitung m_request;
    TUtilKontoDetails m_details;
    std::unique_ptr<TOnlineZugang> m_zugang;
    QHash<KontoSeite, QWidget*> m_seiten;
    KontoSeite m_next = KontoSeite::Keine;
    KontoSeite m_back = KontoSeite::Keine;
    int m_richtung = 0;
    int m_presetTyp = 0;
    int m_createdKontoId = 0;
    QString m_typCaption;
    int m_pendingNotice = 0;
    bool m_cardRead = false;
    bool m_ownKtChoices = false;
    bool m_hideFetch = false;
    bool m_imFertigstellen = false;
    bool m_imWeiter = false;
    QString m_helpTopic;
    QTimer* m_timerMessage = nullptr;
};

// The type lists the online pages ask, from the shared type rules.
TTypListen KontoTypListen();

// Runs the wizard; the new KontoID, or -1 when cancelled, not created or on the sample database.
// position: the start-page block's BerichtID, -1 for the block of the account's type.
int ExecKontoAnlegen(int position, int kontoTyp, bool hideFetch);
int ExecKontoAnlegenArt(int position, int kontoTyp);
int ExecKontoAnlegenOhneArt(int position, bool hideFetch);
int ExecKontoAnlegenStd(int position);
// The running wizard, or none.
TFormKontoAnlegen* FormKontoAnlegen();

} // namespace px::accounts
