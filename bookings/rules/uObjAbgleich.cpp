/*
 * Scores one account's planned bookings against a received entry and picks the best by points.
 * Rows arrive through the Load methods or directly through AddBuchung and AddEintrag, which store
 * each row twice: as read, and as integers and upper-cased text at the same index of a parallel
 * vector. MatchEintrag reads both, writes the points into the bookings and leaves its results in
 * members until the next call. Account, parameters and rows must be in place before it, and
 * loading only appends.
 */
#include "bookings/rules/uObjAbgleich.h"

#include "base/PaymentTexts.h"
#include "bookings/rules/uObjRegeln.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uDzoSql.h"

#include <QHash>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace px::bookings {

using namespace entities;

namespace {

constexpr std::int64_t kToleranz = 9; // 0.009 in thousandths

// The columns of a planned booking in the order the matcher reads them.
const char* const kBuchungSpalten = "BetragEUR, Verwendungszweck1bis8, Empfaenger, EmpfBLZ, EmpfKontonummer, Waehrung, "
                                    "Verwendungszweck9bis16, Vorgang, Valuta, Buchungsdatum, BuchungID, EmpfAdressId, Art, SammlerGUID";
// Must keep the same fourteen positions as the list above, because Lese reads both by index. The
// entry's TmpID therefore arrives in BuchungID, and constants fill the last two places.
const char* const kEintragSpalten = "Betrag, VZweckA, EmpfName, EmpfBLZ, EmpfKtoNr, Waehrung, VZweckB, TextSchluessel, EkDtValuta, "
                                    "EkDtBuchung, TmpID, EmpfAdressId, 0, ''";

TOneBuchung Lese(TVXDataSet* ds)
{
    TOneBuchung b;
    b.Betrag = ds->Field(0).AsFloat();
    b.Verwendungszweck1bis8 = ds->Field(1).AsString();
    b.Empfaenger = ds->Field(2).AsString();
    b.EmpfBLZ = ds->Field(3).AsString();
    b.EmpfKontonummer = ds->Field(4).AsString();
    b.Waehrung = ds->Field(5).AsString();
    b.Verwendungszweck9bis16 = ds->Field(6).AsString();
    b.Vorgang = ds->Field(7).AsString();
    b.Valuta = ds->Field(8).AsDateTime();
    b.Buchungsdatum = ds->Field(9).AsDateTime();
    b.BuchungID = ds->Field(10).AsInteger();
    b.EmpfAdressId = ds->Field(11).AsInteger();
    b.Art = ds->Field(12).AsInteger();
    b.SammlerGUID = ds->Field(13).AsString();
    return b;
}

} // namespace

std::int64_t TObjAbgleich::Tausendstel(double betrag) { return std::llround(betrag * 1000.0); }

TObjAbgleich::TVorbereitet TObjAbgleich::Vorbereiten(const TOneBuchung& b)
{
    TVorbereitet v;
    v.betrag = Tausendstel(b.Betrag);
    // floor drops the time of day, so 45000.9 and 45001.1 count as one day apart, not zero.
    v.tag = qint64(std::floor(b.Buchungsdatum));
    v.z0 = regeln::AsciiGross(GetZweckZeile(0, b.Verwendungszweck1bis8).trimmed());
    v.z1 = regeln::AsciiGross(GetZweckZeile(1, b.Verwendungszweck1bis8).trimmed());
    v.v = regeln::AsciiGross(b.Verwendungszweck1bis8.trimmed());
    return v;
}

void TObjAbgleich::LoadKontoParameter()
{
    if (m_kontoId == 0 || !GlobalDatabase)
        return;
    auto sql = NamedSql(GlobalDatabase, QStringLiteral("TObjAbgleich"));
    if (!OpenBound(sql.get(), QStringLiteral("SELECT Abgleichgenauigkeit, SammlerSeparat, AbgleichArt FROM KontoIntern WHERE KontoID = :id;"),
                   {BindInt(QStringLiteral("id"), m_kontoId)}))
        return;
    TVXDataSet* ds = sql->GetDataSet();
    const int genau = ds->Field(0).AsInteger();
    m_teilnahme = genau != -1;
    // The threshold is the stored accuracy plus 5: a stored 0 asks for 5 points, which an equal
    // amount (3) on the same day (2) just reaches. If the query fails, the earlier values stay.
    m_minPunkte = genau == -1 ? -1 : genau + 5;
    m_sammlerSeparat = ds->Field(1).AsInteger() != 0;
    m_abgleichArt = ds->Field(2).AsInteger();
    sql->Close();
}

void TObjAbgleich::LoadBuchungen()
{
    if (m_kontoId == 0 || !GlobalDatabase)
        return;
    auto sql = NamedSql(GlobalDatabase, QStringLiteral("TObjAbgleich"));
    if (!OpenBound(sql.get(),
                   QStringLiteral("SELECT %1 FROM Buchung WHERE KontoID = :konto AND Standort = 2 ORDER BY Valuta;").arg(QLatin1String(kBuchungSpalten)),
                   {BindInt(QStringLiteral("konto"), m_kontoId)}))
        return;
    TVXDataSet* ds = sql->GetDataSet();
    for (; !ds->Eof(); ds->Next())
        AddBuchung(Lese(ds));
    sql->Close();
}

void TObjAbgleich::LoadEingangskorb(int tmpId, bool fromTemp)
{
    if (!fromTemp || !GlobalDatabase)
        return;
    auto sql = NamedSql(GlobalDatabase, QStringLiteral("TObjAbgleich"));
    if (OpenBound(sql.get(), QStringLiteral("SELECT %1 FROM EingangskorbTemp WHERE TmpID = :id;").arg(QLatin1String(kEintragSpalten)),
                  {BindInt(QStringLiteral("id"), tmpId)})) {
        TOneBuchung e = Lese(sql->GetDataSet());
        e.SammlerGUID.clear();
        AddEintrag(e);
    }
    sql->Close();
}

// Rows and prepared values must grow together, since MatchEintrag pairs them by index. The
// collector sums are stale from here until the next match.
void TObjAbgleich::AddBuchung(const TOneBuchung& b)
{
    TOneAbgleichBuchung a;
    static_cast<TOneBuchung&>(a) = b;
    a.TmpID = 0;
    m_buchungen.push_back(a);
    m_bv.push_back(Vorbereiten(b));
    m_sammlerAlt = true;
}

void TObjAbgleich::AddEintrag(const TOneBuchung& e)
{
    TOneAbgleichBuchung a;
    static_cast<TOneBuchung&>(a) = e;
    m_eintraege.push_back(a);
    m_ev.push_back(Vorbereiten(e));
}

// Adds the prepared integers and divides once at the end, so no rounding error builds up. An
// unknown guid gives 0.
double TObjAbgleich::SummeSammler(const QString& guid) const
{
    std::int64_t s = 0;
    for (size_t i = 0; i < m_buchungen.size(); ++i)
        if (m_buchungen[i].SammlerGUID == guid)
            s += m_bv[i].betrag;
    return double(s) / 1000.0;
}

void TObjAbgleich::MatchEintrag(int index)
{
    // Cleared before the early return, so a refused call does not leave the previous entry's hit
    // standing.
    m_trefferId = 0;
    m_eindeutig = false;
    m_sammlerTreffer = false;
    m_trefferSammlerGuid.clear();
    // Abgleichgenauigkeit -1: the account takes no part; a threshold of -1 would let anything match.
    if (!m_teilnahme || index < 0 || index >= int(m_eintraege.size()))
        return;
    const TVorbereitet& e = m_ev[size_t(index)];
    if (m_sammlerAlt) {
        m_sammler.clear();
        for (size_t i = 0; i < m_buchungen.size(); ++i)
            if (!m_buchungen[i].SammlerGUID.isEmpty())
                m_sammler[m_buchungen[i].SammlerGUID] += m_bv[i].betrag;
        m_sammlerAlt = false;
    }

    int max = 0;
    int sammlerId = 0;
    const std::int64_t eAdresse = m_eintraege[size_t(index)].EmpfAdressId;
    for (size_t i = 0; i < m_buchungen.size(); ++i) {
        TOneAbgleichBuchung& b = m_buchungen[i];
        const TVorbereitet& v = m_bv[i];
        b.SetPunkte(0);
        const std::int64_t diff = std::llabs(e.betrag - v.betrag);
        if (diff <= kToleranz)
            b.AddPunkte(3);
        const qint64 tage = std::llabs(e.tag - v.tag);
        if (tage == 0)
            b.AddPunkte(2);
        else if (tage <= 3)
            b.AddPunkte(1);
        if (eAdresse != 0 && eAdresse == b.EmpfAdressId)
            b.AddPunkte(1);
        int treffer = 0;
        // The entry's line must occur inside the same line of the booking, not the other way
        // round. Empty lines are skipped because contains would be true for them.
        if (!e.z0.isEmpty() && v.z0.contains(e.z0)) {
            b.AddPunkte(1);
            ++treffer;
        }
        if (!e.z1.isEmpty() && v.z1.contains(e.z1)) {
            b.AddPunkte(1);
            ++treffer;
        }
        // Only when neither line matched in its own place are both sought in the whole text, so
        // the purpose brings two points at the most.
        if (treffer == 0) {
            if (!e.z0.isEmpty() && v.v.contains(e.z0))
                b.AddPunkte(1);
            if (!e.z1.isEmpty() && v.v.contains(e.z1))
                b.AddPunkte(1);
        }
        // max still holds the best of the bookings before this one, so the bonus is given only
        // while none of them reached the threshold. With a threshold of 5, a member on the same
        // day (2) with the same address (1) gets 2 more and ends at 5; later members then get no
        // bonus.
        if (max < m_minPunkte && diff > kToleranz && !b.SammlerGUID.isEmpty() && !m_sammlerSeparat) {
            if (std::llabs(e.betrag - m_sammler.value(b.SammlerGUID)) < kToleranz) {
                b.AddPunkte(2);
                m_sammlerTreffer = true;
                sammlerId = b.BuchungID;
            }
        }
        max = std::max(max, b.Punkte);
    }
    int anzahl = 0;
    for (const TOneAbgleichBuchung& b : m_buchungen) {
        // Ties at the best score are all counted: the first in load order supplies the hit, and a
        // second one makes it not unique.
        if (b.Punkte != max || max < m_minPunkte)
            continue;
        if (m_trefferId == 0) {
            m_trefferId = b.BuchungID;
            m_trefferSammlerGuid = b.SammlerGUID;
        }
        ++anzahl;
    }
    // Another booking may have outscored the one with the bonus, so the flag survives only if the
    // reported hit is the booking that received the bonus last.
    m_sammlerTreffer = m_sammlerTreffer && m_trefferId == sammlerId;
    m_eindeutig = anzahl == 1;
}

} // namespace px::bookings
