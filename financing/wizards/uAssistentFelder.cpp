/*
 * Builds form rows whose edits are tied to values through getters and setters, and adds the parts
 * wizard dialogs share: info panel, button row, default tool tips and a side panel that widens the
 * window. User input runs the setter and then the callback given to TFeldBinder; Anzeigen goes the
 * other way and fills the edits from the getters. The flag m_schreibt separates the two
 * directions, so a value written by the program does not return as input. Object names link the
 * edits to the tips of AssistentHinweise, which TAssistentInfo shows as the focus moves.
 */
#include "financing/wizards/uAssistentFelder.h"

#include "base/NumberDate.h"
#include "financing/wizards/uBausparLogik.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {

// The wrapper is created under the field's present parent before the field moves into it. Only the
// field stretches. The returned widget, not the field, belongs in the form row.
QWidget* MitKnopf(QWidget* feld, QWidget* daneben)
{
    if (!daneben)
        return feld;
    auto* zeile = new QWidget(feld->parentWidget());
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    feld->setParent(zeile);
    h->addWidget(feld, 1);
    daneben->setParent(zeile);
    h->addWidget(daneben);
    return zeile;
}

// The connection ends with the edit, its context object, but the handler also holds this, so the
// binder must live as long as its edits. The display function keeps a bare pointer, so Anzeigen
// must not run once an edit is deleted. Both hold for Datum and Text too.
QLineEdit* TFeldBinder::Zahl(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                             std::function<void(double)> set, int nachkomma, QWidget* daneben)
{
    auto* e = new QLineEdit(f->parentWidget());
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    f->addRow(caption, MitKnopf(e, daneben));
    QObject::connect(e, &QLineEdit::textChanged, e, [this, e, set] {
        // Without this guard Anzeigen would feed the rounded text back: 4.1667 shown with two
        // decimals would be stored as 4.17.
        if (m_schreibt)
            return;
        set(BausparZahl(e->text()));
        m_nach();
    });
    m_anzeige.push_back([e, get, nachkomma] {
        // An edit being typed in keeps its text, since reformatting would turn a typed 5 into 5,00
        // and move the cursor. It is formatted by the next Anzeigen after the focus has left.
        if (!e->hasFocus())
            e->setText(germanLocale().toString(get(), 'f', nachkomma));
    });
    return e;
}

// Field and value may differ while typing: 31.03.2025 is stored as 30.03.2025, and the field shows
// the 30th only after editingFinished.
QDateEdit* TFeldBinder::Datum(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                              std::function<void(double)> set, QWidget* daneben)
{
    auto* d = new QDateEdit(f->parentWidget());
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    f->addRow(caption, MitKnopf(d, daneben));
    QObject::connect(d, &QDateEdit::dateChanged, d, [this, set](const QDate& v) {
        if (m_schreibt)
            return;
        // A 31st counts as the 30th of its month.
        set(toDayNumber(v.day() == 31 ? v.addDays(-1) : v));
        m_nach();
    });
    // Writing into the field being typed in would put the section and cursor back after every
    // digit (01.03.2025 became 30.03.2025, or the year was cut); it shows the stored date once left.
    const auto zeigen = [this, d, get] {
        // The former state is restored, not cleared: within Anzeigen the flag must stay true for
        // the edits that follow, after editingFinished it returns to false.
        const bool vorher = m_schreibt;
        m_schreibt = true;
        d->setDate(dateFromDayNumber(get()));
        m_schreibt = vorher;
    };
    QObject::connect(d, &QDateEdit::editingFinished, d, zeigen);
    m_anzeige.push_back([d, zeigen] {
        if (!d->hasFocus())
            zeigen();
    });
    return d;
}

QLineEdit* TFeldBinder::Text(QFormLayout* f, const QString& name, const QString& caption, std::function<QString()> get,
                             std::function<void(const QString&)> set)
{
    auto* e = new QLineEdit(f->parentWidget());
    e->setObjectName(name);
    // setText cuts longer values to this length too. The guard below keeps the cut text from the
    // setter, so showing a longer value does not shorten it.
    e->setMaxLength(50);
    f->addRow(caption, e);
    QObject::connect(e, &QLineEdit::textChanged, e, [this, set](const QString& t) {
        if (m_schreibt)
            return;
        set(t);
        m_nach();
    });
    m_anzeige.push_back([e, get] {
        if (!e->hasFocus())
            e->setText(get());
    });
    return e;
}

// Runs the display functions in the order they were added, those from Dazu included. The flag is
// cleared at the end whatever it was before, so a display function must not call Anzeigen: the
// remaining ones would run unguarded.
void TFeldBinder::Anzeigen()
{
    m_schreibt = true;
    for (const auto& a : m_anzeige)
        a();
    m_schreibt = false;
}

TAssistentInfo::TAssistentInfo(QDialog* d, QLabel* info)
    : QObject(d)
    , m_dialog(d)
    , m_info(info)
{
    // neu is null when the focus leaves the application; the panel then keeps its last text, as it
    // does when another window takes the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        if (neu && m_dialog->isAncestorOf(neu))
            Zeigen(neu);
    });
}

void TAssistentInfo::SetSeitenHinweis(const QString& html)
{
    m_seite = html;
    // A control that already has the focus keeps precedence: its tool tip is shown instead of the
    // new page hint.
    Zeigen(QApplication::focusWidget());
}

// Tool tips are escaped because the label renders rich text, while the page hint is passed on as
// HTML. The walk ends below the dialog, so a tip on the dialog itself does not count.
QString TAssistentInfo::HinweisFuer(const QWidget* fokus) const
{
    if (!fokus || !m_dialog->isAncestorOf(fokus))
        return m_seite;
    // An edit inside a date or spin box has no tip of its own: the box's tip counts.
    for (const QWidget* w = fokus; w && w != m_dialog; w = w->parentWidget())
        if (!w->toolTip().isEmpty())
            return w->toolTip().toHtmlEscaped();
    return m_seite;
}

void TAssistentInfo::Zeigen(const QWidget* fokus)
{
    // The label is a child of the dialog like this object and may be deleted first; the QPointer
    // is then null.
    if (m_info)
        m_info->setText(HinweisFuer(fokus));
}

void SeitenpanelUmschalten(QWidget* fenster, QWidget* panel, int spacing)
{
    // Read before the toggle, so a hidden panel must already have its final width. With 200 + 6 =
    // 206, a window at x 500 and 600 wide opens to x 397 and 806, and closing brings back 500 and
    // 600.
    const int breite = panel->width() + spacing;
    const QRect r = fenster->geometry();
    // isHidden reports the panel's own state even while the window is not shown, when isVisible
    // would be false either way.
    const bool auf = panel->isHidden();
    panel->setVisible(auf);
    // The minimum size follows the panel before the window is resized.
    if (QLayout* l = fenster->layout())
        l->activate();
    if (auf)
        fenster->setGeometry(r.x() - breite / 2, r.y(), r.width() + breite, r.height());
    else
        fenster->setGeometry(r.x() + breite / 2, r.y(), r.width() - breite, r.height());
}

// info must point to a valid pointer, as it is written unconditionally. The dialog owns both the
// label and the TAssistentInfo.
QLabel* AssistentInfoPanel(QDialog* d, QVBoxLayout* v, QWidget* seiten, TAssistentInfo** info)
{
    auto* mitte = new QHBoxLayout;
    auto* apInfo = new QLabel(d);
    apInfo->setObjectName(QStringLiteral("apInfo"));
    apInfo->setTextFormat(Qt::RichText);
    apInfo->setWordWrap(true);
    apInfo->setFixedWidth(200);
    apInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    mitte->addWidget(apInfo);
    mitte->addWidget(seiten, 1);
    v->addLayout(mitte, 1);
    *info = new TAssistentInfo(d, apInfo);
    return apInfo;
}

void AssistentHinweise(QWidget* fenster)
{
    static const char* const tips[][2] = {
        {"EDNominalBetrag", "Der Darlehensbetrag, den Sie mit der Bank vereinbaren (vor Abzug von Disagio und Gebühren)."},
        {"VertragsabsDate", "Tag des Vertragsabschlusses; ab ihm laufen die Fristen und Termine."},
        {"EDDisagioProz", "Disagio in Prozent des Nominalbetrags."},
        {"EDDisagioBetrag", "Disagio als Betrag."},
        {"CBMitFinanziert", "Das Disagio wird vom Auszahlungsbetrag einbehalten."},
        {"EDKreditGebuehrProz", "Bearbeitungsgebühr in Prozent des Nominalbetrags."},
        {"EDKreditGebuehrDEM", "Bearbeitungsgebühr als Betrag."},
        {"CBKreditgebMitFinanz", "Die Bearbeitungsgebühr wird mitfinanziert."},
        {"CBBGebAbschlag", "Die Bearbeitungsgebühr wird von der Auszahlung abgezogen."},
        {"EDCAPGebuehrProz", "CAP-Prämie in Prozent des Nominalbetrags: sie begrenzt den Zins nach oben."},
        {"EDCAPGebuehrDEM", "CAP-Prämie als Betrag."},
        {"EDNominalZins", "Der vereinbarte Sollzins pro Jahr."},
        {"EDAnfangstilgungProz", "Tilgung im ersten Jahr in Prozent des Nominalbetrags."},
        {"DPZinsfestschreibung", "Bis zu diesem Tag gilt der vereinbarte Zins."},
        {"EDFreieJahre", "Monate ohne Tilgung ab Vertragsabschluss."},
        {"EDAnfangsTilgungDEM", "Die monatliche Rate aus Zins und Tilgung. Liegt sie unter den Zinsen, wird nicht getilgt."},
        {"SCButton1", "Übernimmt Zins und Konditionen eines aktuellen Angebots aus den Zinskonditionen."},
        {"TransparentButton3", "Laufzeit in Jahren und Monaten angeben."},
        {"EDTeilZuschlag", "Zuschlag der Bank je Teilauszahlung in Prozent des ausgezahlten Betrags."},
        {"EDTeilZinsZuschlag", "Zinszuschlag pro Jahr während der Teilauszahlungen."},
        {"ErsteRate", "Tag der ersten Rate (nur bei Taggenau)."},
        {"VerrechnungDate", "Tag der ersten Zinsverrechnung (nur bei Taggenau)."},
        {"TilgVerrechnungDate", "Tag der ersten Tilgungsverrechnung (nur bei Taggenau)."},
        {"FloatEdit1", "Kontoführungsgebühren pro Jahr."},
        {"FloatEdit2", "Kosten der Wertermittlung des Objekts."},
        {"FloatEdit3", "Beitrag einer Restschuldversicherung."},
        {"FloatEdit4", "Weitere einmalige Gebühren."},
        {"EDBereitstellungsZinsen", "Zinssatz pro Jahr auf den noch nicht ausgezahlten Betrag."},
        {"DPZinsfreieMonate", "Bis zu diesem Tag fallen keine Bereitstellungszinsen an."},
        {"EDBezeichnung", "Unter diesem Namen erscheint das Darlehen in der Bausteinliste."},
        {"EDInsitut", "Die Bank, die das Darlehen gewährt."},
    };
    // Only widgets that exist now are reached, so the pages must be built first. Names must match
    // exactly, and several widgets of one name get the same tip.
    for (const auto& [name, tip] : tips)
        for (QWidget* w : fenster->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->toolTip().isEmpty())
                w->setToolTip(QString::fromUtf8(tip));
}

// Only the cancel button is connected here; the caller has to connect the other two.
TAssistentKnoepfe AssistentKnoepfe(QDialog* d, QVBoxLayout* v)
{
    auto* h = new QHBoxLayout;
    TAssistentKnoepfe k{new QPushButton(QStringLiteral("&Zurück"), d), new QPushButton(QStringLiteral("&Weiter"), d),
                        new QPushButton(QStringLiteral("A&bbrechen"), d)};
    k.Weiter->setDefault(true);
    h->addStretch();
    h->addWidget(k.Zurueck);
    h->addWidget(k.Weiter);
    h->addWidget(k.Abbrechen);
    v->addLayout(h);
    QObject::connect(k.Abbrechen, &QPushButton::clicked, d, &QDialog::reject);
    return k;
}

} // namespace px
