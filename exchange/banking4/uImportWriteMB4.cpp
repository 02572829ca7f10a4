#include "exchange/banking4/uImportWriteMB4.h"

#include "exchange/mobile/uAuftragZurueckgestellt.h"

#include "base/CalendarDates.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "platform/Registry.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/main/uMainCommands.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace px::exchange {

namespace {

const QString kBanking4Key = kProductKey + QStringLiteral("\\Banking4");
const QString kKeine = QStringLiteral("Keine");
const QString kUnbekannt = QStringLiteral("Unbekannt");

std::unique_ptr<TImportWriteMB4>& Instanz()
{
    static std::unique_ptr<TImportWriteMB4> i;
    return i;
}

double Betrag(const QString& text, const QString& waehrung)
{
    const double b = StrToFloatDefTS(text.trimmed(), 0);
    return waehrung.trimmed() == QLatin1String("DEM") ? DMInEuro(b) : b;
}

int Empfaenger(const QString& name, const QString& blz, const QString& nr)
{
    const QString n = OhneSteuerzeichen(name).trimmed();
    if (n.isEmpty())
        return 0;
    QString b = blz.trimmed(), k = nr.trimmed(), gefunden;
    bool eigenes = false;
    int adressId = 0, buchungId = 0;
    auto* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    a->FindOrCreateEmpfaenger(false, false, true, n, b, k, eigenes, adressId, buchungId, gefunden);
    if (adressId <= 0)
        adressId = a->GetAdressIDByName(n, false);
    return std::max(adressId, 0);
}

QString Zweck(const QStringList& zeilen, int von, int bis)
{
    QString z;
    for (int i = von; i < bis && i < zeilen.size(); ++i)
        z += RemoveQuotes(zeilen[i]);
    return OhneSteuerzeichen(z);
}

} // namespace

QString Banking4KitOrdner() { return platform::regReadString(platform::RegRoot::LocalMachine, kBanking4Key, QStringLiteral("Kitordner")); }

void SetBanking4KitOrdner(const QString& ordner)
{
    platform::regWriteString(platform::RegRoot::LocalMachine, kBanking4Key, QStringLiteral("Kitordner"), ordner);
}

double Banking4Datum(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return 0;
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? toDayNumber(d) : 0;
}

struct TImportWriteMB4::TKontoDaten {
    platform::Banking4Konto konto;
    QString uebersprungen;
    bool pkt = false;
    bool umsaetzeGelesen = false;
    platform::Banking4Saldo saldo;
    QList<platform::Banking4Umsatz> umsaetze;
    QList<double> valuta, buchung;
    QList<platform::Banking4Transfer> transfers;
};

TImportWriteMB4::TImportWriteMB4(int version) : m_version(version), m_kit(Banking4KitOrdner())
{
    const QString v = QString::number(version);
    if (!m_kit.Laden(version)) {
        MsgBox(QStringLiteral("Das Importmodul der Mirondo Banking ") + v + QStringLiteral(" Software ") + QStringLiteral("konnte nicht geladen werden. ") +
                   QStringLiteral("\r\n") + QStringLiteral("Bitte prüfen Sie, ob die Mirondo Software korrekt installiert ist.") + QStringLiteral("\r\n") +
                   QStringLiteral("Führen Sie ggf. ein Online-Update der Mirondo Software durch.") +
                   (m_kit.Fehler().isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + m_kit.Fehler()),
               mtInformation, mbOk);
        return;
    }
    const int rc = m_kit.Initialize(m_benutzer);
    if (rc == 0) {
        m_bereit = true;
        return;
    }
    m_benutzer.clear();
    if (rc == 2) {
        MsgBox(QStringLiteral("Mirondo Banking ") + v + QStringLiteral(" ist nicht installiert"), mtInformation, mbOk);
        m_kit.Terminate();
    }
    MsgBox(QStringLiteral("Es konnten keine Benutzerinformationen aus Mirondo Banking ") + v + QStringLiteral("\r\n") + QStringLiteral("übertragen werden."),
           mtInformation, mbOk);
}

TImportWriteMB4::~TImportWriteMB4()
{
    if (m_kit.Geladen()) {
        if (m_angemeldet)
            m_kit.Logout();
        m_kit.Terminate();
        m_kit.Entladen();
    }
}

int TImportWriteMB4::Login(const QString& benutzer, const QString& kennwort, int kategorieModus, double startDatum)
{
    if (!m_bereit)
        return 0;
    if (std::floor(startDatum) > todayDayNumber()) {
        MsgBox(QStringLiteral("Bitte wählen Sie Startdatum, welches vor \"Heute\" liegt."), mtInformation, mbOk);
        return 1;
    }
    m_kategorieModus = kategorieModus;
    m_startDatum = std::floor(startDatum);
    if (m_kit.Login(benutzer, kennwort) != 0) {
        m_kit.Logout();
        m_angemeldet = false;
        return 0;
    }
    m_angemeldet = true;
    m_konten.clear();
    m_kit.BankAccount(m_konten);
    if (m_konten.isEmpty()) {
        const QString v = QString::number(m_version);
        MsgBox(QStringLiteral("In der Mirondo Banking ") + v + QStringLiteral(" Software sind keine Konten") + QStringLiteral("\r\n") +
                   QStringLiteral("angelegt. Aus diesem Grund können auch keine Daten") + QStringLiteral("\r\n") + QStringLiteral("übernommen werden.") +
                   QStringLiteral("\r\n\r\n") + QStringLiteral("Bitte prüfen Sie, ob die Mirondo Banking Software") + QStringLiteral("\r\n") +
                   QStringLiteral("korrekt installiert ist. Führen Sie ggf. ein Online-") + QStringLiteral("\r\n") +
                   QStringLiteral("Update der Mirondo Software durch."),
               mtInformation, mbOk);
        return 1;
    }
    return 2;
}

bool TImportWriteMB4::Lesen(QList<TKontoDaten>& konten, QString& datumFehler)
{
    const QString v = QString::number(m_version);
    auto* kontoDzo = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    for (const platform::Banking4Konto& kk : m_konten) {
        TKontoDaten k;
        k.konto = kk;
        const QString name = kk.name;
        const QString waehrung = kk.waehrung.trimmed();
        bool zahl = false;
        const qint64 blz = kk.blz.trimmed().toLongLong(&zahl);
        if (kontoDzo->ExistsBLZKonto(zahl ? blz : 0, kk.kontonummer.trimmed()))
            k.uebersprungen = QStringLiteral("Das Konto ") + name + QStringLiteral(" existiert bereits.") + QStringLiteral("\r\n") +
                              QStringLiteral("Um es importieren zu können, müssen Sie es zuerst löschen.");
        else if (waehrung == QLatin1String("DEM"))
            k.uebersprungen = QStringLiteral("Das Konto ") + name + QStringLiteral(" wird nicht in EUR geführt.") + QStringLiteral("\r\n") +
                              QStringLiteral("Bitte stellen Sie es zuerst in Ihrer Mirondo Banking ") + v + QStringLiteral(" auf EUR um.");
        else if (waehrung != QLatin1String("EUR") && waehrung != QLatin1String("PKT"))
            k.uebersprungen = QStringLiteral("Das Konto ") + name + QStringLiteral(" benutzt eine nicht unterstützte Währung.") + QStringLiteral("\r\n") +
                              QStringLiteral("Diese Konto wird deshalb beim Import übersprungen.");
        k.pkt = waehrung == QLatin1String("PKT");
        if (k.uebersprungen.isEmpty() && !k.pkt) {
            QList<platform::Banking4Umsatz> alle;
            const int rc = m_kit.Turnover(kk.blz, kk.kontonummer, k.saldo, alle);
            k.umsaetzeGelesen = rc == 0 && !k.saldo.datum.trimmed().isEmpty();
            if (k.umsaetzeGelesen) {
                for (const platform::Banking4Umsatz& u : alle) {
                    // Every date is checked before anything is written.
                    // The value date's message has a blank line, the booking date's none.
                    auto ungueltig = [&](const QString& datum, const QString& umbruch) {
                        datumFehler = QStringLiteral("Überprüfen Sie bitte die Datumswerte in Mirondo Banking ") + v + umbruch +
                                      QStringLiteral("Es wurde ein nicht gültiges Datum übermittelt: ") + datum + QStringLiteral("\r\n") +
                                      QStringLiteral("Der Import wird an dieser Stelle abgebrochen.");
                        return false;
                    };
                    const double valuta = Banking4Datum(u.valuta);
                    if (valuta <= 0)
                        return ungueltig(u.valuta, QStringLiteral("\r\n\r\n"));
                    const double buchung = Banking4Datum(u.buchungsdatum);
                    if (buchung <= 0)
                        return ungueltig(u.buchungsdatum, QStringLiteral("\r\n"));
                    if (valuta < m_startDatum)
                        continue;
                    k.umsaetze << u;
                    k.valuta << valuta;
                    k.buchung << buchung;
                }
            }
            m_kit.Transfer(kk.blz, kk.kontonummer, k.transfers);
        }
        konten << k;
    }
    return true;
}

bool TImportWriteMB4::ImportiereKonto(TKontoDaten& k, QStringList& meldungen, bool& termine)
{
    auto* kontoDzo = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* kategorien = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    auto* termineDzo = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);

    const QString name = OhneSteuerzeichen(RemoveQuotes(k.konto.name)).trimmed();
    const int nUmsaetze = int(k.umsaetze.size());
    const bool eroeffnung = !k.pkt && k.umsaetzeGelesen;
    const int erstesTransfer = 1 + nUmsaetze + (eroeffnung ? 1 : 0);
    const int nTransfers = k.pkt ? 0 : int(k.transfers.size());
    int kontoId = 0;
    bool baumGeloescht = m_baumGeloescht;
    bool termineImLauf = false;
    QHash<qint64, int> tage;
    QList<double> gebuchteValuta;
    qint64 summeBisMorgen = 0;
    const double morgen = todayDayNumber() + 1;

    auto versatz = [&](double datum) {
        const int n = ++tage[qint64(std::floor(datum))];
        return n < 9000 ? n * 0.0001 : 0.9 + std::min(n - 9000, 99999) * 0.000001;
    };

    TImportSchritte s;
    s.anzahl = erstesTransfer + nTransfers;
    s.start = [&] {
        kontoId = 0;
        baumGeloescht = m_baumGeloescht;
        termineImLauf = false;
        tage.clear();
        summeBisMorgen = 0;
    };
    s.abhaengige = [&](int i) {
        QList<int> l;
        if (i == 0)
            for (int j = 1; j < s.anzahl; ++j)
                l << j;
        return l;
    };
    s.buche = [&](int i, QString& grund) {
        if (i == 0) {
            const QString inhaber = OhneSteuerzeichen(k.konto.inhaber).trimmed();
            tKeyValueBearbeitung rq, an;
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            rq.AddBoolean(QStringLiteral("Import"), true);
            rq.AddInteger(QStringLiteral("KontoTyp"), k.pkt ? 601 : 101);
            rq.AddString(QStringLiteral("KontoNr"), OhneSteuerzeichen(k.konto.kontonummer).trimmed());
            rq.AddString(QStringLiteral("Blz"), OhneSteuerzeichen(k.konto.blz).trimmed());
            rq.AddString(QStringLiteral("KontoWaehrung"), k.pkt ? QStringLiteral("PKT") : QStringLiteral("EUR"));
            rq.AddString(QStringLiteral("KontoName"), name);
            rq.AddString(QStringLiteral("Inhaber"), inhaber);
            rq.AddInteger(QStringLiteral("AdressId1"), Empfaenger(inhaber, QString(), QString()));
            rq.AddInteger(QStringLiteral("ZugangsArt"), 0);
            kontoDzo->ExecuteAktion(rq, an);
            const int rc = an.GetIntegerDef(QStringLiteral("RC"), 0);
            kontoId = an.GetIntegerDef(QStringLiteral("NewId"), 0);
            if (rc != 0 || kontoId <= 0) {
                grund = an.GetString(QStringLiteral("RCText"));
                return false;
            }
            berichte->AddKontoToBlock(false, kontoId);
            return true;
        }
        auto buchung = [&](tKeyValueBearbeitung& rq) {
            rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
            rq.AddBoolean(QStringLiteral("Import"), true);
            rq.AddInteger(QStringLiteral("KontoId"), kontoId);
            rq.AddString(QStringLiteral("Inhaberkontoname"), name);
            rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        };
        if (i <= nUmsaetze) {
            const platform::Banking4Umsatz& u = k.umsaetze[i - 1];
            const double off = versatz(k.valuta[i - 1]);
            const double valuta = k.valuta[i - 1] + off, datum = k.buchung[i - 1] + off;
            QString kat = RemoveQuotes(u.kategorie).trimmed(), unter = RemoveQuotes(u.unterkategorie).trimmed();
            QString kategorie1 = kKeine;
            int kategorieId = 0;
            if ((m_kategorieModus == 1 || m_kategorieModus == 2) && !(kat.isEmpty() && unter.isEmpty())) {
                if (kat.isEmpty())
                    std::swap(kat, unter);
                if (m_kategorieModus == 2 && !baumGeloescht) {
                    kategorien->DeleteBaum(1);
                    shell::ClearBaumZuordnung(1);
                    baumGeloescht = true;
                }
                kategorieId = kategorien->FindOrCreateKategoriePfad(kat, unter);
                kategorie1 = !unter.isEmpty() ? unter : kat;
            }
            const QString empf = OhneSteuerzeichen(RemoveQuotes(u.empfaenger)).trimmed();
            const double betrag = Betrag(u.betrag, u.waehrung);
            tKeyValueBearbeitung rq, an;
            buchung(rq);
            rq.AddInteger(QStringLiteral("Standort"), Standort::Real);
            rq.AddInteger(QStringLiteral("Art"), 14);
            rq.AddInteger(QStringLiteral("EmpfAdressID"), Empfaenger(empf, QString(), QString()));
            rq.AddString(QStringLiteral("Empfaenger"), empf.isEmpty() ? kUnbekannt : empf);
            rq.AddString(QStringLiteral("Kategorie1"), kategorie1);
            rq.AddInteger(QStringLiteral("KategorieID1"), kategorieId);
            rq.AddString(QStringLiteral("Verwendungszweck1bis8"), Zweck(u.zweck, 0, 8));
            rq.AddString(QStringLiteral("Verwendungszweck9bis16"), Zweck(u.zweck, 8, 14));
            rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(valuta));
            rq.AddString(QStringLiteral("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(datum));
            rq.AddString(QStringLiteral("BetragEur"), tKeyValueBearbeitung::FloatToText(betrag));
            rq.AddString(QStringLiteral("Vorgang"), OhneSteuerzeichen(u.text).trimmed());
            buchungen->ExecuteAktion(rq, an);
            if (!AntwortOk(an, grund))
                return false;
            if (valuta < morgen)
                summeBisMorgen += toCents(betrag);
            return true;
        }
        if (eroeffnung && i == nUmsaetze + 1) {
            double erster = 0;
            for (double d : k.buchung)
                erster = erster <= 0 ? d : std::min(erster, d);
            // Before the earliest turnover, so that every imported turnover follows it.
            const double datum = (erster > 0 ? erster : m_startDatum) - 1;
            const double saldo = Betrag(k.saldo.betrag, k.saldo.waehrung);
            tKeyValueBearbeitung rq, an;
            buchung(rq);
            rq.AddString(QStringLiteral("BetragEur"), tKeyValueBearbeitung::FloatToText(double(toCents(saldo) - summeBisMorgen) / 100.0));
            rq.AddInteger(QStringLiteral("Art"), 4);
            rq.AddInteger(QStringLiteral("Standort"), Standort::Real);
            rq.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Eröffnungssaldo (Mirondo Import)"));
            rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(datum));
            rq.AddString(QStringLiteral("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(datum));
            rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Eröffnungssaldo"));
            rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
            rq.AddString(QStringLiteral("Empfaenger"), kUnbekannt);
            rq.AddString(QStringLiteral("Kategorie1"), kKeine);
            rq.AddInteger(QStringLiteral("KategorieID1"), 0);
            buchungen->ExecuteAktion(rq, an);
            return AntwortOk(an, grund);
        }
        const platform::Banking4Transfer& t = k.transfers[i - erstesTransfer];
        const double betrag = -Betrag(t.betrag, t.waehrung);
        const double ausf = Banking4Datum(t.ausfuehrungsDatum), erst = Banking4Datum(t.erstesDatum);
        if (erst > 0)
            return true; // not taken over
        const QString empf = OhneSteuerzeichen(RemoveQuotes(t.name)).trimmed();
        const QString blz = OhneSteuerzeichen(t.blz).trimmed(), nr = OhneSteuerzeichen(t.kontonummer).trimmed();
        const int adressId = Empfaenger(empf, blz, nr);
        if (ausf > 0) {
            tKeyValueBearbeitung rq, an;
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            rq.AddFloat(QStringLiteral("EndDatum"), 0);
            rq.AddInteger(QStringLiteral("Vorlaufzeit"), ObjUser().GetVorlauf());
            rq.AddBoolean(QStringLiteral("WocheMonat"), false);
            rq.AddInteger(QStringLiteral("Turnus"), 0);
            rq.AddBoolean(QStringLiteral("Extern"), false);
            rq.AddInteger(QStringLiteral("KontoID"), kontoId);
            rq.AddString(QStringLiteral("Inhaberkontoname"), name);
            rq.AddInteger(QStringLiteral("EmpfAdressID"), adressId);
            rq.AddInteger(QStringLiteral("AnfangsTag"), DayOfMonthCode(ausf));
            rq.AddFloat(QStringLiteral("StartDatum"), ausf);
            rq.AddFloat(QStringLiteral("NextTermin"), ausf);
            rq.AddFloat(QStringLiteral("LetzteAusfuehrung"), ausf);
            rq.AddString(QStringLiteral("EmpfBLZ"), blz);
            rq.AddString(QStringLiteral("EmpfKontonummer"), nr);
            rq.AddString(QStringLiteral("Empfaenger"), empf);
            rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Terminauftrag"));
            rq.AddInteger(QStringLiteral("Art"), 12);
            // The schedules' entry spells the purpose key this way.
            rq.AddString(QStringLiteral("Verwendungszwect1bis8"), OhneSteuerzeichen(RemoveQuotes(t.zweck1) + RemoveQuotes(t.zweck2)));
            rq.AddFloat(QStringLiteral("BetragEUR"), betrag);
            rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
            termineDzo->KvbFunktion(rq, an);
            if (an.GetIntegerDef(QStringLiteral("RC"), 0) < 0) {
                grund = an.GetString(QStringLiteral("RCText"));
                return false;
            }
            termineImLauf = true;
            return true;
        }
        const double jetzt = nowDayNumber();
        const QString akText = OhneSteuerzeichen(PadVerwendungszweck(t.zweck1) + t.zweck2.trimmed());
        tKeyValueBearbeitung rq, an;
        buchung(rq);
        rq.AddInteger(QStringLiteral("Art"), 1);
        rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Überweisungsauftrag"));
        rq.AddString(QStringLiteral("BetragEur"), tKeyValueBearbeitung::FloatToText(betrag));
        rq.AddInteger(QStringLiteral("Standort"), Standort::Auftrag);
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), OhneSteuerzeichen(RemoveQuotes(t.zweck1) + RemoveQuotes(t.zweck2)));
        rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(jetzt));
        rq.AddString(QStringLiteral("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(jetzt));
        rq.AddInteger(QStringLiteral("EmpfAdressID"), adressId);
        rq.AddString(QStringLiteral("Empfaenger"), empf);
        rq.AddString(QStringLiteral("EmpfKontonummer"), nr);
        rq.AddString(QStringLiteral("EmpfBLZ"), blz);
        rq.AddString(QStringLiteral("Kategorie1"), kKeine);
        rq.AddInteger(QStringLiteral("KategorieID1"), 0);
        buchungen->ExecuteAktion(rq, an);
        if (!AntwortOk(an, grund))
            return false;
        // Held back: the user releases the order in the online centre.
        return AuftragZurueckstellen({kontoId, an.GetIntegerDef(QStringLiteral("BuchungID"), 0), AkVorgang::Ueberweisung, jetzt, betrag, name, empf, blz, nr, akText},
                                     grund);
    };
    s.ende = [&] {
        if (kontoId <= 0)
            return;
        KontoNeuBerechnen(kontoId, 0);
        auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("MB4Salden"));
        const double stand = entities::FirstFloat(q.get(), QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = :k"),
                                                  {entities::BindInt(QStringLiteral("k"), kontoId)}, 0);
        const double letzte = entities::FirstFloat(
            q.get(), QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE KontoID = :k"), {entities::BindInt(QStringLiteral("k"), kontoId)}, 0);
        const double amTag = entities::FirstFloat(q.get(), QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = :k AND Valuta >= :a AND Valuta < :b"),
                                                  {entities::BindInt(QStringLiteral("k"), kontoId), entities::BindFloat(QStringLiteral("a"), std::floor(letzte)),
                                                   entities::BindFloat(QStringLiteral("b"), std::floor(letzte) + 1)},
                                                  0);
        q->Close();
        if (kontoDzo->Seek(kontoId)) {
            kontoDzo->Edit();
            kontoDzo->SetBankkontostand(stand);
            if (letzte > 0) {
                kontoDzo->SetSaldoVom(letzte);
                kontoDzo->SetLUAbfrage(letzte);
                kontoDzo->SetLUAbfrageCount(int(amTag));
            }
            kontoDzo->Post();
        }
    };
    s.fortschritt = [&](int pos) {
        // Item 0 is the account, the turnovers and the opening balance follow, then the orders.
        const int schritte = pos >= s.anzahl ? 3 : pos >= erstesTransfer ? 2 : pos >= 1 ? 1 : 0;
        shell::SetFortschrittPos(m_fortschrittBasis + schritte);
    };
    const TImportErgebnis e = FuehreImportAus(s);
    const bool angelegt = !(e.abgelehnt.size() > 0 && e.abgelehnt.first().nummer == 1);
    if (!angelegt) {
        const QString v = QString::number(m_version);
        // Told at once; the caller imports no further account.
        MsgBox(QStringLiteral("Das Konto ") + name + QStringLiteral(" konnte nicht ") + QStringLiteral("\r\n") +
                   QStringLiteral("angelegt werden. Bitte prüfen Sie zuerst, ob es nicht") + QStringLiteral("\r\n") + QStringLiteral("bereits existiert.") +
                   QStringLiteral("\r\n\r\n") + QStringLiteral("Bitte prüfen Sie dann, ob die Mirondo Banking ") + v + QStringLiteral(" Software") +
                   QStringLiteral("\r\n") + QStringLiteral("korrekt installiert ist. Führen Sie ggf. ein Online-") + QStringLiteral("\r\n") +
                   QStringLiteral("Update der Mirondo Software durch."),
               mtInformation, mbOk);
        meldungen << QStringLiteral("Das Konto ") + name + QStringLiteral(" konnte nicht angelegt werden: ") + e.abgelehnt.first().text;
        m_kontoAbgelehnt = true;
        return false;
    }
    m_baumGeloescht = baumGeloescht;
    termine = termine || termineImLauf;
    if (!e.Erfolg())
        meldungen << QStringLiteral("Konto %1: ").arg(name) + e.Zusammenfassung();
    return e.Erfolg();
}

bool TImportWriteMB4::Run()
{
    m_zusammenfassung.clear();
    m_gelaufen = false;
    if (!m_bereit || !m_angemeldet)
        return false;
    shell::TWarteCursor warte;
    // First everything the kit delivers, checked; only then the writes.
    QList<platform::Banking4Empfaenger> empfaenger;
    m_kit.Beneficiary(empfaenger);
    QList<TKontoDaten> konten;
    QString datumFehler;
    if (!Lesen(konten, datumFehler)) {
        MsgBox(datumFehler, mtInformation, mbOk);
        m_zusammenfassung = datumFehler;
        return false;
    }
    const QString titel = QStringLiteral("Mirondo Banking Datenübernahme");
    struct TZu {
        ~TZu() { shell::HideFortschritt(); }
    } zu;
    // Four steps per account (created, turnovers, orders, balances) after the payees.
    shell::ShowFortschritt(titel, QStringLiteral("Initialisierung"), 0, int(konten.size()) * 4 + 1);
    shell::SetFortschrittText2(QStringLiteral("Import der Empfänger"));
    {
        TVXTransaction tx(GlobalDatabase);
        for (const platform::Banking4Empfaenger& p : empfaenger)
            Empfaenger(RemoveQuotes(p.name), p.blz, p.kontonummer);
        tx.Commit();
    }
    shell::SetFortschrittPos(1);
    shell::SetFortschrittText2(QStringLiteral("Import der Konten und Buchungen"));
    // Bookings the entry refused, for the summary at the end; accounts that are left out are told
    // with their own message when the import reaches them.
    QStringList meldungen;
    bool alle = true, termine = false;
    int importiert = 0;
    m_kontoAbgelehnt = false;
    for (qsizetype n = 0; n < konten.size() && !m_kontoAbgelehnt; ++n) {
        TKontoDaten& k = konten[n];
        m_fortschrittBasis = 1 + int(n) * 4;
        if (!k.uebersprungen.isEmpty()) {
            MsgBox(k.uebersprungen, mtInformation, mbOk);
            alle = false;
        } else if (ImportiereKonto(k, meldungen, termine)) {
            ++importiert;
        } else {
            alle = false;
        }
        shell::SetFortschrittPos(m_fortschrittBasis + 4);
    }
    if (termine) {
        if (const auto& faellig = shell::ShellDienste().ProcessFaelligeTermine)
            faellig();
    }
    shell::HideFortschritt();
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->RecalcAlleKontostaende();
    const QString erfolg = QStringLiteral(
        "Die Datenübernahme ist erfolgreich abgeschlossen. Ihre Konten können allerdings erst wieder per Online-Banking genutzt werden, wenn Sie in "
        "den Kontoeinstellungen manuell den Online-Zugang aktualisieren. Wechseln Sie dazu in die Kontoverwaltung (Menü: Wechseln zu) und wählen "
        "dort in der Navigationsleiste (links) \"Online-Bankparameter/Aktualisieren\".");
    try {
        shell::TObjHistory::Instance().RefreshCurrent();
    } catch (const std::exception&) {
        // The page shows the new accounts when it is shown next.
    }
    m_gelaufen = true;
    // The closing message: the takeover's own when nothing the kit delivered was refused, else what was.
    if (meldungen.isEmpty()) {
        m_zusammenfassung = erfolg;
        MsgBox(erfolg, mtInformation, mbOk);
        return alle;
    }
    m_zusammenfassung = QStringLiteral("%1 von %2 Konten wurden übernommen.\r\n\r\n").arg(importiert).arg(konten.size()) +
                        meldungen.join(QStringLiteral("\r\n\r\n"));
    MsgBox(m_zusammenfassung, mtWarning, mbOk);
    return false;
}

QStringList InitImportMB4(int version)
{
    Instanz().reset();
    Instanz() = std::make_unique<TImportWriteMB4>(version);
    return Instanz()->Bereit() ? Instanz()->Benutzer() : QStringList();
}

int LoginImportMB4(const QString& benutzer, const QString& kennwort, int kategorieModus, double startDatum)
{
    return Instanz() ? Instanz()->Login(benutzer, kennwort, kategorieModus, startDatum) : 0;
}

bool RunImportMB4() { return Instanz() ? Instanz()->Run() : false; }

TImportWriteMB4* ImportMB4() { return Instanz().get(); }

void ReleaseImportMB4() { Instanz().reset(); }

} // namespace px::exchange
