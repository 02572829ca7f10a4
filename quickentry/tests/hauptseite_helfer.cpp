// The main program's side of the transfer file as a process of its own: takes the lock, says so,
// waits for a line on its input, then adds a note of its own and rewrites the file before it lets go.
#include "documents/quickentry/uSchnellerfassung.h"
#include "documents/quickentry/uTransferDatei.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <cstdio>
#include <iostream>
#include <string>

int main()
{
    using namespace px::documents;
    const QByteArray datei = qgetenv("PXBSE_HAUPTSEITE");
    if (datei.isEmpty())
        return 1;
    const QString pfad = QString::fromLocal8Bit(datei);
    QLockFile sperre(TransferSperre(pfad));
    if (!sperre.tryLock(5000))
        return 2;
    std::fputs("gesperrt\n", stdout);
    std::fflush(stdout);
    std::string zeile;
    std::getline(std::cin, zeile);
    QFile f(pfad);
    TTransferDaten d;
    QString fehler;
    if (!f.open(QIODevice::ReadOnly) || !TransferLesen(f.readAll(), d, fehler))
        return 3;
    f.close();
    d.ListeAnlegen(QStringLiteral("Merkzettel")).saetze.append(TTransferSatz{{{QStringLiteral("Notiz"), QStringLiteral("Hauptprogramm")}}});
    QSaveFile s(pfad);
    const QByteArray inhalt = TransferSchreiben(d);
    if (!s.open(QIODevice::WriteOnly) || s.write(inhalt) != inhalt.size() || !s.commit())
        return 4;
    return 0;
}
