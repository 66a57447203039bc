#pragma once

// The page on which one operation is documented: three main tabs with their sub-tabs, a title
// bar with the operation-wide menu and the buttons of the sub-tab in front, the finishing road
// up to the print preview, and on mobile platforms a silent synchronisation every minute.

#include "launcher.h"
#include "local_operation_model.h"
#include "operation_engine_model.h"
#include "tab_navigation.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace torvel {

// The main tabs of the operation view and their sub-tabs; the title-bar buttons of some depend
// on the platform.
std::vector<MyBottomNavigation> operationShowTabs(bool mobile);

class OperationShowPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The route's argument map; its "operation" is the operation shown.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QVariantList mainTabs READ mainTabsForView CONSTANT)
    Q_PROPERTY(int mainIndex READ mainIndex NOTIFY titleChanged)
    Q_PROPERTY(int subIndex READ subIndex NOTIFY titleChanged)
    Q_PROPERTY(QVariantList titleBarButtons READ titleBarButtonsForView NOTIFY titleChanged)
    Q_PROPERTY(QVariantList menuItems READ menuItemsForView NOTIFY operationChanged)
    // The operation the sub-pages receive when they are made.
    Q_PROPERTY(QVariant operation READ operationValue NOTIFY operationChanged)
public:
    struct MenuItem {
        QString text;
        Icons::Code icon;
    };

    explicit OperationShowPageController(QObject *parent = nullptr);

    const QVariantMap &arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    const LocalOperation &operation() const { return m_operation; }
    QVariant operationValue() const { return QVariant::fromValue(m_operation); }

    QString title() const;
    int mainIndex() const { return m_mainIndex; }
    int subIndex() const;
    QList<TitleBarButton> buttons() const;
    QList<MenuItem> menuItems() const;
    // The periodic silent synchronisation; not running on desktop platforms.
    const QTimer &syncTimer() const { return m_syncTimer; }

    // The view's actions.
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectMainTab(int index);
    Q_INVOKABLE void selectSubTab(int index);
    Q_INVOKABLE void titleBarButtonTapped(int index);
    Q_INVOKABLE void menuItemTapped(int index);

    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> openEditRoute();
    QCoro::Task<void> editLocalOperation();
    QCoro::Task<void> syncOperation(bool silent = false);
    QCoro::Task<void> openPersonal();
    QCoro::Task<void> finishOperation();

signals:
    void argumentsChanged();
    void titleChanged();
    void operationChanged();

private:
    const MyNavigationWidget &pageInFront() const;
    // Pushes the route with the operation; the page's result is not used.
    QCoro::Task<void> openRoute(QString route);
    void setOperation(LocalOperation operation);
    void takeLeader();
    QVariantMap operationArgument() const;
    QVariantList mainTabsForView() const { return tabsForView(m_tabs); }
    QVariantList titleBarButtonsForView() const { return buttonsForView(buttons()); }
    QVariantList menuItemsForView() const;

    const bool m_mobile;
    const std::vector<MyBottomNavigation> m_tabs;
    QVariantMap m_arguments;
    LocalOperation m_operation;
    int m_mainIndex = 0;
    QTimer m_syncTimer;
};

}  // namespace torvel
