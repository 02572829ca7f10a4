#pragma once
// The financing data module's settings row as the loan engine's program-wide settings.
namespace px::financing {

// From now on every module that reads its settings row hands it to the engine, and takes the
// engine's values back before it writes the row; the person and property it makes current are
// loaded as the current objects (AktUser, AktHaus).
void InstallFinanzGlobale();

} // namespace px::financing
