/*
 * Loads the building-savings tariff table and shows one tariff at a time in a tabbed dialog.
 * LadeBausparTarife turns database rows into column-to-value maps, a fixed table built once
 * assigns columns to pages, and BSVTarifWert turns a stored value into display text. In the dialog
 * Gehe sets the current row, zeige then pulls the caption/value pairs of the pages through Seite,
 * and a signal tells listeners that the row changed. The row index counts in the vector handed to
 * the constructor and is -1 when that vector is empty, which Seite, zeige and the print methods
 * test first.
 */
#include "financing/wizards/frmBSVTarife.h"

#include "base/NumberDate.h"
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "financing/calculators/tariffs/frmHypoKonditionen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace px {

std::vector<TBausparTarifZeile> LadeBausparTarife(data::financing::TFinanzDb& db)
{
    std::vector<TBausparTarifZeile> zeilen;
    const QStringList cols = db.Columns(QStringLiteral("Bauspartarife"));
    for (const QVariantList& r : db.Rows(QStringLiteral("SELECT * FROM Bauspartarife ORDER BY [F001] ASC"))) {
        TBausparTarifZeile z;
        // Names and values are paired by position, so the order of Columns has to match that of
        // SELECT *. The loop ends with the shorter of the two; a column left out this way reads as
        // a null value later and shows as empty text.
        for (int i = 0; i < cols.size() && i < r.size(); ++i)
            z.insert(cols[i], r[i]);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

namespace {

// Pads to three digits, so 7 gives "F007" and 143 gives "F143". The result is the key into a
// tariff row and has to match the table's column name exactly.
QString Spalte(int n)
{
    return QStringLiteral("F%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Columns von..bis under a numbered caption ("Zusatzzuteilung Stufe 1 (%)").
void Stufen(std::vector<TBSVTarifFeld>& seite, int von, int bis, const char* titel, const char* einheit)
{
    // The caption counts from 1 whatever the first column is: 53 to 61 become "Stufe 1" to "Stufe
    // 9". Both bounds are included.
    for (int n = von; n <= bis; ++n)
        seite.push_back({QStringLiteral("%1 %2%3").arg(QString::fromUtf8(titel)).arg(n - von + 1).arg(QString::fromUtf8(einheit)), Spalte(n)});
}

// The outer index is the tab, the inner order is the order of the lines on it. Column numbers jump
// between pages, for example 143 and 144 stand on the first page and 113 on the second, so a new
// line goes where it reads best, not where its number falls.
std::vector<std::vector<TBSVTarifFeld>> baueSeiten()
{
    auto f = [](const char* titel, int spalte) { return TBSVTarifFeld{QString::fromUtf8(titel), Spalte(spalte)}; };
    std::vector<std::vector<TBSVTarifFeld>> s(7);
    s[0] = {f("Institut", 1),
            f("Stand der Daten", 2),
            f("Telefon", 3),
            f("FAX", 4),
            f("E-Mail", 5),
            f("Internet", 6),
            f("Tarif", 7),
            f("RAZ-Freigabe", 70),
            f("Mindestansparung (%)", 8),
            f("Mindestansparung bezogen auf", 9),
            f("Mindestbausparsumme (Euro)", 143),
            f("Regelsparrate (Promille)", 144),
            f("Zielbewertungszahl", 12),
            f("Mindestbewertungszahl", 13),
            f("Bewertungszahlfaktor (BZF)", 14),
            f("BZF für Sonderzahlungen", 15),
            f("Abhängige Tilgungsrate (Promille)", 16),
            f("Tilgungsrate abhängig von", 17),
            f("Bemerkung", 10),
            f("Bemerkung zur Ansparung", 11),
            f("Bemerkung zur Tilgung", 18)};
    s[1] = {f("Abschlussgebühr (%)", 19),
            f("Rückerstattung der Abschlussgebühr (%)", 20),
            f("Abschlussgebühr bei Erhöhung (%)", 21),
            f("Rückerstattung unter der Bedingung", 22),
            f("Fälligkeit der Abschlussgebühr", 23),
            f("Verrechnung der Abschlussgebühr", 24),
            f("Darlehensgebühr mindestens (Euro)", 25),
            f("Bemerkung zu den Gebühren", 26),
            f("Darlehensgebühr (%)", 27),
            f("Zusatzprämie (%)", 28),
            f("Zusatzprämie höchstens (Euro)", 29),
            f("Bemerkung zur Zusatzprämie", 30),
            f("Ratenzahlung", 117),
            f("Tilgungsverrechnung", 118),
            f("Zinszuschlag bei sofortiger Tilgungsgutschrift (%)", 119),
            f("Zinszuschlag ab Monat", 120),
            f("Mindestwartezeit bis Zuteilung (Monate)", 146),
            f("Bereitstellungszinsen (%)", 145),
            f("Bemerkung", 113)};
    s[2] = {f("Guthabenzins (%)", 31),
            f("Zinsgutschrift", 32),
            f("Bonuszins (%)", 33),
            f("Bonus bei Darlehensverzicht (%)", 34),
            f("Bonus ab Vertragsjahr", 35),
            f("Bonus bei Zuteilung (%)", 36),
            f("Bonus nach Kündigung (%)", 37),
            f("Wartezeit für den Bonus (Monate)", 38),
            f("Guthabenzins Stufe 2 (%)", 39),
            f("Stufe 2 ab Vertragsjahr", 40),
            f("Guthabenzins Stufe 3 (%)", 41),
            f("Stufe 3 ab Vertragsjahr", 42),
            f("Bonus auf die Abschlussgebühr (%)", 43),
            f("Mindestlaufzeit für den Bonus (Jahre)", 44),
            f("Mindestguthaben für den Bonus (%)", 45),
            f("Höchstbonus (Euro)", 46),
            f("Guthabenzins mit Bonus (%)", 47),
            f("Bemerkung zum Bonus", 48)};
    s[3] = {f("Darlehenszins (%)", 49), f("Effektiver Darlehenszins (%)", 50), f("Darlehenszins bei Bonusverzicht (%)", 51),
            f("Zinsbindung", 52)};
    Stufen(s[3], 53, 61, "Darlehenszins BZF-Stufe", " (%)");
    Stufen(s[3], 62, 69, "Bausparsumme ab, Stufe", " (Euro)");
    s[4] = {f("Tilgungsrate (Promille)", 75), f("Tilgungsrate mindestens (Promille)", 71), f("Tilgungsrate höchstens (Promille)", 72),
            f("Tilgungsrate bei Bonusverzicht (Promille)", 73), f("Bemerkung zur Tilgungsrate", 74)};
    Stufen(s[4], 76, 94, "Tilgungsrate bei Bewertungszahl, Stufe", " (Promille)");
    s[4].push_back(f("Bemerkung zu den Tilgungsraten", 95));
    s[5] = {f("Darlehensanspruch (% der Bausparsumme)", 96), f("Darlehensanspruch mindestens (Euro)", 97),
            f("Zusatzzuteilung ab Bewertungszahl", 98), f("Zusatzzuteilung höchstens (%)", 99)};
    Stufen(s[5], 100, 112, "Zusatzzuteilung Stufe", " (%)");
    s[5].push_back(f("Bewertungsrhythmus", 114));
    s[5].push_back(f("Bewertungsstichtage im Jahr", 115));
    s[5].push_back(f("Zuteilung nach dem Stichtag (Monate)", 116));
    Stufen(s[5], 121, 124, "Bewertungsstichtag", "");
    s[5].push_back(f("Kündigungsfrist (Monate)", 125));
    s[5].push_back(f("Kündigungsfrist bei Auszahlung bis (Euro)", 126));
    Stufen(s[5], 127, 133, "Kündigungsfrist Stufe", " (Monate)");
    s[6] = {f("Wertermittlungskosten (Euro)", 139),
            f("Wertermittlung ab Darlehen (Euro)", 140),
            f("Kontoführungsgebühr (Euro)", 135),
            f("Kontoführungsgebühr je", 136),
            f("Risikoversicherung erforderlich", 137),
            f("Art der Versicherung", 138),
            f("Versicherungsbeitrag (Promille)", 141),
            f("Höchstalter (Jahre)", 142),
            f("Bemerkung", 134)};
    return s;
}

} // namespace

// Built at the first call and kept for the life of the program, so callers may hold on to the
// reference.
const std::vector<std::vector<TBSVTarifFeld>>& BSVTarifSeitenFelder()
{
    static const std::vector<std::vector<TBSVTarifFeld>> seiten = baueSeiten();
    return seiten;
}

// The order of the tests matters. Null gives empty text, and a stored string is returned untouched
// even if it looks like a number. Columns 121 to 124 are then taken as dates before the general
// number formatting could turn a day number into a plain figure; there a value of zero or below
// shows as "-".
QString BSVTarifWert(const QString& spalte, const QVariant& wert)
{
    const int n = spalte.mid(1).toInt();
    if (wert.isNull())
        return QString();
    if (wert.typeId() == QMetaType::QString)
        return wert.toString();
    // The valuation dates are stored as day numbers.
    if (n >= 121 && n <= 124)
        return wert.toDouble() > 0 ? formatDate(wert.toDouble()) : QStringLiteral("-");
    const QString text = data::financing::BauspartarifText(wert);
    if (text == QLatin1String("-"))
        return text;
    bool zahl = false;
    const double d = wert.toDouble(&zahl);
    // The shortest form drops needless decimals and uses the German comma: 2.5 becomes "2,5" and 3
    // stays "3". Text that does not convert to a number is shown as it came.
    return zahl ? germanLocale().toString(d, 'f', QLocale::FloatingPointShortest) : text;
}

TDLGFMHBSVTarife::TDLGFMHBSVTarife(std::vector<TBausparTarifZeile> zeilen, int start, QWidget* parent)
    : shell::TPXForm(QStringLiteral("FMHBSVTarife"), parent)
    , m_zeilen(std::move(zeilen))
{
    setWindowTitle(QStringLiteral("Tarifkonditionen"));
    auto* layout = new QVBoxLayout(this);
    auto* hinweis = new QLabel(QStringLiteral("Auf den Karteikarten finden Sie detaillierte Informationen und Bemerkungen zu Bauspardarlehen. "
                                              "Bitte beachten Sie das Datum der Aktualisierung. Um stets aktuelle Daten zu erhalten, sollten Sie "
                                              "den Zinskonditionen-Dienst (Menü: Extras) abonnieren. (BZF = Bewertungszahlfaktor)"),
                               this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    m_seiten = TarifSeitenAnlegen(PageControl1, kSeiten);
    layout->addWidget(PageControl1, 1);
    auto* nav = new QHBoxLayout;
    // The navigator's step of -2 stands for the first row and 2 for the last; other steps are
    // added to the current row. Steps past either end are left to the clamp in Gehe.
    TarifNavigator(this, nav, [this](int delta) { Gehe(delta == -2 ? 0 : delta == 2 ? Zeilen() - 1 : m_zeile + delta); });
    LbNavigator = new QLabel(this);
    nav->addWidget(LbNavigator);
    nav->addStretch();
    btnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    btnDrucken->setAutoDefault(false);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    nav->addWidget(btnDrucken);
    nav->addWidget(btnOk);
    layout->addLayout(nav);
    connect(btnDrucken, &QPushButton::clicked, this, &TDLGFMHBSVTarife::Drucken);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(620, 560);
    // Comes last because it fills the pages, the position label and the print button created
    // above.
    Gehe(start);
}

// Clamps the wanted row, so with 12 tariffs Gehe(12) stays on row 11. The pages are refilled even
// if the row did not move, which the first call with an empty list needs to show "keine Tarife".
// The signal is sent just for a real change to an existing row.
void TDLGFMHBSVTarife::Gehe(int row)
{
    const int alt = m_zeile;
    m_zeile = m_zeilen.empty() ? -1 : std::clamp(row, 0, Zeilen() - 1);
    zeige();
    if (m_zeile != alt && m_zeile >= 0)
        emit ZeileGewechselt(m_zeile);
}

// Gives an empty list without a current tariff or for a page outside 0 to 6. The last page gets
// one more line than its column table holds, the disclaimer.
QList<QPair<QString, QString>> TDLGFMHBSVTarife::Seite(int page) const
{
    QList<QPair<QString, QString>> out;
    if (m_zeile < 0 || page < 0 || page >= kSeiten)
        return out;
    const TBausparTarifZeile& z = m_zeilen[std::size_t(m_zeile)];
    for (const TBSVTarifFeld& feld : BSVTarifSeitenFelder()[std::size_t(page)])
        out << qMakePair(feld.Titel, BSVTarifWert(feld.Spalte, z.value(feld.Spalte)));
    if (page == kSeiten - 1)
        out << qMakePair(QStringLiteral("Hinweis"), QStringLiteral("Alle Angaben ohne Gewähr. Die Konditionen stellt der Datenlieferant zur Verfügung."));
    return out;
}

void TDLGFMHBSVTarife::zeige()
{
    TarifSeitenFuellen(m_seiten, [this](int p) { return Seite(p); });
    LbNavigator->setText(m_zeile < 0 ? QStringLiteral("keine Tarife") : QStringLiteral("%1 von %2").arg(m_zeile + 1).arg(Zeilen()));
    btnDrucken->setEnabled(m_zeile >= 0);
}

QList<QImage> TDLGFMHBSVTarife::SeitenBilder()
{
    return TabSeitenBilder(PageControl1);
}

// Without a tariff the report comes back with its column count alone, no title and no pictures.
// The title joins institution and tariff name; trimming removes the blank left over when the name
// is empty.
TBilderReport TDLGFMHBSVTarife::BilderReport()
{
    TBilderReport r;
    r.Spalten = 2;
    if (m_zeile < 0)
        return r;
    const TBausparTarifZeile& z = m_zeilen[std::size_t(m_zeile)];
    r.Titel = QStringLiteral("Tarifkonditionen %1 %2").arg(z.value(QStringLiteral("F001")).toString(), z.value(QStringLiteral("F007")).toString()).trimmed();
    r.Datum = formatDate(todayDayNumber());
    r.Bilder = SeitenBilder();
    return r;
}

void TDLGFMHBSVTarife::Drucken()
{
    if (m_zeile >= 0)
        ShowBilder(BilderReport(), this);
}

} // namespace px
