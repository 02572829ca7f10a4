/*
 * Works out the amounts of a receipt in whole cents, finds the issuer's address and paints the
 * receipt with its copy on one page. AusNetto and AusBrutto fill the three amounts; the painting
 * takes them from a finished TQuittung without recomputing them, so they must be set first,
 * together with the rate printed beside them. QuittungZeichnen runs Zeichne twice with different
 * top offsets, in millimetres that are converted for the device at each drawing call.
 */
#include "payments/print/uQuittung.h"

#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/uDzoSql.h"
#include "payments/print/uFormularDruck.h"

#include <QLocale>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <memory>

namespace px::payments {

// 999 at 19 %: 9.99 * 1.19 = 11.8881 becomes 1189, which leaves 190 of VAT. Rounding the VAT by
// itself could break the sum.
TQuittungBetraege AusNetto(std::int64_t netto, double satz)
{
    TQuittungBetraege b;
    b.Netto = netto;
    b.Brutto = toCents(RoundTo(2, netto / 100.0 * (satz * 0.01 + 1)));
    b.MwSt = b.Brutto - b.Netto;
    return b;
}

// Not an exact inverse of AusNetto: a total of 3 cents at 19 % gives a net of 3 (2.52 rounded),
// and AusNetto(3) gives 4. Converting back and forth can shift a cent.
TQuittungBetraege AusBrutto(std::int64_t brutto, double satz)
{
    TQuittungBetraege b;
    b.Brutto = brutto;
    b.Netto = toCents(RoundTo(2, brutto / 100.0 / (satz * 0.01 + 1)));
    b.MwSt = b.Brutto - b.Netto;
    return b;
}

QString Euro(std::int64_t cent) { return QString::number(cent / 100); }
QString Cent(std::int64_t cent) { return QStringLiteral("%1").arg(cent % 100, 2, 10, QLatin1Char('0')); }

QString ZahlInWorten(std::int64_t euro)
{
    static const char* const worte[] = {"Null", "Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun"};
    // The sign is dropped before the split, so only the digits 0 to 9 index the table; 0 still has
    // one digit and gives "Null".
    const QString ziffern = QString::number(euro < 0 ? -euro : euro);
    QStringList teile;
    for (QChar c : ziffern)
        teile << QString::fromUtf8(worte[c.digitValue()]);
    return teile.join(QLatin1Char('-'));
}

int MwStSatzAm(const QDate& tag)
{
    // The general rate and the day it took effect, newest first (the second half of 2020 had 16 %).
    static const struct {
        QDate ab;
        int satz;
    } kSaetze[] = {{QDate(2021, 1, 1), 19}, {QDate(2020, 7, 1), 16}, {QDate(2007, 1, 1), 19}, {QDate(1998, 4, 1), 16},
                   {QDate(1993, 1, 1), 15}, {QDate(1983, 7, 1), 14}, {QDate(1979, 7, 1), 13}, {QDate(1978, 1, 1), 12},
                   {QDate(1968, 7, 1), 11}, {QDate(1968, 1, 1), 10}};
    // The first start date not after the day wins, so the table must run from newest to oldest: 31
    // December 2020 misses the 2021 entry and takes 16 from July 2020.
    for (const auto& s : kSaetze)
        if (tag >= s.ab)
            return s.satz;
    return 0;
}

// Widened to 64 bits before the + 1, so the largest int does not overflow. 41 gives "0000042";
// longer numbers are not cut.
QString QuittungsNummerText(int letzte) { return QStringLiteral("%1").arg(qint64(letzte) + 1, 7, 10, QLatin1Char('0')); }

// A null database, a failed query and a missing row all return the blank address, so the caller
// cannot tell them apart.
TAussteller EigeneAdresse(TVXDatabase* db)
{
    TAussteller a;
    if (!db)
        return a;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT GeschPostAdresse, Vorname, Nachname, StrasseGesch, PLZGesch, OrtGesch, StrassePriv, "
                                            "PLZPriv, OrtPriv FROM Adressen WHERE AdressID=:id"),
                             {entities::BindInt(QStringLiteral("id"), 1)}))
        return a;
    TVXDataSet* d = q->GetDataSet();
    if (d->Eof())
        return a;
    // Fields are read by position: 3 to 5 are the business address, 6 to 8 the private one. The
    // SELECT list must keep this order.
    const bool gesch = d->Field(0).AsInteger() != 0;
    a.Name = d->Field(1).AsString() + QLatin1Char(' ') + d->Field(2).AsString();
    a.Strasse = d->Field(gesch ? 3 : 6).AsString();
    a.PLZ = d->Field(gesch ? 4 : 7).AsString();
    a.Ort = d->Field(gesch ? 5 : 8).AsString();
    return a;
}

namespace {

void Text(QPainter& p, const QPaintDevice& g, double x, double y, const QString& text, const QString& schrift, double pt, bool fett = false,
          bool kursiv = false)
{
    QFont f(schrift);
    f.setPointSizeF(pt);
    f.setBold(fett);
    f.setItalic(kursiv);
    // Ties the font to the device's resolution, so that the point size and the ascent below match
    // the page and not the screen.
    f = QFont(f, &g);
    p.setFont(f);
    // drawText expects the baseline while y is the top of the text; the ascent bridges the two.
    p.drawText(QPointF(MmX(g, x), MmY(g, y) + QFontMetricsF(f, &g).ascent()), text);
}

void Linie(QPainter& p, const QPaintDevice& g, double x1, double x2, double y)
{
    p.drawLine(QPointF(MmX(g, x1), MmY(g, y)), QPointF(MmX(g, x2), MmY(g, y)));
}

void Zeichne(QPainter& p, const QPaintDevice& g, const TQuittung& q, double oben, bool kopie)
{
    const QString sans = QStringLiteral("Liberation Sans"), serif = QStringLiteral("Liberation Serif");
    const double l = 20;
    p.save();
    QPen rahmen(Qt::black, 1, Qt::DotLine);
    p.setPen(rahmen);
    p.drawRect(QRectF(MmX(g, l), MmY(g, oben), MmX(g, 140), MmY(g, 100)));
    // Back to a solid pen; otherwise the writing lines would be dotted like the frame.
    p.setPen(QPen(Qt::black, 1));
    const auto t = [&](double x, double y, const QString& s, const QString& f, double pt, bool fett = false, bool kursiv = false) {
        Text(p, g, l + x, oben + y, s, f, pt, fett, kursiv);
    };
    const auto linie = [&](double x1, double x2, double y) { Linie(p, g, l + x1, l + x2, oben + y); };
    if (kopie)
        t(2, 1, QStringLiteral("Kopie"), sans, 10, true);
    t(15, 8, QStringLiteral("Quittung"), sans, 22, true);
    t(15, 20, (kopie ? QStringLiteral("Nr.: ") : QStringLiteral("Nr.  ")) + q.Nummer, sans, 10, true);
    t(15, 31, QStringLiteral("Steuernr.: ") + q.SteuerNr, sans, 8);
    const QString satz = QLocale(QLocale::German).toString(q.Satz, 'g', QLocale::FloatingPointShortest);
    const struct {
        QString titel;
        std::int64_t betrag;
        double y;
    } zeilen[] = {{QStringLiteral("Nettobetrag:"), q.Betraege.Netto, 7},
                  {QStringLiteral("MWSt(") + satz + (kopie ? QStringLiteral("%):") : QStringLiteral("%)")), q.Betraege.MwSt, 18},
                  {QStringLiteral("Bruttobetrag:"), q.Betraege.Brutto, 29}};
    for (const auto& z : zeilen) {
        t(65, z.y + 2, z.titel, sans, 8);
        t(90, z.y, Euro(z.betrag), serif, 14);
        t(115, z.y, Cent(z.betrag), serif, 14);
        linie(85, 130, z.y + 5);
        t(90, z.y + 6, QStringLiteral("EURO"), sans, 8);
        t(115, z.y + 6, QStringLiteral("Cents"), sans, 8);
    }
    // The division drops the cents: 12345 gives "Eins-Zwei-Drei", and the caption "Cent wie oben"
    // points to the figures for the rest.
    t(15, 42, ZahlInWorten(q.Betraege.Brutto / 100), serif, 12, true, true);
    linie(15, 130, 47);
    t(15, 48, QStringLiteral("Gesamtbetrag in Worten (EUR)"), sans, 8);
    t(105, 48, QStringLiteral("Cent wie oben"), sans, 8);
    t(15, 52, q.Zahler, serif, 12, false, true);
    linie(15, 130, 57);
    t(15, 58, QStringLiteral("von"), sans, 8);
    t(15, 62, q.Zweck, serif, 12, false, true);
    linie(15, 130, 67);
    t(15, 68, QStringLiteral("für"), sans, 8);
    t(50, 71, q.Ort, serif, 10, false, true);
    t(105, 71, q.Datum, serif, 10, false, true);
    linie(15, 130, 75);
    t(15, 76, QStringLiteral("dankend erhalten"), sans, 8);
    t(50, 76, QStringLiteral("Ort"), sans, 8);
    t(105, 76, QStringLiteral("Datum"), sans, 8);
    t(15, 82, q.Aussteller.Name, serif, 10, false, true);
    t(15, 86, q.Aussteller.Strasse, serif, 10, false, true);
    t(15, 90, q.Aussteller.PLZ, serif, 10, false, true);
    t(29, 90, q.Aussteller.Ort, serif, 10, false, true);
    linie(70, 130, 94);
    t(70, 95, QStringLiteral("Stempel/Unterschrift des Empfängers"), sans, 8);
    p.restore();
}

} // namespace

void QuittungZeichnen(QPainter& p, const QPaintDevice& geraet, const TQuittung& q)
{
    Zeichne(p, geraet, q, 20, false);
    // Starts at 168 mm; the frame is 100 mm high, so it ends at 268, within the 297 mm of A4.
    Zeichne(p, geraet, q, 20 + kKopieAbstandMm, true);
}

} // namespace px::payments
