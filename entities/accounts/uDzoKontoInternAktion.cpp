// The key=value entry point of the accounts: create, change and delete accounts, two lists for the forms.
#include "entities/accounts/uDzoKontoIntern.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/household/uDzoFoerderrente.h"
#include "entities/notices/uDzoInfo.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/rules/uDzoRegeln.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "base/AccountTexts.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <climits>

namespace px {

using namespace entities;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Picks the getter and setter pair that SetFieldsFromRequest uses for a table row: integer,
// floating point, boolean or text.
enum class K { Int, Float, Bool, Text };

// One row of the key table: the key in the request, the column of KontoIntern it goes to, and how
// the value is read. Key and column often differ in spelling or in the whole word, as with
// WarnungTyp and MinMaxStatus, so neither can be derived from the other.
struct Feld {
    const char* key;
    const char* column;
    K kind;
};

// The keys beside the seven identity keys; each keeps the row's value when it is missing or unreadable.
const Feld kFelder[] = {
    {"Gvs", "GV", K::Text},
    {"HbciUnterkontoMm", "HBCIUnterkonto", K::Text},
    {"EroeffnungsSaldo", "Eroeffnungssaldo", K::Float},
    {"KontoStand", "Kontostand", K::Float},
    {"AbgleichArt", "AbgleichArt", K::Int},
    {"Abgleichgenauigkeit", "Abgleichgenauigkeit", K::Int},
    {"LuAbfrageCount", "LUAbfrageCount", K::Int},
    {"BankKontoStand", "Bankkontostand", K::Float},
    {"ZeileEmpfaenger", "ZeileEmpfaenger", K::Int},
    {"ZeileVZ1", "ZeileVZ1", K::Int},
    {"ZeileVZ2", "ZeileVZ2", K::Int},
    {"GegenKontoId", "GegenkontoID", K::Int},
    {"ZinsKategorieId", "ZinskategorieID", K::Int},
    {"DispoLimit", "Dispolimit", K::Float},
    {"DispoZins", "Dispozins", K::Float},
    {"HabenZins", "HabenZins", K::Float},
    {"SollZins", "SollZins", K::Float},
    {"FuehrungsGebuehr", "Kontofuehrungsgebuehr", K::Float},
    {"MwstVorgabe", "MwstVorgabe", K::Float},
    {"Freistellung", "Freistellungssumme", K::Float},
    {"KontoBeschreibung", "Kontobeschreibung", K::Text},
    {"VerrechnungsTyp", "VerrechnungsTyp", K::Int},
    {"WarnungTyp", "MinMaxStatus", K::Int},
    {"WarnungMax", "Max", K::Float},
    {"WarnungMin", "Min", K::Float},
    {"Laufzeit", "Laufzeit", K::Int},
    {"LaufzeitTyp", "Laufzeittyp", K::Int},
    {"ZahlungsHaeufigkeit", "Zahlungshaeufigkeit", K::Int},
    {"Herausgeber", "KKHerausgeber", K::Text},
    {"KartenNummer", "Kartennummer", K::Text},
    {"NotrufNummer", "Notrufnummer", K::Text},
    {"JahresGebuehr", "Jahresgebuehr", K::Float},
    {"AbhebungsGebBetrag", "AbhebungsgebuehrBetrag", K::Float},
    {"AbhebungsGebProzent", "AbhebungsgebuehrProzent", K::Float},
    {"AuslandsGebProz", "Auslandsgebuehr", K::Float},
    {"GueltigBis", "Validbis", K::Text},
    {"AbrechnungsTag", "Abrechnungstag", K::Int},
    {"KreditAnlageBetrag", "KreditAnlageBetrag", K::Float},
    {"DisagioTyp", "Disagiotyp", K::Int},
    {"Disagio", "Disagio", K::Float},
    {"LaufenderBetrag", "Laufenderbetrag", K::Float},
    {"TeilAuszahlungsBetrag", "Teilauszahlungsgebuehr", K::Float},
    {"RestZahlungsBetrag", "Restzahlung", K::Float},
    {"AutoErzeugung", "AutoErzeugung", K::Bool},
    {"VerzinsungTyp", "Verzinsungstyp", K::Int},
    {"VerzinsungAm", "Verzinsungam", K::Int},
    {"Hypothek", "Hypothek", K::Bool},
    {"KreditZinsSteuer", "KreditZinssteuer", K::Bool},
    {"KreditGebTyp", "Kreditgebuehrtyp", K::Int},
    {"KreditGebuehr", "Kreditgebuehr", K::Float},
    {"TilgungskategorieId", "TilgungskategorieID", K::Int},
    {"KreditFPlanId", "KreditFPlanId", K::Int},
    {"KreditId", "KreditId", K::Int},
    {"KreditTyp", "KreditTyp", K::Int},
    {"KreditAuto", "KreditAuto", K::Bool},
    {"KreditZvId", "KreditZvId", K::Int},
    {"VlWann", "VLWann", K::Int},
    {"VlBetrag", "VLBetrag", K::Float},
    {"VlZahlungsTag", "VLZahlungam", K::Int},
    {"Bestaetigung", "Bestaetigung", K::Int},
    {"Aktualisieren", "Aktualisieren", K::Bool},
    {"Uebernehmen", "Uebernehmen", K::Bool},
    {"SammlerSeparat", "SammlerSeparat", K::Bool},
    {"Medium", "Medium", K::Int},
    {"Anzeigen", "Anzeigen", K::Bool},
    {"Wertsteigerung1", "Wertsteigerung1", K::Float},
    {"Wertsteigerung2", "Wertsteigerung2", K::Float},
};

// Writes the overall result of an action. KvbNew reads RC back after its creating step to decide
// whether to go on, so the value set here has to be the one found there and not the -1 that
// ExecuteAktion entered before.
void SetRc(tKeyValueBearbeitung& answer, int rc, const QString& text)
{
    answer.SetInteger(QStringLiteral("RC"), rc);
    answer.SetString(QStringLiteral("RCText"), text);
}

// Accepts the access kind as a number or as a text. "2" or " 2 " gives 2 directly; anything that
// is no integer goes untrimmed to ZugangsartNummer. KvbEdit relies on the number branch when it
// fills in the stored kind as digits.
int Zugangsart(const tKeyValueBearbeitung& request)
{
    const QString text = request.GetString(QStringLiteral("ZugangsArt"));
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : ZugangsartNummer(text);
}

// Writes a day number in the first format that ParseDateTimeText tries, so a stored date can serve
// as the default text of a request and be read back. Fractions of a second are lost on the way.
QString DateTimeText(double dayNumber)
{
    return dateTimeFromDayNumber(dayNumber).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// Reads a date with or without a time of day. The four formats with a time are tried first, and
// the first valid one wins: "5.3.2024 14:30" has neither seconds nor leading zeros and matches the
// last of them. Text that fits none goes to parseDate. When that fails too, the result is false
// and dayNumber keeps what the caller put in.
bool ParseDateTimeText(const QString& text, double& dayNumber)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd.MM.yyyy hh:mm:ss", "d.M.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "d.M.yyyy hh:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) {
            dayNumber = toDayNumber(dt);
            return true;
        }
    }
    const QDate d = parseDate(t);
    if (!d.isValid())
        return false;
    dayNumber = toDayNumber(d);
    return true;
}

// The days of the statement query (element KAZ below GVs) in the account's business-transaction list.
int GetGvKAZ(const QString& gvs, int def)
{
    // Walks the XML with a flag that is set between the start and end of GVs, so a KAZ element
    // elsewhere does not count. The first KAZ holding an integer wins. One with other text is
    // passed over: "x" followed by a second KAZ of 30 gives 30. With no usable KAZ the default
    // comes back.
    QXmlStreamReader xml(gvs);
    bool inGVs = false;
    int wert = def;
    bool gefunden = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("GVs"))
            inGVs = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("GVs"))
            inGVs = false;
        else if (inGVs && !gefunden && xml.isStartElement() && xml.name() == QLatin1String("KAZ")) {
            bool ok = false;
            // readElementText also consumes the end tag of KAZ, so the loop goes on behind the
            // element. Child elements inside KAZ raise a reader error, which leads to the default
            // at the end.
            const int n = xml.readElementText().trimmed().toInt(&ok);
            if (ok) {
                wert = n;
                gefunden = true;
            }
        }
    }
    // An error anywhere in the text discards a number already found, so a list that breaks off
    // after its KAZ element still gives the default.
    return xml.hasError() ? def : wert;
}

} // namespace

// Dispatches on the exact, case-sensitive text of Aktion. New and Edit check the request, let
// SetFieldsFromRequest fill the current row and post it; Delete goes through DeleteKonto for each
// ID. These three report through RC and RCText, while the two list actions clear the answer and
// return rows without an RC.
void TDzoKontoIntern::ExecuteAktion(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    // The failure is entered first, so an unknown or absent Aktion falls through all the branches
    // and leaves -1 in the answer.
    answer.Clear();
    answer.AddInteger(QStringLiteral("RC"), -1);
    answer.AddString(QStringLiteral("RCText"), QStringLiteral("ungültiger Funktionsaufruf"));
    const QString aktion = request.GetString(QStringLiteral("Aktion"));
    if (aktion == QLatin1String("New"))
        KvbNew(request, answer);
    else if (aktion == QLatin1String("Edit"))
        KvbEdit(request, answer);
    else if (aktion == QLatin1String("Delete"))
        KvbDelete(request, answer);
    else if (aktion == QLatin1String("ListeFreistellung"))
        KvbListeFreistellung(answer);
    else if (aktion == QLatin1String("ListeGegenkonto"))
        KvbListeGegenkonto(answer);
}

// Copies the request into the current row without posting it. The caller must have called New
// (mode 0) or Edit (mode 1) before and must post afterwards. The result is the row's ID; without a
// positive ID nothing is changed and the caller treats the value as failure.
int TDzoKontoIntern::SetFieldsFromRequest(int mode, const tKeyValueBearbeitung& request)
{
    const int id = GetID();
    if (id <= 0)
        return id;
    // For a new account the identity fields are all written, since KvbNew has checked that the
    // keys exist. For a change only the keys present in the request are touched, so a partial
    // request leaves the other identity fields as stored.
    auto has = [&](const char* key) { return mode == 0 || request.KeyExists(QString::fromLatin1(key)); };
    auto intOf = [&](const char* key) { return request.GetIntegerDef(QString::fromLatin1(key), INT_MIN); };
    if (has("KontoTyp"))
        SetKontoTyp(intOf("KontoTyp"));
    if (has("Blz"))
        SetBLZ(request.GetString(QStringLiteral("Blz")));
    if (has("KontoNr"))
        SetKontonummer(request.GetString(QStringLiteral("KontoNr")));
    if (has("KontoWaehrung"))
        SetKontoWaehrung(request.GetString(QStringLiteral("KontoWaehrung")));
    if (has("AdressId1"))
        SetAdressID(intOf("AdressId1"));
    if (has("ZugangsArt"))
        SetOnlineZugang(Zugangsart(request));
    if (has("KontoName")) {
        const QString neu = request.GetString(QStringLiteral("KontoName"));
        const QString alt = GetKontoname();
        // The old name is needed to find the dependent rows, so this runs before SetKontoname.
        // Rows are matched on old name and account ID together: those that carry a different owner
        // name keep it. KvbEdit calls this inside its transaction, so the renamed rows and the
        // account row are committed together.
        if (mode == 1 && neu != alt) {
            // The owner name travels with the account through its bookings, schedules, outbox and report.
            const auto vals = {BindText(QStringLiteral("neu"), neu), BindText(QStringLiteral("alt"), alt), BindInt(QStringLiteral("id"), id)};
            std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
            ExecBound(q.get(), QStringLiteral("UPDATE Buchung SET Inhaberkontoname=:neu WHERE Inhaberkontoname=:alt AND KontoID=:id;"), vals);
            ExecBound(q.get(), QStringLiteral("UPDATE Termine SET Inhaberkontoname=:neu WHERE Inhaberkontoname=:alt AND KontoId=:id;"), vals);
            // Konto holds a list in brackets as text. For account 7 the comparison is with "(7)",
            // the form KvbNew writes for the account's own report. A report on "(7,9)" is
            // therefore not renamed, even if its title equals the old name.
            ExecBound(q.get(), QStringLiteral("UPDATE Berichte SET BerichtTitel=:neu WHERE BerichtTitel=:alt AND Konto='(' || :id || ')';"), vals);
            ExecBound(q.get(), QStringLiteral("UPDATE Ausgangskorb SET AkKontoName=:neu WHERE AkKontoName=:alt AND KontoID=:id;"), vals);
        }
        SetKontoname(neu);
    }
    // AdressId2 is not one of the required keys, so here the key must be present in both modes. An
    // unreadable number keeps the current value, and SetAdressID2 turns a negative one into 0.
    if (request.KeyExists(QStringLiteral("AdressId2")))
        SetAdressID2(request.GetIntegerDef(QStringLiteral("AdressId2"), GetAdressID2()));

    // The current value of each property is the fallback, so the same loop serves both modes: a
    // new account keeps the defaults of its fresh row and a changed one its stored values. Every
    // column in the table must be a field that PropByName knows, because the property is used at
    // once.
    for (const Feld& f : kFelder) {
        const QString key = QString::fromLatin1(f.key);
        TVXProp* p = PropByName(QString::fromLatin1(f.column));
        switch (f.kind) {
        case K::Int: p->SetAsInteger(request.GetIntegerDef(key, p->GetAsInteger())); break;
        case K::Float: p->SetAsFloat(request.GetFloat(key, p->GetAsFloat())); break;
        case K::Bool: p->SetAsBoolean(request.GetBooleanDef(key, p->GetAsBoolean())); break;
        case K::Text: p->SetAsString(request.GetStringDef(key, p->GetAsString())); break;
        }
    }
    {
        // The value counts as empty when it rounds to zero hundredths of a day: 0.004 gives 0.4
        // and so 0, while 45000 gives 4500000. An empty date becomes today for a new account, or
        // when the key was sent. A change without the key keeps the stored date.
        const double v = request.GetFloat(QStringLiteral("VertragsAbschluss"), 0);
        if (std::llround(v * 100) != 0)
            SetVertragsabschluss(v);
        else if (mode == 0 || request.KeyExists(QStringLiteral("VertragsAbschluss")))
            SetVertragsabschluss(todayDayNumber());
    }
    // Tests the access kind already set further up, so this has to stay behind the identity
    // fields. For online accounts a number of 0 or more in the request comes first. Otherwise the
    // KAZ entry of a Gvs list sent along decides, and if that gives nothing the current period
    // stays. Offline accounts keep their value whatever the request says.
    if (GetOnlineZugang() >= 1 && request.GetIntegerDef(QStringLiteral("OnlineZeitraum"), -1) >= 0)
        SetOnlineZeitraum(request.GetInteger(QStringLiteral("OnlineZeitraum")));
    else if (GetOnlineZugang() >= 1 && !request.GetString(QStringLiteral("Gvs")).isEmpty())
        SetOnlineZeitraum(GetGvKAZ(request.GetString(QStringLiteral("Gvs")), GetOnlineZeitraum()));
    // A missing key falls back to the stored date as text, which is then parsed again. A text that
    // cannot be read leaves the property as it is.
    for (auto [key, column] : {std::pair{"SaldoVom", "SaldoVom"}, std::pair{"LuAbfrage", "LUAbfrage"}}) {
        TVXProp* p = PropByName(QString::fromLatin1(column));
        double d = 0;
        if (ParseDateTimeText(request.GetStringDef(QString::fromLatin1(key), DateTimeText(p->GetAsDateTime())), d))
            p->SetAsDateTime(d);
    }
    return id;
}

// Looks for another account that agrees in type, bank code, number, access kind and currency. All
// five must match, so the same bank account may exist once offline (0) and once with HBCI (2). The
// account named by KontoId is left out, so an edited account does not collide with itself; without
// that key 0 is excluded. A missing ZugangsArt counts as offline, which is why KvbEdit fills the
// gaps first.
bool TDzoKontoIntern::ExistsGleichesKonto(const tKeyValueBearbeitung& request)
{
    const int ausser = request.KeyExists(QStringLiteral("KontoId")) ? request.GetIntegerDef(QStringLiteral("KontoId"), 0) : 0;
    const int zugang = request.KeyExists(QStringLiteral("ZugangsArt")) ? Zugangsart(request) : 0;
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    return OpenBound(q.get(),
                     QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp=:typ AND BLZ=:blz AND Kontonummer=:nr"
                                    " AND OnlineZugang=:zugang AND KontoWaehrung=:waehrung AND KontoID<>:ausser;"),
                     {BindInt(QStringLiteral("typ"), request.GetIntegerDef(QStringLiteral("KontoTyp"), INT_MIN)),
                      BindText(QStringLiteral("blz"), request.GetString(QStringLiteral("Blz"))),
                      BindText(QStringLiteral("nr"), request.GetString(QStringLiteral("KontoNr"))), BindInt(QStringLiteral("zugang"), zugang),
                      BindText(QStringLiteral("waehrung"), request.GetString(QStringLiteral("KontoWaehrung"))),
                      BindInt(QStringLiteral("ausser"), ausser)});
}

// Works in three stages: check the request, store the account, then add its report and, for a
// loan, its bookings. A failure in the first two ends the method with RC -1. Trouble with the
// report only shows a message, because the account is stored by then and the answer keeps RC 0 and
// NewId.
void TDzoKontoIntern::KvbNew(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    for (const char* key : {"KontoTyp", "Blz", "KontoNr", "KontoName", "KontoWaehrung", "AdressId1", "ZugangsArt"}) {
        if (!request.KeyExists(QString::fromLatin1(key))) {
            SetRc(answer, -1, QStringLiteral("Es fehlen Muss-Felder"));
            return;
        }
    }
    // A missing number counts as -1 and is refused like any negative one; 0 passes.
    if (request.GetIntegerDef(QStringLiteral("AdressId1"), -1) < 0) {
        SetRc(answer, -1, QStringLiteral("Ungültige AdressId1"));
        return;
    }
    const QString name = request.GetString(QStringLiteral("KontoName"));
    // The ID of the account that already has the name goes into the answer along with the error,
    // so the caller can tell which one it is.
    if (const int vorhanden = GetKontoIDByName(name); vorhanden >= 1) {
        SetRc(answer, -1, QStringLiteral("Es existiert bereits ein Konto mit diesem Namen!"));
        answer.AddInteger(QStringLiteral("KontoId"), vorhanden);
        return;
    }
    if (ExistsGleichesKonto(request)) {
        SetRc(answer, -1, QStringLiteral("Es existiert bereits ein Konto mit diesen Angaben: ") + kCrLf
                              + QStringLiteral("Kontotyp, BLZ, Kontonummer, Währung, Zugangsart"));
        return;
    }
    int id = 0;
    try {
        // New has to come first, because SetFieldsFromRequest takes the ID from the fresh row and
        // gives up without one. In that case nothing is posted.
        New();
        id = SetFieldsFromRequest(0, request);
        if (id < 1) {
            SetRc(answer, -1, QStringLiteral("Konto konnte nicht angelegt werden"));
        } else {
            // After posting, the rows are read again and the new account is looked up by ID,
            // because the code below takes the account type from the current row.
            PostKeepPosition();
            Refresh();
            Seek(id);
            LetzteKontoID = id;
            SetRc(answer, 0, QStringLiteral("Konto erfolgreich angelegt"));
            answer.AddInteger(QStringLiteral("NewId"), id);
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDzoKontoIntern.KvbNew"));
        SetRc(answer, -1, QStringLiteral("Exception beim Anlegen des Kontos"));
    }
    // One test covers both ways to fail above, the missing ID and the exception. From here on the
    // account exists.
    if (answer.GetIntegerDef(QStringLiteral("RC"), -1) != 0)
        return;

    const int typ = GetKontoTyp();
    // Point accounts get no report. The report's title is the account name and its account list is
    // "(ID)", the pair by which SetFieldsFromRequest finds it again when the account is renamed.
    if (typ != KontoTyp::Punktekonto) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("BerichtTitel"), name);
        rq.AddString(QStringLiteral("Konto"), QStringLiteral("(%1)").arg(id));
        // Types below 400 are money accounts, those from 400 to 599 depots. Felder, Sort and
        // Felderbreite have one entry per column, six here and ten in the depot branch, so a
        // column added to one list needs an entry in the other two.
        if (typ < 400) {
            rq.AddInteger(QStringLiteral("BerichtTyp"), 3);
            rq.AddString(QStringLiteral("Felder"), QStringLiteral("(2,4,8,9,23,26)"));
            rq.AddString(QStringLiteral("Sort"), QStringLiteral("(1,0,0,0,0,0)"));
            rq.AddInteger(QStringLiteral("Anzeige"), 10);
            rq.AddString(QStringLiteral("Felderbreite"), QStringLiteral("(50,100,100,60,60,60)"));
        } else if (typ < 600) {
            rq.AddInteger(QStringLiteral("BerichtTyp"), 4);
            rq.AddString(QStringLiteral("Felder"), QStringLiteral("(0,1,2,46,3,4,6,5,7,24)"));
            rq.AddString(QStringLiteral("Sort"), QStringLiteral("(1,0,0,0,0,0,0,0,0,0)"));
            rq.AddInteger(QStringLiteral("Anzeige"), 0);
            rq.AddString(QStringLiteral("Felderbreite"), QStringLiteral("(60,110,40,60,70,60,45,60,70,50)"));
        }
        rq.AddInteger(QStringLiteral("Horizontal2"), 0);
        try {
            auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
            if (berichte)
                berichte->KvbFunktion(rq, an);
            // A missing reports object and an answer without RC are both treated as failure.
            if (!berichte || an.GetIntegerDef(QStringLiteral("RC"), -1) != 0)
                MsgBox(QStringLiteral("Kontoanlegen:") + kCrLf + QStringLiteral("Fehler beim Anlegen des Berichtes!"), mtError, mbOk);
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TDzoKontoIntern.KvbNew"));
            MsgBox(QStringLiteral("Kontoanlegen: Exception beim Anlegen des Berichtes"), mtError, mbOk);
        }
    }
    // The test for a loan reads the current row, so the new account must be current again after
    // the report was created.
    Seek(id);
    // Only type 301 with an amount of at least one cent after rounding is booked: 0.004 gives 0
    // and is skipped.
    if (GetKontoTyp() == KontoTyp::Kredit && std::llround(GetKreditAnlageBetrag() * 100) > 0)
        BucheKreditVerlauf(id);
    // BucheKreditVerlauf moves to the counter account while it collects its data, so the new
    // account is made the current row again for the caller.
    Seek(id);
}

// Expects the loan account to be the current row. It gathers the loan and counter account data,
// books the payout and then one instalment per month end up to now, and finally recalculates the
// balance.
void TDzoKontoIntern::BucheKreditVerlauf(int id)
{
    MsgBox(QStringLiteral("Alle bis heute anfälligen Buchungen (Kreditsumme, Raten- und Zinszahlungen) werden nun automatisch erzeugt."
                          "Alle weiteren Ratenzahlungen buchen Sie bitte von Ihrem Verrechnungskonto bei Fälligkeit manuell (oder über "
                          "eine Regel automatisch) um. Dabei wird dann die Zinszahlung automatisch erzeugt. "),
           mtInformation, mbOk);
    // The getters read the current row, so everything needed from the loan has to be copied before
    // the Seek to the counter account below.
    const QString name = GetKontoname();
    const double abschluss = GetVertragsabschluss();
    const double anlage = GetKreditAnlageBetrag();
    const double rate = GetLaufenderbetrag();
    const int gegen = GetGegenkontoID();
    int adresse = GetAdressID();
    QString gegenName, gegenBlz, gegenNr;
    // With a counter account its owner becomes the payee of the bookings. If there is none or it
    // is not found, the address of the loan account stays and the names remain empty, which keeps
    // the counter account out of the bookings.
    if (gegen > 0 && Seek(gegen)) {
        adresse = GetAdressID();
        gegenName = GetKontoname();
        gegenBlz = GetBLZ();
        gegenNr = GetKontonummer();
    }
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    // The payee's name is looked up by address ID and stays empty when the address does not exist.
    const QString empfaenger = OpenBound(q.get(), QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID=:a;"),
                                         {BindInt(QStringLiteral("a"), adresse)})
                                   ? q->GetDataSet()->Field(0).AsString()
                                   : QString();
    q->Close();
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    // Sends one booking on the loan account through the New action of the bookings object. The
    // captured name, address and counter account are the same for all of them; kind, texts, date
    // and amount vary. Both dates are set a tenth of a day, 2 hours 24 minutes, after the given
    // day number.
    auto buche = [&](int art, const QString& zweck, const QString& vorgang, double datum, double betrag) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddInteger(QStringLiteral("KontoId"), id);
        rq.AddString(QStringLiteral("Inhaberkontoname"), name);
        rq.AddInteger(QStringLiteral("Standort"), 3);
        rq.AddInteger(QStringLiteral("Art"), art);
        rq.AddInteger(QStringLiteral("EmpfAdressID"), adresse);
        rq.AddString(QStringLiteral("Empfaenger"), empfaenger);
        if (gegen > 0 && !gegenName.isEmpty()) {
            rq.AddString(QStringLiteral("Empfaengerkonto"), gegenName);
            rq.AddString(QStringLiteral("EmpfBLZ"), gegenBlz);
            rq.AddString(QStringLiteral("EmpfKontonummer"), gegenNr);
            rq.AddInteger(QStringLiteral("GegenKontoId"), gegen);
        }
        rq.AddString(QStringLiteral("Kategorie1"), QStringLiteral("Umbuchung"));
        rq.AddInteger(QStringLiteral("KategorieID1"), 2);
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
        rq.AddFloat(QStringLiteral("Valuta"), datum + 0.1);
        rq.AddFloat(QStringLiteral("Buchungsdatum"), datum + 0.1);
        rq.AddFloat(QStringLiteral("BetragEur"), betrag);
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddString(QStringLiteral("Vorgang"), vorgang);
        // The bookings object answers for itself; its answer is not examined here.
        buchungen->ExecuteAktion(rq, an);
    };
    // The payout enters with a minus sign, so a loan of 10000 starts the account at -10000, and
    // the instalments are booked with the sign of Laufenderbetrag. The payout is booked even when
    // the contract date lies in the future; the loop below then books nothing.
    buche(33, QStringLiteral("Kreditsumme (Nominalbetrag)"), QStringLiteral("Anlagebetrag"), abschluss, -anlage);
    const double jetzt = nowDayNumber();
    // Steps from month end to month end. A contract of 15 January 2024 gives 31 January, 29
    // February and so on. The extra day at the start moves a contract signed on 31 January to the
    // end of February, and the one in the step is what gets the loop out of the current month.
    for (double tag = LastDayOfMonth(abschluss + 1); tag < jetzt; tag = LastDayOfMonth(tag + 1))
        buche(29, QStringLiteral("Ratenzahlung"), QStringLiteral("Ratenzahlung"), tag, rate);
    // Comes after the last booking, so the balance covers the payout and all instalments.
    RecalcKontostand(id);
}

// Checks name and identity against the other accounts, then changes the row in a transaction. The
// checks run before Edit, so a refused request leaves the stored account untouched.
void TDzoKontoIntern::KvbEdit(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    if (!request.KeyExists(QStringLiteral("KontoId"))) {
        SetRc(answer, -1, QStringLiteral("Es fehlen Muss-Felder"));
        return;
    }
    const int id = request.GetIntegerDef(QStringLiteral("KontoId"), 0);
    const QString name = request.GetString(QStringLiteral("KontoName"));
    // An absent or empty name is not checked here. A hit on the account's own ID is no conflict,
    // so a form may send the unchanged name back.
    if (!name.isEmpty()) {
        const int anderes = GetKontoIDByName(name);
        if (anderes >= 1 && anderes != id) {
            SetRc(answer, -1, QStringLiteral("Ein Konto mit diesem Namen existiert schon"));
            return;
        }
    }
    // Identity keys the request leaves out keep the stored values, and are compared as such.
    tKeyValueBearbeitung vergleich = request;
    // Only the copy is completed. The request itself must stay as sent, because
    // SetFieldsFromRequest reads from the presence of a key whether a field is to change. If just
    // KontoNr is sent, the comparison uses the new number with the stored type, bank code,
    // currency and access kind.
    if (id > 0 && Seek(id)) {
        auto fehlend = [&](const char* key, const QString& wert) {
            if (!vergleich.KeyExists(QString::fromLatin1(key)))
                vergleich.AddString(QString::fromLatin1(key), wert);
        };
        fehlend("KontoTyp", QString::number(GetKontoTyp()));
        fehlend("Blz", GetBLZ());
        fehlend("KontoNr", GetKontonummer());
        fehlend("KontoWaehrung", GetKontoWaehrung());
        fehlend("ZugangsArt", QString::number(GetOnlineZugang()));
    }
    if (ExistsGleichesKonto(vergleich)) {
        SetRc(answer, -1, QStringLiteral("Es existiert bereits ein Konto mit diesen Angaben: ") + kCrLf
                              + QStringLiteral("Kontotyp, BLZ, Kontonummer, Währung, Zugangsart"));
        return;
    }
    try {
        if (id <= 0 || !Seek(id)) {
            SetRc(answer, -1, QStringLiteral("Kontodaten konnten nicht geändert werden"));
            return;
        }
        // Holds the renaming of dependent rows in SetFieldsFromRequest and the account row
        // together. A return or an exception ahead of Commit leaves both uncommitted.
        TVXTransaction tx(m_db);
        Edit();
        // Must be read before the fields are set; it is compared with the stored name after the
        // commit.
        const QString alt = GetKontoname();
        if (SetFieldsFromRequest(1, request) < 1) {
            SetRc(answer, -1, QStringLiteral("Kontodaten konnten nicht geändert werden"));
            return;
        }
        PostKeepPosition();
        tx.Commit();
        Refresh();
        LetzteKontoID = id;
        SetRc(answer, 0, QStringLiteral("Kontodaten erfolgreich geändert"));
        answer.AddInteger(QStringLiteral("NewId"), id);
        // Transfer categories are renamed only when the name really changed. The account is looked
        // up again after Refresh, so the comparison uses the name as stored.
        if (Seek(id) && GetKontoname() != alt) {
            if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
                kat->RenameTransferKategorien(id);
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TDzoKontoIntern.KvbEdit"));
        SetRc(answer, -1, QStringLiteral("Exception beim Ändern der Kontodaten"));
    }
}

// Tests the current row, so DeleteKonto has to find the account first. Without a settlement type
// above 0 there is nothing to ask and the answer is yes; otherwise only OK lets the deletion go
// on.
bool TDzoKontoIntern::ConfirmDeleteVerrechnungskonto()
{
    if (GetVerrechnungsTyp() <= 0)
        return true;
    return MsgBoxConfirm(QStringLiteral("Konto: ") + GetKontoname() + kCrLf
                      + QStringLiteral("Sie wollen ein Konto löschen, das als Verrechnungskonto erstellt wurde.") + kCrLf
                      + QStringLiteral("Beachten Sie bitte, dass in diesem Fall der dazugehörige Depotstand innerhalb "
                                       "des Finanzstatus zu unrealistischen Werten führen kann."),
                  mtInformation, mbOk | mbCancel)
           == mrOk;
}

// Asks only for types from 500 up that have a counter account. The depot types 401 and 402 lie
// below that limit and pass without a question. Like its sister method it reads the current row.
bool TDzoKontoIntern::ConfirmDeleteDepot()
{
    if (GetKontoTyp() < 500 || GetGegenkontoID() <= 0)
        return true;
    return MsgBoxConfirm(QStringLiteral("Depot: ") + GetKontoname() + kCrLf
                      + QStringLiteral("Sie wollen ein Depot löschen, dem ein Referenzkonto zugeordnet wurde.") + kCrLf
                      + QStringLiteral("Beachten Sie bitte, dass in diesem Fall der dazugehörige Kontostand innerhalb "
                                       "des Finanzstatus zu unrealistischen Werten führen kann."),
                  mtInformation, mbOk | mbCancel)
           == mrOk;
}

// Sets the reference to 0 in all accounts that used this one as counter account; 0 stands for
// none, as the tests for values above 0 show. Called within the transaction of DeleteKonto, so the
// references come back if the deletion fails.
void TDzoKontoIntern::ClearGegenkontoRefs(int id)
{
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET GegenKontoId=0 WHERE GegenKontoId=:id;"), {BindInt(QStringLiteral("id"), id)});
}

// Runs on the object's temporary query, so a dataset handed out from that query is no longer valid
// afterwards.
void TDzoKontoIntern::DeleteTableSortByKonto(int id)
{
    ExecBound(m_tempSql, QStringLiteral("DELETE FROM TableSort WHERE (KontoId=:id);"), {BindInt(QStringLiteral("id"), id)});
}

// Asks the user first, deletes in one transaction, then refreshes the objects concerned. A false
// result comes with the reason in grund. The row filter of this object is cleared and is not
// restored at the end.
bool TDzoKontoIntern::DeleteKonto(int id, QString& grund)
{
    // A filter left over from a list could hide the account from Seek, so it is removed first.
    SetWhere(QString());
    First();
    if (!Seek(id)) {
        grund = QStringLiteral("Konto-ID %1 konnte nicht gefunden werden").arg(id);
        return false;
    }
    bool ok = false;
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    const auto konto = {BindInt(QStringLiteral("id"), id)};
    // Adds the outbox and inbox rows of the account, so 2 and 3 give 5. A select of two counts
    // returns exactly one row, which is why the field is read without checking for a hit.
    auto korbZeilen = [&] {
        OpenBound(q.get(), QStringLiteral("SELECT (SELECT Count(*) FROM Ausgangskorb WHERE KontoID=:id)"
                                          " + (SELECT Count(*) FROM Eingangskorb WHERE KontoID=:id);"), konto);
        const int n = q->GetDataSet()->Field(0).AsInteger();
        q->Close();
        return n;
    };
    // All questions are put before the transaction starts, so no dialog holds it open and a
    // refusal changes nothing. The first refusal skips the rest. The online centre is mentioned
    // only when it has rows, and No there cancels the whole deletion, not just the clearing of
    // those rows.
    const bool korbOk = [&] {
        if (!ConfirmDeleteVerrechnungskonto() || !ConfirmDeleteDepot())
            return false;
        if (korbZeilen() == 0)
            return true;
        return MsgBoxConfirm(QStringLiteral("Konto: ") + GetKontoname() + kCrLf
                          + QStringLiteral("Es befinden sich Einträge für dieses Konto im Onlinecenter.") + kCrLf
                          + QStringLiteral("Möchten Sie diese automatisch entfernen?"),
                      mtConfirmation, mbYes | mbNo)
               == mrYes;
    }();
    if (!korbOk) {
        grund = QStringLiteral("Abbruch durch Benutzer");
    } else {
        // One transaction: either the account and everything that hangs on it goes, or nothing does.
        try {
            TVXTransaction tx(m_db);
            // The online centre's rows of the account: outbox, inbox, its work table, reconciled entries.
            for (const char* sql : {"DELETE FROM Ausgangskorb WHERE KontoID=:id;", "DELETE FROM Eingangskorb WHERE KontoID=:id;",
                                    "DELETE FROM EingangskorbTemp WHERE KontoId=:id;", "DELETE FROM EkAbgeglichen WHERE KontoId=:id;"})
                ExecBound(q.get(), QString::fromLatin1(sql), konto);
            // Each of these objects removes its own rows of the account within the open
            // transaction. The account row follows last, after the rows and counter account
            // references that point to it.
            GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine)->DeleteByKonto(id);
            GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln)->DeleteByKonto(id);
            GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->DeleteByKonto(id);
            GlobalDzoAs<TDZODepotOrder>(GlobalDzo::DepotOrder)->DeleteByDepot(id);
            GlobalDzoAs<TDzoZinsStaffel>(GlobalDzo::ZinsStaffel)->DeleteKonto(id);
            ClearGegenkontoRefs(id);
            GlobalDzoAs<TDzoScreenParser>(GlobalDzo::ScreenParser)->DeleteByKonto(id);
            ExecBound(q.get(), QStringLiteral("DELETE FROM KontoIntern WHERE KontoID=:id;"), konto);
            tx.Commit();
            // Success is taken from the table itself: only when no row with the ID is left after
            // the commit does the method return true.
            OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID=:id;"), konto);
            ok = q->GetDataSet()->Field(0).AsInteger() == 0;
            if (!ok)
                grund = QStringLiteral("Exception bei der Löschung aus div. Tabellen");
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TDzoKontoIntern.DeleteKonto"));
            grund = QStringLiteral("Exception bei der Löschung aus div. Tabellen");
        }
    }
    // Objects that refreshed inside a rolled-back transaction read the restored rows again.
    for (GlobalDzo g : {GlobalDzo::Termine, GlobalDzo::Ausgangskorb, GlobalDzo::EingangsKorb, GlobalDzo::Buchung, GlobalDzo::Regeln,
                        GlobalDzo::DepotOrder, GlobalDzo::ZinsStaffel, GlobalDzo::ScreenParser})
        if (TBaseDzo* o = GlobalDzoObject(g)) {
            // Each refresh is guarded on its own, so a failing one is logged, the others still run
            // and the result of the deletion stays as it is.
            try {
                o->Refresh();
            } catch (const std::exception& e) {
                LogException(e, QStringLiteral("TDzoKontoIntern.DeleteKonto"));
            }
        }
    Refresh();
    return ok;
}

// Deletes the accounts listed as KontoId 1, 2, 3 and so on, stopping at the first missing index:
// with 1, 2 and 4 the fourth is not reached. Every ID gets its own RC and RCText under the same
// index, and a failed one does not stop those after it.
void TDzoKontoIntern::KvbDelete(const tKeyValueBearbeitung& request, tKeyValueBearbeitung& answer)
{
    for (int n = 1; request.KeyExistsIdx(QStringLiteral("KontoId"), n); ++n) {
        const int id = request.GetIntegerIdxDef(QStringLiteral("KontoId"), 0, n);
        QString grund;
        bool ok = false;
        if (id <= 0) {
            grund = QStringLiteral("KontoId ungültig");
        } else if (DeleteKonto(id, grund)) {
            try {
                // The account is gone at this point; its ID is now taken out of the reports, the
                // stored table sorting and the transfer categories. A failure reported by the
                // reports only shows a message, and the other steps still follow.
                tKeyValueBearbeitung rq, an;
                rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Konto"));
                rq.AddIntegerIdx(QStringLiteral("CutID"), id, 1);
                if (auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
                    berichte->KvbFunktion(rq, an);
                if (an.GetIntegerDef(QStringLiteral("RC"), -1) != 0)
                    MsgBox(QStringLiteral("Testphase:") + kCrLf + QStringLiteral("Fehler beim Löschen der KontoID in den Berichten!"), mtError, mbOk);
                DeleteTableSortByKonto(id);
                if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
                    kat->DeleteTransferKategorien(id);
                ok = true;
            } catch (const std::exception& e) {
                LogException(e, QStringLiteral("TDzoKontoIntern.KvbDelete"));
            }
        }
        answer.SetIntegerIdx(QStringLiteral("RC"), ok ? 0 : -1, n);
        answer.SetStringIdx(QStringLiteral("RCText"), ok ? QStringLiteral("Konto erfolgreich gelöscht") : grund, n);
    }
    // The overall result is formed from the indexed ones. If the second of three accounts is
    // refused, RC 2 is -1, the other two are 0 and the plain RC is -1, although two accounts were
    // deleted.
    bool alle = true;
    for (int n = 1; answer.KeyExistsIdx(QStringLiteral("RC"), n); ++n)
        alle = alle && answer.GetIntegerIdx(QStringLiteral("RC"), n) == 0;
    if (alle)
        SetRc(answer, 0, QStringLiteral("Konto/Konten erfolgreich gelöscht"));
    else
        SetRc(answer, -1, QStringLiteral("Mind. 1 Konto nicht gelöscht"));
}

// Lists the accounts with an exemption amount above 0, grouped by owner into sections of the
// answer. With no such account the answer stays empty, without RC.
void TDzoKontoIntern::KvbListeFreistellung(tKeyValueBearbeitung& answer)
{
    answer.Clear();
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT K.AdressID, K.Kontoname, K.Freistellungssumme, A.SpeichernUnter FROM KontoIntern AS K"
                                  " INNER JOIN Adressen AS A ON A.AdressID = K.AdressID WHERE (K.Freistellungssumme > 0.00)"
                                  " ORDER BY K.AdressID, K.Kontoname;"),
                   {}))
        return;
    TVXDataSet* ds = q->GetDataSet();
    // s is the current section and i the next entry in it, both counted from 1. The owner's name
    // stands once per section at index 0. An owner with two accounts fills entries 1 and 2 of
    // section 1, and the next owner starts again at entry 1 of section 2.
    int s = 0, i = 0;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        ds->MoveTo(r);
        const QString inhaber = ds->Field(3).AsString();
        // Compares only with the owner of the section being filled, so it depends on the order by
        // AdressID to bring an owner's accounts together. Neighbouring addresses with the same
        // SpeichernUnter share a section.
        if (s == 0 || answer.GetStringSec(QStringLiteral("Inhaber1"), 0, s) != inhaber) {
            ++s;
            answer.AddStringSec(QStringLiteral("Inhaber1"), inhaber, 0, s);
            i = 1;
        }
        answer.AddStringSec(QStringLiteral("KontoName"), ds->Field(1).AsString(), i, s);
        answer.AddFloatSec(QStringLiteral("Freistellung"), ds->Field(2).AsFloat(), i, s);
        ++i;
    }
}

// Offers current accounts (101), savings accounts (201) and fixed deposits (202) as counter
// accounts, sorted by name. The answer holds only the list and is empty when there are none.
void TDzoKontoIntern::KvbListeGegenkonto(tKeyValueBearbeitung& answer)
{
    answer.Clear();
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE (KontoTyp=101) OR (KontoTyp=201) OR (KontoTyp=202)"
                                  " ORDER BY Kontoname;"),
                   {}))
        return;
    TVXDataSet* ds = q->GetDataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        ds->MoveTo(r);
        // Records count from 0 and the keys from 1, hence r + 1; ID and name of an account share
        // the same index.
        answer.AddIntegerIdx(QStringLiteral("KontoId"), ds->Field(0).AsInteger(), r + 1);
        answer.AddStringIdx(QStringLiteral("KontoName"), ds->Field(1).AsString(), r + 1);
    }
}

} // namespace px
