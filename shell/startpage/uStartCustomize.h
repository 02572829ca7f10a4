#pragma once
// The state of the dialog "Startseite anpassen" without widgets: which blocks are shown in which
// order, which accounts each account block holds, own blocks made and deleted. Blocks and accounts
// are held by their IDs, so equal titles or names never mix them up.
#include <QList>
#include <QString>

namespace px::shell {

struct CustomizeBlock {
    int berichtId = 0;
    QString titel;
    int typ = 0;
};
struct CustomizeKonto {
    int kontoId = 0;
    QString name;
};

class TStartPageCustomizer {
public:
    // Fills every list; selects the account block berichtId (0: the first).
    void Load(int berichtId = 0);

    QList<CustomizeBlock> Auswahl;        // hidden blocks, by title
    QList<CustomizeBlock> Anzeigen;       // shown blocks in page order
    QList<CustomizeBlock> KontoBloecke;   // account blocks in page order, hidden ones included
    QList<CustomizeKonto> OhneZuordnung;  // accounts in no account block, points accounts excepted
    QList<CustomizeKonto> BlockKonten;    // the selected block's accounts in order
    int SelectedBlock = 0;
    // "Funktionsaufrufe in den Blöcken belassen": SchaltzentraleFooter is 0.
    bool NavLinks = true;

    // Block order (kept in memory until SaveBlocks).
    void Hinzufuegen(int auswahlIndex);
    void Entfernen(int anzeigenIndex);
    void NachOben(int anzeigenIndex);
    void NachUnten(int anzeigenIndex);
    void MoveAnzeigen(int from, int to);   // to beyond the end: to the end
    void SaveBlocks();
    // "&Ok": the block order and the footer setting.
    void Ok();

    // Account assignment (written at once).
    void SelectBlock(int berichtId);
    void KontoHinzufuegen(int ohneIndex);
    void KontoEntfernen(int blockIndex);
    void MoveBlockKonto(int from, int to);
    void SaveKontoblock();

    // A new own account block; 0 and a message when the name is taken (ignoring case), 0
    // without a message for an empty name.
    int NeuerBlock(const QString& name);
    // Deletes the selected own block; protected blocks are refused with a message.
    bool BlockLoeschen();
    static bool IsProtected(const QString& titel);

private:
    void LoadBlockKonten();
};

} // namespace px::shell
