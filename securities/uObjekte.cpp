/*
 * Keeps tangible assets and insurances as rows of the securities table and their holdings as rows
 * of the depot orders. Saving an object cleans and checks its name before it is created or
 * changed, and deleting first asks the depot orders whether the object is still used. A holding is
 * written in one transaction that leaves a single entry per depot, object and day. Both list
 * loaders run their query through the entity and pass the result to Zeilen, which turns it into
 * plain rows. The entities are fetched anew on each call and may be null when no database is open,
 * so the functions test for that first.
 */
#include "securities/uObjekte.h"

#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/uDzoSql.h"
#include "securities/uPortfolio.h"

#include <cmath>

namespace px::securities {

int ObjektTypFuerDepot(int kontoTyp)
{
    return kontoTyp == KontoTyp::Versicherungsdepot ? WpTyp::Versicherung : kontoTyp == KontoTyp::Sachwertdepot ? WpTyp::Sachwert : 0;
}

// Quotes are replaced before the cut, so the limit applies to the text that is really stored.
QString ObjektBemerkung(const QString& text) { return RemoveQuotes(text).left(kMaxBemerkung); }

// The length passed in should be that of the cleaned remark: 200 characters give "(noch 55
// Zeichen)", 0 gives the text with the maximum.
QString RestZeichenText(int laenge)
{
    return laenge <= 0 ? QStringLiteral("(max. %1 Zeichen)").arg(kMaxBemerkung) : QStringLiteral("(noch %1 Zeichen)").arg(kMaxBemerkung - laenge);
}

int SpeichereObjekt(int wpid, const QString& name, const QString& bemerkung, int typ, QString& meldung)
{
    TDzoWertpapiere* wp = DzoWertpapiere();
    if (!wp) {
        meldung = QStringLiteral("Keine Datenbank geöffnet.");
        return -1;
    }
    // Trimming comes after the quotes are gone, so a name made of quotes and blanks alone ends up
    // empty and is refused below.
    const QString n = RemoveQuotes(name).trimmed();
    const QString b = ObjektBemerkung(bemerkung).trimmed();
    if (n.isEmpty()) {
        meldung = QStringLiteral("Bitte geben Sie eine Objekt-Bezeichnung ein!");
        return -1;
    }
    // A type other than the two object kinds is stored as a tangible asset instead of being
    // refused.
    if (typ != WpTyp::Sachwert && typ != WpTyp::Versicherung)
        typ = WpTyp::Sachwert;
    // The search uses the same 50 characters that are stored. Two names that differ only from
    // character 51 on therefore count as duplicates. Both kinds are searched together, so an
    // insurance cannot take the name of a tangible asset.
    const int vorhanden = wp->FindByNameUndTyp(n.left(50), WpTyp::Sachwert, WpTyp::Versicherung);
    // Finding the object itself is no conflict; without the second test an object could not be
    // saved again under its own name.
    if (vorhanden >= 1 && vorhanden != wpid) {
        meldung = QStringLiteral("Es existiert bereits ein Sachwert- oder Versicherungs-Objekt mit dieser Bezeichnung!");
        return -1;
    }
    if (wpid < 1)
        return wp->AddWertpapier(QString(), QString(), n.left(50), QStringLiteral("EUR"), typ, 1, b);
    if (!wp->UpdateObjekt(n.left(50), b, typ, wpid)) {
        meldung = QStringLiteral("Das Objekt konnte nicht gespeichert werden.");
        return -1;
    }
    return wpid;
}

// Splits the ids in two: used objects only add their name to benutzt, the rest are collected and
// deleted in one call. With 4, 7 and 9, of which 7 is used, the request holds 4 at index 1 and 9
// at index 2. The result is 0 when nothing could be deleted, so check benutzt to tell the user
// why.
int LoescheObjekte(const QList<int>& wpids, QStringList& benutzt)
{
    benutzt.clear();
    TDzoWertpapiere* wp = DzoWertpapiere();
    TDZODepotOrder* orders = DzoDepotOrder();
    if (!wp || !orders || !GlobalDatabase)
        return 0;
    tKeyValueBearbeitung ids;
    int n = 0;
    for (int id : wpids) {
        if (orders->IsWertpapierUsed(id)) {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            // A used object whose row is not found is still kept, it just does not appear in
            // benutzt.
            if (entities::OpenBound(q.get(), QStringLiteral("SELECT Wertpapiername FROM Wertpapiere WHERE WPID=:id"), {entities::BindInt(QStringLiteral("id"), id)}))
                benutzt << q->GetDataSet()->Field(0).AsString();
            q->Close();
        } else {
            // The index counts collected ids, not positions in wpids, so skipped objects leave no
            // gaps.
            ids.AddIntegerIdx(QStringLiteral("Id"), id, ++n);
        }
    }
    return n > 0 ? wp->DeleteByKvbIds(ids) : 0;
}

// Chooses singular or plural by the number of names. An empty list would give the plural text
// without a name, so call it only when LoescheObjekte has filled benutzt.
QString ObjekteBenutztText(const QStringList& namen)
{
    if (namen.size() == 1)
        return QStringLiteral("Das Objekt:\r\n\r\n") + namen.first() +
               QStringLiteral("\r\n\r\nwird noch in der Bestandhistory geführt.\r\nEs kann nicht gelöscht werden!");
    return QStringLiteral("Die Objekte:\r\n\r\n") + namen.join(QStringLiteral(", ")) +
           QStringLiteral("\r\n\r\nwerden noch in der Bestandhistory geführt.\r\nSie können nicht gelöscht werden!");
}

int SpeichereObjektBestand(int depotId, int wpid, double datum, double anzahl, double einzelwert, double gesamt, QString& fehler)
{
    TDZODepotOrder* orders = DzoDepotOrder();
    if (!orders || !GlobalDatabase) {
        fehler = QStringLiteral("Keine Datenbank geöffnet.");
        return -1;
    }
    if (depotId <= 0 || wpid <= 0) {
        fehler = QStringLiteral("Bitte wählen Sie ein Objekt aus!");
        return -1;
    }
    // The time of day is dropped, so 45000.75 and 45000.25 both mean day 45000 and meet the same
    // stored entry.
    const double tag = std::floor(datum);
    // Opened before the lookup, so the search, the write and the clean-up below belong together.
    // Returning before Commit leaves the transaction uncommitted.
    TVXTransaction tx(GlobalDatabase);
    // The entry of that day is changed where it stands, so a failure leaves it as it was.
    const int vorhanden = orders->GetDOIDAmValuta(depotId, wpid, tag);
    tKeyValueBearbeitung a, antwort;
    a.AddString(QStringLiteral("Aktion"), vorhanden > 0 ? QStringLiteral("Edit") : QStringLiteral("New"));
    // Only a change carries the DOID; a new entry gets its number from the entity, which hands it
    // back as NewId.
    if (vorhanden > 0)
        a.AddInteger(QStringLiteral("DOID"), vorhanden);
    a.AddInteger(QStringLiteral("DepotID"), depotId);
    a.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    a.AddInteger(QStringLiteral("WertpapierID"), wpid);
    a.AddInteger(QStringLiteral("OrderTyp"), 25);
    a.AddFloat(QStringLiteral("Bestand"), anzahl);
    a.AddFloat(QStringLiteral("Kurs"), einzelwert);
    // The total is stored as passed in, rounded to two decimals; it is not recomputed from number
    // and unit value.
    a.AddFloat(QStringLiteral("CashFlow"), RoundTo(2, gesamt));
    a.AddFloat(QStringLiteral("OrderDatum"), tag);
    a.AddFloat(QStringLiteral("Valuta"), tag);
    orders->KvbFunktion(a, antwort);
    // A reply without RC counts as a failure because of the default of -1.
    if (antwort.GetIntegerDef(QStringLiteral("RC"), -1) < 0) {
        fehler = antwort.GetString(QStringLiteral("RCText"));
        return -1;
    }
    const int doid = vorhanden > 0 ? vorhanden : antwort.GetIntegerDef(QStringLiteral("NewId"), -1);
    // Older files may hold several entries of one day; the day keeps one.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // The half-open range from tag up to, but not including, tag + 1 also catches entries stored
    // with a time of day. The entry just written lies in that range too and survives only through
    // the DOID condition.
    entities::ExecBound(q.get(),
                        QStringLiteral("DELETE FROM DepotOrder WHERE (DepotID=:d) AND (WertpapierID=:w) AND (Valuta>=:v) AND (Valuta<:b) AND (DOID<>:id)"),
                        {entities::BindInt(QStringLiteral("d"), depotId), entities::BindInt(QStringLiteral("w"), wpid), entities::BindDate(QStringLiteral("v"), tag),
                         entities::BindDate(QStringLiteral("b"), tag + 1), entities::BindInt(QStringLiteral("id"), doid)});
    tx.Commit();
    return doid;
}

namespace {

// Shared by both lists, whose queries do not name their columns alike. Columns are looked up once
// before the loop, and a null data set gives an empty list.
std::vector<TObjektZeile> Zeilen(const TVXDataSet* d)
{
    std::vector<TObjektZeile> zeilen;
    if (!d)
        return zeilen;
    const auto spalte = [d](const char* n) { return d->FieldIndex(QString::fromLatin1(n)); };
    // The name may come as WpName or as Bezeichnung; WpName wins when both exist.
    const int cDoid = spalte("DoId"), cWpid = spalte("WpId"), cDepot = spalte("DepotId"), cDatum = spalte("Datum"), cBestand = spalte("Bestand"),
              cEinzel = spalte("EinzelPreis"), cTyp = spalte("OrderTyp"), cBetrag = spalte("Betrag"), cBem = spalte("Bemerkung"),
              cName = spalte("WpName") >= 0 ? spalte("WpName") : spalte("Bezeichnung"), cWpTyp = spalte("WpTyp");
    for (int r = 0; r < d->RecordCount(); ++r) {
        TObjektZeile z;
        z.DOID = d->FieldAt(r, cDoid).AsInteger();
        z.WPID = d->FieldAt(r, cWpid).AsInteger();
        z.DepotID = d->FieldAt(r, cDepot).AsInteger();
        z.OrderTyp = d->FieldAt(r, cTyp).AsInteger();
        // The security type is optional in the result; without the column it stays 0.
        z.WpTyp = cWpTyp >= 0 ? d->FieldAt(r, cWpTyp).AsInteger() : 0;
        z.Datum = std::floor(d->FieldAt(r, cDatum).AsFloat());
        z.Bestand = d->FieldAt(r, cBestand).AsFloat();
        z.EinzelPreis = d->FieldAt(r, cEinzel).AsFloat();
        z.Betrag = d->FieldAt(r, cBetrag).AsFloat();
        z.Name = d->FieldAt(r, cName).AsString();
        z.Bemerkung = d->FieldAt(r, cBem).AsString();
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

} // namespace

std::vector<TObjektZeile> LadeAktuellenBestand(int depotId, int kontoTyp)
{
    TDZODepotOrder* orders = DzoDepotOrder();
    return Zeilen(orders ? orders->QtAktuellerBestand(depotId, kontoTyp) : nullptr);
}

std::vector<TObjektZeile> LadeBestandHistorie(int depotId, int kontoTyp)
{
    TDZODepotOrder* orders = DzoDepotOrder();
    return Zeilen(orders ? orders->QtOrderHistorie(depotId, kontoTyp) : nullptr);
}

// Each value is turned into cents before adding, so binary fractions cannot pile up: three rows of
// 0.10 give exactly 30.
qint64 SummeGesamtwert(const std::vector<TObjektZeile>& zeilen)
{
    qint64 s = 0;
    for (const TObjektZeile& z : zeilen)
        s += toCents(z.Betrag);
    return s;
}

// The two sets are built on first use and live until the program ends, so callers may keep the
// reference. The values are matched to the fields by position: keep the order of
// TObjektSeitenTexte, or texts land in the wrong place without a compile error. Account types
// other than the insurance depot get the tangible-asset texts.
const TObjektSeitenTexte& ObjektSeitenTexte(int kontoTyp)
{
    static const TObjektSeitenTexte sach{KontoTyp::Sachwertdepot,
                                         WpTyp::Sachwert,
                                         QStringLiteral("Vermögensübersicht, Sachwertdepot"),
                                         QStringLiteral("Bestandhistory, Sachwertdepot"),
                                         QStringLiteral("Sachdepot Bestand History"),
                                         QStringLiteral("Portfolio Sachwerte"),
                                         QStringLiteral("Sachwerte"),
                                         QStringLiteral("PfSachVermoegen"),
                                         QStringLiteral("PfSachOrdHist"),
                                         QStringLiteral("Vermögensübersicht aller Sachwertdepots"),
                                         QStringLiteral("Bestandhistory aller Sachw.-Depots")};
    static const TObjektSeitenTexte vers{KontoTyp::Versicherungsdepot,
                                         WpTyp::Versicherung,
                                         QStringLiteral("Vermögensübersicht, Versicherungsdepot"),
                                         QStringLiteral("Bestandhistory, Versicherungsdepot"),
                                         QStringLiteral("Versicherungsdepot Bestand History"),
                                         QStringLiteral("Portfolio<br><IND x=\"5\">Versicherungen"),
                                         QStringLiteral("Versicherungen"),
                                         QStringLiteral("PfVersVermoegen"),
                                         QStringLiteral("PfVersOrdHist"),
                                         QStringLiteral("Vermögensübersicht aller Versicherungsdepots"),
                                         QStringLiteral("Bestandhistory aller Vers.-Depots")};
    return kontoTyp == KontoTyp::Versicherungsdepot ? vers : sach;
}

} // namespace px::securities
