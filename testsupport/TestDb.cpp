#include "testsupport/TestDb.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uDzoSql.h"
#include "entities/uEntities.h"
#include "testsupport/CachedFile.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace px::test {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::TBoundValue;
namespace db = testdb;

namespace {

void Exec(const QString& sql, const QList<TBoundValue>& values)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::ExecBound(q.get(), sql, values);
}

double Tag(int m, int d) { return toDayNumber(QDate(db::Jahr, m, d)); }

QString KategorieName(int id)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!entities::OpenBound(q.get(), QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = :pID"), {BindInt(QStringLiteral("pID"), id)}))
        throw std::runtime_error("test database: unknown category " + std::to_string(id));
    return q->FieldByName(QStringLiteral("Kategoriename")).AsString();
}

void Konten()
{
    struct K {
        int id, typ, zugang;
        const char* name;
    };
    const K konten[] = {
        {db::Giro, 101, 0, "Girokonto"}, {db::OnlineGiro, 101, 3, "Online-Giro"}, {db::Bargeld, 102, 0, "Bargeld"},
        {db::GeldKarte, 103, 0, "GeldKarte"}, {db::Haushaltsbuch, 105, 0, "Haushaltsbuch"}, {db::Sparbuch, 201, 0, "Sparbuch"},
        {db::Festgeld, 202, 0, "Festgeld"}, {db::Bausparvertrag, 204, 0, "Bausparvertrag"}, {db::Renten, 205, 0, "Rentenversicherung"},
        {db::Sparplan, 206, 0, "Sparplan"}, {db::Kredit, 301, 0, "Baudarlehen"}, {db::Kleinkredit, 302, 0, "Kleinkredit"},
        {db::Kreditkarte, 303, 0, "Kreditkarte"}, {db::KreditFinanzplan, 304, 0, "Kredit mit Finanzplan"},
        {db::Versicherungsdepot, 401, 0, "Versicherungen"}, {db::Sachwertdepot, 402, 0, "Sachwerte"},
        {db::Wertpapierdepot, 501, 0, "Wertpapierdepot"}, {db::GirokontoDepot, 502, 0, "Depot-Verrechnungskonto"},
        {db::Punktekonto, 601, 0, "Bonuspunkte"},
    };
    for (const K& k : konten)
        Exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                            "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit, ZinskategorieID, TilgungskategorieID) "
                            "VALUES (:pID, :pName, :pTyp, :pBLZ, :pKto, 'EUR', :pZugang, 0, 0, 0, 0, :pZins, :pTilg)"),
             {BindInt(QStringLiteral("pID"), k.id), BindText(QStringLiteral("pName"), QString::fromUtf8(k.name)),
              BindInt(QStringLiteral("pTyp"), k.typ), BindText(QStringLiteral("pBLZ"), k.zugang ? QStringLiteral("33355555") : QString()),
              BindText(QStringLiteral("pKto"), QString::number(1000 + k.id)), BindInt(QStringLiteral("pZugang"), k.zugang),
              // The loan carries the interest and repayment categories the category delete clears.
              BindInt(QStringLiteral("pZins"), k.id == db::Kredit ? 232 : 0), BindInt(QStringLiteral("pTilg"), k.id == db::Kredit ? 233 : 0)});
}

void Kategorie(int id, int parent, int baum, const QString& name, int baum3 = 0)
{
    Exec(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, Kategoriebezeichnung, KategorieIDBaum2, "
                        "KategorieIDBaum3, KategorieIDBaum4, KategorieIDBaum5, MwStSatz, Budget, ZeitraumMonat) "
                        "VALUES (:pID, :pParent, :pBaum, :pName, '', 0, :pB3, 0, 0, 0, 0, 1)"),
         {BindInt(QStringLiteral("pID"), id), BindInt(QStringLiteral("pParent"), parent), BindInt(QStringLiteral("pBaum"), baum),
          BindText(QStringLiteral("pName"), name), BindInt(QStringLiteral("pB3"), baum3)});
}

void Kategorien()
{
    const QString baeume[] = {QStringLiteral("Projekte"), QStringLiteral("Reisen"), QStringLiteral("Verein")};
    for (int i = 0; i < 3; ++i)
        Exec(QStringLiteral("UPDATE Baum SET Baumbezeichnung = :pName WHERE BaumID = :pID"),
             {BindText(QStringLiteral("pName"), baeume[i]), BindInt(QStringLiteral("pID"), i + 3)});
    Kategorie(db::Haustiere, -1, 1, QStringLiteral("Haustiere"));
    Kategorie(db::Tierfutter, db::Haustiere, 1, QStringLiteral("Tierfutter"));
    Kategorie(db::Tierarzt, db::Haustiere, 1, QStringLiteral("Tierarzt"), db::Gaerten);
    Kategorie(db::Hausbau, -1, 3, QStringLiteral("Hausbau"));
    Kategorie(db::Kueche, db::Hausbau, 3, QStringLiteral("Küche"));
    Kategorie(db::Gaerten, db::Hausbau, 3, QStringLiteral("Gärten"));
    Kategorie(db::Aussenanlage, db::Gaerten, 3, QStringLiteral("Außenanlage"));
    Kategorie(db::Urlaub2024, -1, 4, QStringLiteral("Urlaub 2024"));
    Kategorie(db::Fluege, db::Urlaub2024, 4, QStringLiteral("Flüge"));
    Kategorie(db::Hotels, db::Urlaub2024, 4, QStringLiteral("Hotels"));
    Kategorie(db::Mitgliedsbeitraege, -1, 5, QStringLiteral("Mitgliedsbeiträge"));
    Kategorie(db::Feste, -1, 5, QStringLiteral("Feste"));
    // The tree-1 category of the kitchen is assigned to its project.
    Exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum3 = :pB3 WHERE KategorieID = :pID"),
         {BindInt(QStringLiteral("pB3"), db::Kueche), BindInt(QStringLiteral("pID"), db::Einrichtung)});
}

struct Buchung {
    int id, konto;
    double valuta, betrag;
    QString empf, zweck;
    int kat[5] = {0, 0, 0, 0, 0};
    int standort = 3, status = 0, splitt = 0, art = 0, gegen = 0;
};

class Buchungen {
public:
    void Add(Buchung b) { m_rows.push_back(std::move(b)); }

    void Schreiben()
    {
        // Running balances in (Valuta, BuchungID) order over the real unsplit rows, as kept by the
        // booking centre; account balances are the last of them.
        std::vector<const Buchung*> order;
        for (const Buchung& b : m_rows)
            order.push_back(&b);
        std::stable_sort(order.begin(), order.end(), [](const Buchung* a, const Buchung* b) {
            return a->valuta != b->valuta ? a->valuta < b->valuta : a->id < b->id;
        });
        QHash<int, qint64> stand;
        QHash<int, double> standDerBuchung;
        for (const Buchung* b : order)
            if (b->standort == 3 && b->splitt == 0) {
                stand[b->konto] += std::llround(b->betrag * 100);
                standDerBuchung[b->id] = double(stand[b->konto]) / 100.0;
            }
        for (const Buchung& b : m_rows) {
            QList<TBoundValue> v{BindInt(QStringLiteral("pID"), b.id), BindInt(QStringLiteral("pKonto"), b.konto),
                                 BindDate(QStringLiteral("pValuta"), b.valuta), BindFloat(QStringLiteral("pBetrag"), b.betrag),
                                 BindText(QStringLiteral("pEmpf"), b.empf), BindText(QStringLiteral("pZweck"), b.zweck),
                                 BindInt(QStringLiteral("pStandort"), b.standort), BindInt(QStringLiteral("pStatus"), b.status),
                                 BindInt(QStringLiteral("pSplitt"), b.splitt), BindFloat(QStringLiteral("pStand"), standDerBuchung.value(b.id)),
                                 BindInt(QStringLiteral("pArt"), b.art), BindInt(QStringLiteral("pGegen"), b.gegen)};
            for (int i = 0; i < 5; ++i) {
                v << BindInt(QStringLiteral("pK%1").arg(i + 1), b.kat[i])
                  << BindText(QStringLiteral("pN%1").arg(i + 1), b.kat[i] ? KategorieName(b.kat[i]) : QString());
            }
            Exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                                "Verwendungszweck1bis8, Verwendungszweck9bis16, KategorieID1, KategorieID2, KategorieID3, KategorieID4, "
                                "KategorieID5, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, Standort, Status, SplittID, "
                                "Stand, Art, GegenkontoID, MwstSatz, EmpfAdressID) VALUES (:pID, :pKonto, :pValuta, :pValuta, :pBetrag, "
                                "'EUR', :pEmpf, :pZweck, '', :pK1, :pK2, :pK3, :pK4, :pK5, :pN1, :pN2, :pN3, :pN4, :pN5, :pStandort, "
                                ":pStatus, :pSplitt, :pStand, :pArt, :pGegen, 0, 0)"),
                 v);
        }
        for (auto it = stand.cbegin(); it != stand.cend(); ++it)
            Exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = :pS, Bankkontostand = :pS, SaldoVom = :pVom WHERE KontoID = :pID"),
                 {BindFloat(QStringLiteral("pS"), double(it.value()) / 100.0), BindDate(QStringLiteral("pVom"), Tag(12, 31)),
                  BindInt(QStringLiteral("pID"), it.key())});
    }

private:
    std::vector<Buchung> m_rows;
};

Buchung B(int id, int konto, double valuta, double betrag, const QString& empf, int kat1)
{
    Buchung b{id, konto, valuta, betrag, empf, QString()};
    b.kat[0] = kat1;
    return b;
}

void AlleBuchungen()
{
    Buchungen w;
    // The split booking: its parent carries KategorieID1 1, its parts their own categories.
    Buchung kopf = B(db::SplittKopf, db::Giro, Tag(5, 20), -150, QStringLiteral("Markt & Drogerie"), 1);
    kopf.art = 24;
    w.Add(kopf);
    Buchung t1 = B(db::SplittTeil1, db::Giro, Tag(5, 20), -100, QStringLiteral("Markt & Drogerie"), db::Supermarkt);
    t1.splitt = db::SplittKopf;
    w.Add(t1);
    Buchung t2 = B(db::SplittTeil2, db::Giro, Tag(5, 20), -50, QStringLiteral("Markt & Drogerie"), db::Drogerie);
    t2.splitt = db::SplittKopf;
    w.Add(t2);
    // One transfer pair with fixed IDs; the other months' pairs follow below.
    auto umbuchung = [&](int idAb, int idAn, int monat) {
        Buchung ab = B(idAb, db::Giro, Tag(monat, 15), -200, QStringLiteral("Sparbuch"), 2);
        ab.art = 15;
        ab.gegen = db::Sparbuch;
        ab.zweck = QStringLiteral("Sparrate");
        Buchung an = B(idAn, db::Sparbuch, Tag(monat, 15), 200, QStringLiteral("Girokonto"), 2);
        an.art = 15;
        an.gegen = db::Giro;
        an.zweck = QStringLiteral("Sparrate");
        w.Add(ab);
        w.Add(an);
    };
    umbuchung(db::UmbuchungAb, db::UmbuchungAn, 5);
    // Planned rows waiting for their turnover.
    for (int i = 0; i < 2; ++i) {
        Buchung k = B(i ? db::Kursiv2 : db::Kursiv1, db::OnlineGiro, Tag(12, 20 + i), -30 - 10 * i, QStringLiteral("Stadtwerke"), 123);
        k.standort = 2;
        k.status = 1;
        w.Add(k);
    }
    Buchung kueche = B(db::KuecheBuchung, db::Giro, Tag(3, 12), -2400, QStringLiteral("Küchenstudio Müller"), db::Einrichtung);
    kueche.kat[2] = db::Kueche;
    w.Add(kueche);
    Buchung urlaub = B(db::UrlaubBuchung, db::Giro, Tag(7, 2), -420, QStringLiteral("Fluggesellschaft"), db::Urlaub);
    urlaub.kat[3] = db::Fluege;
    w.Add(urlaub);
    Buchung kist = B(db::KirchensteuerBuchung, db::Giro, Tag(4, 30), -80, QStringLiteral("Finanzamt"), db::Kirchensteuer);
    kist.kat[1] = db::KirchensteuerSteuer;
    w.Add(kist);

    int id = 100;
    for (int m = 1; m <= 12; ++m) {
        w.Add(B(id++, db::Giro, Tag(m, 1), 2500, QStringLiteral("Arbeitgeber GmbH"), db::Gehalt));
        w.Add(B(id++, db::Giro, Tag(m, 3), -800, QStringLiteral("Vermieter"), db::Miete));
        w.Add(B(id++, db::Giro, Tag(m, 10), -(100.0 + m + 0.25 * m), QStringLiteral("REWE"), db::Supermarkt));
        w.Add(B(id++, db::Bargeld, Tag(m, 12), -(20.0 + m), QStringLiteral("Zoohandlung"), db::Tierfutter));
        w.Add(B(id++, db::OnlineGiro, Tag(m, 5), -(40.0 + m), QStringLiteral("Mobilfunk AG"), 172));
        if (m != 5) {
            umbuchung(id, id + 1, m);
            id += 2;
        }
    }
    Buchung tierarzt = B(id++, db::Bargeld, Tag(6, 18), -65.5, QStringLiteral("Tierarztpraxis"), db::Tierarzt);
    tierarzt.kat[2] = db::Gaerten;
    w.Add(tierarzt);
    Buchung beitrag = B(id++, db::Giro, Tag(1, 31), -60, QStringLiteral("Sportverein"), db::SportVerein);
    beitrag.kat[4] = db::Mitgliedsbeitraege;
    w.Add(beitrag);
    w.Schreiben();
}

void Termine()
{
    struct T {
        int id, konto;
        double betrag;
        const char* titel;
        int kat1, kat5;
    };
    const T termine[] = {{db::TerminMiete, db::Giro, -800, "Miete", db::Miete, 0},
                         {db::TerminVerein, db::Giro, -60, "Vereinsbeitrag", db::SportVerein, db::Mitgliedsbeitraege}};
    for (const T& t : termine)
        Exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, NextTermin, Turnus, AnfangsTag, Titel, "
                            "Empfaenger, BetragEUR, Waehrung, KategorieID1, Kategorie1, KategorieID5, Kategorie5, Status) "
                            "VALUES (:pID, :pKonto, 0, 0, :pStart, :pNext, 1, 3, :pTitel, :pTitel, :pBetrag, 'EUR', :pK1, :pN1, :pK5, :pN5, 0)"),
             {BindInt(QStringLiteral("pID"), t.id), BindInt(QStringLiteral("pKonto"), t.konto), BindDate(QStringLiteral("pStart"), Tag(1, 3)),
              BindDate(QStringLiteral("pNext"), toDayNumber(QDate(db::Jahr + 1, 1, 3))), BindText(QStringLiteral("pTitel"), QString::fromUtf8(t.titel)),
              BindFloat(QStringLiteral("pBetrag"), t.betrag), BindInt(QStringLiteral("pK1"), t.kat1),
              BindText(QStringLiteral("pN1"), KategorieName(t.kat1)), BindInt(QStringLiteral("pK5"), t.kat5),
              BindText(QStringLiteral("pN5"), t.kat5 ? KategorieName(t.kat5) : QString())});
}

void Regeln()
{
    // Category rules (type 8): text to find, category to set.
    const std::tuple<int, const char*, int> regeln[] = {{db::RegelSupermarkt, "REWE", db::Supermarkt},
                                                        {db::RegelTierarzt, "Tierarzt", db::Tierarzt}};
    for (const auto& [id, text, kat] : regeln)
        Exec(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, T3, E1, Benennung, SystemRegel, RegelFlag) "
                            "VALUES (:pID, :pID, 8, -1, 0, :pT1, '', '', :pE1, :pName, 0, '')"),
             {BindInt(QStringLiteral("pID"), id), BindText(QStringLiteral("pT1"), QString::fromUtf8(text)), BindInt(QStringLiteral("pE1"), kat),
              BindText(QStringLiteral("pName"), QString::fromUtf8(text))});
}

void Eingang()
{
    // Received entries of the online account and the work rows the rules engine writes for them.
    const std::tuple<int, double, const char*, int> zeilen[] = {{db::Eingang1, -30, "Stadtwerke", 123}, {db::Eingang2, -19.99, "REWE", db::Supermarkt}};
    for (const auto& [id, betrag, empf, kat] : zeilen) {
        const QList<TBoundValue> v{BindInt(QStringLiteral("pID"), id), BindInt(QStringLiteral("pKonto"), db::OnlineGiro),
                                   BindDate(QStringLiteral("pDatum"), Tag(12, 20)), BindText(QStringLiteral("pEmpf"), QString::fromUtf8(empf)),
                                   BindFloat(QStringLiteral("pBetrag"), betrag)};
        Exec(QStringLiteral("INSERT INTO Eingangskorb (EkID, KontoID, Vorgang, EkDtBuchung, EkDtValuta, EmpfName, Betrag, Waehrung, "
                            "VZweckA, VZweckB, RegelAnwenden, BuchungId) "
                            "VALUES (:pID, :pKonto, 0, :pDatum, :pDatum, :pEmpf, :pBetrag, 'EUR', '', '', -1, 0)"),
             v);
        Exec(QStringLiteral("INSERT INTO EingangskorbTemp (TmpId, EkId, KontoId, Vorgang, HasChanged, EkDtBuchung, EkDtValuta, EmpfName, "
                            "Betrag, Waehrung, VZweckA, VZweckB, Umbuchen, GegenKontoId, Splitten, SpUmBuchId, KategorieId1, Kategorie1, "
                            "KategorieId2, KategorieId3, KategorieId4, KategorieId5, MwstSatz) "
                            "VALUES (:pID, :pID, :pKonto, 0, 0, :pDatum, :pDatum, :pEmpf, :pBetrag, 'EUR', '', '', 0, 0, 0, 0, :pKat, "
                            ":pKatName, 0, 0, 0, 0, 0)"),
             v + QList<TBoundValue>{BindInt(QStringLiteral("pKat"), kat), BindText(QStringLiteral("pKatName"), KategorieName(kat))});
    }
}

void Wertpapiere()
{
    const std::tuple<int, const char*, const char*, const char*, double> papiere[] = {
        {db::WertpapierAktie, "Beispiel AG", "BSP100", "DE000BSP1008", 52.4}, {db::WertpapierFonds, "Rentenfonds Süd", "RFS200", "DE000RFS2000", 101.1}};
    int kursId = 90000;
    for (const auto& [id, name, wkn, isin, kurs] : papiere) {
        Exec(QStringLiteral("INSERT INTO Wertpapiere (WPID, Wertpapiertyp, Wertpapiername, WKN, ISIN, Waehrung, Kursfaktor, LetztesKursDatum) "
                            "VALUES (:pID, 1, :pName, :pWKN, :pISIN, 'EUR', 1, :pDatum)"),
             {BindInt(QStringLiteral("pID"), id), BindText(QStringLiteral("pName"), QString::fromUtf8(name)),
              BindText(QStringLiteral("pWKN"), QString::fromLatin1(wkn)), BindText(QStringLiteral("pISIN"), QString::fromLatin1(isin)),
              BindDate(QStringLiteral("pDatum"), Tag(12, 31))});
        for (int m : {1, 12})
            Exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) "
                                "VALUES (:pID, :pWP, :pDatum, :pKurs, 'EUR', 0)"),
                 {BindInt(QStringLiteral("pID"), kursId++), BindInt(QStringLiteral("pWP"), id),
                  BindDate(QStringLiteral("pDatum"), Tag(m, m == 1 ? 2 : 31)), BindFloat(QStringLiteral("pKurs"), m == 1 ? kurs : kurs * 1.1)});
    }
    // A purchase of 10 shares in the depot.
    Exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, KontoID, BuchungID, Waehrung, OrderDatum, Valuta, OrderTyp, "
                        "Nennwert, Kurs, Wechselkurs, Spesen) VALUES (900, :pDepot, :pWP, :pDepot, 0, 'EUR', :pDatum, :pDatum, 9, 10, 52.4, 1, 4.9)"),
         {BindInt(QStringLiteral("pDepot"), db::Wertpapierdepot), BindInt(QStringLiteral("pWP"), db::WertpapierAktie),
          BindDate(QStringLiteral("pDatum"), Tag(1, 2))});
}

void Fuellen()
{
    Konten();
    Kategorien();
    AlleBuchungen();
    Termine();
    Regeln();
    Eingang();
    Wertpapiere();
    Exec(QStringLiteral("UPDATE Berichte SET Kategorie3 = :pListe WHERE BerichtID = 1"),
         {BindText(QStringLiteral("pListe"), QStringLiteral("(%1,%2)").arg(db::Kueche).arg(db::Gaerten))});
}

void RegistrierenEinmal()
{
    static const bool registriert = [] {
        entities::RegisterGlobalDzoFactories();
        return true;
    }();
    (void)registriert;
}

bool Bauen(const QString& file)
{
    RegistrierenEinmal();
    if (!CreateDatenbank(file, QString()) || !OpenDatenbank(file, QString(), true))
        return false;
    bool ok = true;
    try {
        TVXTransaction tx(GlobalDatabase);
        Fuellen();
        tx.Commit();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "test database not built: " << e.what();
        ok = false;
    }
    CloseDatenbank();
    QFile::remove(file + QStringLiteral(".lock"));
    return ok;
}

} // namespace

QString TestDbFile() { return CachedFile(QStringLiteral("testdb.pxd"), Bauen); }

bool CopyTestDb(const QString& target) { return CopyCachedFile(QStringLiteral("testdb.pxd"), Bauen, target); }

QString TestDbFixture::file() const { return m_dir ? m_dir->filePath(QStringLiteral("haushalt.pxd")) : QString(); }

void TestDbFixture::Answers(QList<int> answers)
{
    m_scoped.reset();
    boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(answers));
    m_scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
}

void TestDbFixture::SetUp()
{
    m_scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    m_dir = std::make_unique<QTemporaryDir>();
    dir = m_dir->path();
    RegistrierenEinmal();
    ASSERT_TRUE(CopyTestDb(file()));
    ASSERT_TRUE(OpenDatenbank(file(), QString(), true));
}

void TestDbFixture::TearDown()
{
    CloseDatenbank();
    m_scoped.reset();
}

void TestDbFixture::exec(const QString& sql) { Exec(sql, {}); }

QVariant TestDbFixture::scalar(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    return entities::OpenBound(q.get(), sql, QList<TBoundValue>{}) ? q->GetDataSet()->Field(0).Value() : QVariant();
}

} // namespace px::test
