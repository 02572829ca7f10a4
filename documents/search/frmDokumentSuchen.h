#pragma once
// The search dialog "Dokument suchen": a search term and, in its detail part, the type and
// conditions on search words. Kept for the program's run so the last search is offered again.
#include "documents/search/uDokumentSuche.h"

#include "shell/global/uPXForm.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace px::documents {

class TFrameKeywordEdit;

class TdlgDokumentSuchen : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TdlgDokumentSuchen(QWidget* parent = nullptr);
    void SetDetails(bool an);
    bool Details() const { return m_details; }
    // The request from the fields: only visible editors take part.
    TSuchAnfrage Anfrage() const;
    void ArtGewaehlt();
    QList<TFrameKeywordEdit*> Editoren() const { return m_editoren; }

    QLineEdit* dfSuchbegriff = nullptr;
    QPushButton* pbDetailssuche = nullptr;
    QFrame* pnlDetailSuche = nullptr;
    QComboBox* cmbDokumentArt = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<TFrameKeywordEdit*> m_editoren;
    QList<int> m_editorArt;
    bool m_details = true;
};

// The dialog of the program's run (created on first use); nullptr before.
TdlgDokumentSuchen* DokumentSuchenDialog();
// Shows the dialog: the number of hits, -1 when cancelled.
int ExecDokumentSuchen();
// The search from the dialog's fields; -2 when there is no dialog.
int DokumentSuchen();
// Frees the dialog (a database closes).
void DokumentSuchenFreigeben();

} // namespace px::documents
