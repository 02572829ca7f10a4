#include "entities/quickentry/uDzoBSE.h"

#include "data/sql/uVXTransaction.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/settings/uObjUser.h"

#include <QFile>
#include <QRegularExpression>

namespace px {

using namespace entities;

namespace {

// The list as integers joined for IN (...); empty when there is nothing (safe) to delete.
QString SichereListe(const QString& ids)
{
    QList<int> keys;
    if (!ParseKommaIds(ids, keys))
        return {};
    return JoinIds(keys);
}

void DeleteIn(TBaseDzo& dzo, TVXSqlBase* sql, const QString& table, const QString& key, const QString& ids)
{
    const QString liste = SichereListe(ids);
    if (liste.isEmpty())
        return;
    ExecBound(sql, QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(table, key, liste), {});
    dzo.Refresh();
}

} // namespace

bool IstBseDateiExt(const QString& ext)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("\\.[A-Za-z0-9]{1,10}")));
    return re.match(ext).hasMatch();
}

QString BseDateiName(int bseDokumentId, const QString& ext)
{
    if (!IstBseDateiExt(ext))
        return {};
    return QStringLiteral("BSE_") + QString::number(bseDokumentId) + ext;
}

bool DecodeBseDatei(const QByteArray& base64, QByteArray& daten, qsizetype maxBytes)
{
    daten.clear();
    // Four characters carry three bytes: a text that long can't stay under the limit.
    if (base64.size() / 4 * 3 > maxBytes + 3)
        return false;
    auto r = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() > maxBytes)
        return false;
    daten = std::move(r.decoded);
    return true;
}

TDzoBSE_Merkzettel::TDzoBSE_Merkzettel(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("BSE_Merkzettel"));
    KeyField = QStringLiteral("BSE_MerkzettelID");
    SetLoadByID(false);
}

void TDzoBSE_Merkzettel::DeleteByIDListe(const QString& ids)
{
    DeleteIn(*this, m_tempSql, TableName(), KeyField, ids);
}

TDzoBSE_Tankquittung::TDzoBSE_Tankquittung(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("BSE_Tankquittung"));
    KeyField = QStringLiteral("BSE_TankquittungID");
    SetLoadByID(false);
}

void TDzoBSE_Tankquittung::DeleteByIDListe(const QString& ids)
{
    DeleteIn(*this, m_tempSql, TableName(), KeyField, ids);
}

TDzoBSE_Buchung::TDzoBSE_Buchung(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("BSE_Buchung"));
    KeyField = QStringLiteral("BSE_BuchungID");
    SetLoadByID(false);
}

void TDzoBSE_Buchung::DeleteByIDListe(const QString& ids)
{
    DeleteIn(*this, m_tempSql, TableName(), KeyField, ids);
}

TDzoBSE_Dokument::TDzoBSE_Dokument(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("BSE_Dokument"));
    KeyField = QStringLiteral("BSE_DokumentID");
    SetLoadByID(false);
}

void TDzoBSE_Dokument::DeleteByIDListe(const QString& ids)
{
    const QString liste = SichereListe(ids);
    if (liste.isEmpty())
        return;
    OpenBound(m_tempSql, QStringLiteral("SELECT BSE_DokumentID, DateiExt, Original FROM BSE_Dokument WHERE BSE_DokumentID IN (") + liste + QStringLiteral(")"), {});
    const TVXDataSet* ds = m_tempSql->GetDataSet();
    const QString ordner = ObjUser().GetDokumentePfad();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        if (ds->FieldAt(r, 2).AsBoolean())
            continue;
        // An extension that isn't plain letters and digits names no copy of ours.
        const QString name = BseDateiName(ds->FieldAt(r, 0).AsInteger(), ds->FieldAt(r, 1).AsString());
        if (!name.isEmpty())
            QFile::remove(ordner + name);
    }
    m_tempSql->Close();
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM BSE_Dokument WHERE BSE_DokumentID IN (") + liste + QStringLiteral(")"), {});
    Refresh();
}

} // namespace px
