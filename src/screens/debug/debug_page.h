#pragma once

#include "page_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace torvel {

// The diagnostic log as the debug page shows it: read when the page is built, emptied by the
// waste-bin button without confirmation.
class DebugPageController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit DebugPageController(QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void clear();

signals:
    void textChanged();

private:
    QString m_text;
};

}  // namespace torvel
