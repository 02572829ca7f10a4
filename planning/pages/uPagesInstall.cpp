#include "planning/pages/uPagesInstall.h"

#include "planning/pages/frmFrameTermin.h"
#include "planning/pages/frmHaushaltsplan.h"
#include "planning/pages/frmTerminVerwaltung.h"
#include "planning/pages/frmTerminkalender.h"
#include "base/IdList.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"
#include "shell/startpage/uStartBlockContent.h"

namespace px::planning {

namespace {

// The start page's schedule block: the compact grid of every account's schedules.
class TerminBlock : public shell::IStartBlockContent {
public:
    TerminBlock(const shell::StartBlockContext& ctx, QWidget* parent) : m_frame(new TFrameTermin(parent)), m_titel(ctx.titel)
    {
        m_frame->Init(2, 0);
        if (ctx.hideLinks)
            m_frame->SetFooterVersteckt(true);
    }
    QWidget* Widget() override { return m_frame; }
    int NeededHeight() override { return m_frame->GetPanelHeight(); }
    bool ExportPdf(shell::TObjExportToPDF& doc) override
    {
        m_frame->ExportPDF(doc, m_titel);
        return true;
    }

private:
    TFrameTermin* m_frame;
    QString m_titel;
};

constexpr int kTerminBlock = 4;
bool& BlockRegistriert()
{
    static bool registriert = false;
    return registriert;
}

} // namespace

void InstallPlanningPages()
{
    // The bar button; the menu item "mZahlungskalender" is its alias.
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnKalender"), [] {
        frmTerminKalender::generateForm();
        frmTerminKalender::showForm(0);
    });
    shell::RegisterStartBlockFactory(kTerminBlock, [](const shell::StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<shell::IStartBlockContent> {
        return std::make_unique<TerminBlock>(ctx, parent);
    });
    BlockRegistriert() = true;
    // The payments page: its bar button (the menu item "mTerminuebersicht" and deferred command 0 are
    // aliases), and deferred commands 4 and 5, the latter selecting a schedule.
    const auto zahlungen = [](int terminId) {
        frmTerminVerwaltung::generateForm();
        frmTerminVerwaltung::showForm(terminId);
        return 1;
    };
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("btnTermine"), [zahlungen] { zahlungen(0); });
    shell::RegisterMainAction(shell::action::ShowTerminverwaltung, zahlungen);
    shell::TProgrammbefehle::Instance().RegisterCommand(QStringLiteral("mHaushaltsplan"), [] {
        frmHaushaltsplan::generateForm();
        frmHaushaltsplan::showForm(0);
    });
    // The booking centre's upcoming payments: the compact grid of the report's accounts.
    shell::ShellDienste().ZahlungenFrame = [](QWidget* parent, const QString& konten, int, int) -> QWidget* {
        auto* frame = new TFrameTermin(parent);
        frame->Init(3, 0);
        QList<int> ids;
        if (ParseIdList(konten, ids))
            frame->NurKonten(ids);
        frame->SetFooterVersteckt(true);
        return frame;
    };
}

bool PlanningPagesInstalliert()
{
    return shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("btnKalender")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("btnTermine")) &&
           shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mHaushaltsplan")) && shell::HasMainAction(shell::action::ShowTerminverwaltung) &&
           BlockRegistriert() &&
           bool(shell::ShellDienste().ZahlungenFrame);
}

} // namespace px::planning
