#pragma once

// Holds a coroutine until the test opens it: the coroutine awaits opened().

#include <QObject>

namespace torvel {

class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

}  // namespace torvel
