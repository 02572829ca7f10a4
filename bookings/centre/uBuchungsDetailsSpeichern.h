#pragma once
// The widget-free side of the booking details form: what the form holds, how it compares with the
// stored booking, the requests "Edit" and "MultiEdit" it sends, their confirmation text, the field
// rules (dates, purpose lines, VAT, typing over "Keine", the split menu) and the whole save, which
// runs in one transaction.
#include "data/dzo/uKeyValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <exception>

namespace px {
class TVXTransaction;
class TDzoBuchung;
}

namespace px::bookings {

// Everything the form holds that a save or a comparison reads.
struct TDetailsEingabe {
    int BuchungID = 0;
    int KontoID = 0;
    int EmpfAdressID = 0;
    int GegenKontoID = 0;
    QString Auftraggeber, AuftraggeberKto, AuftraggeberBLZ;
    QString Empfaenger, EmpfKto, EmpfBLZ, Vorgang;
    std::array<QString, 5> Kategorie;
    std::array<int, 5> KategorieID{};
    // The labels of the five category fields (tree name and ":").
    std::array<QString, 5> BaumLabel;
    QString Vzweck1, Vzweck2;
    QStringList Memo; // the purpose, one line per purpose line
    QString BuchNummer, Notiz, Datei;
    QString ValutaText, BuchungsdatumText;
    double Valuta = 0, Buchungsdatum = 0;
    QString MwstText;
    double Betrag = 0;
    bool BetragGeaendert = false, ValutaGeaendert = false, MwstGeaendert = false;
    // The centre's selected details tab (0..3).
    int Tab = 0;
};

// The stored booking as the comparisons read it.
struct TBuchungAlt {
    int BuchungID = 0, KontoID = 0, KategorieID1 = 0, GegenkontoID = 0, Status = 0, EmpfAdressID = 0;
    QString Empfaenger, EmpfKontonummer, EmpfBLZ, Vorgang, Zweck1bis8, Zweck9bis16, BuchNummer, Notiz, Datei;
    std::array<QString, 5> Kategorie;
    double Valuta = 0, Buchungsdatum = 0, MwstSatz = 0, BetragEUR = 0;
};
// The booking object's current row.
TBuchungAlt LeseBuchung(TDzoBuchung& b);

// ---- field rules ----
// Memo lines von..bis (1-based), quotes replaced, each padded to 27 and joined; right-trimmed with trimmen.
QString ZweckAusMemo(const QStringList& memo, int von, int bis, bool trimmen);
// The 16 memo lines of a stored purpose, trailing blank lines removed.
QStringList MemoAusZweck(const QString& zweck1bis8, const QString& zweck9bis16);
// Cuts every line longer than 27 characters; true when one was cut.
bool MemoZeilenKuerzen(QStringList& zeilen);
inline const QString kMeldungZweckZeile = QStringLiteral("Bitte geben Sie max. 27 Zeichen in eine Verwendungszweckzeile ein!");
// A date field's text read as a day (its first 10 characters); 0 when unreadable or empty.
double DatumAusText(const QString& text);
// Dates before 01.01.1900 are refused.
bool DatumGueltig(double tag);
inline const QString kMeldungDatum =
    QStringLiteral("Sie haben einen ungültigen Datumswert eingesetzt.\r\n\r\nBitte prüfen Sie die Angaben!");
// Typing over the preset "Keine": the text is cut before "Keine" when it stands after the first character.
bool KeineUeberschreiben(QString& text);
// The VAT rate within 0..100.
double MwstKlemmen(double satz);

// The split grid's VAT ("MwSt") or net ("Netto") cell of a part: "0" for a rate of 0 or less.
QString SplittMwstText(double mwstSatz, double betrag, bool netto);
// The footer sum of the parts: credit "H", debit "S".
QString SplittSummeText(std::int64_t cents);

struct TSplitMenuZustand {
    bool UmbuchenAn = false;
    QString UmbuchenText;
    bool AufsplittenAn = false;
};
TSplitMenuZustand SplitMenuZustand(int zeilen, int markiert, int kategorieId1);

// ---- comparisons ----
// One selected row: whether the form differs from the booking, the purpose compared by view.
bool DetailsGeaendertEinzel(const TDetailsEingabe& e, const TBuchungAlt& alt, int ansicht);
// Two or more: whether the form holds anything to apply.
bool DetailsGeaendertMulti(const TDetailsEingabe& e);

// Whether every selected row carried the payee address (the multi edit links it only then).
bool AlleGleicherEmpfaenger(const QList<int>& adressIds, int adressId);
// Reads both date fields for a save: an empty text of a field that holds a date shows that date; with
// several rows an empty text means no change (0), otherwise every date must be from 01.01.1900 on.
bool DatenPruefen(TDetailsEingabe& e, bool mehrere);

// ---- requests ----
// The keys of a request in order ("Id_1" stays as written).
QStringList Schluessel(const tKeyValueBearbeitung& r);
// The confirmation text of a multi edit; only its first line when nothing would change.
QString BestaetigungsText(const tKeyValueBearbeitung& r, const std::array<QString, 5>& baumLabel);
inline const QString kBestaetigungKopf = QStringLiteral("An allen markierten Buchungen werden folgende Werte geändert: \r\n");

// The stored address ID and whether the payee is an own account (from the payee lookup).
struct TEmpfaengerTreffer {
    int AdressID = 0;
    bool EigenesKonto = false;
};

// The save. Reaches the database through the table objects; the centre's part is the caller's.
class TBuchungsDetailsSpeichern {
public:
    // What the save left for the caller.
    struct TErgebnis {
        bool Geschrieben = false;
        int BuchungID = 0;
        int KontoID = 0;
        int GegenKontoID = 0;
        int KategorieID[5] = {0, 0, 0, 0, 0};
    };

    // Settings read by the save (the form passes the user settings).
    bool SaldoBerechnung = false;
    bool AlsGelesen = false;

    // Request of a single edit (no writes but the payee lookup, which may create an address).
    void BaueEdit(TDetailsEingabe& e, const TBuchungAlt& alt, tKeyValueBearbeitung& r);
    // Request of a multi edit for the rows in selection order.
    void BaueMultiEdit(TDetailsEingabe& e, const QList<int>& ids, tKeyValueBearbeitung& r);

    // The whole save of one booking.
    TErgebnis Einzel(TDetailsEingabe e);
    // The whole save of several bookings.
    TErgebnis Mehrere(TDetailsEingabe e, const QList<int>& ids);

private:
    TEmpfaengerTreffer Empfaenger(TDetailsEingabe& e);
    void AddKategorie(TDetailsEingabe& e, int baum, tKeyValueBearbeitung& r);
    void Kontostaende(const QList<int>& konten);
    void DateiUebernehmen(TDetailsEingabe& e, const TBuchungAlt* alt);
    // A copy made for a save that was rolled back goes with it.
    void KopieVerwerfen();
    // A save that does not go through: rolled back, its copy discarded.
    void Zuruecknehmen(TVXTransaction& tx);
    // A save an error broke off: taken back, the error shown, the bookings read again.
    TErgebnis Abgebrochen(TVXTransaction& tx, const std::exception& ex);
    // A written save with the accounts and categories the caller goes on with.
    static TErgebnis MitKonten(TErgebnis erg, const TDetailsEingabe& e);
    QString m_kopie;
};

} // namespace px::bookings
