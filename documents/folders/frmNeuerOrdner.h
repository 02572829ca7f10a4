#pragma once
// The folder name dialog (new folder, rename) and the two commands that run it.
#include "shell/global/uPXForm.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace px::documents {

class TFormNeuerOrdner : public shell::TPXForm {
    Q_OBJECT
public:
    // pruefen answers the refusal text for a name, empty when it is taken.
    explicit TFormNeuerOrdner(std::function<QString(const QString&)> pruefen, QWidget* parent = nullptr);
    QLineEdit* dfName = nullptr;
    QPushButton* pbOk = nullptr;
    QPushButton* pbAbbruch = nullptr;
    // "&Ok": the name is checked; a refusal is shown and the dialog stays open.
    void OkClick();

private:
    std::function<QString(const QString&)> m_pruefen;
};

// A new folder below the parent through the dialog: its ID, -1 when cancelled or refused.
int NeuerOrdner(int parent);
// A new name for the folder through the dialog: true when it was stored.
bool OrdnerUmbenennen(int id);

} // namespace px::documents
