#pragma once
// The question before the tariff update: "&Ja" starts it, "&Nein" or closing the window does not.
#include "shell/global/uPXForm.h"

class QPushButton;

namespace px {

class TDLGZinsAktualisieren : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TDLGZinsAktualisieren(QWidget* parent = nullptr);
    QPushButton* BtnJa = nullptr;
    QPushButton* BtnNein = nullptr;
};

// mrYes after "&Ja", mrNo for everything else.
int ExecZinsAktualisieren(QWidget* parent = nullptr);

} // namespace px
