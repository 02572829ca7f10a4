/*
 * Edits the basic tax data: year, marital status, children, birthdays and church tax rates.
 * Fuellen shows Kopie in the fields, and user changes run through Vergleichen, which calls Lesen
 * and Compare only while both birthdays are valid dates. A change of marital status first lets
 * Schalten enable or disable the dependent fields, because Lesen looks at their state. A change of
 * year is confirmed at once instead of waiting for the button. ApplyFrame repeats the date check
 * and limits the number of children before the base class applies the page.
 */
#include "taxview/ui/pages/GrunddatenFrame.h"

#include "base/NumberDate.h"
#include "taxview/core/uSteuerBerechnung.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerKern.h"
#include "taxview/ui/uSteuerStyle.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace px::taxview {

namespace {

const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");
// Highest spin position, counted in half children: 23 stands for 11,5.
constexpr int kKinderPositionen = 23;

QLabel* Fett(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = SteuerFont();
    f.setBold(true);
    l->setFont(f);
    l->setProperty("tag", 1);
    return l;
}

// Maps the stored rate to the list entries "keine", "8 %" and "9 %"; KircheLesen is the way back,
// so both must follow the order in which the constructor adds the entries.
void KircheSetzen(QComboBox* c, int satz)
{
    // Rates this page never writes show nothing and stay as stored.
    if (satz == 8)
        c->setCurrentIndex(1);
    else if (satz == 9)
        c->setCurrentIndex(2);
    else if (satz < 1)
        c->setCurrentIndex(0);
    else
        c->setCurrentIndex(-1);
}

// With no entry selected the previous rate is returned, so a rate the list cannot show survives a
// round trip through the page.
int KircheLesen(const QComboBox* c, int bisher)
{
    switch (c->currentIndex()) {
    case 0: return 0;
    case 1: return 8;
    case 2: return 9;
    default: return bisher;
    }
}

} // namespace

QString ZuVieleKinderText()
{
    return QStringLiteral("Berechnung funktioniert nicht bei mehr als %1 Kindern.\r\nBitte reduzieren Sie den Eintrag.").arg(kMaxKinder);
}

// Children are stored in tenths, so 5 is half a child. Each group is rounded up to whole children
// on its own before adding: 5, 15 and 0 give 1 + 2 + 0 = 3, although the plain sum is only 2.
int KinderAnzahl(const TSteuerGrunddaten& g)
{
    return (g.kinderunter18 + 5) / 10 + (g.kinderueber18ausb + 5) / 10 + (g.kinderueber18sonst + 5) / 10;
}

// ---- spin ----

TSteuerSpin::TSteuerSpin(QWidget* parent, bool halbe) : QSpinBox(parent), m_halbe(halbe)
{
    // The children are counted in halves and only stepped; a year may be typed, and counts once
    // it is complete (Enter or leaving the field).
    lineEdit()->setReadOnly(halbe);
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight);
    if (halbe)
        setRange(0, kKinderPositionen);
}

// A number inside the range but not in the list stays Intermediate: with 10 and 12 listed, 11 can
// be typed but does not become the value. An empty list leaves the check to QSpinBox.
QValidator::State TSteuerSpin::validate(QString& text, int& pos) const
{
    QValidator::State s = QSpinBox::validate(text, pos);
    if (s == QValidator::Acceptable && !m_werte.isEmpty() && !m_werte.contains(valueFromText(text)))
        s = QValidator::Intermediate;
    return s;
}

// Sorts and removes duplicates because stepBy searches with lower_bound, and a repeated value
// would make a step appear to do nothing. Callers may pass any order; Fuellen appends the stored
// year, which can already be in the list.
void TSteuerSpin::SetWerte(QList<int> werte)
{
    std::sort(werte.begin(), werte.end());
    werte.erase(std::unique(werte.begin(), werte.end()), werte.end());
    m_werte = std::move(werte);
}

// Steps through m_werte instead of by one when a list is set. With 10, 12 and 15 listed, a step up
// from 12 gives 15 and a step down gives 10. From the unlisted 11 the search lands on 12, so a
// step up must advance one place less and gives 12, while a step down gives 10.
void TSteuerSpin::stepBy(int steps)
{
    if (m_werte.isEmpty()) {
        QSpinBox::stepBy(steps);
        return;
    }
    // The next listed value in the step's direction; a step past the last one stays.
    int i = int(std::lower_bound(m_werte.begin(), m_werte.end(), value()) - m_werte.begin());
    if (steps < 0)
        i = std::max(0, i + steps);
    else if (steps > 0)
        i = std::min(int(m_werte.size()) - 1, i < m_werte.size() && m_werte[i] == value() ? i + steps : i + steps - 1);
    setValue(m_werte[i]);
}

// In half mode the value counts halves, so 3 is shown as "1,5" and 4 as "2"; otherwise the number
// is shown as it is.
QString TSteuerSpin::textFromValue(int value) const
{
    if (!m_halbe)
        return QString::number(value);
    if (value < 1)
        return QStringLiteral("0");
    return GermanFormats().toString(value / 2.0, 'f', value % 2 ? 1 : 0);
}

// ---- birthday ----

TGeburtstagEdit::TGeburtstagEdit(QWidget* parent) : QLineEdit(parent)
{
    // Ten characters are exactly the length of a date in kDatumFormat.
    setMaxLength(10);
    m_popup = new QWidget(this, Qt::Popup);
    m_kalender = new QCalendarWidget(m_popup);
    m_kalender->setFirstDayOfWeek(Qt::Monday);
    m_kalender->setLocale(GermanFormats());
    auto* l = new QVBoxLayout(m_popup);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(m_kalender);
    connect(m_kalender, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        m_popup->hide();
        // Setting text from code does not raise textEdited, so the change has to be announced by
        // hand.
        SetDatum(d);
        emit Geaendert();
    });
    QAction* auf = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(auf, &QAction::triggered, this, &TGeburtstagEdit::DropDown);
    // textEdited comes only from user input, so filling the field through SetDatum does not count
    // as a change.
    connect(this, &QLineEdit::textEdited, this, &TGeburtstagEdit::Geaendert);
}

// Makes room for a full date, the arrow icon and the frame, so a narrow layout cannot cut off the
// last digits of the year.
QSize TGeburtstagEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    const QMargins m = textMargins();
    const int knopf = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 8;
    const int rahmen = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 8;
    s.setWidth(std::max(s.width(), fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + m.left() + m.right() + knopf + rahmen));
    return s;
}

QSize TGeburtstagEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    s.setWidth(std::max(s.width(), minimumSizeHint().width()));
    return s;
}

// Demands all ten characters, so a date still being typed is invalid: "1.2.2000" gives no date.
// "31.02.2000" has the length but is no calendar day and is invalid too.
QDate TGeburtstagEdit::Datum() const
{
    const QString t = text().trimmed();
    return t.size() == 10 ? QDate::fromString(t, kDatumFormat) : QDate();
}

// An invalid date formats to an empty string and so clears the field.
void TGeburtstagEdit::SetDatum(const QDate& d)
{
    setText(d.toString(kDatumFormat));
}

void TGeburtstagEdit::DropDown()
{
    const QDate d = Datum();
    // With incomplete text in the field, the calendar opens at the last remembered date instead.
    m_kalender->setSelectedDate(d.isValid() ? d : Gemerkt);
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

void TGeburtstagEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Opening the calendar can take the focus from the field. Unfinished text must not be replaced
    // then, as the user is about to pick a date.
    if (m_popup->isVisible())
        return;
    // A field left without a valid date gets the default birthday, so the page does not stay
    // blocked in Vergleichen.
    if (!Gueltig()) {
        SetDatum(dateFromDayNumber(kGeburtstagStandard));
        emit Geaendert();
    }
}

void TGeburtstagEdit::keyPressEvent(QKeyEvent* e)
{
    // Escape brings back Gemerkt. Lesen renews that date each time it runs, so this is the last
    // date taken over, not necessarily the one loaded. The key is not passed on to the base class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        SetDatum(Gemerkt);
        emit Geaendert();
        return;
    }
    if ((e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier) || e->key() == Qt::Key_F4) {
        DropDown();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---- page ----

TGrunddatenFrame::TGrunddatenFrame(QWidget* parent)
    : TSteuerBlockSeite(parent, frmt_grunddaten, QStringLiteral("Grunddaten"), false)
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    int zeile = 0;

    SCSpinButtonYear = new TSteuerSpin(this, false);
    SCSpinButtonYear->setObjectName(QStringLiteral("SCSpinButtonYear"));
    SCEditYear = static_cast<TSteuerSpin*>(SCSpinButtonYear)->Edit();
    SCEditYear->setObjectName(QStringLiteral("SCEditYear"));
    auto* lJahr = Fett(QStringLiteral("S&teuerjahr:"), this);
    lJahr->setBuddy(SCSpinButtonYear);
    g->addWidget(lJahr, zeile, 0);
    g->addWidget(SCSpinButtonYear, zeile++, 1);

    SCCmbBFamilienstand = new QComboBox(this);
    SCCmbBFamilienstand->setObjectName(QStringLiteral("SCCmbBFamilienstand"));
    auto* lStand = Fett(QStringLiteral("&Familienstand:"), this);
    lStand->setBuddy(SCCmbBFamilienstand);
    g->addWidget(lStand, zeile, 0);
    g->addWidget(SCCmbBFamilienstand, zeile++, 1);

    GroupBoxAlleine = new QGroupBox(QStringLiteral(" &allein stehend? "), this);
    GroupBoxAlleine->setObjectName(QStringLiteral("GroupBoxAlleine"));
    SCRBtnAlleineJa = new QRadioButton(QStringLiteral("ja"), GroupBoxAlleine);
    SCRBtnAlleineNein = new QRadioButton(QStringLiteral("nein"), GroupBoxAlleine);
    // The explicit group lets Schalten suspend exclusivity for both buttons, and gives one signal
    // for a click on either.
    m_alleine = new QButtonGroup(this);
    m_alleine->addButton(SCRBtnAlleineJa);
    m_alleine->addButton(SCRBtnAlleineNein);
    auto* gh = new QHBoxLayout(GroupBoxAlleine);
    gh->addWidget(SCRBtnAlleineJa);
    gh->addWidget(SCRBtnAlleineNein);
    gh->addStretch();
    g->addWidget(GroupBoxAlleine, zeile++, 0, 1, 2);

    g->addWidget(Fett(QStringLiteral("steuerlich zu berücksichtigende Kinder"), this), zeile++, 0, 1, 4);
    // Each row holds the address of a member pointer, so the loop below can create the three
    // fields and store them in their members.
    const struct {
        const char* label;
        TSteuerSpin** spin;
        const char* name;
    } kinder[] = {{"unter 18 &Jahre:", &SCSpinBtnUnter18, "SCEditUnter18"},
                  {"über 18 in Ausbildung und auswärtig u&ntergebracht:", &SCSpinBtnUeber18Ausbildung, "SCEditUeber18Ausbildung"},
                  {"über 18, andere G&ründe:", &SCSpinBtnUeber18Sonstiges, "SCEditUeber18Sonstiges"}};
    for (const auto& k : kinder) {
        *k.spin = new TSteuerSpin(this, true);
        (*k.spin)->setObjectName(QString::fromLatin1(k.name));
        auto* l = new QLabel(QString::fromUtf8(k.label), this);
        // The long one takes two lines: in one it would push the spouse's column out of the window.
        l->setWordWrap(true);
        l->setBuddy(*k.spin);
        g->addWidget(l, zeile, 0);
        g->addWidget(*k.spin, zeile++, 1);
    }

    g->addWidget(Fett(QStringLiteral("Steuerpflichtiger/Ehemann"), this), zeile, 1, 1, 2);
    g->addWidget(Fett(QStringLiteral("Ehefrau"), this), zeile++, 3);
    SCPopupCalendarGeburtMann = new TGeburtstagEdit(this);
    SCPopupCalendarGeburtMann->setObjectName(QStringLiteral("SCPopupCalendarGeburtMann"));
    SCPopupCalendarGeburtFrau = new TGeburtstagEdit(this);
    SCPopupCalendarGeburtFrau->setObjectName(QStringLiteral("SCPopupCalendarGeburtFrau"));
    auto* lGeb = new QLabel(QStringLiteral("&Geburtstag:"), this);
    lGeb->setBuddy(SCPopupCalendarGeburtMann);
    auto* lGebFrau = new QLabel(QStringLiteral("Geb&urtstag:"), this);
    lGebFrau->setBuddy(SCPopupCalendarGeburtFrau);
    g->addWidget(lGeb, zeile, 0);
    g->addWidget(SCPopupCalendarGeburtMann, zeile, 1);
    g->addWidget(lGebFrau, zeile, 2);
    g->addWidget(SCPopupCalendarGeburtFrau, zeile++, 3);

    const QStringList saetze{QStringLiteral("keine"), QStringLiteral("8 %"), QStringLiteral("9 %")};
    SCCmbBKircheMann = new QComboBox(this);
    SCCmbBKircheMann->setObjectName(QStringLiteral("SCCmbBKircheMann"));
    SCCmbBKircheMann->addItems(saetze);
    SCCmbBKircheFrau = new QComboBox(this);
    SCCmbBKircheFrau->setObjectName(QStringLiteral("SCCmbBKircheFrau"));
    SCCmbBKircheFrau->addItems(saetze);
    auto* lKirche = new QLabel(QStringLiteral("&Kirchensteuersatz:"), this);
    lKirche->setBuddy(SCCmbBKircheMann);
    auto* lKircheFrau = new QLabel(QStringLiteral("Kirchensteuersat&z:"), this);
    lKircheFrau->setBuddy(SCCmbBKircheFrau);
    g->addWidget(lKirche, zeile, 0);
    g->addWidget(SCCmbBKircheMann, zeile, 1);
    g->addWidget(lKircheFrau, zeile, 2);
    g->addWidget(SCCmbBKircheFrau, zeile++, 3);
    g->setColumnStretch(4, 1);
    Inhalt->addLayout(g);
    Inhalt->addStretch();

    // Tab order as the help texts count it.
    QWidget* reihe[] = {SCSpinButtonYear, SCCmbBFamilienstand, SCRBtnAlleineJa, SCSpinBtnUnter18, SCSpinBtnUeber18Ausbildung,
                        SCSpinBtnUeber18Sonstiges, SCPopupCalendarGeburtMann, SCCmbBKircheMann, SCPopupCalendarGeburtFrau,
                        SCCmbBKircheFrau};
    // The position in reihe is both the tab order and the help index, so inserting a field shifts
    // the help index of all that follow.
    for (int i = 0; i < int(std::size(reihe)); ++i) {
        if (i > 0)
            setTabOrder(reihe[i - 1], reihe[i]);
        SetzeFeldHilfe(reihe[i], SCPanelHelp, frmt_grunddaten, i, [this] { return Jahr(); });
    }
    // Both radio buttons answer one question and share index 2, the position of "ja" in reihe.
    SetzeFeldHilfe(SCRBtnAlleineNein, SCPanelHelp, frmt_grunddaten, 2, [this] { return Jahr(); });
    setTabOrder(SCCmbBKircheFrau, SCButtonConfirm);
    setTabOrder(SCButtonConfirm, SCButtonClose);

    // valueChanged and currentIndexChanged also fire when code sets a value, which is why the
    // handlers return early unless Bereit() holds.
    connect(SCSpinButtonYear, &QSpinBox::valueChanged, this, [this] { JahrGeaendert(); });
    connect(SCCmbBFamilienstand, &QComboBox::currentIndexChanged, this, [this] { FamilienstandGeaendert(); });
    // buttonClicked comes only from a click, so Schalten can set the buttons without starting a
    // comparison.
    connect(m_alleine, &QButtonGroup::buttonClicked, this, [this] { Vergleichen(); });
    for (QSpinBox* s : {SCSpinBtnUnter18, SCSpinBtnUeber18Ausbildung, SCSpinBtnUeber18Sonstiges})
        connect(s, &QSpinBox::valueChanged, this, [this] { Vergleichen(); });
    for (QComboBox* c : {SCCmbBKircheMann, SCCmbBKircheFrau})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Vergleichen(); });
    for (TGeburtstagEdit* e : {SCPopupCalendarGeburtMann, SCPopupCalendarGeburtFrau})
        connect(e, &TGeburtstagEdit::Geaendert, this, [this] { Vergleichen(); });
    HilfeTaste(this, QStringLiteral("GrunddatenFrame"));
    StyleFrame(this);
}

// Reads the field and not Kopie, so the help texts follow the year on display.
int TGrunddatenFrame::Jahr() const
{
    return SCSpinButtonYear->value();
}

void TGrunddatenFrame::LoadFrame()
{
    TSteuerSeite::LoadFrame();
    SCCmbBFamilienstand->setFocus();
}

// Fills the fields from Kopie and ends with Schalten, which needs the marital status already
// selected.
void TGrunddatenFrame::Fuellen()
{
    const TSteuerGrunddaten& g = Kopie;
    const QList<int> jahre = Kern ? Kern->WaehlbareJahre() : QList<int>{};
    // Without a choice of years the field is locked to the stored year.
    if (jahre.isEmpty()) {
        SCSpinButtonYear->setRange(g.steuerjahr, g.steuerjahr);
        SCSpinButtonYear->setEnabled(false);
    } else {
        // Takes the last entry of jahre as the smallest year and the first as the largest. The
        // range is widened to include the stored year, as setValue below would otherwise clamp it
        // and show a different one.
        SCSpinButtonYear->setRange(std::min(jahre.last(), int(g.steuerjahr)), std::max(jahre.first(), int(g.steuerjahr)));
        // A step goes to the next year the law computes or the file holds.
        static_cast<TSteuerSpin*>(SCSpinButtonYear)->SetWerte(jahre + QList<int>{int(g.steuerjahr)});
        SCSpinButtonYear->setEnabled(true);
    }
    SCSpinButtonYear->setValue(g.steuerjahr);

    // Rebuilt on each fill because the third entry names the year before the tax year.
    SCCmbBFamilienstand->clear();
    SCCmbBFamilienstand->addItems({QStringLiteral("ledig"), QStringLiteral("verheiratet"),
                                   QStringLiteral("in %1 verwitwet").arg(int(g.steuerjahr) - 1)});
    // As wide as its longest entry, never cut in the field or its list.
    SCCmbBFamilienstand->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SCCmbBFamilienstand->setMinimumWidth(SCCmbBFamilienstand->sizeHint().width());
    SCCmbBFamilienstand->view()->setTextElideMode(Qt::ElideNone);
    SCCmbBFamilienstand->view()->setMinimumWidth(SCCmbBFamilienstand->view()->sizeHintForColumn(0) + 2 * SCCmbBFamilienstand->view()->frameWidth() + 8);
    // Statuses 1 to 3 map to entries 0 to 2; any other stored value shows "ledig".
    SCCmbBFamilienstand->setCurrentIndex(g.familienstand >= 1 && g.familienstand <= 3 ? g.familienstand - 1 : 0);
    // Tenths of a child divided by 5 give half steps: 15 becomes position 3, shown as "1,5". Lesen
    // multiplies by 5 to get back.
    SCSpinBtnUnter18->setValue(g.kinderunter18 / 5);
    SCSpinBtnUeber18Ausbildung->setValue(g.kinderueber18ausb / 5);
    SCSpinBtnUeber18Sonstiges->setValue(g.kinderueber18sonst / 5);
    KircheSetzen(SCCmbBKircheMann, g.religion1);
    KircheSetzen(SCCmbBKircheFrau, g.religion2);
    // The integer part of a day number is the date; floor drops a time of day.
    SCPopupCalendarGeburtMann->Gemerkt = dateFromDayNumber(std::floor(g.geburtstag1));
    SCPopupCalendarGeburtFrau->Gemerkt = dateFromDayNumber(std::floor(g.geburtstag2));
    SCPopupCalendarGeburtMann->SetDatum(SCPopupCalendarGeburtMann->Gemerkt);
    SCPopupCalendarGeburtFrau->SetDatum(SCPopupCalendarGeburtFrau->Gemerkt);
    Schalten(false);
}

// Enables the fields that fit the selected marital status. The living-alone answer applies only to
// "ledig", the spouse's birthday and church tax only to "verheiratet".
void TGrunddatenFrame::Schalten(bool ausRecord)
{
    const int stand = SCCmbBFamilienstand->currentIndex() + 1;
    const bool ledig = stand == 1;
    GroupBoxAlleine->setEnabled(ledig);
    if (ledig) {
        // After a change of status the answer comes from the stored case, because Lesen sets
        // alleinestehend to true in Kopie while the group is disabled, which loses the user's
        // original answer there.
        const bool alleine = ausRecord && Kern ? Kern->fall.grunddaten.alleinestehend : Kopie.alleinestehend;
        SCRBtnAlleineJa->setChecked(alleine);
        SCRBtnAlleineNein->setChecked(!alleine);
    } else {
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // to leave both empty.
        m_alleine->setExclusive(false);
        SCRBtnAlleineJa->setChecked(false);
        SCRBtnAlleineNein->setChecked(false);
        m_alleine->setExclusive(true);
    }
    const bool verheiratet = stand == 2;
    SCPopupCalendarGeburtFrau->setEnabled(verheiratet);
    SCCmbBKircheFrau->setEnabled(verheiratet);
}

void TGrunddatenFrame::FamilienstandGeaendert()
{
    if (!Bereit())
        return;
    // Must come before Vergleichen, since Lesen takes the living-alone flag from whether the group
    // box is enabled.
    Schalten(true);
    Vergleichen();
}

// Moves the fields into Kopie. Both birthdays must be valid, as they are converted to day numbers
// and remembered for Escape; Vergleichen and ApplyFrame check this before they call.
void TGrunddatenFrame::Lesen()
{
    TSteuerGrunddaten& g = Kopie;
    g.steuerjahr = std::uint16_t(SCSpinButtonYear->value());
    g.familienstand = SCCmbBFamilienstand->currentIndex() + 1;
    // When the question does not apply, the flag is stored as true.
    g.alleinestehend = !GroupBoxAlleine->isEnabled() || SCRBtnAlleineJa->isChecked();
    g.kinderunter18 = SCSpinBtnUnter18->value() * 5;
    g.kinderueber18ausb = SCSpinBtnUeber18Ausbildung->value() * 5;
    g.kinderueber18sonst = SCSpinBtnUeber18Sonstiges->value() * 5;
    g.religion1 = KircheLesen(SCCmbBKircheMann, g.religion1);
    g.religion2 = KircheLesen(SCCmbBKircheFrau, g.religion2);
    const QDate mann = SCPopupCalendarGeburtMann->Datum(), frau = SCPopupCalendarGeburtFrau->Datum();
    // Whole days: a stored time of day is no change.
    if (mann != dateFromDayNumber(std::floor(g.geburtstag1)))
        g.geburtstag1 = toDayNumber(mann);
    if (frau != dateFromDayNumber(std::floor(g.geburtstag2)))
        g.geburtstag2 = toDayNumber(frau);
    SCPopupCalendarGeburtMann->Gemerkt = mann;
    SCPopupCalendarGeburtFrau->Gemerkt = frau;
}

// While a birthday is incomplete, the confirm button is disabled and Kopie keeps its previous
// values, so half a date never reaches the record.
void TGrunddatenFrame::Vergleichen()
{
    if (!Bereit())
        return;
    if (!SCPopupCalendarGeburtMann->Gueltig() || !SCPopupCalendarGeburtFrau->Gueltig()) {
        SCButtonConfirm->setEnabled(false);
        return;
    }
    Lesen();
    Compare();
}

void TGrunddatenFrame::JahrGeaendert()
{
    if (!Bereit())
        return;
    Vergleichen();
    // A new year is applied at once: saved under the old year, then loaded and computed. Loading
    // puts the focus on the marital status; the user is still in the year.
    const bool imJahr = SCSpinButtonYear->hasFocus();
    // Vergleichen above has just updated the page, so the button's state decides here. With an
    // invalid birthday it is disabled, and the new year is not applied yet.
    if (SCButtonConfirm->isEnabled())
        DoCallback(frma_confirm);
    if (imJahr)
        SCSpinButtonYear->setFocus();
}

// Returns false to refuse, either silently for an invalid birthday or with a message for too many
// children. Lesen runs before the count, so the limit is checked against what the fields show now;
// a refusal for the children therefore leaves the new values in Kopie.
bool TGrunddatenFrame::ApplyFrame()
{
    if (!SCPopupCalendarGeburtMann->Gueltig() || !SCPopupCalendarGeburtFrau->Gueltig())
        return false;
    Lesen();
    // The income-tax library computes no case with more children and would count none instead.
    if (KinderAnzahl(Kopie) > kMaxKinder) {
        MyMessageDlg(ZuVieleKinderText(), mtError, mbOk);
        return false;
    }
    return TSteuerSeite::ApplyFrame();
}

} // namespace px::taxview
