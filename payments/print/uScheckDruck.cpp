/*
 * Turns the texts and the amount of a cheque into pages of positioned labels; painting them is
 * left to the caller. The amount takes three routes: formatted figures, words cut into breakable
 * parts by WortTeile, and bare cent digits that Codierzeile pads for the coding line. ScheckLayout
 * sets these on one of two pre-printed forms, shifted by the caller's corrections, while
 * ScheckBlatt draws a complete form with boxes on the general sheet. No state is kept between
 * calls.
 */
#include "payments/print/uScheckDruck.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <cmath>

namespace px::payments {

namespace {

// One group of three digits in its parts: hundreds, then units and tens run together.
QStringList GruppenTeile(int gruppe)
{
    // 345 asks for the words of 300 and then of 45; 300 gives one part and 0 none. Lower case
    // matters because WortTeile tests the parts for the ending "eins".
    QStringList teile;
    const int h = gruppe / 100;
    if (h > 0)
        teile << BetragInWorten(h * 100).toLower();
    const int rest = gruppe % 100;
    if (rest > 0)
        teile << BetragInWorten(rest).toLower();
    return teile;
}

// Breaks a line of words between the parts; zero-width spaces let the layout wrap there.
const QChar kBruch(0x200B);

} // namespace

// breite is a minimum: "123" at 5 gives "00123", a longer text comes back uncut, and an empty one
// becomes all zeros.
QString LinksGefuellt(const QString& text, int breite)
{
    return text.size() >= breite ? text : QString(breite - text.size(), QLatin1Char('0')) + text;
}

// 12.34 gives "1234": no sign, no separator and no padding, which Codierzeile adds.
QString BetragsZiffern(double betrag) { return QString::number(toCents(std::fabs(betrag))); }

QStringList WortTeile(double betrag)
{
    // The cents follow the words as a fraction, as cheques write them ("… 45/100").
    const qint64 cent = toCents(std::fabs(betrag)) % 100;
    // The leading space belongs to the part, so the parts can be joined without a separator; 5
    // cents give " 05/100".
    const QString bruch = cent ? QStringLiteral(" %1/100").arg(cent, 2, 10, QLatin1Char('0')) : QString();
    const QString ganz = BetragInWorten(betrag);
    // Without words for the whole amount, 0.45 becomes "Null" and " 45/100". With no cents, or
    // from a million up, the list stays empty, so that "Null" is not printed for a large amount.
    if (ganz.isEmpty())
        return bruch.isEmpty() || std::fabs(betrag) >= 1000000.0 ? QStringList{} : QStringList{QStringLiteral("Null"), bruch};
    const int n = int(std::trunc(std::fabs(betrag)));
    QStringList teile = GruppenTeile(n / 1000);
    if (!teile.isEmpty())
        teile << QStringLiteral("tausend");
    teile << GruppenTeile(n % 1000);
    // The whole words decide the spelling ("eins" at the end, the capital): the parts are cut from them.
    QStringList out;
    // The parts only supply lengths; the characters are cut from ganz, with pos marking how far it
    // is used up. For 1001 the parts "eins", "tausend", "eins" count 3, 7 and 4 characters and cut
    // "Eintausendeins" into "Ein", "tausend", "eins".
    qsizetype pos = 0;
    for (const QString& t : teile) {
        // An "eins" inside the word loses its s, the final one keeps it. Addresses are compared,
        // not texts, because in 1001 the first and last parts read the same.
        const qsizetype len = t.size() - (t.endsWith(QLatin1String("eins")) && &t != &teile.last() ? 1 : 0);
        out << ganz.mid(pos, len);
        pos += len;
    }
    // Characters the lengths did not cover go to the last part, so no words are lost; this has to
    // happen before the fraction is appended.
    if (pos < ganz.size())
        out.last() += ganz.mid(pos);
    if (!bruch.isEmpty())
        out << bruch;
    return out;
}

QStringList WorteZeilen(double betrag, int breite)
{
    QStringList zeilen;
    QString zeile;
    for (const QString& t : WortTeile(betrag)) {
        // breite counts characters. A line of 25 and a part of 6 make 31, so at 30 the part opens
        // a new line. A part longer than breite gets its own line uncut, since an empty line is
        // never closed.
        if (!zeile.isEmpty() && zeile.size() + t.size() > breite) {
            zeilen << zeile;
            zeile.clear();
        }
        zeile += t;
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

// Takes the first line and up to three more, skipping empty ones: "A", "", "B" gives "A, B".
// Further lines are left out, and an empty list gives an empty text.
QString EmpfaengerZeile(const QStringList& adresse)
{
    QString s = adresse.value(0);
    for (int i = 1; i < 4 && i < adresse.size(); ++i)
        if (!adresse[i].isEmpty())
            s += QStringLiteral(", ") + adresse[i];
    return s;
}

QString Grossbuchstaben(const QString& text)
{
    QString s = text;
    // Only a to z change, by their fixed distance of 32; umlauts and ß stay as they are and the
    // length is kept.
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

// Any code but KvScheck gets the shorter widths. The closing characters are added after the
// padding and do not count towards it: 12.34 gives "00000001234~" for KvScheck and "000001234~"
// otherwise.
TCodierzeile Codierzeile(int code, const TScheckTexte& t)
{
    const bool kv = code == Layout::KvScheck;
    TCodierzeile z;
    z.ScheckNr = LinksGefuellt(t.ScheckNr, kv ? 13 : 12) + kGruppeB2;
    z.KontoNr = (kv ? LinksGefuellt(t.KontoNr, 10) : t.KontoNr) + kGruppeB5;
    z.Betrag = LinksGefuellt(BetragsZiffern(t.Betrag), kv ? 11 : 9) + QLatin1Char('~');
    z.BLZ = t.BLZ + kGruppeB2;
    z.Textschluessel = (kv ? LinksGefuellt(QStringLiteral("1"), 2) : QStringLiteral("1")) + kGruppeB5;
    return z;
}

TDruckSeite ScheckLayout(int code, const TScheckTexte& t, int offSetX, int offSetY)
{
    TDruckSeite s;
    if (code != Layout::KvScheck && code != Layout::SigScheck)
        return s;
    const auto feld = [&](const char* name, double x, double y, double w, const QString& text, double pt = 11, int ausr = 0,
                          int zeilen = 1, bool fett = false) {
        TDruckFeld f;
        f.Name = QString::fromLatin1(name);
        f.X = x + offSetX;
        f.Y = y + offSetY;
        f.W = w;
        f.Text = text;
        f.Punkt = pt;
        f.Ausrichtung = ausr;
        f.Zeilen = zeilen;
        f.Fett = fett;
        s.Felder << f;
    };
    // feld must run first, since the font is set on the label it has just appended.
    const auto ocr = [&](const char* name, double x, double y, double w, const QString& text) {
        feld(name, x, y, w, text, 11, 2);
        s.Felder.last().Schrift = kOcrSchrift;
    };
    const TCodierzeile cz = Codierzeile(code, t);
    const QString betrag = BetragDruckText(t.Betrag);
    const QString adresse = t.Adresse.join(QLatin1Char('\n'));
    const QString empfaenger = EmpfaengerZeile(t.Adresse);
    // The words in full, breakable between their parts.
    const QString worte = WortTeile(t.Betrag).join(kBruch);
    if (code == Layout::KvScheck) {
        feld("lblScheckNrA", 2.9, 102.4, 31.8, LinksGefuellt(t.ScheckNr, 13), 11, 2);
        feld("lblScheckNrC", 164.0, 234.9, 34.4, LinksGefuellt(t.ScheckNr, 13));
        feld("lblKontoNrA", 35.7, 102.4, 27.5, LinksGefuellt(t.KontoNr, 10), 11, 2);
        feld("lblBlzA", 127.3, 102.4, 22.5, t.BLZ, 11, 1);
        feld("lblBlzC", 164.0, 219.9, 28.8, t.BLZ);
        feld("lblBankNameA", 68.3, 102.4, 56.9, t.BankName);
        feld("lblBankNameC", 64.0, 219.9, 56.9, t.BankName);
        // The two words lines of the form take the words wrapped at their width.
        feld("lblBetragTxt1", 5.8, 122.0, 76.5, worte, 10);
        // A distance of 8.2 mm, not a position, so offSetY must not be added again; the label's Y
        // already holds it.
        s.Felder.last().Folgezeile = 130.2 - 122.0;
        feld("lblWaehrung", 85.5, 129.6, 10.8, t.Waehrung, 11, 1);
        feld("lblBetragA", 108.0, 129.6, 36.2, betrag);
        feld("lblVonName", 12.7, 143.9, 85.7, t.VonName);
        feld("lblVonOrt", 103.2, 146.3, 43.7, t.Ort);
        feld("lblDatumA", 103.5, 155.0, 0, t.Datum);
        feld("lblDatumC", 14.6, 219.9, 0, t.Datum);
        feld("memoAdresse", 13.0, 151.6, 86.0, adresse, 12, 0, 5);
        feld("lblEmpfaenger", 14.8, 234.9, 0, empfaenger);
        feld("lblZweck1", 13.5, 43.9, 93.4, t.Zweck);
        feld("lblVZweckC1", 14.3, 249.8, 119.3, t.Zweck, 8);
        feld("lblEBetrag1", 148.4, 43.9, 30.4, betrag, 11, 2);
        feld("lblBetragC1", 164.6, 249.8, 21.2, betrag, 8, 2);
        ocr("lblScheckNrB", 7.1, 186.0, 36.0, cz.ScheckNr);
        ocr("lblKontoNrB", 45.0, 186.0, 28.6, cz.KontoNr);
        ocr("lblBetragB", 76.2, 186.0, 30.7, cz.Betrag);
        ocr("lblBlzB", 109.0, 186.0, 23.5, cz.BLZ);
        ocr("lblTextSch", 133.6, 186.0, 8.7, cz.Textschluessel);
        return s;
    }
    // Only SigScheck gets here. Unlike the branch above, this layout also prints captions of its
    // own, at the end.
    feld("lblInhBankName", 63.5, 90.0, 84.7, t.BankName);
    // The full words between "***", wrapped into a second line where the form has room.
    feld("lblBuch1", 4.2, 112.2, 76.2, QStringLiteral("***") + worte + QStringLiteral("***"), 10, 0, 1);
    s.Felder.last().Folgezeile = 4.5;
    feld("lblGeld", 84.7, 119.1, 11.1, t.Waehrung, 11, 1);
    feld("lblBetrag", 112.7, 119.1, 20.6, betrag, 11, 1);
    feld("lblOrt", 103.2, 132.3, 43.4, t.Ort);
    feld("lblDatum", 103.2, 141.3, 34.7, t.Datum);
    feld("MemoAdresse1", 10.6, 133.9, 87.3, adresse, 12, 0, 6);
    feld("MemoAdresse2", 23.3, 28.0, 74.6, adresse, 12, 0, 6);
    feld("lblAussteller", 55.0, 197.4, 0, t.VonName, 12);
    feld("lblAussteller2", 154.5, 90.5, 40.2, t.VonName, 12);
    feld("lblEmpfaenger", 55.0, 209.0, 0, empfaenger, 12);
    feld("lblEmpfaenger2", 154.5, 108.0, 42.9, empfaenger, 12);
    feld("lblZweck1", 12.7, 230.2, 93.7, t.Zweck, 10);
    feld("lblZweck11", 153.5, 134.9, 31.8, t.Zweck, 8);
    // A zero amount leaves the two single-amount fields blank, while lblBetrag and the coding line
    // still show it. Comparing the formatted text also catches amounts that round to zero.
    const QString einzel = betrag == QLatin1String("0,00") ? QString() : betrag;
    feld("lblEBetrag1", 110.1, 230.2, 27.5, einzel, 10, 2);
    feld("lblEBetrag11", 185.7, 134.9, 13.2, einzel, 8, 2);
    feld("lblScheckNummer2", 36.0, 270.9, 0, LinksGefuellt(t.ScheckNr, 12), 12);
    ocr("lblScheckNummer", 9.5, 176.2, 31.8, cz.ScheckNr);
    ocr("lblKontoNummer", 45.5, 176.2, 27.5, cz.KontoNr);
    ocr("lblBetrag2", 77.3, 176.2, 28.6, cz.Betrag);
    ocr("lblBLZ", 109.0, 176.2, 22.2, cz.BLZ);
    ocr("lbl1h", 133.3, 176.2, 7.9, cz.Textschluessel);
    feld("lblScheckaussteller", 12.7, 197.4, 0, QStringLiteral("Scheckaussteller:"), 12);
    feld("lblScheckempfaenger", 12.7, 208.5, 0, QStringLiteral("Scheckempfänger:"), 12);
    feld("lblVerwendungszweck", 12.7, 219.6, 0, QStringLiteral("Verwendungszweck"), 10, 0, 1, true);
    feld("lblEinzelbetrag", 116.4, 219.6, 0, QStringLiteral("Einzelbetrag"), 10, 0, 1, true);
    feld("lblVerwendungszweck2", 153.5, 126.5, 0, QStringLiteral("Verwendungszweck"), 8, 0, 1, true);
    feld("lblBetragKopf", 189.4, 126.5, 0, QStringLiteral("Betrag"), 8, 0, 1, true);
    feld("lblScheckNr", 12.7, 270.9, 0, QStringLiteral("Scheck-Nr:"), 12);
    return s;
}

TDruckSeite ScheckBlatt(const QString& datumZeit, const TScheckTexte& t)
{
    TDruckSeite s = AllgSeite(QStringLiteral("Scheck"), datumZeit);
    const QString betrag = BetragDruckText(t.Betrag);
    const QStringList worte = WorteZeilen(t.Betrag, 30);
    s.Kasten(QStringLiteral("BankName"), 5, 12, 100, QStringLiteral("Kreditinstitut"), t.BankName);
    s.Kasten(QStringLiteral("BLZ"), 107, 12, 28, QStringLiteral("Bankleitzahl"), t.BLZ);
    s.Kasten(QStringLiteral("KontoNr"), 137, 12, 30, QStringLiteral("Konto-Nr."), t.KontoNr);
    s.Kasten(QStringLiteral("ScheckNr"), 5, 24, 35, QStringLiteral("Scheck-Nr."), t.ScheckNr);
    TDruckFeld zahlen;
    zahlen.Name = QStringLiteral("Zahlen");
    zahlen.X = 43;
    zahlen.Y = 28;
    zahlen.Punkt = 10;
    zahlen.Text = QStringLiteral("Zahlen Sie gegen diesen Scheck");
    s.Felder << zahlen;
    s.Kasten(QStringLiteral("Waehrung"), 107, 24, 20, QStringLiteral("Währung"), t.Waehrung);
    s.Kasten(QStringLiteral("Betrag"), 129, 24, 38, QStringLiteral("Betrag"), betrag);
    // Right-aligns the value just set by Kasten, so this line must directly follow that call.
    s.Felder.last().Ausrichtung = 2;
    s.Kasten(QStringLiteral("Worte1"), 5, 36, 162, QStringLiteral("Betrag in Buchstaben"), worte.value(0));
    // Everything after the first line goes into this box, joined without a separator because the
    // parts carry their own space; with one line or none the box stays empty.
    s.Kasten(QStringLiteral("Worte2"), 5, 48, 162, QStringLiteral("noch Betrag in Buchstaben"), worte.mid(1).join(QString()));
    s.Kasten(QStringLiteral("Adresse"), 5, 60, 100, QStringLiteral("an (Adresse)"), t.Adresse.join(QLatin1Char('\n')), 4);
    s.Kasten(QStringLiteral("Ort"), 107, 60, 60, QStringLiteral("Ausstellungsort"), t.Ort);
    s.Kasten(QStringLiteral("Datum"), 107, 72, 60, QStringLiteral("Datum"), t.Datum);
    s.Kasten(QStringLiteral("Zweck"), 5, 86, 100, QStringLiteral("Verwendungszweck"), t.Zweck);
    s.Kasten(QStringLiteral("VonName"), 107, 84, 60, QStringLiteral("von (Name)"), t.VonName);
    // A frame without a value label, left free for signing by hand.
    s.Rahmen << TDruckRahmen{107, 96, 60, 12, QStringLiteral("Unterschrift des Ausstellers")};
    // The coding line as the bank reads it: the pre-printed form's numbers and group characters.
    const TCodierzeile cz = Codierzeile(Layout::KvScheck, t);
    // Each box starts 2 mm after the previous one ends (5 + 40 = 45, next at 47), and the last
    // ends at 167 like the rows above. A new width means moving the boxes after it.
    const struct {
        const char* name;
        const char* titel;
        double x, b;
        QString wert;
    } code[] = {{"CodeScheckNr", "Scheck-Nr.", 5, 40, cz.ScheckNr},   {"CodeKontoNr", "Kto.Nr.", 47, 32, cz.KontoNr},
                {"CodeBetrag", "Betrag", 81, 34, cz.Betrag},          {"CodeBLZ", "Bankleitzahl", 117, 30, cz.BLZ},
                {"CodeText", "Text", 149, 18, cz.Textschluessel}};
    for (const auto& c : code) {
        s.Kasten(QString::fromLatin1(c.name), c.x, 112, c.b, QString::fromUtf8(c.titel), c.wert);
        s.Felder.last().Schrift = QStringLiteral("DejaVu Sans Mono");
        s.Felder.last().Punkt = 10;
        s.Felder.last().Ausrichtung = 2;
    }
    return s;
}

} // namespace px::payments
