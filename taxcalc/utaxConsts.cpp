#include "taxcalc/utaxConsts.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace px::taxcalc {

namespace {

// Value in Deutsche Mark up to 2001, in euros from 2002.
int dmOrEuro(int year, int dm, int euro)
{
    return TTaxConsts::IstDMJahr(year) ? dm : euro;
}

bool gregorianLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthLength(int month, int year)
{
    switch (month) {
    case 2: return gregorianLeap(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

int toIntClamped(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

// x in whole cents, halves to the even cent.
std::int64_t cents(double x)
{
    return std::int64_t(std::nearbyint(x * 100.0));
}

std::int64_t floorDiv100(std::int64_t c)
{
    return c >= 0 ? c / 100 : -((-c + 99) / 100);
}

struct ReligionEntry {
    const char* name;
    const char* code;
    int number;
};

const std::vector<std::vector<ReligionEntry>>& religionTable()
{
    static const std::vector<std::vector<ReligionEntry>> table{
        {{"Altkatholisch", "ak", 4}, {"Evangelisch", "ev", 2}, {"Freireligiös", "fb", 13},
         {"Israelitisch", "ib", 8}, {"Israelit.-württemb.", "iw", 12}, {"Keine", "keine", 11},
         {"Römisch Katholisch", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Altkatholisch", "ak", 4}, {"Evangelisch", "ev", 2}, {"Israelit. Kultusgem.", "is", 8},
         {"Keine", "keine", 11}, {"Römisch Katholisch", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Altkatholisch", "ak", 4}, {"Evangelisch", "ev", 2}, {"Franz. Kirche (Hugenottenkirche)", "fr", 7},
         {"Jüdische Gemeinde", "is", 9}, {"Keine", "keine", 11}, {"Römisch Katholisch", "rk", 3},
         {"Sonstige", "sonstige", 10}},
        {{"Ev. Kirche Berl.-Brandenbg.", "ev", 2}, {"Ev. Kirchenprov. Sachsen", "ev", 2},
         {"Ev. Kirche Pommern", "ev", 2}, {"Evangel. Kirche schles. Oberlausitz", "ev", 2},
         {"Evangelisch Luth.", "lt", 1}, {"Keine", "keine", 11}, {"Römisch Katholisch", "rk", 3},
         {"Sonstige", "sonstige", 10}},
        {{"Evangelisch", "ev", 2}, {"Israelit. Gemeinde", "is", 8}, {"Keine", "keine", 11},
         {"Römisch Katholisch", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Evangel.-Luth.", "lt", 1}, {"Evangel.-Luth. Nordelbische Kirche", "lt", 1}, {"Evangel.-Ref.", "rf", 5},
         {"Keine", "keine", 11}, {"Mennonitisch", "mennonit.", 10}, {"Römisch Katholisch", "rk", 3},
         {"Sonstige", "sonstige", 10}},
        {{"Altkatholisch", "ak", 4}, {"Ev. Kirche Hessen-Nassau", "ev", 2}, {"Ev. Kirche Kurhessen-Waldeck", "ev", 2},
         {"Ev.-Luth. Landeskirche Hannover", "ev", 2}, {"Röm.-Kath. Erzbistum Paderborn", "rk", 3},
         {"Röm.-Kath. Bist. Fulda, Limurg, Mainz", "rk", 3}, {"Keine", "keine", 11},
         {"Jüd. Gemeinde Frankfurt", "is", 18}, {"Jüd. Gemeinde außer Frankfurt", "il", 19},
         {"Freirelig. Gemeinde Mainz", "fm", 10}, {"Freirelig. Gemeinde Offenbach", "fs", 17},
         {"Sonstige", "sonstige", 10}},
        {{"Evangelisch", "ev", 2}, {"Ev. Kirche Pommern", "ev", 2}, {"Evangelisch Luth.", "lt", 1},
         {"Keine", "keine", 11}, {"Römisch Katholisch", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Altkatholisch", "ak", 4}, {"Evangelisch", "ev", 2}, {"Ev. Kirche Westfalen", "ev", 2},
         {"Ev. Bremische Kirche", "ev", 2}, {"Ev. Luth. Kirche Oldenbg.", "lt", 1},
         {"Ev. Luth. Nordelbische Kirche", "lt", 1}, {"Ev. Luth. Landesk. Hannover, Braunschw.", "lt", 1},
         {"Ev. Luth. Landesk. Schaumburg-Lippe", "lt", 1}, {"Ev. Luth. sonstige Gemeinden", "lt", 1},
         {"Ev. Ref. Gem. Braunschweig", "rf", 5}, {"Ev. Ref. Gemeinde Göttingen", "rf", 5},
         {"Ev. Ref. Kirche Bückeburg, Stadthagen", "rf", 5}, {"Ev. Ref. Synode Bayern, Nordwestdt.", "rf", 5},
         {"Jüdisch", "is", 9}, {"Keine", "keine", 11}, {"Römisch Katholisch", "rk", 3},
         {"Röm.Kath. Diöz.Hildesh. Bereich Brem. Kirche", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Altkatholisch", "ak", 4}, {"Evangelisch", "ev", 2}, {"Evangelisch Lippische Landeskirche", "ev", 2},
         {"Jüdische Gemeinde", "jd", 9}, {"Keine", "keine", 11}, {"Römisch Katholisch andere Diözesen", "rk", 3},
         {"Römisch Katholisch Diözese Aachen", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Altkatholisch", "ak", 4}, {"Evang. Kirchengemeinde Plaidt", "ev", 2},
         {"Evang. Kirche andere Gemeinden", "ev", 2}, {"Freirel. Landesgemeinde Alzey", "fa", 16},
         {"Freireligiöse Gemeinde Mainz", "fm", 15}, {"Freirel. Landesgemeinde Pfalz", "fg", 14},
         {"Jüdisch", "is", 9}, {"Keine", "keine", 11}, {"Röm. Kath. Diözesen Limburg, Mainz", "rk", 3},
         {"Röm. Kath. Diözesen Trier, Speyer", "rk", 3}, {"Röm. Kath. Diözese Köln", "rk", 3},
         {"Sonstige", "sonstige", 10}, {"Unitarisch", "ur", 6}},
        {{"Altkatholisch", "ak", 4}, {"Evangelisch", "ev", 2}, {"Keine", "keine", 11},
         {"Röm. Kath. Diözese Speyer", "rk", 3}, {"Röm. Kath. Diözese Trier", "rk", 3},
         {"Sonstige", "sonstige", 10}, {"Synagogengemeinde Saar", "is", 9}},
        {{"Evangelisch", "ev", 2}, {"Evangelisch-Lutherisch", "lt", 1}, {"Keine", "keine", 11},
         {"Römisch Katholisch", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Evangelisch", "ev", 2}, {"Evangelisch-Lutherisch", "lt", 1}, {"Keine", "keine", 11},
         {"Römisch Katholisch", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Altkatholisch", "ak", 4}, {"Evangelisch", "ev", 2}, {"Evangelisch Lutherisch", "lt", 1},
         {"Keine", "keine", 11}, {"Römisch Katholisch", "rk", 3}, {"Sonstige", "sonstige", 10}},
        {{"Evangelisch", "ev", 2}, {"Evangelisch Lutherisch", "lt", 1}, {"Keine", "keine", 11},
         {"Römisch Katholisch", "rk", 3}, {"Sonstige", "sonstige", 10}},
    };
    return table;
}

} // namespace

// --- incomes

int TTaxConsts::ArbeitnehmerPb(int year)
{
    if (year > 2010)
        return year <= 2021 ? 1000 : year == 2022 ? 1200 : 1230;
    return IstDMJahr(year) ? 2000 : year < 2004 ? 1044 : 920;
}

int TTaxConsts::WkPbKapital() const { return dmOrEuro(m_year, 100, 51); }

int TTaxConsts::Sparerfreibetrag() const
{
    return IstDMJahr(m_year) ? 3000 : m_year < 2004 ? 1550 : 1370;
}

int TTaxConsts::Freibetrag17() const
{
    return IstDMJahr(m_year) ? 20000 : m_year < 2004 ? 10300 : 9060;
}

int TTaxConsts::Grenze17() const
{
    return IstDMJahr(m_year) ? 80000 : m_year < 2004 ? 41000 : 36100;
}

int TTaxConsts::VersorgungsfreibetragMax() const { return dmOrEuro(m_year, 6000, 3072); }

int TTaxConsts::FreibetragLuF() const { return dmOrEuro(m_year, 2000, 670); }

// --- age relief

int TTaxConsts::AltersentlastungJahrgang(int birthYmd)
{
    if (birthYmd <= 0)
        return 0;
    // The 64th year of life ends with the day before the 64th birthday, so a birthday on
    // 1 January completes it in the year before.
    const bool firstOfJanuary = MonthOf(birthYmd) == 1 && DayOf(birthYmd) == 1;
    return YearOf(birthYmd) + (firstOfJanuary ? 64 : 65);
}

double TTaxConsts::AltersentlastungMax(int cohort) const
{
    if (m_year < 2005)
        return IstDMJahr(m_year) ? 3720.0 : 1908.0;
    if (cohort >= 2040)
        return 0.0;
    if (cohort >= 2020)
        return (2040 - cohort) * 38.0;
    if (cohort <= 2005)
        return 1900.0;
    return (2030 - cohort) * 76.0;
}

double TTaxConsts::AltersentlastungProzent(int cohort) const
{
    if (m_year < 2005 || cohort <= 2005)
        return 40.0;
    if (cohort >= 2040)
        return 0.0;
    if (cohort >= 2020)
        return (2040 - cohort) * 0.8;
    return (2020 - cohort) * 1.6 + 16.0;
}

// --- children

int TTaxConsts::GrenzbetragKind() const
{
    switch (m_year) {
    case 2000: return 13500;
    case 2001: return 14040;
    case 2002:
    case 2003: return 7188;
    default: return m_year < 2000 ? 13500 : 7680;
    }
}

int TTaxConsts::Kinderfreibetrag() const { return dmOrEuro(m_year, 3456, 1824); }

int TTaxConsts::KinderfreibetragMonat() const
{
    return int(std::lround(Kinderfreibetrag() / 12.0));
}

int TTaxConsts::Betreuungsfreibetrag() const { return dmOrEuro(m_year, 1512, 1080); }

int TTaxConsts::BetreuungsfreibetragMonat() const
{
    return int(std::lround(Betreuungsfreibetrag() / 12.0));
}

int TTaxConsts::KindergeldMonat(int order) const
{
    if (IstDMJahr(m_year))
        return order <= 2 ? 270 : order == 3 ? 300 : 350;
    return order <= 3 ? 154 : 179;
}

int TTaxConsts::EntlastungAlleinerziehende() const
{
    // Up to 2003 the household allowance, from 2004 the relief for single parents.
    return IstDMJahr(m_year) ? 5616 : m_year < 2004 ? 2340 : 1308;
}

int TTaxConsts::AusbildungFbMonat() const { return dmOrEuro(m_year, 350, 77); }

int TTaxConsts::AusbildungEigeneEinkuenfte() const { return dmOrEuro(m_year, 3600, 1848); }

// --- extraordinary burdens

int TTaxConsts::ZumutbarGrenze1() const { return dmOrEuro(m_year, 30000, 15340); }

int TTaxConsts::ZumutbarGrenze2() const { return dmOrEuro(m_year, 100000, 51130); }

int TTaxConsts::AgbWert52() const { return dmOrEuro(m_year, 100, 52); }

int TTaxConsts::AgbWert77() const { return dmOrEuro(m_year, 150, 77); }

// --- special expenses

int TTaxConsts::SonderausgabenPb(bool joint) const
{
    return dmOrEuro(m_year, 108, 36) * (joint ? 2 : 1);
}

int TTaxConsts::Grundhoechstbetrag(int year, bool joint)
{
    return dmOrEuro(year, 2610, 1334) * (joint ? 2 : 1);
}

int TTaxConsts::HalberHoechstbetrag(bool joint) const
{
    return dmOrEuro(m_year, 1305, 667) * (joint ? 2 : 1);
}

int TTaxConsts::Vorwegabzug(int year, bool joint)
{
    int amount = 0;
    if (IstDMJahr(year))
        amount = 6000;
    else if (year <= 2010)
        amount = 3068;
    else if (year < 2020)
        amount = 300 * (2020 - year);
    return amount * (joint ? 2 : 1);
}

int TTaxConsts::VorsorgepauschaleMax(int year, bool joint)
{
    const int amount = IstDMJahr(year) ? 2214 : year < 2005 ? 1134 : 1500;
    return amount * (joint ? 2 : 1);
}

int TTaxConsts::ParteispendenMax(bool joint) const
{
    return dmOrEuro(m_year, 3000, 1650) * (joint ? 2 : 1);
}

int TTaxConsts::SpendenHalbMax() const { return dmOrEuro(m_year, 1500, 825); }

int TTaxConsts::PflegeversicherungMax() const { return dmOrEuro(m_year, 360, 184); }

int TTaxConsts::UnterhaltGrenze() const { return dmOrEuro(m_year, 27000, 13805); }

int TTaxConsts::AusbildungskostenMax() const
{
    return IstDMJahr(m_year) ? 1800 : m_year < 2004 ? 920 : 4000;
}

int TTaxConsts::AltersvorsorgeMax() const
{
    // The deduction for the subsidised private pension exists from 2002.
    if (IstDMJahr(m_year))
        return 0;
    if (m_year < 2004)
        return 525;
    if (m_year < 2006)
        return 1050;
    if (m_year < 2008)
        return 1575;
    return 2100;
}

int TTaxConsts::StiftungNeuMax() const { return dmOrEuro(m_year, 600000, 307000); }

int TTaxConsts::StiftungAndereMax() const { return dmOrEuro(m_year, 40000, 20450); }

int TTaxConsts::EigenheimEinkGrenze() const { return dmOrEuro(m_year, 120000, 61355); }

int TTaxConsts::BBGRentenversicherung() const
{
    switch (m_year) {
    case 2000: return 103200;
    case 2001: return 104400;
    case 2002: return 54000;
    case 2003: return 61200;
    case 2004: return 61800;
    case 2005: return 62400;
    default: return 63000;
    }
}

double TTaxConsts::BeitragssatzRV() const
{
    switch (m_year) {
    case 2000: return 19.3;
    case 2001:
    case 2002: return 19.1;
    default: return 19.5;
    }
}

double TTaxConsts::AbzugProzentRV(int year)
{
    return year >= 2025 ? 100.0 : 4.0 * year - 8000.0;
}

double TTaxConsts::AbzugProzentBasis(int year)
{
    return year >= 2025 ? 100.0 : 2.0 * year - 3950.0;
}

// --- main computation, capital-forming payments

int TTaxConsts::HaerteausgleichGrenze() const { return dmOrEuro(m_year, 800, 410); }

int TTaxConsts::SparzulageEinkGrenze() const { return dmOrEuro(m_year, 35000, 17900); }

int TTaxConsts::BeteiligungMax() const
{
    return IstDMJahr(m_year) ? 800 : m_year < 2004 ? 408 : 400;
}

int TTaxConsts::BausparSatz() const { return m_year < 2004 ? 10 : 9; }

int TTaxConsts::BausparMax() const
{
    return IstDMJahr(m_year) ? 936 : m_year < 2004 ? 480 : 470;
}

int TableStep(int year)
{
    return year <= 2001 ? 54 : year <= 2003 ? 36 : 1;
}

// --- dates

void TTaxConsts::MonatsName(int month, QString& text)
{
    static const char* const names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    if (month >= 1 && month <= 12)
        text = QString::fromUtf8(names[month - 1]);
}

int TTaxConsts::TageImMonat(int month, int year, int pivot)
{
    if (year >= 0 && year < 100) {
        int century = pivot - pivot % 100;
        if (year < pivot % 100)
            century += 100;
        year += century;
    }
    if (year < 1600 || year > 3999 || month < 1 || month > 12)
        return 0;
    return monthLength(month, year);
}

int TTaxConsts::TageImMonatKurz(int month, int year)
{
    // Gregorian rule, so that 1900 and 2100 get a February of 28 days.
    return monthLength(month, year);
}

int TTaxConsts::DatumAddieren(int date, int days, int months, int years)
{
    int day = DayOf(date);
    int month = MonthOf(date);
    int year = YearOf(date);
    if (years < 0 && -years >= year)
        return 0;
    year += years;

    if (months >= 12 || months <= -12) {
        year += months / 12;
        months %= 12;
    }
    month += months;
    if (month > 12) {
        month -= 12;
        ++year;
    } else if (month <= 0) {
        month += 12;
        --year;
    }

    if (days < 0 && -days >= day) {
        int t = days + day;
        for (;;) {
            if (--month < 1) {
                month = 12;
                --year;
            }
            const int u = monthLength(month, year);
            if (-t <= u) {
                day = u + t;
                break;
            }
            t += u;
        }
    } else {
        day += days;
    }
    for (int len = monthLength(month, year); day > len; len = monthLength(month, year)) {
        day -= len;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return year * 10000 + month * 100 + day;
}

void TTaxConsts::ZeitraumVereinigen(int start1, int end1, int start2, int end2, int& start, int& end)
{
    start = start1 > 0 ? start1 : start2;
    end = end1 > 0 ? end1 : end2;
    if (start1 <= 0 || end1 <= 0 || start2 <= 0 || end2 <= 0)
        return;
    const bool firstEarlier = start1 <= start2;
    const int earlierEnd = firstEarlier ? end1 : end2;
    const int laterStart = firstEarlier ? start2 : start1;
    if (laterStart <= DatumAddieren(earlierEnd, 1, 0, 0)) {
        start = firstEarlier ? start1 : start2;
        end = end1 > end2 ? end1 : end2;
    }
}

// --- rounding

int TTaxConsts::AbrundenEuro(double x)
{
    return toIntClamped(floorDiv100(cents(x)));
}

int TTaxConsts::AufrundenEuro(double x)
{
    const std::int64_t c = cents(x);
    return toIntClamped(floorDiv100(c) + (c % 100 != 0 ? 1 : 0));
}

int TTaxConsts::Religion(int state, int index, QString& code, QString& name)
{
    const auto& table = religionTable();
    if (state < 0 || state >= int(table.size()) || index < 0 || index >= int(table[size_t(state)].size())) {
        code.clear();
        name.clear();
        return 11;
    }
    const ReligionEntry& e = table[size_t(state)][size_t(index)];
    code = QString::fromUtf8(e.code);
    name = QString::fromUtf8(e.name);
    return e.number;
}

QString EuroSymbol()
{
    return QString(QChar(0x20AC));
}

} // namespace px::taxcalc
