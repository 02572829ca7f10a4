#pragma once
// A program that holds secrets (the data file's password, PINs and TANs on their way to the bank)
// keeps them out of core dumps: the system writes none for it, and no other process of the user
// may read its memory.
namespace px::platform {

// For this process and the programs it starts; false when the system refused a part of it.
bool disableCoreDumps();

} // namespace px::platform
