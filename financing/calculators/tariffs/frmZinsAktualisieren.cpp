/*
 * Asks the user whether to update the interest conditions now and reduces the outcome to yes or
 * no. The dialog ends with its own result codes, and the wrapper function turns every other ending
 * into a no; the update itself is not started here.
 */
#include "financing/calculators/tariffs/frmZinsAktualisieren.h"

#include "base/MsgBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace px {

TDLGZinsAktualisieren::TDLGZinsAktualisieren(QWidget* parent) : shell::TPXForm(QStringLiteral("DLGZinsAktualisieren"), parent)
{
    setWindowTitle(QStringLiteral("Zinskonditionen aktualisieren"));
    auto* oben = new QHBoxLayout;
    auto* bild = new QLabel(this);
    bild->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    bild->setAlignment(Qt::AlignTop);
    auto* frage = new QLabel(QStringLiteral("Wollen Sie die Zinskonditionen jetzt aktualisieren?"), this);
    frage->setObjectName(QStringLiteral("LblFrage"));
    frage->setWordWrap(true);
    oben->addWidget(bild);
    oben->addWidget(frage, 1);
    BtnJa = new QPushButton(QStringLiteral("&Ja"), this);
    BtnJa->setObjectName(QStringLiteral("BtnJa"));
    BtnNein = new QPushButton(QStringLiteral("&Nein"), this);
    BtnNein->setObjectName(QStringLiteral("BtnNein"));
    // Yes is the default button and also gets the focus at the end, so Enter confirms at once.
    BtnJa->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BtnJa);
    knoepfe->addWidget(BtnNein);
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(oben);
    alles->addSpacing(8);
    alles->addLayout(knoepfe);
    // done() closes the dialog with the given code, which exec() then returns.
    connect(BtnJa, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnNein, &QPushButton::clicked, this, [this] { done(mrNo); });
    // The window system adds the program's name to the title: both must fit the frame.
    const QString kopf = windowTitle() + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
    // The wider of the two needs wins: a question of 300 pixels and a title of 290 give max(396,
    // 430) = 430.
    setMinimumWidth(qMax(fontMetrics().horizontalAdvance(frage->text()) + 96, fontMetrics().horizontalAdvance(kopf) + 140));
    BtnJa->setFocus();
}

int ExecZinsAktualisieren(QWidget* parent)
{
    TDLGZinsAktualisieren dlg(parent);
    // Escape or the close box ends exec() with QDialog::Rejected, which becomes mrNo here.
    return dlg.exec() == mrYes ? mrYes : mrNo;
}

} // namespace px
