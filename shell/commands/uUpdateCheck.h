#pragma once
// Whether a newer program version exists (asked at the configured update address through the
// program's internet binding), and the dialog of the command "Programm aktualisieren".
#include "shell/global/uPXForm.h"

#include <QString>
#include <QUrl>

class QRadioButton;

namespace px::shell {

// The installed product as "update.cfg" describes it.
struct TUpdateInfo {
    QString IDUpdate;
    QString Vercheck;
};
TUpdateInfo ReadUpdateCfg(const QString& updateCfgPath);

class TObjUpdateCheck {
public:
    // address empty: the configured update address.
    explicit TObjUpdateCheck(QString updateCfgPath, QString installedVersion, QUrl address = {})
        : m_cfg(std::move(updateCfgPath)), m_version(std::move(installedVersion)), m_address(std::move(address)) {}
    void Check();
    bool Result() const { return m_result; }
    QString Info() const { return m_info; }

private:
    QString m_cfg, m_version;
    QUrl m_address;
    bool m_result = false;
    QString m_info;
};

bool RunUpdateCheck(const QString& updateCfgPath, const QString& installedVersion, const QUrl& address = {});

inline const QString kNeueVersion = QStringLiteral(
    "Es liegt eine aktuellere Korvani Pennox Version vor. Bitte führen Sie im Menü Extras den Punkt "
    "\"Programm aktualisieren\" aus!");

class TFormProgrammAktualisieren : public TPXForm {
    Q_OBJECT
public:
    // downloadPage: where the user gets the update by hand (from configuration).
    explicit TFormProgrammAktualisieren(const QString& downloadPage, QWidget* parent = nullptr);
    bool AutomaticChosen() const;
    QRadioButton* dxCBSmartUpdateServer = nullptr;
    QRadioButton* dxCBHomePage = nullptr;
};

// The command "Programm aktualisieren": a fetched update is never run by the program; the user
// is told where it lies and where to get the current version. Returns the dialog's result.
inline const QString kUpdateSelbstInstallieren = QStringLiteral(
    "Korvani Pennox führt heruntergeladene Updates nicht selbst aus.\r\n"
    "Bitte laden Sie das Update von unserer Supportseite und installieren Sie es nach dem Beenden "
    "von Korvani Pennox:\r\n");
int ProgrammAktualisieren(const QString& downloadPage, QWidget* parent = nullptr);

} // namespace px::shell
