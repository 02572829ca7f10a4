#pragma once
// Checkers of the captured table's columns: they tell which cells of a named column hold a valid
// amount or date and repair the forms that web pages and CSV files deliver.
#include <QString>
#include <memory>

namespace px::exchange {

namespace CheckerArt {
constexpr int Keiner = 0, Betrag = 1, Datum = 2;
}

class TChecker {
public:
    virtual ~TChecker() = default;
    // Repairs the text in place; the result says whether the repaired text is valid.
    virtual bool Correct(QString& text);
    virtual bool Check(const QString& text) const = 0;

    // True when inactive or valid as it stands; else, when correcting, the text is repaired in place.
    bool IsValid(QString& text);
    // Never changes the text.
    bool CheckOnly(const QString& text) const;

    bool Aktiv() const { return m_aktiv; }
    bool Korrigierend() const { return m_korrigierend; }

protected:
    bool m_aktiv = false;
    bool m_korrigierend = false;
};

class TNoChecker : public TChecker {
public:
    bool Check(const QString&) const override { return true; }
};

// An amount with decimal comma, no grouping and an optional leading sign.
class TAmountChecker : public TChecker {
public:
    TAmountChecker();
    bool Correct(QString& text) override;
    bool Check(const QString& text) const override;
};

// A date "D.M.YYYY" (or a two-digit year).
class TDateChecker : public TChecker {
public:
    TDateChecker();
    bool Correct(QString& text) override;
    bool Check(const QString& text) const override;
};

class TCheckerFactory {
public:
    // Nothing for kinds other than 0, 1 and 2.
    static std::unique_ptr<TChecker> CreateChecker(int art);
};

// The value of an amount cell that the amount checker accepts.
double BetragAusZelle(const QString& text);

} // namespace px::exchange
