#pragma once
// The start page's block contents built on the widget-free block models.

namespace px::shell {

// Registers a content factory for the accounts, points, due payments, budget and info centre kinds.
void RegisterStartBlockContents();

} // namespace px::shell
