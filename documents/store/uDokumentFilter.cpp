#include "documents/store/uDokumentFilter.h"

#include "entities/documents/uDzoDokumentZuordnung.h"

#include <QStringList>

namespace px::documents {

namespace {

QList<int>& Suchergebnis()
{
    static QList<int> ids;
    return ids;
}

} // namespace

QString ZuordnungsSpalte(int art)
{
    if (art < 1 || art > int(px::ZuordnungsSpalten.size()))
        return {};
    return QString::fromLatin1(px::ZuordnungsSpalten[size_t(art - 1)]);
}

QString DokumentSuchenGetResultIDAsString()
{
    QString s = QStringLiteral("0");
    for (int id : Suchergebnis())
        s += QLatin1Char(',') + QString::number(id);
    return s;
}

void SetDokumentSuchergebnis(const QList<int>& ids) { Suchergebnis() = ids; }

void TDokumentFilter::AddZuordnung(int art, int id)
{
    if (!ZuordnungsSpalte(art).isEmpty())
        m_ziele.append({art, id});
}

void TDokumentFilter::Clear()
{
    m_ziele.clear();
    m_ordner.clear();
}

void TDokumentFilter::SetOrdner(int ordnerId) { m_ordner = {ordnerId}; }

QString TDokumentFilter::GetWhere() const
{
    if (IsSuchergebnis())
        return QStringLiteral("((DokumentID IN (") + DokumentSuchenGetResultIDAsString() + QStringLiteral(")) AND (Geloescht IS NULL))");
    QString w = QStringLiteral("(Geloescht IS NULL)");
    if (!m_ziele.isEmpty()) {
        QStringList eimer[8];
        for (const auto& [art, id] : m_ziele)
            eimer[art - 1] << QString::number(id);
        QStringList terme;
        for (int art = 1; art <= 8; ++art)
            if (!eimer[art - 1].isEmpty())
                terme << ZuordnungsSpalte(art) + QStringLiteral(" IN (") + eimer[art - 1].join(QLatin1Char(',')) + QLatin1Char(')');
        w += QStringLiteral(" AND (DokumentID IN (SELECT DokumentID FROM Dokument_Zuordnung WHERE ") + terme.join(QStringLiteral(" OR ")) +
             QStringLiteral("))");
    }
    if (!m_ordner.isEmpty()) {
        QStringList ordner;
        for (int id : m_ordner)
            ordner << QString::number(id);
        w += QStringLiteral(" AND (DokumentID IN (SELECT DokumentID FROM DokumentInOrdner WHERE DokumentOrdnerID IN (") +
             ordner.join(QLatin1Char(',')) + QStringLiteral(")))");
    }
    return QLatin1Char('(') + w + QLatin1Char(')');
}

} // namespace px::documents
