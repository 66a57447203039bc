/*
 * Records the calls made on the port in one list, so a test can check their order across kinds.
 * Methods that give an answer take it from the front of their queue first and then store it in the
 * record. No coroutine here suspends, and a QCoro::Task starts at once, so a call is recorded and
 * answered before its caller awaits the task.
 */
#include "fake_ui_port.h"

namespace torvel {

void FakeUiPort::showLoading(const QString &text)
{
    m_loadingShown = true;
    calls << UiCall{UiKind::Loading, {text}, {}, {}};
}

void FakeUiPort::dismissLoading()
{
    // A flag, not a counter: one dismissal ends the loading state however often it was shown.
    m_loadingShown = false;
    calls << UiCall{UiKind::Dismiss, {}, {}, {}};
}

void FakeUiPort::showSuccess(const QString &text)
{
    calls << UiCall{UiKind::Success, {text}, {}, {}};
}

void FakeUiPort::showError(const QString &text)
{
    calls << UiCall{UiKind::Error, {text}, {}, {}};
}

QCoro::Task<bool> FakeUiPort::confirm(QString title, QString message, QString cancelLabel, QString confirmLabel)
{
    // The emptiness test must come first, as takeFirst() needs a non-empty list. With true, false
    // queued, three calls give true, false, false.
    const bool confirmed = !confirmAnswers.isEmpty() && confirmAnswers.takeFirst();
    calls << UiCall{UiKind::Confirm, {title, message, cancelLabel, confirmLabel}, {}, confirmed};
    co_return confirmed;
}

QCoro::Task<void> FakeUiPort::myAlertDialog(bool barrierDismissible, QString title, QString message)
{
    // An alert has no answer, so the result field carries the barrierDismissible flag instead.
    calls << UiCall{UiKind::Alert, {title, message}, {}, barrierDismissible};
    co_return;
}

QCoro::Task<QVariant> FakeUiPort::showBottomSheet(QUrl component, QVariantMap arguments)
{
    const QVariant result = sheetResults.isEmpty() ? QVariant() : sheetResults.takeFirst();
    calls << UiCall{UiKind::Sheet, {component.toString()}, arguments, result};
    co_return result;
}

QCoro::Task<QVariant> FakeUiPort::pushRoute(QString route, QVariantMap arguments)
{
    const QVariant result = pushResults.isEmpty() ? QVariant() : pushResults.takeFirst();
    calls << UiCall{UiKind::Push, {route}, arguments, result};
    co_return result;
}

void FakeUiPort::replaceRoute(const QString &route, const QVariantMap &arguments)
{
    calls << UiCall{UiKind::Replace, {route}, arguments, {}};
}

void FakeUiPort::pop(const QVariant &result)
{
    calls << UiCall{UiKind::Pop, {}, {}, result};
}

void FakeUiPort::popPageAndBelow()
{
    calls << UiCall{UiKind::PopPageAndBelow, {}, {}, {}};
}

QCoro::Task<QStringList> FakeUiPort::pickFiles()
{
    // With nothing queued the record holds an empty QStringList, whereas an unanswered sheet or
    // push records an invalid QVariant.
    const QStringList paths = fileResults.isEmpty() ? QStringList() : fileResults.takeFirst();
    calls << UiCall{UiKind::Files, {}, {}, paths};
    co_return paths;
}

QCoro::Task<QStringList> FakeUiPort::pickImages()
{
    const QStringList paths = imageResults.isEmpty() ? QStringList() : imageResults.takeFirst();
    calls << UiCall{UiKind::Images, {}, {}, paths};
    co_return paths;
}

bool FakeUiPort::openFile(const QString &path)
{
    // Unlike confirm(), an empty queue means true: with one false queued, the first call fails and
    // the next one succeeds.
    const bool opened = openResults.isEmpty() || openResults.takeFirst();
    calls << UiCall{UiKind::OpenFile, {path}, {}, opened};
    return opened;
}

QList<UiCall> FakeUiPort::callsOf(UiKind kind) const
{
    QList<UiCall> matching;
    for (const UiCall &call : calls) {
        if (call.kind == kind)
            matching << call;
    }
    return matching;
}

UiKinds FakeUiPort::kinds() const
{
    UiKinds list;
    for (const UiCall &call : calls)
        list << call.kind;
    return list;
}

std::shared_ptr<FakeUiPort> installFakeUiPort()
{
    auto port = std::make_shared<FakeUiPort>();
    setUiPort(port);
    return port;
}

}  // namespace torvel
