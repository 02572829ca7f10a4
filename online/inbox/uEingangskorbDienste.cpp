#include "online/inbox/uEingangskorbDienste.h"

#include "online/answers/uAntwortHandler.h"
#include "online/inbox/uEingangskorbVerarbeitung.h"
#include "shell/main/uMainCommands.h"

namespace px::online {

void InstallEingangskorbDienste()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.CreateEroeffnungsbuchung = CreateEroeffnungsbuchung;
    d.ApplyRegelnEingangskorb = ApplyRegelnEingangskorb;
    d.ApplyRegelnAlleKonten = ApplyRegelnAlleKonten;
    d.MatchKursiveBuchungen = MatchKursiveBuchungen;
    d.ImportEingangskorbUmsaetze = ImportEingangskorbUmsaetze;
    d.ApplyAbgleich = ApplyAbgleich;
    d.CountEingangskorbKonto = CountEingangskorbKonto;
    d.CountKursiveBuchungen = CountKursiveBuchungen;
    d.DeleteAuftragBuchungen = DeleteAuftragBuchungen;
    d.BuildEingangskorbEintraege = BuildEingangskorbEintraege;
}

void RemoveEingangskorbDienste()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.CreateEroeffnungsbuchung = {};
    d.ApplyRegelnEingangskorb = {};
    d.ApplyRegelnAlleKonten = {};
    d.MatchKursiveBuchungen = {};
    d.ImportEingangskorbUmsaetze = {};
    d.ApplyAbgleich = {};
    d.CountEingangskorbKonto = {};
    d.CountKursiveBuchungen = {};
    d.DeleteAuftragBuchungen = {};
    d.BuildEingangskorbEintraege = {};
}

bool EingangskorbDiensteInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    return d.CreateEroeffnungsbuchung && d.ApplyRegelnEingangskorb && d.ApplyRegelnAlleKonten && d.MatchKursiveBuchungen &&
           d.ImportEingangskorbUmsaetze && d.ApplyAbgleich && d.CountEingangskorbKonto && d.CountKursiveBuchungen && d.DeleteAuftragBuchungen &&
           d.BuildEingangskorbEintraege;
}

} // namespace px::online
