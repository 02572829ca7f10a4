/*
 * Runs the shared load, edit, compare and apply cycle of the input pages. LoadFrame fills the page
 * copies of block and items from the record and shows them; the user then edits only those copies,
 * and ApplyFrame writes them back. Each amount field points at a working amount in the page copy:
 * focus-in shows that amount alone, focus-out stores the typed text and shows it together with its
 * items again. The confirm button's enabled state doubles as the answer to whether the page is
 * modified. Kern must be set before LoadFrame, because the block pages dereference it unchecked.
 */
#include "taxview/ui/uSteuerSeite.h"

#include "base/NumberHelpers.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/uSteuerKern.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace px::taxview {

namespace {

// The page's number rules plus a limit on the typed characters; a value set by the page is never
// validated, so the formatted display stays whole.
class TBetragValidator : public QDoubleValidator {
public:
    TBetragValidator(double maximum, QObject* parent) : QDoubleValidator(0, maximum, 2, parent) {}
    int laenge = 0;
    // The length test comes before the number rules, and the separator counts as a character: with
    // laenge 5, "123,45" has six and is refused. Invalid makes the line edit reject the keystroke.
    State validate(QString& text, int& pos) const override
    {
        if (laenge > 0 && text.size() > laenge)
            return Invalid;
        return QDoubleValidator::validate(text, pos);
    }
};

// Rounds to the nearest cent instead of truncating: 19.99 * 100 is slightly below 1999 in binary,
// and a plain cast would give 1998. -0.0 and 0.0 both become 0.
long long Cent(double v)
{
    return std::llround(v * 100);
}

// The refid counts as well: the same amount under another refid is a change.
bool G(const TSteuerBetrag& a, const TSteuerBetrag& b)
{
    return a.refid == b.refid && Cent(a.value) == Cent(b.value);
}

bool G(double a, double b)
{
    return Cent(a) == Cent(b);
}

} // namespace

// A block page learns of changes only through these comparisons. A new field of a block has to be
// added to its overload, or editing that field alone leaves the confirm button disabled. The floor
// drops the time of day, so 30000.25 and 30000.75 are the same birthday.
bool GleichInCent(const TSteuerGrunddaten& a, const TSteuerGrunddaten& b)
{
    // Birthdays are day numbers: whole days matter.
    return a.steuerjahr == b.steuerjahr && a.familienstand == b.familienstand && a.alleinestehend == b.alleinestehend &&
           std::floor(a.geburtstag1) == std::floor(b.geburtstag1) && std::floor(a.geburtstag2) == std::floor(b.geburtstag2) &&
           a.religion1 == b.religion1 && a.religion2 == b.religion2 && a.kinderunter18 == b.kinderunter18 &&
           a.kinderueber18ausb == b.kinderueber18ausb && a.kinderueber18sonst == b.kinderueber18sonst;
}

bool GleichInCent(const TSteuerEinnahmen& a, const TSteuerEinnahmen& b)
{
    return G(a.bruttolohn1, b.bruttolohn1) && G(a.bruttolohn2, b.bruttolohn2) && G(a.lohnsteuer1, b.lohnsteuer1) &&
           G(a.lohnsteuer2, b.lohnsteuer2) && G(a.soli1, b.soli1) && G(a.soli2, b.soli2) && G(a.kirchensteuer1, b.kirchensteuer1) &&
           G(a.kirchensteuer2, b.kirchensteuer2) && a.altersbezuege1 == b.altersbezuege1 && a.altersbezuege2 == b.altersbezuege2 &&
           a.sozialversicherung1 == b.sozialversicherung1 && a.sozialversicherung2 == b.sozialversicherung2 &&
           a.steuerfreizurv1 == b.steuerfreizurv1 && a.steuerfreizurv2 == b.steuerfreizurv2 &&
           a.svfreimitvorsorge1 == b.svfreimitvorsorge1 && a.svfreimitvorsorge2 == b.svfreimitvorsorge2;
}

// Distances, days and trip counts must match exactly, money only to the cent. The two sums are
// compared too, so a differing stored total alone counts as a change.
bool GleichInCent(const TSteuerWerbungskosten& a, const TSteuerWerbungskosten& b)
{
    return a.arbeitkm1 == b.arbeitkm1 && a.arbeitkm2 == b.arbeitkm2 && a.tagemitpkw1 == b.tagemitpkw1 &&
           a.tagemitpkw2 == b.tagemitpkw2 && a.tagemitsonstigem1 == b.tagemitsonstigem1 && a.tagemitsonstigem2 == b.tagemitsonstigem2 &&
           G(a.fahrtenaufwendung1, b.fahrtenaufwendung1) && G(a.fahrtenaufwendung2, b.fahrtenaufwendung2) &&
           a.dienstreisefahrzeug1 == b.dienstreisefahrzeug1 && a.dienstreisefahrzeug2 == b.dienstreisefahrzeug2 &&
           a.dienstreisekm1 == b.dienstreisekm1 && a.dienstreisekm2 == b.dienstreisekm2 && a.dienstreise24h1 == b.dienstreise24h1 &&
           a.dienstreise24h2 == b.dienstreise24h2 && a.dienstreise14h1 == b.dienstreise14h1 && a.dienstreise14h2 == b.dienstreise14h2 &&
           a.dienstreise8h1 == b.dienstreise8h1 && a.dienstreise8h2 == b.dienstreise8h2 && G(a.fahrtkosten1, b.fahrtkosten1) &&
           G(a.fahrtkosten2, b.fahrtkosten2) && G(a.kontofuehrung1, b.kontofuehrung1) && G(a.kontofuehrung2, b.kontofuehrung2) &&
           G(a.arbeitsmittel1, b.arbeitsmittel1) && G(a.arbeitsmittel2, b.arbeitsmittel2) && G(a.berufsverbaende1, b.berufsverbaende1) &&
           G(a.berufsverbaende2, b.berufsverbaende2) && G(a.bewerbung1, b.bewerbung1) && G(a.bewerbung2, b.bewerbung2) &&
           G(a.haushaltumzug1, b.haushaltumzug1) && G(a.haushaltumzug2, b.haushaltumzug2) && G(a.einsatzwechsel1, b.einsatzwechsel1) &&
           G(a.einsatzwechsel2, b.einsatzwechsel2) && G(a.unfall1, b.unfall1) && G(a.unfall2, b.unfall2) &&
           G(a.erstattungen1, b.erstattungen1) && G(a.erstattungen2, b.erstattungen2) && G(a.abschreibungen1, b.abschreibungen1) &&
           G(a.abschreibungen2, b.abschreibungen2) && G(a.summe1, b.summe1) && G(a.summe2, b.summe2);
}

bool GleichInCent(const TSteuerWeitereEinkuenfte& a, const TSteuerWeitereEinkuenfte& b)
{
    return G(a.kapitalsteuerfrei, b.kapitalsteuerfrei) && G(a.werbungskosten, b.werbungskosten) && G(a.selbstarbeit, b.selbstarbeit) &&
           G(a.gewerbe, b.gewerbe) && G(a.landforst, b.landforst) && G(a.vermietung, b.vermietung) && G(a.sonstiges, b.sonstiges) &&
           a.summe == b.summe;
}

bool GleichInCent(const TSteuerSonderausgaben& a, const TSteuerSonderausgaben& b)
{
    return G(a.abziehbar, b.abziehbar) && G(a.spenden, b.spenden) && G(a.schulgeld, b.schulgeld) && G(a.riestereigen, b.riestereigen) &&
           G(a.riesterzulage, b.riesterzulage) && G(a.pflegefreiwillig, b.pflegefreiwillig) && G(a.vskapitalwahl, b.vskapitalwahl) &&
           G(a.vsohnekapitalwahl, b.vsohnekapitalwahl) && G(a.rueruprente, b.rueruprente) && G(a.steuerfreiagbeitrag, b.steuerfreiagbeitrag);
}

bool GleichInCent(const TSteuerWeitereAbzuege& a, const TSteuerWeitereAbzuege& b)
{
    return G(a.agbelastungen, b.agbelastungen) && G(a.andereabzuege, b.andereabzuege) && G(a.vorauszahlungen, b.vorauszahlungen) &&
           G(a.progressionsvb, b.progressionsvb);
}

// Blank text returns 0 without being parsed; for other text 0.0 is handed over as the fallback
// value.
double BetragAusText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? 0.0 : StrToFloatDefTS(t, 0.0);
}

TSteuerSeite::TSteuerSeite(QWidget* parent, int frameType, const QString& titel, bool mitItems)
    : TSteuerFrame(parent, frameType), m_mitItems(mitItems)
{
    // Has to come first: the code below inserts into the layout and uses both buttons.
    BaueRahmen(titel, true);
    SCPanelHelp = new QLabel(this);
    SCPanelHelp->setObjectName(QStringLiteral("SCPanelHelp"));
    SCPanelHelp->setTextFormat(Qt::PlainText);
    SCPanelHelp->setWordWrap(true);
    SCPanelHelp->setMinimumHeight(60);
    SCPanelHelp->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    SCPanelHelp->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px groove %1; }").arg(farbe::Rahmen.name()));
    // The help panel sits between the content and the buttons.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->insertWidget(v->count() - 1, SCPanelHelp);
    // The buttons share the event filter with the amount fields, so that moving the focus to one
    // of them clears the help text.
    for (QPushButton* b : {SCButtonConfirm, SCButtonClose})
        b->installEventFilter(this);
}

// The field keeps only the pointer to the working amount, so that double must stay at its address
// as long as the page lives. The caller still has to place the returned edit in a layout.
QLineEdit* TSteuerSeite::AddBetragFeld(double* eigenerBetrag, int kategorie, int person, double maximum)
{
    auto* e = new QLineEdit(this);
    e->setAlignment(Qt::AlignRight);
    auto* v = new TBetragValidator(maximum, e);
    v->setNotation(QDoubleValidator::StandardNotation);
    v->setLocale(GermanFormats());
    e->setValidator(v);
    e->installEventFilter(this);
    // The lambda captures the index, not a reference to the entry, because a later append may move
    // the list's elements. Entries are never removed, so the index stays valid.
    const int index = int(m_felder.size());
    m_felder.append({e, eigenerBetrag, kategorie, person});
    // textEdited fires for typing but not for setText, so the page's own formatting never reaches
    // this comparison.
    connect(e, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        if (!m_bereit)
            return;
        // Typing compares at once; typing the old value back restores the remembered state.
        const bool anders = std::llround(BetragAusText(text) * 100) != std::llround(*m_felder[index].eigen * 100);
        // The remembered state keeps the button enabled when this field is back at its old value
        // but another part of the page still differs from the record.
        SCButtonConfirm->setEnabled(anders || m_gemerkt);
    });
    return e;
}

void TSteuerSeite::SetFeldLaenge(QLineEdit* feld, int laenge)
{
    // The validator class has no Q_OBJECT, so qobject_cast could not tell it from its base.
    // Removing const is allowed because AddBetragFeld created the object non-const. A field with
    // another validator, or none, is left alone.
    if (auto* v = dynamic_cast<const TBetragValidator*>(feld->validator()))
        const_cast<TBetragValidator*>(v)->laenge = laenge;
}

int TSteuerSeite::FeldIndex(QObject* o) const
{
    for (int i = 0; i < m_felder.size(); ++i)
        if (m_felder[i].edit == o)
            return i;
    return -1;
}

// With an own amount of 100 and items of 50 this gives 150. A category of 0 or less shows the own
// amount only.
double TSteuerSeite::AngezeigterBetrag(int i) const
{
    const TBetragFeld& f = m_felder[i];
    double summe = *f.eigen;
    if (m_mitItems && f.kategorie > 0 && Kern)
        summe += SumSteuerItems(const_cast<TSteuerItemList*>(&SeitenItems), f.kategorie, f.person, Kern->jahr);
    return summe;
}

void TSteuerSeite::Anzeigen()
{
    // The focused field is skipped because it holds the text being typed; rewriting it would
    // discard the input.
    for (int i = 0; i < m_felder.size(); ++i)
        if (!m_felder[i].edit->hasFocus())
            m_felder[i].edit->setText(FormatGeld(AngezeigterBetrag(i)));
}

bool TSteuerSeite::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        const int i = FeldIndex(o);
        if (i >= 0) {
            QLineEdit* ed = m_felder[i].edit;
            QLocale de = GermanFormats();
            de.setNumberOptions(QLocale::OmitGroupSeparator);
            // Replaces the displayed total by the own amount. If the total stayed, leaving the
            // field would store it as the own amount: own 100 plus items 50 would be stored as 150
            // and then shown as 200.
            ed->setText(de.toString(*m_felder[i].eigen, 'f', 2));
            ed->selectAll();
            SetFocusColor(ed);
        } else if (qobject_cast<QPushButton*>(o)) {
            SCPanelHelp->clear();
        }
    } else if (e->type() == QEvent::FocusOut) {
        const int i = FeldIndex(o);
        if (i >= 0)
            FeldVerlassen(i);
    }
    // The event is passed on so that the widget still does its own focus handling.
    return TSteuerFrame::eventFilter(o, e);
}

// The text must be read before setText replaces it with the formatted total. The field is set
// directly because Anzeigen skips one that still reports focus, and Compare comes last since it
// needs the stored amount.
void TSteuerSeite::FeldVerlassen(int i)
{
    QLineEdit* ed = m_felder[i].edit;
    *m_felder[i].eigen = BetragAusText(ed->text());
    SetNormalColor(ed);
    ed->setText(FormatGeld(AngezeigterBetrag(i)));
    Anzeigen();
    Compare();
}

void TSteuerSeite::LoadFrame()
{
    // While this is false, Compare and the typing handler return early, so signals raised during
    // filling cannot enable the button from half-loaded data.
    m_bereit = false;
    m_itemsGeaendert = false;
    BlockLaden();
    if (m_mitItems && Kern)
        CopySteuerListItems(&Kern->items, &SeitenItems);
    Fuellen();
    Anzeigen();
    m_bereit = true;
    SCButtonConfirm->setEnabled(false);
    m_gemerkt = false;
    if (!m_felder.isEmpty())
        m_felder.first().edit->setFocus();
}

bool TSteuerSeite::IsModified() const
{
    // This also covers text typed into a field that has not been left yet, which the block copy
    // does not contain.
    return SCButtonConfirm->isEnabled();
}

void TSteuerSeite::Compare()
{
    if (!m_bereit)
        return;
    // Item changes are tracked by a flag, not by content: once set it keeps the page modified
    // until the next load or apply, even if the items are edited back.
    const bool anders = m_itemsGeaendert || !BlockGleich();
    SCButtonConfirm->setEnabled(anders);
    m_gemerkt = anders;
}

// After a cancelled dialog the flag stays as it was, so earlier item changes still count.
void TSteuerSeite::NachItemDialog(bool ok)
{
    if (ok) {
        m_itemsGeaendert = true;
        Anzeigen();
    }
    m_bereit = true;
    Compare();
}

// Writes the amounts as FeldVerlassen last stored them; text in a field that still has the focus
// is not read here. It performs no checks and always reports success.
bool TSteuerSeite::ApplyFrame()
{
    BlockSchreiben();
    if (m_mitItems && Kern)
        CopySteuerListItems(&SeitenItems, &Kern->items);
    SCButtonConfirm->setEnabled(false);
    m_gemerkt = false;
    m_itemsGeaendert = false;
    return true;
}

} // namespace px::taxview
