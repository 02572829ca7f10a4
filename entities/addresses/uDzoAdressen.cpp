// FindOrCreateEmpfaenger: the name is trimmed and its line breaks become "...". A found payee is
// completed only where something is new, each change under its own condition: a new bank pair goes
// into the first free slot, the name follows the caller's spelling (letter case too with the exact
// flag, never when the name came through the online names), an own account makes the address an
// owner, a booking ID is recorded. Adding a bank pair or a booking never renames the payee or turns
// it into an owner.
#include "entities/addresses/uDzoAdressen.h"

#include "data/database/uDzoDatabase.h"
#include "data/jet/uJetFunctions.h"
#include "data/sql/uVXTransaction.h"
#include "entities/addresses/uDzoOnlineNamen.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"

#include <cstring>
#include <string>
#include <vector>

namespace px {

using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

namespace {

// A pair of names with two uses: in kTextFelder the request key and its column, in kVerweise the
// table (key) and the column in it that holds an address ID.
struct TFeld {
    const char* key;
    const char* column;
};

// Request keys of the fields and their columns, in the order "Read" writes them.
const TFeld kTextFelder[] = {
    {"SpeichernUnter", "SpeichernUnter"}, {"BLZ1", "BLZ1"}, {"Kontonummer1", "Kontonummer1"}, {"BLZ2", "BLZ2"},
    {"Kontonummer2", "Kontonummer2"}, {"BLZ3", "BLZ3"}, {"Kontonummer3", "Kontonummer3"}, {"BLZ4", "BLZ4"},
    {"Kontonummer4", "Kontonummer4"}, {"BLZ5", "BLZ5"}, {"Kontonummer5", "Kontonummer5"}, {"Anrede", "Anrede"},
    {"Vorname", "Vorname"}, {"ZusatzVorname", "ZusatzVorname"}, {"Nachname", "Nachname"}, {"Namenszusatz", "Namenszusatz"},
    {"Position", "Position"}, {"Organisation", "Organisation"}, {"StrasseGesch", "StrasseGesch"}, {"PLZGesch", "PLZGesch"},
    {"OrtGesch", "OrtGesch"}, {"EmailGesch", "EMailgesch"}, {"Tel1Gesch", "Tel1gesch"}, {"Tel2Gesch", "Tel2gesch"},
    {"FaxGesch", "Faxgesch"}, {"MobilGesch", "Mobilgesch"}, {"WebseiteGesch", "WebSeitegesch"}, {"BundeslandGesch", "BundeslandGesch"},
    {"StrassePriv", "StrassePriv"}, {"PLZPriv", "PLZPriv"}, {"OrtPriv", "OrtPriv"}, {"EmailPriv", "EMailpriv"},
    {"Tel1Priv", "Tel1priv"}, {"Tel2Priv", "Tel2priv"}, {"FaxPriv", "Faxpriv"}, {"MobilPriv", "Mobilpriv"},
    {"WebseitePriv", "WebSeitepriv"}, {"BundeslandPriv", "BundeslandPriv"}, {"Sonstiges", "Sonstiges"}, {"Sonstiges2", "Sonstiges2"},
    {"Sonstiges3", "Sonstiges3"}, {"Sonstiges4", "Sonstiges4"}};
// The request key and the column share one name here. AktionNew keeps the parsed numbers in an
// array of four by the same index, so a fifth entry needs that array and its loops enlarged too.
const char* const kSteuerFelder[] = {"FreibetragKapital", "FreibetragSpek", "Werbungskostenpauschale", "Steuersatz"};

QString L(const char* s) { return QString::fromLatin1(s); }

// The text columns as texts without a header of their own, which the properties find by their cache
// of literal names: every new payee of an import clears all of them.
const std::vector<QString>& TextSpalten()
{
    // Holds the characters the QStrings below point into. It is declared first and so destroyed
    // last, which keeps those strings valid as long as they exist. The widening goes char by char,
    // which is right for plain ASCII column names.
    static const std::vector<std::u16string> namen = [] {
        std::vector<std::u16string> v;
        for (const TFeld& f : kTextFelder)
            v.emplace_back(f.column, f.column + std::strlen(f.column));
        return v;
    }();
    // fromRawData does not copy: each string refers to the buffer of its entry in namen, so namen
    // must not change once this list is built.
    static const std::vector<QString> spalten = [] {
        std::vector<QString> v;
        for (const std::u16string& n : namen)
            v.push_back(QString::fromRawData(reinterpret_cast<const QChar*>(n.data()), qsizetype(n.size())));
        return v;
    }();
    return spalten;
}

// Carries a refusal with its own code out of an action. It does not derive from std::exception, so
// ExecuteAktion needs a handler of its own for it, where rc becomes "RC" and text becomes
// "RCText".
struct EAdressFehler {
    int rc;
    QString text;
};

// Every column that names an address, besides the bookings' payee link and the online names.
const TFeld kVerweise[] = {{"Termine", "EmpfAdressID"}, {"KontoIntern", "AdressID"}, {"KontoIntern", "AdressID2"}, {"Konto", "AdressID"},
                           {"Eingangskorb", "EmpfAdressId"}, {"EingangskorbTemp", "EmpfAdressId"}};

// The result can be null, so the callers test it before they add a name or refresh.
TDzoOnlineNamen* OnlineNamen() { return GlobalDzoAs<TDzoOnlineNamen>(GlobalDzo::OnlineNamen); }

// Trimming comes first, so breaks at either end vanish and only inner ones turn into dots. CR and
// LF are replaced separately: "A\r\nB" becomes "A......B", with three dots for each of the two
// characters.
QString Bereinigt(const QString& name)
{
    QString n = name.trimmed();
    n.replace(QLatin1String("\r"), QLatin1String("...")).replace(QLatin1String("\n"), QLatin1String("..."));
    return n;
}

} // namespace

TDZOAdressen::TDZOAdressen(TVXDatabase* db) : TStandardDzo(db)
{
    SetTableName(QStringLiteral("Adressen"));
    KeyField = QStringLiteral("AdressID");
    SetLoadByID(false);
    RequiredFields = {QStringLiteral("SpeichernUnter")};
    // Every statement entry looks its payee up by name; the list's sums read the bookings' index alone.
    entities::EnsureIndexes(db, {"CREATE INDEX IF NOT EXISTS IX_Adressen_SpeichernUnter ON Adressen (SpeichernUnter)",
                                 "CREATE INDEX IF NOT EXISTS IX_Buchung_EmpfAdressSumme ON Buchung (EmpfAdressID, BetragEUR)"},
                            QStringLiteral("TDZOAdressen.Create"));
    // A query of its own, apart from the cursor, so that the list keeps its own position. The LEFT
    // JOIN keeps addresses without bookings, with a null sum, and the row with key 0 is left out.
    m_liste.reset(db->CreateSql());
    m_liste->SetName(QStringLiteral("TDZOAdressen-Liste"));
    // The sums in one pass over the bookings, not one pass per address.
    m_liste->SetSqlText(QStringLiteral("SELECT Adressen.*, S.SumEuroBetrag FROM Adressen LEFT JOIN (SELECT EmpfAdressID, Sum(BetragEUR) AS SumEuroBetrag "
                                       "FROM Buchung GROUP BY EmpfAdressID) S ON S.EmpfAdressID = Adressen.AdressID "
                                       "WHERE Adressen.AdressID<>0 ORDER BY SpeichernUnter"));
    m_liste->AdaptSql();
}

TDZOAdressen::~TDZOAdressen()
{
    if (m_liste)
        m_liste->Close();
}

// The list is read again here and not at the moment of a change: ListeVeraltet only sets a mark,
// and the next call pays for the query. Many changes in a row thus cost one reload.
TVXDataSet* TDZOAdressen::GetListeDataSet()
{
    if (m_listeVeraltet) {
        m_liste->Close();
        m_liste->Open();
        // Goes back to the address that was current before the reload. If none was noted, or it is
        // no longer in the list, for instance after a delete, the first row is taken.
        if (m_listePosition == 0 || !m_liste->Locate(QStringLiteral("AdressID"), m_listePosition))
            m_liste->First();
        m_listeVeraltet = false;
    }
    return m_liste->GetDataSet();
}

// Gives the text columns an empty string as their start value. Empfaenger starts at -1, the value
// the queries of the bank-connection chooser ask for, so a row left at 0 does not appear in their
// payee sets.
void TDZOAdressen::InitFields()
{
    TStandardDzo::InitFields();
    for (const QString& spalte : TextSpalten())
        PropByName(spalte)->SetAsString(QString());
    SetGeschPostAdresse(false);
    SetInhaber(AdressInhaber::Keiner);
    SetEmpfaenger(-1);
}

void TDZOAdressen::InternalRefresh()
{
    TStandardDzo::InternalRefresh();
    ListeVeraltet();
}

// Notes the current address and marks the list as stale without running a query. A second call
// before the reload returns at once; otherwise nothing would be gained and the position noted
// first could be replaced.
void TDZOAdressen::ListeVeraltet()
{
    if (!m_liste || m_listeVeraltet)
        return;
    // 0 stands for "no position" and stays when the list is closed, empty or past its end.
    // GetListeDataSet then goes to the first row.
    m_listePosition = 0;
    const TVXDataSet* d = m_liste->GetDataSet();
    if (m_liste->GetActive() && d->RecordCount() > 0 && !d->Eof()) {
        const TVXField f = m_liste->FieldByName(QStringLiteral("AdressID"));
        m_listePosition = f.IsNull() ? 0 : f.AsInteger();
    }
    m_listeVeraltet = true;
}

// Takes the result of OpenBound as "there is a row" and closes the query again. It runs on the
// shared temporary query, so a data set a caller still holds from GetTempSql does not survive this
// call.
bool TDZOAdressen::Exists(const QString& sql, std::initializer_list<entities::TBoundValue> values)
{
    const bool da = OpenBound(GetTempSql(), sql, values);
    GetTempSql()->Close();
    return da;
}

// Counts accounts that name the address in either of their two address columns. An account naming
// it in both is one row and counts once.
int TDZOAdressen::CountKonten(int adressId)
{
    int n = 0;
    if (OpenBound(GetTempSql(), QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE AdressID = :a OR AdressID2 = :a"), {BindInt(QStringLiteral("a"), adressId)}))
        n = GetTempSql()->GetDataSet()->Field(0).AsInteger();
    GetTempSql()->Close();
    return n;
}

// Returns 0 when nothing matches. With several addresses of one name the lowest AdressID wins, so
// repeated lookups agree. The online names are asked only if the address table had no match, there
// with the lowest OnNaID first. The name is used as given, so the caller has to clean it.
int TDZOAdressen::GetAdressIDByName(const QString& name, bool auchOnlineNamen)
{
    int id = 0;
    if (OpenBound(GetTempSql(), QStringLiteral("SELECT AdressID FROM Adressen WHERE SpeichernUnter = :n ORDER BY AdressID"), {BindText(QStringLiteral("n"), name)}))
        id = GetTempSql()->GetDataSet()->Field(0).AsInteger();
    if (id == 0 && auchOnlineNamen &&
        OpenBound(GetTempSql(), QStringLiteral("SELECT AdressID FROM OnlineNamen WHERE OnlineName = :n ORDER BY OnNaID"), {BindText(QStringLiteral("n"), name)}))
        id = GetTempSql()->GetDataSet()->Field(0).AsInteger();
    GetTempSql()->Close();
    return id;
}

// The bank pair, eigenesKonto and buchungId work in both directions: they come in as the data of
// the caller and go out as those of the address. With nurSuchen nothing is written, and an
// adressId of 0 reports that no address was found.
void TDZOAdressen::FindOrCreateEmpfaenger(bool nurSuchen, bool auchOnlineNamen, bool exakt, const QString& name, QString& blz, QString& kontonummer,
                                          bool& eigenesKonto, int& adressId, int& buchungId, QString& gefundenerName)
{
    gefundenerName = name;
    const QString n = Bereinigt(name);
    // Clears every in-out value, so that the caller does not mistake its own input for data of a
    // found address.
    auto nichts = [&] {
        blz.clear();
        kontonummer.clear();
        adressId = 0;
        buchungId = 0;
        eigenesKonto = false;
    };
    // "Unbekannt" is the text SeekSpeichernUnterOrUnbekannt returns for a missing address. It is
    // treated like an empty name, so no address is ever created here under that placeholder.
    if (n.isEmpty() || n == QStringLiteral("Unbekannt")) {
        nichts();
        return;
    }
    // Seek must not be limited by a filter set earlier. Unlike in ExecuteAktion, the filter is not
    // put back afterwards.
    SetWhere(QString());
    adressId = GetAdressIDByName(n, auchOnlineNamen);
    if (nurSuchen) {
        if (adressId > 0 && Seek(adressId)) {
            // The stored first pair is handed out only if the caller brought neither part; a pair
            // or half a pair passed in goes back unchanged.
            if (blz.isEmpty() && kontonummer.isEmpty()) {
                blz = GetBLZ1();
                kontonummer = GetKontonummer1();
            }
            // In a search the flag depends on real accounts linked to the address, not on the
            // Inhaber field, which the writing path reports at its end.
            eigenesKonto = CountKonten(adressId) > 0;
            buchungId = GetBuchungID();
        } else {
            nichts();
        }
        return;
    }
    // On this path the bank pair, eigenesKonto and buchungId go back as they came, and
    // gefundenerName keeps the raw name of the caller, while the cleaned one is stored.
    if (adressId == 0) {
        New();
        adressId = GetID();
        SetSpeichernUnter(n);
        SetBLZ1(blz);
        SetKontonummer1(kontonummer);
        SetInhaber(eigenesKonto ? AdressInhaber::Eigen : AdressInhaber::Empfaenger);
        if (buchungId > 0)
            SetBuchungID(buchungId);
        // The new row is read back by its key: a run creating payees does not read the cursor anew each.
        if (PostByKey())
            ListeVeraltet();
        else if (LoadByID())
            Refresh();
        // With the online names looked through above, n is none of them.
        if (auto* on = OnlineNamen())
            on->AddOnlineName(n, adressId, auchOnlineNamen);
        return;
    }
    // If the row cannot be loaded, nothing is written: the ID found and the values passed in go
    // back, with the cleaned name.
    if (!Seek(adressId)) {
        gefundenerName = n;
        return;
    }
    // Taken before a possible rename, so the caller gets the spelling that was stored until now.
    gefundenerName = GetSpeichernUnter();
    // Both parts are required. A BLZ without an account number, or the reverse, is neither
    // compared nor stored.
    const bool mitBank = !blz.isEmpty() && !kontonummer.isEmpty();
    const bool neueBank = mitBank && !HasBankverbindung(blz, kontonummer);
    const QString gespeichert = GetSpeichernUnter();
    // Stored "Muster GmbH" and given "MUSTER GMBH" are equal in upper case, so the name stays
    // unless exakt is set. The flag auchOnlineNamen rules out a rename even if the name was found
    // directly in the address table.
    const bool umbenennen = !auchOnlineNamen && (exakt ? gespeichert != n : gespeichert.toUpper() != n.toUpper());
    // An address that already has an account linked keeps its Inhaber value, whatever the caller
    // says.
    const bool eigenMachen = eigenesKonto && CountKonten(adressId) == 0 && GetInhaber() != AdressInhaber::Eigen;
    const bool buchungSetzen = buchungId > 0 && buchungId != GetBuchungID();
    // The four conditions are worked out against the stored row before Edit. If none holds, as
    // with a payee whose data are known already, there is no write and the list stays valid.
    if (neueBank || umbenennen || eigenMachen || buchungSetzen) {
        Edit();
        // The result is not looked at: with all five slots taken the pair is left out, and the
        // other changes are still stored.
        if (neueBank)
            AddBankverbindung(blz, kontonummer);
        if (umbenennen)
            SetSpeichernUnter(n);
        if (eigenMachen)
            SetInhaber(AdressInhaber::Eigen);
        if (buchungSetzen)
            SetBuchungID(buchungId);
        if (PostByKey()) {
            ListeVeraltet();
        } else {
            // The refresh may leave another row current, and the values returned below are read
            // from the current one, so the address is sought again.
            Refresh();
            Seek(adressId);
        }
    }
    // What goes back is slot 1, not the pair passed in: if that pair was just put into slot 3, the
    // caller still receives the first one. Without a full pair on the way in, both come back
    // empty.
    if (mitBank) {
        blz = GetBLZ1();
        kontonummer = GetKontonummer1();
    } else {
        blz.clear();
        kontonummer.clear();
    }
    // Read after the write, so a change made above is included.
    eigenesKonto = GetInhaber() == AdressInhaber::Eigen;
    buchungId = GetBuchungID();
}

// Both parts must match within one slot; the BLZ of slot 2 with the number of slot 3 is no match.
// The comparison is exact, so a space or leading zero makes a different pair. Two empty strings
// match an empty slot, which is why callers sort out empty input first.
bool TDZOAdressen::HasBankverbindung(const QString& blz, const QString& kontonummer)
{
    for (int n = 1; n <= 5; ++n)
        if (GetBLZ(n) == blz && GetKontonummer(n) == kontonummer)
            return true;
    return false;
}

// A slot is free only if both its parts are empty; one with just a BLZ is passed over. With slots
// 1 and 3 filled the pair goes into 2. False means that no slot was free and nothing was changed.
// Edit before and Post after are up to the caller.
bool TDZOAdressen::AddBankverbindung(const QString& blz, const QString& kontonummer)
{
    for (int n = 1; n <= 5; ++n)
        if (GetBLZ(n).isEmpty() && GetKontonummer(n).isEmpty()) {
            PropByName(QStringLiteral("BLZ%1").arg(n))->SetAsString(blz);
            PropByName(QStringLiteral("Kontonummer%1").arg(n))->SetAsString(kontonummer);
            return true;
        }
    return false;
}

void TDZOAdressen::ClearBankverbindung(int adressId, int slot)
{
    // The number becomes part of the column names, so it has to be checked here: slot 3 gives BLZ3
    // and Kontonummer3, while 6 would name columns outside the five pairs.
    if (slot < 1 || slot > 5)
        return;
    // Later pairs do not move up. The gap stays and is the first place AddBankverbindung finds if
    // no lower slot is free. As the statement bypasses the cursor, the refresh has to follow.
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Adressen SET BLZ%1 = '', Kontonummer%1 = '' WHERE AdressID = :a").arg(slot), {BindInt(QStringLiteral("a"), adressId)});
    Refresh();
}

// Looks only at bookings with SplittID 0; those above 0 belong to HasSplitBuchungen. An address
// used solely in the latter answers false here, so a caller asking whether it is used at all needs
// both.
bool TDZOAdressen::HasBuchungen(int adressId)
{
    return Exists(QStringLiteral("SELECT BuchungID FROM Buchung WHERE SplittID = 0 AND EmpfAdressID = :a LIMIT 1"), {BindInt(QStringLiteral("a"), adressId)});
}

bool TDZOAdressen::HasSplitBuchungen(int adressId)
{
    return Exists(QStringLiteral("SELECT BuchungID FROM Buchung WHERE SplittID > 0 AND EmpfAdressID = :a LIMIT 1"), {BindInt(QStringLiteral("a"), adressId)});
}

bool TDZOAdressen::HasTermine(int adressId)
{
    return Exists(QStringLiteral("SELECT EmpfAdressID FROM Termine WHERE EmpfAdressID = :a LIMIT 1"), {BindInt(QStringLiteral("a"), adressId)});
}

// Works on the text in the booking, not on EmpfAdressID, so every booking carrying the old text is
// changed, whichever address it is linked to.
void TDZOAdressen::RenameEmpfaengerInBuchungen(const QString& neu, const QString& alt)
{
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Buchung SET Empfaenger = :neu WHERE Empfaenger = :alt"),
              {BindText(QStringLiteral("neu"), neu), BindText(QStringLiteral("alt"), alt)});
}

// Moves the cursor and drops the filter, because both names are read through SeekSpeichernUnter.
// The source must therefore still exist when this runs.
void TDZOAdressen::MergeInBuchungen(int ziel, int quelle)
{
    const QString zielName = SeekSpeichernUnter(ziel);
    const QString quellName = SeekSpeichernUnter(quelle);
    // With an empty source name the text update would hit all bookings whose Empfaenger is empty,
    // so it is skipped; the links are moved all the same.
    if (!quellName.isEmpty())
        RenameEmpfaengerInBuchungen(zielName, quellName);
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Buchung SET EmpfAdressID = :ziel WHERE EmpfAdressID = :quelle"),
              {BindInt(QStringLiteral("ziel"), ziel), BindInt(QStringLiteral("quelle"), quelle)});
}

// Moves everything from quelle to ziel and deletes quelle last. Equal IDs are refused, since the
// final delete would otherwise remove the address that is meant to stay.
void TDZOAdressen::MergeAdresse(int ziel, int quelle)
{
    if (ziel <= 0 || quelle <= 0 || ziel == quelle)
        return;
    // Opened before the first write and committed after the delete, so bookings, links, bank pairs
    // and the deletion take effect together.
    TVXTransaction tx(m_db);
    MergeInBuchungen(ziel, quelle);
    const auto werte = {BindInt(QStringLiteral("ziel"), ziel), BindInt(QStringLiteral("quelle"), quelle)};
    // One statement per table and column. KontoIntern appears twice in the list, so an account
    // that has the source as its second address is moved as well.
    for (const TFeld& v : kVerweise)
        ExecBound(GetTempSql(), QStringLiteral("UPDATE %1 SET %2 = :ziel WHERE %2 = :quelle").arg(L(v.key), L(v.column)), werte);
    ExecBound(GetTempSql(), QStringLiteral("UPDATE OnlineNamen SET AdressID = :ziel WHERE AdressID = :quelle"), werte);
    // The getters read the current row, so the pairs are copied out before the cursor goes on to
    // the target. Half-filled slots are taken along too.
    QList<QPair<QString, QString>> paare;
    if (Seek(quelle))
        for (int n = 1; n <= 5; ++n)
            if (!GetBLZ(n).isEmpty() || !GetKontonummer(n).isEmpty())
                paare.append({GetBLZ(n), GetKontonummer(n)});
    if (Seek(ziel)) {
        bool geaendert = false;
        for (const auto& [blz, konto] : paare)
            if (!HasBankverbindung(blz, konto)) {
                if (!geaendert)
                    Edit();
                // The call stands left of || on purpose: the other way round, the first success
                // would keep all later pairs from being added. If the target has one free slot and
                // two new pairs arrive, the first is stored, the second gets false, and geaendert
                // stays true for the Post.
                geaendert = AddBankverbindung(blz, konto) || geaendert;
            }
        if (geaendert)
            Post();
    }
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM Adressen WHERE AdressID = :quelle"), {BindInt(QStringLiteral("quelle"), quelle)});
    tx.Commit();
    Refresh();
    if (auto* on = OnlineNamen())
        on->Refresh();
}

// Links are set to 0, the value for "no address", while online names are deleted, as they would
// lead to nothing. The payee text in the bookings stays. Neither a transaction nor a refresh
// happens here; the callers see to both.
void TDZOAdressen::ClearVerweise(const QList<int>& ids)
{
    for (int id : ids) {
        const auto w = {BindInt(QStringLiteral("a"), id)};
        ExecBound(GetTempSql(), QStringLiteral("UPDATE Buchung SET EmpfAdressID = 0 WHERE EmpfAdressID = :a"), w);
        for (const TFeld& v : kVerweise)
            ExecBound(GetTempSql(), QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = :a").arg(L(v.key), L(v.column)), w);
        ExecBound(GetTempSql(), QStringLiteral("DELETE FROM OnlineNamen WHERE AdressID = :a"), w);
    }
}

void TDZOAdressen::DeleteAdresse(int adressId)
{
    // 0 is the value of cleared links. Letting it through would delete the row with key 0 and the
    // online names stored under 0.
    if (adressId <= 0)
        return;
    TVXTransaction tx(m_db);
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM Adressen WHERE AdressID = :a"), {BindInt(QStringLiteral("a"), adressId)});
    ClearVerweise({adressId});
    tx.Commit();
    Refresh();
    if (auto* on = OnlineNamen())
        on->Refresh();
}

// Writes directly to the table without a refresh and without marking the list, so a caller that
// needs the new value in either has to see to that.
void TDZOAdressen::SetBuchungIDById(int adressId, int buchungId)
{
    ExecBound(GetTempSql(), QStringLiteral("UPDATE Adressen SET BuchungID = :b WHERE AdressID = :a"),
              {BindInt(QStringLiteral("b"), buchungId), BindInt(QStringLiteral("a"), adressId)});
}

// Reads through the temporary query, so cursor and filter stay as they are, unlike in
// SeekSpeichernUnter. An unknown ID gives an empty string.
QString TDZOAdressen::GetSpeichernUnterByID(int adressId)
{
    if (adressId <= 0)
        return QString();
    QString s;
    if (OpenBound(GetTempSql(), QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = :a"), {BindInt(QStringLiteral("a"), adressId)}))
        s = GetTempSql()->GetDataSet()->Field(0).AsString().trimmed();
    GetTempSql()->Close();
    return s;
}

// Leaves the address as the current row and the filter removed, which a caller in the middle of
// another row has to allow for.
QString TDZOAdressen::SeekSpeichernUnter(int adressId)
{
    SetWhere(QString());
    return Seek(adressId) ? GetSpeichernUnter() : QString();
}

QString TDZOAdressen::SeekSpeichernUnterOrUnbekannt(int adressId)
{
    SetWhere(QString());
    return Seek(adressId) ? GetSpeichernUnter() : QStringLiteral("Unbekannt");
}

// Rows are numbered from 1: the first owner is stored as AdressId and Inhaber under index 1. The
// two entries with the same index belong together.
void TDZOAdressen::GetInhaberListe(tKeyValueBearbeitung& liste)
{
    liste.Clear();
    OpenBound(GetTempSql(), QStringLiteral("SELECT AdressID, SpeichernUnter FROM Adressen WHERE Inhaber = 1"), {});
    const TVXDataSet* d = GetTempSql()->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r) {
        liste.AddIntegerIdx(QStringLiteral("AdressId"), d->FieldAt(r, 0).AsInteger(), r + 1);
        liste.AddStringIdx(QStringLiteral("Inhaber"), d->FieldAt(r, 1).AsString(), r + 1);
    }
    GetTempSql()->Close();
}

// Appends to the list without clearing it. The inner join leaves out IDs in bookings for which
// there is no address any more.
void TDZOAdressen::GetBenutzteAdressIDs(QStringList& liste)
{
    OpenBound(GetTempSql(),
              QStringLiteral("SELECT DISTINCT Buchung.EmpfAdressID FROM Buchung INNER JOIN Adressen ON Adressen.AdressID = Buchung.EmpfAdressID "
                             "WHERE Buchung.EmpfAdressID <> 0"),
              {});
    const TVXDataSet* d = GetTempSql()->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r)
        liste << QString::number(d->FieldAt(r, 0).AsInteger());
    GetTempSql()->Close();
}

bool TDZOAdressen::FindOutlookDuplikat(const QString& vorname, const QString& nachname, const QString& speichernUnter, const QString& organisation)
{
    // The four fields must all match. An empty value passed in also accepts NULL in the column, so
    // an address without an organisation is recognised whether it was stored as '' or as NULL. The
    // values are bound by name, so their order below does not matter.
    QString sql = QStringLiteral("SELECT AdressID FROM Adressen WHERE 1 = 1");
    for (const char* c : {"SpeichernUnter", "Vorname", "Nachname", "Organisation"})
        sql += QStringLiteral(" AND (%1 = :%1 OR (:%1 = '' AND %1 IS NULL))").arg(L(c));
    return Exists(sql, {BindText(QStringLiteral("SpeichernUnter"), speichernUnter), BindText(QStringLiteral("Vorname"), vorname),
                        BindText(QStringLiteral("Nachname"), nachname), BindText(QStringLiteral("Organisation"), organisation)});
}

// The temporary query stays open, because the returned data set belongs to it. The caller has to
// finish reading before another method uses that query.
TVXDataSet* TDZOAdressen::QtNamenListe()
{
    OpenBound(GetTempSql(), QStringLiteral("SELECT AdressID, SpeichernUnter FROM Adressen"), {});
    return GetTempSql()->GetDataSet();
}

namespace {

// The first three sets of the bank-connection chooser (accounts, the five connection slots, payees
// without bank data); `filter` limits each to one address, `bedingung` is added to each as it is.
QStringList BankverbindungsSets(bool autoSpalten, const QString& filterKonto, const QString& filterAdresse, const QString& bedingung)
{
    // The sets are joined by UNION, so they need equal column counts: five with autoSpalten, eight
    // without. The column names come from the first set, which therefore has to stay first; the
    // ORDER BY of both callers relies on its aliases.
    QStringList s;
    // + binds tighter than <<, so the whole statement is appended as one entry. "WHERE 1 = 1" lets
    // the filter and the condition start with AND even if one of them is empty. In the
    // eight-column form, accounts with a Kontotyp of 400 or more come without address and name.
    s << (autoSpalten ? QStringLiteral("SELECT K.KontoID AS kontoID, A.AdressID AS DatensatzID, A.SpeichernUnter AS Bezeichnung, K.BLZ AS BLZ, "
                                       "K.Kontonummer AS Kontonummer")
                      : QStringLiteral("SELECT K.KontoID AS kontoID, CASE WHEN K.Kontotyp < 400 THEN K.AdressID END AS AdressID, K.BLZ AS BLZ, "
                                       "K.Kontonummer AS Kontonummer, CASE WHEN K.Kontotyp < 400 THEN A.SpeichernUnter END AS Name, "
                                       "K.Kontoname AS Kontoname, K.Onlinezugang AS onlinezugang, K.Kontotyp AS kontotyp")) +
             QStringLiteral(" FROM KontoIntern K LEFT JOIN Adressen A ON A.AdressID = K.AdressID WHERE 1 = 1") + filterKonto + bedingung;
    // One set per slot, each with the columns of its number, so an address with three full pairs
    // gives three rows. A slot counts only if both parts are filled.
    for (int n = 1; n <= 5; ++n)
        s << (autoSpalten ? QStringLiteral("SELECT K.KontoID, A.AdressID, A.SpeichernUnter, A.BLZ%1, A.Kontonummer%1")
                          : QStringLiteral("SELECT K.KontoID, A.AdressID, A.BLZ%1, A.Kontonummer%1, A.SpeichernUnter, '', -1, -1"))
                     .arg(n) +
                 QStringLiteral(" FROM Adressen A LEFT JOIN KontoIntern K ON K.AdressID = A.AdressID WHERE A.AdressID <> 0 AND A.Empfaenger = -1 "
                                "AND A.Inhaber = 2 AND A.BLZ%1 <> '' AND A.Kontonummer%1 <> ''")
                     .arg(n) +
                 filterAdresse + bedingung;
    // Ten columns are strung together and compared with ''. Without Coalesce a single NULL would
    // make the whole text NULL, and the address would drop out of the set.
    s << (autoSpalten ? QStringLiteral("SELECT NULL, A.AdressID, A.SpeichernUnter, '', ''")
                      : QStringLiteral("SELECT NULL, A.AdressID, '', '', A.SpeichernUnter, '', -1, -1")) +
             QStringLiteral(" FROM Adressen A WHERE A.AdressID <> 0 AND A.Empfaenger = -1 AND A.Inhaber = 2 AND NOT EXISTS (SELECT 1 FROM "
                            "KontoIntern K WHERE K.AdressID = A.AdressID) AND Coalesce(A.BLZ1, '') || Coalesce(A.BLZ2, '') || "
                            "Coalesce(A.BLZ3, '') || Coalesce(A.BLZ4, '') || Coalesce(A.BLZ5, '') || Coalesce(A.Kontonummer1, '') || "
                            "Coalesce(A.Kontonummer2, '') || Coalesce(A.Kontonummer3, '') || Coalesce(A.Kontonummer4, '') || "
                            "Coalesce(A.Kontonummer5, '') = ''") +
             filterAdresse + bedingung;
    return s;
}

} // namespace

TVXDataSet* TDZOAdressen::QtBankverbindungen(int adressId)
{
    // -1 asks for all addresses. Otherwise :adr occurs in each set and is bound once; without the
    // filter the text has no such parameter, hence the call with no values.
    const bool eine = adressId != -1;
    const QString fa = eine ? QStringLiteral(" AND A.AdressID = :adr") : QString();
    QStringList sets = BankverbindungsSets(false, eine ? QStringLiteral(" AND K.AdressID = :adr") : QString(), fa, QString());
    // The owners come as a fourth set of eight columns. Its -1 in the account column tells these
    // rows from payees without an account, which have NULL there.
    sets << QStringLiteral("SELECT -1, A.AdressID, '', '', A.SpeichernUnter, '', -1, -1 FROM Adressen A WHERE A.AdressID <> 0 AND A.Inhaber = 1") + fa;
    const QString sql = sets.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY Name");
    if (eine)
        OpenBound(GetTempSql(), sql, {BindInt(QStringLiteral("adr"), adressId)});
    else
        OpenBound(GetTempSql(), sql, {});
    return GetTempSql()->GetDataSet();
}

TVXDataSet* TDZOAdressen::QtAutovervollstaendigung(const QString& prefix)
{
    try {
        const QString sql = BankverbindungsSets(true, QString(), QString(), QStringLiteral(" AND A.SpeichernUnter LIKE :muster")).join(QStringLiteral(" UNION ")) +
                            QStringLiteral(" ORDER BY Bezeichnung, BLZ, Kontonummer");
        // The prefix is escaped before the star is added, so the added star is the one meant as a
        // wildcard: "Mu" becomes "Mu*".
        OpenBound(GetTempSql(), sql, {BindText(QStringLiteral("muster"), jet::JetLikeEscape(prefix) + QLatin1Char('*'))});
        return GetTempSql()->GetDataSet();
    } catch (const std::exception& e) {
        // An error ends in the log and a null result, so the caller has to test the pointer before
        // it reads.
        LogException(e, QStringLiteral("TDZOAdressen.QtAutovervollstaendigung"));
        return nullptr;
    }
}

// ---- key=value actions ----

void TDZOAdressen::ExecuteAktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // RC starts as 0 for success. The actions only add their results or throw, and the handlers
    // below replace the whole answer.
    answer.Clear();
    answer.AddInteger(QStringLiteral("RC"), 0);
    const QString aktion = request.GetString(QStringLiteral("Aktion"));
    // The actions have to reach addresses outside the current filter. It is kept here and put back
    // at the end, after success and failure alike.
    const QString where = Where();
    SetWhere(QString());
    try {
        // Lives inside the try block, so on an exception it is gone before a handler runs, and the
        // refresh further down reads the state without the failed changes.
        TVXTransaction tx(m_db);
        if (aktion == QStringLiteral("New"))
            AktionNew(request, answer);
        else if (aktion == QStringLiteral("Delete"))
            AktionDelete(request, answer);
        else if (aktion == QStringLiteral("Edit"))
            AktionEdit(request, answer);
        else if (aktion == QStringLiteral("Read"))
            AktionRead(request, answer);
        else
            throw EAdressFehler{-1, QStringLiteral("Adressen:\r\nUnbekannte Aktion")};
        tx.Commit();
    } catch (const EAdressFehler& f) {
        // Drops what the action had already written, such as an AdressId, so a failed request
        // answers with RC and RCText alone.
        answer.Clear();
        answer.AddInteger(QStringLiteral("RC"), f.rc);
        answer.AddString(QStringLiteral("RCText"), f.text);
    } catch (const std::exception& e) {
        answer.Clear();
        answer.AddInteger(QStringLiteral("RC"), -1);
        answer.AddString(QStringLiteral("RCText"), QString::fromUtf8(e.what()));
    }
    if (answer.GetInteger(QStringLiteral("RC")) < 0) {
        // A half-written row goes with the rolled-back transaction.
        DoMove(false, {});
        Refresh();
    }
    SetWhere(where);
    // The message comes last, when the cursor and the filter are in order again.
    if (answer.GetInteger(QStringLiteral("RC")) < 0)
        MsgBox(answer.GetString(QStringLiteral("RCText")), mtError, mbOk);
}

// Creates an address, or with "Import" adds bank pairs to an existing one of that name. The lookup
// leaves the online names out, so a name known only there still gets an address of its own.
void TDZOAdressen::AktionNew(const tKeyValueBearbeitung& rq, tKeyValueBearbeitung& an)
{
    const QString name = rq.GetString(QStringLiteral("SpeichernUnter")).trimmed();
    if (name.isEmpty())
        throw EAdressFehler{-1, QStringLiteral("\"SpeichernUnter\" ist ein Pflichtfeld")};
    const int gefunden = GetAdressIDByName(name, false);
    if (gefunden == 0) {
        // Every number is read before a row is started.
        double steuer[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const QString t = rq.GetString(L(kSteuerFelder[i])).trimmed();
            if (!t.isEmpty() && !tKeyValueBearbeitung::TextToFloat(t, steuer[i]))
                throw EAdressFehler{-1, QStringLiteral("\"%1\" ist keine Zahl").arg(L(kSteuerFelder[i]))};
        }
        // A missing, negative or unreadable value makes the address a payee. 0 is let through and
        // leaves the start value of the new row untouched.
        int inhaber = rq.GetIntegerDef(QStringLiteral("Inhaber"), -1);
        if (inhaber < 0 || inhaber == tKeyValueBearbeitung::NoInteger)
            inhaber = AdressInhaber::Empfaenger;
        const int empf = rq.GetIntegerDef(QStringLiteral("Empfaenger"), -2);
        int maxId = 0;
        // Max over an empty table gives one row with NULL, so the null test is needed; the first
        // address then gets ID 1. With 41 as the highest ID the new one is 42.
        if (OpenBound(GetTempSql(), QStringLiteral("SELECT Max(AdressID) FROM Adressen"), {}) && !GetTempSql()->GetDataSet()->Field(0).IsNull())
            maxId = GetTempSql()->GetDataSet()->Field(0).AsInteger();
        GetTempSql()->Close();
        const int neueId = maxId + 1;
        // New takes the key from this field. It goes back to -1 on both ways out, or the next new
        // row would be given the same key.
        PresetID = neueId;
        try {
            New();
        } catch (...) {
            PresetID = -1;
            throw;
        }
        PresetID = -1;
        SetSpeichernUnter(name);
        // SpeichernUnter is passed over because the trimmed name is already set. Empty values are
        // skipped and leave the start value, unlike in AktionEdit, where an empty value clears the
        // column.
        for (const TFeld& f : kTextFelder) {
            const QString key = L(f.key);
            if (key != QStringLiteral("SpeichernUnter") && rq.KeyExists(key) && !rq.GetString(key).isEmpty())
                PropByName(L(f.column))->SetAsString(rq.GetString(key));
        }
        SetGeschPostAdresse(rq.GetBooleanDef(QStringLiteral("GeschPostAdresse"), false));
        if (inhaber != 0)
            SetInhaber(inhaber);
        // Only 0 and -1 are stored as given. A missing key arrives as -2 and becomes -1, as does a
        // 1.
        SetEmpfaenger(empf == 0 || empf == -1 ? empf : -1);
        for (int i = 0; i < 4; ++i)
            PropByName(L(kSteuerFelder[i]))->SetAsFloat(steuer[i]);
        SetBuchungID(rq.GetIntegerDef(QStringLiteral("BuchungID"), 0));
        Post();
        Refresh();
        if (auto* on = OnlineNamen())
            on->AddOnlineName(name, neueId);
        an.AddInteger(QStringLiteral("AdressId"), neueId);
        return;
    }
    if (!rq.GetBooleanDef(QStringLiteral("Import"), false))
        throw EAdressFehler{-2, name + QStringLiteral(" existiert bereits !")};
    an.AddInteger(QStringLiteral("AdressId"), gefunden);
    // The ID is already in the answer. A failure while adding pairs is logged and ends here, so
    // the import still reports RC 0 with the address found.
    try {
        // Incoming pairs fill the free slots; a pair the address has already is not repeated.
        if (Seek(gefunden)) {
            bool geaendert = false;
            for (int i = 1; i <= 5; ++i) {
                const QString blz = rq.GetString(QStringLiteral("BLZ%1").arg(i));
                const QString konto = rq.GetString(QStringLiteral("Kontonummer%1").arg(i));
                // Without a BLZ the pair is skipped; an empty account number alone does not stop
                // it.
                if (blz.isEmpty() || HasBankverbindung(blz, konto))
                    continue;
                if (!geaendert)
                    Edit();
                geaendert = AddBankverbindung(blz, konto) || geaendert;
            }
            if (geaendert)
                Post();
            Refresh();
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDZOAdressen.ExecuteAktion Import"));
        DoMove(false, {});
    }
}

void TDZOAdressen::AktionDelete(const tKeyValueBearbeitung& rq, tKeyValueBearbeitung&)
{
    const int id = rq.GetIntegerDef(QStringLiteral("AdressId"), 0);
    const QString name = rq.GetString(QStringLiteral("SpeichernUnter")).trimmed();
    // A usable ID takes precedence and deletes that one address. Otherwise the name decides, and
    // every address bearing it goes.
    if (id >= 1 && id != tKeyValueBearbeitung::NoInteger) {
        if (!Seek(id))
            throw EAdressFehler{-1, QStringLiteral("Adresse nicht gefunden")};
        Delete();
        ClearVerweise({id});
        if (auto* on = OnlineNamen())
            on->Refresh();
        return;
    }
    if (name.isEmpty())
        throw EAdressFehler{-2, QStringLiteral("Adresse(n) nicht gefunden")};
    // The IDs are collected before the delete, since afterwards the name leads to no row and the
    // links could not be found.
    QList<int> ids;
    OpenBound(GetTempSql(), QStringLiteral("SELECT AdressID FROM Adressen WHERE SpeichernUnter = :n"), {BindText(QStringLiteral("n"), name)});
    for (int r = 0; r < GetTempSql()->GetDataSet()->RecordCount(); ++r)
        ids << GetTempSql()->GetDataSet()->FieldAt(r, 0).AsInteger();
    GetTempSql()->Close();
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM Adressen WHERE SpeichernUnter = :n"), {BindText(QStringLiteral("n"), name)});
    // Removes the name itself from the online names, even where it belongs to another address. The
    // other online names of the deleted addresses go by ID in ClearVerweise.
    ExecBound(GetTempSql(), QStringLiteral("DELETE FROM OnlineNamen WHERE OnlineName = :n"), {BindText(QStringLiteral("n"), name)});
    // Nothing may point to a deleted address.
    ClearVerweise(ids);
    Refresh();
    if (auto* on = OnlineNamen())
        on->Refresh();
}

// Changes only what the request contains: a text key that is missing leaves its column alone, one
// with an empty value clears it.
void TDZOAdressen::AktionEdit(const tKeyValueBearbeitung& rq, tKeyValueBearbeitung&)
{
    const int id = rq.GetIntegerDef(QStringLiteral("AdressId"), 0);
    if (id <= 0 || id == tKeyValueBearbeitung::NoInteger || !Seek(id))
        throw EAdressFehler{-1, QStringLiteral("Edit: Adresse nicht gefunden")};
    if (rq.KeyExists(QStringLiteral("SpeichernUnter"))) {
        const QString neu = rq.GetString(QStringLiteral("SpeichernUnter")).trimmed();
        // The old name is kept as a copy, because the bookings are found by it and the row is
        // about to receive the new one.
        const QString alt = GetSpeichernUnter();
        if (neu != alt) {
            RenameEmpfaengerInBuchungen(neu, alt);
            Seek(id);
            SetSpeichernUnter(neu);
        }
    }
    for (const TFeld& f : kTextFelder) {
        const QString key = L(f.key);
        if (key != QStringLiteral("SpeichernUnter") && rq.KeyExists(key))
            PropByName(L(f.column))->SetAsString(rq.GetString(key));
    }
    if (rq.KeyExists(QStringLiteral("GeschPostAdresse")))
        SetGeschPostAdresse(rq.GetBoolean(QStringLiteral("GeschPostAdresse")));
    // The current value serves as the default, so a missing key writes back what is there.
    for (const char* k : {"Inhaber", "Empfaenger", "BuchungID"})
        PropByName(L(k))->SetAsInteger(rq.GetIntegerDef(L(k), PropByName(L(k))->GetAsInteger()));
    for (const char* k : kSteuerFelder)
        PropByName(L(k))->SetAsFloat(rq.GetFloat(L(k), PropByName(L(k))->GetAsFloat()));
    Post();
    Refresh();
}

void TDZOAdressen::AktionRead(const tKeyValueBearbeitung& rq, tKeyValueBearbeitung& an)
{
    // Writes the row that is current, so a successful Seek has to come before each call.
    auto felder = [&](int index) {
        for (const TFeld& f : kTextFelder)
            an.AddStringIdx(L(f.key), PropByName(L(f.column))->GetAsString(), index);
        an.AddStringIdx(QStringLiteral("GeschPostAdresse"), GetGeschPostAdresse() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), index);
        for (const char* k : {"Inhaber", "Empfaenger"})
            an.AddIntegerIdx(L(k), PropByName(L(k))->GetAsInteger(), index);
        for (const char* k : kSteuerFelder)
            an.AddFloatIdx(L(k), PropByName(L(k))->GetAsFloat(), index);
        an.AddIntegerIdx(QStringLiteral("BuchungID"), GetBuchungID(), index);
    };
    // If the key is present, it alone decides: an ID that is not found is an error, even if the
    // request also has a name. The single result uses index 0.
    if (rq.KeyExists(QStringLiteral("AdressId"))) {
        const int id = rq.GetIntegerDef(QStringLiteral("AdressId"), 0);
        if (id == tKeyValueBearbeitung::NoInteger || !Seek(id))
            throw EAdressFehler{-1, QStringLiteral("Adresse nicht gefunden !")};
        an.AddInteger(QStringLiteral("AdressId"), id);
        felder(0);
        return;
    }
    const QString name = rq.GetString(QStringLiteral("SpeichernUnter")).trimmed();
    if (name.isEmpty())
        throw EAdressFehler{-2, QStringLiteral("Adresse(n) nicht gefunden !")};
    // All IDs are gathered and the query is closed before the first Seek moves on. Sorted by ID, 7
    // and 12 are answered under index 1 and 2; an ID Seek cannot load leaves a gap in the
    // numbering.
    QList<int> ids;
    OpenBound(GetTempSql(), QStringLiteral("SELECT AdressID FROM Adressen WHERE SpeichernUnter = :n ORDER BY AdressID"), {BindText(QStringLiteral("n"), name)});
    for (int r = 0; r < GetTempSql()->GetDataSet()->RecordCount(); ++r)
        ids << GetTempSql()->GetDataSet()->FieldAt(r, 0).AsInteger();
    GetTempSql()->Close();
    if (ids.isEmpty())
        throw EAdressFehler{-2, QStringLiteral("Adresse(n) nicht gefunden !")};
    for (int i = 0; i < ids.size(); ++i)
        if (Seek(ids[i])) {
            an.AddIntegerIdx(QStringLiteral("AdressId"), ids[i], i + 1);
            felder(i + 1);
        }
}

} // namespace px
