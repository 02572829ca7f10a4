#include "platform/BankCodes.h"

#include <QRegularExpression>
#include <ktoblzcheck.h>

#include <memory>
#include <mutex>

namespace px::platform {

namespace {

// Loading the directory reads ~16000 lines: never per keystroke or per request.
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

QString WithoutBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

} // namespace

KontoPruefung checkBankAccount(const QString& blz, const QString& account)
{
    const AccountNumberCheck* dir = Directory();
    if (!dir)
        return KontoPruefung::NichtPruefbar;
    try {
        switch (dir->check(WithoutBlanks(blz).toStdString(), WithoutBlanks(account).toStdString())) {
        case AccountNumberCheck::OK:
            return KontoPruefung::Ok;
        case AccountNumberCheck::ERROR:
            return KontoPruefung::Fehler;
        case AccountNumberCheck::BANK_NOT_KNOWN:
            return KontoPruefung::BankUnbekannt;
        default:
            return KontoPruefung::NichtPruefbar;
        }
    } catch (...) {
        return KontoPruefung::NichtPruefbar;
    }
}

QString bankNameByCode(const QString& blz)
{
    const AccountNumberCheck* dir = Directory();
    if (!dir)
        return {};
    try {
        return QString::fromUtf8(dir->findBank(WithoutBlanks(blz).toStdString()).bankName);
    } catch (...) {
        return {};
    }
}

bool ibanValid(const QString& iban)
{
    const QString s = WithoutBlanks(iban).toUpper();
    if (s.size() < 15 || s.size() > 34)
        return false;
    if (!s[0].isLetter() || !s[1].isLetter() || !s[2].isDigit() || !s[3].isDigit())
        return false;
    if (s.startsWith(QLatin1String("DE")) && s.size() != 22)
        return false;
    int rest = 0;
    for (const QChar c : s.mid(4) + s.left(4)) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            rest = (rest * 10 + (u - '0')) % 97;
        else if (u >= 'A' && u <= 'Z')
            rest = (rest * 100 + (u - 'A' + 10)) % 97;
        else
            return false;
    }
    return rest == 1;
}

bool bicValid(const QString& bic)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    return form.match(bic.trimmed()).hasMatch();
}

} // namespace px::platform
