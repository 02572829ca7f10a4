/*
 * Shared groundwork for the preview's pages: one table describes the pages, a parallel list names
 * the actions, and lookups translate between names and numbers. A page constructor calls
 * BaueRahmen first, then puts its widgets into Inhalt, which does not exist before that call.
 * Button clicks leave the page through DoCallback, which hands page number, action and text to
 * FrameCallback. The menu builder collects entries and turns them into HTML only when GetHTML is
 * called.
 */
#include "taxview/ui/FrmBase.h"

#include "taxview/ui/uSteuerStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::taxview {

namespace {

// Inclusive limit for both caption and link, measured after trimming: 30 characters pass, 31 are
// refused.
constexpr int kMaxMenuText = 30;

// The order must follow TFrameAction, because action n is found at index n - 1: frma_save has the
// value 4 and stands at index 3. A new action has to be inserted at the same place in both lists.
const char* const kAktionen[] = {"frma_working", "frma_close", "frma_confirm", "frma_save", "frma_load", "frma_save_xml",
                                 "frma_load_xml", "frma_save_all", "frma_load_all", "frma_load_db_user", "frma_save_db_user",
                                 "frma_load_db_steuer", "frma_save_db_steuer", "frma_load_db", "frma_save_db", "frma_result",
                                 "frma_about", "frma_play_video"};

} // namespace

const QList<TFrameTypeInfo>& FrameTypes()
{
    // Built on the first call and shared afterwards. The image number is independent of the id
    // (frmt_overview is 9 but has image 8), so rows are to be found by id, not by position or
    // image. The texts contain umlauts and must be read as UTF-8.
    static const QList<TFrameTypeInfo> table{
        {frmt_grunddaten, "frmt_grunddaten", "Grunddaten", 0, "Steuervorschau - Grunddaten (%1)"},
        {frmt_einnahmen, "frmt_einnahmen", "Einnahmen Arbeitnehmer", 1, "Steuervorschau - Einnahmen Arbeitnehmer (%1)"},
        {frmt_fahrten, "frmt_fahrten", "Fahrten und Dienstreisen", 2, "Steuervorschau - Fahrten und Dienstreisen (%1)"},
        {frmt_werbungskosten, "frmt_werbungskosten", "Werbungskosten", 3, "Steuervorschau - Werbungskosten (%1)"},
        {frmt_einkuenfte, "frmt_einkuenfte", "Weitere Einkünfte", 4, "Steuervorschau - Weitere Einkünfte (%1)"},
        {frmt_sonderausgaben, "frmt_sonderausgaben", "Sonderausgaben", 5, "Steuervorschau - Sonderausgaben (%1)"},
        {frmt_abzuege, "frmt_abzuege", "Weitere Abzugsbeträge", 6,
         "Steuervorschau - Weitere Abzugsbeträge und Progressionsvorbehalt (%1)"},
        {frmt_result, "frmt_result", "", -1, "Steuervorschau - Ergebnis (%1)"},
        {frmt_overview, "frmt_overview", "Überblick", 8, "Steuervorschau - Überblick (%1)"},
        {frmt_versicherungen, "frmt_versicherungen", "Versicherungsbeiträge", 10, "Steuervorschau - Versicherungen (%1)"},
    };
    return table;
}

QString FrameActionName(int action)
{
    // Action 3 reads index 2, "frma_confirm"; 0, negative numbers and anything above 18 give a
    // null string instead of reading outside the array.
    return action >= 1 && action <= int(std::size(kAktionen)) ? QString::fromLatin1(kAktionen[action - 1]) : QString();
}

int GetFrameType(const QString& name)
{
    const QString n = name.trimmed().toLower();
    for (const TFrameTypeInfo& t : FrameTypes())
        if (n == QLatin1String(t.name))
            return t.id;
    return 0;
}

int GetFrameAction(const QString& name)
{
    const QString n = name.trimmed().toLower();
    for (int i = 0; i < int(std::size(kAktionen)); ++i)
        if (n == QLatin1String(kAktionen[i]))
            return i + 1;
    // The same value as frma_none, so callers can test the result as "no action".
    return 0;
}

QString UngespeichertFrage()
{
    return QStringLiteral("Ihre Änderungen wurden nicht gespeichert.\r\n\r\n"
                          "Wenn Ihre Änderungen verloren gehen sollen, dann klicken Sie bitte auf \"OK\".\r\n\r\n"
                          "Andernfalls klicken Sie hier auf \"Abbrechen\" und dann \"Übernehmen\".");
}

// ---- page base ----

TSteuerFrame::TSteuerFrame(QWidget* parent, int frameType) : QFrame(parent), m_frameType(frameType)
{
    setObjectName(QStringLiteral("SteuerSeite"));
    setMinimumSize(400, 300);
}

bool TSteuerFrame::DoCallback(int action, const QString& text)
{
    // The callback's own result is passed on, so false can mean either a refusal or that nobody is
    // listening.
    return FrameCallback ? FrameCallback(m_frameType, action, text) : false;
}

void TSteuerFrame::DoFrameKey(int, int, bool& handled)
{
    // The base consumes no key; a page that handles one overrides this and sets handled itself.
    handled = false;
}

void TSteuerFrame::BaueRahmen(const QString& titel, bool mitUebernehmen)
{
    // This becomes the page's own layout, and a widget takes only one, so BaueRahmen may run only
    // once per page.
    auto* v = new QVBoxLayout(this);
    LabelTitel = new QLabel(titel, this);
    LabelTitel->setProperty("tag", 1);
    QFont f = SteuerFont();
    f.setBold(true);
    f.setPointSize(10);
    LabelTitel->setFont(f);
    v->addWidget(LabelTitel);
    Inhalt = new QVBoxLayout;
    v->addLayout(Inhalt, 1);
    auto* unten = new QHBoxLayout;
    if (mitUebernehmen) {
        SCButtonConfirm = new QPushButton(QStringLiteral("Ü&bernehmen"), this);
        // Starts disabled, since a freshly built page has nothing to apply.
        SCButtonConfirm->setEnabled(false);
        // FrameCallback is looked up at the click, not here, so it can be assigned after the page
        // has been constructed.
        connect(SCButtonConfirm, &QPushButton::clicked, this, [this] { DoCallback(frma_confirm); });
        unten->addWidget(SCButtonConfirm);
    }
    unten->addStretch();
    SCButtonClose = new QPushButton(QStringLiteral("&Schließen"), this);
    connect(SCButtonClose, &QPushButton::clicked, this, [this] { DoCallback(frma_close); });
    unten->addWidget(SCButtonClose);
    v->addLayout(unten);
}

TFehlendeSeite::TFehlendeSeite(QWidget* parent, int frameType) : TSteuerFrame(parent, frameType)
{
    QString titel;
    // An id without a table row leaves the title empty, as does frmt_result, whose menu text is
    // empty.
    for (const TFrameTypeInfo& t : FrameTypes())
        if (t.id == frameType)
            titel = QString::fromUtf8(t.menu);
    BaueRahmen(titel, false);
    auto* l = new QLabel(QStringLiteral("Diese Seite ist in dieser Version der Steuervorschau nicht verfügbar."), this);
    l->setWordWrap(true);
    Inhalt->addWidget(l);
    Inhalt->addStretch();
    StyleFrame(this);
}

// ---- menu ----

int THTMLMenuBuilder::AddEntry(int kind, const QString& caption, const QString& link, int image)
{
    const QString c = caption.trimmed(), l = link.trimmed();
    // Checked before appending, so a refused entry leaves the list and Count unchanged.
    if (c.size() > kMaxMenuText || l.size() > kMaxMenuText)
        return 0;
    m_entries.append({kind, c, l, image});
    return 1;
}

QString THTMLMenuBuilder::GetHTML() const
{
    QString html;
    for (const Entry& e : m_entries) {
        switch (e.kind) {
        case Header: html += QStringLiteral("<b>%1</b><hr><br>").arg(e.caption); break;
        case Break: html += QStringLiteral("<br>"); break;
        case Link:
            // Link and caption are filled in by one two-argument call, so a percent sequence
            // inside the link is not taken for the caption's placeholder. Image 3 gives "idx:3".
            html += QStringLiteral("<IMG src=\"idx:%1\" align=\"middle\"><ind x=\"25\"><a href=\"%2\">%3</a></ind><br>")
                        .arg(e.image)
                        .arg(e.link, e.caption);
            break;
        // An entry of another kind is stored and counted by AddEntry but adds nothing to the HTML.
        default: break;
        }
    }
    return html;
}

} // namespace px::taxview
