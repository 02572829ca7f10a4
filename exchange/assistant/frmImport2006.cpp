/*
 * Runs the import wizard and the small question about the date order of a QIF file. The source row
 * picked in the table steers the rest: its id and the current page's object name yield the next
 * page, and the same id yields the importer that DoImport runs at the end. Leaving a page first
 * checks its input, and the two table pages also load their data into the shared CSV frame at that
 * point. The target account lives in m_zielKonto and is shown by one panel that moves between
 * pages. Callers enter through ExecImportAssistent, which returns the import's result.
 */
#include "exchange/assistant/frmImport2006.h"

#include "base/ExceptionLog.h"
#include "controls/set/uVeltrumEdit.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/settings/uObjUser.h"
#include "exchange/csvimport/frmFrameCSVImport.h"
#include "exchange/dta/uDTAImport.h"
#include "payments/dtaus/uDTAObject.h"
#include "exchange/qif/uImportWriteQIF.h"
#include "payments/mail/uPaymentRequest.h"
#include "shell/commands/uHistory.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/security/uDateiWahl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace px::exchange {

// ---- date order question ----

TFormAskDateFormat::TFormAskDateFormat(QWidget* parent) : TPXForm(QStringLiteral("FormAskDateFormat"), parent)
{
    setWindowTitle(QStringLiteral("Bitte wählen Sie das Datumsformat:"));
    auto* l = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Das Datumsformat der QIF-Datei konnte nicht eindeutig identifiziert werden. Bitte wählen Sie aus den "
                                           "unten aufgeführten Optionen und bestätigen Sie anschließend mit \"OK\":"),
                            this);
    text->setWordWrap(true);
    l->addWidget(text);
    auto* gruppe = new QGroupBox(QStringLiteral("Datumsformat"), this);
    auto* gl = new QVBoxLayout(gruppe);
    rbTagMonat = new QRadioButton(QStringLiteral("Tag.Monat.Jahr"), gruppe);
    rbMonatTag = new QRadioButton(QStringLiteral("Monat.Tag.Jahr"), gruppe);
    // Day first is preselected, so confirming without a choice makes Antwort return 0.
    rbTagMonat->setChecked(true);
    gl->addWidget(rbTagMonat);
    gl->addWidget(rbMonatTag);
    l->addWidget(gruppe);
    // The column order matches the letter order "DTPLM" that FillPreview uses to find a column, so
    // both have to change together.
    StringGridBuchungen = new QTableWidget(0, 5, this);
    StringGridBuchungen->setObjectName(QStringLiteral("StringGridBuchungen"));
    StringGridBuchungen->setHorizontalHeaderLabels(
        {QStringLiteral("Datum"), QStringLiteral("Betrag"), QStringLiteral("Empfänger"), QStringLiteral("Kategorie"), QStringLiteral("Verwendung")});
    l->addWidget(StringGridBuchungen);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("A&bbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(knoepfe);
}

// Shows up to five bookings from the raw QIF lines. The lines are joined and cut again at '^', the
// QIF end-of-record mark, so a record may span a varying number of lines. In each line the first
// character is the field code and the rest is the value. The lines "D1.2.2004", "T-5,00" and
// "PShop" give the row 1.2.2004, -5,00, Shop, followed by "Keine Angabe" twice.
void TFormAskDateFormat::FillPreview(const QStringList& zeilen)
{
    const QStringList stuecke = zeilen.join(QLatin1Char('\n')).split(QLatin1Char('^'));
    StringGridBuchungen->setRowCount(0);
    for (int i = 0; i < stuecke.size() && i < 5; ++i) {
        // Each cell starts with this text and keeps it when the record has no such field or the
        // field is blank.
        QStringList werte(5, QStringLiteral("Keine Angabe"));
        for (const QString& z : stuecke[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString wert = z.mid(1).trimmed();
            // The position in "DTPLM" is the column: D gives 0, T 1, P 2, L 3 and M 4. Other codes
            // give -1 and are skipped, which also drops a header line such as "!Type:Bank".
            const int spalte = QStringLiteral("DTPLM").indexOf(z.left(1).toUpper());
            // E, the memo of a split, shares column 4 with M. When a record holds several values
            // for one column, the last one that is not blank stays.
            const int s = z.startsWith(QLatin1Char('E')) ? 4 : spalte;
            if (s >= 0 && !wert.isEmpty())
                werte[s] = wert;
        }
        StringGridBuchungen->insertRow(i);
        for (int c = 0; c < 5; ++c)
            StringGridBuchungen->setItem(i, c, new QTableWidgetItem(werte[c]));
    }
}

// 0 stands for day before month, 1 for month before day. AskDateFormat adds -1 for a cancelled
// question.
int TFormAskDateFormat::Antwort() const { return rbMonatTag->isChecked() ? 1 : 0; }

// Asks modally and returns Antwort's 0 or 1, or -1 if the user cancels, so callers must handle the
// negative value before using the answer as an order.
int AskDateFormat(const QStringList& zeilen)
{
    // The question can come up while another modal dialog is open. Taking that dialog as parent
    // keeps the question in front of it; the main window is used only when there is none.
    TFormAskDateFormat f(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : shell::MainWindow());
    f.FillPreview(zeilen);
    return f.exec() == QDialog::Accepted ? f.Antwort() : -1;
}

// ---- the assistant ----

namespace {
const QString kKopf = QStringLiteral("<B><FONT size=\"9\">Datenimport</FONT></B><BR><IND x=\"10\">");

QLineEdit* Edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QLabel* Text(QWidget* parent, const QString& html)
{
    auto* l = new QLabel(html, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::RichText);
    return l;
}

// Returns false in every case, so that a check can show its reason and refuse in a single return
// statement.
bool Info(const QString& text)
{
    MsgBox(text, mtInformation, mbOk);
    return false;
}
} // namespace

// Creates an empty page and registers it in m_seiten under its object name. That name is the
// page's identity throughout the wizard: routing, checks and focus all compare it, so renaming a
// page means changing those places too. The page gets a QVBoxLayout here because the constructor
// and ZielPanelAuf cast its layout to that type without checking.
QWidget* TdlgImportAssistent::NeueSeite(const QString& name, const QString& titel)
{
    auto* s = new QWidget;
    s->setObjectName(name);
    new QVBoxLayout(s);
    AddPage(s, kKopf + titel);
    m_seiten.insert(name, s);
    return s;
}

TdlgImportAssistent::TdlgImportAssistent(QWidget* parent) : TdlgPXAssistent(QStringLiteral("dlgImportAssistent"), parent)
{
    // The cast relies on NeueSeite having given the page a QVBoxLayout.
    auto lay = [](QWidget* s) { return static_cast<QVBoxLayout*>(s->layout()); };
    // Source page.
    QWidget* quelle = NeueSeite(QStringLiteral("TabImportQuelle"), QStringLiteral("Wählen Sie eine Datenquelle aus"));
    lay(quelle)->addWidget(new QLabel(QStringLiteral("Von wo möchten Sie Daten importieren?"), quelle));
    auto* zeile = new QHBoxLayout;
    tblDatenquelle = new QTableWidget(0, 1, quelle);
    tblDatenquelle->setObjectName(QStringLiteral("tblDatenquelle"));
    tblDatenquelle->setHorizontalHeaderLabels({QStringLiteral("Quelle")});
    tblDatenquelle->horizontalHeader()->setVisible(false);
    tblDatenquelle->verticalHeader()->setVisible(false);
    tblDatenquelle->horizontalHeader()->setStretchLastSection(true);
    tblDatenquelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblDatenquelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tblDatenquelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HilfePanel = new QTextBrowser(quelle);
    HilfePanel->setObjectName(QStringLiteral("HilfePanel"));
    zeile->addWidget(tblDatenquelle, 1);
    zeile->addWidget(HilfePanel, 1);
    lay(quelle)->addLayout(zeile);
    // The row is -1 when no cell is current, hence the range check, which then clears the help
    // text. The description is escaped because it is plain text shown in an HTML view.
    connect(tblDatenquelle, &QTableWidget::currentCellChanged, this, [this](int r) {
        HilfePanel->setHtml(r >= 0 && r < m_quellen.size() ? m_quellen[r].beschreibung.toHtmlEscaped() : QString());
    });
    connect(tblDatenquelle, &QTableWidget::cellDoubleClicked, this, [this] { NextPage(); });

    // Builds an instruction page with its steps and a link that moves on. The outer lambda may
    // capture by reference because it is called only inside the constructor; the inner one is kept
    // by the connection and therefore captures nothing but this.
    auto anleitung = [&](const char* name, const QString& titel, const QString& schritte) {
        QWidget* s = NeueSeite(QLatin1String(name), titel);
        QLabel* l = Text(s, schritte + QStringLiteral("<p><a href=\"mWeiter\">Weiter</a></p>"));
        connect(l, &QLabel::linkActivated, this, [this](const QString& a) {
            if (a == QLatin1String("mWeiter"))
                NextPage();
        });
        lay(s)->addWidget(l);
        lay(s)->addStretch(1);
    };
    anleitung("TabImportQuicken", QStringLiteral("Import aus Quicken"),
              QStringLiteral("<ol><li>Öffnen Sie in Quicken das Konto, dessen Buchungen Sie übernehmen möchten.</li><li>Wählen Sie "
                             "\"Datei, Exportieren, QIF-Datei\" und speichern Sie die Buchungen dieses Kontos.</li><li>Klicken Sie auf Weiter "
                             "und wählen Sie die Datei aus.</li></ol>"));
    anleitung("TabImportMSMoney", QStringLiteral("Import aus MS-Money"),
              QStringLiteral("<ol><li>Wählen Sie in Microsoft Money \"Datei, Exportieren\" und das strikte QIF-Format.</li><li>Exportieren Sie die "
                             "Buchungen eines Kontos in eine Datei.</li><li>Klicken Sie auf Weiter und wählen Sie die Datei aus.</li></ol>"));
    anleitung("TabImportStarMoney", QStringLiteral("Buchungsdaten aus StarMoney importieren"),
              QStringLiteral("<ol><li>Exportieren Sie in StarMoney die Umsätze als frei konfigurierbare CSV-Datei.</li><li>Wählen Sie das "
                             "Semikolon (\";\") als Trennzeichen.</li><li>Klicken Sie auf Weiter und wählen Sie die Datei aus.</li></ol>"));

    // The target-account panel moves onto the page that needs it.
    pnlZielKonto = new QWidget(this);
    pnlZielKonto->setObjectName(QStringLiteral("pnlZielKonto"));
    // Shown only on a page that takes it: left on the dialog it would lie over the page header.
    pnlZielKonto->hide();
    {
        auto* l = new QHBoxLayout(pnlZielKonto);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Zielkonto:"), pnlZielKonto));
        dfImportZielKonto = Edit(pnlZielKonto, "dfImportZielKonto");
        // The field only displays the account. SetZielKonto writes the name and m_zielKonto
        // together, and typing here would let the two drift apart.
        dfImportZielKonto->setReadOnly(true);
        btnZielKonto = new QPushButton(QStringLiteral("..."), pnlZielKonto);
        btnZielKonto->setObjectName(QStringLiteral("btnZielKonto"));
        dfKontoAnlegen = new QPushButton(QStringLiteral("Konto erstellen..."), pnlZielKonto);
        dfKontoAnlegen->setObjectName(QStringLiteral("dfKontoAnlegen"));
        l->addWidget(dfImportZielKonto, 1);
        l->addWidget(btnZielKonto);
        l->addWidget(dfKontoAnlegen);
        connect(btnZielKonto, &QPushButton::clicked, this, &TdlgImportAssistent::ZielKontoWaehlen);
        connect(dfKontoAnlegen, &QPushButton::clicked, this, &TdlgImportAssistent::KontoAnlegen);
    }
    // Created on the dialog, but it moves to the QIF page when the form layout holding it is added
    // there. DoImportQIF passes the date on as a day number.
    dfImportierenAb = new QDateEdit(QDate(2004, 1, 1), this);
    dfImportierenAb->setObjectName(QStringLiteral("dfImportierenAb"));
    dfImportierenAb->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dfImportierenAb->setCalendarPopup(true);

    QWidget* qif = NeueSeite(QStringLiteral("TabImportQIF"), QStringLiteral("Buchungsdaten im QIF-Format importieren"));
    {
        auto* f = new QFormLayout;
        dfQIFDatei = Edit(qif, "dfQIFDatei");
        shell::DateiWahlAnfuegen(dfQIFDatei, {shell::TDateiWahlArt::Oeffnen, QStringLiteral("QIF Datei"), QStringLiteral("QIF Datei (*.qif)"),
                                              QStringLiteral("qif")});
        f->addRow(QStringLiteral("QIF-Datei:"), dfQIFDatei);
        f->addRow(QStringLiteral("Importieren ab:"), dfImportierenAb);
        lay(qif)->addLayout(f);
        // The three buttons exclude one another because they share a parent. DoImportQIF turns
        // them into the modes 0, 1 and 2 in this order.
        rbKategorienKeine = new QRadioButton(QStringLiteral("Keine Kategorien übernehmen"), qif);
        rbKategorienErweitern = new QRadioButton(QStringLiteral("Kategorien Standardbaum erweitern (empfohlen)"), qif);
        rbKategorienErsetzen = new QRadioButton(QStringLiteral("Kategorien Standardbaum ersetzen"), qif);
        rbKategorienErweitern->setChecked(true);
        for (QRadioButton* r : {rbKategorienKeine, rbKategorienErweitern, rbKategorienErsetzen})
            lay(qif)->addWidget(r);
        lay(qif)->addStretch(1);
    }
    QWidget* boerse = NeueSeite(QStringLiteral("TabImportBoerse"), QStringLiteral("Kenndaten aus Korvani Börse importieren"));
    dfKennwort = Edit(boerse, "dfKennwort");
    dfKennwort->setEchoMode(QLineEdit::Password);
    lay(boerse)->addWidget(Text(boerse, QStringLiteral("Es wird immer aus der Börsen-Datenbank importiert, die Sie zuletzt geöffnet hatten. Der "
                                                       "Daten-Import ist nur möglich mit Korvani Börse bzw. Kursomat ab Version 3.02. Bitte geben "
                                                       "Sie das Benutzerkennwort dieses Programms ein.")));
    lay(boerse)->addWidget(dfKennwort);
    lay(boerse)->addStretch(1);
    QWidget* dta = NeueSeite(QStringLiteral("TabImportDTA"), QStringLiteral("DTA Datenimport"));
    dfDTADatei = Edit(dta, "dfDTADatei");
    shell::DateiWahlAnfuegen(dfDTADatei, {shell::TDateiWahlArt::Oeffnen, QStringLiteral("DTA-Datei"), QStringLiteral("DTA-Datei (dtaus*);;Alle Dateien (*)"),
                                          QString()});
    lay(dta)->addWidget(new QLabel(QStringLiteral("Wählen Sie eine DTA Datei aus:"), dta));
    lay(dta)->addWidget(dfDTADatei);
    // The file's header data at once, as the import will read it.
    lblDTAInfo = new QLabel(dta);
    lblDTAInfo->setObjectName(QStringLiteral("lblDTAInfo"));
    lblDTAInfo->setWordWrap(true);
    lay(dta)->addWidget(lblDTAInfo);
    lblKontoname = new QLabel(QStringLiteral("&Kontoname:"), dta);
    lblKontoname->setObjectName(QStringLiteral("lblKontoname"));
    dfDTAKontoname = Edit(dta, "dfDTAKontoname");
    lblKontoname->setBuddy(dfDTAKontoname);
    lay(dta)->addWidget(lblKontoname);
    lay(dta)->addWidget(dfDTAKontoname);
    // Name field and label start disabled until a readable file without a known account is chosen.
    // DoImport later uses the field's enabled state to decide whether the name counts.
    dfDTAKontoname->setEnabled(false);
    lblKontoname->setEnabled(false);
    // Runs at each change of the path, typed or picked, and reads the file's data into a temporary
    // object, so nothing is kept from the previous path.
    connect(dfDTADatei, &QLineEdit::textChanged, this, [this](const QString& datei) {
        payments::TDTAUeberweisung probe;
        const TDTAInfo i = LiesDTAInfo(probe, datei.trimmed());
        // The found account's name is shown; a name is asked for only when the import creates the account.
        dfDTAKontoname->setText(i.kontoId > 0 ? i.kontoname : QString());
        // A new account is needed only if the file is valid and no account was found for it. With
        // kontoId 12 the field shows that account's name and stays locked; with kontoId 0 and a
        // valid file it is empty and can be filled in.
        const bool anlegen = i.gueltig && i.kontoId <= 0;
        dfDTAKontoname->setEnabled(anlegen);
        lblKontoname->setEnabled(anlegen);
        QString t = i.header + QStringLiteral("\n");
        // The eight values go into one arg call, which replaces the places in a single pass.
        // Chained calls would also replace a "%1" that happens to stand inside a value read from
        // the file.
        if (i.fehler.isEmpty())
            t += QStringLiteral("Bankleitzahl: %1\nKontonummer: %2\nAnzahl Buchungen: %3\nGesamtbetrag: %4\nKontrollsumme Kontonummer: %5\n"
                                "Kontrollsumme Bankleitzahl: %6\n%7\n%8")
                     .arg(i.blz, i.kontonr, i.anzahl, i.summeBetrag, i.summeKontoNr, i.summeBLZ, i.info,
                          i.kontoId > 0 ? QStringLiteral("Konto: ") + i.kontoname : i.offlineHinweis);
        else
            t += i.fehler;
        // With a blank path the label is emptied, as an error text would make no sense before a
        // file is chosen.
        lblDTAInfo->setText(datei.trimmed().isEmpty() ? QString() : t);
    });
    lay(dta)->addStretch(1);
    QWidget* csv = NeueSeite(QStringLiteral("TabImportCSV"), QStringLiteral("Buchungen aus einer CSV-Datei importieren"));
    dfCSVDateiname = Edit(csv, "dfCSVDateiname");
    shell::DateiWahlAnfuegen(dfCSVDateiname, {shell::TDateiWahlArt::Oeffnen, QStringLiteral("CSV Datei"),
                                              QStringLiteral("CSV Datei (*.csv);;Alle Dateien (*)"), QStringLiteral("csv")});
    lay(csv)->addWidget(new QLabel(QStringLiteral("CSV-Datei:"), csv));
    lay(csv)->addWidget(dfCSVDateiname);
    lay(csv)->addStretch(1);
    QWidget* web = NeueSeite(QStringLiteral("TabImportWebCopy"), QStringLiteral("Buchungen per Web-Copy importieren"));
    lay(web)->addWidget(Text(web, QStringLiteral("Markieren Sie auf der Internetseite Ihrer Bank die Tabelle mit Ihren Umsätzen und kopieren Sie "
                                                 "sie in die Zwischenablage (Strg+C). Klicken Sie anschließend auf Weiter.")));
    lay(web)->addStretch(1);
    QWidget* tabelle = NeueSeite(QStringLiteral("TabImportTable"), QStringLiteral("Buchungen per Web-Copy / CSV importieren"));
    lay(tabelle)->addWidget(Text(tabelle, QStringLiteral("Weisen Sie den Spalten über das Kontextmenü (rechte Maustaste) die Buchungsfelder zu.")));
    FrameCSVImport = new TFrameCSVImport(tabelle);
    lay(tabelle)->addWidget(FrameCSVImport, 1);
    QWidget* mc = NeueSeite(QStringLiteral("TabImportModernCash"), QStringLiteral("Daten aus ModernCash importieren"));
    dfModernCashFolder = Edit(mc, "dfModernCashFolder");
    shell::DateiWahlAnfuegen(dfModernCashFolder, {shell::TDateiWahlArt::Ordner, QStringLiteral("ModernCash-Ordner"), QString(), QString()});
    lay(mc)->addWidget(Text(mc, QStringLiteral("Wählen Sie den Ordner, in dem ModernCash seine Daten ablegt (mit den Kontoauszugdateien "
                                               "\"ZVLDAA*.STA\" im MT940-Format und dem Unterordner \"Dat\"):")));
    auto* mcZeile = new QFormLayout;
    mcZeile->addRow(QStringLiteral("ModernCash-&Ordner:"), dfModernCashFolder);
    lay(mc)->addLayout(mcZeile);
    lay(mc)->addStretch(1);
    QWidget* mirondo = NeueSeite(QStringLiteral("TabImportMirondo"), QStringLiteral("Buchungsdaten aus Mirondo importieren"));
    // The callback is optional. If it is set, it puts its own controls on the page; otherwise the
    // page stays empty below its title.
    if (ImportQuellen().Banking4Seite)
        ImportQuellen().Banking4Seite(mirondo);
    lay(mirondo)->addStretch(1);
    QWidget* outlook = NeueSeite(QStringLiteral("TabImportOutlook"), QStringLiteral("Adressen aus Outlook importieren"));
    // The stretch is added only without the callback, so that the controls the callback places can
    // use the full height of the page.
    if (ImportQuellen().KontakteSeite)
        ImportQuellen().KontakteSeite(outlook);
    else
        lay(outlook)->addStretch(1);
    QWidget* mail = NeueSeite(QStringLiteral("TabImportEMailZV"), QStringLiteral("Email-Zahlungsvorlage einlesen"));
    dfDateinameEMailZV = Edit(mail, "dfDateinameEMailZV");
    // This start value is a file mask and not a file. QueryCanLeavePage refuses a path containing
    // '*', so the page can't be left with it unchanged.
    dfDateinameEMailZV->setText(QStringLiteral("*.xpf"));
    shell::DateiWahlAnfuegen(dfDateinameEMailZV, {shell::TDateiWahlArt::Oeffnen, QStringLiteral("Email-Zahlungsvorlage"),
                                                  QStringLiteral("Email-Zahlungsvorlage (*.xpf)"), QStringLiteral("xpf")});
    lay(mail)->addWidget(dfDateinameEMailZV);
    lay(mail)->addStretch(1);
    QWidget* archiv = NeueSeite(QStringLiteral("TabImportArchiv"), QStringLiteral("Archivdatei zurücklesen"));
    dfArchivDateiname = Edit(archiv, "dfArchivDateiname");
    // Also a mask, but here QueryCanLeavePage compares with exactly this text, so the two literals
    // must stay the same.
    dfArchivDateiname->setText(QStringLiteral("*.mml"));
    shell::DateiWahlAnfuegen(dfArchivDateiname, {shell::TDateiWahlArt::Oeffnen, QStringLiteral("Archivdatei"), QStringLiteral("Archivdatei (*.mml)"),
                                                 QStringLiteral("mml")});
    auto* archivZeile = new QFormLayout;
    archivZeile->addRow(QStringLiteral("&Archivdatei:"), dfArchivDateiname);
    lay(archiv)->addLayout(archivZeile);
    lay(archiv)->addStretch(1);

    SetAlwaysShowFinishButton(false);
    SetShowHelpButton(false);
    SetUseTabCaptionForDialog(false);
    // The wizard takes over the title of the window it was opened from and falls back to the
    // application's name without a parent.
    const QWidget* main = parent ? parent->window() : nullptr;
    setWindowTitle(main ? main->windowTitle() : QApplication::applicationDisplayName());
    resize(760, 520);
}

void TdlgImportAssistent::FillDatenquellen()
{
    // Without a contacts source the contacts row stays grey.
    m_quellen = Datenquellen(ImportQuellen().KontakteVerfuegbar && ImportQuellen().KontakteVerfuegbar());
    // The table rows follow the order of m_quellen, and a row number serves as index into it
    // everywhere else, so the table must not be sorted on its own. The list is assigned before the
    // rows change because selecting a row makes the help handler look up its description.
    tblDatenquelle->setRowCount(int(m_quellen.size()));
    for (int r = 0; r < m_quellen.size(); ++r) {
        auto* item = new QTableWidgetItem(m_quellen[r].name);
        item->setData(Qt::UserRole, m_quellen[r].id);
        // Grey is only a look: the row can still be selected and its description read.
        // QueryCanGoNext is what refuses it.
        if (m_quellen[r].enabled != 1)
            item->setForeground(QColor(119, 119, 119));
        tblDatenquelle->setItem(r, 0, item);
    }
    tblDatenquelle->setCurrentCell(0, 0);
}

// Returns the id of the selected source, or 0 if no row is selected. The page route and the choice
// of importer both depend on this value, even when the source page was never shown.
int TdlgImportAssistent::AktuelleQuelle() const
{
    const int r = tblDatenquelle->currentRow();
    return r >= 0 && r < m_quellen.size() ? m_quellen[r].id : 0;
}

// Prepares the wizard for a source id, where 0 or less means that none is requested. The list must
// be filled first because filling it selects row 0 and would undo the choice. The matching row is
// selected even if the wizard starts on a later page, since AktuelleQuelle reads it from the
// table. An id that isn't in the list leaves the first row selected.
void TdlgImportAssistent::Vorbereiten(int kind)
{
    FillDatenquellen();
    if (kind > 0)
        for (int r = 0; r < m_quellen.size(); ++r)
            if (m_quellen[r].id == kind)
                tblDatenquelle->setCurrentCell(r, 0);
    SetStartPage(Seite(StartSeite(kind)));
}

void TdlgImportAssistent::StartImport(int kind)
{
    Vorbereiten(kind);
    Execute();
}

// Ids of 0 or less are stored as 0, so the checks elsewhere need only one test for "no account".
// SetZielKonto(-1), for instance, stores 0 and empties the field. The name also stays empty if the
// account data object is not available.
void TdlgImportAssistent::SetZielKonto(int kontoId)
{
    m_zielKonto = kontoId > 0 ? kontoId : 0;
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    dfImportZielKonto->setText(m_zielKonto > 0 && k ? k->GetKontonameByID(m_zielKonto) : QString());
}

// Lets the user pick an account through the shell's selection dialog. The dialog is an optional
// service and is tested before the call; cancelling leaves the previous target as it was.
void TdlgImportAssistent::ZielKontoWaehlen()
{
    if (!shell::ShellDienste().ExecVielKontos) {
        Info(QStringLiteral("Die Kontenauswahl ist in diesem Programm nicht verfügbar."));
        return;
    }
    const shell::TBankverbindungWahl w = shell::ShellDienste().ExecVielKontos(true, 1, -1, false);
    if (w.modalResult == mrOk && w.kontoId > 0)
        SetZielKonto(w.kontoId);
}

// Creates an account through the shell's optional service and makes it the target at once. A
// result of 0 or less counts as not created and keeps the former target.
void TdlgImportAssistent::KontoAnlegen()
{
    if (!shell::ShellDienste().ExecKontoAnlegenStd) {
        Info(QStringLiteral("Der Konto-Assistent ist in diesem Programm nicht verfügbar."));
        return;
    }
    const int neu = shell::ShellDienste().ExecKontoAnlegenStd(-1);
    if (neu > 0)
        SetZielKonto(neu);
}

// Moves the single account panel onto the given page, so the chosen account carries over between
// pages. Qt hides a widget when its parent changes, which is why show() has to come last. The
// position is the index in the page's layout, 0 being the top.
void TdlgImportAssistent::ZielPanelAuf(QWidget* seite, int position)
{
    pnlZielKonto->setParent(seite);
    static_cast<QVBoxLayout*>(seite->layout())->insertWidget(position, pnlZielKonto);
    pnlZielKonto->show();
}

// Decides whether the wizard may move on and sets where it goes. The source page is checked first,
// then the page's own input, and only then is the next page set from the page name and the source
// id. A refusal therefore leaves the route untouched.
bool TdlgImportAssistent::QueryCanGoNext(QWidget* page)
{
    const QString name = page ? page->objectName() : QString();
    const int q = AktuelleQuelle();
    if (name == QLatin1String("TabImportQuelle")) {
        const int r = tblDatenquelle->currentRow();
        // A grey row is refused without a message.
        if (r < 0 || r >= m_quellen.size() || m_quellen[r].enabled != 1)
            return false;
        // A text returned here is the reason why the source can't be used, and it is shown to the
        // user. DoImport asks again, because a wizard started on a later page never passes this
        // check.
        const QString fehlt = NichtVorhanden(q);
        if (!fehlt.isEmpty())
            return Info(fehlt);
    }
    if (!QueryCanLeavePage(page))
        return false;
    SetNextPage(Seite(NaechsteSeite(name, q)));
    return true;
}

// Checks the input of the page being left and explains a refusal. For the CSV and Web-Copy pages
// it also does work: it loads the table that the next page shows. Pages not named here pass
// unchecked; the ModernCash folder, for one, is tested in DoImport.
bool TdlgImportAssistent::QueryCanLeavePage(QWidget* page)
{
    const QString name = page ? page->objectName() : QString();
    if (name == QLatin1String("TabImportQIF") && m_zielKonto <= 0)
        return Info(QStringLiteral("Bitte wählen Sie ein Konto für den Import aus."));
    if (name == QLatin1String("TabImportEMailZV")) {
        const QString f = dfDateinameEMailZV->text().trimmed();
        // The '*' catches the untouched start value as well as a mask typed by hand.
        if (f.isEmpty() || f.contains(QLatin1Char('*')))
            return Info(QStringLiteral("Bitte wählen Sie eine Email-Zahlungsvorlage für den Import aus."));
        if (!QFileInfo::exists(f))
            return Info(QStringLiteral("Die von Ihnen gewählte Datei konnte nicht gefunden werden."));
    }
    if (name == QLatin1String("TabImportArchiv")) {
        const QString f = dfArchivDateiname->text().trimmed();
        if (f.isEmpty() || f == QLatin1String("*.mml"))
            return Info(QStringLiteral("Bitte geben Sie eine Archivdatei an, aus der Sie die Buchungen importieren möchten."));
        if (!QFileInfo::exists(f))
            return Info(QStringLiteral("Die von Ihnen gewählte Datei konnte nicht gefunden werden."));
    }
    // Both pages feed the same frame. The account is set before the data is loaded, and a failed
    // load keeps the user on the page, so the table page is not reached without a table.
    if (name == QLatin1String("TabImportCSV") || name == QLatin1String("TabImportWebCopy")) {
        if (m_zielKonto <= 0)
            return Info(QStringLiteral("Bitte wählen Sie zuerst ein Konto aus."));
        FrameCSVImport->SetAccount(m_zielKonto);
        if (name == QLatin1String("TabImportCSV")) {
            // An empty path does not exist either, so this test covers both cases with one
            // message.
            if (!QFileInfo::exists(dfCSVDateiname->text().trimmed()))
                return Info(QStringLiteral("Bitte wählen Sie eine Datei für den Import aus."));
            if (!FrameCSVImport->LoadCsv(dfCSVDateiname->text().trimmed()))
                return false;
        } else if (!FrameCSVImport->PasteFromClipboard()) {
            // A table refused for its size says so; no table at all asks for another selection.
            if (!FrameCSVImport->Tabelle().Fehler().isEmpty())
                return Info(FrameCSVImport->Tabelle().Fehler());
            return Info(QStringLiteral("Es wurde keine Umsatztabelle gefunden. Bitte versuchen Sie, den Tabellenbereich anders zu markieren."));
        }
    }
    return true;
}

// Only answers the question and changes no route. The source page says yes whichever row is
// selected, so an unusable source is turned down in QueryCanGoNext, where a reason can be given.
bool TdlgImportAssistent::HasNextPage(QWidget* page)
{
    const QString name = page ? page->objectName() : QString();
    return name == QLatin1String("TabImportQuelle") || !NaechsteSeite(name, AktuelleQuelle()).isEmpty();
}

bool TdlgImportAssistent::IsFinishPage(QWidget* page) { return page && IstFertigSeite(page->objectName()); }

// Lets the base class step back first. If it can't, because the wizard was opened directly on a
// source's page, the source page is shown by hand. It returns false only if the source page is
// already active or can't be found.
bool TdlgImportAssistent::PrevPage()
{
    if (TdlgPXAssistent::PrevPage())
        return true;
    QWidget* quelle = Seite(QStringLiteral("TabImportQuelle"));
    QWidget* aktiv = ActivePage();
    if (!quelle || aktiv == quelle)
        return false;
    // Started on a source's page: back is the source page with that source chosen.
    SetNextPage(aktiv);
    // The base class did not make this move, so showing the page, initialising it and updating the
    // buttons are done here in that order. Direction -1 keeps InitPage from presetting the account
    // again, which would discard the user's choice.
    ShowPage(quelle);
    InitPage(-1, aktiv, quelle);
    UpdateButtons();
    return true;
}

// Sets up a page as it is entered: account panel, source kind of the CSV frame and focus. The base
// class runs first so that the state of the back button set below is the one that stays.
void TdlgImportAssistent::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgPXAssistent::InitPage(direction, oldPage, newPage);
    const QString name = newPage ? newPage->objectName() : QString();
    HilfePanel->setVisible(name == QLatin1String("TabImportQuelle"));
    // Every source's page leads back to the source page.
    btnZurueck->setEnabled(name != QLatin1String("TabImportQuelle"));
    // The preset is tied to direction 0. Entering with another direction, such as the -1 from
    // PrevPage, keeps the account chosen meanwhile. If the booking centre isn't the current page,
    // the target is cleared instead. An exception here is only logged, so the wizard still opens.
    if (direction == 0) {
        try {
            // The account the booking centre shows is the preset target.
            SetZielKonto(shell::TObjHistory::Instance().PageName() == QLatin1String("Buchungscenter") ? shell::AktuellesKonto() : 0);
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TdlgImportAssistent.InitPage"));
        }
    }
    if (name == QLatin1String("TabImportQIF")) {
        ZielPanelAuf(newPage, 0);
        dfQIFDatei->setFocus();
    } else if (name == QLatin1String("TabImportCSV")) {
        ZielPanelAuf(newPage, 0);
        // The kind is 2 for a CSV file and 1 for Web-Copy. It is set on entering the page and so
        // stands before QueryCanLeavePage loads the data.
        FrameCSVImport->SetSourceKind(2);
        dfCSVDateiname->setFocus();
    } else if (name == QLatin1String("TabImportWebCopy")) {
        ZielPanelAuf(newPage, 0);
        FrameCSVImport->SetSourceKind(1);
        dfImportZielKonto->setFocus();
    } else if (name == QLatin1String("TabImportQuelle")) {
        tblDatenquelle->setFocus();
    } else if (name == QLatin1String("TabImportDTA")) {
        dfDTADatei->setFocus();
    } else if (name == QLatin1String("TabImportEMailZV")) {
        dfDateinameEMailZV->setFocus();
    } else if (name == QLatin1String("TabImportModernCash")) {
        dfModernCashFolder->setFocus();
    }
}

// Runs the import with the pages locked and a wait cursor, then undoes both. DoImport turns
// standard exceptions into a false result, so the lines that restore the dialog are reached after
// such an error too. The current view is reloaded only after success, and a failure there is
// logged without changing the result.
bool TdlgImportAssistent::DoFinish()
{
    pControl->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ergebnis = DoImport();
    QApplication::restoreOverrideCursor();
    pControl->setEnabled(true);
    if (m_ergebnis) {
        try {
            shell::TObjHistory::Instance().RefreshCurrent();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TdlgImportAssistent.RefreshCurrent"));
        }
    }
    return m_ergebnis;
}

// Picks the importer by the name that ImporterVon gives for the selected source. QIF, the table
// and the payment template are handled directly; the others go through callbacks in ImportQuellen.
// The result is true only if the chosen importer reports success.
bool TdlgImportAssistent::DoImport()
{
    const int q = AktuelleQuelle();
    const QString importer = ImporterVon(q);
    try {
        if (importer == QLatin1String("QIF"))
            return DoImportQIF();
        if (importer == QLatin1String("Tabelle"))
            return FrameCSVImport->DoCSVImport();
        if (importer == QLatin1String("Zahlungsvorlage"))
            return payments::ImportZahlungsvorlagen(dfDateinameEMailZV->text().trimmed());
        // Has to stand before the callbacks below, as they may be called only if the source is
        // available.
        const QString fehlt = NichtVorhanden(q);
        if (!fehlt.isEmpty())
            return Info(fehlt);
        const TImportQuellen& iq = ImportQuellen();
        // isEnabledTo leaves out pControl itself, which DoFinish has just disabled. A plain
        // isEnabled would be false at this point and the name for a new account would be dropped.
        if (importer == QLatin1String("DTA"))
            // The pages are disabled while the import runs: the name counts when its field is open on its page.
            return iq.DTA(this, dfDTADatei->text().trimmed(), dfDTAKontoname->isEnabledTo(pControl) ? dfDTAKontoname->text().trimmed() : QString());
        if (importer == QLatin1String("Archiv"))
            return iq.Archiv(this, dfArchivDateiname->text().trimmed());
        if (importer == QLatin1String("ModernCash")) {
            const QString ordner = dfModernCashFolder->text().trimmed();
            // The folder is tested here because QueryCanLeavePage has no check for this page.
            if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
                return Info(QStringLiteral("Geben Sie bitte den Pfad zu den ModernCash-Dateien ein!"));
            return iq.ModernCash(this, ordner);
        }
        // One importer serves several sources and is told which by a number: 4 for Mirondo4, 5 for
        // the rest.
        if (importer == QLatin1String("Banking4"))
            return iq.Banking4(this, q == QuelleID::Mirondo4 ? 4 : 5);
        if (importer == QLatin1String("Kontakte"))
            return iq.Kontakte(this);
        // Unlike the paths, the password is passed untrimmed, since blanks may belong to it.
        if (importer == QLatin1String("Boerse"))
            return iq.Boerse(this, dfKennwort->text());
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TdlgImportAssistent.DoImport"));
        MsgBox(QStringLiteral("Beim Import ist ein Fehler aufgetreten:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
    // Reached after an exception and also when no branch matches the importer's name.
    return false;
}

// Imports a QIF file into the target account: checks the input, passes the settings to the
// importer, asks before replacing categories, and then imports and reports. Returning false leaves
// the reload in DoFinish undone.
bool TdlgImportAssistent::DoImportQIF()
{
    if (dfQIFDatei->text().trimmed().isEmpty())
        return Info(QStringLiteral("Bitte geben Sie eine QIF Datei an."));
    // An id alone is not enough: the name is handed to the importer as well, and it is empty if
    // the account could not be looked up.
    if (dfImportZielKonto->text().trimmed().isEmpty() || m_zielKonto <= 0)
        return Info(QStringLiteral("Bitte wählen Sie ein Konto aus."));
    TImportWriteQIF imp(dfQIFDatei->text().trimmed());
    // 0 takes no categories, 2 replaces the standard tree, and 1, the default, extends it.
    const int modus = rbKategorienKeine->isChecked() ? 0 : rbKategorienErsetzen->isChecked() ? 2 : 1;
    imp.SetKategorieModus(modus);
    imp.SetKontoname(dfImportZielKonto->text());
    imp.SetKontoID(m_zielKonto);
    imp.SetImportAb(toDayNumber(dfImportierenAb->date()));
    imp.SetWaehrung(QStringLiteral("EUR"));
    // Only mode 2 can delete categories, so only it asks. Anything but Yes ends here, before
    // Import has run.
    if (modus == 2 &&
        MsgBox(QStringLiteral("Kategorien Standardbaum ersetzen:\r\nBereits verwendete Kategorien werden evtl. gelöscht, wenn der Kategorienbaum "
                              "ersetzt wird!\r\n\r\nMöchten Sie trotzdem weitermachen?"),
               mtWarning, mbYesNoCancel) != mrYes)
        return false;
    // The bar counts the bookings written; the count stands beside it.
    bool gezeigt = false;
    // The total is known only when the importer first reports, so the bar is opened by that call.
    // With 40 bookings, a first report of (1, 40) opens it with "1 von 40 Buchungen importiert",
    // and (2, 40) then only updates text and position. Capturing gezeigt by reference is fine
    // because Import runs before this function returns.
    imp.SetFortschritt([&gezeigt](int pos, int max) {
        const QString text = QStringLiteral("%1 von %2 Buchungen importiert").arg(pos).arg(max);
        if (!gezeigt) {
            shell::ShowFortschritt(QStringLiteral("%1 Buchungen werden importiert").arg(max), text, pos, max);
            gezeigt = true;
        } else {
            shell::SetFortschrittText2(text);
            shell::SetFortschrittPos(pos);
        }
    });
    const int rc = imp.Import();
    // If no progress was reported, no bar was opened and there is none to hide.
    if (gezeigt)
        shell::HideFortschritt();
    if (rc == 0) {
        MsgBox(QStringLiteral("Import erfolgreich beendet.\r\n") + imp.Ergebnis().Zusammenfassung(), mtInformation, mbOk);
        return true;
    }
    // Code 1 means finished with errors: the importer's error text is shown, or the summary if
    // there is none. The view is refreshed here because DoFinish does so only after success, and
    // bookings may already have been written. Other codes return false without a message from
    // here.
    if (rc == 1) {
        QString text = QStringLiteral("Import mit Fehlern beendet.");
        if (!imp.Fehler().isEmpty())
            text += QStringLiteral("\r\n") + imp.Fehler();
        else
            text += QStringLiteral("\r\n") + imp.Ergebnis().Zusammenfassung();
        MsgBox(text, mtError, mbOk);
        shell::TObjHistory::Instance().RefreshCurrent();
    }
    return false;
}

void TdlgImportAssistent::ShowHelp() { shell::TPXForm::ShowHelp(this); }

// Entry point for the rest of the program. A kind above 0 opens the wizard for that source,
// otherwise it begins with the first source selected. The example database is turned away before
// the dialog is built. The result is read after StartImport has returned, while the dialog object
// still exists.
bool ExecImportAssistent(int kind)
{
    if (ObjUser().GetIsBeispielDB()) {
        shell::AskBeispielDB();
        return false;
    }
    TdlgImportAssistent dlg(shell::MainWindow());
    dlg.StartImport(kind);
    return dlg.Ergebnis();
}

} // namespace px::exchange
