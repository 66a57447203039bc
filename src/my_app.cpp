#include "my_app.h"

#include "app_routing.h"
#include "first_frame.h"
#include "launcher.h"
#include "local_database_helper.h"
#include "plattform_helper.h"
#include "qml_ui_port.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>

namespace torvel {

using namespace Qt::StringLiterals;

MyApp::MyApp() : m_uiPort(std::make_unique<QmlUiPort>(nullptr))
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (m_translator.load(QLocale(), u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_translator);

    QmlUiPort::setInstance(m_uiPort.get());
    // The port lives as long as the app; the shared pointer only lends it.
    setUiPort(std::shared_ptr<UiPort>(m_uiPort.get(), [](UiPort *) {}));
}

MyApp::~MyApp()
{
    setUiPort(nullptr);
    QmlUiPort::setInstance(nullptr);
}

bool MyApp::load(QQmlApplicationEngine &engine)
{
    engine.load(QUrl(u"qrc:/Torvel/Main.qml"_s));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return false;
    reportFirstFrame(window);
    // The window comes up empty; the start page, the window icon (looking it up loads the image
    // plugins) and the local database follow its first frame. The installed icon has a picture
    // drawn for each size; the logo compiled in stands in where it is not installed (the build
    // tree, other platforms).
    afterFirstFrame(window, [port = m_uiPort.get()] {
        port->replaceRoute(Routes::main, {});
        QGuiApplication::setWindowIcon(QIcon::fromTheme(u"de.torvel.Torvel"_s, QIcon(u":/Torvel/assets/images/logo.png"_s)));
        if (platformIsMobile())
            launch(initLocalDatabase());
    });
    return true;
}

}  // namespace torvel
