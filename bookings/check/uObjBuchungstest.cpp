/*
 * Compares the turnovers a bank reports for an account with the bookings stored for it, lists the
 * differences as rows with repair links, and carries out those repairs. LadeKonto supplies the
 * account, old fetch date and period that the later steps work with. Pruefen optionally fetches
 * through Holen, lets Vergleichen pair both sides into Umsaetze, RealeBuchungen and m_zeilen, and
 * then settles the opening balance. Beheben collects the links of the open rows, and
 * AnkerAusfuehren sends each anchor to UmsatzUebernehmen or BuchungLoeschen, which mark the row as
 * settled. Failure texts travel in m_fehler.
 */
#include "bookings/check/uObjBuchungstest.h"

#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "bookings/rules/uObjRegeln.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "shell/main/uMainCommands.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <memory>

namespace px::bookings {

using namespace entities;

namespace {

TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }

// Drops the time of day from a day number, so 45000.75 gives 45000. Floor also goes down for
// negative values, where a plain cast would go towards zero.
qint64 Tag(double d) { return qint64(std::floor(d)); }
// Integers make amounts usable in a hash key: 12.34 becomes 12340 however the double was reached.
std::int64_t Tausendstel(double b) { return std::llround(b * 1000.0); }
// Sums are built from amounts rounded one by one to whole cents, so no binary fraction builds up
// and totals can be compared with ==.
std::int64_t Cent(double b) { return std::llround(b * 100.0); }

// The pairing key of a booking or turnover: value day, booking day, amount.
struct TSchluessel {
    qint64 valuta, buchung;
    std::int64_t betrag;
    bool operator==(const TSchluessel&) const = default;
};
// Must stay consistent with operator==, so it uses the same three fields. A collision costs time
// but pairs nothing wrongly, because equality decides. It has to live in the namespace of
// TSchluessel for QHash to find it.
size_t qHash(const TSchluessel& s, size_t seed = 0) { return ::qHash(s.valuta * 1000003 ^ s.buchung * 7919 ^ s.betrag, seed); }

// Serves bookings and turnovers alike, so both sides are rounded in the same way before they meet
// in the hash.
TSchluessel SchluesselVon(const TOneBuchung& b) { return {Tag(b.Valuta), Tag(b.Buchungsdatum), Tausendstel(b.Betrag)}; }

// LeseZeile reads by position, so the order here is part of its contract; a column put in the
// middle would shift the later fields.
const char* const kUmsatzSpalten = "TmpId, TextSchluessel, Betrag, Waehrung, EkDtValuta, EkDtBuchung, EmpfName, EmpfAdressId, EmpfBLZ, EmpfKtoNr, "
                                   "VZweckA, VZweckB";
// Positions 0 to 11 mirror the turnover columns in meaning; Art and SammlerGUID follow at 12 and
// 13 and are read for bookings alone.
const char* const kBuchungSpalten = "BuchungID, Vorgang, BetragEUR, Waehrung, Valuta, Buchungsdatum, Empfaenger, EmpfAdressId, EmpfBLZ, "
                                    "EmpfKontonummer, Verwendungszweck1bis8, Verwendungszweck9bis16, Art, SammlerGUID";

// Brings both tables into one record type so they can be compared field by field. The flag must
// fit the column list of the query, since it decides whether positions 12 and 13 are touched.
TOneBuchung LeseZeile(const TVXDataSet* d, int r, bool umsatz)
{
    TOneBuchung b;
    // The id goes into one of two fields. For a turnover BuchungID stays at its default, and
    // Vergleichen reads 0 there as "not yet paired".
    const int id = d->FieldAt(r, 0).AsInteger();
    if (umsatz)
        b.TmpID = id;
    else
        b.BuchungID = id;
    b.Vorgang = d->FieldAt(r, 1).AsString();
    b.Betrag = d->FieldAt(r, 2).AsFloat();
    b.Waehrung = d->FieldAt(r, 3).AsString();
    b.Valuta = d->FieldAt(r, 4).AsFloat();
    b.Buchungsdatum = d->FieldAt(r, 5).AsFloat();
    b.Empfaenger = d->FieldAt(r, 6).AsString();
    b.EmpfAdressId = d->FieldAt(r, 7).AsInteger();
    b.EmpfBLZ = d->FieldAt(r, 8).AsString();
    b.EmpfKontonummer = d->FieldAt(r, 9).AsString();
    b.Verwendungszweck1bis8 = d->FieldAt(r, 10).AsString();
    b.Verwendungszweck9bis16 = d->FieldAt(r, 11).AsString();
    if (!umsatz) {
        b.Art = d->FieldAt(r, 12).AsInteger();
        b.SammlerGUID = d->FieldAt(r, 13).AsString();
    }
    return b;
}

// An answer without RC counts as 0 and thereby as success, because the callers treat negative
// codes as failure.
int Rc(const tKeyValueBearbeitung& a)
{
    const int rc = a.GetInteger(QStringLiteral("RC"));
    return rc == tKeyValueBearbeitung::NoInteger ? 0 : rc;
}

QString RcText(const tKeyValueBearbeitung& a, const QString& ersatz)
{
    const QString t = a.GetString(QStringLiteral("RCText"));
    return t.isEmpty() ? ersatz : t;
}

} // namespace

// The anchor stands between the first two quotation marks, where AnkerName looks for it, so it
// must not contain one itself.
QString BuchungstestLink(const QString& anker, const QString& caption)
{
    return QStringLiteral("<a href\"%1\">%2</a>").arg(anker, caption);
}

// Counterpart of BuchungstestLink: a link made with the anchor Umsatz=add3 yields Umsatz=add3
// again. If either quotation mark is missing the result is empty, which AnkerAusfuehren reports as
// an unknown repair.
QString AnkerName(const QString& link)
{
    const qsizetype a = link.indexOf(QLatin1Char('"'));
    if (a < 0)
        return {};
    const qsizetype b = link.indexOf(QLatin1Char('"'), a + 1);
    return b < 0 ? QString() : link.mid(a + 1, b - a - 1);
}

bool TObjBuchungstest::LadeKonto(int kontoId)
{
    if (!GlobalDatabase)
        return false;
    auto q = NamedSql(GlobalDatabase, QStringLiteral("TObjBuchungstest"));
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT Bankkontostand, OnlineZeitraum, LUAbfrage, LUAbfrageCount, SammlerSeparat FROM KontoIntern "
                                  "WHERE KontoID = :k;"),
                   {BindInt(QStringLiteral("k"), kontoId)}))
        return false;
    const TVXDataSet* d = q->GetDataSet();
    // Assigned after the query has succeeded, so a failed load leaves the values of the previous
    // account as they were.
    KontoID = kontoId;
    Bankkontostand = d->FieldAt(0, 0).AsFloat();
    OnlineZeitraum = d->FieldAt(0, 1).AsInteger();
    // Keeps the fetch date from before Holen moves it back. Vergleichen and Anzeigen use it as the
    // limit between older and newer turnovers.
    AlteLUAbfrage = d->FieldAt(0, 2).AsFloat();
    AlterLUAbfrageCount = d->FieldAt(0, 3).AsInteger();
    SammlerSeparat = d->FieldAt(0, 4).AsInteger() != 0;
    return true;
}

// Writes date and count together, both for moving the fetch date back and for restoring it.
// Without a database or a positive KontoID nothing happens and the caller is not told.
void TObjBuchungstest::LUAbfrageSchreiben(double luAbfrage, int count) const
{
    if (!GlobalDatabase || KontoID <= 0)
        return;
    auto q = NamedSql(GlobalDatabase, QStringLiteral("TObjBuchungstest"));
    ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET LUAbfrage = :d, LUAbfrageCount = :c WHERE KontoID = :k;"),
              {BindDate(QStringLiteral("d"), luAbfrage), BindInt(QStringLiteral("c"), count), BindInt(QStringLiteral("k"), KontoID)});
}

// The fetch of the whole online period: the account's fetch date goes back by the period so that the
// statement request asks for all of it; on any failure the old date and count go back in.
bool TObjBuchungstest::Holen()
{
    // Declared outside the try block because the restore at the end needs them after an exception
    // too.
    double altLU = 0;
    int altCount = 0;
    // Turns true once the date has really been changed. Without it, a failure before that point
    // would write the zeros above over the account's own values.
    bool umgestellt = false;
    bool ok = false;
    try {
        if (!GlobalDatabase)
            throw std::runtime_error("Keine Datenbank geöffnet.");
        auto q = NamedSql(GlobalDatabase, QStringLiteral("TObjBuchungstest"));
        if (!OpenBound(q.get(), QStringLiteral("SELECT LUAbfrage, LUAbfrageCount, SammlerSeparat FROM KontoIntern WHERE KontoID = :k;"),
                       {BindInt(QStringLiteral("k"), KontoID)}))
            throw std::runtime_error("Das Konto gibt es nicht.");
        altLU = q->GetDataSet()->FieldAt(0, 0).AsFloat();
        altCount = q->GetDataSet()->FieldAt(0, 1).AsInteger();
        SammlerSeparat = q->GetDataSet()->FieldAt(0, 2).AsInteger() != 0;
        q->Close();
        // With a period of 90 days and a current day number of 45000.5, the stored date becomes
        // 44910.5.
        LUAbfrageSchreiben(nowDayNumber() - OnlineZeitraum, 0);
        umgestellt = true;

        // The services are optional callbacks. Throwing when one is absent leads to the common
        // failure path, which frees the buttons and puts the old date back.
        shell::TShellDienste& d = shell::ShellDienste();
        if (!d.QueueKontoAbfrage || (!d.SendKontoAbfrage && !d.SendAusgangskorb))
            throw std::runtime_error("Der Umsatzabruf ist in dieser Ausgabe nicht verfügbar.");
        if (!d.QueueKontoAbfrage(KontoID, true))
            throw std::runtime_error("Die Umsatzabfrage konnte nicht in den Ausgangskorb gestellt werden.");
        if (Anzeige.KnoepfeFreigeben)
            Anzeige.KnoepfeFreigeben(false);
        // The comparison needs every turnover of the period, those booked long ago too, and they
        // must stay in the inbox: the run neither filters nor takes them over.
        struct TAlle {
            TDzoEingangsKorb* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
            // Constructor and destructor switch the setting on and off, so it is reset even if
            // sending throws. The object lives until the end of the try block, so the setting
            // still holds while the rules are applied below.
            TAlle() { if (ek) ek->SetAlleUmsaetzeSpeichern(true); }
            ~TAlle() { if (ek) ek->SetAlleUmsaetzeSpeichern(false); }
        } alle;
        QString grund;
        // The request for the single account is preferred and can give a reason. The outbox run is
        // the fallback and gives none, so the general text is used for it.
        ok = d.SendKontoAbfrage ? d.SendKontoAbfrage(KontoID, grund) : d.SendAusgangskorb();
        if (!ok)
            m_fehler = grund.isEmpty() ? QStringLiteral("Der Sendelauf ist fehlgeschlagen.") : grund;
        if (Anzeige.KnoepfeFreigeben)
            Anzeige.KnoepfeFreigeben(true);
        if (ok) {
            // Read again after the send run, as the value from LadeKonto predates it. Pruefen
            // derives the opening balance from this figure.
            Bankkontostand = FirstFloat(q.get(), QStringLiteral("SELECT Bankkontostand FROM KontoIntern WHERE KontoID = :k;"),
                                        {BindInt(QStringLiteral("k"), KontoID)}, 0);
            // The send run may leave the entries without the rules' work rows the comparison reads.
            const double eintraege = FirstFloat(q.get(), QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoId = :k AND Vorgang = 102;"),
                                                {BindInt(QStringLiteral("k"), KontoID)}, 0);
            const double temp = FirstFloat(q.get(), QStringLiteral("SELECT Count(*) FROM EingangskorbTemp WHERE KontoId = :k AND Vorgang = 102;"),
                                           {BindInt(QStringLiteral("k"), KontoID)}, 0);
            // With 40 inbox entries and 35 work rows the rules are applied; with equal counts the
            // step is skipped.
            if (temp < eintraege && d.ApplyRegelnEingangskorb)
                d.ApplyRegelnEingangskorb(KontoID);
        }
    } catch (const std::exception& e) {
        m_fehler = QString::fromUtf8(e.what());
        ok = false;
        if (Anzeige.KnoepfeFreigeben)
            Anzeige.KnoepfeFreigeben(true);
    }
    // Placed after the catch so that it covers both a send that reported failure and an exception.
    // After a success this method does not put the old date back.
    if (!ok && umgestellt)
        LUAbfrageSchreiben(altLU, altCount);
    return ok;
}

// Returns true in every case; the outcome has to be read from UmsatzAbfrageOK, m_fehler and the
// rows. If no fetch was asked for, or it failed, there is no comparison, but the cleanup and the
// opening balance are still handled.
bool TObjBuchungstest::Pruefen()
{
    UmsatzAbfrageOK = false;
    if (UmsatzAbfrage)
        UmsatzAbfrageOK = Holen();
    if (UmsatzAbfrageOK) {
        Vergleichen();
        // ErsterTag is still 0 when Vergleichen found no turnovers, and AlteLUAbfrage is 0 when
        // the account had no earlier fetch. In either case the comparison gives no usable result.
        UmsatzAbfrageOK = AlteLUAbfrage != 0 && ErsterTag != 0;
        if (!UmsatzAbfrageOK)
            m_fehler = AlteLUAbfrage == 0 ? QStringLiteral("Für das Konto wurden noch nie Kontoumsätze abgerufen.")
                                          : QStringLiteral("Die Bank hat für den Zeitraum keine Kontoumsätze geliefert.");
    }
    // Has to follow the decision on UmsatzAbfrageOK, since the cut-off date depends on it.
    KursiveBereinigen();
    // An account that already has real bookings gets no opening balance. This also replaces the
    // plain turnover sum that Vergleichen left in Eroeffnungssaldo.
    if (HatRealeBuchungen())
        Eroeffnungssaldo = 0;
    else if (UmsatzAbfrageOK) {
        std::int64_t summe = 0;
        for (const TOneBuchung& u : Umsaetze)
            summe += Cent(u.Betrag);
        // The balance before the first turnover is today's balance less all movements: 500.00 with
        // turnovers of -120.00 in total gives 620.00.
        Eroeffnungssaldo = double(Cent(Bankkontostand) - summe) / 100.0;
    } else
        Eroeffnungssaldo = 0;
    return true;
}

// Rebuilds all results from scratch, so positions and row numbers of an earlier run are no longer
// valid afterwards. Without a database or turnovers it returns false with ErsterTag at 0.
bool TObjBuchungstest::Vergleichen()
{
    Eroeffnungssaldo = 0;
    m_zeilen.clear();
    m_naechsteRecId = 1;
    RealeBuchungen.clear();
    Umsaetze.clear();
    ErsterTag = 0;
    if (!GlobalDatabase)
        return false;
    auto q = NamedSql(GlobalDatabase, QStringLiteral("TObjBuchungstest"));
    std::int64_t summe = 0;
    // The position in Umsaetze becomes the UmsatzID and the number in the repair anchor, so the
    // vector must keep this order until the repairs are done.
    if (OpenBound(q.get(),
                  QStringLiteral("SELECT %1 FROM EingangskorbTemp WHERE KontoId = :k AND Vorgang = 102 ORDER BY TmpId;").arg(QLatin1String(kUmsatzSpalten)),
                  {BindInt(QStringLiteral("k"), KontoID)})) {
        const TVXDataSet* d = q->GetDataSet();
        Umsaetze.reserve(size_t(d->RecordCount()));
        for (int r = 0; r < d->RecordCount(); ++r) {
            Umsaetze.push_back(LeseZeile(d, r, true));
            summe += Cent(Umsaetze.back().Betrag);
        }
    }
    q->Close();
    if (Umsaetze.empty())
        return false;
    Eroeffnungssaldo = double(summe) / 100.0;

    if (OpenBound(q.get(),
                  QStringLiteral("SELECT %1 FROM Buchung WHERE KontoID = :k AND Standort = 3 AND SplittID = 0 ORDER BY Valuta, BuchungID;")
                      .arg(QLatin1String(kBuchungSpalten)),
                  {BindInt(QStringLiteral("k"), KontoID)})) {
        const TVXDataSet* d = q->GetDataSet();
        RealeBuchungen.reserve(size_t(d->RecordCount()));
        for (int r = 0; r < d->RecordCount(); ++r)
            RealeBuchungen.push_back(LeseZeile(d, r, false));
    }
    q->Close();

    // The inbox is ordered by TmpId and not by date, so the earliest booking day has to be
    // searched for.
    qint64 erster = Tag(Umsaetze.front().Buchungsdatum);
    for (const TOneBuchung& u : Umsaetze)
        erster = std::min(erster, Tag(u.Buchungsdatum));
    // Capped at today: if the turnovers all carry later dates, the bookings from today on are
    // still compared.
    ErsterTag = double(std::min(erster, Tag(todayDayNumber())));

    // Leads from a row back to its full booking. Positions cannot serve for this, because older
    // bookings get no row and the rows are sorted.
    QHash<int, size_t> buchungIndex;
    for (size_t i = 0; i < RealeBuchungen.size(); ++i) {
        const TOneBuchung& b = RealeBuchungen[i];
        // The turnovers do not reach back this far. Without this skip, each older booking would
        // look unmatched and be offered for deletion.
        if (b.Buchungsdatum < ErsterTag)
            continue;
        TBuchungstestZeile z;
        z.BuchungID = b.BuchungID;
        z.Valuta = b.Valuta;
        z.Betrag = b.Betrag;
        z.EAName = b.Empfaenger;
        z.VZweck = b.Verwendungszweck1bis8.left(27);
        z.SammlerGUID = b.SammlerGUID;
        NeueZeile(z);
        buchungIndex.insert(b.BuchungID, i);
    }
    // Sorted before pairing, so among bookings with the same key the one with the lower Valuta
    // takes its turnover first.
    Sortieren();

    // The turnovers by key, each list in inbox order; `erste` skips the paired prefix.
    struct TFach {
        std::vector<int> pos;
        size_t erste = 0;
    };
    QHash<TSchluessel, TFach> faecher;
    faecher.reserve(qsizetype(Umsaetze.size()));
    for (size_t i = 0; i < Umsaetze.size(); ++i)
        faecher[SchluesselVon(Umsaetze[i])].pos.push_back(int(i));

    // Each booking takes the first free turnover in its bucket whose payee fits. With two
    // turnovers of -50.00 on the same days, the first two such bookings take one each; a third
    // finds none and gets a delete link.
    for (TBuchungstestZeile& z : m_zeilen) {
        const TOneBuchung& b = RealeBuchungen[buchungIndex.value(z.BuchungID)];
        bool gefunden = false;
        auto it = faecher.find(SchluesselVon(b));
        if (it != faecher.end()) {
            TFach& f = it.value();
            const QString name = regeln::AsciiGross(b.Empfaenger);
            for (size_t k = f.erste; k < f.pos.size(); ++k) {
                TOneBuchung& u = Umsaetze[size_t(f.pos[k])];
                if (u.BuchungID != 0)
                    continue;
                // A turnover without a payee fits any name. One that is passed over here stays
                // free for a later booking with the same key.
                if (!u.Empfaenger.isEmpty() && !EmpfaengerIgnorieren && regeln::AsciiGross(u.Empfaenger) != name)
                    continue;
                u.BuchungID = b.BuchungID;
                gefunden = true;
                // Moves over the paired prefix alone. With positions {0, 1}, pairing 1 first
                // leaves `erste` at 0; once 0 is paired it jumps to 2. Paired entries further back
                // are caught by the BuchungID test above.
                while (f.erste < f.pos.size() && Umsaetze[size_t(f.pos[f.erste])].BuchungID != 0)
                    ++f.erste;
                break;
            }
        }
        // An unmatched booking with Art 4 keeps its row as it was inserted and gets no delete
        // link.
        if (!gefunden && b.Art != 4) {
            z.Typ = 1;
            z.State = false;
            z.Link = BuchungstestLink(QStringLiteral("Buchung=del%1").arg(z.BuchungID), QStringLiteral("Aus Konto löschen"));
        }
    }

    for (size_t i = 0; i < Umsaetze.size(); ++i) {
        TOneBuchung& u = Umsaetze[i];
        if (u.BuchungID != 0)
            continue;
        // -1 marks a turnover that was looked at and has no booking, as distinct from 0 for one
        // still open to pairing.
        u.BuchungID = -1;
        TBuchungstestZeile z;
        // This is the position in Umsaetze, not the TmpID. BuchungID stays untouched in the row,
        // because ZeileMitUmsatz looks for 0 there.
        z.UmsatzID = int(i);
        z.Typ = 2;
        z.State = false;
        z.Valuta = u.Valuta;
        z.Betrag = u.Betrag;
        z.EAName = u.Empfaenger;
        z.VZweck = u.Verwendungszweck1bis8.left(27);
        const QString link = BuchungstestLink(QStringLiteral("Umsatz=add%1").arg(i), QStringLiteral("Ins Konto übernehmen"));
        // With an old fetch date of 45000, a turnover valued 45000 gets the limit link and one
        // valued 44999 the ordinary link. ReparaturLinks can thereby offer the newer ones
        // separately.
        if (u.Valuta >= AlteLUAbfrage)
            z.GrenzLink = link;
        else
            z.Link = link;
        NeueZeile(z);
    }
    // The turnover rows were appended at the end. The sort is stable, so at equal Valuta they come
    // after the booking rows.
    Sortieren();

    if (!SammlerSeparat)
        SammlerAbgleichen();
    Anzeigen();
    return true;
}

// Settles cases where the bank reports one total while the account holds its parts. A missing
// turnover of -300.00 and three unmatched bookings of -100.00, -120.00 and -80.00 with one
// SammlerGUID cancel out: the bookings become settled and the turnover row goes.
void TObjBuchungstest::SammlerAbgleichen()
{
    // Both lists hold positions in m_zeilen, so no row may be erased until the loops are through.
    std::vector<size_t> umsaetze, teile;
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        if (m_zeilen[i].Typ == 2)
            umsaetze.push_back(i);
        else if (m_zeilen[i].Typ == 1 && !m_zeilen[i].SammlerGUID.isEmpty())
            teile.push_back(i);
    }
    if (umsaetze.empty() || teile.empty())
        return;
    // The collection's own copy of the group: a resolved group leaves it.
    QHash<size_t, QString> gruppe;
    for (size_t p : teile)
        gruppe.insert(p, m_zeilen[p].SammlerGUID);
    std::vector<size_t> weg;
    for (size_t t : umsaetze) {
        for (size_t p : teile) {
            // A copy is needed: clearing the group below also empties the entry of p, and the
            // comparison must go on with the old value.
            const QString guid = gruppe.value(p);
            if (guid.isEmpty() || Tag(m_zeilen[p].Valuta) != Tag(m_zeilen[t].Valuta))
                continue;
            std::int64_t summe = 0;
            // Adds up the parts that are still unmatched. A part already paired with a turnover of
            // its own is not in `teile` and does not count.
            for (size_t k : teile)
                if (gruppe.value(k) == guid)
                    summe += Cent(m_zeilen[k].Betrag);
            if (summe != Cent(m_zeilen[t].Betrag))
                continue;
            for (size_t k : teile)
                if (gruppe.value(k) == guid) {
                    gruppe[k].clear();
                    InOrdnung(m_zeilen[k]);
                }
            weg.push_back(t);
            // One turnover settles at most one group; further groups with the same sum remain for
            // later turnovers.
            break;
        }
    }
    std::sort(weg.begin(), weg.end());
    // Erased from the back so that the smaller positions stay valid: for {2, 5}, row 5 goes before
    // row 2.
    for (auto it = weg.rbegin(); it != weg.rend(); ++it)
        m_zeilen.erase(m_zeilen.begin() + qsizetype(*it));
}

void TObjBuchungstest::KursiveBereinigen()
{
    TDzoBuchung* b = Buchungen();
    if (!b || KontoID <= 0)
        return;
    // After a successful comparison the old fetch date is the limit. Otherwise it lies 90 days
    // back, so day 45000 gives 44910.
    const double grenze = UmsatzAbfrageOK ? double(Tag(AlteLUAbfrage)) : double(Tag(todayDayNumber()) - 90);
    b->DeleteKursiveVor(KontoID, grenze);
}

bool TObjBuchungstest::HatRealeBuchungen() const
{
    if (!GlobalDatabase)
        return false;
    auto q = NamedSql(GlobalDatabase, QStringLiteral("TObjBuchungstest"));
    return OpenBound(q.get(), QStringLiteral("SELECT BuchungID FROM Buchung WHERE SplittID = 0 AND KontoID = :k AND Standort = 3 LIMIT 1;"),
                     {BindInt(QStringLiteral("k"), KontoID)});
}

// Passes the rows to the display callbacks, each of which may be unset, and works out Fehler anew.
// Fehler is determined even when DetailsZeigen is off and no row is shown.
void TObjBuchungstest::Anzeigen()
{
    Fehler = false;
    const bool grenze = std::any_of(m_zeilen.begin(), m_zeilen.end(), [](const TBuchungstestZeile& z) { return !z.GrenzLink.isEmpty(); });
    if (Anzeige.ListeSperren)
        Anzeige.ListeSperren();
    // A value no real day has, so the first row opens a day heading.
    qint64 tag = std::numeric_limits<qint64>::min();
    bool grenzTagGezeigt = false;
    for (const TBuchungstestZeile& z : m_zeilen) {
        if (DetailsZeigen) {
            if (Tag(z.Valuta) != tag) {
                tag = Tag(z.Valuta);
                // Inserted once, ahead of the first day whose leading row reaches the old fetch
                // date, and dropped if no row has a limit link. It relies on the rows being sorted
                // by Valuta.
                if (grenze && !grenzTagGezeigt && z.Valuta >= AlteLUAbfrage) {
                    grenzTagGezeigt = true;
                    if (Anzeige.AddTag)
                        Anzeige.AddTag(double(Tag(AlteLUAbfrage)));
                    if (Anzeige.AddZeile)
                        Anzeige.AddZeile(QStringLiteral("GRENZTAG"), QString(), 0,
                                         QStringLiteral("<a href=\"Grenztag\">Ab Grenztag reparieren</a>"));
                }
                if (Anzeige.AddTag)
                    Anzeige.AddTag(double(tag));
            }
            // Rows with a limit link show no link of their own here; the GRENZTAG entry stands for
            // them together.
            if (Anzeige.AddZeile)
                Anzeige.AddZeile(z.EAName, z.VZweck, z.Betrag, z.Link);
        }
        if (!z.State)
            Fehler = true;
    }
    if (Anzeige.ListeFreigeben)
        Anzeige.ListeFreigeben();
}

// Searches for a booking that fits the turnover, then takes one of three ways: create a booking,
// update the single match, or update all parts of a matched group. The row is marked as settled
// after the commit, so a failure leaves it open for another attempt.
bool TObjBuchungstest::UmsatzUebernehmen(int umsatzId)
{
    m_fehler.clear();
    TDzoBuchung* b = Buchungen();
    if (!b || !GlobalDatabase || umsatzId < 0 || umsatzId >= int(Umsaetze.size()))
        return false;
    const TOneBuchung& t = Umsaetze[size_t(umsatzId)];
    try {
        TObjAbgleich abgleich;
        abgleich.SetKonto(KontoID);
        abgleich.LoadKontoParameter();
        abgleich.LoadBuchungen();
        abgleich.LoadEingangskorb(t.TmpID, true);
        abgleich.MatchEintrag(0);
        QList<int> ziele;
        bool sammler = false;
        // An ambiguous match counts like none: `ziele` stays empty and a new booking is created,
        // so no doubtful booking is overwritten.
        if (abgleich.Eindeutig()) {
            if (abgleich.SammlerTreffer() && !abgleich.TrefferSammlerGUID().isEmpty()) {
                sammler = true;
                // For a group the hit stands for all its parts, so the ids of all loaded bookings
                // with that GUID are collected.
                for (const TOneAbgleichBuchung& k : abgleich.Buchungen())
                    if (k.SammlerGUID == abgleich.TrefferSammlerGUID())
                        ziele << k.BuchungID;
            } else
                ziele << abgleich.TrefferID();
        }

        auto q = NamedSql(GlobalDatabase, QStringLiteral("TObjBuchungstest"));
        if (!OpenBound(q.get(),
                       QStringLiteral("SELECT EkDtBuchung, EkDtValuta, EmpfName, EmpfKtoNr, EmpfBLZ, EmpfAdressId, Betrag, Waehrung, MwstSatz, "
                                      "VZweckA, VZweckB, TextSchluessel, KategorieId1, KategorieId2, KategorieId3, KategorieId4, "
                                      "KategorieId5, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, Umbuchen, Splitten, "
                                      "HypoSplit, SpUmBuchId FROM EingangskorbTemp WHERE TmpId = :t;"),
                       {BindInt(QStringLiteral("t"), t.TmpID)})) {
            m_fehler = QStringLiteral("Der Umsatz ist nicht mehr im Eingangskorb.");
            return false;
        }
        const TVXDataSet* d = q->GetDataSet();
        // Access is by column position of the SELECT above: 11 is TextSchluessel, 12 to 16 the
        // category ids, 17 to 21 their names, 22 to 24 the three follow-up flags and 25
        // SpUmBuchId.
        auto f = [&](int c) { return d->FieldAt(0, c); };
        // The payee found or made, the take-over and what it brings along are one change.
        TVXTransaction tx(GlobalDatabase);
        QString empfaenger = f(2).AsString();
        QString kto = f(3).AsString(), blz = f(4).AsString();
        int adresse = f(5).AsInteger();
        // Without a linked address, the payee is looked up from name and bank details. The call
        // works on the local variables, so the requests below use whatever it put there, and a
        // non-empty found name replaces the bank's.
        if (adresse == 0) {
            if (auto* adr = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)) {
                bool eigen = false;
                int buchungId = 0;
                QString gefunden;
                adr->FindOrCreateEmpfaenger(false, true, false, empfaenger, blz, kto, eigen, adresse, buchungId, gefunden);
                if (!gefunden.isEmpty())
                    empfaenger = gefunden;
            }
        }
        const double buchungsdatum = b->GetMaxBuchungsdatumAmTag(KontoID, f(0).AsFloat());
        const double valuta = b->GetMaxValutaAmTag(KontoID, f(1).AsFloat());
        const int status = ObjUser().GetHervorheben() ? 10 : 0;
        const QString vzA = f(9).AsString(), vzB = f(10).AsString(), vorgang = f(11).AsString();

        // Common sending step for the three ways: a negative RC becomes m_fehler and false. The
        // rollback is left to the caller.
        auto senden = [&](tKeyValueBearbeitung& rq, tKeyValueBearbeitung& an) {
            rq.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
            b->ExecuteAktion(rq, an);
            if (Rc(an) < 0) {
                m_fehler = RcText(an, QStringLiteral("Der Umsatz konnte nicht übernommen werden."));
                return false;
            }
            return true;
        };
        if (ziele.isEmpty()) {
            QString kontoname;
            {
                auto k = NamedSql(GlobalDatabase, QStringLiteral("TObjBuchungstest"));
                if (OpenBound(k.get(), QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :k;"), {BindInt(QStringLiteral("k"), KontoID)}))
                    kontoname = k->GetDataSet()->FieldAt(0, 0).AsString();
            }
            tKeyValueBearbeitung rq, an;
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            rq.AddInteger(QStringLiteral("Standort"), 3);
            rq.AddInteger(QStringLiteral("KontoId"), KontoID);
            rq.AddInteger(QStringLiteral("EmpfAdressID"), adresse);
            rq.AddFloat(QStringLiteral("Buchungsdatum"), buchungsdatum);
            rq.AddFloat(QStringLiteral("Valuta"), valuta);
            rq.AddString(QStringLiteral("Inhaberkontoname"), kontoname);
            rq.AddString(QStringLiteral("EmpfBLZ"), blz);
            rq.AddString(QStringLiteral("EmpfKontonummer"), kto);
            rq.AddString(QStringLiteral("Empfaenger"), empfaenger);
            rq.AddFloat(QStringLiteral("BetragEur"), f(6).AsFloat());
            rq.AddString(QStringLiteral("Waehrung"), f(7).AsString());
            rq.AddFloat(QStringLiteral("MwstSatz"), f(8).AsFloat());
            rq.AddString(QStringLiteral("Verwendungszweck1bis8"), vzA);
            if (!vzB.isEmpty())
                rq.AddString(QStringLiteral("Verwendungszweck9bis16"), vzB);
            rq.AddString(QStringLiteral("Vorgang"), vorgang);
            for (int n = 1; n <= 5; ++n) {
                // For n = 1 these are columns 12 and 17, for n = 5 columns 16 and 21.
                rq.AddInteger(QStringLiteral("KategorieID%1").arg(n), f(11 + n).AsInteger());
                rq.AddString(QStringLiteral("Kategorie%1").arg(n), f(16 + n).AsString());
            }
            rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
            rq.AddInteger(QStringLiteral("Status"), status);
            rq.AddInteger(QStringLiteral("Art"), 19);
            if (!senden(rq, an)) {
                tx.Rollback();
                return false;
            }
            const int neu = an.GetIntegerDef(QStringLiteral("BuchungID"), 0);
            const int vorlage = f(25).AsInteger();
            if (neu > 0) {
                // At most one follow-up is carried out. A transfer needs a counter account that
                // exists and is not this account; otherwise the split flags are tried next.
                if (f(22).AsInteger() != 0 && b->GetGegenkontoIDByID(vorlage) != KontoID && b->GetGegenkontoIDByID(vorlage) > 0)
                    b->CreateUmbuchung(neu, b->GetGegenkontoIDByID(vorlage), false);
                else if (f(23).AsInteger() != 0 && vorlage > 0)
                    b->CreateSplittbuchungen(neu, vorlage, true);
                else if (f(24).AsInteger() != 0 && vorlage > 0)
                    b->SplitKreditRate(neu, vorlage);
            }
        } else if (!sammler) {
            tKeyValueBearbeitung rq, an;
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
            rq.AddInteger(QStringLiteral("Standort"), 3);
            rq.AddInteger(QStringLiteral("KontoId"), KontoID);
            rq.AddInteger(QStringLiteral("BuchungID"), ziele.first());
            rq.AddFloat(QStringLiteral("Buchungsdatum"), buchungsdatum);
            rq.AddFloat(QStringLiteral("Valuta"), valuta);
            rq.AddFloat(QStringLiteral("BetragEur"), f(6).AsFloat());
            rq.AddInteger(QStringLiteral("Status"), status);
            // An empty value is not sent, so it is not part of the edit.
            if (!vorgang.isEmpty())
                rq.AddString(QStringLiteral("Vorgang"), vorgang);
            rq.AddInteger(QStringLiteral("Art"), 19);
            QString alt = b->GetVerwendungszweckByID(ziele.first());
            const QString neu = vzA + vzB;
            // The bank's text is appended when it differs from the stored one, ignoring case and
            // outer blanks. The check keeps an identical text from being added twice.
            if (regeln::AsciiGross(alt.trimmed()) != regeln::AsciiGross(neu.trimmed())) {
                // Fills up to the next multiple of 27 so that the bank's text starts on a fresh
                // segment: 40 characters become 54, while 54 stay as they are.
                if (!alt.isEmpty() && alt.size() % 27 != 0)
                    alt = alt.leftJustified((alt.size() / 27 + 1) * 27, QLatin1Char(' '));
                const QString text = alt + neu;
                // 216 is 8 times 27, the first eight segments. The next 216 go into the second
                // field, and anything beyond 432 characters is dropped.
                rq.AddString(QStringLiteral("Verwendungszweck1bis8"), text.left(216));
                const QString rest = text.mid(216, 216);
                // Trailing blanks are cut from the second part, and if nothing else remains the
                // field is not sent.
                qsizetype ende = rest.size();
                while (ende > 0 && rest.at(ende - 1).isSpace())
                    --ende;
                if (ende > 0)
                    rq.AddString(QStringLiteral("Verwendungszweck9bis16"), rest.left(ende));
            }
            if (!senden(rq, an)) {
                tx.Rollback();
                return false;
            }
        } else {
            // Amount and purpose text are left out on purpose: the turnover carries the total, and
            // sending it would overwrite the amount of each part. If one part is refused, the
            // changes to the earlier ones are rolled back as well.
            for (int id : ziele) {
                tKeyValueBearbeitung rq, an;
                rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
                rq.AddInteger(QStringLiteral("Standort"), 3);
                rq.AddInteger(QStringLiteral("KontoId"), KontoID);
                rq.AddInteger(QStringLiteral("BuchungID"), id);
                rq.AddFloat(QStringLiteral("Buchungsdatum"), buchungsdatum);
                rq.AddFloat(QStringLiteral("Valuta"), valuta);
                rq.AddInteger(QStringLiteral("Status"), status);
                if (!senden(rq, an)) {
                    tx.Rollback();
                    return false;
                }
            }
        }
        tx.Commit();
    } catch (const std::exception& e) {
        m_fehler = QStringLiteral("VerschiebeAbgeglicheneToBuchungsListe:\n") + QString::fromUtf8(e.what());
        return false;
    }
    // The row can be absent, because SammlerAbgleichen removes turnover rows it has settled; the
    // take-over itself still counts as done.
    if (TBuchungstestZeile* z = ZeileMitUmsatz(umsatzId))
        InOrdnung(*z);
    return true;
}

bool TObjBuchungstest::BuchungLoeschen(int buchungId)
{
    m_fehler.clear();
    TDzoBuchung* b = Buchungen();
    if (!b)
        return false;
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    rq.AddInteger(QStringLiteral("KontoID"), KontoID);
    rq.AddIntegerIdx(QStringLiteral("Id"), buchungId, 1);
    rq.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
    b->ExecuteAktion(rq, an);
    // A refused delete leaves the row open, so the repair does not claim it.
    if (Rc(an) < 0 || b->BuchungExistiert(buchungId)) {
        m_fehler = RcText(an, QStringLiteral("Die Buchung konnte nicht gelöscht werden."));
        return false;
    }
    if (TBuchungstestZeile* z = ZeileMitBuchung(buchungId))
        InOrdnung(*z);
    return true;
}

// The numbers 10 and 11 are the lengths of the two keywords, so Umsatz=add3 gives 3 and
// Buchung=del57 gives 57. The anchor has to begin with its keyword for the cut to fit; a remainder
// that is no number ends in false.
bool TObjBuchungstest::AnkerAusfuehren(const QString& anker)
{
    bool zahl = false;
    if (anker.contains(QLatin1String("Umsatz=add"), Qt::CaseInsensitive)) {
        const int id = anker.mid(10).toInt(&zahl);
        return zahl && UmsatzUebernehmen(id);
    }
    if (anker.contains(QLatin1String("Buchung=del"), Qt::CaseInsensitive)) {
        const int id = anker.mid(11).toInt(&zahl);
        return zahl && BuchungLoeschen(id);
    }
    m_fehler = QStringLiteral("Unbekannte Reparatur: %1").arg(anker);
    return false;
}

// Collects the links of the open rows. With nurGrenz these are the limit links alone; otherwise
// the ordinary link of a row is used and its limit link serves as the substitute.
QStringList TObjBuchungstest::ReparaturLinks(bool nurGrenz)
{
    QStringList links;
    for (const TBuchungstestZeile& z : m_zeilen) {
        if (z.State)
            continue;
        if (nurGrenz) {
            if (!z.GrenzLink.isEmpty())
                links << z.GrenzLink;
        } else if (!z.Link.isEmpty())
            links << z.Link;
        else if (!z.GrenzLink.isEmpty()) {
            links << z.GrenzLink;
            // A side effect to know about: as soon as a full repair includes a turnover from the
            // limit date on, this flag is switched off.
            LUAbfrageZuruecksetzen = false;
        }
    }
    QStringList geordnet;
    // Take-overs come first, then deletions, each group in row order and without duplicates. The
    // loop after it picks up links of another kind.
    for (const char* art : {"Umsatz=add", "Buchung=del"})
        for (const QString& l : std::as_const(links))
            if (l.contains(QLatin1String(art), Qt::CaseInsensitive) && !geordnet.contains(l))
                geordnet << l;
    for (const QString& l : std::as_const(links))
        if (!l.isEmpty() && !geordnet.contains(l))
            geordnet << l;
    return geordnet;
}

// Stops at the first failed repair. What was done before stays done and is listed in `erledigt`,
// so a partial result can be reported.
TReparaturErgebnis TObjBuchungstest::Beheben(bool nurGrenz, const TReparaturFortschritt& fortschritt)
{
    TReparaturErgebnis e;
    // Collected in full beforehand, because each successful repair clears the links of its row.
    const QStringList links = ReparaturLinks(nurGrenz);
    const bool mitFortschritt = links.size() >= kReparaturFortschrittAb;
    if (mitFortschritt && fortschritt.Start)
        fortschritt.Start(int(links.size()));
    for (const QString& link : links) {
        if (mitFortschritt && fortschritt.Schritt)
            fortschritt.Schritt();
        const QString anker = AnkerName(link);
        if (!AnkerAusfuehren(anker)) {
            e.ok = false;
            e.fehler = m_fehler;
            break;
        }
        e.erledigt << anker;
    }
    // Reached after a failure too, so a started progress display is closed in both cases.
    if (mitFortschritt && fortschritt.Ende)
        fortschritt.Ende();
    // The opening booking belongs to a complete and successful repair, so a run for the limit
    // links alone leaves it out. Comparing in cents ignores a residue such as 0.001.
    if (e.ok && !nurGrenz && Cent(Eroeffnungssaldo) != 0) {
        shell::TShellDienste& d = shell::ShellDienste();
        QString waehrung = QStringLiteral("EUR");
        if (GlobalDatabase) {
            auto q = NamedSql(GlobalDatabase, QStringLiteral("TObjBuchungstest"));
            if (OpenBound(q.get(), QStringLiteral("SELECT KontoWaehrung FROM KontoIntern WHERE KontoID = :k;"), {BindInt(QStringLiteral("k"), KontoID)}))
                waehrung = q->GetDataSet()->FieldAt(0, 0).AsString();
        }
        if (!d.CreateEroeffnungsbuchung) {
            e.ok = false;
            e.fehler = QStringLiteral("Die Eröffnungsbuchung ist in dieser Ausgabe nicht verfügbar.");
        } else {
            d.CreateEroeffnungsbuchung(KontoID, waehrung, Eroeffnungssaldo);
            // Set to zero so that calling Beheben again does not create a second opening booking.
            Eroeffnungssaldo = 0;
        }
    }
    return e;
}

// Numbers the stored copy, not the argument. Appending may move the rows in memory, so pointers
// from the two search methods must not be kept across this call.
int TObjBuchungstest::NeueZeile(const TBuchungstestZeile& z)
{
    m_zeilen.push_back(z);
    m_zeilen.back().RecID = m_naechsteRecId++;
    return m_zeilen.back().RecID;
}

// Rows with equal Valuta keep their order of insertion, which keeps the bookings in the order of
// the database query.
void TObjBuchungstest::Sortieren()
{
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [](const TBuchungstestZeile& a, const TBuchungstestZeile& b) { return a.Valuta < b.Valuta; });
}

// Settled rows have Typ 0 and are still found. The pointer holds until m_zeilen is changed.
TBuchungstestZeile* TObjBuchungstest::ZeileMitUmsatz(int umsatzId)
{
    for (TBuchungstestZeile& z : m_zeilen)
        if (z.Typ != 1 && z.UmsatzID == umsatzId && z.BuchungID == 0)
            return &z;
    return nullptr;
}

TBuchungstestZeile* TObjBuchungstest::ZeileMitBuchung(int buchungId)
{
    // The UmsatzID of -1 marks rows that came from a booking, which sets them apart from turnover
    // rows.
    for (TBuchungstestZeile& z : m_zeilen)
        if (z.BuchungID == buchungId && z.UmsatzID == -1)
            return &z;
    return nullptr;
}

// Clearing both links takes the row out of later repair lists. The ids remain, so it can still be
// found; Fehler changes with the next call of Anzeigen.
void TObjBuchungstest::InOrdnung(TBuchungstestZeile& z)
{
    z.Link.clear();
    z.GrenzLink.clear();
    z.State = true;
    z.Typ = 0;
}

} // namespace px::bookings
