#include "reports/print/frmKontoauszugPdf.h"

#include "reports/print/uPdfZiel.h"

#include "base/NumberDate.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace px::reports {

TFormKontoauszugPdf::TFormKontoauszugPdf(double letzterAuszug, double filterVon, double filterBis, QWidget* parent)
    : TPXForm(QStringLiteral("FormKontoauszugPdf"), parent)
    , m_zeitraum(std::make_unique<TKontoauszugZeitraum>(letzterAuszug, filterVon, filterBis, platform::now()))
{
    setWindowTitle(QStringLiteral("PDF-Ausgabe Buchungen"));
    auto* layout = new QVBoxLayout(this);
    m_ansicht = new QRadioButton(QStringLiteral("Wie die derzeit gewählte Ansicht"), this);
    m_ansicht->setObjectName(QStringLiteral("rbAnsicht"));
    m_auszug = new QRadioButton(QStringLiteral("Als Kontoauszug"), this);
    m_auszug->setObjectName(QStringLiteral("rbKontoauszug"));
    m_ansicht->setChecked(true);
    layout->addWidget(m_ansicht);
    layout->addWidget(m_auszug);
    auto* panel = new QGroupBox(QStringLiteral("Wertstellung"), this);
    auto* form = new QFormLayout(panel);
    m_von = new QDateTimeEdit(panel);
    m_von->setObjectName(QStringLiteral("deditVon"));
    m_von->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_bis = new QDateEdit(panel);
    m_bis->setObjectName(QStringLiteral("dEditBis"));
    m_bis->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("von:"), m_von);
    form->addRow(QStringLiteral("bis:"), m_bis);
    layout->addWidget(panel);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    Zeigen();
    RbClick();
    connect(m_ansicht, &QRadioButton::toggled, this, &TFormKontoauszugPdf::RbClick);
    connect(m_von, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& v) {
        if (m_zeigt)
            return;
        m_zeitraum->SetVon(v);
        Zeigen();
    });
    connect(m_bis, &QDateEdit::dateChanged, this, [this](const QDate& b) {
        if (m_zeigt)
            return;
        m_zeitraum->SetBis(b);
        Zeigen();
    });
    connect(ok, &QPushButton::clicked, this, &TFormKontoauszugPdf::BtnOkClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TFormKontoauszugPdf::~TFormKontoauszugPdf() = default;

void TFormKontoauszugPdf::Zeigen()
{
    m_zeigt = true;
    // A period from the start of a day reads as dates alone, as "bis" does; the time is shown only where
    // the last statement ended during a day.
    m_von->setDisplayFormat(m_zeitraum->Von().time() == QTime(0, 0) ? QStringLiteral("dd.MM.yyyy")
                                                                     : QStringLiteral("dd.MM.yyyy HH:mm"));
    m_von->setDateTime(m_zeitraum->Von());
    m_bis->setDate(m_zeitraum->Bis());
    m_zeigt = false;
}

void TFormKontoauszugPdf::RbClick()
{
    m_von->setEnabled(m_auszug->isChecked());
    m_bis->setEnabled(m_auszug->isChecked());
}

void TFormKontoauszugPdf::BtnOkClick()
{
    m_wahl = shell::TKontoauszugWahl{true, m_auszug->isChecked(), 0, 0};
    if (m_wahl.alsKontoauszug) {
        m_wahl.von = toDayNumber(m_zeitraum->Von());
        m_wahl.ende = toDayNumber(m_zeitraum->Ende());
    }
    accept();
}

shell::TKontoauszugWahl ExecKontoauszugPdf(int /*kontoId*/, double filterVon, double filterBis)
{
    TFormKontoauszugPdf dialog(ObjUser().GetDatumKontoAuszug(), filterVon, filterBis);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.Wahl();
}

} // namespace px::reports
