#include "report_edit_page.h"

#include "http_helper.h"
#include "local_database_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

const QString ReportEditPageController::key = u"bemerkung"_s;

ReportEditPageController::ReportEditPageController(QObject *parent) : EditorPageController(parent) {}

LocalOperation ReportEditPageController::withReport(const LocalOperation &operation, const QString &report)
{
    LocalOperation copy;
    copy.id = operation.id;
    copy.onlineId = operation.onlineId;
    copy.isLocal = operation.isLocal;
    copy.begin = operation.begin;
    copy.year = operation.year;
    copy.number = operation.number;
    copy.comment = operation.comment;
    copy.comment2 = operation.comment2;
    copy.report = report;
    copy.leaderFirstName = operation.leaderFirstName;
    copy.leaderLastName = operation.leaderLastName;
    copy.objectName = operation.objectName;
    copy.subcase = operation.subcase;
    copy.subcaseNumber = operation.subcaseNumber;
    copy.street = operation.street;
    copy.streetNumber = operation.streetNumber;
    copy.city = operation.city;
    copy.zip = operation.zip;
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
    const std::optional<JsonParams> body = JsonParams{{key, report}};
    const QString url = serverUrl(URLType::operations) + copy.onlineId.value_or(QString());

    co_await updateLocalOperation(copy);
    co_await httpRequest(url, body, HttpType::patch);
    co_return QVariant::fromValue(copy);
}

}  // namespace torvel
