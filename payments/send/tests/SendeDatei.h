#pragma once
// A data file with one online account at the demo bank and `n` transfers waiting to be sent at
// once, and the bank's scenario for it (one TAN per order and some to spare): the send run's
// benchmark and its kill test run on these.
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"

#include <QStringList>
#include <memory>

namespace px::test {

// Made and closed again; false when the file could not be made.
inline bool SendeDateiAnlegen(const QString& datei, int n)
{
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    {
        TVXTransaction tx(GlobalDatabase);
        q->SetSqlText(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp, BLZ, Kontonummer, KontoWaehrung, OnlineZugang, "
                                     "Eroeffnungssaldo, Kontostand, Bankkontostand, Abgleichgenauigkeit, OnlineZeitraum) "
                                     "VALUES (1, 'Giro', 101, '33355555', '12345678', 'EUR', 3, 0, 0, 0, 0, 30)"));
        q->ExecSql();
        q->SetSqlText(QStringLiteral("INSERT INTO Ausgangskorb (AkID, Vorgang, KontoID, BuchungID, AkAktiv, AkViewState, AkSammlerID, DirektSenden, "
                                     "AkSenden, AkKontoName, AkKontoBLZ, AkKontoNr, AkEmpfName, AkEmpfBLZ, AkEmpfKtoNr, AkBetrag, AkBetragWK, AkText) "
                                     "VALUES (:id, 20, 1, 0, 2, 1, 0, TRUE, TRUE, 'Giro', '33355555', '12345678', :name, '33355555', '2002', "
                                     ":betrag, 'EUR', :zweck)"));
        for (int i = 1; i <= n; ++i) {
            q->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            q->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i), TFieldType::ftString);
            q->SetParam(QStringLiteral("betrag"), -(1 + i % 500) - (i % 100) / 100.0, TFieldType::ftFloat);
            q->SetParam(QStringLiteral("zweck"), QStringLiteral("Rechnung %1").arg(i), TFieldType::ftString);
            q->ExecSql();
        }
        tx.Commit();
    }
    q.reset();
    CloseDatenbank();
    return true;
}

inline QByteArray SendeSzenario(int tans)
{
    QStringList t;
    for (int i = 0; i < tans; ++i)
        t << QStringLiteral("\"%1\"").arg(100000 + i);
    return QStringLiteral(R"({"banks": [{"blz": "33355555", "name": "Demobank", "accessKinds": [{"key": "PIN-TAN_Internet"}]}],
        "customers": [{"blz": "33355555", "userId": "1", "pin": "24680", "autoSign": true, "tans": [%1], "accounts": ["12345678"]}],
        "accounts": [{"blz": "33355555", "number": "12345678", "balance": "1000000.00"}, {"blz": "33355555", "number": "2002", "balance": "0"}]})")
        .arg(t.join(QLatin1Char(',')))
        .toUtf8();
}

} // namespace px::test
