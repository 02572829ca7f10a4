#pragma once
// TLS for the tests' small HTTP servers on 127.0.0.1: the program fetches its update and message
// texts over https only. A self-signed certificate for 127.0.0.1 (test use only) serves, and the
// test process trusts it through Qt's default TLS configuration.
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

namespace px::test {

inline const QByteArray kLoopbackKey = QByteArrayLiteral(R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg3mtHr9RmktU7gNzu
iK094viDP0VG/33RWpRMqWNA6K+hRANCAAQk0ih/DTV5LNcG30gsVXTuXBT4yOr0
bqwcqsBP2bWnYDwMZLZB45/sUAhYFPhKfc87MSR/0ZXskJoPQMtD3OJZ
-----END PRIVATE KEY-----
)");
inline const QByteArray kLoopbackCertificate = QByteArrayLiteral(R"(-----BEGIN CERTIFICATE-----
MIIBjzCCATagAwIBAgIUG5BxRdkJqAdW+6spf5uN/Gfwb3owCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNzA4MzU1N1oYDzIxMjYxMTIz
MDgzNTU3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQk0ih/DTV5LNcG30gsVXTuXBT4yOr0bqwcqsBP2bWnYDwMZLZB45/s
UAhYFPhKfc87MSR/0ZXskJoPQMtD3OJZo2QwYjAdBgNVHQ4EFgQUXQ7cr4kTGySw
ZoZ+d5ePgbe62SgwHwYDVR0jBBgwFoAUXQ7cr4kTGySwZoZ+d5ePgbe62SgwDwYD
VR0RBAgwBocEfwAAATAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0cAMEQC
IEQIUO8wDONTd8m7C8aOvB8HMPDyBNRvwAyKwBsjlj/nAiAzxGTq2kRnjisYSB3X
u+foMLf9ggEpx71zD+29v9Ktgg==
-----END CERTIFICATE-----
)");

// Makes server answer with the loopback certificate and lets this process trust it.
inline void UseLoopbackTls(QSslServer& server)
{
    const QSslCertificate cert(kLoopbackCertificate, QSsl::Pem);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(cert);
    conf.setPrivateKey(QSslKey(kLoopbackKey, QSsl::Ec, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    server.setSslConfiguration(conf);
    QSslConfiguration client = QSslConfiguration::defaultConfiguration();
    if (!client.caCertificates().contains(cert)) {
        client.addCaCertificate(cert);
        QSslConfiguration::setDefaultConfiguration(client);
    }
}

} // namespace px::test
