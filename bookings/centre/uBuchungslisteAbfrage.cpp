#include "bookings/centre/uBuchungslisteAbfrage.h"

#include "data/sql/uVXSqlBase.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/uDzoSql.h"

namespace px::bookings {

namespace {

// The rows a second reading holds before the focused booking.
constexpr int kVorlauf = TVXDataSet::kPageRows * 4;

// The condition of the filter ANDed before another one; empty without a condition.
QString UndVor(const TBerichtFilter& filter)
{
    return filter.sql.trimmed().isEmpty() ? QString() : QLatin1Char('(') + filter.sql + QStringLiteral(") AND ");
}

// The value date of a booking; false when it is missing.
bool ValutaVon(TVXSqlBase* q, int buchungId, double& valuta)
{
    if (!entities::OpenBound(q, QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = :pxFokus"),
                             {entities::BindInt(QStringLiteral("pxFokus"), buchungId)})
        || q->GetDataSet()->RecordCount() == 0)
        return false;
    valuta = q->GetDataSet()->Field(0).AsFloat();
    return true;
}

} // namespace

TBuchungslisteAbfrage::TBuchungslisteAbfrage() = default;

TBuchungslisteAbfrage::~TBuchungslisteAbfrage() = default;

void TBuchungslisteAbfrage::Freigeben(TVXDatabase* aktuelle)
{
    // A closed database has freed its statements itself.
    if (m_liste && m_db != aktuelle)
        (void)m_liste.release();
    m_liste.reset();
    if (m_anker && m_db != aktuelle)
        (void)m_anker.release();
    m_anker.reset();
    m_db = nullptr;
    m_spalten.clear();
}

QString TBuchungslisteAbfrage::Auswahl(TVXDatabase* db, const QStringList& spaltenFelder)
{
    // Only the fields the list shows and draws with: the engine sorts whole result rows.
    static const QStringList kZeilenFelder{QStringLiteral("BuchungID"), QStringLiteral("KontoID"), QStringLiteral("Valuta"),
                                           QStringLiteral("BetragEUR"), QStringLiteral("Stand"), QStringLiteral("Standort"),
                                           QStringLiteral("Status"), QStringLiteral("changed"), QStringLiteral("KategorieID1"),
                                           QStringLiteral("Kategorie1"), QStringLiteral("MwstSatz"), QStringLiteral("Art"),
                                           QStringLiteral("DateiAttachment"), QStringLiteral("AnzahlDokumente"),
                                           QStringLiteral("Empfaenger"), QStringLiteral("Inhaberkontoname"), QStringLiteral("SplittID")};
    if (m_spalten.isEmpty()) {
        std::unique_ptr<TVXSqlBase> info(db->CreateSql());
        entities::OpenBound(info.get(), QStringLiteral("SELECT * FROM Buchung WHERE 0 = 1"), {});
        for (const TVXFieldDef& f : info->GetFields())
            m_spalten.insert(f.name.toLower(), f.name);
    }
    QStringList felder;
    const auto nimm = [&](const QString& feld) {
        const QString name = m_spalten.value(feld.toLower());
        if (!name.isEmpty() && !felder.contains(name))
            felder << name;
    };
    for (const QString& f : kZeilenFelder)
        nimm(f);
    for (const QString& f : spaltenFelder)
        nimm(f);
    // The running balance is the stored one plus its day's shifts.
    for (QString& f : felder)
        if (f.compare(QLatin1String("Stand"), Qt::CaseInsensitive) == 0)
            f = entities::StandAusdruck() + QStringLiteral(" AS Stand");
    return QStringLiteral("SELECT ") + felder.join(QStringLiteral(", ")) + QStringLiteral(", 0.0 AS MwstEUR, 0.0 AS NettoEUR FROM Buchung");
}

TListenLesung TBuchungslisteAbfrage::Lese(TVXDatabase* db, const TBerichtFilter& filter, const QString& ordnung, const QStringList& spaltenFelder,
                                          int fokusZeile, int anzahl, int fokusId)
{
    TListenLesung lesung;
    if (!db)
        return lesung;
    if (m_liste && m_db != db)
        Freigeben(db);
    lesung.neu = !m_liste;
    if (lesung.neu) {
        m_liste.reset(db->CreateSql());
        m_db = db;
        m_liste->SetFetchOnDemand(true);
    }
    const QString auswahl = Auswahl(db, spaltenFelder);
    QString sql = auswahl;
    if (!filter.sql.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.sql;
    // Only fields of the fixed column table reach the order; BuchungID keeps one day's order stable.
    // A list read from its start reaches a row by stepping over every row before it. It opens at its
    // end (the newest booking), so it is read in the reverse order and shown turned around: the first
    // screen needs only the rows it shows. A row to show in its first half (a back-dated booking)
    // has the list read from its start.
    const QString reihe = ordnung.isEmpty() ? QStringLiteral("Valuta") : ordnung;
    const bool ab = reihe.endsWith(QLatin1String(" DESC"));
    const QString feld = ab ? reihe.left(reihe.size() - 5) : reihe;
    const bool vonVorn = fokusZeile >= 0 && anzahl > 0 && fokusZeile < anzahl / 2;
    const bool absteigend = vonVorn ? ab : !ab;
    const QString richtung = absteigend ? QStringLiteral(" DESC") : QString();
    sql += QStringLiteral(" ORDER BY ") + feld + richtung + QStringLiteral(", BuchungID") + richtung;
    try {
        entities::OpenBound(m_liste.get(), sql, filter.params);
    } catch (const EVXError& e) {
        lesung.fehler = e.Message();
    }
    if (anzahl >= 0 && m_liste->GetActive())
        m_liste->GetDataSet()->SetKnownCount(anzahl);
    lesung.liste = m_liste->GetDataSet();
    lesung.umgekehrt = !vonVorn;
    // A row far from both ends (a deletion in the middle of a long list): the rows from a screen
    // above it on are read from its place, found by its key, not reached over every row before.
    const int weg = vonVorn ? fokusZeile : anzahl - 1 - fokusZeile;
    if (fokusId > 0 && feld == QLatin1String("Valuta") && weg >= 4 * kVorlauf && m_liste->GetActive())
        LeseAnker(db, filter, ab, auswahl, fokusZeile, fokusId, lesung);
    return lesung;
}

bool TBuchungslisteAbfrage::LeseAnker(TVXDatabase* db, const TBerichtFilter& filter, bool ab, const QString& auswahl, int fokusZeile, int fokusId,
                                      TListenLesung& lesung)
{
    // The first row the second result holds: kVorlauf rows before the focused one in the shown order.
    const QString vor = ab ? QStringLiteral(">") : QStringLiteral("<");
    const QString zurueck = ab ? QString() : QStringLiteral(" DESC");
    const QString und = UndVor(filter);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    double fokusValuta = 0;
    if (!ValutaVon(q.get(), fokusId, fokusValuta))
        return false;
    QList<entities::TBoundValue> werte = filter.params;
    werte << entities::BindFloat(QStringLiteral("pxFokusValuta"), fokusValuta) << entities::BindInt(QStringLiteral("pxFokus"), fokusId)
          << entities::BindInt(QStringLiteral("pxVorlauf"), kVorlauf - 1);
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT Valuta, BuchungID FROM Buchung WHERE %1(Valuta %2 :pxFokusValuta OR (Valuta = :pxFokusValuta AND "
                                            "BuchungID %2 :pxFokus)) ORDER BY Valuta%3, BuchungID%3 LIMIT 1 OFFSET :pxVorlauf")
                                 .arg(und, vor, zurueck),
                             werte)
        || q->GetDataSet()->RecordCount() == 0)
        return false;
    const double ankerValuta = q->GetDataSet()->Field(0).AsFloat();
    const int ankerId = q->GetDataSet()->Field(1).AsInteger();
    if (!m_anker)
        m_anker.reset(db->CreateSql());
    m_anker->SetFetchOnDemand(true);
    const QString nach = ab ? QStringLiteral("<") : QStringLiteral(">");
    QList<entities::TBoundValue> ankerWerte = filter.params;
    ankerWerte << entities::BindFloat(QStringLiteral("pxAnkerValuta"), ankerValuta) << entities::BindInt(QStringLiteral("pxAnker"), ankerId);
    const QString hin = ab ? QStringLiteral(" DESC") : QString();
    if (!entities::OpenBound(m_anker.get(),
                             auswahl + QStringLiteral(" WHERE %1(Valuta %2 :pxAnkerValuta OR (Valuta = :pxAnkerValuta AND BuchungID %2= :pxAnker)) "
                                                      "ORDER BY Valuta%3, BuchungID%3")
                                           .arg(und, nach, hin),
                             ankerWerte))
        return false;
    lesung.anker = m_anker->GetDataSet();
    lesung.ankerZeile = fokusZeile - kVorlauf;
    return true;
}

int TBuchungslisteAbfrage::NeuesteBuchungID(TVXDatabase* db, const TBerichtFilter& filter)
{
    if (!db)
        return 0;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    QString sql = QStringLiteral("SELECT BuchungID FROM Buchung");
    if (!filter.sql.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.sql;
    sql += QStringLiteral(" ORDER BY Valuta DESC, BuchungID DESC LIMIT 1");
    if (!entities::OpenBound(q.get(), sql, filter.params) || q->GetDataSet()->RecordCount() == 0)
        return 0;
    return q->GetDataSet()->Field(0).AsInteger();
}

int TBuchungslisteAbfrage::ZeileVon(TVXDatabase* db, const TBerichtFilter& filter, const QString& ordnung, int buchungId)
{
    const QString reihe = ordnung.isEmpty() ? QStringLiteral("Valuta") : ordnung;
    const bool ab = reihe == QLatin1String("Valuta DESC");
    if (!db || (reihe != QLatin1String("Valuta") && !ab))
        return -1;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    double valuta = 0;
    if (!ValutaVon(q.get(), buchungId, valuta))
        return -1;
    const QString vor = ab ? QStringLiteral(">") : QStringLiteral("<");
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE ") + UndVor(filter)
                        + QStringLiteral("(Valuta %1 :pxFokusValuta OR (Valuta = :pxFokusValuta AND BuchungID %1 :pxFokus))").arg(vor);
    QList<entities::TBoundValue> werte = filter.params;
    werte << entities::BindFloat(QStringLiteral("pxFokusValuta"), valuta) << entities::BindInt(QStringLiteral("pxFokus"), buchungId);
    if (!entities::OpenBound(q.get(), sql, werte) || q->GetDataSet()->RecordCount() == 0)
        return -1;
    return q->GetDataSet()->Field(0).AsInteger();
}

QList<int> TBuchungslisteAbfrage::Konten(TVXDatabase* db)
{
    QList<int> konten;
    if (!db)
        return konten;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp < 400 ORDER BY KontoID"), {});
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        konten << q->GetDataSet()->FieldAt(r, 0).AsInteger();
    return konten;
}

} // namespace px::bookings
