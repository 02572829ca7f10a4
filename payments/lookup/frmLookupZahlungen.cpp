#include "payments/lookup/frmLookupZahlungen.h"

#include "base/NumberDate.h"
#include "controls/set/uEditLogic.h"
#include "data/database/uDzoDatabase.h"
#include "shell/global/uGlobalRoutines.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace px::payments {

namespace {
enum Spalte { spEmpfaenger, spBetrag, spDatum, spVerwendung, spKategorie, spKonto, spAnzahl };
constexpr int kZeileRolle = Qt::UserRole + 1;
} // namespace

TFormLookupZahlungen::TFormLookupZahlungen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLookupZahlungen"));
    setWindowTitle(QStringLiteral("Ihre Zahlungen"));
    resize(640, 360);
    auto* lay = new QVBoxLayout(this);
    Baum = new QTreeView(this);
    Baum->setObjectName(QStringLiteral("tlZahlungen"));
    Baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Baum->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(Baum);
    m_modell = new QStandardItemModel(0, spAnzahl, this);
    m_modell->setHorizontalHeaderLabels({QStringLiteral("Empfänger"), QStringLiteral("Betrag"), QStringLiteral("Datum"),
                                         QStringLiteral("Verwendung"), QStringLiteral("Kategorie"), QStringLiteral("Konto")});
    Baum->setModel(m_modell);
    connect(Baum, &QTreeView::doubleClicked, this, &TFormLookupZahlungen::BaumDoppelklick);

    {
        shell::TWarteCursor warten;
        m_zeilen = FindZahlungen(GlobalDatabase, nowDayNumber());
    }
    fuellen();
}

TFormLookupZahlungen::~TFormLookupZahlungen() = default;

void TFormLookupZahlungen::fuellen()
{
    QList<QStandardItem*> koepfe;
    QList<int> konten;
    const QColor hellrot(255, 119, 119);
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const TZahlungZeile& z = m_zeilen[i];
        if (!konten.contains(z.kontoId))
            konten << z.kontoId;
        QList<QStandardItem*> zellen;
        zellen << new QStandardItem(z.IsKopf() ? z.empfaenger : QString());
        zellen << new QStandardItem(controls::FormatDisplayValue(z.betrag, QStringLiteral("0,000.00")) + QStringLiteral(" €"));
        zellen << new QStandardItem(z.datum > 0 ? formatDate(z.datum) : QString());
        zellen << new QStandardItem(z.verwendung);
        zellen << new QStandardItem(z.kategorie);
        zellen << new QStandardItem(z.konto);
        for (QStandardItem* c : zellen) {
            c->setData(i, kZeileRolle);
            if (!z.IsKopf())
                c->setForeground(QColor(Qt::gray));
        }
        zellen[spBetrag]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (z.betrag < 0)
            zellen[spBetrag]->setForeground(z.IsKopf() ? QColor(Qt::red) : hellrot);
        if (z.IsKopf()) {
            m_modell->appendRow(zellen);
            koepfe << zellen.first();
        } else if (!koepfe.isEmpty()) {
            koepfe.last()->appendRow(zellen);
        }
    }
    Baum->setColumnHidden(spKonto, konten.size() <= 1);
    Baum->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (m_modell->rowCount() > 0)
        Baum->setCurrentIndex(m_modell->index(0, 0));
}

bool TFormLookupZahlungen::KontoSpalteSichtbar() const { return !Baum->isColumnHidden(spKonto); }

const TZahlungZeile* TFormLookupZahlungen::Aktuell() const
{
    const QModelIndex i = Baum->currentIndex();
    if (!i.isValid())
        return nullptr;
    const int zeile = i.data(kZeileRolle).toInt();
    return zeile >= 0 && zeile < m_zeilen.size() ? &m_zeilen[zeile] : nullptr;
}

QString TFormLookupZahlungen::Empfaenger() const
{
    const TZahlungZeile* z = Aktuell();
    return z ? (z->IsKopf() ? z->empfaenger : m_zeilen[z->parentRow].empfaenger) : QString();
}

int TFormLookupZahlungen::EmpfaengerID() const { return Aktuell() ? Aktuell()->empfaengerId : 0; }
double TFormLookupZahlungen::Betrag() const { return Aktuell() ? Aktuell()->betrag : 0; }
int TFormLookupZahlungen::KontoID() const { return Aktuell() ? Aktuell()->kontoId : 0; }

void TFormLookupZahlungen::BaumDoppelklick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    Baum->setCurrentIndex(index);
    const TZahlungZeile* z = Aktuell();
    if (z && z->IsKopf())
        accept();
}

} // namespace px::payments
