#pragma once
// The information messages the maker publishes for users of particular banks: the list "info.def" and
// the message files named in it are fetched from the update server; messages that concern the user's
// banks (or the installation's distribution source) go into table Info. A message file is only ever
// read as data: no entity is resolved, nothing in it is run.
#include <QString>
#include <QStringList>

namespace px::shell {

inline const QString kInfoFolder = QStringLiteral("/updates/PX7-Suite/info/");

class TObjInfoCheck {
public:
    TObjInfoCheck();

    // The update server (scheme and host); empty: the installation's "UrlUpdateServer".
    QString Server;
    // The bank codes of the user's online accounts and the upper-case names of their banks.
    QStringList BLZs;
    QStringList BankNamen;
    // The installation's distribution source (upper case).
    QString Source;
    // A stored message is valid today.
    bool NeuGueltig = false;

    // Reads the bank codes and names from the open database and the source from "Update.cfg".
    void LadeKonten();
    // The check; false when it ended on an error (which is swallowed by RunInfoCheck).
    bool Pruefen(QString* fehler = nullptr);
    // Stores the messages of one file that concern the user; throws std::runtime_error "Fehler parsen ".
    void ParseMeldungen(const QByteArray& xml);
    bool BetrifftBenutzer(const QString& blzList, const QString& bName) const;

    // The body of address (200 or 302; https, also when the address names no scheme), else empty.
    static QByteArray Fetch(const QString& address);
};

// Runs the check once when the internet binding is loaded; always false.
bool RunInfoCheck(const QString& server = {});

// The choices of the settings dialog "Einstellungen Informationscenter": 1 check online now, 2 only
// current messages, 3 all messages, 4 delete all messages, 5 delete all and reset. False when the
// user declined the question of 4 or 5 (the dialog stays open).
bool InfoCenterWahl(int wahl, const QString& server = {});

} // namespace px::shell
