/*
 * Fills a one-field form from the operation's stored address and, on saving, sends that address
 * alone to the server. emailKey is both the form field's key and the JSON name in the request, so
 * changing it changes what the server receives.
 */
#include "taskforce_operation_edit_page.h"

#include "errors.h"
#include "launcher.h"
#include "record_writer.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

const QString TaskforceOperationEditPageController::emailKey = u"torvel_email"_s;

TaskforceOperationEditPageController::TaskforceOperationEditPageController(QObject *parent)
    : EditorPageController({FormField{.key = emailKey, .caption = u"E-Mail"_s, .kind = FormField::Email}}, parent)
{
}

QString TaskforceOperationEditPageController::title() const
{
    return heading() + u": "_s + operation().title();
}

QString TaskforceOperationEditPageController::heading() const
{
    return u"Einsatz bearbeiten"_s;
}

QString TaskforceOperationEditPageController::saveTag() const
{
    return u"taskforce operation save 1"_s;
}

void TaskforceOperationEditPageController::opened(const QVariantMap &)
{
    setValues({{emailKey, operation().torvelEmail}});
}

QCoro::Task<QVariant> TaskforceOperationEditPageController::submit()
{
    // The server's operation as the page was given it, with the new address.
    Operation edited = operation();
    // The server's id is set before it is copied for the request, so the PATCH and the returned
    // operation name the same record.
    edited.id = operation().serverId();
    edited.torvelEmail = text(emailKey);
    const JsonParams body{{emailKey, edited.torvelEmail}};
    const QString id = edited.id;
    QCoro::Task<QJsonValue> patch = patchRecord(URLType::operations, id, body);
    // settle() hands a failure back as a value, which lets the toast appear before the exception
    // is rethrown; no edited operation is returned then.
    const Outcome<QJsonValue> patched = co_await settle(std::move(patch));
    if (patched.failure) {
        uiPort().showError(u"Fehler beim Speichern"_s);
        std::rethrow_exception(patched.failure);
    }
    co_return QVariant::fromValue(edited);
}

}  // namespace torvel
