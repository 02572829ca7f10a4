/*
 * Copies depots, securities, transactions and quotes from an installed stock program into the
 * database. TImportBoerse connects in its constructor, and GetDepotListe has to run before
 * ImportDepot, which looks its depot up in the list filled there. ImportDepot creates or finds the
 * account, maps every transaction to a security through ImportWertpapier, stores the orders and,
 * if asked, the quotes. ImportBoerseDepots refreshes chosen existing accounts, while
 * ImportBoerseNeu tries to create an account for every depot offered. Both finish by recomputing
 * depot balances from the stored orders.
 */
#include "securities/uImportBoerse.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/uDzoSql.h"
#include "platform/stockprogram/IStockProgram.h"
#include "securities/uPortfolio.h"
#include "securities/uWertpapierStamm.h"
#include "shell/commands/uHistory.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QDateTime>
#include <cmath>

namespace px::securities {

namespace {

// Can be null when the account object is not available, so callers test the result before using
// it.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

const QString kNichtGefunden = QStringLiteral("Korvani Börse / Kursomat wurde auf Ihrem System nicht gefunden.\r\n"
                                              "Starten Sie bitte einmalig Korvani Börse / Kursomat manuell\r\n"
                                              "und versuchen anschließend den Import erneut.");

// The entry by WKN, else by ISIN, else by name; 0 when none.
int FindeWertpapier(TDzoWertpapiere& wp, const QString& wkn, const QString& isin, const QString& name)
{
    // The last argument false asks for a lookup only, because creating needs the full data that
    // ImportWertpapier has. An empty key counts as not found, so the next one is tried.
    int id = wkn.isEmpty() ? -1 : wp.FindOrCreate(wkn, QString(), QString(), QString(), false);
    if (id <= 0 && !isin.isEmpty())
        id = wp.FindOrCreate(QString(), isin, QString(), QString(), false);
    if (id <= 0 && !name.isEmpty())
        id = wp.FindOrCreate(QString(), QString(), name, QString(), false);
    // Negative results of the lookup become 0, which leaves callers a single value to test for.
    return std::max(0, id);
}

} // namespace

// Type 25 is stored as an ordinary purchase, and all other types pass through unchanged.
int WandleOrderTyp(int typ) { return typ == 25 ? OrderTyp::Ankauf : typ; }

// The short form DM is replaced by the ISO code DEM, and other codes are kept.
QString WandleWaehrung(const QString& code) { return code == QLatin1String("DM") ? QStringLiteral("DEM") : code; }

// Drops a leading # from longer codes, so "#716460" becomes "716460", while "#12" with its three
// characters stays as it is.
QString WandleCode(const QString& code) { return code.size() > 3 && code.startsWith(QLatin1Char('#')) ? code.mid(1) : code; }

// Accepts dates with or without dots: "15012025" is turned into "15.01.2025" before parsing. Text
// that gives no valid date yields the present moment, so a quote is still stored, but under today.
double KursDatum(const QString& text)
{
    QString t = text.trimmed();
    if (!t.contains(QLatin1Char('.')) && t.size() == 8)
        t = t.left(2) + QLatin1Char('.') + t.mid(2, 2) + QLatin1Char('.') + t.mid(4);
    const QDate d = parseDate(t);
    return d.isValid() ? toDayNumber(d) : nowDayNumber();
}

// Only tells that an interface to the program exists. Whether it can be connected to is found out
// by the constructor of TImportBoerse.
bool IsBoerseInstalliert() { return platform::StockProgram() != nullptr; }

// Tries the current kind of program first and the older one second, both with the same password.
// On failure the user has already seen a message when the constructor returns, and callers must
// look at ok before going on.
TImportBoerse::TImportBoerse(const QString& passwort, bool& ok) : Bewertungsdatum(nowDayNumber())
{
    // The pointer is borrowed from the platform layer, so this class must not delete it.
    m_programm = platform::StockProgram().get();
    ok = m_programm && (Verbinden(false, passwort) || Verbinden(true, passwort));
    if (!ok) {
        // With the pointer cleared, GetDepotListe returns an empty list and ImportDepot returns
        // false. ImportWertpapier and ImportKurse do not test it themselves and need a successful
        // connection.
        m_programm = nullptr;
        MsgBox(kNichtGefunden, mtInformation, mbOk);
    }
}

// State 1 asks for a login and state 2 means ready. Success is reported only for state 2, reached
// directly, through the login or while polling.
bool TImportBoerse::Verbinden(bool aeltere, const QString& passwort)
{
    if (!m_programm->Verbinden(aeltere))
        return false;
    // Remembered for ImportKurse, which does not use the quote dates of the older program.
    m_aeltere = aeltere;
    int zustand = m_programm->Zustand();
    if (zustand == 1)
        zustand = m_programm->Anmelden(passwort);
    // A program that never gets ready must not hang the import.
    for (int i = 0; zustand != 2 && i < kMaxZustandsAbfragen; ++i)
        zustand = m_programm->Zustand();
    return zustand == 2;
}

// Builds the request header from the valuation date at the moment of the call, so a change of
// Bewertungsdatum affects the requests that follow. A date of 0 or less is sent as "_".
QString TImportBoerse::Kopf() const
{
    const QString datum = Bewertungsdatum > 0 ? formatDate(Bewertungsdatum) : QStringLiteral("_");
    return QStringLiteral("\"%1\";\"EUR\";JA;JA;NEIN;NEIN;NEIN;NEIN").arg(datum);
}

// Walks three levels, from owner to account element to depot, and keeps the ids of all three with
// each depot. The result refers to the member list, which the next call clears and refills, so
// callers keep a copy.
const std::vector<tDepotInfo>& TImportBoerse::GetDepotListe()
{
    m_depots.clear();
    if (!m_programm)
        return m_depots;
    for (int inhaber : m_programm->Elemente(11)) {
        QString inhaberName;
        const QList<int> kontoElemente = m_programm->Kinder(inhaber, 11, inhaberName);
        for (int element : kontoElemente) {
            QString elementName;
            const QList<int> depots = m_programm->Kinder(element, 9, elementName);
            for (int depot : depots) {
                tDepotInfo info;
                info.DepotID = depot;
                info.KontoElementID = element;
                info.InhaberElementID = inhaber;
                info.Inhaber = inhaberName;
                // Name and values are filled in by the program, with the values taken for the date
                // in Kopf.
                m_programm->DepotWerte(depot, Kopf(), info.Name, info.Werte);
                info.Texte = m_programm->KontoDetails(element);
                // The entries with index 2 and 3 are used just below and index 4 in ImportDepot,
                // so a shorter answer is padded to five to keep those accesses within the list.
                while (info.Texte.size() < 5)
                    info.Texte << QString();
                // ImportDepot stores this text as the bank code, where grouping blanks would be in
                // the way.
                info.Texte[2].remove(QLatin1Char(' '));
                info.Texte[3].remove(QLatin1Char(' '));
                m_depots.push_back(info);
            }
        }
    }
    return m_depots;
}

// Returns the id of a matching entry or of a newly created one, and 0 when the program does not
// deliver the security. An entry that is found is returned unchanged, so data the user has edited
// is not overwritten by an import.
int TImportBoerse::ImportWertpapier(int wertpapierId)
{
    TDzoWertpapiere* wp = DzoWertpapiere();
    platform::TStockWertpapier d;
    if (!wp || !m_programm->Wertpapier(wertpapierId, d))
        return 0;
    const QString wkn = WandleCode(d.Wkn);
    const int gefunden = FindeWertpapier(*wp, wkn, d.Isin, RemoveQuotes(d.Name));
    if (gefunden > 0)
        return gefunden;
    int typ = TDzoWertpapiere::GetTypNummer(d.TypName);
    // Entries of the currency type serve as the source of exchange rates, so an imported paper
    // must not become one and is stored as a share instead.
    if (typ == WpTyp::Devise)
        typ = WpTyp::Aktie;
    bool ok = false;
    double faktor = d.Faktor.toDouble(&ok);
    if (!ok || faktor == 0)
        faktor = StrToFloatDefTS(d.Faktor, 1);
    // The factor divides nominal times price, as in 1000 * 98 / 100 for a bond, so a 0 is replaced
    // by 1.
    const int neu = wp->AddWertpapier(wkn, d.Isin, RemoveQuotes(d.Name), WandleWaehrung(d.Waehrung), typ, faktor == 0 ? 1 : faktor, QString());
    // Ten characters hold a date such as 15.01.2025, and anything behind it, for example a time,
    // is cut off before parsing.
    const QDate halb = parseDate(d.HalbeinkuenfteDatum.left(10));
    const int platz = NamensID(GlobalDzo::Plaetze, d.Platz), land = NamensID(GlobalDzo::Laender, d.Land),
              branche = NamensID(GlobalDzo::Branchen, d.Branche), segment = NamensID(GlobalDzo::Segmente, d.Segment);
    // The second write happens only when there is something to add and the new record can be
    // found. Seek has to come first, because Edit and the setters work on the current record.
    if (neu > 0 && (halb.isValid() || platz || land || branche || segment) && wp->Seek(neu)) {
        wp->Edit();
        if (halb.isValid())
            wp->SetHalbeinkuenfteDatum(toDayNumber(halb));
        wp->SetPlaetzeID(platz);
        wp->SetLaenderID(land);
        wp->SetBranchenID(branche);
        wp->SetSegmenteID(segment);
        wp->PostKeepPosition();
    }
    return neu;
}

// Stores the program's quotes for securities already known here and, if wanted, the exchange rates
// used with them. It creates no securities: a code without an entry is skipped.
void TImportBoerse::ImportKurse(int depotId)
{
    TDzoWertpapiere* wp = DzoWertpapiere();
    TDzoKurse* kurse = DzoKurse();
    if (!wp || !kurse)
        return;
    for (const platform::TStockKurs& k : m_programm->Kurse(depotId, Kopf())) {
        const QString waehrung = WandleWaehrung(k.Waehrung);
        // For the older program the present moment is taken, and otherwise the date sent with the
        // quote.
        const double tag = m_aeltere ? nowDayNumber() : KursDatum(k.DatumText);
        // Prices are requested in euros and stored in the security's own currency. With a rate of
        // 1.16 for USD, a delivered 50 is saved as 50 * 1.16 = 58 USD.
        const double kurs = m_programm->Wechselkurs(QStringLiteral("EUR"), waehrung, dateFromDayNumber(tag));
        if (WechselkurseSpeichern && waehrung != QLatin1String("EUR")) {
            const int dev = wp->FindWaehrungWPID(waehrung);
            // The rate becomes a quote of the currency's own entry, but only if none exists from
            // the start of that day up to the next, so an earlier rate of the day is kept.
            if (dev > 0 && kurse->GetKursIDImZeitraum(dev, std::floor(tag), std::floor(tag) + 1) < 0)
                kurse->SaveKurs(dev, QString(), QString(), tag, kurs, waehrung);
        }
        const QString code = WandleCode(k.Code);
        // The program sends one code that may be a WKN or an ISIN, so it is tried as both. No name
        // is available as a third key.
        const int wpid = FindeWertpapier(*wp, code, code, QString());
        if (wpid > 0)
            kurse->SaveKurs(wpid, QString(), QString(), tag, k.Kurs * kurs, waehrung);
    }
}

// Returns true once the orders are stored. An account that cannot be created is added to
// fehlerAnzahl and fehlerNamen only when updating is not allowed. An order that the database layer
// refuses ends the import with an exception, which both callers catch.
bool TImportBoerse::ImportDepot(int depotId, bool bestehendeAktualisieren, int& fehlerAnzahl, QString& fehlerNamen)
{
    // The pointer refers into m_depots, so GetDepotListe must not run again while this import is
    // under way.
    const tDepotInfo* info = nullptr;
    for (const tDepotInfo& d : m_depots)
        if (d.DepotID == depotId)
            info = &d;
    TDzoKontoIntern* konten = Konten();
    TDZODepotOrder* orders = DzoDepotOrder();
    if (!info || !m_programm || !konten || !orders || !GlobalDatabase)
        return false;
    shell::SetFortschrittText2(QStringLiteral("Import von Depot ") + info->Name);

    const QString name = RemoveQuotes(info->Name), inhaber = RemoveQuotes(info->Inhaber);
    // Stays 0 when the address object is missing, and the account is then created without a linked
    // address.
    int adressId = 0;
    if (auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)) {
        QString blz, kto, gefunden;
        bool eigenes = false;
        int buchung = 0;
        adressen->FindOrCreateEmpfaenger(false, false, true, inhaber, blz, kto, eigenes, adressId, buchung, gefunden);
    }
    tKeyValueBearbeitung a, antwort;
    a.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    a.AddInteger(QStringLiteral("KontoTyp"), KontoTyp::Wertpapierdepot);
    a.AddString(QStringLiteral("KontoNr"), QString());
    // The text "nichtverf" takes the place of a missing bank code and is stored as empty.
    a.AddString(QStringLiteral("Blz"), info->Texte[2] == QLatin1String("nichtverf") ? QString() : info->Texte[2]);
    a.AddString(QStringLiteral("KontoWaehrung"), WandleWaehrung(info->Texte[4]));
    a.AddString(QStringLiteral("KontoName"), name);
    a.AddString(QStringLiteral("Inhaber"), inhaber);
    a.AddInteger(QStringLiteral("AdressId1"), adressId);
    a.AddFloat(QStringLiteral("KontoStand"), RoundTo(2, info->Werte[2]));
    a.AddFloat(QStringLiteral("SaldoVom"), nowDayNumber());
    a.AddInteger(QStringLiteral("ZugangsArt"), 0);
    konten->ExecuteAktion(a, antwort);
    // A reply without a return code counts as a failure.
    const int rc = antwort.GetIntegerDef(QStringLiteral("RC"), -1);
    if (rc != 0 && !bestehendeAktualisieren) {
        fehlerNamen += (fehlerNamen.isEmpty() ? QString() : QStringLiteral(", ")) + info->Name;
        ++fehlerAnzahl;
        return false;
    }
    // The id is taken from the first source that has one: the new account, then the account named
    // in the reply and, when updating, the depot with the same name. If several depots share the
    // name, the lowest id wins.
    int konto = antwort.GetIntegerDef(QStringLiteral("NewId"), 0);
    if (konto <= 0)
        konto = antwort.GetIntegerDef(QStringLiteral("KontoId"), 0);
    if (konto <= 0 && bestehendeAktualisieren) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern WHERE (Kontoname=:n) AND (KontoTyp=501) ORDER BY KontoID"),
                                {entities::BindText(QStringLiteral("n"), name)}))
            konto = q->GetDataSet()->Field(0).AsInteger();
        q->Close();
    }
    if (konto < 1) {
        MsgBox(QStringLiteral("Das Depot ") + info->Name + QStringLiteral(" konnte nicht gefunden werden!"), mtWarning, mbOk);
        return false;
    }
    // Only an account created just now is entered in the reports. An updated one keeps whatever
    // assignment it has.
    if (rc == 0)
        if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
            b->AddKontoToBlock(false, konto);
    shell::StepFortschritt(1);

    // Transactions are asked up to today: an upper bound in the past would drop every newer one.
    const QDate bis = dateFromDayNumber(todayDayNumber());
    // Runs once for the trades and once for the income entries, which carry taxes in place of
    // fees. Each pass has its own database transaction, so a failure in the second leaves the
    // trades of the first stored.
    for (bool ertraege : {false, true}) {
        const QList<platform::TStockTransaktion> liste = m_programm->Transaktionen(info->DepotID, bis, ertraege);
        TVXTransaction tx(GlobalDatabase);
        // The list is walked from its end to its start. An empty one starts at -1 and skips the
        // loop.
        for (int i = int(liste.size()) - 1; i >= 0; --i) {
            const platform::TStockTransaktion& t = liste[i];
            const int wpid = ImportWertpapier(t.WertpapierID);
            const int typ = WandleOrderTyp(t.OrderTyp);
            // Orders of types 12 to 14 and 18 to 20 carry no price. It is set to 0 before the
            // duplicate check, so that the check compares the value that would be stored.
            const double kurs = (typ >= 12 && typ <= 14) || (typ >= 18 && typ <= 20) ? 0 : t.Kurs;
            // The time of day is dropped, because the duplicate check and the stored order both
            // work with whole days.
            const double tag = std::floor(toDayNumber(t.Datum));
            // This makes a repeated import possible: the program delivers the full history again,
            // and orders already in the account are passed over.
            if (orders->ExistsGleicheOrder(konto, typ, wpid, tag, t.Nennwert, kurs))
                continue;
            tKeyValueBearbeitung o, oa;
            o.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            o.AddInteger(QStringLiteral("DepotID"), konto);
            o.AddInteger(QStringLiteral("OrderTyp"), typ);
            o.AddInteger(QStringLiteral("WertpapierID"), wpid);
            o.AddFloat(QStringLiteral("OrderDatum"), tag);
            o.AddFloat(QStringLiteral("Valuta"), tag);
            o.AddFloat(QStringLiteral("Nennwert"), t.Nennwert);
            o.AddFloat(QStringLiteral("CashFlow"), t.CashFlow);
            o.AddFloat(QStringLiteral("Kurs"), kurs);
            // The program quotes the rate the other way round, so 0.8 is stored as 1 / 0.8 = 1.25.
            // A missing rate of 0 becomes 1, which also avoids dividing by zero.
            o.AddFloat(QStringLiteral("WechselKurs"), t.Wechselkurs == 0 ? 1 : RoundTo(5, 1.0 / t.Wechselkurs));
            o.AddString(QStringLiteral("Waehrung"), WandleWaehrung(t.Waehrung));
            if (!ertraege) {
                o.AddFloat(QStringLiteral("Courtage"), StrToFloatDefTS(t.Courtage, 0));
                o.AddFloat(QStringLiteral("Spesen"), StrToFloatDefTS(t.Spesen, 0));
                o.AddFloat(QStringLiteral("Gebuehren"), StrToFloatDefTS(t.Gebuehren, 0));
                // Foreign fees are converted with the program's own rate and not its reciprocal:
                // 10 at a rate of 0.8 is stored as 8.
                o.AddFloat(QStringLiteral("Fremdspesen"), t.Fremdspesen * t.Wechselkurs);
                o.AddFloat(QStringLiteral("Zwischengewinn"), t.Zwischengewinn);
            } else {
                o.AddFloat(QStringLiteral("Kost"), t.Kost);
                o.AddFloat(QStringLiteral("Kest"), t.Kest);
                o.AddFloat(QStringLiteral("QSt_Anrechenbar"), t.QStAnrechenbar);
                o.AddFloat(QStringLiteral("QSt_Erstattbar"), t.QStErstattbar);
                o.AddFloat(QStringLiteral("Zast"), t.Zast);
                o.AddFloat(QStringLiteral("Solz"), t.Solz);
            }
            orders->KvbFunktion(o, oa);
            // A missing code counts as -1, so an order without a clear answer stops the pass
            // before its commit.
            if (oa.GetIntegerDef(QStringLiteral("RC"), -1) < 0)
                throw std::runtime_error(oa.GetString(QStringLiteral("RCText")).toStdString());
        }
        tx.Commit();
        shell::StepFortschritt(1);
    }
    if (KurseImportieren)
        ImportKurse(info->DepotID);
    shell::StepFortschritt(1);
    return true;
}

// Refreshes existing accounts and records the outcome in the online history, as "Ok" or as
// "Fehler". Exceptions end here and do not reach the caller. An empty list returns at once,
// without a history entry and without touching any balance.
void ImportBoerseDepots(const QList<int>& kontoIds)
{
    if (kontoIds.isEmpty())
        return;
    const shell::TWarteCursor warten;
    const QString titel = QStringLiteral("Börseaktualisierung"), aktion = QStringLiteral("Korvani Börseaktualisierung"),
                  text = QStringLiteral("Aktualisierung der DepotInfo aus Korvani Börse/Kursomat wurde offline durchgeführt.");
    try {
        bool ok = false;
        TImportBoerse import(QString(), ok);
        // Throwing sends a failed connection through the same handler as a failed import, so it
        // gets its history entry too.
        if (!ok)
            throw std::runtime_error("Korvani Börse / Kursomat nicht gefunden");
        // The loop runs over a copy of its own, independent of the list that ImportDepot searches.
        const std::vector<tDepotInfo> depots = import.GetDepotListe();
        import.FortschrittMax = 6 * int(depots.size());
        import.Bewertungsdatum = nowDayNumber();
        import.KurseImportieren = true;
        shell::ShowFortschritt(QStringLiteral("Korvani Börse Aktualisierung"), QStringLiteral("Aktualisierung"), 0, import.FortschrittMax);
        int fehler = 0;
        QString namen;
        TDzoKontoIntern* konten = Konten();
        for (int id : kontoIds) {
            // Accounts and depots are matched by name, as the database holds no id of the stock
            // program. Accounts without a name are skipped.
            const QString kontoname = konten ? konten->GetKontonameByID(id) : QString();
            if (kontoname.isEmpty())
                continue;
            for (const tDepotInfo& d : depots)
                if (d.Name == kontoname)
                    import.ImportDepot(d.DepotID, true, fehler, namen);
        }
        // The progress window is closed before any message box opens, and the handler below does
        // the same.
        shell::HideFortschritt();
        if (fehler == 1)
            MsgBox(QStringLiteral("Das folgende Depot:\r\n\r\n") + namen + QStringLiteral("\r\n\r\nkonnte nicht angelegt werden. Bitte prüfen Sie zuerst ob es nicht bereits existiert.\r\n"
                                                                                        "Löschen Sie dieses gegebenenfalls und importieren Sie es erneut.\r\n\r\n"
                                                                                        "Bitte prüfen Sie dann, ob das Depot in Korvani Börse/Kursomat\r\n"
                                                                                        "korrekt funktioniert. Führen Sie ggf. ein Online-Update der\r\nBörsensoftware durch."),
                   mtInformation, mbOk);
        else if (fehler > 1)
            MsgBox(QStringLiteral("Die folgenden Depots:\r\n\r\n") + namen +
                       QStringLiteral("\r\n\r\nkonnten nicht angelegt werden. Bitte prüfen Sie zuerst ob sie nicht bereits existieren.\r\n"
                                      "Löschen Sie diese gegebenenfalls und importieren Sie sie erneut.\r\n\r\n"
                                      "Bitte prüfen Sie dann, ob die Depots in Korvani Börse/Kursomat\r\n"
                                      "korrekt funktionieren. Führen Sie ggf. ein Online-Update der\r\nBörsensoftware durch."),
                   mtInformation, mbOk);
        AddOnlineHistory(titel, aktion, text, QStringLiteral("Ok"));
        shell::TObjHistory::Instance().RefreshCurrent();
        // The run happens out of sight: the user learns here that it is over.
        if (fehler == 0)
            MsgBox(text, mtInformation, mbOk);
    } catch (const std::exception& e) {
        shell::HideFortschritt();
        AddOnlineHistory(titel, aktion, text, QStringLiteral("Fehler"));
        MsgBox(QStringLiteral("Die Aktualisierung aus Korvani Börse/Kursomat ist fehlgeschlagen:\r\n") + QString::fromUtf8(e.what()), mtWarning, mbOk);
    }
    // Every securities depot's balance follows its transactions, whatever the run did.
    if (TDzoKontoIntern* k = Konten(); k && GlobalDatabase) {
        // The ids are collected and the query is closed before the first balance is computed, so
        // no result set is open while UpdateDepotstand works. The list covers all accounts of type
        // 501, not just the chosen ones.
        QList<int> depots;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp=501 ORDER BY KontoID"), {}))
            for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
                depots << q->GetDataSet()->FieldAt(r, 0).AsInteger();
        q->Close();
        for (int id : depots)
            UpdateDepotstand(id);
    }
}

// Creates accounts and never updates existing ones: a depot whose account cannot be created is
// counted and named in the message. Returns true as soon as one depot was imported, even if a
// later one failed.
bool ImportBoerseNeu(const QString& kennwort)
{
    bool ok = false;
    TImportBoerse import(kennwort, ok);
    // No message is needed here, because the constructor has already shown one.
    if (!ok)
        return false;
    const std::vector<tDepotInfo> depots = import.GetDepotListe();
    int fehler = 0, importiert = 0;
    QString namen;
    try {
        // An exception leaves the loop, so the remaining depots are not tried, while those already
        // counted stay imported.
        for (const tDepotInfo& d : depots)
            importiert += import.ImportDepot(d.DepotID, false, fehler, namen) ? 1 : 0;
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Import aus Korvani Börse: ") + QString::fromUtf8(e.what()), mtError, mbOk);
    }
    if (fehler > 0)
        MsgBox((fehler == 1 ? QStringLiteral("Das folgende Depot:\r\n\r\n") : QStringLiteral("Die folgenden Depots:\r\n\r\n")) + namen +
                   (fehler == 1 ? QStringLiteral("\r\n\r\nkonnte nicht angelegt werden. Bitte prüfen Sie zuerst ob es nicht bereits existiert.")
                                : QStringLiteral("\r\n\r\nkonnten nicht angelegt werden. Bitte prüfen Sie zuerst ob sie nicht bereits existieren.")),
               mtInformation, mbOk);
    // Runs after an exception as well. The name is stripped of quotes because ImportDepot stores
    // the account under that form.
    for (const tDepotInfo& d : depots)
        if (TDzoKontoIntern* k = Konten())
            if (const int id = k->GetKontoIDByName(RemoveQuotes(d.Name)); id > 0)
                UpdateDepotstand(id);
    return importiert > 0;
}

namespace {

// Tells the user when the program is missing, so callers only have to stop.
bool BoerseGefunden()
{
    if (IsBoerseInstalliert())
        return true;
    MsgBox(QStringLiteral("Korvani Börse bzw. Kursomat konnte nicht gefunden werden!"), mtInformation, mbOk);
    return false;
}

} // namespace

void ImportBoerseGewaehlt(const QList<int>& kontoIds)
{
    // The selection is tested first, so an empty one ends without a message about the program.
    if (!kontoIds.isEmpty() && BoerseGefunden())
        ImportBoerseDepots(kontoIds);
}

void UpdateDepotAusBoerse(int kontoId)
{
    if (!BoerseGefunden())
        return;
    // The chooser only returns the accounts: its own stock mode would hand them back to this update.
    const auto& auswahl = shell::ShellDienste().BoerseKontenauswahl;
    // Without a registered chooser only the given account is updated. If the chooser returns an
    // empty list, ImportBoerseDepots does nothing.
    ImportBoerseDepots(auswahl ? auswahl(kontoId) : QList<int>{kontoId});
}

} // namespace px::securities
