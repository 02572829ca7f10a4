#pragma once
// The stored loan defaults ("Liste gespeicherter Kredite..."): the templates of one loan kind under
// the template owner, their key figures, loading one in place of the caller's block, deleting.
#include "data/financing/uDBModule.h"
#include "financing/engine/uKreditObjects.h"
#include "shell/global/uPXForm.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace px {

struct TKreditVorlage {
    int Index = -1;
    QString Bezeichnung;
    double Betrag = 0;
    double NominalZins = 0;
    double Von = 0;
};

// Kinds 0-5: building savings, fixed, variable, insurance, repayment loan, interest-only.
struct TVorlagenArt {
    int LadeCode;
    const char* Abfrage;
    const char* Titel;
};
const TVorlagenArt* VorlagenArt(int art);

// The templates of a kind, amounts in the shown currency.
std::vector<TKreditVorlage> LadeVorlagen(data::financing::TDBMod& mod, int art);

// Makes the template owner current and puts the positions it found back when it goes, also when a
// load or delete in between throws.
class TVorlagenBesitzer {
public:
    explicit TVorlagenBesitzer(data::financing::TDBMod& mod);
    ~TVorlagenBesitzer();
    TVorlagenBesitzer(const TVorlagenBesitzer&) = delete;
    TVorlagenBesitzer& operator=(const TVorlagenBesitzer&) = delete;

private:
    data::financing::TDBMod& m_mod;
    int m_user, m_objekt, m_plan;
};

class TLoadKreditsFR : public shell::TPXForm {
    Q_OBJECT
public:
    TLoadKreditsFR(data::financing::TDBMod& mod, IKreditSpeicher& speicher, int art, QWidget* parent = nullptr);
    void FillList();
    void Laden();
    void Loeschen();
    std::unique_ptr<TKreditBase> Geladen() { return std::move(m_geladen); }
    QLabel* Wert(const QString& name) const;
    QTableWidget* DBGrid = nullptr;
    QPushButton* btnLaden = nullptr;
    QPushButton* btnLoeschen = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void zusammenfassung();
    data::financing::TDBMod& m_mod;
    IKreditSpeicher& m_speicher;
    int m_art;
    TVorlagenBesitzer m_besitzer;
    std::vector<TKreditVorlage> m_vorlagen;
    std::unique_ptr<TKreditBase> m_geladen;
};

// 1 with the loaded template in the object's place, 2 when cancelled (the object untouched).
int ExecLoadKredits(std::unique_ptr<TKreditBase>& objekt, int art, data::financing::TDBMod& mod, IKreditSpeicher& speicher,
                    QWidget* parent = nullptr);

// "&Laden" (object name "btnLaden") of a loan calculator: a stored template of the kind on the
// program's financing file in place of the block the calculator edits.
QPushButton* VorlagenKnopf(QWidget* parent, int art, std::function<const TKreditBase&()> kopie,
                           std::function<void(const TKreditBase&)> laden);

} // namespace px
