#pragma once
// The vault password as the user settings keep it: sealed (AES-256-GCM) with a random key kept in
// the desktop's keyring (in the user's settings file, readable by the user only, where no keyring
// runs), so neither the data file nor the settings beside it carry it in a readable form. Older
// files kept it RC4-enciphered with keys that travel with the file; those forms are still read.
#include <QByteArray>
#include <QString>

namespace px::entities {

// A random 32-byte key of the user's, found by its name in the desktop's keyring, else in the
// user's settings file (readable by the user only); a key in the settings file moves to the keyring
// on first use.
struct TNutzerSchluessel {
    QString keyringName, label;      // name in the keyring, label the keyring shows
    QString settingsKey, settingsValue; // the fallback in the user's settings
};
// Made on first use when create is set; empty when none is kept and none can be.
QByteArray NutzerSchluessel(const TNutzerSchluessel& schluessel, bool create);

// "{" + hex of nonce, cipher text and tag + "}"; empty for an empty password, and also when no key
// can be kept (the vault then asks for its password).
QString SealTresorKennwort(const QString& plain);
bool IsTresorSiegel(const QString& stored);
// False when the seal is not ours (another user or installation) or was changed.
bool OpenTresorSiegel(const QString& stored, QString& plain);
// The key of the oldest stored form: an installation setting with the shipped value as default.
QString TresorAltSchluessel();

} // namespace px::entities
