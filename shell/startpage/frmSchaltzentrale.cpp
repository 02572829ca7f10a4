/*
 * Shows the start page: a header with a total at a chosen date above a scrolled area of blocks,
 * which a panel controller builds from the stored start rows. Every way of showing it ends in
 * RefreshPage, which builds the blocks, arranges them, updates the total and fills the work area
 * beside the page. Changes from outside come in through ShowPage, which also writes a history
 * entry, or through the date field and SetDatum. The as-of date m_asOf and the flag m_building are
 * shared by these paths; the flag keeps date changes made by code from being taken as the user's.
 * InstallStartPage has to run first, as it registers the actions that open and rebuild the page.
 */
#include "shell/startpage/frmSchaltzentrale.h"

#include "shell/start/StartBlockWidgets.h"
#include "shell/start/StartBlocks.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/startpage/uTPXPanel.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"
#include "shell/startpage/frmSchaltzentraleAnpassen.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlocks.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "base/ProgramPaths.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/pdf/PdfExport.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDateTime>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace px::shell {

namespace {

using Page = TDockedPage<TFormSchaltzentrale, &TFormSchaltzentrale::PanelForm>;

// A static inside the function exists from the first call on, so a processor can be set at any
// moment, even before a form exists. It starts empty and RefreshPage then skips it.
std::function<void()>& DueProcessor()
{
    static std::function<void()> f;
    return f;
}

// The last as-of date the page can show balances for: today, unless a forecast is there.
QDate LetztesZeigbaresDatum()
{
    // With a forecast the far end of the calendar serves as no limit at all.
    return ShellDienste().PrognoseSaldo ? QDate(9999, 12, 31) : platform::now().date();
}

// Returns an invalid date when the user cancels, which KontoStandAm takes as no choice.
QDate DefaultDatumDialog(const QDate& preset)
{
    QDialog dlg(MainWindow());
    dlg.setObjectName(QStringLiteral("formInputDatum"));
    dlg.setWindowTitle(QStringLiteral("Datum wählen"));
    auto* v = new QVBoxLayout(&dlg);
    v->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie ein Datum aus!"), &dlg));
    auto* edit = new QDateEdit(preset, &dlg);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setMaximumDate(LetztesZeigbaresDatum());
    v->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    v->addWidget(buttons);
    return dlg.exec() == QDialog::Accepted ? edit->date() : QDate();
}

// Holds the replaceable date dialog. It starts with the built-in one, and SetDatumDialog puts that
// back when given an empty function.
std::function<QDate(const QDate&)>& DatumDialog()
{
    static std::function<QDate(const QDate&)> f = DefaultDatumDialog;
    return f;
}

// Takes a flag for account blocks and a report id; a true result makes the callers rebuild the
// page. Unlike the date dialog it may be set to empty, and the callers then do nothing.
std::function<bool(int, int)>& Customizer()
{
    static std::function<bool(int, int)> f = ExecSchaltzentraleAnpassen;
    return f;
}

QList<QPixmap> ToolPictures()
{
    // 0 hide, 1 block open, 2 block closed, 3 settings: small white signs on the header strip.
    QList<QPixmap> list;
    // The position in the list is the meaning of the picture, so the order of the cases must not
    // change.
    for (int i = 0; i < 4; ++i) {
        QPixmap pm(14, 14);
        // A new QPixmap has undefined content and would show stray pixels around the sign without
        // this.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(QPen(Qt::white, 2));
        switch (i) {
        case 0:
            p.drawLine(3, 3, 11, 11);
            p.drawLine(11, 3, 3, 11);
            break;
        case 1:
            p.drawLine(3, 9, 7, 5);
            p.drawLine(7, 5, 11, 9);
            break;
        case 2:
            p.drawLine(3, 5, 7, 9);
            p.drawLine(7, 9, 11, 5);
            break;
        default:
            p.drawEllipse(QPoint(7, 7), 4, 4);
            break;
        }
        list.append(pm);
    }
    return list;
}

} // namespace

// Null while no form exists, so callers test it before use.
TFormSchaltzentrale* FormSchaltzentrale()
{
    return Page::Form();
}

// An empty function switches this step of RefreshPage off.
void TFormSchaltzentrale::SetDueProcessor(std::function<void()> processor)
{
    DueProcessor() = std::move(processor);
}

void TFormSchaltzentrale::SetCustomizer(std::function<bool(int, int)> customizer)
{
    Customizer() = std::move(customizer);
}

void TFormSchaltzentrale::SetDatumDialog(std::function<QDate(const QDate&)> dialog)
{
    DatumDialog() = dialog ? std::move(dialog) : DefaultDatumDialog;
}

// Builds the widgets first and connects the signals last, so the starting values set on the way
// trigger neither UpdateKontostand nor SetDatum. No blocks are built here; they come with the
// first RefreshPage.
TFormSchaltzentrale::TFormSchaltzentrale(QWidget* parent) : TPXForm(QStringLiteral("FormSchaltzentrale"), parent)
{
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"));
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;
    v->setSpacing(0);

    auto* header = new controls::TVeltrumClientHeader(PanelForm);
    header->setObjectName(QStringLiteral("PanelUeberschrift"));
    // The header brings its own layout (its frame lines); the row goes into it.
    auto* h = new QHBoxLayout;
    // Position 2 puts the row between the header's own lines. A header without a box layout takes
    // the row as its layout.
    if (auto* own = qobject_cast<QBoxLayout*>(header->layout()))
        own->insertLayout(2, h);
    else
        header->setLayout(h);
    h->setContentsMargins(8, 0, 8, 0);
    auto* caption = new QLabel(QStringLiteral("Meine Finanzen"), header);
    QFont f = caption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    caption->setFont(f);
    h->addWidget(caption);
    h->addStretch();
    cbWahl = new QComboBox(header);
    // The order matters: UpdateKontostand takes index 1 as Barmittel and anything else as
    // Vermögen.
    cbWahl->addItems({QStringLiteral("Vermögen"), QStringLiteral("Barmittel")});
    h->addWidget(cbWahl);
    LBDatumKontostand = new QLabel(QStringLiteral("am"), header);
    h->addWidget(LBDatumKontostand);
    dtedDatum = new QDateEdit(header);
    dtedDatum->setCalendarPopup(true);
    dtedDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtedDatum->setDate(platform::now().date());
    h->addWidget(dtedDatum);
    LabelKontostand = new QLineEdit(header);
    LabelKontostand->setReadOnly(true);
    LabelKontostand->setAlignment(Qt::AlignRight);
    LabelKontostand->setMinimumWidth(130);
    h->addWidget(LabelKontostand);
    v->addWidget(header);

    ScrollBox1 = new QScrollArea(PanelForm);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    m_blocks = new QWidget;
    m_blocks->setObjectName(QStringLiteral("ScrollBox1Inhalt"));
    m_blocks->setAutoFillBackground(true);
    QPalette pal = m_blocks->palette();
    const PxColor bg = faColor(QStringLiteral("faHintergrund0"));
    // The colour has red in its lowest byte: 0x123456 becomes red 0x56, green 0x34, blue 0x12.
    // QColor's own integer form has red and blue the other way round, hence the split into bytes.
    pal.setColor(QPalette::Window, QColor(int(bg & 0xFF), int((bg >> 8) & 0xFF), int((bg >> 16) & 0xFF)));
    m_blocks->setPalette(pal);
    ScrollBox1->setWidget(m_blocks);
    // The scroll area leaves the size of m_blocks alone; the controller gets both the content and
    // the viewport to lay the blocks out.
    ScrollBox1->setWidgetResizable(false);
    v->addWidget(ScrollBox1, 1);

    // From here on events can reach eventFilter although the controller is made two lines later,
    // which is why the filter tests m_controller.
    ScrollBox1->viewport()->installEventFilter(this);
    ScrollBox1->installEventFilter(this);
    m_controller = std::make_unique<TPXPanelController>(m_blocks, ScrollBox1->viewport());
    m_controller->SetImagesControl(ToolPictures());
    // Both callbacks hold a bare this. That holds because the form owns the controller and resets
    // it in its destructor.
    m_controller->OnHide = [this](TPXPanel* p) { HideBlock(p); };
    m_controller->OnCustomize = [this](TPXPanel* p) { CustomizeBlock(p); };

    connect(cbWahl, &QComboBox::currentIndexChanged, this, [this] { UpdateKontostand(); });
    // Reacts to the user's choice of a date; code that sets the field raises m_building first, or
    // it would come back into SetDatum.
    connect(dtedDatum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_building)
            SetDatum(d);
    });
}

// Takes things down in the order of their use: first the event filters, then the controller, then
// the panel, and last the registration of the form.
TFormSchaltzentrale::~TFormSchaltzentrale()
{
    // The scroll box goes before this object's QObject part; its events must not reach the filter.
    ScrollBox1->viewport()->removeEventFilter(this);
    ScrollBox1->removeEventFilter(this);
    // The controller works on m_blocks and the viewport, which lie inside PanelForm, so it has to
    // go while they still exist.
    m_controller.reset();
    // A page still docked in the page host goes with its form.
    if (PanelForm && PanelForm->parentWidget() != this)
        delete PanelForm;
    Page::Unregister(this);
}

// Moves the page to another date; an invalid day means today. The field and m_asOf are brought
// into step here, whether the call comes from the field itself or from KontoStandAm.
void TFormSchaltzentrale::SetDatum(const QDate& day)
{
    const QDate d = day.isValid() ? day : platform::now().date();
    // Today is kept as 0.0, any other date as the end of its day: day number 45000 becomes
    // 45000.99999, which still covers a booking at 45000.5.
    const double asOf = d == platform::now().date() ? 0.0 : toDayNumber(d) + 0.99999;
    // A date that cannot be shown is refused before m_asOf changes, and the field goes back to the
    // date the page still shows. The flag is needed, as setDate emits dateChanged.
    if (!TKontenlisteBlock::StichtagZeigbar(asOf)) {
        MsgBox(TKontenlisteBlock::ZukunftHinweis(), mtInformation, mbOk);
        m_building = true;
        dtedDatum->setDate(m_asOf == 0.0 ? platform::now().date() : dateFromDayNumber(m_asOf));
        m_building = false;
        return;
    }
    // Differs when the date came from the dialog or was invalid; after a change in the field
    // itself the two are already equal.
    if (dtedDatum->date() != d) {
        m_building = true;
        dtedDatum->setDate(d);
        m_building = false;
    }
    // The same date again would rebuild the page and add a needless history entry.
    if (asOf == m_asOf)
        return;
    m_asOf = asOf;
    ShowPage(-1, 0);
}

// Mode -1 keeps the chosen date, any other mode goes back to today, and mode 1 also restores the
// standard arrangement. After that the history entry is written and the page is built.
void TFormSchaltzentrale::ShowPage(int mode, int param2)
{
    if (mode != -1) {
        m_building = true;
        dtedDatum->setDate(platform::now().date());
        m_building = false;
        m_asOf = 0.0;
    }
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Monitorseite"), [](qintptr a, qintptr b) { Page::Show(int(a), int(b)); });
    // Going back later must not reset the arrangement again: the entry remembers a plain show.
    if (mode != -1)
        h.SetParam(mode == 1 ? 0 : mode);
    // The value of param2 is not used for building the page; it goes into the history entry and
    // comes back through Page::Show.
    h.SetParam2(param2);
    // The history calls these for refreshing and printing. They are bound through Page::OnForm and
    // not to this object directly.
    h.SetRefreshProc(Page::OnForm(&TFormSchaltzentrale::RefreshPage));
    h.SetPrintProc(Page::OnForm(&TFormSchaltzentrale::Drucken));
    h.AddHistory(PanelForm);

    // Has to come before RefreshPage, because BuildBlocks reads the stored rows that the standard
    // arrangement changes.
    if (mode == 1 || !StandardAnsichtDone())
        SetStandardAnsicht();
    RefreshPage();
    ShowHelpTopic(QStringLiteral("Startseite"));
    SchreibeUserHistory(QStringLiteral("FormSchaltzentrale.Monitor"));
}

// Rebuilds the page in place, without a history entry and with the date kept. The blocks must be
// built before they are arranged.
void TFormSchaltzentrale::RefreshPage()
{
    // The old value is put back instead of false, so a caller that has already raised the flag
    // keeps it. The guard is needed because a lower maximum can move the date and emit
    // dateChanged.
    const bool building = m_building;
    m_building = true;
    dtedDatum->setMaximumDate(LetztesZeigbaresDatum());
    m_building = building;
    // Runs before the blocks are built, so they read the data as the processor leaves it.
    if (DueProcessor())
        DueProcessor()();
    BuildBlocks();
    m_controller->Arrange();
    UpdateKontostand();
    FillArbeitsbereich();
    PostSteuerBerechnung();
}

void TFormSchaltzentrale::PostSteuerBerechnung()
{
    m_controller->PostSteuerBerechnung();
}

// Clears the work area and fills it anew at each refresh, so the entries follow the current state.
// Clicks come back as an anchor text to ArbeitsbereichClick.
void TFormSchaltzentrale::FillArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The work area is a single shared object and may outlive this form; the QPointer turns a late
    // click into nothing.
    QPointer<TFormSchaltzentrale> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool&) {
        if (self)
            self->ArbeitsbereichClick(anchor);
    }, this);
    w.SetHideIcons(false);
    TDzoBerichte* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    // Without the report table the flag is simply false and the entries are made as if there were
    // no such reports.
    for (const StartWorkAreaEntry& e : StartPageArbeitsbereich(berichte && berichte->CountAnsicht7() > 0))
        w.AddItemEnabled(e.icon, e.anchor, e.caption, true, e.enabled);
    w.SetTitle(QStringLiteral(" Schaltzentrale"));
    w.Render();
}

bool TFormSchaltzentrale::Drucken()
{
    // The page as it stands, every block, also those scrolled out of view.
    QWidget* inhalt = ScrollBox1 && ScrollBox1->widget() ? ScrollBox1->widget() : PanelForm;
    // The picture holds the scrolled content without the header, so the title has to carry the
    // choice and the date.
    TBildDruck bericht(QStringLiteral("Meine Finanzen - ") + cbWahl->currentText() + QStringLiteral(" am ") +
                           dtedDatum->date().toString(QStringLiteral("dd.MM.yyyy")),
                       inhalt ? inhalt->grab().toImage() : QImage());
    return BerichtDrucken(bericht);
}

// Gives up when ExportPdfStart returns false; after a successful start ExportPdfEnd is called in
// every case. The heading repeats the choice, date and total because the blocks are exported
// without the page header.
bool TFormSchaltzentrale::PdfAusgabe()
{
    if (!ExportPdfStart(0))
        return false;
    if (TObjExportToPDF* doc = PdfExport()) {
        doc->AddTrennlinien(QStringLiteral("Meine Finanzen\r\n") + cbWahl->currentText() + QStringLiteral(" am ")
                            + dtedDatum->date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("   ")
                            + LabelKontostand->text());
        m_controller->ExportPDF(*doc);
    }
    ExportPdfEnd();
    return true;
}

// Offers the date now shown as the preset; a cancelled dialog leaves the page as it is.
void TFormSchaltzentrale::KontoStandAm()
{
    const QDate preset = m_asOf == 0.0 ? platform::now().date() : dateFromDayNumber(m_asOf);
    const QDate chosen = DatumDialog() ? DatumDialog()(preset) : QDate();
    if (!chosen.isValid())
        return;
    SetDatum(chosen);
}

// Queued, because the callers run inside a callback of a panel and the rebuild clears the
// controller's blocks, that panel among them. Qt drops the call if the form is destroyed before it
// is delivered.
void TFormSchaltzentrale::PostRefresh()
{
    QMetaObject::invokeMethod(this, [this] { RefreshPage(); }, Qt::QueuedConnection);
}

// Turns each stored start row into a block, in the order in which ReadStartRows returns them. Rows
// without a known kind are left out.
void TFormSchaltzentrale::BuildBlocks()
{
    // These two add up the account blocks one by one. The header does not use them;
    // UpdateKontostand asks StartPageTotal instead.
    m_vermoegen = 0.0;
    m_barmittel = 0.0;
    m_controller->Clear();
    m_controller->SingleColumnLimit = 330;
    m_controller->FooterBits = ObjUser().GetSchaltzentraleFooter();
    for (const StartBlockRow& row : ReadStartRows(true)) {
        const int kind = StartBlockKind(row.typ, row.berichtId);
        if (kind < 0)
            continue;
        // Title, accounts and date are state of the controller that AddBlock does not take as
        // arguments, so they must be set before it.
        m_controller->SetTitel(row.titel);
        // Other kinds of block get an empty list, or the accounts of the row before would stay set
        // for them.
        m_controller->SetKonten(IsKontoBlockTyp(row.typ) ? row.kontoIds : QList<int>());
        m_controller->AsOf = m_asOf;
        m_controller->AddBlock(kind, row.berichtId);
        if (IsKontoBlockTyp(row.typ)) {
            m_vermoegen += m_controller->Vermoegen();
            m_barmittel += m_controller->Barmittel();
        }
    }
}

// Runs after each rebuild and on a change of the choice box, which needs no new blocks since only
// the total depends on it.
void TFormSchaltzentrale::UpdateKontostand()
{
    // Every account counts once, today and at any other date.
    m_total = StartPageTotal(cbWahl->currentIndex() == 1, m_asOf);
    LabelKontostand->setText(FormatStartTotal(m_total));
    QPalette pal = LabelKontostand->palette();
    const PxColor c = faColor(QStringLiteral("fa_textfarbe"));
    // The sign is tested on the amount in cents and not on the double. Otherwise the theme's text
    // colour is used, again with red in the lowest byte.
    pal.setColor(QPalette::Text, toCents(m_total) < 0 ? QColor(Qt::red) : QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    LabelKontostand->setPalette(pal);
}

// Watches the scroll box and its viewport: a new size arranges the blocks again, the wheel scrolls
// by the page's own step. All else goes to the base class.
bool TFormSchaltzentrale::eventFilter(QObject* o, QEvent* e)
{
    // Returns false so that the scroll area still handles its own resize. While m_building is set,
    // no arranging takes place.
    if ((o == ScrollBox1 || o == ScrollBox1->viewport()) && e->type() == QEvent::Resize && m_controller && !m_building) {
        m_controller->Arrange();
        return false;
    }
    if (o == ScrollBox1->viewport() && e->type() == QEvent::Wheel) {
        // One remainder for the whole run, so slow wheels still move the page.
        static int remainder = 0;
        const int pixels = StartPageWheelPixels(remainder, static_cast<QWheelEvent*>(e)->angleDelta().y());
        // A positive angle means the wheel turned away from the user, which moves the page up,
        // hence the minus. The scroll bar keeps the value within its range.
        ScrollBox1->verticalScrollBar()->setValue(ScrollBox1->verticalScrollBar()->value() - pixels);
        // Reports the event as handled, or the scroll area would scroll a second time.
        return true;
    }
    return TPXForm::eventFilter(o, e);
}

// Covers a change of the form's own size; an event that arrives before the controller exists is
// passed over.
void TFormSchaltzentrale::resizeEvent(QResizeEvent* e)
{
    TPXForm::resizeEvent(e);
    if (m_controller)
        m_controller->Arrange();
}

// Hides a block for good by setting Anzeige to 0 in its report record, so the next build leaves it
// out. Without the table or the record nothing happens.
void TFormSchaltzentrale::HideBlock(TPXPanel* panel)
{
    TDzoBerichte* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    const int id = panel->BerichtID;
    if (!berichte)
        return;
    // An old filter could hide the record from Seek, so the condition is cleared and the table
    // read again first.
    berichte->SetWhere(QString());
    berichte->Refresh();
    if (!berichte->Seek(id))
        return;
    berichte->Edit();
    berichte->SetAnzeige(0);
    berichte->Post();
    PostRefresh();
}

// Opens the settings for one block. An account block of type 7 with BerichtID 12 calls the
// customizer with (1, 12), a block of type 3 with (0, 0).
void TFormSchaltzentrale::CustomizeBlock(TPXPanel* panel)
{
    if (!Customizer())
        return;
    const bool kontoBlock = panel->aType == 1 || panel->aType == 7 || panel->aType == 8 || panel->aType == 9;
    if (Customizer()(kontoBlock ? 1 : 0, kontoBlock ? panel->BerichtID : 0))
        PostRefresh();
}

// Maps the anchor of a clicked entry to its action. An anchor that matches no branch is logged and
// has no further effect. Branches that change what the page shows rebuild it through ShowPage.
void TFormSchaltzentrale::ArbeitsbereichClick(const QString& anchor)
{
    LogUserAction(QStringLiteral("Popup klick: ") + anchor);
    if (anchor == QLatin1String("mAnpassen")) {
        // Mode -1 keeps the chosen date while the new arrangement is shown.
        if (Customizer() && Customizer()(0, 0))
            ShowPage(-1, 0);
    } else if (anchor == QLatin1String("mStandardAnsicht")) {
        // Needs an explicit yes, since mode 1 resets the arrangement of the blocks and also brings
        // the date back to today.
        if (MsgBox(QStringLiteral("In der Standardansicht werden alle Konten/Depots in die Standardblöcke zurückversetzt.\r\n"
                                  "Die selbst erstellten Blöcke werden geleert und ausgeblendet. \r\n"
                                  "Spezielle Auswertungen und Sonstige Ansichten werden von der Startseite entfernt.\r\n\r\n"
                                  "Möchten Sie wirklich fortfahren?"),
                   mtConfirmation, mbYesNo)
            == mrYes)
            ShowPage(1, 0);
    } else if (anchor == QLatin1String("mKontoLoeschen")) {
        DeleteKontoFromStartPage(SelectedKontoID);
        ShowPage(-1, 0);
    } else if (anchor == QLatin1String("PanelStandard") || anchor == QLatin1String("PanelAssistent")) {
        // Both anchors show the page for today; they differ in param2, 1 for PanelAssistent and 0
        // for PanelStandard.
        ShowPage(0, anchor == QLatin1String("PanelAssistent") ? 1 : 0);
    } else if (anchor == QLatin1String("mAuswertungUebersicht")) {
        DispatchCommand(QStringLiteral("mUebersichtAuswertung"));
    } else if (anchor == QLatin1String("mMeineBerichte") || anchor == QLatin1String("mPlanungUebersicht")
               || anchor == QLatin1String("mNeueePayAuftrag") || anchor == QLatin1String("mEUUeberweisung")) {
        // These anchors are command names themselves and go through unchanged, while other
        // branches translate theirs.
        DispatchCommand(anchor);
    } else if (anchor == QLatin1String("mTermin")) {
        // The cast gives null when the main window is of another class, and the click then does
        // nothing.
        if (auto* main = qobject_cast<TFormMain*>(MainWindow()))
            main->PostMenuCommand(4, 0);
    } else if (anchor == QLatin1String("mDTOpen")) {
        DatentresorVerwalten();
    } else if (anchor == QLatin1String("mDepotabfrage")) {
        MsgBox(QStringLiteral("Dieser Bereich ist in der derzeitigen Version noch nicht freigegeben!"), mtInformation, mbOk);
    } else if (anchor == QLatin1String("mTrandorKunde") || anchor == QLatin1String("mImportTrandor")
               || anchor == QLatin1String("mExportTrandor") || anchor == QLatin1String("mTrandor")
               || anchor == QLatin1String("mSuchen")) {
        MsgBox(QStringLiteral("Dieser Bereich ist in der derzeitigen Version noch nicht zum \r\nTesten freigegeben!"), mtInformation,
               mbOk);
    } else if (anchor == QLatin1String("mNeuerBeleg")) {
        DispatchCommand(QStringLiteral("btnNeuerBeleg"));
    } else if (anchor == QLatin1String("mNeuerDauerAuftrag")) {
        DispatchCommand(QStringLiteral("mDauerauftrag"));
    } else if (anchor == QLatin1String("mNeuerAuftrag")) {
        DispatchCommand(QStringLiteral("btnNeuerAuftrag"));
    } else if (anchor == QLatin1String("mNeuerAuftragZahlung")) {
        DispatchCommand(QStringLiteral("mRegelmBuch"));
    } else if (anchor == QLatin1String("mNeuesKonto")) {
        DispatchCommand(QStringLiteral("mNeuesKonto"));
    } else if (anchor == QLatin1String("mNeuesDepot")) {
        // The action may run for a while and the page may be gone when it returns, so the form is
        // tested before use. A result of 0 or less leaves the page as it is.
        QPointer<TFormSchaltzentrale> self(this);
        if (RunMainAction(action::KontoAnlegenDepot, -1) > 0 && self)
            self->ShowPage(-1, 0);
    } else if (anchor == QLatin1String("mKontoBearbeiten")) {
        DispatchCommand(QStringLiteral("btnKontoverwaltung"));
    } else if (anchor == QLatin1String("mAktual") || anchor == QLatin1String("mKontenAktualisieren")) {
        DispatchCommand(QStringLiteral("btnKontenAbrufen"));
    } else if (anchor == QString::fromUtf8("mSteuerschätzer")) {
        // The anchor contains an umlaut and is compared through fromUtf8; QLatin1String would read
        // its two bytes as two characters.
        DispatchCommand(QStringLiteral("mSteuerVorschau"));
        PostSteuerBerechnung();
    } else if (anchor == QLatin1String("mPlanungsbuchung")) {
        // Flips the setting and saves it before the page is built again, so the blocks are read
        // with the new value.
        ObjUser().SetVirtuell(!ObjUser().GetVirtuell());
        ObjUser().Speichern();
        ShowPage(-1, 0);
    } else if (anchor == QLatin1String("SetAssistentStartseite") || anchor == QLatin1String("SetStandardStartseite")) {
        ObjUser().SetAssiStart(anchor == QLatin1String("SetAssistentStartseite"));
    } else if (anchor == QLatin1String("HilfeSteu")) {
        // The hint is an action that other code may or may not register; without it the user gets
        // a message instead.
        if (HasMainAction(action::SteuerHinweis))
            RunMainAction(action::SteuerHinweis, 0);
        else
            MsgBox(kNichtVerfuegbar + QStringLiteral("Informationen zur Steuervorschau"), mtInformation, mbOk);
    } else if (anchor == QLatin1String("Video")) {
        ExecuteDokument(QStringLiteral("tutorial"), QDir(GetExePath()).filePath(QStringLiteral("Videos")),
                        {QStringLiteral("8")}, false);
    } else if (anchor == QLatin1String("mKontoStandAm")) {
        KontoStandAm();
    } else if (anchor == QLatin1String("mPdfAusgabe")) {
        PdfAusgabe();
    }
}

namespace frmSchaltzentrale {

QWidget* generateForm() { return Page::Generate(); }
void destroyForm() { Page::Destroy(); }
void showForm(int mode, int param2) { Page::Show(mode, param2); }

} // namespace frmSchaltzentrale

// Connects the start page to the shell: block contents, the hook for deleting vault entries, the
// page host and three actions. No form is made here; the first ShowStartseite does that.
void InstallStartPage(QWidget* pageHost)
{
    RegisterStartBlockContents();
    SetStartVaultDeleteHook([](const StartVaultEntry& e) {
        // The vault is opened first, as the entry is deleted from it in the next step.
        TresorOpen(false);
        TresorDeleteEntry(e.kontoname, e.kontonummer, e.blz, e.zugangsArt, e.waehrung);
    });
    TObjHistory& h = TObjHistory::Instance();
    // A host that is already set stays, so the call does not move the pages to another widget.
    if (!h.Host())
        h.SetHost(pageHost);
    // Makes the form before showing it. Mode 0 shows the page for today, and the action's
    // parameter travels on as param2.
    RegisterMainAction(action::ShowStartseite, [](int param) {
        frmSchaltzentrale::generateForm();
        frmSchaltzentrale::showForm(0, param);
        return 1;
    });
    // Places the existing blocks again without reading any data; without a form it does nothing
    // and still returns 1.
    RegisterMainAction(action::StartseiteLayout, [](int) {
        if (TFormSchaltzentrale* form = FormSchaltzentrale())
            form->Controller()->Arrange();
        return 1;
    });
    // Reads everything again in the form that is already there, keeping its date and the history.
    // It does not create a form.
    RegisterMainAction(action::StartseiteNeuAufbauen, [](int) {
        if (TFormSchaltzentrale* form = FormSchaltzentrale())
            form->RefreshPage();
        return 1;
    });
}

} // namespace px::shell
