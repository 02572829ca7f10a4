/*
 * Shows how far the budget of a booking's category is used up and adds the account's upcoming
 * payments. One load call stores account and category, works out budget, period and amount used,
 * and leaves the results in member fields that title, bar colour and bar width read afterwards.
 * Its steps therefore depend on their order: the calculation comes before the title, and the
 * payments come last because their height depends on whether a budget panel is showing. Money is
 * compared and summed in whole cents. A resize redraws the bar from the stored share without
 * calculating again.
 */
#include "bookings/centre/frmFrameBuchungsInfos.h"

#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "shell/global/uPXForm.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uPrintFormat.h"
#include "shell/start/StartBlocks.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

namespace px::bookings {

namespace {

// Text from construction until the no-budget branch of BerechneBudget replaces it with the link
// for an income or expense limit.
const QString kHierText = QStringLiteral("<A href=\"Hier\">Hier</A> können Sie ein Budget für diese Kategorie vergeben.");

// Plain numbers without thousands points, as the labels show them.
QString Zahl(double wert, char format, int stellen)
{
    QLocale l = germanLocale();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(wert, format, stellen);
}

// Plain text format keeps characters such as < or & in a category path from being read as markup.
QLabel* Text(QWidget* parent, const char* name, bool fett = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setCursor(Qt::PointingHandCursor);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QFrame* NeuesPanel(QWidget* parent, const char* name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    return p;
}

QString Farbe(const QColor& c) { return c.name(QColor::HexRgb); }

} // namespace

// The day of valuta is dropped; month and year alone decide which period of the given length
// applies.
TBudgetZeitraum BudgetZeitraum(double valuta, int monate)
{
    const QDate v = dateFromDayNumber(valuta);
    const shell::TBudgetZeitraum p = shell::BudgetZeitraum(monate, v.month(), v.year());
    return {p.StartMonat, p.StartJahr, p.EndMonat, p.EndJahr};
}

// Lengths without a fixed wording, such as 4 or 0 months, fall back to sonst, which BerechneBudget
// fills with the category's own period text or leaves empty.
QString BudgetZeitraumText(int monate, const QString& sonst)
{
    switch (monate) {
    case 1: return QStringLiteral("(monatlich)");
    case 2: return QStringLiteral("(Für zwei Monate)");
    case 3: return QStringLiteral("(Vierteljährlich)");
    case 6: return QStringLiteral("(Halbjährlich)");
    case 12: return QStringLiteral("(Jährlich)");
    case 24: return QStringLiteral("(Für zwei Jahre)");
    default: return sonst;
    }
}

// A period that starts and ends in the same month takes the short form, e.g. "Ausgaben im Monat
// 3.2024"; 1.2024 to 3.2024 takes the range form.
QString BudgetTitel(bool einnahmen, const TBudgetZeitraum& z)
{
    const QString art = einnahmen ? QStringLiteral("Einnahmen ") : QStringLiteral("Ausgaben ");
    if (z.startMonat == z.endeMonat && z.startJahr == z.endeJahr)
        return art + QStringLiteral("im Monat %1.%2").arg(z.startMonat).arg(z.startJahr);
    return art + QStringLiteral(" im Zeitraum %1.%2 - %3.%4").arg(z.startMonat).arg(z.startJahr).arg(z.endeMonat).arg(z.endeJahr);
}

// Percentage used, cut off toward zero: 100 of 300 gives 10000 * 100 / 30000 = 33. Two negative
// amounts give a positive share, so -50 of -200 is 25. The result may exceed 100, and a budget of
// 0 cents returns 0 instead of dividing by it.
int BudgetAnteil(double budget, double verbraucht)
{
    const std::int64_t b = toCents(budget);
    if (b == 0)
        return 0;
    return int(std::trunc(double(toCents(verbraucht)) * 100.0 / double(b)));
}

int BudgetBalkenBreite(int anteil, int breite) { return shell::BudgetFuellBreite(anteil, breite); }

// Compares magnitudes, so the sign used for expenses doesn't matter. Reaching the limit exactly
// still counts as kept: -200 against -200 is true, -200 against -200.01 is false.
bool BudgetGehalten(double budget, double verbraucht) { return std::llabs(toCents(budget)) >= std::llabs(toCents(verbraucht)); }

TFrameBuchungsInfos::TFrameBuchungsInfos(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameBuchungsInfos"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);

    PanelBudgetVergeben = NeuesPanel(this, "PanelBudgetVergeben");
    auto* pv = new QVBoxLayout(PanelBudgetVergeben);
    pv->setContentsMargins(0, 0, 0, 0);
    LabelTitel2 = Text(PanelBudgetVergeben, "LabelTitel2", true);
    // The bar has no layout: its fill and its label are plain children that ZeichneBalken
    // positions by hand, hence the fixed height below.
    ShapeBudget = NeuesPanel(PanelBudgetVergeben, "ShapeBudget");
    ShapeBudget->setFixedHeight(20);
    ShapeKatsumme = NeuesPanel(ShapeBudget, "ShapeKatsumme");
    LabelBudgetprozent = Text(ShapeBudget, "LabelBudgetprozent");
    // Without wrapping, adjustSize gives the width of the amount on one line, which the bar needs
    // to place it.
    LabelBudgetprozent->setWordWrap(false);
    LabelBudgetVergebentext = Text(PanelBudgetVergeben, "LabelBudgetVergebentext");
    pv->addWidget(LabelTitel2);
    pv->addWidget(ShapeBudget);
    pv->addWidget(LabelBudgetVergebentext);

    PanelKeinBudget = NeuesPanel(this, "PanelKeinBudget");
    auto* pk = new QVBoxLayout(PanelKeinBudget);
    pk->setContentsMargins(0, 0, 0, 0);
    LabelTitel = Text(PanelKeinBudget, "LabelTitel", true);
    LabelBudgettext = Text(PanelKeinBudget, "LabelBudgettext");
    AdvPanelBudget = new QLabel(PanelKeinBudget);
    AdvPanelBudget->setObjectName(QStringLiteral("AdvPanelBudget"));
    AdvPanelBudget->setTextFormat(Qt::RichText);
    AdvPanelBudget->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    AdvPanelBudget->setText(kHierText);
    connect(AdvPanelBudget, &QLabel::linkActivated, this, [this](const QString& anker) { AdvPanelBudgetAnchorClick(anker); });
    pk->addWidget(LabelTitel);
    pk->addWidget(LabelBudgettext);
    pk->addWidget(AdvPanelBudget);

    PanelZahlungen = NeuesPanel(this, "PanelZahlungen");
    // Kept as a member because the payments widget is added later, on the first load that asks for
    // it.
    m_zahlungenLayout = new QVBoxLayout(PanelZahlungen);
    m_zahlungenLayout->setContentsMargins(0, 0, 0, 0);
    LabelTerminTitel = Text(PanelZahlungen, "LabelTerminTitel", true);
    LabelTerminTitel->setText(QStringLiteral("Anstehende Zahlungen"));
    m_zahlungenLayout->addWidget(LabelTerminTitel);

    v->addWidget(PanelBudgetVergeben);
    v->addWidget(PanelKeinBudget);
    v->addWidget(PanelZahlungen);
    v->addStretch(1);

    // QLabel has no click signal, so releases on these labels are caught in eventFilter.
    for (QLabel* l : {LabelBudgettext, LabelTitel, LabelTerminTitel, LabelBudgetVergebentext, LabelTitel2})
        l->installEventFilter(this);
    PanelBudgetVergeben->hide();
    PanelKeinBudget->hide();
}

TFrameBuchungsInfos::~TFrameBuchungsInfos() = default;

// Depends on m_gehalten, so it is meaningful once BerechneBudget has run for the current category.
QColor TFrameBuchungsInfos::BalkenFarbe() const
{
    return shell::PxToQColor(faColor(m_gehalten ? QStringLiteral("fa_Balken") : QStringLiteral("fa_ROT")));
}

void TFrameBuchungsInfos::LoadBuchungsInfos(int kontoId, bool mitZahlungen, int kategorieId, double valuta, double betrag)
{
    shell::StyleFrame(this);
    m_kontoId = kontoId;
    m_kategorieId = kategorieId;
    TDzoKategorie* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    // Seek moves the shared category object to this record; GetBudget below reads from that
    // position. Without the object or the record, the category is treated as having no budget.
    const bool gefunden = k && k->Seek(kategorieId);
    // Categories up to 98 get no budget panel. The calculation still runs so that the stored
    // fields belong to this category, and its own checks for > 98 keep the panels hidden.
    if (kategorieId <= 98) {
        PanelBudgetVergeben->hide();
        PanelKeinBudget->hide();
        BerechneBudget(valuta, betrag);
    } else {
        // A first choice of panel from the category record. BerechneBudget corrects it when the
        // amount for this month or period says otherwise.
        const bool mitBudget = gefunden && toCents(k->GetBudget()) != 0;
        PanelBudgetVergeben->setVisible(mitBudget);
        PanelKeinBudget->setVisible(!mitBudget);
        BerechneBudget(valuta, betrag);
        // Must follow BerechneBudget, which sets the period that the title names.
        SetTitel(betrag);
    }
    LadeZahlungen(mitZahlungen);
}

// Settles the budget first, then takes one of two paths: with a budget it sums the whole period
// and draws the bar, without one it shows the month's amount and offers a limit. An amount of 0 is
// looked up on the income side.
void TFrameBuchungsInfos::BerechneBudget(double valuta, double betrag)
{
    const bool ausgaben = betrag < 0;
    TDzoKategorie* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    TDzoBuchung* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    QString zeitraumText;
    double budget = k ? k->GetBudgetFuerMonat(m_kategorieId, ausgaben, zeitraumText, valuta) : 0;
    int monate = 0;
    // From the first free ID on, a category's own period takes precedence: its amount covers all
    // months of that period, not one. With no period set, the monthly budget stands and monate
    // stays 0.
    if (k && m_kategorieId >= KategorieBuiltin::ErsteFreieID && k->Seek(m_kategorieId)) {
        monate = ausgaben ? k->GetZeitraumBAM() : k->GetZeitraumBEM();
        if (monate > 0)
            budget = ausgaben ? k->GetBAM() : k->GetBEM();
    }
    m_budget = budget;
    const QString pfad = k ? k->GetKategoriePfad(m_kategorieId, QStringLiteral(" : "), 50) : QString();
    // Yields 0 for both sums when there is no booking object.
    auto monatsSumme = [&](int monat, int jahr) {
        double ein = 0, aus = 0;
        if (b)
            b->GetEinnahmenAusgabenMonat(monat, jahr, Baum::Standard, m_kategorieId, ein, aus);
        return std::pair{ein, aus};
    };

    if (toCents(budget) != 0) {
        if (m_kategorieId > 98)
            PanelBudgetVergeben->show();
        m_zeitraum = BudgetZeitraum(valuta, monate);
        std::int64_t verbraucht = 0;
        // Months are counted as year * 12 + month - 1, so the loop crosses a year's end without a
        // special case. 11.2023 to 2.2024 runs from 24286 to 24289; 24288 turns back into month 1
        // of 2024.
        for (int i = m_zeitraum.startJahr * 12 + m_zeitraum.startMonat - 1; i <= m_zeitraum.endeJahr * 12 + m_zeitraum.endeMonat - 1; ++i) {
            const auto [ein, aus] = monatsSumme(i % 12 + 1, i / 12);
            // Adding whole cents keeps rounding errors from building up over the months.
            verbraucht += toCents(ausgaben ? aus : ein);
        }
        m_verbraucht = double(verbraucht) / 100.0;
        m_anteil = BudgetAnteil(budget, m_verbraucht);
        m_gehalten = BudgetGehalten(budget, m_verbraucht);
        const QString text = BudgetZeitraumText(monate, zeitraumText.isEmpty() ? QString() : QStringLiteral("(%1)").arg(zeitraumText));
        LabelBudgetprozent->setText(Zahl(m_verbraucht, 'f', 2));
        const QString grenze = (toCents(budget) >= 0 ? QStringLiteral(" (Einnahmengrenze bei: ") : QStringLiteral(" (Ausgabengrenze bei: ")) +
                               Zahl(budget, 'f', 2) + QStringLiteral(")");
        LabelBudgettext->setText(pfad + grenze);
        LabelBudgetVergebentext->setText(pfad + grenze);
        const QString hinweis = QStringLiteral("Sie haben ein für den aktuellen Zeitraum ") + text + QStringLiteral(" ein Budget von ") +
                                shell::FormatMaske(budget, 2) + QStringLiteral(" gesetzt.\r\nDavon haben Sie diesen Monat ") +
                                shell::FormatMaske(m_verbraucht, 2) + QStringLiteral(" verbraucht.");
        // The list type is spelled out because frames and labels have no common pointer type for
        // the compiler to deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{ShapeKatsumme, LabelBudgetprozent, ShapeBudget, LabelBudgettext})
            w->setToolTip(hinweis);
        AdvPanelBudget->hide();
        PanelKeinBudget->hide();
        ZeichneBalken();
        return;
    }

    // No budget: the month's amount and the offer to set a limit.
    const QDate v = dateFromDayNumber(valuta);
    // The period shrinks to the booking's month, so SetTitel picks the single-month wording.
    m_zeitraum = TBudgetZeitraum{v.month(), v.year(), v.month(), v.year()};
    m_verbraucht = 0;
    m_anteil = 0;
    m_gehalten = true;
    const auto [ein, aus] = monatsSumme(v.month(), v.year());
    // The net amount without its sign: 20 and -50 give |2000 - 5000| / 100 = 30. The 'g' format
    // then drops trailing zeros, showing 30 rather than 30,00.
    const double n = double(std::llabs(toCents(ein) + toCents(aus))) / 100.0;
    LabelBudgettext->setText(Zahl(n, 'g', 15) + QStringLiteral(" € in Kategorie: ") + pfad);
    m_grenzeEinnahmen = betrag > 0;
    AdvPanelBudget->setText(m_grenzeEinnahmen ? QStringLiteral("Einnahmengrenze <A href=\"setzen\">setzen</A>")
                                              : QStringLiteral("Ausgabengrenze <A href=\"setzen\">setzen</A>"));
    AdvPanelBudget->show();
    if (m_kategorieId > 98) {
        // A budget column without an amount for this month shows the month, not an old bar.
        PanelBudgetVergeben->hide();
        PanelKeinBudget->show();
    }
}

// Both panels get the same title, so it fits whichever one is visible.
void TFrameBuchungsInfos::SetTitel(double betrag)
{
    const QString titel = BudgetTitel(betrag >= 0, m_zeitraum);
    LabelTitel->setText(titel);
    LabelTitel2->setText(titel);
}

void TFrameBuchungsInfos::ZeichneBalken()
{
    const QColor programm = shell::PxToQColor(faColor(QStringLiteral("fa_Balken")));
    // The selector by object name keeps the colour from spreading to the fill and the label
    // inside.
    ShapeBudget->setStyleSheet(QStringLiteral("#ShapeBudget { background-color: %1; }").arg(Farbe(programm)));
    ShapeKatsumme->setStyleSheet(
        QStringLiteral("#ShapeKatsumme { background-color: %1; border: 1px solid white; border-radius: 4px; }").arg(Farbe(BalkenFarbe())));
    const int breite = BudgetBalkenBreite(m_anteil, ShapeBudget->width());
    ShapeKatsumme->setGeometry(0, 0, breite, ShapeBudget->height());
    LabelBudgetprozent->adjustSize();
    // Right-aligns the amount 10 pixels inside the end of the fill, but never left of 10. With a
    // 40 pixel label, a fill of 150 puts it at 100; a fill of 30 would give -20 and so uses 10.
    const int x = std::max(10, breite - 10 - LabelBudgetprozent->width());
    LabelBudgetprozent->move(x, (ShapeBudget->height() - LabelBudgetprozent->height()) / 2);
    LabelBudgetprozent->raise();
}

void TFrameBuchungsInfos::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The fill is set in pixels, so a new width needs a new drawing; m_anteil still holds the
    // share from the last load.
    if (PanelBudgetVergeben->isVisible())
        ZeichneBalken();
}

void TFrameBuchungsInfos::LadeZahlungen(bool mitZahlungen)
{
    // Asks isHidden rather than isVisible, because isVisible is false for every child while the
    // frame itself isn't on screen yet.
    const bool budgetSichtbar = !PanelBudgetVergeben->isHidden() || !PanelKeinBudget->isHidden();
    // Fewer payment rows fit beneath a budget panel. One extra row height is added below: at 20
    // pixels a row, that makes 80 with a budget and 160 without.
    const int zeilen = budgetSichtbar ? 3 : 7;
    const int zeilenHoehe = fontMetrics().height() + 6;
    // Without payments nothing is created, but a widget from an earlier load still adapts its
    // height to the panels.
    if (!mitZahlungen) {
        if (m_zahlungen)
            m_zahlungen->setFixedHeight((zeilen + 1) * zeilenHoehe);
        return;
    }
    if (!m_zahlungen) {
        // The payments view comes from a hook the shell may provide; if none is set, a notice
        // takes its place.
        const auto& hook = shell::ShellDienste().ZahlungenFrame;
        if (hook) {
            m_zahlungen = hook(PanelZahlungen, QStringLiteral("(%1)").arg(m_kontoId), 4, zeilen);
        } else {
            auto* l = new QLabel(QStringLiteral("Die anstehenden Zahlungen sind in dieser Version nicht verfügbar."), PanelZahlungen);
            l->setObjectName(QStringLiteral("LabelZahlungenFehlen"));
            l->setWordWrap(true);
            m_zahlungen = l;
        }
        // The hook may return null; then nothing is added and the next load with payments tries
        // again.
        if (m_zahlungen)
            m_zahlungenLayout->addWidget(m_zahlungen, 0, Qt::AlignTop | Qt::AlignLeft);
    }
    if (m_zahlungen)
        m_zahlungen->setFixedHeight((zeilen + 1) * zeilenHoehe);
}

// The anchor name is ignored, so "Hier" and "setzen" act alike. The choice between income and
// expense limit comes from m_grenzeEinnahmen, set when the link text was last written.
void TFrameBuchungsInfos::AdvPanelBudgetAnchorClick(const QString&)
{
    shell::PostDeferredCommand(6, m_grenzeEinnahmen ? QStringLiteral("-1") : QStringLiteral("2"));
}

void TFrameBuchungsInfos::LabelBudgettextClick()
{
    // Categories below the first free ID have no details to open, so the user gets a message
    // naming the category instead.
    if (m_kategorieId >= KategorieBuiltin::ErsteFreieID) {
        shell::PostDeferredCommand(6, QStringLiteral("1"));
        return;
    }
    TDzoKategorie* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    const QString name = k ? k->GetKategorieName(m_kategorieId) : QString();
    MsgBox(QStringLiteral("Für die Kategorie ") + name + QStringLiteral(" können keine Details aufgerufen werden!"), mtInformation, mbOk);
}

bool TFrameBuchungsInfos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched)) {
        LabelBudgettextClick();
        // Returning true ends the event here, so the label doesn't handle the release as well.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace px::bookings
