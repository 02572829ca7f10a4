/*
 * Moves the bookings before a cut-off day out of the database into an archive file. The calling
 * thread fills one account after another from the database, while a writer thread puts each
 * finished account into a temporary file and then reads that file back to compare it. Meanwhile
 * the calling thread deletes the archived rows and creates one archive booking per affected
 * account in a transaction, which it commits only after joining the writer and finding no file
 * error. The temporary file is then renamed to the target name. Both threads share the account
 * vector, a mutex and the counter of finished accounts.
 */
#include "exchange/archive/uExportArchiv.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "exchange/archive/uDMmlZOBase.h"
#include "exchange/common/uImportLauf.h"
#include "exchange/export/frmExport.h"
#include "platform/Paths.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QWidget>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace px::exchange {

namespace {

// One account with all that is written for it. The split parts are counted by difference: 3 main
// bookings with 4 parts give haupt 3 and 7 entries in buchungen. Once the account has been counted
// as read, the writer uses it without a lock, so it must not change after that.
struct TKontoSatz {
    TMmlKontoFelder k;
    int adressId = 0;
    std::vector<TMmlBuchungFelder> buchungen; // main bookings, each followed by its split parts
    int haupt = 0;
    std::int64_t summe = 0; // cents of the main bookings
};

// Builds a record from row r. The counter i moves on with each read, so the order of the
// assignments is the mapping: it must match kSpalten name for name, or values land in the wrong
// fields without an error.
TMmlBuchungFelder Zeile(const TVXDataSet* d, int r, const int* c)
{
    TMmlBuchungFelder b;
    int i = 0;
    auto ganz = [&] { return d->FieldAt(r, c[i++]).AsInteger(); };
    auto zahl = [&] { return d->FieldAt(r, c[i++]).AsFloat(); };
    auto text = [&] { return d->FieldAt(r, c[i++]).AsString(); };
    b.BuchungID = ganz();
    b.KontoID = ganz();
    b.Vorgang = text();
    b.MWSTSatz = zahl();
    b.EmpfBLZ = text();
    b.EmpfKontonummer = text();
    b.Empfaenger = text();
    b.EmpfAdressID = ganz();
    b.Empfaengerkonto = text();
    b.Buchungsdatum = zahl();
    b.Valuta = zahl();
    b.BetragEUR = zahl();
    b.Inhaberkontoname = text();
    b.Standort = ganz();
    b.Art = ganz();
    b.Notiz = text();
    b.DateiAttachment = text();
    b.SplittID = ganz();
    b.Waehrung = text();
    b.Kurs = zahl();
    b.Verwendungszweck1bis8 = text();
    b.Verwendungszweck9bis16 = text();
    b.Status = ganz();
    b.BuchNummer = text();
    b.GegenkontoID = ganz();
    b.SolZ = zahl();
    b.ZAst = zahl();
    // The five IDs come before the five names in kSpalten, hence two loops instead of one over
    // pairs.
    for (int& k : b.KategorieID)
        k = ganz();
    for (QString& k : b.Kategorie)
        k = text();
    return b;
}

// The order in which Zeile reads: 27 single columns, then 5 category IDs and 5 category names, 37
// in all. A new column goes to the same place here and there.
const char* const kSpalten[] = {"BuchungID", "KontoID", "Vorgang", "MWSTSatz", "EmpfBLZ", "EmpfKontonummer", "Empfaenger", "EmpfAdressID",
                                "Empfaengerkonto", "Buchungsdatum", "Valuta", "BetragEUR", "Inhaberkontoname", "Standort", "Art", "Notiz",
                                "DateiAttachment", "SplittID", "Waehrung", "Kurs", "Verwendungszweck1bis8", "Verwendungszweck9bis16", "Status",
                                "BuchNummer", "GegenkontoID", "SolZ", "ZAst", "KategorieID1", "KategorieID2", "KategorieID3", "KategorieID4",
                                "KategorieID5", "Kategorie1", "Kategorie2", "Kategorie3", "Kategorie4", "Kategorie5"};
constexpr int kSpaltenAnzahl = int(sizeof kSpalten / sizeof kSpalten[0]);

// Looks up the column positions once, so that Zeile needs no search by name per row. The positions
// belong to this dataset only. On false, c is filled just up to the missing column and must not be
// used.
bool Spalten(const TVXDataSet* d, int* c)
{
    for (int i = 0; i < kSpaltenAnzahl; ++i)
        if ((c[i] = d->FieldIndex(QString::fromLatin1(kSpalten[i]))) < 0)
            return false;
    return true;
}

// The money accounts, their bookings still to be read.
std::vector<TKontoSatz> Konten()
{
    std::vector<TKontoSatz> konten;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("ArchivKonten"));
    // The order by KontoID becomes the order of the accounts in the file, and Vergleiche expects
    // them back in the same order.
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT KontoID, KontoTyp, BLZ, Kontonummer, Kontoname, KontoWaehrung, OnlineZugang, "
                                            "VerrechnungsTyp, AdressID FROM KontoIntern WHERE ") +
                                 KontoTyp::GeldkontoBedingung() + QStringLiteral(" ORDER BY KontoID"),
                             {}))
        throw std::runtime_error("Die Konten können nicht gelesen werden.");
    const TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        TKontoSatz s;
        s.k.KontoID = d->FieldAt(r, 0).AsInteger();
        s.k.KontoTyp = d->FieldAt(r, 1).AsInteger();
        s.k.BLZ = d->FieldAt(r, 2).AsString();
        s.k.Kontonummer = d->FieldAt(r, 3).AsString();
        s.k.Kontoname = d->FieldAt(r, 4).AsString();
        s.k.Kontowaehrung = d->FieldAt(r, 5).AsString();
        s.k.OnlineZugang = d->FieldAt(r, 6).AsInteger();
        s.k.Verrechnungstyp = d->FieldAt(r, 7).AsInteger();
        s.adressId = d->FieldAt(r, 8).AsInteger();
        konten.push_back(std::move(s));
    }
    // The total is known only after the last row, so it is entered into each record afterwards.
    // Accounts without bookings count too, since they are also written.
    for (TKontoSatz& s : konten)
        s.k.AnzahlDerKonten = int(konten.size());
    return konten;
}

// An account's archivable bookings, split parts right behind their main booking.
void Sammle(TKontoSatz& s, double vor, const TArchivAuftrag& a)
{
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    s.k.InhaberName = s.adressId > 0 ? adressen->SeekSpeichernUnter(s.adressId) : QString();
    // The split parts by the BuchungID of their main booking. They are read first, so that the
    // loop over the main bookings can put them in place at once.
    QHash<int, std::vector<TMmlBuchungFelder>> teile;
    int c[kSpaltenAnzahl];
    {
        TVXDataSet* d = b->QtArchivierbare2Vor(s.k.KontoID, vor);
        if (!d || !Spalten(d, c))
            throw std::runtime_error("Die Teilbuchungen können nicht gelesen werden.");
        for (int r = 0; r < d->RecordCount(); ++r) {
            TMmlBuchungFelder t = Zeile(d, r, c);
            teile[t.SplittID].push_back(std::move(t));
        }
    }
    TVXDataSet* d = b->QtArchivierbareVor(s.k.KontoID, vor);
    if (!d || !Spalten(d, c))
        throw std::runtime_error("Die Buchungen können nicht gelesen werden.");
    const int n = d->RecordCount();
    s.buchungen.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        TMmlBuchungFelder h = Zeile(d, r, c);
        // Added in whole cents, so that no rounding error builds up over many bookings: 10.10 and
        // 20.20 become 1010 + 2020 = 3030. Parts are left out, because the sum covers main
        // bookings only.
        s.summe += toCents(h.BetragEUR);
        // The ID and the split mark are taken before h is moved into the vector, as h is not to be
        // read afterwards.
        const int id = h.BuchungID;
        const bool splitt = h.KategorieID[0] == 1;
        s.buchungen.push_back(std::move(h));
        ++s.haupt;
        if (splitt)
            for (TMmlBuchungFelder& t : teile[id])
                s.buchungen.push_back(std::move(t));
        // Reports the first row, every 512th after it and the last: with 1000 rows the calls carry
        // 1, 513 and 1000. The call with 1 is the one on which ExportArchiv opens its progress
        // window.
        if (a.fortschritt && (r % 512 == 0 || r + 1 == n))
            a.fortschritt(s.k.Kontoname, r + 1, n);
    }
    // Split parts are not in this number, although they are written as booking records of their
    // own.
    s.k.AnzahlDerBuchungen = s.haupt;
}

// Reads the written file back and compares it record by record with what was meant to be in it.
QString Vergleiche(const TArchivAuftrag& a, const std::vector<TKontoSatz>& konten)
{
    // A fresh archive object, so the comparison sees what is in the file and not what the writer
    // still holds in memory. The first difference ends it and is returned as text; an empty text
    // means agreement.
    TDMmlZOBase z;
    z.SetFileName(a.datei);
    z.SetPassword(a.kennwort);
    // Read returns true on failure. A wrong password is a separate state and has to be asked for
    // as well.
    if (z.Read())
        return z.Fehler();
    if (z.WrongPassword())
        return QStringLiteral("Das Kennwort passt nicht.");
    for (const TKontoSatz& s : konten) {
        if (!z.Konto().OpenNext())
            return QStringLiteral("Das Konto %1 fehlt.").arg(s.k.Kontoname);
        QString u = Unterschied(s.k, z.Konto());
        if (!u.isEmpty())
            return QStringLiteral("Konto %1: %2").arg(s.k.Kontoname, u);
        // offen tells whether a booking read from the file is waiting to be compared. If the file
        // has one too few, it is false inside the loop; if it has one too many, it is still true
        // after the loop.
        bool offen = z.Buchung().OpenFirstChild();
        for (const TMmlBuchungFelder& b : s.buchungen) {
            if (!offen)
                return QStringLiteral("Konto %1: die Buchung %2 fehlt.").arg(s.k.Kontoname).arg(b.BuchungID);
            u = Unterschied(b, z.Buchung());
            if (!u.isEmpty())
                return QStringLiteral("Konto %1, Buchung %2: %3").arg(s.k.Kontoname).arg(b.BuchungID).arg(u);
            offen = z.Buchung().OpenNextChild();
        }
        if (offen)
            return QStringLiteral("Konto %1: mehr Buchungen als geschrieben.").arg(s.k.Kontoname);
        z.Buchung().CloseChild();
    }
    if (z.Konto().OpenNext())
        return QStringLiteral("Mehr Konten als geschrieben.");
    return {};
}

// Builds the request for the booking that takes the place of an account's archived ones. The
// caller sends it and checks the answer.
tKeyValueBearbeitung Archivbuchung(const TKontoSatz& s, double vor, const QString& datei)
{
    tKeyValueBearbeitung rq;
    rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
    rq.AddBoolean(QStringLiteral("Import"), true);
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    // Dated on the last archived day: with a cut-off of 1 March 2023 it is 28 February.
    rq.AddString(QStringLiteral("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(vor - 1));
    rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(vor - 1));
    rq.AddInteger(QStringLiteral("KontoId"), s.k.KontoID);
    // Listed under its account like every booking of it.
    rq.AddString(QStringLiteral("Inhaberkontoname"), OhneSteuerzeichen(s.k.Kontoname));
    rq.AddInteger(QStringLiteral("EmpfAdressID"), s.adressId);
    rq.AddString(QStringLiteral("Empfaenger"), OhneSteuerzeichen(s.k.InhaberName));
    rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Unbekannt"));
    for (int n = 1; n <= 5; ++n) {
        rq.AddInteger(QStringLiteral("KategorieID%1").arg(n), 0);
        rq.AddString(QStringLiteral("Kategorie%1").arg(n), QStringLiteral("Keine"));
    }
    rq.AddString(QStringLiteral("Notiz"),
                 QStringLiteral("Vom Programm erzeugte Buchung, welche den letzten  Saldo der archivierten Buchungen beinhaltet"));
    // Back from cents to euros: 3030 becomes 30.3.
    rq.AddString(QStringLiteral("BetragEur"), tKeyValueBearbeitung::FloatToText(double(s.summe) / 100.0));
    rq.AddString(QStringLiteral("Waehrung"), s.k.Kontowaehrung.isEmpty() ? QStringLiteral("EUR") : s.k.Kontowaehrung);
    // The final name, not the temporary one. The import finds this booking again by its Art and
    // this attachment.
    rq.AddString(QStringLiteral("Dateiattachment"), datei);
    rq.AddInteger(QStringLiteral("Status"), 0);
    rq.AddInteger(QStringLiteral("Standort"), Standort::Real);
    rq.AddInteger(QStringLiteral("Art"), BuchungsArt::Archiv);
    rq.AddString(QStringLiteral("BuchNummer"), QString());
    rq.AddInteger(QStringLiteral("GegenKontoId"), 0);
    rq.AddInteger(QStringLiteral("SplittID"), 0);
    rq.AddString(QStringLiteral("ZAst"), QStringLiteral("0"));
    rq.AddString(QStringLiteral("SolZ"), QStringLiteral("0"));
    rq.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Archivbuchung"));
    return rq;
}

} // namespace

TArchivErgebnis ExportArchivBuchungen(const TArchivAuftrag& a)
{
    TArchivErgebnis e;
    if (a.datei.isEmpty()) {
        e.fehler = QStringLiteral("Es ist keine Archivdatei angegeben.");
        return e;
    }
    std::vector<TKontoSatz> konten;
    try {
        // Read before the thread starts. The vector keeps its size from here on, so the writer's
        // references to its elements stay valid.
        konten = Konten();
    } catch (const std::exception& x) {
        e.fehler = QString::fromUtf8(x.what());
        return e;
    }
    // Written beside the target and checked there; an existing archive is replaced only by a
    // checked one. The file is written account by account as their bookings are read, and read
    // back while the bookings leave the database in a transaction that is committed only once the
    // file holds them all.
    TArchivAuftrag neu = a;
    neu.datei = a.datei + QStringLiteral(".neu");
    QString dateiFehler;
    // Guards gelesen and abbruch. It also hands over the account data: an account is complete
    // before the counter rises under the lock, and the writer touches it only after seeing that
    // count. dateiFehler needs no lock, as it is read only after the join.
    std::mutex m;
    std::condition_variable weiter;
    size_t gelesen = 0; // accounts whose bookings are complete
    bool abbruch = false;
    // Captures locals by reference, so the thread has to be joined before this function returns.
    std::thread schreiber([&] {
        TDMmlZOBase z;
        z.SetFileName(neu.datei);
        z.SetPassword(a.kennwort);
        z.SetCompressed(a.verschluesseln);
        z.SetScrambled(a.verschluesseln);
        z.NewArchive();
        for (size_t i = 0; i < konten.size(); ++i) {
            {
                std::unique_lock<std::mutex> l(m);
                // Account i is ready once gelesen exceeds i: with 2 accounts read, 0 and 1 may be
                // written. The condition is checked before sleeping, so a notification sent
                // earlier is not lost.
                weiter.wait(l, [&] { return abbruch || gelesen > i; });
                if (abbruch)
                    return;
            }
            const TKontoSatz& s = konten[i];
            TDMmlZOKonto& k = z.Konto();
            // Assigns only the field part of the mapper; its link to the archive and its section
            // name stay as they are.
            static_cast<TMmlKontoFelder&>(k) = s.k;
            k.BeginRecord();
            k.WriteRecord();
            TDMmlZOBuchung& b = z.Buchung();
            // The bookings are written before the account's EndRecord, which makes them children
            // of the account. Both reading sides rely on that nesting.
            for (const TMmlBuchungFelder& f : s.buchungen) {
                static_cast<TMmlBuchungFelder&>(b) = f;
                b.BeginRecord();
                b.WriteRecord();
                b.EndRecord();
            }
            k.EndRecord();
        }
        if (!z.Write()) {
            dateiFehler = z.Fehler();
            return;
        }
        // The calling thread no longer changes the accounts at this point, so both may read them
        // at once.
        const QString abweichung = Vergleiche(neu, konten);
        if (!abweichung.isEmpty())
            dateiFehler = QStringLiteral("Die Archivdatei gibt die Buchungen nicht wieder: ") + abweichung;
    });
    try {
        for (TKontoSatz& s : konten) {
            // Runs outside the lock, so the writer can work on earlier accounts meanwhile.
            Sammle(s, a.vor, a);
            std::lock_guard<std::mutex> l(m);
            ++gelesen;
            weiter.notify_one();
        }
    } catch (const std::exception& x) {
        {
            // Wakes a writer that waits for an account which will not come. It is joined before
            // the file is removed, and the database has not been touched yet.
            std::lock_guard<std::mutex> l(m);
            abbruch = true;
            weiter.notify_one();
        }
        schreiber.join();
        QFile::remove(neu.datei);
        e.fehler = QString::fromUtf8(x.what());
        return e;
    }

    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    b->LockRefresh(true);
    try {
        TVXTransaction tx(GlobalDatabase);
        QList<int> mitBuchungen;
        for (const TKontoSatz& s : konten)
            if (s.haupt > 0)
                mitBuchungen << s.k.KontoID;
        // Deletes before the archive bookings are created: these are dated before the cut-off
        // themselves and could otherwise fall into the range being deleted.
        b->DeleteArchivierteVor(mitBuchungen, a.vor);
        for (const TKontoSatz& s : konten) {
            if (s.haupt == 0)
                continue;
            tKeyValueBearbeitung an;
            b->ExecuteAktion(Archivbuchung(s, a.vor, a.datei), an);
            QString grund;
            // One refused archive booking ends the run for all accounts, as the exception skips
            // the commit.
            if (!AntwortOk(an, grund))
                throw std::runtime_error(QStringLiteral("Die Archivbuchung des Kontos %1 wurde abgelehnt: %2").arg(s.k.Kontoname, grund).toStdString());
            ++e.konten;
            e.buchungen += s.haupt;
            e.teile += int(s.buchungen.size()) - s.haupt;
        }
        b->RecalcAlleKontostaende();
        // The writer's result is needed before the commit. A file that could not be written or
        // differs throws here, while the deletion can still be undone.
        schreiber.join();
        if (!dateiFehler.isEmpty())
            throw std::runtime_error(dateiFehler.toStdString());
        tx.Commit();
    } catch (const std::exception& x) {
        // Not joinable when the exception came after the join above. Otherwise the writer may
        // still be using the file, so it has to end before the file is removed.
        if (schreiber.joinable())
            schreiber.join();
        b->LockRefresh(false);
        QFile::remove(neu.datei);
        const bool nurDatei = !dateiFehler.isEmpty();
        // Drops the counts gathered so far, since none of those accounts was changed in the end.
        e = TArchivErgebnis{};
        // A file that failed is reported as before; the database was left as it was either way.
        e.fehler = nurDatei ? dateiFehler : QString::fromUtf8(x.what()) + QStringLiteral("\r\nDie Datenbank ist unverändert.");
        return e;
    }
    b->LockRefresh(false);
    // Only an archive whose bookings left the database takes the file's name.
    if (std::rename(QFile::encodeName(neu.datei).constData(), QFile::encodeName(a.datei).constData()) != 0) {
        // The commit is done, so the temporary file is now what holds the archived bookings. It is
        // kept, and the message names its place.
        e.fehler = QStringLiteral("Die Archivdatei konnte nicht unter %1 abgelegt werden; sie liegt unter %2.").arg(a.datei, neu.datei);
        return e;
    }
    e.ok = true;
    return e;
}

// Examples: "alt" becomes alt.mml in the documents folder, "sub/alt" becomes sub/alt.mml and stays
// relative, and "alt.dat" keeps its suffix. Empty input stays empty, which ExportArchivBuchungen
// refuses.
QString ArchivDateiname(const QString& eingabe)
{
    QString datei = eingabe.trimmed();
    if (datei.isEmpty())
        return datei;
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".mml");
    if (QFileInfo(datei).isRelative() && !datei.contains(QLatin1Char('/')))
        datei = QDir(platform::documentsDir()).filePath(datei);
    return datei;
}

bool ExportArchiv(double vor, const QString& datei, bool verschluesseln)
{
    // Cuts off a time of day: 45000.75 becomes 45000, so the bookings of the cut-off day itself
    // all stay.
    vor = std::floor(vor);
    if (MsgBox(QStringLiteral("Möchten Sie alle Buchungen vor dem %1 archivieren?").arg(formatDate(vor)), mtInformation, mbYesNo) != mrYes)
        return false;
    // Counts rows of the whole table, split parts included. The number only decides whether there
    // is anything to do.
    const double anzahl = entities::FirstFloat(entities::NamedSql(GlobalDatabase, QStringLiteral("ArchivAnzahl")).get(),
                                               QStringLiteral("SELECT Count(*) FROM Buchung WHERE Buchungsdatum < :vor"),
                                               {entities::BindDate(QStringLiteral("vor"), vor)}, 0);
    if (anzahl <= 0) {
        QCoreApplication::processEvents();
        MsgBox(QStringLiteral("Für diesen Zeitraum existieren keine Buchungen."), mtInformation, mbOk);
        return false;
    }
    TArchivAuftrag a;
    a.vor = vor;
    a.datei = datei;
    a.verschluesseln = verschluesseln;
    a.kennwort = ObjUser().GetPasswort();
    a.fortschritt = [](const QString& konto, int n, int max) {
        if (n <= 1)
            shell::ShowFortschritt(QStringLiteral("Buchungsarchivierung"), QStringLiteral("Initialisierung"), 0, max);
        shell::SetFortschrittText1(konto + QStringLiteral(" wird archiviert!"));
        shell::SetFortschrittText2(QStringLiteral("%1 von %2 Datensätzen archiviert.").arg(n).arg(max));
        shell::SetFortschrittPos(n);
    };
    const TArchivErgebnis e = ExportArchivBuchungen(a);
    shell::HideFortschritt();
    if (!e.ok)
        MsgBox(e.fehler, mtError, mbOk);
    return e.ok;
}

void InstallArchivExport()
{
    // Without a wizard or without the check box the archive is encrypted, the same default as in
    // TArchivAuftrag.
    ArchivExport() = [](QWidget* wizard, double vor, const QString& datei) {
        const auto* c = wizard ? wizard->findChild<QCheckBox*>(QStringLiteral("dxCheckEditVerschluesseln")) : nullptr;
        return ExportArchiv(vor, datei, !c || c->isChecked());
    };
}

} // namespace px::exchange
