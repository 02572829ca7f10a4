#include "quickentry/frmDokument.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "documents/capture/frmNeuesDokument.h"
#include "documents/preview/FrameVorschau.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/scanner/Scanner.h"
#include "shell/global/uGlobalRoutines.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::quickentry {

namespace {

const QString kTrenner = QStringLiteral("-----------------------------");

} // namespace

qint64 DokumentMaxBytes()
{
    platform::Registry r(platform::RegRoot::CurrentUser);
    int mb = 20;
    if (r.openKey(kProductBaseKey, false)) {
        bool ok = false;
        const int wert = r.readInteger(QStringLiteral("DokumentMaxMB"), 20, &ok);
        if (ok && wert > 0)
            mb = wert;
    }
    return qint64(mb) * 1024 * 1024;
}

QMap<QString, QVariant>& TFrameDokument::ScanExtras()
{
    static QMap<QString, QVariant> m;
    return m;
}

TFrameDokument::TFrameDokument(QWidget* parent) : TBsePage(parent)
{
    setObjectName(QStringLiteral("FrameDokument"));
    auto* lay = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* form = new QFormLayout;
    auto* quelle = new QHBoxLayout;
    cmbQuelle = new QComboBox(this);
    cmbQuelle->setObjectName(QStringLiteral("cmbQuelle"));
    pbErfassen = new QPushButton(QStringLiteral("&Einlesen..."), this);
    pbErfassen->setObjectName(QStringLiteral("pbErfassen"));
    pbErfassen->setAutoDefault(false);
    quelle->addWidget(cmbQuelle, 1);
    quelle->addWidget(pbErfassen);
    auto* lblQuelle = new QLabel(QStringLiteral("&Quelle:"), this);
    lblQuelle->setBuddy(cmbQuelle);
    form->addRow(lblQuelle, quelle);
    // A link would name a path on this machine for the main program to open: content only.
    cbVerknuepfung = new QCheckBox(QStringLiteral("Nur eine Verknüpfung mit dem Originaldokument herstellen"), this);
    cbVerknuepfung->setObjectName(QStringLiteral("cbVerknuepfung"));
    cbVerknuepfung->hide();
    dfDokumentName = new QLineEdit(this);
    dfDokumentName->setObjectName(QStringLiteral("dfDokumentName"));
    dfDokumentName->setMaxLength(50);
    form->addRow(QStringLiteral("&Name:"), dfDokumentName);
    dfDokumentDatum = new QDateEdit(platform::now().date(), this);
    dfDokumentDatum->setObjectName(QStringLiteral("dfDokumentDatum"));
    dfDokumentDatum->setCalendarPopup(true);
    dfDokumentDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("Datu&m:"), dfDokumentDatum);
    cmbDokumentArt = new QComboBox(this);
    cmbDokumentArt->setObjectName(QStringLiteral("cmbDokumentArt"));
    form->addRow(QStringLiteral("A&rt:"), cmbDokumentArt);
    dfFreitext = new QPlainTextEdit(this);
    dfFreitext->setObjectName(QStringLiteral("dfFreitext"));
    form->addRow(QStringLiteral("Noti&z:"), dfFreitext);
    links->addLayout(form);
    lay->addLayout(links, 1);
    FrameVorschau = new documents::TFrameDokumentVorschau(this);
    FrameVorschau->setObjectName(QStringLiteral("FrameVorschau"));
    lay->addWidget(FrameVorschau, 1);
    connect(cmbQuelle, &QComboBox::currentIndexChanged, this, &TFrameDokument::cmbQuelleChange);
    connect(pbErfassen, &QPushButton::clicked, this, &TFrameDokument::pbErfassenClick);
    cmbQuelle->addItems({QStringLiteral("Bilddatei"), QStringLiteral("Textdatei und andere")});
}

void TFrameDokument::FillSources()
{
    QStringList vorher;
    for (int i = 0; i < cmbQuelle->count(); ++i)
        vorher << cmbQuelle->itemText(i);
    const int vorherIndex = cmbQuelle->currentIndex();
    m_fuellen = true;
    const QSignalBlocker sperre(cmbQuelle);
    cmbQuelle->clear();
    m_geraete.clear();
    cmbQuelle->addItems({QStringLiteral("Bilddatei"), QStringLiteral("Textdatei und andere")});
    const QList<platform::ScanDevice> geraete = platform::Scanner::instance().devices();
    if (!geraete.isEmpty()) {
        cmbQuelle->addItem(kTrenner);
        for (const platform::ScanDevice& g : geraete) {
            cmbQuelle->addItem(g.Anzeige());
            m_geraete << g.name;
        }
    }
    m_fuellen = false;
    QStringList jetzt;
    for (int i = 0; i < cmbQuelle->count(); ++i)
        jetzt << cmbQuelle->itemText(i);
    // Coming back to the window with the same sources keeps the chosen file or scan.
    if (jetzt == vorher && m_vorhanden && vorherIndex >= 0) {
        const QSignalBlocker sperre(cmbQuelle);
        cmbQuelle->setCurrentIndex(vorherIndex);
        return;
    }
    const int vorgabe = geraete.isEmpty() ? 0 : 3;
    const int gemerkt = cmbQuelle->findText(LiesText(QStringLiteral("Dokumentquelle")));
    cmbQuelle->setCurrentIndex(gemerkt >= 0 && gemerkt != 2 ? gemerkt : vorgabe);
    cmbQuelleChange();
}

void TFrameDokument::cmbQuelleChange()
{
    if (m_fuellen)
        return;
    const int i = cmbQuelle->currentIndex();
    if (i == 2 && cmbQuelle->itemText(2) == kTrenner) {
        const QSignalBlocker sperre(cmbQuelle);
        cmbQuelle->setCurrentIndex(m_letzteQuelle);
        return;
    }
    m_letzteQuelle = i;
    FrameVorschau->Clear();
    m_datei.clear();
    m_scan = QImage();
    m_vorhanden = false;
    cbVerknuepfung->setEnabled(i == 0 || i == 1);
    if (!cbVerknuepfung->isEnabled())
        cbVerknuepfung->setChecked(false);
}

void TFrameDokument::pbErfassenClick()
{
    const int i = cmbQuelle->currentIndex();
    if (i >= 3) {
        Scannen(m_geraete.value(i - 3));
        return;
    }
    const QString filter = i == 0 ? QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)")
                                  : QStringLiteral("Dokumente (*.doc *.rtf *.pdf *.htm *.html);;Alle (*)");
    const QString datei = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (!datei.isEmpty())
        SetDocumentFile(datei);
}

bool TFrameDokument::Scannen(const QString& geraet)
{
    if (geraet.isEmpty())
        return false;
    platform::ScanOptions o;
    o.resolution = 150;
    o.extra = ScanExtras();
    QImage bild;
    if (!documents::ScanMitFortschritt(this, geraet, o, bild))
        return false;
    SetScan(bild);
    return true;
}

void TFrameDokument::SetScan(const QImage& bild)
{
    m_datei.clear();
    m_scan = bild;
    m_vorhanden = true;
    FrameVorschau->ShowPicture(bild);
}

bool TFrameDokument::SetDocumentFile(const QString& datei)
{
    const QFileInfo fi(datei);
    if (!fi.isFile())
        return false;
    if (fi.size() > DokumentMaxBytes()) {
        MessageBoxInfo(QStringLiteral("Die Datei \"%1\" ist größer als %2 MB und kann nicht übernommen werden.")
                           .arg(fi.fileName())
                           .arg(DokumentMaxBytes() / (1024 * 1024)));
        return false;
    }
    if (cmbQuelle->currentIndex() > 1)
        cmbQuelle->setCurrentIndex(1);
    m_datei = fi.absoluteFilePath();
    m_scan = QImage();
    m_vorhanden = true;
    if (dfDokumentName->text().isEmpty())
        dfDokumentName->setText(fi.fileName().left(50));
    FrameVorschau->ShowDatei(m_datei);
    return true;
}

bool TFrameDokument::Save()
{
    if (!m_vorhanden) {
        MessageBoxInfo(QStringLiteral("Bitte wählen Sie ein Dokument aus."));
        return false;
    }
    if (dfDokumentName->text().isEmpty()) {
        MessageBoxInfo(QStringLiteral("Bitte vergeben Sie einen Namen für das Dokument."));
        return false;
    }
    if (cmbDokumentArt->currentIndex() < 0) {
        MessageBoxInfo(QStringLiteral("Bitte wählen Sie die Art des Dokuments."));
        return false;
    }
    shell::PushCursor(Qt::WaitCursor);
    TDokumentEingabe e;
    e.name = dfDokumentName->text();
    e.datum = dfDokumentDatum->date();
    e.artId = cmbDokumentArt->currentData().toInt();
    e.erfasst = platform::now().date();
    e.notiz = dfFreitext->toPlainText();
    bool gelesen = true;
    QString grund;
    if (m_datei.isEmpty()) {
        e.dateiExt = QStringLiteral(".jpg");
        QBuffer puffer(&e.inhalt);
        puffer.open(QIODevice::WriteOnly);
        gelesen = m_scan.save(&puffer, "JPEG", 90);
        if (!gelesen)
            grund = QStringLiteral("Die gescannte Seite konnte nicht umgewandelt werden.");
    } else {
        const QFileInfo fi(m_datei);
        QFile f(m_datei);
        // The limit holds at saving too: the file may have grown since it was picked.
        if (fi.size() > DokumentMaxBytes()) {
            gelesen = false;
            grund = QStringLiteral("Die Datei ist größer als %1 MB.").arg(DokumentMaxBytes() / (1024 * 1024));
        } else if (!f.open(QIODevice::ReadOnly)) {
            gelesen = false;
            grund = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(fi.fileName());
        } else {
            e.inhalt = f.readAll();
        }
        // Only a plain extension goes into the record; anything else travels without one.
        const QString ext = QLatin1Char('.') + fi.suffix();
        static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("\\.[A-Za-z0-9]{1,10}")));
        e.dateiExt = re.match(ext).hasMatch() ? ext : QStringLiteral(".dat");
    }
    bool ok = false;
    if (!gelesen)
        MessageBoxInfo(QStringLiteral("Der Eintrag konnte nicht gespeichert werden.\n\n") + grund);
    else
        ok = Anhaengen(QStringLiteral("Dokumente"), DokumentSatz(e));
    shell::PopCursor();
    return ok;
}

bool TFrameDokument::Reset()
{
    m_datei.clear();
    m_scan = QImage();
    m_vorhanden = false;
    dfDokumentDatum->setDate(platform::now().date());
    dfDokumentName->clear();
    dfFreitext->clear();
    FrameVorschau->Clear();
    return true;
}

bool TFrameDokument::LoadDocumentTypes()
{
    documents::TTransferDaten daten;
    QString fehler;
    QList<TStammEintrag> arten;
    if (!BseLesen(Datei(), daten, fehler) || !StammListe(daten, QStringLiteral("DokumentArt"), QStringLiteral("DokumentArtID"), QStringLiteral("Name"), arten)) {
        MessageBoxInfo(QStringLiteral("Die Dokument-Arten sind fehlerhaft!"));
        return false;
    }
    NachTextSortieren(arten);
    cmbDokumentArt->clear();
    for (const TStammEintrag& a : arten)
        cmbDokumentArt->addItem(a.text.left(50), a.id);
    cmbDokumentArt->setCurrentIndex(cmbDokumentArt->findData(1));
    return true;
}

bool TFrameDokument::LoadMasterData()
{
    FillSources();
    return LoadDocumentTypes();
}

bool TFrameDokument::StoreSettings() { return SchreibeText(QStringLiteral("Dokumentquelle"), cmbQuelle->currentText()); }

} // namespace px::quickentry
