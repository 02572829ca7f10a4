// 100,000 transactions imported into one account from a QIF file, from a CSV file and from an MT940
// statement file (a ModernCash folder of one account, a statement a day), each beside two plain C
// floors: the file parsed in a plain loop (split with memchr, dates, amounts and purpose fields
// converted) and the same rows inserted into the program's schema (payees, categories, bookings, their
// month sums and search texts, the running balances) in one transaction on a copy of the same empty
// file, with the page cache the program's connection has; the ratio is against their sum, and both
// files must hold the same result. The import's path is the program's: payee lookup and creation,
// categories, every booking through the booking object, the running balances and the account's
// balance at the end. Then each import's peak memory, in a process of its own, at 100,000 and at a
// million transactions of every format.
#define SQLITE_HAS_CODEC 1
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uEntities.h"
#include "exchange/common/uImportLauf.h"
#include "exchange/csvimport/uCSVImport.h"
#include "exchange/moderncash/uImportModernCash.h"
#include "platform/CodePage.h"
#include "exchange/qif/uImportWriteQIF.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

using namespace px;
using namespace px::exchange;

namespace {

const int kAnzahl = bench::Size(100000, 300);

int Tag(int i, int von = 38000) { return von + (i * 7) % 1095; }
qint64 Cents(int i) { return ((i * 7919) % 40001) - 20000; }
QString Empf(int i) { return QStringLiteral("Empfänger %1").arg(i % 500); }
QString Kat(int i) { return QStringLiteral("Haupt %1:Unter %2").arg(i % 12).arg(i % 30); }
QString Datum(int i, int von = 38000) { return formatDate(double(Tag(i, von))); }
QString Betrag(int i)
{
    const qint64 c = Cents(i), a = c < 0 ? -c : c;
    return QStringLiteral("%1%2,%3").arg(c < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

void Schreibe(const QString& datei, const QString& text)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(datei));
        std::exit(1);
    }
    f.write(text.toUtf8());
}

// A booking row as the floors hold it between parsing and inserting.
struct TRoh {
    double datum = 0, betrag = 0;
    int art = 7;
    std::string empf, zweck1, zweck2, kat, blz, nr;
};

enum class Form { Qif, Csv, Mt940 };

// Days since 30.12.1899 by the civil calendar.
double Tagnummer(int y, int m, int d)
{
    const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    return double(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045 - 2415019);
}
double DatumVon(const char* s) { return Tagnummer(std::atoi(s + 6), std::atoi(s + 3), std::atoi(s)); }
double Yymmdd(const char* p)
{
    return Tagnummer(2000 + (p[0] - '0') * 10 + (p[1] - '0'), (p[2] - '0') * 10 + (p[3] - '0'), (p[4] - '0') * 10 + (p[5] - '0'));
}
// "-1234,56" (or with a point) as euros, read digit by digit: no locale decides the separator.
double BetragVon(const char* s, const char* e)
{
    bool minus = false;
    if (s < e && (*s == '-' || *s == '+'))
        minus = *s++ == '-';
    long long cents = 0;
    int nach = -1;
    for (; s < e; ++s) {
        if (*s >= '0' && *s <= '9') {
            if (nach >= 2)
                break;
            cents = cents * 10 + (*s - '0');
            if (nach >= 0)
                ++nach;
        } else if ((*s == ',' || *s == '.') && nach < 0) {
            nach = 0;
        } else {
            break;
        }
    }
    for (nach = std::max(nach, 0); nach < 2; ++nach)
        cents *= 10;
    return double(minus ? -cents : cents) / 100.0;
}

// The parse floor: the file split with memchr, dates, amounts and fields converted into rows.
std::vector<TRoh> Parse(const QString& pfad, Form form)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    std::vector<TRoh> rows;
    rows.reserve(size_t(kAnzahl) + 1);
    const char* p = b.constData();
    const char* ende = p + b.size();
    TRoh r;
    // Code page 850 to UTF-8 for the names of MT940, one table for the upper half.
    std::string cp850[128];
    if (form == Form::Mt940)
        for (int c = 0; c < 128; ++c)
            cp850[c] = platform::decode(QByteArray(1, char(128 + c)), platform::CodePage::Cp850).toStdString();
    std::string feld;
    bool in86 = false, eroeffnet = false;
    auto umsatz = [&] {
        // Purpose lines of 27 characters, name, bank code and account from the :86: subfields.
        int zeile = 0;
        for (size_t i = 0; i + 2 < feld.size(); ++i) {
            if (feld[i] != '?')
                continue;
            const int code = (feld[i + 1] - '0') * 10 + (feld[i + 2] - '0');
            size_t e = feld.find('?', i + 3);
            if (e == std::string::npos)
                e = feld.size();
            const char* w = feld.data() + i + 3;
            const size_t n = e - i - 3;
            if ((code >= 20 && code <= 29) || (code >= 60 && code <= 63)) {
                std::string& z = zeile < 8 ? r.zweck1 : r.zweck2;
                z.append(w, n);
                z.append(n < 27 ? 27 - n : 0, ' ');
                ++zeile;
            } else if (code == 32 || code == 33) {
                for (size_t k = 0; k < n; ++k)
                    if (static_cast<unsigned char>(w[k]) < 128)
                        r.empf += w[k];
                    else
                        r.empf += cp850[static_cast<unsigned char>(w[k]) - 128];
            } else if (code == 30) {
                r.blz.assign(w, n);
            } else if (code == 31) {
                r.nr.assign(w, n);
            }
            i = e - 1;
        }
        for (std::string* z : {&r.zweck1, &r.zweck2})
            while (!z->empty() && z->back() == ' ')
                z->pop_back();
        rows.push_back(std::move(r));
        r = TRoh();
        in86 = false;
    };
    while (p < ende) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
        if (!nl)
            nl = ende;
        const char* e = nl > p && nl[-1] == '\r' ? nl - 1 : nl;
        if (form == Form::Csv) {
            const char* fd[6];
            const char* q = p;
            int n = 0;
            while (n < 6 && q < e) {
                fd[n++] = q;
                const char* s = static_cast<const char*>(std::memchr(q, ';', size_t(e - q)));
                q = s ? s + 1 : e;
            }
            if (n == 6 && p[0] >= '0' && p[0] <= '9') {
                r.datum = DatumVon(fd[0]);
                r.betrag = BetragVon(fd[2], fd[3] - 1);
                r.zweck1.assign(fd[4], fd[5] - 1);
                r.empf.assign(fd[5], e);
                r.art = 9;
                rows.push_back(std::move(r));
                r = TRoh();
            }
        } else if (form == Form::Qif) {
            switch (*p) {
            case 'D': r.datum = DatumVon(p + 1); break;
            case 'T': r.betrag = BetragVon(p + 1, e); break;
            case 'P': r.empf.assign(p + 1, e); break;
            case 'M': r.zweck1.assign(p + 1, e); break;
            case 'L': r.kat.assign(p + 1, e); break;
            case '^':
                rows.push_back(std::move(r));
                r = TRoh();
                break;
            default: break;
            }
        } else if (e - p > 4 && std::memcmp(p, ":61:", 4) == 0) {
            if (in86)
                umsatz();
            r.datum = Yymmdd(p + 4);
            const char* n = static_cast<const char*>(std::memchr(p + 11, 'N', size_t(e - p - 11)));
            r.betrag = BetragVon(p + 11, n ? n : e) * (p[10] == 'D' ? -1 : 1);
            r.art = 0;
        } else if (e - p > 4 && std::memcmp(p, ":86:", 4) == 0) {
            feld.assign(p + 4, e);
            in86 = true;
        } else if (in86 && p < e && *p != ':') {
            feld.append(p, e);
        } else {
            if (in86)
                umsatz();
            if (!eroeffnet && e - p > 5 && std::memcmp(p, ":60F:", 5) == 0) {
                // The account's opening balance.
                TRoh o;
                o.datum = Yymmdd(p + 6);
                o.betrag = BetragVon(p + 15, e) * (p[5] == 'D' ? -1 : 1);
                o.art = 4;
                o.zweck1 = "Eröffnungssaldo";
                rows.push_back(std::move(o));
                eroeffnet = true;
            }
        }
        p = nl + 1;
    }
    if (in86)
        umsatz();
    return rows;
}

// The insert floor: the rows as the program stores them into its own schema, every column it writes,
// a payee row for each new name and a category row for each new category (its life area above it),
// the offsets that keep the order of a day's bookings, through prepared statements in one transaction
// on the program's journal and cache; the bookings' insert triggers are taken away for the batch and
// the month sums and search texts of the new rows written in one statement each, as a large batch
// does; then the running balances and the account's balance. cacheKib: the page cache, in KiB.
double Einfuegen(const QString& datei, const std::vector<TRoh>& rows, int konto, const char* kontoname, qint64 cacheKib)
{
    sqlite3* db = bench::OeffneRoh(datei);
    // The program's journal, sync and temporary store, and the page cache given.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("PRAGMA cache_size=-" + std::to_string(cacheKib)).c_str(), nullptr, nullptr, nullptr);
    // The key is derived on the first read; the floor times the inserts on an open file.
    sqlite3_exec(db, "SELECT Count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const bench::TEinfuegeAusloeser ausloeser = bench::EinfuegeTriggerAb(db);
    auto prep = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        bench::Pruefe(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
        return st;
    };
    auto hoechste = [&](const char* sql) {
        sqlite3_stmt* st = prep(sql);
        sqlite3_step(st);
        const int v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return v;
    };
    int adrId = hoechste("SELECT IFNULL(Max(AdressID), 0) FROM Adressen");
    int katNeu = std::max(hoechste("SELECT IFNULL(Max(KategorieID), 0) FROM Kategorie"), 399);
    sqlite3_stmt* adr = prep("INSERT INTO Adressen (AdressID, SpeichernUnter, BLZ1, Kontonummer1, Inhaber) VALUES (?1, ?2, ?3, ?4, 0)");
    sqlite3_stmt* kat = prep("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, MwstSatz) VALUES (?1, ?2, 1, ?3, 0)");
    sqlite3_stmt* ins = prep("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, Waehrung, Kurs, "
                             "Empfaenger, EmpfAdressID, EmpfBLZ, EmpfKontonummer, Verwendungszweck1bis8, Verwendungszweck9bis16, Vorgang, Art, "
                             "KategorieID1, KategorieID2, KategorieID3, KategorieID4, KategorieID5, Kategorie1, Kategorie2, Kategorie3, "
                             "Kategorie4, Kategorie5, Standort, Status, SplittID, GegenkontoID, MwstSatz, ZAst, SolZ, Stand, changed) VALUES "
                             "(?1, ?2, ?3, ?4, ?4, ?5, 'EUR', 0.0, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, 0, 0, 0, 0, ?15, 'Keine', 'Keine', "
                             "'Keine', 'Keine', 3, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0)");
    std::unordered_map<std::string, int> empfIds, katIds;
    std::unordered_map<long long, int> tagesZahl;
    int id = 0;
    auto text = [](sqlite3_stmt* st, int i, const std::string& s) {
        if (s.empty())
            sqlite3_bind_null(st, i);
        else
            sqlite3_bind_text(st, i, s.data(), int(s.size()), SQLITE_STATIC);
    };
    auto kategorie = [&](const std::string& name, int oben, const std::string& schluessel) {
        auto [it, neu] = katIds.try_emplace(schluessel, 0);
        if (neu) {
            it->second = ++katNeu;
            sqlite3_bind_int(kat, 1, it->second);
            sqlite3_bind_int(kat, 2, oben);
            text(kat, 3, name);
            bench::Pruefe(sqlite3_step(kat), db);
            sqlite3_reset(kat);
        }
        return it->second;
    };
    for (const TRoh& r : rows) {
        const double zeit = r.datum + (tagesZahl[(long long)r.datum]++) * 0.0001;
        int empfId = 0, katId = 0;
        if (!r.empf.empty()) {
            auto [it, neu] = empfIds.try_emplace(r.empf, 0);
            if (neu) {
                it->second = ++adrId;
                sqlite3_bind_int(adr, 1, it->second);
                text(adr, 2, r.empf);
                text(adr, 3, r.blz);
                text(adr, 4, r.nr);
                bench::Pruefe(sqlite3_step(adr), db);
                sqlite3_reset(adr);
            }
            empfId = it->second;
        }
        const char* katName = "Keine";
        int katLaenge = 5;
        if (!r.kat.empty()) {
            const size_t doppel = r.kat.find(':');
            katName = r.kat.data() + (doppel == std::string::npos ? 0 : doppel + 1);
            katLaenge = int(r.kat.data() + r.kat.size() - katName);
            const int oben = doppel == std::string::npos ? -1 : kategorie(r.kat.substr(0, doppel), -1, r.kat.substr(0, doppel));
            katId = kategorie(std::string(katName, size_t(katLaenge)), oben, r.kat);
        }
        sqlite3_bind_int(ins, 1, ++id);
        sqlite3_bind_int(ins, 2, konto);
        sqlite3_bind_text(ins, 3, kontoname, -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 4, zeit);
        sqlite3_bind_double(ins, 5, r.betrag);
        text(ins, 6, r.empf);
        sqlite3_bind_int(ins, 7, empfId);
        text(ins, 8, r.blz);
        text(ins, 9, r.nr);
        text(ins, 10, r.zweck1);
        text(ins, 11, r.zweck2);
        if (r.art == 7)
            sqlite3_bind_text(ins, 12, r.betrag < 0 ? "Zahlungsausgang" : "Zahlungseingang", 15, SQLITE_STATIC);
        else
            sqlite3_bind_null(ins, 12);
        sqlite3_bind_int(ins, 13, r.art);
        sqlite3_bind_int(ins, 14, katId);
        sqlite3_bind_text(ins, 15, katName, katLaenge, SQLITE_STATIC);
        bench::Pruefe(sqlite3_step(ins), db);
        sqlite3_reset(ins);
    }
    for (sqlite3_stmt* st : {adr, kat, ins})
        sqlite3_finalize(st);
    bench::SummenUndTriggerZurueck(db, ausloeser);
    bench::LaufendeStaende(db);
    bench::Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

// What an import leaves in a file, to set the program's beside the floor's: bookings, their cents,
// payees named by them, the account's balance in cents and the last running balance.
std::string Stand(const QString& datei)
{
    sqlite3* db = bench::OeffneRoh(datei);
    sqlite3_stmt* st = nullptr;
    bench::Pruefe(sqlite3_prepare_v2(db,
                                     "SELECT Count(*), Sum(CAST(Round(BetragEUR * 100) AS INTEGER)), Count(DISTINCT Empfaenger), "
                                     "(SELECT CAST(Round(Kontostand * 100) AS INTEGER) FROM KontoIntern WHERE KontoID = 1), "
                                     "(SELECT CAST(Round(Stand * 100) AS INTEGER) FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0 "
                                     "ORDER BY Valuta DESC, BuchungID DESC LIMIT 1), "
                                     "(SELECT Count(*) FROM Adressen WHERE AdressID IN (SELECT EmpfAdressID FROM Buchung)), "
                                     "(SELECT Count(*) FROM BuchungSuche), (SELECT Sum(Betrag) FROM BuchungMonatSumme) "
                                     "FROM Buchung",
                                     -1, &st, nullptr),
                  db);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 8; ++c) {
            const unsigned char* v = sqlite3_column_text(st, c);
            out += (v ? reinterpret_cast<const char*>(v) : "NULL") + std::string(c < 7 ? "|" : "");
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

bool Oeffne(const QString& datei)
{
    if (!OpenDatenbank(datei, QString(), true)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(datei));
        return false;
    }
    return true;
}

QString QifText(int n, int von)
{
    QString qif = QStringLiteral("!Type:Bank\n");
    for (int i = 0; i < n; ++i)
        qif += QStringLiteral("D%1\nT%2\nP%3\nMRechnung %4\nL%5\n^\n").arg(Datum(i, von), Betrag(i), Empf(i)).arg(i).arg(Kat(i));
    return qif;
}

// A file of about the given size, written piece by piece: transactions as banks' exports carry
// them (payee, a purpose of some lines' length, a category), a third of them split in two.
qint64 SchreibeGrosseQif(const QString& datei, qint64 bytes)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write("!Type:Bank\n");
    for (int i = 0; f.size() < bytes; ++i) {
        QString r = QStringLiteral("D%1\nT%2\nP%3\nMRechnung %4 Kundennummer %5 Vertrag %6 Abrechnungszeitraum 01.%7.2024 bis "
                                   "30.%7.2024 Lastschrift SEPA\nL%8\n")
                        .arg(Datum(i, 44000), Betrag(i), Empf(i))
                        .arg(i)
                        .arg(100000 + i % 7919)
                        .arg(i % 977)
                        .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                        .arg(Kat(i));
        if (i % 3 == 0) {
            const qint64 c = Cents(i), teil = c / 2;
            auto b = [](qint64 x) {
                const qint64 a = x < 0 ? -x : x;
                return QStringLiteral("%1%2,%3").arg(x < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
            };
            r += QStringLiteral("S%1\nEErster Teil\n$%2\nS%3\nEZweiter Teil\n$%4\n").arg(Kat(i + 1), b(teil), Kat(i + 2), b(c - teil));
        }
        r += QStringLiteral("^\n");
        f.write(r.toUtf8());
    }
    return f.size();
}

qint64 SchreibeGrosseCsv(const QString& datei, qint64 bytes)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write("Buchungsdatum;Wertstellungsdatum;Betrag;Währung;Verwendungszweck;Empfänger\n");
    for (int i = 0; f.size() < bytes; ++i)
        f.write(QStringLiteral("%1;%1;%2;EUR;Rechnung %3 Kundennummer %4;%5\n").arg(Datum(i, 44000), Betrag(i)).arg(i).arg(100000 + i % 7919).arg(Empf(i)).toUtf8());
    return f.size();
}

double SpitzeMb(const QString& datei, const QString& qif)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--speicher"), datei, qif});
    if (!p.waitForFinished(1800000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return p.readAllStandardOutput().trimmed().toLong() / 1024.0;
}

int Gebucht()
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=1"));
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

// One import of a file (or a ModernCash folder) into account 1 of the open data file, as the
// program runs it; the bookings of the account afterwards, -1 when it failed.
int Importiere(const QString& quelle)
{
    if (QFileInfo(quelle).isDir()) {
        const TMCErgebnis e = ImportModernCash(quelle, TMCFragen{}, QDateTime(QDate(2024, 1, 2), QTime(10, 0)));
        if (!e.gelesen || !e.meldungen.isEmpty()) {
            std::fprintf(stderr, "ERROR OCCURRED: MT940 import: %s\n", qPrintable(e.meldungen.join(QLatin1Char(' '))));
            return -1;
        }
    } else if (quelle.endsWith(QLatin1String(".csv"))) {
        // As the table page takes it: read, named, checked, known by its fingerprint and booked.
        THTMLTable tab;
        tab.LoadCsvFile(quelle);
        tab.DeleteRow(0);
        const char* namen[] = {"Buchungsdatum", "Wertstellungsdatum", "Betrag", "Währung", "Verwendungszweck", "Empfängername"};
        for (int c = 0; c < 6; ++c)
            tab.SetName(c, QString::fromUtf8(namen[c]), c < 2 ? 2 : c == 2 ? 1 : 0);
        if (!TCsvBuchung::Pruefe(tab, false).isEmpty() || !TCsvBuchung::Buche(tab, 1, Quelle::CsvDatei, {}, TCsvBuchung::Fingerabdruck(tab)).Erfolg()) {
            std::fprintf(stderr, "ERROR OCCURRED: CSV import\n");
            return -1;
        }
    } else {
        TImportWriteQIF imp(quelle);
        imp.SetKontoID(1);
        imp.SetKontoname(QStringLiteral("Girokonto"));
        imp.SetKategorieModus(QifKategorieModus::Erweitern);
        if (imp.Import() != 0) {
            std::fprintf(stderr, "ERROR OCCURRED: QIF import: %s\n", qPrintable(imp.Fehler()));
            return -1;
        }
    }
    return Gebucht();
}

// In a fresh process: what an import of the file into account 1 adds to the resident memory at its peak.
int SpeicherKind(const QString& datei, const QString& quelle)
{
    entities::RegisterGlobalDzoFactories();
    if (!OpenDatenbank(datei, QString(), true))
        return 1;
    const long vorher = bench::StatusKb("VmRSS:");
    if (Importiere(quelle) < 0)
        return 1;
    bench::Druck("%ld\n", bench::StatusKb("VmHWM:") - vorher);
    CloseDatenbank();
    return 0;
}

QByteArray Yymmdd(double tag) { return dateFromDayNumber(tag).toString(QStringLiteral("yyMMdd")).toLatin1(); }
QByteArray BetragMt(qint64 c) { return QByteArray::number(c / 100) + ',' + QByteArray::number(c % 100).rightJustified(2, '0'); }

// A ModernCash folder of account 1 (bank code 10020030, account 7000000) with one statement file
// of n turnovers, a statement a day: structured purposes of four lines, names with umlauts in code
// page 850, the balances carried from day to day. The size of the statement file.
qint64 SchreibeMt940(const QString& ordner, int n)
{
    QDir().mkpath(ordner + QStringLiteral("/Dat"));
    QByteArray konten(512, '\0');
    std::memcpy(konten.data(), "Omikron", 7);
    std::memcpy(konten.data() + 256 + 13, "Familie Muster", 14);
    std::memcpy(konten.data() + 256 + 48, "Girokonto", 9);
    std::memcpy(konten.data() + 256 + 137, "EUR", 3);
    std::memcpy(konten.data() + 256 + 140, "10020030 ", 9);
    std::memcpy(konten.data() + 256 + 152, "7000000 ", 8);
    QFile k(ordner + QStringLiteral("/Dat/Konto.ZDB"));
    if (!k.open(QIODevice::WriteOnly) || k.write(konten) != konten.size())
        return -1;
    QFile f(ordner + QStringLiteral("/ZVLDAA01.STA"));
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    const int tage = 1095, jeTag = (n + tage - 1) / tage;
    qint64 saldo = 500000;
    for (int i = 0, d = 0; i < n; ++d) {
        const double tag = 44000 + d;
        QByteArray b = ":20:STARTUMS\r\n:25:10020030/7000000\r\n:28C:" + QByteArray::number(d + 1) + "/1\r\n:60F:" + (saldo < 0 ? "D" : "C") +
                       Yymmdd(tag) + "EUR" + BetragMt(saldo < 0 ? -saldo : saldo) + "\r\n";
        for (int j = 0; j < jeTag && i < n; ++j, ++i) {
            const qint64 c = Cents(i);
            saldo += c;
            b += ":61:" + Yymmdd(tag) + (c < 0 ? "D" : "C") + BetragMt(c < 0 ? -c : c) + "NTRFNONREF\r\n:86:";
            b += c < 0 ? "005?00LASTSCHRIFT?100815" : "051?00GUTSCHRIFT?100815";
            b += "?20RECHNUNG " + QByteArray::number(i) + "?21KUNDENNUMMER " + QByteArray::number(100000 + i % 7919) + "?22VERTRAG " +
                 QByteArray::number(i % 977) + "\r\n?23ABRECHNUNG " + QByteArray::number(i % 12 + 1) + "/2024";
            b += "?30" + QByteArray::number(10020030 + i % 7) + "?31" + QByteArray::number(1000000 + i % 500) + "\r\n?32M\x9aLLER \x8eRZTE " +
                 QByteArray::number(i % 500) + "?33STRA\xe1" "E\r\n";
        }
        b += ":62F:" + QByteArray(saldo < 0 ? "D" : "C") + Yymmdd(tag) + "EUR" + BetragMt(saldo < 0 ? -saldo : saldo) + "\r\n-\r\n";
        if (f.write(b) != b.size())
            return -1;
    }
    return f.size();
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--speicher")
        return SpeicherKind(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    test::TempHome home;
    QTemporaryDir dir;
    entities::RegisterGlobalDzoFactories();
    // "--leer <file>": only the empty data file with its account, for measuring one import by hand.
    const QString leer = argc == 3 && QByteArray(argv[1]) == "--leer" ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("leer.pxd"));
    if (!CreateDatenbank(leer, QString()) || !Oeffne(leer))
        return 1;
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, KontoWaehrung, OnlineZugang, Kontostand, BLZ, Kontonummer) "
                                     "VALUES (1, 'Girokonto', 101, 'EUR', 0, 0, '10020030', '7000000')"));
        q->ExecSql();
    }
    CloseDatenbank();
    if (argc == 3)
        return 0;
    const QString qifDatei = dir.filePath(QStringLiteral("umsatz.qif")), csvDatei = dir.filePath(QStringLiteral("umsatz.csv"));
    const QString mtOrdner = dir.filePath(QStringLiteral("mc"));
    Schreibe(qifDatei, QifText(kAnzahl, 38000));
    {
        QString csv = QStringLiteral("Buchungsdatum;Wertstellungsdatum;Betrag;Währung;Verwendungszweck;Empfänger\n");
        for (int i = 0; i < kAnzahl; ++i)
            csv += QStringLiteral("%1;%1;%2;EUR;Rechnung %3;%4\n").arg(Datum(i), Betrag(i)).arg(i).arg(Empf(i));
        Schreibe(csvDatei, csv);
    }
    const qint64 mtBytes = SchreibeMt940(mtOrdner, kAnzahl);
    auto kopie = [&](const QString& name) {
        const QString z = dir.filePath(name);
        QFile::copy(leer, z);
        return z;
    };

    int fehler = mtBytes < 0 ? 1 : 0;
    struct TFall {
        const char* name;
        Form form;
        QString quelle, datei;
        qint64 bytes;
    };
    const TFall faelle[] = {{"QIF", Form::Qif, qifDatei, qifDatei, QFileInfo(qifDatei).size()},
                            {"CSV", Form::Csv, csvDatei, csvDatei, QFileInfo(csvDatei).size()},
                            {"MT940", Form::Mt940, mtOrdner, mtOrdner + QStringLiteral("/ZVLDAA01.STA"), mtBytes}};
    QString zeilen;
    for (const TFall& fall : faelle) {
        const QString name = QString::fromLatin1(fall.name).toLower();
        const QString db = kopie(name + QStringLiteral(".pxd"));
        if (!Oeffne(db))
            return 1;
        QElapsedTimer t;
        t.start();
        const int gebucht = Importiere(fall.quelle);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        CloseDatenbank();
        // MT940 books the account's opening balance besides the turnovers.
        const int soll = kAnzahl + (fall.form == Form::Mt940 ? 1 : 0);
        if (gebucht != soll) {
            std::fprintf(stderr, "ERROR OCCURRED: %s import, %d bookings of %d\n", fall.name, gebucht, soll);
            fehler = 1;
        }
        t.restart();
        const std::vector<TRoh> rows = Parse(fall.datei, fall.form);
        const double parseMs = double(t.nsecsElapsed()) / 1e6;
        // The plain insert with the page cache the program's connection has (256 MiB).
        const double insertMs = Einfuegen(kopie(name + QStringLiteral("-boden.pxd")), rows, 1, "Girokonto", 262144);
        if (int(rows.size()) != soll) {
            std::fprintf(stderr, "ERROR OCCURRED: %s floor, %d rows of %d\n", fall.name, int(rows.size()), soll);
            fehler = 1;
        }
        const std::string standProgramm = Stand(db), standBoden = Stand(dir.filePath(name + QStringLiteral("-boden.pxd")));
        ziele.Ergebnis(std::string(fall.name) + " import", standProgramm == standBoden,
                       "bookings|cents|payee names|balance|last running balance|payees|search rows|month sums: " + standProgramm + " beside the floor's " + standBoden);
        const double mb = SpitzeMb(kopie(name + QStringLiteral("-speicher.pxd")), fall.quelle);
        if (mb < 0) {
            std::fprintf(stderr, "ERROR OCCURRED: the %s memory run failed\n", fall.name);
            fehler = 1;
        }
        const double dateiMb = fall.bytes / 1048576.0;
        ziele.Verhaeltnis(std::string(fall.name) + " import of " + std::to_string(kAnzahl) + " against parse + insert", ms, parseMs + insertMs, 2);
        // The data file's pages in cache, not the input, set the memory of an import of this size.
        ziele.Speicher(std::string(fall.name) + " import memory of " + std::to_string(kAnzahl) + " against 150 MB", mb * 1024, 150 * 1024, 1);
        zeilen += QString::asprintf("%s import of %d transactions: %.0f ms; floors: parse %.0f ms + insert %.0f ms = %.0f ms; ratio %.2f "
                                    "(within 2x); peak +%.1f MB (under 150 MB) for a file of %.1f MB (%.2fx)\n",
                                    fall.name, kAnzahl, ms, parseMs, insertMs, parseMs + insertMs, ms / (parseMs + insertMs), mb, dateiMb,
                                    dateiMb > 0 ? mb / dateiMb : 0.0);
    }
    std::fputs(zeilen.toUtf8().constData(), stdout);
    std::fflush(stdout);
    // Memory: a file and one twice its size into an empty data file, and the first one into the data
    // file that holds the 100,000 bookings imported above, each in a process of its own; its days
    // follow those of the bookings already there.
    const int n = bench::Size(20000, 100);
    const QString klein = dir.filePath(QStringLiteral("klein.qif")), doppelt = dir.filePath(QStringLiteral("doppelt.qif"));
    Schreibe(klein, QifText(n, 40000));
    Schreibe(doppelt, QifText(2 * n, 40000));
    const double leerMb = SpitzeMb(kopie(QStringLiteral("speicher1.pxd")), klein), doppeltMb = SpitzeMb(kopie(QStringLiteral("speicher2.pxd")), doppelt);
    const QString gross = dir.filePath(QStringLiteral("speicher3.pxd"));
    QFile::copy(dir.filePath(QStringLiteral("qif.pxd")), gross);
    const double grossMb = SpitzeMb(gross, klein);
    if (leerMb < 0 || doppeltMb < 0 || grossMb < 0) {
        std::fprintf(stderr, "ERROR OCCURRED: a memory run failed\n");
        fehler = 1;
    }
    bench::Druck("Import memory at its peak: %d transactions (%.1f MB of QIF) into an empty data file +%.1f MB, %d transactions +%.1f MB "
                "(%.2fx for twice the file); the %d into the data file of %d bookings (%.0f MB) +%.1f MB (%.2fx of the empty file's)\n",
                n, QFileInfo(klein).size() / 1048576.0, leerMb, 2 * n, doppeltMb, leerMb > 0 ? doppeltMb / leerMb : 0.0, n, kAnzahl,
                QFileInfo(gross).size() / 1048576.0, grossMb, leerMb > 0 ? grossMb / leerMb : 0.0);
    // A bank's file of 100 MB (QIF) and 60 MB (CSV) into an empty data file: the peak beside the
    // file's size.
    const QString grossQif = dir.filePath(QStringLiteral("gross.qif")), grossCsv = dir.filePath(QStringLiteral("gross.csv"));
    const qint64 qifBytes = SchreibeGrosseQif(grossQif, bench::Smoke() ? 20000 : qint64(100) << 20);
    const qint64 csvBytes = SchreibeGrosseCsv(grossCsv, bench::Smoke() ? 12000 : qint64(60) << 20);
    QElapsedTimer tq;
    tq.start();
    const double qifMb = SpitzeMb(kopie(QStringLiteral("speicher4.pxd")), grossQif);
    const double qifS = double(tq.elapsed()) / 1000.0;
    tq.restart();
    const double csvMb = SpitzeMb(kopie(QStringLiteral("speicher5.pxd")), grossCsv);
    const double csvS = double(tq.elapsed()) / 1000.0;
    if (qifMb < 0 || csvMb < 0) {
        std::fprintf(stderr, "ERROR OCCURRED: a large import failed\n");
        fehler = 1;
    }
    const double qifDateiMb = qifBytes / 1048576.0, csvDateiMb = csvBytes / 1048576.0;
    bench::Druck("QIF file of %.1f MB: import peak +%.1f MB (under 600 MB), %.2fx the file, %.1f s\n", qifDateiMb, qifMb, qifMb / qifDateiMb, qifS);
    bench::Druck("CSV file of %.1f MB: import peak +%.1f MB (under 600 MB), %.2fx the file, %.1f s\n", csvDateiMb, csvMb, csvMb / csvDateiMb, csvS);
    // An import holds the pages of the data file it writes, up to the page cache it allows itself,
    // beside what it reads: at these sizes the data file, not the input, sets its memory.
    ziele.Speicher("QIF import memory, " + std::to_string(2 * n) + " rows, against 150 MB", doppeltMb * 1024, 150 * 1024, 1);
    ziele.Speicher("QIF import memory, file of 100 MB, against 600 MB", qifMb * 1024, 600 * 1024, 1);
    ziele.Speicher("CSV import memory, file of 60 MB, against 600 MB", csvMb * 1024, 600 * 1024, 1);
    // A million transactions of every format into an empty data file, under 600 MB each.
    const int million = bench::Size(1000000, 500);
    const QString mQif = dir.filePath(QStringLiteral("million.qif")), mCsv = dir.filePath(QStringLiteral("million.csv"));
    const QString mMt = dir.filePath(QStringLiteral("million-mc"));
    Schreibe(mQif, QifText(million, 38000));
    {
        QFile f(mCsv);
        if (!f.open(QIODevice::WriteOnly))
            fehler = 1;
        f.write("Buchungsdatum;Wertstellungsdatum;Betrag;Währung;Verwendungszweck;Empfänger\n");
        for (int i = 0; i < million; ++i)
            f.write(QStringLiteral("%1;%1;%2;EUR;Rechnung %3;%4\n").arg(Datum(i), Betrag(i)).arg(i).arg(Empf(i)).toUtf8());
    }
    const qint64 mMtBytes = SchreibeMt940(mMt, million);
    const struct {
        const char* name;
        QString quelle;
        qint64 bytes;
    } millionen[] = {{"QIF", mQif, QFileInfo(mQif).size()}, {"CSV", mCsv, QFileInfo(mCsv).size()}, {"MT940", mMt, mMtBytes}};
    for (const auto& m : millionen) {
        QElapsedTimer tm;
        tm.start();
        const double mb = SpitzeMb(kopie(QStringLiteral("million-%1.pxd").arg(QString::fromLatin1(m.name).toLower())), m.quelle);
        const double sek = double(tm.elapsed()) / 1000.0;
        if (mb < 0) {
            std::fprintf(stderr, "ERROR OCCURRED: the %s import of a million failed\n", m.name);
            fehler = 1;
        }
        bench::Druck("%s import of %d transactions (a file of %.1f MB): peak +%.1f MB (under 600 MB), %.1f s\n", m.name, million,
                    m.bytes / 1048576.0, mb, sek);
        ziele.Speicher(std::string(m.name) + " import memory of " + std::to_string(million) + " against 600 MB", mb * 1024, 600 * 1024, 1);
    }
    ziele.Ergebnis("imports", fehler == 0);
    return ziele.Ende();
}
