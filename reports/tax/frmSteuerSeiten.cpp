/*
 * Builds the two tax pages, the income-surplus statement and the VAT analysis, on one shared base.
 * The base owns the scroll area, the grid, the named read-only fields and the period, and its
 * ShowPage drives a display: register the page, fill the work area, find the category tree, then
 * compute or ask the user about the tree. The derived classes supply the texts, the tree lookup,
 * the calculation and the print form. Each calculation is kept in m_ergebnis, from which printing
 * later takes its figures, and InstallTax connects both pages to the report selection.
 */
#include "reports/tax/frmSteuerSeiten.h"
#include "platform/Clock.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "bookings/categories/frmBaumDetails.h"
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoBaum.h"
#include "reports/evaluation/uAuswertungDienste.h"
#include "reports/evaluation/uAuswertungModelle.h"
#include "reports/print/uBandBericht.h"
#include "reports/selection/frmAuswertungsauswahl.h"
#include "reports/tax/uSteuerDruck.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace px::reports {

using namespace px::shell;

namespace {

// The result can be null, so the callers in this file test it before use.
TDzoBaum* Baeume() { return GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum); }

using UeberschussSeite = TDockedPage<TFormUeberschuss, &TFormUeberschuss::PanelForm>;

using UstSeite = TDockedPage<TFormUstVOranmeldung, &TFormUstVOranmeldung::PanelForm>;

// QLabel::font() returns a copy, so the changed font has to be set back on the label. The parent
// passed in owns the label.
QLabel* Fett(const QString& text, QWidget* parent, bool unterstrichen = false)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(unterstrichen);
    l->setFont(f);
    return l;
}

} // namespace

// Builds the frame common to both pages and leaves m_gitter empty for the derived constructors to
// fill. The starting period is the whole previous month: on 15.01.2025 it runs from 01.12.2024 to
// 31.12.2024.
TFormSteuerSeite::TFormSteuerSeite(const QString& name, QWidget* parent) : TPXForm(name, parent)
{
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"));
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;
    ScrollBox = new QScrollArea(PanelForm);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox->setWidgetResizable(true);
    ScrollBox->verticalScrollBar()->setSingleStep(20);
    m_inhalt = new QWidget(ScrollBox);
    auto* iv = new QVBoxLayout(m_inhalt);
    LabelZeitraum = Fett(QString(), m_inhalt, true);
    LabelZeitraum->setObjectName(QStringLiteral("LabelZeitraum"));
    // Created without a parent; addLayout below makes it part of the content widget's layout,
    // which then owns it.
    m_gitter = new QGridLayout();
    iv->addWidget(LabelZeitraum);
    iv->addLayout(m_gitter);
    iv->addStretch(1);
    ScrollBox->setWidget(m_inhalt);
    v->addWidget(ScrollBox);
    const double heute = todayDayNumber();
    m_von = FirstDayOfPrevMonth(heute);
    m_bis = LastDayOfMonth(m_von);
}

TFormSteuerSeite::~TFormSteuerSeite() = default;

// Makes a read-only amount field and records it under its name, which is how SetzeFeld reaches it
// later. Names must be unique within a page, since a second insert under the same name replaces
// the first entry. The content widget owns the field; the map just points to it.
QLineEdit* TFormSteuerSeite::NeuesFeld(const QString& name)
{
    auto* e = new QLineEdit(m_inhalt);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(140);
    e->setText(QStringLiteral("0,00"));
    m_felder.insert(name, e);
    return e;
}

// A name without a field is skipped silently. The VAT page relies on this, as it writes a net and
// a tax value for a code that may have one field. The reverse is that a misspelt name shows up as
// a field that stays at 0,00.
void TFormSteuerSeite::SetzeFeld(const QString& name, qint64 cent)
{
    if (QLineEdit* e = m_felder.value(name))
        e->setText(BetragText(cent));
}

QString TFormSteuerSeite::ZeitraumText() const
{
    return QStringLiteral("Zeitraum von ") + formatDate(m_von) + QStringLiteral(" bis ") + formatDate(m_bis);
}

// Bounds are cut to whole days, so 45292.75 becomes 45292. Nothing is recomputed here; the caller
// follows up with ShowPage(true).
void TFormSteuerSeite::SetZeitraum(int modus, double von, double bis)
{
    m_modus = modus;
    m_von = std::floor(von);
    m_bis = std::floor(bis);
}

// Rebuilds the link list for this page. The anchors must agree with those OnAnchor knows, because
// a link it does not recognise is reported as not handled. Render comes last, after the items have
// been added.
void TFormSteuerSeite::Arbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The click handler is handed to the work area and may be called after the page is gone. The
    // QPointer turns null when the page is destroyed, and the handler then reports the click as
    // not handled instead of touching a dead object.
    QPointer<TFormSteuerSeite> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    m_anker.clear();
    const auto link = [&](int icon, const char* anchor, const QString& caption) {
        w.AddItemEnabled(icon, QString::fromUtf8(anchor), caption, true, true);
        m_anker << QString::fromUtf8(anchor);
    };
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    link(0, "m_Zeitraum", QStringLiteral("Zeitraum wählen"));
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken"), true, 0);
    link(46, "mDrucken", Texte().druckLink);
    w.AddItemEx(-1, QString(), QStringLiteral("Auswertungen"), true, 0);
    link(0, "mEinnahmenUndAusgaben", QStringLiteral("Einnahmen/Ausgaben"));
    link(0, "mVermögen", QStringLiteral("Vermögen"));
    link(0, "mVerbindlichkeiten", QStringLiteral("Verbindlichkeiten"));
    link(0, "mVergleiche", QStringLiteral("Vergleiche"));
    link(0, "mBusiness", QStringLiteral("Business"));
    link(0, "mMonatsJahresabschlüsse", QStringLiteral("Monats-/Jahresabschl."));
    link(0, "mVerbrauchsdaten", QStringLiteral("Verbrauchsdaten"));
    link(0, "mBenutzerdef", QStringLiteral("Meine Auswertungen"));
    w.Render();
}

// Common end of the paths on which no usable tree is at hand: the user reads what to load and is
// then taken to the tree dialog. Nothing is computed afterwards in the same ShowPage call.
void TFormSteuerSeite::BaumHinweis()
{
    MsgBox(Texte().hinweis, mtInformation, mbOk);
    bookings::ExecBaumDetails(this);
}

// With a tree found, the period is set, shown and computed. Without one the branches below form a
// chain of questions, and each condition that calls MsgBox is reached only if those before it
// failed. keepPeriod is true after the user picked a period; otherwise the page falls back to the
// previous month.
void TFormSteuerSeite::ShowPage(bool keepPeriod)
{
    Registrieren();
    Arbeitsbereich();
    ScrollBox->setFocus();
    // Cleared first so that the period of an earlier display does not remain when no tree is found
    // this time.
    LabelZeitraum->clear();
    m_baum = SucheBaum();
    // SucheBaum gives 0 when there is no tree, so a positive number is the sign that the page can
    // compute.
    if (m_baum > 0) {
        if (HatAltenBaum())
            MsgNichtMehrZeigen(QStringLiteral("Kategorie"), Texte().altGefunden, true);
        if (!keepPeriod) {
            const double heute = todayDayNumber();
            // The mode and the two days must change together, since OnAnchor passes all three to
            // the period dialog as its starting values.
            m_modus = 4;
            m_von = FirstDayOfPrevMonth(heute);
            m_bis = LastDayOfMonth(m_von);
        }
        // The label must be set before printing, because Formularbau takes the period from its
        // text and not from the day numbers.
        LabelZeitraum->setText(ZeitraumText());
        Berechnen();
    } else if (!HatAltenBaum()) {
        BaumHinweis();
    } else if (MsgBox(Texte().frageAlt, mtConfirmation, mbYesNo) != mrYes) {
        // Two agreements are needed before the old tree is altered, as the step cannot be undone.
        // A refusal at either question leads to the hint instead.
        BaumHinweis();
    } else if (MsgBox(QStringLiteral("Achtung dieser Schritt läßt sich nicht rückgängig machen!\r\nWeiter?"), mtConfirmation, mbYesNo) == mrYes) {
        FixAltenBaum();
    } else {
        BaumHinweis();
    }
    ShowHelpTopic(QStringLiteral("Auswertung"));
}

// Returns true when the click belongs to this page, even if the service behind it is absent,
// because the user has then already been told so. False leaves the anchor to others.
bool TFormSteuerSeite::OnAnchor(const QString& anchor)
{
    // The position decides the group number: "mBusiness" at index 4 opens group 5, "mBenutzerdef"
    // at index 6 opens group 7 and "mVerbrauchsdaten" at index 7 opens group 8. Reordering the
    // list would open the wrong groups.
    static const QStringList gruppen = {QStringLiteral("mEinnahmenUndAusgaben"), QStringLiteral("mVermögen"), QStringLiteral("mVerbindlichkeiten"),
                                        QStringLiteral("mVergleiche"),           QStringLiteral("mBusiness"), QStringLiteral("mMonatsJahresabschlüsse"),
                                        QStringLiteral("mBenutzerdef"),          QStringLiteral("mVerbrauchsdaten")};
    if (gruppen.contains(anchor)) {
        frmAuswertungsauswahl::generateForm();
        frmAuswertungsauswahl::showForm(int(gruppen.indexOf(anchor)) + 1);
        return true;
    }
    if (anchor.compare(QLatin1String("m_Zeitraum"), Qt::CaseInsensitive) == 0) {
        const auto& dialog = AuswertungsDienste().AuswahlZeitraum;
        if (!dialog) {
            MsgBox(kNichtVerfuegbar + QStringLiteral("Zeitraum"), mtInformation, mbOk);
            return true;
        }
        // The dialog works on copies, so a cancelled choice leaves the page's period as it was.
        int modus = m_modus;
        double von = m_von, bis = m_bis;
        if (dialog(modus, von, bis)) {
            SetZeitraum(modus, von, bis);
            // Runs the whole display again, with the tree lookup and a new history entry, and true
            // keeps the period just chosen from being reset.
            ShowPage(true);
        }
        return true;
    }
    if (anchor.compare(QLatin1String("mDrucken"), Qt::CaseInsensitive) == 0) {
        Drucken();
        return true;
    }
    return false;
}

// Prints what the last Berechnen left behind; nothing is read again. The form is held in a member,
// not a local, so that the object passed by reference still exists after this call, until the next
// print replaces it.
void TFormSteuerSeite::Drucken()
{
    m_formular = Formularbau();
    const auto& drucken = ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(kNichtVerfuegbar + QStringLiteral("Drucken"), mtInformation, mbOk);
        return;
    }
    drucken(*m_formular, 1);
}

// ---------------------------------------------------------------- income-surplus

TFormUeberschuss::TFormUeberschuss(QWidget* parent) : TFormSteuerSeite(QStringLiteral("FormUeberschuss"), parent)
{
    UeberschussSeite::Register(this);
    setWindowTitle(QStringLiteral("Geschäftsbericht"));
    auto* g = m_gitter;
    int r = 0;
    g->addWidget(Fett(QStringLiteral("Geschäftsbericht"), m_inhalt), r++, 0);
    g->addWidget(new QLabel(QStringLiteral("Aufteilung der Beträge nach Konten:"), m_inhalt), r++, 0);
    g->addWidget(Fett(QStringLiteral("Betriebseinnahmen"), m_inhalt), r, 1);
    g->addWidget(Fett(QStringLiteral("Betriebsausgaben"), m_inhalt), r++, 3);
    // The line captions and fields come from an empty computation: the one list of lines.
    const TUeberschuss leer = BerechneUeberschuss([](const QString&) { return TKategorieSummen(); });
    // Income and expenses fill two independent column pairs, 0/1 and 2/3, from the same starting
    // row. Each side has its own row counter, so lines of one kind leave no gaps on the other
    // side.
    int ein = r, aus = r;
    for (const auto& z : leer.zeilen) {
        // A reference, so that the zeile++ below advances the counter of the chosen side.
        int& zeile = z.einnahme ? ein : aus;
        const int spalte = z.einnahme ? 0 : 2;
        g->addWidget(new QLabel(z.name, m_inhalt), zeile, spalte);
        g->addWidget(NeuesFeld(z.name), zeile++, spalte + 1);
        // The VAT total is placed directly below this line in the income column, and income lines
        // that follow move down one row. If the line were renamed, the total's field would not be
        // created and its value would be dropped without a message.
        if (z.name == QLatin1String("Erstattete Umsatzsteuer")) {
            g->addWidget(Fett(QStringLiteral("Umsatzsteuer"), m_inhalt), zeile, 0);
            g->addWidget(NeuesFeld(QStringLiteral("Umsatzsteuer")), zeile++, 1);
        }
    }
    g->addWidget(Fett(QStringLiteral("Vorsteuer"), m_inhalt), aus, 2);
    g->addWidget(NeuesFeld(QStringLiteral("Vorsteuer")), aus++, 3);
    // The totals start below the longer side: if income ends at row 12 and expenses at row 20,
    // they begin at row 20.
    r = std::max(ein, aus);
    g->addWidget(Fett(QStringLiteral("Endsummen:"), m_inhalt), r, 0);
    g->addWidget(NeuesFeld(QStringLiteral("Einnahmen")), r, 1);
    g->addWidget(NeuesFeld(QStringLiteral("Ausgaben")), r++, 3);
    g->addWidget(Fett(QStringLiteral("Ergebnis:"), m_inhalt), r++, 0);
    LabelEinnahmen = new QLabel(m_inhalt);
    LabelAusgaben = new QLabel(m_inhalt);
    LabelErgebnisText = Fett(QStringLiteral("Gewinn"), m_inhalt);
    LabelErgebnis = Fett(QString(), m_inhalt);
    g->addWidget(new QLabel(QStringLiteral("Betriebseinnahmen"), m_inhalt), r, 0);
    g->addWidget(LabelEinnahmen, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Betriebsausgaben"), m_inhalt), r, 0);
    g->addWidget(LabelAusgaben, r++, 1);
    g->addWidget(LabelErgebnisText, r, 0);
    g->addWidget(LabelErgebnis, r++, 1);
}

TFormUeberschuss::~TFormUeberschuss() { UeberschussSeite::Unregister(this); }

// The texts are assigned by position, so their order must match the members of TTexte. As they are
// all strings, swapping two would still compile.
TFormSteuerSeite::TTexte TFormUeberschuss::Texte() const
{
    return {QStringLiteral("Geschäftsbericht"), QStringLiteral("Einnahme-Überschuss"),
            QStringLiteral("Bitte laden Sie zuerst den Baum für die Einnahme-Überschussrechung in einen freien Kategoriebaum. "),
            QStringLiteral("Ein Kategoriebaum mit der Bezeichnung Ueberschuss wurde gefunden\r\nsoll dieser Baum als Überschussbaum verwendet werden?"),
            QStringLiteral("Es wurden ein importierter Überschuss-Kategoriebaum aus einer Pennox 3 Datenbank gefunden!\r\nWenn Sie den neu angelegten "
                           "Überschussbaum löschen kann der aus Korvani Pennox 3 importierte Baum weiter verwendet werden.")};
}

// Without the tree object the result is 0 and HatAltenBaum gives false, so ShowPage ends in the
// hint.
int TFormUeberschuss::SucheBaum() { return Baeume() ? Baeume()->FindUeberschussBaum() : 0; }
bool TFormUeberschuss::HatAltenBaum() { return Baeume() && Baeume()->HasUeberschussBaum(); }
void TFormUeberschuss::FixAltenBaum()
{
    if (Baeume())
        Baeume()->FixUeberschussBaum();
}

// Computes the statement for the tree and period that ShowPage has set, stores it for printing and
// spreads it over the fields. The lines are matched by name, the same names the constructor took
// from the empty computation. Amounts are whole cents.
void TFormUeberschuss::Berechnen()
{
    TWarteCursor warten;
    m_ergebnis = BerechneUeberschuss(DatenbankSummen(Baum(), Von(), Bis()));
    for (const auto& z : m_ergebnis.zeilen)
        SetzeFeld(z.name, z.wert);
    SetzeFeld(QStringLiteral("Umsatzsteuer"), m_ergebnis.umsatzsteuer);
    SetzeFeld(QStringLiteral("Vorsteuer"), m_ergebnis.vorsteuer);
    SetzeFeld(QStringLiteral("Einnahmen"), m_ergebnis.einnahmen);
    SetzeFeld(QStringLiteral("Ausgaben"), m_ergebnis.ausgaben);
    LabelEinnahmen->setText(FestBetrag(m_ergebnis.einnahmen) + QStringLiteral(" EUR"));
    LabelAusgaben->setText(FestBetrag(m_ergebnis.ausgaben) + QStringLiteral(" EUR"));
    LabelErgebnisText->setText(m_ergebnis.Gewinn() ? QStringLiteral("Gewinn") : QStringLiteral("Verlust"));
    // The sign is dropped because the caption beside it carries it: a result of -12345 cents is
    // shown as "Verlust" with the amount for 12345.
    LabelErgebnis->setText(FestBetrag(std::llabs(m_ergebnis.ergebnis)) + QStringLiteral(" EUR"));
}

// Combines the displayed period, the stored result and the present date. The date comes from
// platform::now(), so a fixed clock also fixes the printed date.
std::unique_ptr<TBandBericht> TFormUeberschuss::Formularbau()
{
    auto f = std::make_unique<TURFormular>();
    f->Fuellen(LabelZeitraum->text(), m_ergebnis, platform::now().date());
    return f;
}

void TFormUeberschuss::Generate() { frmUeberschuss::generateForm(); }

// Records the page in the history. The callback goes through showForm and ignores its argument, so
// going back opens the page anew and does not restore a stored period from the entry.
void TFormUeberschuss::Registrieren()
{
    SetCurrentFormName(QStringLiteral("FormUeberschuss"));
    TObjHistory& h = UeberschussSeite::BeginEntry(QStringLiteral("Kategorien"), [](qintptr) { frmUeberschuss::showForm(); });
    h.SetParam(0);
    h.AddHistory(PanelForm);
}

// ---------------------------------------------------------------- VAT

TFormUstVOranmeldung::TFormUstVOranmeldung(QWidget* parent) : TFormSteuerSeite(QStringLiteral("FormUstVOranmeldung"), parent)
{
    UstSeite::Register(this);
    setWindowTitle(QStringLiteral("Umsatzsteuer-Analyse"));
    auto* g = m_gitter;
    int r = 0;
    g->addWidget(Fett(QStringLiteral("Umsatzsteuer-Analyse"), m_inhalt), r++, 0);
    g->addWidget(Fett(QStringLiteral("Lieferungen und sonstige Leistungen"), m_inhalt), r++, 0);
    // Adds a subtotal row with its field in the tax column and advances r, which is captured by
    // reference.
    const auto summe = [&](const QString& text, const QString& feld) {
        g->addWidget(Fett(text, m_inhalt), r, 0);
        g->addWidget(NeuesFeld(feld), r++, 3);
    };
    // Subtotals have no entry in the list of codes, so they are inserted just before the code that
    // follows them: Summe1 before 66, Summe2 before 69, Summe3 before 39. Summe4 comes after the
    // loop. If one of these codes left the list, its subtotal would vanish from the page.
    for (const auto& k : UstKennzahlen()) {
        if (k.kz == QLatin1String("91"))
            g->addWidget(Fett(QStringLiteral("Innergemeinschaftliche Erwerbe"), m_inhalt), r++, 0);
        if (k.kz == QLatin1String("66"))
            summe(QStringLiteral("Umsatzsteuer"), QStringLiteral("Summe1"));
        if (k.kz == QLatin1String("69"))
            summe(QStringLiteral("Verbleibender Betrag"), QStringLiteral("Summe2"));
        if (k.kz == QLatin1String("39"))
            summe(QStringLiteral("Umsatzsteuer-Vorauszahlung/Überschuss"), QStringLiteral("Summe3"));
        if (!k.abschnitt.isEmpty() && k.abschnitt != k.text)
            g->addWidget(Fett(k.abschnitt, m_inhalt), r++, 0);
        auto* text = new QLabel(k.text, m_inhalt);
        // Berechnen finds both labels again through these object names, so the prefixes must be
        // the same there.
        text->setObjectName(QStringLiteral("Text") + k.kz);
        g->addWidget(text, r, 0);
        QLabel* nummer = Fett(k.kz, m_inhalt);
        nummer->setObjectName(QStringLiteral("Nummer") + k.kz);
        g->addWidget(nummer, r, 1);
        // Netto gets a field in column 2, NettoSteuer one in each of columns 2 and 3, and the
        // remaining kinds one in column 3.
        if (k.art == TKzArt::Netto || k.art == TKzArt::NettoSteuer)
            g->addWidget(NeuesFeld(QStringLiteral("KZ") + k.kz), r, 2);
        if (k.art != TKzArt::Netto)
            g->addWidget(NeuesFeld(QStringLiteral("KZ") + k.kz + QStringLiteral("Steuer")), r, 3);
        ++r;
    }
    summe(QStringLiteral("Verbleibender Umsatzsteuer-Vorauszahlung/Überschuss"), QStringLiteral("Summe4"));
}

TFormUstVOranmeldung::~TFormUstVOranmeldung() { UstSeite::Unregister(this); }

TFormSteuerSeite::TTexte TFormUstVOranmeldung::Texte() const
{
    return {QStringLiteral("Umsatzsteuer-Analyse"), QStringLiteral("Umsatzsteuer-Analyse"),
            QStringLiteral("Bitte laden Sie zuerst den Umsatzsteuerbaum in einen \r\nfreien Kategoriebaum. "),
            QStringLiteral("Ein Kategoriebaum mit der Bezeichnung Umsatzsteuer wurde gefunden\r\nsoll dieser Baum als Umsatzsteuerbaum verwendet werden?"),
            QStringLiteral("Es wurden ein importierter Umsatzsteuer-Kategoriebaum aus einer Pennox 3 Datenbank gefunden!\r\nWenn Sie den neu angelegten "
                           "Umsatzsteuerbaum löschen kann der aus Korvani Pennox 3 importierte Baum weiter verwendet werden.")};
}

int TFormUstVOranmeldung::SucheBaum() { return Baeume() ? Baeume()->FindUmsatzsteuerBaum() : 0; }
bool TFormUstVOranmeldung::HatAltenBaum() { return Baeume() && Baeume()->HasUstSondervorauszahlung(); }
void TFormUstVOranmeldung::FixAltenBaum()
{
    if (Baeume())
        Baeume()->FixUmsatzsteuerBaum();
}

void TFormUstVOranmeldung::Berechnen()
{
    TWarteCursor warten;
    // The start day is passed in addition to the sums, and the result brings its own text and form
    // number for each code. That is why the labels are rewritten on every run, while kz stays the
    // key for finding them.
    m_ergebnis = BerechneUstVoranmeldung(DatenbankSummen(Baum(), Von(), Bis()), Von());
    for (const auto& k : m_ergebnis.kennzahlen) {
        if (auto* text = m_inhalt->findChild<QLabel*>(QStringLiteral("Text") + k.kz))
            text->setText(k.text);
        if (auto* nummer = m_inhalt->findChild<QLabel*>(QStringLiteral("Nummer") + k.kz))
            nummer->setText(k.FormKz());
        // Both values are written whatever the kind of the code; for a Netto code the second name
        // has no field and SetzeFeld ignores it.
        SetzeFeld(QStringLiteral("KZ") + k.kz, k.netto);
        SetzeFeld(QStringLiteral("KZ") + k.kz + QStringLiteral("Steuer"), k.steuer);
    }
    SetzeFeld(QStringLiteral("Summe1"), m_ergebnis.summe1);
    SetzeFeld(QStringLiteral("Summe2"), m_ergebnis.summe2);
    SetzeFeld(QStringLiteral("Summe3"), m_ergebnis.summe3);
    SetzeFeld(QStringLiteral("Summe4"), m_ergebnis.summe4);
}

std::unique_ptr<TBandBericht> TFormUstVOranmeldung::Formularbau()
{
    auto f = std::make_unique<TUSTFormular>();
    f->Fuellen(LabelZeitraum->text(), m_ergebnis);
    return f;
}

void TFormUstVOranmeldung::Generate() { frmUSTVoranmeldung::generateForm(); }

void TFormUstVOranmeldung::Registrieren()
{
    SetCurrentFormName(QStringLiteral("FormUstVOranmeldung"));
    TObjHistory& h = UstSeite::BeginEntry(QStringLiteral("Kategorien"), [](qintptr) { frmUSTVoranmeldung::showForm(); });
    h.SetParam(0);
    h.AddHistory(PanelForm);
}

TFormUeberschuss* FormUeberschuss() { return UeberschussSeite::Form(); }
TFormUstVOranmeldung* FormUstVOranmeldung() { return UstSeite::Form(); }

namespace frmUeberschuss {
QWidget* generateForm() { return UeberschussSeite::Generate(); }
void destroyForm() { UeberschussSeite::Destroy(); }
void showForm() { UeberschussSeite::Show(false); }
} // namespace frmUeberschuss

namespace frmUSTVoranmeldung {
QWidget* generateForm() { return UstSeite::Generate(); }
void destroyForm() { UstSeite::Destroy(); }
void showForm() { UstSeite::Show(false); }
} // namespace frmUSTVoranmeldung

// Must run before ShowAuswertung can open types 14 and 15; until then the user gets the "not
// available" message. The report number is ignored, because these pages take their data from a
// category tree and a period. Type 14 opens the VAT page and another value the income-surplus
// page. A repeated call just replaces the hook.
void InstallTax()
{
    SteuerSeiteOeffnen() = [](int, int typ) {
        if (typ == 14) {
            frmUSTVoranmeldung::generateForm();
            frmUSTVoranmeldung::showForm();
        } else {
            frmUeberschuss::generateForm();
            frmUeberschuss::showForm();
        }
    };
}

bool TaxInstalliert() { return bool(SteuerSeiteOeffnen()); }

} // namespace px::reports
