/*
 * Runs the building-savings calculator with its tariff list and helper dialogs. The form edits its
 * own copy of the block: a field writes the block, lets m_rechner recompute, and anzeigen
 * refreshes the other fields through the callbacks in m_anzeige, with m_schreibt set so that these
 * writes are not taken for input. The grids are read into the calculator by gridsHolen before a
 * recomputation, and page changes trigger further steps in seiteGewechselt. On Ok the grids are
 * checked and stored, and ExecBauspDaForm puts a copy of the result in the caller's place; a
 * cancelled dialog leaves the caller's block alone.
 */
#include "financing/wizards/frmBauspDa.h"

#include "financing/calculators/forms/ZweckAuswahl.h"
#include "financing/calculators/forms/uDarlehenForm.h"
#include "base/MsgBox.h"
#include "financing/calculators/tariffs/frmHypoKonditionen.h"
#include "base/NumberDate.h"
#include "data/financing/uDBModule.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/wizards/frmTilgFrei.h"
#include "financing/wizards/frmBSVTarife.h"
#include "financing/wizards/uAssistentFelder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace px {

namespace {

// In these lists the position is what gets stored, as Periode in a grid row or as a byte in the
// block, and the text is just its display. Reordering or inserting an entry would change the
// meaning of stored contracts.
const QStringList kPerioden = {QStringLiteral("monatlich"), QStringLiteral("alle zwei Monate"), QStringLiteral("vierteljärlich"),
                               QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};
const QStringList kPositionen = {QStringLiteral("Monatsbeginn"), QStringLiteral("Monatsmitte"), QStringLiteral("Monatsende"),
                                 QStringLiteral("taggenau")};
const QStringList kRhythmen = {QStringLiteral("monatlich"), QStringLiteral("2 monatlich"), QStringLiteral("vierteljährlich"),
                               QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};

QDate qd(double d) { return dateFromDayNumber(d); }
// A 31st typed in a financing window counts as the 30th.
double tag(const QDate& d) { return toDayNumber(d.day() == 31 ? d.addDays(-1) : d); }
QString betrag(double v) { return FormatFinanzBetrag(v); }
// A calculation without a result shows as "?", so it cannot be mistaken for a rate of zero.
QString effektiv(const std::optional<double>& v)
{
    return v ? germanLocale().toString(*v, 'f', 3) + QStringLiteral(" %") : QStringLiteral("?");
}

// In-cell editors of the grids: a count of up to three digits, the period list, amounts, the start
// date (its day number in the user role) and the four-digit premium year. Enter moves on to the next
// cell as Tab does; a premium year of fewer than four digits keeps the editor.
class TGridDelegate : public QStyledItemDelegate {
public:
    // The flag picks one of two column layouts: with praemie the columns alternate between year
    // and amount, without it they follow BausparSpalte. The grid is the delegate's parent as well
    // as the table it reads back, so the delegate does not outlive the table it points to.
    TGridDelegate(bool praemie, QTableWidget* grid) : QStyledItemDelegate(grid), m_praemie(praemie), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Rows are filled from the top: a row below the first gets no editor until the row
        // directly above it is complete. The table is reread on each request, so the test sees the
        // present cells. The premium grid has no such order.
        if (!m_praemie && index.row() > 0) {
            const auto zeilen = TBauspDaForm::GridZeilen(m_grid);
            if (!zeilen[static_cast<std::size_t>(index.row() - 1)].Vollstaendig())
                return nullptr;
        }
        if (m_praemie && index.column() % 2 == 0) {
            auto* e = new QLineEdit(parent);
            e->setObjectName(QStringLiteral("EdJahr"));
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
            return e;
        }
        if (!m_praemie) {
            switch (index.column()) {
            case BausparSpalte::Anzahl: {
                auto* e = new QLineEdit(parent);
                e->setObjectName(QStringLiteral("EdAnzahl"));
                e->setValidator(new QIntValidator(0, 999, e));
                return e;
            }
            case BausparSpalte::Periode: {
                auto* c = new QComboBox(parent);
                c->setObjectName(QStringLiteral("EdPeriode"));
                c->addItems(kPerioden);
                return c;
            }
            case BausparSpalte::Beginn: {
                auto* d = new QDateEdit(parent);
                d->setObjectName(QStringLiteral("EdBeginn"));
                d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
                d->setCalendarPopup(true);
                d->setMinimumDate(m_minimum);
                d->setMaximumDate(m_maximum);
                return d;
            }
            default:
                break;
            }
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The value comes from the user role, where setModelData put it, because the cell text is
        // just its caption. A cell without a stored period opens on the first entry, and one
        // without a date opens on the earliest date allowed.
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            c->setCurrentIndex(std::max(0, index.data(Qt::UserRole).isValid() ? index.data(Qt::UserRole).toInt() : 0));
            return;
        }
        if (auto* d = qobject_cast<QDateEdit*>(editor)) {
            const double v = index.data(Qt::UserRole).toDouble();
            d->setDate(v > 0 ? qd(v) : d->minimumDate());
            return;
        }
        if (auto* e = qobject_cast<QLineEdit*>(editor); e && index.column() == BausparSpalte::Betrag && !m_praemie) {
            // The cell holds a formatted amount, while the editor gets the bare number with two
            // decimals and a comma: 1234.5 is offered as 1234,50, without a thousands separator to
            // type around.
            e->setText(QString::number(BausparZahl(index.data().toString()), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            // The number goes in before the caption, here and for the date below. Each write can
            // make the table report a change, and GridZeilen takes period and start date from the
            // user role, so the first report already carries the new value.
            model->setData(index, c->currentIndex(), Qt::UserRole);
            model->setData(index, c->currentText());
            return;
        }
        if (auto* d = qobject_cast<QDateEdit*>(editor)) {
            model->setData(index, tag(d->date()), Qt::UserRole);
            model->setData(index, qd(tag(d->date())).toString(QStringLiteral("dd.MM.yyyy")));
            return;
        }
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (e && ((m_praemie && index.column() % 2 == 1) || (!m_praemie && index.column() == BausparSpalte::Betrag))) {
            const double v = BausparZahl(e->text());
            // A number that is not above zero empties the cell, so GridZeilen later returns an
            // empty amount and not a formatted zero.
            model->setData(index, v > 0 ? betrag(v) : QString());
            return;
        }
        // A count left empty becomes one payment.
        if (e && !m_praemie && index.column() == BausparSpalte::Anzahl && e->text().isEmpty()) {
            model->setData(index, QStringLiteral("1"));
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Limits for the date editors opened from now on. Until this is called the wide range from
    // 1900 to 3000 applies; seiteGewechselt narrows it for the repayment grid.
    void SetGrenzen(const QDate& minimum, const QDate& maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool weiter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab;
            auto* editor = qobject_cast<QWidget*>(o);
            // True means that the key is used up. That also holds when the user declines the
            // deletion, so the key press does not reach the editor afterwards.
            if ((k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) && zeileLoeschen(editor))
                return true;
            if (weiter && editor) {
                // An empty year passes, which is how a premium year is cleared. With one to three
                // digits the key is swallowed, so neither the commit nor the move to the next cell
                // takes place.
                if (auto* jahr = qobject_cast<QLineEdit*>(editor);
                    jahr && jahr->objectName() == QLatin1String("EdJahr") && !jahr->text().isEmpty() && jahr->text().size() < 4)
                    return true;
                // The commit has to come before the close, which ends the editor holding the
                // input. The base class is not asked here because its own Enter handling commits
                // without moving on to the next cell.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

public:
    // Runs after a row was deleted from the grid.
    std::function<void()> Geloescht;

private:
    // Backspace or Delete in an empty count editor of a row with a period, amount or date asks to
    // delete the row; the rows below move up and the count is edited again on the same cell.
    bool zeileLoeschen(QWidget* editor)
    {
        // Applies to the special-payment grids alone, recognised by the name of the count editor.
        // As long as the editor holds text the keys edit as usual. A row with nothing but a count
        // or a remark is not offered for deletion either, so false is returned and the key goes on
        // its normal way.
        auto* anzahl = qobject_cast<QLineEdit*>(editor);
        if (m_praemie || !anzahl || anzahl->objectName() != QLatin1String("EdAnzahl") || !anzahl->text().isEmpty())
            return false;
        const QModelIndex i = m_grid->currentIndex();
        std::vector<TBausparSonderZeile> zeilen = TBauspDaForm::GridZeilen(m_grid);
        if (!i.isValid() || i.row() >= static_cast<int>(zeilen.size()))
            return false;
        const TBausparSonderZeile& z = zeilen[static_cast<std::size_t>(i.row())];
        if (z.Periode < 0 && z.Betrag.isEmpty() && z.Beginn == 0)
            return false;
        if (MsgBoxConfirm(QStringLiteral("Diese Zeile löschen?"), mtConfirmation, mbYesNo) != mrYes)
            return true;
        // The editor is closed before the table is rewritten, because ZeilenInGrid replaces the
        // cell items under it. Erasing one row and appending an empty one keeps the row count:
        // rows A, B, C with B deleted become A, C and an empty row.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        zeilen.erase(zeilen.begin() + i.row());
        zeilen.emplace_back();
        TBauspDaForm::ZeilenInGrid(zeilen, m_grid);
        m_grid->setCurrentIndex(i);
        m_grid->edit(i);
        // ZeilenInGrid blocks the table's signals, so itemChanged does not report the deletion.
        // This callback does that job and lets the form read the grids and recompute.
        if (Geloescht)
            Geloescht();
        return true;
    }

    bool m_praemie;
    QTableWidget* m_grid;
    QDate m_minimum{1900, 1, 1};
    QDate m_maximum{3000, 12, 31};
};

} // namespace

// ------------------------------------------------------------------ the calculator

TBauspDaForm::TBauspDaForm(QWidget* parent)
    : shell::TPXForm(QStringLiteral("BauspDaForm"), parent)
    , m_block(std::make_unique<TKreditBauObject>(QStringLiteral("Temp")))
    , m_rechner(*m_block)
{
    setWindowTitle(QStringLiteral("Bausparvertrag"));
    // Both setters return the value that was in force before. The destructor puts the two back, so
    // help called from the window behind finds its own page again.
    m_altHilfe = SetFinanzHelpPage(QStringLiteral("Bausparen_und_Bauspardarlehen.htm"));
    m_altTopic = SetFinanzHelpTopic(QStringLiteral("bausparen_und_bauspardarlehen"));
    // Held as a replaceable function: tarifUebernehmen needs no more than a dialog result and a
    // block that was filled in place.
    TarifListe = [this](TKreditBauObject& b) { return ExecBSVKonditionen(b, this); };
    aufbauen();
    // The form filters its own events to see Enter presses that a field passed up to it, before
    // QDialog turns them into a click on the default button.
    installEventFilter(this);
}

TBauspDaForm::~TBauspDaForm()
{
    SetFinanzHelpTopic(m_altTopic);
    SetFinanzHelpPage(m_altHilfe);
}

// Null until done has accepted the input, so a rejected or still open form yields nothing. The
// caller gets a clone and the form keeps its own block, so a second call gives another independent
// copy.
std::unique_ptr<TKreditBauObject> TBauspDaForm::Ergebnis()
{
    if (!m_ok || !m_block)
        return nullptr;
    auto neu = std::unique_ptr<TKreditBauObject>(static_cast<TKreditBauObject*>(m_block->Clone().release()));
    return neu;
}

// Ties an edit field to one double of the block in both directions. Typing writes the parsed
// number, runs danach so that dependent values follow, and then refreshes the form; the way back
// is the callback left in m_anzeige. The block is looked up through m_block at each call, not
// captured, because SetBaustein replaces the object while the field lives on. datum and box follow
// the same pattern.
QLineEdit* TBauspDaForm::zahl(const QString& name, double TKreditBauObject::*feld, std::function<void()> danach, int nachkomma)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    connect(e, &QLineEdit::textChanged, this, [this, e, feld, danach] {
        if (m_schreibt)
            return;
        m_block.get()->*feld = BausparZahl(e->text());
        if (danach)
            danach();
        anzeigen();
    });
    m_anzeige.push_back([this, e, feld, nachkomma] {
        // The field being typed in is left alone. Reformatting it at each key press would turn a
        // typed "5" into "5,00" and move the cursor.
        if (!e->hasFocus())
            e->setText(germanLocale().toString(m_block.get()->*feld, 'f', nachkomma));
    });
    return e;
}

QDateEdit* TBauspDaForm::datum(const QString& name, double TKreditBauObject::*feld, std::function<void()> danach)
{
    auto* d = new QDateEdit(this);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    connect(d, &QDateEdit::dateChanged, this, [this, d, feld, danach] {
        if (m_schreibt)
            return;
        // The day is adjusted before it is stored, and the refresh then writes it back to the
        // picker: choosing 31.03.2024 leaves 30.03.2024 in the block and in the field.
        m_block.get()->*feld = tag(d->date());
        if (danach)
            danach();
        anzeigen();
    });
    m_anzeige.push_back([this, d, feld] { d->setDate(qd(m_block.get()->*feld)); });
    return d;
}

QCheckBox* TBauspDaForm::box(const QString& name, const QString& caption, bool TKreditBauObject::*feld, std::function<void()> danach)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    connect(c, &QCheckBox::toggled, this, [this, feld, danach](bool on) {
        if (m_schreibt)
            return;
        m_block.get()->*feld = on;
        if (danach)
            danach();
        anzeigen();
    });
    // Unlike an edit field, the box is set even while it has the focus, since there is no
    // half-typed text to protect.
    m_anzeige.push_back([this, c, feld] { c->setChecked(m_block.get()->*feld); });
    return c;
}

QLabel* TBauspDaForm::wertLabel(const QString& name)
{
    // Created under the form and moved to its page when a layout takes it in. The object name is
    // the handle: Wert searches the whole form for it, so the names have to be unique across the
    // pages.
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* TBauspDaForm::Wert(const QString& name) const { return findChild<QLabel*>(name); }

QTableWidget* TBauspDaForm::sonderGrid(const QString& name)
{
    auto* g = new QTableWidget(TBausparRechner::kSonderZeilen, 5, this);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels({QStringLiteral("Anzahl"), QStringLiteral("Periode"), QStringLiteral("Betrag"), QStringLiteral("Beginn"),
                                  QStringLiteral("Bemerkung")});
    g->horizontalHeader()->setStretchLastSection(true);
    auto* delegate = new TGridDelegate(false, g);
    g->setItemDelegate(delegate);
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Runs after a cell edit and, through Geloescht, after a row was deleted. Repayments do not
    // touch the saving phase, so a change in GridKredit is read in without rebuilding it; the
    // payments of the saving grid do need the rebuild. The grid is compared when the handler runs,
    // since GridKredit is assigned after this function returns.
    const auto geaendert = [this, g] {
        if (m_schreibt)
            return;
        gridsHolen();
        if (g != GridKredit)
            sparphase();
        anzeigen();
    };
    delegate->Geloescht = geaendert;
    connect(g, &QTableWidget::itemChanged, this, geaendert);
    return g;
}

QWidget* TBauspDaForm::seiteVertrag()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    EDInstitut = new QLineEdit(w);
    EDInstitut->setObjectName(QStringLiteral("EDInstitut"));
    EDInstitut->setMaxLength(30);
    connect(EDInstitut, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_schreibt)
            return;
        TKreditBauObject& b = *m_block;
        // One input names the block, its plan, both loans and the pre-loan, so "Haus" also gives
        // "Haus(Kr)", "Haus(Sp)" and "Haus(VoD)". The last line copies the pre-loan's name and has
        // to follow the line that sets it.
        b.Bezeichnung = b.Name = b.Plan.Name = t;
        b.KreditHypo->SetName(t + QStringLiteral("(Kr)"));
        b.SparHypo->SetName(t + QStringLiteral("(Sp)"));
        b.Vorausdarlehen->Name = b.Vorausdarlehen->Bezeichnung = t + QStringLiteral("(VoD)");
        b.Vorausdarlehen->Hypo->SetName(b.Vorausdarlehen->Name);
        anzeigen();
    });
    m_anzeige.push_back([this] {
        if (!EDInstitut->hasFocus())
            EDInstitut->setText(m_block->Bezeichnung);
    });
    EDBausparnummer = new QLineEdit(w);
    EDBausparnummer->setObjectName(QStringLiteral("EDBausparnummer"));
    EDBausparnummer->setMaxLength(25);
    // textEdited fires for typing but not for setText, so this handler needs no check of
    // m_schreibt. The same goes for the tariff field below.
    connect(EDBausparnummer, &QLineEdit::textEdited, this, [this](const QString& t) { m_block->Bausparnummer = t; });
    EDTarif = new QLineEdit(w);
    EDTarif->setObjectName(QStringLiteral("EDTarif"));
    connect(EDTarif, &QLineEdit::textEdited, this, [this](const QString& t) { m_block->Tarif = t; });
    ComboBox1 = ZweckAuswahl(w);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_schreibt)
            m_block->Verwendungszweck = t;
    });
    m_anzeige.push_back([this] {
        if (!EDBausparnummer->hasFocus())
            EDBausparnummer->setText(m_block->Bausparnummer);
        if (!EDTarif->hasFocus())
            EDTarif->setText(m_block->Tarif);
        ComboBox1->setCurrentText(m_block->Verwendungszweck);
    });
    EDBausparsumme = zahl(QStringLiteral("EDBausparsumme"), &TKreditBauObject::BausparSumme,
                          [this] { m_rechner.SetBausparSumme(m_block->BausparSumme); });
    // Percentage and amount describe the same fee, so both are editable and each calls its own
    // setter of the calculator. The refresh after it rewrites the partner field from the block
    // while the one being typed in keeps its text. The minimum balance below works the same way.
    EDAbschlussProzent = zahl(QStringLiteral("EDAbschlussProzent"), &TKreditBauObject::AbschlussGebuehrProz,
                              [this] { m_rechner.SetAbschlussProzent(m_block->AbschlussGebuehrProz); }, 5);
    EDAbschluss = zahl(QStringLiteral("EDAbschluss"), &TKreditBauObject::AbschlussGebuehrDEM,
                       [this] { m_rechner.SetAbschlussBetrag(m_block->AbschlussGebuehrDEM); });
    EDMinGuthabenProzent = zahl(QStringLiteral("EDMinGuthabenProzent"), &TKreditBauObject::MindestGuthabenProz,
                                [this] { m_rechner.SetMindestProzent(m_block->MindestGuthabenProz); }, 5);
    EDMinGuthaben = zahl(QStringLiteral("EDMinGuthaben"), &TKreditBauObject::MindestGuthabenDEM,
                         [this] { m_rechner.SetMindestBetrag(m_block->MindestGuthabenDEM); });
    BauDarlehenVomDate = datum(QStringLiteral("BauDarlehenVomDate"), &TKreditBauObject::BausparVertragDate, [this] {
        m_rechner.UpdateTermine(QStringLiteral("BauDarlehenVomDate"));
        sparphase();
    });
    CBAblGebMitFinanz = box(QStringLiteral("CBAblGebMitFinanz"), QStringLiteral("Gebühr mitfinanziert"), &TKreditBauObject::AblGebmf,
                            [this] { sparphase(); });
    cbAltvertrag = box(QStringLiteral("cbAltvertrag"), QStringLiteral("Altvertrag"), &TKreditBauObject::AltKredit, [this] {
        // Changing the kind of contract makes the computed balance stale. It is cleared and the
        // release of the saving phase withdrawn before the rebuild, and the refresh that follows
        // decides anew which tabs are shown.
        m_rechner.Guthaben = 0;
        m_rechner.Freigabe.Spar = false;
        sparphase();
    });
    btnTarif = new QPushButton(QStringLiteral("..."), w);
    btnTarif->setObjectName(QStringLiteral("btnTarif"));
    connect(btnTarif, &QPushButton::clicked, this, &TBauspDaForm::tarifUebernehmen);
    const QString w_ = FinanzSettings().WaehrungsText().trimmed();
    const auto paar = [&](QWidget* a, QWidget* b, const QString& ea, const QString& eb) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(new QLabel(ea, w));
        h->addWidget(b);
        h->addWidget(new QLabel(eb, w));
        return h;
    };
    f->addRow(QStringLiteral("Bezeichnung"), EDInstitut);
    f->addRow(QStringLiteral("Institut"), EDBausparnummer);
    f->addRow(QStringLiteral("Tarif"), EDTarif);
    f->addRow(QStringLiteral("Zweck"), ComboBox1);
    f->addRow(QStringLiteral("Bausparsumme"), paar(EDBausparsumme, new QWidget(w), w_, {}));
    f->addRow(QStringLiteral("Abschlussgebühr"), paar(EDAbschlussProzent, EDAbschluss, QStringLiteral("%"), w_));
    f->addRow(QStringLiteral("Mindestsparguthaben"), paar(EDMinGuthabenProzent, EDMinGuthaben, QStringLiteral("%"), w_));
    f->addRow(QStringLiteral("Abschlussdatum"), BauDarlehenVomDate);
    f->addRow(QString(), CBAblGebMitFinanz);
    f->addRow(QString(), cbAltvertrag);
    f->addRow(QStringLiteral("Aktuelle Zinskonditionen einlesen"), btnTarif);
    return w;
}

QWidget* TBauspDaForm::seiteSpar()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    vonDate = datum(QStringLiteral("vonDate"), &TKreditBauObject::BeginnDate, [this] { sparphase(); });
    EDSparrate = zahl(QStringLiteral("EDSparrate"), &TKreditBauObject::MtlSparrate, [this] { sparphase(); });
    EDSparzins = zahl(QStringLiteral("EDSparzins"), &TKreditBauObject::Sparzins, [this] { sparphase(); }, 5);
    EDSofortEinzahlung = zahl(QStringLiteral("EDSofortEinzahlung"), &TKreditBauObject::Soforteinzahlung, [this] { sparphase(); });
    EDKtoGebuehr = zahl(QStringLiteral("EDKtoGebuehr"), &TKreditBauObject::KtoGebuehrSpar, [this] { sparphase(); });
    CBMitFinanziert = box(QStringLiteral("CBMitFinanziert"), QStringLiteral("Gebühren mitfinanziert"), &TKreditBauObject::mitfinaziert,
                          [this] { sparphase(); });
    bisDate = datum(QStringLiteral("bisDate"), &TKreditBauObject::Ende, [this] { sparphase(); });
    CBEndeDateFest = box(QStringLiteral("CBEndeDateFest"), QStringLiteral("Übersparen erlauben"), &TKreditBauObject::EndeDateFest,
                         [this] { sparphase(); });
    EDMindestwartezeit = new QLineEdit(w);
    EDMindestwartezeit->setObjectName(QStringLiteral("EDMindestwartezeit"));
    connect(EDMindestwartezeit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_schreibt)
            return;
        m_block->Mindestwartezeit = static_cast<std::int32_t>(BausparZahl(t));
        sparphase();
        anzeigen();
    });
    m_anzeige.push_back([this] {
        if (!EDMindestwartezeit->hasFocus())
            EDMindestwartezeit->setText(QString::number(m_block->Mindestwartezeit));
        // An end date can be entered only while the end is fixed. The label changes with the kind
        // of contract because one field, Soforteinzahlung, holds the balance of an existing
        // contract or the first deposit of a new one.
        bisDate->setEnabled(m_block->EndeDateFest);
        LBSofort->setText(m_block->AltKredit ? QStringLiteral("Bausparguthaben") : QStringLiteral("Soforteinzahlung"));
    });
    ZuteilungsDate = datum(QStringLiteral("ZuteilungsDate"), &TKreditBauObject::ZuteilungLautBSK, [this] {
        m_rechner.UpdateTermine(QStringLiteral("ZuteilungsDate"));
        sparphase();
    });
    btnZuteilung = new QPushButton(QStringLiteral("..."), w);
    btnZuteilung->setObjectName(QStringLiteral("btnZuteilung"));
    // Both buttons open the same dialog. The flag says which amount is to be solved for a new
    // allocation date: false for the monthly rate, true for the immediate deposit.
    connect(btnZuteilung, &QPushButton::clicked, this, [this] { neueZuteilung(false); });
    btnSofort = new QPushButton(QStringLiteral("..."), w);
    btnSofort->setObjectName(QStringLiteral("btnSofort"));
    connect(btnSofort, &QPushButton::clicked, this, [this] { neueZuteilung(true); });
    LBSofort = new QLabel(QStringLiteral("Soforteinzahlung"), w);
    auto* sofort = new QHBoxLayout;
    sofort->addWidget(EDSofortEinzahlung);
    sofort->addWidget(btnSofort);
    auto* zut = new QHBoxLayout;
    zut->addWidget(ZuteilungsDate);
    zut->addWidget(btnZuteilung);
    f->addRow(QStringLiteral("Erste Rate am"), vonDate);
    f->addRow(QStringLiteral("Mtl. Sparrate"), EDSparrate);
    f->addRow(QStringLiteral("Sparzins"), EDSparzins);
    f->addRow(LBSofort, sofort);
    f->addRow(QStringLiteral("Jährliche Kto-Gebühren"), EDKtoGebuehr);
    f->addRow(QString(), CBMitFinanziert);
    f->addRow(QStringLiteral("Ende"), bisDate);
    f->addRow(QString(), CBEndeDateFest);
    f->addRow(QStringLiteral("Mindestwartezeit (Monate)"), EDMindestwartezeit);
    f->addRow(QStringLiteral("Zuteilung am"), zut);
    f->addRow(QStringLiteral("Frühester Zuteilungstermin"), wertLabel(QStringLiteral("LBFruehest")));
    f->addRow(QStringLiteral("Guthaben bei Zuteilung"), wertLabel(QStringLiteral("LBGuthaben")));
    v->addLayout(f);
    v->addWidget(new QLabel(QStringLiteral("Sondereinzahlungen"), w));
    GridSpar = sonderGrid(QStringLiteral("GridSpar"));
    v->addWidget(GridSpar);
    return w;
}

QWidget* TBauspDaForm::seiteFoerderung()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    WohnungsBP = box(QStringLiteral("WohnungsBP"), QStringLiteral("Prämienberechtigt"), &TKreditBauObject::WohnPraemBerechtigt, [this] {
        GridPraemie->setEnabled(m_block->WohnPraemBerechtigt);
        sparphase();
    });
    GridPraemie = new QTableWidget(TBausparRechner::kPraemienZeilen, 4, w);
    GridPraemie->setObjectName(QStringLiteral("GridPraemie"));
    GridPraemie->setHorizontalHeaderLabels({QStringLiteral("Jahr"), QStringLiteral("Betrag"), QStringLiteral("Jahr"), QStringLiteral("Betrag")});
    GridPraemie->setItemDelegate(new TGridDelegate(true, GridPraemie));
    GridPraemie->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(GridPraemie, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_schreibt)
            return;
        // A year before the first premium year becomes that year.
        if (item->column() % 2 == 0 && !item->text().isEmpty() && item->text().toInt() < m_rechner.ErstesFoerderjahr()) {
            // Correcting the cell raises itemChanged again from inside its own handler. The flag
            // makes that inner call return at once, so the premiums are read and the phase is
            // rebuilt one time, with the corrected year.
            m_schreibt = true;
            item->setText(QString::number(m_rechner.ErstesFoerderjahr()));
            m_schreibt = false;
        }
        gridsHolen();
        sparphase();
        anzeigen();
    });
    v->addWidget(WohnungsBP);
    v->addWidget(GridPraemie);
    return w;
}

QWidget* TBauspDaForm::seiteKredit()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    EDNominalzins = zahl(QStringLiteral("EDNominalzins"), &TKreditBauObject::NominalZins, [this] { m_rechner.CalcStandardRate(); }, 5);
    EDMinTilgBeitrag = zahl(QStringLiteral("EDMinTilgBeitrag"), &TKreditBauObject::MinTilBetrag, [this] { m_rechner.CalcStandardRate(); }, 5);
    EDDarlgebuehr = zahl(QStringLiteral("EDDarlgebuehr"), &TKreditBauObject::DarlGebuehr, [this] { m_rechner.CalcStandardRate(); }, 3);
    EDRestverschuld = zahl(QStringLiteral("EDRestverschuld"), &TKreditBauObject::Reschuldvers, {});
    EDKtoGebuehr2 = zahl(QStringLiteral("EDKtoGebuehr2"), &TKreditBauObject::KtoGebuehrKredit, {});
    // These two fields are watched for losing the focus, as the instalment contribution is to be
    // adjusted after the input is finished and not at each digit typed.
    EDNominalzins->installEventFilter(this);
    EDMinTilgBeitrag->installEventFilter(this);
    btnTilgBeitrag = new QPushButton(QStringLiteral("..."), w);
    btnTilgBeitrag->setObjectName(QStringLiteral("btnTilgBeitrag"));
    connect(btnTilgBeitrag, &QPushButton::clicked, this, &TBauspDaForm::tilgBeitrag);
    RateEinsDate = datum(QStringLiteral("RateEinsDate"), &TKreditBauObject::Ratentermin,
                         [this] { m_rechner.UpdateTermine(QStringLiteral("RateEinsDate")); });
    ZinsverrechnungDate = datum(QStringLiteral("ZinsverrechnungDate"), &TKreditBauObject::Zinsverech,
                                [this] { m_rechner.UpdateTermine(QStringLiteral("ZinsverrechnungDate")); });
    const auto combo = [&](const QString& name, const QStringList& items, std::uint8_t TKreditBauObject::*feld) {
        auto* c = new QComboBox(w);
        c->setObjectName(name);
        // The entries are added before the signal is connected. The first entry moves the index
        // from -1 to 0, and with the handler already in place that would write 0 over the block's
        // value.
        c->addItems(items);
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, feld, name](int i) {
            if (m_schreibt || i < 0)
                return;
            m_block.get()->*feld = static_cast<std::uint8_t>(i);
            // The object name tells the calculator which of the due-date fields changed, so it has
            // to match the names UpdateTermine knows. Renaming a control here means checking that
            // function too.
            m_rechner.UpdateTermine(name);
            anzeigen();
        });
        m_anzeige.push_back([this, c, feld] { c->setCurrentIndex(m_block.get()->*feld); });
        return c;
    };
    CBVMNRatenTermin = combo(QStringLiteral("CBVMNRatenTermin"), kPositionen, &TKreditBauObject::RateSchuessig);
    CBRatenTermin = combo(QStringLiteral("CBRatenTermin"), kRhythmen, &TKreditBauObject::RatenPeriode);
    CBVMNTermin = combo(QStringLiteral("CBVMNTermin"), kPositionen, &TKreditBauObject::VerrechSchuessig);
    CBTermin = combo(QStringLiteral("CBTermin"), kRhythmen, &TKreditBauObject::VerrechPeriode);
    auto* beitrag = new QHBoxLayout;
    beitrag->addWidget(EDMinTilgBeitrag);
    beitrag->addWidget(new QLabel(QStringLiteral("‰"), w));
    beitrag->addWidget(btnTilgBeitrag);
    auto* rate = new QHBoxLayout;
    rate->addWidget(RateEinsDate);
    rate->addWidget(CBVMNRatenTermin);
    rate->addWidget(CBRatenTermin);
    auto* verr = new QHBoxLayout;
    verr->addWidget(ZinsverrechnungDate);
    verr->addWidget(CBVMNTermin);
    verr->addWidget(CBTermin);
    f->addRow(QStringLiteral("Guthaben bei Zuteilung"), wertLabel(QStringLiteral("LBGuthaben2")));
    f->addRow(QStringLiteral("Nominalzins"), EDNominalzins);
    f->addRow(QStringLiteral("Mtl. Tilgung"), beitrag);
    f->addRow(QStringLiteral("Darlehensgebühr"), EDDarlgebuehr);
    f->addRow(QStringLiteral("Ratenhöhe"), wertLabel(QStringLiteral("LBRatenhoehe")));
    f->addRow(QStringLiteral("Mtl. Restschuldvers."), EDRestverschuld);
    f->addRow(QStringLiteral("Jährliche Kto-Gebühren"), EDKtoGebuehr2);
    f->addRow(QStringLiteral("1. Ratentermin / Zahlungsweise"), rate);
    f->addRow(QStringLiteral("1. Zinsverrechnung / Verrechnungsweise"), verr);
    return w;
}

QWidget* TBauspDaForm::seiteSonder()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    GridKredit = sonderGrid(QStringLiteral("GridKredit"));
    v->addWidget(new QLabel(QStringLiteral("Sondertilgungen"), w));
    v->addWidget(GridKredit);
    return w;
}

QWidget* TBauspDaForm::seiteUebersicht()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->addWidget(wertLabel(QStringLiteral("LBKopf")), 0, 0, 1, 4);
    // Builds one half of the overview. A value label is named by prefix and caption, for example
    // "S:Barwert" or "K:Barwert", and uebersichtFuellen looks it up by that name. A caption
    // changed here but not there stays empty without an error, because the lookup skips names it
    // does not find.
    const auto gruppe = [&](int spalte, const QString& kopf, const QString& praefix, const QStringList& zeilen) {
        auto* t = wertLabel(praefix + QStringLiteral("Kopf"));
        t->setAlignment(Qt::AlignLeft);
        t->setText(kopf);
        g->addWidget(t, 1, spalte, 1, 2);
        int r = 2;
        for (const QString& z : zeilen) {
            g->addWidget(new QLabel(z, w), r, spalte);
            g->addWidget(wertLabel(praefix + z), r, spalte + 1);
            ++r;
        }
    };
    gruppe(0, QStringLiteral("Sparphase"), QStringLiteral("S:"),
           {QStringLiteral("Zuteilungsbetrag"), QStringLiteral("Nominalzins"), QStringLiteral("Mtl. Standardrate"), QStringLiteral("Effektivzins"),
            QStringLiteral("Effektivzins (alt)"), QStringLiteral("Barwert"), QStringLiteral("Zinsgewinn"), QStringLiteral("Sonderzahlungen")});
    gruppe(2, QStringLiteral("Kreditphase"), QStringLiteral("K:"),
           {QStringLiteral("Darlehensbetrag"), QStringLiteral("Nominalzins"), QStringLiteral("Mtl. Standardrate"), QStringLiteral("Effektivzins"),
            QStringLiteral("Effektivzins (alt)"), QStringLiteral("Barwert"), QStringLiteral("Gesamtzinsen"), QStringLiteral("Sonderzahlungen")});
    // The eight lines of a group fill rows 2 to 9. Starting the totals at 11 leaves row 10 free
    // between them.
    int r = 11;
    for (const QString& z : {QStringLiteral("Gesamtbarwert"), QStringLiteral("Gesamtgebühren"), QStringLiteral("Ges. Zahlungen"),
                             QStringLiteral("Bausparsumme")}) {
        g->addWidget(new QLabel(z, w), r, 0);
        g->addWidget(wertLabel(QStringLiteral("G:") + z), r, 1);
        ++r;
    }
    g->setRowStretch(r, 1);
    return w;
}

QWidget* TBauspDaForm::seiteVoraus()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    cbUseVoraus = new QCheckBox(QStringLiteral("Vorausdarlehen verwenden"), w);
    cbUseVoraus->setObjectName(QStringLiteral("cbUseVoraus"));
    connect(cbUseVoraus, &QCheckBox::toggled, this, [this](bool on) {
        if (m_schreibt)
            return;
        // The switch is stored before the fill, which works on the block with its new setting.
        // vorausAnzeigen then shows or blanks the results.
        m_block->UseVorausdarlehen = on;
        m_block->FillVorausdarlehen();
        vorausAnzeigen();
    });
    const auto edit = [&](const QString& name) {
        auto* e = new QLineEdit(w);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        // The fields of this page are not bound one by one. A change in one of them makes
        // vorausLesen read them together, because the term depends on both dates.
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_schreibt)
                vorausLesen();
        });
        return e;
    };
    EDVorausBetrag = edit(QStringLiteral("EDVorausBetrag"));
    EDVorausZins = edit(QStringLiteral("EDVorausZins"));
    const auto dat = [&](const QString& name) {
        auto* d = new QDateEdit(w);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!m_schreibt)
                vorausLesen();
        });
        return d;
    };
    VorausVonDate = dat(QStringLiteral("VorausVonDate"));
    VorausBisDate = dat(QStringLiteral("VorausBisDate"));
    btnDetails = new QPushButton(QStringLiteral("&Details "), w);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    connect(btnDetails, &QPushButton::clicked, this, &TBauspDaForm::vorausDetails);
    f->addRow(QString(), cbUseVoraus);
    f->addRow(QStringLiteral("Nominalbetrag"), EDVorausBetrag);
    btnVorausNomEff = new QPushButton(QStringLiteral("..."), w);
    btnVorausNomEff->setObjectName(QStringLiteral("btnVorausNomEff"));
    btnVorausNomEff->setToolTip(QStringLiteral("Nominalzins aus dem Effektivzins berechnen"));
    btnVorausNomEff->setMaximumWidth(30);
    btnVorausNomEff->setAutoDefault(false);
    connect(btnVorausNomEff, &QPushButton::clicked, this, &TBauspDaForm::vorausNomEff);
    btnVorausLaufzeit = new QPushButton(QStringLiteral("..."), w);
    btnVorausLaufzeit->setObjectName(QStringLiteral("btnVorausLaufzeit"));
    btnVorausLaufzeit->setToolTip(QStringLiteral("Laufzeit in Jahren und Monaten angeben"));
    btnVorausLaufzeit->setMaximumWidth(30);
    btnVorausLaufzeit->setAutoDefault(false);
    connect(btnVorausLaufzeit, &QPushButton::clicked, this, &TBauspDaForm::vorausLaufzeit);
    const auto mitKnopf = [&](QWidget* feld, QPushButton* knopf) {
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(feld, 1);
        if (knopf)
            zeile->addWidget(knopf);
        return zeile;
    };
    f->addRow(QStringLiteral("Nominalzins"), mitKnopf(EDVorausZins, btnVorausNomEff));
    f->addRow(QStringLiteral("Vertragsabschluss"), VorausVonDate);
    f->addRow(QStringLiteral("Laufzeit bis"), mitKnopf(VorausBisDate, btnVorausLaufzeit));
    // The captions double as object names behind "V:". The slash in "Anfangsrate/" and the
    // trailing blank in "Effektivzins " are part of the name, and vorausAnzeigen uses the same
    // spelling.
    for (const QString& z : {QStringLiteral("Darlehensbetrag"), QStringLiteral("Ges. Zinsen"), QStringLiteral("Anfangsrate/"),
                             QStringLiteral("Ablösebetrag"), QStringLiteral("Laufzeit in Monaten"), QStringLiteral("Effektivzins ")})
        f->addRow(z, wertLabel(QStringLiteral("V:") + z));
    f->addRow(QString(), btnDetails);
    return w;
}

void TBauspDaForm::aufbauen()
{
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    m_seitenZeile = h;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::West);
    // The position in this array is the tab index. seiteGewechselt compares it with the page
    // constants of TBausparRechner and SeitenPruefen uses it for the visibility, so a page moved
    // here has to move in those places as well.
    m_seiten[0] = seiteVertrag();
    m_seiten[1] = seiteSpar();
    m_seiten[2] = seiteFoerderung();
    m_seiten[3] = seiteKredit();
    m_seiten[4] = seiteSonder();
    m_seiten[5] = seiteUebersicht();
    m_seiten[6] = seiteVoraus();
    const QStringList titel = {QStringLiteral("Vertragsangaben"), QStringLiteral("Sparphase"), QStringLiteral("Förderung"),
                               QStringLiteral("Kreditphase"),     QStringLiteral("Sondertilgung"), QStringLiteral("Übersicht"),
                               QStringLiteral("Vorausdarlehen")};
    for (int i = 0; i < 7; ++i)
        PageControl1->addTab(m_seiten[i], titel[i]);
    h->addWidget(PageControl1, 1);
    Info1Memo = new QPlainTextEdit(this);
    Info1Memo->setObjectName(QStringLiteral("Info1Memo"));
    Info1Memo->setReadOnly(true);
    Info1Memo->setFixedWidth(280);
    Info1Memo->hide();
    h->addWidget(Info1Memo);
    v->addLayout(h);
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        knoepfe->addWidget(b);
        return b;
    };
    btnZinsdetails = knopf(QStringLiteral("btnZinsdetails"), QStringLiteral("&Zinsdetails"));
    btnNotizen = knopf(QStringLiteral("btnNotizen"), QStringLiteral("&Notizen"));
    knoepfe->addStretch();
    btnOk = knopf(QStringLiteral("btnOk"), QStringLiteral("&Ok"));
    btnAbbrechen = knopf(QStringLiteral("btnAbbrechen"), QStringLiteral("&Abbrechen"));
    btnOk->setDefault(true);
    v->addLayout(knoepfe);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnZinsdetails, &QPushButton::clicked, this, &TBauspDaForm::Zinsdetails);
    connect(btnNotizen, &QPushButton::clicked, this, [this] { ShowNotizBSV(*m_block, this); });
    // Connected after the tabs are in place, because adding the first tab already emits
    // currentChanged. At that moment the memo and the buttons do not exist yet, and the handler
    // ends in a refresh that uses btnOk.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TBauspDaForm::seiteGewechselt);
    GroesseFuerReiter(this, PageControl1, 760, 560);
}

bool TBauspDaForm::ZinsdetailsOffen() const
{
    // isHidden asks for the memo's own state, so the answer is right even while the dialog is not
    // on screen, where isVisible would be false for its children.
    return !Info1Memo->isHidden();
}

void TBauspDaForm::Zinsdetails()
{
    SeitenpanelUmschalten(this, Info1Memo, m_seitenZeile->spacing());
}

// Takes a deep copy, so whatever happens in the form leaves the caller's object as it is. The
// reset destroys the block the calculator was working on; it is therefore given the new one before
// laden uses it.
void TBauspDaForm::SetBaustein(const TKreditBauObject& block)
{
    m_block.reset(static_cast<TKreditBauObject*>(block.Clone().release()));
    m_rechner.SetBlock(*m_block);
    laden();
}

// Fills the form from the current block, at the start and again after a tariff was taken over. The
// first instalment may not lie before the contract date and is raised to it. The releases are
// reset first, so pages opened for the previous values do not stay open for the new ones.
void TBauspDaForm::laden()
{
    TKreditBauObject& b = *m_block;
    const double vertrag = b.BausparVertragDate;
    if (b.BeginnDate < vertrag)
        b.BeginnDate = vertrag;
    m_rechner.Freigabe = {};
    m_rechner.Laden();
    // Writing the grids and the box would otherwise reach the handlers, which read the half-filled
    // tables back into the calculator and recompute from them.
    m_schreibt = true;
    ZeilenInGrid(m_rechner.SparGrid, GridSpar);
    ZeilenInGrid(m_rechner.KreditGrid, GridKredit);
    GridPraemie->clearContents();
    for (int i = 0; i < static_cast<int>(m_rechner.PraemienGrid.size()); ++i) {
        const TPraemienFeld& p = m_rechner.PraemienGrid[static_cast<std::size_t>(i)];
        if (p.Jahr.isEmpty())
            continue;
        // The premium list is flat while the grid holds two entries to a row: entry 5 goes to row
        // 2, columns 2 and 3. gridsHolen uses the inverse, 2 * r + s.
        GridPraemie->setItem(i / 2, (i % 2) * 2, new QTableWidgetItem(p.Jahr));
        GridPraemie->setItem(i / 2, (i % 2) * 2 + 1, new QTableWidgetItem(betrag(BausparZahl(p.Betrag))));
    }
    GridPraemie->setEnabled(b.WohnPraemBerechtigt);
    Info1Memo->setPlainText(b.Infos);
    cbUseVoraus->setChecked(b.UseVorausdarlehen);
    m_schreibt = false;
    anzeigen();
}

// Reads the table into one record per row, empty rows included, so the indices of the result are
// the table's rows. Period and start date are taken from the user role and not from the text.
// Missing values come back as -1 for the period and 0 for the date, the marks that zeileLoeschen
// tests for.
std::vector<TBausparSonderZeile> TBauspDaForm::GridZeilen(const QTableWidget* grid)
{
    std::vector<TBausparSonderZeile> out(static_cast<std::size_t>(grid->rowCount()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        TBausparSonderZeile& z = out[static_cast<std::size_t>(r)];
        const auto text = [&](int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };
        z.Anzahl = text(BausparSpalte::Anzahl).trimmed();
        const QTableWidgetItem* p = grid->item(r, BausparSpalte::Periode);
        z.Periode = p && p->data(Qt::UserRole).isValid() ? p->data(Qt::UserRole).toInt() : -1;
        z.Betrag = text(BausparSpalte::Betrag).trimmed();
        const QTableWidgetItem* d = grid->item(r, BausparSpalte::Beginn);
        z.Beginn = d ? d->data(Qt::UserRole).toDouble() : 0;
        z.Bemerkung = text(BausparSpalte::Bemerkung);
    }
    return out;
}

// The counterpart of GridZeilen. Signals are blocked while the cells are replaced, so callers have
// to trigger the recomputation themselves. The earlier blocking state is restored, not simply
// switched off, in case the caller had already blocked the table. Empty rows get no items, and
// rows beyond the table's size are dropped.
void TBauspDaForm::ZeilenInGrid(const std::vector<TBausparSonderZeile>& zeilen, QTableWidget* grid)
{
    const bool alt = grid->blockSignals(true);
    grid->clearContents();
    for (int r = 0; r < static_cast<int>(zeilen.size()) && r < grid->rowCount(); ++r) {
        const TBausparSonderZeile& z = zeilen[static_cast<std::size_t>(r)];
        if (z.Leer())
            continue;
        grid->setItem(r, BausparSpalte::Anzahl, new QTableWidgetItem(z.Anzahl));
        auto* p = new QTableWidgetItem(z.Periode >= 0 ? kPerioden.value(z.Periode) : QString());
        // Just a chosen period gets a user role. GridZeilen reports a cell without one as -1,
        // whereas storing -1 here would make the role valid and hide the difference from the
        // editor.
        if (z.Periode >= 0)
            p->setData(Qt::UserRole, z.Periode);
        grid->setItem(r, BausparSpalte::Periode, p);
        const double v = BausparZahl(z.Betrag);
        grid->setItem(r, BausparSpalte::Betrag, new QTableWidgetItem(v > 0 ? betrag(v) : QString()));
        auto* d = new QTableWidgetItem(z.Beginn > 0 ? qd(z.Beginn).toString(QStringLiteral("dd.MM.yyyy")) : QString());
        if (z.Beginn != 0)
            d->setData(Qt::UserRole, z.Beginn);
        grid->setItem(r, BausparSpalte::Beginn, d);
        grid->setItem(r, BausparSpalte::Bemerkung, new QTableWidgetItem(z.Bemerkung));
    }
    grid->blockSignals(alt);
}

// Copies the three tables into the calculator, whose methods work on its own lists and not on the
// widgets. It has to run before anything that computes from or stores those lists, or the latest
// edits are missing.
void TBauspDaForm::gridsHolen()
{
    m_rechner.SparGrid = GridZeilen(GridSpar);
    m_rechner.KreditGrid = GridZeilen(GridKredit);
    for (int r = 0; r < TBausparRechner::kPraemienZeilen; ++r)
        for (int s = 0; s < 2; ++s) {
            const auto text = [&](int c) { return GridPraemie->item(r, c) ? GridPraemie->item(r, c)->text() : QString(); };
            // Row r and half s give list entry 2 * r + s, so the right half of row 2 is entry 5.
            // Cells without an item read as empty text.
            m_rechner.PraemienGrid[static_cast<std::size_t>(2 * r + s)] = {text(2 * s), text(2 * s + 1)};
        }
}

// Rebuilds the saving phase from the present grids and writes moved start dates back. It does not
// refresh the other fields; callers follow it with anzeigen, which also shows the new balance and
// earliest allocation date.
void TBauspDaForm::sparphase()
{
    gridsHolen();
    m_rechner.BuildSparphase();
    // The phase bounds the grid's start dates; only the cells that moved are written.
    const bool alt = m_schreibt;
    m_schreibt = true;
    for (int r = 0; r < GridSpar->rowCount() && r < static_cast<int>(m_rechner.SparGrid.size()); ++r) {
        QTableWidgetItem* d = GridSpar->item(r, BausparSpalte::Beginn);
        const double neu = m_rechner.SparGrid[static_cast<std::size_t>(r)].Beginn;
        // A cell already holding the right date is left untouched. Cells without an item and rows
        // without a date are passed over too, so no date appears in a row where none was entered.
        if (d && neu > 0 && d->data(Qt::UserRole).toDouble() != neu) {
            d->setData(Qt::UserRole, neu);
            d->setText(qd(neu).toString(QStringLiteral("dd.MM.yyyy")));
        }
    }
    m_schreibt = alt;
}

// Brings the form in line with block and calculator; it is the last step of nearly any change. The
// callbacks set widgets whose signals lead back to the input handlers, and m_schreibt makes those
// return. The old flag is restored instead of cleared, so a call from inside another guarded
// section does not end the protection early.
void TBauspDaForm::anzeigen()
{
    const bool alt = m_schreibt;
    m_schreibt = true;
    for (const auto& f : m_anzeige)
        f();
    Wert(QStringLiteral("LBGuthaben"))->setText(betrag(m_rechner.Guthaben));
    Wert(QStringLiteral("LBGuthaben2"))->setText(betrag(m_rechner.Guthaben));
    Wert(QStringLiteral("LBFruehest"))->setText(m_rechner.FruehesteZuteilung > 0 ? formatDate(m_rechner.FruehesteZuteilung) : QString());
    Wert(QStringLiteral("LBRatenhoehe"))->setText(betrag(m_rechner.StandardRate));
    m_schreibt = alt;
    // Runs after the fields are written, because the check reads the institute and the sum from
    // the edit fields and not from the block.
    SeitenPruefen();
}

// The calculator first checks the page the user is on, which may release further pages; the
// releases then decide which tabs show. The first tab stays visible whatever the result, so the
// form can be filled from the start. Ok follows the same result.
void TBauspDaForm::SeitenPruefen()
{
    m_rechner.PruefeSeite(m_seite, EDInstitut->text().trimmed().isEmpty(), EDBausparsumme->text().trimmed().isEmpty());
    const TBausparSeiten s = BausparSeiten(m_rechner.Freigabe);
    const bool sichtbar[7] = {true, s.Spar, s.Foerderung, s.Kredit, s.Sonder, s.Uebersicht, s.Voraus};
    for (int i = 0; i < 7; ++i)
        PageControl1->setTabVisible(i, sichtbar[i]);
    btnOk->setEnabled(s.Ok);
}

bool TBauspDaForm::SeiteSichtbar(int seite) const { return PageControl1->isTabVisible(seite); }

// Settles the allocation date when the saving or the promotion page is left, the two pages whose
// inputs can move the earliest date. Other pages return at once. The block's date is raised if it
// lies before the earliest one and is otherwise kept, so a later date chosen by the user survives.
void TBauspDaForm::seiteVerlassen(int index)
{
    if (index != TBausparRechner::Sparphase && index != TBausparRechner::Foerderung)
        return;
    sparphase();
    TKreditBauObject& b = *m_block;
    if (b.ZuteilungLautBSK < m_rechner.FruehesteZuteilung)
        b.ZuteilungLautBSK = m_rechner.FruehesteZuteilung;
    // setMinimumDate pushes an earlier picker date up to the limit and then fires dateChanged.
    // Raising the block beforehand keeps the two from disagreeing in between. UpdateTermine comes
    // last, as it works from the allocation date now in force.
    ZuteilungsDate->setMinimumDate(qd(m_rechner.FruehesteZuteilung));
    m_rechner.UpdateTermine(QStringLiteral("ZuteilungsDate"));
}

// The old page is settled first, while m_seite still names it. The index is updated before the
// work for the new page, because anzeigen at the end checks the page in m_seite and has to see the
// new one.
void TBauspDaForm::seiteGewechselt(int index)
{
    seiteVerlassen(m_seite);
    m_seite = index;
    TKreditBauObject& b = *m_block;
    switch (index) {
    case TBausparRechner::Sparphase:
        sparphase();
        break;
    case TBausparRechner::Kreditphase:
        // Coming from any tab, the loan page is entered as if the saving page had just been left,
        // so the balance and the allocation date it starts from are up to date.
        seiteVerlassen(TBausparRechner::Sparphase);
        break;
    case TBausparRechner::Sondertilgung: {
        // Repayments can start on the day after the allocation at the earliest: with an allocation
        // on 15.06.2025 the editor begins at 16.06.2025. Dates already in the grid that fall
        // before this day are moved up to it, since the limit in the delegate affects new input
        // only.
        const double ab = b.ZuteilungLautBSK + 1;
        static_cast<TGridDelegate*>(GridKredit->itemDelegate())->SetGrenzen(qd(ab), QDate(3000, 12, 31));
        gridsHolen();
        for (TBausparSonderZeile& z : m_rechner.KreditGrid)
            if (z.Beginn > 0 && z.Beginn < ab)
                z.Beginn = ab;
        m_schreibt = true;
        ZeilenInGrid(m_rechner.KreditGrid, GridKredit);
        m_schreibt = false;
        break;
    }
    case TBausparRechner::Uebersicht: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The order is fixed: edits are read in, the saving phase yields the balance, the loan
        // phase builds on it, and the figures are read from both results. The wait cursor covers
        // the whole run.
        gridsHolen();
        m_rechner.BuildSparphase();
        m_rechner.BuildKreditphase();
        uebersichtFuellen();
        QApplication::restoreOverrideCursor();
        break;
    }
    case TBausparRechner::Vorausdarlehen:
        // An amount of zero marks a pre-loan that was not set up yet. It gets its starting values
        // on the first visit; later visits skip this, so the user's own amounts are not
        // overwritten.
        if (b.Vorausdarlehen->NominalBetrag == 0) {
            m_rechner.InitVorausdarlehen();
            m_rechner.BuildKreditphase();
        }
        vorausAnzeigen();
        break;
    default:
        break;
    }
    SetFinanzHelpTopic(index == TBausparRechner::Vorausdarlehen ? QStringLiteral("Vorausdarlehen")
                                                                 : QStringLiteral("bausparen_und_bauspardarlehen"));
    anzeigen();
}

// Expects both phases to be built, as seiteGewechselt does just before. The values go into the
// labels by name, and a name without a label is ignored.
void TBauspDaForm::uebersichtFuellen()
{
    TKreditBauObject& b = *m_block;
    const TFinanzSettings& fs = FinanzSettings();
    const auto setze = [this](const QString& n, const QString& t) {
        if (QLabel* l = Wert(n))
            l->setText(t);
    };
    setze(QStringLiteral("LBKopf"), QStringLiteral("Bausparvertrag ") + b.Bausparnummer + QStringLiteral(" vom ") + formatDate(b.BausparVertragDate));
    THypo& s = *b.SparHypo;
    THypo& k = *b.KreditHypo;
    // The key figures are read from the payment plans, so both plans have to exist before
    // GetKennzahlen is called.
    s.EnsurePlan();
    k.EnsurePlan();
    const THypoKennzahlen ks = s.GetKennzahlen();
    const THypoKennzahlen kk = k.GetKennzahlen();
    setze(QStringLiteral("S:Kopf"), QStringLiteral("Sparphase von ") + ks.ErstesDatum + QStringLiteral(" bis ") + ks.LetztesDatum);
    setze(QStringLiteral("S:Zuteilungsbetrag"), betrag(m_rechner.Guthaben));
    setze(QStringLiteral("S:Nominalzins"), germanLocale().toString(b.Sparzins, 'f', 5) + QStringLiteral(" %"));
    setze(QStringLiteral("S:Mtl. Standardrate"), betrag(b.MtlSparrate));
    // The two effective rates differ only in the first argument; the second call is the one
    // labelled "(alt)". The other two arguments come from the global settings.
    setze(QStringLiteral("S:Effektivzins"), effektiv(s.CalcEffZins(true, fs.GlobalAIBD365, fs.GlobalNoTeilAusz)));
    setze(QStringLiteral("S:Effektivzins (alt)"), effektiv(s.CalcEffZins(false, fs.GlobalAIBD365, fs.GlobalNoTeilAusz)));
    const auto bar = [&](const std::optional<double>& v) { return v ? betrag(*v) : QStringLiteral("?"); };
    setze(QStringLiteral("S:Barwert"), bar(s.CalcBarwert(fs.GlobalBarZins)));
    // Interest of the saving phase is shown without its sign, as a gain.
    setze(QStringLiteral("S:Zinsgewinn"), betrag(std::abs(ks.Zinsen)));
    setze(QStringLiteral("S:Sonderzahlungen"), betrag(m_rechner.SonderSumme));
    setze(QStringLiteral("K:Kopf"), QStringLiteral("Kreditphase von ") + kk.ErstesDatum + QStringLiteral(" bis ") + kk.LetztesDatum);
    // The loan covers what the savings do not: a sum of 50,000 with a balance of 20,000 leaves
    // 30,000.
    setze(QStringLiteral("K:Darlehensbetrag"), betrag(b.BausparSumme - m_rechner.Guthaben));
    setze(QStringLiteral("K:Nominalzins"), germanLocale().toString(b.NominalZins, 'f', 5) + QStringLiteral(" %"));
    setze(QStringLiteral("K:Mtl. Standardrate"), betrag(m_rechner.StandardRate));
    setze(QStringLiteral("K:Effektivzins"), effektiv(k.CalcEffZins(true, fs.GlobalAIBD365, fs.GlobalNoTeilAusz)));
    setze(QStringLiteral("K:Effektivzins (alt)"), effektiv(k.CalcEffZins(false, fs.GlobalAIBD365, fs.GlobalNoTeilAusz)));
    setze(QStringLiteral("K:Barwert"), bar(k.CalcBarwert(fs.GlobalBarZins)));
    setze(QStringLiteral("K:Gesamtzinsen"), betrag(kk.Zinsen));
    // The balance paid in at the allocation is taken off the loan's special payments, so that the
    // label shows the rest: a total of 23,000 with a balance of 20,000 gives 3,000.
    setze(QStringLiteral("K:Sonderzahlungen"), betrag(k.GetSonderzahlungsSumme() - m_rechner.Guthaben));
    const TFPlanKennzahlen pk = b.Plan.GetKennzahlen();
    setze(QStringLiteral("G:Gesamtbarwert"), bar(b.Plan.CalcBarwert(fs.GlobalBarZins)));
    setze(QStringLiteral("G:Gesamtgebühren"), betrag(pk.Gebuehren));
    setze(QStringLiteral("G:Ges. Zahlungen"), betrag(pk.Zahlungen));
    setze(QStringLiteral("G:Bausparsumme"), betrag(b.BausparSumme));
}

// Shows the pre-loan and recomputes its plan. First the term is cut to the allocation date,
// counted in days of a 360-day year: a loan starting at day 1000 with a term of 3600 and an
// allocation at day 4000 keeps 3000 days. A start after the allocation gives a term of 0, not a
// negative one.
void TBauspDaForm::vorausAnzeigen()
{
    TKreditBauObject& b = *m_block;
    TKreditTilgFreiObject& v = *b.Vorausdarlehen;
    // The term may not run past the allocation.
    if (DateToDay360(v.VertragAbDate) + v.Zinsfestschriebung > DateToDay360(b.ZuteilungLautBSK))
        v.Zinsfestschriebung = static_cast<std::int16_t>(std::max(0, DateToDay360(b.ZuteilungLautBSK) - DateToDay360(v.VertragAbDate)));
    m_schreibt = true;
    cbUseVoraus->setChecked(b.UseVorausdarlehen);
    EDVorausBetrag->setText(germanLocale().toString(v.NominalBetrag, 'f', 2));
    EDVorausZins->setText(germanLocale().toString(v.NominalZins, 'f', 5));
    // The ranges are set before the dates, because a picker clamps each new date to the range it
    // has at that moment. The other way round, the limits of an earlier contract could change a
    // valid date.
    VorausVonDate->setDateRange(qd(b.BausparVertragDate), qd(b.ZuteilungLautBSK));
    VorausBisDate->setDateRange(qd(b.BausparVertragDate), qd(b.ZuteilungLautBSK));
    VorausVonDate->setDate(qd(v.VertragAbDate));
    // The end date is not stored; it is the start plus the term in 360-day counting, so a term of
    // 720 days ends two years after the start.
    VorausBisDate->setDate(qd(Day360ToDate(DateToDay360(v.VertragAbDate) + v.Zinsfestschriebung)));
    m_schreibt = false;
    // The block fills the pre-loan's Hypo from the fields, then the plan is calculated, and after
    // that the figures can be read. Reading them earlier would show the previous state.
    b.FillVorausdarlehen();
    THypo& h = *v.Hypo;
    h.CalcPlan();
    const bool zeigen = b.UseVorausdarlehen;
    const THypoKennzahlen kz = h.GetKennzahlen();
    double a = 0, c = 0;
    h.GetLetzteRate(a, c);
    std::int32_t tag360 = 0;
    // With the pre-loan switched off the results are blanked, not set to zero. The input fields
    // above stay filled, so switching it on again brings the same values back.
    const auto setze = [&](const QString& n, const QString& t) {
        if (QLabel* l = Wert(QStringLiteral("V:") + n))
            l->setText(zeigen ? t : QString());
    };
    setze(QStringLiteral("Darlehensbetrag"), betrag(h.GetDarlehensbetrag()));
    setze(QStringLiteral("Ges. Zinsen"), betrag(kz.Zinsen));
    setze(QStringLiteral("Anfangsrate/"), betrag(a));
    setze(QStringLiteral("Ablösebetrag"), v.Abloesung ? betrag(h.GetTilgFreiZahlungen(tag360)) : QString());
    setze(QStringLiteral("Laufzeit in Monaten"), QString::number(kz.LaufzeitMonate, 'f', 0));
    const TFinanzSettings& fs = FinanzSettings();
    setze(QStringLiteral("Effektivzins "), effektiv(h.CalcEffZins(true, fs.GlobalAIBD365, fs.GlobalNoTeilAusz)));
}

// Takes the input fields over into the pre-loan and recomputes it through vorausAnzeigen, which
// may shorten the term once more. The partial payouts are cleared here, so after a change on this
// page the loan has none from an earlier setup.
void TBauspDaForm::vorausLesen()
{
    TKreditBauObject& b = *m_block;
    TKreditTilgFreiObject& v = *b.Vorausdarlehen;
    v.TeilAuszahlungen.clear();
    v.NominalBetrag = BausparZahl(EDVorausBetrag->text());
    v.NominalZins = BausparZahl(EDVorausZins->text());
    v.VertragAbDate = tag(VorausVonDate->date());
    const std::int32_t tage = std::max(0, DateToDay360(tag(VorausBisDate->date())) - DateToDay360(v.VertragAbDate));
    // The term is stored in 16 bits, so the count of days is capped at 32767 before the cast; an
    // end before the start already became 0 above. The months are whole ones: 400 days give 13.
    v.Zinsfestschriebung = static_cast<std::int16_t>(std::min(tage, 32767));
    v.TilgFreiMonate = static_cast<std::int16_t>(tage / 30);
    v.VerrechnungsDate = CalcErsteFaelligkeit(2, 0, v.VertragAbDate);
    vorausAnzeigen();
}

// Lets the pre-loan be edited in its own dialog. The dialog works on a clone, so cancelling it
// leaves the block's pre-loan as it was. The new object replaces the old one only if it is still
// of the type this block can hold.
void TBauspDaForm::vorausDetails()
{
    TKreditBauObject& b = *m_block;
    std::unique_ptr<TKreditHypoObject> p(static_cast<TKreditHypoObject*>(b.Vorausdarlehen->Clone().release()));
    bool ok = false;
    {
        // The inner block limits how long this form steps aside: the object's destructor runs
        // right after the dialog returns, before the result is evaluated.
        shell::TStepAside beiseite(this);
        ok = ExecHypoTilgFrei(p, true, false, 999999999, parentWidget());
    }
    if (!ok || !p)
        return;
    auto* frei = dynamic_cast<TKreditTilgFreiObject*>(p.get());
    if (!frei)
        return;
    // The cast pointer frei and p refer to the same object. p gives up its ownership here, after
    // the type test, so the object is deleted by p on the early returns and by the block from now
    // on.
    p.release();
    // The plan lets go of the old Hypo while it still exists, since the reset on the next line
    // destroys the old pre-loan together with it. FillVorausdarlehen further down works with the
    // new one.
    b.Plan.RemoveHypo(b.Vorausdarlehen->Hypo.get());
    b.Vorausdarlehen.reset(frei);
    b.UseVorausdarlehen = true;
    b.FillVorausdarlehen();
    vorausAnzeigen();
}

void TBauspDaForm::vorausLaufzeit()
{
    TKreditBauObject& b = *m_block;
    TKreditTilgFreiObject& v = *b.Vorausdarlehen;
    double ende = tag(VorausBisDate->date());
    const double vorher = ende;
    // The term is stored in days and offered as whole months, 30 days each, so 3650 days open the
    // tool with 121.
    const int monate = v.Zinsfestschriebung / 30;
    Werkzeuge.Laufzeit(monate, ende, v.VertragAbDate);
    // The tool changes ende in place. An unchanged value means there is nothing to take over, and
    // the stored term keeps its exact days.
    if (ende == vorher)
        return;
    // The new end and term are kept; the pre-loan is recomputed with the next change or page visit.
    m_schreibt = true;
    VorausBisDate->setDate(qd(ende));
    m_schreibt = false;
    // The date is read back from the picker instead of using ende, because the picker clamps to
    // its range and the stored term has to match what is shown.
    const std::int32_t tage = std::max(0, DateToDay360(tag(VorausBisDate->date())) - DateToDay360(v.VertragAbDate));
    v.Zinsfestschriebung = static_cast<std::int16_t>(std::min(tage, 32767));
    v.TilgFreiMonate = static_cast<std::int16_t>(tage / 30);
}

// Finds the nominal rate for a wanted effective rate. This needs an amount above zero and a
// calculated plan, so the plan is brought up to date first. A result of -1 is treated as no result
// and leaves the field alone.
void TBauspDaForm::vorausNomEff()
{
    TKreditTilgFreiObject& v = *m_block->Vorausdarlehen;
    if (v.NominalBetrag <= 0)
        return;
    v.Hypo->CalcPlan();
    const double zins = Werkzeuge.NomByEffz(*v.Hypo);
    if (zins == -1)
        return;
    // m_schreibt is not set here on purpose of the effect: the text change runs vorausLesen, which
    // stores the rate and recomputes the pre-loan.
    EDVorausZins->setText(germanLocale().toString(zins, 'f', 5));
}

// The grids are stored before the tariff list opens, because accepting a tariff makes laden refill
// them from the block; rows entered since the last load would otherwise be lost. Without a tariff
// taken over the form is left as it is.
void TBauspDaForm::tarifUebernehmen()
{
    gridsHolen();
    m_rechner.StoreLists();
    if (TarifListe && TarifListe(*m_block) == QDialog::Accepted)
        laden();
}

void TBauspDaForm::tilgBeitrag()
{
    const TKreditBauObject& b = *m_block;
    // The third value is one month's interest on the whole sum: 50,000 at 3 percent gives 50,000 *
    // 3 / 1200 = 125. Dividing by 1200 covers the twelve months and the percent in one step.
    TDlgCalcTilg d({b.BausparSumme, b.MinTilBetrag, b.BausparSumme * b.NominalZins / 1200.0}, this);
    if (d.exec() == QDialog::Accepted) {
        m_block->MinTilBetrag = d.Promille();
        m_rechner.CalcStandardRate();
    }
    anzeigen();
}

// Works out what a different allocation date would require. Accepting the dialog takes the new
// contract date, kJa takes the new deposit or rate if one was found, and any other outcome returns
// without a change. In both accepted cases the allocation date itself is set afterwards, so the
// calculator sees the changed contract first.
void TBauspDaForm::neueZuteilung(bool sofort)
{
    TDlgZuTeilTermin d(*m_block, sofort, this);
    const int r = d.exec();
    TKreditBauObject& b = *m_block;
    if (r == QDialog::Accepted) {
        // seiteVerlassen may have set a minimum from the earlier contract. It is lifted, as the
        // picker would otherwise clamp an earlier new allocation date during the refresh and show
        // a different one.
        ZuteilungsDate->clearMinimumDate();
        b.BausparVertragDate = d.NeuerVertrag();
        m_rechner.UpdateTermine(QStringLiteral("BauDarlehenVomDate"));
    } else if (r == TDlgZuTeilTermin::kJa && d.NeuerBetrag()) {
        ZuteilungsDate->clearMinimumDate();
        (sofort ? b.Soforteinzahlung : b.MtlSparrate) = *d.NeuerBetrag();
    } else {
        return;
    }
    m_rechner.SetZuteilung(d.NeueZuteilung());
    anzeigen();
}

bool TBauspDaForm::eventFilter(QObject* o, QEvent* e)
{
    if ((o == EDNominalzins || o == EDMinTilgBeitrag) && e->type() == QEvent::FocusOut) {
        // Done on leaving the field, when the number is complete. The refresh shows the
        // contribution if the calculator changed it. The event is still passed on below, so the
        // field handles its loss of focus as usual.
        m_rechner.HebeTilgungsbeitrag();
        anzeigen();
    }
    if (o == this && e->type() == QEvent::KeyPress) {
        // Enter moves on as Tab does, except in the conditions memo and on the buttons.
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fokus = QApplication::focusWidget();
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && fokus != Info1Memo && fokus != btnOk && fokus != btnAbbrechen) {
            // Returning true keeps the key from QDialog, which would press the default button Ok
            // and close the form in the middle of the input.
            focusNextChild();
            return true;
        }
    }
    return shell::TPXForm::eventFilter(o, e);
}

// Both ways of closing pass through here. An accepted form is checked first, and a fault stops the
// closing by returning before the base class is called. The lists are stored and m_ok is set only
// after the check passed, which is what Ergebnis relies on. Cancelling skips the check, so faulty
// rows do not keep the form open.
void TBauspDaForm::done(int r)
{
    if (r == QDialog::Accepted) {
        gridsHolen();
        if (const auto f = m_rechner.CheckGrids()) {
            QTableWidget* g = f->Grid == TBausparFehler::Spar ? GridSpar : f->Grid == TBausparFehler::Kredit ? GridKredit : GridPraemie;
            const int seite = f->Grid == TBausparFehler::Spar     ? TBausparRechner::Sparphase
                              : f->Grid == TBausparFehler::Kredit ? TBausparRechner::Sondertilgung
                                                                  : TBausparRechner::Foerderung;
            // The tab is changed before the cell is selected, so that the cell is in view when the
            // message appears. The page change runs seiteGewechselt, which may rewrite the grid,
            // and the selection should come after that.
            PageControl1->setCurrentIndex(seite);
            g->setCurrentCell(f->Zeile, f->Spalte);
            g->scrollToItem(g->item(f->Zeile, f->Spalte));
            MsgBox(f->Text, mtWarning, mbOk);
            return;
        }
        m_rechner.StoreLists();
        m_ok = true;
    }
    // The note windows write straight into this form's block, so they are closed along with it,
    // whether it was accepted or cancelled.
    for (TDlgNotizBSV* n : findChildren<TDlgNotizBSV*>())
        n->close();
    shell::TPXForm::done(r);
}

// Edits the block behind the caller's pointer. The pointer is replaced as the last step, after the
// loans of the new block were filled, so a missing block, a cancelled form or an empty result
// returns false with the caller's object unchanged. The replaced object is destroyed, and
// references into it end with it.
bool ExecBauspDaForm(std::unique_ptr<TKreditBauObject>& block, int, int, QWidget* parent)
{
    if (!block)
        return false;
    TBauspDaForm f(parent);
    f.SetBaustein(*block);
    if (f.exec() != QDialog::Accepted)
        return false;
    std::unique_ptr<TKreditBauObject> neu = f.Ergebnis();
    if (!neu)
        return false;
    neu->FillHypo();
    block = std::move(neu);
    return true;
}

// ------------------------------------------------------------------ the tariff list

TBSVKonditionen::TBSVKonditionen(data::financing::TFinanzDb& db, TKreditBauObject& block, QWidget* parent)
    : shell::TPXForm(QStringLiteral("BSVKonditionen"), parent)
    , m_block(block)
{
    setWindowTitle(QStringLiteral("Bauspartarife"));
    auto* v = new QVBoxLayout(this);
    auto* hinweis = new QLabel(QStringLiteral("Um reale Zinskonditionen in Ihren Finanzierungsbaustein aufzunehmen, wählen Sie bitte einen "
                                              "Anbieter und klicken danach auf Übernehmen. In den Erfassungsmasken sollten Sie die "
                                              "übernommenen Werte nicht mehr verändern."),
                               this);
    hinweis->setWordWrap(true);
    v->addWidget(hinweis);
    // The rows are loaded completely here and the database is not used after the constructor. Row
    // r of the table is m_zeilen[r] throughout, so the table must not be sorted without changing
    // the lookups in kontaktZeigen, UebernehmeTarif and the details.
    m_zeilen = LadeBausparTarife(db);
    Liste = new QTableWidget(static_cast<int>(m_zeilen.size()), 6, this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setHorizontalHeaderLabels({QStringLiteral("Institut"), QStringLiteral("Tarif"), QStringLiteral("Sparrate"), QStringLiteral("Sparzins"),
                                      QStringLiteral("Darlehenszins"), QStringLiteral("Tilgung")});
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    const char* felder[] = {"F001", "F007", "F144", "F031", "F049", "F075"};
    for (int r = 0; r < Liste->rowCount(); ++r)
        for (int c = 0; c < 6; ++c) {
            const QVariant w = m_zeilen[static_cast<std::size_t>(r)].value(QString::fromLatin1(felder[c]));
            // The first two columns are text and shown as stored. The rest are numbers: the saving
            // rate gets one decimal, the others two, so 5 shows as "5,0" in the third column and
            // as "5,00" after it.
            Liste->setItem(r, c, new QTableWidgetItem(c < 2 ? w.toString() : germanLocale().toString(w.toDouble(), 'f', c == 2 ? 1 : 2)));
        }
    // Each column as wide as its longest entry and its caption, the last one taking what is left: no
    // lender's name or caption is cut.
    Liste->setWordWrap(false);
    Liste->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Liste->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Liste);
    Kontakt = new QLabel(this);
    Kontakt->setObjectName(QStringLiteral("Kontakt"));
    Kontakt->setTextFormat(Qt::RichText);
    // Only the links built here open: mailto for an address with "@", http(s) for the web address.
    connect(Kontakt, &QLabel::linkActivated, this, [](const QString& link) {
        const QUrl url(link);
        if (url.scheme() == QLatin1String("mailto") || url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });
    v->addWidget(Kontakt);
    auto* h = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Übernehmen"), this);
    ok->setObjectName(QStringLiteral("btnUebernehmen"));
    btnDetails = new QPushButton(QStringLiteral("Details"), this);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    btnDetails->setAutoDefault(false);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    h->addWidget(btnDetails);
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(abbrechen);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &TBSVKonditionen::UebernehmeTarif);
    connect(Liste, &QTableWidget::cellDoubleClicked, this, &TBSVKonditionen::UebernehmeTarif);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDetails, &QPushButton::clicked, this, &TBSVKonditionen::Details);
    connect(Liste, &QTableWidget::currentCellChanged, this, &TBSVKonditionen::kontaktZeigen);
    // Selected after the signal is connected, so the contact line is filled for the first row at
    // once. With an empty list nothing is selected and the line stays blank.
    if (Liste->rowCount() > 0)
        Liste->setCurrentCell(0, 0);
    resize(700, 420);
}

// Opens the details on the selected row, or on the first if none is selected, and reuses a window
// that is still there. The window gets a copy of the same rows in the same order, so its row
// number can be used directly in this list. Closing it also deletes it.
TDLGFMHBSVTarife* TBSVKonditionen::OeffneDetails()
{
    if (!m_details) {
        m_details = new TDLGFMHBSVTarife(m_zeilen, std::max(0, Liste->currentRow()), this);
        m_details->setAttribute(Qt::WA_DeleteOnClose);
        // The details' navigator moves the list along.
        connect(m_details, &TDLGFMHBSVTarife::ZeileGewechselt, Liste, [this](int row) { Liste->setCurrentCell(row, 0); });
    }
    return m_details;
}

void TBSVKonditionen::Details()
{
    OeffneDetails()->exec();
}

void TBSVKonditionen::done(int r)
{
    // The details window is a child that follows this list, so it is closed before the list itself
    // goes away.
    if (m_details)
        m_details->close();
    shell::TPXForm::done(r);
}

void TBSVKonditionen::kontaktZeigen()
{
    const int r = Liste->currentRow();
    if (r < 0) {
        Kontakt->clear();
        return;
    }
    const auto& z = m_zeilen[static_cast<std::size_t>(r)];
    // The label shows rich text, so stored values are escaped; a "<" or "&" in a name would
    // otherwise be read as markup and vanish from the line.
    const auto esc = [&](const char* f) { return z.value(QString::fromLatin1(f)).toString().toHtmlEscaped(); };
    const auto link = [&](const char* f, bool mail) {
        const QString ziel = BausparTarifLink(z.value(QString::fromLatin1(f)).toString(), mail);
        // BausparTarifLink decides whether the stored text makes a usable target. If it returns
        // nothing, the text appears without a link, so the contact data is still readable. Target
        // and caption are escaped separately.
        return ziel.isEmpty() ? esc(f) : QStringLiteral("<a href=\"%1\">%2</a>").arg(ziel.toHtmlEscaped(), esc(f));
    };
    Kontakt->setText(QStringLiteral("Tel.: %1 &nbsp; Fax: %2 &nbsp; EMail: %3 &nbsp; Internet: %4")
                         .arg(esc("F003"), esc("F004"), link("F005", true), link("F006", false)));
}

// Writes the chosen tariff directly into the block passed to the constructor and then closes with
// accept. There is no step in between, so the block changes exactly when the dialog reports
// success. Without a selected row nothing happens and the list stays open.
void TBSVKonditionen::UebernehmeTarif()
{
    const int r = Liste->currentRow();
    if (r < 0 || m_zeilen.empty())
        return;
    const auto& z = m_zeilen[static_cast<std::size_t>(r)];
    const TFinanzSettings& fs = FinanzSettings();
    UebernehmeBausparTarif([&](const QString& n) { return z.value(n); }, m_block, fs.GlobalCurrency == 0, fs.GlobalEUKurs);
    accept();
}

int ExecBSVKonditionen(TKreditBauObject& block, QWidget* parent)
{
    // Without a conditions database the answer is the same as a cancelled list, so callers need no
    // separate case and leave their block as it is.
    data::financing::TFinanzDb* db = Zinskonditionen();
    if (!db)
        return QDialog::Rejected;
    TBSVKonditionen d(*db, block, parent);
    return d.exec();
}

// ------------------------------------------------------------------ small dialogs

TDlgCalcTilg::TDlgCalcTilg(const TTilgBeitrag& werte, QWidget* parent)
    : shell::TPXForm(QStringLiteral("DlgCalcTilg"), parent)
    , m_werte(werte)
{
    setWindowTitle(QStringLiteral("Tilgungsbeitrag"));
    const QString w = FinanzSettings().WaehrungsText();
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Tilgungsbeitrag von Promille auf") + w + QStringLiteral(" umrechnen"), this));
    auto* f = new QFormLayout;
    EDPromille = new QLineEdit(this);
    EDPromille->setObjectName(QStringLiteral("EDPromille"));
    EDBetrag = new QLineEdit(this);
    EDBetrag->setObjectName(QStringLiteral("EDBetrag"));
    f->addRow(QStringLiteral("‰"), EDPromille);
    f->addRow(w.trimmed(), EDBetrag);
    auto* mindest = new QLabel(FormatFinanzBetrag(m_werte.Mindest), this);
    mindest->setObjectName(QStringLiteral("LBMindest"));
    f->addRow(QStringLiteral("Mindestbeitrag"), mindest);
    v->addLayout(f);
    auto* h = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Übernehmen"), this);
    auto* ab = new QPushButton(QStringLiteral("A&bbrechen"), this);
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(ab);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Settles the value before closing, because a button can be triggered by keyboard while
        // the cursor is still in a field and no loss of focus has run the same step.
        m_werte.Verlassen();
        accept();
    });
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
    connect(EDPromille, &QLineEdit::textChanged, this, [this] {
        if (m_schreibt)
            return;
        // The two fields are views of one value in m_werte. The typed field is passed to zeigen as
        // the one to skip, so it keeps the text as typed while the other shows the converted
        // number.
        m_werte.Promille = BausparZahl(EDPromille->text());
        zeigen(EDPromille);
    });
    connect(EDBetrag, &QLineEdit::textChanged, this, [this] {
        if (m_schreibt)
            return;
        m_werte.SetBetrag(BausparZahl(EDBetrag->text()));
        zeigen(EDBetrag);
    });
    EDPromille->installEventFilter(this);
    EDBetrag->installEventFilter(this);
    zeigen(nullptr);
}

// Writes the fields from m_werte, with null meaning both. The flag stops the text changes from
// coming back as input; without it the amount rounded to two decimals would be converted back and
// replace the more exact per mille value.
void TDlgCalcTilg::zeigen(QLineEdit* ausser)
{
    m_schreibt = true;
    if (ausser != EDPromille)
        EDPromille->setText(germanLocale().toString(m_werte.Promille, 'f', 5));
    if (ausser != EDBetrag)
        EDBetrag->setText(germanLocale().toString(m_werte.Betrag(), 'f', 2));
    m_schreibt = false;
}

bool TDlgCalcTilg::eventFilter(QObject* o, QEvent* e)
{
    if ((o == EDPromille || o == EDBetrag) && e->type() == QEvent::FocusOut) {
        // On leaving a field the value is settled and both fields are rewritten, which also brings
        // the typed one into its standard format.
        m_werte.Verlassen();
        zeigen(nullptr);
    }
    return shell::TPXForm::eventFilter(o, e);
}

TDlgZuTeilTermin::TDlgZuTeilTermin(const TKreditBauObject& block, bool sofort, QWidget* parent)
    : shell::TPXForm(QStringLiteral("DlgZuTeilTermin"), parent)
    , m_block(block)
    , m_sofort(sofort)
    , m_zuteilung(block.ZuteilungLautBSK)
    , m_vertrag(block.BausparVertragDate)
{
    setWindowTitle(QStringLiteral("Neuer Zuteilungstermin"));
    const QString was = sofort ? QStringLiteral("Soforteinzahlung") : QStringLiteral("Sparrate");
    auto* v = new QVBoxLayout(this);
    auto* hinweis = new QLabel(QStringLiteral("Hier können Sie in Abhängigkeit von einem neuen Zuteilungstermin eine neue ") + was +
                                   QStringLiteral(" oder einen neuen Vertragsabschlusstermin ermitteln."),
                               this);
    hinweis->setWordWrap(true);
    v->addWidget(hinweis);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Aktuell"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Neu"), this), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Zuteilungstermin"), this), 1, 0);
    g->addWidget(new QLabel(formatDate(block.ZuteilungLautBSK), this), 1, 1);
    // The picker gets its date in the constructor, before the change signal is connected, so
    // opening the dialog starts no search. The new values equal the present ones and no amount is
    // held until another date is picked.
    Picker = new QDateEdit(qd(block.ZuteilungLautBSK), this);
    Picker->setObjectName(QStringLiteral("Picker"));
    Picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Picker->setCalendarPopup(true);
    g->addWidget(Picker, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Vertragsabschluss"), this), 2, 0);
    g->addWidget(new QLabel(formatDate(block.BausparVertragDate), this), 2, 1);
    LBVertrag = new QLabel(formatDate(block.BausparVertragDate), this);
    LBVertrag->setObjectName(QStringLiteral("LBVertrag"));
    g->addWidget(LBVertrag, 2, 2);
    g->addWidget(new QLabel(was, this), 3, 0);
    g->addWidget(new QLabel(FormatFinanzBetrag(sofort ? block.Soforteinzahlung : block.MtlSparrate), this), 3, 1);
    LBBetrag = new QLabel(FormatFinanzBetrag(sofort ? block.Soforteinzahlung : block.MtlSparrate), this);
    LBBetrag->setObjectName(QStringLiteral("LBBetrag"));
    g->addWidget(LBBetrag, 3, 2);
    v->addLayout(g);
    auto* h = new QHBoxLayout;
    btnAbschluss = new QPushButton(QStringLiteral("&Abschlusstermin"), this);
    btnAbschluss->setToolTip(QStringLiteral("Übernimmt den neuen Abschlusstermin"));
    btnBetrag = new QPushButton(sofort ? QStringLiteral("&Soforteinzahlung") : QStringLiteral("&Sparrate"), this);
    btnBetrag->setToolTip(sofort ? QStringLiteral("Übernimmt die neue Soforteinzahlung") : QStringLiteral("Übernimmt die neue Sparrate"));
    btnBetrag->setDefault(true);
    auto* ab = new QPushButton(QStringLiteral("A&bbrechen"), this);
    h->addWidget(btnAbschluss);
    h->addWidget(btnBetrag);
    h->addWidget(ab);
    v->addLayout(h);
    connect(btnAbschluss, &QPushButton::clicked, this, &QDialog::accept);
    // The amount button closes with its own result kJa, which neueZuteilung tells apart from the
    // accept of the contract date. While no amount has been found, a click does nothing.
    connect(btnBetrag, &QPushButton::clicked, this, [this] {
        if (m_betrag)
            done(kJa);
    });
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
    connect(Picker, &QDateEdit::dateChanged, this, [this](const QDate& d) { SetNeueZuteilung(tag(d)); });
}

// For one wanted allocation date both alternatives are worked out: a contract date derived from
// the old pair of dates, and a deposit or rate found on the present contract. The block is read
// but not changed; the caller applies the choice. If no amount can be found, "?" is shown and its
// button disabled, while the contract date can still be taken.
void TDlgZuTeilTermin::SetNeueZuteilung(double date)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_zuteilung = date;
    m_vertrag = NeuerVertragsabschluss(date, m_block.BausparVertragDate, m_block.ZuteilungLautBSK);
    m_betrag = FindeNeuenSparbetrag(m_block, m_sofort, date);
    LBVertrag->setText(formatDate(m_vertrag));
    LBBetrag->setText(m_betrag ? FormatFinanzBetrag(*m_betrag) : QStringLiteral("?"));
    btnBetrag->setEnabled(m_betrag.has_value());
    QApplication::restoreOverrideCursor();
}

// An independent window that writes each change straight into the block's notes, cut to 32000
// characters, without an Ok of its own. It keeps a reference to the block, so the block has to
// live as long as the window; the calculator ensures this by closing it in done.
TDlgNotizBSV::TDlgNotizBSV(TKreditBauObject& block, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DlgNotizBSV"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Notizen"));
    auto* v = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(block.Notizen, this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setTabChangesFocus(false);
    v->addWidget(Memo);
    auto* status = new QLabel(block.Bezeichnung, this);
    v->addWidget(status);
    connect(Memo, &QPlainTextEdit::textChanged, this, [this, &block] { block.Notizen = Memo->toPlainText().left(32000); });
    resize(400, 300);
}

TDlgNotizBSV* ShowNotizBSV(TKreditBauObject& block, QWidget* parent)
{
    if (parent)
        if (auto* offen = parent->findChild<TDlgNotizBSV*>()) {
            offen->raise();
            return offen;
        }
    auto* n = new TDlgNotizBSV(block, parent);
    n->show();
    return n;
}

} // namespace px
