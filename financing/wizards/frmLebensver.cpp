#include "financing/wizards/frmLebensver.h"
#include "financing/wizards/uAssistentFelder.h"

#include "financing/calculators/defaults/frmLoadKredits.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/calculators/tools/frmLaufzeitDialoge.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/calculators/tools/uZinsRechner.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/wizards/frmLVKonditionen.h"
#include "financing/wizards/uTilgFreiLogik.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace px {

namespace {

const QStringList kIntervalle{QStringLiteral("monatlich"), QStringLiteral("2 monatlich"), QStringLiteral("vierteljährlich"),
                              QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};

QString geld(double v) { return FormatFinanzBetrag(v); }
QString prozent3(const std::optional<double>& v)
{
    return v ? germanLocale().toString(*v, 'f', 3) + QStringLiteral(" %") : QStringLiteral("–");
}

// An emptied field counts as 0; a text that is no number keeps the previous value.
std::optional<double> feldWert(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    return TZinsTabelle::Satz(t);
}

controls::TFloatEdit* neueZahl(QWidget* parent, const QString& name, int vorkomma, int nachkomma)
{
    auto* e = new controls::TFloatEdit(parent);
    e->setObjectName(name);
    e->SetVorkomma(vorkomma);
    e->SetNachkomma(nachkomma);
    e->SetNegativ(false);
    return e;
}

QDateEdit* neuesDatum(QWidget* parent, const QString& name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

TDlgNotizLV* g_notiz = nullptr;

} // namespace

// ------------------------------------------------------------------ notes

TDlgNotizLV::TDlgNotizLV(TKreditLebenObject& block, QWidget* parent) : QDialog(parent), m_block(&block)
{
    setObjectName(QStringLiteral("DlgNotizLV"));
    setWindowTitle(QStringLiteral("Notizen"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    NotizenMemo = new QPlainTextEdit(this);
    NotizenMemo->setObjectName(QStringLiteral("NotizenMemo"));
    NotizenMemo->setPlainText(block.Notizen);
    connect(NotizenMemo, &QPlainTextEdit::textChanged, this, [this] { m_block->Notizen = NotizenMemo->toPlainText().left(32000); });
    v->addWidget(NotizenMemo, 1);
    auto* status = new QStatusBar(this);
    status->showMessage(block.Bezeichnung);
    v->addWidget(status);
    resize(360, 260);
}

TDlgNotizLV* ShowNotizLV(TKreditLebenObject& block, QWidget* owner)
{
    if (g_notiz)
        g_notiz->close();
    g_notiz = new TDlgNotizLV(block, owner);
    QObject::connect(g_notiz, &QObject::destroyed, [] { g_notiz = nullptr; });
    g_notiz->show();
    return g_notiz;
}

// ------------------------------------------------------------------ premium dialog

TLVBeitragLZ::TLVBeitragLZ(const TLVBeitragWerte& werte, QWidget* parent)
    : shell::TPXForm(QStringLiteral("LVBeitragLZ"), parent), m_werte(werte)
{
    setWindowTitle(QStringLiteral("Beitragsberechnung"));
    auto* v = new QVBoxLayout(this);
    auto* hinweis = new QLabel(QStringLiteral("Sie können hier z.B. abhängig von gegebenem Betrag und Rendite berechnen, wie hoch Ihre mtl. "
                                              "Einzahlungen in eine Kapitallebensversicherung sein müssen. Geben Sie die gewünschten Werte "
                                              "ein, und klicken Sie auf den Button vor der jeweiligen Zielgröße.<BR><BR>Die Buttons vor den "
                                              "Eingabefeldern starten die Berechnung in Abhängigkeit von den anderen Eingabefeldern."),
                               this);
    hinweis->setTextFormat(Qt::RichText);
    hinweis->setWordWrap(true);
    v->addWidget(hinweis);
    auto* g = new QGridLayout;
    int r = 0;
    const auto knopf = [this](const char* name, void (TLVBeitragLZ::*fn)()) {
        auto* b = new QPushButton(QStringLiteral("•••"), this);
        b->setObjectName(QLatin1String(name));
        b->setFixedWidth(36);
        connect(b, &QPushButton::clicked, this, [this, fn] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            (this->*fn)();
            QApplication::restoreOverrideCursor();
        });
        return b;
    };
    const auto zahl = [&](const QString& name, int nk, double TLVBeitragWerte::*feld) {
        auto* e = neueZahl(this, name, 9, nk);
        connect(e, &QLineEdit::textChanged, this, [this, e, feld] {
            if (!m_schreibt)
                if (const auto w = feldWert(e->text()))
                    m_werte.*feld = *w;
        });
        m_anzeige.push_back([this, e, feld, nk] {
            if (!e->hasFocus())
                e->setText(germanLocale().toString(m_werte.*feld, 'f', nk));
        });
        return e;
    };
    const auto datum = [&](const QString& name, double TLVBeitragWerte::*feld) {
        auto* d = neuesDatum(this, name);
        connect(d, &QDateEdit::dateChanged, this, [this, d, feld] {
            if (!m_schreibt) {
                m_werte.*feld = toDayNumber(d->date());
                zeigen();
            }
        });
        m_anzeige.push_back([this, d, feld] { d->setDate(DarlehenDatum(m_werte.*feld)); });
        return d;
    };
    const QString w1 = FinanzSettings().WaehrungsText().trimmed();
    EDNominalBetrag = zahl(QStringLiteral("EDNominalBetrag"), 2, &TLVBeitragWerte::Darlehen);
    g->addWidget(knopf("btnDarlehen", &TLVBeitragLZ::CalcDarlehensbetrag), r, 0);
    g->addWidget(new QLabel(QStringLiteral("Darlehensbetrag"), this), r, 1);
    g->addWidget(EDNominalBetrag, r, 2);
    g->addWidget(new QLabel(w1, this), r++, 3);
    EDBeitragsBetrag = zahl(QStringLiteral("EDBeitragsBetrag"), 2, &TLVBeitragWerte::Beitrag);
    g->addWidget(knopf("btnBeitrag", &TLVBeitragLZ::CalcBeitrag), r, 0);
    g->addWidget(new QLabel(QStringLiteral("Beitrag für LV"), this), r, 1);
    g->addWidget(EDBeitragsBetrag, r, 2);
    g->addWidget(new QLabel(w1, this), r++, 3);
    auto* von = datum(QStringLiteral("BeitragVonDate"), &TLVBeitragWerte::BeitragVon);
    BeitragBisDate = datum(QStringLiteral("BeitragBisDate"), &TLVBeitragWerte::BeitragBis);
    g->addWidget(new QLabel(QStringLiteral("von"), this), r, 1);
    g->addWidget(von, r++, 2);
    g->addWidget(knopf("btnLaufzeit", &TLVBeitragLZ::CalcLaufzeit), r, 0);
    g->addWidget(new QLabel(QStringLiteral("bis"), this), r, 1);
    g->addWidget(BeitragBisDate, r++, 2);
    auto* rhythmus = new QComboBox(this);
    rhythmus->setObjectName(QStringLiteral("CBBeitragZahlungen"));
    rhythmus->addItems(kIntervalle);
    connect(rhythmus, &QComboBox::activated, this, [this](int i) { m_werte.Rhythmus = std::max(0, i); });
    m_anzeige.push_back([this, rhythmus] { rhythmus->setCurrentIndex(m_werte.Rhythmus); });
    g->addWidget(new QLabel(QStringLiteral("Zahlungsweise"), this), r, 1);
    g->addWidget(rhythmus, r++, 2);
    EDNominalZins = zahl(QStringLiteral("EDNominalZins"), 5, &TLVBeitragWerte::Rendite);
    g->addWidget(knopf("btnRendite", &TLVBeitragLZ::CalcRendite), r, 0);
    g->addWidget(new QLabel(QStringLiteral("Rendite"), this), r, 1);
    g->addWidget(EDNominalZins, r, 2);
    g->addWidget(new QLabel(QStringLiteral("%"), this), r++, 3);
    auto* dynJahre = new QLineEdit(this);
    dynJahre->setObjectName(QStringLiteral("EDDynJahre"));
    dynJahre->setValidator(new QIntValidator(0, 99, dynJahre));
    connect(dynJahre, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_schreibt)
            m_werte.DynJahre = t.toInt();
    });
    m_anzeige.push_back([this, dynJahre] {
        if (!dynJahre->hasFocus())
            dynJahre->setText(QString::number(m_werte.DynJahre));
    });
    auto* dynProz = zahl(QStringLiteral("EDDynProz"), 5, &TLVBeitragWerte::DynProzent);
    auto* dyn = new QHBoxLayout;
    dyn->addWidget(dynJahre);
    dyn->addWidget(new QLabel(QStringLiteral("Jahr(en) um"), this));
    dyn->addWidget(dynProz);
    dyn->addWidget(new QLabel(QStringLiteral("%"), this));
    g->addWidget(new QLabel(QStringLiteral("Dynamisierung der Prämie im Rhythmus von"), this), r, 1);
    g->addLayout(dyn, r++, 2, 1, 2);
    auto* ablauf = datum(QStringLiteral("AblaufBisDate"), &TLVBeitragWerte::Ablauf);
    g->addWidget(new QLabel(QStringLiteral("Ablaufleistung am"), this), r, 1);
    g->addWidget(ablauf, r++, 2);
    auto* sofort = zahl(QStringLiteral("EDBeitragSofort"), 2, &TLVBeitragWerte::Sofort);
    g->addWidget(new QLabel(QStringLiteral("Soforteinzahlung"), this), r, 1);
    g->addWidget(sofort, r++, 2);
    m_anzeige.push_back([this, von, ablauf] {
        BeitragBisDate->setMinimumDate(von->date());
        ablauf->setMinimumDate(BeitragBisDate->date());
    });
    v->addLayout(g);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch();
    btnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(btnUebernehmen, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    fuss->addWidget(btnUebernehmen);
    fuss->addWidget(btnAbbrechen);
    v->addLayout(fuss);
    zeigen();
}

void TLVBeitragLZ::zeigen()
{
    QScopedValueRollback<bool> guard(m_schreibt, true);
    for (const auto& f : m_anzeige)
        f();
}

void TLVBeitragLZ::CalcRendite()
{
    // A yield not found (or below 0) shows as 0.
    m_werte.Rendite = std::max(0.0, m_rechner.CalcRendite(m_werte).value_or(0.0));
    zeigen();
}

void TLVBeitragLZ::CalcDarlehensbetrag()
{
    m_rechner.CalcDarlehensbetrag(m_werte);
    zeigen();
}

void TLVBeitragLZ::CalcBeitrag()
{
    m_rechner.CalcBeitrag(m_werte);
    zeigen();
}

void TLVBeitragLZ::CalcLaufzeit()
{
    m_rechner.CalcLaufzeit(m_werte);
    zeigen();
}

bool ExecLVBeitragLZ(TLVBeitragWerte& werte, QWidget* parent)
{
    TLVBeitragWerte w = werte;
    w.Ablauf = std::max(w.Ablauf, w.BeitragBis);
    TLVBeitragLZ d(w, parent);
    d.CalcRendite();
    if (d.exec() != QDialog::Accepted)
        return false;
    werte = d.Werte();
    return true;
}

// ------------------------------------------------------------------ the calculator

TLebensversicherungsForm::TLebensversicherungsForm(QWidget* parent) : TDarlehenForm(QStringLiteral("LebensversicherungsForm"), parent)
{
    setWindowTitle(QStringLiteral("Versicherungsdarlehen"));
    auto* lay = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setTabPosition(QTabWidget::West);
    PageControl->addTab(seiteGrunddaten(), QStringLiteral("Grunddaten"));
    PageControl->addTab(seiteBeitraege(), QStringLiteral("Beiträge"));
    PageControl->addTab(seiteGebuehren(), QStringLiteral("Gebühren"));
    PageControl->addTab(teilauszahlungsSeite({}, 3, [this] { return m_logik.Kopie().DatumAuszahlung; }, nullptr,
                                             [this] {
                                                 tabelleHolen();
                                                 const TKreditLebenObject& k = m_logik.Kopie();
                                                 bereitstellungszinsen(m_logik.Teil, k.DatumAuszahlung, k.ZinsfreieMonate, k.BereitstellungsZinsen,
                                                                       k.TeilZuschlag);
                                             }),
                        QStringLiteral("Teilauszahlungen"));
    PageControl->addTab(seiteUeberblick(), QStringLiteral("Überblick"));
    connect(PageControl, &QTabWidget::currentChanged, this, &TLebensversicherungsForm::seiteGewechselt);
    mitte->addWidget(PageControl, 1);
    pCommentBasis = new QWidget(this);
    pCommentBasis->setObjectName(QStringLiteral("pCommentBasis"));
    pCommentBasis->setFixedWidth(240);
    auto* pv = new QVBoxLayout(pCommentBasis);
    pv->addWidget(new QLabel(QStringLiteral("Zinsdetails"), pCommentBasis));
    Info1Memo = new QPlainTextEdit(pCommentBasis);
    Info1Memo->setObjectName(QStringLiteral("Info1Memo"));
    Info1Memo->setReadOnly(true);
    m_anzeige.push_back([this] {
        if (Info1Memo->toPlainText() != m_logik.Kopie().Infos)
            Info1Memo->setPlainText(m_logik.Kopie().Infos);
    });
    pv->addWidget(Info1Memo, 1);
    pCommentBasis->hide();
    mitte->addWidget(pCommentBasis);
    lay->addLayout(mitte, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch();
    btnInfos = new QPushButton(QStringLiteral("&Zinsdetails"), this);
    btnInfos->setObjectName(QStringLiteral("btnInfos"));
    connect(btnInfos, &QPushButton::clicked, this, [this, mitte] { SeitenpanelUmschalten(this, pCommentBasis, mitte->spacing()); });
    TransparentButton10 = new QPushButton(QStringLiteral("&Notizen"), this);
    TransparentButton10->setObjectName(QStringLiteral("TransparentButton10"));
    connect(TransparentButton10, &QPushButton::clicked, this, [this] { m_notiz = ShowNotizLV(m_logik.Kopie(), this); });
    btnLaden = VorlagenKnopf(
        this, 3, [this]() -> const TKreditBase& { return m_logik.Kopie(); },
        [this](const TKreditBase& b) {
            if (auto* lv = dynamic_cast<const TKreditLebenObject*>(&b))
                SetBaustein(*lv);
        });
    for (QPushButton* b : {btnLaden, btnInfos, TransparentButton10})
        fuss->addWidget(b);
    okAbbrechen(fuss, QStringLiteral("&OK"), QStringLiteral("&Abbrechen"), [this] { ok(); });
    lay->addLayout(fuss);
    installEventFilter(this);
    GroesseFuerReiter(this, PageControl, 780, 540);
}

TLebensversicherungsForm::~TLebensversicherungsForm()
{
    if (m_notiz)
        m_notiz->close();
}

QLineEdit* TLebensversicherungsForm::ganz(const QString& name, std::int32_t TKreditLebenObject::*feld, std::optional<TLVLogik::Termin> regel)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setValidator(new QIntValidator(0, 999, e));
    connect(e, &QLineEdit::textChanged, this, [this, e, feld, regel] {
        if (m_schreibt)
            return;
        // Empty or no number counts as 0.
        m_logik.Kopie().*feld = e->text().trimmed().toInt();
        if (regel)
            m_logik.UpdateTermine(*regel);
        anzeigen();
    });
    m_anzeige.push_back([this, e, feld] {
        if (!e->hasFocus())
            e->setText(QString::number(m_logik.Kopie().*feld));
    });
    return e;
}

QWidget* TLebensversicherungsForm::seiteGrunddaten()
{
    using T = TLVLogik::Termin;
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    TFormZeilen zeile{w, g};
    kopfZeilen(zeile, 35);
    const QString w1 = FinanzSettings().WaehrungsText().trimmed();
    EDNominalBetrag = zahl(QStringLiteral("EDNominalBetrag"), 12, 2, &TKreditLebenObject::NominalBetrag, TLVLogik::Feld::NominalBetrag);
    zeile(QStringLiteral("Darlehensbetrag"), EDNominalBetrag, new QLabel(w1, w));
    EDNominalZins = zahl(QStringLiteral("EDNominalZins"), 2, 5, &TKreditLebenObject::NominalZins);
    zeile(QStringLiteral("Nominalzins"), EDNominalZins, new QLabel(QStringLiteral("%"), w));
    DateAuszahlung = datum(QStringLiteral("DateAuszahlung"), &TKreditLebenObject::DatumAuszahlung, T::Auszahlung);
    zeile(QStringLiteral("Auszahlungsdatum"), DateAuszahlung);
    EDLaufZeit = ganz(QStringLiteral("EDLaufZeit"), &TKreditLebenObject::LaufZeit, T::LaufZeit);
    EDLaufZeit->installEventFilter(this);
    zeile(QStringLiteral("Laufzeit"), EDLaufZeit, new QLabel(QStringLiteral("Monate"), w));
    DateVertragsEnde = datum(QStringLiteral("DateVertragsEnde"), &TKreditLebenObject::DatumVertragEnde, T::VertragsEnde);
    zeile(QStringLiteral("Vertragsende"), DateVertragsEnde);
    DateStart = datum(QStringLiteral("DateStart"), &TKreditLebenObject::DatumStart, T::Start);
    zeile(QStringLiteral("Erste Zinsverrechnung"), DateStart);
    CBVMNTermin = liste(QStringLiteral("CBVMNTermin"), kDarlehenTermine, &TKreditLebenObject::VMNTermin, T::Auszahlung);
    zeile(QStringLiteral("Verrechnungsweise"), CBVMNTermin);
    CBTermin = liste(QStringLiteral("CBTermin"), kIntervalle, &TKreditLebenObject::Termin, T::Auszahlung);
    zeile(QStringLiteral("Verrechnungsintervall"), CBTermin);
    DPZinsfestschreibung = datum(QStringLiteral("DPZinsfestschreibung"), nullptr, std::nullopt);
    connect(DPZinsfestschreibung, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_schreibt)
            m_logik.SetZinsfestEnde(toDayNumber(d));
    });
    m_anzeige.push_back([this] {
        DPZinsfestschreibung->setMinimumDate(DarlehenDatum(m_logik.Kopie().DatumAuszahlung));
        DPZinsfestschreibung->setDate(DarlehenDatum(m_logik.ZinsfestEnde()));
    });
    zeile(QStringLiteral("Zinsfestschreibung bis"), DPZinsfestschreibung);
    FENZB = zahl(QStringLiteral("FENZB"), 2, 5, &TKreditLebenObject::ZinsNachFest);
    zeile(QStringLiteral("Zins nach Zinsbindung"), FENZB, new QLabel(QStringLiteral("%"), w));
    TransparentButton1 = new QPushButton(QStringLiteral("Aktuelle Zinskonditionen einlesen..."), w);
    TransparentButton1->setObjectName(QStringLiteral("TransparentButton1"));
    connect(TransparentButton1, &QPushButton::clicked, this, &TLebensversicherungsForm::konditionen);
    g->addWidget(TransparentButton1, zeile.Zeile++, 0, 1, 3);
    g->setRowStretch(zeile.Zeile, 1);
    return w;
}

QWidget* TLebensversicherungsForm::seiteBeitraege()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    auto* hinweis = new QLabel(QStringLiteral("Das Eingabefeld Beitrag für LV sollten Sie mit dem Beitrag ausfüllen, der in Ihrem Vertrag "
                                              "festgelegt ist. Dieser Beitrag sowie die Zinszahlungen für das Darlehen fließen in den "
                                              "Tilgungsplan ein. Alle Berechnungen in Bezug auf Rendite oder Beitragsänderung gehen in "
                                              "unserem Programm davon aus, dass dieser Betrag in voller Höhe wie ein Sparbeitrag verzinst "
                                              "wird. In der Wirklichkeit ist dies anders! Die Versicherungsprämie enthält einen Anteil, der "
                                              "das Risiko des Versicherers und andere Kosten mitdeckt. Er ist also kleiner als der Betrag, "
                                              "mit dem wir rechnen. Folglich ist die berechnete Rendite ein Anhaltspunkt für eine Mindestrendite!"),
                               w);
    hinweis->setObjectName(QStringLiteral("Label22"));
    hinweis->setWordWrap(true);
    g->addWidget(hinweis, r++, 0, 1, 4);
    EDBeitragsBetrag = zahl(QStringLiteral("EDBeitragsBetrag"), 9, 2, &TKreditLebenObject::BeitragsBetrag);
    EDGetBestZins = new QPushButton(QStringLiteral("..."), w);
    EDGetBestZins->setObjectName(QStringLiteral("EDGetBestZins"));
    EDGetBestZins->setToolTip(QStringLiteral("Tilgung / Laufzeit berechnen..."));
    EDGetBestZins->setFixedWidth(32);
    connect(EDGetBestZins, &QPushButton::clicked, this, &TLebensversicherungsForm::beitragsrechner);
    g->addWidget(new QLabel(QStringLiteral("Beitrag für LV"), w), r, 0);
    g->addWidget(EDBeitragsBetrag, r, 1);
    g->addWidget(EDGetBestZins, r++, 2);
    CBBeitragZahlungen = liste(QStringLiteral("CBBeitragZahlungen"), kIntervalle, &TKreditLebenObject::BeitragZahlungen, std::nullopt);
    g->addWidget(new QLabel(QStringLiteral("Zahlungsweise"), w), r, 0);
    g->addWidget(CBBeitragZahlungen, r++, 1);
    BeitragVonDate = datum(QStringLiteral("BeitragVonDate"), &TKreditLebenObject::DatumBetragVon, std::nullopt);
    BeitragBisDate = datum(QStringLiteral("BeitragBisDate"), &TKreditLebenObject::DatumBetragBis, std::nullopt);
    m_anzeige.push_back([this] { BeitragBisDate->setMinimumDate(BeitragVonDate->date()); });
    g->addWidget(new QLabel(QStringLiteral("von"), w), r, 0);
    g->addWidget(BeitragVonDate, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("bis"), w), r, 0);
    g->addWidget(BeitragBisDate, r++, 1);
    EDDynJahre = ganz(QStringLiteral("EDDynJahre"), &TKreditLebenObject::DynJahre, std::nullopt);
    EDDynProz = zahl(QStringLiteral("EDDynProz"), 2, 5, &TKreditLebenObject::DynProzent);
    g->addWidget(new QLabel(QStringLiteral("Dynamisierung alle"), w), r, 0);
    g->addWidget(EDDynJahre, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Jahr(e) um"), w), r, 2);
    g->addWidget(EDDynProz, r++, 3);
    EDBeitragSofort = zahl(QStringLiteral("EDBeitragSofort"), 9, 2, &TKreditLebenObject::BeitragSofort);
    g->addWidget(new QLabel(QStringLiteral("Soforteinzahlung"), w), r, 0);
    g->addWidget(EDBeitragSofort, r++, 1);
    g->setRowStretch(r, 1);
    return w;
}

QWidget* TLebensversicherungsForm::seiteGebuehren()
{
    using F = TLVLogik::Feld;
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    auto* hinweis = new QLabel(QStringLiteral("Füllen Sie bitte die Felder zu den Gebühren möglichst vollständig aus, damit der effektive "
                                              "Jahreszins genau berechnet werden kann."),
                               w);
    hinweis->setWordWrap(true);
    g->addWidget(hinweis, r++, 0, 1, 4);
    EDDisagioDEM = zahl(QStringLiteral("EDDisagioDEM"), 9, 2, &TKreditLebenObject::DisagioDEM, F::DisagioDEM);
    EDDisagioProz = zahl(QStringLiteral("EDDisagioProz"), 2, 2, &TKreditLebenObject::DisagioProz, F::DisagioProz);
    CBDisagioMitFinanziert = box(QStringLiteral("CBDisagioMitFinanziert"), QStringLiteral("mitfinanziert"),
                                 &TKreditLebenObject::DisagioMitFinanz, F::DisagioFinanziert);
    g->addWidget(new QLabel(QStringLiteral("Disagio"), w), r, 0);
    g->addWidget(EDDisagioDEM, r, 1);
    g->addWidget(EDDisagioProz, r, 2);
    g->addWidget(CBDisagioMitFinanziert, r++, 3);
    EDKreditGebuehrDEM = zahl(QStringLiteral("EDKreditGebuehrDEM"), 9, 2, &TKreditLebenObject::KreditGebuehrDEM, F::KreditGebDEM);
    EDKreditGebuehrProz = zahl(QStringLiteral("EDKreditGebuehrProz"), 2, 2, &TKreditLebenObject::KreditGebuehrProz, F::KreditGebProz);
    CBKreditgebMitFinanz = box(QStringLiteral("CBKreditgebMitFinanz"), QStringLiteral("mitfinanziert"), &TKreditLebenObject::KreditgebMitFinanz);
    g->addWidget(new QLabel(QStringLiteral("Kreditgebühren"), w), r, 0);
    g->addWidget(EDKreditGebuehrDEM, r, 1);
    g->addWidget(EDKreditGebuehrProz, r, 2);
    g->addWidget(CBKreditgebMitFinanz, r++, 3);
    EDKontoFuehrungsgebuehr = zahl(QStringLiteral("EDKontoFuehrungsgebuehr"), 5, 2, &TKreditLebenObject::KontoFuehrungsgebuehr);
    CBKontengebMitFin = box(QStringLiteral("CBKontengebMitFin"), QStringLiteral("mitfinanziert"), &TKreditLebenObject::KontengebMitFin);
    g->addWidget(new QLabel(QStringLiteral("Jährliche Kto-Gebühren"), w), r, 0);
    g->addWidget(EDKontoFuehrungsgebuehr, r, 1);
    g->addWidget(CBKontengebMitFin, r++, 3);
    m_auszahlung = wertZeile(w, g, r, QStringLiteral("Auszahlungsbetrag"), QStringLiteral("AuszahlungsBetragLB"));
    g->setRowStretch(r, 1);
    return w;
}

QWidget* TLebensversicherungsForm::seiteUeberblick()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int r = 0;
    ergebnisZeile(w, g, r++, QStringLiteral("GroupBoxKredit"), QStringLiteral("Kredit"));
    r = werteRaster(w, g, r,
                    {QStringLiteral("Versicherungsdarlehen"), QStringLiteral("vom"), QStringLiteral("Gesamtauszahlung"), QStringLiteral("Disagio u. Gebühren"),
                     QStringLiteral("Gesamtaufwand"), QStringLiteral("Kreditzinsen"), QStringLiteral("Beitragssumme"), QStringLiteral("Barwert")},
                    {QStringLiteral("Nominalzins"), QStringLiteral("Rate"), QStringLiteral("Zinsfestschreibung"), QStringLiteral("Zins n. Zinsfestschr."),
                     QStringLiteral("Rate n. Festschr."), QStringLiteral("Restlaufzeit"), QStringLiteral("Rendite"), QStringLiteral("Mischeffektivzins")});
    auto* text = new QLabel(QStringLiteral("Die wichtigsten Eckwerte Ihres Kredits sowie alle für Vergleiche mit anderen Krediten berechneten "
                                           "Werte sind hier zusammengefasst. Beachten Sie bitte die für das Darlehen neben den LV-Beiträgen "
                                           "zu zahlende Rate!"),
                            w);
    text->setWordWrap(true);
    g->addWidget(text, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    return w;
}

void TLebensversicherungsForm::SetBaustein(const TKreditLebenObject& block)
{
    m_logik.LoadBlock(block);
    tabelleZeigen();
    ersteSeite(PageControl);
    anzeigen();
}

void TLebensversicherungsForm::anzeigen()
{
    QScopedValueRollback<bool> guard(m_schreibt, true);
    anzeigeSchreiben();
    const TKreditLebenObject& k = m_logik.Kopie();
    DateVertragsEnde->setMinimumDate(DarlehenDatum(m_logik.MinVertragsEnde()));
    m_auszahlung->setText(geld(m_logik.Auszahlungsbetrag()));
    const bool voll = m_logik.Vollstaendig();
    PageControl->setTabVisible(Ueberblick, voll);
    btnOk->setEnabled(voll);
    TeilZ->SetGridEnabled(k.NominalBetrag > 0);
}

void TLebensversicherungsForm::seiteGewechselt(int index)
{
    if (m_seiteSelbst)
        return;
    m_logik.SyncFees();
    if (index == Teilauszahlungen)
        tabelleHolen();
    else if (index == Ueberblick)
        ShowUebersicht();
    anzeigen();
}

void TLebensversicherungsForm::ShowUebersicht()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tabelleHolen();
    m_ueberblick = m_logik.ShowUebersicht();
    QApplication::restoreOverrideCursor();
    const TLVUeberblick& u = m_ueberblick;
    const TKreditLebenObject& k = m_logik.Kopie();
    const auto setze = [this](const QString& c, const QString& text) { setzeWert(c, text); };
    setze(QStringLiteral("Kredit"), u.Kredit);
    setze(QStringLiteral("Versicherungsdarlehen"), k.Bezeichnung);
    setze(QStringLiteral("vom"), formatDate(k.DatumAuszahlung));
    setze(QStringLiteral("Gesamtauszahlung"), geld(u.Gesamtauszahlung));
    setze(QStringLiteral("Disagio u. Gebühren"), geld(u.DisagioGebuehren));
    setze(QStringLiteral("Gesamtaufwand"), geld(u.Gesamtaufwand));
    setze(QStringLiteral("Kreditzinsen"), geld(u.Kreditzinsen));
    setze(QStringLiteral("Beitragssumme"), geld(u.Beitragssumme));
    setze(QStringLiteral("Barwert"), u.Barwert ? geld(*u.Barwert) : QStringLiteral("–"));
    setze(QStringLiteral("Nominalzins"), germanLocale().toString(u.NominalZins, 'f', 5) + QStringLiteral(" %"));
    setze(QStringLiteral("Rate"), geld(u.Rate) + QLatin1Char(' ') + kIntervalle.value(k.Termin));
    setze(QStringLiteral("Zinsfestschreibung"), QString::number(u.ZinsFestMonate) + QStringLiteral(" Monate"));
    setze(QStringLiteral("Zins n. Zinsfestschr."), germanLocale().toString(u.ZinsNachFest, 'f', 5) + QStringLiteral(" %"));
    setze(QStringLiteral("Rate n. Festschr."), geld(u.RateNach));
    setze(QStringLiteral("Restlaufzeit"), QString::number(u.RestlaufzeitMonate) + QStringLiteral(" Monate"));
    setze(QStringLiteral("Rendite"), prozent3(u.Rendite));
    setze(QStringLiteral("Mischeffektivzins"), prozent3(u.Mischeffektivzins));
}

void TLebensversicherungsForm::ok()
{
    tabelleHolen();
    if (const auto f = m_logik.CheckEingaben()) {
        ShowPageByIndex(Grunddaten);
        if (auto* w = findChild<QWidget*>(f->Control))
            w->setFocus();
        MsgBox(f->Meldung, mtWarning, mbOk);
        return;
    }
    m_logik.StoreLists();
    m_ergebnis = m_logik.Uebergeben();
    accept();
}

void TLebensversicherungsForm::beitragsrechner()
{
    TKreditLebenObject& k = m_logik.Kopie();
    TLVBeitragWerte w;
    w.Darlehen = k.NominalBetrag;
    w.Beitrag = k.BeitragsBetrag;
    w.Rhythmus = k.BeitragZahlungen;
    w.Sofort = k.BeitragSofort;
    w.DynProzent = k.DynProzent;
    w.DynJahre = k.DynJahre;
    w.Ablauf = k.DatumVertragEnde;
    w.BeitragVon = k.DatumBetragVon;
    w.BeitragBis = k.DatumBetragBis;
    bool ok = false;
    {
        shell::TStepAside beiseite(this);
        ok = ExecLVBeitragLZ(w, this);
    }
    if (!ok)
        return;
    k.BeitragsBetrag = w.Beitrag;
    k.DynJahre = w.DynJahre;
    k.DynProzent = w.DynProzent;
    k.BeitragSofort = w.Sofort;
    k.DatumVertragEnde = w.Ablauf;
    m_logik.UpdateTermine(TLVLogik::Termin::VertragsEnde);
    k.BeitragZahlungen = static_cast<std::uint8_t>(std::clamp(w.Rhythmus, 0, 4));
    k.DatumBetragVon = w.BeitragVon;
    k.DatumBetragBis = std::max(w.BeitragBis, w.BeitragVon);
    anzeigen();
}

void TLebensversicherungsForm::konditionen()
{
    tabelleHolen();
    m_logik.StoreLists();
    // The offer is taken over into a copy: the working copy changes only when the dialog ends with OK.
    std::unique_ptr<TKreditBase> kopie = m_logik.Kopie().Clone();
    auto& k = static_cast<TKreditLebenObject&>(*kopie);
    int rc = QDialog::Rejected;
    {
        shell::TStepAside beiseite(this);
        rc = ExecLVKonditionen(k, this);
    }
    if (rc == QDialog::Accepted)
        SetBaustein(k);
}

bool TLebensversicherungsForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EDLaufZeit && e->type() == QEvent::MouseButtonDblClick) {
        TKreditLebenObject& k = m_logik.Kopie();
        double ende = k.DatumVertragEnde;
        const int monate = ExecYearToMonth(k.LaufZeit, ende, k.DatumAuszahlung);
        k.DatumVertragEnde = ende;
        m_logik.UpdateTermine(TLVLogik::Termin::VertragsEnde);
        if (monate >= 0 && monate != k.LaufZeit) {
            k.LaufZeit = monate;
            m_logik.UpdateTermine(TLVLogik::Termin::LaufZeit);
        }
        anzeigen();
        return true;
    }
    // Enter moves on as Tab does, except in the notes and inside the payout grid.
    if (enterAlsTab(o, e, {TeilZ}, {Info1Memo, btnOk, btnAbbrechen}))
        return true;
    return TDarlehenForm::eventFilter(o, e);
}

bool ExecLebensversicherungsForm(std::unique_ptr<TKreditLebenObject>& block, bool, bool, QWidget* parent)
{
    if (!block)
        return false;
    TLebensversicherungsForm f(parent);
    f.SetBaustein(*block);
    const QString hilfe = QStringLiteral("Versicherungsdarlehen.htm");
    return DarlehenFormAusfuehren(f, block, hilfe, hilfe);
}

} // namespace px
