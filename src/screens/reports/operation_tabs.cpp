/*
 * Supplies the content of the sub-pages that show parts of one operation. The field tabs swap in a
 * new operation whenever the reload notifier fires, and the master-data tab builds its caption and
 * text pairs from the current operation at each read. The two list tabs load one batch of server
 * records per call, from the position the base class passes in, and turn each record into a row.
 */
#include "operation_tabs.h"

#include "list_buttons.h"
#include "notifiers.h"
#include "remote_helper.h"

#include <QVariantMap>

namespace torvel {

using namespace Qt::StringLiterals;

OperationFieldsTabController::OperationFieldsTabController(QObject *parent) : OperationTabController(parent)
{
    // The lambda takes the operation from the notifier itself, so the notifier must hold the new
    // one before it emits. Passing this as context ends the connection together with the tab.
    connect(&reloadNotifier(), &ReloadNotifier::notified, this, [this] { setOperation(reloadNotifier().operation()); });
}

QList<DataShowTabController::Field> DataShowTabController::fields() const
{
    const LocalOperation &shown = operation();
    return {
        {u"Objektname"_s, shown.objectName},
        {u"PLZ"_s, shown.zip},
        {u"Ort"_s, shown.city},
        {u"Straße"_s, shown.street},
        {u"Hausnummer"_s, shown.streetNumber},
        {u"Bemerkung"_s, shown.comment2},
        {u"Stichwort"_s, shown.subcase},
        {u"AAO Stichwort"_s, shown.subcaseNumber},
        {u"Meldung"_s, shown.comment},
    };
}

QVariantList DataShowTabController::fieldsForView() const
{
    QVariantList list;
    for (const Field &field : fields())
        list << QVariantMap{{u"caption"_s, field.caption}, {u"text"_s, field.text}};
    return list;
}

namespace {
ListPageOptions pagedTabOptions(QString loadingText, QString failureTag)
{
    // Both lists share the batch size and the toast, so only the loading text and the log tag
    // differ per tab.
    return {.loadingText = std::move(loadingText),
            .failureTag = std::move(failureTag),
            .failureToast = u"Fehler beim Laden"_s,
            .pageSize = pagedTabPageSize};
}
}  // namespace

MessageListTabController::MessageListTabController(QObject *parent)
    : ListPageController(pagedTabOptions(u"Meldungen laden..."_s, u"messages 1"_s), parent)
{
}

QCoro::Task<QList<ListPageController::ListedRecord>> MessageListTabController::loadRecords(int skip)
{
    const QList<Message> messages = co_await loadRemoteMessages(operation().id, skip);
    co_return listedRecords(
        messages, [](const Message &message) { return messagesListButton(message); }, false);
}

StripListTabController::StripListTabController(QObject *parent)
    : ListPageController(pagedTabOptions(u"Schleifen laden..."_s, u"strips 1"_s), parent)
{
}

QCoro::Task<QList<ListPageController::ListedRecord>> StripListTabController::loadRecords(int skip)
{
    const QList<Strip> strips = co_await loadRemoteStrips(operation().id, skip);
    co_return listedRecords(strips, stripListButton, false);
}

}  // namespace torvel
