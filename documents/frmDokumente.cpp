/*
 * Builds the document management page and ties its parts together. The focused folder filters the
 * document list, and the selected document fills the details: preview, keywords and assignments.
 * Commands arrive as anchor names from the shared workspace menu, are dispatched in
 * ArbeitsbereichClick, and the menu is rebuilt afterwards because its enabled entries depend on
 * the selection. Splitter positions are kept in the user settings as shares of the whole, not as
 * pixels, so they fit another window size. Printing and exporting work on the document's file path
 * through two free functions that report failure by their result.
 */
#include "documents/frmDokumente.h"

#include "base/MsgBox.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "documents/folders/FrameOrdner.h"
#include "documents/links/FrameDMSZuordnung.h"
#include "documents/preview/FrameVorschau.h"
#include "documents/store/FrameDokumentTabelle.h"
#include "documents/types/FrameKeyword.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/settings/uObjUser.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <poppler/qt6/poppler-qt6.h>

namespace px::documents {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormDokumente, &TFormDokumente::pnlFormWindow>;

// A share that was never stored, or was stored as 0, falls back to the default: Anteil(0, 0.25)
// gives 0.25, Anteil(0.4, 0.25) gives 0.4.
double Anteil(double wert, double vorgabe) { return wert > 0 ? wert : vorgabe; }

// The path stays empty without a database or a valid ID.
QString DokumentPfad(int id)
{
    QString pfad;
    if (GlobalDatabase && id > 0)
        TBaseDzo::Create<TdzoDokumente>(GlobalDatabase)->GetDokumentPfad(id, pfad);
    return pfad;
}

} // namespace

// Turns the file into images first and starts painting only afterwards, so a locked PDF, an
// unreadable image or another kind of file returns false before anything reaches the printer.
bool DokumentDrucken(const QString& pfad, QPrinter& drucker)
{
    QList<QImage> seiten;
    if (VorschauArtVon(pfad) == VorschauArt::Pdf) {
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(pfad);
        if (!pdf || pdf->isLocked())
            return false;
        for (int i = 0; i < pdf->numPages(); ++i)
            if (std::unique_ptr<Poppler::Page> p{pdf->page(i)})
                seiten << p->renderToImage(150, 150);
    } else if (VorschauArtVon(pfad) == VorschauArt::Bild) {
        seiten << QImage(pfad);
    }
    if (seiten.isEmpty() || seiten.first().isNull())
        return false;
    QPainter maler(&drucker);
    for (int i = 0; i < seiten.size(); ++i) {
        // The printer already stands on its first page when painting begins; a new page before
        // image 0 would print a blank sheet.
        if (i > 0)
            drucker.newPage();
        const QRect ziel = maler.viewport();
        QSize groesse = seiten[i].size();
        // Enlarges or shrinks to the largest size that fits undistorted: an image of 1000 x 500 on
        // a page of 2000 x 3000 becomes 2000 x 1000, placed at the top left.
        groesse.scale(ziel.size(), Qt::KeepAspectRatio);
        maler.drawImage(QRect(ziel.topLeft(), groesse), seiten[i]);
    }
    return true;
}

// QSaveFile writes to a temporary file and replaces the target only in commit, so a failed export
// leaves an existing file at the target as it was.
bool DateiExportieren(const QString& quelle, const QString& ziel)
{
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        return false;
    QSaveFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly))
        return false;
    while (!ein.atEnd()) {
        // Copies in blocks of 65536 bytes to keep large documents out of memory; a file of 150000
        // bytes takes two full blocks and one of 18928.
        const QByteArray block = ein.read(1 << 16);
        // An empty block alone is no failure; only together with an error on the source does it
        // abort the export.
        if (block.isEmpty() && ein.error() != QFileDevice::NoError) {
            aus.cancelWriting();
            return false;
        }
        if (aus.write(block) != block.size()) {
            aus.cancelWriting();
            return false;
        }
    }
    return aus.commit();
}

// The splitters are nested: folders on the left, on the right the list above the details, and in
// the details the preview beside keywords above assignments. The order in which children are
// created fixes their index in the splitter, on which ArrangePanels and ProportionenSpeichern
// rely.
TFormDokumente::TFormDokumente(QWidget* parent) : TPXForm(QStringLiteral("FormDokumente"), parent)
{
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("pnlFormWindow"), QStringLiteral("Dokumentenverwaltung"));
    pnlFormWindow = frame.Panel;
    QVBoxLayout* v = frame.Column;

    SplitterOrdner = new QSplitter(Qt::Horizontal, pnlFormWindow);
    FrameDokumentOrdner = new TFrameDokumentOrdner(SplitterOrdner);
    SplitterDetails = new QSplitter(Qt::Vertical, SplitterOrdner);
    FrameDokumente = new TFrameDokumente(SplitterDetails);
    FrameDokumente->SetShowMenuZuordnen(false);
    FrameDokumente->SetShowMenuZuordnungAufheben(false);
    // With the details hidden a double click shows them; with them shown it opens the document.
    FrameDokumente->OnDoppelklick = [this] {
        if (DetailsSichtbar())
            FrameDokumente->DokumentOeffnen();
        else
            ArbeitsbereichClick(QStringLiteral("mDetails"));
    };
    pnlDetails = new QWidget(SplitterDetails);
    pnlDetails->setObjectName(QStringLiteral("pnlDetails"));
    auto* d = new QVBoxLayout(pnlDetails);
    d->setContentsMargins(0, 0, 0, 0);
    SplitterVorschau = new QSplitter(Qt::Horizontal, pnlDetails);
    FrameVorschau = new TFrameDokumentVorschau(SplitterVorschau);
    SplitterKeywords = new QSplitter(Qt::Vertical, SplitterVorschau);
    FrameKeywords = new TFrameKeywords(SplitterKeywords);
    FrameKeywords->SetEditMode(false);
    FrameZuordnung = new TFrameDokumentZuordnung(SplitterKeywords);
    FrameZuordnung->SetEditierbar(false);
    FrameZuordnung->SetDoppelklickOeffnet(true);
    d->addWidget(SplitterVorschau);
    v->addWidget(SplitterOrdner, 1);

    connect(FrameDokumentOrdner, &TFrameDokumentOrdner::OrdnerGewechselt, this, [this](int id) {
        FrameDokumente->SetFilterOrdner(id);
        FrameDokumente->Refresh(0);
        TObjHistory& h = TObjHistory::Instance();
        // The history is touched only while this page is the current one; otherwise a folder
        // change here would alter the entry of another page. The folder goes into the second
        // parameter, which ShowPage receives as ordnerId.
        if (h.IsCurrentPanel(pnlFormWindow)) {
            h.SetParam2(id);
            h.AddHistory(pnlFormWindow);
        }
    });
    connect(FrameDokumente, &TFrameDokumente::DokumentGewechselt, this, [this] {
        DetailsAktualisieren();
        // The workspace menu is shared by the pages, so a hidden page must not replace its
        // contents.
        if (pnlFormWindow->isVisible())
            ArbeitsbereichAufbauen();
    });
    for (QSplitter* s : {SplitterOrdner, SplitterDetails, SplitterVorschau, SplitterKeywords})
        connect(s, &QSplitter::splitterMoved, this, [this] { ProportionenSpeichern(); });
    // A folder focused before the connect above has not reached the list, so filter and contents
    // are set once by hand.
    FrameDokumente->SetFilterOrdner(FrameDokumentOrdner->GetFocusedOrdnerID());
    FrameDokumente->Refresh(0);
}

TFormDokumente::~TFormDokumente() { Page::Unregister(this); }

// Asks whether the panel itself was hidden. isVisible would also be false while the surrounding
// page is not shown, although the details are switched on.
bool TFormDokumente::DetailsSichtbar() const { return !pnlDetails->isHidden(); }

// The history entry is set up before a folder is focused, because focusing signals
// OrdnerGewechselt, whose handler writes the folder into the current entry. Without a folder ID
// the root is focused and expanded.
void TFormDokumente::ShowPage(int parameter, int ordnerId)
{
    SetCurrentFormName(QStringLiteral("FormDokumente"));
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Dokumentenverwaltung"), [](qintptr p, qintptr o) { Page::Show(int(p), int(o)); });
    h.SetParam(parameter);
    h.SetParam2(ordnerId);
    h.SetRefreshProc(Page::OnForm(&TFormDokumente::RefreshPage));
    h.AddHistory(pnlFormWindow);
    pnlDetails->setVisible(ObjUser().GetDMSZeigeDetails());
    ArrangePanels();
    if (ordnerId > 0)
        FrameDokumentOrdner->FocusOrdner(ordnerId, false);
    else
        FrameDokumentOrdner->FocusOrdner(1, true);
    ArbeitsbereichAufbauen();
    ShowHelpTopic(QStringLiteral("Dokumentenverwaltung"));
}

void TFormDokumente::RefreshPage()
{
    FrameDokumente->Refresh(0);
    DetailsAktualisieren();
}

void TFormDokumente::DetailsAktualisieren()
{
    const int id = FrameDokumente->GetDokumentID();
    // Hidden details are cleared even with a document selected, so nothing is loaded unseen.
    // Whoever shows the panel has to call this again, as the mDetails command does.
    if (id > 0 && DetailsSichtbar()) {
        FrameVorschau->ShowDokument(id);
        FrameKeywords->SetDokument(id);
        FrameZuordnung->ZuordnungenLaden(id);
    } else {
        FrameVorschau->Clear();
        FrameKeywords->Clear();
        FrameZuordnung->Clear();
    }
}

// Turns the stored shares into pixel sizes. The second part is the remainder, so rounding loses no
// pixel: a width of 1200 with a share of 0.25 gives 300 and 900.
void TFormDokumente::ArrangePanels()
{
    const TObjUser& u = ObjUser();
    const double ordner = Anteil(u.GetDMSOrdnerWidth(), 0.25);
    // A folder share of 1 or more would leave nothing for the list; all the splitters then keep
    // their present sizes.
    if (ordner >= 1.0)
        return;
    // A splitter not laid out yet can be very small; the minimum keeps the shares from being
    // rounded away. A width of 0 counts as 400 and gives 100 and 300 at 0.25.
    const int breite = qMax(SplitterOrdner->width(), 400);
    SplitterOrdner->setSizes({int(breite * ordner), breite - int(breite * ordner)});
    const int hoehe = qMax(SplitterDetails->height(), 300);
    const double details = Anteil(u.GetDMSDetailsHeight(), 0.33);
    SplitterDetails->setSizes({hoehe - int(hoehe * details), int(hoehe * details)});
    const double vorschau = Anteil(u.GetDMSPreviewWidth(), 0.5);
    const int dBreite = qMax(SplitterVorschau->width(), 300);
    SplitterVorschau->setSizes({int(dBreite * vorschau), dBreite - int(dBreite * vorschau)});
    const double kw = Anteil(u.GetDMSKeywordsHeight(), 0.5);
    const int dHoehe = qMax(SplitterKeywords->height(), 100);
    SplitterKeywords->setSizes({int(dHoehe * kw), dHoehe - int(dHoehe * kw)});
}

// The reverse of ArrangePanels, run when a splitter handle is moved: sizes of 300 and 900 are
// stored as 0.25. An empty splitter yields 0.0, which Anteil later replaces by the default.
void TFormDokumente::ProportionenSpeichern()
{
    TObjUser& u = ObjUser();
    auto teil = [](QSplitter* s, int i) {
        int summe = 0;
        for (int g : s->sizes())
            summe += g;
        return summe > 0 ? double(s->sizes().at(i)) / summe : 0.0;
    };
    u.SetDMSOrdnerWidth(teil(SplitterOrdner, 0));
    // While the details are hidden their sizes say nothing about the user's layout, so the shares
    // stored last are kept for the next time they are shown.
    if (DetailsSichtbar()) {
        // Index 1, since the stored height belongs to the details, the lower part.
        u.SetDMSDetailsHeight(teil(SplitterDetails, 1));
        u.SetDMSPreviewWidth(teil(SplitterVorschau, 0));
        u.SetDMSKeywordsHeight(teil(SplitterKeywords, 0));
    }
}

// Replaces the menu completely. The anchor names given here must match those compared in
// ArbeitsbereichClick; an anchor unknown there is reported as not handled.
void TFormDokumente::ArbeitsbereichAufbauen()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormDokumente> self(this);
    // The menu object is shared and can still hold this handler when the form is gone; the
    // QPointer is then null and the click counts as not handled.
    w.Clear([self](QObject*, const QString& anker, bool& handled) { handled = self && self->ArbeitsbereichClick(anker); }, this);
    const int n = FrameDokumente->GetSelectedCount();
    // Editing, opening, printing and exporting need exactly one selected document, deleting at
    // least one.
    const bool eins = n == 1;
    w.AddItemEx(-1, QString(), QStringLiteral("Dokument"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("mErfassen"), QStringLiteral("Erfassen"), true, true);
    w.AddItemEnabled(43, QStringLiteral("mBearbeiten"), QStringLiteral("Bearbeiten"), true, eins);
    w.AddItemEnabled(52, QStringLiteral("mOeffnen"), QStringLiteral("Öffnen"), true, eins);
    w.AddItemEnabled(44, QStringLiteral("mLoeschen"), QStringLiteral("Löschen"), true, n > 0);
    w.AddItemEx(-1, QString(), QStringLiteral("Ordner"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("mOrdnerErstellen"), QStringLiteral("Erstellen"), true, true);
    w.AddItemEnabled(43, QStringLiteral("mOrdnerBearbeiten"), QStringLiteral("Umbenennen"), true, true);
    w.AddItemEnabled(44, QStringLiteral("mOrdnerLoeschen"), QStringLiteral("Löschen"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Aktionen"), true, 0);
    w.AddItemEnabled(45, QStringLiteral("mDokumentSuchen"), QStringLiteral("Suchen..."), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mDetails"), DetailsSichtbar() ? QStringLiteral("Details ausblenden") : QStringLiteral("Details einblenden"), true,
                     true);
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mDrucken"), QStringLiteral("Drucken..."), true, eins);
    w.AddItemEnabled(0, QStringLiteral("mVorschau"), QStringLiteral("Seitenvorschau..."), true, eins);
    w.AddItemEx(-1, QString(), QStringLiteral("Export"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mExport"), QStringLiteral("Dokument..."), true, eins);
    w.SetTitle(QStringLiteral("Dokumente"));
    w.Render();
}

// Also called directly by the double click on the list. An unknown anchor returns false without
// rebuilding the menu; after a known one the menu is rebuilt, which also switches the caption
// between showing and hiding the details.
bool TFormDokumente::ArbeitsbereichClick(const QString& anker)
{
    if (anker == QLatin1String("mErfassen")) {
        const int id = FrameDokumente->NeuesDokument();
        if (id > 0)
            LocateDokument(id);
    } else if (anker == QLatin1String("mBearbeiten")) {
        FrameDokumente->DokumentBearbeiten();
    } else if (anker == QLatin1String("mOeffnen")) {
        FrameDokumente->DokumentOeffnen();
    } else if (anker == QLatin1String("mLoeschen")) {
        FrameDokumente->DokumenteLoeschen(false);
    } else if (anker == QLatin1String("mDrucken") || anker == QLatin1String("mVorschau")) {
        Drucken(anker == QLatin1String("mVorschau"));
    } else if (anker == QLatin1String("mOrdnerErstellen")) {
        FrameDokumentOrdner->NeuerOrdnerBefehl();
    } else if (anker == QLatin1String("mOrdnerBearbeiten")) {
        FrameDokumentOrdner->UmbenennenBefehl();
    } else if (anker == QLatin1String("mOrdnerLoeschen")) {
        FrameDokumentOrdner->LoeschenBefehl();
    } else if (anker == QLatin1String("mDokumentSuchen")) {
        FrameDokumentOrdner->Suchen();
    } else if (anker == QLatin1String("mDetails")) {
        // The user setting leads and the panel follows it. The panel must be switched before sizes
        // and contents are set, because DetailsAktualisieren fills only visible details.
        ObjUser().SetDMSZeigeDetails(!ObjUser().GetDMSZeigeDetails());
        pnlDetails->setVisible(ObjUser().GetDMSZeigeDetails());
        ArrangePanels();
        DetailsAktualisieren();
    } else if (anker == QLatin1String("mExport")) {
        Exportieren();
    } else {
        return false;
    }
    ArbeitsbereichAufbauen();
    return true;
}

// Looks in the current list first. If the document is not there, its folder is looked up and
// focused; the signal reloads the list through the handler in the constructor, and only then can
// the second search find the document.
void TFormDokumente::LocateDokument(int dokumentId)
{
    if (FrameDokumente->LocateDokument(dokumentId))
        return;
    const int ordner = TBaseDzo::Create<TdzoDokumente>(GlobalDatabase)->GetOrdnerID(dokumentId, FrameDokumentOrdner->GetFocusedOrdnerID());
    if (ordner > 0 && FrameDokumentOrdner->FocusOrdner(ordner, false))
        FrameDokumente->LocateDokument(dokumentId);
}

void TFormDokumente::Exportieren()
{
    const int id = FrameDokumente->GetDokumentID();
    if (id <= 0) {
        MsgBox(QStringLiteral("Bitte wählen Sie zuerst ein Dokument aus."), mtInformation, mbOk);
        return;
    }
    const QString pfad = DokumentPfad(id);
    const QString ext = QFileInfo(pfad).suffix();
    // Both placeholders take the same extension: "pdf" gives the filter "*.pdf (*.pdf)". A file
    // without an extension gets "*".
    const QString filter = ext.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.%1 (*.%1)").arg(ext);
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dlg(this, QString(), start, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(ext);
    dlg.selectFile(QFileInfo(pfad).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    if (!DateiExportieren(pfad, dlg.selectedFiles().first()))
        MsgBox(QStringLiteral("Die Datei konnten nicht gespeichert werden."), mtInformation, mbOk);
}

// Does nothing without a selected document. Only PDF and image files can be rendered here; for
// other kinds the user is referred to the program that opens them.
void TFormDokumente::Drucken(bool vorschau)
{
    const int id = FrameDokumente->GetDokumentID();
    if (id <= 0)
        return;
    const QString pfad = DokumentPfad(id);
    const VorschauArt art = VorschauArtVon(pfad);
    if (art != VorschauArt::Pdf && art != VorschauArt::Bild) {
        MsgBox(QStringLiteral("Dieses Dokument kann nicht gedruckt werden. Öffnen Sie es mit \"Öffnen\" in seinem Programm."), mtInformation, mbOk);
        return;
    }
    QPrinter drucker(QPrinter::HighResolution);
    bool ok = true;
    if (vorschau) {
        QPrintPreviewDialog dlg(&drucker, this);
        // The preview may ask for painting more than once, for instance after a change of the page
        // layout; ok then holds the result of the last run. Capturing by reference works because
        // exec returns before the local variables end.
        connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* p) { ok = DokumentDrucken(pfad, *p); });
        dlg.exec();
    } else {
        QPrintDialog dlg(&drucker, this);
        // A cancelled print dialog is no failure and shows no message.
        if (dlg.exec() != QDialog::Accepted)
            return;
        ok = DokumentDrucken(pfad, drucker);
    }
    if (!ok)
        MsgBox(QStringLiteral("Das Dokument konnte nicht gedruckt werden."), mtInformation, mbOk);
}

TFormDokumente* FormDokumente() { return Page::Form(); }

namespace frmDokumente {
QWidget* generateForm() { return Page::Generate(); }
void destroyForm() { Page::Destroy(); }
// The same Page::Show that a history entry replays with its two stored parameters.
void showForm(int parameter, int ordnerId) { Page::Show(parameter, ordnerId); }
} // namespace frmDokumente

} // namespace px::documents
