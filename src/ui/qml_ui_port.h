#pragma once

// The UiPort of the running app. It turns each request into a signal that Main.qml, which alone
// owns the page stack and the dialogs, carries out; Main.qml reports back when a dialog, sheet
// or page has finished, which completes the awaiting coroutine.

#include "ui_port.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace torvel {

// One awaited answer from the screen.
class PendingResult : public QObject {
    Q_OBJECT
public:
    void finish(const QVariant &result);
    QCoro::Task<QVariant> result();

signals:
    void finished(const QVariant &result);

private:
    bool m_done = false;
    QVariant m_result;
};

class QmlUiPort : public QObject, public UiPort {
    Q_OBJECT
    QML_NAMED_ELEMENT(Ui)
    QML_SINGLETON
    Q_PROPERTY(bool loadingShown READ isLoadingShown NOTIFY loadingChanged)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY loadingChanged)
public:
    // No default constructor: QML would use it to make a second instance instead of create().
    explicit QmlUiPort(QObject *parent);
    ~QmlUiPort() override;

    // The instance QML sees is the one the app made.
    static QmlUiPort *create(QQmlEngine *, QJSEngine *);
    static void setInstance(QmlUiPort *port);

    void showLoading(const QString &text) override;
    void dismissLoading() override;
    bool isLoadingShown() const override { return m_loadingShown; }
    const QString &loadingText() const { return m_loadingText; }
    void showSuccess(const QString &text) override;
    void showError(const QString &text) override;
    QCoro::Task<bool> confirm(QString title, QString message, QString cancelLabel, QString confirmLabel) override;
    QCoro::Task<void> myAlertDialog(bool barrierDismissible, QString title, QString message) override;
    QCoro::Task<QVariant> showBottomSheet(QUrl component, QVariantMap arguments) override;
    QCoro::Task<QVariant> pushRoute(QString route, QVariantMap arguments) override;
    void replaceRoute(const QString &route, const QVariantMap &arguments = {}) override;
    void pop(const QVariant &result = {}) override;
    void popPageAndBelow() override;
    QCoro::Task<QStringList> pickFiles() override;
    QCoro::Task<QStringList> pickImages() override;
    bool openFile(const QString &path) override;

    // Called by the views.
    Q_INVOKABLE void push(const QString &route, const QVariantMap &arguments = {});
    Q_INVOKABLE void replace(const QString &route, const QVariantMap &arguments = {}) { replaceRoute(route, arguments); }
    Q_INVOKABLE void popPage(const QVariant &result = {}) { pop(result); }

    // Called by Main.qml when what it showed has finished.
    Q_INVOKABLE void finish(int id, const QVariant &result = {});
    Q_INVOKABLE void confirmFinished(int id, bool confirmed);
    // The file addresses a file or picture chooser gave (empty when it was cancelled).
    Q_INVOKABLE void filesChosen(int id, const QVariantList &files);

signals:
    void loadingChanged();
    void toastRequested(const QString &kind, const QString &text);
    void alertRequested(int id, const QString &title, const QString &message, bool dismissible);
    void confirmRequested(int id, const QString &title, const QString &message, const QString &cancelLabel,
                          const QString &confirmLabel);
    void sheetRequested(int id, const QUrl &component, const QVariantMap &arguments);
    void pushRequested(int id, const QUrl &view, const QVariantMap &arguments);
    void replaceRequested(const QUrl &view, const QVariantMap &arguments);
    void popRequested(const QVariant &result);
    void popPageAndBelowRequested();
    void filesRequested(int id, const QUrl &homeFolder);
    // The chooser opens in the pictures folder, which phones show as their picture library.
    void imagesRequested(int id, const QUrl &picturesFolder);

private:
    PendingResult *newPending(int &id);
    QCoro::Task<QStringList> chosenFiles(bool images);

    bool m_loadingShown = false;
    QString m_loadingText;
    int m_nextId = 1;
    QHash<int, QPointer<PendingResult>> m_pending;
};

}  // namespace torvel
