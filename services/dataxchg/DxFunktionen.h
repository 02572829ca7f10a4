#pragma once
// The data-exchange library's functions: the version, the recent databases, the sizes, and opening
// and closing one database of the main program. A database opens only with the user's password,
// checked before anything is opened or unpacked; a packed one is unpacked under the library's own
// hold of the main program's lock and packed again at "Logoff".
#include "services/common/PackedDatabase.h"
#include "services/common/ServiceProtocol.h"
#include "services/dataxchg/DxAbfragen.h"

#include <memory>
#include <optional>

namespace px {
class TVXDatabase;
}

namespace px::services::dataxchg {

struct DataxchgUmgebung {
    QString fileVersion; // "6.1.0.12"
    QString iniFile;     // "dataxchg.ini"
    QString libraryFolder;
    QString bankDirectory; // "Banken.hb3"
};

DataxchgUmgebung InstallierteUmgebung();

class TDataxchg {
public:
    explicit TDataxchg(DataxchgUmgebung env);
    // Closes an open database without packing it, as unloading does.
    ~TDataxchg();

    ServiceProtocol& Protocol() { return m_protocol; }
    bool IsOpen() const { return m_db != nullptr; }
    TVXDatabase* Connection() const { return m_db.get(); }
    const PackedDatabase* Packed() const { return m_packed.get(); }

private:
    void Register();
    void OpenDb(ServiceProtocol& p);
    // "Logoff" (answer true) and the internal closing: false with the reason when nothing was open
    // or the packing was refused or failed; the database is closed all the same.
    bool CloseDatabase(QString* why = nullptr);
    // The reason of a refusal to the log (never a box: nobody may be there to answer it).
    void Refuse(const QString& why);
    // Logs the reason and answers RC -1 with it.
    void Refused(ServiceProtocol& p, const QString& why);

    DataxchgUmgebung m_env;
    ServiceProtocol m_protocol;
    std::unique_ptr<PackedDatabase> m_packed;
    std::unique_ptr<TVXDatabase> m_db;
    std::unique_ptr<TDxAbfragen> m_abfragen;
    std::optional<QStringList> m_banken;
    QString m_folder;
    QString m_login;
};

} // namespace px::services::dataxchg
