/*
 * Lets the user edit one tax year's household figures, estimates the tax from them and reports the
 * refund or back payment to the caller. The stored figures of a year go into m_fall and from there
 * into the fields; edits travel back to m_fall when the user calculates or saves, and each
 * calculation replaces m_ergebnis, which the result area is drawn from. The constructor loads no
 * year, so ZeigeJahr has to succeed before the dialog is run. The two free functions at the end
 * wrap this: one picks the start year and runs the dialog modally, the other stores the year shown
 * and rebuilds the start page.
 */
#include "shell/start/frmSteuerVorschau.h"

#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/start/StartBlocks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace px::shell {

namespace {

// Amounts outside the range are clamped and rounded to cents, including those set from the stored
// figures, so the value read back can differ from the one loaded.
QDoubleSpinBox* Betrag(QWidget* parent)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setRange(0, 99999999.99);
    e->setDecimals(2);
    e->setLocale(QLocale(QLocale::German, QLocale::Germany));
    e->setGroupSeparatorShown(true);
    e->setSuffix(QStringLiteral(" €"));
    return e;
}

QDateEdit* Datum(QWidget* parent)
{
    auto* e = new QDateEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // An earlier date can be neither typed nor set from code.
    e->setMinimumDate(QDate(1899, 12, 30));
    return e;
}

// Formats the German way whatever the system locale: 1234.5 becomes "1.234,50 €".
QString Euro(double v)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', 2) + QStringLiteral(" €");
}

} // namespace

TFormSteuerVorschau::TFormSteuerVorschau(const QString& libraryPath, QWidget* parent) : QDialog(parent), m_library(libraryPath)
{
    setObjectName(QStringLiteral("FormSteuer"));
    setWindowTitle(QStringLiteral("Steuervorschau"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbJahr = new QComboBox(this);
    // The year is also kept as item data, because ZeigeJahr finds its entry by findData and the
    // change handler reads the year from there. Filling the box triggers no load, since the
    // handler is connected at the end of the constructor.
    for (int j : SteuerJahre(GlobalDatabase))
        cbJahr->addItem(QString::number(j), j);
    form->addRow(QStringLiteral("Steuerjahr:"), cbJahr);
    cbFamilienstand = new QComboBox(this);
    // The item data is the code kept in the tax case; the texts can change freely, the numbers
    // cannot.
    cbFamilienstand->addItem(QStringLiteral("ledig"), 1);
    cbFamilienstand->addItem(QStringLiteral("verheiratet"), 2);
    cbFamilienstand->addItem(QStringLiteral("im Vorjahr verwitwet"), 3);
    form->addRow(QStringLiteral("Familienstand:"), cbFamilienstand);
    edGeburt1 = Datum(this);
    edGeburt2 = Datum(this);
    form->addRow(QStringLiteral("Geburtstag Steuerpflichtige(r):"), edGeburt1);
    form->addRow(QStringLiteral("Geburtstag Ehepartner:"), edGeburt2);
    edKinder = new QSpinBox(this);
    edKinder->setRange(0, 12);
    form->addRow(QStringLiteral("Kinder unter 18:"), edKinder);
    edBrutto1 = Betrag(this);
    edBrutto2 = Betrag(this);
    edLohnsteuer1 = Betrag(this);
    edLohnsteuer2 = Betrag(this);
    edSoli1 = Betrag(this);
    edSoli2 = Betrag(this);
    edKirche1 = Betrag(this);
    edKirche2 = Betrag(this);
    edVoraus = Betrag(this);
    form->addRow(QStringLiteral("Bruttolohn Steuerpflichtige(r):"), edBrutto1);
    form->addRow(QStringLiteral("Lohnsteuer Steuerpflichtige(r):"), edLohnsteuer1);
    form->addRow(QStringLiteral("Soli Steuerpflichtige(r):"), edSoli1);
    form->addRow(QStringLiteral("Kirchensteuer Steuerpflichtige(r):"), edKirche1);
    form->addRow(QStringLiteral("Bruttolohn Ehepartner:"), edBrutto2);
    form->addRow(QStringLiteral("Lohnsteuer Ehepartner:"), edLohnsteuer2);
    form->addRow(QStringLiteral("Soli Ehepartner:"), edSoli2);
    form->addRow(QStringLiteral("Kirchensteuer Ehepartner:"), edKirche2);
    form->addRow(QStringLiteral("Vorauszahlungen:"), edVoraus);
    layout->addLayout(form);
    // Tab follows the rows (the taxpayer's figures, then the spouse's), not the order of creation.
    const QList<QWidget*> reihe{cbJahr,   cbFamilienstand, edGeburt1, edGeburt2,     edKinder, edBrutto1, edLohnsteuer1,
                                edSoli1,  edKirche1,       edBrutto2, edLohnsteuer2, edSoli2,  edKirche2, edVoraus};
    for (qsizetype i = 1; i < reihe.size(); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);

    auto* ergebnis = new QHBoxLayout;
    LabelInfo = new QLabel(this);
    LabelErgebnis = new QLabel(this);
    QFont f = LabelErgebnis->font();
    f.setBold(true);
    LabelErgebnis->setFont(f);
    ergebnis->addWidget(LabelInfo);
    ergebnis->addWidget(LabelErgebnis);
    ergebnis->addStretch();
    layout->addLayout(ergebnis);
    Bericht = new QTextBrowser(this);
    Bericht->setMinimumHeight(120);
    layout->addWidget(Bericht);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* rechnen = buttons->addButton(QStringLiteral("Berechnen"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // The action role does not close the dialog, so the user can calculate repeatedly without
    // saving.
    connect(rechnen, &QPushButton::clicked, this, [this] { Berechnen(); });
    // Closes only after a successful save; otherwise the dialog stays open with the edits intact.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Speichern())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cbJahr, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The index is -1 when no entry is selected, and then there is no year to load.
        if (i >= 0)
            ZeigeJahr(cbJahr->itemData(i).toInt());
    });
}

// Loads into a local case first, so a year that cannot be loaded leaves m_fall, the fields and the
// result as they were. On success the stored figures replace whatever was in the fields, and the
// estimate is made at once from the loaded case.
bool TFormSteuerVorschau::ZeigeJahr(int jahr)
{
    TSteuerfall fall;
    if (!LadeSteuerfall(GlobalDatabase, jahr, fall))
        return false;
    m_fall = fall;
    // Without the blocker, selecting the entry would fire the change handler, which calls this
    // method again.
    const QSignalBlocker block(cbJahr);
    cbJahr->setCurrentIndex(cbJahr->findData(jahr));
    // findData gives -1 for an unknown code; max turns that into index 0, "ledig".
    cbFamilienstand->setCurrentIndex(std::max(0, cbFamilienstand->findData(m_fall.familienstand)));
    edGeburt1->setDate(dateFromDayNumber(m_fall.geburtstag1));
    edGeburt2->setDate(dateFromDayNumber(m_fall.geburtstag2));
    // The case holds ten times the number of children: a stored 20 shows as 2, and Uebernehmen
    // writes 2 back as 20. The integer division drops a remainder, so 25 also shows as 2.
    edKinder->setValue(m_fall.kinderunter18 / 10);
    edBrutto1->setValue(m_fall.bruttolohn1);
    edBrutto2->setValue(m_fall.bruttolohn2);
    edLohnsteuer1->setValue(m_fall.lohnsteuer1);
    edLohnsteuer2->setValue(m_fall.lohnsteuer2);
    edSoli1->setValue(m_fall.soli1);
    edSoli2->setValue(m_fall.soli2);
    edKirche1->setValue(m_fall.kirchensteuer1);
    edKirche2->setValue(m_fall.kirchensteuer2);
    edVoraus->setValue(m_fall.vorauszahlungen);
    m_ergebnis = BerechneSteuerfall(m_fall, m_library);
    Anzeigen();
    return true;
}

// Copies the fields into m_fall but leaves steuerjahr alone, so the figures stay tied to the year
// that was loaded. Call it before using m_fall for anything that should include the user's edits.
void TFormSteuerVorschau::Uebernehmen()
{
    m_fall.familienstand = cbFamilienstand->currentData().toInt();
    m_fall.geburtstag1 = toDayNumber(edGeburt1->date());
    m_fall.geburtstag2 = toDayNumber(edGeburt2->date());
    m_fall.kinderunter18 = edKinder->value() * 10;
    m_fall.bruttolohn1 = edBrutto1->value();
    m_fall.bruttolohn2 = edBrutto2->value();
    m_fall.lohnsteuer1 = edLohnsteuer1->value();
    m_fall.lohnsteuer2 = edLohnsteuer2->value();
    m_fall.soli1 = edSoli1->value();
    m_fall.soli2 = edSoli2->value();
    m_fall.kirchensteuer1 = edKirche1->value();
    m_fall.kirchensteuer2 = edKirche2->value();
    m_fall.vorauszahlungen = edVoraus->value();
}

void TFormSteuerVorschau::Berechnen()
{
    Uebernehmen();
    m_ergebnis = BerechneSteuerfall(m_fall, m_library);
    Anzeigen();
}

bool TFormSteuerVorschau::Speichern()
{
    // Calculating first brings the edits into m_fall, so what is written matches the result on
    // display.
    Berechnen();
    // Year 0 means no case has been loaded: there is nothing to write, and true lets the dialog
    // close.
    if (m_fall.steuerjahr == 0)
        return true;
    try {
        return SpeichereSteuerfall(GlobalDatabase, m_fall);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Die Steuerdaten konnten nicht gespeichert werden:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        return false;
    }
}

// Draws m_ergebnis without calculating. The rows and an error text appear even when there is no
// usable result; only the summary line depends on Ergebnis being 1.
void TFormSteuerVorschau::Anzeigen()
{
    QString html = QStringLiteral("<table>");
    for (const auto& [text, betrag] : m_ergebnis.Zeilen)
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>").arg(text.toHtmlEscaped(), Euro(betrag));
    html += QStringLiteral("</table>");
    if (!m_ergebnis.Fehler.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(m_ergebnis.Fehler.toHtmlEscaped());
    Bericht->setHtml(html);
    if (m_ergebnis.Ergebnis != 1) {
        LabelInfo->setText(TSteuerBlock::Hinweis());
        LabelErgebnis->setText(QStringLiteral("nicht verfügbar"));
        // Clears the red that an earlier back payment may have left.
        LabelErgebnis->setStyleSheet(QString());
        return;
    }
    // The sign selects the caption and the amount is shown without it: -350.5 gives
    // "Steuernachzahlung:" with "350,50 €" in red. Exactly 0 counts as a refund.
    const bool nachzahlung = m_ergebnis.Erstattung < 0;
    LabelInfo->setText(nachzahlung ? QStringLiteral("Steuernachzahlung:") : QStringLiteral("Steuererstattung:"));
    LabelErgebnis->setText(Euro(std::fabs(m_ergebnis.Erstattung)));
    LabelErgebnis->setStyleSheet(nachzahlung ? QStringLiteral("color: red") : QString());
}

int RunSteuerShowEx(const QString& libraryPath, QWidget* owner, double& betrag1, double& betrag2, int& jahr)
{
    betrag1 = 0;
    betrag2 = 0;
    jahr = 0;
    // The name is set for as long as the preview runs, so every way out, including the early
    // return and the error path, has to clear it again.
    SetCurrentFormName(QStringLiteral("FORMTAXVIEWER"));
    int result = -4;
    try {
        TFormSteuerVorschau form(libraryPath, owner);
        // Start year: the user's tax year, or the current year if that is 0. If the file does not
        // list it, the first listed year is taken. With an empty list the year stays, and
        // ZeigeJahr decides whether there is anything to show.
        int start = ObjUser().GetSteuerJahr();
        if (start == 0)
            start = dateFromDayNumber(todayDayNumber()).year();
        const QList<int> jahre = SteuerJahre(GlobalDatabase);
        if (!jahre.contains(start) && !jahre.isEmpty())
            start = jahre.first();
        if (!form.ZeigeJahr(start)) {
            MsgBox(QStringLiteral("In dieser Datenbank sind keine Steuerdaten vorhanden."), mtInformation, mbOk);
            SetCurrentFormName(QString());
            return -4;
        }
        // Whether the dialog was accepted or cancelled is not looked at: the year and result are
        // those last shown, so cancelling can still return 1 with a refund. betrag1 stays 0
        // throughout.
        form.exec();
        jahr = form.Jahr();
        if (form.Ergebnis().Ergebnis == 1) {
            betrag2 = form.Ergebnis().Erstattung;
            result = 1;
        }
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Steuervorschau:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        result = -2;
    }
    SetCurrentFormName(QString());
    return result;
}

void SteuerVorschauBefehl(QWidget* owner)
{
    double b1 = 0, b2 = 0;
    int jahr = 0;
    // A function registered in ShellDienste takes precedence over the built-in dialog.
    if (const auto& lade = ShellDienste().RunSteuerShowEx) {
        const int rc = lade(QString(), owner, b1, jahr, b2);
        // Codes -3 to -1 are reported as a failed start; -4, closed without a result, passes
        // silently. The built-in branch ignores its code because that function shows its own
        // messages.
        if (rc >= -3 && rc <= -1)
            MsgBox(QStringLiteral("Die Steuervorschau konnte nicht gestartet werden (%1).").arg(rc), mtError, mbOk);
    } else {
        RunSteuerShowEx({}, owner, b1, b2, jahr);
    }
    // Stays 0 when no year was shown, and the stored tax year is then kept.
    if (jahr > 0) {
        ObjUser().SetSteuerJahr(jahr);
        ObjUser().Speichern();
    }
    // Runs after every outcome, even if no year was shown.
    RunMainAction(action::StartseiteNeuAufbauen, -1);
}

} // namespace px::shell
