#include "bookings/centre/uBuchungscenterSalden.h"

#include "base/IdList.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/reports/uDzoBerichte.h"

#include <QLocale>

#include <optional>

namespace px::bookings {

namespace {

double Gerundet(double betrag)
{
    const double r = RoundTo(2, betrag);
    return toCents(r) == 0 ? 0.0 : r; // no "-0,00"
}

// "#,##0.00;-#,##0.00" of the rounded amount.
QString Zahl(double betrag) { return germanLocale().toString(Gerundet(betrag), 'f', 2); }

// Fixed notation with two decimals, no grouping.
QString Fest2(double betrag)
{
    QString t = QString::number(Gerundet(betrag), 'f', 2);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

std::int64_t Cent(double betrag) { return toCents(RoundTo(2, betrag)); }

QString DifferenzHint(const TSaldoQuelle& q)
{
    const double differenz = double(Cent(q.kontostand) - Cent(q.bankkontostand)) / 100.0;
    return QStringLiteral("momentaner Kontostand im Programm\r\nDifferenz zur Bank: ") + SaldoBetragText(differenz);
}

} // namespace

QString SaldoBetragText(double betrag) { return Zahl(betrag) + QStringLiteral(" €"); }

TSaldoZeile SaldoZeile(const TSaldoQuelle& q)
{
    TSaldoZeile z;
    z.negativ = Cent(q.kontostand) < 0;
    const QString saldo = SaldoBetragText(q.kontostand);
    if (q.benutzerAnsicht) {
        z.caption = QStringLiteral("Summe: ") + saldo;
        return z;
    }
    const QString heute = QStringLiteral("Saldo (") + formatDate(q.heute) + QStringLiteral("): ") + saldo;
    // The all-accounts total has no bank of its own.
    if (!q.online || q.kontoId <= 0) {
        z.caption = heute;
        return z;
    }
    // A bank balance never fetched has no day to name.
    const QString vom = q.saldoVom != 0 ? formatDate(q.saldoVom) : QStringLiteral("ohne Datum");
    z.caption = QStringLiteral("Banksaldo (") + vom + QStringLiteral("): ") + SaldoBetragText(q.bankkontostand) + QStringLiteral("   ") + heute;
    z.hint = DifferenzHint(q);
    return z;
}

TKontoWarnung KontoWarnung(const TSaldoQuelle& q)
{
    TKontoWarnung w;
    if (q.kontoId <= 0 || q.benutzerAnsicht)
        return w;
    const std::int64_t b = Cent(q.kontostand), bank = Cent(q.bankkontostand);
    if (q.online && bank != 0 && bank != b) {
        w.zeigen = true;
        w.hint = DifferenzHint(q);
        w.klickBuchungTest = true;
    }
    const std::int64_t min = Cent(q.min), max = Cent(q.max);
    // The limits themselves are allowed.
    switch (q.minMaxStatus) {
    case 1:
        if (min > b) {
            w.zeigen = true;
            w.hint = QStringLiteral("Ihr Kontostand unterschreitet den von Ihnen gesetzten\r\nMindestwert von ") + Zahl(q.min) + QStringLiteral("€");
        }
        break;
    case 2:
        if (b > max) {
            w.zeigen = true;
            w.hint = QStringLiteral("Ihr Kontostand überschreitet den von Ihnen gesetzten\r\nMaximalwert von ") + Zahl(q.max) + QStringLiteral("€");
        }
        break;
    case 3:
        if (min > b || b > max) {
            w.zeigen = true;
            w.hint = QStringLiteral("Ihr Kontostand liegt außerhalb der von Ihnen gesetzten\r\nGrenzwerte (") + Zahl(q.min) + QStringLiteral("€ bis ")
                     + Zahl(q.max) + QStringLiteral("€)");
        }
        break;
    default: break;
    }
    return w;
}

QString ZaehlZeile(int angezeigt, int alle)
{
    return QStringLiteral("Angezeigt: %1 von %2 Buchungen").arg(angezeigt).arg(alle);
}

TZukunftsSaldo ZukunftsSaldo(double summeKursiv, double basis)
{
    TZukunftsSaldo z;
    const std::int64_t s = Cent(summeKursiv), summe = s + Cent(basis);
    z.hint = QStringLiteral("Anstehende Buchungen: ") + Fest2(double(s) / 100.0) + QStringLiteral(" €");
    z.caption = QStringLiteral("Zukünftiger Saldo: ") + Fest2(double(summe) / 100.0) + QStringLiteral(" €");
    z.negativ = summe < 0;
    return z;
}

double ZukunftsBasis(const TSaldoQuelle& q) { return q.online && q.kontoId > 0 ? q.bankkontostand : q.kontostand; }

TZukunftsSaldo LeseZukunftsSaldo(const TSaldoQuelle& q)
{
    double kursiv = 0;
    if (q.kontoId > 0)
        if (auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung))
            kursiv = buchung->GetSummeKursive(q.kontoId);
    return ZukunftsSaldo(kursiv, ZukunftsBasis(q));
}

TSaldoQuelle LeseSaldoQuelle(int kontoId, int berichtId, const TBerichtFilter* filter)
{
    TSaldoQuelle q;
    q.kontoId = kontoId;
    q.heute = todayDayNumber();
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (berichte && berichtId > 0 && berichte->Seek(berichtId) && berichte->GetBerichtTyp() == 10) {
        q.benutzerAnsicht = true;
        // A year of bookings is some hundred kept sums and the days of the months it cuts.
        if (const std::optional<std::int64_t> cents = filter && GlobalDatabase ? filter->SummeAusSummen(GlobalDatabase) : std::nullopt)
            q.kontostand = double(*cents) / 100.0;
        else
            q.kontostand = buchung && !buchung->Where().isEmpty() ? buchung->GetFilterSumme() : 0;
        return q;
    }
    if (kontoId <= 0) {
        q.kontostand = buchung ? buchung->GetSaldoBis(QStringLiteral("0"), 0) : 0;
        return q;
    }
    if (!konten || !konten->Seek(kontoId))
        return q;
    q.kontostand = konten->GetKontostand();
    q.online = konten->GetOnlineZugang() > 0;
    if (q.online) {
        q.bankkontostand = konten->GetBankkontostand();
        q.saldoVom = konten->GetSaldoVom();
    }
    q.minMaxStatus = konten->GetMinMaxStatus();
    q.min = konten->GetMin();
    q.max = konten->GetMax();
    return q;
}

double StandAktualisieren(int kontoId)
{
    if (kontoId < 1)
        return 0;
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!buchung || !konten)
        return 0;
    buchung->RecalcStand(kontoId, 0, true, false, 0, 0);
    return konten->RecalcKontostandJetzt(kontoId);
}

TStandUmschaltung StandUmschaltung(const QString& gespeicherteFelder, bool standSichtbar, bool saldoBerechnung)
{
    QList<int> tags;
    // A stored list that is no list of numbers holds no Stand column.
    const bool warSichtbar = ParseIdList(gespeicherteFelder.trimmed(), tags) && tags.contains(kStandTag);
    if (!standSichtbar && warSichtbar)
        return TStandUmschaltung::AbschaltenFragen;
    if (standSichtbar && !warSichtbar && !saldoBerechnung)
        return TStandUmschaltung::EinschaltenUndBerechnen;
    return TStandUmschaltung::Nichts;
}

QString StandAbschaltenFrage()
{
    return QStringLiteral("Möchten Sie die Berechnung des fortlaufenden Kontostandes deaktivieren?\r\nDadurch steigt die "
                          "Verarbeitungsgeschwindigkeit.");
}

} // namespace px::bookings
