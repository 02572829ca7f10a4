#pragma once
// The ModernCash import's dialogs: the account for an order batch, the summary at the end, and the
// whole import behind the assistant's ModernCash page.
#include "shell/global/uPXForm.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace px::exchange {

// "Konto zu Bestand zuordnen": an empty text or one that is not in the list keeps the dialog open.
class TFormKonto : public shell::TPXForm {
public:
    TFormKonto(const QString& bestand, const QStringList& konten, QWidget* parent = nullptr);
    // The chosen entry's position, -1 when none.
    int Wahl() const;

    QLabel* LabelKonto = nullptr;
    QComboBox* dxPickEditKonto = nullptr;
    QPushButton* dxButtonOk = nullptr;
    QPushButton* dxButtonAbbrechen = nullptr;

private:
    void dxButtonOkClick();
    QStringList m_konten;
};

// The summary of one import.
class TFormModernCashImport : public shell::TPXForm {
public:
    TFormModernCashImport(const QString& text, bool fehlerfrei, QWidget* parent = nullptr);
    QPlainTextEdit* memoZusammenfassung = nullptr;
};

// The import of the folder with its questions and summary; false when nothing was imported or a
// row was refused.
bool ModernCashImportieren(QWidget* parent, const QString& ordner);

} // namespace px::exchange
