/*
 * Holds the dialog's editing state in lists that Load fills from Berichte and KontoIntern. Moves
 * between hidden and shown blocks stay in memory until SaveBlocks writes them, whereas changes to
 * the selected block's accounts go to the database at once through SaveKontoblock. The editing
 * calls take indexes into these lists, so Load has to run first, and an index outside its list is
 * ignored. Writes made by SQL are followed by a refresh of the shared TDzoBerichte object, which
 * would otherwise not learn of them.
 */
#include "shell/startpage/uStartCustomize.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "shell/startpage/uStartBlocks.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <memory>

namespace px::shell {

namespace {

// The German collator sorts umlauts with their base letters and not after z. The stable sort
// leaves blocks with equal titles in the order they had before.
void SortByTitle(QList<CustomizeBlock>& list)
{
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(), [&c](const CustomizeBlock& a, const CustomizeBlock& b) { return c.compare(a.titel, b.titel) < 0; });
}

void SortByName(QList<CustomizeKonto>& list)
{
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(), [&c](const CustomizeKonto& a, const CustomizeKonto& b) { return c.compare(a.name, b.name) < 0; });
}

// The variant's type selects the parameter type: a QString, as for Konto, is bound as text, and
// other values, as for Anzeige, as an integer. The statement must contain both :id and :wert.
void Update(const QString& sql, int id, const QVariant& value)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
    if (value.typeId() == QMetaType::QString)
        q->SetParam(QStringLiteral("wert"), value.toString(), TFieldType::ftString);
    else
        q->SetParam(QStringLiteral("wert"), value.toInt(), TFieldType::ftInteger);
    q->ExecSql();
}

void RefreshBerichte()
{
    if (TDzoBerichte* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
        b->Refresh();
}

} // namespace

bool TStartPageCustomizer::IsProtected(const QString& titel)
{
    static const QStringList names = {QStringLiteral("Meine Konten"), QStringLiteral("Meine Depots"), QStringLiteral("Meine Barmittel"),
                                      QStringLiteral("Meine Geldanlagen"), QStringLiteral("Meine Verbindlichkeiten")};
    // The title has to match exactly, including case.
    return names.contains(titel);
}

void TStartPageCustomizer::Load(int berichtId)
{
    Auswahl.clear();
    Anzeigen.clear();
    KontoBloecke.clear();
    OhneZuordnung.clear();
    NavLinks = ObjUser().GetSchaltzentraleFooter() == 0;
    QSet<int> assigned;
    // Rows arrive ordered by Anzeige and BerichtID, so the shown blocks and the account blocks are
    // already in page order; only the hidden ones are sorted afterwards.
    for (const StartBlockRow& r : ReadStartRows(false)) {
        const CustomizeBlock b{r.berichtId, r.titel, r.typ};
        if (r.anzeige < 1) {
            // A hidden row with this title goes into neither list, so it is not offered to the
            // user and SaveBlocks does not touch it.
            if (r.titel != QLatin1String("Onlinecenter"))
                Auswahl.append(b);
        } else {
            Anzeigen.append(b);
        }
        // Hidden account blocks count as well; otherwise their accounts would appear as unassigned
        // and could be put into a second block.
        if (IsKontoBlockTyp(r.typ)) {
            KontoBloecke.append(b);
            for (int id : r.kontoIds)
                assigned.insert(id);
        }
    }
    SortByTitle(Auswahl);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE KontoTyp <> 601"));
    q->Open();
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
        if (!assigned.contains(ds->Field(0).AsInteger()))
            OhneZuordnung.append({ds->Field(0).AsInteger(), ds->Field(1).AsString()});
    SortByName(OhneZuordnung);
    SelectedBlock = 0;
    BlockKonten.clear();
    if (!KontoBloecke.isEmpty()) {
        // An ID that is not an account block, including the default 0, falls back to the first
        // one. With no account blocks the selection stays 0, and KontoHinzufuegen and
        // SaveKontoblock then do nothing.
        const bool known = std::any_of(KontoBloecke.begin(), KontoBloecke.end(), [berichtId](const CustomizeBlock& b) { return b.berichtId == berichtId; });
        SelectBlock(known ? berichtId : KontoBloecke.first().berichtId);
    }
}

void TStartPageCustomizer::Hinzufuegen(int i)
{
    if (i < 0 || i >= Auswahl.size())
        return;
    Anzeigen.append(Auswahl.takeAt(i));
}

void TStartPageCustomizer::Entfernen(int i)
{
    if (i < 0 || i >= Anzeigen.size())
        return;
    Auswahl.append(Anzeigen.takeAt(i));
    SortByTitle(Auswahl);
}

void TStartPageCustomizer::NachOben(int i)
{
    if (i > 0 && i < Anzeigen.size())
        Anzeigen.swapItemsAt(i, i - 1);
}

void TStartPageCustomizer::NachUnten(int i)
{
    if (i >= 0 && i < Anzeigen.size() - 1)
        Anzeigen.swapItemsAt(i, i + 1);
}

// The target index applies to the list after the entry was taken out. Moving 0 to 2 in A, B, C, D
// first leaves B, C, D and then gives B, C, A, D. The clamp allows the list's size as an index,
// which appends.
void TStartPageCustomizer::MoveAnzeigen(int from, int to)
{
    if (from < 0 || from >= Anzeigen.size())
        return;
    const CustomizeBlock b = Anzeigen.takeAt(from);
    Anzeigen.insert(std::clamp(to, 0, int(Anzeigen.size())), b);
}

void TStartPageCustomizer::SaveBlocks()
{
    TVXTransaction t(GlobalDatabase);
    for (const CustomizeBlock& b : Auswahl)
        Update(QStringLiteral("UPDATE Berichte SET Anzeige = :wert WHERE BerichtID = :id"), b.berichtId, 0);
    // Incremented before use, so positions run from 1; a block saved with 0 would count as hidden.
    int pos = 0;
    for (const CustomizeBlock& b : Anzeigen)
        Update(QStringLiteral("UPDATE Berichte SET Anzeige = :wert WHERE BerichtID = :id"), b.berichtId, ++pos);
    t.Commit();
    RefreshBerichte();
}

void TStartPageCustomizer::Ok()
{
    SaveBlocks();
    // 31 sets the five lowest bits and so covers 1, 2, 4 and 16, the values StartBlockLinksBit
    // returns. Load reads any value other than 0 as switched off, so a stored 4 turns into 31 here
    // if the user leaves the option off.
    ObjUser().SetSchaltzentraleFooter(NavLinks ? 0 : 31);
    ObjUser().Speichern();
}

void TStartPageCustomizer::SelectBlock(int berichtId)
{
    SelectedBlock = berichtId;
    LoadBlockKonten();
}

void TStartPageCustomizer::LoadBlockKonten()
{
    BlockKonten.clear();
    for (const StartBlockRow& r : ReadStartRows(false)) {
        if (r.berichtId != SelectedBlock)
            continue;
        for (int id : r.kontoIds) {
            // Looking up the names one by one keeps the accounts in the block's stored order. An
            // ID without an account is left out of the list, and so disappears from the stored
            // text at the next SaveKontoblock.
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :id"));
            q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
            q->Open();
            if (q->GetRecordCount() > 0)
                BlockKonten.append({id, q->GetDataSet()->Field(0).AsString()});
        }
    }
}

void TStartPageCustomizer::KontoHinzufuegen(int i)
{
    // Without a selected block SaveKontoblock would write nothing, so the account must not leave
    // the unassigned list either.
    if (SelectedBlock <= 0 || i < 0 || i >= OhneZuordnung.size())
        return;
    BlockKonten.append(OhneZuordnung.takeAt(i));
    SaveKontoblock();
}

void TStartPageCustomizer::KontoEntfernen(int i)
{
    if (i < 0 || i >= BlockKonten.size())
        return;
    OhneZuordnung.append(BlockKonten.takeAt(i));
    SortByName(OhneZuordnung);
    SaveKontoblock();
}

void TStartPageCustomizer::MoveBlockKonto(int from, int to)
{
    if (from < 0 || from >= BlockKonten.size())
        return;
    const CustomizeKonto k = BlockKonten.takeAt(from);
    BlockKonten.insert(std::clamp(to, 0, int(BlockKonten.size())), k);
    SaveKontoblock();
}

void TStartPageCustomizer::SaveKontoblock()
{
    if (SelectedBlock <= 0)
        return;
    // Drops repeated IDs and keeps the first place of each: 5, 3, 5 is stored as 5, 3.
    QList<int> ids;
    for (const CustomizeKonto& k : BlockKonten)
        if (!ids.contains(k.kontoId))
            ids.append(k.kontoId);
    Update(QStringLiteral("UPDATE Berichte SET Konto = :wert WHERE BerichtID = :id"), SelectedBlock,
           ids.isEmpty() ? QString() : FormatIdList(ids));
    RefreshBerichte();
}

int TStartPageCustomizer::NeuerBlock(const QString& name)
{
    const QString titel = name.trimmed();
    if (titel.isEmpty())
        return 0;
    // Only account blocks are compared, so a block of another type may carry the same title.
    for (const CustomizeBlock& b : KontoBloecke)
        if (b.titel.compare(titel, Qt::CaseInsensitive) == 0) {
            MsgBox(QStringLiteral("Es existiert bereits ein Block mit diesem Namen!\r\nBitte vergeben Sie einen neuen."), mtInformation, mbOk);
            return 0;
        }
    TDzoBerichte* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    if (!berichte)
        return 0;
    berichte->New();
    const int id = berichte->GetID();
    berichte->SetBerichtTyp(6);
    berichte->SetBerichtTitel(titel);
    // Puts the block after the last shown one, the same position SaveBlocks gives it below.
    berichte->SetAnzeige(int(Anzeigen.size()) + 1);
    berichte->Post();
    const CustomizeBlock b{id, titel, 6};
    KontoBloecke.append(b);
    Anzeigen.append(b);
    // Writes the complete order, so moves the user has made but not yet confirmed are stored along
    // with the new block.
    SaveBlocks();
    return id;
}

bool TStartPageCustomizer::BlockLoeschen()
{
    const auto it = std::find_if(KontoBloecke.begin(), KontoBloecke.end(), [this](const CustomizeBlock& b) { return b.berichtId == SelectedBlock; });
    if (it == KontoBloecke.end())
        return false;
    if (IsProtected(it->titel)) {
        MsgBox(QStringLiteral("Diesen Kontenblock dürfen Sie nicht löschen!"), mtInformation, mbOk);
        return false;
    }
    TDzoBerichte* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    if (!berichte)
        return false;
    // The filter is lifted and the object reloaded first, so that Seek can find the block whatever
    // was filtered before.
    berichte->SetWhere(QString());
    berichte->Refresh();
    if (!berichte->Seek(SelectedBlock))
        return false;
    berichte->Delete();
    // The order still unsaved survives the reload.
    const QList<CustomizeBlock> shown = Anzeigen;
    Load(0);
    // Takes the order from the copy and the existence from the reload. If C, A, B was on screen,
    // A, B, C is stored and B was deleted, the reload shows A, C and the result is C, A.
    QList<CustomizeBlock> keep;
    for (const CustomizeBlock& b : shown)
        if (std::any_of(Anzeigen.begin(), Anzeigen.end(), [&b](const CustomizeBlock& a) { return a.berichtId == b.berichtId; }))
            keep.append(b);
    Anzeigen = keep;
    return true;
}

} // namespace px::shell
