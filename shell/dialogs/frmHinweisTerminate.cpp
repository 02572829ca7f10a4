#include "shell/dialogs/frmHinweisTerminate.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace px::shell {

namespace {
std::function<void()>& abbruch()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void SetHinweisAbbruch(std::function<void()> abbrechen) { abbruch() = std::move(abbrechen); }

TFormHinweisTerminate::TFormHinweisTerminate(QWidget* parent) : TFormHinweis(parent)
{
    setObjectName(QStringLiteral("FormHinweisTerminate"));
    m_btnTerminate = new QPushButton(QStringLiteral("&Abbrechen"), this);
    m_btnTerminate->setObjectName(QStringLiteral("btnTerminate"));
    m_btnTerminate->setAutoDefault(false);
    if (layout())
        layout()->addWidget(m_btnTerminate);
    connect(m_btnTerminate, &QPushButton::clicked, this, &TFormHinweisTerminate::btnTerminateClick);
}

void TFormHinweisTerminate::btnTerminateClick()
{
    m_btnTerminate->setEnabled(false);
    SetText(QStringLiteral("Übertragung wird abgebrochen. Bitte warten..."));
    repaint();
    if (abbruch())
        abbruch()();
    QApplication::beep();
}

} // namespace px::shell
