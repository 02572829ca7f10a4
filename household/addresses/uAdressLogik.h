#pragma once
// The address book's actions without widgets: the deletion questions, deleting and merging addresses
// with every reference they have, payee activation, the bank connections a merge takes over and the
// letterhead document.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace px {
class TVXDatabase;
}

namespace px::household {

// A grid cell as the list shows it: "0" and "keine" (any case) stay empty.
QString AdressZellText(const QString& text);

struct TBankSlot {
    QString blz, konto;
    bool Gefuellt() const { return !blz.isEmpty() && !konto.isEmpty(); }
    bool Leer() const { return blz.isEmpty() && konto.isEmpty(); }
};
using TBankSlots = std::array<TBankSlot, 5>;

// Moves the source's bank connections into the target: pairs the target has vanish from the source,
// complete pairs fill the target's empty slots in slot order. False when a complete pair of the
// source found no slot.
bool BankverbindungenUebernehmen(TBankSlots& ziel, TBankSlots& quelle);

// The paragraphs of the letterhead of an address (keys as the addresses' "Read" answers them).
struct TBriefkopfDaten {
    bool geschPost = false;
    QString organisation, anrede, vorname, nachname, strasseGesch, plzGesch, ortGesch, strassePriv, plzPriv, ortPriv;
};
QStringList BriefkopfAbsaetze(const TBriefkopfDaten& d);
// Writes the paragraphs as an ODF text document; false with the reason when it failed.
bool BriefkopfSchreiben(const QStringList& absaetze, const QString& datei, QString& fehler);

// The contacts exchange of the desktop mail program, filled by the program once the exchange of
// contacts is built; empty: the function is not there.
struct TAdressDienste {
    // Writes the addresses as contacts; true when all were written.
    std::function<bool(const QList<int>& adressIds)> KontakteExport;
    // The import assistant on the contacts (import kind 8); true when something was imported.
    std::function<bool()> KontakteImport;
};
TAdressDienste& AdressDienste();

// One address of a bulk action: its ID and designation.
using TAdressEintrag = QPair<int, QString>;

class TAdressBuch {
public:
    explicit TAdressBuch(TVXDatabase* db) : m_db(db) {}

    // An own account refers to the address and it has bank code 1 and account number 1.
    bool IstKontoinhaber(int adressId);
    // The account-holder notice or the three questions of a deletion; true when it may go on.
    bool DarfLoeschen(int adressId, const QString& name);
    bool PruefeBuchungen(int adressId, const QString& name);
    bool PruefeSplitBuchungen(int adressId, const QString& name);
    bool PruefeRegelBuchungen(int adressId, const QString& name);
    // Deletes the address, its online names, payee rules and document links and clears it from
    // bookings and schedules, in one transaction; false (rolled back) when a step failed.
    bool Loeschen(int adressId);
    // Asks once (one or several), then deletes every address that passes its questions; the IDs deleted.
    QList<int> LoeschenMitFragen(const QList<TAdressEintrag>& eintraege);

    // The target of a merge: the last entry whose designation is the chosen text; 0 when none.
    static int ZielVon(const QList<TAdressEintrag>& eintraege, const QString& gewaehlt);
    // Merges every other entry into the target, each source in one transaction: online names, bank
    // connections, bookings, schedules and document links follow, payee rules go, then the source.
    // Sources that are account holders with bank data stay (with their notice). The IDs merged.
    QList<int> Zusammenfuehren(int ziel, const QList<TAdressEintrag>& eintraege);

    // Sets Empfaenger -1 (active) or 0 on every address, in one transaction.
    bool SetEmpfaenger(const QList<int>& ids, bool aktiv);

private:
    bool ZusammenfuehrenEins(int ziel, int quelle, const QString& quellName);
    TBankSlots LiesSlots(int adressId);
    TVXDatabase* m_db;
};

} // namespace px::household
