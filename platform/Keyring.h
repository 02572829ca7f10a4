#pragma once
// Secrets in the desktop's keyring (GNOME Keyring, KWallet) through the Secret Service API. Each
// secret is found by a name of ours and the user's config folder, so separate homes
// (PENNOX_HOME) keep separate secrets.
#include <QByteArray>
#include <QString>

namespace px::platform::keyring {

// Whether a session bus is there to ask; without one no call is tried.
bool sessionBusConfigured();
// The secret stored under name; false when there is none or no keyring answers.
bool lookup(const QString& name, QByteArray& secret);
// Stores (or replaces) the secret under name with a label the keyring shows; false when no keyring
// keeps it.
bool store(const QString& name, const QString& label, const QByteArray& secret);

} // namespace px::platform::keyring
