/*
 * Builds two read-only pages. One shows the text in Report in a monospace box, the other the fixed
 * German text from UeberblickHtml in an HTML view. Report has to be assigned before LoadFrame
 * runs, because LoadFrame is what copies it into the box; the overview is filled once in its
 * constructor and needs no loading.
 */
#include "taxview/ui/pages/ErgebnisFrame.h"

#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace px::taxview {

QString UeberblickHtml()
{
    // Flowing paragraphs: the page wraps them to its width, so no line break or hyphen of a fixed
    // width may stand inside them.
    return QStringLiteral(
        "<p><b>Was ist die Steuervorschau?</b></p>"
        "<p>Die Steuervorschau zeigt Ihnen, mit welcher Einkommensteuer-Erstattung oder Rückzahlung "
        "Sie für das laufende Kalenderjahr rechnen können. Dabei berücksichtigt die Steuervorschau "
        "folgende Daten:</p>"
        "<p style=\"margin-left:10px\"><b>- Individuelle Einstellungen</b></p>"
        "<p style=\"margin-left:20px\">In den Einstellungen zur Steuervorschau können Sie alle für die Steuerberechnung "
        "erforderlichen Daten erfassen. Hierzu zählen neben den Grunddaten (Familienstand, Geburtsdatum, "
        "Religionszugehörigkeit) auch Angaben zu den Einnahmen und Ausgaben im jeweiligen Steuerjahr.</p>"
        "<p style=\"margin-left:10px\"><b>- Buchungen mit Angabe einer Steuerkategorie</b></p>"
        "<p style=\"margin-left:20px\">Wenn Sie bei der Erfassung einer Buchung eine Steuerkategorie verwenden, die "
        "Auswirkung auf die Steuerberechnung hat, dann berücksichtigt die Steuervorschau dies automatisch. So sehen "
        "Sie sofort, wie sich beispielsweise der Kauf eines Arbeitsmittels auf die Steuererstattung auswirken wird.</p>"
        "<p>Bitte beachten Sie, dass es sich bei den berechneten Werten um Schätzungen handelt. Für eine exakte "
        "Steuerberechnung werden weitaus mehr Daten benötigt, als der Steuervorschau zur Verfügung stehen. Die "
        "Steuererklärung auf dem Bierdeckel gibt es leider noch nicht.</p>");
}

TErgebnisFrame::TErgebnisFrame(QWidget* parent) : TSteuerFrame(parent, frmt_result)
{
    // The report fills the page: no caption above it.
    BaueRahmen(QString(), false);
    // BaueRahmen was given an empty caption; hiding the label also frees the space it would take
    // above the report.
    LabelTitel->hide();
    MemoReport = new QPlainTextEdit(this);
    MemoReport->setReadOnly(true);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // If the named family is not installed, the hint makes Qt choose another fixed-pitch font, so
    // the report's columns still line up.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(8);
    MemoReport->setFont(mono);
    MemoReport->setProperty("tag", 1);
    // Long report lines scroll sideways; wrapping them would break the column alignment.
    MemoReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    Inhalt->addWidget(MemoReport);
    HilfeTaste(this, QStringLiteral("ErgebnisFrame"));
    StyleFrame(this);
    // Set again because StyleFrame ran in between; the monospace font has to be the last one
    // applied.
    MemoReport->setFont(mono);
}

void TErgebnisFrame::LoadFrame()
{
    // Pending events do not run here: a click meanwhile must not switch pages under the load.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so each set needs exactly one restore; the guard runs it on
    // every way out of the function.
    const auto zurueck = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QString text = Report;
    // Works on a copy, so Report keeps its own line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MemoReport->setPlainText(text);
}

TUeberblickFrame::TUeberblickFrame(QWidget* parent) : TSteuerFrame(parent, frmt_overview)
{
    BaueRahmen(QStringLiteral("Überblick"), false);
    ElHTMLView = new QTextBrowser(this);
    ElHTMLView->setOpenLinks(false);
    ElHTMLView->setHtml(UeberblickHtml());
    Inhalt->addWidget(ElHTMLView);
    HilfeTaste(this, QStringLiteral("UeberblickFrame"));
    StyleFrame(this);
}

} // namespace px::taxview
