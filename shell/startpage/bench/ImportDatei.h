#pragma once
// The household file the page benchmarks open: made by the program's own QIF import, as a user who
// moved over from another program has it. Three accounts (Girokonto, Kreditkarte, Sparbuch) over the
// eight years up to today, every year holding the same share of the bookings (the current one too,
// however far it has run), with payees, categories of two levels, transfers between the accounts in
// pairs and split bookings of two parts; the import keeps the month sums and the running balances.
#include <QString>

namespace px::bench {

struct TImportDatei {
    QString datei;
    int buchungen = 0;    // rows of Buchung, split parts included
    int diesesJahr = 0;   // of them dated in the current year
    qint64 summeCent = 0; // the balance of all accounts over every booking
};

// Makes the file (password none) with about that many bookings; a file already made for the same
// count and day is taken again when ordner is given (PX_BENCH_ORDNER), since a million bookings take
// minutes to import. Needs the table objects registered; the file stays closed.
TImportDatei ImportDatei(const QString& ordner, int buchungen);

// The count the benchmarks work at: PX_BENCH_BUCHUNGEN, else full, else the tiny smoke size.
int ImportBuchungen(int full, int smoke);

} // namespace px::bench
