// Employer certificates from the development server's template, read back with pdftotext and
// the form reader: the seven fields by position, flattening, and a form of another size or an
// unreadable template.

#include "pdf_tools.h"

#include "personal_certificate_pdf.h"
#include "pdf_form.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be read ends the whole run through qFatal, so no test goes on with empty
// bytes in place of its form.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Builds the person from the server's JSON keys, so fromJson is exercised as well. An empty start
// or end leaves both its date and its time key out of the record instead of sending empty strings.
OperationPersonal registration(const QString &start, const QString &end)
{
    QJsonObject record{{u"id"_s, u"p-1"_s},          {u"idparent"_s, u"op-1"_s},
                       {u"idpersonal"_s, u"1007"_s}, {u"idpv"_s, u"pv-007"_s},
                       {u"idgeraet"_s, u"fz-1"_s},   {u"name2"_s, u"Jürgen"_s},
                       {u"name1"_s, u"Weiß"_s},      {u"funktion"_s, u"Mannschaft"_s},
                       {u"art"_s, u"LF"_s},          {u"funkrufname"_s, u"LF 10"_s},
                       {u"typ"_s, u"LF 10"_s}};
    // The comma joins both inserts into one statement, so the if without braces governs the date
    // and the time together.
    if (!start.isEmpty())
        record.insert(u"vondatum"_s, u"2024-03-05T00:00:00.000Z"_s), record.insert(u"vonuhrzeit"_s, start);
    if (!end.isEmpty())
        record.insert(u"bisdatum"_s, u"2024-03-05T00:00:00.000Z"_s), record.insert(u"bisuhrzeit"_s, end);
    return OperationPersonal::fromJson(record);
}

// Sets the id and the city alone; the city must turn up twice in the text, after "Feuerwehr in"
// and before the date of issue.
Operation operation()
{
    Operation shown;
    shown.id = u"op-1"_s;
    shown.city = u"Altenbrück"_s;
    return shown;
}

}  // namespace

class TestPersonalCertificate : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Read once in initTestCase and used by each row of filledByPosition.
    QByteArray m_template;

    // The words of the document in reading order, as pdftotext gives them.
    QString text(const QByteArray &pdf)
    {
        // The "-" sends the text to standard output. simplified() then folds line breaks and runs
        // of blanks into one blank, so an expected phrase may span several lines of the page. A
        // failed tool run gives an empty string.
        const std::optional<QString> text =
            toolOutput(QStringLiteral(PDFTOTEXT), {u"-enc"_s, u"UTF-8"_s, savedPdf(m_dir, pdf, u"certificate.pdf"_s), u"-"_s});
        return text ? text->simplified() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_template = fileBytes(QStringLiteral(CERTIFICATE_TEMPLATE));
        // The other tests rest on this count: seven fields mark the certificate form, and
        // otherFormUnchanged needs a form with a different number.
        QCOMPARE(pdfFormFields(m_template).size(), 7);
    }

    // Start 18:00 and end 20:30 on 5 March 2024; without times the three fields stay empty; on
    // full-time duty start and end are the same.
    void filledByPosition_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // One phrase covers three fields and the fixed words between them, so a value in the wrong
        // place breaks it.
        QTest::newRow("start and end") << u"18:00"_s << u"20:30"_s << QStringList{u"am 05.03.2024 von 18:00 Uhr bis 20:30 Uhr"_s}
                                       << QStringList();
        // With nothing filled in, the printed words close up to "am von bis". " Uhr" must be
        // missing too, because it comes with the filled time and is not printed on the form.
        QTest::newRow("no times") << QString() << QString() << QStringList{u"am von bis"_s}
                                  << QStringList{u"05.03.2024"_s, u" Uhr"_s};
        QTest::newRow("full-time duty") << u"18:00"_s << u"18:00"_s << QStringList{u"von 18:00 Uhr bis 18:00 Uhr"_s}
                                        << QStringList();
    }

    void filledByPosition()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        // The day of issue is an argument, so the expected 15.12.2026 does not depend on the day
        // of the run.
        const QByteArray certificate =
            personalCertificatePdf(operation(), registration(start, end), m_template, QDate(2026, 12, 15));
        QVERIFY(certificate.startsWith("%PDF-"));
        // No field may be left after flattening; the values checked below are then plain page
        // text.
        QVERIFY(pdfFormFields(certificate).isEmpty());
        const QString words = text(certificate);
        QVERIFY2(words.contains(u"Datum: 15.12.2026"_s), qPrintable(words));
        QVERIFY2(words.contains(u"Hiermit wird bestätigt, dass Jürgen Weiß"_s), qPrintable(words));
        QVERIFY2(words.contains(u"Freiwilligen Feuerwehr in Altenbrück"_s), qPrintable(words));
        QVERIFY2(words.contains(u"Altenbrück, den 15.12.2026"_s), qPrintable(words));
        for (const QString &part : shown)
            QVERIFY2(words.contains(part), qPrintable(words));
        for (const QString &part : absent)
            QVERIFY2(!words.contains(part), qPrintable(words));
    }

    // A form of another size is no certificate template: it comes back unfilled, still a form.
    void otherFormUnchanged()
    {
        const QByteArray other = fileBytes(QStringLiteral(FORM_PDF));
        // Guards the fixture: with seven fields it would count as a certificate and the comparison
        // below would test nothing.
        QVERIFY(pdfFormFields(other).size() != 7);
        const QByteArray result =
            personalCertificatePdf(operation(), registration(u"18:00"_s, u"20:30"_s), other, QDate(2026, 12, 15));
        // Compared byte for byte, so not even a rewritten file with the same content passes.
        QCOMPARE(result, other);
        QVERIFY(!text(result).contains(u"Jürgen"_s));
    }

    void unreadableTemplateFails()
    {
        // Bytes that are no PDF must end in PdfError, unlike a readable form of another size,
        // which is handed back as it came.
        QVERIFY_THROWS_EXCEPTION(PdfError, personalCertificatePdf(operation(), registration(QString(), QString()),
                                                                  QByteArray("<html>Not found</html>"), QDate(2026, 12, 15)));
    }
};

QTEST_GUILESS_MAIN(TestPersonalCertificate)
#include "tst_personal_certificate.moc"
