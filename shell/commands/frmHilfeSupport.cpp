/*
 * Builds the support window and the about window of the help menu, both around a text panel whose
 * links start program commands. The support window puts a greeting from the customer file in front
 * of a fixed text. The about window keeps its markup in m_text, and a timer moves the bold type
 * from one partner name to the next by editing that text and setting the panel again.
 */
#include "shell/commands/frmHilfeSupport.h"

#include "controls/set/uVeltrumHtml.h"
#include "platform/Paths.h"
#include "base/GuiParams.h"
#include "shell/commands/uProgrammbefehle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace px::shell {

namespace {
// The order matters: state 2 of TInfoForm stands for the first entry and state 5 for the last.
// Each name must also appear in the about text exactly as here, or SetNameFett finds nothing to
// mark.
const char* const kFirmen[] = {"fun communications GmbH", "DataDesign AG", "Fotos: Bildarchiv Korvani",
                               "Dry Goods Limited"};

// The link target has to stay equal to the string that the support window's click handler compares
// with.
QString SupportText()
{
    return QStringLiteral(
        "Sie benötigen Support zu Ihrem Produkt? Über folgende Support-Wege möchten wir Ihnen gerne helfen:<BR><BR>"
        "<b>1. Telefonischer Support: </b>Montag bis Freitag von 9 bis 17 Uhr unter der Rufnummer aus Ihren "
        "Produktunterlagen.<BR><BR>"
        "<b>2. Schriftlicher Support: </b>Veltrum Data Service GmbH, Kundenservice, per Post oder E-Mail.<BR><BR>"
        "<b>3. Online-Wissensdatenbank: </b>Antworten auf häufige Fragen finden Sie in unserer "
        "<A HREF=\"linkFAQ\">Wissensdatenbank</A>.");
}

QTextBrowser* Panel(QWidget* parent)
{
    auto* b = new QTextBrowser(parent);
    b->setObjectName(QStringLiteral("apKooperation"));
    // Clicks are only reported through anchorClicked; the browser does not try to load the target
    // as a page.
    b->setOpenLinks(false);
    return b;
}
} // namespace

// Falls back to the neutral greeting when the file or the form of address is missing. "herr" with
// "meier" gives "Sehr geehrter Herr Meier,"; a form of address other than "Herr" gets the "Frau"
// greeting.
QString SupportAnrede(const QString& kundenIniPath)
{
    static const QString neutral = QStringLiteral("Sehr geehrte Kundin, sehr geehrter Kunde,<BR><BR>");
    if (kundenIniPath.isEmpty() || !QFileInfo::exists(kundenIniPath))
        return neutral;
    QSettings ini(kundenIniPath, QSettings::IniFormat);
    const QString anrede = ini.value(QStringLiteral("Adresse/Anrede")).toString().trimmed();
    // Escaped because the name from the file is placed into HTML.
    QString name = ini.value(QStringLiteral("Adresse/Nachname")).toString().trimmed().toHtmlEscaped();
    if (anrede.isEmpty())
        return neutral;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    if (anrede.compare(QLatin1String("Herr"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Sehr geehrter Herr ") + name + QStringLiteral(",<BR><BR>");
    return QStringLiteral("Sehr geehrte Frau ") + name + QStringLiteral(",<BR><BR>");
}

// Marking touches the first occurrence and does nothing when the bold name is already there, so
// repeated calls do not nest the tags. Unmarking replaces each bold occurrence of the name.
QString SetNameFett(const QString& text, const QString& name, bool fett)
{
    QString t = text;
    const QString bold = QStringLiteral("<B>") + name + QStringLiteral("</B>");
    if (fett) {
        if (t.contains(bold))
            return t;
        const int at = t.indexOf(name);
        if (at >= 0)
            t.replace(at, name.size(), bold);
    } else {
        t.replace(bold, name);
    }
    return t;
}

TformHilfeSupport::TformHilfeSupport(const QString& kundenIniPath, QWidget* parent)
    : TPXForm(QStringLiteral("formHilfeSupport"), parent)
{
    setWindowTitle(QStringLiteral("Supportinformation"));
    auto* v = new QVBoxLayout(this);
    lblProg = new QLabel(QStringLiteral("Korvani Pennox"), this);
    lblProg->setObjectName(QStringLiteral("lblProg"));
    apKooperation = Panel(this);
    apKooperation->setHtml(controls::MiniHtmlToRichText(SupportAnrede(kundenIniPath) + SupportText()));
    connect(apKooperation, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (url.toString() == QLatin1String("linkFAQ")) {
            TProgrammbefehle& d = TProgrammbefehle::Instance();
            // The command is looked up by its component name, so a renamed component breaks the
            // link without a compile error.
            d.ExecuteProgrammbefehl(d.FindComponent(QStringLiteral("mOnlineHilfe")), {});
        }
    });
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(lblProg);
    v->addWidget(apKooperation, 1);
    v->addWidget(ok, 0, Qt::AlignRight);
    resize(520, 420);
}

TInfoForm::TInfoForm(const QString& version, QWidget* parent) : TPXForm(QStringLiteral("InfoForm"), parent)
{
    setWindowTitle(QStringLiteral("Info"));
    auto* v = new QVBoxLayout(this);
    lblProg = new QLabel(QStringLiteral("Korvani Pennox"), this);
    lblProg->setObjectName(QStringLiteral("lblProg"));
    lblVersion = new QLabel(version, this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // Nobody may take a simulated transfer for a real one.
    lblOnline = new QLabel(QStringLiteral("Online-Banking läuft gegen eine simulierte Bank: Es werden keine "
                                          "Aufträge an eine echte Bank gesendet. Vergleiche zur Förderrente verwenden "
                                          "erfundene Demonstrationstarife."), this);
    lblOnline->setObjectName(QStringLiteral("lblOnline"));
    lblOnline->setWordWrap(true);
    apKooperation = Panel(this);
    m_text = QStringLiteral("Veltrum Data Service GmbH<BR>Kundenservice: <A HREF=\"Support\">Support</A>"
                            "<BR><BR><BR><B>Wir danken den folgenden Firmen für ihre Kooperation:</B><BR><BR>"
                            "Online-Schnittstellen:<BR>") +
             QString::fromUtf8(kFirmen[0]) + QStringLiteral("<BR>") + QString::fromUtf8(kFirmen[1]) +
             QStringLiteral("<BR><BR>") + QString::fromUtf8(kFirmen[2]) +
             QStringLiteral("<BR><BR>Videoeinführungen:<BR>") + QString::fromUtf8(kFirmen[3]);
    // Marks the name that belongs to the starting value 2 of m_state; NextState relies on the two
    // agreeing.
    m_text = SetNameFett(m_text, QString::fromUtf8(kFirmen[0]), true);
    apKooperation->setHtml(controls::MiniHtmlToRichText(m_text));
    connect(apKooperation, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (url.toString() == QLatin1String("Support")) {
            TProgrammbefehle& d = TProgrammbefehle::Instance();
            d.ExecuteProgrammbefehl(d.FindComponent(QStringLiteral("mSupport")), {});
        }
    });
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(lblProg);
    v->addWidget(lblVersion);
    v->addWidget(lblOnline);
    v->addWidget(apKooperation, 1);
    v->addWidget(ok, 0, Qt::AlignRight);
    // A child of the form, so the timer ends with the window; until then it fires every two
    // seconds.
    m_timer = new QTimer(this);
    m_timer->setInterval(2000);
    connect(m_timer, &QTimer::timeout, this, &TInfoForm::NextState);
    m_timer->start();
}

// Takes the bold from the current name and gives it to the next. From state 5 the next is 2: entry
// 3 loses the bold and entry 0 gets it. The change is made in m_text, not in the panel, whose
// content is the converted form.
void TInfoForm::NextState()
{
    const int next = m_state == 5 ? 2 : m_state + 1;
    m_text = SetNameFett(m_text, QString::fromUtf8(kFirmen[m_state - 2]), false);
    m_text = SetNameFett(m_text, QString::fromUtf8(kFirmen[next - 2]), true);
    m_state = next;
    apKooperation->setHtml(controls::MiniHtmlToRichText(m_text));
}

// Runs modally; without the customer file the window still opens, with the neutral greeting.
void ShowHilfeSupport(QWidget* parent)
{
    TformHilfeSupport form(QDir(platform::configDir()).filePath(QStringLiteral("Veltrum.ini")), parent);
    form.exec();
}

void ShowInfo(QWidget* parent)
{
    TInfoForm form(QCoreApplication::applicationVersion(), parent);
    form.exec();
}

} // namespace px::shell
