#include "data/financing/uFinanzSchema.h"

#include "data/financing/uFinanzDb.h"
#include "platform/Paths.h"

#include <QFile>
#include <cstdio>
#include <QFileInfo>
#include <QTemporaryFile>

namespace px::data::financing {

const QStringList& FinanzTabellen()
{
    static const QStringList statements = {
        QStringLiteral(R"sql(CREATE TABLE [User_Master] (
  [UserIndex] INTEGER PRIMARY KEY,
  [Name] VARCHAR(50),
  [Vorname] VARCHAR(50),
  [Geboren] DATETIME,
  [Land] INTEGER,
  [Tel1] VARCHAR(50),
  [Tel2] VARCHAR(50),
  [eMail] VARCHAR(50),
  [Beruf] VARCHAR(50),
  [ArbeitArt] INTEGER,
  [Strasse] VARCHAR(50),
  [Ort] VARCHAR(50),
  [PLZ] VARCHAR(50),
  [Verheiratet] BOOLEAN,
  [VerheiratetSeit] DATETIME,
  [NamePartner] VARCHAR(50),
  [VorNamePartner] VARCHAR(50),
  [GeborenPartner] DATETIME,
  [KinderAnzahl] INTEGER,
  [BruttoGesamt] DOUBLE,
  [NettoGesamt] DOUBLE,
  [KaltMiete] DOUBLE,
  [Nebenkosten] DOUBLE,
  [Details] BOOLEAN,
  [Gesamtsumme] DOUBLE,
  [Pauschale] INTEGER,
  [DetailsAusgaben] BOOLEAN,
  [UseNettoMann] BOOLEAN,
  [UseNettoFrau] BOOLEAN,
  [Staatsangehoerigkeit] VARCHAR(50),
  [Arbeitsbeginn] DATETIME,
  [Arbeitgeber] VARCHAR(50),
  [Mobil] VARCHAR(50),
  [Familienstand] INTEGER,
  [Gueterstand] INTEGER,
  [GehaltserHoehung] DOUBLE,
  [MietWucher] DOUBLE
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [User_Kids] (
  [ChildIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [UserIndex] INTEGER,
  [Name] VARCHAR(50),
  [Geboren] DATETIME,
  [FreiBetragBis] DATETIME
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Einnahmen] (
  [EinnahmenPostenIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [UserIndex] INTEGER,
  [Posten] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [Netto] DOUBLE,
  [Brutto] DOUBLE,
  [RowPos] INTEGER
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Ausgaben] (
  [AusgabenIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [UserIndex] INTEGER,
  [Posten] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [Betrag] DOUBLE,
  [RowPos] INTEGER,
  [Zahlungsweise] INTEGER,
  [DateFrom] DATETIME,
  [DateTo] DATETIME
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Eigenkapital] (
  [Eigenkapitalindex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [UserIndex] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [Betrag] DOUBLE,
  [RowPos] INTEGER,
  [DateVerfuegbar] DATETIME,
  [Posten] INTEGER
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Object_Master] (
  [ObjectIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [UserIndex] INTEGER,
  [HausType] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [PLZ] VARCHAR(50),
  [Ort] VARCHAR(50),
  [Strasse] VARCHAR(50),
  [KaufPreis] DOUBLE,
  [WertGrund] DOUBLE,
  [Erbbau] DOUBLE,
  [Instand] DOUBLE,
  [Aufwand] DOUBLE,
  [Anschaffung] DOUBLE,
  [LeihWert] DOUBLE,
  [LeihProz] DOUBLE,
  [HatGrund] BOOLEAN,
  [HatZulage] BOOLEAN,
  [DateFertig] DATETIME,
  [DateKauf] DATETIME,
  [DateBauAntrag] DATETIME,
  [DateEinzug] DATETIME,
  [HatPumpe] BOOLEAN,
  [HatEnergieSpar] BOOLEAN,
  [HatSolar] BOOLEAN,
  [QMselbst] DOUBLE,
  [QMFremd] DOUBLE,
  [Miete] DOUBLE,
  [Kosten] DOUBLE,
  [DateVermietetAb] DATETIME,
  [DetailsMiete] BOOLEAN,
  [DetailsBau] BOOLEAN,
  [Abschreibung] BOOLEAN,
  [HatAfa] BOOLEAN,
  [Vermietung5J] BOOLEAN,
  [Afa0] DOUBLE,
  [Afa1] DOUBLE,
  [Afa2] DOUBLE,
  [Afa3] DOUBLE,
  [Afa4] DOUBLE,
  [Afa5] DOUBLE,
  [Afa6] DOUBLE,
  [Afa7] DOUBLE,
  [Afa8] DOUBLE,
  [Afa9] DOUBLE,
  [Afa10] DOUBLE,
  [Afa11] DOUBLE,
  [BetriebsEinmal] DOUBLE,
  [ErwerbsGesamt] DOUBLE,
  [ErwerbsProz] DOUBLE,
  [BetriebsGesamt] DOUBLE,
  [ErwerbsDetails] BOOLEAN,
  [BetriebsDetails] BOOLEAN,
  [Foerderjahre] INTEGER,
  [Muskelhypo] DOUBLE,
  [ThumbNail] VARCHAR(255),
  [PfadProjekt] VARCHAR(255),
  [MietErhoehung] DOUBLE
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Object_Details] (
  [ObjectDetailsIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [ObjectIndex] INTEGER,
  [Posten] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [Betrag] DOUBLE,
  [RowPos] INTEGER,
  [Zahlungsweise] INTEGER
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Object_Posten] (
  [ObjectPostenIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [ObjectIndex] INTEGER,
  [Posten] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [Betrag] DOUBLE,
  [RowPos] INTEGER,
  [dateVerfuegbar] DATETIME
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [FPlan_Master] (
  [FPlanIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [ObjectIndex] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [Eigenkapital] DOUBLE
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Hypoth] (
  [HypothIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [FPlanIndex] INTEGER,
  [Variabel] BOOLEAN,
  [Bezeichnung] VARCHAR(50),
  [Institut] VARCHAR(50),
  [NominalBetrag] DOUBLE,
  [NominalZins] DOUBLE,
  [AnfangstilgungProz] DOUBLE,
  [AnfangsTilgungDEM] DOUBLE,
  [VertragAbDate] DATETIME,
  [ErsteRateDate] DATETIME,
  [VMNRatenTermin] INTEGER,
  [RatenTermin] INTEGER,
  [VerrechnungsDate] DATETIME,
  [VMNTermin] INTEGER,
  [Termin] INTEGER,
  [Zinsfestschriebung] INTEGER,
  [TilgFreiMonate] INTEGER,
  [DisagioBetrag] DOUBLE,
  [DisagioProzent] DOUBLE,
  [MitFinanziert] BOOLEAN,
  [KontenGebMitFinanz] BOOLEAN,
  [KontoFuehrungsgebuehr] DOUBLE,
  [KreditGebuehrDEM] DOUBLE,
  [KreditGebuehrProz] DOUBLE,
  [KreditgebMitFinanz] BOOLEAN,
  [Wertermittlung] DOUBLE,
  [Restschuldversicherung] DOUBLE,
  [SonstigeGebuehren] DOUBLE,
  [BereitstellungsZinsen] DOUBLE,
  [BZinsfreieMonate] INTEGER,
  [TeilZuschlag] DOUBLE,
  [TeilZinsZuschlag] DOUBLE,
  [Abloesung] BOOLEAN,
  [AbloeseDBIndex] INTEGER,
  [AbloeseTyp] INTEGER,
  [Tilgungsdarlehen] BOOLEAN,
  [VorfaelligGeb] DOUBLE,
  [VorfaelligDate] DATETIME,
  [CAPGebuehrDEM] DOUBLE,
  [CAPGebuehrProz] DOUBLE,
  [CAPgebMitFinanz] BOOLEAN,
  [ZinsEndfaellig] BOOLEAN,
  [Verwendungszweck] VARCHAR(255),
  [Infos] TEXT,
  [Notizen] TEXT,
  [HoeheErsteRate] INTEGER,
  [ZinsKumulu] BOOLEAN,
  [BereitZinsAt] BOOLEAN,
  [TilgSofort] BOOLEAN,
  [TilgVerrechDate] DATETIME,
  [TMNTermin] INTEGER,
  [TilgTermin] INTEGER,
  [RateRestschuld] BOOLEAN,
  [ZinsNachFest] DOUBLE,
  [Usance] INTEGER,
  [TilgungsFrei] BOOLEAN,
  [KreditGebAbschlag] BOOLEAN,
  [CAPGebAbschlag] BOOLEAN,
  [LfdGeb] DOUBLE,
  [LfdGebBeginn] DATETIME,
  [LfdGebIntervall] INTEGER,
  [LfdGebMitFinaz] BOOLEAN,
  [LfdGeb2] DOUBLE,
  [LfdGebBeginn2] DATETIME,
  [LfdGebIntervall2] INTEGER,
  [LfdGebMitFinaz2] BOOLEAN,
  [EinGeb] DOUBLE,
  [EinGebMitFinaz] BOOLEAN,
  [EinGebZuschlag] BOOLEAN,
  [EinGeb2] DOUBLE,
  [EinGebMitFinaz2] BOOLEAN,
  [EinGebZuschlag2] BOOLEAN
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Hypoth_Sonder] (
  [HypothSonderIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [HypothIndex] INTEGER,
  [Datum] DATETIME,
  [Betrag] DOUBLE,
  [Periode] INTEGER,
  [Anzahl] INTEGER,
  [sComment] VARCHAR(255)
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Hypoth_Foerder] (
  [HypothFoerderIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [HypothIndex] INTEGER,
  [Posten] INTEGER,
  [Jahr] DATETIME,
  [WohnPraem] DOUBLE,
  [sComment] VARCHAR(255)
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Lebens] (
  [LebensIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [FPlanIndex] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [Institut] VARCHAR(50),
  [NominalBetrag] DOUBLE,
  [NominalZins] DOUBLE,
  [DatumAuszahlung] DATETIME,
  [LaufZeit] INTEGER,
  [DatumVertragEnde] DATETIME,
  [DatumStart] DATETIME,
  [VMNTermin] INTEGER,
  [Termin] INTEGER,
  [ZinsFestSchreibung] INTEGER,
  [BeitragsBetrag] DOUBLE,
  [BeitragZahlungen] INTEGER,
  [DatumBetragVon] DATETIME,
  [DatumBetragBis] DATETIME,
  [DisagioDEM] DOUBLE,
  [DisagioProz] DOUBLE,
  [DisagioMitFinanz] BOOLEAN,
  [KontengebMitFin] BOOLEAN,
  [KontoFuehrungsgebuehr] DOUBLE,
  [KreditgebMitFinanz] BOOLEAN,
  [KreditGebuehrDEM] DOUBLE,
  [KreditGebuehrProz] DOUBLE,
  [BereitstellungsZinsen] DOUBLE,
  [ZinsfreieMonate] INTEGER,
  [TeilZuschlag] DOUBLE,
  [TeilZinsZuschlag] DOUBLE,
  [Abloesung] BOOLEAN,
  [AbloeseDBIndex] INTEGER,
  [AbloeseTyp] INTEGER,
  [Verwendungszweck] VARCHAR(255),
  [Infos] TEXT,
  [Notizen] TEXT,
  [BereitZinsAt] BOOLEAN,
  [ZinsNachFest] DOUBLE,
  [DynJahre] INTEGER,
  [DynProzent] DOUBLE,
  [BeitragSofort] DOUBLE
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Lebens_Foerder] (
  [FoerderIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [LebensIndex] INTEGER,
  [Jahr] DATETIME,
  [WohnPraem] DOUBLE,
  [sComment] VARCHAR(255)
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Bauspar] (
  [BausparIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [FPlanIndex] INTEGER,
  [Bezeichnung] VARCHAR(50),
  [Institut] VARCHAR(50),
  [Bausparnummer] VARCHAR(50),
  [Tarif] VARCHAR(50),
  [BausparVertragDate] DATETIME,
  [BausparSumme] DOUBLE,
  [AbschlussGebuehrProz] DOUBLE,
  [AbschlussGebuehrDEM] DOUBLE,
  [MindestGuthabenProz] DOUBLE,
  [MindestGuthabenDEM] DOUBLE,
  [BeginnDate] DATETIME,
  [Sparzins] DOUBLE,
  [MtlSparrate] DOUBLE,
  [Soforteinzahlung] DOUBLE,
  [KtoGebuehrSpar] DOUBLE,
  [mitfinaziert] BOOLEAN,
  [Ende] DATETIME,
  [EndeDateFest] BOOLEAN,
  [WohnPraemBerechtigt] BOOLEAN,
  [ZuteilungLautBSK] DATETIME,
  [NominalZins] DOUBLE,
  [MinTilBetrag] DOUBLE,
  [DarlGebuehr] DOUBLE,
  [Reschuldvers] DOUBLE,
  [KtoGebuehrKredit] DOUBLE,
  [Ratentermin] DATETIME,
  [RateSchuessig] INTEGER,
  [RatenPeriode] INTEGER,
  [Zinsverech] DATETIME,
  [VerrechSchuessig] INTEGER,
  [VerrechPeriode] INTEGER,
  [Ratenhoehe] INTEGER,
  [Abloesung] BOOLEAN,
  [AbloeseDBIndex] INTEGER,
  [AbloeseTyp] INTEGER,
  [AltKredit] BOOLEAN,
  [AblGebmf] BOOLEAN,
  [Verwendungszweck] VARCHAR(255),
  [Infos] TEXT,
  [Notizen] TEXT,
  [Mindestwartezeit] INTEGER,
  [UseVorausdarlehen] BOOLEAN
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Bauspar_Sonder] (
  [BausparSonderIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [BausparIndex] INTEGER,
  [Posten] INTEGER,
  [Datum] DATETIME,
  [Betrag] DOUBLE,
  [Periode] INTEGER,
  [Anzahl] INTEGER,
  [sComment] VARCHAR(255)
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Bauspar_Foerder] (
  [BausparFoerdIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [BausparIndex] INTEGER,
  [Posten] INTEGER,
  [Jahr] DATETIME,
  [WohnPraem] DOUBLE
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [BSVor] (
  [HypothIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [BausparIndex] INTEGER,
  [Variabel] BOOLEAN,
  [Bezeichnung] VARCHAR(50),
  [Institut] VARCHAR(50),
  [NominalBetrag] DOUBLE,
  [NominalZins] DOUBLE,
  [AnfangstilgungProz] DOUBLE,
  [AnfangsTilgungDEM] DOUBLE,
  [VertragAbDate] DATETIME,
  [ErsteRateDate] DATETIME,
  [VMNRatenTermin] INTEGER,
  [RatenTermin] INTEGER,
  [VerrechnungsDate] DATETIME,
  [VMNTermin] INTEGER,
  [Termin] INTEGER,
  [Zinsfestschriebung] INTEGER,
  [TilgFreiMonate] INTEGER,
  [DisagioBetrag] DOUBLE,
  [DisagioProzent] DOUBLE,
  [MitFinanziert] BOOLEAN,
  [KontenGebMitFinanz] BOOLEAN,
  [KontoFuehrungsgebuehr] DOUBLE,
  [KreditGebuehrDEM] DOUBLE,
  [KreditGebuehrProz] DOUBLE,
  [KreditgebMitFinanz] BOOLEAN,
  [KreditGebAbschlag] BOOLEAN,
  [Wertermittlung] DOUBLE,
  [Restschuldversicherung] DOUBLE,
  [SonstigeGebuehren] DOUBLE,
  [BereitstellungsZinsen] DOUBLE,
  [BZinsfreieMonate] INTEGER,
  [TeilZuschlag] DOUBLE,
  [TeilZinsZuschlag] DOUBLE,
  [Abloesung] BOOLEAN,
  [AbloeseDBIndex] INTEGER,
  [AbloeseTyp] INTEGER,
  [Tilgungsdarlehen] BOOLEAN,
  [VorfaelligGeb] DOUBLE,
  [VorfaelligDate] DATETIME,
  [CAPGebuehrDEM] DOUBLE,
  [CAPGebuehrProz] DOUBLE,
  [CAPgebMitFinanz] BOOLEAN,
  [CAPGebAbschlag] BOOLEAN,
  [ZinsEndfaellig] BOOLEAN,
  [Verwendungszweck] VARCHAR(255),
  [Infos] TEXT,
  [Notizen] TEXT,
  [HoeheErsteRate] INTEGER,
  [ZinsKumulu] BOOLEAN,
  [BereitZinsAt] BOOLEAN,
  [TilgSofort] BOOLEAN,
  [TilgVerrechDate] DATETIME,
  [TMNTermin] INTEGER,
  [TilgTermin] INTEGER,
  [RateRestschuld] BOOLEAN,
  [ZinsNachFest] DOUBLE,
  [Usance] INTEGER,
  [LfdGeb] DOUBLE,
  [LfdGebBeginn] DATETIME,
  [LfdGebIntervall] INTEGER,
  [LfdGebMitFinaz] BOOLEAN,
  [TilgungsFrei] BOOLEAN,
  [LfdGeb2] DOUBLE,
  [LfdGebBeginn2] DATETIME,
  [LfdGebIntervall2] INTEGER,
  [LfdGebMitFinaz2] BOOLEAN,
  [EinGeb] DOUBLE,
  [EinGebMitFinaz] BOOLEAN,
  [EinGebZuschlag] BOOLEAN,
  [EinGeb2] DOUBLE,
  [EinGebMitFinaz2] BOOLEAN,
  [EinGebZuschlag2] BOOLEAN
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [BSVor_Sonder] (
  [HypothSonderIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [HypothIndex] INTEGER,
  [Datum] DATETIME,
  [Betrag] DOUBLE,
  [Periode] INTEGER,
  [Anzahl] INTEGER,
  [sComment] VARCHAR(255)
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [BSVor_Foerder] (
  [HypothFoerderIndex] INTEGER PRIMARY KEY AUTOINCREMENT,
  [HypothIndex] INTEGER,
  [Posten] INTEGER,
  [Jahr] DATETIME,
  [WohnPraem] DOUBLE,
  [sComment] VARCHAR(255)
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [DBVersion] (
  [DBVersion] VARCHAR(10),
  [DBMainVersion] VARCHAR(50),
  [LastUser] INTEGER,
  [LastObject] INTEGER,
  [LastFPlan] INTEGER,
  [GlobalCurrency] INTEGER,
  [GlobalBarZins] DOUBLE,
  [GlobalZinsNachFest] DOUBLE,
  [GlobalPAngV] BOOLEAN,
  [GlobalAIBD365] BOOLEAN,
  [GlobalNoTeilAusz] BOOLEAN,
  [GlobalEUKurs] DOUBLE,
  [GlobalLeihwert] DOUBLE,
  [GlobalRateRestschuld] BOOLEAN,
  [GlobalLeihGrenze] DOUBLE,
  [GlobalRundung] BOOLEAN,
  [LastZinsUpdate] DATETIME
))sql"),
        QStringLiteral(R"sql(CREATE TABLE [MusterFaelle] (
  [MusterFall] INTEGER,
  [MusterUser] INTEGER,
  [MusterObj] INTEGER,
  [MusterFp] INTEGER,
  [MusterUrl] VARCHAR(50)
))sql"),
    };
    return statements;
}

namespace {

// Blocks of every plan as the plan screens list them; amounts as stored (DEM), callers divide by the
// currency factor.
const char* const kBausteine = R"sql(
  SELECT FPlanIndex, HypothIndex AS DBIndex,
         CASE WHEN TilgungsFrei THEN 'Hypo (tilgfrei)' WHEN Tilgungsdarlehen THEN 'Tilgungsdarlehen'
              WHEN Variabel THEN 'Hypo (variabel)' ELSE 'Hypo (fest)' END AS Typ,
         CASE WHEN TilgungsFrei THEN 3 WHEN Tilgungsdarlehen THEN 2 WHEN Variabel THEN 1 ELSE 0 END AS KreditTyp,
         CASE WHEN TilgungsFrei THEN 7 WHEN Tilgungsdarlehen THEN 6 WHEN Variabel THEN 5 ELSE 0 END AS Art,
         Bezeichnung AS Name, Institut, NominalBetrag AS Betrag, NominalZins, VertragAbDate AS Von,
         AbloeseDBIndex, Abloesung
    FROM Hypoth
  UNION ALL
  SELECT FPlanIndex, LebensIndex, 'Lebensversicherung', 4, 1, Bezeichnung, Institut, NominalBetrag, NominalZins,
         DatumAuszahlung, AbloeseDBIndex, Abloesung
    FROM Lebens
  UNION ALL
  SELECT FPlanIndex, BausparIndex, 'Bausparvertrag', 5, 3, Bezeichnung, Institut, BausparSumme, NominalZins,
         BausparVertragDate, AbloeseDBIndex, Abloesung
    FROM Bauspar)sql";

QString Templates(const QString& from, const QString& key, const QString& betrag, const QString& von, const QString& where)
{
    return QStringLiteral("CREATE VIEW [%6] AS SELECT b.%1 AS [Index], b.Bezeichnung, b.%2 AS Betrag, b.NominalZins, b.%3 AS Von "
                          "FROM %4 b JOIN FPlan_Master f ON f.FPlanIndex = b.FPlanIndex "
                          "JOIN Object_Master o ON o.ObjectIndex = f.ObjectIndex WHERE o.UserIndex = 0%5")
        .arg(key, betrag, von, from, where);
}

} // namespace

const std::vector<std::pair<QString, QString>>& FinanzAbfragen()
{
    static const std::vector<std::pair<QString, QString>> views = [] {
        std::vector<std::pair<QString, QString>> v;
        auto add = [&](const char* name, const QString& sql) { v.emplace_back(QString::fromLatin1(name), sql); };
        add("FPlanBausteine", QStringLiteral("CREATE VIEW [FPlanBausteine] AS") + QString::fromLatin1(kBausteine));
        add("FPlanBausteine_ABL", QStringLiteral("CREATE VIEW [FPlanBausteine_ABL] AS SELECT * FROM FPlanBausteine"));
        add("FPlanKredite", QStringLiteral("CREATE VIEW [FPlanKredite] AS SELECT FPlanIndex, DBIndex, Typ, KreditTyp, Name, Institut, "
                                           "Betrag, NominalZins, Von FROM FPlanBausteine"));
        add("FPSumme", QStringLiteral("CREATE VIEW [FPSumme] AS SELECT FPlanIndex, Von, Betrag AS FinanzSumme FROM FPlanBausteine"));
        add("FPlanUebersicht", QStringLiteral("CREATE VIEW [FPlanUebersicht] AS SELECT f.FPlanIndex, f.ObjectIndex, f.Bezeichnung, "
                                              "f.Eigenkapital, (SELECT total(b.Betrag) FROM FPlanBausteine b "
                                              "WHERE b.FPlanIndex = f.FPlanIndex) AS Finanzsumme FROM FPlan_Master f"));
        const QString hypo = QStringLiteral("Hypoth");
        const QString hk = QStringLiteral("HypothIndex");
        const QString nb = QStringLiteral("NominalBetrag");
        const QString va = QStringLiteral("VertragAbDate");
        add("GetDefHypoFest", Templates(hypo, hk, nb, va, QStringLiteral(" AND NOT b.Variabel")).arg(QStringLiteral("GetDefHypoFest")));
        add("GetDefHypoVar", Templates(hypo, hk, nb, va, QStringLiteral(" AND b.Variabel AND NOT b.Tilgungsdarlehen AND NOT b.TilgungsFrei"))
                                 .arg(QStringLiteral("GetDefHypoVar")));
        add("GetDefTilgung", Templates(hypo, hk, nb, va, QStringLiteral(" AND b.Variabel AND b.Tilgungsdarlehen")).arg(QStringLiteral("GetDefTilgung")));
        add("GetDefTilgFrei", Templates(hypo, hk, nb, va, QStringLiteral(" AND b.Variabel AND b.TilgungsFrei")).arg(QStringLiteral("GetDefTilgFrei")));
        add("GetDefLv", Templates(QStringLiteral("Lebens"), QStringLiteral("LebensIndex"), nb, QStringLiteral("DatumAuszahlung"), QString())
                            .arg(QStringLiteral("GetDefLv")));
        add("GetDefBauspar", Templates(QStringLiteral("Bauspar"), QStringLiteral("BausparIndex"), QStringLiteral("BausparSumme"),
                                       QStringLiteral("BausparVertragDate"), QString())
                                 .arg(QStringLiteral("GetDefBauspar")));
        add("GetIndexByObject", QStringLiteral("CREATE VIEW [GetIndexByObject] AS SELECT ObjectIndex, UserIndex FROM Object_Master"));
        add("GetIndexByFplan", QStringLiteral("CREATE VIEW [GetIndexByFplan] AS SELECT f.FPlanIndex, o.UserIndex, o.ObjectIndex "
                                              "FROM FPlan_Master f JOIN Object_Master o ON o.ObjectIndex = f.ObjectIndex"));
        return v;
    }();
    return views;
}

void CreateFinanzSchema(TFinanzDb& db)
{
    TFinanzTransaction t(db);
    for (const QString& sql : FinanzTabellen())
        db.Exec(sql);
    for (const auto& view : FinanzAbfragen())
        db.Exec(view.second);
    // The options' "Standard" rates: a rate of 0 after the fixed period would run every mortgage on
    // free of interest, and a present-value rate of 0 makes the present value the plain sum.
    db.Exec(QStringLiteral("INSERT INTO DBVersion (DBVersion, DBMainVersion, LastUser, LastObject, LastFPlan, GlobalCurrency, "
                           "GlobalBarZins, GlobalZinsNachFest, GlobalPAngV, GlobalAIBD365, GlobalNoTeilAusz, GlobalEUKurs, "
                           "GlobalLeihwert, GlobalLeihGrenze, GlobalRateRestschuld, GlobalRundung, LastZinsUpdate) "
                           "VALUES (?, ?, 0, -1, -1, 1, 4, 8.5, 1, 0, 0, 1.95583, 60, 80, 0, 1, 0)"),
            {QStringLiteral("3.0"), QString::fromLatin1(kFinanzVersion)});
    t.Commit();
}

bool OeffnetSichMitTabellen(const QString& file, const QStringList& tables)
{
    // An empty or foreign file is no template; opening a missing one would create it.
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0)
        return false;
    try {
        TFinanzDb db;
        db.Open(file, QString());
        for (const QString& t : tables)
            if (!db.HasTable(t))
                return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ErsetzeDurch(const QString& neu, const QString& file)
{
    // rename(2) puts the new file in place in one step: a reader sees the old file or the new one,
    // never none (which its open would create empty).
    return ::rename(QFile::encodeName(neu).constData(), QFile::encodeName(file).constData()) == 0;
}

QString FinanzVorlagePfad()
{
    const QString shipped = platform::joinPath(platform::installDataDir(), QStringLiteral("Vorlage.pxv"));
    if (QFileInfo::exists(shipped))
        return shipped;
    return platform::joinPath(platform::dataDir(), QStringLiteral("Vorlage.pxv"));
}

bool CreateFinanzVorlage(const QString& file, QString* reason)
{
    const QFileInfo target(file);
    QTemporaryFile work(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!work.open()) {
        if (reason)
            *reason = work.errorString();
        return false;
    }
    work.close();
    try {
        TFinanzDb db;
        db.Open(work.fileName(), QString());
        CreateFinanzSchema(db);
        db.Close();
    } catch (const std::exception& e) {
        if (reason)
            *reason = QString::fromUtf8(e.what());
        return false;
    }
    if (!ErsetzeDurch(work.fileName(), file)) {
        if (reason)
            *reason = QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(file);
        return false;
    }
    work.setAutoRemove(false);
    return true;
}

QString EnsureFinanzVorlage()
{
    const QString path = FinanzVorlagePfad();
    // A template that does not open as one (left empty or cut off) is built again.
    if (!OeffnetSichMitTabellen(path, {QStringLiteral("DBVersion"), QStringLiteral("Hypoth")})) {
        QString why;
        if (!CreateFinanzVorlage(path, &why))
            return QString();
    }
    return path;
}

} // namespace px::data::financing
