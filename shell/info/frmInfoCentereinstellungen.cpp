#include "shell/info/frmInfoCentereinstellungen.h"

#include "shell/info/uInfoCheck.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace px::shell {

TFormInfoCentereinstellungen::TFormInfoCentereinstellungen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInfoCentereinstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen Informationscenter"));
    auto* layout = new QVBoxLayout(this);
    const QString texte[5] = {QStringLiteral("Online prüfen ob neue Informationen vorhanden sind."),
                              QStringLiteral("Nur aktuelle Informationen anzeigen."),
                              QStringLiteral("Alle vorhandenen Informationen anzeigen."), QStringLiteral("Alle Informationen löschen."),
                              QStringLiteral("Alle Informationen löschen und Informationscenter zurücksetzen")};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(i + 1).arg(texte[i].toHtmlEscaped()), this);
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(label, &QLabel::linkActivated, this, [this, i](const QString&) { Waehle(i + 1); });
        layout->addWidget(label);
        m_labels[i] = label;
    }
}

void TFormInfoCentereinstellungen::Waehle(int wahl)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool fertig = InfoCenterWahl(wahl);
    QApplication::restoreOverrideCursor();
    if (!fertig)
        return;
    m_wahl = wahl;
    accept();
}

int ShowInfoCenterEinstellungen(QWidget* parent)
{
    TFormInfoCentereinstellungen dlg(parent);
    dlg.exec();
    return dlg.Wahl();
}

} // namespace px::shell
