// Build step: writes the template "px6.pxv" (a new data file at schema version 1) and the sample
// database "beispieldatenbank/demoPx2006.pxd" (migrated, filled from demoPx2006.txt) into the
// installed data folder of the build tree.
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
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
QDate date(const QString& s) { return QDate::fromString(s, QStringLiteral("dd.MM.yyyy")); }

void exec(const QString& sql, const QList<P>& params)
{
    statement(sql, params)->ExecSql();
}

int kategorie(const QString& name)
{
    auto q = statement(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE Kategoriename = :pName ORDER BY KategorieID"),
                       {text(QStringLiteral("pName"), name)});
    q->Open();
    if (!q->HasRows())
        throw std::runtime_error(("unknown category " + name).toStdString());
    return q->FieldByName(QStringLiteral("KategorieID")).AsInteger();
}

struct Writer {
    int nextBuchung = 1;
    int nextUser = 1000;
    QHash<int, double> stand;

    void buchung(int konto, const QDate& d, double betrag, const QString& empf, const QString& zweck, const QString& kat)
    {
        stand[konto] += betrag;
        exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Waehrung, Empfaenger, "
                            "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Stand, Art) "
                            "VALUES (:pID, :pKonto, :pValuta, :pDatum, :pBetrag, 'EUR', :pEmpf, :pZweck, :pKat, :pKatName, 3, 0, 0, :pStand, 0)"),
             {whole(QStringLiteral("pID"), nextBuchung++), whole(QStringLiteral("pKonto"), konto), num(QStringLiteral("pValuta"), dayNumber(d)),
              num(QStringLiteral("pDatum"), dayNumber(d)), num(QStringLiteral("pBetrag"), betrag), text(QStringLiteral("pEmpf"), empf),
              text(QStringLiteral("pZweck"), zweck), whole(QStringLiteral("pKat"), kategorie(kat)), text(QStringLiteral("pKatName"), kat),
              num(QStringLiteral("pStand"), stand[konto])});
    }
};

void fill(const QString& script)
{
    QFile f(script);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("cannot read " + script).toStdString());
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    Writer w;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList c = line.split(QLatin1Char(';'));
        const QString kind = c.value(0);
        if (kind == QLatin1String("konto")) {
            const int id = c[1].toInt();
            w.stand[id] = c[7].toDouble();
            exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                                "Eroeffnungssaldo, Kontostand) VALUES (:pID, :pName, :pTyp, :pBLZ, :pKto, 'EUR', :pOnline, :pSaldo, :pSaldo2)"),
                 {whole(QStringLiteral("pID"), id), text(QStringLiteral("pName"), c[2]), whole(QStringLiteral("pTyp"), c[3].toInt()),
                  text(QStringLiteral("pBLZ"), c[4]), text(QStringLiteral("pKto"), c[5]), whole(QStringLiteral("pOnline"), c[6].toInt()),
                  num(QStringLiteral("pSaldo"), c[7].toDouble()), num(QStringLiteral("pSaldo2"), c[7].toDouble())});
        } else if (kind == QLatin1String("monatlich")) {
            for (int m = 1; m <= 12; ++m)
                w.buchung(c[1].toInt(), QDate(2006, m, c[2].toInt()), c[3].toDouble(), c[4], c[5], c[6]);
        } else if (kind == QLatin1String("einmalig")) {
            w.buchung(c[1].toInt(), date(c[2]), c[3].toDouble(), c[4], c[5], c[6]);
        } else if (kind == QLatin1String("termin")) {
            const QDate start = date(c[6]);
            exec(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, Art, SplittID, StartDatum, NextTermin, Turnus, AnfangsTag, "
                                "Titel, Empfaenger, BetragEUR, Waehrung, KategorieID1, Kategorie1, Status) "
                                "VALUES (:pID, :pKonto, 0, 0, :pStart, :pNext, :pTurnus, :pTag, :pTitel, :pEmpf, :pBetrag, 'EUR', :pKat, :pKatName, 0)"),
                 {whole(QStringLiteral("pID"), c[1].toInt()), whole(QStringLiteral("pKonto"), c[2].toInt()),
                  num(QStringLiteral("pStart"), dayNumber(start)), num(QStringLiteral("pNext"), dayNumber(start)),
                  whole(QStringLiteral("pTurnus"), c[7].toInt()), whole(QStringLiteral("pTag"), start.day()), text(QStringLiteral("pTitel"), c[3]),
                  text(QStringLiteral("pEmpf"), c[4]), num(QStringLiteral("pBetrag"), c[5].toDouble()),
                  whole(QStringLiteral("pKat"), kategorie(c[8])), text(QStringLiteral("pKatName"), c[8])});
        } else if (kind == QLatin1String("wertpapier")) {
            exec(QStringLiteral("INSERT INTO Wertpapiere (WPID, Wertpapiertyp, Wertpapiername, WKN, ISIN, Waehrung) "
                                "VALUES (:pID, :pTyp, :pName, :pWKN, :pISIN, :pW)"),
                 {whole(QStringLiteral("pID"), c[1].toInt()), whole(QStringLiteral("pTyp"), c[2].toInt()), text(QStringLiteral("pName"), c[3]),
                  text(QStringLiteral("pWKN"), c[4]), text(QStringLiteral("pISIN"), c[5]), text(QStringLiteral("pW"), c[6])});
        } else if (kind == QLatin1String("order")) {
            const double d = dayNumber(date(c[4]));
            exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, KontoID, BuchungID, Waehrung, OrderDatum, Valuta, "
                                "OrderTyp, Nennwert, Kurs, Wechselkurs, Spesen) "
                                "VALUES (:pID, :pDepot, :pWP, :pDepot2, 0, 'EUR', :pDatum, :pValuta, :pTyp, :pStk, :pKurs, 1, :pSpesen)"),
                 {whole(QStringLiteral("pID"), c[1].toInt()), whole(QStringLiteral("pDepot"), c[2].toInt()), whole(QStringLiteral("pWP"), c[3].toInt()),
                  whole(QStringLiteral("pDepot2"), c[2].toInt()), num(QStringLiteral("pDatum"), d), num(QStringLiteral("pValuta"), d),
                  whole(QStringLiteral("pTyp"), c[5].toInt()), num(QStringLiteral("pStk"), c[6].toDouble()), num(QStringLiteral("pKurs"), c[7].toDouble()),
                  num(QStringLiteral("pSpesen"), c[8].toDouble())});
        } else if (kind == QLatin1String("user")) {
            exec(QStringLiteral("DELETE FROM Userdaten WHERE Gruppe = 'User' AND Eintrag = :pE"), {text(QStringLiteral("pE"), c[1])});
            exec(QStringLiteral("INSERT INTO Userdaten (UserdatenID, Gruppe, Eintrag, Wert) VALUES (:pID, 'User', :pE, :pW)"),
                 {whole(QStringLiteral("pID"), w.nextUser++), text(QStringLiteral("pE"), c[1]), text(QStringLiteral("pW"), c[2])});
        } else {
            throw std::runtime_error(("unknown line " + line).toStdString());
        }
    }
    // The script lists bookings by kind, not by date: the running balances follow the date order, as
    // the program keeps them.
    exec(QStringLiteral("UPDATE Buchung SET Stand = (SELECT Round(Sum(Round(v.BetragEUR * 100)) / 100, 2) FROM Buchung v WHERE "
                        "v.KontoID = Buchung.KontoID AND v.Standort = 3 AND v.SplittID = 0 AND (v.Valuta < Buchung.Valuta OR "
                        "(v.Valuta = Buchung.Valuta AND v.BuchungID <= Buchung.BuchungID))) WHERE Standort = 3 AND SplittID = 0"),
         {});
    for (auto it = w.stand.cbegin(); it != w.stand.cend(); ++it)
        exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = :pS WHERE KontoID = :pID"),
             {num(QStringLiteral("pS"), it.value()), whole(QStringLiteral("pID"), it.key())});
    // No user password: the hash of the data-file password stands for none.
    exec(QStringLiteral("DELETE FROM Userdaten WHERE Gruppe = 'User' AND Eintrag = 'Passwort'"), {});
    exec(QStringLiteral("INSERT INTO Userdaten (UserdatenID, Gruppe, Eintrag, Wert) VALUES (:pID, 'User', 'Passwort', :pW)"),
         {whole(QStringLiteral("pID"), w.nextUser++), text(QStringLiteral("pW"), HashPasswordDES(DefaultDatenbankPasswort()))});
}

bool writeText(const QString& file, const QByteArray& content)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: px_make_databases <data folder> <sample script>\n");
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
        if (!QFile::copy(tmpTempl, tmpDemo) || !OpenDatenbank(tmpDemo, QString(), true))
            throw std::runtime_error("sample database not opened");
        {
            TVXTransaction tx(GlobalDatabase);
            fill(args[2]);
            tx.Commit();
        }
        CloseDatenbank();
        QFile::remove(tmpDemo + QStringLiteral(".lock"));
        for (const char* name : {"280_33355555_12345678_220.upd", "280_33355555_220.bpd"})
            if (!writeText(demoDir + QLatin1Char('/') + QLatin1String(name),
                           QByteArray("[Demobank]\r\nBLZ=33355555\r\nLand=280\r\nHBCIVersion=220\r\n")))
                throw std::runtime_error("parameter file not written");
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
