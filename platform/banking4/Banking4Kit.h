#pragma once
// The other home-banking program's import kit: one shared library per version ("funTransfer40.so",
// "funTransfer50.so", "funTransfer51.so", "funTransfer511.so") with C entries that deliver fixed
// records through callbacks. The kit is loaded only from an absolute folder named in the
// installation's settings, and only when the library file and that folder belong to the user or
// to root and nobody else may write them. Record texts are Windows-1252; a text is the bytes of its
// field before the first zero byte, and a field without one reads as empty.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QLibrary;

namespace px::platform {

struct Banking4Konto {
    QString blz, kontonummer, waehrung, inhaber, name;
};
struct Banking4Umsatz {
    QString valuta, buchungsdatum, betrag, waehrung, text;
    QStringList zweck; // 14 lines
    QString empfaenger, unterkategorie, kategorie;
};
struct Banking4Transfer {
    QString name, kontonummer, blz, betrag, waehrung, zweck1, zweck2, erstesDatum, ausfuehrungsDatum;
};
struct Banking4Empfaenger {
    QString name, kontonummer, blz;
};
struct Banking4Saldo {
    QString betrag, waehrung, datum;
};

// Record sizes and the text of a fixed field (for the kit's records and the tests' fake kit).
namespace Banking4Satz {
constexpr int Konto = 428, Umsatz = 786, Transfer = 194, Empfaenger = 129, Saldo = 40;
QString Feld(const char* satz, int offset, int breite);
Banking4Konto LiesKonto(const char* satz);
Banking4Umsatz LiesUmsatz(const char* satz);
Banking4Transfer LiesTransfer(const char* satz);
Banking4Empfaenger LiesEmpfaenger(const char* satz);
Banking4Saldo LiesSaldo(const char* puffer);
} // namespace Banking4Satz

// Why a library file may not be loaded; empty when it may.
QString Banking4KitUnsicher(const QString& datei);

class Banking4Kit {
public:
    // The kit's folder: the installation's setting, absolute; empty when none is set.
    explicit Banking4Kit(const QString& ordner);
    ~Banking4Kit();
    Banking4Kit(const Banking4Kit&) = delete;
    Banking4Kit& operator=(const Banking4Kit&) = delete;

    // Version 4: "funTransfer40"; version 5: "funTransfer50", then "funTransfer51" and
    // "funTransfer511" while the one before answers 2 (not installed) when initialised.
    bool Laden(int version);
    bool Geladen() const { return bool(m_lib); }
    QString Bibliothek() const; // file name of the loaded library
    QString Fehler() const { return m_fehler; }

    // The entries; texts in, records out. Results as the kit answers them.
    int Initialize(QStringList& benutzer);
    void Terminate();
    int Login(const QString& benutzer, const QString& kennwort);
    void Logout();
    int BankAccount(QList<Banking4Konto>& konten);
    int Turnover(const QString& blz, const QString& kontonummer, Banking4Saldo& saldo, QList<Banking4Umsatz>& umsaetze);
    int Transfer(const QString& blz, const QString& kontonummer, QList<Banking4Transfer>& transfers);
    int Beneficiary(QList<Banking4Empfaenger>& empfaenger);

    void Entladen();

private:
    bool LadeDatei(const QString& name);
    struct Eintraege;
    QString m_ordner, m_fehler;
    std::unique_ptr<QLibrary> m_lib;
    std::unique_ptr<Eintraege> m_e;
};

} // namespace px::platform
