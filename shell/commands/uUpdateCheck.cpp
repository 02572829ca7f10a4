#include "shell/commands/uUpdateCheck.h"

#include "base/MsgBox.h"
#include "shell/net/uInternet.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace px::shell {

TUpdateInfo ReadUpdateCfg(const QString& updateCfgPath)
{
    if (!QFileInfo::exists(updateCfgPath))
        return {};
    QSettings cfg(updateCfgPath, QSettings::IniFormat);
    const QString section = cfg.value(QStringLiteral("UpdateInfo/1")).toString();
    if (section.isEmpty())
        return {};
    return {cfg.value(section + QStringLiteral("/IDUpdate")).toString(),
            cfg.value(section + QStringLiteral("/Vercheck")).toString()};
}

void TObjUpdateCheck::Check()
{
    if (!InternetLoaded())
        return;
    const TUpdateInfo info = ReadUpdateCfg(m_cfg);
    m_result = TInternet::CheckNewVersion(info.IDUpdate, m_version, &m_info, m_address);
}

bool RunUpdateCheck(const QString& updateCfgPath, const QString& installedVersion, const QUrl& address)
{
    TObjUpdateCheck check(updateCfgPath, installedVersion, address);
    check.Check();
    return check.Result();
}

TFormProgrammAktualisieren::TFormProgrammAktualisieren(const QString& downloadPage, QWidget* parent)
    : TPXForm(QStringLiteral("FormProgrammAktualisieren"), parent)
{
    setWindowTitle(QStringLiteral("Programm aktualisieren"));
    auto* v = new QVBoxLayout(this);
    auto* l1 = new QLabel(QStringLiteral("Sie haben zwei Möglichkeiten die Software zu aktualisieren. Wir empfehlen die "
                                         "automatische Aktualisierung."), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = new QLabel(QStringLiteral("Korvani Pennox stellt für Sie die notwendigen Dateien für eine Aktualisierung "
                                         "zusammen, lädt diese herunter und führt das Update aus. Das spart Zeit und "
                                         "minimiert die Download-Größe. "), this);
    l2->setObjectName(QStringLiteral("Label2"));
    auto* l3 = new QLabel(QStringLiteral("Sie können das Update auch selbst von unserer Internetseite laden "
                                         "(\"Support\", \"Updates\"): ") + downloadPage.toHtmlEscaped() +
                              QStringLiteral("<br>Heruntergeladene Updates installieren Sie nach dem Beenden von "
                                             "Korvani Pennox durch einen Doppelklick auf die Datei."), this);
    l3->setObjectName(QStringLiteral("Label3"));
    l3->setTextFormat(Qt::RichText);
    for (QLabel* l : {l1, l2, l3})
        l->setWordWrap(true);
    dxCBSmartUpdateServer = new QRadioButton(QStringLiteral("Automatisches Update über Downloadserver (Empfohlen)"), this);
    dxCBSmartUpdateServer->setObjectName(QStringLiteral("dxCBSmartUpdateServer"));
    dxCBSmartUpdateServer->setChecked(true);
    dxCBHomePage = new QRadioButton(QStringLiteral("Download des Updates über Homepage"), this);
    dxCBHomePage->setObjectName(QStringLiteral("dxCBHomePage"));
    auto* ok = new QPushButton(QStringLiteral("&Weiter"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("A&bbrechen"), this);
    cancel->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(l1);
    v->addWidget(dxCBSmartUpdateServer);
    v->addWidget(l2);
    v->addWidget(dxCBHomePage);
    v->addWidget(l3);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
}

bool TFormProgrammAktualisieren::AutomaticChosen() const { return dxCBSmartUpdateServer->isChecked(); }

int ProgrammAktualisieren(const QString& downloadPage, QWidget* parent)
{
    TFormProgrammAktualisieren form(downloadPage, parent);
    const int result = form.exec();
    if (result != QDialog::Accepted)
        return result;
    if (form.AutomaticChosen()) {
        // Nothing downloaded is started from here: the user installs it after the program ended.
        MsgBox(kUpdateSelbstInstallieren + downloadPage, mtInformation, mbOk);
    } else if (downloadPage.startsWith(QLatin1String("https://")) || downloadPage.startsWith(QLatin1String("http://"))) {
        QDesktopServices::openUrl(QUrl(downloadPage));
    }
    return result;
}

} // namespace px::shell
