#pragma once
// The data vault: PINs, TANs and access data kept outside the data file, one vault file per vault,
// sealed with a key derived from the vault's password (scrypt) under AES-256-GCM. Vaults are listed
// in the settings store below "\Software\Korvani\Trandor\DT\<name>" (value "Filename").
// Calls take fixed-size request records; one vault is open at a time.
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace px::platform::tresor {

// Longest vault name (the record's second name field holds 23 characters and the terminator).
constexpr int kMaxVaultName = 23;
constexpr int kMaxVaultPassword = 23;

struct DtVaultRecord {
    char name[64];
    char folder[256];
    char name2[24];
    char password[24];
};
struct DtEntryRecord {
    char name[32];
    std::int32_t number;
    char reserved[24];
    char text1[32];
    char text2[32];
    char text3[844];
};
struct DtServiceRecord {
    std::int32_t kind;
    char name[44];
};
struct DtPasswordRecord {
    char name[24];
    char oldPassword[24];
    char newPassword[24];
};
static_assert(sizeof(DtVaultRecord) == 368);
static_assert(sizeof(DtEntryRecord) == 968 && offsetof(DtEntryRecord, number) == 32 && offsetof(DtEntryRecord, text3) == 124);
static_assert(sizeof(DtServiceRecord) == 48);

enum DtResult : int {
    DT_OK = 0,
    DT_ISOPEN = 1,
    DT_ERR_NAME = -101,         // empty, too long or not usable as a file name
    DT_ERR_EXISTS = -102,       // a vault of this name is listed already
    DT_ERR_NOTFOUND = -103,     // no vault of this name, or its file is gone
    DT_ERR_PASSWORD = -104,     // the password does not open the vault
    DT_ERR_FILE = -105,         // the vault file cannot be written or read
    DT_ERR_NOTOPEN = -106,      // no vault open
    DT_ERR_ENTRYEXISTS = -107,  // an entry of this name exists already
    DT_ERR_NOENTRY = -108,      // no entry of this name
    DT_ERR_DAMAGED = -109,      // the file is not a vault or was changed
    DT_ERR_PWLENGTH = -110,     // the password is empty or longer than 23 characters
    DT_ERR_ENTRYNAME = -111,    // an entry name that is empty or longer than 31 bytes
    DT_ERR_TEXTLENGTH = -112,   // an entry text longer than its record field
};

// name and name2 give the vault's name; folder the folder for its file (created when missing);
// password the vault password. The file is "<folder>/<name>.trs".
int DT_New(const DtVaultRecord* r);
// Opens the listed vault with the password (the folder field is not used).
int DT_Open(const DtVaultRecord* r);
// Shows the vault's administration dialog over the open vault and answers its result; without a
// vault open DT_ERR_NOTOPEN. The dialog is a widget the user interface installs.
int DT_Admin();
using AdminDialog = std::function<int()>;
void setAdminDialog(AdminDialog dialog);
// DT_ISOPEN when a vault is open, else DT_OK.
int DT_IsOpen();
int DT_InsertEntry(const DtEntryRecord* r, int flags);
int DT_DeleteEntry(const DtEntryRecord* r, int flags);
int DT_CreateService(const DtServiceRecord* r);
int DT_Close();
// Re-seals the listed vault under the new password; the old one must open it.
int DT_ChangePassword(const DtPasswordRecord* r);
QString DT_StatusText(int code);

// The file of a listed vault, or empty; a name that cannot be a vault name gives empty too.
QString vaultFile(const QString& name);
bool isValidVaultName(const QString& name);
// Lists an existing vault file under name (a restored vault); false for an unusable name.
bool registerVault(const QString& name, const QString& file);

// What an open vault holds, for the callers that read it and for tests.
struct Entry {
    QString name;
    int number = 0;
    QString text1, text2, text3;
};
int entryCount();
bool findEntry(const QString& name, Entry& out);
// The entries of the open vault in the order they were stored; empty without a vault open.
QList<Entry> entries();
// The calls of the administration dialog: each writes the vault at once and leaves it unchanged on
// failure. Texts longer than their record fields are refused, not cut.
int insertEntry(const Entry& e);
// Replaces the entry named oldName; the new name must not belong to another entry.
int changeEntry(const QString& oldName, const Entry& e);
int deleteEntry(const QString& name);
// Longest UTF-8 texts of an entry (its record fields without the terminator).
constexpr int kMaxEntryName = 31;
constexpr int kMaxEntryText = 31;
constexpr int kMaxEntryText3 = 843;

// Fills a fixed text field: UTF-8, cut to fit with the terminator, rest zero.
void putText(char* field, int size, const QString& text);
QString getText(const char* field, int size);
// Overwrites a record that held a secret.
void wipe(void* p, int size);

} // namespace px::platform::tresor
