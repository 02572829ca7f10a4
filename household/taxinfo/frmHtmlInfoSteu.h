#pragma once
// The information window about the tax preview (TFormHtmlInfoSteu): five built-in pages chosen with
// the links on its left; the bookings page links to the category chooser.
#include "shell/global/uPXForm.h"

class QLabel;
class QScrollArea;

namespace px::household {

// The wheel of the window: deltas add up, the view moves by a quarter of the sum and keeps the
// remainder (with the sum's sign), so small deltas are never lost.
struct TRadSumme {
    int summe = 0;
    // The pixels to scroll up (negative: down) for one wheel message.
    int Schritt(int delta)
    {
        summe += delta;
        const int pixel = summe / 4;
        summe %= 4;
        return pixel;
    }
};

// The five pages in link order, ready to show.
QString SteuerInfoSeite(int nummer);

class TFormHtmlInfoSteu : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormHtmlInfoSteu(QWidget* parent = nullptr);
    void ZeigeSeite(int nummer);
    void HTMLabel1AnchorClick(const QString& anker);
    int Seite() const { return m_seite; }

    QLabel* HTMLabel1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QList<QLabel*> Links;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRadSumme m_rad;
    int m_seite = 0;
};

// With the flag set nothing happens; otherwise the window runs modally on the overview page.
void ShowSteuervorschauInfo(bool nichtZeigen);

} // namespace px::household
