// A program that works on a data file as the main program does, for the tests of the libraries that
// reach the same file from outside: it opens the file with its lock, opens and closes a second
// connection beside the first (as the program's modules and checks do) and writes rows on command.
//   dx_schreiber <data file>
// Commands on standard input, one a line: "w N" writes N rows, each in a transaction of its own, and
// answers "n <rows>" after each commit and "ok <rows>" at the end; "q" closes the file and ends.
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

void Exec(const QString& sql)
{
    std::unique_ptr<px::TVXSqlBase> q(px::GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->ExecSql();
}

int Rows()
{
    std::unique_ptr<px::TVXSqlBase> q(px::GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT COUNT(*) AS N FROM Schreibprobe"));
    q->Open();
    return q->FieldByName(QStringLiteral("N")).AsInteger();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (!px::OpenDatenbank(file, QString(), false))
        return 1;
    if (!px::ConnectFromIni(file, QString(), QStringLiteral("Zweit")))
        return 1;
    Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Schreibprobe (Nr INTEGER PRIMARY KEY, Text TEXT)"));
    std::printf("bereit %d\n", Rows());
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "q")
            break;
        if (line.rfind("w ", 0) != 0)
            continue;
        const int n = std::stoi(line.substr(2));
        for (int i = 0; i < n; ++i) {
            px::TVXTransaction t(px::GlobalDatabase);
            Exec(QStringLiteral("INSERT INTO Schreibprobe (Text) VALUES ('%1')").arg(QString(200, QLatin1Char('x'))));
            t.Commit();
            std::printf("n %d\n", Rows());
            std::fflush(stdout);
        }
        std::printf("ok %d\n", Rows());
        std::fflush(stdout);
    }
    px::CloseDatenbank();
    std::printf("zu\n");
    std::fflush(stdout);
    return 0;
}
