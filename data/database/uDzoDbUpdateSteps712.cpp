// Steps of the schema migration from version "6.04" to "7.13".
#include "data/database/uDzoDbUpdateSteps.h"
#include "base/IdList.h"
#include "base/ProgramOptions.h"

#include <QStringList>

namespace px::dbupdate {

namespace {

// Registers and carries out the schema changes that take a database from version 6.04 to 7.13.
// AddStepsTo712 links the versions in a chain, each step starting where the one before it ends,
// and gives each step either a list of SQL statements or a function that runs them through Exec.
// Functions serve where a step needs a loop, a key looked up in the database or values computed in
// C++. The state shared between steps is the database itself: later steps alter, fill and count
// tables that earlier ones created, so the order of registration matters.
void Step690(TDzoDbUpdate& u)
{
    // Parent holds the DokumentOrdnerID of the folder above. LeftID and RightID are left out of
    // the inserts below, so this step gives them no value.
    Exec(u, QStringLiteral("CREATE TABLE DokumentOrdner (DokumentOrdnerID COUNTER PRIMARY KEY, Name VARCHAR(50), SystemOrdner BIT, "
                           "SysFlags INTEGER, LeftID INTEGER, RightID INTEGER, Parent INTEGER);"));
    // Inserts one folder and returns nothing; a caller that needs the new key has to read it back
    // from the table, as the loop below does.
    auto folder = [&u](const QString& name, bool system, int parent) {
        Exec(u, QStringLiteral("INSERT INTO DokumentOrdner(Name, SystemOrdner, SysFlags, Parent) VALUES (") + Quoted(name)
                    + QStringLiteral(", ") + (system ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(", 0, ")
                    + QString::number(parent) + QStringLiteral(")"));
    };
    // Top-level folders hang below "Dokumente" (key 1); a group's subfolders below the folder inserted just before.
    struct Group {
        const char* name;
        std::vector<const char*> children;
    };
    // An empty child list makes a group a plain folder. The order here fixes the keys, because the
    // counter hands them out in order of insertion.
    const std::vector<Group> groups = {
        {"Versicherungen", {"Kfz, Motorrad etc.", "Krankenversicherungen", "Private Haftpflichtversicherungen", "Rentenversicherung/Altersvorsorge"}},
        {"Banken", {"Kartenverträge", "Girokontenverträge", "Bausparverträge", "Kreditverträge"}},
        {"Steuerbescheide", {"2003", "2004", "2005"}},
        {"TV und Telekommunikation", {"Handy & Festnetz", "TV"}},
        {"Abonnements", {}},
        {"Wohnen", {"Energie: Strom, Wasser etc.", "Mietverträge"}},
        {"Spendenbelege", {}},
        {"Vereine", {}},
        {"Sonstiges", {}},
    };
    // Must be the first insert into the new table: the counter then gives it key 1, which the
    // top-level folders use as their parent. It also names itself as parent, so code that walks
    // upwards has to stop at key 1.
    folder(QStringLiteral("Dokumente"), true, 1);
    for (const Group& g : groups) {
        // The names contain umlauts and are stored as UTF-8 literals, hence fromUtf8; fromLatin1
        // would turn each umlaut into two wrong characters.
        folder(QString::fromUtf8(g.name), false, 1);
        if (g.children.empty())
            continue;
        // The highest key belongs to the group just inserted, so this has to run before its first
        // child is added. Traced: "Dokumente" gets 1, "Versicherungen" 2 and its four children 3
        // to 6 with parent 2; "Banken" then gets 7, and its children 8 to 11 have parent 7.
        const int parent = LookupInt(u, QStringLiteral("SELECT MAX( DokumentOrdnerID) FROM DokumentOrdner"));
        for (const char* child : g.children)
            folder(QString::fromUtf8(child), false, parent);
    }

    // Created before the three link tables that follow, because their foreign keys refer to it.
    Exec(u, QStringLiteral("CREATE TABLE Dokumente (DokumentID COUNTER PRIMARY KEY, Name VARCHAR(50), Dateiname VARCHAR(255), "
                           "DateiPfad VARCHAR(255), DateiExt VARCHAR(25), ServerName VARCHAR(255), Datum DATETIME, Erfasst DATETIME, "
                           "Geaendert DATETIME, Geloescht DATETIME, DateiDatum INTEGER, Original BIT, Notiz VARCHAR(255));"));
    // Links documents and folders many to many: one document can lie in several folders without
    // being stored twice.
    Exec(u, QStringLiteral("CREATE TABLE DokumentInOrdner (DokumentInOrdnerID COUNTER PRIMARY KEY, DokumentOrdnerID INTEGER CONSTRAINT Ordner "
                           "REFERENCES DokumentOrdner (DokumentOrdnerID), DokumentID INTEGER CONSTRAINT Dokument REFERENCES Dokumente "
                           "(DokumentID));"));
    // Has to exist before Dokument_Keyword, whose KeywordID refers to it. The step to 7.04 later
    // ties each keyword to a kind of document.
    Exec(u, QStringLiteral("CREATE TABLE Keywords (KeywordsID COUNTER PRIMARY KEY, Datentyp INTEGER, Name VARCHAR(50));"));
    Exec(u, QStringLiteral("CREATE TABLE Dokument_Keyword (Dokument_KeywordID COUNTER PRIMARY KEY, KeywordID INTEGER CONSTRAINT Keyword "
                           "REFERENCES Keywords (KeywordsID), DokumentID INTEGER CONSTRAINT Dokument2 REFERENCES Dokumente (DokumentID), "
                           "Wert VARCHAR(255));"));
    // DokumentID alone is a checked reference; the other keys are plain integers, so the database
    // does not notice when a booking, address or account they name is gone. Step708 counts the
    // rows here by BuchungID.
    Exec(u, QStringLiteral("CREATE TABLE Dokument_Zuordnung (Dokument_ZuordnungID COUNTER PRIMARY KEY, DokumentID INTEGER CONSTRAINT "
                           "Dokument3 REFERENCES Dokumente (DokumentID), BuchungID INTEGER, AdresseID INTEGER, KontoID INTEGER, "
                           "VerbraucherID INTEGER, FahrzeugID INTEGER, WertpapierID INTEGER, WertpapierOrderID INTEGER, "
                           "FinanzplanID INTEGER);"));
    Exec(u, QStringLiteral("ALTER TABLE VD_Auto_Benzin ADD VollGetankt BIT"));
    // Marks the fuel entries that already exist as full fillings; -1 is True for a BIT column in
    // the Access dialect.
    Exec(u, QStringLiteral("UPDATE VD_Auto_Benzin SET VollGetankt = -1"));
}

// Builds two tables in an order set by their foreign key: the text keys with their names come
// first, then the table that says which keys an order type may use. Each key named in the second
// list must appear in the first, or its insert violates the constraint.
void Step691(TDzoDbUpdate& u)
{
    // The table object of the text keys works on a numeric key ID; the two-digit key stays unique
    // and is what the order-type table refers to.
    Exec(u, QStringLiteral("CREATE TABLE Textschluessels(ID COUNTER PRIMARY KEY, Textschluessel CHAR(2) NOT NULL UNIQUE, "
                           "Name VARCHAR(100) NOT NULL);"));
    // The keys are text, not numbers, so that the leading zero of "04" and "05" survives.
    const std::pair<const char*, const char*> keys[] = {
        {"04", "Lastschrift (Abbuchungsauftragsverfahren)"}, {"05", "Lastschrift (Einzugsermächtigungsverfahren)"},
        {"51", "Überweisungsgutschrift"},                     {"52", "Dauerauftrag"},
        {"53", "Lohn-, Gehalts-, Renten-Gutschrift"},        {"56", "Überweisung öffentlicher Kassen"},
        {"69", "Gutschrift einer Spendenüberweisung"},
    };
    for (const auto& [key, name] : keys)
        Exec(u, QStringLiteral("INSERT INTO Textschluessels(Textschluessel, NAME) VALUES(") + Quoted(QString::fromLatin1(key))
                    + QStringLiteral(", ") + Quoted(QString::fromUtf8(name)) + QStringLiteral(")"));
    Exec(u, QStringLiteral("CREATE TABLE AuftragsTextschluessels(AuftragsTyp INTEGER NOT NULL, Textschluessel CHAR(2) NOT NULL, "
                           "CONSTRAINT TS1 FOREIGN KEY (Textschluessel) REFERENCES Textschluessels (Textschluessel));"));
    // The same key may serve several order types, as "51" does for 1 and 13, but may appear once
    // per type.
    Exec(u, QStringLiteral("ALTER TABLE AuftragsTextschluessels ADD CONSTRAINT\tIX_AuftragsTextschluessel1 UNIQUE\t(AuftragsTyp, Textschluessel)"));
    const std::pair<int, const char*> pairs[] = {{2, "04"},  {2, "05"},  {1, "51"},  {1, "53"},  {1, "56"}, {1, "69"},
                                                 {13, "51"}, {13, "53"}, {13, "56"}, {13, "69"}, {11, "52"}};
    for (const auto& [typ, key] : pairs)
        Exec(u, QStringLiteral("INSERT INTO AuftragsTextschluessels(AuftragsTyp, Textschluessel) VALUES(%1, ").arg(typ)
                    + Quoted(QString::fromLatin1(key)) + QStringLiteral(")"));
}

// Column order for the inserts of Step708, whose values are matched by position: 21 names here, 21
// values there. A column added or moved here needs the same change in that VALUES list.
const char* const kBerichtColumns708 =
    "BerichtID, BerichtTitel, BerichtBeschreibung, BerichtTyp, Felder, Sort, Felderbreite, Anzeige, Zeitraum, Zeitraum2, Ansicht, "
    "DiagrammLegende, LegendePosition, BerichtForm, BerichtIcon, Horizontal, Datum, BetragEinAus, ZeigeUmbuchung, ZeigeSplitbuchung, "
    "ZeigeKategorieKeine";

// A start-page block report: title and type, everything else empty or 0.
void InsertBlockReport(TDzoDbUpdate& u, const QString& title, int typ)
{
    // The key is assigned by hand as the highest one plus 1, so with 40 as the highest the new
    // report becomes 41. It is read anew on each call, which keeps successive calls from reusing a
    // key.
    const int id = LookupInt(u, QStringLiteral("SELECT MAX(BerichtID) AS [MaxBerichtID] FROM Berichte;")) + 1;
    // Each arg call fills just the literal it is attached to: the first %1 becomes the report key,
    // the second the type. The title is joined in between, so a percent sign in it is never taken
    // for a placeholder.
    Exec(u, QStringLiteral("INSERT INTO Berichte (BerichtID ,BerichtTitel, BerichtBeschreibung, BerichtTyp,  Felder, Sort, Felderbreite, "
                           "Anzeige, Zeitraum, Zeitraum2, Ansicht) VALUES (%1, ")
                    .arg(id)
                + Quoted(title) + QStringLiteral(", \"\", %1, \"\", \"\", \"\", 0, 0, 0, 0)").arg(typ));
}

// Adds three display flags to the reports and derives them from the category list each report
// already has. Reports without a list get all three; the others get a flag for each of the special
// IDs 0, 1 and 2 found in their list.
void Step707(TDzoDbUpdate& u)
{
    Exec(u, QStringLiteral("UPDATE KontoIntern SET Uebernehmen = True;"));
    // Created as a BIT here and changed to INTEGER by the step to 7.09.
    Exec(u, QStringLiteral("ALTER TABLE Kategorie ADD COLUMN Startseite Bit;"));
    // Runs before the flag updates on purpose of order: the insert sets no Kategorie1, so the new
    // report is picked up by the updates for reports without a list.
    InsertBlockReport(u, QStringLiteral("Punkte Konten"), 57);
    Exec(u, QStringLiteral("ALTER TABLE Dokument_Keyword ADD Datum DATE, Betrag Float"));
    Exec(u, QStringLiteral("ALTER TABLE Berichte ADD ZeigeUmbuchung BIT, ZeigeSplitbuchung BIT, ZeigeKategorieKeine BIT"));
    Exec(u, QStringLiteral("UPDATE Berichte SET ZeigeUmbuchung = -1, ZeigeSplitbuchung = -1, ZeigeKategorieKeine = -1 WHERE Kategorie1 = \"\""));
    // A separate statement for NULL, because comparing NULL with an empty string is not true in
    // SQL and the update above passes such rows by.
    Exec(u, QStringLiteral("UPDATE Berichte SET ZeigeUmbuchung = -1, ZeigeSplitbuchung = -1, ZeigeKategorieKeine = -1 WHERE Kategorie1 IS NULL"));
    // The comparison leaves out NULL as well as empty lists, so these rows are exactly those the
    // two updates did not touch. The loop writes the flag columns and not Kategorie1, so it cannot
    // change which rows qualify.
    auto q = OpenLoop(u, QStringLiteral("SELECT BerichtID, Kategorie1 FROM Berichte WHERE Kategorie1 <> \"\""));
    for (q->First(); !q->GetEof(); q->Next()) {
        const int id = q->FieldByName(QStringLiteral("BerichtID")).AsInteger();
        const QString list = q->FieldByName(QStringLiteral("Kategorie1")).AsString();
        // Pairs a special category ID with the flag it stands for. A list with 0 and 2 but not 1
        // sets ZeigeKategorieKeine and ZeigeUmbuchung and leaves ZeigeSplitbuchung as the new
        // column was created.
        const std::pair<int, const char*> flags[] = {{0, "ZeigeKategorieKeine"}, {1, "ZeigeSplitbuchung"}, {2, "ZeigeUmbuchung"}};
        for (const auto& [catId, column] : flags) {
            bool contained = false;
            try {
                contained = IdInList(list, catId);
            } catch (const EConvertError& e) {
                // Passes a failed conversion on as EVXError, with the original class name and
                // text. The exception leaves the step at once, so the remaining reports are not
                // processed.
                throw EVXError(QStringLiteral("EConvertError"), QString::fromUtf8(e.what()));
            }
            if (contained)
                Exec(u, QStringLiteral("UPDATE Berichte SET %1 = -1 WHERE BerichtID = %2").arg(QString::fromLatin1(column)).arg(id));
        }
    }
}

// Adds two ready-made reports and a stored document count per booking. It relies on Step707 for
// the flag columns in kBerichtColumns708 and on Step690 for the assignments it counts.
void Step708(TDzoDbUpdate& u)
{
    const int max = LookupInt(u, QStringLiteral("SELECT MAX(BerichtID) AS [MaxBerichtID] FROM Berichte;"));
    struct Row {
        const char* title;
        const char* description;
        int typ;
        int zeigeUmbuchung;
    };
    const Row rows[] = {
        {"Wieviel Monat bleibt am Ende des Geldes", "Wieviele weitere Tage kommen Sie mit Ihrem Monatsgehalt aus (z.B. 10 weitere Tage im Monat).", 29, 0},
        {"Was bleibt am Monatsende übrig", "Wieviel Geld hatte ich real in einem bestimmten Monat übrig.", 1, -1},
    };
    int id = max;
    // The highest key is read once and counted up locally: from 40 the rows get 41 and 42. In the
    // value list, %1 is the report type and %2 lands on ZeigeUmbuchung, third from the end; the
    // two closing -1 values switch on ZeigeSplitbuchung and ZeigeKategorieKeine.
    for (const Row& r : rows)
        Exec(u, QStringLiteral("INSERT INTO Berichte (") + QString::fromLatin1(kBerichtColumns708) + QStringLiteral(") VALUES (")
                    + QString::number(++id) + QStringLiteral(", ") + Quoted(QString::fromUtf8(r.title)) + QStringLiteral(", ")
                    + Quoted(QString::fromUtf8(r.description))
                    + QStringLiteral(", %1, \"\", \"\", \"\", 0, 12, 0, 1, 3, 3, 1, 1, 9, 1, 2, %2, -1, -1)").arg(r.typ).arg(r.zeigeUmbuchung));
    Exec(u, QStringLiteral("ALTER TABLE Buchung ADD AnzahlDokumente INTEGER"));
    // Gives bookings without documents a 0 instead of NULL; the query below returns no row for
    // them, so the loop would never set it.
    Exec(u, QStringLiteral("UPDATE Buchung SET AnzahlDokumente = 0"));
    // Yields one row per booking. The count has no alias, so the loop reads by position: field 0
    // is the booking, field 1 the count. Three assignments for booking 17 set its AnzahlDokumente
    // to 3.
    auto q = OpenLoop(u, QStringLiteral("SELECT BuchungID, Count(1) FROM Dokument_Zuordnung WHERE BuchungID > 0 GROUP BY BuchungID"));
    for (q->First(); !q->GetEof(); q->Next())
        Exec(u, QStringLiteral("UPDATE Buchung SET AnzahlDokumente = %1 WHERE BuchungID = %2")
                    .arg(q->GetDataSet()->Field(1).AsInteger())
                    .arg(q->GetDataSet()->Field(0).AsInteger()));
}

} // namespace

// Adds the steps in ascending order, each source version equal to the target before it. A new step
// belongs at the end and starts from 7.13; changing an earlier one would not reach databases that
// are already past it.
void AddStepsTo712(TDbUpdateChain& chain)
{
    chain.AddStep(QStringLiteral("6.04"), QStringLiteral("6.90"), Step690);
    chain.AddStep(QStringLiteral("6.90"), QStringLiteral("6.91"), Step691);

    // These definitions show the state at 7.00. Later steps add Art, ArtID and MwSt to BSE_Buchung
    // and DokumentArtID to BSE_Dokument.
    chain.AddStep(QStringLiteral("6.91"), QStringLiteral("7.00"),
                  {QStringLiteral("CREATE TABLE BSE_Merkzettel (BSE_MerkzettelID COUNTER PRIMARY KEY, Notiz MEMO);"),
                   QStringLiteral("CREATE TABLE BSE_TankQuittung (BSE_TankQuittungID COUNTER PRIMARY KEY, FahrzeugID INTEGER, Fahrzeug VARCHAR(100), "
                                  "Datum DATETIME, KilometerGesamt FLOAT, Tageskilometer FLOAT, Liter FLOAT, GesamtPreis FLOAT, LiterPreis FLOAT, "
                                  "Vollgetankt BIT, Notiz VARCHAR(255));"),
                   QStringLiteral("CREATE TABLE BSE_Dokument (BSE_DokumentID COUNTER PRIMARY KEY, Name VARCHAR(50), Dateiname VARCHAR(255), "
                                  "DateiExt VARCHAR(25), Servername VARCHAR(255), Datum DATETIME, Erfasst DATETIME, Original BIT, "
                                  "Notiz VARCHAR(255));"),
                   QStringLiteral("CREATE TABLE BSE_Buchung (BSE_BuchungID COUNTER PRIMARY KEY, KontoID INTEGER, EmpfaengerID INTEGER, "
                                  "KategorieID INTEGER, Empfaenger VARCHAR(100), Datum DATE, Betrag FLOAT, Verwendung VARCHAR(255));")});

    // The unique constraint allows one row per Formular, so a repeated visit has to update the
    // counters of the existing row.
    chain.AddStep(QStringLiteral("7.00"), QStringLiteral("7.01"),
                  {QStringLiteral("CREATE TABLE UserHistory (UserHistoryID COUNTER PRIMARY KEY, Formular VARCHAR(100), TotalCounter INTEGER, "
                                  "RestartableCounter INTEGER, LastVisit DATETIME);"),
                   QStringLiteral("ALTER TABLE UserHistory ADD CONSTRAINT IX_UserHistory1 UNIQUE (Formular)")});

    chain.AddStep(QStringLiteral("7.01"), QStringLiteral("7.02"),
                  {QStringLiteral("CREATE TABLE TutorHistory (TutorHistoryID COUNTER PRIMARY KEY, TippID INTEGER, Anzahl INTEGER);"),
                   QStringLiteral("ALTER TABLE TutorHistory ADD CONSTRAINT IX_TutorHistory1 UNIQUE (TippID)")});

    chain.AddStep(QStringLiteral("7.02"), QStringLiteral("7.03"), [](TDzoDbUpdate& u) {
        Exec(u, QStringLiteral("ALTER TABLE BSE_Buchung ADD Art VARCHAR(30), ArtID INTEGER"));
        Exec(u, QStringLiteral("ALTER TABLE Termine ADD BetragIstVariabel BIT"));
        Exec(u, QStringLiteral("UPDATE Termine SET BetragIstVariabel = 0"));
        Exec(u, QStringLiteral("ALTER TABLE Kategorie ADD Vorzeichen INTEGER"));
        // Neutral value for each category, so that those the next two updates do not match hold 0
        // rather than NULL.
        Exec(u, QStringLiteral("UPDATE Kategorie SET Vorzeichen = 0"));
        // Top-level categories of the standard tree are expenses, the one named "Einnahmen" income.
        Exec(u, QStringLiteral("UPDATE Kategorie SET Vorzeichen = -1 WHERE SortierID = -1   AND KategorieID >= 100   AND BaumID = 1"));
        // Must follow the update to -1: the income category meets that condition too, and in
        // reverse order it would end up as an expense.
        Exec(u, QStringLiteral("UPDATE Kategorie SET Vorzeichen = 1 WHERE KategorieName = \"Einnahmen\"   AND SortierID = -1   AND "
                               "KategorieID >= 100   AND BaumID = 1"));
        SetKomfortModus(false);
    });

    chain.AddStep(QStringLiteral("7.03"), QStringLiteral("7.04"), [](TDzoDbUpdate& u) {
        Exec(u, QStringLiteral("CREATE TABLE DokumentArt (DokumentArtID COUNTER PRIMARY KEY, Name VARCHAR(50), Beschreibung VARCHAR(255));"));
        // The order fixes the keys used further down: "Sonstiges" gets 1, "Rechnung" 2, "Vertrag"
        // 3 and "Korrespondenz" 4.
        for (const char* art : {"Sonstiges", "Rechnung", "Vertrag", "Korrespondenz"})
            Exec(u, QStringLiteral("INSERT INTO DokumentArt (Name, Beschreibung) VALUES (") + Quoted(QString::fromLatin1(art))
                        + QStringLiteral(", ") + Quoted(QString::fromLatin1(art)) + QStringLiteral(")"));
        Exec(u, QStringLiteral("ALTER TABLE Keywords ADD DokumentArtID INTEGER"));
        Exec(u, QStringLiteral("ALTER TABLE Dokumente ADD DokumentArtID INTEGER"));
        // Has to run before the new keywords are inserted. Afterwards it would reset them as well,
        // turning "Betrag" from type 4, kind 2 into type 1, kind 1.
        Exec(u, QStringLiteral("UPDATE Keywords SET DokumentArtID = 1, Datentyp = 1"));
        Exec(u, QStringLiteral("UPDATE Dokumente SET DokumentArtID = 1"));
        struct Keyword {
            const char* name;
            int typ, art;
        };
        // The last number is a DokumentArtID from the inserts above, so "Vertragsnummer" with 3
        // belongs to "Vertrag". Type 2 goes with the date keywords and 4 with the amount.
        const Keyword keywords[] = {{"Referenznummer", 1, 1}, {"Rechnungsnummer", 1, 2}, {"Auftragssnummer", 1, 2}, {"Rechnungsdatum", 2, 2},
                                    {"Fälligkeitsdatum", 2, 2}, {"Betrag", 4, 2},         {"Vertragsnummer", 1, 3},  {"Abschlussdatum", 2, 3},
                                    {"Eingangsdatum", 2, 4},   {"Ausgangsdatum", 2, 4}};
        for (const Keyword& k : keywords)
            Exec(u, QStringLiteral("INSERT INTO Keywords( Name, DatenTyp, DokumentArtID) VALUES (") + Quoted(QString::fromUtf8(k.name))
                        + QStringLiteral(", %1, %2)").arg(k.typ).arg(k.art));
        Exec(u, QStringLiteral("ALTER TABLE BSE_Buchung ADD MwSt Float"));
    });

    chain.AddStep(QStringLiteral("7.04"), QStringLiteral("7.05"), {QStringLiteral("ALTER TABLE BSE_Dokument ADD DokumentArtID INTEGER")});

    chain.AddStep(QStringLiteral("7.05"), QStringLiteral("7.06"), [](TDzoDbUpdate& u) {
        QStringList cats;
        // Each name yields two columns, a category key and a category text: "KV" becomes KVKatID
        // INTEGER and KVKategorie VARCHAR(100). The nine names give 18 columns, joined with commas
        // so that none trails before the closing bracket.
        for (const char* c : {"Netto", "Brutto", "LohnSteuer", "KirchenSteuer", "SoliZuschlag", "KV", "PV", "RV", "AV"}) {
            const QString n = QString::fromLatin1(c);
            cats << n + QStringLiteral("KatID INTEGER") << n + QStringLiteral("Kategorie VARCHAR(100)");
        }
        Exec(u, QStringLiteral("CREATE TABLE Gehaltsrechner (JobID COUNTER PRIMARY KEY, Name VARCHAR(50), Geburtsdatum DATE, Bundesland INTEGER, "
                               "Kirchensteuer BIT, Lohnsteuerklasse INTEGER, Freibetrag FLOAT, Arbeitslosenversicherung BIT, "
                               "Pflegeversicherung BIT, Rentenversicherung BIT, Rentenbeitragstyp INTEGER, Rententarif INTEGER, "
                               "KrankenversicherungWert FLOAT, KrankenversicherungEinheit INTEGER, Kinder BIT, Kinderfreibetrag FLOAT, ")
                    + cats.join(QStringLiteral(", ")) + QStringLiteral(");"));
        // Bookings of online accounts dated more than three days before the last statement request are settled.
        Exec(u, QStringLiteral("UPDATE Buchung SET Standort = 3 WHERE (Standort=2)  AND (KontoID in (SELECT a.KontoID FROM Kontointern as a "
                               "WHERE a.KontoID = Buchung.KontoID AND a.OnlineZugang>0 AND (Buchung.Buchungsdatum<(a.LUAbfrage-3))));"));
    });

    chain.AddStep(QStringLiteral("7.06"), QStringLiteral("7.07"), Step707);
    chain.AddStep(QStringLiteral("7.07"), QStringLiteral("7.08"), Step708);
    chain.AddStep(QStringLiteral("7.08"), QStringLiteral("7.09"), {QStringLiteral("ALTER TABLE Kategorie ALTER COLUMN Startseite INTEGER;")});

    chain.AddStep(QStringLiteral("7.09"), QStringLiteral("7.10"), [](TDzoDbUpdate& u) {
        InsertBlockReport(u, QStringLiteral("Informationscenter"), 53);
        Exec(u, QStringLiteral("CREATE TABLE Info (InfoID COUNTER PRIMARY KEY, MessageID VARCHAR(36),Header VARCHAR(255),Meldung VARCHAR(255),"
                               "Footer VARCHAR(255),DateFrom DATETIME,DateTo DATETIME,Show INTEGER );"));
    });

    // Sets no value for existing bookings, so they hold NULL here, unlike AnzahlDokumente, which
    // Step708 fills with 0.
    chain.AddStep(QStringLiteral("7.10"), QStringLiteral("7.11"), {QStringLiteral("ALTER TABLE Buchung ADD BelegDruck INTEGER")});
    // Selects by report type, not by the old title, so each report of type 14 is renamed, whatever
    // it was called before.
    chain.AddStep(QStringLiteral("7.11"), QStringLiteral("7.12"),
                  {QStringLiteral("UPDATE Berichte SET BerichtTitel=\"Umsatzsteuer-Analyse\" where BerichtTyp=14;")});

    // Balances come from the stored running balances of an account (the last real unsplit booking up
    // to a date, plus the few provisional ones) and evaluations read a range of value dates: each
    // through an index, not a table scan. The account indexes hold only the rows their balances
    // count, so a query over all bookings of a period never takes them for its account list.
    chain.AddStep(QStringLiteral("7.12"), QStringLiteral("7.13"),
                  {QStringLiteral("CREATE INDEX IX_Buchung_KontoStand ON Buchung (KontoID, Valuta, BuchungID) WHERE Standort = 3 AND SplittID = 0;"),
                   QStringLiteral("CREATE INDEX IX_Buchung_KontoKursiv ON Buchung (KontoID, Valuta) WHERE Standort = 2 AND SplittID = 0;"),
                   QStringLiteral("CREATE INDEX IX_Buchung_Valuta ON Buchung (Valuta);")});
}

} // namespace px::dbupdate
