#include "operation_tabs.h"

#include "list_buttons.h"
#include "notifiers.h"
#include "page_action.h"
#include "remote_helper.h"
#include "ui_port.h"

#include <QVariantMap>

namespace torvel {

using namespace Qt::StringLiterals;

OperationTabController::OperationTabController(QObject *parent) : QObject(parent)
{
    connect(&reloadNotifier(), &ReloadNotifier::notified, this, [this] { setOperation(reloadNotifier().operation()); });
}

void OperationTabController::setOperation(const QVariant &operation)
{
    if (operation.metaType() != QMetaType::fromType<LocalOperation>())
        return;
    m_operation = operation.value<LocalOperation>();
    emit operationChanged();
}

void OperationTabController::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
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

PagedListTabController::PagedListTabController(QString loadingText, QString failureTag, QObject *parent)
    : OperationTabController(parent), m_loadingText(std::move(loadingText)), m_failureTag(std::move(failureTag))
{
    connect(&imageNotifier(), &ImageNotifier::notified, this, &PagedListTabController::takeCommand);
}

void PagedListTabController::setAllLoaded(bool allLoaded)
{
    if (m_allLoaded == allLoaded)
        return;
    m_allLoaded = allLoaded;
    emit allLoadedChanged();
}

void PagedListTabController::takeCommand()
{
    if (!active())
        return;
    const QString command = imageNotifier().command();
    if (command == u"reload") {
        setAllLoaded(false);
        launch(this, reloadList(0));
    }
    if (!command.isEmpty())
        imageNotifier().finishedNotification();
}

void PagedListTabController::endReached()
{
    // One page at a time: the end may be reported again while the next page is on its way.
    if (m_allLoaded || m_loading)
        return;
    launch(this, reloadList(m_nextOffset));
}

QCoro::Task<void> PagedListTabController::reloadList(int skip)
{
    PageGuard page(this);
    OverlayGuard overlay = skip == 0 ? OverlayGuard::joining(m_loadingText) : OverlayGuard();
    m_loading = true;
    const std::optional<QList<Row>> loaded = co_await attempt(m_failureTag, loadRows(operation().id, skip));
    page.check();
    m_loading = false;
    overlay.dismiss();
    if (!loaded) {
        m_nextOffset = 0;
        uiPort().showError(u"Fehler beim Laden"_s);
        co_return;
    }
    if (skip == 0)
        m_rows.setRows(*loaded);
    else
        m_rows.appendRows(*loaded);
    m_nextOffset = skip + pageSize;
    setAllLoaded(loaded->size() < pageSize);
}

RecordListTabController::RecordListTabController(QString loadingText, QString failureTag, QString editRoute, QString recordKey,
                                                 QObject *parent)
    : OperationTabController(parent),
      m_loadingText(std::move(loadingText)),
      m_failureTag(std::move(failureTag)),
      m_editRoute(std::move(editRoute)),
      m_recordKey(std::move(recordKey))
{
    connect(&reloadNotifier(), &ReloadNotifier::notified, this, &RecordListTabController::reloadWhenAsked);
    connect(this, &OperationTabController::activeChanged, this, &RecordListTabController::reloadWhenAsked);
}

void RecordListTabController::reloadWhenAsked()
{
    if (!active() || !reloadNotifier().needsReload())
        return;
    reloadNotifier().finishedReload();
    launch(this, reloadList());
}

QCoro::Task<void> RecordListTabController::reloadList()
{
    PageGuard page(this);
    OverlayGuard overlay = OverlayGuard::joining(m_loadingText);
    const std::optional<QList<ListedRecord>> loaded = co_await attempt(m_failureTag, loadRecords(operation().id));
    page.check();
    overlay.dismiss();
    if (!loaded) {
        uiPort().showError(u"Fehler beim Laden"_s);
        co_return;
    }
    QList<Row> rows;
    rows.reserve(loaded->size());
    for (const ListedRecord &listed : *loaded)
        rows << listed.row;
    m_records = *loaded;
    m_rows.setRows(std::move(rows));
}

QCoro::Task<void> RecordListTabController::openRecord(int index)
{
    if (index < 0 || index >= m_records.size() || !m_records.at(index).opens)
        co_return;
    PageGuard page(this);
    const QVariantMap arguments{{u"operation"_s, operationValue()}, {m_recordKey, m_records.at(index).record}};
    const QString route = m_editRoute;
    co_await uiPort().pushRoute(route, arguments);
    page.check();
    co_await reloadList();
}

MessageListTabController::MessageListTabController(QObject *parent)
    : PagedListTabController(u"Meldungen laden..."_s, u"messages 1"_s, parent)
{
}

QCoro::Task<QList<Row>> MessageListTabController::loadRows(QString operationId, int skip)
{
    const QList<Message> messages = co_await loadRemoteMessages(operationId, skip);
    QList<Row> rows;
    for (const Message &message : messages)
        rows << messagesListButton(message);
    co_return rows;
}

StripListTabController::StripListTabController(QObject *parent)
    : PagedListTabController(u"Schleifen laden..."_s, u"strips 1"_s, parent)
{
}

QCoro::Task<QList<Row>> StripListTabController::loadRows(QString operationId, int skip)
{
    const QList<Strip> strips = co_await loadRemoteStrips(operationId, skip);
    QList<Row> rows;
    for (const Strip &strip : strips)
        rows << stripListButton(strip);
    co_return rows;
}

}  // namespace torvel
