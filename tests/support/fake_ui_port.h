#pragma once

// A scripted UiPort for controller tests: records every call in order and answers dialogs,
// sheets, pushes, the file and picture choosers and opening files from queues the test fills
// (alerts close at once; an empty confirm queue cancels; empty sheet and push queues give no
// result; empty chooser queues are a cancelled chooser; an empty open queue opens the file).

#include "ui_port.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

namespace torvel {

namespace FakeUi {
Q_NAMESPACE
// What the port was asked to do.
enum class Call {
    Loading,
    Dismiss,
    Success,
    Error,
    Confirm,
    Alert,
    Sheet,
    Push,
    Replace,
    Pop,
    PopPageAndBelow,
    Files,
    Images,
    OpenFile
};
Q_ENUM_NS(Call)
}  // namespace FakeUi

using UiKind = FakeUi::Call;
using UiKinds = QList<UiKind>;

struct UiCall {
    UiKind kind;
    QStringList texts;  // texts in the order the port received them (route, title, message, path, ...)
    QVariantMap arguments;
    QVariant result;  // what the call answered (chosen paths as a QStringList)
};

class FakeUiPort : public UiPort {
public:
    void showLoading(const QString &text) override;
    void dismissLoading() override;
    bool isLoadingShown() const override { return m_loadingShown; }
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

    QList<UiCall> calls;
    QList<bool> confirmAnswers;
    QList<QVariant> sheetResults;
    QList<QVariant> pushResults;
    QList<QStringList> fileResults;
    QList<QStringList> imageResults;
    QList<bool> openResults;

    QList<UiCall> callsOf(UiKind kind) const;
    UiKinds kinds() const;

private:
    bool m_loadingShown = false;
};

// Installs a fresh fake as the process-wide port and returns it.
std::shared_ptr<FakeUiPort> installFakeUiPort();

}  // namespace torvel
