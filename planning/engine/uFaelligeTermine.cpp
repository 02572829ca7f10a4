/*
 * Carries out the due rows of the Termine table in one transaction. A first pass sends each row,
 * by its Art, to a step that updates or deletes it, books loan payments or queues its occurrences;
 * the queue is then booked in date order, the executed rows move on, and the touched accounts get
 * their balances last. Steps read a row through Lesen and change it through Bearbeiten, which
 * keeps the snapshot in m_gelesen honest. The pass is first tried without savepoints; TNeuAnfang
 * leaves it, and it is repeated with a savepoint per occurrence.
 */
#include "planning/engine/uFaelligeTermine.h"

#include "planning/engine/uKreditBuchungen.h"

#include <QLocale>

#include "base/CalendarDates.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "shell/global/uHinweis.h"

#include <QCoreApplication>
#include <algorithm>
#include <QEventLoop>
#include <cmath>
#include <optional>

namespace px::planning {

namespace {

// Reads its argument as Latin-1, so it suits the plain ASCII field names and keys; texts with
// umlauts go through QStringLiteral.
QString K(const char* s) { return QString::fromLatin1(s); }

TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }

// Set while a run is under way. HinweisWeiter lets timers fire in the middle of a run, and a timer
// that calls Ausfuehren again must find this set and turn back.
bool g_aktiv = false;

// Day numbers carry the time of day as their fraction, so dates are compared only after rounding
// down to the whole day.
double Heute() { return std::floor(nowDayNumber()); }
double Tag(double d) { return std::floor(d); }

// An answer without an RC counts as -1, so a call that set no result code is handled as a refusal
// and not as success.
int Rc(const tKeyValueBearbeitung& a)
{
    const int rc = a.GetInteger(K("RC"));
    return rc == tKeyValueBearbeitung::NoInteger ? -1 : rc;
}

const QString kFehlerKonto =
    QStringLiteral("Termin-, Daueraufträge: Kontointern konnte nicht positioniert \r\nwerden!");

// Thrown in a run without savepoints where a step would have to be undone alone or the user be
// asked: the run is rolled back and starts again with a savepoint per occurrence.
struct TNeuAnfang {};

} // namespace

TFaelligeTermine::TFaelligeTermine() = default;
TFaelligeTermine::~TFaelligeTermine() = default;

bool TFaelligeTermine::LaufAktiv() { return g_aktiv; }

// Returns false only when a run is already active or no database is open. A run that failed has
// reported it itself and still returns true, so the result says that a run took place, not that
// everything was booked.
bool TFaelligeTermine::Ausfuehren()
{
    if (g_aktiv || !GlobalDatabase)
        return false;
    g_aktiv = true;
    m_hinweis = false;
    // Set by whatever writes and not cleared between the two attempts. It decides at the end
    // whether the shared objects re-read their rows.
    m_geschrieben = false;
    // Most runs refuse nothing and ask nothing: they go without a savepoint per occurrence, whose
    // undo pages would be encrypted once more for every booking. Otherwise the run goes again, safely.
    for (m_sicher = false;; m_sicher = true) {
        // The lists of an attempt start empty, because a rolled-back attempt leaves accounts,
        // occurrences and reported rows behind that no longer match the database.
        m_konten.clear();
        m_standAb.clear();
        m_gemeldet.clear();
        m_meldungen.clear();
        m_vorkommen.clear();
        m_abschluss.clear();
        m_kontoFakten.clear();
        m_versuche = 0;
        try {
            Durchgang();
        } catch (const TNeuAnfang&) {
            // The continue goes through the loop's step expression, which sets m_sicher, so the
            // second attempt has its savepoints. With savepoints on, the loop ends after the
            // attempt whatever happens, so there are never more than two.
            if (!m_sicher)
                continue;
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("ProcessFaelligeTermine"));
            Melden(QStringLiteral("Fehler beim Ausführen der Termine:\r\n") + QString::fromUtf8(e.what()));
        }
        break;
    }
    m_sql.reset();
    m_termine.reset();
    m_kontoObj.reset();
    if (m_hinweis)
        HinweisSchliessen();
    m_hinweis = false;
    // A run that wrote nothing leaves the shared objects' rows as they are.
    if (m_geschrieben)
        for (GlobalDzo g : {GlobalDzo::Termine, GlobalDzo::KontoIntern})
            if (auto* o = GlobalDzoAs<TBaseDzo>(g))
                o->Refresh();
    g_aktiv = false;
    return true;
}

// The order matters: rows are read before the transaction starts, the Zeile calls fill m_vorkommen
// and m_abschluss, Ausfuehrungen empties them, and Kontostaende needs the accounts and earliest
// dates which the bookings have collected. An exception from any step leaves before the commit.
void TFaelligeTermine::Durchgang()
{
    // Objects of the run's own: a page's condition on the shared ones hides no row from it.
    m_termine = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
    m_kontoObj = TBaseDzo::Create<TDzoKontoIntern>(GlobalDatabase);
    // They find their rows by key; re-reading the whole table after every write of the run would
    // read each schedule once per occurrence.
    m_termine->LockRefresh(true);
    m_kontoObj->LockRefresh(true);
    m_sql = entities::NamedSql(GlobalDatabase, QStringLiteral("FaelligeTermine"));
    // The rows present now, read in one go and each handled once: rows deleted meanwhile are passed over.
    QList<int> ids;
    m_gelesen.clear();
    if (entities::OpenBound(m_sql.get(), QStringLiteral("SELECT * FROM Termine WHERE COALESCE(SplittID, 0) = 0 ORDER BY TerminID;"), {})) {
        TVXDataSet* ds = m_sql->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            TTerminZeile z;
            Fuellen(*ds, z);
            ids << z.TerminID;
            m_gelesen.insert(z.TerminID, z);
        }
    }
    m_sql->Close();
    // The shared objects, and the pages' own ones, re-read their rows once at the end, not after
    // every row the run writes.
    TRefreshSperre gesperrt({GlobalDzoObject(GlobalDzo::Termine), GlobalDzoObject(GlobalDzo::Buchung),
                             GlobalDzoObject(GlobalDzo::KontoIntern), GlobalDzoObject(GlobalDzo::Ausgangskorb)});
    TSchluesselZaehler zaehler({GlobalDzoObject(GlobalDzo::Buchung), GlobalDzoObject(GlobalDzo::Ausgangskorb)});
    // One commit for the run.
    TVXTransaction lauf(GlobalDatabase);
    for (int id : ids)
        Zeile(id);
    Ausfuehrungen();
    Kontostaende();
    lauf.Commit();
}

// Fills z from the current row of ds. Lesen fills the same structure from the schedule object, so
// a field added to TTerminZeile has to be set in both places, or it depends on the source whether
// it has a value.
void TFaelligeTermine::Fuellen(TVXDataSet& ds, TTerminZeile& z)
{
    // Positions are looked up once per result, not once per row.
    if (m_spaltenLayout != ds.Layout()) {
        m_spalten.clear();
        m_spaltenLayout = ds.Layout();
    }
    const auto feld = [&](const char* n) {
        auto it = m_spalten.constFind(n);
        if (it == m_spalten.cend()) {
            const int pos = ds.FieldIndex(K(n));
            if (pos < 0)
                return ds.FieldByName(K(n)); // raises
            it = m_spalten.insert(n, pos);
        }
        return ds.Field(*it);
    };
    const auto i = [&](const char* n) { return feld(n).AsInteger(); };
    const auto f = [&](const char* n) { return feld(n).AsFloat(); };
    const auto b = [&](const char* n) { return feld(n).AsBoolean(); };
    const auto t = [&](const char* n) { return feld(n).AsString(); };
    z.TerminID = i("TerminID");
    z.KontoId = i("KontoId");
    z.Art = i("Art");
    z.Turnus = i("Turnus");
    z.AnfangsTag = i("AnfangsTag");
    z.Vorlaufzeit = i("Vorlaufzeit");
    z.NochFaellige = i("NochFaellige");
    z.Status = i("Status");
    z.GegenkontoID = i("GegenkontoID");
    z.EmpfAdressID = i("EmpfAdressID");
    static const char* const ids[] = {"KategorieID1", "KategorieID2", "KategorieID3", "KategorieID4", "KategorieID5"};
    static const char* const namen[] = {"Kategorie1", "Kategorie2", "Kategorie3", "Kategorie4", "Kategorie5"};
    for (int n = 0; n < 5; ++n) {
        z.KategorieID[n] = i(ids[n]);
        z.Kategorie[n] = t(namen[n]);
    }
    z.StartDatum = f("StartDatum");
    z.EndDatum = f("EndDatum");
    z.LetzteAusfuehrung = f("LetzteAusfuehrung");
    z.NextTermin = f("NextTermin");
    z.ZAst = f("ZAst");
    z.BetragEUR = f("BetragEUR");
    z.Kurs = f("Kurs");
    z.MWSTSatz = f("MWSTSatz");
    z.SolZ = f("SolZ");
    z.WocheMonat = b("WocheMonat");
    z.Nachfragen = b("Nachfragen");
    z.Extern = b("Extern");
    z.sExtSave = b("sExtSave");
    z.Inhaberkontoname = t("Inhaberkontoname");
    z.Empfaenger = t("Empfaenger");
    z.EmpfBLZ = t("EmpfBLZ");
    z.EmpfKontonummer = t("EmpfKontonummer");
    z.Verwendungszweck1bis8 = t("Verwendungszweck1bis8");
    z.Verwendungszweck9bis16 = t("Verwendungszweck9bis16");
    z.Waehrung = t("Waehrung");
    z.DateiAttachment = t("DateiAttachment");
}

// Returns false when the row no longer exists. A hit in m_gelesen does not move m_termine, so a
// caller that wants to write must position it through Bearbeiten. Split rows are not in the first
// read, which takes SplittID 0 only; they come from the object and do move it.
bool TFaelligeTermine::Lesen(int terminId, TTerminZeile& z)
{
    // A row not written yet in this run is known from the first read; the object goes to it when it writes.
    if (auto it = m_gelesen.constFind(terminId); it != m_gelesen.cend()) {
        z = *it;
        return true;
    }
    TDZOTermine& t = *m_termine;
    if (!t.Seek(terminId))
        return false;

    z.TerminID = terminId;
    z.KontoId = t.GetKontoId();
    z.Art = t.GetArt();
    z.Turnus = t.GetTurnus();
    z.AnfangsTag = t.GetAnfangsTag();
    z.Vorlaufzeit = t.GetVorlaufzeit();
    z.NochFaellige = t.GetNochFaellige();
    z.Status = t.GetStatus();
    z.GegenkontoID = t.GetGegenkontoID();
    z.EmpfAdressID = t.GetEmpfAdressID();
    z.KategorieID[0] = t.GetKategorieID1();
    z.KategorieID[1] = t.GetKategorieID2();
    z.KategorieID[2] = t.GetKategorieID3();
    z.KategorieID[3] = t.GetKategorieID4();
    z.KategorieID[4] = t.GetKategorieID5();
    z.Kategorie[0] = t.GetKategorie1();
    z.Kategorie[1] = t.GetKategorie2();
    z.Kategorie[2] = t.GetKategorie3();
    z.Kategorie[3] = t.GetKategorie4();
    z.Kategorie[4] = t.GetKategorie5();
    z.StartDatum = t.GetStartDatum();
    z.EndDatum = t.GetEndDatum();
    z.LetzteAusfuehrung = t.GetLetzteAusfuehrung();
    z.NextTermin = t.GetNextTermin();
    z.ZAst = t.GetZAst();
    z.BetragEUR = t.GetBetragEUR();
    z.Kurs = t.GetKurs();
    z.MWSTSatz = t.GetMWSTSatz();
    z.SolZ = t.GetSolZ();
    z.WocheMonat = t.GetWocheMonat();
    z.Nachfragen = t.GetNachfragen();
    z.Extern = t.GetExtern();
    z.sExtSave = t.GetsExtSave();
    z.Inhaberkontoname = t.GetInhaberkontoname();
    z.Empfaenger = t.GetEmpfaenger();
    z.EmpfBLZ = t.GetEmpfBLZ();
    z.EmpfKontonummer = t.GetEmpfKontonummer();
    z.Verwendungszweck1bis8 = t.GetVerwendungszweck1bis8();
    z.Verwendungszweck9bis16 = t.GetVerwendungszweck9bis16();
    z.Waehrung = t.GetWaehrung();
    z.DateiAttachment = t.GetDateiAttachment();
    return true;
}

// Callers that may still hold the row in m_gelesen remove it first; otherwise a later Lesen would
// go on returning a row that is gone.
void TFaelligeTermine::Loeschen(int terminId)
{
    m_geschrieben = true;
    m_termine->DeleteWithSplits(terminId, false);
}

// Opens the row for writing: the caller sets its fields and calls Post. Dropping the snapshot
// makes the next Lesen take the values just written, which the loop in ExternDauer and the
// successive occurrences of one row depend on.
void TFaelligeTermine::Bearbeiten(int terminId)
{
    m_geschrieben = true;
    m_gelesen.remove(terminId);
    m_termine->Seek(terminId);
    m_termine->Edit();
}

// Steps the row according to its Art; rows of other kinds stay untouched. A row deleted by an
// earlier step is passed over by the failed Lesen. m_zeile remembers the row to which later error
// messages belong.
void TFaelligeTermine::Zeile(int terminId)
{
    TTerminZeile z;
    if (!Lesen(terminId, z))
        return;
    m_zeile = terminId;
    switch (z.Art) {
    case 10:
    case 36:
    case 38:
        Wiederkehrend(terminId, true);
        break;
    case 12:
    case 35:
    case 37:
        Einmalig(terminId);
        break;
    case 11:
        ExternDauer(terminId);
        break;
    case 13:
        ExternTermin(terminId);
        break;
    case 27:
        Erinnerung(terminId);
        break;
    case 39:
        // For this kind AnfangsTag is not a day of the month but the mode handed to the loan step.
        KreditSchritt(terminId, z.AnfangsTag);
        break;
    default:
        break;
    }
}

// Checks that one step from the last execution, or from the start, really leads to a later date.
// ExternDauer repeats until nothing is due and would not end with a step that stands still. Turnus
// 0 passes unchecked; 9999 is turned down without a message, any other failing interval with one.
bool TFaelligeTermine::SchrittGueltig(const TTerminZeile& z)
{
    if (z.Turnus == 0)
        return true;
    const double von = z.LetzteAusfuehrung != 0.0 ? z.LetzteAusfuehrung : z.StartDatum;
    if (z.Turnus != 9999 && NextTerminDatum(z.WocheMonat, z.Turnus, z.AnfangsTag, von) > von)
        return true;
    if (z.Turnus != 9999) {
        const QString name = z.Art == 27 ? z.Empfaenger : z.Empfaenger + QStringLiteral(" (") + germanLocale().toString(z.BetragEUR, 'f', 2) + QStringLiteral(" EUR)");
        MeldenEinmal(z.TerminID, QStringLiteral("Der Termin \"%1\" hat kein gültiges Intervall (Turnus %2, Ausführungstag %3) und wird nicht ausgeführt. "
                                                "Bitte korrigieren Sie ihn in der Zahlungsverwaltung.")
                                     .arg(name.trimmed())
                                     .arg(z.Turnus)
                                     .arg(z.AnfangsTag));
    }
    return false;
}

// Runs twice for a row that books: with planen set it queues the due occurrences, and after they
// are booked Ausfuehrungen calls it without planen to bring NextTermin up to date or delete the
// ended row. In that second call a row with occurrences still due is not queued again.
void TFaelligeTermine::Wiederkehrend(int terminId, bool planen)
{
    TTerminZeile z;
    if (!Lesen(terminId, z) || !SchrittGueltig(z))
        return;
    TDZOTermine& t = *m_termine;
    const auto schritt = [&](double d) { return Tag(NextTerminDatum(z.WocheMonat, z.Turnus, z.AnfangsTag, d)); };
    {
        const int n = CountFaelligeTermine(z.WocheMonat, z.Turnus, z.AnfangsTag, z.StartDatum, z.LetzteAusfuehrung, z.EndDatum, Vorlauf(z));
        if (n > 0) {
            // A row with Nachfragen and no ZAst is not booked. Only the number of due occurrences
            // and the first open date are stored, and the row waits.
            if (z.Nachfragen && z.ZAst == 0.0) {
                const double naechster = z.LetzteAusfuehrung != 0.0 ? schritt(z.LetzteAusfuehrung) : z.NextTermin;
                // Leaving without a write when both values are already right also keeps
                // m_geschrieben unset, so an idle run does not make the shared objects re-read.
                if (z.NochFaellige == n && Tag(z.NextTermin) == naechster)
                    return;
                Bearbeiten(terminId);
                t.SetNochFaellige(n);
                t.SetNextTermin(naechster);
                t.Post();
                return;
            }
            // Booked later, with every other row's occurrences, in date order.
            if (planen) {
                // With n = 3 an ordinary row queues three occurrences, with 2, 1 and 0 left after
                // them. A row with Nachfragen that has a ZAst queues just the first one, with 2
                // left, because the ZAst belongs to a single booking.
                const int anzahl = z.Nachfragen ? 1 : n;
                // A row never executed begins on its start date itself; otherwise the first date
                // is one step after the last execution. A step that yields 0 ends the queueing
                // early.
                double datum = z.LetzteAusfuehrung > 0 ? schritt(z.LetzteAusfuehrung) : Tag(z.StartDatum);
                for (int k = 0; k < anzahl && datum > 0; ++k, datum = schritt(datum))
                    m_vorkommen.push_back({datum, terminId, k, n - 1 - k, false});
                m_abschluss << terminId;
            }
            return;
        }
        // Nothing due: keep NextTermin on the first date not yet executed, and end rows past their end.
        double naechster = z.NextTermin;
        if (z.LetzteAusfuehrung != 0.0)
            naechster = schritt(z.LetzteAusfuehrung);
        const int noch = z.Nachfragen ? std::max(n, 0) : z.NochFaellige;
        // An executed row has ended once its last execution reaches the end date or the next date
        // lies beyond it. Example: monthly on the 30th, last executed on 30 May, end date 15 June:
        // the next date, 30 June, is past the end and the row is deleted.
        const bool abgelaufen = z.EndDatum != 0.0 && z.LetzteAusfuehrung != 0.0 &&
                                (Tag(z.LetzteAusfuehrung) >= Tag(z.EndDatum) || naechster > Tag(z.EndDatum));
        // A row with Nachfragen needs no last execution to end, but it must have nothing open, so
        // that an occurrence still waiting is not deleted along with it.
        const bool abgelaufenManuell = z.Nachfragen && z.EndDatum != 0.0 && naechster > Tag(z.EndDatum) && noch == 0;
        if ((!z.Nachfragen && abgelaufen) || abgelaufenManuell) {
            m_gelesen.remove(terminId);
            Loeschen(terminId);
            return;
        }
        if (Tag(z.NextTermin) != naechster || z.NochFaellige != noch) {
            Bearbeiten(terminId);
            t.SetNextTermin(naechster);
            t.SetNochFaellige(noch);
            t.Post();
        }
        return;
    }
}

// Queues a one-time payment as soon as its date is within the lead time: with a date on the 20th
// and a lead of 3 days it is due from the 17th. The row is not touched here; Ausfuehrungen deletes
// it after booking. With Nachfragen and no ZAst it is only marked with one open occurrence.
void TFaelligeTermine::Einmalig(int terminId)
{
    TTerminZeile z;
    if (!Lesen(terminId, z))
        return;
    TDZOTermine& t = *m_termine;
    const double datum = Tag(z.NextTermin != 0.0 ? z.NextTermin : z.StartDatum);
    if (datum - Vorlauf(z) > Heute())
        return;
    if (z.Nachfragen && z.ZAst == 0.0) {
        if (z.NochFaellige != 1) {
            Bearbeiten(terminId);
            t.SetNochFaellige(1);
            t.Post();
        }
        return;
    }
    m_vorkommen.push_back({datum, terminId, 0, 0, true});
}

// Books nothing: it keeps the number of due reminders and the next date in the row. Both are
// written together and only when the number has changed.
void TFaelligeTermine::Erinnerung(int terminId)
{
    TTerminZeile z;
    if (!Lesen(terminId, z) || !SchrittGueltig(z))
        return;
    const int n = std::max(0, CountFaelligeTermine(z.WocheMonat, z.Turnus, z.AnfangsTag, z.StartDatum, z.LetzteAusfuehrung, z.EndDatum,
                                                   Vorlauf(z)));
    const double naechster =
        z.LetzteAusfuehrung != 0.0 ? Tag(NextTerminDatum(z.WocheMonat, z.Turnus, z.AnfangsTag, z.LetzteAusfuehrung)) : Tag(z.StartDatum);
    if (z.NochFaellige == n)
        return;
    TDZOTermine& t = *m_termine;
    Bearbeiten(terminId);
    t.SetNextTermin(naechster);
    t.SetNochFaellige(n);
    t.Post();
}

// Moves the dates of a standing order forward without booking anything. On the first call it saves
// the original dates and works out missing ones; on each call it then steps LetzteAusfuehrung over
// every date that has come due, and finally deletes the row when its next date is past the end.
void TFaelligeTermine::ExternDauer(int terminId)
{
    TTerminZeile z;
    if (!Lesen(terminId, z))
        return;
    TDZOTermine& t = *m_termine;
    TVXTransaction tx(GlobalDatabase);
    if (!z.sExtSave) {
        // The bank's own dates, kept once for the deletion order.
        Bearbeiten(terminId);
        t.SetsStartDatum(z.StartDatum);
        t.SetsLetzteAusfuehrung(z.LetzteAusfuehrung);
        t.SetsNextTermin(z.NextTermin);
        t.SetsExtSave(true);
        t.Post();
    }
    // Without a usable interval, day or any date there is nothing to step from. The commit keeps
    // the dates saved just above.
    if (z.Turnus == 0 || z.Turnus == 9999 || z.AnfangsTag <= 0 ||
        (z.StartDatum == 0.0 && z.LetzteAusfuehrung == 0.0 && z.NextTermin == 0.0 && z.EndDatum == 0.0)) {
        tx.Commit();
        return;
    }
    // z was read before the block above wrote SetsExtSave, so it still says unsaved and both
    // blocks run in the same call. Reading the row again between them would skip the derivation.
    if (!z.sExtSave) {
        // Fills the gaps from the dates that are there. Example: monthly on the 1st with only a
        // start of 1 March: next becomes 1 March, and letzte the step before it, 1 February. The
        // loop below then begins with 1 March, so the start date is counted as an execution of its
        // own.
        double start = z.StartDatum, letzte = z.LetzteAusfuehrung, next = z.NextTermin;
        if (next == 0.0 && letzte == 0.0)
            next = start;
        if (start == 0.0)
            start = next != 0.0 ? next : letzte;
        if (letzte == 0.0 && next != 0.0)
            letzte = PrevTerminDatum(z.WocheMonat, z.Turnus, z.AnfangsTag, next);
        else if (start != 0.0)
            letzte = PrevTerminDatum(z.WocheMonat, z.Turnus, z.AnfangsTag, start);
        Bearbeiten(terminId);
        t.SetStartDatum(start);
        t.SetLetzteAusfuehrung(Tag(letzte));
        t.SetNextTermin(next);
        t.Post();
        if (!Lesen(terminId, z))
            return;
    }
    if (!SchrittGueltig(z)) {
        tx.Commit();
        return;
    }
    const auto schritt = [&](double d) { return Tag(NextTerminDatum(z.WocheMonat, z.Turnus, z.AnfangsTag, d)); };
    if (z.StartDatum != 0.0) {
        // Each round moves the row on by one date and reads it back, so the next count starts from
        // the new last execution. With 1 February as last execution, no lead time and today 20
        // April, it passes 1 March and 1 April, then sets NextTermin to 1 May and ends.
        for (;;) {
            const int n = CountFaelligeTermine(z.WocheMonat, z.Turnus, z.AnfangsTag, z.StartDatum, z.LetzteAusfuehrung, z.EndDatum, Vorlauf(z));
            if (n > 0) {
                const double datum = z.LetzteAusfuehrung > 0 ? schritt(z.LetzteAusfuehrung) : Tag(z.StartDatum);
                Bearbeiten(terminId);
                t.SetNochFaellige(n - 1);
                t.SetNextTermin(datum);
                t.SetLetzteAusfuehrung(datum);
                t.Post();
            } else {
                const double naechster = z.LetzteAusfuehrung != 0.0 ? schritt(z.LetzteAusfuehrung) : Tag(z.StartDatum);
                if (Tag(z.NextTermin) != naechster) {
                    Bearbeiten(terminId);
                    t.SetNextTermin(naechster);
                    t.Post();
                }
                break;
            }
            if (!Lesen(terminId, z))
                break;
        }
    }
    if (Lesen(terminId, z) && z.EndDatum != 0.0 && Tag(z.NextTermin) > Tag(z.EndDatum)) {
        m_gelesen.remove(terminId);
        Loeschen(terminId);
    }
    tx.Commit();
}

void TFaelligeTermine::ExternTermin(int terminId)
{
    TTerminZeile z;
    if (!Lesen(terminId, z))
        return;
    // The row stays through its own day and goes from the following day on.
    if (z.StartDatum != 0.0 && Heute() > Tag(z.StartDatum)) {
        m_gelesen.remove(terminId);
        Loeschen(terminId);
    }
}

// Books the queue built by the row steps. A refused occurrence either restarts the whole run, when
// there are no savepoints, or is undone alone and stops its row for this run, while other rows go
// on.
void TFaelligeTermine::Ausfuehrungen()
{
    // Booked in date order, so that each booking comes after the account's earlier ones and the
    // running balances need no rework.
    std::stable_sort(m_vorkommen.begin(), m_vorkommen.end(), [](const TVorkommen& a, const TVorkommen& b) {
        // Dates come first, then the row, then the sequence within the row. Row 5 with 1 March and
        // 1 April and row 9 with 15 March are booked in the order 5, 9, 5.
        return a.datum != b.datum ? a.datum < b.datum : a.terminId != b.terminId ? a.terminId < b.terminId : a.folge < b.folge;
    });
    // A counter booking asks the user: such a run goes with its savepoints from here on.
    if (!m_sicher)
        for (const TVorkommen& v : m_vorkommen)
            if (const auto z = m_gelesen.constFind(v.terminId); z != m_gelesen.cend() && z->GegenkontoID != 0) {
                m_sicher = true;
                break;
            }
    // Without savepoints nothing of the attempt is undone alone: the bookings may remember what they
    // asked of the database until it ends.
    TBuchungsStapel stapel(m_sicher ? nullptr : GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung));
    // After a refusal the later occurrences of that row are skipped. Booking them would move
    // LetzteAusfuehrung past the refused date, and the next run would no longer find it due.
    QSet<int> fehlgeschlagen;
    TDZOTermine& t = *m_termine;
    for (const TVorkommen& v : m_vorkommen) {
        TTerminZeile z;
        if (fehlgeschlagen.contains(v.terminId) || !Lesen(v.terminId, z))
            continue;
        m_zeile = v.terminId;
        // Each occurrence is a savepoint of its own: a refused step undoes the whole occurrence.
        std::optional<TVXTransaction> tx;
        if (m_sicher)
            tx.emplace(GlobalDatabase);
        bool ok = true;
        if (v.einmalig) {
            ok = Vorkommen(z, v.datum);
            if (ok) {
                // Deleted only after Vorkommen, which still has to read the split rows that hang
                // on this one.
                m_gelesen.remove(v.terminId);
                Loeschen(v.terminId);
            }
        } else {
            Bearbeiten(v.terminId);
            t.SetNochFaellige(v.noch);
            t.SetNextTermin(v.datum);
            t.SetLetzteAusfuehrung(v.datum);
            // The ZAst serves one booking and is cleared in the row. z was read before this change
            // and still holds the value, so the booking below gets it.
            if (z.ZAst != 0.0)
                t.SetZAst(0);
            t.Post();
            ok = Vorkommen(z, v.datum);
        }
        if (ok) {
            if (tx)
                tx->Commit();
            continue;
        }
        if (!tx)
            throw TNeuAnfang{};
        tx->Rollback();
        // Bearbeiten has dropped the snapshot of this row, so Lesen would take it from this
        // object; it must not keep the values that were just rolled back.
        t.Refresh();
        fehlgeschlagen.insert(v.terminId);
    }
    m_vorkommen.clear();
    // The executed rows come up to date: NextTermin on the first date not yet due, ended rows go.
    for (int id : std::as_const(m_abschluss))
        if (!fehlgeschlagen.contains(id)) {
            m_zeile = id;
            Wiederkehrend(id, false);
        }
    m_abschluss.clear();
}

// A missing account counts as one without online access.
int TFaelligeTermine::Vorlauf(const TTerminZeile& z)
{
    const TKonto& k = Konto(z.KontoId);
    return FaelligkeitsVorlauf(z.Art, z.Vorlaufzeit, k.da && k.online > OnlineZugang::Offline);
}

// Only kinds 10 and 12 lead to an order, and only with a Status other than 0 and on an account
// with online access. Other bookings stand alone.
bool TFaelligeTermine::AuftragNoetig(const TTerminZeile& z)
{
    if (z.Status == 0 || (z.Art != 10 && z.Art != 12))
        return false;
    const TKonto& k = Konto(z.KontoId);
    return k.da && k.online > OnlineZugang::Offline;
}

// Missing accounts are remembered too, with da false, so they are looked up once. The result
// refers into the map, so use it before asking for another account, which may insert there.
const TFaelligeTermine::TKonto& TFaelligeTermine::Konto(int kontoId)
{
    // What the run asks of an account does not change while it runs.
    auto it = m_kontoFakten.find(kontoId);
    if (it == m_kontoFakten.end()) {
        TKonto k;
        TDzoKontoIntern* o = m_kontoObj.get();
        k.da = o->Seek(kontoId);
        if (k.da) {
            k.online = o->GetOnlineZugang();
            k.abgleich = o->GetAbgleichgenauigkeit();
        }
        it = m_kontoFakten.insert(kontoId, k);
    }
    return *it;
}

// Books one occurrence: the booking, then the order if one is needed, then the split parts. False
// means that a step was refused, and the caller must undo everything written here, including the
// steps that succeeded.
bool TFaelligeTermine::Vorkommen(const TTerminZeile& z, double datum)
{
    // The current time of day keeps the order of a run's bookings.
    const double jetzt = nowDayNumber();
    // Takes the day from the occurrence and the fraction from now: with datum 45000 and now
    // 45010.375, which is 09:00, valuta is 45000.375.
    const double valuta = Tag(datum) + (jetzt - std::floor(jetzt));
    int buchungId = 0;
    if (!Buchung(z, z.Art, valuta, 0, buchungId))
        return false;
    if (AuftragNoetig(z) && !Ausgangskorb(z, buchungId, datum))
        return false;
    if (!z.IstSplittKopf())
        return true;
    // The split rows of the parent, booked under its booking on the occurrence's day.
    std::vector<TTerminZeile> teile;
    {
        QList<int> ids;
        if (entities::OpenBound(m_sql.get(), QStringLiteral("SELECT TerminID FROM Termine WHERE SplittID = :id ORDER BY TerminID;"),
                                {entities::BindInt(QStringLiteral("id"), z.TerminID)})) {
            TVXDataSet* ds = m_sql->GetDataSet();
            for (ds->First(); !ds->Eof(); ds->Next())
                ids << ds->FieldByName(K("TerminID")).AsInteger();
        }
        m_sql->Close();
        for (int id : ids) {
            TTerminZeile teil;
            if (Lesen(id, teil))
                teile.push_back(teil);
        }
        // Reading the parts has moved the object to the last of them; it goes back to the parent.
        m_termine->Seek(z.TerminID);
    }
    // No parent booking was made, for instance because the account is missing, so the parts have
    // nothing to belong to. This is not a failure: the occurrence counts as executed.
    if (buchungId <= 0)
        return true;
    for (const TTerminZeile& teil : teile) {
        int teilId = 0;
        // The parts follow the kind of their parent, not their own, and carry the plain day
        // without the time.
        if (!Buchung(teil, z.Art, Tag(datum), buchungId, teilId))
            return false;
    }
    return true;
}

// Counts the writes of an attempt. The waiting notice appears with the eleventh, so short runs
// show none; later calls only keep it painted. A notice opened in the first attempt stays open for
// the second.
void TFaelligeTermine::Versuch()
{
    m_geschrieben = true;
    ++m_versuche;
    if (m_versuche < 11)
        return;
    if (!m_hinweis) {
        m_hinweis = true;
        HinweisZeigen();
    } else
        HinweisWeiter();
}

// Writes one booking, or one split part when elternBuchung is above 0. True with buchungId 0 means
// that nothing had to be booked; parts also leave it at 0. Only a refusal by the booking object
// gives false.
bool TFaelligeTermine::Buchung(const TTerminZeile& z, int art, double valuta, int elternBuchung, int& buchungId)
{
    buchungId = 0;
    Versuch();
    // These two kinds only move their dates on and leave no booking.
    if (art == 35 || art == 36)
        return true;
    const TKonto& k = Konto(z.KontoId);
    // A missing account, or one set to make no bookings for reconciliation (-1), gets no booking;
    // an account that never had the setting books.
    if (!k.da || k.abgleich < 0)
        return true;
    // Accounts without online access get 3 and are noted for the new balance at the end. With
    // online access it is 1 for a row with a Status, and 2 without one or for kinds 37 and 38.
    int standort = 3;
    if (k.online > OnlineZugang::Offline)
        standort = (art == 37 || art == 38) ? 2 : (z.Status != 0 ? 1 : 2);
    else if (!m_konten.contains(z.KontoId))
        m_konten << z.KontoId;
    tKeyValueBearbeitung r, a;
    r.AddString(K("Aktion"), K("New"));
    r.AddString(K("Typ"), elternBuchung > 0 ? K("Splittbuchung") : K("Buchung"));
    r.AddInteger(K("Standort"), standort);
    r.AddInteger(K("KontoId"), z.KontoId);
    r.AddString(K("Inhaberkontoname"), z.Inhaberkontoname);
    r.AddInteger(K("EmpfAdressID"), z.EmpfAdressID);
    if (art == 10) {
        r.AddInteger(K("Art"), 9);
        r.AddString(K("Vorgang"), z.BetragEUR > 0 ? QStringLiteral("Einnahme/Gutschrift") : QStringLiteral("Ausgabe"));
    } else {
        r.AddInteger(K("Art"), z.BetragEUR > 0 ? 2 : 1);
        r.AddString(K("Vorgang"), z.BetragEUR > 0 ? QStringLiteral("Lastschrift") : QStringLiteral("Überweisungsauftrag"));
    }
    r.AddString(K("Empfaenger"), z.Empfaenger);
    r.AddString(K("EmpfKontonummer"), z.EmpfKontonummer);
    r.AddString(K("EmpfBLZ"), z.EmpfBLZ);
    for (int i = 0; i < 5; ++i) {
        r.AddString(QStringLiteral("Kategorie%1").arg(i + 1), z.Kategorie[i]);
        r.AddInteger(QStringLiteral("KategorieID%1").arg(i + 1), z.KategorieID[i]);
    }
    r.AddString(K("Verwendungszweck1bis8"), z.Verwendungszweck1bis8);
    r.AddString(K("Verwendungszweck9bis16"), z.Verwendungszweck9bis16);
    r.AddFloat(K("Valuta"), valuta);
    r.AddFloat(K("Buchungsdatum"), valuta);
    r.AddFloat(K("MwstSatz"), z.MWSTSatz);
    r.AddString(K("Waehrung"), z.Waehrung);
    r.AddFloat(K("BetragEur"), z.BetragEUR);
    r.AddFloat(K("Kurs"), z.Kurs);
    r.AddString(K("Dateiattachment"), z.DateiAttachment);
    r.AddFloat(K("ZAst"), z.ZAst);
    r.AddFloat(K("SolZ"), z.SolZ);
    r.AddInteger(K("GegenKontoId"), z.GegenkontoID);
    r.AddInteger(K("SplittID"), elternBuchung);
    r.AddInteger(K("Status"), ObjUser().GetHervorheben() && standort == 3 ? 10 : 0);
    r.AddString(K("FehlerNichtAnzeigen"), K("1"));
    // The running balances of a real booking are brought up to date once per account, at the end.
    const bool ohneStand = standort == 3 && elternBuchung <= 0;
    if (ohneStand)
        r.AddBoolean(K("OhneStand"), true);
    // Without the occurrence's savepoint the booking is part of the run's batch.
    if (!m_sicher)
        r.AddBoolean(K("Stapel"), true);
    Buchen(r, a);
    if (Rc(a) != 0) {
        // Reported under m_zeile and not under z.TerminID: for a split part that is the parent
        // row, so a split schedule gives one message at most.
        MeldenEinmal(m_zeile, QStringLiteral("Fehler beim Schreiben einer Buchung(Liste der Buchungen)!\r\n") + a.GetString(K("RCText")) +
                                    QStringLiteral("\r\n(Termin-, Dauerauftrag)"));
        return false;
    }
    if (ohneStand) {
        const auto it = m_standAb.constFind(z.KontoId);
        // Keeps the earliest value date for each account; Kontostaende reworks the running
        // balances from that day on.
        if (it == m_standAb.cend() || valuta < *it)
            m_standAb.insert(z.KontoId, valuta);
    }
    if (elternBuchung > 0)
        return true;
    buchungId = a.GetInteger(K("BuchungID"));
    if (buchungId == tKeyValueBearbeitung::NoInteger)
        buchungId = 0;
    // Only whole bookings get a counter booking. It can ask the user, which is why Ausfuehrungen
    // turns the savepoints on as soon as a queued row has a counter account.
    if (z.GegenkontoID != 0 && buchungId > 0)
        Buchungen()->CreateUmbuchung(buchungId, z.GegenkontoID, false);
    return true;
}

// Writes the order that belongs to the booking buchungId. False makes the caller undo that booking
// as well, so the two exist together or not at all.
bool TFaelligeTermine::Ausgangskorb(const TTerminZeile& z, int buchungId, double datum)
{
    Versuch();
    if (!Konto(z.KontoId).da) {
        MeldenEinmal(m_zeile, kFehlerKonto);
        return false;
    }
    tKeyValueBearbeitung r, a;
    r.AddString(K("Aktion"), K("New"));
    r.AddInteger(K("BuchungsArt"), z.Art);
    r.AddInteger(K("BuchungID"), buchungId);
    r.AddFloat(K("AkDatum"), datum);
    r.AddInteger(K("AkAktiv"), Heute() >= Tag(z.StartDatum) ? 2 : 4);
    r.AddInteger(K("KontoId"), z.KontoId);
    r.AddString(K("AkEmpfName"), z.Empfaenger);
    r.AddString(K("AkEmpfBlz"), z.EmpfBLZ);
    r.AddString(K("AkEmpfKtoNr"), z.EmpfKontonummer);
    r.AddFloat(K("AkBetrag"), z.BetragEUR);
    r.AddString(K("AkBetragWaehrung"), z.Waehrung);
    // Only the first 54 characters of the purpose go into the order; the booking keeps the full
    // text.
    r.AddString(K("AkText"), z.Verwendungszweck1bis8.left(54));
    r.AddInteger(K("Ursprung"), z.Art == 10 ? 2 : 1);
    Auftrag(r, a);
    if (Rc(a) != 0) {
        MeldenEinmal(m_zeile, QStringLiteral("Fehler beim Schreiben einer Buchung(Ausgangskorb)!\r\n") + a.GetString(K("RCText")) +
                                     QStringLiteral("\r\n(Termin-, Dauerauftrag)"));
        return false;
    }
    return true;
}

// Does not return in a run without savepoints: it throws before showing anything, so the user does
// not see the same message from both attempts. In the second attempt each row is reported once,
// however many of its steps fail.
void TFaelligeTermine::MeldenEinmal(int terminId, const QString& text)
{
    // Whatever is reported is reported by the run with its savepoints.
    if (!m_sicher)
        throw TNeuAnfang{};
    if (m_gemeldet.contains(terminId))
        return;
    m_gemeldet.insert(terminId);
    m_meldungen << text;
    Melden(text);
}

// Runs after all bookings. Running balances are reworked first, from the earliest new booking of
// the account, and the balance up to now is read afterwards. An account noted only by the loan
// step has no such date and skips the rework.
void TFaelligeTermine::Kontostaende()
{
    TDzoKontoIntern* k = m_kontoObj.get();
    TDzoBuchung* b = Buchungen();
    const double jetzt = nowDayNumber();
    for (int kontoId : std::as_const(m_konten)) {
        if (const auto ab = m_standAb.constFind(kontoId); ab != m_standAb.cend())
            b->RecalcStandAb(kontoId, std::floor(*ab));
        if (!k->Seek(kontoId))
            continue;
        const double saldo = b->GetSaldoBis(QString::number(kontoId), jetzt);
        const bool offline = k->GetOnlineZugang() <= OnlineZugang::Offline;
        const double letzte = offline ? b->GetLetzteValuta(kontoId) : 0;
        k->Seek(kontoId);
        k->Edit();
        k->SetKontostand(saldo);
        // Only accounts without online access take the date of their last booking as the date of
        // the balance.
        if (offline)
            k->SetSaldoVom(letzte);
        k->Post();
    }
}

void TFaelligeTermine::Buchen(tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort) { Buchungen()->ExecuteAktion(anfrage, antwort); }

void TFaelligeTermine::Auftrag(tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort)
{
    GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb)->KvbFunktion(anfrage, antwort);
}

void TFaelligeTermine::HinweisZeigen()
{
    shell::ShowHinweis(true, QStringLiteral("Zahlungsverwaltung erstellt Aufträge"), QStringLiteral("Bitte warten..."));
    HinweisWeiter();
}

void TFaelligeTermine::HinweisWeiter()
{
    // A few times a second is what the eye needs; each round costs as much as a booking.
    if (m_weiter.isValid() && m_weiter.elapsed() < 40)
        return;
    m_weiter.start();
    // Paints and timers only: a click cannot start a second run or close the database meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFaelligeTermine::HinweisSchliessen() { shell::ShowHinweis(false, QString(), QString()); }

void TFaelligeTermine::Melden(const QString& text) { MsgBox(text, mtError, mbOk); }

void TFaelligeTermine::KreditSchritt(int terminId, int modus)
{
    TKreditBuchungen kredit;
    KreditBuchen(kredit, terminId, modus);
}

// Loan payments are booked at once, while the rows are still being stepped through, and do not
// join the date-ordered queue.
void TFaelligeTermine::KreditBuchen(TKreditBuchungen& kredit, int terminId, int modus)
{
    m_geschrieben = true;
    m_gelesen.remove(terminId);
    // The account is read before the loan step, which can delete the schedule row, and is needed
    // afterwards to note the account for its new balance.
    const int kontoId = m_termine->Seek(terminId) ? m_termine->GetKontoId() : 0;
    const bool ok = kredit.Ausfuehren(*m_termine, terminId, modus);
    // The loan step has already written its bookings; they are counted here so that they add to
    // the threshold for the waiting notice.
    for (int i = 0; i < kredit.Gebucht(); ++i)
        Versuch();
    if (kredit.Gebucht() > 0 && kontoId > 0 && !m_konten.contains(kontoId))
        m_konten << kontoId;
    if (!ok)
        MeldenEinmal(terminId, QStringLiteral("Fehler beim Schreiben einer Buchung(Liste der Buchungen)!\r\n") + kredit.Fehler() +
                                   QStringLiteral("\r\n(Kreditraten)"));
}

// Entry point for a full run. The result is dropped, so a call made while another run is active
// does nothing.
void ProcessFaelligeTermine()
{
    TFaelligeTermine lauf;
    lauf.Ausfuehren();
}

} // namespace px::planning
