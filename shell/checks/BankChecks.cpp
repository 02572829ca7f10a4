#include "shell/checks/BankChecks.h"

#include "entities/settings/uObjUser.h"

#include <ktoblzcheck.h>

#include <memory>
#include <mutex>

namespace px::shell {

namespace {

// The directory is read once; loading it for every keystroke would cost ~16000 lines each time.
const AccountNumberCheck* Directory()
{
    static std::once_flag once;
    static std::unique_ptr<AccountNumberCheck> check;
    std::call_once(once, [] {
        try {
            check = std::make_unique<AccountNumberCheck>();
        } catch (...) {
            check.reset();
        }
    });
    return check.get();
}

QString Digits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            out.append(c);
    return out;
}

} // namespace

bool CheckKontoNr(const QString& blz, const QString& kontoNr)
{
    if (!ObjUser().GetBLZKtoNrPruefen())
        return true;
    const AccountNumberCheck* dir = Directory();
    if (!dir)
        return true;
    const QString code = Digits(blz);
    const QString account = Digits(kontoNr);
    try {
        return dir->check(code.toStdString(), account.toStdString()) != AccountNumberCheck::ERROR;
    } catch (...) {
        return true;
    }
}

QString BankNameByBLZ(const QString& blz)
{
    const AccountNumberCheck* dir = Directory();
    if (!dir)
        return {};
    try {
        return QString::fromUtf8(dir->findBank(Digits(blz).toStdString()).bankName);
    } catch (...) {
        return {};
    }
}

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
    const QString s = Digits(iban).toUpper();
    if (s.size() < 15 || s.size() > 34)
        return false;
    if (!s[0].isLetter() || !s[1].isLetter() || !s[2].isDigit() || !s[3].isDigit())
        return false;
    if (s.startsWith(QLatin1String("DE")) && s.size() != 22)
        return false;
    const QString moved = s.mid(4) + s.left(4);
    int rest = 0;
    for (const QChar c : moved) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') {
            rest = (rest * 10 + (u - '0')) % 97;
        } else if (u >= 'A' && u <= 'Z') {
            const int v = u - 'A' + 10;
            rest = (rest * 100 + v) % 97;
        } else {
            return false;
        }
    }
    return rest == 1;
}

} // namespace px::shell
