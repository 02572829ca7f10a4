/*
 * Carries out the collective-order commands of the online centre and books the result of a DTA
 * export. FuehreSammlerBefehlAus picks the collective-order function by the anchor's name and
 * hands back the head to show next. ExportiereDta first has the file written and, only when that
 * gave 0, goes through the orders in one transaction to update booking, protocol and outbox.
 */
#include "payments/outbox/uAusgangskorbSammler.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/uDzoSql.h"
#include "payments/dtaus/frmDta.h"
#include "shell/global/uShellGlobals.h"

#include <QLocale>
#include <cmath>
#include <memory>

namespace px::payments {

TSammlerFolge FuehreSammlerBefehlAus(const QString& anchor, const QList<int>& auswahl, int kopf, const QList<int>& mitglieder)
{
    // The head stays 0 for an unknown anchor and after dissolving, since then there is none to
    // show.
    TSammlerFolge f;
    if (anchor == QLatin1String("mSammlerErstellen"))
        f.kopf = SammlerErstellen(auswahl).kopfId;
    else if (anchor == QLatin1String("mSammlerHinzufuegen"))
        f.kopf = SammlerHinzufuegen(auswahl).kopfId;
    else if (anchor == QLatin1String("mSammlerAufloesen"))
        SammlerAufloesen(auswahl);
    else if (anchor == QLatin1String("mSammlerEntfernen"))
        f.kopf = SammlerEntfernen(kopf, mitglieder).kopfId;
    else if (anchor == QLatin1String("mSamEinzAufLoeschen"))
        f.kopf = LoeschePositionen(kopf, mitglieder).kopfId;
    else if (anchor == QLatin1String("mSamAuftragAktivieren") || anchor == QLatin1String("mSamAuftragZurueck")) {
        // A status change leaves the collective order itself in place, so the caller's head is
        // returned as it came.
        SetStatusPositionen(mitglieder, anchor == QLatin1String("mSamAuftragAktivieren") ? AkAktiv::Aktiv : AkAktiv::Wartend);
        f.kopf = kopf;
    }
    return f;
}

int ExportiereDta(int kontoId, bool lastschrift, const QList<int>& buchungen, const QList<int>& akIds, const QString& ordner)
{
    QStringList ids;
    for (int b : buchungen)
        ids << QString::number(b);
    // Any result but 0 returns before the first database change, so a cancelled or failed export
    // keeps its orders in the outbox.
    const int r = ExportDTA(ids, kontoId, lastschrift, shell::MainWindow(), ordner);
    if (r != 0 || !GlobalDatabase)
        return r;
    const QString aktion = lastschrift ? QStringLiteral("DTA-Export: Lastschrift") : QStringLiteral("DTA-Export: Überweisung");
    auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    TVXTransaction tx(GlobalDatabase);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // Entry i of both lists must belong to the same order; with 3 bookings and 2 outbox ids only
    // the first 2 pairs are handled.
    for (int i = 0; i < buchungen.size() && i < akIds.size(); ++i) {
        const bool buchung = entities::OpenBound(q.get(), QStringLiteral("SELECT BuchungID FROM Buchung WHERE BuchungID=:b;"),
                                                 {entities::BindInt(QStringLiteral("b"), buchungen.at(i))});
        q->Close();
        const bool zeile = entities::OpenBound(q.get(), QStringLiteral("SELECT AkKontoname, AkEmpfName, AkBetrag, AkBetragWK FROM Ausgangskorb WHERE AkID=:a;"),
                                               {entities::BindInt(QStringLiteral("a"), akIds.at(i))});
        // A pair whose booking or outbox row no longer exists is skipped without protocol entry,
        // and the rest still goes on to the commit.
        if (!buchung || !zeile) {
            q->Close();
            continue;
        }
        // The fields are copied before Close because q is used again for the UPDATE, and before
        // the row itself is deleted below.
        TVXDataSet* d = q->GetDataSet();
        const QString konto = d->Field(0).AsString(), empf = d->Field(1).AsString(), wk = d->Field(3).AsString();
        const double betrag = d->Field(2).AsFloat();
        q->Close();
        entities::ExecBound(q.get(), QStringLiteral("UPDATE Buchung SET Standort=:s WHERE BuchungID=:b;"),
                            {entities::BindInt(QStringLiteral("s"), Standort::Kursiv), entities::BindInt(QStringLiteral("b"), buchungen.at(i))});
        // The amount is noted without sign and with a decimal point: -12.5 becomes "12.50".
        AddOnlineHistory(konto, aktion, empf + QStringLiteral("\r\n") + QString::number(std::fabs(betrag), 'f', 2) + QLatin1Char(' ') + wk,
                         QStringLiteral("Ok"));
        if (korb)
            korb->DeleteById(akIds.at(i));
    }
    tx.Commit();
    return r;
}

} // namespace px::payments
