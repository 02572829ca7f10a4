/*
 * Runs a modal window of five built-in German help pages on the tax preview: clickable labels on
 * the left, the chosen page as rich text in a scroll area on the right. One static table feeds
 * both sides, so its order decides the labels as well as the page numbers that SteuerInfoSeite
 * turns into text. The event filter turns a mouse release on a label into ZeigeSeite and wheel
 * messages over the text into scroll steps. ZeigeSeite writes into HTMLabel1, so the constructor
 * shows page 0 after all widgets exist. The anchor on the bookings page posts a shell command.
 */
#include "household/taxinfo/frmHtmlInfoSteu.h"

#include "base/Globals.h"
#include "shell/global/uShellGlobals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace px::household {

namespace {

struct TSeite {
    // Caption of the label on the left; titel is the bold heading above the page's text, and the
    // two may differ.
    const char* link;
    const char* titel;
    // True where the text holds %1. The other text skips arg(), which would find no place marker
    // and log a warning. Change the flag together with the text: with false, the reader would see
    // a bare %1.
    bool produkt;
    const char* text;
};

// %1 stands for the product name where a page passes its replacement.
const TSeite kSeiten[] = {
    {"Steuervorschau - Überblick", "Was ist die Steuervorschau?", true,
     "Diese kurze Einführung können Sie jederzeit wieder über <b>Hilfe</b> im Block \"Steuervorschau\" der Startseite aufrufen.<br><br>"
     "Die Steuervorschau von %1 zeigt Ihnen die voraussichtliche Einkommensteuer-Erstattung oder -Nachzahlung für das laufende "
     "Kalenderjahr. Dazu nutzt sie<ul><li>Ihre individuellen Einstellungen (Grunddaten wie Familienstand, Geburtsdatum, Religion sowie "
     "Einnahmen und Ausgaben des Steuerjahres) und</li><li>Ihre Buchungen mit einer Steuer-Kategorie (zum Beispiel den Kauf von "
     "Arbeitsmitteln).</li></ul>Alle Werte sind Schätzungen."},
    {"Erfassen der Grunddaten", "Der erste Schritt: Erfassen der Grunddaten", false,
     "Den Eingabedialog öffnen Sie über das Menü <b>Planung &gt; Steuervorschau</b> oder den Link <b>Einstellungen</b> im Block "
     "\"Steuervorschau\" der Startseite. Links finden Sie die Themen, rechts den jeweiligen Eingabedialog, darunter die Hilfe zum Feld."
     "<br><br>Nicht jedes Feld wird benötigt. Für Arbeitnehmer sind vor allem die Dialoge \"Grunddaten\", \"Einnahmen Arbeitnehmer\" "
     "und \"Fahrten und Dienstreisen\" wichtig.<ul><li>Jahresbruttolohn: steuerpflichtiger Bruttolohn des Januar mal 12 plus Urlaubs- "
     "und Weihnachtsgeld; die Lohnsteuer ebenso.</li><li>Solidaritätszuschlag und Kirchensteuer lassen sich aus der Jahreslohnsteuer "
     "abzüglich 1.500&nbsp;Euro je Kind schätzen: 5,5&nbsp;Prozent und 9&nbsp;Prozent (8&nbsp;Prozent in Bayern und "
     "Baden-Württemberg).</li><li>Die Entfernungspauschale hebt die Werbungskosten oft über den Pauschbetrag von 920&nbsp;Euro.</li></ul>"
     "Bestätigen Sie Ihre Eingaben mit der Schaltfläche <b>Übernehmen</b>."},
    {"Nutzen der Steuervorschau", "Welchen Nutzen habe ich durch die Steuervorschau?", true,
     "Mit %1 sehen Sie Ihre Steuerbelastung schon während des Jahres. Das Ergebnis erscheint auf der Startseite im Block "
     "\"Steuervorschau\" und auf den Einstellungsseiten: Erstattungen in Schwarz, Nachzahlungen in Rot.<br><br>Steuer-Kategorien an "
     "Ihren Buchungen dienen außerdem Steuerauswertungen und der Übergabe Ihrer Buchungen an Steuerprogramme."},
    {"Steueroptimierung", "Wie hilft mir die Steuervorschau bei meiner Steueroptimierung?", true,
     "Die erwartete Erstattung oder Nachzahlung fließt in die Analyse- und Prognosemodule von %1 ein (Rücklagen, Budgetplaner)."
     "<br><br>Ändern Sie die Eingabefelder, sehen Sie sofort die Wirkung weiterer Ausgaben. Beachten Sie: Werbungskosten wirken erst, "
     "wenn sie den Pauschbetrag von 920&nbsp;Euro übersteigen."},
    {"Ihre Buchungen", "Automatische Berücksichtigung Ihrer Buchungen", true,
     "Ordnen Sie einer neuen Buchung eine <a href=\"Steuer-Kategorien\">Steuer-Kategorie</a> zu, zählt die steuerlich relevante "
     "Einnahme oder Ausgabe in %1 automatisch mit.<ul><li>Die fett dargestellten Kategorien der Kategorieliste fließen in die "
     "Steuervorschau ein; die übrigen dienen eigenen Auswertungen und der Übergabe an Steuerprogramme.</li><li>Ein Eingabefeld mit "
     "einer Schaltfläche mit drei Punkten öffnet eine Tabelle der Buchungen dahinter. Ein Doppelklick auf einen Eintrag bearbeitet ihn "
     "(nicht steuerrelevant, Zuordnung zu einem Ehepartner, Abschreibung).</li><li>Ein in ein solches Feld getippter Betrag wird zur "
     "Summe der Tabelle addiert; wählen Sie das Feld aus, sehen Sie den von Hand eingegebenen Betrag.</li></ul>"},
};

} // namespace

QString SteuerInfoSeite(int nummer)
{
    // With five pages, 0 to 4 are valid; -1 or 5 gives an empty text instead of reading outside
    // the array. The cast keeps the comparison signed, since std::size is unsigned.
    if (nummer < 0 || nummer >= int(std::size(kSeiten)))
        return QString();
    const TSeite& s = kSeiten[nummer];
    QString text = QString::fromUtf8(s.text);
    text = s.produkt ? text.arg(QString::fromUtf8(kProductName)) : text;
    return QStringLiteral("<br><b>") + QString::fromUtf8(s.titel) + QStringLiteral("</b><br><br>") + text;
}

TFormHtmlInfoSteu::TFormHtmlInfoSteu(QWidget* parent) : TPXForm(QStringLiteral("FormHtmlInfoSteu"), parent)
{
    setWindowTitle(QStringLiteral("Steuervorschau"));
    resize(640, 420);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("<b style=\"font-size:9pt\">Wichtige Information</b><br>"
                                           "<span style=\"margin-left:10px\">&nbsp;&nbsp;&nbsp;Tipps zum Einsatz der Steuervorschau</span>"),
                            this);
    kopf->setObjectName(QStringLiteral("HeaderPanel"));
    kopf->setTextFormat(Qt::RichText);
    v->addWidget(kopf);
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    // Position i in Links, entry i of the table and the object name with i + 1 belong together.
    // The event filter takes the position as the page number, so Links must hold these labels in
    // this order and nothing else.
    for (int i = 0; i < int(std::size(kSeiten)); ++i) {
        auto* l = new QLabel(QString::fromUtf8(kSeiten[i].link), this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the window watches the label's mouse events itself.
        l->installEventFilter(this);
        links->addWidget(l);
        Links << l;
    }
    links->addStretch();
    mitte->addLayout(links);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The label is resized to the viewport's width and wraps its words there, so a page grows
    // downwards and needs no horizontal bar.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setWidgetResizable(true);
    HTMLabel1 = new QLabel(ScrollBox1);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setTextFormat(Qt::RichText);
    HTMLabel1->setWordWrap(true);
    HTMLabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Links are handled here: the pages are the program's own, and only their one anchor runs a command.
    HTMLabel1->setOpenExternalLinks(false);
    connect(HTMLabel1, &QLabel::linkActivated, this, &TFormHtmlInfoSteu::HTMLabel1AnchorClick);
    ScrollBox1->setWidget(HTMLabel1);
    // Filtering at the viewport catches the wheel before the scroll area's own handling, so that
    // m_rad decides the step.
    ScrollBox1->viewport()->installEventFilter(this);
    mitte->addWidget(ScrollBox1, 1);
    v->addLayout(mitte, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    unten->addWidget(ok);
    v->addLayout(unten);
    ZeigeSeite(0);
}

void TFormHtmlInfoSteu::ZeigeSeite(int nummer)
{
    m_seite = nummer;
    HTMLabel1->setText(SteuerInfoSeite(nummer));
}

void TFormHtmlInfoSteu::HTMLabel1AnchorClick(const QString& anker)
{
    // Must equal the href in the bookings page letter for letter; any other anchor does nothing.
    if (anker == QLatin1String("Steuer-Kategorien"))
        shell::PostDeferredCommand(9);
}

bool TFormHtmlInfoSteu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast gives null for a watched object that is no label, such as the viewport. Links
        // holds no null pointer, so indexOf then returns -1 and the event goes on to the checks
        // below.
        const int i = int(Links.indexOf(qobject_cast<QLabel*>(watched)));
        if (i >= 0) {
            ZeigeSeite(i);
            return true;
        }
    }
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = ScrollBox1->verticalScrollBar();
        // A delta of 120 moves the bar up by 30 pixels. Two deltas of 3 give 0 pixels with 3 kept,
        // then 6 / 4 = 1 pixel with 2 kept. The minus is needed because a positive delta means
        // scrolling up, towards smaller bar values; setValue keeps the result within the bar's
        // range.
        bar->setValue(bar->value() - m_rad.Schritt(w->angleDelta().y()));
        // Ends the event here; passed on, the scroll area would scroll a second time by its own
        // step.
        return true;
    }
    return TPXForm::eventFilter(watched, event);
}

void ShowSteuervorschauInfo(bool nichtZeigen)
{
    if (nichtZeigen)
        return;
    // Lives on the stack: exec() blocks until the window is closed, then the window and its child
    // widgets are destroyed.
    TFormHtmlInfoSteu f(shell::MainWindow());
    f.exec();
}

} // namespace px::household
