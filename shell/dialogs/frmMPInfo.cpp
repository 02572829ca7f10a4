#include "shell/dialogs/frmMPInfo.h"

#include "controls/set/uVeltrumControls.h"
#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/ProgramOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

namespace px::shell {

namespace {

const int kWidth = 420;
const int kTextLeft = 60;

controls::TVeltrumButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new controls::TVeltrumButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoDefault(false);
    b->setFixedSize(90, 25);
    return b;
}

QSet<int>& shownHtmlInfos()
{
    static QSet<int> shown;
    return shown;
}

} // namespace

TFormMPInfo::TFormMPInfo(QWidget* parent) : TPXForm(QStringLiteral("FormMPInfo"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ImageIcon = new QLabel(this);
    ImageIcon->setObjectName(QStringLiteral("ImageIcon"));
    ImageIcon->setGeometry(15, 15, 32, 32);
    labelMessage = new QLabel(this);
    labelMessage->setObjectName(QStringLiteral("labelMessage"));
    labelMessage->setTextFormat(Qt::PlainText);
    labelMessage->setWordWrap(true);
    cbNichtMehrZeigen = new QCheckBox(this);
    cbNichtMehrZeigen->setObjectName(QStringLiteral("cbNichtMehrZeigen"));
    lblTipp = new QLabel(this);
    lblTipp->setObjectName(QStringLiteral("lblTipp"));
    lblTipp->setWordWrap(true);
    lblTipp->setText(QString::fromUtf8("Tipp: abgeschaltete Hinweise und Bestätigungsfragen  lassen sich unter "
                                       "\"Extras/Optionen\" wieder aktivieren!"));
    Panel1 = new controls::TVeltrumPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* l = new QHBoxLayout(Panel1);
    l->addStretch(1);
    btnJa = makeButton(Panel1, QStringLiteral("btnJa"), QStringLiteral("&Ja"));
    btnNein = makeButton(Panel1, QStringLiteral("btnNein"), QStringLiteral("&Nein"));
    btnOK = makeButton(Panel1, QStringLiteral("btnOK"), QStringLiteral("&Ok"));
    l->addWidget(btnJa);
    l->addWidget(btnNein);
    l->addWidget(btnOK);
    l->addStretch(1);
    connect(btnJa, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnNein, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormMPInfo::Prepare(const QString& text, bool information)
{
    setWindowTitle(information ? QStringLiteral("Hinweis") : QStringLiteral("Frage"));
    btnOK->setVisible(information);
    btnJa->setVisible(!information);
    btnNein->setVisible(!information);
    (information ? btnOK : btnJa)->setDefault(true);
    (information ? btnOK : btnJa)->setFocus();
    cbNichtMehrZeigen->setText(information ? QStringLiteral("Diesen Hinweis nicht mehr anzeigen!")
                                           : QStringLiteral("Diese Frage nicht mehr anzeigen!"));
    ImageIcon->setPixmap(style()
                             ->standardIcon(information ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxQuestion)
                             .pixmap(32, 32));
    labelMessage->setText(text);
    const int textWidth = kWidth - kTextLeft - 15;
    const int textHeight = labelMessage->heightForWidth(textWidth);
    labelMessage->setGeometry(kTextLeft, 15, textWidth, textHeight);
    const int textBottom = labelMessage->geometry().bottom() + 1;
    cbNichtMehrZeigen->setGeometry(kTextLeft, textBottom + 15, textWidth, cbNichtMehrZeigen->sizeHint().height());
    const int cbBottom = cbNichtMehrZeigen->geometry().bottom() + 1;
    lblTipp->setGeometry(kTextLeft, cbBottom + 20, textWidth, lblTipp->heightForWidth(textWidth));
    const int panelHeight = 40;
    const int height = std::max(textBottom + panelHeight + 100, ImageIcon->height() + panelHeight + 60);
    Panel1->setGeometry(0, height - panelHeight, kWidth, panelHeight);
    setFixedSize(kWidth, height);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    move(s->geometry().center() - rect().center());
    ApplyStyling();
}

void TFormMPInfo::reject() { done(mrCancel); }

bool ShowMPInfo(const QString& bereich, const QString& text, bool information)
{
    const bool valid = IsHinweisNameGueltig(text);
    const std::shared_ptr<TNoticeStore> store = NoticeStore();
    if (information) {
        if (!valid) {
            // Such a notice can never be switched off; it is not shown at all.
            MsgBox(QString::fromUtf8("Der HinweisName ist ungültig!"), mtError, mbOk);
            return true;
        }
        if (store && !store->SollHinweisZeigen(bereich, text))
            return true;
    } else if (valid && store) {
        bool answer = false;
        if (!store->GetGespeicherteAntwort(bereich, text, answer))
            return answer;
    }

    TFormMPInfo dlg(QApplication::activeWindow());
    dlg.Prepare(text, information);
    const bool ok = dlg.exec() == mrOk;
    if (dlg.cbNichtMehrZeigen->isChecked()) {
        if (!valid)
            MsgBox(QString::fromUtf8("Der HinweisName ist ungültig!"), mtError, mbOk);
        else if (store)
            store->AddHinweis(bereich, text, information, ok ? -1 : 0);
    }
    return ok;
}

// ---- support information ----

TFormHtmlInfo::TFormHtmlInfo(QWidget* parent) : TPXForm(QStringLiteral("FormHtmlInfo"), parent)
{
    auto* l = new QVBoxLayout(this);
    apInfo = new controls::TVeltrumHTMLStaticText(this);
    apInfo->setObjectName(QStringLiteral("apInfo"));
    apInfo->AutoShellExecute = true;
    apInfo->OnAnchorClick = [this](QObject*, const QString& anchor) { AnchorClicked(anchor); };
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbHinweisNichtMehrZeigen = new QCheckBox(QStringLiteral("Diesen Hinweis nicht mehr anzeigen"), this);
    cbHinweisNichtMehrZeigen->setObjectName(QStringLiteral("cbHinweisNichtMehrZeigen"));
    btnOk = makeButton(this, QStringLiteral("btnOk"), QStringLiteral("&Ok"));
    btnOk->setDefault(true);
    l->addWidget(apInfo, 1);
    l->addWidget(Label1);
    l->addWidget(cbHinweisNichtMehrZeigen);
    l->addWidget(btnOk, 0, Qt::AlignRight);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(cbHinweisNichtMehrZeigen, &QCheckBox::toggled, this, [this](bool on) { SetDontShowHtmlInfo(on, Nummer); });
}

void TFormHtmlInfo::AnchorClicked(const QString& anchor)
{
    if (anchor.compare(QLatin1String("Steuer-Kategorien"), Qt::CaseInsensitive) == 0) {
        PostDeferredCommand(9);
        done(mrOk);
    } else if (anchor.compare(QLatin1String("Planungsbuchung"), Qt::CaseInsensitive) == 0) {
        PostDeferredCommand(10);
        done(mrOk);
    }
}

void ShowHtmlHinweis(int nummer)
{
    if (shownHtmlInfos().contains(nummer) || GetDontShowHtmlInfo(nummer))
        return;
    TFormHtmlInfo dlg(QApplication::activeWindow());
    dlg.Nummer = nummer;
    dlg.setWindowTitle(guiText(QStringLiteral("Edition")));
    if (nummer == 3) {
        dlg.Label1->hide();
        dlg.cbHinweisNichtMehrZeigen->hide();
        QString text = guiText(QStringLiteral("InfoSupportText"));
        // An installation without its own support text gets the program's, never an empty box.
        if (text.trimmed().isEmpty())
            text = QStringLiteral("<B>Support</B><BR><BR>Antworten auf die meisten Fragen finden Sie in der Hilfe (Taste F1) "
                                  "und im Handbuch im Menü \"Hilfe\".<BR><BR>Wenn Sie sich an den Support wenden, halten Sie "
                                  "bitte die Angaben aus \"Hilfe › Supportinformation...\" bereit: Programmversion, "
                                  "Betriebssystem und Datenbank.<BR><BR>Im Internet: <A HREF=\"%1\">%1</A>")
                       .arg(kMakerHomePage);
        dlg.apInfo->SetHTMLText({text});
    } else {
        dlg.apInfo->SetHTMLText({ObjGUI().GetValue(QStringLiteral("HtmlInfo") + QString::number(nummer), QString())});
    }
    dlg.exec();
    shownHtmlInfos().insert(nummer);
}

void ResetHtmlHinweiseShown() { shownHtmlInfos().clear(); }
void ErlaubeHtmlHinweis(int nummer) { shownHtmlInfos().remove(nummer); }

} // namespace px::shell
