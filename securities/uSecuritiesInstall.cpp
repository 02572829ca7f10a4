#include "securities/uSecuritiesInstall.h"

#include "entities/accounts/uDzoKontoIntern.h"
#include "securities/frmNeueOrder.h"
#include "securities/frmPfKurse.h"
#include "securities/frmPfObjekte.h"
#include "securities/frmPfOrderHist.h"
#include "securities/frmPfRealGewinn.h"
#include "securities/frmPfVermoegen.h"
#include "securities/uImportBoerse.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

namespace px::securities {

void InstallSecurities()
{
    SetPfSeite(TPfSeite::Portfolio, KontoTyp::Wertpapierdepot, [](int depotId) {
        if (frmPfVermoegen::generateForm())
            frmPfVermoegen::showForm(depotId);
    });
    SetPfSeite(TPfSeite::Depot, KontoTyp::Wertpapierdepot, [](int depotId) {
        if (frmPfWertpapiere::generateForm())
            frmPfWertpapiere::showForm(depotId);
    });
    SetPfSeite(TPfSeite::Devisen, 0, [](int depotId) {
        if (frmPfDevisen::generateForm())
            frmPfDevisen::showForm(depotId);
    });
    SetPfSeite(TPfSeite::RealGewinn, 0, [](int depotId) {
        if (frmPfRealGewinn::generateForm())
            frmPfRealGewinn::showForm(depotId);
    });
    SetPfSeite(TPfSeite::Spesen, 0, [](int depotId) {
        if (frmPfSpesen::generateForm())
            frmPfSpesen::showForm(depotId);
    });
    SetPfSeite(TPfSeite::OrderHistorie, KontoTyp::Wertpapierdepot, [](int depotId) {
        if (frmPfOrderHist::generateForm())
            frmPfOrderHist::showForm(depotId);
    });
    InstallObjektSeiten();
    shell::ShellDienste().ShowPortfolioPage = [](int kontoId) { ShowPortfolioPage(kontoId); };
    shell::ShellDienste().UpdateDepotAusBoerse = [](int kontoId) { UpdateDepotAusBoerse(kontoId); };
    shell::ShellDienste().ImportBoerseDepots = [](const QList<int>& kontoIds) { ImportBoerseGewaehlt(kontoIds); };
    shell::TProgrammbefehle& befehle = shell::TProgrammbefehle::Instance();
    // The bar button "Portfolio"; "mDepotCenter" runs it as an alias.
    befehle.RegisterCommand(QStringLiteral("btnDepotCenter"), [] { ShowPortfolioCenter(); });
    // Datei › Neu › Order…: the order dialog on the first securities depot.
    befehle.RegisterCommand(QStringLiteral("mNeueOrder"), [] { ExecNeueOrder(OrderModus::Order, ErstesWertpapierdepot(), QString(), QString(), true); });
    befehle.RegisterCommand(QStringLiteral("mKursakt"), [] { StartKursaktualisierung(); });
    // The holdings of the securities depots.
    befehle.RegisterCommand(QStringLiteral("mWertpapieruebersicht"), [] {
        AktDepotTyp() = KontoTyp::Wertpapierdepot;
        ShowPfSeite(TPfSeite::Depot, 0);
    });
}

bool SecuritiesInstalliert()
{
    const shell::TProgrammbefehle& befehle = shell::TProgrammbefehle::Instance();
    return bool(shell::ShellDienste().ShowPortfolioPage) && bool(shell::ShellDienste().UpdateDepotAusBoerse) && HasPfSeite(TPfSeite::Portfolio, KontoTyp::Wertpapierdepot) &&
           HasPfSeite(TPfSeite::Depot, KontoTyp::Wertpapierdepot) && HasPfSeite(TPfSeite::Devisen, 0) &&
           HasPfSeite(TPfSeite::RealGewinn, 0) && HasPfSeite(TPfSeite::Spesen, 0) &&
           HasPfSeite(TPfSeite::OrderHistorie, KontoTyp::Wertpapierdepot) && ObjektSeitenInstalliert() &&
           befehle.IsRegistered(QStringLiteral("btnDepotCenter")) && befehle.IsRegistered(QStringLiteral("mKursakt")) &&
           befehle.IsRegistered(QStringLiteral("mNeueOrder"));
}

} // namespace px::securities
