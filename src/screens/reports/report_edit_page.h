#pragma once

// The operation report, the free text in which the leader describes what happened. Saving
// writes a copy of the operation with the new text into the local database first and then the
// text alone to the server; the copy is the page's result. An operation made on the device is
// not saved here.

#include "editor_page_controller.h"

namespace torvel {

// The base is named with its namespace, or the QML tooling does not see the inheritance.
class ReportEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ReportEditPageController(QObject *parent = nullptr);

    // The value key of the text (the operation's JSON key of the report).
    static const QString key;

    // The operation the save writes: the fields a local copy keeps, with the report replaced.
    static LocalOperation withReport(const LocalOperation &operation, const QString &report);

protected:
    void opened(const QVariantMap &arguments) override;
    QString heading() const override;
    QString saveTag() const override;
    std::optional<QString> refusal() const override;
    QCoro::Task<QVariant> submit() override;
};

}  // namespace torvel
