#pragma once
// The online job routines behind the shell's hooks.
namespace px::online {

void InstallOnlineAuftraege();
void RemoveOnlineAuftraege();
bool OnlineAuftraegeInstalliert();

} // namespace px::online
