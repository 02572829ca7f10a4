/*
 * Shows six weeks of payments as a grid of 42 day cells with a list of the selected day below, and
 * lets the user move through time, filter by account, open entries, create new ones, print and
 * export. SetDatum places the dates and the selection, then FillKalender loads the entries for
 * those dates into the cells, and the day view and the printed list are read back from the cells.
 * Navigation therefore calls the two in that order. Cell clicks arrive as queued calls with a cell
 * index, while links, menu items and work area entries run through anchors and OnAnchor.
 */
#include "planning/pages/frmTerminkalender.h"

#include "base/CalendarDates.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "controls/set/uSymbole.h"
#include "controls/set/uVeltrumHtml.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/uAuftragModell.h"
#include "planning/pages/frmFrameKalenderTag.h"
#include "planning/pages/frmFrameTermin.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"
#include "shell/pdf/PdfExport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace px::planning {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormTerminKalender, &TFormTerminKalender::pnlFormWindow>;

// The remembered height of the day view, one value for the process.
int& TagesAnsichtHoehe()
{
    // Zero means that nothing is remembered yet, and ShowPage then falls back to the user's
    // setting. As a static it outlives the page, so a page built again opens with the same height.
    static int hoehe = 0;
    return hoehe;
}

// The colours are read at the time of the call. The constructor puts the result into the labels'
// style sheets, so they keep these colours for as long as the page exists.
QString Kopfstil()
{
    return QStringLiteral("background-color:%1;color:%2;")
        .arg(FaQColor(QStringLiteral("faTabelleHeader")).name(), FaQColor(QStringLiteral("faTabelleHeaderText")).name());
}

void Melden(const std::exception& e, const QString& kontext) { LogException(e, kontext); }

} // namespace

// Builds the controls and connections but loads no entries. The cells get no dates here and
// m_selected stays 0, for which Tag returns null; ShowPage does the first SetDatum and
// FillKalender.
TFormTerminKalender::TFormTerminKalender(QWidget* parent) : TPXForm(QStringLiteral("FormTerminKalender"), parent)
{
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("pnlFormWindow"), QString(), TPageFrameStyle::Inset);
    pnlFormWindow = frame.Panel;
    QVBoxLayout* v = frame.Column;
    v->setSpacing(2);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Konto:"), pnlFormWindow));
    cbAuswahl = new QComboBox(pnlFormWindow);
    cbAuswahl->setObjectName(QStringLiteral("cbAuswahl"));
    cbAuswahl->setMinimumWidth(160);
    kopf->addWidget(cbAuswahl);
    kopf->addSpacing(12);
    kopf->addWidget(new QLabel(QStringLiteral("Gehe zu: "), pnlFormWindow));
    dtedDatum = new QDateEdit(pnlFormWindow);
    dtedDatum->setObjectName(QStringLiteral("dtedDatum"));
    dtedDatum->setCalendarPopup(true);
    dtedDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    kopf->addWidget(dtedDatum);
    kopf->addStretch(1);
    btnYearPrev = new QPushButton(QStringLiteral("<<"), pnlFormWindow);
    btnMonthPrev = new QPushButton(QStringLiteral("<"), pnlFormWindow);
    lblTitel = new QLabel(pnlFormWindow);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    lblTitel->setAlignment(Qt::AlignCenter);
    lblTitel->setMinimumWidth(140);
    lblTitel->setCursor(Qt::PointingHandCursor);
    QFont tf = lblTitel->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 3);
    lblTitel->setFont(tf);
    btnMonthNext = new QPushButton(QStringLiteral(">"), pnlFormWindow);
    btnYearNext = new QPushButton(QStringLiteral(">>"), pnlFormWindow);
    const std::pair<QPushButton*, const char*> knoepfe[] = {
        {btnYearPrev, "btnYearPrev"}, {btnMonthPrev, "btnMonthPrev"}, {btnMonthNext, "btnMonthNext"}, {btnYearNext, "btnYearNext"}};
    for (const auto& [b, name] : knoepfe) {
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(32);
        // Without a focus policy a click on these buttons leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }
    kopf->addWidget(btnYearPrev);
    kopf->addWidget(btnMonthPrev);
    kopf->addWidget(lblTitel);
    kopf->addWidget(btnMonthNext);
    kopf->addWidget(btnYearNext);
    v->addLayout(kopf);

    Splitter = new QSplitter(Qt::Vertical, pnlFormWindow);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Dragging cannot fold a pane away completely; hiding the day view is left to lbShowTag, which
    // also keeps the user's setting in step.
    Splitter->setChildrenCollapsible(false);
    auto* monat = new QWidget(Splitter);
    auto* mv = new QVBoxLayout(monat);
    mv->setContentsMargins(0, 0, 0, 0);
    mv->setSpacing(0);
    auto* wochentage = new QHBoxLayout;
    wochentage->setSpacing(0);
    // The order must match the columns of TageAnlegen: column 0 is Monday because the first cell
    // of the grid falls on a Monday.
    for (const char* name : {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"}) {
        auto* l = new QLabel(QString::fromUtf8(name), monat);
        l->setObjectName(QStringLiteral("lb") + QString::fromUtf8(name));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(Kopfstil());
        wochentage->addWidget(l, 1);
    }
    mv->addLayout(wochentage);
    pnlMonat = new QWidget(monat);
    pnlMonat->setObjectName(QStringLiteral("pnlMonat"));
    mv->addWidget(pnlMonat, 1);

    pnlTagesAnsicht = new QWidget(Splitter);
    pnlTagesAnsicht->setObjectName(QStringLiteral("pnlTagesAnsicht"));
    auto* tv = new QVBoxLayout(pnlTagesAnsicht);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(0);
    auto* titel = new QHBoxLayout;
    titel->setSpacing(0);
    pnlTagTitel = new QLabel(pnlTagesAnsicht);
    pnlTagTitel->setObjectName(QStringLiteral("pnlTagTitel"));
    pnlTagTitel->setStyleSheet(Kopfstil());
    lbShowTag = new QLabel(pnlTagesAnsicht);
    lbShowTag->setObjectName(QStringLiteral("lbShowTag"));
    lbShowTag->setStyleSheet(Kopfstil());
    lbShowTag->setCursor(Qt::PointingHandCursor);
    titel->addWidget(pnlTagTitel, 1);
    titel->addWidget(lbShowTag);
    tv->addLayout(titel);
    ScrollBoxTag = new QScrollArea(pnlTagesAnsicht);
    ScrollBoxTag->setObjectName(QStringLiteral("ScrollBoxTag"));
    ScrollBoxTag->setWidgetResizable(true);
    lblTag = new QLabel(ScrollBoxTag);
    lblTag->setObjectName(QStringLiteral("lblTag"));
    lblTag->setTextFormat(Qt::RichText);
    lblTag->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTag->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lblTag->setContextMenuPolicy(Qt::NoContextMenu);
    lblTag->setMargin(4);
    ScrollBoxTag->setWidget(lblTag);
    tv->addWidget(ScrollBoxTag, 1);
    Splitter->setStretchFactor(0, 4);
    Splitter->setStretchFactor(1, 1);
    v->addWidget(Splitter, 1);

    ElPopupMenuTag = new QMenu(this);
    ElPopupMenuTag->setObjectName(QStringLiteral("ElPopupMenuTag"));
    // The object name selects the action in the handler below, so a new item needs an entry here
    // and a branch there. The pair of null pointers stands for a separator.
    const std::pair<const char*, const char*> menue[] = {{"mNeu", "Neu"},          {"mBearbeiten", "Bearbeiten"},
                                                         {nullptr, nullptr},       {"mToday", "Heute"},
                                                         {"mNextMonth", "Nächster Monat"}, {"mPrevMonth", "Vorheriger Monat"},
                                                         {"mNextYear", "Nächstes Jahr"},   {"mPrevYear", "Vorheriges Jahr"}};
    for (const auto& [name, text] : menue) {
        if (!name) {
            ElPopupMenuTag->addSeparator();
            continue;
        }
        QAction* a = ElPopupMenuTag->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        // Copied into a QString that the lambda captures by value, because the handler runs long
        // after this loop has ended.
        const QString n = QString::fromLatin1(name);
        connect(a, &QAction::triggered, this, [this, n] {
            if (n == QLatin1String("mNeu") || n == QLatin1String("mBearbeiten"))
                OnAnchor(n);
            else if (n == QLatin1String("mToday"))
                Heute();
            else if (n == QLatin1String("mNextMonth"))
                NaechsterMonat(1);
            else if (n == QLatin1String("mPrevMonth"))
                NaechsterMonat(-1);
            else if (n == QLatin1String("mNextYear"))
                NaechstesJahr(1);
            else if (n == QLatin1String("mPrevYear"))
                NaechstesJahr(-1);
        });
    }
    // Replaces the policy set above. Qt emits customContextMenuRequested only under
    // CustomContextMenu.
    lblTag->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lblTag, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { ElPopupMenuTag->popup(lblTag->mapToGlobal(p)); });

    connect(btnMonthNext, &QPushButton::clicked, this, [this] { NaechsterMonat(1); });
    connect(btnMonthPrev, &QPushButton::clicked, this, [this] { NaechsterMonat(-1); });
    connect(btnYearNext, &QPushButton::clicked, this, [this] { NaechstesJahr(1); });
    connect(btnYearPrev, &QPushButton::clicked, this, [this] { NaechstesJahr(-1); });
    // An emptied combo box reports index -1, which carries no account and is skipped.
    connect(cbAuswahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            SetKontoFilter(cbAuswahl->itemData(i).toInt());
    });
    connect(dtedDatum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // The lock is set while DatumsfeldSetzen writes the field, so only a change made by the
        // user moves the calendar.
        if (m_datumSperre || !d.isValid())
            return;
        if (TFrameKalenderTag* t = Tag(m_selected))
            t->SetFokus(false);
        SetDatum(toDayNumber(d));
        FillKalender();
    });
    // Needs both an ID and a kind in the anchor, otherwise the click does nothing. The call is
    // queued because opening an entry can refill lblTag, whose own mouse handling should be over
    // by then.
    connect(lblTag, &QLabel::linkActivated, this, [this](const QString& anker) {
        const std::optional<int> id = GetAnchorID(anker);
        const std::optional<int> art = GetAnchorArt(anker);
        if (id && art)
            QMetaObject::invokeMethod(this, [this, i = *id, a = *art] { WMBuchungOeffnen(i, a); }, Qt::QueuedConnection);
    });
    // The day view and the cells write the same m_hover. "Bearbeiten" in the popup has no ID of
    // its own and takes the entry from there.
    connect(lblTag, &QLabel::linkHovered, this, [this](const QString& anker) { m_hover = anker; });
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { SplitterGezogen(); });
    // QLabel has no clicked signal, so both labels get their clicks through eventFilter.
    lblTitel->installEventFilter(this);
    lbShowTag->installEventFilter(this);
    TageAnlegen();
    m_datum = std::floor(nowDayNumber());
    m_erster = TKalenderDaten::ErsterTag(m_datum);
}

TFormTerminKalender::~TFormTerminKalender() { Page::Unregister(this); }

// Creates the cells once; later they only get new dates and entries. Cell numbers run from 1 to
// 42, while grid positions and m_tage count from 0: cell 9 goes to row 8 / 7 = 1 and column 8 % 7
// = 1, the Tuesday of the second week, and to m_tage[8].
void TFormTerminKalender::TageAnlegen()
{
    auto* raster = new QGridLayout(pnlMonat);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    for (int i = KalenderTage; i >= 1; --i) {
        auto* t = new TFrameKalenderTag(pnlMonat);
        t->setObjectName(QStringLiteral("FrameKalenderTag%1").arg(i));
        t->SetIndex(i);
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is shared by all cells and the day view and is not told which one opened it.
        // Its actions work on the selected day or on m_hover.
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint& p) { ElPopupMenuTag->popup(t->mapToGlobal(p)); });
        raster->addWidget(t, (i - 1) / 7, (i - 1) % 7);
        m_tage[size_t(i - 1)] = t;
        // Queued, so the cell's own mouse handling ends before the calendar is rebuilt.
        connect(t, &TFrameKalenderTag::TagWaehlen, this, &TFormTerminKalender::WMSELECTDAY, Qt::QueuedConnection);
        connect(t, &TFrameKalenderTag::EintragOeffnen, this, &TFormTerminKalender::WMBuchungOeffnen, Qt::QueuedConnection);
        connect(t, &TFrameKalenderTag::HoverAnker, this, [this](const QString& a) { m_hover = a; });
    }
    // Equal stretch for seven columns and six rows keeps the cells from growing with their
    // contents at the cost of their neighbours where space allows.
    for (int c = 0; c < 7; ++c)
        raster->setColumnStretch(c, 1);
    for (int r = 0; r < 6; ++r)
        raster->setRowStretch(r, 1);
}

// Every call starts afresh on today with all accounts, whatever was shown before; RefreshPage,
// registered for the history entry, only refills and so keeps the date and the filter.
void TFormTerminKalender::ShowPage(int param)
{
    Q_UNUSED(param)
    SetCurrentFormName(QStringLiteral("FormTerminKalender"));
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Kalender"), [](qintptr p) { frmTerminKalender::showForm(p); });
    h.SetRefreshProc(Page::OnForm(&TFormTerminKalender::RefreshPage));
    h.AddHistory(pnlFormWindow);
    const TObjUser& u = ObjUser();
    // The height comes from the first source that has one: the process value, the user's setting,
    // then a fifth of the panel but at least 120. A panel of 900 gives 180, one of 500 gives 120
    // instead of 100.
    const int gemerkt = TagesAnsichtHoehe() > 0 ? TagesAnsichtHoehe() : u.GetKalenderDetailsHeight();
    TagesAnsichtHoehe() = gemerkt > 0 ? gemerkt : qMax(120, pnlFormWindow->height() / 5);
    const bool zeigen = u.GetKalenderDetailsAnzeigen();
    ScrollBoxTag->setVisible(zeigen);
    lbShowTag->setText(zeigen ? QStringLiteral(" \u25BC ") : QStringLiteral(" \u25B2 "));
    // The splitter may still have little or no height before its first layout, so at least 400 is
    // assumed. With 700 in total and a remembered 140 the panes get 560 and 140; with the day view
    // hidden the lower pane keeps just its title row.
    const int gesamt = qMax(Splitter->height(), 400);
    const int unten = zeigen ? TagesAnsichtHoehe() : pnlTagTitel->sizeHint().height();
    Splitter->setSizes({gesamt - unten, unten});
    FillKontoAuswahl();
    if (TFrameKalenderTag* t = Tag(m_selected))
        t->SetFokus(false);
    SetDatum(nowDayNumber());
    // FillKontoAuswahl selects "Alle Konten" with signals blocked, so the filter has to be reset
    // by hand. It must happen before FillKalender, which reads it.
    m_konto = 0;
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("zahlungskalender"));
    FillKalender();
}

// Moves the grid to the weeks around the given day and selects that day. The cells keep their old
// entries under the new dates until FillKalender runs, so callers follow up with it.
void TFormTerminKalender::SetDatum(double datum)
{
    m_erster = TKalenderDaten::ErsterTag(datum);
    m_datum = datum;
    const int monat = dateFromDayNumber(datum).month();
    // The day number may carry a time of day as its fraction; without rounding down it would equal
    // none of the whole day numbers of the cells.
    const double tag = std::floor(datum);
    for (int i = 1; i <= KalenderTage; ++i) {
        TFrameKalenderTag* t = Tag(i);
        t->SetMonat(monat);
        t->SetDatum(m_erster + i - 1);
        // Cell i shows m_erster + i - 1. If m_erster is Monday, 29 April, then 15 May is 16 days
        // later and becomes cell 17.
        if (m_erster + i - 1 == tag) {
            // The old cell loses its mark only when it is a different one; the same index can
            // stand for another date after the move.
            if (TFrameKalenderTag* alt = Tag(m_selected); alt && alt != t)
                alt->SetFokus(false);
            t->SetFokus(true);
            m_selected = i;
        }
    }
    lblTitel->setText(TitelText());
    pnlTagTitel->setText(TagesTitel());
    // While the user is working in the date field it is not overwritten. Its own dateChanged
    // handler ends up here too.
    if (!dtedDatum->hasFocus())
        DatumsfeldSetzen(tag);
}

// setDate emits dateChanged, whose handler would call SetDatum and FillKalender. Without the lock,
// selecting a cell of a neighbouring month would switch the whole grid to that month.
void TFormTerminKalender::DatumsfeldSetzen(double datum)
{
    m_datumSperre = true;
    dtedDatum->setDate(dateFromDayNumber(datum));
    m_datumSperre = false;
}

// Names the month of m_datum, whereas TagesTitel takes the date of the selected cell. The two can
// differ, since selecting a cell does not change m_datum.
QString TFormTerminKalender::TitelText() const { return germanLocale().toString(dateFromDayNumber(m_datum), QStringLiteral("MMMM yyyy")); }

QString TFormTerminKalender::TagesTitel() const
{
    const TFrameKalenderTag* t = Tag(m_selected);
    return t ? QLatin1Char(' ') + germanLocale().toString(dateFromDayNumber(t->Datum()), QStringLiteral("dddd, d. MMMM yyyy")) : QString();
}

// Asks for the explicit hidden state, not isVisible, which would also be false while the page
// itself is not on screen.
bool TFormTerminKalender::TagesAnsichtSichtbar() const { return !ScrollBoxTag->isHidden(); }

// Shortens the day to the length of the target month, as QDate would be invalid otherwise: day 31
// in April becomes 30. Loads nothing; the caller has to call FillKalender.
void TFormTerminKalender::SetMonat(int jahr, int monat, int tag) { SetDatum(toDayNumber(QDate(jahr, monat, qMin(tag, TageImMonat(jahr, monat))))); }

void TFormTerminKalender::ClearTage()
{
    for (TFrameKalenderTag* t : m_tage)
        t->Clear();
}

// Reads the entries anew for the 42 days from m_erster and the account in m_konto, where 0 stands
// for all accounts. The day view comes last because it takes its lines from the freshly filled
// cells.
void TFormTerminKalender::FillKalender()
{
    TWarteCursor warten;
    TKalenderDaten daten(GlobalDatabase);
    daten.StandardQuellen();
    daten.SteuerJahr = ObjUser().GetSteuerJahr();
    KalenderZellenFuellen(m_tage, daten.Fuellen(m_erster, m_konto));
    ShowTagesAnsicht(m_selected);
}

void KalenderZellenFuellen(const std::array<TFrameKalenderTag*, KalenderTage>& tage, const TKalenderMonat& monat)
{
    for (int i = 0; i < KalenderTage; ++i) {
        TFrameKalenderTag* t = tage[size_t(i)];
        // Collecting stays on from before Clear until after the last entry, so the cell arranges
        // its lines once and not after each entry. Days without entries pass through as well and
        // lose their old lines.
        t->SetSammeln(true);
        t->Clear();
        for (const TKalenderEintrag& e : monat.Tage[size_t(i)])
            t->AddEintrag(e.ID, e.Text, e.Art, e.Zweck, e.Icon, e.Betrag);
        t->SetSammeln(false);
    }
}

// Copies the entries from the cell without a query, so the cell must be filled first. An index
// outside 1 to 42 empties both the list and the text.
void TFormTerminKalender::ShowTagesAnsicht(int index)
{
    m_tagesEintraege.clear();
    QStringList zeilen;
    if (TFrameKalenderTag* t = Tag(index)) {
        m_tagesEintraege = t->Eintraege();
        for (const TKalenderEintrag& e : m_tagesEintraege)
            zeilen << KalenderZeile(e, true);
    }
    lblTag->setText(controls::MiniHtmlToRichText(zeilen.join(QString()), &controls::ZahlungsSymbolAdresse));
}

// Selects a day within the shown weeks without reloading; m_datum and the month title stay as they
// are. The index must belong to an existing cell, which WMSELECTDAY checks before calling.
void TFormTerminKalender::Auswaehlen(int index)
{
    if (TFrameKalenderTag* alt = Tag(m_selected))
        alt->SetFokus(false);
    TFrameKalenderTag* t = Tag(index);
    t->SetFokus(true);
    m_selected = index;
    ShowTagesAnsicht(index);
    DatumsfeldSetzen(t->Datum());
    pnlTagTitel->setText(TagesTitel());
    // Opens the day view when the cell could not show everything and the user's setting wants
    // details. The test for a hidden view is essential: lbShowTagClick toggles and would close an
    // open one.
    if (t->MehrAngezeigt() && ObjUser().GetKalenderDetailsAnzeigen() && !TagesAnsichtSichtbar())
        lbShowTagClick();
}

// Mode 0 only selects the cell. Any other mode makes its date the new m_datum, so a day of the
// neighbouring month brings up that month. Exceptions end in the log, because Qt does not support
// them passing through its event loop.
void TFormTerminKalender::WMSELECTDAY(int index, int modus)
{
    try {
        TFrameKalenderTag* t = Tag(index);
        if (!t)
            return;
        if (modus == 0) {
            Auswaehlen(index);
        } else {
            if (TFrameKalenderTag* alt = Tag(m_selected))
                alt->SetFokus(false);
            // The date is read from the cell before SetDatum gives that cell a new one.
            SetDatum(t->Datum());
            FillKalender();
        }
    } catch (const std::exception& e) {
        Melden(e, QStringLiteral("frmTerminKalender.WMSELECTDAY"));
    }
}

// The kind decides what the ID refers to: a booking for the first three, a schedule or a loan for
// the others. Unknown kinds are ignored, and exceptions are logged as in WMSELECTDAY.
void TFormTerminKalender::WMBuchungOeffnen(int id, int art)
{
    try {
        switch (art) {
        case EintragArt::Auftrag:
        case EintragArt::Vorlaeufig:
        case EintragArt::Buchung: {
            if (!GlobalDatabase)
                return;
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            // The entry carries no account, but the booking centre needs one to show the booking,
            // so it is looked up first. If the query fails the page stays as it is.
            if (!entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = :id"),
                                     {entities::BindInt(QStringLiteral("id"), id)}))
                return;
            const int konto = q->GetDataSet()->FieldAt(0, 0).AsInteger();
            bookings::frmBuchungsCenter::generateForm();
            bookings::frmBuchungsCenter::showForm(konto, id);
            break;
        }
        case EintragArt::Termin:
            TerminBearbeiten(id);
            // TerminBearbeiten returns no result, so the calendar is refilled whether or not the
            // schedule was changed.
            FillKalender();
            break;
        case EintragArt::Kredit: {
            // The loan page is reached through a hook that may be unset; the user then gets a
            // message.
            const auto& hook = ShellDienste().ShowKreditSeite;
            if (hook)
                hook(id);
            else
                MsgBox(kNichtVerfuegbar + QStringLiteral("Finanzierungen"), mtInformation, mbOk);
            break;
        }
        case EintragArt::Tagesansicht:
            // A hidden scroll area could not take the focus, so the request has no effect while
            // the day view is closed.
            if (TagesAnsichtSichtbar())
                ScrollBoxTag->setFocus();
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        Melden(e, QStringLiteral("frmTerminKalender.WM_BuchungOeffnen"));
    }
}

void TFormTerminKalender::TerminBearbeiten(int terminId) { TerminImDialog(terminId); }

// Takes the day from the selected cell but the month from m_datum. With May shown and 30 April
// selected, one step forward leads to 30 June.
void TFormTerminKalender::NaechsterMonat(int richtung)
{
    const TFrameKalenderTag* t = Tag(m_selected);
    const int tag = t ? dateFromDayNumber(t->Datum()).day() : 1;
    const QDate d = dateFromDayNumber(m_datum);
    // Counting from the first of the month handles the change of year and leaves the day to
    // SetMonat: from 31 January one step gives 28 February in a common year. That cell is now
    // selected, so the next step gives 28 March, not 31.
    const QDate erster = QDate(d.year(), d.month(), 1).addMonths(richtung);
    SetMonat(erster.year(), erster.month(), tag);
    FillKalender();
}

// Keeps month and day; 29 February becomes 28 February when the target year has no leap day.
void TFormTerminKalender::NaechstesJahr(int richtung)
{
    const TFrameKalenderTag* t = Tag(m_selected);
    const int tag = t ? dateFromDayNumber(t->Datum()).day() : 1;
    const QDate d = dateFromDayNumber(m_datum);
    SetMonat(d.year() + richtung, d.month(), tag);
    FillKalender();
}

// Returns to today but keeps the account filter, unlike ShowPage.
void TFormTerminKalender::Heute()
{
    if (TFrameKalenderTag* t = Tag(m_selected))
        t->SetFokus(false);
    SetDatum(std::floor(todayDayNumber()));
    FillKalender();
}

// Keeps the shown weeks and the selected day. The combo box is not adjusted, so a caller other
// than its own handler has to keep the two in step.
void TFormTerminKalender::SetKontoFilter(int kontoId)
{
    m_konto = kontoId;
    FillKalender();
}

void TFormTerminKalender::FillKontoAuswahl()
{
    // Clearing, adding and selecting would each be able to emit currentIndexChanged and thereby
    // reload the calendar.
    const QSignalBlocker sperre(cbAuswahl);
    cbAuswahl->clear();
    // The item data is the value for m_konto. This entry exists even without a database, so the
    // selection of index 0 below holds.
    cbAuswahl->addItem(QStringLiteral("Alle Konten"), 0);
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(),
                            QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE KontoTyp < 400 AND KontoTyp <> 304 ORDER BY Kontoname"),
                            std::initializer_list<entities::TBoundValue>{});
        TVXDataSet* ds = q->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r)
            cbAuswahl->addItem(ds->FieldAt(r, 1).AsString(), ds->FieldAt(r, 0).AsInteger());
    }
    cbAuswahl->setCurrentIndex(0);
}

void TFormTerminKalender::ArbeitsbereichGenerieren()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The work area keeps the callback, which may outlive the page. The QPointer becomes null when
    // the page is destroyed; a click then counts as handled but does nothing.
    QPointer<TFormTerminKalender> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) {
        handled = true;
        if (self)
            self->OnAnchor(anker);
    }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Neu"), true, 0);
    // The anchors must match the names tested in OnAnchor, where an unknown name is silently
    // ignored.
    const std::tuple<int, const char*, const char*> neu[] = {
        {10, "mUeberweisung", "Überweisung"}, {16, "mTerminueberweisung", "Terminauftrag"}, {18, "mDauerauftrag", "Dauerauftrag"},
        {85, "mEUUeberweisung", "EU-Überweisung"}, {14, "mLastschrift", "Lastschrift"},   {80, "mAusgabe", "Ausgabe"},
        {81, "mGutschrift", "Einnahme/Gutschrift"}, {82, "mRegelmBuch", "Regelmäßige Zahlung"}};
    for (const auto& [icon, anker, text] : neu)
        w.AddItem(icon, QString::fromLatin1(anker), QString::fromUtf8(text), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItem(0, QStringLiteral("mDetailsOnTop"), QStringLiteral("Details an/aus"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Wechseln zu"), true, 0);
    w.AddItem(4, QStringLiteral("m_BuchungsCenter"), QStringLiteral("Buchungen"), true);
    w.AddItem(104, QStringLiteral("m_TerminVerwaltung"), QStringLiteral("Zahlungen"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken"), true, 0);
    w.AddItem(46, QStringLiteral("mDrucken"), QStringLiteral("Kalender"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
    w.AddItem(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true);
    w.SetTitle(QStringLiteral("Kalender"));
    w.Render();
}

// Carries out the commands of the work area and the popup for the selected day. The return value
// is true for unknown names too, so it does not tell whether anything happened.
bool TFormTerminKalender::OnAnchor(const QString& name)
{
    // New orders need a specific account: the filtered one, or the current account while all
    // accounts are shown.
    const int konto = m_konto != 0 ? m_konto : AktuellesKonto();
    const TFrameKalenderTag* t = Tag(m_selected);
    const double tag = t ? t->Datum() : std::floor(todayDayNumber());
    // With vorbelegen the dialog starts with the selected day as its booking date and the calendar
    // is refilled afterwards; without it neither happens.
    auto auftrag = [&](int art, bool vorbelegen) {
        tKeyValueBearbeitung vorbelegung;
        vorbelegung.AddFloat(QStringLiteral("Buchungsdatum"), tag);
        payments::ExecNeuerAuftrag(art, payments::Ausfuehrung::Online, payments::Modus::Neu, 0, konto, vorbelegen ? &vorbelegung : nullptr);
        if (vorbelegen)
            FillKalender();
    };
    namespace Auftragsart = payments::Auftragsart;
    const QString klein = name.toLower();
    if (name == QLatin1String("mNeu") || name == QLatin1String("mUeberweisung"))
        auftrag(Auftragsart::Ueberweisung, true);
    else if (name == QLatin1String("mLastschrift"))
        auftrag(Auftragsart::Lastschrift, true);
    else if (name == QLatin1String("mTerminueberweisung"))
        auftrag(Auftragsart::Termin, true);
    else if (name == QLatin1String("mDauerauftrag"))
        auftrag(Auftragsart::Dauer, true);
    else if (name == QLatin1String("mEUUeberweisung"))
        auftrag(Auftragsart::EU, false);
    else if (name == QLatin1String("mAusgabe") || name == QLatin1String("mGutschrift")) {
        bookings::ExecNeuerBeleg(konto, name == QLatin1String("mAusgabe") ? 1 : 2, tag);
        FillKalender();
    } else if (name == QLatin1String("mRegelmBuch")) {
        const TCommandSource quelle = TProgrammbefehle::Instance().FindComponent(QStringLiteral("mRegelmBuch"));
        // The command may have closed or replaced this page. Comparing the pointer first ensures
        // that FillKalender runs only on the page that still exists.
        if (ExecuteProgrammbefehl(quelle) == TCommandResult::Ran && FormTerminKalender() == this)
            FillKalender();
    } else if (klein == QLatin1String("m_buchungscenter")) {
        ExecuteProgrammbefehl(TProgrammbefehle::Instance().FindComponent(QStringLiteral("btnBuchungscenter")));
    } else if (klein == QLatin1String("m_terminverwaltung")) {
        ExecuteProgrammbefehl(TProgrammbefehle::Instance().FindComponent(QStringLiteral("btnTermine")));
    } else if (name == QLatin1String("mBearbeiten")) {
        // Uses the entry last reported under the mouse; if m_hover holds no complete anchor
        // nothing opens. Queuing lets the menu finish before a dialog or another page appears.
        const std::optional<int> id = GetAnchorID(m_hover);
        const std::optional<int> art = GetAnchorArt(m_hover);
        if (id && art)
            QMetaObject::invokeMethod(this, [this, i = *id, a = *art] { WMBuchungOeffnen(i, a); }, Qt::QueuedConnection);
    } else if (klein == QLatin1String("mdetailsontop")) {
        lbShowTagClick();
    } else if (klein == QLatin1String("mdrucken")) {
        Drucken();
    } else if (klein == QLatin1String("mpdfausgabe")) {
        ExportPdf();
    }
    return true;
}

// Collects the entries from the cells instead of the database, so paper and PDF show the same
// state and account filter as the screen. m_datum goes along because the weeks also contain days
// of neighbouring months.
QList<QStringList> TFormTerminKalender::DruckZeilen() const
{
    TKalenderMonat m;
    m.Erster = m_erster;
    for (int i = 0; i < KalenderTage; ++i)
        if (m_tage[size_t(i)])
            m.Tage[size_t(i)] = m_tage[size_t(i)]->Eintraege();
    return KalenderDruckZeilen(m, m_datum);
}

// Returns false after a message when the shell offers no print service, otherwise the result of
// that service.
bool TFormTerminKalender::Drucken()
{
    const auto& drucken = ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(QStringLiteral("Das Drucken ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return false;
    }
    TTabellenDruck bericht(QStringLiteral("Zahlungskalender ") + TitelText(), KalenderDruckKopf(), DruckZeilen(), true);
    return drucken(bericht, 2);
}

bool TFormTerminKalender::ExportPdf()
{
    // If the export does not start, nothing has been opened and ExportPdfEnd must not run; after a
    // start it is reached even without a document object.
    if (!ExportPdfStart(0))
        return false;
    if (TObjExportToPDF* doc = PdfExport()) {
        doc->AddHeading(QStringLiteral("Zahlungskalender ") + TitelText());
        doc->AddTable(KalenderDruckKopf(), DruckZeilen());
    }
    ExportPdfEnd();
    return true;
}

// Toggles the day view and stores the new state for the user. It relies on ShowPage having set the
// remembered height, which is 0 before that.
void TFormTerminKalender::lbShowTagClick()
{
    const bool zeigen = !TagesAnsichtSichtbar();
    ScrollBoxTag->setVisible(zeigen);
    lbShowTag->setText(zeigen ? QStringLiteral(" \u25BC ") : QStringLiteral(" \u25B2 "));
    const QList<int> groessen = Splitter->sizes();
    // The total stays the same, only the share changes: 500 and 150 become 630 and 20 on closing
    // if the title row needs 20, and 500 and 150 again on opening.
    const int gesamt = groessen.value(0) + groessen.value(1);
    const int unten = zeigen ? TagesAnsichtHoehe() : pnlTagTitel->sizeHint().height();
    Splitter->setSizes({qMax(0, gesamt - unten), unten});
    TObjUser& u = ObjUser();
    u.SetKalenderDetailsAnzeigen(zeigen);
    if (zeigen)
        u.SetKalenderDetailsHeight(TagesAnsichtHoehe());
}

// Reacts to the release of the left button on the month title and the arrow, then passes the event
// to the base class, so the labels still receive it.
bool TFormTerminKalender::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == lblTitel)
            Heute();
        else if (watched == lbShowTag)
            lbShowTagClick();
    }
    return TPXForm::eventFilter(watched, e);
}

void TFormTerminKalender::SplitterGezogen()
{
    // With the day view closed the lower pane holds only the title row; storing that height would
    // make the view open far too small next time.
    if (!TagesAnsichtSichtbar())
        return;
    // The height of the whole lower pane, title row included, which is the same measure that
    // ShowPage and lbShowTagClick hand to setSizes.
    TagesAnsichtHoehe() = pnlTagesAnsicht->height();
    ObjUser().SetKalenderDetailsHeight(TagesAnsichtHoehe());
}

TFormTerminKalender* FormTerminKalender() { return Page::Form(); }

namespace frmTerminKalender {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

// Also the way back from the history, whose entry calls it with the stored parameter. ShowPage
// ignores the value.
void showForm(qintptr param) { Page::Show(int(param)); }

} // namespace frmTerminKalender

} // namespace px::planning
