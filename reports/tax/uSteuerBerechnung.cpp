/*
 * Turns the bookings of a period into the figures of the income-surplus statement and of the VAT
 * pre-registration, in whole cents. DatenbankSummen returns a function that maps a category name
 * to its net, tax and gross sums. The two calculations ask that function for fixed category names
 * and never touch the database themselves, so another source can be passed in. Amounts keep the
 * sign of the bookings, with expenses negative, until the VAT calculation turns its deductions
 * round.
 */
#include "reports/tax/uSteuerBerechnung.h"

#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QHash>
#include <memory>
#include <unordered_map>

#include <cmath>

namespace px::reports {

namespace {
// Rounds to the nearest cent, with halves going away from zero, so an amount and its negative give
// mirrored results.
qint64 Cent(double euro) { return std::llround(euro * 100.0); }
} // namespace

// For trees 3 to 5 the sums are read once, here, and the returned function answers from that
// snapshot; later changes to bookings need a new source. For other trees it asks the global
// category and booking objects at each call. Without a database, trees 3 to 5 report every
// category as absent.
TSummenQuelle DatenbankSummen(int baumId, double von, double bis)
{
    // Whole days: a time of day on either bound changes nothing.
    const double a = std::floor(von), b = std::floor(bis);
    // Shared ownership keeps both maps alive with the returned function after this call ends, and
    // copies of the function share them.
    auto namen = std::make_shared<QHash<QString, int>>();
    auto summen = std::make_shared<QHash<int, TKategorieSummen>>();
    if (GlobalDatabase && baumId >= 3 && baumId <= 5) {
        // A free tree's categories sit in the booking column of its number: one pass over the period
        // gives every category's three sums, as the booking object's per-category sums take them.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // Because of the ascending order and the check for a name already held, the lowest id wins
        // when a name occurs twice. Bookings under the other id are not counted.
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT KategorieID, Kategoriename FROM Kategorie WHERE BaumID = :baum ORDER BY KategorieID"),
                                {entities::BindInt(QStringLiteral("baum"), baumId)})) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r)
                if (!namen->contains(d->FieldAt(r, 1).AsString()))
                    namen->insert(d->FieldAt(r, 1).AsString(), d->FieldAt(r, 0).AsInteger());
        }
        // The period's bookings in table order, summed here per kept category: a GROUP BY through
        // the value-date index fetches each row apart and sorts them all. Each row's net and tax are
        // worked out as the engine would (a missing rate or a rate of -100 gives no net and no tax).
        struct TSumme {
            // Net and tax are added unrounded and rounded once at the end, while gross adds
            // amounts already rounded to cents. Three bookings of 10,00 at 19 % give 25,21 net;
            // rounding each to 8,40 first would give 25,20.
            double netto = 0, steuer = 0, cent = 0;
            bool da = false;
        };
        std::unordered_map<int, TSumme> roh;
        // Every kept category gets its entry beforehand, so a booking whose category is not found
        // here belongs to none of them and is skipped.
        for (auto it = namen->cbegin(); it != namen->cend(); ++it)
            roh.try_emplace(*it);
        // A column name cannot be bound as a parameter, so it goes into the SQL text; the range
        // check above limits it to three columns.
        const QString spalte = QStringLiteral("KategorieID%1").arg(baumId);
        // The unary plus on Valuta keeps the engine from using the index on that column. The upper
        // bound is the start of the following day, so with an end of 30 June a booking at 18:00
        // that day counts and one at midnight on 1 July does not.
        if (entities::OpenBound(q.get(),
                                QStringLiteral("SELECT %1, BetragEUR, MWSTSatz, Round(BetragEUR * 100) FROM Buchung WHERE +Valuta >= :von AND +Valuta < :bis "
                                               "AND Art <> 4 AND KategorieID1 <> 1 AND KategorieID1 <> 2 AND Standort = 3 AND %1 <> 0")
                                    .arg(spalte),
                                {entities::BindFloat(QStringLiteral("von"), a), entities::BindFloat(QStringLiteral("bis"), b + 1)})) {
            TVXDataSet* d = q->GetDataSet();
            const int n = d->RecordCount();
            for (int r = 0; r < n; ++r) {
                const auto it = roh.find(d->FieldAt(r, 0).AsInteger());
                const TVXField betrag = d->FieldAt(r, 1);
                if (it == roh.end() || betrag.IsNull())
                    continue;
                TSumme& s = it->second;
                s.da = true;
                s.cent += d->FieldAt(r, 3).AsFloat();
                const TVXField satz = d->FieldAt(r, 2);
                const double bt = betrag.AsFloat(), teiler = 100 + satz.AsFloat();
                // The gross amount has been added by now, so a booking without a usable rate still
                // counts in brutto.
                if (satz.IsNull() || teiler == 0)
                    continue;
                // Takes the tax out of a gross amount: 107,00 at 7 % is 107 / 107 * 100 = 100,00
                // net and 7,00 tax.
                const double netto = bt / teiler * 100;
                s.netto += netto;
                s.steuer += bt - netto;
            }
        }
        for (const auto& [id, s] : roh)
            if (s.da)
                summen->insert(id, TKategorieSummen{true, Cent(RoundTo(2, s.netto)), Cent(RoundTo(2, s.steuer)), qint64(std::llround(s.cent))});
    }
    return [baumId, a, b, namen, summen](const QString& name) {
        TKategorieSummen s;
        if (baumId >= 3 && baumId <= 5) {
            const auto id = namen->constFind(name);
            if (id == namen->constEnd())
                return s;
            // A category without bookings has no entry and gets empty sums, yet it is marked as
            // present. The VAT calculation relies on that difference for number 61.
            s = summen->value(*id);
            s.vorhanden = true;
            return s;
        }
        auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        auto* buchung = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        // A tree number of 0 means that the page found no tree; each category then counts as
        // absent.
        if (!kat || !buchung || baumId <= 0)
            return s;
        const int id = kat->FindKategorieID(name, baumId, -2);
        if (id < 0)
            return s;
        s.vorhanden = true;
        // The first argument selects the kind of sum: 1 net, 2 tax, 3 gross.
        s.netto = Cent(buchung->GetKategorieSumme(1, id, a, b));
        s.steuer = Cent(buchung->GetKategorieSumme(2, id, a, b));
        s.brutto = Cent(buchung->GetKategorieSumme(3, id, a, b));
        return s;
    };
}

// ---------------------------------------------------------------- income-surplus

qint64 TUeberschuss::Wert(const QString& name) const
{
    // An unknown name gives 0, which cannot be told apart from a line whose value is 0.
    for (const auto& z : zeilen)
        if (z.name == name)
            return z.wert;
    return 0;
}

// Lines carry net amounts, and their tax is collected apart and added to the total as one sum: a
// line of 100,00 net with 7,00 tax adds 107,00 to the income. Both sides work alike and end with a
// VAT payment line.
TUeberschuss BerechneUeberschuss(const TSummenQuelle& quelle)
{
    // These names are the lookup keys and must match the stored category names exactly, umlauts
    // and punctuation included. A name that differs gives a line of zero without any message.
    static const char* const einnahmen[] = {"Erlöse ohne Umsatzsteuer", "Erlöse 7% Umsatzsteuer", "Erlöse 16% Umsatzsteuer",
                                            "Erlöse andere Steuersätze", "Sachentnahmen", "Private KFZ-Nutzung",
                                            "Private Telefon-Nutzung", "Sonstige Entnahmen", "Sonstige betriebliche Einnahmen",
                                            "Rücklagenauflösung §6b", "Rücklagenauflösung §7g Abs.3-6", "Rücklagenauflösung §7g Abs.7+8",
                                            "Gewinnzuschlag"};
    static const char* const ausgaben[] = {"Materialeinkauf", "Fremdleistungen", "Personalkosten", "Abschreibungen",
                                           "Geringfügige Wirtschaftsgüter", "Fertigungskosten", "Miete", "Telefon", "KFZ-Kosten",
                                           "Laufende KFZ-Kosten", "Versicherungen", "Energiekosten", "Versandkosten", "Schuldzinsen",
                                           "Werbekosten", "Geschenke", "Bewirtungskosten", "Instandhaltungskosten",
                                           "Miete und Pacht für Gegenstände", "Büromaterial"};
    TUeberschuss u;
    // A gross line takes the full amount and reports no tax, because refunded or paid VAT is
    // itself the tax and must not be split again.
    const auto zeile = [&](const char* name, bool einnahme, bool brutto) {
        const TKategorieSummen s = quelle(QString::fromUtf8(name));
        TUeberschussZeile z{QString::fromUtf8(name), einnahme, brutto, brutto ? s.brutto : s.netto, brutto ? 0 : s.steuer};
        u.zeilen.append(z);
        return z;
    };
    for (const char* n : einnahmen) {
        const auto z = zeile(n, true, false);
        u.umsatzsteuer += z.steuer;
        u.einnahmen += z.wert;
    }
    u.einnahmen += zeile("Erstattete Umsatzsteuer", true, true).wert;
    u.einnahmen += u.umsatzsteuer;
    for (const char* n : ausgaben) {
        const auto z = zeile(n, false, false);
        u.vorsteuer += z.steuer;
        u.ausgaben += z.wert;
    }
    u.ausgaben += zeile("Bezahlte Umsatzsteuer", false, true).wert;
    u.ausgaben += u.vorsteuer;
    // Added, not subtracted, since expenses are already negative: 466,00 + -120,90 = 345,10.
    u.ergebnis = u.einnahmen + u.ausgaben;
    return u;
}

// ---------------------------------------------------------------- VAT

const TKennzahl* TUstVoranmeldung::Kz(const QString& kz) const
{
    // Searches by the stored number, not the one printed on the form. The pointer leads into the
    // list and is valid only while that list stays unchanged.
    for (const auto& k : kennzahlen)
        if (k.kz == kz)
            return &k;
    return nullptr;
}

// The art of a row decides which sums it takes and with what sign. A section title stands on the
// first row of its section and is empty on the rows that follow, as with 44 and 49 after 41.
QList<TKennzahl> UstKennzahlen()
{
    const auto k = [](const char* kz, const char* kategorie, const char* abschnitt, const char* text, TKzArt art) {
        return TKennzahl{QString::fromLatin1(kz), QString::fromUtf8(kategorie), QString::fromUtf8(abschnitt), QString::fromUtf8(text), art, 0, 0, {}};
    };
    return {
        k("41", "an Abnehmer mit USt-IdNr. (KZ 41)", "Innergemeinschaftliche Lieferungen", "an Abnehmer mit USt-IdNr.", TKzArt::Netto),
        k("44", "neuer Fahrzeuge an Abnehmer ohne USt-IdNr. (KZ 44)", "", "neuer Fahrzeuge an Abnehmer ohne USt-IdNr.", TKzArt::Netto),
        k("49", "neuer Fahrzeuge außerhalb eines Unternehmens (KZ 49)", "", "neuer Fahrzeuge außerhalb eines Unternehmens", TKzArt::Netto),
        k("43", "Weitere steuerfreie Umsätze mit Vorsteuerabzug (KZ 43)", "Weitere steuerfreie Umsätze mit Vorsteuerabzug",
          "Weitere steuerfreie Umsätze mit Vorsteuerabzug", TKzArt::Netto),
        k("48", "Umsätze nach §4 Nr. 8 - 28 (KZ 48)", "Steuerfreie Umsätze ohne Vorsteuerabzug", "Umsätze nach §4 Nr. 8 - 28", TKzArt::Netto),
        k("51", "zum Steuersatz 16 v.H. (KZ 51)", "Steuerpflichtige Umsätze", "zum Steuersatz 16 v.H.", TKzArt::NettoSteuer),
        k("86", "zum Steuersatz 7 v. H. (KZ 86)", "", "zum Steuersatz 7 v. H.", TKzArt::NettoSteuer),
        k("35", "Umsätze andere Steuersätze (KZ 35)", "", "Umsätze andere Steuersätze", TKzArt::NettoSteuer),
        k("77", "Lieferungen an Abnehmer mit USt-IdNr (KZ 77)", "Umsätze Land- u. Forstwirtschaft", "Lieferungen an Abnehmer mit USt-IdNr",
          TKzArt::Netto),
        k("76", "Umsätze § 24 (KZ 76)", "", "Umsätze § 24", TKzArt::NettoSteuer),
        k("91", "Erwerbe (KZ 91)", "Steuerfreie innergem. Erwerbe", "Erwerbe", TKzArt::Netto),
        k("97", "zum Steuersatz 16 v.H. (KZ 97)", "Steuerpflichtige innergem. Erwerbe", "zum Steuersatz 16 v.H.", TKzArt::NettoSteuer),
        k("93", "zum Steuersatz 7 v.H. (KZ 93)", "", "zum Steuersatz 7 v.H.", TKzArt::NettoSteuer),
        k("94", "neuer Fahrzeuge o. USt-IdNr (KZ 94)", "", "neuer Fahrzeuge o. USt-IdNr", TKzArt::NettoSteuer),
        k("42", "Dreiecksgeschäfte (KZ 42)", "Dreiecksgeschäfte", "Dreiecksgeschäfte", TKzArt::Netto),
        k("66", "Vorsteuer aus Rechnungen (KZ 66)", "Abziehbare Vorsteuerbeträge", "Vorsteuer aus Rechnungen", TKzArt::MinusSteuer),
        k("61", "innergem. Erwerb v. Gegenständen (KZ 61)", "", "innergem. Erwerb v. Gegenständen", TKzArt::Kz61),
        k("62", "Entrichtete Einfuhrumsatzsteuer (KZ 62)", "", "Entrichtete Einfuhrumsatzsteuer", TKzArt::MinusSteuer),
        k("63", "allgemeine Durchschnittsätze (KZ 63)", "", "allgemeine Durchschnittsätze", TKzArt::MinusSteuer),
        k("64", "Berichtigung Vorsteuerabzug (KZ 64)", "", "Berichtigung Vorsteuerabzug", TKzArt::MinusSteuer),
        k("59", "für innergem. Lieferungen neuer Fahrzeuge (KZ 59)", "", "für innergem. Lieferungen neuer Fahrzeuge", TKzArt::MinusSteuer),
        k("69", "in Rechnungen unber. ausgew. Steuerbeträge (KZ 69)", "", "in Rechnungen unber. ausgew. Steuerbeträge", TKzArt::MinusSteuer),
        k("39", "Anrechnung Sondervorauszahlung (KZ 39)", "", "Anrechnung Sondervorauszahlung", TKzArt::MinusBrutto),
    };
}

// The start of the period alone decides, so a period running from December 2006 into 2007 keeps
// the old rate and numbers. Key and category name stay untouched, which keeps the lookups and sums
// working.
QList<TKennzahl> UstKennzahlen(double von)
{
    QList<TKennzahl> l = UstKennzahlen();
    // The stored categories keep their 2006 names; the form of the period names the rate and field.
    if (von >= toDayNumber(QDate(2007, 1, 1)))
        for (TKennzahl& k : l)
            if (k.kz == QLatin1String("51") || k.kz == QLatin1String("97")) {
                k.text = QStringLiteral("zum Steuersatz 19 v.H.");
                k.formKz = k.kz == QLatin1String("51") ? QStringLiteral("81") : QStringLiteral("89");
            }
    return l;
}

// The first pass takes over the sums of the categories that exist, and a second fills number 61,
// which depends on other rows. Absent categories leave their row at zero.
TUstVoranmeldung BerechneUstVoranmeldung(const TSummenQuelle& quelle, double von)
{
    TUstVoranmeldung u;
    u.kennzahlen = UstKennzahlen(von);
    bool kz61 = false;
    qint64 kz61Steuer = 0;
    for (auto& k : u.kennzahlen) {
        const TKategorieSummen s = quelle(k.kategorie);
        if (!s.vorhanden)
            continue;
        switch (k.art) {
        case TKzArt::Netto: k.netto = s.netto; break;
        case TKzArt::NettoSteuer:
            k.netto = s.netto;
            k.steuer = s.steuer;
            break;
        // Input tax comes from expenses and is negative, so turning the sign makes it a positive
        // deduction: a booking of -119,00 at 19 % has -19,00 tax and is held as 19,00.
        case TKzArt::MinusSteuer: k.steuer = -s.steuer; break;
        case TKzArt::MinusBrutto: k.steuer = -s.brutto; break;
        // Only noted here, so that the row does not depend on 97, 93 and 94 standing before it in
        // the table.
        case TKzArt::Kz61:
            kz61 = true;
            kz61Steuer = -s.steuer;
            break;
        }
    }
    // The pointer is dereferenced at once, so every number used below must remain in the table of
    // UstKennzahlen.
    const auto steuer = [&u](const char* kz) { return u.Kz(QString::fromLatin1(kz))->steuer; };
    // The acquisitions' tax is deducted again as input tax, where the category is there.
    for (auto& k : u.kennzahlen)
        if (k.art == TKzArt::Kz61 && kz61)
            k.steuer = kz61Steuer + steuer("97") + steuer("93") + steuer("94");
    // Adds up exactly the rows of kind NettoSteuer. A new row of that kind must be added here too,
    // or its tax will be shown but not summed.
    u.summe1 = steuer("51") + steuer("86") + steuer("35") + steuer("76") + steuer("97") + steuer("93") + steuer("94");
    // With 19,00 of tax due and 5,00 held under 66, this is 1900 - 500 = 1400 cents.
    u.summe2 = u.summe1 - (steuer("66") + steuer("61") + steuer("62") + steuer("63") + steuer("64") + steuer("59"));
    // This row was negated above, so a positive tax stored for 69 raises the amount due.
    u.summe3 = u.summe2 - steuer("69");
    u.summe4 = u.summe3 - steuer("39");
    return u;
}

// The sign is written separately because whole euros lose it below one euro: -5 / 100 is 0, yet
// the text must be -0,05. There is no thousands separator.
QString FestBetrag(qint64 cent)
{
    const qint64 a = std::llabs(cent);
    return (cent < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace px::reports
