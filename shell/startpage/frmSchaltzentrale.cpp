#include "shell/startpage/frmSchaltzentrale.h"

#include "shell/start/StartBlockWidgets.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/startpage/uTPXPanel.h"
#include "data/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "shell/base/ExceptionLog.h"
#include "shell/base/MsgBox.h"
#include "shell/base/NumberDate.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"
#include "shell/startpage/frmSchaltzentraleAnpassen.h"
#include "shell/startpage/uObjPanelController.h"
#include "shell/startpage/uStartBlocks.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"

#include <QComboBox>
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

QPointer<TFormSchaltzentrale>& Instance()
{
    static QPointer<TFormSchaltzentrale> form;
    return form;
}

std::function<void()>& DueProcessor()
{
    static std::function<void()> f;
    return f;
}

std::function<bool(int, int)>& Customizer()
{
    static std::function<bool(int, int)> f = ExecSchaltzentraleAnpassen;
    return f;
}

QList<QPixmap> ToolPictures()
{
    // 0 hide, 1 block open, 2 block closed, 3 settings: small white signs on the header strip.
    QList<QPixmap> list;
    for (int i = 0; i < 4; ++i) {
        QPixmap pm(14, 14);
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

TFormSchaltzentrale* FormSchaltzentrale()
{
    return Instance().data();
}

void TFormSchaltzentrale::SetDueProcessor(std::function<void()> processor)
{
    DueProcessor() = std::move(processor);
}

void TFormSchaltzentrale::SetCustomizer(std::function<bool(int, int)> customizer)
{
    Customizer() = std::move(customizer);
}

TFormSchaltzentrale::TFormSchaltzentrale(QWidget* parent) : TPXForm(QStringLiteral("FormSchaltzentrale"), parent)
{
    Instance() = this;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PanelForm = new QWidget(this);
    PanelForm->setObjectName(QStringLiteral("PanelForm"));
    outer->addWidget(PanelForm);
    auto* v = new QVBoxLayout(PanelForm);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* header = new controls::TVeltrumClientHeader(PanelForm);
    header->setObjectName(QStringLiteral("PanelUeberschrift"));
    // The header brings its own layout (its frame lines); the row goes into it.
    auto* h = new QHBoxLayout;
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
    pal.setColor(QPalette::Window, QColor(int(bg & 0xFF), int((bg >> 8) & 0xFF), int((bg >> 16) & 0xFF)));
    m_blocks->setPalette(pal);
    ScrollBox1->setWidget(m_blocks);
    ScrollBox1->setWidgetResizable(false);
    v->addWidget(ScrollBox1, 1);

    ScrollBox1->viewport()->installEventFilter(this);
    m_controller = std::make_unique<TPXPanelController>(m_blocks, ScrollBox1->viewport());
    m_controller->SetImagesControl(ToolPictures());
    m_controller->OnHide = [this](TPXPanel* p) { HideBlock(p); };
    m_controller->OnCustomize = [this](TPXPanel* p) { CustomizeBlock(p); };

    connect(cbWahl, &QComboBox::currentIndexChanged, this, [this] { UpdateKontostand(); });
    connect(dtedDatum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_building)
            SetDatum(d);
    });
}

TFormSchaltzentrale::~TFormSchaltzentrale()
{
    m_controller.reset();
}

void TFormSchaltzentrale::SetDatum(const QDate& day)
{
    const QDate d = day.isValid() ? day : platform::now().date();
    const double asOf = d == platform::now().date() ? 0.0 : toDayNumber(d) + 0.99999;
    if (dtedDatum->date() != d) {
        m_building = true;
        dtedDatum->setDate(d);
        m_building = false;
    }
    if (asOf == m_asOf)
        return;
    m_asOf = asOf;
    ShowPage(-1, 0);
}

void TFormSchaltzentrale::ShowPage(int mode, int /*param2*/)
{
    if (mode != -1) {
        m_building = true;
        dtedDatum->setDate(platform::now().date());
        m_building = false;
        m_asOf = 0.0;
    }
    if (mode == 1 || !StandardAnsichtDone())
        SetStandardAnsicht();
    RefreshPage();
    SchreibeUserHistory(QStringLiteral("FormSchaltzentrale.Monitor"));
}

void TFormSchaltzentrale::RefreshPage()
{
    if (DueProcessor())
        DueProcessor()();
    BuildBlocks();
    m_controller->Arrange();
    UpdateKontostand();
}

void TFormSchaltzentrale::PostRefresh()
{
    QMetaObject::invokeMethod(this, [this] { RefreshPage(); }, Qt::QueuedConnection);
}

void TFormSchaltzentrale::BuildBlocks()
{
    m_vermoegen = 0.0;
    m_barmittel = 0.0;
    m_controller->Clear();
    m_controller->SingleColumnLimit = 330;
    m_controller->FooterBits = ObjUser().GetSchaltzentraleFooter();
    for (const StartBlockRow& row : ReadStartRows(true)) {
        const int kind = StartBlockKind(row.typ, row.berichtId);
        if (kind < 0)
            continue;
        m_controller->SetTitel(row.titel);
        m_controller->SetKonten(IsKontoBlockTyp(row.typ) ? row.kontoIds : QList<int>());
        m_controller->AsOf = m_asOf;
        m_controller->AddBlock(kind, row.berichtId);
        if (IsKontoBlockTyp(row.typ)) {
            m_vermoegen += m_controller->Vermoegen();
            m_barmittel += m_controller->Barmittel();
        }
    }
}

void TFormSchaltzentrale::UpdateKontostand()
{
    // Every account counts once, today and at any other date.
    m_total = StartPageTotal(cbWahl->currentIndex() == 1, m_asOf);
    LabelKontostand->setText(FormatStartTotal(m_total));
    QPalette pal = LabelKontostand->palette();
    const PxColor c = faColor(QStringLiteral("fa_textfarbe"));
    pal.setColor(QPalette::Text, toCents(m_total) < 0 ? QColor(Qt::red) : QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    LabelKontostand->setPalette(pal);
}

bool TFormSchaltzentrale::eventFilter(QObject* o, QEvent* e)
{
    if (o == ScrollBox1->viewport() && e->type() == QEvent::Wheel) {
        // One remainder for the whole run, so slow wheels still move the page.
        static int remainder = 0;
        const int pixels = StartPageWheelPixels(remainder, static_cast<QWheelEvent*>(e)->angleDelta().y());
        ScrollBox1->verticalScrollBar()->setValue(ScrollBox1->verticalScrollBar()->value() - pixels);
        return true;
    }
    return TPXForm::eventFilter(o, e);
}

void TFormSchaltzentrale::resizeEvent(QResizeEvent* e)
{
    TPXForm::resizeEvent(e);
    if (m_controller)
        m_controller->Arrange();
}

void TFormSchaltzentrale::HideBlock(TPXPanel* panel)
{
    TDzoBerichte* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    const int id = panel->BerichtID;
    if (!berichte)
        return;
    berichte->SetWhere(QString());
    berichte->Refresh();
    if (!berichte->Seek(id))
        return;
    berichte->Edit();
    berichte->SetAnzeige(0);
    berichte->Post();
    PostRefresh();
}

void TFormSchaltzentrale::CustomizeBlock(TPXPanel* panel)
{
    if (!Customizer())
        return;
    const bool kontoBlock = panel->aType == 1 || panel->aType == 7 || panel->aType == 8 || panel->aType == 9;
    if (Customizer()(kontoBlock ? 1 : 0, kontoBlock ? panel->BerichtID : 0))
        PostRefresh();
}

void TFormSchaltzentrale::ArbeitsbereichClick(const QString& anchor)
{
    LogUserAction(QStringLiteral("Popup klick: ") + anchor);
    if (anchor == QLatin1String("mAnpassen")) {
        if (Customizer() && Customizer()(0, 0))
            ShowPage(-1, 0);
    } else if (anchor == QLatin1String("mStandardAnsicht")) {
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
        ShowPage(0, anchor == QLatin1String("PanelAssistent") ? 1 : 0);
    } else if (anchor == QLatin1String("mAuswertungUebersicht")) {
        DispatchCommand(QStringLiteral("mUebersichtAuswertung"));
    } else if (anchor == QLatin1String("mMeineBerichte") || anchor == QLatin1String("mPlanungUebersicht")
               || anchor == QLatin1String("mNeueePayAuftrag") || anchor == QLatin1String("mEUUeberweisung")) {
        DispatchCommand(anchor);
    } else if (anchor == QLatin1String("mTermin")) {
        if (auto* main = qobject_cast<TFormMain*>(MainWindow()))
            main->PostMenuCommand(4, 0);
    } else if (anchor == QLatin1String("mDTOpen")) {
        TresorOpen(true);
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
    }
}

void InstallStartPage(QWidget* pageHost)
{
    RegisterStartBlockContents();
    SetStartVaultDeleteHook([](const StartVaultEntry& e) {
        TresorOpen(false);
        TresorDeleteEntry(e.kontoname, e.kontonummer, e.blz, e.zugangsArt, e.waehrung);
    });
    QPointer<QWidget> host(pageHost);
    auto page = [host]() -> TFormSchaltzentrale* {
        if (!FormSchaltzentrale()) {
            auto* form = new TFormSchaltzentrale(host);
            form->setWindowFlags(Qt::Widget);
            if (host && host->layout())
                host->layout()->addWidget(form);
        }
        return FormSchaltzentrale();
    };
    RegisterMainAction(action::ShowStartseite, [page](int param) {
        TFormSchaltzentrale* form = page();
        form->show();
        form->ShowPage(0, param);
        return 1;
    });
    RegisterMainAction(action::StartseiteLayout, [](int) {
        if (TFormSchaltzentrale* form = FormSchaltzentrale())
            form->Controller()->Arrange();
        return 1;
    });
    RegisterMainAction(action::StartseiteNeuAufbauen, [](int) {
        if (TFormSchaltzentrale* form = FormSchaltzentrale())
            form->RefreshPage();
        return 1;
    });
}

} // namespace px::shell
