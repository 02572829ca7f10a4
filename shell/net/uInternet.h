#pragma once
// Internet access for updates and downloads, built into the program on Qt Network. Every address
// comes from the caller or the configuration; only https is used. Each transfer has a size cap and
// a deadline for the whole exchange, so no server can fill the memory or hold the program.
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
    // Stores the answer of address in localFile (replaced only when the download is complete and
    // within maxBytes).
    static constexpr qint64 kMaxDownload = qint64(1) << 30;
    static constexpr int kDownloadDeadlineMs = 30 * 60 * 1000;
    static int DownloadFile(const QString& address, const QString& localFile, qint64 maxBytes = kMaxDownload,
                            int deadlineMs = kDownloadDeadlineMs);
    // Asks the update address whether a version newer than installedVersion exists. The answer's
    // first line is the newest version, the rest a text for the user (into info, at most 1023
    // characters). Without an address the configured "UrlOnlineUpdate" is asked. An answer beyond
    // 64 KB or not complete within deadlineMs counts as none.
    static constexpr int kCheckDeadlineMs = 60000;
    static bool CheckNewVersion(const QString& updateId, const QString& installedVersion, QString* info,
                                const QUrl& address = {}, int deadlineMs = kCheckDeadlineMs);
    // A configured address without a scheme is an https one.
    static QString WithScheme(const QString& address);
    // The last network error in words (empty after success).
    static QString LastError();
};

// The binding's state: set at start, read by the information and update checks.
bool InternetLoaded();
void LoadInternet();
void UnloadInternet();

} // namespace px::shell
