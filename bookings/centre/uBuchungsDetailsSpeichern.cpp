/*
 * Compares the details entered for bookings with the stored rows, turns the differences into a
 * key/value request and writes it within one database transaction. Einzel takes a snapshot of the
 * stored booking, archives a newly chosen file, builds the request, has the booking object execute
 * it, and then updates transfer, running balances, payee link and account balances before it
 * commits. Mehrere does the same for a selection, but treats empty fields as unchanged and asks
 * for confirmation first. The table objects are shared and work on a current row, so the order of
 * Seek calls matters. A save that fails is rolled back and its archived file copy discarded.
 */
#include "bookings/centre/uBuchungsDetailsSpeichern.h"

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
#include "entities/documents/uDzoDokumente.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/settings/uObjUser.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace px::bookings {

namespace {

// Eight purpose lines of 27 characters fill one column: 8 * 27 = 216.
constexpr int kZweckHaelfte = 216;
const QString kKeineText = QStringLiteral("Keine");

QString K(const char* s) { return QString::fromLatin1(s); }

// These four return shared objects, not fresh ones: a Seek through one of them moves the row that
// later getters in this code read.
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDZOAdressen* Adressen() { return GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); }
TDzoKategorie* Kategorien() { return GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie); }

// Day numbers carry the time of day as their fraction, so 45000.75 and 45000.25 both give 45000.
double Tag(double d) { return std::floor(d); }

// Only the end is trimmed. Leading blanks and blank lines in between hold the 27-character grid in
// place and must stay.
QString RTrim(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// A line as the purpose stores it: quotes replaced, padded or cut to 27 characters.
QString ZweckZeile(const QString& zeile) { return PadVerwendungszweck(RemoveQuotes(zeile)); }

// The two purpose columns of a purpose text of up to 432 characters.
void ZweckTeilen(const QString& text, tKeyValueBearbeitung& r)
{
    // Both keys are added even when the second half is empty, so the request names both columns. A
    // text of 300 characters splits into 216 and 84; anything beyond 432 is dropped.
    r.AddString(K("Verwendungszweck1bis8"), text.left(kZweckHaelfte));
    r.AddString(K("Verwendungszweck9bis16"), text.size() < kZweckHaelfte + 1 ? QString() : text.mid(kZweckHaelfte, kZweckHaelfte));
}

bool MwstAnders(const TDetailsEingabe& e, double gespeichert)
{
    // Comparing whole cents keeps floating-point noise and different spellings of one rate, such
    // as "19" and "19,00", from counting as a change.
    return toCents(StrToFloatDefTS(e.MwstText, 0)) != toCents(gespeichert);
}

// A failure the save cannot go on from: its text is shown, the transaction rolls back.
struct SpeichernAbbruch : std::runtime_error {
    // toStdString encodes as UTF-8 and Abgebrochen decodes the text as UTF-8 again, so umlauts
    // reach the message box intact.
    explicit SpeichernAbbruch(const QString& text) : std::runtime_error(text.toStdString()) {}
};

} // namespace

// Copies the row into plain values, so the old state stays readable after the shared object has
// moved to another row or the booking has been rewritten.
TBuchungAlt LeseBuchung(TDzoBuchung& b)
{
    TBuchungAlt a;
    a.BuchungID = b.GetID();
    a.KontoID = b.GetKontoID();
    a.KategorieID1 = b.GetKategorieID1();
    a.GegenkontoID = b.GetGegenkontoID();
    a.Status = b.GetStatus();
    a.EmpfAdressID = b.GetEmpfAdressID();
    a.Empfaenger = b.GetEmpfaenger();
    a.EmpfKontonummer = b.GetEmpfKontonummer();
    a.EmpfBLZ = b.GetEmpfBLZ();
    a.Vorgang = b.GetVorgang();
    a.Zweck1bis8 = b.GetVerwendungszweck1bis8();
    a.Zweck9bis16 = b.GetVerwendungszweck9bis16();
    a.BuchNummer = b.GetBuchNummer();
    a.Notiz = b.GetNotiz();
    a.Datei = b.GetDateiAttachment();
    a.Kategorie = {b.GetKategorie1(), b.GetKategorie2(), b.GetKategorie3(), b.GetKategorie4(), b.GetKategorie5()};
    a.Valuta = b.GetValuta();
    a.Buchungsdatum = b.GetBuchungsdatum();
    a.MwstSatz = b.GetMwstSatz();
    a.BetragEUR = b.GetBetragEUR();
    return a;
}

QString ZweckAusMemo(const QStringList& memo, int von, int bis, bool trimmen)
{
    QString s;
    for (int i = von; i <= bis; ++i)
        s += ZweckZeile(i - 1 < memo.size() ? memo[i - 1] : QString());
    return trimmen ? RTrim(s) : s;
}

QStringList MemoAusZweck(const QString& zweck1bis8, const QString& zweck9bis16)
{
    QStringList zeilen;
    for (int i = 0; i < 8; ++i)
        zeilen << RemoveQuotes(GetZweckZeile(i, zweck1bis8));
    for (int i = 0; i < 8; ++i)
        zeilen << RemoveQuotes(GetZweckZeile(i, zweck9bis16));
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

bool MemoZeilenKuerzen(QStringList& zeilen)
{
    bool gekuerzt = false;
    for (QString& z : zeilen)
        if (z.size() > kZweckZeilenLaenge) {
            z.truncate(kZweckZeilenLaenge);
            gekuerzt = true;
        }
    return gekuerzt;
}

double DatumAusText(const QString& text)
{
    // Ten characters hold a date such as "01.02.2024", so a time behind it is ignored. The 0 for
    // an unreadable text is the same value that stands for no date elsewhere.
    const QDate d = parseDate(text.left(10).trimmed());
    return d.isValid() ? toDayNumber(d) : 0;
}

bool DatumGueltig(double tag) { return tag >= toDayNumber(QDate(1900, 1, 1)); }

bool KeineUeberschreiben(QString& text)
{
    // The search starts at index 1, so an untouched "Keine" is left alone, while "aKeine" is found
    // at 1 and cut to "a".
    const int pos = int(text.indexOf(kKeineText, 1));
    if (pos < 1)
        return false;
    text.truncate(pos);
    return true;
}

double MwstKlemmen(double satz) { return std::clamp(satz, 0.0, 100.0); }

QString SplittMwstText(double mwstSatz, double betrag, bool netto)
{
    if (mwstSatz <= 0)
        return QStringLiteral("0");
    // The amount is gross: 119 at a rate of 19 shows 19,00 as VAT and 100,00 as net.
    const double wert = netto ? NettoAusBrutto(betrag, mwstSatz) : MwstAusBrutto(betrag, mwstSatz);
    return germanLocale().toString(wert, 'f', 2);
}

QString SplittSummeText(std::int64_t cents)
{
    // The sign moves into the letter: -1250 cents become "12,50 S", and a sum of 0 counts as
    // credit, "0,00 H".
    const double betrag = double(cents < 0 ? -cents : cents) / 100.0;
    return germanLocale().toString(betrag, 'f', 2) + (cents < 0 ? QStringLiteral(" S") : QStringLiteral(" H"));
}

TSplitMenuZustand SplitMenuZustand(int zeilen, int markiert, int k)
{
    TSplitMenuZustand z;
    // Exactly one marked row is needed. With k = 1 only splitting is offered, with 2 only undoing
    // the transfer, with 3 neither, and with other values both.
    const bool nutzbar = zeilen > 0 && markiert == 1;
    z.UmbuchenAn = nutzbar && k != 1 && k != 3;
    z.UmbuchenText = z.UmbuchenAn && k == 2 ? QStringLiteral("Umbuchen rückgängig") : QStringLiteral("Umbuchen");
    z.AufsplittenAn = nutzbar && k != 2 && k != 3;
    return z;
}

bool DetailsGeaendertEinzel(const TDetailsEingabe& e, const TBuchungAlt& alt, int ansicht)
{
    // Texts are compared exactly, so a difference in blanks or case alone counts as a change.
    if (e.Empfaenger != alt.Empfaenger || e.KontoID != alt.KontoID || e.EmpfKto != alt.EmpfKontonummer || e.EmpfBLZ != alt.EmpfBLZ ||
        e.Vorgang != alt.Vorgang || e.BuchNummer != alt.BuchNummer || e.Datei != alt.Datei || e.Notiz != alt.Notiz)
        return true;
    for (int n = 0; n < 5; ++n)
        if (e.Kategorie[size_t(n)] != alt.Kategorie[size_t(n)])
            return true;
    // Dates by the day: the stored time of day orders the bookings of one day.
    if (Tag(e.Valuta) != Tag(alt.Valuta) || Tag(e.Buchungsdatum) != Tag(alt.Buchungsdatum))
        return true;
    if (MwstAnders(e, alt.MwstSatz) || toCents(e.Betrag) != toCents(alt.BetragEUR))
        return true;
    // View 1 compares just the two short purpose fields and view 3 the whole memo, the same inputs
    // BaueEdit reads for Tab 0 and Tab 2. In other views the purpose cannot count as changed.
    if (ansicht == 1)
        return e.Vzweck1.trimmed() != GetZweckZeile(0, alt.Zweck1bis8).trimmed() ||
               e.Vzweck2.trimmed() != GetZweckZeile(1, alt.Zweck1bis8).trimmed();
    // Padding and outer blanks are trimmed on both sides, so a memo that was merely loaded and
    // padded again does not look edited.
    if (ansicht == 3)
        return ZweckAusMemo(e.Memo, 1, 16, false).trimmed() != RTrim(alt.Zweck1bis8 + alt.Zweck9bis16).trimmed();
    return false;
}

bool DetailsGeaendertMulti(const TDetailsEingabe& e)
{
    // Amount and VAT rate need flags because 0 is a valid new value for them; the text fields
    // below signal a change by not being empty.
    if (e.BetragGeaendert || e.MwstGeaendert)
        return true;
    for (const QString* t : {&e.Empfaenger, &e.EmpfKto, &e.EmpfBLZ, &e.Vorgang, &e.BuchNummer, &e.Notiz, &e.Datei, &e.Vzweck1, &e.Vzweck2})
        if (!t->isEmpty())
            return true;
    for (const QString& k : e.Kategorie)
        if (!k.isEmpty())
            return true;
    // Missing and blank lines both become padding that the trim removes, so a memo of blank lines
    // does not count as input.
    if (!ZweckAusMemo(e.Memo, 1, 16, true).isEmpty())
        return true;
    return e.Valuta > 0 || e.Buchungsdatum > 0;
}

bool DatenPruefen(TDetailsEingabe& e, bool mehrere)
{
    // Upper bound for a day number that may be turned back into text; the field is refilled only
    // from a value above 0 and below this.
    const double grenze = toDayNumber(QDate(2300, 1, 1));
    auto feld = [&](QString& text, double& tag) {
        // The refill comes first. An empty field that still holds a date is therefore read as that
        // date, also with several rows, and only a field without one reaches the "no change"
        // branch.
        if (text.trimmed().isEmpty() && tag > 0 && tag < grenze)
            text = formatDate(tag);
        if (mehrere && text.trimmed().isEmpty()) {
            tag = 0;
            return true;
        }
        // The number is taken anew from the text, so a time of day held in it before is replaced
        // by the plain day.
        tag = DatumAusText(text);
        return DatumGueltig(tag);
    };
    // Both fields are read before the results are combined. Joining the calls directly with &&
    // would leave the second date unread when the first is invalid.
    const bool valuta = feld(e.ValutaText, e.Valuta);
    const bool buchungsdatum = feld(e.BuchungsdatumText, e.Buchungsdatum);
    return valuta && buchungsdatum;
}

bool AlleGleicherEmpfaenger(const QList<int>& adressIds, int adressId)
{
    // all_of is true for an empty list, hence the separate check; an address ID of 0 stands for no
    // payee and must not match rows without one.
    return adressId > 0 && !adressIds.isEmpty() &&
           std::all_of(adressIds.begin(), adressIds.end(), [adressId](int id) { return id == adressId; });
}

QStringList Schluessel(const tKeyValueBearbeitung& r)
{
    QStringList keys;
    const QStringList eintraege = r.GetText().split(QChar(tKeyValueBearbeitung::Separator), Qt::SkipEmptyParts);
    // Only the part before the first "=" is the key, so a value that itself contains "=" does not
    // disturb it.
    for (const QString& e : eintraege)
        keys << e.section(QLatin1Char('='), 0, 0);
    return keys;
}

QString BestaetigungsText(const tKeyValueBearbeitung& r, const std::array<QString, 5>& baumLabel)
{
    const QString nl = QStringLiteral("\r\n");
    QString t = kBestaetigungKopf;
    // Adds a line only for a key the request holds. IDs such as KontoId get no line, so a request
    // without visible changes leaves the text equal to kBestaetigungKopf, which Mehrere tests for.
    auto zeile = [&](const char* key, const QString& vorne) {
        if (r.KeyExists(K(key)))
            t += vorne + r.GetString(K(key)) + nl;
    };
    zeile("Inhaberkontoname", QStringLiteral("Inhaberkonto: "));
    zeile("Empfaenger", QStringLiteral("Empfänger: "));
    zeile("EmpfKontonummer", QStringLiteral("Empfänger-Kontonr.: "));
    zeile("EmpfBLZ", QStringLiteral("Empfänger-BLZ: "));
    zeile("Vorgang", QStringLiteral("Vorgang: "));
    for (int n = 1; n <= 5; ++n) {
        const QString key = QStringLiteral("Kategorie%1").arg(n);
        if (r.KeyExists(key))
            t += baumLabel[size_t(n - 1)] + QLatin1Char(' ') + r.GetString(key) + nl;
    }
    if (r.KeyExists(K("Verwendungszweck1bis8")))
        t += QStringLiteral("Verwendungszweck (Zeile 1..8 ): \"") + r.GetString(K("Verwendungszweck1bis8")) + QStringLiteral("\"") + nl;
    if (r.KeyExists(K("Verwendungszweck9bis16")))
        t += QStringLiteral("Verwendungszweck (Zeile 9..16): \"") + r.GetString(K("Verwendungszweck9bis16")) + QStringLiteral("\"") + nl;
    zeile("BuchNummer", QStringLiteral("Buchungsnummer: "));
    for (const char* key : {"Valuta", "Buchungsdatum"}) {
        if (!r.KeyExists(K(key)))
            continue;
        // Both dates are in the request as day numbers and have to be formatted, unlike the other
        // values, which are shown as stored.
        const double tag = r.GetFloat(K(key), 0);
        t += (qstrcmp(key, "Valuta") == 0 ? QStringLiteral("Wertstellung: ") : QStringLiteral("Buchungsdatum: ")) + formatDate(tag) + nl;
    }
    zeile("Notiz", QStringLiteral("Notiz: "));
    zeile("Dateiattachment", QStringLiteral("Datei: "));
    zeile("MwstSatz", QStringLiteral("Mwst-Satz: "));
    zeile("BetragEur", QStringLiteral("Betrag: "));
    return t;
}

TEmpfaengerTreffer TBuchungsDetailsSpeichern::Empfaenger(TDetailsEingabe& e)
{
    TEmpfaengerTreffer t;
    // The lookup gets copies of bank code and account number, so whatever it writes to them does
    // not alter the form's values that are compared and sent later.
    QString blz = e.EmpfBLZ, kto = e.EmpfKto, gefunden;
    int buchungId = 0;
    Adressen()->FindOrCreateEmpfaenger(false, false, false, e.Empfaenger, blz, kto, t.EigenesKonto, t.AdressID, buchungId, gefunden);
    e.EmpfAdressID = t.AdressID;
    if (t.EigenesKonto) {
        int id = 0;
        // A return value of 0 means the account was found. GegenKontoID is replaced only for an
        // own account; otherwise it keeps the value the caller passed in.
        e.GegenKontoID = Konten()->FindEigenesKonto(t.AdressID, e.EmpfBLZ, e.EmpfKto, id) == 0 ? id : 0;
    }
    return t;
}

void TBuchungsDetailsSpeichern::AddKategorie(TDetailsEingabe& e, int baum, tKeyValueBearbeitung& r)
{
    const size_t i = size_t(baum - 1);
    if (e.Kategorie[i].isEmpty())
        return;
    TDzoKategorie* k = Kategorien();
    int id = e.KategorieID[i];
    // An unknown or negative ID falls back to row 0, so the request does not carry an ID without a
    // category behind it.
    if (id < 0 || !k->Seek(id)) {
        id = 0;
        k->Seek(0);
    }
    // The row with ID 0 stands for no category.
    const QString name = k->GetID() == id ? k->GetKategoriename() : kKeineText;
    r.AddString(QStringLiteral("Kategorie%1").arg(baum), name);
    r.AddInteger(QStringLiteral("KategorieID%1").arg(baum), id);
    // A new first category also resets the counter account in the request; the other four trees
    // have no influence on it.
    if (baum == 1)
        r.AddInteger(K("GegenKontoId"), 0);
    // The corrected ID goes back into the input because Einzel and Mehrere test KategorieID[0]
    // before creating a transfer, and MitKonten hands the IDs to the caller.
    e.KategorieID[i] = id;
}

void TBuchungsDetailsSpeichern::BaueEdit(TDetailsEingabe& e, const TBuchungAlt& alt, tKeyValueBearbeitung& r)
{
    r.AddString(K("Aktion"), K("Edit"));
    r.AddString(K("Typ"), K("Buchung"));
    r.AddInteger(K("BuchungID"), e.BuchungID);
    r.AddInteger(K("KontoId"), e.KontoID);
    // The account ID is sent in every case, its name only when the booking moves to another
    // account. Most fields below follow the same rule of sending differences only.
    if (alt.KontoID != e.KontoID)
        r.AddString(K("Inhaberkontoname"), Konten()->GetKontonameByID(e.KontoID));
    // Has to run before EmpfAdressID is added, since it sets that ID and, for an own account,
    // GegenKontoID as well.
    const TEmpfaengerTreffer treffer = Empfaenger(e);
    r.AddInteger(K("EmpfAdressID"), e.EmpfAdressID);
    if (e.Empfaenger != alt.Empfaenger)
        r.AddString(K("Empfaenger"), e.Empfaenger);
    if (e.EmpfKto != alt.EmpfKontonummer)
        r.AddString(K("EmpfKontonummer"), e.EmpfKto);
    if (e.EmpfBLZ != alt.EmpfBLZ)
        r.AddString(K("EmpfBLZ"), e.EmpfBLZ);
    if (e.Vorgang != alt.Vorgang)
        r.AddString(K("Vorgang"), e.Vorgang);
    for (int n = 1; n <= 5; ++n)
        if (e.Kategorie[size_t(n - 1)] != alt.Kategorie[size_t(n - 1)])
            AddKategorie(e, n, r);
    // The default of 2 stands in when the request has no new first category, so the notice appears
    // only if a booking with category 2 really gets another one.
    if (treffer.EigenesKonto && !e.EmpfKto.isEmpty() && !e.EmpfBLZ.isEmpty() && alt.KategorieID1 == 2 &&
        r.GetIntegerDef(K("KategorieID1"), 2) != 2)
        MsgBox(QStringLiteral("Die Umbuchungsdaten wurden gelöscht!\r\n\r\nDie Gegenbuchung des Kontos \"") +
                   Konten()->GetKontonameByID(alt.GegenkontoID) + QStringLiteral("\" wurde nicht verändert.\r\n") +
                   QStringLiteral("Diese müssen Sie bei Bedarf selbst anpassen!"),
               mtInformation, mbOk);
    if (e.Tab == 0) {
        const bool gleich = e.Vzweck1.trimmed() == GetZweckZeile(0, alt.Zweck1bis8).trimmed() &&
                            e.Vzweck2.trimmed() == GetZweckZeile(1, alt.Zweck1bis8).trimmed();
        if (!gleich) {
            while (e.Memo.size() < 2)
                e.Memo << QString();
            e.Memo[0] = RTrim(RemoveQuotes(e.Vzweck1));
            e.Memo[1] = RTrim(RemoveQuotes(e.Vzweck2));
            r.AddString(K("Verwendungszweck1bis8"), ZweckAusMemo(e.Memo, 1, 8, true).left(kZweckHaelfte));
        }
    } else if (e.Tab == 2) {
        const QString text = RTrim(ZweckAusMemo(e.Memo, 1, 8, false) + ZweckAusMemo(e.Memo, 9, 16, false));
        if (text != RTrim(alt.Zweck1bis8 + alt.Zweck9bis16))
            ZweckTeilen(text, r);
    }
    // Cleaned before comparing, so quotes or blanks typed around an unchanged number do not cause
    // a write.
    const QString buchNummer = RemoveQuotes(e.BuchNummer).trimmed();
    if (buchNummer != alt.BuchNummer)
        r.AddString(K("BuchNummer"), buchNummer);
    if (Tag(e.Valuta) != Tag(alt.Valuta))
        r.AddFloat(K("Valuta"), e.Valuta);
    if (Tag(e.Buchungsdatum) != Tag(alt.Buchungsdatum))
        r.AddFloat(K("Buchungsdatum"), e.Buchungsdatum);
    if (MwstAnders(e, alt.MwstSatz))
        r.AddString(K("MwstSatz"), e.MwstText);
    r.AddFloat(K("BetragEur"), RoundTo(2, e.Betrag));
    if (e.Notiz != alt.Notiz)
        r.AddString(K("Notiz"), e.Notiz);
    if (e.Datei != alt.Datei)
        r.AddString(K("Dateiattachment"), e.Datei);
    // Unless AlsGelesen is set, status 10 is requested as 0 and 11 as 1; other values add no
    // Status key.
    if (!AlsGelesen && (alt.Status == 10 || alt.Status == 11))
        r.AddInteger(K("Status"), alt.Status - 10);
}

void TBuchungsDetailsSpeichern::BaueMultiEdit(TDetailsEingabe& e, const QList<int>& ids, tKeyValueBearbeitung& r)
{
    r.AddString(K("Aktion"), K("MultiEdit"));
    r.AddString(K("Typ"), K("Buchung"));
    // The index starts at 1, giving "Id_1" for the first selected row.
    for (int i = 0; i < ids.size(); ++i)
        r.AddIntegerIdx(K("Id"), ids[i], i + 1);
    if (!e.Auftraggeber.isEmpty() || !e.AuftraggeberKto.isEmpty() || !e.AuftraggeberBLZ.isEmpty()) {
        r.AddString(K("Inhaberkontoname"), Konten()->GetKontonameByID(e.KontoID));
        r.AddInteger(K("KontoId"), e.KontoID);
    }
    if (!e.Empfaenger.isEmpty())
        r.AddString(K("Empfaenger"), e.Empfaenger);
    if (!e.EmpfKto.isEmpty())
        r.AddString(K("EmpfKontonummer"), e.EmpfKto);
    if (!e.EmpfBLZ.isEmpty())
        r.AddString(K("EmpfBLZ"), e.EmpfBLZ);
    // Without payee input the lookup is skipped, so neither an address is created nor EmpfAdressID
    // put into the request.
    if (!e.Empfaenger.isEmpty() || !e.EmpfKto.isEmpty() || !e.EmpfBLZ.isEmpty()) {
        Empfaenger(e);
        r.AddInteger(K("EmpfAdressID"), e.EmpfAdressID);
    }
    if (!e.Vorgang.isEmpty())
        r.AddString(K("Vorgang"), e.Vorgang);
    // Needs no check here, as AddKategorie returns at once for an empty field.
    for (int n = 1; n <= 5; ++n)
        AddKategorie(e, n, r);
    if (e.Tab == 0) {
        if (!e.Vzweck1.isEmpty() || !e.Vzweck2.isEmpty())
            r.AddString(K("Verwendungszweck1bis8"), ZweckZeile(e.Vzweck1) + ZweckZeile(e.Vzweck2));
    } else if (e.Tab == 2) {
        // The memo may have a different number of lines than 16; ZweckTeilen limits the result to
        // 432 characters.
        if (!e.Memo.join(QString()).isEmpty())
            ZweckTeilen(RTrim(ZweckAusMemo(e.Memo, 1, int(std::max<qsizetype>(e.Memo.size(), 1)), false)), r);
    }
    const QString buchNummer = RemoveQuotes(e.BuchNummer).trimmed();
    if (!buchNummer.isEmpty())
        r.AddString(K("BuchNummer"), buchNummer);
    if (e.Valuta > 0)
        r.AddFloat(K("Valuta"), e.Valuta);
    if (e.Buchungsdatum > 0)
        r.AddFloat(K("Buchungsdatum"), e.Buchungsdatum);
    if (!e.Notiz.isEmpty())
        r.AddString(K("Notiz"), e.Notiz);
    if (!e.Datei.isEmpty())
        r.AddString(K("Dateiattachment"), e.Datei);
    // The flag decides, not the value, so that a rate of 0 can be set. An unreadable text becomes
    // 0 and 120 becomes 100.
    if (e.MwstGeaendert)
        r.AddFloat(K("MwstSatz"), MwstKlemmen(StrToFloatDefTS(e.MwstText, 0)));
    if (e.BetragGeaendert)
        r.AddFloat(K("BetragEur"), RoundTo(2, e.Betrag));
}

void TBuchungsDetailsSpeichern::DateiUebernehmen(TDetailsEingabe& e, const TBuchungAlt* alt)
{
    // alt is null for a multi edit, where no single stored booking exists to compare with.
    if (e.Datei.isEmpty() || (alt && e.Datei == alt->Datei))
        return;
    const QString ordner = ObjUser().GetDokumentePfad();
    // A file already inside the documents folder is used where it is, without a second copy.
    if (LiegtImOrdner(e.Datei, ordner))
        return;
    // The booking keeps the archive's own copy; the chosen file is only read.
    auto* dok = GlobalDzoAs<TdzoDokumente>(GlobalDzo::Dokumente);
    if (!dok)
        throw SpeichernAbbruch(QStringLiteral("Das Dokumentenarchiv ist nicht verfügbar."));
    dok->New();
    // The new document's ID is kept because the path and the assignment below both refer to it
    // after the row is posted.
    const int dokId = dok->GetID();
    dok->SetName(QFileInfo(e.Datei).fileName());
    dok->SetErfasst(nowDayNumber());
    dok->SetDatum(nowDayNumber());
    if (!dok->ImportDatei(e.Datei))
        throw SpeichernAbbruch(QStringLiteral("Die Datei \"%1\" konnte nicht in den Dokumentenordner übernommen werden.").arg(e.Datei));
    dok->Post();
    QString pfad;
    dok->GetDokumentPfad(dokId, pfad);
    // A rollback undoes database rows but not files, so the path is remembered for KopieVerwerfen.
    m_kopie = pfad;
    if (pfad.isEmpty())
        throw SpeichernAbbruch(QStringLiteral("Die Datei \"%1\" konnte nicht in den Dokumentenordner übernommen werden.").arg(e.Datei));
    // Only a single edit links the document to its booking here; a multi edit passes no booking.
    if (alt && alt->BuchungID > 0)
        if (auto* zu = GlobalDzoAs<TDzoDokumentZuordnung>(GlobalDzo::DokumentZuordnung)) {
            zu->New();
            zu->SetDokumentID(dokId);
            zu->SetBuchungID(alt->BuchungID);
            zu->Post();
        }
    // From here on the input names the archived copy. This must happen before the request is
    // built, or the request would carry the path of the chosen file.
    e.Datei = pfad;
}

void TBuchungsDetailsSpeichern::KopieVerwerfen()
{
    // The folder is checked again before deleting, so a path outside the documents folder is left
    // alone.
    if (!m_kopie.isEmpty() && LiegtImOrdner(m_kopie, ObjUser().GetDokumentePfad()))
        QFile::remove(m_kopie);
    m_kopie.clear();
}

void TBuchungsDetailsSpeichern::Kontostaende(const QList<int>& konten)
{
    TDzoKontoIntern* k = Konten();
    TDzoBuchung* b = Buchungen();
    std::set<int> erledigt;
    for (int id : konten) {
        // Callers may pass 0 and repeated IDs: {5, 0, 5, 7} updates accounts 5 and 7 once each,
        // and an ID without a row is skipped.
        if (id <= 0 || !erledigt.insert(id).second || !k->Seek(id))
            continue;
        const double saldo = b->GetSaldoBis(QString::number(id), nowDayNumber());
        const double letzte = k->GetOnlineZugang() == OnlineZugang::Offline ? b->GetLetzteValuta(id) : 0;
        // Positions the account again right before Edit, since the balance was read through
        // another table object in the meantime.
        k->Seek(id);
        k->Edit();
        k->SetKontostand(saldo);
        // Only offline accounts take the balance date from their last value date; for the others
        // the stored date is not touched.
        if (k->GetOnlineZugang() == OnlineZugang::Offline)
            k->SetSaldoVom(letzte);
        k->Post();
    }
}

void TBuchungsDetailsSpeichern::Zuruecknehmen(TVXTransaction& tx)
{
    tx.Rollback();
    KopieVerwerfen();
}

TBuchungsDetailsSpeichern::TErgebnis TBuchungsDetailsSpeichern::Abgebrochen(TVXTransaction& tx, const std::exception& ex)
{
    Zuruecknehmen(tx);
    MsgBox(QString::fromUtf8(ex.what()), mtError, mbOk);
    // Reads the bookings again, as the shared object may still hold values from the rolled-back
    // save. The empty result tells the caller that nothing was written.
    Buchungen()->Refresh();
    return {};
}

TBuchungsDetailsSpeichern::TErgebnis TBuchungsDetailsSpeichern::MitKonten(TErgebnis erg, const TDetailsEingabe& e)
{
    // Taken from the input as the save left it, including the looked-up counter account and
    // corrected category IDs. Only written saves come through here; the others return zeros.
    erg.KontoID = e.KontoID;
    erg.GegenKontoID = e.GegenKontoID;
    for (int n = 0; n < 5; ++n)
        erg.KategorieID[n] = e.KategorieID[size_t(n)];
    return erg;
}

TBuchungsDetailsSpeichern::TErgebnis TBuchungsDetailsSpeichern::Einzel(TDetailsEingabe e)
{
    TErgebnis erg;
    TDzoBuchung* b = Buchungen();
    // Declared outside the try block so that the handler can still roll it back.
    TVXTransaction tx(GlobalDatabase);
    try {
        if (e.BuchungID <= 0 || !b->Seek(e.BuchungID))
            throw SpeichernAbbruch(TDzoBuchung::GetRCText(-2));
        // Must be read before the request runs: the old account, value date and status are needed
        // for the comparison and for the balances afterwards.
        const TBuchungAlt alt = LeseBuchung(*b);
        DateiUebernehmen(e, &alt);
        tKeyValueBearbeitung anfrage, antwort;
        BaueEdit(e, alt, anfrage);
        b->ExecuteAktion(anfrage, antwort);
        // The booking object has shown its failure; nothing after it may run on a booking that was not written.
        const int id = antwort.GetInteger(K("BuchungID"));
        if (antwort.GetInteger(K("RC")) < 0 || id <= 0 || id == tKeyValueBearbeitung::NoInteger) {
            Zuruecknehmen(tx);
            return erg;
        }
        // The key is present only if the day changed, so an unchanged date does not reach this
        // call.
        if (anfrage.KeyExists(K("Valuta")))
            b->SetValutaBySplittID(id, e.Valuta);
        b->Seek(id);
        // First category IDs from 1 to 99 create no transfer; 0 and IDs from 100 on do, provided
        // the payee is tied to an existing counter account.
        if ((e.KategorieID[0] > 99 || e.KategorieID[0] == 0) && e.GegenKontoID > 0 &&
            Konten()->Seek(e.GegenKontoID))
            b->CreateUmbuchung(id, e.GegenKontoID, false);
        // Creating the transfer may have moved the current row, and the account is read from the
        // stored booking rather than from the form.
        b->Seek(id);
        const int neuesKonto = b->GetKontoID();
        const bool verschoben = neuesKonto != alt.KontoID;
        if ((e.BetragGeaendert || e.ValutaGeaendert || verschoben || anfrage.KeyExists(K("Valuta"))) && SaldoBerechnung) {
            // From the earlier of the old and the new day: the rows between them moved too.
            const double ab = std::min(alt.Valuta, b->GetValuta());
            b->RecalcStand(neuesKonto, id, true, false, b->GetBetragEUR(), ab);
            // A moved booking affects two accounts. The old one is recalculated from the old value
            // date with amount 0, because the booking no longer belongs to it.
            if (verschoben)
                b->RecalcStand(alt.KontoID, id, true, false, 0, alt.Valuta);
        }
        if (e.EmpfAdressID > 0 && Adressen()->Seek(e.EmpfAdressID))
            Adressen()->SetBuchungIDById(e.EmpfAdressID, id);
        // Comes after the recalculation and inside the transaction, so bookings and account
        // balances are committed together. Zeros and duplicates are filtered out by the method.
        Kontostaende({e.KontoID, alt.KontoID, neuesKonto, e.GegenKontoID});
        tx.Commit();
        erg.Geschrieben = true;
        erg.BuchungID = id;
    } catch (const std::exception& ex) {
        return Abgebrochen(tx, ex);
    }
    return MitKonten(erg, e);
}

TBuchungsDetailsSpeichern::TErgebnis TBuchungsDetailsSpeichern::Mehrere(TDetailsEingabe e, const QList<int>& ids)
{
    TErgebnis erg;
    TDzoBuchung* b = Buchungen();
    // The loops below move the shared current row; this ID brings it back.
    const int gemerkt = b->GetID();
    TVXTransaction tx(GlobalDatabase);
    try {
        // The earliest day and every account of the selection, read before the change.
        double frueheste = todayDayNumber() + 1;
        int fruehesteId = 0;
        QList<int> konten, adressen;
        for (int id : ids) {
            if (!b->Seek(id))
                continue;
            if (b->GetValuta() < frueheste) {
                frueheste = b->GetValuta();
                fruehesteId = id;
            }
            konten << b->GetKontoID();
            adressen << b->GetEmpfAdressID();
            // Ends up as the address of the last row found. BaueMultiEdit replaces it if a payee
            // was entered, and AlleGleicherEmpfaenger compares the rows' former addresses with
            // whichever remains.
            e.EmpfAdressID = b->GetEmpfAdressID();
        }
        if (gemerkt > 0)
            b->Seek(gemerkt);
        DateiUebernehmen(e, nullptr);
        tKeyValueBearbeitung anfrage, antwort;
        BaueMultiEdit(e, ids, anfrage);
        const QString text = BestaetigungsText(anfrage, e.BaumLabel);
        // A text that is still the bare heading means nothing to change, and no question is asked.
        // Declining also rolls back, because archiving the file and looking up the payee have
        // already written by then.
        if (text == kBestaetigungKopf || MsgBox(text, mtConfirmation, mbYesNo) != mrYes) {
            Zuruecknehmen(tx);
            Kontostaende({e.KontoID, e.GegenKontoID});
            return erg;
        }
        // Added after the confirmation text is built; the error is reported below from RCText
        // instead.
        anfrage.AddString(K("FehlerNichtAnzeigen"), K("1"));
        b->ExecuteAktion(anfrage, antwort);
        if (antwort.GetInteger(K("RC")) < 0) {
            // The transaction ends before the message box waits for the user.
            Zuruecknehmen(tx);
            MsgBox(antwort.GetString(K("RCText")), mtError, mbOk);
            return erg;
        }
        const int letzte = antwort.GetInteger(K("BuchungID"));
        // In addition to the conditions of a single edit, payee data must be part of the request;
        // otherwise changing only a note, for example, would create transfers for the whole
        // selection.
        if ((e.KategorieID[0] > 99 || e.KategorieID[0] == 0) && e.GegenKontoID > 0 && Konten()->Seek(e.GegenKontoID) &&
            (anfrage.KeyExists(K("Empfaenger")) || anfrage.KeyExists(K("EmpfKontonummer")) || anfrage.KeyExists(K("EmpfBLZ"))))
            for (int id : ids)
                b->CreateUmbuchung(id, e.GegenKontoID, false);
        if (e.Valuta > 0)
            for (int id : ids)
                b->SetValutaBySplittID(id, e.Valuta);
        if ((e.BetragGeaendert || e.ValutaGeaendert || e.Valuta > 0) && SaldoBerechnung && fruehesteId > 0) {
            // Rows between the old and the new day are affected too: with an earliest old day of
            // 45010 and a new one of 45003 the recalculation starts at 45003.
            const double ab = e.Valuta > 0 ? std::min(frueheste, e.Valuta) : frueheste;
            std::set<int> erledigt;
            // konten has one entry per selected row, so the set keeps an account with many
            // selected bookings from being recalculated repeatedly.
            for (int konto : konten)
                if (erledigt.insert(konto).second)
                    b->RecalcStand(konto, fruehesteId, true, false, 0, ab);
        }
        // The payee is linked only when every selected row carries it.
        if (AlleGleicherEmpfaenger(adressen, e.EmpfAdressID) && Adressen()->Seek(e.EmpfAdressID))
            Adressen()->SetBuchungIDById(e.EmpfAdressID, letzte);
        // konten holds the accounts from before the change, so accounts the bookings were moved
        // away from are updated as well as the new one.
        Kontostaende(QList<int>{e.KontoID, e.GegenKontoID} + konten);
        tx.Commit();
        if (gemerkt > 0)
            b->Seek(gemerkt);
        erg.Geschrieben = true;
        erg.BuchungID = letzte;
    } catch (const std::exception& ex) {
        return Abgebrochen(tx, ex);
    }
    return MitKonten(erg, e);
}

} // namespace px::bookings
