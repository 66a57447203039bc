#include "editor_page_controller.h"

#include "errors.h"
#include "page_action.h"
#include "record_writer.h"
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

EditorPageController::EditorPageController(QList<FormField> fields, QObject *parent) : FormController(std::move(fields), parent)
{
}

void EditorPageController::received(const QVariantMap &arguments)
{
    if (!m_kind)
        return;
    const QVariant record = arguments.value(m_kind->argumentKey);
    // A missing key yields an invalid variant, whose type does not match, so the page stays in
    // adding mode. The record kind must be set before the arguments arrive, since they are read
    // only once.
    if (record.metaType() != m_kind->type)
        return;
    m_record = record;
    m_editing = true;
    emit editingChanged();
}

std::optional<QString> EditorPageController::editedId() const
{
    if (!m_editing || !m_kind)
        return std::nullopt;
    return m_kind->idOf(m_record);
}

QString EditorPageController::heading() const
{
    const QString noun = m_kind ? m_kind->noun : QString();
    return noun + (m_editing ? u" bearbeiten"_s : u" hinzufügen"_s);
}

QString EditorPageController::title() const
{
    return heading() + u": "_s + operation().title() + u" - Dokumentation"_s;
}

QString EditorPageController::deleteQuestion() const
{
    return deleteMessage;
}

QCoro::Task<void> EditorPageController::erase()
{
    if (!m_kind)
        throw AppError(u"this page deletes nothing"_s);
    // Collection and id are copied out of the page before the await, because the page may be gone
    // while the request runs.
    const URLType collection = m_kind->collection;
    const QString id = editedId().value_or(QString());
    co_await removeRecord(collection, id);
}

QCoro::Task<void> EditorPageController::saveRecord()
{
    PageGuard page(this);
    if (!validate()) {
        const QString message = invalidFormMessage();
        if (!message.isEmpty())
            uiPort().showError(message);
        co_return;
    }
    if (const std::optional<QString> refused = refusal()) {
        if (!refused->isEmpty())
            uiPort().showError(*refused);
        co_return;
    }
    const SaveMode mode = saveMode();
    const QString tag = saveTag();
    if (mode == SaveMode::withoutWaiting) {
        // submit() returns once its writes are started; they finish after the page is gone.
        const std::optional<QVariant> result = co_await attempt(tag, submit());
        page.check();
        uiPort().pop(result.value_or(QVariant()));
        co_return;
    }
    const bool shown = mode == SaveMode::shown;
    OverlayGuard overlay = shown ? OverlayGuard(u"Speichern..."_s) : OverlayGuard();
    Outcome<QVariant> outcome = co_await settle(submit());
    overlay.dismiss();
    if (outcome.failure) {
        if (!tag.isEmpty())
            addLogMessage(tag, errorText(outcome.failure));
        if (shown)
            uiPort().showError(writeFailureText(outcome.failure, u"Fehler beim Speichern"_s));
        co_return;
    }
    const std::optional<QVariant> result = std::move(outcome.value);
    if (shown)
        uiPort().showSuccess(u"Gespeichert"_s);
    // Closing is for this page only, never for the one below it.
    page.check();
    uiPort().pop(*result);
}

QCoro::Task<void> EditorPageController::deleteRecord()
{
    if (!canDelete())
        co_return;
    PageGuard page(this);
    const bool confirmed = co_await uiPort().confirm(deleteTitle, deleteQuestion(), deleteCancel, deleteConfirm);
    page.check();
    if (!confirmed)
        co_return;
    const QString tag = deleteTag();
    QCoro::Task<void> erasing = erase();
    const bool erased = co_await writeStep(u"Löschen..."_s, tag, u"Fehler beim Löschen"_s, std::move(erasing));
    if (!erased)
        co_return;
    page.check();
    deleted();
}

void EditorPageController::deleted()
{
    uiPort().pop();
}

}  // namespace torvel
