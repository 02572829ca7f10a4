#pragma once
// Scanner access on SANE: the devices by model name, one page acquired as a picture with the chosen
// source, mode and resolution. SANE has no window of its own; the caller asks for the options. A
// scan runs on one thread at a time (the caller's worker); cancel() may come from any other thread
// and ends the read. Without a device the list is empty.
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <atomic>
#include <mutex>

namespace px::platform {

struct ScanDevice {
    QString name;   // SANE device name, passed back to acquire()
    QString vendor, model, type;
    // What the user sees in the source list.
    QString Anzeige() const { return vendor.isEmpty() ? model : vendor + QLatin1Char(' ') + model; }
};

struct ScanOptions {
    QString source;     // empty: the device's default
    QString mode;       // "Color", "Gray", ...; empty: the default
    int resolution = 0; // dpi; 0: the default
    // Further options by their SANE names (tests set the test device's options this way).
    QMap<QString, QVariant> extra;
};

class Scanner {
public:
    static Scanner& instance();
    ~Scanner();

    // The devices SANE finds (only local ones); empty when SANE finds none or can't start.
    QList<ScanDevice> devices();
    // One page; false with the reason (SANE's status text, or "abgebrochen" after cancel()).
    bool acquire(const QString& device, const ScanOptions& options, QImage& bild, QString& fehler);
    void cancel();
    bool busy() const { return m_busy.load(); }
    // Ends SANE (the next call starts it again), so a changed SANE_CONFIG_DIR is read anew.
    void shutdown();

private:
    Scanner() = default;
    bool init();
    std::mutex m_mutex;       // one scan at a time
    std::mutex m_handleMutex; // a cancel never meets a handle being closed
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_liest{false}; // the device has delivered a first part of the page
    std::atomic<void*> m_handle{nullptr};
    bool m_init = false;
};

} // namespace px::platform
