#include "reports/print/frmDruDlg.h"
#include "reports/print/frmDruckereinrichtung.h"

#include "reports/print/uDruckerListe.h"
#include "reports/print/uSeitenListe.h"

#include "base/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace px::reports {

namespace {

TSeitenListe& Liste()
{
    static TSeitenListe liste;
    return liste;
}

// "HP LaserJet an server" is listed as "HP LaserJet " with its place "server".
QString Anzeigename(const QString& name)
{
    const qsizetype an = name.indexOf(QLatin1String(" an "));
    return an >= 0 ? name.left(an + 1) : name;
}

} // namespace

TFormDruDlg::TFormDruDlg(QWidget* parent)
    : TPXForm(QStringLiteral("FormDruDlg"), parent)
{
    setWindowTitle(QStringLiteral("Drucken"));
    auto* layout = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(QStringLiteral("Drucker"), this);
    auto* form = new QFormLayout(gruppe);
    m_name = new QComboBox(gruppe);
    m_name->setObjectName(QStringLiteral("CBName"));
    auto* eigenschaften = new QPushButton(QStringLiteral("&Eigenschaften"), gruppe);
    eigenschaften->setObjectName(QStringLiteral("btnEigenschaften"));
    auto* nameZeile = new QHBoxLayout;
    nameZeile->addWidget(m_name, 1);
    nameZeile->addWidget(eigenschaften);
    form->addRow(QStringLiteral("Name:"), nameZeile);
    m_status = new QLabel(gruppe);
    m_typ = new QLabel(gruppe);
    m_ort = new QLabel(gruppe);
    m_kommentar = new QLabel(gruppe);
    form->addRow(QStringLiteral("Status:"), m_status);
    form->addRow(QStringLiteral("Typ:"), m_typ);
    form->addRow(QStringLiteral("Ort:"), m_ort);
    form->addRow(QStringLiteral("Kommentar:"), m_kommentar);
    m_keinDrucker = new QLabel(kKeinDruckerHinweis, gruppe);
    m_keinDrucker->setObjectName(QStringLiteral("lblKeinDrucker"));
    m_keinDrucker->setWordWrap(true);
    m_keinDrucker->setVisible(false);
    form->addRow(m_keinDrucker);
    layout->addWidget(gruppe);

    auto* bereich = new QGroupBox(QStringLiteral("Seitenbereich"), this);
    auto* b = new QVBoxLayout(bereich);
    m_alles = new QRadioButton(QStringLiteral("&Alles"), bereich);
    m_aktuell = new QRadioButton(QStringLiteral("A&ktuelle Seite"), bereich);
    m_aktuell->setEnabled(false);
    m_seiten = new QRadioButton(QStringLiteral("&Seiten:"), bereich);
    m_seitenText = new QLineEdit(bereich);
    m_seitenText->setObjectName(QStringLiteral("EditSeiten"));
    // Digits, "-" and ";" only; editing keys work as usual.
    m_seitenText->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9;\\-]*")), m_seitenText));
    auto* seitenZeile = new QHBoxLayout;
    seitenZeile->addWidget(m_seiten);
    seitenZeile->addWidget(m_seitenText, 1);
    b->addWidget(m_alles);
    b->addWidget(m_aktuell);
    b->addLayout(seitenZeile);
    auto* hinweis = new QLabel(QStringLiteral("Einzelseiten müssen durch Semikola und Seitenbereiche durch Bindestrich getrennt werden, "
                                              "wie z.B.: 1;3;5-12"),
                               bereich);
    hinweis->setWordWrap(true);
    b->addWidget(hinweis);
    auto* anzahlZeile = new QHBoxLayout;
    anzahlZeile->addWidget(new QLabel(QStringLiteral("Anzahl:"), bereich));
    m_anzahl = new QSpinBox(bereich);
    m_anzahl->setObjectName(QStringLiteral("Anzahl"));
    m_anzahl->setRange(1, 999);
    anzahlZeile->addWidget(m_anzahl);
    anzahlZeile->addStretch();
    b->addLayout(anzahlZeile);
    layout->addWidget(bereich);

    auto* knoepfe = new QHBoxLayout;
    m_user = new QPushButton(QStringLiteral("&Optionen"), this);
    m_user->setObjectName(QStringLiteral("btnUserDef"));
    m_user->setVisible(false);
    knoepfe->addWidget(m_user);
    knoepfe->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("btnCancel"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);

    // FormCreate
    m_alles->setChecked(true);
    const TDruckerListe& liste = DruckerListe();
    for (const QString& n : liste.Namen())
        m_name->addItem(Anzeigename(n));
    // The printer and page layout of "Druckereinrichtung" come first.
    const int eingerichtet = EingerichteterDrucker();
    const int start = eingerichtet >= 0 ? eingerichtet : liste.Standard();
    m_name->setCurrentIndex(start);
    m_drucker = liste.Drucker(start);
    if (m_drucker && EingerichtetesLayout().isValid())
        m_drucker->setPageLayout(EingerichtetesLayout());
    ShowPrinterInfo();

    connect(m_name, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_drucker = DruckerListe().Drucker(i);
        ShowPrinterInfo();
    });
    connect(eigenschaften, &QPushButton::clicked, this, [this] {
        if (!m_drucker)
            return;
        QPageSetupDialog d(m_drucker.get(), this);
        d.exec();
    });
    connect(m_seitenText, &QLineEdit::textEdited, this, [this] { m_seiten->setChecked(true); });
    connect(m_user, &QPushButton::clicked, this, [this] {
        if (m_rueckruf)
            m_rueckruf();
    });
    connect(ok, &QPushButton::clicked, this, &TFormDruDlg::BtnOKClick);
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        m_druck.akzeptiert = false;
        reject();
    });
}

TFormDruDlg::~TFormDruDlg() = default;

void TFormDruDlg::EnablePageChoice(bool an)
{
    for (QWidget* w : {static_cast<QWidget*>(m_alles), static_cast<QWidget*>(m_seiten), static_cast<QWidget*>(m_seitenText),
                       static_cast<QWidget*>(m_anzahl)})
        w->setEnabled(an);
}

void TFormDruDlg::SetUserButton(const QString& text, std::function<void()> rueckruf)
{
    m_rueckruf = std::move(rueckruf);
    m_user->setText(text);
    m_user->setVisible(bool(m_rueckruf));
}

void TFormDruDlg::ShowPrinterInfo()
{
    m_anzahl->setValue(1);
    const int i = m_name->currentIndex();
    const QStringList namen = DruckerListe().Namen();
    const QString name = i >= 0 && i < namen.size() ? namen[i] : QString();
    const bool pdf = DruckerListe().IstPdfDatei(i);
    m_keinDrucker->setVisible(pdf || namen.isEmpty());
    m_keinDrucker->setText(namen.isEmpty() ? QStringLiteral("Auf diesem System ist kein Drucker eingerichtet.") : kKeinDruckerHinweis);
    m_status->setText(name.isEmpty() ? QString() : DruckerListe().Druckt(i) ? QStringLiteral("Druckt") : QStringLiteral("Bereit"));
    // There is no device context to ask for its technology here.
    m_typ->setText(name.isEmpty() ? QString() : pdf ? QStringLiteral("PDF-Datei") : QStringLiteral("Rasterdrucker"));
    const qsizetype an = name.indexOf(QLatin1String(" an "));
    m_ort->setText(an >= 0 ? name.mid(an + 4) : QString());
    m_kommentar->clear();
}

void TFormDruDlg::ShowDialog(const shell::TDruckDlgArray& druck, int druckerIndex)
{
    m_druck = druck;
    if (druckerIndex != -1 && druckerIndex >= 0 && druckerIndex < m_name->count())
        m_name->setCurrentIndex(druckerIndex);
    m_alles->setChecked(true);
}

void TFormDruDlg::BtnOKClick()
{
    const int i = m_name->currentIndex();
    if (i < 0 || !m_drucker) {
        // Nothing to print on: say so and keep the dialog, never close as if it had printed.
        MsgBox(QStringLiteral("Es ist kein Drucker eingerichtet. Bitte richten Sie einen Drucker ein."), mtError, mbOk);
        return;
    }
    m_druck.pdfDatei.clear();
    if (DruckerListe().IstPdfDatei(i)) {
        const QString datei = PdfDateiWahl() ? PdfDateiWahl()(this, QStringLiteral("Ausdruck.pdf")) : QString();
        if (datei.isEmpty())
            return; // back in the dialog
        m_druck.pdfDatei = datei;
    }
    m_druck.druckerName = m_name->currentText();
    m_druck.druckerIndex = m_name->currentIndex();
    m_druck.alles = m_alles->isChecked();
    m_druck.aktuelleSeite = m_aktuell->isChecked();
    m_druck.seiten = m_seiten->isChecked();
    m_druck.seitenListe = m_seitenText->text();
    m_druck.kopien = m_anzahl->value();
    m_druck.ausrichtung = m_drucker && m_drucker->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    m_druck.akzeptiert = true;
    accept();
}

bool ExecDruckDialog(shell::TDruckDlgArray& druck, bool seitenWahl, int druckerIndex, const QString& knopf, std::function<void()> rueckruf)
{
    TFormDruDlg dialog(QApplication::activeWindow());
    dialog.EnablePageChoice(seitenWahl);
    if (rueckruf)
        dialog.SetUserButton(knopf, std::move(rueckruf));
    dialog.ShowDialog(druck, druckerIndex);
    if (dialog.exec() != QDialog::Accepted || !dialog.Druck().akzeptiert)
        return false;
    druck = dialog.Druck();
    if (!druck.seiten)
        return true;
    if (druck.seitenListe.isEmpty()) {
        druck.seiten = false;
        druck.alles = true;
        return true;
    }
    if (!Liste().Parse(druck.seitenListe)) {
        MsgBox(QStringLiteral("Fehler in Seitenangabe!\n\rAusdruck: ") + Liste().FehlerPosten(), mtError, mbOk);
        return false;
    }
    return true;
}

bool NextPrintPage(int& seite) { return Liste().Naechste(seite); }

} // namespace px::reports
