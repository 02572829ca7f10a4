/*
 * Holds the data behind the keyword widgets: conversion between text and typed values, the value
 * rows of one document, and the editable lists of types and keywords. Both classes load into plain
 * lists, let the callers change them and write them back in one go. A number or date of 0 and an
 * empty string mean no value, and in the model id 0 means not yet stored. TKeywordWerte replaces
 * all rows of the document when saving, while TDokumentArtenModell updates or creates entry by
 * entry and collects the ids to delete until Speichern runs.
 */
#include "documents/types/uKeywordDaten.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/documents/uDzoKeywords.h"
#include "entities/uDzoSql.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <memory>

namespace px::documents {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

QString DatentypName(int typ)
{
    switch (typ) {
    case datentyp::Text: return QStringLiteral("Text");
    case datentyp::Datum: return QStringLiteral("Datum");
    case datentyp::Zahl: return QStringLiteral("Zahl");
    case datentyp::Betrag: return QStringLiteral("Betrag");
    default: return QString::number(typ);
    }
}

// Zero counts as no value and gives an empty string. For 12.5, Zahl gives "12,5" with up to 15
// significant digits and Betrag "12,50" with two decimals.
QString KeywordWertText(int typ, const QString& text, double datum, double zahl)
{
    switch (typ) {
    case datentyp::Datum: return datum != 0 ? formatDate(datum) : QString();
    case datentyp::Zahl: return zahl != 0 ? germanLocale().toString(zahl, 'g', 15) : QString();
    case datentyp::Betrag: return zahl != 0 ? germanLocale().toString(zahl, 'f', 2) : QString();
    default: return text;
    }
}

double KeywordDatumAusText(const QString& text)
{
    // Ten characters are the length of DD.MM.YYYY, so a time behind the date is ignored.
    // Unreadable text gives 0, like no date.
    const QDate d = parseDate(text.left(10).trimmed());
    return d.isValid() ? toDayNumber(d) : 0;
}

double KeywordZahlAusText(const QString& text)
{
    QString t = text.trimmed();
    // Dots are dropped as thousands separators: "1.234,50" becomes "1234,50" and then 1234.5. Text
    // that is not a number gives 0.
    t.remove(QLatin1Char('.'));
    bool ok = false;
    const double v = germanLocale().toDouble(t, &ok);
    return ok ? v : 0;
}

TKeywordZeile* TKeywordWerte::Zeile(int keywordId)
{
    for (TKeywordZeile& z : zeilen)
        if (z.keywordId == keywordId)
            return &z;
    return nullptr;
}

void TKeywordWerte::Laden(TVXDatabase* db, bool werteBehalten)
{
    auto kw = TBaseDzo::Create<TdzoKeywords>(db);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (werteBehalten) {
        // Rows without a value are dropped, because in edit mode the definitions read below supply
        // them again; one whose definition was deleted meanwhile thus disappears.
        zeilen.erase(std::remove_if(zeilen.begin(), zeilen.end(), [](const TKeywordZeile& z) { return z.wert.isEmpty(); }), zeilen.end());
    } else {
        zeilen.clear();
        if (dokumentId > 0) {
            OpenBound(q.get(), QStringLiteral("SELECT KeywordID, Wert, Betrag, Datum FROM Dokument_Keyword WHERE DokumentID = :d"),
                      {BindInt(QStringLiteral("d"), dokumentId)});
            TVXDataSet* ds = q->GetDataSet();
            for (int r = 0; r < ds->RecordCount(); ++r) {
                TKeywordZeile z;
                z.keywordId = ds->FieldAt(r, 0).AsInteger();
                z.wert = ds->FieldAt(r, 1).AsString();
                z.betrag = ds->FieldAt(r, 2).IsNull() ? 0 : ds->FieldAt(r, 2).AsFloat();
                z.datum = ds->FieldAt(r, 3).IsNull() ? 0 : ds->FieldAt(r, 3).AsFloat();
                zeilen << z;
            }
            q->Close();
            for (TKeywordZeile& z : zeilen) {
                z.datentyp = kw->GetKeywordDatenTyp(z.keywordId);
                kw->GetKeywordName(z.keywordId, z.name);
            }
        }
    }
    // In edit mode the type's definitions join the rows, so that keywords without a value get an
    // editor too. If the document has a value for keyword 7 and the type defines 7 and 9, row 7
    // keeps its value and row 9 is added empty.
    if (editMode && artId > 0) {
        OpenBound(q.get(), QStringLiteral("SELECT KeywordsID, Datentyp, Name FROM Keywords WHERE DokumentArtID = :a"), {BindInt(QStringLiteral("a"), artId)});
        TVXDataSet* ds = q->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r) {
            const int id = ds->FieldAt(r, 0).AsInteger();
            TKeywordZeile* z = Zeile(id);
            if (!z) {
                zeilen << TKeywordZeile{id, 0, QString(), QString(), 0, 0};
                z = &zeilen.last();
            }
            z->datentyp = ds->FieldAt(r, 1).AsInteger();
            z->name = ds->FieldAt(r, 2).AsString();
        }
        q->Close();
    }
    std::sort(zeilen.begin(), zeilen.end(), [](const TKeywordZeile& a, const TKeywordZeile& b) { return a.name.localeAwareCompare(b.name) < 0; });
}

// Deletes all stored values and inserts the filled rows anew, so a value emptied by the user
// vanishes from the table. The commit comes only after the last insert.
void TKeywordWerte::Speichern(TVXDatabase* db, int dokument) const
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    TVXTransaction tx(db);
    ExecBound(q.get(), QStringLiteral("DELETE FROM Dokument_Keyword WHERE DokumentID = :d"), {BindInt(QStringLiteral("d"), dokument)});
    for (const TKeywordZeile& z : zeilen) {
        if (z.wert.isEmpty())
            continue;
        // A keyword deleted in the type editor of the same run takes its value with it.
        if (z.keywordId > 0 && !OpenBound(q.get(), QStringLiteral("SELECT 1 FROM Keywords WHERE KeywordsID = :k"), {BindInt(QStringLiteral("k"), z.keywordId)}))
            continue;
        q->Close();
        ExecBound(q.get(),
                  QStringLiteral("INSERT INTO Dokument_Keyword (DokumentID, KeywordID, Wert, Betrag, Datum) VALUES (:d, :k, :w, :b, :t)"),
                  {BindInt(QStringLiteral("d"), dokument), BindInt(QStringLiteral("k"), z.keywordId), BindText(QStringLiteral("w"), z.wert),
                   BindFloat(QStringLiteral("b"), z.betrag), BindDate(QStringLiteral("t"), z.datum)});
    }
    tx.Commit();
}

void TDokumentArtenModell::Laden(TVXDatabase* db)
{
    arten.clear();
    keywords.clear();
    artenLoeschen.clear();
    keywordsLoeschen.clear();
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    OpenBound(q.get(), QStringLiteral("SELECT DokumentArtID, Name FROM DokumentArt ORDER BY Name"), {});
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        arten << TArtZeile{q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsString()};
    OpenBound(q.get(), QStringLiteral("SELECT KeywordsID, DokumentArtID, Datentyp, Name FROM Keywords ORDER BY Name"), {});
    TVXDataSet* ds = q->GetDataSet();
    for (int r = 0; r < ds->RecordCount(); ++r)
        keywords << TKeywordDefinition{ds->FieldAt(r, 0).AsInteger(), ds->FieldAt(r, 1).AsInteger(), ds->FieldAt(r, 2).AsInteger(), ds->FieldAt(r, 3).AsString()};
    q->Close();
}

// Returns indexes into keywords, sorted by name, because id 0 is shared by all unsaved keywords.
QList<int> TDokumentArtenModell::KeywordsDerArt(int artId) const
{
    QList<int> r;
    for (int i = 0; i < keywords.size(); ++i)
        if (keywords[i].artId == artId)
            r << i;
    std::sort(r.begin(), r.end(), [this](int a, int b) { return keywords[a].name.localeAwareCompare(keywords[b].name) < 0; });
    return r;
}

// Returns the reason for a refusal, or an empty string after removing the row. An unsaved type, id
// 0, is neither checked for use nor noted for deletion, since the database has no row for it.
QString TDokumentArtenModell::ArtLoeschen(TVXDatabase* db, int zeile)
{
    const int id = arten.at(zeile).id;
    if (id == 1)
        return QStringLiteral("Die Art \"Sonstige\" kann nicht gelöscht werden.");
    if (id > 0 && TBaseDzo::Create<TDzoDokumentArt>(db)->IsInUse(id) > 0)
        return QStringLiteral("Diese Art kann nicht gelöscht werden, da sie bereits in Dokumenten verwendet wird.");
    if (id > 0)
        artenLoeschen << id;
    arten.removeAt(zeile);
    return {};
}

// Removing shifts the later indexes, 3 becoming 2 when 2 is deleted, so indexes from
// KeywordsDerArt must be fetched again.
void TDokumentArtenModell::KeywordLoeschen(int zeile)
{
    if (keywords.at(zeile).id > 0)
        keywordsLoeschen << keywords.at(zeile).id;
    keywords.removeAt(zeile);
}

// Names are unique across all types, and case makes no difference among the loaded ones. zeile is
// the row being edited and is left out; -1 excludes none.
QString TDokumentArtenModell::KeywordNamePruefen(TVXDatabase* db, const QString& name, int zeile) const
{
    const QString vergeben = QStringLiteral("Ein Keyword mit diesem Namen existiert bereits.");
    if (name.trimmed().isEmpty())
        return vergeben;
    for (int i = 0; i < keywords.size(); ++i)
        if (i != zeile && keywords[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return vergeben;
    // Keywords saved meanwhile by someone else, except the rows this run deletes or holds itself.
    QSet<int> bekannt(keywordsLoeschen.begin(), keywordsLoeschen.end());
    for (const TKeywordDefinition& k : keywords)
        bekannt.insert(k.id);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Known rows are judged by their current names above, not by what the database still holds. If
    // keyword 5 was renamed from "Ort" to "Stadt" but not yet saved, "Ort" is free again although
    // its stored row still carries it.
    OpenBound(q.get(), QStringLiteral("SELECT KeywordsID FROM Keywords WHERE Name = :n"), {BindText(QStringLiteral("n"), name)});
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        if (!bekannt.contains(q->GetDataSet()->FieldAt(r, 0).AsInteger()))
            return vergeben;
    return {};
}

bool TDokumentArtenModell::Speichern(TVXDatabase* db)
{
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        TVXTransaction tx(db);
        auto art = TBaseDzo::Create<TDzoDokumentArt>(db);
        // New ids go into copies first. If a later step throws, new entries in arten and keywords
        // keep id 0, and the next attempt creates them again instead of seeking ids that were
        // never committed.
        QList<TArtZeile> neueArten = arten;
        for (TArtZeile& a : neueArten) {
            // A blank name is skipped: a new type is not created, and a stored one keeps its name.
            if (a.name.trimmed().isEmpty())
                continue;
            if (a.id > 0) {
                if (!art->Seek(a.id))
                    throw EVXError(QStringLiteral("Exception"), QStringLiteral("DokumentArt %1 fehlt").arg(a.id));
                art->Edit();
            } else {
                art->New();
                a.id = art->GetID();
            }
            art->SetName(a.name.left(50));
            art->Post();
        }
        auto kw = TBaseDzo::Create<TdzoKeywords>(db);
        QList<TKeywordDefinition> neueKeywords = keywords;
        for (TKeywordDefinition& k : neueKeywords) {
            if (k.id > 0) {
                if (!kw->Seek(k.id))
                    throw EVXError(QStringLiteral("Exception"), QStringLiteral("Keyword %1 fehlt").arg(k.id));
                kw->Edit();
            } else {
                kw->New();
                k.id = kw->GetID();
            }
            kw->SetName(k.name.left(50));
            kw->SetDatentyp(k.datentyp);
            kw->SetDokumentArtID(k.artId);
            kw->Post();
        }
        for (int id : artenLoeschen)
            art->DeleteDokumentArt(id);
        for (int id : keywordsLoeschen)
            if (!kw->DeleteKeyword(id))
                throw EVXError(QStringLiteral("Exception"), QStringLiteral("Keyword %1 nicht gelöscht").arg(id));
        tx.Commit();
        // Only after the commit does the model take over the new ids; clearing the lists keeps a
        // second save from deleting the same ids again.
        arten = neueArten;
        keywords = neueKeywords;
        artenLoeschen.clear();
        keywordsLoeschen.clear();
        return true;
    } catch (const EVXError& e) {
        LogException(e.ClassName(), e.Message(), QStringLiteral("TFormNeueDokumentArt.Speichern"));
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormNeueDokumentArt.Speichern"));
    }
    return false;
}

} // namespace px::documents
