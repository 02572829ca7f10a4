#include "payments/collective/uSammler.h"

#include "online/answers/uAntwortHandler.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/ExceptionLog.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/uDzoSql.h"

#include <QLocale>
#include <QUuid>
#include <cmath>

namespace px::payments {

namespace {

TDzoAusgangskorb* Ausgang() { return GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); }

const QString kZuviele = QStringLiteral("Sie haben zuviele Einzelaufträge markiert.\r\nEs sind max. %1 Aufträge in einem Sammler erlaubt.");
const QString kNichtErstellen =
    QStringLiteral("Sie können nur Überweisungen oder Lastschriften des gleichen Ausgangskontos zu einem Sammler zusammenfassen!");
const QString kNichtHinzufuegen =
    QStringLiteral("Sie können nur Überweisungen oder Lastschriften des gleichen Ausgangskontos zu einem Sammler hinzufügen!");
const QString kWaehrung = QStringLiteral("Ein Sammler kann nur Aufträge einer Währung enthalten.\r\n"
                                         "Die markierten Aufträge lauten auf %1.");

// What the commands read of one outbox row.
struct TZeile {
    bool da = false;
    int akId = 0, vorgang = 0, kontoId = 0, sammlerId = 0, viewState = 0, aktiv = 0;
    QString waehrung;
};

TZeile Lies(TVXSqlBase* q, int akId)
{
    TZeile z;
    if (entities::OpenBound(q, QStringLiteral("SELECT AkID, Vorgang, KontoID, AkSammlerID, AkViewState, AkAktiv, AkBetragWK FROM Ausgangskorb "
                                              "WHERE AkID=:id;"),
                            {entities::BindInt(QStringLiteral("id"), akId)})) {
        const TVXDataSet* d = q->GetDataSet();
        z.da = true;
        z.akId = d->Field(0).AsInteger();
        z.vorgang = d->Field(1).AsInteger();
        z.kontoId = d->Field(2).AsInteger();
        z.sammlerId = d->Field(3).AsInteger();
        z.viewState = d->Field(4).AsInteger();
        z.aktiv = d->Field(5).AsInteger();
        z.waehrung = d->Field(6).AsString().trimmed();
        if (z.waehrung.isEmpty())
            z.waehrung = QStringLiteral("EUR");
    }
    q->Close();
    return z;
}

std::unique_ptr<TVXSqlBase> Abfrage() { return entities::NamedSql(GlobalDatabase, QStringLiteral("Sammler")); }

bool IstKopf(const TZeile& z)
{
    return z.da && z.akId == z.sammlerId && z.viewState != 0
           && (z.vorgang == AkVorgang::SammelUeberweisung || z.vorgang == AkVorgang::SammelLastschrift);
}

// The members' currency when it is one, else empty (with the currencies found in liste).
QString EineWaehrung(TVXSqlBase* q, const QList<int>& akIds, QStringList& liste)
{
    for (int id : akIds) {
        const TZeile z = Lies(q, id);
        if (z.da && !liste.contains(z.waehrung))
            liste << z.waehrung;
    }
    return liste.size() == 1 ? liste.first() : QString();
}

// The head's state from its members: 0 when one failed, else 4 when one is deferred, else 2.
void KopfZustand(TVXSqlBase* q, int kopf)
{
    int zustand = AkAktiv::Aktiv;
    if (entities::OpenBound(q, QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE (AkSammlerID=:s) AND (AkViewState=0) AND (AkID<>:s);"),
                            {entities::BindInt(QStringLiteral("s"), kopf)})) {
        const TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r) {
            const int a = d->FieldAt(r, 0).AsInteger();
            if (a == 0)
                zustand = 0;
            else if (a == 4 && zustand != 0)
                zustand = 4;
        }
    }
    q->Close();
    Ausgang()->SetAkAktivById(kopf, zustand);
}

// The orders become members of the head; its sum and state follow.
void Aufnehmen(TVXSqlBase* q, int kopf, const QList<int>& akIds)
{
    TDzoAusgangskorb* ak = Ausgang();
    for (int id : akIds) {
        if (id <= 0)
            continue;
        ak->SetAkViewStateById(id, 0);
        ak->SetAkSammlerIdById(id, kopf);
    }
    ak->UpdateSammlerSumme(kopf);
    KopfZustand(q, kopf);
}

// Sum and state after members changed; a head left without members goes. True when it is still there.
bool KopfNachfuehren(TVXSqlBase* q, int kopf)
{
    TDzoAusgangskorb* ak = Ausgang();
    if (ak->CountSammlerPositionen(kopf) == 0) {
        ak->DeleteWithSammler(kopf);
        return false;
    }
    ak->UpdateSammlerSumme(kopf);
    KopfZustand(q, kopf);
    return true;
}

TSammlerAntwort Antwort(TSammlerErgebnis e, int kopf = 0, const QString& text = QString())
{
    TSammlerAntwort a;
    a.ergebnis = e;
    a.kopfId = kopf;
    a.text = text;
    return a;
}

TSammlerAntwort Info(TSammlerErgebnis e, const QString& text, int kopf = 0)
{
    MsgBox(text, mtInformation, mbOk);
    return Antwort(e, kopf, text);
}

bool Bereit() { return GlobalDatabase && Ausgang(); }

const QString kKeineDatenbank = QStringLiteral("Es ist keine Datenbank geöffnet.");

} // namespace

TEinheitlich PruefeEinzelauftraege(const QList<int>& akIds)
{
    TEinheitlich e;
    if (akIds.isEmpty() || !Bereit())
        return e;
    auto q = Abfrage();
    bool erster = true;
    for (int id : akIds) {
        const TZeile z = Lies(q.get(), id);
        if (erster) {
            e.vorgang = z.vorgang;
            e.kontoId = z.kontoId;
            erster = false;
        }
        if (!z.da || (z.vorgang != AkVorgang::Ueberweisung && z.vorgang != AkVorgang::Lastschrift) || z.vorgang != e.vorgang
            || z.kontoId != e.kontoId || z.viewState == 0) {
            e.ok = false;
            return e;
        }
    }
    return e;
}

TSammlerAntwort SammlerErstellen(const QList<int>& akIds)
{
    if (akIds.isEmpty())
        return Antwort(TSammlerErgebnis::NichtsGewaehlt);
    if (!Bereit())
        return Info(TSammlerErgebnis::KopfFehlgeschlagen, kKeineDatenbank);
    if (akIds.size() > kMaxSammlerPositionen)
        return Info(TSammlerErgebnis::Zuviele, kZuviele.arg(kMaxSammlerPositionen));
    const TEinheitlich e = PruefeEinzelauftraege(akIds);
    if (!e.ok)
        return Info(TSammlerErgebnis::NichtEinheitlich, kNichtErstellen);
    auto q = Abfrage();
    QStringList waehrungen;
    const QString waehrung = EineWaehrung(q.get(), akIds, waehrungen);
    if (waehrung.isEmpty())
        return Info(TSammlerErgebnis::AndereWaehrung, kWaehrung.arg(waehrungen.join(QStringLiteral(", "))));
    const bool ueberweisung = e.vorgang == AkVorgang::Ueberweisung;
    const int kopfVorgang = ueberweisung ? AkVorgang::SammelUeberweisung : AkVorgang::SammelLastschrift;
    const QString text = ueberweisung ? QStringLiteral("Sammelüberweisung") : QStringLiteral("Sammellastschrift");
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    const bool unterstuetzt = konten && (ueberweisung ? konten->SupportsSUB(e.kontoId) : konten->SupportsSLA(e.kontoId));
    if (!unterstuetzt
        && MsgBox(QStringLiteral("Für dieses Konto und diese Zugangsart wird die ") + text
                      + QStringLiteral(" nach unseren Informationen nicht unterstützt!\r\nMöchten Sie trotzdem den Sammler erstellen?"),
                  mtConfirmation, mbYesNo)
               != mrYes)
        return Antwort(TSammlerErgebnis::Abgebrochen);

    TDzoAusgangskorb* ak = Ausgang();
    try {
        TVXTransaction tx(GlobalDatabase);
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddInteger(QStringLiteral("Vorgang"), kopfVorgang);
        r.AddInteger(QStringLiteral("KontoId"), e.kontoId);
        r.AddInteger(QStringLiteral("AkAktiv"), AkAktiv::Aktiv);
        r.AddString(QStringLiteral("AkEmpfName"), text);
        r.AddString(QStringLiteral("AkText"), text);
        r.AddString(QStringLiteral("AkBetragWaehrung"), waehrung);
        r.AddString(QStringLiteral("SammlerGuid"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        ak->KvbFunktion(r, a);
        const int kopf = a.GetIntegerDef(QStringLiteral("RC"), -1) == 0 ? a.GetIntegerDef(QStringLiteral("NewId"), 0) : 0;
        if (kopf <= 0) {
            tx.Rollback();
            const QString grund = a.GetString(QStringLiteral("RCText"));
            MsgBox(QStringLiteral("Der Sammler konnte nicht erstellt werden.\r\n") + grund, mtError, mbOk);
            return Antwort(TSammlerErgebnis::KopfFehlgeschlagen, 0, grund);
        }
        ak->SetAkSammlerIdById(kopf, kopf);
        Aufnehmen(q.get(), kopf, akIds);
        tx.Commit();
        return Antwort(TSammlerErgebnis::Ok, kopf);
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("TFormAusgangskorb.SammlerErstellen"));
        MsgBox(QStringLiteral("Der Sammler konnte nicht erstellt werden.\r\n") + QString::fromUtf8(ex.what()), mtError, mbOk);
        return Antwort(TSammlerErgebnis::KopfFehlgeschlagen, 0, QString::fromUtf8(ex.what()));
    }
}

TSammlerAntwort SammlerHinzufuegen(const QList<int>& akIds, const TSammlerWahl& waehle)
{
    if (akIds.isEmpty())
        return Antwort(TSammlerErgebnis::NichtsGewaehlt);
    if (!Bereit())
        return Info(TSammlerErgebnis::KeinSammler, kKeineDatenbank);
    const TEinheitlich e = PruefeEinzelauftraege(akIds);
    if (!e.ok)
        return Info(TSammlerErgebnis::NichtEinheitlich, kNichtHinzufuegen);
    const int kopf = waehle ? waehle(e.vorgang, e.kontoId) : ExecSammlerWahl(e.vorgang, e.kontoId);
    if (kopf <= 0)
        return Antwort(TSammlerErgebnis::Abgebrochen);
    auto q = Abfrage();
    const TZeile k = Lies(q.get(), kopf);
    const int passend = e.vorgang == AkVorgang::Ueberweisung ? AkVorgang::SammelUeberweisung : AkVorgang::SammelLastschrift;
    if (!IstKopf(k) || k.vorgang != passend || k.kontoId != e.kontoId)
        return Info(TSammlerErgebnis::KeinSammler, kNichtHinzufuegen, kopf);
    QStringList waehrungen;
    const QString waehrung = EineWaehrung(q.get(), akIds, waehrungen);
    if (waehrung != k.waehrung) {
        if (!waehrungen.contains(k.waehrung))
            waehrungen.prepend(k.waehrung);
        return Info(TSammlerErgebnis::AndereWaehrung, kWaehrung.arg(waehrungen.join(QStringLiteral(", "))), kopf);
    }
    TDzoAusgangskorb* ak = Ausgang();
    if (akIds.size() + ak->CountSammlerPositionen(kopf) > kMaxSammlerPositionen)
        return Info(TSammlerErgebnis::Zuviele, kZuviele.arg(kMaxSammlerPositionen), kopf);
    try {
        TVXTransaction tx(GlobalDatabase);
        Aufnehmen(q.get(), kopf, akIds);
        tx.Commit();
        return Antwort(TSammlerErgebnis::Ok, kopf);
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("TFormAusgangskorb.SammlerHinzufuegen"));
        return Info(TSammlerErgebnis::KeinSammler, QString::fromUtf8(ex.what()), kopf);
    }
}

int SammlerAufloesen(const QList<int>& akIds)
{
    if (akIds.isEmpty() || !Bereit())
        return 0;
    auto q = Abfrage();
    QList<int> koepfe;
    for (int id : akIds) {
        const TZeile z = Lies(q.get(), id);
        if (IstKopf(z))
            koepfe << z.akId;
    }
    if (koepfe.isEmpty())
        return 0;
    if (MsgBox(akIds.size() == 1 ? QStringLiteral("Soll der markierte Sammler in seine Einzelaufträge zerlegt werden?")
                                 : QStringLiteral("Sollen die markierten Sammler in ihre Einzelaufträge zerlegt werden?"),
               mtConfirmation, mbYesNo)
        != mrYes)
        return 0;
    TDzoAusgangskorb* ak = Ausgang();
    try {
        TVXTransaction tx(GlobalDatabase);
        for (int kopf : koepfe) {
            ak->SetAkViewStateBySammler(kopf, 1);
            ak->ClearSammlerZuordnung(kopf);
            ak->DeleteById(kopf);
        }
        tx.Commit();
        return int(koepfe.size());
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("TFormAusgangskorb.SammlerAufloesen"));
        MsgBox(QStringLiteral("Der Sammler konnte nicht aufgelöst werden.\r\n") + QString::fromUtf8(ex.what()), mtError, mbOk);
        return 0;
    }
}

namespace {

// The members given that really belong to the head.
QList<int> Mitglieder(TVXSqlBase* q, int kopf, const QList<int>& mitglieder)
{
    QList<int> out;
    for (int id : mitglieder) {
        const TZeile z = Lies(q, id);
        if (z.da && z.sammlerId == kopf && z.akId != kopf && z.viewState == 0)
            out << id;
    }
    return out;
}

} // namespace

namespace {

// The members of the head among those given, each changed by je in one transaction; then the
// head's sum and state, or the head deleted when no member is left.
TSammlerAntwort MitgliederAendern(int kopfId, const QList<int>& mitglieder, const std::function<void(int)>& je, const QString& kontext)
{
    auto q = Abfrage();
    const QList<int> echte = Mitglieder(q.get(), kopfId, mitglieder);
    if (echte.isEmpty())
        return Antwort(TSammlerErgebnis::KeinSammler, kopfId);
    try {
        TVXTransaction tx(GlobalDatabase);
        for (int id : echte)
            je(id);
        const bool bleibt = KopfNachfuehren(q.get(), kopfId);
        tx.Commit();
        return Antwort(TSammlerErgebnis::Ok, bleibt ? kopfId : 0);
    } catch (const std::exception& ex) {
        LogException(ex, kontext);
        return Info(TSammlerErgebnis::KeinSammler, QString::fromUtf8(ex.what()), kopfId);
    }
}

} // namespace

TSammlerAntwort SammlerEntfernen(int kopfId, const QList<int>& mitglieder)
{
    if (mitglieder.isEmpty())
        return Antwort(TSammlerErgebnis::NichtsGewaehlt, kopfId);
    if (kopfId <= 0 || !Bereit())
        return Antwort(TSammlerErgebnis::KeinSammler);
    return MitgliederAendern(
        kopfId, mitglieder,
        [](int id) {
            Ausgang()->SetAkSammlerIdById(id, 0);
            Ausgang()->SetAkViewStateById(id, 1);
        },
        QStringLiteral("TFormAusgangskorb.SammlerEntfernen"));
}

TSammlerAntwort LoeschePositionen(int kopfId, const QList<int>& mitglieder)
{
    if (mitglieder.isEmpty())
        return Antwort(TSammlerErgebnis::NichtsGewaehlt, kopfId);
    if (kopfId <= 0 || !Bereit())
        return Antwort(TSammlerErgebnis::KeinSammler);
    if (MsgBox(mitglieder.size() == 1 ? QStringLiteral("Soll der markierte Auftrag gelöscht werden?")
                                      : QStringLiteral("Sollen die markierten Aufträge gelöscht werden?"),
               mtConfirmation, mbYesNo)
        != mrYes)
        return Antwort(TSammlerErgebnis::Abgebrochen, kopfId);
    return MitgliederAendern(
        kopfId, mitglieder,
        [](int id) {
            online::DeleteAuftragBuchungen(id, true);
            Ausgang()->DeleteById(id);
        },
        QStringLiteral("TFormAusgangskorb.LoeschePositionen"));
}

void SetStatusPositionen(const QList<int>& mitglieder, int status)
{
    if (mitglieder.isEmpty() || !Bereit() || (status != AkAktiv::Aktiv && status != 4))
        return;
    try {
        TVXTransaction tx(GlobalDatabase);
        for (int id : mitglieder)
            Ausgang()->SetAkAktivUndSammler(id, status);
        tx.Commit();
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("TFormAusgangskorb.SetStatusPositionen"));
        MsgBox(QString::fromUtf8(ex.what()), mtError, mbOk);
    }
}

QString SammlerKopfText(int kopfId)
{
    if (kopfId <= 0 || !Bereit())
        return QString();
    TDzoAusgangskorb* ak = Ausgang();
    return QStringLiteral("Sammel-Auftrag für das Konto: \"") + ak->GetSammlerKontoname(kopfId) + QStringLiteral("\" mit dem Gesamtbetrag: ")
           + germanLocale().toString(std::fabs(ak->GetSammlerBetrag(kopfId)), 'f', 2) + FormatWaehrung(ak->GetSammlerBetragWK(kopfId), true);
}

} // namespace px::payments
