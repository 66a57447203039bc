#pragma once

// The base of the pages shown inside a page that holds tabs (NavigationTabPage, made by the tab
// host): the host hands over the operation when it makes the page (a LocalOperation or an
// Operation; see operation_argument.h) and tells it that it is in front.

#include "page_controller.h"

namespace torvel {

class OperationTabController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the tab pages")
    // The page is in front: only then it takes commands and reloads.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit OperationTabController(QObject *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void activeChanged();

private:
    bool m_active = false;
};

}  // namespace torvel
