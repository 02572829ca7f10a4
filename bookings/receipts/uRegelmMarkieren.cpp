/*
 * Makes a regular payment out of an existing booking. RegelmAusBuchung copies the booking into a
 * TRegelmZahlung with a proposed first date, the caller may change it, and RegelmErstellen stores
 * it. On the way RegelmErstellen asks about a similar payment, resolves the payee, has
 * RegelmAnfrage build the request and sends it to the schedules object. RegelmAnfrage itself
 * writes nothing, so it can be called alone to look at a request.
 */
#include "bookings/receipts/uRegelmMarkieren.h"

#include "base/CalendarDates.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <exception>

namespace px::bookings {

namespace {
// Each entry says whether the interval counts in weeks and how many weeks or months it spans. The
// order must match the texts in RegelmIntervallText, since one index selects from both.
constexpr TRegelmIntervall kIntervalle[] = {{true, 1}, {true, 2}, {true, 3}, {false, 1}, {false, 2}, {false, 3}, {false, 6}, {false, 12}};
constexpr int kArtDauerauftrag = 10;
}

// The index counts from 1, and values outside 1 to 8 take the nearest end: 0 gives every week, 9
// gives yearly. Index 6 is {false, 3}, every three months.
TRegelmIntervall RegelmIntervall(int index) { return kIntervalle[std::clamp(index, 1, 8) - 1]; }

QString RegelmIntervallText(int index)
{
    static const char* const texte[] = {"jede Woche", "alle 2 Wochen", "alle 3 Wochen", "jeden Monat",
                                        "alle 2 Monate", "vierteljährlich", "halbjährlich", "jährlich"};
    return QString::fromUtf8(texte[std::clamp(index, 1, 8) - 1]);
}

// The day code is taken from the booking's day, so a month's end stays a month's end: 28 February
// 2025 has code 99, and monthly this gives 31 March, not 28 March.
double RegelmErsterTermin(double valuta, int intervall)
{
    const double tag = std::floor(valuta);
    const TRegelmIntervall i = RegelmIntervall(intervall);
    return NextTerminDatum(i.woechentlich, i.turnus, DayOfMonthCode(tag), tag);
}

bool RegelmAusBuchung(int buchungId, TRegelmZahlung& z)
{
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (!b || buchungId <= 0 || !b->Seek(buchungId))
        return false;
    // Clears values from an earlier use, but only once the booking is found; on failure z stays as
    // it was.
    z = TRegelmZahlung{};
    z.BuchungID = buchungId;
    z.KategorieID = b->GetKategorieID1();
    z.Betrag = b->GetBetragEUR();
    z.BetragIstGenau = true;
    z.KontoID = b->GetKontoID();
    z.Valuta = std::floor(b->GetValuta());
    // Uses the default interval, as z has just been reset. Whoever changes Intervall later has to
    // compute Datum again.
    z.Datum = RegelmErsterTermin(z.Valuta, z.Intervall);
    z.Verwendung = b->GetVerwendungszweck1bis8();
    // The address and the name are stored twice: one copy may be edited, the Buchung copy keeps
    // the original so that RegelmAnfrage can notice a different payee.
    z.EmpfAdressID = z.BuchungEmpfAdressID = b->GetEmpfAdressID();
    z.Empfaenger = z.BuchungEmpfaenger = b->GetEmpfaenger();
    z.EmpfKontonummer = b->GetEmpfKontonummer();
    z.EmpfBLZ = b->GetEmpfBLZ();
    z.MwstSatz = b->GetMwstSatz();
    return true;
}

tKeyValueBearbeitung RegelmAnfrage(const TRegelmZahlung& z, int empfAdressId, const QString& kontoname, int vorlauf)
{
    const TRegelmIntervall i = RegelmIntervall(z.Intervall);
    const bool ghost = z.ZahlungsArt == RegelmArt::Planungsbuchung;
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    tKeyValueBearbeitung r;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    r.AddFloat(QStringLiteral("EndDatum"), z.EndDatum);
    // A lead time of 0 counts as not set and becomes 7 days; 4 stays 4.
    r.AddInteger(QStringLiteral("Vorlaufzeit"), vorlauf == 0 ? 7 : vorlauf);
    r.AddBoolean(QStringLiteral("WocheMonat"), i.woechentlich);
    r.AddInteger(QStringLiteral("Turnus"), i.turnus);
    r.AddBoolean(QStringLiteral("Extern"), false);
    r.AddInteger(QStringLiteral("KontoID"), z.KontoID);
    r.AddString(QStringLiteral("Inhaberkontoname"), kontoname);
    r.AddInteger(QStringLiteral("EmpfAdressID"), empfAdressId);
    r.AddString(QStringLiteral("Empfaenger"), z.Empfaenger);
    // Taken from the first date and not from the booking's day. A weekly payment booked on the
    // 15th starts on the 22nd and carries 22.
    r.AddInteger(QStringLiteral("AnfangsTag"), DayOfMonthCode(z.Datum));
    r.AddFloat(QStringLiteral("StartDatum"), z.Datum);
    r.AddFloat(QStringLiteral("NextTermin"), z.Datum);
    if (ghost)
        r.AddBoolean(QStringLiteral("Ghost"), true);
    r.AddString(QStringLiteral("Vorgang"), QStringLiteral("Dauerauftrag"));
    r.AddInteger(QStringLiteral("Art"), kArtDauerauftrag);
    r.AddInteger(QStringLiteral("KategorieID1"), z.KategorieID);
    r.AddString(QStringLiteral("Kategorie1"), kat ? kat->GetKategorieName(z.KategorieID) : QStringLiteral("Unbekannt"));
    // The schedules' own key spelling.
    r.AddString(QStringLiteral("Verwendungszwect1bis8"), z.Verwendung.trimmed());
    r.AddFloat(QStringLiteral("BetragEUR"), z.Betrag);
    // The key has the opposite meaning of the field, hence the negation.
    r.AddBoolean(QStringLiteral("BetragIstVariabel"), !z.BetragIstGenau);
    r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    // Bank data belongs to the booking's payee. If the name or the address was changed, both keys
    // are left out, so that the new payee does not get the old account number.
    if (z.Empfaenger == z.BuchungEmpfaenger && z.EmpfAdressID == z.BuchungEmpfAdressID) {
        r.AddString(QStringLiteral("EmpfKontonummer"), z.EmpfKontonummer);
        r.AddString(QStringLiteral("EmpfBLZ"), z.EmpfBLZ);
    }
    r.AddString(QStringLiteral("MWSTSatz"), tKeyValueBearbeitung::FloatToText(z.MwstSatz));
    // The second Ghost key updates the first in place.
    if (ghost)
        r.SetBoolean(QStringLiteral("Ghost"), true);
    r.AddBoolean(QStringLiteral("Nachfragen"), false);
    return r;
}

int RegelmErstellen(const TRegelmZahlung& z)
{
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!termine || !konten)
        return -1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including the early returns and an exception. It is
    // created right after the cursor is set, so the two calls stay paired.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const TRegelmIntervall i = RegelmIntervall(z.Intervall);
    // The comparison uses the day of the booking, Valuta, and not the first date: for 15 March it
    // looks for day 15.
    if (termine->FindPassenderTermin(z.EmpfAdressID, i.turnus, i.woechentlich, z.KategorieID, DayOfMonthCode(z.Valuta), z.Betrag)) {
        const int antwort = MsgBox(QStringLiteral("Achtung: In der Zahlungsverwaltung ist bereits eine ähnliche Zahlung erfasst.\r\n\r\n"
                                                  "Möchten Sie die neue regelmäßige Zahlung trotzdem erfassen?"),
                                   mtConfirmation, mbYesNoCancel);
        // No and Cancel both stop here, before an address or a schedule has been created.
        if (antwort != mrYes)
            return -1;
    }
    // A payee typed by hand (-1) without a name is no payee.
    int adressId = std::max(0, z.EmpfAdressID);
    // With a name given, the lookup may replace adressId; otherwise it keeps the chosen address,
    // or 0 in place of -1.
    if (!z.Empfaenger.trimmed().isEmpty())
        if (auto* adr = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)) {
            QString blz, kto, gefunden;
            bool eigenes = false;
            int buchungId = 0;
            adr->FindOrCreateEmpfaenger(false, false, false, z.Empfaenger, blz, kto, eigenes, adressId, buchungId, gefunden);
        }
    // The resolved address is passed beside z, which stays unchanged. RegelmAnfrage compares the
    // address in z with the booking's, so an address found just now does not affect whether the
    // bank data is sent.
    const tKeyValueBearbeitung r = RegelmAnfrage(z, adressId, konten->GetKontonameByID(z.KontoID), ObjUser().GetVorlauf());
    tKeyValueBearbeitung a;
    termine->KvbFunktion(r, a);
    const int rc = a.GetInteger(QStringLiteral("RC"));
    // An answer without any RC is treated like a refusal.
    if (rc < 0 || rc == tKeyValueBearbeitung::NoInteger) {
        MsgBox(a.GetString(QStringLiteral("RCText")), mtInformation, mbOk);
        return -1;
    }
    const int terminId = a.GetInteger(QStringLiteral("TerminID"));
    // A first date today or before is carried out at once; a failure there leaves the payment made.
    if (const auto& faellige = shell::ShellDienste().ProcessFaelligeTermine) {
        try {
            faellige();
        } catch (const std::exception& e) {
            // The schedule is already stored at this point, so the error is only logged and the
            // new id is still returned.
            LogException(e, QStringLiteral("TFormRegelmMarkieren.ProcessFaelligeTermine"));
        }
    }
    return terminId;
}

} // namespace px::bookings
