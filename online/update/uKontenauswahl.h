#pragma once
// The account update selection without its window: which accounts and portfolios the chooser lists
// in each of its modes, what a tick changes at once, which buttons are usable, and the two runners
// that queue (and send) the chosen jobs once the chooser closed.
#include <QList>
#include <QString>

namespace px::online {

namespace KontenauswahlModus {
constexpr int Aktualisierung = 2, Onlineparameter = 3, Boerse = 4, Bestand = 5;
}
// The chooser's two action buttons close with these; a cancel with 2.
constexpr int mrKontenDirekt = 1, mrKontenOnlinecenter = 10, mrKontenAbbruch = 2;
// The quote update's entry in the list.
constexpr int kKursEintrag = -1;

struct TKontenEintrag {
    int id = 0;
    QString text;
    bool haken = false;
};

class TKontenauswahlModell {
public:
    // Fills the list of the mode from the open database; `konto` preselects one portfolio in mode 4.
    void Init(int modus, int konto = 0);
    // The user ticked or unticked an entry: the tick of an account or of the quote entry is stored
    // at once (not in mode 5), then the buttons follow.
    void Klick(int index, bool haken);

    int Modus() const { return m_modus; }
    QString Caption() const { return m_caption; }
    QString OkCaption() const { return m_okCaption; }
    bool OkHint() const { return m_okHint; }
    bool OnlinecenterSichtbar() const { return m_ocSichtbar; }
    bool MemoSichtbar() const { return m_modus == KontenauswahlModus::Boerse; }
    bool OkEnabled() const { return m_okEnabled; }
    bool OnlinecenterEnabled() const { return m_ocEnabled; }
    const QList<TKontenEintrag>& Eintraege() const { return m_eintraege; }
    // The IDs of the ticked entries in list order.
    QList<int> Gewaehlt() const;

private:
    void UpdateOnlinecenter();
    void UpdateKnoepfe();

    int m_modus = KontenauswahlModus::Aktualisierung;
    QString m_caption, m_okCaption;
    bool m_okHint = true, m_ocSichtbar = true, m_okEnabled = false, m_ocEnabled = true;
    QList<TKontenEintrag> m_eintraege;
};

// Entries of a portfolio kept in the stock-portfolio program carry this text before the name.
extern const QString kBoerseVorsatz;

// What the account update does once the chooser closed with `ergebnis` and `ids`: -1 nothing done,
// 0 queued (or only stock-program portfolios updated), 1 sent directly, -2 the direct send failed.
int KontenAktualisierenAusfuehren(int ergebnis, const QList<int>& ids, bool ausBoerse);
// The same for the bank's stock of scheduled and standing orders (accounts of type up to 400 only).
int BestandsabfrageAusfuehren(int ergebnis, const QList<int>& ids);

} // namespace px::online
