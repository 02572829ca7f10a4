#include "household/pension/dlgHinweisPLVK.h"

#include "base/ProgramPaths.h"
#include "household/pension/uTarifvergleich.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/commands/uProgrammbefehle.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace px::household {

void OeffneGlossar()
{
    // Installed with the program's data; an older installation keeps it in the program folder.
    const QString daten = platform::installDataDir();
    const bool dort = !daten.isEmpty() && QFileInfo(QDir(daten).filePath(kGlossar)).isFile();
    shell::ExecuteDokument(kGlossar, dort ? daten : GetExePath(), {}, false);
}

QString ZulagenAdresse()
{
    return platform::regReadString(platform::RegRoot::LocalMachine, QStringLiteral("Software\\Korvani\\Pennox\\Foerderrente"),
                                   QStringLiteral("Zulagenantrag"), QStringLiteral("https://www.deutsche-rentenversicherung.de"));
}

TdlgHinweisPLVK::TdlgHinweisPLVK(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgHinweisPLVK"));
    setWindowTitle(QStringLiteral("Hinweis"));
    resize(520, 320);
    auto* v = new QVBoxLayout(this);
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    lblText->setTextFormat(Qt::RichText);
    lblText->setOpenExternalLinks(false);
    connect(lblText, &QLabel::linkActivated, this, &TdlgHinweisPLVK::Verweis);
    // The long hints are taller than the window: they scroll instead of being cut.
    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("scrText"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    rollen->setWidget(lblText);
    v->addWidget(rollen, 1);
    auto* h = new QHBoxLayout;
    chkNichtMehr = new QCheckBox(QStringLiteral("&Hinweis nicht mehr zeigen"), this);
    chkNichtMehr->setObjectName(QStringLiteral("chkNichtMehr"));
    h->addWidget(chkNichtMehr);
    h->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    h->addWidget(btnOk);
    v->addLayout(h);
}

void TdlgHinweisPLVK::Verweis(const QString& link)
{
    if (link == kGlossar) {
        OeffneGlossar();
        return;
    }
    const QString adresse = rente::SichereAdresse(link, false);
    if (!adresse.isEmpty())
        QDesktopServices::openUrl(QUrl(adresse));
}

bool TdlgHinweisPLVK::ShowText(int nummer, const QString& text)
{
    if (m_aus.contains(nummer))
        return false;
    lblText->setText(text.isEmpty() ? Text(nummer) : text);
    chkNichtMehr->setChecked(false);
    chkNichtMehr->setVisible(nummer != 2);
    ++Gezeigt;
    Zuletzt = nummer;
    if (exec() == QDialog::Accepted && chkNichtMehr->isChecked())
        m_aus.insert(nummer);
    return true;
}

QString TdlgHinweisPLVK::Text(int nummer)
{
    switch (nummer) {
    case 1:
        return QStringLiteral(
                   "Der Anbietervergleich zeigt Ihnen jetzt die konkreten Angebote auf Basis Ihrer individuellen Daten. Damit erhalten Sie einen "
                   "umfassenden Marktüberblick der Angebote der Banken, Fondsgesellschaften und Versicherungsunternehmen. Sie können nun aus "
                   "geförderten Rentenversicherungen (auch Fondsgebundene oder als Hybrid mit Fonds ergänzt), geförderten Banksparplänen und "
                   "geförderten Fondssparplänen wählen. Die Ergebnisliste bietet Ihnen die Möglichkeiten nach jeder Spalte zu sortieren. Weitere "
                   "Informationen zu den einzelnen Verträgen erfahren Sie, wenn Sie eine Ergebniszeile doppelt anklicken oder über das Menü "
                   "„Vertragsdetails“.<br>Allgemeine Informationen zur Ergebnistabelle finden Sie im <a href=\"") +
               kGlossar +
               QStringLiteral(
                   "\">Glossar</a><br><br>Am besten vergleichen Sie die Angebote nach der Rendite auf den Gesamtbeitrag, nach dem "
                   "prognostizierten Gesamtkapital oder nach der Rendite auf Ihren Eigenanteil. Hier können Sie die Ergebnisse direkt "
                   "gegenüberstellen. Bei den Renten und dem garantierten Kapital gibt es unterschiedliche Berechnungen durch die Banken und "
                   "Fonds-Gesellschaften auf der einen Seite und den Versicherern auf der anderen Seite. Die prognostizierte Gesamtrente aus einer "
                   "Versicherung liegt im ersten Jahr niedriger, steigt dann aber an. Die Rente von einer Bank oder einem Fonds bleibt "
                   "unverändert und wird während der Laufzeit von der Versicherungsrente überholt. Die Garantien der Banken und "
                   "Fondsgesellschaften enthalten Verzinsungen, die nicht garantiert sind.");
    case 2: {
        const QString adresse = rente::SichereAdresse(ZulagenAdresse(), false);
        return QStringLiteral(
                   "Denken Sie an den Zulagenantrag! Die Zulagen werden nicht automatisch gezahlt. Es reicht nicht, einen Fördervertrag "
                   "abzuschließen. Sie müssen einen Zulagenantrag stellen. Diesen Zulagenantrag bekommen Sie zu Beginn des Folgejahres von Ihrem "
                   "Anbieter zugeschickt. Füllen Sie ihn möglichst schnell aus und schicken Sie ihn zurück an den Anbieter, damit die Zulagen "
                   "möglichst schnell Ihrer Förderrente gutgeschrieben werden und verzinst werden können. Weitere Informationen zum "
                   "Zulagenantrag finden Sie im Internet unter ") +
               QStringLiteral("<a href=\"%1\">%2</a>.").arg(adresse.toHtmlEscaped(), adresse.toHtmlEscaped());
    }
    case 3:
        return QStringLiteral(
            "Die prognostizierte Gesamtrente aus einer Versicherung beginnt im ersten Jahr niedrig, steigt dann aber bis zum 85. Lebensjahr "
            "an. Die prognostizierte Gesamtrente aus Bank- oder Fondssparplänen bleibt unverändert und fällt deswegen in den ersten Jahren "
            "höher als die Versicherungsrente aus, später niedriger. Die prognostizierte monatliche Rente umfasst die garantierte monatliche "
            "Rente und weitere Verzinsungen oder Überschussbeteiligungen. Man spricht auch von der Gesamtrente. Die weitere Verzinsung oder "
            "die Überschüsse sind nicht garantiert. Sie werden aber nach den Grundsätzen der Finanzmathematik berechnet und sind insofern "
            "ernstzunehmende Prognosen. Wenn allerdings schwere Krisen während Ihrer Ansparzeit auftreten, fällt Ihre Gesamtrente niedriger "
            "aus.");
    default:
        return {};
    }
}

} // namespace px::household
