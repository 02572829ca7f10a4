/*
 * Lets the user divide one booking into parts with their own categories, rates and amounts, and
 * stores them once they add up to the booking. The parts live in a list model edited through a
 * grid; a delegate passes category input to the form, which resolves it and writes the part back.
 * BerechneSumme keeps the open difference current, which decides whether the dialog may be
 * finished and what amount a new part gets. InitTeile has to run before parts are added, because
 * it sets the amount and the booking ID they depend on. Storing replaces the old parts in one
 * transaction, and a booking left without parts then loses its split category. Without a booking
 * ID nothing is stored and the parts go back to the caller.
 */
#include "bookings/centre/frmSplittbuchungsassistent.h"

#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/centre/uBuchungscenterWirt.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "data/xml/uXmlDatensatz.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "platform/Clock.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uPrintFormat.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace px::bookings {

namespace {

// Shown at two points of the write: when the parts in the list do not match the booking
// beforehand, and when the stored parts read back do not match it.
const QString kUngleich = QStringLiteral("Die Summe der Splitbuchungen stimmt nicht mit dem Betrag der Buchung überein. "
                                         "Die Splitbuchungen wurden nicht gespeichert.");

// Can be null, so the callers test the result before they use it.
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoKategorie* Kategorien() { return GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie); }

QString KategorieName(int id)
{
    // Without a category object the name for "none" stands in, so ID 0 gives a usable text for new
    // parts either way.
    TDzoKategorie* k = Kategorien();
    return k ? k->GetKategorieName(id) : shell::kKeine;
}

int Spalte(const char* feld) { return TSplittTeilListe::Spalte(QString::fromLatin1(feld)); }

// The booking as the booking object reads it; RC < 0 when it is not there.
tKeyValueBearbeitung LeseBuchung(TDzoBuchung* b, int buchungId)
{
    // The failure display is switched off in the request, so a caller such as NeuerTeil can ignore
    // a missing booking while the writing path reports it through Fehlgeschlagen.
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    r.AddInteger(QStringLiteral("FehlerNichtAnzeigen"), 1);
    r.AddInteger(QStringLiteral("BuchungID"), buchungId);
    b->ExecuteAktion(r, a);
    return a;
}

// Requests carry "FehlerNichtAnzeigen": the failure is shown here, once.
bool Fehlgeschlagen(const tKeyValueBearbeitung& a)
{
    // An RC of 0 or more is success. On failure the message has been shown when this returns, so
    // callers just leave.
    if (a.GetInteger(QStringLiteral("RC")) >= 0)
        return false;
    MsgBox(a.GetString(QStringLiteral("RCText")), mtError, mbOk);
    return true;
}

// Payee, account name and value date of a new part.
void Vorgaben(int buchungId, QString& empfaenger, QString& kontoname, double& valuta)
{
    // Three sources in order: the stored booking, the defaults of an order being entered, then
    // "n/a" with today's date and the name from the internal accounts. The order defaults count
    // only without a booking ID; a positive ID that cannot be read goes straight to the last
    // source.
    TBuchungFelder f;
    if (buchungId > 0 && Buchungen() && Buchungen()->getBuchungByID(buchungId, f)) {
        empfaenger = f.Empfaenger;
        kontoname = f.Inhaberkontoname;
        valuta = f.Valuta;
        return;
    }
    const auto& auftrag = shell::ShellDienste().NeuerAuftragVorgaben;
    if (buchungId <= 0 && auftrag && auftrag(empfaenger, valuta, kontoname))
        return;
    empfaenger = QStringLiteral("n/a");
    valuta = nowDayNumber();
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    kontoname = konten ? konten->GetKontoname() : QString();
}

// The grid's captions: the category columns carry the tree names.
class TSpaltenModell : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The section is the logical column, which stays the same when the constructor moves columns
    // for display. That is why comparing it with model columns still works here.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QIdentityProxyModel::headerData(section, orientation, role);
        for (int baum = 1; baum <= 5; ++baum)
            if (section == TFormSplittbuchungen::KategorieSpalte(baum))
                return shell::BaumCaption(baum, shell::TBaumCaption::ButtonSpalte);
        if (section == Spalte("Verwendungszweck1bis8"))
            return QStringLiteral("Beschreibung");
        if (section == Spalte("MwstSatz"))
            return QStringLiteral("MwSt-Satz");
        if (section == Spalte("BetragEUR"))
            return QStringLiteral("Betrag [€]");
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// Paints and edits the cells of the parts grid. Amounts, rates and texts go into the model
// directly, but category input is handed to the form, because resolving one category can change
// several columns of the part.
class TSplittDelegate : public QStyledItemDelegate {
public:
    TSplittDelegate(TFormSplittbuchungen* form) : QStyledItemDelegate(form), m_form(form) {}

    // Gives 1 to 5 for a category column and 0 for the others, so "baum > 0" is the test for a
    // category cell.
    static int Baum(int spalte)
    {
        for (int baum = 1; baum <= 5; ++baum)
            if (spalte == TFormSplittbuchungen::KategorieSpalte(baum))
                return baum;
        return 0;
    }

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // Amounts and rates are doubles in the model and are both shown with two decimals; other
        // values keep the default display.
        if (value.typeId() == QMetaType::Double)
            return shell::FormatMaske(value.toDouble(), 2);
        return QStyledItemDelegate::displayText(value, locale);
    }

    // Category cells get a line edit with a button inside, amount and rate cells a spin box with
    // German number format, the rest the standard editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int baum = Baum(index.column());
        if (baum > 0) {
            auto* edit = new QLineEdit(parent);
            QAction* knopf = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
            knopf->setText(QStringLiteral("…"));
            knopf->setToolTip(shell::BaumCaption(baum, shell::TBaumCaption::Spalte));
            // The lambda keeps the plain row number, because it runs after the editor has been
            // closed. KategorieSetzen checks the row again.
            const int row = index.row();
            auto* form = m_form;
            // createEditor is const, but emitting closeEditor needs a non-const delegate.
            auto* self = const_cast<TSplittDelegate*>(this);
            // textEdited fires for typing, not when the view fills the editor with setText.
            // Opening a cell therefore leaves the flag alone, and setModelData can tell typed text
            // from untouched text.
            QObject::connect(edit, &QLineEdit::textEdited, form, [form] { form->KategorieGesetzt = false; });
            QObject::connect(knopf, &QAction::triggered, form, [self, edit, form, row, baum] {
                // The editor is closed without a commitData, so half-typed text is not written.
                // The selection is queued so that it starts after this click handler has returned,
                // not while the editor's own signal is still being delivered.
                emit self->closeEditor(edit, QAbstractItemDelegate::NoHint);
                QMetaObject::invokeMethod(form, [form, row, baum] { form->KategorieButton(row, baum); }, Qt::QueuedConnection);
            });
            return edit;
        }
        if (index.column() == Spalte("BetragEUR") || index.column() == Spalte("MwstSatz")) {
            auto* spin = new QDoubleSpinBox(parent);
            spin->setLocale(germanLocale());
            spin->setDecimals(2);
            // The rate is limited to 0 to 100 percent. Amounts may be negative, since the parts of
            // an outgoing booking carry its sign.
            spin->setRange(index.column() == Spalte("MwstSatz") ? 0 : -1e12, index.column() == Spalte("MwstSatz") ? 100 : 1e12);
            spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
            return spin;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // For a category cell nothing is written here. The text is copied and sent to KategorieGetippt
    // through the event loop, because the editor may be gone by then and the part is changed as a
    // whole there.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const int baum = Baum(index.column());
        if (baum > 0) {
            const QString text = static_cast<QLineEdit*>(editor)->text();
            // The flag is set once a category has been resolved and cleared by typing. While it is
            // set, leaving the cell must not start another search for the same text.
            if (m_form->KategorieGesetzt)
                return;
            const int row = index.row();
            auto* form = m_form;
            QMetaObject::invokeMethod(form, [form, row, baum, text] { form->KategorieGetippt(row, baum, text); }, Qt::QueuedConnection);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
        m_form->BerechneSumme();
    }

protected:
    // Takes the row background from the program's grid colours. Highlight and highlighted text get
    // the same colours as the normal row, so the style does not paint its own selection colour
    // over them.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        QColor schrift = option->palette.color(QPalette::Text);
        const bool markiert = option->state.testFlag(QStyle::State_Selected);
        option->backgroundBrush = shell::GetGridRowColor(index.row(), markiert, schrift);
        option->palette.setColor(QPalette::Text, schrift);
        option->palette.setColor(QPalette::HighlightedText, schrift);
        option->palette.setColor(QPalette::Highlight, option->backgroundBrush.color());
    }

private:
    TFormSplittbuchungen* m_form;
};

QLabel* Wert(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Needed for the background role that InitTeile sets on these labels to be painted at all.
    l->setAutoFillBackground(true);
    return l;
}

QPushButton* Knopf(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Trees count from 1 to 5, as in the field names: tree 3 is the column "Kategorie3". The arrays in
// a part count from 0, so the same tree is index 2 there.
int TFormSplittbuchungen::KategorieSpalte(int baum) { return TSplittTeilListe::Spalte(QStringLiteral("Kategorie%1").arg(baum)); }

TFormSplittbuchungen::TFormSplittbuchungen(QWidget* parent) : shell::TPXForm(QStringLiteral("FormSplittbuchungen"), parent)
{
    setWindowTitle(QStringLiteral("Splitbuchungen erstellen"));
    resize(760, 420);

    DBGridSplittbuchung = new QTableView(this);
    DBGridSplittbuchung->setObjectName(QStringLiteral("DBGridSplittbuchung"));
    auto* spalten = new TSpaltenModell(this);
    spalten->setSourceModel(&mdSplitBuchung);
    // The model has to be set before columns are hidden or moved below, since the header has no
    // sections without it.
    DBGridSplittbuchung->setModel(spalten);
    DBGridSplittbuchung->setItemDelegate(new TSplittDelegate(this));
    DBGridSplittbuchung->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridSplittbuchung->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridSplittbuchung->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    DBGridSplittbuchung->verticalHeader()->hide();
    // Sends the grid's key presses through eventFilter, which handles Delete and Down.
    DBGridSplittbuchung->installEventFilter(this);
    // Category of tree 1, description, rate, amount, then trees 2 to 5; the rest stays hidden.
    const QList<int> sichtbar{KategorieSpalte(1), Spalte("Verwendungszweck1bis8"), Spalte("MwstSatz"), Spalte("BetragEUR"),
                              KategorieSpalte(2),  KategorieSpalte(3),             KategorieSpalte(4),   KategorieSpalte(5)};
    QHeaderView* kopf = DBGridSplittbuchung->horizontalHeader();
    for (int c = 0; c < mdSplitBuchung.columnCount(); ++c)
        DBGridSplittbuchung->setColumnHidden(c, !sichtbar.contains(c));
    // Places the columns from left to right. Column i is taken from position i or further right,
    // so those already placed at 0 to i-1 stay where they are. Just the visual order changes;
    // model column numbers remain valid.
    for (int i = 0; i < sichtbar.size(); ++i)
        kopf->moveSection(kopf->visualIndex(sichtbar[i]), i);
    kopf->setSectionResizeMode(Spalte("Verwendungszweck1bis8"), QHeaderView::Stretch);

    LabelBetrag = Wert(this, "LabelBetrag");
    LabelSumme = Wert(this, "LabelSumme");
    LabelDifferenz = Wert(this, "LabelDifferenz");
    btnNeu = Knopf(this, "btnNeu", QStringLiteral("&Neu"));
    btnLoeschen = Knopf(this, "btnLoeschen", QStringLiteral("&Löschen"));
    btnFertig = Knopf(this, "btnFertig", QStringLiteral("&Fertigstellen"));
    btnAbbrechen = Knopf(this, "btnAbbrechen", QStringLiteral("A&bbrechen"));
    CheckBoxDetails = new QCheckBox(QStringLiteral("&Details"), this);
    CheckBoxDetails->setObjectName(QStringLiteral("CheckBoxDetails"));

    auto* summen = new QGridLayout;
    summen->addWidget(new QLabel(QStringLiteral("Betrag der Buchung:"), this), 0, 0);
    summen->addWidget(LabelBetrag, 0, 1);
    summen->addWidget(new QLabel(QStringLiteral("Summe der Splitbuchungen:"), this), 1, 0);
    summen->addWidget(LabelSumme, 1, 1);
    summen->addWidget(new QLabel(QStringLiteral("Differenz:"), this), 2, 0);
    summen->addWidget(LabelDifferenz, 2, 1);
    summen->setColumnStretch(2, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnNeu);
    knoepfe->addWidget(btnLoeschen);
    knoepfe->addWidget(CheckBoxDetails);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnFertig);
    knoepfe->addWidget(btnAbbrechen);
    auto* v = new QVBoxLayout(this);
    v->addWidget(DBGridSplittbuchung, 1);
    v->addLayout(summen);
    v->addLayout(knoepfe);

    // Any change of a part, by the grid or by code, updates the sums.
    connect(&mdSplitBuchung, &QAbstractItemModel::dataChanged, this, [this] { BerechneSumme(); });
    // The lambdas drop the checked flag that clicked carries. Connected directly, LoescheTeil
    // would receive false as its row and delete row 0 instead of the current part.
    connect(btnNeu, &QPushButton::clicked, this, [this] { NeuerTeil(); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { LoescheTeil(); });
    connect(btnFertig, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(CheckBoxDetails, &QCheckBox::toggled, this, [this](bool an) { ZeigeDetails(an); });
    // Push buttons in a dialog are auto-default. Without switching that off, Enter could finish
    // the split while the user is still entering parts.
    btnFertig->setDefault(false);
    btnFertig->setAutoDefault(false);
}

TFormSplittbuchungen::~TFormSplittbuchungen() = default;

// Works on the form's own list, so the caller's parts stay untouched until they are taken over
// after a successful write. The amount must be set before BerechneSumme, which compares the parts
// against it. An ID of 0 or less means that the booking is not stored yet.
void TFormSplittbuchungen::InitTeile(int buchungId, const TSplittTeilListe& teile, double betrag)
{
    mdSplitBuchung.Uebernehmen(teile);
    Betrag = betrag;
    LabelBetrag->setText(shell::FormatMaske(Betrag, 2));
    BerechneSumme();
    for (QLabel* l : {LabelBetrag, LabelSumme, LabelDifferenz})
        l->setBackgroundRole(QPalette::Window);
    BuchungID = buchungId;
    if (BuchungID > 0 && Buchungen()) {
        IBuchungscenterWirt* wirt = BuchungscenterWirt();
        // The booking centre's list is switched off while the booking object moves to this record
        // and on again afterwards. The two calls belong together: an early return between them
        // would leave the list inactive.
        if (wirt)
            wirt->SetListeAktiv(false);
        Buchungen()->Seek(BuchungID);
        if (wirt)
            wirt->SetListeAktiv(true);
    }
    // setChecked emits toggled only when the state changes. A new check box is already unchecked
    // while the constructor leaves trees 2 to 5 visible, so ZeigeDetails is called directly as
    // well.
    CheckBoxDetails->setChecked(false);
    ZeigeDetails(false);
}

// Sums in whole cents, so that rounding errors of doubles cannot leave a false difference. With a
// booking of 100.00 and parts of 60.00 and 30.00 the sum is 9000 and the difference 1000 cents:
// 10.00 is shown in red and the finish button is off. NeuerTeil reads m_differenzCent, so it must
// be current after every change of the list.
void TFormSplittbuchungen::BerechneSumme()
{
    const std::int64_t summe = mdSplitBuchung.SummeCent();
    Summe = double(summe) / 100.0;
    m_differenzCent = toCents(Betrag) - summe;
    LabelSumme->setText(shell::FormatMaske(Summe, 2));
    LabelDifferenz->setText(shell::FormatMaske(double(m_differenzCent) / 100.0, 2));
    QPalette p = LabelDifferenz->palette();
    // The else case sets the dialog's own text colour again; otherwise the label would stay red
    // after the difference is gone.
    p.setColor(QPalette::WindowText, m_differenzCent != 0 ? shell::PxToQColor(faColor(QStringLiteral("fa_ROT"))) : palette().color(QPalette::WindowText));
    LabelDifferenz->setPalette(p);
    // An empty list may be finished: that removes the split.
    btnFertig->setEnabled(m_differenzCent == 0 || mdSplitBuchung.Anzahl() == 0);
}

int TFormSplittbuchungen::NeuerTeil()
{
    TSplittTeil t;
    t.SplittID = BuchungID;
    Vorgaben(BuchungID, t.Empfaenger, t.Inhaberkontoname, t.Valuta);
    t.Art = BuchungsArt::SplittParent;
    // Each tree starts with the name for "none" and ID 0, so name and ID agree even if the user
    // never picks a category.
    const QString keine = KategorieName(0);
    for (int n = 0; n < 5; ++n) {
        t.Kategorie[size_t(n)] = keine;
        t.KategorieID[size_t(n)] = 0;
    }
    // The first part of a booking that is not split yet keeps the booking's categories: splitting
    // must not lose what the user had already assigned.
    if (mdSplitBuchung.Anzahl() == 0 && BuchungID > 0 && Buchungen()) {
        const tKeyValueBearbeitung b = LeseBuchung(Buchungen(), BuchungID);
        // Categories are inherited just for IDs above the transfer category. A transfer would need
        // a counter account, which a new part does not have. If the booking cannot be read, the
        // part silently keeps "none".
        if (b.GetInteger(QStringLiteral("RC")) >= 0 && b.GetInteger(QStringLiteral("KategorieID1")) > KategorieBuiltin::Umbuchung) {
            for (int n = 0; n < 5; ++n) {
                const int id = b.GetInteger(QStringLiteral("KategorieID%1").arg(n + 1));
                t.KategorieID[size_t(n)] = id;
                t.Kategorie[size_t(n)] = KategorieName(id);
            }
            t.MwstSatz = b.GetFloat(QStringLiteral("MwstSatz"), 0);
        }
    }
    t.Waehrung = QStringLiteral("EUR");
    t.GegenkontoID = 0;
    t.BetragEUR = double(m_differenzCent) / 100.0;
    const int row = mdSplitBuchung.Anhaengen(t);
    // Called explicitly, because the constructor listens for dataChanged and not for inserted
    // rows.
    BerechneSumme();
    Fokus(row);
    return row;
}

// Rows outside the list are ignored, so callers may pass the -1 that results from an empty list.
// The grid's model does not reorder rows, so the list row is used as it stands.
void TFormSplittbuchungen::Fokus(int row)
{
    if (row < 0 || row >= mdSplitBuchung.Anzahl())
        return;
    const QModelIndex i = DBGridSplittbuchung->model()->index(row, KategorieSpalte(1));
    DBGridSplittbuchung->setCurrentIndex(i);
    DBGridSplittbuchung->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A negative row stands for the grid's current one, as used by the button and the Delete key. Only
// the dialog's list changes; the stored parts are replaced later by SchreibeSplittbuchung.
void TFormSplittbuchungen::LoescheTeil(int row)
{
    if (row < 0) {
        if (!DBGridSplittbuchung->selectionModel()->hasSelection() && !DBGridSplittbuchung->currentIndex().isValid())
            return;
        row = DBGridSplittbuchung->currentIndex().row();
    }
    if (row < 0 || row >= mdSplitBuchung.Anzahl())
        return;
    Fokus(row);
    const TSplittTeil& t = mdSplitBuchung.Teil(row);
    // The booking on the other account is not touched, so the user is told which account to check.
    // This has to happen before the part and its counter account ID are removed.
    if (t.KategorieID[0] == KategorieBuiltin::Umbuchung) {
        auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        const QString konto = konten ? konten->GetKontonameByID(t.GegenkontoID) : QString();
        MsgBox(QStringLiteral("Die Umbuchungsdaten werden gelöscht!\r\n\r\nDie Gegenbuchung des Kontos \"") + konto +
                   QStringLiteral("\" wird nicht verändert.\r\nDiese müssen Sie bei Bedarf selbst anpassen!"),
               mtInformation, mbOk);
    }
    mdSplitBuchung.Entfernen(row);
    BerechneSumme();
    // Focus goes to the part that moved up, or to the new last one. Removing row 2 of three leaves
    // two, and min(2, 1) gives row 1. Removing the only part gives -1, which Fokus ignores.
    Fokus(std::min(row, mdSplitBuchung.Anzahl() - 1));
}

void TFormSplittbuchungen::ZeigeDetails(bool an)
{
    // Tree 1 is not part of the details and stays visible.
    for (int baum = 2; baum <= 5; ++baum)
        DBGridSplittbuchung->setColumnHidden(KategorieSpalte(baum), !an);
}

// The button selects instead of searching for typed text, hence false for nurSuchen.
void TFormSplittbuchungen::KategorieButton(int row, int baum) { KategorieSetzen(row, baum, false); }

// Arrives through the event loop, so the part may have been removed since and the row is checked
// again.
void TFormSplittbuchungen::KategorieGetippt(int row, int baum, const QString& text)
{
    if (row < 0 || row >= mdSplitBuchung.Anzahl() || baum < 1 || baum > 5)
        return;
    TSplittTeil t = mdSplitBuchung.Teil(row);
    // The text is stored before the search, because KategorieSetzen reads the part from the list
    // anew. Until it has resolved the text, the old ID still stands beside the new name.
    t.Kategorie[size_t(baum - 1)] = text;
    mdSplitBuchung.Aendern(row, t);
    KategorieGesetzt = false;
    BerechneSumme();
    KategorieSetzen(row, baum, true);
}

// Copies the part's categories into a one-record data set, lets the shared routine change it, and
// copies the result back. With nurSuchen the typed name is looked up; without it the routine is
// called for the button's selection.
void TFormSplittbuchungen::KategorieSetzen(int row, int baum, bool nurSuchen)
{
    if (row < 0 || row >= mdSplitBuchung.Anzahl() || baum < 1 || baum > 5 || !Kategorien())
        return;
    // A copy, so that the list sees one complete change through Aendern instead of several
    // half-finished ones.
    TSplittTeil t = mdSplitBuchung.Teil(row);
    // The part's category columns as one record of the shared category-field routine.
    TMemDataSet mem;
    for (int n = 1; n <= 5; ++n) {
        mem.AddField(QStringLiteral("Kategorie%1").arg(n), TFieldType::ftString, 100);
        mem.AddField(QStringLiteral("KategorieID%1").arg(n), TFieldType::ftInteger);
    }
    mem.AddField(QStringLiteral("MwstSatz"), TFieldType::ftFloat);
    mem.Open();
    mem.Append();
    for (int n = 1; n <= 5; ++n) {
        mem.SetValue(mem.FieldIndex(QStringLiteral("Kategorie%1").arg(n)), t.Kategorie[size_t(n - 1)]);
        mem.SetValue(mem.FieldIndex(QStringLiteral("KategorieID%1").arg(n)), qlonglong(t.KategorieID[size_t(n - 1)]));
    }
    mem.SetValue(mem.FieldIndex(QStringLiteral("MwstSatz")), t.MwstSatz);
    shell::TSplittFelder felder;
    felder.name = QStringLiteral("Kategorie%1").arg(baum);
    felder.id = QStringLiteral("KategorieID%1").arg(baum);
    // A category of tree 1 may bring its assignments in the other trees and its rate, so those
    // fields are named too: b = 0 to 3 stands for trees 2 to 5. For another tree just its own name
    // and ID are offered.
    if (baum == 1) {
        for (int b = 0; b < 4; ++b) {
            felder.baumName[b] = QStringLiteral("Kategorie%1").arg(b + 2);
            felder.baumId[b] = QStringLiteral("KategorieID%1").arg(b + 2);
        }
        felder.mwst = QStringLiteral("MwstSatz");
    }
    // The record is still open from Append here, so the routine can set fields; Post closes it
    // before the values are read.
    shell::SetSplittKategorieFelder(mem, baum, felder, nurSuchen);
    mem.Post();
    for (int n = 1; n <= 5; ++n) {
        t.Kategorie[size_t(n - 1)] = mem.Value(mem.FieldIndex(QStringLiteral("Kategorie%1").arg(n))).toString();
        t.KategorieID[size_t(n - 1)] = mem.Value(mem.FieldIndex(QStringLiteral("KategorieID%1").arg(n))).toInt();
    }
    bool ok = false;
    const double mwst = mem.Value(mem.FieldIndex(QStringLiteral("MwstSatz"))).toDouble(&ok);
    // A rate field without a number leaves the part's old rate in place.
    if (ok)
        t.MwstSatz = mwst;
    // A typed category in tree 1 makes the part an ordinary one and drops its counter account.
    // Through the button, type and counter account stay as they are.
    if (nurSuchen && baum == 1) {
        t.Art = BuchungsArt::Normal;
        t.GegenkontoID = 0;
    }
    mdSplitBuchung.Aendern(row, t);
    KategorieGesetzt = true;
    BerechneSumme();
    Fokus(row);
}

// Appends one part for each usable salary line; parts already in the list remain.
void TFormSplittbuchungen::UebernimmZeilen(const QList<TGehaltsZeile>& zeilen)
{
    QString empfaenger, kontoname;
    double valuta = 0;
    Vorgaben(BuchungID, empfaenger, kontoname, valuta);
    const QString keine = KategorieName(0);
    for (const TGehaltsZeile& z : zeilen) {
        // The net salary is the result of the other lines and would count them twice as a part.
        // Lines of zero cents add nothing.
        if (z.Bezeichnung == QStringLiteral("Netto-Gehalt") || toCents(z.Betrag) == 0)
            continue;
        TSplittTeil t;
        t.Empfaenger = empfaenger;
        t.Inhaberkontoname = kontoname;
        t.Valuta = valuta;
        t.Art = BuchungsArt::SplittParent;
        t.Kategorie[0] = z.Kategorie;
        t.KategorieID[0] = z.KategorieID;
        TDzoKategorie::TBaumZuordnungen zu;
        if (z.KategorieID > 0 && Kategorien())
            zu = Kategorien()->GetBaumZuordnungen(z.KategorieID);
        // The assignments start at tree 2, so entry b belongs to index b + 1: zu.id[0] goes to
        // KategorieID[1]. A tree without an assignment gets the name for "none".
        for (int b = 0; b < 4; ++b) {
            t.KategorieID[size_t(b + 1)] = zu.id[b];
            t.Kategorie[size_t(b + 1)] = zu.id[b] > 0 ? zu.name[b] : keine;
        }
        t.Verwendungszweck1bis8 = z.Bezeichnung;
        t.Waehrung = QStringLiteral("EUR");
        t.BetragEUR = z.Betrag;
        t.GegenkontoID = 0;
        t.SplittID = BuchungID;
        mdSplitBuchung.Anhaengen(t);
    }
    BerechneSumme();
}

// Replaces the stored parts of the booking with those of the list and returns whether that
// succeeded. With mitRest the parts need not add up beforehand, because a rest part is created for
// what is open. Failures have been reported by the steps inside, apart from a missing booking
// object or database, which just gives false.
bool TFormSplittbuchungen::SchreibeSplittbuchung(bool mitRest)
{
    if (BuchungID <= 0)
        return true; // the caller keeps the parts
    TDzoBuchung* b = Buchungen();
    if (!b || !GlobalDatabase)
        return false;
    BerechneSumme();
    const bool leer = mdSplitBuchung.Anzahl() == 0;
    // The lambda bounds the life of the transaction: whichever way it is left, tx has ended before
    // Refresh runs below. A return without Commit keeps the old state.
    auto schreiben = [&]() -> bool {
        TVXTransaction tx(GlobalDatabase);
        try {
            const tKeyValueBearbeitung eltern = LeseBuchung(b, BuchungID);
            if (Fehlgeschlagen(eltern))
                return false;
            // The amount stored now is what counts, not the one handed to the dialog when it
            // opened.
            const std::int64_t elternCent = toCents(eltern.GetFloat(QStringLiteral("BetragEur"), 0));
            // Parts that do not add up to the booking are never stored as they are.
            if (!leer && !mitRest && mdSplitBuchung.SummeCent() != elternCent) {
                MsgBox(kUngleich, mtError, mbOk);
                return false;
            }
            // A booking already marked as split is left alone. Otherwise it gets the split
            // category in tree 1 and "none" in trees 2 to 5, since its categories now sit on the
            // parts.
            if (!leer && eltern.GetInteger(QStringLiteral("KategorieID1")) != KategorieBuiltin::Splittbuchung) {
                tKeyValueBearbeitung r, a;
                r.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
                r.AddInteger(QStringLiteral("FehlerNichtAnzeigen"), 1);
                r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
                r.AddInteger(QStringLiteral("BuchungID"), BuchungID);
                r.AddInteger(QStringLiteral("Art"), BuchungsArt::SplittParent);
                r.AddFloat(QStringLiteral("Valuta"), eltern.GetFloat(QStringLiteral("Valuta"), 0));
                r.AddFloat(QStringLiteral("Buchungsdatum"), eltern.GetFloat(QStringLiteral("Buchungsdatum"), 0));
                r.AddInteger(QStringLiteral("KategorieID1"), KategorieBuiltin::Splittbuchung);
                r.AddString(QStringLiteral("Kategorie1"), KategorieName(KategorieBuiltin::Splittbuchung));
                const QString keine = KategorieName(0);
                for (int n = 2; n <= 5; ++n) {
                    r.AddInteger(QStringLiteral("KategorieID%1").arg(n), 0);
                    r.AddString(QStringLiteral("Kategorie%1").arg(n), keine);
                }
                b->ExecuteAktion(r, a);
                if (Fehlgeschlagen(a))
                    return false;
            }
            const int adresse = eltern.GetInteger(QStringLiteral("EmpfAdressID"));
            if (adresse > 0) {
                if (auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen))
                    adressen->SetBuchungIDById(adresse, BuchungID);
            }
            // Old parts are removed and all parts written anew, so edits and deletions need no
            // matching. With an empty list this removal is the whole change, and SplittungAufheben
            // resets the booking's category afterwards.
            b->DeleteSplittbuchungen(BuchungID);
            for (const TSplittTeil& t : mdSplitBuchung.Teile()) {
                const QString zweck = t.Verwendungszweck1bis8.trimmed();
                // An untouched row without amount and text is not stored. A part of 0.00 with a
                // description is kept; neither affects the sum.
                if (toCents(t.BetragEUR) == 0 && zweck.isEmpty())
                    continue;
                tKeyValueBearbeitung r, a;
                r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
                r.AddInteger(QStringLiteral("FehlerNichtAnzeigen"), 1);
                r.AddString(QStringLiteral("Typ"), QStringLiteral("Splittbuchung"));
                r.AddInteger(QStringLiteral("BuchungID"), t.BuchungID);
                r.AddInteger(QStringLiteral("Art"), t.Art);
                r.AddInteger(QStringLiteral("Standort"), Standort::Real);
                r.AddInteger(QStringLiteral("KontoId"), eltern.GetInteger(QStringLiteral("KontoId")));
                r.AddInteger(QStringLiteral("EmpfAdressID"), adresse);
                r.AddFloat(QStringLiteral("Valuta"), t.Valuta);
                r.AddFloat(QStringLiteral("Buchungsdatum"), t.Valuta);
                r.AddString(QStringLiteral("Empfaenger"), t.Empfaenger);
                r.AddString(QStringLiteral("Inhaberkontoname"), t.Inhaberkontoname);
                for (int n = 1; n <= 5; ++n) {
                    r.AddString(QStringLiteral("Kategorie%1").arg(n), t.Kategorie[size_t(n - 1)]);
                    r.AddInteger(QStringLiteral("KategorieID%1").arg(n), t.KategorieID[size_t(n - 1)]);
                }
                r.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
                r.AddFloat(QStringLiteral("MwstSatz"), t.MwstSatz);
                r.AddString(QStringLiteral("Waehrung"), t.Waehrung);
                r.AddFloat(QStringLiteral("BetragEur"), t.BetragEUR);
                // Uses the form's booking ID and not the part's own SplittID, which holds whatever
                // was set when the part was made.
                r.AddInteger(QStringLiteral("SplittID"), BuchungID);
                b->ExecuteAktion(r, a);
                // One failed part keeps the old parts: the whole split is rolled back.
                if (Fehlgeschlagen(a))
                    return false;
            }
            // Has to come before the sum is checked below. For a booking of 100.00 with parts of
            // 80.00 the check passes only if the rest part brings the missing 20.00.
            if (!leer && mitRest)
                b->CreateSplittRest(BuchungID);
            if (!leer) {
                // Reads the parts back and adds them in cents, so a rest part or an amount changed
                // on storing is covered too. Without a data set the sum stays 0, which passes only
                // for a booking of zero.
                std::int64_t gespeichert = 0;
                TVXDataSet* d = b->OpenByBuchungID(BuchungID);
                const int spalte = d ? d->FieldIndex(QStringLiteral("BetragEUR")) : -1;
                for (int r = 0; d && r < d->RecordCount(); ++r)
                    gespeichert += toCents(d->FieldAt(r, spalte).AsFloat());
                if (gespeichert != elternCent) {
                    MsgBox(kUngleich, mtError, mbOk);
                    return false;
                }
            }
            tx.Commit();
            return true;
        } catch (const std::exception& e) {
            MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
            return false;
        }
    };
    const bool geschrieben = schreiben();
    // After a failure the booking object is read again, so that it does not keep showing the
    // changes that were not committed.
    if (!geschrieben)
        b->Refresh();
    return geschrieben;
}

// Gives a booking without parts an ordinary type and no category in tree 1. It also runs after a
// cancelled dialog, so an empty list is not enough: the booking must carry the split category and
// have no stored parts.
void TFormSplittbuchungen::SplittungAufheben()
{
    TDzoBuchung* b = Buchungen();
    if (BuchungID <= 0 || mdSplitBuchung.Anzahl() > 0 || !b)
        return;
    const tKeyValueBearbeitung eltern = LeseBuchung(b, BuchungID);
    if (eltern.GetInteger(QStringLiteral("RC")) < 0 || eltern.GetInteger(QStringLiteral("KategorieID1")) != KategorieBuiltin::Splittbuchung)
        return;
    TVXDataSet* teile = b->OpenByBuchungID(BuchungID);
    if (teile && teile->RecordCount() > 0)
        return;
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    r.AddInteger(QStringLiteral("FehlerNichtAnzeigen"), 1);
    r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    r.AddInteger(QStringLiteral("BuchungID"), BuchungID);
    r.AddInteger(QStringLiteral("Art"), BuchungsArt::Normal);
    r.AddInteger(QStringLiteral("KategorieID1"), KategorieBuiltin::Keine);
    r.AddString(QStringLiteral("Kategorie1"), KategorieName(KategorieBuiltin::Keine));
    b->ExecuteAktion(r, a);
    // Called for its message; there is nothing left to undo here.
    Fehlgeschlagen(a);
}

// Delete removes the current part, Down on the last row adds one. Returning true consumes the key,
// so the grid does not act on it as well. In an empty grid the current row is -1 and Anzahl() - 1
// is also -1, so Down creates the first part there.
bool TFormSplittbuchungen::eventFilter(QObject* watched, QEvent* event)
{
    // Keys reach the grid itself only while no cell is being edited.
    if (watched == DBGridSplittbuchung && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete) {
            LoescheTeil();
            return true;
        }
        // Down below the last part offers the next one.
        if (k->key() == Qt::Key_Down && DBGridSplittbuchung->currentIndex().row() == mdSplitBuchung.Anzahl() - 1) {
            NeuerTeil();
            return true;
        }
    }
    return shell::TPXForm::eventFilter(watched, event);
}

// Replaces the content of teile with the stored parts. Without a valid ID, booking object or data
// set the list ends up empty and no message appears.
void LadeSplittTeile(int buchungId, TSplittTeilListe& teile)
{
    std::vector<TSplittTeil> neu;
    TDzoBuchung* b = Buchungen();
    TVXDataSet* d = b && buchungId > 0 ? b->OpenByBuchungID(buchungId) : nullptr;
    for (int r = 0; d && r < d->RecordCount(); ++r) {
        auto feld = [&](const QString& name) { return d->FieldAt(r, d->FieldIndex(name)); };
        TSplittTeil t;
        t.BetragEUR = feld(QStringLiteral("BetragEUR")).AsFloat();
        t.Verwendungszweck1bis8 = feld(QStringLiteral("Verwendungszweck1bis8")).AsString();
        t.MwstSatz = feld(QStringLiteral("MWSTSatz")).AsFloat();
        t.Empfaenger = feld(QStringLiteral("Empfaenger")).AsString();
        for (int n = 1; n <= 5; ++n) {
            t.Kategorie[size_t(n - 1)] = feld(QStringLiteral("Kategorie%1").arg(n)).AsString();
            t.KategorieID[size_t(n - 1)] = feld(QStringLiteral("KategorieID%1").arg(n)).AsInteger();
        }
        t.Empfkontonummer = feld(QStringLiteral("EmpfKontonummer")).AsString();
        t.EmpfBLZ = feld(QStringLiteral("EmpfBLZ")).AsString();
        t.BuchungID = feld(QStringLiteral("BuchungID")).AsInteger();
        t.Waehrung = feld(QStringLiteral("Waehrung")).AsString();
        t.SplittID = feld(QStringLiteral("SplittID")).AsInteger();
        t.Valuta = feld(QStringLiteral("Valuta")).AsFloat();
        t.Art = feld(QStringLiteral("Art")).AsInteger();
        t.Inhaberkontoname = feld(QStringLiteral("Inhaberkontoname")).AsString();
        t.GegenkontoID = feld(QStringLiteral("GegenkontoID")).AsInteger();
        neu.push_back(std::move(t));
    }
    // Orders the parts by booking ID, independent of the order in which the data set delivers
    // them.
    std::sort(neu.begin(), neu.end(), [](const TSplittTeil& a, const TSplittTeil& b) { return a.BuchungID < b.BuchungID; });
    teile.Setzen(neu);
}

// Shows the dialog for the caller's parts. These change only if the user finishes and the write
// succeeds; for a booking not stored yet the write reports success without storing, so the caller
// receives the parts to keep.
bool ExecSplittbuchungen(bool mitNeuemTeil, int buchungId, TSplittTeilListe& teile, double betrag)
{
    TFormSplittbuchungen form(shell::MainWindow());
    form.InitTeile(buchungId, teile, betrag);
    // Must follow InitTeile, since the new part takes its amount from the difference computed
    // there.
    if (mitNeuemTeil)
        form.NeuerTeil();
    bool ok = form.exec() == QDialog::Accepted;
    if (ok) {
        ok = form.SchreibeSplittbuchung();
        if (ok)
            teile.Uebernehmen(form.Teile());
    }
    // Checked after cancelling too: a booking marked as split that has no parts would otherwise
    // keep the split category.
    if (form.Teile().Anzahl() == 0)
        form.SplittungAufheben();
    return ok;
}

// Splits a stored booking by the given salary lines, with the dialog or unseen. The amount comes
// from the booking itself. Returns false if the booking cannot be read, the user cancels or the
// write fails.
bool ExecSplittbuchungenFuerBuchung(int buchungId, TSplittTeilListe& teile, const QList<TGehaltsZeile>& zeilen, bool zeigen)
{
    TDzoBuchung* b = Buchungen();
    double betrag = 0, valuta = 0;
    int kategorie = 0;
    if (!b || !b->GetBuchungDaten(buchungId, betrag, valuta, kategorie)) {
        MsgBox(TDzoBuchung::GetRCText(-1), mtError, mbOk);
        return false;
    }
    TFormSplittbuchungen form(shell::MainWindow());
    form.InitTeile(buchungId, teile, betrag);
    form.UebernimmZeilen(zeilen);
    if (zeigen && form.exec() != QDialog::Accepted) {
        if (form.Teile().Anzahl() == 0)
            form.SplittungAufheben();
        return false;
    }
    if (TDzoKategorie* k = Kategorien()) {
        k->SetWhere(TDzoKategorie::StandardFilter);
        k->Refresh();
    }
    // Shown, the parts add up; written unseen, a rest part takes what the lines leave open.
    const bool geschrieben = form.SchreibeSplittbuchung(!zeigen);
    // Loads from the database instead of copying the form's list, so the caller gets the stored
    // booking IDs and the rest part, which the form does not know.
    if (geschrieben)
        LadeSplittTeile(buchungId, teile);
    if (form.Teile().Anzahl() == 0)
        form.SplittungAufheben();
    return geschrieben;
}

} // namespace px::bookings
