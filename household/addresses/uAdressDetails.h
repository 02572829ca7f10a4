#pragma once
// The address details without widgets: the store request with its checks, the memo in four parts,
// and which e-mail and web texts become links and what they open.
#include "data/dzo/uKeyValue.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace px::household {

// The text fields of the page by their request keys, in the order the store sends them.
extern const QStringList kDetailTextFelder;

struct TAdressFormular {
    QString bezeichnung;
    bool geschPost = false;
    bool inhaber = false;
    bool empfaenger = true;
    QString bankbezeichnung;
    QMap<QString, QString> texte; // by kDetailTextFelder
    QString blz[5], konto[5];
    QString betraege[4];          // FreibetragKapital, FreibetragSpek, Werbungskostenpauschale, Steuersatz
    QString memo;
};

// The memo in four parts of 180 characters.
QStringList MemoTeile(const QString& memo);

struct TSpeicherPruefung {
    // A bank code the bank directory knows.
    std::function<bool(const QString& blz)> BlzGueltig;
    // The account check of a pair (passes when it cannot be made).
    std::function<bool(const QString& blz, const QString& konto)> KontoOk;
};

// The "Edit" request of the store. Each slot's checks add their message and leave that key out, so
// the stored value stays; an emptied bank code empties its slot in the same request.
tKeyValueBearbeitung SpeicherAnfrage(int adressId, const TAdressFormular& f, const TSpeicherPruefung& pruefung, QStringList& meldungen);

// An "@" with a "." somewhere after it.
bool IstEmailLink(const QString& text);
// At least two characters out of ":", "/" and ".".
bool IstWebLink(const QString& text);
// What a web field opens: a link text as http(s) only (a text without scheme is taken as http); empty otherwise.
QUrl WebAdresse(const QString& text);
// The mail link of an e-mail field, percent-encoded.
QUrl MailAdresse(const QString& text);

} // namespace px::household
