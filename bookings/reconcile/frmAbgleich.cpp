/*
 * Runs the page that matches an account's received entries with its provisional bookings, leaving
 * the matching itself to a TAbgleich object. The constructor builds the widgets and connections,
 * but there is no TAbgleich until ShowPage creates one for the given account, so the handlers test
 * m_abgleich before using it. Commands read the focused or marked rows as ids, hand these to
 * TAbgleich and then let Binden rebuild the three item models from its lists. Row numbers
 * therefore do not survive a command, while ids do. The frmAbgleich functions at the end create,
 * show and destroy the form through Page.
 */
#include "bookings/reconcile/frmAbgleich.h"

#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "bookings/centre/uModellGrid.h"
#include "controls/set/uVeltrumHtml.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uBaseDZO.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uGridHint.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace px::bookings {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormAbgleich, &TFormAbgleich::FormPanel>;

// Binden paints entries with Zuweisung 1 in kNeu; kZugewiesen is for entries with 2 or more and
// for table 2's bookings with Status 0.
const QColor kZugewiesen(206, 244, 209), kNeu(152, 231, 158);

// Both roles start above Qt::UserRole because table 2 keeps its unformatted amount under
// Qt::UserRole itself.
constexpr int kZweckA = Qt::UserRole + 1, kZweckB = Qt::UserRole + 2;

// Builds one of the three grids over a model owned by the form. The model gets its columns before
// SetQuelle, which receives the column numbers 0 to n-1 as the starting order. With mehrere
// several rows can be marked; table 1 passes false because an assignment starts from one focused
// entry.
TModellGrid* Tabelle(QWidget* parent, QStandardItemModel* modell, const char* name, const QStringList& titel, const QList<int>& breiten,
                     bool mehrere)
{
    modell->setColumnCount(int(titel.size()));
    modell->setHorizontalHeaderLabels(titel);
    auto* t = new TModellGrid(parent);
    t->setObjectName(QString::fromLatin1(name));
    QList<int> spalten;
    for (int c = 0; c < titel.size(); ++c)
        spalten << c;
    t->SetQuelle(modell, spalten);
    for (int c = 0; c < breiten.size(); ++c)
        t->SetColWidth(c, breiten[c]);
    t->setSelectionMode(mehrere ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    return t;
}

// Bank texts go into cells as plain text.
QStandardItem* Zelle(const QString& text)
{
    auto* i = new QStandardItem(text);
    i->setEditable(false);
    return i;
}

// Formats with two decimals in the German locale, so -12.5 becomes "-12,50" in red; zero and
// positive amounts keep the default colour.
QStandardItem* BetragZelle(double betrag)
{
    auto* i = Zelle(germanLocale().toString(betrag, 'f', 2));
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (betrag < 0)
        i->setForeground(Qt::red);
    return i;
}

QStandardItem* DatumZelle(double tag) { return Zelle(DateTextOrNA(formatDate(tag))); }

// The purpose cell keeps both raw purposes for its hint.
QStandardItem* ZweckZelleMitHinweis(const QString& a, const QString& b)
{
    // The visible text comes from the first purpose alone; the second one is reachable through the
    // hint.
    QStandardItem* i = Zelle(ZweckZelle(a));
    i->setData(a, kZweckA);
    i->setData(b, kZweckB);
    return i;
}

// Puts the cells into a row that must already exist in size, and passes their ownership to the
// model. The row's id is stored in the first cell, so zellen must not be empty.
void Zeile(QStandardItemModel* m, int zeile, int id, const QList<QStandardItem*>& zellen, const QColor& farbe)
{
    for (int c = 0; c < zellen.size(); ++c) {
        zellen[c]->setBackground(farbe);
        m->setItem(zeile, c, zellen[c]);
    }
    zellen.first()->setData(id, TModellGrid::kIdRole);
}

// Makes the row both current and the sole selection. The current index matters as well as the
// highlight, since FokusEkId reads it.
void WaehleZeile(TModellGrid* t, int zeile)
{
    t->selectionModel()->setCurrentIndex(t->model()->index(zeile, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

TFormAbgleich::TFormAbgleich(QWidget* parent) : TPXForm(QStringLiteral("FormAbgleich"), parent)
{
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("FormPanel"), QStringLiteral("Onlinecenter, Abgleich"), TPageFrameStyle::Inset);
    FormPanel = frame.Panel;
    m_kopf = frame.Heading;
    QVBoxLayout* v = frame.Column;

    apSammlerSeparat = new QLabel(FormPanel);
    apSammlerSeparat->setObjectName(QStringLiteral("apSammlerSeparat"));
    apSammlerSeparat->setTextFormat(Qt::RichText);
    connect(apSammlerSeparat, &QLabel::linkActivated, this, &TFormAbgleich::LinkKlick);
    v->addWidget(apSammlerSeparat);

    auto* oben = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Tabelle 1: Buchungen der Online-Umsatzabfrage"), FormPanel));
    m_eingang = new QStandardItemModel(this);
    m_kursiv = new QStandardItemModel(this);
    m_erledigt = new QStandardItemModel(this);
    dbGridEingangskorb = Tabelle(FormPanel, m_eingang, "dbGridEingangskorb", {QStringLiteral("Regel"), QStringLiteral("Buchung"), QStringLiteral("Empfänger"),
                                                                   QStringLiteral("Verwendungszweck"), QStringLiteral("Betrag [€]")},
                                 {50, 90, 150, 180, 100}, false);
    links->addWidget(dbGridEingangskorb);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Tabelle 2: Kursive Buchungen der Buchungsliste"), FormPanel));
    dbGridKursive = Tabelle(FormPanel, m_kursiv, "dbGridKursive",
                            {QStringLiteral("Buchung"), QStringLiteral("Empfänger"), QStringLiteral("Verwendungszweck"), QStringLiteral("Betrag [€]")},
                            {90, 130, 180, 110}, true);
    rechts->addWidget(dbGridKursive);
    apKursiveSumme = new QLabel(FormPanel);
    apKursiveSumme->setObjectName(QStringLiteral("apKursiveSumme"));
    apKursiveSumme->setTextFormat(Qt::RichText);
    rechts->addWidget(apKursiveSumme);
    oben->addLayout(links, 1);
    oben->addLayout(rechts, 1);
    v->addLayout(oben, 1);

    auto* knoepfe = new QHBoxLayout;
    // Builds a titled box with two buttons, adds it to the row in call order and returns the
    // second button. That is how "starten" reaches btnAutomatischZuweisen, which ShowPage later
    // enables or disables; the other boxes ignore the result.
    const auto gruppe = [&](const QString& titel, const char* n1, const QString& t1, const char* n2, const QString& t2, auto h1, auto h2) {
        auto* g = new QGroupBox(titel, FormPanel);
        auto* l = new QHBoxLayout(g);
        auto* b1 = new QPushButton(t1, g);
        b1->setObjectName(QString::fromLatin1(n1));
        auto* b2 = new QPushButton(t2, g);
        b2->setObjectName(QString::fromLatin1(n2));
        l->addWidget(b1);
        l->addWidget(b2);
        connect(b1, &QPushButton::clicked, this, h1);
        connect(b2, &QPushButton::clicked, this, h2);
        knoepfe->addWidget(g);
        return b2;
    };
    btnAutomatischZuweisen = gruppe(QStringLiteral("Automatischer Abgleich"), "btnAutoEinstellung", QStringLiteral("&Einstellung"),
                                    "btnAutomatischZuweisen", QStringLiteral("&starten"), &TFormAbgleich::Einstellung,
                                    &TFormAbgleich::AutomatischZuweisen);
    gruppe(QStringLiteral("Manueller Abgleich"), "btnMarkierteZuweisen", QStringLiteral("m&arkierte"), "btnAlleOnlineBuchungenZuweisen",
           QStringLiteral("alle a&us Tab.1"), &TFormAbgleich::MarkierteZuweisen, &TFormAbgleich::AlleZuweisen);
    gruppe(QStringLiteral("Rückgängig"), "btnMarkierteZuweisungenLoeschen", QStringLiteral("ma&rkierte"), "btnAlleZuweisungenLoeschen",
           QStringLiteral("alle aus Tab.3"), &TFormAbgleich::MarkierteZuweisungenLoeschen, &TFormAbgleich::AlleZuweisungenLoeschen);
    knoepfe->addStretch(1);
    v->addLayout(knoepfe);

    m_titel3 = new QLabel(QStringLiteral("Tabelle 3: Buchungen zum Eintrag in die Buchungsliste"), FormPanel);
    v->addWidget(m_titel3);
    dbGridBalanced = Tabelle(FormPanel, m_erledigt, "dbGridBalanced",
                             {QStringLiteral("Buchung"), QStringLiteral("Empfänger"), QStringLiteral("Verwendungszweck"), QStringLiteral("Haupt-Kategorie"),
                              QStringLiteral("Betrag [€]")},
                             {90, 150, 180, 120, 100}, true);
    v->addWidget(dbGridBalanced, 1);

    panAutoEinstellung = new QWidget(FormPanel);
    panAutoEinstellung->setObjectName(QStringLiteral("panAutoEinstellung"));
    auto* e = new QVBoxLayout(panAutoEinstellung);
    auto* eKopf = new QLabel(QStringLiteral("<b>Einstellung: Automatischer Abgleich</b>"), panAutoEinstellung);
    e->addWidget(eKopf);
    auto* eText = new QLabel(controls::MiniHtmlToRichText(
                                 QStringLiteral("Hier stellen Sie die <B>Abgleichgenauigkeit</B> für dieses Konto ein. Der <B>automatische Abgleich</B> "
                                                "versucht, eine Online-Buchung eine oder mehrere kursive Buchungen zuzuweisen. Dazu wird ein Punktesystem "
                                                "benutzt: gleiches Datum und Betrag erhalten die größte Punktezahl, aber auch der Verwendungszweck wird mit "
                                                "betrachtet. Stellen Sie <B>niedrig</B> ein, reicht schon eine geringe Punktezahl zur Zuweisung aus. Bei "
                                                "<B>sehr hoch</B> müssen viele Merkmale der Buchungen übereinstimmen. Die Standardeinstellung ist "
                                                "<B>niedrig</B>.")),
                             panAutoEinstellung);
    eText->setWordWrap(true);
    e->addWidget(eText);
    e->addWidget(new QLabel(QStringLiteral("Abgleichgenauigkeit"), panAutoEinstellung));
    tbAbgleich = new QSlider(Qt::Horizontal, panAutoEinstellung);
    tbAbgleich->setObjectName(QStringLiteral("tbAbgleich"));
    tbAbgleich->setRange(0, 3);
    tbAbgleich->setTickPosition(QSlider::TicksBelow);
    e->addWidget(tbAbgleich);
    auto* marken = new QHBoxLayout;
    for (const char* t : {"niedrig", "normal", "hoch", "sehr hoch"})
        marken->addWidget(new QLabel(QString::fromUtf8(t), panAutoEinstellung));
    e->addLayout(marken);
    panAutoEinstellung->hide();
    v->addWidget(panAutoEinstellung, 1);
    // Stores the accuracy as soon as the slider moves. The test for isEnabled separates the user's
    // change from the one ShowPage makes, which sets the value while the slider is disabled and so
    // writes nothing back.
    connect(tbAbgleich, &QSlider::valueChanged, this, [this](int wert) {
        if (m_abgleich && tbAbgleich->isEnabled())
            m_abgleich->SetAbgleichgenauigkeit(wert);
    });

    auto* unten = new QHBoxLayout;
    apBtnOk = new QLabel(QStringLiteral("Nach der automatischen oder manuellen Zuweisung können Sie die Buchungen der Tabelle 3 mit \"Ok\" in die "
                                        "Buchungsliste übernehmen."),
                         FormPanel);
    apBtnOk->setObjectName(QStringLiteral("apBtnOk"));
    apBtnOk->setWordWrap(true);
    unten->addWidget(apBtnOk, 1);
    auto* ok = new QPushButton(QStringLiteral("O&k"), FormPanel);
    ok->setObjectName(QStringLiteral("btnOk"));
    connect(ok, &QPushButton::clicked, this, &TFormAbgleich::Ok);
    unten->addWidget(ok);
    v->addLayout(unten);

    // Connected after Tabelle has given the grid its model, because a Qt view gets a new selection
    // model whenever its model is set and a connection to the earlier one would be lost.
    connect(dbGridKursive->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFormAbgleich::SummeNeu);
    connect(dbGridEingangskorb, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!m_abgleich || !i.isValid())
            return;
        // The id is read before Binden, which removes the rows and leaves the clicked index
        // invalid.
        const int ekId = dbGridEingangskorb->Id(i.row());
        m_abgleich->RegelUmschalten(ekId);
        Binden();
        WaehleEintrag(ekId);
    });
    // Both objects need the filter: in a Qt item view mouse moves arrive at the viewport, key
    // presses at the grid itself.
    for (TModellGrid* t : {dbGridEingangskorb, dbGridKursive, dbGridBalanced}) {
        t->viewport()->installEventFilter(this);
        t->installEventFilter(this);
    }
    // Without tracking, Qt reports moves just while a button is held, and the purpose hint would
    // not follow the mouse. Table 3 has no such hint.
    dbGridEingangskorb->viewport()->setMouseTracking(true);
    dbGridKursive->viewport()->setMouseTracking(true);
}

TFormAbgleich::~TFormAbgleich()
{
    HideGridHint();
    Page::Unregister(this);
}

// Can run again on the same form for another account: it replaces the TAbgleich object and then
// refills the page. The object has to exist before KontoPositionieren, which may ask it whether
// the account was found, and before Binden, which returns at once without it.
void TFormAbgleich::ShowPage(int kontoId, int akId)
{
    m_kontoId = kontoId;
    m_akId = akId;
    m_abgleich = std::make_unique<TAbgleich>(kontoId, akId);
    SetCurrentFormName(QStringLiteral("FormAbgleich"));
    RegisterPage();
    const bool gefunden = KontoPositionieren();
    // The slider stays disabled while the stored value is loaded, so its handler does not save it.
    // This matters for values outside 0 to 3: a stored -1 is displayed as 0 but remains -1 until
    // the user moves the slider.
    tbAbgleich->setEnabled(false);
    tbAbgleich->setValue(std::clamp(m_abgleich->Abgleichgenauigkeit(), 0, 3));
    tbAbgleich->setEnabled(gefunden);
    btnAutomatischZuweisen->setEnabled(gefunden);
    // A missing account is reported but does not stop the page; the tables are still bound, with
    // the slider and the automatic start disabled.
    if (!gefunden)
        MsgBox(QStringLiteral("Achtung: KontoIntern konnte nicht positioniert werden!"), mtError, mbOk);
    m_kopf->setText(QStringLiteral("Onlinecenter, Abgleich: ") + m_abgleich->Kontoname());
    Binden();
    BaueArbeitsbereich();
    ShowHelpTopic(QStringLiteral("FormAbgleich"));
}

// Moves the global account object to this page's account and tells whether that worked. Without a
// global object the answer comes from TAbgleich. An exception is logged and counts as not found.
// In m_vorherigeKontoId -1 means nothing remembered yet, while 0 means remembered but with no
// account to return to; std::max turns a negative id into that 0, so the next showing does not try
// again.
bool TFormAbgleich::KontoPositionieren()
{
    TBaseDzo* konten = GlobalDzoObject(GlobalDzo::KontoIntern);
    if (!konten)
        return m_abgleich->KontoGefunden();
    try {
        // Only the first showing remembers: later ones find the object already on this page's account.
        if (m_vorherigeKontoId < 0)
            m_vorherigeKontoId = std::max(konten->GetID(), 0);
        return konten->Seek(m_kontoId);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("Abgleich: Konto positionieren"));
        return false;
    }
}

// Does nothing for the values -1 and 0 of m_vorherigeKontoId, as neither names an account. A
// failing Seek is logged and not passed on, so that leaving the page can go on.
void TFormAbgleich::KontoZuruecksetzen()
{
    TBaseDzo* konten = GlobalDzoObject(GlobalDzo::KontoIntern);
    if (!konten || m_vorherigeKontoId <= 0)
        return;
    try {
        konten->Seek(m_vorherigeKontoId);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("Abgleich: Konto zurücksetzen"));
    }
}

// The two parameters are stored in the order in which the callback takes them, account first and
// then akId, so that going back reopens the page through showForm with the same pair.
void TFormAbgleich::RegisterPage()
{
    TObjHistory& h = Page::BeginEntry(QStringLiteral("OnlinecenterAbgleich"), [](qintptr konto, qintptr ak) { frmAbgleich::showForm(int(konto), int(ak)); });
    h.SetParam(m_kontoId);
    h.SetParam2(m_akId);
    h.AddHistory(FormPanel);
}

void TFormAbgleich::BaueArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The workspace keeps the click callback, which may outlive this form. The QPointer becomes
    // null when the form is deleted, and the click is then reported as not handled.
    QPointer<TFormAbgleich> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Wechseln zu"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mAusgangskorbAnzeigen"), QStringLiteral("Onlinecenter"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Konto Umsatzdaten"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mLoeschen"), QStringLiteral("Löschen"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("NoSorting"), QStringLiteral("Standardansicht"), true, true);
    w.Render();
}

// Answers the anchors that BaueArbeitsbereich put into the workspace; a change of an anchor name
// has to be made in both places. False tells the caller that the anchor is not one of this page's.
bool TFormAbgleich::OnAnchor(const QString& anchor)
{
    HideGridHint();
    if (anchor == QLatin1String("mAusgangskorbAnzeigen")) {
        ZurueckZumOnlinecenter();
        return true;
    }
    if (anchor == QLatin1String("mLoeschen")) {
        if (m_abgleich)
            m_abgleich->AbfrageLoeschen();
        ZurueckZumOnlinecenter();
        return true;
    }
    return anchor == QLatin1String("NoSorting");
}

void TFormAbgleich::ZurueckZumOnlinecenter()
{
    TObjHistory::Instance().SetKeepPage(true);
    DispatchCommand(QStringLiteral("mAusgangskorb"));
}

// Rebuilds the tables from TAbgleich's present lists. Rows are emptied before being sized anew, so
// no cell, colour or mark of the earlier state remains. Marks in table 2 are lost by this, while
// table 1 gets its focus back by id.
void TFormAbgleich::Binden()
{
    if (!m_abgleich)
        return;
    // Read first, since emptying the model also clears the current index.
    const int fokus = FokusEkId();
    QColor schrift;
    const auto zeilenFarbe = [&](int r) { return GetGridRowColor(r, false, schrift); };

    const QList<TAbgleichEintrag> eintraege = m_abgleich->Eintraege();
    m_eingang->setRowCount(0);
    m_eingang->setRowCount(int(eintraege.size()));
    for (int r = 0; r < eintraege.size(); ++r) {
        const TAbgleichEintrag& e = eintraege[r];
        auto* regel = Zelle(QString());
        regel->setCheckState(e.RegelAnwenden ? Qt::Checked : Qt::Unchecked);
        // Zuweisung chooses the colour: 1 gives kNeu, 2 or more kZugewiesen, and anything below 1
        // the normal colour of that row.
        Zeile(m_eingang, r, e.EkId, {regel, DatumZelle(e.EkDtBuchung), Zelle(e.EmpfName), ZweckZelleMitHinweis(e.VZweckA, e.VZweckB), BetragZelle(e.Betrag)},
              e.Zuweisung == 1 ? kNeu : e.Zuweisung >= 2 ? kZugewiesen : zeilenFarbe(r));
    }
    // If the focused entry is gone, or none was focused, the last row takes the focus. With
    // entries 502 and 503 left after 501 has disappeared, row 1 with 503 is chosen.
    if (!WaehleEintrag(fokus) && !eintraege.isEmpty())
        WaehleZeile(dbGridEingangskorb, int(eintraege.size()) - 1);

    const QList<TAbgleichKursiv> kursive = m_abgleich->Kursive();
    m_kursiv->setRowCount(0);
    m_kursiv->setRowCount(int(kursive.size()));
    for (int r = 0; r < kursive.size(); ++r) {
        const TAbgleichKursiv& k = kursive[r];
        auto* betrag = BetragZelle(k.BetragEUR);
        // SummeNeu adds up this number; the cell's text is already formatted and rounded.
        betrag->setData(k.BetragEUR, Qt::UserRole);
        // Status 0 marks a booking as taken, and the colour shows it before the user tries to
        // assign it again.
        Zeile(m_kursiv, r, k.BuchungID,
              {DatumZelle(k.Buchungsdatum), Zelle(k.Empfaenger), ZweckZelleMitHinweis(k.Verwendungszweck1bis8, k.Verwendungszweck9bis16), betrag},
              k.Status == 0 ? kZugewiesen : zeilenFarbe(r));
    }

    const QList<TAbgleichErledigt> erledigt = m_abgleich->Erledigte();
    m_erledigt->setRowCount(0);
    m_erledigt->setRowCount(int(erledigt.size()));
    for (int r = 0; r < erledigt.size(); ++r) {
        const TAbgleichErledigt& e = erledigt[r];
        // The row carries the entry's id and not the booking's, because the undo command receives
        // entry ids.
        Zeile(m_erledigt, r, e.EkId,
              {DatumZelle(e.DtBuchung), Zelle(e.EmpfName), Zelle(ZweckZelle(e.VZweckA)), Zelle(e.Kategorie1), BetragZelle(e.Betrag)}, zeilenFarbe(r));
    }
    if (!erledigt.isEmpty())
        WaehleZeile(dbGridBalanced, int(erledigt.size()) - 1);

    // The link text depends on the state of the rules and the collector option, both of which a
    // command may just have changed.
    apSammlerSeparat->setText(controls::MiniHtmlToRichText(m_abgleich->LinkPanelText()));
    SummeNeu();
}

// Takes the amounts from column 3 of the source model, so the position of the amount column in the
// grid plays no part. It runs on each selection change and at the end of Binden.
void TFormAbgleich::SummeNeu()
{
    QList<double> betraege;
    for (const QModelIndex& i : dbGridKursive->selectionModel()->selectedRows(0))
        betraege << m_kursiv->index(i.row(), 3).data(Qt::UserRole).toDouble();
    apKursiveSumme->setText(controls::MiniHtmlToRichText(SummenText(betraege)));
}

// The anchors are those of the link panel's text. The tables are rebuilt even when a command
// reports no success or the anchor is unknown, so the page shows TAbgleich's current state.
void TFormAbgleich::LinkKlick(const QString& anchor)
{
    if (!m_abgleich)
        return;
    if (anchor == QLatin1String("SammlerSeparat"))
        m_abgleich->SammlerSeparatUmschalten();
    else if (anchor == QLatin1String("RegelnAnwenden"))
        m_abgleich->RegelnAnwenden();
    else if (anchor == QLatin1String("RegelnAufheben"))
        m_abgleich->RegelnAufheben();
    Binden();
}

// Uses the current row and not the selection. The result 0 means none, and WaehleEintrag treats 0
// the same way.
int TFormAbgleich::FokusEkId() const
{
    const QModelIndex i = dbGridEingangskorb->currentIndex();
    return i.isValid() ? dbGridEingangskorb->Id(i.row()) : 0;
}

bool TFormAbgleich::WaehleEintrag(int ekId)
{
    // The id test sits in the loop condition, so an id of 0 ends the search at once with false.
    for (int r = 0; ekId != 0 && r < dbGridEingangskorb->Zeilen(); ++r)
        if (dbGridEingangskorb->Id(r) == ekId) {
            WaehleZeile(dbGridEingangskorb, r);
            return true;
        }
    return false;
}

QList<int> TFormAbgleich::MarkierteKursive() const
{
    QList<int> ids;
    for (const QModelIndex& i : dbGridKursive->selectionModel()->selectedRows(0))
        ids << dbGridKursive->Id(i.row());
    return ids;
}

// Returns entry ids, unlike MarkierteKursive, whose ids are those of bookings.
QList<int> TFormAbgleich::MarkierteErledigte() const
{
    QList<int> ids;
    for (const QModelIndex& i : dbGridBalanced->selectionModel()->selectedRows(0))
        ids << dbGridBalanced->Id(i.row());
    return ids;
}

// Replaces the selection by the rows whose ids are given; ids that are not in the table are passed
// over. Rows are added one by one with Select, as ClearAndSelect would leave just the last match.
// Painting is held back meanwhile to avoid showing the steps in between.
void TFormAbgleich::MarkiereKursive(const QList<int>& ids)
{
    dbGridKursive->setUpdatesEnabled(false);
    dbGridKursive->clearSelection();
    for (int r = 0; r < dbGridKursive->Zeilen(); ++r)
        if (ids.contains(dbGridKursive->Id(r)))
            dbGridKursive->selectionModel()->select(dbGridKursive->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dbGridKursive->setUpdatesEnabled(true);
    SummeNeu();
}

// Shows, moves or hides the hint for the cell under the mouse. A cell is identified by node and
// column: booking 601 in table 2 gives node 1203, entry 501 in table 1 gives 1002, and a point
// outside the rows gives -1. Equal ids in the two tables thus still differ.
void TFormAbgleich::ZweckHinweisZeigen(TModellGrid* grid, const QPoint& pos)
{
    try {
        const QModelIndex i = grid->indexAt(pos);
        // Nodes of both tables share the one window: the table goes into the node's lowest bit.
        const qintptr node = i.isValid() ? qintptr(grid->Id(i.row())) * 2 + (grid == dbGridKursive ? 1 : 0) : -1;
        const int spalte = i.isValid() ? i.column() : -1;
        // Moves within the same cell end here; otherwise the hint would be rebuilt at each mouse
        // event.
        if (node == GridHintNode() && spalte == GridHintSpalte())
            return;
        grid->viewport()->unsetCursor();
        // Table 1 starts with the extra column "Regel", which shifts its purpose column from 2 to
        // 3. These are source columns, hence the translation through QuellSpalte below.
        const int zweckSpalte = grid == dbGridEingangskorb ? 3 : 2;
        QString text;
        if (i.isValid() && grid->Spalten()->QuellSpalte(i.column()) == zweckSpalte)
            text = ZweckHinweis(i.data(kZweckA).toString(), i.data(kZweckB).toString());
        if (text.trimmed().isEmpty()) {
            HideGridHint();
            return;
        }
        grid->viewport()->setCursor(Qt::PointingHandCursor);
        // The hint opens 20 pixels below the cell's upper edge, independent of the mouse position
        // inside the cell.
        const QPoint ort = grid->viewport()->mapToGlobal(grid->visualRect(i).topLeft() + QPoint(0, 20));
        ShowGridHint(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(), ort, grid->width(), node, spalte);
    } catch (...) {
        // A hint is never worth an error.
    }
}

// Handles the events of the three grids and their viewports. Except for F1 on tables 1 and 2
// nothing is swallowed: other events still reach the base class after the hint has been updated.
bool TFormAbgleich::eventFilter(QObject* watched, QEvent* e)
{
    for (TModellGrid* t : {dbGridEingangskorb, dbGridKursive, dbGridBalanced}) {
        if (!t || (watched != t && watched != t->viewport()))
            continue;
        // Qt sends ShortcutOverride before a key can trigger a shortcut. Accepting it there makes
        // F1 arrive as an ordinary KeyPress, and opening the help in that second step alone keeps
        // it from opening twice.
        const bool taste = e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress;
        if (taste && watched == t && t != dbGridBalanced && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            // Tables 1 and 2 are the online centre's data: F1 there opens its help, not the page's.
            e->accept();
            if (e->type() == QEvent::KeyPress)
                OpenHelpAddress(HelpAddressFor(Globals().helpFile, HelpPageFor(QStringLiteral("FormAusgangskorb"))));
            return true;
        }
        if (e->type() == QEvent::Leave || e->type() == QEvent::FocusOut)
            HideGridHint();
        else if (e->type() == QEvent::MouseMove && watched == t->viewport() && t != dbGridBalanced)
            ZweckHinweisZeigen(t, static_cast<QMouseEvent*>(e)->position().toPoint());
        break;
    }
    return TPXForm::eventFilter(watched, e);
}

// Leaves the settings panel and brings table 3 back. The early return is needed because the
// commands call this even when the panel is closed; m_gespeicherterHinweis might then still be
// empty and would erase the text beside "Ok". isVisibleTo also recognises an open panel while the
// page itself is hidden.
void TFormAbgleich::EinstellungSchliessen()
{
    if (!panAutoEinstellung->isVisible() && !panAutoEinstellung->isVisibleTo(FormPanel))
        return;
    panAutoEinstellung->hide();
    dbGridBalanced->show();
    m_titel3->show();
    apBtnOk->setText(m_gespeicherterHinweis);
}

// Shows the settings in the place of table 3. A second click must return early: it would save the
// settings text as the normal one, and closing the panel could not restore it.
void TFormAbgleich::Einstellung()
{
    if (panAutoEinstellung->isVisibleTo(FormPanel))
        return;
    m_gespeicherterHinweis = apBtnOk->text();
    dbGridBalanced->hide();
    m_titel3->hide();
    panAutoEinstellung->show();
    apBtnOk->setText(QStringLiteral("Mit <B>Ok</B> wird der Einstellungsdialog geschlossen:"));
}

void TFormAbgleich::MarkierteZuweisen()
{
    EinstellungSchliessen();
    if (!m_abgleich)
        return;
    QList<int> nach;
    // When part of a collector is missing, the call can return false and put the complete set of
    // bookings into nach. These are then marked for the user to press the button again. Binden
    // must not follow in that case, as it would drop the marks.
    const bool ok = m_abgleich->ZuweisenMarkierte(FokusEkId(), MarkierteKursive(), &nach);
    if (!ok && !nach.isEmpty()) {
        MarkiereKursive(nach);
        return;
    }
    if (ok)
        Binden();
}

void TFormAbgleich::AlleZuweisen()
{
    EinstellungSchliessen();
    if (m_abgleich && m_abgleich->AlleZuweisen())
        Binden();
}

void TFormAbgleich::AutomatischZuweisen()
{
    EinstellungSchliessen();
    if (m_abgleich && m_abgleich->AutomatischZuweisen())
        Binden();
}

void TFormAbgleich::MarkierteZuweisungenLoeschen()
{
    EinstellungSchliessen();
    if (!m_abgleich)
        return;
    // Without marked rows the list is empty; the tables are rebuilt in either case.
    m_abgleich->MarkierteZuweisungenLoeschen(MarkierteErledigte());
    Binden();
}

void TFormAbgleich::AlleZuweisungenLoeschen()
{
    EinstellungSchliessen();
    if (!m_abgleich)
        return;
    const int fokus = FokusEkId();
    m_abgleich->AlleZuweisungenLoeschen();
    Binden();
    WaehleEintrag(fokus);
}

// The button has two meanings: with the settings open it just closes them, and otherwise it takes
// over table 3. The page is rebuilt after a failed attempt too, and returns to the online centre
// on success alone.
void TFormAbgleich::Ok()
{
    if (panAutoEinstellung->isVisibleTo(FormPanel)) {
        EinstellungSchliessen();
        return;
    }
    if (!m_abgleich)
        return;
    const bool ok = m_abgleich->Uebernehmen();
    Binden();
    // The centre's lists no longer match the inbox: it is built anew on its next showing.
    if (m_abgleich->UebernahmeVersucht() && ShellDienste().OnlinecenterDestroyForm)
        ShellDienste().OnlinecenterDestroyForm();
    if (ok)
        ZurueckZumOnlinecenter();
}

TFormAbgleich* FormAbgleich() { return Page::Form(); }

namespace frmAbgleich {

QWidget* generateForm() { return Page::Generate(); }

// The form has to exist before Page::Show can pass the ids on. Exceptions end here in a message
// box, so neither a menu command nor the history callback has to handle them.
void showForm(int kontoId, int akId)
{
    try {
        Page::Generate();
        Page::Show(kontoId, akId);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
    }
}

void destroyForm()
{
    // The online centre that opened this page goes with it unless the user is back on the centre.
    if (Page::Destroy() && !IsCurrentPage(QStringLiteral("Onlinecenter")) && ShellDienste().OnlinecenterDestroyForm)
        ShellDienste().OnlinecenterDestroyForm();
}

} // namespace frmAbgleich

} // namespace px::bookings
