#pragma once
// The table objects' own classes among the global objects that opening a database creates.

namespace px::entities {

// Puts every table's own class in place of the plain table object; call once before opening.
void RegisterGlobalDzoFactories();

} // namespace px::entities
