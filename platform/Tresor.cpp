/*
 * Keeps password-sealed vault files and holds at most one of them open in memory for reading and
 * editing. Fixed-size records come in as text, are checked, and lead to a file through the
 * settings store; load derives the key and decrypts, save seals the whole vault again. DT_New and
 * DT_ChangePassword work on a local vault and open nothing, so DT_Open has to come before the
 * entry calls. Each edit changes the list in memory, saves at once and takes the change back when
 * saving fails. The open vault is shared state without a lock, so calls must not overlap.
 */
#include "platform/Tresor.h"

#include "platform/AesGcm.h"
#include "platform/Registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QSaveFile>
#include <cstring>
#include <optional>

namespace px::platform::tresor {

namespace {

// Version 1: magic, cost, salt. Version 2 adds a check value of the key and a checksum of the
// header, so a damaged file is told from a wrong password.
const QByteArray kMagicV1("PXTRS\x01", 6);
// Both magics are 6 bytes long, so the cost byte sits at offset 6 and the salt at 7 in either
// version; keyFor and load rely on that.
const QByteArray kMagic("PXTRS\x02", 6);
constexpr int kSaltBytes = 16;
constexpr int kKeyCheckBytes = 16;
constexpr int kHeaderSumBytes = 8;
constexpr int kHeaderV1 = 6 + 1 + kSaltBytes;
// 6 + 1 + 16 = 23 bytes for version 1, and 23 + 16 + 8 = 47 for version 2; the sealed contents
// follow directly.
constexpr int kHeaderV2 = kHeaderV1 + kKeyCheckBytes + kHeaderSumBytes;
constexpr int kLog2N = 14;
// Each step up doubles time and memory of the derivation; a file may not ask for more than 64 MB.
constexpr int kMinLog2N = 10;
constexpr int kMaxLog2N = 16;
const QString kListKey = QStringLiteral("\\Software\\Korvani\\Trandor\\DT");

struct OpenVault {
    QString name;
    QString file;
    QByteArray key;
    QByteArray header; // magic, cost and salt: authenticated with the contents
    QList<Entry> entries;
    QList<int> services;
};

AdminDialog& adminDialog()
{
    static AdminDialog dialog;
    return dialog;
}

std::optional<OpenVault>& current()
{
    static std::optional<OpenVault> vault;
    return vault;
}

// Overwrites the key bytes before the vault is dropped. With no vault open it does nothing, so
// DT_Close may be repeated.
void closeCurrent()
{
    auto& v = current();
    if (v) {
        v->key.fill('\0');
        v.reset();
    }
}

// Reads the cost at offset 6 and 16 salt bytes from offset 7, so it takes a full header of either
// version as well as the bare 23-byte start that newSeal passes. The header must have at least
// that length.
QByteArray keyFor(const QString& password, const QByteArray& header)
{
    QByteArray pw = password.toUtf8();
    QByteArray key = deriveKeyScrypt(pw, header.mid(kMagic.size() + 1, kSaltBytes), int(quint8(header.at(kMagic.size()))));
    pw.fill('\0');
    return key;
}

// A keyed hash of a fixed text. Stored in the header, it lets load recognise a wrong password
// before it decrypts anything; changing the text would make existing version-2 files refuse their
// passwords.
QByteArray keyCheck(const QByteArray& key)
{
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("PXTRS key check"), key, QCryptographicHash::Sha256)
        .left(kKeyCheckBytes);
}

QByteArray headerSum(const QByteArray& headerWithoutSum)
{
    return QCryptographicHash::hash(headerWithoutSum, QCryptographicHash::Sha256).left(kHeaderSumBytes);
}

// The version-2 header for a derivation cost, a salt and the key derived from them.
QByteArray headerV2(int log2N, const QByteArray& salt, const QByteArray& key)
{
    const QByteArray head = kMagic + QByteArray(1, char(log2N)) + salt + keyCheck(key);
    return head + headerSum(head);
}

// A new header and its key for a password.
void newSeal(OpenVault& v, const QString& password)
{
    // A fresh salt gives a new key even for the same password. The key has to exist before the
    // header, which contains its check value.
    const QByteArray salt = randomBytes(kSaltBytes);
    v.key = keyFor(password, kMagic + QByteArray(1, char(kLog2N)) + salt);
    v.header = headerV2(kLog2N, salt, v.key);
}

QByteArray contents(const OpenVault& v)
{
    QJsonArray entries;
    for (const Entry& e : v.entries)
        entries.append(QJsonObject{{QStringLiteral("name"), e.name}, {QStringLiteral("number"), e.number},
                                   {QStringLiteral("text1"), e.text1}, {QStringLiteral("text2"), e.text2},
                                   {QStringLiteral("text3"), e.text3}});
    QJsonArray services;
    for (int s : v.services)
        services.append(s);
    return QJsonDocument(QJsonObject{{QStringLiteral("name"), v.name}, {QStringLiteral("entries"), entries},
                                     {QStringLiteral("services"), services}})
        .toJson(QJsonDocument::Compact);
}

// Writes the vault in full to a temporary file that replaces the old one only when complete.
int save(const OpenVault& v)
{
    QByteArray plain = contents(v);
    // The header goes in as authenticated data, so exactly these bytes must stand before the
    // sealed part in the file, or load cannot open it.
    const QByteArray sealed = sealAesGcm(v.key, plain, v.header);
    plain.fill('\0');
    if (sealed.isEmpty())
        return DT_ERR_FILE;
    QSaveFile f(v.file);
    if (!f.open(QIODevice::WriteOnly) || f.write(v.header + sealed) != v.header.size() + sealed.size())
        return DT_ERR_FILE;
    // Set before commit, so the rights are in place when the file takes over the vault's name.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.commit() ? DT_OK : DT_ERR_FILE;
}

// Expects a fresh out, since entries and services are appended. Cheap checks come first: magic and
// length, header checksum, cost range; then the key is derived and the contents opened. On failure
// out holds no usable key.
int load(const QString& name, const QString& file, const QString& password, OpenVault& out)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return DT_ERR_NOTFOUND;
    const QByteArray raw = f.readAll();
    const bool v1 = raw.startsWith(kMagicV1);
    const int headerSize = v1 ? kHeaderV1 : kHeaderV2;
    if (raw.size() < headerSize || !(v1 || raw.startsWith(kMagic)))
        return DT_ERR_DAMAGED;
    const QByteArray header = raw.left(headerSize);
    if (!v1 && headerSum(header.left(kHeaderV2 - kHeaderSumBytes)) != header.right(kHeaderSumBytes))
        return DT_ERR_DAMAGED;
    // Checked before deriving: the cost byte decides how long and how much memory the derivation takes.
    const int log2N = int(quint8(raw.at(kMagic.size())));
    if (log2N < kMinLog2N || log2N > kMaxLog2N)
        return DT_ERR_DAMAGED;
    out.key = keyFor(password, header);
    // Bytes 23 to 38 hold the check value. Version 1 has none, so there decryption alone decides.
    const bool keyFits = v1 || keyCheck(out.key) == header.mid(kHeaderV1, kKeyCheckBytes);
    QByteArray plain;
    // Decryption gets the header as stored; converting it to version 2 beforehand would break the
    // authentication of a version-1 file. In version 2 a failed check value means a wrong
    // password, while a fitting key with failing decryption means damage.
    if (!keyFits || !openAesGcm(out.key, raw.mid(headerSize), plain, header)) {
        out.key.fill('\0');
        // A version-1 file cannot tell a wrong password from a damaged file.
        return keyFits && !v1 ? DT_ERR_DAMAGED : DT_ERR_PASSWORD;
    }
    // The next save writes the current version under the same key.
    out.header = v1 ? headerV2(log2N, header.mid(kMagic.size() + 1, kSaltBytes), out.key) : header;
    const QJsonObject o = QJsonDocument::fromJson(plain).object();
    plain.fill('\0');
    // The name comes from the caller, not from the sealed contents, so a vault listed under
    // another name goes by that one.
    out.name = name;
    out.file = file;
    for (const QJsonValue& e : o.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject eo = e.toObject();
        out.entries.append(Entry{eo.value(QStringLiteral("name")).toString(), eo.value(QStringLiteral("number")).toInt(),
                                 eo.value(QStringLiteral("text1")).toString(), eo.value(QStringLiteral("text2")).toString(),
                                 eo.value(QStringLiteral("text3")).toString()});
    }
    for (const QJsonValue& s : o.value(QStringLiteral("services")).toArray())
        out.services.append(s.toInt());
    return DT_OK;
}

// name2 wins when it is not blank, name is the fallback; both lose surrounding blanks.
QString recordName(const DtVaultRecord* r)
{
    const QString second = getText(r->name2, sizeof r->name2).trimmed();
    return second.isEmpty() ? getText(r->name, sizeof r->name).trimmed() : second;
}

// Counts UTF-8 bytes, to match the 24-byte record field with its terminator: 23 ASCII letters
// pass, 12 umlauts make 24 bytes and fail.
bool validPassword(const QString& pw) { return !pw.isEmpty() && pw.toUtf8().size() <= kMaxVaultPassword; }

} // namespace

void putText(char* field, int size, const QString& text)
{
    std::memset(field, 0, size_t(size));
    QByteArray u = text.toUtf8();
    // Cut on a character border so the stored text stays valid UTF-8.
    QByteArray cut = u.left(size - 1);
    // A cut character decodes to a replacement sign that encodes differently. With size 3, "aä" is
    // cut to "a" and half of "ä"; one chop leaves "a".
    while (!cut.isEmpty() && QString::fromUtf8(cut).toUtf8() != cut)
        cut.chop(1);
    std::memcpy(field, cut.constData(), size_t(cut.size()));
    u.fill('\0');
    cut.fill('\0');
}

QString getText(const char* field, int size)
{
    return QString::fromUtf8(field, qsizetype(strnlen(field, size_t(size))));
}

void wipe(void* p, int size)
{
    // volatile keeps the compiler from dropping writes to memory that is not read again.
    volatile char* c = static_cast<volatile char*>(p);
    for (int i = 0; i < size; ++i)
        c[i] = 0;
}

// The name becomes a file name and a part of a settings key, hence no separators, colon, control
// characters or dot names.
bool isValidVaultName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxVaultName || name != name.trimmed() || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c == QLatin1Char(':'))
            return false;
    return true;
}

QString vaultFile(const QString& name)
{
    if (!isValidVaultName(name))
        return {};
    return regReadString(RegRoot::CurrentUser, kListKey + QLatin1Char('\\') + name, QStringLiteral("Filename"));
}

int DT_New(const DtVaultRecord* r)
{
    const QString name = recordName(r);
    const QString folder = getText(r->folder, sizeof r->folder).trimmed();
    const QString password = getText(r->password, sizeof r->password);
    if (!isValidVaultName(name) || folder.isEmpty())
        return DT_ERR_NAME;
    if (!validPassword(password))
        return DT_ERR_PWLENGTH;
    if (!vaultFile(name).isEmpty())
        return DT_ERR_EXISTS;
    if (!QDir().mkpath(folder))
        return DT_ERR_FILE;
    const QString file = QDir(folder).absoluteFilePath(name + QStringLiteral(".trs"));
    // An unlisted file of that name may be somebody's vault and must not be overwritten.
    if (QFileInfo::exists(file))
        return DT_ERR_EXISTS;
    OpenVault v;
    v.name = name;
    v.file = file;
    newSeal(v, password);
    const int rc = save(v);
    v.key.fill('\0');
    if (rc != DT_OK)
        return rc;
    Registry reg(RegRoot::CurrentUser);
    // Without this removal a second try would stop at DT_ERR_EXISTS because of a file that is not
    // listed.
    if (!reg.openKey(kListKey + QLatin1Char('\\') + name, true) || !reg.writeString(QStringLiteral("Filename"), file)) {
        QFile::remove(file);
        return DT_ERR_FILE;
    }
    return DT_OK;
}

int DT_Open(const DtVaultRecord* r)
{
    const QString name = recordName(r);
    if (!isValidVaultName(name))
        return DT_ERR_NAME;
    const QString file = vaultFile(name);
    if (file.isEmpty())
        return DT_ERR_NOTFOUND;
    // Loaded into a local vault first, so a wrong password leaves the one open so far as it was.
    OpenVault v;
    const int rc = load(name, file, getText(r->password, sizeof r->password), v);
    if (rc != DT_OK)
        return rc;
    closeCurrent();
    current() = std::move(v);
    return DT_OK;
}

int DT_Admin()
{
    if (!current())
        return DT_ERR_NOTOPEN;
    return adminDialog() ? adminDialog()() : DT_OK;
}

void setAdminDialog(AdminDialog dialog) { adminDialog() = std::move(dialog); }

int DT_IsOpen()
{
    return current() ? DT_ISOPEN : DT_OK;
}

// The second argument is ignored. A name or short text filling all 32 bytes without a terminator
// arrives as 32 bytes and is refused by checkEntry, not cut.
int DT_InsertEntry(const DtEntryRecord* r, int)
{
    return insertEntry(Entry{getText(r->name, sizeof r->name), r->number, getText(r->text1, sizeof r->text1),
                             getText(r->text2, sizeof r->text2), getText(r->text3, sizeof r->text3)});
}

int DT_DeleteEntry(const DtEntryRecord* r, int)
{
    return deleteEntry(getText(r->name, sizeof r->name));
}

namespace {

// Limits are in UTF-8 bytes, so a stored entry fits back into the fields of a DtEntryRecord.
int checkEntry(const Entry& e)
{
    if (e.name.isEmpty() || e.name.toUtf8().size() > kMaxEntryName)
        return DT_ERR_ENTRYNAME;
    if (e.text1.toUtf8().size() > kMaxEntryText || e.text2.toUtf8().size() > kMaxEntryText
        || e.text3.toUtf8().size() > kMaxEntryText3)
        return DT_ERR_TEXTLENGTH;
    return DT_OK;
}

qsizetype indexOf(const OpenVault& v, const QString& name)
{
    for (qsizetype i = 0; i < v.entries.size(); ++i)
        if (v.entries[i].name == name)
            return i;
    return -1;
}

} // namespace

int insertEntry(const Entry& e)
{
    auto& v = current();
    if (!v)
        return DT_ERR_NOTOPEN;
    if (const int rc = checkEntry(e); rc != DT_OK)
        return rc;
    if (indexOf(*v, e.name) >= 0)
        return DT_ERR_ENTRYEXISTS;
    v->entries.append(e);
    const int rc = save(*v);
    if (rc != DT_OK)
        v->entries.removeLast();
    return rc;
}

int changeEntry(const QString& oldName, const Entry& e)
{
    auto& v = current();
    if (!v)
        return DT_ERR_NOTOPEN;
    if (const int rc = checkEntry(e); rc != DT_OK)
        return rc;
    const qsizetype i = indexOf(*v, oldName);
    if (i < 0)
        return DT_ERR_NOENTRY;
    const qsizetype other = indexOf(*v, e.name);
    // other equals i when the entry keeps its name, which is allowed. With entries A and B,
    // renaming A to B finds 1 against 0 and is refused.
    if (other >= 0 && other != i)
        return DT_ERR_ENTRYEXISTS;
    const Entry before = v->entries[i];
    v->entries[i] = e;
    const int rc = save(*v);
    if (rc != DT_OK)
        v->entries[i] = before;
    return rc;
}

int deleteEntry(const QString& name)
{
    auto& v = current();
    if (!v)
        return DT_ERR_NOTOPEN;
    const qsizetype i = indexOf(*v, name);
    if (i < 0)
        return DT_ERR_NOENTRY;
    const Entry removed = v->entries.takeAt(i);
    const int rc = save(*v);
    // Back at its old index, so the order of entries survives a failed save.
    if (rc != DT_OK)
        v->entries.insert(i, removed);
    return rc;
}

int DT_CreateService(const DtServiceRecord* r)
{
    auto& v = current();
    if (!v)
        return DT_ERR_NOTOPEN;
    if (r->kind != 1 && r->kind != 2)
        return DT_ERR_NAME;
    // A kind is held at most once; asking again succeeds without writing the file.
    if (v->services.contains(r->kind))
        return DT_OK;
    v->services.append(r->kind);
    const int rc = save(*v);
    if (rc != DT_OK)
        v->services.removeLast();
    return rc;
}

int DT_Close()
{
    closeCurrent();
    return DT_OK;
}

// Works on the file with the old password, whether or not the vault is open.
int DT_ChangePassword(const DtPasswordRecord* r)
{
    const QString name = getText(r->name, sizeof r->name);
    if (!isValidVaultName(name))
        return DT_ERR_NAME;
    const QString newPassword = getText(r->newPassword, sizeof r->newPassword);
    if (!validPassword(newPassword))
        return DT_ERR_PWLENGTH;
    const QString file = vaultFile(name);
    if (file.isEmpty())
        return DT_ERR_NOTFOUND;
    OpenVault v;
    int rc = load(name, file, getText(r->oldPassword, sizeof r->oldPassword), v);
    if (rc != DT_OK)
        return rc;
    v.key.fill('\0');
    newSeal(v, newPassword);
    rc = save(v);
    v.key.fill('\0');
    // The open copy still has the old key and header, and its next save would bring the old
    // password back. The caller has to open the vault again.
    if (rc == DT_OK && current() && current()->name == name)
        closeCurrent();
    return rc;
}

QString DT_StatusText(int code)
{
    switch (code) {
    case DT_OK: return QStringLiteral("OK");
    case DT_ISOPEN: return QStringLiteral("Der Datentresor ist geöffnet.");
    case DT_ERR_NAME: return QStringLiteral("Der Name des Datentresors ist ungültig.");
    case DT_ERR_EXISTS: return QStringLiteral("Ein Datentresor dieses Namens existiert bereits.");
    case DT_ERR_NOTFOUND: return QStringLiteral("Der Datentresor wurde nicht gefunden.");
    case DT_ERR_PASSWORD: return QStringLiteral("Das Kennwort des Datentresors ist nicht korrekt.");
    case DT_ERR_FILE: return QStringLiteral("Die Datei des Datentresors kann nicht geschrieben werden.");
    case DT_ERR_NOTOPEN: return QStringLiteral("Der Datentresor ist nicht geöffnet.");
    case DT_ERR_ENTRYEXISTS: return QStringLiteral("Der Eintrag existiert bereits.");
    case DT_ERR_NOENTRY: return QStringLiteral("Der Eintrag wurde nicht gefunden.");
    case DT_ERR_DAMAGED: return QStringLiteral("Die Datei des Datentresors ist beschädigt.");
    case DT_ERR_PWLENGTH: return QStringLiteral("Das Kennwort des Datentresors muss 1 bis 23 Zeichen haben.");
    case DT_ERR_ENTRYNAME: return QStringLiteral("Der Name des Eintrags muss 1 bis 31 Zeichen haben.");
    case DT_ERR_TEXTLENGTH: return QStringLiteral("Ein Text des Eintrags ist zu lang.");
    default: return QStringLiteral("Unbekannter Fehler %1 des Datentresors.").arg(code);
    }
}

int entryCount()
{
    return current() ? int(current()->entries.size()) : 0;
}

bool findEntry(const QString& name, Entry& out)
{
    if (!current())
        return false;
    for (const Entry& e : current()->entries)
        if (e.name == name) {
            out = e;
            return true;
        }
    return false;
}

QList<Entry> entries()
{
    return current() ? current()->entries : QList<Entry>();
}

// The file is not looked at here; if it is missing, DT_Open reports DT_ERR_NOTFOUND later.
bool registerVault(const QString& name, const QString& file)
{
    if (!isValidVaultName(name))
        return false;
    return regWriteString(RegRoot::CurrentUser, kListKey + QLatin1Char('\\') + name, QStringLiteral("Filename"), file);
}

} // namespace px::platform::tresor
