// The address, organisation and material pages through their controllers: the fake UI port
// against the development server. The lists' rows and the record a row opens, the exact bodies
// of adding and changing, deleting with "Ja" and "Nein", failed saves and deletes, the
// catalogue of organisations and the material master data.

#include "await.h"
#include "fake_ui_port.h"
#include "find_item.h"
#include "operation_fixtures.h"
#include "screen_fixture.h"
#include "test_server.h"

#include "address_pages.h"
#include "app_routing.h"
#include "debug_helper.h"
#include "material_pages.h"
#include "notifiers.h"
#include "organisation_pages.h"

#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// Refers to the statically linked QML module, so that the linker keeps it and the pages under
// qrc:/Torvel can be loaded by tabViews() and pendingReloadLoadsOnce().
Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

using devserver::RecordedRequest;

using Texts = QList<std::pair<QString, QVariant>>;
using Lines = QList<QStringList>;

namespace {

// The stored records below carry this value as their "idparent", written out in their text; a
// change here has to be made there too.
const QString operationId = u"op-1"_s;
// Follows from shownOperation(): the year of its date and its number 7 padded to three digits. The
// page titles are built on it.
const QString operationTitle = u"2026/007: Brand Wohnung"_s;

// Goes through Operation and then createLocalOperation() because the pages take the operation as a
// LocalOperation; listRows() reads that type back from the pushed arguments.
LocalOperation shownOperation()
{
    return Operation::fromJson(serverOperation(operationId, u"0"_s, 7, QDate(2026, 12, 15))).createLocalOperation();
}

// Text that does not parse gives an empty object without a message, so a typing error in a record
// shows as missing values in the test.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// One kind of record of the three pages: its collection, its editor's route and argument key.
struct Kind {
    QString collection;
    QString route;
    QString key;
};

// Maps the short name used in the data tables to what differs between the pages. An unknown name
// falls through to the material, as it does in the other helpers that take a kind.
Kind kindNamed(const QString &name)
{
    if (name == u"address")
        return {u"operation-addresses"_s, Routes::reportsOperationsAddressesEdit, u"address"_s};
    if (name == u"organisation")
        return {u"operation-externals"_s, Routes::reportsOperationsOrganisationsEdit, u"organisation"_s};
    return {u"operation-materials"_s, Routes::reportsOperationsMaterialsEdit, u"material"_s};
}

// The stored records the editors are opened with.
const char *const storedAddress =
    R"({"id": "adr-1", "idparent": "op-1", "titel": "Dr.", "anrede": "Frau", "name2": "Ines", "name1": "Kern",
        "strasse": "Birkenallee", "hausnummer": "2", "plz": "21335", "ort": "Lüneburg", "bemerkung": "Fahrerin PKW 2",
        "geschaedigter": "J", "eigentuemer": "J", "kostentraeger": "J", "verursacher": "J"})";
// The addition "Revier Mitte" is filled here so that the list has to show it in brackets behind
// the name.
const char *const storedOrganisation =
    R"({"id": "org-1", "idparent": "op-1", "organisation": "Polizei", "ansprechpartner": "PHK Krüger",
        "organisationzusatz": "Revier Mitte"})";
// Name, numbers, group and unit agree with the master record m-1001 put in init(). That agreement
// is what lets an unchanged save keep "1001" and "V-01" instead of falling back to "-1".
const char *const storedMaterial =
    R"({"id": "mat-1", "idparent": "op-1", "idnummer": "1001", "idnummer1": "V-01", "bezeichnung": "Ölbindemittel Typ III",
        "gruppe": "Verbrauchsmaterial", "beschreibung": "Granulat, 20-l-Sack", "einheit": "Sack", "gesamtanzahl": 2.5})";

// The raw JSON, used both for filling the server and as the expected state after a refused save.
QJsonObject storedRecord(const QString &kind)
{
    if (kind == u"address")
        return json(storedAddress);
    if (kind == u"organisation")
        return json(storedOrganisation);
    return json(storedMaterial);
}

// The record as the list hands it to the editor.
QVariant listedRecord(const QString &kind)
{
    // Built with the same fromJson() types the pages use, so listRows() can compare the pushed
    // argument with it as a whole.
    const QJsonObject stored = storedRecord(kind);
    if (kind == u"address")
        return QVariant::fromValue(OperationAddress::fromJson(stored));
    if (kind == u"organisation")
        return QVariant::fromValue(OperationOrganisation::fromJson(stored));
    return QVariant::fromValue(OperationMaterial::fromJson(stored));
}

// The operation is set before the list is handed out because the list shows the records of that
// one operation. Setting it starts no load: listRows() sees a single overlay, the one of its own
// reloadList().
std::unique_ptr<RecordListTabController> makeList(const QString &kind)
{
    std::unique_ptr<RecordListTabController> list;
    if (kind == u"address")
        list = std::make_unique<AddressesPageController>();
    else if (kind == u"organisation")
        list = std::make_unique<OrganisationsPageController>();
    else
        list = std::make_unique<MaterialsPageController>();
    list->setOperation(QVariant::fromValue(shownOperation()));
    return list;
}

// An editor opened as the list or the plus button opens it: with the record to change, or
// without one to add.
std::unique_ptr<EditorPageController> openEditor(const QString &kind, bool editing)
{
    // The presence of the record under its kind's key is what makes the editor one for changing;
    // without it the editor adds. setArguments() also starts the loading of the offers for
    // organisations and materials, so a caller should go on with waitForOffers().
    std::unique_ptr<EditorPageController> editor;
    if (kind == u"address")
        editor = std::make_unique<AddressEditPageController>();
    else if (kind == u"organisation")
        editor = std::make_unique<OrganisationEditPageController>();
    else
        editor = std::make_unique<MaterialEditPageController>();
    QVariantMap arguments{{u"operation"_s, QVariant::fromValue(shownOperation())}};
    if (editing)
        arguments.insert(kindNamed(kind).key, listedRecord(kind));
    editor->setArguments(arguments);
    return editor;
}

// A POST body with its fresh identifier (32 hex digits) replaced by "ID".
QByteArray withIdMarked(QByteArray body)
{
    // Wants "id" as the first key with exactly 32 hex digits. The empty "id" of a PATCH does not
    // match and the body comes back as it was, so the same comparison serves adding and changing,
    // and a malformed identifier makes it fail.
    static const QRegularExpression id(u"^\\{\"id\":\"([0-9a-f]{32})\","_s);
    const QRegularExpressionMatch match = id.match(QString::fromUtf8(body));
    if (match.hasMatch())
        body.replace(match.captured(1).toLatin1(), "ID");
    return body;
}

// The visual descendant with the object name (list rows are no QObject children of their view).
QRegularExpression logLine(const QString &tag)
{
    // With the multiline option ^ matches at the start of each log line, and as the dot does not
    // cross a line break, the tag and the 500 must stand on the same line. The tag goes into the
    // pattern unescaped, which works because the tags consist of letters, digits and blanks.
    return QRegularExpression(u"^"_s + tag + u": .*500"_s, QRegularExpression::MultilineOption);
}

}  // namespace

// Most tests are tables over the three kinds of record, with the kind's short name as a column and
// the helpers above turning it into the controller, collection and record. An editor test follows
// a fixed order: put records or a failing route on the server, open the editor, wait for its
// offers, clear the UI calls, act, then compare the calls, the requests and the stored records.
// Clearing before the offers are in would leave their overlay among the calls being compared.
class TestPartyPages : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScreenFixture> m_fixture;
    // Points into m_fixture, which owns the server.
    TestServer *m_server = nullptr;
    std::shared_ptr<FakeUiPort> m_ui;

    devserver::DevServer &server() { return m_server->server(); }

    // Makes the server answer this method and path with a 500 from now on. failedSave() takes it
    // back by setting an empty route. The path is written without the closing slash that the
    // recorded requests of a collection have.
    void failWith500(const QString &method, const QString &path) { m_fixture->failWith500(method, path); }

    // The editor's loading of its offers (catalogue, master data) has ended.
    void waitForOffers(const QString &kind)
    {
        // The address editor has no offers to load, so there is nothing to wait for.
        if (kind == u"address")
            return;
        const QString path = kind == u"organisation" ? u"organisations/"_s : u"materials/"_s;
        // Expects exactly one request, so the helper fits a test that has opened a single editor
        // of this kind since the log was cleared.
        QTRY_COMPARE(m_server->requestsTo(path).size(), 1);
        QTRY_VERIFY(!m_ui->isLoadingShown());
        // The request is recorded before its answer has reached the editor, and the organisations
        // load without an overlay that could be waited for. The short wait lets the answer be
        // worked off; otherwise the edits could run ahead of the offers.
        QTest::qWait(20);
    }

private slots:
    void initTestCase()
    {
        // The style has to be chosen before the first QML that imports Qt Quick Controls is
        // loaded; later calls have no effect.
        QQuickStyle::setStyle(u"Material"_s);
        m_fixture = std::make_unique<ScreenFixture>();
        m_server = &m_fixture->testServer();
    }

    void init()
    {
        QVERIFY(m_fixture->reset());
        m_ui = m_fixture->uiPort();
        // Emptied before every test because failedSave() and listRows() compare whole collections,
        // where a record left by another test would show up.
        for (const QString &collection :
             {u"operation-addresses"_s, u"operation-externals"_s, u"operation-materials"_s, u"organisations"_s, u"materials"_s})
            server().removeRecords(collection);
        // The four master records differ in their price on purpose: a number here, then a text, a
        // null and a number again. This one is the counterpart of storedMaterial.
        server().putRecord(u"materials"_s,
                           json(R"({"id": "m-1001", "idnummer": 1001, "idnummer1": "V-01", "bezeichnung": "Ölbindemittel Typ III",
                                    "gruppe": "Verbrauchsmaterial", "beschreibung": "Granulat, 20-l-Sack", "einheit": "Sack",
                                    "kostenproeinheit": 18.5, "ismaterial": "1"})"));
        // The record saveBodies() picks by its exact name to see number, group and unit copied
        // into the saved material. It has no description, which is saved as an empty text.
        server().putRecord(u"materials"_s, json(R"({"id": "m-1008", "idnummer": 1008, "idnummer1": "L-01",
                                                    "bezeichnung": "Löschpulver ABC", "gruppe": "Löschmittel", "einheit": "kg",
                                                    "kostenproeinheit": "3.10", "ismaterial": "1"})"));
        server().putRecord(u"materials"_s, json(R"({"id": "m-1009", "idnummer": 1009, "idnummer1": "H-01",
                                                    "bezeichnung": "Sandsack gefüllt", "gruppe": "Hochwasserschutz",
                                                    "einheit": "Stück", "kostenproeinheit": null, "ismaterial": "1"})"));
        // The one record with "ismaterial" 0: it must not turn up among the names in
        // materialMasterData().
        server().putRecord(u"materials"_s, json(R"({"id": "m-2001", "idnummer": 2001, "bezeichnung": "Schlauchpflege",
                                                    "kostenproeinheit": 12, "ismaterial": "0"})"));
        // Last, so that the request counts in the tests start from zero.
        server().clearRequests();
    }

    // Rows in the server's order, each with its lines and the first small one; a row opens the
    // editor with the operation and its record.
    void listRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<QJsonObject>>("records");
        QTest::addColumn<QString>("loading");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<int>("firstSmallLine");

        // The roles appear in a fixed order, whatever the order of the keys in the record. The
        // second address has an empty name1, which leaves a blank behind the name, and no address
        // parts, so its third line is dropped. The third has a small "j", which does not count as
        // set: its line of roles is empty but stays, so that the name keeps its place.
        QTest::newRow("addresses")
            << "address"
            << QList<QJsonObject>{json(storedAddress),
                                  json(R"({"id": "adr-2", "idparent": "op-1", "name2": "Stadt Altenbrück", "name1": "",
                                           "strasse": "", "hausnummer": null, "eigentuemer": "J", "verursacher": "J"})"),
                                  json(R"({"id": "adr-3", "idparent": "op-1", "name2": "Werner", "name1": "Pohl",
                                           "geschaedigter": "j"})")}
            << "Adressen laden..."
            << Lines{{"Geschädigter, Verursacher, Eigentümer, Kostenträger", "Ines Kern", "Birkenallee 2 21335 Lüneburg"},
                     {"Verursacher, Eigentümer", "Stadt Altenbrück "},
                     {"", "Werner Pohl"}}
            << 2;
        // The addition goes in brackets behind the name and a blank. When it is empty or null the
        // blank remains, as in "Notarzt ", while an empty contact drops its line. The small line's
        // number belongs to the kind and not to the row: it is 1 for "Notarzt " too, which has one
        // line.
        QTest::newRow("organisations")
            << "organisation"
            << QList<QJsonObject>{json(storedOrganisation), json(R"({"id": "org-2", "idparent": "op-1", "organisation": "Notarzt",
                                           "ansprechpartner": "", "organisationzusatz": null})"),
                                  json(R"({"id": "org-3", "idparent": "op-1", "organisation": "Stadtwerke",
                                           "ansprechpartner": "Bereitschaftsdienst", "organisationzusatz": ""})")}
            << "Organisationen laden..."
            << Lines{{"Polizei (Revier Mitte)", "PHK Krüger"}, {"Notarzt "}, {"Stadtwerke ", "Bereitschaftsdienst"}} << 1;
        // Amounts have two decimals, a point before them and a comma for thousands, and may arrive
        // as a number or a text: 2.5 gives "2.50" and "1234.5" gives "1,234.50". A null amount
        // counts as 0.00, and the missing unit leaves its blank.
        QTest::newRow("materials")
            << "material"
            << QList<QJsonObject>{json(storedMaterial),
                                  json(R"({"id": "mat-2", "idparent": "op-1", "bezeichnung": "Löschpulver ABC",
                                           "beschreibung": "", "einheit": "kg", "gesamtanzahl": "1234.5"})"),
                                  json(R"({"id": "mat-3", "idparent": "op-1", "bezeichnung": "Sand", "gesamtanzahl": null})")}
            << "Material laden..."
            << Lines{{"Ölbindemittel Typ III", "2.50 Sack", "Granulat, 20-l-Sack"},
                     {"Löschpulver ABC", "1,234.50 kg"},
                     {"Sand", "0.00 "}}
            << 2;
    }

    void listRows()
    {
        QFETCH(QString, kind);
        QFETCH(QList<QJsonObject>, records);
        QFETCH(QString, loading);
        QFETCH(Lines, lines);
        QFETCH(int, firstSmallLine);
        const Kind record = kindNamed(kind);
        for (const QJsonObject &stored : records)
            server().putRecord(record.collection, stored);
        // The same record under another operation. It must stay out of the rows, which proves that
        // the list is limited to the shown operation.
        QJsonObject other = records.first();
        other.insert(u"id"_s, u"other-1"_s);
        other.insert(u"idparent"_s, u"op-2"_s);
        server().putRecord(record.collection, other);

        const auto list = makeList(kind);
        await(list->reloadList());

        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        QCOMPARE(m_ui->calls.first().texts, QStringList{loading});
        // Gathered over all rows and compared as a whole, so a missing, extra or swapped row fails
        // as well as a wrong text.
        Lines shown;
        for (const Row &row : list->rows()->rows()) {
            shown << row.lines;
            QCOMPARE(row.firstSmallLine, firstSmallLine);
        }
        QCOMPARE(shown, lines);
        QCOMPARE(getLogMessages(), QString());

        // The first row opens its record; the list reloads after the editor.
        m_ui->calls.clear();
        // No result is queued for the pushed editor, and yet the list loads again afterwards. This
        // differs from the operation list, which reloads just when its page returns a result.
        await(list->openRecord(0));
        const UiCall push = m_ui->calls.first();
        QCOMPARE(push.kind, UiKind::Push);
        QCOMPARE(push.texts, QStringList{record.route});
        QCOMPARE(push.arguments.value(u"operation"_s).value<LocalOperation>().id, operationId);
        QCOMPARE(push.arguments.value(record.key), listedRecord(kind));
        // One request from the first load and one from the reload after the editor.
        QCOMPARE(m_server->requestsTo(record.collection + u'/').size(), 2);
    }

    // The sub-tab as the operation view makes it: the empty screen with its text, then, after the
    // plus button's editor asked for a reload, the new record's row.
    void tabViews_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("emptyText");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("addresses") << "address"
                                   << "AddressesPage.qml"
                                   << "Keine Adressen vorhanden"
                                   << "Geschädigter, Verursacher, Eigentümer, Kostenträger";
        QTest::newRow("organisations") << "organisation"
                                       << "OrganisationsPage.qml"
                                       << "Keine Organisationen vorhanden"
                                       << "Polizei (Revier Mitte)";
        QTest::newRow("materials") << "material"
                                   << "MaterialsPage.qml"
                                   << "Keine Materialien vorhanden"
                                   << "Ölbindemittel Typ III";
    }

    // Loads the real QML page in a window, so it covers the bindings between controller and view
    // that the other tests leave out. It goes from the empty state through a reload notice to the
    // first row.
    void tabViews()
    {
        QFETCH(QString, kind);
        QFETCH(QString, view);
        QFETCH(QString, emptyText);
        QFETCH(QString, firstLine);
        // Turns a warning that mentions a QML file, such as a failed binding, into a test failure.
        // It is set before the engine exists so that warnings during creation count too.
        QTest::failOnWarning(QRegularExpression(u"\\.qml"_s));
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Torvel/screens/reports/"_s + view));
        // Given at creation so that the first bindings already see the operation. With "active"
        // set the tab loads by itself; the test calls no reload for the first request.
        const QVariantMap properties{
            {u"operation"_s, QVariant::fromValue(shownOperation())}, {u"active"_s, true}, {u"width"_s, 400}, {u"height"_s, 600}};
        std::unique_ptr<QObject> tab(component.createWithInitialProperties(properties));
        QVERIFY2(tab, qPrintable(component.errorString()));
        QQuickWindow window;
        // Without a shown window the items are not laid out and the list makes no rows, and
        // isVisible() depends on the visual parents as well.
        qobject_cast<QQuickItem *>(tab.get())->setParentItem(window.contentItem());
        window.resize(400, 600);
        window.show();
        auto *empty = tab->findChild<QQuickItem *>(u"emptyScreen"_s);
        QVERIFY(empty);
        QTRY_COMPARE(m_server->requestsTo(kindNamed(kind).collection + u'/').size(), 1);
        QTRY_VERIFY(!m_ui->isLoadingShown());
        // Safe to check after the overlay has gone: before that, an empty list could simply mean
        // that the answer is still to come.
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->findChild<QObject *>(u"caption"_s)->property("text").toString(), emptyText);

        server().putRecord(kindNamed(kind).collection, storedRecord(kind));
        // Stands for the plus button's editor, which asks for a reload through this shared
        // notifier and not through the list itself.
        reloadNotifier().reload();
        auto *rows = tab->findChild<QQuickItem *>(u"rows"_s);
        QTRY_COMPARE(rows->property("count").toInt(), 1);
        QVERIFY(!empty->isVisible());
        // The count follows the model, but the row's items are made later when the view is laid
        // out, hence the second wait. Rows are no QObject children of the view, so findChild()
        // would not find them.
        QTRY_VERIFY(findItem(rows, u"line0"_s));
        QCOMPARE(findItem(rows, u"line0"_s)->property("text").toString(), firstLine);
        // Locals are destroyed in reverse order, which would take the window away before the tab.
        // Dropping the tab here ends it while its window and engine still exist.
        tab.reset();
    }

    // A reload asked for before the tab was made is answered by its first load: one request, one
    // overlay, and nothing left pending.
    void pendingReloadLoadsOnce()
    {
        server().putRecord(u"operation-addresses"_s, storedRecord(u"address"_s));
        // Raised before a tab exists, so the notice is pending when the page is made. The page
        // could then load twice: once as it becomes active and once for the notice.
        reloadNotifier().reload();
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine, QUrl(u"qrc:/Torvel/screens/reports/AddressesPage.qml"_s));
        std::unique_ptr<QObject> tab(
            component.createWithInitialProperties({{u"operation"_s, QVariant::fromValue(shownOperation())}, {u"active"_s, true}}));
        QVERIFY2(tab, qPrintable(component.errorString()));
        QTRY_COMPARE(m_server->requestsTo(u"operation-addresses/"_s).size(), 1);
        QTRY_VERIFY(!m_ui->isLoadingShown());
        // Polling stops at the first request, so this wait gives a second one the chance to arrive
        // before the count is taken again.
        QTest::qWait(100);
        QCOMPARE(m_server->requestsTo(u"operation-addresses/"_s).size(), 1);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        // The notifier is shared by the whole process; a notice left pending would make a page of
        // a later test reload unasked.
        QVERIFY(!reloadNotifier().needsReload());
    }

    // A failed load keeps the list, shows "Fehler beim Laden" and is logged once, under the tag of
    // the page.
    void listFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("tag");
        QTest::newRow("addresses") << "address"
                                   << "operation addresses 1";
        QTest::newRow("organisations") << "organisation"
                                       << "operation organisations 1";
        // The number behind the tag tells the places apart: "materials 1" is the master data, 2
        // this list and 3 the deleting.
        QTest::newRow("materials") << "material"
                                   << "materials 2";
    }

    void listFailure()
    {
        QFETCH(QString, kind);
        QFETCH(QString, tag);
        const Kind record = kindNamed(kind);
        server().putRecord(record.collection, storedRecord(kind));
        const auto list = makeList(kind);
        // A first load that succeeds, so that there is a row which the failed one could lose.
        await(list->reloadList());
        QCOMPARE(list->rows()->rowCount(), 1);

        failWith500(u"GET"_s, record.collection);
        m_ui->calls.clear();
        await(list->reloadList());

        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->calls.last().texts, QStringList{u"Fehler beim Laden"_s});
        // The old row is still shown: a failed load does not empty the list.
        QCOMPARE(list->rows()->rowCount(), 1);
        QVERIFY2(getLogMessages().contains(logLine(tag)), qPrintable(getLogMessages()));
        // The log's lines are separated by line breaks, so none in the text means a single entry.
        QCOMPARE(getLogMessages().count(u'\n'), 0);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("heading");
        QTest::newRow("address added") << "address" << false << "Adresse hinzufügen";
        QTest::newRow("address edited") << "address" << true << "Adresse bearbeiten";
        QTest::newRow("organisation added") << "organisation" << false << "Organisation hinzufügen";
        QTest::newRow("organisation edited") << "organisation" << true << "Organisation bearbeiten";
        QTest::newRow("material added") << "material" << false << "Material hinzufügen";
        QTest::newRow("material edited") << "material" << true << "Material bearbeiten";
    }

    void titles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, editing);
        QFETCH(QString, heading);
        const auto editor = openEditor(kind, editing);
        // For an added address this gives "Adresse hinzufügen: 2026/007: Brand Wohnung -
        // Dokumentation".
        QCOMPARE(editor->title(), heading + u": "_s + operationTitle + u" - Dokumentation"_s);
        QCOMPARE(editor->editing(), editing);
        // Nothing more is checked; the wait lets the load started by opening end before the editor
        // is destroyed.
        waitForOffers(kind);
    }

    // The editor starts with the record's values (or empty ones); saving sends the record anew:
    // POST with a fresh identifier to the collection, or PATCH on the record's address with "id"
    // the empty text. The server holds what was sent, and the page closes without a result.
    void saveBodies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<Texts>("edits");
        QTest::addColumn<QByteArray>("body");

        // The bodies are compared byte for byte, so they fix the order of the keys and the type of
        // the values too. Fields left alone are sent as empty texts, and a ticked role becomes
        // "J", an unticked one the empty text.
        QTest::newRow("address added")
            << "address" << false << Texts{{"name2", "Kai"},     {"name1", "Brandt"},   {"strasse", "Eichenweg"},
                                           {"hausnummer", "14"}, {"verursacher", true}, {"kostentraeger", true}}
            << QByteArray(R"({"id":"ID","idparent":"op-1","titel":"","anrede":"","name2":"Kai","name1":"Brandt",)"
                          R"("strasse":"Eichenweg","hausnummer":"14","plz":"","ort":"","bemerkung":"","geschaedigter":"",)"
                          R"("eigentuemer":"","kostentraeger":"J","verursacher":"J"})");
        QTest::newRow("address unchanged")
            << "address" << true << Texts{}
            << QByteArray(R"({"id":"","idparent":"op-1","titel":"Dr.","anrede":"Frau","name2":"Ines","name1":"Kern",)"
                          R"("strasse":"Birkenallee","hausnummer":"2","plz":"21335","ort":"Lüneburg","bemerkung":"Fahrerin PKW 2",)"
                          R"("geschaedigter":"J","eigentuemer":"J","kostentraeger":"J","verursacher":"J"})");
        // Blanks around a name are sent as typed, an emptied field is sent empty, and a role taken
        // back overwrites the stored "J" with an empty text.
        QTest::newRow("address edited, untrimmed")
            << "address" << true
            << Texts{{"name2", " Ines "}, {"name1", ""}, {"titel", ""}, {"geschaedigter", false}, {"eigentuemer", false}}
            << QByteArray(R"({"id":"","idparent":"op-1","titel":"","anrede":"Frau","name2":" Ines ","name1":"",)"
                          R"("strasse":"Birkenallee","hausnummer":"2","plz":"21335","ort":"Lüneburg","bemerkung":"Fahrerin PKW 2",)"
                          R"("geschaedigter":"","eigentuemer":"","kostentraeger":"J","verursacher":"J"})");
        QTest::newRow("organisation added")
            << "organisation" << false << Texts{{"organisation", "Technisches Hilfswerk"}, {"organisationzusatz", "OV Altenbrück"}}
            << QByteArray(R"({"id":"ID","idparent":"op-1","organisation":"Technisches Hilfswerk","ansprechpartner":"",)"
                          R"("organisationzusatz":"OV Altenbrück"})");
        QTest::newRow("organisation edited")
            << "organisation" << true << Texts{{"ansprechpartner", "POK Lindner"}}
            << QByteArray(R"({"id":"","idparent":"op-1","organisation":"Polizei","ansprechpartner":"POK Lindner",)"
                          R"("organisationzusatz":"Revier Mitte"})");
        // The exact name finds master record 1008, whose numbers, group and unit are copied; its
        // numeric "idnummer" is sent as a text. The amount typed as "12" is sent as a number.
        QTest::newRow("material added from the master data")
            << "material" << false << Texts{{"bezeichnung", "Löschpulver ABC"}, {"gesamtanzahl", "12"}}
            << QByteArray(R"({"id":"ID","idparent":"op-1","idnummer":"1008","idnummer1":"L-01","bezeichnung":"Löschpulver ABC",)"
                          R"("gruppe":"Löschmittel","beschreibung":"","einheit":"kg","gesamtanzahl":12})");
        // One small letter is enough for the name to match nothing: both numbers become "-1" and
        // the remaining texts are empty. The amount shows that the comma is read as a thousands
        // separator, "1,234.5" giving 1234.5.
        QTest::newRow("material typed, differs in case")
            << "material" << false << Texts{{"bezeichnung", "löschpulver ABC"}, {"gesamtanzahl", "1,234.5"}}
            << QByteArray(R"({"id":"ID","idparent":"op-1","idnummer":"-1","idnummer1":"-1","bezeichnung":"löschpulver ABC",)"
                          R"("gruppe":"","beschreibung":"","einheit":"","gesamtanzahl":1234.5})");
        QTest::newRow("material unchanged") << "material" << true << Texts{}
                                            << QByteArray(
                                                   R"({"id":"","idparent":"op-1","idnummer":"1001","idnummer1":"V-01",)"
                                                   R"("bezeichnung":"Ölbindemittel Typ III","gruppe":"Verbrauchsmaterial",)"
                                                   R"("beschreibung":"Granulat, 20-l-Sack","einheit":"Sack","gesamtanzahl":2.5})");
        // The blank at the end makes it another name, so even the group, description and unit of
        // the stored record are dropped and not kept. An amount that is no number is sent as 0.
        QTest::newRow("material renamed, unreadable count")
            << "material" << true << Texts{{"bezeichnung", "Ölbindemittel Typ III "}, {"gesamtanzahl", "viel"}}
            << QByteArray(R"({"id":"","idparent":"op-1","idnummer":"-1","idnummer1":"-1","bezeichnung":"Ölbindemittel Typ III ",)"
                          R"("gruppe":"","beschreibung":"","einheit":"","gesamtanzahl":0})");
    }

    // Runs the whole way of a save: the edits go in through setValue(), the request is compared in
    // path and body, then the UI calls, and at last the record the server holds.
    void saveBodies()
    {
        QFETCH(QString, kind);
        QFETCH(bool, editing);
        QFETCH(Texts, edits);
        QFETCH(QByteArray, body);
        const Kind record = kindNamed(kind);
        const QJsonObject stored = storedRecord(kind);
        server().putRecord(record.collection, stored);

        const auto editor = openEditor(kind, editing);
        // A material's name is looked up in the master data, so an edit saved before it has
        // arrived would be sent with "-1".
        waitForOffers(kind);
        m_ui->calls.clear();
        for (const auto &[key, value] : edits) {
            // Catches a field name in the table that the form does not have; the edit would
            // otherwise have no field to stand for.
            QVERIFY2(editor->values().contains(key), qPrintable(key));
            editor->setValue(key, value);
        }
        await(editor->saveRecord());

        const QString method = editing ? u"PATCH"_s : u"POST"_s;
        const QList<RecordedRequest> sent = m_server->requestsWith(method);
        QCOMPARE(sent.size(), 1);
        // For the stored address this is "operation-addresses/adr-1" when changing and
        // "operation-addresses/" when adding.
        QCOMPARE(sent.first().path,
                 editing ? record.collection + u'/' + stored.value(u"id"_s).toString() : record.collection + u'/');
        QCOMPARE(withIdMarked(sent.first().body), body);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
        QCOMPARE(m_ui->calls.at(0).texts, QStringList{u"Speichern..."_s});
        QCOMPARE(m_ui->calls.at(2).texts, QStringList{u"Gespeichert"_s});
        // The fourth call is the Pop. An invalid result means that the page closed without handing
        // anything back.
        QVERIFY(!m_ui->calls.at(3).result.isValid());

        // Read back: the record under its own identifier holds every key as sent.
        const QJsonObject sentJson = QJsonDocument::fromJson(sent.first().body).object();
        // A PATCH sends an empty "id", so the identifier has to come from the stored record; a
        // POST brings its own.
        const QString id = editing ? stored.value(u"id"_s).toString() : sentJson.value(u"id"_s).toString();
        const std::optional<QJsonObject> saved = server().record(record.collection, id);
        QVERIFY(saved);
        for (auto it = sentJson.begin(); it != sentJson.end(); ++it) {
            // Left out because the changed record keeps its identifier on the server although the
            // body said "".
            if (it.key() != u"id")
                QCOMPARE(saved->value(it.key()), it.value());
        }
        QCOMPARE(getLogMessages(), QString());
    }

    // An editor of an existing record opens with its texts; the material's amount in the form of
    // formatNumber, also for a count that needs a separator.
    void openedValues()
    {
        const auto address = openEditor(u"address"_s, true);
        // The roles stored as "J" come back as booleans for the check boxes. The map is compared
        // as a whole, so a field too many fails as well.
        QCOMPARE(address->values(), (QVariantMap{{"titel", "Dr."},
                                                 {"anrede", "Frau"},
                                                 {"name2", "Ines"},
                                                 {"name1", "Kern"},
                                                 {"strasse", "Birkenallee"},
                                                 {"hausnummer", "2"},
                                                 {"plz", "21335"},
                                                 {"ort", "Lüneburg"},
                                                 {"bemerkung", "Fahrerin PKW 2"},
                                                 {"geschaedigter", true},
                                                 {"verursacher", true},
                                                 {"eigentuemer", true},
                                                 {"kostentraeger", true}}));
        const auto added = openEditor(u"address"_s, false);
        // An unset role is a real false and an unset text an empty text, so the view gets the
        // right type from the start.
        QCOMPARE(added->values().value(u"verursacher"_s), QVariant(false));
        QCOMPARE(added->values().value(u"name2"_s), QVariant(QString()));

        OperationMaterial material = OperationMaterial::fromJson(json(storedMaterial));
        // The stored 2.5 needs no separator; 1234.5 does and must appear as "1,234.50", a form
        // that saveBodies() shows can be read back.
        material.count = 1234.5;
        MaterialEditPageController editor;
        editor.setArguments(
            {{u"operation"_s, QVariant::fromValue(shownOperation())}, {u"material"_s, QVariant::fromValue(material)}});
        QCOMPARE(editor.values(), (QVariantMap{{"bezeichnung", "Ölbindemittel Typ III"}, {"gesamtanzahl", "1,234.50"}}));
        QCOMPARE(openEditor(u"material"_s, true)->values().value(u"gesamtanzahl"_s), QVariant(u"2.50"_s));
        // The two material editors above have each started a load. Both requests and the overlay
        // are awaited so that none of it runs into the next test; the address editors load
        // nothing.
        QTRY_COMPARE(m_server->requestsTo(u"materials/"_s).size(), 2);
        QTRY_VERIFY(!m_ui->isLoadingShown());
    }

    // A required field left empty sends nothing and shows nothing (the form shows its message);
    // a single blank is text.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Texts>("edits");
        QTest::addColumn<bool>("sent");
        // The required field is "name2", which holds either a first name or a company; "name1"
        // alone is not enough.
        QTest::newRow("address without first name or company") << "address" << Texts{{"name1", "Kern"}} << false;
        QTest::newRow("address: a blank as company") << "address" << Texts{{"name2", " "}} << true;
        QTest::newRow("address with only the company") << "address" << Texts{{"name2", "Stadtwerke"}} << true;
        QTest::newRow("organisation without name") << "organisation" << Texts{{"ansprechpartner", "Herr Vogt"}} << false;
        QTest::newRow("material without name") << "material" << Texts{{"gesamtanzahl", "2"}} << false;
        QTest::newRow("material without count") << "material" << Texts{{"bezeichnung", "Sandsack gefüllt"}} << false;
        // An amount of "0" is accepted: the field must have a text, not a value above zero.
        QTest::newRow("material complete") << "material" << Texts{{"bezeichnung", "Sandsack gefüllt"}, {"gesamtanzahl", "0"}}
                                           << true;
    }

    void requiredFields()
    {
        QFETCH(QString, kind);
        QFETCH(Texts, edits);
        QFETCH(bool, sent);
        const auto editor = openEditor(kind, false);
        waitForOffers(kind);
        m_ui->calls.clear();
        for (const auto &[key, value] : edits)
            editor->setValue(key, value);

        // Finishes in both cases; when a required field is empty the save ends without a request,
        // an overlay or a toast, which is why the expected list of calls is empty.
        await(editor->saveRecord());
        QCOMPARE(m_server->requestsWith(u"POST"_s).size(), sent ? 1 : 0);
        QCOMPARE(m_ui->kinds(), sent ? (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}) : UiKinds{});
    }

    // A refused save: "Fehler beim Speichern", nothing logged, the page stays open with what was
    // entered and saves it on the next try.
    void failedSave_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<Texts>("edits");
        QTest::newRow("address added") << "address" << false << Texts{{"name2", "Kai"}, {"verursacher", true}};
        QTest::newRow("address edited") << "address" << true << Texts{{"bemerkung", "Halterin"}};
        QTest::newRow("organisation added") << "organisation" << false << Texts{{"organisation", "Notarzt"}};
        QTest::newRow("organisation edited") << "organisation" << true << Texts{{"organisationzusatz", "Revier Nord"}};
        QTest::newRow("material added") << "material" << false
                                        << Texts{{"bezeichnung", "Sandsack gefüllt"}, {"gesamtanzahl", "3"}};
        QTest::newRow("material edited") << "material" << true << Texts{{"gesamtanzahl", "4"}};
    }

    // Checks that a refused save loses nothing, neither what was entered nor what was stored, by
    // saving twice from the same editor: first against a 500, then with the route taken back.
    void failedSave()
    {
        QFETCH(QString, kind);
        QFETCH(bool, editing);
        QFETCH(Texts, edits);
        const Kind record = kindNamed(kind);
        server().putRecord(record.collection, storedRecord(kind));
        const QString method = editing ? u"PATCH"_s : u"POST"_s;
        // The failing route of a collection is given without the closing slash; a single record
        // has its identifier behind the slash.
        const QString path = editing ? record.collection + u'/' + storedRecord(kind).value(u"id"_s).toString() : record.collection;
        failWith500(method, path);

        const auto editor = openEditor(kind, editing);
        waitForOffers(kind);
        m_ui->calls.clear();
        for (const auto &[key, value] : edits)
            editor->setValue(key, value);
        // Taken after the edits, as the state the form must still have once the save was refused.
        const QVariantMap entered = editor->values();
        await(editor->saveRecord());

        QCOMPARE(m_server->requestsWith(method).size(), 1);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->calls.last().texts, QStringList{u"Fehler beim Speichern"_s});
        QCOMPARE(getLogMessages(), QString());
        QCOMPARE(editor->values(), entered);
        // The stored record is the sole one and unchanged, so the refused request left no trace in
        // the collection.
        QCOMPARE(server().records(record.collection), QList<QJsonObject>{storedRecord(kind)});

        // The next try sends what was entered.
        server().setRoute(method, path, {});
        m_ui->calls.clear();
        await(editor->saveRecord());
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));
        const QList<RecordedRequest> sent = m_server->requestsWith(method);
        // The log was not cleared in between, so the refused request is the first and the repeated
        // one the second.
        QCOMPARE(sent.size(), 2);
        // Marking the identifiers leaves open whether the second POST makes a fresh one or sends
        // the first again; the rest must be equal.
        QCOMPARE(withIdMarked(sent.at(1).body), withIdMarked(sent.at(0).body));
    }

    // "Löschen" asks first; "Ja" deletes behind "Löschen..." and closes the page without a toast,
    // "Nein" sends nothing. A failed delete dismisses the overlay, shows "Fehler beim Löschen",
    // is logged under the page's tag and leaves the page open.
    void deleting_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<UiKinds>("kinds");
        QTest::addColumn<QString>("tag");

        // The expected calls for the three outcomes. Deleting shows no Success, unlike saving, and
        // a declined question ends with the Confirm itself.
        const UiKinds deleted{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Pop};
        const UiKinds declined{UiKind::Confirm};
        const UiKinds failed{UiKind::Confirm, UiKind::Loading, UiKind::Dismiss, UiKind::Error};
        // Texts and tags are kept as plain C strings because addRow() formats its row name in the
        // manner of printf. Streamed into the row they become QStrings.
        const QList<std::pair<const char *, const char *>> kinds{
            {"address", "operation addresses 3"}, {"organisation", "operation organisations 3"}, {"material", "materials 3"}};
        for (const auto &[kind, tag] : kinds) {
            QTest::addRow("%s: Ja", kind) << kind << true << false << deleted << tag;
            QTest::addRow("%s: Nein", kind) << kind << false << false << declined << tag;
            // The one outcome in which the tag is used; the other two expect an empty log.
            QTest::addRow("%s: failed", kind) << kind << true << true << failed << tag;
        }
    }

    void deleting()
    {
        QFETCH(QString, kind);
        QFETCH(bool, confirmed);
        QFETCH(bool, fails);
        QFETCH(UiKinds, kinds);
        QFETCH(QString, tag);
        const Kind record = kindNamed(kind);
        const QString id = storedRecord(kind).value(u"id"_s).toString();
        server().putRecord(record.collection, storedRecord(kind));
        if (fails)
            failWith500(u"DELETE"_s, record.collection + u'/' + id);

        const auto editor = openEditor(kind, true);
        waitForOffers(kind);
        m_ui->calls.clear();
        // The answer the fake port gives to the coming question: true stands for "Ja", false for
        // "Nein".
        m_ui->confirmAnswers = {confirmed};
        await(editor->deleteRecord());

        QCOMPARE(m_ui->kinds(), kinds);
        // Title, question and the two buttons, the declining one first.
        QCOMPARE(m_ui->calls.first().texts,
                 (QStringList{u"Löschen?"_s, u"Sind Sie sicher, dass Sie diesen Eintrag löschen möchten?"_s, u"Nein"_s, u"Ja"_s}));
        const QList<RecordedRequest> deletes = m_server->requestsWith(u"DELETE"_s);
        QCOMPARE(deletes.size(), confirmed ? 1 : 0);
        if (confirmed) {
            QCOMPARE(deletes.first().path, record.collection + u'/' + id);
            QCOMPARE(m_ui->callsOf(UiKind::Loading).first().texts, QStringList{u"Löschen..."_s});
        }
        // The record must be gone after a successful deletion and still there when it was declined
        // or failed.
        QCOMPARE(server().record(record.collection, id).has_value(), !confirmed || fails);
        QVERIFY(!m_ui->isLoadingShown());
        if (fails) {
            QCOMPARE(m_ui->calls.last().texts, QStringList{u"Fehler beim Löschen"_s});
            QVERIFY2(getLogMessages().contains(logLine(tag)), qPrintable(getLogMessages()));
        } else {
            QCOMPARE(getLogMessages(), QString());
        }
        // The page closes without a result here as well.
        if (kinds.contains(UiKind::Pop))
            QVERIFY(!m_ui->calls.last().result.isValid());
    }

    // The catalogue's names in code-unit order are the suggestions of "Bezeichnung"; a name
    // picked and then edited is saved as edited. A failed catalogue is only logged.
    void organisationCatalogue()
    {
        // Stored in an order that differs from the expected one, so the names have to be sorted to
        // pass.
        server().putRecord(u"organisations"_s, json(R"({"id": "o-1", "menuvalue": "Polizei"})"));
        server().putRecord(u"organisations"_s, json(R"({"id": "o-2", "menuvalue": "Ärztlicher Notdienst"})"));
        server().putRecord(u"organisations"_s, json(R"({"id": "o-3", "menuvalue": "Abschleppdienst"})"));
        server().putRecord(u"organisations"_s, json(R"({"id": "o-4", "menuvalue": "abwasserbetrieb"})"));

        OrganisationEditPageController editor;
        // Set up before setArguments(), which starts the loading, so that the signal cannot be
        // missed.
        QSignalSpy loaded(&editor, &FormController::offersChanged);
        editor.setArguments({{u"operation"_s, QVariant::fromValue(shownOperation())}});
        QTRY_COMPARE(loaded.size(), 1);
        QVariantList names;
        // By code units capital letters come before small ones and umlauts after both: "A" is 65,
        // "P" 80, "a" 97 and "Ä" 196. Sorting by the rules of a language would place "Ärztlicher
        // Notdienst" near the front.
        for (const char *name : {"Abschleppdienst", "Polizei", "abwasserbetrieb", "Ärztlicher Notdienst"})
            names << QVariantMap{{u"value"_s, QString::fromUtf8(name)}};
        QCOMPARE(editor.offers().value(u"organisation"_s).toList(), names);

        // The view sets the chosen value; the user goes on typing.
        editor.setValue(u"organisation"_s, editor.offers().value(u"organisation"_s).toList().at(1).toMap().value(u"value"_s));
        QCOMPARE(editor.text(u"organisation"_s), u"Polizei"_s);
        editor.setValue(u"organisation"_s, u"Polizei Lüneburg"_s);
        await(editor.saveRecord());
        const QJsonObject sent = QJsonDocument::fromJson(m_server->requestsWith(u"POST"_s).value(0).body).object();
        QCOMPARE(sent.value(u"organisation"_s).toString(), u"Polizei Lüneburg"_s);
        // The calls were not cleared after opening, so these four, which belong to the save, also
        // prove that the catalogue loads without an overlay.
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Success, UiKind::Pop}));

        failWith500(u"GET"_s, u"organisations"_s);
        m_ui->calls.clear();
        // A second editor, because the first one already holds its catalogue. Its load runs into
        // the failing route.
        OrganisationEditPageController failing;
        failing.setArguments({{u"operation"_s, QVariant::fromValue(shownOperation())}});
        QTRY_VERIFY(getLogMessages().contains(logLine(u"organisations 1"_s)));
        // Leaves time for a second log entry or a toast, which the two checks below would then
        // find.
        QTest::qWait(20);
        QCOMPARE(getLogMessages().count(u"organisations 1: "_s), 1);
        QVERIFY(failing.offers().value(u"organisation"_s).toList().isEmpty());
        // The user is told nothing: without suggestions the name can still be typed.
        QVERIFY(m_ui->calls.isEmpty());
    }

    // The master data behind "Material laden...": the materials only, by name in code-unit order.
    // A failure shows "Fehler beim Laden", is logged under "materials 1", and a name then
    // matches nothing.
    void materialMasterData()
    {
        MaterialEditPageController editor;
        QSignalSpy loaded(&editor, &FormController::offersChanged);
        editor.setArguments({{u"operation"_s, QVariant::fromValue(shownOperation())}});
        // One signal for the finished load; the overlay has been dismissed by then, as the next
        // line expects.
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss}));
        QCOMPARE(m_ui->calls.first().texts, QStringList{u"Material laden..."_s});
        QVariantList names;
        // The code units of the first letters are 76, 83 and 214. "Schlauchpflege" would stand
        // between the last two if it were not left out.
        for (const char *name : {"Löschpulver ABC", "Sandsack gefüllt", "Ölbindemittel Typ III"})
            names << QVariantMap{{u"value"_s, QString::fromUtf8(name)}};
        QCOMPARE(editor.offers().value(u"bezeichnung"_s).toList(), names);
        // The server is asked for the materials alone, so the choice is made by the query.
        QCOMPARE(m_server->requestsTo(u"materials/"_s).first().rawQuery, QByteArray("ismaterial=1"));

        failWith500(u"GET"_s, u"materials"_s);
        m_ui->calls.clear();
        MaterialEditPageController failing;
        failing.setArguments({{u"operation"_s, QVariant::fromValue(shownOperation())}});
        // Polled as a whole, since the toast comes after the overlay has gone.
        QTRY_COMPARE(m_ui->kinds(), (UiKinds{UiKind::Loading, UiKind::Dismiss, UiKind::Error}));
        QCOMPARE(m_ui->calls.last().texts, QStringList{u"Fehler beim Laden"_s});
        QVERIFY2(getLogMessages().contains(logLine(u"materials 1"_s)), qPrintable(getLogMessages()));
        QCOMPARE(getLogMessages().count(u'\n'), 0);
        QVERIFY(failing.offers().value(u"bezeichnung"_s).toList().isEmpty());

        m_ui->calls.clear();
        // The same name gave number 1008 and the unit "kg" in saveBodies(). Here the server has
        // the record too, but this editor never received the master data, so it saves "-1" and an
        // empty unit. Saving itself still works.
        failing.setValue(u"bezeichnung"_s, u"Löschpulver ABC"_s);
        failing.setValue(u"gesamtanzahl"_s, u"5"_s);
        await(failing.saveRecord());
        const QJsonObject sent = QJsonDocument::fromJson(m_server->requestsWith(u"POST"_s).value(0).body).object();
        QCOMPARE(sent.value(u"idnummer"_s).toString(), u"-1"_s);
        QCOMPARE(sent.value(u"einheit"_s).toString(), QString());
        QCOMPARE(sent.value(u"gesamtanzahl"_s).toDouble(), 5.0);
    }
};

// Unlike a test of controllers alone, this one opens a QQuickWindow and so needs the GUI
// application that QTEST_MAIN creates.
QTEST_MAIN(TestPartyPages)
#include "tst_party_pages.moc"
