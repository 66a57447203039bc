#include "list_page.h"

#include "notifiers.h"
#include "page_action.h"
#include "ui_port.h"

#include <QVariantMap>

namespace torvel {

using namespace Qt::StringLiterals;

ListPageController::ListPageController(ListPageOptions options, QObject *parent)
    : OperationTabController(parent), m_options(std::move(options))
{
    connect(&imageNotifier(), &ImageNotifier::notified, this, &ListPageController::takeCommand);
    if (m_options.followsReloads) {
        connect(&reloadNotifier(), &ReloadNotifier::notified, this, &ListPageController::reloadWhenAsked);
        // A request that comes while the page is not in front is left pending by reloadWhenAsked,
        // so coming to the front has to look for it again.
        connect(this, &OperationTabController::activeChanged, this, &ListPageController::reloadWhenAsked);
    }
}

void ListPageController::setState(bool loading, bool failed, bool allLoaded)
{
    if (m_loading == loading && m_failed == failed && m_allLoaded == allLoaded)
        return;
    m_loading = loading;
    m_failed = failed;
    m_allLoaded = allLoaded;
    emit stateChanged();
}

QString ListPageController::unavailableText() const
{
    return m_failed && m_unavailable ? OfflineError().text() : QString();
}

void ListPageController::start()
{
    if (m_started)
        return;
    m_started = true;
    // The first load is the reload that was asked for.
    if (m_options.followsReloads && reloadNotifier().needsReload())
        reloadNotifier().finishedReload();
    reload();
}

void ListPageController::reloadWhenAsked()
{
    // Before start() the request is left alone, as the first load answers it.
    if (!m_started || !active() || !reloadNotifier().needsReload())
        return;
    reloadNotifier().finishedReload();
    reload();
}

void ListPageController::takeCommand()
{
    if (!active())
        return;
    const QString given = imageNotifier().command();
    // A command the page does not take is not finished here and stays with the notifier.
    if (!given.isEmpty() && command(given))
        imageNotifier().finishedNotification();
}

bool ListPageController::command(const QString &command)
{
    if (command != u"reload")
        return false;
    reload();
    return true;
}

void ListPageController::endReached()
{
    // One page at a time: the end may be reported again while the next page is on its way.
    if (m_options.pageSize <= 0 || m_allLoaded || m_loading || m_loadingMore)
        return;
    // After a failed further page m_nextSkip is 0, so reaching the end again reloads the list from
    // the start instead of leaving a gap in it.
    launch(this, reloadList(m_nextSkip));
}

QCoro::Task<void> ListPageController::reloadList(int skip)
{
    PageGuard page(this);
    const bool first = skip == 0;
    if (first) {
        m_started = true;
        ++m_generation;
    }
    const int generation = m_generation;
    const bool overlaid = first && !m_options.loadingInPlace;
    OverlayGuard overlay = overlaid ? OverlayGuard::joining(m_options.loadingText) : OverlayGuard();
    if (first)
        setState(true, m_failed, m_options.allLoadedSticks && m_allLoaded);
    else
        m_loadingMore = true;

    Outcome<QList<ListedRecord>> outcome = co_await settle(loadRecords(skip));
    page.check();
    if (outcome.failure) {
        if (!m_options.failureTag.isEmpty())
            addLogMessage(m_options.failureTag, errorText(outcome.failure));
        loadFailed(outcome.failure);
    }
    const bool unavailable = outcome.failure && isOfflineError(outcome.failure);
    const std::optional<QList<ListedRecord>> &loaded = outcome.value;
    if (!first)
        m_loadingMore = false;
    if (generation != m_generation) {
        // A later reload took over: it shows its own answer and dismisses the overlay.
        overlay.handOver();
        co_return;
    }
    overlay.dismiss();
    if (!loaded) {
        // Paging starts again from the first page; a failed first page shows the error screen.
        m_nextSkip = 0;
        const bool reasonChanged = m_unavailable != unavailable;
        m_unavailable = unavailable;
        setState(false, first || m_failed, m_allLoaded);
        if (reasonChanged)
            emit stateChanged();
        if (!m_options.failureToast.isEmpty() && !unavailable)
            uiPort().showError(m_options.failureToast);
        co_return;
    }
    if (first) {
        showRecords(*loaded);
    } else {
        const qsizetype from = m_loaded.size();
        m_loaded << *loaded;
        auto [shown, places] = matching(from);
        QList<Row> rows;
        rows.reserve(shown.size());
        for (const ListedRecord &listed : shown)
            rows << listed.row;
        m_records << shown;
        m_loadedIndex << places;
        m_rows.appendRows(rows);
    }
    const bool all = m_options.pageSize <= 0 || loaded->size() < m_options.pageSize || (m_options.allLoadedSticks && m_allLoaded);
    m_nextSkip = skip + (m_options.pageSize > 0 ? m_options.pageSize : int(loaded->size()));
    setState(false, false, all);
}

std::pair<QList<ListPageController::ListedRecord>, QList<qsizetype>> ListPageController::matching(qsizetype from) const
{
    QList<ListedRecord> shown;
    QList<qsizetype> places;
    for (qsizetype i = from; i < m_loaded.size(); ++i) {
        if (matches(m_loaded.at(i))) {
            shown << m_loaded.at(i);
            places << i;
        }
    }
    return {shown, places};
}

void ListPageController::showRecords(QList<ListedRecord> records)
{
    m_loaded = std::move(records);
    refilter();
}

void ListPageController::refilter()
{
    auto [shown, places] = matching(0);
    QList<Row> rows;
    rows.reserve(shown.size());
    for (const ListedRecord &listed : shown)
        rows << listed.row;
    m_records = std::move(shown);
    m_loadedIndex = std::move(places);
    m_rows.setRows(std::move(rows));
}

void ListPageController::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    refilter();
}

void ListPageController::showUntilLoaded(QList<ListedRecord> records)
{
    if (m_loading && m_records.isEmpty())
        showRecords(std::move(records));
}

void ListPageController::replaceRecord(qsizetype index, ListedRecord record)
{
    if (index < 0 || index >= m_records.size())
        return;
    m_rows.setRow(int(index), record.row);
    m_loaded[m_loadedIndex.at(index)] = record;
    m_records[index] = std::move(record);
}

void ListPageController::tap(int index)
{
    launch(this, openRecord(index));
}

void ListPageController::pressAndHold(int index)
{
    launch(this, holdRecord(index));
}

QCoro::Task<void> ListPageController::openRecord(int index)
{
    if (index < 0 || index >= m_records.size() || !m_records.at(index).opens)
        co_return;
    // The hook gets a copy, so a reload that replaces m_records while it waits does not pull the
    // record away.
    const ListedRecord record = m_records.at(index);
    co_await tapped(record);
}

QCoro::Task<void> ListPageController::holdRecord(int index)
{
    if (index < 0 || index >= m_records.size() || !m_records.at(index).opens)
        co_return;
    const ListedRecord record = m_records.at(index);
    co_await pressedAndHeld(record);
}

void ListPageController::loadFailed(const std::exception_ptr &) {}

QCoro::Task<void> ListPageController::tapped(ListedRecord)
{
    co_return;
}

QCoro::Task<void> ListPageController::pressedAndHeld(ListedRecord)
{
    co_return;
}

ListPageOptions recordListOptions(QString loadingText, QString failureTag)
{
    return {.loadingText = std::move(loadingText),
            .failureTag = std::move(failureTag),
            .failureToast = u"Fehler beim Laden"_s,
            .followsReloads = true};
}

RecordListTabController::RecordListTabController(ListPageOptions options, QString editRoute, QString recordKey, QObject *parent)
    : ListPageController(std::move(options), parent), m_editRoute(std::move(editRoute)), m_recordKey(std::move(recordKey))
{
}

QCoro::Task<QList<ListPageController::ListedRecord>> RecordListTabController::loadRecords(int)
{
    const QList<ListedRecord> records = co_await loadOperationRecords(operation().id);
    co_return records;
}

QVariantMap RecordListTabController::tapArguments(const ListedRecord &record) const
{
    QVariantMap arguments = operationArguments();
    arguments.insert(m_recordKey, record.record);
    return arguments;
}

QCoro::Task<void> RecordListTabController::tapped(ListedRecord record)
{
    PageGuard page(this);
    const QVariantMap arguments = tapArguments(record);
    const QString route = m_editRoute;
    co_await uiPort().pushRoute(route, arguments);
    page.check();
    co_await reloadList();
}

}  // namespace torvel
