#pragma once
// "Mitteilung erzeugen": the free text of a message to the bank, at most 255 characters.
#include "shell/global/uPXForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace px::online {

inline constexpr int kMitteilungMax = 255;

class TFormNeueMitteilung : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormNeueMitteilung(QWidget* parent = nullptr);

    // An empty name stands for "das ausgewählte Konto".
    void SetKontoName(const QString& name);
    QString GetMitteilung() const;
    QPlainTextEdit* Memo() const { return m_memo; }
    QLabel* Zaehler() const { return m_count; }
    QLabel* Frage() const { return m_label; }
    QPushButton* OkKnopf() const { return m_ok; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void TextGeaendert();

    QLabel *m_label, *m_count;
    QPlainTextEdit* m_memo;
    QPushButton *m_ok, *m_abbrechen;
    QString m_kontoName;
};

} // namespace px::online
