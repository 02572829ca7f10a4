#include "exchange/moderncash/frmKontoZuBestand.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "exchange/moderncash/uImportModernCash.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::exchange {

TFormKonto::TFormKonto(const QString& bestand, const QStringList& konten, QWidget* parent)
    : TPXForm(QStringLiteral("FormKonto"), parent), m_konten(konten)
{
    setWindowTitle(QStringLiteral("Konto zu Bestand zuordnen"));
    auto* l = new QVBoxLayout(this);
    LabelKonto = new QLabel(QStringLiteral("Wählen Sie das Konto aus, das Sie dem Bestand\r\n\"%1\" zuordnen wollen:").arg(bestand), this);
    LabelKonto->setObjectName(QStringLiteral("LabelKonto"));
    LabelKonto->setTextFormat(Qt::PlainText);
    l->addWidget(LabelKonto);
    dxPickEditKonto = new QComboBox(this);
    dxPickEditKonto->setObjectName(QStringLiteral("dxPickEditKonto"));
    dxPickEditKonto->setEditable(true);
    dxPickEditKonto->setInsertPolicy(QComboBox::NoInsert);
    dxPickEditKonto->addItems(konten);
    dxPickEditKonto->setCurrentIndex(-1);
    dxPickEditKonto->setEditText(QString());
    l->addWidget(dxPickEditKonto);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    dxButtonOk = new QPushButton(QStringLiteral("&OK"), this);
    dxButtonOk->setObjectName(QStringLiteral("dxButtonOk"));
    dxButtonOk->setDefault(true);
    dxButtonAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    dxButtonAbbrechen->setObjectName(QStringLiteral("dxButtonAbbrechen"));
    knoepfe->addWidget(dxButtonOk);
    knoepfe->addWidget(dxButtonAbbrechen);
    l->addLayout(knoepfe);
    connect(dxButtonOk, &QPushButton::clicked, this, [this] { dxButtonOkClick(); });
    connect(dxButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

int TFormKonto::Wahl() const { return int(m_konten.indexOf(dxPickEditKonto->currentText())); }

void TFormKonto::dxButtonOkClick()
{
    if (dxPickEditKonto->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Bitte wählen Sie zuerst ein Konto aus!"), mtInformation, mbOk);
        return;
    }
    if (Wahl() < 0) {
        MsgBox(QStringLiteral("Bitte wählen Sie eine Bezeichnung aus der Liste!"), mtInformation, mbOk);
        return;
    }
    accept();
}

TFormModernCashImport::TFormModernCashImport(const QString& text, bool fehlerfrei, QWidget* parent)
    : TPXForm(QStringLiteral("FormModernCashImport"), parent)
{
    setWindowTitle(QStringLiteral("ModernCash-Import"));
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(fehlerfrei ? QStringLiteral("Die Daten aus ModernCash wurden importiert.")
                                       : QStringLiteral("Die Daten aus ModernCash wurden importiert; bitte beachten Sie die Hinweise."),
                            this);
    kopf->setTextFormat(Qt::PlainText);
    l->addWidget(kopf);
    memoZusammenfassung = new QPlainTextEdit(this);
    memoZusammenfassung->setObjectName(QStringLiteral("memoZusammenfassung"));
    memoZusammenfassung->setReadOnly(true);
    memoZusammenfassung->setPlainText(text);
    l->addWidget(memoZusammenfassung);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    l->addLayout(knoepfe);
    resize(640, 420);
}

bool ModernCashImportieren(QWidget* parent, const QString& ordner)
{
    if (!QDir(ordner).exists()) {
        MsgBox(QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(ordner), mtWarning, mbOk);
        return false;
    }
    TMCFragen f;
    f.kontoFuerBestand = [parent](const TMCBestand& b, const QStringList& namen) {
        TFormKonto dlg(b.name, namen, parent);
        return dlg.exec() == QDialog::Accepted ? dlg.Wahl() : -1;
    };
    f.bankparameter = [] {
        return MsgBox(QStringLiteral("In den folgenden Dialogen werden Ihre Konten bezgl. der Bank-Parameter auf den neuesten Stand gesetzt. Diese "
                                     "Aktualisierung findet zum Teil Online statt.Wenn Sie \"Nein\" wählen müssen Sie später manuell den "
                                     "Onlinezugang bei allen Ihren Konten unter \"Wechseln zu/Kontoverwaltung\" neu zuweisen. Möchten Sie fortfahren?"),
                      mtConfirmation, mbYesNo) == mrYes;
    };
    f.fuehrendeNullen = [](const QString& nr) {
        return MsgBox(QStringLiteral("Muss Ihre Kontonummer %1 führenden Nullen ausweisen? \r\nWenn Sie auf \"Ja\" klicken, dann wird die "
                                     "Kontonummer mit führenden Nullen aufgefüllt, ansonsten nicht.")
                          .arg(nr),
                      mtConfirmation, mbYesNo) == mrYes;
    };
    // Each step in the window "Bitte warten..." with its text over its count ("35400 von 100000"); a
    // new step starts the bar anew, a long one moves it every hundred items and with each new text.
    int maximum = -1;
    QString zeile;
    f.fortschritt = [&maximum, &zeile](int pos, int max, const QString& text) {
        const QString zahl = QStringLiteral("%1 von %2").arg(pos).arg(max);
        if (max != maximum) {
            maximum = max;
            zeile = text;
            shell::ShowFortschritt(text, zahl, pos, std::max(max, 1));
        } else if (text != zeile || pos % 100 == 0 || pos == max) {
            zeile = text;
            shell::SetFortschrittText1(text);
            shell::SetFortschrittText2(zahl);
            shell::SetFortschrittPos(pos);
        }
    };
    TMCErgebnis e;
    try {
        e = ImportModernCash(ordner, f, dateTimeFromDayNumber(nowDayNumber()));
        shell::HideFortschritt();
    } catch (const std::exception& ex) {
        shell::HideFortschritt();
        LogException(ex, QStringLiteral("ModernCashImportieren"));
        MsgBox(QStringLiteral("Der Import wurde abgebrochen, es wurde nichts übernommen:\r\n") + QString::fromUtf8(ex.what()), mtError, mbOk);
        return false;
    }
    if (!e.gelesen) {
        MsgBox(e.meldungen.join(QStringLiteral("\r\n")), mtError, mbOk);
        return false;
    }
    if (!e.neueKonten.isEmpty())
        AktualisiereBankparameter(f, e.neueKonten);
    TFormModernCashImport z(e.Zusammenfassung(), e.meldungen.isEmpty(), parent);
    z.exec();
    // The run is committed and its hints were shown with the summary: the assistant closes.
    return true;
}

} // namespace px::exchange
