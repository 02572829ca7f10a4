/*
 * Edits the commuting and business trip fields of the shared income-related expenses record, one
 * column per person. The constructor builds rows of number fields, amount fields and vehicle
 * lists; Fuellen moves Kopie into them, and a change or a loss of focus runs Lesen and then
 * Compare. Since the record also holds fields that are not this page's, BlockGleich and
 * BlockSchreiben go through KopiereFahrten, which touches only the page's own. TGanzzahlFeld
 * supplies the number entry with a unit suffix and a limit on typed characters.
 */
#include "taxview/ui/pages/FahrtenFrame.h"

#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerKonstanten.h"
#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/pages/uSeitenArbeit.h"
#include "taxview/ui/pages/uSteuerDetails.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace px::taxview {

namespace {

// Page id handed to SetzeFeldHilfe together with a running field index.
constexpr int kSeite = frmt_fahrten;

// The fields this page owns, from the distance to the 8-hour days; the computed costs are not shown.
void KopiereFahrten(const TSteuerWerbungskosten& von, TSteuerWerbungskosten& nach)
{
    // This list defines what the page owns. A field missing here would be neither noticed as
    // changed by BlockGleich nor saved by BlockSchreiben, even if Lesen reads it.
    nach.arbeitkm1 = von.arbeitkm1;
    nach.arbeitkm2 = von.arbeitkm2;
    nach.tagemitpkw1 = von.tagemitpkw1;
    nach.tagemitpkw2 = von.tagemitpkw2;
    nach.tagemitsonstigem1 = von.tagemitsonstigem1;
    nach.tagemitsonstigem2 = von.tagemitsonstigem2;
    nach.fahrtenaufwendung1 = von.fahrtenaufwendung1;
    nach.fahrtenaufwendung2 = von.fahrtenaufwendung2;
    nach.dienstreisefahrzeug1 = von.dienstreisefahrzeug1;
    nach.dienstreisefahrzeug2 = von.dienstreisefahrzeug2;
    nach.dienstreisekm1 = von.dienstreisekm1;
    nach.dienstreisekm2 = von.dienstreisekm2;
    nach.dienstreise24h1 = von.dienstreise24h1;
    nach.dienstreise24h2 = von.dienstreise24h2;
    nach.dienstreise14h1 = von.dienstreise14h1;
    nach.dienstreise14h2 = von.dienstreise14h2;
    nach.dienstreise8h1 = von.dienstreise8h1;
    nach.dienstreise8h2 = von.dienstreise8h2;
}

} // namespace

// ---- whole-number field ----

TGanzzahlFeld::TGanzzahlFeld(const QString& einheit, int maximum, int laenge, QWidget* parent)
    : QDoubleSpinBox(parent), m_laenge(laenge)
{
    setLocale(GermanFormats());
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight);
    // Two decimals are accepted although the unit counts whole numbers; Ganzzahl cuts the fraction
    // when the value is read.
    setDecimals(2);
    setRange(0, maximum);
    setSuffix(QStringLiteral(" ") + einheit);
    // valueChanged fires on each keystroke, so the page compares while the user is still typing.
    setKeyboardTracking(true);
}

// Shows the shortest form, 12 as "12" and 12.5 as "12,5". Group separators are left out because
// validate counts every character: "12.345" would use up six places instead of five.
QString TGanzzahlFeld::textFromValue(double v) const
{
    QLocale de = GermanFormats();
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'f', QLocale::FloatingPointShortest);
}

double TGanzzahlFeld::valueFromText(const QString& text) const
{
    QString t = text;
    t.remove(suffix());
    t = t.trimmed();
    return t.isEmpty() ? 0.0 : GermanFormats().toDouble(t);
}

// Judges the text without its suffix. Empty text is Intermediate, so the user can clear the field
// before typing a new number. The length limit counts the comma too: with m_laenge 3, "1,5" passes
// and "12,5" is refused. With a maximum of 365, "36" is accepted and "366" is Invalid, so its last
// digit cannot be typed.
QValidator::State TGanzzahlFeld::validate(QString& text, int& pos) const
{
    QString t = text;
    t.remove(suffix());
    t = t.trimmed();
    if (t.isEmpty())
        return QValidator::Intermediate;
    if (t.size() > m_laenge)
        return QValidator::Invalid;
    bool ok = false;
    const double v = GermanFormats().toDouble(t, &ok);
    // A number ending in a comma may still be waiting for its decimals, so it is not refused even
    // if it does not parse yet.
    if (!ok)
        return t.endsWith(QLatin1Char(',')) ? QValidator::Intermediate : QValidator::Invalid;
    if (t.contains(QLatin1Char(',')) && t.section(QLatin1Char(','), 1).size() > decimals())
        return QValidator::Invalid;
    Q_UNUSED(pos);
    return v <= maximum() && v >= 0 ? QValidator::Acceptable : QValidator::Invalid;
}

// ---- the page ----

TFahrtenFrame::TFahrtenFrame(QWidget* parent)
    : TSteuerBlockSeite(parent, frmt_fahrten, QStringLiteral("Fahrten und Dienstreisen"), true)
{
    setObjectName(QStringLiteral("FahrtenFrame"));
    auto* inhalt = new QWidget(this);
    QGridLayout* g = SpaltenRaster(inhalt, 1, 3);
    // Asked for the year each time it is called rather than once here, because Kern may be unset
    // during construction; 0 stands for no year.
    const auto jahr = [this] { return Kern ? Kern->jahr : 0; };
    int tab = 0;
    int zeile = 1;
    const auto ueberschrift = [&](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), inhalt);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        g->addWidget(l, zeile++, 0, 1, 4);
    };
    // Builds one row with a field for each person and stores both in the members passed by
    // reference. Both get consecutive help indexes, so the order of the calls below fixes the
    // numbering. Being in m_zahlen is what makes eventFilter handle a field; being in m_frau lets
    // Fuellen disable it for an unmarried taxpayer.
    const auto zahlen = [&](const char* label, const QString& einheit, int maximum, int laenge, TGanzzahlFeld*& m, TGanzzahlFeld*& f) {
        m = new TGanzzahlFeld(einheit, maximum, laenge, inhalt);
        f = new TGanzzahlFeld(einheit, maximum, laenge, inhalt);
        for (TGanzzahlFeld* x : {m, f}) {
            SetzeFeldHilfe(x, SCPanelHelp, kSeite, tab++, jahr);
            x->installEventFilter(this);
            m_zahlen.append(x);
            connect(x, &QDoubleSpinBox::valueChanged, this, [this] {
                // Lesen copies every field at once, so running it while the fields are only partly
                // filled would overwrite Kopie with values not yet shown.
                if (!Bereit())
                    return;
                Lesen();
                Compare();
            });
        }
        m_frau.append(f);
        g->addWidget(FeldLabel(QString::fromUtf8(label), m, inhalt), zeile, 0);
        g->addWidget(m, zeile, 1);
        g->addWidget(f, zeile, 3);
        ++zeile;
    };
    const QString km = QStringLiteral("km"), tage = QStringLiteral("Tage");

    ueberschrift("Entfernungspauschale");
    zahlen("&Einfache Entfernung, volle km:", km, 1000, 3, dxCurEdtEntfernungMann, dxCurEdtEntfernungFrau);
    zahlen("Tage &Pkw-Nutzung", tage, 365, 3, dxCurEdtPKWTageMann, dxCurEdtPKWTageFrau);
    zahlen("Tage andere &Verkehrsmittel", tage, 365, 3, dxCurEdtAndereTageMann, dxCurEdtAndereTageFrau);
    // The amount is bound by its address in Kopie, and neither Fuellen nor Lesen handles it.
    dxCurEdtFahrtenAufwendMann = AddBetragFeld(&Kopie.fahrtenaufwendung1.value, 307, 1, 1000000);
    SetFeldLaenge(dxCurEdtFahrtenAufwendMann, 9);
    SetzeFeldHilfe(dxCurEdtFahrtenAufwendMann, SCPanelHelp, kSeite, tab++, jahr);
    SCButton307 = ItemKnopf(inhalt, 307, SCPanelHelp);
    // The item button takes up one index: the first person's amount has 6, the button 7 and the
    // spouse's amount 8.
    ++tab;
    // The commuting page opens the list without the on-top flag.
    connect(SCButton307, &QPushButton::clicked, this, [this] { ItemListeZeigen(this, 307, true, false); });
    dxCurEdtFahrtenAufwendFrau = AddBetragFeld(&Kopie.fahrtenaufwendung2.value, 307, 2, 1000000);
    SetFeldLaenge(dxCurEdtFahrtenAufwendFrau, 9);
    SetzeFeldHilfe(dxCurEdtFahrtenAufwendFrau, SCPanelHelp, kSeite, tab++, jahr);
    m_frau.append(dxCurEdtFahrtenAufwendFrau);
    g->addWidget(FeldLabel(QStringLiteral("&Tatsächl. Kosten für öffentl. Verkehrsmittel:"), dxCurEdtFahrtenAufwendMann, inhalt), zeile, 0);
    g->addWidget(dxCurEdtFahrtenAufwendMann, zeile, 1);
    g->addWidget(SCButton307, zeile, 2);
    g->addWidget(dxCurEdtFahrtenAufwendFrau, zeile, 3);
    ++zeile;

    ueberschrift("Dienstreisen");
    SCCmbBFahrzeugMann = new QComboBox(inhalt);
    SCCmbBFahrzeugFrau = new QComboBox(inhalt);
    for (QComboBox* c : {SCCmbBFahrzeugMann, SCCmbBFahrzeugFrau}) {
        // Entries are added in code order from 0 to 5, so the list index is the vehicle code.
        // Fuellen and Lesen depend on that.
        for (int code = 0; code <= 5; ++code)
            c->addItem(GetFahrzeug(code).name);
        SetzeFeldHilfe(c, SCPanelHelp, kSeite, tab++, jahr);
        c->installEventFilter(this);
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!Bereit())
                return;
            Lesen();
            Compare();
        });
    }
    m_frau.append(SCCmbBFahrzeugFrau);
    g->addWidget(FeldLabel(QStringLiteral("Benutztes &Fahrzeug:"), SCCmbBFahrzeugMann, inhalt), zeile, 0);
    g->addWidget(SCCmbBFahrzeugMann, zeile, 1);
    g->addWidget(SCCmbBFahrzeugFrau, zeile, 3);
    ++zeile;
    zahlen("&Gefahrene Kilometer:", km, 100000, 5, dxCurEdtDienstKmMann, dxCurEdtDienstKmFrau);

    ueberschrift("Verpflegungspauschale");
    // The absence days allow at most 356, the commuting days 365, as the form always did.
    zahlen("für Abwesenheit über &24 Stunden:", tage, 356, 3, dxCurEdtDienst24hMann, dxCurEdtDienst24hFrau);
    zahlen("für Abwesenheit über &14 Stunden:", tage, 356, 3, dxCurEdtDienst14hMann, dxCurEdtDienst14hFrau);
    zahlen("für Abwesenheit über  &8 Stunden:", tage, 356, 3, dxCurEdtDienst8hMann, dxCurEdtDienst8hFrau);
    Inhalt->addWidget(inhalt);
    Inhalt->addStretch();
// Derives the object name from the member name, so the two cannot drift apart when a member is
// renamed.
#define PX_NAME(w) w->setObjectName(QStringLiteral(#w))
    PX_NAME(dxCurEdtEntfernungMann); PX_NAME(dxCurEdtEntfernungFrau); PX_NAME(dxCurEdtPKWTageMann); PX_NAME(dxCurEdtPKWTageFrau);
    PX_NAME(dxCurEdtAndereTageMann); PX_NAME(dxCurEdtAndereTageFrau); PX_NAME(dxCurEdtFahrtenAufwendMann);
    PX_NAME(dxCurEdtFahrtenAufwendFrau); PX_NAME(SCCmbBFahrzeugMann); PX_NAME(SCCmbBFahrzeugFrau); PX_NAME(dxCurEdtDienstKmMann);
    PX_NAME(dxCurEdtDienstKmFrau); PX_NAME(dxCurEdtDienst24hMann); PX_NAME(dxCurEdtDienst24hFrau); PX_NAME(dxCurEdtDienst14hMann);
    PX_NAME(dxCurEdtDienst14hFrau); PX_NAME(dxCurEdtDienst8hMann); PX_NAME(dxCurEdtDienst8hFrau);
#undef PX_NAME
    HilfeTaste(this, QStringLiteral("FahrtenFrame"));
    StyleFrame(this);
}

void TFahrtenFrame::LoadFrame()
{
    TSteuerBlockSeite::LoadFrame();
    // The page starts at the distance, not at its first amount field.
    dxCurEdtEntfernungMann->setFocus();
}

// Shows Kopie in the fields. The spouse's values are filled in even when her fields are disabled,
// so Lesen gets them back unchanged and they survive a change of marital status.
void TFahrtenFrame::Fuellen()
{
    const struct {
        TGanzzahlFeld* feld;
        std::int32_t wert;
    } zahlen[] = {{dxCurEdtEntfernungMann, Kopie.arbeitkm1},   {dxCurEdtEntfernungFrau, Kopie.arbeitkm2},
                  {dxCurEdtPKWTageMann, Kopie.tagemitpkw1},     {dxCurEdtPKWTageFrau, Kopie.tagemitpkw2},
                  {dxCurEdtAndereTageMann, Kopie.tagemitsonstigem1}, {dxCurEdtAndereTageFrau, Kopie.tagemitsonstigem2},
                  {dxCurEdtDienstKmMann, Kopie.dienstreisekm1}, {dxCurEdtDienstKmFrau, Kopie.dienstreisekm2},
                  {dxCurEdtDienst24hMann, Kopie.dienstreise24h1}, {dxCurEdtDienst24hFrau, Kopie.dienstreise24h2},
                  {dxCurEdtDienst14hMann, Kopie.dienstreise14h1}, {dxCurEdtDienst14hFrau, Kopie.dienstreise14h2},
                  {dxCurEdtDienst8hMann, Kopie.dienstreise8h1}, {dxCurEdtDienst8hFrau, Kopie.dienstreise8h2}};
    for (const auto& z : zahlen)
        z.feld->setValue(z.wert);
    // A stored code above 5 has no list entry and is shown as entry 0.
    SCCmbBFahrzeugMann->setCurrentIndex(Kopie.dienstreisefahrzeug1 <= 5 ? Kopie.dienstreisefahrzeug1 : 0);
    SCCmbBFahrzeugFrau->setCurrentIndex(Kopie.dienstreisefahrzeug2 <= 5 ? Kopie.dienstreisefahrzeug2 : 0);
    const bool verheiratet = Kern && Kern->fall.Verheiratet();
    for (QWidget* w : m_frau)
        w->setEnabled(verheiratet);
}

// Takes all number fields and vehicle lists back into Kopie; a typed 12,75 becomes 12 through
// Ganzzahl.
void TFahrtenFrame::Lesen()
{
    Kopie.arbeitkm1 = dxCurEdtEntfernungMann->Ganzzahl();
    Kopie.arbeitkm2 = dxCurEdtEntfernungFrau->Ganzzahl();
    Kopie.tagemitpkw1 = dxCurEdtPKWTageMann->Ganzzahl();
    Kopie.tagemitpkw2 = dxCurEdtPKWTageFrau->Ganzzahl();
    Kopie.tagemitsonstigem1 = dxCurEdtAndereTageMann->Ganzzahl();
    Kopie.tagemitsonstigem2 = dxCurEdtAndereTageFrau->Ganzzahl();
    // A list without a selection reports -1, which the cast would turn into 255; max makes it 0.
    Kopie.dienstreisefahrzeug1 = std::uint8_t(std::max(0, SCCmbBFahrzeugMann->currentIndex()));
    Kopie.dienstreisefahrzeug2 = std::uint8_t(std::max(0, SCCmbBFahrzeugFrau->currentIndex()));
    Kopie.dienstreisekm1 = dxCurEdtDienstKmMann->Ganzzahl();
    Kopie.dienstreisekm2 = dxCurEdtDienstKmFrau->Ganzzahl();
    Kopie.dienstreise24h1 = dxCurEdtDienst24hMann->Ganzzahl();
    Kopie.dienstreise24h2 = dxCurEdtDienst24hFrau->Ganzzahl();
    Kopie.dienstreise14h1 = dxCurEdtDienst14hMann->Ganzzahl();
    Kopie.dienstreise14h2 = dxCurEdtDienst14hFrau->Ganzzahl();
    Kopie.dienstreise8h1 = dxCurEdtDienst8hMann->Ganzzahl();
    Kopie.dienstreise8h2 = dxCurEdtDienst8hFrau->Ganzzahl();
}

// Lays the page's fields over a copy of the stored record and compares that copy with the
// original. All other fields are equal by construction, so only a difference in this page's fields
// can make the result false. Kern must be set.
bool TFahrtenFrame::BlockGleich() const
{
    TSteuerWerbungskosten a = Kern->fall.werbungskosten;
    KopiereFahrten(Kopie, a);
    return GleichInCent(a, Kern->fall.werbungskosten);
}

// Writes only this page's fields, so values that other pages keep in the same record are not
// replaced by those in Kopie. Kern must be set.
void TFahrtenFrame::BlockSchreiben()
{
    KopiereFahrten(Kopie, Kern->fall.werbungskosten);
}

bool TFahrtenFrame::eventFilter(QObject* o, QEvent* e)
{
    // For an object that is not a number field the cast gives null, which is never in m_zahlen, so
    // the test goes on to the two vehicle lists.
    if (m_zahlen.contains(qobject_cast<TGanzzahlFeld*>(o)) || o == SCCmbBFahrzeugMann || o == SCCmbBFahrzeugFrau) {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn) {
            SetFocusColor(w);
        } else if (e->type() == QEvent::FocusOut) {
            SetNormalColor(w);
            // Leaving a field reads the page once more, even if no value changed.
            if (Bereit()) {
                Lesen();
                Compare();
            }
        }
    }
    // The event is passed on in every case, so the base class still sees the focus changes handled
    // above.
    return TSteuerBlockSeite::eventFilter(o, e);
}

} // namespace px::taxview
