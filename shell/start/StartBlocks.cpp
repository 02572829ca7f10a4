/*
 * Loads the data behind the start page's blocks and turns it into German display texts, bar widths
 * and chart points. The list loads clear their rows first, then read from the global table objects
 * or the open database, and a missing table object leaves the block empty instead of stale. The
 * evaluation has the longest path: LoadBericht copies the report's settings into the block and
 * fills Zeilen, then BaueDiagramm asks SerienSchluessel which series exist and builds their
 * points. Forecast balances, future credit balances and the tax calculation come from functions in
 * ShellDienste that may be unset, so they are tested before use. Dates are day numbers with the
 * time of day in the fraction, and several sums run in whole cents so that rounding errors cannot
 * pile up.
 */
#include "shell/start/StartBlocks.h"

#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/settings/uObjUser.h"
#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/GuiParams.h"
#include "base/IdList.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace px::shell {

namespace {

// One locale object, built at the first call and shared afterwards. Number texts made with it use
// German separators whatever the system language is: 1234.5 with two decimals becomes "1.234,50".
const QLocale& De()
{
    static const QLocale de(QLocale::German, QLocale::Germany);
    return de;
}

double Tag(double datum) { return std::floor(datum); }
// The end of the day: bookings of the whole day count.
double TagesEnde(double datum) { return Tag(datum) + 86399.0 / 86400.0; }

// Reads the current row by column name, so the column order of the query does not matter. Both
// queries that feed it, the account list's and the points list's, must deliver all the names used
// here, because the index is not tested for a missing column. The row still holds the stored
// balance; TKontenlisteBlock::Berechne may replace it.
TKontoZeile ReadKonto(const TVXDataSet* ds)
{
    TKontoZeile z;
    z.KontoID = ds->Field(ds->FieldIndex(QStringLiteral("KontoID"))).AsInteger();
    z.Kontonummer = ds->Field(ds->FieldIndex(QStringLiteral("Kontonummer"))).AsString();
    z.BLZ = ds->Field(ds->FieldIndex(QStringLiteral("BLZ"))).AsString();
    z.Kontoname = ds->Field(ds->FieldIndex(QStringLiteral("Kontoname"))).AsString();
    z.KontoTyp = ds->Field(ds->FieldIndex(QStringLiteral("Kontotyp"))).AsInteger();
    z.umsatzabfrage = ds->Field(ds->FieldIndex(QStringLiteral("umsatzabfrage"))).AsInteger();
    z.saldenabfrage = ds->Field(ds->FieldIndex(QStringLiteral("saldenabfrage"))).AsInteger();
    z.auftrag = ds->Field(ds->FieldIndex(QStringLiteral("auftrag"))).AsInteger();
    z.onlinezugang = ds->Field(ds->FieldIndex(QStringLiteral("OnlineZugang"))).AsInteger();
    z.DspKontostand = ds->Field(ds->FieldIndex(QStringLiteral("DspKontostand"))).AsFloat();
    z.SaldoVom = ds->Field(ds->FieldIndex(QStringLiteral("SaldoVom"))).AsFloat();
    z.LUAbfrage = ds->Field(ds->FieldIndex(QStringLiteral("LUAbfrage"))).AsFloat();
    return z;
}

// Adds no currency sign; callers append one where they want it.
QString Euro(double v, int decimals)
{
    return De().toString(v, 'f', decimals);
}

} // namespace

// ---- accounts list ----

void TKontenlisteBlock::LoadKonten(const QString& filter)
{
    // The sums start at zero because Berechne adds each account to them, and Hinweis is cleared
    // because Berechne only ever sets it. Filter is remembered before the checks, so RefreshKonten
    // repeats the same selection even when that selection was empty.
    Vermoegen = 0;
    Bargeld = 0;
    Filter = filter;
    Hinweis.clear();
    Zeilen.clear();
    if (filter.trimmed().isEmpty())
        return;
    // Everything from the bracket on is the id list. For "KontoID in (3,7,12)" the bracket is at
    // index 11 and "(3,7,12)" goes to ParseIdList. A filter without a bracket, or with a list that
    // does not parse, leaves the block empty.
    const qsizetype open = filter.indexOf(QLatin1Char('('));
    QList<int> ids;
    // The filter is ours ("KontoID in (3,7,12)"); its list still goes in as integers only.
    if (open < 0 || !ParseIdList(filter.mid(open), ids) || ids.isEmpty())
        return;
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!konten)
        return;
    TVXDataSet* ds = konten->QtKontenOnlineStatus(ids);
    for (ds->First(); !ds->Eof(); ds->Next())
        Zeilen << ReadKonto(ds);
    // The order of the ids in the filter is the display order, not the order the query returns.
    // Position is taken from that list and sorted below; the stable sort keeps the query's order
    // where two positions are equal.
    const QString positionen = filter.mid(open);
    for (TKontoZeile& z : Zeilen) {
        z.Position = IndexInCommaList(positionen, z.KontoID);
        // Brings the stored balance to the cutoff day and adds it to Vermoegen and Bargeld. Each
        // row may pass here once per load with the sums switched on, or it would be counted twice.
        Berechne(z, true);
    }
    std::stable_sort(Zeilen.begin(), Zeilen.end(),
                     [](const TKontoZeile& a, const TKontoZeile& b) { return a.Position < b.Position; });
}

// Reloads the rows but keeps the two sums of the last LoadKonten. They are saved first because
// LoadKonten resets and recounts them.
void TKontenlisteBlock::RefreshKonten()
{
    const double v = Vermoegen, b = Bargeld;
    LoadKonten(Filter);
    Vermoegen = v;
    Bargeld = b;
}

// Zero or less means no cutoff day, which can be shown, as can today and any past day. A future
// day needs the forecast function.
bool TKontenlisteBlock::StichtagZeigbar(double stichtag)
{
    return stichtag <= 0 || Tag(stichtag) <= Tag(todayDayNumber()) || bool(ShellDienste().PrognoseSaldo);
}

// Picks the source of the balance; the first branch that fits wins. Types 204 and 304 come first,
// then future days, then a cutoff day up to today, then depots without a cutoff, then accounts
// that have no stored balance. If no branch fits, the stored balance read by ReadKonto stays.
// Errechnet marks a balance summed from bookings, OhneWert one that could not be had.
void TKontenlisteBlock::Berechne(TKontoZeile& z, bool summen)
{
    // Without a cutoff day `tag` equals `heute`, so the branches for future days can only be
    // reached with a Stichtag after today.
    const double heute = Tag(todayDayNumber());
    const double tag = Stichtag > 0 ? Tag(Stichtag) : heute;
    const TShellDienste& dienste = ShellDienste();
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    z.Errechnet = false;
    z.OhneWert = false;
    // These two types do not use their stored balance, even without a cutoff day: up to today the
    // bookings are summed, and later days ask KreditStand. They have to be tested before the
    // general future branch, which would ask PrognoseSaldo instead.
    if (z.KontoTyp == 204 || z.KontoTyp == 304) {
        z.SaldoVom = tag;
        if (tag > heute) {
            z.OhneWert = !dienste.KreditStand;
            z.DspKontostand = dienste.KreditStand ? dienste.KreditStand(z.KontoID, tag) : 0;
        } else if (buchung) {
            z.Errechnet = true;
            // Summing to the end of the day includes bookings that carry a time. For day 45000 the
            // limit is about 45000.99999, which is 23:59:59.
            z.DspKontostand = buchung->GetSummeBisDatum(z.KontoID, TagesEnde(tag));
        }
    } else if (tag > heute) {
        // Depots keep their stored date here, so SaldoVomRot can still report that it differs from
        // the cutoff day.
        if (z.KontoTyp < 400)
            z.SaldoVom = tag;
        // Without a forecast the stored balance would pass for the future one: show none.
        z.OhneWert = !dienste.PrognoseSaldo;
        z.DspKontostand = dienste.PrognoseSaldo ? dienste.PrognoseSaldo(z.KontoID, tag) : 0;
    } else if (Stichtag > 0) {
        z.SaldoVom = tag;
        // A depot is valued from its portfolio on that day and not from bookings, so Errechnet
        // stays false for it.
        if (z.KontoTyp > 399) {
            if (auto* depot = GlobalDzoAs<TDZODepotOrder>(GlobalDzo::DepotOrder))
                z.DspKontostand = depot->GetDepotstand(z.KontoID, tag);
        } else if (buchung) {
            z.Errechnet = true;
            z.DspKontostand = buchung->GetSummeBisDatum(z.KontoID, TagesEnde(tag));
        }
    } else if (z.KontoTyp == KontoTyp::Wertpapierdepot || z.KontoTyp == KontoTyp::Versicherungsdepot || z.KontoTyp == KontoTyp::Sachwertdepot) {
        // A depot is worth what its portfolio shows today: the value stored at the last quote update
        // misses every order since.
        if (auto* depot = GlobalDzoAs<TDZODepotOrder>(GlobalDzo::DepotOrder)) {
            // Date and value change together. Without the order table both stay as stored, and the
            // date still belongs to the value shown.
            z.SaldoVom = tag;
            z.DspKontostand = depot->GetDepotstand(z.KontoID, tag);
        }
    } else if (z.KontoTyp < 400 && z.SaldoVom <= 0 && buchung) {
        // No stored balance yet (an online account never asked its bank, a file written by a
        // tool): the balance of the bookings up to today.
        z.SaldoVom = tag;
        // Makes WertHint call the amount calculated even for an account with online access, since
        // no bank reported it.
        z.Errechnet = true;
        z.DspKontostand = buchung->GetSummeBisDatum(z.KontoID, TagesEnde(tag));
    }
    // Zero is only a placeholder here: it keeps Summe unaffected, while WertText shows "n/a"
    // because OhneWert is set. The row is left out of Vermoegen and Bargeld, and one hint serves
    // the whole block.
    if (z.OhneWert) {
        z.DspKontostand = 0;
        Hinweis = ZukunftHinweis();
    } else if (summen) {
        // Bargeld is a part of Vermoegen, not a second pot beside it: an account of block type 50
        // is added to both.
        Vermoegen += z.DspKontostand;
        if (GetBlockTypByKontoTyp(z.KontoTyp) == 50)
            Bargeld += z.DspKontostand;
    }
}

bool TKontenlisteBlock::SaldoVomRot(const TKontoZeile& z) const
{
    // Compares whole days, so a stored time of day does not count as a difference. Without a
    // cutoff day there is nothing to differ from.
    return Stichtag > 0 && Tag(z.SaldoVom) != Tag(Stichtag);
}

double TKontenlisteBlock::Summe() const
{
    // Rounds each balance to cents before adding, so the total matches the amounts shown in the
    // rows. Two balances of 10.004 are shown as 10,00 each and give 20,00, where adding first
    // would give 20,01.
    qint64 cents = 0;
    for (const TKontoZeile& z : Zeilen)
        cents += std::llround(z.DspKontostand * 100);
    return double(cents) / 100;
}

QString TKontenlisteBlock::WertText(const TKontoZeile& z)
{
    // Keeps a balance that could not be determined apart from a real zero, which reads "0,00 €".
    return z.OhneWert ? QStringLiteral("n/a") : Euro(z.DspKontostand, 2) + QStringLiteral(" €");
}

QString TKontenlisteBlock::DatumText(double datum, bool mitZeit)
{
    // Zero stands for no date. Otherwise the fraction is turned into seconds and added to
    // midnight: .5 gives 43200 seconds. Adding seconds also copes with a fraction that rounds up
    // to 86400, which is no valid time of day but simply moves on to the next day.
    if (datum == 0)
        return QStringLiteral("n/a");
    const QDateTime t = QDateTime(dateFromDayNumber(datum), QTime(0, 0)).addSecs(
        qint64(std::llround((datum - std::floor(datum)) * 86400)));
    // A balance can be from another year: the date carries it; a time only where there is one.
    const QString tag = t.toString(QStringLiteral("dd.MM.yyyy"));
    // Midnight counts as no time given. The text stops at minutes, so anything within the first
    // minute of the day also shows the date alone.
    const QString zeit = t.toString(QStringLiteral("hh:mm"));
    return !mitZeit || zeit == QLatin1String("00:00") ? tag : tag + QStringLiteral(", ") + zeit;
}

QString TKontenlisteBlock::WertHint(const TKontoZeile& z)
{
    // Relies on Errechnet as set by Berechne, so the row must have gone through it first. Only an
    // account with online access whose balance was not summed from bookings counts as reported by
    // the bank.
    return z.onlinezugang > 0 && !z.Errechnet ? QStringLiteral("Bank-Kontostand") : QStringLiteral("Errechneter Kontostand");
}

int TKontenlisteBlock::GridHoehe(int zeilenHoehe, bool grosseSchrift) const
{
    // Allows for one row more than there are accounts, plus a spacing of one or two per row. Three
    // accounts at a height of 20 need 4 * 21 = 84, with the large font 4 * 22 = 88. An empty list
    // takes no room.
    if (Zeilen.isEmpty())
        return 0;
    return int(Zeilen.size() + 1) * (zeilenHoehe + (grosseSchrift ? 2 : 1));
}

void TPunkteKontenBlock::LoadKonten()
{
    // Points accounts keep the stored value and the order of the query; there is no cutoff day, no
    // calculation and no sum.
    Zeilen.clear();
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!konten)
        return;
    TVXDataSet* ds = konten->OpenKontenUebersicht(QString());
    for (ds->First(); !ds->Eof(); ds->Next())
        Zeilen << ReadKonto(ds);
}

QString TPunkteKontenBlock::WertText(const TKontoZeile& z)
{
    // Points are shown as whole numbers, halves rounded away from zero: 1234.5 becomes "1.235
    // PKT".
    return De().toString(std::round(z.DspKontostand), 'f', 0) + QStringLiteral(" PKT");
}

// ---- due payments ----

void TZahlungenBlock::Setup(const QString& filter, int horizont, int modus, bool hideLinks)
{
    // FooterSichtbar is set before the early returns, so it is right even when the block stays
    // empty. Modes from 3 up switch the query's mode flag on; 4 also hides the footer, as
    // hideLinks does.
    Zeilen.clear();
    FooterSichtbar = !hideLinks && modus != 4;
    const int abfrageModus = modus >= 3 ? modus - 2 : 0;
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (!buchung)
        return;
    QString liste;
    // An empty filter is passed on as an empty list and does not end the load, unlike in the
    // account list. A filter that does not parse leaves the block empty. The list is written anew
    // from the parsed integers, so no raw filter text reaches the query.
    if (!filter.trimmed().isEmpty()) {
        QList<int> ids;
        if (!ParseIdList(filter, ids))
            return;
        liste = FormatIdList(ids);
    }
    // The last argument is true while planned bookings are shown. GetVirtuell has the opposite
    // sense, see SchalterText.
    TVXDataSet* ds = buchung->QtAnstehendeZahlungen(liste, horizont, abfrageModus != 0, !ObjUser().GetVirtuell());
    if (!ds)
        return;
    const double heute = Tag(todayDayNumber());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TZahlungZeile z;
        // Columns are read by position, so a change to the column order in QtAnstehendeZahlungen
        // has to be repeated here.
        z.AuftragID = ds->Field(0).AsInteger();
        z.Art = ds->Field(1).AsInteger();
        z.Datum = ds->Field(2).AsFloat();
        z.Betrag = ds->Field(3).AsFloat();
        z.Empfaenger = ds->Field(4).AsString();
        z.Kontoname = ds->Field(5).AsString();
        z.KontoID = ds->Field(6).AsInteger();
        // Compares whole days: a payment due today is not overdue, one from yesterday is. A date
        // of zero means none and is not marked.
        z.Ueberfaellig = z.Datum != 0 && Tag(z.Datum) < heute;
        Zeilen << z;
    }
}

QString TZahlungenBlock::SchalterText() const
{
    // The text names what a click will do, not the present state. While GetVirtuell is set the
    // planned bookings are hidden, so the offer is to show them.
    return ObjUser().GetVirtuell() ? QStringLiteral("Planungsbuchungen anzeigen") : QStringLiteral("Planungsbuchungen verbergen");
}

QString TZahlungenBlock::BetragText(const TZahlungZeile& z) { return Euro(z.Betrag, 2); }

QString TZahlungenBlock::TypText(int typ)
{
    // Only type 1 is an open item; any other number falls under scheduled payments.
    return typ == 1 ? QStringLiteral("Offener Posten") : QStringLiteral("Terminzahlung");
}

int TZahlungenBlock::GridHoehe(int zeilenHoehe) const
{
    // Reserves two rows besides the payments: three payments at a height of 20 give 100. An empty
    // list gives 0, so the grid disappears.
    return Zeilen.isEmpty() ? 0 : int(Zeilen.size() + 2) * zeilenHoehe;
}

// ---- budget ----

TBudgetZeitraum BudgetZeitraum(int perioden, int monat, int jahr)
{
    // Finds the calendar period that contains the month, not the last n months. It starts out as
    // the single month, which is also the result for every length without a case of its own, such
    // as 1, 0 or -1. The month must lie between 1 and 12.
    TBudgetZeitraum p{monat, jahr, monat, jahr};
    switch (perioden) {
    case 2:
        // Pairs start with an odd month: both May (5) and June (6) give 5 to 6.
        p.StartMonat = monat % 2 == 0 ? monat - 1 : monat;
        p.EndMonat = monat % 2 == 1 ? monat + 1 : monat;
        break;
    case 3:
        // The integer division finds the quarter: for August (8 - 1) / 3 * 3 + 1 = 7, so the
        // period is July to September.
        p.StartMonat = (monat - 1) / 3 * 3 + 1;
        p.EndMonat = p.StartMonat + 2;
        break;
    case 6:
        p.StartMonat = monat <= 6 ? 1 : 7;
        p.EndMonat = monat <= 6 ? 6 : 12;
        break;
    case 12:
        p.StartMonat = 1;
        p.EndMonat = 12;
        break;
    case 24:
        // The current year is the second of the two: for 2024 the period runs from January 2023 to
        // December 2024. EndJahr already holds the current year.
        p.StartMonat = 1;
        p.StartJahr = jahr - 1;
        p.EndMonat = 12;
        break;
    default:
        break;
    }
    return p;
}

int BudgetFuellBreite(int prozent, int balkenBreite)
{
    // Zero and negative percentages draw nothing. A bar of 200 is filled to 90 at 45 percent, and
    // from 100 percent on it stays at 198, two short of the full width; std::max keeps very narrow
    // bars from going negative. The product is formed in long long because a budget far exceeded
    // would overflow an int.
    if (prozent <= 0 || balkenBreite <= 0)
        return 0;
    const long long breite = (long long)balkenBreite * prozent / 100;
    return breite >= balkenBreite ? std::max(balkenBreite - 2, 0) : int(breite);
}

// The percentage is cut off, not rounded, so 99.9 counts as 99 and the bar is not treated as full
// before the budget is reached.
int TBudgetBalken::FuellBreite(int balkenBreite) const { return BudgetFuellBreite(int(std::trunc(Prozent)), balkenBreite); }

// Builds one bar. The sign of startseite selects the side: negative watches expenses, anything
// else income. If a table object is missing, the bar comes back with only its id and startseite
// filled in.
TBudgetBalken TBudgetBlock::Berechne(int kategorieId, int startseite)
{
    TBudgetBalken b;
    b.KategorieID = kategorieId;
    b.Startseite = startseite;
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (!kat || !buchung)
        return b;
    const double heute = todayDayNumber();
    b.Titel = kat->GetKategoriePfad(kategorieId, QStringLiteral(" : "), 50);
    b.Ausgaben = startseite < 0;
    QString text;
    // First takes the budget for the current month, along with a text for it. A period budget
    // stored with the category replaces the amount below.
    b.Budget = kat->GetBudgetFuerMonat(kategorieId, b.Ausgaben, text, heute);
    {
        // Columns 0 and 1 hold period and amount for expenses, 2 and 3 for income, so col + 1 is
        // the amount that belongs to the period. The inner block releases the query before the
        // bookings are summed.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT ZeitraumBAM, BAM, ZeitraumBEM, BEM FROM Kategorie WHERE KategorieID=%1").arg(kategorieId));
        q->Open();
        const TVXDataSet* ds = q->GetDataSet();
        if (!ds->Eof()) {
            const int col = b.Ausgaben ? 0 : 2;
            b.Zeitraum = ds->Field(col).IsNull() ? 0 : ds->Field(col).AsInteger();
            // Only a positive period replaces the monthly budget. If its amount is NULL the budget
            // becomes 0, and the category is then treated as having no limit.
            if (b.Zeitraum > 0)
                b.Budget = ds->Field(col + 1).IsNull() ? 0 : ds->Field(col + 1).AsFloat();
        }
    }
    const QDate d = dateFromDayNumber(heute);
    // A zero budget has no percentage and would divide by zero, so the other branch only reports
    // the month's total.
    if (b.Budget != 0) {
        b.Periode = BudgetZeitraum(b.Zeitraum, d.month(), d.year());
        qint64 cents = 0;
        // Months are counted through as year * 12 + month - 1, so a change of year needs no
        // special case. January 2023 is 24276 and December 2024 is 24299, which makes 24 passes;
        // 24276 % 12 + 1 gives month 1 again and 24276 / 12 the year 2023. The end month is
        // included.
        for (int m = b.Periode.StartJahr * 12 + b.Periode.StartMonat - 1,
                 ende = b.Periode.EndJahr * 12 + b.Periode.EndMonat - 1;
             ;) {
            double ein = 0, aus = 0;
            buchung->GetEinnahmenAusgabenMonat(m % 12 + 1, m / 12, 1, kategorieId, ein, aus);
            cents += std::llround((b.Ausgaben ? aus : ein) * 100);
            if (++m > ende)
                break;
        }
        b.Ist = double(cents) / 100;
        // Both values keep their sign. If the signs differ, the percentage is negative and
        // BudgetFuellBreite draws an empty bar.
        b.Prozent = b.Ist / b.Budget * 100;
        // Compares absolute amounts in cents, and exactly reaching the limit is not red: 100,00 of
        // 100,00 stays normal, 100,01 turns red. The same test applies to income.
        b.Rot = std::llround(std::fabs(b.Budget) * 100) < std::llround(std::fabs(b.Ist) * 100);
        // A period without a fixed name keeps the text obtained together with the monthly budget.
        switch (b.Zeitraum) {
        case 1: b.ZeitraumText = QStringLiteral("monatlich"); break;
        case 2: b.ZeitraumText = QStringLiteral("für zwei Monate"); break;
        case 3: b.ZeitraumText = QStringLiteral("vierteljährlich"); break;
        case 6: b.ZeitraumText = QStringLiteral("halbjährlich"); break;
        case 12: b.ZeitraumText = QStringLiteral("jährlich"); break;
        case 24: b.ZeitraumText = QStringLiteral("für zwei Jahre"); break;
        case -1: b.ZeitraumText = QStringLiteral("dieser Monat"); break;
        default: b.ZeitraumText = text; break;
        }
        b.LimitText = (b.Ausgaben ? QStringLiteral("Ausgabengrenze bei: ") : QStringLiteral("Einnahmengrenze bei: ")) +
                      Euro(std::fabs(b.Budget), 2) + QStringLiteral(" € (") + b.ZeitraumText + QStringLiteral("), erreicht ") +
                      Euro(std::fabs(b.Ist), 2) + QStringLiteral(" €");
        b.WertText = Euro(b.Ist, 2);
    } else {
        // No budget: Budget and Prozent stay without effect and only the current month is read.
        // The label shows the absolute amount, so the sign given to expenses here matters to
        // readers of Ist alone.
        double ein = 0, aus = 0;
        buchung->GetEinnahmenAusgabenMonat(d.month(), d.year(), 1, kategorieId, ein, aus);
        b.Ist = b.Ausgaben ? -aus : ein;
        b.LimitText = (b.Ausgaben ? QStringLiteral("Ausgaben in diesem Monat: ") : QStringLiteral("Einnahmen in diesem Monat: ")) +
                      De().toString(std::fabs(b.Ist)) + QStringLiteral(" €");
    }
    return b;
}

// Reads the watched categories and computes a bar for each; the second column is the category id,
// the third the signed startseite value that Berechne splits by.
void TBudgetBlock::LoadBudgets()
{
    Balken.clear();
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kat)
        return;
    // The rows are copied before any bar is computed, because Berechne works with the same
    // category table object and could disturb a result that is still being read.
    QList<std::pair<int, int>> rows;
    TVXDataSet* ds = kat->QtStartseitenKategorien(false);
    for (ds->First(); !ds->Eof(); ds->Next())
        rows.append({ds->Field(1).AsInteger(), ds->Field(2).AsInteger()});
    // Read in descending order of name, each new bar placed above: they show ascending.
    for (const auto& [id, startseite] : rows)
        Balken.prepend(Berechne(id, startseite));
}

void TBudgetBlock::Umschalten(int kategorieId)
{
    // Passes the same two values whatever the present state is, so a second call does not switch
    // back. Balken is left alone; LoadBudgets has to run before the block shows the change.
    if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
        kat->SetStartseite(kategorieId, false, false);
}

// ---- info centre ----

void TInfoCenterBlock::LoadMeldungen()
{
    // Anzahl counts real messages only. The placeholder added further down is not counted, so
    // PanelHoehe can tell the two cases apart.
    Anzahl = 0;
    Eintraege.clear();
    const bool alle = ObjUser().GetInfoCenterOption() != 0;
    Ansicht = alle ? QStringLiteral("Alle Informationen") : QStringLiteral("Aktuelle Informationen");
    if (GlobalDatabase) {
        const double heute = Tag(todayDayNumber());
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Header, Meldung, Footer, DateFrom, DateTo FROM Info ORDER BY DateTo DESC"));
        q->Open();
        for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next()) {
            // A message is valid on its first and its last day in full, because whole days are
            // compared: one that ends today at 08:00 is still shown in the evening.
            if (!alle && (Tag(ds->Field(3).AsFloat()) > heute || Tag(ds->Field(4).AsFloat()) < heute))
                continue;
            Eintraege << ds->Field(0).AsString() + ds->Field(1).AsString() + ds->Field(2).AsString();
            ++Anzahl;
        }
    }
    // Also reached when no database is open. The block then explains itself, or says that the
    // information centre is switched off, instead of staying blank.
    if (Eintraege.isEmpty())
        Eintraege << (ObjUser().GetCheckForInfo()
                          ? QStringLiteral("Das neue Informationscenter meldet es Ihnen, wenn zum Beispiel technische Änderungen oder "
                                           "Aktionen anstehen, die Ihre Bankzugänge betreffen. Jedes Mal, wenn Sie eine "
                                           "Online-Transaktion über das Onlinecenter durchführen, z.B. eine Überweisung abschicken "
                                           "oder Kontoumsätze abrufen, werden die Meldungen im Informationscenter automatisch "
                                           "aktualisiert.")
                          : QStringLiteral("Das Informationscenter wurde deaktiviert!"));
}

int TInfoCenterBlock::PanelHoehe() const
{
    // With the placeholder text the height is 150. One message gives 100, two give 150, and from
    // three on it stays at 200.
    return Anzahl == 0 ? 150 : 50 + 50 * std::min(Anzahl, 3);
}

bool InfoLinkErlaubt(const QString& link)
{
    // Accepts web links that name a host and nothing else; "mailto:", "file:" and relative links
    // are refused. Surrounding blanks are ignored.
    const QUrl url(link.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// ---- clicks and hints of account rows ----

TKontoKlick KontoKlickAktion(const TKontoZeile& z, const QString& spalte)
{
    // Only decides what a click means and runs nothing. Columns are told apart by their field
    // names, and a column not handled here does nothing. Account types from 400 up lead to the
    // portfolio, lower ones to the bookings.
    if (spalte == QLatin1String("Kontoname"))
        return z.KontoTyp < 400 ? TKontoKlick::Buchungscenter : TKontoKlick::Portfolio;
    if (spalte == QLatin1String("umsatzabfrage")) {
        // 2 and 3 have meanings of their own and are tested first; any other positive value is an
        // ordinary query of bookings. Zero and below do nothing.
        if (z.umsatzabfrage == 2)
            return TKontoKlick::Depotstatus;
        if (z.umsatzabfrage == 3)
            return TKontoKlick::Geldkarte;
        return z.umsatzabfrage > 0 ? TKontoKlick::Umsatzabfrage : TKontoKlick::Nichts;
    }
    // Stricter than the column before: only 1 and 2 react, a higher value does nothing.
    if (spalte == QLatin1String("saldenabfrage")) {
        if (z.saldenabfrage == 2)
            return TKontoKlick::Depotstatus;
        return z.saldenabfrage == 1 ? TKontoKlick::Saldoabfrage : TKontoKlick::Nichts;
    }
    if (spalte == QLatin1String("auftrag")) {
        // The single depot types must be tested before the general rule for 400 and above, which
        // would otherwise swallow them. Below 400 the online access decides between an order to
        // the bank and a plain entry. The auftrag field, which SpaltenHint reads, plays no part
        // here.
        if (z.KontoTyp == 401 || z.KontoTyp == 402)
            return TKontoKlick::Holding;
        if (z.KontoTyp == 501)
            return TKontoKlick::NeueOrder;
        if (z.KontoTyp >= 400)
            return TKontoKlick::Nichts;
        return z.onlinezugang < 1 ? TKontoKlick::NeuerBeleg : TKontoKlick::NeuerAuftrag;
    }
    return TKontoKlick::Nichts;
}

QString TKontenlisteBlock::SpaltenHint(const TKontoZeile& z, const QString& spalte)
{
    // The hint follows the same status values as KontoKlickAktion. A value or column without a
    // text gives an empty hint.
    if (spalte == QLatin1String("saldenabfrage")) {
        switch (z.saldenabfrage) {
        case 0: return QStringLiteral("Für Offline nicht möglich.");
        case 1: return QStringLiteral("Eine Saldenabfrage ausführen");
        case 2: return QStringLiteral("Den Depotstatus abrufen");
        default: return {};
        }
    }
    if (spalte == QLatin1String("umsatzabfrage")) {
        switch (z.umsatzabfrage) {
        case 0: return QStringLiteral("Für Offline nicht möglich.");
        case 1: return QStringLiteral("Eine Umsatzabfrage ausführen");
        case 2: return QStringLiteral("Den Orderstatus abrufen");
        case 3: return QStringLiteral("Geldkartenumsätze auslesen");
        default: return {};
        }
    }
    if (spalte == QLatin1String("auftrag")) {
        if (z.auftrag == 1)
            return QStringLiteral("Einen neuen Auftrag erstellen.");
        if (z.auftrag == 2)
            return QStringLiteral("Einen neuen Orderauftrag erstellen");
        return {};
    }
    if (spalte == QLatin1String("onlinezugang"))
        return QStringLiteral("Das Konto hat den Zugang: ") + ZugangsartName(z.onlinezugang);
    if (spalte == QLatin1String("DspKontostand"))
        return WertHint(z);
    return {};
}

// ---- evaluation ----

namespace {

// Names the group of a row. Codes 0 and 1 are account and payee, 2 to 6 the five category columns
// (3 reads "Kategorie2"), and the others are formed from the date. A missing column or a NULL
// gives an empty name, which BaueDiagramm replaces with "n/a".
QString GruppenName(const TVXDataSet* ds, int horizontal)
{
    const auto text = [ds](const QString& name) {
        const int i = ds->FieldIndex(name);
        return i < 0 || ds->Field(i).IsNull() ? QString() : ds->Field(i).AsString();
    };
    switch (horizontal) {
    case 0: return text(QStringLiteral("Inhaberkontoname"));
    case 1: return text(QStringLiteral("Empfaenger"));
    case 2: case 3: case 4: case 5: case 6: return text(QStringLiteral("Kategorie%1").arg(horizontal - 1));
    default: break;
    }
    const int i = ds->FieldIndex(QStringLiteral("Datum"));
    if (i < 0 || ds->Field(i).IsNull())
        return {};
    const QDate d = dateFromDayNumber(ds->Field(i).AsFloat());
    switch (horizontal) {
    case 8: return QStringLiteral("KW %1/%2").arg(d.weekNumber()).arg(d.year());
    case 9: return d.toString(QStringLiteral("MM.yyyy"));
    case 10: return QString::number(d.year());
    default: return d.toString(QStringLiteral("dd.MM.yyyy"));
    }
}

// Short axis label for the groupings by date. Month names go through the locale passed in, so they
// are German on any system.
QString DatumLabel(int horizontal, double datum, const QLocale& deutsch)
{
    const QDate d = dateFromDayNumber(datum);
    switch (horizontal) {
    case 7: return d.toString(QStringLiteral("dd MM yy"));
    case 8: {
        int jahr = 0;
        // Takes the year the week belongs to, which can differ from the year of the day: 31
        // December 2024 lies in week 1 of 2025 and gives "KW 1 2025".
        const int kw = d.weekNumber(&jahr);
        return QStringLiteral("KW %1 %2").arg(kw).arg(jahr);
    }
    case 9: return deutsch.toString(d, QStringLiteral("MMM yy"));
    default: return d.toString(QStringLiteral("yyyy"));
    }
}

// The rows of a balance curve by day (per account when proKonto) from the running balances: the
// change of the balance per day, as the grouping query sums the bookings of the day. False when the
// running balances cannot answer (one is missing); the query runs then.
bool ZeilenAusStaenden(TDzoBerichte* berichte, TDzoBuchung* buchung, const TBerichtFilter& filter, bool proKonto,
                       QList<TAuswertungZeile>& zeilen)
{
    QList<int> konten;
    // Accounts of type 601 are left out, and the rest is narrowed to the filter's accounts unless
    // it covers all. With no account left the function succeeds with no rows, and LoadBericht then
    // reports that there is no data.
    TVXDataSet* ds = berichte->OpenSql(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601 ORDER BY KontoID"));
    for (; ds && !ds->Eof(); ds->Next())
        if (filter.alleKonten || filter.konten.contains(ds->Field(0).AsInteger()))
            konten << ds->Field(0).AsInteger();
    // Without a period every booking counts.
    const bool zeitraum = filter.valutaVon != 0 || filter.valutaBis != 0;
    // Without a period the limits lie far outside any real date, so no booking falls beyond them.
    const double von = zeitraum ? filter.valutaVon : -1e7, bis = zeitraum ? filter.valutaBis : 1e7;
    struct Aenderung {
        double tag;
        int konto;
        std::int64_t cents;
    };
    std::vector<Aenderung> aenderungen;
    for (int konto : konten) {
        // `vorher` comes back as the balance before the period, so the first day's change is
        // measured against it and not against zero. One account that cannot answer fails the whole
        // call, since a curve with a part missing would be wrong. `zeilen` is untouched until all
        // accounts are read.
        std::int64_t vorher = 0;
        QList<TDzoBuchung::TTagesStand> tage;
        try {
            if (!buchung->GetTagesStaende(konto, von, bis, filter.splittTeile, vorher, tage))
                return false;
        } catch (const std::exception& e) {
            // A file without the indexes (read-only, not migrated) gets the grouping query.
            LogException(e, QStringLiteral("Kontosaldenverlauf"));
            return false;
        }
        // Real is already a balance, while Kursiv is the day's amount and has to be accumulated.
        // In cents, with 1000 before: a day with Real 1200 and Kursiv 50 stands at 1250, a change
        // of 250; the next with Real 1100 and Kursiv -20 stands at 1130, a change of -120.
        std::int64_t kursiv = 0;
        for (const TDzoBuchung::TTagesStand& t : tage) {
            const std::int64_t stand = t.Real + (kursiv += t.Kursiv);
            // Account 0 stands for all accounts together, so without proKonto the changes of one
            // day fall into the same row further down.
            aenderungen.push_back({t.Tag, proKonto ? konto : 0, stand - vorher});
            vorher = stand;
        }
    }
    // The changes were collected account by account. The merge below only looks at the last row,
    // so equal days and accounts must lie next to each other.
    std::stable_sort(aenderungen.begin(), aenderungen.end(),
                     [](const Aenderung& a, const Aenderung& b) { return a.tag < b.tag || (a.tag == b.tag && a.konto < b.konto); });
    zeilen.clear();
    for (const Aenderung& a : aenderungen) {
        if (!zeilen.isEmpty() && zeilen.last().Datum == a.tag && zeilen.last().SerienID == a.konto) {
            // Goes back to whole cents before adding, so many accounts on one day cannot build up
            // a rounding error.
            zeilen.last().Summe = double(std::llround(zeilen.last().Summe * 100) + a.cents) / 100.0;
            continue;
        }
        TAuswertungZeile z;
        z.Datum = a.tag;
        z.Name = dateFromDayNumber(a.tag).toString(QStringLiteral("dd.MM.yyyy"));
        z.Summe = double(a.cents) / 100.0;
        z.SerienID = a.konto;
        zeilen << z;
    }
    return true;
}

} // namespace

QColor TAuswertungBlock::Palette(int i)
{
    static const int rgb[30][3] = {{92, 131, 180}, {165, 88, 124}, {108, 124, 101}, {230, 121, 99}, {91, 160, 154},
                                   {207, 93, 96},  {70, 136, 106}, {245, 163, 97},  {158, 153, 88}, {255, 140, 90},
                                   {90, 130, 181}, {165, 89, 123}, {107, 125, 99},  {231, 121, 99}, {90, 162, 156},
                                   {206, 93, 99},  {66, 138, 107}, {247, 162, 99},  {156, 154, 90}, {255, 142, 90},
                                   {123, 150, 173}, {82, 142, 132}, {189, 203, 148}, {165, 97, 99}, {75, 142, 173},
                                   {255, 231, 132}, {74, 97, 148},  {198, 81, 74},   {140, 182, 99}, {132, 166, 214}};
    // Wraps any index into 0 to 29, negative ones included: 30 gives 0 and -1 gives 29. A plain
    // remainder would keep the minus sign and read outside the table.
    const int k = ((i % 30) + 30) % 30;
    return QColor(rgb[k][0], rgb[k][1], rgb[k][2]);
}

void TAuswertungBlock::MergeRestsumme(TDiagrammSerie& serie, double prozent)
{
    // Replaces all points whose share of the total lies below `prozent` with one common point. If
    // all values are zero there are no shares, and the points stay as they are. A threshold of 0
    // collects nothing.
    double gesamt = 0;
    for (const TDiagrammPunkt& p : serie.Punkte)
        gesamt += std::fabs(p.Wert);
    if (gesamt == 0)
        return;
    // Shares by absolute value: expenses are negative and would otherwise all vanish.
    double rest = 0;
    bool gesammelt = false;
    QList<TDiagrammPunkt> bleiben;
    for (const TDiagrammPunkt& p : serie.Punkte) {
        // With -60, -38 and -2 the total is 100 and the shares are 60, 38 and 2. A threshold of 5
        // moves only the last one into the remainder, which keeps its sign and becomes -2.
        if (std::fabs(p.Wert) * 100 / gesamt < prozent) {
            rest += p.Wert;
            gesammelt = true;
        } else {
            bleiben << p;
        }
    }
    serie.Punkte = bleiben;
    // If the collected points cancel each other out they disappear without a remainder point. For
    // groupings other than by date, BaueDiagramm assigns position and colour anew afterwards.
    if (gesammelt && rest != 0) {
        TDiagrammPunkt p;
        p.Label = QStringLiteral("Restsumme");
        p.Wert = rest;
        p.X = double(bleiben.size() + 1);
        p.Farbe = Palette(int(bleiben.size()));
        serie.Punkte << p;
    }
}

// Returns one key per series, and its meaning depends on Horizontal2: "1" is the single series of
// a plain chart, "1" and "2" are income and expenses when Horizontal2 is 8, "0" is the total
// curve, and otherwise the key is the id of an account, payee or category. BaueDiagramm and
// SerienTitel must read the keys in the same way.
QStringList TAuswertungBlock::SerienSchluessel() const
{
    const bool nachDatum = Horizontal >= 7;
    const bool linie = Form != 1 && Form != 2;
    if (Horizontal2 == 0)
        return {QStringLiteral("1")};
    if (!nachDatum)
        return Horizontal2 == 1 ? QStringList{QStringLiteral("1")} : QStringList{};
    if (Horizontal2 == 8)
        return {QStringLiteral("1"), QStringLiteral("2")};
    if (Horizontal2 == 1 && !linie)
        return {QStringLiteral("1")};
    QStringList keys;
    const QString liste = Horizontal2 == 1 ? KontoListe : Horizontal2 == 2 ? EmpfaengerListe : KategorieListe;
    QList<int> ids;
    // A list chosen in the report decides which series appear and in which order, even if some
    // have no rows. An empty or unreadable list falls back to the accounts of the file or to the
    // ids found in the rows.
    if (!liste.trimmed().isEmpty() && ParseIdList(liste.trimmed(), ids)) {
        for (int id : ids)
            keys << QString::number(id);
    } else if (Horizontal2 == 1) {
        if (auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)) {
            TVXDataSet* ds = berichte->OpenSql(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp < 400 ORDER BY KontoID"));
            for (; ds && !ds->Eof(); ds->Next())
                keys << QString::number(ds->Field(0).AsInteger());
        }
    } else {
        // The payees and categories that occur in the result, in their order of appearance.
        for (const TAuswertungZeile& z : Zeilen) {
            // Zero means the row has no payee or category. It must not become a key, because "0"
            // is reserved for the total.
            const QString k = QString::number(z.SerienID);
            if (z.SerienID != 0 && !keys.contains(k))
                keys << k;
        }
    }
    // 1 adds the total curve after the accounts, 2 shows the total alone.
    if (Horizontal2 == 1) {
        if (Gesamtverlauf == 1)
            keys << QStringLiteral("0");
        else if (Gesamtverlauf == 2)
            keys = QStringList{QStringLiteral("0")};
    }
    return keys;
}

// Turns a key of SerienSchluessel into the legend text. With Horizontal2 at 0 the single series
// has no title.
QString TAuswertungBlock::SerienTitel(const QString& k) const
{
    const bool linie = Form != 1 && Form != 2;
    const int id = k.toInt();
    switch (Horizontal2) {
    case 1:
        // Bars and pies over accounts have one common series whose key "1" is not an account id,
        // so no account name may be looked up.
        if (!linie)
            return QStringLiteral("Alle Buchungen");
        if (k == QLatin1String("0"))
            return QStringLiteral("Alle angezeigten Konten");
        if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
            return konten->GetKontonameByID(id);
        return {};
    case 2:
        if (k == QLatin1String("0"))
            return QStringLiteral("Alle angezeigten Empfänger");
        if (auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen))
            return adressen->SeekSpeichernUnterOrUnbekannt(id);
        return QStringLiteral("Unbekannt");
    case 3: case 4: case 5: case 6: case 7:
        if (k == QLatin1String("0"))
            return QStringLiteral("Alle angezeigten Kategorien");
        if (auto* kategorien = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
            return kategorien->GetKategorieName(id);
        return QStringLiteral("Unbekannt");
    case 8: return k == QLatin1String("1") ? QStringLiteral("Einnahmen") : QStringLiteral("Ausgaben");
    default: return {};
    }
}

// The day from which a balance curve needs its opening balance. Period 11 uses the report's own
// start date, the others are worked out by ZeitraumDatum. Without any period a daily chart begins
// at its first row, which therefore has to be the earliest, and coarser ones at the first booking
// of the file.
double TAuswertungBlock::StartDatum() const
{
    if (Horizontal < 7 || Zeitraum != 0)
        return Zeitraum == 11 ? DatumMin : ZeitraumDatum(Zeitraum, true);
    if (Horizontal == 7)
        return Zeilen.isEmpty() ? 0 : Zeilen.first().Datum;
    auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    return buchung ? buchung->GetErstesLetztesDatum(true) : toDayNumber(QDate(2001, 1, 1));
}

// Builds the series from Zeilen and the copied report settings, so LoadBericht must have filled
// both. With Form 0 or a message set there is no chart. Diagramm becomes true only at the very
// end.
void TAuswertungBlock::BaueDiagramm()
{
    Serien.clear();
    Diagramm = false;
    if (Form == 0 || !Meldung.isEmpty())
        return;
    const bool nachDatum = Horizontal >= 7;
    const bool linie = Form != 1 && Form != 2;
    const bool verlauf = nachDatum && Horizontal2 == 1 && linie; // running balances
    const QStringList schluessel = SerienSchluessel();
    const double start = nachDatum ? StartDatum() : 0;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    for (int q = 0; q < schluessel.size(); ++q) {
        TDiagrammSerie s;
        const QString& k = schluessel[q];
        s.Schluessel = k;
        s.Farbe = Palette(q);
        // The total curve has a fixed colour, so it looks the same however many accounts come
        // before it in the palette.
        const bool gesamt = k == QLatin1String("0");
        if (gesamt)
            s.Farbe = PxToQColor(faColor(QStringLiteral("fa_BlauAuswertung")));
        if (Horizontal2 == 8)
            s.Farbe = PxToQColor(faColor(k == QLatin1String("1") ? QStringLiteral("fa_Gruen") : QStringLiteral("fa_BlauAuswertung")));
        if (nachDatum)
            s.Titel = SerienTitel(k);
        s.Flaeche = Form == 3 && gesamt;
        s.LinienBreite = Dreidimensional || Gesamtverlauf != 0 ? 1 : 2;
        double wert = 0;
        if (verlauf) {
            auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
            // Opening balance of the curve. The total takes the report's account list, or "0" when
            // there is none, and a single account its own key. It stops at the day before the
            // start, because the start day's bookings arrive with the rows and would otherwise
            // count twice.
            const QString konten = gesamt ? (KontoListe.trimmed().isEmpty() ? QStringLiteral("0") : KontoListe.trimmed()) : k;
            // Running balances that are not maintained may be stale: the opening balance is summed then.
            if (buchung && start > 0)
                wert = ObjUser().GetSaldoBerechnung() ? buchung->GetSummeKonten(konten, start - 1) : buchung->GetSaldoBisSumme(konten, start - 1);
        }
        // Only the rows of the series' own account, payee or category.
        const bool einschraenken = nachDatum && !gesamt && Horizontal2 >= 1 && Horizontal2 <= 7 && (Horizontal2 != 1 || linie);
        int zaehler = 0;
        for (const TAuswertungZeile& z : Zeilen) {
            if (einschraenken && QString::number(z.SerienID) != k)
                continue;
            // In a balance curve each row holds a change, and `wert` carries the balance on: from
            // 100 the rows +20 and -50 give the points 120 and 70. Every row of the series has to
            // pass here, even if its point is replaced by a later one of the same day.
            TDiagrammPunkt p;
            if (Horizontal2 == 8 && nachDatum)
                p.Wert = k == QLatin1String("1") ? z.Einnahmen : z.Ausgaben;
            else if (verlauf)
                p.Wert = wert += z.Summe;
            else
                p.Wert = z.Summe;
            p.Label = z.Name.isEmpty() ? QStringLiteral("n/a") : z.Name;
            // Groups without a date are simply numbered. Dated points sit at their day number, so
            // a gap in time is also a gap in the chart.
            if (!nachDatum) {
                p.X = zaehler++;
            } else {
                p.X = z.Datum;
                p.Label = DatumLabel(Horizontal, z.Datum, deutsch);
            }
            // A balance curve by day has one point per day, the day's closing balance: the rows
            // come one per booking, and a large file has hundreds of them a day.
            if (verlauf && Horizontal == 7 && !s.Punkte.isEmpty() && s.Punkte.last().X == p.X)
                s.Punkte.last() = p;
            else
                s.Punkte << p;
        }
        if (verlauf && Horizontal == 7 && !s.Punkte.isEmpty() && s.Punkte.last().X < nowDayNumber()) {
            // The balance holds until the period ends (or today).
            double ende = nowDayNumber();
            // A period of the report's own ends at DatumMax, even if that lies in the future. For
            // the others the end is one day past the value of ZeitraumDatum, so that the last day
            // is included, but no later than now.
            if (Zeitraum == 11)
                ende = DatumMax;
            else
                ende = std::min(ZeitraumDatum(Zeitraum, false) + 1, nowDayNumber());
            TDiagrammPunkt p;
            p.X = ende;
            p.Wert = wert;
            p.Label = deutsch.toString(dateFromDayNumber(s.Punkte.last().X), QStringLiteral("MMM yy"));
            s.Punkte << p;
        }
        // Has to come before colours, sorting and numbering, since it removes points and adds one.
        // Only a chart without a second grouping is condensed.
        if (Horizontal2 == 0 && (BetragEinAus == 0 || BetragEinAus == 1))
            MergeRestsumme(s, Restsumme);
        if (!nachDatum) {
            // Colours are given before sorting, so a group keeps its colour when only the sort
            // order changes.
            for (int i = 0; i < s.Punkte.size(); ++i)
                s.Punkte[i].Farbe = Palette(i);
            if (BerichtSort == 1 || BerichtSort == 2) {
                const bool auf = BerichtSort == 1;
                std::stable_sort(s.Punkte.begin(), s.Punkte.end(), [auf](const TDiagrammPunkt& a, const TDiagrammPunkt& b) {
                    return auf ? a.Wert < b.Wert : a.Wert > b.Wert;
                });
            }
            // Positions are given last, because merging and sorting have left the earlier numbers
            // with gaps and out of order.
            for (int i = 0; i < s.Punkte.size(); ++i)
                s.Punkte[i].X = i;
        }
        Serien << s;
    }
    Diagramm = true;
}

// Loads one report and its chart. Everything shown is cleared first, so that each early exit
// leaves a message or an empty block and not the chart of the previous report.
void TAuswertungBlock::LoadBericht(int berichtId)
{
    BerichtID = berichtId;
    Zeilen.clear();
    Serien.clear();
    Diagramm = false;
    Meldung.clear();
    Titel.clear();
    Ueberschrift.clear();
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    if (!berichte) {
        Meldung = KeineDaten();
        return;
    }
    try {
        // Read the row as it stands now, whatever the table object showed before.
        if (!berichte->Where().isEmpty())
            berichte->SetWhere(QString());
        else
            berichte->Refresh();
        TBerichtFilter filter;
        // The getters below read the row that Seek has found, so none of the report's settings may
        // be read before it. A report that no longer exists ends with the message for no data.
        berichte->BuildFilterSql(berichtId, filter);
        if (!berichte->Seek(berichtId)) {
            Meldung = KeineDaten();
            return;
        }
        Titel = berichte->GetBerichtTitel();
        Ueberschrift = berichte->GetBerichtBeschreibung();
        if (berichtId == 10)
            berichte->GetFilterBeschreibung(berichtId, 1, Ueberschrift);
        // The settings are copied so that BaueDiagramm can work from the block's fields.
        // Horizontal2 keeps the value of the report, while the local horizontal2 further down may
        // be reduced for the query.
        const int horizontal = berichte->GetHorizontal();
        Form = berichte->GetBerichtForm();
        Horizontal = horizontal;
        Horizontal2 = berichte->GetHorizontal2();
        BetragEinAus = berichte->GetBetragEinAus();
        BerichtSort = berichte->GetBerichtSort();
        DiagrammLegende = berichte->GetDiagrammLegende();
        LegendePosition = berichte->GetLegendePosition();
        Restsumme = berichte->GetRestsumme();
        Gestuft = berichte->GetGestuft();
        Dreidimensional = berichte->Getb3D();
        Linienanzeigen = berichte->GetLinienanzeigen();
        Gesamtverlauf = berichte->GetGesamtverlauf();
        Marks = berichte->GetMarks();
        Zeitraum = berichte->GetZeitraum();
        DatumMin = berichte->GetDatumMin();
        DatumMax = berichte->GetDatumMax();
        KontoListe = berichte->GetKonto();
        EmpfaengerListe = berichte->GetEmpfaenger();
        // Second groupings 3 to 7 are the five category levels, so 5 reads the list of level 3.
        // Other groupings have no category list.
        KategorieListe = Horizontal2 >= 3 && Horizontal2 <= 7 ? berichte->GetKategorie(Horizontal2 - 2) : QString();
        // Groups only: the single bookings of a second grouping belong to the evaluation window. The
        // total balance curve by day needs the sums per moment, not one row per booking of the period.
        const bool nurGesamtProTag = horizontal == 7 && Horizontal2 == 1 && Form != 1 && Form != 2 && Gesamtverlauf == 2;
        // What the query groups by. It drops the accounts as second grouping for charts not
        // grouped by date, and for a daily curve of the total alone; the field Horizontal2 still
        // tells BaueDiagramm what kind of chart to draw.
        const int horizontal2 = (horizontal < 7 && berichte->GetHorizontal2() == 1) || nurGesamtProTag ? 0 : berichte->GetHorizontal2();
        // A balance curve by value day over nothing but accounts and a period comes from the maintained
        // running balances: a few index steps per day instead of every booking of the period.
        const QString sort = berichte->GetSort().trimmed();
        // Every condition has to hold, as the running balances know nothing of other filters,
        // sorts or groupings. If one fails the grouping query below does the work.
        // GetSaldoBerechnung is required because balances that are not maintained may be stale.
        const bool ausStaenden = horizontal == 7 && Horizontal2 == 1 && Form != 0 && Form != 1 && Form != 2 && filter.nurKontenUndValuta &&
                                 berichte->GetDatum() != 0 && berichte->GetVertikal() == 0 && berichte->GetBerichtTyp() != 29 &&
                                 BetragEinAus > 1 && (sort.isEmpty() || sort.startsWith(QLatin1Char('('))) && ObjUser().GetSaldoBerechnung();
        // ZeilenAusStaenden stands last in the condition and so runs only when all the rest holds.
        // If it returns false, Zeilen is still empty and the query below starts from a clean list.
        if (auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
            ausStaenden && buchung && ZeilenAusStaenden(berichte, buchung, filter, horizontal2 == 1, Zeilen)) {
            if (Zeilen.isEmpty())
                Meldung = KeineDaten();
            else
                BaueDiagramm();
            return;
        }
        TVXDataSet* ds = berichte->QtBericht(filter, berichte->GetVertikal(), berichte->GetBetragEinAus(), horizontal2, horizontal);
        // A missing column gives a negative index. Only the sum is indispensable; the others then
        // count as zero, since not every grouping delivers them.
        const int summe = ds->FieldIndex(QStringLiteral("SumBetragEUR"));
        const int ein = ds->FieldIndex(QStringLiteral("Einnahmen"));
        const int aus = ds->FieldIndex(QStringLiteral("Ausgaben"));
        const int datum = ds->FieldIndex(QStringLiteral("Datum"));
        // The column that says which series a row belongs to. It must hold the same kind of id
        // that SerienSchluessel uses as key, or no row would match: 1 is the account, 2 the payee,
        // and 4, for example, reads "KategorieID2". Without it SerienID stays 0.
        int serie = -1;
        if (horizontal >= 7 && horizontal2 == 1)
            serie = ds->FieldIndex(QStringLiteral("KontoID"));
        else if (horizontal >= 7 && horizontal2 == 2)
            serie = ds->FieldIndex(QStringLiteral("EmpfAdressID"));
        else if (horizontal >= 7 && horizontal2 >= 3 && horizontal2 <= 7)
            serie = ds->FieldIndex(QStringLiteral("KategorieID%1").arg(horizontal2 - 2));
        // Tested before the missing sum column, so an empty result is reported as no data and not
        // as an error.
        if (ds->Eof()) {
            Meldung = KeineDaten();
            return;
        }
        if (summe < 0) {
            Meldung = DatenFehler();
            return;
        }
        for (; !ds->Eof(); ds->Next()) {
            TAuswertungZeile z;
            z.Name = GruppenName(ds, horizontal);
            z.Summe = ds->Field(summe).IsNull() ? 0 : ds->Field(summe).AsFloat();
            z.Einnahmen = ein < 0 || ds->Field(ein).IsNull() ? 0 : ds->Field(ein).AsFloat();
            z.Ausgaben = aus < 0 || ds->Field(aus).IsNull() ? 0 : ds->Field(aus).AsFloat();
            z.Datum = datum < 0 || ds->Field(datum).IsNull() ? 0 : ds->Field(datum).AsFloat();
            z.SerienID = serie < 0 || ds->Field(serie).IsNull() ? 0 : ds->Field(serie).AsInteger();
            Zeilen << z;
        }
        BaueDiagramm();
    } catch (const std::exception&) {
        // Rows read before the failure are dropped, so no half-filled chart appears. Title and
        // heading stay if they were already read, so the message still stands under the report's
        // name.
        Zeilen.clear();
        Serien.clear();
        Diagramm = false;
        Meldung = DatenFehler();
    }
}

// ---- scheduled payments ----

void TTerminBlock::Init(int kontoId)
{
    // Lists the scheduled payments for the given account id. As in the due payments, planned ones
    // are left out while GetVirtuell is set.
    Zeilen.clear();
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    if (!termine)
        return;
    TVXDataSet* ds = termine->QtTerminListe(kontoId, !ObjUser().GetVirtuell());
    // The columns are looked up once before the loop and not for every row. A missing one gives a
    // negative index, which `num` and `txt` turn into 0 or an empty text, as they do with NULL.
    const auto col = [ds](const char* name) { return ds->FieldIndex(QString::fromLatin1(name)); };
    const int cId = col("TerminID"), cKonto = col("KontoID"), cArt = col("Art"), cEmpf = col("Empfaenger"),
              cKname = col("Inhaberkontoname"), cKat = col("Kategorie1"), cZweck = col("Verwendungszweck1bis8"),
              cBetrag = col("BetragDisp"), cNext = col("NextTermin"), cLetzte = col("LetzteAusfuehrung"),
              cIntervall = col("TermineTextlich"), cAusf = col("NochFaelligeTextlich"), cExtern = col("Extern");
    const auto num = [ds](int c) { return c < 0 || ds->Field(c).IsNull() ? 0.0 : ds->Field(c).AsFloat(); };
    const auto txt = [ds](int c) { return c < 0 || ds->Field(c).IsNull() ? QString() : ds->Field(c).AsString(); };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TTerminZeile z;
        z.TerminID = int(num(cId));
        z.KontoID = int(num(cKonto));
        z.Art = int(num(cArt));
        z.Empfaenger = txt(cEmpf);
        z.Kontoname = txt(cKname);
        z.Kategorie = txt(cKat);
        z.Verwendungszweck = txt(cZweck);
        z.Betrag = num(cBetrag);
        z.NextTermin = num(cNext);
        z.LetzteAusfuehrung = num(cLetzte);
        // Despite their names these two columns hold numeric codes, which IntervallText and
        // AusfuehrungText put into words. Rounding protects a code that arrives as 102.9999 from
        // being cut to 102.
        z.Intervall = int(std::lround(num(cIntervall)));
        z.Ausfuehrung = int(std::lround(num(cAusf)));
        z.Extern = num(cExtern) != 0;
        Zeilen << z;
    }
}

QString TTerminBlock::IntervallText(int v)
{
    // One number carries unit and length: months are stored as 100 plus their count, weeks as the
    // plain count. Values with a name or a special meaning are handled here, before the general
    // rule.
    switch (v) {
    case 9999: return QStringLiteral("Sonderintervall!");
    case 99: return QStringLiteral("Autom.");
    case 100: return QStringLiteral("Einmalig");
    case 101: return QStringLiteral("Monatlich");
    case 103: return QStringLiteral("Vierteljährlich");
    case 106: return QStringLiteral("Halbjährlich");
    case 112: return QStringLiteral("Jährlich");
    case 124: return QStringLiteral("Alle 2 Jahre");
    case -1: return QStringLiteral("Autom.");
    case 0: return QStringLiteral("Einmalig");
    case 1: return QStringLiteral("Wöchentlich");
    default: break;
    }
    // After the switch the smallest value that gets here is 102, so 102 reads "Alle 2 Monate" and
    // 2 falls through to "Alle 2 Wochen".
    if (v > 98)
        return QStringLiteral("Alle %1 Monate").arg(v - 100);
    return QStringLiteral("Alle %1 Wochen").arg(v);
}

QString TTerminBlock::AusfuehrungText(int n)
{
    // Zero and the two negative codes say how the payment is carried out, positive numbers count
    // what is still due: 3 gives "Noch 3 Ausführungen fällig".
    switch (n) {
    case -2: return QStringLiteral("Externe Ausführung");
    case -1: return QStringLiteral("Automatische Ausführung");
    case 0: return QStringLiteral("Manuelle Ausführung");
    case 1: return QStringLiteral("Fällig");
    default: return QStringLiteral("Noch %1 Ausführungen fällig").arg(n);
    }
}

QString TTerminBlock::BetragText(double betrag)
{
    return De().toString(betrag, 'f', 2);
}

// ---- tax preview ----

void TSteuerBlock::Berechnen(const QString& library)
{
    // Settles the tax year first, then asks whether the library covers it, and only then computes.
    // Erklaerung starts with the general text and is overwritten on every path that ends without a
    // figure.
    int jahr = ObjUser().GetSteuerJahr();
    // Without a year of its own the block names and computes the year the tax preview opens with:
    // the newest the file keeps, which the preview also stores as the year at its first use. The
    // current year only when the library names none.
    if (jahr == 0) {
        QList<int> jahre;
        // The function is tested before it is called, as it may not be installed. A list that
        // stays empty leaves jahr at 0, and the current year steps in.
        if (const auto& liste = ShellDienste().RunSteuerJahre; liste && liste(library, jahre) > 0 && !jahre.isEmpty())
            jahr = jahre.first();
    }
    if (jahr == 0)
        jahr = dateFromDayNumber(todayDayNumber()).year();
    Erklaerung = QStringLiteral("Die Steuervorschau ermittelt die voraussichtliche Steuererstattung oder Nachzahlung für "
                                "Ihre Einkommensteuer ") +
                 QString::number(jahr) +
                 QStringLiteral(". Dabei werden die steuerkategorisierten Buchungen sowie persönliche Einstellungen in der "
                                "Steuervorschau berücksichtigt.");
    double betrag1 = 0, betrag2 = 0;
    // Stored before the early returns, so the block knows its year even when nothing is computed.
    Jahr = jahr;
    // A year outside those the library computes by their own law gets no figure, and the block
    // says which years are computed.
    int von = 0, bis = 0;
    // Both limits belong to the range: with 2020 to 2023 those two years are computed and 2019 is
    // not. If the function is missing or does not return 1, the range is unknown and the
    // calculation is tried anyway.
    if (const auto& bereich = ShellDienste().RunSteuerJahrbereich; bereich && bereich(library, von, bis) == 1 && (jahr < von || jahr > bis)) {
        // A result code of its own keeps a year outside the range apart from a failed calculation
        // and from missing income.
        Ergebnis = kNichtBerechnet;
        // Short enough for the block's three lines.
        Erklaerung = (von == bis ? QStringLiteral("Die Berechnung umfasst das Steuerjahr %1: ").arg(von)
                                 : QStringLiteral("Die Berechnung umfasst die Steuerjahre %1 bis %2: ").arg(von).arg(bis)) +
                     QStringLiteral("für Ihre Einkommensteuer %1 ermittelt die Steuervorschau keinen Betrag.").arg(jahr);
        Bezeichnung = QStringLiteral("Steuerjahr %1:").arg(jahr);
        Wert = QStringLiteral("nicht berechnet");
        Rot = false;
        return;
    }
    QString fehler;
    if (const auto& rechne = ShellDienste().RunSteuerCalcEx) {
        // The tax preview library computes the year on the open file.
        Ergebnis = rechne(library, jahr, betrag1, betrag2);
        // Only -3 to -1 mean that the library is not available. Any other result except 1 leaves
        // `fehler` empty, and the branch below then shows the hint about missing income.
        if (Ergebnis >= -3 && Ergebnis <= -1)
            fehler = QStringLiteral("die Steuervorschau (taxview) ist nicht verfügbar (%1).").arg(Ergebnis);
    } else {
        Ergebnis = -1;
        fehler = QStringLiteral("die Steuervorschau (taxview) ist in diesem Programm nicht vorhanden.");
    }
    if (Ergebnis != 1) {
        // Income still missing: the hint and a refund of 0 EUR. A library that could not compute
        // says why and shows no figure; asking for the income then would mislead.
        Erklaerung = fehler.isEmpty() ? Hinweis() : QStringLiteral("Die Steuerberechnung ist fehlgeschlagen: ") + fehler;
        Bezeichnung = QStringLiteral("Zu erwartende Steuerrückerstattung:");
        Wert = fehler.isEmpty() ? QStringLiteral("0 EUR") : QStringLiteral("nicht verfügbar");
        Rot = false;
        return;
    }
    // Only the second amount is shown. The sign is expressed by the label and the red colour, so
    // the figure itself is absolute and in whole euros: -350.4 reads "Zu erwartende
    // Steuernachzahlung:" with "350 EUR".
    Rot = betrag2 < 0;
    Bezeichnung = Rot ? QStringLiteral("Zu erwartende Steuernachzahlung:") : QStringLiteral("Zu erwartende Steuerrückerstattung:");
    Wert = QString::number(std::fabs(betrag2), 'f', 0) + QStringLiteral(" EUR");
}

} // namespace px::shell
