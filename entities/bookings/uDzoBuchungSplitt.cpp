// Transfers between own accounts and split bookings.
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <cmath>

namespace px {

using entities::BindDate;
using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

namespace {

// Holds one set of callbacks for the whole process. It is created on the first call and handed out
// by reference, so SetUmbuchungDienste can replace it in place and later calls see the new set.
// CreateUmbuchung, RemoveUmbuchung and SplitKreditRate each test the callback they need before
// they call it.
TUmbuchungDienste& Dienste()
{
    static TUmbuchungDienste d;
    return d;
}

// Keeps the object's where condition aside for the bulk work and puts it back, also on errors.
struct TWhereSichern {
    TDzoBuchung* b;
    QString where;
    // The old condition is copied before SetWhere clears it, since members are initialised ahead
    // of the constructor's body. With the condition empty, the filter the object had does not
    // limit the search for a booking.
    explicit TWhereSichern(TDzoBuchung* dzo) : b(dzo), where(dzo->Where()) { b->SetWhere(QString()); }
    ~TWhereSichern()
    {
        // An exception that escapes a destructor ends the program, so a failure to restore the
        // condition is only logged.
        try {
            b->SetWhere(where);
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TDzoBuchung.SetWhere"));
        }
    }
};

std::unique_ptr<TVXSqlBase> Abfrage(TVXDatabase* db) { return std::unique_ptr<TVXSqlBase>(db->CreateSql()); }

QString KategorieName(int id)
{
    // Without the category object only ID 0 has a name, Keine; other IDs give an empty text.
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kat)
        return id == 0 ? QStringLiteral("Keine") : QString();
    // The condition of the shared category object is cleared so that it hides no category from the
    // lookup. It is not put back here.
    kat->SetWhere(QString());
    return kat->GetKategorieName(id);
}

} // namespace

void SetUmbuchungDienste(TUmbuchungDienste dienste) { Dienste() = std::move(dienste); }
// True only if all three callbacks are set.
bool HasUmbuchungDienste() { return Dienste().gegenbuchungLoeschen && Dienste().hinweis && Dienste().kreditRatenAnteile; }

// The output arguments are written only if the account is found, so callers give them a value
// beforehand.
bool TDzoBuchung::KontoDaten(int kontoId, QString& name, int& typ, int& online, int& abgleich)
{
    auto q = Abfrage(m_db);
    if (!OpenBound(q.get(), QStringLiteral("SELECT Kontoname, KontoTyp, OnlineZugang, AbgleichArt FROM KontoIntern WHERE KontoID = :id"),
                   {BindInt(QStringLiteral("id"), kontoId)}))
        return false;
    const TVXDataSet* d = q->GetDataSet();
    name = d->Field(0).AsString();
    typ = d->Field(1).AsInteger();
    online = d->Field(2).AsInteger();
    abgleich = d->Field(3).AsInteger();
    return true;
}

// Turns a booking into the parent of split parts by a direct update: level 1 gets the split
// category, levels 2 to 5 go back to none and Art becomes 24. The update bypasses the object's
// loaded data, so the callers refresh afterwards. A second call on the same booking writes the
// same values again.
void TDzoBuchung::MarkSplittParent(int parentId)
{
    const QString keine = KategorieName(0);
    ExecBound(GetTempSql(),
              QStringLiteral("UPDATE Buchung SET KategorieID1 = 1, Kategorie1 = :k1, KategorieID2 = 0, KategorieID3 = 0, KategorieID4 = 0, "
                             "KategorieID5 = 0, Kategorie2 = :k0, Kategorie3 = :k0, Kategorie4 = :k0, Kategorie5 = :k0, Art = 24 "
                             "WHERE BuchungID = :id"),
              {BindText(QStringLiteral("k1"), KategorieName(KategorieBuiltin::Splittbuchung)), BindText(QStringLiteral("k0"), keine),
               BindInt(QStringLiteral("id"), parentId)});
}

// ---- transfers ----

void TDzoBuchung::CreateUmbuchung(int buchungId, int zielKontoId, bool ohneFrage)
{
    // The filter is set aside so that the booking can be found even if the current view hides it.
    // It comes back when the method ends, on early returns too, and so after the last Refresh and
    // Seek.
    TWhereSichern sichern(this);
    if (!SeekAktuell(buchungId))
        return;
    if (GetKontoID() == zielKontoId) {
        MsgBox(QStringLiteral("Es kann keine Umbuchung ausgeführt werden, Quell- und Zielkonto sind identisch!"), mtInformation, mbOk);
        return;
    }
    QString zielName, quellName;
    int zielTyp = 0, zielOnline = 0, zielAbgleich = 0, typ = 0, online = 0, abgleich = 0;
    KontoDaten(zielKontoId, zielName, zielTyp, zielOnline, zielAbgleich);
    KontoDaten(GetKontoID(), quellName, typ, online, abgleich);
    {
        // This transaction is committed before the question below, so it does not stay open while
        // a message waits for the user.
        TVXTransaction tx(m_db);
        SetGegenkontoID(zielKontoId);
        SetArt(BuchungsArt::UmbuchungEigen);
        SetKategorieID1(KategorieBuiltin::Umbuchung);
        SetKategorie1(QStringLiteral("Umbuchung"));
        SetVorgang(QStringLiteral("Umbuchung ") + zielName);
        const int adresse = GetEmpfAdressID();
        PostUndSeek();
        // The address keeps a reference to this booking. DeleteBuchungByID sets the reference back
        // to 0 when the booking is removed.
        if (adresse > 0)
            ExecBound(GetTempSql(), QStringLiteral("UPDATE Adressen SET BuchungID = :b WHERE AdressID = :a"),
                      {BindInt(QStringLiteral("b"), buchungId), BindInt(QStringLiteral("a"), adresse)});
        tx.Commit();
    }
    // A counter booking is offered for accounts without online access and for online accounts with
    // AbgleichArt 2. With OnlineZugang 1 and AbgleichArt 0 only the hint appears.
    const bool anbieten = zielOnline == 0 || zielAbgleich == 2;
    if (anbieten) {
        if (!ohneFrage) {
            const QString frage = QStringLiteral("Die Buchung von \"") + GetEmpfaenger() + QStringLiteral("\" wird als Umbuchung auf das Konto: \"") +
                                  zielName + QStringLiteral("\" erstellt.\r\n\r\nMöchten Sie nun automatisch die Gegenbuchung erzeugen?");
            // The answer goes into ohneFrage, so the single test below covers both the confirmed
            // and the unasked case.
            ohneFrage = MsgBox(frage, mtConfirmation, mbYesNo) == mrYes;
        }
        if (ohneFrage) {
            // The first list is the request, the second takes the answer. The answer is not read
            // here, and the change to the first booking is already committed, so it stays whatever
            // the outcome.
            tKeyValueBearbeitung r, a;
            r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
            r.AddInteger(QStringLiteral("Standort"), Standort::Real);
            r.AddInteger(QStringLiteral("KontoId"), zielKontoId);
            r.AddInteger(QStringLiteral("Status"), 0);
            // On an account of KontoTyp 301 the counter booking gets the Art of a loan instalment
            // instead of that of an own transfer.
            r.AddInteger(QStringLiteral("Art"), zielTyp == 301 ? BuchungsArt::KreditRate : BuchungsArt::UmbuchungEigen);
            r.AddString(QStringLiteral("Inhaberkontoname"), zielName);
            r.AddInteger(QStringLiteral("EmpfAdressID"), GetEmpfAdressID());
            r.AddString(QStringLiteral("Empfaenger"), GetEmpfaenger());
            r.AddString(QStringLiteral("EmpfKontonummer"), GetEmpfKontonummer());
            r.AddString(QStringLiteral("EmpfBLZ"), GetEmpfBLZ());
            // Each side names the other account: the first booking carries the target's name, this
            // one the source's.
            r.AddString(QStringLiteral("Vorgang"), QStringLiteral("Umbuchung ") + quellName);
            r.AddString(QStringLiteral("Kategorie1"), QStringLiteral("Umbuchung"));
            r.AddInteger(QStringLiteral("KategorieID1"), KategorieBuiltin::Umbuchung);
            for (int n = 2; n <= 5; ++n) {
                r.AddString(QStringLiteral("Kategorie%1").arg(n), QStringLiteral("Keine"));
                r.AddInteger(QStringLiteral("KategorieID%1").arg(n), 0);
            }
            r.AddString(QStringLiteral("Verwendungszweck1bis8"), GetVerwendungszweck1bis8());
            r.AddString(QStringLiteral("Verwendungszweck9bis16"), GetVerwendungszweck9bis16());
            r.AddFloat(QStringLiteral("Valuta"), GetValuta());
            r.AddFloat(QStringLiteral("Buchungsdatum"), GetBuchungsdatum());
            r.AddFloat(QStringLiteral("MwstSatz"), GetMwstSatz());
            r.AddString(QStringLiteral("Waehrung"), GetWaehrung());
            // The sign is turned, so -50.00 on the source arrives as 50.00 on the target.
            // getGegenbuchungID later finds the pair by this opposite amount, the same day and
            // category 2.
            r.AddFloat(QStringLiteral("BetragEur"), -GetBetragEUR());
            r.AddString(QStringLiteral("Notiz"), GetNotiz());
            r.AddString(QStringLiteral("Dateiattachment"), GetDateiAttachment());
            // Points back at the source account. Without it getGegenbuchungID would not recognise
            // this booking as the counterpart.
            r.AddInteger(QStringLiteral("GegenKontoId"), GetKontoID());
            ExecuteAktion(r, a);
        }
    } else {
        const QString text = QStringLiteral("Bei Umbuchungen auf ein Onlinekonto wird keine Gegenbuchung erzeugt, da diese meist über die "
                                            "Umsatzabfrage geliefert wird!");
        if (Dienste().hinweis)
            Dienste().hinweis(QStringLiteral("Buchungen"), text);
        else
            MsgBox(text, mtInformation, mbOk);
    }
    Refresh();
    // After the refresh the treated booking is made the current one again.
    Seek(buchungId);
}

void TDzoBuchung::RemoveUmbuchung(int buchungId)
{
    TWhereSichern sichern(this);
    if (!SeekAktuell(buchungId))
        return;
    const int gegenkonto = GetGegenkontoID();
    if (gegenkonto > 0) {
        TBuchungFelder gegen;
        // If no counterpart is found the ID is 0, and the callback is still asked, with that 0.
        const int gegenId = getGegenbuchungID(buchungId, gegen) ? gegen.BuchungID : 0;
        // Without a callback the answer is mrNone, and then only this side is reset.
        const int antwort = Dienste().gegenbuchungLoeschen ? Dienste().gegenbuchungLoeschen(buchungId, gegenId) : mrNone;
        // Nothing has been written up to here, so a cancel leaves both bookings as they were.
        if (antwort == mrCancel)
            return;
        // mrRetry keeps the counter booking but takes its transfer marks away, mrYes deletes it.
        // On other answers it stays unchanged, while this side is still reset below.
        if (gegenId > 0 && antwort == mrRetry)
            resetUmbuchungByID(gegenId);
        else if (gegenId > 0 && antwort == mrYes)
            DeleteBuchungByID(gegenId); // recomputes the counter account's running balances
        // A deletion has refreshed the object, so the booking is sought again before the setters
        // below write to the current record.
        SeekAktuell(buchungId);
    }
    SetGegenkontoID(0);
    SetArt(BuchungsArt::Normal);
    SetKategorieID1(0);
    SetKategorie1(QStringLiteral("Keine"));
    SetVorgang(QStringLiteral("Unbekannt"));
    PostUndSeek();
    Refresh();
    Seek(buchungId);
}

// Amount and dates stay as they are, so no running balance changes. It writes directly and does
// not refresh; RemoveUmbuchung does that at its end. True means the statement ran without an
// exception, even if no booking has this ID.
bool TDzoBuchung::resetUmbuchungByID(int buchungId)
{
    try {
        auto q = Abfrage(m_db);
        ExecBound(q.get(),
                  QStringLiteral("UPDATE Buchung SET KategorieID1 = 0, Kategorie1 = 'Keine', Vorgang = 'Unbekannt', GegenkontoID = 0, Art = 0 "
                                 "WHERE BuchungID = :id"),
                  {BindInt(QStringLiteral("id"), buchungId)});
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("DzoBuchung resetUmbuchungByID"));
        return false;
    }
}

// Reads through its own query, so the object's current record and filter play no part. If the
// booking is not found, f is left alone. A database error is logged and also gives false, so
// callers cannot tell the two cases apart.
bool TDzoBuchung::getBuchungByID(int buchungId, TBuchungFelder& f)
{
    try {
        auto q = Abfrage(m_db);
        OpenBound(q.get(),
                  QStringLiteral("SELECT Inhaberkontoname, Buchungsdatum, Valuta, KategorieID1, GegenkontoID, BetragEUR, Waehrung, "
                                 "Verwendungszweck1bis8, EmpfKontonummer, EmpfBLZ, Empfaenger, KontoID, BuchungID FROM Buchung WHERE BuchungID = :id"),
                  {BindInt(QStringLiteral("id"), buchungId)});
        if (q->GetRecordCount() != 1)
            return false;
        const TVXDataSet* d = q->GetDataSet();
        // The fields are taken by position and must follow the order of the SELECT.
        f.Inhaberkontoname = d->Field(0).AsString();
        f.Buchungsdatum = d->Field(1).AsFloat();
        f.Valuta = d->Field(2).AsFloat();
        f.KategorieID1 = d->Field(3).AsInteger();
        f.GegenkontoID = d->Field(4).AsInteger();
        f.BetragEUR = d->Field(5).AsFloat();
        f.Waehrung = d->Field(6).AsString();
        f.Verwendungszweck1bis8 = d->Field(7).AsString();
        f.EmpfKontonummer = d->Field(8).AsString();
        f.EmpfBLZ = d->Field(9).AsString();
        f.Empfaenger = d->Field(10).AsString();
        f.KontoID = d->Field(11).AsInteger();
        f.BuchungID = d->Field(12).AsInteger();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("DzoBuchung getBuchungByID"));
        return false;
    }
}

// The three outputs are written only on success, so on false they keep what the caller put in.
bool TDzoBuchung::GetBuchungDaten(int buchungId, double& betrag, double& valuta, int& kategorieId1)
{
    TBuchungFelder f;
    if (!getBuchungByID(buchungId, f))
        return false;
    betrag = f.BetragEUR;
    valuta = f.Valuta;
    kategorieId1 = f.KategorieID1;
    return true;
}

bool TDzoBuchung::getGegenbuchungID(int buchungId, TBuchungFelder& gegen)
{
    TBuchungFelder f;
    // A booking without a counter account has no counterpart to look for.
    if (!getBuchungByID(buchungId, f) || f.GegenkontoID <= 0)
        return false;
    try {
        // A new booking is re-timed behind the day's last one, so the counter booking's time of day
        // differs from ours: match the day, and take the nearest in time when several fit.
        auto q = Abfrage(m_db);
        // A booking of -50.00 at 45000.40 searches from 45000 up to, but not including, 45001 for
        // 5000 cents. Of two hits at 45000.55 and 45000.90 the first is taken, being 0.15 days
        // away against 0.50. At equal distance the lower BuchungID wins.
        const double tag = std::floor(f.Valuta);
        OpenBound(q.get(),
                  QStringLiteral("SELECT BuchungID, Buchungsdatum, Valuta, Empfaenger, EmpfBLZ, Inhaberkontoname, EmpfKontonummer, "
                                 "Verwendungszweck1bis8, BetragEUR FROM Buchung WHERE KontoID = :konto AND Valuta >= :von AND Valuta < :bis "
                                 "AND Round(BetragEUR * 100) = :cents AND SplittID = 0 AND KategorieID1 = 2 AND GegenkontoID = :eigen "
                                 "AND BuchungID <> :id ORDER BY Abs(Valuta - :valuta), BuchungID"),
                  {BindInt(QStringLiteral("konto"), f.GegenkontoID), BindDate(QStringLiteral("von"), tag), BindDate(QStringLiteral("bis"), tag + 1),
                   BindFloat(QStringLiteral("cents"), double(-toCents(f.BetragEUR))), BindInt(QStringLiteral("eigen"), f.KontoID),
                   BindInt(QStringLiteral("id"), buchungId), BindDate(QStringLiteral("valuta"), f.Valuta)});
        if (q->GetRecordCount() < 1)
            return false;
        const TVXDataSet* d = q->GetDataSet();
        // Cleared only once there is a hit, so gegen keeps its old content when nothing is found.
        gegen = TBuchungFelder();
        gegen.BuchungID = d->Field(0).AsInteger();
        gegen.KontoID = f.GegenkontoID;
        gegen.Buchungsdatum = d->Field(1).AsFloat();
        gegen.Valuta = d->Field(2).AsFloat();
        gegen.Empfaenger = d->Field(3).AsString();
        gegen.EmpfBLZ = d->Field(4).AsString();
        gegen.Inhaberkontoname = d->Field(5).AsString();
        gegen.EmpfKontonummer = d->Field(6).AsString();
        gegen.Verwendungszweck1bis8 = d->Field(7).AsString();
        gegen.BetragEUR = d->Field(8).AsFloat();
        // The search condition already fixes the category, so it is not read from the row.
        gegen.KategorieID1 = KategorieBuiltin::Umbuchung;
        gegen.GegenkontoID = f.GegenkontoID;
        gegen.Waehrung = f.Waehrung;
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("DzoBuchung getGegenbuchungID"));
        return false;
    }
}

double TDzoBuchung::GetSummeKategorie2(int kontoId, int gegenkontoId, double von, double bis)
{
    auto q = Abfrage(m_db);
    // Each amount is rounded to cents before it is added, so floating-point errors do not build
    // up. Only amounts below zero count, so the result is zero or negative: -20.00 and -30.50 give
    // -5050 cents, so -50.50. Both days count in full; with bis = 45030 the range ends before
    // 45031.
    OpenBound(q.get(),
              QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) AS BetragEUR1 FROM Buchung WHERE KontoID = :konto AND GegenkontoID = :gegen AND "
                             "KategorieID1 = 2 AND BetragEUR < 0 AND Valuta >= :von AND Valuta < :bis"),
              {BindInt(QStringLiteral("konto"), kontoId), BindInt(QStringLiteral("gegen"), gegenkontoId),
               BindDate(QStringLiteral("von"), std::floor(von)), BindDate(QStringLiteral("bis"), std::floor(bis) + 1)});
    const TVXField f = q->GetDataSet()->Field(0);
    // A sum over no rows is null in SQL and is returned as 0.
    return f.IsNull() ? 0.0 : double(f.AsLargeInt()) / 100.0;
}

// True means that no matching transfer was found. An error is logged and gives false, the same
// answer as for a counter booking that exists.
bool TDzoBuchung::FehltGegenbuchung(int kontoId, double betrag, double datum)
{
    try {
        // Whole days: bookings are re-timed within their day, so a midnight bound would miss them.
        const double tag = std::floor(datum);
        auto q = Abfrage(m_db);
        // For day 45000 the range runs from 44997 up to, but not including, 45003, so the last
        // whole day is 45002. The amount must match in cents with the opposite sign. Unlike in
        // getGegenbuchungID, GegenkontoID is not compared.
        return !OpenBound(q.get(),
                          QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID = :konto AND KategorieID1 = 2 AND "
                                         "Round(BetragEUR * 100) = :cents AND Valuta >= :von AND Valuta < :bis"),
                          {BindInt(QStringLiteral("konto"), kontoId), BindFloat(QStringLiteral("cents"), double(-toCents(betrag))),
                           BindDate(QStringLiteral("von"), tag - 3), BindDate(QStringLiteral("bis"), tag + 3)});
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("DzoBuchung FehltGegenbuchung"));
        return false;
    }
}

bool TDzoBuchung::DeleteBuchungByID(int buchungId)
{
    // Bookings that are not parts have SplittID 0, so an ID of 0 would make the first deletion
    // below match all of them.
    if (buchungId <= 0)
        return false;
    m_editSpur.reset();
    try {
        TBuchungFelder f;
        // Account, amount and Valuta are read ahead of the deletion, because the shift of the
        // balances needs them when the record is gone.
        if (!getBuchungByID(buchungId, f))
            return false;
        // This test reads the booking itself and therefore also has to come before the deletion.
        const bool real = IntScalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE (BuchungID = :id) AND (Standort = 3) AND (SplittID = 0);"),
                                    {BindInt(QStringLiteral("id"), buchungId)}, 0) > 0;
        {
            TVXTransaction tx(m_db);
            auto q = Abfrage(m_db);
            ExecBound(q.get(), QStringLiteral("DELETE FROM Buchung WHERE SplittID = :id"), {BindInt(QStringLiteral("id"), buchungId)});
            ExecBound(q.get(), QStringLiteral("DELETE FROM Buchung WHERE BuchungID = :id"), {BindInt(QStringLiteral("id"), buchungId)});
            // Addresses that refer to this booking are set back to 0, so that none points to a
            // deleted record.
            ExecBound(q.get(), QStringLiteral("UPDATE Adressen SET BuchungID = 0 WHERE BuchungID = :id"), {BindInt(QStringLiteral("id"), buchungId)});
            // Only a real unsplit booking has a running balance: the later ones of its account lose its
            // amount in one set-based shift, as a new booking adds its own (no read of the account).
            if (real)
                RecalcStand(f.KontoID, buchungId, false, false, -f.BetragEUR, f.Valuta);
            tx.Commit();
        }
        Refresh();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("DzoBuchung DeleteBuchungByID"));
        return false;
    }
}

// ---- split bookings ----

void TDzoBuchung::CreateSplittbuchungen(int zielId, int quelleId, bool skalieren)
{
    // A source of 0 would match the bookings that are not parts, since their SplittID is 0.
    if (quelleId == 0)
        return;
    TWhereSichern sichern(this);
    struct Teil {
        int art, konto;
        QString empfaenger, inhaber, vz, waehrung;
        double mwst;
        // Whole cents keep the running total and the rest of the last part exact.
        std::int64_t cents;
        // Index 0 stays unused, so that index n matches KategorieIDn and Kategorien.
        int katId[6];
        QString kat[6];
    };
    QList<Teil> teile;
    {
        auto q = Abfrage(m_db);
        // All parts are copied into memory before the first new one is created, and the end of the
        // block releases the query. The order by BuchungID decides which part comes last and takes
        // the rounding rest.
        OpenBound(q.get(), QStringLiteral("SELECT * FROM Buchung WHERE SplittID = :id ORDER BY BuchungID"), {BindInt(QStringLiteral("id"), quelleId)});
        const TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r) {
            auto feld = [&](const char* name) { return d->FieldAt(r, d->FieldIndex(QString::fromLatin1(name))); };
            Teil t;
            t.art = feld("Art").AsInteger();
            t.konto = feld("KontoID").AsInteger();
            t.empfaenger = feld("Empfaenger").AsString();
            t.inhaber = feld("Inhaberkontoname").AsString();
            t.vz = feld("Verwendungszweck1bis8").AsString();
            t.waehrung = feld("Waehrung").AsString();
            t.mwst = feld("MWSTSatz").AsFloat();
            t.cents = toCents(feld("BetragEUR").AsFloat());
            for (int n = 1; n <= 5; ++n) {
                t.katId[n] = d->FieldAt(r, d->FieldIndex(QStringLiteral("KategorieID%1").arg(n))).AsInteger();
                t.kat[n] = d->FieldAt(r, d->FieldIndex(QStringLiteral("Kategorie%1").arg(n))).AsString();
            }
            teile << t;
        }
    }
    TBuchungFelder ziel, quelle;
    const bool zielDa = getBuchungByID(zielId, ziel);
    // Scaling needs the target's amount. Without scaling a missing target is accepted, and the
    // parts then get the date from nowDayNumber and address 0.
    if (skalieren && !zielDa) {
        MsgBox(QStringLiteral("Die zu splittende Buchung exisiert nicht!"), mtError, mbOk);
        return;
    }
    const std::int64_t quellCents = getBuchungByID(quelleId, quelle) ? toCents(quelle.BetragEUR) : 0;
    const std::int64_t zielCents = toCents(ziel.BetragEUR);
    const double datum = zielDa ? ziel.Valuta : nowDayNumber();
    int zielAdresse = 0;
    if (zielDa) {
        auto q = Abfrage(m_db);
        if (OpenBound(q.get(), QStringLiteral("SELECT EmpfAdressID FROM Buchung WHERE BuchungID = :id"), {BindInt(QStringLiteral("id"), zielId)}))
            zielAdresse = q->GetDataSet()->Field(0).AsInteger();
    }
    // Marking the parent and adding the parts are committed together.
    TVXTransaction tx(m_db);
    // The parent is marked once per call: here when scaling, after the loop otherwise.
    if (zielDa && skalieren)
        MarkSplittParent(zielId);
    // Scaled parts are rounded to cents; the last one takes the rest so the parts add up to the total.
    std::int64_t vergeben = 0;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const Teil& t = teile[i];
        std::int64_t cents = t.cents;
        // Take a source of 100.00 in parts of 33.33, 33.33 and 33.34 and a target of 50.00. The
        // first two give 5000 * 3333 / 10000 = 1666.5, rounded to 1667 cents each. The last takes
        // 5000 - 3334 = 1666, so the sum is exactly 50.00. A source amount of 0, or a missing
        // source, gives parts of 0 instead of a division by zero.
        if (skalieren) {
            if (quellCents == 0)
                cents = 0;
            else if (i == teile.size() - 1)
                cents = zielCents - vergeben;
            else
                cents = std::llround(double(zielCents) * double(t.cents) / double(quellCents));
            vergeben += cents;
        }
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), QStringLiteral("Splittbuchung"));
        r.AddInteger(QStringLiteral("Art"), t.art);
        r.AddInteger(QStringLiteral("Standort"), Standort::Real);
        r.AddInteger(QStringLiteral("KontoId"), t.konto);
        r.AddInteger(QStringLiteral("EmpfAdressID"), zielAdresse);
        r.AddFloat(QStringLiteral("Valuta"), datum);
        r.AddFloat(QStringLiteral("Buchungsdatum"), datum);
        r.AddString(QStringLiteral("Empfaenger"), t.empfaenger);
        r.AddString(QStringLiteral("Inhaberkontoname"), t.inhaber);
        // When scaling, a copied part loses the transfer category, so searches for category 2 such
        // as GetSummeKategorie2 do not take the copy for a transfer. Without scaling the category
        // is carried over.
        const bool umbuchung = skalieren && t.katId[1] == KategorieBuiltin::Umbuchung;
        r.AddString(QStringLiteral("Kategorie1"), umbuchung ? QStringLiteral("Keine") : t.kat[1]);
        r.AddInteger(QStringLiteral("KategorieID1"), umbuchung ? 0 : t.katId[1]);
        for (int n = 2; n <= 5; ++n) {
            r.AddString(QStringLiteral("Kategorie%1").arg(n), t.kat[n]);
            r.AddInteger(QStringLiteral("KategorieID%1").arg(n), t.katId[n]);
        }
        r.AddString(QStringLiteral("Verwendungszweck1bis8"), t.vz);
        r.AddFloat(QStringLiteral("MwstSatz"), t.mwst);
        r.AddString(QStringLiteral("Waehrung"), t.waehrung);
        r.AddFloat(QStringLiteral("BetragEur"), double(cents) / 100.0);
        r.AddInteger(QStringLiteral("SplittID"), zielId);
        ExecuteAktion(r, a);
    }
    if (zielDa && !skalieren)
        MarkSplittParent(zielId);
    tx.Commit();
    if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
        kat->SetWhere(QString());
    Refresh();
}

void TDzoBuchung::CreateSplittRest(int parentId)
{
    try {
        auto q = Abfrage(m_db);
        // The GROUP BY matters: without parts there is no row and the method ends here. A plain
        // Sum would return one row with null.
        if (!OpenBound(q.get(), QStringLiteral("SELECT Sum(Round(BetragEUR * 100)) AS SBetragEUR FROM Buchung WHERE SplittID = :id GROUP BY SplittID"),
                       {BindInt(QStringLiteral("id"), parentId)}))
            return;
        // Copied out now, because the same query object is opened again for the parent.
        const std::int64_t summe = q->GetDataSet()->Field(0).AsLargeInt();
        if (!OpenBound(q.get(),
                       QStringLiteral("SELECT Art, KontoID, EmpfAdressID, Valuta, Buchungsdatum, Empfaenger, EmpfBLZ, EmpfKontonummer, "
                                      "Inhaberkontoname, MWSTSatz, Waehrung, BetragEUR FROM Buchung WHERE BuchungID = :id"),
                       {BindInt(QStringLiteral("id"), parentId)}))
            return;
        const TVXDataSet* d = q->GetDataSet();
        // A parent of -100.00 with parts of -60.00 and -15.50 gives -10000 + 7550 = -2450 cents,
        // so a part of -24.50 is added. If the parts exceed the parent, the rest has the opposite
        // sign.
        const std::int64_t rest = toCents(d->Field(11).AsFloat()) - summe;
        if (rest == 0)
            return;
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), QStringLiteral("Splittbuchung"));
        r.AddInteger(QStringLiteral("Art"), d->Field(0).AsInteger());
        r.AddInteger(QStringLiteral("KontoId"), d->Field(1).AsInteger());
        r.AddInteger(QStringLiteral("EmpfAdressID"), d->Field(2).AsInteger());
        r.AddFloat(QStringLiteral("Valuta"), d->Field(3).AsFloat());
        r.AddFloat(QStringLiteral("Buchungsdatum"), d->Field(4).AsFloat());
        r.AddString(QStringLiteral("Empfaenger"), d->Field(5).AsString());
        r.AddString(QStringLiteral("EmpfBLZ"), d->Field(6).AsString());
        r.AddString(QStringLiteral("EmpfKontonummer"), d->Field(7).AsString());
        r.AddString(QStringLiteral("Inhaberkontoname"), d->Field(8).AsString());
        r.AddFloat(QStringLiteral("MwstSatz"), d->Field(9).AsFloat());
        r.AddString(QStringLiteral("Waehrung"), d->Field(10).AsString());
        r.AddInteger(QStringLiteral("Standort"), Standort::Real);
        r.AddFloat(QStringLiteral("BetragEur"), double(rest) / 100.0);
        r.AddInteger(QStringLiteral("SplittID"), parentId);
        r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        // Closed only here, because the request above still reads from the query's row.
        q->Close();
        ExecuteAktion(r, a);
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("DzoBuchung CreateSplittRest"));
    }
}

void TDzoBuchung::CreateKreditSplits(int parentId, int kategorieId, double betrag)
{
    if (parentId == 0)
        return;
    TWhereSichern sichern(this);
    // The answer to the read request becomes the request for the new part: the parent's fields
    // carry over, and those that must differ are replaced or removed below.
    tKeyValueBearbeitung lesen, teil;
    lesen.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    lesen.AddInteger(QStringLiteral("BuchungID"), parentId);
    ExecuteAktion(lesen, teil);
    if (teil.GetInteger(QStringLiteral("RC")) < 0)
        return; // shown by the action
    teil.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    // This ID belongs to the parent and must not go into the request for a new booking.
    teil.RemoveKey(QStringLiteral("BuchungID"));
    teil.SetString(QStringLiteral("Kategorie1"), KategorieName(kategorieId));
    teil.SetInteger(QStringLiteral("KategorieID1"), kategorieId);
    for (int n = 2; n <= 4; ++n) {
        teil.RemoveKey(QStringLiteral("KategorieID%1").arg(n));
        teil.RemoveKey(QStringLiteral("Kategorie%1").arg(n));
    }
    teil.AddString(QStringLiteral("Typ"), QStringLiteral("Splittbuchung"));
    teil.SetInteger(QStringLiteral("SplittID"), parentId);
    // RC is the result of the read and not a field of the booking.
    teil.RemoveKey(QStringLiteral("RC"));
    teil.SetFloat(QStringLiteral("BetragEur"), betrag);
    tKeyValueBearbeitung a;
    ExecuteAktion(teil, a);
    // If the part could not be created, the parent is not marked as split.
    if (a.GetInteger(QStringLiteral("RC")) < 0)
        return;
    MarkSplittParent(parentId);
    Refresh();
}

void TDzoBuchung::SplitKreditRate(int buchungId, int kreditKontoId)
{
    double betrag = 0, valuta = 0;
    int kat1 = 0;
    // Nothing is changed if the booking cannot be read or no callback is there to work out the
    // shares.
    if (!GetBuchungDaten(buchungId, betrag, valuta, kat1) || !Dienste().kreditRatenAnteile)
        return;
    double zins = 0, tilgung = 0;
    int zinsKat = 0, tilgungKat = 0;
    if (!Dienste().kreditRatenAnteile(kreditKontoId, valuta, zins, tilgung, zinsKat, tilgungKat))
        return;
    CreateKreditSplits(buchungId, zinsKat, zins);
    CreateKreditSplits(buchungId, tilgungKat, tilgung);
    // With -500.00 booked, -120.00 interest and -370.00 repayment the rest is -50000 + 12000 +
    // 37000 = -1000 cents, so a third part of -10.00 with category 0 is added. A difference of one
    // cent either way gets no part. The shares are used with the sign the callback gives them.
    const std::int64_t rest = toCents(betrag) - toCents(zins) - toCents(tilgung);
    if (std::llabs(rest) > 1)
        CreateKreditSplits(buchungId, 0, double(rest) / 100.0);
}

int TDzoBuchung::GetErsteSplittBuchungID(int parentId)
{
    // The order makes this the part with the lowest BuchungID; without parts the result is 0.
    return IntScalar(QStringLiteral("SELECT BuchungID FROM Buchung WHERE SplittID = :id ORDER BY BuchungID"), {BindInt(QStringLiteral("id"), parentId)}, 0);
}

bool TDzoBuchung::HasSplitOhneKategorie(int parentId)
{
    try {
        return IntScalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE SplittID = :id AND KategorieID1 = 0"), {BindInt(QStringLiteral("id"), parentId)},
                         0) > 0;
    } catch (const std::exception& e) {
        // An error is reported as false, so false alone does not prove that each part has a
        // category.
        LogException(e, QStringLiteral("DzoBuchung HasSplitOhneKategorie"));
        return false;
    }
}

void TDzoBuchung::DeleteSplittbuchungen(int parentId)
{
    // Only the parts go. The parent keeps the category and Art that MarkSplittParent gave it.
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM Buchung WHERE SplittID = :id"), {BindInt(QStringLiteral("id"), parentId)});
    Refresh();
}

void TDzoBuchung::DeleteSplitsOhneKategorie(int parentId)
{
    // With 0 the condition would match ordinary bookings without a category, as their SplittID is
    // 0.
    if (parentId <= 0)
        return;
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM Buchung WHERE SplittID = :id AND KategorieID1 = 0"), {BindInt(QStringLiteral("id"), parentId)});
    Refresh();
}

void TDzoBuchung::SetValutaBySplittID(int parentId, double datum)
{
    // An ID of 0 would give a new date to all bookings that are not parts.
    if (parentId <= 0)
        return;
    // Parts get the day at midnight: 45000.63 is stored as 45000.0, the form that
    // RepairSplitEmpfaenger restores as well. Buchungsdatum is left as it is.
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Buchung SET Valuta = :tag WHERE SplittID = :id"),
              {BindDate(QStringLiteral("tag"), std::floor(datum)), BindInt(QStringLiteral("id"), parentId)});
    Refresh();
}

TVXDataSet* TDzoBuchung::QtSplitOderUmbuchungByAdresse(int adressId, bool splitt)
{
    // Depending on splitt, this finds split parents through category 1 or transfers through
    // category 2. Bookings whose Standort is not 3 are left out.
    return OpenOn(GetTempSql(),
                  QStringLiteral("SELECT BuchungID, KontoID, Vorgang, MWSTSatz, EmpfBLZ, EmpfKontonummer, Empfaenger, EmpfAdressID, Empfaengerkonto, "
                                 "Buchungsdatum, Valuta, BetragEUR, Inhaberkontoname, Standort, Waehrung, Verwendungszweck1bis8, "
                                 "Verwendungszweck9bis16, Status, BuchNummer, GegenkontoID, KategorieID1 FROM Buchung WHERE Standort = 3 AND "
                                 "EmpfAdressID = :adr AND KategorieID1 = :kat ORDER BY Valuta"),
                  {BindInt(QStringLiteral("adr"), adressId), BindInt(QStringLiteral("kat"), splitt ? 1 : 2)});
}

} // namespace px
