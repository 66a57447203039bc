#pragma once

// A scripted UiPort for controller tests: records every call in order and answers dialogs,
// sheets and pushes from queues the test fills (alerts close at once; an empty confirm queue
// cancels; empty sheet and push queues give no result).

#include "ui_port.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

namespace torvel {

namespace FakeUi {
Q_NAMESPACE
// What the port was asked to do. A confirmation dialog is Confirm, awaited or not.
enum class Call { Loading, Dismiss, Success, Error, Confirm, Alert, Sheet, Push, Replace, Pop };
Q_ENUM_NS(Call)
}  // namespace FakeUi

using UiKind = FakeUi::Call;
using UiKinds = QList<UiKind>;

struct UiCall {
    UiKind kind;
    QStringList texts;  // texts in the order the port received them (route, title, message, ...)
    QVariantMap arguments;
    QVariant result;
};

class FakeUiPort : public UiPort {
public:
    void showLoading(const QString &text) override;
    void dismissLoading() override;
    bool isLoadingShown() const override { return m_loadingShown; }
    void showSuccess(const QString &text) override;
    void showError(const QString &text) override;
    void confirmDialog(const QString &title, const QString &message, const QString &cancelLabel,
                       std::function<void()> confirmAction, const QString &confirmLabel) override;
    QCoro::Task<bool> confirm(QString title, QString message, QString cancelLabel, QString confirmLabel) override;
    QCoro::Task<void> myAlertDialog(bool barrierDismissible, QString title, QString message) override;
    QCoro::Task<QVariant> showBottomSheet(QUrl component, QVariantMap arguments) override;
    QCoro::Task<QVariant> pushRoute(QString route, QVariantMap arguments) override;
    void replaceRoute(const QString &route, const QVariantMap &arguments = {}) override;
    void pop(const QVariant &result = {}) override;

    QList<UiCall> calls;
    QList<bool> confirmAnswers;
    QList<QVariant> sheetResults;
    QList<QVariant> pushResults;

    QList<UiCall> callsOf(UiKind kind) const;
    UiKinds kinds() const;

private:
    bool takeConfirmAnswer(const QStringList &texts);
    bool m_loadingShown = false;
};

// Installs a fresh fake as the process-wide port and returns it.
std::shared_ptr<FakeUiPort> installFakeUiPort();

}  // namespace torvel
