#pragma once
// The order dialog without widgets: order kind, execution kind and interval as the user changes
// them, the page, caption and title they give, and the check before a save.
#include <QString>
#include <QStringList>

namespace px::payments {

namespace Auftragsart {
constexpr int Ueberweisung = 1, Lastschrift = 2, Termin = 3, Dauer = 4, EU = 100, EMail = 101;
}
namespace Ausfuehrung {
constexpr int Online = 1, NurKonto = 2, Prognose = 3, Bank = 4;
}
namespace Modus {
constexpr int Neu = 1, Bearbeiten = 2, AusBuchung = 3, Ausfuehren = 4;
}

// The text of an execution kind in the list, and back (0 for an unknown text).
QString AusfuehrungsText(int ausfuehrungsart);
int AusfuehrungsartAusText(const QString& text);

inline const QString kEinmalig = QStringLiteral("einmalig");
inline const QString kJedenMonat = QStringLiteral("jeden Monat");
// The intervals a bank offers: no weekly ones when its name holds "QUIRNBANK".
QStringList Zeiteinheiten(const QString& bankname);
bool IstWoechentlich(const QString& zeiteinheit);
// Months or weeks between two executions; 0 for "einmalig" and unknown texts.
int Turnus(const QString& zeiteinheit);
// The interval of a stored schedule; empty for a combination no interval has.
QString ZeiteinheitAus(bool woechentlich, int turnus);
inline const QString kMeldungZeiteinheit = QStringLiteral(
    "Die Zeiteinheit wurde automatisch auf jeden Monatgesetzt. Bitte prüfen Sie diese Angabe im Feld \"Zeiteinheit\".");

// The page of the tab set (0..5), its caption and the window title; angeboten is false for a
// combination the dialog does not offer.
struct TTitel {
    int Seite = 0;
    QString Caption, Titel, OkCaption = QStringLiteral("&Ok");
    bool Angeboten = true;
};
TTitel TitelFuer(int art, bool online, bool ausgabe, int ausfuehrungsart, int modus);

class TAuftragModell {
public:
    int Art = Auftragsart::Ueberweisung;
    int Ausfuehrungsart = Ausfuehrung::Online;
    int Modus = Modus::Neu;
    bool Online = true;
    bool Ausgabe = true;
    QString Zeiteinheit = kEinmalig;
    // The active date field (online execution date or offline date) as a day number.
    double Datum = 0;

    // The execution kinds offered now and the selected one.
    QStringList AusfuehrungsListe;
    int AusfuehrungsIndex = 0;
    bool EndeSichtbar = false;
    // The user picked an execution kind himself: the list no longer chooses one for him.
    bool AusfuehrungGewaehlt = false;

    // Refills the list; the former choice stays when still offered and not the first entry.
    void AusfuehrungsartenFuellen();
    // After a change of interval, date or execution kind; true when kind or execution kind changed.
    bool ArtBestimmen();
    // Chooses an execution kind by its text (the combo box's change).
    void AusfuehrungsartWaehlen(const QString& text);
    TTitel Titel() const { return TitelFuer(Art, Online, Ausgabe, Ausfuehrungsart, Modus); }
    // Whether the date lies after today / before today (by day).
    bool DatumNachHeute() const;
    bool DatumVorHeute() const;
};

// What the check before a save reads of the dialog.
struct TPruefEingabe {
    bool Online = true;
    int Ausfuehrungsart = Ausfuehrung::Online;
    bool Ausgabe = true;
    int KontoID = 0, GegenkontoID = 0;
    double Betrag = 0;
    QString BLZ, Kontonummer;
    bool HatSplitts = false;
    double SplittSumme = 0;
    QString EigeneBank;
    QString Zweck1, Zweck2;
    QString Zeiteinheit = kEinmalig;
    double Datum = 0;
    // The business transactions the account's access offers.
    bool UEB = true, LAS = true, DAE = true, TUE = true;
};
// The check: every failure replaces the message before it, warnings are shown at once, and the
// bank-code check of the shell judges the payee's account last. True when the order may be saved.
bool Pruefen(const TPruefEingabe& e);

} // namespace px::payments
