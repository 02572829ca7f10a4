#include "documents/store/uDokumentListe.h"

#include "base/ExceptionLog.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace px::documents {

using entities::BindInt;
using entities::ExecBound;
using entities::OpenBound;

namespace {

QList<int> IntSpalte(TVXSqlBase* q)
{
    QList<int> r;
    TVXDataSet* ds = q->GetDataSet();
    for (int i = 0; i < ds->RecordCount(); ++i)
        r << ds->FieldAt(i, 0).AsInteger();
    q->Close();
    return r;
}

QList<int> VerknuepfteBuchungen(TVXSqlBase* q, const QString& liste)
{
    OpenBound(q, QStringLiteral("SELECT DISTINCT BuchungID FROM Dokument_Zuordnung WHERE DokumentID IN (") + liste + QStringLiteral(") AND BuchungID > 0"),
              {});
    return IntSpalte(q);
}

} // namespace

QString DokumentListeSql(const TDokumentFilter& filter)
{
    QString sql = QStringLiteral("SELECT DokumentID, Name, Dateiname, Datum, Notiz, "
                                 "(SELECT Name FROM DokumentArt WHERE Dokumente.DokumentArtID = DokumentArt.DokumentArtID) AS Art FROM Dokumente");
    if (filter.HasFilter())
        sql += QStringLiteral(" WHERE ") + filter.GetWhere();
    return sql;
}

QList<TDokumentZeile> LadeDokumente(TVXDatabase* db, const TDokumentFilter& filter)
{
    QList<TDokumentZeile> zeilen;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(DokumentListeSql(filter));
    q->Open();
    TVXDataSet* ds = q->GetDataSet();
    zeilen.reserve(ds->RecordCount());
    for (int r = 0; r < ds->RecordCount(); ++r) {
        TDokumentZeile z;
        z.id = ds->FieldAt(r, 0).AsInteger();
        z.name = ds->FieldAt(r, 1).AsString();
        z.dateiname = ds->FieldAt(r, 2).AsString();
        z.datum = ds->FieldAt(r, 3).IsNull() ? 0 : ds->FieldAt(r, 3).AsFloat();
        z.notiz = ds->FieldAt(r, 4).AsString();
        z.art = ds->FieldAt(r, 5).AsString();
        zeilen << z;
    }
    q->Close();
    return zeilen;
}

void BuchungenNachzaehlen(TVXDatabase* db, const QList<int>& buchungen)
{
    if (buchungen.isEmpty())
        return;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    ExecBound(q.get(),
              QStringLiteral("UPDATE Buchung SET AnzahlDokumente = (SELECT Count(1) FROM Dokument_Zuordnung WHERE Dokument_Zuordnung.BuchungID = "
                             "Buchung.BuchungID) WHERE BuchungID IN (") +
                  JoinIds(buchungen) + QLatin1Char(')'),
              {});
}

bool DokumenteLoeschenAlle(TVXDatabase* db, const TDokumentIDList& ids)
{
    if (!db || ids.isEmpty())
        return false;
    const QString liste = JoinIds(ids);
    QStringList kopien;
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        auto dok = TBaseDzo::Create<TdzoDokumente>(db);
        OpenBound(q.get(), QStringLiteral("SELECT DokumentID FROM Dokumente WHERE DokumentID IN (") + liste + QStringLiteral(") AND Original = 0"), {});
        const QString ordner = ObjUser().GetDokumentePfad();
        for (int id : IntSpalte(q.get())) {
            QString pfad;
            dok->GetDokumentPfad(id, pfad);
            // Only the archive's own copies: a path in the row must not reach any other file.
            if (!pfad.isEmpty() && LiegtImOrdner(pfad, ordner))
                kopien << QFileInfo(pfad).canonicalFilePath();
        }
        TVXTransaction tx(db);
        const QList<int> buchungen = VerknuepfteBuchungen(q.get(), liste);
        for (const char* tabelle : {"Dokument_Keyword", "DokumentInOrdner", "Dokument_Zuordnung", "Dokumente"})
            ExecBound(q.get(), QStringLiteral("DELETE FROM ") + QLatin1String(tabelle) + QStringLiteral(" WHERE DokumentID IN (") + liste + QLatin1Char(')'), {});
        BuchungenNachzaehlen(db, buchungen);
        tx.Commit();
    } catch (const EVXError& e) {
        LogException(e.ClassName(), e.Message(), QStringLiteral("dzoDokumente.DokumenteLoeschen"));
        return false;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("dzoDokumente.DokumenteLoeschen"));
        return false;
    }
    for (const QString& pfad : kopien)
        QFile::remove(pfad);
    return true;
}

bool ZuordnungAufhebenFuer(TVXDatabase* db, const TDokumentIDList& ids, const TDokumentFilter& filter, const QString& kontext)
{
    if (!db || ids.isEmpty())
        return false;
    const QString liste = JoinIds(ids);
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        TVXTransaction tx(db);
        const QList<int> buchungen = VerknuepfteBuchungen(q.get(), liste);
        for (int i = 0; i < filter.ZuordnungCount(); ++i)
            ExecBound(q.get(),
                      QStringLiteral("DELETE FROM Dokument_Zuordnung WHERE DokumentID IN (") + liste + QStringLiteral(") AND ") +
                          ZuordnungsSpalte(filter.GetArt(i)) + QStringLiteral(" = :id"),
                      {BindInt(QStringLiteral("id"), filter.GetZielID(i))});
        BuchungenNachzaehlen(db, buchungen);
        tx.Commit();
        return true;
    } catch (const EVXError& e) {
        LogException(e.ClassName(), e.Message(), kontext);
    } catch (const std::exception& e) {
        LogException(e, kontext);
    }
    return false;
}

} // namespace px::documents
