#pragma once
// The notice that a newer banking component is announced: where it can be found. Nothing is
// downloaded or started from here.
#include <QDialog>

class QLabel;

namespace px::online {

class TFormHinweisTDUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TFormHinweisTDUpdate(const QString& ort, QWidget* parent = nullptr);
    QLabel* Text() const { return m_text; }

private:
    QLabel* m_text;
};

} // namespace px::online
