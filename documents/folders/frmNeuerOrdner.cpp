/*
 * Asks for a folder name in a modal dialog and stores the answer. The dialog itself knows no
 * database: it hands the typed text to a check function given to it and closes as accepted only
 * when that function has no objection. NeuerOrdner and OrdnerUmbenennen supply the check, prefill
 * the field, run the dialog and write through uOrdnerLogik only after acceptance, so cancelling
 * changes nothing.
 */
#include "documents/folders/frmNeuerOrdner.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "documents/folders/uOrdnerLogik.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::documents {

TFormNeuerOrdner::TFormNeuerOrdner(std::function<QString(const QString&)> pruefen, QWidget* parent)
    : TPXForm(QStringLiteral("FormNeuerOrdner"), parent), m_pruefen(std::move(pruefen))
{
    setObjectName(QStringLiteral("FormNeuerOrdner"));
    setWindowTitle(QStringLiteral("Neuen Ordner erstellen"));
    auto* lay = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Name:"), this);
    dfName = new QLineEdit(this);
    dfName->setObjectName(QStringLiteral("dfName"));
    // The same limit to which OrdnerAnlegen and OrdnerNameSpeichern cut the name, so the name that
    // was checked is also the one stored.
    dfName->setMaxLength(OrdnerNameLaenge);
    label->setBuddy(dfName);
    zeile->addWidget(label);
    zeile->addWidget(dfName, 1);
    lay->addLayout(zeile);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    pbOk = new QPushButton(QStringLiteral("&Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setDefault(true);
    pbAbbruch = new QPushButton(QStringLiteral("A&bbrechen"), this);
    pbAbbruch->setObjectName(QStringLiteral("pbAbbruch"));
    knoepfe->addWidget(pbOk);
    knoepfe->addWidget(pbAbbruch);
    lay->addLayout(knoepfe);
    connect(pbOk, &QPushButton::clicked, this, &TFormNeuerOrdner::OkClick);
    connect(pbAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    dfName->setFocus();
}

void TFormNeuerOrdner::OkClick()
{
    // Without a check function any text is accepted.
    const QString fehler = m_pruefen ? m_pruefen(dfName->text()) : QString();
    if (!fehler.isEmpty()) {
        MessageBoxInfo(fehler);
        return;
    }
    accept();
}

int NeuerOrdner(int parent)
{
    if (!GlobalDatabase || parent < OrdnerWurzel)
        return -1;
    // A folder that does not exist yet has no row to leave out of the duplicate check, hence the
    // 0.
    TFormNeuerOrdner dlg([parent](const QString& n) { return OrdnerNamePruefen(GlobalDatabase, n, parent, 0); }, QApplication::activeWindow());
    dlg.dfName->setText(NeuerOrdnerVorschlag(GlobalDatabase, parent));
    dlg.dfName->selectAll();
    if (dlg.exec() != QDialog::Accepted)
        return -1;
    return OrdnerAnlegen(GlobalDatabase, dlg.dfName->text(), parent);
}

bool OrdnerUmbenennen(int id)
{
    TOrdnerZeile z;
    if (!GlobalDatabase || !LeseOrdner(GlobalDatabase, id, z))
        return false;
    // The row read above gives the check both the parent whose children are compared and the ID to
    // leave out; z is copied into the lambda.
    TFormNeuerOrdner dlg([z](const QString& n) { return OrdnerNamePruefen(GlobalDatabase, n, z.parent, z.id); }, QApplication::activeWindow());
    dlg.setWindowTitle(QStringLiteral("Ordner umbenennen"));
    dlg.dfName->setText(z.name);
    dlg.dfName->selectAll();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return OrdnerNameSpeichern(GlobalDatabase, id, dlg.dfName->text());
}

} // namespace px::documents
