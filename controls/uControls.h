#pragma once
// The program's own control set: grids, inputs, buttons and panels on Qt Widgets.

namespace px::controls {
} // namespace px::controls
