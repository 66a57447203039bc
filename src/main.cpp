#include "helpers/http_helper.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Torvel"));
    QGuiApplication::setOrganizationName(QStringLiteral("Torvel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // The trust of every server connection is fixed before the first request.
    installTrustAnchor();

    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                     Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Torvel/Main.qml")));
    return app.exec();
}
