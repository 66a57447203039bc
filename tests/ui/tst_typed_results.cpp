// Typed results through the app's window: what a sheet's controller or a page's controller
// closes with passes Main.qml and reaches the awaiting code as the same typed value, and
// whatever else ends a sheet or a page (dismissed, cancelled, gone back, a value of another
// type, a list made in QML) is nothing to sheetResult and routeResult.

#include "app_window.h"
#include "await.h"
#include "test_server.h"

#include "app_routing.h"
#include "awaited_result.h"
#include "clock_helper.h"
#include "function_choice.h"
#include "operation_argument.h"
#include "operation_engine_model.h"
#include "operation_fixtures.h"
#include "operation_personal_model.h"
#include "personal_model.h"
#include "personal_registration.h"
#include "time_range.h"

#include <QFile>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <optional>

// Pulls the statically linked QML module into the program; without the reference the linker may
// drop it and the qrc:/Torvel files would miss their types.
Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

const QUrl timeSheetUrl(u"qrc:/Torvel/screens/common/PersonalTimeEditSheet.qml"_s);
const QUrl functionSheetUrl(u"qrc:/Torvel/screens/personal/PersonalFunctionCertificateSheet.qml"_s);
const QString operationId = u"op-1"_s;
// The records keep date and clock time in separate fields. This is the date for all of them; the
// time goes beside it as "HH:mm".
const QString day = u"2026-12-15T00:00:00.000Z"_s;

// A local time on the day of the operation: at("10:10") is 15 December 2026, 10:10. Expected
// ranges are built with it, so they must stay on the same date as the records.
QDateTime at(const char *time)
{
    return QDateTime(QDate(2026, 12, 15), QTime::fromString(QString::fromLatin1(time), u"HH:mm"_s));
}

// The operation begun on 15 December 2026 at 10:00, without an end.
LocalOperation operation()
{
    QJsonObject record = serverOperation(operationId, u"1"_s, 7, QDate(2026, 12, 15));
    record.insert(u"ebeginntime"_s, u"10:00"_s);
    return readOperation(QVariant::fromValue(Operation::fromJson(record))).value();
}

// An engine record of the operation, with both status times on the same day. The times matter to
// finishPageSaved: the 12:20 given there as status2 of the "HLF" is the end it expects.
QJsonObject vehicleRecord(const QString &id, const QString &name, const QString &status3, const QString &status2)
{
    return QJsonObject{{u"id"_s, id},
                       {u"idparent"_s, operationId},
                       {u"idgeraet"_s, u"g-"_s + id},
                       {u"art"_s, u"LF"_s},
                       {u"typ"_s, name},
                       {u"funkrufname"_s, name},
                       {u"besatzung"_s, u"6"_s},
                       {u"status3date"_s, day},
                       {u"status3time"_s, status3},
                       {u"status2date"_s, day},
                       {u"status2time"_s, status2}};
}

// Arguments for the personnel time sheet: the operation and one registration in it that starts at
// the given time. An empty end leaves both end fields out of the record instead of writing empty
// ones.
QVariantMap timeSheetArguments(const QString &start, const QString &end)
{
    QJsonObject record{
        {u"id"_s, u"r1"_s},         {u"idparent"_s, operationId}, {u"idpersonal"_s, u"1007"_s}, {u"idpv"_s, u"pv-7"_s},
        {u"idgeraet"_s, u"fz-2"_s}, {u"name2"_s, u"Jan"_s},       {u"name1"_s, u"Meyer"_s},     {u"funktion"_s, u"Mannschaft"_s},
        {u"art"_s, u"LF"_s},        {u"funkrufname"_s, u"?"_s},   {u"typ"_s, u"?"_s},           {u"vondatum"_s, day},
        {u"vonuhrzeit"_s, start}};
    // The comma keeps both inserts under the one if, so the end's date and time are set together
    // or not at all.
    if (!end.isEmpty())
        record.insert(u"bisdatum"_s, day), record.insert(u"bisuhrzeit"_s, end);
    return {{u"operation"_s, QVariant::fromValue(operation())},
            {u"registration"_s, QVariant::fromValue(OperationPersonal::fromJson(record))}};
}

QVariantMap functionSheetArguments()
{
    const Personal jan{u"pv-7"_s, u"1007"_s, u"Jan"_s, u"Meyer"_s, false};
    const OperationEngine engine = OperationEngine::fromJson(vehicleRecord(u"fz-2"_s, u"HLF"_s, u"10:03"_s, u"12:20"_s));
    return {{u"person"_s, QVariant::fromValue(jan)},
            {u"operation"_s, QVariant::fromValue(operation())},
            {u"engine"_s, QVariant::fromValue(engine)}};
}


}  // namespace

// Each test opens its own window, starts a task that awaits a sheet or page, works the window and
// then waits for the result. The result is a nested optional: the outer one is filled when the
// awaiting code has gone on, the inner one only when it got a value of the right type. So "still
// open" and "ended with nothing" can be told apart.
class TestTypedResults : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    QTemporaryDir m_dir;

    // The app's window with its start page in place, so that a pushed page lies above it.
    static bool settled(AppWindow &app)
    {
        // False when the window does not load, has no page stack or does not reach depth 1 in
        // time. pageLeftOtherwise relies on that depth: it expects 2 for the pushed page and 1
        // after it has closed.
        if (!app.load())
            return false;
        QObject *stack = app.window->findChild<QObject *>(u"pageStack"_s);
        return stack && QTest::qWaitFor([stack] { return stack->property("depth").toInt() == 1; });
    }

    // The window's first object of that class.
    static QObject *controller(AppWindow &app, const char *className)
    {
        // Searches the whole object tree, and inherits() also accepts derived classes. The name
        // has to include the namespace. Null means not created yet, so callers ask again until it
        // is there.
        for (QObject *object : app.window->findChildren<QObject *>()) {
            if (object->inherits(className))
                return object;
        }
        return nullptr;
    }

    // The open sheet's popup, once it is fully open.
    static QObject *openSheet(AppWindow &app)
    {
        QObject *popup = nullptr;
        // Looks the popup up again at each poll because it may not exist at first. "opened" turns
        // true only after the enter transition, and a click sent before that could miss its moving
        // target.
        if (!QTest::qWaitFor([&] { return (popup = app.find("QQuickPopup", "sheet")) && popup->property("opened").toBool(); }))
            return nullptr;
        return popup;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The style has to be chosen before the first QML file with controls is loaded, so this
        // comes ahead of every AppWindow.
        QQuickStyle::setStyle(u"Material"_s);
        m_server = std::make_unique<TestServer>();
        // The client must know the server's address and certificate before signInDemoUser sends
        // its request.
        m_server->useForClient();
        // No kept sign-in: the start page stays; the requests of the finish page carry the token.
        installMemoryStore();
        QVERIFY(signInDemoUser());
        // Fixes the app's clock for the whole class; the row "end turned on: now" expects exactly
        // this 18:00 as its end.
        setCurrentDateTime(at("18:00"));
    }

    void timeSheet_data()
    {
        QTest::addColumn<QString>("end");  // the registration's end; empty: none
        QTest::addColumn<bool>("turnOn");  // "Einsatzende setzen:" tapped in the sheet
        QTest::addColumn<QVariant>("expected");
        // The registration starts at 10:10 in each row. Without an end the range stays open, which
        // is nullopt and not an empty time.
        QTest::newRow("open") << QString() << false << QVariant::fromValue(TimeRange{at("10:10"), std::nullopt});
        QTest::newRow("with its end") << u"11:50"_s << false << QVariant::fromValue(TimeRange{at("10:10"), at("11:50")});
        QTest::newRow("end turned on: now") << QString() << true << QVariant::fromValue(TimeRange{at("10:10"), at("18:00")});
    }

    // The personnel time sheet worked in the window: "Speichern" hands its range to the opener.
    void timeSheet()
    {
        QFETCH(QString, end);
        QFETCH(bool, turnOn);
        QFETCH(QVariant, expected);
        AppWindow app;
        QVERIFY(settled(app));
        QQuickWindow *window = app.quickWindow();

        // Declared before the task that writes into it, so it is destroyed after the task.
        std::optional<std::optional<TimeRange>> result;
        QCoro::Task<void> waiting = keepResult(sheetResult<TimeRange>(timeSheetUrl, timeSheetArguments(u"10:10"_s, end)), &result);
        QVERIFY(openSheet(app));
        if (turnOn) {
            // The end field is hidden while the registration has no end. Waiting for it after the
            // tap makes sure the switch has taken effect before the sheet is confirmed.
            QVERIFY(!shown(window, u"end"_s));
            click(window, shown(window, u"endSet"_s));
            QTRY_VERIFY(shown(window, u"end"_s));
        }
        click(window, shown(window, u"confirmButton"_s));
        QTRY_VERIFY(result);
        // Checked before the double dereference below, which would be undefined on an empty inner
        // optional.
        QVERIFY(result->has_value());
        // Compared as variants, because the expected value comes from the data table as one; the
        // type has to match as well as the times.
        QCOMPARE(QVariant::fromValue(**result), expected);
    }

    // The function sheet worked in the window: the row and the certificate reach the opener.
    void functionSheet()
    {
        AppWindow app;
        QVERIFY(settled(app));
        QQuickWindow *window = app.quickWindow();

        std::optional<std::optional<FunctionChoice>> result;
        QCoro::Task<void> waiting = keepResult(sheetResult<FunctionChoice>(functionSheetUrl, functionSheetArguments()), &result);
        QVERIFY(openSheet(app));
        QQuickItem *rows = shown(window, u"functions"_s);
        QVERIFY(rows);
        QQuickItem *driver = nullptr;
        // The row is picked by its caption. If no caption matches, driver stays null and the check
        // after the loop ends the test before a click on nothing.
        for (QQuickItem *row : rows->childItems()) {
            if (row->property("caption").toString() == u"Maschinist:"_s)
                driver = row;
        }
        QVERIFY(driver);
        click(window, driver);
        click(window, shown(window, u"certificate"_s));
        click(window, shown(window, u"confirmButton"_s));
        QTRY_VERIFY(result);
        // The clicked row gives FunctionCase::driver, the clicked certificate gives true. An empty
        // inner optional would not be equal either.
        QCOMPARE(*result, std::optional(FunctionChoice{FunctionCase::driver, true}));
    }

    void sheetEndedOtherwise_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("dismissed with Escape") << u"escape"_s;
        QTest::newRow("cancelled") << u"cancel"_s;
        QTest::newRow("a result of another type") << u"choice"_s;
        QTest::newRow("a list made in QML") << u"list"_s;
    }

    // A time range awaited from a sheet that ends without one is nothing.
    void sheetEndedOtherwise()
    {
        QFETCH(QString, how);
        AppWindow app;
        QVERIFY(settled(app));
        QQuickWindow *window = app.quickWindow();
        // Start and end as a list, the way a sheet made in QML would hand them back.
        const QString listSheet = m_dir.filePath(u"ListSheet.qml"_s);
        // The sheet's answer() reports 10:10 and 11:50 as a JavaScript array; months count from 0
        // there, so 11 is December. These are the same times the time sheet would return, so only
        // the type makes the difference.
        QFile file(listSheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\n"
                   "Item {\n"
                   "    objectName: \"listSheet\"\n"
                   "    implicitHeight: 40\n"
                   "    signal done(var result)\n"
                   "    function answer() { done([new Date(2026, 11, 15, 10, 10), new Date(2026, 11, 15, 11, 50)]) }\n"
                   "}\n");
        // Writes the buffered text to disk before the QML engine reads the file.
        file.close();
        // For "choice" the function sheet is opened although a TimeRange is awaited, so confirming
        // it delivers a FunctionChoice. Escape and cancel use the time sheet, which could have
        // returned a range.
        const QUrl sheet = how == u"list"_s     ? QUrl::fromLocalFile(listSheet)
                           : how == u"choice"_s ? functionSheetUrl
                                                : timeSheetUrl;
        const QVariantMap arguments = how == u"choice"_s ? functionSheetArguments() : timeSheetArguments(u"10:10"_s, u"11:50"_s);

        std::optional<std::optional<TimeRange>> result;
        QCoro::Task<void> waiting = keepResult(sheetResult<TimeRange>(sheet, arguments), &result);
        QObject *popup = openSheet(app);
        QVERIFY(popup);
        if (how == u"escape"_s)
            QTest::keyClick(window, Qt::Key_Escape);
        else if (how == u"cancel"_s)
            click(window, shown(window, u"cancelButton"_s));
        else if (how == u"choice"_s)
            click(window, shown(window, u"confirmButton"_s));
        else
            QVERIFY(QMetaObject::invokeMethod(shown(window, u"listSheet"_s), "answer"));
        QTRY_VERIFY(result);
        // The outer optional is filled and the inner one empty: the wait has ended, without a
        // range.
        QCOMPARE(*result, std::optional<TimeRange>());
    }

    // The finish page saved in the window: the page closes with begin and end, which reach the
    // code that pushed it as the range.
    void finishPageSaved()
    {
        const QJsonObject standby = vehicleRecord(u"fz-1"_s, standbyVehicle, u"10:05"_s, u"10:05"_s);
        const QJsonObject vehicle = vehicleRecord(u"fz-2"_s, u"HLF"_s, u"10:03"_s, u"12:20"_s);
        // The page is given its engines as arguments, but saving sends PATCH requests, so the same
        // records have to exist on the server too.
        m_server->server().putRecord(u"operation-engines"_s, standby);
        m_server->server().putRecord(u"operation-engines"_s, vehicle);
        m_server->server().putRecord(u"operations"_s, serverOperation(operationId, u"1"_s, 7, QDate(2026, 12, 15)));
        const QList<OperationEngine> engines{OperationEngine::fromJson(standby), OperationEngine::fromJson(vehicle)};
        AppWindow app;
        QVERIFY(settled(app));

        std::optional<std::optional<TimeRange>> result;
        const QVariantMap arguments{{u"operation"_s, QVariant::fromValue(operation())},
                                    {u"engines"_s, QVariant::fromValue(engines)}};
        QCoro::Task<void> waiting = keepResult(routeResult<TimeRange>(Routes::reportsOperationsFinish, arguments), &result);
        QObject *finish = nullptr;
        // The page is created some time after the push, so the search is repeated until its
        // controller exists.
        QTRY_VERIFY((finish = controller(app, "torvel::OperationFinishPageController")));
        // Calls save by name through the meta-object, so it must stay invokable under this name;
        // otherwise invokeMethod returns false and the test stops here.
        QVERIFY(QMetaObject::invokeMethod(finish, "save"));
        QTRY_VERIFY(result);
        // The begin 10:00 comes from operation(), the end 12:20 from the "HLF" record; the standby
        // vehicle's 10:05 is neither.
        QCOMPARE(*result, std::optional(TimeRange{at("10:00"), at("12:20")}));
        // Counts from the start of the server, as the recorded requests are not cleared here. A
        // test placed before this one that sends a PATCH would raise the number.
        QCOMPARE(m_server->requestsWith(u"PATCH"_s).size(), 2);  // the standby vehicle, the operation
    }

    void pageLeftOtherwise_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back with Escape") << u"escape"_s;
        QTest::newRow("popped without a result") << u"nothing"_s;
        QTest::newRow("popped with another type") << u"choice"_s;
        QTest::newRow("popped with a list") << u"list"_s;
    }

    // A time range awaited from a page that closes without one is nothing.
    void pageLeftOtherwise()
    {
        QFETCH(QString, how);
        AppWindow app;
        QVERIFY(settled(app));
        QObject *stack = app.window->findChild<QObject *>(u"pageStack"_s);

        std::optional<std::optional<TimeRange>> result;
        const QVariantMap arguments{{u"operation"_s, QVariant::fromValue(operation())}};
        QCoro::Task<void> waiting = keepResult(routeResult<TimeRange>(Routes::reportsOperationsFinish, arguments), &result);
        // Start page and finish page. The push must be complete, and its transition over, before
        // the page is left again.
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        QTRY_VERIFY(!stack->property("busy").toBool());
        if (how == u"escape"_s)
            QTest::keyClick(app.quickWindow(), Qt::Key_Escape);
        else if (how == u"nothing"_s)
            app.port->pop();
        else if (how == u"choice"_s)
            app.port->pop(QVariant::fromValue(FunctionChoice{FunctionCase::leader, true}));
        else
            app.port->pop(QVariantList{at("10:00"), at("12:20")});
        QTRY_VERIFY(result);
        // Even the popped list, which holds a begin and an end like a real range, must arrive as
        // nothing.
        QCOMPARE(*result, std::optional<TimeRange>());
        // Back at the start page: exactly the pushed page was closed, however it ended.
        QCOMPARE(stack->property("depth").toInt(), 1);
    }
};

// Needs the full application object, since real windows, clicks and key events are used.
QTEST_MAIN(TestTypedResults)
#include "tst_typed_results.moc"
