#include "entities/bookings/uDzoBuchung.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uBuchungSuche.h"
#include "data/sql/uVXZeilenProtokoll.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "base/ExceptionLog.h"
#include "base/IdList.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QMap>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>

namespace px {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::NamedSql;
using entities::OpenBound;

namespace {

constexpr double kZweiSekunden = 2.0 / 86400.0;

TBuchungFortschritt& Fortschritt()
{
    static TBuchungFortschritt f;
    return f;
}

double Tag(double datum) { return std::floor(datum); }

} // namespace

void SetBuchungFortschritt(TBuchungFortschritt fortschritt) { Fortschritt() = std::move(fortschritt); }
bool HasBuchungFortschritt() { return bool(Fortschritt().show); }

// The tax-category sums share their condition; only real bookings count.
static const char* const kSteuerBedingung =
    " FROM Buchung WHERE (Valuta >= :DateMin) AND (Valuta < :DateMaxPlus1) AND (Art <> 4) AND (KategorieID1 <> 1) AND "
    "(KategorieID1 <> 2) AND (Standort = 3) AND ((KategorieID3 = :KatId) OR (KategorieID4 = :KatId) OR (KategorieID5 = :KatId));";

TDzoBuchung::TDzoBuchung(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Buchung"));
    KeyField = QStringLiteral("BuchungID");
    SetLoadByID(false);
    const QString n = ClassName();
    // The account's bookings are read by day and in Valuta order everywhere: without these indexes
    // every new booking and every running balance would scan the whole table.
    // The account index also holds what the lists filter on, so a list is counted and read in its
    // order from the index alone; it serves every reader of (account, day) as well. With the amounts
    // an account's balance is summed from it alone, not from every booking of its history.
    entities::EnsureIndexes(db,
                            {"CREATE INDEX IF NOT EXISTS IX_Buchung_KontoBetrag ON Buchung (KontoID, Valuta, BuchungID, Standort, SplittID, BetragEUR)",
                             "CREATE INDEX IF NOT EXISTS IX_Buchung_KontoBuchungsdatum ON Buchung (KontoID, Buchungsdatum)",
                             "CREATE INDEX IF NOT EXISTS IX_Buchung_SplittID ON Buchung (SplittID)",
                             // the few provisional bookings of an account, which every statement fetch marks
                             "CREATE INDEX IF NOT EXISTS IX_Buchung_KontoStandort ON Buchung (KontoID, Standort)",
                             // split parents and parts, for the balance curves that count the parts instead:
                             // each with every column those read, so the curve reads no booking row (a
                             // year's split rows lie on most of the year's pages)
                             "CREATE INDEX IF NOT EXISTS IX_Buchung_SplittKopfBetrag ON Buchung (KontoID, Valuta, BetragEUR, KategorieID1, "
                             "Standort, SplittID) WHERE KategorieID1 = 1 AND Standort = 3 AND SplittID = 0",
                             "CREATE INDEX IF NOT EXISTS IX_Buchung_SplittTeil ON Buchung (KontoID, Valuta, SplittID, Standort, KategorieID1, "
                             "BetragEUR) WHERE SplittID > 0",
                             // the few tax-categorised bookings, by which the tax preview reads its year
                             "CREATE INDEX IF NOT EXISTS IX_Buchung_Steuerkategorie ON Buchung (KategorieID2, Buchungsdatum) WHERE "
                             "KategorieID2 > 0",
                             // the address that names a booking, which a deleted booking's addresses let go of
                             "CREATE INDEX IF NOT EXISTS IX_Adressen_BuchungID ON Adressen (BuchungID)",
                             // predecessors: prefixes of the account index, the parents' index without amounts
                             "DROP INDEX IF EXISTS IX_Buchung_KontoValuta",
                             "DROP INDEX IF EXISTS IX_Buchung_KontoListe",
                             "DROP INDEX IF EXISTS IX_Buchung_SplittKopf"},
                            QStringLiteral("TDzoBuchung.Create"));
    entities::EnsureStandVerschiebung(db);
    entities::EnsureBuchungMonatSumme(db);
    entities::EnsureBuchungSuche(db);
    m_qZeitraum = NamedSql(db, n + QStringLiteral("-Zeitraum"));
    m_qPflege = NamedSql(db, n + QStringLiteral("-Pflege"));
    // The day maxima run for every new booking: prepared once.
    m_qTagMax = NamedSql(db, n + QStringLiteral("-TagMax"),
                         QStringLiteral("SELECT Max(Valuta) AS DayMaxValuta FROM Buchung WHERE (KontoID = :konto) AND (Valuta >= :von) AND "
                                        "(Valuta < :bis);"));
    m_qTagMaxBu = NamedSql(db, n + QStringLiteral("-TagMaxBu"),
                           QStringLiteral("SELECT Max(Buchungsdatum) AS DayMaxBuchungsdatum FROM Buchung WHERE (KontoID = :konto) AND "
                                          "(Buchungsdatum >= :von) AND (Buchungsdatum < :bis);"));
    // A batch reads them a block of days at a time (days from 0 on, where the cast is the floor).
    m_qTagBlock = NamedSql(db, n + QStringLiteral("-TagBlock"),
                           QStringLiteral("SELECT Max(Valuta) AS DayMaxValuta FROM Buchung WHERE (KontoID = :konto) AND (Valuta >= :von) AND "
                                          "(Valuta < :bis) GROUP BY CAST(Valuta AS INTEGER);"));
    m_qTagBlockBu = NamedSql(db, n + QStringLiteral("-TagBlockBu"),
                             QStringLiteral("SELECT Max(Buchungsdatum) AS DayMaxBuchungsdatum FROM Buchung WHERE (KontoID = :konto) AND "
                                            "(Buchungsdatum >= :von) AND (Buchungsdatum < :bis) GROUP BY CAST(Buchungsdatum AS INTEGER);"));
    // The days of an account's bookings a batch need not look at: each bound through the index alone.
    m_qSpanne = NamedSql(db, n + QStringLiteral("-Spanne"),
                         QStringLiteral("SELECT (SELECT Min(Valuta) FROM Buchung WHERE KontoID = :konto) AS ErsteValuta, "
                                        "(SELECT Max(Valuta) FROM Buchung WHERE KontoID = :konto) AS LetzteValuta;"));
    m_qSpanneBu = NamedSql(db, n + QStringLiteral("-SpanneBu"),
                           QStringLiteral("SELECT (SELECT Min(Buchungsdatum) FROM Buchung WHERE KontoID = :konto) AS ErstesBuchungsdatum, "
                                          "(SELECT Max(Buchungsdatum) FROM Buchung WHERE KontoID = :konto) AS LetztesBuchungsdatum;"));
    m_qVorzeichen = NamedSql(db, n + QStringLiteral("-Vorzeichen"),
                             QStringLiteral("UPDATE Kategorie SET Vorzeichen = :vz WHERE (KategorieID = :id) AND (BaumID = 1) AND "
                                            "(KategorieID >= 100);"));
    // Amounts are stored rounded to cents; the sums are taken in cents.
    m_qNetto = NamedSql(db, n + QStringLiteral("-Netto"),
                        QStringLiteral("SELECT Sum(BetragEUR / (100 + MWSTSatz) * 100) AS Summe") + QLatin1String(kSteuerBedingung));
    m_qMwst = NamedSql(db, n + QStringLiteral("-Mwst"),
                       QStringLiteral("SELECT Sum(BetragEUR - BetragEUR / (100 + MWSTSatz) * 100) AS Summe") + QLatin1String(kSteuerBedingung));
    m_qBrutto = NamedSql(db, n + QStringLiteral("-Brutto"),
                         QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) AS Summe") + QLatin1String(kSteuerBedingung));
    m_qSammler = NamedSql(db, n + QStringLiteral("-Sammler"),
                          QStringLiteral("SELECT  * FROM Buchung  WHERE  (KontoId     = :KtoID) AND    (SammlerGuid = :SamGUID);"));
    m_qSammlerSummen = NamedSql(db, n + QStringLiteral("-SammlerSummen"),
                                QStringLiteral("SELECT Sum(BetragEUR) AS BetragEUR, Min(Buchungsdatum) AS Buchungsdatum, SammlerGuid, "
                                               "'' AS Verwendungszweck1bis8, 0 AS EmpfAdressId FROM Buchung WHERE (KontoID = :KtoId) "
                                               "AND (SammlerGuid <> '') GROUP BY SammlerGuid;"));
    m_qSammlerIds = NamedSql(db, n + QStringLiteral("-SammlerIds"),
                             QStringLiteral("SELECT BuchungID FROM Buchung WHERE (KontoID = :pKtoId) AND (SammlerGuid = :pSGuid);"));
    m_qAnzahlKursiv = NamedSql(db, n + QStringLiteral("-AnzahlKursiv"),
                               QStringLiteral("SELECT Count(*) AS AnzahlKursivGesamt FROM Buchung WHERE (KontoID = :pKtoId) AND (Standort = 2);"));
    m_qDeleteKursiv = NamedSql(db, n + QStringLiteral("-DeleteKursiv"),
                               QStringLiteral("DELETE FROM Buchung WHERE (KontoID = :pKtoId) AND (Standort = 2);"));
    m_qSplitts = NamedSql(db, n + QStringLiteral("-Splitts"), QStringLiteral("SELECT * FROM Buchung WHERE (SplittID= :pBuchungsId) ;"));
    m_qKontoVonBuchung = NamedSql(db, n + QStringLiteral("-KontoVonBuchung"),
                                  QStringLiteral("SELECT KontoID FROM BUCHUNG  WHERE (BuchungID= :pBuchId) ;"));
    m_qKonto = NamedSql(db, n + QStringLiteral("-Konto"),
                        QStringLiteral("SELECT KontoTyp, OnlineZugang, KreditAnlageBetrag, Laufenderbetrag, HabenZins, ZinskategorieID "
                                       "FROM KontoIntern WHERE KontoID = :id;"));
    m_qWork = NamedSql(db, n + QStringLiteral("-Work"));
    m_qStandVor = NamedSql(db, n + QStringLiteral("-StandVor"),
                           QStringLiteral("SELECT TOP 1 Stand, Valuta FROM Buchung WHERE (KontoID = :konto) AND (Standort = 3) AND (SplittID = 0) AND "
                                          "(Valuta <= :v) AND ((Valuta < :v) OR (BuchungID < :id)) ORDER BY Valuta DESC, BuchungID DESC;"));
}

TDzoBuchung::~TDzoBuchung()
{
    for (auto* q : {&m_qZeitraum, &m_qPflege, &m_qTagMax, &m_qTagMaxBu, &m_qTagBlock, &m_qTagBlockBu, &m_qSpanne, &m_qSpanneBu, &m_qVorzeichen, &m_qNetto, &m_qMwst, &m_qBrutto, &m_qSammler, &m_qSammlerSummen, &m_qSammlerIds,
                    &m_qAnzahlKursiv, &m_qDeleteKursiv, &m_qSplitts, &m_qKontoVonBuchung, &m_qKursiv, &m_qAnstehend, &m_qGroup, &m_qKonto,
                    &m_qWork, &m_qInsert, &m_qStandVor})
        if (*q)
            (*q)->Close();
}

// ---- record operations ----

QString TDzoBuchung::AttachmentKennung(const QString& v)
{
    const qsizetype start = v.indexOf(QStringLiteral("OpNummer="));
    const qsizetype ende = v.indexOf(QLatin1Char('#'));
    if (start < 0 || ende < 0)
        return QString();
    return v.left(ende + 1);
}

QString TDzoBuchung::AttachmentOhneKennung(const QString& v)
{
    const qsizetype start = v.indexOf(QStringLiteral("OpNummer="));
    const qsizetype ende = v.indexOf(QLatin1Char('#'), start < 0 ? 0 : start);
    if (start < 0 || ende < 0)
        return v;
    return v.left(start) + v.mid(ende + 1);
}

QString TDzoBuchung::GetDateiAttachment() { return AttachmentOhneKennung(PropByName(QStringLiteral("DateiAttachment"))->GetAsString()); }

QString TDzoBuchung::GetDateiAttachmentKennung() { return AttachmentKennung(PropByName(QStringLiteral("DateiAttachment"))->GetAsString()); }

void TDzoBuchung::SetDateiAttachment(const QString& v)
{
    PropByName(QStringLiteral("DateiAttachment"))->SetAsString(GetDateiAttachmentKennung() + v);
}

int TDzoBuchung::GetStatusBasis()
{
    const int s = GetStatus();
    return s >= 10 ? s - 10 : s;
}

void TDzoBuchung::PostUndSeek()
{
    const int id = GetID();
    Post();
    if (GetID() != id)
        Seek(id);
}

TVXDataSet* TDzoBuchung::OpenByBuchungID(int buchungId)
{
    m_qSplitts->Close();
    m_qSplitts->SetParam(QStringLiteral("pBuchungsId"), buchungId, TFieldType::ftInteger);
    m_qSplitts->Open();
    m_qSplitts->First();
    return m_qSplitts->GetDataSet();
}

int TDzoBuchung::GetKontoIDByBuchungID(int buchungId)
{
    m_qKontoVonBuchung->Close();
    m_qKontoVonBuchung->SetParam(QStringLiteral("pBuchId"), buchungId, TFieldType::ftInteger);
    m_qKontoVonBuchung->Open();
    const int id = m_qKontoVonBuchung->GetRecordCount() == 1 ? m_qKontoVonBuchung->GetDataSet()->Field(0).AsInteger() : 0;
    m_qKontoVonBuchung->Close();
    return id;
}

bool TDzoBuchung::BuchungExistiert(int buchungId)
{
    return IntScalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = :id;"), {BindInt(QStringLiteral("id"), buchungId)}, 0) > 0;
}

void TDzoBuchung::InternalAppend()
{
    // Imports add bookings by the thousand with the same columns: that INSERT stays prepared.
    if (!Props().GetModified())
        return;
    CheckTableName();
    CheckRequiredFields();
    const QStringList& text = InsertSql();
    if (text.isEmpty())
        return;
    // The same list as the last row's (as it is while the same columns change) is the same text.
    const bool neuerText = !m_qInsert || (text.constData() != m_insertText.constData() && text != m_insertText);
    if (neuerText) {
        m_qInsert.reset(m_db->CreateSql());
        m_qInsert->SetName(ClassName() + QStringLiteral("-Insert"));
        m_qInsert->SetSql(text);
        m_qInsert->Prepare();
        m_insertText = text;
    }
    // The text holds exactly the changed columns of the table, which are bound in its order (each
    // name found at once): which properties they are is found once for the text.
    const int n = Props().GetCount();
    bool gleich = !neuerText && m_insertSpalten.size() == size_t(n);
    for (int i = 0; gleich && i < n; ++i)
        gleich = m_insertSpalten[size_t(i)] == kNichtImTisch || (m_insertSpalten[size_t(i)] == kEingefuegt) == Props().GetItem(i)->Modified();
    if (!gleich) {
        m_insertSpalten.assign(size_t(n), kNichtImTisch);
        m_insertParameter.assign(size_t(n), -1);
        for (int i = 0; i < n; ++i) {
            const TVXProp* p = Props().GetItem(i);
            if (p->TableName().compare(TableName(), Qt::CaseInsensitive) == 0)
                m_insertSpalten[size_t(i)] = p->Modified() ? kEingefuegt : kNichtGeaendert;
            if (m_insertSpalten[size_t(i)] == kEingefuegt)
                m_insertParameter[size_t(i)] = m_qInsert->ParamIndex(p->FieldName());
        }
        m_insertSchluessel = m_qInsert->ParamIndex(KeyField);
    }
    // Each parameter by its place, found once for the text; a name the text lacks fails as by name.
    const auto binde = [this](int stelle, const QString& name, TVXValue&& wert, TFieldType typ) {
        if (stelle >= 0)
            m_qInsert->SetParamValueAt(stelle, std::move(wert), typ);
        else
            m_qInsert->SetParamValue(name, std::move(wert), typ);
    };
    binde(m_insertSchluessel, KeyField, TVXValue(qlonglong(GetID())), TFieldType::ftInteger);
    for (int i = 0; i < n; ++i)
        if (m_insertSpalten[size_t(i)] == kEingefuegt) {
            const TVXProp* p = Props().GetItem(i);
            binde(m_insertParameter[size_t(i)], p->FieldName(), TVXValue(p->Value()), p->FieldType());
        }
    try {
        m_qInsert->ExecSql();
        PresetID = -1;
        StapelNachEinfuegen();
        return;
    } catch (const EEngineError& e) {
        if (!e.IsDuplicateKey())
            throw;
    }
    // A key taken meanwhile: the base tries again with new keys.
    TStandardDzo::InternalAppend();
    StapelNachEinfuegen();
}

// ---- helpers ----

int TDzoBuchung::IntScalar(const QString& text, std::initializer_list<entities::TBoundValue> values, int def)
{
    int v = def;
    if (OpenBound(m_qWork.get(), text, values)) {
        const TVXField f = m_qWork->GetDataSet()->Field(0);
        if (!f.IsNull())
            v = f.AsInteger();
    }
    m_qWork->Close();
    return v;
}

double TDzoBuchung::SumCents(TVXSqlBase* q, const QString& text, std::initializer_list<entities::TBoundValue> values)
{
    // The statement sums Round(BetragEUR * 100): whole cents, exact in a double.
    double v = 0;
    if (OpenBound(q, text, values)) {
        const TVXField f = q->GetDataSet()->Field(0);
        if (!f.IsNull())
            v = Euro(std::llround(f.AsFloat()));
    }
    q->Close();
    return v;
}

TVXDataSet* TDzoBuchung::OpenOn(TVXSqlBase* q, const QString& text, std::initializer_list<entities::TBoundValue> values)
{
    OpenBound(q, text, values);
    return q->GetDataSet();
}

// ---- balances and running balances ----

QList<int> TDzoBuchung::KontoIDs(const QString& konten)
{
    const QString t = konten.trimmed();
    QList<int> ids;
    if (t == QStringLiteral("0")) {
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoID <> 0 ORDER BY KontoID;"));
        q->Open();
        for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
            ids.append(ds->Field(0).AsInteger());
        return ids;
    }
    if (!ParseIdList(t.startsWith(QLatin1Char('(')) ? t : QStringLiteral("(") + t + QStringLiteral(")"), ids) || ids.isEmpty())
        throw EConvertError(QStringLiteral("'%1' ist keine gültige Kontenliste").arg(konten).toStdString());
    return ids;
}

std::int64_t TDzoBuchung::StandCents(int kontoId, double grenze, bool einschliesslich)
{
    // The last real unsplit booking in the running-balance order carries the balance up to it: one
    // index seek instead of a sum over the account.
    QString sql = QStringLiteral("SELECT Stand, Valuta FROM Buchung WHERE (KontoID = :konto) AND (Standort = 3) AND (SplittID = 0)");
    if (grenze > 0)
        sql += einschliesslich ? QStringLiteral(" AND (Valuta <= :grenze)") : QStringLiteral(" AND (Valuta < :grenze)");
    sql += QStringLiteral(" ORDER BY Valuta DESC, BuchungID DESC LIMIT 1;");
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    std::int64_t cents = 0;
    const bool offen = grenze > 0 ? OpenBound(q.get(), sql, {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("grenze"), grenze)})
                                  : OpenBound(q.get(), sql, {BindInt(QStringLiteral("konto"), kontoId)});
    if (offen) {
        const TVXField f = q->GetDataSet()->Field(0);
        const double valuta = q->GetDataSet()->Field(1).AsFloat();
        if (!f.IsNull()) {
            cents = toCents(f.AsFloat());
            q->Close();
            cents += entities::StandVerschiebungBis(q.get(), kontoId, valuta);
        }
    }
    return cents;
}

double TDzoBuchung::GetSaldoBis(const QString& konten, double datum)
{
    // Real bookings up to the day's end (all of them without a day): whole months from the kept month
    // sums, the rest through the account index, so no booking row and no running balance is read.
    return Euro(entities::KontenSummeBis(m_db, KontoIDs(konten), datum > 0 ? Tag(datum) + 1 : 1e9, true, false));
}

double TDzoBuchung::GetSummeKonten(const QString& konten, double datum)
{
    std::int64_t cents = 0;
    for (int id : KontoIDs(konten))
        cents += StandCents(id, datum > 0 ? Tag(datum) + 1 : 0, false);
    return Euro(cents);
}

double TDzoBuchung::GetStandBis(int kontoId, double moment)
{
    // Summed like GetSaldoBis: right whether or not the running balances were kept.
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    return SumCents(q.get(),
                    QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = :konto) AND (Standort = 3) AND "
                                   "(SplittID = 0) AND (Valuta <= :DatumMax);"),
                    {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("DatumMax"), moment)});
}

double TDzoBuchung::GetSummeBisDatum(int kontoId, double moment)
{
    const QList<int> ids = kontoId > 0 ? QList<int>{kontoId} : KontoIDs(QStringLiteral("0"));
    // No running balance is read, so rows whose balance was never kept (plain inserts of an import,
    // older files) count as well.
    return Euro(entities::KontenSummeBis(m_db, ids, moment, false, true));
}

bool TDzoBuchung::GetTagesStaende(int kontoId, double von, double bis, bool teile, std::int64_t& davor, QList<TTagesStand>& tage)
{
    tage.clear();
    davor = von > 0 ? StandCents(kontoId, von, false) : 0;
    // From one day with real bookings to the next by the account's running-balance index: the first
    // booking at or after the cursor gives the day, the last one before the next day its balance.
    const QString realeTage = QStringLiteral(
        "WITH RECURSIVE Tage(Tag) AS (SELECT (SELECT CAST(Valuta AS INTEGER) FROM Buchung WHERE KontoID = :konto AND Standort = 3 AND "
        "SplittID = 0 AND Valuta >= :von AND Valuta < :bis ORDER BY Valuta, BuchungID LIMIT 1) UNION ALL SELECT (SELECT CAST(b.Valuta AS "
        "INTEGER) FROM Buchung b WHERE b.KontoID = :konto AND b.Standort = 3 AND b.SplittID = 0 AND b.Valuta >= Tage.Tag + 1 AND "
        "b.Valuta < :bis ORDER BY b.Valuta, b.BuchungID LIMIT 1) FROM Tage WHERE Tage.Tag IS NOT NULL) "
        "SELECT Tag, (SELECT s.Stand FROM Buchung s WHERE s.KontoID = :konto AND s.Standort = 3 AND s.SplittID = 0 AND "
        "s.Valuta < Tage.Tag + 1 ORDER BY s.Valuta DESC, s.BuchungID DESC LIMIT 1) + IFNULL((SELECT Sum(sv.Cent) FROM StandVerschiebung sv "
        "WHERE sv.KontoID = :konto AND sv.AbTag <= Tage.Tag), 0) / 100.0 FROM Tage WHERE Tag IS NOT NULL;");
    // The other rows of a day go with the provisional ones: split parts in place of their parents,
    // each through an index of its own that holds the amounts (the split index would walk the parts
    // of every account and year).
    QString kursiveTage = QStringLiteral("SELECT CAST(Valuta AS INTEGER) AS Tag, Round(BetragEUR * 100) AS Cents FROM Buchung INDEXED BY "
                                         "IX_Buchung_KontoKursiv WHERE KontoID = :konto AND Standort = 2 AND SplittID = 0 AND "
                                         "Valuta >= :von AND Valuta < :bis%1")
                              .arg(teile ? QStringLiteral(" AND KategorieID1 <> 1") : QString());
    if (teile)
        kursiveTage += QStringLiteral(
            " UNION ALL SELECT CAST(Valuta AS INTEGER), -Round(BetragEUR * 100) FROM Buchung INDEXED BY IX_Buchung_SplittKopfBetrag WHERE "
            "KontoID = :konto AND KategorieID1 = 1 AND Standort = 3 AND SplittID = 0 AND Valuta >= :von AND Valuta < :bis UNION ALL "
            "SELECT CAST(Valuta AS INTEGER), Round(BetragEUR * 100) FROM Buchung INDEXED BY IX_Buchung_SplittTeil WHERE KontoID = :konto "
            "AND Valuta >= :von AND Valuta < :bis AND SplittID > 0 AND Standort > 1 AND KategorieID1 <> 1");
    kursiveTage = QStringLiteral("SELECT Tag, Sum(Cents) FROM (%1) GROUP BY Tag ORDER BY Tag;").arg(kursiveTage);
    const std::initializer_list<entities::TBoundValue> werte = {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("von"), von),
                                                               BindDate(QStringLiteral("bis"), bis)};
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    QList<TTagesStand> reale;
    if (OpenBound(q.get(), realeTage, werte)) {
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next()) {
            if (d->Field(1).IsNull())
                return false;
            reale.append({d->Field(0).AsFloat(), toCents(d->Field(1).AsFloat()), 0});
        }
    }
    q->Close();
    QList<TTagesStand> kursive;
    if (OpenBound(q.get(), kursiveTage, werte))
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next())
            kursive.append({d->Field(0).AsFloat(), 0, std::llround(d->Field(1).AsFloat())});
    q->Close();
    // Both lists run by day; a day of provisional bookings only keeps the real balance before it.
    std::int64_t real = davor;
    qsizetype i = 0, j = 0;
    while (i < reale.size() || j < kursive.size()) {
        const bool r = i < reale.size() && (j >= kursive.size() || reale[i].Tag <= kursive[j].Tag);
        const bool k = j < kursive.size() && (i >= reale.size() || kursive[j].Tag <= reale[i].Tag);
        TTagesStand t;
        t.Tag = r ? reale[i].Tag : kursive[j].Tag;
        if (r)
            real = reale[i++].Real;
        t.Real = real;
        if (k)
            t.Kursiv = kursive[j++].Kursiv;
        tage.append(t);
    }
    return true;
}

double TDzoBuchung::RealSummeVor(int kontoId, double valuta, int buchungId, bool einschliesslich)
{
    // The running balance counts real unsplit bookings in the order (Valuta, BuchungID).
    return SumCents(m_qWork.get(),
                    QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID = :konto) AND (Standort = 3) AND "
                                   "(SplittID = 0) AND ((Valuta < :v) OR ((Valuta = :v) AND (BuchungID %1 :id)));")
                        .arg(einschliesslich ? QStringLiteral("<=") : QStringLiteral("<")),
                    {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("v"), valuta), BindInt(QStringLiteral("id"), buchungId)});
}

std::int64_t TDzoBuchung::StandVor(int kontoId, double valuta, int buchungId)
{
    // The running balance of the last real booking before (valuta, buchungId): one step through the
    // account's index instead of a sum over all its earlier bookings.
    TVXSqlBase* q = m_qStandVor.get();
    q->Close();
    q->SetParam(QStringLiteral("konto"), kontoId, TFieldType::ftInteger);
    q->SetParam(QStringLiteral("v"), valuta, TFieldType::ftFloat);
    q->SetParam(QStringLiteral("id"), buchungId, TFieldType::ftInteger);
    q->Open();
    std::optional<std::int64_t> stand;
    bool gefunden = false;
    double tag = 0;
    if (q->GetRecordCount() > 0) {
        gefunden = true;
        const TVXField f = q->GetDataSet()->Field(0);
        tag = q->GetDataSet()->Field(1).AsFloat();
        if (!f.IsNull())
            stand = toCents(f.AsFloat());
    }
    q->Close();
    if (!gefunden)
        return 0;
    // A booking whose balance was never computed: the plain sum.
    return stand ? *stand + entities::StandVerschiebungBis(m_qWork.get(), kontoId, tag) : toCents(RealSummeVor(kontoId, valuta, buchungId, false));
}

void TDzoBuchung::KontostandNachStand(int kontoId)
{
    // Called once the running balances are right: the balance up to today is that of the last
    // booking up to today, in whole cents.
    if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
        konten->SetKontostandJetzt(kontoId, Euro(StandVor(kontoId, todayDayNumber() + 1, 0)));
}

void TDzoBuchung::RecalcKontostand(int kontoId)
{
    if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
        konten->RecalcKontostandJetzt(kontoId);
}

bool TDzoBuchung::EditSpurAnwenden(int kontoId, int buchungId)
{
    const std::optional<TEditSpur> spur = m_editSpur;
    m_editSpur.reset();
    if (!spur || spur->id != buchungId || spur->konto != kontoId)
        return false;
    // The later bookings lose the old amount at the old place and gain the new one at the new place
    // (one shift when the place stayed); the booking itself follows the one before it, set last.
    TVXTransaction tx(m_db);
    if (spur->valutaAlt == spur->valutaNeu) {
        SpaetereVerschieben(kontoId, spur->valutaNeu, buchungId, true, spur->neu - spur->alt);
    } else {
        SpaetereVerschieben(kontoId, spur->valutaAlt, buchungId, false, -spur->alt);
        SpaetereVerschieben(kontoId, spur->valutaNeu, buchungId, false, spur->neu);
        StandSetzen(buchungId, kontoId, spur->valutaNeu, StandVor(kontoId, spur->valutaNeu, buchungId) + spur->neu);
    }
    tx.Commit();
    Refresh();
    KontostandNachStand(kontoId);
    return true;
}

TVXProp* TDzoBuchung::KategorieProp(int n, bool id)
{
    // The five trees through the accessors' kept properties; another number finds no column, as it never did.
    switch (n) {
    case 1:
        return id ? PropKategorieID1() : PropKategorie1();
    case 2:
        return id ? PropKategorieID2() : PropKategorie2();
    case 3:
        return id ? PropKategorieID3() : PropKategorie3();
    case 4:
        return id ? PropKategorieID4() : PropKategorie4();
    case 5:
        return id ? PropKategorieID5() : PropKategorie5();
    default:
        return PropByName((id ? QStringLiteral("KategorieID%1") : QStringLiteral("Kategorie%1")).arg(n));
    }
}

int TDzoBuchung::GetKategorieID(int n) { return KategorieProp(n, true)->GetAsInteger(); }
void TDzoBuchung::SetKategorieID(int n, int v) { KategorieProp(n, true)->SetAsInteger(v); }
void TDzoBuchung::SetKategorie(int n, const QString& v) { KategorieProp(n, false)->SetAsString(v); }

void TDzoBuchung::RecalcStand(int kontoId, int buchungId, bool voll, bool neu, double betrag, double valuta)
{
    // Only running balances are written: a batch's month sums stay as they are.
    TVXZeilenProtokoll::TNebensache nebensache;
    // Right after an edit of the booking only what the edit changed needs recomputing: no read of
    // every later booking of the account.
    if (voll && buchungId != 0 && EditSpurAnwenden(kontoId, buchungId))
        return;
    m_editSpur.reset();
    if (voll || buchungId == 0) {
        QString sql = QStringLiteral("SELECT BuchungID, Round(BetragEUR * 100), Stand, Valuta FROM Buchung WHERE (KontoID = :konto) AND "
                                     "(Standort = 3) AND (SplittID = 0)");
        double ab = 0;
        if (buchungId != 0) {
            ab = Tag(valuta);
            sql += QStringLiteral(" AND (Valuta >= :ab)");
        }
        sql += QStringLiteral(" ORDER BY Valuta, BuchungID;");
        // Every form starts from the running balance before the first row it walks. The day shifts
        // after ab are written into the rows it walks (and then dropped); those up to ab still count
        // for them.
        std::int64_t laufend = buchungId != 0 ? StandVor(kontoId, ab, 0) : 0;
        const std::int64_t davor = buchungId != 0 ? entities::StandVerschiebungBis(m_qWork.get(), kontoId, ab) : 0;
        // Walked forward once: a window of rows, not the account's every booking, is held at a time.
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        q->SetFetchOnDemand(true);
        if (buchungId != 0)
            OpenBound(q.get(), sql, {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("ab"), ab)});
        else
            OpenBound(q.get(), sql, {BindInt(QStringLiteral("konto"), kontoId)});
        TVXDataSet* d = q->GetDataSet();
        const TBuchungFortschritt& f = Fortschritt();
        const bool zeigen = f.show && !(f.showing && f.showing());
        const int n = zeigen ? d->RecordCount() : 0;
        const int schritt = std::max(1, n / 100);
        if (zeigen) {
            QString name;
            if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
                name = konten->GetKontonameByID(kontoId);
            f.show(QStringLiteral("Neuberechnung des Kontosaldenverlaufs"), QStringLiteral("Konto: ") + name, n);
        }
        // Rows whose stored balance is off by the same amount follow one another (a changed or
        // deleted booking shifts all later ones): each such run is corrected by one statement.
        std::unique_ptr<TVXSqlBase> einzeln(m_db->CreateSql());
        einzeln->SetSqlText(QStringLiteral("UPDATE Buchung SET Stand = :fStand WHERE BuchungID = :nBuchungID"));
        einzeln->AdaptSql();
        einzeln->Prepare();
        std::unique_ptr<TVXSqlBase> lauf(m_db->CreateSql());
        lauf->SetSqlText(QStringLiteral(
            "UPDATE Buchung SET Stand = (Round(Stand * 100) - :diff) / 100.0 WHERE (KontoID = :konto) AND (Standort = 3) AND "
            "(SplittID = 0) AND (Valuta >= :v1) AND (Valuta <= :v2) AND ((Valuta > :v1) OR (BuchungID >= :id1)) AND "
            "((Valuta < :v2) OR (BuchungID <= :id2))"));
        lauf->AdaptSql();
        lauf->Prepare();
        // The open run: its rows, its first and last row (key and value date), its offset.
        int laufZeilen = 0, id1 = 0, id2 = 0;
        double v1 = 0, v2 = 0;
        std::int64_t laufDiff = 0;
        std::int64_t laufendStart = 0;
        auto laufEnde = [&] {
            if (laufZeilen == 0)
                return;
            if (laufZeilen == 1) {
                einzeln->SetParam(QStringLiteral("fStand"), Euro(laufendStart - davor), TFieldType::ftFloat);
                einzeln->SetParam(QStringLiteral("nBuchungID"), id1, TFieldType::ftInteger);
                einzeln->ExecSql();
            } else {
                lauf->SetParam(QStringLiteral("diff"), double(laufDiff), TFieldType::ftFloat);
                lauf->SetParam(QStringLiteral("konto"), kontoId, TFieldType::ftInteger);
                lauf->SetParam(QStringLiteral("v1"), v1, TFieldType::ftFloat);
                lauf->SetParam(QStringLiteral("id1"), id1, TFieldType::ftInteger);
                lauf->SetParam(QStringLiteral("v2"), v2, TFieldType::ftFloat);
                lauf->SetParam(QStringLiteral("id2"), id2, TFieldType::ftInteger);
                lauf->ExecSql();
            }
            laufZeilen = 0;
        };
        // Inside a caller's transaction no savepoint: a failure dooms that transaction instead.
        TVXTransaction tx(m_db, TVXTransaction::Beitreten);
        int zaehler = 0;
        for (d->First(); !d->Eof(); d->Next()) {
            const int id = d->Field(0).AsInteger();
            const double valuta = d->Field(3).AsFloat();
            laufend += std::llround(d->Field(1).AsFloat());
            const TVXField stand = d->Field(2);
            // A missing balance is never part of a run.
            const bool fehlt = stand.IsNull();
            const std::int64_t diff = fehlt ? 0 : toCents(stand.AsFloat()) - (laufend - davor);
            if (fehlt || diff != 0) {
                if (laufZeilen > 0 && (fehlt || diff != laufDiff))
                    laufEnde();
                if (laufZeilen == 0) {
                    id1 = id;
                    v1 = valuta;
                    laufDiff = diff;
                    laufendStart = laufend;
                }
                ++laufZeilen;
                id2 = id;
                v2 = valuta;
                if (fehlt)
                    laufEnde();
            } else {
                laufEnde();
            }
            if (zeigen && f.setPos && zaehler % schritt == 0)
                f.setPos(zaehler);
            ++zaehler;
        }
        laufEnde();
        q->Close();
        entities::StandVerschiebungEntfernen(m_qWork.get(), kontoId, buchungId != 0 ? ab : -1);
        tx.Commit();
        if (zeigen) {
            if (f.setPos)
                f.setPos(zaehler);
            if (f.hide)
                f.hide();
        }
        Refresh();
        KontostandNachStand(kontoId);
        return;
    }
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    if (neu) {
        // Only a real unsplit booking has a running balance and shifts later ones. The savepoint
        // starts with the first write: one rolled back in a transaction that changed the schema
        // (a batch sets its insert triggers aside) has every statement prepared anew.
        if (!OpenBound(q.get(), QStringLiteral("SELECT Standort, SplittID, KontoID, Valuta, Round(BetragEUR * 100) FROM Buchung WHERE BuchungID = :id;"),
                       {BindInt(QStringLiteral("id"), buchungId)}))
            return;
        TVXDataSet* d = q->GetDataSet();
        const bool real = d->Field(0).AsInteger() == Standort::Real && d->Field(1).AsInteger() == 0;
        const int konto = d->Field(2).AsInteger();
        const double v = d->Field(3).AsDateTime();
        const std::int64_t eigen = std::llround(d->Field(4).AsFloat());
        q->Close();
        if (!real)
            return;
        TVXTransaction tx(m_db);
        StandSetzen(buchungId, konto, v, StandVor(konto, v, buchungId) + eigen);
        SpaetereVerschieben(konto, v, buchungId, false, toCents(betrag));
        tx.Commit();
        Refresh();
        KontostandNachStand(konto);
        return;
    }
    TVXTransaction tx(m_db);
    SpaetereVerschieben(kontoId, valuta, buchungId, true, toCents(betrag));
    tx.Commit();
    Refresh();
    KontostandNachStand(kontoId);
}

void TDzoBuchung::SpaetereVerschieben(int kontoId, double valuta, int buchungId, bool mitSich, std::int64_t diff)
{
    // Only running balances are written: a batch's month sums stay as they are.
    TVXZeilenProtokoll::TNebensache nebensache;
    if (diff == 0)
        return;
    // The rest of its own day row by row (Valuta >= :v keeps the statement on the account's index),
    // every later day by one entry.
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    entities::ExecBound(q.get(),
                        QStringLiteral("UPDATE Buchung SET Stand = Round(Nz(Stand, 0) * 100 + :diff) / 100 WHERE (SplittID = 0) AND "
                                       "(Standort = 3) AND (KontoID = :konto) AND (Valuta >= :v) AND (Valuta < :ende) AND ((Valuta > :v) OR "
                                       "((Valuta = :v) AND (BuchungID %1 :id)));")
                            .arg(mitSich ? QStringLiteral(">=") : QStringLiteral(">")),
                        {BindFloat(QStringLiteral("diff"), double(diff)), BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("v"), valuta),
                         BindDate(QStringLiteral("ende"), Tag(valuta) + 1), BindInt(QStringLiteral("id"), buchungId)});
    entities::StandVerschieben(q.get(), kontoId, Tag(valuta) + 1, diff);
}

void TDzoBuchung::StandSetzen(int buchungId, int kontoId, double valuta, std::int64_t cents)
{
    // Only running balances are written: a batch's month sums stay as they are.
    TVXZeilenProtokoll::TNebensache nebensache;
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    const std::int64_t gespeichert = cents - entities::StandVerschiebungBis(q.get(), kontoId, valuta);
    entities::ExecBound(q.get(), QStringLiteral("UPDATE Buchung SET Stand = :s WHERE BuchungID = :id;"),
                        {BindFloat(QStringLiteral("s"), Euro(gespeichert)), BindInt(QStringLiteral("id"), buchungId)});
}

void TDzoBuchung::RecalcStandAb(int kontoId, double ab)
{
    // A booking ID that no edit trace names: the full form from the day of ab.
    RecalcStand(kontoId, -1, true, false, 0, ab);
}

void TDzoBuchung::StandNachLoeschen(const QList<TGeloeschteBuchung>& geloescht)
{
    m_editSpur.reset();
    // A day shift costs a few statements per deleted booking; many deleted bookings of one account
    // cost less as one pass over the account from the earliest of them.
    constexpr int kVerschiebenBis = 100;
    QMap<int, QList<TGeloeschteBuchung>> konten;
    for (const TGeloeschteBuchung& g : geloescht)
        if (g.standort == Standort::Real && g.splittId == 0)
            konten[g.kontoId].append(g);
    QList<int> verschoben;
    {
        // Inside a caller's transaction no savepoint: a failure dooms that transaction instead.
        TVXTransaction tx(m_db, TVXTransaction::Beitreten);
        for (auto it = konten.cbegin(); it != konten.cend(); ++it) {
            if (it->size() > kVerschiebenBis) {
                const auto fruehest = std::min_element(it->cbegin(), it->cend(), [](const auto& x, const auto& y) { return x.valuta < y.valuta; });
                RecalcStand(it.key(), fruehest->id, true, false, 0, fruehest->valuta);
                continue;
            }
            for (const TGeloeschteBuchung& g : *it)
                SpaetereVerschieben(g.kontoId, g.valuta, g.id, false, -g.cents);
            verschoben << it.key();
        }
        tx.Commit();
    }
    if (verschoben.isEmpty())
        return;
    Refresh();
    for (int konto : verschoben)
        KontostandNachStand(konto);
}

void TDzoBuchung::RecalcAlleKontostaende()
{
    QList<int> konten;
    {
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        if (OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern WHERE ") + KontoTyp::GeldkontoBedingung() + QStringLiteral(" ORDER BY KontoID;"), {})) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r)
                konten << d->FieldAt(r, 0).AsInteger();
        }
    }
    // RecalcStand ends with the account's balance and, for an offline account, its balance date;
    // the bookings are read again once, at the end.
    LockRefresh(true);
    try {
        for (int id : konten)
            RecalcStand(id, 0, true, false, 0, 0);
    } catch (...) {
        LockRefresh(false);
        throw;
    }
    LockRefresh(false);
}

namespace {
quint64 TagSchluessel(int kontoId, double tag, bool buchungsdatum)
{
    return (quint64(quint32(kontoId)) << 32) | (quint64(quint32(qint64(tag))) << 1) | (buchungsdatum ? 1u : 0u);
}
// Days per block of day maxima a batch reads at once, and how many of its days it reads alone before:
// a small batch touches few days of a block.
constexpr qint64 kTagBlock = 64;
constexpr int kTageEinzeln = 8;
bool HatBlock(double tag) { return tag >= 0 && tag < double(1 << 30); }
} // namespace

void TDzoBuchung::StapelBeginnen()
{
    if (m_stapelTiefe++ == 0)
        m_stapel.emplace();
}

void TDzoBuchung::StapelBeenden()
{
    if (m_stapelTiefe > 0 && --m_stapelTiefe == 0)
        m_stapel.reset();
}

void TDzoBuchung::StapelNachEinfuegen()
{
    if (!m_stapel)
        return;
    // A large batch sums its months once, at its commit.
    constexpr int kSummenAufschubAb = 100;
    if (++m_stapel->neu == kSummenAufschubAb)
        entities::MonatSummenAufschieben(m_db);
    const int konto = GetKontoID();
    for (const bool bu : {false, true}) {
        const double v = bu ? GetBuchungsdatum() : GetValuta();
        const double tag = Tag(v);
        const quint64 schluessel = TagSchluessel(konto, tag, bu);
        const auto it = m_stapel->tagMax.find(schluessel);
        if (it != m_stapel->tagMax.end()) {
            if (v > *it)
                *it = v;
        } else if ((HatBlock(tag) && m_stapel->bloecke.value(TagSchluessel(konto, double(qint64(tag) / kTagBlock), bu)) < 0) ||
                   TagAusserhalb(konto, tag, bu, false)) {
            m_stapel->tagMax.insert(schluessel, v);
        }
    }
}

void TDzoBuchung::StapelVergessen()
{
    if (m_stapel) {
        m_stapel->tagMax.clear();
        m_stapel->bloecke.clear();
        m_stapel->spannen.clear();
    }
}

void TDzoBuchung::InternalUpdate()
{
    // An edit may move a booking to another day.
    StapelVergessen();
    TStandardDzo::InternalUpdate();
}

bool TDzoBuchung::TagBlockLaden(int kontoId, double tag, bool buchungsdatum)
{
    if (!HatBlock(tag))
        return false;
    const qint64 block = qint64(tag) / kTagBlock;
    int& einzeln = m_stapel->bloecke[TagSchluessel(kontoId, double(block), buchungsdatum)];
    if (einzeln < 0)
        return true;
    if (++einzeln <= kTageEinzeln)
        return false;
    TVXSqlBase* q = buchungsdatum ? m_qTagBlockBu.get() : m_qTagBlock.get();
    q->Close();
    q->SetParam(QStringLiteral("konto"), kontoId, TFieldType::ftInteger);
    q->SetParam(QStringLiteral("von"), double(block * kTagBlock), TFieldType::ftFloat);
    q->SetParam(QStringLiteral("bis"), double((block + 1) * kTagBlock), TFieldType::ftFloat);
    q->Open();
    TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        const TVXField f = d->FieldAt(r, 0);
        if (f.IsNull())
            continue;
        const double v = f.AsDateTime();
        // Days the batch has read already keep what it noted since.
        const quint64 schluessel = TagSchluessel(kontoId, Tag(v), buchungsdatum);
        if (!m_stapel->tagMax.contains(schluessel))
            m_stapel->tagMax.insert(schluessel, v);
    }
    q->Close();
    einzeln = -1;
    return true;
}

// Whether the account had no booking on the day when the batch first asked for its span (read then
// when fragen, else unknown until then).
bool TDzoBuchung::TagAusserhalb(int kontoId, double tag, bool buchungsdatum, bool fragen)
{
    const quint64 schluessel = TagSchluessel(kontoId, 0, buchungsdatum);
    auto it = m_stapel->spannen.constFind(schluessel);
    if (it == m_stapel->spannen.cend()) {
        if (!fragen)
            return false;
        TVXSqlBase* q = buchungsdatum ? m_qSpanneBu.get() : m_qSpanne.get();
        q->Close();
        q->SetParam(QStringLiteral("konto"), kontoId, TFieldType::ftInteger);
        q->Open();
        std::pair<double, double> spanne{1, 0};
        if (q->GetRecordCount() > 0) {
            const TVXField erste = q->GetDataSet()->Field(0), letzte = q->GetDataSet()->Field(1);
            if (!erste.IsNull() && !letzte.IsNull())
                spanne = {Tag(erste.AsDateTime()), Tag(letzte.AsDateTime())};
        }
        q->Close();
        it = m_stapel->spannen.insert(schluessel, spanne);
    }
    return it->first > it->second || tag < it->first || tag > it->second;
}

double TDzoBuchung::TagMax(TVXSqlBase* q, int kontoId, double datum)
{
    const double d = Tag(datum);
    const bool bu = q == m_qTagMaxBu.get();
    const quint64 schluessel = TagSchluessel(kontoId, d, bu);
    if (m_stapel) {
        if (const auto it = m_stapel->tagMax.constFind(schluessel); it != m_stapel->tagMax.cend())
            return *it + kZweiSekunden;
        // A day without bookings before the batch starts at its beginning.
        if (TagAusserhalb(kontoId, d, bu, true)) {
            m_stapel->tagMax.insert(schluessel, d);
            return d + kZweiSekunden;
        }
        if (TagBlockLaden(kontoId, d, bu)) {
            // A day of the block without bookings starts at its beginning.
            const double v = m_stapel->tagMax.value(schluessel, d);
            m_stapel->tagMax.insert(schluessel, v);
            return v + kZweiSekunden;
        }
    }
    double v = d;
    q->Close();
    q->SetParam(QStringLiteral("konto"), kontoId, TFieldType::ftInteger);
    q->SetParam(QStringLiteral("von"), d, TFieldType::ftFloat);
    q->SetParam(QStringLiteral("bis"), d + 1, TFieldType::ftFloat);
    q->Open();
    if (q->GetRecordCount() > 0) {
        const TVXField f = q->GetDataSet()->Field(0);
        if (!f.IsNull())
            v = f.AsDateTime();
    }
    q->Close();
    if (m_stapel)
        m_stapel->tagMax.insert(schluessel, v);
    return v + kZweiSekunden;
}

double TDzoBuchung::GetMaxValutaAmTag(int kontoId, double datum) { return TagMax(m_qTagMax.get(), kontoId, datum); }

double TDzoBuchung::GetMaxBuchungsdatumAmTag(int kontoId, double datum) { return TagMax(m_qTagMaxBu.get(), kontoId, datum); }

void TDzoBuchung::SetVorzeichenKategorie(int katId, double betrag)
{
    // The category's sign follows its latest booking (user categories of tree 1 only).
    if (betrag == 0)
        return;
    const int vz = betrag > 0 ? 1 : -1;
    if (m_stapel) {
        if (m_stapel->vorzeichen.value(katId) == vz)
            return;
        m_stapel->vorzeichen.insert(katId, vz);
    }
    m_qVorzeichen->Close();
    m_qVorzeichen->SetParam(QStringLiteral("vz"), vz, TFieldType::ftInteger);
    m_qVorzeichen->SetParam(QStringLiteral("id"), katId, TFieldType::ftInteger);
    m_qVorzeichen->ExecSql();
    m_qVorzeichen->Close();
}

void TDzoBuchung::GetNaechsteBuchung(int kontoId, double& datum, int& buchungId)
{
    const double ab = datum;
    datum = 0;
    buchungId = 0;
    if (OpenBound(m_tempSql,
                  QStringLiteral("SELECT Valuta, BuchungID FROM Buchung WHERE (KontoID = :konto) AND (Valuta > :ab) ORDER BY Valuta, BuchungID;"),
                  {BindInt(QStringLiteral("konto"), kontoId), BindDate(QStringLiteral("ab"), ab)})) {
        datum = m_tempSql->GetDataSet()->Field(0).AsDateTime();
        buchungId = m_tempSql->GetDataSet()->Field(1).AsInteger();
    }
    m_tempSql->Close();
}

double TDzoBuchung::GetLetzteValuta(int kontoId)
{
    try {
        double v = nowDayNumber();
        if (OpenBound(m_tempSql, QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE KontoID = :konto;"), {BindInt(QStringLiteral("konto"), kontoId)})) {
            const TVXField f = m_tempSql->GetDataSet()->Field(0);
            if (!f.IsNull())
                v = f.AsDateTime();
        }
        m_tempSql->Close();
        return v;
    } catch (const std::exception&) {
        return nowDayNumber();
    }
}

double TDzoBuchung::GetMaxValutaByKonto(int kontoId)
{
    try {
        double v = 0;
        if (OpenBound(m_tempSql, QStringLiteral("SELECT Max(Valuta) FROM Buchung WHERE KontoID = :konto GROUP BY KontoID;"),
                      {BindInt(QStringLiteral("konto"), kontoId)}))
            v = m_tempSql->GetDataSet()->Field(0).AsDateTime();
        m_tempSql->Close();
        return v;
    } catch (const std::exception&) {
        return nowDayNumber() + 1;
    }
}

double TDzoBuchung::MinValuta(int buchungId, double datum)
{
    double v = datum;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT Valuta FROM Buchung WHERE BuchungID = :id;"), {BindInt(QStringLiteral("id"), buchungId)}))
        v = std::min(datum, m_tempSql->GetDataSet()->Field(0).AsDateTime());
    m_tempSql->Close();
    return v;
}

void TDzoBuchung::GetBetragUndValuta(int buchungId, double& betrag, double& valuta)
{
    betrag = 0;
    valuta = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT BetragEUR, Valuta FROM Buchung WHERE BuchungID = :id;"), {BindInt(QStringLiteral("id"), buchungId)})) {
        betrag = m_tempSql->GetDataSet()->Field(0).AsFloat();
        valuta = m_tempSql->GetDataSet()->Field(1).AsDateTime();
    }
    m_tempSql->Close();
}

void TDzoBuchung::GetMinMaxValuta(double& minDatum, double& maxDatum)
{
    minDatum = maxDatum = nowDayNumber();
    if (OpenBound(m_tempSql, QStringLiteral("SELECT Min(Valuta) AS MinDatum, Max(Valuta) AS MaxDatum FROM Buchung;"), {})) {
        const TVXDataSet* d = m_tempSql->GetDataSet();
        if (!d->Field(0).IsNull())
            minDatum = d->Field(0).AsDateTime();
        if (!d->Field(1).IsNull())
            maxDatum = d->Field(1).AsDateTime();
    }
    m_tempSql->Close();
}

double TDzoBuchung::GetErstesLetztesDatum(bool erstes)
{
    double v = erstes ? toDayNumber(QDate(2001, 1, 1)) : nowDayNumber();
    if (OpenBound(m_tempSql, erstes ? QStringLiteral("SELECT Min(Buchungsdatum) FROM Buchung;") : QStringLiteral("SELECT Max(Buchungsdatum) FROM Buchung;"), {})) {
        const TVXField f = m_tempSql->GetDataSet()->Field(0);
        if (!f.IsNull())
            v = f.AsDateTime();
    }
    m_tempSql->Close();
    return v;
}

double TDzoBuchung::GetMinBuchungsdatum(int kontoId)
{
    double v = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT MIN(Buchungsdatum) AS MinBuDat FROM Buchung WHERE KontoID = :konto;"),
                  {BindInt(QStringLiteral("konto"), kontoId)})) {
        const TVXField f = m_tempSql->GetDataSet()->Field(0);
        if (!f.IsNull())
            v = f.AsDateTime();
    }
    m_tempSql->Close();
    return v;
}

double TDzoBuchung::GetMinValuta(int kontoId)
{
    double v = 0;
    if (OpenBound(m_tempSql, QStringLiteral("SELECT MIN(Valuta) AS MinVaDat FROM Buchung WHERE KontoID = :konto;"), {BindInt(QStringLiteral("konto"), kontoId)})) {
        const TVXField f = m_tempSql->GetDataSet()->Field(0);
        if (!f.IsNull())
            v = f.AsDateTime();
    }
    m_tempSql->Close();
    return v;
}

namespace {

// A statement under the object's where condition (written by the program), with the values it binds.
bool OpenUnterWhere(const TBaseDzo& dzo, TVXSqlBase* q, const QString& text)
{
    q->Close();
    q->Reset();
    q->SetSqlText(text);
    q->AdaptSql();
    q->Prepare();
    dzo.BindWhereWerte(q);
    q->Open();
    q->First();
    return q->GetRecordCount() > 0;
}

} // namespace

int TDzoBuchung::GetLetzteBuchungID()
{
    int id = -1;
    if (OpenUnterWhere(*this, m_tempSql, QStringLiteral("SELECT BuchungID FROM Buchung WHERE %1 ORDER BY Valuta DESC, BuchungID DESC;").arg(Where())))
        id = m_tempSql->GetDataSet()->Field(0).AsInteger();
    m_tempSql->Close();
    return id;
}

double TDzoBuchung::GetFilterSumme()
{
    // The statement sums Round(BetragEUR * 100): whole cents, exact in a double.
    double v = 0;
    if (OpenUnterWhere(*this, m_tempSql,
                       QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) FROM Buchung WHERE (KontoID NOT IN (SELECT KontoID FROM KontoIntern "
                                      "WHERE KontoTyp = 601)) AND %1;")
                           .arg(Where()))) {
        const TVXField f = m_tempSql->GetDataSet()->Field(0);
        if (!f.IsNull())
            v = Euro(std::llround(f.AsFloat()));
    }
    m_tempSql->Close();
    return v;
}

} // namespace px
