#include "bookings/reconcile/frmAbgleich.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "controls/set/uVeltrumHtml.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uGlobalRoutines.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

namespace px::bookings {

using namespace px::shell;

namespace {

QPointer<TFormAbgleich>& Instance()
{
    static QPointer<TFormAbgleich> form;
    return form;
}

const QColor kZugewiesen(206, 244, 209), kNeu(152, 231, 158);

void MarkiereButton(bool down)
{
    if (QWidget* main = MainWindow())
        if (auto* b = main->findChild<QAbstractButton*>(QStringLiteral("btnOnlinecenter")))
            SetMenuButtonDown(b, down);
}

QTableWidget* Tabelle(QWidget* parent, const char* name, const QStringList& titel, const QList<int>& breiten, bool mehrere)
{
    auto* t = new QTableWidget(0, int(titel.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(titel);
    for (int c = 0; c < breiten.size(); ++c)
        t->setColumnWidth(c, breiten[c]);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(mehrere ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setAlternatingRowColors(false);
    return t;
}

// Bank texts go into cells as plain text; the hint of a purpose cell is escaped rich text.
QTableWidgetItem* Zelle(const QString& text, int id = 0)
{
    auto* i = new QTableWidgetItem(text);
    if (id != 0)
        i->setData(Qt::UserRole, id);
    return i;
}

QTableWidgetItem* BetragZelle(double betrag)
{
    auto* i = new QTableWidgetItem(germanLocale().toString(betrag, 'f', 2));
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (betrag < 0)
        i->setForeground(Qt::red);
    return i;
}

QTableWidgetItem* DatumZelle(double tag, int id) { return Zelle(DateTextOrNA(formatDate(tag)), id); }

QTableWidgetItem* ZweckZelleMitHinweis(const QString& a, const QString& b)
{
    QTableWidgetItem* i = Zelle(ZweckZelle(a));
    const QString hinweis = ZweckHinweis(a, b);
    if (!hinweis.isEmpty())
        i->setToolTip(QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(hinweis.trimmed().toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))));
    return i;
}

void Faerben(QTableWidget* t, int zeile, const QColor& farbe)
{
    for (int c = 0; c < t->columnCount(); ++c)
        if (QTableWidgetItem* i = t->item(zeile, c))
            i->setBackground(farbe);
}

} // namespace

TFormAbgleich::TFormAbgleich(QWidget* parent) : TPXForm(QStringLiteral("FormAbgleich"), parent)
{
    Instance() = this;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FormPanel = new QWidget(this);
    FormPanel->setObjectName(QStringLiteral("FormPanel"));
    outer->addWidget(FormPanel);
    auto* v = new QVBoxLayout(FormPanel);
    v->setContentsMargins(4, 4, 4, 4);
    m_kopf = new QLabel(QStringLiteral("Onlinecenter, Abgleich"), FormPanel);
    m_kopf->setObjectName(QStringLiteral("LabelUeberschrift"));
    QFont f = m_kopf->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    m_kopf->setFont(f);
    v->addWidget(m_kopf);

    apSammlerSeparat = new QLabel(FormPanel);
    apSammlerSeparat->setObjectName(QStringLiteral("apSammlerSeparat"));
    apSammlerSeparat->setTextFormat(Qt::RichText);
    connect(apSammlerSeparat, &QLabel::linkActivated, this, &TFormAbgleich::LinkKlick);
    v->addWidget(apSammlerSeparat);

    auto* oben = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Tabelle 1: Buchungen der Online-Umsatzabfrage"), FormPanel));
    dbGridEingangskorb = Tabelle(FormPanel, "dbGridEingangskorb", {QStringLiteral("Regel"), QStringLiteral("Buchung"), QStringLiteral("Empfänger"),
                                                                   QStringLiteral("Verwendungszweck"), QStringLiteral("Betrag [€]")},
                                 {50, 90, 150, 180, 100}, false);
    links->addWidget(dbGridEingangskorb);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Tabelle 2: Kursive Buchungen der Buchungsliste"), FormPanel));
    dbGridKursive = Tabelle(FormPanel, "dbGridKursive",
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
    dbGridBalanced = Tabelle(FormPanel, "dbGridBalanced",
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

    connect(dbGridKursive, &QTableWidget::itemSelectionChanged, this, &TFormAbgleich::SummeNeu);
    connect(dbGridEingangskorb, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        if (!m_abgleich)
            return;
        const int ekId = dbGridEingangskorb->item(zeile, 1)->data(Qt::UserRole).toInt();
        m_abgleich->RegelUmschalten(ekId);
        Binden();
        WaehleEintrag(ekId);
    });
    MarkiereButton(true);
}

TFormAbgleich::~TFormAbgleich()
{
    if (Instance() == this)
        Instance() = nullptr;
}

void TFormAbgleich::ShowPage(int kontoId, int akId)
{
    m_kontoId = kontoId;
    m_akId = akId;
    m_abgleich = std::make_unique<TAbgleich>(kontoId, akId);
    SetCurrentFormName(QStringLiteral("FormAbgleich"));
    RegisterPage();
    const bool gefunden = m_abgleich->KontoGefunden();
    tbAbgleich->setEnabled(false);
    tbAbgleich->setValue(std::clamp(m_abgleich->Abgleichgenauigkeit(), 0, 3));
    tbAbgleich->setEnabled(gefunden);
    btnAutomatischZuweisen->setEnabled(gefunden);
    if (!gefunden)
        MsgBox(QStringLiteral("Achtung: KontoIntern konnte nicht positioniert werden!"), mtError, mbOk);
    m_kopf->setText(QStringLiteral("Onlinecenter, Abgleich: ") + m_abgleich->Kontoname());
    Binden();
    BaueArbeitsbereich();
    ShowHelpTopic(QStringLiteral("FormAbgleich"));
}

void TFormAbgleich::RegisterPage()
{
    TObjHistory& h = TObjHistory::Instance();
    h.SetCreateProc([](TObjHistoryElement&) { return frmAbgleich::generateForm(); });
    h.SetDestroyProc([](TObjHistoryElement&) { frmAbgleich::destroyForm(); });
    h.SetName(QStringLiteral("OnlinecenterAbgleich"));
    h.SetShowProc2([](qintptr konto, qintptr ak) { frmAbgleich::showForm(int(konto), int(ak)); });
    h.SetParam(m_kontoId);
    h.SetParam2(m_akId);
    h.AddHistory(FormPanel);
}

void TFormAbgleich::BaueArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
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

bool TFormAbgleich::OnAnchor(const QString& anchor)
{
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

void TFormAbgleich::Binden()
{
    if (!m_abgleich)
        return;
    const int fokus = FokusEkId();
    QColor schrift;
    const auto zeilenFarbe = [&](int r) { return GetGridRowColor(r, false, schrift); };

    const QList<TAbgleichEintrag> eintraege = m_abgleich->Eintraege();
    dbGridEingangskorb->setRowCount(0);
    dbGridEingangskorb->setRowCount(int(eintraege.size()));
    for (int r = 0; r < eintraege.size(); ++r) {
        const TAbgleichEintrag& e = eintraege[r];
        auto* regel = Zelle(QString());
        regel->setCheckState(e.RegelAnwenden ? Qt::Checked : Qt::Unchecked);
        regel->setFlags(regel->flags() & ~Qt::ItemIsUserCheckable);
        dbGridEingangskorb->setItem(r, 0, regel);
        dbGridEingangskorb->setItem(r, 1, DatumZelle(e.EkDtBuchung, e.EkId));
        dbGridEingangskorb->setItem(r, 2, Zelle(e.EmpfName));
        dbGridEingangskorb->setItem(r, 3, ZweckZelleMitHinweis(e.VZweckA, e.VZweckB));
        dbGridEingangskorb->setItem(r, 4, BetragZelle(e.Betrag));
        Faerben(dbGridEingangskorb, r, e.Zuweisung == 1 ? kNeu : e.Zuweisung >= 2 ? kZugewiesen : zeilenFarbe(r));
    }
    if (!WaehleEintrag(fokus) && !eintraege.isEmpty())
        dbGridEingangskorb->selectRow(int(eintraege.size()) - 1);

    const QList<TAbgleichKursiv> kursive = m_abgleich->Kursive();
    dbGridKursive->setRowCount(0);
    dbGridKursive->setRowCount(int(kursive.size()));
    for (int r = 0; r < kursive.size(); ++r) {
        const TAbgleichKursiv& k = kursive[r];
        dbGridKursive->setItem(r, 0, DatumZelle(k.Buchungsdatum, k.BuchungID));
        dbGridKursive->setItem(r, 1, Zelle(k.Empfaenger));
        dbGridKursive->setItem(r, 2, ZweckZelleMitHinweis(k.Verwendungszweck1bis8, k.Verwendungszweck9bis16));
        auto* betrag = BetragZelle(k.BetragEUR);
        betrag->setData(Qt::UserRole, k.BetragEUR);
        dbGridKursive->setItem(r, 3, betrag);
        Faerben(dbGridKursive, r, k.Status == 0 ? kZugewiesen : zeilenFarbe(r));
    }

    const QList<TAbgleichErledigt> erledigt = m_abgleich->Erledigte();
    dbGridBalanced->setRowCount(0);
    dbGridBalanced->setRowCount(int(erledigt.size()));
    for (int r = 0; r < erledigt.size(); ++r) {
        const TAbgleichErledigt& e = erledigt[r];
        dbGridBalanced->setItem(r, 0, DatumZelle(e.DtBuchung, e.EkId));
        dbGridBalanced->setItem(r, 1, Zelle(e.EmpfName));
        dbGridBalanced->setItem(r, 2, Zelle(ZweckZelle(e.VZweckA)));
        dbGridBalanced->setItem(r, 3, Zelle(e.Kategorie1));
        dbGridBalanced->setItem(r, 4, BetragZelle(e.Betrag));
        Faerben(dbGridBalanced, r, zeilenFarbe(r));
    }
    if (!erledigt.isEmpty())
        dbGridBalanced->setCurrentCell(int(erledigt.size()) - 1, 0);

    apSammlerSeparat->setText(controls::MiniHtmlToRichText(m_abgleich->LinkPanelText()));
    SummeNeu();
}

void TFormAbgleich::SummeNeu()
{
    QList<double> betraege;
    for (const QModelIndex& i : dbGridKursive->selectionModel()->selectedRows(3))
        betraege << i.data(Qt::UserRole).toDouble();
    apKursiveSumme->setText(controls::MiniHtmlToRichText(SummenText(betraege)));
}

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

int TFormAbgleich::FokusEkId() const
{
    const int r = dbGridEingangskorb->currentRow();
    if (r < 0 || !dbGridEingangskorb->item(r, 1))
        return 0;
    return dbGridEingangskorb->item(r, 1)->data(Qt::UserRole).toInt();
}

bool TFormAbgleich::WaehleEintrag(int ekId)
{
    for (int r = 0; ekId != 0 && r < dbGridEingangskorb->rowCount(); ++r)
        if (dbGridEingangskorb->item(r, 1)->data(Qt::UserRole).toInt() == ekId) {
            dbGridEingangskorb->selectRow(r);
            dbGridEingangskorb->setCurrentCell(r, 1);
            return true;
        }
    return false;
}

QList<int> TFormAbgleich::MarkierteKursive() const
{
    QList<int> ids;
    for (const QModelIndex& i : dbGridKursive->selectionModel()->selectedRows(0))
        ids << i.data(Qt::UserRole).toInt();
    return ids;
}

QList<int> TFormAbgleich::MarkierteErledigte() const
{
    QList<int> ids;
    for (const QModelIndex& i : dbGridBalanced->selectionModel()->selectedRows(0))
        ids << i.data(Qt::UserRole).toInt();
    return ids;
}

void TFormAbgleich::MarkiereKursive(const QList<int>& ids)
{
    dbGridKursive->setUpdatesEnabled(false);
    dbGridKursive->clearSelection();
    for (int r = 0; r < dbGridKursive->rowCount(); ++r)
        if (ids.contains(dbGridKursive->item(r, 0)->data(Qt::UserRole).toInt()))
            dbGridKursive->selectionModel()->select(dbGridKursive->model()->index(r, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dbGridKursive->setUpdatesEnabled(true);
    SummeNeu();
}

void TFormAbgleich::EinstellungSchliessen()
{
    if (!panAutoEinstellung->isVisible() && !panAutoEinstellung->isVisibleTo(FormPanel))
        return;
    panAutoEinstellung->hide();
    dbGridBalanced->show();
    m_titel3->show();
    apBtnOk->setText(m_gespeicherterHinweis);
}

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
    if (ok)
        ZurueckZumOnlinecenter();
}

TFormAbgleich* FormAbgleich() { return Instance().data(); }

namespace frmAbgleich {

QWidget* generateForm()
{
    MarkiereButton(true);
    return DockedForm(FormAbgleich(), TObjHistory::Instance().Host())->FormPanel;
}

void showForm(int kontoId, int akId)
{
    try {
        generateForm();
        if (TFormAbgleich* form = FormAbgleich())
            form->ShowPage(kontoId, akId);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
    }
}

void destroyForm()
{
    TFormAbgleich* form = FormAbgleich();
    if (!form)
        return;
    Instance() = nullptr;
    MarkiereButton(false);
    form->deleteLater();
}

} // namespace frmAbgleich

} // namespace px::bookings
