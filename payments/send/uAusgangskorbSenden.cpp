#include "payments/send/uAusgangskorbSenden.h"

#include "payments/send/frmAkSendPreView.h"
#include "payments/send/uSendeVermerk.h"

#include "online/answers/uAntwortHandler.h"
#include "online/inbox/uEingangskorbVerarbeitung.h"
#include "online/uBCXml.h"
#include "online/uTrandor.h"

#include "bookings/commands/uBelegDruck.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/ProgramOptions.h"
#include "base/ProgramPaths.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uBaseDZO.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uUpdateCheck.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dialogs/frmHinweisTerminate.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uHinweis.h"
#include "shell/global/uShellGlobals.h"
#include "shell/info/uInfoCheck.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QPointer>
#include <cmath>
#include <memory>

namespace px::payments {

namespace {

TDzoAusgangskorb* Ausgang() { return GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

const QString kVerbindungsfehler =
    QStringLiteral("Es ist ein Verbindungsfehler aufgetreten. Die Aufträge wurden nicht bearbeitet.\r\n\r\nMeldung: ");
const QString kUnterbrochen = QStringLiteral(
    "Sie haben die Ausführung der Transaktionen unterbrochen!\r\n\r\nNicht ausgeführte Transaktionen liegen weiterhin aktiv im Onlinecenter.\r\n"
    "Möglicherweise wurden trotzdem Transaktionen erfogreich durchgeführt.\r\nBitte prüfen Sie dies z.B. durch eine Online-Umsatzabfrage!");
const QString kBelegeFrage = QStringLiteral("Möchten Sie jetzt Belege zu Ihren Überweisungen drucken?");

online::TAuftrag Zeile(const TVXDataSet* d)
{
    auto text = [d](const char* n) { return d->FieldByName(QString::fromLatin1(n)).AsString(); };
    auto zahl = [d](const char* n) { return d->FieldByName(QString::fromLatin1(n)).AsInteger(); };
    auto wert = [d](const char* n) { return d->FieldByName(QString::fromLatin1(n)).AsFloat(); };
    online::TAuftrag a;
    a.AkID = zahl("AkID");
    a.Vorgang = zahl("Vorgang");
    a.KontoID = zahl("KontoID");
    a.AkKontoBLZ = text("AkKontoBLZ");
    a.AkKontoNr = text("AkKontoNr");
    a.AkKontoName = text("AkKontoName");
    a.AkEmpfName = text("AkEmpfName");
    a.AkEmpfBLZ = text("AkEmpfBLZ");
    a.AkEmpfKtoNr = text("AkEmpfKtoNr");
    a.AkBetrag = wert("AkBetrag");
    a.AkBetragWK = text("AkBetragWK");
    a.AkText = text("AkText");
    a.AkTextB = text("AkTextB");
    a.TextSchluessel = text("TextSchluessel");
    a.TsErgaenzung = text("TsErgaenzung");
    a.Termin = wert("Termin");
    a.AkErstmals = wert("AkErstmals");
    a.AkLetztmals = wert("AkLetztmals");
    a.AkZeiteinheit = text("AkZeiteinheit");
    a.AkTurnus = zahl("AkTurnus");
    a.AkAusfuehrung = zahl("AkAusfuehrung");
    a.Bestaetigung = zahl("Bestaetigung");
    a.AuftragsId = text("AuftragsId");
    a.AkSammlerID = zahl("AkSammlerID");
    a.AkAktiv = zahl("AkAktiv");
    return a;
}

// The held securities of the quote job, at most what the request takes.
QList<online::TKursAbfrageZeile> KursZeilen()
{
    QList<online::TKursAbfrageZeile> out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT w.WKN, w.ISIN, w.Waehrung, w.LetztesKursDatum FROM Wertpapiere w WHERE w.WPID IN "
                                 "(SELECT WertpapierID FROM DepotOrder GROUP BY WertpapierID HAVING Abs(Sum(Nennwert)) > 0.000001) "
                                 "ORDER BY w.WPID;"));
    q->Open();
    TVXDataSet* d = q->GetDataSet();
    for (d->First(); !d->Eof() && out.size() < online::kKursLimit; d->Next())
        out.append({d->Field(0).AsString(), d->Field(1).AsString(), d->Field(2).AsString(), d->Field(3).AsFloat()});
    q->Close();
    return out;
}

void Log(const TSendeSenke& s, const QString& text)
{
    if (s.zeile)
        s.zeile(text);
}

bool ProgrammUpdatePruefen()
{
    // Without a known installed version every published one would count as newer.
    const QString version = QCoreApplication::applicationVersion();
    return !version.isEmpty() && shell::RunUpdateCheck(GetExePath() + QStringLiteral("Update.cfg"), version);
}

// The checks that follow a normal run in which the bank answered.
bool UpdateUndInfoPruefen(const TSendeSenke& senke)
{
    bool neu = false;
    if (ObjUser().GetCheckForUpdate()) {
        Log(senke, QStringLiteral("Programmupdateprüfung gestartet"));
        shell::ShowHinweis(true, QStringLiteral("Online-Verbindung"), QStringLiteral("Programmupdateprüfung"));
        neu = senke.updatePruefung ? senke.updatePruefung() : ProgrammUpdatePruefen();
        shell::ShowHinweis(false, QString(), QString());
        Log(senke, QStringLiteral("Programmupdateprüfung beendet"));
    }
    if (ObjUser().GetCheckForInfo()) {
        Log(senke, QStringLiteral("Überprüfung auf neue Infos gestartet"));
        if (senke.infoPruefung)
            senke.infoPruefung();
        else
            shell::RunInfoCheck();
        Log(senke, QStringLiteral("Überprüfung auf neue Infos beendet"));
    }
    return neu;
}

// Direct runs under way (one may start another through a handler's question) and who is told
// when the last one ends.
int g_direktLaeufe = 0;
std::function<void()> g_direktLaufEnde;

class TDirektLaufMarke {
public:
    explicit TDirektLaufMarke(bool direkt) : m_direkt(direkt)
    {
        if (m_direkt)
            ++g_direktLaeufe;
    }
    ~TDirektLaufMarke()
    {
        if (m_direkt && --g_direktLaeufe == 0 && g_direktLaufEnde) {
            // A copy: the listener may replace itself.
            const std::function<void()> f = g_direktLaufEnde;
            f();
        }
    }
    TDirektLaufMarke(const TDirektLaufMarke&) = delete;
    TDirektLaufMarke& operator=(const TDirektLaufMarke&) = delete;

private:
    bool m_direkt;
};

struct TProtokollZeile {
    QString konto, aktion, text, status;
};

int LetzteProtokollID()
{
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("SendeProtokoll"));
    return int(entities::FirstFloat(q.get(), QStringLiteral("SELECT Max(ID) FROM OnlineHistory;"), {}, 0));
}

// The protocol rows a run wrote after the row `vorher`, in their order.
QList<TProtokollZeile> ProtokollSeit(int vorher)
{
    QList<TProtokollZeile> out;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("SendeProtokoll"));
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT Konto, Aktion, MText, FehlerStatus FROM OnlineHistory WHERE ID>:v ORDER BY ID;"),
                            {entities::BindInt(QStringLiteral("v"), vorher)}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r) {
            const TVXDataSet* d = q->GetDataSet();
            out.append({d->FieldAt(r, 0).AsString(), d->FieldAt(r, 1).AsString(), d->FieldAt(r, 2).AsString(), d->FieldAt(r, 3).AsString()});
        }
    q->Close();
    return out;
}

// What a successful run did, from its protocol rows, and what still waits in the online centre.
QString Ergebnistext(const QList<TProtokollZeile>& zeilen, bool ergebnisseWarten, bool auftraegeWarten)
{
    constexpr int kHoechstens = 12;
    QString text = QStringLiteral("Die Aufträge wurden an die Bank übertragen:\r\n");
    for (int i = 0; i < zeilen.size() && i < kHoechstens; ++i) {
        const TProtokollZeile& z = zeilen[i];
        // The action's first line only: a used TAN follows on the next one.
        const QString aktion = z.aktion.section(QStringLiteral("\r\n"), 0, 0);
        text += QStringLiteral("\r\n") + z.konto + QStringLiteral(" – ") + aktion + QStringLiteral(": ")
                + z.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(QStringLiteral(", "));
    }
    if (zeilen.size() > kHoechstens)
        text += QStringLiteral("\r\n… und %1 weitere (siehe Onlineprotokoll)").arg(zeilen.size() - kHoechstens);
    if (ergebnisseWarten)
        text += QStringLiteral("\r\n\r\nDie abgerufenen Umsätze liegen im Onlinecenter zur Übernahme bereit.");
    if (auftraegeWarten)
        text += QStringLiteral("\r\n\r\nWeitere aktive Aufträge warten im Onlinecenter auf das nächste Senden.");
    return text;
}

} // namespace

QList<TSendeAuftrag> LiesZuSendende(bool nurDirekt)
{
    QList<TSendeAuftrag> out;
    TDzoAusgangskorb* korb = Ausgang();
    if (!korb)
        return out;
    TVXDataSet* d = korb->QtZuSendende(nurDirekt);
    for (d->First(); !d->Eof(); d->Next()) {
        TSendeAuftrag s;
        s.a = Zeile(d);
        s.ursprung = d->FieldByName(QStringLiteral("Ursprung")).AsInteger();
        out.append(s);
    }
    for (TSendeAuftrag& s : out) {
        if (s.a.Vorgang != AkVorgang::SammelUeberweisung && s.a.Vorgang != AkVorgang::SammelLastschrift)
            continue;
        TVXDataSet* m = korb->QtSammlerPositionen(s.a.AkID);
        for (m->First(); !m->Eof(); m->Next()) {
            const online::TAuftrag a = Zeile(m);
            if (a.AkID != s.a.AkID)
                s.member.append(a);
        }
    }
    return out;
}

online::TAuftragKonto LiesAuftragKonto(int kontoId)
{
    online::TAuftragKonto k;
    TDzoKontoIntern* konten = Konten();
    if (!konten || kontoId <= 0)
        return k;
    QString name, zugang;
    konten->GetKontoBeschreibung(kontoId, name, k.BLZ, k.Kontonummer, zugang);
    k.KontoTyp = konten->GetKontoTypByID(kontoId);
    k.KontoWaehrung = konten->GetKontoWaehrungByID(kontoId);
    k.OnlineZugang = konten->GetOnlineZugangByID(kontoId);
    double ab = 0, lu = 0;
    int count = 0, art = 0, genau = 0;
    if (konten->GetOnlineEinstellungen(kontoId, ab, lu, count, art, genau)) {
        k.AbgleichArt = art;
        k.OnlinePeriodeStart = ab;
        k.NaechsteAbfrage = std::max(ab, std::floor(lu));
    }
    k.SupportsTUB = konten->SupportsTUB(kontoId);
    k.SupportsDAB = konten->SupportsDAB(kontoId);
    k.KomfortModus = GetKomfortModus();
    return k;
}

bool DirektLaufAktiv()
{
    return g_direktLaeufe > 0;
}

void SetDirektLaufEnde(std::function<void()> f)
{
    g_direktLaufEnde = std::move(f);
}

TSendeErgebnis AkAuftraegeAbschicken(bool direkt, bool kontoLauf, int kontoId, const TSendeSenke& senke)
{
    const TDirektLaufMarke marke(direkt);
    TSendeErgebnis e;
    TDzoAusgangskorb* korb = Ausgang();
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    if (!korb || !buchungen || !GlobalDatabase)
        return e;
    Log(senke, QStringLiteral("Aufträge werden zusammengestellt"));
    const int protokollVorher = LetzteProtokollID();
    buchungen->ResetBelegDruck();
    QList<TSendeAuftrag> jobs = LiesZuSendende(direkt);
    e.auftraege = int(jobs.size());
    bool stop = jobs.isEmpty();
    if (!stop && !direkt && ObjUser().GetTransaktProtokoll() && senke.vorschau)
        stop = !senke.vorschau(jobs);

    online::TSendeLauf lauf;
    bool angenommen = false;
    if (!stop) {
        e.kontoAuftraege = korb->HasAktiveKontoAuftraege();
        e.kursAuftraege = korb->HasAktiveOhneKonto();
        e.erreicht = true;
        shell::TresorOpen(false);
        // Orders an interrupted run may have got to the bank are settled first and never sent blindly.
        const TNachholErgebnis nachgeholt = UnterbrochenenLaufKlaeren(lauf, senke);
        if (!nachgeholt.auslassen.isEmpty())
            jobs.removeIf([&](const TSendeAuftrag& s) { return nachgeholt.auslassen.contains(s.a.AkID); });

        // Build: one request for the account jobs, one of its own for the quote job.
        QDomDocument haupt, kurs;
        QDomElement hauptRoot, kursRoot;
        online::CreateBCRequest(haupt, hauptRoot);
        bool mitKurs = false;
        QHash<int, online::TAuftragKonto> kontoCache;
        // A long list is prepared with a line now and then, so the window never looks stuck.
        QElapsedTimer seitZeile;
        seitZeile.start();
        int vorbereitet = 0;
        for (const TSendeAuftrag& s : jobs) {
            if (vorbereitet == 0 || seitZeile.elapsed() >= 50) {
                Log(senke, QStringLiteral("Auftrag %1 von %2 wird vorbereitet").arg(vorbereitet + 1).arg(jobs.size()));
                seitZeile.restart();
            }
            ++vorbereitet;
            if (s.a.Vorgang == AkVorgang::Kurse) {
                if (!e.kursAuftraege || mitKurs)
                    continue;
                QString user, passwort;
                online::KursdienstZugang(user, passwort);
                online::CreateBCRequest(kurs, kursRoot);
                mitKurs = online::AddKursAbfrage(kurs, kursRoot, user, passwort, KursZeilen(), nowDayNumber());
                continue;
            }
            if (!e.kontoAuftraege)
                continue;
            if (!kontoCache.contains(s.a.KontoID))
                kontoCache.insert(s.a.KontoID, LiesAuftragKonto(s.a.KontoID));
            const online::TAuftragKonto& k = kontoCache[s.a.KontoID];
            if (k.OnlineZugang == 0) {
                // Offline accounts stay out of the request and keep their jobs.
                if (!lauf.offlineGemeldet)
                    MsgBox(online::kOfflineKonto, mtWarning, mbOk);
                lauf.offlineGemeldet = true;
                continue;
            }
            e.gesendeteTransaktionen += online::AddBusinessTransaction(haupt, hauptRoot, s.a, k, s.member);
        }

        // Send: the quote request first, then the account request when it holds a job.
        online::TTrandor* t = online::Trandor();
        QMetaObject::Connection verbindung;
        if (t && senke.zeile)
            verbindung = QObject::connect(t, &online::TTrandor::Fortschritt, t, [&senke](const QString& z) { senke.zeile(z); });
        QString kursText, hauptText;
        if (t && mitKurs) {
            Log(senke, QStringLiteral("Kursaktualisierung wird gesendet"));
            kursText = t->BusinessTransaction(online::RequestText(kursRoot));
        }
        QList<TSendeVermerk> vermerke;
        if (t && e.gesendeteTransaktionen > 0) {
            vermerke = VermerkeSchreiben(jobs, hauptRoot);
            const QString anfrage = online::RequestText(hauptRoot);
            Log(senke, QStringLiteral("%1 Aufträge werden gesendet").arg(e.gesendeteTransaktionen));
            hauptText = t->BusinessTransaction(anfrage);
        }
        if (verbindung)
            QObject::disconnect(verbindung);

        // Accept an answer: the account answer first, else the quote answer.
        online::TBCAntwort hauptAntwort, kursAntwort;
        tKeyValueBearbeitung kv;
        if (!hauptText.isEmpty() || !kursText.isEmpty())
            Log(senke, QStringLiteral("Die Antwort der Bank wird gelesen"));
        if (!hauptText.isEmpty() && hauptAntwort.Laden(hauptText) && online::ReadBCResponseHeader(hauptAntwort, kv))
            angenommen = true;
        else if (!kursText.isEmpty() && kursAntwort.Laden(kursText) && online::ReadBCResponseHeader(kursAntwort, kv))
            angenommen = true;
        else if (online::IsUserCancelled(kv))
            // Broken off before the bank took any job: nothing ran, the jobs wait.
            lauf.abgebrochen = true;
        else if (!hauptText.isEmpty() || !kursText.isEmpty())
            MsgBox(kVerbindungsfehler + kv.GetString(QStringLiteral("RCText")), mtInformation, mbOk);
        // A request the bank refused as a whole took no order.
        if (!angenommen && hauptAntwort.Geladen() && kv.GetString(QStringLiteral("RC")) == QLatin1String("RC_ERROR"))
            for (const TSendeVermerk& v : vermerke)
                VermerkLoeschen(v.akId);

        if (angenommen) {
            if (kursAntwort.Wurzel().IsNull() && !kursText.isEmpty())
                kursAntwort.Laden(kursText);
            int n = 0;
            // The protocol reads its rows once after the run instead of after every line, and its
            // new keys count up in memory.
            TBaseDzo* protokoll = GlobalDzoObject(GlobalDzo::OnlineHistory);
            const TRefreshSperre sperre({protokoll});
            const TSchluesselZaehler schluessel({protokoll});
            // Each answer is stored in its own savepoint; the file is written at least every 100 ms
            // rather than once per job, which would cost a disk flush each.
            auto stapel = std::make_unique<TVXTransaction>(GlobalDatabase);
            QElapsedTimer seit;
            seit.start();
            for (const TSendeAuftrag& s : jobs) {
                if (s.a.Vorgang == AkVorgang::Kurse) {
                    if (e.kursAuftraege && mitKurs)
                        online::HandleKursaktualisierung(kursAntwort, s.a.AkID);
                } else if (e.kontoAuftraege) {
                    online::HandleAuftragAntwort(hauptAntwort, s.a.AkID, lauf);
                    // The note goes with the stored answer; without an answer the next run asks the bank.
                    if (!hauptAntwort.Transaktion(QString::number(s.a.AkID)).IsNull())
                        VermerkLoeschen(s.a.AkID);
                    // Received statements and held orders show as result rows at once.
                    if (s.a.Vorgang == AkVorgang::Umsaetze || s.a.Vorgang == AkVorgang::Bestand)
                        online::BuildEingangskorbEintraege();
                }
                if (seit.elapsed() >= 100) {
                    stapel->Commit();
                    stapel = std::make_unique<TVXTransaction>(GlobalDatabase);
                    seit.restart();
                }
                if (senke.fortschritt)
                    senke.fortschritt(++n, int(jobs.size()));
            }
            stapel->Commit();
            stapel.reset();
            online::BuildEingangskorbEintraege();
        }
        if (lauf.abgebrochen)
            MsgBox(kUnterbrochen, mtInformation, mbOk);
        else if (angenommen && !direkt)
            e.neueVersion = UpdateUndInfoPruefen(senke);
        if (e.neueVersion)
            MsgBox(shell::kNeueVersion, mtInformation, mbOk);
    }
    // A run without any accepted answer did not send: the caller shows the protocol.
    e.gesendet = e.erreicht && angenommen && lauf.alleOk;
    e.teilfehler = lauf.teilfehler;
    e.abgebrochen = lauf.abgebrochen;
    e.uebernehmen = lauf.uebernehmen;
    korb->Refresh();
    if (GlobalDzoObject(GlobalDzo::AusgangskorbListe))
        GlobalDzoObject(GlobalDzo::AusgangskorbListe)->Refresh();

    // Receipts of the orders sent in this run.
    const int belege = ObjUser().GetBelegdrucken();
    if (belege > 0 && buchungen->CountBelegDruck() > 0 && (belege == 2 || MsgBox(kBelegeFrage, mtConfirmation, mbYesNo) == mrYes))
        senke.belegeDrucken ? senke.belegeDrucken() : DruckeGesendeteBelege();

    if (kontoLauf) {
        auto* ein = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
        if (kontoId != 0) {
            if (ein && ein->CountByKontoVorgang(kontoId, AkVorgang::Umsaetze) > 0) {
                Log(senke, QStringLiteral("Konto: ") + (Konten() ? Konten()->GetKontonameByID(kontoId) : QString()));
                online::ApplyRegelnEingangskorb(kontoId);
            }
        } else {
            online::ApplyRegelnAlleKonten();
        }
        return e;
    }
    bool naechsteSeite = true;
    if (e.uebernehmen) {
        online::ApplyRegelnAlleKonten();
        naechsteSeite = online::ProcessEingangskorb();
    }
    // A run that went through says what the bank did; a failed one shows the protocol instead.
    if (e.gesendet)
        // A direct run's caller takes its statements further itself (the booking centre books them).
        MsgBox(Ergebnistext(ProtokollSeit(protokollVorher), !direkt && korb->HasAktiveVorgaenge() > 0,
                            korb->HasAktiveKontoAuftraege() || korb->HasAktiveOhneKonto()),
               mtInformation, mbOk);
    // Only a run that left nothing to look at offers the start page.
    if (!direkt && e.gesendet && !e.teilfehler && naechsteSeite && korb->HasAktiveVorgaenge() == 0 &&
        (e.kontoAuftraege || e.kursAuftraege) && shell::MsgNichtMehrZeigen(QStringLiteral("Onlinecenter"), kStartseiteFrage, false)) {
        e.zurStartseite = true;
        shell::PostDeferredCommand(18, QStringLiteral("btnFinanzcenter"));
    }
    return e;
}

bool SendAusgangskorb(bool kontoLauf, int kontoId, const TSendeSenke& senke)
{
    TDzoAusgangskorb* korb = Ausgang();
    if (!korb)
        return false;
    korb->MarkAktiveZumSenden();
    return AkAuftraegeAbschicken(true, kontoLauf, kontoId, senke).gesendet;
}

bool SendKontoLauf(int kontoId, QString& fehler)
{
    TDzoAusgangskorb* korb = Ausgang();
    if (!korb || !GlobalDatabase)
        return false;
    const int vorher = LetzteProtokollID();
    korb->MarkAktiveZumSenden();
    const TSendeErgebnis e = AkAuftraegeAbschicken(true, true, kontoId, StandardSenke());
    if (e.gesendet)
        return true;
    QStringList gruende;
    for (const TProtokollZeile& z : ProtokollSeit(vorher))
        if (z.status != QLatin1String("Ok"))
            gruende << z.aktion + QStringLiteral(": ") + z.text;
    if (!gruende.isEmpty())
        fehler = gruende.join(QStringLiteral("\r\n"));
    else if (e.abgebrochen)
        fehler = QStringLiteral("Die Übertragung wurde abgebrochen.");
    else if (e.auftraege == 0)
        fehler = QStringLiteral("Im Onlinecenter lag kein Auftrag zum Senden.");
    else
        fehler = QStringLiteral("Die Bank hat nicht geantwortet (Verbindungsfehler).");
    return false;
}

int DruckeGesendeteBelege()
{
    QList<int> ids;
    if (!GlobalDatabase)
        return 0;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(), QStringLiteral("SELECT BuchungID FROM Buchung WHERE BelegDruck = 1 AND Standort <> 1 ORDER BY BuchungID"), {});
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        ids << q->GetDataSet()->FieldAt(r, 0).AsInteger();
    q->Close();
    return ids.isEmpty() ? 0 : bookings::BelegeDrucken(ids, QStringLiteral("Belegausdruck"));
}

TSendeSenke& StandardSenke()
{
    static TSendeSenke s = [] {
        TSendeSenke x;
        x.vorschau = ZeigeSendeVorschau;
        x.zeile = [](const QString& z) {
            if (shell::TFormHinweisTerminate* w = shell::HinweisTerminateFenster())
                w->SetText(z);
        };
        return x;
    }();
    return s;
}

} // namespace px::payments
