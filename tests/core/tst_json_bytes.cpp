#include "errors.h"
#include "http_helper.h"
#include "json_bytes.h"
#include "json_params.h"
#include "json_read.h"
#include "json_write.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

// Byte fields written from and read into bytes without a JSON value per byte: the text must be
// what the JSON writer writes, and the reader must take what the JSON reader takes, and refuse
// what it refuses.

namespace {

QByteArray allByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// What the app read from such an answer before: the whole answer as JSON, then the field.
std::optional<QByteArray> readAsJson(const QByteArray &answer)
{
    return json_read::optionalBytes(decodeAnswer(answer, "application/json").toObject(), u"content"_s);
}

// The same answer read with the field taken out of the text.
std::optional<QByteArray> readFromText(const QByteArray &answer)
{
    const json_bytes::SplitAnswer split = json_bytes::takeByteField(answer, u"content"_s);
    const QJsonObject rest = decodeAnswer(split.rest, "application/json").toObject();
    const std::optional<QByteArray> inRest = json_read::optionalBytes(rest, u"content"_s);
    return split.bytes ? split.bytes : inRest;
}

// The error text of a read, empty when it worked.
template<typename Read>
QString failureOf(Read read)
{
    try {
        read();
    } catch (const ConversionError &error) {
        return error.text();
    }
    return {};
}

}  // namespace

void addAnswerRows();

class TestJsonBytes : public QObject {
    Q_OBJECT

private slots:
    // The text written from the bytes is the JSON writer's text of the same values, alone and
    // as a body's field.
    void writtenAsTheJsonWriterWrites_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one zero") << QByteArray(1, '\0');
        QTest::newRow("every value") << allByteValues();
        QTest::newRow("random 100 kB") << randomBytes(100000, 7);
    }

    void writtenAsTheJsonWriterWrites()
    {
        QFETCH(QByteArray, bytes);
        const QJsonValue values = json_write::byteValues(bytes);
        QCOMPARE(json_bytes::byteValuesText(bytes), QJsonDocument(values.toArray()).toJson(QJsonDocument::Compact));
        QCOMPARE(json_bytes::byteValuesLength(bytes), json_bytes::byteValuesText(bytes).size());

        JsonParams before{{u"id"_s, u"f-1"_s}, {u"content"_s, values}, {u"extension"_s, u".jpg"_s}};
        JsonParams after{{u"id"_s, u"f-1"_s}, {u"content"_s, QJsonValue()}, {u"extension"_s, u".jpg"_s}};
        after.insertBytes(u"content"_s, bytes);
        QCOMPARE(after.toJson(), before.toJson());
        QCOMPARE(after.value(u"content"_s), values);
        QCOMPARE(after.bytesOf(u"content"_s), std::optional<QByteArray>(bytes));
        // A later plain value replaces the bytes.
        after.insert(u"content"_s, QJsonValue());
        QVERIFY(!after.hasBytes());
        QCOMPARE(after.toJson(), QByteArray(R"({"id":"f-1","content":null,"extension":".jpg"})"));
    }

    // Whatever JSON allows for a whole number from 0 to 255 reads as that byte.
    void readsEveryNumberForm_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray("[]") << QByteArray();
        QTest::newRow("blanks") << QByteArray("[ \t\n\r]") << QByteArray();
        QTest::newRow("blanks between") << QByteArray("[ 1 ,\n2\r,\t255 ]") << QByteArray("\x01\x02\xff");
        QTest::newRow("fraction and exponent") << QByteArray("[100.0,1e2,2.55E+2,-0,0.0]") << QByteArray("dd\xff\0\0", 5);
        QTest::newRow("every value") << json_bytes::byteValuesText(allByteValues()) << allByteValues();
    }

    void readsEveryNumberForm()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        qsizetype position = 0;
        QByteArray read;
        json_bytes::readByteValues(text + " tail", &position, &read, u"content"_s);
        QCOMPARE(read, bytes);
        QCOMPARE(position, text.size());
        // Checked only: the same end, nothing kept.
        position = 0;
        json_bytes::readByteValues(text, &position, nullptr, u"content"_s);
        QCOMPARE(position, text.size());
    }

    // A list that is not one of byte values fails with its error, whatever it holds or wherever
    // it breaks off.
    void refusesWhatIsNoByteList_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QString kind = u"Schlüssel \"content\" ist kein Liste von Bytewerten"_s;
        const QString broken = u"Antwort ist kein JSON"_s;
        QTest::newRow("256") << QByteArray("[1,256]") << kind;
        QTest::newRow("1000") << QByteArray("[1000]") << kind;
        QTest::newRow("negative") << QByteArray("[-1]") << kind;
        QTest::newRow("fraction") << QByteArray("[1.5]") << kind;
        QTest::newRow("huge exponent") << QByteArray("[1e400]") << kind;
        QTest::newRow("text") << QByteArray("[\"1\"]") << kind;
        QTest::newRow("nested list") << QByteArray("[1,[2]]") << kind;
        QTest::newRow("nested object") << QByteArray("[{\"data\":[1]}]") << kind;
        QTest::newRow("literal") << QByteArray("[true]") << kind;
        QTest::newRow("no list") << QByteArray("{}") << kind;
        QTest::newRow("nothing") << QByteArray() << kind;
        QTest::newRow("ends after [") << QByteArray("[") << broken;
        QTest::newRow("ends after a value") << QByteArray("[1") << broken;
        QTest::newRow("ends after a comma") << QByteArray("[1,") << broken;
        QTest::newRow("ends inside a number") << QByteArray("[1,2.") << broken;
        QTest::newRow("two commas") << QByteArray("[1,,2]") << broken;
        QTest::newRow("no comma") << QByteArray("[1 2]") << broken;
        QTest::newRow("leading zero") << QByteArray("[01]") << broken;
        QTest::newRow("plus sign") << QByteArray("[+1]") << broken;
        QTest::newRow("bare minus") << QByteArray("[-]") << broken;
        QTest::newRow("trailing comma") << QByteArray("[1,]") << broken;
        QTest::newRow("control byte") << QByteArray("[1,\x01]") << broken;
    }

    void refusesWhatIsNoByteList()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QByteArray read;
        qsizetype position = 0;
        const QString failure = failureOf([&] { json_bytes::readByteValues(text, &position, &read, u"content"_s); });
        QVERIFY2(failure.startsWith(error), qPrintable(failure));
    }

    // An answer read with its field taken out of the text gives what the whole answer read as
    // JSON gives: the same bytes, or a failure for the same answers.
    void takenFieldReadsAsTheJsonReader_data() { addAnswerRows(); }

    void takenFieldReadsAsTheJsonReader()
    {
        QFETCH(QByteArray, answer);
        std::optional<QByteArray> before, after;
        const QString beforeFailure = failureOf([&] { before = readAsJson(answer); });
        const QString afterFailure = failureOf([&] { after = readFromText(answer); });
        QCOMPARE(afterFailure.isEmpty(), beforeFailure.isEmpty());
        QCOMPARE(after, before);
    }

    // Checked only: the values are refused as before, but none are kept.
    void checkedFieldKeepsNoBytes()
    {
        const QByteArray answer = R"({"id":"f","content":{"type":"Buffer","data":[1,2,3]}})";
        const json_bytes::SplitAnswer split = json_bytes::takeByteField(answer, u"content"_s, false);
        QCOMPARE(split.rest, QByteArray(R"({"id":"f","content":{"type":"Buffer","data":[]}})"));
        QCOMPARE(split.bytes, std::optional<QByteArray>(QByteArray()));
        QVERIFY(!failureOf([] { json_bytes::takeByteField(R"({"content":{"data":[300]}})", u"content"_s, false); }).isEmpty());
    }
};

// The answers of takenFieldReadsAsTheJsonReader (apart from the class: moc does not read these
// raw strings).
void addAnswerRows()
{
    QTest::addColumn<QByteArray>("answer");
    const QByteArray values = json_bytes::byteValuesText(allByteValues());
    QTest::newRow("buffer") << R"({"id":"f","content":{"type":"Buffer","data":)" + values + R"(},"extension":".jpg"})";
    QTest::newRow("data first, blanks") << "{ \"content\" : { \"data\" : " + values + " , \"type\" : \"Buffer\" } }";
    QTest::newRow("empty data") << QByteArray(R"({"content":{"type":"Buffer","data":[]}})");
    QTest::newRow("null") << QByteArray(R"({"content":null})");
    QTest::newRow("absent") << QByteArray(R"({"id":"f"})");
    QTest::newRow("a list, not a buffer") << QByteArray(R"({"content":[1,2]})");
    QTest::newRow("a text") << QByteArray(R"({"content":"AQI="})");
    QTest::newRow("no data") << QByteArray(R"({"content":{"type":"Buffer"}})");
    QTest::newRow("data a text") << QByteArray(R"({"content":{"data":"1,2"}})");
    QTest::newRow("bad value") << QByteArray(R"({"content":{"data":[1,256]}})");
    QTest::newRow("huge exponent") << QByteArray(R"({"content":{"data":[1e400]}})");
    // Number forms beyond strict JSON that the JSON reader takes all the same.
    QTest::newRow("number without whole part") << QByteArray(R"({"content":{"data":[.0,-.5e1,.25e3]}})");
    QTest::newRow("number ending in a point") << QByteArray(R"({"content":{"data":[1.,2.e0]}})");
    QTest::newRow("number ending in an exponent") << QByteArray(R"({"content":{"data":[1e,2]}})");
    QTest::newRow("bare point") << QByteArray(R"({"content":{"data":[.]}})");
    QTest::newRow("tiny exponent") << QByteArray(R"({"content":{"data":[1e-400,5e-324]}})");
    QTest::newRow("long fraction") << QByteArray(R"({"content":{"data":[254.99999999999999999,2.0000000000000001]}})");
    QTest::newRow("escaped key") << QByteArray(R"({"c\u006fntent":{"d\u0061ta":[7,8]}})");
    QTest::newRow("the field inside a text") << QByteArray(R"({"note":"{\"content\":{\"data\":[1]}}","content":{"data":[2]}})");
    QTest::newRow("the field one level down") << QByteArray(R"({"inner":{"content":{"data":[1,2]}},"content":null})");
    QTest::newRow("nested garbage around") << QByteArray(
        R"({"a":[[[{"b":"]}\"["}]]],"content":{"x":{"data":[9]},"data":[3]},"c":[{}]})");
    QTest::newRow("twice, null last") << QByteArray(R"({"content":{"data":[1]},"content":null})");
    QTest::newRow("twice, bytes last") << QByteArray(R"({"content":null,"content":{"data":[4]}})");
    QTest::newRow("data twice") << QByteArray(R"({"content":{"data":[1],"data":[2,3]}})");
    QTest::newRow("data twice, the first refused") << QByteArray(R"({"content":{"data":[1,300],"data":[4]}})");
    QTest::newRow("data twice, the last refused") << QByteArray(R"({"content":{"data":[4],"data":["x"]}})");
    QTest::newRow("twice, the first refused") << QByteArray(R"({"content":{"data":[-1]},"content":{"data":[5]}})");
    QTest::newRow("a list answer") << QByteArray(R"([{"content":{"data":[1]}}])");
    QTest::newRow("truncated in the data") << QByteArray(R"({"content":{"data":[1,2)");
    QTest::newRow("truncated after the data") << QByteArray(R"({"content":{"data":[1,2]})");
    QTest::newRow("truncated in a text") << QByteArray(R"({"content":{"data":[1]},"x":"ab)");
    QTest::newRow("broken after the data") << QByteArray(R"({"content":{"data":[1]},,})");
    QTest::newRow("no colon") << QByteArray(R"({"content" {"data":[1]}})");
    QTest::newRow("deep nesting") << "{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']')
                                         + ",\"content\":{\"data\":[5]}}";
    QTest::newRow("empty") << QByteArray();
}

QTEST_GUILESS_MAIN(TestJsonBytes)
#include "tst_json_bytes.moc"
