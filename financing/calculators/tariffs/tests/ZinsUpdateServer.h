#pragma once
// The tariff update server of the tests: https on 127.0.0.1, "raz.ini" and archives made with `zip`
// from table files written through the SQLite C API (as the update server delivers them).
#include "financing/calculators/tariffs/uZinsUpdate.h"
#include "shell/net/tests/LoopbackTls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
#include <stdexcept>
#include <zip.h>

namespace px::test {

class ZinsUpdateServer : public QObject {
public:
    ZinsUpdateServer()
    {
        UseLoopbackTls(m_server);
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { antworte(s); });
            }
        });
    }
    QString basis() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Paths below "/daten/RAZ/". A cut file announces its full size and closes after half of it.
    QHash<QString, QByteArray> dateien;
    QSet<QString> abgeschnitten;

private:
    void antworte(QTcpSocket* s)
    {
        m_puffer[s] += s->readAll();
        if (!m_puffer[s].contains("\r\n\r\n"))
            return;
        const QByteArray anfrage = m_puffer.take(s);
        const QString pfad = QString::fromUtf8(anfrage.split(' ').value(1)).section(QLatin1Char('?'), 0, 0);
        const QString name = pfad.startsWith(QLatin1String("/daten/RAZ/")) ? pfad.mid(11) : QString();
        if (!dateien.contains(name)) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else {
            const QByteArray body = dateien.value(name);
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
            s->write(abgeschnitten.contains(name) ? body.left(body.size() / 2) : body);
        }
        s->disconnectFromHost();
    }
    QSslServer m_server;
    QHash<QTcpSocket*, QByteArray> m_puffer;
};

// A plain SQLite file (no key) with the given statements.
inline void SchreibeRazDatei(const QString& file, const QStringList& statements)
{
    QFile::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("open");
    for (const QString& sql : statements) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string what = err ? err : "exec";
            sqlite3_free(err);
            sqlite3_close(db);
            throw std::runtime_error(what);
        }
    }
    sqlite3_close(db);
}

// A tariff table file in the layout of the conditions tables: (lender, category) rows.
inline QStringList TarifTabelle(const QString& table, const QList<QPair<QString, QString>>& rows)
{
    QStringList cols;
    for (int i = 1; i <= 78; ++i)
        cols << QStringLiteral("[F0-%1] %2").arg(i).arg(i == 7 ? QStringLiteral("BLOB") : QStringLiteral("TEXT"));
    QStringList out{QStringLiteral("CREATE TABLE %1 (%2)").arg(table, cols.join(QStringLiteral(", ")))};
    for (const auto& r : rows)
        out << QStringLiteral("INSERT INTO %1 ([F0-1], [F0-2], [F0-76]) VALUES ('%2', '%3', 1)").arg(table, r.first, r.second);
    return out;
}

// Zips the files with `zip` (junking their folders), with a password when one is given.
inline QByteArray ZipMitZip(const QString& folder, const QStringList& files, const QString& password = QString())
{
    const QString archive = QDir(folder).filePath(QStringLiteral("out.zip"));
    QFile::remove(archive);
    QStringList args{QStringLiteral("-q"), QStringLiteral("-j")};
    if (!password.isEmpty())
        args << QStringLiteral("-P") << password;
    args << archive;
    for (const QString& f : files)
        args << QDir(folder).filePath(f);
    if (QProcess::execute(QStringLiteral("zip"), args) != 0)
        throw std::runtime_error("zip");
    QFile f(archive);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An archive whose entry names are taken as given ("../x.raz"), which `zip` would not write.
inline QByteArray ZipRoh(const QString& folder, const QList<QPair<QString, QByteArray>>& entries)
{
    const QString archive = QDir(folder).filePath(QStringLiteral("roh.zip"));
    QFile::remove(archive);
    int err = 0;
    zip_t* za = zip_open(archive.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& e : entries) {
        zip_source_t* src = zip_source_buffer(za, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        zip_file_add(za, e.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(za);
    QFile f(archive);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline QByteArray RazIni(const QString& update, const QByteArray& archive, const QString& extra = QString())
{
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
    return QStringLiteral("[Zinskonditionen]\r\nUpdate=%1\r\nUpdateDatum=01.12.2026\r\nUpdateSHA256=%2\r\nHypoAnbieter=2\r\nHypoInfo=14\r\n%3")
        .arg(update, sha, extra)
        .toUtf8();
}

} // namespace px::test
