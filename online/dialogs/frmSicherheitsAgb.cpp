#include "online/dialogs/frmSicherheitsAgb.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/ProgramOptions.h"
#include "controls/set/uVeltrumControls.h"
#include "platform/Registry.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/net/uMAPI.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace px::online {

namespace {

QString Einstellung(const QString& name, const QString& vorgabe)
{
    const QString v = platform::regReadString(platform::RegRoot::LocalMachine, kProductBaseKey, name, vorgabe);
    return v.trimmed().isEmpty() ? vorgabe : v.trimmed();
}

// One page: the title, the (empty) service-phone line and the statement as running text.
class TDatenschutzDruck : public shell::TDruckBericht {
public:
    explicit TDatenschutzDruck(QString text) : m_text(std::move(text)) {}
    int SeitenZahl(const QSizeF&) override { return 1; }
    void MaleSeite(QPainter& p, int, const QSizeF& g) override
    {
        const qreal rand = g.width() / 12;
        QRectF r(rand, rand, g.width() - 2 * rand, g.height() - 2 * rand);
        QFont f = p.font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.4);
        p.setFont(f);
        QRectF belegt;
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Datenschutzerklärung"), &belegt);
        r.setTop(belegt.bottom() + belegt.height());
        f.setBold(false);
        f.setPointSizeF(f.pointSizeF() / 1.4);
        p.setFont(f);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Service-Telefon: "), &belegt);
        r.setTop(belegt.bottom() + belegt.height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }

private:
    QString m_text;
};

QString Klartext(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

} // namespace

QString SicherheitsSeiteAdresse()
{
    return Einstellung(QStringLiteral("SicherheitsSeite"), QStringLiteral("https://www.pennox.example/sicherheit"));
}

QString DatenschutzKontaktAdresse()
{
    return Einstellung(QStringLiteral("DatenschutzKontakt"), QStringLiteral("datenschutz@pennox.example"));
}

// The program talks to the bank itself: there is no server of the maker in between, so the
// statement says what really happens to the order data.
QString DatenschutzErklaerungHtml()
{
    return QStringLiteral(
        "<p><b>Online Banking ist Vertrauenssache.</b></p>"
        "<p>Aus Sicherheitsgründen müssen wir Sie darum bitten, die nachfolgende Erklärung zu lesen und Ihr Einverständnis für "
        "alle künftigen Online Banktransaktionen zu erklären.</p>"
        "<p><b>Datenschutzerklärung</b></p>"
        "<p>Die Daten, die für Ihre Aufträge erfasst werden, werden vertraulich nach den Vorschriften der "
        "Datenschutz-Grundverordnung (DSGVO) und des Bundesdatenschutzgesetzes (BDSG) behandelt und nicht an Dritte "
        "weitergegeben.</p>"
        "<p>Mit der Komfortprüfung prüft die Banking-Komponente auf Ihrem Rechner Ihre Kontodaten und Aufträge technisch und "
        "bereitet sie für die Bank auf, bevor sie gesendet werden. Die Aufträge gehen mit PIN und TAN direkt von Ihrem Rechner "
        "an Ihre Bank, und die Antworten der Bank kommen direkt zurück. Es gibt keinen Server des Herstellers, über den Ihre "
        "Auftragsdaten laufen: der Hersteller erhält weder Ihre Aufträge noch Ihre Bankleitzahl oder Zugangsart, auch nicht "
        "für Statistiken.</p>"
        "<p>In dieser Ausgabe beantwortet eine simulierte Bank auf Ihrem Rechner alle Online-Aufträge; es werden keine Daten "
        "an eine echte Bank übertragen.</p>"
        "<p><a href=\"LinkTrandorSec\">Hinweise zur Sicherheit des Online Banking</a><br>"
        "<a href=\"LinkToDatenschutz\">Fragen zum Datenschutz</a></p>");
}

QString DatenschutzEinwilligungHtml()
{
    return QStringLiteral(
        "Mit dem Anklicken \"Ich akzeptiere\" erklären Sie Ihre Einwilligung zu den obigen Datenschutz-Regelungen. Sie können "
        "diese Einwilligung jederzeit mit Wirkung für die Zukunft widerrufen. Sollte eine Änderung dieser Datenschutzerklärung "
        "notwendig sein, informieren wir Sie.<BR>Bei Ablehnung dieser Datenschutzerklärung wird automatisch die Standardprüfung "
        "eingestellt.");
}

TFormSicherheitsAgb::TFormSicherheitsAgb(QWidget* parent) : shell::TPXForm(QStringLiteral("FormSicherheitsAgb"), parent)
{
    setWindowTitle(QStringLiteral("Datenschutzerklärung"));
    auto* l = new QVBoxLayout(this);
    const auto panel = [this, l](const char* name, const QString& html, int stretch) {
        auto* b = new QTextBrowser(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setOpenLinks(false);
        b->setHtml(html);
        connect(b, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) { LinkClick(u.toString()); });
        l->addWidget(b, stretch);
        return b;
    };
    apDsAgb0 = panel("apDsAgb0", DatenschutzErklaerungHtml(), 3);
    apDsAgb1 = panel("apDsAgb1", DatenschutzEinwilligungHtml(), 1);
    auto* knoepfe = new QHBoxLayout;
    btnDruck = new QPushButton(QStringLiteral("&Drucken"), this);
    btnDruck->setObjectName(QStringLiteral("btnDruck"));
    btnYes = new QPushButton(QStringLiteral("Ich ak&zeptiere"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnCancel = new QPushButton(QStringLiteral("Ich lehne a&b"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    knoepfe->addWidget(btnDruck);
    knoepfe->addStretch();
    knoepfe->addWidget(btnYes);
    knoepfe->addWidget(btnCancel);
    l->addLayout(knoepfe);
    connect(btnDruck, &QPushButton::clicked, this, &TFormSicherheitsAgb::Drucken);
    connect(btnYes, &QPushButton::clicked, this, [this] {
        SetKomfortModus(true);
        done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        SetKomfortModus(false);
        done(QDialog::Rejected);
    });
    resize(560, 520);
}

bool TFormSicherheitsAgb::LinkClick(const QString& anker)
{
    if (anker == QLatin1String("LinkTrandorSec")) {
        controls::OpenUrlOnDesktop(SicherheitsSeiteAdresse());
        return true;
    }
    if (anker == QLatin1String("LinkToDatenschutz")) {
        shell::TMAPI mail;
        mail.RecipientAddress = DatenschutzKontaktAdresse();
        mail.Subject = QStringLiteral("Datenschutzerklärung PX6");
        if (!mail.Send())
            MsgBox(QStringLiteral("Das E-Mail-Programm konnte nicht gestartet werden.\r\n") + mail.LastError(), mtInformation, mbOk);
        return true;
    }
    return false;
}

void TFormSicherheitsAgb::Drucken()
{
    const auto& drucken = shell::ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(QStringLiteral("Das Drucken ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    TDatenschutzDruck bericht(Klartext(DatenschutzErklaerungHtml()) + QStringLiteral("\r\n\r\n") + Klartext(DatenschutzEinwilligungHtml()));
    drucken(bericht, 1);
}

bool ExecSicherheitsAgb()
{
    TFormSicherheitsAgb dlg(shell::MainWindow());
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px::online
