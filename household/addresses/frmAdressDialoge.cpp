#include "household/addresses/frmAdressDialoge.h"

#include "base/MsgBox.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/addresses/uDzoAdressen.h"
#include "shell/checks/BankChecks.h"
#include "shell/main/uMainCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace px::household {

namespace {
const QString kVorgabe = QStringLiteral("Neue Bezeichnung");
}

bool BlzGueltig(const QString& blz) { return !blz.trimmed().isEmpty() && !shell::BankNameByBLZ(blz.trimmed()).isEmpty(); }

TFormAdressMerge::TFormAdressMerge(QWidget* parent) : TPXForm(QStringLiteral("FormAdressMerge"), parent)
{
    setWindowTitle(QStringLiteral("Zusammenführung von Adressen"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wählen Sie die Adresse aus, die Sie weiter verwenden wollen:"), this));
    dxPickEditMergeAdressen = new QComboBox(this);
    dxPickEditMergeAdressen->setObjectName(QStringLiteral("dxPickEditMergeAdressen"));
    dxPickEditMergeAdressen->setEditable(true);
    dxPickEditMergeAdressen->setInsertPolicy(QComboBox::NoInsert);
    dxPickEditMergeAdressen->completer()->setCompletionMode(QCompleter::PopupCompletion);
    v->addWidget(dxPickEditMergeAdressen);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    h->addWidget(btnOK);
    h->addWidget(btnAbbrechen);
    v->addLayout(h);
    connect(btnOK, &QPushButton::clicked, this, &TFormAdressMerge::btnOKClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormAdressMerge::SetEintraege(const QStringList& namen)
{
    m_namen = namen;
    dxPickEditMergeAdressen->clear();
    dxPickEditMergeAdressen->addItems(namen);
    dxPickEditMergeAdressen->setCurrentIndex(-1);
    dxPickEditMergeAdressen->setEditText(QString());
}

QString TFormAdressMerge::Gewaehlt() const { return dxPickEditMergeAdressen->currentText(); }

void TFormAdressMerge::btnOKClick()
{
    const QString text = Gewaehlt();
    if (text.isEmpty()) {
        MsgBox(QStringLiteral("Bitte wählen Sie zuerst eine Bezeichnung aus!"), mtInformation, mbOk);
        return;
    }
    if (!m_namen.contains(text)) {
        MsgBox(QStringLiteral("Bitte wählen Sie eine Bezeichnung aus der Liste!"), mtInformation, mbOk);
        return;
    }
    accept();
}

QString ExecAdressMerge(const QStringList& namen, QWidget* parent)
{
    TFormAdressMerge dlg(parent);
    dlg.SetEintraege(namen);
    // The list drops down at once.
    QTimer::singleShot(0, &dlg, [&dlg] { dlg.dxPickEditMergeAdressen->showPopup(); });
    return dlg.exec() == QDialog::Accepted ? dlg.Gewaehlt() : QString();
}

TFormNeueAdresse::TFormNeueAdresse(QWidget* parent) : TPXForm(QStringLiteral("FormNeueAdresse"), parent)
{
    setWindowTitle(QStringLiteral("Neue Adresse anlegen"));
    auto* f = new QFormLayout;
    dxEditBezeichnung = new QLineEdit(kVorgabe, this);
    dxEditBezeichnung->setObjectName(QStringLiteral("dxEditBezeichnung"));
    dxEditBezeichnung->setMaxLength(27);
    f->addRow(QStringLiteral("Bezeichnung:"), dxEditBezeichnung);
    dxEditBLZ = new QLineEdit(this);
    dxEditBLZ->setObjectName(QStringLiteral("dxEditBLZ"));
    btnBankSuche = new QPushButton(QStringLiteral("…"), this);
    btnBankSuche->setObjectName(QStringLiteral("btnBankSuche"));
    auto* blz = new QHBoxLayout;
    blz->addWidget(dxEditBLZ);
    blz->addWidget(btnBankSuche);
    f->addRow(QStringLiteral("Bankleitzahl:"), blz);
    dxEditKontonummer = new QLineEdit(this);
    dxEditKontonummer->setObjectName(QStringLiteral("dxEditKontonummer"));
    dxEditKontonummer->installEventFilter(this);
    f->addRow(QStringLiteral("Kontonummer:"), dxEditKontonummer);
    cbKontoInhaber = new QCheckBox(QStringLiteral(" Auch als Kontoinhaber nutzen"), this);
    cbKontoInhaber->setObjectName(QStringLiteral("cbKontoInhaber"));
    f->addRow(QString(), cbKontoInhaber);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    h->addStretch();
    dxButtonOk = new QPushButton(QStringLiteral("&Ok"), this);
    dxButtonOk->setObjectName(QStringLiteral("dxButtonOk"));
    dxButtonOk->setDefault(true);
    dxButtonAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    dxButtonAbbrechen->setObjectName(QStringLiteral("dxButtonAbbrechen"));
    h->addWidget(dxButtonOk);
    h->addWidget(dxButtonAbbrechen);
    v->addLayout(h);
    dxEditBezeichnung->setFocus();
    dxEditBezeichnung->selectAll();
    connect(dxEditBezeichnung, &QLineEdit::textEdited, this, [this] {
        QString t = dxEditBezeichnung->text();
        int start = dxEditBezeichnung->cursorPosition(), laenge = 0;
        StripInvalidChars(t, start, laenge);
        if (t != dxEditBezeichnung->text()) {
            dxEditBezeichnung->setText(t);
            dxEditBezeichnung->setCursorPosition(start);
        }
    });
    connect(btnBankSuche, &QPushButton::clicked, this, [this] {
        if (const auto& suche = shell::ShellDienste().ExecBankAuswahl)
            dxEditBLZ->setText(suche(dxEditBLZ->text()));
        else
            MsgBox(QStringLiteral("Die Banksuche ist nicht verfügbar."), mtInformation, mbOk);
    });
    connect(dxButtonOk, &QPushButton::clicked, this, &TFormNeueAdresse::dxButtonOkClick);
    connect(dxButtonAbbrechen, &QPushButton::clicked, this, [this] {
        m_bestaetigt = false;
        reject();
    });
}

bool TFormNeueAdresse::eventFilter(QObject* watched, QEvent* event)
{
    // The account number takes digits only; Backspace too is discarded.
    if (watched == dxEditKontonummer && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        if (k->key() == Qt::Key_Backspace)
            return true;
        if (!t.isEmpty() && t.at(0).isPrint() && !(t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')))
            return true;
    }
    return TPXForm::eventFilter(watched, event);
}

void TFormNeueAdresse::dxButtonOkClick()
{
    m_bestaetigt = true;
    QString name = dxEditBezeichnung->text();
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty() || name == kVorgabe) {
        MsgBox(QStringLiteral("Bitte geben Sie eine Bezeichnung für die neue Adresse ein!"), mtInformation, mbOk);
        dxEditBezeichnung->setFocus();
        return;
    }
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddString(QStringLiteral("SpeichernUnter"), dxEditBezeichnung->text());
    rq.AddInteger(QStringLiteral("Inhaber"), cbKontoInhaber->isChecked() ? 1 : 2);
    rq.AddInteger(QStringLiteral("Empfaenger"), -1);
    const QString blz = dxEditBLZ->text().trimmed();
    if (!blz.isEmpty()) {
        if (!BlzGueltig(blz)) {
            MsgBox(QStringLiteral("Geben Sie bitte eine gültige Bankleitzahl ein !"), mtInformation, mbOk);
            return;
        }
        rq.AddString(QStringLiteral("BLZ1"), blz);
    }
    rq.AddString(QStringLiteral("Kontonummer1"), dxEditKontonummer->text());
    auto* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    if (!a)
        return;
    a->ExecuteAktion(rq, an);
    // A refused creation (its message shown by the addresses) gives no address and no confirmation.
    if (an.KeyExists(QStringLiteral("AdressId")) && an.GetInteger(QStringLiteral("RC")) >= 0) {
        m_adressId = an.GetInteger(QStringLiteral("AdressId"));
        accept();
        return;
    }
    m_bestaetigt = false;
    m_adressId = 0;
    reject();
}

int ExecNeueAdresse(QWidget* parent)
{
    TFormNeueAdresse dlg(parent);
    dlg.exec();
    return dlg.Bestaetigt() ? dlg.AdressID() : 0;
}

} // namespace px::household
