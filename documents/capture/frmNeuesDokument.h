#pragma once
// The capture wizard (TdlgDokumentErfassen): a file (stored as a copy or only linked), its title,
// date, note and type, its folders, search words and links. The same wizard edits a document.
#include "documents/capture/uDokumentSpeichern.h"
#include "documents/store/uDokumentFilter.h"
#include "platform/scanner/Scanner.h"

#include "shell/global/uPXForm.h"

#include <QDialog>
#include <QImage>
#include <QMap>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace px::documents {

class TFrameDokumentOrdner;
class TFrameDokumentVorschau;
class TFrameDokumentZuordnung;
class TFrameKeywords;

class TdlgDokumentErfassen : public shell::TPXForm {
    Q_OBJECT
public:
    enum Seite { TabStart, TabOrdner, TabKeywords, TabZuordnung };

    explicit TdlgDokumentErfassen(QWidget* parent = nullptr);
    ~TdlgDokumentErfassen() override;
    void Reset();
    void SetDatei(const QString& pfad);
    void SelectOrdner(int ordnerId);
    void SetZuordnungen(const TDokumentFilter& filter);
    int GetDokumentArtID() const;
    void SetDokumentArtID(int id);
    void DokumentLaden(int id);
    // Stores the document; false (with the reason shown) when nothing was stored.
    bool DokumentSpeichern();
    // "Weiter": false with the page's message when the page may not be left.
    bool QueryCanGoNext();
    bool Weiter();
    void Zurueck();
    // "Fertigstellen" on the last page: saves and closes; stays open when saving failed.
    void Fertigstellen();
    int Seite() const;
    int DokumentID() const { return m_id; }
    void QuelleGewaehlt();
    // A page from the scanner of the source list's entry, with the options asked before; on a
    // worker thread behind a progress window whose cancel ends the read.
    bool Scannen(const QString& geraet, const QString& modus, int dpi);
    // A scanned page as the document's content.
    void SetScan(const QImage& bild);
    // The options dialog of ours (mode and resolution); false when cancelled.
    static bool ScanOptionenFragen(QString& modus, int& dpi, QWidget* parent);
    // Extra device options for every scan (the tests' read errors and delays).
    static QMap<QString, QVariant>& ScanExtras();

    QComboBox* cmbQuelle = nullptr;
    QPushButton* btnErfassen = nullptr;
    QCheckBox* cbVerknuepfung = nullptr;
    TFrameDokumentVorschau* FrameVorschau = nullptr;
    QLineEdit* dfDokumentName = nullptr;
    QLineEdit* dfDokumentDatum = nullptr;
    QPlainTextEdit* dfFreitext = nullptr;
    QComboBox* cmbDokumentArt = nullptr;
    TFrameDokumentOrdner* FrameDokumentOrdner = nullptr;
    TFrameKeywords* FrameKeywords = nullptr;
    TFrameDokumentZuordnung* FrameZuordnung = nullptr;
    QStackedWidget* Seiten = nullptr;
    QLabel* lblKopf = nullptr;
    QLabel* lblHilfe = nullptr; // the help text of the group being filled in
    // Shows the help of the page, or of the group the field belongs to.
    void HilfeZeigen(QWidget* feld);
    QPushButton *btnZurueck = nullptr, *btnWeiter = nullptr, *btnFertig = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // Ended before the widgets go, which lose their focus while they are destroyed.
    QMetaObject::Connection m_fokus;
    void SeiteZeigen(int seite);
    void ArtenFuellen();
    int m_id = 0;
    QString m_datei;
    bool m_gewaehlt = false, m_neu = false;
    QImage m_scan;
    int m_vorherigeQuelle = 0;
};

// One page from a SANE device on a worker thread behind a progress window whose cancel ends the
// read; a failure other than the cancel is told to the user.
bool ScanMitFortschritt(QWidget* parent, const QString& geraet, const platform::ScanOptions& optionen, QImage& bild);

// A new document, preset with a folder, a file and a list's objects: its ID, 0 when cancelled, -1
// when the question about many links was cancelled.
int ExecDokumentErfassen(int ordnerId, const QString& datei, const TDokumentFilter* filter);
bool ExecDokumentBearbeiten(int dokumentId);
// The wizard while it is shown (tests drive it through this).
TdlgDokumentErfassen* OffeneErfassung();

} // namespace px::documents
