/*
 * Runs the openssl command to write a key and a self-signed certificate, then loads both into Qt
 * objects. The files stay on disk because callers also need the certificate's path.
 */
#include "test_certificates.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

TestCertificate generateTestCertificate(const QStringList &hostNames)
{
    // Shared by all calls, with the counter keeping the file names apart: cert1, cert2 and so on.
    static QTemporaryDir dir;  // removed when the test process ends
    static int counter = 0;
    const QString base = dir.path() + QStringLiteral("/cert%1").arg(++counter);
    QStringList altNames;
    for (const QString &host : hostNames)
        altNames << QStringLiteral("DNS:") + host;
    altNames << QStringLiteral("IP:127.0.0.1");

    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-sha256"), QStringLiteral("-days"), QStringLiteral("30"),
                   QStringLiteral("-keyout"), base + QStringLiteral(".key"), QStringLiteral("-out"), base + QStringLiteral(".pem"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=") + hostNames.value(0, QStringLiteral("localhost")),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + altNames.join(u',')});
    // waitForFinished() also returns false when the command can't be started or takes longer than
    // 60 seconds.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        qFatal("openssl could not generate a certificate: %s", openssl.readAllStandardError().constData());

    TestCertificate result;
    QFile certFile(base + QStringLiteral(".pem"));
    QFile keyFile(base + QStringLiteral(".key"));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        qFatal("generated certificate files are missing");
    result.certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    result.privateKey = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    result.certificateFile = certFile.fileName();
    return result;
}
