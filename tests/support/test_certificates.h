#pragma once

// Freshly generated self-signed certificates for loopback servers in tests.

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey privateKey;
    QString certificateFile;  // the certificate as PEM file (lives as long as the process)
};

// A new RSA certificate for the given host names (subjectAltName DNS entries; 127.0.0.1 always).
// Generated with the openssl command; fails the calling test through qFatal when that fails.
TestCertificate generateTestCertificate(const QStringList &hostNames = {QStringLiteral("localhost")});
