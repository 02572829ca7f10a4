#pragma once
// One day of the payment calendar: the day number large and faint behind the list of the day's
// entries, coloured by its state, with an overflow marker. The cell paints its lines itself, placed
// as a rich-text label places the same HTML lines: a month shows some 300 of them, and a text
// document per cell made the month switch wait on their layout. Clicks reach the page as signals
// that it receives queued, so the cell's mouse handling ends before the calendar is rebuilt.
#include "planning/pages/uKalenderTag.h"

#include <QFrame>
#include <QList>
#include <vector>

class QPainter;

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
    // While collecting, entries are only gathered; the lines are placed once at the end.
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
    bool MehrAngezeigt() const { return m_mehr; }
    // The anchor a click on the list opens (for tests and the page's popup).
    void AnkerKlick(const QString& anker);

    // The lines the cell holds for its height, in the entries' order: the text as shown (payee and
    // amount), where it stands and the picture.
    struct TZeile {
        int Eintrag = 0; // in Eintraege()
        QString Text;
        int Icon = -1; // -1: no picture
        bool Kursiv = false;
        bool Rot = false;
        QRectF Rechteck; // the whole line in the cell
        double TextX = 0; // where the text starts
        double Basis = 0; // the text's baseline
    };
    const std::vector<TZeile>& Zeilen() const;
    // The area of the lines (above the marker while it shows) and of the marker.
    QRect ZeilenBereich() const;
    QRect MehrBereich() const;
    // The entry's anchor under a point of the cell; empty off the lines' texts.
    QString AnkerBei(const QPoint& p) const;
    static QString MehrHinweis();

signals:
    // Message 2024: 0 selects the day, 1 moves the month to it.
    void TagWaehlen(int index, int modus);
    // Message 2025: open an entry.
    void EintragOeffnen(int id, int art);
    // The anchor under the pointer, empty when it moves off the lines.
    void HoverAnker(const QString& anker);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void TextSchreiben();
    // How many lines the cell can show at its height at most: a busy day places no more than can be
    // seen (the rest is in the day view).
    int ZeilenPlatz() const;
    int MehrHoehe() const { return Schrift().MehrHoehe; }
    // Height and baseline of a line by whether it has a picture and is italic, and where the text
    // starts after the picture.
    struct TZeilenMasse {
        double Hoehe[2][2] = {};
        double Basis[2][2] = {};
        double TextX = 0;
    };
    // The font's measures the cell asks for at every line and paint, kept until its font changes.
    struct TSchrift {
        QString Schluessel; // empty: not measured yet
        double Hoehe = 0;
        int MehrHoehe = 0;
        TZeilenMasse Zeilen;
    };
    const TSchrift& Schrift() const;
    static TZeilenMasse ZeilenMasse(const QString& schluessel, const QFont& font);
    void TageszahlMalen(QPainter& p) const;

    double m_datum = 0;
    int m_monat = 1;
    int m_index = 0;
    bool m_imMonat = false, m_heute = false, m_wochenende = false, m_ausgewaehlt = false;
    bool m_sammeln = false;
    bool m_mehr = false;
    TTagFarben m_farben;
    QList<TKalenderEintrag> m_eintraege;
    int m_geschrieben = -1; // the entries placed as lines, -1 before the first time
    mutable TSchrift m_schrift;
    mutable std::vector<TZeile> m_zeilen;
    mutable bool m_zeilenGueltig = false;
    QString m_schwebeAnker;     // the anchor under the pointer
    QString m_ankerBeimDruecken; // the anchor under a left press
};

} // namespace px::planning
