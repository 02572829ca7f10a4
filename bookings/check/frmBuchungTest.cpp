/*
 * Runs a two-page assistant that compares an account's bank turnovers with its bookings and lets
 * the user repair the differences. Entering the second page builds a TObjBuchungstest, hands it
 * callbacks into the form and lets it check the account; those callbacks fill a scrolling list of
 * days, each holding its booking rows. A click on a row's link travels from the row through its
 * day to the form, which passes the repair to the engine. The engine pointer is the shared state:
 * without one, clicks and the final clean-up do nothing. The clean-up has to follow the closing of
 * the dialog, as the entry function at the end does.
 */
#include "bookings/check/frmBuchungTest.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uHistory.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uShellGlobals.h"
#include "shell/startpage/uStartBlocks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace px::bookings {

using namespace px::shell;

namespace {

const QString kKopf1 = QStringLiteral("<B><FONT size=\"9\">Kontoüberprüfung</FONT></B><BR><IND x=\"10\">Abgleich aller Bank-Kontoumsätze mit denen in "
                                      "Korvani Pennox");
const QString kKopf2 = QStringLiteral("<B><FONT size=\"9\">Kontoüberprüfung - Ergebnisse</FONT></B><BR><IND x=\"10\">Überprüfung der Ergebnisse und "
                                      "Einleitung weiterer Schritte.");
// Height shared by the booking rows and the day header.
constexpr int kZeile = 22;
// Matches the 5 pixel left padding in the cells' style sheets; shortening a text subtracts it
// twice, once for each side.
constexpr int kEinzug = 5;

TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

QLabel* Zelle(QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Payee and purpose are foreign text, so plain format keeps Qt from reading markup in them.
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid rgb(130,130,130); padding-left: 5px; background: transparent; }"));
    return l;
}

// Our repair links are written without "=" after href; Qt wants the usual form.
QString LinkHtml(const QString& link)
{
    if (link.isEmpty())
        return {};
    const QString anker = AnkerName(link);
    const qsizetype a = link.indexOf(QLatin1Char('>'));
    const qsizetype b = link.lastIndexOf(QLatin1String("</a>"), -1, Qt::CaseInsensitive);
    // The caption lies between the first ">" and the last "</a>": in "<x>Text</a>" they stand at 2
    // and 7, so 4 characters are taken from position 3. If either is absent, the whole link text
    // becomes the caption.
    const QString caption = a >= 0 && b > a ? link.mid(a + 1, b - a - 1) : link;
    // Both parts are escaped, because a quote or an angle bracket in them would otherwise end the
    // attribute or open a new tag.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(anker.toHtmlEscaped(), caption.toHtmlEscaped());
}

QLabel* Bild(QWidget* parent, bool ok, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    const QIcon icon = QApplication::style()->standardIcon(ok ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical);
    l->setPixmap(icon.pixmap(16, 16));
    // Starts hidden; ZeigeErgebnis shows the picture that fits the outcome, and BilderVerstecken
    // hides them again before a new one.
    l->hide();
    return l;
}

} // namespace

// Returns the text unchanged if it fits into breite pixels, otherwise cuts characters off its end
// and closes it with three dots. The dots themselves are never cut, so a very small breite still
// yields "...", even if that is too wide.
QString Gekuerzt(const QString& text, const QFontMetrics& fm, int breite)
{
    if (fm.horizontalAdvance(text) <= breite)
        return text;
    QString t = text + QStringLiteral("...");
    // The character just before the dots goes in each pass: "Rechnung..." has 11 characters, so
    // index 7, the "g", is removed and "Rechnun..." is measured next. At size 3 only the dots are
    // left.
    while (t.size() > 3 && fm.horizontalAdvance(t) > breite)
        t.remove(t.size() - 4, 1);
    return t;
}

// The day number must convert to a valid date: QDate counts Monday as 1 to Sunday as 7, hence the
// minus 1 for the index, but returns 0 for an invalid date, which has no entry in the table.
QString WochenTagText(double tag)
{
    static const char* const namen[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    const QDate d = dateFromDayNumber(tag);
    return QString::fromUtf8(namen[d.dayOfWeek() - 1]) + QStringLiteral(", ") + formatDate(d);
}

// ---- a line ----

TBPEinzelBuchung::TBPEinzelBuchung(const QString& empfaenger, const QString& vzweck, double betrag, const QString& aktion, QWidget* parent)
    : QFrame(parent), Empfaenger(empfaenger), VZweck(vzweck), Aktion(aktion), Betrag(betrag)
{
    setFixedHeight(kZeile);
    setStyleSheet(QStringLiteral("TBPEinzelBuchung { background: white; }"));
    lblEmpfaenger = Zelle(this);
    lblVZweck = Zelle(this);
    lblBetrag = Zelle(this);
    lblBetrag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBetrag->setText(germanLocale().toString(betrag, 'f', 2) + QStringLiteral(" EUR"));
    lblAktion = new QLabel(this);
    lblAktion->setTextFormat(Qt::RichText);
    lblAktion->setStyleSheet(QStringLiteral("QLabel { border: 1px solid rgb(130,130,130); padding-left: 5px; }"));
    lblAktion->setText(LinkHtml(aktion));
    // The cell shows the hand everywhere, but only the link text inside it reacts to a click.
    lblAktion->setCursor(Qt::PointingHandCursor);
    connect(lblAktion, &QLabel::linkActivated, this, &TBPEinzelBuchung::LinkKlick);
    Layout();
}

void TBPEinzelBuchung::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    Layout();
}

// Places the four cells by hand and shortens the texts to fit. It runs once from the constructor
// and again on every resize.
void TBPEinzelBuchung::Layout()
{
    // One pixel taller than the row, so the bottom border is clipped and the next row's top border
    // draws the line between them. The columns overlap likewise: the first covers 0 to 179 and the
    // second starts at 179.
    const int h = height() + 1;
    lblEmpfaenger->setGeometry(0, 0, 180, h);
    lblVZweck->setGeometry(179, 0, 100, h);
    lblBetrag->setGeometry(278, 0, 90, h);
    // The link cell takes what is left of the width; a row narrower than 367 pixels would
    // otherwise get a negative width.
    lblAktion->setGeometry(367, 0, std::max(0, width() - 367), h);
    // Always shortened from the stored full text and not from the label, so a row that grows wider
    // again gets its characters back. 180 less two paddings leaves 170 pixels for the payee, and
    // 90 for the purpose.
    lblEmpfaenger->setText(Gekuerzt(Empfaenger, lblEmpfaenger->fontMetrics(), 180 - kEinzug - kEinzug));
    lblVZweck->setText(Gekuerzt(VZweck, lblVZweck->fontMetrics(), 100 - kEinzug - kEinzug));
}

// Takes the link away before passing the anchor on, so the same repair cannot be started twice
// from one row. The row does not learn whether the repair succeeded.
void TBPEinzelBuchung::LinkKlick(const QString& anker)
{
    ErrorType = 0;
    Aktion.clear();
    lblAktion->setText(QString());
    // A deleted booking's row shrinks to one pixel instead of being destroyed, so the day's Zeilen
    // list keeps valid pointers.
    if (anker.contains(QLatin1String("Buchung=del"), Qt::CaseInsensitive))
        setFixedHeight(1);
    if (OnAnker)
        OnAnker(lblAktion, anker);
}

// ---- a day ----

TBPTag::TBPTag(double tag, QWidget* parent) : QFrame(parent)
{
    setStyleSheet(QStringLiteral("TBPTag { background: white; }"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto* kopf = new QFrame(this);
    kopf->setObjectName(QStringLiteral("PanelHeader"));
    kopf->setFixedHeight(kZeile);
    // The selector names the header itself, so the border and the colour are not inherited by the
    // label inside it.
    kopf->setStyleSheet(QStringLiteral("#PanelHeader { background: rgb(247,235,222); border: 1px solid rgb(130,130,130); }"));
    auto* h = new QHBoxLayout(kopf);
    h->setContentsMargins(kEinzug, 0, 0, 0);
    label1 = new QLabel(WochenTagText(tag), kopf);
    QFont f = label1->font();
    f.setBold(true);
    label1->setFont(f);
    h->addWidget(label1);
    m_layout->addWidget(kopf);
}

// The row becomes a child of the day and is destroyed with it; Zeilen only refers to it.
TBPEinzelBuchung* TBPTag::addBuchung(const QString& empfaenger, const QString& vzweck, double betrag, const QString& aktion, int errorType, int id)
{
    auto* z = new TBPEinzelBuchung(empfaenger, vzweck, betrag, aktion, this);
    z->ErrorType = errorType;
    z->ID = id;
    // The day's own handler is looked up at the moment of the click, so it may be set before or
    // after the rows are added.
    z->OnAnker = [this](QObject* sender, const QString& anker) {
        if (OnAnker)
            OnAnker(sender, anker);
    };
    m_layout->addWidget(z);
    Zeilen << z;
    return z;
}

// ---- the wizard ----

TFormBuchungTest::TFormBuchungTest(QWidget* parent) : TdlgPXAssistent(QStringLiteral("FormBuchungTest"), parent)
{
    resize(720, 560);
    TabKontoauswahl = new QWidget(this);
    TabKontoauswahl->setObjectName(QStringLiteral("TabKontoauswahl"));
    auto* v1 = new QVBoxLayout(TabKontoauswahl);
    lblText = new QLabel(QStringLiteral("Stimmt der Kontosaldo nicht mit dem Banksaldo überein? Oder vermissen Sie Kontoumsätze?\n\n"
                                        "Die Kontoprüfung von Korvani Pennox hilft Ihnen dabei Ihr Konto abzugleichen. Schritt für Schritt werden alle von "
                                        "der Bank zu Verfügung gestellten Umsätze mit denen Ihres Kontos abgeglichen um so eventuelle Unterschiede "
                                        "aufzuspüren. Sie haben anschließend die Möglichkeit, eine automatische Korrektur durchführen zu lassen. "
                                        "Alternativ können Sie die Unterschiede auch Schritt für Schritt selbst beheben.\n\n"
                                        "Bitte wählen Sie zunächst das zu überprüfende Konto."),
                         TabKontoauswahl);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    v1->addWidget(lblText);
    auto* konto = new QHBoxLayout;
    konto->addWidget(new QLabel(QStringLiteral("Konto:"), TabKontoauswahl));
    CBKto = new QComboBox(TabKontoauswahl);
    CBKto->setObjectName(QStringLiteral("CBKto"));
    konto->addWidget(CBKto, 1);
    v1->addLayout(konto);
    auto* l2 = new QLabel(QStringLiteral("Mit Klick auf \"Weiter\" starten Sie den Abruf aller Kontoumsätze vom Bankserver. \n"
                                         "Halten Sie gegebenenfalls Ihre Bankzugangsdaten bereit."),
                          TabKontoauswahl);
    l2->setWordWrap(true);
    v1->addWidget(l2);
    auto* l3 = new QLabel(QStringLiteral("Wenn Sie die Empfänger die von der Bank geliefert werden abgeändert haben, schliessen Sie diese von der "
                                         "Prüfüng aus."),
                          TabKontoauswahl);
    l3->setWordWrap(true);
    v1->addWidget(l3);
    chbxTestEmpf = new QCheckBox(QStringLiteral("Empfänger in der Prüfung nicht berücksichtigen"), TabKontoauswahl);
    chbxTestEmpf->setObjectName(QStringLiteral("chbxTestEmpf"));
    v1->addWidget(chbxTestEmpf);
    v1->addStretch(1);
    // The box says "ignore the payee" while the setting says "test the payee", so the value is
    // inverted here and again when KontoauswahlInit reads it.
    connect(chbxTestEmpf, &QCheckBox::toggled, this, [](bool an) { ObjUser().SetBuchungTestEmpf(!an); });

    TabVerarbeitung = new QWidget(this);
    TabVerarbeitung->setObjectName(QStringLiteral("TabVerarbeitung"));
    auto* v2 = new QVBoxLayout(TabVerarbeitung);
    // Builds one result line from its pictures and a new label, which it stores in the member
    // passed by reference. The pictures must exist before the call, since their pointers are
    // copied into the list.
    const auto zeile = [&](QLabel*& label, const char* name, std::initializer_list<QLabel*> bilder) {
        auto* h = new QHBoxLayout;
        for (QLabel* b : bilder)
            h->addWidget(b);
        label = new QLabel(TabVerarbeitung);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        h->addWidget(label, 1);
        v2->addLayout(h);
        // The capture copies the pointer as it is now, so the connection has to follow the
        // creation of the label.
        connect(label, &QLabel::linkActivated, this, [this, label](const QString& a) { LabelTextResultAnchorClick(label, a); });
    };
    ImageOK1 = Bild(TabVerarbeitung, true, "ImageOK1");
    ImageFalse1 = Bild(TabVerarbeitung, false, "ImageFalse1");
    ImageOK2 = Bild(TabVerarbeitung, true, "ImageOK2");
    ImageFalse2 = Bild(TabVerarbeitung, false, "ImageFalse2");
    ImageOK3 = Bild(TabVerarbeitung, true, "ImageOK3");
    zeile(LabelPunkt1, "LabelPunkt1", {ImageOK1, ImageFalse1});
    zeile(LabelPunkt2, "LabelPunkt2", {ImageOK2, ImageFalse2});
    zeile(LabelPunkt3, "LabelPunkt3", {ImageOK3});
    ScrollBox1 = new QScrollArea(TabVerarbeitung);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    m_tageHost = new QWidget;
    m_tageLayout = new QVBoxLayout(m_tageHost);
    m_tageLayout->setContentsMargins(0, 0, 0, 0);
    m_tageLayout->setSpacing(0);
    // The stretch stays the last item and pushes the days to the top; NeuerTag inserts in front of
    // it.
    m_tageLayout->addStretch(1);
    ScrollBox1->setWidget(m_tageHost);
    // Wheel events over the list arrive at the viewport first, so they have to be caught there.
    ScrollBox1->viewport()->installEventFilter(this);
    v2->addWidget(ScrollBox1, 1);

    AddPage(TabKontoauswahl, kKopf1);
    AddPage(TabVerarbeitung, kKopf2);
    SetStartPage(TabKontoauswahl);
}

TFormBuchungTest::~TFormBuchungTest() = default;

// Scrolls the list by a wheel movement, carrying the remainder in m_radRest from one call to the
// next. A positive delta moves up, hence the subtraction. The scroll bar limits the value at its
// ends, so the returned pixels can exceed the distance really moved.
int TFormBuchungTest::MausRad(int delta)
{
    const int pixels = shell::StartPageWheelPixels(m_radRest, delta);
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() - pixels);
    update();
    return pixels;
}

bool TFormBuchungTest::eventFilter(QObject* watched, QEvent* e)
{
    // The scroll box's own step would skip the carried remainder.
    if (watched == ScrollBox1->viewport() && e->type() == QEvent::Wheel) {
        MausRad(static_cast<QWheelEvent*>(e)->angleDelta().y());
        return true;
    }
    return TdlgPXAssistent::eventFilter(watched, e);
}

// Wheel turns elsewhere on the form scroll the list too, by the same steps as those over it.
void TFormBuchungTest::wheelEvent(QWheelEvent* e)
{
    MausRad(e->angleDelta().y());
    e->accept();
}

// Without online accounts the assistant cannot leave the first page.
bool TFormBuchungTest::HasNextPage(QWidget* page)
{
    if (page == TabKontoauswahl)
        return !KeineOnlineKonten;
    return TdlgPXAssistent::HasNextPage(page);
}

// Each arrival on a page sets it up afresh, whatever the direction, so going back and forward
// again repeats the whole check.
void TFormBuchungTest::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgPXAssistent::InitPage(direction, oldPage, newPage);
    if (newPage == TabKontoauswahl)
        KontoauswahlInit();
    else if (newPage == TabVerarbeitung)
        VerarbeitungInit();
}

// Returns 0 when nothing is selected; VerarbeitungInit treats that as an error.
int TFormBuchungTest::GewaehltesKonto() const { return CBKto->currentIndex() < 0 ? 0 : CBKto->currentData().toInt(); }

// An account that is not in the list leaves the selection as it was, which KontoauswahlInit relies
// on for its fallback.
void TFormBuchungTest::WaehleKonto(int kontoId)
{
    const int i = CBKto->findData(kontoId);
    if (i >= 0)
        CBKto->setCurrentIndex(i);
}

void TFormBuchungTest::KontoauswahlInit()
{
    // Prepared here for the second page, which shows this text until its check has a result.
    LabelPunkt1->setText(QStringLiteral("<B>Umsatzdaten werden verarbeitet, bitte haben Sie einen Moment Geduld...</B>"));
    CBKto->clear();
    KeineOnlineKonten = true;
    if (TDzoKontoIntern* k = Konten())
        if (TVXDataSet* d = k->OpenKontenListe(true)) {
            KeineOnlineKonten = d->RecordCount() == 0;
            for (int r = 0; r < d->RecordCount(); ++r) {
                d->MoveTo(r);
                if (d->FieldByName(QStringLiteral("KontoTyp")).AsInteger() == 601)
                    continue;
                CBKto->addItem(d->FieldByName(QStringLiteral("Kontoname")).AsString(), d->FieldByName(QStringLiteral("KontoID")).AsInteger());
            }
        }
    // Must come after the flag is set, because HasNextPage answers from it.
    UpdateButtons();
    if (KeineOnlineKonten)
        lblText->setText(QStringLiteral("Sie haben noch keine Online Konten angelegt."));
    CBKto->setEnabled(!KeineOnlineKonten);
    // A combo box selects its first entry by itself when filled. Clearing that lets the last step
    // tell whether the booking centre's account was found; if not, the first entry is taken.
    CBKto->setCurrentIndex(-1);
    if (TFormBuchungscenter* c = FormBuchungscenter())
        WaehleKonto(c->KontoID());
    {
        // Without the blocker, ticking the box from code would fire toggled and write the setting
        // just read straight back.
        const QSignalBlocker block(chbxTestEmpf);
        chbxTestEmpf->setChecked(!ObjUser().GetBuchungTestEmpf());
    }
    if (CBKto->count() > 0 && CBKto->currentIndex() < 0)
        CBKto->setCurrentIndex(0);
}

void TFormBuchungTest::BilderVerstecken()
{
    for (QLabel* b : {ImageOK1, ImageFalse1, ImageOK2, ImageFalse2, ImageOK3})
        b->hide();
}

// Starts a check for the selected account: clears away the previous run, sets up a new engine,
// settles leftover in-tray entries and shows the result. An exception on the way ends as one line
// of text on the page, without its message.
void TFormBuchungTest::VerarbeitungInit()
{
    TDzoEingangsKorb* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    TDzoEingangskorbTemp* temp = GlobalDzoAs<TDzoEingangskorbTemp>(GlobalDzo::EingangskorbTemp);
    try {
        // The entries a previous check fetched itself are removed without asking. Otherwise
        // stepping back and forward would raise the question below about the check's own data.
        if (m_engine && m_engine->UmsatzAbfrageOK && ek && ek->CountByKontoVorgang(m_engine->KontoID, 102) > 0) {
            ek->DeleteByKonto(m_engine->KontoID);
            if (temp)
                temp->DeleteByKonto(m_engine->KontoID);
        }
        m_engine.reset();
        ClearTage();
        const int konto = GewaehltesKonto();
        // Held locally until the account is loaded. If that fails, m_engine stays empty, and both
        // link clicks and Abschliessen return at once.
        auto engine = std::make_unique<TObjBuchungstest>();
        if (konto <= 0 || !engine->LadeKonto(konto))
            throw std::runtime_error("Kein Konto gewählt.");
        engine->EmpfaengerIgnorieren = chbxTestEmpf->isChecked();
        engine->Anzeige.AddTag = [this](double t) { NeuerTag(t); };
        engine->Anzeige.AddZeile = [this](const QString& e, const QString& z, double b, const QString& l) { NeueZeile(e, z, b, l); };
        engine->Anzeige.ListeSperren = [this] { ListeSperren(); };
        engine->Anzeige.ListeFreigeben = [this] { ListeFreigeben(); };
        // The buttons are tested for null before use; the casts give the list one common pointer
        // type.
        engine->Anzeige.KnoepfeFreigeben = [this](bool frei) {
            for (QWidget* b : {static_cast<QWidget*>(btnFertigstellen), static_cast<QWidget*>(btnAbbruch), static_cast<QWidget*>(btnZurueck)})
                if (b)
                    b->setEnabled(frei);
        };
        m_engine = std::move(engine);
        if (ek && ek->CountByKontoVorgang(konto, 102) > 0) {
            if (MsgBox(QStringLiteral("Es befinden Sie noch Einträge zu diesem Konto im Eingangskorb.\r\n"
                                      "Diese müssen vorher gelöscht werden. Möchten Sie das jetzt tun?"),
                       mtConfirmation, mbYesNo) != mrYes) {
                // Dropping the engine before closing turns Abschliessen into a no-op, so the
                // entries the user wanted to keep stay in the in-tray.
                m_engine.reset();
                reject();
                return;
            }
            ek->DeleteByKonto(konto);
            if (temp)
                temp->DeleteByKonto(konto);
        }
        BilderVerstecken();
        LabelPunkt2->clear();
        LabelPunkt3->clear();
        m_engine->Pruefen();
        BilderVerstecken();
        ZeigeErgebnis();
        // Arms the question in Finish when differences were found.
        AutoBehebenOffen = m_engine->Fehler;
    } catch (const std::exception&) {
        LabelPunkt1->setText(QStringLiteral("Fehler bei der Verarbeitung!"));
    }
}

// Needs an engine whose check has run. If the fetch failed, only the first point is filled; the
// other two stay empty, as VerarbeitungInit cleared them.
void TFormBuchungTest::ZeigeErgebnis()
{
    const QString name = CBKto->currentText().toHtmlEscaped();
    if (m_engine->UmsatzAbfrageOK) {
        LabelPunkt1->setText(QStringLiteral("1.Die Kontoumsätze des Kontos: %1 wurden erfolgreich abgerufen!").arg(name));
        ImageOK1->show();
        if (m_engine->Fehler) {
            LabelPunkt2->setText(QStringLiteral("2.Beim Buchungsabgleich wurden Fehler festgestellt! <a href=\"Details\">Details</a>&nbsp;&nbsp;&nbsp;&nbsp;"
                                                "<a href=\"MDbeheben\">Automatisch beheben</a>"));
            ImageFalse2->show();
        } else {
            LabelPunkt2->setText(QStringLiteral("2.Alle Buchungen ab dem %1 wurden erfolgreich überprüft! <a href=\"Details\">Details</a>")
                                     .arg(formatDate(m_engine->ErsterTag)));
            ImageOK2->show();
        }
        LabelPunkt3->setText(QStringLiteral("3.Alle offenen Posten wurden überprüft."));
        ImageOK3->show();
    } else {
        QString text = QStringLiteral("1.Die Kontoumsätze des Kontos: %1 konnten nicht abgerufen werden!").arg(name);
        // Escaping has to come before the line breaks are replaced, or the inserted break tags
        // would be escaped as well.
        if (const QString grund = m_engine->LetzterFehler(); !grund.isEmpty())
            text += QStringLiteral("<br>Grund: ") + grund.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        LabelPunkt1->setText(text);
        ImageFalse1->show();
    }
}

void TFormBuchungTest::NeuerTag(double tag)
{
    auto* t = new TBPTag(tag, m_tageHost);
    t->OnAnker = [this](QObject* sender, const QString& anker) { LabelTextResultAnchorClick(sender, anker); };
    // Inserted before the closing stretch: the first day goes to index 0 as the layout holds one
    // item, the third to index 2 as it then holds three. This keeps the days in the order of the
    // calls.
    m_tageLayout->insertWidget(m_tageLayout->count() - 1, t);
    Tage << t;
}

// Adds the row to the day announced last, so a day has to come first; without one the row is
// dropped. Error type and ID stay 0 because a click takes its ID from the anchor.
void TFormBuchungTest::NeueZeile(const QString& empfaenger, const QString& vzweck, double betrag, const QString& link)
{
    if (!Tage.isEmpty())
        Tage.last()->addBuchung(empfaenger, vzweck, betrag, link, 0, 0);
}

void TFormBuchungTest::ClearTage()
{
    for (TBPTag* t : std::as_const(Tage))
        delete t;
    Tage.clear();
}

// Stops painting and hides the list while many rows are added. Each call needs a matching
// ListeFreigeben, or the form stays frozen.
void TFormBuchungTest::ListeSperren()
{
    setUpdatesEnabled(false);
    ScrollBox1->hide();
}

void TFormBuchungTest::ListeFreigeben()
{
    ScrollBox1->show();
    setUpdatesEnabled(true);
}

// The engine works out the repairs itself from nurGrenz; the links passed in only supply the total
// for the failure message, such as 3 of 10 done. The result remains in LetzteReparatur for the
// caller.
void TFormBuchungTest::LinksAusfuehren(const QStringList& links, bool nurGrenz)
{
    TFormBuchungscenter* centre = FormBuchungscenter();
    if (centre)
        centre->setUpdatesEnabled(false);
    TReparaturFortschritt f;
    f.Start = [](int n) { ShowFortschritt(QString(), QStringLiteral("Berichtigung der Buchungsliste"), 0, n); };
    f.Schritt = [] { StepFortschritt(1); };
    f.Ende = [] { HideFortschritt(); };
    Q_UNUSED(links);
    LetzteReparatur = m_engine->Beheben(nurGrenz, f);
    if (centre)
        centre->setUpdatesEnabled(true);
    if (!LetzteReparatur.ok) {
        QString text = QStringLiteral("Die automatische Korrektur wurde abgebrochen:\r\n") + LetzteReparatur.fehler;
        text += QStringLiteral("\r\n\r\nBereits ausgeführt: %1 von %2 Korrekturen.").arg(LetzteReparatur.erledigt.size()).arg(links.size());
        MsgBox(text, mtError, mbOk);
    }
}

// Carries out a clicked link, chosen by the keyword its anchor contains, ignoring case. Result
// labels, booking rows and Finish all end up here.
void TFormBuchungTest::LabelTextResultAnchorClick(QObject* sender, const QString& anker)
{
    if (!m_engine)
        return;
    const int scroll = ScrollBox1->verticalScrollBar()->value();
    // The ID is whatever follows the keyword, so the anchor must begin with it: "Umsatz=add17" is
    // cut after 10 characters and gives 17, while "Buchung=del" takes 11. Text that is no number
    // gives 0.
    const auto id = [&](int ab) { return anker.mid(ab).toInt(); };
    if (anker.contains(QLatin1String("Umsatz=add"), Qt::CaseInsensitive)) {
        if (!m_engine->UmsatzUebernehmen(id(10)))
            MsgBox(m_engine->LetzterFehler(), mtError, mbOk);
    }
    if (anker.contains(QLatin1String("Buchung=del"), Qt::CaseInsensitive)) {
        if (!m_engine->BuchungLoeschen(id(11)))
            MsgBox(m_engine->LetzterFehler(), mtError, mbOk);
    }
    if (anker.contains(QLatin1String("MDbeheben"), Qt::CaseInsensitive) && sender) {
        // Cleared before the repair runs, so Finish does not ask again even if it is aborted.
        AutoBehebenOffen = false;
        LinksAusfuehren(m_engine->ReparaturLinks(false), false);
        // NeuerTag only appends, so the old days must go before the engine draws the list again.
        ClearTage();
        m_engine->Anzeigen();
        if (LetzteReparatur.ok) {
            ImageFalse2->hide();
            ImageOK2->show();
        }
    }
    if (anker.contains(QLatin1String("Grenztag"), Qt::CaseInsensitive) && sender) {
        // Runs the restricted set of repairs. The question in Finish stays armed and the result
        // picture is left alone.
        LinksAusfuehren(m_engine->ReparaturLinks(true), true);
        ClearTage();
        m_engine->Anzeigen();
    }
    if (anker.contains(QLatin1String("Details"), Qt::CaseInsensitive)) {
        // The list is redrawn with the details switched over. The new text below no longer offers
        // the Details link, so it works once per check.
        m_engine->DetailsZeigen = !m_engine->DetailsZeigen;
        ClearTage();
        m_engine->Anzeigen();
        if (m_engine->Fehler)
            LabelPunkt2->setText(QStringLiteral("2.Beim Buchungsabgleich wurden Fehler festgestellt! <a href=\"MDbeheben\">Automatisch beheben</a>"));
        else
            LabelPunkt2->setText(QStringLiteral("2.Alle Buchungen ab dem %1 sind in Ordnung.").arg(formatDate(m_engine->ErsterTag)));
    }
    ScrollBox1->verticalScrollBar()->setValue(scroll);
}

bool TFormBuchungTest::Finish()
{
    // Asked only while an automatic repair is still open. The button is passed as sender because
    // the repair branch ignores a call without one.
    if (AutoBehebenOffen && MsgBox(QStringLiteral("Sie haben die Funktion Automatisch beheben nicht genutzt.\r\nMöchten Sie diese jetzt ausführen?"),
                                   mtConfirmation, mbYesNo) == mrYes)
        LabelTextResultAnchorClick(btnFertigstellen, QStringLiteral("MDbeheben"));
    return TdlgPXAssistent::Finish();
}

// Settles the account after the dialog has closed, whether it was finished or cancelled. It
// recalculates the balances, clears the fetched turnovers and restores the account's query state
// where the engine asks for it.
void TFormBuchungTest::Abschliessen()
{
    if (!m_engine)
        return;
    const int konto = m_engine->KontoID;
    if (TDzoBuchung* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung))
        b->RecalcStand(konto, 0, true, false, 0, 0);
    if (TDzoKontoIntern* k = Konten())
        k->RecalcKontostandJetzt(konto);
    // Entries are deleted only after a successful fetch; after a failed one the in-tray is left
    // alone.
    if (m_engine->UmsatzAbfrageOK) {
        if (auto* ek = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb))
            ek->DeleteByKonto(konto);
        if (auto* temp = GlobalDzoAs<TDzoEingangskorbTemp>(GlobalDzo::EingangskorbTemp))
            temp->DeleteByKonto(konto);
    }
    if (m_engine->LUAbfrageZuruecksetzen)
        m_engine->LUAbfrageSchreiben(m_engine->AlteLUAbfrage, m_engine->AlterLUAbfrageCount);
    // A second call would now find no engine and do nothing.
    m_engine.reset();
}

bool ExecBuchungTest(int kontoId, bool offline)
{
    // The account comes from the booking centre when it shows an online one.
    Q_UNUSED(kontoId);
    Q_UNUSED(offline);
    bool ok = false;
    {
        TFormBuchungTest dlg(MainWindow());
        dlg.AutoBehebenOffen = false;
        ok = dlg.Execute();
        // Runs regardless of ok, since repairs may already have been made before a cancel.
        dlg.Abschliessen();
    }
    // Outside the block, so the dialog is already destroyed when the current view is refreshed.
    TObjHistory::Instance().RefreshCurrent();
    return ok;
}

} // namespace px::bookings
