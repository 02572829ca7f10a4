#pragma once
// One day of the payment calendar: the day number large and faint behind an HTML list of the day's
// entries, coloured by its state, with an overflow marker. Clicks reach the page as signals that it
// receives queued, so the cell's mouse handling ends before the calendar is rebuilt.
#include "planning/pages/uKalenderTag.h"

#include <QFrame>
#include <QList>

class QLabel;

namespace px::planning {

class TFrameKalenderTag : public QFrame {
    Q_OBJECT
public:
    explicit TFrameKalenderTag(QWidget* owner);

    void Clear();
    void SetDatum(double datum);
    void UpdateFarben();
    void SetFokus(bool on);
    void AddEintrag(int id, const QString& text, int art, const QString& zweck, int icon, double betrag);
    void UpdateMehr();
    // While collecting, entries are only gathered; the label is written once at the end.
    void SetSammeln(bool on);

    double Datum() const { return m_datum; }
    int Monat() const { return m_monat; }
    void SetMonat(int monat) { m_monat = monat; }
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    bool ImMonat() const { return m_imMonat; }
    bool Heute() const { return m_heute; }
    bool Wochenende() const { return m_wochenende; }
    bool Ausgewaehlt() const { return m_ausgewaehlt; }
    const QList<TKalenderEintrag>& Eintraege() const { return m_eintraege; }
    QColor Hintergrund() const { return m_farben.Hintergrund; }
    QColor TageszahlFarbe() const { return m_farben.Tageszahl; }
    int TageszahlPixel() const;
    bool MehrAngezeigt() const;
    // The anchor a click on the list opens (for tests and the page's popup).
    void AnkerKlick(const QString& anker);

    QLabel* lbBuchungen = nullptr;
    QLabel* lblMehr = nullptr;

signals:
    // Message 2024: 0 selects the day, 1 moves the month to it.
    void TagWaehlen(int index, int modus);
    // Message 2025: open an entry.
    void EintragOeffnen(int id, int art);
    // The anchor under the pointer, empty when it leaves.
    void HoverAnker(const QString& anker);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void TextSchreiben();
    void Anordnen();
    // How many lines the cell can show at its height at most: a busy day writes no more into its
    // label than can be seen (the rest is in the day view).
    int ZeilenPlatz() const;

    double m_datum = 0;
    int m_monat = 1;
    int m_index = 0;
    bool m_imMonat = false, m_heute = false, m_wochenende = false, m_ausgewaehlt = false;
    bool m_sammeln = false;
    bool m_ankerAus = false;
    TTagFarben m_farben;
    QList<TKalenderEintrag> m_eintraege;
    int m_geschrieben = -1; // the lines in the label, -1 before the first write
};

} // namespace px::planning
