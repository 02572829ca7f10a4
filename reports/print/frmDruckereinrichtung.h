#pragma once
// "Druckereinrichtung": the printer the program prints on by default and its page layout, kept for
// the running program and taken by the print dialog.
#include "shell/global/uPXForm.h"

#include <QPageLayout>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace px::reports {

class TFormDruckereinrichtung : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormDruckereinrichtung(QWidget* parent = nullptr);
    ~TFormDruckereinrichtung() override;

    QComboBox* cbDrucker = nullptr;
    QLabel* lblHinweis = nullptr;
    QPushButton* btnSeite = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void Uebernehmen();
    std::unique_ptr<QPrinter> m_drucker;
    QPageLayout m_layout;
};

// The printer chosen here (its index in the printer list), or -1 for the system's default.
int EingerichteterDrucker();
// The page layout chosen here for that printer; invalid while none was chosen.
QPageLayout EingerichtetesLayout();
bool ExecDruckereinrichtung(QWidget* parent);

} // namespace px::reports
