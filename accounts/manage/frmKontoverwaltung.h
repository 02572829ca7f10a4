#pragma once
// Account management ("Kontoverwaltung"): every account with its balance in a list, the shown
// account's data in detail pages below it, edits tracked until "Übernehmen" saves them. The page's
// commands (work-area items, menus and their handlers) plug in through TKontoverwaltungBefehle.
#include "accounts/manage/uKontoAenderungen.h"
#include "accounts/manage/uKontoverwaltungLogik.h"
#include "shell/global/uPXForm.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QTextBrowser;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace px::shell {
class TObjArbeitsbereich;
}

namespace px::accounts {

class TFrameBankZugang;
class TFrameKontoDaten;
class TFrameKontoFuehrung;
class TFrameKleinKreditDaten1v2;
class TFrameKleinKreditDaten2v2;
class TFrameKreditKarte1v2;
class TFrameKreditKarte2v2;
class TFrameAnlage;
class TFrameSparplan;
class TFrameKredit1v2;
class TFrameFreistellung;
class TFrameKontoZusatz;
class TFrameGeldKarte1v2;
class TFrameGeldKarte2v2;
class TFrameUmsatzParameter;
class TKontenlisteModell;
class TUtilKontoDetails;

class TFormKontoBearbeiten;

// What the account commands add to the page. Both are optional; the page shows its own save and
// cancel lines without them.
struct TKontoverwaltungBefehle {
    // Adds the command lines and menus of the shown account to the work area, between the page's
    // Clear and Render.
    std::function<void(TFormKontoBearbeiten& seite, shell::TObjArbeitsbereich& bereich)> Arbeitsbereich;
    // Runs a page command ("mKontoLoeschen", ...); true when it was one of them.
    std::function<bool(TFormKontoBearbeiten& seite, const QString& name)> Befehl;
    // Opens the points centre on an account (double-click on a points account).
    std::function<void(int kontoId)> Punktecenter;
};
void SetKontoverwaltungBefehle(TKontoverwaltungBefehle befehle);
const TKontoverwaltungBefehle& KontoverwaltungBefehle();

class TFormKontoBearbeiten : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnKontoverwaltung";
    explicit TFormKontoBearbeiten(QWidget* parent = nullptr);
    ~TFormKontoBearbeiten() override;

    void ShowPage(int kontoId);
    void RefreshPage();

    // The account whose details are shown (-1 none) and its type.
    int ShownKontoID() const { return m_kontoId; }
    int ShownKontoTyp() const { return m_kontoTyp; }
    // The accounts the commands act on: the focused row's account, empty when the list is empty.
    QList<int> SelectedKontoIDs() const;
    int KontenAnzahl() const;
    // Re-reads the list (after a command changed accounts), keeps the focused account when it is
    // still there and loads the details again.
    void RefreshKontenliste();
    // Rebuilds the work area and menus of the shown account.
    void UpdateArbeitsbereich();
    // The page's commands (work-area anchors, keys of the list).
    void Befehl(const QString& name);

    // Saving and dropping pending edits.
    bool HasPendingChanges() const;
    // "Möchten Sie die Änderungen übernehmen?" when edits are pending; saves on "Ja", drops on
    // "Nein". True unless a save was asked for and failed.
    bool SaveIfChanged();
    // The save; true when the account was written.
    bool btnUebernehmenClick();
    void btnAbbrechenClick();
    void ReloadKonto();
    void SelectPage(int index);
    int CurrentPage() const;
    bool TabSichtbar(int index) const;

    // The pending change request and its tracking (widget-free).
    const TKontoAenderungen& Aenderungen() const { return *m_aenderungen; }
    // Records every detail field into the pending request (what leaving a field does).
    void Erfasse();
    // The tracked fields of the shown pages with their stored values.
    QList<TKontoFeld> Felder() const;
    // The list's double-click: booking centre, points centre or portfolio by the account type.
    void KontolisteDoppelklick();
    // The browse button beside the access kind of an online account.
    void ZugangsArtFreigeben();

    QWidget* PanelForm = nullptr;
    QTableView* dbGridKontenliste = nullptr;
    QTabBar* tsetBearbeiten = nullptr;
    QStackedWidget* pcBearbeiten = nullptr;
    QTextBrowser* apInfo = nullptr;
    QPushButton* btnUebernehmen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

    TFrameGeldKarte1v2* FraGk1 = nullptr;
    TFrameGeldKarte2v2* FraGk2 = nullptr;
    TFrameBankZugang* FraBd = nullptr;
    TFrameKontoDaten* FraKd = nullptr;
    TFrameKontoFuehrung* FraKf = nullptr;
    TFrameKleinKreditDaten1v2* FraKlKr1 = nullptr;
    TFrameKleinKreditDaten2v2* FraKlKr2 = nullptr;
    TFrameKreditKarte1v2* FraKrKa1 = nullptr;
    TFrameKreditKarte2v2* FraKrKa2 = nullptr;
    TFrameAnlage* FraAn = nullptr;
    TFrameSparplan* FraSp = nullptr;
    TFrameKredit1v2* FraKr1v2 = nullptr;
    TFrameFreistellung* FraFs = nullptr;
    TFrameKontoZusatz* FraKz = nullptr;
    TFrameUmsatzParameter* FraUmPa = nullptr;
    QWidget* FraDokumente = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LadeListe(int kontoId);
    void SelectCurrentRow();
    bool BindCurrentRow();
    bool SeekShownKonto(int id);
    void SetPagesForKontoTyp();
    void LoadDetails();
    double OnlineZeitraumStart() const;
    void LadeZugangsCombo();
    void UpdateZugangsCombo();
    void ShowSicherheitsMedium();
    void FillInhaber(const QString& inhaber1, const QString& inhaber2);
    void FillGegenkonten(QComboBox* combo, const QString& text);
    tKeyValueBearbeitung FreistellungListe();
    void LoadFreistellungListe();
    void ShowFreistellungen();
    void SparplanErgebnisZeigen();
    void UpdateKreditOptionen();
    // Plan, block index and link type of the chosen credit; false while none is chosen.
    bool GewaehlterBaustein(int& plan, int& index, int& typ) const;
    void BausteinBearbeiten();
    void PruefeKontonummer();
    void ZeigeHilfe(const QString& kopf, int nummer);
    void RefreshDokumente();
    void Geaendert();
    bool CheckNeueZugangsArt();
    void UpdateButtons(bool erzwingen);
    void GenauigkeitGewaehlt(int index);
    void GrenztagGeaendert();
    void ZeileGewechselt(int alt, int neu);

    struct Impl;
    std::unique_ptr<Impl> d;
    std::unique_ptr<TKontoAenderungen> m_aenderungen;
    int m_kontoId = -1;
    int m_kontoTyp = 0;
};

TFormKontoBearbeiten* FormKontoBearbeiten();

namespace frmKontoBearbeiten {
QWidget* generateForm();
void destroyForm();
void showForm(int kontoId);
} // namespace frmKontoBearbeiten

// The balance cell of a list row (KontostandText).
QString GetKontostandText(int onlineZugang, double kontostand, double bankkontostand, const QString& waehrung,
                          bool hatWert, bool& rot);

} // namespace px::accounts
