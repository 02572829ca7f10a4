#include "data/database/uDzoTemplateRows.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/uDzoDbUpdate.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace px {

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

class Inserter {
public:
    explicit Inserter(TVXDatabase* db) : m_db(db) {}

    // One row; texts go in as parameters, so no quoting rules apply. The value of a secret column
    // travels under a parameter name that traces mask.
    void row(const QString& table, const Values& values, const QString& secretColumn = QString())
    {
        QStringList cols, params;
        std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
        auto paramName = [&](size_t i) {
            return values[i].first == secretColumn ? QStringLiteral("pPasswort") : QStringLiteral("p%1").arg(i);
        };
        for (size_t i = 0; i < values.size(); ++i) {
            cols << values[i].first;
            params << QLatin1Char(':') + paramName(i);
        }
        q->SetSqlText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        q->AdaptSql();
        for (size_t i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i].second;
            const TFieldType t = v.isNull() ? TFieldType::ftString
                : v.typeId() == QMetaType::QString ? TFieldType::ftString
                : v.typeId() == QMetaType::Double ? TFieldType::ftFloat
                : TFieldType::ftInteger;
            q->SetParam(paramName(i), v, t);
        }
        q->ExecSql();
    }

private:
    TVXDatabase* m_db;
};

QVariant S(const char* text)
{
    return QVariant(QString::fromUtf8(text));
}

void Userdaten(Inserter& ins)
{
    // The state without a user password: the hash of the installation's data-file password.
    const QString hash = HashPasswordDES(DefaultDatenbankPasswort());
    ins.row(QStringLiteral("Userdaten"), {{"UserdatenID", 1}, {"Gruppe", S("User")}, {"Eintrag", S("Passwort")}, {"Wert", hash}},
            QStringLiteral("Wert"));
    ins.row(QStringLiteral("Userdaten"), {{"UserdatenID", 2}, {"Gruppe", S("Drucken")}, {"Eintrag", S("DefaultUeber")}, {"Wert", S("0")}});
    ins.row(QStringLiteral("Userdaten"), {{"UserdatenID", 3}, {"Gruppe", S("User")}, {"Eintrag", S("Vorlauf")}, {"Wert", S("0")}});
}

void Baeume(Inserter& ins)
{
    const char* const names[] = {"Standard", "Steuer", "Baum3", "Baum4", "Baum5"};
    for (int i = 0; i < 5; ++i)
        ins.row(QStringLiteral("Baum"), {{"BaumID", i + 1}, {"Baumbezeichnung", S(names[i])}, {"Fest", 0}});
}

void Kategorie(Inserter& ins, int id, int parent, int tree, const QString& name, int taxLink = 0)
{
    ins.row(QStringLiteral("Kategorie"), {{"KategorieID", id}, {"SortierID", parent}, {"BaumID", tree}, {"Kategoriename", name},
                                          {"Kategoriebezeichnung", QString()}, {"KategorieIDBaum2", taxLink}, {"KategorieIDBaum3", 0},
                                          {"KategorieIDBaum4", 0}, {"KategorieIDBaum5", 0}, {"MwStSatz", 0.0}, {"Budget", 0.0},
                                          {"ZeitraumMonat", 0}});
}

struct Child {
    int id;
    const char* name;
    int taxLink;
};
struct Group {
    int id;
    const char* name;
    int taxLink;
    std::vector<Child> children;
};

void Kategorien(Inserter& ins)
{
    // Built in: no category, the parent row of a split booking, the transfer between own accounts.
    Kategorie(ins, 0, -1, 0, QStringLiteral("Keine"));
    Kategorie(ins, 1, -1, 0, QStringLiteral("Splitbuchung"));
    Kategorie(ins, 2, -1, 0, QStringLiteral("Umbuchung"));

    // The tax tree: its keys are fixed, the tax evaluation reads them.
    const std::vector<Group> steuer = {
        {319, "Außergewöhnliche Belastungen", 0, {{317, "Krankheitskosten", 0}, {318, "Sonstige außergewöhnliche Belastungen", 0}}},
        {337, "Lohnersatzleistungen (Person 1)", 0, {}},
        {388, "Lohnersatzleistungen (Person 2)", 0, {}},
        {340, "Einkünfte aus Gewerbebetrieb", 0,
         {{338, "Gewinn/Verlust aus Gewerbebetrieb", 0}, {339, "Gewerbliche Einnahmen", 0}, {341, "Beteiligungen", 0}}},
        {342, "Einkünfte aus Kapitalvermögen", 0,
         {{343, "Zinsen Sparbuch", 0}, {345, "Zinsen Festgeld", 0}, {346, "Zinsen Tagesgeld", 0}, {347, "Zinsen Anleihen", 0},
          {348, "Stückzinsen", 0}, {349, "Dividenden", 0}, {350, "Fondsausschüttungen", 0}, {351, "Zinsen Bausparvertrag", 0},
          {352, "Erträge Lebensversicherung", 0}, {353, "Zinsen Darlehen", 0}, {354, "Erträge stille Beteiligung", 0},
          {355, "Sonstige Kapitalerträge", 0}, {357, "Spekulationsgewinne", 0}, {358, "Termingeschäfte", 0},
          {356, "Werbungskosten Kapitalvermögen", 0}}},
        {362, "Einkünfte aus selbständiger Arbeit", 0,
         {{360, "Gewinn/Verlust aus selbständiger Arbeit", 0}, {361, "Honorare", 0}, {363, "Sonstige selbständige Einkünfte", 0}}},
        {364, "Einkünfte aus Land- und Forstwirtschaft", 0, {{359, "Gewinn/Verlust aus Land- und Forstwirtschaft", 0}}},
        {365, "Einkünfte aus Vermietung und Verpachtung", 0,
         {{366, "Mieteinnahmen", 0}, {367, "Umlagen", 0}, {370, "Schuldzinsen", 0}, {371, "Grundsteuer", 0}, {372, "Versicherungen (Objekt)", 0},
          {373, "Instandhaltung", 0}, {374, "Verwaltungskosten", 0}, {375, "Nebenkosten", 0}, {376, "Abschreibung (AfA)", 0},
          {377, "Sonstige Werbungskosten V+V", 0}}},
        {368, "Vorauszahlungen", 0,
         {{344, "Kapitalertragsteuer/Zinsabschlag", 0}, {418, "Einkommensteuer-Vorauszahlung", 0}, {419, "Kirchensteuer-Vorauszahlung", 0},
          {420, "Solidaritätszuschlag-Vorauszahlung", 0}}},
        {369, "Sonderausgaben", 0,
         {{389, "Schulgeld", 0}, {408, "Kirchensteuer", 0}, {409, "Steuerberatungskosten", 0}, {411, "Unterhalt an geschiedenen Ehegatten", 0},
          {412, "Berufsausbildung", 0}, {413, "Renten und dauernde Lasten", 0}, {414, "Sonstige Sonderausgaben", 0},
          {416, "Versorgungsleistungen", 0}, {415, "Spenden", 0}, {417, "Andere Versicherungen", 0}}},
        {378, "Werbungskosten (Arbeitnehmer)", 0,
         {{421, "Arbeitsmittel", 0}, {423, "Fortbildung", 0}, {424, "Beiträge zu Berufsverbänden", 0}, {425, "Bewerbungskosten", 0},
          {426, "Doppelte Haushaltsführung", 0}, {427, "Einsatzwechseltätigkeit", 0}, {428, "Fahrten zur Arbeit", 0},
          {429, "Arbeitszimmer", 0}, {430, "Reisekosten", 0}, {431, "Telefon/Telefax", 0}, {432, "Umzugskosten", 0},
          {433, "Unfallkosten", 0}, {434, "Weitere Werbungskosten", 0}}},
        {407, "Sonstige Einkünfte", 0,
         {{435, "Renten", 0}, {436, "Unterhaltsleistungen", 0}, {437, "Private Veräußerungsgeschäfte", 0}, {438, "Leistungen", 0},
          {439, "Abgeordnetenbezüge", 0}, {440, "Sonstige Einkünfte", 0}}},
    };
    // The wage replacement benefits, the same for both persons.
    const char* const lohnersatz[] = {"Arbeitslosengeld", "Arbeitslosenhilfe", "Krankengeld", "Mutterschaftsgeld", "Elterngeld",
                                      "Insolvenzgeld", "Kurzarbeitergeld", "Winterausfallgeld", "Übergangsgeld", "Verletztengeld",
                                      "Versorgungskrankengeld", "Unterhaltsgeld", "Eingliederungshilfe", "Überbrückungsgeld",
                                      "Altersteilzeitzuschlag", "Aufstockungsbetrag", "Sonstige Lohnersatzleistungen"};
    for (const Group& g : steuer) {
        Kategorie(ins, g.id, -1, 2, QString::fromUtf8(g.name));
        for (const Child& c : g.children)
            Kategorie(ins, c.id, g.id, 2, QString::fromUtf8(c.name));
        if (g.id == 337 || g.id == 388)
            for (int i = 0; i < 17; ++i)
                Kategorie(ins, (g.id == 337 ? 320 : 390) + i, g.id, 2, QString::fromUtf8(lohnersatz[i]));
    }

    // The standard tree: "Einnahmen" is the one income area, every other top-level category an expense area.
    const std::vector<Group> standard = {
        {100, "Einnahmen", 0,
         {{101, "Gehalt", 0}, {102, "Lohn", 0}, {103, "Rente/Pension", 435}, {104, "Kindergeld", 0}, {105, "Zinsen und Dividenden", 343},
          {106, "Mieteinnahmen", 366}, {107, "Erstattungen", 0}, {108, "Geschenke erhalten", 0}, {109, "Sonstige Einnahmen", 0}}},
        {120, "Wohnen", 0,
         {{121, "Miete", 0}, {122, "Nebenkosten", 0}, {123, "Strom", 0}, {124, "Gas/Heizung", 0}, {125, "Wasser", 0}, {126, "Grundsteuer", 0},
          {127, "Reparaturen", 0}}},
        {130, "Lebensmittel", 0, {{131, "Supermarkt", 0}, {132, "Bäcker/Metzger", 0}, {133, "Getränke", 0}}},
        {140, "Haushalt", 0, {{141, "Einrichtung", 0}, {142, "Haushaltsgeräte", 0}, {143, "Drogerie", 0}}},
        {150, "Mobilität", 0,
         {{151, "Kraftstoff", 0}, {152, "Kfz-Versicherung", 0}, {153, "Kfz-Steuer", 0}, {154, "Werkstatt", 0},
          {155, "Öffentliche Verkehrsmittel", 0}, {156, "Fahrten zur Arbeit", 428}}},
        {160, "Versicherungen", 0,
         {{161, "Krankenversicherung", 0}, {162, "Haftpflichtversicherung", 0}, {163, "Hausratversicherung", 0},
          {164, "Lebensversicherung", 417}, {165, "Berufsunfähigkeitsversicherung", 417}}},
        {170, "Kommunikation", 0, {{171, "Telefon/Internet", 0}, {172, "Mobilfunk", 0}, {173, "Rundfunkbeitrag", 0}}},
        {180, "Gesundheit", 0, {{181, "Arzt/Zuzahlungen", 317}, {182, "Apotheke", 317}, {183, "Brille/Zahnersatz", 317}}},
        {190, "Freizeit", 0, {{191, "Urlaub", 0}, {192, "Restaurant", 0}, {193, "Hobby", 0}, {194, "Sport/Verein", 0}, {195, "Kultur", 0}}},
        {200, "Kinder", 0, {{201, "Kinderbetreuung", 0}, {202, "Schule", 389}, {203, "Taschengeld", 0}}},
        {210, "Kleidung", 0, {}},
        {220, "Bildung", 0, {{221, "Fortbildung", 423}}},
        {230, "Finanzen", 0, {{231, "Kontoführung", 0}, {232, "Kreditzinsen", 0}, {233, "Tilgung", 0}, {234, "Sparen", 0}}},
        {240, "Steuern und Abgaben", 0, {{241, "Kirchensteuer", 408}, {242, "Steuerberatung", 409}}},
        {250, "Spenden und Geschenke", 0, {{251, "Spenden", 415}, {252, "Geschenke", 0}}},
        {260, "Sonstige Ausgaben", 0, {}},
    };
    for (const Group& g : standard) {
        Kategorie(ins, g.id, -1, 1, QString::fromUtf8(g.name), g.taxLink);
        for (const Child& c : g.children)
            Kategorie(ins, c.id, g.id, 1, QString::fromUtf8(c.name), c.taxLink);
    }
}

void Regeln(Inserter& ins)
{
    const char* const names[] = {"Kategorie (Systemregel)", "Smart-Fill-Funktion (Systemregel)", "Empfänger (Systemregel)",
                                 "Splitbuchungsregel (Systemregel)", "Umbuchungsregel (Systemregel)"};
    for (int i = 1; i <= 5; ++i)
        ins.row(QStringLiteral("Regeln"), {{"RegelID", i}, {"SortID", i}, {"TypNr", i}, {"Aktiv", -1}, {"KontoID", 0},
                                           {"T1", i == 2 ? S("Umbuchung") : S("")}, {"T2", i == 2 ? S("Splitbuchung") : S("")}, {"T3", S("")},
                                           {"E1", 0}, {"Benennung", S(names[i - 1])}, {"SystemRegel", -1}, {"RegelFlag", S("")}});
}

void Druckvorlagen(Inserter& ins)
{
    // Layout 10 ("Zweckform") comes with the first migration step.
    const std::pair<int, const char*> layouts[] = {
        {1, "Überweisung (Blanko-Formular)"}, {1, "Überweisung Vordruck Sparkasse"}, {1, "Überweisung Vordruck Volksbank"},
        {1, "Überweisung Vordruck Privatbank"}, {2, "Scheck (Blanko-Formular)"},   {2, "Scheck Vordruck 1"},
        {2, "Scheck Vordruck 2"},                 {3, "Lastschrift (Blanko-Formular)"}, {3, "Lastschrift Vordruck"}};
    int index = 0;
    for (const auto& [type, name] : layouts)
        ins.row(QStringLiteral("Druckvorlagen"),
                {{"DruckIndex", ++index}, {"Type", type}, {"Bezeichnung", S(name)}, {"OffSetX", 0}, {"OffSetY", 0}});
}

// The settings of a new report row; each predefined row changes some of them.
Values BerichtDefaults()
{
    Values v = {{"Felder", S("(2,4,8,9,23,26)")}, {"Sort", S("(1,0,0,0,0,0)")}, {"Felderbreite", S("(50,100,100,60,60,60)")},
                {"Anzeige", 0}, {"DiagrammLegende", 1}, {"b3D", 0}, {"LegendePosition", 3}, {"Linienanzeigen", -1}, {"Restsumme", 0.0},
                {"BerichtForm", 0}, {"BerichtIcon", 1}, {"Vertikal", 0}, {"Horizontal", 7}, {"Horizontal2", 2}, {"DetailBerichtArt", 0},
                {"Datum", 1}, {"DatumMin", 0.0}, {"DatumMax", 0.0}, {"Zeitraum", 4}, {"BetragFilterBuchung", 0},
                {"BetragWaehrung", S("EUR")}, {"BetragEinAus", 2}, {"BetragTyp", 0}, {"BetragMin", 0.0}, {"BetragMax", 0.0},
                {"Gesamtverlauf", 1}, {"EmpfaengerFilter", 0}, {"Empfaenger", S("")}, {"Konto", S("")}, {"Art", S("")},
                {"Standort", S("")}, {"Kategorie1", S("")}, {"Kategorie2", S("")}, {"Kategorie3", S("")}, {"Kategorie4", S("")},
                {"Kategorie5", S("")}, {"Mwst", S("")}, {"Freitext", S("")}, {"Freitexttyp", S("(1,2,3,4)")},
                {"BuchungsnummerVon", 0}, {"BuchungsnummerBis", 0}, {"BerichtSort", 0}, {"Gestuft", -1}, {"Marks", 0}};
    return v;
}

void Bericht(Inserter& ins, int id, int typ, const char* title, const char* description, const Values& changes)
{
    Values v = {{"BerichtID", id}, {"BerichtTitel", S(title)}, {"BerichtBeschreibung", S(description)}, {"BerichtTyp", typ}};
    Values defaults = BerichtDefaults();
    if (typ == 1) // the chart defaults of a standard evaluation
        for (auto& d : defaults)
            if (d.first == QLatin1String("DiagrammLegende"))
                d.second = 3;
    for (auto& d : defaults) {
        for (const auto& c : changes)
            if (c.first == d.first)
                d.second = c.second;
        v.push_back(d);
    }
    ins.row(QStringLiteral("Berichte"), v);
}

// A grid layout: columns, sort marks, widths and the display variant.
void Layout(Inserter& ins, int id, int typ, const char* title, const char* felder, const char* sort, const char* breite, int anzeige = 0)
{
    Bericht(ins, id, typ, title, "", {{"Felder", S(felder)}, {"Sort", S(sort)}, {"Felderbreite", S(breite)}, {"Anzeige", anzeige}});
}

void Berichte(Inserter& ins)
{
    Bericht(ins, 1, 1, "Ausgaben nach Kategorie", "Sehen Sie hier, für was Sie im aktuellen Jahr Geld ausgegeben haben",
            {{"BerichtForm", 1}, {"Horizontal", 2}, {"Horizontal2", 0}, {"BetragEinAus", 1}});
    Bericht(ins, 2, 1, "Ausgaben nach Empfänger", "Sehen Sie hier, an wen Sie im aktuellen Jahr Geld bezahlt haben",
            {{"BerichtForm", 1}, {"Horizontal", 1}, {"Horizontal2", 0}, {"BetragEinAus", 1}});
    Bericht(ins, 3, 1, "Kontosaldenverlauf", "Sehen Sie hier den Verlauf Ihrer einzelnen Konten (Auch aufsummiert...)",
            {{"BerichtForm", 3}, {"Horizontal", 7}, {"Horizontal2", 1}, {"Gesamtverlauf", 2}});
    Bericht(ins, 4, 1, "Monatliche Einnahmen und Ausgaben", "Sehen Sie hier die summierte Ansicht Ihrer Einnahmen und Ausgaben",
            {{"BerichtForm", 1}, {"Horizontal", 9}, {"Horizontal2", 8}, {"Zeitraum", 1}});
    Bericht(ins, 5, 1, "Ausgaben nach Kategorie im Monatsvergleich", "Sehen Sie hier, für was Sie in den letzten 12 Monaten Geld ausgegeben haben",
            {{"BerichtForm", 1}, {"Horizontal", 9}, {"Horizontal2", 3}, {"Zeitraum", 12}, {"BetragEinAus", 1}});
    Bericht(ins, 6, 1, "Ausgaben nach Empfänger im Monatsvergleich", "Sehen Sie hier, an wen Sie in den letzten 12 Monaten Geld bezahlt haben",
            {{"BerichtForm", 1}, {"Horizontal", 9}, {"Horizontal2", 2}, {"Zeitraum", 12}, {"BetragEinAus", 1}});
    Bericht(ins, 7, 1, "Buchungen nach Kategorie", "Überblick über alle Buchungen nach einzelnen Kategorien aufsummiert",
            {{"BerichtForm", 0}, {"Horizontal", 2}, {"Horizontal2", 2}});
    Bericht(ins, 8, 1, "Buchungen nach Empfänger", "Überblick über alle Buchungen nach einzelnen Empfängern aufsummiert",
            {{"BerichtForm", 0}, {"Horizontal", 1}, {"Horizontal2", 2}});
    Bericht(ins, 10, 11, "Suchergebnis", "", {});
    Bericht(ins, 20, 10, "Buchungshistorie aller Konten", "Buchungshistorie aller Konten",
            {{"Felder", S("(2,4,8,9,25,23,26)")}, {"Sort", S("(1,0,0,0,0,0,0)")}, {"Felderbreite", S("(50,100,100,100,60,60,60)")},
             {"Anzeige", 3}, {"Zeitraum", 4}, {"BetragEinAus", 2}});
    Layout(ins, 21, 0, "Orderhistorie aller Depots", "(0,1,2,46,3,4,6,5,7,24)", "(1,0,0,0,0,0,0,0,0,0)", "(60,110,40,60,70,60,45,60,70,50)");
    Layout(ins, 22, 0, "Splitbuchungen", "(2,3,0,11)", "(1,0,0,0)", "(80,80,100,80)");
    Layout(ins, 23, 0, "Kategorien Standardbaum", "(0,1,5)", "(1,0,0)", "(100,50,50)");
    Layout(ins, 24, 0, "Kategorien weitere Bäume", "(0)", "(1)", "(100)");
    Layout(ins, 25, 0, "Adressen", "(2,40,41,1)", "(1,0,0,0)", "(100,30,30,30)");
    Bericht(ins, 26, 1, "Buchungen des Empfängers", "", {{"BerichtForm", 1}, {"Horizontal", 9}, {"Horizontal2", 0}, {"EmpfaengerFilter", 1}});
    Layout(ins, 27, 0, "Regeln", "(0,1,2)", "(1,0,0)", "(100,100,100)");
    Layout(ins, 28, 0, "Zahlungsverwaltung", "(1,3,6,5)", "(0,0,0,1)", "(251,183,167,167)");
    Layout(ins, 29, 0, "Tabellenansicht", "(2,3,4,5)", "(1,0,0,0)", "(100,100,100,100)");
    Layout(ins, 30, 0, "Wertpapierverwaltung", "(1,2,46,48,47)", "(1,0,0,0,0)", "(150,70,70,70,70)", 3);
    Layout(ins, 31, 0, "Vermögensübersicht", "(8,9,26,11,12,13,15,16,18,19,20,25)", "(1,0,0,0,0,0,0,0,0,0,0,0)",
           "(120,50,70,60,60,60,60,60,60,60,60,40)", 2);
    Layout(ins, 32, 0, "Devisen", "(1,2)", "(1,0)", "(100,40)");
    Bericht(ins, 35, 7, "Anstehende Zahlungen", "", {});
    Bericht(ins, 36, 7, "Zahlungskalender", "", {});
    Layout(ins, 38, 0, "Realisierte Gewinne", "(27,28,29,30,31,32,33)", "(1,0,0,0,0,0,0)", "(60,60,60,60,60,60,60)", 5);
    Layout(ins, 39, 0, "Spesenübersicht", "(34,35,36,37,38,39,40,41,42)", "(1,0,0,0,0,0,0,0,0)", "(60,60,60,60,60,60,60,60,60)", 6);
    Bericht(ins, 41, 70, "Belegerfassung", "", {});
    // The highest fixed key: reports the migration adds are numbered after it.
    Bericht(ins, 42, 1, "Kontoverlauf", "", {{"BerichtForm", 3}, {"Horizontal", 7}, {"Horizontal2", 1}, {"Gesamtverlauf", 2}, {"Zeitraum", 4}});
}

void Vorlagen(Inserter& ins)
{
    const std::pair<const char*, int> texts[] = {{"Miete", 1}, {"Re.-Nr.", 1}, {"Kd.-Nr", 1}, {"Miete", 3}, {"Re.-Nr.", 3}, {"Kd.-Nr", 3}};
    int id = 0;
    for (const auto& [text, typ] : texts)
        ins.row(QStringLiteral("Vorlagen"), {{"VorlagenID", ++id}, {"Vorlagentext", S(text)}, {"VorlagenTyp", typ}});
}

void Waehrungen(Inserter& ins)
{
    const std::pair<const char*, const char*> currencies[] = {
        {"DEM", "Deutsche Mark"},     {"USD", "US-Dollar"},          {"GBP", "Britisches Pfund"},  {"CHF", "Schweizer Franken"},
        {"JPY", "Japanischer Yen"},   {"TRL", "Türkische Lira"},     {"SEK", "Schwedische Krone"}, {"DKK", "Dänische Krone"},
        {"NOK", "Norwegische Krone"}, {"CAD", "Kanadischer Dollar"}, {"AUD", "Australischer Dollar"}};
    int id = 0;
    for (const auto& [code, name] : currencies)
        ins.row(QStringLiteral("Wertpapiere"),
                {{"WPID", ++id}, {"Wertpapiertyp", 7}, {"Wertpapiername", S(name)}, {"WKN", S(code)}, {"ISIN", S("")}, {"PlaetzeID", 0},
                 {"LaenderID", 0}, {"BranchenID", 0}, {"SegmenteID", 0}, {"Kursfaktor", 1.0}, {"CloseHandle", -1}, {"KassaHandle", -1},
                 {"Bemerkung", S("")}, {"Waehrung", S(code)}});
}

void Nachschlagetabellen(Inserter& ins)
{
    const std::pair<const char*, std::vector<const char*>> tables[] = {
        {"Plaetze",
         {"Frankfurt", "Xetra", "Berlin", "Düsseldorf", "Hamburg", "Hannover", "München", "Stuttgart", "NYSE", "NASDAQ", "London", "Zürich",
          "Wien", "Fondsgesellschaft"}},
        {"Laender",
         {"Deutschland", "Österreich", "Schweiz", "USA", "Großbritannien", "Frankreich", "Niederlande", "Italien", "Spanien", "Japan", "Sonstige"}},
        {"Branchen",
         {"Automobil", "Banken", "Bau", "Chemie", "Einzelhandel", "Energie/Versorger", "Konsumgüter", "Maschinenbau", "Medien",
          "Pharma/Gesundheit", "Software/IT", "Telekommunikation", "Transport/Logistik", "Versicherungen", "Sonstige"}},
        {"Segmente", {"DAX", "MDAX", "SDAX", "TecDAX", "Prime Standard", "General Standard", "Freiverkehr", "Sonstige"}},
    };
    for (const auto& [table, names] : tables) {
        const QString t = QString::fromLatin1(table);
        int id = 0;
        for (const char* name : names)
            ins.row(t, {{t + QStringLiteral("ID"), ++id}, {"Name", S(name)}});
    }
}

} // namespace

void InsertTemplateRows(TVXDatabase* db)
{
    Inserter ins(db);
    Userdaten(ins);
    Baeume(ins);
    Kategorien(ins);
    Regeln(ins);
    Druckvorlagen(ins);
    Berichte(ins);
    Vorlagen(ins);
    Waehrungen(ins);
    Nachschlagetabellen(ins);
}

void InsertTemplateRowsFor(TDzoDbUpdate& update)
{
    InsertTemplateRows(update.Connection());
}

void ApplyEvaluationFilterDefaultsFor(TDzoDbUpdate& update)
{
    // The migration lets every evaluation without a category filter show transfers, split bookings
    // and bookings without a category, as old files did. The standard evaluations that still carry
    // these defaults take the ones their reset gives: transfers between own accounts are no income or
    // expense (and with them the opening balances drop out), bookings without a category are. A
    // balance course sums every booking, and a filter the user chose stays.
    const QString sql = QStringLiteral(
        "UPDATE Berichte SET ZeigeKategorieKeine = -1, ZeigeSplitbuchung = -1, ZeigeUmbuchung = 0 WHERE BerichtTyp = 1 AND "
        "NOT (Coalesce(Horizontal, 0) >= 7 AND Coalesce(Horizontal2, 0) = 1) AND Coalesce(Kategorie1, '') IN ('', '()') AND "
        "ZeigeKategorieKeine <> 0 AND ZeigeSplitbuchung <> 0 AND ZeigeUmbuchung <> 0;");
    update.SetStatement(sql);
    update.ExecTemp(sql);
}

} // namespace px
