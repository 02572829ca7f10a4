#pragma once
// The rule editor's state without its window: the values of one rule, which of them are still unset,
// the sentence with its links, the switches a link toggles, and reading and writing the row of table
// Regeln. The form only adds the choosers and dialogs that set values.
#include <QString>
#include <optional>

namespace px {
class TDzoRegeln;
class TVXDatabase;
} // namespace px

namespace px::bookings {

// Test modes of a payee or purpose text.
enum TPruefModus { pmEnthaelt = 1, pmBeginntMit = 2, pmEndetMit = 3 };

// The names of the kinds 6 to 12 as the kind box lists them.
QString RegelTypName(int typ);

class TRegelEditorZustand {
public:
    int typ = 6;
    int regelId = 0;
    bool systemRegel = false;
    bool aktiv = false;
    int konto = -1; // -1 not chosen, 0 all accounts
    QString kontoText;
    QString benennung;
    int empfaenger = 0; // AdressID; -1 "Unbekannt" (kind 12)
    QString empfaengerText;
    int zeileA = 0, zeileB = 0; // kind 6
    int empfZeile = 0;          // kind 7: 1..14, 17 the last line
    int kategorie = -1;         // kind 8
    QString kategorieText;
    bool umbuchungUebernehmen = true, splittUebernehmen = true; // kind 2
    double betrag = 0, toleranz = 0;
    bool und1 = true, und2 = true;
    // Kind 11: betragTest means that a payee name the bank gave is ignored.
    bool empfTest = false, vzweckTest = false, betragTest = false;
    int empfModus = pmEnthaelt, vzweckModus = pmEnthaelt;
    QString empfTestText, vzweckTestText; // as typed; empty = unset
    int vorlageBuchung = 0;               // kinds 9, 10
    int hypoKonto = 0;                    // kind 12
    QString hypoText;

    // Back to the defaults of a kind; the values taken from a booking stay when it was proposed.
    void NeuerTyp(int neuerTyp);

    // The sentence in the program's mini-HTML; names and texts are escaped.
    QString Satz() const;
    // The sentence with every unset value shown as `platzhalter` ("???" while they blink).
    QString Satz(const QString& platzhalter) const;
    // Values the sentence still shows as a placeholder.
    int OffenePlatzhalter() const;
    bool KannAktiv() const;

    // A click on a link that needs no chooser ("Aktiv", the test switches, und/oder, kind 2's
    // switches); false for links the form handles. Afterwards the rule is inactive when it cannot
    // be active. For "Aktiv", `geblinkt` tells that the placeholders should blink instead.
    bool Umschalten(const QString& anker, bool* geblinkt = nullptr);
    // The rule stays active only when it can be.
    void NachKlick();

    QString RegelFlag() const;
    void LeseRegelFlag(const QString& flag);

    // Reads the rule with its names; false when the row is not there.
    bool Laden(TDzoRegeln& regeln, int id);
    // Writes the rule (a new one comes last). `hypoOhneBedingung` tells that a kind-12 rule for
    // any payee without a condition was saved inactive. False when the edited row is gone.
    bool Speichern(TDzoRegeln& regeln, bool* hypoOhneBedingung = nullptr);

    // The default name of a kind.
    static QString StandardName(int typ);
    // "Kategorie <name> zuordnen", with " (n)" when rules of that name exist already.
    static QString VorschlagName(TVXDatabase* db, const QString& kategorieName);
    // Amounts as the sentence and the row show them: two decimals, decimal comma.
    static QString BetragText(double wert);
    static double LeseBetrag(const QString& text);

    // A rule proposed from a booking; nothing and `meldung` set when none can be made.
    static std::optional<TRegelEditorZustand> AusBuchung(TVXDatabase* db, int buchungId, int kategorieId1, int empfAdressId, double betragEUR,
                                                         const QString& empfaengerName, const QString& kategorieName, const QString& vzweck,
                                                         QString& meldung);

    // Names of the rows the values point at.
    void NamenLaden(TVXDatabase* db);

private:
    bool ausBuchung = false;
};

} // namespace px::bookings
