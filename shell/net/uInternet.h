#pragma once
// Internet access for updates and downloads, built into the program on Qt Network. Every address
// comes from the caller or the configuration; only http and https are used.
#include <QString>
#include <QUrl>

namespace px::shell {

inline const QString kKeineVerbindung = QStringLiteral("Leider konnte keine Internet-Verbindung hergestellt werden.");

// Results of DownloadFile.
enum TDownloadResult : int {
    dlOk = 0, dlBadAddress = 1, dlNetworkError = 2, dlHttpError = 3, dlWriteError = 4,
};

class TInternet {
public:
    // True when the network is usable (or its state unknown); nothing is dialled here.
    static bool Connect();
    static void DisConnect();
    // Stores the answer of address in localFile (replaced only when the download is complete).
    static int DownloadFile(const QString& address, const QString& localFile);
    // Asks the update address whether a version newer than installedVersion exists. The answer's
    // first line is the newest version, the rest a text for the user (into info, at most 1023
    // characters). Without an address the configured "UrlOnlineUpdate" is asked.
    static bool CheckNewVersion(const QString& updateId, const QString& installedVersion, QString* info,
                                const QUrl& address = {});
    // The last network error in words (empty after success).
    static QString LastError();
};

// The binding's state: set at start, read by the information and update checks.
bool InternetLoaded();
void LoadInternet();
void UnloadInternet();

} // namespace px::shell
