#include "quickentry/frmBSEPages.h"

#include "base/MsgBox.h"
#include "platform/Clock.h"
#include "shell/global/uPXForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace px::quickentry {

using documents::TTransferDaten;

namespace {

const QString kSpeichernFehler = QStringLiteral("Der Eintrag konnte nicht gespeichert werden.");

QDate Heute() { return platform::now().date(); }

} // namespace

bool ZahlLesen(const QString& text, int stellen, qint64& wert)
{
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("[^0-9,\\-]")));
    wert = 0;
    if (t.isEmpty())
        return true;
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("(-?)(\\d*)(?:,(\\d*))?")));
    const auto m = re.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    QString bruch = m.captured(3);
    // Digits beyond the shown ones round half up.
    bool aufrunden = bruch.size() > stellen && bruch[stellen] >= QLatin1Char('5');
    bruch = bruch.left(stellen).leftJustified(stellen, QLatin1Char('0'));
    const QString ganz = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    if (ganz.size() > 12)
        return false;
    wert = (ganz + bruch).toLongLong() + (aufrunden ? 1 : 0);
    if (!m.captured(1).isEmpty())
        wert = -wert;
    return true;
}

QString ZahlZeigen(qint64 wert, int stellen, const QString& einheit)
{
    qint64 teiler = 1;
    for (int i = 0; i < stellen; ++i)
        teiler *= 10;
    const QLocale de(QLocale::German, QLocale::Germany);
    const qint64 b = wert < 0 ? -wert : wert;
    QString text = de.toString(b / teiler);
    if (stellen > 0)
        text += QLatin1Char(',') + QString::number(b % teiler).rightJustified(stellen, QLatin1Char('0'));
    return (wert < 0 ? QStringLiteral("-") : QString()) + text + einheit;
}

// ---- page base ----

QString& TBsePage::Datei()
{
    static QString d;
    return d;
}

int& TBsePage::SperreMs()
{
    static int ms = 5000;
    return ms;
}

bool TBsePage::Anhaengen(const QString& liste, const documents::TTransferSatz& satz)
{
    QString fehler;
    if (BseAnhaengen(Datei(), liste, satz, fehler, SperreMs()))
        return true;
    MessageBoxInfo(kSpeichernFehler + QStringLiteral("\n\n") + fehler);
    return false;
}

// ---- lookup ----

TFormLookup::TFormLookup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLookup"));
    setWindowFlag(Qt::Tool);
    resize(444, 275);
    setMinimumWidth(300);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    model = new QStandardItemModel(this);
    tblLookup = new QTableView(this);
    tblLookup->setObjectName(QStringLiteral("tblLookup"));
    tblLookup->setModel(model);
    tblLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblLookup->setSelectionMode(QAbstractItemView::SingleSelection);
    tblLookup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblLookup->horizontalHeader()->setStretchLastSection(true);
    tblLookup->verticalHeader()->hide();
    tblLookup->setAlternatingRowColors(true);
    TreeLookup = new QTreeWidget(this);
    TreeLookup->setObjectName(QStringLiteral("TreeLookup"));
    TreeLookup->setHeaderLabel(QStringLiteral("Kategorie"));
    lay->addWidget(tblLookup);
    lay->addWidget(TreeLookup);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(6, 6, 6, 6);
    knoepfe->addStretch();
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setDefault(true);
    btnAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(btnAbbruch);
    lay->addLayout(knoepfe);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(tblLookup, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(TreeLookup, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
}

QRect TFormLookup::Lage(const QRect& control, int hoehe, const QRect& bildschirm)
{
    const int breite = std::max(control.width(), 300);
    const QRect relativ = control.translated(-bildschirm.topLeft());
    const QPoint p = shell::PlaceBelowPos(relativ, QSize(breite, hoehe), bildschirm.size());
    return QRect(p + bildschirm.topLeft(), QSize(breite, hoehe));
}

void TFormLookup::Platzieren(QWidget* unter)
{
    if (!unter)
        return;
    const QRect control(unter->mapToGlobal(QPoint(0, 0)), unter->size());
    QScreen* screen = unter->screen() ? unter->screen() : QGuiApplication::primaryScreen();
    const QRect bildschirm = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect lage = Lage(control, height(), bildschirm);
    resize(lage.size());
    move(lage.topLeft());
}

bool TFormLookup::Waehlen(const QString& titel, const QList<TStammEintrag>& eintraege, bool baum, QWidget* unter, TStammEintrag& gewaehlt)
{
    m_eintraege = eintraege;
    m_baum = baum;
    setWindowTitle(titel);
    model->clear();
    TreeLookup->clear();
    if (baum) {
        QHash<int, QTreeWidgetItem*> knoten;
        for (int i = 0; i < eintraege.size(); ++i) {
            auto* item = new QTreeWidgetItem(QStringList{eintraege[i].text});
            item->setData(0, Qt::UserRole, i);
            knoten.insert(eintraege[i].id, item);
        }
        for (int i = 0; i < eintraege.size(); ++i) {
            QTreeWidgetItem* item = knoten.value(eintraege[i].id);
            QTreeWidgetItem* eltern = eintraege[i].eltern != eintraege[i].id ? knoten.value(eintraege[i].eltern) : nullptr;
            if (item->parent() || TreeLookup->indexOfTopLevelItem(item) >= 0)
                continue; // a duplicate ID
            if (eltern && eltern != item)
                eltern->addChild(item);
            else
                TreeLookup->addTopLevelItem(item);
        }
        // Items of duplicate IDs never went into the tree.
        for (QTreeWidgetItem* item : knoten)
            if (!item->parent() && TreeLookup->indexOfTopLevelItem(item) < 0 && !item->treeWidget())
                delete item;
        TreeLookup->expandToDepth(0);
        if (TreeLookup->topLevelItemCount() > 0)
            TreeLookup->setCurrentItem(TreeLookup->topLevelItem(0));
    } else {
        model->setHorizontalHeaderLabels({titel.section(QLatin1Char(' '), 0, 0)});
        for (int i = 0; i < eintraege.size(); ++i) {
            auto* item = new QStandardItem(eintraege[i].text);
            item->setData(i, Qt::UserRole);
            model->appendRow(item);
        }
        if (model->rowCount() > 0)
            tblLookup->selectRow(0);
    }
    tblLookup->setVisible(!baum);
    TreeLookup->setVisible(baum);
    Platzieren(unter);
    if (exec() != QDialog::Accepted)
        return false;
    int index = -1;
    if (baum) {
        if (QTreeWidgetItem* item = TreeLookup->currentItem())
            index = item->data(0, Qt::UserRole).toInt();
    } else if (tblLookup->currentIndex().isValid()) {
        index = model->item(tblLookup->currentIndex().row())->data(Qt::UserRole).toInt();
    }
    if (index < 0 || index >= m_eintraege.size())
        return false;
    gewaehlt = m_eintraege[index];
    return true;
}

// ---- receipt ----

TFrameBeleg::TFrameBeleg(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    auto knopfFeld = [this](QLineEdit*& feld, QPushButton*& knopf, const char* name, bool nurLesen) {
        auto* zeile = new QHBoxLayout;
        feld = new QLineEdit(this);
        feld->setObjectName(QString::fromLatin1(name));
        feld->setReadOnly(nurLesen);
        knopf = new QPushButton(QStringLiteral("..."), this);
        knopf->setObjectName(QStringLiteral("btn") + QString::fromLatin1(name).mid(2));
        knopf->setFixedWidth(28);
        knopf->setAutoDefault(false);
        zeile->addWidget(feld, 1);
        zeile->addWidget(knopf);
        // Ctrl+Enter opens the lookup as the button does.
        for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
            auto* sc = new QShortcut(k, feld);
            sc->setContext(Qt::WidgetShortcut);
            connect(sc, &QShortcut::activated, knopf, &QPushButton::click);
        }
        return zeile;
    };
    auto* kopf = new QFormLayout;
    kopf->addRow(QStringLiteral("<b>Kategorie:</b>"), knopfFeld(dfKategorie, btnKategorie, "dfKategorie", true));
    auto* vorzeichen = new QHBoxLayout;
    rbAusgabe = new QRadioButton(QStringLiteral("Ausgabe"), this);
    rbAusgabe->setObjectName(QStringLiteral("rbAusgabe"));
    rbAusgabe->setChecked(true);
    rbEingabe = new QRadioButton(QStringLiteral("Einnahme"), this);
    rbEingabe->setObjectName(QStringLiteral("rbEingabe"));
    vorzeichen->addWidget(rbAusgabe);
    vorzeichen->addWidget(rbEingabe);
    vorzeichen->addStretch();
    kopf->addRow(QString(), vorzeichen);
    lay->addLayout(kopf);

    auto* inhalt = new QGroupBox(QStringLiteral("Beleginhalte"), this);
    auto* form = new QFormLayout(inhalt);
    form->addRow(QStringLiteral("Empfänger:"), knopfFeld(dfEmpfaenger, btnEmpfaenger, "dfEmpfaenger", false));
    dfDatum = new QDateEdit(Heute(), this);
    dfDatum->setObjectName(QStringLiteral("dfDatum"));
    dfDatum->setCalendarPopup(true);
    dfDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("Datum:"), dfDatum);
    dfMwSt = new QLineEdit(QStringLiteral("0,0 %"), this);
    dfMwSt->setObjectName(QStringLiteral("dfMwSt"));
    form->addRow(QStringLiteral("MwSt:"), dfMwSt);
    dfBetrag = new QLineEdit(this);
    dfBetrag->setObjectName(QStringLiteral("dfBetrag"));
    QFont gross = dfBetrag->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    dfBetrag->setFont(gross);
    form->addRow(QStringLiteral("<b>Betrag:</b>"), dfBetrag);
    lay->addWidget(inhalt);

    auto* zusatz = new QGroupBox(QStringLiteral("Zusatzangaben"), this);
    auto* zform = new QFormLayout(zusatz);
    auto* wege = new QHBoxLayout;
    const char* namen[] = {"rbBar", "rbECKarte", "rbKreditkarte", "rbRechnung", "rbBankeinzug"};
    const char* titel[] = {"Bar", "EC / Maestro Karte", "Kreditkarte", "Rechnung", "Bankeinzug"};
    for (int i = 0; i < 5; ++i) {
        rbArt[i] = new QRadioButton(QString::fromUtf8(titel[i]), this);
        rbArt[i]->setObjectName(QString::fromLatin1(namen[i]));
        wege->addWidget(rbArt[i]);
    }
    rbArt[0]->setChecked(true);
    // Sign and payment way are two choices of their own.
    auto* vorzeichenGruppe = new QButtonGroup(this);
    vorzeichenGruppe->addButton(rbAusgabe);
    vorzeichenGruppe->addButton(rbEingabe);
    auto* wegGruppe = new QButtonGroup(this);
    for (QRadioButton* rb : rbArt)
        wegGruppe->addButton(rb);
    rbAusgabe->setChecked(true);
    zform->addRow(QStringLiteral("Zahlungsweg:"), wege);
    dfVerwendung = new QLineEdit(this);
    dfVerwendung->setObjectName(QStringLiteral("dfVerwendung"));
    zform->addRow(QStringLiteral("Verwendung:"), dfVerwendung);
    zform->addRow(QStringLiteral("Konto:"), knopfFeld(dfKonto, btnKonto, "dfKonto", true));
    lay->addWidget(zusatz);
    lay->addStretch();

    auto farbe = [this] {
        QPalette p = dfBetrag->palette();
        p.setColor(QPalette::Text, rbAusgabe->isChecked() ? QColor(Qt::red) : palette().color(QPalette::Text));
        dfBetrag->setPalette(p);
    };
    connect(rbAusgabe, &QRadioButton::toggled, this, farbe);
    farbe();
    // A payee typed after a pick is another payee: the pick's address no longer belongs to it.
    connect(dfEmpfaenger, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != EmpfaengerGewaehlt)
            EmpfaengerID = 0;
    });
    for (QLineEdit* e : {dfBetrag, dfMwSt})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            const bool mwst = e->objectName() == QLatin1String("dfMwSt");
            qint64 w = 0;
            if (ZahlLesen(e->text(), mwst ? 1 : 2, w))
                e->setText(ZahlZeigen(w < 0 ? -w : w, mwst ? 1 : 2, mwst ? QStringLiteral(" %") : QStringLiteral(" €")));
        });
}

bool TFrameBeleg::GetBetrag(qint64& cent) const
{
    if (!ZahlLesen(dfBetrag->text(), 2, cent))
        return false;
    cent = cent < 0 ? -cent : cent;
    if (rbAusgabe->isChecked())
        cent = -cent;
    return true;
}

int TFrameBeleg::GetZahlungsArt() const
{
    for (int i = 0; i < 5; ++i)
        if (rbArt[i]->isChecked())
            return i + 1;
    return 0;
}

void TFrameBeleg::SetZahlungsArt(int art)
{
    if (art >= 1 && art <= 5)
        rbArt[art - 1]->setChecked(true);
}

void TFrameBeleg::Clear()
{
    dfBetrag->clear();
    dfVerwendung->clear();
    EmpfaengerGewaehlt.clear();
    dfEmpfaenger->clear();
    EmpfaengerID = 0;
}

TFrameBuchung::TFrameBuchung(QWidget* parent) : TBsePage(parent)
{
    setObjectName(QStringLiteral("FrameBuchung"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    FrameBeleg = new TFrameBeleg(this);
    lay->addWidget(FrameBeleg);
    Lookup = new TFormLookup(this);
    bool ok = false;
    const int art = LiesEinstellung(QStringLiteral("ZahlungsArt"), 0, &ok);
    if (ok)
        FrameBeleg->SetZahlungsArt(art);
    connect(FrameBeleg->btnKonto, &QPushButton::clicked, this, &TFrameBuchung::KontoWaehlen);
    connect(FrameBeleg->btnEmpfaenger, &QPushButton::clicked, this, &TFrameBuchung::EmpfaengerWaehlen);
    connect(FrameBeleg->btnKategorie, &QPushButton::clicked, this, &TFrameBuchung::KategorieWaehlen);
}

void TFrameBuchung::KontoWaehlen()
{
    TStammEintrag e;
    if (Lookup->Waehlen(QStringLiteral("Konto wählen"), mdKonto, false, FrameBeleg->dfKonto, e)) {
        FrameBeleg->dfKonto->setText(e.text);
        FrameBeleg->KontoID = e.id;
    }
}

void TFrameBuchung::EmpfaengerWaehlen()
{
    TStammEintrag e;
    if (Lookup->Waehlen(QStringLiteral("Empfänger wählen"), mdEmpfaenger, false, FrameBeleg->dfEmpfaenger, e)) {
        FrameBeleg->EmpfaengerGewaehlt = e.text;
        FrameBeleg->dfEmpfaenger->setText(e.text);
        FrameBeleg->EmpfaengerID = e.id;
    }
}

void TFrameBuchung::KategorieWaehlen()
{
    TStammEintrag e;
    if (Lookup->Waehlen(QStringLiteral("Kategorie wählen"), mdKategorien, true, FrameBeleg->dfKategorie, e)) {
        FrameBeleg->dfKategorie->setText(e.text);
        FrameBeleg->KategorieID = e.id;
    }
}

bool TFrameBuchung::Save()
{
    qint64 cent = 0;
    if (!FrameBeleg->GetBetrag(cent) || cent == 0) {
        MessageBoxInfo(QStringLiteral("Bitte geben Sie einen Betrag ein."));
        return false;
    }
    if (FrameBeleg->KontoID <= 0) {
        MessageBoxInfo(QStringLiteral("Bitte wählen Sie ein Konto aus."));
        return false;
    }
    qint64 mwst = 0;
    ZahlLesen(FrameBeleg->dfMwSt->text(), 1, mwst);
    TBelegEingabe e;
    e.konto = FrameBeleg->dfKonto->text();
    e.kontoId = FrameBeleg->KontoID;
    e.empfaenger = FrameBeleg->dfEmpfaenger->text();
    e.empfaengerId = FrameBeleg->EmpfaengerID;
    e.kategorie = FrameBeleg->dfKategorie->text();
    e.kategorieId = FrameBeleg->KategorieID;
    e.betragCent = cent;
    e.artId = FrameBeleg->GetZahlungsArt();
    e.datum = FrameBeleg->dfDatum->date();
    e.verwendung = FrameBeleg->dfVerwendung->text();
    e.mwst = double(mwst) / 10.0;
    return Anhaengen(QStringLiteral("Belege"), BelegSatz(e));
}

bool TFrameBuchung::Reset()
{
    FrameBeleg->Clear();
    return true;
}

bool TFrameBuchung::LoadMasterData()
{
    TTransferDaten daten;
    QString fehler;
    const bool gelesen = BseLesen(Datei(), daten, fehler);
    if (!gelesen || !StammListe(daten, QStringLiteral("Konten"), QStringLiteral("KontoID"), QStringLiteral("Kontoname"), mdKonto)) {
        MessageBoxInfo(QStringLiteral("Die Kontostammdaten sind fehlerhaft!"));
        return false;
    }
    NachTextSortieren(mdKonto);
    bool ok = false;
    const int konto = LiesEinstellung(QStringLiteral("Konto"), 0, &ok);
    for (const TStammEintrag& e : mdKonto)
        if (ok && e.id == konto) {
            FrameBeleg->KontoID = e.id;
            FrameBeleg->dfKonto->setText(e.text);
        }
    if (!StammListe(daten, QStringLiteral("Kategorien"), QStringLiteral("KategorieID"), QStringLiteral("Kategoriename"), mdKategorien,
                    QStringLiteral("SortierID"))) {
        MessageBoxInfo(QStringLiteral("Die Kategorien sind fehlerhaft!"));
        return false;
    }
    if (!StammListe(daten, QStringLiteral("Empfänger"), QStringLiteral("AdressID"), QStringLiteral("SpeichernUnter"), mdEmpfaenger)) {
        MessageBoxInfo(QStringLiteral("Die Empfänger sind fehlerhaft!"));
        return false;
    }
    NachTextSortieren(mdEmpfaenger);
    return true;
}

bool TFrameBuchung::StoreSettings()
{
    return SchreibeEinstellung(QStringLiteral("Konto"), FrameBeleg->KontoID) &&
           SchreibeEinstellung(QStringLiteral("ZahlungsArt"), FrameBeleg->GetZahlungsArt());
}

// ---- fuel receipt ----

TFrameBenzin::TFrameBenzin(QWidget* parent) : TBsePage(parent)
{
    setObjectName(QStringLiteral("FrameBenzin"));
    auto* form = new QFormLayout(this);
    cmbFahrzeug = new QComboBox(this);
    cmbFahrzeug->setObjectName(QStringLiteral("cmbFahrzeug"));
    form->addRow(QStringLiteral("Fahrzeug:"), cmbFahrzeug);
    dfDatum = new QDateEdit(Heute(), this);
    dfDatum->setObjectName(QStringLiteral("dfDatum"));
    dfDatum->setCalendarPopup(true);
    dfDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("Tankdatum:"), dfDatum);
    auto* zeit = new QHBoxLayout;
    dfTime = new QTimeEdit(QTime(0, 0), this);
    dfTime->setObjectName(QStringLiteral("dfTime"));
    dfTime->setDisplayFormat(QStringLiteral("hh:mm"));
    zeit->addWidget(dfTime);
    zeit->addWidget(new QLabel(QStringLiteral("(optional)"), this));
    zeit->addStretch();
    form->addRow(QStringLiteral("Uhrzeit:"), zeit);
    auto feld = [this, form](QLineEdit*& e, const char* name, const QString& titel) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(titel, e);
    };
    feld(dfGesamtstrecke, "dfGesamtstrecke", QStringLiteral("KM-Stand:"));
    feld(dfTrip, "dfTrip", QStringLiteral("Trip:"));
    feld(dfLiter, "dfLiter", QStringLiteral("Liter:"));
    cbVollgetankt = new QCheckBox(QStringLiteral("vollgetankt?"), this);
    cbVollgetankt->setObjectName(QStringLiteral("cbVollgetankt"));
    cbVollgetankt->setChecked(true);
    form->addRow(QString(), cbVollgetankt);
    feld(dfRechnungsbetrag, "dfRechnungsbetrag", QStringLiteral("Rechnungsbetrag:"));
    feld(dfPreis, "dfPreis", QStringLiteral("Preis/l:"));
    feld(dfNotizen, "dfNotizen", QStringLiteral("Notizen:"));
    dfNotizen->setMaxLength(255);
    for (QLineEdit* e : {dfLiter, dfRechnungsbetrag, dfPreis})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { dfLiterValidate(e); });
    for (QLineEdit* e : {dfGesamtstrecke, dfTrip})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            qint64 w = 0;
            if (ZahlLesen(e->text(), 1, w))
                e->setText(ZahlZeigen(w, 1, QStringLiteral(" km")));
        });
    Reset();
}

void TFrameBenzin::dfLiterValidate(QLineEdit* feld)
{
    qint64 liter = 0, betrag = 0, preis = 0;
    // A text that is no number counts as 0, as the number edits show it.
    if (!ZahlLesen(dfLiter->text(), 3, liter))
        liter = 0;
    if (!ZahlLesen(dfRechnungsbetrag->text(), 2, betrag))
        betrag = 0;
    if (!ZahlLesen(dfPreis->text(), 3, preis))
        preis = 0;
    const TTankRechner::Feld f = feld == dfLiter ? TTankRechner::Liter : feld == dfRechnungsbetrag ? TTankRechner::Betrag
                                : feld == dfPreis                      ? TTankRechner::Preis
                                                                        : TTankRechner::Keins;
    m_rechner.Validiert(f, liter, betrag, preis);
    dfLiter->setText(ZahlZeigen(liter, 3, QStringLiteral(" l")));
    dfRechnungsbetrag->setText(ZahlZeigen(betrag, 2, QStringLiteral(" €")));
    dfPreis->setText(ZahlZeigen(preis, 3, QStringLiteral(" €")));
}

bool TFrameBenzin::LoadMasterData()
{
    TTransferDaten daten;
    QString fehler;
    QList<TStammEintrag> fahrzeuge;
    if (!BseLesen(Datei(), daten, fehler) || !StammListe(daten, QStringLiteral("Fahrzeuge"), QStringLiteral("AutoID"), QStringLiteral("Name"), fahrzeuge)) {
        MessageBoxInfo(QStringLiteral("Die Fahrzeugstammdaten sind fehlerhaft!"));
        return false;
    }
    int bevorzugt = 1;
    if (cmbFahrzeug->count() > 0)
        bevorzugt = cmbFahrzeug->currentData().toInt();
    else
        bevorzugt = LiesEinstellung(QStringLiteral("Fahrzeug"), 1);
    cmbFahrzeug->clear();
    for (const TStammEintrag& e : fahrzeuge) {
        cmbFahrzeug->addItem(e.text, e.id);
        if (e.id == bevorzugt)
            cmbFahrzeug->setCurrentIndex(cmbFahrzeug->count() - 1);
    }
    if (cmbFahrzeug->currentIndex() < 0 && cmbFahrzeug->count() > 0)
        cmbFahrzeug->setCurrentIndex(0);
    return true;
}

bool TFrameBenzin::Save()
{
    if (cmbFahrzeug->count() == 0) {
        MessageBoxInfo(QStringLiteral("Sie müssen im Hauptprogramm erst ein Fahrzeug anlegen."));
        return false;
    }
    TTankEingabe e;
    if (!ZahlLesen(dfRechnungsbetrag->text(), 2, e.betragCent) || e.betragCent == 0) {
        MessageBoxInfo(QStringLiteral("Bitte geben Sie einen Rechnungsbetrag ein."));
        return false;
    }
    ZahlLesen(dfGesamtstrecke->text(), 1, e.kmGesamtZehntel);
    ZahlLesen(dfTrip->text(), 1, e.tripZehntel);
    if (e.kmGesamtZehntel == 0 && e.tripZehntel == 0) {
        MessageBoxInfo(QStringLiteral("Bitte geben Sie einen Kilometerstand ein (Tages und/oder Gesamtkilometer)."));
        return false;
    }
    ZahlLesen(dfLiter->text(), 3, e.literTausendstel);
    ZahlLesen(dfPreis->text(), 3, e.preisTausendstel);
    if (cmbFahrzeug->currentIndex() >= 0) {
        e.fahrzeug = cmbFahrzeug->currentText();
        e.fahrzeugId = cmbFahrzeug->currentData().toInt();
    }
    e.zeit = QDateTime(dfDatum->date(), QTime(dfTime->time().hour(), dfTime->time().minute()));
    e.notiz = dfNotizen->text();
    e.vollgetankt = cbVollgetankt->isChecked();
    return Anhaengen(QStringLiteral("Tankquittungen"), TankSatz(e));
}

bool TFrameBenzin::Reset()
{
    if (cmbFahrzeug->count() > 0)
        cmbFahrzeug->setCurrentIndex(0);
    dfDatum->setDate(Heute());
    dfTime->setTime(QTime(0, 0));
    dfGesamtstrecke->setText(ZahlZeigen(0, 1, QStringLiteral(" km")));
    dfTrip->setText(ZahlZeigen(0, 1, QStringLiteral(" km")));
    dfLiter->setText(ZahlZeigen(0, 3, QStringLiteral(" l")));
    dfRechnungsbetrag->setText(ZahlZeigen(0, 2, QStringLiteral(" €")));
    dfPreis->setText(ZahlZeigen(0, 3, QStringLiteral(" €")));
    dfNotizen->clear();
    return true;
}

bool TFrameBenzin::StoreSettings()
{
    if (cmbFahrzeug->currentIndex() < 0)
        return false;
    return SchreibeEinstellung(QStringLiteral("Fahrzeug"), cmbFahrzeug->currentData().toInt());
}

// ---- note ----

TFrameMerkzettel::TFrameMerkzettel(QWidget* parent) : TBsePage(parent)
{
    setObjectName(QStringLiteral("FrameMerkzettel"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    mlMerkzettel = new QPlainTextEdit(this);
    mlMerkzettel->setObjectName(QStringLiteral("mlMerkzettel"));
    mlMerkzettel->setFrameShape(QFrame::NoFrame);
    lay->addWidget(mlMerkzettel);
}

bool TFrameMerkzettel::Save()
{
    const QString text = mlMerkzettel->toPlainText();
    if (text.isEmpty()) {
        MessageBoxInfo(QStringLiteral("Bitte geben Sie einen Text ein."));
        return false;
    }
    return Anhaengen(QStringLiteral("Merkzettel"), MerkzettelSatz(text));
}

bool TFrameMerkzettel::Reset()
{
    mlMerkzettel->clear();
    return true;
}

} // namespace px::quickentry
