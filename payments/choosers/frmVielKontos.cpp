/*
 * Shows one modal list of either the user's own accounts or payees' bank connections and hands the
 * picked row back to the caller. Fill reads a dataset into a source model, and the table shows
 * that model through a sorting proxy, so a row in view has to be mapped back before the model is
 * read. BtnOKClick copies the row into the result fields, and Wahl packs them together with the
 * modal result. The sorting is kept under a settings key that has to be set before Fill, which
 * loads it; done stores it again on closing.
 */
#include "payments/choosers/frmVielKontos.h"

#include "base/AccountTexts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/reports/uDzoBerichte.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace px::payments {

namespace {
// Field names of the columns, as the sort memory stores them.
const char* const kFeld[] = {"Name", "Kontoname", "BLZ", "Kontonummer", "onlinezugang", "Kontotyp"};
// Keep both arrays in the order of the enum Spalte, because titles and stored field names are
// looked up by column number.
const char* const kTitel[] = {"Name", "Kontoname", "BLZ", "Kontonr.", "Zugang", "Typ"};
// The own roles start at UserRole + 1, since UserRole itself holds the picture number in the
// access column.
constexpr int kIdRolle = Qt::UserRole + 1;     // on the name column: KontoID
constexpr int kAdresseRolle = Qt::UserRole + 2; // on the name column: AdressID
constexpr int kNummerRolle = Qt::UserRole + 3;  // on the number column: the number as stored

// The access value's picture: 0, 1, 2, 3, 7, 8, 4, 5, 6 show pictures 0 to 8.
int ZugangsBild(int zugang)
{
    // The position in the array is the picture number: access value 7 gives picture 4, and access
    // value 4 gives picture 6.
    static const int reihe[] = {0, 1, 2, 3, 7, 8, 4, 5, 6};
    for (int i = 0; i < 9; ++i)
        if (reihe[i] == zugang)
            return i;
    // An unlisted value gets no picture, and Fill then leaves out the tooltip as well.
    return -1;
}

// A column the dataset does not have reads as empty text, so Fill can use the same code for both
// kinds of list.
QString Text(TVXDataSet* d, const QString& feld)
{
    const int i = d->FieldIndex(feld);
    return i < 0 ? QString() : d->Field(i).AsString();
}
} // namespace

TVielKontosForm::TVielKontosForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VielKontosForm"));
    setWindowTitle(QStringLiteral("Empfänger-/Auftraggeberauswahl"));
    resize(620, 360);
    auto* lay = new QVBoxLayout(this);
    m_modell = new QStandardItemModel(0, spAnzahl, this);
    for (int c = 0; c < spAnzahl; ++c)
        m_modell->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kTitel[c]));
    // Sorting happens in the proxy alone. The source model keeps the order of the dataset, which
    // sort(-1) brings back.
    auto* proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(m_modell);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    Liste = new QTableView(this);
    Liste->setObjectName(QStringLiteral("GridBankverbindung"));
    Liste->setModel(proxy);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->verticalHeader()->hide();
    Liste->horizontalHeader()->setSortIndicatorShown(true);
    Liste->horizontalHeader()->setSectionsClickable(true);
    // Has to come before setSortingEnabled, which sorts at once by the section the indicator
    // stands on. With -1 the list starts unsorted.
    Liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Liste->setSortingEnabled(true);
    lay->addWidget(Liste, 1);

    auto* knoepfe = new QHBoxLayout;
    btnStandardansicht = new QPushButton(QStringLiteral("&Standardansicht"), this);
    btnStandardansicht->setToolTip(QStringLiteral("Spaltensortierung zurücksetzen"));
    btnUnbekannt = new QPushButton(QStringLiteral("Unbekannt"), this);
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnOK->setDefault(true);
    knoepfe->addWidget(btnStandardansicht);
    knoepfe->addStretch();
    knoepfe->addWidget(btnUnbekannt);
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    lay->addLayout(knoepfe);

    connect(btnOK, &QPushButton::clicked, this, &TVielKontosForm::BtnOKClick);
    connect(Liste, &QTableView::doubleClicked, this, &TVielKontosForm::BtnOKClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TVielKontosForm::btnAbbrechenClick);
    connect(btnUnbekannt, &QPushButton::clicked, this, &TVielKontosForm::btnUnbekanntClick);
    connect(btnStandardansicht, &QPushButton::clicked, this, &TVielKontosForm::btnStandardansichtClick);
}

TVielKontosForm::~TVielKontosForm() = default;

// May be called again on a filled list: the old rows are removed first, and the arguments are kept
// so that btnStandardansichtClick can repeat the call.
void TVielKontosForm::Fill(bool eigeneKonten, int kontoFilter, int adressId, bool mitUnbekannt)
{
    m_eigene = eigeneKonten;
    m_filter = kontoFilter;
    m_adressId = adressId;
    m_mitUnbekannt = mitUnbekannt;
    btnUnbekannt->setVisible(mitUnbekannt);
    // Access and type are shown for own accounts only. The columns are hidden before the stored
    // sorting is loaded, because sortierungLaden passes over hidden columns.
    Liste->setColumnHidden(spZugang, !eigeneKonten);
    Liste->setColumnHidden(spKontotyp, !eigeneKonten);
    m_modell->removeRows(0, m_modell->rowCount());

    TVXDataSet* d = nullptr;
    if (eigeneKonten) {
        if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
            d = konten->OpenEigeneKontenAdressen(kontoFilter);
    } else if (auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)) {
        d = adressen->QtBankverbindungen(adressId);
    }
    // Without the entity object or its dataset the list simply stays empty, and OK then does
    // nothing.
    if (d) {
        for (d->First(); !d->Eof(); d->Next()) {
            QList<QStandardItem*> zeile;
            zeile << new QStandardItem(Text(d, QStringLiteral("Name")).left(50));
            zeile << new QStandardItem(Text(d, QStringLiteral("Kontoname")).left(40));
            zeile << new QStandardItem(Text(d, QStringLiteral("BLZ")).left(10));
            const QString nummer = Text(d, QStringLiteral("Kontonummer"));
            bool typZahl = false;
            const int typ = Text(d, QStringLiteral("Kontotyp")).toInt(&typZahl);
            // A card number is never shown whole; the caller still gets it.
            auto* nummerItem = new QStandardItem(eigeneKonten && typ == KontoTyp::Kreditkarte ? MaskierteKartennummer(nummer) : nummer);
            // Set on every row, masked or not, so BtnOKClick can read this role without looking at
            // the account type.
            nummerItem->setData(nummer, kNummerRolle);
            zeile << nummerItem;
            const QString zugangText = Text(d, QStringLiteral("onlinezugang"));
            auto* zugang = new QStandardItem;
            // Tells an empty access field from a real 0. Both convert to 0, but 0 has a picture of
            // its own and the empty field must have none.
            bool zahl = false;
            const int z = zugangText.toInt(&zahl);
            const int bild = zahl ? ZugangsBild(z) : -1;
            zugang->setData(bild, Qt::UserRole);
            if (bild >= 0) {
                // Picture 0 gets the hard disk icon and the others share the network icon, so the
                // tooltip is what tells those apart.
                zugang->setData(QApplication::style()->standardIcon(bild == 0 ? QStyle::SP_DriveHDIcon : QStyle::SP_DriveNetIcon),
                                Qt::DecorationRole);
                zugang->setToolTip(ZugangsartName(z));
            }
            zeile << zugang;
            zeile << new QStandardItem(typZahl && typ > 0 ? KontoTypName(typ) : QString());
            const int kontoIdx = d->FieldIndex(QStringLiteral("KontoID"));
            // A missing column or a NULL gives KontoID 0, the same value the field has after
            // cancel. A caller has to look at the modal result to tell the two apart.
            zeile.first()->setData(kontoIdx >= 0 && !d->Field(kontoIdx).IsNull() ? d->Field(kontoIdx).AsInteger() : 0, kIdRolle);
            zeile.first()->setData(Text(d, QStringLiteral("AdressID")).toInt(), kAdresseRolle);
            m_modell->appendRow(zeile);
        }
    }
    sortierungLaden();
    // A masked card number is told apart by its last digits: the column shows them whole.
    Liste->resizeColumnToContents(spKontonummer);
    // This is the first row of the proxy, so the first in the sorted order. With it current, OK
    // works without a click in the list.
    if (Liste->model()->rowCount() > 0)
        Liste->setCurrentIndex(Liste->model()->index(0, 0));
}

shell::TBankverbindungWahl TVielKontosForm::Wahl() const
{
    // Only OK copies a row into the fields. After cancel or "Unbekannt" they do not describe a
    // choice, so modalResult comes first for the caller.
    shell::TBankverbindungWahl w;
    // The callers count in the old modal results: 1 OK, 2 cancel, 10 "Unbekannt".
    w.modalResult = result() == QDialog::Accepted ? 1 : result() == QDialog::Rejected ? 2 : result();
    w.adressId = AdressID;
    w.kontoId = KontoID;
    w.name = Name;
    w.kontonummer = Kontonummer;
    w.blz = BLZ;
    w.kontoname = Kontoname;
    return w;
}

// Without a current row the dialog stays open and the fields are left alone.
void TVielKontosForm::BtnOKClick()
{
    const QModelIndex i = Liste->currentIndex();
    if (!i.isValid())
        return;
    auto* proxy = static_cast<QSortFilterProxyModel*>(Liste->model());
    // The row in view differs from the model's row as soon as the list is sorted; without the
    // mapping another account would be returned.
    const int zeile = proxy->mapToSource(i).row();
    // Name, bank code and account name come from the cell texts and are therefore cut to 50, 10
    // and 40 characters by Fill. The number comes from its role, whole and unmasked.
    Name = m_modell->item(zeile, spName)->text();
    Kontonummer = m_modell->item(zeile, spKontonummer)->data(kNummerRolle).toString();
    BLZ = m_modell->item(zeile, spBLZ)->text();
    AdressID = m_modell->item(zeile, spName)->data(kAdresseRolle).toInt();
    KontoID = m_modell->item(zeile, spName)->data(kIdRolle).toInt();
    Kontoname = m_modell->item(zeile, spKontoname)->text();
    done(QDialog::Accepted);
}

void TVielKontosForm::btnAbbrechenClick()
{
    KontoID = 0;
    done(QDialog::Rejected);
}

void TVielKontosForm::btnUnbekanntClick() { done(mrUnbekannt); }

// The stored sorting is overwritten before Fill runs, because Fill loads it again and would
// otherwise bring the old order back.
void TVielKontosForm::btnStandardansichtClick()
{
    Liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    static_cast<QSortFilterProxyModel*>(Liste->model())->sort(-1);
    if (auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); berichte && !m_schluessel.isEmpty())
        berichte->SaveTableSort(0, m_schluessel, QStringLiteral(" "), 0);
    Fill(m_eigene, m_filter, m_adressId, m_mitUnbekannt);
}

void TVielKontosForm::done(int r)
{
    // Esc and the window's close button arrive here without passing btnAbbrechenClick, so the
    // account is cleared for them too.
    if (r == QDialog::Rejected)
        KontoID = 0;
    sortierungSpeichern();
    QDialog::done(r);
}

void TVielKontosForm::sortierungLaden()
{
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    QString spalte;
    int richtung = 0;
    // Direction 0 counts as no sorting; it is what gets saved when no column is sorted.
    if (!berichte || m_schluessel.isEmpty() || !berichte->LoadTableSort(0, m_schluessel, spalte, richtung) || richtung == 0)
        return;
    // The column is found by its field name, ignoring case. If it is unknown or hidden, the order
    // stays as it is.
    for (int c = 0; c < spAnzahl; ++c) {
        if (spalte.compare(QLatin1String(kFeld[c]), Qt::CaseInsensitive) == 0 && !Liste->isColumnHidden(c)) {
            Liste->sortByColumn(c, richtung < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
            return;
        }
    }
}

void TVielKontosForm::sortierungSpeichern()
{
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    if (!berichte || m_schluessel.isEmpty())
        return;
    const QHeaderView* h = Liste->horizontalHeader();
    const int c = h->sortIndicatorSection();
    // An indicator at -1 or on a hidden column is saved as a blank name with direction 0.
    // Otherwise the direction is 1 for ascending and -1 for descending.
    if (c < 0 || c >= spAnzahl || Liste->isColumnHidden(c))
        berichte->SaveTableSort(0, m_schluessel, QStringLiteral(" "), 0);
    else
        berichte->SaveTableSort(0, m_schluessel, QLatin1String(kFeld[c]), h->sortIndicatorOrder() == Qt::DescendingOrder ? -1 : 1);
}

// ---- entry points ----

shell::TBankverbindungWahl ExecVielKontos(bool eigeneKonten, int kontoFilter, int adressId, bool mitUnbekannt)
{
    // A dialog that is already open becomes the parent, so the chooser lies above it and not
    // behind it.
    QWidget* eltern = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : shell::MainWindow();
    TVielKontosForm form(eltern);
    form.setWindowTitle(eigeneKonten ? QStringLiteral("Kontenauswahl") : QStringLiteral("Auswahl: Empfänger/Zahlungspflichtiger"));
    // Each kind of list has its own key and so remembers its own sorting. The key must be set
    // before Fill, which reads it.
    form.SetEinstellungsSchluessel(eigeneKonten ? QStringLiteral("VkfKontenwahl") : QStringLiteral("VkfEmpfaengerwahl"));
    form.Fill(eigeneKonten, kontoFilter, adressId, mitUnbekannt);
    form.exec();
    return form.Wahl();
}

shell::TBankverbindungWahl ChooseBankverbindung(bool eigeneKonten, int kontoFilter, int adressId)
{
    return ExecVielKontos(eigeneKonten, kontoFilter, adressId, false);
}

} // namespace px::payments
