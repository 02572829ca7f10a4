/*
 * Reads the visible outbox rows for the grid and carries out the commands on selected ones. One
 * pass fills the display dataset and the TAkZeile list together, so index i means the same order
 * in both, and the menu rules rely on such indexes. The commands work from the ids, kind and
 * status held in those rows and go through the global data objects, so a list read earlier is out
 * of date after them and has to be read again. The preparation step changes the stored data too
 * and belongs before the reading.
 */
#include "payments/outbox/uAusgangskorbBefehle.h"

#include "base/AccountTexts.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/uDzoSql.h"
#include "online/answers/uAntwortHandler.h"
#include "online/inbox/uEingangskorbVerarbeitung.h"
#include "online/stock/uBestandImport.h"
#include "shell/global/uShellGlobals.h"

#include <QHash>
#include <QLocale>
#include <cmath>
#include <memory>

namespace px::payments {

// Fits the case in which SetzeStatus returns true.
const QString kErgebnisNichtAenderbar =
    QStringLiteral("Ein \"noch nicht abgeglichener\" Auftrag kann nicht aktiviert oder zurückgestellt werden!");
// Passed to the hinweis callback by UebernimmBestand.
const QString kBeideBestaende =
    QStringLiteral("Die Übernahme in die Zahlungsverwaltung wird gleichzeitig für Termin- und Daueraufträge eines Kontos ausgeführt.");

namespace {

// Can be null; each caller tests the result before using it.
TDzoAusgangskorb* Korb() { return GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); }

// The order is a contract with two other places: the enum AkSpalte, which addresses columns by
// position, and the Add calls in LiesAusgangskorb, which fill them by position. A new column has
// to go into all three at the same place. Betrag is the formatted text, while BetragWert keeps the
// number.
std::vector<TVXFieldDef> Felder()
{
    using F = TFieldType;
    return {{QStringLiteral("AkId"), F::ftInteger, 0},        {QStringLiteral("Auftrag"), F::ftString, 0},
            {QStringLiteral("Status"), F::ftString, 0},       {QStringLiteral("AkADatum"), F::ftDateTime, 0},
            {QStringLiteral("Betrag"), F::ftString, 0},       {QStringLiteral("AkEmpfName"), F::ftString, 0},
            {QStringLiteral("AkKontoname"), F::ftString, 0},  {QStringLiteral("Zugang"), F::ftString, 0},
            {QStringLiteral("Vorgang"), F::ftInteger, 0},     {QStringLiteral("AkAktiv"), F::ftInteger, 0},
            {QStringLiteral("AkSammlerId"), F::ftInteger, 0}, {QStringLiteral("Ursprung"), F::ftInteger, 0},
            {QStringLiteral("KontoID"), F::ftInteger, 0},     {QStringLiteral("BuchungID"), F::ftInteger, 0},
            {QStringLiteral("Waehrung"), F::ftString, 0},     {QStringLiteral("BetragWert"), F::ftFloat, 0}};
}

} // namespace

// Gives 1234.5 as "1.234,50" followed by a space and the formatted currency, and an empty string
// when the amount rounds to zero cents: 0.004 * 100 = 0.4 rounds to 0, 0.006 * 100 = 0.6 rounds to
// 1 and is shown. An empty currency counts as EUR.
QString BetragText(double betrag, const QString& waehrung)
{
    const QString wk = FormatWaehrung(waehrung.isEmpty() ? QStringLiteral("EUR") : waehrung, false);
    // Queries, quote jobs and received results carry no amount: no lone currency sign for them.
    if (std::llround(betrag * 100) == 0)
        return QString();
    return QLocale(QLocale::German, QLocale::Germany).toString(betrag, 'f', 2) + QLatin1Char(' ') + wk;
}

namespace {

// The grid's sortable fields and what they sort by; anything else keeps the order of AkID.
QString SortAusdruck(const QString& feld)
{
    // The result is pasted into the ORDER BY text, so only these fixed expressions may come out;
    // an unknown field yields an empty string. Status sorts by its number and not by the shown
    // text: 0 Fehler, 2 Aktiv, 4 Zurückgestellt, 8 Online Ergebnis.
    static const QHash<QString, QString> spalten = {
        {QStringLiteral("Auftrag"), QStringLiteral("a.Vorgang")},       {QStringLiteral("Status"), QStringLiteral("a.AkAktiv")},
        {QStringLiteral("AkADatum"), QStringLiteral("a.AkADatum")},     {QStringLiteral("Betrag"), QStringLiteral("a.AkBetrag")},
        {QStringLiteral("AkEmpfName"), QStringLiteral("a.AkEmpfName")}, {QStringLiteral("AkKontoname"), QStringLiteral("a.AkKontoname")},
        {QStringLiteral("Zugang"), QStringLiteral("k.OnlineZugang")}};
    return spalten.value(feld);
}

} // namespace

// Both outputs are emptied first, so without a database the caller still gets a loaded dataset
// with its columns and no rows.
void LiesAusgangskorb(TVXDataSet& d, QList<TAkZeile>& zeilen, const QString& sortFeld, bool absteigend)
{
    d.Clear();
    d.fields = Felder();
    zeilen.clear();
    if (GlobalDatabase) {
        // AkID always closes the sort and decides between equal values: Betrag descending gives
        // "ORDER BY a.AkBetrag DESC, a.AkID;", no or an unknown field "ORDER BY a.AkID;". The left
        // join keeps orders whose account is not found in KontoIntern.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // The rows of the list object: visible rows with their account's access kind.
        q->SetSqlText(QStringLiteral("SELECT a.AkID, a.Vorgang, a.AkAktiv, a.AkADatum, a.AkBetrag, a.AkBetragWK, a.AkEmpfName, a.AkKontoname, "
                                     "k.OnlineZugang, a.AkSammlerId, a.Ursprung, a.KontoID, a.BuchungID FROM Ausgangskorb a LEFT JOIN "
                                     "KontoIntern k ON a.KontoID=k.KontoID WHERE a.AkViewState>0 ORDER BY ") +
                      (SortAusdruck(sortFeld).isEmpty()
                           ? QString()
                           : SortAusdruck(sortFeld) + (absteigend ? QStringLiteral(" DESC, ") : QStringLiteral(", "))) +
                      QStringLiteral("a.AkID;"));
        q->Open();
        TVXDataSet* r = q->GetDataSet();
        for (r->First(); !r->Eof(); r->Next()) {
            TAkZeile z;
            // The field numbers follow the SELECT list, from 0 for AkID to 12 for BuchungID;
            // inserting a column there shifts all that come after it.
            z.akId = r->Field(0).AsInteger();
            z.vorgang = r->Field(1).AsInteger();
            z.akAktiv = r->Field(2).AsInteger();
            z.sammlerId = r->Field(9).AsInteger();
            z.ursprung = r->Field(10).AsInteger();
            z.kontoId = r->Field(11).AsInteger();
            z.buchungId = r->Field(12).AsInteger();
            const double betrag = r->Field(4).AsFloat();
            const QString wk = r->Field(5).AsString();
            // From here on the values must be added in the order of Felder(), one for each of the
            // 16 columns.
            d.AddInt(z.akId);
            d.AddText(VorgangText(z.vorgang, z.ursprung));
            d.AddText(StatusText(z.akAktiv));
            d.AddFloat(r->Field(3).AsFloat());
            d.AddText(BetragText(betrag, wk));
            d.AddText(r->Field(6).AsString());
            d.AddText(r->Field(7).AsString());
            // The access kind is null when the join found no account or the account has none; such
            // rows show "Internet".
            d.AddText(r->Field(8).IsNull() ? QStringLiteral("Internet") : ZugangsartText(r->Field(8).AsString()));
            d.AddInt(z.vorgang);
            d.AddInt(z.akAktiv);
            d.AddInt(z.sammlerId);
            d.AddInt(z.ursprung);
            d.AddInt(z.kontoId);
            d.AddInt(z.buchungId);
            d.AddText(QString(wk));
            d.AddFloat(betrag);
            // Appended in the same round as the display row, which keeps both lists index for
            // index alike.
            zeilen.append(z);
        }
        q->Close();
    }
    d.Loaded();
}

void BereiteAusgangskorbVor(bool mitSammlern)
{
    // Without the outbox object the whole preparation is skipped, the inbox step included.
    TDzoAusgangskorb* korb = Korb();
    if (!korb)
        return;
    online::BuildEingangskorbEintraege();
    korb->AktiviereFaelligeTermine();
    // The sync comes after the activation, so the heads are matched to the state it has left
    // behind. With mitSammlern false only this step is left out.
    if (mitSammlern)
        korb->SyncAlleSammler();
    korb->ResetAkSenden();
}

// A result row does not stop the run: for rows with status 2, 8 and 4 and wert 4, the first and
// third are set and true is returned. False can also mean that there is no outbox object and
// nothing was changed.
bool SetzeStatus(const QList<TAkZeile>& auswahl, int wert)
{
    TDzoAusgangskorb* korb = Korb();
    bool ergebnis = false;
    if (!korb)
        return false;
    TVXTransaction tx(GlobalDatabase);
    for (const TAkZeile& z : auswahl) {
        if (z.akAktiv == AkAktiv::Ergebnis) {
            ergebnis = true;
            continue;
        }
        korb->SetAkAktivWithSammler(z.akId, wert);
    }
    tx.Commit();
    return ergebnis;
}

// An empty selection gets the plural question too, which also guards the first() below.
QString LoeschFrage(const QList<TAkZeile>& auswahl)
{
    if (auswahl.size() != 1)
        return QStringLiteral("Sollen die markierten Einträge gelöscht werden?");
    QString vorsatz;
    const TAkZeile& z = auswahl.first();
    // These warnings match LoescheZeilen, which for a result row removes received entries by
    // account and kind, more than the one line the user sees. Results of other kinds get the plain
    // question.
    if (z.akAktiv == AkAktiv::Ergebnis) {
        if (z.vorgang == 102)
            vorsatz = QStringLiteral("Es wird die komplette Umsatzabfrage dieses Kontos gelöscht!\r\n\r\n");
        else if (z.vorgang == 112)
            vorsatz = QStringLiteral("Es werden alle Einträge der Terminauftrag Bestandsabfrage gelöscht!\r\n\r\n");
        else if (z.vorgang == 114)
            vorsatz = QStringLiteral("Es werden alle Einträge der Dauerauftrag Bestandsabfrage gelöscht!\r\n\r\n");
    }
    return vorsatz + QStringLiteral("Soll der markierte Eintrag gelöscht werden?");
}

void LoescheZeilen(const QList<TAkZeile>& auswahl)
{
    TDzoAusgangskorb* korb = Korb();
    auto* eingang = GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb);
    auto* temp = GlobalDzoAs<TDzoEingangskorbTemp>(GlobalDzo::EingangskorbTemp);
    auto* abgeglichen = GlobalDzoAs<TDzoEkAbgeglichen>(GlobalDzo::EkAbgeglichen);
    if (!korb)
        return;
    // Spans the whole selection, with a single commit after the last row.
    TVXTransaction tx(GlobalDatabase);
    for (const TAkZeile& z : auswahl) {
        // Entries are found by account and kind, not by akId. A result of kind 102 for account 1
        // clears the statement entries of account 1 in both stores and then its reconciliation
        // marks.
        if (z.akAktiv == AkAktiv::Ergebnis) {
            if (eingang)
                eingang->DeleteByKontoVorgang(z.kontoId, z.vorgang);
            if (temp)
                temp->DeleteByKontoVorgang(z.kontoId, z.vorgang);
            // The marks are deleted by account alone, so the kind has to be tested here; otherwise
            // deleting a holdings result would take the account's statement marks along.
            if (abgeglichen && z.vorgang == 102)
                abgeglichen->DeleteByKonto(z.kontoId);
        }
        // Both calls run for result rows as well, so the outbox row itself goes too. The bookings
        // are dealt with before the row.
        online::DeleteAuftragBuchungen(z.akId, false);
        korb->DeleteWithSammler(z.akId);
    }
    tx.Commit();
}

QList<int> UebernimmBestand(const QList<TAkZeile>& auswahl, const std::function<void(const QString&)>& hinweis,
                            const std::function<void(const QString&)>& konto)
{
    // Collects each account once, in the order of the selection: selected rows of kinds 112 and
    // 114 for account 1 give one entry and later one import.
    QList<int> konten;
    for (const TAkZeile& z : auswahl) {
        // Rows that are no results, have another kind or no account are passed over silently, so a
        // mixed selection is allowed.
        if (z.akAktiv != AkAktiv::Ergebnis || (z.vorgang != 112 && z.vorgang != 114) || z.kontoId <= 0)
            continue;
        if (!konten.contains(z.kontoId))
            konten << z.kontoId;
    }
    // Both kinds of one account count even when only one of its rows was selected.
    if (GlobalDatabase)
        for (int k : konten) {
            // Asks the table rather than the selection, with the same status 8 and the same two
            // kinds as the filter above.
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            entities::OpenBound(q.get(),
                                QStringLiteral("SELECT Vorgang FROM Ausgangskorb WHERE KontoID=:k AND AkAktiv=8 AND (Vorgang=112 OR Vorgang=114);"),
                                {entities::BindInt(QStringLiteral("k"), k)});
            // t stands for a row of kind 112, d for one of kind 114.
            bool t = false, d = false;
            for (TVXDataSet* r = q->GetDataSet(); !r->Eof(); r->Next())
                (r->Field(0).AsInteger() == 112 ? t : d) = true;
            q->Close();
            const bool beide = t && d;
            // The first account with both kinds ends the search, so the notice appears at most
            // once, however many accounts follow.
            if (beide && hinweis) {
                hinweis(kBeideBestaende);
                break;
            }
        }
    // Each account: the old external schedules go and the bank's stock comes in, in one transaction.
    auto* kontenDzo = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    for (int k : konten) {
        // Called before the import so that a progress display can name the account being worked
        // on; the name is empty without the account object.
        if (konto)
            konto(kontenDzo ? kontenDzo->GetKontonameByID(k) : QString());
        online::ImportBankBestand(k);
    }
    // Empty when no selected row qualified; nothing was imported then.
    return konten;
}

} // namespace px::payments
