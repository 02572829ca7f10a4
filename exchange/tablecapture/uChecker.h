#pragma once
// Checkers of the captured table's columns: they tell which cells of a named column hold a valid
// amount or date and repair the forms that web pages and CSV files deliver.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace px::exchange {

namespace CheckerArt {
// Titel: the column carries the title the file gave it, a field the import does not know; it is
// shown and never booked.
constexpr int Keiner = 0, Betrag = 1, Datum = 2, Titel = 3;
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

// An amount with decimal comma, no grouping and an optional leading sign, within the program's
// amount range. The repair takes German and English notation, blanks, a currency and a trailing
// sign; a cell it cannot read as an amount keeps its text.
class TAmountChecker : public TChecker {
public:
    // dezimal: the column's decimal mark when its cells decided it (DezimalzeichenAus), else null.
    explicit TAmountChecker(QChar dezimal = QChar());
    bool Correct(QString& text) override;
    bool Check(const QString& text) const override;

private:
    QChar m_dezimal;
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
    // Nothing for kinds other than these; dezimal is the amount column's decimal mark.
    static std::unique_ptr<TChecker> CreateChecker(int art, QChar dezimal = QChar());
};

// The cents of an amount cell as the amount checker reads it (with the column's decimal mark, or
// null); nothing with the reason when the cell is no amount of the program's range.
std::optional<qint64> ZellenBetrag(const QString& text, QChar dezimal = QChar(), QString* grund = nullptr);
// The decimal mark the cells of a column agree on: ',' or '.', null when none decides or they
// disagree ("1.234" alone may be a thousand or one).
QChar DezimalzeichenAus(const QStringList& werte);
class TDezimalWahl {
public:
    void Zaehle(const QString& wert);
    QChar Ergebnis() const;

private:
    bool m_komma = false, m_punkt = false;
};
// The date of a cell as parseDate reads it (invalid when it is none).
QDate ZellenDatum(const QString& text);
// The value of an amount cell that the amount checker accepts.
double BetragAusZelle(const QString& text);

} // namespace px::exchange
