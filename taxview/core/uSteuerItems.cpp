#include "taxview/core/uSteuerItems.h"

#include "base/NumberDate.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerLog.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace px::taxview {
namespace {

enum class Vorzeichen { Behalten, Negieren };
enum class Abschreibbar { Nie, WennNegativ, WennPositivNachNegation };

struct Klasse {
    int kategorie = 0;
    Vorzeichen vorzeichen = Vorzeichen::Behalten;
    Abschreibbar abschreibbar = Abschreibbar::Nie;
};

Klasse Klassifiziere(int px)
{
    using V = Vorzeichen;
    using A = Abschreibbar;
    const auto in = [px](int von, int bis) { return px >= von && px <= bis; };
    if (px == 317 || px == 318) return {601, V::Negieren, A::Nie};
    if (in(320, 336) || in(390, 406)) return {604, V::Behalten, A::Nie};
    if (px == 338) return {403, V::Behalten, A::WennNegativ};
    if (px == 339 || px == 341) return {403, V::Behalten, A::Nie};
    if (px == 343 || in(345, 355) || px == 357 || px == 358) return {401, V::Behalten, A::Nie};
    if (px == 344 || in(418, 420)) return {603, V::Negieren, A::Nie};
    if (px == 356) return {402, V::Negieren, A::WennPositivNachNegation};
    if (px == 359) return {405, V::Behalten, A::Nie};
    if (px == 360) return {404, V::Behalten, A::WennNegativ};
    if (px == 361 || px == 363) return {404, V::Behalten, A::Nie};
    if (px == 366 || px == 367 || in(370, 375) || px == 377) return {406, V::Behalten, A::Nie};
    if (px == 376) return {406, V::Behalten, A::WennNegativ};
    if (px == 389) return {503, V::Negieren, A::Nie};
    if (px == 408 || px == 409 || in(411, 414) || px == 416) return {501, V::Negieren, A::Nie};
    if (px == 415) return {502, V::Negieren, A::Nie};
    if (px == 417) return {508, V::Negieren, A::Nie};
    if (px == 421 || px == 429 || px == 431 || px == 434) return {301, V::Negieren, A::WennPositivNachNegation};
    if (px == 423) return {301, V::Negieren, A::Nie};
    if (px == 424) return {302, V::Negieren, A::Nie};
    if (px == 425) return {303, V::Negieren, A::Nie};
    if (px == 426 || px == 430 || px == 432) return {304, V::Negieren, A::Nie};
    if (px == 427) return {305, V::Negieren, A::Nie};
    if (px == 428) return {307, V::Negieren, A::Nie};
    if (px == 433) return {306, V::Negieren, A::Nie};
    if (in(435, 440)) return {407, V::Behalten, A::Nie};
    return {};
}

constexpr int kMaxAbschreibungMonate = 1200;

void Report(const QString& line, std::uint8_t level) { WriteLog(line, level, false); }

QString Jahreszeile(int jahr, double betrag, bool ansetzen)
{
    return QStringLiteral("   * Abschreibung: %1 = %2%3")
        .arg(QString::number(jahr).rightJustified(4), FormatGeld(betrag, 10, 2),
             ansetzen ? QStringLiteral(" (ansetzen)") : QString());
}

// Whether the pair (a, b) is in the order the direction asks; ascending wants b strictly greater.
template <typename T> bool InOrdnung(const T& a, const T& b, bool ascending) { return ascending ? b > a : !(b > a); }

bool InOrdnung(const TSteuerItem& a, const TSteuerItem& b, TSteuerItemSort key, bool ascending)
{
    switch (key) {
    case sbt_name: {
        const int c = QString::localeAwareCompare(b.kategoriename, a.kategoriename);
        return ascending ? c > 0 : !(c > 0);
    }
    case sbt_datum: return InOrdnung(a.buchungstag, b.buchungstag, ascending);
    case sbt_preis: return InOrdnung(a.betrag, b.betrag, ascending);
    case sbt_relevanz: return InOrdnung(a.steuerrelevanz, b.steuerrelevanz, ascending);
    case sbt_ansetzbar: return InOrdnung(a.ansetzbar, b.ansetzbar, ascending);
    case sbt_abschreibung: return InOrdnung(a.abschreibungbetrag, b.abschreibungbetrag, ascending);
    case sbt_dbid: return InOrdnung(a.dbid, b.dbid, ascending);
    case sbt_kategorie: return InOrdnung(a.kategorieid, b.kategorieid, ascending);
    case sbt_pxkategorie: return InOrdnung(a.pxid, b.pxid, ascending);
    }
    return true;
}

} // namespace

void TSteuerItem::SetKategorieName(const QString& name)
{
    kategoriename = name.size() > kMaxKategorieName ? name.left(kMaxKategorieName) : name;
    // A cut between the two halves of a surrogate pair would leave half a character.
    if (!kategoriename.isEmpty() && kategoriename.back().isHighSurrogate())
        kategoriename.chop(1);
}

QString GetSteuerKategorieName(int code)
{
    switch (code) {
    case 301: return QStringLiteral("Arbeitsmittel, Fortbildung, Telefon/Telefax, weitere Werbungskosten");
    case 302: return QStringLiteral("Beiträge zu Berufsverbänden");
    case 303: return QStringLiteral("Bewerbungskosten");
    case 304: return QStringLiteral("Doppelte Haushaltsführung, Reisekosten, Umzugskosten");
    case 305: return QStringLiteral("Fahr- / Einsatzwechseltätigkeit");
    case 306: return QStringLiteral("Unfallkosten");
    case 307: return QStringLiteral("Fahrten zur Arbeit");
    case 308: return QStringLiteral("Erstattungen");
    case 401: return QStringLiteral("Einkünfte aus Kapitalvermögen");
    case 402: return QStringLiteral("Werbungskosten");
    case 403: return QStringLiteral("Einkünfte aus Gewerbebetrieb");
    case 404: return QStringLiteral("Einkünfte aus selbständiger Arbeit");
    case 405: return QStringLiteral("Einkünfte aus Land-/Forstwirtschaft");
    case 406: return QStringLiteral("Einkünfte aus Vermietung und Verpachtung");
    case 407: return QStringLiteral("Sonstige Einkünfte");
    case 501: return QStringLiteral("unbeschränkt abziehbare Sonderausgaben");
    case 502: return QStringLiteral("Spenden");
    case 503: return QStringLiteral("Schulgeld");
    case 504: return QStringLiteral("Riestereigenleistung");
    case 505: return QStringLiteral("Riesterzulagenanspruch");
    case 506: return QStringLiteral("Freiwillige Pflegeversicherung");
    case 507: return QStringLiteral("Renten-/Kapitallebensversicherung");
    case 508: return QStringLiteral("Andere Versicherungen");
    case 509:
        return QStringLiteral("Arbeitnehmerbeiträge zur gesetzl. und berufsständischen Rentenversicherung, "
                              "landwirtschaftl. Alterskassen und Rürup-Renten");
    case 510: return QStringLiteral("Steuerfreie Arbeitgeber-Beiträge zur gesetzl. Rentenversicherung");
    case 601: return QStringLiteral("Außergewöhnliche Belastungen");
    case 602: return QStringLiteral("Andere Abzugsbeträge");
    case 603: return QStringLiteral("Vorauszahlungen");
    case 604: return QStringLiteral("Progressionsvorbehalt");
    default: return {};
    }
}

QString GetSteuerRelevanzName(int code)
{
    switch (code) {
    case 0: return QStringLiteral("nein");
    case 1: return QStringLiteral("Steuerplichtiger");
    case 2: return QStringLiteral("Ehepartner");
    default: return {};
    }
}

QString GetSortTypeName(int key)
{
    static const char* const names[] = {"sbt_name",   "sbt_datum",        "sbt_preis", "sbt_relevanz",  "sbt_ansetzbar",
                                        "sbt_abschreibung", "sbt_dbid", "sbt_kategorie", "sbt_pxkategorie"};
    return key >= 0 && key < 9 ? QString::fromLatin1(names[key]) : QString();
}

bool ClassifySteuerItem(TSteuerItem& item)
{
    item.kategorieid = 0;
    item.abschreibungmoeglich = false;
    const Klasse k = Klassifiziere(item.pxid);
    if (k.kategorie == 0)
        return false;
    item.kategorieid = k.kategorie;
    if (k.vorzeichen == Vorzeichen::Negieren)
        item.betrag = -item.betrag;
    switch (k.abschreibbar) {
    case Abschreibbar::Nie: break;
    case Abschreibbar::WennNegativ: item.abschreibungmoeglich = item.betrag < 0; break;
    case Abschreibbar::WennPositivNachNegation: item.abschreibungmoeglich = item.betrag > 0; break;
    }
    return true;
}

const QList<int>& SteuerPxKategorien()
{
    static const QList<int> ids = [] {
        QList<int> l;
        for (int id = 317; id <= 440; ++id)
            if (Klassifiziere(id).kategorie != 0)
                l.append(id);
        return l;
    }();
    return ids;
}

std::uint8_t RelevanzAusDb(int column)
{
    switch (column) {
    case 0: return 1;
    case 1: return 2;
    default: return 0;
    }
}

int RelevanzFuerDb(std::uint8_t relevanz)
{
    switch (relevanz) {
    case 1: return 0;
    case 2: return 1;
    default: return 2;
    }
}

TSteuerItem* FindSteuerItem(TSteuerItemList* list, std::int32_t dbid)
{
    if (!list)
        return nullptr;
    for (TSteuerItem& item : *list)
        if (item.dbid == dbid)
            return &item;
    return nullptr;
}

int CountSteuerItems(const TSteuerItemList* list, int kategorie, int relevanz)
{
    if (!list)
        return 0;
    int n = 0;
    for (const TSteuerItem& item : *list)
        if (item.kategorieid == kategorie && item.steuerrelevanz == relevanz)
            ++n;
    return n;
}

double SumSteuerItems(TSteuerItemList* list, int kategorie, int relevanz, int jahr)
{
    if (!list)
        return 0;
    double sum = 0;
    for (TSteuerItem& item : *list)
        if (item.kategorieid == kategorie && item.steuerrelevanz == relevanz)
            sum += CalcAnsetzbar(item, jahr, kLevelNone);
    return sum;
}

double CalcAnsetzbar(TSteuerItem& item, int jahr, std::uint8_t level)
{
    item.abschreibungbetrag = 0;
    item.ansetzbar = 0;
    if (item.steuerrelevanz == 0)
        return 0;
    if (!item.abschreibungmoeglich || !item.abschreibungnutzen) {
        item.ansetzbar = item.betrag;
        return item.ansetzbar;
    }
    if (std::fabs(item.betrag) <= 0)
        return 0;

    const QDate erwerb = dateFromDayNumber(item.buchungstag);
    if (level != kLevelNone) {
        Report(QString(), level);
        Report(QStringLiteral("  Abschreibungsobjekt: %1").arg(item.kategoriename), level);
        Report(QStringLiteral("  Erwerbsdatum:        %1.%2.%3")
                   .arg(erwerb.day(), 2, 10, QLatin1Char('0'))
                   .arg(erwerb.month(), 2, 10, QLatin1Char('0'))
                   .arg(erwerb.year()),
               level);
        Report(QStringLiteral("  Erwerbskosten:       %1 ").arg(FormatGeld(item.betrag, -12, 2)), level);
        Report(QStringLiteral("  Abschreibungsdauer:  %1 Jahre").arg(item.abschreibungdauer / 12, 2, 10, QLatin1Char('0')), level);
        Report(QStringLiteral("  Abschreiber:         %1").arg(GetSteuerRelevanzName(item.steuerrelevanz)), level);
    }

    if (item.abschreibungdauer < 12) {
        if (jahr == erwerb.year()) {
            item.abschreibungbetrag = item.ansetzbar = item.betrag;
            if (level != kLevelNone)
                Report(Jahreszeile(jahr, item.betrag, true), level);
        }
        return item.ansetzbar;
    }

    // Each year's share is its months of the useful life; shares are whole cents and the last year
    // takes the rest, so they add up to the price for any length, whole years or not.
    const std::int64_t gesamt = toCents(item.betrag);
    std::int64_t verteilt = 0;
    // A useful life beyond a century can only come from a damaged file; it ends there.
    const int dauer = std::min(item.abschreibungdauer, kMaxAbschreibungMonate);
    int rest = dauer;
    int monate = 13 - erwerb.month();
    int y = erwerb.year();
    while (rest > 0) {
        monate = std::min(monate, rest);
        rest -= monate;
        const std::int64_t anteil =
            rest > 0 ? toCents(double(monate) * item.betrag / dauer) : gesamt - verteilt;
        verteilt += anteil;
        const double share = double(anteil) / 100.0;
        if (y == jahr)
            item.abschreibungbetrag = item.ansetzbar = share;
        if (level != kLevelNone)
            Report(Jahreszeile(y, share, y == jahr), level);
        ++y;
        monate = 12;
    }
    return item.ansetzbar;
}

int SortSteuerItems(TSteuerItemList* list, TSteuerItemSort key, bool ascending)
{
    if (!list)
        return 0;
    const qsizetype n = list->size();
    const TSteuerItemList& l = *list;
    // A name compares through the locale, the costly part of each of the n² comparisons: every name
    // gets its rank among the names once, and the exchange sort compares ranks.
    std::vector<int> rang;
    if (key == sbt_name && n > 1) {
        std::vector<qsizetype> nachName(static_cast<size_t>(n));
        std::iota(nachName.begin(), nachName.end(), qsizetype(0));
        const auto vor = [&](qsizetype a, qsizetype b) { return QString::localeAwareCompare(l[a].kategoriename, l[b].kategoriename) < 0; };
        std::stable_sort(nachName.begin(), nachName.end(), vor);
        rang.assign(static_cast<size_t>(n), 0);
        int r = 0;
        for (size_t i = 0; i < nachName.size(); ++i) {
            if (i > 0 && vor(nachName[i - 1], nachName[i]))
                ++r;
            rang[size_t(nachName[i])] = r;
        }
    }
    const auto inOrdnung = [&](qsizetype a, qsizetype b) {
        if (!rang.empty())
            return InOrdnung(rang[size_t(a)], rang[size_t(b)], ascending);
        return InOrdnung(l[a], l[b], key, ascending);
    };
    // The exchange sort itself (its order of equal items and its count are what callers see), on
    // positions; the items move once at the end.
    std::vector<qsizetype> ord(static_cast<size_t>(n));
    std::iota(ord.begin(), ord.end(), qsizetype(0));
    int wechsel = 0;
    for (qsizetype end = n - 1; end > 0; --end)
        for (qsizetype i = 0; i < end; ++i)
            if (!inOrdnung(ord[size_t(i)], ord[size_t(i + 1)])) {
                std::swap(ord[size_t(i)], ord[size_t(i + 1)]);
                ++wechsel;
            }
    if (wechsel > 0) {
        TSteuerItemList sortiert;
        sortiert.reserve(n);
        for (qsizetype i : ord)
            sortiert.append(l[i]);
        *list = std::move(sortiert);
    }
    WriteLog(QStringLiteral("SortSteuerItems: sorted by %1 %2 changes").arg(GetSortTypeName(key)).arg(wechsel), kLevelLog,
             true);
    return wechsel;
}

int CopySteuerListItems(const TSteuerItemList* source, TSteuerItemList* dest)
{
    if (!dest)
        return 0;
    dest->clear();
    if (source)
        *dest = *source;
    WriteLog(QStringLiteral("CopySteuerListItems: creating %1 Steueritems").arg(dest->size()), kLevelLog, true);
    return int(dest->size());
}

void KillListItems(TSteuerItemList* list)
{
    if (!list)
        return;
    const qsizetype n = list->size();
    list->clear();
    WriteLog(QStringLiteral("KillListItems: releasing %1 Steueritems").arg(n), kLevelLog, true);
}

} // namespace px::taxview
