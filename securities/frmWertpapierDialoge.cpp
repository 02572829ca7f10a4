#include "securities/frmWertpapierDialoge.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/inputs/FltInput.h"
#include "data/database/uDzoDatabase.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace px::securities {

namespace {

QStringList Namen(const QString& sql)
{
    QStringList l;
    if (!GlobalDatabase)
        return l;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(), sql, {}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            l << q->GetDataSet()->FieldAt(r, 0).AsString();
    q->Close();
    return l;
}

void Waehle(QComboBox* box, const QString& text)
{
    int i = box->findText(text);
    if (i < 0 && !text.isEmpty()) {
        box->addItem(text);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

QHBoxLayout* Knoepfe(QWidget* form, std::initializer_list<QPushButton*> knoepfe)
{
    auto* h = new QHBoxLayout();
    h->addStretch(1);
    for (QPushButton* b : knoepfe)
        h->addWidget(b);
    Q_UNUSED(form);
    return h;
}

// "&OK" closes only when the check passes; "A&bbrechen" closes without storing.
void OkAbbrechen(QDialog* form, QVBoxLayout* v, QPushButton*& ok, QPushButton*& abbrechen, std::function<bool()> pruefen)
{
    ok = new QPushButton(QStringLiteral("&OK"), form);
    ok->setDefault(true);
    abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), form);
    v->addLayout(Knoepfe(form, {ok, abbrechen}));
    QObject::connect(ok, &QPushButton::clicked, form, [form, pruefen = std::move(pruefen)] {
        if (pruefen())
            form->accept();
    });
    QObject::connect(abbrechen, &QPushButton::clicked, form, &QDialog::reject);
}

void Aktualisieren()
{
    try {
        shell::TObjHistory::Instance().RefreshCurrent();
    } catch (const std::exception&) {
        // The dialog's result stands; a page that fails to refresh shows its own state.
    }
}

} // namespace

QWidget* DialogEltern() { return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : shell::MainWindow(); }

// ---- new or edited security ----

TFormNeuesWertpapier::TFormNeuesWertpapier(QWidget* parent) : TPXForm(QStringLiteral("FormNeuesWertpapier"), parent)
{
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout();
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edWKN = new QLineEdit(this);
    edWKN->setObjectName(QStringLiteral("edWKN"));
    edISIN = new QLineEdit(this);
    edISIN->setObjectName(QStringLiteral("edISIN"));
    edISIN->setMaxLength(12);
    peTyp = new QComboBox(this);
    peTyp->setObjectName(QStringLiteral("peTyp"));
    peTyp->addItems(TypListe());
    cyedKursfaktor = new controls::TFloatEdit(this);
    cyedKursfaktor->setObjectName(QStringLiteral("cyedKursfaktor"));
    cyedKursfaktor->SetNachkomma(0);
    peWaehrung = new QComboBox(this);
    peWaehrung->setObjectName(QStringLiteral("peWaehrung"));
    peBranche = new QComboBox(this);
    peLand = new QComboBox(this);
    pePlatz = new QComboBox(this);
    peSegment = new QComboBox(this);
    f->addRow(QStringLiteral("Wertpapiername:"), edName);
    f->addRow(QStringLiteral("WKN:"), edWKN);
    f->addRow(QStringLiteral("ISIN:"), edISIN);
    f->addRow(QStringLiteral("Wertpapiertyp:"), peTyp);
    f->addRow(QStringLiteral("Kursfaktor:"), cyedKursfaktor);
    f->addRow(QStringLiteral("Währung:"), peWaehrung);
    f->addRow(QStringLiteral("Branche:"), peBranche);
    f->addRow(QStringLiteral("Land:"), peLand);
    f->addRow(QStringLiteral("Börsenplatz:"), pePlatz);
    f->addRow(QStringLiteral("Segment:"), peSegment);
    v->addLayout(f);
    OkAbbrechen(this, v, btnOK, btnAbbrechen, [this] { return btnOKClick(); });
    connect(peTyp, &QComboBox::currentIndexChanged, this, [this] { peTypChange(); });
}

bool TFormNeuesWertpapier::Init(int modus, int wpid)
{
    m_modus = modus;
    m_wpid = wpid;
    const QSignalBlocker b(peTyp);
    peBranche->addItems(Namen(QStringLiteral("SELECT Name FROM Branchen ORDER BY Name")));
    pePlatz->addItems(Namen(QStringLiteral("SELECT Name FROM Plaetze ORDER BY Name")));
    peLand->addItems(Namen(QStringLiteral("SELECT Name FROM Laender ORDER BY Name")));
    peSegment->addItems(Namen(QStringLiteral("SELECT Name FROM Segmente ORDER BY Name")));
    peWaehrung->addItems(Namen(QStringLiteral("SELECT WKN FROM Wertpapiere WHERE Wertpapiertyp=7 ORDER BY WKN")));
    Waehle(peWaehrung, QStringLiteral("EUR"));
    if (modus == 0) {
        Waehle(peBranche, QStringLiteral("Sonstiges"));
        Waehle(peLand, QStringLiteral("Deutschland"));
        Waehle(pePlatz, QStringLiteral("Frankfurt"));
        Waehle(peSegment, QStringLiteral("Amtlicher Handel"));
        cyedKursfaktor->SetZahl(1);
        peTyp->setCurrentIndex(0);
        setWindowTitle(QStringLiteral("Neues Wertpapier anlegen"));
        return true;
    }
    TWertpapierEingabe e;
    if (!LadeWertpapier(wpid, e)) {
        MsgBox(QStringLiteral("Das Wertpapier wurde nicht gefunden."), mtInformation, mbOk);
        return false;
    }
    if (TypNichtBearbeitbar(e.Typ)) {
        MsgBox(QStringLiteral("Devisen, Sachwerte und Versicherungen werden hier nicht bearbeitet."), mtInformation, mbOk);
        return false;
    }
    edName->setText(e.Name);
    edWKN->setText(e.Wkn);
    edISIN->setText(e.Isin);
    m_isin = e.Isin;
    Waehle(peBranche, e.Branche);
    Waehle(peLand, e.Land);
    Waehle(pePlatz, e.Platz);
    Waehle(peSegment, e.Segment);
    peTyp->setCurrentIndex(std::max(0, ListIndexAusTyp(e.Typ)));
    cyedKursfaktor->SetZahl(e.Kursfaktor);
    Waehle(peWaehrung, e.Waehrung);
    setWindowTitle(QStringLiteral("Wertpapier bearbeiten"));
    return true;
}

void TFormNeuesWertpapier::SetzeFelder(const QString& wkn, const QString& isin, const QString& name)
{
    edWKN->setText(wkn);
    edISIN->setText(isin);
    edName->setText(name);
}

TWertpapierEingabe TFormNeuesWertpapier::Eingabe() const
{
    TWertpapierEingabe e;
    e.Name = edName->text().trimmed();
    e.Wkn = edWKN->text().trimmed();
    e.Isin = edISIN->text().trimmed().toUpper();
    e.Typ = TypAusListIndex(peTyp->currentIndex());
    e.Kursfaktor = cyedKursfaktor->Zahl();
    e.Waehrung = peWaehrung->currentText();
    e.Branche = peBranche->currentText();
    e.Land = peLand->currentText();
    e.Platz = pePlatz->currentText();
    e.Segment = peSegment->currentText();
    return e;
}

void TFormNeuesWertpapier::peTypChange()
{
    const int typ = TypAusListIndex(peTyp->currentIndex());
    if (typ == WpTyp::Genussschein)
        MsgBox(kGenussscheinHinweis, mtInformation, mbOk);
    if (m_modus == 0)
        cyedKursfaktor->SetZahl(KursfaktorVorgabe(typ));
}

bool TFormNeuesWertpapier::btnOKClick()
{
    const TWertpapierEingabe e = Eingabe();
    const QString meldung = PruefeWertpapier(e, m_isin);
    if (!meldung.isEmpty()) {
        MsgBox(meldung, mtInformation, mbOk);
        return false;
    }
    if (KursfaktorFragen(e.Typ, e.Kursfaktor) && MsgBox(kKursfaktorFrage, mtConfirmation, mbYesNo) == mrYes) {
        cyedKursfaktor->setFocus();
        return false;
    }
    QString fehler;
    m_ergebnis = SpeichereWertpapier(m_modus, m_wpid, e, fehler);
    if (m_ergebnis <= 0) {
        MsgBox(fehler, mtInformation, mbOk);
        return false;
    }
    return true;
}

int ExecWertpapierDialog(int modus, int wpid, bool refresh)
{
    TFormNeuesWertpapier form(DialogEltern());
    int ergebnis = -1;
    if (form.Init(modus, wpid) && form.exec() == QDialog::Accepted)
        ergebnis = form.Ergebnis();
    if (refresh)
        Aktualisieren();
    return ergebnis;
}

int ExecNeuesWertpapier(const QString& wkn, const QString& isin, const QString& name, bool refresh)
{
    TFormNeuesWertpapier form(DialogEltern());
    form.Init(0, 0);
    form.SetzeFelder(wkn, isin, name);
    const int ergebnis = form.exec() == QDialog::Accepted ? form.Ergebnis() : -1;
    if (refresh)
        Aktualisieren();
    return ergebnis;
}

// ---- the list ----

TFormWertpapiere::TFormWertpapiere(QWidget* parent) : TPXForm(QStringLiteral("FormWertpapiere"), parent)
{
    setWindowTitle(QStringLiteral("Liste der Wertpapiere"));
    auto* v = new QVBoxLayout(this);
    m_modell = new QStandardItemModel(0, 4, this);
    m_modell->setHorizontalHeaderLabels({QStringLiteral("Wertpapiername"), QStringLiteral("Typ"), QStringLiteral("ISIN"), QStringLiteral("WKN")});
    Liste = new QTableView(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setModel(m_modell);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setAlternatingRowColors(true);
    Liste->verticalHeader()->hide();
    Liste->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    v->addWidget(Liste, 1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    btnNeu = new QPushButton(QStringLiteral("&Neu"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    v->addLayout(Knoepfe(this, {btnNeu, btnOK, btnAbbrechen}));
    resize(560, 380);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNeu, &QPushButton::clicked, this, &TFormWertpapiere::btnNeuClick);
    connect(Liste, &QTableView::doubleClicked, this, &QDialog::accept);
}

void TFormWertpapiere::Fuelle()
{
    const int vorher = AktuelleWPID();
    m_modell->removeRows(0, m_modell->rowCount());
    if (!GlobalDatabase)
        return;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(),
                            QStringLiteral("SELECT WPID, Wertpapiername, Wertpapiertyp, ISIN, WKN FROM Wertpapiere WHERE (Wertpapiertyp<>7)AND(Wertpapiertyp<=11) "
                                           "ORDER BY Wertpapiername"),
                            {})) {
        const TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r) {
            QList<QStandardItem*> zeile{new QStandardItem(d->FieldAt(r, 1).AsString()),
                                        new QStandardItem(TDzoWertpapiere::GetTypBezeichnung(d->FieldAt(r, 2).AsInteger())),
                                        new QStandardItem(d->FieldAt(r, 3).AsString()), new QStandardItem(d->FieldAt(r, 4).AsString())};
            zeile.first()->setData(d->FieldAt(r, 0).AsInteger(), Qt::UserRole);
            m_modell->appendRow(zeile);
        }
    }
    q->Close();
    SetzeAktuelle(vorher);
}

int TFormWertpapiere::Zeilen() const { return m_modell->rowCount(); }

int TFormWertpapiere::AktuelleWPID() const
{
    const QModelIndex i = Liste->currentIndex();
    return i.isValid() ? m_modell->item(i.row(), 0)->data(Qt::UserRole).toInt() : -1;
}

void TFormWertpapiere::SetzeAktuelle(int wpid)
{
    for (int r = 0; r < m_modell->rowCount(); ++r)
        if (m_modell->item(r, 0)->data(Qt::UserRole).toInt() == wpid || (wpid < 0 && r == 0)) {
            Liste->setCurrentIndex(m_modell->index(r, 0));
            Liste->selectRow(r);
            return;
        }
}

void TFormWertpapiere::btnNeuClick()
{
    int neu = -1;
    {
        shell::TStepAside beiseite(this);
        neu = ExecWertpapierDialog(0, 0, false);
    }
    Fuelle();
    if (neu > 0)
        SetzeAktuelle(neu);
}

int ExecWertpapierListe(int)
{
    TFormWertpapiere form(DialogEltern());
    form.Fuelle();
    // Cancelling chooses nothing: the caller must not go on with the highlighted row.
    return form.exec() == QDialog::Accepted ? form.AktuelleWPID() : -1;
}

// ---- new quote ----

TFormNeuerKurs::TFormNeuerKurs(QWidget* parent) : TPXForm(QStringLiteral("FormNeuerKurs"), parent)
{
    auto* v = new QVBoxLayout(this);
    lblWertpapier = new QLabel(this);
    lblWertpapier->setObjectName(QStringLiteral("lblWertpapier"));
    v->addWidget(lblWertpapier);
    auto* f = new QFormLayout();
    deDatum = new QDateEdit(this);
    deDatum->setObjectName(QStringLiteral("deDatum"));
    deDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    deDatum->setCalendarPopup(true);
    cyedKurs = new controls::TFloatEdit(this);
    cyedKurs->setObjectName(QStringLiteral("cyedKurs"));
    cyedKurs->SetNachkomma(4);
    f->addRow(QStringLiteral("Datum:"), deDatum);
    f->addRow(QStringLiteral("Kurs:"), cyedKurs);
    v->addLayout(f);
    OkAbbrechen(this, v, btnOK, btnAbbrechen, [this] { return btnOKClick(); });
}

void TFormNeuerKurs::Init(int wpid, int modus)
{
    m_wpid = wpid;
    setWindowTitle(modus == 2 ? QStringLiteral("Mittleren Kaufkurs eingeben") : QStringLiteral("Neuen Kurs eingeben"));
    deDatum->setDate(dateFromDayNumber(todayDayNumber()));
    TWertpapierEingabe e;
    if (LadeWertpapier(wpid, e))
        lblWertpapier->setText(e.Name);
}

bool TFormNeuerKurs::btnOKClick()
{
    QString meldung;
    if (!SpeichereNeuenKurs(m_wpid, toDayNumber(deDatum->date()), cyedKurs->Zahl(), meldung)) {
        MsgBox(meldung, mtInformation, mbOk);
        return false;
    }
    return true;
}

void ExecNeuerKurs(int wpid, int modus)
{
    {
        TFormNeuerKurs form(DialogEltern());
        form.Init(wpid, modus);
        form.exec();
    }
    Aktualisieren();
}

bool ExecNeuerKursFuerAuswahl(const QList<int>& ausgewaehlt, const QString& wort, int& wpid)
{
    if (ausgewaehlt.size() != 1) {
        MsgBox(QStringLiteral("Neuer Kurs: Es darf nur 1 ") + wort + QStringLiteral(" markiert sein!"), mtInformation, mbOk);
        return false;
    }
    wpid = ausgewaehlt.first();
    ExecNeuerKurs(wpid, 1);
    if (TDzoWertpapiere* wp = DzoWertpapiere(); wp && wp->Exists(wpid))
        wp->UpdateAktKurse(wpid);
    return true;
}

} // namespace px::securities
