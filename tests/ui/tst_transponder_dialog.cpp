// The transponder dialog in the app's window as a person works it, against the development
// server: the reader types into whatever has the focus, "OK" is clicked, "Nicht gefunden" is
// confirmed above the dialog, and the next card replaces the number that nobody holds.

#include "app_window.h"
#include "await.h"
#include "test_server.h"

#include "http_helper.h"
#include "personal_model.h"

#include <QJsonObject>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <optional>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

const QUrl transponderSheet(u"qrc:/Torvel/screens/personal/TransponderSheet.qml"_s);
const QString janMeyerKey = u"0004101007"_s;
const QString nobodysKey = u"0000000000"_s;


// Types the text as a reader that acts as a keyboard does, into whatever has the focus.
void type(QQuickWindow *window, const QString &text)
{
    for (const QChar digit : text)
        QTest::keyClick(window, digit.toLatin1());
}


}  // namespace

class TestTransponderDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Material"_s);
        m_server = std::make_unique<TestServer>();
        m_server->useForClient();
        installMemoryStore();
        QVERIFY(signInDemoUser());
        const QJsonObject jan{{u"id"_s, u"pv-007"_s},
                              {u"idpersonal"_s, u"1007"_s},
                              {u"name2"_s, u"Jan"_s},
                              {u"name1"_s, u"Meyer"_s},
                              {u"ignorewebaccess"_s, 0}};
        m_server->server().putRecord(
            u"personal-keys"_s,
            {{u"id"_s, u"k-7"_s}, {u"schluesselnummer"_s, janMeyerKey}, {u"idpersonal"_s, u"1007"_s}, {u"personal"_s, jan}});
    }

    // After "Nicht gefunden" the field has the focus again with the number selected: the next
    // card's digits replace it, and "OK" looks that one up.
    void nextCardAfterNotFound()
    {
        AppWindow app;
        QVERIFY(app.load());
        QQuickWindow *window = app.quickWindow();
        QVERIFY(window);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        m_server->server().clearRequests();

        std::optional<QVariant> result;
        QCoro::Task<void> waiting = keepResult(uiPort().showBottomSheet(transponderSheet, {}), &result);
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = shown(window, u"keyNumber"_s)));
        auto *editor = field->property("field").value<QQuickItem *>()->property("editor").value<QQuickItem *>();
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasActiveFocus());

        type(window, nobodysKey);
        QCOMPARE(editor->property("text").toString(), nobodysKey);
        click(window, shown(window, u"confirmButton"_s));
        QQuickItem *ok = nullptr;
        QTRY_VERIFY((ok = shown(window, u"okButton"_s)));
        QObject *alert = app.find("QQuickDialog", "dismissible");
        QVERIFY(alert);
        QCOMPARE(alert->property("title").toString(), u"Nicht gefunden"_s);
        QTRY_VERIFY(alert->property("opened").toBool());
        click(window, ok);
        QTRY_VERIFY(!shown(window, u"okButton"_s));

        // The reader's next card, into whatever has the focus now.
        QTRY_VERIFY(editor->hasActiveFocus());
        type(window, janMeyerKey);
        QCOMPARE(editor->property("text").toString(), janMeyerKey);
        QVERIFY(!result);

        click(window, shown(window, u"confirmButton"_s));
        QTRY_VERIFY(result);
        QCOMPARE(result->value<Personal>().name(), u"Jan Meyer"_s);
        QStringList looked;
        for (const devserver::RecordedRequest &request : m_server->requestsTo(u"personal-keys/"_s))
            looked << QString::fromUtf8(request.rawQuery);
        QCOMPARE(looked, (QStringList{u"schluesselnummer="_s + nobodysKey, u"schluesselnummer="_s + janMeyerKey}));
    }
};

QTEST_MAIN(TestTransponderDialog)
#include "tst_transponder_dialog.moc"
