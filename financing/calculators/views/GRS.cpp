/*
 * Shows what is still owed on a loan at a chosen date, and lists an engine's events for diagnosis.
 * The residual-debt window works on its own clone of the engine: Zeige stores the clone and sets
 * the date limits, and each date change runs RSDateChange, which turns the date into a 30/360 day
 * and fills the labels from RestschuldWerte. The functions that open, find and close the window
 * share the one pointer behind fenster(). The work list does not touch that window: FillWorkLst
 * turns the events into raster rows, and ExecShowWorkLst shows them below the engine's parameters
 * in a modal dialog.
 */
#include "financing/calculators/views/GRS.h"

#include "base/NumberDate.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "financing/calculators/views/uPlanRaster.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QLocale>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

namespace {

// A QPointer, because the window deletes itself when closed: the pointer then turns null by
// itself, and the callers' null tests stay valid.
QPointer<TRestSchuldam>& fenster()
{
    static QPointer<TRestSchuldam> f;
    return f;
}

QString wahr(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// The engine's balance has the opposite sign to the figure shown: -80000 from GetRestschuld
// becomes a Rest of 80000. Interest and commitment interest are added into one figure, so 500 and
// 20 appear as 520.
TRestschuldWerte RestschuldWerte(THypo& engine, std::int32_t day)
{
    TRestschuldWerte w;
    w.Rest = -engine.GetRestschuld(day);
    const THypoSummen s = engine.GetSummenBis(day);
    w.Zahlung = s.Zahlungen;
    w.Zinsen = s.Zinsen + s.BereitZinsen;
    w.Tilgung = s.Tilgung;
    return w;
}

TRestSchuldam::TRestSchuldam(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Restschuld am"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QGroupBox(this);
    auto* form = new QFormLayout(box);
    RSDate = new controls::TNewDateTimePicker(box);
    RSDate->setObjectName(QStringLiteral("RSDate"));
    form->addRow(QStringLiteral("Datum"), RSDate);
    const auto wert = [&](const QString& caption, const char* name) {
        auto* l = new QLabel(box);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(caption, l);
        return l;
    };
    LRest = wert(QStringLiteral("Restschuld"), "LRest");
    LZahlung = wert(QStringLiteral("ges. Zahlung"), "LZahlung");
    LZinsen = wert(QStringLiteral("ges. Zinsen"), "LZinsen");
    LTilgung = wert(QStringLiteral("ges. Tilgung"), "LTilgung");
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BtnTransCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(box);
    lay->addWidget(ok, 0, Qt::AlignHCenter);
    // Hooked up last, when the four labels that RSDateChange writes to exist.
    RSDate->OnChange = [this](QObject*) { RSDateChange(); };
}

TRestSchuldam::~TRestSchuldam() = default;

// Needs an engine whose plan has at least one row, since the first and last rows give the date
// limits. ShowRestschuldAm checks this before it calls.
void TRestSchuldam::Zeige(const THypo& engine, double date)
{
    m_hypo = engine.Clone();
    m_hypo->EnsurePlan();
    const TRecLst<THypoRec>& R = m_hypo->Rows();
    // The handler is taken off while the limits and the date change, so the intermediate states do
    // not each trigger a calculation. It is put back below, and RSDateChange is then called once
    // by hand.
    const auto change = std::exchange(RSDate->OnChange, nullptr);
    // The window is reused, so limits from an earlier loan may still be set. They are reset before
    // the new date goes in, and the new loan's limits follow after it.
    RSDate->SetMinDate(0);
    RSDate->SetMaxDate(0);
    RSDate->SetDate(date);
    RSDate->SetMinDate(Day360ToDate(R[0].Tag));
    RSDate->SetMaxDate(Day360ToDate(R.Last().Tag));
    RSDate->OnChange = change;
    RSDateChange();
}

void TRestSchuldam::RSDateChange()
{
    // No engine is held until Zeige has run.
    if (!m_hypo)
        return;
    const TRestschuldWerte w = RestschuldWerte(*m_hypo, DateToDay360(RSDate->Date()));
    LRest->setText(FormatFinanzBetrag(w.Rest));
    LZahlung->setText(FormatFinanzBetrag(w.Zahlung));
    LZinsen->setText(FormatFinanzBetrag(w.Zinsen));
    LTilgung->setText(FormatFinanzBetrag(w.Tilgung));
}

// Disabling the window sends EnabledChange, and the answer is to enable it again. That sends a
// second EnabledChange, but isEnabled() is true by then, so the recursion ends there.
void TRestSchuldam::changeEvent(QEvent* e)
{
    // Stays usable beside the modal window that opened it.
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        setEnabled(true);
    QDialog::changeEvent(e);
}

void ShowRestschuldAm(const THypo& engine, double date, QWidget* parent)
{
    // The plan is built on a clone, since the caller's engine is const. Zeige clones the probe
    // again, so the window does not depend on this local object.
    const std::unique_ptr<THypo> probe = engine.Clone();
    probe->EnsurePlan();
    if (probe->Rows().IsEmpty())
        return;
    QPointer<TRestSchuldam>& f = fenster();
    if (f && f->parentWidget() != parent)
        f->close();
    if (!f)
        f = new TRestSchuldam(parent);
    f->Zeige(*probe, date);
    f->show();
    f->raise();
}

TRestSchuldam* RestschuldFenster() { return fenster().data(); }

// The delete-on-close attribute is switched off first, so that close() does not also schedule a
// deletion and the delete below is the only one. It also sets the shared pointer to null, so a
// second call does nothing.
void CloseRestschuldAm()
{
    if (fenster()) {
        // Deleted at once: its opener may go away right after.
        TRestSchuldam* f = fenster().data();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->close();
        delete f;
    }
}

QString WorkLstCodeName(int code)
{
    switch (code) {
    case -1000: return QStringLiteral("Startzins");
    case 0: return QStringLiteral("Auszahlung");
    case 1: return QStringLiteral("Disagio");
    case 4: return QStringLiteral("Rate");
    case 5: return QStringLiteral("BereitstZins");
    case 8: return QStringLiteral("SonderGebFinish");
    case 10: return QStringLiteral("Sondertilgung");
    case 49: return QStringLiteral("VWKost_nmf");
    case 50: return QStringLiteral("Abschluss");
    case 60: return QStringLiteral("Zinswechsel");
    case 62: return QStringLiteral("Tilgungswechsel");
    case 95: return QStringLiteral("SonderGeb");
    case 96: return QStringLiteral("BearbeitungsGeb");
    case 99: return QStringLiteral("Tilgungsverrechnung");
    case 101: return QStringLiteral("Verrechnung");
    case 102: return QStringLiteral("VerrechnungOZ");
    case 105: return QStringLiteral("KtoGeb_mf");
    default: return QStringLiteral("?");
    }
}

// The text gives the months between payments, so 4 payments a year give "3 mon.". Only the listed
// counts are known: 3 a year gives "?" although 12 / 3 is a whole number of months.
QString WorkLstIntervall(int perYear)
{
    switch (perYear) {
    case 1: return QStringLiteral("12 mon.");
    case 2: return QStringLiteral("6 mon.");
    case 4: return QStringLiteral("3 mon.");
    case 6: return QStringLiteral("2 mon.");
    case 12: return QStringLiteral("1 mon.");
    default: return QStringLiteral("?");
    }
}

// The order of the pairs is the order on screen, because ExecShowWorkLst places them by their
// index.
std::vector<std::pair<QString, QString>> WorkLstParameter(const THypo& h)
{
    const QLocale& de = germanLocale();
    return {{QStringLiteral("Bereitzellungszins"), de.toString(h.Bereitstellungszins, 'f', 3)},
            {QStringLiteral("KreditArt"), QString::number(h.KreditArt)},
            {QStringLiteral("FHypoKreditBez"), h.KreditBez},
            {QStringLiteral("BereitStellungsFrei"), QString::number(h.BereitStellungsFrei)},
            {QStringLiteral("ZinsFestSchreibung"), QString::number(h.ZinsFestSchreibung)},
            {QStringLiteral("FAbloesung"), wahr(h.Abloesung)},
            {QStringLiteral("RateRestschuld"), wahr(h.RateRestschuld)},
            {QStringLiteral("HoeheErsteRate"), QString::number(h.HoeheErsteRate)},
            {QStringLiteral("ZinsKumulu"), wahr(h.ZinsKumuliert)},
            {QStringLiteral("BereitZinsAt"), wahr(h.BereitZinsAt)},
            {QStringLiteral("UseUsance"), QString::number(h.UseUsance)}};
}

void FillWorkLst(const THypo& h, TPlanRaster& g)
{
    const QLocale& de = germanLocale();
    g.BeginFill();
    g.SetHeader({QStringLiteral("Datum"), QStringLiteral("Typ"), QStringLiteral("Typ-Nr"), QStringLiteral("Kommentar"), QStringLiteral("Betrag"),
                 QStringLiteral("Mitfinaziert"), QStringLiteral("Intervall"), QStringLiteral("DayDiff"), QStringLiteral("Anzahl")});
    ClearGridRows(g);
    // Raster row 0 is the header, so events start at row 1. The row count is kept at z + 2, one
    // row more than needed: after three events it is 5, for the header, three events and a spare
    // row at the end.
    int z = 0;
    for (const THypoRec& e : h.Events()) {
        ++z;
        g.SetRowCount(z + 2);
        g.SetTag(z, e.Tag);
        g.SetCell(0, z, formatDate(e.Datum));
        g.SetCell(1, z, WorkLstCodeName(e.Code));
        g.SetCell(2, z, QString::number(e.Code));
        g.SetCell(3, z, e.Text);
        // For these four codes the column shows the event's Zins instead of its Betrag. An event
        // with code 60 and a Zins of 3.5 is shown as "3,500". SetZahl receives the plain number
        // along with the text.
        const bool zins = e.Code == 5 || e.Code == 60 || e.Code == 62 || e.Code == -1000;
        const double v = zins ? e.Zins : e.Betrag;
        g.SetZahl(4, z, de.toString(v, 'f', 3), v);
        g.SetCell(5, z, wahr(e.Finanziert));
        g.SetCell(6, z, WorkLstIntervall(e.ZahlungenProJahr));
        g.SetCell(7, z, QString::number(e.Faelligkeit));
        g.SetCell(8, z, QString::number(e.Anzahl));
    }
    g.EntferneLeereEndzeile(2);
    g.EndFill();
}

bool ExecShowWorkLst(const THypo& engine, QWidget* parent)
{
    QDialog dlg(parent);
    dlg.setWindowTitle(QStringLiteral("DlgShowWorkLst"));
    auto* lay = new QVBoxLayout(&dlg);
    auto* box = new QGroupBox(QStringLiteral("WorkLst"), &dlg);
    auto* grid = new QGridLayout(box);
    int i = 0;
    for (const auto& [caption, wert] : WorkLstParameter(engine)) {
        // Four caption and value pairs share a grid row. The pair with index 5 goes to row 1,
        // columns 2 and 3, and the eleven parameters fill three rows.
        grid->addWidget(new QLabel(caption, box), i / 4, (i % 4) * 2);
        grid->addWidget(new QLabel(wert, box), i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    lay->addWidget(box);
    // The model lives on the stack beside the dialog. That works because exec() blocks until the
    // dialog is closed, so the view has its model for as long as it is shown.
    TPlanRaster model;
    FillWorkLst(engine, model);
    auto* view = new QTableView(&dlg);
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setSectionsMovable(true);
    lay->addWidget(view, 1);
    auto* cancel = new QPushButton(QStringLiteral("A&bbrechen"), &dlg);
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    lay->addWidget(cancel, 0, Qt::AlignRight);
    dlg.setWindowState(Qt::WindowMaximized);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px
