/*
 * Reads, formats, sorts and deletes the bookings of points accounts through the shared booking and
 * account objects. List and sum both end at the present moment, which comes from Jetzt. A deletion
 * goes through the action call of the booking object inside a transaction, then has the running
 * balance recomputed and reads the list again to learn whether the account has become empty. If
 * the shared objects are not available, the readers give zero or an empty list and the deletion
 * gives false.
 */
#include "accounts/points/uPunktecenter.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace px::accounts {

namespace {

TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

double Jetzt() { return toDayNumber(platform::now()); }

} // namespace

QString PunkteSummeText(double summe)
{
    // The sign is decided on whole cents after rounding: -0.004 becomes 0 cents and reads "Summe:
    // 0,00 PKT" instead of showing a minus before a zero, while -12 becomes -1200 cents and reads
    // "-12,00 PKT".
    const std::int64_t cents = toCents(RoundTo(2, summe));
    const QString zahl = germanLocale().toString(double(cents < 0 ? -cents : cents) / 100.0, 'f', 2) + QStringLiteral(" PKT");
    return cents < 0 ? QStringLiteral("-") + zahl : QStringLiteral("Summe: ") + zahl;
}

double PunkteSumme(int kontoId)
{
    TDzoBuchung* b = Buchungen();
    if (!b || kontoId <= 0)
        return 0.0;
    return RoundTo(2, b->GetSummeBisDatum(kontoId, Jetzt()));
}

QList<TPunkteBuchung> PunkteBuchungen(int kontoId)
{
    QList<TPunkteBuchung> liste;
    TDzoBuchung* b = Buchungen();
    if (!b || kontoId <= 0)
        return liste;
    // Read once, so that the query and the filter below work with the same moment.
    const double jetzt = Jetzt();
    TVXDataSet* d = b->OpenBuchungenZeitraum(kontoId, true, 0.0, jetzt);
    // Day numbers carry the time as a fraction: "before now" is decided on whole seconds, so a
    // booking stored at exactly this moment stays out of the list.
    const auto sekunde = [](double tag) { return std::llround(tag * 86400.0); };
    for (int r = 0; d && r < d->RecordCount(); ++r) {
        d->MoveTo(r);
        const auto f = [d](const char* feld) { return d->FieldByName(QString::fromLatin1(feld)); };
        if (sekunde(f("Valuta").AsFloat()) >= sekunde(jetzt))
            continue;
        // The values follow the member order of TPunkteBuchung. Booking date and value date are
        // both doubles, so the compiler would not notice a swap.
        liste.append({f("BuchungID").AsInteger(), f("Buchungsdatum").AsFloat(), f("Valuta").AsFloat(), f("Verwendungszweck1bis8").AsString(),
                      f("Empfaenger").AsString(), f("Notiz").AsString(), f("BetragEUR").AsFloat()});
    }
    // Newest booking date first; of one date the later value date first.
    std::stable_sort(liste.begin(), liste.end(), [](const TPunkteBuchung& a, const TPunkteBuchung& x) {
        return a.buchungsdatum != x.buchungsdatum ? a.buchungsdatum > x.buchungsdatum : a.valuta > x.valuta;
    });
    return liste;
}

void SortierePunkteBuchungen(QList<TPunkteBuchung>& liste, int spalte, int zustand)
{
    // State 0, like any unknown state, leaves the list as it came.
    if (zustand != 1 && zustand != 2)
        return;
    const auto vergleich = [spalte](const TPunkteBuchung& a, const TPunkteBuchung& b) {
        switch (spalte) {
        case 0:
            return a.buchungsdatum < b.buchungsdatum;
        case 1:
            return QString::localeAwareCompare(a.verwendungszweck, b.verwendungszweck) < 0;
        default:
            return a.betrag < b.betrag;
        }
    };
    // Descending swaps the arguments instead of reversing an ascending result, because a reversal
    // would also turn round equal keys. Amounts 5 (first), 5 (second), 3 stay in that order; a
    // reversed ascending list would put the second 5 in front.
    if (zustand == 1)
        std::stable_sort(liste.begin(), liste.end(), vergleich);
    else
        std::stable_sort(liste.begin(), liste.end(), [&](const TPunkteBuchung& a, const TPunkteBuchung& b) { return vergleich(b, a); });
}

QList<std::pair<int, QString>> PunkteKonten()
{
    QList<std::pair<int, QString>> konten;
    TDzoKontoIntern* k = Konten();
    TVXDataSet* d = k ? k->OpenKontenUebersicht(QString()) : nullptr;
    for (int r = 0; d && r < d->RecordCount(); ++r) {
        d->MoveTo(r);
        konten.append({d->FieldByName(QStringLiteral("KontoID")).AsInteger(), d->FieldByName(QStringLiteral("Kontoname")).AsString()});
    }
    // Names are compared in lower case, so their capitals do not affect the order, and equal names
    // keep the order of the query.
    std::stable_sort(konten.begin(), konten.end(),
                     [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.second.toLower(), b.second.toLower()) < 0; });
    return konten;
}

bool LoeschePunkteBuchungen(int kontoId, const QList<int>& buchungIds)
{
    TDzoBuchung* b = Buchungen();
    TDzoKontoIntern* k = Konten();
    if (!b || !k || kontoId <= 0 || buchungIds.isEmpty())
        return false;
    tKeyValueBearbeitung anfrage, antwort;
    anfrage.AddString(QStringLiteral("Aktion"), QStringLiteral("Delete"));
    anfrage.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    anfrage.AddInteger(QStringLiteral("KontoID"), kontoId);
    // The index of the ids counts from 1: the bookings 7 and 9 become Id 1 = 7 and Id 2 = 9.
    for (int i = 0; i < buchungIds.size(); ++i)
        anfrage.AddIntegerIdx(QStringLiteral("Id"), buchungIds[i], i + 1);
    // The answer is shown here, once, with its detail.
    anfrage.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);

    // Opened before the action, so that the deletion, the new balance and the change to the
    // account row are kept or dropped together.
    TVXTransaction tx(GlobalDatabase);
    b->ExecuteAktion(anfrage, antwort);
    // A refusal comes back as an RC other than 0, with its detail under index 1 of the same text
    // key.
    if (antwort.GetInteger(QStringLiteral("RC")) != 0) {
        tx.Rollback();
        QString text = antwort.GetString(QStringLiteral("RCText"));
        if (const QString detail = antwort.GetStringIdx(QStringLiteral("RCText"), 1); !detail.isEmpty())
            text += QStringLiteral("\r\n") + detail;
        MsgBox(text, mtError, mbOk);
        return false;
    }
    try {
        // The sum reads the running balance, which the deletion left behind.
        b->RecalcStand(kontoId, 0, true, false, 0, 0);
        // PunkteBuchungen leaves out bookings valued from this moment on, so an account that has
        // nothing but future ones left counts as empty here. Seek makes the account the current
        // row for the Edit below.
        if (PunkteBuchungen(kontoId).isEmpty() && k->Seek(kontoId)) {
            // The next statement query of the account fetches its whole online period again.
            k->Edit();
            // With now on day 45000 and a period of 90 days this gives 45000 - 90 + 1 = 44911, a
            // span of 90 days with today included.
            k->SetLUAbfrage(Jetzt() - k->GetOnlineZeitraum() + 1);
            k->SetLUAbfrageCount(0);
            k->Post();
        }
        tx.Commit();
    } catch (const std::exception& e) {
        tx.Rollback();
        // The rollback changes the database but not what the two shared objects hold in memory, so
        // both are read again.
        k->Refresh();
        b->Refresh();
        MsgBox(QStringLiteral("Die Buchungen konnten nicht gelöscht werden:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        return false;
    }
    return true;
}

} // namespace px::accounts
