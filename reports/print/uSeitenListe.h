#pragma once
// The page list of the print dialog ("1;3;5-12"): parsed into sorted single pages and walked page
// by page. Total on any text: no crash, no endless loop, numbers capped.
#include <QList>
#include <QString>

namespace px::reports {

class TSeitenListe {
public:
    // Pages above the cap are taken as the cap (a range is cut there).
    explicit TSeitenListe(int obergrenze = 9999) : m_obergrenze(obergrenze) {}

    // False when an item fails; the pages of the other items are kept all the same.
    bool Parse(const QString& text);
    const QList<int>& Seiten() const { return m_seiten; }
    // The last item that failed ("" for an empty one).
    QString FehlerPosten() const { return m_fehler; }
    // The next page, true; after the last page false once, then the first again.
    bool Naechste(int& seite);

private:
    bool Posten(const QString& posten);
    bool Zahl(const QString& text, int& wert) const;
    void Hinzu(int seite);
    int m_obergrenze;
    QList<int> m_seiten;
    int m_pos = -1;
    QString m_fehler;
};

} // namespace px::reports
