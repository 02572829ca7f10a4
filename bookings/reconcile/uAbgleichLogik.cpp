/*
 * Backs the reconciliation of one account: reads received entries, provisional bookings and
 * reconciled entries from the global database, changes their assignments, and hands the account to
 * shell hooks for rules, matching, import and take-over. Nothing is cached between calls, so each
 * command queries the current rows again. The three assigning commands check their preconditions
 * first and then pass a small lambda to Importieren, which wraps it, the filling of work rows and
 * the import hook in one transaction. Hooks can be unset, so they are tested before use. A
 * booking's Status 0 means taken; undoing an assignment works towards Status 1.
 */
#include "bookings/reconcile/uAbgleichLogik.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/uDzoSql.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QLocale>
#include <QSet>
#include <cmath>
#include <memory>
#include <optional>

namespace px::bookings {

using namespace entities;

namespace {

// The Vorgang value this class works on. The lists, counts, bulk updates and bulk deletes on
// Eingangskorb and EingangskorbTemp filter by it together with the account, so inbox rows of
// another Vorgang stay untouched.
constexpr int kUmsaetze = 102;

// Buchungen and Eingang can come back null; the callers test the pointer before they write through
// it.
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoEingangsKorb* Eingang() { return GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb); }

// Amounts are compared and added as whole cents, because doubles do not hold most decimal
// fractions exactly. Rounding matters here: 19.99 * 100.0 comes out just below 1999, and a plain
// cast would cut it to 1998, while llround gives 1999.
std::int64_t Cent(double b) { return std::llround(b * 100.0); }

std::unique_ptr<TVXSqlBase> Sql() { return NamedSql(GlobalDatabase, QStringLiteral("TAbgleich")); }

// Runs a query for a single number and cuts the result to int, so it suits counts, ids and flags
// but not amounts.
int Zahl(const QString& text, std::initializer_list<TBoundValue> werte)
{
    auto q = Sql();
    return int(FirstFloat(q.get(), text, werte, 0));
}

int AnzahlUmsaetze(int kontoId)
{
    return Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoId = :k AND Vorgang = :v;"),
                {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("v"), kUmsaetze)});
}

QString Betrag(double b) { return germanLocale().toString(b, 'f', 2); }

const QString kAlleZugewiesen = QStringLiteral("Alle Einträge der Tabelle 1 sind bereits zugewiesen!");

// The progress window of one step, closed on every way out, exceptions included. The inbox
// processing steps its bar; headless callers run without a window.
struct TFortschritt {
    bool offen = false;
    TFortschritt(const QString& kopf, const QString& text2, int maximum)
    {
        // A window needs a QApplication. With a plain QCoreApplication, or no application object,
        // the cast gives null, offen stays false and the destructor leaves the progress display
        // alone.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        shell::ShowFortschritt(QString(), text2, 0, maximum);
        shell::SetFortschrittText1(kopf);
        offen = true;
    }
    ~TFortschritt()
    {
        if (offen)
            shell::HideFortschritt();
    }
    // A copy would carry offen along, and the first of the two objects to go would close the
    // window while the other step is still running.
    TFortschritt(const TFortschritt&) = delete;
    TFortschritt& operator=(const TFortschritt&) = delete;
};

} // namespace

QString ZweckZelle(const QString& zweck) { return GetZweckZeile(0, zweck) + GetZweckZeile(1, zweck); }

// Adds in cents so that rounding errors of the single amounts cannot build up, and turns back to
// euros only for display. Marking 10.10 and -30.25 gives 1010 - 3025 = -2015, shown as -20.15 in
// German notation and in red; zero and above are black.
QString SummenText(const QList<double>& markiert)
{
    if (markiert.size() < 2)
        return {};
    std::int64_t summe = 0;
    for (double b : markiert)
        summe += Cent(b);
    return QStringLiteral("<B>Summe der markierten Einträge:<IND x=\"195\"><FONT color=\"%1\">%2 €</FONT></B>")
        .arg(summe < 0 ? QStringLiteral("#FF0000") : QStringLiteral("#000000"), Betrag(double(summe) / 100.0));
}

QString ZweckHinweis(const QString& zweckA, const QString& zweckB)
{
    const QString text = zweckA + zweckB;
    int letzte = -1;
    for (int n = 0; n < 16; ++n)
        if (!GetZweckZeile(n, text).isEmpty())
            letzte = n;
    QString out;
    for (int n = 0; n <= letzte; ++n)
        out += QStringLiteral("Zeile %1: %2\r\n").arg(n + 1).arg(GetZweckZeile(n, text));
    return out;
}

TAbgleich::TAbgleich(int kontoId, int akId) : m_kontoId(kontoId), m_akId(akId) {}

bool TAbgleich::KontoGefunden() const
{
    // The database pointer is tested before the query object is built, so this can be asked while
    // no database is open. The other readers have no such test and rely on an open database.
    return GlobalDatabase && Zahl(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID = :k;"), {BindInt(QStringLiteral("k"), m_kontoId)}) > 0;
}

QString TAbgleich::Kontoname() const
{
    auto q = Sql();
    if (!OpenBound(q.get(), QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :k;"), {BindInt(QStringLiteral("k"), m_kontoId)}))
        return {};
    return q->GetDataSet()->FieldAt(0, 0).AsString();
}

int TAbgleich::Abgleichgenauigkeit() const
{
    return Zahl(QStringLiteral("SELECT Abgleichgenauigkeit FROM KontoIntern WHERE KontoID = :k;"), {BindInt(QStringLiteral("k"), m_kontoId)});
}

bool TAbgleich::SammlerSeparat() const
{
    return Zahl(QStringLiteral("SELECT SammlerSeparat FROM KontoIntern WHERE KontoID = :k;"), {BindInt(QStringLiteral("k"), m_kontoId)}) != 0;
}

// Reads the rows of table 1 by booking date, with EkId as tie-breaker so that entries of the same
// day keep a fixed order. If the query cannot be opened the list is empty, which the callers treat
// like an inbox without entries.
QList<TAbgleichEintrag> TAbgleich::Eintraege() const
{
    QList<TAbgleichEintrag> out;
    auto q = Sql();
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT EkId, RegelAnwenden, EkDtBuchung, EkDtValuta, EmpfName, VZweckA, VZweckB, Betrag, BuchungId, Zuweisung "
                                  "FROM Eingangskorb WHERE KontoId = :k AND Vorgang = :v ORDER BY EkDtBuchung, EkId;"),
                   {BindInt(QStringLiteral("k"), m_kontoId), BindInt(QStringLiteral("v"), kUmsaetze)}))
        return out;
    const TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        auto f = [&](int c) { return d->FieldAt(r, c); };
        // Filled by position: the column order of the SELECT, the indexes here and the member
        // order of TAbgleichEintrag must change together. The same holds for the row structs in
        // Kursive and Erledigte.
        out << TAbgleichEintrag{f(0).AsInteger(), f(1).AsInteger() != 0, f(2).AsFloat(),  f(3).AsFloat(),   f(4).AsString(),
                                f(5).AsString(),  f(6).AsString(),       f(7).AsFloat(),   f(8).AsInteger(), f(9).AsInteger()};
    }
    return out;
}

// Reads the provisional bookings that can be assigned, limited to Standort 2 and a window of days
// around today. Taken bookings (Status 0) are included, so ZuweisenMarkierte has to turn them away
// itself.
QList<TAbgleichKursiv> TAbgleich::Kursive() const
{
    QList<TAbgleichKursiv> out;
    const int zeitraum = Zahl(QStringLiteral("SELECT OnlineZeitraum FROM KontoIntern WHERE KontoID = :k;"), {BindInt(QStringLiteral("k"), m_kontoId)});
    const double heute = std::floor(todayDayNumber());
    // The window reaches 21 days further back than the account's OnlineZeitraum and seven days
    // ahead. With today as day 1000 and a period of 30, von is 950 and bis is 1008. The query uses
    // bis as an open end, so day 1007 still counts in full, whatever its time part.
    const double von = heute - zeitraum + 1 - 21, bis = heute + 7 + 1;
    auto q = Sql();
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT BuchungID, Buchungsdatum, Valuta, Empfaenger, Verwendungszweck1bis8, Verwendungszweck9bis16, BetragEUR, "
                                  "Status, SammlerGuid FROM Buchung WHERE KontoID = :k AND Standort = 2 AND Buchungsdatum >= :von "
                                  "AND Buchungsdatum < :bis ORDER BY Buchungsdatum, BuchungID;"),
                   {BindInt(QStringLiteral("k"), m_kontoId), BindDate(QStringLiteral("von"), von), BindDate(QStringLiteral("bis"), bis)}))
        return out;
    const TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        auto f = [&](int c) { return d->FieldAt(r, c); };
        out << TAbgleichKursiv{f(0).AsInteger(), f(1).AsFloat(), f(2).AsFloat(),   f(3).AsString(),
                               f(4).AsString(),  f(5).AsString(), f(6).AsFloat(), f(7).AsInteger(), f(8).AsString()};
    }
    return out;
}

QList<TAbgleichErledigt> TAbgleich::Erledigte() const
{
    QList<TAbgleichErledigt> out;
    auto q = Sql();
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT AbgId, EkId, DtBuchung, EmpfName, VZweckA, VZweckB, Kategorie1, Betrag FROM EkAbgeglichen "
                                  "WHERE KontoId = :k ORDER BY DtBuchung, AbgId;"),
                   {BindInt(QStringLiteral("k"), m_kontoId)}))
        return out;
    const TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        auto f = [&](int c) { return d->FieldAt(r, c); };
        out << TAbgleichErledigt{f(0).AsInteger(), f(1).AsInteger(), f(2).AsFloat(),  f(3).AsString(),
                                 f(4).AsString(),  f(5).AsString(),  f(6).AsString(), f(7).AsFloat()};
    }
    return out;
}

// Compares two counts instead of matching rows one by one. After ArbeitszeilenErgaenzen the counts
// agree as well, so work rows added without a matching rule also make the rules count as applied.
bool TAbgleich::RegelnAngewendet() const
{
    const auto k = BindInt(QStringLiteral("k"), m_kontoId);
    const auto v = BindInt(QStringLiteral("v"), kUmsaetze);
    return Zahl(QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE KontoId = :k AND Vorgang = :v;"), {k, v}) ==
           Zahl(QStringLiteral("SELECT Count(*) FROM EingangskorbTemp WHERE KontoId = :k AND Vorgang = :v;"), {k, v});
}

// The two links read differently: the first names the setting now in force, the second the action
// a click will trigger. The href words are the keys by which a click handler can tell them apart.
QString TAbgleich::LinkPanelText() const
{
    return QStringLiteral("Sammelaufträge werden von der Bank wie<BR>folgt geliefert:<IND x=\"85\">") +
           (SammlerSeparat() ? QStringLiteral("<A href=\"SammlerSeparat\">Jede Buchung einzeln (getrennt)</A>")
                             : QStringLiteral("<A href=\"SammlerSeparat\">Als 1 Buchung (zusammengefasst)</A>")) +
           QStringLiteral("<BR>Regelwerk:<IND x=\"85\">") +
           (RegelnAngewendet() ? QStringLiteral("<A href=\"RegelnAufheben\">Regeln aufheben</A>")
                               : QStringLiteral("<A href=\"RegelnAnwenden\">Regeln anwenden</A>"));
}

void TAbgleich::SammlerSeparatUmschalten()
{
    auto q = Sql();
    // Stores "on" as -1, while SammlerSeparat takes any value but 0 as on. Code that compares this
    // column with 1 would miss the value written here.
    ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET SammlerSeparat = :s WHERE KontoID = :k;"),
              {BindInt(QStringLiteral("s"), SammlerSeparat() ? 0 : -1), BindInt(QStringLiteral("k"), m_kontoId)});
}

void TAbgleich::SetAbgleichgenauigkeit(int wert)
{
    auto q = Sql();
    ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = :g WHERE KontoID = :k;"),
              {BindInt(QStringLiteral("g"), wert), BindInt(QStringLiteral("k"), m_kontoId)});
}

// Has the shell hook apply the rules to the account's inbox. False means nothing was applied or
// the hook threw, and the user has then already seen a message.
bool TAbgleich::RegelnAnwenden()
{
    if (m_kontoId <= 0 || Eintraege().isEmpty()) {
        MsgBox(QStringLiteral("Es sind keine Umsätze vorhanden!"), mtInformation, mbOk);
        return false;
    }
    shell::TShellDienste& d = shell::ShellDienste();
    if (!d.ApplyRegelnEingangskorb) {
        MsgBox(QStringLiteral("OnlineCenter: Umsatzregeln anwenden!\r\nDie Verarbeitung des Eingangskorbs ist in dieser Ausgabe nicht verfügbar."),
               mtError, mbOk);
        return false;
    }
    try {
        const int n = AnzahlUmsaetze(m_kontoId);
        // The progress window appears only for more than 10 entries. It lives inside the try
        // block, so an exception destroys it before the handler runs and the error box does not
        // open on top of a progress window that is still showing.
        std::optional<TFortschritt> fenster;
        if (n > 10)
            fenster.emplace(QStringLiteral("Konto: ") + Kontoname(), QStringLiteral("Regeln werden angewendet!"), n);
        d.ApplyRegelnEingangskorb(m_kontoId);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("OnlineCenter: Umsatzregeln anwenden!\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
        return false;
    }
    return true;
}

// Clears the rule flag and removes the work rows in one transaction, since the flag belongs to a
// work row. With entries present, RegelnAngewendet answers false afterwards.
void TAbgleich::RegelnAufheben()
{
    TVXTransaction tx(GlobalDatabase);
    auto q = Sql();
    const auto k = BindInt(QStringLiteral("k"), m_kontoId);
    const auto v = BindInt(QStringLiteral("v"), kUmsaetze);
    ExecBound(q.get(), QStringLiteral("UPDATE Eingangskorb SET RegelAnwenden = :r WHERE KontoId = :k AND Vorgang = :v;"),
              {BindInt(QStringLiteral("r"), 0), k, v});
    ExecBound(q.get(), QStringLiteral("DELETE FROM EingangskorbTemp WHERE KontoId = :k AND Vorgang = :v;"), {k, v});
    tx.Commit();
}

void TAbgleich::RegelUmschalten(int ekId)
{
    // The rule flag of an entry can be switched only while it has a work row; for other entries
    // the call does nothing.
    if (TDzoEingangsKorb* ek = Eingang(); ek && ek->ExistsInTemp(ekId, kUmsaetze))
        ek->ToggleRegelAnwenden(ekId);
}

int TAbgleich::ArbeitszeilenErgaenzen()
{
    const auto k = BindInt(QStringLiteral("k"), m_kontoId);
    const auto v = BindInt(QStringLiteral("v"), kUmsaetze);
    // The ids are gathered first and the query closed, because the same query object then runs the
    // inserts.
    QList<int> fehlend;
    auto q = Sql();
    if (OpenBound(q.get(),
                  QStringLiteral("SELECT e.EkId FROM Eingangskorb e WHERE e.KontoId = :k AND e.Vorgang = :v AND NOT EXISTS "
                                 "(SELECT 1 FROM EingangskorbTemp t WHERE t.EkId = e.EkId AND t.Vorgang = :v) ORDER BY e.EkId;"),
                  {k, v}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            fehlend << q->GetDataSet()->FieldAt(r, 0).AsInteger();
    q->Close();
    // New work rows are numbered upwards from the highest TmpId of the whole table, not just of
    // this account. With 40 as the highest, missing entries 7 and 9 get 41 and 42.
    int tmpId = Zahl(QStringLiteral("SELECT Max(TmpId) FROM EingangskorbTemp;"), {});
    for (int ekId : std::as_const(fehlend))
        // The work row of an entry no rule matched: the bank data unchanged, no category.
        ExecBound(q.get(),
                  QStringLiteral("INSERT INTO EingangskorbTemp (TmpId, EkId, KontoId, Vorgang, HasChanged, EkDtBuchung, EkDtValuta, EmpfName, "
                                 "EmpfKtoNr, EmpfBLZ, EmpfAdressId, Betrag, Waehrung, TextSchluessel, TsErgaenzung, VZweckA, VZweckB, Umbuchen, "
                                 "GegenKontoId, Splitten, SpUmBuchId, KategorieId1, KategorieId2, KategorieId3, KategorieId4, KategorieId5, "
                                 "Kategorie1, MwstSatz, HypoSplit) "
                                 "SELECT :t, EkId, KontoId, Vorgang, 0, EkDtBuchung, EkDtValuta, EmpfName, EmpfKtoNr, EmpfBlz, 0, Betrag, Waehrung, "
                                 "TextSchluessel, TsErgaenzung, VZweckA, VZweckB, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Keine', 0, 0 "
                                 "FROM Eingangskorb WHERE EkId = :e;"),
                  {BindInt(QStringLiteral("t"), ++tmpId), BindInt(QStringLiteral("e"), ekId)});
    return int(fehlend.size());
}

bool TAbgleich::AlleZugewiesen() const
{
    const QList<TAbgleichEintrag> e = Eintraege();
    // An empty list also counts as fully assigned, so the assigning commands stop with their
    // message on an empty inbox and start no import.
    return std::all_of(e.begin(), e.end(), [](const TAbgleichEintrag& x) { return x.Zuweisung != 0; });
}

// The assignment, the missing work rows and the import, as one change of the account.
bool TAbgleich::Importieren(const std::function<bool()>& zuweisung)
{
    shell::TShellDienste& d = shell::ShellDienste();
    // Tested before the transaction begins and before the assignment runs, so a missing hook
    // leaves the data as it was.
    if (!d.ImportEingangskorbUmsaetze) {
        MsgBox(QStringLiteral("Die Übernahme in die Buchungsliste ist in dieser Ausgabe nicht verfügbar."), mtError, mbOk);
        return false;
    }
    TVXTransaction tx(GlobalDatabase);
    try {
        // The assignment step may be left out; if it is given and answers false, its writes so far
        // are rolled back and the import does not run. It has to show its own message, as none
        // appears here.
        if (zuweisung && !zuweisung()) {
            tx.Rollback();
            return false;
        }
        // Must come before the import and after the assignment step, inside the same transaction,
        // so that a failed import also takes back the added work rows.
        ArbeitszeilenErgaenzen();
        d.ImportEingangskorbUmsaetze(m_kontoId);
        tx.Commit();
    } catch (const std::exception& e) {
        // Rolls back before the message box opens, so the transaction does not stay open while the
        // box waits for the user.
        tx.Rollback();
        MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
        return false;
    }
    return true;
}

// Checks the marking, asks up to three questions and writes only at the end. Every early return
// therefore leaves the database unchanged. An empty marking is allowed and assigns the entry
// without a provisional booking.
bool TAbgleich::ZuweisenMarkierte(int fokusEkId, const QList<int>& markiert, QList<int>* nachMarkieren)
{
    const QList<TAbgleichKursiv> kursive = Kursive();
    // Only marked ids that are still in the freshly read table 2 are kept, in the order of
    // marking; others drop out without a message.
    QList<TAbgleichKursiv> gewaehlt;
    for (int id : markiert)
        for (const TAbgleichKursiv& k : kursive)
            if (k.BuchungID == id)
                gewaehlt << k;
    for (const TAbgleichKursiv& k : std::as_const(gewaehlt))
        if (k.Status == 0) {
            MsgBox(QStringLiteral("Tab.2: farblich markierte Buchungseinträge sind bereits belegt und können somit nicht mehr zugewiesen werden!"),
                   mtInformation, mbOk);
            return false;
        }
    const QList<TAbgleichEintrag> eintraege = Eintraege();
    if (AlleZugewiesen()) {
        MsgBox(kAlleZugewiesen, mtInformation, mbOk);
        return false;
    }
    // Points into eintraege, which must stay alive and unchanged until the last use of fokus.
    const TAbgleichEintrag* fokus = nullptr;
    for (const TAbgleichEintrag& e : eintraege)
        if (e.EkId == fokusEkId)
            fokus = &e;
    if (!fokus)
        return false;
    if (fokus->Zuweisung >= 1) {
        MsgBox(QStringLiteral("Tab1.: farblich markierte Eingangseinträge sind bereits belegt und können somit nicht mehr zugewiesen werden!"),
               mtInformation, mbOk);
        return false;
    }
    // The collective order of the marking.
    QString sammler;
    if (gewaehlt.size() == 1)
        sammler = gewaehlt.first().SammlerGuid;
    else if (gewaehlt.size() > 1) {
        // The first marked booking sets the collector. If it has none, sammler stays empty and
        // both the question about mixed collectors and the completeness check are skipped. Marked
        // bookings without a collector do not raise the question.
        sammler = gewaehlt.first().SammlerGuid;
        if (!sammler.isEmpty())
            for (const TAbgleichKursiv& k : std::as_const(gewaehlt))
                if (!k.SammlerGuid.isEmpty() && k.SammlerGuid != sammler) {
                    if (MsgBox(QStringLiteral("Sie haben mehrere kursive Buchungen markiert, die nicht zum selben Sammler gehören.\r\n"
                                              "Möchten Sie die Zuweisung trotzdem fortsetzen?"),
                               mtConfirmation, mbYesNo) != mrYes)
                        return false;
                    break;
                }
    }
    // With combined delivery the bank sends a collector as one entry, so all its bookings belong
    // to that entry and the marking is checked for completeness. With separate delivery each
    // booking has its own entry and a part is normal.
    if (!SammlerSeparat() && !sammler.isEmpty()) {
        int imSammler = 0, belegt = 0;
        auto q = Sql();
        // Counts the collector's bookings over the whole account, without the date window or
        // Standort filter of Kursive. With five bookings, two marked and one taken, 2 differs from
        // 5 and the question shows 5 and 3.
        if (OpenBound(q.get(), QStringLiteral("SELECT Status FROM Buchung WHERE KontoID = :k AND SammlerGuid = :g;"),
                      {BindInt(QStringLiteral("k"), m_kontoId), BindText(QStringLiteral("g"), sammler)})) {
            const TVXDataSet* d = q->GetDataSet();
            imSammler = d->RecordCount();
            for (int r = 0; r < d->RecordCount(); ++r)
                belegt += d->FieldAt(r, 0).AsInteger() == 0;
        }
        int markiertImSammler = 0;
        for (const TAbgleichKursiv& k : std::as_const(gewaehlt))
            markiertImSammler += k.SammlerGuid == sammler;
        if (markiertImSammler != imSammler) {
            const bool eine = gewaehlt.size() == 1;
            const QString frage =
                QStringLiteral("Sie haben %1 markiert, die zu einem Sammler %2.\r\nSollen die restlichen kursiven Buchungen des Sammlers "
                               "automatisch markiert werden?\r\n\r\nAnzahl der Aufträge im Sammler:\t\t%3\r\nDavon markiert oder bereits "
                               "zugewiesen:\t\t%4\r\n\r\nBei \"Ja\" wird automatisch markiert und Sie sollten nochmal auf \"markierte\" drücken\r\n"
                               "um die Einträge endgültig der Tabelle 3 zuzuweisen.")
                    .arg(eine ? QStringLiteral("eine kursive Buchung") : QStringLiteral("kursive Buchungen"),
                         eine ? QStringLiteral("gehört") : QStringLiteral("gehören"))
                    .arg(imSammler, 3)
                    .arg(markiertImSammler + belegt, 3);
            // "Ja" only returns the rows to mark, and the user has to start the assignment again.
            // Any other answer goes on with the incomplete marking.
            if (MsgBox(frage, mtInformation, mbYesNo) == mrYes) {
                if (nachMarkieren) {
                    nachMarkieren->clear();
                    for (const TAbgleichKursiv& k : kursive)
                        if (k.SammlerGuid == sammler)
                            *nachMarkieren << k.BuchungID;
                }
                return false;
            }
        }
    }
    if (!gewaehlt.isEmpty()) {
        std::int64_t summe = 0;
        for (const TAbgleichKursiv& k : std::as_const(gewaehlt))
            summe += Cent(k.BetragEUR);
        // Differences up to 4 cents pass without a question. For an entry of -100.00 and bookings
        // of -60.00 and -39.96 the difference is |-10000 + 9996| = 4; with -39.95 it is 5 and the
        // user is asked.
        const std::int64_t diff = std::llabs(Cent(fokus->Betrag) - summe);
        if (diff >= 5 &&
            MsgBox(QStringLiteral("Die Beträge der Onlinebuchung und die Summe der kursiven Buchungen unterscheiden sich um %1 €\r\n\r\n"
                                  "Möchten Sie die Buchungen trotzdem in dieser Art zuweisen?")
                       .arg(Betrag(double(diff) / 100.0)),
                   mtConfirmation, mbYesNo) != mrYes)
            return false;
    }
    const int ekId = fokus->EkId;
    // Zuweisung records the kind of assignment: 1 without a provisional booking, 2 with exactly
    // one, 3 with several. Status 0 marks the bookings used as taken, so a later marking rejects
    // them.
    return Importieren([&] {
        TDzoEingangsKorb* ek = Eingang();
        TDzoBuchung* b = Buchungen();
        if (!ek || !b)
            return false;
        if (gewaehlt.size() == 1) {
            ek->SetBuchungId(ekId, gewaehlt.first().BuchungID);
            ek->SetZuweisung(ekId, 2);
            b->SetStatusBuchung(gewaehlt.first().BuchungID, 0);
        } else if (gewaehlt.size() > 1) {
            // Older multiple assignments of the entry are removed before the new ones are added.
            // BuchungId can hold only one number, so it gets the negated entry id, for example -12
            // for entry 12, and the bookings are recorded through AddMehrfachZw.
            ek->DeleteMehrfachZw(m_kontoId, ekId);
            ek->SetBuchungId(ekId, -ekId);
            for (const TAbgleichKursiv& k : std::as_const(gewaehlt)) {
                ek->AddMehrfachZw(m_kontoId, ekId, k.BuchungID);
                b->SetStatusBuchung(k.BuchungID, 0);
            }
            ek->SetZuweisung(ekId, 3);
        } else
            ek->SetZuweisung(ekId, 1);
        return true;
    });
}

bool TAbgleich::AlleZuweisen()
{
    if (AlleZugewiesen()) {
        MsgBox(kAlleZugewiesen, mtInformation, mbOk);
        return false;
    }
    return Importieren([&] {
        auto q = Sql();
        // Touches only entries still at 0, so assignments made earlier to provisional bookings
        // keep their kind and BuchungId.
        ExecBound(q.get(), QStringLiteral("UPDATE Eingangskorb SET Zuweisung = 1 WHERE KontoId = :k AND Vorgang = :v AND Zuweisung = 0;"),
                  {BindInt(QStringLiteral("k"), m_kontoId), BindInt(QStringLiteral("v"), kUmsaetze)});
        return true;
    });
}

bool TAbgleich::AutomatischZuweisen()
{
    if (AlleZugewiesen()) {
        MsgBox(kAlleZugewiesen, mtInformation, mbOk);
        return false;
    }
    // Ends without a message, unlike the other refusals here, so a caller gets false with nothing
    // shown.
    if (Abgleichgenauigkeit() == -1)
        return false;
    shell::TShellDienste& d = shell::ShellDienste();
    if (!d.MatchKursiveBuchungen) {
        MsgBox(QStringLiteral("Der automatische Abgleich ist in dieser Ausgabe nicht verfügbar."), mtError, mbOk);
        return false;
    }
    return Importieren([&] {
        const int n = AnzahlUmsaetze(m_kontoId);
        // Belongs to the assignment step, so the window closes when the lambda ends and before
        // Importieren goes on to the work rows and the import.
        TFortschritt fenster(QStringLiteral("Konto: ") + Kontoname(), QStringLiteral("Automatischer Abgleich kursiver Buchungen"), n);
        if (n > 0)
            d.MatchKursiveBuchungen(m_kontoId);
        return true;
    });
}

// Undoes the assignments of the account together with its rows in table 3, in one transaction.
// Work rows in EingangskorbTemp stay, so applied rules remain applied.
void TAbgleich::AlleZuweisungenLoeschen()
{
    TVXTransaction tx(GlobalDatabase);
    if (TDzoBuchung* b = Buchungen())
        b->SetStatusKonto(m_kontoId, 2, 1);
    auto q = Sql();
    const auto k = BindInt(QStringLiteral("k"), m_kontoId);
    ExecBound(q.get(), QStringLiteral("UPDATE Eingangskorb SET BuchungId = 0, Zuweisung = 0 WHERE KontoId = :k AND Vorgang = :v;"),
              {k, BindInt(QStringLiteral("v"), kUmsaetze)});
    ExecBound(q.get(), QStringLiteral("DELETE FROM EingangskorbMehrfachZw WHERE KontoId = :k;"), {k});
    ExecBound(q.get(), QStringLiteral("DELETE FROM EkAbgeglichen WHERE KontoId = :k;"), {k});
    tx.Commit();
}

void TAbgleich::MarkierteZuweisungenLoeschen(const QList<int>& ekIds)
{
    TDzoBuchung* b = Buchungen();
    TDzoEingangsKorb* ek = Eingang();
    if (!b || !ek)
        return;
    TVXTransaction tx(GlobalDatabase);
    auto q = Sql();
    for (int ekId : ekIds) {
        const auto k = BindInt(QStringLiteral("k"), m_kontoId);
        const auto e = BindInt(QStringLiteral("e"), ekId);
        // The booking ids must be read before DeleteMehrfachZw below removes the rows that hold
        // them. They are copied to a list and the query closed before the bookings are set back to
        // Status 1.
        if (OpenBound(q.get(), QStringLiteral("SELECT BuchungId FROM EingangskorbMehrfachZw WHERE KontoId = :k AND EkId = :e;"), {k, e})) {
            const TVXDataSet* d = q->GetDataSet();
            QList<int> ids;
            for (int r = 0; r < d->RecordCount(); ++r)
                ids << d->FieldAt(r, 0).AsInteger();
            q->Close();
            for (int id : ids)
                b->SetStatusBuchung(id, 1);
        }
        ek->SetBuchungId(ekId, 0);
        ek->DeleteMehrfachZw(m_kontoId, ekId);
        ek->SetZuweisung(ekId, 0);
        ExecBound(q.get(), QStringLiteral("DELETE FROM EkAbgeglichen WHERE KontoId = :k AND EkId = :e;"), {k, e});
    }
    tx.Commit();
}

bool TAbgleich::Uebernehmen()
{
    if (Erledigte().isEmpty()) {
        MsgBox(QStringLiteral("Es befinden sich keine Einträge in der Tabelle 3.\r\n\r\nIn das Onlinecenter kommen Sie über \"Wechseln zu\"."),
               mtInformation, mbOk);
        return false;
    }
    if (MsgBox(QStringLiteral("Möchten Sie alle Buchungen der Tabelle 3 in die Buchungsliste übernehmen?"), mtConfirmation, mbYesNo) != mrYes)
        return false;
    shell::TShellDienste& d = shell::ShellDienste();
    QString fehler;
    // Set once the user has confirmed and before the hook is called, so it stays true after a
    // failure too. Nothing in the class resets it.
    m_uebernahmeVersucht = true;
    const bool ok = d.ApplyAbgleich ? d.ApplyAbgleich(m_kontoId, fehler) : false;
    if (!d.ApplyAbgleich)
        fehler = QStringLiteral("Die Übernahme ist in dieser Ausgabe nicht verfügbar.");
    if (!ok)
        MsgBox(QStringLiteral("Eintrag der Daten in die Buchungsliste: ") + fehler, mtError, mbOk);
    return ok;
}

bool TAbgleich::AbfrageLoeschen()
{
    if (MsgBox(QStringLiteral("Möchten Sie wirklich die komplette Umsatzabfrage dieses Kontos löschen?\r\n\r\n"
                              "(Alle bisher zugewiesenen Einträge werden ebenfalls gelöscht.)"),
               mtConfirmation, mbYesNo) != mrYes)
        return false;
    TVXTransaction tx(GlobalDatabase);
    auto q = Sql();
    const auto k = BindInt(QStringLiteral("k"), m_kontoId);
    const auto v = BindInt(QStringLiteral("v"), kUmsaetze);
    // The multiple assignments have to go first: their subselect finds the entries through
    // Eingangskorb and would match nothing once those rows are deleted.
    ExecBound(q.get(),
              QStringLiteral("DELETE FROM EingangskorbMehrfachZw WHERE KontoId = :k AND EkId IN (SELECT EkId FROM Eingangskorb WHERE KontoId = :k "
                             "AND Vorgang = :v);"),
              {k, v});
    ExecBound(q.get(), QStringLiteral("DELETE FROM Eingangskorb WHERE KontoId = :k AND Vorgang = :v;"), {k, v});
    ExecBound(q.get(), QStringLiteral("DELETE FROM EingangskorbTemp WHERE KontoId = :k AND Vorgang = :v;"), {k, v});
    ExecBound(q.get(), QStringLiteral("DELETE FROM EkAbgeglichen WHERE KontoId = :k;"), {k});
    // An order id of 0 or less means there is no outbox order to remove, and only the inbox side
    // is deleted. Otherwise the order's bookings go before the order itself.
    if (m_akId > 0) {
        if (shell::ShellDienste().DeleteAuftragBuchungen)
            shell::ShellDienste().DeleteAuftragBuchungen(m_akId, false);
        if (auto* ak = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb))
            ak->DeleteWithSammler(m_akId);
    }
    tx.Commit();
    return true;
}

} // namespace px::bookings
