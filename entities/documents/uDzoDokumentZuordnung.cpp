/*
 * Keeps the links between archive documents and the things they belong to, and holds
 * Buchung.AnzahlDokumente in step with them. The append, update and delete overrides first let
 * TStandardDzo write the link and then pass the booking keys concerned to
 * SetBuchungAnzahlDokumente, which counts the stored rows afresh instead of adding or subtracting
 * one. That order matters, since a count taken before the write would miss the change. The key
 * lists travel as comma text, built by JoinIds and read back by ParseKommaIds.
 */
#include "entities/documents/uDzoDokumentZuordnung.h"

#include "data/sql/uVXTransaction.h"
#include "base/ExceptionLog.h"

#include <QSet>

namespace px {

using namespace entities;

const std::array<const char*, 8> ZuordnungsSpalten = {"AdresseID",    "BuchungID",    "KontoID",      "VerbraucherID",
                                                       "FahrzeugID",   "WertpapierID", "FinanzplanID", "WertpapierOrderID"};

// Collects into a local list and hands it over at the end, so a bad item leaves ids empty and not
// half filled. " 4, 7" gives 4 and 7; "4,,7" and "4," are refused because an empty item is no
// number, as is a value too large for int.
bool ParseKommaIds(const QString& liste, QList<int>& ids)
{
    ids.clear();
    if (liste.trimmed().isEmpty())
        return true;
    QList<int> out;
    for (const QString& item : liste.split(QLatin1Char(','))) {
        bool ok = false;
        const int v = item.trimmed().toInt(&ok);
        if (!ok)
            return false;
        out << v;
    }
    ids = out;
    return true;
}

QString JoinIds(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

TDzoDokumentZuordnung::TDzoDokumentZuordnung(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Dokument_Zuordnung"));
    KeyField = QStringLiteral("Dokument_ZuordnungID");
    SetLoadByID(false);
}

TDzoDokumentZuordnung::~TDzoDokumentZuordnung()
{
    if (m_count)
        m_count->Close();
}

int TDzoDokumentZuordnung::GetZuordnungsTyp()
{
    if (GetAdresseID() > 0)
        return 1;
    if (GetBuchungID() > 0)
        return 2;
    if (GetKontoID() > 0)
        return 3;
    if (GetVerbraucherID() > 0)
        return 4;
    if (GetFahrzeugID() > 0)
        return 5;
    if (GetWertpapierID() > 0)
        return 6;
    if (GetWertpapierOrderID() > 0)
        return 8;
    if (GetFinanzplanID() > 0)
        return 7;
    throw EVXError(QStringLiteral("Exception"), QStringLiteral("Unbekannter Typ für Dokument_Zuordnung"));
}

// Deletes row by row under a temporary filter, calling First again after each Delete until no row
// is left. The caller's filter is put back in a second try block, so it returns even when a
// deletion has thrown; a failure in either part gives False.
bool TDzoDokumentZuordnung::DeleteByDokumentID(int dokumentId)
{
    const QString kept = Where();
    bool ok = true;
    try {
        SetWhere(QStringLiteral("DokumentID = ") + QString::number(dokumentId));
        First();
        while (GetRecordCount() > 0) {
            Delete();
            First();
        }
    } catch (const std::exception&) {
        ok = false;
    }
    try {
        SetWhere(kept);
    } catch (const std::exception&) {
        ok = false;
    }
    return ok;
}

void TDzoDokumentZuordnung::SetBuchungAnzahlDokumente(const QString& buchungen, const QString& dokumente)
{
    try {
        QList<int> bIds, dIds;
        if (!ParseKommaIds(buchungen, bIds) || !ParseKommaIds(dokumente, dIds))
            throw EVXError(QStringLiteral("EConvertError"), QStringLiteral("Keine Schlüsselliste: ") + buchungen + QStringLiteral(" / ") + dokumente);
        // A query of its own, kept for later calls: its result is still being read while the
        // updates run on m_tempSql.
        if (!m_count)
            m_count.reset(m_db->CreateSql());
        m_count->Close();
        QString sql = QStringLiteral("SELECT BuchungID, Count(1) FROM Dokument_Zuordnung WHERE BuchungID > 0 ");
        if (!bIds.isEmpty())
            sql += QStringLiteral(" AND BuchungID IN (") + JoinIds(bIds) + QStringLiteral(")");
        if (!dIds.isEmpty())
            sql += QStringLiteral(" AND DokumentID IN (") + JoinIds(dIds) + QStringLiteral(")");
        sql += QStringLiteral(" GROUP BY BuchungID");
        OpenBound(m_count.get(), sql, {});
        TVXDataSet* ds = m_count->GetDataSet();
        QSet<int> counted;
        // The new counts take effect together at Commit; an exception on the way leaves before it
        // and ends in the log, not at the caller.
        TVXTransaction tx(m_db);
        const QString upd = QStringLiteral("UPDATE Buchung SET AnzahlDokumente = :n WHERE BuchungID = :id");
        for (int r = 0; r < ds->RecordCount(); ++r) {
            const int b = ds->FieldAt(r, 0).AsInteger();
            counted.insert(b);
            ExecBound(m_tempSql, upd, {BindInt(QStringLiteral("n"), ds->FieldAt(r, 1).AsInteger()), BindInt(QStringLiteral("id"), b)});
        }
        // GROUP BY yields no row for a booking without links, so a listed booking that wasn't
        // counted gets 0 here. With "5,9" and links for 9 alone, the loop above writes 9 and this
        // one writes 5.
        for (int b : bIds)
            if (!counted.contains(b))
                ExecBound(m_tempSql, upd, {BindInt(QStringLiteral("n"), 0), BindInt(QStringLiteral("id"), b)});
        tx.Commit();
        m_count->Close();
    } catch (const EVXError& e) {
        LogException(e.ClassName(), e.Message(), QStringLiteral("TDzoDokumentZuordnung.SetBuchungAnzahlDokumente"));
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDzoDokumentZuordnung.SetBuchungAnzahlDokumente"));
    }
}

void TDzoDokumentZuordnung::InternalAppend()
{
    TStandardDzo::InternalAppend();
    if (GetBuchungID() > 0)
        SetBuchungAnzahlDokumente(QString::number(GetBuchungID()), QString());
}

void TDzoDokumentZuordnung::InternalUpdate()
{
    // A link moved to another booking leaves the former one with one document less.
    int vorher = 0;
    // Has to be read before the base class writes the row, because the former booking is known
    // from the table alone.
    if (OpenBound(m_tempSql, QStringLiteral("SELECT BuchungID FROM Dokument_Zuordnung WHERE Dokument_ZuordnungID = :id"),
                  {BindInt(QStringLiteral("id"), GetID())}))
        vorher = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    TStandardDzo::InternalUpdate();
    QList<int> recount;
    if (GetBuchungID() > 0)
        recount << GetBuchungID();
    // A link moved from booking 5 to 9 recounts "9,5"; one that no longer names a booking recounts
    // just 5; an unchanged booking is counted once.
    if (vorher > 0 && vorher != GetBuchungID())
        recount << vorher;
    if (!recount.isEmpty())
        SetBuchungAnzahlDokumente(JoinIds(recount), QString());
}

void TDzoDokumentZuordnung::InternalDelete()
{
    // Taken before the deletion, as the current row may be another one afterwards.
    const int buchung = GetBuchungID();
    TStandardDzo::InternalDelete();
    if (buchung > 0)
        SetBuchungAnzahlDokumente(QString::number(buchung), QString());
}

} // namespace px
