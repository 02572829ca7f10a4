/*
 * Shows the contacts list with its check column and the choice of postal address, and drives the
 * import from the assistant. Showing the page loads the list model anew; the assistant's finishing
 * step finds the frame among its children, checks the selection there and starts the import. The
 * selection lives in the model, so a reload drops it.
 */
#include "exchange/contacts/frmFrameImportOutlook.h"

#include "base/MsgBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace px::exchange {

TFrameImportOutlook::TFrameImportOutlook(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameImportOutlook"));
    m_liste = new TKontaktListe(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Wählen Sie die Kontakte aus, die als Adressen übernommen werden sollen:"), this));
    tblOutlookAdressen = new QTableView(this);
    tblOutlookAdressen->setObjectName(QStringLiteral("tblOutlookAdressen"));
    tblOutlookAdressen->setModel(m_liste);
    tblOutlookAdressen->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblOutlookAdressen->setSelectionMode(QAbstractItemView::SingleSelection);
    tblOutlookAdressen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblOutlookAdressen->verticalHeader()->hide();
    tblOutlookAdressen->horizontalHeader()->setStretchLastSection(true);
    tblOutlookAdressen->setColumnWidth(0, 60);
    l->addWidget(tblOutlookAdressen, 1);
    // Edit triggers are off, so a double click anywhere in the row switches its check mark.
    connect(tblOutlookAdressen, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { m_liste->Toggle(i.row()); });
    rbPrivarAnschrift = new QRadioButton(QStringLiteral("Privatanschrift verwenden"), this);
    rbPrivarAnschrift->setObjectName(QStringLiteral("rbPrivarAnschrift"));
    rbFirmenanschrift = new QRadioButton(QStringLiteral("Firmenanschrift verwenden"), this);
    rbFirmenanschrift->setObjectName(QStringLiteral("rbFirmenanschrift"));
    // With this default ImportSelected passes false for firmenanschrift.
    rbPrivarAnschrift->setChecked(true);
    l->addWidget(rbPrivarAnschrift);
    l->addWidget(rbFirmenanschrift);
}

int TFrameImportOutlook::LoadContacts()
{
    const int rc = m_liste->LoadContacts();
    // A missing connection has already been reported by Connect, and an empty source just leaves
    // an empty list, so a message appears for the read error alone.
    if (rc == KontaktListe::FehlerBeimListen)
        MsgBox(QStringLiteral("Die Kontakte konnten nicht gelesen werden:\r\n") + m_liste->Fehlertext(), mtError, mbOk);
    return rc;
}

bool TFrameImportOutlook::ImportSelected() { return m_liste->ImportSelected(rbFirmenanschrift->isChecked()); }

void TFrameImportOutlook::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reloading on them would clear the marks the user has set.
    if (!e->spontaneous())
        LoadContacts();
}

void KontakteSeiteFuellen(QWidget* seite)
{
    // A page without a layout gets no frame; otherwise the page owns it as its parent.
    if (QLayout* l = seite->layout())
        l->addWidget(new TFrameImportOutlook(seite));
}

bool KontakteAusAssistent(QWidget* assistent)
{
    // The frame is found by its type, so the assistant need not know it; without an assistant or a
    // frame the answer is false.
    auto* f = assistent ? assistent->findChild<TFrameImportOutlook*>() : nullptr;
    if (!f)
        return false;
    if (f->CountSelected() == 0) {
        MsgBox(QStringLiteral("Bitte wählen Sie erst eine oder mehrere Adressen aus."), mtInformation, mbOk);
        return false;
    }
    // No and Cancel both end here with false, before anything is written.
    if (f->CountSelectedExisting() > 0 &&
        MsgBox(QStringLiteral("Sie haben eine oder mehrere Adressen zum Import ausgewählt, die bereits in Ihrer Datenbank vorhanden sind.\r\n"
                              "Möchten Sie den Import trotzdem beginnen?"),
               mtConfirmation, mbYesNoCancel) != mrYes)
        return false;
    return f->ImportSelected();
}

} // namespace px::exchange
