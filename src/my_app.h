#pragma once

// The root of the application: German locale with the toolkit's own translations, the UI port
// that Main.qml carries out, and the window with its page stack and the start page.

#include <QObject>
#include <QTranslator>

#include <memory>

class QQmlApplicationEngine;

namespace torvel {

class QmlUiPort;

class MyApp {
public:
    MyApp();
    ~MyApp();

    // Loads the window, which shows the start page after its first frame; false when the QML
    // could not be loaded.
    bool load(QQmlApplicationEngine &engine);

private:
    std::unique_ptr<QmlUiPort> m_uiPort;
    QTranslator m_translator;
};

}  // namespace torvel
