/*
 * Guides the user through two input pages and a result page in one of two modes set by m_split: a
 * free salary calculator, or the splitting of one existing booking into gross and deductions.
 * ExecGehaltsAssistent picks the tax year, creates the calculator object and the dialog, then
 * calls init before Execute. Leaving either input page writes its fields into m_rechner.Daten and
 * calculates at once, so the result page only reads finished values. In split mode finishing
 * stores the inputs and chosen categories as a named profile before the booking is split.
 */
#include "household/salary/frmGehaltsAssistent.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "data/database/uDzoDatabase.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "controls/set/uVeltrumControls.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/household/uDzoGehaltsrechner.h"
#include "household/salary/uGehaltsAssistentLogik.h"
#include "shell/global/uPXForm.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace px::household {

namespace {

TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoKategorie* Kategorien() { return GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie); }
TDzoGehaltsrechner* Profile() { return GlobalDzoAs<TDzoGehaltsrechner>(GlobalDzo::Gehaltsrechner); }

const QString kEinleitungRechner = QStringLiteral(
    "Mit diesem Gehaltsrechner können Sie verschiedene Szenarien durchspielen. Wie hoch müsste eine Gehaltserhöhung ausfallen, "
    "damit Sie 100 Euro mehr Netto-Gehalt bekämen? Wie würde sich ein Wechsel der Steuerklasse auswirken? Die Daten, die Sie "
    "hier eingeben, werden nicht gespeichert, Sie können also beliebige Werte und Möglichkeiten ausprobieren. ");
const QString kEinleitungSplitt = QStringLiteral(
    "Dieser Assistent hilft Ihnen, eine Gehaltsbuchung (z.B. die Überweisung Ihres Arbeitgebers) in Brutto und Abzüge "
    "aufzuteilen. Am Saldo Ihres Kontos ändert dies natürlich nichts. Aber einige Auswertungen werden auf diese Weise genauer.");

// The rows keep the calculation's four decimals; the user reads them as money.
QString Euro(double v)
{
    return germanLocale().toString(v, 'f', 2) + QStringLiteral(" €");
}

// The caller passes a group because several independent questions share one parent widget; without
// groups Qt would treat sibling radio buttons as a single exclusive set.
QRadioButton* Radio(const QString& text, const char* name, QWidget* parent, QButtonGroup* g)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    g->addButton(r);
    return r;
}

// An id of 0 or less, or a missing table, gives an empty text, so callers need no test of their
// own. ZeigeErgebnis also passes this function on to WaehleKategorie as its lookup.
QString KategorieName(int id)
{
    TDzoKategorie* k = Kategorien();
    return k && id > 0 ? k->GetKategorieName(id) : QString();
}

} // namespace

// Returns false when no tax data can be used or the user declines the substitute year, otherwise
// the result of the dialog. Split mode takes year and month from the booking, calculator mode
// takes today's year.
bool ExecGehaltsAssistent(int buchungId, bool split)
{
    // 2005 and month 1 stay in force only when split mode cannot read the booking.
    int jahr = 2005;
    int monat = 1;
    if (split) {
        double betrag = 0, valuta = 0;
        int kategorie = 0;
        TDzoBuchung* b = Buchungen();
        if (b && b->GetBuchungDaten(buchungId, betrag, valuta, kategorie)) {
            const QDate d = dateFromDayNumber(valuta);
            jahr = d.year();
            monat = d.month();
        }
    } else {
        jahr = dateFromDayNumber(todayDayNumber()).year();
    }
    if (SteuerBibliothek(jahr).isEmpty()) {
        const QString fehlt = QStringLiteral("Die Datei mit den Berechnungsinformationen für das Jahr %1 konnte nicht gefunden werden!").arg(jahr);
        // The search tests years with the function passed in, and 0 means that none has a library.
        // Another year's rules are used only after the user has agreed; the month of the booking
        // is kept in that case.
        const int anderes = AndererSteuerJahr(jahr, [](int j) { return !SteuerBibliothek(j).isEmpty(); });
        if (anderes == 0) {
            MsgBox(fehlt, mtError, mbOk);
            return false;
        }
        if (MsgBox(fehlt + QStringLiteral("\r\nMöchten Sie Ihr Gehalt mit den Daten von %1 berechnen?").arg(anderes), mtConfirmation, mbYesNo) !=
            mrYes)
            return false;
        jahr = anderes;
    }
    TObjGehaltsrechner rechner(jahr);
    if (!rechner.HatBibliothek())
        return false;
    // Only split mode sets the month here, since its month box lies on the hidden calculator
    // panel. In calculator mode QueryCanLeavePage takes it from the box.
    if (split)
        rechner.Daten.MONAT = monat;
    // The dialog keeps a reference to rechner, so rechner has to be declared first and outlive it.
    // init has to run between construction and Execute, because it chooses the visible panel and
    // fills the start values.
    TdlgGehaltsAssistent dlg(split, buchungId, rechner, shell::MainWindow());
    dlg.init();
    return dlg.Execute();
}

// Builds the widgets for both modes; init later hides the panel that does not apply. The
// connections exist before init runs, so values set there already pass through the handlers that
// keep dependent fields in step.
TdlgGehaltsAssistent::TdlgGehaltsAssistent(bool split, int buchungId, TObjGehaltsrechner& rechner, QWidget* parent)
    : TdlgPXAssistent(QStringLiteral("dlgGehaltsAssistent"), parent), m_split(split), m_buchungId(buchungId), m_rechner(rechner)
{
    SetUseTabCaptionForDialog(false);
    SetShowHelpButton(false);
    SetAlwaysShowFinishButton(false);
    QWidget* main = shell::MainWindow();
    setWindowTitle(main ? main->windowTitle() : QApplication::applicationDisplayName());
    resize(620, 520);

    // Salary or profile and personal data.
    TabGehaltDaten = new QWidget(this);
    TabGehaltDaten->setObjectName(QStringLiteral("TabGehaltDaten"));
    auto* v1 = new QVBoxLayout(TabGehaltDaten);
    lblEinleitung = new QLabel(kEinleitungRechner, TabGehaltDaten);
    lblEinleitung->setWordWrap(true);
    v1->addWidget(lblEinleitung);

    pnlRechner = new QWidget(TabGehaltDaten);
    auto* fr = new QFormLayout(pnlRechner);
    lblGehalt = new QLabel(QStringLiteral("Ihr monatliches Brutto-Gehalt"), pnlRechner);
    dfgehalt = new QLineEdit(pnlRechner);
    dfgehalt->setObjectName(QStringLiteral("dfgehalt"));
    dfgehalt->setText(QStringLiteral("0,00 €"));
    fr->addRow(lblGehalt, dfgehalt);
    auto* art = new QButtonGroup(this);
    auto* hArt = new QHBoxLayout;
    rbNetto = Radio(QStringLiteral("Netto"), "rbNetto", pnlRechner, art);
    rbBrutto = Radio(QStringLiteral("Brutto"), "rbBrutto", pnlRechner, art);
    rbBrutto->setChecked(true);
    hArt->addWidget(rbNetto);
    hArt->addWidget(rbBrutto);
    hArt->addStretch(1);
    fr->addRow(QString(), hArt);
    cmbMonat = new QComboBox(pnlRechner);
    cmbMonat->setObjectName(QStringLiteral("cmbMonat"));
    for (int m = 1; m <= 12; ++m)
        cmbMonat->addItem(germanLocale().standaloneMonthName(m));
    fr->addRow(QStringLiteral("Monat:"), cmbMonat);
    v1->addWidget(pnlRechner);
    // Watching rbNetto alone is enough: the two buttons exclude each other, so choosing "Brutto"
    // unchecks it and fires the same signal.
    connect(rbNetto, &QRadioButton::toggled, this, [this](bool netto) {
        lblGehalt->setText(netto ? QStringLiteral("Ihr monatliches Netto-Gehalt") : QStringLiteral("Ihr monatliches Brutto-Gehalt"));
    });

    pnlSplitt = new QWidget(TabGehaltDaten);
    auto* fs = new QFormLayout(pnlSplitt);
    lblBetrag = new QLabel(pnlSplitt);
    lblBetrag->setObjectName(QStringLiteral("lblBetrag"));
    fs->addRow(QStringLiteral("Betrag der Buchung:"), lblBetrag);
    auto* profil = new QButtonGroup(this);
    rbNeu = Radio(QStringLiteral("Neu"), "rbNeu", pnlSplitt, profil);
    rbAuswaehlen = Radio(QStringLiteral("Auswählen"), "rbAuswaehlen", pnlSplitt, profil);
    cmbVoreinstellung = new QComboBox(pnlSplitt);
    cmbVoreinstellung->setObjectName(QStringLiteral("cmbVoreinstellung"));
    edtSpeichern = new QLineEdit(pnlSplitt);
    edtSpeichern->setObjectName(QStringLiteral("edtSpeichern"));
    edtSpeichern->setMaxLength(50);
    imgDeleteVoreinstellung = new QToolButton(pnlSplitt);
    imgDeleteVoreinstellung->setObjectName(QStringLiteral("imgDeleteVoreinstellung"));
    imgDeleteVoreinstellung->setText(QStringLiteral("Löschen"));
    auto* hp = new QHBoxLayout;
    hp->addWidget(rbNeu);
    hp->addWidget(rbAuswaehlen);
    hp->addWidget(cmbVoreinstellung, 1);
    hp->addWidget(edtSpeichern, 1);
    hp->addWidget(imgDeleteVoreinstellung);
    fs->addRow(QStringLiteral("Profil:"), hp);
    v1->addWidget(pnlSplitt);
    // Neither profile button is checked yet. The first check of rbNeu in Zuruecksetzen fires this
    // signal and so decides whether the name field or the list with its delete button is visible.
    // Choosing rbAuswaehlen is noticed too, because it unchecks rbNeu.
    connect(rbNeu, &QRadioButton::toggled, this, [this] { NeuOderAuswahl(); });
    // This signal comes for changes made by code as well as by the user, hence the signal blockers
    // in ProfilListeFuellen.
    connect(cmbVoreinstellung, &QComboBox::currentTextChanged, this, &TdlgGehaltsAssistent::VoreinstellungLaden);
    connect(imgDeleteVoreinstellung, &QToolButton::clicked, this, &TdlgGehaltsAssistent::ProfilLoeschen);

    auto* fd = new QFormLayout;
    dtGeburtsdatum = new QDateEdit(QDate(1970, 1, 1), TabGehaltDaten);
    dtGeburtsdatum->setObjectName(QStringLiteral("dtGeburtsdatum"));
    dtGeburtsdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtGeburtsdatum->setCalendarPopup(true);
    fd->addRow(QStringLiteral("Ihr Geburtsdatum:"), dtGeburtsdatum);
    cmbBundesland = new QComboBox(TabGehaltDaten);
    cmbBundesland->setObjectName(QStringLiteral("cmbBundesland"));
    // The position is the stored value: calculation and profile use the index plus 1, so Bayern is
    // 2 and Thüringen is 17. Inserting or sorting entries would give existing profiles another
    // state.
    cmbBundesland->addItems({QStringLiteral("Baden - Württemberg"), QStringLiteral("Bayern"), QStringLiteral("Berlin West"),
                             QStringLiteral("Berlin Ost"), QStringLiteral("Brandburg"), QStringLiteral("Bremen"), QStringLiteral("Hamburg"),
                             QStringLiteral("Hessen"), QStringLiteral("Mecklenburg - Vorpommern"), QStringLiteral("Niedersachsen"),
                             QStringLiteral("Nordrhein - Westfalen"), QStringLiteral("Rheinland-Pfalz"), QStringLiteral("Saarland"),
                             QStringLiteral("Sachsen"), QStringLiteral("Sachsen-Anhalt"), QStringLiteral("Schleswig-Holstein"),
                             QStringLiteral("Thüringen")});
    fd->addRow(QStringLiteral("Ihr Bundesland:"), cmbBundesland);
    // The last two parameters are references to the member pointers, which this lambda fills with
    // the buttons it creates. "Nein" is checked so that the question has an answer from the start.
    auto jaNein = [this, fd](const QString& frage, const char* ja, const char* nein, QRadioButton*& rJa, QRadioButton*& rNein) {
        auto* g = new QButtonGroup(this);
        auto* h = new QHBoxLayout;
        rJa = Radio(QStringLiteral("Ja"), ja, TabGehaltDaten, g);
        rNein = Radio(QStringLiteral("Nein"), nein, TabGehaltDaten, g);
        rNein->setChecked(true);
        h->addWidget(rJa);
        h->addWidget(rNein);
        h->addStretch(1);
        fd->addRow(frage, h);
    };
    jaNein(QStringLiteral("Haben Sie Kinder?"), "rbKinderJa", "rbKinderNein", rbKinderJa, rbKinderNein);
    jaNein(QStringLiteral("Zahlen Sie Kirchensteuer?"), "rbKirchensteuerJa", "rbKirchensteuerNein", rbKirchensteuerJa, rbKirchensteuerNein);
    cmbLohnsteuerklasse = new QComboBox(TabGehaltDaten);
    cmbLohnsteuerklasse->setObjectName(QStringLiteral("cmbLohnsteuerklasse"));
    // Index plus 1 is the tax class handed to the calculator and the profile: "III" at index 2
    // becomes 3.
    cmbLohnsteuerklasse->addItems({QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V"),
                                   QStringLiteral("VI")});
    fd->addRow(QStringLiteral("Ihre Lohnsteuerklasse:"), cmbLohnsteuerklasse);
    v1->addLayout(fd);
    v1->addStretch(1);

    // Deductions and allowances.
    TabGehaltSozialversicherungen = new QWidget(this);
    TabGehaltSozialversicherungen->setObjectName(QStringLiteral("TabGehaltSozialversicherungen"));
    auto* v2 = new QVBoxLayout(TabGehaltSozialversicherungen);
    QWidget* s2 = TabGehaltSozialversicherungen;
    v2->addWidget(new QLabel(QStringLiteral(" Bitte geben Sie an, welche Beiträge von Ihrem Gehalt abgezogen werden."), s2));
    auto* hkv = new QHBoxLayout;
    cbKV = new QCheckBox(QStringLiteral("Krankenversicherung"), s2);
    cbKV->setObjectName(QStringLiteral("cbKV"));
    edtKV = new QLineEdit(s2);
    edtKV->setObjectName(QStringLiteral("edtKV"));
    cmbKVEinheit = new QComboBox(s2);
    cmbKVEinheit->setObjectName(QStringLiteral("cmbKVEinheit"));
    // The index itself is the unit, 0 for percent and 1 for euro. It goes unchanged into EINHEIT
    // and the profile, so the order must stay.
    cmbKVEinheit->addItems({QStringLiteral("%"), QStringLiteral("EUR")});
    hkv->addWidget(cbKV);
    hkv->addWidget(edtKV);
    hkv->addWidget(cmbKVEinheit);
    hkv->addStretch(1);
    v2->addLayout(hkv);
    connect(cbKV, &QCheckBox::toggled, this, [this](bool an) {
        edtKV->setEnabled(an);
        cmbKVEinheit->setEnabled(an);
    });
    cbAV = new QCheckBox(QStringLiteral("Arbeitslosenversicherung"), s2);
    cbAV->setObjectName(QStringLiteral("cbAV"));
    cbPV = new QCheckBox(QStringLiteral("Pflegeversicherung"), s2);
    cbPV->setObjectName(QStringLiteral("cbPV"));
    cbRV = new QCheckBox(QStringLiteral("Rentenversicherung"), s2);
    cbRV->setObjectName(QStringLiteral("cbRV"));
    v2->addWidget(cbAV);
    v2->addWidget(cbPV);
    v2->addWidget(cbRV);
    auto* gBeitrag = new QButtonGroup(this);
    auto* gTarif = new QButtonGroup(this);
    auto* hrv = new QHBoxLayout;
    auto* rvb = new QVBoxLayout;
    rvb->addWidget(new QLabel(QStringLiteral("Rentenbeiträge"), s2));
    rbVolleRV = Radio(QStringLiteral("volle Rentenbeiträge"), "rbVolleRV", s2, gBeitrag);
    rbGleitzone = Radio(QStringLiteral("Rentenbeiträge laut Gleitzone"), "rbGleitzone", s2, gBeitrag);
    rvb->addWidget(rbVolleRV);
    rvb->addWidget(rbGleitzone);
    auto* rvt = new QVBoxLayout;
    rvt->addWidget(new QLabel(QStringLiteral("Tarif"), s2));
    rbAllgemeinerTarif = Radio(QStringLiteral("Allgemeiner Tarif"), "rbAllgemeinerTarif", s2, gTarif);
    rbBesondererTarif = Radio(QStringLiteral("Besonderer Tarif"), "rbBesondererTarif", s2, gTarif);
    rvt->addWidget(rbAllgemeinerTarif);
    rvt->addWidget(rbBesondererTarif);
    hrv->addSpacing(20);
    hrv->addLayout(rvb);
    hrv->addLayout(rvt);
    hrv->addStretch(1);
    v2->addLayout(hrv);
    // The tariff buttons follow the pension box too, so a reset does not leave them locked for the run.
    connect(cbRV, &QCheckBox::toggled, this, [this](bool an) {
        for (QRadioButton* r : {rbVolleRV, rbGleitzone, rbAllgemeinerTarif, rbBesondererTarif})
            r->setEnabled(an);
        // When the pension box goes off, the contribution choice falls back to full contributions;
        // otherwise a locked Gleitzone choice would still reach the calculation. The tariff choice
        // keeps its value.
        if (!an)
            rbVolleRV->setChecked(true);
    });
    auto* ff = new QFormLayout;
    edtFreibetrag = new QLineEdit(QStringLiteral("0,00 €"), s2);
    edtFreibetrag->setObjectName(QStringLiteral("edtFreibetrag"));
    ff->addRow(QStringLiteral("Ihr Lohnsteuerfreibetrag"), edtFreibetrag);
    edtKinderfreibetrag = new QLineEdit(QStringLiteral("0,0"), s2);
    edtKinderfreibetrag->setObjectName(QStringLiteral("edtKinderfreibetrag"));
    ff->addRow(QStringLiteral("Ihr Kinderfreibetrag"), edtKinderfreibetrag);
    v2->addLayout(ff);
    v2->addStretch(1);

    // The result.
    TabGehaltErgebnis = new QWidget(this);
    TabGehaltErgebnis->setObjectName(QStringLiteral("TabGehaltErgebnis"));
    auto* v3 = new QVBoxLayout(TabGehaltErgebnis);
    lblErgebnisKopf = new QLabel(TabGehaltErgebnis);
    lblErgebnisKopf->setTextFormat(Qt::RichText);
    lblErgebnisKopf->setText(QStringLiteral("<b><span style=\"font-size:10pt\">Ihr Gehalt teilt sich folgendermaßen auf:</span></b><br>"
                                            "<span style=\"font-size:8pt\">Die Ergebnisse beruhen auf dem Stand der steuerlichen Gesetzgebung "
                                            "im August 2005. Alle Angaben ohne Gewähr.</span>"));
    lblErgebnisKopf->setWordWrap(true);
    v3->addWidget(lblErgebnisKopf);
    m_modell = new QStandardItemModel(0, 3, this);
    m_modell->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Betrag"), QStringLiteral("Kategorie")});
    dbGridErgebnis = new QTableView(TabGehaltErgebnis);
    dbGridErgebnis->setObjectName(QStringLiteral("dbGridErgebnis"));
    dbGridErgebnis->setModel(m_modell);
    dbGridErgebnis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGridErgebnis->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridErgebnis->verticalHeader()->hide();
    dbGridErgebnis->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbGridErgebnis->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    v3->addWidget(dbGridErgebnis, 1);
    // The view's row is used directly as an index into m_zeilen. That holds because ModellFuellen
    // adds the rows in list order and nothing sorts them in between; a sorting view would need a
    // mapping here.
    connect(dbGridErgebnis, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_split && i.column() == 2)
            KategorieWaehlen(i.row());
    });
    cbSplittBearbeiten =
        new QCheckBox(QStringLiteral("Splitbuchung im Anschluss erweitern/ bearbeiten, da Brutto-Betrag nicht stimmig (z.B.: VL fehlt)."), TabGehaltErgebnis);
    cbSplittBearbeiten->setObjectName(QStringLiteral("cbSplittBearbeiten"));
    v3->addWidget(cbSplittBearbeiten);

    AddPage(TabGehaltDaten, QStringLiteral("Gehalt"));
    AddPage(TabGehaltSozialversicherungen, QStringLiteral("Sozialversicherungen"));
    AddPage(TabGehaltErgebnis, QStringLiteral("Ergebnis"));
    SetStartPage(TabGehaltDaten);
}

TdlgGehaltsAssistent::~TdlgGehaltsAssistent() = default;

// Brings the widgets into the start state of the chosen mode. An exception is logged and not
// passed on, so the dialog still opens with what was set up so far.
void TdlgGehaltsAssistent::init()
{
    try {
        // -1 means that no profile has been loaded; ZeigeErgebnis then takes no categories from a
        // profile.
        m_jobId = -1;
        pnlRechner->setVisible(!m_split);
        pnlSplitt->setVisible(m_split);
        cmbBundesland->setCurrentIndex(0);
        cmbLohnsteuerklasse->setCurrentIndex(0);
        cmbKVEinheit->setCurrentIndex(0);
        cmbMonat->setCurrentIndex(0);
        Zuruecksetzen(true);
        if (!m_split) {
            lblBetrag->hide();
            lblEinleitung->setText(kEinleitungRechner);
            return;
        }
        double betrag = 0, valuta = 0;
        int kategorie = 0;
        TDzoBuchung* b = Buchungen();
        if (!(b && b->GetBuchungDaten(m_buchungId, betrag, valuta, kategorie)))
            betrag = 0;
        lblBetrag->setText(germanLocale().toString(betrag, 'f', 2) + QStringLiteral(" €"));
        // In split mode the amount is set here and the first page does not overwrite it. A booking
        // that cannot be read counts as 0.
        m_rechner.Daten.BETRAG = static_cast<float>(betrag);
        lblEinleitung->setText(kEinleitungSplitt);
        ProfilListeFuellen();
        if (cmbVoreinstellung->count() > 0) {
            rbAuswaehlen->setChecked(true);
            cmbVoreinstellung->setCurrentIndex(0);
            // The direct call loads the first profile even if setting the index raises no signal.
            // Loading it twice only sets the same fields again.
            VoreinstellungLaden(cmbVoreinstellung->currentText());
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TdlgGehaltsAssistent.init"));
    }
}

// Refills the list and resets the form, but loads no profile; callers do that afterwards.
void TdlgGehaltsAssistent::ProfilListeFuellen()
{
    // Has to be read first: clearing the list and Zuruecksetzen empty both sources of the name.
    const QString behalten = !edtSpeichern->text().isEmpty() ? edtSpeichern->text() : cmbVoreinstellung->currentText();
    {
        // Clearing changes the current text, which would otherwise call VoreinstellungLaden with
        // an empty name. The inner block ends the suppression before the reset.
        const QSignalBlocker block(cmbVoreinstellung);
        cmbVoreinstellung->clear();
    }
    Zuruecksetzen(true);
    TDzoGehaltsrechner* p = Profile();
    QStringList namen;
    if (p) {
        p->Refresh();
        for (p->First(); !p->GetEof(); p->Next())
            namen << p->GetName();
    }
    // Without profiles there is nothing to select, so "Neu" is checked and the other choice locked
    // until a later refill finds a name.
    if (namen.isEmpty()) {
        rbNeu->setChecked(true);
        rbAuswaehlen->setEnabled(false);
        return;
    }
    rbAuswaehlen->setEnabled(true);
    // Adding entries to an empty QComboBox selects the first one, which would load that profile if
    // signals were not blocked. Afterwards the kept name is selected, or nothing when indexOf
    // returns -1 because it is no longer in the list.
    const QSignalBlocker block(cmbVoreinstellung);
    cmbVoreinstellung->addItems(namen);
    cmbVoreinstellung->setCurrentIndex(namen.indexOf(behalten));
}

void TdlgGehaltsAssistent::NeuOderAuswahl()
{
    const bool neu = rbNeu->isChecked();
    edtSpeichern->setVisible(neu);
    cmbVoreinstellung->setVisible(!neu);
    imgDeleteVoreinstellung->setVisible(!neu);
    // In selection mode the hidden field holds the name of the loaded profile. Clearing it keeps
    // that name from passing to a new profile, which would then be saved over the old one.
    if (neu)
        edtSpeichern->clear();
}

// Puts personal data and deductions back to their defaults and, with neu, the profile choice back
// to "Neu". m_jobId is left alone, so ZeigeErgebnis can still use the categories of the profile
// loaded last.
void TdlgGehaltsAssistent::Zuruecksetzen(bool neu)
{
    dtGeburtsdatum->setDate(QDate(1970, 1, 1));
    cmbBundesland->setCurrentIndex(0);
    // The "Nein" button is checked rather than "Ja" unchecked, because Qt ignores unchecking the
    // active button of an exclusive group.
    rbKinderNein->setChecked(true);
    rbKirchensteuerNein->setChecked(true);
    cmbLohnsteuerklasse->setCurrentIndex(0);
    edtFreibetrag->setText(QStringLiteral("0,00 €"));
    edtKinderfreibetrag->setText(QStringLiteral("0,0"));
    cbKV->setChecked(false);
    edtKV->setText(QStringLiteral("0,0"));
    cmbKVEinheit->setCurrentIndex(0);
    // Locked explicitly because Qt emits toggled only on a change: unticking a box that is already
    // unticked, as on the first call, would leave the fields open. The pension buttons below are
    // locked for the same reason.
    edtKV->setEnabled(false);
    cmbKVEinheit->setEnabled(false);
    cbAV->setChecked(false);
    cbPV->setChecked(false);
    cbRV->setChecked(false);
    for (QRadioButton* r : {rbVolleRV, rbGleitzone, rbAllgemeinerTarif, rbBesondererTarif})
        r->setEnabled(false);
    rbVolleRV->setChecked(true);
    rbAllgemeinerTarif->setChecked(true);
    edtSpeichern->clear();
    if (neu)
        rbNeu->setChecked(true);
}

// Finds the record by name and makes it current with Seek; the getters below read from that
// record. An empty or unknown name resets the form instead.
void TdlgGehaltsAssistent::VoreinstellungLaden(const QString& name)
{
    try {
        TDzoGehaltsrechner* p = Profile();
        const int id = p && !name.isEmpty() ? p->getIDByName(name) : -1;
        if (id < 0 || !p->Seek(id)) {
            Zuruecksetzen(true);
            return;
        }
        // Remembered for ZeigeErgebnis, which seeks this record again to read its categories.
        m_jobId = id;
        dtGeburtsdatum->setDate(dateFromDayNumber(p->GetGeburtsdatum()));
        // Profiles count from 1 and the box from 0: a stored 17 selects index 16. The tax class
        // below follows the same rule.
        cmbBundesland->setCurrentIndex(p->GetBundesland() - 1);
        (p->GetKinder() ? rbKinderJa : rbKinderNein)->setChecked(true);
        (p->GetKirchensteuer() ? rbKirchensteuerJa : rbKirchensteuerNein)->setChecked(true);
        cmbLohnsteuerklasse->setCurrentIndex(p->GetLohnsteuerklasse() - 1);
        edtFreibetrag->setText(germanLocale().toString(p->GetFreibetrag(), 'f', 2) + QStringLiteral(" €"));
        cbAV->setChecked(p->GetArbeitslosenversicherung());
        cbPV->setChecked(p->GetPflegeversicherung());
        cmbKVEinheit->setCurrentIndex(p->GetKrankenversicherungEinheit());
        // Euro amounts (unit 1) get two decimals and percentages one, so 7.5 reads "7,50" or
        // "7,5".
        edtKV->setText(germanLocale().toString(p->GetKrankenversicherungWert(), 'f', p->GetKrankenversicherungEinheit() == 1 ? 2 : 1));
        edtKinderfreibetrag->setText(germanLocale().toString(p->GetKinderfreibetrag(), 'f', 1));
        // Has to come before the contribution button is set: unticking the pension box makes its
        // handler check rbVolleRV, which would override the profile's choice if it happened
        // afterwards.
        cbRV->setChecked(p->GetRentenversicherung());
        (p->GetRentenbeitragstyp() == 1 ? rbVolleRV : rbGleitzone)->setChecked(true);
        (p->GetRententarif() == 1 ? rbAllgemeinerTarif : rbBesondererTarif)->setChecked(true);
        // The tick is derived from the value. VoreinstellungSpeichern writes 0 for an unticked
        // box, so it comes back unticked; a ticked box with the value 0 does too.
        cbKV->setChecked(p->GetKrankenversicherungWert() > 0);
        // The field is hidden in selection mode, yet VoreinstellungSpeichern takes the name from
        // it. Filling it makes finishing update the selected profile.
        edtSpeichern->setText(p->GetName());
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TdlgGehaltsAssistent.cmbVoreinstellungChange"));
    }
}

void TdlgGehaltsAssistent::ProfilLoeschen()
{
    const QString name = cmbVoreinstellung->currentText();
    if (name.isEmpty())
        return;
    // "Nein" and "Abbrechen" both leave the profile in place; only a yes goes on.
    if (MsgBox(QStringLiteral("Wollen Sie das Profil %1 löschen?").arg(name), mtConfirmation, mbYesNoCancel) != mrYes)
        return;
    TDzoGehaltsrechner* p = Profile();
    const int id = p ? p->getIDByName(name) : -1;
    // A missing table also gives -1, so p is not null when Seek is called. Seek makes the record
    // current that Delete then removes.
    if (id < 0 || !p->Seek(id)) {
        MsgBox(QStringLiteral("Das Profil %1 konnte nicht gelöscht werden.").arg(name), mtInformation, mbOk);
        return;
    }
    p->Delete();
    edtSpeichern->clear();
    ProfilListeFuellen();
    if (cmbVoreinstellung->count() > 0) {
        rbAuswaehlen->setChecked(true);
        VoreinstellungLaden(cmbVoreinstellung->currentText());
    }
}

// Common end of both input pages. Collected messages are shown together in one box and stop the
// calculation; true means that Daten was accepted and the results are ready.
bool TdlgGehaltsAssistent::Rechnen(const QStringList& meldungen)
{
    if (!meldungen.isEmpty()) {
        MsgBox(meldungen.join(QStringLiteral("\r\n")), mtInformation, mbOk);
        return false;
    }
    // The call's result and Fehlertext are separate: true with an error text counts as failure and
    // shows the text, while false ends without a message from here.
    const bool gerufen = m_rechner.Berechnen();
    if (gerufen && m_rechner.Fehlertext.isEmpty())
        return true;
    if (gerufen && !m_rechner.Fehlertext.isEmpty())
        MsgBox(m_rechner.Fehlertext, mtInformation, mbOk);
    return false;
}

// Copies the page into Daten, then returns what Rechnen says; false refuses the change of page.
// The first page calculates with the deductions Daten holds at that moment, and leaving the second
// calculates again with those entered there. Other pages may be left freely.
bool TdlgGehaltsAssistent::QueryCanLeavePage(QWidget* page)
{
    TGehaltsdaten& d = m_rechner.Daten;
    QStringList meldungen;
    if (page == TabGehaltDaten) {
        if (!m_split) {
            double gehalt = 0;
            if (LeseEuro(dfgehalt->text(), gehalt))
                d.BETRAG = static_cast<float>(gehalt);
            else
                meldungen << QStringLiteral("Das Feld \"Gehalt\" darf nicht leer sein und darf nur eine Dezimalzahl enthalten.");
            // 1 marks BETRAG as a net amount and 0 as a gross one.
            d.BERECHNUNGSART = rbNetto->isChecked() ? 1 : 0;
            d.MONAT = cmbMonat->currentIndex() + 1;
        } else {
            if (rbNeu->isChecked() && edtSpeichern->text().trimmed().isEmpty())
                meldungen << QStringLiteral("Bitte geben Sie einen Namen für dieses Profil ein.");
            if (rbAuswaehlen->isChecked() && cmbVoreinstellung->currentText().isEmpty()) {
                // With no profile to select, the choice switches to "Neu" so that the name field
                // the message asks for becomes visible.
                rbNeu->setChecked(true);
                meldungen << QStringLiteral("Bitte geben Sie einen neuen Namen für dieses Profil ein.");
            }
            // The booked amount is treated as net, so the calculator works back from it to the
            // gross salary.
            d.BERECHNUNGSART = 1;
        }
        d.ZEITRAUM = 2;
        d.GEBURTSDATUM = formatDate(dtGeburtsdatum->date());
        d.BUNDESLAND = cmbBundesland->currentIndex() + 1;
        // The question is turned round here: having children gives 0, having none gives 1.
        d.KINDERLOS = rbKinderJa->isChecked() ? 0 : 1;
        d.RELIGION = rbKirchensteuerJa->isChecked() ? 1 : 0;
        d.STKLASSE = cmbLohnsteuerklasse->currentIndex() + 1;
        // Tested only while there is no other message, so an unreadable field is not reported
        // twice. A field that reads as 0 gets this message.
        if (!m_split && d.BETRAG == 0.0f && meldungen.isEmpty())
            meldungen << QStringLiteral("Sie haben kein Gehalt angegeben!");
        return Rechnen(meldungen);
    }
    if (page == TabGehaltSozialversicherungen) {
        d.AV = cbAV->isChecked() ? 1 : 0;
        d.PV = cbPV->isChecked() ? 1 : 0;
        d.RV = cbRV->isChecked() ? 1 : 0;
        double kv = 0;
        // An unreadable health insurance value counts as 0 without a message, unlike the two
        // allowances below. An unticked box gives 0 as well, whatever its field holds.
        if (cbKV->isChecked() && !LeseEuro(edtKV->text(), kv))
            kv = 0;
        d.KV = static_cast<float>(kv);
        d.EINHEIT = cmbKVEinheit->currentIndex();
        // 1 stands for full contributions, 0 for those of the Gleitzone.
        d.GZRV = rbVolleRV->isChecked() ? 1 : 0;
        d.Tarif = rbAllgemeinerTarif->isChecked();
        double wert = 0;
        if (LeseEuro(edtFreibetrag->text(), wert))
            d.FREIBETRAG = static_cast<float>(wert);
        else
            meldungen << QStringLiteral("Das Feld \"Freibetrag\" muss entweder 0 sein oder eine Dezimalzahl enthalten.");
        if (LeseEuro(edtKinderfreibetrag->text(), wert))
            d.KFB = static_cast<float>(wert);
        else
            meldungen << QStringLiteral("Das Feld \"Kinderfreibetrag\" darf nicht leer sein und darf nur eine Dezimalzahl enthalten.");
        return Rechnen(meldungen);
    }
    return true;
}

bool TdlgGehaltsAssistent::IsFinishPage(QWidget* page)
{
    return page == TabGehaltErgebnis;
}

void TdlgGehaltsAssistent::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgPXAssistent::InitPage(direction, oldPage, newPage);
    lblHeaderText->SetHTMLText({m_split ? QStringLiteral("<B><FONT size=\"9\">Gehalt splitten</FONT></B><BR><IND x=\"10\">mithilfe des Gehaltsrechners")
                                        : QStringLiteral("<B><FONT size=\"9\">Gehaltsrechner</FONT></B>")});
    // The rows are rebuilt on each entry to the result page, so changed inputs show up. Categories
    // picked by double-click on an earlier visit are replaced in the process.
    if (newPage == TabGehaltErgebnis)
        ZeigeErgebnis();
}

// Fetches the rows from the calculator and, in split mode, gives each a category before the grid
// is filled. Calculator mode hides the category column and the follow-up box, as nothing is booked
// there.
void TdlgGehaltsAssistent::ZeigeErgebnis()
{
    m_zeilen = GehaltsZeilen(m_rechner);
    if (m_split) {
        TDzoGehaltsrechner* p = Profile();
        // The profile loaded last in this run; none when the table is empty.
        const bool profil = p && m_jobId >= 0 && p->Seek(m_jobId);
        for (bookings::TGehaltsZeile& z : m_zeilen) {
            // Without a profile record, 0 and an empty name go to WaehleKategorie, which also
            // receives the lookup for names.
            int id = 0;
            QString name;
            if (profil)
                ProfilKategorie(*p, z.Bezeichnung, id, name);
            WaehleKategorie(z, id, name, KategorieName);
        }
    }
    dbGridErgebnis->setColumnHidden(2, !m_split);
    cbSplittBearbeiten->setVisible(m_split);
    btnFertigstellen->setText(m_split ? QStringLiteral("Auf&splitten") : QStringLiteral("&Fertigstellen"));
    ModellFuellen();
}

// Rebuilds the grid from m_zeilen. The list is the data and the grid only its display, so changes
// are made in the list and followed by this call. The model takes ownership of the items created
// here.
void TdlgGehaltsAssistent::ModellFuellen()
{
    m_modell->removeRows(0, m_modell->rowCount());
    for (const bookings::TGehaltsZeile& z : m_zeilen) {
        auto* b = new QStandardItem(z.Bezeichnung);
        auto* w = new QStandardItem(Euro(z.Betrag));
        // The unrounded amount is kept beside the text: 12.3456 shows as "12,35 €" but stays
        // 12.3456 here.
        w->setData(z.Betrag, Qt::UserRole);
        w->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (z.Betrag < 0)
            w->setForeground(Qt::red);
        auto* k = new QStandardItem(z.Kategorie);
        k->setData(z.KategorieID, Qt::UserRole);
        // The two totals are recognised by their exact text, so a changed label in GehaltsZeilen
        // would lose the bold type without any error.
        if (z.Bezeichnung == QLatin1String("Brutto-Gehalt") || z.Bezeichnung == QLatin1String("Netto-Gehalt")) {
            QFont f = font();
            f.setBold(true);
            f.setPointSize(10);
            b->setFont(f);
            w->setFont(f);
        }
        m_modell->appendRow({b, w, k});
    }
}

void TdlgGehaltsAssistent::KategorieWaehlen(int row)
{
    if (row < 0 || row >= m_zeilen.size())
        return;
    // A reference, so the new category lands in m_zeilen itself, the list DoFinish later hands to
    // the split.
    bookings::TGehaltsZeile& z = m_zeilen[row];
    const int id = bookings::ExecKategorienAuswahl(1, z.KategorieID, true);
    // A result of 0 or less keeps the category the row had.
    if (id > 0) {
        z.KategorieID = id;
        z.Kategorie = KategorieName(id);
    }
    ModellFuellen();
}

// Writes the current inputs and row categories to the profile named in edtSpeichern. A missing
// table or an exception gives false, which DoFinish answers with a warning.
bool TdlgGehaltsAssistent::VoreinstellungSpeichern()
{
    TDzoGehaltsrechner* p = Profile();
    if (!p)
        return false;
    try {
        const QString name = edtSpeichern->text().trimmed();
        // A known name is edited and an unknown one becomes a new record. Typing an existing name
        // under "Neu" therefore replaces that profile's values.
        const int id = p->getIDByName(name);
        if (id >= 0 && p->Seek(id))
            p->Edit();
        else
            p->New();
        // The amounts come from Daten, where QueryCanLeavePage has already parsed them, so this
        // has to run after the deductions page was left. The choices are read from the widgets.
        const TGehaltsdaten& d = m_rechner.Daten;
        p->SetName(name);
        p->SetGeburtsdatum(toDayNumber(dtGeburtsdatum->date()));
        p->SetBundesland(cmbBundesland->currentIndex() + 1);
        p->SetKinder(rbKinderJa->isChecked());
        p->SetKirchensteuer(rbKirchensteuerJa->isChecked());
        p->SetLohnsteuerklasse(cmbLohnsteuerklasse->currentIndex() + 1);
        p->SetFreibetrag(d.FREIBETRAG);
        p->SetArbeitslosenversicherung(cbAV->isChecked());
        p->SetPflegeversicherung(cbPV->isChecked());
        p->SetRentenversicherung(cbRV->isChecked());
        // An unticked box stores unit 0 and value 0, whatever the locked fields still show.
        p->SetKrankenversicherungEinheit(cbKV->isChecked() ? cmbKVEinheit->currentIndex() : 0);
        p->SetKrankenversicherungWert(cbKV->isChecked() ? double(d.KV) : 0.0);
        p->SetKinderfreibetrag(d.KFB);
        // Without pension insurance both types are stored as 1, which VoreinstellungLaden turns
        // back into the default buttons.
        p->SetRentenbeitragstyp(!cbRV->isChecked() || rbVolleRV->isChecked() ? 1 : 0);
        p->SetRententarif(!cbRV->isChecked() || rbAllgemeinerTarif->isChecked() ? 1 : 0);
        // The categories belong to the same record, so they have to be set before Post writes it.
        for (const bookings::TGehaltsZeile& z : m_zeilen)
            SetProfilKategorie(*p, z.Bezeichnung, z.KategorieID, z.Kategorie);
        p->Post();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TdlgGehaltsAssistent.VoreinstellungSpeichern"));
        return false;
    }
}

// Calculator mode ends here without storing anything. Split mode saves the profile first and then
// splits the booking.
bool TdlgGehaltsAssistent::DoFinish()
{
    if (!m_split)
        return true;
    // The assistant finishes once the split is written; it stays out of the way meanwhile.
    shell::TStepAside beiseite(this);
    beiseite.KeepHidden();
    // A failed save only warns: the profile is a convenience for the next time, and the split
    // needs nothing from it.
    if (!VoreinstellungSpeichern())
        MsgBox(QStringLiteral("Das Profil konnte nicht gespeichert werden. Die Buchung wird trotzdem aufgeteilt."), mtWarning, mbOk);
    bookings::TSplittTeilListe eigene;
    bookings::TFormBuchungsDetails* details = bookings::FormBuchungsDetails();
    // The list of the booking details form is used when that form and its list exist, so the parts
    // go straight into it. Otherwise the local list stands in; it is declared first because the
    // reference may point to it for the whole call.
    bookings::TSplittTeilListe& teile = details && details->MemDataSplittbuchung ? *details->MemDataSplittbuchung : eigene;
    bookings::ExecSplittbuchungenFuerBuchung(m_buchungId, teile, m_zeilen, cbSplittBearbeiten->isChecked());
    return true;
}

void TdlgGehaltsAssistent::ShowHelp()
{
    shell::TPXForm::ShowHelp(this);
}

} // namespace px::household
