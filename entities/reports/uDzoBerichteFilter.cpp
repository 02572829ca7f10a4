// The WHERE condition over Buchung and the one-line description of a report's filter settings.
#include "data/database/uDzoDatabase.h"
#include "data/jet/uJetSqlite.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uBuchungSuche.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/reports/uDzoBerichte.h"
#include "base/IdList.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace px {

using namespace entities;
using berichte::ListSql;
using berichte::ParsedList;

namespace {

// The time of day is dropped by the floor, so a day number such as 45000.75 gives the date of day
// 45000 and a limit falls on midnight.
QString DateSql(double dayNumber)
{
    return QStringLiteral("DateValue(\"%1\")").arg(formatDate(std::floor(dayNumber)));
}

// Display names of the booking kinds this program knows by name; other numbers have none.
QString BuchungsartName(int art)
{
    // The numbers have gaps (14, 15, 17 and 20 to 22): a kind missing here yields the empty text,
    // which GetFilterBeschreibung skips. The names are UTF-8 bytes and need fromUtf8 for their
    // umlauts.
    static const std::pair<int, const char*> namen[] = {
        {0, "keine"}, {1, "Überweisung"}, {2, "Lastschrift"}, {3, "Korrekturbuchung"}, {4, "Eröffnungssaldo"},
        {5, "Sammelüberweisung"}, {6, "Sammellastschrift"}, {7, "QIF-Import"}, {8, "DTA-Import"}, {9, "Offline-Buchung"},
        {10, "Interner Dauerauftrag"}, {11, "Externer Dauerauftrag"}, {12, "Interne Terminüberweisung"},
        {13, "Externe Terminüberweisung"}, {16, "Archivbuchung"}, {18, "Umbuchung"}, {19, "Online-Buchung"},
        {23, "Verrechnungsbuchung"}};
    for (const auto& [nr, name] : namen)
        if (nr == art)
            return QString::fromUtf8(name);
    return QString();
}

bool ParseNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

// Builds the condition piece by piece from the row berichtId, while two flags track whether kept
// sums could still answer it. The call is not read-only: it moves the current row and may write
// Konto or Standort back to the table. A malformed list raises out of ParsedList.
void TDzoBerichte::BuildFilterSqlEx(int berichtId, bool zweiterZeitraum, TBerichtFilter& filter, bool echteBuchungen)
{
    // A reused filter must not keep values or flags of an earlier report. For an unknown row this
    // empty state is the result, with sql empty, so a caller cannot put it behind WHERE unseen.
    filter = TBerichtFilter();
    if (!Seek(berichtId))
        return;
    const int typ = GetBerichtTyp();

    // A per-account report whose account list went astray is tied to the account of its title again.
    if (typ == 3 && (GetKonto().trimmed().isEmpty() || GetKonto().contains(QLatin1Char(',')))) {
        // Without the table object or an account of that name kontoId is 0 and the stored list
        // stays as it is.
        auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        const int kontoId = konten ? konten->FindKontoIDByName(GetBerichtTitel()) : 0;
        if (kontoId > 0) {
            UpdateColumn(berichtId, QStringLiteral("Konto"), QStringLiteral("(%1)").arg(kontoId));
            // The getters read the current row, so it has to be loaded and sought again before
            // GetKonto() is parsed below.
            Refresh();
            Seek(berichtId);
        }
    }

    // Every list is read before anything is written, so a bad one refuses the whole condition.
    const QList<int> empfaenger = ParsedList(GetEmpfaenger(), QStringLiteral("Empfaenger"));
    const QList<int> konto = ParsedList(GetKonto(), QStringLiteral("Konto"));
    const QList<int> art = ParsedList(GetArt(), QStringLiteral("Art"));
    // Six entries so that the index equals the tree number; entry 0 stays empty.
    QList<int> kategorien[6];
    for (int b = 1; b <= 5; ++b)
        kategorien[b] = ParsedList(GetKategorie(b), QStringLiteral("Kategorie%1").arg(b));
    const QList<int> mwst = ParsedList(GetMwst(), QStringLiteral("Mwst"));
    const QString standortText = GetStandort().trimmed();
    // A lone ")" is the one damaged text that is tolerated: it counts as no list here and is
    // cleared further down, instead of being refused by ParsedList.
    const bool standortKaputt = standortText == QLatin1String(")");
    const QList<int> standort = standortKaputt ? QList<int>() : ParsedList(standortText, QStringLiteral("Standort"));
    const QList<int> freitextTyp = ParsedList(GetFreitexttyp(), QStringLiteral("Freitexttyp"));

    // The second period ignores the substitute set by BuildFilterSqlZeitraum. The test is >= 0
    // because 0 is itself a period code (no period), while -1 stands for no substitute.
    const int zeitraum = zweiterZeitraum ? GetZeitraum2() : m_zeitraumErsatz >= 0 ? m_zeitraumErsatz : GetZeitraum();
    double start, ende;
    if (zeitraum == 11) {
        start = zweiterZeitraum ? GetDatumMin2() : GetDatumMin();
        ende = zweiterZeitraum ? GetDatumMax2() : GetDatumMax();
    } else {
        start = ZeitraumDatum(zeitraum, true);
        ende = ZeitraumDatum(zeitraum, false);
    }
    // This type runs from day 0 up to DatumMax, or up to today when none is stored, whatever
    // limits the period code gave.
    if (typ == 20) {
        start = 0;
        ende = GetDatumMax() != 0 ? GetDatumMax() : todayDayNumber();
    }

    // Nearly every booking is in an account other than a points account and has SplittID 0: the unary
    // plus keeps the planner from taking the account or split index for these (a walk over every
    // booking) instead of the period's Valuta range, which also yields the rows in date order.
    QString s = QStringLiteral(" (+Buchung.KontoID IN (SELECT KontoID FROM KontoIntern WHERE KontoIntern.Kontotyp <> 601)) AND ");
    // Evaluations drop the split parent (KategorieID1 = 1) and count its parts; the other types
    // keep the parent and drop the parts. A booking of 100 split into 60 and 40 gives two rows for
    // type 1 and a single row of 100 for type 3.
    s += (typ < 3 || typ == 25) ? QStringLiteral("((Buchung.KategorieID1<>1)) ") : QStringLiteral("((+SplittID=0)) ");
    // Both flags start true and are only ever cleared. schlicht tolerates accounts, states and a
    // Valuta period; summen also tolerates the sign and the conditions on KategorieID1. Any new
    // condition must clear the flags that cannot cover it, or a total would be read from sums that
    // ignore it.
    bool schlicht = true;
    bool summen = true;
    filter.splittTeile = typ < 3 || typ == 25;

    if (zeitraum != 0) {
        const int datum = GetDatum();
        // Any other code for the date column adds no period at all, and datumSpalte and
        // datumBedingung stay empty.
        const QString spalte = datum == 0   ? QStringLiteral("[Buchung].[Buchungsdatum]")
                               : datum == 1 ? QStringLiteral("[Buchung].[Valuta]")
                                            : QString();
        if (!spalte.isEmpty()) {
            filter.datumSpalte = spalte;
            // The upper limit is the day after the last one, compared with <, so the last day
            // counts in full: an end of 45000 still takes a booking stored as 45000.5.
            filter.datumBedingung = QStringLiteral("((%1>=%2) AND (%1<%3))").arg(spalte, DateSql(start), DateSql(std::floor(ende) + 1));
            s += QStringLiteral("AND ") + filter.datumBedingung + QLatin1Char(' ');
        }
        if (datum == 0) {
            schlicht = false;
            summen = false;
        }
        else if (datum == 1) {
            // The same half-open limits as in the SQL text, so that an answer from the sums covers
            // exactly the same days.
            filter.valutaVon = std::floor(start);
            filter.valutaBis = std::floor(ende) + 1;
        }
    }

    // With this switch on, types up to 2 get no amount range here and no type gets a sign
    // condition, so single bookings are not dropped for their amount. Types above 2 keep the range
    // in either case.
    const bool aufSummen = GetBetragFilterBuchung();
    if (!aufSummen || typ > 2) {
        const QString min = FloatToSqlStr5(GetBetragMin()), max = FloatToSqlStr5(GetBetragMax());
        schlicht = schlicht && (GetBetragTyp() < 1 || GetBetragTyp() > 4);
        summen = summen && (GetBetragTyp() < 1 || GetBetragTyp() > 4);
        switch (GetBetragTyp()) {
        // The kinds with one limit all compare with BetragMax, even the >= of kind 3; BetragMin
        // counts only in kind 4.
        case 1: s += QStringLiteral(" AND [Buchung].[BetragEUR]<=") + max; break;
        case 2: s += QStringLiteral(" AND [Buchung].[BetragEUR]=") + max; break;
        case 3: s += QStringLiteral(" AND [Buchung].[BetragEUR]>=") + max; break;
        case 4: s += QStringLiteral(" AND [Buchung].[BetragEUR]>=") + min + QStringLiteral(" AND [Buchung].[BetragEUR]<=") + max; break;
        default: break;
        }
    }
    if (!aufSummen) {
        // Only schlicht falls, since the month sums can tell the signs apart. A booking of exactly
        // 0 matches neither sign; it stays in only when BetragEinAus is neither 0 nor 1.
        schlicht = schlicht && GetBetragEinAus() != 0 && GetBetragEinAus() != 1;
        if (GetBetragEinAus() == 0)
            s += QStringLiteral(" AND [Buchung].[BetragEUR]>0");
        else if (GetBetragEinAus() == 1)
            s += QStringLiteral(" AND [Buchung].[BetragEUR]<0");
    }

    // A list is left out when Horizontal2 names its own dimension: 2 accounts, 3 payees, 4
    // category tree 1, and 5 to 8 the trees 2 to 5.
    const int h2 = GetHorizontal2();
    if (GetEmpfaengerFilter() == 1) {
        s += QStringLiteral(" AND [Buchung].[EmpfAdressID] <> 0");
        schlicht = summen = false;
    }
    if (!GetEmpfaenger().trimmed().isEmpty() && h2 != 3) {
        schlicht = summen = false;
        QList<int> ids = empfaenger;
        if (GetEmpfaengerFilter() == 0)
            ids << 0; // bookings without payee stay in
        s += QStringLiteral(" AND [Buchung].[EmpfAdressID] IN ") + ListSql(ids);
    }
    if (!GetKonto().trimmed().isEmpty() && h2 != 2) {
        s += QStringLiteral(" AND [Buchung].[KontoID] IN ") + ListSql(konto);
        // Set only together with the condition: when Horizontal2 is 2 the stored accounts are
        // ignored and alleKonten stays true.
        filter.alleKonten = false;
        filter.konten = konto;
    }
    if (!GetArt().trimmed().isEmpty()) {
        s += QStringLiteral(" AND [Buchung].[Art] IN ") + ListSql(art);
        schlicht = summen = false;
    }

    // Booking states; for real bookings the planned ones (2) drop out.
    QList<int> zustaende = standort;
    bool leer = standortText.isEmpty() || standortKaputt;
    // For real bookings no list becomes (3), (2,4) becomes (4), and (2) alone becomes (3) rather
    // than an empty list, which would open the condition to all states above 1.
    if (echteBuchungen) {
        if (leer || zustaende == QList<int>{3}) {
            zustaende = {3};
            leer = false;
        } else if (!zustaende.isEmpty()) {
            zustaende.removeAll(2);
            if (zustaende.isEmpty())
                zustaende = {3};
        }
    }
    if (leer || zustaende.isEmpty())
        s += QStringLiteral(" AND ([Buchung].[Standort] > 1) ");
    else {
        s += QStringLiteral(" AND [Buchung].[Standort] IN ") + ListSql(zustaende);
        filter.standorte = zustaende;
    }
    // The damaged text is cleared only now, after every list has been parsed, and the row is
    // sought again because the code below goes on reading it.
    if (standortKaputt) {
        ClearTextColumn(berichtId, QStringLiteral("Standort"));
        Refresh();
        Seek(berichtId);
    }

    if (h2 != 4) {
        const QString k1 = GetKategorie1().trimmed();
        const bool split = GetZeigeSplitbuchung(), umb = GetZeigeUmbuchung(), keine = GetZeigeKategorieKeine();
        // With "()" and all three switches off the condition would be IN (0,1,2) without 0, 1 and
        // 2, which no row can meet; such a row gets no category condition instead.
        if (!(k1 == QLatin1String("()") && !split && !umb && !keine)) {
            schlicht = schlicht && k1.isEmpty() && split && umb && keine;
            // The ids 0 (no category), 1 (split) and 2 (transfer) always join the list, so that
            // the switches below decide about them. The list (15,16) with transfers off gives IN
            // (0,1,2,15,16) AND <> 2.
            if (!k1.isEmpty())
                s += QStringLiteral(" AND [Buchung].[KategorieID1] IN ") + ListSql(QList<int>{0, 1, 2} + kategorien[1]);
            // Excluding the parent alone would leave its parts in an evaluation, so rows with a
            // SplittID go as well.
            if (!split)
                s += QStringLiteral(" AND [Buchung].[KategorieID1] <> 1 AND +[Buchung].[SplittID] = 0");
            if (!umb)
                s += QStringLiteral(" AND [Buchung].[KategorieID1] <> 2");
            if (!keine)
                s += QStringLiteral(" AND [Buchung].[KategorieID1] <> 0");
        }
    }
    // An evaluation that leaves transfers between own accounts out counts income and expenses only;
    // booking lists and balances keep every booking.
    if (!GetZeigeUmbuchung() && BerichtZaehltEinnahmenAusgaben(typ)) {
        // Types 3, 10 and 20 to 24 never get here, even with transfers switched off.
        s += QStringLiteral(" AND ") + ZaehltAlsEinnahmeAusgabe(QStringLiteral("Buchung"));
        schlicht = false;
    }
    for (int b = 2; b <= 5; ++b) {
        if (!GetKategorie(b).trimmed().isEmpty() && h2 != b + 3) {
            s += QStringLiteral(" AND [Buchung].[KategorieID%1] IN ").arg(b) + ListSql(kategorien[b]);
            schlicht = summen = false;
        }
    }
    if (!GetMwst().trimmed().isEmpty()) {
        s += QStringLiteral(" AND [Buchung].[MwstSatz] IN ") + ListSql(mwst);
        schlicht = summen = false;
    }

    // Booking numbers compare as numbers when both limits are numbers, else as texts; both bound.
    const QString von = GetBuchNummerVon().trimmed(), bis = GetBuchNummerBis().trimmed();
    // One limit alone adds no condition; both must be filled.
    if (!von.isEmpty() && !bis.isEmpty()) {
        schlicht = summen = false;
        double nv = 0, nb = 0;
        // From "9" to "10" is a range of two numbers, but as texts it is empty because "9" sorts
        // after "10". The test for '' is needed since SQLite casts an empty text to 0, which a
        // range starting at 0 would hold.
        if (ParseNumber(von, nv) && ParseNumber(bis, nb)) {
            s += QStringLiteral(" AND ([Buchung].[BuchNummer] <> '' AND CAST([Buchung].[BuchNummer] AS REAL) BETWEEN "
                                ":pxBuchNrVon AND :pxBuchNrBis)");
            filter.params << BindFloat(QStringLiteral("pxBuchNrVon"), nv) << BindFloat(QStringLiteral("pxBuchNrBis"), nb);
        } else {
            s += QStringLiteral(" AND ([Buchung].[BuchNummer] BETWEEN :pxBuchNrVon AND :pxBuchNrBis)");
            filter.params << BindText(QStringLiteral("pxBuchNrVon"), von) << BindText(QStringLiteral("pxBuchNrBis"), bis);
        }
    }

    const QString freitext = GetFreitext();
    // The text is not trimmed, so blanks count in the search. If Freitexttyp names none of the
    // fields 1 to 4, no condition is added.
    if (!freitext.isEmpty()) {
        QStringList felder;
        auto has = [&](int f) { return freitextTyp.contains(f); };
        if (has(1))
            felder << QStringLiteral("[Buchung].[Verwendungszweck1bis8]") << QStringLiteral("[Buchung].[Verwendungszweck9bis16]");
        if (has(2))
            felder << QStringLiteral("[Buchung].[Notiz]");
        if (has(3))
            felder << QStringLiteral("[Buchung].[Empfaenger]");
        if (has(4))
            for (int b = 1; b <= 5; ++b)
                felder << QStringLiteral("[Buchung].[Kategorie%1]").arg(b);
        const QString muster = QLatin1Char('*') + jet::JetLikeEscape(freitext) + QLatin1Char('*');
        // The table is kept by value date; a period of booking dates reads the bookings.
        const bool valuta = filter.datumSpalte.isEmpty() || filter.datumSpalte == QLatin1String("[Buchung].[Valuta]");
        // The search table serves only when it is complete and the period is by value date or
        // absent; otherwise each field is compared in Buchung itself.
        if (!felder.isEmpty() && valuta && BuchungSucheVollstaendig(m_db)) {
            // The period's texts from their narrow table, not from every booking row; the same
            // fields, each matched by itself as LIKE matches it.
            schlicht = summen = false;
            // The period is repeated inside the subquery on its own Valuta column to narrow the
            // texts read; "1 = 1" keeps the AND valid without a period.
            const QString bereich = filter.datumSpalte.isEmpty()
                                        ? QStringLiteral("1 = 1")
                                        : QString(filter.datumBedingung).replace(filter.datumSpalte, QStringLiteral("[BuchungSuche].[Valuta]"));
            s += QStringLiteral(" AND [Buchung].[BuchungID] IN (SELECT [BuchungSuche].[BuchungID] FROM BuchungSuche WHERE %1 AND "
                                "jet_likeany(:pxFreitext1, %2))")
                     .arg(bereich, felder.join(QStringLiteral(", ")).replace(QStringLiteral("[Buchung]."), QStringLiteral("[BuchungSuche].")));
            filter.params << BindText(QStringLiteral("pxFreitext1"), muster);
        } else if (!felder.isEmpty()) {
            schlicht = summen = false;
            QStringList teile;
            // The placeholder number is taken before the item is appended, so it runs from 1 and
            // matches the binding loop below. Fields 1 and 4 together give seven placeholders, all
            // bound to the same pattern.
            for (const QString& f : felder)
                teile << f + QStringLiteral(" LIKE :pxFreitext%1").arg(teile.size() + 1);
            s += QStringLiteral(" AND (") + teile.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            for (int i = 1; i <= teile.size(); ++i)
                filter.params << BindText(QStringLiteral("pxFreitext%1").arg(i), muster);
        }
    }
    filter.sql = s;
    // A stored state list rules out the running balances but not counting: an otherwise plain
    // condition with the states (3) is zaehlbar and not nurKontenUndValuta.
    filter.nurKontenUndValuta = schlicht && filter.standorte.isEmpty();
    filter.zaehlbar = schlicht && !filter.splittTeile;
    filter.monatsSummen = summen;
}

void TDzoBerichte::BuildFilterSqlZeitraum(int berichtId, int zeitraum, TBerichtFilter& filter)
{
    // The substitute lives in a member that BuildFilterSqlEx reads, so it must be taken back on
    // every way out. Left standing after a refused list, it would change the period of the next,
    // unrelated filter.
    m_zeitraumErsatz = zeitraum;
    try {
        BuildFilterSqlEx(berichtId, false, filter, false);
    } catch (...) {
        m_zeitraumErsatz = -1;
        throw;
    }
    m_zeitraumErsatz = -1;
}

// ---------------------------------------------------------------- description

void TDzoBerichte::GetFilterBeschreibung(int berichtId, int modus, QString& text)
{
    // Describes the stored settings of the row in German display text. An unknown row leaves the
    // text empty.
    text.clear();
    if (!Seek(berichtId))
        return;
    const int zeitraum = GetZeitraum();
    // Indexed by the period code. Entry 11 is empty because that period is written out from its
    // two dates; a code outside 0 to 12 leaves p empty.
    static const char* const kZeitraum[] = {"Alle Buchungen", "Aktueller Monat", "Aktuelles Quartal",
                                            "Aktuelles Halbjahr", "Aktuelles Jahr", "Letzter Monat",
                                            "Letzte 2 Monate", "Letztes Quartal", "Letztes Halbjahr",
                                            "Letztes Jahr", "Letzte zwei Jahre", "", "Letzten 12 Monate"};
    QString p;
    if (zeitraum == 11)
        p = formatDate(GetDatumMin()) + QStringLiteral(" bis ") + formatDate(GetDatumMax());
    else if (zeitraum >= 0 && zeitraum <= 12)
        p = QString::fromUtf8(kZeitraum[zeitraum]);

    // A search text wins over every modus, so chart titles also show it in place of accounts and
    // period.
    if (!GetFreitext().isEmpty()) {
        text = QStringLiteral("Suchergebnis für: ") + GetFreitext();
        return;
    }
    const bool mitKonten = !GetKonto().trimmed().isEmpty();
    if (modus == 1) {
        switch (GetGesamtverlauf()) {
        case 0: text = mitKonten ? QStringLiteral("Ausgewählte Konten im ") : QStringLiteral("Alle Konten im "); break;
        case 1:
            text = mitKonten ? QStringLiteral("Ausgewählte Konten mit Gesamtverlauf im ")
                             : QStringLiteral("Alle Konten mit Gesamtverlauf im ");
            break;
        case 2:
            text = mitKonten ? QStringLiteral("Gesamtverlauf ausgewählter Konten im ")
                             : QStringLiteral("Gesamtverlauf aller Konten im ");
            break;
        default: break;
        }
        text += p;
        return;
    }
    if (modus == 2) {
        text = QStringLiteral("Kontosaldenverlauf des ") + p;
        return;
    }

    const QLocale& de = germanLocale();
    const QString min = de.toString(GetBetragMin(), 'f', 2), max = de.toString(GetBetragMax(), 'f', 2);
    QString betraege;
    const int einAus = GetBetragEinAus(), betragTyp = GetBetragTyp();
    QString bereich;
    switch (betragTyp) {
    case 1: bereich = QStringLiteral("kleiner gleich ") + max; break;
    case 2: bereich = QStringLiteral("gleich ") + max; break;
    case 3: bereich = QStringLiteral("größer gleich ") + max; break;
    case 4: bereich = QStringLiteral("zwischen ") + min + QStringLiteral(" und ") + max; break;
    default: break;
    }
    // The sign opens the bracket and the range follows inside it: expenses up to 50 read "Beträge
    // (Nur Ausgaben kleiner gleich 50,00)". Without a sign the range stands there alone.
    if (einAus < 2)
        betraege = QStringLiteral("Beträge") + (einAus == 1 ? QStringLiteral(" (Nur Ausgaben") : QStringLiteral(" (Nur Einnahmen"))
                   + (bereich.isEmpty() ? QString() : QLatin1Char(' ') + bereich) + QLatin1Char(')');
    else if (betragTyp > 0)
        betraege = QStringLiteral("Beträge (") + bereich + QLatin1Char(')');

    const int h2 = GetHorizontal2();
    QStringList teile;
    if (zeitraum != 0)
        teile << p;
    if (!betraege.isEmpty())
        teile << betraege;
    if (!GetEmpfaenger().trimmed().isEmpty() && h2 != 3)
        teile << QStringLiteral("Empfänger");
    bool kategorien = false;
    // The same rule as in the condition: tree b is not named when Horizontal2 is b + 3, as its
    // list is not applied then.
    for (int b = 1; b <= 5; ++b)
        kategorien = kategorien || (!GetKategorie(b).trimmed().isEmpty() && h2 != b + 3);
    if (kategorien)
        teile << QStringLiteral("Kategorien");
    if (mitKonten && GetBerichtTyp() == 4)
        teile << QStringLiteral("Konten");
    if (!GetArt().trimmed().isEmpty()) {
        QStringList arten;
        const QString liste = GetArt().trimmed();
        // Positions in the list count from 1. The list (1,14,2) reads "Überweisung,Lastschrift",
        // since 14 has no name.
        for (int i = 1; i <= CountListenElemente(liste); ++i) {
            const QString name = BuchungsartName(IndexInListe(liste, i));
            if (!name.isEmpty()) // items that are no kind numbers are skipped
                arten << name;
        }
        teile << QStringLiteral("Buchungsart (") + arten.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (teile.isEmpty()) {
        text = QStringLiteral("Es ist kein Filter aktiv");
        return;
    }
    text = QStringLiteral("Filter: ");
    for (const QString& t : teile)
        text += QLatin1Char(' ') + t + QLatin1Char(',');
    // Removes the comma after the last part. The early return above guarantees at least one part,
    // else this would cut into the prefix.
    text.chop(1);
}

} // namespace px
