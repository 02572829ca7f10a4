#pragma once
// The document management page (TFormDokumente, history name "Dokumentenverwaltung"): the folder
// tree, the list of the focused folder's documents and, below it, the selected document's preview,
// search-word values and links.
#include "shell/global/uPXForm.h"

class QPrinter;
class QSplitter;

namespace px::documents {

class TFrameDokumente;
class TFrameDokumentOrdner;
class TFrameDokumentVorschau;
class TFrameKeywords;
class TFrameDokumentZuordnung;

class TFormDokumente : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnDokumentenverwaltung";

    explicit TFormDokumente(QWidget* parent = nullptr);
    ~TFormDokumente() override;

    void ShowPage(int parameter, int ordnerId);
    void RefreshPage();
    void DetailsAktualisieren();
    void ArbeitsbereichAufbauen();
    // The page's work-area anchors; false for an anchor that is not the page's.
    bool ArbeitsbereichClick(const QString& anker);
    void LocateDokument(int dokumentId);
    bool DetailsSichtbar() const;
    // Copies the selected document's file to a chosen place (through a temporary file).
    void Exportieren();
    // Prints the selected document's picture or PDF pages; with a preview first when asked.
    void Drucken(bool vorschau);

    QWidget* pnlFormWindow = nullptr;
    TFrameDokumentOrdner* FrameDokumentOrdner = nullptr;
    TFrameDokumente* FrameDokumente = nullptr;
    QWidget* pnlDetails = nullptr;
    TFrameDokumentVorschau* FrameVorschau = nullptr;
    TFrameKeywords* FrameKeywords = nullptr;
    TFrameDokumentZuordnung* FrameZuordnung = nullptr;
    QSplitter *SplitterOrdner = nullptr, *SplitterDetails = nullptr, *SplitterVorschau = nullptr, *SplitterKeywords = nullptr;

private:
    void ArrangePanels();
    void ProportionenSpeichern();
};

TFormDokumente* FormDokumente();

// Prints the pages of a picture or PDF file, each fitted to the page; false for other files.
bool DokumentDrucken(const QString& pfad, QPrinter& drucker);

// Copies a file to the target through a temporary file beside it; false when any step failed
// (the target then stays as it was).
bool DateiExportieren(const QString& quelle, const QString& ziel);

namespace frmDokumente {
QWidget* generateForm();
void destroyForm();
void showForm(int parameter, int ordnerId);
} // namespace frmDokumente

} // namespace px::documents
