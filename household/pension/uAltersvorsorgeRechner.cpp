/*
 * Projects today's net need and statutory claim to the retirement date and derives from them the
 * gap, the capital that would cover it and the monthly saving that builds this capital. The steps
 * form a chain: Laufzeit feeds both projections, their difference feeds KapitalMitVerzehr, and
 * Sparrate uses that capital. Each call recomputes from the public fields, so a changed field
 * takes effect at once and nothing needs to be called beforehand. The free functions turn the
 * result into an HTML text and supply the fixed list of product types.
 */
#include "household/pension/uAltersvorsorgeRechner.h"

#include "base/NumberDate.h"

#include <QLocale>
#include <cmath>

namespace px::household {

// An invalid m_heute, which is the state of a default QDate, means that no date was fixed; the
// clock is then read anew on every call.
QDate TAltersvorsorgeRechner::Heute() const
{
    return m_heute.isValid() ? m_heute : dateFromDayNumber(todayDayNumber());
}

// Counts completed years of life, so the birthday itself already belongs to the new age. Born on
// 15 June 1970 with retirement at 65, the result is 12 on 14 June 2024 (age 53) and 11 one day
// later (age 54).
int TAltersvorsorgeRechner::LaufzeitAm(const QDate& heute) const
{
    int alter = heute.year() - Geburtsdatum.year();
    if (heute.month() < Geburtsdatum.month() || (heute.month() == Geburtsdatum.month() && heute.day() < Geburtsdatum.day()))
        --alter;
    return std::max(0, RentenEintrittsAlter - alter);
}

int TAltersvorsorgeRechner::Laufzeit() const
{
    return LaufzeitAm(Heute());
}

double TAltersvorsorgeRechner::EinkommenZukunft() const
{
    const int n = Laufzeit();
    return n == 0 ? 0.0 : RoundTo(2, std::pow(1 + (Inflation + AnspruchSteigerung) / 100, n) * Einkommen);
}

// Grows by RentenAnpassung alone: a claim of 1200 at 0.8 percent over ten years becomes about
// 1299.53.
double TAltersvorsorgeRechner::RentenanspruchZukunft() const
{
    const int n = Laufzeit();
    return n == 0 ? 0.0 : RoundTo(2, std::pow(1 + RentenAnpassung / 100, n) * Rentenanspruch);
}

// Capital whose yearly interest alone pays the gap, so it is never used up. A monthly gap of 1000
// at 4.5 percent needs 12000 / 4.5 * 100, about 266,667. The check on the rate also prevents a
// division by zero.
double TAltersvorsorgeRechner::KapitalOhneVerzehr() const
{
    return Zinssatz > 0 ? RentenlueckeZukunft() * 12 / Zinssatz * 100 : 0.0;
}

// Present value of a monthly payment over Rentenlaufzeit years, after which the capital is used
// up. A gap of 1000 at 4.5 percent for 20 years needs about 158,065, well below the amount
// KapitalOhneVerzehr asks for.
double TAltersvorsorgeRechner::KapitalMitVerzehr() const
{
    if (Zinssatz <= 0)
        return 0.0;
    // Percent per year divided by 1200 gives the monthly rate as a fraction: 4.5 becomes 0.00375.
    const double r = Zinssatz / 1200;
    const double q = std::pow(1 + r, Rentenlaufzeit * 12);
    const double k = (1 / r - 1 / (q * r)) * RentenlueckeZukunft();
    return std::isfinite(k) ? k : 0.0;
}

// Divides the capital still lacking after Eigenkapital by the final value of saving 1 a month. The
// extra factor m means each payment is made at the start of its month and earns interest for that
// month too. To reach 158,065 in ten years at 4.5 percent without own capital, the divisor is
// about 151.77 and the rate about 1,042.
double TAltersvorsorgeRechner::Sparrate() const
{
    const int n = Laufzeit();
    // Either case would make the divisor unusable: with n = 0 the term d - 1 is zero, with a zero
    // rate m - 1 is.
    if (n <= 0 || Zinssatz <= 0)
        return 0.0;
    const double m = 1 + Zinssatz / 1200;
    const double d = std::pow(m, n * 12);
    const double rate = (KapitalMitVerzehr() - Eigenkapital) / (m * (d - 1) / (m - 1));
    return std::isfinite(rate) ? rate : 0.0;
}

QString AltersvorsorgeZusammenfassung(const TAltersvorsorgeRechner& r)
{
    const QLocale& de = germanLocale();
    QString s = QStringLiteral(
        "Die gesetzliche Rente wird künftig nicht mehr ausreichen, den Lebensstandard zu sichern. Deswegen muss jeder Einzelne "
        "zusätzlich für das Alter vorsorgen, wenn er nicht im Alter finanzielle Einschnitte hinnehmen möchte. Möglichkeiten der "
        "Altersvorsorge gibt es viele. Sie sind hier aufgelistet und beschrieben, geordnet nach Produkttypen und ihren "
        "Eigenschaften.<BR><BR>Wie steht es um Ihre Rente? Lassen Sie sich eine Schätzung* geben, wie hoch Ihre Rentenlücke sein "
        "wird und wie Sie diese schließen könnten:<BR><BR>");
    // Without both amounts there is no gap to state, so the text ends with just the link to the
    // calculation.
    if (r.Einkommen <= 0 || r.Rentenanspruch <= 0)
        return s + QStringLiteral("<A href=\"mRentenlücke\">Rentenlücke jetzt berechnen</A>");
    const auto euro = [&de](double v) { return de.toString(v, 'f', 0) + QStringLiteral(" €"); };
    // The placeholder is filled in this piece before it is appended, so arg never sees the rest of
    // the text.
    s += QStringLiteral("Wenn ich mit <A href=\"mRentenlücke\">%1 Jahren</A> in Rente gehe, ").arg(r.RentenEintrittsAlter);
    s += QStringLiteral("werde ich voraussichtlich eine geschätzte Rentenlücke von <A href=\"mRentenlücke\">") + euro(r.RentenlueckeZukunft());
    s += QStringLiteral("</A> vorliegen haben. Bei einer angenommenen Verzinsung von <A href=\"mRentenlücke\">") + de.toString(r.Zinssatz, 'f', 2);
    s += QStringLiteral("%</A> könnte ich diese schließen, in dem ich monatlich <A href=\"mRentenlücke\">") + euro(r.Sparrate()) +
         QStringLiteral("</A> spare.");
    return s;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Thema can't be derived from Titel: umlauts are spelled out there, and entries 1 and
// 14 use quite different words.
const QList<TVorsorgeProdukt>& VorsorgeProdukte()
{
    static const QList<TVorsorgeProdukt> p{
        {1, QStringLiteral("Gesetzliche Rente"),
         QStringLiteral("Leistungen der gesetzlichen Rentenversicherungsträger (BfA, LVA, Knappschaft, Bahnversicherung und Seekasse)"),
         QStringLiteral("Zum_Stand_der_Dinge")},
        {2, QStringLiteral("Förder-Rente/Riester-Rente"),
         QStringLiteral("Staatlich geförderte private Altersvorsorge nach Paragraf 10a Einkommensteuergesetz. Nutzen Sie auch unseren "
                        "Anbietervergleich zur Förderrente."),
         QStringLiteral("Foerder-Rente_Riester-Rente")},
        {3, QStringLiteral("Betriebliche Altersversorgung"),
         QStringLiteral("Staatlich geförderte Entgeltumwandlung nach Paragraf 3 Absatz 63 oder Paragraf 11 Einkommensteuergesetz"),
         QStringLiteral("Betriebliche_Altersversorgung")},
        {4, QStringLiteral("Basis-Rente/Rürup-Rente"),
         QStringLiteral("Steuerlich geförderte Leibrente nach Paragraf 10 Einkommensteuergesetz, die der gesetzlichen Rente nachempfunden ist."),
         QStringLiteral("Basis-Rente_Ruerup-Rente")},
        {5, QStringLiteral("Rentenversicherung"), QStringLiteral("Kapitalbildende Versicherung ohne Förderung nach Paragraf 10 und 22 Einkommensteuergesetz"),
         QStringLiteral("Rentenversicherung")},
        {6, QStringLiteral("Fondsgebundene Rentenversicherung"),
         QStringLiteral("Kapitalbildende Versicherung ohne Förderung nach Paragraf 10 und 22 Einkommensteuergesetz, die in Aktien- und "
                        "Rentenfonds investiert"),
         QStringLiteral("Fondsgebundene_Rentenversicherung")},
        {7, QStringLiteral("Kapitallebensversicherung"),
         QStringLiteral("Kapitalbildende Versicherung ohne Förderung nach Paragraf 10 und 34 Einkommensteuergesetz"),
         QStringLiteral("Kapitallebensversicherung")},
        {8, QStringLiteral("Fondsgebundene Kapitallebensversicherung"),
         QStringLiteral("Kapitalbildende Versicherung ohne Förderung nach Paragraf 10 und 34, die in Aktien und Rentenfonds investiert"),
         QStringLiteral("Fondsgebundene_Kapitallebensversicherung")},
        {9, QStringLiteral("Sparpläne mit festverzinslichen Wertpapieren und/oder Rentenfonds"),
         QStringLiteral("Sparen mit Zinspapieren in Eigenregie nach Paragraf 20 und 23 Einkommensteuergesetz"),
         QStringLiteral("Sparen_mit_festverzinslichen_Wertpapieren_und_oder_Rentenfonds")},
        {10, QStringLiteral("Sparpläne mit Aktienfonds"), QStringLiteral("Sparen mit Investmentfonds in Eigenregie nach Paragraf 20 und 23 Einkommensteuergesetz"),
         QStringLiteral("Sparplaene_mit_Aktienfonds")},
        {11, QStringLiteral("Selbstbewohnte Immobilien"),
         QStringLiteral("Geldanlage in ein selbstbewohntes Haus oder eine selbstbewohnte Eigentumswohnung nach Eigenheimzulagengesetz"),
         QStringLiteral("Selbstbewohnte_Immobilien")},
        {12, QStringLiteral("Vermietete Immobilien"),
         QStringLiteral("Geldanlage in ein vermietetes Haus oder eine vermietete Eigentumswohnung nach Paragraf 9 und 21 Einkommensteuergesetz"),
         QStringLiteral("Vermietete_Immobilien")},
        {13, QStringLiteral("Sparpläne mit offenen Immobilienfonds"),
         QStringLiteral("Sparen mit offenen Immobilienfonds in Eigenregie nach Paragraf 20, 21 und 23 Einkommensteuergesetz"),
         QStringLiteral("Sparplaene_mit_offenen_Immobilienfonds")},
        {14, QStringLiteral("Ungeeignete Finanzprodukte"),
         QStringLiteral("Finanzprodukte des grauen Kapitalmarkts, die sich wenig für die regelmäßige Altersvorsorge eignen."),
         QStringLiteral("Einleitung")},
    };
    return p;
}

} // namespace px::household
