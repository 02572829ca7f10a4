// 100,000 MT940 transactions of 20 accounts in one ModernCash folder imported through the ModernCash
// import (full purpose decoding of ?20-?29 and ?60-?63, names with umlauts from code page 850,
// opening balances, the duplicate rule on overlapping files, running balances), beside a plain C
// floor that scans the same files for :61: and :86: and inserts the same accounts, payees and booking
// rows (with their running balances) in one transaction on a copy of the same empty file; a second line runs the booking rules over the
// imported rows. Then the evaluation by category and month over those bookings beside the raw
// GROUP BY of the kept month sums it reads on the same file (same groups and columns).
#define SQLITE_HAS_CODEC 1
#include "base/NumberDate.h"
#include "bookings/commands/uBuchungenMassen.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uEntities.h"
#include "exchange/moderncash/uImportModernCash.h"
#include "exchange/mt940/uMT940.h"
#include "platform/CodePage.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

using namespace px;
using namespace px::exchange;

namespace {

const int kAnzahl = bench::Size(100000, 400);
constexpr int kKonten = 20, kDateien = 5;
const int kJeDatei = kAnzahl / (kKonten * kDateien);

void Schreibe(const QString& pfad, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) {
        px::bench::DruckIn(stderr, "ERROR OCCURRED: cannot write %s\n", qPrintable(pfad));
        std::exit(1);
    }
}

QByteArray Yymmdd(const QDate& d) { return d.toString(QStringLiteral("yyMMdd")).toLatin1(); }
QByteArray Betrag(qint64 c) { return QByteArray::number(c / 100) + ',' + QByteArray::number(c % 100).rightJustified(2, '0'); }

// One turnover: a day, an amount, a structured purpose with every line and a name with umlauts.
QByteArray Umsatz(const QDate& tag, qint64 cents, int i)
{
    QByteArray b = ":61:" + Yymmdd(tag) + (cents < 0 ? "D" : "C") + Betrag(cents < 0 ? -cents : cents) + "NTRFNONREF\r\n:86:";
    b += cents < 0 ? "005?00LASTSCHRIFT?100815" : "051?00GUTSCHRIFT?100815";
    for (int z = 0; z < 10; ++z)
        b += "?2" + QByteArray::number(z) + "RECHNUNG " + QByteArray::number(i) + " ZEILE " + QByteArray::number(z);
    b += "\r\n?30" + QByteArray::number(10020030 + i % 7) + "?31" + QByteArray::number(1000000 + i % 500);
    b += "?32M\x9aLLER \x8eRZTE \x99L STRA\xe1" "E?33" + QByteArray::number(i % 500);
    for (int z = 0; z < 4; ++z)
        b += "?6" + QByteArray::number(z) + "WEITERE ZEILE " + QByteArray::number(z);
    return b + "\r\n";
}

// The folder: 20 accounts, each with five files; a file starts on the day its predecessor ended and
// repeats that day's last turnover, which the duplicate rule leaves out.
QString Ordner(const QString& basis)
{
    const QString o = basis + QStringLiteral("/mc");
    QByteArray konten(256, '\0');
    std::memcpy(konten.data(), "Omikron", 7);
    int n = 0;
    for (int k = 0; k < kKonten; ++k) {
        QByteArray s(256, '\0');
        const QByteArray nr = QByteArray::number(7000000 + k), name = "MC Konto " + QByteArray::number(k);
        std::memcpy(s.data() + 13, "Familie Muster", 14);
        std::memcpy(s.data() + 48, name.constData(), size_t(name.size()));
        std::memcpy(s.data() + 137, "EUR", 3);
        std::memcpy(s.data() + 140, "10020030 ", 9);
        std::memcpy(s.data() + 152, (nr + ' ').constData(), size_t(nr.size() + 1));
        konten += s;
        qint64 saldo = 100000;
        QDate tag(2005, 1, 3);
        QByteArray letzter;
        qint64 letzterBetrag = 0;
        for (int d = 0; d < kDateien; ++d) {
            QByteArray f = ":20:STARTUMS\r\n:25:10020030/" + nr + "\r\n:28C:" + QByteArray::number(d + 1) + "\r\n:60F:C" + Yymmdd(tag) + "EUR" +
                           Betrag(saldo) + "\r\n";
            qint64 summe = 0;
            if (!letzter.isEmpty()) {
                f += letzter;
                summe += letzterBetrag;
            }
            for (int i = 0; i < kJeDatei; ++i, ++n) {
                if (i > 0 && i % 40 == 0)
                    tag = tag.addDays(1);
                const qint64 c = (n * 7919) % 20001 - 10000;
                letzter = Umsatz(tag, c, n);
                letzterBetrag = c;
                f += letzter;
                summe += c;
            }
            // The repeated turnover belongs to the previous statement's balance already.
            const qint64 start = saldo - (d > 0 ? 0 : 0);
            saldo = start + summe;
            f += ":62F:" + QByteArray(saldo < 0 ? "D" : "C") + Yymmdd(tag) + "EUR" + Betrag(saldo < 0 ? -saldo : saldo) + "\r\n-\r\n";
            Schreibe(o + QStringLiteral("/ZVLDAA%1%2.STA").arg(k, 2, 10, QLatin1Char('0')).arg(d), f);
            // The next file's opening balance is that of the start of the overlap day.
            saldo -= letzterBetrag;
        }
    }
    Schreibe(o + QStringLiteral("/Dat/Konto.ZDB"), konten);
    return o;
}

// Days since 30.12.1899 of a YYMMDD text, by the civil calendar.
double Tagnummer(const char* p)
{
    const int y = 2000 + (p[0] - '0') * 10 + (p[1] - '0'), m = (p[2] - '0') * 10 + (p[3] - '0'), d = (p[4] - '0') * 10 + (p[5] - '0');
    const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    return double(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045 - 2415019);
}

// The floor: files split with memchr, :61: and :86: converted, the accounts, a payee row for each
// new name and the booking rows inserted through prepared statements in one transaction on the
// program's journal and cache (the schema's triggers keep the month sums), then the running balances
// and the accounts' balances.
double Boden(const QString& datei, const QString& ordner, int& zeilen)
{
    sqlite3* db = bench::OeffneRoh(datei);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY; PRAGMA cache_size=-262144", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "SELECT Count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int k = 0; k < kKonten; ++k)
        bench::Pruefe(sqlite3_exec(db,
                                   ("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand, BLZ, Kontonummer) "
                                    "VALUES (" +
                                    std::to_string(k + 1) + ", 'MC Konto " + std::to_string(k) + "', 101, 'EUR', 0, 0, '10020030', '" +
                                    std::to_string(7000000 + k) + "')")
                                       .c_str(),
                                   nullptr, nullptr, nullptr),
                      db);
    sqlite3_stmt* adr = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Adressen (AdressID, SpeichernUnter, BLZ1, Kontonummer1, Inhaber) VALUES (?1, ?2, ?3, ?4, 0)",
                                     -1, &adr, nullptr),
                  db);
    int adrId = 0;
    {
        sqlite3_stmt* m = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, "SELECT IFNULL(Max(AdressID), 0) FROM Adressen", -1, &m, nullptr), db);
        sqlite3_step(m);
        adrId = sqlite3_column_int(m, 0);
        sqlite3_finalize(m);
    }
    // The rows as the program stores them: every column it writes, names in UTF-8, the payee's key and
    // the seconds that keep the order of an account's day.
    sqlite3_stmt* ins = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "INSERT INTO Buchung (BuchungID, KontoID, Empfaenger, EmpfBLZ, EmpfKontonummer, Verwendungszweck1bis8, "
                                     "Verwendungszweck9bis16, Valuta, Buchungsdatum, BetragEUR, Inhaberkontoname, Art, EmpfAdressID, Standort, SplittID, "
                                     "Waehrung, Kurs, MwstSatz, Status, KategorieID1, KategorieID2, KategorieID3, KategorieID4, KategorieID5, "
                                     "Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, GegenkontoID, ZAst, SolZ, Stand, changed) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, ?9, ?10, ?11, ?12, 3, 0, 'EUR', 0.0, 0.0, 0, 0, 0, 0, 0, 0, "
                                     "'Keine', 'Keine', 'Keine', 'Keine', 'Keine', 0, 0.0, 0.0, 0.0, 0)",
                                     -1, &ins, nullptr),
                  db);
    // Code page 850 to UTF-8, one table for the upper half.
    std::string cp850[128];
    for (int c = 0; c < 128; ++c)
        cp850[c] = platform::decode(QByteArray(1, char(128 + c)), platform::CodePage::Cp850).toStdString();
    auto utf8 = [&](std::string& t) {
        std::string r;
        r.reserve(t.size() + 8);
        for (const char ch : t)
            if (static_cast<unsigned char>(ch) < 128)
                r += ch;
            else
                r += cp850[static_cast<unsigned char>(ch) - 128];
        t.swap(r);
    };
    auto ohneEnde = [](std::string& t) {
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
    };
    std::unordered_map<std::string, int> empfIds;
    std::unordered_map<long long, int> tagesZahl;
    std::string kontoname;
    auto zeit = [&](int konto, double tag) {
        const int k = tagesZahl[(static_cast<long long>(konto) << 32) | static_cast<long long>(tag)]++;
        return tag + (1 + 2 * k) / 86400.0;
    };
    int id = 0;
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("ZVLDAA*.STA")}, QDir::Files, QDir::Name);
    // The turnovers of the previous file's last day, which the next file of the account repeats.
    std::vector<std::string> letzterTag;
    double letztesDatum = 0;
    for (int fi = 0; fi < dateien.size(); ++fi) {
        QFile f(QDir(ordner).filePath(dateien[fi]));
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        const int konto = fi / kDateien + 1;
        const bool erste = fi % kDateien == 0;
        if (erste) {
            letzterTag.clear();
            letztesDatum = 0;
            kontoname = "MC Konto " + std::to_string(konto - 1);
        }
        std::string roh;
        const char* p = b.constData();
        const char* ende = p + b.size();
        double datum = 0, betrag = 0;
        std::string feld;
        auto einfuegen = [&] {
            // A turnover of the overlap day that the previous file held is left out.
            if (datum == letztesDatum) {
                for (auto it = letzterTag.begin(); it != letzterTag.end(); ++it)
                    if (*it == roh + feld) {
                        letzterTag.erase(it);
                        return;
                    }
            }
            // Purpose, name, bank code and account from the :86: subfields.
            std::string z1, z2, name, blz, nr;
            int zeile = 0;
            for (size_t i = 0; i + 2 < feld.size(); ++i) {
                if (feld[i] != '?')
                    continue;
                const int code = (feld[i + 1] - '0') * 10 + (feld[i + 2] - '0');
                size_t e = feld.find('?', i + 3);
                if (e == std::string::npos)
                    e = feld.size();
                const std::string w = feld.substr(i + 3, e - i - 3);
                if ((code >= 20 && code <= 29) || (code >= 60 && code <= 63)) {
                    std::string& z = zeile < 8 ? z1 : z2;
                    z += w;
                    z.append(w.size() < 27 ? 27 - w.size() : 0, ' ');
                    ++zeile;
                } else if (code == 32 || code == 33) {
                    name += w;
                } else if (code == 30) {
                    blz = w;
                } else if (code == 31) {
                    nr = w;
                }
                i = e - 1;
            }
            utf8(name);
            ohneEnde(z1);
            ohneEnde(z2);
            auto [neuer, neu] = empfIds.try_emplace(name, 0);
            if (neu) {
                neuer->second = ++adrId;
                sqlite3_bind_int(adr, 1, adrId);
                sqlite3_bind_text(adr, 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(adr, 3, blz.data(), int(blz.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(adr, 4, nr.data(), int(nr.size()), SQLITE_TRANSIENT);
                bench::Pruefe(sqlite3_step(adr), db);
                sqlite3_reset(adr);
            }
            const int empfId = neuer->second;
            sqlite3_bind_int(ins, 1, ++id);
            sqlite3_bind_int(ins, 2, konto);
            sqlite3_bind_text(ins, 3, name.data(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, blz.data(), int(blz.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 5, nr.data(), int(nr.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 6, z1.data(), int(z1.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 7, z2.data(), int(z2.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 8, zeit(konto, datum));
            sqlite3_bind_double(ins, 9, betrag);
            sqlite3_bind_text(ins, 10, kontoname.data(), int(kontoname.size()), SQLITE_STATIC);
            sqlite3_bind_int(ins, 11, 0);
            sqlite3_bind_int(ins, 12, empfId);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        };
        bool in86 = false;
        while (p < ende) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
            if (!nl)
                nl = ende;
            const char* e = nl > p && nl[-1] == '\r' ? nl - 1 : nl;
            if (e - p > 4 && std::memcmp(p, ":61:", 4) == 0) {
                if (in86)
                    einfuegen();
                in86 = false;
                datum = Tagnummer(p + 4);
                const bool soll = p[10] == 'D';
                roh.assign(p, e);
                std::string t(p + 11, e);
                t = t.substr(0, t.find('N'));
                for (char& c : t)
                    if (c == ',')
                        c = '.';
                betrag = px::bench::Wert(t.c_str()) * (soll ? -1 : 1);
            } else if (e - p > 4 && std::memcmp(p, ":86:", 4) == 0) {
                feld.assign(p + 4, e);
                in86 = true;
            } else if (in86 && p < e && *p != ':') {
                feld.append(p, e);
            } else if (in86) {
                einfuegen();
                in86 = false;
            } else if (erste && e - p > 5 && std::memcmp(p, ":60F:", 5) == 0) {
                // The opening balance of the account's first file.
                const std::string t(p + 15, e);
                std::string w = t;
                for (char& c : w)
                    if (c == ',')
                        c = '.';
                const double tag = Tagnummer(p + 6);
                static const char kEroeffnung[] = "Eröffnungssaldo";
                sqlite3_bind_int(ins, 1, ++id);
                sqlite3_bind_int(ins, 2, konto);
                for (int k = 3; k <= 5; ++k)
                    sqlite3_bind_null(ins, k);
                sqlite3_bind_text(ins, 6, kEroeffnung, -1, SQLITE_STATIC);
                sqlite3_bind_null(ins, 7);
                sqlite3_bind_double(ins, 8, zeit(konto, tag));
                sqlite3_bind_double(ins, 9, px::bench::Wert(w.c_str()) * (p[5] == 'D' ? -1 : 1));
                sqlite3_bind_text(ins, 10, kontoname.data(), int(kontoname.size()), SQLITE_STATIC);
                sqlite3_bind_int(ins, 11, 4);
                sqlite3_bind_int(ins, 12, 0);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
            p = nl + 1;
        }
        if (in86)
            einfuegen();
        // This file's last day for the next file of the account.
        letzterTag.clear();
        letztesDatum = datum;
        const char* q = b.constData();
        std::string r61;
        std::string r86;
        bool i86 = false;
        auto merke = [&] {
            if (i86)
                letzterTag.push_back(r61 + r86);
            i86 = false;
        };
        while (q < ende) {
            const char* nl = static_cast<const char*>(std::memchr(q, '\n', size_t(ende - q)));
            if (!nl)
                nl = ende;
            const char* e = nl > q && nl[-1] == '\r' ? nl - 1 : nl;
            if (e - q > 4 && std::memcmp(q, ":61:", 4) == 0) {
                merke();
                if (Yymmdd(dateFromDayNumber(datum)) == QByteArray(q + 4, 6))
                    r61.assign(q, e);
                else
                    r61.clear();
            } else if (e - q > 4 && std::memcmp(q, ":86:", 4) == 0) {
                r86.assign(q + 4, e);
                i86 = !r61.empty();
            } else if (i86 && q < e && *q != ':') {
                r86.append(q, e);
            } else {
                merke();
            }
            q = nl + 1;
        }
        merke();
    }
    sqlite3_finalize(ins);
    sqlite3_finalize(adr);
    bench::LaufendeStaende(db);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    zeilen = id;
    sqlite3_close(db);
    return double(t.nsecsElapsed()) / 1e6;
}

// What an import leaves in a file, to set the program's beside the floor's.
std::string Stand(const QString& datei)
{
    sqlite3* db = bench::OeffneRoh(datei);
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "SELECT Count(*), Sum(CAST(Round(BetragEUR * 100) AS INTEGER)), Count(DISTINCT Empfaenger), "
                                     "(SELECT Count(*) FROM Adressen WHERE AdressID IN (SELECT EmpfAdressID FROM Buchung)), "
                                     "(SELECT Count(*) FROM KontoIntern), (SELECT Sum(CAST(Round(Kontostand * 100) AS INTEGER)) FROM KontoIntern), "
                                     "Sum(CAST(Round(Stand * 100) AS INTEGER)) FROM Buchung",
                                     -1, &st, nullptr),
                  db);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 7; ++c) {
            const unsigned char* v = sqlite3_column_text(st, c);
            out += (v ? reinterpret_cast<const char*>(v) : "NULL") + std::string(c < 6 ? "|" : "");
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

int Zahl(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

double Importiere(const QString& datei, const QString& ordner, bool regeln, int& gebucht)
{
    if (!OpenDatenbank(datei, QString(), true)) {
        px::bench::DruckIn(stderr, "ERROR OCCURRED: cannot open %s\n", qPrintable(datei));
        std::exit(1);
    }
    QElapsedTimer t;
    t.start();
    const TMCErgebnis e = ImportModernCash(ordner, TMCFragen{}, QDateTime(QDate(2006, 1, 1), QTime(10, 0)));
    if (regeln) {
        for (int k = 1; k <= kKonten + 1; ++k) {
            QList<int> ids;
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(QStringLiteral("SELECT BuchungID FROM Buchung WHERE KontoID=%1").arg(k));
            q->Open();
            for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
                ids << ds->Field(0).AsInteger();
            if (!ids.isEmpty())
                bookings::RegelnAnwenden(ids, k);
        }
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    gebucht = e.buchungen;
    if (!e.meldungen.isEmpty())
        px::bench::DruckIn(stderr, "ERROR OCCURRED: %s\n", qPrintable(e.meldungen.first()));
    return ms;
}

// The evaluation by category and month through the report object, and the raw GROUP BY: each row's
// month, category, amount, income and expense in cents, in the order shown.
using Gruppen = std::vector<std::array<qint64, 5>>;

// Each side runs this often on its open file, its statement prepared anew each time; the median is
// its figure, so that one slow run on a loaded machine does not make the ratio.
constexpr int kAuswertungen = 25;

// The first run of each side, printed beside the medians: its statements are new to the file.
double g_ersterLauf = 0, g_ersterLaufRoh = 0;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Auswertung(Gruppen& gruppen)
{
    auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    b->New();
    const int id = b->GetID();
    b->SetBerichtTitel(QStringLiteral("Ausgaben nach Kategorie im Monatsvergleich"));
    b->SetBerichtTyp(1);
    b->SetHorizontal(9);
    b->SetHorizontal2(3);
    b->SetBetragEinAus(1);
    b->SetZeitraum(0);
    b->SetSort(QString());
    b->Post();
    std::vector<double> ms;
    for (int lauf = 0; lauf < kAuswertungen; ++lauf) {
        QElapsedTimer t;
        t.start();
        TBerichtFilter f;
        b->BuildFilterSql(id, f);
        b->Seek(id);
        TVXDataSet* ds = b->QtBericht(f, 0, b->GetBetragEinAus(), b->GetHorizontal2(), b->GetHorizontal());
        Gruppen g;
        for (int r = 0; r < ds->RecordCount(); ++r) {
            ds->MoveTo(r);
            g.push_back({std::llround(ds->FieldByName(QStringLiteral("Datum")).AsFloat()), ds->FieldByName(QStringLiteral("KategorieID1")).AsInteger(),
                         std::llround(ds->FieldByName(QStringLiteral("SumBetragEUR")).AsFloat() * 100),
                         std::llround(ds->FieldByName(QStringLiteral("Einnahmen")).AsFloat() * 100),
                         std::llround(ds->FieldByName(QStringLiteral("Ausgaben")).AsFloat() * 100)});
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        gruppen = std::move(g);
    }
    g_ersterLauf = ms.front();
    return Median(ms);
}

double RohAuswertung(const QString& datei, Gruppen& gruppen)
{
    sqlite3* db = bench::OeffneRoh(datei);
    // The key is derived on the first read; both sides time the query on an open file.
    sqlite3_exec(db, "SELECT Count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The same groups from the kept month sums the evaluation reads, in one plain GROUP BY: the
    // expenses of the internal accounts but the credit cards, of every category but transfers.
    const char* sql =
        "SELECT s.Monat, s.KategorieID1, SUM(-s.Betrag), SUM(CASE WHEN s.Betrag > 0 THEN s.Betrag ELSE 0 END), "
        "SUM(CASE WHEN s.Betrag < 0 THEN -s.Betrag ELSE 0 END), k.SortierID, CASE WHEN s.KategorieID1 = 0 THEN 'Keine' ELSE s.Kategorie1 END "
        "FROM BuchungMonatSumme s LEFT JOIN Kategorie k ON k.KategorieID = s.KategorieID1 "
        "WHERE s.KontoID IN (SELECT KontoID FROM KontoIntern WHERE Kontotyp <> 601) AND s.KategorieID1 <> 1 "
        "AND s.Vorzeichen < 0 AND s.Standort > 1 AND s.Monat <> -1 "
        "GROUP BY s.Monat, s.KategorieID1, k.SortierID, 7 COLLATE JETNOCASE ORDER BY MIN(s.MinValuta)";
    std::vector<double> ms;
    for (int lauf = 0; lauf < kAuswertungen; ++lauf) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        Gruppen g;
        while (sqlite3_step(st) == SQLITE_ROW)
            g.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3),
                         sqlite3_column_int64(st, 4)});
        sqlite3_finalize(st);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        gruppen = std::move(g);
    }
    g_ersterLaufRoh = ms.front();
    sqlite3_close(db);
    return Median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    const QString leer = dir.filePath(QStringLiteral("leer.pxd"));
    // Opened once, so that every copy, the floor's too, has the schema the program works on.
    if (!CreateDatenbank(leer, QString()) || !OpenDatenbank(leer, QString(), true))
        return 1;
    CloseDatenbank();
    const QString ordner = Ordner(dir.path());
    auto kopie = [&](const char* name) {
        const QString z = dir.filePath(QLatin1String(name));
        QFile::copy(leer, z);
        return z;
    };
    const int erwartet = kKonten * kDateien * kJeDatei;
    int fehler = 0;

    int gebucht = 0;
    const QString a = kopie("import.pxd");
    const double importMs = Importiere(a, ordner, false, gebucht);
    if (gebucht != erwartet) {
        px::bench::DruckIn(stderr, "ERROR OCCURRED: %d of %d turnovers booked\n", gebucht, erwartet);
        fehler = 1;
    }
    Gruppen gruppen, gruppenRoh;
    const double auswMs = Auswertung(gruppen);
    const int buchungen = Zahl(QStringLiteral("SELECT Count(*) FROM Buchung"));
    CloseDatenbank();
    const double rohAuswMs = RohAuswertung(a, gruppenRoh);
    const auto cent = [](const Gruppen& g) {
        qint64 c = 0;
        for (const auto& z : g)
            c += z[2];
        return c;
    };
    ziele.Ergebnis("ModernCash evaluation", !gruppen.empty() && gruppen == gruppenRoh,
                   QStringLiteral("%1 groups, raw %2; %3 cents, raw %4").arg(gruppen.size()).arg(gruppenRoh.size()).arg(cent(gruppen)).arg(cent(gruppenRoh)).toStdString());

    int gebuchtR = 0;
    const QString r = kopie("regeln.pxd");
    const double regelnMs = Importiere(r, ordner, true, gebuchtR);
    CloseDatenbank();

    int zeilen = 0;
    const QString bodenDatei = kopie("boden.pxd");
    const double boden = Boden(bodenDatei, ordner, zeilen);
    const std::string standProgramm = Stand(a), standBoden = Stand(bodenDatei);
    ziele.Ergebnis("ModernCash import", standProgramm == standBoden,
                   "bookings|cents|payee names|payees|accounts|balances|running balances: " + standProgramm + " beside the floor's " + standBoden);
    // The reader's share: every file read and parsed as the import reads it.
    QElapsedTimer lt;
    lt.start();
    int gelesen = 0;
    for (const QString& name : QDir(ordner).entryList({QStringLiteral("ZVLDAA*.STA")}, QDir::Files, QDir::Name)) {
        QFile f(QDir(ordner).filePath(name));
        f.open(QIODevice::ReadOnly);
        gelesen += LiesMT940(f.readAll()).Umsatzzahl();
    }
    const double lesenMs = double(lt.nsecsElapsed()) / 1e6;
    px::bench::Druck("ModernCash import of %d MT940 transactions (%d accounts, %d rows with opening balances): %.0f ms; C floor %.0f ms (%d rows); "
                "ratio %.2f (within 2x)\n",
                erwartet, kKonten, buchungen, importMs, boden, zeilen, importMs / boden);
    px::bench::Druck("  with the booking rules over the imported rows: %.0f ms; ratio %.2f\n", regelnMs, regelnMs / boden);
    px::bench::Druck("  of it the MT940 reader alone: %.0f ms (%d transactions)\n", lesenMs, gelesen);
    px::bench::Druck("Evaluation by category and month over them: %.1f ms (%d groups); raw GROUP BY %.1f ms; ratio %.2f (within 2x); medians of %d runs, the first %.1f / %.1f ms\n", auswMs, int(gruppen.size()),
                rohAuswMs, auswMs / rohAuswMs, kAuswertungen, g_ersterLauf, g_ersterLaufRoh);
    ziele.Ergebnis("ModernCash import", fehler == 0);
    ziele.Verhaeltnis("ModernCash import of " + std::to_string(erwartet) + " transactions", importMs, boden, 2);
    ziele.Verhaeltnis("ModernCash evaluation by category and month", auswMs, rohAuswMs, 2);
    return ziele.Ende();
}
