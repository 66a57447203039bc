#pragma once

// The app's window as main.cpp loads it (Main.qml through MyApp, the real UI port), for tests that
// work dialogs and sheets as a person does (clicking what is shown); and waiting for a request the
// window answers later.

#include "my_app.h"
#include "qml_ui_port.h"
#include "ui_port.h"

#include <QCoro/QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <optional>

namespace torvel {

// Stores the request's result once it completes; the test goes on meanwhile.
template<typename T>
QCoro::Task<void> keepResult(QCoro::Task<T> request, std::optional<T> *result)
{
    *result = co_await std::move(request);
}

// A click in the middle of the item, as the mouse gives it to the window.
inline void click(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// The visible item of that name in the window, or null.
inline QQuickItem *shown(QQuickWindow *window, const QString &name)
{
    for (QQuickItem *item : window->findChildren<QQuickItem *>(name)) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

struct AppWindow {
    MyApp app;
    QQmlApplicationEngine engine;
    QmlUiPort *port = nullptr;
    QObject *window = nullptr;

    bool load()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));  // the module's qmldir lies at qrc:/Torvel/qmldir
        if (!app.load(engine))
            return false;
        port = dynamic_cast<QmlUiPort *>(&uiPort());
        window = engine.rootObjects().value(0);
        return port && window;
    }

    QQuickWindow *quickWindow() const { return qobject_cast<QQuickWindow *>(window); }

    // The first object of the window that inherits the class and has the property set.
    QObject *find(const char *className, const char *property) const
    {
        for (QObject *object : window->findChildren<QObject *>()) {
            if (object->inherits(className) && object->property(property).isValid())
                return object;
        }
        return nullptr;
    }
};

}  // namespace torvel
