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

OperationPersonal registration(const QString &start, const QString &end, const QString &first = u"Jürgen"_s,
                               const QString &last = u"Weiß"_s)
{
    QJsonObject record{{u"id"_s, u"p-1"_s},          {u"idparent"_s, u"op-1"_s},
                       {u"idpersonal"_s, u"1007"_s}, {u"idpv"_s, u"pv-007"_s},
                       {u"idgeraet"_s, u"fz-1"_s},   {u"name2"_s, first},
                       {u"name1"_s, last},           {u"funktion"_s, u"Mannschaft"_s},
                       {u"art"_s, u"LF"_s},          {u"funkrufname"_s, u"LF 10"_s},
                       {u"typ"_s, u"LF 10"_s}};
    if (!start.isEmpty())
        record.insert(u"vondatum"_s, u"2024-03-05T00:00:00.000Z"_s), record.insert(u"vonuhrzeit"_s, start);
    if (!end.isEmpty())
        record.insert(u"bisdatum"_s, u"2024-03-05T00:00:00.000Z"_s), record.insert(u"bisuhrzeit"_s, end);
    return OperationPersonal::fromJson(record);
}

Operation operation(const QString &city = u"Altenbrück"_s)
{
    Operation shown;
    shown.id = u"op-1"_s;
    shown.city = city;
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

    // The person (position 1, a field 300 × 18 points at (60, 624) in the template) and the place
    // (position 5, 260 × 18 at (60, 544)) in the template's 11 points when they fit, else smaller;
    // always in full and inside the field. Letters the fonts lack are printed as their base
    // letter. `operand` is how the value's text string starts in the page's content.
    void valueFitsItsField_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QRectF>("field");
        QTest::addColumn<bool>("smaller");
        const QRectF person(60, 841.89 - 642, 300, 18);
        const QRectF place(60, 841.89 - 562, 260, 18);
        const QString longFirst = u"Maximiliane Charlotte Friederike"_s;
        const QString longLast = u"von Löwenstein-Wertheim-Rosenberg-Hoh"_s;  // 70 characters with the first names
        const QString longCity = u"Niederwerbig bei Altenbrück an der Obermühle, Gewerbegebiet Nord"_s;
        QTest::newRow("short name") << u"Jan"_s << u"Meyer"_s << u"Altenbrück"_s << u"Jan Meyer"_s << u"(Jan"_s << person << false;
        QTest::newRow("70-character name") << longFirst << longLast << u"Altenbrück"_s << longFirst + u' ' + longLast
                                           << u"(Maximiliane"_s << person << true;
        QTest::newRow("letters the fonts lack") << u"Şeyma Łucja"_s << u"Kőrösi-Søndergaard"_s << u"Altenbrück"_s
                                                << u"Seyma Lucja Korösi-Søndergaard"_s << u"(Seyma"_s << person << false;
        QTest::newRow("short place") << u"Jan"_s << u"Meyer"_s << u"Bergen"_s << u"Bergen"_s << u"(Bergen"_s << place << false;
        QTest::newRow("long place") << u"Jan"_s << u"Meyer"_s << longCity << longCity << u"(Niederwerbig"_s << place << true;
    }

    void valueFitsItsField()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, city);
        QFETCH(QString, shown);
        QFETCH(QString, operand);
        QFETCH(QRectF, field);
        QFETCH(bool, smaller);
        const QByteArray certificate = personalCertificatePdf(operation(city), registration(u"18:00"_s, u"20:30"_s, first, last),
                                                              m_template, QDate(2026, 12, 15));
        const QString path = savedPdf(m_dir, certificate, u"certificate.pdf"_s);

        // The words whose middle lies within the field's height, each inside the field.
        const std::optional<QList<PdfWord>> words = pdfWords(QStringLiteral(PDFTOTEXT), path);
        QVERIFY(words);
        QStringList inField;
        for (const PdfWord &word : *words) {
            if (word.box.center().y() < field.top() || word.box.center().y() > field.bottom())
                continue;
            inField << word.text;
            QVERIFY2(field.contains(word.box),
                     qPrintable(u"%1 at %2 to %3"_s.arg(word.text).arg(word.box.left()).arg(word.box.right())));
        }
        QCOMPARE(inField.join(u' '), shown);

        const std::optional<QString> qdf = qdfText(QStringLiteral(QPDF), m_dir, path);
        QVERIFY(qdf);
        const double size = textSizeBefore(*qdf, operand);
        if (smaller)
            QVERIFY2(size >= 4 && size < 11, qPrintable(QString::number(size)));
        else
            QCOMPARE(size, 11.0);
    }

    // Made by make_font_forms.py: a template of seven fields whose fourth is a check box. It is
    // refused also for a registration without times, which leaves that position empty.
    void nonTextFieldFails_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("with times") << u"18:00"_s << u"20:30"_s;
        QTest::newRow("without times") << QString() << QString();
    }

    void nonTextFieldFails()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        const QByteArray form = fileBytes(QStringLiteral(CHECKBOX_TEMPLATE));
        QCOMPARE(pdfFormFields(form).size(), 7);
        try {
            personalCertificatePdf(operation(), registration(start, end), form, QDate(2026, 12, 15));
            QFAIL("filled");
        } catch (const PdfError &error) {
            QCOMPARE(error.text(), u"PDF-Formular: das Feld \"von_uhrzeit\" an Position 3 ist kein Textfeld"_s);
        }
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
