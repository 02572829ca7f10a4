#pragma once
// Splitting bookings from the booking centre without widgets: the checks that refuse a split, the
// loan instalment split by a loan account's schedule, and one split part split further by a loan of
// a financing plan.
#include <QString>
#include <functional>

namespace px::bookings {

// The refusal of a split command ("mNeuSplittbuchung", "mBearbeitenSplittbuchung",
// "mGehaltsSplitt", "mkt_Hypotheke"), checked in the order the command has them. ok false with an
// empty text: stop without a message (an empty list).
struct TSplittPruefung {
    bool ok = true;
    QString text;
};
TSplittPruefung SplittPruefen(const QString& befehl, bool listeLeer, int markiert, int k1);

// The repayment part R and interest part Z of an instalment of a loan account at a value date, by
// kind 1..3, with the account's repayment and interest categories; false when the kind has none.
struct TRatenAnteile {
    double tilgung = 0, zins = 0;
    int tilgungKategorie = 0, zinsKategorie = 0;
};
using TRatenQuelle = std::function<bool(int kreditKontoId, double valuta, int art, TRatenAnteile& anteile)>;
// The program's source (the financing schedule, through the shell's hook); none without it.
TRatenQuelle ProgrammRatenQuelle();

enum class THypoSplit { Gesplittet, MitAusgleich, KeineDaten };
// Splits the booking into R and Z with the account's categories; a part without category takes
// what R + Z differ from the amount by when that is more than a cent. Nothing is written unless a
// kind answers. One transaction.
THypoSplit HypoSplitten(int buchungId, int kreditKontoId, const TRatenQuelle& quelle);
// The message of a result; empty for a plain split.
QString HypoSplitText(THypoSplit ergebnis);

// A split part S split by a loan of a plan: the part becomes A with the repayment category, a new
// part B takes the interest category, and a rest part "Ausgleichsbuchung" S - (A + B) follows only
// when that is not 0 in cents. False when the part cannot be read (nothing written). One transaction.
struct TKreditTeilung {
    double a = 0, b = 0;
    int tilgungKategorie = 0, zinsKategorie = 0;
    QString tilgungName = QStringLiteral("Keine"), zinsName = QStringLiteral("Keine");
};
bool SplittTeilAufteilen(int teilId, const TKreditTeilung& t);

} // namespace px::bookings
