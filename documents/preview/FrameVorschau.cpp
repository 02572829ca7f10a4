/*
 * Shows one file, stored document or ready-made picture in a stack of three pages: no preview,
 * picture, and text. ShowDatei and ShowDokument only note the request and start a timer; Laden
 * then finds the path, picks the kind and fills the matching page. A PDF page is rendered to an
 * image and from there takes the same way as a picture, through ZeigeBild and ZoomFit to SetZoom.
 * As long as the fit mode is on, resizing or showing the frame fits the picture again.
 */
#include "documents/preview/FrameVorschau.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "shell/global/uGlobalRoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cmath>
#include <poppler/qt6/poppler-qt6.h>

namespace px::documents {

namespace {

// The values are the page indexes of pnlClient, so the constructor has to insert the pages in this
// order.
enum Seite { SeiteKeine, SeiteBild, SeiteText };
// 2 MiB, or 2,097,152 bytes: a longer text file is shown only up to there.
constexpr qint64 TextGrenze = 2 * 1024 * 1024;

} // namespace

// The order decides. PDF is settled by its extension before a picture reader can claim the file,
// and pictures come before text because a format such as SVG is also text by its type. Folders and
// missing paths give Keine.
VorschauArt VorschauArtVon(const QString& pfad)
{
    const QFileInfo fi(pfad);
    if (!fi.isFile())
        return VorschauArt::Keine;
    if (fi.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return VorschauArt::Pdf;
    QImageReader leser(pfad);
    if (leser.canRead())
        return VorschauArt::Bild;
    if (QMimeDatabase().mimeTypeForFile(fi).inherits(QStringLiteral("text/plain")))
        return VorschauArt::Text;
    return VorschauArt::Keine;
}

// Returned by reference so that the program can assign the hook; the one static object serves all
// frames and exists from the first call on.
std::function<QString(int)>& TFrameDokumentVorschau::DokumentPfad()
{
    static std::function<QString(int)> f;
    return f;
}

std::function<void(const QString&)>& TFrameDokumentVorschau::DateiOeffnen()
{
    static std::function<void(const QString&)> f;
    return f;
}

TFrameDokumentVorschau::TFrameDokumentVorschau(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameVorschau"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    pnlClient = new QStackedWidget(this);
    pnlKeineVorschau = new QFrame(pnlClient);
    auto* keine = new QVBoxLayout(pnlKeineVorschau);
    keine->addStretch();
    auto* text = new QLabel(QStringLiteral("Keine Vorschau verfügbar"), pnlKeineVorschau);
    text->setAlignment(Qt::AlignCenter);
    keine->addWidget(text);
    btnOeffnen = new QPushButton(QStringLiteral("Datei öffnen"), pnlKeineVorschau);
    btnOeffnen->hide();
    keine->addWidget(btnOeffnen, 0, Qt::AlignCenter);
    keine->addStretch();
    // Uses m_angezeigt, because Laden has emptied m_pfad by the time the button can be seen.
    connect(btnOeffnen, &QPushButton::clicked, this, [this] {
        if (DateiOeffnen() && !m_angezeigt.isEmpty())
            DateiOeffnen()(m_angezeigt);
    });
    auto* bildSeite = new QWidget(pnlClient);
    auto* bildLay = new QVBoxLayout(bildSeite);
    bildLay->setContentsMargins(0, 0, 0, 0);
    pnlPdf = new QFrame(bildSeite);
    auto* pdfLay = new QHBoxLayout(pnlPdf);
    pdfLay->setContentsMargins(2, 2, 2, 2);
    auto* zurueck = new QPushButton(QStringLiteral("<"), pnlPdf);
    auto* weiter = new QPushButton(QStringLiteral(">"), pnlPdf);
    lblSeite = new QLabel(pnlPdf);
    pdfLay->addWidget(zurueck);
    pdfLay->addWidget(lblSeite);
    pdfLay->addWidget(weiter);
    pdfLay->addStretch();
    connect(zurueck, &QPushButton::clicked, this, [this] { PdfSeite(m_seite - 1); });
    connect(weiter, &QPushButton::clicked, this, [this] { PdfSeite(m_seite + 1); });
    pnlPdf->hide();
    ScrollBoxImage = new QScrollArea(bildSeite);
    ScrollBoxImage->setAlignment(Qt::AlignCenter);
    imgVorschau = new QLabel(ScrollBoxImage);
    // The label scales its pixmap to its own size, so zooming means just resizing the label.
    imgVorschau->setScaledContents(true);
    imgVorschau->setCursor(Qt::CrossCursor);
    // Clicks go to the label, not to the frame; the filter brings them to eventFilter.
    imgVorschau->installEventFilter(this);
    ScrollBoxImage->setWidget(imgVorschau);
    bildLay->addWidget(pnlPdf);
    bildLay->addWidget(ScrollBoxImage, 1);
    txtVorschau = new QTextBrowser(pnlClient);
    txtVorschau->setReadOnly(true);
    txtVorschau->setOpenLinks(false);
    pnlClient->insertWidget(SeiteKeine, pnlKeineVorschau);
    pnlClient->insertWidget(SeiteBild, bildSeite);
    pnlClient->insertWidget(SeiteText, txtVorschau);
    lay->addWidget(pnlClient);
    tmrVorschau = new QTimer(this);
    tmrVorschau->setInterval(500);
    // Fires once per start, and starting it again while it runs begins the 500 ms anew.
    tmrVorschau->setSingleShot(true);
    connect(tmrVorschau, &QTimer::timeout, this, &TFrameDokumentVorschau::Laden);
    // Has to come last, since Clear touches the timer and the widgets created above.
    Clear();
}

// Defined here, where Poppler::Document is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFrameDokumentVorschau::~TFrameDokumentVorschau() = default;

// Drops the pending request as well as what is shown, so a timer already running cannot bring back
// an old file.
void TFrameDokumentVorschau::Clear()
{
    tmrVorschau->stop();
    m_pfad.clear();
    m_angezeigt.clear();
    m_dokument = 0;
    m_bild = QImage();
    m_pdf.reset();
    m_art = VorschauArt::Keine;
    imgVorschau->clear();
    txtVorschau->clear();
    pnlPdf->hide();
    btnOeffnen->hide();
    pnlClient->setCurrentIndex(SeiteKeine);
}

void TFrameDokumentVorschau::ShowDatei(const QString& pfad)
{
    // Clear has to come before the assignment, as it empties m_pfad. Calls at 0, 200 and 400 ms
    // lead to a single load, of the last path at about 900 ms.
    Clear();
    m_pfad = pfad;
    tmrVorschau->start();
}

void TFrameDokumentVorschau::ShowDokument(int dokumentId)
{
    Clear();
    // Only the key is kept; the path is looked up in Laden, so entries passed over quickly cost no
    // lookup.
    m_dokument = dokumentId;
    tmrVorschau->start();
}

// Shown at once, without timer or file; m_angezeigt stays empty, so there is nothing for the open
// button to open.
void TFrameDokumentVorschau::ShowPicture(const QImage& bild)
{
    Clear();
    m_bild = bild;
    m_art = VorschauArt::Bild;
    ZeigeBild();
}

void TFrameDokumentVorschau::ZeigeBild()
{
    imgVorschau->setPixmap(QPixmap::fromImage(m_bild));
    pnlClient->setCurrentIndex(SeiteBild);
    // Each new picture starts fitted, which also means that turning a PDF page gives up a zoom
    // chosen before.
    ZoomFit();
}

void TFrameDokumentVorschau::Laden()
{
    // Needed when Laden is called directly: otherwise the timer would run it a second time.
    tmrVorschau->stop();
    const shell::TWarteCursor warten;
    if (m_dokument > 0) {
        // Without an installed hook the path stays empty, and the load ends below on the empty
        // page.
        m_pfad = DokumentPfad() ? DokumentPfad()(m_dokument) : QString();
        m_dokument = 0;
    }
    const QString pfad = m_pfad;
    // Request and key are used up here, so another call without a new request does nothing.
    m_pfad.clear();
    if (pfad.isEmpty())
        return;
    if (!QFileInfo::exists(pfad)) {
        MessageBoxInfo(QStringLiteral("Die Datei zu diesem Dokument konnte nicht gefunden werden.\n\n\"") + pfad + QLatin1Char('"'));
        return;
    }
    ++m_ladevorgaenge;
    // Set before the file is read, so that a file without a preview can still be opened with the
    // button.
    m_angezeigt = pfad;
    try {
        m_art = VorschauArtVon(pfad);
        switch (m_art) {
        case VorschauArt::Bild: {
            QImageReader leser(pfad);
            // Applies the orientation stored in the picture, as in photos taken upright.
            leser.setAutoTransform(true);
            m_bild = leser.read();
            // canRead checks little more than the start of the file; a damaged picture fails only
            // here and falls back to no preview.
            if (m_bild.isNull())
                m_art = VorschauArt::Keine;
            else
                ZeigeBild();
            break;
        }
        case VorschauArt::Pdf: {
            m_pdf = Poppler::Document::load(pfad);
            // A document that needs a password or has no pages counts as not showable.
            if (!m_pdf || m_pdf->isLocked() || m_pdf->numPages() < 1) {
                m_pdf.reset();
                m_art = VorschauArt::Keine;
                break;
            }
            m_pdf->setRenderHint(Poppler::Document::Antialiasing);
            m_pdf->setRenderHint(Poppler::Document::TextAntialiasing);
            PdfSeite(0);
            // PdfSeite reports no failure; an image still empty after it means that the first page
            // could not be drawn.
            if (m_bild.isNull())
                m_art = VorschauArt::Keine;
            break;
        }
        case VorschauArt::Text: {
            QFile f(pfad);
            if (f.open(QIODevice::ReadOnly)) {
                // Bytes that are not valid UTF-8 become replacement characters, which can also
                // happen to a character cut at the limit.
                txtVorschau->setPlainText(QString::fromUtf8(f.read(TextGrenze)));
                pnlClient->setCurrentIndex(SeiteText);
            } else {
                m_art = VorschauArt::Keine;
            }
            break;
        }
        case VorschauArt::Keine: break;
        }
    } catch (const std::exception& e) {
        m_art = VorschauArt::Keine;
        LogException(e, QStringLiteral("TFrameDokumentVorschau.tmrVorschauTimer"));
    }
    // Failed attempts of all kinds meet here, including those after an exception. The button
    // appears only if a hook to open files is installed.
    if (m_art == VorschauArt::Keine) {
        pnlClient->setCurrentIndex(SeiteKeine);
        btnOeffnen->setVisible(bool(DateiOeffnen()));
    }
}

int TFrameDokumentVorschau::PdfSeiten() const { return m_pdf ? m_pdf->numPages() : 0; }

// Pages count from 0. A number outside the document is ignored, so "<" on the first and ">" on the
// last page do nothing.
void TFrameDokumentVorschau::PdfSeite(int seite)
{
    if (!m_pdf || seite < 0 || seite >= m_pdf->numPages())
        return;
    std::unique_ptr<Poppler::Page> p(m_pdf->page(seite));
    if (!p)
        return;
    m_seite = seite;
    // At 96 dpi an A4 page becomes about 793 by 1123 pixels; zooming scales this image and does
    // not render the page again.
    m_bild = p->renderToImage(96, 96);
    lblSeite->setText(QStringLiteral("Seite %1 von %2").arg(seite + 1).arg(m_pdf->numPages()));
    pnlPdf->setVisible(m_pdf->numPages() > 1);
    if (!m_bild.isNull())
        ZeigeBild();
}

void TFrameDokumentVorschau::SetZoom(double faktor)
{
    // Steps of 1.5 from 1.0 reach the upper limit after four: 1.5, 2.25, 3.375, 5.0625. A further
    // step stays there.
    m_zoom = qBound(ZoomMin, faktor, ZoomMax);
    if (m_bild.isNull())
        return;
    imgVorschau->resize(int(std::lround(m_bild.width() * m_zoom)), int(std::lround(m_bild.height() * m_zoom)));
    // Goes back to the top left corner; a caller that wants another spot has to scroll afterwards.
    ScrollBoxImage->horizontalScrollBar()->setValue(0);
    ScrollBoxImage->verticalScrollBar()->setValue(0);
}

void TFrameDokumentVorschau::ZoomIn()
{
    // Ends the fit mode, or the next resize would undo the zoom.
    m_fit = false;
    SetZoom(m_zoom * 1.5);
}

void TFrameDokumentVorschau::ZoomOut()
{
    m_fit = false;
    SetZoom(m_zoom / 1.5);
}

void TFrameDokumentVorschau::ZoomFit()
{
    m_fit = true;
    double f = 1.0;
    if (!m_bild.isNull() && m_bild.width() > 0 && m_bild.height() > 0) {
        const QSize sicht = ScrollBoxImage->viewport()->size();
        // The smaller ratio wins, so the whole picture is visible: 1600 by 800 in a view of 800 by
        // 600 gives 0.5, not 0.75. Small pictures are enlarged, up to ZoomMax.
        f = qMin(double(sicht.width()) / m_bild.width(), double(sicht.height()) / m_bild.height());
        // A view without any size would give 0, which is replaced by the original size.
        if (f <= 0)
            f = 1.0;
    }
    SetZoom(f);
}

void TFrameDokumentVorschau::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    if (m_fit && !m_bild.isNull())
        ZoomFit();
}

void TFrameDokumentVorschau::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // Fitted while hidden, the picture took the size of a view that had none yet.
    if (m_fit && !m_bild.isNull())
        ZoomFit();
}

bool TFrameDokumentVorschau::eventFilter(QObject* o, QEvent* e)
{
    if (o == imgVorschau && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The click position refers to the old size, so the factor is kept before the zoom changes
        // it.
        const double alt = m_zoom;
        // A plain left click enlarges; with Shift, or with another button, it reduces.
        if (m->button() == Qt::LeftButton && !(m->modifiers() & Qt::ShiftModifier))
            ZoomIn();
        else
            ZoomOut();
        // The clicked spot moves to the middle of the view.
        const QPointF p = m->position();
        const QSize sicht = ScrollBoxImage->viewport()->size();
        // Has to follow the zoom, which scrolls to 0. A click at x = 300 while going from 1.0 to
        // 1.5 lies at 450 afterwards; in a view 400 wide the bar goes to 250, which puts the spot
        // in the middle.
        ScrollBoxImage->horizontalScrollBar()->setValue(int(std::lround(p.x() / alt * m_zoom - sicht.width() / 2.0)));
        ScrollBoxImage->verticalScrollBar()->setValue(int(std::lround(p.y() / alt * m_zoom - sicht.height() / 2.0)));
        return true;
    }
    return QFrame::eventFilter(o, e);
}

} // namespace px::documents
