/*
 * Edits the report text of an operation that the server knows. Saving builds a copy with the new
 * text, stores it on the device, sends only the text to the server and returns the copy as the
 * page's result. Being offline counts as a successful save; other server failures do not.
 */
#include "report_edit_page.h"

#include "errors.h"
#include "launcher.h"

#include "record_writer.h"
#include "local_database_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

const QString ReportEditPageController::key = u"bemerkung"_s;

ReportEditPageController::ReportEditPageController(QObject *parent)
    : EditorPageController(
        {{key, u"Bericht"_s, FormField::MultiLine, u"Bitte geben Sie einen Inhalt ein"_s, u"Inhalt"_s, false, 4}}, parent)
{
}

LocalOperation ReportEditPageController::withReport(const LocalOperation &operation, const QString &report)
{
    LocalOperation copy = LocalOperation::keptFields(operation);
    // submit() takes the server id from the copy, so it has to be carried over here.
    copy.onlineId = operation.onlineId;
    copy.isLocal = operation.isLocal;
    copy.report = report;
    return copy;
}

QString ReportEditPageController::heading() const
{
    return u"Bericht schreiben"_s;
}

QString ReportEditPageController::saveTag() const
{
    return u"operation report save 1"_s;
}

std::optional<QString> ReportEditPageController::refusal() const
{
    // A value, even an empty text, stands for a refusal; nullopt lets the save go ahead.
    if (operation().isLocal)
        return QString();
    return std::nullopt;
}

void ReportEditPageController::opened(const QVariantMap &)
{
    setValues({{key, operation().report}});
}

QCoro::Task<QVariant> ReportEditPageController::submit()
{
    const QString report = text(key);
    const LocalOperation copy = withReport(operation(), report);
    const JsonParams body{{key, report}};
    const QString id = copy.onlineId.value_or(QString());

    // Awaited before the request, so a failure to store throws before anything is sent.
    co_await updateLocalOperation(copy);
    // Without the server the text stays on the device; the synchronisation sends it once the
    // server is back (it changed on the device since both sides last agreed).
    const Outcome<QJsonValue> sent = co_await settle(patchRecord(URLType::operations, id, body));
    // Other errors reach the caller although the device already holds the new text.
    if (sent.failure && !isOfflineError(sent.failure))
        std::rethrow_exception(sent.failure);
    co_return QVariant::fromValue(copy);
}

}  // namespace torvel
