#include "reports/print/frmDruckereinrichtung.h"

#include "reports/print/uDruckerListe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::reports {

namespace {
struct TEinrichtung {
    QString drucker;
    QPageLayout layout;
};
TEinrichtung& Einrichtung()
{
    static TEinrichtung e;
    return e;
}
} // namespace

TFormDruckereinrichtung::TFormDruckereinrichtung(QWidget* parent) : TPXForm(QStringLiteral("FormDruckereinrichtung"), parent)
{
    setWindowTitle(QStringLiteral("Druckereinrichtung"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Drucker:"), this));
    cbDrucker = new QComboBox(this);
    cbDrucker->setObjectName(QStringLiteral("cbDrucker"));
    v->addWidget(cbDrucker);
    lblHinweis = new QLabel(this);
    lblHinweis->setWordWrap(true);
    v->addWidget(lblHinweis);
    auto* knoepfe = new QHBoxLayout;
    btnSeite = new QPushButton(QStringLiteral("&Seite einrichten..."), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(btnSeite);
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    v->addLayout(knoepfe);

    const TDruckerListe& liste = DruckerListe();
    cbDrucker->addItems(liste.Namen());
    const int gemerkt = EingerichteterDrucker();
    cbDrucker->setCurrentIndex(gemerkt >= 0 ? gemerkt : liste.Standard());
    if (cbDrucker->count() == 0) {
        // Without a printer the print dialog writes PDF files; their page layout is set here as well.
        cbDrucker->setEnabled(false);
        lblHinweis->setText(QStringLiteral("Auf diesem System ist kein Drucker eingerichtet. Gedruckt wird in eine PDF-Datei; "
                                           "deren Seitenformat legen Sie hier fest."));
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_drucker->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_drucker = liste.Drucker(cbDrucker->currentIndex());
    }
    m_layout = Einrichtung().layout.isValid() ? Einrichtung().layout : (m_drucker ? m_drucker->pageLayout() : QPageLayout());
    if (m_drucker && m_layout.isValid())
        m_drucker->setPageLayout(m_layout);
    connect(cbDrucker, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_drucker = DruckerListe().Drucker(i);
        if (m_drucker && m_layout.isValid())
            m_drucker->setPageLayout(m_layout);
    });
    connect(btnSeite, &QPushButton::clicked, this, [this] {
        if (!m_drucker)
            return;
        QPageSetupDialog d(m_drucker.get(), this);
        if (d.exec() == QDialog::Accepted)
            m_layout = m_drucker->pageLayout();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Uebernehmen();
        accept();
    });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDruckereinrichtung::~TFormDruckereinrichtung() = default;

void TFormDruckereinrichtung::Uebernehmen()
{
    Einrichtung().drucker = cbDrucker->count() > 0 ? cbDrucker->currentText() : QString();
    Einrichtung().layout = m_layout;
}

int EingerichteterDrucker()
{
    const QString name = Einrichtung().drucker;
    return name.isEmpty() ? -1 : int(DruckerListe().Namen().indexOf(name));
}

QPageLayout EingerichtetesLayout() { return Einrichtung().layout; }

bool ExecDruckereinrichtung(QWidget* parent)
{
    TFormDruckereinrichtung d(parent);
    return d.exec() == QDialog::Accepted;
}

} // namespace px::reports
