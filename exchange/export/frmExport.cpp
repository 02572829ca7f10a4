#include "exchange/export/frmExport.h"
#include "base/ProgramPaths.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/uDzoSql.h"
#include "exchange/export/uSageKHK.h"
#include "exchange/qif/uExportWriteQIF.h"
#include "platform/Paths.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/security/uDateiWahl.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace px::exchange {

std::function<bool(QWidget*, double, const QString&)>& ArchivExport()
{
    static std::function<bool(QWidget*, double, const QString&)> f;
    return f;
}

namespace {
void Info(const QString& t) { MsgBox(t, mtInformation, mbOk); }

QLineEdit* KontoEdit(QWidget* parent, const char* name, QPushButton*& knopf)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    knopf = new QPushButton(QStringLiteral("..."), parent);
    return e;
}
} // namespace

TFormExport::TFormExport(QWidget* parent) : TPXForm(QStringLiteral("FormExport"), parent)
{
    setWindowTitle(QStringLiteral("Datenexport"));
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("<b>Korvani Pennox - Datenexport</b><br>Exportieren von Buchungsdaten in Dateien verschiedener Formate"), this);
    l->addWidget(kopf);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    l->addWidget(PageControl, 1);

    auto* p0 = new QWidget;
    p0->setObjectName(QStringLiteral("TabSheetExportAuswahl"));
    {
        auto* v = new QVBoxLayout(p0);
        v->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie die Art des Exportes aus:"), p0));
        auto* g = new QGroupBox(QStringLiteral("Export von Buchungsdaten"), p0);
        auto* gv = new QVBoxLayout(g);
        RadioQIF = new QRadioButton(QStringLiteral("QIF Format (Quicken und Microsoft Money)"), g);
        RadioArchiv = new QRadioButton(QStringLiteral("Buchungen archivieren (PX Format)"), g);
        RadioSageKHK = new QRadioButton(QStringLiteral("Buchungen exportieren (Sage KHK)"), g);
        for (QRadioButton* r : {RadioQIF, RadioArchiv, RadioSageKHK}) {
            gv->addWidget(r);
            connect(r, &QRadioButton::toggled, this, [this](bool an) {
                if (an)
                    btnWeiter->setEnabled(true);
            });
        }
        v->addWidget(g);
        v->addStretch(1);
    }
    auto* p1 = new QWidget;
    p1->setObjectName(QStringLiteral("TabSheetQIFExport"));
    {
        auto* f = new QFormLayout(p1);
        f->addRow(new QLabel(QStringLiteral(" Quicken / Money (QIF Format) Export Kenndaten"), p1));
        QPushButton* k = nullptr;
        editKontoName = KontoEdit(p1, "editKontoName", k);
        connect(k, &QPushButton::clicked, this, [this] { KontoWaehlen(true); });
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(editKontoName, 1);
        zeile->addWidget(k);
        f->addRow(QStringLiteral("Aus Konto:"), zeile);
        editDatumAb = new QDateEdit(QDate(2000, 1, 1), p1);
        editDatumAb->setObjectName(QStringLiteral("editDatumAb"));
        editDatumAb->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        editDatumAb->setCalendarPopup(true);
        f->addRow(QStringLiteral("Exportieren ab:"), editDatumAb);
        editQIFFile = new QLineEdit(p1);
        editQIFFile->setObjectName(QStringLiteral("editQIFFile"));
        shell::DateiWahlAnfuegen(editQIFFile, {shell::TDateiWahlArt::Speichern, QStringLiteral("QIF Datei"), QStringLiteral("QIF Datei (*.qif)"),
                                               QStringLiteral("qif"), true});
        f->addRow(QStringLiteral("QIF Datei:"), editQIFFile);
    }
    auto* p2 = new QWidget;
    p2->setObjectName(QStringLiteral("TabSheetArchiv"));
    {
        auto* v = new QVBoxLayout(p2);
        v->addWidget(new QLabel(QStringLiteral("Korvani Pennox Buchungsdaten archivieren bzw. auslagern"), p2));
        v->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie den zu archivierenden Zeitraum:"), p2));
        auto* z = new QHBoxLayout;
        RadioDatum = new QRadioButton(QStringLiteral("Einträge vor dem:"), p2);
        DTMStartdate = new QDateEdit(p2);
        DTMStartdate->setObjectName(QStringLiteral("DTMStartdate"));
        DTMStartdate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        z->addWidget(RadioDatum);
        z->addWidget(DTMStartdate);
        v->addLayout(z);
        RadioHalbjahr = new QRadioButton(QStringLiteral("Einträge bis Ende letztes Halbjahr"), p2);
        RadioJahr = new QRadioButton(QStringLiteral("Einträge vor dem aktuellen Jahr"), p2);
        AllRBtn = new QRadioButton(QStringLiteral("Alle Einträge bis einschließlich heute"), p2);
        RadioJahr->setChecked(true);
        for (QRadioButton* r : {RadioHalbjahr, RadioJahr, AllRBtn})
            v->addWidget(r);
        connect(DTMStartdate, &QDateEdit::dateChanged, this, [this] { RadioDatum->setChecked(true); });
        auto* note = new QLabel(QStringLiteral("Bitte wählen Sie hier einen Zeitraum für die Archivierung.\nACHTUNG: Es wird der momentane Stand archiviert. "
                                               "Änderungen an den Kategorien und/oder \nEmpfängern können dazu führen, dass die Daten nicht korrekt "
                                               "wieder eingelesen werden!"),
                                p2);
        note->setWordWrap(true);
        v->addWidget(note);
        ElFileNameEditArchivDatei = new QLineEdit(QStringLiteral("*.mml"), p2);
        ElFileNameEditArchivDatei->setObjectName(QStringLiteral("ElFileNameEditArchivDatei"));
        shell::DateiWahlAnfuegen(ElFileNameEditArchivDatei, {shell::TDateiWahlArt::Speichern, QStringLiteral("Archivdatei"),
                                                             QStringLiteral("Archivdatei (*.mml)"), QStringLiteral("mml"), true});
        v->addWidget(new QLabel(QStringLiteral("Archivdatei:"), p2));
        v->addWidget(ElFileNameEditArchivDatei);
        dxCheckEditVerschluesseln = new QCheckBox(QStringLiteral("Archiv verschlüsseln"), p2);
        dxCheckEditVerschluesseln->setObjectName(QStringLiteral("dxCheckEditVerschluesseln"));
        dxCheckEditVerschluesseln->setChecked(true);
        v->addWidget(dxCheckEditVerschluesseln);
        lblHinweis = new QLabel(p2);
        lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
        lblHinweis->setWordWrap(true);
        v->addWidget(lblHinweis);
        v->addStretch(1);
    }
    auto* p3 = new QWidget;
    p3->setObjectName(QStringLiteral("TabSheet1SageExport"));
    {
        auto* f = new QFormLayout(p3);
        f->addRow(new QLabel(QStringLiteral("Export im Sage-KHK Format"), p3));
        QPushButton* k = nullptr;
        EditKonto = KontoEdit(p3, "EditKonto", k);
        connect(k, &QPushButton::clicked, this, [this] { KontoWaehlen(false); });
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(EditKonto, 1);
        zeile->addWidget(k);
        f->addRow(QStringLiteral("Aus Konto:"), zeile);
        EditFileName = new QLineEdit(p3);
        EditFileName->setObjectName(QStringLiteral("EditFileName"));
        shell::DateiWahlAnfuegen(EditFileName, {shell::TDateiWahlArt::Speichern, QStringLiteral("Sage KHK Datei"),
                                                QStringLiteral("Sage KHK Datei (*.asc)"), QStringLiteral("asc"), true});
        f->addRow(QStringLiteral("Export in Datei:"), EditFileName);
    }
    for (QWidget* p : {p0, p1, p2, p3})
        PageControl->addWidget(p);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btnZurueck = new QPushButton(QStringLiteral("Zurück"), this);
    btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    btnWeiter = new QPushButton(QStringLiteral("Weiter"), this);
    btnWeiter->setObjectName(QStringLiteral("btnWeiter"));
    btnWeiter->setDefault(true);
    btnAbbruch = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    for (QPushButton* b : {btnZurueck, btnWeiter, btnAbbruch})
        knoepfe->addWidget(b);
    l->addLayout(knoepfe);
    connect(btnWeiter, &QPushButton::clicked, this, &TFormExport::btnWeiterClick);
    connect(btnZurueck, &QPushButton::clicked, this, &TFormExport::btnZurueckClick);
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 420);
}

TFormExport::~TFormExport() = default;

int TFormExport::Seite() const { return PageControl->currentIndex(); }

void TFormExport::Init(int kind)
{
    PageControl->setCurrentIndex(0);
    btnWeiter->setText(QStringLiteral("Weiter"));
    btnZurueck->setEnabled(false);
    btnWeiter->setEnabled(false);
    editQIFFile->clear();
    editKontoName->clear();
    QRadioButton* r = kind == 1 ? RadioQIF : kind == 2 ? RadioArchiv : kind == 3 ? RadioSageKHK : nullptr;
    if (r) {
        r->setChecked(true);
        btnWeiterClick();
        btnZurueck->hide();
    }
}

bool TFormExport::ShowQIFPage()
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!konten || konten->AnzahlGeldkonten() <= 0)
        return false;
    PageControl->setCurrentIndex(1);
    return true;
}

void TFormExport::SetQifKonto(int kontoId)
{
    if (!m_qif)
        m_qif = std::make_unique<TExportWriteQIF>();
    m_qif->SetKontoID(kontoId);
    editKontoName->setText(GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)->GetKontonameByID(kontoId));
}

void TFormExport::SetSageKonto(int kontoId)
{
    m_sageKonto = kontoId;
    EditKonto->setText(GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)->GetKontonameByID(kontoId));
}

void TFormExport::KontoWaehlen(bool qif)
{
    if (!shell::ShellDienste().ExecVielKontos) {
        Info(QStringLiteral("Die Kontenauswahl ist in diesem Programm nicht verfügbar."));
        return;
    }
    const shell::TBankverbindungWahl w = shell::ShellDienste().ExecVielKontos(true, 1, -1, false);
    if (w.modalResult != mrOk || w.kontoId <= 0)
        return;
    if (qif)
        SetQifKonto(w.kontoId);
    else
        SetSageKonto(w.kontoId);
}

void TFormExport::btnWeiterClick()
{
    switch (PageControl->currentIndex()) {
    case 0:
        btnZurueck->setEnabled(false);
        if (RadioQIF->isChecked()) {
            if (ShowQIFPage()) {
                btnWeiter->setText(QStringLiteral("Fertigstellen"));
                btnZurueck->setEnabled(true);
            } else {
                Info(QStringLiteral("Sie haben kein Konto angelegt aus dem Buchungen exportiert werden könnten."));
            }
        } else if (RadioArchiv->isChecked()) {
            PageControl->setCurrentIndex(2);
            DTMStartdate->blockSignals(true);
            DTMStartdate->setDate(QDate(dateFromDayNumber(todayDayNumber()).year(), 1, 1));
            DTMStartdate->blockSignals(false);
            btnWeiter->setText(QStringLiteral("Fertigstellen"));
            btnZurueck->setEnabled(true);
            const QString note = QStringLiteral("Aus Sicherheitsgründen ist eine Datenbanksicherung über \"Extras->Datensicherung\" empfehlenswert!");
            lblHinweis->setText(note);
            Info(note);
        } else if (RadioSageKHK->isChecked()) {
            PageControl->setCurrentIndex(3);
            btnZurueck->setEnabled(true);
            btnWeiter->setText(QStringLiteral("Fertigstellen"));
        }
        return;
    case 1: {
        if (!m_qif)
            m_qif = std::make_unique<TExportWriteQIF>();
        const QDate d = editDatumAb->date();
        if (!d.isValid())
            return Info(QStringLiteral("Bitte geben Sie ein Datum an, ab dem Sie exportieren möchten."));
        if (toDayNumber(d) > todayDayNumber())
            return Info(QStringLiteral("Bitte geben Sie ein gültiges Datum an."));
        m_qif->SetDatumAb(toDayNumber(d));
        if (editKontoName->text().trimmed().isEmpty() || m_qif->GetKontoID() <= 0)
            return Info(QStringLiteral("Bitte geben Sie ein Konto an, aus dem Sie die Buchungen exportieren möchten."));
        QString datei = editQIFFile->text().trimmed();
        if (datei.isEmpty())
            return Info(QStringLiteral("Bitte geben Sie eine QIF Datei an, in die Sie die Buchungen exportieren möchten."));
        if (QFileInfo(datei).suffix().isEmpty())
            datei += QStringLiteral(".qif");
        datei = ExportDateiPfad(datei);
        editQIFFile->setText(datei);
        m_qif->SetFileName(datei);
        const int rc = m_qif->Export();
        if (rc == 0) {
            Info(QStringLiteral("Export erfolgreich beendet."));
            accept();
        } else if (rc == 1) {
            Info(QStringLiteral("Export mit Fehlern beendet.") + (m_qif->Fehler().isEmpty() ? QString() : QStringLiteral("\r\n") + m_qif->Fehler()));
            accept();
        }
        return;
    }
    case 2: {
        QString datei = ElFileNameEditArchivDatei->text().trimmed();
        if (datei.isEmpty() || datei == QLatin1String("*.mml"))
            return Info(QStringLiteral("Bitte geben Sie eine Archivdatei an, in die Sie die Buchungen exportieren möchten."));
        if (QFileInfo(datei).suffix().isEmpty())
            datei += QStringLiteral(".mml");
        datei = ExportDateiPfad(datei);
        ElFileNameEditArchivDatei->setText(datei);
        if (!ArchivExport())
            return Info(QStringLiteral("Die Archivierung von Buchungen ist in diesem Programm noch nicht verfügbar."));
        if (QFileInfo::exists(datei) && MsgBox(QStringLiteral("Archivdatei existiert bereits! Überschreiben ?"), mtConfirmation, mbYesNo) != mrYes)
            return;
        double vor = todayDayNumber() + 1;
        if (RadioDatum->isChecked())
            vor = toDayNumber(DTMStartdate->date());
        else if (RadioHalbjahr->isChecked())
            vor = VorhalbjahresEnde(todayDayNumber()) + 1;
        else if (RadioJahr->isChecked())
            vor = FirstDayOfYear(todayDayNumber());
        if (ArchivExport()(this, vor, datei)) {
            Info(QStringLiteral("Archivierung erfolgreich beendet."));
            accept();
        } else {
            Info(QStringLiteral("Archivierung mit Fehlern beendet."));
        }
        return;
    }
    case 3:
        if (EditKonto->text().trimmed().isEmpty() || m_sageKonto <= 0)
            return Info(QStringLiteral("Bitte geben Sie ein Konto an, aus dem Sie die Buchungen exportieren möchten."));
        if (EditFileName->text().trimmed().isEmpty())
            return Info(QStringLiteral("Bitte geben Sie eine Datei an, in die Sie die Buchungen exportieren möchten."));
        ExportiereSageKHK();
        accept();
        return;
    default: return;
    }
}

bool TFormExport::ExportiereSageKHK()
{
    const TSageErgebnis e = exchange::ExportiereSageKHK(m_sageKonto, EditFileName->text());
    EditFileName->setText(e.datei);
    if (e.art == TSageErgebnis::Abgebrochen) {
        Info(QStringLiteral("Der Export wurde abgebrochen."));
        return false;
    }
    if (e.art == TSageErgebnis::Geschrieben) {
        Info(QStringLiteral("Export erfolgreich beendet."));
        return true;
    }
    Info(QStringLiteral("Beim exportieren ist ein Fehler passsiert.") + (e.fehler.isEmpty() ? QString() : QStringLiteral("\r\n") + e.fehler));
    return false;
}

void TFormExport::btnZurueckClick()
{
    if (PageControl->currentIndex() == 0)
        return;
    PageControl->setCurrentIndex(0);
    btnWeiter->setText(QStringLiteral("Weiter"));
    btnZurueck->setEnabled(false);
}

void TFormExport::done(int r)
{
    try {
        shell::TObjHistory::Instance().RefreshCurrent();
    } catch (const std::exception& e) {
        // The export's result stands; the page shown refreshes on its next showing.
        LogException(e, QStringLiteral("TFormExport.FormClose"));
    }
    TPXForm::done(r);
}

void ExecDatenexport(int kind)
{
    TFormExport f(shell::MainWindow());
    f.Init(kind);
    f.exec();
}

} // namespace px::exchange
