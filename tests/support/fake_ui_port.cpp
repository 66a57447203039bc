#include "fake_ui_port.h"

void FakeUiPort::showLoading(const QString &text)
{
    m_loadingShown = true;
    calls << UiCall{QStringLiteral("loading"), {text}, {}, {}};
}

void FakeUiPort::dismissLoading()
{
    m_loadingShown = false;
    calls << UiCall{QStringLiteral("dismiss"), {}, {}, {}};
}

void FakeUiPort::showSuccess(const QString &text)
{
    calls << UiCall{QStringLiteral("success"), {text}, {}, {}};
}

void FakeUiPort::showError(const QString &text)
{
    calls << UiCall{QStringLiteral("error"), {text}, {}, {}};
}

void FakeUiPort::confirmDialog(const QString &title, const QString &message, const QString &cancelLabel,
                               std::function<void()> confirmAction, const QString &confirmLabel)
{
    const bool confirmed = !confirmAnswers.isEmpty() && confirmAnswers.takeFirst();
    calls << UiCall{QStringLiteral("confirm"), {title, message, cancelLabel, confirmLabel}, {}, confirmed};
    if (confirmed && confirmAction)
        confirmAction();
}

QCoro::Task<void> FakeUiPort::myAlertDialog(bool barrierDismissible, QString title, QString message)
{
    calls << UiCall{QStringLiteral("alert"), {title, message}, {}, barrierDismissible};
    co_return;
}

QCoro::Task<QVariant> FakeUiPort::showBottomSheet(QUrl component, QVariantMap arguments)
{
    const QVariant result = sheetResults.isEmpty() ? QVariant() : sheetResults.takeFirst();
    calls << UiCall{QStringLiteral("sheet"), {component.toString()}, arguments, result};
    co_return result;
}

QCoro::Task<QVariant> FakeUiPort::pushRoute(QString route, QVariantMap arguments)
{
    const QVariant result = pushResults.isEmpty() ? QVariant() : pushResults.takeFirst();
    calls << UiCall{QStringLiteral("push"), {route}, arguments, result};
    co_return result;
}

void FakeUiPort::replaceRoute(const QString &route, const QVariantMap &arguments)
{
    calls << UiCall{QStringLiteral("replace"), {route}, arguments, {}};
}

void FakeUiPort::pop(const QVariant &result)
{
    calls << UiCall{QStringLiteral("pop"), {}, {}, result};
}

QList<UiCall> FakeUiPort::callsOf(const QString &kind) const
{
    QList<UiCall> matching;
    for (const UiCall &call : calls) {
        if (call.kind == kind)
            matching << call;
    }
    return matching;
}

QStringList FakeUiPort::kinds() const
{
    QStringList list;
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
