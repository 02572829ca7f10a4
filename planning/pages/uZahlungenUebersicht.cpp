#include "planning/pages/uZahlungenUebersicht.h"

#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/uDzoSql.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace px::planning {

using entities::BindDate;
using entities::BindInt;

namespace {

QString Waehrung(double betrag) { return germanLocale().toString(RoundTo(2, betrag), 'f', 2) + QStringLiteral(" €"); }

} // namespace

double MonatsBetrag(double betrag, bool woechentlich, int turnus)
{
    if (turnus <= 0)
        return 0;
    return woechentlich ? betrag * 365.0 / 84.0 / turnus : betrag / turnus;
}

QString ZahlungenHinweis(double durchschnitt, double geplant)
{
    QString a = Waehrung(durchschnitt);
    if (toCents(durchschnitt) < 0)
        a = QStringLiteral("<FONT COLOR=\"#FF0000\">") + a + QStringLiteral("</FONT>");
    const bool unter = toCents(geplant) > toCents(durchschnitt);
    return QStringLiteral("In den letzten drei Monaten hatten Sie im Durchschnitt einen realen Überschuss von ") + a +
           QStringLiteral(". Dies liegt ") + Waehrung(std::fabs(durchschnitt - geplant)) + (unter ? QStringLiteral(" unter ") : QStringLiteral(" über ")) +
           QStringLiteral("Ihrem geplanten Überschuss. Erfassen Sie weitere <a href=\"mNeu\">regelmäßige Zahlungen</a>, um Planung und "
                          "Realität weiter anzunähern.<br><br>Oder schauen Sie doch einfach wie Ihr Kontostand in der Zukunft aussieht und "
                          "wechseln dazu in die <a href=\"mPrognose\">Finanzprognose</a>");
}

TZahlungenUebersicht BerechneZahlungenUebersicht(TVXDatabase* db, int kontoId, double jetzt)
{
    TZahlungenUebersicht u;
    if (!db)
        return u;
    const bool konto = kontoId > 0;
    // Planned: the schedules running a month from now, split rows being parts of their parent.
    const double grenze = jetzt + 31;
    QString sql = QStringLiteral(
        "SELECT BetragEUR, Extern, WocheMonat, Turnus FROM Termine WHERE SplittID = 0 AND StartDatum < :grenze"
        " AND (EndDatum IS NULL OR EndDatum = 0 OR EndDatum > :grenze)");
    QList<entities::TBoundValue> werte{BindDate(QStringLiteral("grenze"), grenze)};
    if (konto) {
        sql += QStringLiteral(" AND KontoId = :konto");
        werte << BindInt(QStringLiteral("konto"), kontoId);
    }
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::OpenBound(q.get(), sql, werte);
    TVXDataSet* ds = q->GetDataSet();
    double ein = 0, aus = 0;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const int turnus = ds->FieldAt(r, 3).AsInteger();
        if (turnus <= 0)
            continue;
        const double betrag = ds->FieldAt(r, 1).AsBoolean() ? -ds->FieldAt(r, 0).AsFloat() : ds->FieldAt(r, 0).AsFloat();
        const double monat = MonatsBetrag(betrag, ds->FieldAt(r, 2).AsBoolean(), turnus);
        (monat >= 0 ? ein : aus) += monat;
    }
    u.Einnahmen = RoundTo(2, ein);
    u.Ausgaben = RoundTo(2, aus);
    u.Ueberschuss = RoundTo(2, u.Einnahmen + u.Ausgaben);

    // Real: the three calendar months before the current one, real bookings without split parents.
    // Money moved between own accounts and opening balances are no surplus.
    QDate m = dateFromDayNumber(FirstOfMonth(jetzt) - 80);
    m = QDate(m.year(), m.month(), 1);
    std::int64_t summe = 0;
    for (int i = 0; i < 3; ++i) {
        const QDate naechster = m.addMonths(1);
        QString b = QStringLiteral(
            "SELECT Sum(BetragEUR) FROM Buchung WHERE Valuta >= :von AND Valuta < :bis AND Standort = 3 AND KategorieID1 <> 1 AND ") +
            entities::ZaehltAlsEinnahmeAusgabe(QString());
        QList<entities::TBoundValue> bw{BindDate(QStringLiteral("von"), toDayNumber(m)), BindDate(QStringLiteral("bis"), toDayNumber(naechster))};
        if (konto) {
            b += QStringLiteral(" AND KontoID = :konto");
            bw << BindInt(QStringLiteral("konto"), kontoId);
        }
        entities::OpenBound(q.get(), b, bw);
        const double betrag = q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->FieldAt(0, 0).AsFloat() : 0.0;
        u.Monate[size_t(i)] = germanLocale().monthName(m.month());
        u.Real[size_t(i)] = RoundTo(2, betrag);
        summe += toCents(betrag);
        m = naechster;
    }
    u.Durchschnitt = RoundTo(2, double(summe) / 300.0);
    u.Hinweis = ZahlungenHinweis(u.Durchschnitt, u.Ueberschuss);
    return u;
}

} // namespace px::planning
