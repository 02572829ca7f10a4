#pragma once
// The bank directory "Banken.hb3": one row per bank office with the columns BankID, BLZ, Bankname,
// PLZ, Ort, IconID and Web. The installed file is made at build time from the Bundesbank bank-code
// file. Layout: a first line "PXHB3<TAB>1<TAB><row count>", a line of column names, then one
// tab-separated UTF-8 line per row; the count guards against a cut-off file.
#include <QList>
#include <QString>
#include <optional>

namespace px {

struct TBankRow {
    int BankID = 0;
    QString BLZ;
    QString Bankname;
    QString PLZ;
    QString Ort;
    int IconID = 0;
    QString Web;
};

inline const QString kBankDirectoryFile = QStringLiteral("Banken.hb3");

// The rows of a bank directory file; nullopt (and the reason) when it is missing or unreadable.
std::optional<QList<TBankRow>> LoadBankDirectory(const QString& file, QString* reason = nullptr);
// Writes the file in one step (nothing is left half written).
bool SaveBankDirectory(const QString& file, const QList<TBankRow>& rows, QString* reason = nullptr);
// Reads the Bundesbank's fixed-width bank-code file (ISO-8859-1): every office, the record number
// as BankID.
std::optional<QList<TBankRow>> ReadBundesbankFile(const QString& file, QString* reason = nullptr);

// The filter of the main window's bank table: every non-empty text must occur in its column (name
// and town without regard to case); with the filter off every row passes.
struct TBankFilter {
    bool active = false;
    QString blz;
    QString name;
    QString ort;
    bool Accepts(const TBankRow& row) const;
};

} // namespace px
