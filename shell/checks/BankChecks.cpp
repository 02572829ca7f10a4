/*
 * Checks bank and card data for input dialogs. Account numbers, IBAN, BIC and bank names are
 * passed on to the platform functions, while card numbers are checked here by Luhn sum, length and
 * the prefix of the card kind.
 */
#include "shell/checks/BankChecks.h"

#include "entities/settings/uObjUser.h"
#include "platform/BankCodes.h"

namespace px::shell {

namespace {

// Removes blanks only. Hyphens and letters stay in the text, so that LuhnOk can refuse them.
QString Digits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            out.append(c);
    return out;
}

} // namespace

// Only the result Fehler refuses the pair; every other outcome of the platform check accepts it.
bool CheckKontoNr(const QString& blz, const QString& kontoNr)
{
    if (!ObjUser().GetBLZKtoNrPruefen())
        return true;
    return platform::checkBankAccount(blz, kontoNr) != platform::KontoPruefung::Fehler;
}

QString BankNameByBLZ(const QString& blz)
{
    return platform::bankNameByCode(blz);
}

// Searches for a part of the text in any case, so "Visa Gold" gives "Visa-Card". An unlisted kind
// gives an empty text, and CheckKreditkartennummer then skips the prefix rule.
QString KreditkartenArt(const QString& kind)
{
    const QString k = kind.toUpper();
    if (k.contains(QLatin1String("VISA")))
        return QStringLiteral("Visa-Card");
    if (k.contains(QLatin1String("EUROCARD")))
        return QStringLiteral("Eurocard");
    if (k.contains(QLatin1String("AMERICAN EXPRESS")))
        return QStringLiteral("American Express");
    return {};
}

bool LuhnOk(const QString& text)
{
    const QString d = Digits(text);
    if (d.isEmpty())
        return false;
    int sum = 0;
    bool twice = false;
    // Runs from the right and doubles every second digit. "18" gives 8 + 2 = 10 and passes. A
    // doubled 7 is 14 and counts as 5, the same as 1 + 4.
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        if (!d[i].isDigit() || d[i].unicode() > '9')
            return false;
        int v = d[i].unicode() - '0';
        if (twice) {
            v *= 2;
            if (v > 9)
                v -= 9;
        }
        sum += v;
        twice = !twice;
    }
    return sum % 10 == 0;
}

bool CheckKreditkartennummer(const QString& kind, const QString& cardNumber, QString& meldung, int /*nummer*/)
{
    const QString art = KreditkartenArt(kind);
    const QString d = Digits(cardNumber);
    // After LuhnOk the text holds only the digits 0 to 9, so the toInt calls below cannot fail.
    if (!LuhnOk(d) || d.size() < 12 || d.size() > 19) {
        meldung = QStringLiteral("Die Kreditkartennummer ist ungültig.");
        return false;
    }
    bool prefixOk = true;
    if (art == QLatin1String("Visa-Card")) {
        prefixOk = d.startsWith(QLatin1Char('4')) && (d.size() == 13 || d.size() == 16 || d.size() == 19);
    } else if (art == QLatin1String("Eurocard")) {
        const int two = d.left(2).toInt();
        const int four = d.left(4).toInt();
        prefixOk = d.size() == 16 && ((two >= 51 && two <= 55) || (four >= 2221 && four <= 2720));
    } else if (art == QLatin1String("American Express")) {
        prefixOk = d.size() == 15 && (d.startsWith(QLatin1String("34")) || d.startsWith(QLatin1String("37")));
    }
    if (!prefixOk) {
        meldung = QStringLiteral("Die Kreditkartennummer passt nicht zur Kartenart.");
        return false;
    }
    meldung.clear();
    return true;
}

bool CheckIBAN(const QString& iban)
{
    return platform::ibanValid(iban);
}

bool CheckBIC(const QString& bic)
{
    return platform::bicValid(bic);
}

} // namespace px::shell
