/*
 * Shows one booking in a docked form with four stacked views (main fields, split parts, further
 * details, documents), takes edits and passes them to the saving class. ShowBuchung() drives the
 * display: it clears or loads the fields, picks the view and ends in the read-only look. Focus
 * entering an input field switches to the edit look through eventFilter() and Komponentenfarben(),
 * and from there OK or Cancel leads back to the display. The form reads through global data
 * objects that other code shares, so methods that move the booking object seek it back to the
 * booking being shown. Category texts, category IDs and day numbers are kept side by side with the
 * visible texts and have to be changed together.
 */
#include "bookings/centre/frmBuchungsDetails.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "bookings/centre/uBuchungscenterWirt.h"
#include "bookings/centre/uBuchungslisteSpalten.h"
#include "bookings/centre/uModellGrid.h"
#include "bookings/centre/uSplittTeile.h"
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/grids/GridLayouts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uHistory.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace px::bookings {

// The split grid's view of the part list: captions, the computed VAT and net cells and red amounts.
class TSplittAnsicht : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Maps a source model column to its caption. A column without an entry falls back to the
    // header of the source model.
    QMap<int, QString> Titel;

    // Answers from the part itself for three roles (display, alignment, text colour) in the
    // amount, VAT and net columns. Everything else goes to the base class, which hands through
    // what the source model says.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int spalte = index.column();
        auto* liste = qobject_cast<TSplittTeilListe*>(sourceModel());
        // The row is compared with Anzahl() before Teil() hands out a reference. If the source is
        // missing or of another type, the base class answers.
        if (liste && index.isValid() && index.row() < liste->Anzahl()) {
            const TSplittTeil& t = liste->Teil(index.row());
            // Columns are found by field name, so the order of the model's columns may change. The
            // test for spalte >= 0 keeps a negative result of Spalte() from counting as a match.
            const bool mwst = spalte >= 0 && spalte == TSplittTeilListe::Spalte(QStringLiteral("MwstAnteilEur"));
            const bool netto = spalte >= 0 && spalte == TSplittTeilListe::Spalte(QStringLiteral("NettoAnteilEur"));
            const bool betrag = spalte >= 0 && spalte == TSplittTeilListe::Spalte(QStringLiteral("BetragEUR"));
            // VAT and net are worked out from rate and gross amount at painting time, so both
            // cells follow a change of either without being stored again.
            if ((mwst || netto) && role == Qt::DisplayRole)
                return SplittMwstText(t.MwstSatz, t.BetragEUR, netto);
            // The amount as the booking list shows it, not the raw number ("-57.03").
            if (betrag && role == Qt::DisplayRole)
                return germanLocale().toString(t.BetragEUR, 'f', 2);
            // Right alignment goes by the column alone, so the decimal places of all rows stand
            // below one another.
            if ((betrag || mwst || netto) && role == Qt::TextAlignmentRole)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            // A zero or positive amount gets no colour here and keeps the one the base class
            // supplies.
            if (betrag && role == Qt::ForegroundRole && t.BetragEUR < 0)
                return QColor(Qt::red);
        }
        return QIdentityProxyModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Only horizontal captions are replaced; the vertical header and roles such as alignment
        // come from the base class.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && Titel.contains(section))
            return Titel.value(section);
        return QIdentityProxyModel::headerData(section, o, role);
    }
    // Clears the editable flag whatever the source model reports. Parts are changed in the split
    // assistant, which a double click on the grid opens.
    Qt::ItemFlags flags(const QModelIndex& index) const override { return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable; }
};

namespace {

// Holds the one current form. The QPointer turns null by itself when a parent deletes the form, so
// FormBuchungsDetails() cannot hand out a dangling pointer. It is returned by reference because
// the constructor and FreeFormBuchungsDetails() assign to it.
QPointer<TFormBuchungsDetails>& Instance()
{
    static QPointer<TFormBuchungsDetails> form;
    return form;
}

// These four accessors fetch the shared object anew on each call, and the callers in this file
// test the result for null before using it. A Seek() on the object is visible to everyone who
// shares it.
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDZOAdressen* Adressen() { return GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); }
TDzoKategorie* Kategorien() { return GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie); }

// Suggestions for the editable combo box. The user may type other text, so a stored value need not
// be in this list. It is built on the first call and kept from then on.
const QStringList& Vorgaenge()
{
    static const QStringList liste{
        QStringLiteral("Unbekannt"), QStringLiteral("Einzahlungen"), QStringLiteral("Auszahlung"), QStringLiteral("Überweisungsauftrag"),
        QStringLiteral("Lastschrift"), QStringLiteral("Dauerauftrag"), QStringLiteral("Inhaberscheck"), QStringLiteral("Euroscheck"),
        QStringLiteral("Auslandsüberweisung"), QStringLiteral("Lohn/Gehalt/Rente"), QStringLiteral("Gutschrift"), QStringLiteral("Rückrechnung"),
        QStringLiteral("VL"), QStringLiteral("Geldkarte"), QStringLiteral("BTX Überweisung"), QStringLiteral("BTX Einzugsauftrag"),
        QStringLiteral("Telefonauftrag")};
    return liste;
}

// Formats with two decimals in the German style, so -57.03 becomes "-57,03". Betrag() parses text
// of this form back into a number.
QString Betragstext(double v) { return germanLocale().toString(v, 'f', 2); }

// A function of a subsystem that is not there yet: said plainly, nothing changes.
void NichtVerfuegbar(const QString& was)
{
    MsgBox(QStringLiteral("%1 ist in dieser Version nicht verfügbar.").arg(was), mtInformation, mbOk);
}

// A booking's columns read without moving the booking object for good.
bool LeseGespeichert(int buchungId, TBuchungAlt& alt)
{
    // On a false result alt stays as the caller passed it, so it must not be used then.
    TDzoBuchung* b = Buchungen();
    if (!b || buchungId <= 0)
        return false;
    // The object is shared with the rest of the booking centre, so its present position is noted
    // before seeking elsewhere.
    const int gemerkt = b->GetID();
    if (!b->Seek(buchungId))
        return false;
    alt = LeseBuchung(*b);
    // Seeks back just when there was a booking to go back to and it is a different one. If gemerkt
    // is 0, the object stays on buchungId.
    if (gemerkt > 0 && gemerkt != buchungId)
        b->Seek(gemerkt);
    return true;
}

// Puts a small arrow button inside the right end of the field and returns the same field, so the
// call can wrap the creation of the field. The field is the context of the connection, which
// therefore ends when the field is deleted.
QLineEdit* MitKnopf(QLineEdit* edit, const QString& tip, std::function<void()> aktion)
{
    QAction* a = edit->addAction(QApplication::style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    a->setToolTip(tip);
    QObject::connect(a, &QAction::triggered, edit, [aktion] { aktion(); });
    return edit;
}

} // namespace

TFormBuchungsDetails::TFormBuchungsDetails(QWidget* parent) : TPXForm(QStringLiteral("FormBuchungsDetails"), parent)
{
    // The list, its view and the grid have to exist before the columns are designed, because
    // SplittSpaltenEntwerfen() uses all three.
    PanelForm = new QWidget(this);
    PanelForm->setObjectName(QStringLiteral("PanelForm"));
    btnOk = new QPushButton(QStringLiteral("&Ok"), PanelForm);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    MemDataSplittbuchung = new TSplittTeilListe(this);
    DBGridSplittbuchung = new TModellGrid(PanelForm);
    DBGridSplittbuchung->setObjectName(QStringLiteral("DBGridSplittbuchung"));
    m_splittAnsicht = new TSplittAnsicht(this);
    m_splittAnsicht->setSourceModel(MemDataSplittbuchung);
    // Must run before Aufbauen(), which connects to the grid's selection model. A Qt view gets a
    // new selection model whenever a model is set, and connections made earlier would hang on the
    // old one.
    SplittSpaltenEntwerfen();
    Aufbauen();
    // Registered last, so FormBuchungsDetails() does not return a form whose widgets are still
    // being built.
    Instance() = this;
}

TFormBuchungsDetails::~TFormBuchungsDetails() = default;

namespace {

// The split grid's columns in their designed order with their tags in stored layouts, and whether
// they show by design.
struct TSplittSpalte {
    // Name from which TSplittTeilListe::Spalte() finds the model column. It is read as Latin-1,
    // whereas titel is read as UTF-8 because captions can hold umlauts.
    const char* feld;
    int tag;
    bool sichtbar;
    const char* titel; // nullptr: the tree's name, set when a booking is shown
    int breite;
};
// The position in this table is the column position in the grid, and widths and visibility are set
// by that position. The tag is independent of it: the purpose column stands fourth but has tag 0.
// Changing a tag would tie stored layouts to a different column.
const TSplittSpalte kSplittSpalten[] = {
    {"Empfaenger", 1, false, "Empfänger", 100},      {"Kategorie1", 2, true, nullptr, 90},        {"Kategorie2", 3, true, nullptr, 90},
    {"Verwendungszweck1bis8", 0, true, "Splitbeschreibung", 150}, {"Kategorie3", 4, false, nullptr, 80}, {"Kategorie4", 5, false, nullptr, 80},
    {"Kategorie5", 6, false, nullptr, 80},           {"MwstSatz", 7, true, "MwSt-Satz", 60},      {"MwstAnteilEur", 8, true, "MwSt", 60},
    {"NettoAnteilEur", 9, false, "Netto", 70},       {"Art", 10, false, "Buchungsart", 80},       {"BetragEUR", 11, true, "Betrag", 80},
};

} // namespace

void TFormBuchungsDetails::SplittSpaltenEntwerfen()
{
    // Two parallel lists: entry n of both describes grid column n.
    QList<int> spalten, tags;
    for (const TSplittSpalte& s : kSplittSpalten) {
        const int c = TSplittTeilListe::Spalte(QString::fromLatin1(s.feld));
        spalten << c;
        tags << s.tag;
        // The five category columns have no fixed caption here. ShowBuchung() enters theirs from
        // the names of the trees.
        if (s.titel)
            m_splittAnsicht->Titel[c] = QString::fromUtf8(s.titel);
    }
    // The grid needs its columns before widths and visibility can be set on them.
    DBGridSplittbuchung->SetQuelle(m_splittAnsicht, spalten, tags);
    // c counts grid columns in table order, not columns of the part list.
    for (int c = 0; c < int(std::size(kSplittSpalten)); ++c) {
        DBGridSplittbuchung->SetColWidthQuiet(c, kSplittSpalten[c].breite);
        DBGridSplittbuchung->SetColVisible(c, kSplittSpalten[c].sichtbar);
    }
    // Called once widths and visibility are set, and before LoadFromBuchung() loads a stored
    // layout over them.
    controls::KeepDesignedLayout(*DBGridSplittbuchung);
}

// Looks first whether a layout is stored at all. With no row, a blank Felder value or a failing
// query, the columns stay as they are.
void TFormBuchungsDetails::SplittLayoutLaden()
{
    if (!GlobalDatabase)
        return;
    try {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // The trimmed text is tested, so a value made of blanks counts as no layout. RecordCount()
        // is checked before FieldAt() reads the first row.
        if (!entities::OpenBound(q.get(), QStringLiteral("SELECT Felder FROM Berichte WHERE BerichtID = :id"),
                                 {entities::BindInt(QStringLiteral("id"), kSplittLayoutZeile)})
            || q->GetDataSet()->RecordCount() == 0 || q->GetDataSet()->FieldAt(0, 0).AsString().trimmed().isEmpty())
            return;
    } catch (const std::exception&) {
        // The layout is a convenience, so a query that fails ends the loading quietly and the
        // booking is still shown.
        return;
    }
    // Reads the row that SplittLayoutSpeichern() writes. All three layout methods have to use the
    // same kSplittLayoutZeile.
    controls::LoadGridFromDB(*GlobalDatabase, *DBGridSplittbuchung, kSplittLayoutZeile);
    // The parts keep the order of the booking; the grid never sorts them.
    controls::ClearGridSort(*DBGridSplittbuchung);
}

void TFormBuchungsDetails::SplittLayoutSpeichern()
{
    // Without a database nothing is saved and the grid keeps its columns for this session.
    if (GlobalDatabase)
        controls::SaveGridToDB(*GlobalDatabase, *DBGridSplittbuchung, kSplittLayoutZeile);
}

void TFormBuchungsDetails::SplittStandardansicht()
{
    if (!GlobalDatabase)
        return;
    // ResetGridLayout() works on the stored row and the grid. The callback puts the report
    // object's row back to its defaults and is skipped when that object does not exist.
    controls::ResetGridLayout(*GlobalDatabase, *DBGridSplittbuchung, kSplittLayoutZeile, [](int zeile) {
        if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)) {
            // The stored layout is written by statements, past the object's rows.
            b->Refresh();
            b->ResetToDefaults(1, zeile, 0);
        }
    });
    // The reset can bring a sort order with it, and the parts have to stay in the order of the
    // booking.
    controls::ClearGridSort(*DBGridSplittbuchung);
}

// Runs once, from the constructor. Category fields 3 to 5 are created along with view 1 but placed
// in view 3, so the loop that numbers all five has to come before view 3 is built.
void TFormBuchungsDetails::Aufbauen()
{
    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(PanelForm);
    auto* panel = new QVBoxLayout(PanelForm);
    panel->setContentsMargins(2, 2, 2, 2);
    Ansichten = new QStackedWidget(PanelForm);
    panel->addWidget(Ansichten, 1);

    // Installs the event filter on each line edit it makes. Without it a field would neither start
    // the edit look nor react to Enter, Escape or losing focus. Combo boxes and memos are made
    // elsewhere and install the filter themselves.
    auto neuesFeld = [this](const QString& name, QWidget* eltern) {
        auto* e = new QLineEdit(eltern);
        e->setObjectName(name);
        e->installEventFilter(this);
        return e;
    };
    // Combines read-only with no focus. IstEingabe() and Komponentenfarben() look at both
    // properties to tell display fields from input fields.
    auto nurLesen = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    // Puts two fields side by side in the ratio 2 to 1. The container starts without a parent and
    // gets one when addRow() puts it into the form layout, and the layout makes it the parent of
    // both fields.
    auto zeile = [](QWidget* a, QWidget* b) {
        auto* w = new QWidget;
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a, 2);
        l->addWidget(b, 1);
        return w;
    };

    // View 1.
    lcBuchungsdetails = new QWidget(Ansichten);
    lcBuchungsdetails->setObjectName(QStringLiteral("lcBuchungsdetails"));
    auto* f1 = new QFormLayout(lcBuchungsdetails);
    EditAuftraggeber = MitKnopf(neuesFeld(QStringLiteral("EditAuftraggeber"), lcBuchungsdetails), QStringLiteral("Eigenes Konto wählen"),
                                [this] { EditAuftraggeberButtonClick(); });
    // Read-only but still focusable, unlike the two fields below. A click into it can start the
    // edit look, while the account itself is changed through the arrow button.
    EditAuftraggeber->setReadOnly(true);
    EditAuftraggeberKto = nurLesen(neuesFeld(QStringLiteral("EditAuftraggeberKto"), lcBuchungsdetails));
    EditAuftraggeberBLZ = nurLesen(neuesFeld(QStringLiteral("EditAuftraggeberBLZ"), lcBuchungsdetails));
    EditEmpfaenger = MitKnopf(neuesFeld(QStringLiteral("EditEmpfaenger"), lcBuchungsdetails), QStringLiteral("Bankverbindung wählen"),
                              [this] { EditEmpfaengerButtonClick(); });
    EditEmpfKto = neuesFeld(QStringLiteral("EditEmpfKto"), lcBuchungsdetails);
    // German account numbers have up to ten digits and bank codes have eight. NurZiffern() passes
    // these maximum lengths on as its limit.
    EditEmpfKto->setMaxLength(10);
    EditEmpfBLZ = MitKnopf(neuesFeld(QStringLiteral("EditEmpfBLZ"), lcBuchungsdetails), QStringLiteral("Banksuche"),
                           [this] { EditEmpfBLZButtonClick(); });
    EditEmpfBLZ->setMaxLength(8);
    const QStringList katNamen{QStringLiteral("EditKategorie"), QStringLiteral("EditSteuerkategorie"), QStringLiteral("EditKategorie3"),
                               QStringLiteral("EditKategorie4"), QStringLiteral("EditKategorie5")};
    // Index i belongs to category tree i + 1. The tree number is kept as the field's tag, and the
    // handlers get back to the arrays with tag - 1.
    for (int i = 0; i < 5; ++i) {
        // Trees 3 to 5 have no parent yet; view 3 adopts their fields and labels further down.
        QWidget* eltern = i < 2 ? lcBuchungsdetails : nullptr;
        QLineEdit* feld = neuesFeld(katNamen[i], eltern);
        shell::SetTag(feld, i + 1);
        // The lambda captures the field by value, so each button hands its own field to the shared
        // handler.
        MitKnopf(feld, QStringLiteral("Kategorie wählen"), [this, feld] { EditKategorieButtonClick(feld); });
        KategorieFelder[size_t(i)] = feld;
        KategorieLabels[size_t(i)] = new QLabel(eltern);
        shell::SetBaumCaption(KategorieLabels[size_t(i)], i + 1);
    }
    ComboVorgang = new QComboBox(lcBuchungsdetails);
    ComboVorgang->setObjectName(QStringLiteral("ComboVorgang"));
    ComboVorgang->setEditable(true);
    ComboVorgang->addItems(Vorgaenge());
    // Filling an empty combo box selects its first entry. Without this line a new form would show
    // "Unbekannt" as if it were data.
    ComboVorgang->setCurrentIndex(-1);
    // In an editable combo box Qt makes the combo the focus proxy of its inner line edit, so focus
    // and key events arrive at the combo and the filter belongs here.
    ComboVorgang->installEventFilter(this);
    dxEditBuchungsart = nurLesen(neuesFeld(QStringLiteral("dxEditBuchungsart"), lcBuchungsdetails));
    EditVzweck1 = neuesFeld(QStringLiteral("EditVzweck1"), lcBuchungsdetails);
    EditVzweck2 = neuesFeld(QStringLiteral("EditVzweck2"), lcBuchungsdetails);
    EditVzweck1->setMaxLength(kZweckZeilenLaenge);
    EditVzweck2->setMaxLength(kZweckZeilenLaenge);
    dtmValuta = neuesFeld(QStringLiteral("dtmValuta"), lcBuchungsdetails);
    dtmBuchungsdatum = neuesFeld(QStringLiteral("dtmBuchungsdatum"), lcBuchungsdetails);
    dtmValuta->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    dtmBuchungsdatum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    EditMwst = neuesFeld(QStringLiteral("EditMwst"), lcBuchungsdetails);
    EditMwstBetrag = neuesFeld(QStringLiteral("EditMwstBetrag"), lcBuchungsdetails);
    // The VAT amount is computed from amount and rate, so it cannot be typed. It can still take
    // focus, and eventFilter() resets its colour when focus leaves.
    EditMwstBetrag->setReadOnly(true);
    dxEditWaehrung = nurLesen(neuesFeld(QStringLiteral("dxEditWaehrung"), lcBuchungsdetails));
    dxEditWaehrung->setText(QStringLiteral("EUR"));
    EditBetrag = neuesFeld(QStringLiteral("EditBetrag"), lcBuchungsdetails);
    f1->addRow(QStringLiteral("Name (Kto.):"), EditAuftraggeber);
    f1->addRow(QStringLiteral("Kontonr./BLZ:"), zeile(EditAuftraggeberKto, EditAuftraggeberBLZ));
    f1->addRow(QStringLiteral("Empf./Auft.:"), EditEmpfaenger);
    f1->addRow(QStringLiteral("Kontonr./BLZ:"), zeile(EditEmpfKto, EditEmpfBLZ));
    f1->addRow(KategorieLabels[0], KategorieFelder[0]);
    f1->addRow(KategorieLabels[1], KategorieFelder[1]);
    f1->addRow(QStringLiteral("Vorgang:"), ComboVorgang);
    f1->addRow(QStringLiteral("Buchungsart:"), dxEditBuchungsart);
    f1->addRow(QStringLiteral("V-Zweck:"), EditVzweck1);
    f1->addRow(QString(), EditVzweck2);
    f1->addRow(QStringLiteral("Wertstellung:"), dtmValuta);
    f1->addRow(QStringLiteral("Buchungsdatum:"), dtmBuchungsdatum);
    f1->addRow(QStringLiteral("Mwst-Satz:"), zeile(EditMwst, EditMwstBetrag));
    f1->addRow(QStringLiteral("Betrag:"), zeile(dxEditWaehrung, EditBetrag));
    Ansichten->addWidget(lcBuchungsdetails);

    // View 2.
    lcSplittbuchungen = new QWidget(Ansichten);
    lcSplittbuchungen->setObjectName(QStringLiteral("lcSplittbuchungen"));
    auto* l2 = new QVBoxLayout(lcSplittbuchungen);
    // The grid was made in the constructor under PanelForm so that its columns could be designed
    // first. Here it moves to its place.
    DBGridSplittbuchung->setParent(lcSplittbuchungen);
    DBGridSplittbuchung->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridSplittbuchung->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridSplittbuchung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridSplittbuchung->setContextMenuPolicy(Qt::CustomContextMenu);
    l2->addWidget(DBGridSplittbuchung, 1);
    lblSplittSumme = new QLabel(lcSplittbuchungen);
    lblSplittSumme->setAlignment(Qt::AlignRight);
    l2->addWidget(lblSplittSumme);
    Ansichten->addWidget(lcSplittbuchungen);
    connect(DBGridSplittbuchung, &QTableView::doubleClicked, this, [this] { DBGridSplittbuchungDblClick(); });
    // For a scrolling view the reported position is relative to the viewport, so the viewport has
    // to map it. Mapping through the grid would shift the menu by the size of the headers.
    connect(DBGridSplittbuchung, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (IBuchungscenterWirt* w = BuchungscenterWirt())
            if (QMenu* m = w->SplitMenu()) {
                // The menu belongs to the host, so its entries are matched to the current
                // selection right before it opens.
                UpdateSplitMenu();
                m->popup(DBGridSplittbuchung->viewport()->mapToGlobal(p));
            }
    });
    connect(DBGridSplittbuchung->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (IBuchungscenterWirt* w = BuchungscenterWirt())
            w->ShowBuchungsInfos(false);
        UpdateSplitMenu();
    });
    // The number of selected rows can change while the current row stays, for example with select
    // all, so currentRowChanged alone is not enough.
    connect(DBGridSplittbuchung->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateSplitMenu(); });
    // Recomputes the whole sum from the part list on each change signal, so no running total can
    // drift away from the rows.
    auto summe = [this] { lblSplittSumme->setText(SplittSummeText(MemDataSplittbuchung->SummeCent())); };
    connect(MemDataSplittbuchung, &QAbstractItemModel::modelReset, this, summe);
    connect(MemDataSplittbuchung, &QAbstractItemModel::rowsInserted, this, summe);
    connect(MemDataSplittbuchung, &QAbstractItemModel::rowsRemoved, this, summe);
    connect(MemDataSplittbuchung, &QAbstractItemModel::dataChanged, this, summe);
    // The list has sent no signal yet, so the label needs this first call to show the sum of an
    // empty list.
    summe();

    // View 3.
    lcWeitereDetails = new QWidget(Ansichten);
    lcWeitereDetails->setObjectName(QStringLiteral("lcWeitereDetails"));
    auto* f3 = new QFormLayout(lcWeitereDetails);
    // Indices 2 to 4 are trees 3 to 5. Here the widgets made without a parent get their page.
    for (int i = 2; i < 5; ++i) {
        KategorieFelder[size_t(i)]->setParent(lcWeitereDetails);
        KategorieLabels[size_t(i)]->setParent(lcWeitereDetails);
        f3->addRow(KategorieLabels[size_t(i)], KategorieFelder[size_t(i)]);
    }
    edBuchNummer = neuesFeld(QStringLiteral("edBuchNummer"), lcWeitereDetails);
    edBuchNummer->setMaxLength(20);
    MemoNotiz = new QPlainTextEdit(lcWeitereDetails);
    MemoNotiz->setObjectName(QStringLiteral("MemoNotiz"));
    MemoNotiz->installEventFilter(this);
    // Groups label, combo and both buttons so that LoadFromBuchung() can hide the whole row when a
    // booking has no file.
    lciDatei = new QWidget(lcWeitereDetails);
    auto* ld = new QHBoxLayout(lciDatei);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(new QLabel(QStringLiteral("Dateianhang:"), lciDatei));
    ComboDatei = new QComboBox(lciDatei);
    ComboDatei->setObjectName(QStringLiteral("ComboDatei"));
    ComboDatei->setEditable(true);
    ComboDatei->installEventFilter(this);
    ld->addWidget(ComboDatei, 1);
    btnDateiWaehlen = new QToolButton(lciDatei);
    btnDateiWaehlen->setText(QStringLiteral("..."));
    btnDateiLeeren = new QToolButton(lciDatei);
    btnDateiLeeren->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogResetButton));
    ld->addWidget(btnDateiWaehlen);
    ld->addWidget(btnDateiLeeren);
    connect(btnDateiWaehlen, &QToolButton::clicked, this, [this] { ComboDateiButtonClick(); });
    // Empties the text of the field; the file itself is not touched.
    connect(btnDateiLeeren, &QToolButton::clicked, this, [this] { ComboDatei->setEditText(QString()); });
    MemoVerwendungszwecke = new QPlainTextEdit(lcWeitereDetails);
    MemoVerwendungszwecke->setObjectName(QStringLiteral("MemoVerwendungszwecke"));
    MemoVerwendungszwecke->installEventFilter(this);
    f3->addRow(QStringLiteral("Buchungsnummer:"), edBuchNummer);
    f3->addRow(QStringLiteral("Notiz:"), MemoNotiz);
    f3->addRow(lciDatei);
    f3->addRow(QStringLiteral("Verwendungszweck:"), MemoVerwendungszwecke);
    Ansichten->addWidget(lcWeitereDetails);

    // View 4: the document list of the documents subsystem, made on first need.
    lcDokumente = new QWidget(Ansichten);
    lcDokumente->setObjectName(QStringLiteral("lcDokumente"));
    // The layout belongs to lcDokumente and is fetched through layout() when ShowDokumente() adds
    // the frame.
    new QVBoxLayout(lcDokumente);
    Ansichten->addWidget(lcDokumente);

    PanelNavigation = new QWidget(PanelForm);
    PanelNavigation->setObjectName(QStringLiteral("PanelNavigation"));
    auto* nav = new QHBoxLayout(PanelNavigation);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->addStretch(1);
    btnOk->setParent(PanelNavigation);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), PanelNavigation);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    nav->addWidget(btnOk);
    nav->addWidget(btnAbbrechen);
    panel->addWidget(PanelNavigation);
    // EditLook() derives its answer from this button being hidden, so the form starts in the
    // display look.
    btnOk->hide();
    btnAbbrechen->hide();
    connect(btnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { btnAbbrechenClick(); });

    // One suggestion list serves the recipient and all five category fields. Input() tells which
    // field it is working for.
    FrameIEAutovervollstaendigung1 = new controls::TFrameIEAutovervollstaendigung(PanelForm);
    FrameIEAutovervollstaendigung1->hide();
    connect(FrameIEAutovervollstaendigung1->DBGRidListe(), &QTableView::clicked, this, [this] {
        // Fetched before the click is processed, so the comparison below uses the field that was
        // active when the user clicked.
        QWidget* input = FrameIEAutovervollstaendigung1->Input();
        FrameIEAutovervollstaendigung1->DBGRidListeClick();
        btnOk->setDefault(true);
        // A category needs more than its text: its ID and the dependent fields have to be taken
        // over as well. A chosen recipient needs no such step here.
        for (QLineEdit* feld : KategorieFelder)
            if (input == feld)
                KategorieUebernehmen(feld);
    });

    // Field behaviour.
    for (QLineEdit* e : {EditVzweck1, EditVzweck2, edBuchNummer})
        connect(e, &QLineEdit::textEdited, this, [this, e] { FiltereText(e); });
    // Uses textChanged rather than textEdited, so numbers set by code, such as those from the bank
    // connection dialog, are checked too.
    for (QLineEdit* e : {EditAuftraggeberKto, EditEmpfKto, EditEmpfBLZ})
        connect(e, &QLineEdit::textChanged, this, [this, e] { NurZiffern(e); });
    // textEdited fires for typing but not for setText(). Loading a booking therefore does not mark
    // its values as changed.
    connect(EditMwst, &QLineEdit::textEdited, this, [this] { EditMwstChange(); });
    connect(EditBetrag, &QLineEdit::textEdited, this, [this] { EditBetragChange(); });
    connect(dtmValuta, &QLineEdit::textEdited, this, [this] { dtmValutaChange(); });
    // BuchungsdatumTag follows only a complete date. While "01.02.202" stands in the field, the
    // text has nine characters and the last valid day is kept.
    connect(dtmBuchungsdatum, &QLineEdit::textEdited, this, [this] {
        const double tag = DatumAusText(dtmBuchungsdatum->text());
        if (dtmBuchungsdatum->text().size() == 10 && tag > 0)
            BuchungsdatumTag = tag;
    });
    connect(MemoVerwendungszwecke, &QPlainTextEdit::textChanged, this, [this] { MemoVerwendungszweckeChange(); });
    connect(MemoNotiz, &QPlainTextEdit::textChanged, this, [this] {
        QString t = MemoNotiz->toPlainText();
        QString gefiltert = t;
        for (QChar& c : gefiltert)
            FilterKeyChar(c);
        // setPlainText() raises textChanged again and re-enters this handler. This comparison is
        // what ends the recursion.
        if (gefiltert != t) {
            const int pos = MemoNotiz->textCursor().position();
            MemoNotiz->setPlainText(gefiltert);
            QTextCursor c = MemoNotiz->textCursor();
            // Setting the text puts the cursor at the start, so it goes back to where the user was
            // typing, limited to the length of the text.
            c.setPosition(std::min(pos, int(gefiltert.size())));
            MemoNotiz->setTextCursor(c);
        }
    });
    shell::StyleLayoutControl(lcBuchungsdetails, 0);
    shell::StyleLayoutControl(lcWeitereDetails, 0);
}

// Tells which widgets accept typing. EditAuftraggeber is not among them because it is read-only,
// and eventFilter() adds it by name where focus should start the edit look.
bool TFormBuchungsDetails::IstEingabe(QObject* o) const
{
    if (o == MemoNotiz || o == MemoVerwendungszwecke || o == ComboDatei || o == ComboVorgang)
        return true;
    auto* e = qobject_cast<QLineEdit*>(o);
    return e && !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus;
}

// Central hook for focus and keys of the input fields. Apart from Enter and Escape, which are
// consumed when they trigger OK or Cancel, events go on to the base class and reach the field as
// usual.
bool TFormBuchungsDetails::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Focus on an input field is what begins editing; there is no separate edit button.
    if (event->type() == QEvent::FocusIn && w && (IstEingabe(w) || w == EditAuftraggeber)) {
        Komponentenfarben(w);
    } else if (event->type() == QEvent::FocusOut && w) {
        if (w == EditEmpfaenger)
            EditEmpfaengerExit();
        else if (w == EditEmpfBLZ)
            EditEmpfBLZExit();
        else if (w == EditMwst)
            EditMwstExit();
        else if (w == EditBetrag)
            EditMwstExit(); // the amount's exit computes the same VAT
        else if (w == MemoNotiz || w == MemoVerwendungszwecke || w == ComboDatei || w == EditMwstBetrag)
            shell::SetEditColorNormal(w);
        // Category fields are found by comparing pointers, as all five share the same handlers and
        // differ by their tag.
        for (QLineEdit* feld : KategorieFelder)
            if (w == feld)
                EditKategorieExit(feld);
    } else if (event->type() == QEvent::KeyPress && w) {
        // Docked in the centre the form is no dialog of its own: Enter and Escape are handled here.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in a memo has to stay a line break, so only single-line fields and combo boxes may
        // trigger OK.
        const bool zeile = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
        // The default state of OK tells whether Enter is free. After a letter in a category field,
        // OK is not the default, so the first Enter takes over the suggestion on key release. That
        // makes OK the default again, and a second Enter saves.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && zeile && btnOk->isDefault() && EditLook()) {
            BtnOkClick();
            return true;
        }
        // While the suggestion list is open, Escape is left alone here and reaches the list
        // through the key release. With the list closed it cancels the edit.
        if (key == Qt::Key_Escape && !FrameIEAutovervollstaendigung1->isVisible() && EditLook()) {
            btnAbbrechenClick();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && w) {
        // Suggestions are driven by the key release because by then the field already contains the
        // typed character.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (w == EditEmpfaenger)
            EditEmpfaengerKeyUp(key);
        for (QLineEdit* feld : KategorieFelder)
            if (w == feld)
                EditKategorieKeyUp(feld, key);
    }
    return TPXForm::eventFilter(watched, event);
}

// Does not call the base version, so rejecting the dialog drops the edits and leaves the docked
// form open.
void TFormBuchungsDetails::reject() { btnAbbrechenClick(); }

// ---- showing and loading ----

void TFormBuchungsDetails::ShowBuchung(int buchungId, int ansicht)
{
    // Stops repainting while fields and views are refilled, and the last line releases it. A
    // return added in between would leave the main window locked.
    shell::LockUpdate(shell::MainWindow());
    IBuchungscenterWirt* wirt = BuchungscenterWirt();
    if (wirt && wirt->SplitMenu())
        DBGridSplittbuchung->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int i = 0; i < 5; ++i) {
        shell::SetBaumCaption(KategorieLabels[size_t(i)], i + 1);
        // Tree names are read again for each booking shown, so a changed name reaches both the
        // labels and the captions of the grid.
        m_splittAnsicht->Titel[TSplittTeilListe::Spalte(QStringLiteral("Kategorie%1").arg(i + 1))] =
            shell::BaumCaption(i + 1, shell::TBaumCaption::ButtonSpalte);
    }
    // Without a booking nothing of the one shown before may stay.
    if (buchungId <= 0)
        ClearFields();
    // Set after ClearFields(), which resets BuchungID to 0.
    BuchungID = buchungId;
    // The contra account is not loaded with the booking. It becomes known through the choice of a
    // bank connection or the result of a save.
    GegenKontoID = 0;
    SetAnsicht(ansicht);
    if (BuchungID > 0)
        LoadFromBuchung();
    // The three flags stand for edits made since the booking was shown, so leftovers from the
    // previous booking are dropped here.
    BetragGeaendert = false;
    ValutaGeaendert = false;
    MwstGeaendert = false;
    RefreshLook();
    shell::LockUpdate(nullptr);
}

void TFormBuchungsDetails::SetAnsicht(int n)
{
    // Choosing the view already shown, or a number outside 1 to 4, does nothing, not even refresh
    // the document list.
    if (n == Ansicht || n < 1 || n > 4)
        return;
    // The suggestion list hangs on a field of the view being left, so it is closed first.
    FrameIEAutovervollstaendigung1->HideList();
    VorherigeAnsicht = Ansicht;
    Ansicht = n;
    // Views are numbered from 1 and the array from 0, hence n - 1 in the next line.
    QWidget* ziel[] = {lcBuchungsdetails, lcSplittbuchungen, lcWeitereDetails, lcDokumente};
    Ansichten->setCurrentWidget(ziel[n - 1]);
    // The centre's DetailsSeite stays: only its stored layout and ShowDetails set it, so a row opened on
    // the split view is stored on that view again.
    IBuchungscenterWirt* wirt = BuchungscenterWirt();
    // The split and document views have no fields that OK would save, so the row of buttons
    // disappears there.
    PanelNavigation->setVisible(n == 1 || n == 3);
    if (n == 4)
        ShowDokumente();
    // With two or more bookings marked, the host sets up the fields for the joint edit again after
    // the view has changed.
    if (wirt && wirt->MarkierteBuchungIDs().size() >= 2)
        wirt->UpdateDetailsMultiSelection();
}

void TFormBuchungsDetails::FuelleKonto(int kontoId)
{
    TDzoKontoIntern* k = Konten();
    // Stored before the lookup, so KontoID is kept even if the account cannot be found and the
    // visible fields are emptied.
    KontoID = kontoId;
    if (!k || !k->Seek(kontoId)) {
        EditAuftraggeber->clear();
        EditAuftraggeberKto->clear();
        EditAuftraggeberBLZ->clear();
        return;
    }
    // Taken right after Seek(), because the getters speak for the row on which the shared object
    // stands.
    const QString kontonummer = k->GetKontonummer(), blz = k->GetBLZ();
    const int adresse = k->GetAdressID();
    EditAuftraggeber->setText(Adressen() ? Adressen()->GetSpeichernUnterByID(adresse) : QString());
    EditAuftraggeberKto->setText(kontonummer);
    EditAuftraggeberBLZ->setText(blz);
}

void TFormBuchungsDetails::LoadFromBuchung()
{
    TDzoBuchung* b = Buchungen();
    if (!b)
        return;
    // Seeks only when the shared object stands on another booking. If the booking cannot be found,
    // loading ends before a field is touched.
    if (BuchungID > 0 && b->GetID() != BuchungID && !b->Seek(BuchungID))
        return;
    IBuchungscenterWirt* wirt = BuchungscenterWirt();
    // A copy of the columns. Reading the parts below moves the shared object, while alt keeps the
    // values of the booking itself.
    const TBuchungAlt alt = LeseBuchung(*b);
    const int art = b->GetArt();
    FuelleKonto(alt.KontoID);
    ComboVorgang->setEditText(alt.Vorgang);
    EditEmpfaenger->setText(alt.Empfaenger);
    EditEmpfKto->setText(alt.EmpfKontonummer);
    EditEmpfBLZ->setText(alt.EmpfBLZ);
    EmpfAdressID = alt.EmpfAdressID;
    TDzoKategorie* kat = Kategorien();
    // Text and ID of a category are loaded together, since saving sends both.
    for (int i = 0; i < 5; ++i) {
        KategorieFelder[size_t(i)]->setText(alt.Kategorie[size_t(i)]);
        KategorieID[size_t(i)] = b->GetKategorieID(i + 1);
        // The two categories of view 1 show their full path as a tooltip; those of view 3 do not.
        if (i < 2 && kat)
            KategorieFelder[size_t(i)]->setToolTip(kat->GetKategoriePfad(KategorieID[size_t(i)], QStringLiteral(" : "), 50));
    }
    edBuchNummer->setText(alt.BuchNummer);
    // Day numbers can carry a time of day as a fraction. Cutting it off, 45000.75 to 45000, lets
    // dtmValutaChange() compare whole days.
    ValutaTag = std::floor(alt.Valuta);
    BuchungsdatumTag = std::floor(alt.Buchungsdatum);
    dtmValuta->setText(formatDate(ValutaTag));
    dtmBuchungsdatum->setText(formatDate(BuchungsdatumTag));
    EditMwst->setText(Betragstext(alt.MwstSatz));
    // The VAT amount is derived from the gross amount and the rate; no stored VAT amount is read.
    EditMwstBetrag->setText(Betragstext(MwstAusBrutto(alt.BetragEUR, alt.MwstSatz)));
    EditBetrag->setText(Betragstext(alt.BetragEUR));
    MemoNotiz->setPlainText(alt.Notiz);
    ComboDatei->setEditText(alt.Datei);
    lciDatei->setVisible(!alt.Datei.isEmpty());
    // The stored purpose is one long text with 27 characters to a line. A text of 40 characters
    // gives 27 here and 13 in the second field; a shorter text leaves the second one empty.
    EditVzweck1->setText(RemoveQuotes(alt.Zweck1bis8.mid(0, 27).trimmed()));
    EditVzweck2->setText(RemoveQuotes(alt.Zweck1bis8.mid(27, 27).trimmed()));
    // Setting the text would call MemoVerwendungszweckeChange(). The flag keeps loading from
    // filtering stored text or showing the message about long lines.
    m_memoAendern = true;
    MemoVerwendungszwecke->setPlainText(MemoAusZweck(alt.Zweck1bis8, alt.Zweck9bis16).join(QLatin1Char('\n')));
    m_memoAendern = false;
    dxEditBuchungsart->setText(BuchungsartText(QString::number(art)));

    // Parts are loaded for a single split booking only. With several bookings marked or an empty
    // list, the booking is treated like one without parts.
    const bool splitt = alt.KategorieID1 == KategorieBuiltin::Splittbuchung && wirt && !wirt->ListeLeer() && wirt->MarkierteBuchungIDs().size() <= 1;
    if (splitt) {
        std::vector<TSplittTeil> teile;
        // If no data set comes back, teile stays empty and the grid is emptied below.
        if (TVXDataSet* d = b->OpenByBuchungID(alt.BuchungID)) {
            for (d->First(); !d->Eof(); d->Next()) {
                TSplittTeil t;
                auto feld = [d](const char* n) { return d->FieldByName(QString::fromLatin1(n)); };
                t.BuchungID = feld("BuchungID").AsInteger();
                t.BetragEUR = feld("BetragEUR").AsFloat();
                t.MwstSatz = feld("MwstSatz").AsFloat();
                // VAT and net are also stored in the part for other users of the list; the grid
                // computes its display from amount and rate.
                t.MwstAnteilEur = MwstAusBrutto(t.BetragEUR, t.MwstSatz);
                t.NettoAnteilEur = NettoAusBrutto(t.BetragEUR, t.MwstSatz);
                t.Verwendungszweck1bis8 = feld("Verwendungszweck1bis8").AsString();
                // Starts out equal to the amount of the part as it was read.
                t.SplitEuroBetrag = t.BetragEUR;
                t.Empfaenger = feld("Empfaenger").AsString();
                for (int n = 0; n < 5; ++n) {
                    t.Kategorie[size_t(n)] = d->FieldByName(QStringLiteral("Kategorie%1").arg(n + 1)).AsString();
                    t.KategorieID[size_t(n)] = d->FieldByName(QStringLiteral("KategorieID%1").arg(n + 1)).AsInteger();
                }
                t.Empfkontonummer = feld("EmpfKontonummer").AsString();
                t.EmpfBLZ = feld("EmpfBLZ").AsString();
                t.SplittID = feld("SplittID").AsInteger();
                t.Valuta = feld("Valuta").AsFloat();
                t.Art = feld("Art").AsInteger();
                t.Inhaberkontoname = feld("Inhaberkontoname").AsString();
                t.GegenkontoID = feld("GegenkontoID").AsInteger();
                teile.push_back(t);
            }
        }
        MemDataSplittbuchung->Setzen(teile);
        // Reading the parts used the same shared object, so it is put back on the booking itself.
        b->Seek(alt.BuchungID);
    } else {
        MemDataSplittbuchung->Leeren();
    }
    // In a split booking each part carries its own categories, so those of the booking as a whole
    // cannot be edited.
    for (QLineEdit* feld : KategorieFelder)
        feld->setEnabled(!splitt);
    dtmValuta->setEnabled(true);
    EditBetrag->setEnabled(true);
    // The operation of a transfer between own accounts is fixed. Komponentenfarben() applies the
    // same rule when editing begins.
    m_vorgangUmbuchung = alt.Vorgang.contains(QStringLiteral("Umbuchung"));
    ComboVorgang->setEnabled(!m_vorgangUmbuchung);

    // Shown bookings are marked as read if the user's setting asks for it. Subtracting 10 turns
    // status 10 into 0 and 11 into 1; any other status is left alone.
    if (ObjUser().GetAlsGelesen() && (alt.Status == 10 || alt.Status == 11)) {
        if (wirt)
            wirt->SetListeAktiv(false);
        // An error is shown but not passed on, so the list switched off above is switched on again
        // in either case.
        try {
            b->Edit();
            b->SetStatus(alt.Status - 10);
            b->Post();
        } catch (const std::exception& e) {
            MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
        }
        b->Seek(alt.BuchungID);
        if (wirt) {
            wirt->SetListeAktiv(true);
            wirt->RefreshBuchungsliste(false, alt.BuchungID);
        }
    }
    SplittLayoutLaden();
}

// clear() and setText() do not count as typing, so the handlers that set the changed flags stay
// quiet. The purpose memo listens to each change of text and needs its guard flag.
void TFormBuchungsDetails::ClearFields()
{
    for (QLineEdit* e : {EditAuftraggeber, EditAuftraggeberKto, EditAuftraggeberBLZ, EditEmpfaenger, EditEmpfKto, EditEmpfBLZ, dxEditBuchungsart,
                         EditVzweck1, EditVzweck2, dtmValuta, dtmBuchungsdatum, EditMwst, EditBetrag, edBuchNummer})
        e->clear();
    for (QLineEdit* e : KategorieFelder)
        e->clear();
    KategorieID = {};
    ComboVorgang->setEditText(QString());
    // Takes back the selected entry too, so no suggestion remains chosen behind the empty text.
    ComboVorgang->setCurrentIndex(-1);
    m_memoAendern = true;
    MemoVerwendungszwecke->clear();
    m_memoAendern = false;
    MemoNotiz->clear();
    ComboDatei->setEditText(QString());
    ValutaTag = 0;
    BuchungsdatumTag = 0;
    EditMwstBetrag->setText(QStringLiteral("0"));
    BuchungID = 0;
    EmpfAdressID = 0;
    GegenKontoID = 0;
    BetragGeaendert = false;
    ValutaGeaendert = false;
    MwstGeaendert = false;
}

void TFormBuchungsDetails::ShowDokumente()
{
    shell::TShellDienste& d = shell::ShellDienste();
    // The frame is made on the first visit to the view and then kept. Without the service a label
    // with a notice takes its place, and it is kept as well.
    if (!FrameDokumente) {
        if (d.DokumenteFrame) {
            FrameDokumente = d.DokumenteFrame(lcDokumente);
        } else {
            FrameDokumente = new QLabel(QStringLiteral("Die Dokumentenverwaltung ist in dieser Version nicht verfügbar."), lcDokumente);
        }
        lcDokumente->layout()->addWidget(FrameDokumente);
    }
    // Both services are needed: if the first is missing, FrameDokumente is only the label and must
    // not be passed on as a document frame.
    if (!d.DokumenteFuerBuchungen || !d.DokumenteFrame)
        return;
    QList<int> ids;
    if (IBuchungscenterWirt* w = BuchungscenterWirt())
        ids = w->MarkierteBuchungIDs();
    // Without marked rows the booking on which the shared object stands is used. If there is none
    // either, the service gets an empty list.
    if (ids.isEmpty() && Buchungen() && Buchungen()->GetID() > 0)
        ids << Buchungen()->GetID();
    d.DokumenteFuerBuchungen(FrameDokumente, ids);
}

// ---- purpose ----

QString TFormBuchungsDetails::GetZweck1bis8(bool trimmen) const
{
    return ZweckAusMemo(MemoVerwendungszwecke->toPlainText().split(QLatin1Char('\n')), 1, 8, trimmen);
}

QString TFormBuchungsDetails::GetZweck9bis16(bool trimmen) const
{
    return ZweckAusMemo(MemoVerwendungszwecke->toPlainText().split(QLatin1Char('\n')), 9, 16, trimmen);
}

void TFormBuchungsDetails::MemoVerwendungszweckeChange()
{
    // Set while code writes the memo. Without it the setPlainText() below would call this method
    // again from within itself.
    if (m_memoAendern)
        return;
    const QString t = MemoVerwendungszwecke->toPlainText();
    QString gefiltert = t;
    // Line breaks are left out of the filter because they separate the purpose lines.
    for (QChar& c : gefiltert)
        if (c != QLatin1Char('\n'))
            FilterKeyChar(c);
    QStringList zeilen = gefiltert.split(QLatin1Char('\n'));
    // Shortens the list in place and reports whether a line was cut, which decides about the
    // message at the end.
    const bool gekuerzt = MemoZeilenKuerzen(zeilen);
    gefiltert = zeilen.join(QLatin1Char('\n'));
    // Unchanged text is not written back, so normal typing keeps the cursor and the undo history.
    if (gefiltert == t)
        return;
    const int pos = MemoVerwendungszwecke->textCursor().position();
    m_memoAendern = true;
    MemoVerwendungszwecke->setPlainText(gefiltert);
    QTextCursor c = MemoVerwendungszwecke->textCursor();
    c.setPosition(std::min(pos, int(gefiltert.size())));
    MemoVerwendungszwecke->setTextCursor(c);
    m_memoAendern = false;
    // Shown last, when the memo already holds the shortened text and the guard is off again.
    if (gekuerzt)
        MsgBox(kMeldungZweckZeile, mtInformation, mbOk);
}

void TFormBuchungsDetails::FiltereText(QLineEdit* edit)
{
    QString t = edit->text();
    bool anders = false;
    // FilterKeyChar() stands before the || on purpose. The other way round, the first hit would
    // end the evaluation and later characters would go unfiltered.
    for (QChar& c : t)
        anders = FilterKeyChar(c) || anders;
    if (anders) {
        // Characters are replaced one for one, so the old cursor position still fits; setText()
        // would leave the cursor at the end.
        const int pos = edit->cursorPosition();
        edit->setText(t);
        edit->setCursorPosition(pos);
    }
}

void TFormBuchungsDetails::NurZiffern(QLineEdit* edit)
{
    QString t = edit->text();
    bool ok = true;
    ValidateEditDigits(t, true, 0, edit->maxLength(), ok);
    // setText() triggers this handler again through textChanged. The comparison stops it once the
    // text is in order.
    if (t != edit->text())
        edit->setText(t);
}

// ---- looks ----

void TFormBuchungsDetails::Komponentenfarben(QWidget* sender)
{
    // Switches between the two looks: a widget as sender means editing, nullptr means display. The
    // fields are made editable or read-only first, since the colours below depend on that.
    btnOk->setDefault(true);
    FrameIEAutovervollstaendigung1->HideList();
    const bool bearbeiten = sender != nullptr;
    TDzoBuchung* b = Buchungen();
    const bool umbuchung = b && b->GetID() > 0 && b->GetVorgang().contains(QStringLiteral("Umbuchung"));
    // The combo box can be used only while editing, and in a transfer not even then.
    ComboVorgang->setEnabled(bearbeiten && !umbuchung);
    // Read-only rather than disabled, so that a click into a date still enters the edit look.
    dtmValuta->setReadOnly(!bearbeiten);
    dtmBuchungsdatum->setReadOnly(!bearbeiten);
    const QColor farbe = bearbeiten ? QColor(Qt::white) : shell::FaQColor(QStringLiteral("faHintergrund1"));
    const QColor hinten = shell::FaQColor(QStringLiteral("faHintergrund1"));
    // Walks through all widgets below the panel, so a field added later is coloured without being
    // listed here.
    for (QWidget* w : PanelForm->findChildren<QWidget*>()) {
        bool nurLesen = false;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The inner line edit of a combo box is skipped, as the combo itself is coloured in
            // its own turn.
            if (qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            // Both date fields are read-only in the display look but still count as inputs, so
            // they take the colour of the other input fields.
            nurLesen = (e->isReadOnly() && e != dtmValuta && e != dtmBuchungsdatum) || e->focusPolicy() == Qt::NoFocus;
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            nurLesen = m->isReadOnly();
        } else if (!qobject_cast<QComboBox*>(w)) {
            continue;
        }
        shell::SetControlColor(w, nurLesen ? hinten : farbe);
    }
    // Comes after the loop, which would otherwise paint over the focus colour.
    if (sender)
        shell::SetEditColorFocus(sender);
    // The split view has nothing for OK to save, so it shows no buttons even while editing.
    const bool knoepfe = bearbeiten && Ansicht != 2;
    btnOk->setVisible(knoepfe);
    btnAbbrechen->setVisible(knoepfe);
}

void TFormBuchungsDetails::RefreshLook()
{
    QPalette p = EditBetrag->palette();
    // Negative amounts are red. Done here because filling the field by code does not call
    // EditBetragChange().
    p.setColor(QPalette::Text, Betrag() < 0 ? QColor(Qt::red) : shell::FaQColor(QStringLiteral("faTextStandard")));
    EditBetrag->setPalette(p);
    Ansichten->show();
    // Ends in the display look, which hides OK and Cancel and so makes EditLook() false.
    Komponentenfarben(nullptr);
}

// isHidden() reports just an explicit hide() of the button. isVisible() would also turn false when
// the surrounding panel is hidden, and a running edit would then go unnoticed.
bool TFormBuchungsDetails::EditLook() const { return btnOk && !btnOk->isHidden(); }

// ---- fields ----

double TFormBuchungsDetails::Betrag() const { return StrToFloatDefTS(EditBetrag->text(), 0); }

void TFormBuchungsDetails::EditMwstChange()
{
    MwstGeaendert = true;
    const double satz = StrToFloatDefTS(EditMwst->text(), 0);
    // Keeps the rate between 0 and 100 while typing: 150 becomes "100" and -5 becomes "0".
    // setText() does not raise textEdited, so the handler is not called again.
    if (satz != MwstKlemmen(satz))
        EditMwst->setText(satz > 100 ? QStringLiteral("100") : QStringLiteral("0"));
}

void TFormBuchungsDetails::EditMwstExit()
{
    shell::SetEditColorNormal(EditMwst);
    // Runs when focus leaves the rate or the amount, as both feed the VAT. Text that is no number
    // counts as 0.
    EditMwstBetrag->setText(Betragstext(MwstAusBrutto(Betrag(), StrToFloatDefTS(EditMwst->text(), 0))));
}

void TFormBuchungsDetails::EditBetragChange()
{
    // Remembered for BtnOkClick(), which reloads the chart after a changed amount. The colour
    // follows the sign while the user types.
    BetragGeaendert = true;
    QPalette p = EditBetrag->palette();
    p.setColor(QPalette::Text, Betrag() < 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    EditBetrag->setPalette(p);
}

void TFormBuchungsDetails::dtmValutaChange()
{
    const QString t = dtmValuta->text();
    const double tag = DatumAusText(t);
    // Takes over a date only when all ten characters are there, it is valid and it differs from
    // the known day. Half a date leaves ValutaTag and the flag as they were.
    if (t.size() == 10 && tag > 0 && tag != ValutaTag) {
        ValutaTag = tag;
        ValutaGeaendert = true;
    }
}

void TFormBuchungsDetails::EditAuftraggeberButtonClick()
{
    auto& waehle = shell::ShellDienste().ChooseBankverbindung;
    // An empty service function means that the dialog does not exist, so the user gets a message
    // instead of a call that would throw.
    if (!waehle)
        return NichtVerfuegbar(QStringLiteral("Die Auswahl der eigenen Konten"));
    const shell::TBankverbindungWahl w = waehle(true, 0, -1);
    // A closed dialog or a choice without an account keeps the present account.
    if (w.modalResult == mrCancel || w.kontoId <= 0)
        return;
    FuelleKonto(w.kontoId);
}

void TFormBuchungsDetails::EditEmpfaengerButtonClick()
{
    auto& waehle = shell::ShellDienste().ChooseBankverbindung;
    if (!waehle)
        return NichtVerfuegbar(QStringLiteral("Die Auswahl der Bankverbindungen"));
    const shell::TBankverbindungWahl w = waehle(false, 0, -1);
    if (w.modalResult == mrCancel)
        return;
    // Name, bank code and number are set together with the address ID. Both numbers pass through
    // NurZiffern() on the way.
    EditEmpfaenger->setText(w.name);
    EditEmpfBLZ->setText(w.blz);
    EditEmpfKto->setText(w.kontonummer);
    EmpfAdressID = w.adressId;
    // A choice without an own account comes with an ID of 0 or less. It is stored as 0, which
    // stands for no contra account.
    GegenKontoID = std::max(0, w.kontoId);
}

void TFormBuchungsDetails::EditEmpfaengerKeyUp(int key)
{
    auto* f = FrameIEAutovervollstaendigung1;
    // Keys for moving in the list take the default state away from OK, so that the next Enter goes
    // to the list and does not save.
    if (key == Qt::Key_Tab || key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down) {
        btnOk->setDefault(false);
        shell::IEExplorerKeyUp(EditEmpfaenger, f, key, shell::AutoArt::Adresse);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter counts here only while the list is open. With the list closed, the key press has
        // already been handled in eventFilter().
        if (f->isVisible()) {
            shell::IEExplorerKeyUp(EditEmpfaenger, f, key, shell::AutoArt::Adresse);
            btnOk->setDefault(true);
        }
    } else {
        shell::IEExplorerKeyUp(EditEmpfaenger, f, key, shell::AutoArt::Adresse);
    }
}

void TFormBuchungsDetails::EditEmpfaengerExit()
{
    shell::IEExplorerExit(EditEmpfaenger, FrameIEAutovervollstaendigung1, shell::AutoArt::Adresse, 0);
    // A click into the list takes focus from the field while the list is still open. OK stays
    // without its default state until the choice is made.
    if (!FrameIEAutovervollstaendigung1->isVisible())
        btnOk->setDefault(true);
}

void TFormBuchungsDetails::EditEmpfBLZButtonClick()
{
    auto& suche = shell::ShellDienste().ExecBankAuswahl;
    if (!suche)
        return NichtVerfuegbar(QStringLiteral("Die Banksuche"));
    const QString blz = suche(EditEmpfBLZ->text());
    // An empty result stands for no choice and keeps the code already entered.
    if (!blz.isEmpty())
        EditEmpfBLZ->setText(blz);
}

void TFormBuchungsDetails::EditEmpfBLZExit()
{
    const QString blz = EditEmpfBLZ->text();
    // An empty field or a known bank needs no question.
    if (blz.isEmpty() || !shell::GetBankname(blz).isEmpty())
        return;
    MsgBox(QStringLiteral("Die Bank wurde nicht gefunden!\r\nBitte wählen Sie im nächsten Dialog die passende Bank aus."), mtInformation, mbOk);
    // The search starts with the unknown code. If it brings no result, that code stays in the
    // field.
    EditEmpfBLZButtonClick();
}

void TFormBuchungsDetails::EditKategorieButtonClick(QLineEdit* feld)
{
    const int baum = shell::Tag(feld);
    // A label starting with "Frei" marks a tree without an assignment. The hint is given for trees
    // 3 to 5 only and does not stop the choice that follows.
    if (baum >= 3 && KategorieLabels[size_t(baum - 1)]->text().startsWith(QStringLiteral("Frei")))
        shell::ShowMPInfo(QStringLiteral("Kategorieverwaltung"),
                          QStringLiteral("Dieser Kategoriebaum ist scheinbar nicht belegt!\r\nZur Nutzung sollte zuerst in der "
                                         "Kategorieverwaltung eine Baumzuordnung erfolgen (z.B. Überschuss- oder Umsatzsteuer-Baum)."),
                          true);
    // Collects what a choice may fill besides its own field: the name field of tree 1, the other
    // trees with their IDs, and the VAT rate. Entry b stands for tree b + 2, so b = 0 is index 1
    // in the arrays.
    shell::TKategorieZiele ziele;
    ziele.name = KategorieFelder[0];
    for (int b = 0; b < 4; ++b) {
        ziele.baum[b] = KategorieFelder[size_t(b + 1)];
        ziele.baumId[b] = &KategorieID[size_t(b + 1)];
    }
    ziele.mwst = EditMwst;
    // The false lets the user choose, starting from the present ID. Places that already know the
    // ID pass true.
    KategorieID[size_t(baum - 1)] = shell::KategorieButtonEdit(feld, KategorieID[size_t(baum - 1)], false, ziele);
}

void TFormBuchungsDetails::KategorieUebernehmen(QLineEdit* feld)
{
    btnOk->setDefault(true);
    // The data set of the suggestion list stands on the chosen row. An empty list leaves the field
    // and its ID as they are.
    TVXDataSet* d = FrameIEAutovervollstaendigung1->Daten();
    if (!d || d->IsEmpty())
        return;
    const int id = d->FieldByName(QStringLiteral("DatensatzID")).AsInteger();
    TDzoKategorie* k = Kategorien();
    // An ID without a name in the category object is not taken over.
    if (!k || k->GetKategorieName(id).isEmpty())
        return;
    const int baum = shell::Tag(feld);
    shell::TKategorieZiele ziele;
    ziele.name = KategorieFelder[0];
    for (int b = 0; b < 4; ++b) {
        ziele.baum[b] = KategorieFelder[size_t(b + 1)];
        ziele.baumId[b] = &KategorieID[size_t(b + 1)];
    }
    ziele.mwst = EditMwst;
    // Taking over goes through the same function as the button, so dependent trees and the VAT
    // rate are filled in the same way.
    KategorieID[size_t(baum - 1)] = shell::KategorieButtonEdit(feld, id, true, ziele);
}

void TFormBuchungsDetails::EditKategorieKeyUp(QLineEdit* feld, int key)
{
    // Any key released in a category field first takes the default state from OK. Enter gives it
    // back through KategorieUebernehmen().
    btnOk->setDefault(false);
    auto* f = FrameIEAutovervollstaendigung1;
    if (key == Qt::Key_Tab || key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down) {
        shell::IEExplorerKeyUp(feld, f, key, shell::AutoArt::Kategorie);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        shell::IEExplorerKeyUp(feld, f, key, shell::AutoArt::Kategorie);
        // The list handles Enter first; then the row it stands on is taken over with its ID.
        KategorieUebernehmen(feld);
        return;
    }
    QString text = feld->text();
    // Adjusts the text in place and returns true if it changed. The cursor goes to the end so that
    // typing can continue there.
    if (KeineUeberschreiben(text)) {
        feld->setText(text);
        feld->setCursorPosition(int(text.size()));
    }
    shell::IEExplorerKeyUp(feld, f, key, shell::AutoArt::Kategorie);
}

void TFormBuchungsDetails::EditKategorieExit(QLineEdit* feld)
{
    const int baum = shell::Tag(feld);
    const int id = shell::IEExplorerExit(feld, FrameIEAutovervollstaendigung1, shell::AutoArt::Kategorie, KategorieID[size_t(baum - 1)]);
    // With -1 there is no category to take over. An ID of -1 left in the array is turned into 0,
    // the value for no category, before it could be saved.
    if (id == -1) {
        for (int& k : KategorieID)
            if (k == -1)
                k = 0;
        return;
    }
    shell::TKategorieZiele ziele;
    ziele.name = KategorieFelder[0];
    for (int b = 0; b < 4; ++b) {
        ziele.baum[b] = KategorieFelder[size_t(b + 1)];
        ziele.baumId[b] = &KategorieID[size_t(b + 1)];
    }
    ziele.mwst = EditMwst;
    // Leaving the field confirms the category as a choice from the list would, so a typed name
    // also brings its ID and the dependent fields.
    KategorieID[size_t(baum - 1)] = shell::KategorieButtonEdit(feld, id, true, ziele);
}

void TFormBuchungsDetails::ComboDateiButtonClick()
{
    const QString text = ComboDatei->currentText();
    QString start;
    if (!text.isEmpty()) {
        const QFileInfo fi(text);
        // For a bare name such as "brief.txt" QFileInfo gives the path ".", and for a folder
        // ending in a slash the file name is empty. Both lead to the message, and the dialog then
        // opens without a starting point.
        if (fi.path().isEmpty() || fi.path() == QStringLiteral(".") || fi.fileName().isEmpty())
            MsgBox(QStringLiteral("Verzeichnis oder Datei nicht vorhanden!"), mtInformation, mbOk);
        else
            start = fi.absoluteFilePath();
    }
    // The chosen path only fills the field; the save copies the file into the documents folder.
    const QString datei = QFileDialog::getOpenFileName(
        this, QStringLiteral("Datei auswählen"), start,
        QStringLiteral("Textdateien (*.txt);;ReadMe-Dateien (*.me);;Log-Dateien (*.log);;Word-Dateien (*.doc);;Alle Dateien (*)"));
    // Cancelling the dialog gives an empty name and keeps the present entry.
    if (!datei.isEmpty())
        ComboDatei->setEditText(datei);
}

// ---- split grid ----

void TFormBuchungsDetails::UpdateSplitMenu()
{
    IBuchungscenterWirt* wirt = BuchungscenterWirt();
    if (!wirt)
        return;
    const int zeilen = MemDataSplittbuchung->Anzahl();
    // Counts whole selected rows. The current row is looked at separately, since it can exist
    // without being selected.
    const int markiert = DBGridSplittbuchung->selectionModel() ? int(DBGridSplittbuchung->selectionModel()->selectedRows().size()) : 0;
    const int row = DBGridSplittbuchung->currentIndex().row();
    // Without a valid current row the category is 0. The check against zeilen covers the moment
    // when the list has just become shorter.
    const int k = row >= 0 && row < zeilen ? MemDataSplittbuchung->Teil(row).KategorieID[0] : 0;
    const TSplitMenuZustand z = SplitMenuZustand(zeilen, markiert, k);
    // The host may not have the action, so each one is tested before use.
    if (QAction* a = wirt->SplitMenuAktion(QStringLiteral("mSplitUmbuchen"))) {
        a->setEnabled(z.UmbuchenAn);
        a->setText(z.UmbuchenText);
    }
    if (QAction* a = wirt->SplitMenuAktion(QStringLiteral("mSplitAufsplitten")))
        a->setEnabled(z.AufsplittenAn);
}

void TFormBuchungsDetails::DBGridSplittbuchungDblClick()
{
    IBuchungscenterWirt* wirt = BuchungscenterWirt();
    TDzoBuchung* b = Buchungen();
    // Asks the host for the focused booking, because BuchungID is 0 after a save until the next
    // booking is shown.
    const int id = wirt ? wirt->FokusBuchungID() : BuchungID;
    if (!b || id <= 0 || !b->Seek(id))
        return;
    const int k = b->GetKategorieID1();
    if (k == KategorieBuiltin::Umbuchung) {
        MsgBox(QStringLiteral("Eine Umbuchung darf nicht mehr gesplittet werden!"), mtInformation, mbOk);
    } else if (k == KategorieBuiltin::Splittbuchung) {
        // The assistant gets the list behind this grid and the full amount of the booking. The
        // view is refreshed once it returns.
        ExecSplittbuchungen(false, id, *MemDataSplittbuchung, b->GetBetragEUR());
        shell::TObjHistory::Instance().RefreshCurrent();
    } else {
        MsgBox(QStringLiteral("Dies ist keine Splittbuchung!"), mtInformation, mbOk);
    }
}

// ---- saving ----

TDetailsEingabe TFormBuchungsDetails::Eingabe() const
{
    // Takes a snapshot of all inputs. Saving works on this copy, so focus changes or list updates
    // during the save cannot alter it.
    TDetailsEingabe e;
    e.BuchungID = BuchungID;
    e.KontoID = KontoID;
    e.EmpfAdressID = EmpfAdressID;
    e.GegenKontoID = GegenKontoID;
    e.Auftraggeber = EditAuftraggeber->text();
    e.AuftraggeberKto = EditAuftraggeberKto->text();
    e.AuftraggeberBLZ = EditAuftraggeberBLZ->text();
    e.Empfaenger = EditEmpfaenger->text();
    e.EmpfKto = EditEmpfKto->text();
    e.EmpfBLZ = EditEmpfBLZ->text();
    e.Vorgang = ComboVorgang->currentText();
    for (int i = 0; i < 5; ++i) {
        e.Kategorie[size_t(i)] = KategorieFelder[size_t(i)]->text();
        e.KategorieID[size_t(i)] = KategorieID[size_t(i)];
        // The tree labels go along because they come from the user's settings and are not fixed
        // texts.
        e.BaumLabel[size_t(i)] = KategorieLabels[size_t(i)]->text();
    }
    e.Vzweck1 = EditVzweck1->text();
    e.Vzweck2 = EditVzweck2->text();
    const QString memo = MemoVerwendungszwecke->toPlainText();
    // Splitting an empty text would give a list with one empty line, so an empty memo is turned
    // into an empty list.
    e.Memo = memo.isEmpty() ? QStringList() : memo.split(QLatin1Char('\n'));
    e.BuchNummer = edBuchNummer->text();
    e.Notiz = MemoNotiz->toPlainText();
    e.Datei = ComboDatei->currentText();
    e.ValutaText = dtmValuta->text();
    e.BuchungsdatumText = dtmBuchungsdatum->text();
    // An empty date field stands for the last known day; other text is parsed again. BtnOkClick()
    // replaces both days with the known ones before the check.
    e.Valuta = e.ValutaText.isEmpty() ? ValutaTag : DatumAusText(e.ValutaText);
    e.Buchungsdatum = e.BuchungsdatumText.isEmpty() ? BuchungsdatumTag : DatumAusText(e.BuchungsdatumText);
    e.MwstText = EditMwst->text();
    e.Betrag = Betrag();
    e.BetragGeaendert = BetragGeaendert;
    e.ValutaGeaendert = ValutaGeaendert;
    e.MwstGeaendert = MwstGeaendert;
    IBuchungscenterWirt* wirt = BuchungscenterWirt();
    // The host counts its tabs from 0 and the views here count from 1, so view 1 becomes tab 0.
    e.Tab = wirt ? wirt->DetailsTab() : Ansicht - 1;
    return e;
}

bool TFormBuchungsDetails::DetailsChanged(int markierteZeilen) const
{
    const TDetailsEingabe e = Eingabe();
    // Several marked bookings have no common stored state, so the input is judged on its own.
    if (markierteZeilen >= 2)
        return DetailsGeaendertMulti(e);
    TBuchungAlt alt;
    // Compares with what is stored now, not with what was loaded. A booking that can no longer be
    // read counts as unchanged.
    if (!LeseGespeichert(BuchungID, alt))
        return false;
    return DetailsGeaendertEinzel(e, alt, Ansicht);
}

void TFormBuchungsDetails::BtnOkClick()
{
    IBuchungscenterWirt* wirt = BuchungscenterWirt();
    // Decides between saving one booking and saving several, and is fetched once so that check and
    // save work on the same selection.
    const QList<int> markiert = wirt ? wirt->MarkierteBuchungIDs() : QList<int>();
    const bool mehrere = markiert.size() > 1;
    TDetailsEingabe e = Eingabe();
    // The day numbers of the last valid input are used, while the texts go along for the check.
    e.Valuta = ValutaTag;
    e.Buchungsdatum = BuchungsdatumTag;
    // Checked before anything changes on screen, so after a wrong date the user is still in the
    // edit look with all inputs.
    if (!DatenPruefen(e, mehrere)) {
        MsgBox(kMeldungDatum, mtInformation, mbOk);
        return;
    }
    // The check can put the date texts into a standard form, so they are shown again from the
    // snapshot.
    dtmValuta->setText(e.ValutaText);
    dtmBuchungsdatum->setText(e.BuchungsdatumText);
    // Takes focus from the edited field, which sets off its exit handler. The values to be saved
    // are already in e.
    if (isActiveWindow())
        PanelForm->setFocus();
    Komponentenfarben(nullptr);
    // Noted before the save, because the list is reloaded afterwards and has to return to this
    // row.
    const int fokus = wirt ? wirt->FokusBuchungID() : BuchungID;

    TBuchungsDetailsSpeichern speichern;
    speichern.SaldoBerechnung = ObjUser().GetSaldoBerechnung();
    speichern.AlsGelesen = ObjUser().GetAlsGelesen();
    shell::PushCursor(Qt::WaitCursor);
    const TBuchungsDetailsSpeichern::TErgebnis erg = mehrere ? speichern.Mehrere(e, markiert) : speichern.Einzel(e);
    shell::PopCursor();
    // IDs are taken back only if something was written; otherwise the form keeps its own.
    if (erg.Geschrieben) {
        for (int n = 0; n < 5; ++n)
            KategorieID[size_t(n)] = erg.KategorieID[n];
        GegenKontoID = erg.GegenKontoID;
    }

    // Common end.
    BuchungID = 0;
    // The chart depends on amount and value date, so it is reloaded only after one of them changed
    // and if balances are calculated.
    if ((BetragGeaendert || ValutaGeaendert) && speichern.SaldoBerechnung) {
        if (wirt && wirt->InfosSichtbar())
            wirt->LoadInfoChart();
        BetragGeaendert = false;
        ValutaGeaendert = false;
    }
    if (!wirt)
        return;
    const int tab = wirt->DetailsTab();
    // Tabs 0 and 1 are kept as they are and all higher ones become 2, so tab 3 leads to tab 2.
    const int gemerkterTab = tab <= 1 ? tab : 2;
    wirt->RefreshBuchungsliste(false, fokus);
    // Done after the list has been refreshed, since the refresh shows a booking anew. Tab 0 is not
    // selected again.
    if (gemerkterTab != 0)
        wirt->SelectDetailsTab(gemerkterTab);
    wirt->UpdateArbeitsbereich();
}

void TFormBuchungsDetails::btnAbbrechenClick()
{
    // Cancel has no undo of its own: ShowBuchung() loads the booking again, overwrites the inputs
    // and returns to the display look.
    IBuchungscenterWirt* wirt = BuchungscenterWirt();
    // The view shown stays: a tab click does not change the centre's DetailsSeite.
    ShowBuchung(BuchungID, Ansicht);
    if (wirt) {
        // The keyboard goes back to the list, so the user can move on to the next booking at once.
        wirt->ListeFokussieren();
        wirt->UpdateArbeitsbereich();
    }
}

// Null before the form is created and again after it has been deleted, so callers have to test the
// result.
TFormBuchungsDetails* FormBuchungsDetails() { return Instance().data(); }
TFormBuchungsDetails* CreateFormBuchungsDetails(QWidget* parent)
{
    // DockedForm() gets the present form, or null if there is none. A new form registers itself in
    // its constructor.
    return shell::DockedForm(Instance().data(), parent);
}
void FreeFormBuchungsDetails()
{
    // Deleting null does nothing, so a second call does no harm.
    delete Instance().data();
    Instance() = nullptr;
}

} // namespace px::bookings
