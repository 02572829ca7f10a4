#pragma once
// The special bookings of an account: a balancing booking that corrects its balance, or its opening
// balance. Written through the booking object; the account's stored balance follows.
#include <QString>

namespace px::bookings {

enum class KorrekturArt { Ausgleich, Eroeffnung };

// The purpose text a kind proposes ("Ausgleichsbuchung", "Eröffnungssaldo").
QString KorrekturText(KorrekturArt art);

// The new BuchungID; 0 when the amount is 0 (refused with a message, nothing written); below 0 when
// the booking object refused it (its text was shown; the balance is recomputed all the same).
int SchreibeKorrekturbuchung(int kontoId, KorrekturArt art, double valuta, double betrag, const QString& verwendung);

} // namespace px::bookings
