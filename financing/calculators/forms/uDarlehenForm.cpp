/*
 * Builds and serves the parts of a loan form that do not depend on its block type. Setup helpers
 * create labels, buttons and value grids and record overview labels by caption; later setzeWert
 * looks them up there to fill in results. Refreshes run through the callbacks in m_anzeige under
 * the m_schreibt flag, which keeps display updates from being taken for user input. The payout
 * rows travel from the grid to the caller's raster and back, and feed the commitment-interest
 * dialog.
 */
#include "financing/calculators/forms/uDarlehenForm.h"
#include "financing/calculators/forms/uHypoFormBasis.h"

#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/calculators/tools/uZinsRechner.h"
#include "financing/engine/uDay360.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace px {

const QStringList kDarlehenTermine{QStringLiteral("Monatsbeginn"), QStringLiteral("Monatsmitte"), QStringLiteral("Monatsende"),
                                   QStringLiteral("taggenau")};

const QStringList kHypoIntervalle{QStringLiteral("monatlich"), QStringLiteral("zweimonatlich"), QStringLiteral("vierteljährlich"),
                                  QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};

// QDateEdit ignores an invalid date in setDate and setMinimumDate, so a field given day 0 keeps
// what it showed before.
QDate DarlehenDatum(double day) { return day > 0 ? dateFromDayNumber(day) : QDate(); }

// Column positions are fixed: with b null and c given, column 2 stays empty and c still lands in
// column 3. The widget a must not be null.
void TFormZeilen::operator()(const QString& caption, QWidget* a, QWidget* b, QWidget* c)
{
    Raster->addWidget(new QLabel(caption, Seite), Zeile, 0);
    Raster->addWidget(a, Zeile, 1);
    if (b)
        Raster->addWidget(b, Zeile, 2);
    if (c)
        Raster->addWidget(c, Zeile, 3);
    ++Zeile;
}

TDarlehenFormBasis::TDarlehenFormBasis(const QString& name, QWidget* parent) : shell::TPXForm(name, parent) {}

// The window needs a layout before this is called. With top tabs 620 wide, a frame of 2 per side
// and 40 beside the pages, a breite of 600 grows to 664, while 700 stays.
void GroesseFuerReiter(QWidget* fenster, QTabWidget* seiten, int breite, int hoehe)
{
    // What the window holds beside the page control (margins, buttons, a side panel) stays as laid out.
    fenster->layout()->activate();
    const QSize rest = (fenster->sizeHint() - seiten->sizeHint()).expandedTo(QSize(0, 0));
    const QSize reiter = seiten->tabBar()->sizeHint();
    const int rahmen = 2 * seiten->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, seiten);
    const bool seitlich = seiten->tabPosition() == QTabWidget::West || seiten->tabPosition() == QTabWidget::East;
    if (seitlich)
        hoehe = std::max(hoehe, reiter.height() + rahmen + rest.height());
    else
        breite = std::max(breite, reiter.width() + rahmen + rest.width());
    fenster->resize(breite, hoehe);
}

QLabel* TDarlehenFormBasis::Wert(const QString& caption) const
{
    // Exact comparison, first match wins: a caption registered twice reaches only the earlier
    // label.
    for (const auto& [c, l] : m_werte)
        if (c == caption)
            return l;
    return nullptr;
}

void TDarlehenFormBasis::anzeigeSchreiben()
{
    // Setters called by the refreshes emit change signals at once; handlers that test the flag
    // then leave the working copy alone. The rollback restores the previous value, so a nested
    // refresh does not clear the flag for the outer one.
    QScopedValueRollback<bool> guard(m_schreibt, true);
    for (const auto& f : m_anzeige)
        f();
}

void TDarlehenFormBasis::seiteZeigen(QTabWidget* seiten, int index)
{
    if (seiten->currentIndex() != index)
        seiten->setCurrentIndex(index);
}

void TDarlehenFormBasis::ersteSeite(QTabWidget* seiten)
{
    // currentChanged fires inside setCurrentIndex, so the flag must be set before the call and
    // last until it returns.
    QScopedValueRollback<bool> selbst(m_seiteSelbst, true);
    seiten->setCurrentIndex(0);
}

QVBoxLayout* TDarlehenFormBasis::textSeite(QWidget*& seite, const QString& einleitung)
{
    seite = new QWidget(this);
    auto* v = new QVBoxLayout(seite);
    if (!einleitung.isEmpty()) {
        auto* text = new QLabel(einleitung, seite);
        text->setWordWrap(true);
        v->addWidget(text);
    }
    return v;
}

QPushButton* TDarlehenFormBasis::werkzeug(QWidget* seite, const QString& name, const QString& hinweis)
{
    auto* b = new QPushButton(QStringLiteral("..."), seite);
    b->setObjectName(name);
    b->setToolTip(hinweis);
    b->setFixedWidth(32);
    return b;
}

void TDarlehenFormBasis::okAbbrechen(QHBoxLayout* fuss, const QString& okText, const QString& abbrechenText, std::function<void()> ok, bool standard)
{
    btnOk = new QPushButton(okText, this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(standard);
    btnAbbrechen = new QPushButton(abbrechenText, this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    // The button does nothing beyond running `ok`, so closing the dialog with Accepted is up to
    // that callback.
    connect(btnOk, &QPushButton::clicked, this, std::move(ok));
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    fuss->addWidget(btnOk);
    fuss->addWidget(btnAbbrechen);
}

int TDarlehenFormBasis::werteRaster(QWidget* seite, QGridLayout* g, int zeile, const QStringList& links, const QStringList& rechts, bool captionNamen)
{
    for (int spalte = 0; spalte < 2; ++spalte) {
        const QStringList& l = spalte == 0 ? links : rechts;
        for (int i = 0; i < l.size(); ++i) {
            auto* cap = new QLabel(l[i], seite);
            if (captionNamen)
                cap->setObjectName(QStringLiteral("Cap_") + l[i]);
            auto* val = new QLabel(seite);
            val->setObjectName(QStringLiteral("Wert_") + l[i]);
            val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(cap, zeile + i, spalte * 2);
            g->addWidget(val, zeile + i, spalte * 2 + 1);
            m_werte.push_back({l[i], val});
        }
    }
    // The longer list decides: starting at row 3 with 5 captions left and 4 right, the next free
    // row is 8.
    return zeile + static_cast<int>(std::max(links.size(), rechts.size()));
}

QLabel* TDarlehenFormBasis::wertZeile(QWidget* seite, QGridLayout* g, int& zeile, const QString& caption, const QString& name, int spalten)
{
    auto* l = new QLabel(seite);
    l->setObjectName(name);
    g->addWidget(new QLabel(caption, seite), zeile, 0);
    // The row advances only here, after the caption has used it. This label is not recorded in
    // m_werte, so setzeWert cannot reach it.
    g->addWidget(l, zeile++, 1, 1, spalten);
    return l;
}

QLabel* TDarlehenFormBasis::ergebnisZeile(QWidget* seite, QGridLayout* g, int zeile, const QString& name, const QString& caption)
{
    auto* l = new QLabel(seite);
    l->setObjectName(name);
    g->addWidget(l, zeile, 0, 1, 4);
    // The caption is only a lookup key here; it is not displayed, and the caller advances the row
    // itself.
    m_werte.push_back({caption, l});
    return l;
}

void TDarlehenFormBasis::setzeWert(const QString& caption, const QString& text)
{
    if (QLabel* l = Wert(caption))
        l->setText(text);
}

bool TDarlehenFormBasis::enterAlsTab(QObject* o, QEvent* e, std::initializer_list<QWidget*> tabellen, std::initializer_list<QWidget*> ausgenommen)
{
    // Only key presses arriving at the form itself count, so the form must be filtering its own
    // events.
    if (o != this || e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    QWidget* fokus = QApplication::focusWidget();
    // Focus may sit in a cell editor deep inside a table, hence the ancestor test; the exempt
    // controls below are compared directly.
    for (QWidget* t : tabellen)
        if (fokus && t && t->isAncestorOf(fokus))
            return false;
    for (QWidget* a : ausgenommen)
        if (fokus == a)
            return false;
    focusNextChild();
    // Consuming the event keeps QDialog from clicking the default button on Enter.
    return true;
}

void TDarlehenFormBasis::bereitstellungszinsen(const TTeilZRaster& teil, double vertrag, int zinsfreieMonate, double zins, double zuschlag)
{
    // The start is a 30/360 day number, each interest-free month counting 30 days: 6 months put it
    // 180 days after the contract.
    const std::int32_t start = DateToDay360(vertrag) + zinsfreieMonate * 30;
    TRecLst<TBereitstellungsPosten> posten;
    // Payout rows are numbered from 1 to ZeilenAnzahl inclusive.
    for (int row = 1; row <= teil.ZeilenAnzahl(); ++row) {
        const TTeilZZeile& z = teil.Zeile(row);
        if (z.Betrag > 0)
            posten.AddRec(MakeBereitstellungsPosten(start, z.Datum, z.Betrag, z.Kommentar));
    }
    // Must stay a named local: it has to live until the dialog below returns.
    shell::TStepAside beiseite(this);
    ExecBereitstZinsen(posten, zins, zuschlag);
}

void TDarlehenFormBasis::teilHolen(TTeilZRaster& teil, const std::function<void()>& normalisieren)
{
    // The copy comes first because `normalisieren` takes no argument and has to work on the same
    // raster that `teil` refers to; only changes made there get back into the grid.
    teil = TeilZ->Raster();
    if (normalisieren)
        normalisieren();
    TeilZ->Raster() = teil;
    TeilZ->Model()->Aktualisieren();
}

} // namespace px
