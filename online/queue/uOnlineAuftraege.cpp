#include "online/queue/uOnlineAuftraege.h"

#include "online/dialogs/frmNeueMitteilung.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/uDzoSql.h"
#include "online/uBTBuilder.h"
#include "platform/Tresor.h"
#include "shell/dbfile/frmKursdienstZugang.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/global/uShellGlobals.h"

#include <memory>

namespace px::online {

namespace {

TDzoAusgangskorb* Ausgang() { return GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

bool Einstellen(tKeyValueBearbeitung& rq)
{
    TDzoAusgangskorb* korb = Ausgang();
    if (!korb)
        return false;
    rq.AddInteger(QStringLiteral("AkAktiv"), AkAktiv::Aktiv);
    rq.AddInteger(QStringLiteral("AkViewState"), 1);
    tKeyValueBearbeitung an;
    korb->KvbFunktion(rq, an);
    return an.GetIntegerDef(QStringLiteral("RC"), -1) == 0;
}

// The pending job of the kind goes first; rows holding received results stay.
bool KontoAuftrag(int kontoId, int vorgang, bool sofort)
{
    TDzoAusgangskorb* korb = Ausgang();
    if (!korb)
        return false;
    korb->DeleteOffeneByVorgangKonto(vorgang, kontoId);
    tKeyValueBearbeitung rq;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddInteger(QStringLiteral("Vorgang"), vorgang);
    if (sofort)
        rq.AddBoolean(QStringLiteral("DirektSenden"), true);
    rq.AddInteger(QStringLiteral("KontoId"), kontoId);
    return Einstellen(rq);
}

int Zahl(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    const int n = q->GetDataSet()->Eof() ? 0 : q->GetDataSet()->Field(0).AsInteger();
    q->Close();
    return n;
}

} // namespace

bool QueueKontostandAbfrage(int kontoId, bool sofort) { return KontoAuftrag(kontoId, AkVorgang::Saldo, sofort); }

bool QueueKontoAbfrage(int kontoId, bool sofort)
{
    TDzoKontoIntern* k = Konten();
    const bool nurSaldo = k && k->HasAbgleichArt(kontoId);
    return KontoAuftrag(kontoId, nurSaldo ? AkVorgang::Saldo : AkVorgang::Umsaetze, sofort);
}

bool QueueDepotAbfrage(int kontoId, bool sofort) { return KontoAuftrag(kontoId, AkVorgang::Depot, sofort); }

bool QueueBestandsabfrage(int kontoId, bool sofort) { return KontoAuftrag(kontoId, AkVorgang::Bestand, sofort); }

int GehalteneWertpapiere()
{
    if (!GlobalDatabase)
        return 0;
    return Zahl(QStringLiteral("SELECT Count(*) FROM (SELECT WertpapierID FROM DepotOrder GROUP BY WertpapierID "
                               "HAVING Abs(Sum(Nennwert)) > 0.000001) AS gehalten;"));
}

bool QueueKursAktualisierung(bool sofort)
{
    TDzoAusgangskorb* korb = Ausgang();
    if (!korb)
        return false;
    korb->DeleteVorgang200();
    // Only held securities count: the table also lists currencies, assets and insurances.
    const int gehalten = GehalteneWertpapiere();
    if (gehalten > 100)
        MsgBox(QStringLiteral("Sie haben mehr als 100 Wertpapiere angelegt,\r\ndie Aktualisierung umfasst allerdings ein maximale Anzahl von 100 "
                              "Wertpapieren, daher werden nicht alle Kurse aktualisiert werden."),
               mtInformation, mbOk);
    if (gehalten == 0) {
        MsgBox(QStringLiteral("Die Kursaktualisierung bezieht sich nur auf die im Depot existierenden Papiere.\r\nDa Sie bisher keine Positionen "
                              "in ihren Depots halten, wird die Kursaktualisierung nun abgebrochen."),
               mtInformation, mbOk);
        return false;
    }
    tKeyValueBearbeitung rq;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("KontoUnabhaengigNew"));
    rq.AddInteger(QStringLiteral("Vorgang"), AkVorgang::Kurse);
    if (sofort)
        rq.AddBoolean(QStringLiteral("DirektSenden"), true);
    return Einstellen(rq);
}

bool KursdienstZugangBereit()
{
    if (!shell::DatentresorSicherstellen()) {
        MsgBox(QStringLiteral("Die Zugangsdaten des Kursdienstes stehen im Datentresor dieser Datenbank, der nicht geöffnet werden "
                              "kann. Ohne sie ist keine Kursaktualisierung möglich."),
               mtWarning, mbOk);
        return false;
    }
    QString benutzer, kennwort;
    const bool gespeichert = online::KursdienstZugang(benutzer, kennwort) && !benutzer.trimmed().isEmpty();
    // A quote job still in the online centre did not go through, perhaps for its access.
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(), QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE Vorgang = :v"),
                        {entities::BindInt(QStringLiteral("v"), AkVorgang::Kurse)});
    const bool liegtNoch = q->GetDataSet()->RecordCount() > 0 && q->GetDataSet()->Field(0).AsInteger() > 0;
    q.reset();
    if (gespeichert && !liegtNoch)
        return true;
    const QString grund =
        gespeichert ? QStringLiteral("Die letzte Kursaktualisierung liegt noch unausgeführt im Onlinecenter. Bitte prüfen Sie Ihre "
                                     "Zugangsdaten für den Kursdienst.")
                    : QStringLiteral("Für die Kursaktualisierung meldet sich das Programm mit Ihren Zugangsdaten beim Kursdienst an. "
                                     "Bitte geben Sie sie ein.");
    const bool ok = shell::FrageKursdienstZugang(benutzer, kennwort, grund, shell::MainWindow());
    if (ok) {
        const int rc = online::SetKursdienstZugang(benutzer, kennwort);
        if (rc != platform::tresor::DT_OK) {
            MsgBox(QStringLiteral("Die Zugangsdaten konnten nicht im Datentresor gespeichert werden: ") + shell::DatentresorFehlerText(rc),
                   mtError, mbOk);
            kennwort.fill(QLatin1Char('\0'));
            return false;
        }
    }
    kennwort.fill(QLatin1Char('\0'));
    return ok;
}

bool QueueMitteilung(int kontoId, const QString& text)
{
    TDzoAusgangskorb* korb = Ausgang();
    if (!korb)
        return false;
    korb->DeleteVorgang10ByKonto(kontoId);
    tKeyValueBearbeitung rq;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddInteger(QStringLiteral("Vorgang"), AkVorgang::Nachricht);
    rq.AddInteger(QStringLiteral("KontoId"), kontoId);
    rq.AddString(QStringLiteral("VZweckA"), text.left(kMitteilungMax));
    rq.AddString(QStringLiteral("VZweckB"), QString());
    return Einstellen(rq);
}

bool QueueMitteilungAnBank(int kontoId)
{
    TDzoKontoIntern* k = Konten();
    if (!k)
        return false;
    if (!k->SupportsMELOrKDM(kontoId) &&
        MsgBox(QStringLiteral("Für dieses Konto und diese Zugangsart wird die Bankmitteilung nach unseren Informationen nicht unterstützt!\r\n"
                              "Möchten Sie trotzdem eine Bankmitteilung erstellen?"),
               mtConfirmation, mbYesNo) != mrYes)
        return false;
    TFormNeueMitteilung dlg(shell::MainWindow());
    dlg.SetKontoName(k->GetKontonameByID(kontoId));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return QueueMitteilung(kontoId, dlg.GetMitteilung());
}

bool ConfirmKontoKorbLoeschen(int kontoId)
{
    TDzoAusgangskorb* aus = Ausgang();
    auto* ein = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    if (!(aus && aus->HasAuftraegeByKonto(kontoId)) && !(ein && ein->HasEintraegeByKonto(kontoId)))
        return true;
    const QString name = Konten() ? Konten()->GetKontonameByID(kontoId) : QString();
    return MsgBox(QStringLiteral("Konto: ") + name + QStringLiteral("\r\nEs befinden sich Einträge für dieses Konto im Onlinecenter.\r\n"
                                                                     "Möchten Sie diese automatisch entfernen?"),
                  mtConfirmation, mbYesNo) == mrYes;
}

void DeleteKontoKorbDaten(int kontoId)
{
    TDzoAusgangskorb* aus = Ausgang();
    auto* ein = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    auto* temp = GlobalDzoAs<TDzoEingangskorbTemp>(GlobalDzo::EingangskorbTemp);
    auto* abg = GlobalDzoAs<TDzoEkAbgeglichen>(GlobalDzo::EkAbgeglichen);
    if (!aus || !GlobalDatabase)
        return;
    TVXTransaction tx(GlobalDatabase);
    aus->DeleteByKontoAkAktiv(kontoId);
    if (ein) {
        ein->DeleteMehrfachZwByKonto(kontoId);
        ein->DeleteByKonto(kontoId);
    }
    if (temp)
        temp->DeleteByKonto(kontoId);
    if (abg)
        abg->DeleteByKonto(kontoId);
    aus->DeleteByKonto(kontoId);
    tx.Commit();
    for (TBaseDzo* o : std::initializer_list<TBaseDzo*>{aus, GlobalDzoObject(GlobalDzo::AusgangskorbListe), ein, temp, abg})
        if (o)
            o->Refresh();
}

bool ConfirmRueckmeldungSenden()
{
    return MsgBox(QStringLiteral("Der Absender hat eine Rückmeldung angefordert die anzeigt,\r\ndass diese Transaktion durchgeführt wurde.\r\n"
                                 "Möchten Sie eine Rückmeldung versenden?"),
                  mtConfirmation, mbYesNo) == mrYes;
}

} // namespace px::online
