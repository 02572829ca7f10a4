#pragma once
// Building the start page on a large data file beside the raw SQLCipher floor of the same first
// screen: shared by the benchmark and its smoke test.
#include <QString>

namespace px::shell::bench {

struct TStartseitenDatei {
    QString datei;
    int buchungen = 0;
    double summe = 0;   // the balance of all accounts over every booking
    double bargeld = 0; // the same for the money accounts
};

// A keyed data file with four accounts (three money accounts, one savings account) and the bookings
// spread over the ten years up to today, written through the raw API in one transaction with their
// running balances (the user setting that keeps them is on), the accounts' stored balances left
// unset as a tool leaves them.
TStartseitenDatei BaueDatei(const QString& datei, int buchungen);

struct TMessung {
    double oeffnenMs = 0; // opening the file
    double seiteMs = 0;   // building the page (the floor: reading its first screen)
    double vermoegen = 0; // the header total (the floor: the sum of the balances it read)
    double bargeld = 0;
    int bloecke = 0;
    long spitzeKb = 0;    // peak resident memory of the process afterwards
};

// Opens the file as the program does and builds the start page in a host widget (needs a
// QApplication). The file stays closed afterwards.
TMessung MessePennox(const QString& datei);
// Keyed open and the first screen's reads done plainly: the accounts with their balances from the
// running balances, the balance curve of the year from them (the last of each day by the index) and
// the income and expenses of the month.
TMessung MesseRoh(const QString& datei);

long SpitzeKb();

} // namespace px::shell::bench
