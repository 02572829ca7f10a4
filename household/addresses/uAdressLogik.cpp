/*
 * Deletes, merges and activates addresses in the household database, and prepares cell texts,
 * letterheads and bank connections for them. Deletion first puts its questions through the checks
 * and then removes the confirmed addresses one by one. A merge reads the target once, then moves
 * the references of one source after another and deletes that source last. Row changes to the
 * address itself go as key/value requests to the shared address entity, where a negative "RC"
 * means refusal, while dependent tables are changed by bound SQL on the same database. Each unit
 * of work holds a transaction that counts only once Commit is reached.
 */
#include "household/addresses/uAdressLogik.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/addresses/uDzoOnlineNamen.h"
#include "entities/rules/uDzoRegeln.h"
#include "entities/uDzoSql.h"

#include <QBuffer>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <memory>

namespace px::household {

using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

namespace {

// Puts plain double quotes around a name for the messages; quotes inside the name stay as they
// are.
QString Zitat(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// The address entity shared by the program. It can be null, so callers test it before use.
TDZOAdressen* Adressen() { return GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); }

// Every column besides the bookings' payee link that names an address and follows it in a merge.
struct TVerweis {
    // Table and column names cannot be bound as SQL parameters, so they are pasted into the
    // statement text and have to stay fixed literals.
    const char* tabelle;
    const char* spalte;
};
// KontoIntern stands here twice because an account can name two addresses, each in its own column.
// Online names and document links are not listed, since their duplicates have to be removed before
// they move.
const TVerweis kVerweise[] = {{"Termine", "EmpfAdressID"}, {"KontoIntern", "AdressID"}, {"KontoIntern", "AdressID2"}, {"Konto", "AdressID"},
                              {"Eingangskorb", "EmpfAdressId"}, {"EingangskorbTemp", "EmpfAdressId"}};

} // namespace

// One instance for the whole program, created on the first call. Its functions start out empty, so
// test them before calling, as an empty std::function throws.
TAdressDienste& AdressDienste()
{
    static TAdressDienste d;
    return d;
}

QString AdressZellText(const QString& text)
{
    // Only the exact text "0" is blanked; "00" or "0 " is shown as it is.
    if (text == QLatin1String("0") || text.compare(QLatin1String("KEINE"), Qt::CaseInsensitive) == 0)
        return QString();
    return text;
}

// Works in place on both arrays. Example: target {A, empty, ...} and source {A, B, ...} end as
// target {A, B, ...} with the source empty, and the result is true.
bool BankverbindungenUebernehmen(TBankSlots& ziel, TBankSlots& quelle)
{
    // Duplicates go first, otherwise a pair the target already holds would take a second slot or
    // be reported as not taken over.
    for (const TBankSlot& z : ziel)
        for (TBankSlot& q : quelle)
            if (!q.Leer() && q.blz == z.blz && q.konto == z.konto)
                q = TBankSlot{};
    for (TBankSlot& z : ziel) {
        // A half-filled target slot counts as occupied, so its single bank code or account number
        // is not overwritten.
        if (!z.Leer())
            continue;
        for (TBankSlot& q : quelle)
            if (q.Gefuellt()) {
                // The source slot is emptied after the copy, so the next free target slot cannot
                // take the same pair again.
                z = q;
                q = TBankSlot{};
                break;
            }
    }
    // Only complete pairs count as left over; a source slot with just one of the two values is
    // neither moved nor reported.
    for (const TBankSlot& q : quelle)
        if (q.Gefuellt())
            return false;
    return true;
}

// Both layouts give five paragraphs, the fourth being empty. Business: organisation, "Herr Max
// Muster", street, empty, postcode and town. Private: "Herr", "Max Muster", street, empty,
// postcode and town.
QStringList BriefkopfAbsaetze(const TBriefkopfDaten& d)
{
    QStringList p;
    // Without an organisation the private heading is used, yet the street and town below still
    // follow geschPost and remain the business ones.
    if (d.geschPost && !d.organisation.isEmpty()) {
        p << d.organisation << d.anrede + QLatin1Char(' ') + d.vorname + QLatin1Char(' ') + d.nachname;
    } else {
        p << d.anrede << d.vorname + QLatin1Char(' ') + d.nachname;
    }
    p << (d.geschPost ? d.strasseGesch : d.strassePriv) << QString();
    p << (d.geschPost ? d.plzGesch + QLatin1Char(' ') + d.ortGesch : d.plzPriv + QLatin1Char(' ') + d.ortPriv);
    return p;
}

bool BriefkopfSchreiben(const QStringList& absaetze, const QString& datei, QString& fehler)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    for (int i = 0; i < absaetze.size(); ++i) {
        // A new document already has one empty block, so a block is added only from the second
        // paragraph on; otherwise the letter would begin with a blank line.
        if (i > 0)
            c.insertBlock();
        // Plain text: names from imported contacts are never read as markup.
        c.insertText(absaetze[i]);
    }
    // The writer closes its device, which a save file refuses: the document is made in memory first.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter w(&puffer, "odf");
    if (!w.write(&doc)) {
        fehler = QStringLiteral("Das Dokument konnte nicht erstellt werden.");
        return false;
    }
    QSaveFile out(datei);
    // QSaveFile replaces the target only in commit(), so a failed open, a short write or a failed
    // commit leaves an existing file untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(puffer.data()) != puffer.data().size() || !out.commit()) {
        fehler = out.errorString();
        return false;
    }
    return true;
}

// Both conditions must hold. An address linked to an own account but lacking bank code 1 or
// account number 1 is not treated as a holder and may be deleted or merged.
bool TAdressBuch::IstKontoinhaber(int adressId)
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    const bool konto = OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern WHERE AdressID = :a OR AdressID2 = :a LIMIT 1"),
                                 {BindInt(QStringLiteral("a"), adressId)});
    if (!konto)
        return false;
    // Coalesce turns NULL into an empty text, so columns never filled count the same as emptied
    // ones.
    const bool bank = OpenBound(q.get(),
                                QStringLiteral("SELECT AdressID FROM Adressen WHERE AdressID = :a AND Coalesce(BLZ1, '') <> '' AND "
                                               "Coalesce(Kontonummer1, '') <> ''"),
                                {BindInt(QStringLiteral("a"), adressId)});
    return bank;
}

bool TAdressBuch::PruefeBuchungen(int adressId, const QString& name)
{
    TDZOAdressen* a = Adressen();
    // Nothing to ask without bookings, so the deletion may go on without a dialog; the two checks
    // below follow the same pattern.
    if (!a || !a->HasBuchungen(adressId))
        return true;
    return MsgBox(QStringLiteral("Der Empfänger ") + Zitat(name) + QStringLiteral(" ist noch Buchungen zugeordnet. \r\nMöchten Sie Ihn trotzdem löschen?"),
                  mtInformation, mbYesNo) == mrYes;
}

bool TAdressBuch::PruefeSplitBuchungen(int adressId, const QString& name)
{
    TDZOAdressen* a = Adressen();
    if (!a || !a->HasSplitBuchungen(adressId))
        return true;
    return MsgBox(QStringLiteral("Der Empfänger ") + Zitat(name) +
                      QStringLiteral(" ist noch Splitbuchungen zugeordnet. \r\nMöchten Sie Ihn trotzdem löschen?"),
                  mtInformation, mbYesNo) == mrYes;
}

bool TAdressBuch::PruefeRegelBuchungen(int adressId, const QString& name)
{
    TDZOAdressen* a = Adressen();
    if (!a || !a->HasTermine(adressId))
        return true;
    return MsgBox(QStringLiteral("Der Empfänger ") + Zitat(name) +
                      QStringLiteral(" ist noch regelmäßigen Buchungen oder Terminaufträgen zugeordnet. \r\nMöchten Sie Ihn trotzdem löschen?"),
                  mtInformation, mbYesNo) == mrYes;
}

bool TAdressBuch::DarfLoeschen(int adressId, const QString& name)
{
    if (IstKontoinhaber(adressId)) {
        MsgBox(QStringLiteral("Der Kontoinhaber ") + Zitat(name) + QStringLiteral(" ist noch Konten zugeordnet. "), mtInformation, mbOk);
        return false;
    }
    // The && chain stops at the first "No", so the user is not asked the remaining questions for
    // an address that stays anyway.
    return PruefeBuchungen(adressId, name) && PruefeSplitBuchungen(adressId, name) && PruefeRegelBuchungen(adressId, name);
}

bool TAdressBuch::Loeschen(int adressId)
{
    TDZOAdressen* a = Adressen();
    if (!a || adressId <= 0)
        return false;
    try {
        TVXTransaction tx(m_db);
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
        rq.AddInteger(QStringLiteral("AdressId"), adressId);
        a->ExecuteAktion(rq, an);
        // Leaving before Commit undoes the whole deletion; the rules and document links have not
        // been touched yet at this point.
        if (an.GetInteger(QStringLiteral("RC")) < 0)
            return false;
        if (auto* r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln))
            r->DeleteByAdressID(adressId);
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        // A link row without its address would name nothing.
        ExecBound(q.get(), QStringLiteral("DELETE FROM Dokument_Zuordnung WHERE AdresseID = :a"), {BindInt(QStringLiteral("a"), adressId)});
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
        // The entity may have changed its own view of the data before the exception, so it is read
        // again after the failure.
        a->Refresh();
        return false;
    }
}

QList<int> TAdressBuch::LoeschenMitFragen(const QList<TAdressEintrag>& eintraege)
{
    QList<int> geloescht;
    if (eintraege.isEmpty())
        return geloescht;
    const QString frage = eintraege.size() == 1
                              ? QStringLiteral("Wollen Sie wirklich die Adresse\r\n ") + Zitat(eintraege.first().second) + QStringLiteral(" löschen?")
                              : QStringLiteral("Wollen Sie wirklich alle ausgewählten Adressen löschen?");
    // "No" and "Cancel" both end here with nothing deleted.
    if (MsgBox(frage, mtConfirmation, mbYesNoCancel) != mrYes)
        return geloescht;
    // All questions are answered before the first deletion. With three entries and one refusal,
    // two IDs are collected and only then deleted.
    QList<int> markiert;
    for (const TAdressEintrag& e : eintraege)
        if (DarfLoeschen(e.first, e.second))
            markiert << e.first;
    // Each deletion has its own transaction, so one that fails leaves the others in force and is
    // just missing from the result.
    for (int id : markiert)
        if (Loeschen(id))
            geloescht << id;
    return geloescht;
}

int TAdressBuch::ZielVon(const QList<TAdressEintrag>& eintraege, const QString& gewaehlt)
{
    int ziel = 0;
    // No break on a match, so of several entries with the same designation the last one wins.
    // Zusammenfuehren refuses the 0 of a missing match.
    for (const TAdressEintrag& e : eintraege)
        if (e.second == gewaehlt)
            ziel = e.first;
    return ziel;
}

TBankSlots TAdressBuch::LiesSlots(int adressId)
{
    // Slots stay empty when the address is not found.
    TBankSlots s;
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    if (OpenBound(q.get(),
                  QStringLiteral("SELECT BLZ1, Kontonummer1, BLZ2, Kontonummer2, BLZ3, Kontonummer3, BLZ4, Kontonummer4, BLZ5, Kontonummer5 "
                                 "FROM Adressen WHERE AdressID = :a"),
                  {BindInt(QStringLiteral("a"), adressId)})) {
        const TVXDataSet* d = q->GetDataSet();
        // Columns come in pairs: slot k = 2 reads fields 4 and 5, BLZ3 and Kontonummer3. The order
        // in the SELECT must keep to this.
        for (int k = 0; k < 5; ++k)
            s[size_t(k)] = {d->Field(2 * k).AsString(), d->Field(2 * k + 1).AsString()};
    }
    return s;
}

// Merges one source inside one transaction. Every return before Commit, and every exception, gives
// up all steps; the caller reports exceptions.
bool TAdressBuch::ZusammenfuehrenEins(int ziel, int quelle, const QString& quellName)
{
    TDZOAdressen* a = Adressen();
    if (!a)
        return false;
    TVXTransaction tx(m_db);
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    // A std::initializer_list whose values live until the end of the function, so every statement
    // with :z and :q can share it.
    const auto werte = {BindInt(QStringLiteral("z"), ziel), BindInt(QStringLiteral("q"), quelle)};
    // Online names: those the target knows already go, the others follow the address.
    ExecBound(q.get(),
              QStringLiteral("DELETE FROM OnlineNamen WHERE AdressID = :q AND OnlineName IN (SELECT OnlineName FROM OnlineNamen WHERE AdressID = :z)"),
              werte);
    ExecBound(q.get(), QStringLiteral("UPDATE OnlineNamen SET AdressID = :z WHERE AdressID = :q"), werte);
    TBankSlots z = LiesSlots(ziel), s = LiesSlots(quelle);
    // The merge goes on after this notice; pairs without a slot are lost with the source.
    if (!BankverbindungenUebernehmen(z, s))
        MsgBox(QStringLiteral("Es können nicht alle Bankverbindungen von ") + Zitat(quellName) + QStringLiteral(" übernommen werden !"), mtInformation,
               mbOk);
    QList<entities::TBoundValue> bindungen{BindInt(QStringLiteral("z"), ziel)};
    QString set;
    for (int k = 0; k < 5; ++k) {
        // Only complete pairs enter the statement, so a half-filled target slot keeps its stored
        // values.
        if (!z[size_t(k)].Gefuellt())
            continue;
        // For slots 1 and 2 this builds "BLZ1 = :b1, Kontonummer1 = :k1, BLZ2 = :b2, Kontonummer2
        // = :k2"; the bindings below are added in step, so each placeholder has its value.
        set += QStringLiteral("%1BLZ%2 = :b%2, Kontonummer%2 = :k%2").arg(set.isEmpty() ? QString() : QStringLiteral(", ")).arg(k + 1);
        bindungen << BindText(QStringLiteral("b%1").arg(k + 1), z[size_t(k)].blz) << BindText(QStringLiteral("k%1").arg(k + 1), z[size_t(k)].konto);
    }
    if (!set.isEmpty())
        ExecBound(q.get(), QStringLiteral("UPDATE Adressen SET ") + set + QStringLiteral(" WHERE AdressID = :z"), bindungen);
    // Bookings by name and by key.
    a->MergeInBuchungen(ziel, quelle);
    for (const TVerweis& v : kVerweise)
        ExecBound(q.get(), QStringLiteral("UPDATE %1 SET %2 = :z WHERE %2 = :q").arg(QLatin1String(v.tabelle), QLatin1String(v.spalte)), werte);
    // Document links: a document the target has already keeps one link.
    ExecBound(q.get(),
              QStringLiteral("DELETE FROM Dokument_Zuordnung WHERE AdresseID = :q AND DokumentID IN (SELECT DokumentID FROM Dokument_Zuordnung "
                             "WHERE AdresseID = :z)"),
              werte);
    ExecBound(q.get(), QStringLiteral("UPDATE Dokument_Zuordnung SET AdresseID = :z WHERE AdresseID = :q"), werte);
    if (auto* r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln))
        r->DeleteByAdressID(quelle);
    // The source is deleted last, after its references have moved to the target.
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
    rq.AddInteger(QStringLiteral("AdressId"), quelle);
    a->ExecuteAktion(rq, an);
    if (an.GetInteger(QStringLiteral("RC")) < 0)
        return false;
    tx.Commit();
    return true;
}

QList<int> TAdressBuch::Zusammenfuehren(int ziel, const QList<TAdressEintrag>& eintraege)
{
    QList<int> fertig;
    TDZOAdressen* a = Adressen();
    if (!a || ziel <= 0)
        return fertig;
    // This read only tests that the target exists, before any source is touched.
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    rq.AddInteger(QStringLiteral("AdressId"), ziel);
    a->ExecuteAktion(rq, an);
    if (an.GetInteger(QStringLiteral("RC")) < 0)
        return fertig;
    for (const TAdressEintrag& e : eintraege) {
        // The target is usually among the selected entries; merging it into itself would delete
        // it.
        if (e.first == ziel)
            continue;
        if (IstKontoinhaber(e.first)) {
            MsgBox(QStringLiteral("Der Kontoinhaber ") + Zitat(e.second) +
                       QStringLiteral(" ist noch Konten zugeordnet\r\nund kann nicht mit einer anderen Adresse zusammengeführt werden."),
                   mtInformation, mbOk);
            continue;
        }
        try {
            if (ZusammenfuehrenEins(ziel, e.first, e.second))
                fertig << e.first;
        } catch (const std::exception& ex) {
            MsgBox(QString::fromUtf8(ex.what()), mtError, mbOk);
        }
    }
    // The merge changed tables directly, so both entities are read again, once after all sources
    // rather than per source.
    a->Refresh();
    if (auto* on = GlobalDzoAs<TDzoOnlineNamen>(GlobalDzo::OnlineNamen))
        on->Refresh();
    return fertig;
}

// All or nothing: the first refused ID returns before Commit, which also drops the changes to the
// IDs before it. An empty list succeeds without a change.
bool TAdressBuch::SetEmpfaenger(const QList<int>& ids, bool aktiv)
{
    TDZOAdressen* a = Adressen();
    if (!a)
        return false;
    TVXTransaction tx(m_db);
    for (int id : ids) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
        rq.AddInteger(QStringLiteral("Empfaenger"), aktiv ? -1 : 0);
        rq.AddInteger(QStringLiteral("AdressId"), id);
        a->ExecuteAktion(rq, an);
        if (an.GetInteger(QStringLiteral("RC")) < 0)
            return false;
    }
    tx.Commit();
    return true;
}

} // namespace px::household
