// Category budgets, signs and start-page flags.
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoBudget.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QDate>

namespace px {

using entities::BindInt;
using entities::OpenBound;

namespace {

// The text ends in a blank so that a caller can append FROM or, as QtBudgetAlle does, one more
// column. Kategorie.BAM is selected three times, so code that reads fields by position has to
// count the repeats.
QString BudgetSpalten()
{
    return QStringLiteral(
        "SELECT Kategorie.KategorieID, Kategorie.Kategoriename, Kategorie.ZeitraumBEM, Kategorie.BEM1, Kategorie.BEM2, Kategorie.BEM, "
        "Kategorie.BAM, Kategorie.BEM3, Kategorie.BEM4, Kategorie.BEM5, Kategorie.BEM6, Kategorie.BEM7, Kategorie.BEM8, Kategorie.BEM9, "
        "Kategorie.BEM10, Kategorie.BEM11, Kategorie.BEM12, Kategorie.ZeitraumBAM, Kategorie.BAM1, Kategorie.BAM2, Kategorie.BAM, "
        "Kategorie.BAM, Kategorie.BAM3, Kategorie.BAM4, Kategorie.BAM5, Kategorie.BAM6, Kategorie.BAM7, Kategorie.BAM8, Kategorie.BAM9, "
        "Kategorie.BAM10, Kategorie.BAM11, Kategorie.BAM12 ");
}

} // namespace

// Writes the amount and its period through the object's own record and returns 0, or -1 when the
// id isn't found. The monthly columns stay as they are.
int TDzoKategorie::SetBudget(int id, int zeitraum, bool einnahmen, double betrag)
{
    // The filter is lifted for the search so that a category outside the current view can still be
    // found.
    const QString filter = Where();
    if (!filter.isEmpty()) {
        SetWhere(QString());
        First();
    }
    const bool found = Seek(id);
    if (found) {
        if (einnahmen) {
            SetBEM(betrag);
            SetZeitraumBEM(zeitraum);
        } else {
            SetBAM(betrag);
            SetZeitraumBAM(zeitraum);
        }
        Post();
    }
    // The caller's filter comes back even when the search failed. The cursor then stands on the
    // first record of the view, not on the changed category.
    if (!filter.isEmpty()) {
        SetWhere(filter);
        First();
    }
    return found ? 0 : -1;
}

// With transfer set, a category in the transfer tree loses its whole row. Any other category falls
// through to the update, which empties the budget columns of one direction and keeps the row.
void TDzoKategorie::ClearKategorieBudget(int id, bool einnahmen, bool transfer)
{
    if (transfer) {
        const bool found = OpenTemp(QStringLiteral("select BaumID from Kategorie where KategorieID=%1;").arg(id));
        // The field has to be read before Close, and a missing row counts as tree 0 and is never
        // deleted.
        const int baum = found ? m_tempSql->GetDataSet()->Field(0).AsInteger() : 0;
        m_tempSql->Close();
        if (found && baum == Baum::Transfer) {
            ExecTemp(QStringLiteral("Delete * from Kategorie where KategorieID=%1;").arg(id));
            Refresh();
            return;
        }
    }
    const QString p = einnahmen ? QStringLiteral("BEM") : QStringLiteral("BAM");
    QStringList sets;
    sets << QStringLiteral("Kategorie.Zeitraum%1 = Null").arg(p) << QStringLiteral("Kategorie.%11 = Null").arg(p)
         << QStringLiteral("Kategorie.%12 = Null").arg(p) << QStringLiteral("Kategorie.%1 = Null").arg(p);
    for (int m = 3; m <= 12; ++m)
        sets << QStringLiteral("Kategorie.%1%2 = Null").arg(p).arg(m);
    // The arg call binds only to the WHERE text, so the id can't land in the SET part joined
    // before it. Refresh follows because the statement writes past the object's loaded records.
    ExecTemp(QStringLiteral("UPDATE Kategorie SET ") + sets.join(QStringLiteral(", ")) +
             QStringLiteral(" WHERE (((Kategorie.KategorieID)=%1));").arg(id));
    Refresh();
}

QString TDzoKategorie::ZeitraumText(int zeitraum)
{
    // The period is a number of months and serves GetBudgetFuerMonat as a divisor; -1 marks
    // amounts set month by month. Other values, 0 included, give an empty text.
    switch (zeitraum) {
    case 1: return QStringLiteral("monatlich");
    case 2: return QStringLiteral("Für zwei Monate");
    case 3: return QStringLiteral("Vierteljährlich");
    case 6: return QStringLiteral("Halbjährlich");
    case 12: return QStringLiteral("Jährlich");
    case 24: return QStringLiteral("Für zwei Jahre");
    case -1: return QStringLiteral("Angepasst");
    default: return QString();
    }
}

// Returns the budget for the month that contains datum. A built-in id or a missing row gives 0
// with an empty period text, and single budget entries aren't added then.
double TDzoKategorie::GetBudgetFuerMonat(int id, bool ausgaben, QString& zeitraumText, double datum)
{
    zeitraumText.clear();
    if (id < KategorieBuiltin::ErsteFreieID)
        return 0;
    // Read by key, whatever the object's filter: transfer categories carry budgets too.
    const QString p = ausgaben ? QStringLiteral("BAM") : QStringLiteral("BEM");
    // The month number picks the column: for expenses in March the query reads ZeitraumBAM, BAM
    // and BAM3.
    const int monat = dateFromDayNumber(datum).month();
    if (!OpenBound(m_tempSql, QStringLiteral("SELECT Zeitraum%1, %1, %1%2 FROM Kategorie WHERE KategorieID=:id;").arg(p).arg(monat),
                   {BindInt(QStringLiteral("id"), id)}))
        return 0;
    const TVXDataSet* d = m_tempSql->GetDataSet();
    const int zeitraum = d->Field(0).IsNull() ? 0 : d->Field(0).AsInteger();
    const double betrag = d->Field(1).IsNull() ? 0 : d->Field(1).AsFloat();
    const double monatsBetrag = d->Field(2).IsNull() ? 0 : d->Field(2).AsFloat();
    m_tempSql->Close();
    // A positive period spreads its amount evenly, so 1200 over 12 months gives 100. Null, 0 and
    // -1 take the month's own column, which also keeps the division away from 0.
    double result = zeitraum <= 0 ? monatsBetrag : betrag / zeitraum;
    if (ausgaben) {
        if (auto* budget = GlobalDzoAs<TDZOBudget>(GlobalDzo::Budget))
            result += budget->GetSummeBetrag(id, FirstDayOfMonth(datum), LastDayOfMonth(datum));
    }
    zeitraumText = ZeitraumText(zeitraum);
    return result;
}

// The rows stay in m_tempSql, so they have to be read before this object runs its next temporary
// query. The same goes for the other Qt methods here.
TVXDataSet* TDzoKategorie::QtBudgetiert(bool einnahmen)
{
    OpenTemp(BudgetSpalten() + QStringLiteral("FROM Kategorie WHERE (((Kategorie.%1) Is Not Null) AND(Kategorie.BAUMID=1));")
                                   .arg(einnahmen ? QStringLiteral("ZeitraumBEM") : QStringLiteral("ZeitraumBAM")));
    return m_tempSql->GetDataSet();
}

// Unlike QtBudgetiert, this returns the rows of tree -2 whether or not a period is set.
TVXDataSet* TDzoKategorie::QtTransferBudgets(bool)
{
    OpenTemp(BudgetSpalten() + QStringLiteral("FROM Kategorie WHERE (Kategorie.BAUMID=-2);"));
    return m_tempSql->GetDataSet();
}

// One period, income or expense, is enough for a row to appear. The tree isn't filtered, so BaumID
// comes along as the last column to tell the rows apart.
TVXDataSet* TDzoKategorie::QtBudgetAlle()
{
    OpenTemp(BudgetSpalten() + QStringLiteral(", Kategorie.BaumID FROM Kategorie WHERE (Kategorie.ZeitraumBAM Is Not Null) OR "
                                              "(Kategorie.ZeitraumBEM Is Not Null);"));
    return m_tempSql->GetDataSet();
}

// Looks for a sign in three places, in this order: the category itself, its newest booking, then
// its parents, at most 10000 of them. An id without a row gives -1, and 0 means that no sign was
// found.
int TDzoKategorie::GetVorzeichen(int id)
{
    // SortierID holds the parent's id, with -1 at the top. The statement is closed after a
    // successful read because the next step opens it again.
    auto readSign = [this](int kat, int& vorzeichen, int& parent) {
        if (!OpenTemp(QStringLiteral("SELECT Vorzeichen, SortierID FROM Kategorie WHERE KategorieID = %1").arg(kat)))
            return false;
        vorzeichen = m_tempSql->GetDataSet()->Field(0).AsInteger();
        parent = m_tempSql->GetDataSet()->Field(1).AsInteger();
        m_tempSql->Close();
        return true;
    };
    int vorzeichen = 0, parent = -1;
    if (!readSign(id, vorzeichen, parent))
        return -1;
    if (vorzeichen != 0)
        return vorzeichen;
    // Sorted by descending value date, the first row is the newest booking, and it alone decides.
    // An amount of exactly 0 counts as negative.
    if (OpenTemp(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KategorieID1 = %1 ORDER BY Valuta DESC").arg(id))) {
        const double betrag = m_tempSql->GetDataSet()->Field(0).AsFloat();
        m_tempSql->Close();
        return betrag > 0 ? 1 : -1;
    }
    m_tempSql->Close();
    // A loop of parents in a damaged file ends the walk after as many steps as there are rows.
    for (int steps = 0; parent != -1 && steps < 10000; ++steps) {
        int p = -1;
        if (!readSign(parent, vorzeichen, p))
            return 0;
        if (vorzeichen != 0)
            return vorzeichen;
        parent = p;
    }
    return 0;
}

// The WHERE clause protects other trees and ids below 100: a call for one of them changes nothing
// and reports nothing.
void TDzoKategorie::SetVorzeichen(int id, int vorzeichen)
{
    ExecTemp(QStringLiteral("UPDATE Kategorie SET Vorzeichen = %1\n WHERE KategorieID = %2\n   AND BaumID = 1\n   AND KategorieID >= 100")
                 .arg(vorzeichen)
                 .arg(id));
}

// The two results differ in layout and order. Startseite is the fourth column in the full list but
// the third in the start-page list, which has no SortierID and sorts names descending.
TVXDataSet* TDzoKategorie::QtStartseitenKategorien(bool alle)
{
    OpenTemp(alle ? QStringLiteral("SELECT Kategoriename, KategorieID, SortierID, Startseite FROM Kategorie WHERE (BaumID=1 OR KategorieID = 0) "
                                   "order by Kategoriename asc;")
                  : QStringLiteral("SELECT Kategoriename, KategorieID, Startseite FROM Kategorie WHERE (Startseite<>0) and (BaumID=1 OR "
                                   "KategorieID = 0) order by Kategoriename desc;"));
    return m_tempSql->GetDataSet();
}

// With setzen, an switches the flag on or off. Without it, an is ignored and the flag swaps
// between its two shown states, -1 and 1.
void TDzoKategorie::SetStartseite(int id, bool setzen, bool an)
{
    const bool found = OpenTemp(QStringLiteral("SELECT KategorieID, Startseite FROM Kategorie WHERE (KategorieID=%1);").arg(id));
    const int wert = found ? m_tempSql->GetDataSet()->Field(1).AsInteger() : 0;
    m_tempSql->Close();
    int neu;
    // Switching on keeps a value that is already set, so 1 stays 1 and only 0 becomes -1. The swap
    // turns -1 into 1 and everything else, 0 included, into -1.
    if (setzen)
        neu = an ? (wert == 0 ? -1 : wert) : 0;
    else
        neu = wert == -1 ? 1 : -1;
    if (neu != wert || !setzen)
        ExecTemp(QStringLiteral("update Kategorie set startseite=%1 WHERE (KategorieID=%2);").arg(neu).arg(id));
}

} // namespace px
