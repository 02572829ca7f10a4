/*
 * Builds the message box, the help window and the about box, and keeps the state they share for
 * the whole process. MyMessageDlg and MyMessageDlgPos hand a message to the message-box service;
 * TSteuerMeldungHandler answers such a request with a TSteuerMeldungDlg and returns the result
 * code of the chosen button. Owner window, on-top flag and next position live in function-local
 * statics, so they have to be set before a message is raised. The position serves one dialog,
 * while owner and flag stay until they are set again.
 */
#include "taxview/ui/uSteuerDialoge.h"

#include "taxview/ui/uSteuerStyle.h"

#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QTextBrowser>
#include <QUrl>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace px::taxview {

namespace {

// The QPointer turns null when the window is destroyed, so a later dialog gets no parent instead
// of a dangling one.
QPointer<QWidget>& OwnerRef()
{
    static QPointer<QWidget> owner;
    return owner;
}

bool& OnTopRef()
{
    static bool onTop = false;
    return onTop;
}

// The position MyMessageDlgPos asks for, taken by the next dialog.
QPoint& NextPos()
{
    // A negative coordinate means that no position is asked for on that axis.
    static QPoint p(-1, -1);
    return p;
}

// One possible button: bit is tested against the requested set, result is the code the dialog ends
// with.
struct TKnopf {
    int bit;
    const char* caption;
    int result;
};
// The module's own captions, in the order the buttons stand.
const TKnopf kKnoepfe[] = {
    {mbYes, "&Ja", mrYes},           {mbNo, "&Nein", mrNo},           {mbOk, "OK", mrOk},
    {mbCancel, "Abbrechen", mrCancel}, {mbAbort, "&Abbrechen", mrAbort}, {mbRetry, "&Wiederholen", mrRetry},
    {mbIgnore, "&Ignorieren", mrIgnore}, {mbAll, "&Alles", mrAll},     {mbNoToAll, "&Alle Nein", mrNoToAll},
    {mbYesToAll, "A&lle Ja", mrYesToAll}, {mbHelp, "&Hilfe", mrNone},
};

} // namespace

QWidget* SteuerOwner()
{
    return OwnerRef().data();
}

// The former owner is returned so that a nested call can put it back when it ends.
QWidget* SetSteuerOwner(QWidget* owner)
{
    QWidget* before = OwnerRef().data();
    OwnerRef() = owner;
    return before;
}

bool SteuerOnTop()
{
    return OnTopRef();
}

void SetSteuerOnTop(bool onTop)
{
    OnTopRef() = onTop;
}

QString MeldungsTitel(int kind)
{
    switch (kind) {
    case mtWarning: return QStringLiteral("Warnung");
    case mtError: return QStringLiteral("Fehler");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Bestätigen");
    default: return QApplication::applicationName();
    }
}

// Ja and Nein together give mrYes. With none of the three buttons the result is mrNone, and the
// dialog looks for a default button with that code.
int MeldungsStandard(int buttons)
{
    if (buttons & mbOk)
        return mrOk;
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbRetry)
        return mrRetry;
    return mrNone;
}

// Ja and Nein together give mrNo. A set with none of the three still gives mrCancel, so callers
// can receive a code that no button of theirs carries.
int MeldungsAbbruch(int buttons)
{
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbOk)
        return mrOk;
    return mrCancel;
}

TSteuerMeldungDlg::TSteuerMeldungDlg(const QString& text, int kind, int buttons, QWidget* parent)
    : QDialog(parent), m_abbruch(MeldungsAbbruch(buttons))
{
    setWindowTitle(MeldungsTitel(kind));
    StyleForm(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, farbe::Meldung);
    setPalette(p);
    // setStyleSheet replaces the whole sheet, so the background rule is appended to what StyleForm
    // has set.
    setStyleSheet(styleSheet() + QStringLiteral("QDialog { background: %1; }").arg(farbe::Meldung.name()));
    if (SteuerOnTop())
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* oben = new QHBoxLayout;
    // The kind is the index into icons, so the order of the array must follow the kinds 0 to 3.
    // The range check keeps other kinds from reading past it.
    if (kind >= mtWarning && kind <= mtConfirmation) {
        static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                       QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
        Symbol = new QLabel(this);
        Symbol->setPixmap(style()->standardIcon(icons[kind]).pixmap(32, 32));
        Symbol->setAlignment(Qt::AlignTop);
        oben->addWidget(Symbol);
    }
    // The module's texts name files and categories: shown as they are, never as markup.
    Text = new QLabel(text, this);
    Text->setTextFormat(Qt::PlainText);
    Text->setWordWrap(true);
    // Limits long texts to half the screen, 960 pixels on one 1920 wide; word wrap does the rest.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        Text->setMaximumWidth(s->availableGeometry().width() / 2);
    oben->addWidget(Text, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    const int standard = MeldungsStandard(buttons);
    for (const TKnopf& b : kKnoepfe) {
        if (!(buttons & b.bit))
            continue;
        auto* k = new QPushButton(QString::fromUtf8(b.caption), this);
        k->setProperty("modalResult", b.result);
        // Buttons in a QDialog are auto-default, and Enter would then press whichever has the
        // focus. Switched off, Enter goes to the one default button.
        k->setAutoDefault(false);
        if (b.result == standard)
            k->setDefault(true);
        const int result = b.result;
        connect(k, &QPushButton::clicked, this, [this, result] { done(result); });
        unten->addWidget(k);
        Knoepfe << k;
    }
    unten->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(oben);
    v->addSpacing(10);
    v->addLayout(unten);
    // The focus goes to the default button as well, so the space bar gives the same answer as
    // Enter.
    for (QPushButton* k : Knoepfe)
        if (k->isDefault())
            k->setFocus();
}

void TSteuerMeldungDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        done(m_abbruch);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Closing the window by its frame also ends here. The base version would return 0
// (QDialog::Rejected) rather than the code chosen for the button set.
void TSteuerMeldungDlg::reject()
{
    done(m_abbruch);
}

int TSteuerMeldungHandler::show(const MsgBoxRequest& request)
{
    TSteuerMeldungDlg dlg(request.text, request.kind, request.buttons, SteuerOwner());
    // The request is taken and cleared before exec, because a further message raised while this
    // dialog is open must not land on the same spot.
    const QPoint pos = NextPos();
    NextPos() = QPoint(-1, -1);
    dlg.adjustSize();
    // Each axis counts by itself: 200 and -1 move the dialog to x 200 and keep its present y. With
    // both negative the placement is left to Qt.
    if (pos.x() >= 0 || pos.y() >= 0)
        dlg.move(pos.x() >= 0 ? pos.x() : dlg.x(), pos.y() >= 0 ? pos.y() : dlg.y());
    return dlg.exec();
}

QString SteuerHilfeDatei(const QString& topic)
{
    const QString datei = QDir(platform::installDataDir()).filePath(QStringLiteral("hilfe_") + topic + QStringLiteral(".htm"));
    return QFileInfo::exists(datei) ? datei : QString();
}

// A topic without an installed page opens nothing and reports nothing. Otherwise the call blocks
// until the window is closed.
void ZeigeSteuerHilfe(const QString& topic, QWidget* parent)
{
    const QString datei = SteuerHilfeDatei(topic);
    if (datei.isEmpty())
        return;
    QDialog dlg(parent);
    dlg.setWindowTitle(QStringLiteral("Hilfe zur Steuervorschau"));
    auto* browser = new QTextBrowser(&dlg);
    // Only the module's own pages; no link leaves them.
    browser->setOpenLinks(false);
    browser->setSource(QUrl::fromLocalFile(datei), QTextDocument::HtmlResource);
    auto* v = new QVBoxLayout(&dlg);
    v->addWidget(browser);
    dlg.resize(520, 420);
    dlg.exec();
}

int MyMessageDlg(const QString& text, int kind, int buttons, int helpContext)
{
    return MessageBoxHtml(text, kind, buttons, helpContext);
}

// The service call has no parameter for a position, so it travels through NextPos.
int MyMessageDlgPos(const QString& text, int kind, int buttons, int helpContext, const QString&, int x, int y)
{
    NextPos() = QPoint(x, y);
    const int r = MessageBoxHtml(text, kind, buttons, helpContext);
    // A handler other than the module's dialog, such as a scripted one, does not take the
    // position; it would then move the next, unrelated message.
    NextPos() = QPoint(-1, -1);
    return r;
}

// ---- about dialog ----

namespace {

// A read-only line edit without frame looks like a label, but its text can be selected and copied.
QLineEdit* Feld(QWidget* parent, const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; }"));
    return e;
}

} // namespace

TSteuerAboutDlg::TSteuerAboutDlg(const TSteuerOptionen& optionen, bool onTop, QWidget* parent)
    : QDialog(parent), m_optionen(optionen)
{
    setWindowTitle(QStringLiteral("Über Steuervorschau"));
    // setWindowFlags replaces all flags, so the on-top flag can only be added after it. The hints
    // leave a title bar without the usual close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    StyleForm(this);
    auto* titel = new QLabel(QStringLiteral("Steuervorschau"), this);
    titel->setProperty("tag", 1);
    QFont f = SteuerFont();
    f.setPixelSize(13);
    f.setBold(true);
    titel->setFont(f);
    auto* g = new QGridLayout;
    const QString zeilen[] = {QStringLiteral("Programmmodul:"), QStringLiteral("Berechnungsmodul:"), QStringLiteral("Datenmodul:")};
    // Addresses of the member pointers, so that one loop creates the six fields. Row i of zeilen,
    // dateien and versionen belongs together.
    QLineEdit** dateien[] = {&edModul, &edRechner, &edDaten};
    QLineEdit** versionen[] = {&edModulVersion, &edRechnerVersion, &edDatenVersion};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(zeilen[i], this), i, 0);
        *dateien[i] = Feld(this, i == 0 ? QString() : QStringLiteral("nicht gefunden"));
        g->addWidget(*dateien[i], i, 1);
        g->addWidget(new QLabel(QStringLiteral("Version:"), this), i, 2);
        *versionen[i] = Feld(this);
        g->addWidget(*versionen[i], i, 3);
    }
    btnSchliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    auto* v = new QVBoxLayout(this);
    v->addWidget(titel);
    v->addLayout(g);
    v->addWidget(btnSchliessen, 0, Qt::AlignRight);
    resize(520, 170);
    // Needs the six fields, so it has to follow the loop that creates them.
    Fuellen();
}

void TSteuerAboutDlg::Fuellen()
{
    // With full paths off, a path like /opt/modul/taxcalc.so is shown as taxcalc.so.
    const auto name = [this](const QString& file) { return m_vollePfade ? file : QFileInfo(file).fileName(); };
    edModul->setText(name(m_optionen.modulDatei));
    edModulVersion->setText(m_optionen.modulVersion);
    // The income-tax library counts as found when it was loaded (its version is then known or empty).
    if (!m_optionen.steuerBibliothek.isEmpty() && QFileInfo::exists(m_optionen.steuerBibliothek))
        edRechner->setText(name(m_optionen.steuerBibliothek));
    else
        edRechner->setText(QStringLiteral("nicht gefunden"));
    edRechnerVersion->setText(m_optionen.steuerBibliothekVersion);
    if (!m_optionen.datenbank.isEmpty()) {
        edDaten->setText(name(m_optionen.datenbank));
        edDatenVersion->setText(m_optionen.datenbankVersion);
    } else {
        edDaten->setText(QStringLiteral("nicht gefunden"));
        edDatenVersion->clear();
    }
}

// The three keys work only without modifiers: Escape closes, F1 opens the help page, and F5
// switches between names and full paths and refills the fields. Other keys go to QDialog.
void TSteuerAboutDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_Escape) {
            reject();
            return;
        }
        if (e->key() == Qt::Key_F1) {
            ZeigeSteuerHilfe(QStringLiteral("SteuerAbout"), this);
            return;
        }
        if (e->key() == Qt::Key_F5) {
            m_vollePfade = !m_vollePfade;
            Fuellen();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

} // namespace px::taxview
