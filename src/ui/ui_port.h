#pragma once

// What page controllers may ask of the screen: loading overlay, toasts, dialogs, bottom sheets,
// navigation, the file and picture choosers and opening a saved file. The app implements it with QML (QmlUiPort); tests use a
// scripted fake. Controllers never touch QML objects themselves.

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace torvel {

class UiPort {
public:
    virtual ~UiPort() = default;

    // Loading overlay with a status text.
    virtual void showLoading(const QString &text) = 0;
    virtual void dismissLoading() = 0;
    virtual bool isLoadingShown() const = 0;

    // Short success and error toasts.
    virtual void showSuccess(const QString &text) = 0;
    virtual void showError(const QString &text) = 0;

    // A question with a cancel and a confirm button: true when it was confirmed, false when it
    // was closed otherwise.
    virtual QCoro::Task<bool> confirm(QString title, QString message, QString cancelLabel, QString confirmLabel) = 0;

    // An alert with one "OK" button; completes when it is closed.
    virtual QCoro::Task<void> myAlertDialog(bool barrierDismissible, QString title, QString message) = 0;

    // A bottom sheet (a dialog on desktops) showing the QML component; completes with the
    // sheet's result, or an invalid QVariant when it was dismissed without one.
    virtual QCoro::Task<QVariant> showBottomSheet(QUrl component, QVariantMap arguments) = 0;

    // Navigation. A push completes with the result the pushed page pops with (invalid when none).
    // A route that is not registered, or whose arguments choose a page that is not built yet, is
    // refused: logged, nothing changes, the push completes at once.
    virtual QCoro::Task<QVariant> pushRoute(QString route, QVariantMap arguments) = 0;
    virtual void replaceRoute(const QString &route, const QVariantMap &arguments = {}) = 0;
    virtual void pop(const QVariant &result = {}) = 0;
    // Closes the page in front and the page below it, both without a result, back to the page
    // that opened the one below (an editor that removed the operation of the page below returns
    // to the list). The first page always stays: with two pages only the one in front closes.
    virtual void popPageAndBelow() = 0;

    // The system's file chooser for one or more files of any type. Completes with the chosen
    // files' paths (content URIs where the platform gives no paths; QFile opens both), or an
    // empty list when it was cancelled.
    virtual QCoro::Task<QStringList> pickFiles() = 0;
    // One or more pictures: the picture library on phones, a file dialog showing only pictures
    // on desktops. Completes like pickFiles.
    virtual QCoro::Task<QStringList> pickImages() = 0;

    // Opens a saved local file with the system's default application without waiting for it;
    // false when the file does not exist or nothing could be started for it.
    virtual bool openFile(const QString &path) = 0;
};

// The process-wide port: set once by the app, by each test to its fake.
UiPort &uiPort();
void setUiPort(std::shared_ptr<UiPort> port);

}  // namespace torvel
