#pragma once
// The quote service's access, asked where the quote update needs it. The caller keeps it in the data
// vault's entry "Kursdienst", where the vault dialog shows and changes it too.
#include "shell/dialogs/frmBasicFormWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace px::shell {

class TFormKursdienstZugang : public TBasicFormWindow {
    Q_OBJECT
public:
    explicit TFormKursdienstZugang(QWidget* parent = nullptr);
    // grund: why it is asked (no access stored, or the last update did not go through).
    void Prepare(const QString& benutzer, const QString& kennwort, const QString& grund);
    QString Benutzer() const;
    QString Kennwort() const;

    QLabel* LabelGrund = nullptr;
    QLabel* LabelBeispiel = nullptr;
    QLineEdit* EditBenutzer = nullptr;
    QLineEdit* EditKennwort = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbruch = nullptr;

private:
    void Pruefen();
};

// Shows the dialog modally with the stored values; true on OK, benutzer and kennwort then hold what
// was typed (a user name is required).
bool FrageKursdienstZugang(QString& benutzer, QString& kennwort, const QString& grund, QWidget* parent = nullptr);

} // namespace px::shell
