#include "shell/dbfile/uDatentresor.h"

#include "data/crypto/uDefaultPasswords.h"
#include "entities/settings/uObjUser.h"
#include "platform/Tresor.h"
#include "base/MsgBox.h"
#include "shell/global/uShellGlobals.h"

#include <QDir>

namespace px::shell {

namespace tr = platform::tresor;

namespace {

struct LibraryState {
    bool loaded = false;
    QString loadError;
    QString forcedError; // set by tests
    QString lastLine;
};

LibraryState& lib()
{
    static LibraryState s;
    return s;
}

void logCode(int code)
{
    lib().lastLine = DatentresorFehlerText(code);
    SchrittLog(lib().lastLine);
}

// Request records hold secrets: they are wiped when the call is done.
template <typename R>
struct Wiped {
    R r{};
    ~Wiped() { tr::wipe(&r, int(sizeof r)); }
};

} // namespace

void InitDatentresor()
{
    lib().loaded = lib().forcedError.isEmpty();
    lib().loadError = lib().forcedError;
}

void DoneDatentresor()
{
    if (lib().loaded)
        tr::DT_Close();
    lib().loaded = false;
}

bool DatentresorGeladen() { return lib().loaded; }

void SetDatentresorLadefehler(const QString& error)
{
    lib().forcedError = error;
    InitDatentresor();
}

QString DatentresorFehlerText(int code)
{
    if (code == kTresorNichtGeladen)
        return QStringLiteral("Fehler beim Laden der Tresor dll.\r\n") + lib().loadError;
    return tr::DT_StatusText(code);
}

QString LetzteTresorMeldung() { return lib().lastLine; }

int DatentresorAnmelden(const QString& name, const QString& folder, const QString& password)
{
    if (!folder.trimmed().isEmpty())
        QDir().mkpath(folder.trimmed());
    if (!lib().loaded) {
        logCode(kTresorNichtGeladen);
        return kTresorNichtGeladen;
    }
    Wiped<tr::DtVaultRecord> w;
    if (name.trimmed().toUtf8().size() > tr::kMaxVaultName) {
        logCode(tr::DT_ERR_NAME);
        return tr::DT_ERR_NAME;
    }
    tr::putText(w.r.name, sizeof w.r.name, name.trimmed());
    tr::putText(w.r.name2, sizeof w.r.name2, name.trimmed());
    tr::putText(w.r.folder, sizeof w.r.folder, folder.trimmed());
    tr::putText(w.r.password, sizeof w.r.password, password.trimmed());
    const int rc = tr::DT_New(&w.r);
    logCode(rc);
    return rc;
}

void TresorOpen(bool withAdmin)
{
    if (!lib().loaded) {
        logCode(kTresorNichtGeladen);
        if (withAdmin)
            logCode(kTresorNichtGeladen);
        return;
    }
    // The administration window of a vault that is open already.
    if (withAdmin && tr::DT_IsOpen() == tr::DT_ISOPEN) {
        logCode(tr::DT_Admin());
        return;
    }
    const QString name = ObjUser().GetDatentresorname().trimmed();
    if (name.size() > tr::kMaxVaultName) {
        MsgBox(QStringLiteral("Der Datentresor kann nicht verwendet werden.\r\nDer Datentresorname darf max. 23 Zeichen lang sein!"),
               mtWarning, mbOk);
        return;
    }
    QString password = ObjUser().GetDatentresorKennwort();
    if (password == QLatin1String("Standard"))
        password = DefaultDatenbankPasswort();
    Wiped<tr::DtVaultRecord> w;
    tr::putText(w.r.name, sizeof w.r.name, name);
    tr::putText(w.r.name2, sizeof w.r.name2, name);
    tr::putText(w.r.password, sizeof w.r.password, password);
    password.fill(QLatin1Char('\0'));
    const int rc = tr::DT_Open(&w.r);
    logCode(rc);
    if (!withAdmin)
        return;
    // The user asked for the vault's window: a vault that does not open says why.
    if (rc != 0) {
        MsgBox(QStringLiteral("Der Datentresor \"") + name + QStringLiteral("\" konnte nicht geöffnet werden:\r\n") + DatentresorFehlerText(rc),
               mtWarning, mbOk);
        return;
    }
    logCode(tr::DT_Admin());
}

bool TresorIsOpen()
{
    if (!lib().loaded) {
        logCode(kTresorNichtGeladen);
        return false;
    }
    const int rc = tr::DT_IsOpen();
    if (rc != 0 && rc != 1)
        logCode(rc);
    return rc == 1;
}

namespace {
int entryCall(int (*call)(const tr::DtEntryRecord*, int), const QString& entry, const QString& first, const QString& second,
              int number, const QString& third)
{
    if (!lib().loaded) {
        logCode(kTresorNichtGeladen);
        return kTresorNichtGeladen;
    }
    Wiped<tr::DtEntryRecord> w;
    // A longer name cut to fit could name another entry: refused instead.
    if (entry.toUtf8().size() >= int(sizeof w.r.name)) {
        logCode(tr::DT_ERR_NAME);
        return tr::DT_ERR_NAME;
    }
    tr::putText(w.r.name, sizeof w.r.name, entry);
    w.r.number = number;
    tr::putText(w.r.text1, sizeof w.r.text1, first);
    tr::putText(w.r.text2, sizeof w.r.text2, second);
    tr::putText(w.r.text3, sizeof w.r.text3, third);
    const int rc = call(&w.r, 0);
    logCode(rc);
    return rc;
}
} // namespace

int TresorInsertEntry(const QString& entry, const QString& first, const QString& second, int number, const QString& third)
{
    return entryCall(&tr::DT_InsertEntry, entry, first, second, number, third);
}

int TresorDeleteEntry(const QString& entry, const QString& first, const QString& second, int number, const QString& third)
{
    return entryCall(&tr::DT_DeleteEntry, entry, first, second, number, third);
}

void TresorCreateService(int kind)
{
    if (!lib().loaded) {
        logCode(kTresorNichtGeladen);
        return;
    }
    tr::DtServiceRecord r{};
    if (kind == 1 || kind == 2) {
        r.kind = kind;
        tr::putText(r.name, sizeof r.name, kind == 1 ? QStringLiteral("Kursdienst") : QStringLiteral("Kreditkartendienst"));
    }
    logCode(tr::DT_CreateService(&r));
}

void TresorClose()
{
    if (lib().loaded)
        logCode(tr::DT_Close());
}

int TresorChangePassword(const QString& name, const QString& oldPassword, const QString& newPassword)
{
    if (!lib().loaded) {
        logCode(kTresorNichtGeladen);
        return kTresorNichtGeladen;
    }
    Wiped<tr::DtPasswordRecord> w;
    tr::putText(w.r.name, sizeof w.r.name, name.trimmed());
    tr::putText(w.r.oldPassword, sizeof w.r.oldPassword, oldPassword);
    tr::putText(w.r.newPassword, sizeof w.r.newPassword, newPassword);
    const int rc = tr::DT_ChangePassword(&w.r);
    logCode(rc);
    return rc;
}

} // namespace px::shell
