/*
 * Keeps one note per bank order in the table SendeVermerk and settles the notes a broken-off run
 * left behind. VermerkeSchreiben stores a fresh reference for an order and puts the same one into
 * the request; VermerkLoeschen removes the note again. UnterbrochenenLaufKlaeren reads the
 * remaining notes through OffeneVermerke, asks the bank with them and sorts each order into taken,
 * not taken or unknown. It has to run before VermerkeSchreiben, because a new note for the same
 * order replaces the reference the bank would be asked about.
 */
#include "payments/send/uSendeVermerk.h"

#include "online/uBCXml.h"
#include "online/uBTBuilder.h"
#include "online/uTrandor.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/uDzoSql.h"
#include "shell/global/uShellGlobals.h"

#include <QHash>
#include <QUuid>
#include <memory>

namespace px::payments {

using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

namespace {

const QString kProtokollAktion = QStringLiteral("Sendelauf nachgeholt");

// Files older than the notes get the table at the first run that needs it.
std::unique_ptr<TVXSqlBase> Sql()
{
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("SendeVermerk"));
    // AkID is the primary key, so an order has at most one note and a second write replaces the
    // first.
    ExecBound(q.get(), QStringLiteral("CREATE TABLE IF NOT EXISTS SendeVermerk (AkID INTEGER PRIMARY KEY, KontoID INTEGER, Referenz TEXT, Zeit REAL);"), {});
    return q;
}

} // namespace

// Decides which jobs get a note. A kind that falls to the default goes out without a reference and
// is not asked about after an interruption.
bool IstBankAuftrag(int vorgang)
{
    switch (vorgang) {
    case AkVorgang::Ueberweisung:
    case AkVorgang::SammelUeberweisung:
    case AkVorgang::EUUeberweisung:
    case AkVorgang::Lastschrift:
    case AkVorgang::SammelLastschrift:
    case AkVorgang::DauerauftragNeu:
    case AkVorgang::DauerauftragLoeschen:
    case AkVorgang::TerminauftragNeu:
    case AkVorgang::TerminauftragLoeschen:
        return true;
    default:
        return false;
    }
}

// Deletes first and reads second in one transaction, so the list holds just the notes whose AkID
// is still in Ausgangskorb. Without a database the list is empty, which callers read as nothing to
// settle.
QList<TSendeVermerk> OffeneVermerke()
{
    QList<TSendeVermerk> out;
    if (!GlobalDatabase)
        return out;
    auto q = Sql();
    TVXTransaction tx(GlobalDatabase);
    ExecBound(q.get(), QStringLiteral("DELETE FROM SendeVermerk WHERE AkID NOT IN (SELECT AkID FROM Ausgangskorb);"), {});
    if (OpenBound(q.get(), QStringLiteral("SELECT AkID, KontoID, Referenz FROM SendeVermerk ORDER BY AkID;"), {})) {
        const TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r)
            out.append({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsInteger(), d->FieldAt(r, 2).AsString()});
    }
    q->Close();
    tx.Commit();
    return out;
}

// Matches jobs to the request by ID: the order with AkID 17 belongs to the BusinessTransaction
// whose ID is "17". A job without such an element gets no note. The request must be turned into
// text after this call, or the references are missing from what the bank receives.
QList<TSendeVermerk> VermerkeSchreiben(const QList<TSendeAuftrag>& jobs, QDomElement requestRoot)
{
    QList<TSendeVermerk> out;
    if (!GlobalDatabase)
        return out;
    QHash<QString, QDomElement> transaktionen;
    for (QDomElement bt = requestRoot.firstChildElement(QStringLiteral("BusinessTransaction")); !bt.isNull();
         bt = bt.nextSiblingElement(QStringLiteral("BusinessTransaction")))
        transaktionen.insert(bt.attribute(QStringLiteral("ID")), bt);
    auto q = Sql();
    TVXTransaction tx(GlobalDatabase);
    for (const TSendeAuftrag& s : jobs) {
        auto bt = transaktionen.find(QString::number(s.a.AkID));
        if (!IstBankAuftrag(s.a.Vorgang) || bt == transaktionen.end())
            continue;
        const TSendeVermerk v{s.a.AkID, s.a.KontoID, QUuid::createUuid().toString(QUuid::WithoutBraces)};
        ExecBound(q.get(), QStringLiteral("INSERT OR REPLACE INTO SendeVermerk (AkID, KontoID, Referenz, Zeit) VALUES (:a, :k, :r, :z);"),
                  {BindInt(QStringLiteral("a"), v.akId), BindInt(QStringLiteral("k"), v.kontoId), BindText(QStringLiteral("r"), v.referenz),
                   entities::BindFloat(QStringLiteral("z"), nowDayNumber())});
        // QDomElement is a handle to shared data, so setting the attribute on the element in the
        // hash changes the caller's request.
        bt->setAttribute(QStringLiteral("Referenz"), v.referenz);
        out.append(v);
    }
    // The notes are committed before the function returns, so they are already stored when the
    // caller sends.
    tx.Commit();
    return out;
}

// Opens no transaction of its own, so the deletion belongs to the one the caller has open and is
// undone together with it.
void VermerkLoeschen(int akId)
{
    if (!GlobalDatabase)
        return;
    ExecBound(Sql().get(), QStringLiteral("DELETE FROM SendeVermerk WHERE AkID=:a;"), {BindInt(QStringLiteral("a"), akId)});
}

TNachholErgebnis UnterbrochenenLaufKlaeren(online::TSendeLauf& lauf, const TSendeSenke& senke)
{
    TNachholErgebnis e;
    const QList<TSendeVermerk> vermerke = OffeneVermerke();
    if (vermerke.isEmpty())
        return e;
    e.gefragt = int(vermerke.size());
    if (senke.zeile)
        senke.zeile(QStringLiteral("Der letzte Sendelauf wurde unterbrochen: die Bank wird nach %1 Aufträgen gefragt").arg(e.gefragt));

    // One status job per ordering account.
    QMap<int, QStringList> jeKonto;
    QHash<int, QString> referenz;
    for (const TSendeVermerk& v : vermerke) {
        jeKonto[v.kontoId] << v.referenz;
        referenz.insert(v.akId, v.referenz);
    }
    QDomDocument doc;
    QDomElement root;
    online::CreateBCRequest(doc, root);
    for (auto it = jeKonto.cbegin(); it != jeKonto.cend(); ++it) {
        const online::TAuftragKonto k = LiesAuftragKonto(it.key());
        // The prefix keeps the status jobs apart from orders, whose IDs are bare numbers: account
        // 3 asks as "S3", and the same ID finds its answer below.
        online::AddAuftragsstatus(doc, root, QStringLiteral("S%1").arg(it.key()), k.BLZ, k.Kontonummer, k, it.value());
    }
    online::TTrandor* t = online::Trandor();
    const QString text = t ? t->BusinessTransaction(online::RequestText(root)) : QString();
    online::TBCAntwort antwort;
    tKeyValueBearbeitung kopf;
    // With no driver, an empty reply or an unreadable one this is false; gehalten then stays empty
    // and all noted orders are held back.
    const bool gelesen = !text.isEmpty() && antwort.Laden(text) && online::ReadBCResponseHeader(antwort, kopf);

    // The references each account's status job names as held; an account whose job failed is unknown.
    QHash<int, QSet<QString>> gehalten;
    if (gelesen)
        for (auto it = jeKonto.cbegin(); it != jeKonto.cend(); ++it) {
            tKeyValueBearbeitung kv;
            online::TBCNode node;
            if (!online::ReadBTErgebnis(antwort, QStringLiteral("S%1").arg(it.key()), kv, node) || kv.GetString(QStringLiteral("RC")) != QLatin1String("RC_OK"))
                continue;
            // The operator creates the entry even when the bank names no reference. An empty set
            // therefore means the bank has none of the account's orders, while a missing entry
            // means it is unknown.
            QSet<QString>& g = gehalten[it.key()];
            for (const online::TBCNode& r : node.FirstChild(online::kAuftragsstatus).Children(QStringLiteral("Referenz")))
                g.insert(r.Text());
        }

    for (const TSendeVermerk& v : vermerke) {
        const auto g = gehalten.constFind(v.kontoId);
        if (g == gehalten.cend()) {
            // Not known whether the bank has it: it waits for a run that can ask.
            ++e.zurueckgehalten;
            e.auslassen.insert(v.akId);
            continue;
        }
        // Storing the answer and dropping the note share one transaction, so a break leaves both
        // done or neither. An order the bank does not hold loses its note but is not put into
        // auslassen, so this run may send it under a new reference.
        TVXTransaction tx(GlobalDatabase);
        if (g->contains(v.referenz)) {
            online::HandleAuftragAntwort(antwort, v.akId, lauf);
            ++e.angenommen;
            e.auslassen.insert(v.akId);
        }
        VermerkLoeschen(v.akId);
        tx.Commit();
    }

    QString meldung;
    if (e.zurueckgehalten > 0)
        meldung = QStringLiteral("Der letzte Sendelauf wurde unterbrochen. Die Bank konnte nicht gefragt werden, welche seiner Aufträge sie schon "
                                 "angenommen hat: %1 Aufträge bleiben im Onlinecenter und werden erst gesendet, wenn die Bank das beantwortet hat.")
                      .arg(e.zurueckgehalten);
    // With 5 notes, 2 held back and 1 accepted, 3 are answered and the text reports 3 orders, 1
    // accepted and 2 to be sent now.
    const int beantwortet = e.gefragt - e.zurueckgehalten;
    if (beantwortet > 0) {
        const QString teil =
            e.angenommen == 0
                ? QStringLiteral("Der letzte Sendelauf wurde unterbrochen, bevor die Bank seine %1 Aufträge angenommen hatte; sie werden jetzt gesendet.")
                      .arg(beantwortet)
                : QStringLiteral("Der letzte Sendelauf wurde unterbrochen. Von seinen %1 Aufträgen hatte die Bank %2 schon angenommen; sie werden nicht "
                                 "noch einmal gesendet. %3 Aufträge hatte sie nicht, sie werden jetzt gesendet.")
                      .arg(beantwortet)
                      .arg(e.angenommen)
                      .arg(beantwortet - e.angenommen);
        meldung = meldung.isEmpty() ? teil : meldung + QStringLiteral("\r\n\r\n") + teil;
    }
    AddOnlineHistory(QString(), kProtokollAktion, meldung, e.zurueckgehalten > 0 ? QStringLiteral("Fehler") : QStringLiteral("Ok"));
    if (senke.zeile)
        senke.zeile(meldung);
    MsgBox(meldung, e.zurueckgehalten > 0 ? mtWarning : mtInformation, mbOk);
    // Held-back orders count against the run, even if the jobs sent after this succeed.
    if (e.zurueckgehalten > 0)
        lauf.alleOk = false;
    return e;
}

} // namespace px::payments
