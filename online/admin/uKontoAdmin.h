#pragma once
// The direct security jobs of an account (PIN change and lock, TAN list order, activation, lock and
// display, bank services): sent at once, never through the outbox; their trace is a protocol row.
// PIN and TAN are asked for by the banking component and never pass through the program.
#include "online/uBCXml.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace px::online {

// 0 "PIN-Änderung" ... 6 "Bankdienste".
QString PinTanName(int art);
// False only when the bank answered with an error.
bool ExecPinTanTransaktion(int kontoId, int art);
bool ExecPinAendern(int kontoId);

// One transaction of the bank's ACCOUNT_INFO answer.
struct TGeschaeftsvorfall {
    QString name, beschreibung;
    QStringList infos;
    bool konto = false; // enabled for this account ("TRUE" in any case)
};
QList<TGeschaeftsvorfall> LiesAccountInfo(const TBCNode& bt);
// The account's new GV list from the reported transactions, keeping what the old list knew: the
// statement days when the bank reported none, and the reverse-order mark.
QString NeueGVListe(const QList<TGeschaeftsvorfall>& vorfaelle, const QString& alteListe);

// One used TAN of the TAN list answer: TAN, date with hh:mm:ss when the time has six digits, use.
struct TTanInfo {
    QString tan, datum, vorgang;
};
QList<TTanInfo> LiesTanListe(const TBCNode& bt, QString& erstellt, QString& nummer, QString& zustand);
QString ZeitText(const QString& zeit);

} // namespace px::online
