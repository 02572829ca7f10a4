/*
 * Two small modal forms that collect input for the forecast page. The account form copies the
 * account rows into m_konten, lets clicks and the checkbox change the copy, and writes to the
 * database only in Speichern, so cancelling leaves the accounts as they were. Table row i and
 * m_konten[i] always mean the same account, and the methods pass that row number around. The date
 * form keeps its value only as text in DateZukunft; SetDatum formats a day number into it and
 * Datum parses it back.
 */
#include "planning/forecast/frmPrognoseDialoge.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace px::planning {

TFormPrognoseKontenauswahl::TFormPrognoseKontenauswahl(QWidget* parent) : TPXForm(QStringLiteral("FormPrognoseKontenauswahl"), parent)
{
    setWindowTitle(QStringLiteral("Auswahl"));
    auto* v = new QVBoxLayout(this);
    dbGridListeKonten = new QTableWidget(0, 2, this);
    dbGridListeKonten->setObjectName(QStringLiteral("dbGridListeKonten"));
    dbGridListeKonten->setHorizontalHeaderLabels({QStringLiteral("Anzeige"), QStringLiteral("Kontoname")});
    dbGridListeKonten->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridListeKonten->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGridListeKonten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGridListeKonten->setAlternatingRowColors(true);
    dbGridListeKonten->verticalHeader()->hide();
    dbGridListeKonten->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(dbGridListeKonten, 1);
    LabelKontoname = new QLabel(this);
    LabelKontoname->setObjectName(QStringLiteral("LabelKontoname"));
    v->addWidget(LabelKontoname);
    cbAnzeigen = new QCheckBox(QStringLiteral("Anzeigen"), this);
    cbAnzeigen->setObjectName(QStringLiteral("cbAnzeigen"));
    v->addWidget(cbAnzeigen);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    TransparentButton1 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    TransparentButton1->setObjectName(QStringLiteral("TransparentButton1"));
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(TransparentButton1);
    v->addLayout(knoepfe);
    resize(360, 420);

    // Without a database the list stays empty and the form still opens; the row loops and
    // ShowKonto cope with zero accounts.
    if (GlobalDatabase) {
        auto konten = TBaseDzo::Create<TDzoKontoIntern>(GlobalDatabase);
        if (TVXDataSet* ds = konten->QtPrognoseKonten()) {
            // The fields are read by position, so the column order of QtPrognoseKonten matters
            // here: 0 is the ID, 1 the name, 3 goes to typ and 4 is the display flag.
            for (int r = 0; r < ds->RecordCount(); ++r)
                m_konten.push_back({ds->FieldAt(r, 0).AsInteger(), ds->FieldAt(r, 3).AsInteger(), ds->FieldAt(r, 1).AsString(),
                                    ds->FieldAt(r, 4).AsBoolean()});
        }
    }
    dbGridListeKonten->setRowCount(int(m_konten.size()));
    // The table is filled in the order of m_konten and is not sorted afterwards. That keeps the
    // row number usable as an index into the vector.
    for (int i = 0; i < int(m_konten.size()); ++i) {
        dbGridListeKonten->setItem(i, 0, new QTableWidgetItem);
        dbGridListeKonten->setItem(i, 1, new QTableWidgetItem(m_konten[size_t(i)].name));
        ZeileZeigen(i);
    }
    if (!m_konten.empty())
        dbGridListeKonten->selectRow(0);
    // The signals are connected further down, so selecting row 0 has not filled the label and the
    // checkbox yet; this call does it.
    ShowKonto();
    connect(dbGridListeKonten, &QTableWidget::cellClicked, this, [this](int zeile, int) { Umschalten(zeile); });
    connect(dbGridListeKonten, &QTableWidget::currentCellChanged, this, [this] { ShowKonto(); });
    // The clicked signal comes from the user's click and not from setChecked, so ShowKonto does
    // not write back through this path. The change goes into m_konten and the first column; the
    // database follows in Speichern.
    connect(cbAnzeigen, &QCheckBox::clicked, this, [this] {
        const int z = dbGridListeKonten->currentRow();
        if (z >= 0) {
            m_konten[size_t(z)].anzeige = cbAnzeigen->isChecked();
            ZeileZeigen(z);
        }
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFormPrognoseKontenauswahl::Speichern);
    connect(TransparentButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPrognoseKontenauswahl::ZeileZeigen(int zeile)
{
    if (QTableWidgetItem* it = dbGridListeKonten->item(zeile, 0))
        it->setText(m_konten[size_t(zeile)].anzeige ? QStringLiteral("wahr") : QStringLiteral("falsch"));
}

// Copies the current row to the label and checkbox. With no current row (-1) the name is empty and
// the box unchecked.
void TFormPrognoseKontenauswahl::ShowKonto()
{
    const int z = dbGridListeKonten->currentRow();
    const bool da = z >= 0 && z < int(m_konten.size());
    LabelKontoname->setText(da ? m_konten[size_t(z)].name : QString());
    // Setting the box here mirrors stored state, so its signals are blocked for the rest of the
    // method.
    const QSignalBlocker sperre(cbAnzeigen);
    cbAnzeigen->setChecked(da && m_konten[size_t(z)].anzeige);
}

void TFormPrognoseKontenauswahl::Umschalten(int zeile)
{
    if (zeile < 0 || zeile >= int(m_konten.size()))
        return;
    m_konten[size_t(zeile)].anzeige = !m_konten[size_t(zeile)].anzeige;
    ZeileZeigen(zeile);
    // Moving to another row triggers ShowKonto through currentCellChanged. A click on the row that
    // is already current emits nothing, hence the explicit call below.
    dbGridListeKonten->setCurrentCell(zeile, 1);
    ShowKonto();
}

// Both accessors use at(), so a row outside the list throws std::out_of_range instead of reading
// past the vector.
bool TFormPrognoseKontenauswahl::Angezeigt(int zeile) const { return m_konten.at(size_t(zeile)).anzeige; }
int TFormPrognoseKontenauswahl::KontoID(int zeile) const { return m_konten.at(size_t(zeile)).id; }

// Writes the flag of every listed account that is still found, changed or not, inside one
// transaction. The form is accepted only after the commit, so a caller that sees Accepted can read
// the new flags.
void TFormPrognoseKontenauswahl::Speichern()
{
    auto konten = TBaseDzo::Create<TDzoKontoIntern>(GlobalDatabase);
    TVXTransaction tx(GlobalDatabase);
    for (const Konto& k : m_konten) {
        // An account deleted meanwhile is passed over.
        if (!konten->Seek(k.id))
            continue;
        konten->Edit();
        konten->SetAnzeigen(k.anzeige);
        konten->Post();
    }
    tx.Commit();
    accept();
}

TformInputDatum::TformInputDatum(QWidget* parent) : TPXForm(QStringLiteral("FormInputDatum"), parent)
{
    setWindowTitle(QStringLiteral("Datum wählen"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie hier ein Datum in der Zukunft aus."), this));
    DateZukunft = new QLineEdit(this);
    DateZukunft->setObjectName(QStringLiteral("DateZukunft"));
    DateZukunft->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    v->addWidget(DateZukunft);
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    v->addWidget(btnOK, 0, Qt::AlignRight);
    // The line edit's key presses pass through eventFilter first, which turns Enter into Ok.
    DateZukunft->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    SetDatum(todayDayNumber());
}

// The fraction of a day number is the time of day; floor drops it, so 45000.75 is shown as the
// date of day 45000.
void TformInputDatum::SetDatum(double tag) { DateZukunft->setText(formatDate(std::floor(tag))); }

// Spaces around the text are ignored. Text that parseDate cannot read yields today without a
// message, so the caller gets a usable day in either case. A past date is returned as typed; the
// forecast page raises it to today.
double TformInputDatum::Datum() const
{
    const QDate d = parseDate(DateZukunft->text().trimmed());
    return d.isValid() ? toDayNumber(d) : std::floor(todayDayNumber());
}

bool TformInputDatum::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == DateZukunft && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            // Returning true ends the handling of this key press, so the line edit does not
            // process it as well.
            return true;
        }
    }
    return TPXForm::eventFilter(watched, e);
}

} // namespace px::planning
