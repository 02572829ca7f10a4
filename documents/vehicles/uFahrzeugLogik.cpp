/*
 * Holds the calculations, checks and database writes behind vehicles and fuel receipts.
 * TTankBetraege and the two trip functions derive one entered value from the others without the
 * database. For a receipt, TankbelegPruefen looks at the values alone, KmPlausibel compares them
 * with stored receipts, and its hochrechnen result is what TankbelegSpeichern takes as its last
 * argument. The writing functions catch exceptions, log and show them through Fehler and return 0
 * or false.
 */
#include "documents/vehicles/uFahrzeugLogik.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/consumption/uDzoVDAuto.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/uDzoSql.h"

#include <cmath>
#include <memory>

namespace px::documents {

using namespace px::entities;

namespace {

// A zero divisor gives 0, so a price or litre field still at 0 does not put infinity into the
// computed one.
double Teilen(double a, double b) { return b == 0 ? 0.0 : a / b; }

void Fehler(const std::exception& e, const QString& wo)
{
    LogException(e, wo);
    MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
}

} // namespace

// Sets the values without touching the record of validated fields, so loading amounts does not
// count as user input.
void TTankBetraege::Setzen(double l, double p, double b)
{
    liter = l;
    preis = p;
    betrag = b;
}

TTankBetraege::Feld TTankBetraege::Validiert(Feld feld, double wert)
{
    (feld == Liter ? liter : feld == Preis ? preis : betrag) = wert;
    // Validating the same field twice in a row keeps the order, so the last two entries are two
    // different fields.
    if (feld != m_letztes) {
        m_vorletztes = m_letztes;
        m_letztes = feld;
    }
    Feld zweites = m_vorletztes;
    // When editing, a single change is enough: a new amount keeps the litres and gives the price,
    // new litres keep the amount and give the price, and a new price keeps the amount and gives
    // the litres.
    if (zweites == Keins && m_bearbeiten)
        zweites = m_letztes == Betrag ? Liter : Betrag;
    if (zweites == Keins)
        return Keins;
    // The three field numbers 0, 1 and 2 add up to 3, so subtracting the two known ones leaves the
    // third. Litres (0) and amount (2) give 1, the price: 40 l for 70 € make 1.75 per litre.
    const Feld drittes = Feld(3 - m_letztes - zweites);
    switch (drittes) {
    case Liter:
        liter = Teilen(betrag, preis);
        break;
    case Preis:
        preis = Teilen(betrag, liter);
        break;
    default:
        betrag = liter * preis;
        break;
    }
    return drittes;
}

// With a last reading of 800 and a trip of 500, a reading of 1000 is raised to 1300, while 1400
// stays, since kilometres may lie between the receipts.
double StandNachTrip(double stand, double trip, double letzter)
{
    return trip != 0 && stand < trip + letzter ? trip + letzter : stand;
}

// A reading of 1300 after 800 gives a trip of 500. An entered trip of 400 is kept, because 1300 is
// not below 1200. A reading below the last one gives a negative trip, which TankbelegPruefen
// refuses.
double TripNachStand(double stand, double trip, double letzter)
{
    if (stand == 0 || (trip != 0 && stand >= trip + letzter))
        return trip;
    return stand - letzter;
}

int FahrzeugSpeichern(TVXDatabase* db, const TFahrzeugDaten& d)
{
    try {
        auto t = TBaseDzo::Create<TDzoVDAutoTyp>(db);
        const int vorhanden = t->GetAutoIDByName(d.name);
        // The vehicle's own name is no conflict, so it can be saved again unchanged.
        if (vorhanden > 0 && vorhanden != d.autoId) {
            MsgBox(QStringLiteral("Es existiert bereits ein Auto mit diesem Namen!"), mtInformation, mbOk);
            return 0;
        }
        TVXTransaction tx(db);
        if (d.autoId > 0) {
            if (!t->Seek(d.autoId))
                return 0;
            t->Edit();
        } else {
            t->New();
        }
        t->SetName(d.name);
        t->SetBeschreibung(d.beschreibung.left(100));
        t->SetFahrleistungPA(d.fahrleistungPA);
        t->SetKilometerstand(d.kilometerstand);
        // Keeps the whole day and drops the time: 45000.75 becomes 45000.
        t->SetFahrleistungGiltAb(std::floor(d.standAm));
        const int id = t->GetID();
        t->Post();
        tx.Commit();
        return id;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormNeueVerbrauchsdaten.FahrzeugSpeichern"));
    }
    return 0;
}

bool FahrzeugLoeschen(TVXDatabase* db, int autoId)
{
    try {
        TVXTransaction tx(db);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        // Receipts and links go before the vehicle they refer to, and the commit comes after all
        // three deletions.
        ExecBound(q.get(), QStringLiteral("DELETE FROM VD_Auto_Benzin WHERE AutoTypID = :id"), {BindInt(QStringLiteral("id"), autoId)});
        // A link row names one object; the vehicle's rows go with it.
        ExecBound(q.get(), QStringLiteral("DELETE FROM Dokument_Zuordnung WHERE FahrzeugID = :id"), {BindInt(QStringLiteral("id"), autoId)});
        ExecBound(q.get(), QStringLiteral("DELETE FROM VD_Auto_Typ WHERE AutoID = :id"), {BindInt(QStringLiteral("id"), autoId)});
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormVerbrauchsdaten.FahrzeugLoeschen"));
    }
    return false;
}

bool TankbelegPruefen(const TTankbeleg& b)
{
    QString text;
    // Written as a negated comparison, which catches 0 and negative values and also a value that
    // is not a number.
    if (!(b.betrag > 0))
        text = QStringLiteral("Bitte geben Sie einen Rechnungsbetrag ein.");
    else if (!(b.liter > 0))
        text = QStringLiteral("Bitte geben Sie an wieviel Liter Sie getankt haben.");
    else if (b.trip < 0)
        text = QStringLiteral("Ein negativer Tageskilometerstand ist nicht möglich");
    if (text.isEmpty())
        return true;
    MsgBox(text, mtInformation, mbOk);
    return false;
}

bool KmPlausibel(TVXDatabase* db, const TTankbeleg& b, bool& hochrechnen)
{
    hochrechnen = false;
    auto t = TBaseDzo::Create<TDzoVDAutoBenzin>(db);
    if (b.belegId > 0) {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        if (OpenBound(q.get(), QStringLiteral("SELECT Tageskilometer, KilometerGesamt, Kaufdatum FROM VD_Auto_Benzin WHERE AutoID = :id"),
                      {BindInt(QStringLiteral("id"), b.belegId)})) {
            const TVXDataSet* ds = q->GetDataSet();
            // Both values must match exactly. The question is then skipped only if no other
            // receipt lies between the old and the new time.
            const bool gleich = ds->Field(0).AsFloat() == b.trip && ds->Field(1).AsFloat() == b.stand;
            const double alt = ds->Field(2).AsFloat();
            q->Close();
            if (gleich && !t->HasEintragZwischen(b.autoId, b.belegId, alt, b.zeitpunkt))
                return true;
        }
    }
    // A result of 2 passes without a question and 1 lets the user keep the reading with No. For
    // other results No refuses just as Cancel does.
    const int konflikt = t->HasKmKonflikt(b.autoId, b.belegId, b.stand, b.zeitpunkt);
    if (konflikt == 2)
        return true;
    const int antwort = MsgBox(QStringLiteral("Der Kilometerstand ist nicht schlüssig. Soll der Stand jetzt aufgrund der Tageskilometer "
                                              "hochgerechnet werden?"),
                               mtConfirmation, mbYesNoCancel);
    if (antwort == mrYes) {
        hochrechnen = true;
        return true;
    }
    // "Nein" saves as entered only while the next receipt starts above the new reading.
    return antwort == mrNo && konflikt == 1;
}

int TankbelegSpeichern(TVXDatabase* db, const TTankbeleg& b, bool hochrechnen)
{
    try {
        TVXTransaction tx(db);
        auto t = TBaseDzo::Create<TDzoVDAutoBenzin>(db);
        if (b.belegId > 0) {
            if (!t->Seek(b.belegId))
                return 0;
            t->Edit();
        } else {
            t->New();
        }
        t->SetAutoTypID(b.autoId);
        t->SetKaufdatum(b.zeitpunkt);
        t->Setgesamteur(RoundTo(2, b.betrag));
        t->SetPreis(RoundTo(3, b.preis));
        t->SetTageskilometer(b.trip);
        t->SetLiter(RoundTo(2, b.liter));
        t->SetKilometerGesamt(b.stand);
        t->SetNotiz(b.notiz.left(255));
        t->SetVollGetankt(b.vollGetankt);
        // Figures from before an edit are dropped here; the consumption is worked out again below,
        // once the row is posted.
        t->SetLiterPro100(0);
        t->SetPreisKm(0);
        const int id = t->GetID();
        t->Post();
        // Runs before the consumption is recomputed, so that step finds the new odometer readings,
        // and both share the transaction with the receipt.
        if (hochrechnen)
            t->RecalcKilometerGesamt(b.autoId, b.zeitpunkt);
        t->RecalcLiterPro100(id);
        tx.Commit();
        return id;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormNeueVerbrauchsdaten.Speichern"));
    }
    return 0;
}

// An empty list is not caught here; the page checks that something is marked before it calls.
bool TankbelegeLoeschen(TVXDatabase* db, const QList<int>& ids)
{
    try {
        TBaseDzo::Create<TDzoVDAutoBenzin>(db)->DeleteByIDListe(JoinIds(ids));
        return true;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormVerbrauchsdaten.BenzinLoeschen"));
    }
    return false;
}

} // namespace px::documents
