#include "documents/search/uDokumentSuche.h"

#include "data/jet/uJetFunctions.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/store/uDokumentFilter.h"

#include <memory>

namespace px::documents {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::BindText;

namespace {

QString Vergleich(int op)
{
    switch (op) {
    case suchop::Kleiner: return QStringLiteral(" < ");
    case suchop::Groesser: return QStringLiteral(" > ");
    case suchop::Ungleich: return QStringLiteral(" <> ");
    case suchop::Enthaelt: return QStringLiteral(" LIKE ");
    default: return QStringLiteral(" = ");
    }
}

} // namespace

TSuchStatement BaueDokumentSuche(const TSuchAnfrage& a)
{
    TSuchStatement s;
    QStringList und;
    if (!a.begriff.isEmpty()) {
        // The user's text matches only itself: its wildcards are escaped, and it travels bound.
        const QString muster = QStringLiteral("*") + jet::JetLikeEscape(a.begriff) + QStringLiteral("*");
        und << QStringLiteral("((Coalesce(Name, '') || Coalesce(Notiz, '') || Coalesce(Dateiname, '')) LIKE :s1 "
                              "OR DokumentID IN (SELECT DokumentID FROM Dokument_Keyword WHERE Wert LIKE :s2) "
                              "OR DokumentID IN (SELECT z.DokumentID FROM Dokument_Zuordnung z, Adressen a WHERE z.AdresseID > 0 AND "
                              "z.AdresseID = a.AdressID AND a.SpeichernUnter LIKE :s3))");
        for (const char* n : {"s1", "s2", "s3"})
            s.werte << BindText(QString::fromLatin1(n), muster);
    }
    if (a.details) {
        if (a.artId > 0) {
            und << QStringLiteral("DokumentArtID = :art");
            s.werte << BindInt(QStringLiteral("art"), a.artId);
        }
        int n = 0;
        for (const TSuchBedingung& b : a.bedingungen) {
            if (b.wertText.isEmpty())
                continue;
            ++n;
            const QString v = QStringLiteral(":v%1").arg(n), k = QStringLiteral(":k%1").arg(n);
            if (b.op == suchop::Leer) {
                if (b.keywordId == -2)
                    und << QStringLiteral("Coalesce(Datum, 0) = 0");
                else if (b.keywordId == -1)
                    und << QStringLiteral("Coalesce(Name, '') = ''");
                else {
                    und << QStringLiteral("DokumentID NOT IN (SELECT DokumentID FROM Dokument_Keyword WHERE KeywordID = ") + k + QLatin1Char(')');
                    s.werte << BindInt(k.mid(1), b.keywordId);
                }
                continue;
            }
            QString spalte;
            const bool datum = b.keywordId == -2 || (b.keywordId != -1 && b.datentyp == 2);
            if (b.keywordId == -2)
                spalte = QStringLiteral("Datum");
            else if (b.keywordId == -1)
                spalte = QStringLiteral("Name");
            else
                spalte = b.datentyp == 1 ? QStringLiteral("Wert") : b.datentyp == 2 ? QStringLiteral("Datum") : QStringLiteral("Betrag");
            // Dates compare by day, numbers as numbers, texts bound (with "enthält" escaped).
            const QString links = datum ? QStringLiteral("Int(") + spalte + QLatin1Char(')') : spalte;
            const QString bedingung = links + Vergleich(b.op) + v;
            if (datum)
                s.werte << BindDate(v.mid(1), double(qint64(b.datum)));
            else if (b.keywordId == -1 || b.datentyp == 1)
                s.werte << BindText(v.mid(1), b.op == suchop::Enthaelt ? QStringLiteral("*") + jet::JetLikeEscape(b.wertText) + QStringLiteral("*") : b.wertText);
            else
                s.werte << BindFloat(v.mid(1), b.zahl);
            if (b.keywordId < 0)
                und << bedingung;
            else {
                und << QStringLiteral("DokumentID IN (SELECT DokumentID FROM Dokument_Keyword WHERE KeywordID = ") + k + QStringLiteral(" AND ") + bedingung +
                           QLatin1Char(')');
                s.werte << BindInt(k.mid(1), b.keywordId);
            }
        }
    }
    s.sql = QStringLiteral("SELECT DokumentID AS ID FROM Dokumente");
    if (!und.isEmpty())
        s.sql += QStringLiteral(" WHERE ") + und.join(QStringLiteral(" AND "));
    s.sql += QStringLiteral(" ORDER BY DokumentID");
    return s;
}

int DokumentSuchenAusfuehren(TVXDatabase* db, const TSuchAnfrage& anfrage)
{
    const TSuchStatement s = BaueDokumentSuche(anfrage);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::OpenBound(q.get(), s.sql, s.werte);
    QList<int> ids;
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        ids << q->GetDataSet()->FieldAt(r, 0).AsInteger();
    q->Close();
    SetDokumentSuchergebnis(ids);
    return int(ids.size());
}

} // namespace px::documents
