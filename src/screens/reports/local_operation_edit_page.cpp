/*
 * Edits the keyword and address of an operation kept on this device. One table, textFields(), ties
 * each form field to a member of Operation; the form, the values shown on opening and the copy
 * written on saving all loop over it, so a field added there is shown, filled and saved. Saving
 * waits for the database and closes with the copy, whereas deleting only starts the removal and
 * then leaves two pages.
 */
#include "local_operation_edit_page.h"

#include "launcher.h"
#include "local_database_helper.h"
#include "ui_port.h"

#include <array>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

struct TextField {
    FormField form;
    // A pointer to member, so the same entry reads from the opened operation and writes into the
    // copy.
    QString Operation::*field;
};

// In the order of the form; Enter moves down through them.
const std::array<TextField, 5> &textFields()
{
    // Only the keyword has a message for missing input; the four address parts have none.
    static const std::array<TextField, 5> fields{{
        {{u"subcase"_s, u"Stichwort"_s, FormField::Text, u"Bitte geben Sie ein Alarmstichwort ein"_s}, &Operation::subcase},
        {{u"street"_s, u"Straße"_s}, &Operation::street},
        {{u"streetnumber"_s, u"Hausnummer"_s}, &Operation::streetNumber},
        {{u"zip"_s, u"PLZ"_s}, &Operation::zip},
        {{u"city"_s, u"Ort"_s}, &Operation::city},
    }};
    return fields;
}

QList<FormField> formFields()
{
    QList<FormField> form;
    for (const TextField &field : textFields())
        form << field.form;
    return form;
}

}  // namespace

LocalOperationEditPageController::LocalOperationEditPageController(QObject *parent) : EditorPageController(formFields(), parent)
{
}

// Starts from what keptFields carries over, then sets the online id and the local flag from the
// original. A key missing from values gives an empty text, not the old one.
LocalOperation LocalOperationEditPageController::edited(const LocalOperation &operation, const QVariantMap &values)
{
    LocalOperation copy = LocalOperation::keptFields(operation);
    copy.onlineId = operation.onlineId;
    copy.isLocal = operation.isLocal;
    for (const TextField &field : textFields())
        copy.*field.field = values.value(field.form.key).toString();
    // Cleared on every save, even when the keyword was left as it was.
    copy.subcaseNumber.clear();
    return copy;
}

void LocalOperationEditPageController::opened(const QVariantMap &)
{
    QVariantMap values;
    for (const TextField &field : textFields())
        values.insert(field.form.key, operation().*field.field);
    setValues(values);
}

QString LocalOperationEditPageController::heading() const
{
    return u"Einsatz bearbeiten"_s;
}

// The empty text is still a refusal, only one without a message; std::nullopt is what lets the
// page go on.
std::optional<QString> LocalOperationEditPageController::refusal() const
{
    // Only an operation made on this device is kept here; the server's are edited elsewhere.
    if (!operation().isLocal)
        return QString();
    return std::nullopt;
}

QString LocalOperationEditPageController::deleteQuestion() const
{
    return u"Sind Sie sicher, dass Sie diesen Einsatz löschen möchten?"_s;
}

QCoro::Task<QVariant> LocalOperationEditPageController::submit()
{
    // The copy is both written and returned, so what the page closes with is what the database was
    // given.
    const LocalOperation copy = edited(operation(), values());
    co_await updateLocalOperation(copy);
    co_return QVariant::fromValue(copy);
}

QCoro::Task<void> LocalOperationEditPageController::erase()
{
    launch(deleteLocalOperation(operation().id));
    co_return;
}

void LocalOperationEditPageController::deleted()
{
    // The operation view below shows what is gone: back to the operations list.
    uiPort().popPageAndBelow();
}

}  // namespace torvel
