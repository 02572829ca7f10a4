#pragma once
// The computations and value codings behind the account pages: contract end, savings-plan payout,
// small-loan total, the stored term unit, the card validity text, balance alerts and the proposed
// account name. Widget-free, so the pages and account management read and write alike.
#include <QString>
#include <functional>

namespace px::accounts {

// The date months calendar months after the date, the day clipped to the month's length; 0 when
// it cannot be computed.
double VertragsEnde(int monate, double datum);
// End value of twelve monthly payments at the start of each month with yearly compounding, to the
// cent with ties to the even cent; 0 when a factor is 0 or the arithmetic fails.
double SparplanErgebnis(int monate, double zahlung, double zinssatz);
// First + last payment + term x regular payment; the term counts payments whatever its unit.
double KlKrGesamtBetrag(double anfangsZahlung, double laufzeit, double regelZahlung, double restZahlung);

// The term unit. Its stored code (LaufzeitTyp) depends on the account type: savings plans keep
// -1 months and 0 years, every other type -1 none, 0 months, 1 years, 2 payments.
enum class LaufzeitEinheit { Keine, Monate, Jahre, Zahlungen };
LaufzeitEinheit LaufzeitEinheitAusCode(int kontoTyp, int code);
int LaufzeitTypCode(int kontoTyp, LaufzeitEinheit einheit);
// The unit lists of the pages, in list order; the code is the list position minus 1.
QStringList LaufzeitEinheiten(int kontoTyp, bool mitZahlungen);
// The term in months (years times 12, months as they are; whole part of the term); 0 for none
// and for payments.
int LaufzeitInMonaten(double laufzeit, LaufzeitEinheit einheit);

// Valid-to of a card from its month ("07") and year ("2003"): "0703"; four blanks without a choice.
QString GueltigBisText(const QString& monat, const QString& jahr);
// The card expiry years: from five years before to fifteen after the current year.
QStringList GueltigBisJahre(int aktuellesJahr);

// 1 for "below", plus 2 for "above".
int WarnungTyp(bool unter, bool ueber);

// The proposed name: type caption and bank name; while that name exists, " (2)", " (3)", ...
QString DefaultKontoname(const QString& typCaption, const QString& bankname, const std::function<bool(const QString&)>& existiert);

// The chip money card's amount text ("." thousands separators) in euro for its currency.
double GeldkartenBetragInEUR(const QString& text, const QString& waehrung);

} // namespace px::accounts
