#include "planning/dialogs/frmLiquiditaetEdit.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/schedules/uDzoTermine.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace px::planning {

namespace {

QDateEdit* Datum(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QDoubleSpinBox* Zahl(QWidget* parent, const char* name, const QString& einheit)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDecimals(2);
    e->setRange(-1e9, 1e9);
    e->setSuffix(einheit);
    e->setLocale(QLocale(QLocale::German, QLocale::Germany));
    return e;
}

} // namespace

TFormLiquiditaetEdit::TFormLiquiditaetEdit(QWidget* parent) : TPXForm(QStringLiteral("FormLiquiditaetEdit"), parent)
{
    setObjectName(QStringLiteral("FormLiquiditaetEdit"));
    setWindowTitle(QStringLiteral("Eigenschaften der Zahlung (Prognose)"));
    auto* lay = new QVBoxLayout(this);
    CBLiquidAktive = new QCheckBox(QStringLiteral("Zahlung in Finanzprognose einbeziehen"), this);
    CBLiquidAktive->setObjectName(QStringLiteral("CBLiquidAktive"));
    lay->addWidget(CBLiquidAktive);
    lay->addWidget(new QLabel(QStringLiteral("Erfassen Sie falls gewünscht die jährliche Betragsanpassung"), this));
    auto* grid = new QGridLayout;
    RBLiquidProz = new QRadioButton(QStringLiteral("Prozentuale Betragsänderung:"), this);
    RBLiquidProz->setObjectName(QStringLiteral("RBLiquidProz"));
    RBLiquidBetrag = new QRadioButton(QStringLiteral("Absolute Betragsänderung:"), this);
    RBLiquidBetrag->setObjectName(QStringLiteral("RBLiquidBetrag"));
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(RBLiquidProz);
    gruppe->addButton(RBLiquidBetrag);
    edLiquidProzent = Zahl(this, "edLiquidProzent", QStringLiteral(" %"));
    edLiquidBetrag = Zahl(this, "edLiquidBetrag", QStringLiteral(" €"));
    grid->addWidget(RBLiquidProz, 0, 0);
    grid->addWidget(edLiquidProzent, 0, 1);
    grid->addWidget(RBLiquidBetrag, 1, 0);
    grid->addWidget(edLiquidBetrag, 1, 1);
    dtLiquidStart = Datum(this, "dtLiquidStart");
    grid->addWidget(new QLabel(QStringLiteral("Die Anpassung beginnt am:"), this), 2, 0);
    grid->addWidget(dtLiquidStart, 2, 1);
    cbEnde = new QCheckBox(QStringLiteral("Die Anpassung endet am:"), this);
    cbEnde->setObjectName(QStringLiteral("cbEnde"));
    dtLiquidEnde = Datum(this, "dtLiquidEnde");
    grid->addWidget(cbEnde, 3, 0);
    grid->addWidget(dtLiquidEnde, 3, 1);
    lay->addLayout(grid);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    lay->addLayout(knoepfe);
    connect(CBLiquidAktive, &QCheckBox::toggled, this, &TFormLiquiditaetEdit::CBLiquidAktiveChange);
    connect(RBLiquidProz, &QRadioButton::toggled, this, &TFormLiquiditaetEdit::RBLiquidProzChange);
    connect(cbEnde, &QCheckBox::toggled, this, &TFormLiquiditaetEdit::cbEndeChange);
    connect(dtLiquidStart, &QDateEdit::dateChanged, this, &TFormLiquiditaetEdit::dtLiquidStartChange);
    connect(dtLiquidEnde, &QDateEdit::dateChanged, this, &TFormLiquiditaetEdit::dtLiquidEndeChange);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormLiquiditaetEdit::CBLiquidAktiveChange()
{
    const bool an = CBLiquidAktive->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edLiquidProzent, edLiquidBetrag, RBLiquidProz, RBLiquidBetrag, dtLiquidStart, dtLiquidEnde})
        w->setEnabled(an);
    if (an)
        RBLiquidProzChange();
    cbEndeChange();
    cbEnde->setEnabled(an);
}

void TFormLiquiditaetEdit::RBLiquidProzChange()
{
    if (!CBLiquidAktive->isChecked())
        return;
    const bool prozent = RBLiquidProz->isChecked();
    edLiquidProzent->setEnabled(prozent);
    edLiquidBetrag->setEnabled(!prozent);
    // Only one change is entered: the other holds 0.
    (prozent ? edLiquidBetrag : edLiquidProzent)->setValue(0);
}

void TFormLiquiditaetEdit::cbEndeChange()
{
    const bool ende = cbEnde->isChecked();
    dtLiquidEnde->setEnabled(ende && CBLiquidAktive->isChecked());
    if (ende) {
        if (m_ohneEnde || dtLiquidEnde->date() < dtLiquidStart->date())
            dtLiquidEnde->setDate(dtLiquidStart->date());
        m_ohneEnde = false;
    } else
        m_ohneEnde = true;
}

void TFormLiquiditaetEdit::dtLiquidStartChange()
{
    if (cbEnde->isChecked() && dtLiquidStart->date() > dtLiquidEnde->date())
        dtLiquidEnde->setDate(dtLiquidStart->date());
}

void TFormLiquiditaetEdit::dtLiquidEndeChange()
{
    if (cbEnde->isChecked() && dtLiquidStart->date() > dtLiquidEnde->date())
        dtLiquidStart->setDate(dtLiquidEnde->date());
}

void TFormLiquiditaetEdit::Fuellen(const TLiquiditaet& l)
{
    CBLiquidAktive->setChecked(!l.Ausgeschlossen);
    CBLiquidAktiveChange();
    {
        const QSignalBlocker b(RBLiquidProz);
        if (l.Betrag != 0)
            RBLiquidBetrag->setChecked(true);
        else
            RBLiquidProz->setChecked(true);
    }
    edLiquidProzent->setValue(l.Prozent);
    edLiquidBetrag->setValue(l.Betrag);
    const bool an = CBLiquidAktive->isChecked();
    edLiquidProzent->setEnabled(an && RBLiquidProz->isChecked());
    edLiquidBetrag->setEnabled(an && RBLiquidBetrag->isChecked());
    // Without a start: today, from noon on tomorrow.
    dtLiquidStart->setDate(dateFromDayNumber(l.Start != 0.0 ? l.Start : std::floor(nowDayNumber() + 0.5)));
    {
        const QSignalBlocker b(cbEnde);
        cbEnde->setChecked(l.Ende != 0.0);
    }
    m_ohneEnde = l.Ende == 0.0;
    if (l.Ende != 0.0)
        dtLiquidEnde->setDate(dateFromDayNumber(l.Ende));
    cbEndeChange();
}

TLiquiditaet TFormLiquiditaetEdit::Werte() const
{
    TLiquiditaet l;
    l.Ausgeschlossen = !CBLiquidAktive->isChecked();
    l.Prozent = edLiquidProzent->value();
    l.Betrag = edLiquidBetrag->value();
    l.Start = toDayNumber(dtLiquidStart->date());
    l.Ende = cbEnde->isChecked() ? toDayNumber(dtLiquidEnde->date()) : 0.0;
    return l;
}

bool ExecLiquiditaetEdit(int terminId)
{
    if (!GlobalDatabase)
        return false;
    auto t = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
    if (!t->Seek(terminId) || t->GetArt() == 27)
        return false;
    TFormLiquiditaetEdit dlg(QApplication::activeWindow());
    dlg.Fuellen({t->GetLiquidActive(), t->GetLiquidProzent(), t->GetLiquidBetrag(), t->GetLiquidStart(), t->GetLiquidEnd()});
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const TLiquiditaet l = dlg.Werte();
    if (!t->Seek(terminId))
        return false;
    t->Edit();
    t->SetLiquidActive(l.Ausgeschlossen);
    t->SetLiquidProzent(l.Prozent);
    t->SetLiquidBetrag(l.Betrag);
    t->SetLiquidStart(l.Start);
    t->SetLiquidEnd(l.Ende);
    t->Post();
    return true;
}

} // namespace px::planning
