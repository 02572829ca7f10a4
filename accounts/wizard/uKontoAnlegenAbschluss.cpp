#include "accounts/wizard/uKontoAnlegenAbschluss.h"

#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/schedules/uDzoTermine.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QGuiApplication>
#include <stdexcept>
#include <cmath>

namespace px::accounts {

namespace {

constexpr int kKreditTerminArt = 39;

// A refusal that rolls the finish back; the text is the reason shown.
struct Abbruch : std::runtime_error {
    explicit Abbruch(const QString& text) : std::runtime_error(text.toStdString()), rcText(text) {}
    QString rcText;
};

int InhaberAdresse(TDZOAdressen& adressen, const QString& name)
{
    QString blz, nr, gefunden;
    bool eigen = true; // asking for an owner address
    int adressId = 0, buchungId = 0;
    adressen.FindOrCreateEmpfaenger(false, false, true, name, blz, nr, eigen, adressId, buchungId, gefunden);
    if (adressId > 0 && eigen)
        return adressId;
    if (!eigen)
        MsgBox(QStringLiteral("Das Konto kann nicht angelegt werden.\r\nBitte prüfen Sie in den Adressdetails, ob der Inhaber \"") + name
                   + QStringLiteral("\"\r\nauch wirklich Konto-Inhaber ist!"),
               mtWarning, mbOk);
    throw Abbruch(QStringLiteral("Empfaengerstatus-Fehler: AdressId/InhaberFlag"));
}

void Buche(TDzoBuchung& buchungen, int kontoId, const QString& kontoName, double datum, double betrag, const QString& zweck, double mwst)
{
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    rq.AddInteger(QStringLiteral("KontoId"), kontoId);
    rq.AddString(QStringLiteral("Inhaberkontoname"), kontoName);
    rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    rq.AddString(QStringLiteral("Empfaenger"), QString());
    rq.AddFloat(QStringLiteral("Buchungsdatum"), datum);
    rq.AddFloat(QStringLiteral("Valuta"), datum);
    rq.AddFloat(QStringLiteral("BetragEur"), betrag);
    rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    rq.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
    rq.AddFloat(QStringLiteral("MwstSatz"), mwst);
    rq.AddInteger(QStringLiteral("Art"), BuchungsArt::Eroeffnungssaldo);
    rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Eröffnungssaldo"));
    rq.AddInteger(QStringLiteral("Standort"), 3);
    rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
    buchungen.ExecuteAktion(rq, an);
    if (an.GetIntegerDef(QStringLiteral("RC"), -1) != 0)
        throw Abbruch(QStringLiteral("Fehler beim Schreiben der Eröffnungsbuchung:\r\n") + an.GetString(QStringLiteral("RCText")));
}

// The first bookings of a loan or building-savings account.
void KreditBuchungen(const tKeyValueBearbeitung& request, int kontoId, TDzoKontoIntern& konten, TDzoBuchung& buchungen, TDZOTermine& termine)
{
    const double jetzt = nowDayNumber();
    if (request.GetBooleanDef(QStringLiteral("AutoErzeugung"), false)) {
        // Never against the empty due run: it would create the schedule, book nothing and delete it.
        if (!HistorischeKreditBuchungenMoeglich())
            throw Abbruch(HistorischeKreditBuchungenGrund());
        termine.CreateKreditTermin(kontoId, kKreditTerminArt, jetzt);
        shell::ShellDienste().ProcessFaelligeTermine();
        termine.DeleteArt39ByKonto(kontoId);
    } else if (request.GetIntegerDef(QStringLiteral("KreditFPlanId"), 0) > 0 && request.KeyExists(QStringLiteral("KreditId"))) {
        // Without a linked plan there is no balance to open with: no booking of 0.
        if (!shell::ShellDienste().KreditStand)
            throw Abbruch(QStringLiteral("Der Stand des Finanzierungsplans ist in dieser Version nicht verfügbar."));
        const double stand = shell::ShellDienste().KreditStand(kontoId, jetzt);
        Buche(buchungen, kontoId, request.GetString(QStringLiteral("KontoName")), jetzt, stand, QStringLiteral("Eröffnungssaldo: Restschuld"),
              konten.GetMwstVorgabeByID(kontoId));
    } else if (const double rest = RoundTo(2, request.GetFloat(QStringLiteral("Restschuld"), 0)); toCents(rest) > 0) {
        // No plan gives the balance: the amount owed the user typed, a debt, so below zero.
        Buche(buchungen, kontoId, request.GetString(QStringLiteral("KontoName")), todayDayNumber(), -rest,
              QStringLiteral("Eröffnungssaldo: Restschuld"), konten.GetMwstVorgabeByID(kontoId));
    }
    if (request.GetBooleanDef(QStringLiteral("KreditAuto"), false))
        termine.CreateKreditTermin(kontoId, kKreditTerminArt, jetzt);
    else
        termine.DeleteArt39ByKonto(kontoId);
}

void Aufraeumen()
{
    for (GlobalDzo g : {GlobalDzo::KontoIntern, GlobalDzo::Adressen, GlobalDzo::Buchung, GlobalDzo::Termine, GlobalDzo::Berichte})
        if (auto* o = GlobalDzoAs<TBaseDzo>(g))
            o->Refresh();
}

} // namespace

bool HistorischeKreditBuchungenMoeglich() { return bool(shell::ShellDienste().ProcessFaelligeTermine); }

QString HistorischeKreditBuchungenGrund()
{
    return QStringLiteral("Historische Buchungen sind in dieser Version nicht verfügbar: die Ausführung fälliger Termine fehlt noch.");
}

TKontoAnlegenErgebnis CreateAccount(tKeyValueBearbeitung& request)
{
    TKontoAnlegenErgebnis e;
    shell::PushCursor(Qt::WaitCursor);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    try {
        if (!konten || !adressen || !buchungen || !termine)
            throw Abbruch(QStringLiteral("Es ist keine Datenbank geöffnet."));
        const QString inhaber1 = request.GetString(QStringLiteral("Inhaber1"));
        if (inhaber1.isEmpty())
            throw Abbruch(QStringLiteral("\"Inhaber1\" muss vorhanden sein"));
        TVXTransaction tx(GlobalDatabase);
        request.SetInteger(QStringLiteral("AdressId1"), InhaberAdresse(*adressen, inhaber1));
        const QString inhaber2 = request.GetString(QStringLiteral("Inhaber2"));
        if (!inhaber2.isEmpty())
            request.SetInteger(QStringLiteral("AdressId2"), InhaberAdresse(*adressen, inhaber2));
        request.SetString(QStringLiteral("Aktion"), QStringLiteral("New"));
        tKeyValueBearbeitung antwort;
        konten->ExecuteAktion(request, antwort);
        if (antwort.GetIntegerDef(QStringLiteral("RC"), -1) != 0)
            throw Abbruch(antwort.GetString(QStringLiteral("RCText")));
        const int id = antwort.GetIntegerDef(QStringLiteral("NewId"), 0);
        if (id <= 0)
            throw Abbruch(QStringLiteral("Konto konnte nicht angelegt werden"));
        const int typ = request.GetIntegerDef(QStringLiteral("KontoTyp"), 0);
        if (typ == KontoTyp::KreditFinanzplan || typ == KontoTyp::Bausparvertrag) {
            KreditBuchungen(request, id, *konten, *buchungen, *termine);
        } else if (typ == KontoTyp::Kleinkredit) {
            // The amount owed opens the account on the contract day; a debt, so below zero.
            const double betrag = RoundTo(2, request.GetFloat(QStringLiteral("KreditAnlageBetrag"), 0));
            const double tag = std::floor(request.GetFloat(QStringLiteral("VertragsAbschluss"), 0));
            if (toCents(betrag) != 0)
                Buche(*buchungen, id, request.GetString(QStringLiteral("KontoName")), tag > 0 ? tag : todayDayNumber(), -betrag,
                      QStringLiteral("Eröffnungssaldo: Restschuld"), konten->GetMwstVorgabeByID(id));
        } else {
            const double saldo = request.GetFloat(QStringLiteral("EroeffnungsSaldo"), 0);
            const double tag = std::floor(request.GetFloat(QStringLiteral("EroeffnungsDatum"), todayDayNumber()));
            if (toCents(saldo) != 0)
                Buche(*buchungen, id, request.GetString(QStringLiteral("KontoName")), tag > 0 ? tag : todayDayNumber(), RoundTo(2, saldo),
                      QStringLiteral("Eröffnungssaldo"), konten->GetMwstVorgabeByID(id));
        }
        konten->RecalcKontostand(id);
        tx.Commit();
        e.ok = true;
        e.kontoId = id;
        e.kontoTyp = typ;
    } catch (const Abbruch& a) {
        e.rcText = a.rcText;
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("TFormKontoAnlegen.CreateAccount"));
        e.rcText = QStringLiteral("Exception beim Anlegen des Kontos");
    }
    if (!e.ok)
        Aufraeumen();
    if (e.ok && e.kontoTyp == KontoTyp::Sparbuch && !IsOffline(request.GetString(QStringLiteral("ZugangsArt")))
        && MsgBox(QStringLiteral("Sie haben ein onlinefähiges Sparbuch/Sparkonto angelegt. Für diese Kontoart sind meist keine Umsatzabfragen, "
                                 "sondern nur Saldoabfragen möglich.\r\n\r\nSoll das Verfahren der Online-Abfrage nun automatisch auf \"Immer "
                                 "nur Saldoabfrage\" eingestellt werden?\r\n(Sie können diese Einstellung jederzeit in der Kontoverwaltung "
                                 "ändern.)"),
                  mtConfirmation, mbYesNo)
               == mrYes)
        konten->SetAbgleichArtById(e.kontoId);
    shell::PopCursor();
    if (!e.ok)
        MsgBox(QStringLiteral("Fehler beim Anlegen des Kontos:\r\n\r\n") + e.rcText, mtInformation, mbOk);
    return e;
}

} // namespace px::accounts
