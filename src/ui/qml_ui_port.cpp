/*
 * Awaited requests are matched to their answers by number. Each one stores a PendingResult in
 * m_pending, emits a signal carrying the id and suspends; a later finish() with that id takes the
 * entry out, stores the value and resumes the caller. Toasts, loading state, replace and pop only
 * emit and wait for nothing. setInstance() has to run before the QML engine asks create() for the
 * singleton, and the destructor answers whatever is still open.
 */
#include "qml_ui_port.h"

#include <QJSValue>

#include "debug_helper.h"
#include "app_routing.h"
#include "launcher.h"

#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QStandardPaths>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
// Every route the page stack is asked to open; silent unless enabled with
// QT_LOGGING_RULES="torvel.navigation.info=true" (scripts/run --check waits for it).
Q_LOGGING_CATEGORY(lcNavigation, "torvel.navigation", QtWarningMsg)

QPointer<QmlUiPort> &sharedInstance()
{
    // The QPointer does not own the port and turns null by itself once the port is deleted.
    static QPointer<QmlUiPort> port;
    return port;
}

void logRefusedRoute(const QString &route)
{
    addLogMessage(u"routing"_s, u"Route nicht registriert: "_s + route);
}
}  // namespace

void PendingResult::finish(const QVariant &result)
{
    // Only the first result counts; a repeated call neither changes it nor emits again.
    if (m_done)
        return;
    m_done = true;
    m_result = result;
    emit finished(result);
}

QCoro::Task<QVariant> PendingResult::result()
{
    // The answer may come before anyone awaits it, and the signal is not repeated, so a stored
    // result is returned at once.
    if (m_done)
        co_return m_result;
    const QVariant result = co_await qCoro(this, &PendingResult::finished);
    co_return result;
}

QmlUiPort::QmlUiPort(QObject *parent) : QObject(parent) {}

QmlUiPort::~QmlUiPort()
{
    // Whoever still waits for the screen gets no answer rather than waiting forever.
    for (const QPointer<PendingResult> &pending : std::as_const(m_pending)) {
        if (pending)
            pending->finish(QVariant());
    }
}

QmlUiPort *QmlUiPort::create(QQmlEngine *, QJSEngine *)
{
    QmlUiPort *port = sharedInstance();
    Q_ASSERT_X(port, "QmlUiPort::create", "the app sets the instance before loading QML");
    // Without this the QML engine would take ownership of the singleton and delete it, although
    // the app made it.
    QQmlEngine::setObjectOwnership(port, QQmlEngine::CppOwnership);
    return port;
}

void QmlUiPort::setInstance(QmlUiPort *port)
{
    sharedInstance() = port;
}

void QmlUiPort::showLoading(const QString &text)
{
    m_loadingShown = true;
    m_loadingText = text;
    emit loadingChanged();
}

void QmlUiPort::dismissLoading()
{
    m_loadingShown = false;
    emit loadingChanged();
}

void QmlUiPort::showSuccess(const QString &text)
{
    emit toastRequested(u"success"_s, text);
}

void QmlUiPort::showError(const QString &text)
{
    emit toastRequested(u"error"_s, text);
}

PendingResult *QmlUiPort::newPending(int &id)
{
    // Ids count up from 1, so a late report for dialog 1 finds nothing instead of answering dialog
    // 2.
    id = m_nextId++;
    auto *pending = new PendingResult;
    pending->setParent(this);
    m_pending.insert(id, pending);
    return pending;
}

void QmlUiPort::finish(int id, const QVariant &result)
{
    // take() removes the entry before the caller resumes, so a second report with the same id, or
    // one with an unknown id, gets a null pointer and is ignored.
    const QPointer<PendingResult> pending = m_pending.take(id);
    if (!pending)
        return;
    // A list or map made in QML arrives as a script value; the awaiting code gets plain values.
    if (result.metaType() == QMetaType::fromType<QJSValue>())
        pending->finish(result.value<QJSValue>().toVariant());
    else
        pending->finish(result);
    // Deletion waits for the event loop because the answer can arrive while the request signal is
    // still being emitted; the caller reads the stored result only after that.
    pending->deleteLater();
}

QCoro::Task<bool> QmlUiPort::confirm(QString title, QString message, QString cancelLabel, QString confirmLabel)
{
    int id = 0;
    QPointer<PendingResult> pending = newPending(id);
    emit confirmRequested(id, title, message, cancelLabel, confirmLabel);
    // Slots run during the emit and may delete the port together with its children, so the pointer
    // is checked before it is used.
    if (!pending)
        co_return false;
    const QVariant result = co_await pending->result();
    // An invalid QVariant converts to false, so a question that ends without an answer counts as
    // not confirmed.
    co_return result.toBool();
}

void QmlUiPort::confirmFinished(int id, bool confirmed)
{
    // Main.qml reports a confirmation and then the close; the first report answers.
    finish(id, confirmed);
}

QCoro::Task<void> QmlUiPort::myAlertDialog(bool barrierDismissible, QString title, QString message)
{
    int id = 0;
    QPointer<PendingResult> pending = newPending(id);
    emit alertRequested(id, title, message, barrierDismissible);
    if (pending)
        co_await pending->result();
}

QCoro::Task<QVariant> QmlUiPort::showBottomSheet(QUrl component, QVariantMap arguments)
{
    int id = 0;
    QPointer<PendingResult> pending = newPending(id);
    emit sheetRequested(id, component, arguments);
    if (!pending)
        co_return QVariant();
    const QVariant result = co_await pending->result();
    co_return result;
}

QCoro::Task<QVariant> QmlUiPort::pushRoute(QString route, QVariantMap arguments)
{
    const std::optional<QUrl> view = routeView(route, arguments);
    if (!view) {
        logRefusedRoute(route);
        co_return QVariant();
    }
    qCInfo(lcNavigation).noquote() << "push" << route;
    int id = 0;
    QPointer<PendingResult> pending = newPending(id);
    emit pushRequested(id, *view, arguments);
    if (!pending)
        co_return QVariant();
    const QVariant result = co_await pending->result();
    co_return result;
}

void QmlUiPort::push(const QString &route, const QVariantMap &arguments)
{
    // The lambda captures nothing: parameters are copied into the coroutine frame, while captures
    // would be gone with the temporary lambda once the coroutine suspends.
    launch([](QmlUiPort *port, QString route, QVariantMap arguments) -> QCoro::Task<void> {
        co_await port->pushRoute(route, arguments);
    }(this, route, arguments));
}

void QmlUiPort::replaceRoute(const QString &route, const QVariantMap &arguments)
{
    const std::optional<QUrl> view = routeView(route, arguments);
    if (!view) {
        logRefusedRoute(route);
        return;
    }
    qCInfo(lcNavigation).noquote() << "replace" << route;
    emit replaceRequested(*view, arguments);
}

void QmlUiPort::pop(const QVariant &result)
{
    emit popRequested(result);
}

void QmlUiPort::popPageAndBelow()
{
    emit popPageAndBelowRequested();
}

QCoro::Task<QStringList> QmlUiPort::chosenFiles(bool images)
{
    int id = 0;
    QPointer<PendingResult> pending = newPending(id);
    if (images) {
        // A chooser given a folder that does not exist shows the one the app was started in.
        QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
        // Without any pictures location value(0) is an empty string, which is no folder either and
        // leads to the home folder.
        if (!QFileInfo(pictures).isDir())
            pictures = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        emit imagesRequested(id, QUrl::fromLocalFile(pictures));
    } else
        emit filesRequested(id, QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)));
    if (!pending)
        co_return QStringList();
    const QVariant result = co_await pending->result();
    co_return result.toStringList();
}

QCoro::Task<QStringList> QmlUiPort::pickFiles()
{
    return chosenFiles(false);
}

QCoro::Task<QStringList> QmlUiPort::pickImages()
{
    return chosenFiles(true);
}

void QmlUiPort::filesChosen(int id, const QVariantList &files)
{
    QStringList paths;
    for (const QVariant &file : files) {
        const QUrl url = file.toUrl();
        // A local file URL becomes a plain path; any other kind, such as a content URI, stays
        // whole as text.
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    finish(id, paths);
}

bool QmlUiPort::openFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace torvel
