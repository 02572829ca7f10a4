#include "payments/lookup/uLookupZahlungen.h"

#include "data/sql/uVXSqlBase.h"
#include "entities/uDzoSql.h"

#include <cmath>
#include <memory>

namespace px::payments {

namespace {

// The series number runs for the whole program run.
int& SerienZaehler()
{
    static int n = 0;
    return n;
}

// The day without its time of day.
double Tag(double datum) { return std::floor(datum); }

} // namespace

TSerie FindSerie(QList<TLookupBuchung>& buchungen, int serienNummer)
{
    TSerie s;
    if (buchungen.isEmpty())
        return s;
    TLookupBuchung& erste = buchungen.first();
    erste.id = serienNummer;
    s.mittel = erste.betrag;
    s.anzahl = 1;
    double referenz = erste.datum;
    for (int i = 1; i < buchungen.size(); ++i) {
        TLookupBuchung& b = buchungen[i];
        const double grenze = std::fabs(s.mittel);
        const double betrag = std::fabs(b.betrag);
        if (b.vorzeichen != erste.vorzeichen || !(betrag > grenze / 1.2 && betrag < grenze * 1.2))
            continue;
        b.id = serienNummer;
        b.dateDiff = int(std::lround(b.datum - referenz));
        referenz = b.datum;
        s.mittel = (b.betrag + s.mittel * s.anzahl) / (s.anzahl + 1);
        ++s.anzahl;
    }
    return s;
}

QList<TZahlungZeile> FindZahlungen(TVXDatabase* db, double jetzt, int kontoId)
{
    using entities::BindDate;
    using entities::BindInt;
    using entities::BindText;
    QList<TZahlungZeile> ergebnis;
    if (!db)
        return ergebnis;

    // Coalesce keeps bookings without bank data in one group of their own instead of dropping them.
    std::unique_ptr<TVXSqlBase> gruppen(db->CreateSql());
    QString sql = QStringLiteral(
        "SELECT KontoID, EmpfAdressID, Coalesce(EmpfBlz, '') AS Blz, Coalesce(EmpfKontonummer, '') AS Kto, Min(BetragEUR) AS BetragMIN, "
        "Max(BetragEUR) AS BetragMAX, Avg(BetragEUR) AS BetragAVG, Max(BuchungID) AS MaxBuchungID FROM Buchung "
        "WHERE EmpfAdressID > 0 AND BetragEUR <> 0");
    QList<entities::TBoundValue> werte;
    if (kontoId > 0) {
        sql += QStringLiteral(" AND KontoID = :konto");
        werte << BindInt(QStringLiteral("konto"), kontoId);
    }
    sql += QStringLiteral(" GROUP BY KontoID, EmpfAdressID, Coalesce(EmpfBlz, ''), Coalesce(EmpfKontonummer, '') HAVING Count(*) >= 3 "
                          "ORDER BY KontoID, EmpfAdressID, Blz, Kto");
    entities::OpenBound(gruppen.get(), sql, werte);

    std::unique_ptr<TVXSqlBase> buchungen(db->CreateSql());
    std::unique_ptr<TVXSqlBase> namen(db->CreateSql());
    const QString buchungSql = QStringLiteral(
        "SELECT BuchungID, Buchungsdatum, KategorieID1, BetragEUR, Verwendungszweck1bis8 FROM Buchung "
        "WHERE KontoID = :nKontoID AND EmpfAdressID = :nAdressID AND Coalesce(EmpfBlz, '') = :blz "
        "AND Coalesce(EmpfKontonummer, '') = :kto AND BetragEUR <> 0 AND Buchungsdatum > :ab "
        "ORDER BY Buchungsdatum DESC, BuchungID DESC");

    TVXDataSet* g = gruppen->GetDataSet();
    for (g->First(); !g->Eof(); g->Next()) {
        const int konto = g->FieldByName(QStringLiteral("KontoID")).AsInteger();
        const int adresse = g->FieldByName(QStringLiteral("EmpfAdressID")).AsInteger();
        const QString blz = g->FieldByName(QStringLiteral("Blz")).AsString();
        const QString kto = g->FieldByName(QStringLiteral("Kto")).AsString();

        QList<TLookupBuchung> liste;
        entities::OpenBound(buchungen.get(), buchungSql,
                            {BindInt(QStringLiteral("nKontoID"), konto), BindInt(QStringLiteral("nAdressID"), adresse),
                             BindText(QStringLiteral("blz"), blz), BindText(QStringLiteral("kto"), kto),
                             BindDate(QStringLiteral("ab"), jetzt - 800)});
        TVXDataSet* b = buchungen->GetDataSet();
        for (b->First(); !b->Eof(); b->Next()) {
            TLookupBuchung z;
            z.buchungId = b->Field(0).AsInteger();
            z.datum = Tag(b->Field(1).AsFloat());
            z.kategorieId = b->Field(2).AsInteger();
            z.betrag = b->Field(3).AsFloat();
            z.verwendung = b->Field(4).AsString().left(100);
            z.vorzeichen = z.betrag < 0 ? 1 : 0;
            z.empfBlz = blz;
            z.empfKontonummer = kto;
            liste << z;
        }
        buchungen->Close();

        const int nummer = ++SerienZaehler();
        const TSerie serie = FindSerie(liste, nummer);
        if (serie.anzahl < 2)
            continue;

        TZahlungZeile kopf;
        kopf.empfaengerId = adresse;
        entities::OpenBound(namen.get(), QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = :a"),
                            {BindInt(QStringLiteral("a"), adresse)});
        kopf.empfaenger = namen->GetDataSet()->Eof() ? QStringLiteral("Unbekannt") : namen->GetDataSet()->Field(0).AsString();
        namen->Close();
        entities::OpenBound(namen.get(), QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :k"),
                            {BindInt(QStringLiteral("k"), konto)});
        kopf.konto = namen->GetDataSet()->Eof() ? QString() : namen->GetDataSet()->Field(0).AsString();
        namen->Close();
        kopf.betrag = serie.mittel;
        kopf.kontoId = konto;
        kopf.empfBlz = liste.first().empfBlz;
        kopf.empfKontonummer = liste.first().empfKontonummer;
        const int kopfZeile = int(ergebnis.size());
        ergebnis << kopf;
        for (const TLookupBuchung& m : liste) {
            if (m.id != nummer)
                continue;
            TZahlungZeile z;
            z.parentRow = kopfZeile;
            z.empfaengerId = adresse;
            z.kategorieId = m.kategorieId;
            z.betrag = m.betrag;
            z.kontoId = konto;
            z.konto = kopf.konto;
            z.datum = m.datum;
            z.verwendung = m.verwendung;
            z.empfBlz = m.empfBlz;
            z.empfKontonummer = m.empfKontonummer;
            ergebnis << z;
        }
    }
    gruppen->Close();
    return ergebnis;
}

} // namespace px::payments
