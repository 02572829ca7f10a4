#include "exchange/dta/uDTAImport.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uEntities.h"
#include "data/sql/uVXTransaction.h"
#include "exchange/common/uDateiKennung.h"
#include "payments/dtaus/uDTAObject.h"
#include "platform/RegularFile.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace px::exchange {

namespace {

constexpr double kDMJeEuro = 1.95583;

QString Tausender(double v, int dezimalen)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', dezimalen);
}

QString Summe(const payments::TDTAObject& dta)
{
    const std::int64_t cents = dta.IsEuro() ? dta.SumEUR() : dta.SumDM();
    return Tausender(double(cents) / 100.0, 2) + (dta.IsEuro() ? QStringLiteral(" Euro") : QStringLiteral(" DEM"));
}

// The signed euro amount of a payment: a debit file collects, a credit file pays.
double Betrag(const payments::TDTAObject& dta, const payments::RecSatzC& rec)
{
    double b = dta.IsEuro() ? rec.Betrag : rec.Betrag / kDMJeEuro;
    b = double(toCents(b)) / 100.0;
    return dta.IsLastschrift() ? b : -b;
}

QString KontoAngelegt(const QString& name)
{
    return QStringLiteral("Das Konto \"%1\" wurde erfolgreich angelegt.\r\nBitte vergessen Sie nicht, vor der Benutzung den Online-Zugang dazu "
                          "einzurichten!\r\n(Kontoverwaltung)")
        .arg(name);
}

int FindeKonto(bool online, const QString& blz, const QString& kontonr)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    for (const QString& nr : {kontonr, PadKontonummer10(kontonr)}) {
        const int id = online ? konten->FindOnlineKontoID(blz, nr, QStringLiteral("EUR")) : konten->FindOfflineKontoID(blz, nr, QStringLiteral("EUR"));
        if (id > 0)
            return id;
    }
    return 0;
}

// Lines of 27 characters joined and trimmed, as the booking's purpose holds them.
QString Zweck(const QStringList& zeilen, int von, int bis)
{
    QString z;
    for (int i = von; i < zeilen.size() && i < bis; ++i)
        z += zeilen[i].left(27).leftJustified(27, QLatin1Char(' '));
    return z.trimmed();
}

} // namespace

QString PadKontonummer10(const QString& kontonummer)
{
    const QString s = QStringLiteral("000000000") + kontonummer;
    return s.mid(kontonummer.size() - 1 < 0 ? 0 : kontonummer.size() - 1, 10);
}

QStringList DTAZweckZeilen(const payments::RecSatzC& rec)
{
    QStringList z;
    z << rec.Verwendungszweck;
    // Parts of 29 characters; the last may have lost its trailing blanks.
    const QString& e = rec.Erweiterungen;
    for (int p = 0; p + 2 <= e.size(); p += 29) {
        const QString teil = e.mid(p, 29);
        if (teil.startsWith(QLatin1String("02")))
            z << teil.mid(2).trimmed();
    }
    return z;
}

TDTAInfo LiesDTAInfo(payments::TDTAObject& dta, const QString& datei)
{
    TDTAInfo i;
    i.blz = i.kontonr = i.anzahl = i.summeBetrag = i.summeKontoNr = i.summeBLZ = QStringLiteral("-");
    if (dta.LoadFile(datei) != payments::dta::kOk) {
        i.fehler = dta.ErrorText().isEmpty() ? payments::dta::FehlerText(dta.ErrorCode()) : dta.ErrorText();
        i.info = i.fehler;
        i.header = QStringLiteral("Informationen zur DTA-Datei konnten nicht ermittelt werden.");
        return i;
    }
    i.gueltig = true;
    i.summeBetrag = Summe(dta);
    i.blz = dta.BLZ();
    i.kontonr = dta.Kontonummer();
    i.summeKontoNr = Tausender(double(dta.SumKontonummern()), 0);
    i.summeBLZ = Tausender(double(dta.SumBLZ()), 0);
    i.info = QStringLiteral("Die Diskette wurde am %1 erstellt.").arg(formatDate(dta.FileDate()));
    i.anzahl = QString::number(dta.GetCount());
    i.header = (dta.IsLastschrift() ? QStringLiteral("Last") : QStringLiteral("Gut")) +
               QStringLiteral("schriften für das folgende Konto wurden in der DTA-Datei gefunden:");
    const QString nr = dta.Kontonummer().trimmed(), blz = dta.BLZ().trimmed();
    if (nr.isEmpty() || blz.isEmpty() || nr == QLatin1String("0") || blz == QLatin1String("0"))
        return i;
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    i.kontoId = FindeKonto(true, blz, nr);
    if (i.kontoId > 0) {
        i.kontoname = konten->GetKontonameByID(i.kontoId);
        return i;
    }
    if (const int offline = FindeKonto(false, blz, nr); offline > 0) {
        i.offlineHinweis = QStringLiteral("Das Konto existiert bereits mit dem Kontonamen \"%1\" als Offline-Konto.\r\n\r\n"
                                          "Bitte aktivieren Sie vor einem DTA-Import den OnlineZugang unter \"Wechseln zu/Kontoverwaltung\"!")
                               .arg(konten->GetKontonameByID(offline));
        i.gueltig = false;
    }
    return i;
}

QString DTAZusammenfassung(const payments::TDTAObject& dta, const QString& kontoname)
{
    return QStringLiteral("%1 %2 über zusammen %3 werden in das Konto \"%4\" gebucht.\r\n"
                          "Die Aufträge werden zurückgestellt in den Ausgangskorb gelegt; Sie geben sie im Online-Center frei.\r\n\r\n"
                          "Soll die DTA-Datei jetzt importiert werden?")
        .arg(dta.GetCount())
        .arg(dta.IsLastschrift() ? QStringLiteral("Lastschriften") : QStringLiteral("Gutschriften"), Summe(dta), kontoname);
}

TImportErgebnis ImportiereDTA(const payments::TDTAObject& dta, int kontoId, const std::function<void(int)>& fortschritt,
                              const QString& fingerabdruck)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    const QString kontoname = konten->GetKontonameByID(kontoId);
    const int vorgang = dta.IsLastschrift() ? AkVorgang::Lastschrift : AkVorgang::Ueberweisung;
    const double tag = std::floor(dta.FileDate());

    // Payees of this attempt by name and bank pair: a second payment to them changes nothing there.
    QHash<QString, int> empfaenger;
    // The payments in file order on the file's day, however many there are.
    TTagesVersatz versatz;
    TImportSchritte s;
    s.anzahl = dta.GetCount();
    s.fortschritt = fortschritt;
    s.start = [&] {
        empfaenger.clear();
        versatz.Clear();
    };
    s.buche = [&](int k, QString& grund) {
        const payments::RecSatzC rec = dta.GetItem(k);
        const double datum = versatz.Naechster(tag);
        const double betrag = Betrag(dta, rec);
        const QString name = OhneSteuerzeichen(rec.Name).trimmed();
        const QString schluessel = name + QChar(1) + rec.BLZ + QChar(1) + rec.Kontonummer;
        int adressId = empfaenger.value(schluessel, -1);
        if (adressId < 0) {
            QString blz = rec.BLZ, nr = rec.Kontonummer, gefunden;
            bool eigenes = false;
            int buchungId = 0;
            adressen->FindOrCreateEmpfaenger(false, true, true, name, blz, nr, eigenes, adressId, buchungId, gefunden);
            if (adressId <= 0 && !name.isEmpty())
                adressId = adressen->GetAdressIDByName(name, true);
            empfaenger.insert(schluessel, adressId);
        }
        const QStringList zeilen = DTAZweckZeilen(rec);

        tKeyValueBearbeitung rq, an;
        rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddBoolean(QStringLiteral("Import"), true);
        rq.AddInteger(QStringLiteral("KontoId"), kontoId);
        rq.AddString(QStringLiteral("Inhaberkontoname"), kontoname);
        rq.AddString(QStringLiteral("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(datum));
        rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(datum));
        rq.AddInteger(QStringLiteral("EmpfAdressID"), std::max(adressId, 0));
        rq.AddString(QStringLiteral("EmpfBLZ"), rec.BLZ);
        rq.AddString(QStringLiteral("EmpfKontonummer"), rec.Kontonummer);
        rq.AddString(QStringLiteral("Empfaenger"), name);
        const QString zweckA = Zweck(zeilen, 0, 8), zweckB = Zweck(zeilen, 8, 16);
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), zweckA);
        rq.AddString(QStringLiteral("Verwendungszweck9bis16"), zweckB);
        rq.AddString(QStringLiteral("BetragEur"), tKeyValueBearbeitung::FloatToText(betrag));
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddInteger(QStringLiteral("Standort"), Standort::Real);
        rq.AddInteger(QStringLiteral("Art"), 8);
        buchungen->ExecuteAktion(rq, an);
        if (!AntwortOk(an, grund))
            return false;

        tKeyValueBearbeitung ar, aa;
        ar.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        ar.AddInteger(QStringLiteral("Vorgang"), vorgang);
        ar.AddInteger(QStringLiteral("KontoId"), kontoId);
        ar.AddInteger(QStringLiteral("BuchungID"), an.GetIntegerDef(QStringLiteral("BuchungID"), 0));
        ar.AddFloat(QStringLiteral("AkDatum"), tag);
        ar.AddInteger(QStringLiteral("AkAktiv"), AkAktiv::Zurueckgestellt);
        // The order's own account fields come from the account itself; the keys are the outbox's
        // (a key spelt otherwise is not read: the order would lack the bank code and purpose lines 9-16).
        ar.AddString(QStringLiteral("AkEmpfName"), name);
        ar.AddString(QStringLiteral("AkEmpfBlz"), rec.BLZ);
        ar.AddString(QStringLiteral("AkEmpfKtoNr"), rec.Kontonummer);
        ar.AddFloat(QStringLiteral("AkBetrag"), betrag);
        ar.AddString(QStringLiteral("AkBetragWaehrung"), QStringLiteral("EUR"));
        ar.AddString(QStringLiteral("VZweckA"), zweckA);
        ar.AddString(QStringLiteral("VZweckB"), zweckB);
        korb->KvbFunktion(ar, aa);
        return AntwortOk(aa, grund);
    };
    s.ende = [&] {
        KontoNeuBerechnen(kontoId, tag);
        if (!fingerabdruck.isEmpty())
            DateiMerken(kontoId, fingerabdruck);
    };
    return FuehreImportAus(s);
}

int DTAKontoAnlegen(const payments::TDTAObject& dta, const QString& kontoname, bool* neu)
{
    if (neu)
        *neu = false;
    const QString name = kontoname.trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Da dieses Konto noch nicht im Programm existiert, muss es zuerst erstellt werden.\r\n"
                              "Geben Sie nun bitte den Namen für das Konto ein.\r\n\r\n"
                              "Wählen Sie bitte nach dem Import noch die korrekte Online-Zugangsart unter \"Wechseln zu/Kontoverwaltung\"!"),
               mtInformation, mbOk);
        return 0;
    }
    const QString blz = dta.BLZ().trimmed();
    QString nr = dta.Kontonummer().trimmed();
    if (nr.size() < 10 &&
        MsgBox(QStringLiteral("Da das DTA-Format führende Nullen von Kontonummern nicht übermittelt,\r\n"
                              "ist es evtl. notwenig, dass diese nachgetragen werden.\r\n"
                              "Muss Ihre Kontonummer führenden Nullen ausweisen?\r\n"
                              "Wenn Sie auf \"Ja\" klicken, dann wird die Kontonummer mit führenden\r\n"
                              "Nullen aufgefüllt, ansonsten nicht."),
               mtConfirmation, mbYesNo) == mrYes)
        nr = PadKontonummer10(nr);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (const int id = konten->FindOnlineKontoID(blz, nr, QStringLiteral("EUR")); id > 0)
        return id;
    // The file's owner as an own address without bank data.
    QString keineBlz, keineNr, gefunden;
    bool eigenes = true;
    int inhaber = 0, buchung = 0;
    const QString besitzer = dta.Name().trimmed();
    GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)->FindOrCreateEmpfaenger(false, false, true, besitzer, keineBlz, keineNr, eigenes, inhaber, buchung, gefunden);
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddBoolean(QStringLiteral("Import"), true);
    rq.AddInteger(QStringLiteral("KontoTyp"), KontoTyp::Girokonto);
    rq.AddString(QStringLiteral("KontoNr"), nr);
    rq.AddString(QStringLiteral("Blz"), blz);
    rq.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
    rq.AddString(QStringLiteral("KontoName"), name);
    rq.AddString(QStringLiteral("Inhaber"), besitzer);
    rq.AddInteger(QStringLiteral("AdressId1"), std::max(inhaber, 0));
    rq.AddInteger(QStringLiteral("ZugangsArt"), 0);
    konten->ExecuteAktion(rq, an);
    const int id = an.GetIntegerDef(QStringLiteral("NewId"), 0);
    if (an.GetIntegerDef(QStringLiteral("RC"), -1) != 0 || id <= 0) {
        MsgBox(QStringLiteral("Das Konto \"%1\" wurde nicht angelegt (%2).\r\nMöglicherweise existiert bereits ein Konto dieser Art.")
                   .arg(name, an.GetString(QStringLiteral("RCText"))),
               mtWarning, mbOk);
        return 0;
    }
    if (neu)
        *neu = true;
    else
        MsgBox(KontoAngelegt(name), mtInformation, mbOk);
    if (auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
        berichte->AddKontoToBlock(false, id);
    return id;
}

bool DTADateiImportieren(const QString& datei, const QString& kontoname, bool mitFortschritt, const std::function<void(int)>& fortschritt)
{
    payments::TDTAUeberweisung dta;
    const TDTAInfo info = LiesDTAInfo(dta, datei);
    if (!info.offlineHinweis.isEmpty()) {
        MsgBox(info.offlineHinweis, mtInformation, mbOk);
        return false;
    }
    if (!info.gueltig) {
        MsgBox(info.fehler.isEmpty() ? QStringLiteral("Bitte wählen Sie erst eine gültige DTA-Datei aus.") : info.fehler, mtWarning, mbOk);
        return false;
    }
    if (info.kontoId <= 0 && kontoname.trimmed().isEmpty()) {
        DTAKontoAnlegen(dta, kontoname);
        return false;
    }
    // The summary names the account the payments go to, also one that is still to be created.
    if (MsgBox(DTAZusammenfassung(dta, info.kontoId > 0 ? info.kontoname : kontoname.trimmed()), mtConfirmation, mbYesNo) != mrYes)
        return false;
    QByteArray inhalt;
    QString grund;
    if (!platform::readRegularFile(datei, payments::dta::kMaxDateiGroesse, inhalt, grund)) {
        MsgBox(grund, mtWarning, mbOk);
        return false;
    }
    const QString fp = DateiFingerabdruck(inhalt);
    if (info.kontoId > 0 && !DateiErneutImportieren(info.kontoId, fp, datei))
        return false;
    // A new account and its bookings and orders commit together: a run that ends early leaves
    // neither, and the next one creates the account again.
    TVXTransaction tx(GlobalDatabase);
    bool neu = false;
    const int kontoId = info.kontoId > 0 ? info.kontoId : DTAKontoAnlegen(dta, kontoname, &neu);
    if (kontoId <= 0)
        return false;
    std::function<void(int)> f = fortschritt;
    if (mitFortschritt) {
        shell::ShowFortschritt(QStringLiteral("DTA-Import läuft..."), QString(), 0, dta.GetCount());
        f = [fortschritt](int pos) {
            shell::SetFortschrittPos(pos);
            if (fortschritt)
                fortschritt(pos);
        };
    }
    TImportErgebnis erg;
    try {
        erg = ImportiereDTA(dta, kontoId, f, fp);
    } catch (...) {
        if (mitFortschritt)
            shell::HideFortschritt();
        throw;
    }
    if (mitFortschritt)
        shell::HideFortschritt();
    // An account made for a file none of whose payments could be booked is not kept.
    if (neu && erg.gebucht == 0) {
        tx.Rollback();
        MsgBox(erg.Zusammenfassung() + QStringLiteral("\r\nDas Konto \"%1\" wurde daher nicht angelegt.").arg(kontoname.trimmed()), mtWarning, mbOk);
        return false;
    }
    tx.Commit();
    if (neu)
        MsgBox(KontoAngelegt(kontoname.trimmed()), mtInformation, mbOk);
    MsgBox(erg.Zusammenfassung() + (erg.gebucht > 0 ? QStringLiteral("\r\nDie Aufträge liegen zurückgestellt im Ausgangskorb.") : QString()),
           erg.Erfolg() ? mtInformation : mtWarning, mbOk);
    return erg.Erfolg();
}

} // namespace px::exchange
