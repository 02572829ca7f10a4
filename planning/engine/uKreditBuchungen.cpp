/*
 * Books the payments of a loan account's financing plan into that account, one plan day at a time,
 * until the next payment lies in the future. Ausfuehren reads the schedule and its account, then
 * asks Zahlungen again and again for the next payment day after the last one handled. Each day
 * that has come is booked through the booking object in one transaction together with the
 * schedule's last execution date, so a later run resumes where this one ended. A refused booking
 * travels as an exception from Buche to Ausfuehren, which undoes that day alone and keeps its text
 * for Fehler.
 */
#include "planning/engine/uKreditBuchungen.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/financing/uDBModule.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/schedules/uDzoTermine.h"
#include "financing/store/uKreditKontoWerte.h"
#include "shell/fields/uKategorieFelder.h"

#include <QHash>
#include <cmath>

namespace px::planning {

namespace {

QString K(const char* s) { return QString::fromLatin1(s); }

// Amounts are split and compared in whole cents, because sums of doubles drift: 0.1 + 0.2 is not
// exactly 0.3, but gives 30 here. A half cent is rounded away from zero, so a debit and a credit
// of the same size round alike.
qint64 Cent(double betrag) { return qint64(std::llround(betrag * 100.0)); }
double Euro(qint64 cent) { return double(cent) / 100.0; }

// A category as a booking needs it, key and name together; the defaults stand for a booking
// without one.
struct TKategorie {
    int id = 0;
    QString name = QStringLiteral("Keine");
};

TKategorie Kategorie(int id)
{
    // Key 0 keeps the default name without asking the category object. When there is no category
    // object the key is still kept, and the name stays "Keine".
    TKategorie k;
    if (id == 0)
        return k;
    k.id = id;
    if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
        k.name = kat->GetKategorieName(id);
    return k;
}

// The columns every booking of a plan payment shares.
void Gemeinsam(tKeyValueBearbeitung& r, int kontoId, const QString& kontoname, int adressId, const QString& empfaenger, double valuta)
{
    // Fills only what the parent, its parts and the single bookings have in common. The caller
    // must still add Typ, Art, Vorgang, the first purpose text, the first category with its key,
    // GegenKontoId, BetragEur and SplittID before handing the request to Buche.
    r.AddString(K("Aktion"), K("New"));
    r.AddInteger(K("KontoId"), kontoId);
    r.AddString(K("Inhaberkontoname"), kontoname);
    r.AddInteger(K("EmpfAdressID"), adressId);
    r.AddString(K("Empfaenger"), empfaenger);
    r.AddString(K("EmpfBLZ"), QString());
    r.AddString(K("EmpfKontonummer"), QString());
    r.AddString(K("Verwendungszweck9bis16"), QString());
    // Starts at 2 because the first category differs from booking to booking and is set by the
    // caller.
    for (int n = 2; n <= 5; ++n) {
        r.AddString(QStringLiteral("Kategorie%1").arg(n), QStringLiteral("Keine"));
        r.AddInteger(QStringLiteral("KategorieID%1").arg(n), 0);
    }
    r.AddFloat(K("Valuta"), valuta);
    r.AddFloat(K("Buchungsdatum"), valuta);
    r.AddFloat(K("MwstSatz"), 0);
    r.AddFloat(K("Kurs"), 0);
    r.AddFloat(K("ZAst"), 0);
    r.AddFloat(K("SolZ"), 0);
    r.AddInteger(K("Status"), 0);
    r.AddString(K("Waehrung"), K("EUR"));
    r.AddInteger(K("Standort"), 3);
    r.AddString(K("FehlerNichtAnzeigen"), K("1"));
}

// Thrown by Buche and caught in Ausfuehren, so that a refusal at any of a day's bookings leaves
// the loop at once and reaches the rollback.
struct Verweigert {
    QString text;
};

// Hands one request to the booking object and returns the key of the new booking, which a split
// parent passes on to its parts as SplittID. Any return code other than 0 becomes an exception
// with the answer's text; a missing key is returned as 0.
int Buche(tKeyValueBearbeitung& r)
{
    tKeyValueBearbeitung a;
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->ExecuteAktion(r, a);
    const int rc = a.GetInteger(K("RC"));
    if (rc != 0)
        throw Verweigert{a.GetString(K("RCText"))};
    const int id = a.GetInteger(K("BuchungID"));
    return id == tKeyValueBearbeitung::NoInteger ? 0 : id;
}

} // namespace

QString KreditBuchungstext(const QString& ereignis)
{
    // The keys must match the engine's event names to the letter, with their dots and spaces, as
    // in "reg. Geb. m.f.". The table is built once, on the first call. "Rate" gives
    // "Tilgungszahlung"; a name that is not listed comes back unchanged.
    static const QHash<QString, QString> texte{
        {QStringLiteral("Startzins"), QStringLiteral("Startzinssatz")},
        {QStringLiteral("Auszahlung"), QStringLiteral("Auszahlung der Kreditsumme")},
        {QStringLiteral("Disagio_mf"), QStringLiteral("Mitfinanzierter Disagio")},
        {QStringLiteral("Disagio_nmf"), QStringLiteral("Nicht mitfinanzierter Disagio")},
        {QStringLiteral("Rate"), QStringLiteral("Tilgungszahlung")},
        {QStringLiteral("BereitstZins"), QStringLiteral("Bereitstellungszinsen")},
        {QStringLiteral("SonderGebFinish_mf"), QStringLiteral("Mitfinanzierte Sondergebühren am Ende der Laufzeit")},
        {QStringLiteral("SonderGebFinish_nmf"), QStringLiteral("Nicht mitfinanzierte Sondergebühren am Ende der Laufzeit")},
        {QStringLiteral("Sondertilgung_once"), QStringLiteral("Einmalige Sondertilgung")},
        {QStringLiteral("Sondertilgung_reg"), QStringLiteral("Regelmäßige Sondertilgung")},
        {QStringLiteral("VWKost_nmf"), QStringLiteral("Nicht mitfinanzierte Verwaltungskosten")},
        {QStringLiteral("Abschluss"), QStringLiteral("Abschluss")},
        {QStringLiteral("Zinswechsel"), QStringLiteral("Zinswechsel")},
        {QStringLiteral("Tilgungswechsel"), QStringLiteral("Tilgungswechsel")},
        {QStringLiteral("SonderGeb_mf"), QStringLiteral("Mitfinanzierte Sondergebühren")},
        {QStringLiteral("SonderGeb_nmf"), QStringLiteral("Nicht mitfinanzierte Sondergebühren")},
        {QStringLiteral("BearbeitungsGeb_mf"), QStringLiteral("Mitfinanzierte Bearbeitungsgebühren")},
        {QStringLiteral("BearbeitungsGeb_nmf"), QStringLiteral("Nicht mitfinanzierte Bearbeitungsgebühren")},
        {QStringLiteral("TilgungsVerrechnung"), QStringLiteral("Tilgungsverrechnung")},
        {QStringLiteral("Verrechnung"), QStringLiteral("Verrechnung")},
        {QStringLiteral("VerrechnungOZ"), QStringLiteral("Verrechnung ohne Zinsen")},
        {QStringLiteral("KtoGeb_mf"), QStringLiteral("Mitfinanzierte Kontoführungsgebühren")},
        {QStringLiteral("KtoGeb_nmf"), QStringLiteral("Nicht mitfinanzierte Kontoführungsgebühren")},
        {QStringLiteral("reg. Geb. m.f."), QStringLiteral("Mitfinanzierte regelmäßige Gebühren")},
        {QStringLiteral("reg. Geb. n.m.f."), QStringLiteral("Nicht mitfinanzierte regelmäßige Gebühren")},
        {QStringLiteral("Werterm.-Geb."), QStringLiteral("Wertermäßigte Gebühren")},
        {QStringLiteral("Restschuldvers."), QStringLiteral("Restschuldversicherung")},
        {QStringLiteral("Sonstige Geb."), QStringLiteral("Sonstige Gebühren")},
        {QStringLiteral("Sondergeb."), QStringLiteral("Sondergebühren")},
    };
    return texte.value(ereignis, ereignis);
}

std::vector<TKreditZahlung> TKreditBuchungen::Zahlungen(int kontoId, int modus, double nach)
{
    std::vector<TKreditZahlung> out;
    data::financing::TDBMod& mod = data::financing::DBMod();
    // An unopened financing store and a failed calculation both give an empty list. Ausfuehren
    // takes that as the end of the plan, so it books nothing further and leaves the schedule's
    // dates as they are.
    if (mod.OpenFailed)
        return out;
    financing::TKreditSpeicher store(mod);
    std::vector<TPlanZeile> zeilen;
    double datum = nach;
    if (!financing::CalcKreditWerte(GlobalDatabase, store, kontoId, modus, datum, zeilen))
        return out;
    // The engine gives what a payment pays into the loan (an instalment positive, the payout
    // negative) and the interest charged negative; the account is to move as the plan's balance
    // does, by the payment and its interest together, which is the reversed change of the row.
    for (const TPlanZeile& z : zeilen)
        out.push_back({z.Datum, z.Text, z.Aenderung, z.Zinsen, z.Aenderung});
    return out;
}

bool TKreditBuchungen::Ausfuehren(TDZOTermine& termine, int terminId, int modus)
{
    // The count and the error text belong to one call and start afresh, even when the call returns
    // early. A schedule that can't be found is no failure: there is nothing to book, and the
    // result is true.
    m_gebucht = 0;
    m_fehler.clear();
    if (!termine.Seek(terminId))
        return true;
    const int kontoId = termine.GetKontoId();
    const double letzteAusfuehrung = termine.GetLetzteAusfuehrung();
    auto konten = TBaseDzo::Create<TDzoKontoIntern>(GlobalDatabase);
    // A schedule whose account no longer exists has nothing to book into, so it is deleted
    // together with its split rows.
    if (!konten->Seek(kontoId)) {
        termine.DeleteWithSplits(terminId, false);
        return true;
    }
    // Without a plan key or a loan key, both marked by -1, there are no payments to fetch. The
    // account's automatic flag is cleared before the schedule goes, so that the account doesn't
    // claim a schedule it no longer has.
    if (konten->GetKreditFPlanId() == -1 || konten->GetKreditId() == -1) {
        konten->Edit();
        konten->SetKreditAuto(false);
        konten->Post();
        termine.DeleteWithSplits(terminId, false);
        return true;
    }
    // For this loan type mode 2 books nothing and leaves the schedule untouched; other modes go
    // on.
    if (konten->GetKreditTyp() == 4 && modus == 2)
        return true;
    const QString kontoname = konten->GetKontoname();
    const TKategorie zins = Kategorie(konten->GetZinskategorieID());
    const TKategorie tilgung = Kategorie(konten->GetTilgungskategorieID());
    const int gegenkonto = konten->GetGegenkontoID();
    QString gegenName;
    const QString blz = konten->GetBLZ();
    if (gegenkonto > 0)
        gegenName = konten->GetKontonameByID(gegenkonto);

    QString empfaenger = QStringLiteral("n/a");
    int adressId = 0;
    // The payee is the bank behind the account's bank code. Without a code, or when the lookup
    // gives no name, the bookings carry "n/a" and address 0.
    const QString bank = blz.trimmed().isEmpty() ? QString() : shell::GetBankname(blz);
    if (!bank.isEmpty() && bank != QLatin1String("n/a")) {
        QString b = blz, kto, gefunden;
        bool eigenes = false;
        int buchungId = 0;
        // Works on a copy of the bank code and an empty account number. The address key comes back
        // through adressId and the name through gefunden; without a usable key the bookings carry
        // the plain bank name and address 0.
        GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)->FindOrCreateEmpfaenger(false, false, false, bank, b, kto, eigenes, adressId, buchungId, gefunden);
        empfaenger = gefunden.isEmpty() ? bank : gefunden;
        if (adressId <= 0) {
            adressId = 0;
            empfaenger = bank;
        }
    }

    // Start after the last plan day this schedule booked; a new schedule starts after the account's
    // latest booking, so that bookings entered before the link are not made twice.
    double d = letzteAusfuehrung;
    if (d == 0.0)
        d = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->GetMaxValutaByKonto(kontoId);
    const double heute = std::floor(nowDayNumber());
    // Each pass handles one payment day and moves d onto it, so the next call of Zahlungen finds
    // the day after. With the last execution on 15 March, today 20 May and monthly payments, the
    // passes book 15 April and 15 May, then find 15 June and only write it to the schedule.
    for (bool erster = true;; erster = false) {
        if (!erster && d != 0.0 && std::floor(d) > heute)
            break;
        const std::vector<TKreditZahlung> zahlungen = Zahlungen(kontoId, modus, d);
        if (zahlungen.empty())
            break;
        const double tag = std::floor(zahlungen.front().Datum);
        d = zahlungen.front().Datum;
        if (tag > heute) {
            // The next payment: the schedule shows it, with its amount when it lies within a year.
            termine.Seek(terminId);
            // Nothing is booked here, so the last execution date stays and the next run finds this
            // payment again. The amount changes its sign because the plan counts opposite to the
            // account; beyond 365 days it is shown as 0.
            termine.Edit();
            termine.SetNextTermin(tag);
            termine.SetBetragEUR(tag <= heute + 365 ? -Euro(Cent(zahlungen.front().Tilgung)) : 0.0);
            termine.Post();
            break;
        }
        // One transaction for each payment day: its bookings and the schedule's new date are
        // stored together or not at all. Otherwise an interruption between them could book the
        // same day twice or leave it out.
        TVXTransaction tx(GlobalDatabase);
        try {
            int i = 0;
            for (const TKreditZahlung& z : zahlungen) {
                // Payments of one day are set two seconds apart, the first at 00:00:02 and the
                // second at 00:00:04, which keeps their plan order when sorted by value date. A
                // skipped payment still uses up its place, and a parent shares its time with its
                // parts.
                const double valuta = tag + (i + 1) * 2.0 / 86400.0;
                ++i;
                const QString text = KreditBuchungstext(z.Ereignis);
                // Only the total changes its sign; the interest keeps the engine's negative one.
                // An instalment of 500.00 with 200.00 interest arrives as a total of -300.00 and
                // interest of -200.00, giving 30000 and -20000 cents here.
                const qint64 gesamt = -Cent(z.Gesamt);
                const qint64 zinsen = Cent(z.Zins);
                // A cost paid beside the loan leaves its balance as it is.
                if (gesamt == 0 && zinsen == 0)
                    continue;
                if (zinsen != 0) {
                    tKeyValueBearbeitung p;
                    Gemeinsam(p, kontoId, kontoname, adressId, empfaenger, valuta);
                    p.AddString(K("Typ"), K("Buchung"));
                    p.AddInteger(K("KategorieID1"), 1);
                    p.AddString(K("Kategorie1"), QStringLiteral("Splitbuchung"));
                    p.AddString(K("Vorgang"), QStringLiteral("Tilgung"));
                    p.AddString(K("Verwendungszweck1bis8"), text);
                    p.AddInteger(K("Art"), 29);
                    p.AddInteger(K("GegenKontoId"), 0);
                    p.AddInteger(K("SplittID"), 0);
                    p.AddFloat(K("BetragEur"), Euro(gesamt));
                    // The parent goes first, because both parts need its key as their SplittID.
                    const int eltern = Buche(p);
                    // The parts add up to the parent in cents: the repayment takes what the interest leaves.
                    tKeyValueBearbeitung t1;
                    Gemeinsam(t1, kontoId, kontoname, adressId, empfaenger, valuta);
                    t1.AddString(K("Typ"), K("Splittbuchung"));
                    t1.AddString(K("Verwendungszweck1bis8"), QStringLiteral("Ratenzahlung"));
                    // With a counter account the repayment part is a transfer from it; without one
                    // it is an ordinary booking under the account's repayment category.
                    if (gegenkonto > 0) {
                        t1.AddString(K("Vorgang"), QStringLiteral("Umbuchung von ") + gegenName);
                        t1.AddInteger(K("KategorieID1"), 2);
                        t1.AddString(K("Kategorie1"), QStringLiteral("Umbuchung"));
                        t1.AddInteger(K("Art"), 15);
                        t1.AddInteger(K("GegenKontoId"), gegenkonto);
                    } else {
                        t1.AddString(K("Vorgang"), QStringLiteral("Kreditzahlung"));
                        t1.AddInteger(K("KategorieID1"), tilgung.id);
                        t1.AddString(K("Kategorie1"), tilgung.name);
                        t1.AddInteger(K("Art"), 29);
                        t1.AddInteger(K("GegenKontoId"), 0);
                    }
                    // With 30000 cents in total and -20000 of interest this part is 500.00 and the
                    // interest part -200.00, together the parent's 300.00.
                    t1.AddFloat(K("BetragEur"), Euro(gesamt - zinsen));
                    t1.AddInteger(K("SplittID"), eltern);
                    Buche(t1);
                    tKeyValueBearbeitung t2;
                    Gemeinsam(t2, kontoId, kontoname, adressId, empfaenger, valuta);
                    t2.AddString(K("Typ"), K("Splittbuchung"));
                    t2.AddString(K("Vorgang"), QStringLiteral("Zinszahlung"));
                    t2.AddString(K("Verwendungszweck1bis8"), QStringLiteral("Zinszahlung"));
                    t2.AddInteger(K("KategorieID1"), zins.id);
                    t2.AddString(K("Kategorie1"), zins.name);
                    t2.AddInteger(K("Art"), 31);
                    t2.AddInteger(K("GegenKontoId"), 0);
                    t2.AddFloat(K("BetragEur"), Euro(zinsen));
                    t2.AddInteger(K("SplittID"), eltern);
                    Buche(t2);
                    m_gebucht += 3;
                    continue;
                }
                tKeyValueBearbeitung r;
                Gemeinsam(r, kontoId, kontoname, adressId, empfaenger, valuta);
                r.AddString(K("Typ"), K("Buchung"));
                r.AddString(K("Verwendungszweck1bis8"), text);
                r.AddInteger(K("SplittID"), 0);
                r.AddFloat(K("BetragEur"), Euro(gesamt));
                const bool auszahlung = z.Ereignis == QLatin1String("Auszahlung");
                // Payments without interest become one booking without parts. Only a payout with a
                // counter account is a transfer; the others take the repayment category, with Art
                // 33 for a payout and 32 for everything else.
                if (auszahlung && gegenkonto > 0) {
                    r.AddInteger(K("KategorieID1"), 2);
                    r.AddString(K("Kategorie1"), QStringLiteral("Umbuchung"));
                    r.AddString(K("Vorgang"), QStringLiteral("Umbuchung von ") + gegenName);
                    r.AddInteger(K("Art"), 15);
                    r.AddInteger(K("GegenKontoId"), gegenkonto);
                } else {
                    r.AddInteger(K("KategorieID1"), tilgung.id);
                    r.AddString(K("Kategorie1"), tilgung.name);
                    r.AddString(K("Vorgang"), auszahlung ? QStringLiteral("Kreditauszahlung") : QStringLiteral("Kreditkosten"));
                    r.AddInteger(K("Art"), auszahlung ? 33 : 32);
                    r.AddInteger(K("GegenKontoId"), 0);
                }
                Buche(r);
                ++m_gebucht;
            }
            termine.Seek(terminId);
            termine.Edit();
            // The date moves even if every payment of the day was skipped as zero; otherwise the
            // next run would start before this day again.
            termine.SetLetzteAusfuehrung(tag);
            termine.Post();
            tx.Commit();
        } catch (const Verweigert& v) {
            // Takes back this day's bookings, while the days committed in earlier passes stay. The
            // schedule object is then read again, since it may still hold the date that was
            // undone.
            tx.Rollback();
            termine.Refresh();
            m_fehler = v.text;
            return false;
        }
    }
    return true;
}

} // namespace px::planning
