/*
 * Lets the user pick one collective order from a list and returns the id of its head.
 * ExecSammlerWahl turns the kind of a single order into the matching collective kind, Fuelle loads
 * the heads of that kind and account, and btnOKClick reads the id from a hidden column. A result
 * of 0 stands for no choice, whether the dialog was cancelled or the list was empty.
 */
#include "payments/collective/frmSammlerWahl.h"
#include "payments/collective/uSammler.h"

#include "base/NumberDate.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "data/database/uDzoDatabase.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace px::payments {

namespace {

// "#,##0.00 H;#,##0.00 S": credit and debit marks after the amount.
QString SammlerBetrag(double v)
{
    // The sign is dropped from the number and shown as the mark: -12.5 becomes "12,50 S". The mark
    // is decided on cents, so -0.004 shows as "0,00 H", and zero counts as credit.
    return germanLocale().toString(std::fabs(v), 'f', 2) + (toCents(v) < 0 ? QStringLiteral(" S") : QStringLiteral(" H"));
}

} // namespace

TFormSammlerWahl::TFormSammlerWahl(QWidget* parent) : TPXForm(QStringLiteral("FormSammlerWahl"), parent)
{
    setObjectName(QStringLiteral("FormSammlerWahl"));
    setWindowTitle(QStringLiteral("Sammler auswählen"));
    resize(490, 368);
    auto* v = new QVBoxLayout(this);
    m_modell = new QStandardItemModel(0, 4, this);
    m_modell->setHorizontalHeaderLabels({QStringLiteral("Kontonummer"), QStringLiteral("Kontoname"), QStringLiteral("Sammlerbetrag"),
                                         QStringLiteral("AkSammlerId")});
    dbGridSammlerAuswahl = new QTableView(this);
    dbGridSammlerAuswahl->setObjectName(QStringLiteral("dbGridSammlerAuswahl"));
    dbGridSammlerAuswahl->setModel(m_modell);
    dbGridSammlerAuswahl->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridSammlerAuswahl->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGridSammlerAuswahl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGridSammlerAuswahl->setAlternatingRowColors(true);
    dbGridSammlerAuswahl->verticalHeader()->hide();
    // Widths and hiding apply to existing columns, so they come after setModel. The hidden column
    // 3 carries the AkSammlerId that btnOKClick returns.
    dbGridSammlerAuswahl->setColumnWidth(0, 96);
    dbGridSammlerAuswahl->setColumnWidth(1, 127);
    dbGridSammlerAuswahl->setColumnWidth(2, 107);
    dbGridSammlerAuswahl->setColumnHidden(3, true);
    v->addWidget(dbGridSammlerAuswahl);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    v->addLayout(knoepfe);
    connect(btnOK, &QPushButton::clicked, this, &TFormSammlerWahl::btnOKClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbGridSammlerAuswahl, &QTableView::doubleClicked, this, &TFormSammlerWahl::btnOKClick);
    // The focus starts on cancel although OK is the default; in a QDialog the focused push button
    // takes the Enter key.
    btnAbbrechen->setFocus();
}

void TFormSammlerWahl::Fuelle(int sammlerVorgang, int kontoId)
{
    m_modell->removeRows(0, m_modell->rowCount());
    auto* ak = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    // Kind 0 means that the order's kind has no collective; the list then stays empty.
    if (!ak || sammlerVorgang == 0)
        return;
    const TVXDataSet* d = ak->QtSammlerByKontoVorgang(sammlerVorgang, kontoId);
    if (!d)
        return;
    const int cNr = d->FieldIndex(QStringLiteral("AkKontoNr")), cName = d->FieldIndex(QStringLiteral("AkKontoName")),
              cBetrag = d->FieldIndex(QStringLiteral("AkBetrag")), cId = d->FieldIndex(QStringLiteral("AkSammlerID"));
    // Rows are read by number, because the const dataset's cursor is not to be moved here.
    for (int r = 0; r < d->RecordCount(); ++r) {
        auto* betrag = new QStandardItem(SammlerBetrag(d->FieldAt(r, cBetrag).AsFloat()));
        betrag->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modell->appendRow({new QStandardItem(d->FieldAt(r, cNr).AsString()), new QStandardItem(d->FieldAt(r, cName).AsString()), betrag,
                             new QStandardItem(QString::number(d->FieldAt(r, cId).AsInteger()))});
    }
    // Selecting the row also makes it current, and the current row is what btnOKClick reads.
    if (m_modell->rowCount() > 0)
        dbGridSammlerAuswahl->selectRow(0);
}

void TFormSammlerWahl::btnOKClick()
{
    const QModelIndex i = dbGridSammlerAuswahl->currentIndex();
    // An empty list gives 0, yet the dialog still closes as accepted.
    m_ergebnis = i.isValid() ? m_modell->item(i.row(), 3)->text().toInt() : 0;
    accept();
}

int ExecSammlerWahl(int vorgang, int kontoId)
{
    // Transfers and debits are the kinds with a collective here; any other kind becomes 0, for
    // which Fuelle lists nothing.
    const int sammler = vorgang == AkVorgang::Ueberweisung ? AkVorgang::SammelUeberweisung
                        : vorgang == AkVorgang::Lastschrift ? AkVorgang::SammelLastschrift
                                                            : 0;
    TFormSammlerWahl dlg;
    dlg.Fuelle(sammler, kontoId);
    return dlg.exec() == QDialog::Accepted ? dlg.Ergebnis() : 0;
}

} // namespace px::payments
