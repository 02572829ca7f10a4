#include "documents/uDocumentsInstall.h"

#include "documents/capture/frmNeuesDokument.h"
#include "documents/folders/FrameOrdner.h"
#include "documents/frmDokumente.h"
#include "documents/links/FrameDMSZuordnung.h"
#include "documents/preview/FrameVorschau.h"
#include "documents/search/frmDokumentSuchen.h"
#include "documents/store/FrameDokumentTabelle.h"
#include "documents/vehicles/frmVerbrauchsdaten.h"
#include "documents/meters/frmVbdatenSWH.h"
#include "documents/consumption/frmVerbrauchsAuswertung.h"
#include "documents/quickentry/frmSchnellerfassungAktivieren.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "documents/quickentry/frmSchnellerfassung.h"
#include "data/database/uDzoDatabase.h"
#include "entities/documents/uDzoDokumente.h"
#include "base/MsgBox.h"
#include "shell/global/uDateiOeffnen.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

#include <QDesktopServices>
#include <QUrl>

namespace px::documents {

void InstallDocuments()
{
    DokumentDienste().DokumentZuordnen = [](const TDokumentFilter& filter) { return DokumentZuordnen(filter); };
    DokumentSuchenDienst() = [] { return ExecDokumentSuchen(); };
    DokumentDienste().ExecDokumentErfassen = [](int ordner, const QString& datei, const TDokumentFilter* filter) {
        return ExecDokumentErfassen(ordner, datei, filter);
    };
    DokumentDienste().ExecDokumentBearbeiten = [](int id) { return ExecDokumentBearbeiten(id); };
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mNeuesDokument"), [] { ExecDokumentErfassen(0, QString(), nullptr); });
    // The bar button; the menu item "mDokumentenverwaltung" is its alias.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnDokumentenverwaltung"), [] {
        frmDokumente::generateForm();
        frmDokumente::showForm(0, 0);
    });
    // Vehicles and fuel receipts.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("MFahrzeuge"), [] {
        frmVerbrauchsdaten::generateForm();
        frmVerbrauchsdaten::showForm(0);
    });
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mNeuBenzin"), [] { NeueBenzinquittung(); });
    // Meter readings for housing costs.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("MStromWasserHeizung"), [] {
        frmVbdatenSWH::generateForm();
        frmVbdatenSWH::showForm(0);
    });
    // Consumption evaluations: their pages, and the menu entries of views 8 and 9 (the first report
    // of the view while there is no evaluation chooser).
    shell::ShellDienste().AuswertungFahrzeuge = [](int berichtId) {
        frmAuswertungFahrzeuge::generateForm();
        frmAuswertungFahrzeuge::showForm(berichtId);
    };
    shell::ShellDienste().AuswertungWohnnebenkosten = [](int berichtId) {
        frmAuswertungWohnnebenkosten::generateForm();
        frmAuswertungWohnnebenkosten::showForm(berichtId);
    };
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mVerbrauchsdatenFahrzeug"),
                                                        [] { shell::RunMainAction(shell::action::ShowAuswertung, ErsteAuswertung(8)); });
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mVerbrauchsdatenSWH"),
                                                        [] { shell::RunMainAction(shell::action::ShowAuswertung, ErsteAuswertung(9)); });
    // The quick-entry link: new records read into the holding tables, and whether rows wait.
    InstallSchnellerfassung();
    // A link of the open database is given up at once; otherwise the set-up dialog.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mSchnellerfassungAktivieren"), [] {
        if (IsSchnellerfassungDB())
            SchnellerfassungDeaktivieren();
        else
            ExecSchnellerfassungAktivieren();
    });
    // The take-over window: its menu command and the refresh on the quick-entry program's signal.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mSchnellerfassung"), [] { ShowSchnellerfassung(); });
    shell::RegisterMainAction(shell::action::SchnellerfassungAktualisieren, [](int param) { return SchnellerfassungAktualisieren(param); });
    TFrameDokumentVorschau::DokumentPfad() = [](int id) {
        QString pfad;
        if (GlobalDatabase)
            TBaseDzo::Create<TdzoDokumente>(GlobalDatabase)->GetDokumentPfad(id, pfad);
        return pfad;
    };
    // Shown by the desktop's viewer; a program is never started.
    TFrameDokumentVorschau::DateiOeffnen() = [](const QString& pfad) {
        if (!IstAusfuehrbar(pfad) && shell::DateiMitProgrammOeffnen(pfad) == 31)
            MessageBoxInfo(QString::fromUtf8(shell::kKeinProgrammVerknuepft));
    };
    shell::TShellDienste& d = shell::ShellDienste();
    d.DokumenteFrame = [](QWidget* parent) -> QWidget* { return new TFrameDokumente(parent); };
    d.DokumenteFuerBuchungen = [](QWidget* frame, const QList<int>& buchungIds) {
        if (auto* f = qobject_cast<TFrameDokumente*>(frame)) {
            f->ClearFilter();
            for (int id : buchungIds)
                f->AddFilterBuchung(id);
            f->Refresh(0);
        }
    };
    d.DokumenteFuerKonto = [](QWidget* frame, int kontoId) {
        if (auto* f = qobject_cast<TFrameDokumente*>(frame)) {
            f->ClearFilter();
            f->AddFilterKonto(kontoId > 0 ? kontoId : -1);
            f->Refresh(0);
        }
    };
    d.DokumentErfassenImFrame = [](QWidget* frame) {
        auto* f = qobject_cast<TFrameDokumente*>(frame);
        return f ? f->NeuesDokument() : 0;
    };
    d.DokumentZuordnenImFrame = [](QWidget* frame) {
        auto* f = qobject_cast<TFrameDokumente*>(frame);
        return f && f->Zuordnen();
    };
}

bool DocumentsInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("btnDokumentenverwaltung")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mNeuesDokument")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("MFahrzeuge")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mNeuBenzin")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("MStromWasserHeizung")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mVerbrauchsdatenFahrzeug")) && d.AuswertungFahrzeuge &&
           d.AuswertungWohnnebenkosten && shell::HasMainAction(shell::action::SchnellerfassungEinlesen) &&
           shell::HasMainAction(shell::action::SchnellerfassungVorhanden) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mSchnellerfassungAktivieren")) && DokumentDienste().ExecDokumentErfassen &&
           DokumentDienste().ExecDokumentBearbeiten && DokumentDienste().DokumentZuordnen && DokumentSuchenDienst() && TFrameDokumentVorschau::DokumentPfad() &&
           TFrameDokumentVorschau::DateiOeffnen() && d.DokumenteFrame && d.DokumenteFuerBuchungen && d.DokumenteFuerKonto && d.DokumentErfassenImFrame && d.DokumentZuordnenImFrame;
}

} // namespace px::documents
