#include "taxview/ui/taxviewerMain.h"

#include "base/MsgBox.h"
#include "controls/set/uVeltrumHtml.h"
#include "taxview/ui/pages/AbzuegeFrame.h"
#include "taxview/ui/pages/EinkuenfteFrame.h"
#include "taxview/ui/pages/ErgebnisFrame.h"
#include "taxview/ui/pages/GrunddatenFrame.h"
#include "taxview/ui/pages/SonderausgabenFrame.h"
#include "taxview/ui/pages/uSeitenArbeit.h"
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerKern.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace px::taxview {

namespace {

TSteuerFrame* EingebauteSeite(int type, QWidget* parent)
{
    if (TSteuerFrame* p = ArbeitnehmerSeite(type, parent))
        return p;
    switch (type) {
    case frmt_result: return new TErgebnisFrame(parent);
    case frmt_overview: return new TUeberblickFrame(parent);
    case frmt_grunddaten: return new TGrunddatenFrame(parent);
    case frmt_sonderausgaben: return new TSonderausgabenFrame(parent);
    case frmt_versicherungen: return new TVersicherungenFrame(parent);
    case frmt_abzuege: return new TAbzuegeFrame(parent);
    case frmt_einkuenfte: return new TEinkuenfteFrame(parent);
    default: return new TFehlendeSeite(parent, type);
    }
}

} // namespace

TFormSteuer::TFormSteuer(TSteuerKern& kern, bool onTop, QWidget* parent) : QDialog(parent), m_kern(kern), m_onTop(onTop)
{
    SeitenFabrik = EingebauteSeite;
    setObjectName(QStringLiteral("FormTaxviewer"));
    setWindowTitle(QStringLiteral("Steuervorschau"));
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(742, 475);

    auto* links = new QWidget(this);
    auto* lv = new QVBoxLayout(links);
    AdvPanelMenu = new QLabel(links);
    AdvPanelMenu->setObjectName(QStringLiteral("AdvPanelMenu"));
    {
        // As wide as the longest caption with its picture and indent, never cut ("Einnahmen Arbeitnehmer").
        QFont fett = AdvPanelMenu->font();
        fett.setBold(true);
        const QFontMetrics fm(fett);
        int breite = fm.horizontalAdvance(QStringLiteral("Über Steuervorschau"));
        for (const TFrameTypeInfo& i : FrameTypes())
            breite = std::max(breite, fm.horizontalAdvance(QString::fromUtf8(i.menu)));
        links->setFixedWidth(std::max(160, breite + 64));
    }
    AdvPanelMenu->setTextFormat(Qt::RichText);
    AdvPanelMenu->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    AdvPanelMenu->setWordWrap(false);
    connect(AdvPanelMenu, &QLabel::linkActivated, this, &TFormSteuer::HandleAnchor);
    lv->addWidget(AdvPanelMenu, 1);
    LabelInfo = new QLabel(links);
    LabelErgebnis = new QLabel(links);
    // A year without a figure says which years are computed, in words.
    LabelInfo->setWordWrap(true);
    LabelErgebnis->setWordWrap(true);
    lv->addWidget(LabelInfo);
    lv->addWidget(LabelErgebnis);
    auto* trenner = new QFrame(this);
    trenner->setFrameShape(QFrame::VLine);
    trenner->setFixedWidth(2);
    PanelContent = new QWidget(this);
    PanelContent->setObjectName(QStringLiteral("PanelContent"));
    m_content = new QVBoxLayout(PanelContent);
    m_content->setContentsMargins(0, 0, 0, 0);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(links);
    h->addWidget(trenner);
    h->addWidget(PanelContent, 1);
    StyleForm(this);
    for (QLabel* l : {LabelInfo, LabelErgebnis}) {
        QFont f = SteuerFont();
        f.setBold(true);
        f.setUnderline(l == LabelInfo);
        l->setFont(f);
        l->setProperty("tag", 1);
    }

    // The form's own keys: exactly Ctrl and Shift.
    for (int key : {int(Qt::Key_E), int(Qt::Key_I), int(Qt::Key_L), int(Qt::Key_S), int(Qt::Key_F5)}) {
        auto* s = new QShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key(key))), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, key] { FormKey(key); });
    }

    m_kern.NachBerechnung = [this] { ZeigeErgebnis(); };
    m_kern.NachLaden = [this] {
        if (m_page)
            m_page->LoadFrame();
        Titel();
    };
}

TFormSteuer::~TFormSteuer()
{
    m_kern.NachBerechnung = nullptr;
    m_kern.NachLaden = nullptr;
    delete m_page.data();
}

void TFormSteuer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_gezeigt) {
        m_gezeigt = true;
        // After the window stands and its loop runs: loading may ask or report in boxes of its own.
        QMetaObject::invokeMethod(this, &TFormSteuer::FormShow, Qt::QueuedConnection);
    }
}

void TFormSteuer::FormShow()
{
    if (!m_kern.bibliothekGeladen)
        m_kern.HandleError(-10, m_kern.optionen.steuerBibliothek, true);
    m_kern.LoadData(false);
    ShowFrame(frmt_overview);
    BuildMenu();
    raise();
    activateWindow();
}

void TFormSteuer::BuildMenu()
{
    m_menu.ClearEntries();
    m_menu.AddHeader(QStringLiteral("Steuervorschau"));
    for (int t : {frmt_overview, frmt_grunddaten, frmt_einnahmen, frmt_fahrten, frmt_werbungskosten, frmt_einkuenfte,
                  frmt_versicherungen, frmt_sonderausgaben, frmt_abzuege})
        for (const TFrameTypeInfo& i : FrameTypes())
            if (i.id == t)
                m_menu.AddLink(QString::fromUtf8(i.menu), QString::fromLatin1(i.name), i.bild);
    m_menu.AddBreak();
    m_menu.AddLink(QStringLiteral("Über Steuervorschau"), QStringLiteral("frma_about"), 7);
    // The tutorial's start where its player is installed.
    if (m_kern.tutorial.verfuegbar)
        m_menu.AddLink(QStringLiteral("Videoeinführung"), QStringLiteral("frma_play_video"), 9);
    AdvPanelMenu->setText(controls::MiniHtmlToRichText(m_menu.GetHTML(), &SteuerMenuBild));
}

void TFormSteuer::Titel()
{
    if (m_captionFormat.isEmpty())
        return;
    QString t = m_captionFormat.arg(m_kern.jahr);
    if (m_kern.MitDateien())
        t += QStringLiteral(" - ohne Datenbank (Dateien steuer.xml und steueritems.xml)");
    setWindowTitle(t);
}

void TFormSteuer::ShowFrame(int type)
{
    // No pending events run here: a second click must not build a second page meanwhile.
    if (type >= frmt_grunddaten && type <= frmt_versicherungen) {
        TSteuerFrame* page = SeitenFabrik(type, PanelContent);
        page->FrameCallback = [this](int t, int a, const QString& s) { return DoFrameCallback(t, a, s); };
        page->Kern = &m_kern;
        page->StayOnTop = m_onTop;
        if (auto* r = qobject_cast<TErgebnisFrame*>(page))
            r->Report = m_kern.Log().ReportText();
        m_content->addWidget(page);
        page->show();
        m_page = page;
        page->LoadFrame();
        for (const TFrameTypeInfo& i : FrameTypes())
            if (i.id == type)
                m_captionFormat = QString::fromUtf8(i.caption);
        Titel();
    } else {
        m_page = nullptr;
    }
    m_pageType = type;
}

void TFormSteuer::FreeFrame(TSteuerFrame* page)
{
    if (page) {
        page->hide();
        m_content->removeWidget(page);
        // Freed once the event it may have called back from is over.
        page->deleteLater();
    }
    if (page == m_page)
        m_page = nullptr;
    m_pageType = frmt_none;
}

bool TFormSteuer::AenderungenVerwerfen()
{
    return MyMessageDlg(UngespeichertFrage(), mtConfirmation, mbOk | mbCancel) == mrOk;
}

void TFormSteuer::HandleAnchor(const QString& name)
{
    const int t = GetFrameType(name);
    if (t == frmt_none) {
        DoFrameAction(GetFrameAction(name));
        return;
    }
    if (t == m_pageType)
        return;
    if (m_page && m_page->IsModified() && !AenderungenVerwerfen())
        return;
    FreeFrame(m_page);
    ShowFrame(t);
}

bool TFormSteuer::DoFrameCallback(int, int action, const QString&)
{
    return DoFrameAction(action);
}

bool TFormSteuer::LadenUndRechnen(bool ok)
{
    m_kern.DoSteuerberechnung();
    if (m_page)
        m_page->LoadFrame();
    return ok;
}

bool TFormSteuer::DoFrameAction(int action)
{
    m_lastAction = action;
    switch (action) {
    case frma_working: return true;
    case frma_close: done(QDialog::Accepted); return true;
    case frma_confirm: {
        if (!m_page)
            return false;
        if (!m_page->ApplyFrame()) {
            m_page->ApplyRefused();
            return false;
        }
        const bool r = m_kern.SaveData();
        // Saved under the old year first; then the new year is loaded and computed.
        if (m_pageType == frmt_grunddaten)
            m_kern.SetSteuerjahr(m_kern.fall.grunddaten.steuerjahr);
        m_kern.DoSteuerberechnung();
        Titel();
        return r;
    }
    case frma_save: return m_kern.SaveUserXML();
    case frma_load: return LadenUndRechnen(m_kern.LoadUserXML());
    case frma_save_xml: return m_kern.SaveItemsXML();
    case frma_load_xml: return LadenUndRechnen(m_kern.LoadItemsXML());
    case frma_save_all: return m_kern.SaveAllXML();
    case frma_load_all: return m_kern.LoadAllXML();
    case frma_load_db_user: return LadenUndRechnen(m_kern.DoLoadUserDB());
    case frma_save_db_user: return m_kern.DoSaveUserDB();
    case frma_load_db_steuer: return LadenUndRechnen(m_kern.DoLoadSteuerDB());
    case frma_save_db_steuer: return m_kern.DoSaveSteuerDB();
    case frma_load_db: return m_kern.LoadAllDB();
    case frma_save_db: return m_kern.SaveAllDB();
    case frma_result: {
        TSteuerFrame* vorher = m_page;
        if (vorher)
            vorher->hide();
        ShowFrame(frmt_result);
        if (vorher) {
            m_content->removeWidget(vorher);
            vorher->deleteLater();
        }
        return true;
    }
    case frma_about: ShowAbout(); return true;
    case frma_play_video:
        m_kern.StartTutorial();
        return false;
    default: return false;
    }
}

void TFormSteuer::ShowAbout()
{
    TSteuerAboutDlg dlg(m_kern.optionen, m_onTop, this);
    dlg.exec();
}

bool TFormSteuer::FormKey(int key)
{
    const auto frei = [this] { return !m_page->IsModified() || AenderungenVerwerfen(); };
    switch (key) {
    case Qt::Key_I: ShowAbout(); return true;
    case Qt::Key_E:
        if (!m_page || m_pageType == frmt_result)
            return false;
        return frei() && DoFrameAction(frma_result);
    case Qt::Key_L:
        if (!m_page)
            return false;
        return frei() && DoFrameAction(frma_load_all);
    case Qt::Key_S: return m_page && DoFrameAction(frma_save_all);
    case Qt::Key_F5:
        if (!m_page)
            return false;
        return frei() && m_kern.LoadData(false);
    default: return false;
    }
}

void TFormSteuer::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        ZeigeSteuerHilfe(QStringLiteral("FORMTAXVIEWER"), this);
        return;
    }
    // Escape closes like "&Schließen"; Enter does not end the dialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void TFormSteuer::done(int r)
{
    // Closing by button, Escape or the window's close box asks about unsaved changes, as a page switch does.
    if (m_page && m_page->IsModified() && !AenderungenVerwerfen())
        return;
    QDialog::done(r);
}

void TFormSteuer::ZeigeErgebnis()
{
    const TBerechnungsErgebnis& e = m_kern.letzteBerechnung;
    LabelInfo->setText(e.labelInfo);
    LabelErgebnis->setText(e.labelErgebnis);
    LabelErgebnis->setStyleSheet(e.nachzahlung ? QStringLiteral("color: red") : QString());
}

} // namespace px::taxview
