// The record writer against the development server: POST, PATCH and DELETE reach the record's
// address with the body as given; a PATCH or DELETE without an id is refused before anything is
// sent, with its log entry.

#include "await.h"
#include "screen_fixture.h"

#include "debug_helper.h"
#include "errors.h"
#include "record_writer.h"

#include <QJsonDocument>
#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

// Each test starts with an empty request list and one stored material, mat-1. The tests compare
// the complete list of requests, so a write too many fails them just as a missing one does.
class TestRecordWriter : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;

private slots:
    void initTestCase() { m_fixture = std::make_unique<ScreenFixture>(); }

    void init()
    {
        QVERIFY(m_fixture->reset());
        m_fixture->server().removeRecords(u"operation-materials"_s);
        m_fixture->server().putRecord(u"operation-materials"_s, QJsonObject{{"id", "mat-1"}, {"bezeichnung", "Sand"}});
        // Comes last, so that nothing sent during the preparation counts as a request of the test.
        m_fixture->server().clearRequests();
    }

    void writesReachTheRecord()
    {
        await(patchRecord(URLType::operationMaterials, u"mat-1"_s, JsonParams{{u"bezeichnung"_s, u"Sandsack"_s}}));
        QCOMPARE(m_fixture->server().record(u"operation-materials"_s, u"mat-1"_s)->value(u"bezeichnung"_s).toString(),
                 u"Sandsack"_s);

        // The optional decides between the two kinds of save: an unset one means a new record and
        // a POST, whose id travels in the body. A set one means an edited record and a PATCH.
        const std::optional<QString> added;
        await(storeRecord(URLType::operationMaterials, added, JsonParams{{u"id"_s, u"mat-2"_s}, {u"bezeichnung"_s, u"Kies"_s}}));
        QVERIFY(m_fixture->server().record(u"operation-materials"_s, u"mat-2"_s));

        await(removeRecord(URLType::operationMaterials, u"mat-1"_s));
        QVERIFY(!m_fixture->server().record(u"operation-materials"_s, u"mat-1"_s));

        const QList<devserver::RecordedRequest> sent = m_fixture->server().requests();
        QStringList lines;
        for (const devserver::RecordedRequest &request : sent)
            lines << request.method + u' ' + request.path;
        QCOMPARE(lines, (QStringList{u"PATCH operation-materials/mat-1"_s, u"POST operation-materials/"_s,
                                     u"DELETE operation-materials/mat-1"_s}));
    }

    void emptyIdIsRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("id");
        QTest::newRow("PATCH, empty") << u"PATCH"_s << QString();
        QTest::newRow("PATCH, blank") << u"PATCH"_s << u"  "_s;
        QTest::newRow("DELETE, empty") << u"DELETE"_s << QString();
        // "store" is not an id here. It makes the test go through storeRecord instead of
        // patchRecord.
        QTest::newRow("save of an edited record without id") << u"PATCH"_s << u"store"_s;
    }

    // Blank ids count as empty: two spaces are refused like an empty text.
    void emptyIdIsRefused()
    {
        QFETCH(QString, method);
        QFETCH(QString, id);
        bool refused = false;
        try {
            if (id == u"store") {
                // Set but empty: an edited record whose id got lost. It has to be refused as a
                // PATCH and must not slip through as a POST, which would create a second record.
                const std::optional<QString> edited = QString();
                await(storeRecord(URLType::operations, edited, JsonParams{{u"bemerkung"_s, u"x"_s}}));
            } else if (method == u"PATCH") {
                await(patchRecord(URLType::operations, id, JsonParams{{u"bemerkung"_s, u"x"_s}}));
            } else {
                await(removeRecord(URLType::operations, id));
            }
        } catch (const AppError &error) {
            // The text names the method and the collection, so it also proves which kind of write
            // was refused.
            refused = error.text() == method + u" operations ohne Datensatz-ID abgelehnt"_s;
        }
        QVERIFY(refused);
        // Holds because init cleared the list after its own preparation.
        QVERIFY(m_fixture->server().requests().isEmpty());
        QCOMPARE(getLogMessages().trimmed(), u"record write: "_s + method + u" operations ohne Datensatz-ID abgelehnt"_s);
    }
};

QTEST_GUILESS_MAIN(TestRecordWriter)
#include "tst_record_writer.moc"
