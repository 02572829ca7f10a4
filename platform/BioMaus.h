#pragma once
// The biometric mouse: the maker's fingerprint library with its three calls. No such device
// exists on this platform: device() answers none unless one is installed (tests install a double).
#include <QString>
#include <memory>

namespace px::platform::biomaus {

class Device {
public:
    virtual ~Device() = default;
    virtual void setCaption(const QString& caption) { (void)caption; }
    // Stores text for user in the archive folder; may rewrite folder.
    virtual bool newUser(QString& folder, const QString& user, const QString& application, const QString& text) = 0;
    // On success out holds the text stored for the recognised finger.
    virtual bool verifyingUser(const QString& folder, const QString& user, const QString& application, QString& out) = 0;
    virtual bool changeUserData(const QString& folder, const QString& user, const QString& application, const QString& text) = 0;
};

// The installed library, or none.
std::shared_ptr<Device> device();
std::shared_ptr<Device> setDevice(std::shared_ptr<Device> d);
inline QString libraryName() { return QStringLiteral("VQZSBMP.DLL"); }

} // namespace px::platform::biomaus
