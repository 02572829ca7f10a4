// Steps of the schema migration from version "1" to "5.5".
#include "data/database/uDzoDbUpdateSteps.h"
#include "data/database/uDzoTemplateRows.h"

#include <QRegularExpression>
#include <QStringList>

namespace px {

void AddDbUpdateSteps(TDbUpdateChain& chain)
{
    chain.SetNewFileRows(InsertTemplateRowsFor);
    chain.SetAfterSteps(ApplyEvaluationFilterDefaultsFor);
    dbupdate::AddStepsTo55(chain);
    dbupdate::AddStepsTo604(chain);
    dbupdate::AddStepsTo712(chain);
}

namespace dbupdate {

void Exec(TDzoDbUpdate& u, const QString& sql)
{
    u.SetStatement(sql);
    u.ExecTemp(sql);
}

bool Lookup(TDzoDbUpdate& u, const QString& sql)
{
    u.SetStatement(sql);
    return u.OpenTemp(sql);
}

int LookupInt(TDzoDbUpdate& u, const QString& sql)
{
    if (!Lookup(u, sql))
        return 0;
    const TVXField f = u.GetTempSql()->GetDataSet()->Field(0);
    return f.IsNull() ? 0 : f.AsInteger();
}

std::unique_ptr<TVXSqlBase> PrepareBound(TDzoDbUpdate& u, const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(u.Connection()->CreateSql());
    u.SetStatement(sql);
    q->SetSqlText(sql);
    q->AdaptSql();
    return q;
}

std::unique_ptr<TVXSqlBase> OpenLoop(TDzoDbUpdate& u, const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(u.Connection()->CreateSql());
    u.SetStatement(sql);
    q->SetSqlText(sql);
    q->AdaptSql();
    q->Open();
    return q;
}

QString RemoveDuplicateListItems(const QString& list)
{
    const QString t = list.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('(')) || !t.endsWith(QLatin1Char(')')))
        return list;
    QStringList kept;
    for (const QString& part : t.mid(1, t.size() - 2).split(QRegularExpression(QStringLiteral("[(),]")))) {
        const QString item = part.trimmed();
        if (!item.isEmpty() && !kept.contains(item))
            kept << item;
    }
    return QLatin1Char('(') + kept.join(QLatin1Char(',')) + QLatin1Char(')');
}

namespace {

const QString kBudgetCreate = QStringLiteral(
    "CREATE TABLE Budget (BudgetID INTEGER,Typ INTEGER,Beschreibung VARCHAR(100),Betrag FLOAT,Start DATETIME,Ende DATETIME,"
    "Turnus INTEGER, Art INTEGER, PRIMARY KEY (BudgetID));");

int MaxBerichtID(TDzoDbUpdate& u)
{
    return LookupInt(u, QStringLiteral("SELECT MAX(BerichtID) AS [MaxBerichtID] FROM Berichte;"));
}

// Securities without identifiers in depots of one account type get their own type. The two
// identifier alternatives are bracketed so that the type and depot conditions hold for both.
QString ReclassifySql(int newType, int oldType, int accountType)
{
    return QStringLiteral("UPDATE Wertpapiere SET Wertpapiertyp=%1 WHERE ((WKN=\"\" AND ISIN=\"\") OR (WKN IS NULL AND ISIN IS NULL))"
                          " AND Wertpapiertyp=%2 AND EXISTS (SELECT DepotOrder.WertpapierID FROM DepotOrder INNER JOIN KontoIntern"
                          " ON DepotOrder.DepotID=KontoIntern.KontoID WHERE DepotOrder.WertpapierID=Wertpapiere.WPID"
                          " AND KontoIntern.KontoTyp=%3);")
        .arg(newType)
        .arg(oldType)
        .arg(accountType);
}

} // namespace

void AddStepsTo55(TDbUpdateChain& chain)
{
    chain.AddStep(QStringLiteral("1"), QStringLiteral("2"),
                  {QStringLiteral("INSERT INTO Druckvorlagen (Druckindex,Type,Bezeichnung,OffSetX,OffSetY) Values(10,1,\"Zweckform\",0,0);")});

    chain.AddStep(QStringLiteral("2"), QStringLiteral("3"), [](TDzoDbUpdate& u) {
        const int max = MaxBerichtID(u);
        const QString insert = QStringLiteral("INSERT INTO Berichte (BerichtID,BerichtTitel,BerichtBeschreibung,BerichtTyp) VALUES(");
        Exec(u, insert + QStringLiteral("%1,\"Umsatzsteuer\",\"Ermittlung der Umsatzsteuer über einen Zeitraum\",14);").arg(max + 1));
        Exec(u, insert + QStringLiteral("%1,\"Einnahmenüberschuss\",\"Ermittlung des Einnahmenüberschusses über einen Zeitraum\",15);").arg(max + 2));
    });

    chain.AddStep(QStringLiteral("3"), QStringLiteral("4"), {kBudgetCreate});

    chain.AddCheck(QStringLiteral("4"), QStringLiteral("Check V4"), [](TDzoDbUpdate& u) {
        if (Lookup(u, QStringLiteral("SELECT BerichtID FROM Berichte WHERE (BerichtID=20);")))
            return;
        Exec(u, QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtBeschreibung, BerichtTyp,  Felder, Sort, Felderbreite, "
                               "Anzeige, Zeitraum, BetragEinAus) VALUES (20,\"Buchungshistorie aller Konten\",\"Buchungshistorie aller Konten\","
                               "10,\"(2,4,8,9,23,26,8)\",\"(0,0,0,0,0,0)\",\"(50,100,60,60,60,100)\",3,4,2);"));
        u.AppendLog(QStringLiteral(" durchgeführt"));
    });

    chain.AddCheck(
        QStringLiteral("4"), QStringLiteral("Checking Berichte."),
        [](TDzoDbUpdate& u) {
            if (!Lookup(u, QStringLiteral("SELECT Konto FROM Berichte WHERE (BerichtID = 34);")))
                return;
            const QString stored = u.GetTempSql()->FieldByName(QStringLiteral("Konto")).AsString();
            const QString cleaned = RemoveDuplicateListItems(stored);
            if (cleaned == stored)
                return;
            auto upd = PrepareBound(u, QStringLiteral("UPDATE Berichte SET Konto=:pKonto WHERE (BerichtID = 34);"));
            upd->SetParam(QStringLiteral("pKonto"), cleaned, TFieldType::ftString);
            upd->ExecSql();
        },
        false);

    chain.AddStep(QStringLiteral("4"), QStringLiteral("4.1"),
                  {QStringLiteral("ALTER TABLE Ausgangskorb ALTER COLUMN AkEmpfBlz VARCHAR(15) ;"),
                   QStringLiteral("ALTER TABLE Ausgangskorb ALTER COLUMN AkEmpfKtoNr VARCHAR(50) ;"),
                   QStringLiteral("ALTER TABLE Ausgangskorb ADD  RiEmpfName VARCHAR(50) ,RiKundenInfo VARCHAR(255) ,RiEMail VARCHAR(255) ,RiPartnerID VARCHAR(50);")});

    chain.AddStep(QStringLiteral("4.1"), QStringLiteral("4.2"), QStringList());

    chain.AddStep(QStringLiteral("4.2"), QStringLiteral("4.3"),
                  {QStringLiteral("ALTER TABLE Termine ADD  sStartDatum DATETIME ,sLetzteAusfuehrung DATETIME ,sNextTermin DATETIME ,sExtSave BIT;")});

    chain.AddStep(QStringLiteral("4.3"), QStringLiteral("4.4"), [](TDzoDbUpdate& u) {
        const int max = MaxBerichtID(u);
        Exec(u, QStringLiteral("INSERT INTO Berichte ( BerichtID, BerichtTitel, BerichtBeschreibung, BerichtTyp, Felder, Sort, Anzeige, "
                               "Felderbreite ) Values(%1,\"Alle Konten\",\"Prognose Kontostand\",17,\"(2,8,9,25,23,26)\",\"(1,0,0,0,0,0)\",0,"
                               "\"(50,100,184,80,60,60)\");")
                    .arg(max + 1));
    });

    chain.AddStep(QStringLiteral("4.4"), QStringLiteral("4.5"), [](TDzoDbUpdate& u) {
        Exec(u, QStringLiteral("ALTER TABLE Wertpapiere ADD  AktKurs FLOAT ,AktExchRate FLOAT ;"));
        // The old columns held the values times 10000, -1 for none. Jet divides integers into
        // fractions; the engine here needs a decimal divisor for that.
        Exec(u, QStringLiteral("UPDATE Wertpapiere SET AktKurs=IIF((CloseHandle=-1), 0, (CloseHandle/10000.0)), "
                               "AktExchRate=IIF((Wertpapiertyp=7)OR(KassaHandle=-1), 1.0, (KassaHandle/10000.0)) ;"));
        const int dem = LookupInt(u, QStringLiteral("SELECT WPID FROM Wertpapiere WHERE (WKN=\"DEM\") AND (Waehrung=\"DEM\");"));
        const int maxKurs = LookupInt(u, QStringLiteral("SELECT MAX(KursId) AS MaxKursId FROM Kurs"));
        int quotes = 0;
        if (dem > 0)
            quotes = LookupInt(u, QStringLiteral("SELECT COUNT(KursID) AS AnzahlKurse FROM Kurs WHERE  (WertpapierId=%1);").arg(dem));
        u.GetTempSql()->Close();
        if (dem <= 0 || quotes > 0)
            return;
        // Deutsche Mark per euro since 01.01.2002.
        Exec(u, QStringLiteral("INSERT INTO Kurs (KursId, WertpapierID, Kursdatum, Kurs, KursWaehrung, Kurstyp) VALUES (%1, %2, "
                               "DATEVALUE(\"01.01.2002\"), 1.95583, \"DEM\", 4)")
                    .arg(maxKurs + 1)
                    .arg(dem));
        Exec(u, QStringLiteral("UPDATE Wertpapiere SET AktKurs=1.95583, AktExchRate=1.0, KursFaktorDatum=DATEVALUE(\"01.01.2002\") "
                               "WHERE (Wertpapiertyp=7) AND (WPID=%1) ;")
                    .arg(dem));
        Exec(u, QStringLiteral("UPDATE Wertpapiere SET AktExchRate=1.95583  WHERE (Wertpapiertyp<>7)  AND   (Waehrung=\"DEM\") ;"));
    });

    chain.AddStep(QStringLiteral("4.5"), QStringLiteral("4.6"), {QStringLiteral("ALTER TABLE Buchung ADD COLUMN changed Bit;")});
    chain.AddStep(QStringLiteral("4.6"), QStringLiteral("4.7"), {QStringLiteral("ALTER TABLE EingangskorbTemp ADD  HypoSplit BIT ;")});
    chain.AddStep(QStringLiteral("4.7"), QStringLiteral("4.8"),
                  {QStringLiteral("CREATE TABLE ScreenParser (SpId COUNTER PRIMARY KEY, KontoId INTEGER, Macro MEMO );")});
    chain.AddStep(QStringLiteral("4.8"), QStringLiteral("4.9"),
                  {QStringLiteral("ALTER TABLE DepotOrder ADD  Bestand FLOAT ,MittKaufKurs FLOAT ,MittKaufDevKurs FLOAT ,ZinsUndDivi FLOAT ,"
                                  "Tendenz TEXT(2) ;")});

    chain.AddStep(QStringLiteral("4.9"), QStringLiteral("4.91"),
                  {QStringLiteral("ALTER TABLE Wertpapiere ALTER COLUMN Bemerkung TEXT(255) ;"),
                   QStringLiteral("UPDATE DepotOrder SET  Bestand=1.0 ,Kurs=Cashflow ,Valuta=OrderDatum  WHERE (OrderTyp=25) ;"),
                   ReclassifySql(12, 8, 402), ReclassifySql(13, 8, 401)});

    chain.AddStep(QStringLiteral("4.91"), QStringLiteral("4.92"),
                  {QStringLiteral("ALTER TABLE KontoIntern ADD  Anzeigen BIT ,Wertsteigerung1 FLOAT ,Wertsteigerung2 FLOAT ;"),
                   QStringLiteral("UPDATE KontoIntern SET  Anzeigen=TRUE ,Wertsteigerung1=1.00 ,Wertsteigerung2=1.00 WHERE (KontoID>0) ;")});

    chain.AddStep(QStringLiteral("4.92"), QStringLiteral("5"), QStringList());

    chain.AddStep(QStringLiteral("5"), QStringLiteral("5.1"),
                  {QStringLiteral("CREATE TABLE TableSort (TsId COUNTER PRIMARY KEY, KontoId INTEGER , Tabelle Text(20) , Spalte  Text(50) , "
                                  "Sort    INTEGER  );")});

    chain.AddStep(QStringLiteral("5.1"), QStringLiteral("5.2"),
                  {QStringLiteral("ALTER TABLE Buchung ALTER COLUMN EmpfBLZ VARCHAR(15) ;"),
                   QStringLiteral("ALTER TABLE Buchung ALTER COLUMN EmpfKontonummer VARCHAR(50) ;")});

    chain.AddStep(QStringLiteral("5.2"), QStringLiteral("5.3"), [](TDzoDbUpdate& u) {
        // Exists already where the step to "4.9" ran; a failure here is of no concern.
        u.ExecIgnoringFailure(QStringLiteral("ALTER TABLE DepotOrder ALTER COLUMN Tendenz TEXT(2) ;"));
        // Old booking numbers were signed 16-bit values.
        Exec(u, QStringLiteral("ALTER TABLE Buchung ADD  BuchNummer TEXT(20) ;"));
        Exec(u, QStringLiteral("UPDATE Buchung SET BuchNummer=IIF(BuchungsNr=0, NULL, IIF(BuchungsNr>0, BuchungsNr, 65536+BuchungsNr)) ;"));
        Exec(u, QStringLiteral("ALTER TABLE Berichte ADD  BuchNummerVon TEXT(20) ,BuchNummerBis TEXT(20) ;"));
        Exec(u, QStringLiteral("UPDATE Berichte SET BuchNummerVon=IIF(BuchungsnummerVon=0, NULL, IIF(BuchungsnummerVon>0, BuchungsnummerVon, "
                               "65536+BuchungsnummerVon)) ;"));
        Exec(u, QStringLiteral("UPDATE Berichte SET BuchNummerBis=IIF(BuchungsnummerBis=0, NULL, IIF(BuchungsnummerBis>0, BuchungsnummerBis, "
                               "65536+BuchungsnummerBis)) ;"));
    });

    chain.AddStep(QStringLiteral("5.3"), QStringLiteral("5.4"), [](TDzoDbUpdate& u) {
        if (!u.ExecIgnoringFailure(QStringLiteral("ALTER TABLE Budget ALTER COLUMN Beschreibung VARCHAR(100) ;")))
            Exec(u, kBudgetCreate);
    });

    chain.AddStep(QStringLiteral("5.4"), QStringLiteral("5.5"),
                  {QStringLiteral("ALTER TABLE Kategorie ALTER COLUMN Kategoriebezeichnung TEXT(255);")});
}

} // namespace dbupdate
} // namespace px
