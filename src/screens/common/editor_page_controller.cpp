#include "editor_page_controller.h"

#include "errors.h"
#include "page_action.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
// The standard deletion prompt of every editor.
const QString deleteTitle = u"Löschen?"_s;
const QString deleteMessage = u"Sind Sie sicher, dass Sie diesen Eintrag löschen möchten?"_s;
const QString deleteCancel = u"Nein"_s;
const QString deleteConfirm = u"Ja"_s;
}  // namespace

EditorPageController::EditorPageController(QObject *parent) : QObject(parent) {}

void EditorPageController::setArguments(const QVariantMap &arguments)
{
    if (m_opened)
        return;
    m_opened = true;
    m_arguments = arguments;
    const QVariant operation = arguments.value(u"operation"_s);
    if (operation.canConvert<LocalOperation>())
        m_operation = operation.value<LocalOperation>();
    emit argumentsChanged();
    emit titleChanged();
    opened(arguments);
}

QString EditorPageController::title() const
{
    return heading() + u": "_s + m_operation.title() + u" - Dokumentation"_s;
}

void EditorPageController::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    emit editingChanged();
    emit titleChanged();  // the heading may say whether a record is added or edited
}

void EditorPageController::setValue(const QString &key, const QVariant &value)
{
    if (m_values.value(key) == value && m_values.contains(key))
        return;
    m_values.insert(key, value);
    emit valuesChanged();
}

void EditorPageController::setValues(const QVariantMap &values)
{
    m_values = values;
    emit valuesChanged();
}

void EditorPageController::formInvalid()
{
    const QString message = invalidFormMessage();
    if (!message.isEmpty())
        uiPort().showError(message);
}

QCoro::Task<void> EditorPageController::erase()
{
    throw AppError(u"this page deletes nothing"_s);
    co_return;
}

QCoro::Task<void> EditorPageController::saveRecord()
{
    PageGuard page(this);
    if (const std::optional<QString> refused = refusal()) {
        if (!refused->isEmpty())
            uiPort().showError(*refused);
        co_return;
    }
    OverlayGuard overlay(u"Speichern..."_s);
    const QString tag = saveTag();
    const std::optional<QVariant> result = co_await attempt(tag, submit());
    overlay.dismiss();
    if (!result) {
        uiPort().showError(u"Fehler beim Speichern"_s);
        co_return;
    }
    uiPort().showSuccess(u"Gespeichert"_s);
    // Closing is for this page only, never for the one below it.
    page.check();
    uiPort().pop(*result);
}

QCoro::Task<void> EditorPageController::deleteRecord()
{
    if (!m_editing)
        co_return;
    PageGuard page(this);
    const bool confirmed = co_await uiPort().confirm(deleteTitle, deleteMessage, deleteCancel, deleteConfirm);
    page.check();
    if (!confirmed)
        co_return;
    OverlayGuard overlay(u"Löschen..."_s);
    const QString tag = deleteTag();
    const bool erased = co_await attempt(tag, erase());
    overlay.dismiss();
    if (!erased) {
        uiPort().showError(u"Fehler beim Löschen"_s);
        co_return;
    }
    page.check();
    uiPort().pop();
}

}  // namespace torvel
