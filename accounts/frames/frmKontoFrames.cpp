/*
 * Builds the input pages of the account form, one frame class for each group of data, such as
 * master data, fees, loans, cards or savings plans. The frames derive from TKontoFrame; their
 * constructors make the fields with the small helpers below and pass them to AddItem, which adds
 * the row, sets its help number and watches focus and changes. Changes leave the frame as
 * Geaendert, focus as Betreten. The frames neither load nor save an account: their fields are
 * filled from outside, and ClearFields, SetWaehrung and the mode setters adjust them. A row is
 * addressed by the widget that was given to AddItem.
 */
#include "accounts/frames/frmKontoFrames.h"

#include "accounts/frames/uKontoFormeln.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoKategorie.h"
#include "shell/global/uPXForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace px::accounts {

namespace {
// Limit for a single amount. Signed fields use it with both signs, and calculated totals use 100
// times as much.
constexpr double kMaxBetrag = 99999999.99;

// The combo has no parent yet; the layout it is added to takes ownership. With items the first one
// is selected, with an empty list the index stays -1.
QComboBox* Combo(const QStringList& items, bool editierbar = false)
{
    auto* c = new QComboBox;
    c->addItems(items);
    c->setEditable(editierbar);
    return c;
}

// The blank first entry stands for "not given" and makes the index equal the number when von is 1:
// Zahlen(1, 12) gives 13 entries, and index 3 is "03".
QStringList Zahlen(int von, int bis)
{
    QStringList l{QString()};
    for (int i = von; i <= bis; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

// Starts on today's date, because a date edit has no empty state to show.
QDateEdit* Datum()
{
    auto* d = new QDateEdit;
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setDate(dateFromDayNumber(todayDayNumber()));
    return d;
}

QSpinBox* Ganzzahl(int max)
{
    auto* s = new QSpinBox;
    s->setRange(0, max);
    return s;
}

// The percent sign is the spin box suffix, which SetWaehrung would replace. That is why the
// SetWaehrung methods of the frames leave the percent fields out.
TKontoBetragEdit* Prozent()
{
    auto* e = new TKontoBetragEdit(0, 100);
    e->setSuffix(QStringLiteral(" %"));
    return e;
}

// The length limit also cuts text set by code, not just typed text. Read-only fields can still be
// filled with setText.
QLineEdit* Text(int max, bool nurLesen = false)
{
    auto* e = new QLineEdit;
    e->setMaxLength(max);
    e->setReadOnly(nurLesen);
    return e;
}

// A field with its button beside it.
QWidget* MitKnopf(QWidget* feld, QToolButton*& knopf)
{
    // The layout makes w the parent of the field, and w is what becomes the form row. To show,
    // hide or enable such a row, pass field->parentWidget(), not the field itself.
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(feld, 1);
    knopf = new QToolButton;
    knopf->setText(QStringLiteral("..."));
    h->addWidget(knopf);
    return w;
}
} // namespace

// An interest or repayment category of tree 1: the picker preselects the field's category; its "Neu"
// opens the new-category dialog, whose category is taken (none when cancelled).
void WaehleKontoKategorie(QLineEdit* feld, int& kategorieId)
{
    // Without the category table nothing is asked, and both the field and the id keep their
    // values.
    auto* kategorien = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kategorien)
        return;
    // A negative lookup result becomes 0, so the picker is never given a negative category to
    // preselect.
    const int vorher = std::max(0, kategorien->FindKategorieID(feld->text(), 1, -2));
    int gewaehlt = bookings::ExecKategorienAuswahl(1, vorher, true);
    // The picker answers -1 for "Neu". The dialog's result then replaces it and goes through the
    // same checks as a picked category.
    if (gewaehlt == -1)
        gewaehlt = bookings::ExecKatNeu(1, true, 0, QString());
    // Text and id change together. With 12 picked and found, the id becomes 12 and the field shows
    // its name; with 0 or less both are emptied; with a positive id that Seek does not find, both
    // stay as they were.
    if (gewaehlt > 0 && kategorien->Seek(gewaehlt)) {
        kategorieId = gewaehlt;
        feld->setText(kategorien->GetKategoriename());
    } else if (gewaehlt <= 0) {
        kategorieId = 0;
        feld->clear();
    }
}

void FilterKontoZeichen(QLineEdit* edit)
{
    // textEdited fires for typing but not for setText, so the correction below does not call this
    // handler again. Text set by code is not filtered here.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        QString t = text;
        bool geaendert = false;
        // FilterKeyChar stands first in the expression because it changes the character in place;
        // behind the || it would be skipped after the first hit, and later characters would stay
        // unfiltered.
        for (QChar& c : t)
            geaendert = FilterKeyChar(c) || geaendert;
        if (geaendert) {
            // setText moves the cursor to the end, which would disturb typing in the middle.
            // Characters are replaced one for one, so the old position still fits.
            const int pos = edit->cursorPosition();
            edit->setText(t);
            edit->setCursorPosition(pos);
        }
    });
}

// ---- TKontoBetragEdit ----

TKontoBetragEdit::TKontoBetragEdit(double min, double max, QWidget* parent) : QDoubleSpinBox(parent)
{
    // The decimals are set before the range because the spin box rounds its limits to the decimals
    // in force. Values outside the range are silently clamped to the nearest limit, for typed and
    // set values alike.
    setLocale(germanLocale());
    setDecimals(2);
    setRange(min, max);
    setGroupSeparatorShown(false);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

// Changes the suffix only; the number is not converted.
void TKontoBetragEdit::SetWaehrung(const QString& code) { setSuffix(FormatWaehrung(code, true)); }

// ---- TKontoFrame ----

TKontoFrame::TKontoFrame(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    // Passing this installs the layout on the frame, so each widget added as a row becomes a child
    // of the frame and is deleted with it.
    m_form = new QFormLayout(this);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
}

// Takes a field into the frame and returns it. Geaendert is connected by the type of the field
// itself; a holder with several inputs gets the help number and focus handling for its children,
// but a frame that wants their changes must connect them, as TFrameSparplan does.
QWidget* TKontoFrame::AddItem(const QString& caption, QWidget* field, int helpNummer)
{
    shell::SetTag(field, helpNummer);
    // Reaches only the children present at this moment, so a holder must be filled before it is
    // added. Children that cannot take focus, such as labels, are passed over.
    for (QWidget* w : field->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this), shell::SetTag(w, helpNummer);
    field->installEventFilter(this);
    m_form->addRow(caption, field);
    // These signals also fire when code changes a value, so filling or clearing a frame emits
    // Geaendert just as typing does.
    if (auto* e = qobject_cast<QLineEdit*>(field))
        connect(e, &QLineEdit::textChanged, this, &TKontoFrame::Geaendert);
    else if (auto* c = qobject_cast<QComboBox*>(field))
        connect(c, &QComboBox::currentTextChanged, this, &TKontoFrame::Geaendert);
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(field))
        connect(d, &QDoubleSpinBox::valueChanged, this, &TKontoFrame::Geaendert);
    else if (auto* s = qobject_cast<QSpinBox*>(field))
        connect(s, &QSpinBox::valueChanged, this, &TKontoFrame::Geaendert);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(field))
        connect(m, &QPlainTextEdit::textChanged, this, &TKontoFrame::Geaendert);
    else if (auto* x = qobject_cast<QCheckBox*>(field))
        connect(x, &QCheckBox::toggled, this, &TKontoFrame::Geaendert);
    else if (auto* t = qobject_cast<QDateEdit*>(field))
        connect(t, &QDateEdit::dateChanged, this, &TKontoFrame::Geaendert);
    // Adding the row has given the field its parent, so it now belongs to the frame.
    return field;
}

// Colours the focused widget and reports its help number through Betreten; on leaving, the normal
// colour returns. The event is passed on to the base class, so the widget still handles the focus
// change itself.
bool TKontoFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            shell::SetEditColorFocus(w);
        emit Betreten(shell::Tag(watched));
    } else if (event->type() == QEvent::FocusOut) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            shell::SetEditColorNormal(w);
    }
    return QWidget::eventFilter(watched, event);
}

// Hides or shows the caption and the field together. The widget must be the one given to AddItem,
// so for a field with a button it is the holder.
void TKontoFrame::SetItemVisible(QWidget* field, bool visible) { m_form->setRowVisible(field, visible); }

bool TKontoFrame::ItemVisible(QWidget* field) const
{
    // Asks isHidden rather than isVisible, so a row counts as visible even while the whole frame
    // is not on screen. Rows added with an empty caption have no label, and there the field itself
    // is asked.
    QLabel* l = ItemLabel(field);
    return l ? !l->isHidden() : !field->isHidden();
}

// Greys the caption along with the field, where the row has one.
void TKontoFrame::SetItemEnabled(QWidget* field, bool enabled)
{
    field->setEnabled(enabled);
    if (QLabel* l = ItemLabel(field))
        l->setEnabled(enabled);
}

// Returns null for a row added with an empty caption and for a widget that is not a row. The mode
// setters use the result directly, so the rows they rename must keep a non-empty caption.
QLabel* TKontoFrame::ItemLabel(QWidget* field) const { return qobject_cast<QLabel*>(m_form->labelForField(field)); }

// ---- TFrameKontoDaten ----

TFrameKontoDaten::TFrameKontoDaten(QWidget* parent) : TKontoFrame(QStringLiteral("FrameKontoDaten"), parent)
{
    edLabelBank = Text(100, true);
    // Display only: disabled as well as read-only, so it cannot take the focus.
    edLabelBank->setEnabled(false);
    AddItem(QStringLiteral("Bank:"), edLabelBank, 0);
    edKontoNr = Text(20);
    edKontoNr->setObjectName(QStringLiteral("edKontoNr"));
    AddItem(QStringLiteral("Kontonummer:"), edKontoNr, 1);
    edKontoName = Text(50);
    edKontoName->setObjectName(QStringLiteral("edKontoName"));
    AddItem(QStringLiteral("Kontoname:"), edKontoName, 2);
    cbInhaber1 = Combo({}, true);
    cbInhaber1->setObjectName(QStringLiteral("cbInhaber1"));
    AddItem(QStringLiteral("Inhaber 1:"), cbInhaber1, 3);
    cbInhaber2 = Combo({}, true);
    AddItem(QStringLiteral("Inhaber 2:"), cbInhaber2, 4);
    // An editable combo takes its length limit and character filter through its inner line edit,
    // which exists because Combo was called with editierbar true.
    for (QComboBox* c : {cbInhaber1, cbInhaber2}) {
        c->lineEdit()->setMaxLength(50);
        FilterKontoZeichen(c->lineEdit());
    }
    FilterKontoZeichen(edKontoNr);
    FilterKontoZeichen(edKontoName);
    cbWaehrung = Combo({QStringLiteral("EUR")});
    cbWaehrung->setEnabled(false);
    AddItem(QStringLiteral("Währung:"), cbWaehrung, 5);
    // An account may open in debt, so both signs are allowed.
    edEroeffnungsSaldo = new TKontoBetragEdit(-kMaxBetrag, kMaxBetrag);
    edEroeffnungsSaldo->setObjectName(QStringLiteral("edEroeffnungsSaldo"));
    edEroeffnungsSaldo->SetWaehrung(QStringLiteral("EUR"));
    AddItem(QStringLiteral("Eröffnungssaldo:"), edEroeffnungsSaldo, 6);
    deEroeffnungsDatum = Datum();
    deEroeffnungsDatum->setObjectName(QStringLiteral("deEroeffnungsDatum"));
    // Shares help number 6 with the balance, since the two describe one entry.
    AddItem(QStringLiteral("Eröffnungssaldo am:"), deEroeffnungsDatum, 6);
}

void TFrameKontoDaten::ClearFields()
{
    edLabelBank->clear();
    edKontoNr->clear();
    // Puts back the limit from the constructor, so a different length set from outside does not
    // last beyond a clear.
    edKontoNr->setMaxLength(20);
    edKontoName->clear();
    // Empties just the text; the owners offered in the list remain.
    cbInhaber1->setEditText(QString());
    cbInhaber2->setEditText(QString());
    edEroeffnungsSaldo->setValue(0);
    deEroeffnungsDatum->setDate(dateFromDayNumber(todayDayNumber()));
}

// Renames captions only; the fields, their values and their help numbers stay the same.
void TFrameKontoDaten::SetDepotModus(bool depot)
{
    ItemLabel(edKontoNr)->setText(depot ? QStringLiteral("Depotnummer:") : QStringLiteral("Kontonummer:"));
    ItemLabel(edKontoName)->setText(depot ? QStringLiteral("Depotname:") : QStringLiteral("Kontoname:"));
}

// ---- TFrameKontoFuehrung ----

TFrameKontoFuehrung::TFrameKontoFuehrung(QWidget* parent) : TKontoFrame(QStringLiteral("FrameKontoFuehrung"), parent)
{
    edZinsKategorie = Text(100, true);
    AddItem(QStringLiteral("Zinskategorie:"), MitKnopf(edZinsKategorie, btnZinsKategorie), 7);
    // The holder is hidden, not the field, because the holder is the row. Together with the two
    // overdraft rows hidden below, the frame starts with neither variant showing until
    // SetSparModus picks one.
    SetItemVisible(edZinsKategorie->parentWidget(), false);
    edDispoLimit = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Dispositionslimit:"), edDispoLimit, 1);
    edDispoZins = Prozent();
    AddItem(QStringLiteral("Dispositionszinssatz:"), edDispoZins, 2);
    edHabenZins = Prozent();
    AddItem(QStringLiteral("Zinssatz \"Haben\":"), edHabenZins, 3);
    edSollZins = Prozent();
    AddItem(QStringLiteral("Zinssatz \"Soll\":"), edSollZins, 4);
    edKontoFuehrungsGeb = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Kontoführungsgebühr:"), edKontoFuehrungsGeb, 5);
    edMwstVorbelegung = Prozent();
    AddItem(QStringLiteral("Mwst. Vorbelegung:"), edMwstVorbelegung, 6);
    SetItemVisible(edDispoLimit, false);
    SetItemVisible(edDispoZins, false);
}

void TFrameKontoFuehrung::ClearFields()
{
    edZinsKategorie->clear();
    // The id belongs to the text above it. Clearing only one of them would leave a category that
    // is stored but not shown, or the reverse.
    ZinsKategorieId = 0;
    for (TKontoBetragEdit* e : {edDispoLimit, edDispoZins, edHabenZins, edSollZins, edKontoFuehrungsGeb, edMwstVorbelegung})
        e->setValue(0);
}

// Only the amounts carry a currency; the other number fields here are percentages and keep their "
// %" suffix.
void TFrameKontoFuehrung::SetWaehrung(const QString& code)
{
    edDispoLimit->SetWaehrung(code);
    edKontoFuehrungsGeb->SetWaehrung(code);
}

// Savings accounts show the interest category and no overdraft rows, other accounts the reverse.
// The debit rate row serves both under different captions. Hidden fields keep their values.
void TFrameKontoFuehrung::SetSparModus(bool spar)
{
    ItemLabel(edSollZins)->setText(spar ? QStringLiteral("Vorschuss-Zinssatz:") : QStringLiteral("Zinssatz \"Soll\":"));
    SetItemVisible(edDispoLimit, !spar);
    SetItemVisible(edDispoZins, !spar);
    SetItemVisible(edZinsKategorie->parentWidget(), spar);
}

// ---- TFrameAnlage ----

TFrameAnlage::TFrameAnlage(QWidget* parent) : TKontoFrame(QStringLiteral("FrameAnlage"), parent)
{
    edAnlageBetrag = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Anlagebetrag:"), edAnlageBetrag, 1);
    edZinsKategorie = Text(100, true);
    AddItem(QStringLiteral("Zinskategorie:"), MitKnopf(edZinsKategorie, btnZinsKategorie), 2);
    edHabenZins = Prozent();
    AddItem(QStringLiteral("Zinssatz \"Haben\":"), edHabenZins, 3);
    deVertragsAbschluss = Datum();
    AddItem(QStringLiteral("Vertragsabschluss:"), deVertragsAbschluss, 4);
    // Number and unit share one row, so they sit in a holder without margins, which keeps them in
    // line with the other fields.
    auto* laufzeit = new QWidget;
    auto* h = new QHBoxLayout(laufzeit);
    h->setContentsMargins(0, 0, 0, 0);
    edLaufzeit = Ganzzahl(9999);
    cbLaufzeitTyp = Combo(LaufzeitEinheiten(0, false));
    h->addWidget(edLaufzeit);
    h->addWidget(cbLaufzeitTyp);
    AddItem(QStringLiteral("Laufzeit:"), laufzeit, 5);
    edMwstVorbelegung = Prozent();
    AddItem(QStringLiteral("Mwst. Vorbelegung:"), edMwstVorbelegung, 6);
}

void TFrameAnlage::ClearFields()
{
    edZinsKategorie->clear();
    // Reset together with the text, so that no id remains behind an empty field.
    ZinsKategorieId = 0;
    edAnlageBetrag->setValue(0);
    edHabenZins->setValue(0);
    edLaufzeit->setValue(0);
    // Index -1 leaves the unit unselected, instead of suggesting the first one.
    cbLaufzeitTyp->setCurrentIndex(-1);
}

void TFrameAnlage::SetWaehrung(const QString& code) { edAnlageBetrag->SetWaehrung(code); }

// ---- TFrameKredit1v2 ----

TFrameKredit1v2::TFrameKredit1v2(QWidget* parent) : TKontoFrame(QStringLiteral("FrameKredit1v2"), parent)
{
    // The list starts empty, and the placeholder shows as long as the index is -1, that is until
    // an entry is selected.
    cbFPlan = Combo({});
    cbFPlan->setPlaceholderText(QStringLiteral("bitte auswählen..."));
    AddItem(QStringLiteral("Finanzierungsplan:"), cbFPlan, 1);
    cbKreditId = Combo({});
    cbKreditId->setPlaceholderText(QStringLiteral("bitte auswählen..."));
    AddItem(QStringLiteral("Kreditart/-baustein:"), cbKreditId, 2);
    // Shown by the pages that can edit the linked block.
    btnBausteinBearbeiten = new QPushButton(QStringLiteral("Baustein bearbeiten..."));
    // The form lets fields grow to the full width if their size policy allows it; Maximum does
    // not, so the button stays as wide as its text needs.
    btnBausteinBearbeiten->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    AddItem(QString(), btnBausteinBearbeiten, 2);
    // The row has no caption, so hiding the button alone hides everything in it.
    btnBausteinBearbeiten->hide();
    auto* hist = new QWidget;
    auto* v = new QVBoxLayout(hist);
    v->setContentsMargins(0, 0, 0, 0);
    auto* h = new QHBoxLayout;
    // Both radio buttons end up with the same parent widget, and that makes them exclude each
    // other. Moving one to another holder would need a button group.
    rbEroeffnungsSaldo = new QRadioButton(QStringLiteral("Eröffnungssaldo"));
    rbHistorischeBuchungen = new QRadioButton(QStringLiteral("Alle Buchungen"));
    rbEroeffnungsSaldo->setChecked(true);
    h->addWidget(rbEroeffnungsSaldo);
    h->addWidget(rbHistorischeBuchungen);
    v->addLayout(h);
    // Starts hidden and takes no space in the row; long text wraps instead of widening the form.
    lblHistorischGrund = new QLabel;
    lblHistorischGrund->setWordWrap(true);
    lblHistorischGrund->hide();
    v->addWidget(lblHistorischGrund);
    AddItem(QStringLiteral("Historische Buchungen:"), hist, 5);
    edKreditZahlungsKat = Text(100, true);
    edKreditZahlungsKat->setText(QStringLiteral("Keine"));
    AddItem(QStringLiteral("Kreditzahlungskateg.:"), MitKnopf(edKreditZahlungsKat, btnKreditZahlungsKat), 6);
    // Disables the holder, which disables the field and its button with it, and greys the caption.
    SetItemEnabled(edKreditZahlungsKat->parentWidget(), false);
    cbxKreditAuto = new QCheckBox;
    AddItem(QStringLiteral("Kredit autom. buchen:"), cbxKreditAuto, 3);
    edZinsKategorie = Text(100, true);
    edZinsKategorie->setText(QStringLiteral("Keine"));
    AddItem(QStringLiteral("Zinskategorie:"), MitKnopf(edZinsKategorie, btnZinsKategorie), 4);
    edRestschuld = new TKontoBetragEdit(0, kMaxBetrag);
    edRestschuld->setObjectName(QStringLiteral("edRestschuld"));
    edRestschuld->SetWaehrung(QStringLiteral("EUR"));
    AddItem(QStringLiteral("Restschuld:"), edRestschuld, 7);
    // The amount is in the frame from the start, but its row appears only after
    // SetItemVisible(edRestschuld, true).
    SetItemVisible(edRestschuld, false);
}

// ---- TFrameKreditKarte1v2 ----

TFrameKreditKarte1v2::TFrameKreditKarte1v2(QWidget* parent) : TKontoFrame(QStringLiteral("FrameKreditKarte1v2"), parent)
{
    edKkKartenNr = Text(50, true);
    AddItem(QStringLiteral("Kartennummer:"), edKkKartenNr, 2);
    // Editable, so an issuer that is not in the list can be typed, up to 50 characters.
    cbKkHerausgeber = Combo({QStringLiteral("AMERICAN EXPRESS"), QStringLiteral("BARCLAYCARD"), QStringLiteral("EUROCARD"), QStringLiteral("VISA")}, true);
    cbKkHerausgeber->lineEdit()->setMaxLength(50);
    AddItem(QStringLiteral("Herausgeber:"), cbKkHerausgeber, 1);
    auto* gueltig = new QWidget;
    auto* h = new QHBoxLayout(gueltig);
    h->setContentsMargins(0, 0, 0, 0);
    // Because of the blank first entry the index is the month: 0 for none, 12 for December.
    cbGueltigBisMonat = Combo(Zahlen(1, 12));
    QStringList jahre{QString()};
    // The years are worked out from today's year when the frame is created, with a blank entry in
    // front for "no year".
    jahre << GueltigBisJahre(dateFromDayNumber(todayDayNumber()).year());
    cbGueltigBisJahr = Combo(jahre);
    h->addWidget(cbGueltigBisMonat);
    h->addWidget(new QLabel(QStringLiteral("/")));
    h->addWidget(cbGueltigBisJahr);
    AddItem(QStringLiteral("Gültig bis:"), gueltig, 3);
    cbReferenzkonto = Combo({});
    AddItem(QStringLiteral("Referenzkonto:"), cbReferenzkonto, 4);
}

void TFrameKreditKarte1v2::ClearFields()
{
    // Empties the typed issuer but keeps the suggestions.
    cbKkHerausgeber->setEditText(QString());
    edKkKartenNr->clear();
    cbGueltigBisMonat->setCurrentIndex(-1);
    cbGueltigBisJahr->setCurrentIndex(-1);
    // Removes the entries as well as the selection, so the list of accounts has to be filled again
    // after a clear.
    cbReferenzkonto->clear();
}

// ---- TFrameKreditKarte2v2 ----

TFrameKreditKarte2v2::TFrameKreditKarte2v2(QWidget* parent) : TKontoFrame(QStringLiteral("FrameKreditKarte2v2"), parent)
{
    edJahresGeb = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Jahresgebühr:"), edJahresGeb, 1);
    edAbhebungsGebBetrag = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Barabhebungs-Gebühr (Mindestbetrag):"), edAbhebungsGebBetrag, 2);
    edAbhebungsGebProz = Prozent();
    AddItem(QStringLiteral("Barabhebungs-Gebühr (prozentual):"), edAbhebungsGebProz, 3);
    edAuslandsGebProz = Prozent();
    AddItem(QStringLiteral("Auslandsgebühr:"), edAuslandsGebProz, 4);
    // Index and day agree here too: 0 is the blank entry, 31 the last day.
    cbAbrechnungsTag = Combo(Zahlen(1, 31));
    AddItem(QStringLiteral("Abrechnungstag:"), cbAbrechnungsTag, 5);
    edNotrufNummer = Text(50);
    AddItem(QStringLiteral("Notrufnummer:"), edNotrufNummer, 6);
}

void TFrameKreditKarte2v2::ClearFields()
{
    for (TKontoBetragEdit* e : {edJahresGeb, edAbhebungsGebBetrag, edAbhebungsGebProz, edAuslandsGebProz})
        e->setValue(0);
    // Index -1 shows an empty box, as does the blank entry at index 0; code that reads the day has
    // to expect both.
    cbAbrechnungsTag->setCurrentIndex(-1);
    edNotrufNummer->clear();
}

// The two percentage fees are left out, since a currency would overwrite their " %" suffix.
void TFrameKreditKarte2v2::SetWaehrung(const QString& code)
{
    edJahresGeb->SetWaehrung(code);
    edAbhebungsGebBetrag->SetWaehrung(code);
}

// ---- small loan ----

TFrameKleinKreditDaten1v2::TFrameKleinKreditDaten1v2(QWidget* parent) : TKontoFrame(QStringLiteral("FrameKleinKreditDaten1v2"), parent)
{
    edKreditBetrag = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Kredit Betrag:"), edKreditBetrag, 1);
    deVertragsAbschluss = Datum();
    AddItem(QStringLiteral("Vertragsabschluss:"), deVertragsAbschluss, 2);
    auto* laufzeit = new QWidget;
    auto* h = new QHBoxLayout(laufzeit);
    h->setContentsMargins(0, 0, 0, 0);
    edLaufzeit = Ganzzahl(9999);
    // The second argument differs from the investment frame, which passes false, so the two frames
    // need not offer the same units.
    cbLaufzeitTyp = Combo(LaufzeitEinheiten(0, true));
    h->addWidget(edLaufzeit);
    h->addWidget(cbLaufzeitTyp);
    AddItem(QStringLiteral("Laufzeit:"), laufzeit, 3);
    edAnfangsZahlung = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Anfangszahlung:"), edAnfangsZahlung, 4);
    edRegelZahlung = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Regelmäßige Zahlung:"), edRegelZahlung, 5);
    edRestZahlung = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Restzahlung:"), edRestZahlung, 6);
}

// All four amounts are in the same currency, so they change together.
void TFrameKleinKreditDaten1v2::SetWaehrung(const QString& code)
{
    for (TKontoBetragEdit* e : {edKreditBetrag, edAnfangsZahlung, edRegelZahlung, edRestZahlung})
        e->SetWaehrung(code);
}

TFrameKleinKreditDaten2v2::TFrameKleinKreditDaten2v2(QWidget* parent) : TKontoFrame(QStringLiteral("FrameKleinKreditDaten2v2"), parent)
{
    // The total needs a wider range than one amount, because setValue clamps silently: 300
    // payments of 500000 make 150000000, which a limit of 99999999.99 would cut off. Read-only
    // stops typing but not setValue.
    edGesamtBetrag = new TKontoBetragEdit(-kMaxBetrag * 100, kMaxBetrag * 100);
    edGesamtBetrag->setReadOnly(true);
    AddItem(QStringLiteral("Gesamtbetrag:"), edGesamtBetrag, 1);
    cbReferenzkonto = Combo({});
    AddItem(QStringLiteral("Referenzkonto:"), cbReferenzkonto, 2);
    chbxAutoErzeugung = new QCheckBox;
    // Starts disabled and unticked, so it cannot be ticked until it is enabled from outside.
    chbxAutoErzeugung->setEnabled(false);
    AddItem(QStringLiteral("Automatische Erzeugung von Buchungen:"), chbxAutoErzeugung, 3);
    edMwstVorbelegung = Prozent();
    AddItem(QStringLiteral("Mwst. Vorbelegung:"), edMwstVorbelegung, 6);
}

void TFrameKleinKreditDaten2v2::SetWaehrung(const QString& code) { edGesamtBetrag->SetWaehrung(code); }

// ---- TFrameFreistellung ----

TFrameFreistellung::TFrameFreistellung(QWidget* parent) : TKontoFrame(QStringLiteral("FrameFreistellung"), parent)
{
    edFreistellung = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Freistellungsbetrag:"), edFreistellung, 1);
    lbInhaber = new QListWidget;
    // Several owners can be selected at once, with Ctrl or Shift.
    lbInhaber->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddItem(QStringLiteral("Inhaber-Liste:"), lbInhaber, 2);
    // Two columns without headers and without editing, used purely as a display. It starts with
    // one row, so more accounts need a new row count first.
    sgFs = new QTableWidget(1, 2);
    sgFs->horizontalHeader()->hide();
    sgFs->verticalHeader()->hide();
    sgFs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddItem(QStringLiteral("Konten-Liste:"), sgFs, 2);
    // A sum over several accounts can exceed the limit of one amount, hence 100 times the range; a
    // narrower one would show a clamped sum.
    edSumme = new TKontoBetragEdit(0, kMaxBetrag * 100);
    edSumme->setReadOnly(true);
    AddItem(QStringLiteral("Summe:"), edSumme, 2);
}

void TFrameFreistellung::SetWaehrung(const QString& code)
{
    edFreistellung->SetWaehrung(code);
    edSumme->SetWaehrung(code);
}

// ---- TFrameKontoZusatz ----

TFrameKontoZusatz::TFrameKontoZusatz(QWidget* parent) : TKontoFrame(QStringLiteral("FrameKontoZusatz"), parent)
{
    memoBeschreibung = new QPlainTextEdit;
    memoBeschreibung->setObjectName(QStringLiteral("memoBeschreibung"));
    memoBeschreibung->setMaximumHeight(70);
    AddItem(QStringLiteral("Beschreibung: (max. 255 Zeichen)"), memoBeschreibung, 1);
    cbVerrechnungsTyp = Combo({QStringLiteral("nicht als Verrechnungskonto für ein Depot"), QStringLiteral("auch als Verrechnungskonto für ein Depot"),
                               QStringLiteral("nur als Verrechnungskonto für ein Depot")});
    AddItem(QStringLiteral("Verrechnungskonto:"), cbVerrechnungsTyp, 2);
    chbxWarnungMax = new QCheckBox;
    edWarnungMax = new TKontoBetragEdit(-kMaxBetrag, kMaxBetrag);
    AddItem(QStringLiteral("Hinweis, wenn Kontostand über"), chbxWarnungMax, 3);
    // The amount stands below its check box without a caption of its own, so ItemLabel returns
    // null for it. Both share one help number.
    AddItem(QString(), edWarnungMax, 3);
    chbxWarnungMin = new QCheckBox;
    edWarnungMin = new TKontoBetragEdit(-kMaxBetrag, kMaxBetrag);
    AddItem(QStringLiteral("Hinweis, wenn Kontostand unter"), chbxWarnungMin, 4);
    AddItem(QString(), edWarnungMin, 4);
    // Typed tabs and quotes become blanks, and the text keeps its limit.
    connect(memoBeschreibung, &QPlainTextEdit::textChanged, this, [this] {
        QString t = memoBeschreibung->toPlainText();
        // Works on a copy, so the comparison below can tell whether anything was changed.
        QString f = t;
        for (QChar& c : f)
            FilterKeyChar(c);
        if (f.size() > 255)
            f.truncate(255);
        // Rewrites the text only when needed, because setPlainText drops the undo history and puts
        // the cursor at the start. With 300 characters pasted, the first 255 remain and the cursor
        // goes to the end.
        if (f != t) {
            // Without the blocker setPlainText would fire textChanged again, running this handler
            // a second time and emitting another Geaendert for the same input.
            const QSignalBlocker b(memoBeschreibung);
            memoBeschreibung->setPlainText(f);
            memoBeschreibung->moveCursor(QTextCursor::End);
        }
    });
    // Brings a new frame into the same state as a cleared one, above all with the two limit
    // amounts disabled.
    ClearFields();
}

void TFrameKontoZusatz::ClearFields()
{
    memoBeschreibung->clear();
    // Chooses the first entry if there is one; an emptied list gets -1, which means no selection.
    cbVerrechnungsTyp->setCurrentIndex(cbVerrechnungsTyp->count() > 0 ? 0 : -1);
    chbxWarnungMax->setChecked(false);
    chbxWarnungMin->setChecked(false);
    edWarnungMax->setValue(0);
    edWarnungMin->setValue(0);
    // The amounts are disabled to match the boxes unticked above.
    edWarnungMax->setEnabled(false);
    edWarnungMin->setEnabled(false);
}

void TFrameKontoZusatz::SetWaehrung(const QString& code)
{
    edWarnungMax->SetWaehrung(code);
    edWarnungMin->SetWaehrung(code);
}

// Changes the captions of the check boxes; the amount rows below them have none.
void TFrameKontoZusatz::SetDepotModus(bool depot)
{
    ItemLabel(chbxWarnungMax)->setText(depot ? QStringLiteral("Hinweis, wenn Depotstand über") : QStringLiteral("Hinweis, wenn Kontostand über"));
    ItemLabel(chbxWarnungMin)->setText(depot ? QStringLiteral("Hinweis, wenn Depotstand unter") : QStringLiteral("Hinweis, wenn Kontostand unter"));
}

void TFrameKontoZusatz::SetReferenzModus(bool referenz)
{
    ItemLabel(cbVerrechnungsTyp)->setText(referenz ? QStringLiteral("Referenzkonto:") : QStringLiteral("Verrechnungskonto:"));
    // The help number moves with the caption: eventFilter reads the tag at each focus change, so
    // Betreten reports 102 in reference mode and 2 otherwise.
    shell::SetTag(cbVerrechnungsTyp, referenz ? 102 : 2);
}

// ---- chip money card ----

TFrameGeldKarte1v2::TFrameGeldKarte1v2(QWidget* parent) : TKontoFrame(QStringLiteral("FrameGeldKarte1v2"), parent)
{
    lblText = new QLabel(QStringLiteral("Die Daten der <b>Geldkarte</b> werden automatisch von der Karte gelesen!<br>Bitte legen Sie nun die Geldkarte "
                                        "in den Chipkartenleser.<br><br>Falls Sie noch keinen Leser eingerichtet haben, müssen Sie erst den "
                                        "Hersteller-Treiber installieren und können dann mit \"Chipkarten-Leser einrichten\" den Leser auswählen."));
    lblText->setWordWrap(true);
    // Added without AddItem, because plain text needs no help number or focus handling. Without a
    // caption it spans both columns.
    m_form->addRow(lblText);
    btnKartenLeserEinrichtung = new QPushButton(QStringLiteral("Chipkarten-Leser &einrichten"));
    AddItem(QString(), btnKartenLeserEinrichtung, 0);
    btnGeldkarteLesen = new QPushButton(QStringLiteral("Geldkarte au&slesen"));
    AddItem(QString(), btnGeldkarteLesen, 0);
}

// Hides the whole row, so no gap remains between the remaining rows.
void TFrameGeldKarte1v2::SetLesenVisible(bool sichtbar) { SetItemVisible(btnGeldkarteLesen, sichtbar); }

TFrameGeldKarte2v2::TFrameGeldKarte2v2(QWidget* parent) : TKontoFrame(QStringLiteral("FrameGeldKarte2v2"), parent)
{
    auto* nr = new QWidget;
    auto* h = new QHBoxLayout(nr);
    h->setContentsMargins(0, 0, 0, 0);
    // Number and internal id share one row, separated by a slash, so both fall under the holder's
    // help number.
    edGeKaNummer = Text(50, true);
    edGeKaIntId = Text(50, true);
    h->addWidget(edGeKaNummer);
    h->addWidget(new QLabel(QStringLiteral("/")));
    h->addWidget(edGeKaIntId);
    AddItem(QStringLiteral("Karten-Nr./Int. ID:"), nr, 1);
    edGeKaBlz = Text(50, true);
    AddItem(QStringLiteral("BLZ:"), edGeKaBlz, 1);
    edGeKaGueltigBis = Text(50, true);
    AddItem(QStringLiteral("Gültig bis:"), edGeKaGueltigBis, 1);
    auto* betraege = new QWidget;
    auto* b = new QHBoxLayout(betraege);
    b->setContentsMargins(0, 0, 0, 0);
    edBetragMax = new TKontoBetragEdit(-kMaxBetrag, kMaxBetrag);
    edBetragAktuell = new TKontoBetragEdit(-kMaxBetrag, kMaxBetrag);
    b->addWidget(edBetragMax);
    b->addWidget(new QLabel(QStringLiteral("/")));
    b->addWidget(edBetragAktuell);
    AddItem(QStringLiteral("Max./aktueller Betrag:"), betraege, 1);
    edAuftragsLimit = new TKontoBetragEdit(-kMaxBetrag, kMaxBetrag);
    AddItem(QStringLiteral("Auftragslimit:"), edAuftragsLimit, 1);
    edGeKaTyp = Text(50, true);
    AddItem(QStringLiteral("Kartentyp:"), edGeKaTyp, 1);
    // The amounts are shown, not entered: typing is blocked, while setValue still works.
    for (TKontoBetragEdit* e : {edBetragMax, edBetragAktuell, edAuftragsLimit})
        e->setReadOnly(true);
}

void TFrameGeldKarte2v2::ClearFields()
{
    // Empties just the stored code. The suffixes in the amount fields stay until SetWaehrung is
    // called, and that call in turn does not set this member.
    Waehrung.clear();
    for (QLineEdit* e : {edGeKaBlz, edGeKaNummer, edGeKaIntId, edGeKaGueltigBis})
        e->clear();
    for (TKontoBetragEdit* e : {edBetragMax, edBetragAktuell, edAuftragsLimit})
        e->setValue(0);
}

void TFrameGeldKarte2v2::SetWaehrung(const QString& code)
{
    for (TKontoBetragEdit* e : {edBetragMax, edBetragAktuell, edAuftragsLimit})
        e->SetWaehrung(code);
}

// ---- TFrameSparplan ----

TFrameSparplan::TFrameSparplan(QWidget* parent) : TKontoFrame(QStringLiteral("FrameSparplan"), parent)
{
    dtStartVertrag = Datum();
    AddItem(QStringLiteral("Vertragsabschluss:"), dtStartVertrag, 1);
    auto* laufzeit = new QWidget;
    auto* h = new QHBoxLayout(laufzeit);
    h->setContentsMargins(0, 0, 0, 0);
    edLaufzeit = Ganzzahl(9999);
    cbLaufzeitTyp = Combo(LaufzeitEinheiten(206, false));
    h->addWidget(edLaufzeit);
    h->addWidget(cbLaufzeitTyp);
    AddItem(QStringLiteral("Laufzeit:"), laufzeit, 2);
    edRegelZahlung = new TKontoBetragEdit(0, kMaxBetrag);
    AddItem(QStringLiteral("Monatliche Zahlung:"), edRegelZahlung, 3);
    edHabenZins = Prozent();
    AddItem(QStringLiteral("Zinssatz:"), edHabenZins, 4);
    // AddItem connects this result field too, so writing a new text emits Geaendert. A handler
    // that recalculates on Geaendert comes to rest because the same text written again emits
    // nothing.
    edSparplanErgebnis = Text(100, true);
    AddItem(QStringLiteral("Sparplan-Auszahlung:"), edSparplanErgebnis, 5);
    // AddItem only saw the holder and connected neither child, so number and unit are linked here;
    // otherwise a new term would not be reported.
    connect(edLaufzeit, &QSpinBox::valueChanged, this, &TKontoFrame::Geaendert);
    connect(cbLaufzeitTyp, &QComboBox::currentIndexChanged, this, &TKontoFrame::Geaendert);
}

// The monthly payment is the only amount with a suffix here; the payout is plain text and has to
// bring its own currency.
void TFrameSparplan::SetWaehrung(const QString& code) { edRegelZahlung->SetWaehrung(code); }

// ---- TFrameUmsatzParameter ----

TFrameUmsatzParameter::TFrameUmsatzParameter(QWidget* parent) : TKontoFrame(QStringLiteral("FrameUmsatzParameter"), parent)
{
    edMaxZeitraum = Text(50, true);
    AddItem(QStringLiteral("Max. Umsatzzeitraum:"), edMaxZeitraum, 1);
    deLetzteBuchung = Datum();
    AddItem(QStringLiteral("Grenztag:"), deLetzteBuchung, 2);
    // Whole numbers from 0 to 9999; larger values are clamped.
    edUmsatzAnzGrenztag = Ganzzahl(9999);
    AddItem(QStringLiteral("Umsätze am Grenztag:"), edUmsatzAnzGrenztag, 3);
    // Not editable, so the choice is one of the indexes 0 to 2. A new entry belongs at the end if
    // existing indexes are to keep their meaning.
    cbUmsatzVerfahren = Combo({QStringLiteral("Merken durch Zählen"), QStringLiteral("Immer alle Umsätze holen"), QStringLiteral("Immer nur Saldoabfrage")});
    AddItem(QStringLiteral("Verfahren der Abfrage:"), cbUmsatzVerfahren, 4);
    // Index 0 creates no italic bookings; 1 to 4 rise from low to very high accuracy.
    cbAbgleichGenauigkeit = Combo({QStringLiteral("Keine kursiven Buchungen erzeugen"), QStringLiteral("Niedrig"), QStringLiteral("Normal"),
                                   QStringLiteral("Hoch"), QStringLiteral("Sehr hoch")});
    AddItem(QStringLiteral("Abgleichgenauigkeit (Kursive):"), cbAbgleichGenauigkeit, 5);
    cbUmsSammlerSeparat = new QCheckBox;
    AddItem(QStringLiteral("Sammler Rückmeldung einzeln:"), cbUmsSammlerSeparat, 6);
}

} // namespace px::accounts
