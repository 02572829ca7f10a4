#pragma once
// The read functions of the data-exchange library and the removal of an open-item tag, on the open
// database. Each cursor kind keeps a query of its own, so a "next" of one kind never reads another
// kind's rows; dates and numbers reach the statements as bound values.
#include "data/dzo/uKeyValue.h"

#include <QStringList>
#include <array>
#include <memory>

namespace px {
class TVXDatabase;
class TVXSqlBase;
}

namespace px::services::dataxchg {

class TDxAbfragen {
public:
    explicit TDxAbfragen(TVXDatabase* db);
    ~TDxAbfragen();

    // The first and next row of a cursor kind into the answer: RC 0 with the row, or RC 1 alone.
    void FirstSteuer(const QString& datum, tKeyValueBearbeitung& a);
    void NextSteuer(tKeyValueBearbeitung& a);
    void FirstOpNr(const QString& datum, tKeyValueBearbeitung& a);
    void NextOpNr(tKeyValueBearbeitung& a);
    void FirstStd(const QString& datum, int kontoId, tKeyValueBearbeitung& a);
    void NextStd(tKeyValueBearbeitung& a);
    void SplitBuchungen(int buchungsId, tKeyValueBearbeitung& a);
    // After RC 0 of the caller: every account with its bank's name from the directory lines.
    void KontoInformation(const QStringList& bankDirectory, tKeyValueBearbeitung& a);
    // Takes "OpNummer=<n>#" off the one booking of the account that carries it.
    bool DeleteOpNr(const QString& konto, std::int32_t nummer);

    // "OpNummer=7#scan.pdf" -> "7"; empty without a tag.
    static QString OpNummer(const QString& attachment);
    // The bank's name for the code: after "<TAB>code<TAB>" up to the next tab, at most 41 characters.
    static QString BankName(const QString& directoryText, const QString& blz);

private:
    using Query = std::unique_ptr<TVXSqlBase>;
    Query Open(const QString& sql, const QString& datum, int kontoId = 0, int splittId = 0);
    void RowSteuer(tKeyValueBearbeitung& a);
    void RowOpNr(tKeyValueBearbeitung& a);
    void RowStd(tKeyValueBearbeitung& a);
    QString HauptKategorie(const QString& sortierId);
    // The cursor's current row, or RC 1 alone (the cursor then goes) at its end.
    void Answer(Query& cursor, void (TDxAbfragen::*row)(tKeyValueBearbeitung&), tKeyValueBearbeitung& a);
    void Advance(Query& cursor, void (TDxAbfragen::*row)(tKeyValueBearbeitung&), tKeyValueBearbeitung& a);

    TVXDatabase* m_db;
    Query m_steuer, m_opnr, m_std;
    std::array<int, 15> m_stdSpalten{};
};

} // namespace px::services::dataxchg
