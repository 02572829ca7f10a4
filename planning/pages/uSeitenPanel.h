#pragma once
// The panel of a planning page: it fills the form and carries the page's heading in bold above the
// content, which goes into the returned layout.
class QString;
class QVBoxLayout;
class QWidget;

namespace px::planning {

QVBoxLayout* SeitenPanel(QWidget* form, QWidget*& panel, const QString& ueberschrift);

} // namespace px::planning
