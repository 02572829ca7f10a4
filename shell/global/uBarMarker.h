#pragma once
// The bar's mark of the page shown, given back when a dialog's own mark of the bar ends.
#include <functional>

namespace px::shell {

// Lights the bar button of the page shown again; SetMenuButtonDown(button, false) runs it.
void SetPageButtonMarker(std::function<void()> marker);

} // namespace px::shell
