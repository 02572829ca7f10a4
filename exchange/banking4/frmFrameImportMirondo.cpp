#include "exchange/banking4/frmFrameImportMirondo.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/assistant/uImportFluss.h"
#include "exchange/banking4/uImportWriteMB4.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace px::exchange {

TFrameImportMirondo::TFrameImportMirondo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameImportMirondo"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* f = new QFormLayout;
    cmbMirondoUser = new QComboBox(this);
    cmbMirondoUser->setObjectName(QStringLiteral("cmbMirondoUser"));
    dfMirondoKennwort = new QLineEdit(this);
    dfMirondoKennwort->setObjectName(QStringLiteral("dfMirondoKennwort"));
    dfMirondoKennwort->setEchoMode(QLineEdit::Password);
    dfMirondoAb = new QDateEdit(dateFromDayNumber(todayDayNumber()).addYears(-1), this);
    dfMirondoAb->setObjectName(QStringLiteral("dfMirondoAb"));
    dfMirondoAb->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dfMirondoAb->setCalendarPopup(true);
    f->addRow(QStringLiteral("Benutzer:"), cmbMirondoUser);
    f->addRow(QStringLiteral("Kennwort:"), dfMirondoKennwort);
    f->addRow(QStringLiteral("Importieren ab:"), dfMirondoAb);
    l->addLayout(f);
    rbKategorienKeine = new QRadioButton(QStringLiteral("Keine Kategorien übernehmen"), this);
    rbKategorienHinzufuegen = new QRadioButton(QStringLiteral("Kategorien aus Mirondo Banking dem Standardbaum hinzufügen"), this);
    rbKategorienNeu = new QRadioButton(QStringLiteral("Alle Standardkategorien löschen und Kategorien neu aus Mirondo übernehmen"), this);
    rbKategorienHinzufuegen->setChecked(true);
    for (QRadioButton* r : {rbKategorienKeine, rbKategorienHinzufuegen, rbKategorienNeu})
        l->addWidget(r);
}

int TFrameImportMirondo::KategorieModus() const { return rbKategorienKeine->isChecked() ? 0 : rbKategorienNeu->isChecked() ? 2 : 1; }

void TFrameImportMirondo::Vorbereiten(int version)
{
    m_version = version;
    cmbMirondoUser->clear();
    cmbMirondoUser->addItems(InitImportMB4(version));
}

void TFrameImportMirondo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    auto* a = qobject_cast<TdlgImportAssistent*>(window());
    Vorbereiten(a && a->AktuelleQuelle() == QuelleID::Mirondo4 ? 4 : 5);
}

void Banking4SeiteFuellen(QWidget* seite)
{
    if (QLayout* l = seite->layout())
        l->addWidget(new TFrameImportMirondo(seite));
}

bool Banking4AusAssistent(QWidget* assistent, int version)
{
    auto* f = assistent ? assistent->findChild<TFrameImportMirondo*>() : nullptr;
    if (!f)
        return false;
    if (f->Version() != version || !ImportMB4())
        f->Vorbereiten(version);
    if (f->cmbMirondoUser->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Bitte wählen Sie einen Benutzer aus!"), mtInformation, mbOk);
        return false;
    }
    const int rc = LoginImportMB4(f->cmbMirondoUser->currentText(), f->dfMirondoKennwort->text(), f->KategorieModus(),
                                  toDayNumber(f->dfMirondoAb->date()));
    if (rc == 0) {
        MsgBox(QStringLiteral("Beim Anmelden an Mirondo Banking ist ein Fehler aufgetreten.\r\n\r\nMögliche Fehlerquellen: \r\n\r\n- Das eingegebene "
                              "Kennwort ist nicht korrekt.\r\n- Zu dem ausgewählten Benutzer existieren keine Konten."),
               mtInformation, mbOk);
        f->dfMirondoKennwort->clear();
        return false;
    }
    if (rc == 1)
        return false;
    // Once the transfer has written and told its closing message the assistant's work is done, also
    // when accounts were left out: each was told, and a second run would only find them existing.
    RunImportMB4();
    return ImportMB4() && ImportMB4()->Gelaufen();
}

} // namespace px::exchange
