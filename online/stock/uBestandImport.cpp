/*
 * Moves the bank's orders from the inbox table into the payment calendar, one kind at a time. Each
 * inbox row becomes a "New" request to the calendar object, and the inbox is cleared only after
 * every row was accepted. The single-kind routines run this step alone, while the full import
 * wraps both kinds and the removal of the old external payments in an outer transaction. Reasons
 * for a refusal travel back in a string and are shown after the database work is finished.
 */
#include "online/stock/uBestandImport.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/uDzoSql.h"

#include <QString>

namespace px::online {

using entities::BindInt;
using entities::ExecBound;
using entities::NamedSql;
using entities::OpenBound;

namespace {

// Enters one kind for one account. False with an empty fehler means that the database, a table
// object or a valid account id was not there. Under ImportBankBestand the transaction opened here
// lies inside the caller's, which finishes last.
bool Importieren(int kontoId, int vorgang, QString& fehler)
{
    TVXDatabase* db = GlobalDatabase;
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!db || !termine || !konten || kontoId <= 0)
        return false;
    const bool dauer = vorgang == EkVorgang::Dauerauftraege;
    const QString kontoname = konten->GetKontonameByID(kontoId);
    // The inbox row supplies no tax rate, so the account's default is used for all its entries.
    const double mwst = konten->GetMwstVorgabeByID(kontoId);
    TVXTransaction tx(db);
    auto q = NamedSql(db, QStringLiteral("BestandImport"));
    // Stays true if there are no entries, so an account without orders of this kind counts as a
    // success.
    bool ok = true;
    if (OpenBound(q.get(), QStringLiteral("SELECT * FROM Eingangskorb WHERE KontoId=:k AND Vorgang=:v ORDER BY EkId;"),
                  {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("v"), vorgang)})) {
        TVXDataSet* ds = q->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r) {
            // Counts refused entries too, so the bar advances once per row whatever the outcome.
            shell::StepFortschritt(1);
            // Reads a field of the current row by name. It captures r by reference and is valid
            // only within this pass of the loop.
            auto f = [&](const char* n) { return ds->FieldAt(r, ds->FieldIndex(QString::fromLatin1(n))); };
            tKeyValueBearbeitung rq, an;
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            rq.AddInteger(QStringLiteral("KontoID"), kontoId);
            rq.AddString(QStringLiteral("Vorgang"), dauer ? QStringLiteral("Dauerauftrag") : QStringLiteral("Terminauftrag"));
            rq.AddBoolean(QStringLiteral("Extern"), true);
            rq.AddInteger(QStringLiteral("Art"), dauer ? 11 : 13);
            rq.AddString(QStringLiteral("Inhaberkontoname"), kontoname);
            rq.AddString(QStringLiteral("Empfaenger"), f("EmpfName").AsString());
            rq.AddString(QStringLiteral("EmpfKontonummer"), f("EmpfKtoNr").AsString());
            rq.AddString(QStringLiteral("EmpfBLZ"), f("EmpfBlz").AsString());
            rq.AddFloat(QStringLiteral("BetragEUR"), f("Betrag").AsFloat());
            rq.AddString(QStringLiteral("Waehrung"), f("Waehrung").AsString());
            rq.AddFloat(QStringLiteral("MWSTSatz"), mwst);
            // The value sent under this key arrives in the calendar column Verwendungszweck1bis8.
            rq.AddString(QStringLiteral("Verwendungszwect1bis8"), f("VZweckA").AsString());
            if (!f("VZweckB").AsString().isEmpty())
                rq.AddString(QStringLiteral("Verwendungszwect9bis16"), f("VZweckB").AsString());
            const double termin = f("Termin").AsFloat();
            // A scheduled transfer runs once: its day is both start and next date, for example
            // 46120 for both, and the interval is 0.
            if (!dauer) {
                rq.AddFloat(QStringLiteral("StartDatum"), termin);
                rq.AddFloat(QStringLiteral("NextTermin"), termin);
                rq.AddBoolean(QStringLiteral("WocheMonat"), false);
                rq.AddInteger(QStringLiteral("Turnus"), 0);
            } else {
                // Dates and numbers of 0 or less mean that the bank gave none. Their keys are left
                // out so that no 0 is passed on as a real value.
                if (f("Erstmals").AsFloat() > 0)
                    rq.AddFloat(QStringLiteral("StartDatum"), f("Erstmals").AsFloat());
                if (termin > 0)
                    rq.AddFloat(QStringLiteral("NextTermin"), termin);
                if (f("Letztmals").AsFloat() > 0)
                    rq.AddFloat(QStringLiteral("EndDatum"), f("Letztmals").AsFloat());
                const QString einheit = f("Zeiteinheit").AsString();
                // Only "W" (true) and "M" (false) fit this flag. With another unit, such as "T",
                // the key is left out and the calendar's own default applies.
                if (einheit == QLatin1String("W") || einheit == QLatin1String("M"))
                    rq.AddBoolean(QStringLiteral("WocheMonat"), einheit == QLatin1String("W"));
                if (f("Turnus").AsInteger() > 0)
                    rq.AddInteger(QStringLiteral("Turnus"), f("Turnus").AsInteger());
                if (f("Ausfuehrung").AsInteger() > 0)
                    rq.AddInteger(QStringLiteral("AnfangsTag"), f("Ausfuehrung").AsInteger());
            }
            rq.AddString(QStringLiteral("AuftragsIdentifikation"), f("AuftragsId").AsString());
            rq.AddString(QStringLiteral("TextSchluessel"), f("TextSchluessel").AsString());
            rq.AddString(QStringLiteral("TsErgaenzung"), f("TsErgaenzung").AsString());
            try {
                termine->KvbFunktion(rq, an);
            } catch (const std::exception& e) {
                // An exception is turned into an ordinary refusal, so it takes the same path below
                // and the transaction is still rolled back in order.
                LogException(e, QStringLiteral("ImportBankBestand"));
                an.SetInteger(QStringLiteral("RC"), -1);
                an.SetString(QStringLiteral("RCText"), QString::fromUtf8(e.what()));
            }
            // Anything but 0 is a refusal, a missing RC included, as it reads as -1.
            if (an.GetIntegerDef(QStringLiteral("RC"), -1) != 0) {
                ok = false;
                // Keeps the first reason found. The loop goes on, but later refusals do not
                // replace the text.
                if (fehler.isEmpty())
                    fehler = an.GetString(QStringLiteral("RCText"));
            }
        }
    }
    // The same query object runs the DELETE below, so the result set is closed first, once no more
    // rows are read.
    q->Close();
    if (!ok) {
        // Takes back the calendar rows already entered. The inbox has not been touched at this
        // point.
        tx.Rollback();
        return false;
    }
    // Uses the same account and kind as the SELECT, so the other kind's entries stay for their own
    // import.
    ExecBound(q.get(), QStringLiteral("DELETE FROM Eingangskorb WHERE KontoId=:k AND Vorgang=:v;"),
              {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("v"), vorgang)});
    tx.Commit();
    return true;
}

// Reports a failure and hands ok back unchanged, so callers can return the result directly. The
// reason is escaped so that characters such as < appear as text and are not taken for markup.
bool Melden(bool ok, int vorgang, const QString& fehler)
{
    if (!ok)
        MsgBox((vorgang == EkVorgang::Dauerauftraege ? QStringLiteral("Die Daueraufträge der Bank")
                                                     : QStringLiteral("Die Terminaufträge der Bank")) +
                   QStringLiteral(" konnten nicht in die Zahlungsverwaltung eingetragen werden und bleiben im Eingangskorb.\r\n") + fehler.toHtmlEscaped(),
               mtError, mbOk);
    return ok;
}

} // namespace

bool ImportTerminauftraege(int kontoId)
{
    QString fehler;
    // Melden takes fehler by reference and so sees the text Importieren has written. Passed by
    // value, it could be copied before the import ran, as C++ does not fix the order of arguments.
    return Melden(Importieren(kontoId, EkVorgang::Terminauftraege, fehler), EkVorgang::Terminauftraege, fehler);
}

bool ImportDauerauftraege(int kontoId)
{
    QString fehler;
    return Melden(Importieren(kontoId, EkVorgang::Dauerauftraege, fehler), EkVorgang::Dauerauftraege, fehler);
}

bool ImportBankBestand(int kontoId)
{
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    if (!GlobalDatabase || !termine)
        return false;
    // The calendar never holds the bank's stock twice: the old one goes in the same transaction, and
    // stays when the new one cannot be entered whole.
    TVXTransaction tx(GlobalDatabase);
    // Must come before the imports, because the rows they enter are external as well and would be
    // deleted with the old ones.
    termine->DeleteExterneByKonto(kontoId);
    QString f1, f2;
    const bool t = Importieren(kontoId, EkVorgang::Terminauftraege, f1);
    // Not tried when the first kind failed, as everything is rolled back anyway.
    const bool d = t && Importieren(kontoId, EkVorgang::Dauerauftraege, f2);
    if (t && d)
        tx.Commit();
    else
        tx.Rollback();
    Melden(t, EkVorgang::Terminauftraege, f1);
    // If the first kind failed, d is false only because the second was skipped. "|| !t" then gives
    // true and holds back a second message; with t true and d false the result is false and the
    // standing orders are reported.
    Melden(d || !t, EkVorgang::Dauerauftraege, f2);
    return t && d;
}

} // namespace px::online
