#include "reports/tax/uSteuerDruck.h"

#include <QPainter>

#include <array>
#include <cstdlib>

namespace px::reports {

namespace {
// The income-surplus layout keeps 25 mm on the left: 15 mm more than the renderer's margin.
constexpr double kLinksUR = 42.5;
} // namespace

void TURFormular::Fuellen(const QString& zeitraum, const TUeberschuss& u, const QDate& druckDatum)
{
    Leeren();
    const QString datum = druckDatum.toString(QStringLiteral("dd.MM.yyyy"));
    Band(24, [datum](QPainter& p, const QRectF& b) {
        const QRectF r = b.adjusted(kLinksUR, 0, 0, 0);
        Text(p, r, QStringLiteral("Geschäftsbericht"), 14, true);
        Text(p, r, datum, 9, false, Qt::AlignRight | Qt::AlignTop);
    });
    Band(18, [zeitraum](QPainter& p, const QRectF& b) { Text(p, b.adjusted(kLinksUR, 0, 0, 0), zeitraum, 10, true); });
    Band(20, [](QPainter& p, const QRectF& b) {
        QFont f = Schrift(10, true);
        f.setUnderline(true);
        p.setFont(f);
        p.drawText(b.adjusted(kLinksUR, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1. Aufteilung der Beträge [EUR]"));
    });
    const auto spalten = [](const QRectF& b) {
        const double w = b.width() - kLinksUR;
        return std::array<QRectF, 3>{QRectF(b.left() + kLinksUR, b.top(), w * 0.5, b.height()),
                                     QRectF(b.left() + kLinksUR + w * 0.5, b.top(), w * 0.23, b.height()),
                                     QRectF(b.left() + kLinksUR + w * 0.77, b.top(), w * 0.23, b.height())};
    };
    Band(16, [spalten](QPainter& p, const QRectF& b) {
        const auto s = spalten(b);
        Text(p, s[0], QStringLiteral("Bezeichnung"), 9, true);
        Text(p, s[1], QStringLiteral("Betriebseinnahmen"), 9, true, Qt::AlignRight | Qt::AlignVCenter);
        Text(p, s[2], QStringLiteral("Betriebsausgaben"), 9, true, Qt::AlignRight | Qt::AlignVCenter);
        Linie(p, b.adjusted(kLinksUR, 0, 0, 0), b.height() - 1);
    });
    const auto zeile = [this, spalten](const QString& name, qint64 wert, bool einnahme, bool fett) {
        Band(13, [=](QPainter& p, const QRectF& b) {
            const auto s = spalten(b);
            Text(p, s[0], name, 9, fett);
            Text(p, s[einnahme ? 1 : 2], FestBetrag(wert), 9, fett, Qt::AlignRight | Qt::AlignVCenter);
        });
    };
    for (const auto& z : u.zeilen) {
        zeile(z.name, z.wert, z.einnahme, false);
        if (z.name == QLatin1String("Erstattete Umsatzsteuer"))
            zeile(QStringLiteral("Umsatzsteuer"), u.umsatzsteuer, true, true);
    }
    zeile(QStringLiteral("Vorsteuer"), u.vorsteuer, false, true);
    Band(16, [spalten, u](QPainter& p, const QRectF& b) {
        const auto s = spalten(b);
        Linie(p, b.adjusted(kLinksUR, 0, 0, 0), 1);
        Text(p, s[0], QStringLiteral("Endsummen"), 9, true);
        Text(p, s[1], FestBetrag(u.einnahmen), 9, true, Qt::AlignRight | Qt::AlignVCenter);
        Text(p, s[2], FestBetrag(u.ausgaben), 9, true, Qt::AlignRight | Qt::AlignVCenter);
        Linie(p, b.adjusted(kLinksUR, 0, 0, 0), b.height() - 2);
        Linie(p, b.adjusted(kLinksUR, 0, 0, 0), b.height());
    });
    Band(24, [](QPainter& p, const QRectF& b) {
        QFont f = Schrift(10, true);
        f.setUnderline(true);
        p.setFont(f);
        p.drawText(b.adjusted(kLinksUR, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("2. Ergebnis"));
    });
    const auto ergebnis = [this, spalten](const QString& text, const QString& wert, bool fett) {
        Band(14, [=](QPainter& p, const QRectF& b) {
            const auto s = spalten(b);
            Text(p, s[0], text, 9, fett);
            Text(p, s[2], wert, 9, fett, Qt::AlignRight | Qt::AlignVCenter);
        });
    };
    ergebnis(QStringLiteral("Betriebseinnahmen"), FestBetrag(u.einnahmen) + QStringLiteral(" EUR"), false);
    ergebnis(QStringLiteral("Betriebsausgaben"), FestBetrag(u.ausgaben) + QStringLiteral(" EUR"), false);
    Band(4, [](QPainter& p, const QRectF& b) { Linie(p, b.adjusted(kLinksUR, 0, 0, 0), 2); });
    ergebnis(u.Gewinn() ? QStringLiteral("Gewinn") : QStringLiteral("Verlust"), FestBetrag(std::llabs(u.ergebnis)) + QStringLiteral(" EUR"), true);
    Band(6, [](QPainter& p, const QRectF& b) {
        Linie(p, b.adjusted(kLinksUR, 0, 0, 0), 1);
        Linie(p, b.adjusted(kLinksUR, 0, 0, 0), 3);
    });
}

void TUSTFormular::Fuellen(const QString& zeitraum, const TUstVoranmeldung& u)
{
    Leeren();
    Band(24, [](QPainter& p, const QRectF& b) { Text(p, b, QStringLiteral("Umsatzsteuer-Analyse"), 14, true); });
    Band(18, [zeitraum](QPainter& p, const QRectF& b) { Text(p, b, zeitraum, 10, true); });
    const auto ueberschrift = [this](const QString& text) {
        Band(20, [text](QPainter& p, const QRectF& b) {
            QFont f = Schrift(10, true);
            f.setUnderline(true);
            p.setFont(f);
            p.drawText(b, Qt::AlignLeft | Qt::AlignBottom, text);
        });
    };
    const auto spalten = [](const QRectF& b) {
        const double w = b.width();
        return std::array<QRectF, 4>{QRectF(b.left(), b.top(), w * 0.52, b.height()), QRectF(b.left() + w * 0.52, b.top(), w * 0.08, b.height()),
                                     QRectF(b.left() + w * 0.60, b.top(), w * 0.19, b.height()),
                                     QRectF(b.left() + w * 0.79, b.top(), w * 0.21, b.height())};
    };
    const auto summe = [this, spalten](const QString& text, qint64 wert) {
        Band(15, [=](QPainter& p, const QRectF& b) {
            const auto s = spalten(b);
            Text(p, s[0], text, 9, true);
            Text(p, s[3], FestBetrag(wert) + QLatin1Char(' '), 9, true, Qt::AlignRight | Qt::AlignVCenter);
        });
    };
    ueberschrift(QStringLiteral("Lieferungen und sonstige Leistungen"));
    for (const auto& k : u.kennzahlen) {
        if (k.kz == QLatin1String("91"))
            ueberschrift(QStringLiteral("Innergemeinschaftliche Erwerbe"));
        if (k.kz == QLatin1String("66")) {
            summe(QStringLiteral("Umsatzsteuer"), u.summe1);
            ueberschrift(QStringLiteral("Abziehbare Vorsteuerbeträge"));
        }
        if (k.kz == QLatin1String("69"))
            summe(QStringLiteral("Verbleibender Betrag"), u.summe2);
        if (k.kz == QLatin1String("39"))
            summe(QStringLiteral("Umsatzsteuer-Vorauszahlung/Überschuss"), u.summe3);
        if (!k.abschnitt.isEmpty() && k.abschnitt != k.text)
            Band(14, [t = k.abschnitt](QPainter& p, const QRectF& b) { Text(p, b, t, 9, true); });
        Band(13, [k, spalten](QPainter& p, const QRectF& b) {
            const auto s = spalten(b);
            Text(p, s[0], k.text, 9);
            Text(p, s[1], k.FormKz(), 9, true, Qt::AlignCenter);
            if (k.art == TKzArt::Netto || k.art == TKzArt::NettoSteuer)
                Text(p, s[2], FestBetrag(k.netto) + QLatin1Char(' '), 9, false, Qt::AlignRight | Qt::AlignVCenter);
            if (k.art != TKzArt::Netto)
                Text(p, s[3], FestBetrag(k.steuer) + QLatin1Char(' '), 9, false, Qt::AlignRight | Qt::AlignVCenter);
        });
    }
    summe(QStringLiteral("Verbleibender Umsatzsteuer-Vorauszahlung/Überschuss"), u.summe4);
}

} // namespace px::reports
