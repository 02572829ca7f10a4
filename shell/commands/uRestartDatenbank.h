#pragma once
// Database maintenance that needs the file closed: after the options dialog asked for it, the
// data file is closed, compacted, packed when the user packs files, and opened again.
namespace px::shell {

// True when the file is open again afterwards. When it cannot be opened again the main window
// is asked to close (the program cannot go on without a data file).
bool RestartDatenbank();

} // namespace px::shell
