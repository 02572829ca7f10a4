/*
 * Couples two line edits with one helper object: its event filter sees each key press first and
 * swallows those that cross from one line to the other, while ordinary typing reaches the edits
 * and is then passed through the character check.
 */
#include "payments/frames/uZweckZeilen.h"

#include "base/PaymentTexts.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace px::payments {

namespace {

void PruefeZeile(QLineEdit* edit)
{
    QString t = edit->text();
    const int r = CheckZweckZeichen(t, kZweckZeilenLaenge);
    if (r == 1 || r == 2) {
        // setText moves the cursor to the end and drops the undo history, so the text is written
        // back only on results 1 and 2.
        edit->setText(t);
        edit->setCursorPosition(int(t.size()));
    }
}

class TZweckZeilen : public QObject {
public:
    TZweckZeilen(QLineEdit* z1, QLineEdit* z2) : QObject(z1), m_z1(z1), m_z2(z2)
    {
        for (QLineEdit* e : {z1, z2}) {
            e->setMaxLength(kZweckZeilenLaenge);
            e->installEventFilter(this);
            connect(e, &QLineEdit::textEdited, this, [e] { PruefeZeile(e); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (watched == m_z1 && ke->key() != Qt::Key_Backspace && !ke->text().isEmpty() && ke->text().at(0).isPrint() &&
            m_z1->text().size() >= kZweckZeilenLaenge && !m_z1->hasSelectedText()) {
            m_z2->setFocus();
            const QString zwei = m_z2->text();
            if (zwei.size() < kZweckZeilenLaenge) {
                m_z2->setText(ke->text() + zwei);
                m_z2->setCursorPosition(int(ke->text().size()));
                // PruefeZeile hangs on textEdited, which setText does not emit, so the check runs
                // by hand here.
                PruefeZeile(m_z2);
            }
            return true;
        }
        if (watched == m_z2 && ke->key() == Qt::Key_Backspace &&
            (m_z2->text().isEmpty() || (m_z2->cursorPosition() == 0 && !m_z2->hasSelectedText()))) {
            m_z1->setFocus();
            m_z1->end(false);
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_z1;
    QLineEdit* m_z2;
};

} // namespace

// zeile1 owns the helper as its parent and deletes it.
void KoppleZweckZeilen(QLineEdit* zeile1, QLineEdit* zeile2) { new TZweckZeilen(zeile1, zeile2); }

} // namespace px::payments
