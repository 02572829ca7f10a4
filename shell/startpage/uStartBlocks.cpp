/*
 * Reads the start page's rows from Berichte, maps their types to block kinds and rewrites them for
 * the standard arrangement. Rows pass from ReadStartRows to ShownBlockKontoIds, whose distinct
 * account IDs StartPageTotal loads into one TKontenlisteBlock for the header figure. The standard
 * arrangement writes Anzeige and Konto by direct SQL, past the shared TDzoBerichte object, which
 * therefore has to be refreshed afterwards. Deleting an account runs in a fixed order:
 * confirmation, the account itself, its place in the blocks, then the optional vault hook.
 */
#include "shell/startpage/uStartBlocks.h"

#include "shell/start/StartBlocks.h"

#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "base/AccountTexts.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QLocale>
#include <memory>

namespace px::shell {

namespace {

// The hook is empty until SetStartVaultDeleteHook stores one, so it has to be tested before it is
// called.
StartVaultDeleteHook& VaultHook()
{
    static StartVaultDeleteHook hook;
    return hook;
}

// The query is returned already open, and callers hold on to it for as long as they read its data
// set.
std::unique_ptr<TVXSqlBase> Query(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q;
}

// Binds a parameter only if its placeholder occurs in the text, so the same helper runs statements
// with neither, one or both of :id and :wert.
void Exec(const QString& sql, int id = 0, int value = 0)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    if (sql.contains(QStringLiteral(":id")))
        q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
    if (sql.contains(QStringLiteral(":wert")))
        q->SetParam(QStringLiteral("wert"), value, TFieldType::ftInteger);
    q->ExecSql();
}

// Gives the lowest ID if several reports share the type, and 0 if there is none, which SetAnzeige
// takes as nothing to do.
int FirstIdOfTyp(int typ)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTyp = :typ ORDER BY BerichtID"));
    q->SetParam(QStringLiteral("typ"), typ, TFieldType::ftInteger);
    q->Open();
    return q->GetRecordCount() > 0 ? q->GetDataSet()->Field(0).AsInteger() : 0;
}

// An ID below 1 stands for a report that was not found, so lookup results can be passed in without
// a check.
void SetAnzeige(int berichtId, int anzeige)
{
    if (berichtId > 0)
        Exec(QStringLiteral("UPDATE Berichte SET Anzeige = :wert WHERE BerichtID = :id"), berichtId, anzeige);
}

} // namespace

const QList<int>& StartPageTypes()
{
    static const QList<int> types = {1, 2, 6, 50, 51, 52, 53, 54, 57, 55, 56, 7};
    return types;
}

QString StartPageTypesWhere()
{
    QStringList t;
    for (int typ : StartPageTypes())
        t << QString::number(typ);
    // The outer parentheses keep the condition whole when a caller appends another one with And.
    return QStringLiteral("(Berichttyp in (") + t.join(QLatin1Char(',')) + QStringLiteral("))");
}

bool IsKontoBlockTyp(int typ)
{
    return typ == 6 || typ == 50 || typ == 51 || typ == 52;
}

// Type 7 covers several reports, so there the ID decides: 35 gives kind 0, 36 gives kind 4, and
// another ID gives no block. Type 56 is among the queried start-page types but has no case here,
// so its rows are read and yield -1.
int StartBlockKind(int typ, int berichtId)
{
    switch (typ) {
    case 1:
    case 2:
        return 2;
    case 6:
        return 1;
    case 7:
        return berichtId == 35 ? 0 : berichtId == 36 ? 4 : -1;
    case 50:
        return 7;
    case 51:
        return 8;
    case 52:
        return 9;
    case 53:
        return 6;
    case 54:
        return 5;
    case 55:
        return 10;
    case 57:
        return 11;
    default:
        return -1;
    }
}

QList<StartBlockRow> ReadStartRows(bool shownOnly)
{
    QString sql = QStringLiteral("SELECT BerichtID, BerichtTitel, BerichtTyp, Anzeige, Konto FROM Berichte WHERE ") + StartPageTypesWhere();
    if (shownOnly)
        sql += QStringLiteral(" And (Anzeige>0)");
    // BerichtID breaks ties, so rows with the same Anzeige, such as the hidden ones at 0, come
    // back in a repeatable order.
    sql += QStringLiteral(" ORDER BY Anzeige, BerichtID");
    auto q = Query(sql);
    QList<StartBlockRow> rows;
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next()) {
        StartBlockRow r;
        r.berichtId = ds->Field(0).AsInteger();
        r.titel = ds->Field(1).AsString();
        r.typ = ds->Field(2).AsInteger();
        r.anzeige = ds->Field(3).AsInteger();
        // The list text comes from the file (and from archive imports): only integers go on.
        r.kontoBroken = !ParseIdList(ds->Field(4).AsString().trimmed(), r.kontoIds);
        rows.append(r);
    }
    return rows;
}

bool StandardAnsichtDone()
{
    return (ObjUser().GetDefaultStartZahlung() & 1) != 0;
}

// Works in stages that depend on each other: empty and hide the old blocks, place the three
// account blocks, commit, let TDzoBerichte distribute the accounts, then place the remaining
// blocks. The distribution has to come after the commit and the refresh, because it works on the
// object and not on the SQL rows.
void SetStandardAnsicht()
{
    TDzoBerichte* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    {
        TVXTransaction t(GlobalDatabase);
        // Blocks of type 6 lose their accounts here and their position in the next statement, but
        // their rows stay, so they can be shown again later.
        Exec(QStringLiteral("UPDATE Berichte SET Konto = '' WHERE BerichtTyp = 6"));
        Exec(QStringLiteral("UPDATE Berichte SET Anzeige = 0 WHERE ") + StartPageTypesWhere());
        int pos = 1;
        for (int typ : {50, 51, 52}) {
            const int id = FirstIdOfTyp(typ);
            if (id > 0) {
                SetAnzeige(id, pos);
                Exec(QStringLiteral("UPDATE Berichte SET Konto = '' WHERE BerichtID = :id"), id);
            }
            // Counts on even when a type has no report: without type 51, type 50 gets 1 and type
            // 52 gets 3. The gap does no harm, because the positions are only sorted by and
            // compared with 0.
            ++pos;
        }
        t.Commit();
    }
    if (berichte) {
        // The caller's filter is set aside so that it cannot keep a target block out of reach
        // while the accounts are distributed, and is put back after the loop.
        const QString where = berichte->Where();
        berichte->SetWhere(QString());
        berichte->Refresh();
        auto konten = Query(QStringLiteral("SELECT KontoID FROM KontoIntern ORDER BY KontoID"));
        for (TVXDataSet* ds = konten->GetDataSet(); !ds->Eof(); ds->Next())
            berichte->AddKontoToBlock(false, ds->Field(0).AsInteger());
        berichte->SetWhere(where);
    }
    // Hands the ID back if the report exists and 0 otherwise, so that SetAnzeige skips a missing
    // one.
    auto exists = [](int id) {
        auto q = Query(QStringLiteral("SELECT Count(1) FROM Berichte WHERE BerichtID = %1").arg(id));
        return q->GetDataSet()->Field(0).AsInteger() > 0 ? id : 0;
    };
    SetAnzeige(exists(35), 4);
    SetAnzeige(FirstIdOfTyp(54), 5);
    SetAnzeige(exists(3), 6);
    SetAnzeige(exists(4), 7);
    // Sets bit 0, which StandardAnsichtDone tests, and leaves the other bits as they are: 6
    // becomes 7, and 7 stays 7.
    ObjUser().SetDefaultStartZahlung(ObjUser().GetDefaultStartZahlung() | 1);
    ObjUser().Speichern();
    SetAnzeige(FirstIdOfTyp(53), 8);
    SetAnzeige(FirstIdOfTyp(55), 9);
    if (berichte)
        berichte->Refresh();
}

// The list keeps the order of first appearance while the set answers whether an ID was already
// taken. Blocks holding 3, 5 and 5, 2 give 3, 5, 2.
QList<int> ShownBlockKontoIds()
{
    QList<int> ids;
    QSet<int> seen;
    for (const StartBlockRow& r : ReadStartRows(true)) {
        if (!IsKontoBlockTyp(r.typ))
            continue;
        for (int id : r.kontoIds)
            if (!seen.contains(id)) {
                seen.insert(id);
                ids.append(id);
            }
    }
    return ids;
}

double StartPageTotal(bool barmittel, double asOf)
{
    // With no accounts listed the total is 0 straight away, which also avoids building an IN
    // condition without IDs.
    const QList<int> listed = ShownBlockKontoIds();
    if (listed.isEmpty())
        return 0.0;
    // The same balances as the account blocks show, each account once.
    TKontenlisteBlock block;
    block.Stichtag = asOf;
    block.LoadKonten(QStringLiteral("KontoID in ") + FormatIdList(listed));
    return barmittel ? double(toCents(block.Bargeld)) / 100.0 : block.Summe();
}

// Rounds to whole cents before formatting, so the text shows the cent value itself: 12.5 becomes
// "12,50 €".
QString FormatStartTotal(double value)
{
    const double v = double(toCents(value)) / 100.0;
    return germanLocale().toString(v, 'f', 2) + QStringLiteral(" €");
}

void SetStartVaultDeleteHook(StartVaultDeleteHook hook)
{
    VaultHook() = std::move(hook);
}

bool DeleteKontoFromStartPage(int kontoId)
{
    TDzoKontoIntern* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (kontoId < 1 || !konten || !konten->Seek(kontoId)) {
        MsgBox(QStringLiteral("Bitte wählen Sie ein Konto aus!"), mtInformation, mbOk);
        return false;
    }
    const QString name = konten->GetKontoname();
    if (MsgBox(QStringLiteral("Wollen Sie das Konto \"") + name + QStringLiteral("\"wirklich löschen?"), mtConfirmation, mbYesNo)
        != mrYes)
        return false;
    // The question is asked and the entry's details are copied while the account still exists,
    // since its record cannot be read after the deletion. The flag stays false for accounts
    // without online access.
    bool vault = false;
    StartVaultEntry entry;
    if (konten->GetOnlineZugang() != 0) {
        vault = MsgBox(QStringLiteral("Wollen Sie dieses Konto/Depot auch aus dem derzeit\r\nverbundenen Datentresor löschen?"),
                       mtConfirmation, mbYesNo)
                == mrYes;
        entry.kontoname = name;
        entry.kontonummer = konten->GetKontonummer();
        entry.blz = konten->GetBLZ();
        entry.waehrung = konten->GetKontoWaehrung();
        entry.zugangsArt = konten->GetOnlineZugang() == 2 ? 0 : 1;
    }
    tKeyValueBearbeitung request, answer;
    request.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
    request.AddString(QStringLiteral("KontoId_1"), QString::number(kontoId));
    konten->ExecuteAktion(request, answer);
    // A result code other than 0 ends the routine here, before the blocks or the vault entry are
    // touched.
    if (answer.GetString(QStringLiteral("RC")).toInt() != 0) {
        MsgBox(QStringLiteral("Kontolöschung:\r\n") + answer.GetString(QStringLiteral("RCText")) + QStringLiteral("\r\n")
                   + answer.GetString(QStringLiteral("RCText_1")),
               mtError, mbOk);
        return false;
    }
    if (TDzoBerichte* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)) {
        berichte->SetWhere(QString());
        berichte->Refresh();
        berichte->RemoveKontoFromBlock(kontoId);
    }
    // Only now that the account is gone may its vault entry go.
    if (vault && VaultHook())
        VaultHook()(entry);
    return true;
}

// The flag does not add or remove "Meine Auswertungen"; the entry is in the list either way and is
// only enabled or disabled. The two view sections hold the same entries, and their captions differ
// by a trailing blank.
QList<StartWorkAreaEntry> StartPageArbeitsbereich(bool meineBerichte)
{
    auto s = [](const char* caption) { return StartWorkAreaEntry{-1, QString(), QString::fromUtf8(caption), true}; };
    // Captions contain umlauts and are decoded as UTF-8, while the anchors are plain ASCII.
    auto a = [](int icon, const char* anchor, const char* caption, bool enabled = true) {
        return StartWorkAreaEntry{icon, QString::fromLatin1(anchor), QString::fromUtf8(caption), enabled};
    };
    return {s("Konten/Depots"),
            a(0, "mNeuesKonto", "Neues Konto"),
            a(0, "mNeuesDepot", "Neues Depot"),
            a(21, "mAktual", "Aktualisieren"),
            a(43, "mKontoBearbeiten", "Kontoverwaltung"),
            s("Zahlungen"),
            a(13, "mNeuerAuftrag", "Überweisung"),
            a(105, "mNeuerBeleg", "Beleg erfassen"),
            a(0, "mNeuerDauerAuftrag", "Dauerauftrag"),
            a(0, "mNeuerAuftragZahlung", "Regelmäßige Zahlung"),
            a(104, "mTermin", "Zahlungsverwaltung"),
            s("Auswertungen"),
            a(0, "mAuswertungUebersicht", "Übersicht"),
            a(68, "mMeineBerichte", "Meine Auswertungen", meineBerichte),
            s("Planung"),
            a(0, "mPlanungUebersicht", "Übersicht"),
            s("Ansicht"),
            a(0, "mAnpassen", "Startseite anpassen"),
            a(0, "mStandardAnsicht", "Standardansicht"),
            s("Ansicht "),
            a(0, "mAnpassen", "Startseite anpassen"),
            a(0, "mStandardAnsicht", "Standardansicht"),
            s("PDF"),
            a(0, "mPdfAusgabe", "PDF-Datei ausgeben")};
}

// The caller must keep the remainder between calls, or slow scrolling loses pixels. From 0, a
// delta of 30 gives 7 pixels and leaves 2; the next 30 makes 32 and gives 8 with nothing left. A
// delta of -30 gives -7 and leaves -2, so both directions behave alike.
int StartPageWheelPixels(int& remainder, int delta)
{
    remainder += delta;
    const int pixels = remainder / 4;   // truncates toward zero
    remainder %= 4;                     // keeps the sign of the remainder
    return pixels;
}

} // namespace px::shell
