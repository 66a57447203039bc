#include "self_test.h"

#include "http_helper.h"
#include "secure_store.h"
#include "app_routing.h"
#include "ui_port.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QStringList>

#include <cstdio>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
QStringList &problems()
{
    static QStringList list;
    return list;
}

QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        problems() << message;
    previousHandler(type, context, message);
}

void settle(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
}  // namespace

int runSelfTest(QQmlApplicationEngine &engine)
{
    previousHandler = qInstallMessageHandler(collect);
    // Nothing may leave the machine: requests fail at once, nothing is stored.
    qputenv("TORVEL_SERVER_URL", "https://127.0.0.1:1/");
    resetNetworkAccess();
    setSecureStore(std::make_unique<MemoryStore>());

    engine.load(QUrl(u"qrc:/Torvel/Main.qml"_s));
    if (engine.rootObjects().isEmpty())
        problems() << u"Main.qml could not be loaded"_s;
    settle(300);

    QObject *stack = engine.rootObjects().isEmpty() ? nullptr : engine.rootObjects().first()->findChild<QObject *>(u"pageStack"_s);
    for (const RouteEntry &route : appRouting()) {
        if (!route.view)
            continue;
        const qsizetype before = problems().size();
        uiPort().replaceRoute(route.path);
        settle(300);
        // The page in front must be the route's view.
        const auto *page = stack ? stack->property("currentItem").value<QObject *>() : nullptr;
        const QString pageType = route.view->fileName().chopped(4) + u"_QMLTYPE"_s;
        if (!page || !QString::fromLatin1(page->metaObject()->className()).startsWith(pageType))
            problems() << u"%1 did not show %2"_s.arg(route.path, route.view->toString());
        std::printf("self-test %s: %s\n", qPrintable(route.path), problems().size() == before ? "ok" : "FAILED");
    }
    qInstallMessageHandler(previousHandler);
    for (const QString &problem : problems())
        std::fprintf(stderr, "self-test problem: %s\n", qPrintable(problem));
    return problems().isEmpty() ? 0 : 1;
}

}  // namespace torvel
