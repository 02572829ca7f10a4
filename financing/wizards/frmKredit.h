#pragma once
// The financing area page: the plan overview of the current property, the building blocks of a
// plan, the new-block dialog and the name dialog for copies.
#include "financing/wizards/uFinanzPlaene.h"
#include "shell/global/uPXForm.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace px {

namespace financing {
class TKreditSpeicher;
}

// The plans of one property with "Neu", "Laden", "Kopieren" and "Löschen".
class TFPUebersicht : public QWidget {
    Q_OBJECT
public:
    TFPUebersicht(int objekt, QWidget* parent);
    ~TFPUebersicht() override;
    void ShowUebersicht();
    void PlanNeu();
    void PlanLaden();
    void PlanKopieren();
    void PlanLoeschen();
    void AnchorClick(const QString& anchor);
    QTableWidget* Grid = nullptr;
    // The property whose plans are listed; a choice makes it (and its first plan) current.
    QComboBox* cbObjekt = nullptr;
    int Objekt() const { return m_objekt; }
    void ObjektWaehlen(int objekt);
    // Called with the plan made current (the page then shows its blocks).
    std::function<void()> Geoeffnet;

private:
    int gewaehlt() const;
    void FuelleObjekte();
    int m_objekt;
    std::vector<TFPlanEintrag> m_plaene;
    QString m_altTitel, m_altTopic, m_altPage;
    std::function<void(const QString&)> m_altClick;
};

// The blocks of the current plan with the sums, and the ways to add, edit, delete and show them.
class TFPBausteineFrame : public QWidget {
    Q_OBJECT
public:
    TFPBausteineFrame(int plan, const THausObject& haus, const TUserObject* user, QWidget* parent);
    ~TFPBausteineFrame() override;
    void RefreshList();
    void AddBlock();
    void EditBlock();
    void DeleteBlock();
    void ShowPlanCourse();
    void ShowBlockCourse();
    void AnchorClick(const QString& anchor);
    // Writes the plan's name back; false when that failed (reported) or the file is closed already.
    bool NameSpeichern();
    const std::vector<TBausteinEintrag>& Bausteine() const { return m_bausteine; }
    double Rest() const { return m_rest; }
    double Leihgrenze() const { return m_leihgrenze; }
    QLineEdit* DBFPlanBezeichnung = nullptr;
    QLineEdit* EdEigenkapital = nullptr;
    QTableWidget* Grid = nullptr;
    // Called by "Zurück".
    std::function<void()> Zurueck;
    // The new-block dialog; tests put a double in its place.
    std::function<void(int plan, double betrag, double datum, double grenze)> NeuerBaustein;

private:
    int gewaehlt() const;
    int m_plan;
    QString m_planName;
    double m_objektPreis = 0, m_benoetigt = 0, m_leihgrenze = 0, m_rest = 0;
    std::vector<TBausteinEintrag> m_bausteine;
    QString m_altTitel, m_altTopic, m_altPage, m_altHtml;
    std::function<void(const QString&)> m_altClick;
};

// "Kreditart auswählen": a new block of a plan through its wizard, stored on success.
class TDLGNewKredit : public shell::TPXForm {
    Q_OBJECT
public:
    TDLGNewKredit(int plan, double betrag, double datum, double grenze, QWidget* parent = nullptr);
    QButtonGroup* RGKreditArt = nullptr;
    QLineEdit* EditKreditBez = nullptr;
    QCheckBox* CBVorlage = nullptr;
    // The block of the chosen kind, filled as the wizards expect it (name, amount, dates).
    std::unique_ptr<TKreditBase> NeuerBlock(int art) const;
    // Runs the kind's wizard (or form from a template) and stores the result; true when stored.
    bool BtnOkClick();

private:
    int m_plan;
    double m_betrag, m_datum, m_grenze;
};
void ExecNewKredit(int plan, double betrag, double datum, double grenze, QWidget* parent = nullptr);

// "Speichern unter...": 1 with the edited name, 3 when cancelled, 2 when closed otherwise.
int ExecFPlanDupli(QString& name, QWidget* parent = nullptr);

class TFormKredit : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormKredit(QWidget* parent = nullptr);
    ~TFormKredit() override;
    static constexpr char kBarButton[] = "btnFinanzierung";
    void ShowPage(int parameter);
    // The shown plan keeps its name, and its frame goes, as the page goes.
    void PageLeaving();
    // -1 the overview, 0 the blocks of the current plan.
    void ShowContent(int n);
    void ShowUebersicht();
    QWidget* PanelForm = nullptr;
    QWidget* FormPanel = nullptr;
    QLabel* lbFrameTitle = nullptr;
    QWidget* Inhalt() const { return m_inhalt; }

private:
    void arbeitsbereich();
    void setInhalt(QWidget* w);
    QPointer<QWidget> m_inhalt;
    QString m_altTopic;
    bool m_gezeigt = false;
    bool m_verlassen = false;
};

TFormKredit* FormKredit();

namespace frmKredit {
QWidget* generateForm();
void destroyForm();
void showForm(int parameter);
} // namespace frmKredit

// The process's block storage over the financing data module.
financing::TKreditSpeicher& KreditSpeicher();

} // namespace px
