#include "base/ProgramOptions.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

namespace px {

namespace {

using platform::Registry;

const QString kDsagbKey = kProductBaseKey + QStringLiteral("\\DSAGB");
const QString kOldDsagbKey = kProductBaseKey + QStringLiteral("\\4\\DSAGB");
const QString kBuchhaltungKey = kProductBaseKey + QStringLiteral("\\Buchhaltung");
const QString kOldBuchhaltungKey = kProductBaseKey + QStringLiteral("\\4\\Buchhaltung");
const QString kIniSection = QStringLiteral("Korvani Pennox");

bool writeInt(const QString& key, const QString& name, int value)
{
    Registry reg;
    return reg.openKey(key, true) && reg.writeInteger(name, value);
}

enum class Read { Missing, Bad, Ok };

// A value that is there but no number is a read error, as a value of the wrong type.
Read readInt(const QString& key, const QString& name, int& value)
{
    Registry reg;
    if (!reg.openKeyReadOnly(key) || !reg.valueExists(name))
        return Read::Missing;
    bool ok = false;
    value = reg.readInteger(name, 0, &ok);
    return ok ? Read::Ok : Read::Bad;
}

} // namespace

int GetKomfortModus()
{
    int v = -2;
    const Read r = readInt(kDsagbKey, QStringLiteral("Komfort"), v);
    if (r == Read::Bad) {
        Registry().deleteKey(kDsagbKey);
        return -1;
    }
    if (r == Read::Ok && v >= -1 && v <= 1)
        return v;
    int old = -1;
    if (readInt(kOldDsagbKey, QStringLiteral("Komfort"), old) != Read::Ok)
        old = -1;
    if (old == 0 || old == 1)
        SetKomfortModus(old == 1);
    return old >= -1 && old <= 1 ? old : -1;
}

bool SetKomfortModus(bool on) { return writeInt(kDsagbKey, QStringLiteral("Komfort"), on ? 1 : 0); }

bool SetDontShowKomfort(bool on) { return writeInt(kDsagbKey, QStringLiteral("DontShowKomfort"), on ? 1 : 0); }

bool GetUseWithPx()
{
    int v = 0;
    Read r = readInt(kBuchhaltungKey, QStringLiteral("UseWithPx"), v);
    if (r == Read::Ok)
        return v != 0;
    if (r == Read::Missing) {
        r = readInt(kOldBuchhaltungKey, QStringLiteral("UseWithPx4"), v);
        if (r == Read::Ok) {
            SetUseWithPx(v != 0);
            return v != 0;
        }
        if (r == Read::Missing)
            return false;
    }
    MsgBox(QStringLiteral("Registry: UseWithPx..."), mtError, mbOk);
    return false;
}

bool SetUseWithPx(bool on) { return writeInt(kBuchhaltungKey, QStringLiteral("UseWithPx"), on ? 1 : 0); }

QString korvaniIniFile() { return platform::joinPath(platform::configDir(), QStringLiteral("korvani.ini")); }

bool SetHomeDir(bool on)
{
    platform::IniFile ini(korvaniIniFile());
    const QString self = GetExePath();
    bool ok = true;
    if (on) {
        const QString home = ini.readString(kIniSection, QStringLiteral("homeDir"));
        if (!home.isEmpty() && home != self)
            ok = ini.writeString(kIniSection, QStringLiteral("homeDirAlt"), home);
        ok = ini.writeString(kIniSection, QStringLiteral("homeDir"), self) && ok;
    } else {
        const QString alt = ini.readString(kIniSection, QStringLiteral("homeDirAlt"));
        if (!alt.isEmpty())
            ok = ini.writeString(kIniSection, QStringLiteral("homeDir"), alt);
    }
    return SetUseWithPx(on) && ok;
}

bool GetDontShowHtmlInfo(int nummer)
{
    int v = 0;
    return readInt(kProductKey, QStringLiteral("DontShowHtmlInfo%1").arg(nummer), v) == Read::Ok && v != 0;
}

bool SetDontShowHtmlInfo(bool on, int nummer)
{
    return writeInt(kProductKey, QStringLiteral("DontShowHtmlInfo%1").arg(nummer), on ? 1 : 0);
}

void SetWillkommenbildschirm(bool on) { writeInt(kProductKey, QStringLiteral("Willkommenbildschirm"), on ? 1 : 0); }

} // namespace px
