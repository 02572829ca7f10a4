#include "planning/period/frmAuswahlZeitraum.h"

#include "base/NumberDate.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "planning/period/uAuswahlZeitraum.h"
#include "reports/evaluation/uAuswertungDienste.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace px::planning {

using controls::TNewDateTimePicker;

TFormAuswahlZeitraum::TFormAuswahlZeitraum(QWidget* parent) : TPXForm(QStringLiteral("FormAuswahlZeitraum"), parent)
{
    setWindowTitle(QStringLiteral("Zeitraum"));
    auto* v = new QVBoxLayout(this);
    const char* erste[] = {"Aktueller Monat", "Aktuelles Quartal", "Aktuelles Halbjahr", "Aktuelles Jahr",
                           "Letzter Monat",   "Letztes Quartal",   "Letztes Jahr",       "Freier Zeitraum"};
    const char* zweite[] = {"Aktuelles Jahr", "Letztes Jahr", "Alles", "Freier Zeitraum"};
    RadioGroupZeitraum = new QGroupBox(QStringLiteral("Zeitraum auswählen"), this);
    RadioGroupZeitraum->setObjectName(QStringLiteral("RadioGroupZeitraum"));
    RGKategorieBudget = new QGroupBox(QStringLiteral("Zeitraum auswählen"), this);
    RGKategorieBudget->setObjectName(QStringLiteral("RGKategorieBudget"));
    auto* g1 = new QVBoxLayout(RadioGroupZeitraum);
    auto* g2 = new QVBoxLayout(RGKategorieBudget);
    // One exclusive set over both groups: a choice in either is the dialog's one mode.
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < 12; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(i < 8 ? erste[i] : zweite[i - 8]), i < 8 ? RadioGroupZeitraum : RGKategorieBudget);
        r->setObjectName(QStringLiteral("Zeitraum%1").arg(i));
        (i < 8 ? g1 : g2)->addWidget(r);
        gruppe->addButton(r, i);
        m_knoepfe << r;
    }
    connect(gruppe, &QButtonGroup::idClicked, this, [this](int id) { Klick(id); });
    v->addWidget(RadioGroupZeitraum);
    v->addWidget(RGKategorieBudget);
    RGKategorieBudget->hide();
    auto* daten = new QGridLayout();
    LabelStart = new QLabel(QStringLiteral("Startdatum:"), this);
    LabelEnde = new QLabel(QStringLiteral("Enddatum:"), this);
    dxDateEditStart = new TNewDateTimePicker(this);
    dxDateEditStart->setObjectName(QStringLiteral("dxDateEditStart"));
    dxDateEditEnde = new TNewDateTimePicker(this);
    dxDateEditEnde->setObjectName(QStringLiteral("dxDateEditEnde"));
    daten->addWidget(LabelStart, 0, 0);
    daten->addWidget(dxDateEditStart, 0, 1);
    daten->addWidget(LabelEnde, 1, 0);
    daten->addWidget(dxDateEditEnde, 1, 1);
    v->addLayout(daten);
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(btnAbbrechen);
    v->addLayout(knoepfe);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    btnAbbrechen->setDefault(false);
    btnAbbrechen->setFocus();
    m_knoepfe[4]->setChecked(true);
    Datumsfelder(false);
}

void TFormAuswahlZeitraum::Datumsfelder(bool an)
{
    for (QWidget* w : {static_cast<QWidget*>(LabelStart), static_cast<QWidget*>(LabelEnde), static_cast<QWidget*>(dxDateEditStart),
                       static_cast<QWidget*>(dxDateEditEnde)})
        w->setEnabled(an);
}

void TFormAuswahlZeitraum::Vorbelegen(int modus, double von, double bis)
{
    m_modus = modus;
    dxDateEditStart->SetDate(von);
    dxDateEditEnde->SetDate(bis);
    if (QRadioButton* r = m_knoepfe.value(modus))
        r->setChecked(true);
    Datumsfelder(FreierZeitraum(modus));
    btnAbbrechen->setFocus();
}

void TFormAuswahlZeitraum::Klick(int modus)
{
    double von = 0, bis = 0;
    if (!ZeitraumVonModus(modus, todayDayNumber(), von, bis))
        return;
    m_modus = modus;
    if (QRadioButton* r = m_knoepfe.value(modus); r && !r->isChecked())
        r->setChecked(true);
    Datumsfelder(FreierZeitraum(modus));
    dxDateEditStart->SetDate(von);
    dxDateEditEnde->SetDate(bis);
}

// The pickers keep a time of day; the period is whole days.
double TFormAuswahlZeitraum::Start() const { return std::floor(dxDateEditStart->Date()); }
double TFormAuswahlZeitraum::Ende() const { return std::floor(dxDateEditEnde->Date()); }

bool ExecAuswahlZeitraum(int& modus, double& von, double& bis)
{
    TFormAuswahlZeitraum dialog(QApplication::activeWindow());
    dialog.Vorbelegen(modus, von, bis);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    modus = dialog.Modus();
    von = dialog.Start();
    bis = dialog.Ende();
    return true;
}

void InstallAuswahlZeitraum()
{
    reports::AuswertungsDienste().AuswahlZeitraum = ExecAuswahlZeitraum;
}

bool AuswahlZeitraumInstalliert()
{
    return bool(reports::AuswertungsDienste().AuswahlZeitraum);
}

} // namespace px::planning
