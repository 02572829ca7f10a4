/*
 * Leads the user through the security settings of the open data file and saves them together at
 * the end. The controls hold the state between loading and saving: Zeige writes a settings record
 * into them, Lese reads one back, and Speichern hands that record on with the login passwords. The
 * level chosen on the first page sets the path: the standard level goes straight to the password
 * page and finishes there, the user-defined one visits the other pages as well. QueryCanLeavePage
 * checks the vault and password pages, and signal handlers keep dependent controls in step.
 */
#include "shell/security/frmSicherheitsAssistent.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/crypto/uDefaultPasswords.h"
#include "entities/settings/uObjUser.h"
#include "platform/Registry.h"
#include "platform/Tresor.h"
#include "base/MsgBox.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/security/uBioMaus.h"
#include "shell/security/uDateiWahl.h"
#include "shell/security/uDTPasswort.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace px::shell {

namespace {

// Makes an empty page with a vertical layout, which add() and frage() rely on. The widget has no
// parent yet; the constructor hands it over through AddPage. Its object name is also what ShowHelp
// displays.
QWidget* page(const char* name)
{
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(name));
    new QVBoxLayout(w);
    return w;
}

// Appends a control to the page's layout, so the order of the calls is the order on screen. It
// returns the control with its own type, which lets the constructor store it in a member directly.
template <typename T>
T* add(QWidget* page, T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    page->layout()->addWidget(w);
    return w;
}

QRadioButton* radio(QWidget* p, const char* name, const QString& text) { return add(p, new QRadioButton(text, p), name); }
void frage(QWidget* p, const QString& text) { p->layout()->addWidget(new QLabel(text, p)); }
// A wrapped text under a choice, indented to the button's text.
QLabel* erklaerung(QWidget* p, const char* name, const QString& text)
{
    auto* l = add(p, new QLabel(text, p), name);
    l->setWordWrap(true);
    l->setContentsMargins(22, 0, 0, 8);
    return l;
}
// Radio buttons of one question exclude each other only among themselves.
void gruppe(QWidget* owner, std::initializer_list<QRadioButton*> buttons)
{
    // By default Qt treats all radio buttons of one parent as a single set. Without groups,
    // answering the backup question on the database page would clear the answer on encryption
    // above it. The group belongs to the wizard and is deleted with it.
    auto* g = new QButtonGroup(owner);
    for (QRadioButton* b : buttons)
        g->addButton(b);
}

QLineEdit* passwort(QWidget* panel, const char* name)
{
    auto* e = new QLineEdit(panel);
    e->setObjectName(QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

TdlgSicherheitsAssistent::TdlgSicherheitsAssistent(QWidget* parent)
    : TdlgPXAssistent(QStringLiteral("dlgSicherheitsAssistent"), parent)
{
    TabSicherheitsstufe = page("TabSicherheitsstufe");
    rbSicherheitStandard = radio(TabSicherheitsstufe, "rbSicherheitStandard", QStringLiteral("&Standard (empfohlen)"));
    lblSicherheitStandard = erklaerung(TabSicherheitsstufe, "lblSicherheitStandard",
                                       QStringLiteral("Die Datenbank wird beim Schließen verschlüsselt, Sicherheitskopien werden "
                                                      "automatisch angelegt, Ihre Online-Transaktionen werden protokolliert und Sie "
                                                      "werden über Updates informiert. Sie vergeben nur noch Ihr Kennwort."));
    rbSicherheitBenutzer = radio(TabSicherheitsstufe, "rbSicherheitBenutzer", QStringLiteral("&Benutzerdefiniert (nur für erfahrene Nutzer)"));
    lblSicherheitBenutzer = erklaerung(TabSicherheitsstufe, "lblSicherheitBenutzer",
                                       QStringLiteral("Sie gehen alle Einstellungen Seite für Seite durch und legen selbst fest, "
                                                      "wie Ihre Daten geschützt werden: Verschlüsselung, Sicherheitskopien, "
                                                      "Anmeldung, Datentresor, Updates und Protokolle."));
    qobject_cast<QVBoxLayout*>(TabSicherheitsstufe->layout())->addStretch(1);

    TabSicherheitDatenbank = page("TabSicherheitDatenbank");
    frage(TabSicherheitDatenbank, QStringLiteral("Soll die Datenbank verschlüsselt werden?"));
    rbDatenbankZipJa = radio(TabSicherheitDatenbank, "rbDatenbankZipJa", QStringLiteral("Ja (empfohlen)"));
    rbDatenbankZipNein = radio(TabSicherheitDatenbank, "rbDatenbankZipNein", QStringLiteral("Nein"));
    frage(TabSicherheitDatenbank, QStringLiteral("Sollen automatisch Sicherheitskopien der Datenbank erstellt werden?"));
    rbDatenbankBackupJa = radio(TabSicherheitDatenbank, "rbDatenbankBackupJa", QStringLiteral("Ja"));
    rbDatenbankBackupNein = radio(TabSicherheitDatenbank, "rbDatenbankBackupNein", QStringLiteral("Nein"));
    frage(TabSicherheitDatenbank, QStringLiteral("Maximale Anzahl an Backup-Dateien:"));
    dfAnzahlBackupDateien = add(TabSicherheitDatenbank, new QSpinBox(TabSicherheitDatenbank), "dfAnzahlBackupDateien");
    // Zero is allowed so that a stored 0 can be shown; once backups are on, Abhaengigkeiten turns
    // it into 5.
    dfAnzahlBackupDateien->setRange(0, 999);
    frage(TabSicherheitDatenbank, QStringLiteral("Backup-Pfad:"));
    dfBackupPfad = add(TabSicherheitDatenbank, new QLineEdit(TabSicherheitDatenbank), "dfBackupPfad");
    DateiWahlAnfuegen(dfBackupPfad, {TDateiWahlArt::Ordner, QStringLiteral("Backuppfad wählen"), {}, {}});

    TabSicherheitAnmeldung = page("TabSicherheitAnmeldung");
    frage(TabSicherheitAnmeldung, QStringLiteral("Wie möchten Sie sich anmelden?"));
    rbSicherheitKeinKennwort = radio(TabSicherheitAnmeldung, "rbSicherheitKeinKennwort", QStringLiteral("Kein Schutzmechanismus (nicht empfohlen)"));
    rbSicherheitKennwort = radio(TabSicherheitAnmeldung, "rbSicherheitKennwort", QStringLiteral("Kennwortschutz"));
    rbSicherheitChipkarte = radio(TabSicherheitAnmeldung, "rbSicherheitChipkarte", QStringLiteral("Chipkarte"));
    rbSicherheitMicrosoft = radio(TabSicherheitAnmeldung, "rbSicherheitMicrosoft", QStringLiteral("Microsoft Tastatur mit biometrischer Kennung (empfohlen)"));
    rbSicherheitSiemens = radio(TabSicherheitAnmeldung, "rbSicherheitSiemens", QStringLiteral("Siemens ID Maus"));
    VeltrumLabelBiomaus = add(TabSicherheitAnmeldung,
                              new QLabel(QStringLiteral("Die Siemens Biometrie-Maus können Sie unter \"Extras - Optionen - Zusatz\" aktivieren."),
                                         TabSicherheitAnmeldung),
                              "VeltrumLabelBiomaus");
    VeltrumLabelBiomaus->setVisible(false);

    TabKennwort = page("TabKennwort");
    lblKennwortText = add(TabKennwort, new QLabel(TabKennwort), "lblKennwortText");
    lblKennwortText->setWordWrap(true);
    // Builds one labelled row in a widget of its own, so InitPage can hide label and field
    // together. edit is a reference to the member pointer: the call fills the member and returns
    // the panel.
    auto panel = [this](const char* name, const QString& label, QLineEdit*& edit, const char* editName) {
        auto* p = add(TabKennwort, new QWidget(TabKennwort), name);
        auto* l = new QFormLayout(p);
        edit = passwort(p, editName);
        l->addRow(label, edit);
        return p;
    };
    pnlAltesKennwort = panel("pnlAltesKennwort", QStringLiteral("&bisheriges Kennwort:"), dfAltesKennwort, "dfAltesKennwort");
    pnlKennwort = panel("pnlKennwort", QStringLiteral("&Kennwort:"), dfKennwort, "dfKennwort");
    cbKennwortKlartext = new QCheckBox(QStringLiteral("Kennwort im Klartext &zeigen"), pnlKennwort);
    cbKennwortKlartext->setObjectName(QStringLiteral("cbKennwortKlartext"));
    pnlKennwort->layout()->addWidget(cbKennwortKlartext);
    pnlKennwortWiederholung = panel("pnlKennwortWiederholung", QStringLiteral("Wieder&holung:"), dfKennwortWiederholung, "dfKennwortWiederholung");
    dfKennwort->setPlaceholderText(QStringLiteral("mindestens 8 Zeichen"));
    pnlKennwortSpace = add(TabKennwort, new QWidget(TabKennwort), "pnlKennwortSpace");
    lblKennwortTipp = erklaerung(TabKennwort, "lblKennwortTipp",
                                 QStringLiteral("Tipp: Ein gutes Kennwort ist mindestens 8 Zeichen lang, mischt Groß- und "
                                                "Kleinbuchstaben, Ziffern und Sonderzeichen und steht in keinem Wörterbuch. "
                                                "Verwenden Sie keine Namen oder Geburtstage und bewahren Sie das Kennwort an "
                                                "einem sicheren Ort auf: Ohne Kennwort lässt sich die Datei nicht mehr öffnen."));
    qobject_cast<QVBoxLayout*>(TabKennwort->layout())->addStretch(1);

    TabDatentresorVerwendenFrage = page("TabDatentresorVerwendenFrage");
    QWidget* t = TabDatentresorVerwendenFrage;
    frage(t, QStringLiteral("Sollen Ihre Zugangsdaten in einem Datentresor hinterlegt werden?"));
    rbDatentresorJa = radio(t, "rbDatentresorJa", QStringLiteral("Ja (empfohlen)"));
    rbDatentresorNein = radio(t, "rbDatentresorNein", QStringLiteral("Nein"));
    cmbDatentresor = add(t, new QComboBox(t), "cmbDatentresor");
    btnNeuerDT = add(t, new QPushButton(QStringLiteral("Tresor erstellen..."), t), "btnNeuerDT");
    btnDTKonfigurieren = add(t, new QPushButton(QStringLiteral("Tresor konfigurieren..."), t), "btnDTKonfigurieren");
    frage(t, QStringLiteral("Soll das Datentresor-Kennwort in Pennox gespeichert werden?"));
    rbDTKennwortHinterlegenJa = radio(t, "rbDTKennwortHinterlegenJa", QStringLiteral("Ja"));
    rbDTKennwortHinterlegenNein = radio(t, "rbDTKennwortHinterlegenNein", QStringLiteral("Nein"));
    dfDTKennwort = add(t, passwort(t, "dfDTKennwort"), "dfDTKennwort");

    TabProgrammUpdates = page("TabProgrammUpdates");
    frage(TabProgrammUpdates, QStringLiteral("Programm-Updates"));
    rbProgrammUpdatesEin = radio(TabProgrammUpdates, "rbProgrammUpdatesEin", QStringLiteral("über Updates informieren"));
    rbProgrammUpdatesAus = radio(TabProgrammUpdates, "rbProgrammUpdatesAus", QStringLiteral("Prüfung ausschalten"));
    frage(TabProgrammUpdates, QStringLiteral("Online-Banking-Updates"));
    rbTrandorUpdateEin = radio(TabProgrammUpdates, "rbTrandorUpdateEin", QStringLiteral("Automatisch aktualisieren  (empfohlen)"));
    rbTrandorUpdateAufforderung = radio(TabProgrammUpdates, "rbTrandorUpdateAufforderung", QStringLiteral("über Updates informieren"));

    TabProtokolle = page("TabProtokolle");
    frage(TabProtokolle, QStringLiteral("Möchten Sie Ihre Online-Transaktionen protokollieren?"));
    rbOnlineProtokollJa = radio(TabProtokolle, "rbOnlineProtokollJa", QStringLiteral("Ja"));
    rbOnlineProtokollNein = radio(TabProtokolle, "rbOnlineProtokollNein", QStringLiteral("Nein"));
    frage(TabProtokolle, QStringLiteral("Protokoll auf max."));
    dfOnlineProtokollTage = add(TabProtokolle, new QSpinBox(TabProtokolle), "dfOnlineProtokollTage");
    // The range has to be widened: a spin box ends at 99 by default and would cut the preset of
    // 120 days to 99.
    dfOnlineProtokollTage->setRange(0, 9999);
    frage(TabProtokolle, QStringLiteral("Tage beschränken"));
    frage(TabProtokolle, QStringLiteral("Soll das Online-Protokoll vor dem Ausführen einer Überweisung angezeigt werden?"));
    rbShowProtokollJa = radio(TabProtokolle, "rbShowProtokollJa", QStringLiteral("Ja"));
    rbShowProtokollNein = radio(TabProtokolle, "rbShowProtokollNein", QStringLiteral("Nein"));
    frage(TabProtokolle, QStringLiteral("Soll die vollständige Protokollierung aktiviert werden?"));
    rbLogDateienJa = radio(TabProtokolle, "rbLogDateienJa", QStringLiteral("Ja"));
    rbLogDateienNein = radio(TabProtokolle, "rbLogDateienNein", QStringLiteral("Nein"));

    TabBelegDrucken = page("TabBelegDrucken");
    frage(TabBelegDrucken, QStringLiteral("Möchten Sie zu jeder Überweisung einen Beleg drucken?"));
    rbBelegDruckenAus = radio(TabBelegDrucken, "rbBelegDruckenAus", QStringLiteral("Nein, nie ausdrucken"));
    rbBelegDruckenAufforderung = radio(TabBelegDrucken, "rbBelegDruckenAufforderung", QStringLiteral("Jedes Mal nachfragen, ob ausgedruckt werden soll"));
    rbBelegDruckenEin = radio(TabBelegDrucken, "rbBelegDruckenEin", QStringLiteral("Ja, immer ausdrucken"));

    // Groups are needed on the pages with more than one question. The level, login and receipt
    // pages ask one question each, so there the default behaviour is enough.
    gruppe(this, {rbDatenbankZipJa, rbDatenbankZipNein});
    gruppe(this, {rbDatenbankBackupJa, rbDatenbankBackupNein});
    gruppe(this, {rbDatentresorJa, rbDatentresorNein});
    gruppe(this, {rbDTKennwortHinterlegenJa, rbDTKennwortHinterlegenNein});
    gruppe(this, {rbProgrammUpdatesEin, rbProgrammUpdatesAus});
    gruppe(this, {rbTrandorUpdateEin, rbTrandorUpdateAufforderung});
    gruppe(this, {rbOnlineProtokollJa, rbOnlineProtokollNein});
    gruppe(this, {rbShowProtokollJa, rbShowProtokollNein});
    gruppe(this, {rbLogDateienJa, rbLogDateienNein});

    HinweiseSetzen();

    const QString titel = QStringLiteral("Sicherheitseinstellungen");
    AddPage(TabSicherheitsstufe, titel);
    AddPage(TabSicherheitDatenbank, titel);
    AddPage(TabSicherheitAnmeldung, titel);
    AddPage(TabKennwort, titel);
    AddPage(TabDatentresorVerwendenFrage, QStringLiteral("Datentresor"));
    AddPage(TabProgrammUpdates, titel);
    AddPage(TabProtokolle, titel);
    AddPage(TabBelegDrucken, titel);
    SetStartPage(TabSicherheitsstufe);
    SetUseTabCaptionForDialog(false);
    const QWidget* main = parent ? parent->window() : nullptr;
    setWindowTitle((main ? main->windowTitle() : QApplication::applicationDisplayName()) + QStringLiteral(" - Sicherheitseinstellungen"));

    // The help panel beside the pages shows the hint of the control that has the focus.
    pnlHilfe = new controls::TVeltrumHelpPanel(this);
    pnlHilfe->setObjectName(QStringLiteral("pnlHilfe"));
    pnlHilfe->setFixedWidth(180);
    pnlHilfe->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
        // The position is read before pControl is taken out, so the new row with pages and help
        // panel lands in the same place in the layout. The stretch of 1 gives the pages the width
        // the fixed panel leaves.
        const int at = l->indexOf(pControl);
        l->removeWidget(pControl);
        auto* row = new QHBoxLayout;
        row->addWidget(pControl, 1);
        row->addWidget(pnlHilfe);
        l->insertLayout(at, row, 1);
    }
    // The application reports focus changes in its other windows too; HinweisZeigen sorts them
    // out. The handle is kept because the destructor has to cut this connection itself.
    m_fokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { HinweisZeigen(now); });

    // clicked rather than toggled: Init ticks one of these buttons itself, and that must not load
    // or overwrite the settings again.
    connect(rbSicherheitStandard, &QRadioButton::clicked, this, [this] { rbSicherheitChange(); });
    connect(rbSicherheitBenutzer, &QRadioButton::clicked, this, [this] { rbSicherheitChange(); });
    // toggled also fires when Zeige sets a button, and switching a pair fires for both buttons.
    // The handler may run twice, since it derives everything from the present state.
    for (QRadioButton* b : {rbDatenbankBackupJa, rbDatenbankBackupNein, rbOnlineProtokollJa, rbOnlineProtokollNein})
        connect(b, &QRadioButton::toggled, this, [this] { Abhaengigkeiten(); });
    for (QRadioButton* b : {rbDatentresorJa, rbDatentresorNein, rbDTKennwortHinterlegenJa, rbDTKennwortHinterlegenNein})
        connect(b, &QRadioButton::toggled, this, [this] { rbDatentresorChange(); });
    connect(cmbDatentresor, &QComboBox::currentTextChanged, this, [this] { cmbDatentresorChange(); });
    // With the password readable there is nothing to repeat, so the second panel goes away. Its
    // field is emptied in both directions, so switching back asks for the repetition anew.
    connect(cbKennwortKlartext, &QCheckBox::toggled, this, [this](bool on) {
        pnlKennwortWiederholung->setVisible(!on);
        dfKennwortWiederholung->clear();
        dfKennwort->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        dfKennwort->setFocus();
    });
    // An open vault is closed first. The list is read again afterwards, since a vault may have
    // been added.
    connect(btnNeuerDT, &QPushButton::clicked, this, [this] {
        TresorClose();
        platform::tresor::DT_Admin();
        DatentresoreErmitteln();
    });
    // The check is called for its side effect: on success the chosen vault is left open, and the
    // administration then works on it. Its result is not looked at.
    connect(btnDTKonfigurieren, &QPushButton::clicked, this, [this] {
        PruefeDatentresorKennwort();
        platform::tresor::DT_Admin();
    });
}

TdlgSicherheitsAssistent::~TdlgSicherheitsAssistent()
{
    // Focus moves while the widget tears down its children; by then this object is half gone.
    disconnect(m_fokus);
}

void TdlgSicherheitsAssistent::HinweiseSetzen()
{
    // The hints are kept in each widget's whatsThis property, where HinweisZeigen looks them up.
    auto hinweis = [](std::initializer_list<QWidget*> widgets, const QString& text) {
        for (QWidget* w : widgets)
            w->setWhatsThis(text);
    };
    hinweis({rbSicherheitStandard}, QStringLiteral("Die empfohlenen Einstellungen werden übernommen. Sie vergeben nur noch Ihr Kennwort."));
    hinweis({rbSicherheitBenutzer}, QStringLiteral("Sie gehen alle Einstellungen Seite für Seite durch."));
    hinweis({rbDatenbankZipJa, rbDatenbankZipNein},
            QStringLiteral("Beim Schließen wird die Datenbank komprimiert und verschlüsselt (Dateiendung *.pxz)."));
    hinweis({rbDatenbankBackupJa, rbDatenbankBackupNein, dfAnzahlBackupDateien},
            QStringLiteral("Beim Schließen der Datenbank wird eine Sicherheitskopie angelegt. Von den Kopien wird die "
                           "angegebene Anzahl aufbewahrt."));
    hinweis({dfBackupPfad}, QStringLiteral("In diesem Ordner werden die Sicherheitskopien abgelegt. Über die Schaltfläche "
                                           "am Ende des Feldes wählen Sie einen Ordner aus."));
    hinweis({rbSicherheitKeinKennwort, rbSicherheitKennwort, rbSicherheitChipkarte, rbSicherheitMicrosoft, rbSicherheitSiemens},
            QStringLiteral("Legt fest, wie Sie sich beim Öffnen der Datenbank anmelden."));
    hinweis({dfKennwort, dfKennwortWiederholung, cbKennwortKlartext},
            QStringLiteral("Ihr Kennwort muss mindestens 8 und darf höchstens 23 Zeichen lang sein."));
    hinweis({dfAltesKennwort}, QStringLiteral("Um Ihr Kennwort zu ändern oder zu entfernen, geben Sie Ihr bisheriges Kennwort ein."));
    hinweis({rbDatentresorJa, rbDatentresorNein, cmbDatentresor, btnNeuerDT, btnDTKonfigurieren},
            QStringLiteral("Im Datentresor werden Ihre Zugangsdaten für das Online-Banking verschlüsselt aufbewahrt."));
    hinweis({rbDTKennwortHinterlegenJa, rbDTKennwortHinterlegenNein, dfDTKennwort},
            QStringLiteral("Ist das Kennwort hinterlegt, öffnet Pennox den Datentresor ohne Nachfrage."));
    hinweis({rbProgrammUpdatesEin, rbProgrammUpdatesAus, rbTrandorUpdateEin, rbTrandorUpdateAufforderung},
            QStringLiteral("Pennox prüft beim Start, ob Aktualisierungen bereitstehen."));
    hinweis({rbOnlineProtokollJa, rbOnlineProtokollNein, dfOnlineProtokollTage, rbShowProtokollJa, rbShowProtokollNein},
            QStringLiteral("Das Online-Protokoll hält fest, welche Aufträge an die Bank gesendet wurden."));
    hinweis({rbLogDateienJa, rbLogDateienNein},
            QStringLiteral("Die vollständige Protokollierung schreibt ausführliche Logdateien für die Fehlersuche."));
    hinweis({rbBelegDruckenAus, rbBelegDruckenAufforderung, rbBelegDruckenEin},
            QStringLiteral("Legt fest, ob zu jeder Überweisung ein Beleg gedruckt wird."));
}

void TdlgSicherheitsAssistent::HinweisZeigen(QWidget* fokus)
{
    // No focus at all, or focus in another window such as a message box, leaves the last hint
    // standing.
    if (!fokus || !isAncestorOf(fokus))
        return;
    // Climbs from the focused widget towards the dialog and takes the first hint found, so a
    // control without one of its own shows that of its nearest parent that has one.
    for (QWidget* w = fokus; w && w != this; w = w->parentWidget())
        if (!w->whatsThis().isEmpty()) {
            pnlHilfe->SetHTMLText({w->whatsThis()});
            return;
        }
    pnlHilfe->ClearHTML();
}

void TdlgSicherheitsAssistent::DatentresoreErmitteln()
{
    QStringList names;
    platform::Registry reg(platform::RegRoot::CurrentUser);
    // Each vault is a subkey here, and keyNames supplies their names. If the key cannot be opened,
    // names stays empty and the list is cleared.
    if (reg.openKeyReadOnly(QStringLiteral("\\Software\\Korvani\\Trandor\\DT")))
        names = reg.keyNames();
    // Refilling would otherwise run cmbDatentresorChange, which overwrites the password field.
    cmbDatentresor->blockSignals(true);
    cmbDatentresor->clear();
    cmbDatentresor->addItems(names);
    cmbDatentresor->blockSignals(false);
}

// Writes a settings record into the controls. Setting the buttons fires their toggled handlers
// along the way, so dependent controls pass through intermediate states; the two calls at the end
// settle them.
void TdlgSicherheitsAssistent::Zeige(const TSicherheitsEinstellungen& s)
{
    (s.packen ? rbDatenbankZipJa : rbDatenbankZipNein)->setChecked(true);
    switch (s.anmeldung) {
    case TAnmeldung::KeinKennwort: rbSicherheitKeinKennwort->setChecked(true); break;
    case TAnmeldung::Kennwort: rbSicherheitKennwort->setChecked(true); break;
    case TAnmeldung::Chipkarte: rbSicherheitChipkarte->setChecked(true); break;
    case TAnmeldung::Microsoft: rbSicherheitMicrosoft->setChecked(true); break;
    case TAnmeldung::Siemens: rbSicherheitSiemens->setChecked(true); break;
    }
    dfAnzahlBackupDateien->setValue(s.anzBackup);
    dfBackupPfad->setText(s.backupPfad);
    (s.backup ? rbDatenbankBackupJa : rbDatenbankBackupNein)->setChecked(true);
    (s.updates ? rbProgrammUpdatesEin : rbProgrammUpdatesAus)->setChecked(true);
    (s.trandorAutomatisch ? rbTrandorUpdateEin : rbTrandorUpdateAufforderung)->setChecked(true);
    (s.showProtokoll ? rbShowProtokollJa : rbShowProtokollNein)->setChecked(true);
    (s.logging ? rbLogDateienJa : rbLogDateienNein)->setChecked(true);
    dfOnlineProtokollTage->setValue(s.protokollTage);
    (s.protokoll ? rbOnlineProtokollJa : rbOnlineProtokollNein)->setChecked(true);
    (s.beleg == 2 ? rbBelegDruckenEin : s.beleg == 1 ? rbBelegDruckenAufforderung : rbBelegDruckenAus)->setChecked(true);
    // The list must be filled first: setCurrentText on a combo box that cannot be edited selects
    // only an entry that exists. An unknown name leaves the first vault selected.
    DatentresoreErmitteln();
    // Changing the vault runs cmbDatentresorChange, which sets or clears the password and may tick
    // the store option. The values from s therefore follow after this line, or the handler would
    // overwrite them.
    cmbDatentresor->setCurrentText(s.tresorName);
    (s.tresor ? rbDatentresorJa : rbDatentresorNein)->setChecked(true);
    dfDTKennwort->setText(s.dtKennwort);
    (s.dtHinterlegen ? rbDTKennwortHinterlegenJa : rbDTKennwortHinterlegenNein)->setChecked(true);
    // Needed because toggled stays silent when a button already had the wanted state. A stored
    // backup count of 0 with backups on, for instance, becomes 5 here.
    Abhaengigkeiten();
    rbDatentresorChange();
}

TAnmeldung TdlgSicherheitsAssistent::Anmeldung() const
{
    if (rbSicherheitKennwort->isChecked())
        return TAnmeldung::Kennwort;
    if (rbSicherheitChipkarte->isChecked())
        return TAnmeldung::Chipkarte;
    if (rbSicherheitMicrosoft->isChecked())
        return TAnmeldung::Microsoft;
    if (rbSicherheitSiemens->isChecked())
        return TAnmeldung::Siemens;
    return TAnmeldung::KeinKennwort;
}

// Counterpart of Zeige: a field added to one has to be added to the other. Greyed controls are
// read as well, so the backup path survives while backups are off.
TSicherheitsEinstellungen TdlgSicherheitsAssistent::Lese() const
{
    TSicherheitsEinstellungen s;
    s.packen = rbDatenbankZipJa->isChecked();
    s.anmeldung = Anmeldung();
    s.backup = rbDatenbankBackupJa->isChecked();
    s.anzBackup = dfAnzahlBackupDateien->value();
    s.backupPfad = dfBackupPfad->text();
    s.updates = rbProgrammUpdatesEin->isChecked();
    s.trandorAutomatisch = rbTrandorUpdateEin->isChecked();
    s.showProtokoll = rbShowProtokollJa->isChecked();
    s.logging = rbLogDateienJa->isChecked();
    s.protokoll = rbOnlineProtokollJa->isChecked();
    s.protokollTage = dfOnlineProtokollTage->value();
    // The same coding as in Zeige: 2 prints each time, 1 asks, 0 never prints.
    s.beleg = rbBelegDruckenEin->isChecked() ? 2 : rbBelegDruckenAufforderung->isChecked() ? 1 : 0;
    s.tresor = rbDatentresorJa->isChecked();
    s.tresorName = cmbDatentresor->currentText();
    s.dtHinterlegen = rbDTKennwortHinterlegenJa->isChecked();
    s.dtKennwort = dfDTKennwort->text();
    return s;
}

bool TdlgSicherheitsAssistent::LadeEinstellungen()
{
    Zeige(LadeSicherheitsEinstellungen());
    return true;
}

void TdlgSicherheitsAssistent::Init()
{
    // Loading comes first because the level is worked out from the values: IstStandard judges what
    // Lese takes from the controls, and the matching button is ticked.
    LadeEinstellungen();
    (IstStandard(Lese()) ? rbSicherheitStandard : rbSicherheitBenutzer)->setChecked(true);
    VeltrumLabelBiomaus->setVisible(IsBioMausInstalliert());
}

void TdlgSicherheitsAssistent::rbSicherheitChange()
{
    if (rbSicherheitStandard->isChecked()) {
        // The standard values are laid over what the controls hold now, so fields SetzeStandard
        // does not touch keep their present value. Nothing is saved until the wizard finishes.
        TSicherheitsEinstellungen s = Lese();
        SetzeStandard(s);
        Zeige(s);
    } else {
        // Switching to user-defined starts again from the stored settings, not from the standard
        // values just shown.
        LadeEinstellungen();
    }
}

void TdlgSicherheitsAssistent::Abhaengigkeiten()
{
    const bool backup = rbDatenbankBackupJa->isChecked();
    dfAnzahlBackupDateien->setEnabled(backup);
    dfBackupPfad->setEnabled(backup);
    // Backups switched on with a count of 0 get 5; a count of 3 stays 3. Switched off, the value
    // is only greyed, not reset. The days of the log below work the same way with 120.
    if (backup && dfAnzahlBackupDateien->value() == 0)
        dfAnzahlBackupDateien->setValue(5);
    const bool protokoll = rbOnlineProtokollJa->isChecked();
    dfOnlineProtokollTage->setEnabled(protokoll);
    if (protokoll && dfOnlineProtokollTage->value() == 0)
        dfOnlineProtokollTage->setValue(120);
}

void TdlgSicherheitsAssistent::rbDatentresorChange()
{
    const bool ja = rbDatentresorJa->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cmbDatentresor), static_cast<QWidget*>(btnNeuerDT),
                       static_cast<QWidget*>(btnDTKonfigurieren), static_cast<QWidget*>(rbDTKennwortHinterlegenJa),
                       static_cast<QWidget*>(rbDTKennwortHinterlegenNein)})
        w->setEnabled(ja);
    // The password can be typed only if a vault is used and its password is to be stored; with Ja
    // and then Nein the field is grey.
    dfDTKennwort->setEnabled(ja && rbDTKennwortHinterlegenJa->isChecked());
}

void TdlgSicherheitsAssistent::cmbDatentresorChange()
{
    const TObjUser& u = ObjUser();
    // True if the vault picked is the one stored for the user; case does not matter, so "Privat"
    // and "PRIVAT" are the same vault.
    const bool eigener = cmbDatentresor->currentText().compare(u.GetDatentresorname(), Qt::CaseInsensitive) == 0;
    if (!eigener) {
        // The stored password belongs to the user's own vault and must not stand beside another
        // one.
        dfDTKennwort->clear();
    } else {
        dfDTKennwort->setText(u.GetDatentresorKennwort());
        if (!u.GetDatentresorKennwort().isEmpty())
            rbDTKennwortHinterlegenJa->setChecked(true);
    }
    // For a password that begins with the default one, the store option is fixed and only the
    // field stays usable. This has to come last: ticking the option above can run
    // rbDatentresorChange, which would enable the buttons again.
    if (eigener && u.GetDatentresorKennwort().startsWith(DefaultDatenbankPasswort())) {
        rbDTKennwortHinterlegenJa->setEnabled(false);
        rbDTKennwortHinterlegenNein->setEnabled(false);
        dfDTKennwort->setEnabled(true);
    } else {
        // Also lifts the lock that a vault chosen earlier may have left on the two buttons.
        rbDatentresorChange();
    }
}

// Tests the typed password by opening the chosen vault with it; on success the vault stays open. A
// vault that was open before is closed as soon as the test starts, whatever comes out of it.
bool TdlgSicherheitsAssistent::PruefeDatentresorKennwort()
{
    if (!DatentresorGeladen())
        return false;
    TresorClose();
    namespace tr = platform::tresor;
    tr::DtVaultRecord r{};
    const QString name = cmbDatentresor->currentText().trimmed();
    // The limit is in UTF-8 bytes. A name that is too long counts as a failed check and is turned
    // away before the record is filled.
    if (name.toUtf8().size() > tr::kMaxVaultName)
        return false;
    tr::putText(r.name, sizeof r.name, name);
    tr::putText(r.name2, sizeof r.name2, name);
    tr::putText(r.password, sizeof r.password, dfDTKennwort->text().trimmed());
    const int rc = tr::DT_Open(&r);
    // The record carries the password in clear text, so it is overwritten as soon as DT_Open has
    // returned; rc was saved beforehand.
    tr::wipe(&r, int(sizeof r));
    return rc == 0;
}

bool TdlgSicherheitsAssistent::HasNextPage(QWidget* page)
{
    // In the standard level the password page is the last one. IsFinishPage holds the matching
    // test; the two must be changed together, or the page would offer neither or both ways on.
    if (page == TabKennwort)
        return rbSicherheitBenutzer->isChecked();
    return TdlgPXAssistent::HasNextPage(page);
}

bool TdlgSicherheitsAssistent::IsFinishPage(QWidget* page)
{
    if (page == TabKennwort)
        return rbSicherheitStandard->isChecked();
    return TdlgPXAssistent::IsFinishPage(page);
}

bool TdlgSicherheitsAssistent::QueryCanGoNext(QWidget* page)
{
    if (!TdlgPXAssistent::QueryCanGoNext(page))
        return false;
    // The standard level skips the database and login pages. After the login page, the password
    // page is left out only if no protection is wanted and no password exists: one that exists
    // must be typed there before it can be removed.
    if (page == TabSicherheitsstufe && rbSicherheitStandard->isChecked())
        SetNextPage(TabKennwort);
    else if (page == TabSicherheitAnmeldung)
        SetNextPage(rbSicherheitKeinKennwort->isChecked() && !HatKennwort() ? TabDatentresorVerwendenFrage : TabKennwort);
    return true;
}

bool TdlgSicherheitsAssistent::QueryCanFinish(QWidget* page)
{
    // The last page has to pass its own check before anything is saved. A failed save returns
    // false as well, so finishing is refused in both cases.
    if (!QueryCanLeavePage(page))
        return false;
    return Speichern();
}

bool TdlgSicherheitsAssistent::QueryCanLeavePage(QWidget* page)
{
    if (page == TabDatentresorVerwendenFrage && rbDatentresorJa->isChecked()) {
        if (cmbDatentresor->currentText().isEmpty()) {
            MsgBox(QStringLiteral("Bitte wählen Sie einen Datentresor."), mtInformation, mbOk);
            return false;
        }
        // The vault is opened as a test only when its password is to be stored; otherwise the
        // typed text does not matter.
        if (rbDTKennwortHinterlegenJa->isChecked() && !PruefeDatentresorKennwort()) {
            MsgBox(QStringLiteral("Das Kennwort für den Datentresor ist falsch."), mtInformation, mbOk);
            dfDTKennwort->clear();
            dfDTKennwort->setFocus();
            return false;
        }
    } else if (page == TabKennwort) {
        // isHidden asks for the panel's own state as InitPage set it, so the result does not
        // depend on whether the page is on screen. A hidden panel means that no new password is
        // expected, only the old one.
        const TKennwortPruefung p = PruefeKennwortSeite(Anmeldung(), !pnlKennwort->isHidden(), dfAltesKennwort->text(),
                                                        dfKennwort->text(), dfKennwortWiederholung->text(),
                                                        cbKennwortKlartext->isChecked());
        if (!p.ok) {
            MsgBox(p.meldung, mtInformation, mbOk);
            if (p.leeren == TKennwortLeeren::Alt) {
                dfAltesKennwort->clear();
                dfAltesKennwort->setFocus();
            } else if (p.leeren == TKennwortLeeren::NeuUndWiederholung) {
                dfKennwort->clear();
                dfKennwortWiederholung->clear();
                dfKennwort->setFocus();
            }
            return false;
        }
    }
    return true;
}

void TdlgSicherheitsAssistent::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgPXAssistent::InitPage(direction, oldPage, newPage);
    // The header: the page's title in bold, what the page is about below it.
    const std::pair<QWidget*, const char*> untertitel[] = {
        {TabSicherheitsstufe, "Wahl der Sicherheitsstufe"},
        {TabSicherheitDatenbank, "Einstellungen für Programmstart und Programmende"},
        {TabSicherheitAnmeldung, "Anmeldung an die Datenbank"},
        {TabKennwort, "Wahl Ihres Pennox Kennworts"},
        {TabDatentresorVerwendenFrage, "Datentresor verwenden?"},
        {TabProgrammUpdates, "Automatische Prüfung auf Updates"},
        {TabProtokolle, "Überweisungsprotokolle"},
        {TabBelegDrucken, "Automatischer Ausdruck von Überweisungen"},
    };
    for (const auto& [seite, text] : untertitel)
        if (seite == newPage)
            lblHeaderText->SetHTMLText({QStringLiteral("<b>") + PageCaption(PageIndex(newPage)) + QStringLiteral("</b><br>") +
                                        QString::fromUtf8(text)});
    if (newPage != TabKennwort)
        return;
    // A positive direction empties the fields; on any other, typed passwords are still there.
    if (direction > 0) {
        dfKennwort->clear();
        dfAltesKennwort->clear();
        dfKennwortWiederholung->clear();
    }
    const bool kein = rbSicherheitKeinKennwort->isChecked();
    // Three layouts come out of this. With an existing password and no protection wanted, only the
    // old password is asked; with protection kept or changed, old, new and repetition; without an
    // existing one, only new and repetition. The clear-text tick takes the repetition away in each
    // case.
    if (HatKennwort()) {
        pnlAltesKennwort->setVisible(true);
        pnlKennwort->setVisible(!kein);
        pnlKennwortWiederholung->setVisible(!kein && !cbKennwortKlartext->isChecked());
        pnlKennwortSpace->setVisible(false);
        lblKennwortText->setText(kein ? QStringLiteral("Geben Sie hier Ihr altes Kennwort ein um den Kennwortschutz zu entfernen.")
                                      : QStringLiteral("Mit  diesem Kennwort schützen Sie Ihre Daten vor unberechtigtem Zugriff. \r\n\r\n"
                                                       "Lassen Sie die Felder leer um ihr bisheriges Kennwort zu behalten."));
    } else {
        pnlAltesKennwort->setVisible(false);
        pnlKennwort->setVisible(true);
        pnlKennwortWiederholung->setVisible(!cbKennwortKlartext->isChecked());
        lblKennwortText->setText(QStringLiteral("Mit diesem Kennwort schützen Sie Ihre Daten vor unberechtigtem Zugriff. "
                                                "Es wird bei jedem Öffnen der Datei abgefragt.\r\n\r\n"
                                                "Geben Sie das Kennwort zur Sicherheit zweimal ein."));
    }
    // Removing the password needs no advice on choosing one.
    lblKennwortTipp->setVisible(pnlKennwort->isVisible());
    (pnlAltesKennwort->isVisible() ? dfAltesKennwort : dfKennwort)->setFocus();
}

bool TdlgSicherheitsAssistent::Speichern()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TSicherheitsEinstellungen s = Lese();
    NormiereAnzahlen(s);
    QString fehler;
    // The login passwords are not part of the record Lese returns, so they go in separately.
    const bool ok = SpeichereSicherheitsEinstellungen(s, dfAltesKennwort->text(), dfKennwort->text(), &fehler);
    // Put back before the message box, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MsgBox(fehler, mtError, mbOk);
        // Shows the stored values again, so the controls do not suggest that the refused input was
        // saved.
        LadeEinstellungen();
    }
    return ok;
}

void TdlgSicherheitsAssistent::ShowHelp()
{
    TdlgPXAssistent::ShowHelp();
    // Adds a box naming the dialog and the current page; for the password page the second part is
    // TabKennwort.
    MsgBox(objectName() + QLatin1Char('.') + ActivePage()->objectName(), mtInformation, mbOk);
}

bool RunSicherheitsAssistent(QWidget* owner)
{
    // Every page reads and writes the settings of the open data file.
    if (!DbState().open)
        return false;
    TdlgSicherheitsAssistent dlg(owner);
    dlg.SetStartPage(dlg.TabSicherheitsstufe);
    // Must precede Execute: the constructor leaves the buttons unticked, and Lese would read each
    // unanswered question as a no.
    dlg.Init();
    return dlg.Execute();
}

} // namespace px::shell
