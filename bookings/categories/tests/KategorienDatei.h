#pragma once
// A small data file for the category pages' tests: two life areas of tree 1 with a branch of three
// levels, bookings in 2005 and 2006 on them, a scheduled payment, a rule, a loan account and a
// report that name categories of the branch. Made once per test program, copied per test.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "testsupport/CachedFile.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace px::bookings::test {

// Categories of the file (tree 1): Wohnen > Miete > Nebenkosten, Freizeit > Urlaub.
constexpr int kWohnen = 9000, kMiete = 9001, kNebenkosten = 9002, kFreizeit = 9010, kUrlaub = 9011;

inline void Sql(const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(text);
    q->ExecSql();
}

inline QVariant Wert(const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(text);
    q->Open();
    return q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->Field(0).Value() : QVariant();
}

// Every row of the table as one text, to compare a table before and after.
inline QString Tabelle(const QString& table)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
    q->Open();
    QString out;
    const TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        for (int c = 0; c < d->FieldCount(); ++c)
            out += d->FieldAt(r, c).AsString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

inline bool BaueKategorienDatei(const QString& path)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(path, QString()) || !OpenDatenbank(path, QString(), true))
        return false;
    const struct {
        int id, parent;
        const char* name;
    } kats[] = {{kWohnen, -1, "Wohnen"}, {kMiete, kWohnen, "Miete"}, {kNebenkosten, kMiete, "Nebenkosten <b>&"},
                {kFreizeit, -1, "Freizeit"}, {kUrlaub, kFreizeit, "Urlaub"}};
    for (const auto& k : kats)
        Sql(QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, MwstSatz) VALUES (%1, %2, 1, '%3', 0)")
                .arg(k.id)
                .arg(k.parent)
                .arg(QString::fromUtf8(k.name)));
    Sql(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, OnlineZugang, KontoWaehrung, ZinskategorieID, "
                       "TilgungskategorieID) VALUES (1, 'Kredit', 304, 0, 'EUR', %1, %2)")
            .arg(kNebenkosten)
            .arg(kMiete));
    // Bookings: (category, amount, day, Standort); Standort 1 does not count.
    const struct {
        int kat;
        double betrag;
        int jahr, monat, tag, standort;
    } buchungen[] = {{kWohnen, -100.00, 2005, 3, 1, 3}, {kMiete, -500.00, 2005, 4, 1, 3}, {kMiete, -500.00, 2006, 4, 1, 3},
                     {kNebenkosten, -80.50, 2006, 5, 2, 2}, {kNebenkosten, 20.25, 2006, 6, 3, 3}, {kUrlaub, -1234.50, 2006, 6, 15, 3},
                     {kUrlaub, 99.99, 2006, 6, 16, 1}};
    int id = 1;
    for (const auto& b : buchungen) {
        const double valuta = toDayNumber(QDate(b.jahr, b.monat, b.tag));
        Sql(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, Empfaenger, "
                           "Verwendungszweck1bis8, KategorieID1, Kategorie1, Standort, Status, SplittID, Art) VALUES "
                           "(%1, 1, %2, %3, %3, 'EUR', 'Empfänger %1', 'Zweck', %4, 'Name', %5, 0, 0, 0)")
                .arg(id++)
                .arg(b.betrag, 0, 'f', 2)
                .arg(valuta, 0, 'f', 1)
                .arg(b.kat)
                .arg(b.standort));
    }
    Sql(QStringLiteral("INSERT INTO Termine (TerminID, KontoId, KategorieID1, Kategorie1) VALUES (9000, 1, %1, 'Miete')").arg(kMiete));
    Sql(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, E1) VALUES (9000, 1, 8, %1)").arg(kNebenkosten));
    Sql(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtTyp, Kategorie1) VALUES (9000, 'Test', 1, '(%1,%2)')")
            .arg(kMiete)
            .arg(kUrlaub));
    CloseDatenbank();
    return true;
}

// A fresh copy of the file, opened as the program's database.
class KategorienDatei {
public:
    bool Oeffnen()
    {
        entities::RegisterGlobalDzoFactories();
        const QString ziel = m_dir.filePath(QStringLiteral("kategorien.pxd"));
        return px::test::CopyCachedFile(QStringLiteral("kategorien.pxd"), BaueKategorienDatei, ziel) && OpenDatenbank(ziel, QString(), true);
    }
    ~KategorienDatei()
    {
        if (GlobalDatabase)
            CloseDatenbank();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace px::bookings::test
