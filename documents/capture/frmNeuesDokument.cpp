/*
 * Leads the user through four pages to capture a document or edit a stored one: source and basic
 * data, folders, keywords, links to other records. A file, a dropped file or a scan ends up in the
 * same state, m_datei or m_scan with the flags m_gewaehlt and m_neu, which the page check and the
 * saving code read. SeiteZeigen changes the page and its surroundings, and Weiter goes through
 * QueryCanGoNext first. Finishing collects the input of all pages into one TDokumentErfassung and
 * closes the dialog only if saving succeeds. The Exec functions at the end build the dialog, fill
 * it before showing it and publish it as the open one while it runs.
 */
#include "documents/capture/frmNeuesDokument.h"
#include "documents/capture/uDokumentSpeichern.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "controls/inputs/frmPopupDatePicker.h"
#include "documents/folders/FrameOrdner.h"
#include "documents/links/FrameDMSZuordnung.h"
#include "documents/preview/FrameVorschau.h"
#include "documents/types/FrameKeyword.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "platform/scanner/Scanner.h"
#include "shell/dialogs/frmAssistent.h"
#include "shell/global/uGlobalRoutines.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace px::documents {

namespace {

// Holds the capture dialog that is currently running. The dialogs live on the stack of the Exec
// functions; QPointer turns null by itself if one is destroyed while still entered here.
QPointer<TdlgDokumentErfassen>& Offen()
{
    static QPointer<TdlgDokumentErfassen> d;
    return d;
}

// Title and hint for the page header, indexed by page number, so the rows must stay in the order
// in which the pages are added to Seiten.
const char* const kKoepfe[4][2] = {
    {"Dokument wählen", "Lesen Sie ein Dokument von Ihrem Scanner oder aus einer Datei ein"},
    {"Ordnerauswahl", "Wählen Sie einen (oder auch mehrere) Ordner für Ihr Dokument"},
    {"Suchwörter", "Klassifizieren Sie Ihr Dokument mit Suchbegriffen (optional)."},
    {"Dokument zuordnen", "Ordnen Sie Ihr Dokument Buchungen, Konten, etc. zu. (optional)"},
};

} // namespace

// Builds the controls, then connects them, and only then chooses the source and calls Reset,
// because both use frames and buttons created further up.
TdlgDokumentErfassen::TdlgDokumentErfassen(QWidget* parent) : TPXForm(QStringLiteral("dlgDokumentErfassen"), parent)
{
    setObjectName(QStringLiteral("dlgDokumentErfassen"));
    setWindowTitle(QStringLiteral("Neues Dokument erfassen"));
    setAcceptDrops(true);
    resize(760, 560);
    auto* lay = new QVBoxLayout(this);
    lblKopf = new QLabel(this);
    lblKopf->setTextFormat(Qt::RichText);
    lay->addWidget(lblKopf);
    Seiten = new QStackedWidget(this);
    lay->addWidget(Seiten, 1);

    auto* start = new QWidget(Seiten);
    auto* sLay = new QHBoxLayout(start);
    auto* links = new QVBoxLayout;
    auto* quelle = new QHBoxLayout;
    auto* lq = new QLabel(QStringLiteral("&Quelle:"), start);
    cmbQuelle = new QComboBox(start);
    cmbQuelle->setObjectName(QStringLiteral("cmbQuelle"));
    cmbQuelle->addItems({QStringLiteral("Bilddatei"), QStringLiteral("Textdatei und andere")});
    // Without a device SANE finds, the list offers no scanner.
    const QList<platform::ScanDevice> geraete = platform::Scanner::instance().devices();
    // The separator takes index 2 and the scanners start at 3. Other methods depend on these
    // positions: below 2 means a file, 2 cannot be chosen, from 3 on the item data holds the
    // device name passed to Scannen.
    if (!geraete.isEmpty()) {
        cmbQuelle->addItem(QStringLiteral("-----------------------------"));
        for (const platform::ScanDevice& g : geraete)
            cmbQuelle->addItem(g.Anzeige(), g.name);
    }
    lq->setBuddy(cmbQuelle);
    btnErfassen = new QPushButton(QStringLiteral("Datei öffnen..."), start);
    btnErfassen->setObjectName(QStringLiteral("btnErfassen"));
    quelle->addWidget(lq);
    quelle->addWidget(cmbQuelle, 1);
    quelle->addWidget(btnErfassen);
    links->addLayout(quelle);
    cbVerknuepfung = new QCheckBox(QStringLiteral("Nur eine Verknüpfung mit dem Originaldokument herstellen"), start);
    links->addWidget(cbVerknuepfung);
    auto* form = new QFormLayout;
    dfDokumentName = new QLineEdit(start);
    dfDokumentName->setMaxLength(50);
    dfDokumentDatum = new QLineEdit(start);
    dfDokumentDatum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    QAction* kalender = dfDokumentDatum->addAction(
        QIcon::fromTheme(QStringLiteral("x-office-calendar"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)), QLineEdit::TrailingPosition);
    kalender->setObjectName(QStringLiteral("DatumKalender"));
    kalender->setToolTip(QStringLiteral("Datum wählen"));
    connect(kalender, &QAction::triggered, this, [this] {
        controls::TFormPopupDatePicker picker(this);
        picker.setWindowFlags(Qt::Popup);
        picker.SetDate(parseDate(dfDokumentDatum->text().trimmed()));
        // Only a result of 1 changes the field; an invalid date from the picker then empties it,
        // which is saved as no date.
        if (picker.PlaceAt(dfDokumentDatum->mapToGlobal(QPoint(0, dfDokumentDatum->height()))) == 1)
            dfDokumentDatum->setText(picker.Date().isValid() ? formatDate(picker.Date()) : QString());
    });
    dfFreitext = new QPlainTextEdit(start);
    cmbDokumentArt = new QComboBox(start);
    auto* artZeile = new QHBoxLayout;
    artZeile->addWidget(cmbDokumentArt, 1);
    auto* artBearbeiten = new QPushButton(QStringLiteral("..."), start);
    artBearbeiten->setObjectName(QStringLiteral("imgDokumentArtBearbeiten"));
    artBearbeiten->setToolTip(QStringLiteral("Dokumenttypen bearbeiten (Neu, Ändern, Löschen)"));
    artZeile->addWidget(artBearbeiten);
    form->addRow(QStringLiteral("&Name:"), dfDokumentName);
    form->addRow(QStringLiteral("Datu&m:"), dfDokumentDatum);
    form->addRow(QStringLiteral("Noti&z:"), dfFreitext);
    auto* artLabel = new QLabel(QStringLiteral("A&rt:"), start);
    artLabel->setBuddy(cmbDokumentArt);
    form->addRow(artLabel, artZeile);
    links->addLayout(form);
    sLay->addLayout(links, 1);
    FrameVorschau = new TFrameDokumentVorschau(start);
    FrameVorschau->setMinimumWidth(280);
    sLay->addWidget(FrameVorschau, 1);
    Seiten->addWidget(start);

    // The order of the addWidget calls fixes the page numbers that Seite() returns and that are
    // compared with TabStart, TabOrdner, TabKeywords and TabZuordnung.
    FrameDokumentOrdner = new TFrameDokumentOrdner(Seiten);
    FrameDokumentOrdner->SetMultiSelect(true);
    Seiten->addWidget(FrameDokumentOrdner);
    FrameKeywords = new TFrameKeywords(Seiten);
    Seiten->addWidget(FrameKeywords);
    FrameZuordnung = new TFrameDokumentZuordnung(Seiten);
    Seiten->addWidget(FrameZuordnung);
    lblHilfe = new QLabel(this);
    lblHilfe->setObjectName(QStringLiteral("lblHilfe"));
    lblHilfe->setTextFormat(Qt::RichText);
    lblHilfe->setWordWrap(true);
    lblHilfe->setFrameShape(QFrame::StyledPanel);
    lay->addWidget(lblHilfe);
    // The help panel follows the group of controls the user enters.
    m_fokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
        // focusChanged reports the whole application, so widgets outside this dialog, and a loss
        // of focus with a null widget, are left out here.
        if (jetzt && isAncestorOf(jetzt))
            HilfeZeigen(jetzt);
    });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnZurueck = new QPushButton(QStringLiteral("< &Zurück"), this);
    btnWeiter = new QPushButton(QStringLiteral("&Weiter >"), this);
    btnFertig = new QPushButton(QStringLiteral("&Fertigstellen"), this);
    auto* abbruch = new QPushButton(QStringLiteral("Abbrechen"), this);
    for (QPushButton* b : {btnZurueck, btnWeiter, btnFertig, abbruch})
        knoepfe->addWidget(b);
    lay->addLayout(knoepfe);
    connect(btnZurueck, &QPushButton::clicked, this, &TdlgDokumentErfassen::Zurueck);
    connect(btnWeiter, &QPushButton::clicked, this, &TdlgDokumentErfassen::Weiter);
    connect(btnFertig, &QPushButton::clicked, this, &TdlgDokumentErfassen::Fertigstellen);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbQuelle, &QComboBox::currentIndexChanged, this, &TdlgDokumentErfassen::QuelleGewaehlt);
    connect(btnErfassen, &QPushButton::clicked, this, [this] {
        // Scanner entries go through the options dialog; the two file entries below differ only in
        // the filter of the file dialog.
        if (cmbQuelle->currentIndex() >= 3) {
            QString modus = QStringLiteral("Color");
            int dpi = 150;
            if (ScanOptionenFragen(modus, dpi, this))
                Scannen(cmbQuelle->currentData().toString(), modus, dpi);
            return;
        }
        const QString filter = cmbQuelle->currentIndex() == 0
                                   ? QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;Alle (*)")
                                   : QStringLiteral("Dokumente (*.doc *.rtf *.pdf *.htm *.html);;Alle (*)");
        const QString datei = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
        if (!datei.isEmpty())
            SetDatei(datei);
    });
    connect(artBearbeiten, &QPushButton::clicked, this, [this] {
        // Refilling the list loses the selection, so the type id is remembered and chosen again.
        // If that type was deleted, findData finds nothing, GetDokumentArtID returns -1 and type 1
        // takes its place.
        const int vorher = GetDokumentArtID();
        if (!DokumentArtenBearbeiten(0))
            return;
        ArtenFuellen();
        SetDokumentArtID(vorher);
        if (GetDokumentArtID() < 0)
            SetDokumentArtID(1);
    });
    // The last source is stored by its text, so a scanner that is no longer present is not found.
    // The choice then falls to the first scanner, or to image files if there is none: with one
    // scanner the list has 4 entries and index 3 is taken, without one it has 2 and index 0 is
    // taken. The separator at 2 is never restored.
    const int q = cmbQuelle->findText(ObjUser().GetDMSQuelle());
    cmbQuelle->setCurrentIndex(q >= 0 && q != 2 ? q : (cmbQuelle->count() > 3 ? 3 : 0));
    m_vorherigeQuelle = cmbQuelle->currentIndex();
    // Called directly because the combo box sends no signal when the index stays at 0, and the
    // button text and check box must fit the source in that case too.
    QuelleGewaehlt();
    Reset();
}

// Clears the list before testing for a database, so without one it stays empty. Each item carries
// the type id as its data; callers have to choose the type again afterwards.
void TdlgDokumentErfassen::ArtenFuellen()
{
    cmbDokumentArt->clear();
    if (!GlobalDatabase)
        return;
    TDokumentArtenModell arten;
    arten.Laden(GlobalDatabase);
    for (const TArtZeile& a : arten.arten)
        cmbDokumentArt->addItem(a.name, a.id);
}

void TdlgDokumentErfassen::Reset()
{
    m_datei.clear();
    m_gewaehlt = m_neu = false;
    // Adds today's day number to the Julian day of day zero to get a QDate; the cast drops a
    // fraction of a day.
    dfDokumentDatum->setText(formatDate(QDate::fromJulianDay(qint64(todayDayNumber()) + dayZero().toJulianDay())));
    dfDokumentName->clear();
    dfFreitext->clear();
    // The list must be filled before type 1 can be found in it.
    ArtenFuellen();
    SetDokumentArtID(1);
    FrameKeywords->SetDokument(0);
    FrameZuordnung->Clear();
    FrameVorschau->Clear();
    SeiteZeigen(TabStart);
}

// Runs at each change of the source and drops the file or scan chosen before, so QueryCanGoNext
// asks for a new one. Picking the separator returns to the previous source and leaves the chosen
// document alone.
void TdlgDokumentErfassen::QuelleGewaehlt()
{
    if (cmbQuelle->currentIndex() == 2) {
        // Without the blocker, setting the index back would call this slot again and discard the
        // chosen document.
        const QSignalBlocker stumm(cmbQuelle);
        cmbQuelle->setCurrentIndex(m_vorherigeQuelle);
        return;
    }
    m_vorherigeQuelle = cmbQuelle->currentIndex();
    FrameVorschau->Clear();
    m_datei.clear();
    m_scan = QImage();
    m_gewaehlt = m_neu = false;
    const bool datei = cmbQuelle->currentIndex() < 2;
    cbVerknuepfung->setVisible(datei);
    btnErfassen->setText(datei ? QStringLiteral("Datei öffnen...") : QStringLiteral("Einlesen..."));
}

// Returns a reference to one map shared by all dialogs, so settings stored in it apply to later
// scans until they are changed. Scannen copies it into the options of each scan.
QMap<QString, QVariant>& TdlgDokumentErfassen::ScanExtras()
{
    static QMap<QString, QVariant> extras;
    return extras;
}

// Writes modus and dpi only after OK and leaves them untouched on cancel. The values passed in are
// not preselected: the dialog opens with colour and 150 dpi. The visible texts are German, while
// the item data holds the mode names passed on to the scanner.
bool TdlgDokumentErfassen::ScanOptionenFragen(QString& modus, int& dpi, QWidget* parent)
{
    QDialog dlg(parent);
    dlg.setWindowTitle(QStringLiteral("Scanner"));
    auto* form = new QFormLayout(&dlg);
    auto* art = new QComboBox(&dlg);
    art->addItem(QStringLiteral("Farbe"), QStringLiteral("Color"));
    art->addItem(QStringLiteral("Graustufen"), QStringLiteral("Gray"));
    auto* aufloesung = new QComboBox(&dlg);
    for (int d : {100, 150, 200, 300})
        aufloesung->addItem(QStringLiteral("%1 dpi").arg(d), d);
    aufloesung->setCurrentIndex(1);
    form->addRow(QStringLiteral("Modus:"), art);
    form->addRow(QStringLiteral("Auflösung:"), aufloesung);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    form->addRow(knoepfe);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    modus = art->currentData().toString();
    dpi = aufloesung->currentData().toInt();
    return true;
}

// Scans in a worker thread while a modal progress dialog keeps the window responsive. Returns true
// only if the scan succeeded; a busy scanner gives false at once and without a message.
bool ScanMitFortschritt(QWidget* parent, const QString& geraet, const platform::ScanOptions& optionen, QImage& bild)
{
    platform::Scanner& scanner = platform::Scanner::instance();
    if (scanner.busy())
        return false;
    QString fehler;
    bool ok = false;
    // Minimum and maximum of 0 make Qt show a busy indicator, as the progress of the scan is not
    // known.
    QProgressDialog fortschritt(QStringLiteral("Die Vorlage wird gescannt..."), QStringLiteral("Abbrechen"), 0, 0, parent);
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(0);
    // The lambda writes ok, bild and fehler by reference, so they must outlive the thread and may
    // be read only after wait().
    QThread* arbeiter = QThread::create([&] { ok = scanner.acquire(geraet, optionen, bild, fehler); });
    // Connected before start() so that a very short scan cannot finish unnoticed. The signal comes
    // from the worker and is queued to the dialog's thread, so it is handled inside exec() even if
    // the scan ends before exec() begins.
    QObject::connect(arbeiter, &QThread::finished, &fortschritt, &QProgressDialog::reset);
    QObject::connect(&fortschritt, &QProgressDialog::canceled, &fortschritt, [&scanner] { scanner.cancel(); });
    arbeiter->start();
    fortschritt.exec();
    // After a cancel exec() returns while the worker may still be running. Waiting keeps it from
    // writing into variables that are gone and must come before the delete.
    arbeiter->wait();
    delete arbeiter;
    if (ok)
        return true;
    // A scan that the user stopped is recognised by this error text and ends without a message.
    if (fehler != QLatin1String("abgebrochen"))
        MessageBoxInfo(QStringLiteral("Beim Scannen der Vorlage ist ein unbekannter Fehler aufgetreten."));
    return false;
}

bool TdlgDokumentErfassen::Scannen(const QString& geraet, const QString& modus, int dpi)
{
    platform::ScanOptions o;
    o.mode = modus;
    o.resolution = dpi;
    o.extra = ScanExtras();
    QImage bild;
    if (!ScanMitFortschritt(this, geraet, o, bild))
        return false;
    SetScan(bild);
    return true;
}

// A scan and a file exclude each other, so the setter of one clears the other. Unlike SetDatei it
// suggests no name, so the user has to enter one before leaving the first page.
void TdlgDokumentErfassen::SetScan(const QImage& bild)
{
    m_datei.clear();
    m_scan = bild;
    m_gewaehlt = m_neu = true;
    FrameVorschau->ShowPicture(bild);
}

void TdlgDokumentErfassen::SetDatei(const QString& pfad)
{
    m_datei = pfad;
    m_scan = QImage();
    m_gewaehlt = m_neu = true;
    // A name already entered is kept. Otherwise the file name with its extension becomes the
    // suggestion, cut to the 50 characters the field accepts.
    if (dfDokumentName->text().isEmpty())
        dfDokumentName->setText(QFileInfo(pfad).fileName().left(50));
    FrameVorschau->ShowDatei(pfad);
}

void TdlgDokumentErfassen::SelectOrdner(int ordnerId) { FrameDokumentOrdner->SetAuswahl(ordnerId, true); }

// Passes on the folders of the filter as well as its links, so skipping this call leaves out both.
void TdlgDokumentErfassen::SetZuordnungen(const TDokumentFilter& filter)
{
    for (int i = 0; i < filter.ZuordnungCount(); ++i)
        FrameZuordnung->AddZuordnung(filter.GetArt(i), filter.GetZielID(i));
    for (int i = 0; i < filter.OrdnerCount(); ++i)
        SelectOrdner(filter.GetOrdnerID(i));
}

// Returns -1 if no type is selected, for example with an empty list.
int TdlgDokumentErfassen::GetDokumentArtID() const { return cmbDokumentArt->currentIndex() >= 0 ? cmbDokumentArt->currentData().toInt() : -1; }

// An unknown id gives index -1 and so clears the selection, which GetDokumentArtID then reports as
// -1.
void TdlgDokumentErfassen::SetDokumentArtID(int id) { cmbDokumentArt->setCurrentIndex(cmbDokumentArt->findData(id)); }

// Fills the pages from a stored document. If it cannot be read, the dialog stays as Reset left it
// and m_id is not set. m_neu remains false, so saving marks the content as unchanged unless the
// user picks a new file or scan.
void TdlgDokumentErfassen::DokumentLaden(int id)
{
    if (!GlobalDatabase)
        return;
    TDokumentErfassung gelesen;
    if (!DokumentLesen(GlobalDatabase, id, gelesen))
        return;
    m_id = id;
    dfDokumentName->setText(gelesen.name);
    // Day number 0 stands for no date; DokumentSpeichern turns an empty or invalid field back into
    // 0.
    dfDokumentDatum->setText(gelesen.datum == 0 ? QString() : formatDate(gelesen.datum));
    dfFreitext->setPlainText(gelesen.notiz);
    cbVerknuepfung->setChecked(gelesen.verknuepfung);
    // Has to come before FrameKeywords->SetDokumentArt below, which reads the type from this combo
    // box.
    SetDokumentArtID(gelesen.artId);
    m_gewaehlt = true;
    FrameVorschau->ShowDokument(id);
    FrameDokumentOrdner->ClearAuswahl();
    for (int ordner : gelesen.ordner)
        SelectOrdner(ordner);
    FrameKeywords->SetDokument(id);
    FrameKeywords->SetDokumentArt(GetDokumentArtID());
    FrameZuordnung->ZuordnungenLaden(id);
}

// Checks only the page being shown and reports the first rule that is broken: page one needs a
// document and a title, page two at least one folder. The keyword and link pages are optional and
// pass. The file name is checked only for a newly chosen file, since a scan or an unchanged stored
// document has no path in m_datei.
bool TdlgDokumentErfassen::QueryCanGoNext()
{
    QString nein;
    if (Seite() == TabStart) {
        if (!m_gewaehlt)
            nein = QStringLiteral("Bitte wählen Sie zuerst ein Dokument das Sie erfassen möchten.");
        else if (dfDokumentName->text().trimmed().isEmpty())
            nein = QStringLiteral("Bitte geben Sie einen Titel für das Dokument ein.");
        else if (m_neu && !m_datei.isEmpty())
            nein = DateiNamePruefen(m_datei, cbVerknuepfung->isChecked() && cbVerknuepfung->isVisible());
    } else if (Seite() == TabOrdner && FrameDokumentOrdner->GetAuswahlCount() == 0) {
        nein = QStringLiteral("Bitte wählen Sie einen Ordner für Ihr Dokument.");
    }
    if (!nein.isEmpty()) {
        MessageBoxInfo(nein);
        return false;
    }
    return true;
}

// While the base class destroys the child widgets, the focus can still move. The connection would
// otherwise last until ~QObject and run HilfeZeigen on a dialog whose own part is already gone.
TdlgDokumentErfassen::~TdlgDokumentErfassen() { disconnect(m_fokus); }

int TdlgDokumentErfassen::Seite() const { return Seiten->currentIndex(); }

// Null means that the page has just been shown and asks for its general help. On the first page
// the text depends on the field; a widget not listed there, such as a button, keeps the current
// text. The link page has no help, so the text is cleared and the empty panel hidden.
void TdlgDokumentErfassen::HilfeZeigen(QWidget* feld)
{
    static const char* const kQuelle = "Wählen Sie aus welcher Quelle Ihr Dokument erfasst werden soll.<BR>Wird eine Datei nur verknüpft, "
                                       "dann wird weiterhin mit der original Datei auf Ihrer Festplatte gearbeitet.";
    static const char* const kTitel = "Vergeben Sie einen Namen für Ihr Dokument. Im Notizfeld können Sie noch weitere Informationen hinterlegen.";
    static const char* const kOrdner = "Wählen Sie hier wo Ihr Dokument abgelegt werden soll. Sie können Ihr Dokument auch in mehreren Ordnern ablegen. "
                                       "Wählen Sie den Ordner so, dass Sie Ihr Dokument möglichst leicht wiederfinden.";
    static const char* const kKeywords = "Vergeben Sie Ihre Schlüsselworte möglichst genau, damit haben Sie es später leichter ein Dokument zu suchen";
    const char* text = nullptr;
    switch (Seite()) {
    case TabStart:
        if (feld == dfDokumentName || feld == dfDokumentDatum || feld == dfFreitext || feld == cmbDokumentArt)
            text = kTitel;
        else if (feld == nullptr || feld == cmbQuelle || feld == btnErfassen || feld == cbVerknuepfung)
            text = kQuelle;
        break;
    case TabOrdner:
        text = kOrdner;
        break;
    case TabKeywords:
        text = kKeywords;
        break;
    default:
        lblHilfe->clear();
        break;
    }
    if (text)
        lblHilfe->setText(QString::fromUtf8(text));
    lblHilfe->setVisible(!lblHilfe->text().isEmpty());
}

// The one place that changes the page, so header, help and buttons stay in step. seite must be
// within 0 to 3, as it indexes kKoepfe without a check.
void TdlgDokumentErfassen::SeiteZeigen(int seite)
{
    Seiten->setCurrentIndex(seite);
    lblKopf->setText(QStringLiteral("<b>%1</b><br><span style=\"margin-left:10px\">%2</span>")
                         .arg(QString::fromUtf8(kKoepfe[seite][0]), QString::fromUtf8(kKoepfe[seite][1])));
    // The type may have been changed on the first page since the keywords were last shown, so it
    // is handed over again on each visit.
    if (seite == TabKeywords)
        FrameKeywords->SetDokumentArt(GetDokumentArtID());
    HilfeZeigen(nullptr);
    btnZurueck->setEnabled(seite > TabStart);
    // The last page offers Fertigstellen in place of Weiter, the others the reverse.
    const bool letzte = seite == TabZuordnung;
    QPushButton* kommt = letzte ? btnFertig : btnWeiter;
    QPushButton* geht = letzte ? btnWeiter : btnFertig;
    shell::KnopfAbloesen(geht, geht, kommt, kommt);
}

// Returns false if the page did not change. On the last page the check is skipped, so no message
// appears there.
bool TdlgDokumentErfassen::Weiter()
{
    if (Seite() >= TabZuordnung || !QueryCanGoNext())
        return false;
    SeiteZeigen(Seite() + 1);
    return true;
}

// Going back is not checked, so incomplete input does not hold the user on a page.
void TdlgDokumentErfassen::Zurueck()
{
    if (Seite() > TabStart)
        SeiteZeigen(Seite() - 1);
}

// Gathers the input of all pages and stores it. On failure it shows the error and returns false
// with m_id unchanged.
bool TdlgDokumentErfassen::DokumentSpeichern()
{
    const shell::TWarteCursor warten;
    TDokumentErfassung e;
    e.dokumentId = m_id;
    e.datei = m_datei;
    e.scan = m_scan;
    e.inhaltNeu = m_neu;
    e.verknuepfung = cbVerknuepfung->isChecked() && cbVerknuepfung->isVisible();
    e.name = dfDokumentName->text();
    e.notiz = dfFreitext->toPlainText();
    const QDate tag = parseDate(dfDokumentDatum->text().trimmed());
    e.datum = tag.isValid() ? toDayNumber(tag) : 0;
    // Falls back to type 1 if none is selected, since GetDokumentArtID then gives -1.
    e.artId = GetDokumentArtID() > 0 ? GetDokumentArtID() : 1;
    for (int i = 0; i < FrameDokumentOrdner->GetAuswahlCount(); ++i)
        e.ordner << FrameDokumentOrdner->GetAuswahl(i);
    // Must run before Werte() is read, so that what it takes over is part of what is saved.
    FrameKeywords->WerteUebernehmen();
    e.werte = FrameKeywords->Werte();
    e.zuordnungen = FrameZuordnung->Zeilen();
    QString fehler;
    // The qualified name is needed because the method of the same name hides the free function
    // inside this class.
    if (!documents::DokumentSpeichern(GlobalDatabase, e, fehler)) {
        MsgBox(fehler, mtError, mbOk);
        return false;
    }
    // Keeps the id that saving put into the record; ExecDokumentErfassen hands it to its caller.
    m_id = e.dokumentId;
    return true;
}

// The dialog stays open after a failed save, so the input is not lost.
void TdlgDokumentErfassen::Fertigstellen()
{
    if (DokumentSpeichern())
        accept();
}

// Accepts anything that carries URLs; dropEvent decides whether they can be used.
void TdlgDokumentErfassen::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TdlgDokumentErfassen::dropEvent(QDropEvent* e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    e->acceptProposedAction();
    // Takes exactly one local file. Several files or a web address are ignored without a message.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return;
    activateWindow();
    SetDatei(urls.first().toLocalFile());
}

TdlgDokumentErfassen* OffeneErfassung() { return Offen(); }

// Returns the id of the new document, 0 if the dialog was cancelled and -1 if the user cancelled
// the question about the many links, in which case the dialog is never shown.
int ExecDokumentErfassen(int ordnerId, const QString& datei, const TDokumentFilter* filter)
{
    TdlgDokumentErfassen dlg(QApplication::activeWindow());
    if (ordnerId > 0)
        dlg.SelectOrdner(ordnerId);
    if (!datei.isEmpty())
        dlg.SetDatei(datei);
    if (filter) {
        // Up to 100 links are taken over without asking; from 101 on the user decides. No goes on
        // with the dialog but without the links and folders of the filter.
        int antwort = mrYes;
        if (filter->ZuordnungCount() > 100)
            antwort = MessageBoxHtml(QStringLiteral("Sie haben sehr viele Zuordnungen markiert. Möchten Sie diese alle als Vernüpfung in das neue Dokument "
                                                    "übernehmen?"),
                                     mtConfirmation, mbYesNoCancel);
        if (antwort == mrCancel)
            return -1;
        if (antwort == mrYes)
            dlg.SetZuordnungen(*filter);
    }
    // Set only around exec(), so OffeneErfassung returns null while the dialog is still being
    // prepared and after it has closed.
    Offen() = &dlg;
    const int r = dlg.exec();
    Offen() = nullptr;
    // The source is remembered after a cancel too; the constructor looks it up by this text next
    // time.
    ObjUser().SetDMSQuelle(dlg.cmbQuelle->currentText());
    return r == QDialog::Accepted ? dlg.DokumentID() : 0;
}

bool ExecDokumentBearbeiten(int dokumentId)
{
    TdlgDokumentErfassen dlg(QApplication::activeWindow());
    dlg.setWindowTitle(QStringLiteral("Dokument bearbeiten"));
    // Must follow the constructor, whose Reset clears the fields filled here.
    dlg.DokumentLaden(dokumentId);
    Offen() = &dlg;
    const int r = dlg.exec();
    Offen() = nullptr;
    return r == QDialog::Accepted;
}

} // namespace px::documents
