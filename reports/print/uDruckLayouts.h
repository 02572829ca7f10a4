#pragma once
// The evaluation print (title, period, chart, bookings) and the booking voucher (account and
// booking data, amounts, split parts), both on the band renderer; callers fill the fields and hand
// the layout to the print window.
#include "reports/print/uBandBericht.h"

#include <QImage>
#include <QList>

namespace px::reports {

struct TAuswertungsZeile {
    double datum = 0;
    QString empfaenger, kategorie, konto;
    qint64 betrag = 0; // cents
};

class TFormDruckAuswertung : public TBandBericht {
public:
    QString Titel = QStringLiteral("Auswertung Grafisch & Tabellarisch");
    QString Zeitraum;
    // The chart, painted as vectors into its rectangle; or a picture when there is no painter.
    TMalen Chart;
    QImage ImageChart;
    double ChartHoehe = 260;
    QList<TAuswertungsZeile> Zeilen;
    // Whether the heading of the bookings prints without any booking.
    bool LeerDrucken = false;

    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& painter, int seite, const QSizeF& groesse) override;

private:
    void Aufbauen();
};

struct TBelegSplit {
    QString beschreibung, kategorie, steuer;
    double mwst = 0;
    qint64 betrag = 0; // cents
};

class TBelegFormular : public TBandBericht {
public:
    QString Titel = QStringLiteral("Belegausdruck");
    QString BuchungsNr;
    QString Konto, KontoBlz, KontoBank, KontoNummer;
    QString Empfaenger, EmpfaengerBlz, EmpfaengerBank, EmpfaengerKontoNr;
    double Buchungsdatum = 0, Wertdatum = 0;
    QString Verwendungszweck;
    QString Kategorie = QStringLiteral("Keine"), Steuerkategorie = QStringLiteral("Keine"), Kategorie3 = QStringLiteral("Keine"),
            Kategorie4 = QStringLiteral("Keine"), Kategorie5 = QStringLiteral("Keine");
    QString Vorgang, Buchungsart, Notiz;
    QString Kurs, Waehrung = QStringLiteral("EUR");
    double MwstSatz = 0;
    qint64 Netto = 0, MwstAnteil = 0, Betrag = 0; // cents
    QList<TBelegSplit> Splits;

    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& painter, int seite, const QSizeF& groesse) override;

private:
    void Aufbauen();
};

} // namespace px::reports
