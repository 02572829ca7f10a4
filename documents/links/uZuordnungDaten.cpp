/*
 * Reads, describes and writes the links kept in the table Dokument_Zuordnung. In memory a link is
 * a kind plus one ID slot per link column; loading derives the kind from the columns, saving
 * writes all slots back. ZielBeschreiben finds out whether a target of kinds 1 to 5 exists, and
 * its flag decides whether ZuordnungenSpeichern keeps the row, so such rows must be described
 * before they are saved. Both writing functions recount the bookings they touch before they
 * commit, so links and counts change together.
 */
#include "documents/links/uZuordnungDaten.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "documents/store/uDokumentListe.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/uDzoSql.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <memory>

namespace px::documents {

using entities::BindInt;
using entities::ExecBound;
using entities::OpenBound;

// Also names kinds 6 to 8, which the link frame can show but not offer for a new link. Other
// values, 0 included, give an empty text.
QString ZuordnungsArtName(int art)
{
    switch (art) {
    case zuordnung::Adresse: return QStringLiteral("Adressat");
    case zuordnung::Buchung: return QStringLiteral("Buchung");
    case zuordnung::Konto: return QStringLiteral("Konto");
    case zuordnung::Verbraucher: return QStringLiteral("Verbraucher");
    case zuordnung::Fahrzeug: return QStringLiteral("Fahrzeug");
    case zuordnung::Wertpapier: return QStringLiteral("Wertpapier");
    case zuordnung::Finanzplan: return QStringLiteral("Finanzplan");
    case zuordnung::WertpapierOrder: return QStringLiteral("Wertpapierorder");
    default: return {};
    }
}

// Clears text and flag first, so that each early return leaves the row marked as having no target.
// The flag is set at the very end, after a query has found the object.
void ZielBeschreiben(TVXDatabase* db, TZuordnungZeile& zeile)
{
    zeile.auswahl.clear();
    zeile.auswahlVorhanden = false;
    const int id = zeile.Ziel();
    if (id <= 0)
        return;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    const auto wert = BindInt(QStringLiteral("id"), id);
    // Asks for the dataset on each call, which is why it can be defined before a query is open.
    auto feld = [&](int c) { return q->GetDataSet()->Field(c); };
    switch (zeile.art) {
    case zuordnung::Konto:
        if (!OpenBound(q.get(), QStringLiteral("SELECT Kontoname, Kontonummer FROM KontoIntern WHERE KontoID = :id"), {wert}))
            return;
        // The bracket appears only when there is an account number: "Giro" with number 123 gives
        // "Giro  (Kto: 123)", without a number just "Giro".
        zeile.auswahl = feld(0).AsString() + (feld(1).IsNull() ? QString() : QStringLiteral("  (Kto: ") + feld(1).AsString() + QLatin1Char(')'));
        break;
    case zuordnung::Adresse:
        if (!OpenBound(q.get(), QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = :id"), {wert}))
            return;
        zeile.auswahl = feld(0).AsString();
        break;
    case zuordnung::Verbraucher:
        if (!OpenBound(q.get(), QStringLiteral("SELECT Beschreibung FROM VdSwhZaehler WHERE ZaehlerID = :id"), {wert}))
            return;
        zeile.auswahl = feld(0).AsString();
        break;
    case zuordnung::Fahrzeug:
        if (!OpenBound(q.get(), QStringLiteral("SELECT Name FROM VD_Auto_Typ WHERE AutoID = :id"), {wert}))
            return;
        zeile.auswahl = feld(0).AsString();
        break;
    // Builds the text from the parts that are present. Account "Giro", recipient "Maier" and 45.9
    // give "Giro: ", the date, then "Maier, 45,90 EUR". The left join keeps a booking whose
    // account is missing; its text then begins with the date.
    case zuordnung::Buchung: {
        if (!OpenBound(q.get(),
                       QStringLiteral("SELECT k.Kontoname, b.Valuta, b.Empfaenger, b.BetragEUR FROM Buchung b LEFT JOIN KontoIntern k ON "
                                      "k.KontoID = b.KontoID WHERE b.BuchungID = :id"),
                       {wert}))
            return;
        QString t;
        if (!feld(0).IsNull())
            t = feld(0).AsString() + QStringLiteral(": ");
        t += formatDate(dateFromDayNumber(feld(1).AsFloat())) + QStringLiteral(", ");
        if (!feld(2).IsNull())
            t += feld(2).AsString() + QStringLiteral(", ");
        t += germanLocale().toString(feld(3).AsFloat(), 'f', 2) + QStringLiteral(" EUR");
        zeile.auswahl = t;
        break;
    }
    default: return; // kinds 6 to 8 have no text here
    }
    zeile.auswahlVorhanden = true;
}

QList<TZuordnungZeile> ZuordnungenLaden(TVXDatabase* db, int dokumentId)
{
    QList<TZuordnungZeile> zeilen;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // The columns are selected in the order of the kinds, so result column art - 1 belongs to kind
    // art and to slot ids[art - 1].
    QString spalten;
    for (int art = 1; art <= 8; ++art)
        spalten += (art > 1 ? QStringLiteral(", ") : QString()) + ZuordnungsSpalte(art);
    OpenBound(q.get(), QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Dokument_Zuordnung WHERE DokumentID = :d ORDER BY Dokument_ZuordnungID"),
              {BindInt(QStringLiteral("d"), dokumentId)});
    TVXDataSet* ds = q->GetDataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        TZuordnungZeile z;
        for (int art = 1; art <= 8; ++art) {
            // Null and 0 both mean no target. Columns null, 0, 7 give ids[2] = 7 and kind 3. Later
            // IDs in the same row stay in ids and are written back on saving.
            z.ids[size_t(art - 1)] = ds->FieldAt(r, art - 1).IsNull() ? 0 : ds->FieldAt(r, art - 1).AsInteger();
            // The kind is the first column above 0, in the order of the one column table.
            if (z.art == 0 && z.ids[size_t(art - 1)] > 0)
                z.art = art;
        }
        zeilen << z;
    }
    q->Close();
    // A second pass after the link query is closed, because ZielBeschreiben opens a query of its
    // own for each row with a target.
    for (TZuordnungZeile& z : zeilen)
        ZielBeschreiben(db, z);
    return zeilen;
}

void ZuordnungenSpeichern(TVXDatabase* db, int dokumentId, const QList<TZuordnungZeile>& zeilen)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    TVXTransaction tx(db);
    // Must be read before the delete, which removes the trace of bookings that lose their link. If
    // the document moves from booking 5 to booking 9, the set ends as 5 and 9 and both are
    // recounted.
    OpenBound(q.get(), QStringLiteral("SELECT DISTINCT BuchungID FROM Dokument_Zuordnung WHERE DokumentID = :d AND BuchungID > 0"),
              {BindInt(QStringLiteral("d"), dokumentId)});
    QSet<int> buchungen;
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        buchungen.insert(q->GetDataSet()->FieldAt(r, 0).AsInteger());
    q->Close();
    // Links are not updated in place but deleted and inserted anew, so a Dokument_ZuordnungID
    // should not be held across a save.
    ExecBound(q.get(), QStringLiteral("DELETE FROM Dokument_Zuordnung WHERE DokumentID = :d"), {BindInt(QStringLiteral("d"), dokumentId)});
    for (const TZuordnungZeile& z : zeilen) {
        // ZielBeschreiben does not set the flag for kinds from Wertpapier on, so for them the ID
        // alone decides.
        const bool behalten = z.auswahlVorhanden || (z.art >= zuordnung::Wertpapier && z.Ziel() > 0);
        if (!behalten)
            continue;
        QString spalten = QStringLiteral("DokumentID"), werte = QStringLiteral(":d");
        QList<entities::TBoundValue> bind{BindInt(QStringLiteral("d"), dokumentId)};
        for (int art = 1; art <= 8; ++art) {
            spalten += QStringLiteral(", ") + ZuordnungsSpalte(art);
            werte += QStringLiteral(", :v%1").arg(art);
            // All eight slots are bound, the 0 of unused kinds included; loading reads 0 like
            // null.
            bind << BindInt(QStringLiteral("v%1").arg(art), z.ids[size_t(art - 1)]);
        }
        ExecBound(q.get(), QStringLiteral("INSERT INTO Dokument_Zuordnung (") + spalten + QStringLiteral(") VALUES (") + werte + QLatin1Char(')'), bind);
        // Slot 1 belongs to kind 2, the booking. The slot is tested instead of the kind, so a row
        // of another kind that also carries a booking is counted too.
        if (z.ids[1] > 0)
            buchungen.insert(z.ids[1]);
    }
    // Runs after the inserts so that the new links are in the count, and before the commit.
    BuchungenNachzaehlen(db, QList<int>(buchungen.begin(), buchungen.end()));
    tx.Commit();
}

bool DokumenteZuordnen(TVXDatabase* db, const QList<int>& dokumente, const TDokumentFilter& filter)
{
    // An empty list would leave "IN ()" in the statement, which is not valid SQL in general.
    if (!db || dokumente.isEmpty())
        return false;
    const QString liste = JoinIds(dokumente);
    try {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        TVXTransaction tx(db);
        QList<int> buchungen;
        for (int i = 0; i < filter.ZuordnungCount(); ++i) {
            const QString c = ZuordnungsSpalte(filter.GetArt(i));
            // Selecting from Dokumente adds rows for existing documents alone, and NOT EXISTS
            // skips those already linked. With documents 3, 4 and 8, where 4 is linked and 8 is
            // gone, one row for 3 is added. The target ID is bound under two names because the
            // statement uses it twice.
            ExecBound(q.get(),
                      QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, ") + c + QStringLiteral(") SELECT DokumentID, :v FROM Dokumente WHERE DokumentID IN (") +
                          liste + QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM Dokument_Zuordnung WHERE Dokument_Zuordnung.DokumentID = Dokumente.DokumentID AND ") + c +
                          QStringLiteral(" = :v2)"),
                      {BindInt(QStringLiteral("v"), filter.GetZielID(i)), BindInt(QStringLiteral("v2"), filter.GetZielID(i))});
            // The booking is recounted even when all documents were linked to it before and no row
            // was added.
            if (filter.GetArt(i) == zuordnung::Buchung)
                buchungen << filter.GetZielID(i);
        }
        BuchungenNachzaehlen(db, buchungen);
        tx.Commit();
        return true;
    } catch (const EVXError& e) {
        LogException(e.ClassName(), e.Message(), QStringLiteral("frmDokumentZuordnen.DokumentZuordnen"));
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("frmDokumentZuordnen.DokumentZuordnen"));
    }
    return false;
}

} // namespace px::documents
