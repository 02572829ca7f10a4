// A stand-in for the home-banking kit, for the tests only: it answers from a scenario file named by
// PX_FAKE_FUNTRANSFER and appends every call to PX_FAKE_FUNTRANSFER_LOG. One build per version.
//
// Scenario lines ("|" separates fields):
//   init <version> <answer>      answer of funTrInitialize of that library (default 0)
//   user <name>
//   login <user>|<password>
//   account blz|number|currency|owner|name
//   turnover number|value date|booking date|amount|currency|text|purpose lines joined by ";"|payee|subcategory|category
//   balance number|amount|currency|date
//   transfer number|name|number|blz|amount|currency|purpose 1|purpose 2|first date|execution date
//   beneficiary name|number|blz
#include "platform/banking4/funTransfer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef FAKE_VERSION
// Compared as text with the init lines and written in front of each log line, so several builds
// can share one scenario and one log.
#define FAKE_VERSION "40"
#endif

namespace {

// Keeps empty fields, so that positions stay right. getline yields nothing after a final
// separator, so that field is added by hand: "a|b|" gives a, b and an empty text. An empty input
// gives no fields.
std::vector<std::string> Teile(const std::string& s, char sep)
{
    std::vector<std::string> t;
    std::stringstream ss(s);
    std::string x;
    while (std::getline(ss, x, sep))
        t.push_back(x);
    if (!s.empty() && s.back() == sep)
        t.emplace_back();
    return t;
}

// Splits each line at its first blank: "user Max Muster" becomes the key user and the value "Max
// Muster". Lines without a blank are skipped, and without the environment variable the list is
// empty. The file is read anew on each call, so a test may change it in between.
std::vector<std::pair<std::string, std::string>> Szenario()
{
    std::vector<std::pair<std::string, std::string>> l;
    const char* p = std::getenv("PX_FAKE_FUNTRANSFER");
    if (!p)
        return l;
    std::ifstream f(p);
    std::string zeile;
    while (std::getline(f, zeile)) {
        // Removes the carriage return of a file with Windows line ends, which would otherwise
        // stick to the last field.
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        const auto blank = zeile.find(' ');
        if (blank != std::string::npos)
            l.emplace_back(zeile.substr(0, blank), zeile.substr(blank + 1));
    }
    return l;
}

// Opens the file for appending on each call, so earlier entries stay, also those of another build.
// Without the variable nothing is logged.
void Log(const std::string& s)
{
    if (const char* p = std::getenv("PX_FAKE_FUNTRANSFER_LOG")) {
        std::ofstream f(p, std::ios::app);
        f << FAKE_VERSION << ' ' << s << '\n';
    }
}

// Copies the text into its field; a text as long as the field gets no terminating zero.
void Setze(char* satz, int offset, int breite, const std::string& text)
{
    // Relies on a zeroed record for the terminator: 8 characters in a field of 9 leave one zero,
    // while 9 or more fill it and the reader then sees an empty text.
    std::memcpy(satz + offset, text.data(), std::min<size_t>(text.size(), size_t(breite)));
}

// A field missing at the end of a line counts as empty, so scenario lines may be cut short.
std::string F(const std::vector<std::string>& t, size_t i) { return i < t.size() ? t[i] : std::string(); }

} // namespace

extern "C" {

// The last init line for this version wins. "init 50 2" makes the build for 50 answer 2, which
// sends Laden on to 51.
__attribute__((visibility("default"))) std::int16_t funTrInitialize(std::int32_t, funTrNameCallback users)
{
    Log("initialize");
    int antwort = 0;
    for (const auto& [k, v] : Szenario()) {
        const auto t = Teile(v, ' ');
        if (k == "init" && F(t, 0) == FAKE_VERSION)
            antwort = std::atoi(F(t, 1).c_str());
    }
    // User names are delivered only with the answer 0.
    if (antwort == 0)
        for (const auto& [k, v] : Szenario())
            if (k == "user")
                users(v.c_str());
    return std::int16_t(antwort);
}

__attribute__((visibility("default"))) std::int16_t funTrTerminate()
{
    Log("terminate");
    return 0;
}

// User and password must match a login line exactly. The log gets the user name and not the
// password.
__attribute__((visibility("default"))) std::int16_t funTrLogin(const char* user, const char* password)
{
    Log(std::string("login ") + user);
    for (const auto& [k, v] : Szenario())
        if (k == "login" && v == std::string(user) + "|" + password)
            return 0;
    return 1;
}

__attribute__((visibility("default"))) std::int16_t funTrLogout()
{
    Log("logout");
    return 0;
}

__attribute__((visibility("default"))) std::int16_t funTrBankAccount(funTrRecordCallback cb)
{
    Log("bankaccount");
    for (const auto& [k, v] : Szenario()) {
        if (k != "account")
            continue;
        const auto t = Teile(v, '|');
        // A new zeroed record for each line, so no text of the line before is left in a field.
        char satz[428] = {};
        Setze(satz, 0, 9, F(t, 0));
        Setze(satz, 9, 11, F(t, 1));
        Setze(satz, 20, 4, F(t, 2));
        Setze(satz, 24, 50, F(t, 3));
        Setze(satz, 74, 50, F(t, 4));
        // Fills bytes that LiesKonto does not read, so a reader that strays past 124 would show
        // it.
        Setze(satz, 124, 50, "nicht benutzt");
        cb(satz);
    }
    // Answers 1 after delivering the accounts, unlike the other lists, which answer 0.
    return 1;
}

// Chooses by account number alone; the bank code is ignored. Balance and turnover lines are
// handled in file order.
__attribute__((visibility("default"))) std::int16_t funTrTurnover(const char*, const char* konto, char* saldo, funTrRecordCallback cb)
{
    Log(std::string("turnover ") + konto);
    for (const auto& [k, v] : Szenario()) {
        const auto t = Teile(v, '|');
        if (F(t, 0) != konto)
            continue;
        if (k == "balance") {
            // Writes no zeros of its own, so the caller has to pass a zeroed buffer of 40 bytes.
            Setze(saldo, 0, 25, F(t, 1));
            Setze(saldo, 25, 4, F(t, 2));
            Setze(saldo, 29, 11, F(t, 3));
        } else if (k == "turnover") {
            char satz[786] = {};
            Setze(satz, 0, 11, F(t, 1));
            Setze(satz, 11, 11, F(t, 2));
            Setze(satz, 22, 25, F(t, 3));
            Setze(satz, 47, 4, F(t, 4));
            Setze(satz, 56, 30, F(t, 5));
            const auto zeilen = Teile(F(t, 6), ';');
            // Stops after 14 lines, because a further one would land at 86 + 14 * 40 = 646, on the
            // payee.
            for (size_t i = 0; i < zeilen.size() && i < 14; ++i)
                Setze(satz, 86 + int(i) * 40, 40, zeilen[i]);
            Setze(satz, 646, 40, F(t, 7));
            Setze(satz, 686, 50, F(t, 8));
            Setze(satz, 736, 50, F(t, 9));
            cb(satz);
        }
    }
    return 0;
}

__attribute__((visibility("default"))) std::int16_t funTrTransfer(const char*, const char* konto, funTrRecordCallback cb)
{
    Log(std::string("transfer ") + konto);
    for (const auto& [k, v] : Szenario()) {
        const auto t = Teile(v, '|');
        // Field 0 is the account asked for and is not part of the record, so the record starts
        // with field 1.
        if (k != "transfer" || F(t, 0) != konto)
            continue;
        char satz[194] = {};
        Setze(satz, 0, 30, F(t, 1));
        Setze(satz, 30, 30, F(t, 2));
        Setze(satz, 60, 9, F(t, 3));
        Setze(satz, 69, 25, F(t, 4));
        Setze(satz, 94, 4, F(t, 5));
        Setze(satz, 104, 30, F(t, 6));
        Setze(satz, 134, 30, F(t, 7));
        Setze(satz, 172, 11, F(t, 8));
        Setze(satz, 183, 11, F(t, 9));
        cb(satz);
    }
    return 0;
}

__attribute__((visibility("default"))) std::int16_t funTrBeneficiary(funTrRecordCallback cb)
{
    Log("beneficiary");
    for (const auto& [k, v] : Szenario()) {
        if (k != "beneficiary")
            continue;
        const auto t = Teile(v, '|');
        // No account number stands in front here, so the record starts with field 0. Bytes 69 to
        // 128 stay zero.
        char satz[129] = {};
        Setze(satz, 0, 30, F(t, 0));
        Setze(satz, 30, 30, F(t, 1));
        Setze(satz, 60, 9, F(t, 2));
        cb(satz);
    }
    return 0;
}
}
