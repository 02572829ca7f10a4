// The grouping query of the evaluations, written in SQLite form: time groups through strftime and
// julianday on the day numbers (day 0 = 30.12.1899 = Julian day 2415018.5), texts never joined with
// "+", no RIGHT JOIN, and the stored sort text only as items of a fixed set.
#include "entities/reports/uDzoBerichte.h"
#include "entities/bookings/uBuchungMonatSumme.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "base/NumberHelpers.h"

#include <QRegularExpression>

namespace px {

namespace berichte {

// The arithmetic rests on day 0 being a Saturday: (day+6)%7 gives 0 for a Sunday and 6 for a
// Saturday. If 1 January is a Saturday, it yields (1-6+5)/7 = 0 and so week 1, and the Sunday
// after it (2-0+5)/7 = 1 and so week 2. A single arg call fills just the lowest marker, so the
// remainder "%7" stays in the text; do not use the result as the template of another arg call.
QString JetWeekSql(const QString& column)
{
    // Week 1 holds 1 January and every Sunday starts a new week: 1 + the Sundays from 2 January on.
    // The Jet layer divides as Jet does (never in whole numbers), hence the CAST around the quotient.
    return QStringLiteral("(CAST((CAST(strftime('%j',%1+2415018.5) AS INTEGER)-((CAST(%1 AS INTEGER)+6)%7)+5)/7 AS INTEGER)+1)").arg(column);
}

// The stored text is not passed on. Each item is taken apart, its column looked up in a fixed
// list, and the output put together anew from the list's spelling and constant words. An item that
// does not fit goes to Refuse together with the whole sort text.
QString SortSql(const QString& sort)
{
    static const QStringList kSpalten = {
        QStringLiteral("SumBetragEUR"), QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben"),
        QStringLiteral("Datum"), QStringLiteral("KontoID"), QStringLiteral("Inhaberkontoname"),
        QStringLiteral("EmpfAdressID"), QStringLiteral("Empfaenger"), QStringLiteral("KategorieID1"),
        QStringLiteral("KategorieID2"), QStringLiteral("KategorieID3"), QStringLiteral("KategorieID4"),
        QStringLiteral("KategorieID5"), QStringLiteral("SortierID"), QStringLiteral("Kategorie1"),
        QStringLiteral("Kategorie2"), QStringLiteral("Kategorie3"), QStringLiteral("Kategorie4"),
        QStringLiteral("Kategorie5"), QStringLiteral("BuchungID"), QStringLiteral("SplittID"),
        QStringLiteral("BetragEUR"), QStringLiteral("Valuta"), QStringLiteral("Buchungsdatum")};
    static const QStringList kSummen = {QStringLiteral("BetragEUR"), QStringLiteral("Valuta"),
                                        QStringLiteral("Buchungsdatum")};
    // [table.]column, or Sum/Min/Max/First/Last of a Buchung column, then an optional direction.
    static const QRegularExpression item(
        QStringLiteral(R"(^\s*(?:(Sum|Min|Max|First|Last)\s*\(\s*)?(?:\[?(Buchung|Kategorie)\]?\.)?\[?([A-Za-z0-9]+)\]?)"
                       R"((\s*\))?(?:\s+(ASC|DESC))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    QString t = sort.trimmed();
    // Takes off brackets around the whole text, so "(Datum DESC)" becomes "Datum DESC". The count
    // of opening brackets keeps a text such as "(Sum(BetragEUR))" as it is.
    while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')) && t.count(QLatin1Char('(')) == 1)
        t = t.mid(1, t.size() - 2).trimmed();
    QStringList out;
    // An empty text or a trailing comma gives an empty item, which the pattern does not match
    // because it needs a column name.
    for (const QString& teil : t.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(teil);
        if (!m.hasMatch())
            Refuse(QStringLiteral("Sortierung"), sort);
        const QString agg = m.captured(1), tabelle = m.captured(2), spalte = m.captured(3);
        const bool zu = !m.captured(4).isEmpty();
        // Returns the spelling of the list and not that of the input, so "datum" comes out as
        // "Datum"; an unknown column gives an empty string.
        const auto known = [&](const QStringList& l) {
            for (const QString& s : l)
                if (s.compare(spalte, Qt::CaseInsensitive) == 0)
                    return s;
            return QString();
        };
        // Inside an aggregate just the three columns of kSummen are allowed, since names such as
        // Einnahmen are themselves results of sums.
        QString name = known(agg.isEmpty() ? kSpalten : kSummen);
        // The pattern treats the opening and closing bracket as independent options, so the pair
        // is checked here: both "Sum(BetragEUR" and "BetragEUR)" are refused.
        if (name.isEmpty() || agg.isEmpty() == zu)
            Refuse(QStringLiteral("Sortierung"), sort);
        QString expr;
        if (!agg.isEmpty()) {
            if (!tabelle.isEmpty() && tabelle.compare(QLatin1String("Buchung"), Qt::CaseInsensitive) != 0)
                Refuse(QStringLiteral("Sortierung"), sort);
            // SQLite has no First and Last aggregates of its own, so First is written as Min and
            // Last as Max: "Last(Valuta) DESC" becomes "Max(Buchung.Valuta) DESC".
            const QString a = agg.toLower();
            const QString f = a == QLatin1String("sum")                              ? QStringLiteral("Sum")
                              : (a == QLatin1String("max") || a == QLatin1String("last")) ? QStringLiteral("Max")
                                                                                     : QStringLiteral("Min");
            expr = f + QStringLiteral("(Buchung.") + name + QLatin1Char(')');
        } else if (name == QLatin1String("SortierID")) {
            // Whatever table the item named, the column is taken from Kategorie. It can be
            // resolved only in a query that joins this table, which BuildBerichtSql does for
            // category groupings.
            expr = QStringLiteral("Kategorie.SortierID");
        } else if (tabelle.isEmpty() || name == QLatin1String("Datum") || name == QLatin1String("SumBetragEUR")
                   || name == QLatin1String("Einnahmen") || name == QLatin1String("Ausgaben")) {
            // Datum, SumBetragEUR, Einnahmen and Ausgaben are names given in the select list and
            // not columns of a table, so "Buchung.Datum" is refused. A bare name is written
            // without a table and can then refer to the select list.
            if (!tabelle.isEmpty())
                Refuse(QStringLiteral("Sortierung"), sort);
            expr = name;
        } else {
            // SortierID was handled above, so any other column asked of Kategorie is refused.
            if (tabelle.compare(QLatin1String("Buchung"), Qt::CaseInsensitive) != 0)
                Refuse(QStringLiteral("Sortierung"), sort);
            expr = QStringLiteral("Buchung.") + name;
        }
        const QString dir = m.captured(5).toUpper();
        out << (dir.isEmpty() ? expr : expr + QLatin1Char(' ') + dir);
    }
    if (out.isEmpty())
        Refuse(QStringLiteral("Sortierung"), sort);
    return out.join(QLatin1Char(','));
}

} // namespace berichte

// Collects the clauses in the order SQL needs them and joins them with line breaks. The columns
// are written with the prefix "Buchung.", so whatever quelle holds has to answer to that name in
// the FROM clause. The condition goes in as text; QtBericht binds its values after the statement
// is prepared.
QString TDzoBerichte::BuildBerichtSql(const QString& where, int vertikal, int betragEinAus, int horizontal2, int horizontal, const QString& quelle)
{
    // One date column serves the whole statement: grouping, the Datum result, the month length and
    // the default order all use d, so they cannot disagree about the date.
    const QString d = GetDatum() != 0 ? QStringLiteral("Buchung.Valuta") : QStringLiteral("Buchung.Buchungsdatum");
    const QString jd = QLatin1Char('(') + d + QStringLiteral("+2415018.5)");
    // 7 to 10 group by day, week, month and year; the values below group by account, recipient or
    // category tree.
    const bool zeit = horizontal >= 7 && horizontal <= 10;
    QStringList sql;
    sql << QStringLiteral("SELECT ");

    // Bookings without a category of the tree form one group "Keine", whatever name text an import
    // or a fetch left on them; other names group as the column compares them.
    const auto katName = [](int baum) {
        return QStringLiteral("CASE WHEN Buchung.KategorieID%1 = 0 THEN 'Keine' ELSE Buchung.Kategorie%1 END").arg(baum);
    };
    const auto katSel = [&](int baum) {
        return QStringLiteral("Buchung.KategorieID%1,Kategorie.SortierID,%2 AS Kategorie%1 ").arg(baum).arg(katName(baum));
    };
    // An expression like this CASE does not keep the collation of its column in SQLite, so the
    // group names it itself. Without it "Auto" and "auto" would form two groups.
    const auto katGrp = [&](int baum) {
        return QStringLiteral("Buchung.KategorieID%1,Kategorie.SortierID,%2 COLLATE JETNOCASE ").arg(baum).arg(katName(baum));
    };
    QString sel, grp;
    switch (horizontal) {
    case 0: sel = grp = QStringLiteral("Buchung.KontoID,Buchung.Inhaberkontoname "); break;
    case 1: sel = grp = QStringLiteral("Buchung.EmpfAdressID,Buchung.Empfaenger "); break;
    // The values 2 to 6 stand for the category trees 1 to 5, so 4 groups by KategorieID3.
    case 2: case 3: case 4: case 5: case 6:
        sel = katSel(horizontal - 1);
        grp = katGrp(horizontal - 1);
        break;
    case 7:
        sel = QStringLiteral("CAST(%1 AS INTEGER) As Datum ").arg(d);
        // With horizontal2 below 2 the raw value groups, so day numbers with different fractions
        // stay separate rows with the same Datum. From 2 on the whole day groups, and 45.25 and
        // 45.75 fall together.
        grp = horizontal2 < 2 ? d : QStringLiteral("CAST(%1 AS INTEGER)").arg(d);
        break;
    case 8:
        sel = QStringLiteral("Min(%1) As Datum ").arg(d);
        // Year times 100 plus week keeps equal weeks of different years apart: week 7 of 2024
        // gives 202407. Weeks reach 54 at most, so they never run into the year. Both texts go in
        // through one arg call, which does not search inserted text for markers; the week text
        // contains "%7".
        grp = QStringLiteral("CAST(strftime('%Y',%1) AS INTEGER)*100+%2").arg(jd, berichte::JetWeekSql(d));
        break;
    case 9:
        // Datum is the first day of the month as a whole day number. Day 45 lies in February 1900,
        // whose first day is Julian day 2415051.5, which gives 33. All rows of a group share this
        // value, so it needs no aggregate.
        sel = QStringLiteral("(julianday(strftime('%Y-%m-01',%1))-2415018.5) As Datum ").arg(jd);
        grp = QStringLiteral("strftime('%Y-%m',%1)").arg(jd);
        break;
    case 10:
        sel = QStringLiteral("(julianday(strftime('%Y-01-01',%1))-2415018.5) As Datum ").arg(jd);
        grp = QStringLiteral("strftime('%Y',%1)").arg(jd);
        break;
    default: break;
    }
    sql << sel;

    QString zweite;
    if (!zeit) {
        // Outside the time groups only the value 1 adds anything: BuchungID and SplittID in the
        // group then give a row for each booking part instead of a total.
        if (horizontal2 == 1)
            zweite = QStringLiteral(",%1 As Datum,Buchung.BuchungID,Buchung.SplittID,Buchung.KontoID,"
                                    "Buchung.Inhaberkontoname,Buchung.Empfaenger,Buchung.Kategorie1 ").arg(d);
    } else if (horizontal2 == 1) {
        zweite = QStringLiteral(",Buchung.BuchungID,Buchung.SplittID,Buchung.KontoID,Buchung.Kategorie1,"
                                "Buchung.Inhaberkontoname,Buchung.Empfaenger ");
    } else if (horizontal2 == 2) {
        zweite = QStringLiteral(",Buchung.EmpfAdressID,Buchung.Empfaenger ");
    } else if (horizontal2 >= 3 && horizontal2 <= 7) {
        // Here 3 to 7 stand for the trees 1 to 5, one further on than in horizontal, hence the 2
        // taken off.
        zweite = QLatin1Char(',') + katSel(horizontal2 - 2);
    }
    // The same text serves for SELECT and GROUP BY unless it holds an alias. "As Datum" and "AS
    // Kategorie" are not allowed in GROUP BY, so the next two cases replace it.
    QString zweiteGruppe = zweite;
    if (zeit && horizontal2 >= 3 && horizontal2 <= 7)
        zweiteGruppe = QLatin1Char(',') + katGrp(horizontal2 - 2);
    if (!zeit && horizontal2 == 1)
        zweiteGruppe = QStringLiteral(",%1,Buchung.BuchungID,Buchung.SplittID,Buchung.KontoID,Buchung.Inhaberkontoname,"
                                      "Buchung.Empfaenger,Buchung.Kategorie1 ").arg(d);
    if (!zweite.isEmpty())
        sql << zweite;

    // Transfers and balances a report shows stay out of its income and expenses.
    const QString zaehlt = BerichtZaehltEinnahmenAusgaben(GetBerichtTyp())
                               ? QStringLiteral(" AND ") + entities::ZaehltAlsEinnahmeAusgabe(QStringLiteral("Buchung"))
                               : QString();
    // The extra condition brings its own " AND " and lands directly behind the sign test; when
    // empty, the sign test stands alone. Expenses are turned positive: -120 counts as 0 income and
    // 120 expenses.
    const QString einnahmen = QStringLiteral("CASE WHEN Buchung.BetragEUR>0%1 THEN Buchung.BetragEUR ELSE 0 END").arg(zaehlt);
    const QString ausgaben = QStringLiteral("CASE WHEN Buchung.BetragEUR<0%1 THEN -Buchung.BetragEUR ELSE 0 END").arg(zaehlt);
    if (vertikal == 0) {
        if (GetBerichtTyp() == 29) {
            // Days the income of the group's month would still last: (income / expenses) x N - N,
            // N the days of the month of the group's latest date.
            const QString n = QStringLiteral("CAST(strftime('%d',Max(%1)+2415018.5,'start of month','+1 month','-1 day') AS INTEGER)").arg(d);
            // With income 3000, expenses 2000 and a month of 30 days the result is 1.5*30-30 = 15;
            // with income 1000 it is -15. A group without both a positive and a negative amount
            // gives 0.
            const QString e = QStringLiteral("CASE WHEN Max(Buchung.BetragEUR)>0 AND Min(Buchung.BetragEUR)<0 THEN "
                                             "round((Sum(%1)/Sum(%2))*%3-%3,0) ELSE 0 END").arg(einnahmen, ausgaben, n);
            // The day count is put out under all three result names, so this type delivers the
            // same columns as the others.
            sql << QLatin1Char(',') + e + QStringLiteral(" As SumBetragEUR") << QLatin1Char(',') + e + QStringLiteral(" As Einnahmen")
                << QLatin1Char(',') + e + QStringLiteral(" As Ausgaben");
        } else {
            // For amounts of 50 and -20 the three forms give 30, -30 and 70. The turned sign
            // belongs to the HAVING part below, which keeps only groups with a sum of at most 0
            // for betragEinAus 1, so the result is not negative.
            const QString s = betragEinAus > 1                                  ? QStringLiteral("Sum(Buchung.BetragEUR) ")
                              : (GetBetragFilterBuchung() && betragEinAus == 1) ? QStringLiteral("Sum((Buchung.BetragEUR)*-1) ")
                                                                                : QStringLiteral("Sum(Abs(Buchung.BetragEUR)) ");
            sql << QLatin1Char(',') + s + QStringLiteral("As SumBetragEUR")
                << QStringLiteral(",Sum(%1) As Einnahmen ").arg(einnahmen) << QStringLiteral(",Sum(%1) As Ausgaben  ").arg(ausgaben);
        }
    }

    // One join is enough, because a second category grouping is added only to time groups. LEFT
    // JOIN keeps bookings whose category id has no row in Kategorie; their SortierID is then NULL.
    if (horizontal >= 2 && horizontal <= 6)
        sql << QStringLiteral("FROM %1 LEFT JOIN Kategorie ").arg(quelle) << QStringLiteral("ON Kategorie.KategorieID = Buchung.KategorieID%1").arg(horizontal - 1);
    else if (horizontal2 >= 3 && horizontal2 <= 7)
        sql << QStringLiteral("FROM %1 LEFT JOIN Kategorie ").arg(quelle) << QStringLiteral("ON Kategorie.KategorieID = Buchung.KategorieID%1").arg(horizontal2 - 2);
    else
        sql << QStringLiteral("FROM %1 ").arg(quelle);

    if (!where.isEmpty())
        sql << QStringLiteral("WHERE ") + where;
    sql << QStringLiteral("GROUP BY ") + grp + zweiteGruppe;

    if (GetBetragFilterBuchung()) {
        // The limits apply to the signed total of a group and not to single bookings: 100 and -30
        // are tested as 70.
        const QString h = QStringLiteral("Sum(Buchung.BetragEUR)");
        const QString min = FloatToSqlStr5(GetBetragMin()), max = FloatToSqlStr5(GetBetragMax());
        const int typ = GetBetragTyp();
        QString having;
        switch (typ) {
        // Types 1 to 3 compare with the maximum alone; the minimum is used only by the range of
        // type 4.
        case 1: having = QStringLiteral(" HAVING ") + h + QStringLiteral("<=") + max; break;
        case 2: having = QStringLiteral(" HAVING ") + h + QStringLiteral("=") + max; break;
        case 3: having = QStringLiteral(" HAVING ") + h + QStringLiteral(">=") + max; break;
        case 4: having = QStringLiteral(" HAVING ") + h + QStringLiteral(">=") + min + QStringLiteral(" AND ") + h + QStringLiteral("<=") + max; break;
        default: break;
        }
        if (betragEinAus == 0 || betragEinAus == 1) {
            // The range 1 to 4 must match the cases above that have already written HAVING. A new
            // case there needs a change here too, or the word would appear twice.
            having += (typ > 0 && typ <= 4) ? QStringLiteral(" AND ") : QStringLiteral(" HAVING ");
            having += h + (betragEinAus == 0 ? QStringLiteral(">=0") : QStringLiteral("<=0"));
        }
        if (!having.isEmpty())
            sql << having;
    }

    const QString sort = GetSort().trimmed();
    // A sort text that starts with a bracket, such as "(1,0,0)" from the built-in settings, is a
    // list for the columns shown and no SQL sort. It adds no Order By, not even the date order of
    // a time report.
    if (zeit && sort.isEmpty())
        sql << QStringLiteral("Order By Min(%1)").arg(d);
    else if (!sort.isEmpty() && !sort.startsWith(QLatin1Char('(')))
        sql << QStringLiteral("Order By ") + berichte::SortSql(sort);
    sql << QStringLiteral(";");
    return sql.join(QLatin1Char('\n'));
}

bool TDzoBerichte::AusMonatssummen(const TBerichtFilter& where, int vertikal, int horizontal2, int horizontal)
{
    // Groups by category of tree 1, month or year over what the kept sums hold; a stored sort
    // of columns may name others. The days the income lasts (type 29) come out as from the
    // bookings: each kept sum has one sign and its earliest date lies in its own month, so a group's
    // signs, sums and the month of its latest date are those of its bookings.
    const bool zeit = horizontal == 9 || horizontal == 10;
    // Category grouping works unless single bookings are listed (1). Time groups may have no
    // second grouping (0 or above 7) or category tree 1 (3); recipients (2) and the other trees (4
    // to 7) need the bookings themselves.
    const bool gruppen = horizontal == 2 ? horizontal2 != 1 : zeit && (horizontal2 == 0 || horizontal2 == 3 || horizontal2 > 7);
    const QString sort = GetSort().trimmed();
    // A sort in brackets passes because BuildBerichtSql writes no Order By for it. The check
    // against the database stands last, so it runs only when all other conditions hold.
    return where.monatsSummen && gruppen && vertikal == 0 && GetDatum() != 0
           && (sort.isEmpty() || sort.startsWith(QLatin1Char('('))) && entities::BuchungMonatSummeVollstaendig(m_db);
}

TVXDataSet* TDzoBerichte::QtBericht(const TBerichtFilter& where, int vertikal, int betragEinAus, int horizontal2, int horizontal)
{
    // Decided once and used twice: the source in the text and the parameters set below must belong
    // together.
    const bool summen = AusMonatssummen(where, vertikal, horizontal2, horizontal);
    const QString text = BuildBerichtSql(where.sql, vertikal, betragEinAus, horizontal2, horizontal,
                                         summen ? entities::MonatsQuelle() : QStringLiteral("Buchung"));
    // The data set returned at the end comes from m_query, which the next call here or in OpenSql
    // replaces. Finish with the earlier result before opening another.
    m_query.reset(m_db->CreateSql());
    m_query->SetSqlText(text);
    m_query->Prepare();
    where.Bind(m_query.get());
    // These parameters belong to the monthly source alone and are set in addition to those of the
    // filter. The array counts from 0 and the names from 1, so w.me[0] goes to pxMe1.
    if (summen) {
        const entities::TMonatsQuelleWerte w = entities::MonatsQuelleWerte(where.valutaVon, where.valutaBis);
        m_query->SetParam(QStringLiteral("pxMs1"), w.ms1, TFieldType::ftFloat);
        m_query->SetParam(QStringLiteral("pxMs2"), w.ms2, TFieldType::ftFloat);
        for (int i = 0; i < 4; ++i)
            m_query->SetParam(QStringLiteral("pxMe%1").arg(i + 1), w.me[i], TFieldType::ftFloat);
    }
    m_query->Open();
    m_query->First();
    return m_query->GetDataSet();
}

// Runs a complete statement without binding values. It shares m_query with QtBericht, so each of
// the two ends the result of the other.
TVXDataSet* TDzoBerichte::OpenSql(const QString& select)
{
    m_query.reset(m_db->CreateSql());
    m_query->ClearParams();
    m_query->Reset();
    m_query->SetSqlText(select);
    m_query->Open();
    m_query->First();
    return m_query->GetDataSet();
}

} // namespace px
