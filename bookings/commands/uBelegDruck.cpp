/*
 * Turns bookings into paper, PDF and table output. For receipts, a booking is read into a map of
 * text fields and then drawn from that map alone, so reading and painting meet only in
 * TBelegFelder. The list print copies the visible grid cells first and paginates the copy; both
 * prints reach the print window through one hook. The statement PDF lets a dialog choose the
 * bookings, reads them again by ID and passes a plain table to the exporter between its start and
 * end calls.
 */
#include "bookings/commands/uBelegDruck.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/OutlGrid.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "platform/Clock.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QDateTime>
#include <QPainter>
#include <QRegularExpression>
#include <memory>

namespace px::bookings {

namespace {

// Rounds to two decimals before formatting. Receipt fields, split rows and the statement PDF share
// it, so an amount reads the same in each of them.
QString Betrag(double v) { return germanLocale().toString(RoundTo(2, v), 'f', 2); }

// Returns null only when the statement cannot be opened. A query that finds nothing still comes
// back non-null, so callers test both the pointer and RecordCount. The caller owns the query and
// has to keep it while reading its dataset.
std::unique_ptr<TVXSqlBase> Abfrage(const QString& sql, const QList<entities::TBoundValue>& werte)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(), sql, werte))
        return nullptr;
    return q;
}

// Draws rows of label and value from y on; returns the y below them.
int Zeilen(QPainter& p, int x, int y, int breite, const QList<QPair<QString, QString>>& zeilen)
{
    const QFontMetrics fm(p.font());
    // A row is a third taller than the font, which gives the spacing between rows. Label and value
    // are centred vertically in it.
    const int h = fm.height() + fm.height() / 3;
    for (const auto& [label, wert] : zeilen) {
        p.drawText(QRect(x, y, breite / 3, h), Qt::AlignLeft | Qt::AlignVCenter, label);
        // The value takes the full width minus the label's third, not two thirds, so integer
        // division loses no pixel: a width of 100 splits into 33 and 67.
        p.drawText(QRect(x + breite / 3, y, breite - breite / 3, h), Qt::AlignLeft | Qt::AlignVCenter, wert);
        y += h;
    }
    return y;
}

} // namespace

QString BelegArtText(int art)
{
    // Built once, on the first call. The keys have gaps (15, 20 to 22), and value() answers those
    // and unknown numbers with an empty string, so the receipt then shows the label "Buchungsart:"
    // with nothing behind it.
    static const QMap<int, QString> texte{
        {1, QStringLiteral("Überweisung")},         {2, QStringLiteral("Lastschrift")},
        {3, QStringLiteral("Korrekturbuchung")},    {4, QStringLiteral("Eröffnungssaldo")},
        {5, QStringLiteral("Sammelüberweisung")},   {6, QStringLiteral("Sammellastschrift")},
        {7, QStringLiteral("QIF-Import")},          {8, QStringLiteral("DTA-Import")},
        {9, QStringLiteral("Offline-Buchung")},     {10, QStringLiteral("Interner Dauerauftrag")},
        {11, QStringLiteral("Externer Dauerauftrag")}, {12, QStringLiteral("Interne Terminüberweisung")},
        {13, QStringLiteral("Externe Terminüberweisung")}, {14, QStringLiteral("Mirondo-Import")},
        {16, QStringLiteral("Archivbuchung")},      {17, QStringLiteral("Homzizoduzi 2 - Import")},
        {18, QStringLiteral("Umbuchung")},          {19, QStringLiteral("Online-Buchung")},
        {23, QStringLiteral("Verrechnungsbuchung")},
    };
    return texte.value(art);
}

bool BelegFuellen(int buchungId, const QString& titel, TBelegFelder& f)
{
    // Clears what a reused struct still holds. On a false return the caller therefore has empty
    // fields, not those of the previous booking.
    f = TBelegFelder{};
    if (!GlobalDatabase)
        return false;
    // The code below reads the columns by position, so a column added or moved here shifts the
    // indexes there. The LEFT JOIN keeps a booking whose account row is missing; only the account
    // number and bank code from KontoIntern stay empty then.
    auto q = Abfrage(QStringLiteral("SELECT b.BuchNummer, b.Inhaberkontoname, k.Kontonummer, k.BLZ, b.Buchungsdatum, b.Valuta, b.BetragEUR, "
                                    "b.Verwendungszweck1bis8, b.Verwendungszweck9bis16, b.Empfaenger, b.EmpfBLZ, b.EmpfKontonummer, "
                                    "b.Kategorie1, b.Kategorie2, b.Kategorie3, b.Kategorie4, b.Kategorie5, b.Notiz, b.MwstSatz, b.Kurs, "
                                    "b.Waehrung, b.Art, b.Vorgang, b.KategorieID1 FROM Buchung b LEFT JOIN KontoIntern k ON k.KontoID = b.KontoID "
                                    "WHERE b.BuchungID = :id"),
                     {entities::BindInt(QStringLiteral("id"), buchungId)});
    if (!q || q->GetDataSet()->RecordCount() == 0)
        return false;
    const TVXDataSet* d = q->GetDataSet();
    const auto s = [d](int i) { return d->Field(i).AsString(); };
    auto& m = f.feld;
    m[QStringLiteral("QRLabel27")] = titel;
    m[QStringLiteral("QRLabelBuchungsnummer")] = s(0);
    m[QStringLiteral("LabelInhaber")] = s(1);
    m[QStringLiteral("LabelKontonummer")] = s(2);
    m[QStringLiteral("QRLabel21")] = s(3);
    m[QStringLiteral("LabelBankname")] = shell::GetBankname(s(3));
    m[QStringLiteral("LabelBuchungsdatum")] = formatDate(d->Field(4).AsFloat());
    m[QStringLiteral("LabelValuta")] = formatDate(d->Field(5).AsFloat());
    const double betrag = d->Field(6).AsFloat();
    m[QStringLiteral("LabelBetragEUR")] = Betrag(betrag);
    // The two halves of the purpose text are joined by a line break. trimmed() removes that break
    // again when one half is empty, so no blank line is printed.
    m[QStringLiteral("MemoVerwendungszwecke")] = (s(7) + QLatin1Char('\n') + s(8)).trimmed();
    m[QStringLiteral("LabelEmpfaenger")] = s(9);
    m[QStringLiteral("LabelEmpfBLZ")] = s(10);
    m[QStringLiteral("LabelEmpfKontonummer")] = s(11);
    m[QStringLiteral("QRLabelEmpfBank")] = shell::GetBankname(s(10));
    m[QStringLiteral("LabelKategorie")] = s(12);
    // The label numbers run one behind the columns: LabelKategorie1 gets field 13, which is
    // Kategorie2, and LabelKategorie4 gets field 16, Kategorie5. BelegZeichnen prints
    // LabelKategorie1 as "Steuerkategorie:".
    for (int n = 1; n <= 4; ++n)
        m[QStringLiteral("LabelKategorie%1").arg(n)] = s(12 + n);
    m[QStringLiteral("MemoNotiz")] = s(17);
    // KategorieID1 = 1 marks a split booking, the same value SplittPruefen tests as k1. The flag
    // decides below whether the tax fields show a dash and whether the parts are loaded.
    f.splitt = d->Field(23).AsInteger() == 1;
    const double satz = d->Field(18).AsFloat();
    // A split booking has no single rate, as each part brings its own MwstSatz, so the rate and
    // the tax share show "-" instead of a number.
    m[QStringLiteral("LabelMWSTSATZ")] = f.splitt ? QStringLiteral("-") : germanLocale().toString(satz);
    // The sign of the price is dropped: a stored -12.5 is shown as a positive 12.50.
    m[QStringLiteral("LabelKurs")] = Betrag(std::abs(d->Field(19).AsFloat()));
    m[QStringLiteral("QRLabelWaehrung")] = s(20);
    m[QStringLiteral("LabelNettoEUR")] = Betrag(NettoAusBrutto(betrag, satz));
    m[QStringLiteral("LabelMWSTAnteilEUR")] = f.splitt ? QStringLiteral("-") : Betrag(MwstAusBrutto(betrag, satz));
    m[QStringLiteral("LabelBuchungsart")] = BelegArtText(d->Field(21).AsInteger());
    m[QStringLiteral("LabelVorgang")] = s(22);
    if (f.splitt) {
        // Without a row for tree 1 the caption stays empty, and the column of the split table is
        // drawn without a heading.
        if (auto b = Abfrage(QStringLiteral("SELECT Baumbezeichnung FROM Baum WHERE BaumID = 1"), {}); b && b->GetDataSet()->RecordCount() > 0)
            f.splitKategorieCaption = shell::BaumSpaltenName(1, b->GetDataSet()->Field(0).AsString());
        // The parts are bookings of their own that point to this one through SplittID. Ordering by
        // BuchungID gives the same row order on each print.
        auto t = Abfrage(QStringLiteral("SELECT Verwendungszweck1bis8, Kategorie1, Kategorie2, BetragEUR, MwstSatz FROM Buchung "
                                        "WHERE SplittID = :id ORDER BY BuchungID"),
                         {entities::BindInt(QStringLiteral("id"), buchungId)});
        // The test of t belongs to the loop condition: if the parts cannot be read, the receipt
        // still counts as filled and has no part rows.
        for (int r = 0; t && r < t->GetDataSet()->RecordCount(); ++r) {
            const TVXDataSet* td = t->GetDataSet();
            f.teile.append({td->FieldAt(r, 0).AsString(), td->FieldAt(r, 1).AsString(), td->FieldAt(r, 2).AsString(), td->FieldAt(r, 3).AsFloat(),
                            td->FieldAt(r, 4).AsFloat()});
        }
    }
    return true;
}

// Draws downwards from the painter's origin, with y as the running position. The caller sets the
// font and moves the origin to the margin beforehand; the title and the bold heading are derived
// from that font, and the normal one is put back after each.
void BelegZeichnen(const TBelegFelder& f, QPainter& p, int breite)
{
    // A field that was never filled reads as an empty string, so a missing name leaves a blank
    // value and no error.
    const auto w = [&f](const char* n) { return f.feld.value(QString::fromLatin1(n)); };
    QFont titel = p.font();
    // Qt reports a pixel size of -1 for a font set in points, so the title is enlarged in the unit
    // the font uses. Both ways give a factor of 1.6: 10 pixels become 16.
    if (titel.pixelSize() > 0)
        titel.setPixelSize(titel.pixelSize() * 8 / 5);
    else
        titel.setPointSizeF(titel.pointSizeF() * 1.6);
    titel.setBold(true);
    const QFont normal = p.font();
    p.setFont(titel);
    const int th = QFontMetrics(titel).height();
    p.drawText(QRect(0, 0, breite, th), Qt::AlignLeft, w("QRLabel27"));
    p.setFont(normal);
    // Starts two title heights down, which leaves one blank title line under the heading.
    int y = th * 2;
    y = Zeilen(p, 0, y, breite,
               {{QStringLiteral("Buchungsnummer:"), w("QRLabelBuchungsnummer")},
                {QStringLiteral("Kontoinhaber:"), w("LabelInhaber")},
                {QStringLiteral("Kontonummer / BLZ:"), w("LabelKontonummer") + QStringLiteral(" / ") + w("QRLabel21")},
                {QStringLiteral("Bank:"), w("LabelBankname")},
                {QStringLiteral("Buchungsart:"), w("LabelBuchungsart")},
                {QStringLiteral("Vorgang:"), w("LabelVorgang")},
                {QStringLiteral("Buchungsdatum:"), w("LabelBuchungsdatum")},
                {QStringLiteral("Valuta:"), w("LabelValuta")},
                {QStringLiteral("Betrag:"), w("LabelBetragEUR") + QLatin1Char(' ') + w("QRLabelWaehrung")},
                {QStringLiteral("Kurs:"), w("LabelKurs")},
                {QStringLiteral("MWST-Satz:"), w("LabelMWSTSATZ")},
                {QStringLiteral("Netto:"), w("LabelNettoEUR")},
                {QStringLiteral("MWST-Anteil:"), w("LabelMWSTAnteilEUR")},
                {QStringLiteral("Empfänger:"), w("LabelEmpfaenger")},
                {QStringLiteral("Kontonummer / BLZ:"), w("LabelEmpfKontonummer") + QStringLiteral(" / ") + w("LabelEmpfBLZ")},
                {QStringLiteral("Bank:"), w("QRLabelEmpfBank")},
                {QStringLiteral("Kategorie:"), w("LabelKategorie")},
                {QStringLiteral("Steuerkategorie:"), w("LabelKategorie1")}});
    const QFontMetrics fm(normal);
    const QString zweck = w("MemoVerwendungszwecke");
    // The height of 10000 is only room for wrapping. boundingRect returns the rectangle the
    // wrapped text really takes, and that one serves both to draw the text and to find the y of
    // the next block.
    const QRect zr = fm.boundingRect(QRect(breite / 3, y, breite - breite / 3, 10000), Qt::TextWordWrap, zweck);
    p.drawText(QRect(0, y, breite / 3, fm.height()), Qt::AlignLeft, QStringLiteral("Verwendungszweck:"));
    p.drawText(zr, Qt::TextWordWrap, zweck);
    y = zr.bottom() + fm.height();
    // An empty note gets no label and takes no space, unlike the rows above, which are printed
    // even without a value.
    if (!w("MemoNotiz").isEmpty()) {
        const QRect nr = fm.boundingRect(QRect(breite / 3, y, breite - breite / 3, 10000), Qt::TextWordWrap, w("MemoNotiz"));
        p.drawText(QRect(0, y, breite / 3, fm.height()), Qt::AlignLeft, QStringLiteral("Notiz:"));
        p.drawText(nr, Qt::TextWordWrap, w("MemoNotiz"));
        y = nr.bottom() + fm.height();
    }
    if (!f.splitt)
        return;
    y += fm.height();
    QFont fett = normal;
    fett.setBold(true);
    p.setFont(fett);
    p.drawText(QRect(0, y, breite, fm.height()), Qt::AlignLeft, QStringLiteral("Splitbuchungen"));
    y += fm.height() * 3 / 2;
    // Left edges of the five columns, in percent of the width. A width of 500 gives 0, 175, 300,
    // 400 and 450; each column ends where the next begins, and the last one at the full width.
    const int sp[] = {0, breite * 35 / 100, breite * 60 / 100, breite * 80 / 100, breite * 90 / 100};
    const QStringList kopf{QStringLiteral("Beschreibung"), f.splitKategorieCaption, QStringLiteral("Steuerkategorie"), QStringLiteral("MWST-Satz"),
                           QStringLiteral("Betrag")};
    for (int i = 0; i < 5; ++i)
        p.drawText(QRect(sp[i], y, (i < 4 ? sp[i + 1] : breite) - sp[i], fm.height()), Qt::AlignLeft, kopf[i]);
    p.setFont(normal);
    y += fm.height() * 3 / 2;
    for (const TBelegSplitZeile& t : f.teile) {
        // The cells must stay in the order of the headings in kopf, since both are placed by the
        // same index into sp.
        const QStringList z{t.beschreibung, t.kategorie, t.steuer, germanLocale().toString(t.mwst), Betrag(t.betrag)};
        for (int i = 0; i < 5; ++i)
            p.drawText(QRect(sp[i], y, (i < 4 ? sp[i + 1] : breite) - sp[i], fm.height()), Qt::AlignLeft, z[i]);
        y += fm.height() * 5 / 4;
    }
}

namespace {

constexpr double kRand = 36; // half an inch, in points

// The print window paints in points: a font sized in pixels keeps its size on every printer.
void Schrift(QPainter& p, int groesse, bool fett = false)
{
    QFont f = p.font();
    f.setPixelSize(groesse);
    f.setBold(fett);
    p.setFont(f);
}

bool Drucken(shell::TDruckBericht& bericht)
{
    // The print window is a hook of the shell that may not be set. The user then gets a message,
    // and the caller sees false, just as after a cancel.
    const auto& drucken = shell::ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(shell::kNichtVerfuegbar + QStringLiteral("Drucken"), mtInformation, mbOk);
        return false;
    }
    // The asking mode: the print dialog offers the preview, all pages or a page list.
    return drucken(bericht, 1);
}

// One receipt a page.
class TBelegBericht : public shell::TDruckBericht {
public:
    explicit TBelegBericht(const QList<TBelegFelder>& belege) : m_belege(belege) {}
    int SeitenZahl(const QSizeF&) override { return int(m_belege.size()); }
    void MaleSeite(QPainter& p, int seite, const QSizeF& g) override
    {
        // Pages count from 1 while the list counts from 0, so page 1 draws entry 0. A page outside
        // the list stays blank instead of reading past its end.
        if (seite < 1 || seite > m_belege.size())
            return;
        Schrift(p, 10);
        // BelegZeichnen knows no margins and draws from 0, so the origin is moved in by one margin
        // and the width reduced by two: a page 595 points wide leaves 523.
        p.translate(kRand, kRand);
        BelegZeichnen(m_belege[seite - 1], p, int(g.width() - 2 * kRand));
    }

private:
    // A reference, not a copy: the list has to outlive the report. BelegeDrucken keeps it as a
    // local declared before the report.
    const QList<TBelegFelder>& m_belege;
};

} // namespace

int BelegeDrucken(const QList<int>& ids, const QString& titel)
{
    // Bookings that cannot be read are left out without a message. The result counts the receipts
    // collected here, so it can be lower than the number of IDs passed in.
    QList<TBelegFelder> belege;
    for (int id : ids) {
        TBelegFelder f;
        if (BelegFuellen(id, titel, f))
            belege << f;
    }
    if (belege.isEmpty())
        return 0;
    // One report: a cancel in its dialog prints none of the receipts.
    TBelegBericht bericht(belege);
    return Drucken(bericht) ? int(belege.size()) : 0;
}

QString KontoauszugTitel(int kontoId, const QString& berichtTitel)
{
    // Values below 1 stand for the view of all accounts. An account that is not found still gets
    // the four-line title, with its name, number and bank code empty.
    if (kontoId < 1)
        return QStringLiteral("Kontoauszug: ") + berichtTitel;
    QString name, nummer, blz;
    if (auto q = Abfrage(QStringLiteral("SELECT Kontoname, Kontonummer, BLZ FROM KontoIntern WHERE KontoID = :id"),
                         {entities::BindInt(QStringLiteral("id"), kontoId)});
        q && q->GetDataSet()->RecordCount() > 0) {
        name = q->GetDataSet()->Field(0).AsString();
        nummer = q->GetDataSet()->Field(1).AsString();
        blz = q->GetDataSet()->Field(2).AsString();
    }
    return QStringLiteral("Kontoauszug vom: ") + formatDate(platform::now().date()) + QStringLiteral("\r\n") + name + QStringLiteral("\r\n") +
           QStringLiteral("Kontonummer: ") + nummer + QStringLiteral("\r\n") + QStringLiteral("BLZ: ") + blz;
}

// Copies captions, widths, texts and alignments, so the grid may change or go away before the
// pages are painted. Line breaks are reduced to a single "\n" because KopfHoehe counts those to
// find the height of the title.
TListenDruck::TListenDruck(const controls::TNewCustomGrid& grid, const QString& titel)
    : m_titel(QString(titel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
{
    // Holds the grid's column numbers of the visible columns. From here on m_kopf, m_breiten and
    // the cells of a row share one position: if column 1 is hidden, column 2 sits at position 1 in
    // all of them.
    QList<int> spalten;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.ColVisible(c) && grid.ColWidth(c) > 0) {
            spalten << c;
            m_kopf << grid.ColumnCaption(c);
            m_breiten << grid.ColWidth(c);
        }
    const QAbstractItemModel* m = grid.model();
    for (int r = 0; m && r < m->rowCount(); ++r) {
        TZeile z;
        for (int c : std::as_const(spalten)) {
            const QModelIndex idx = m->index(r, c);
            const QVariant a = m->data(idx, Qt::TextAlignmentRole);
            z.texte << m->data(idx, Qt::DisplayRole).toString();
            // Cells without an alignment of their own go to the left. Only the horizontal part is
            // kept, since MaleSeite adds vertical centring itself.
            z.ausrichtung << ((a.isValid() ? Qt::Alignment(a.toInt()) : Qt::AlignLeft) & Qt::AlignHorizontal_Mask);
        }
        m_zeilen << z;
    }
}

// Title lines plus two: half a line of gap, the caption row and half a line below the rule. A
// four-line title gives 4 * 13 + 26 = 78 points. MaleSeite takes the two lines off again to get
// the title's rectangle, so both must change together.
int TListenDruck::KopfHoehe() const
{
    return int((m_titel.count(QLatin1Char('\n')) + 1) * kZeile + 2 * kZeile);
}

// Rows that fit below the head. A page 842 points high with a 78-point head gives (842 - 72 - 78)
// / 13 = 53. The minimum of 1 keeps SeitenZahl from dividing by zero on a very low page.
int TListenDruck::ProSeite(const QSizeF& g) const { return std::max(1, int((g.height() - 2 * kRand - KopfHoehe()) / kZeile)); }

// Rounds up: at 53 rows a page, 106 rows take 2 pages and 107 take 3. An empty list still has one
// page, with title and captions.
int TListenDruck::SeitenZahl(const QSizeF& g) { return std::max(1, int((m_zeilen.size() + ProSeite(g) - 1) / ProSeite(g))); }

void TListenDruck::MaleSeite(QPainter& p, int seite, const QSizeF& g)
{
    const double breite = g.width() - 2 * kRand;
    int summe = 0;
    for (int b : std::as_const(m_breiten))
        summe += b;
    // Without visible columns there is nothing to scale, and the division by the sum below would
    // fail.
    if (summe <= 0)
        return;
    // Column edges, with the grid widths stretched or shrunk to the printable width. Widths of 100
    // and 300 on 523 points give 36, 166.75 and 559. There is one edge more than columns, so x[i +
    // 1] exists for the last column too.
    QList<double> x{kRand};
    for (int b : std::as_const(m_breiten))
        x << x.last() + b * breite / summe;
    Schrift(p, 9);
    const QRectF tr(kRand, kRand, breite, KopfHoehe() - 2 * kZeile);
    p.drawText(tr, Qt::AlignLeft | Qt::AlignTop, m_titel);
    double y = tr.bottom() + kZeile / 2;
    Schrift(p, 9, true);
    // The 4 points taken off each width keep neighbouring texts apart; the rows below use the same
    // gap.
    for (int i = 0; i < m_kopf.size(); ++i)
        p.drawText(QRectF(x[i], y, x[i + 1] - x[i] - 4, kZeile), Qt::AlignLeft | Qt::AlignVCenter, m_kopf[i]);
    Schrift(p, 9);
    y += kZeile;
    p.drawLine(QPointF(kRand, y), QPointF(kRand + breite, y));
    y += kZeile / 2;
    // Must be the same count SeitenZahl works with, or rows would be lost or repeated between
    // pages. With 53 a page, page 2 shows the rows with index 53 to 105.
    const int n = ProSeite(g);
    for (int r = (seite - 1) * n; r < std::min<int>(int(m_zeilen.size()), seite * n); ++r, y += kZeile)
        for (int i = 0; i < m_zeilen[r].texte.size() && i + 1 < x.size(); ++i)
            p.drawText(QRectF(x[i], y, x[i + 1] - x[i] - 4, kZeile), m_zeilen[r].ausrichtung[i] | Qt::AlignVCenter, m_zeilen[r].texte[i]);
}

bool ListeDruckenMitDialog(const controls::TNewCustomGrid& grid, const QString& titel)
{
    TListenDruck bericht(grid, titel);
    return Drucken(bericht);
}

TListenExportHooks& ListenExportHooks()
{
    // One instance for the whole program, handed out by reference so that a caller can set the
    // functions in place.
    static TListenExportHooks hooks;
    return hooks;
}

void ListeExportierenMitDialog(controls::TNewCustomGrid& grid, bool html)
{
    // The hooks are copied on each call, so a replacement has to be set before the export starts.
    controls::TExportHooks hooks;
    hooks.AskFile = ListenExportHooks().AskFile;
    hooks.Open = ListenExportHooks().Open;
    controls::ExportGridToFile(grid, html, hooks);
}

void KontoauszugPdfTabelle(const QList<QPair<QString, QString>>& spalten, const QList<int>& buchungIds, QStringList& kopf,
                           QList<QStringList>& zeilen)
{
    kopf.clear();
    zeilen.clear();
    // Column names cannot be bound as values and go into the SQL text directly, so only a letter
    // followed by letters and digits is accepted. A column that fails is dropped together with its
    // caption, which keeps headings and cells aligned.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    QStringList felder;
    QList<QPair<QString, QString>> gueltig;
    for (const auto& s : spalten)
        if (name.match(s.second).hasMatch()) {
            gueltig << s;
            kopf << s.first;
            felder << s.second;
        }
    if (felder.isEmpty() || !GlobalDatabase)
        return;
    // The running balance is the stored one plus its day's shifts.
    QStringList auswahl = felder;
    // Only the selected expression changes. felder keeps the plain name, which the loop below uses
    // to choose the format, and both lists stay in the same order, so field i belongs to
    // felder[i].
    for (QString& f : auswahl)
        if (f.compare(QLatin1String("Stand"), Qt::CaseInsensitive) == 0)
            f = entities::StandAusdruck() + QStringLiteral(" AS Stand");
    // One query per booking keeps the order of the caller's list, which a single query over all
    // IDs would not promise. An ID that is no longer found yields no row.
    for (int id : buchungIds) {
        auto q = Abfrage(QStringLiteral("SELECT ") + auswahl.join(QStringLiteral(", ")) + QStringLiteral(" FROM Buchung WHERE BuchungID = :id"),
                         {entities::BindInt(QStringLiteral("id"), id)});
        if (!q || q->GetDataSet()->RecordCount() == 0)
            continue;
        QStringList z;
        for (int i = 0; i < felder.size(); ++i) {
            const QString f = felder[i];
            const TVXField& v = q->GetDataSet()->Field(i);
            // The format follows the field name, ignoring case: the two date fields become days,
            // "Stand" and names beginning with "Betrag" become amounts, and the rest is taken as
            // text.
            if (f.compare(QLatin1String("Valuta"), Qt::CaseInsensitive) == 0 || f.compare(QLatin1String("Buchungsdatum"), Qt::CaseInsensitive) == 0)
                z << formatDate(v.AsFloat());
            else if (f.startsWith(QLatin1String("Betrag"), Qt::CaseInsensitive) || f.compare(QLatin1String("Stand"), Qt::CaseInsensitive) == 0)
                z << Betrag(v.AsFloat());
            else
                z << v.AsString();
        }
        zeilen << z;
    }
}

bool KontoauszugPdf(int kontoId, double filterVon, double filterBis, const QList<int>& angezeigt, const QList<QPair<QString, QString>>& spalten)
{
    const auto& dialog = shell::ShellDienste().ExecKontoauszugPdf;
    if (!dialog) {
        MsgBox(shell::kNichtVerfuegbar + QStringLiteral("PDF-Kontoauszug"), mtInformation, mbOk);
        return false;
    }
    const shell::TKontoauszugWahl wahl = dialog(kontoId, filterVon, filterBis);
    if (!wahl.ok)
        return false;
    // A statement: the account's real bookings of the period by value date; otherwise the list as shown.
    QList<int> ids = angezeigt;
    // Stays 0 when the shown list is exported, and that 0 later prevents a statement date from
    // being stored.
    const double ende = wahl.alsKontoauszug ? wahl.ende : 0;
    if (wahl.alsKontoauszug) {
        // The shown list is discarded before the period is read. If the bookings cannot be opened,
        // the result is the message about missing data and not a statement with the wrong rows.
        ids.clear();
        if (auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung))
            if (TVXDataSet* d = b->OpenBuchungenZeitraum(kontoId, true, wahl.von, wahl.ende))
                for (int r = 0; r < d->RecordCount(); ++r)
                    ids << d->FieldAt(r, d->FieldIndex(QStringLiteral("BuchungID"))).AsInteger();
    }
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Keine Daten für PDF-Export vorhanden"), mtWarning, mbOk);
        return false;
    }
    // Comes after the check for rows, so an empty selection never starts an export, and before the
    // date is stored, so a start that fails leaves the last statement date as it was.
    if (!shell::ExportPdfStart(0))
        return false;
    if (ende != 0)
        ObjUser().SetDatumKontoAuszug(ende);
    QStringList kopf;
    QList<QStringList> zeilen;
    KontoauszugPdfTabelle(spalten, ids, kopf, zeilen);
    if (shell::TObjExportToPDF* pdf = shell::PdfExport()) {
        pdf->AddHeading(QStringLiteral("Buchungen"));
        pdf->AddTable(kopf, zeilen);
    }
    // Closes the export begun by ExportPdfStart, and runs even when PdfExport() gave no object to
    // write to.
    shell::ExportPdfEnd();
    return true;
}

} // namespace px::bookings
