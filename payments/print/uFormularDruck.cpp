/*
 * Places the texts of a transfer or direct debit in millimetres on a page and draws that page on a
 * paint device. UeberweisungsLayout takes the fields of a pre-printed form from static tables,
 * chosen by code, and adds the user's correction; AllgSeite and UeberweisungsBlatt build a page
 * with its own frames and captions for plain paper. Either way the result is a TDruckSeite of
 * positions and texts, which SeiteZeichnen turns into device units. IstVordruck tells beforehand
 * whether a code has a table, since an unknown one yields a page without fields.
 */
#include "payments/print/uFormularDruck.h"

#include "base/NumberDate.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace px::payments {

namespace {

// What a label shows, kept apart from its name because several labels share one value, such as
// lblBetrag, lblBetragA and lblBetrag2. The Fix values are constants that come from no input.
enum Wert { InhName, InhKto, InhBLZ, InhBank, EmpfName, EmpfKto, EmpfBLZ, EmpfBank, Geld, Betrag, Zweck1, Zweck2, Datum, Fix20, Fix05, FixBLZ };

// One label of a form. x, y and w are millimetres from the layout's corner; w of 0 lets the text
// run on freely, a larger one makes a box of zeilen lines. pt is the font size, ausrichtung is 1
// for centred, 2 for right and otherwise left. The defaults let a plain label end after its
// position.
struct TZeile {
    const char* name;
    Wert wert;
    double x, y, w = 0;
    int zeilen = 1;
    double pt = 12;
    bool fett = false;
    int ausrichtung = 0;
};

// links and oben shift the whole form and are added when drawing, so the rows keep their own
// numbers.
struct TLayout {
    double links, oben;
    std::vector<TZeile> zeilen;
};

// The tables are built at the first call and stay for the whole run, so the reference may be kept.
// A code without a table gets an empty one, which IstVordruck reads as no form.
const TLayout& LayoutTabelle(int code)
{
    // The form carries the data twice, the copy about 106 mm lower. The distance varies, 105.5 for
    // the bank line (4.0 to 109.5) and 106.9 for the name (15.3 to 122.2), so each label has its
    // own position and one shift for the copy would not do.
    static const TLayout db{10, 6,
                            {{"lblInhBankName", InhBank, 53.7, 4.0},     {"lblInhBankName2", InhBank, 53.7, 109.5},
                             {"lblInhBLZ", InhBLZ, 128.9, 4.0},          {"lblInhBLZ2", InhBLZ, 128.9, 109.5},
                             {"lblEmpfName", EmpfName, 59.0, 15.3},      {"lblEmpfName2", EmpfName, 59.0, 122.2},
                             {"lblEmpfKtoNummer", EmpfKto, 59.0, 23.8},  {"lblEmpfKtoNummer2", EmpfKto, 59.0, 130.7},
                             {"lblEmpfBLZ", EmpfBLZ, 153.5, 23.8},       {"lblEmpfBLZ2", EmpfBLZ, 148.7, 130.7},
                             {"lblEmpfBankName", EmpfBank, 59.0, 33.3},  {"lblEmpfBankName2", EmpfBank, 59.0, 139.2},
                             {"lblGeld", Geld, 113.2, 41.8},             {"lblGeld2", Geld, 113.2, 147.6},
                             {"lblBetrag", Betrag, 134.1, 41.8},         {"lblBetragA", Betrag, 114.0, 75.7},
                             {"lblBetrag2", Betrag, 134.1, 147.6},       {"lblVzweck1", Zweck1, 59.0, 49.7},
                             {"lblVzweck12", Zweck1, 59.0, 156.4},       {"lblvzweck2", Zweck2, 59.0, 57.9},
                             {"lblvzweck22", Zweck2, 59.0, 164.6},       {"lblInhName", InhName, 59.0, 66.7},
                             {"lblInhName2", InhName, 59.0, 174.1},      {"lblInhKtoNummer", InhKto, 59.0, 75.7},
                             {"lblInhKtoNummer2", InhKto, 59.0, 181.5},  {"lblDatum", Datum, 92.9, 91.5},
                             {"lbl20", Fix20, 195.4, 81.5}}};
    // Labels ending in 3 fill a part at the top of the sheet, where values stand side by side.
    // Their widths keep them off the neighbour: lblEmpfName3 ends at 15.9 + 46.0 = 61.9, before
    // the account number at 65.6, and the bank name at 114.3 + 46.6 = 160.9, before 165.1.
    static const TLayout kv{0, 0,
                            {{"lblInhBankName", InhBank, 4.8, 94.7, 75.7},     {"lblInhBankName2", InhBank, 5.3, 200.0, 75.7},
                             {"lblInhBLZ", InhBLZ, 86.8, 94.7},                {"lblInhBLZ2", InhBLZ, 86.8, 200.0},
                             {"lblEmpfName", EmpfName, 8.5, 106.9},            {"lblEmpfName2", EmpfName, 9.0, 213.3},
                             {"lblEmpfName3", EmpfName, 15.9, 34.4, 46.0},     {"lblEmpfKtoNummer", EmpfKto, 8.5, 115.4},
                             {"lblEmpfKtoNummer2", EmpfKto, 9.0, 222.2},       {"lblEmpfKtoNummer3", EmpfKto, 65.6, 34.4},
                             {"lblEmpfBLZ", EmpfBLZ, 103.7, 115.4},            {"lblEmpfBLZ2", EmpfBLZ, 105.3, 222.2},
                             {"lblEmpfBLZ3", EmpfBLZ, 165.1, 34.4},            {"lblEmpfBankName", EmpfBank, 8.5, 123.3},
                             {"lblEmpfBankName2", EmpfBank, 9.0, 230.7},       {"lblEmpfBankName3", EmpfBank, 114.3, 34.4, 46.6},
                             {"lblGeld", Geld, 64.0, 132.3},                   {"lblGeld2", Geld, 64.0, 238.7},
                             {"lblBetrag", Betrag, 84.1, 132.3},               {"lblBetragA", Betrag, 64.0, 166.2},
                             {"lblBetrag2", Betrag, 85.2, 238.7},              {"lblBetrag3", Betrag, 165.1, 62.4},
                             {"lblVzweck1", Zweck1, 8.5, 140.8},               {"lblVzweck12", Zweck1, 9.0, 247.7},
                             {"lblVzweck13", Zweck1, 15.9, 62.4, 137.1},       {"lblVzweck2", Zweck2, 8.5, 149.2},
                             {"lblVzweck22", Zweck2, 9.0, 255.1},              {"lblInhName", InhName, 8.5, 157.7},
                             {"lblInhName2", InhName, 9.0, 264.1},             {"lblInhName3", InhName, 65.6, 18.0},
                             {"lblInhKtoNummer", InhKto, 8.5, 166.2},          {"lblInhKtoNummer2", InhKto, 9.0, 272.0},
                             {"lblDatum", Datum, 42.9, 183.1},                 {"lblDatum2", Datum, 15.3, 18.0}}};
    // The copy is a narrow strip at the right: from 153.5 with a width of 46.8 it ends at 200.3
    // mm, inside the 210 of A4. Names and purpose get two lines there, because one line may not
    // hold them.
    static const TLayout sig{0, 0,
                             {{"lblInhBankName", InhBank, 4.2, 93.7, 75.7},
                              {"lblInhBLZ", InhBLZ, 86.8, 93.7},
                              {"lblEmpfName", EmpfName, 8.5, 105.8},
                              {"lblEmpfName2", EmpfName, 153.5, 123.3, 46.8, 2},
                              {"lblEmpfKtoNummer", EmpfKto, 8.5, 114.3},
                              {"lblEmpfBLZ", EmpfBLZ, 103.7, 114.3},
                              {"lblEmpfBankName", EmpfBank, 8.5, 122.2},
                              {"lblGeld", Geld, 62.4, 131.2, 0, 1, 12, false, 1},
                              {"lblBetrag", Betrag, 82.5, 131.2},
                              {"lblBetragA", Betrag, 64.0, 165.1},
                              {"lblBetrag2", Betrag, 153.5, 166.2},
                              {"lblVzweck1", Zweck1, 8.5, 139.7},
                              {"lblVzweck12", Zweck1, 153.5, 141.3, 46.8, 2},
                              {"lblVzweck2", Zweck2, 8.5, 148.2},
                              {"lblInhName", InhName, 8.5, 156.6},
                              {"lblInhName2", InhName, 153.5, 106.9, 46.8, 2},
                              {"lblInhKtoNummer", InhKto, 8.5, 165.1},
                              {"lblInhKtoNummer2", InhKto, 157.7, 94.2, 0, 1, 12, false, 1},
                              {"lblDatum", Datum, 41.3, 182.0},
                              {"lblDatum2", Datum, 153.5, 157.7},
                              {"lbl20", Fix20, 132.8, 165.1}}};
    // The left edge of 4 mm comes on top of each x: the bank name at 7.0 stands 11.0 mm from the
    // paper's edge, before correction.
    static const TLayout zweck{4, 0,
                               {{"lblInhBankName", InhBank, 7.0, 6.0, 75.7},
                                {"lblInhBankName1", InhBank, 6.9, 111.9, 75.7},
                                {"lblInhBLZ", InhBLZ, 80.4, 6.1},
                                {"lblInhBLZ1", InhBLZ, 80.4, 111.9},
                                {"lblEmpfName", EmpfName, 6.9, 19.1},
                                {"lblEmpfName1", EmpfName, 6.9, 125.9},
                                {"lblEmpfKtoNummer", EmpfKto, 6.9, 28.0},
                                {"lblEmpfKtoNummer1", EmpfKto, 6.9, 133.9},
                                {"lblEmpfBLZ", EmpfBLZ, 100.8, 28.0},
                                {"lblEmpfBLZ1", EmpfBLZ, 102.9, 133.9},
                                {"lblEmpfBankName", EmpfBank, 6.9, 36.0},
                                {"lblEmpfBankName1", EmpfBank, 6.9, 142.1},
                                {"lblGeld", Geld, 59.0, 44.5, 0, 1, 12, false, 1},
                                {"lblGeld1", Geld, 59.0, 151.6, 0, 1, 12, false, 1},
                                {"lblBetrag", Betrag, 79.9, 44.5},
                                {"lblBetragA", Betrag, 59.0, 78.1},
                                {"lblBetrag1", Betrag, 79.9, 151.6},
                                {"lblBetragA1", Betrag, 63.0, 184.9},
                                {"lblVzweck1", Zweck1, 6.9, 52.9},
                                {"lblVzweck11", Zweck1, 6.9, 159.8},
                                {"lblVzweck2", Zweck2, 6.9, 61.9},
                                {"lblVzweck21", Zweck2, 6.9, 167.7},
                                {"lblInhName", InhName, 6.9, 70.0},
                                {"lblInhName1", InhName, 6.9, 176.7},
                                {"lblInhKtoNummer", InhKto, 6.9, 78.1},
                                {"lblInhKtoNummer1", InhKto, 6.9, 184.9},
                                {"lblDatum", Datum, 38.1, 96.6},
                                {"lblDatum1", Datum, 38.1, 202.4}}};
    // In a direct debit the holder collects: his data fill the payee fields, the dialog's
    // recipient the payer fields.
    static const TLayout last{0, 0,
                              {{"lblEmpfName", InhName, 8.5, 156.1, 131.8},
                               {"lblEmpfName2", InhName, 154.0, 106.6, 47.4, 1, 9},
                               {"lblEmpfName3", InhName, 8.5, 261.9, 131.8},
                               {"lblEmpfKontoNummer", InhKto, 8.5, 165.1, 49.2},
                               {"lblEmpfKontoNummer2", InhKto, 154.5, 94.7, 46.8, 1, 12, true, 1},
                               {"lblEmpfKontoNummer3", InhKto, 8.5, 270.9, 49.2},
                               {"lblEmpfBank2", InhBank, 154.0, 110.9, 47.4, 1, 9},
                               {"lblEmpfBLZ2", InhBLZ, 163.0, 115.1, 38.4, 1, 9},
                               {"lblPflichtName", EmpfName, 8.5, 105.3, 131.8},
                               {"lblPflichtName2", EmpfName, 8.5, 211.1, 131.8},
                               {"lblPflichtName3", EmpfName, 154.0, 122.0, 47.4, 1, 9},
                               {"lblPflichtKontoNummer", EmpfKto, 8.5, 114.3, 46.6},
                               {"lblPflichtKontoNummer2", EmpfKto, 8.5, 220.1, 46.6},
                               {"lblPflichtKontoNummer3", EmpfKto, 154.0, 129.4, 47.4, 1, 9},
                               {"lblPflichtBLZ", EmpfBLZ, 102.7, 114.3, 34.9},
                               {"lblPflichtBLZ2", EmpfBLZ, 102.7, 219.6, 34.9},
                               {"lblPflichtBLZ3", EmpfBLZ, 163.0, 133.6, 38.4, 1, 9},
                               {"lblPflichtBank", EmpfBank, 8.5, 122.8, 131.8},
                               {"lblPflichtBank2", EmpfBank, 8.5, 228.1, 131.8},
                               {"lblPflichtBank3", EmpfBank, 154.0, 125.7, 47.4, 1, 9},
                               {"lblCBGeld", Geld, 62.4, 131.2, 12.7, 1, 12, false, 1},
                               {"lblCBGeld2", Geld, 62.4, 237.1, 12.7, 1, 12, false, 1},
                               {"lblCBGeld3", Geld, 154.0, 166.4, 9.3, 1, 9, false, 2},
                               {"lblBetrag", Betrag, 83.1, 131.2, 55.6},
                               {"lblBetrag2", Betrag, 83.1, 237.1, 55.6},
                               {"lblBetrag3", Betrag, 165.1, 166.4, 26.5, 1, 9},
                               {"lblZweck1", Zweck1, 8.5, 139.7, 131.8},
                               {"lblZweck11", Zweck1, 8.5, 245.0, 131.8},
                               {"lblZweck111", Zweck1, 154.5, 141.3, 46.8, 1, 9},
                               {"lblZweck2", Zweck2, 8.5, 148.2, 131.8},
                               {"lblZweck22", Zweck2, 8.5, 252.9, 131.8},
                               {"lblDTPicker", Datum, 154.5, 157.7, 19.1, 1, 9},
                               {"lbl5", Fix05, 133.9, 165.1, 6.3},
                               {"lbl55", Fix05, 133.9, 270.9, 6.3},
                               {"lblBLZ", FixBLZ, 154.0, 115.4, 0, 1, 9},
                               {"lblblz2", FixBLZ, 154.0, 133.3, 0, 1, 9}}};
    static const TLayout leer{0, 0, {}};
    switch (code) {
    case Layout::DBUeber:
        return db;
    case Layout::KvUeber:
        return kv;
    case Layout::SigUeber:
        return sig;
    case Layout::ZweckUeber:
        return zweck;
    case Layout::SigLast:
        return last;
    default:
        return leer;
    }
}

// The switch has no default, so a compiler can warn about a Wert that was added without a case. An
// empty result leaves the place on the form blank, as SeiteZeichnen skips empty texts.
QString WertText(Wert w, const TUeberweisungsTexte& t, bool lastschrift)
{
    switch (w) {
    case InhName:
        return t.InhName;
    case InhKto:
        return t.InhKonto;
    case InhBLZ:
        return t.InhBLZ;
    case InhBank:
        return t.InhBank;
    case EmpfName:
        return t.EmpfName;
    case EmpfKto:
        return t.EmpfKonto;
    case EmpfBLZ:
        return t.EmpfBLZ;
    case EmpfBank:
        return t.EmpfBank;
    case Geld:
        // The debit form carries the currency text itself.
        return lastschrift ? t.Waehrung : WaehrungsWort(t.Waehrung);
    case Betrag:
        return t.Betrag;
    case Zweck1:
        return t.Zweck1;
    case Zweck2:
        return t.Zweck2;
    case Datum:
        return t.Datum;
    case Fix20:
        return QStringLiteral("20");
    case Fix05:
        return QStringLiteral("05");
    case FixBLZ:
        return QStringLiteral("BLZ:");
    }
    return {};
}

QFont FeldFont(const TDruckFeld& f, const QPaintDevice& geraet)
{
    QFont font(f.Schrift);
    font.setPointSizeF(f.Punkt);
    font.setBold(f.Fett);
    // Sizes in points of the device, not of the screen.
    return QFont(font, &geraet);
}

} // namespace

// Adds a captioned frame and the field inside it. The height is 4 mm for the caption plus 5 per
// line, so a one-line box is 9 high. The text starts 1.5 in and 3.2 down and is 3 narrower than
// the frame, which leaves 1.5 on both sides. The field goes to the end of Felder, which
// UeberweisungsBlatt counts on when it aligns the amount.
void TDruckSeite::Kasten(const QString& name, double x, double y, double b, const QString& titel, const QString& wert, int zeilen)
{
    constexpr double kZeile = 5.0;
    Rahmen << TDruckRahmen{x, y, b, 4.0 + kZeile * zeilen, titel};
    TDruckFeld f;
    f.Name = name;
    f.X = x + 1.5;
    f.Y = y + 3.2;
    f.W = b - 3.0;
    f.Zeilen = zeilen;
    f.Punkt = 11;
    f.Text = wert;
    Felder << f;
}

// Returns the first field of that name or null. The pointer reaches into Felder and is good until
// the list is changed.
const TDruckFeld* TDruckSeite::Feld(const QString& name) const
{
    for (const TDruckFeld& f : Felder)
        if (f.Name == name)
            return &f;
    return nullptr;
}

// Rounded to cents and printed without its sign: both 1234.5 and -1234.5 give 1.234,50.
QString BetragDruckText(double betrag) { return germanLocale().toString(std::fabs(RoundTo(2, betrag)), 'f', 2); }

// Forms name the currency in two ways: DEM and DM become DM, any other text EUR. Empty stays
// empty, so the place on the form is left blank.
QString WaehrungsWort(const QString& waehrung)
{
    if (waehrung.isEmpty())
        return {};
    if (waehrung == QLatin1String("DEM") || waehrung == QLatin1String("DM"))
        return QStringLiteral("DM");
    return QStringLiteral("EUR");
}

bool IstVordruck(int code) { return !LayoutTabelle(code).zeilen.empty(); }

// Copies the table's rows into a page and fills in the texts. The correction goes into each field
// and not into Links and Oben, so field positions already contain it: with 2 and -1, lblBetrag of
// DBUeber lies at 136.1 and 40.8, and at 146.1 and 46.8 on paper.
TDruckSeite UeberweisungsLayout(int code, const TUeberweisungsTexte& t, int offSetX, int offSetY)
{
    const TLayout& l = LayoutTabelle(code);
    TDruckSeite s;
    s.Links = l.links;
    s.Oben = l.oben;
    for (const TZeile& z : l.zeilen) {
        TDruckFeld f;
        f.Name = QString::fromLatin1(z.name);
        // Every layout corrects in millimetres, the debit form too.
        f.X = z.x + offSetX;
        f.Y = z.y + offSetY;
        f.W = z.w;
        f.Zeilen = z.zeilen;
        f.Punkt = z.pt;
        f.Fett = z.fett;
        f.Ausrichtung = z.ausrichtung;
        // The flag is true for SigLast alone, where the currency is printed as given instead of as
        // DM or EUR.
        f.Text = WertText(z.wert, t, code == Layout::SigLast);
        s.Felder << f;
    }
    return s;
}

// An inch is 25.4 mm, so at 300 dpi 10 mm are 118.1 units. X and Y have their own factors because
// a device may have different resolutions.
double MmX(const QPaintDevice& geraet, double mm) { return mm * geraet.logicalDpiX() / 25.4; }
double MmY(const QPaintDevice& geraet, double mm) { return mm * geraet.logicalDpiY() / 25.4; }

// Frames come first and the texts on top. farbe changes the frames alone; texts use the painter's
// own pen.
void SeiteZeichnen(QPainter& p, const QPaintDevice& geraet, const TDruckSeite& seite, bool farbe)
{
    if (!seite.Rahmen.isEmpty()) {
        const QColor linie = farbe ? QColor(0xd0, 0x40, 0x20) : QColor(Qt::black);
        QFont klein(QStringLiteral("Liberation Sans"));
        klein.setPointSizeF(6.5);
        klein = QFont(klein, &geraet);
        const QFontMetricsF fm(klein, &geraet);
        p.save();
        p.setFont(klein);
        p.setPen(QPen(linie, MmX(geraet, 0.25)));
        for (const TDruckRahmen& r : seite.Rahmen) {
            const double x = MmX(geraet, seite.Links + r.X), y = MmY(geraet, seite.Oben + r.Y);
            p.drawRect(QRectF(x, y, MmX(geraet, r.B), MmY(geraet, r.H)));
            // drawText at a point places the baseline, so the ascent is added to bring the top of
            // the letters 0.6 mm below the frame.
            if (!r.Titel.isEmpty())
                p.drawText(QPointF(x + MmX(geraet, 1.0), y + MmY(geraet, 0.6) + fm.ascent()), r.Titel);
        }
        // Gives back font and pen; otherwise the texts below would take on the frames' colour.
        p.restore();
    }
    for (const TDruckFeld& f : seite.Felder) {
        if (f.Text.isEmpty())
            continue;
        const QFont font = FeldFont(f, geraet);
        p.setFont(font);
        const QFontMetricsF fm(font, &geraet);
        const double x = MmX(geraet, seite.Links + f.X), y = MmY(geraet, seite.Oben + f.Y);
        // Counts for the fixed box below. A label with W of 0 starts at X whatever its alignment.
        const int align = f.Ausrichtung == 1 ? Qt::AlignHCenter : f.Ausrichtung == 2 ? Qt::AlignRight : Qt::AlignLeft;
        if (f.W <= 0) {
            // Grows with its text on one line; a centred label stays centred on its own width.
            p.drawText(QPointF(x, y + fm.ascent()), f.Text);
            continue;
        }
        // Folgezeile is the distance in mm from the first line to the second, for forms whose
        // lines do not follow the font's own spacing.
        if (f.Folgezeile > 0) {
            // Two lines of their own on the form: broken at a word boundary, the rest cut.
            QTextLayout layout(f.Text, font, const_cast<QPaintDevice*>(&geraet));
            QTextOption opt;
            opt.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(opt);
            layout.beginLayout();
            for (int i = 0; i < 2; ++i) {
                QTextLine line = layout.createLine();
                // Short text is used up after one line; createLine then gives an invalid line and
                // the second stays empty.
                if (!line.isValid())
                    break;
                line.setLineWidth(MmX(geraet, f.W));
                line.setPosition(QPointF(0, i == 0 ? 0 : MmY(geraet, f.Folgezeile)));
            }
            layout.endLayout();
            layout.draw(&p, QPointF(x, y));
            continue;
        }
        // A fixed box: wrapped at word boundaries, what passes its height is cut.
        const QRectF box(x, y, MmX(geraet, f.W), fm.lineSpacing() * f.Zeilen);
        p.save();
        p.setClipRect(box);
        p.drawText(box, align | Qt::AlignTop | Qt::TextWordWrap, f.Text);
        p.restore();
    }
}

// The sheet for plain paper: title, date and the note that it is for the user's records. Its
// corner lies 25 mm from the left and 10 from the top, so the note at 137.6 stands at 147.6 mm.
// Frames are added by the caller.
TDruckSeite AllgSeite(const QString& titel, const QString& datumZeit)
{
    TDruckSeite s;
    s.Links = 25;
    s.Oben = 10;
    TDruckFeld t;
    t.Name = QStringLiteral("QRLabel1");
    t.X = 5.3;
    t.Y = 2.6;
    t.Text = titel;
    t.Fett = true;
    t.Schrift = QStringLiteral("DejaVu Sans");
    TDruckFeld d;
    d.Name = QStringLiteral("QRSysData1");
    d.X = 103.2;
    d.Y = 2.6;
    d.W = 60;
    d.Punkt = 10;
    d.Ausrichtung = 2;
    d.Text = datumZeit;
    TDruckFeld n;
    n.Name = QStringLiteral("QRLabel2");
    n.X = 4.2;
    n.Y = 137.6;
    n.Punkt = 16;
    n.Text = QStringLiteral("Nur für Ihre Unterlagen!");
    s.Felder << t << d << n;
    return s;
}

// Both kinds fill the same boxes with the same values; the flag changes the title and captions.
// The boxes stand in a grid whose right edge is 167: 5 + 162, 87 + 80, 122 + 45 and 114 + 53. Rows
// are 12 mm apart and boxes 9 high, which leaves a gap of 3, and the last row ends at 117, above
// the note.
TDruckSeite UeberweisungsBlatt(const QString& datumZeit, const TUeberweisungsTexte& t, bool lastschrift)
{
    TDruckSeite s = AllgSeite(lastschrift ? QStringLiteral("Lastschrift") : QStringLiteral("Überweisung"), datumZeit);
    // In a direct debit the holder collects: the dialog's recipient is the payer.
    const QString empf = lastschrift ? QStringLiteral("Zahlungspflichtiger") : QStringLiteral("Empfänger");
    const QString inh = lastschrift ? QStringLiteral("Zahlungsempfänger") : QStringLiteral("Kontoinhaber");
    // SeiteZeichnen neither wraps nor cuts a caption, so a longer one would run over the edge of
    // its 115 mm frame.
    const QString bank = lastschrift ? QStringLiteral("Kreditinstitut des Zahlungsempfängers") : QStringLiteral("Name und Sitz des überweisenden Kreditinstituts");
    const QString empfKonto = lastschrift ? QStringLiteral("Konto-Nr. des Zahlungspflichtigen") : QStringLiteral("Konto-Nr. des Empfängers");
    const QString inhKonto = lastschrift ? QStringLiteral("Konto-Nr. des Zahlungsempfängers") : QStringLiteral("Konto-Nr. des Kontoinhabers");
    s.Kasten(QStringLiteral("InhBank"), 5, 12, 115, bank, t.InhBank);
    s.Kasten(QStringLiteral("InhBLZ"), 122, 12, 45, QStringLiteral("Bankleitzahl"), t.InhBLZ);
    s.Kasten(QStringLiteral("EmpfName"), 5, 24, 162, empf + QStringLiteral(": Name, Vorname/Firma"), t.EmpfName);
    s.Kasten(QStringLiteral("EmpfKonto"), 5, 36, 80, empfKonto, t.EmpfKonto);
    s.Kasten(QStringLiteral("EmpfBLZ"), 87, 36, 80, QStringLiteral("Bankleitzahl"), t.EmpfBLZ);
    s.Kasten(QStringLiteral("EmpfBank"), 5, 48, 162, QStringLiteral("bei (Kreditinstitut)"), t.EmpfBank);
    s.Kasten(QStringLiteral("Waehrung"), 87, 60, 25, QStringLiteral("Währung"), t.Waehrung);
    s.Kasten(QStringLiteral("Betrag"), 114, 60, 53, QStringLiteral("Betrag"), t.Betrag);
    // Has to follow the amount's Kasten directly, since last() is the field just added.
    s.Felder.last().Ausrichtung = 2;
    s.Kasten(QStringLiteral("Zweck1"), 5, 72, 162, QStringLiteral("Verwendungszweck"), t.Zweck1);
    s.Kasten(QStringLiteral("Zweck2"), 5, 84, 162, QStringLiteral("noch Verwendungszweck"), t.Zweck2);
    s.Kasten(QStringLiteral("InhName"), 5, 96, 162, inh + QStringLiteral(": Name, Vorname/Firma"), t.InhName);
    s.Kasten(QStringLiteral("InhKonto"), 5, 108, 80, inhKonto, t.InhKonto);
    s.Kasten(QStringLiteral("Datum"), 87, 108, 80, QStringLiteral("Datum"), t.Datum);
    return s;
}

} // namespace px::payments
