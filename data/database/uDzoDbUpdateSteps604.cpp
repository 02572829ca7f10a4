// Steps of the schema migration from version "5.5" to "6.04".
#include "data/database/uDzoDbUpdateSteps.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace px::dbupdate {

namespace {

constexpr int kUnset = -999;

// One report row of a step; kUnset leaves a column out of the insert.
struct ReportRow {
    const char* title;
    const char* description;
    int typ;
    int lists; // 0 "()", 1 the comparison lists, 2 empty texts
    int anzeige, zeitraum, zeitraum2, betragEinAus, ansicht, artKonto, berichtform, horizontal, horizontal2, gesamtverlauf;
};

void InsertReports(TDzoDbUpdate& u, const std::vector<ReportRow>& rows)
{
    int id = LookupInt(u, QStringLiteral("SELECT MAX(BerichtID) AS [MaxBerichtID] FROM Berichte;"));
    for (const ReportRow& r : rows) {
        QStringList cols{QStringLiteral("BerichtID"), QStringLiteral("BerichtTitel"), QStringLiteral("BerichtBeschreibung"),
                         QStringLiteral("BerichtTyp"), QStringLiteral("Felder"), QStringLiteral("Sort"), QStringLiteral("Felderbreite")};
        QStringList vals{QString::number(++id), Quoted(QString::fromUtf8(r.title)), Quoted(QString::fromUtf8(r.description)),
                         QString::number(r.typ)};
        if (r.lists == 0)
            vals << Quoted(QStringLiteral("()")) << Quoted(QStringLiteral("()")) << Quoted(QStringLiteral("()"));
        else if (r.lists == 1)
            vals << Quoted(QStringLiteral("(2,4,8,9,23,26)")) << Quoted(QStringLiteral("(1,0,0,0,0,0)"))
                 << Quoted(QStringLiteral("(50,100,100,60,60,60)"));
        else
            vals << Quoted(QString()) << Quoted(QString()) << Quoted(QString());
        const std::pair<const char*, int> optional[] = {{"Anzeige", r.anzeige},         {"Zeitraum", r.zeitraum},
                                                        {"Zeitraum2", r.zeitraum2},     {"BetragEinAus", r.betragEinAus},
                                                        {"Ansicht", r.ansicht},         {"ArtKonto", r.artKonto},
                                                        {"Berichtform", r.berichtform}, {"Horizontal", r.horizontal},
                                                        {"Horizontal2", r.horizontal2}, {"Gesamtverlauf", r.gesamtverlauf}};
        for (const auto& [name, value] : optional)
            if (value != kUnset) {
                cols << QString::fromLatin1(name);
                vals << QString::number(value);
            }
        Exec(u, QStringLiteral("INSERT INTO Berichte (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                    + vals.join(QStringLiteral(", ")) + QStringLiteral(");"));
    }
}

const int X = kUnset;

const std::vector<ReportRow> kReports590 = {
    {"Budget-Übersicht", "Beobachten Sie hier Ihre gesetzten Budgets", 19, 0, 3, 4, X, 2, 1, X, X, X, X, X},
    {"Aktuelles Gesamtvermögen", "Sehen Sie hier Ihr Guthaben(Aktiva), Ihre Schulden (Passiva) und das sich ergebende Vermögen", 20, 0, 3, 4, X, 2, 2, 2, X, X, X, X},
    {"Kontostände", "Ihre aktuellen Kontostände", 20, 0, 3, 4, X, 2, 2, 0, X, X, X, X},
    {"Kontosaldenverlauf", "Kontostandsverlauf über alle ausgewählten Konten", 1, 0, 3, 4, X, 2, 2, 0, 3, 7, 1, 0},
    {"Gesamtvermögensverlauf", "Monatlicher Verlauf über die Veränderung Ihres Gesamtvermögens", 1, 0, 3, 4, X, 1, 2, 0, 3, 9, 0, 2},
    {"Regelmäßige Buchungen", "Regelmäßig ausgeführte Buchungen", 21, 0, 3, 4, X, 2, 3, X, X, X, X, X},
    {"Anstehende Zahlungen", "Hier sehen Sie Ihre Planungsbuchungen", 22, 0, 3, 4, X, 2, 3, X, X, X, X, X},
    {"Kreditkartenschulden", "Die Verbindlichkeiten Ihrer Kreditkartenkonten", 23, 0, 3, 4, X, 2, 3, 0, X, X, X, X},
    {"Hypotheken", "Die Verbindlichkeiten Ihrer Hypothekenkonten", 24, 0, 3, 4, X, 2, 3, 0, X, X, X, X},
    {"Vergleich nach Kategorien", "Vergleich von Kategorien über zwei Zeiträume", 25, 1, 0, 5, 1, 1, 4, 0, X, 2, X, X},
    {"Vergleich nach Empfängern", "Vergleich von Empfängern über zwei Zeiträume", 26, 1, 0, 5, 1, 1, 4, 0, X, 1, X, X},
    {"Vergleich nach Konten", "Vergleich von Kontobewegungen über zwei Zeiträume", 27, 1, 0, 5, 1, 1, 4, 0, X, 0, X, X},
    {"Aktueller Monatsabschluss", "Betrachtung der Einnahmen zu den Ausgaben über zwei Zeiträume.", 28, 1, 0, 5, 1, X, 6, X, X, X, X, X},
    {"Aktueller Jahresabschluss", "Betrachtung der Einnahmen zu den Ausgaben über zwei Zeiträume", 28, 1, 0, 9, 4, X, 6, X, X, X, X, X},
    {"Meine Barmittel", "", 50, 2, 0, 0, 0, X, 0, X, X, X, X, X},
    {"Meine Geldanlagen", "", 51, 2, 0, 0, 0, X, 0, X, X, X, X, X},
    {"Meine Verbindlichkeiten", "", 52, 2, 0, 0, 0, X, 0, X, X, X, X, X},
    {"Steuervorschau", "", 54, 2, 0, 0, 0, X, 0, X, X, X, X, X},
    {"Budget", "", 55, 2, 0, 0, 0, X, 0, X, X, X, X, X},
};

const std::vector<ReportRow> kReports591 = {
    {"Benzinpreisentwicklung", "Entwicklung des Benzinpreises aufgrund der Tankquittungen", 40, 0, 0, 2, X, X, 8, X, 3, X, X, 0},
    {"Verbrauch pro 100km", "Verbrauchsentwicklung Ihres Fahrzeugs", 41, 0, 0, 2, X, X, 8, X, 3, X, X, 0},
    {"Monatliche Kosten", "Die Verbrauchskosten Ihres Fahrzeugs monatlich gemittelt", 42, 0, 0, 2, X, X, 8, X, 1, X, X, 0},
    {"Verbrauchsübersicht", "Übersicht der wichtigsten Verbrauchsdaten Ihres Fahrzeugs", 43, 0, 0, 2, X, X, 8, X, 0, X, X, 0},
    {"Grundkosten", "Verlauf der Kosten pro Einheit", 44, 0, 0, 2, X, X, 9, X, 3, X, X, 0},
    {"Monatliche Kosten", "Die Verbrauchskosten im monatlichen Mittel", 45, 0, 0, 2, X, X, 9, X, 1, X, X, 0},
    {"Monatlicher Verbrauch", "Der Verbrauch im monatlichen Mittel", 48, 0, 0, 2, X, X, 9, X, 1, X, X, 0},
    {"Verbrauch", "Der Verbrauch pro Tag", 46, 0, 0, 2, X, X, 9, X, 3, X, X, 0},
    {"Verbrauchsübersicht", "Übersicht der wichtigsten Verbrauchsdaten", 47, 0, 0, 2, X, X, 9, X, 0, X, X, 0},
};

const std::vector<ReportRow> kReports595 = {
    {"Monatliche Fahrleistung", "Ihre gemittelte monatliche Fahrleistung", 49, 0, 0, 2, X, X, 8, X, 1, X, X, 0},
    {"Tägliche Fahrleistung", "Fahrleistung auf den Tag betrachtet", 60, 0, 0, 2, X, X, 8, X, 3, X, X, 0},
};

// The columns of the tax preview table as created, in their order.
struct Column {
    const char* name;
    const char* type;
};
const std::vector<Column> kTaxviewer = {
    {"familienstand", "BYTE NOT NULL"}, {"alleinestehend", "BIT NOT NULL"}, {"religion1", "BYTE NOT NULL"}, {"religion2", "BYTE NOT NULL"},
    {"geburtstag1", "DATE NOT NULL"}, {"geburtstag2", "DATE NOT NULL"}, {"kinderunter18", "BYTE NOT NULL"},
    {"kinderueber18ausb", "BYTE"}, {"kinderueber18sonst", "BYTE"},
    {"bruttolohn1", "DOUBLE NOT NULL"}, {"bruttolohn2", "DOUBLE NOT NULL"}, {"lohnsteuer1", "DOUBLE NOT NULL"}, {"lohnsteuer2", "DOUBLE NOT NULL"},
    {"soli1", "DOUBLE NOT NULL"}, {"soli2", "DOUBLE NOT NULL"}, {"kirchensteuer1", "DOUBLE NOT NULL"}, {"kirchensteuer2", "DOUBLE NOT NULL"},
    {"altersbezuege1", "BIT NOT NULL"}, {"altersbezuege2", "BIT NOT NULL"}, {"sozialversicherung1", "BIT NOT NULL"},
    {"sozialversicherung2", "BIT NOT NULL"}, {"svfreimitvorsorge1", "BIT NOT NULL"}, {"svfreimitvorsorge2", "BIT NOT NULL"},
    {"arbeitkm1", "INTEGER NOT NULL"}, {"arbeitkm2", "INTEGER NOT NULL"}, {"tagemitpkw1", "INTEGER NOT NULL"}, {"tagemitpkw2", "INTEGER NOT NULL"},
    {"tagemitsonstigem1", "INTEGER NOT NULL"}, {"tagemitsonstigem2", "INTEGER NOT NULL"},
    {"dienstreisefahrzeug1", "BYTE NOT NULL"}, {"dienstreisefahrzeug2", "BYTE NOT NULL"},
    {"dienstreisekm1", "INTEGER NOT NULL"}, {"dienstreisekm2", "INTEGER NOT NULL"}, {"dienstreise24h1", "INTEGER NOT NULL"},
    {"dienstreise24h2", "INTEGER NOT NULL"}, {"dienstreise14h1", "INTEGER NOT NULL"}, {"dienstreise14h2", "INTEGER NOT NULL"},
    {"dienstreise8h1", "INTEGER NOT NULL"}, {"dienstreise8h2", "INTEGER NOT NULL"},
    {"kontofuehrung1", "DOUBLE NOT NULL"}, {"kontofuehrung2", "DOUBLE NOT NULL"}, {"arbeitsmittel1", "DOUBLE NOT NULL"},
    {"arbeitsmittel2", "DOUBLE NOT NULL"}, {"berufsverbaende1", "DOUBLE NOT NULL"}, {"berufsverbaende2", "DOUBLE NOT NULL"},
    {"bewerbung1", "DOUBLE NOT NULL"}, {"bewerbung2", "DOUBLE NOT NULL"}, {"haushaltumzug1", "DOUBLE NOT NULL"},
    {"haushaltumzug2", "DOUBLE NOT NULL"}, {"einsatzwechsel1", "DOUBLE NOT NULL"}, {"einsatzwechsel2", "DOUBLE NOT NULL"},
    {"unfall1", "DOUBLE NOT NULL"}, {"unfall2", "DOUBLE NOT NULL"}, {"erstattungen1", "DOUBLE NOT NULL"}, {"erstattungen2", "DOUBLE NOT NULL"},
    {"kapitalsteuerfrei", "DOUBLE NOT NULL"}, {"werbungskosten", "DOUBLE NOT NULL"}, {"selbstarbeit", "DOUBLE NOT NULL"},
    {"gewerbe", "DOUBLE NOT NULL"}, {"landforst", "DOUBLE NOT NULL"}, {"vermietung", "DOUBLE NOT NULL"}, {"sonstiges", "DOUBLE NOT NULL"},
    {"abziehbar", "DOUBLE NOT NULL"}, {"spenden", "DOUBLE NOT NULL"}, {"schulgeld", "DOUBLE NOT NULL"}, {"riestereigen", "DOUBLE NOT NULL"},
    {"riesterzulage", "DOUBLE NOT NULL"}, {"pflegefreiwillig", "DOUBLE NOT NULL"}, {"vskapitalwahl", "DOUBLE NOT NULL"},
    {"vsohnekapitalwahl", "DOUBLE NOT NULL"}, {"agbelastungen", "DOUBLE NOT NULL"}, {"andereabzuege", "DOUBLE NOT NULL"},
    {"vorauszahlungen", "DOUBLE NOT NULL"}, {"progressionsvb", "DOUBLE NOT NULL"},
};

QString TaxviewerCreate()
{
    QStringList cols;
    for (const Column& c : kTaxviewer)
        cols << QString::fromLatin1(c.name) + QLatin1Char(' ') + QString::fromLatin1(c.type);
    return QStringLiteral("CREATE TABLE taxviewer ( steuerjahr INTEGER PRIMARY KEY, ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" ) ;");
}

QString TaxviewerInsert2004()
{
    QStringList cols{QStringLiteral("steuerjahr")}, vals{QStringLiteral("2004")};
    for (const Column& c : kTaxviewer) {
        const QString name = QString::fromLatin1(c.name);
        cols << name;
        if (name == QLatin1String("familienstand"))
            vals << QStringLiteral("1");
        else if (name.startsWith(QLatin1String("sozialversicherung")))
            vals << QStringLiteral("-1");
        else if (name.startsWith(QLatin1String("kontofuehrung")))
            vals << QStringLiteral("16");
        else
            vals << QStringLiteral("0");
    }
    return QStringLiteral("INSERT INTO taxviewer (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + vals.join(QStringLiteral(", ")) + QStringLiteral(");");
}

// The year 2005 from 2004: personal data copied, the amounts from the account fees on reset.
QString TaxviewerInsert2005()
{
    QStringList cols{QStringLiteral("steuerjahr")}, sel{QStringLiteral("2005")};
    bool copy = true;
    for (const Column& c : kTaxviewer) {
        const QString name = QString::fromLatin1(c.name);
        cols << name;
        if (name.startsWith(QLatin1String("kontofuehrung"))) {
            copy = false;
            sel << QStringLiteral("16");
        } else {
            sel << (copy ? name : QStringLiteral("0"));
        }
    }
    return QStringLiteral("INSERT INTO taxviewer (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
        + sel.join(QStringLiteral(", ")) + QStringLiteral(" FROM taxviewer WHERE SteuerJahr = 2004 ");
}

QString KategorieBudgetColumns()
{
    QStringList cols{QStringLiteral("BEM1 FLOAT"), QStringLiteral("BEM2 FLOAT"), QStringLiteral("BEM FLOAT"), QStringLiteral("BAM FLOAT")};
    for (int m = 3; m <= 12; ++m)
        cols << QStringLiteral("BEM%1 FLOAT").arg(m);
    for (int m = 1; m <= 12; ++m)
        cols << QStringLiteral("BAM%1 FLOAT").arg(m);
    cols << QStringLiteral("ZeitraumBEM INTEGER") << QStringLiteral("ZeitraumBAM INTEGER");
    return QStringLiteral("ALTER TABLE Kategorie ADD   ") + cols.join(QStringLiteral(" , ")) + QStringLiteral(";");
}

void Step590(TDzoDbUpdate& u)
{
    Exec(u, QStringLiteral("ALTER TABLE Eingangskorb ADD   Zuweisung           INTEGER , MultiKursivAsSingle BIT  ;"));
    Exec(u, QStringLiteral("ALTER TABLE KontoIntern ADD   SammlerSeparat      BIT  ;"));
    Exec(u, QStringLiteral("ALTER TABLE Ausgangskorb ADD   SammlerGuid         TEXT(40)  ;"));
    Exec(u, QStringLiteral("ALTER TABLE Buchung ADD   SammlerGuid         TEXT(40)  ;"));
    Exec(u, QStringLiteral("CREATE TABLE EkAbgeglichen (AbgId COUNTER PRIMARY KEY, EkId INTEGER, BuchungId INTEGER, KontoId INTEGER, "
                           "DtBuchung DATETIME, DtValuta DATETIME, EmpfName TEXT(50), EmpfKtoNr TEXT(20), EmpfBlz TEXT(10), Betrag FLOAT, "
                           "Waehrung TEXT(3), VZweckA TEXT(220), VZweckB TEXT(220), Vorgang TEXT(100), KategorieId1 INTEGER, "
                           "KategorieId2 INTEGER, KategorieId3 INTEGER, KategorieId4 INTEGER, KategorieId5 INTEGER, Kategorie1 TEXT(100), "
                           "Kategorie2 TEXT(100), Kategorie3 TEXT(100), Kategorie4 TEXT(100), Kategorie5 TEXT(100), EmpfAdrId INTEGER, "
                           "GegenKontoId INTEGER, MwstSatz FLOAT, HypoSplit BIT, Umbuchen BIT, Splitten BIT, SpUmBuchId INTEGER, "
                           "Bestaetigung INTEGER, Zuweisung INTEGER);"));
    Exec(u, KategorieBudgetColumns());
    // A positive budget is an income budget, a negative one an expense budget. Written without
    // the table-qualified SET columns of Jet, which the engine here does not take.
    Exec(u, QStringLiteral("UPDATE Kategorie SET BEM = IIf(Budget>0,Budget,0), BAM = IIf(Budget<0,Budget,0) WHERE ((Budget<>0));"));
    Exec(u, QStringLiteral("UPDATE Kategorie SET ZeitraumBEM = IIf(Budget>0,ZeitraumMonat,0), ZeitraumBAM = IIf(Budget<0,ZeitraumMonat,0) "
                           "WHERE ((Budget<>0));"));
    Exec(u, QStringLiteral("CREATE TABLE Sparziele (Id COUNTER PRIMARY KEY, Bezeichnung TEXT(50), Start DATETIME, Ende DATETIME, Betrag FLOAT, "
                           "Erreicht Float);"));
    Exec(u, QStringLiteral("ALTER TABLE VD_Auto_Benzin ADD   Notiz       TEXT(255) , PreisKm         FLOAT  ;"));
    Exec(u, QStringLiteral("UPDATE VD_Auto_Benzin SET PreisKm = GesamtEur / (TagesKilometer * 1.0) WHERE TagesKilometer > 0"));

    // Meters from the old utility tables; types 0 and 1 swap.
    Exec(u, QStringLiteral("CREATE TABLE VdSwhZaehler (ZaehlerId COUNTER PRIMARY KEY, OldID INTEGER, ZaehlerTyp INTEGER, Beschreibung TEXT(100), "
                           "Einheit TEXT(10));"));
    Exec(u, QStringLiteral("INSERT INTO VdSwhZaehler ( ZaehlerTyp, Beschreibung, OldID ) SELECT IIf(Typ=1,0,IIf(Typ=0,1,Typ)), "
                           "VD_Nebenkosten.Art, VD_Nebenkosten.VerbrauchID FROM VD_Nebenkosten"));
    Exec(u, QStringLiteral("CREATE TABLE VdSwhGrundwerte (GrundwerteID COUNTER PRIMARY KEY, ZaehlerID INTEGER, Datum DateTime, "
                           "Zaehlerstand DOUBLE, PreisProJahr DOUBLE, AbschlagProMonat DOUBLE, PreisProEinheit DOUBLE);"));
    Exec(u, QStringLiteral("INSERT INTO VdSwhGrundwerte ( ZaehlerID,  Datum, PreisProJahr, AbschlagProMonat, PreisProEinheit) SELECT "
                           "VdSwhZaehler.ZaehlerID, MIN( VD_NebenkostenDaten.Datum), 0, 0, VD_NebenkostenDaten.PreisProEinheit FROM "
                           "VdSwhZaehler, VD_NebenkostenDaten WHERE VdSwhZaehler.OldID = VD_NebenkostenDaten.NebenkostenID GROUP BY "
                           "VdSwhZaehler.OldID, VD_NebenkostenDaten.PreisProEinheit, VdSwhZaehler.ZaehlerID"));
    Exec(u, QStringLiteral("CREATE TABLE VdSwhDaten (AbleseID COUNTER PRIMARY KEY, ZaehlerID INTEGER, Datum DateTime, Zaehlerstand DOUBLE, "
                           "Verbrauch DOUBLE, GesamtEur DOUBLE, Versorgerablese BIT);"));
    Exec(u, QStringLiteral("INSERT INTO VdSwhDaten ( ZaehlerID, Datum, Zaehlerstand, Verbrauch, GesamtEur) SELECT VdSwhZaehler.ZaehlerID,  "
                           "int( VD_NebenkostenDaten.Datum),  VD_NebenkostenDaten.Zaehlerwert, VD_NebenkostenDaten.Verbrauch, "
                           "VD_NebenkostenDaten.GesamtEur  FROM VdSwhZaehler, VD_NebenkostenDaten  WHERE VdSwhZaehler.OldID = "
                           "VD_NebenkostenDaten.NebenkostenID  ORDER BY VD_NebenkostenDaten.NebenkostenID, VD_NebenkostenDaten.Datum"));
    Exec(u, QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = 0  WHERE Datum = (SELECT MIN( Datum) FROM VdSwhDaten as Daten2 WHERE "
                           "VdSwhDaten.ZaehlerID = Daten2.ZaehlerID)"));
    {
        auto q = OpenLoop(u, QStringLiteral("SELECT Daten2.AbleseID as TempID, Daten2.Zaehlerstand - Daten1.Zaehlerstand as CalcVerbrauch  "
                                            "FROM VdSwhDaten as Daten1, VdSwhDaten as Daten2  WHERE Daten1.ZaehlerID = Daten2.ZaehlerID  "
                                            "AND Daten1.AbleseID = Daten2.AbleseID-1"));
        for (q->First(); !q->GetEof(); q->Next()) {
            // Whole units, rounded (the step to "5.94" recomputes them with decimals).
            const qint64 verbrauch = std::llround(q->FieldByName(QStringLiteral("CalcVerbrauch")).AsFloat());
            Exec(u, QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = %1 WHERE AbleseID = %2")
                        .arg(verbrauch)
                        .arg(q->FieldByName(QStringLiteral("TempID")).AsInteger()));
        }
    }

    if (Lookup(u, QStringLiteral("SELECT BudgetID FROM Budget;")))
        Exec(u, QStringLiteral("DELETE * FROM Budget ;"));

    Exec(u, QStringLiteral("ALTER TABLE Termine ADD   LiquidProzent FLOAT , LiquidBetrag FLOAT , LiquidStart DATETIME , LiquidEnd DATETIME , "
                           "LiquidDatum DATETIME , LiquidActive BIT ;"));
    Exec(u, QStringLiteral("ALTER TABLE Berichte ADD   Datum2 INTEGER , DatumMin2 DATETIME , DatumMax2 DATETIME , Zeitraum2 INTEGER , "
                           "Ansicht INTEGER , ArtKonto INTEGER ;"));
    Exec(u, QStringLiteral("UPDATE Berichte SET Ansicht=7 where BerichtID=2;"));
    for (int id : {1, 2, 4, 5, 7, 8})
        Exec(u, QStringLiteral("UPDATE Berichte SET Ansicht=1 where BerichtID=%1;").arg(id));
    Exec(u, QStringLiteral("Update Berichte Set Ansicht=5 where BerichtTyp=14;"));
    Exec(u, QStringLiteral("Update Berichte Set Ansicht=5 where BerichtTyp=15;"));
    InsertReports(u, kReports590);

    Exec(u, QStringLiteral("ALTER TABLE Userdaten ALTER COLUMN Wert VARCHAR(255) ;"));
    Exec(u, QStringLiteral("ALTER TABLE VD_Auto_Typ ALTER COLUMN Beschreibung VARCHAR(255) ;"));

    // Mortgage accounts become loan accounts linked to the financing plan.
    Exec(u, QStringLiteral("ALTER TABLE KontoIntern ADD   KreditFPlanId INTEGER , KreditId      INTEGER , KreditTyp     INTEGER , "
                           "KreditAuto    BIT , KreditZvId    INTEGER ;"));
    Exec(u, QStringLiteral("UPDATE KontoIntern SET KreditFPlanId=7552 ,TilgungskategorieId=0 ,AutoErzeugung=True ,KreditAuto=True ,"
                           "KreditId=Laufzeit ,KreditTyp=Switch(Laufzeittyp=0,0, Laufzeittyp=5,1, Laufzeittyp=6,2) WHERE KontoTyp=304;"));
    Exec(u, QStringLiteral("UPDATE KontoIntern SET  Laufzeit=-999999 ,Laufzeittyp=0 WHERE KontoTyp=304;"));

    Exec(u, QStringLiteral("ALTER TABLE Buchung ADD   SteuerRelevanz     INTEGER , SteuerAbschreibung BIT , AbschreibungsDauer INTEGER ;"));

    // Card numbers of offline credit-card accounts move to the account number.
    {
        auto q = OpenLoop(u, QStringLiteral("SELECT KontoID, Kartennummer FROM KontoIntern WHERE (KontoTyp=303) AND (OnlineZugang=0);"));
        TVXSqlBase* upd = u.UpdateKontoNrSql();
        for (q->First(); !q->GetEof(); q->Next()) {
            const QString nr = RemoveBlanks(q->FieldByName(QStringLiteral("Kartennummer")).AsString()).left(20);
            u.SetStatement(upd->SqlText());
            upd->SetParam(QStringLiteral("pKtoNr"), nr, TFieldType::ftString);
            upd->SetParam(QStringLiteral("pKtoId"), q->FieldByName(QStringLiteral("KontoID")).AsInteger(), TFieldType::ftInteger);
            upd->ExecSql();
        }
    }
    Exec(u, QStringLiteral("UPDATE KontoIntern SET Kartennummer=\"\" WHERE (KontoTyp=303) AND (OnlineZugang=0);"));

    Exec(u, TaxviewerCreate());
    Exec(u, TaxviewerInsert2004());

    Exec(u, QStringLiteral("UPDATE Vorlagen SET VorlagenText=\"Re-Nr.\"  WHERE (VorlagenText=\"Re.-Nr.\") AND  ((VorlagenID=2) OR (VorlagenID=5));"));
    Exec(u, QStringLiteral("UPDATE Vorlagen SET VorlagenText=\"Kd-Nr.\"  WHERE (VorlagenText=\"Kd.-Nr\") AND  ((VorlagenID=3) OR (VorlagenID=6));"));
    Exec(u, QStringLiteral("UPDATE Userdaten SET Wert=0  WHERE (Gruppe=\"User\")  AND   (Eintrag=\"Vorlauf\");"));
    Exec(u, QStringLiteral("UPDATE Berichte SET BerichtTitel=\"Umsatzsteuer-Voranmeldung\" where BerichtTyp=14;"));
}

void Step594(TDzoDbUpdate& u)
{
    {
        auto q = OpenLoop(u, QStringLiteral("SELECT Daten2.AbleseID as TempID, Daten2.Zaehlerstand - Daten1.Zaehlerstand as CalcVerbrauch  "
                                            "FROM VdSwhDaten as Daten1, VdSwhDaten as Daten2  WHERE Daten1.ZaehlerID = Daten2.ZaehlerID  "
                                            "AND Daten2.Datum = (SELECT MIN( Datum) FROM VdSwhDaten WHERE VdSwhDaten.ZaehlerID = "
                                            "Daten1.ZaehlerID AND VdSwhDaten.Datum > Daten1.Datum) AND Daten1.Datum < Daten2.Datum"));
        auto upd = PrepareBound(u, QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = :pVerbrauch WHERE AbleseID = :pID"));
        for (q->First(); !q->GetEof(); q->Next()) {
            // Five decimals, as the statement text once carried them.
            upd->SetParam(QStringLiteral("pVerbrauch"), RoundTo(5, q->FieldByName(QStringLiteral("CalcVerbrauch")).AsFloat()),
                          TFieldType::ftFloat);
            upd->SetParam(QStringLiteral("pID"), q->FieldByName(QStringLiteral("TempID")).AsInteger(), TFieldType::ftInteger);
            upd->ExecSql();
        }
    }
    Exec(u, QStringLiteral("UPDATE Termine SET Art=12 WHERE ART=37"));
    Exec(u, QStringLiteral("UPDATE Termine SET Art=10 WHERE ART=38"));
    Exec(u, QStringLiteral("UPDATE Termine SET Status=1 WHERE (Art=11 Or Art=13)"));
    const int ambiguous = LookupInt(
        u, QStringLiteral("SELECT Count(1) As Anzahl FROM KontoIntern INNER JOIN Termine ON KontoIntern.KontoID = Termine.KontoID  WHERE "
                          "(((Termine.Art)=10 Or (Termine.Art)=12) AND ((Termine.EmpfBLZ) Is Not Null) AND ((Termine.EmpfKontonummer) Is "
                          "Not Null) AND ((KontoIntern.OnlineZugang)>0) AND ((Termine.Status)=0))"));
    if (ambiguous > 0)
        MsgBox(QStringLiteral("In Ihrer Zahlungsverwaltung wurden Daueraufträge bzw. Terminaufträge gefunden, die bzgl. der Ausführungsart "
                              "nicht eindeutig zugeordnet werden konnten. Bitte überprüfen Sie, ob bei Ihren Daueraufträgen die "
                              "Ausführungsart korrekt gesetzt ist. Im Zweifelsfall wird ein solcher Auftrag nur intern gebucht und nicht "
                              "online ausgeführt."),
               mtInformation, mbOk);
}

} // namespace

void AddStepsTo604(TDbUpdateChain& chain)
{
    chain.AddStep(QStringLiteral("5.5"), QStringLiteral("5.90"), Step590);

    chain.AddStep(QStringLiteral("5.90"), QStringLiteral("5.91"), [](TDzoDbUpdate& u) {
        Exec(u, QStringLiteral("Delete * From Regeln where TypNr=12;"));
        InsertReports(u, kReports591);
    });

    chain.AddStep(QStringLiteral("5.91"), QStringLiteral("5.92"),
                  {QStringLiteral("CREATE TABLE Foerderrente  (ID COUNTER PRIMARY KEY, Name         Text(100) , Wert         Text(100)  );")});

    chain.AddStep(QStringLiteral("5.92"), QStringLiteral("5.93"),
                  {QStringLiteral("UPDATE Userdaten SET Wert=\"1\" WHERE Wert=\"0\" AND Gruppe=\"Drucken\" AND Eintrag=\"DefaultUeber\""),
                   QStringLiteral("UPDATE Berichte SET Ansicht=7 WHERE BerichtTyp=2;")});

    chain.AddStep(QStringLiteral("5.93"), QStringLiteral("5.94"), Step594);

    chain.AddStep(QStringLiteral("5.94"), QStringLiteral("5.95"), [](TDzoDbUpdate& u) {
        InsertReports(u, kReports595);
        Exec(u, QStringLiteral("ALTER TABLE VD_Auto_Typ ADD  Versicherungsbeginn DateTime , FahrleistungGiltAb  DateTime , Kilometerstand      "
                               "INTEGER , FahrleistungPA      INTEGER  ;"));
    });

    chain.AddStep(QStringLiteral("5.95"), QStringLiteral("6.00"), [](TDzoDbUpdate& u) {
        Exec(u, QStringLiteral("UPDATE KontoIntern SET KontoTyp = 304 WHERE KontoTyp = 301"));
        Exec(u, QStringLiteral("ALTER TABLE VD_Auto_Benzin ALTER COLUMN KilometerGesamt Float"));
        // Fails where the columns exist, as they do in every table made by the step to "5.90".
        u.ExecIgnoringFailure(QStringLiteral("ALTER TABLE taxviewer ADD Soli1 Float, Soli2 Float"));
        Exec(u, TaxviewerInsert2005());
    });

    chain.AddStep(QStringLiteral("6.00"), QStringLiteral("6.01"),
                  {QStringLiteral("ALTER TABLE taxviewer ADD fahrtenaufwendung1 Float, fahrtenaufwendung2 Float"),
                   QStringLiteral("UPDATE taxviewer SET fahrtenaufwendung1 = 0, fahrtenaufwendung2 = 0")});
    chain.AddStep(QStringLiteral("6.01"), QStringLiteral("6.02"), {QStringLiteral("UPDATE Berichte SET EmpfaengerFilter = 1 Where BerichtID=26")});
    chain.AddStep(QStringLiteral("6.02"), QStringLiteral("6.03"),
                  {QStringLiteral("UPDATE Wertpapiere SET WKN=\"TRY\", Waehrung=\"TRY\" WHERE WKN=\"TRL\" AND Waehrung=\"TRL\""),
                   QStringLiteral("UPDATE DepotOrder SET Waehrung=\"TRY\" WHERE Waehrung=\"TRL\"")});
    chain.AddStep(QStringLiteral("6.03"), QStringLiteral("6.04"),
                  {QStringLiteral("ALTER TABLE taxviewer ADD RuerupRente Float, SteuerfreiAGBeitrag Float, SteuerfreiZuRV1 BIT, SteuerfreiZuRV2 BIT"),
                   QStringLiteral("UPDATE taxviewer SET RuerupRente = 0, SteuerfreiAGBeitrag = 0, SteuerfreiZuRV1 = -1, SteuerfreiZuRV2 = -1")});
}

} // namespace px::dbupdate
