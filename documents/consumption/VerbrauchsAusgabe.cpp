/*
 * Builds the shared work-area sections of the consumption pages and carries out their commands.
 * VerbrauchsLinks and VerbrauchsAusgabeLinks only append items to the work area. The anchor given
 * to each output link is the string that VerbrauchsAusgabeKlick later compares, so both places
 * must change together. Printing goes its own way, through VerbrauchsSeiteDrucken.
 */
#include "documents/consumption/VerbrauchsAusgabe.h"

#include "controls/grids/GridLayouts.h"
#include "documents/consumption/VerbrauchGrid.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"
#include "shell/pdf/PdfExport.h"

namespace px::documents {

using namespace px::shell;

void VerbrauchsLinks(TObjArbeitsbereich& w, const QList<std::pair<QString, QList<TVerbrauchLink>>>& abschnitte,
                     const std::function<bool(const QString& befehl)>& aktiv)
{
    for (const auto& [titel, links] : abschnitte) {
        w.AddItemEx(-1, QString(), titel, true, 0);
        for (const TVerbrauchLink& l : links)
            w.AddItemEnabled(l.icon, l.anker, l.text, true, aktiv(l.anker));
    }
}

// Appends in a fixed order: both export sections, PDF, then the reports. A view without reports
// gets no "Auswertung" heading, because the function returns before adding it.
void VerbrauchsAusgabeLinks(TObjArbeitsbereich& w, int ansicht, bool datenDa)
{
    // "Export" fills the main menu's export items; "Exportieren" shows the same link in the pane.
    for (const QString& abschnitt : {QStringLiteral("Export"), QStringLiteral("Exportieren")}) {
        w.AddItemEx(-1, QString(), abschnitt, true, 0);
        w.AddItemEnabled(60, QStringLiteral("mExcelExport"), QStringLiteral("Excel-Datei erstellen"), true, datenDa);
    }
    w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true, true);
    const auto& berichte = AuswertungenDerAnsicht(ansicht);
    if (berichte.isEmpty())
        return;
    w.AddItemEx(-1, QString(), QStringLiteral("Auswertung"), true, 0);
    // The long title does not fit the work area's width.
    for (const auto& [id, titel] : berichte)
        w.AddItemEnabled(0, QStringLiteral("mBericht_%1").arg(id),
                         titel == QLatin1String("Monatliche Fahrleistung") ? QStringLiteral("Monatl. Fahrleistung") : titel, true, true);
}

// The return value says whether the anchor belongs here, not whether the output succeeded: a PDF
// export that does not start still gives true.
bool VerbrauchsAusgabeKlick(const QString& anker, const TVerbrauchsAusgabe& ausgabe)
{
    if (anker == QLatin1String("mExcelExport")) {
        controls::ExportGridToFile(*ausgabe.daten, false);
    } else if (anker == QLatin1String("mPdfAusgabe")) {
        if (ExportPdfStart(0)) {
            PdfExport()->AddText(ausgabe.pdfText);
            // A grid's second argument is its column layout: the heading goes third, else it is lost
            // and the table of contents stays empty.
            for (TVerbrauchGrid* g : ausgabe.pdfTabellen)
                PdfExport()->AddControl(g, controls::GetGridLayout(*g), ausgabe.pdfUeberschrift);
            ExportPdfEnd();
        }
    } else if (anker.startsWith(QLatin1String("mBericht_"))) {
        // The prefix "mBericht_" is nine characters long, so "mBericht_42" leaves "42" and opens
        // report 42. Changing the prefix means changing the 9 as well.
        RunMainAction(action::ShowAuswertung, anker.mid(9).toInt());
    } else {
        return false;
    }
    return true;
}

void VerbrauchsSeiteDrucken(const TVerbrauchGrid& grid, const QString& titel, bool quer)
{
    TTabellenDruck bericht = GridAlsTabelle(grid, titel, quer);
    BerichtDrucken(bericht);
}

} // namespace px::documents
