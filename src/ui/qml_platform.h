#pragma once

// Platform facts the QML kit decides its form by (plattform_helper, TORVEL_PLATFORM included).

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class QmlPlatform : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Platform)
    QML_SINGLETON
    // Desktop systems show sheets as centred dialogs; Android and iOS as bottom sheets.
    Q_PROPERTY(bool desktop READ desktop CONSTANT)

public:
    using QObject::QObject;

    bool desktop() const;
};

}  // namespace torvel
