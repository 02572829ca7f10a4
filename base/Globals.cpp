#include "base/Globals.h"

#include "base/ExceptionLog.h"
#include "base/GuiParams.h"
#include "base/uObjParam.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

namespace px {

namespace {

GlobalSettings& settings()
{
    static GlobalSettings s;
    return s;
}

BankingDriverHooks& bankingHooks()
{
    static BankingDriverHooks h;
    return h;
}

} // namespace

const GlobalSettings& Globals() { return settings(); }

void setBankingDriverHooks(BankingDriverHooks hooks) { bankingHooks() = std::move(hooks); }

void GlobalStartup()
{
    GlobalSettings& s = settings();
    if (s.started)
        return;
    s.started = true;
    s.testMode = ObjParam().Exists(QStringLiteral("/vntest"));
    s.modifyBspDB = ObjParam().Exists(QStringLiteral("/ModifyBspDB"));
    // Help files are installed data, not files of the program folder.
    s.helpFile = platform::joinPath(platform::installDataDir(), QStringLiteral("px6.chm"));
    s.paneHelpFile = platform::joinPath(platform::installDataDir(), QStringLiteral("p6f.chm"));
    if (ObjParam().Exists(QStringLiteral("/Design")))
        ObjGUI().SetDesignMode(true);
    readColorTable(ObjGUI());
    if (bankingHooks().create) {
        try {
            bankingHooks().create();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("uGlobals.BankingDriver"));
        } catch (...) {
            LogException(QStringLiteral("Exception"), QString(), QStringLiteral("uGlobals.BankingDriver"));
        }
    }
    IncStartCounter();
}

void GlobalShutdown()
{
    if (!settings().started)
        return;
    if (bankingHooks().destroy) {
        try {
            bankingHooks().destroy();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("uGlobals.BankingDriver"));
        } catch (...) {
            LogException(QStringLiteral("Exception"), QString(), QStringLiteral("uGlobals.BankingDriver"));
        }
    }
    settings() = GlobalSettings();
}

int GetStartCounter()
{
    return platform::regReadInteger(platform::RegRoot::CurrentUser, kProductKey, QStringLiteral("StartCounter"), 0);
}

bool IncStartCounter()
{
    platform::Registry reg;
    if (!reg.openKey(kProductKey, true))
        return false;
    bool ok = false;
    const int n = reg.readInteger(QStringLiteral("StartCounter"), 0, &ok);
    return reg.writeInteger(QStringLiteral("StartCounter"), ok ? n + 1 : 1);
}

namespace {
const QString kMobilKey = kProductKey + QStringLiteral("\\PXMobil");
}

bool IsMobilGeraetAktiv(int kind)
{
    if (kind != 1 && kind != 2)
        return false;
    platform::Registry reg;
    if (!reg.openKeyReadOnly(kMobilKey))
        return false;
    bool ok = false;
    const int v = reg.readInteger(kind == 1 ? QStringLiteral("PDA") : QStringLiteral("Nokia"), 0, &ok);
    return ok && v == 1;
}

bool SetMobilGeraete(bool nokia, bool pda)
{
    platform::Registry reg;
    return reg.openKey(kMobilKey, true) && reg.writeInteger(QStringLiteral("Nokia"), nokia ? 1 : 0) &&
           reg.writeInteger(QStringLiteral("PDA"), pda ? 1 : 0);
}

QString MobilAustauschordner()
{
    const QString o = platform::regReadString(platform::RegRoot::CurrentUser, kMobilKey, QStringLiteral("Austauschordner"));
    return o.isEmpty() ? platform::joinPath(platform::dataDir(), QStringLiteral("Mobil")) : o;
}

void SetMobilAustauschordner(const QString& ordner)
{
    platform::regWriteString(platform::RegRoot::CurrentUser, kMobilKey, QStringLiteral("Austauschordner"), ordner);
}

QString KontakteQuelle()
{
    const QString p = platform::regReadString(platform::RegRoot::CurrentUser, kProductKey + QStringLiteral("\\Kontakte"), QStringLiteral("Quelle"));
    return p.isEmpty() ? platform::joinPath(platform::documentsDir(), QStringLiteral("Kontakte.vcf")) : p;
}

void SetKontakteQuelle(const QString& pfad)
{
    platform::regWriteString(platform::RegRoot::CurrentUser, kProductKey + QStringLiteral("\\Kontakte"), QStringLiteral("Quelle"), pfad);
}

bool IsSplashEnabled() { return false; }

bool IsNoEmbeddedHelp() { return ObjParam().Exists(QStringLiteral("/NOEH")); }

} // namespace px
