/*
 * Lays out a table of expense lines with one amount field per person and shows a total for each
 * person below. The table kZeilen drives the constructor, which ties each field to a member of the
 * page copy. Leaving a field or returning from an item list runs Summen, which adds up the shown
 * amounts, and then Compare. BlockGleich and BlockSchreiben shield the travel costs and write-offs
 * in the record from the page's older copy.
 */
#include "taxview/ui/pages/WerbungFrame.h"

#include "base/NumberDate.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/pages/uSeitenArbeit.h"
#include "taxview/ui/pages/uSteuerDetails.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace px::taxview {

namespace {

constexpr int kSeite = frmt_werbungskosten;

// The member pointers let one row describe both persons' values without naming a particular block;
// the constructor applies them to Kopie.
struct TZeile {
    const char* name; // of the two fields, with "Mann" and "Frau"
    const char* label;
    TSteuerBetrag TSteuerWerbungskosten::*mann;
    TSteuerBetrag TSteuerWerbungskosten::*frau;
    int kategorie; // 0: the line has no items
    double maximum;
    int laenge; // characters that may be typed
};

// The position in this table is also the field tag, the grid row less one and the line number in
// Summe. A new expense line therefore belongs before the refunds, and kErstattung has to move with
// them.
const TZeile kZeilen[] = {
    {"dxCurEdtKontof", "&Kontoführung:", &TSteuerWerbungskosten::kontofuehrung1, &TSteuerWerbungskosten::kontofuehrung2, 0, 10000, 5},
    {"dxCurEdtArbeitsm", "&Arbeitsmittel, Fortbildung, Telefon/Telefax, weitere Werbungskosten:", &TSteuerWerbungskosten::arbeitsmittel1,
     &TSteuerWerbungskosten::arbeitsmittel2, 301, 100000, 7},
    {"dxCurEdtBVerb", "Beiträge &zu Berufsverbänden:", &TSteuerWerbungskosten::berufsverbaende1, &TSteuerWerbungskosten::berufsverbaende2, 302, 100000, 7},
    {"dxCurEdtBewerbung", "Be&werbungskosten:", &TSteuerWerbungskosten::bewerbung1, &TSteuerWerbungskosten::bewerbung2, 303, 100000, 7},
    {"dxCurEdtDpHaushalt", "&Doppelte Haushaltsführung, Reisekosten, Umzugskosten:", &TSteuerWerbungskosten::haushaltumzug1,
     &TSteuerWerbungskosten::haushaltumzug2, 304, 100000, 7},
    {"dxCurEdtEinsatzWechsel", "&Fahr- / Einsatzwechseltätigkeit:", &TSteuerWerbungskosten::einsatzwechsel1, &TSteuerWerbungskosten::einsatzwechsel2, 305, 100000, 7},
    {"dxCurEdtUnfalll", "&Unfallkosten:", &TSteuerWerbungskosten::unfall1, &TSteuerWerbungskosten::unfall2, 306, 100000, 7},
    {"dxCurEdtErstattung", "&Erstattungen:", &TSteuerWerbungskosten::erstattungen1, &TSteuerWerbungskosten::erstattungen2, 0, 100000, 7},
};
// Summe adds the rows before this index, 0 to 6, and subtracts this one.
constexpr int kErstattung = 7;

} // namespace

TWerbungFrame::TWerbungFrame(QWidget* parent)
    : TSteuerBlockSeite(parent, frmt_werbungskosten, QStringLiteral("Werbungskosten"), true)
{
    setObjectName(QStringLiteral("WerbungFrame"));
    auto* inhalt = new QWidget(this);
    QGridLayout* g = SpaltenRaster(inhalt, 1, 3);
    // The year is looked up on each call, because Kern can be null while the page is being built
    // and the year can change later.
    const auto jahr = [this] { return Kern ? Kern->jahr : 0; };
    // Created in tab order: the taxpayer's field, the line's "..." button, the spouse's field.
    int tab = 0;
    // The counter has to advance for the button too, or the help numbers drift from the tab order.
    // Row 0 has no button and takes 0 and 1; row 1 takes 2 for the taxpayer, 3 for the button and
    // 4 for the spouse.
    for (int i = 0; i < int(std::size(kZeilen)); ++i) {
        const TZeile& z = kZeilen[i];
        QLineEdit* m = AddBetragFeld(&(Kopie.*z.mann).value, z.kategorie, 1, z.maximum);
        SetFeldLaenge(m, z.laenge);
        SetzeFeldHilfe(m, SCPanelHelp, kSeite, tab++, jahr);
        QPushButton* k = nullptr;
        if (z.kategorie) {
            k = ItemKnopf(inhalt, z.kategorie, SCPanelHelp);
            ++tab;
            // Editing items can change what a line shows, so the totals and the comparison are
            // brought up to date after the list returns.
            connect(k, &QPushButton::clicked, this, [this, kat = z.kategorie] {
                ItemListeZeigen(this, kat, true, StayOnTop);
                Summen();
                Compare();
            });
            Knoepfe.append(k);
        }
        QLineEdit* f = AddBetragFeld(&(Kopie.*z.frau).value, z.kategorie, 2, z.maximum);
        SetFeldLaenge(f, z.laenge);
        SetzeFeldHilfe(f, SCPanelHelp, kSeite, tab++, jahr);
        m->setObjectName(QString::fromLatin1(z.name) + QStringLiteral("Mann"));
        f->setObjectName(QString::fromLatin1(z.name) + QStringLiteral("Frau"));
        m->setProperty("tag", i);
        f->setProperty("tag", i);
        FelderMann.append(m);
        FelderFrau.append(f);
        g->addWidget(FeldLabel(QString::fromUtf8(z.label), m, inhalt), i + 1, 0);
        g->addWidget(m, i + 1, 1);
        if (k)
            g->addWidget(k, i + 1, 2);
        g->addWidget(f, i + 1, 3);
    }
    dxCurEdtSummeMann = new QLineEdit(inhalt);
    dxCurEdtSummeFrau = new QLineEdit(inhalt);
    dxCurEdtSummeMann->setObjectName(QStringLiteral("dxCurEdtSummeMann"));
    dxCurEdtSummeFrau->setObjectName(QStringLiteral("dxCurEdtSummeFrau"));
    // The totals are not made by AddBetragFeld. They need the event filter installed here, so that
    // eventFilter can colour them on focus; read-only fields still take it.
    for (QLineEdit* s : {dxCurEdtSummeMann, dxCurEdtSummeFrau}) {
        s->setReadOnly(true);
        s->setAlignment(Qt::AlignRight);
        s->installEventFilter(this);
        SetzeFeldHilfe(s, SCPanelHelp, kSeite, tab++, jahr);
    }
    // The eight lines occupy grid rows 1 to 8, so the totals go into row 9.
    const int unten = int(std::size(kZeilen)) + 1;
    g->addWidget(new QLabel(QStringLiteral("Summe:"), inhalt), unten, 0);
    g->addWidget(dxCurEdtSummeMann, unten, 1);
    g->addWidget(dxCurEdtSummeFrau, unten, 3);
    Inhalt->addWidget(inhalt);
    Inhalt->addStretch();
    HilfeTaste(this, QStringLiteral("WerbungFrame"));
    StyleFrame(this);
}

double TWerbungFrame::Summe(int person) const
{
    // The fields were added taxpayer, spouse, line by line: field 2 * line + person - 1.
    std::int64_t cent = 0;
    for (int i = 0; i < kErstattung; ++i)
        cent += toCents(AngezeigterBetrag(2 * i + person - 1));
    cent -= toCents(AngezeigterBetrag(2 * kErstattung + person - 1));
    return cent > 0 ? double(cent) / 100.0 : 0.0;
}

void TWerbungFrame::Summen()
{
    // Override cursors are stacked in Qt, so each set needs its restore; a return between the two
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Kopie.summe1 = Summe(1);
    Kopie.summe2 = Summe(2);
    QApplication::restoreOverrideCursor();
    dxCurEdtSummeMann->setText(FormatGeld(Kopie.summe1));
    dxCurEdtSummeFrau->setText(FormatGeld(Kopie.summe2));
}

// An unmarried taxpayer gets the spouse column disabled, not emptied: Summe(2) still adds whatever
// those fields show.
void TWerbungFrame::Fuellen()
{
    const bool verheiratet = Kern && Kern->fall.Verheiratet();
    for (QLineEdit* f : FelderFrau)
        f->setEnabled(verheiratet);
    dxCurEdtSummeFrau->setEnabled(verheiratet);
}

void TWerbungFrame::LoadFrame()
{
    // The base load has to come first, because Summen reads the amounts the fields show.
    TSteuerBlockSeite::LoadFrame();
    Summen();
    // The record holds the current totals even when the page is left without "Übernehmen".
    if (Kern) {
        // BlockGleich ignores the totals, so writing them here does not make the page look
        // different from the record.
        Kern->fall.werbungskosten.summe1 = Kopie.summe1;
        Kern->fall.werbungskosten.summe2 = Kopie.summe2;
    }
}

// Works on a local copy in which the values to be ignored are replaced by the record's own, so
// they always compare equal. Kern must be set; it is used without a test.
bool TWerbungFrame::BlockGleich() const
{
    TSteuerWerbungskosten a = Kopie;
    const TSteuerWerbungskosten& b = Kern->fall.werbungskosten;
    a.fahrtkosten1 = b.fahrtkosten1;
    a.fahrtkosten2 = b.fahrtkosten2;
    a.abschreibungen1 = b.abschreibungen1;
    a.abschreibungen2 = b.abschreibungen2;
    a.summe1 = b.summe1;
    a.summe2 = b.summe2;
    return GleichInCent(a, b);
}

// The page copy may hold travel costs and write-offs from the time of loading. The record's four
// values are read before the assignment and put back after it: if fahrtkosten1 was 300 at loading
// and is 450 now, it stays 450. The totals do come from the page.
void TWerbungFrame::BlockSchreiben()
{
    TSteuerWerbungskosten& w = Kern->fall.werbungskosten;
    const double f1 = w.fahrtkosten1, f2 = w.fahrtkosten2, a1 = w.abschreibungen1, a2 = w.abschreibungen2;
    w = Kopie;
    w.fahrtkosten1 = f1;
    w.fahrtkosten2 = f2;
    w.abschreibungen1 = a1;
    w.abschreibungen2 = a2;
}

bool TWerbungFrame::eventFilter(QObject* o, QEvent* e)
{
    // The base goes first, because it stores the amount being left, and its result decides whether
    // the event is consumed. Objects that are not line edits become null in the casts and match
    // neither list.
    const bool r = TSteuerBlockSeite::eventFilter(o, e);
    if (o == dxCurEdtSummeMann || o == dxCurEdtSummeFrau) {
        if (e->type() == QEvent::FocusIn)
            SetFocusColor(static_cast<QWidget*>(o));
        else if (e->type() == QEvent::FocusOut)
            SetNormalColor(static_cast<QWidget*>(o));
    } else if (e->type() == QEvent::FocusOut && (FelderMann.contains(qobject_cast<QLineEdit*>(o)) || FelderFrau.contains(qobject_cast<QLineEdit*>(o))) && Bereit()) {
        // The base stored the own amount and compared; the totals follow.
        Summen();
        Compare();
    }
    return r;
}

} // namespace px::taxview
