#include "reports/print/uDruckLayouts.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QPainter>

namespace px::reports {

namespace {

QString Gedruckt() { return platform::now().toString(QStringLiteral("dd.MM.yyyy HH:mm")); }
QString Datum(double d) { return d > 0 ? formatDate(d) : QString(); }

// Title with the printing time on the right, a rule below.
void Kopf(TBandBericht& b, const QString& titel)
{
    b.Band(30, [titel, zeit = Gedruckt()](QPainter& p, const QRectF& r) {
        TBandBericht::Text(p, QRectF(r.left(), r.top(), r.width() * 0.7, 24), titel, 16, true);
        TBandBericht::Text(p, QRectF(r.left(), r.top(), r.width(), 24), zeit, 9, false, Qt::AlignRight | Qt::AlignVCenter);
        TBandBericht::Linie(p, r, 27, 1);
    });
}

// Columns of the bookings in parts of the band width: date, payee, category, account, amount.
const double kSpalten[5] = {0.13, 0.29, 0.24, 0.18, 0.16};

QRectF Spalte(const QRectF& r, int c)
{
    double x = r.left();
    for (int i = 0; i < c; ++i)
        x += r.width() * kSpalten[i];
    return QRectF(x, r.top(), r.width() * kSpalten[c] - 4, r.height());
}

} // namespace

void TFormDruckAuswertung::Aufbauen()
{
    Leeren();
    Kopf(*this, Titel);
    Band(20, [z = Zeitraum](QPainter& p, const QRectF& r) {
        TBandBericht::Text(p, QRectF(r.left(), r.top(), 60, r.height()), QStringLiteral("Zeitraum:"), 10, true);
        TBandBericht::Text(p, QRectF(r.left() + 60, r.top(), r.width() - 60, r.height()), z, 10);
    });
    if (Chart || !ImageChart.isNull())
        Band(ChartHoehe + 10, [chart = Chart, bild = ImageChart](QPainter& p, const QRectF& r) {
            const QRectF ziel(r.left(), r.top() + 5, r.width(), r.height() - 10);
            if (chart)
                chart(p, ziel);
            else
                p.drawImage(ziel, bild.scaled(ziel.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation), QRectF());
        });
    if (Zeilen.isEmpty() && !LeerDrucken)
        return;
    Band(22, [](QPainter& p, const QRectF& r) {
        TBandBericht::Text(p, QRectF(r.left(), r.top() + 4, r.width(), 14), QStringLiteral("Buchungen der ausgewählten Konten und Zeit"), 11, true);
        TBandBericht::Linie(p, r, 20, 0.8);
    });
    Band(18, [](QPainter& p, const QRectF& r) {
        const QStringList koepfe{QStringLiteral("Datum"), QStringLiteral("Empfänger"), QStringLiteral("Kategorie"), QStringLiteral("Kontoname"),
                                 QStringLiteral("Betrag (EUR)")};
        for (int c = 0; c < 5; ++c)
            TBandBericht::Text(p, Spalte(QRectF(r.left(), r.top(), r.width(), 15), c), koepfe[c], 9, true,
                               (c == 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        TBandBericht::Linie(p, r, 16, 0.8);
    });
    for (const TAuswertungsZeile& z : std::as_const(Zeilen))
        Band(15, [z](QPainter& p, const QRectF& r) {
            const QStringList werte{Datum(z.datum), z.empfaenger, z.kategorie, z.konto, Betrag(z.betrag)};
            const QRectF zeile(r.left(), r.top(), r.width(), 13);
            for (int c = 0; c < 5; ++c) {
                p.setFont(TBandBericht::Schrift(8));
                const QRectF feld = Spalte(zeile, c);
                p.drawText(feld, int((c == 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter),
                           p.fontMetrics().elidedText(werte[c], Qt::ElideRight, int(feld.width())));
            }
            TBandBericht::Linie(p, r, 14, 0.2);
        });
}

int TFormDruckAuswertung::SeitenZahl(const QSizeF& seite)
{
    Aufbauen();
    return TBandBericht::SeitenZahl(seite);
}

void TFormDruckAuswertung::MaleSeite(QPainter& painter, int seite, const QSizeF& groesse)
{
    Aufbauen();
    TBandBericht::MaleSeite(painter, seite, groesse);
}

void TBelegFormular::Aufbauen()
{
    Leeren();
    Kopf(*this, Titel);
    // Two columns of label and value.
    using TPaare = QList<std::pair<QString, QString>>;
    auto zweiSpalten = [this](const QString& ueberschrift, const QString& rechtsOben, const TPaare& links, const TPaare& rechts,
                              double zeile = 14) {
        const double hoehe = 20 + zeile * std::max(links.size(), rechts.size()) + 8;
        Band(hoehe, [=](QPainter& p, const QRectF& r) {
            TBandBericht::Text(p, QRectF(r.left(), r.top() + 2, r.width() / 2, 14), ueberschrift, 10, true);
            if (!rechtsOben.isEmpty())
                TBandBericht::Text(p, QRectF(r.left(), r.top() + 2, r.width(), 14), rechtsOben, 10, true, Qt::AlignRight | Qt::AlignVCenter);
            const double halb = r.width() / 2;
            for (int seite = 0; seite < 2; ++seite) {
                const TPaare& paare = seite == 0 ? links : rechts;
                double y = r.top() + 20;
                for (const auto& [label, wert] : paare) {
                    const double x = r.left() + seite * halb;
                    TBandBericht::Text(p, QRectF(x, y, 95, zeile), label, 8, false, Qt::AlignLeft | Qt::AlignTop);
                    TBandBericht::Text(p, QRectF(x + 95, y, halb - 100, zeile * (label == QLatin1String("Verwendungszweck:") || label == QLatin1String("Notiz: ") ? 3 : 1)),
                                       wert, 8, false, Qt::AlignLeft | Qt::AlignTop);
                    y += zeile;
                }
            }
            TBandBericht::Linie(p, r, hoehe - 3, 0.5);
        });
    };
    zweiSpalten(QStringLiteral("Kontodaten"), QStringLiteral("Buchungs-Nr.: ") + BuchungsNr,
                {{QStringLiteral("Konto:"), Konto}, {QStringLiteral("BLZ:"), KontoBlz}, {QStringLiteral("Bank:"), KontoBank},
                 {QStringLiteral("Kontonummer:"), KontoNummer}},
                {{QStringLiteral("Empfänger:"), Empfaenger}, {QStringLiteral("BLZ:"), EmpfaengerBlz}, {QStringLiteral("Bank:"), EmpfaengerBank},
                 {QStringLiteral("Kontonr.:"), EmpfaengerKontoNr}});
    zweiSpalten(QStringLiteral("Buchungsdaten"), {},
                {{QStringLiteral("Buchungsdatum"), Datum(Buchungsdatum)}, {QStringLiteral("Datum (Wert):"), Datum(Wertdatum)},
                 {QStringLiteral("Verwendungszweck:"), Verwendungszweck}, {QString(), QString()}, {QString(), QString()}},
                {{QStringLiteral("Kategorie:"), Kategorie}, {QStringLiteral("Steuerkategorie:"), Steuerkategorie},
                 {QStringLiteral("Kategorie 3:"), Kategorie3}, {QStringLiteral("Kategorie 4:"), Kategorie4}, {QStringLiteral("Kategorie 5:"), Kategorie5},
                 {QStringLiteral("Vorgang:"), Vorgang}, {QStringLiteral("Buchungsart: "), Buchungsart}, {QStringLiteral("Notiz: "), Notiz},
                 {QString(), QString()}, {QString(), QString()}});
    const QList<std::pair<QString, QString>> betraege{{QStringLiteral("Kurs:"), Kurs},
                                                      {QStringLiteral("Währung:"), Waehrung},
                                                      {QStringLiteral("MWST-Satz:"), Prozent(MwstSatz)},
                                                      {QStringLiteral("Netto [€]: "), reports::Betrag(Netto)},
                                                      {QStringLiteral("MWST-Anteil [€]:"), reports::Betrag(MwstAnteil)}};
    Band(22 + 14 * betraege.size() + 26, [betraege, betrag = reports::Betrag(Betrag)](QPainter& p, const QRectF& r) {
        TBandBericht::Text(p, QRectF(r.left(), r.top() + 2, r.width(), 14), QStringLiteral("Beträge"), 10, true);
        TBandBericht::Linie(p, r, 18, 0.5);
        const QRectF spalte(r.right() - 220, r.top() + 22, 220, 14);
        double y = 0;
        for (const auto& [label, wert] : betraege) {
            TBandBericht::Text(p, spalte.translated(0, y), label, 8);
            TBandBericht::Text(p, spalte.translated(0, y), wert, 8, false, Qt::AlignRight | Qt::AlignVCenter);
            y += 14;
        }
        p.setPen(QPen(Qt::black, 0.5));
        p.drawLine(QPointF(spalte.left(), spalte.top() + y + 2), QPointF(spalte.right(), spalte.top() + y + 2));
        p.drawLine(QPointF(spalte.left(), spalte.top() + y + 4), QPointF(spalte.right(), spalte.top() + y + 4));
        TBandBericht::Text(p, spalte.translated(0, y + 6), QStringLiteral("Betrag [€]:"), 9, true);
        TBandBericht::Text(p, spalte.translated(0, y + 6), betrag, 9, true, Qt::AlignRight | Qt::AlignVCenter);
    });
    if (Splits.isEmpty())
        return;
    // Description, category, tax category, VAT rate, amount.
    static const double teile[5] = {0.32, 0.22, 0.2, 0.11, 0.15};
    auto spalte = [](const QRectF& r, int c) {
        double x = r.left();
        for (int i = 0; i < c; ++i)
            x += r.width() * teile[i];
        return QRectF(x, r.top(), r.width() * teile[c] - 4, r.height());
    };
    Band(40, [spalte](QPainter& p, const QRectF& r) {
        TBandBericht::Text(p, QRectF(r.left(), r.top() + 4, r.width(), 14), QStringLiteral("Splitbuchungen"), 10, true);
        TBandBericht::Linie(p, r, 20, 0.5);
        const QStringList koepfe{QStringLiteral("Splitbeschreibung"), QStringLiteral("Kategorie"), QStringLiteral("Steuerkategorie"),
                                 QStringLiteral("MwSt-Satz"), QStringLiteral("Betrag (€)")};
        for (int c = 0; c < 5; ++c)
            TBandBericht::Text(p, spalte(QRectF(r.left(), r.top() + 22, r.width(), 14), c), koepfe[c], 8, true,
                               (c >= 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        TBandBericht::Linie(p, r, 38, 0.5);
    });
    for (const TBelegSplit& s : std::as_const(Splits))
        Band(15, [s, spalte](QPainter& p, const QRectF& r) {
            const QStringList werte{s.beschreibung, s.kategorie, s.steuer, Prozent(s.mwst), HabenSoll(s.betrag)};
            for (int c = 0; c < 5; ++c)
                TBandBericht::Text(p, spalte(QRectF(r.left(), r.top(), r.width(), 13), c), werte[c], 8, false,
                                   (c >= 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            TBandBericht::Linie(p, r, 14, 0.2);
        });
}

int TBelegFormular::SeitenZahl(const QSizeF& seite)
{
    Aufbauen();
    return TBandBericht::SeitenZahl(seite);
}

void TBelegFormular::MaleSeite(QPainter& painter, int seite, const QSizeF& groesse)
{
    Aufbauen();
    TBandBericht::MaleSeite(painter, seite, groesse);
}

} // namespace px::reports
