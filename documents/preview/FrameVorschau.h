#pragma once
// The preview of a document's file (TFrameDokumentVorschau): pictures zoomable, PDF pages drawn by
// poppler, text files as plain text, anything else "Keine Vorschau verfügbar" with a button that
// opens the file through the desktop. No file is ever run or embedded. A request waits 500 ms and
// replaces a pending one, so moving through a list loads one file per pause. Needs no database:
// a document's path is looked up by the caller's hook.
#include <QFrame>
#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTextBrowser;

namespace Poppler {
class Document;
}

namespace px::documents {

enum class VorschauArt { Keine, Bild, Pdf, Text };
// What the preview makes of a file, by its content (pictures), extension (PDF) and type (text).
VorschauArt VorschauArtVon(const QString& pfad);

constexpr double ZoomMin = 0.01, ZoomMax = 5.0625;

class TFrameDokumentVorschau : public QFrame {
    Q_OBJECT
public:
    explicit TFrameDokumentVorschau(QWidget* parent = nullptr);
    ~TFrameDokumentVorschau() override;

    // The path of a stored document's file; installed by the program (empty: documents can't be shown).
    static std::function<QString(int dokumentId)>& DokumentPfad();
    // Opens a file through the desktop (never runs it).
    static std::function<void(const QString& pfad)>& DateiOeffnen();

    void Clear();
    void ShowDatei(const QString& pfad);
    void ShowDokument(int dokumentId);
    void ShowPicture(const QImage& bild);
    void SetZoom(double faktor);
    void ZoomIn();
    void ZoomOut();
    void ZoomFit();
    double Zoom() const { return m_zoom; }
    // Loads what is pending now (the timer's work).
    void Laden();
    VorschauArt Art() const { return m_art; }
    int Ladevorgaenge() const { return m_ladevorgaenge; }
    int PdfSeiten() const;
    void PdfSeite(int seite);
    int AktuelleSeite() const { return m_seite; }
    const QImage& Bild() const { return m_bild; }

    QTimer* tmrVorschau = nullptr;
    QStackedWidget* pnlClient = nullptr;
    QScrollArea* ScrollBoxImage = nullptr;
    QLabel* imgVorschau = nullptr;
    QTextBrowser* txtVorschau = nullptr;
    QFrame* pnlKeineVorschau = nullptr;
    QPushButton* btnOeffnen = nullptr;
    QFrame* pnlPdf = nullptr;
    QLabel* lblSeite = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ZeigeBild();
    QString m_pfad, m_angezeigt;
    int m_dokument = 0;
    double m_zoom = 1.0;
    bool m_fit = true;
    QImage m_bild;
    VorschauArt m_art = VorschauArt::Keine;
    int m_ladevorgaenge = 0;
    std::unique_ptr<Poppler::Document> m_pdf;
    int m_seite = 0;
};

} // namespace px::documents
