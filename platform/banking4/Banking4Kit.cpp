/*
 * Loads one of the import kit's shared libraries, calls its C entries and turns the fixed-width
 * records they deliver into Qt structs. Laden chooses the library, and LadeDatei checks its path
 * and resolves the entries; the calls work only after that and otherwise answer -1 or do nothing.
 * A call that fetches a list points a thread-local pointer at the caller's list, the matching
 * callback decodes each record and appends it, and TZiel clears the pointer when the call ends.
 * The callbacks therefore have to run on the calling thread and before the entry returns.
 */
#include "platform/banking4/Banking4Kit.h"

#include "platform/CodePage.h"
#include "platform/banking4/funTransfer.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <sys/stat.h>
#include <unistd.h>

namespace px::platform {

namespace Banking4Satz {

// Looks for the zero within the field's own bytes, so it does not run on into the next field. A
// field of 9 bytes holds at most 8 characters: "10010010" and a zero read as the text, nine bytes
// without a zero read as empty. The caller must keep offset + breite inside the record.
QString Feld(const char* satz, int offset, int breite)
{
    const char* p = satz + offset;
    for (int i = 0; i < breite; ++i)
        if (p[i] == 0)
            return decode(QByteArray(p, i), CodePage::Windows1252);
    return QString();
}

// The values follow the member order of Banking4Konto. The fields end at 74 + 50 = 124; the rest
// of the 428 bytes is not read.
Banking4Konto LiesKonto(const char* s) { return {Feld(s, 0, 9), Feld(s, 9, 11), Feld(s, 20, 4), Feld(s, 24, 50), Feld(s, 74, 50)}; }

Banking4Umsatz LiesUmsatz(const char* s)
{
    Banking4Umsatz u;
    u.valuta = Feld(s, 0, 11);
    u.buchungsdatum = Feld(s, 11, 11);
    u.betrag = Feld(s, 22, 25);
    u.waehrung = Feld(s, 47, 4);
    // The currency ends at 47 + 4 = 51; bytes 51 to 55 are skipped.
    u.text = Feld(s, 56, 30);
    // The 14 lines of 40 bytes fill 86 to 646, where the payee starts. Empty lines are kept, so an
    // index in zweck is the line's place in the record.
    for (int i = 0; i < 14; ++i)
        u.zweck << Feld(s, 86 + i * 40, 40);
    u.empfaenger = Feld(s, 646, 40);
    u.unterkategorie = Feld(s, 686, 50);
    u.kategorie = Feld(s, 736, 50);
    return u;
}

// The values follow the member order of Banking4Transfer. Bytes 98 to 103 and 164 to 171 are
// skipped, and the last field ends at 183 + 11 = 194, the record size.
Banking4Transfer LiesTransfer(const char* s)
{
    return {Feld(s, 0, 30),   Feld(s, 30, 30),  Feld(s, 60, 9),   Feld(s, 69, 25),  Feld(s, 94, 4),
            Feld(s, 104, 30), Feld(s, 134, 30), Feld(s, 172, 11), Feld(s, 183, 11)};
}

Banking4Empfaenger LiesEmpfaenger(const char* s) { return {Feld(s, 0, 30), Feld(s, 30, 30), Feld(s, 60, 9)}; }

// The three fields fill the 40 bytes exactly. A buffer of zeros gives three empty texts.
Banking4Saldo LiesSaldo(const char* p) { return {Feld(p, 0, 25), Feld(p, 25, 4), Feld(p, 29, 11)}; }

} // namespace Banking4Satz

namespace {

// The callbacks carry no context: the lists of the call in progress.
thread_local QStringList* tBenutzer = nullptr;
// Null outside a call, so a record that arrives then, or on another thread, is dropped. Calls on
// different threads do not mix their lists.
thread_local QList<Banking4Konto>* tKonten = nullptr;
thread_local QList<Banking4Umsatz>* tUmsaetze = nullptr;
thread_local QList<Banking4Transfer>* tTransfers = nullptr;
thread_local QList<Banking4Empfaenger>* tEmpfaenger = nullptr;

// Reads at most 256 bytes of the name, even if no zero comes before that.
std::int32_t BenutzerCb(const char* name)
{
    if (tBenutzer && name)
        *tBenutzer << decode(QByteArray(name, qsizetype(strnlen(name, 256))), CodePage::Windows1252);
    return 0;
}
std::int32_t KontoCb(const void* r)
{
    if (tKonten && r)
        *tKonten << Banking4Satz::LiesKonto(static_cast<const char*>(r));
    return 0;
}
std::int32_t UmsatzCb(const void* r)
{
    if (tUmsaetze && r)
        *tUmsaetze << Banking4Satz::LiesUmsatz(static_cast<const char*>(r));
    return 0;
}
std::int32_t TransferCb(const void* r)
{
    if (tTransfers && r)
        *tTransfers << Banking4Satz::LiesTransfer(static_cast<const char*>(r));
    return 0;
}
std::int32_t EmpfaengerCb(const void* r)
{
    if (tEmpfaenger && r)
        *tEmpfaenger << Banking4Satz::LiesEmpfaenger(static_cast<const char*>(r));
    return 0;
}

// Sets a list pointer for the length of a scope and clears it on every way out, so no callback can
// write to a list that is gone. It resets to null and not to the earlier value, so calls for the
// same kind of record must not nest on one thread.
template <typename T>
struct TZiel {
    T*& ziel;
    TZiel(T*& z, T* wert) : ziel(z) { ziel = wert; }
    ~TZiel() { ziel = nullptr; }
};

QByteArray Text(const QString& s) { return encode(s, CodePage::Windows1252); }

// Gives the reason why a file or folder is refused, or an empty text if it passes. It follows
// links, so the checks apply to the target.
QString Unsicher(const QString& pfad, bool ordner)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return QStringLiteral("%1 gibt es nicht.").arg(pfad);
    if (ordner ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return QStringLiteral("%1 ist keine %2.").arg(pfad, ordner ? QStringLiteral("Ordner") : QStringLiteral("Datei"));
    // Root and the user running the program are the accepted owners.
    if (st.st_uid != 0 && st.st_uid != ::getuid())
        return QStringLiteral("%1 gehört einem anderen Benutzer.").arg(pfad);
    // Mode 0755 passes; 0775 is refused because of the group's write bit.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 darf von anderen Benutzern geändert werden.").arg(pfad);
    return QString();
}

} // namespace

// Checks the file and then the folder that holds it, because whoever may write to the folder can
// replace the file.
QString Banking4KitUnsicher(const QString& datei)
{
    if (!QDir::isAbsolutePath(datei))
        return QStringLiteral("%1 ist kein absoluter Pfad.").arg(datei);
    // The real file behind any link is what gets loaded.
    const QString echt = QFileInfo(datei).canonicalFilePath();
    // The canonical path is empty when the file is missing or a link leads nowhere.
    if (echt.isEmpty())
        return QStringLiteral("%1 gibt es nicht.").arg(datei);
    if (QString u = Unsicher(echt, false); !u.isEmpty())
        return u;
    return Unsicher(QFileInfo(echt).absolutePath(), true);
}

// The resolved entries. They point into the library, so they must not outlive it.
struct Banking4Kit::Eintraege {
    funTrInitialize_t initialize = nullptr;
    funTrTerminate_t terminate = nullptr;
    funTrLogin_t login = nullptr;
    funTrLogout_t logout = nullptr;
    funTrBankAccount_t bankAccount = nullptr;
    funTrTurnover_t turnover = nullptr;
    funTrTransfer_t transfer = nullptr;
    funTrBeneficiary_t beneficiary = nullptr;
};

Banking4Kit::Banking4Kit(const QString& ordner) : m_ordner(ordner) {}

Banking4Kit::~Banking4Kit() { Entladen(); }

QString Banking4Kit::Bibliothek() const { return m_lib ? QFileInfo(m_lib->fileName()).fileName() : QString(); }

// Unloads the old library first, so a failure leaves nothing loaded and the reason in m_fehler.
// m_lib and m_e are set together at the end.
bool Banking4Kit::LadeDatei(const QString& name)
{
    Entladen();
    if (m_ordner.isEmpty()) {
        m_fehler = QStringLiteral("Für das Importmodul ist kein Ordner eingerichtet.");
        return false;
    }
    if (!QDir::isAbsolutePath(m_ordner)) {
        m_fehler = QStringLiteral("%1 ist kein absoluter Pfad.").arg(m_ordner);
        return false;
    }
    const QString datei = QDir(m_ordner).filePath(name + QStringLiteral(".so"));
    if (QString u = Banking4KitUnsicher(datei); !u.isEmpty()) {
        m_fehler = u;
        return false;
    }
    auto lib = std::make_unique<QLibrary>(QFileInfo(datei).canonicalFilePath());
    // Unresolved symbols make the load fail here, not in the middle of a later call.
    lib->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!lib->load()) {
        m_fehler = lib->errorString();
        return false;
    }
    auto e = std::make_unique<Eintraege>();
    e->initialize = reinterpret_cast<funTrInitialize_t>(lib->resolve("funTrInitialize"));
    e->terminate = reinterpret_cast<funTrTerminate_t>(lib->resolve("funTrTerminate"));
    e->login = reinterpret_cast<funTrLogin_t>(lib->resolve("funTrLogin"));
    e->logout = reinterpret_cast<funTrLogout_t>(lib->resolve("funTrLogout"));
    e->bankAccount = reinterpret_cast<funTrBankAccount_t>(lib->resolve("funTrBankAccount"));
    e->turnover = reinterpret_cast<funTrTurnover_t>(lib->resolve("funTrTurnover"));
    e->transfer = reinterpret_cast<funTrTransfer_t>(lib->resolve("funTrTransfer"));
    e->beneficiary = reinterpret_cast<funTrBeneficiary_t>(lib->resolve("funTrBeneficiary"));
    // All eight or none: the calls then need to test m_e alone, not each pointer.
    if (!e->initialize || !e->terminate || !e->login || !e->logout || !e->bankAccount || !e->turnover || !e->transfer || !e->beneficiary) {
        m_fehler = QStringLiteral("%1 bietet nicht alle Einsprungpunkte des Importmoduls.").arg(datei);
        // Destroying a QLibrary does not unload it, so this has to be done explicitly.
        lib->unload();
        return false;
    }
    m_lib = std::move(lib);
    m_e = std::move(e);
    m_fehler.clear();
    return true;
}

// A version other than 4 takes the path for 5. If 50 answers 2 and 51 answers 0, 51 stays loaded,
// with the trial Initialize already made and its user names discarded. 511 is loaded without a
// trial, so an answer of 2 from it shows up in the caller's own Initialize.
bool Banking4Kit::Laden(int version)
{
    if (version == 4)
        return LadeDatei(QStringLiteral("funTransfer40"));
    if (!LadeDatei(QStringLiteral("funTransfer50")))
        return false;
    QStringList leer;
    if (Initialize(leer) != 2)
        return true;
    Terminate();
    if (!LadeDatei(QStringLiteral("funTransfer51")))
        return false;
    leer.clear();
    if (Initialize(leer) != 2)
        return true;
    Terminate();
    return LadeDatei(QStringLiteral("funTransfer511"));
}

// Drops the entries before the library they point into. It calls neither Logout nor Terminate;
// that is up to the caller.
void Banking4Kit::Entladen()
{
    m_e.reset();
    if (m_lib) {
        m_lib->unload();
        m_lib.reset();
    }
}

// Names are appended; the list is not cleared first.
int Banking4Kit::Initialize(QStringList& benutzer)
{
    if (!m_e)
        return -1;
    TZiel z(tBenutzer, &benutzer);
    return m_e->initialize(0, BenutzerCb);
}

void Banking4Kit::Terminate()
{
    if (m_e)
        m_e->terminate();
}

int Banking4Kit::Login(const QString& benutzer, const QString& kennwort)
{
    if (!m_e)
        return -1;
    const QByteArray b = Text(benutzer);
    QByteArray k = Text(kennwort);
    const int rc = m_e->login(b.constData(), k.constData());
    // Overwrites the encoded copy of the password before its memory is released.
    k.fill('\0');
    return rc;
}

void Banking4Kit::Logout()
{
    if (m_e)
        m_e->logout();
}

int Banking4Kit::BankAccount(QList<Banking4Konto>& konten)
{
    if (!m_e)
        return -1;
    TZiel z(tKonten, &konten);
    return m_e->bankAccount(KontoCb);
}

int Banking4Kit::Turnover(const QString& blz, const QString& kontonummer, Banking4Saldo& saldo, QList<Banking4Umsatz>& umsaetze)
{
    if (!m_e)
        return -1;
    TZiel z(tUmsaetze, &umsaetze);
    // Zeroed, so the balance reads as empty texts if the kit writes nothing.
    char puffer[Banking4Satz::Saldo] = {};
    // Named variables keep the bytes alive while the kit uses the pointers.
    const QByteArray b = Text(blz), k = Text(kontonummer);
    const int rc = m_e->turnover(b.constData(), k.constData(), puffer, UmsatzCb);
    // The balance is replaced whatever the kit answered, so check the result first.
    saldo = Banking4Satz::LiesSaldo(puffer);
    return rc;
}

int Banking4Kit::Transfer(const QString& blz, const QString& kontonummer, QList<Banking4Transfer>& transfers)
{
    if (!m_e)
        return -1;
    TZiel z(tTransfers, &transfers);
    const QByteArray b = Text(blz), k = Text(kontonummer);
    return m_e->transfer(b.constData(), k.constData(), TransferCb);
}

int Banking4Kit::Beneficiary(QList<Banking4Empfaenger>& empfaenger)
{
    if (!m_e)
        return -1;
    TZiel z(tEmpfaenger, &empfaenger);
    return m_e->beneficiary(EmpfaengerCb);
}

} // namespace px::platform
