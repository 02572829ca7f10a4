#pragma once
// The notice that a newer banking component is announced: where it can be found. Nothing is
// downloaded or started from here.
#include "shell/global/uPXForm.h"

class QLabel;

namespace px::online {

class TFormHinweisTDUpdate : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormHinweisTDUpdate(const QString& ort, QWidget* parent = nullptr);
    QLabel* Text() const { return m_text; }

private:
    QLabel* m_text;
};

} // namespace px::online
