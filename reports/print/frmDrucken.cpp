#include "reports/print/frmDrucken.h"

#include "reports/print/frmDruDlg.h"
#include "reports/print/uDruckerListe.h"

#include "base/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace px::reports {

namespace {
const double kZoom[7] = {10, 25, 50, 75, 100, 150, 200};

QString DruckFehler(const QPrinter& p)
{
    const QString ziel = p.outputFileName().isEmpty() ? p.printerName() : p.outputFileName();
    return QStringLiteral("Der Ausdruck auf \"%1\" ist fehlgeschlagen.").arg(ziel);
}
} // namespace

TFormDrucken::TFormDrucken(QWidget* parent)
    : TPXForm(QStringLiteral("FormDrucken"), parent)
{
    setWindowTitle(QStringLiteral("Drucken"));
    auto* layout = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("CBZoomStufe"));
    m_zoom->setToolTip(QStringLiteral("Vorschaugröße"));
    m_zoom->addItems({QStringLiteral("  10% "), QStringLiteral("  25%"), QStringLiteral("  50%"), QStringLiteral("  75%"), QStringLiteral("100%"),
                      QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("Seitenbreite"), QStringLiteral("Ganze Seite")});
    m_zoom->setCurrentIndex(4);
    leiste->addWidget(m_zoom);
    auto* zurueck = new QPushButton(QStringLiteral("<"), this);
    zurueck->setObjectName(QStringLiteral("btnVorherigeSeite"));
    auto* vor = new QPushButton(QStringLiteral(">"), this);
    vor->setObjectName(QStringLiteral("btnNaechsteSeite"));
    auto* einstellungen = new QPushButton(QStringLiteral("&Einstellungen"), this);
    einstellungen->setObjectName(QStringLiteral("btnDruckeinstell"));
    auto* drucken = new QPushButton(QStringLiteral("&Drucken"), this);
    drucken->setObjectName(QStringLiteral("btnDrucken"));
    auto* speichern = new QPushButton(QStringLiteral("Als &PDF speichern..."), this);
    speichern->setObjectName(QStringLiteral("btnSpeichern"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("btnSchliessen"));
    for (QPushButton* b : {zurueck, vor, einstellungen, drucken, speichern, schliessen})
        leiste->addWidget(b);
    leiste->addStretch();
    layout->addLayout(leiste);
    m_vorschauDrucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_vorschau = new QPrintPreviewWidget(m_vorschauDrucker.get(), this);
    m_vorschau->setObjectName(QStringLiteral("Vorschau"));
    layout->addWidget(m_vorschau, 1);
    auto* status = new QStatusBar(this);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(status);
        status->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    m_panels[0]->setAlignment(Qt::AlignRight);
    m_panels[0]->setText(QStringLiteral("Seiten"));
    layout->addWidget(status);

    connect(m_zoom, &QComboBox::currentIndexChanged, this, &TFormDrucken::CBZoomStufeChange);
    connect(zurueck, &QPushButton::clicked, this, &TFormDrucken::BtnVorherigeSeiteClick);
    connect(vor, &QPushButton::clicked, this, &TFormDrucken::BtnNaechsteSeiteClick);
    connect(drucken, &QPushButton::clicked, this, &TFormDrucken::BtnDruckenClick);
    connect(speichern, &QPushButton::clicked, this, &TFormDrucken::BtnSpeichernClick);
    connect(einstellungen, &QPushButton::clicked, this, [this] {
        QPageSetupDialog d(m_vorschauDrucker.get(), this);
        if (d.exec() == QDialog::Accepted)
            m_vorschau->updatePreview();
    });
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(m_vorschau, &QPrintPreviewWidget::paintRequested, this, &TFormDrucken::Malen);
    connect(m_vorschau, &QPrintPreviewWidget::previewChanged, this,
            [this] { m_panels[0]->setText(QStringLiteral("%1 Seite(n)").arg(m_vorschau->pageCount())); });
}

TFormDrucken::~TFormDrucken() = default;

void TFormDrucken::Malen(QPrinter* drucker)
{
    if (!m_bericht)
        return;
    drucker->setFullPage(true);
    QPainter p(drucker);
    const QSizeF seite = drucker->pageLayout().fullRect(QPageLayout::Point).size();
    p.scale(drucker->resolution() / 72.0, drucker->resolution() / 72.0);
    const int n = m_bericht->SeitenZahl(seite);
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            drucker->newPage();
        p.save();
        m_bericht->MaleSeite(p, i, seite);
        p.restore();
    }
}

bool TFormDrucken::Drucke(QPrinter& drucker, int von, int bis)
{
    drucker.setFullPage(true);
    const int kopien = std::max(1, m_druck.kopien);
    drucker.setCopyCount(kopien);
    // Where the printer cannot make copies itself (PDF), each page is repeated.
    const int wiederholen = drucker.supportsMultipleCopies() ? 1 : kopien;
    QPainter p;
    if (!p.begin(&drucker)) {
        MsgBox(DruckFehler(drucker), mtError, mbOk);
        return false;
    }
    const QSizeF seite = drucker.pageLayout().fullRect(QPageLayout::Point).size();
    const int n = m_bericht->SeitenZahl(seite);
    const int erste = von > 0 ? std::min(von, n) : 1, letzte = bis > 0 ? std::min(bis, n) : n;
    bool neu = false;
    p.scale(drucker.resolution() / 72.0, drucker.resolution() / 72.0);
    for (int k = 0; k < wiederholen; ++k)
        for (int i = erste; i <= letzte; ++i) {
            if (neu && !drucker.newPage())
                break;
            neu = true;
            p.save();
            m_bericht->MaleSeite(p, i, seite);
            p.restore();
        }
    if (!p.end() || drucker.printerState() == QPrinter::Error) {
        MsgBox(DruckFehler(drucker), mtError, mbOk);
        return false;
    }
    return true;
}

std::unique_ptr<QPrinter> TFormDrucken::DruckerAusDialog() const { return DruckerFuer(m_druck); }

bool TFormDrucken::PrintReport(shell::TDruckBericht& bericht, int modus)
{
    m_bericht = &bericht;
    m_druck = shell::TDruckDlgArray{};
    m_druck.ausrichtung = bericht.Ausrichtung();
    if (modus != 1 && modus != 2) {
        const TDruckerListe& liste = DruckerListe();
        if (liste.IstPdfDatei(liste.Standard())) {
            // No printer on this system: the print goes into a PDF file the user names.
            m_druck.pdfDatei = PdfDateiWahl() ? PdfDateiWahl()(parentWidget(), QStringLiteral("Ausdruck.pdf")) : QString();
            if (m_druck.pdfDatei.isEmpty())
                return m_gedruckt;
        }
        std::unique_ptr<QPrinter> d = DruckerAusDialog();
        if (!d) {
            MsgBox(QStringLiteral("Es ist kein Drucker eingerichtet."), mtError, mbOk);
            return m_gedruckt;
        }
        if (Drucke(*d, 0, 0))
            m_gedruckt = true;
        return m_gedruckt;
    }
    if (!ExecDruckDialog(m_druck, true, -1, QStringLiteral("Vorschau"), [this] { PreviewReport(); }))
        return m_gedruckt;
    if (m_druck.alles) {
        std::unique_ptr<QPrinter> d = DruckerAusDialog();
        if (d && Drucke(*d, 0, 0))
            m_gedruckt = true;
        return m_gedruckt;
    }
    if (m_druck.seiten) {
        int seite = 0;
        while (NextPrintPage(seite)) {
            std::unique_ptr<QPrinter> d = DruckerAusDialog();
            if (d && Drucke(*d, seite, seite))
                m_gedruckt = true;
        }
    }
    return m_gedruckt;
}

void TFormDrucken::PreviewReport()
{
    if (!m_bericht)
        return;
    m_vorschauDrucker->setPageOrientation(m_druck.ausrichtung == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_panels[1]->setText(QStringLiteral("S1"));
    // Above the print dialog, which stays open behind it.
    setWindowModality(Qt::ApplicationModal);
    // The screen's size first: without a window manager "maximized" alone keeps the small default size.
    if (QScreen* s = parentWidget() ? parentWidget()->screen() : screen())
        setGeometry(s->availableGeometry());
    showMaximized();
    m_vorschau->updatePreview();
}

void TFormDrucken::CBZoomStufeChange(int index)
{
    if (index >= 0 && index < 7) {
        m_vorschau->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_vorschau->setZoomFactor(kZoom[index] / 100.0);
    } else if (index == 7) {
        m_vorschau->fitToWidth();
    } else if (index == 8) {
        m_vorschau->fitInView();
    }
}

void TFormDrucken::BtnVorherigeSeiteClick()
{
    m_vorschau->setCurrentPage(m_vorschau->currentPage() - 1);
    m_panels[1]->setText(QStringLiteral("S%1").arg(m_vorschau->currentPage()));
}

void TFormDrucken::BtnNaechsteSeiteClick()
{
    m_vorschau->setCurrentPage(m_vorschau->currentPage() + 1);
    m_panels[1]->setText(QStringLiteral("S%1").arg(m_vorschau->currentPage()));
}

void TFormDrucken::BtnDruckenClick()
{
    if (!m_bericht)
        return;
    // The preview's printer is a screen stand-in: the job goes to the chosen printer.
    std::unique_ptr<QPrinter> d = DruckerAusDialog();
    if (d && Drucke(*d, 0, 0))
        m_gedruckt = true;
}

void TFormDrucken::BtnSpeichernClick()
{
    if (!m_bericht || !PdfDateiWahl())
        return;
    const QString datei = PdfDateiWahl()(this, QStringLiteral("Ausdruck.pdf"));
    if (datei.isEmpty())
        return;
    std::unique_ptr<QPrinter> d = PdfDrucker(datei);
    d->setPageOrientation(m_vorschauDrucker->pageLayout().orientation());
    const int kopien = m_druck.kopien;
    m_druck.kopien = 1;
    Drucke(*d, 0, 0);
    m_druck.kopien = kopien;
}

bool PrintReport(shell::TDruckBericht& bericht, int modus)
{
    TFormDrucken fenster(QApplication::activeWindow());
    return fenster.PrintReport(bericht, modus);
}

} // namespace px::reports
