#include "clock_helper.h"
#include "http_helper.h"
#include "local_database_helper.h"
#include "plattform_helper.h"
#include "my_app.h"
#include "self_test.h"
#include "launcher.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)
#ifdef TORVEL_PDFPAGES_LINKED
Q_IMPORT_QML_PLUGIN(Torvel_PdfPagesPlugin)
#endif

using namespace torvel;
using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // 1. The platform binding.
    prepareLocalTime();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"Torvel"_s);
    QGuiApplication::setOrganizationName(u"Torvel"_s);
    QGuiApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // The installed desktop entry and icon carry the app id: Wayland desktops match the window to
    // the entry by it. The window icon follows the first frame (MyApp).
    QGuiApplication::setDesktopFileName(u"de.torvel.Torvel"_s);
    QQuickStyle::setStyle(u"Material"_s);

    // 2. The trust of every server connection is fixed before the first request (on iOS builds
    // the compiled-in certificate, anywhere TORVEL_CA_FILE).
    installTrustAnchor();

    // 3. The application. Outside the self-test, the local database (on the platforms that keep
    // one) opens once the window shows its first frame; nothing waits for it.
    MyApp myApp;
    QQmlApplicationEngine engine;
    // The module's qmldir lies at qrc:/Torvel/qmldir. In the build tree the engine also finds the
    // copy beside the executable; an installed app has only the one compiled in.
    engine.addImportPath(u"qrc:/"_s);
#ifdef TORVEL_QML_MODULES
    // The preview's module (Torvel.PdfPages) of an installed app.
    engine.addImportPath(QCoreApplication::applicationDirPath() + u"/"_s + QStringLiteral(TORVEL_QML_MODULES));
#endif
    if (app.arguments().contains(u"--self-test"_s)) {
        if (platformIsMobile())
            launch(initLocalDatabase());
        return runSelfTest(engine);
    }
    if (!myApp.load(engine))
        return 1;
    return app.exec();
}
