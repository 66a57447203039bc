#include "my_app.h"

#include "qml_ui_port.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>

MyApp::MyApp() : m_uiPort(std::make_unique<QmlUiPort>(nullptr))
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (m_translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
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
    engine.load(QUrl(QStringLiteral("qrc:/Torvel/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
