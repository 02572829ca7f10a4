// Build step: writes the template "px6.pxv" (a new data file at schema version 1) and the sample
// database "beispieldatenbank/demoPx2006.pxd" (migrated, filled from demoPx2006.txt with bookings up
// to the build date) into the installed data folder of the build tree.
#include "base/NumberDate.h"
#include "bookings/categories/uBaumDatei.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "financing/engine/uKreditObjects.h"
#include "financing/store/uKreditSpeicher.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <cstdio>
#include <stdexcept>

using namespace px;

namespace {

struct P {
    QString name;
    QVariant value;
};
P text(const QString& n, const QString& v) { return {n, v}; }
P num(const QString& n, double v) { return {n, v}; }
P whole(const QString& n, int v) { return {n, v}; }

std::unique_ptr<TVXSqlBase> statement(const QString& sql, const QList<P>& params)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->AdaptSql();
    for (const P& p : params) {
        const TFieldType t = p.value.typeId() == QMetaType::Double ? TFieldType::ftFloat
                             : p.value.typeId() == QMetaType::Int  ? TFieldType::ftInteger
                                                                   : TFieldType::ftString;
        q->SetParam(p.name, p.value, t);
    }
    return q;
}

double dayNumber(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

void exec(const QString& sql, const QList<P>& params)
{
    statement(sql, params)->ExecSql();
}

// A category by its ID (a number) or by its name in the standard tree (the tax tree repeats names).
int kategorie(const QString& nameOrId)
{
    bool isId = false;
    const int id = nameOrId.toInt(&isId);
    auto q = isId ? statement(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE KategorieID = :pID"), {whole(QStringLiteral("pID"), id)})
                  : statement(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = :pName AND KategorieID < 300 "
                                             "ORDER BY KategorieID"),
                              {text(QStringLiteral("pName"), nameOrId)});
    q->Open();
    if (!q->HasRows())
        throw std::runtime_error(("unknown category " + nameOrId).toStdString());
    return q->FieldByName(QStringLiteral("KategorieID")).AsInteger();
}

QString kategorieName(int id)
{
    auto q = statement(QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = :pID"), {whole(QStringLiteral("pID"), id)});
    q->Open();
    return q->HasRows() ? q->FieldByName(QStringLiteral("Kategoriename")).AsString() : QString();
}

constexpr int kArtNormal = 0, kArtEroeffnungssaldo = 4, kArtUmbuchung = 15;
constexpr int kOrderAnkauf = 9;

struct Buchung {
    int konto = 0;
    QDate datum;
    double betrag = 0;
    QString empf, zweck;
    int kat = 0;
    int art = kArtNormal;
    int gegenkonto = 0;
    int folge = 0; // order of the script inside one day
    // Bookings of the tax lines: their tax category and tax columns; they take IDs after the others.
    bool steuer = false;
    int kat2 = 0;
    QVariant relevanz = QVariant(), abschreibung = QVariant(), dauer = QVariant();
    int standort = 3;
    // The payee's bank code and account of an outbox order.
    QString empfBlz = {}, empfKonto = {};
    // Planned bookings (Standort 2) take IDs after every other booking.
    bool kursiv = false;
    // Business bookings: their categories of the statement trees 3 and 4 and their VAT rate; they
    // take the last IDs.
    bool geschaeft = false;
    int kat3 = 0, kat4 = 0;
    double mwst = 0;
};

// Reads the script and writes the household; every booking lies between 1 January of the year
// before heute and heute.
class Writer {
public:
    Writer(const QDate& heute, const QString& datenOrdner) : m_heute(heute), m_anfang(heute.year() - 1, 1, 1), m_daten(datenOrdner) {}

    void zeile(const QStringList& c)
    {
        const QString kind = c.value(0);
        if (kind == QLatin1String("konto"))
            konto(c);
        else if (kind == QLatin1String("monatlich"))
            monatlich(c[2].toInt(), [&](const QDate& d) { buchung(c[1].toInt(), d, c[3].toDouble(), c[4], c[5], kategorie(c[6])); });
        else if (kind == QLatin1String("umbuchung"))
            monatlich(c[3].toInt(), [&](const QDate& d) { umbuchung(c[1].toInt(), c[2].toInt(), d, c[4].toDouble(), c[5]); });
        else if (kind == QLatin1String("einmalig")) {
            const QDate d = tagImJahr(c[2], c[3]);
            if (d <= m_heute)
                buchung(c[1].toInt(), d, c[4].toDouble(), c[5], c[6], kategorie(c[7]));
        } else if (kind == QLatin1String("steuerbuchung"))
            steuerbuchung(c);
        else if (kind == QLatin1String("steuerfall"))
            steuerfall(c);
        else if (kind == QLatin1String("termin"))
            termin(c);
        else if (kind == QLatin1String("zahlung"))
            zahlung(c);
        else if (kind == QLatin1String("wertpapier"))
            wertpapier(c);
        else if (kind == QLatin1String("order"))
            order(c);
        else if (kind == QLatin1String("tageskurse"))
            tageskurse(c[1].toInt());
        else if (kind == QLatin1String("bestand"))
            objektBestand(c);
        else if (kind == QLatin1String("devise"))
            devise(c[1], c[2].toDouble(), c[3].toDouble());
        else if (kind == QLatin1String("kredit"))
            kredit(c);
        else if (kind == QLatin1String("user"))
            user(c[1], c[2]);
        else if (kind == QLatin1String("finanzobjekt") || kind == QLatin1String("baustein") || kind == QLatin1String("vorlage") ||
                 kind == QLatin1String("dokument"))
            ; // stored before the household's rows or after the bookings
        else if (kind == QLatin1String("adresse"))
            adresse(c);
        else if (kind == QLatin1String("kursiv"))
            kursiv(c);
        else if (kind == QLatin1String("baum"))
            baum(c);
        else if (kind == QLatin1String("geschaeft"))
            geschaeft(c);
        else if (kind == QLatin1String("inhaber"))
            inhaber(c);
        else if (kind == QLatin1String("bericht"))
            bericht(c);
        else if (kind == QLatin1String("fahrzeug"))
            fahrzeug(c);
        else if (kind == QLatin1String("zaehler"))
            zaehler(c);
        else if (kind == QLatin1String("zins"))
            zins(c);
        else if (kind == QLatin1String("anpassung"))
            anpassung(c);
        else
            throw std::runtime_error(("unknown line " + c.join(QLatin1Char(';'))).toStdString());
    }

    void abschliessen()
    {
        // Every account has its owner, as the account wizard leaves it.
        if (m_inhaber > 0)
            exec(QStringLiteral("UPDATE KontoIntern SET AdressID = :pID WHERE AdressID IS NULL OR AdressID = 0"), {whole(QStringLiteral("pID"), m_inhaber)});
        // Running balances in date order, as the booking centre keeps them.
        std::stable_sort(m_buchungen.begin(), m_buchungen.end(), [](const Buchung& a, const Buchung& b) {
            return a.datum != b.datum ? a.datum < b.datum : a.folge < b.folge;
        });
        // The ordinary bookings keep the IDs they had before the tax lines existed.
        // The points accounts' bookings come last, after the tax lines.
        QList<int> ids(m_buchungen.size());
        int id = 1;
        const auto durchgang = [this](const Buchung& b) {
            return b.geschaeft ? 4 : m_punkteKonten.contains(b.konto) ? 3 : b.kursiv ? 2 : b.steuer ? 1 : 0;
        };
        for (int pass = 0; pass < 5; ++pass)
            for (int i = 0; i < m_buchungen.size(); ++i)
                if (durchgang(m_buchungen[i]) == pass)
                    ids[i] = id++;
        QHash<int, qint64> stand;
        for (int i = 0; i < m_buchungen.size(); ++i) {
            const Buchung& b = m_buchungen[i];
            // An outbox order's hidden booking is no payment yet: no running balance.
            if (b.standort == 3)
                stand[b.konto] += std::llround(b.betrag * 100);
            exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                                "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Stand, Art, GegenkontoID, "
                                "KategorieID2, Kategorie2, SteuerRelevanz, SteuerAbschreibung, AbschreibungsDauer, KategorieID3, Kategorie3, "
                                "KategorieID4, Kategorie4, MWSTSatz) "
                                "VALUES (:pID, :pKonto, :pValuta, :pDatum, :pBetrag, 'EUR', :pEmpf, :pZweck, :pKat, :pKatName, :pStandort, 0, 0, "
                                ":pStand, :pArt, :pGegen, :pKat2, :pKat2Name, :pRel, :pAbs, :pDauer, :pKat3, :pKat3Name, :pKat4, :pKat4Name, :pMwst)"),
                 {whole(QStringLiteral("pID"), ids[i]), whole(QStringLiteral("pKonto"), b.konto), num(QStringLiteral("pValuta"), dayNumber(b.datum)),
                  num(QStringLiteral("pDatum"), dayNumber(b.datum)), num(QStringLiteral("pBetrag"), b.betrag), text(QStringLiteral("pEmpf"), b.empf),
                  text(QStringLiteral("pZweck"), b.zweck), whole(QStringLiteral("pKat"), b.kat), text(QStringLiteral("pKatName"), kategorieName(b.kat)),
                  whole(QStringLiteral("pStandort"), b.standort),
                  num(QStringLiteral("pStand"), b.standort == 3 ? double(stand[b.konto]) / 100.0 : 0.0), whole(QStringLiteral("pArt"), b.art),
                  whole(QStringLiteral("pGegen"), b.gegenkonto), whole(QStringLiteral("pKat2"), b.kat2),
                  text(QStringLiteral("pKat2Name"), b.kat2 ? kategorieName(b.kat2) : QString()), {QStringLiteral("pRel"), b.relevanz},
                  {QStringLiteral("pAbs"), b.abschreibung}, {QStringLiteral("pDauer"), b.dauer},
                  {QStringLiteral("pKat3"), b.geschaeft ? QVariant(b.kat3) : QVariant()},
                  {QStringLiteral("pKat3Name"), b.geschaeft ? QVariant(kategorieName(b.kat3)) : QVariant()},
                  {QStringLiteral("pKat4"), b.geschaeft ? QVariant(b.kat4) : QVariant()},
                  {QStringLiteral("pKat4Name"), b.geschaeft ? QVariant(kategorieName(b.kat4)) : QVariant()},
                  {QStringLiteral("pMwst"), b.geschaeft ? QVariant(b.mwst) : QVariant()}});
        }
        // An outbox order's hidden booking as the payment dialog saves it: an online transfer order
        // and its outbox row, active and due, not sent yet.
        for (int i = 0; i < m_buchungen.size(); ++i) {
            const Buchung& b = m_buchungen[i];
            if (b.standort != 1)
                continue;
            exec(QStringLiteral("UPDATE Buchung SET Art = 1, Vorgang = :pVorgang, EmpfBLZ = :pBlz, EmpfKontonummer = :pKto WHERE BuchungID = :pID"),
                 {text(QStringLiteral("pVorgang"), QStringLiteral("Überweisungsauftrag")), text(QStringLiteral("pBlz"), b.empfBlz),
                  text(QStringLiteral("pKto"), b.empfKonto), whole(QStringLiteral("pID"), ids[i])});
            exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkADatum, AkAktiv, AkViewState, AkSammlerID, "
                                "DirektSenden, AkSenden, AkKontoName, AkKontoBLZ, AkKontoNr, AkKontoWK, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, "
                                "AkBetrag, AkBetragWK, AkText, Bestaetigung, Termin, AkErstmals, AkLetztmals, AkTurnus, Ursprung, ErrorCode) "
                                "SELECT (SELECT COALESCE(MAX(AkID), 0) + 1 FROM Ausgangskorb), 20, KontoID, :pBuchung, :pDatum, 2, 1, 0, "
                                "0, 0, Kontoname, BLZ, Kontonummer, KontoWaehrung, :pEmpf, :pBlz, :pKto, :pBetrag, 'EUR', :pText, -1, 0, 0, 0, 0, 0, 0 "
                                "FROM KontoIntern WHERE KontoID = :pKonto"),
                 {whole(QStringLiteral("pBuchung"), ids[i]), num(QStringLiteral("pDatum"), dayNumber(b.datum)), text(QStringLiteral("pEmpf"), b.empf),
                  text(QStringLiteral("pBlz"), b.empfBlz), text(QStringLiteral("pKto"), b.empfKonto), num(QStringLiteral("pBetrag"), b.betrag), text(QStringLiteral("pText"), b.zweck), whole(QStringLiteral("pKonto"), b.konto)});
        }
        // The stored balances are those of today; the depot's is the value of its holdings.
        for (int konto : m_konten) {
            double saldo = m_depots.contains(konto) ? depotWert(konto) : double(stand.value(konto)) / 100.0;
            // An object depot's balance is the sum of its objects' latest values.
            if (m_objektWert.contains(konto)) {
                saldo = 0;
                for (double v : std::as_const(m_objektWert[konto]))
                    saldo += v;
            }
            exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = :pS, Bankkontostand = :pB, SaldoVom = :pVom WHERE KontoID = :pID"),
                 {num(QStringLiteral("pS"), saldo), num(QStringLiteral("pB"), saldo), num(QStringLiteral("pVom"), dayNumber(m_heute)),
                  whole(QStringLiteral("pID"), konto)});
        }
        // No user password: the hash of the data-file password stands for none.
        user(QStringLiteral("Passwort"), HashPasswordDES(DefaultDatenbankPasswort()));
    }

    // A loan as the user sets it up: an annuity block in the financing plan, and a loan account linked
    // to it that carries its interest and repayment categories. The loan is paid out on the first of
    // the build month, without touching another account (the seller was paid by the bank); the first
    // instalment falls on the last day of that month. The block is written first, outside the
    // household's transaction: the financing tables have a connection of their own.
    void kreditBlock(const QStringList& c)
    {
        const QDate vertrag(m_heute.year(), m_heute.month(), 1);
        auto& mod = data::financing::DBMod();
        if (mod.OpenFailed)
            throw std::runtime_error("financing tables not open");
        auto plan = statement(QStringLiteral("SELECT Min(FPlanIndex) AS P FROM FPlan_Master"), {});
        plan->Open();
        if (!plan->HasRows() || !mod.LocateFPlan(plan->FieldByName(QStringLiteral("P")).AsInteger()))
            throw std::runtime_error("no financing plan");
        TKreditHypoObject block(c[2], false);
        block.NominalBetrag = c[3].toDouble();
        block.NominalZins = c[4].toDouble();
        block.AnfangstilgungProz = c[5].toDouble();
        block.VertragAbDate = dayNumber(vertrag);
        block.ErsteRateDate = dayNumber(vertrag.addDays(vertrag.daysInMonth() - 1));
        block.FillHypo();
        financing::TKreditSpeicher store(mod);
        const int index = store.SaveKreditObject(0, block);
        if (index < 0)
            throw std::runtime_error("loan block not saved");
        m_kreditBloecke.insert(c[1].toInt(), {mod.AktFPlanIndex, index});
    }

    // A property of the household's person with one financing plan; the blocks of the lines that
    // follow go into that plan. Dates count from the first of the build month.
    void finanzObjekt(const QStringList& c)
    {
        auto& mod = data::financing::DBMod();
        if (mod.OpenFailed)
            throw std::runtime_error("financing tables not open");
        auto& db = mod.Db();
        if (!m_auswahl)
            m_auswahl = {mod.AktUserIndex, mod.AktObjectIndex, mod.AktFPlanIndex};
        const int person = mod.AddUser(QStringLiteral("Muster"), QStringLiteral("Familie"));
        db.Exec(QStringLiteral("INSERT INTO Object_Master (UserIndex, HausType, Bezeichnung, Ort, KaufPreis) VALUES (?, 0, ?, ?, ?)"),
                {person, c[1], c[2], c[3].toDouble()});
        const qint64 objekt = db.LastId();
        db.Exec(QStringLiteral("INSERT INTO FPlan_Master (ObjectIndex, Bezeichnung, Eigenkapital) VALUES (?, ?, 0)"), {objekt, c[4]});
        const qint64 plan = db.LastId();
        mod.RefreshTables();
        mod.SelectUserObjectPlan(person, int(objekt), int(plan));
        if (mod.AktFPlanIndex != int(plan))
            throw std::runtime_error("sample plan not selected");
    }

    void baustein(const QStringList& c)
    {
        auto& mod = data::financing::DBMod();
        const QDate start(m_heute.year(), m_heute.month(), 1);
        const auto ende = [](const QDate& d) { return d.addDays(d.daysInMonth() - 1); };
        std::unique_ptr<TKreditBase> block;
        if (c[1] == QLatin1String("hypo")) {
            auto b = std::make_unique<TKreditHypoObject>(c[2], false);
            b->NominalBetrag = c[3].toDouble();
            b->NominalZins = c[4].toDouble();
            b->AnfangstilgungProz = c[5].toDouble();
            b->VertragAbDate = dayNumber(start);
            b->ErsteRateDate = dayNumber(ende(start));
            block = std::move(b);
        } else if (c[1] == QLatin1String("hypovar") || c[1] == QLatin1String("tilgung")) {
            // A variable-rate mortgage, or an instalment loan repaying the same share each year.
            std::unique_ptr<TKreditHypoObject> b;
            if (c[1] == QLatin1String("tilgung"))
                b = std::make_unique<TKreditTilgObject>(c[2], false);
            else
                b = std::make_unique<TKreditHypoObject>(c[2], true);
            b->NominalBetrag = c[3].toDouble();
            b->NominalZins = c[4].toDouble();
            b->AnfangstilgungProz = c[5].toDouble();
            b->VertragAbDate = dayNumber(start);
            b->ErsteRateDate = dayNumber(ende(start));
            b->Zinsfestschriebung = static_cast<std::int16_t>(10 * 360);
            block = std::move(b);
        } else if (c[1] == QLatin1String("bsv")) {
            auto b = std::make_unique<TKreditBauObject>(c[2]);
            const QDate zuteilung = start.addYears(7);
            b->BausparVertragDate = dayNumber(start);
            b->BausparSumme = c[3].toDouble();
            b->AbschlussGebuehrDEM = b->BausparSumme / 100;
            b->BeginnDate = dayNumber(ende(start));
            b->Ende = dayNumber(ende(zuteilung));
            b->MtlSparrate = c[4].toDouble();
            b->Sparzins = c[5].toDouble();
            b->ZuteilungLautBSK = dayNumber(zuteilung);
            b->NominalZins = c[6].toDouble();
            b->MinTilBetrag = 6;
            b->Ratentermin = dayNumber(ende(zuteilung.addMonths(1)));
            b->Zinsverech = dayNumber(QDate(zuteilung.year(), 12, 31));
            b->VerrechPeriode = 4;
            block = std::move(b);
        } else if (c[1] == QLatin1String("lv")) {
            auto b = std::make_unique<TKreditLebenObject>(c[2]);
            const int jahre = c[6].toInt();
            b->NominalBetrag = c[3].toDouble();
            b->NominalZins = c[4].toDouble();
            b->DatumAuszahlung = dayNumber(start);
            b->DatumStart = dayNumber(QDate(start.year(), 12, 31));
            b->Termin = 4;
            b->DatumVertragEnde = dayNumber(start.addYears(jahre));
            b->BeitragsBetrag = c[5].toDouble();
            b->BeitragZahlungen = 0;
            b->DatumBetragVon = dayNumber(ende(start));
            b->DatumBetragBis = dayNumber(ende(start.addYears(jahre).addMonths(-1)));
            block = std::move(b);
        } else if (c[1] == QLatin1String("tilgfrei")) {
            auto b = std::make_unique<TKreditTilgFreiObject>(c[2]);
            b->NominalBetrag = c[3].toDouble();
            b->NominalZins = c[4].toDouble();
            b->VertragAbDate = dayNumber(start);
            b->VerrechnungsDate = dayNumber(ende(start));
            b->Zinsfestschriebung = static_cast<std::int16_t>(c[5].toInt() * 360);
            block = std::move(b);
        } else {
            throw std::runtime_error(("unknown block " + c.join(QLatin1Char(';'))).toStdString());
        }
        block->FillHypo();
        financing::TKreditSpeicher store(mod);
        if (store.SaveKreditObject(block->LadeCode(), *block) < 0)
            throw std::runtime_error("sample block not saved");
    }

    // A stored template: a block of the template owner (the person "default"'s first plan), which
    // the loan calculators offer under "&Laden" and the new-block dialog under "Vorlage".
    void vorlage(const QStringList& c)
    {
        auto& mod = data::financing::DBMod();
        if (mod.OpenFailed || mod.VorlageFPlan < 0)
            throw std::runtime_error("no template plan");
        const int user = mod.AktUserIndex, objekt = mod.AktObjectIndex, plan = mod.AktFPlanIndex;
        mod.SelectUserObjectPlan(mod.VorlageUser, mod.VorlageObject, mod.VorlageFPlan);
        if (mod.AktFPlanIndex != mod.VorlageFPlan)
            throw std::runtime_error("template plan not selected");
        baustein(c);
        mod.SelectUserObjectPlan(user, objekt, plan);
    }

    // The selection the file had before the sample property was added.
    void finanzAuswahlZurueck()
    {
        if (m_auswahl)
            data::financing::DBMod().SelectUserObjectPlan(std::get<0>(*m_auswahl), std::get<1>(*m_auswahl), std::get<2>(*m_auswahl));
    }

private:
    std::optional<std::tuple<int, int, int>> m_auswahl;
    QDate m_heute, m_anfang;
    QString m_daten;
    QList<Buchung> m_buchungen;
    QList<int> m_konten;
    QSet<int> m_depots;
    QSet<int> m_punkteKonten;
    QHash<int, double> m_aenderung; // security -> monthly price change in percent
    QHash<int, std::pair<int, int>> m_kreditBloecke; // loan account -> plan and block index
    QHash<int, QHash<int, double>> m_bestand; // depot -> security -> units
    QHash<int, QHash<int, double>> m_objektWert; // object depot -> object -> latest value
    int m_folge = 0, m_nextUser = 1000, m_nextKurs = 0;

    QDate tagImJahr(const QString& tagMonat, const QString& jahr) const
    {
        const QStringList t = tagMonat.split(QLatin1Char('.'));
        return QDate(m_heute.year() + jahr.toInt(), t.value(1).toInt(), t.value(0).toInt());
    }

    template <typename F>
    void monatlich(int tag, F f)
    {
        for (QDate m = m_anfang; m <= m_heute; m = m.addMonths(1)) {
            const QDate d(m.year(), m.month(), std::min(tag, m.daysInMonth()));
            if (d <= m_heute)
                f(d);
        }
    }

    // steuerbuchung;Konto;TT.MM.;Jahr;Betrag;Empfaenger;Verwendungszweck;Kategorie;Steuerkategorie;
    // SteuerRelevanz;SteuerAbschreibung;AbschreibungsDauer;Standort[;EmpfBLZ;EmpfKontonummer] (empty tax
    // columns stay NULL; the payee's bank details for an outbox order, Standort 1)
    void steuerbuchung(const QStringList& c)
    {
        const QDate d = tagImJahr(c[2], c[3]);
        if (d > m_heute)
            return;
        const auto wert = [&](int i) { return c.value(i).isEmpty() ? QVariant() : QVariant(c.value(i).toInt()); };
        Buchung b{c[1].toInt(), d, c[4].toDouble(), c[5], c[6], kategorie(c[7]), kArtNormal, 0, m_folge++};
        b.steuer = true;
        b.kat2 = kategorie(c[8]);
        b.relevanz = wert(9);
        b.abschreibung = wert(10);
        b.dauer = wert(11);
        b.standort = c.value(12).toInt();
        b.empfBlz = c.value(13);
        b.empfKonto = c.value(14);
        if (b.standort == 1 && (b.empfBlz.size() != 8 || b.empfKonto.isEmpty()))
            throw std::runtime_error(("outbox order without the payee's bank details: " + b.empf).toStdString());
        m_buchungen.append(b);
    }

    // baum;BaumID;Datei: a statement tree file of the data folder loaded into a free tree as the tree
    // dialog loads it.
    void baum(const QStringList& c)
    {
        const int id = c[1].toInt();
        QFile f(m_daten + QLatin1Char('/') + c[2]);
        if (id < 3 || id > 5 || !f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("tree file not read: " + c.join(QLatin1Char(';'))).toStdString());
        QString fehler;
        const std::optional<bookings::TBaumDatei> datei = bookings::LeseBaumDatei(f.readAll(), &fehler);
        if (!datei || bookings::LadeBaumDatei(id, *datei, &fehler) < 0)
            throw std::runtime_error(("tree file " + c[2] + ": " + fehler).toStdString());
    }

    // A category of one tree by its name.
    static int kategorieIn(int baum, const QString& name)
    {
        auto q = statement(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE BaumID = :pBaum AND Kategoriename = :pName ORDER BY KategorieID"),
                           {whole(QStringLiteral("pBaum"), baum), text(QStringLiteral("pName"), name)});
        q->Open();
        if (!q->HasRows())
            throw std::runtime_error(("unknown category of tree " + QString::number(baum) + ": " + name).toStdString());
        return q->FieldByName(QStringLiteral("KategorieID")).AsInteger();
    }

    // geschaeft;Konto;Monat;Tag;Betrag;MWSTSatz;Empfaenger;Verwendungszweck;Kategorie;Kategorie im Baum 3;Kategorie im Baum 4:
    // a booking of the household's side business in the given month (1-3) of the quarter before the
    // build date's, so that the VAT page's "Letztes Quartal" shows them.
    void geschaeft(const QStringList& c)
    {
        const QDate quartal = QDate(m_heute.year(), (m_heute.month() - 1) / 3 * 3 + 1, 1).addMonths(-3);
        const QDate monat = quartal.addMonths(std::clamp(c[2].toInt(), 1, 3) - 1);
        const QDate d(monat.year(), monat.month(), std::min(c[3].toInt(), monat.daysInMonth()));
        Buchung b{c[1].toInt(), d, c[4].toDouble(), c[6], c[7], kategorie(c[8]), kArtNormal, 0, m_folge++};
        b.geschaeft = true;
        b.mwst = c[5].toDouble();
        b.kat3 = kategorieIn(3, c[9]);
        b.kat4 = kategorieIn(4, c[10]);
        m_buchungen.append(b);
    }

    // steuerfall;Jahr;Spalte=Wert;...: the year's row of table taxviewer, from the row of 2005 with
    // the given columns.
    void steuerfall(const QStringList& c)
    {
        const int jahr = m_heute.year() + c[1].toInt();
        exec(QStringLiteral("DELETE FROM taxviewer WHERE steuerjahr = :pJahr"), {whole(QStringLiteral("pJahr"), jahr)});
        auto q = statement(QStringLiteral("SELECT * FROM taxviewer WHERE steuerjahr = 2005"), {});
        q->Open();
        QStringList spalten;
        for (const TVXFieldDef& f : q->GetFields())
            if (f.name.compare(QLatin1String("steuerjahr"), Qt::CaseInsensitive) != 0)
                spalten << f.name;
        exec(QStringLiteral("INSERT INTO taxviewer (steuerjahr, %1) SELECT :pJahr, %1 FROM taxviewer WHERE steuerjahr = 2005")
                 .arg(spalten.join(QStringLiteral(", "))),
             {whole(QStringLiteral("pJahr"), jahr)});
        for (int i = 2; i < c.size(); ++i) {
            const QString name = c[i].section(QLatin1Char('='), 0, 0).trimmed();
            if (!spalten.contains(name, Qt::CaseInsensitive))
                throw std::runtime_error(("unknown taxviewer column " + name).toStdString());
            exec(QStringLiteral("UPDATE taxviewer SET %1 = :pWert WHERE steuerjahr = :pJahr").arg(name),
                 {num(QStringLiteral("pWert"), c[i].section(QLatin1Char('='), 1).toDouble()), whole(QStringLiteral("pJahr"), jahr)});
        }
    }

    void buchung(int konto, const QDate& d, double betrag, const QString& empf, const QString& zweck, int kat, int art = kArtNormal,
                 int gegen = 0)
    {
        m_buchungen.append({konto, d, betrag, empf, zweck, kat, art, gegen, m_folge++});
    }

    QString kontoname(int konto) const
    {
        auto q = statement(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :pID"), {whole(QStringLiteral("pID"), konto)});
        q->Open();
        return q->HasRows() ? q->FieldByName(QStringLiteral("Kontoname")).AsString() : QString();
    }

    void umbuchung(int von, int nach, const QDate& d, double betrag, const QString& zweck)
    {
        const int kat = kategorie(QStringLiteral("Umbuchung"));
        buchung(von, d, -betrag, kontoname(nach), zweck, kat, kArtUmbuchung, nach);
        buchung(nach, d, betrag, kontoname(von), zweck, kat, kArtUmbuchung, von);
    }

    void konto(const QStringList& c)
    {
        const int id = c[1].toInt();
        const double eroeffnung = c[7].toDouble();
        m_konten.append(id);
        if (c[3].toInt() == 501)
            m_depots.insert(id);
        if (c[3].toInt() == 601)
            m_punkteKonten.insert(id);
        // Every account takes part in reconciliation, as a new one does: an order sent from it stays
        // in its list, provisional, until the bank's turnover confirms it.
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                            "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit) VALUES (:pID, :pName, :pTyp, :pBLZ, :pKto, :pWaehrung, :pOnline, "
                            ":pSaldo, 0, 0, 0)"),
             {whole(QStringLiteral("pID"), id), text(QStringLiteral("pName"), c[2]), whole(QStringLiteral("pTyp"), c[3].toInt()),
              text(QStringLiteral("pWaehrung"), c.value(8, QStringLiteral("EUR"))),
              text(QStringLiteral("pBLZ"), c[4]), text(QStringLiteral("pKto"), c[5]), whole(QStringLiteral("pOnline"), c[6].toInt()),
              num(QStringLiteral("pSaldo"), eroeffnung)});
        // The opening balance is a booking of its own, so every balance at a date includes it.
        if (eroeffnung != 0)
            buchung(id, m_anfang, eroeffnung, QString(), QStringLiteral("Eröffnungssaldo"), 0, kArtEroeffnungssaldo);
    }

    void kredit(const QStringList& c)
    {
        const int id = c[1].toInt();
        const double betrag = c[3].toDouble();
        const QDate vertrag(m_heute.year(), m_heute.month(), 1);
        if (!m_kreditBloecke.contains(id))
            throw std::runtime_error("loan block missing");
        const auto [plan, index] = m_kreditBloecke.value(id);
        m_konten.append(id);
        exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                            "Eroeffnungssaldo, Kontostand, Bankkontostand, KreditFPlanId, KreditId, KreditTyp, ZinskategorieID, "
                            "TilgungskategorieID, KreditAuto, GegenkontoID, Abgleichgenauigkeit) VALUES (:pID, :pName, 304, '', '', 'EUR', 0, :pSaldo, 0, 0, "
                            ":pPlan, :pIndex, 0, :pZins, :pTilgung, :pAuto, :pGegen, 0)"),
             {whole(QStringLiteral("pID"), id), text(QStringLiteral("pName"), c[2]), num(QStringLiteral("pSaldo"), -betrag),
              whole(QStringLiteral("pPlan"), plan), whole(QStringLiteral("pIndex"), index), whole(QStringLiteral("pAuto"), c.value(8).toInt() ? -1 : 0),
              whole(QStringLiteral("pZins"), kategorie(c[6])), whole(QStringLiteral("pTilgung"), kategorie(c[7])),
              whole(QStringLiteral("pGegen"), std::max(c.value(9).toInt(), 0))});
        buchung(id, vertrag, -betrag, c[2], QStringLiteral("Auszahlung"), 0, kArtEroeffnungssaldo);
    }

    void termin(const QStringList& c)
    {
        const int tag = c[6].toInt();
        QDate start(m_heute.year(), m_heute.month(), std::min(tag, m_heute.daysInMonth()));
        if (start <= m_heute) {
            const QDate n = m_heute.addMonths(1);
            start = QDate(n.year(), n.month(), std::min(tag, n.daysInMonth()));
        }
        exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, NextTermin, Turnus, AnfangsTag, "
                            "Titel, Empfaenger, Inhaberkontoname, BetragEUR, Waehrung, KategorieID1, Kategorie1, Status) "
                            "VALUES (:pID, :pKonto, 0, 0, :pStart, :pNext, :pTurnus, :pTag, :pTitel, :pEmpf, "
                            "(SELECT Kontoname FROM KontoIntern WHERE KontoID = :pKonto), :pBetrag, 'EUR', :pKat, :pKatName, 0)"),
             {whole(QStringLiteral("pID"), c[1].toInt()), whole(QStringLiteral("pKonto"), c[2].toInt()),
              num(QStringLiteral("pStart"), dayNumber(start)), num(QStringLiteral("pNext"), dayNumber(start)),
              whole(QStringLiteral("pTurnus"), c[7].toInt()), whole(QStringLiteral("pTag"), tag), text(QStringLiteral("pTitel"), c[3]),
              text(QStringLiteral("pEmpf"), c[4]), num(QStringLiteral("pBetrag"), c[5].toDouble()),
              whole(QStringLiteral("pKat"), kategorie(c[8])), text(QStringLiteral("pKatName"), kategorieName(kategorie(c[8])))});
    }

    // A schedule of a given kind for the run of due schedules and the payments page:
    // zahlung;ID;Konto;Art;Titel;Empfaenger;Betrag;Tag;Turnus;Woechentlich;Manuell;Status;Monate;Kategorie
    // starting on that day of the month so many months after the build month (negative: overdue),
    // nothing executed yet. Kind 39 is the loan plan's schedule (Turnus -1, plan mode 1).
    void zahlung(const QStringList& c)
    {
        const int tag = c[7].toInt();
        const QDate monat = QDate(m_heute.year(), m_heute.month(), 1).addMonths(c[12].toInt());
        const QDate start(monat.year(), monat.month(), std::min(tag, monat.daysInMonth()));
        const int art = c[3].toInt();
        const bool extern_ = art == 11 || art == 13;
        exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, EndDatum, LetzteAusfuehrung, NextTermin, "
                            "WocheMonat, Turnus, AnfangsTag, Vorlaufzeit, Nachfragen, NochFaellige, Extern, Status, Titel, Empfaenger, "
                            "Inhaberkontoname, BetragEUR, Waehrung, KategorieID1, Kategorie1, Verwendungszweck1bis8, ZAst) "
                            "VALUES (:pID, :pKonto, :pArt, 0, :pStart, 0, 0, :pStart, :pWoche, :pTurnus, :pTag, 0, :pManuell, 0, :pExtern, "
                            ":pStatus, :pTitel, :pEmpf, (SELECT Kontoname FROM KontoIntern WHERE KontoID = :pKonto), :pBetrag, 'EUR', :pKat, "
                            ":pKatName, :pTitel, 0)"),
             {whole(QStringLiteral("pID"), c[1].toInt()), whole(QStringLiteral("pKonto"), c[2].toInt()), whole(QStringLiteral("pArt"), art),
              num(QStringLiteral("pStart"), dayNumber(start)), whole(QStringLiteral("pWoche"), c[9].toInt()),
              whole(QStringLiteral("pTurnus"), c[8].toInt()), whole(QStringLiteral("pTag"), art == 39 ? 1 : tag),
              whole(QStringLiteral("pManuell"), c[10].toInt()), whole(QStringLiteral("pExtern"), extern_ ? 1 : 0),
              whole(QStringLiteral("pStatus"), c[11].toInt()), text(QStringLiteral("pTitel"), c[4]), text(QStringLiteral("pEmpf"), c[5]),
              // An order the bank holds is stored with the sign the bank sees (an expense positive); the
              // script gives every amount as the household sees it.
              num(QStringLiteral("pBetrag"), extern_ ? -c[6].toDouble() : c[6].toDouble()),
              whole(QStringLiteral("pKat"), c[13].isEmpty() ? 0 : kategorie(c[13])),
              text(QStringLiteral("pKatName"), c[13].isEmpty() ? QStringLiteral("Keine") : kategorieName(kategorie(c[13])))});
    }

    // zins;Konto;Habenzins;Sollzins: the account's rates in percent a year, for the forecast's interest.
    void zins(const QStringList& c)
    {
        exec(QStringLiteral("UPDATE KontoIntern SET HabenZins = :pHaben, SollZins = :pSoll WHERE KontoID = :pID"),
             {num(QStringLiteral("pHaben"), c[2].toDouble()), num(QStringLiteral("pSoll"), c[3].toDouble()), whole(QStringLiteral("pID"), c[1].toInt())});
    }

    // anpassung;TerminID;Prozent;Betrag;Monate: the schedule's yearly change in the forecast, from the
    // first of the month so many months after the build month.
    void anpassung(const QStringList& c)
    {
        const QDate ab = QDate(m_heute.year(), m_heute.month(), 1).addMonths(c[4].toInt());
        exec(QStringLiteral("UPDATE Termine SET LiquidProzent = :pProzent, LiquidBetrag = :pBetrag, LiquidStart = :pStart, LiquidActive = 0 "
                            "WHERE TerminID = :pID"),
             {num(QStringLiteral("pProzent"), c[2].toDouble()), num(QStringLiteral("pBetrag"), c[3].toDouble()),
              num(QStringLiteral("pStart"), dayNumber(ab)), whole(QStringLiteral("pID"), c[1].toInt())});
    }

    // The own address that holds the accounts.
    void inhaber(const QStringList& c)
    {
        m_inhaber = c[1].toInt();
        exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Nachname, Inhaber) VALUES (:pID, :pName, :pName, 1)"),
             {whole(QStringLiteral("pID"), m_inhaber), text(QStringLiteral("pName"), c[2])});
    }
    int m_inhaber = 0;

    // A payee of the address book with its first bank connection.
    // kursiv;Konto;Tag;Monate;Betrag;Empfaenger;Verwendungszweck;Kategorie: a planned booking on that day
    // of the month so many months after the build month, at the latest on the build date (the sample's
    // last day is its newest booking).
    void kursiv(const QStringList& c)
    {
        const QDate monat = QDate(m_heute.year(), m_heute.month(), 1).addMonths(c[3].toInt());
        const QDate d = std::min(m_heute, QDate(monat.year(), monat.month(), std::min(c[2].toInt(), monat.daysInMonth())));
        Buchung b{c[1].toInt(), d, c[4].toDouble(), c[5], c[6], kategorie(c[7]), kArtNormal, 0, m_folge++};
        b.standort = 2;
        b.kursiv = true;
        m_buchungen.append(b);
    }

    void adresse(const QStringList& c)
    {
        exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Organisation, BLZ1, Kontonummer1, Empfaenger) "
                            "VALUES (:pID, :pName, :pName, :pBLZ, :pKto, -1)"),
             {whole(QStringLiteral("pID"), c[1].toInt()), text(QStringLiteral("pName"), c[2]), text(QStringLiteral("pBLZ"), c[3]),
              text(QStringLiteral("pKto"), c[4])});
        // A second bank connection when the line has one.
        if (c.size() > 6)
            exec(QStringLiteral("UPDATE Adressen SET BLZ2 = :pBLZ, Kontonummer2 = :pKto WHERE AdressID = :pID"),
                 {whole(QStringLiteral("pID"), c[1].toInt()), text(QStringLiteral("pBLZ"), c[5]), text(QStringLiteral("pKto"), c[6])});
    }

    // A report row: the template's table evaluation (row 7) with the line's settings.
    void bericht(const QStringList& c)
    {
        exec(QStringLiteral("CREATE TEMP TABLE BerichtNeu AS SELECT * FROM Berichte WHERE BerichtID = 7"), {});
        exec(QStringLiteral("UPDATE BerichtNeu SET BerichtID = :pID, BerichtTyp = :pTyp, Ansicht = :pAnsicht, BerichtTitel = :pTitel, "
                            "BerichtForm = :pForm, Horizontal = :pH, Horizontal2 = :pH2, Zeitraum = :pZ, DetailBerichtArt = :pD, "
                            "BetragEinAus = :pEA, BerichtBeschreibung = :pB, Konto = :pK, Kategorie1 = '', Empfaenger = ''"),
             {whole(QStringLiteral("pID"), c[1].toInt()), whole(QStringLiteral("pTyp"), c[2].toInt()), whole(QStringLiteral("pAnsicht"), c[3].toInt()),
              text(QStringLiteral("pTitel"), c[4]), whole(QStringLiteral("pForm"), c[5].toInt()), whole(QStringLiteral("pH"), c[6].toInt()),
              whole(QStringLiteral("pH2"), c[7].toInt()), whole(QStringLiteral("pZ"), c[8].toInt()), whole(QStringLiteral("pD"), c[9].toInt()),
              whole(QStringLiteral("pEA"), c[10].toInt()), text(QStringLiteral("pB"), c[11]), text(QStringLiteral("pK"), c.value(12))});
        exec(QStringLiteral("INSERT INTO Berichte SELECT * FROM BerichtNeu"), {});
        exec(QStringLiteral("DROP TABLE BerichtNeu"), {});
    }

    // A vehicle with a full tank every Tage days from 1 January of the year before heute up to
    // heute: Trip km each, Liter litres at a price that moves by a cent a month around Preis.
    void fahrzeug(const QStringList& c)
    {
        const int id = c[1].toInt();
        exec(QStringLiteral("INSERT INTO VD_Auto_Typ (AutoID, Name, Beschreibung, Kilometerstand, FahrleistungGiltAb, FahrleistungPA) "
                            "VALUES (:pID, :pName, :pB, :pKm, :pAb, :pPA)"),
             {whole(QStringLiteral("pID"), id), text(QStringLiteral("pName"), c[2]), text(QStringLiteral("pB"), c[3]), whole(QStringLiteral("pKm"), c[4].toInt()),
              num(QStringLiteral("pAb"), dayNumber(m_anfang)), whole(QStringLiteral("pPA"), c[5].toInt())});
        const int tage = c[6].toInt();
        const double trip = c[7].toDouble(), liter = c[8].toDouble(), preis0 = c[9].toDouble();
        double km = c[4].toDouble();
        bool erster = true;
        for (QDate d = m_anfang; d <= m_heute; d = d.addDays(tage)) {
            const double preis = preis0 + ((d.month() % 6) - 3) / 100.0;
            const double l = liter + (d.day() % 5) - 2;
            const double t = erster ? 0 : trip + (d.day() % 7) * 10;
            km += t;
            // Consumption and cost per km of the stretch that this full tank closes.
            ++m_belegId;
            exec(QStringLiteral("INSERT INTO VD_Auto_Benzin (AutoID, AutoTypID, Kaufdatum, Liter, Preis, GesamtEur, Tageskilometer, KilometerGesamt, VollGetankt, "
                                "LiterPro100, PreisKm, Notiz) VALUES (:pBeleg, :pFz, :pD, :pL, :pP, :pE, :pT, :pKm, -1, :pLp, :pPk, '')"),
                 {whole(QStringLiteral("pBeleg"), m_belegId), whole(QStringLiteral("pFz"), id), num(QStringLiteral("pD"), dayNumber(d) + 0.75), num(QStringLiteral("pL"), l),
                  num(QStringLiteral("pP"), preis), num(QStringLiteral("pE"), RoundTo(2, l * preis)), num(QStringLiteral("pT"), t),
                  num(QStringLiteral("pKm"), km), num(QStringLiteral("pLp"), t > 0 ? l * 100 / t : 0.0),
                  num(QStringLiteral("pPk"), t > 0 ? RoundTo(2, l * preis) / t : 0.0)});
            erster = false;
        }
    }

    int m_belegId = 0;

public:
    // A document of the store with its folders, search words and one link. A stored copy lies in the
    // sample's document archive "demoPx2006.Dokumente", where the program keeps (and alone opens) its
    // copies; a linked file lies in "Dokumente". Both beside the sample file and named relative to it,
    // so the copied sample finds them too.
    void dokument(const QStringList& c)
    {
        const int id = c[1].toInt();
        const QString datei = c[2];
        const bool verknuepft = c[8] == QLatin1String("1");
        const QString ordner = verknuepft ? QStringLiteral("Dokumente/") : QStringLiteral("demoPx2006.Dokumente/");
        m_dokumentDateien.append({ordner + datei});
        const auto idVon = [](const QString& sql, const QString& name) {
            auto q = statement(sql, {text(QStringLiteral("pName"), name)});
            q->Open();
            if (!q->HasRows())
                throw std::runtime_error(("unknown document entry " + name).toStdString());
            return q->GetDataSet()->Field(0).AsInteger();
        };
        exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Dateiname, DateiPfad, DateiExt, Original, Notiz, DokumentArtID, Datum) "
                            "VALUES (:pID, :pName, :pDatei, :pOrdner, :pExt, :pOrig, '', :pArt, :pD)"),
             {whole(QStringLiteral("pID"), id), text(QStringLiteral("pName"), c[3]), text(QStringLiteral("pDatei"), datei),
              text(QStringLiteral("pOrdner"), ordner),
              text(QStringLiteral("pExt"), datei.mid(datei.lastIndexOf(QLatin1Char('.')))), whole(QStringLiteral("pOrig"), verknuepft ? -1 : 0),
              whole(QStringLiteral("pArt"), idVon(QStringLiteral("SELECT DokumentArtID FROM DokumentArt WHERE Name = :pName"), c[4])),
              num(QStringLiteral("pD"), dayNumber(m_heute.addDays(-20 * id)))});
        for (const QString& ordner : c[5].split(QLatin1Char('|'), Qt::SkipEmptyParts))
            exec(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentOrdnerID, DokumentID) VALUES (:pO, :pID)"),
                 {whole(QStringLiteral("pO"), idVon(QStringLiteral("SELECT DokumentOrdnerID FROM DokumentOrdner WHERE Name = :pName"), ordner)),
                  whole(QStringLiteral("pID"), id)});
        for (const QString& wort : c[6].split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QString name = wort.section(QLatin1Char('='), 0, 0), wert = wort.section(QLatin1Char('='), 1);
            exec(QStringLiteral("INSERT INTO Dokument_Keyword (KeywordID, DokumentID, Wert, Datum, Betrag) VALUES (:pK, :pID, :pW, 0, :pB)"),
                 {whole(QStringLiteral("pK"), idVon(QStringLiteral("SELECT KeywordsID FROM Keywords WHERE Name = :pName"), name)), whole(QStringLiteral("pID"), id),
                  text(QStringLiteral("pW"), wert), num(QStringLiteral("pB"), QString(wert).replace(QLatin1Char(','), QLatin1Char('.')).toDouble())});
        }
        const QString art = c[7].section(QLatin1Char(':'), 0, 0), ziel = c[7].section(QLatin1Char(':'), 1);
        if (art == QLatin1String("buchung")) {
            const int buchung = idVon(QStringLiteral("SELECT Min(BuchungID) FROM Buchung WHERE Empfaenger = :pName AND Standort = 3"), ziel);
            exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, BuchungID) VALUES (:pID, :pZ)"), {whole(QStringLiteral("pID"), id), whole(QStringLiteral("pZ"), buchung)});
            exec(QStringLiteral("UPDATE Buchung SET AnzahlDokumente = 1 WHERE BuchungID = :pZ"), {whole(QStringLiteral("pZ"), buchung)});
        } else if (art == QLatin1String("konto")) {
            exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, KontoID) VALUES (:pID, :pZ)"), {whole(QStringLiteral("pID"), id), whole(QStringLiteral("pZ"), ziel.toInt())});
        } else if (art == QLatin1String("adresse")) {
            exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, AdresseID) VALUES (:pID, :pZ)"), {whole(QStringLiteral("pID"), id), whole(QStringLiteral("pZ"), ziel.toInt())});
        } else {
            throw std::runtime_error(("unknown document link " + c[7]).toStdString());
        }
    }

    // The documents' files, each relative to the sample's folder.
    const QStringList& dokumentDateien() const { return m_dokumentDateien; }

private:
    QStringList m_dokumentDateien;

    // A meter with one tariff row from 1 January of the year before heute and a reading on the
    // first of every month up to heute, ProMonat units apart (more in winter).
    void zaehler(const QStringList& c)
    {
        const int id = c[1].toInt();
        exec(QStringLiteral("INSERT INTO VdSwhZaehler (ZaehlerID, ZaehlerTyp, Beschreibung, Einheit) VALUES (:pID, :pTyp, :pB, :pE)"),
             {whole(QStringLiteral("pID"), id), whole(QStringLiteral("pTyp"), c[2].toInt()), text(QStringLiteral("pB"), c[3]), text(QStringLiteral("pE"), c[4])});
        double stand = c[8].toDouble();
        exec(QStringLiteral("INSERT INTO VdSwhGrundwerte (ZaehlerID, Datum, Zaehlerstand, PreisProJahr, AbschlagProMonat, PreisProEinheit) "
                            "VALUES (:pID, :pD, :pS, :pJ, :pA, :pP)"),
             {whole(QStringLiteral("pID"), id), num(QStringLiteral("pD"), dayNumber(m_anfang)), num(QStringLiteral("pS"), stand),
              num(QStringLiteral("pJ"), c[5].toDouble()), num(QStringLiteral("pA"), c[6].toDouble()), num(QStringLiteral("pP"), c[7].toDouble())});
        const double proMonat = c[9].toDouble();
        for (QDate d = m_anfang; d <= m_heute; d = d.addMonths(1)) {
            const double verbrauch = d == m_anfang ? 0 : proMonat * (d.month() <= 3 || d.month() >= 11 ? 1.3 : 0.8);
            stand += verbrauch;
            exec(QStringLiteral("INSERT INTO VdSwhDaten (ZaehlerID, Datum, Zaehlerstand, Verbrauch, Versorgerablese) VALUES (:pID, :pD, :pS, :pV, :pVa)"),
                 {whole(QStringLiteral("pID"), id), num(QStringLiteral("pD"), dayNumber(d)), num(QStringLiteral("pS"), stand), num(QStringLiteral("pV"), verbrauch),
                  whole(QStringLiteral("pVa"), d.month() == 1 ? -1 : 0)});
        }
    }

    void wertpapier(const QStringList& c)
    {
        const int id = c[1].toInt();
        m_aenderung[id] = c[7].toDouble();
        exec(QStringLiteral("INSERT INTO Wertpapiere (WPID, Wertpapiertyp, Wertpapiername, WKN, ISIN, Waehrung, Kursfaktor, AktKurs, AktExchRate) "
                            "VALUES (:pID, :pTyp, :pName, :pWKN, :pISIN, :pW, 1, 0, 1)"),
             {whole(QStringLiteral("pID"), id), whole(QStringLiteral("pTyp"), c[2].toInt()), text(QStringLiteral("pName"), c[3]),
              text(QStringLiteral("pWKN"), c[4]), text(QStringLiteral("pISIN"), c[5]), text(QStringLiteral("pW"), c[6])});
    }

    void order(const QStringList& c)
    {
        const int depot = c[2].toInt(), wp = c[3].toInt();
        const QDate datum = tagImJahr(c[4], c[5]);
        const double stueck = c[6].toDouble(), kurs = c[7].toDouble();
        const double d = dayNumber(datum);
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, KontoID, BuchungID, Waehrung, OrderDatum, Valuta, "
                            "OrderTyp, Nennwert, Kurs, Wechselkurs, Spesen) "
                            "VALUES (:pID, :pDepot, :pWP, :pDepot2, 0, 'EUR', :pDatum, :pValuta, :pTyp, :pStk, :pKurs, 1, :pSpesen)"),
             {whole(QStringLiteral("pID"), c[1].toInt()), whole(QStringLiteral("pDepot"), depot), whole(QStringLiteral("pWP"), wp),
              whole(QStringLiteral("pDepot2"), depot), num(QStringLiteral("pDatum"), d), num(QStringLiteral("pValuta"), d),
              whole(QStringLiteral("pTyp"), kOrderAnkauf), num(QStringLiteral("pStk"), stueck), num(QStringLiteral("pKurs"), kurs),
              num(QStringLiteral("pSpesen"), c[8].toDouble())});
        m_bestand[depot][wp] += stueck;
        // A price on the purchase day and on the first of every month after it, up to today.
        double k = kurs;
        kursZeile(wp, datum, k);
        for (QDate m = QDate(datum.year(), datum.month(), 1).addMonths(1); m <= m_heute; m = m.addMonths(1)) {
            k = std::round(k * (100.0 + m_aenderung.value(wp))) / 100.0;
            kursZeile(wp, m, k);
        }
        kursZeile(wp, m_heute, k);
        exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs = :pK, LetztesKursDatum = :pD, KursfaktorDatum = :pD WHERE WPID = :pID"),
             {num(QStringLiteral("pK"), k), num(QStringLiteral("pD"), dayNumber(m_heute)), whole(QStringLiteral("pID"), wp)});
    }

    // The value of an object at a date (tangible assets and insurances); lines in date order.
    void objektBestand(const QStringList& c)
    {
        const int depot = c[2].toInt(), wp = c[3].toInt();
        const double d = dayNumber(tagImJahr(c[4], c[5]));
        const double anzahl = c[6].toDouble(), wert = c[7].toDouble();
        exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, KontoID, BuchungID, Waehrung, OrderDatum, Valuta, OrderTyp, "
                            "Bestand, Kurs, Wechselkurs, CashFlow) VALUES (:pID, :pDepot, :pWP, 0, 0, 'EUR', :pDatum, :pValuta, 25, :pAnz, :pKurs, 1, :pWert)"),
             {whole(QStringLiteral("pID"), c[1].toInt()), whole(QStringLiteral("pDepot"), depot), whole(QStringLiteral("pWP"), wp),
              num(QStringLiteral("pDatum"), d), num(QStringLiteral("pValuta"), d), num(QStringLiteral("pAnz"), anzahl), num(QStringLiteral("pKurs"), wert),
              num(QStringLiteral("pWert"), anzahl * wert)});
        m_objektWert[depot][wp] = anzahl * wert;
    }

    // A quote on every working day of the last year without one, on the line between its neighbours.
    void tageskurse(int wp)
    {
        QMap<int, double> kurse;
        {
            auto q = statement(QStringLiteral("SELECT Kursdatum, Kurs FROM Kurs WHERE WertpapierID = :pWP ORDER BY Kursdatum"), {whole(QStringLiteral("pWP"), wp)});
            q->Open();
            for (; !q->GetEof(); q->Next())
                kurse.insert(int(q->FieldByName(QStringLiteral("Kursdatum")).AsFloat()), q->FieldByName(QStringLiteral("Kurs")).AsFloat());
        }
        if (kurse.size() < 2)
            return;
        for (QDate d = m_heute.addYears(-1); d < m_heute; d = d.addDays(1)) {
            const int t = int(dayNumber(d));
            if (d.dayOfWeek() > 5 || kurse.contains(t))
                continue;
            const auto nach = kurse.lowerBound(t);
            if (nach == kurse.cbegin() || nach == kurse.cend())
                continue;
            const auto vor = std::prev(nach);
            const double k = vor.value() + (nach.value() - vor.value()) * (t - vor.key()) / (nach.key() - vor.key());
            kursZeile(wp, d, std::round(k * 100.0) / 100.0);
        }
    }

    // The currency entry's rate (units per euro) on every working day of the last year, from the first
    // figure to the second with a small swing.
    void devise(const QString& wkn, double vorher, double jetzt)
    {
        auto q = statement(QStringLiteral("SELECT WPID FROM Wertpapiere WHERE Wertpapiertyp = 7 AND WKN = :pW"), {text(QStringLiteral("pW"), wkn)});
        q->Open();
        if (q->GetEof())
            return;
        const int wp = q->FieldByName(QStringLiteral("WPID")).AsInteger();
        const QDate von = m_heute.addYears(-1);
        const double tage = von.daysTo(m_heute);
        double k = vorher;
        for (QDate d = von; d <= m_heute; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5 && d != m_heute)
                continue;
            const double i = von.daysTo(d);
            k = std::round((vorher + (jetzt - vorher) * i / tage + 0.01 * std::sin(i / 9.0)) * 10000.0) / 10000.0;
            kursZeile(wp, d, k);
            exec(QStringLiteral("UPDATE Kurs SET KursWaehrung = :pW WHERE KursID = :pID"), {text(QStringLiteral("pW"), wkn), whole(QStringLiteral("pID"), m_nextKurs - 1)});
        }
        exec(QStringLiteral("UPDATE Wertpapiere SET AktKurs = :pK, LetztesKursDatum = :pD, KursfaktorDatum = :pD WHERE WPID = :pID"),
             {num(QStringLiteral("pK"), k), num(QStringLiteral("pD"), dayNumber(m_heute)), whole(QStringLiteral("pID"), wp)});
    }

    void kursZeile(int wp, const QDate& d, double kurs)
    {
        if (m_nextKurs == 0) {
            auto q = statement(QStringLiteral("SELECT Max(KursID) AS M FROM Kurs"), {});
            q->Open();
            m_nextKurs = q->FieldByName(QStringLiteral("M")).AsInteger() + 1;
        }
        exec(QStringLiteral("DELETE FROM Kurs WHERE WertpapierID = :pWP AND Kursdatum = :pD"),
             {whole(QStringLiteral("pWP"), wp), num(QStringLiteral("pD"), dayNumber(d))});
        exec(QStringLiteral("INSERT INTO Kurs (KursID, WertpapierID, Kursdatum, Kurs, KursWaehrung, KursTyp) VALUES (:pID, :pWP, :pD, :pK, 'EUR', 0)"),
             {whole(QStringLiteral("pID"), m_nextKurs++), whole(QStringLiteral("pWP"), wp), num(QStringLiteral("pD"), dayNumber(d)),
              num(QStringLiteral("pK"), kurs)});
    }

    double depotWert(int depot) const
    {
        qint64 cents = 0;
        for (auto it = m_bestand.value(depot).cbegin(); it != m_bestand.value(depot).cend(); ++it) {
            auto q = statement(QStringLiteral("SELECT AktKurs FROM Wertpapiere WHERE WPID = :pID"), {whole(QStringLiteral("pID"), it.key())});
            q->Open();
            cents += std::llround(it.value() * q->FieldByName(QStringLiteral("AktKurs")).AsFloat() * 100.0);
        }
        return double(cents) / 100.0;
    }

    void user(const QString& eintrag, const QString& wert)
    {
        exec(QStringLiteral("DELETE FROM Userdaten WHERE Gruppe = 'User' AND Eintrag = :pE"), {text(QStringLiteral("pE"), eintrag)});
        exec(QStringLiteral("INSERT INTO Userdaten (UserdatenID, Gruppe, Eintrag, Wert) VALUES (:pID, 'User', :pE, :pW)"),
             {whole(QStringLiteral("pID"), m_nextUser++), text(QStringLiteral("pE"), eintrag), text(QStringLiteral("pW"), wert)});
    }
};

QList<QStringList> readScript(const QString& script)
{
    QFile f(script);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("cannot read " + script).toStdString());
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QList<QStringList> lines;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line.split(QLatin1Char(';'));
    }
    return lines;
}

bool writeText(const QString& file, const QByteArray& content)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// A one-page PDF with two lines of text, small enough to write by hand.
QByteArray kleinesPdf(const QByteArray& zeile1, const QByteArray& zeile2)
{
    const QByteArray inhalt = "BT /F1 20 Tf 72 740 Td (" + zeile1 + ") Tj 0 -32 Td (" + zeile2 + ") Tj ET";
    const QList<QByteArray> objekte = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> stellen;
    for (int i = 0; i < objekte.size(); ++i) {
        stellen << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objekte.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype s : stellen)
        pdf += QByteArray::number(s).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objekte.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The file of one of the sample's documents, by its kind: an invoice as PDF, a receipt as JPEG, a
// note as text.
bool schreibeBeispielDokument(const QString& datei)
{
    if (!QDir().mkpath(QFileInfo(datei).absolutePath()))
        return false;
    const QString ext = QFileInfo(datei).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return writeText(datei, kleinesPdf("Rechnung Nr. R-2024-17", "Heizungswartung 184,50 EUR"));
    if (ext == QLatin1String("jpg")) {
        QImage quittung(480, 320, QImage::Format_RGB32);
        quittung.fill(QColor(246, 244, 232));
        for (int y = 40; y < quittung.height() - 30; y += 24)
            for (int x = 30; x < quittung.width() - 30; ++x)
                quittung.setPixel(x, y, qRgb(120, 120, 140));
        return quittung.save(datei, "JPEG", 90);
    }
    return writeText(datei, QByteArray("Termin Schornsteinfeger: im Herbst anrufen.\n"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: px_make_databases <data folder> <sample script> [<today as yyyy-MM-dd, or a file holding it>]\n");
        return 2;
    }
    const QString out = args[1];
    try {
        const QString templ = out + QStringLiteral("/px6.pxv");
        const QString tmpTempl = templ + QStringLiteral(".new");
        QFile::remove(tmpTempl);
        if (!CreateDatenbank(tmpTempl, QString()))
            throw std::runtime_error("template not created");

        const QString demoDir = out + QStringLiteral("/beispieldatenbank");
        QDir().mkpath(demoDir);
        const QString demo = demoDir + QStringLiteral("/demoPx2006.pxd");
        const QString tmpDemo = demoDir + QStringLiteral("/demoPx2006.new.pxd");
        QFile::remove(tmpDemo);
        QStringList dokumente;
        // The sample's loan is stored in the financing tables, which its opening makes ready.
        entities::RegisterGlobalDzoFactories();
        if (!QFile::copy(tmpTempl, tmpDemo) || !OpenDatenbank(tmpDemo, QString(), true))
            throw std::runtime_error("sample database not opened");
        {
            // The day comes as yyyy-MM-dd or in a file holding it (the build's sample-date file).
            QString tag = args.size() == 4 ? args[3] : QDate::currentDate().toString(Qt::ISODate);
            if (QFile datei(tag); QFileInfo(tag).isFile() && datei.open(QIODevice::ReadOnly))
                tag = QString::fromLatin1(datei.readAll()).trimmed();
            const QDate heute = QDate::fromString(tag, Qt::ISODate);
            if (!heute.isValid())
                throw std::runtime_error("invalid date");
            const QList<QStringList> lines = readScript(args[2]);
            Writer w(heute, out);
            for (const QStringList& c : lines)
                if (c.value(0) == QLatin1String("kredit"))
                    w.kreditBlock(c);
                else if (c.value(0) == QLatin1String("finanzobjekt"))
                    w.finanzObjekt(c);
                else if (c.value(0) == QLatin1String("baustein"))
                    w.baustein(c);
                else if (c.value(0) == QLatin1String("vorlage"))
                    w.vorlage(c);
            w.finanzAuswahlZurueck();
            TVXTransaction tx(GlobalDatabase);
            for (const QStringList& c : lines)
                w.zeile(c);
            w.abschliessen();
            for (const QStringList& c : lines)
                if (c.value(0) == QLatin1String("dokument"))
                    w.dokument(c);
            tx.Commit();
            dokumente = w.dokumentDateien();
        }
        CloseDatenbank();
        QFile::remove(tmpDemo + QStringLiteral(".lock"));
        for (const char* name : {"280_33355555_12345678_220.upd", "280_33355555_220.bpd"})
            if (!writeText(demoDir + QLatin1Char('/') + QLatin1String(name),
                           QByteArray("[Demobank]\r\nBLZ=33355555\r\nLand=280\r\nHBCIVersion=220\r\n")))
                throw std::runtime_error("parameter file not written");
        for (const char* ordner : {"Dokumente", "demoPx2006.Dokumente"})
            QDir(demoDir + QLatin1Char('/') + QLatin1String(ordner)).removeRecursively();
        for (const QString& datei : dokumente)
            if (!schreibeBeispielDokument(demoDir + QLatin1Char('/') + datei))
                throw std::runtime_error(("sample document not written: " + datei).toStdString());
        QFile::remove(templ);
        QFile::remove(demo);
        if (!QFile::rename(tmpTempl, templ) || !QFile::rename(tmpDemo, demo))
            throw std::runtime_error("files not renamed");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "px_make_databases: %s\n", e.what());
        return 1;
    }
    return 0;
}
