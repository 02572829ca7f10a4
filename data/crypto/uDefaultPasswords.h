#pragma once
// Built-in passwords of the installation. They are settings of the machine side of the settings
// store (HKEY_LOCAL_MACHINE below the product's base key, value names below), each with the value
// every installation ships with as default, so that files written by other installations stay
// readable. None of them is ever logged.
#include <QString>

namespace px {

// Key below HKEY_LOCAL_MACHINE that holds every built-in password of the installation.
QString DefaultPasswordsKey();

// "DatenbankPasswort": the data-file password (file key, financing connection, vault prefix,
// default key of the RC4 text routines).
QString DefaultDatenbankPasswort();
// "ArchivPasswort": the password of packed data files without a user password.
QString DefaultArchivPasswort();
// "BackupVorlage": nine characters with one hyphen; the backup wizard puts the hash of the
// user's password in place of the hyphen to form the archive password of a ".pxb" file.
QString DefaultBackupVorlage();
// "SteuerXmlPasswort": the passphrase of the tax preview's older enciphered data files.
QString DefaultSteuerXmlPasswort();

} // namespace px
