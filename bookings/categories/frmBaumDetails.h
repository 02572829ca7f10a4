#pragma once
// The dialog "Kategorienbäume" (TFormBaumDetails): the five trees' names, renaming of the free
// trees 3 to 5, export of any tree to a ".Tre" file, import into tree 1 or 3 to 5, and deleting the
// content of trees 3 to 5. Ends with OK when anything changed, so the categories page reloads.
#include "shell/global/uPXForm.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace px::bookings {

class TFormBaumDetails : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormBaumDetails(QWidget* parent = nullptr);

    // Asks for a file: speichern true for export (proposed folder and name), false for import. An
    // empty answer cancels. The file dialogs by default; tests put their answers here.
    using DateiFrage = std::function<QString(bool speichern, const QString& ordner)>;
    void SetDateiFrage(DateiFrage frage) { m_dateiFrage = std::move(frage); }

    // The three actions; baum is the tree number (1..5). False when nothing was done.
    bool Exportieren(int baum);
    bool Importieren(int baum);
    bool Loeschen(int baum);

    bool Geaendert() const;

    QLineEdit* EditBaum[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QToolButton* btnExport[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QToolButton* btnImport[5] = {nullptr, nullptr, nullptr, nullptr, nullptr}; // trees 1, 3..5
    QToolButton* btnLoeschen[5] = {nullptr, nullptr, nullptr, nullptr, nullptr}; // trees 3..5
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

public slots:
    void accept() override;
    void reject() override;

private:
    bool ImportBaum(int baum);
    void SetBaumEditierbar(int baum);
    DateiFrage m_dateiFrage;
    int m_fest[5] = {0, 0, 0, 0, 0};
    bool m_geaendert[5] = {false, false, false, false, false};
};

// Shows the dialog modally; true when it ended with OK (or anything changed).
bool ExecBaumDetails(QWidget* parent = nullptr);

} // namespace px::bookings
