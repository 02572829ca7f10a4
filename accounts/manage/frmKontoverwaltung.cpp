/*
 * Runs the account management page: a list of accounts, tabbed detail pages for the selected one,
 * and buttons to save or drop edits. Selecting a row binds the shared account object to that
 * account, picks the tabs its type allows and fills the fields, keeping the loaded values in a
 * hash. Each field change compares fields with that hash, updates the change record and switches
 * the buttons. Saving passes the record to SpeichereKonto and reloads the list. The account object
 * has one current record that lookups may move, so the page seeks its own account again after
 * them.
 */
#include "accounts/manage/frmKontoverwaltung.h"

#include "accounts/frames/frmKontoFrames.h"
#include "accounts/frames/uKontoFormeln.h"
#include "accounts/frames/uKontoHilfe.h"
#include "accounts/frames/uKontoTypListen.h"
#include "accounts/manage/uKontoSpeichern.h"
#include "accounts/manage/uKreditBaustein.h"
#include "accounts/manage/uKontoverwaltungLogik.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "accounts/wizard/uUtilKontoDetails.h"
#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uAktuellesKonto.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace px::accounts {

using namespace px::shell;

namespace {

// Holder of the hooks that other parts of the program set; built at first use. A hook may be
// empty, so the page tests it before each call.
TKontoverwaltungBefehle& Befehle()
{
    static TKontoverwaltungBefehle b;
    return b;
}

using Page = TDockedPage<TFormKontoBearbeiten, &TFormKontoBearbeiten::PanelForm>;

// The account chosen last; shown again when the page opens without an account.
int& LetztesKonto()
{
    // 0 means none chosen yet, and showForm then lets the page begin with the first account. The
    // value outlives the page, so a page opened again later finds it.
    static int id = 0;
    return id;
}

// The object is shared and has one current record: moving it here moves it for its other users as
// well. Null is tested before use, directly or through SeekShownKonto.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDZOAdressen* Adressen() { return GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); }

const QString kHilfeKopf = QStringLiteral("<B><FONT size=\"9\">Kontoeinrichtung</FONT></B><BR><IND x=\"10\">");

// Day numbers of 0 and below stand for no date and give an empty text. Felder and
// GrenztagGeaendert compare dates in this text form, so a fraction of a day plays no part.
QString DatumText(double tag) { return tag > 0 ? dateFromDayNumber(tag).toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// Selects the item with the text, else keeps the text as free text (editable combos) or item 0.
void WaehleText(QComboBox* c, const QString& text)
{
    // The default match takes the whole text and respects case. On a fixed list a text that is not
    // found falls back to entry 0, which FillGegenkonten therefore leaves empty.
    const int i = c->findText(text);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setCurrentIndex(-1), c->setEditText(text);
    else
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

// An index out of range gives entry 0, and an empty list gives -1: with 3 entries, both 5 and -2
// select entry 0.
void SetzeIndex(QComboBox* c, int index) { c->setCurrentIndex(index >= 0 && index < c->count() ? index : (c->count() > 0 ? 0 : -1)); }

} // namespace

void SetKontoverwaltungBefehle(TKontoverwaltungBefehle befehle) { Befehle() = std::move(befehle); }
const TKontoverwaltungBefehle& KontoverwaltungBefehle() { return Befehle(); }

// Passes straight on to the function the list column uses, so a balance shown elsewhere reads the
// same and turns red in the same cases.
QString GetKontostandText(int onlineZugang, double kontostand, double bankkontostand, const QString& waehrung, bool hatWert, bool& rot)
{
    return KontostandText(onlineZugang, kontostand, bankkontostand, waehrung, hatWert, rot);
}

// ---- the account list ----

struct TKontoZeile {
    // One row copied out of the data set, so that painting the list does not touch the shared
    // account object. hatStand and hatBank tell a missing balance from one of 0.00.
    int id = 0, typ = 0, online = 0;
    QString name, blz, nummer, waehrung;
    double stand = 0, bankstand = 0;
    bool hatStand = false, hatBank = false;
};

// Read-only table over rows that Laden copies in and sorts. A row number holds only until the next
// Laden, which is why the page finds accounts again by ID through ZeileVon.
class TKontenlisteModell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The order is the column order on screen, and Spalten at the end is the count. A new column
    // goes before it and needs an entry in namen and a case in data.
    enum Spalte { Name, Blz, Nummer, Kontostand, Zugang, Typ, Spalten };

    void Laden()
    {
        // The reset drops the view's current row and selection; LadeListe sets the current row
        // again afterwards.
        beginResetModel();
        m_zeilen.clear();
        // Without an account object the list simply stays empty; the reset is still completed
        // below.
        if (TDzoKontoIntern* k = Konten()) {
            TVXDataSet* ds = k->QtKontenAuswahl();
            const int n = ds->RecordCount();
            // Field positions are looked up by name once before the loop, which then reads by
            // position.
            auto col = [&](const char* name) { return ds->FieldIndex(QString::fromLatin1(name)); };
            const int cId = col("KontoID"), cName = col("Kontoname"), cBlz = col("BLZ"), cNr = col("Kontonummer"), cOn = col("OnlineZugang"),
                      cTyp = col("KontoTyp"), cStand = col("Kontostand"), cBank = col("Bankkontostand"), cW = col("Kontowaehrung");
            for (int r = 0; r < n; ++r) {
                TKontoZeile z;
                z.id = ds->FieldAt(r, cId).AsInteger();
                // A row without a positive ID cannot be sought later; BindCurrentRow refuses such
                // rows too.
                if (z.id <= 0)
                    continue;
                z.name = ds->FieldAt(r, cName).AsString();
                z.blz = ds->FieldAt(r, cBlz).AsString();
                z.nummer = ds->FieldAt(r, cNr).AsString();
                z.online = ds->FieldAt(r, cOn).AsInteger();
                z.typ = ds->FieldAt(r, cTyp).AsInteger();
                // Whether the field is NULL is noted apart from the amount, because a double alone
                // cannot tell a missing balance from 0.00.
                z.hatStand = !ds->FieldAt(r, cStand).IsNull();
                z.stand = ds->FieldAt(r, cStand).AsFloat();
                z.hatBank = !ds->FieldAt(r, cBank).IsNull();
                z.bankstand = ds->FieldAt(r, cBank).AsFloat();
                z.waehrung = ds->FieldAt(r, cW).AsString();
                m_zeilen.push_back(z);
            }
        }
        // Stable, so accounts with the same name keep the order of the data set. The comparison
        // follows the rules of the locale, not the raw character codes.
        std::stable_sort(m_zeilen.begin(), m_zeilen.end(),
                         [](const TKontoZeile& a, const TKontoZeile& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
        endResetModel();
    }
    // A flat table: a valid parent has no rows or columns below it, as Qt expects of table models.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_zeilen.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : Spalten; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const namen[] = {"Kontoname", "BLZ", "Nummer", "Kontostand", "Online Zugang", "Kontotyp"};
        return s >= 0 && s < Spalten ? QString::fromUtf8(namen[s]) : QVariant();
    }
    // Each role answers for its own columns; whatever falls through ends in an empty QVariant,
    // which lets the view use its default.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || i.row() >= rowCount())
            return {};
        const TKontoZeile& z = m_zeilen[size_t(i.row())];
        bool rot = false;
        if (role == Qt::DisplayRole) {
            switch (i.column()) {
            case Name: return z.name;
            case Blz: return DateTextOrNA(z.blz);
            // A credit card's number is masked before it is shown; other types show theirs as
            // stored.
            case Nummer: return DateTextOrNA(z.typ == KontoTyp::Kreditkarte ? MaskierteKartennummer(z.nummer) : z.nummer);
            // With online access the bank's balance must be present, otherwise the program's own:
            // the online flag picks hatBank or hatStand. The value of rot is ignored here and
            // fetched again for the colour role.
            case Kontostand: return KontostandText(z.online, z.stand, z.bankstand, z.waehrung, z.online ? z.hatBank : z.hatStand, rot);
            case Zugang: return ZugangsartText(QString::number(z.online));
            case Typ: return KontoTypName(z.typ);
            }
        } else if (role == Qt::ForegroundRole && i.column() == Kontostand) {
            // Called just for rot. The arguments must stay the same as in the display case, or
            // text and colour would no longer agree.
            KontostandText(z.online, z.stand, z.bankstand, z.waehrung, z.online ? z.hatBank : z.hatStand, rot);
            if (rot)
                return QColor(Qt::red);
        } else if (role == Qt::TextAlignmentRole && i.column() == Kontostand) {
            return int(Qt::AlignRight | Qt::AlignVCenter);
        } else if (role == Qt::FontRole && i.column() == Kontostand) {
            QFont f;
            // A fixed-pitch font together with the right alignment puts the digits of all rows
            // under one another.
            f.setFamily(QStringLiteral("DejaVu Sans Mono"));
            return f;
        } else if (role == Qt::UserRole) {
            return z.id;
        }
        return {};
    }
    // Null for a row outside the list, such as the -1 of an invalid index, so callers can pass
    // currentIndex().row() without a test of their own.
    const TKontoZeile* Zeile(int row) const { return row >= 0 && row < rowCount() ? &m_zeilen[size_t(row)] : nullptr; }
    int ZeileVon(int id) const
    {
        // -1 when the account is not in the list; LadeListe then takes the first row.
        for (size_t r = 0; r < m_zeilen.size(); ++r)
            if (m_zeilen[r].id == id)
                return int(r);
        return -1;
    }

private:
    std::vector<TKontoZeile> m_zeilen;
};

// ---- page state ----

struct TFormKontoBearbeiten::Impl {
    TKontenlisteModell* modell = nullptr;
    QWidget* mitte = nullptr;
    QWidget* knopfLeiste = nullptr;
    QWidget* bankSeite = nullptr;
    QWidget* freistellungLinks = nullptr;
    QToolButton* btnZugangsArt = nullptr;
    // Set only when the shell offers no document frame. RefreshDokumente takes a non-null pointer
    // as the sign that there is nothing to refresh.
    QLabel* lblDokumente = nullptr;
    // Serves the access wizard and the financing lists. Its FPlanIndizes, KreditDBIndizes and
    // KreditTypen run parallel to the entries of the two combos on the credit page, so list and
    // combo have to be refilled together.
    TUtilKontoDetails details;
    // True while LoadDetails fills the fields. Change signals are ignored meanwhile, else
    // half-filled pages would be recorded as edits.
    bool laden = false;
    // True when this page created the shared type lists and therefore has to free them.
    bool besitztListen = false;
    bool wechsel = false; // the list moves to another row on the page's own behalf
    // The row whose account the edits belong to. ZeileGewechselt offers to save only when the row
    // being left is this one.
    int letzteZeile = -1;
    // The stored values of the shown account as the detail pages were filled from them.
    QVariantHash gespeichert;
    // Month and year as they were split for the two combos; Felder compares against them to tell
    // untouched combos from edited ones.
    TGueltigBis geladenGueltigBis;
    // The text of the date put into the field. Without a stored date this is the start of the
    // online period, so that the substitute does not count as an edit.
    QString geladenGrenztag;
};

// Builds the page in an order that matters. The detail pages are added in the order of the tab
// texts, since tab index and page index are used as one number. All frames must be in the stack
// before the loop that connects the change signals, because a field added later would not be
// recorded.
TFormKontoBearbeiten::TFormKontoBearbeiten(QWidget* parent)
    : shell::TPXForm(QStringLiteral("FormKontoBearbeiten"), parent), d(std::make_unique<Impl>()),
      m_aenderungen(std::make_unique<TKontoAenderungen>())
{
    // Paired with Unregister in the destructor.
    Page::Register(this);
    // False when another user already holds the type lists; the destructor then leaves them alone.
    d->besitztListen = AcquireKtChoices();
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"),
                                            TPageHeading{.Text = QStringLiteral("Kontoverwaltung"), .Name = {}, .Larger = 0}, TPageFrameStyle::Spaced);
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;

    auto* split = new QSplitter(Qt::Vertical, PanelForm);
    v->addWidget(split, 1);
    dbGridKontenliste = new QTableView(split);
    dbGridKontenliste->setObjectName(QStringLiteral("dbGridKontenliste"));
    d->modell = new TKontenlisteModell(dbGridKontenliste);
    dbGridKontenliste->setModel(d->modell);
    dbGridKontenliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridKontenliste->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGridKontenliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGridKontenliste->setShowGrid(false);
    dbGridKontenliste->setAlternatingRowColors(true);
    dbGridKontenliste->verticalHeader()->hide();
    dbGridKontenliste->setWordWrap(false);
    dbGridKontenliste->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Has to follow the call for all columns, which would otherwise overwrite it. The balance
    // column takes the width of its contents while the others share the rest.
    dbGridKontenliste->horizontalHeader()->setSectionResizeMode(TKontenlisteModell::Kontostand, QHeaderView::ResizeToContents);
    // Needed for the Delete key, which eventFilter turns into the delete command.
    dbGridKontenliste->installEventFilter(this);

    d->mitte = new QWidget(split);
    auto* mv = new QVBoxLayout(d->mitte);
    mv->setContentsMargins(0, 0, 0, 0);
    tsetBearbeiten = new QTabBar(d->mitte);
    tsetBearbeiten->setObjectName(QStringLiteral("tsetBearbeiten"));
    for (const QString& t : KontoSeitenTexte())
        tsetBearbeiten->addTab(t);
    mv->addWidget(tsetBearbeiten);
    pcBearbeiten = new QStackedWidget(d->mitte);
    pcBearbeiten->setObjectName(QStringLiteral("pcBearbeiten"));
    mv->addWidget(pcBearbeiten, 1);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    // Puts the frames side by side with equal width on a new page of the stack. The frames are
    // created without a parent; layout and stack take them over.
    auto seite = [this](std::initializer_list<QWidget*> frames) {
        auto* s = new QWidget;
        auto* h = new QHBoxLayout(s);
        for (QWidget* f : frames)
            h->addWidget(f, 1);
        pcBearbeiten->addWidget(s);
        return s;
    };
    FraGk1 = new TFrameGeldKarte1v2;
    FraGk2 = new TFrameGeldKarte2v2;
    seite({FraGk1, FraGk2});
    FraBd = new TFrameBankZugang;
    // The bank frame is shared with the access wizard; this page makes no use of these two items.
    FraBd->itemPunkteKontoTyp->hide();
    FraBd->itemParameter->hide();
    d->btnZugangsArt = new QToolButton;
    d->btnZugangsArt->setObjectName(QStringLiteral("btnZugangsArtAendern"));
    d->btnZugangsArt->setText(QStringLiteral("..."));
    d->btnZugangsArt->setToolTip(QStringLiteral("Zugangsart ändern"));
    if (auto* zeile = qobject_cast<QHBoxLayout*>(FraBd->cbZugangsArt->parentWidget()->layout()))
        zeile->addWidget(d->btnZugangsArt);
    FraKd = new TFrameKontoDaten;
    // Opening balance and opening date are not edited on this page. LoadDetails hides them again
    // after it has cleared the frame.
    FraKd->SetItemVisible(FraKd->edEroeffnungsSaldo, false);
    FraKd->SetItemVisible(FraKd->deEroeffnungsDatum, false);
    d->bankSeite = seite({FraBd, FraKd});
    FraKf = new TFrameKontoFuehrung;
    seite({FraKf});
    FraKlKr1 = new TFrameKleinKreditDaten1v2;
    FraKlKr2 = new TFrameKleinKreditDaten2v2;
    seite({FraKlKr1, FraKlKr2});
    FraKrKa1 = new TFrameKreditKarte1v2;
    FraKrKa2 = new TFrameKreditKarte2v2;
    seite({FraKrKa1, FraKrKa2});
    FraAn = new TFrameAnlage;
    seite({FraAn});
    FraSp = new TFrameSparplan;
    seite({FraSp});
    FraKr1v2 = new TFrameKredit1v2;
    seite({FraKr1v2});
    FraFs = new TFrameFreistellung;
    FraKz = new TFrameKontoZusatz;
    seite({FraFs, FraKz});
    FraUmPa = new TFrameUmsatzParameter;
    seite({FraUmPa});
    // The document frame comes from a shell hook. Without it a label takes the place, so the page
    // count and the match of tab and page index stay the same.
    if (ShellDienste().DokumenteFrame) {
        FraDokumente = ShellDienste().DokumenteFrame(nullptr);
    } else {
        d->lblDokumente = new QLabel(QStringLiteral("Die Dokumentenverwaltung ist in dieser Programmversion nicht verfügbar."));
        d->lblDokumente->setAlignment(Qt::AlignCenter);
        FraDokumente = d->lblDokumente;
    }
    seite({FraDokumente});

    d->knopfLeiste = new QWidget(PanelForm);
    auto* unten = new QHBoxLayout(d->knopfLeiste);
    unten->setContentsMargins(0, 0, 0, 0);
    apInfo = new QTextBrowser(d->knopfLeiste);
    apInfo->setObjectName(QStringLiteral("apInfo"));
    apInfo->setMaximumHeight(110);
    unten->addWidget(apInfo, 1);
    auto* knoepfe = new QVBoxLayout;
    btnUebernehmen = new QPushButton(QStringLiteral("Überneh&men"), d->knopfLeiste);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    btnUebernehmen->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), d->knopfLeiste);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnUebernehmen->setEnabled(false);
    btnAbbrechen->setEnabled(false);
    knoepfe->addWidget(btnUebernehmen);
    knoepfe->addWidget(btnAbbrechen);
    knoepfe->addStretch(1);
    unten->addLayout(knoepfe);
    v->addWidget(d->knopfLeiste);

    // ---- events ----
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { btnUebernehmenClick(); });
    // eventFilter takes over the mouse press on this button after the counter on the online page
    // was reset.
    btnUebernehmen->installEventFilter(this);
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { btnAbbrechenClick(); });
    connect(tsetBearbeiten, &QTabBar::currentChanged, this, [this](int i) {
        // The tab bar leads and the stack follows. The help text belongs to a field of the page
        // being left, so it is cleared only on a real page change.
        if (i >= 0 && pcBearbeiten->currentIndex() != i) {
            apInfo->clear();
            pcBearbeiten->setCurrentIndex(i);
        }
        SetCurrentFormName(i == Seite::BankUndKontoDaten ? QStringLiteral("FormKontoBearbeiten_Zugangsart")
                                                         : QStringLiteral("FormKontoBearbeiten"));
    });
    connect(dbGridKontenliste, &QTableView::doubleClicked, this, [this] { KontolisteDoppelklick(); });
    // The signal gives the new row first, ZeileGewechselt takes the old one first. The old row is
    // -1 when there was no current one.
    connect(dbGridKontenliste->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& neu, const QModelIndex& alt) { ZeileGewechselt(alt.row(), neu.row()); });

    // Every change of a detail field is recorded at once; leaving a field records it as well.
    for (QWidget* w : pcBearbeiten->findChildren<QWidget*>()) {
        // The line edits inside spin boxes, date fields and combos are passed over, because their
        // owner already reports the change.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) && !qobject_cast<QComboBox*>(w->parentWidget()))
            connect(e, &QLineEdit::textChanged, this, [this] { Geaendert(); });
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            connect(c, &QComboBox::currentTextChanged, this, [this] { Geaendert(); });
            if (c->isEditable())
                connect(c, &QComboBox::editTextChanged, this, [this] { Geaendert(); });
        } else if (auto* s = qobject_cast<QSpinBox*>(w))
            connect(s, &QSpinBox::valueChanged, this, [this] { Geaendert(); });
        else if (auto* ds = qobject_cast<QDoubleSpinBox*>(w))
            connect(ds, &QDoubleSpinBox::valueChanged, this, [this] { Geaendert(); });
        else if (auto* de = qobject_cast<QDateEdit*>(w))
            connect(de, &QDateEdit::dateChanged, this, [this] { Geaendert(); });
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            connect(b, &QAbstractButton::toggled, this, [this] { Geaendert(); });
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            connect(m, &QPlainTextEdit::textChanged, this, [this] { Geaendert(); });
        // Focus events of these fields reach eventFilter, which lights the buttons on entering and
        // records the values on leaving.
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
    }
    // The help panel follows the entered field.
    auto hilfe = [this](TKontoFrame* f, auto kopf) {
        // kopf is a function, not a text, because the heading for FraKz depends on the account
        // type at the moment a field is entered.
        connect(f, &TKontoFrame::Betreten, this, [this, kopf](int nummer) { ZeigeHilfe(kopf(), nummer); });
    };
    hilfe(FraKd, [] { return QStringLiteral("Bank- und Kontodaten"); });
    hilfe(FraKf, [] { return QStringLiteral("Kontoführung: Zinsen, Gebühren"); });
    hilfe(FraKlKr1, [] { return QStringLiteral("Kleinkredit Daten 1/2"); });
    hilfe(FraKlKr2, [] { return QStringLiteral("Kleinkredit Daten 2/2"); });
    hilfe(FraKrKa1, [] { return QStringLiteral("Kreditkarten Daten 1/2"); });
    hilfe(FraKrKa2, [] { return QStringLiteral("Kreditkarten Daten 2/2"); });
    hilfe(FraFs, [] { return QStringLiteral("Freistellungs-Betrag"); });
    hilfe(FraKz, [this] { return m_kontoTyp == KontoTyp::Wertpapierdepot ? QStringLiteral("Zusätzliche Depotdaten") : QStringLiteral("Zusätzliche Kontodaten"); });
    hilfe(FraAn, [] { return QStringLiteral("Festgeld/Direktkonto Daten"); });
    hilfe(FraUmPa, [] { return QStringLiteral("Umsatzabfrage-Parameter"); });
    hilfe(FraSp, [] { return QStringLiteral("Sparplan"); });
    hilfe(FraKr1v2, [] { return QStringLiteral("Finanzierungsplan Verknüpfung"); });

    // Dependent fields.
    connect(FraBd->edBtnBlz, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited comes from typing alone, so the setText below does not run this handler
        // again. The text is written back only when ValidateEditDigits changed it, since setText
        // moves the cursor to the end.
        QString ziffern = text;
        bool ok = true;
        ValidateEditDigits(ziffern, true, 0, 8, ok);
        if (ziffern != text)
            FraBd->edBtnBlz->setText(ziffern);
        // The bank name is looked up from 7 digits on; with 6 or fewer the name field is emptied,
        // so no name of an earlier code stays behind.
        FraBd->edBankName->setText(ziffern.size() > 6 ? GetBankname(ziffern) : QString());
        UpdateZugangsCombo();
    });
    connect(FraBd->btnBlz, &QToolButton::clicked, this, [this] {
        if (!ShellDienste().ExecBankAuswahl) {
            MsgBox(kNichtVerfuegbar + QStringLiteral("Banksuche"), mtInformation, mbOk);
            return;
        }
        // An empty result leaves code and name as they are. A new code is put in with setText,
        // which does not run the typing handler above, so the bank name is looked up here as well.
        const QString blz = ShellDienste().ExecBankAuswahl(FraBd->edBtnBlz->text());
        if (!blz.isEmpty()) {
            FraBd->edBtnBlz->setText(blz);
            FraBd->edBankName->setText(GetBankname(blz));
        }
        FraBd->edBtnBlz->setFocus();
    });
    connect(d->btnZugangsArt, &QToolButton::clicked, this, [this] { ZugangsArtFreigeben(); });
    // textChanged rather than textEdited, so that a number filled in by the program is checked
    // too.
    connect(FraKd->edKontoNr, &QLineEdit::textChanged, this, [this] { PruefeKontonummer(); });
    // The choice writes the name into the text field and the ID into the frame. The ID is no
    // widget and raises no signal, so the change is reported by hand.
    connect(FraKf->btnZinsKategorie, &QToolButton::clicked, this, [this] { WaehleKontoKategorie(FraKf->edZinsKategorie, FraKf->ZinsKategorieId); Geaendert(); });
    connect(FraAn->btnZinsKategorie, &QToolButton::clicked, this, [this] { WaehleKontoKategorie(FraAn->edZinsKategorie, FraAn->ZinsKategorieId); Geaendert(); });
    connect(FraKr1v2->btnZinsKategorie, &QToolButton::clicked, this,
            [this] { WaehleKontoKategorie(FraKr1v2->edZinsKategorie, FraKr1v2->ZinsKategorieId); Geaendert(); });
    connect(FraKr1v2->btnKreditZahlungsKat, &QToolButton::clicked, this,
            [this] { WaehleKontoKategorie(FraKr1v2->edKreditZahlungsKat, FraKr1v2->TilgungskategorieId); Geaendert(); });
    // activated comes from the user's choice alone. When LoadDetails sets the plan, this handler
    // stays silent and LoadDetails fills the credit list itself.
    connect(FraKr1v2->cbFPlan, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < d->details.FPlanIndizes.size())
            d->details.FillKreditarten(d->details.FPlanIndizes.at(index).toInt(), FraKr1v2->cbKreditId, m_kontoTyp == KontoTyp::Bausparvertrag);
        // Entry 0 stands for no credit chosen: after a change of plan the earlier credit must not
        // carry over.
        if (FraKr1v2->cbKreditId->count() > 0)
            FraKr1v2->cbKreditId->setCurrentIndex(0);
        UpdateKreditOptionen();
    });
    connect(FraKr1v2->cbKreditId, &QComboBox::currentIndexChanged, this, [this] { UpdateKreditOptionen(); });
    FraKr1v2->btnBausteinBearbeiten->show();
    connect(FraKr1v2->btnBausteinBearbeiten, &QPushButton::clicked, this, [this] { BausteinBearbeiten(); });
    connect(FraKr1v2->rbHistorischeBuchungen, &QRadioButton::toggled, this, [this] { UpdateKreditOptionen(); });
    // The total is worked out from the payments and the term and is for display; Felder has no
    // entry for it.
    auto gesamt = [this] {
        FraKlKr2->edGesamtBetrag->setValue(KlKrGesamtBetrag(FraKlKr1->edAnfangsZahlung->value(), FraKlKr1->edLaufzeit->value(),
                                                            FraKlKr1->edRegelZahlung->value(), FraKlKr1->edRestZahlung->value()));
    };
    connect(FraKlKr1, &TKontoFrame::Geaendert, this, gesamt);
    connect(FraKlKr1->edLaufzeit, &QSpinBox::valueChanged, this, gesamt);
    connect(FraSp, &TKontoFrame::Geaendert, this, [this] { SparplanErgebnisZeigen(); });
    connect(FraKz->chbxWarnungMin, &QCheckBox::toggled, FraKz->edWarnungMin, &QWidget::setEnabled);
    connect(FraKz->chbxWarnungMax, &QCheckBox::toggled, FraKz->edWarnungMax, &QWidget::setEnabled);
    connect(FraFs->lbInhaber, &QListWidget::itemSelectionChanged, this, [this] { ShowFreistellungen(); });
    connect(FraUmPa->cbAbgleichGenauigkeit, &QComboBox::activated, this, [this](int index) { GenauigkeitGewaehlt(index); });
    connect(FraUmPa->deLetzteBuchung, &QDateEdit::dateChanged, this, [this] { GrenztagGeaendert(); });
    connect(FraGk1->btnGeldkarteLesen, &QPushButton::clicked, this, [this] {
        TGeldkarteDaten daten;
        // The fields are overwritten only when the read succeeded. Felder has no entries for the
        // Geldkarte page, so the values do not enter the change record.
        if (d->details.ReadGeldkarte(FraGk2->edGeKaNummer->text(), FraGk2->edGeKaBlz->text(), daten, this)) {
            FraGk2->edGeKaNummer->setText(daten.Kartennummer);
            FraGk2->edGeKaIntId->setText(daten.Kartenkonto);
            FraGk2->edGeKaGueltigBis->setText(daten.GueltigBis);
            FraGk2->edGeKaTyp->setText(daten.Kartentyp);
            FraGk2->edBetragMax->setValue(daten.BetragMax);
            FraGk2->edBetragAktuell->setValue(daten.BetragAktuell);
            FraGk2->edAuftragsLimit->setValue(daten.AuftragsLimit);
        }
    });
    connect(FraGk1->btnKartenLeserEinrichtung, &QPushButton::clicked, this, [this] { d->details.StartKartenleserEinrichtung(); });
}

TFormKontoBearbeiten::~TFormKontoBearbeiten()
{
    // Lists created by someone else stay, because that user still works with them.
    if (d->besitztListen)
        ReleaseKtChoices();
    MarkBarButton(QLatin1String(kBarButton), false);
    Page::Unregister(this);
}

// ---- showing ----

void TFormKontoBearbeiten::ShowPage(int kontoId)
{
    TDzoKontoIntern* k = Konten();
    if (!k)
        return;
    SetCurrentFormName(QStringLiteral("FormKontoBearbeiten"));
    // 0 asks for the first account. The filter is lifted first so that it is the first of all
    // accounts; an empty table gives -1, which matches no row.
    if (kontoId == 0) {
        k->SetWhere(QString());
        k->First();
        kontoId = k->GetEof() ? -1 : k->GetID();
    }
    // The entry keeps the account ID: going back opens the page through showForm with that ID, and
    // a refresh runs RefreshPage.
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Kontoverwaltung"), [](qintptr konto) { frmKontoBearbeiten::showForm(int(konto)); });
    h.SetParam(kontoId);
    h.SetRefreshProc(Page::OnForm(&TFormKontoBearbeiten::RefreshPage));
    h.AddHistory(PanelForm);
    LadeListe(kontoId);
    btnUebernehmen->setEnabled(false);
    btnAbbrechen->setEnabled(false);
    // -1 matches no row, so SelectCurrentRow cannot stop at its test for the account already
    // shown. The account is loaded afresh and unsaved edits are dropped, which btnAbbrechenClick
    // relies on.
    m_kontoId = -1;
    SelectCurrentRow();
    UpdateArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Kontoverwaltung"));
}

void TFormKontoBearbeiten::RefreshPage() { ShowPage(m_kontoId > 0 ? m_kontoId : 0); }

void TFormKontoBearbeiten::LadeListe(int kontoId)
{
    // Setting the current row raises currentRowChanged. wechsel makes ZeileGewechselt ignore it,
    // so whoever calls this has to run SelectCurrentRow afterwards.
    d->wechsel = true;
    d->modell->Laden();
    int zeile = kontoId > 0 ? d->modell->ZeileVon(kontoId) : -1;
    // An account that is no longer in the list gives way to the first row; -1 remains only when
    // the list is empty.
    if (zeile < 0 && d->modell->rowCount() > 0)
        zeile = 0;
    if (zeile >= 0)
        dbGridKontenliste->setCurrentIndex(d->modell->index(zeile, 0));
    // Set here by hand, because ZeileGewechselt, which normally keeps it, was held back.
    d->letzteZeile = zeile;
    d->wechsel = false;
}

QList<int> TFormKontoBearbeiten::SelectedKontoIDs() const
{
    // Goes by the current row. The grid allows a single selection, so the result holds one ID or
    // none.
    const TKontoZeile* z = d->modell->Zeile(dbGridKontenliste->currentIndex().row());
    return z ? QList<int>{z->id} : QList<int>{};
}

int TFormKontoBearbeiten::KontenAnzahl() const { return d->modell->rowCount(); }

void TFormKontoBearbeiten::RefreshKontenliste()
{
    // The ID is read before the reload, because the rows may move or change their order. The
    // selected row goes before m_kontoId.
    const QList<int> ids = SelectedKontoIDs();
    LadeListe(ids.isEmpty() ? m_kontoId : ids.first());
    m_kontoId = -1;
    SelectCurrentRow();
    UpdateArbeitsbereich();
}

void TFormKontoBearbeiten::SelectCurrentRow()
{
    // Leads from the list row to the filled page: bind the account, choose the tabs, load the
    // fields, pick a page. The order matters, since tabs and fields depend on the type and the
    // account position that BindCurrentRow sets.
    const TKontoZeile* z = d->modell->Zeile(dbGridKontenliste->currentIndex().row());
    const int id = z ? z->id : 0;
    // The account is already shown, so its edits are left alone. Callers that want a fresh load
    // set m_kontoId to -1 before.
    if (id == m_kontoId && id > 0)
        return;
    apInfo->clear();
    // When the row cannot be bound, m_kontoId and the detail pages stay as they were.
    if (z && !BindCurrentRow())
        return;
    if (!z)
        m_kontoId = 0;
    // An empty list stores 0, so the next opening starts with the first account.
    LetztesKonto() = std::max(0, m_kontoId);
    // Read before the tabs are switched, because hiding the current tab makes the bar move to
    // another one.
    const int tab = tsetBearbeiten->currentIndex();
    SetPagesForKontoTyp();
    LoadDetails();
    // The page stays the same from account to account where the new one has it; otherwise the
    // start page of its type is shown.
    if (m_kontoId > 0)
        SelectPage(tab >= 0 && TabSichtbar(tab) ? tab : KontoStartSeite(m_kontoTyp));
    RefreshDokumente();
}

bool TFormKontoBearbeiten::BindCurrentRow()
{
    // Moves the account object to the row and opens a new change record for it. m_kontoId and
    // m_kontoTyp are set after the seek has succeeded, so a failure leaves the old account bound.
    const TKontoZeile* z = d->modell->Zeile(dbGridKontenliste->currentIndex().row());
    if (!z || z->id <= 0)
        return false;
    TDzoKontoIntern* k = Konten();
    if (!k || !SeekShownKonto(z->id)) {
        MsgBox(QStringLiteral("Konto konnte nicht positioniert werden!"), mtError, mbOk);
        return false;
    }
    m_kontoId = z->id;
    m_kontoTyp = k->GetKontoTyp();
    // The record of the account shown before ends here; whoever wants its edits saved has to ask
    // beforehand, as ZeileGewechselt does.
    m_aenderungen->Reset(m_kontoId, m_kontoTyp);
    UpdateButtons(false);
    return true;
}

bool TFormKontoBearbeiten::SeekShownKonto(int id)
{
    // Brings the shared account object back to the given account and is called after each step
    // that may have moved it. False means there is no object or no such account.
    TDzoKontoIntern* k = Konten();
    if (!k)
        return false;
    // A filter set by other code could hide the account, so it is lifted before the seek. When the
    // object already stands on the ID, no seek is needed.
    if (!k->Where().isEmpty())
        k->SetWhere(QString());
    return k->GetID() == id || k->Seek(id);
}

// An index out of range counts as hidden, so the -1 of a bar without a current tab can be passed
// in.
bool TFormKontoBearbeiten::TabSichtbar(int index) const { return index >= 0 && index < tsetBearbeiten->count() && tsetBearbeiten->isTabVisible(index); }

void TFormKontoBearbeiten::SetPagesForKontoTyp()
{
    const bool konto = m_kontoId > 0;
    d->mitte->setVisible(konto);
    d->knopfLeiste->setVisible(konto);
    if (!konto)
        return;
    TDzoKontoIntern* k = Konten();
    // The tabs follow from the type and the stored online access. LoadDetails and Felder ask the
    // same function, so that just the pages filled for this account are read back.
    const auto sichtbar = KontoSeitenSichtbar(m_kontoTyp, k ? k->GetOnlineZugang() : 0);
    // Only the tabs that change: a call that changes nothing makes the bar forget that its layout
    // is due, and the tabs shown again keep no place.
    for (int i = 0; i < Seite::Anzahl; ++i)
        if (tsetBearbeiten->isTabVisible(i) != sichtbar[size_t(i)])
            tsetBearbeiten->setTabVisible(i, sichtbar[size_t(i)]);
}

int TFormKontoBearbeiten::CurrentPage() const { return pcBearbeiten->currentIndex(); }

void TFormKontoBearbeiten::SelectPage(int index)
{
    try {
        // An index out of range leads to the bank and account page.
        if (index < 0 || index >= Seite::Anzahl)
            index = Seite::BankUndKontoDaten;
        // Setting the tab moves the stack through the currentChanged handler. That signal stays
        // away when the tab is already current, so the stack is set directly as well.
        tsetBearbeiten->setCurrentIndex(index);
        pcBearbeiten->setCurrentIndex(index);
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()), mtError, mbOk);
    }
}

// ---- loading the details ----

void TFormKontoBearbeiten::LoadDetails()
{
    TDzoKontoIntern* k = Konten();
    // Reads the stored values into the hash first and fills the visible pages afterwards. Pages
    // whose tab is hidden keep the contents of an earlier account; Felder leaves them out for that
    // reason.
    if (m_kontoId <= 0 || !k || !SeekShownKonto(m_kontoId))
        return;
    d->laden = true;
    // The guard resets laden on every way out, exceptions included. If it stayed set, the page
    // would not record edits any more.
    const auto ende = qScopeGuard([this] { d->laden = false; });
    const auto sichtbar = KontoSeitenSichtbar(m_kontoTyp, k->GetOnlineZugang());
    // The keys must be spelled as Felder passes them, because it looks up the stored value under
    // the field's own key and would otherwise compare with an empty value.
    auto& g = d->gespeichert;
    g.clear();
    const QString waehrung = k->GetKontoWaehrung();
    auto* adressen = Adressen();
    g[QStringLiteral("Blz")] = k->GetBLZ();
    g[QStringLiteral("KontoNr")] = k->GetKontonummer();
    g[QStringLiteral("KontoName")] = k->GetKontoname();
    // Owners are kept by name, since the combos hold names and Felder compares the texts. No
    // address object or no ID gives an empty name.
    g[QStringLiteral("Inhaber1")] = adressen && k->GetAdressID() > 0 ? adressen->GetSpeichernUnterByID(k->GetAdressID()) : QString();
    g[QStringLiteral("Inhaber2")] = adressen && k->GetAdressID2() > 0 ? adressen->GetSpeichernUnterByID(k->GetAdressID2()) : QString();
    // The seeks before and after the name lookup make sure that the following getters read the
    // shown account, even if a lookup moved the object.
    SeekShownKonto(m_kontoId);
    const QString gegenName = k->GetGegenkontoID() > 0 ? k->GetKontonameByID(k->GetGegenkontoID()) : QString();
    SeekShownKonto(m_kontoId);
    g[QStringLiteral("GegenKontoId")] = k->GetGegenkontoID();
    g[QStringLiteral("GegenKontoName")] = gegenName;
    g[QStringLiteral("ZinsKategorieId")] = k->GetZinskategorieID();
    g[QStringLiteral("TilgungskategorieId")] = k->GetTilgungskategorieID();
    g[QStringLiteral("DispoLimit")] = k->GetDispolimit();
    g[QStringLiteral("DispoZins")] = k->GetDispozins();
    g[QStringLiteral("HabenZins")] = k->GetHabenZins();
    g[QStringLiteral("SollZins")] = k->GetSollZins();
    g[QStringLiteral("FuehrungsGebuehr")] = k->GetKontofuehrungsgebuehr();
    g[QStringLiteral("MwstVorgabe")] = k->GetMwstVorgabe();
    g[QStringLiteral("Freistellung")] = k->GetFreistellungssumme();
    g[QStringLiteral("KontoBeschreibung")] = k->GetKontobeschreibung();
    g[QStringLiteral("VerrechnungsTyp")] = k->GetVerrechnungsTyp();
    g[QStringLiteral("WarnungTyp")] = k->GetMinMaxStatus();
    g[QStringLiteral("WarnungMax")] = k->GetMax();
    g[QStringLiteral("WarnungMin")] = k->GetMin();
    g[QStringLiteral("KreditAnlageBetrag")] = k->GetKreditAnlageBetrag();
    g[QStringLiteral("VertragsAbschluss")] = k->GetVertragsabschluss();
    g[QStringLiteral("Laufzeit")] = k->GetLaufzeit();
    g[QStringLiteral("LaufzeitTyp")] = k->GetLaufzeittyp();
    g[QStringLiteral("TeilAuszahlungsBetrag")] = k->GetTeilauszahlungsgebuehr();
    g[QStringLiteral("LaufenderBetrag")] = k->GetLaufenderbetrag();
    g[QStringLiteral("RestZahlungsBetrag")] = k->GetRestzahlung();
    g[QStringLiteral("AutoErzeugung")] = k->GetAutoErzeugung();
    g[QStringLiteral("Herausgeber")] = k->GetKKHerausgeber();
    g[QStringLiteral("GueltigBis")] = k->GetValidbis();
    g[QStringLiteral("JahresGebuehr")] = k->GetJahresgebuehr();
    g[QStringLiteral("AbhebungsGebBetrag")] = k->GetAbhebungsgebuehrBetrag();
    g[QStringLiteral("AbhebungsGebProzent")] = k->GetAbhebungsgebuehrProzent();
    g[QStringLiteral("AuslandsGebProz")] = k->GetAuslandsgebuehr();
    g[QStringLiteral("AbrechnungsTag")] = k->GetAbrechnungstag();
    g[QStringLiteral("NotrufNummer")] = k->GetNotrufnummer();
    g[QStringLiteral("KreditFPlanId")] = k->GetKreditFPlanId();
    g[QStringLiteral("KreditId")] = k->GetKreditId();
    g[QStringLiteral("KreditTyp")] = k->GetKreditTyp();
    g[QStringLiteral("KreditAuto")] = k->GetKreditAuto();
    g[QStringLiteral("LuAbfrageCount")] = k->GetLUAbfrageCount();
    g[QStringLiteral("AbgleichArt")] = k->GetAbgleichArt();
    g[QStringLiteral("Abgleichgenauigkeit")] = k->GetAbgleichgenauigkeit();
    g[QStringLiteral("SammlerSeparat")] = k->GetSammlerSeparat();
    g[QStringLiteral("OnlineZugang")] = k->GetOnlineZugang();
    g[QStringLiteral("Medium")] = k->GetMedium();
    g[QStringLiteral("OnlineZeitraum")] = k->GetOnlineZeitraum();
    g[QStringLiteral("LUAbfrage")] = k->GetLUAbfrage();
    g[QStringLiteral("Waehrung")] = waehrung;

    const tKeyValueBearbeitung typ = TformKtChoices::TypAnfrage(m_kontoTyp);
    // Null when nobody holds the type lists; every rule asked below then counts as not met.
    const TformKtChoices* kt = formKtChoices();
    auto kategorieName = [](int id) {
        auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        return kat && id > 0 ? kat->GetKategorieName(id) : QString();
    };

    if (sichtbar[Seite::Geldkarte]) {
        FraGk1->SetLesenVisible(true);
        // The frames serve all accounts in turn. Clearing first removes values of the account
        // before from fields that are not filled here, such as the card type.
        FraGk2->ClearFields();
        FraGk2->edGeKaBlz->setText(k->GetBLZ());
        FraGk2->edGeKaNummer->setText(MaskierteKartennummer(k->GetKartennummer()));
        FraGk2->edGeKaGueltigBis->setText(k->GetValidbis());
    }
    // Bank and account data, always.
    FraKd->SetDepotModus(kt && kt->ChangeKontoToDepot(typ));
    // Felder asks the same function, so the bank code of a hidden panel is not recorded.
    const bool bank = BankPanelSichtbar(m_kontoTyp);
    FraBd->setVisible(bank);
    const bool karte = m_kontoTyp == KontoTyp::Kreditkarte;
    FraBd->edBtnBlz->setPlaceholderText(karte ? QStringLiteral("BLZ-Eingabe: siehe Text unten!") : QString());
    // The tag is the field's help number. Credit cards use 801 and 802 here, so the panel explains
    // the card input instead of the bank code or account number behind 1 and 2.
    SetTag(FraBd->edBtnBlz, karte ? 801 : 1);
    SetTag(FraBd->edBankName, karte ? 801 : 2);
    if (bank) {
        FraBd->edBtnBlz->setText(k->GetBLZ());
        FraBd->edBankName->setText(GetBankname(k->GetBLZ()));
        // Comes after the bank code is set, because UpdateZugangsCombo reads the code from the
        // field.
        LadeZugangsCombo();
    }
    FraKd->ClearFields();
    FraKd->SetItemVisible(FraKd->edLabelBank, false);
    FraKd->SetItemVisible(FraKd->edEroeffnungsSaldo, false);
    FraKd->SetItemVisible(FraKd->deEroeffnungsDatum, false);
    FraKd->SetItemEnabled(FraKd->edKontoNr, kt && kt->EnableKontoNr(typ));
    FraKd->edKontoNr->setText(k->GetKontonummer());
    FraKd->edKontoName->setText(k->GetKontoname());
    FillInhaber(g.value(QStringLiteral("Inhaber1")).toString(), g.value(QStringLiteral("Inhaber2")).toString());
    // The stored currency is the only entry, so it can be seen here but not changed.
    FraKd->cbWaehrung->clear();
    FraKd->cbWaehrung->addItem(waehrung);
    FraKd->ItemLabel(FraKd->edKontoNr)->setText(karte ? QStringLiteral("Kreditkarten-Nr.:")
                                                      : (kt && kt->ChangeKontoToDepot(typ) ? QStringLiteral("Depotnummer:") : QStringLiteral("Kontonummer:")));
    FraKd->edKontoNr->setPlaceholderText(karte ? QStringLiteral("Bitte geben Sie hier Ihre Kreditkartenummer ein!") : QString());
    SetTag(FraKd->edKontoNr, karte ? 801 : 1);
    SetTag(FraKd->edKontoName, karte ? 802 : 2);
    PruefeKontonummer();

    if (sichtbar[Seite::Kontofuehrung]) {
        FraKf->ClearFields();
        FraKf->SetWaehrung(waehrung);
        const bool spar = kt && kt->ChangeKtoFuehrungToSpar(typ);
        FraKf->SetSparModus(spar);
        // Savings accounts show an interest category where others have the overdraft limit and its
        // rate. Felder makes the same split when it reads the page.
        if (spar) {
            FraKf->ZinsKategorieId = k->GetZinskategorieID();
            FraKf->edZinsKategorie->setText(kategorieName(FraKf->ZinsKategorieId));
            // A category whose name is not found is shown as none, and its ID is set to 0. Felder
            // then puts 0 against the stored ID.
            if (FraKf->edZinsKategorie->text().isEmpty())
                FraKf->ZinsKategorieId = 0;
        } else {
            FraKf->edDispoLimit->setValue(k->GetDispolimit());
            FraKf->edDispoZins->setValue(k->GetDispozins());
        }
        FraKf->edHabenZins->setValue(k->GetHabenZins());
        FraKf->edSollZins->setValue(k->GetSollZins());
        FraKf->edKontoFuehrungsGeb->setValue(k->GetKontofuehrungsgebuehr());
        FraKf->edMwstVorbelegung->setValue(k->GetMwstVorgabe());
    }
    if (sichtbar[Seite::Kreditkarte]) {
        FraKrKa1->ClearFields();
        // A stored issuer the list does not hold stays as free text.
        WaehleText(FraKrKa1->cbKkHerausgeber, k->GetKKHerausgeber());
        // For display: Felder takes the number from edKontoNr on the account page, where it stands
        // as stored, without mask or grouping.
        FraKrKa1->edKkKartenNr->setText(FormatViererGruppen(MaskierteKartennummer(k->GetKontonummer())));
        d->geladenGueltigBis = GueltigBisLesen(k->GetValidbis());
        for (auto [combo, wert] : {std::pair{FraKrKa1->cbGueltigBisMonat, d->geladenGueltigBis.Monat},
                                   std::pair{FraKrKa1->cbGueltigBisJahr, d->geladenGueltigBis.Jahr}}) {
            // A stored month or year the list does not hold is added, so the next save keeps it.
            if (!wert.isEmpty() && combo->findText(wert) < 0)
                combo->addItem(wert);
            combo->setCurrentIndex(std::max(0, combo->findText(wert)));
        }
        FillGegenkontoCombo(FraKrKa1->cbReferenzkonto);
        WaehleText(FraKrKa1->cbReferenzkonto, gegenName);
        FraKrKa2->ClearFields();
        FraKrKa2->SetWaehrung(waehrung);
        FraKrKa2->edJahresGeb->setValue(k->GetJahresgebuehr());
        FraKrKa2->edAbhebungsGebBetrag->setValue(k->GetAbhebungsgebuehrBetrag());
        FraKrKa2->edAbhebungsGebProz->setValue(k->GetAbhebungsgebuehrProzent());
        FraKrKa2->edAuslandsGebProz->setValue(k->GetAuslandsgebuehr());
        // The stored day serves as the index, while Felder reads the day from the entry's text.
        // Day n therefore has to stay at position n of the list.
        SetzeIndex(FraKrKa2->cbAbrechnungsTag, std::max(0, k->GetAbrechnungstag()));
        FraKrKa2->edNotrufNummer->setText(k->GetNotrufnummer());
    }
    if (sichtbar[Seite::Kleinkredit]) {
        FraKlKr1->SetWaehrung(waehrung);
        FraKlKr1->edKreditBetrag->setValue(k->GetKreditAnlageBetrag());
        FraKlKr1->deVertragsAbschluss->setDate(dateFromDayNumber(k->GetVertragsabschluss()));
        FraKlKr1->edLaufzeit->setValue(k->GetLaufzeit());
        // The stored unit codes begin at -1 and the combo at 0: code -1 selects entry 0, code 1
        // selects entry 2. Felder undoes this with IndexMinus1.
        SetzeIndex(FraKlKr1->cbLaufzeitTyp, k->GetLaufzeittyp() + 1);
        FraKlKr1->edAnfangsZahlung->setValue(k->GetTeilauszahlungsgebuehr());
        FraKlKr1->edRegelZahlung->setValue(k->GetLaufenderbetrag());
        FraKlKr1->edRestZahlung->setValue(k->GetRestzahlung());
        FraKlKr2->SetWaehrung(waehrung);
        FillGegenkonten(FraKlKr2->cbReferenzkonto, gegenName);
        FraKlKr2->edGesamtBetrag->setValue(KlKrGesamtBetrag(k->GetTeilauszahlungsgebuehr(), k->GetLaufzeit(), k->GetLaufenderbetrag(), k->GetRestzahlung()));
        FraKlKr2->chbxAutoErzeugung->setChecked(k->GetAutoErzeugung());
        FraKlKr2->edMwstVorbelegung->setValue(k->GetMwstVorgabe());
    }
    if (sichtbar[Seite::Anlage]) {
        FraAn->ClearFields();
        FraAn->SetWaehrung(waehrung);
        FraAn->edAnlageBetrag->setValue(k->GetKreditAnlageBetrag());
        FraAn->ZinsKategorieId = k->GetZinskategorieID();
        FraAn->edZinsKategorie->setText(kategorieName(FraAn->ZinsKategorieId));
        if (FraAn->edZinsKategorie->text().isEmpty())
            FraAn->ZinsKategorieId = 0;
        FraAn->edHabenZins->setValue(k->GetHabenZins());
        FraAn->deVertragsAbschluss->setDate(dateFromDayNumber(k->GetVertragsabschluss()));
        FraAn->edLaufzeit->setValue(k->GetLaufzeit());
        SetzeIndex(FraAn->cbLaufzeitTyp, k->GetLaufzeittyp() + 1);
        FraAn->edMwstVorbelegung->setValue(k->GetMwstVorgabe());
    }
    if (sichtbar[Seite::Sparplan]) {
        FraSp->SetWaehrung(waehrung);
        FraSp->dtStartVertrag->setDate(dateFromDayNumber(k->GetVertragsabschluss()));
        FraSp->edLaufzeit->setValue(k->GetLaufzeit());
        SetzeIndex(FraSp->cbLaufzeitTyp, k->GetLaufzeittyp() + 1);
        FraSp->edRegelZahlung->setValue(k->GetLaufenderbetrag());
        FraSp->edHabenZins->setValue(k->GetHabenZins());
        SparplanErgebnisZeigen();
    }
    if (sichtbar[Seite::Kredit]) {
        d->details.FillFPlaene(FraKr1v2->cbFPlan);
        // Position 0 is the entry without a plan, so a plan counts as found from position 1 on.
        // With no ID stored, or one that is no longer listed, entry 0 is shown.
        const int plan = d->details.FPlanIndizes.indexOf(QString::number(k->GetKreditFPlanId()));
        FraKr1v2->cbFPlan->setCurrentIndex(k->GetKreditFPlanId() > 0 && plan > 0 ? plan : 0);
        FraKr1v2->cbKreditId->clear();
        if (plan > 0 && k->GetKreditFPlanId() > 0) {
            // Setting the plan combo by program does not raise activated, so the credits of the
            // plan are filled in here.
            d->details.FillKreditarten(k->GetKreditFPlanId(), FraKr1v2->cbKreditId, m_kontoTyp == KontoTyp::Bausparvertrag);
            // Index and type together name a credit, so both have to match. Without a match
            // position 0 stays, which means none chosen.
            int pos = 0;
            for (int i = 0; i < d->details.KreditDBIndizes.size() && i < d->details.KreditTypen.size(); ++i)
                if (d->details.KreditDBIndizes.at(i).toInt() == k->GetKreditId() && d->details.KreditTypen.at(i).toInt() == k->GetKreditTyp()) {
                    pos = i;
                    break;
                }
            SetzeIndex(FraKr1v2->cbKreditId, pos);
        }
        FraKr1v2->ZinsKategorieId = k->GetZinskategorieID();
        FraKr1v2->edZinsKategorie->setText(kategorieName(FraKr1v2->ZinsKategorieId));
        if (FraKr1v2->edZinsKategorie->text().isEmpty())
            FraKr1v2->ZinsKategorieId = 0;
        FraKr1v2->TilgungskategorieId = k->GetTilgungskategorieID();
        FraKr1v2->edKreditZahlungsKat->setText(kategorieName(FraKr1v2->TilgungskategorieId));
        if (FraKr1v2->edKreditZahlungsKat->text().isEmpty())
            FraKr1v2->TilgungskategorieId = 0;
        FraKr1v2->cbxKreditAuto->setChecked(k->GetKreditAuto());
        (k->GetAutoErzeugung() ? FraKr1v2->rbHistorischeBuchungen : FraKr1v2->rbEroeffnungsSaldo)->setChecked(true);
        // Comes last, because it reads both combos and the radio button set just before.
        UpdateKreditOptionen();
    }
    if (sichtbar[Seite::FreistellungZusatz]) {
        const bool fs = FreistellungSichtbar(m_kontoTyp);
        FraFs->setVisible(fs);
        if (fs) {
            FraFs->SetWaehrung(waehrung);
            FraFs->edFreistellung->setValue(k->GetFreistellungssumme());
            LoadFreistellungListe();
        }
        FraKz->ClearFields();
        FraKz->SetWaehrung(waehrung);
        FraKz->SetDepotModus(kt && kt->ChangeKontoToDepot(typ));
        // One combo serves two purposes: a reference account, saved by its ID, or a kind of
        // settlement, saved by its position. Felder decides by the same rule which of the two it
        // reads.
        const bool referenz = kt && kt->ChangeVerrechnungToReferenz(typ);
        FraKz->SetReferenzModus(referenz);
        if (referenz) {
            FillGegenkonten(FraKz->cbVerrechnungsTyp, gegenName);
        } else {
            TUtilKontoDetails::FillVerrechnungsTyp(FraKz->cbVerrechnungsTyp, std::max(0, k->GetVerrechnungsTyp()));
        }
        FraKz->SetItemEnabled(FraKz->cbVerrechnungsTyp, kt && kt->EnableVerrechnungReferenz(typ));
        // The status is made of bits: 1 for the lower limit, 2 for the upper one, 3 for both. A
        // limit whose bit is off is shown as 0.
        FraKz->chbxWarnungMin->setChecked(k->GetMinMaxStatus() & 1);
        FraKz->chbxWarnungMax->setChecked(k->GetMinMaxStatus() & 2);
        FraKz->edWarnungMin->setValue(k->GetMinMaxStatus() & 1 ? k->GetMin() : 0);
        FraKz->edWarnungMax->setValue(k->GetMinMaxStatus() & 2 ? k->GetMax() : 0);
        // toggled is raised only on a change of the box. If the box already had the right state,
        // the signal stays away, so the amount fields are switched by hand.
        FraKz->edWarnungMin->setEnabled(FraKz->chbxWarnungMin->isChecked());
        FraKz->edWarnungMax->setEnabled(FraKz->chbxWarnungMax->isChecked());
        FraKz->memoBeschreibung->setPlainText(k->GetKontobeschreibung());
    }
    if (sichtbar[Seite::OnlineParameter]) {
        FraUmPa->edMaxZeitraum->setText(QString::number(k->GetOnlineZeitraum()) + QStringLiteral(" Tage"));
        const double grenz = k->GetLUAbfrage() > 0 ? k->GetLUAbfrage() : OnlineZeitraumStart();
        FraUmPa->deLetzteBuchung->setDate(dateFromDayNumber(grenz));
        d->geladenGrenztag = DatumText(grenz);
        FraUmPa->edUmsatzAnzGrenztag->setValue(k->GetLUAbfrageCount());
        SetzeIndex(FraUmPa->cbUmsatzVerfahren, k->GetAbgleichArt());
        // The codes begin at -1 here as well: a stored -1 selects entry 0, the entry
        // GenauigkeitGewaehlt looks for.
        SetzeIndex(FraUmPa->cbAbgleichGenauigkeit, k->GetAbgleichgenauigkeit() + 1);
        FraUmPa->cbUmsSammlerSeparat->setChecked(k->GetSammlerSeparat());
    }
}

double TFormKontoBearbeiten::OnlineZeitraumStart() const
{
    // First day of a period that includes today. With 30 days and today as day 1000 the result is
    // 1000 - 30 + 1 = 971, and 971 to 1000 are 30 days.
    return todayDayNumber() - d->gespeichert.value(QStringLiteral("OnlineZeitraum")).toInt() + 1;
}

void TFormKontoBearbeiten::LadeZugangsCombo()
{
    QComboBox* c = FraBd->cbZugangsArt;
    // Refilling must not count as an edit. laden does not cover this, because the method also runs
    // after a cancelled wizard, outside LoadDetails.
    const QSignalBlocker block(c);
    d->details.ClearAll();
    const QString key = ZugangsartName(d->gespeichert.value(QStringLiteral("OnlineZugang")).toInt());
    const bool online = !IsOffline(key) && d->gespeichert.value(QStringLiteral("OnlineZugang")).toInt() > 0;
    // An online account shows just its present kind of access until the user releases the choice
    // with the button beside it. Offline accounts get the full list at once.
    if (online && !m_aenderungen->ZugangsartFreigegeben) {
        c->clear();
        c->addItem(ZugangsartBeschreibung(key));
        c->setCurrentIndex(0);
    } else {
        FraBd->InitZugangsArten();
    }
    d->btnZugangsArt->setVisible(online && !m_aenderungen->ZugangsartFreigegeben);
    UpdateZugangsCombo();
    ShowSicherheitsMedium();
}

void TFormKontoBearbeiten::UpdateZugangsCombo()
{
    const TformKtChoices* kt = formKtChoices();
    const tKeyValueBearbeitung typ = TformKtChoices::TypAnfrage(m_kontoTyp);
    const QString blz = FraBd->edBtnBlz->text();
    // Types that need a bank code want exactly 8 digits, the others accept up to 8 or none. Seven
    // digits therefore lock the combo for type 201, but not for 204, which is missing from the
    // list of types that need the code.
    const bool blzOk = kt && kt->NeedBlzAndKontoNr(typ) ? blz.size() == 8 : blz.size() <= 8;
    FraBd->cbZugangsArt->setEnabled(blzOk && kt && kt->EnableOnline(typ));
}

void TFormKontoBearbeiten::ShowSicherheitsMedium()
{
    const int medium = d->gespeichert.value(QStringLiteral("Medium")).toInt();
    const QString art = ZugangsartName(d->gespeichert.value(QStringLiteral("OnlineZugang")).toInt());
    // Media 1 and 2 have a picture, a floppy drive and a hard disk. For other numbers, and for
    // kinds of access that IsZugangsartChipDisk rejects, the item is hidden.
    const bool zeigen = medium > 0 && (medium == 1 || medium == 2) && IsZugangsartChipDisk(art);
    FraBd->itemMedium->setVisible(zeigen);
    if (zeigen)
        FraBd->imSicherheitsMedium->setPixmap(
            style()->standardIcon(medium == 1 ? QStyle::SP_DriveFDIcon : QStyle::SP_DriveHDIcon).pixmap(32, 32));
}

void TFormKontoBearbeiten::FillInhaber(const QString& inhaber1, const QString& inhaber2)
{
    for (auto [c, text] : {std::pair{FraKd->cbInhaber1, inhaber1}, std::pair{FraKd->cbInhaber2, inhaber2}}) {
        c->clear();
        if (auto* adressen = Adressen()) {
            tKeyValueBearbeitung liste;
            adressen->GetInhaberListe(liste);
            // The entries are numbered from 1; the first missing number ends the list. Both combos
            // receive the same names.
            for (int i = 1; liste.KeyExistsIdx(QStringLiteral("Inhaber"), i); ++i)
                c->addItem(liste.GetStringIdx(QStringLiteral("Inhaber"), i));
        }
        WaehleText(c, text);
    }
}

void TFormKontoBearbeiten::FillGegenkonten(QComboBox* c, const QString& text)
{
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("ListeGegenkonto"));
    if (TDzoKontoIntern* k = Konten()) {
        // Request and answer are key and value lists. The action may move the account object,
        // hence the seek after it.
        k->ExecuteAktion(rq, an);
        SeekShownKonto(m_kontoId);
    }
    // Keeps the refill from being recorded as an edit, whoever calls this.
    const QSignalBlocker block(c);
    c->clear();
    // The empty entry stands for no counter account, and a fixed list falls back to it when the
    // stored name is not among the others.
    c->addItem(QString());
    for (int n = 1; an.KeyExistsIdx(QStringLiteral("KontoId"), n); ++n)
        c->addItem(an.GetStringIdx(QStringLiteral("KontoName"), n));
    WaehleText(c, text);
}

// The owners with their accounts' exemption amounts; the account object stays on the shown account.
tKeyValueBearbeitung TFormKontoBearbeiten::FreistellungListe()
{
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("ListeFreistellung"));
    // Without an account object the answer stays empty, and the loops of both callers end at once.
    if (TDzoKontoIntern* k = Konten()) {
        k->ExecuteAktion(rq, an);
        SeekShownKonto(m_kontoId);
    }
    return an;
}

void TFormKontoBearbeiten::LoadFreistellungListe()
{
    const tKeyValueBearbeitung an = FreistellungListe();
    // Selecting the owner below would run ShowFreistellungen through the signal. With signals
    // blocked it runs once, by the call at the end.
    const QSignalBlocker block(FraFs->lbInhaber);
    FraFs->lbInhaber->clear();
    for (int p = 1; an.KeyExistsSec(QStringLiteral("Inhaber1"), p, 0) || an.KeyExistsIdx(QStringLiteral("Inhaber1"), p); ++p)
        FraFs->lbInhaber->addItem(an.GetStringIdx(QStringLiteral("Inhaber1"), p));
    FraFs->sgFs->setColumnCount(2);
    FraFs->sgFs->setRowCount(1);
    FraFs->sgFs->setColumnWidth(0, 140);
    FraFs->sgFs->setColumnWidth(1, 70);
    FraFs->sgFs->clearContents();
    FraFs->edSumme->setValue(0);
    // The account owner's entry is selected, the first when the owner is not listed.
    if (FraFs->lbInhaber->count() > 0) {
        const auto treffer = FraFs->lbInhaber->findItems(d->gespeichert.value(QStringLiteral("Inhaber1")).toString(), Qt::MatchExactly);
        (treffer.isEmpty() ? FraFs->lbInhaber->item(0) : treffer.first())->setSelected(true);
    }
    ShowFreistellungen();
}

void TFormKontoBearbeiten::ShowFreistellungen()
{
    const tKeyValueBearbeitung an = FreistellungListe();
    QTableWidget* g = FraFs->sgFs;
    g->clearContents();
    g->setRowCount(1);
    std::int64_t summe = 0;
    for (int p = 1; an.KeyExistsIdx(QStringLiteral("Inhaber1"), p); ++p) {
        // Row p - 1 belongs to owner p of the answer, because LoadFreistellungListe filled the
        // list in the same order. That order has to stay the same in both methods.
        QListWidgetItem* item = FraFs->lbInhaber->item(p - 1);
        if (!item || !item->isSelected())
            continue;
        // p counts the owners and q the accounts of one owner, both from 1 up to the first missing
        // key.
        for (int q = 1; an.KeyExistsSec(QStringLiteral("KontoName"), p, q); ++q) {
            const double betrag = an.GetFloatSec(QStringLiteral("Freistellung"), 0, p, q);
            // The last row is the blank one: it is filled, then a new blank row is added below.
            // Two accounts thus give three rows.
            const int r = g->rowCount() - 1;
            g->setItem(r, 0, new QTableWidgetItem(an.GetStringSec(QStringLiteral("KontoName"), p, q)));
            g->setItem(r, 1, new QTableWidgetItem(germanLocale().toString(betrag, 'f', 2)));
            g->setRowCount(r + 2);
            // Adding whole cents avoids the rounding errors of binary fractions: 0.10 and 0.20 are
            // summed as 10 + 20 = 30 and shown as 0.30.
            summe += toCents(betrag);
        }
    }
    FraFs->edSumme->setValue(double(summe) / 100.0);
}

void TFormKontoBearbeiten::SparplanErgebnisZeigen()
{
    // The index less 1 is the unit code again, the reverse of the step in LoadDetails. The term is
    // then turned into months, from which both the end date and the result are worked out.
    const LaufzeitEinheit einheit = LaufzeitEinheitAusCode(KontoTyp::Sparplan, FraSp->cbLaufzeitTyp->currentIndex() - 1);
    const int monate = LaufzeitInMonaten(FraSp->edLaufzeit->value(), einheit);
    const double start = toDayNumber(FraSp->dtStartVertrag->date());
    const double ende = VertragsEnde(monate, start);
    const double betrag = SparplanErgebnis(monate, FraSp->edRegelZahlung->value(), FraSp->edHabenZins->value());
    // The amount is padded to 8 characters, so 99,50 gets three leading blanks; longer amounts are
    // not cut.
    FraSp->edSparplanErgebnis->setText(QStringLiteral("am ") + DatumText(ende) + QStringLiteral(": ")
                                       + germanLocale().toString(betrag, 'f', 2).rightJustified(8, QLatin1Char(' '))
                                       + FormatWaehrung(d->gespeichert.value(QStringLiteral("Waehrung"), QStringLiteral("EUR")).toString(), true));
}

void TFormKontoBearbeiten::UpdateKreditOptionen()
{
    // Entry 0 of either combo means nothing chosen. The options below need both a plan and a
    // credit, and the repayment category also needs the choice of historical bookings.
    const bool an = FraKr1v2->cbFPlan->currentIndex() > 0 && FraKr1v2->cbKreditId->currentIndex() > 0;
    int plan = -1, index = -1, typ = -1;
    // typ is filled only when the first call returns true; the short-circuit keeps the -1 away
    // from the second test.
    FraKr1v2->btnBausteinBearbeiten->setEnabled(GewaehlterBaustein(plan, index, typ) && KreditBausteinEditierbar(typ));
    FraKr1v2->SetItemEnabled(FraKr1v2->cbxKreditAuto, an);
    FraKr1v2->SetItemEnabled(FraKr1v2->edZinsKategorie->parentWidget(), an);
    FraKr1v2->SetItemEnabled(FraKr1v2->rbEroeffnungsSaldo->parentWidget(), an);
    FraKr1v2->SetItemEnabled(FraKr1v2->edKreditZahlungsKat->parentWidget(), an && FraKr1v2->rbHistorischeBuchungen->isChecked());
}

bool TFormKontoBearbeiten::GewaehlterBaustein(int& plan, int& index, int& typ) const
{
    const int p = FraKr1v2->cbFPlan->currentIndex();
    const int k = FraKr1v2->cbKreditId->currentIndex();
    // The combo can signal a change while it is being refilled, when the lists may not match it
    // yet; hence the bounds of all three lists. On false the out parameters are left untouched.
    if (p <= 0 || k <= 0 || p >= d->details.FPlanIndizes.size() || k >= d->details.KreditDBIndizes.size()
        || k >= d->details.KreditTypen.size())
        return false;
    plan = d->details.FPlanIndizes.at(p).toInt();
    index = d->details.KreditDBIndizes.at(k).toInt();
    typ = d->details.KreditTypen.at(k).toInt();
    return true;
}

void TFormKontoBearbeiten::BausteinBearbeiten()
{
    int plan = -1, index = -1, typ = -1;
    if (!GewaehlterBaustein(plan, index, typ) || !KreditBausteinEditierbar(typ))
        return;
    // A negative result brings no new index, so the combo stays as it is.
    const int neu = BearbeiteKreditBaustein(plan, index, typ);
    if (neu < 0)
        return;
    // The block was stored anew: the list shows it under its new index, still chosen.
    const QSignalBlocker sperre(FraKr1v2->cbKreditId);
    d->details.FillKreditarten(plan, FraKr1v2->cbKreditId, m_kontoTyp == KontoTyp::Bausparvertrag);
    // The search starts at 1, because entry 0 means none chosen. That entry remains selected when
    // the new index and type are not found.
    int position = 0;
    for (int i = 1; i < d->details.KreditDBIndizes.size() && i < d->details.KreditTypen.size(); ++i)
        if (d->details.KreditDBIndizes.at(i).toInt() == neu && d->details.KreditTypen.at(i).toInt() == typ)
            position = i;
    FraKr1v2->cbKreditId->setCurrentIndex(position);
    // The combo's signals are blocked here, so the dependent options are updated by hand.
    UpdateKreditOptionen();
}

void TFormKontoBearbeiten::PruefeKontonummer()
{
    // This just colours the number and does not hold back the save. Credit card numbers are left
    // out of the check.
    const bool auffaellig = m_kontoTyp != KontoTyp::Kreditkarte && CheckKdFeldText(FraKd->edKontoNr->text());
    QPalette p = FraKd->edKontoNr->palette();
    // The normal colour comes from the page's palette, since the field's own may still be red from
    // the check before.
    p.setColor(QPalette::Text, auffaellig ? QColor(Qt::red) : palette().color(QPalette::Text));
    FraKd->edKontoNr->setPalette(p);
}

void TFormKontoBearbeiten::ZeigeHilfe(const QString& kopf, int nummer)
{
    // When the account number is marked red, the fields of this frame show the help text with a
    // number higher by 200: field 1 gets text 201. The test has to match the one in
    // PruefeKontonummer.
    if (kopf == QLatin1String("Bank- und Kontodaten") && m_kontoTyp != KontoTyp::Kreditkarte && CheckKdFeldText(FraKd->edKontoNr->text()))
        nummer += 200;
    ShowKontoHilfe(apInfo, kHilfeKopf + kopf, nummer);
}

void TFormKontoBearbeiten::RefreshDokumente()
{
    // Needs the frame as well as the hook that points it to an account. With the label in its
    // place there is nothing to do.
    if (ShellDienste().DokumenteFrame && FraDokumente && !d->lblDokumente && ShellDienste().DokumenteFuerKonto)
        ShellDienste().DokumenteFuerKonto(FraDokumente, m_kontoId);
}

// ---- change tracking ----

QList<TKontoFeld> TFormKontoBearbeiten::Felder() const
{
    // Lists the fields of the visible pages, each with its key, the way to compare it, the value
    // now in the field and the stored one. Nothing is changed here; the free function Erfasse
    // works out the record from this list.
    QList<TKontoFeld> f;
    if (m_kontoId <= 0)
        return f;
    const auto& g = d->gespeichert;
    auto feld = [&](const char* key, FeldArt art, const QVariant& neu, const char* gespeichertKey = nullptr) {
        const QString k = QString::fromLatin1(key);
        f.push_back({k, art, neu, g.value(gespeichertKey ? QString::fromLatin1(gespeichertKey) : k)});
    };
    TDzoKontoIntern* konten = Konten();
    auto gegen = [&](QComboBox* c) {
        // Three cases: the stored name keeps the stored ID, an empty text means 0 for none, and
        // another name is looked up, where a negative result counts as 0.
        const QString text = c->currentText();
        const int gespeichert = g.value(QStringLiteral("GegenKontoId")).toInt();
        // The stored account's name stands for its ID without a lookup.
        const int id = text == g.value(QStringLiteral("GegenKontoName")).toString() ? gespeichert
                       : text.isEmpty() || !konten                                    ? 0
                                                                                      : std::max(0, konten->GetKontoIDByName(text));
        f.push_back({QStringLiteral("GegenKontoId"), FeldArt::Integer, id, gespeichert});
    };
    // Takes the stored access, not the one now chosen in the combo, so the pages are the same ones
    // LoadDetails filled.
    const auto sichtbar = KontoSeitenSichtbar(m_kontoTyp, g.value(QStringLiteral("OnlineZugang")).toInt());
    const TformKtChoices* kt = formKtChoices();
    const tKeyValueBearbeitung typ = TformKtChoices::TypAnfrage(m_kontoTyp);
    if (BankPanelSichtbar(m_kontoTyp))
        feld("Blz", FeldArt::TextRoh, FraBd->edBtnBlz->text());
    feld("KontoNr", FeldArt::Text, FraKd->edKontoNr->text());
    feld("KontoName", FeldArt::Text, FraKd->edKontoName->text());
    feld("Inhaber1", FeldArt::Text, FraKd->cbInhaber1->currentText());
    feld("Inhaber2", FeldArt::Text, FraKd->cbInhaber2->currentText());
    if (sichtbar[Seite::Kontofuehrung]) {
        if (kt && kt->ChangeKtoFuehrungToSpar(typ)) {
            feld("ZinsKategorieId", FeldArt::Integer, FraKf->ZinsKategorieId);
        } else {
            feld("DispoLimit", FeldArt::Betrag, FraKf->edDispoLimit->value());
            feld("DispoZins", FeldArt::Satz, FraKf->edDispoZins->value());
        }
        feld("HabenZins", FeldArt::Satz, FraKf->edHabenZins->value());
        feld("SollZins", FeldArt::Satz, FraKf->edSollZins->value());
        feld("FuehrungsGebuehr", FeldArt::Betrag, FraKf->edKontoFuehrungsGeb->value());
        feld("MwstVorgabe", FeldArt::Satz, FraKf->edMwstVorbelegung->value());
    }
    if (sichtbar[Seite::FreistellungZusatz]) {
        if (FreistellungSichtbar(m_kontoTyp))
            feld("Freistellung", FeldArt::Betrag, FraFs->edFreistellung->value());
        feld("KontoBeschreibung", FeldArt::Text, FraKz->memoBeschreibung->toPlainText());
        if (kt && kt->ChangeVerrechnungToReferenz(typ))
            gegen(FraKz->cbVerrechnungsTyp);
        else
            feld("VerrechnungsTyp", FeldArt::Integer, std::max(0, FraKz->cbVerrechnungsTyp->currentIndex()));
        // Turns the two check boxes into one number, the counterpart of the status bits read in
        // LoadDetails.
        feld("WarnungTyp", FeldArt::Integer, WarnungTyp(FraKz->chbxWarnungMin->isChecked(), FraKz->chbxWarnungMax->isChecked()));
        feld("WarnungMax", FeldArt::Betrag, FraKz->edWarnungMax->value());
        feld("WarnungMin", FeldArt::Betrag, FraKz->edWarnungMin->value());
    }
    if (sichtbar[Seite::Kleinkredit]) {
        feld("KreditAnlageBetrag", FeldArt::Betrag, FraKlKr1->edKreditBetrag->value());
        feld("VertragsAbschluss", FeldArt::Datum, toDayNumber(FraKlKr1->deVertragsAbschluss->date()));
        feld("Laufzeit", FeldArt::Integer, FraKlKr1->edLaufzeit->value());
        feld("LaufzeitTyp", FeldArt::IndexMinus1, FraKlKr1->cbLaufzeitTyp->currentIndex());
        feld("TeilAuszahlungsBetrag", FeldArt::Betrag, FraKlKr1->edAnfangsZahlung->value());
        feld("LaufenderBetrag", FeldArt::Betrag, FraKlKr1->edRegelZahlung->value());
        feld("RestZahlungsBetrag", FeldArt::Betrag, FraKlKr1->edRestZahlung->value());
        gegen(FraKlKr2->cbReferenzkonto);
        feld("AutoErzeugung", FeldArt::Boolean, FraKlKr2->chbxAutoErzeugung->isChecked());
        feld("MwstVorgabe", FeldArt::Satz, FraKlKr2->edMwstVorbelegung->value());
    }
    if (sichtbar[Seite::Kreditkarte]) {
        feld("Herausgeber", FeldArt::Text, FraKrKa1->cbKkHerausgeber->currentText());
        const QString monat = FraKrKa1->cbGueltigBisMonat->currentText(), jahr = FraKrKa1->cbGueltigBisJahr->currentText();
        // Unchanged combos keep the stored text, whatever it holds.
        const bool unveraendert = monat == d->geladenGueltigBis.Monat && jahr == d->geladenGueltigBis.Jahr;
        feld("GueltigBis", FeldArt::TextRoh, unveraendert ? g.value(QStringLiteral("GueltigBis")).toString() : GueltigBisSchreiben(monat, jahr));
        gegen(FraKrKa1->cbReferenzkonto);
        feld("JahresGebuehr", FeldArt::Betrag, FraKrKa2->edJahresGeb->value());
        feld("AbhebungsGebBetrag", FeldArt::Betrag, FraKrKa2->edAbhebungsGebBetrag->value());
        feld("AbhebungsGebProzent", FeldArt::Satz, FraKrKa2->edAbhebungsGebProz->value());
        feld("AuslandsGebProz", FeldArt::Satz, FraKrKa2->edAuslandsGebProz->value());
        feld("AbrechnungsTag", FeldArt::Integer, FraKrKa2->cbAbrechnungsTag->currentText().toInt());
        feld("NotrufNummer", FeldArt::Text, FraKrKa2->edNotrufNummer->text());
    }
    if (sichtbar[Seite::Anlage]) {
        feld("KreditAnlageBetrag", FeldArt::Betrag, FraAn->edAnlageBetrag->value());
        feld("ZinsKategorieId", FeldArt::Integer, FraAn->ZinsKategorieId);
        feld("HabenZins", FeldArt::Satz, FraAn->edHabenZins->value());
        feld("VertragsAbschluss", FeldArt::Datum, toDayNumber(FraAn->deVertragsAbschluss->date()));
        feld("Laufzeit", FeldArt::Integer, FraAn->edLaufzeit->value());
        feld("LaufzeitTyp", FeldArt::IndexMinus1, FraAn->cbLaufzeitTyp->currentIndex());
        feld("MwstVorgabe", FeldArt::Satz, FraAn->edMwstVorbelegung->value());
    }
    if (sichtbar[Seite::Sparplan]) {
        feld("VertragsAbschluss", FeldArt::Datum, toDayNumber(FraSp->dtStartVertrag->date()));
        // Compared as text on this page. Both sides are converted in the same way, so equal terms
        // give equal texts.
        f.push_back({QStringLiteral("Laufzeit"), FeldArt::TextRoh, QString::number(FraSp->edLaufzeit->value()),
                     QString::number(g.value(QStringLiteral("Laufzeit")).toInt())});
        feld("LaufzeitTyp", FeldArt::IndexMinus1, FraSp->cbLaufzeitTyp->currentIndex());
        feld("LaufenderBetrag", FeldArt::Betrag, FraSp->edRegelZahlung->value());
        feld("HabenZins", FeldArt::Satz, FraSp->edHabenZins->value());
    }
    if (sichtbar[Seite::Kredit]) {
        const int plan = FraKr1v2->cbFPlan->currentIndex(), kredit = FraKr1v2->cbKreditId->currentIndex();
        const auto& det = d->details;
        // An account that was never linked and shows no plan has not changed.
        auto ohne = [&](const char* key) { return g.value(QString::fromLatin1(key)).toInt() < 1 ? g.value(QString::fromLatin1(key)).toInt() : -1; };
        // Without a chosen plan a stored 0 or -1 comes back as itself and nothing differs, while a
        // stored 7 gives -1 and so counts as a removed link.
        feld("KreditFPlanId", FeldArt::Integer, plan > 0 && plan < det.FPlanIndizes.size() ? det.FPlanIndizes.at(plan).toInt() : ohne("KreditFPlanId"));
        // Index and type are taken together or not at all, since neither names a credit alone.
        const bool beide = plan > 0 && kredit > 0 && kredit < det.KreditDBIndizes.size() && kredit < det.KreditTypen.size();
        feld("KreditId", FeldArt::Integer, beide ? det.KreditDBIndizes.at(kredit).toInt() : ohne("KreditId"));
        feld("KreditTyp", FeldArt::Integer, beide ? det.KreditTypen.at(kredit).toInt() : ohne("KreditTyp"));
        feld("ZinsKategorieId", FeldArt::Integer, FraKr1v2->ZinsKategorieId);
        feld("TilgungskategorieId", FeldArt::Integer, FraKr1v2->TilgungskategorieId);
        feld("KreditAuto", FeldArt::Boolean, FraKr1v2->cbxKreditAuto->isChecked());
        feld("AutoErzeugung", FeldArt::Boolean, FraKr1v2->rbHistorischeBuchungen->isChecked());
    }
    if (sichtbar[Seite::OnlineParameter]) {
        const QString grenz = DatumText(toDayNumber(FraUmPa->deLetzteBuchung->date()));
        // A field without a valid date is left out, so it cannot be recorded as a change.
        if (!grenz.isEmpty())
            f.push_back({QStringLiteral("LuAbfrage"), FeldArt::TextRoh, grenz, d->geladenGrenztag});
        feld("LuAbfrageCount", FeldArt::Integer, FraUmPa->edUmsatzAnzGrenztag->value());
        feld("AbgleichArt", FeldArt::Integer, std::max(0, FraUmPa->cbUmsatzVerfahren->currentIndex()));
        feld("Abgleichgenauigkeit", FeldArt::IndexMinus1, FraUmPa->cbAbgleichGenauigkeit->currentIndex());
        feld("SammlerSeparat", FeldArt::Boolean, FraUmPa->cbUmsSammlerSeparat->isChecked());
    }
    return f;
}

void TFormKontoBearbeiten::Erfasse()
{
    // While the fields are being filled, or without an account, there is nothing to compare.
    // Otherwise all fields are gone through each time, so it does not matter which one sent the
    // signal.
    if (d->laden || m_kontoId <= 0)
        return;
    // The namespace has to be named, because the member of the same name hides the free function.
    accounts::Erfasse(*m_aenderungen, Felder());
    // The kind of access is not part of Felder and is added here. This has to happen before
    // UpdateButtons asks the record.
    CheckNeueZugangsArt();
    UpdateButtons(false);
}

void TFormKontoBearbeiten::Geaendert()
{
    if (!d->laden)
        Erfasse();
}

bool TFormKontoBearbeiten::CheckNeueZugangsArt()
{
    // Types without a bank panel have no access to choose, so an entry made earlier is taken out.
    if (!BankPanelSichtbar(m_kontoTyp)) {
        m_aenderungen->Remove(QStringLiteral("NewZugangsArt"));
        return false;
    }
    const int gespeichert = d->gespeichert.value(QStringLiteral("OnlineZugang")).toInt();
    const QString text = FraBd->cbZugangsArt->currentText();
    bool neu = false;
    // For a stored code of 0 any text that is neither empty nor an offline kind counts as new. An
    // account with a stored access needs the release first.
    if (gespeichert == 0)
        neu = !text.isEmpty() && !IsOffline(text);
    else
        neu = m_aenderungen->ZugangsartFreigegeben; // the list offers other kinds only once released
    m_aenderungen->Setze(QStringLiteral("NewZugangsArt"), neu ? text : QString());
    return neu;
}

void TFormKontoBearbeiten::UpdateButtons(bool erzwingen)
{
    // erzwingen lights both buttons even when the record is empty; eventFilter uses it when a
    // field is entered. The next call with false goes by the record again.
    const bool an = erzwingen || m_aenderungen->Geaendert();
    btnUebernehmen->setEnabled(an);
    btnAbbrechen->setEnabled(an);
}

bool TFormKontoBearbeiten::HasPendingChanges() const { return m_aenderungen->Geaendert(); }

void TFormKontoBearbeiten::GenauigkeitGewaehlt(int index)
{
    const int gespeichert = d->gespeichert.value(QStringLiteral("Abgleichgenauigkeit")).toInt();
    // Each new choice takes back a consent given earlier.
    m_aenderungen->KursiveLoeschen = false;
    // The question comes only on a switch to entry 0, which stands for code -1, from a different
    // stored value. In the other cases the combo's change signal records the choice.
    if (index != 0 || gespeichert == -1)
        return;
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    const int anzahl = b ? b->GetAnzahlKursiv(m_kontoId) : 0;
    if (anzahl > 0 && MsgBox(KursiveFrage(anzahl), mtConfirmation, mbYesNo) == mrYes)
        m_aenderungen->KursiveLoeschen = true; // carried out by the save
    Erfasse();
}

void TFormKontoBearbeiten::GrenztagGeaendert()
{
    if (d->laden)
        return;
    QDateEdit* de = FraUmPa->deLetzteBuchung;
    const double start = OnlineZeitraumStart();
    // floor drops a fraction of the day, so the first allowed day itself passes. If the period
    // starts on day 971, day 970 is moved to 971.
    if (toDayNumber(de->date()) < std::floor(start)) {
        // Without the block, setDate would call this method again.
        const QSignalBlocker block(de);
        de->setDate(dateFromDayNumber(start));
    }
    // The question is left out when the date is back at the loaded one, or when the counter is 0
    // already.
    if (DatumText(toDayNumber(de->date())) != d->geladenGrenztag && FraUmPa->edUmsatzAnzGrenztag->value() > 0
        && MsgBox(QStringLiteral("Sie haben das Datum geändert, möchten Sie die Anzahl \"Umsätze am Grenztag\" auf 0 zurücksetzen?"), mtConfirmation,
                  mbYesNo)
               == mrYes) {
        FraUmPa->edUmsatzAnzGrenztag->setValue(0);
        // The save button is then handled on the mouse press; see eventFilter.
        m_aenderungen->ZaehlerZurueckgesetzt = true;
    }
    Erfasse();
}

void TFormKontoBearbeiten::ZugangsArtFreigeben()
{
    if (MsgBox(QStringLiteral("Möchten Sie die Zugangsart ändern?\r\n\r\nEvtl. benötigen Sie dazu Ihre Bankunterlagen oder die PIN.\r\n"
                              "Ein aktives Onlinekonto wird vorher auf Offline umgestellt."),
               mtConfirmation, mbYesNo)
        == mrYes) {
        // The account goes offline when the change is saved; "Abbrechen" keeps it online.
        m_aenderungen->ZugangsartFreigegeben = true;
        d->btnZugangsArt->hide();
        // The full list replaces the single entry. The release flag is set before, because each
        // change of the combo runs CheckNeueZugangsArt, which goes by that flag.
        FraBd->InitZugangsArten();
        FraBd->DropDownZugangsArt();
    }
    Erfasse();
}

// ---- leaving an account ----

void TFormKontoBearbeiten::ZeileGewechselt(int alt, int neu)
{
    // Passes over the moves the page makes itself, whose callers load the account on their own.
    if (d->wechsel || alt == neu)
        return;
    try {
        // The record belongs to the account of letzteZeile, so edits are offered for saving only
        // when exactly that row is left.
        if (alt >= 0 && m_kontoId > 0 && alt == d->letzteZeile) {
            // True whenever the record holds a kind of access, with or without other changes. The
            // entry is taken out to see whether anything else remains, and put back if so.
            const bool nurZugang = m_aenderungen->Has(QStringLiteral("NewZugangsArt"));
            const QString zugang = m_aenderungen->Anfrage().GetString(QStringLiteral("NewZugangsArt"));
            if (nurZugang) {
                // A changed access kind alone counts as no change.
                m_aenderungen->Remove(QStringLiteral("NewZugangsArt"));
                if (m_aenderungen->Geaendert())
                    m_aenderungen->Setze(QStringLiteral("NewZugangsArt"), zugang);
            }
            if (m_aenderungen->Geaendert() && MsgBox(QStringLiteral("Möchten Sie die Änderungen übernehmen?"), mtConfirmation, mbYesNo) == mrYes) {
                // The save reloads the list on the old account; the new row is chosen again after.
                const TKontoZeile* ziel = d->modell->Zeile(neu);
                // The ID is copied before the save, because the reload rebuilds the rows, and
                // neither the old pointer nor the row number would fit afterwards.
                const int zielId = ziel ? ziel->id : 0;
                btnUebernehmenClick();
                if (zielId > 0) {
                    // Keeps this second move from entering the method again; SelectCurrentRow
                    // below loads the account.
                    d->wechsel = true;
                    dbGridKontenliste->setCurrentIndex(d->modell->index(std::max(0, d->modell->ZeileVon(zielId)), 0));
                    d->wechsel = false;
                }
            }
        }
        // Read from the grid and not taken from neu, because a save may have changed the order of
        // the rows. After a "Nein" no further step is needed: binding the new account starts an
        // empty record.
        d->letzteZeile = dbGridKontenliste->currentIndex().row();
        SelectCurrentRow();
        UpdateArbeitsbereich();
    } catch (const std::exception& e) {
        // This runs inside a signal handler, and Qt does not support exceptions thrown through its
        // signal delivery. The error is logged and goes no further.
        LogException(e, objectName() + QStringLiteral(".dbGridKontenlisteChangeNodeEx"));
    }
}

bool TFormKontoBearbeiten::SaveIfChanged()
{
    // True tells the caller to go on: there was nothing to save, or the edits were saved or
    // dropped. False comes from a save that did not go through, and the page should stay.
    if (m_kontoId <= 0)
        return true;
    // A field that still has the focus has not reported leaving yet, so the values are taken once
    // more before the question.
    Erfasse();
    if (!m_aenderungen->Geaendert())
        return true;
    if (MsgBox(QStringLiteral("Möchten Sie die Änderungen übernehmen?"), mtConfirmation, mbYesNo) != mrYes) {
        // "Nein" drops the edits.
        ReloadKonto();
        return true;
    }
    return btnUebernehmenClick();
}

void TFormKontoBearbeiten::btnAbbrechenClick()
{
    btnUebernehmen->setEnabled(false);
    // Loading the same account anew replaces the change record and fills the fields from the
    // stored values.
    ShowPage(m_kontoId > 0 ? m_kontoId : 0);
}

void TFormKontoBearbeiten::ReloadKonto()
{
    btnUebernehmen->setEnabled(false);
    btnAbbrechen->setEnabled(false);
    // Works like ShowPage for the same account, but without a history entry or a new workspace.
    // The ID is kept aside because m_kontoId is set to -1 before the selection.
    const int id = m_kontoId;
    LadeListe(id);
    m_kontoId = -1;
    SelectCurrentRow();
}

// ---- saving ----

bool TFormKontoBearbeiten::btnUebernehmenClick()
{
    // Saves in up to three steps: take over the fields, run the access wizard when a new online
    // access was chosen, then call SpeichereKonto. Returns true only when the account was stored.
    if (m_kontoId <= 0 || !SeekShownKonto(m_kontoId))
        return false;
    Erfasse();
    // Erfasse has just set the button by the record. A disabled button therefore means there is
    // nothing to save, even if entering a field had lit it before.
    if (!btnUebernehmen->isEnabled())
        return false;
    TZugangsSchritt zugang;
    const QString neueArt = m_aenderungen->Anfrage().GetString(QStringLiteral("NewZugangsArt"));
    // A switch to offline needs no wizard; it stays in the record and goes directly to
    // SpeichereKonto.
    if (m_aenderungen->Has(QStringLiteral("NewZugangsArt")) && !IsOffline(neueArt)) {
        tKeyValueBearbeitung anfrage;
        TDzoKontoIntern* k = Konten();
        const auto& rq = m_aenderungen->Anfrage();
        anfrage.AddInteger(QStringLiteral("KontoId"), m_kontoId);
        anfrage.AddInteger(QStringLiteral("KontoTyp"), m_kontoTyp);
        // Nothing is stored yet, so the wizard gets the edited value where the record has one.
        // Otherwise it gets the account's own: a new bank code in the record goes before GetBLZ.
        anfrage.AddString(QStringLiteral("Blz"), rq.GetStringDef(QStringLiteral("Blz"), k->GetBLZ()));
        anfrage.AddString(QStringLiteral("Bankname"), rq.GetStringDef(QStringLiteral("Bankname"), FraBd->edBankName->text()));
        anfrage.AddString(QStringLiteral("KontoNr"), rq.GetStringDef(QStringLiteral("KontoNr"), k->GetKontonummer()));
        anfrage.AddString(QStringLiteral("KontoWaehrung"), rq.GetStringDef(QStringLiteral("KontoWaehrung"), k->GetKontoWaehrung()));
        anfrage.AddString(QStringLiteral("KontoName"), rq.GetStringDef(QStringLiteral("KontoName"), FraKd->edKontoName->text()));
        anfrage.AddString(QStringLiteral("ZugangsArt"), neueArt);
        ExecZugangsartBearbeiten(1, &d->details, &anfrage);
        // The wizard may have moved the shared account object.
        SeekShownKonto(m_kontoId);
        // anfrage carries the answer back as well. A missing RC is read as -1 and so counts as
        // cancelled, like every negative value.
        if (anfrage.GetIntegerDef(QStringLiteral("RC"), -1) < 0) {
            const int gespeichert = d->gespeichert.value(QStringLiteral("OnlineZugang")).toInt();
            FraBd->InitZugangsArten();
            // Taken out after the combo was refilled, because its change signals run
            // CheckNeueZugangsArt, which can put an entry back.
            m_aenderungen->Remove(QStringLiteral("NewZugangsArt"));
            MsgBox(QStringLiteral("Sie haben den Zugangsassistent abgebrochen.\r\nDie Kontozugangsart ist weiterhin \"")
                       + (gespeichert > 0 ? ZugangsartAnzeige(ZugangsartName(gespeichert)) : QStringLiteral("Offline")) + QStringLiteral("\"!"),
                   mtInformation, mbOk);
            if (gespeichert > 0) {
                // The release has to be taken back before LadeZugangsCombo reads it, so that the
                // account shows its single present access again.
                m_aenderungen->ZugangsartFreigegeben = false;
                LadeZugangsCombo();
            }
            // The other edits stay in the record, and the buttons remain lit if there are any.
            UpdateButtons(false);
            return false;
        }
        // Marks the fields of zugang as filled; without a run of the wizard it is passed on with
        // its defaults.
        zugang.gelaufen = true;
        zugang.antwort = anfrage;
        zugang.gvs = d->details.XmlGVs;
        zugang.onlineGeprueft = d->details.PruefeKontoOnline(anfrage);
        SeekShownKonto(m_kontoId);
    }
    TKontoEingaben felder;
    // The texts as they stand in the fields, changed or not, go along with the record, which names
    // the changes.
    felder.Blz = FraBd->edBtnBlz->text();
    felder.KontoNr = FraKd->edKontoNr->text();
    felder.KontoName = FraKd->edKontoName->text();
    felder.Inhaber1 = FraKd->cbInhaber1->currentText();
    felder.Inhaber2 = FraKd->cbInhaber2->currentText();
    felder.Waehrung = FraKd->cbWaehrung->currentText();
    felder.BankPanel = BankPanelSichtbar(m_kontoTyp);
    const TSpeichernAntwort antwort = SpeichereKonto(*m_aenderungen, felder, zugang);
    // Ungueltig and Abgelehnt keep the edits on the page, the first showing the page that holds
    // the fields passed above. Abgebrochen drops them by loading the account again.
    switch (antwort.ergebnis) {
    case TSpeichernErgebnis::Ungueltig:
        SelectPage(Seite::BankUndKontoDaten);
        return false;
    case TSpeichernErgebnis::Abgelehnt:
        return false;
    case TSpeichernErgebnis::Abgebrochen:
        ReloadKonto();
        return false;
    case TSpeichernErgebnis::Gespeichert:
        break;
    }
    // Starts a new record, so the edits just stored no longer count as pending, and the list shows
    // new names and balances.
    ReloadKonto();
    // The start page and open pages show the new names and balances.
    RunMainAction(action::StartseiteNeuAufbauen, 0);
    return true;
}

// ---- navigation and commands ----

void TFormKontoBearbeiten::KontolisteDoppelklick()
{
    const TKontoZeile* z = d->modell->Zeile(dbGridKontenliste->currentIndex().row());
    if (!z)
        return;
    // Open edits are settled before the page is left; a save that fails keeps the user here.
    if (!SaveIfChanged())
        return;
    const int id = z->id, typ = z->typ;
    if (typ < KontoTyp::ErsterDepotTyp) {
        SetAktuellesKonto(id);
        RunMainAction(action::ShowBuchungscenter, id);
    } else if (typ == KontoTyp::Punktekonto) {
        if (Befehle().Punktecenter)
            Befehle().Punktecenter(id);
        else
            MsgBox(kNichtVerfuegbar + QStringLiteral("Punktecenter"), mtInformation, mbOk);
    } else if (ShellDienste().ShowPortfolioPage) {
        ShellDienste().ShowPortfolioPage(id);
    } else {
        MsgBox(kNichtVerfuegbar + QStringLiteral("Portfolio"), mtInformation, mbOk);
    }
}

void TFormKontoBearbeiten::UpdateArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The workspace keeps this callback and may call it after the page is gone. The QPointer is
    // null by then, and the command is reported as not handled.
    QPointer<TFormKontoBearbeiten> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) {
        handled = self && Befehle().Befehl && Befehle().Befehl(*self, anchor);
    }, this);
    // The hook builds the commands for the selected account; without it just the entry for a new
    // account is offered.
    if (Befehle().Arbeitsbereich) {
        Befehle().Arbeitsbereich(*this, w);
    } else {
        w.AddItemEx(-1, QString(), QStringLiteral("Konto"), true, 0);
        w.AddItemEnabled(0, QStringLiteral("mNeuesKonto"), QStringLiteral("Neues Konto"), true, true);
    }
    w.Render();
}

void TFormKontoBearbeiten::Befehl(const QString& name)
{
    // The hook is asked first; commands it does not handle go to the general dispatcher.
    if (Befehle().Befehl && Befehle().Befehl(*this, name))
        return;
    DispatchCommand(name);
}

bool TFormKontoBearbeiten::eventFilter(QObject* watched, QEvent* event)
{
    // The key is swallowed even when the list is empty, so the grid does not see it.
    if (watched == dbGridKontenliste && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (d->modell->rowCount() > 0)
            Befehl(QStringLiteral("mKontoLoeschen"));
        return true;
    }
    // After the counter was reset, the press itself starts the save. The event is swallowed, so
    // the button raises no clicked signal and the save does not run a second time.
    if (watched == btnUebernehmen && event->type() == QEvent::MouseButtonPress && m_aenderungen->ZaehlerZurueckgesetzt) {
        btnUebernehmenClick();
        return true;
    }
    if (event->type() == QEvent::FocusOut && !d->laden && pcBearbeiten->isAncestorOf(qobject_cast<QWidget*>(watched)))
        Erfasse();
    // Edits are taken when a field is left: while one has the focus both buttons stand ready.
    if (event->type() == QEvent::FocusIn && !d->laden && pcBearbeiten->isAncestorOf(qobject_cast<QWidget*>(watched)))
        UpdateButtons(true);
    // The bank frame is the wizard's and brings no help signal of its own.
    if (event->type() == QEvent::FocusIn && FraBd->isAncestorOf(qobject_cast<QWidget*>(watched)))
        ZeigeHilfe(QStringLiteral("Bankdaten, Zugangsart"), Tag(watched));
    // Focus events are watched, not taken: they go on to the field, which behaves as usual.
    return shell::TPXForm::eventFilter(watched, event);
}

TFormKontoBearbeiten* FormKontoBearbeiten() { return Page::Form(); }

namespace frmKontoBearbeiten {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

void showForm(int kontoId)
{
    TFormKontoBearbeiten* form = FormKontoBearbeiten();
    if (!form)
        return;
    TDzoKontoIntern* k = Konten();
    if (!k)
        return;
    // Without a filter, standing at the end after First means that there are no accounts at all.
    k->SetWhere(QString());
    k->First();
    // Without a given account the last one chosen is used. If there is none either, 0 makes
    // ShowPage take the first account; an empty table passes -1 instead.
    int id = kontoId > 0 ? kontoId : LetztesKonto();
    if (k->GetEof() || id <= 0)
        id = k->GetEof() ? -1 : 0;
    form->ShowPage(id);
}

} // namespace frmKontoBearbeiten

} // namespace px::accounts
