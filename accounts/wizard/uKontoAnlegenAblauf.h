#pragma once
// The page flow of the account creation wizard without widgets: one fixed page sequence per
// account type, and the next and back targets of a page with the pages that the access kind rules
// out skipped.
#include "data/dzo/uKeyValue.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace px::accounts {

enum class KontoSeite {
    Keine,
    KontoTypAuswahl,
    Bankdaten,
    HbciKonten,
    KontoDaten,
    OnlineParams,
    ZusatzDatenEingeben,
    KontoFuehrung,
    Freistellung,
    KontoZusatz,
    Anlage,
    Kredit1v2,
    KrKaDaten1v2,
    KrKaDaten2v2,
    KlKrDaten1v2,
    KlKrDaten2v2,
    Geldkarte1v2,
    GeldKarte2v2,
    Sparplan,
    KontoBearbeiten,
    NotImplemented,
};

// The page's name as the wizard's tab sheet is called ("tsKontoDaten").
QString KontoSeitenName(KontoSeite seite);
// The page's second header line; the depot types have their own lines on two pages.
QString KontoSeitenZeile(KontoSeite seite, bool depot);

class TKontoAnlegenAblauf {
public:
    static constexpr int kMaxSchritte = 16;
    static constexpr int kMinTyp = 100, kMaxTyp = 700;

    TKontoAnlegenAblauf();

    // The sequence of a type; empty for a type without one.
    QVector<KontoSeite> Sequenz(int kontoTyp) const { return m_ablauf.value(kontoTyp); }

    // Targets in create mode. The request holds KontoTyp and ZugangsArt; fintsKontakt is the
    // choice "Aus bestehenden Kontakten übernehmen". Keine: the button is disabled.
    KontoSeite GetNextPage(KontoSeite aktuell, bool gueltig, const tKeyValueBearbeitung& request, bool fintsKontakt) const;
    KontoSeite GetPrevPage(KontoSeite aktuell, const tKeyValueBearbeitung& request, bool fintsKontakt) const;

    // Whether the access kind rules the page out.
    static bool Uebersprungen(KontoSeite seite, const tKeyValueBearbeitung& request, bool fintsKontakt);

private:
    // Adds a page to a type's sequence; an overflow or a type out of range is a programming error,
    // reported and refused.
    bool AddPage(int kontoTyp, KontoSeite seite);
    void AddSequence(std::initializer_list<int> typen, std::initializer_list<KontoSeite> seiten);
    KontoSeite Ziel(KontoSeite aktuell, int richtung, const tKeyValueBearbeitung& request, bool fintsKontakt) const;

    QHash<int, QVector<KontoSeite>> m_ablauf;
};

} // namespace px::accounts
