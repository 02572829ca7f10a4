/*
 * Finds transfers between the user's own accounts among the bookings above a given id and links
 * their two sides. Accounts and new bookings are read into memory first; then, for each booking in
 * id order, ziel works out which account it names, gegenseite searches for the opposite amount
 * there, and mache writes the link. The helpers share one query object, so results are copied out
 * before the next statement runs. The set erledigt carries what this run has already changed from
 * one booking to the next.
 */
#include "entities/bookings/uUmbuchungAbgleich.h"

#include "entities/bookings/uDzoBuchung.h"
#include "entities/bookings/uEinnahmeAusgabe.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace px::entities {

namespace {

// Days allowed between the two sides, in either direction. A booking on day 100 is compared with
// days 97 to 103: the queries use Valuta >= 97 and < 104, so a time of day on the last day still
// fits.
constexpr int kTage = 3;

struct TKonto {
    int id = 0;
    QString name, blz, nummer;
};

// Digits of an account number without leading zeros.
QString Nummer(const QString& s)
{
    // A number made up only of zeros, or without digits, ends up empty, which ziel treats as no
    // number given.
    QString d;
    for (QChar c : s)
        if (c.isDigit())
            d += c;
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

// Bank code and number, from the two fields or a German IBAN in the number field.
std::pair<QString, QString> Kennung(const QString& blz, const QString& nummer)
{
    // In the 22 characters, the bank code takes positions 4 to 11 and the account number the last
    // ten, so 0001234567 there becomes 1234567 and equals the same number typed without zeros.
    // Anything else is taken as a plain account number with its separate bank code.
    QString iban = nummer;
    iban.remove(QLatin1Char(' '));
    if (iban.size() == 22 && iban.startsWith(QLatin1String("DE"), Qt::CaseInsensitive))
        return {iban.mid(4, 8), Nummer(iban.mid(12))};
    return {blz.trimmed(), Nummer(nummer)};
}

struct TNeu {
    int id = 0, konto = 0;
    double valuta = 0;
    // Signed whole cents, so that the other side can be found by exact comparison with the negated
    // amount.
    qint64 cent = 0;
    QString blz, nummer, zweck, kategorie;
    int kategorieId = 0;
    QString empfaenger;
};

} // namespace

int LetzteBuchungID(TVXDatabase* db)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Read before bookings are added, this is the mark to pass as nachBuchungId, since only higher
    // ids are looked at there. An empty table gives 0, which lets every positive id through.
    return int(FirstFloat(q.get(), QStringLiteral("SELECT IFNULL(Max(BuchungID), 0) FROM Buchung"), {}, 0));
}

// Returns the number of bookings marked as transfers: 2 for a linked pair, 1 for a side whose
// partner is not there yet. Opening balances corrected on the way are not counted.
int VerknuepfeUmbuchungen(TVXDatabase* db, int nachBuchungId)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    std::vector<TKonto> konten;
    // Accounts of KontoTyp 601 are left out here and again in gegenseite's query, so neither way
    // can make one a counter account.
    if (OpenBound(q.get(), QStringLiteral("SELECT KontoID, Kontoname, BLZ, Kontonummer FROM KontoIntern WHERE KontoTyp <> 601"), {})) {
        TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount(); ++r) {
            const auto [blz, nummer] = Kennung(d->FieldAt(r, 2).AsString(), d->FieldAt(r, 3).AsString());
            konten.push_back({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsString().trimmed(), blz, nummer});
        }
    }
    q->Close();
    if (konten.size() < 2)
        return 0;
    const auto name = [&](int id) {
        for (const TKonto& k : konten)
            if (k.id == id)
                return k.name;
        return QString();
    };

    // The run's turnovers that are no transfer yet, no split head or part and no balance.
    std::vector<TNeu> neu;
    // Ordering by BuchungID lets the earlier of two equal turnovers choose its partner first, so
    // the result does not depend on the order in which the database returns rows.
    if (OpenBound(q.get(),
                  QStringLiteral("SELECT BuchungID, KontoID, Valuta, Round(BetragEUR * 100), EmpfBLZ, EmpfKontonummer, Verwendungszweck1bis8, "
                                 "Kategorie1, KategorieID1, Empfaenger FROM Buchung WHERE BuchungID > :ab AND SplittID = 0 AND Standort = 3 AND "
                                 "KategorieID1 <> 1 AND IFNULL(GegenkontoID, 0) = 0 AND IFNULL(Art, 0) NOT IN %1 ORDER BY BuchungID")
                      .arg(SaldoArtenSql()),
                  {BindInt(QStringLiteral("ab"), nachBuchungId)})) {
        TVXDataSet* d = q->GetDataSet();
        neu.reserve(size_t(d->RecordCount()));
        for (int r = 0; r < d->RecordCount(); ++r)
            neu.push_back({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsInteger(), d->FieldAt(r, 2).AsFloat(),
                           std::llround(d->FieldAt(r, 3).AsFloat()), d->FieldAt(r, 4).AsString(), d->FieldAt(r, 5).AsString(),
                           d->FieldAt(r, 6).AsString(), d->FieldAt(r, 7).AsString(), d->FieldAt(r, 8).AsInteger(),
                           d->FieldAt(r, 9).AsString()});
    }
    q->Close();
    if (neu.empty())
        return 0;

    // The own account a turnover names, 0 for none.
    static const QRegularExpression klammer(QStringLiteral("\\[([^\\]]+)\\]"));
    const auto ziel = [&](const TNeu& n) {
        const auto [blz, nummer] = Kennung(n.blz, n.nummer);
        // An empty number must not be compared, or it would match every account stored without
        // one. Bank codes only decide when both sides have one; otherwise the number alone is
        // enough.
        if (!nummer.isEmpty())
            for (const TKonto& k : konten)
                if (k.id != n.konto && k.nummer == nummer && (blz.isEmpty() || k.blz.isEmpty() || k.blz == blz))
                    return k.id;
        // The name in brackets counts only for a booking already categorised as a transfer,
        // because any other purpose text may contain brackets too. A purpose with "[Sparkonto]"
        // then leads to the account of that name, in upper or lower case.
        if (n.kategorieId == KategorieBuiltin::Umbuchung || n.kategorie.trimmed().compare(QLatin1String("Umbuchung"), Qt::CaseInsensitive) == 0) {
            const QRegularExpressionMatch m = klammer.match(n.zweck);
            if (m.hasMatch())
                for (const TKonto& k : konten)
                    if (k.id != n.konto && k.name.compare(m.captured(1).trimmed(), Qt::CaseInsensitive) == 0)
                        return k.id;
        }
        return 0;
    };

    // The list neu is a snapshot: a booking linked as the other side of an earlier one still looks
    // unlinked there. This set is what keeps it from being handled or chosen twice.
    QSet<int> erledigt;
    // Writes one side only, so a pair takes two calls with the accounts swapped.
    const auto mache = [&](int id, int gegenkonto) {
        ExecBound(q.get(),
                  QStringLiteral("UPDATE Buchung SET KategorieID1 = :kat, Kategorie1 = 'Umbuchung', Art = :art, GegenkontoID = :gegen, "
                                 "Vorgang = :vorgang WHERE BuchungID = :id"),
                  {BindInt(QStringLiteral("kat"), KategorieBuiltin::Umbuchung), BindInt(QStringLiteral("art"), BuchungsArt::UmbuchungEigen),
                   BindInt(QStringLiteral("gegen"), gegenkonto), BindText(QStringLiteral("vorgang"), QStringLiteral("Umbuchung ") + name(gegenkonto)),
                   BindInt(QStringLiteral("id"), id)});
        erledigt.insert(id);
    };
    // The other side: on that account (any own account when konto is 0, then only one that names
    // this account), the opposite amount within the days, not linked elsewhere; the nearest first.
    const auto gegenseite = [&](const TNeu& n, int konto) -> std::pair<int, int> {
        const double tag = std::floor(n.valuta);
        QString sql = QStringLiteral("SELECT c.BuchungID, c.KontoID, c.GegenkontoID, c.Valuta FROM Buchung c WHERE c.BuchungID <> :id AND "
                                     "c.SplittID = 0 AND c.Standort = 3 AND Round(c.BetragEUR * 100) = :cent AND c.Valuta >= :von AND "
                                     "c.Valuta < :bis AND c.KontoID <> :konto AND c.KontoID IN (SELECT KontoID FROM KontoIntern WHERE "
                                     "KontoTyp <> 601) AND ");
        // With a known target account, a side without a counter account is good enough. Without
        // one, the candidate must name this account itself, since an equal amount alone would join
        // unrelated bookings.
        sql += konto > 0 ? QStringLiteral("c.KontoID = :ziel AND IFNULL(c.GegenkontoID, 0) IN (0, :konto)") : QStringLiteral("c.GegenkontoID = :konto");
        sql += QStringLiteral(" ORDER BY Abs(c.Valuta - :tag), c.BuchungID");
        // A turnover of -50.00 has cent -5000 and looks for 5000. The value ziel is added only
        // when the SQL text contains its placeholder.
        QList<TBoundValue> werte{BindInt(QStringLiteral("id"), n.id), BindFloat(QStringLiteral("cent"), double(-n.cent)),
                                 BindDate(QStringLiteral("von"), tag - kTage), BindDate(QStringLiteral("bis"), tag + kTage + 1),
                                 BindInt(QStringLiteral("konto"), n.konto), BindDate(QStringLiteral("tag"), n.valuta)};
        if (konto > 0)
            werte << BindInt(QStringLiteral("ziel"), konto);
        // Copied out first, because the count inside the loop below runs on the same query object.
        std::vector<std::tuple<int, int, int, double>> kandidaten;
        if (OpenBound(q.get(), sql, werte)) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r)
                kandidaten.emplace_back(d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsInteger(), d->FieldAt(r, 2).AsInteger(),
                                        d->FieldAt(r, 3).AsFloat());
        }
        q->Close();
        for (const auto& [id, ckonto, cgegen, cvaluta] : kandidaten) {
            if (erledigt.contains(id))
                continue;
            // A side that names this account already has its partner when one stands here.
            if (cgegen == n.konto) {
                const double ctag = std::floor(cvaluta);
                // Counts bookings on this account that already point to the candidate's account
                // with the same amount, within the days around the candidate. The turnover n is
                // not among them, since neu holds only bookings without a counter account. One hit
                // means the candidate is taken, and the next nearest is tried.
                const double schon = FirstFloat(q.get(),
                                                QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = :konto AND GegenkontoID = :gegen AND "
                                                               "Round(BetragEUR * 100) = :cent AND Valuta >= :von AND Valuta < :bis AND SplittID = 0"),
                                                {BindInt(QStringLiteral("konto"), n.konto), BindInt(QStringLiteral("gegen"), ckonto),
                                                 BindFloat(QStringLiteral("cent"), double(n.cent)), BindDate(QStringLiteral("von"), ctag - kTage),
                                                 BindDate(QStringLiteral("bis"), ctag + kTage + 1)},
                                                0);
                if (schon > 0)
                    continue;
            }
            return {id, ckonto};
        }
        return {0, 0};
    };

    // The amounts of the sides that name an account of the run, read once per account: a turnover
    // without a mark looks further only when one of them fits.
    QHash<int, QSet<qint64>> benannt;
    // The range spans the whole run, so one query per account serves all its turnovers: bookings
    // from day 100 to 130 read the sides from day 97 to 133.
    double erster = neu.front().valuta, letzter = erster;
    for (const TNeu& n : neu) {
        erster = std::min(erster, n.valuta);
        letzter = std::max(letzter, n.valuta);
    }
    for (const TNeu& n : neu) {
        if (benannt.contains(n.konto))
            continue;
        // The access creates the set even if the query finds nothing, so an account without such
        // sides is not read again for its next turnover.
        QSet<qint64>& betraege = benannt[n.konto];
        if (OpenBound(q.get(), QStringLiteral("SELECT Round(BetragEUR * 100) FROM Buchung WHERE Valuta >= :von AND Valuta < :bis AND "
                                                 "GegenkontoID = :konto AND KontoID <> :konto"),
                      {BindInt(QStringLiteral("konto"), n.konto), BindDate(QStringLiteral("von"), std::floor(erster) - kTage),
                       BindDate(QStringLiteral("bis"), std::floor(letzter) + kTage + 1)})) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r)
                betraege.insert(std::llround(d->FieldAt(r, 0).AsFloat()));
        }
        q->Close();
    }

    int gemacht = 0;
    for (const TNeu& n : neu) {
        if (erledigt.contains(n.id))
            continue;
        // QIF's opening balance names the account itself ("Opening Balance", L[Konto]): a balance.
        if (n.empfaenger.trimmed().compare(QLatin1String("Opening Balance"), Qt::CaseInsensitive) == 0 && klammer.match(n.zweck).hasMatch() &&
            (n.kategorieId == KategorieBuiltin::Umbuchung || n.kategorie.trimmed().compare(QLatin1String("Umbuchung"), Qt::CaseInsensitive) == 0)) {
            // Taking away the transfer category and setting a balance kind keeps the booking out
            // of income and expenses under the other rule. Entering it in erledigt matters as
            // well: gegenseite does not look at the kind and could otherwise pick it as a partner
            // later in this run.
            ExecBound(q.get(),
                      QStringLiteral("UPDATE Buchung SET KategorieID1 = 0, Kategorie1 = 'Keine', Art = :art, Vorgang = 'Eröffnungssaldo' WHERE "
                                     "BuchungID = :id"),
                      {BindInt(QStringLiteral("art"), BuchungsArt::Eroeffnungssaldo), BindInt(QStringLiteral("id"), n.id)});
            erledigt.insert(n.id);
            continue;
        }
        const int konto = ziel(n);
        // A cheap filter before the search: without a named account, a turnover of -5000 cents
        // goes on only if some side naming its account has 5000. The set ignores the exact day and
        // split parts, so gegenseite still has to confirm the match.
        if (konto == 0 && !benannt.value(n.konto).contains(-n.cent))
            continue;
        const auto [gegenId, gegenKonto] = gegenseite(n, konto);
        // Both sides are written even if the other already named this account, so category, kind
        // and Vorgang agree afterwards.
        if (gegenId > 0) {
            mache(n.id, gegenKonto);
            mache(gegenId, n.konto);
            gemacht += 2;
        } else if (konto > 0) {
            // Its other side comes with that account's statement.
            mache(n.id, konto);
            ++gemacht;
        }
    }
    return gemacht;
}

} // namespace px::entities
