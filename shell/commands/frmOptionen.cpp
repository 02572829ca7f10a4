/*
 * Shows the options dialog and moves its values between the controls, the user object and a few
 * separate stores. The constructor only builds the controls; Initialisieren must fill them before
 * the dialog runs, since BtnOkClick writes back whatever they hold. Most values travel through
 * TOptionenWerte, read by OptionenLaden and written by OptionenSpeichern, with the printer choices
 * in TDruckAuswahl. Some controls act at once and are not undone by cancelling, among them the
 * comfort check, the biometric mouse, the notices and the database maintenance.
 */
#include "shell/commands/frmOptionen.h"

#include "entities/bookings/uDzoBuchung.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/settings/uObjUser.h"
#include "data/database/uDbOnlineBackup.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "shell/commands/uHistory.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uShellGlobals.h"
#include "shell/security/uBioMaus.h"
#include "shell/security/uDateiWahl.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "shell/main/frmMain.h"
#include "base/uObjParam.h"
#include "base/ProgramOptions.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"
#include "entities/notices/uDzoNichtMehrZeigen.h"
#include "platform/Registry.h"

#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <tuple>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace px::shell {

// The number 0 stands for no limit and is shown as "Alle"; ZahlungenTage is the way back.
QString ZahlungenText(int tage) { return tage == 0 ? QStringLiteral("Alle") : QString::number(tage); }

// "Alle" is no number and so becomes 0 again, as does a negative entry. " 30 " gives 30.
int ZahlungenTage(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The box can be typed into, so text that is no whole number falls back to 120. A number is taken
// as it stands, 0 included.
int ProtokollTage(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 120;
}

// An account that is stored but no longer offered, for example after it was deleted, is shown as
// no default account.
QString StandardkontoText(const QStringList& items, const QString& stored)
{
    return !stored.isEmpty() && items.contains(stored) ? stored : kKeinStandardkonto;
}

namespace {
// Shared by the reader and the writer below, which have to use the same key.
const QString kTrandorDT = QStringLiteral("\\Software\\Korvani\\Trandor\\DT");
}

// The stored value is inverted: 0 means the decoder is on. It counts as on only when the key
// opened and the value was read; a key that does not open leaves ok false, so the answer is off.
bool MirondoDecoderAn()
{
    bool ok = false;
    platform::Registry reg;
    const int v = reg.openKeyReadOnly(kTrandorDT) ? reg.readInteger(QStringLiteral("MirondoDlg"), 1, &ok) : 1;
    return ok && v == 0;
}

void SetMirondoDecoder(bool ticked)
{
    // A store that cannot be written leaves the decoder as it was.
    platform::regWriteInteger(platform::RegRoot::CurrentUser, kTrandorDT, QStringLiteral("MirondoDlg"), ticked ? 0 : 1);
}

// This pair belongs together: the dialog shows the compressed path and stores the expanded one.
// Saving the shown text without expanding it would store the short form as the folder.
QString BackupOrdnerAnzeige(const QString& stored) { return CompressDokumentePfad(stored); }
QString BackupOrdnerSpeichern(const QString& shown) { return ExpandDokumentePfad(shown.trimmed()); }

// Tooltip text with the formula for the chosen rule. With 90000 still owed and interest going from
// 4 to 5 percent, the first adds 90000 * 1 / 1200 = 75 to the old rate. The second gives 120000 *
// (5 + 2) / 1200 = 700 for a loan of 120000 at 5 percent interest and 2 percent repayment.
QString RateRestschuldHinweis(bool ticked)
{
    return ticked ? QStringLiteral("Die Rate nach Zinswechsel wird entsprechend der Zinsdifferenz zur Restschuld berechnet.\r\n"
                                   "Bei monatlicher Zahlungsweise gilt die Formel:\r\n"
                                   "neue Rate = alte Rate + Restschuld * (neuer Zins - alter Zins) / (12 * 100)")
                  : QStringLiteral("Die Rate nach Zinswechsel wird aus dem ursprünglichen Darlehensbetrag berechnet.\r\n"
                                   "Bei monatlicher Zahlungsweise gilt die Formel:\r\n"
                                   "neue Rate = Darlehensbetrag * (Zins + Tilgung) / (12 * 100)");
}

namespace {
// The splitter that holds the help pane and the pane's place in it.
QSplitter* HilfeSplitter(int& index)
{
    // Each step may fail: no main window, no help pane, or a pane whose parent is not a splitter.
    // The result is then null and callers must test it.
    auto* main = qobject_cast<TFormMain*>(MainWindow());
    QWidget* pane = main ? main->HelpPanel() : nullptr;
    auto* split = pane ? qobject_cast<QSplitter*>(pane->parentWidget()) : nullptr;
    index = split ? split->indexOf(pane) : -1;
    // Index 0 is refused as well, because SetHilfePanelAnzeigen trades width with the pane at
    // index - 1.
    return index > 0 ? split : nullptr;
}
} // namespace

// 0 means not shown, whatever the cause: no splitter, a hidden pane or one pushed together to
// nothing. Callers use it as the test for visibility.
int HilfePanelBreite()
{
    int i = -1;
    QSplitter* split = HilfeSplitter(i);
    return split && split->widget(i)->isVisible() ? split->sizes().value(i) : 0;
}

// Stores the wish in the user object even without a main window, then moves width between the help
// pane and its left neighbour so that their sum stays the same. With sizes 800 and 200, hiding
// gives 1000 and 0 and remembers 200; showing again gives 800 and 200.
void SetHilfePanelAnzeigen(TObjUser& user, bool anzeigen)
{
    int i = -1;
    QSplitter* split = HilfeSplitter(i);
    const int breite = HilfePanelBreite();
    user.SetHilfePanelVisible(anzeigen);
    if (!split)
        return;
    QList<int> sizes = split->sizes();
    if (!anzeigen && breite > 0) {
        // The width is remembered before it is set to 0, so the next showing can restore what the
        // user had dragged.
        user.SetHilfePanelWidth(breite);
        sizes[i - 1] += sizes[i];
        sizes[i] = 0;
    } else if (anzeigen && breite == 0) {
        // A hidden widget takes no room in a splitter, so it has to be shown before the sizes are
        // set.
        split->widget(i)->show();
        // Without a remembered width 200 is used. The clamp keeps the pane within the room the two
        // share; if they have 150 together, the pane gets 150 and its neighbour 0.
        const int soll = std::clamp(user.GetHilfePanelWidth() > 0 ? user.GetHilfePanelWidth() : 200, 0, sizes[i - 1] + sizes[i]);
        sizes[i - 1] = sizes[i - 1] + sizes[i] - soll;
        sizes[i] = soll;
    } else {
        // Already in the state asked for, so the user's own splitter position is left alone.
        return;
    }
    split->setSizes(sizes);
}

// Names handed to the main window's tool bar together with the extended switch. They are plain
// strings, so a renamed button must be changed here too.
QStringList NichtErweiterteButtons()
{
    return {QStringLiteral("btnBudget"), QStringLiteral("btnPrognose"), QStringLiteral("btnFinanzierung"),
            QStringLiteral("btnEmpfaenger"), QStringLiteral("btnKategorien"), QStringLiteral("btnTermine"),
            QStringLiteral("btnRegeln"), QStringLiteral("btnDokumentenverwaltung"), QStringLiteral("btnKalender"),
            QStringLiteral("btnDepotCenter"), QStringLiteral("btnBuchungscenter")};
}

// Turns the stored numbers into list positions from 0. The three template kinds are stored from
// different bases, 1, 4 and 7, so a stored cheque template 5 is position 1. A number below its
// base, such as an unset 0, becomes position 0. The cast is there for the accessors; nothing is
// set through it.
TDruckAuswahl DruckAuswahlLaden(const TObjUser& user, int druckerAnzahl, int standardDrucker)
{
    auto& u = const_cast<TObjUser&>(user);
    TDruckAuswahl a;
    const int stored = u.Drucken().GetDruckerindex();
    // Without printers there is no position, hence -1. A stored index that no longer fits the
    // list, say 3 with two printers, gives way to the default printer.
    a.Drucker = druckerAnzahl <= 0 ? -1 : (stored >= 0 && stored < druckerAnzahl ? stored : standardDrucker);
    a.Ueber = std::max(0, u.Drucken().GetDefaultUeber() - 1);
    a.Scheck = std::max(0, u.Drucken().GetDefaultScheck() - 4);
    a.Last = std::max(0, u.Drucken().GetDefaultLast() - 7);
    return a;
}

// The reverse of DruckAuswahlLaden, so the bases 1, 4 and 7 must be changed in both or in neither.
// Cheque position 1 is stored as 5.
void DruckAuswahlSpeichern(TObjUser& user, bool druckerVorhanden, const TDruckAuswahl& a)
{
    if (!druckerVorhanden)
        return; // disabled boxes hold no choice; "-1" would overwrite the user's templates
    user.Drucken().SetDruckerindex(a.Drucker);
    user.Drucken().SetDefaultUeber(a.Ueber + 1);
    user.Drucken().SetDefaultScheck(a.Scheck + 4);
    user.Drucken().SetDefaultLast(a.Last + 7);
}

// Reads the settings in the form the controls show: days as text, folders compressed, accounts
// checked against the current list. A field added here needs its line in OptionenSpeichern, in
// Initialisieren and in BtnOkClick, or the value is lost on the way.
TOptionenWerte OptionenLaden(const TObjUser& cuser)
{
    auto& u = const_cast<TObjUser&>(cuser);
    TOptionenWerte w;
    w.Vollbild = u.GetVollbild();
    w.SymbolleisteErweitert = u.GetSymbolleisteErweitert();
    w.Zahlungen = ZahlungenText(u.GetInt(QStringLiteral("AusstehendeZahlungen")));
    w.Startseite = u.GetStartseite();
    w.KatAlphaSort = u.GetKategorieAuswahlAlphaOrder();
    w.AutoHeight = u.GetAutoHeight();
    w.Rechner = u.GetRechner();
    w.BLZKtoNrPruefen = u.GetBool(QStringLiteral("BLZKtoNrPruefen"));
    w.Vorlauf = u.GetInt(QStringLiteral("Vorlauf"));
    w.OnlineProtokollTage = QString::number(u.GetInt(QStringLiteral("OnlineProtokollTage")));
    w.CheckForUpdate = u.GetCheckForUpdate();
    w.CheckForInfo = u.GetCheckForInfo();
    // Inverted in the store: 0 means the box is ticked. OptionenSpeichern turns it back the same
    // way.
    w.AutoUmbuchungTicked = u.GetInt(QStringLiteral("AutoUmbuchung")) == 0;
    w.Logging = u.GetLogging();
    w.Hervorheben = u.GetHervorheben();
    w.AlsGelesen = u.GetAlsGelesen();
    w.ShowStartupTips = u.GetShowStartupTips();
    w.ShowTutorTips = u.GetShowTutorTips();
    w.AnzBackupDateien = u.GetInt(QStringLiteral("AnzBackupDateien"));
    w.BackupPfad = BackupOrdnerAnzeige(u.GetBackupPfad());
    w.DatenbankPacken = u.GetBool(QStringLiteral("DatenbankPacken"));
    w.Belegdrucken = u.GetBelegdrucken();
    const QStringList konten = StandardkontoAuswahl();
    w.DefaultKontoBuchungsC = StandardkontoText(konten, u.GetDefaultKontoBuchungsC());
    w.DefaultKontoAuftrag = StandardkontoText(konten, u.GetDefaultKontoAuftrag());
    w.DefaultOfflineKontoAuftrag = StandardkontoText(konten, u.GetDefaultOfflineKontoAuftrag());
    return w;
}

// Only sets the values on the user object. BtnOkClick calls Speichern once at its end, after
// further settings have been added.
void OptionenSpeichern(const TOptionenWerte& w, TObjUser& u)
{
    u.SetVollbild(w.Vollbild);
    u.SetSymbolleisteErweitert(w.SymbolleisteErweitert);
    u.SetValue(QStringLiteral("AusstehendeZahlungen"), ZahlungenTage(w.Zahlungen));
    u.SetStartseite(w.Startseite);
    u.SetKategorieAuswahlAlphaOrder(w.KatAlphaSort);
    u.SetAutoHeight(w.AutoHeight);
    u.SetRechner(w.Rechner);
    u.SetValue(QStringLiteral("BLZKtoNrPruefen"), w.BLZKtoNrPruefen);
    u.SetValue(QStringLiteral("Vorlauf"), w.Vorlauf);
    u.SetValue(QStringLiteral("OnlineProtokollTage"), ProtokollTage(w.OnlineProtokollTage));
    u.SetCheckForUpdate(w.CheckForUpdate);
    u.SetCheckForInfo(w.CheckForInfo);
    u.SetValue(QStringLiteral("AutoUmbuchung"), w.AutoUmbuchungTicked ? 0 : 1);
    u.SetLogging(w.Logging);
    u.SetHervorheben(w.Hervorheben);
    u.SetAlsGelesen(w.AlsGelesen);
    u.SetShowStartupTips(w.ShowStartupTips);
    u.SetShowTutorTips(w.ShowTutorTips);
    u.SetValue(QStringLiteral("AnzBackupDateien"), std::max(0, w.AnzBackupDateien));
    // An emptied folder box keeps the folder stored before, so there is no way to save an empty
    // one here.
    if (!w.BackupPfad.trimmed().isEmpty())
        u.SetBackupPfad(BackupOrdnerSpeichern(w.BackupPfad));
    u.SetValue(QStringLiteral("DatenbankPacken"), w.DatenbankPacken);
    // 0 is off, 1 on request and 2 on, the order of the three radio buttons.
    u.SetBelegdrucken(std::clamp(w.Belegdrucken, 0, 2));
    u.SetDefaultKontoBuchungsC(w.DefaultKontoBuchungsC);
    u.SetDefaultKontoAuftrag(w.DefaultKontoAuftrag);
    u.SetDefaultOfflineKontoAuftrag(w.DefaultOfflineKontoAuftrag);
    u.SetBoerseAktualisieren(false);
}

QString PflegeSicherungsDatei(const QString& datenbankDatei, const QString& backupOrdner, const QDate& heute)
{
    const QFileInfo db(datenbankDatei);
    const QString ordner = !backupOrdner.isEmpty() && QDir(backupOrdner).exists() ? backupOrdner : db.absolutePath();
    return QDir(ordner).filePath(QStringLiteral("Sicherung ") + heute.toString(QStringLiteral("dd.MM.yyyy")) +
                                 QLatin1Char(' ') + db.completeBaseName() + QStringLiteral(".pxd"));
}

namespace {
// Adds a tick box as a row of its own. The callers pass the member's name as object name, by which
// the control can be found from outside.
QCheckBox* Box(QWidget* page, QFormLayout* f, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, page);
    c->setObjectName(QString::fromLatin1(name));
    f->addRow(c);
    return c;
}
} // namespace

// Builds the pages and connects the controls, but loads no settings; that is left to
// Initialisieren. The user object is held by reference and must outlive the dialog.
TFormOptionen::TFormOptionen(TObjUser& user, QWidget* parent)
    : TPXForm(QStringLiteral("FormOptionen"), parent), m_user(user)
{
    setWindowTitle(QStringLiteral("Optionen"));
    auto* v = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_pages = new QStackedWidget(this);
    v->addWidget(m_tabs);
    v->addWidget(m_pages, 1);
    // Adds the tab and its page in one step, so both have the same index. The connection from
    // currentChanged to setCurrentIndex further down depends on that.
    auto page = [&](const QString& caption) {
        auto* w = new QWidget(m_pages);
        auto* f = new QFormLayout(w);
        m_tabs->addTab(caption);
        m_pages->addWidget(w);
        return std::pair{w, f};
    };
    auto [allg, fa] = page(QStringLiteral("Allgemein"));
    chkbVollbild = Box(allg, fa, "chkbVollbild", QStringLiteral("Vollbild-Anzeige"));
    chkbSymbolleisteSmall = Box(allg, fa, "chkbSymbolleisteSmall", QStringLiteral("Symbolleiste erweitert"));
    PEZahlungen = new QComboBox(allg);
    PEZahlungen->setObjectName(QStringLiteral("PEZahlungen"));
    PEZahlungen->addItems({QStringLiteral("Alle"), QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("60"),
                           QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("360")});
    fa->addRow(QStringLiteral("Ausstehende Zahlungen:"), PEZahlungen);
    chbxEmbeddedHelp = Box(allg, fa, "chbxEmbeddedHelp", QStringLiteral("Schnellinfo in der rechten Fensterhälfte anzeigen")
                                                              + (ObjParam().Exists(QStringLiteral("/NoEh"))
                                                                     ? QStringLiteral(" (z.Zt. über \"/NoEh\" abgeschaltet)")
                                                                     : QString()));
    chkbStartseite = Box(allg, fa, "chkbStartseite", QStringLiteral("Buchungsliste als Startseite (Standardkonto wählen s.u.)"));
    chbxKatAlphaSort = Box(allg, fa, "chbxKatAlphaSort", QStringLiteral("Alphabetisch sortiert"));
    chkbAutoHeight = Box(allg, fa, "chkbAutoHeight", QStringLiteral("Variable Zeilenhöhe (insb. Verwendungszweck)"));
    chbxRechner = Box(allg, fa, "chbxRechner", QStringLiteral("Taschenrechner in der Überweisung"));
    chbxCheckBLZKtoNr = Box(allg, fa, "chbxCheckBLZKtoNr", QStringLiteral("Interne Prüfung von BLZ und Kontonummer"));
    chkbDatenbankenPacken = Box(allg, fa, "chkbDatenbankenPacken",
                                QStringLiteral("Datenbank auf höchster Sicherheitsstufe verschlüsseln (Dateiendung: *.pxz)"));
    auto kontoBox = [](QWidget* page, QFormLayout* f, const char* name, const QString& caption) {
        auto* c = new QComboBox(page);
        c->setObjectName(QString::fromLatin1(name));
        f->addRow(caption, c);
        return c;
    };
    peBuchungscenterDefaultKto = kontoBox(allg, fa, "peBuchungscenterDefaultKto", QStringLiteral("Standardkonto:"));
    // Both purpose lines get the same combination of list and delete button; the loop number picks
    // names and members. The captured combo is a fresh variable in each pass, so each button
    // deletes from its own list.
    for (int box = 1; box <= 2; ++box) {
        auto* combo = new QComboBox(allg);
        combo->setObjectName(box == 1 ? QStringLiteral("LBVZ1") : QStringLiteral("LBVZ2"));
        auto* loeschen = new QPushButton(QStringLiteral("Löschen"), allg);
        loeschen->setObjectName(box == 1 ? QStringLiteral("btnLoeschenVZ1") : QStringLiteral("btnLoeschenVZ2"));
        auto* row = new QHBoxLayout;
        row->addWidget(combo, 1);
        row->addWidget(loeschen);
        fa->addRow(box == 1 ? QStringLiteral("Vorlage Vzweck (Zeile 1)") : QStringLiteral("(Zeile 2)"), row);
        (box == 1 ? LBVZ1 : LBVZ2) = combo;
        (box == 1 ? btnLoeschenVZ1 : btnLoeschenVZ2) = loeschen;
        connect(loeschen, &QPushButton::clicked, this, [this, combo] {
            if (combo->currentIndex() < 0
                || MsgBox(QStringLiteral("Wollen Sie den Eintrag wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
                return;
            // The entry is deleted by the id kept as item data, not by its text or position.
            // Reloading then refreshes both lists and their enabled state.
            VorlageLoeschen(combo->currentData().toInt());
            VorlagenLaden();
        });
    }
    peAuftragDefaultKto = kontoBox(allg, fa, "peAuftragDefaultKto", QStringLiteral("Standardkonto Überweisung:"));
    peAuftragDefaultOfflineKto = kontoBox(allg, fa, "peAuftragDefaultOfflineKto", QStringLiteral("Standardkonto Beleg:"));

    auto [onl, fo] = page(QStringLiteral("Online"));
    cbErinnern = new QComboBox(onl);
    cbErinnern->setObjectName(QStringLiteral("cbErinnern"));
    // Entry i holds the number i, so the list position is the value itself. Loading and saving use
    // the index directly, and inserting another entry would shift them.
    for (int i = 0; i <= 50; ++i)
        cbErinnern->addItem(QString::number(i));
    fo->addRow(QStringLiteral("Terminaufträge"), cbErinnern);
    cbOnProtokollTage = new QComboBox(onl);
    cbOnProtokollTage->setObjectName(QStringLiteral("cbOnProtokollTage"));
    // Free entry is allowed here, which is why the text goes through ProtokollTage when saved.
    cbOnProtokollTage->setEditable(true);
    cbOnProtokollTage->addItems({QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("120"),
                                 QStringLiteral("240"), QStringLiteral("480")});
    fo->addRow(QStringLiteral("Onlineprotokoll"), cbOnProtokollTage);
    chbxTransaktionsProtokoll = Box(onl, fo, "chbxTransaktionsProtokoll", QStringLiteral("Transaktionsprotokoll vor Ausführung anzeigen"));
    chbxCheckForUpdate = Box(onl, fo, "chbxCheckForUpdate", QStringLiteral("Bei Onlineverbindung auf Update testen"));
    chbxCheckForInfo = Box(onl, fo, "chbxCheckForInfo", QStringLiteral("Bei Onlineverbindung Infocenter aktualisieren"));
    CBAutoUmbuchung = Box(onl, fo, "CBAutoUmbuchung",
                          QStringLiteral("Buchungen interner Konten autom. bei Umsatzabfrage auf Umbuchung setzen"));
    chbxLogging = Box(onl, fo, "chbxLogging", QStringLiteral("Logdateien erzeugen"));
    chbxHervorheben = Box(onl, fo, "chbxHervorheben", QStringLiteral("Neue Buchungen hervorheben"));
    chbxAlsgelesenDirekt = Box(onl, fo, "chbxAlsgelesenDirekt", QStringLiteral("Als gelesen markieren (bei Anwahl)"));
    cbOnlineExperte = Box(onl, fo, "cbOnlineExperte", QStringLiteral("Experten-Modus"));

    auto [druck, fd] = page(QStringLiteral("Drucken"));
    dxPickEditDefaultDrucker = new QComboBox(druck);
    dxPickEditDefaultDrucker->setObjectName(QStringLiteral("dxPickEditDefaultDrucker"));
    fd->addRow(QStringLiteral("Drucker:"), dxPickEditDefaultDrucker);
    // Init-captures: clang before 16 cannot capture structured bindings.
    auto vorlageBox = [parent = druck, form = fd](const char* name, const QString& caption) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, c);
        return c;
    };
    dxPickEditUeDefault = vorlageBox("dxPickEditUeDefault", QStringLiteral("Überweisungsvorlage:"));
    dxPickEditScheckDefault = vorlageBox("dxPickEditScheckDefault", QStringLiteral("Scheckvorlage:"));
    dxPickEditLastDefault = vorlageBox("dxPickEditLastDefault", QStringLiteral("Lastschriftvorlage:"));
    btnDruckReset = new QPushButton(QStringLiteral("Zurücksetzen"), druck);
    btnDruckReset->setObjectName(QStringLiteral("btnDruckReset"));
    fd->addRow(btnDruckReset);
    // The lists go back to their first entry but are stored only with OK, whereas the print
    // offsets are reset by the click itself. Empty lists are skipped.
    connect(btnDruckReset, &QPushButton::clicked, this, [this] {
        for (QComboBox* c : {dxPickEditDefaultDrucker, dxPickEditUeDefault, dxPickEditScheckDefault, dxPickEditLastDefault})
            if (c->count() > 0)
                c->setCurrentIndex(0);
        DruckOffsetsZuruecksetzen(m_user);
    });
    rbBelegDruckenAus = new QRadioButton(QStringLiteral("Aus"), druck);
    rbBelegDruckenAus->setObjectName(QStringLiteral("rbBelegDruckenAus"));
    rbBelegDruckenAufforderung = new QRadioButton(QStringLiteral("Auf Nachfrage"), druck);
    rbBelegDruckenAufforderung->setObjectName(QStringLiteral("rbBelegDruckenAufforderung"));
    rbBelegDruckenEin = new QRadioButton(QStringLiteral("Ein"), druck);
    rbBelegDruckenEin->setObjectName(QStringLiteral("rbBelegDruckenEin"));
    fd->addRow(QStringLiteral("Beleg drucken:"), rbBelegDruckenAus);
    fd->addRow(QString(), rbBelegDruckenAufforderung);
    fd->addRow(QString(), rbBelegDruckenEin);

    auto [hinw, fh] = page(QStringLiteral("Hinweise"));
    cbTippDesTages = Box(hinw, fh, "cbTippDesTages", QStringLiteral("Tipp des Tages beim Programmstart zeigen"));
    cbTutorTipps = Box(hinw, fh, "cbTutorTipps", QStringLiteral("Tutor aktivieren"));
    DbGridHinweise = new QTableWidget(0, 3, hinw);
    DbGridHinweise->setObjectName(QStringLiteral("DbGridHinweise"));
    DbGridHinweise->setHorizontalHeaderLabels({QStringLiteral("Bereich"), QStringLiteral("Hinweistext"), QStringLiteral("Auswahl")});
    DbGridHinweise->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridHinweise->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridHinweise->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridHinweise->horizontalHeader()->setStretchLastSection(true);
    fh->addRow(DbGridHinweise);
    auto hintButton = [parent = hinw](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto* btnHinweiseReset = hintButton("btnHinweiseReset", QStringLiteral("&Ja, zurücksetzen"));
    auto* btnFragenReset = hintButton("btnFragenReset", QStringLiteral("&Alle zurücksetzen"));
    auto* btnZeileReset = hintButton("btnZeileReset", QStringLiteral("&Zurücksetzen"));
    auto* btnJa = hintButton("btnJa", QStringLiteral("&Ja"));
    auto* btnNein = hintButton("btnNein", QStringLiteral("&Nein"));
    auto* hintRow = new QHBoxLayout;
    for (QPushButton* b : {btnHinweiseReset, btnFragenReset, btnZeileReset, btnJa, btnNein})
        hintRow->addWidget(b);
    fh->addRow(hintRow);
    // Fetched anew for each click and possibly null, so the handlers test it before use.
    auto notices = [] { return GlobalDzoAs<TDzoNichtMehrZeigen>(GlobalDzo::NichtMehrZeigen); };
    // The id is stored in the first column by HinweiseLaden. 0 means no row is selected, and the
    // handlers act only on ids above 0.
    auto selectedId = [this]() {
        const int row = DbGridHinweise->currentRow();
        return row < 0 ? 0 : DbGridHinweise->item(row, 0)->data(Qt::UserRole).toInt();
    };
    connect(btnHinweiseReset, &QPushButton::clicked, this, [this, notices] {
        if (auto* n = notices())
            n->ResetHinweise();
        // The switch for the comfort check's notice is kept apart from the notice table, so it
        // needs its own reset and gets it even when the table is not available.
        SetDontShowKomfort(false);
        HinweiseLaden();
    });
    connect(btnFragenReset, &QPushButton::clicked, this, [this, notices] {
        if (auto* n = notices())
            n->ResetFragen();
        HinweiseLaden();
    });
    connect(btnZeileReset, &QPushButton::clicked, this, [this, notices, selectedId] {
        if (auto* n = notices(); n && selectedId() > 0)
            n->DeleteById(selectedId());
        HinweiseLaden();
    });
    // One handler for both buttons, differing in the answer it stores. The capture copies the
    // answer by name, since structured bindings cannot be captured directly by some compilers.
    for (auto [button, ja] : {std::pair{btnJa, true}, std::pair{btnNein, false}})
        connect(button, &QPushButton::clicked, this, [this, notices, selectedId, ja = ja] {
            const int row = DbGridHinweise->currentRow();
            if (auto* n = notices(); n && selectedId() > 0)
                n->SetAntwortById(selectedId(), ja);
            HinweiseLaden();
            // The table was filled again, so the row is selected once more; the user can then
            // change the answer without searching for it.
            DbGridHinweise->setCurrentCell(row, 0);
        });

    auto [db, fdb] = page(QStringLiteral("Datenbank"));
    chbxPflegeKategorien = Box(db, fdb, "chbxPflegeKategorien", QStringLiteral("Kategorien prüfen"));
    chbxPflegeEmpfaenger = Box(db, fdb, "chbxPflegeEmpfaenger", QStringLiteral("Empfänger prüfen"));
    chbxPflegeKonten = Box(db, fdb, "chbxPflegeKonten", QStringLiteral("Konten prüfen"));
    chbxPflegeSplitbuchungen = Box(db, fdb, "chbxPflegeSplitbuchungen", QStringLiteral("Splitbuchungen prüfen"));
    chbxPflegeWertpapiere = Box(db, fdb, "chbxPflegeWertpapiere", QStringLiteral("Devisen und Wertpapiere prüfen"));
    chbxWertstellungsZuordnung =
        Box(db, fdb, "chbxWertstellungsZuordnung", QStringLiteral("Wertstellungsdatum aus Buchungsdatum wiederherstellen"));
    // Offered only when the program was started with this parameter. Hidden it stays unticked, so
    // PflegeStarten leaves value dates alone.
    chbxWertstellungsZuordnung->setVisible(ObjParam().Exists(QStringLiteral("/VALUTACHECK")));
    btnPflegeStarten = new QPushButton(QStringLiteral("Starten"), db);
    btnPflegeStarten->setObjectName(QStringLiteral("btnPflegeStarten"));
    // Nothing is ticked at first. The handler below looks at all six boxes after each change and
    // enables the button as soon as one is ticked.
    btnPflegeStarten->setEnabled(false);
    fdb->addRow(QStringLiteral("Datenbankpflege"), btnPflegeStarten);
    for (QCheckBox* c : {chbxPflegeKategorien, chbxPflegeEmpfaenger, chbxPflegeKonten, chbxPflegeSplitbuchungen,
                         chbxPflegeWertpapiere, chbxWertstellungsZuordnung})
        connect(c, &QCheckBox::toggled, this, [this] {
            btnPflegeStarten->setEnabled(chbxPflegeKategorien->isChecked() || chbxPflegeEmpfaenger->isChecked() ||
                                         chbxPflegeKonten->isChecked() || chbxPflegeSplitbuchungen->isChecked() ||
                                         chbxPflegeWertpapiere->isChecked() || chbxWertstellungsZuordnung->isChecked());
        });
    connect(btnPflegeStarten, &QPushButton::clicked, this, [this] { PflegeStarten(); });
    SpinEditAnzBackup = new QSpinBox(db);
    SpinEditAnzBackup->setObjectName(QStringLiteral("SpinEditAnzBackup"));
    SpinEditAnzBackup->setRange(0, 99);
    fdb->addRow(QStringLiteral("Anzahl Backupdateien:"), SpinEditAnzBackup);
    ElFolderNameBackup = new QLineEdit(db);
    ElFolderNameBackup->setObjectName(QStringLiteral("ElFolderNameBackup"));
    fdb->addRow(QStringLiteral("Backupverzeichnis:"), ElFolderNameBackup);
    btnKomprimieren = new QPushButton(QStringLiteral("Starten"), db);
    btnKomprimieren->setObjectName(QStringLiteral("btnKomprimieren"));
    fdb->addRow(QStringLiteral("Bereinigung der Datenbank (Komprimierung). Nicht mehr verwendete Datensätze werden endgültig gelöscht."),
                btnKomprimieren);
    // The dialog does not compress anything itself, because the database has to be closed for it.
    // It saves the options as OK does, raises the flag and closes; ShowOptionen hands the request
    // to its caller. A refusal leaves the dialog as it is.
    connect(btnKomprimieren, &QPushButton::clicked, this, [this] {
        if (MsgBox(QStringLiteral("Damit die Bereinigung durchgeführt werden kann, muss die Datenbank jetzt geschlossen werden!\r\n"
                                  "Datenbankbereinigung jetzt starten?"),
                   mtConfirmation, mbYesNo)
            != mrYes)
            return;
        BtnOkClick();
        m_komprimieren = true;
        accept();
    });

    auto [zusatz, fz] = page(QStringLiteral("Zusatz"));
    chbxOnlinzIzoduziExtern = Box(zusatz, fz, "chbxOnlinzIzoduziExtern", QStringLiteral("Funktionalität über Korvani Pennox anbieten"));
    chbxSiemensBioMaus = Box(zusatz, fz, "chbxSiemensBioMaus", QStringLiteral("Siemens ID Maus mit biometrischem Finger Sensor"));
    // Uses clicked and not toggled: Initialisieren sets this box by code, which must not bring up
    // the questions asked in BioMausClick.
    connect(chbxSiemensBioMaus, &QCheckBox::clicked, this, [this](bool ticked) { BioMausClick(ticked); });
    chbxPDA = Box(zusatz, fz, "chbxPDA", QStringLiteral("PDA mit Pocket PC"));
    chbxNokia = Box(zusatz, fz, "chbxNokia", QStringLiteral("Nokia Communicator 9210"));
    ElAustauschordner = new QLineEdit(zusatz);
    ElAustauschordner->setObjectName(QStringLiteral("ElAustauschordner"));
    DateiWahlAnfuegen(ElAustauschordner, {TDateiWahlArt::Ordner, QStringLiteral("Austauschordner wählen"), {}, {}});
    fz->addRow(QStringLiteral("Austauschordner der Mobilgeräte:"), ElAustauschordner);
    ElKontakteQuelle = new QLineEdit(zusatz);
    ElKontakteQuelle->setObjectName(QStringLiteral("ElKontakteQuelle"));
    DateiWahlAnfuegen(ElKontakteQuelle, {TDateiWahlArt::Speichern, QStringLiteral("Kontaktdatei wählen"), QStringLiteral("vCard-Dateien (*.vcf)"), QStringLiteral("vcf")});
    // The field gets a second picker, since contacts may be one file or a folder. It receives its
    // own object name to tell the two apart.
    DateiWahlAnfuegen(ElKontakteQuelle, {TDateiWahlArt::Ordner, QStringLiteral("Kontaktordner wählen"), {}, {}})
        ->setObjectName(QStringLiteral("ElKontakteQuelleOrdnerWahl"));
    fz->addRow(QStringLiteral("Kontakte (Datei oder Ordner):"), ElKontakteQuelle);

    auto [trandor, ft] = page(QStringLiteral("Trandor"));
    chbxMirondo = Box(trandor, ft, "chbxMirondo", QStringLiteral("Mirondo Decoder für Zugangsart \"PIN/TAN Mirondo\" verwenden"));
    rbLtSnStandard = new QRadioButton(QStringLiteral("Standardprüfung"), trandor);
    rbLtSnStandard->setObjectName(QStringLiteral("rbLtSnStandard"));
    rbLtSnKomfort = new QRadioButton(QStringLiteral("Komfortprüfung"), trandor);
    rbLtSnKomfort->setObjectName(QStringLiteral("rbLtSnKomfort"));
    ft->addRow(rbLtSnStandard);
    ft->addRow(rbLtSnKomfort);
    // The data-protection statement belongs to the online part; without it the comfort check cannot
    // be agreed to.
    DatenschutzBestaetigen = [] {
        // The service is optional. Without it a message is shown and the answer is false, which
        // sends the choice back to the standard check.
        if (const auto& agb = ShellDienste().ExecSicherheitsAgb)
            return agb();
        MsgBox(kNichtVerfuegbar + QStringLiteral("Datenschutzerklärung der Komfortprüfung"), mtInformation, mbOk);
        return false;
    };
    auto [kredite, fk] = page(QStringLiteral("Kredite"));
    // Percent field from 0 to 99.99 with two decimals, fixed to the German decimal comma whatever
    // the system's setting.
    auto prozent = [](QWidget* p, const char* name) {
        auto* e = new QDoubleSpinBox(p);
        e->setObjectName(QString::fromLatin1(name));
        e->setRange(0.0, 99.99);
        e->setDecimals(2);
        e->setSuffix(QStringLiteral(" %"));
        e->setLocale(QLocale(QLocale::German, QLocale::Germany));
        return e;
    };
    FEBZ = prozent(kredite, "FEBZ");
    fk->addRow(QStringLiteral("Barwert-Abzinsungssatz"), FEBZ);
    FENZB = prozent(kredite, "FENZB");
    fk->addRow(QStringLiteral("Zins nach Zinsbindung"), FENZB);
    chbxTAz = Box(kredite, fk, "chbxTAz", QStringLiteral("Teilauszahlung bei Effz. berücksichtigen"));
    chbxISMA = Box(kredite, fk, "chbxISMA", QStringLiteral("Effz. nach ISMA mit 365 Zinstagen"));
    chbxRateRS = Box(kredite, fk, "chbxRateRS", QStringLiteral("Rate entsprechend Restschuld"));
    chbxRundung = Box(kredite, fk, "chbxRundung", QStringLiteral("Rundung auf 2 Nachkommastellen"));
    btnKreditStandard = new QPushButton(QStringLiteral("Standard"), kredite);
    btnKreditStandard->setObjectName(QStringLiteral("btnKreditStandard"));
    fk->addRow(btnKreditStandard);
    // Follows the box also when it is set by code, as by the "Standard" button.
    connect(chbxRateRS, &QCheckBox::toggled, this, [this](bool on) { chbxRateRS->setToolTip(RateRestschuldHinweis(on)); });
    // The defaults are those of a freshly constructed TKreditStandards. They only fill the
    // controls and reach the store with OK.
    connect(btnKreditStandard, &QPushButton::clicked, this, [this] {
        const TKreditStandards d;
        FEBZ->setValue(d.BarZins);
        FENZB->setValue(d.ZinsNachFest);
        chbxTAz->setChecked(d.Teilauszahlung);
        chbxISMA->setChecked(d.ISMA);
        chbxRateRS->setChecked(d.RateRestschuld);
        chbxRundung->setChecked(d.Rundung);
    });

    // The mode is switched by the click, without waiting for OK. m_filling is set while code
    // changes the buttons, so that loading the dialog does not write the mode back.
    connect(rbLtSnStandard, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_filling)
            SetKomfortModus(false);
    });
    // The comfort check needs the user's agreement first. Refused, the choice jumps back to
    // standard; the flag around it keeps the other handler from writing a mode that was not
    // changed.
    connect(rbLtSnKomfort, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || m_filling)
            return;
        if (DatenschutzBestaetigen && DatenschutzBestaetigen()) {
            SetKomfortModus(true);
        } else {
            m_filling = true;
            rbLtSnStandard->setChecked(true);
            m_filling = false;
        }
    });

    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Acts at once, also when the dialog is cancelled.
    connect(chbxTransaktionsProtokoll, &QCheckBox::clicked, this, [this](bool on) {
        // Kept out of TOptionenWerte for this reason: the value is already stored when OK is
        // pressed.
        m_user.SetTransaktProtokoll(on);
        m_user.Speichern();
    });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    connect(ok, &QPushButton::clicked, this, [this, ok] {
        // Disabled while saving, so a second click cannot start the saving again before the dialog
        // closes.
        ok->setEnabled(false);
        BtnOkClick();
        ok->setEnabled(true);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
}

// Pages count from 1 here, as in Initialisieren, while the tab bar counts from 0.
int TFormOptionen::Seite() const { return m_tabs->currentIndex() + 1; }

// Fills the controls from their stores and must run before the dialog is shown, or OK would save
// empty controls. Pages 1 to 4 can be opened directly; another number leaves the current tab. The
// compression request of an earlier use is cleared.
void TFormOptionen::Initialisieren(int seite)
{
    m_komprimieren = false;
    if (seite >= 1 && seite <= 4)
        m_tabs->setCurrentIndex(seite - 1);
    const TOptionenWerte w = OptionenLaden(m_user);
    chkbVollbild->setChecked(w.Vollbild);
    chkbSymbolleisteSmall->setChecked(w.SymbolleisteErweitert);
    // A stored number that is not in the list, such as 45, is shown as "Alle".
    const int zi = PEZahlungen->findText(w.Zahlungen);
    PEZahlungen->setCurrentIndex(zi < 0 ? 0 : zi);
    chkbStartseite->setChecked(w.Startseite);
    chbxKatAlphaSort->setChecked(w.KatAlphaSort);
    chkbAutoHeight->setChecked(w.AutoHeight);
    chbxRechner->setChecked(w.Rechner);
    chbxCheckBLZKtoNr->setChecked(w.BLZKtoNrPruefen);
    // Keeps a stored value outside 0 to 50 within the list: 60 selects 50. An index beyond the
    // list would leave the box without a selection.
    cbErinnern->setCurrentIndex(std::clamp(w.Vorlauf, 0, 50));
    cbOnProtokollTage->setCurrentText(w.OnlineProtokollTage);
    chbxTransaktionsProtokoll->setChecked(m_user.GetTransaktProtokoll());
    chbxCheckForUpdate->setChecked(w.CheckForUpdate);
    chbxCheckForInfo->setChecked(w.CheckForInfo);
    CBAutoUmbuchung->setChecked(w.AutoUmbuchungTicked);
    chbxLogging->setChecked(w.Logging);
    chbxHervorheben->setChecked(w.Hervorheben);
    chbxAlsgelesenDirekt->setChecked(w.AlsGelesen);
    cbOnlineExperte->setChecked(true);
    cbTippDesTages->setChecked(w.ShowStartupTips);
    cbTutorTipps->setChecked(w.ShowTutorTips);
    // With a main window the pane's real state counts, as the user may have closed it with the
    // splitter. The stored switch is used only when there is no window to ask.
    chbxEmbeddedHelp->setChecked(MainWindow() ? HilfePanelBreite() > 0 : m_user.GetHilfePanelVisible());
    chkbDatenbankenPacken->setChecked(w.DatenbankPacken);
    const QStringList konten = StandardkontoAuswahl();
    // The list is rebuilt for each of the three boxes. A name that is not found gives -1, raised
    // to 0, so the first entry is chosen.
    for (auto [box, name] : {std::pair{peBuchungscenterDefaultKto, w.DefaultKontoBuchungsC},
                             std::pair{peAuftragDefaultKto, w.DefaultKontoAuftrag},
                             std::pair{peAuftragDefaultOfflineKto, w.DefaultOfflineKontoAuftrag}}) {
        box->clear();
        box->addItems(konten);
        box->setCurrentIndex(std::max<int>(0, int(konten.indexOf(name))));
    }
    (w.Belegdrucken == 2 ? rbBelegDruckenEin : w.Belegdrucken == 1 ? rbBelegDruckenAufforderung : rbBelegDruckenAus)->setChecked(true);
    SpinEditAnzBackup->setValue(w.AnzBackupDateien);
    ElFolderNameBackup->setText(w.BackupPfad);
    chbxMirondo->setChecked(MirondoDecoderAn());
    // The flag surrounds the selection because the toggled handlers would otherwise set the mode
    // again and, for comfort, ask for agreement each time the dialog opens.
    m_filling = true;
    (GetKomfortModus() == 1 ? rbLtSnKomfort : rbLtSnStandard)->setChecked(true);
    m_filling = false;
    HinweiseLaden();
    chbxOnlinzIzoduziExtern->setChecked(GetUseWithPx());
    chbxSiemensBioMaus->setEnabled(IsBioMausInstalliert());
    // Ticked only if the device is installed and the user has a stored archive; without the device
    // the box is also disabled.
    chbxSiemensBioMaus->setChecked(chbxSiemensBioMaus->isEnabled() && !m_user.GetBiometrieMouse().isEmpty());
    chbxPDA->setChecked(IsMobilGeraetAktiv(1));
    chbxNokia->setChecked(IsMobilGeraetAktiv(2));
    // Both paths are remembered exactly as shown. BtnOkClick compares the boxes with these texts
    // to find out whether the user changed them.
    m_austauschordner = CompressDokumentePfad(MobilAustauschordner());
    m_kontakteQuelle = CompressDokumentePfad(KontakteQuelle());
    ElAustauschordner->setText(m_austauschordner);
    ElKontakteQuelle->setText(m_kontakteQuelle);
    TKreditStandards k;
    // False when no stored record could be read. The controls then show defaults, and BtnOkClick
    // does not write the loan values.
    m_kreditRow = KreditStandardsLaden(k);
    FEBZ->setValue(k.BarZins);
    FENZB->setValue(k.ZinsNachFest);
    chbxTAz->setChecked(k.Teilauszahlung);
    chbxISMA->setChecked(k.ISMA);
    chbxRateRS->setChecked(k.RateRestschuld);
    // Set here as well, because toggled is not sent when the box already has the loaded state, and
    // the tooltip would stay empty.
    chbxRateRS->setToolTip(RateRestschuldHinweis(k.RateRestschuld));
    chbxRundung->setChecked(k.Rundung);

    dxPickEditDefaultDrucker->clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (const QString& p : printers) {
        // Cuts the connection from the shown name: "Laser an LPT1" becomes "Laser". Only the text
        // is shortened; the positions still match the list of printers, which the stored index
        // relies on.
        const int an = p.indexOf(QLatin1String(" an "));
        dxPickEditDefaultDrucker->addItem(an > 0 ? p.left(an) : p);
    }
    // Without a default printer in the list the search gives -1, and the first printer is used.
    const int standard = std::max<int>(0, printers.indexOf(QPrinterInfo::defaultPrinterName()));
    const TDruckAuswahl d = DruckAuswahlLaden(m_user, int(printers.size()), standard);
    dxPickEditDefaultDrucker->setEnabled(!printers.isEmpty());
    dxPickEditDefaultDrucker->setCurrentIndex(d.Drucker);
    // The number in the middle picks the template kind: 1 transfer, 2 cheque, 3 direct debit.
    for (auto [box, type, index] : {std::tuple{dxPickEditUeDefault, 1, d.Ueber}, std::tuple{dxPickEditScheckDefault, 2, d.Scheck},
                                    std::tuple{dxPickEditLastDefault, 3, d.Last}}) {
        box->clear();
        box->addItems(DruckvorlagenNamen(type));
        // There may be fewer templates than when the choice was stored, so position 5 of three
        // entries becomes 2. An empty list has no selection.
        box->setCurrentIndex(box->count() == 0 ? -1 : std::clamp(index, 0, box->count() - 1));
        box->setEnabled(!printers.isEmpty());
    }
    VorlagenLaden();
}

// Fills both purpose lists and is called again after a deletion. Each entry carries its id for the
// delete button, and an empty list disables itself and its button, so there is nothing to delete
// by mistake.
void TFormOptionen::VorlagenLaden()
{
    for (auto [box, button, nr] : {std::tuple{LBVZ1, btnLoeschenVZ1, 1}, std::tuple{LBVZ2, btnLoeschenVZ2, 2}}) {
        box->clear();
        for (const TVorlageEintrag& v : VerwendungszweckVorlagen(nr))
            box->addItem(v.text, v.id);
        box->setEnabled(box->count() > 0);
        button->setEnabled(box->count() > 0);
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    }
}

// Collects the controls, passes them to their stores and refreshes the program. It does not close
// the dialog, since both the OK button and the compression call it and then accept.
void TFormOptionen::BtnOkClick()
{
    TOptionenWerte w;
    w.Vollbild = chkbVollbild->isChecked();
    w.SymbolleisteErweitert = chkbSymbolleisteSmall->isChecked();
    w.Zahlungen = PEZahlungen->currentText();
    w.Startseite = chkbStartseite->isChecked();
    w.KatAlphaSort = chbxKatAlphaSort->isChecked();
    w.AutoHeight = chkbAutoHeight->isChecked();
    w.Rechner = chbxRechner->isChecked();
    w.BLZKtoNrPruefen = chbxCheckBLZKtoNr->isChecked();
    // The index is the value, as the list was filled with 0 to 50 in order.
    w.Vorlauf = cbErinnern->currentIndex();
    w.OnlineProtokollTage = cbOnProtokollTage->currentText();
    w.CheckForUpdate = chbxCheckForUpdate->isChecked();
    w.CheckForInfo = chbxCheckForInfo->isChecked();
    w.AutoUmbuchungTicked = CBAutoUmbuchung->isChecked();
    w.Logging = chbxLogging->isChecked();
    w.Hervorheben = chbxHervorheben->isChecked();
    w.AlsGelesen = chbxAlsgelesenDirekt->isChecked();
    m_user.SetOnlineExperte(cbOnlineExperte->isChecked());
    w.ShowStartupTips = cbTippDesTages->isChecked();
    w.ShowTutorTips = cbTutorTipps->isChecked();
    w.AnzBackupDateien = SpinEditAnzBackup->value();
    w.BackupPfad = ElFolderNameBackup->text();
    w.DatenbankPacken = chkbDatenbankenPacken->isChecked();
    w.Belegdrucken = rbBelegDruckenEin->isChecked() ? 2 : rbBelegDruckenAufforderung->isChecked() ? 1 : 0;
    w.DefaultKontoBuchungsC = peBuchungscenterDefaultKto->currentText();
    w.DefaultKontoAuftrag = peAuftragDefaultKto->currentText();
    // A disabled box holds no choice of the user, so no default account is stored for it.
    w.DefaultOfflineKontoAuftrag = peAuftragDefaultOfflineKto->isEnabled() ? peAuftragDefaultOfflineKto->currentText() : kKeinStandardkonto;
    // Read before OptionenSpeichern overwrites it; afterwards the comparison would find no change
    // and the running program would keep its old logging state.
    const bool loggingVorher = m_user.GetLogging();
    OptionenSpeichern(w, m_user);
    if (w.Logging != loggingVorher)
        ObjParam().SetLogging(w.Logging);
    SetMirondoDecoder(chbxMirondo->isChecked());
    // The bar is laid out again at once: shown or hidden, the buttons take their places.
    if (auto* main = qobject_cast<TFormMain*>(MainWindow()))
        main->SetSymbolleisteErweitert(w.SymbolleisteErweitert, NichtErweiterteButtons());
    // Runs before the final Speichern, because it also puts the pane's visibility and width into
    // the user object.
    SetHilfePanelAnzeigen(m_user, chbxEmbeddedHelp->isChecked());
    // Called only when the tick differs from the present state, so an ordinary OK does not touch
    // the setting.
    if (chbxOnlinzIzoduziExtern->isChecked() != GetUseWithPx())
        SetHomeDir(chbxOnlinzIzoduziExtern->isChecked());
    // A store that cannot be written leaves the switches as they were, as the decoder's.
    SetMobilGeraete(chbxNokia->isChecked(), chbxPDA->isChecked());
    // Only a changed path is stored, so an untouched default keeps following the user's folders;
    // an emptied box brings the default back.
    if (ElAustauschordner->text().trimmed() != m_austauschordner)
        SetMobilAustauschordner(ExpandDokumentePfad(ElAustauschordner->text().trimmed()));
    if (ElKontakteQuelle->text().trimmed() != m_kontakteQuelle)
        SetKontakteQuelle(ExpandDokumentePfad(ElKontakteQuelle->text().trimmed()));
    // Skipped when Initialisieren found no loan record; the fields then show defaults that were
    // never stored.
    if (m_kreditRow) {
        TKreditStandards k;
        k.BarZins = FEBZ->value();
        k.ZinsNachFest = FENZB->value();
        k.Teilauszahlung = chbxTAz->isChecked();
        k.ISMA = chbxISMA->isChecked();
        k.RateRestschuld = chbxRateRS->isChecked();
        k.Rundung = chbxRundung->isChecked();
        KreditStandardsSpeichern(k);
    }
    TDruckAuswahl d = DruckAuswahlLaden(m_user, dxPickEditDefaultDrucker->count(), 0);
    d.Drucker = dxPickEditDefaultDrucker->currentIndex();
    d.Ueber = dxPickEditUeDefault->currentIndex();
    d.Scheck = dxPickEditScheckDefault->currentIndex();
    d.Last = dxPickEditLastDefault->currentIndex();
    // Does nothing when the printer list is empty, so opening the options on a machine without
    // printers keeps the stored choice.
    DruckAuswahlSpeichern(m_user, dxPickEditDefaultDrucker->count() > 0, d);
    // One save for the values set on the user object above; a setter added to this method belongs
    // before it.
    m_user.Speichern();
    // The start page rebuilds after the dialog is gone; other pages refresh now.
    if (TObjHistory::Instance().CurrentFormName() == QLatin1String("FormSchaltzentrale"))
        QMetaObject::invokeMethod(
            qApp, [] { RunMainAction(action::StartseiteNeuAufbauen, -1); }, Qt::QueuedConnection);
    else
        TObjHistory::Instance().RefreshCurrent();
}

// Adds or removes the biometric protection of this file. The box has already changed when the
// click arrives, so each refusal or failure has to set it back. A success is saved here and is not
// undone by cancelling the dialog.
void TFormOptionen::BioMausClick(bool ticked)
{
    // Holds back the signals while the code corrects the tick.
    const QSignalBlocker block(chbxSiemensBioMaus);
    if (ticked) {
        const QString hash = m_user.GetPasswort();
        // The database's default password counts as none: its hash is compared, because only the
        // hash is kept in the user object.
        if (hash.isEmpty() || hash == HashPasswordDES(DefaultDatenbankPasswort())) {
            chbxSiemensBioMaus->setChecked(false);
            MsgBox(QStringLiteral("Sie können die Biometrie nur verwenden wenn Sie ein Kennwort vergeben haben.\r\n"
                                  "Ein Kennwort kann unter \"Datei/Kennwort\" vergeben werden."),
                   mtInformation, mbOk);
            return;
        }
        if (MsgBox(QStringLiteral("Soll diese Datei mit biometrischen Daten gesichert werden?"), mtConfirmation, mbYesNo) != mrYes) {
            chbxSiemensBioMaus->setChecked(false);
            return;
        }
        QString archiv;
        const QString name = m_user.DatenbankDatei.isEmpty() ? QString() : QFileInfo(m_user.DatenbankDatei).completeBaseName();
        // Fills archiv, which is stored only on success. The password hash goes along with the
        // file's name, empty when no file is known.
        if (BioMausNeuerBenutzer(archiv, name, hash)) {
            m_user.SetBiometrieMouse(archiv);
            m_user.Speichern();
            if (!m_user.DatenbankDatei.isEmpty()) {
                const QFileInfo datei(m_user.DatenbankDatei);
                // The archive is remembered outside the user object too, under the path without
                // extension: "C:/Daten/haus.pxd" is filed as "C:/Daten/haus".
                MerkeBiometrieArchiv(datei.dir().filePath(datei.completeBaseName()), archiv);
            }
        } else {
            chbxSiemensBioMaus->setChecked(false);
        }
        return;
    }
    if (MsgBox(QStringLiteral("Möchten Sie für diese Datei die Biometriesicherung entfernen?"), mtConfirmation, mbYesNo) != mrYes) {
        chbxSiemensBioMaus->setChecked(true);
        return;
    }
    // A failed deletion is reported, but the entry is cleared all the same, so the file no longer
    // refers to the archive.
    if (!DeleteBiometrieDaten(m_user.GetBiometrieMouse()))
        MsgBox(QStringLiteral("Fehler beim löschen der biometrischen Daten!"), mtError, mbOk);
    m_user.SetBiometrieMouse(QString());
    m_user.Speichern();
}

// Rebuilds the whole table from the stored notices. The id goes into the first column's user data,
// where the buttons look for it. The table owns the items and deletes those that are replaced.
void TFormOptionen::HinweiseLaden()
{
    const QList<THinweisZeile> zeilen = HinweisZeilen();
    DbGridHinweise->setRowCount(int(zeilen.size()));
    for (int r = 0; r < zeilen.size(); ++r) {
        auto* bereich = new QTableWidgetItem(zeilen[r].bereich);
        bereich->setData(Qt::UserRole, zeilen[r].id);
        DbGridHinweise->setItem(r, 0, bereich);
        DbGridHinweise->setItem(r, 1, new QTableWidgetItem(zeilen[r].text));
        DbGridHinweise->setItem(r, 2, new QTableWidgetItem(zeilen[r].auswahl));
    }
}

// Makes a dated copy of the database and then runs the ticked checks on the open one. Returns
// false when it stops before the checks; true says that they ran, and the report tells what they
// found.
bool TFormOptionen::PflegeStarten()
{
    // The box was changed but not confirmed with OK. The user is told so and no maintenance starts
    // in this state.
    if (chkbDatenbankenPacken->isChecked() != m_user.GetBool(QStringLiteral("DatenbankPacken"))) {
        MsgBox(kPackenNichtBestaetigt, mtInformation, mbOk);
        return false;
    }
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (!buchungen)
        return false;
    const QString sicherung =
        PflegeSicherungsDatei(m_user.DatenbankDatei, m_user.GetBackupPfad(), platform::now().date());
    // The work can take minutes on a large file: the user sees each step.
    ShowFortschritt(QStringLiteral("Datenbankpflege"), QStringLiteral("Sicherung der Datenbank wird angelegt ..."), 0, 2);
    // Closes the progress window on whichever way the method is left. The direct calls below come
    // earlier so that the window is gone before a message appears, so HideFortschritt may run
    // twice.
    const auto fortschrittEnde = qScopeGuard([] { HideFortschritt(); });
    // A copy made earlier the same day has the same name and makes room for the new one, together
    // with its packed sibling of the ending .pxz.
    QFile::remove(sicherung);
    QFile::remove(ChangeDbExt(sicherung, QStringLiteral(".pxz")));
    // The copy is taken of the file alone: its journal's committed pages go into it first.
    if (!CheckpointDatenbank(GlobalDatabase) || !CopyFileChecked(m_user.DatenbankDatei, sicherung)) {
        HideFortschritt();
        // No repair without a copy to go back to.
        MsgBox(QStringLiteral("Die Sicherung \"") + sicherung + QStringLiteral("\" konnte nicht angelegt werden."),
               mtError, mbOk);
        return false;
    }
    SetFortschrittPos(1);
    SetFortschrittText2(QStringLiteral("Die Daten werden geprüft und berichtigt ..."));
    // The boxes are passed on one by one; a new check needs its box here and in the handler that
    // enables the start button.
    TPflegeAuswahl a;
    a.Kategorien = chbxPflegeKategorien->isChecked();
    a.Empfaenger = chbxPflegeEmpfaenger->isChecked();
    a.Konten = chbxPflegeKonten->isChecked();
    a.Splitbuchungen = chbxPflegeSplitbuchungen->isChecked();
    a.Wertpapiere = chbxPflegeWertpapiere->isChecked();
    a.Wertstellungen = chbxWertstellungsZuordnung->isChecked();
    // Reached only after the copy was made; the corrections are applied to the open database, not
    // to the copy.
    const QString report = DatenbankPflege(*buchungen, a);
    SetFortschrittPos(2);
    HideFortschritt();
    MsgBox(QStringLiteral("Datenbankpflege abgeschlossen.\r\nEs wurde eine Sicherung der vorherigen Datei mit dem Namen: \r\n") +
               CompressDokumentePfad(sicherung) + QStringLiteral("\" angelegt.") + QStringLiteral("\r\n\r\n") + report,
           mtInformation, mbOk);
    // The page behind the dialog may show data that was just corrected.
    TObjHistory::Instance().RefreshCurrent();
    return true;
}

// Runs the dialog modally on page 1. The result does not tell OK from cancel: true means the user
// asked for compression, which the caller has to carry out once the dialog is gone.
bool ShowOptionen(TObjUser& user, QWidget* parent)
{
    TFormOptionen form(user, parent);
    form.Initialisieren(1);
    form.exec();
    return form.KomprimierungAngefordert();
}

} // namespace px::shell
