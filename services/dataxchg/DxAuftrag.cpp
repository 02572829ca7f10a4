#include "services/dataxchg/DxAuftrag.h"

#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlEngine.h"
#include "data/sql/uVXTransaction.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace px::services::dataxchg {

namespace {

// A step that fails ends the order with its text; the transaction takes back what came before.
struct Refused : std::runtime_error {
    QString text;
    explicit Refused(QString t) : std::runtime_error("refused"), text(std::move(t)) {}
};

using Query = std::unique_ptr<TVXSqlBase>;

Query Sql(TVXDatabase* db, const QString& text)
{
    Query q(db->CreateSql());
    q->SetSqlText(text);
    return q;
}

int NextId(TVXDatabase* db, const QString& table, const QString& column)
{
    Query q = Sql(db, QStringLiteral("SELECT MAX(%1) AS MaxID FROM %2").arg(column, table));
    q->Open();
    return q->GetRecordCount() > 0 ? q->FieldByName(QStringLiteral("MaxID")).AsInteger() + 1 : 1;
}

// Takes the file's write lock before the first read. A transaction that reads first cannot wait
// for another program's write (the engine refuses its upgrade at once); claimed at the start, the
// order waits the engine's time for a writer to finish, and a file still held is refused as such.
void ClaimForWriting(TVXDatabase* db)
{
    Query claim = Sql(db, QStringLiteral("UPDATE Ausgangskorb SET AkID = AkID WHERE AkID IS NULL"));
    try {
        claim->ExecSql();
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        if (!IsBelegtFehler(what))
            throw;
        const auto* engine = dynamic_cast<const TVXDatabaseEngine*>(db);
        throw Refused(BelegtText(engine ? engine->DataFile() : QString()));
    }
}

} // namespace

QString FoldPaymentText(const QString& text, int maximum)
{
    QString s = text;
    const std::pair<const char16_t*, const char*> umlauts[] = {{u"ä", "ae"}, {u"ö", "oe"}, {u"ü", "ue"}, {u"Ä", "Ae"},
                                                                {u"Ö", "Oe"}, {u"Ü", "Ue"}, {u"ß", "ss"}};
    for (const auto& [from, to] : umlauts)
        s.replace(QString::fromUtf16(from), QString::fromLatin1(to));
    QString out;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '$' || u == '%' || u == '&' || u == '*' || u == '+' || u == ',' || u == '-' || u == '.' || u == '/'
            || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            out += c;
    }
    return out.left(maximum);
}

QString PadPurposeLine(const QString& text)
{
    return text.leftJustified(27, QLatin1Char(' '), true);
}

double RoundAmount(double x, int n)
{
    const double f = std::pow(10.0, n);
    // The decimal value: 12.345 is 12.34499... in binary and still rounds up.
    const double scaled = std::round(x * f * 1e6) / 1e6;
    const double whole = std::trunc(scaled);
    return (std::trunc((scaled - whole) * 2.0) + whole) / f;
}

void InsertOutboxOrder(TVXDatabase* db, bool debit, const tKeyValueBearbeitung& r, tKeyValueBearbeitung& a)
{
    a.Clear();
    try {
        for (const char* key : {"Blz", "KontoNr", "EzName", "EzBlz", "EzKontoNr", "Betrag", "BWaehrung"})
            if (r.GetString(QString::fromLatin1(key)).isEmpty())
                throw Refused(QStringLiteral("Es fehlen ein oder mehrere Felder."));
        const QString blz = r.GetString(QStringLiteral("Blz")).trimmed();
        const QString kontoNr = r.GetString(QStringLiteral("KontoNr")).trimmed();
        const QString ezName = FoldPaymentText(r.GetString(QStringLiteral("EzName")).trimmed(), 29);
        const QString ezBlz = r.GetString(QStringLiteral("EzBlz")).trimmed();
        const QString ezKontoNr = r.GetString(QStringLiteral("EzKontoNr")).trimmed();
        const QString zweck0 = FoldPaymentText(r.GetString(QStringLiteral("VZweck0")).trimmed(), 27);
        const QString zweck1 = FoldPaymentText(r.GetString(QStringLiteral("VZweck1")).trimmed(), 27);
        const QString waehrung = r.GetString(QStringLiteral("BWaehrung"));
        const double value = r.GetFloat(QStringLiteral("Betrag"), 0.0);
        if (!(value >= 0.01 && value < 9999999.99))
            throw Refused(QStringLiteral("Ungültige Betragsangabe!"));
        const double amount = debit ? RoundAmount(value, 2) : -RoundAmount(value, 2);
        const QString text = PadPurposeLine(zweck0) + zweck1;
        const QDateTime now = platform::now();
        const double nowDay = toDayNumber(now);

        TVXTransaction tx(db);
        ClaimForWriting(db);
        Query konto = Sql(db, QStringLiteral("SELECT KontoID, Kontoname, Kontowaehrung FROM KontoIntern "
                                             "WHERE (BLZ = :pBlz) AND (Kontonummer = :pNr) AND (OnlineZugang > 0)"));
        konto->SetParam(QStringLiteral("pBlz"), blz, TFieldType::ftString);
        konto->SetParam(QStringLiteral("pNr"), kontoNr, TFieldType::ftString);
        konto->Open();
        if (konto->GetRecordCount() != 1 || konto->FieldByName(QStringLiteral("KontoID")).AsInteger() < 1)
            throw Refused(QStringLiteral("Das Auftraggeberkonto existiert nicht."));
        const int kontoId = konto->FieldByName(QStringLiteral("KontoID")).AsInteger();
        const QString kontoName = konto->FieldByName(QStringLiteral("Kontoname")).AsString();
        QString kontoWk = konto->FieldByName(QStringLiteral("Kontowaehrung")).AsString();
        if (kontoWk.isEmpty())
            kontoWk = QStringLiteral("EUR");
        // An order in another currency than its account's would be paid as euros.
        if (waehrung != kontoWk)
            throw Refused(QStringLiteral("Die Auftragswährung %1 passt nicht zur Kontowährung %2.").arg(waehrung, kontoWk));

        Query adr = Sql(db, QStringLiteral("SELECT AdressID, BLZ1, Kontonummer1, BLZ2, Kontonummer2, BLZ3, Kontonummer3, BLZ4, Kontonummer4, "
                                           "BLZ5, Kontonummer5 FROM Adressen WHERE SpeichernUnter = :pName"));
        adr->SetParam(QStringLiteral("pName"), ezName, TFieldType::ftString);
        adr->Open();
        int adressId = 0;
        if (adr->GetRecordCount() == 1) {
            adressId = adr->FieldByName(QStringLiteral("AdressID")).AsInteger();
            int frei = 0;
            bool vorhanden = false;
            for (int i = 1; i <= 5 && !vorhanden; ++i) {
                const QString b = adr->FieldByName(QStringLiteral("BLZ%1").arg(i)).AsString();
                const QString k = adr->FieldByName(QStringLiteral("Kontonummer%1").arg(i)).AsString();
                vorhanden = b == ezBlz && k == ezKontoNr;
                if (!frei && b.isEmpty() && k.isEmpty())
                    frei = i;
            }
            if (!vorhanden && frei) {
                Query slot = Sql(db, QStringLiteral("UPDATE Adressen SET BLZ%1 = :pBlz, Kontonummer%1 = :pNr WHERE AdressID = :pId").arg(frei));
                slot->SetParam(QStringLiteral("pBlz"), ezBlz, TFieldType::ftString);
                slot->SetParam(QStringLiteral("pNr"), ezKontoNr, TFieldType::ftString);
                slot->SetParam(QStringLiteral("pId"), adressId, TFieldType::ftInteger);
                slot->ExecSql();
            }
        } else {
            adressId = NextId(db, QStringLiteral("Adressen"), QStringLiteral("AdressID"));
            Query neu = Sql(db, QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber, Empfaenger, BLZ1, Kontonummer1) "
                                               "VALUES (:pId, :pName, 2, -1, :pBlz, :pNr)"));
            neu->SetParam(QStringLiteral("pId"), adressId, TFieldType::ftInteger);
            neu->SetParam(QStringLiteral("pName"), ezName, TFieldType::ftString);
            neu->SetParam(QStringLiteral("pBlz"), ezBlz, TFieldType::ftString);
            neu->SetParam(QStringLiteral("pNr"), ezKontoNr, TFieldType::ftString);
            try {
                neu->ExecSql();
            } catch (const std::exception&) {
                throw Refused(QStringLiteral("Der Empfänger/Zahlungspflichtige konnte nicht angelegt werden."));
            }
        }
        adr.reset();

        const int buchungId = NextId(db, QStringLiteral("Buchung"), QStringLiteral("BuchungID"));
        Query b = Sql(db, QStringLiteral(
            "INSERT INTO Buchung (BuchungID, Buchungsdatum, Valuta, KontoID, Inhaberkontoname, EmpfAdressID, EmpfBLZ, EmpfKontonummer, "
            "Empfaenger, Vorgang, Verwendungszweck1bis8, BetragEUR, Waehrung, Standort, Art, KategorieID1, Kategorie1, Kategorie2, "
            "Kategorie3, Kategorie4, Kategorie5, MWSTSatz, Kurs, Status) VALUES (:pId, :pJetzt, :pJetzt, :pKonto, :pKontoName, :pAdr, "
            ":pEzBlz, :pEzNr, :pEzName, :pVorgang, :pText, :pBetrag, :pWk, 1, 1, 0, 'Keine', 'Keine', 'Keine', 'Keine', 'Keine', 0, 0, 0)"));
        b->SetParam(QStringLiteral("pId"), buchungId, TFieldType::ftInteger);
        b->SetParam(QStringLiteral("pJetzt"), nowDay, TFieldType::ftFloat);
        b->SetParam(QStringLiteral("pKonto"), kontoId, TFieldType::ftInteger);
        b->SetParam(QStringLiteral("pKontoName"), kontoName, TFieldType::ftString);
        b->SetParam(QStringLiteral("pAdr"), adressId, TFieldType::ftInteger);
        b->SetParam(QStringLiteral("pEzBlz"), ezBlz, TFieldType::ftString);
        b->SetParam(QStringLiteral("pEzNr"), ezKontoNr, TFieldType::ftString);
        b->SetParam(QStringLiteral("pEzName"), ezName, TFieldType::ftString);
        b->SetParam(QStringLiteral("pVorgang"), debit ? QStringLiteral("Lastschrift") : QStringLiteral("Überweisungsauftrag"), TFieldType::ftString);
        b->SetParam(QStringLiteral("pText"), text, TFieldType::ftMemo);
        b->SetParam(QStringLiteral("pBetrag"), amount, TFieldType::ftFloat);
        b->SetParam(QStringLiteral("pWk"), waehrung, TFieldType::ftString);
        try {
            b->ExecSql();
        } catch (const std::exception&) {
            throw Refused(QStringLiteral("Der unsichtbare Eintrag in die Buchungsliste ist fehlgeschlagen.\r\n"));
        }

        Query link = Sql(db, QStringLiteral("UPDATE Adressen SET BuchungID = :pB WHERE AdressID = :pA"));
        link->SetParam(QStringLiteral("pB"), buchungId, TFieldType::ftInteger);
        link->SetParam(QStringLiteral("pA"), adressId, TFieldType::ftInteger);
        try {
            link->ExecSql();
        } catch (const std::exception&) {
            throw Refused(QStringLiteral("Ein Eintrag in die Adressverwaltung ist fehlgeschlagen."));
        }

        const int akId = NextId(db, QStringLiteral("Ausgangskorb"), QStringLiteral("AkID"));
        Query ak = Sql(db, QStringLiteral(
            "INSERT INTO Ausgangskorb (AkID, Vorgang, BuchungID, AkADatum, AkAktiv, AkViewState, AkSammlerID, KontoID, AkKontoName, "
            "AkKontoBlz, AkKontoNr, AkKontoWK, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, AkBetrag, AkBetragWk, AkText, ErrorCode, Termin, "
            "AkErstmals, AkLetztmals) VALUES (:pAk, :pVorgang, :pB, :pDatum, 4, 1, 0, :pKonto, :pKontoName, :pBlz, :pNr, :pKontoWk, "
            ":pEzName, :pEzBlz, :pEzNr, :pBetrag, :pWk, :pText, 0, 0, 0, 0)"));
        ak->SetParam(QStringLiteral("pAk"), akId, TFieldType::ftInteger);
        ak->SetParam(QStringLiteral("pVorgang"), debit ? 30 : 20, TFieldType::ftInteger);
        ak->SetParam(QStringLiteral("pB"), buchungId, TFieldType::ftInteger);
        ak->SetParam(QStringLiteral("pDatum"), std::floor(nowDay), TFieldType::ftFloat);
        ak->SetParam(QStringLiteral("pKonto"), kontoId, TFieldType::ftInteger);
        ak->SetParam(QStringLiteral("pKontoName"), kontoName, TFieldType::ftString);
        ak->SetParam(QStringLiteral("pBlz"), blz, TFieldType::ftString);
        ak->SetParam(QStringLiteral("pNr"), kontoNr, TFieldType::ftString);
        ak->SetParam(QStringLiteral("pKontoWk"), kontoWk, TFieldType::ftString);
        ak->SetParam(QStringLiteral("pEzName"), ezName, TFieldType::ftString);
        ak->SetParam(QStringLiteral("pEzBlz"), ezBlz, TFieldType::ftString);
        ak->SetParam(QStringLiteral("pEzNr"), ezKontoNr, TFieldType::ftString);
        ak->SetParam(QStringLiteral("pBetrag"), amount, TFieldType::ftFloat);
        ak->SetParam(QStringLiteral("pWk"), waehrung, TFieldType::ftString);
        ak->SetParam(QStringLiteral("pText"), text, TFieldType::ftMemo);
        try {
            ak->ExecSql();
        } catch (const std::exception&) {
            throw Refused(QStringLiteral("Der Eintrag in das Onlinecenter ist fehlgeschlagen.\r\n"));
        }
        tx.Commit();
        a.AddInteger(QStringLiteral("RC"), 0);
    } catch (const Refused& e) {
        a.AddString(QStringLiteral("RCText"), e.text);
        a.AddInteger(QStringLiteral("RC"), -1);
    }
}

} // namespace px::services::dataxchg
