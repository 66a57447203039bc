#pragma once

// The base of every list page: it loads its records and shows them as rows, in one of the
// states loading (the overlay, or the page's loading text in the list's place), failed (the
// error screen, a tap reloads; a page without one keeps its rows), empty (the empty screen) and
// rows. A page states its options, its request (loadRecords) and, where it does more than
// show, its hooks: a tap, a long press, a command of the ImageNotifier.
//
// - The first load runs when the view calls start(); it also answers a reload the
//   ReloadNotifier asked for before. A page that follows the ReloadNotifier reloads when it
//   asks while the page is in front, or as soon as the page comes to the front.
// - With paging, pageSize records are loaded at a time; the next ones when the list is
//   scrolled to its end, one page at a time.
// - A reload always wins: it starts from the first page, and the answer of a load it
//   superseded (a further page, an earlier reload) is dropped without touching the list or the
//   overlay, which the reload dismisses.
// - Only the page in front takes ImageNotifier commands; "reload" reloads every list.
// - A page that filters overrides matches(): every loaded record is kept and only those that
//   match are shown; a change of searchText, or refilter() after a filter of the page's own
//   changed, shows them anew without loading.
// - A load that the app did not send because it works without its server (OfflineError) shows
//   "Ohne Verbindung zum Server nicht verfügbar" in the list's place, without the failure toast.
// - A list of a local loader reads its answer with localRecords(): nothing (the database could
//   not be read, the loader logged it) is a failed load.
//
//     ListPageController({.loadingText = u"Fahrzeuge laden..."_s, .failureTag = u"operation engines 2"_s, ...})
//
// The view is a ControllerList bound to it: placed on a page, or as a tab page in a ListTab.

#include "errors.h"
#include "launcher.h"
#include "operation_tab.h"
#include "row_list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>

#include <type_traits>

namespace torvel {

struct ListPageOptions {
    QString loadingText{};         // the overlay's text while the first page loads
    bool loadingInPlace = false;   // the text stands in the list's place instead of an overlay
    QString failureTag{};          // the log tag of a failed load; empty: the loader logs
    QString failureToast{};        // the error toast of a failed load; empty: none
    int pageSize = 0;              // records per page; 0: one load gives all
    bool followsReloads = false;   // reloads when the ReloadNotifier asks
    bool allLoadedSticks = false;  // once all were loaded, a reload does not page again
};

class ListPageController : public torvel::OperationTabController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the list pages")
    Q_PROPERTY(torvel::RowListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT)
    Q_PROPERTY(bool loadingInPlace READ loadingInPlace CONSTANT)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    // Why the list shows nothing after a load that was not sent because the app works without
    // its server; empty otherwise.
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY stateChanged)
    Q_PROPERTY(bool allLoaded READ allLoaded NOTIFY stateChanged)
    // The text a filtering page matches its records against.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
public:
    // A record's row, the record the hooks get and whether tapping the row does anything.
    struct ListedRecord {
        Row row{};
        QVariant record{};
        bool opens = true;
    };

    RowListModel *rows() { return &m_rows; }
    // The records shown (those that match), and everything loaded.
    const QList<ListedRecord> &records() const { return m_records; }
    const QList<ListedRecord> &loadedRecords() const { return m_loaded; }
    bool loading() const { return m_loading; }
    QString loadingText() const { return m_options.loadingText; }
    bool loadingInPlace() const { return m_options.loadingInPlace; }
    bool failed() const { return m_failed; }
    QString unavailableText() const;
    bool allLoaded() const { return m_allLoaded; }
    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    // The view's actions.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload() { launch(this, reloadList(0)); }
    Q_INVOKABLE void endReached();
    Q_INVOKABLE void tap(int index);
    Q_INVOKABLE void pressAndHold(int index);

    // Loads the records from skip on: from 0 they replace the list, else they are appended.
    QCoro::Task<void> reloadList(int skip = 0);
    // Rows an earlier page of the same list showed, on screen until the first load under way
    // answers (a tab page made anew keeps the rows it had while it loads again).
    void showUntilLoaded(QList<ListedRecord> records);

    // The tap and long-press hooks of the row at index, when it opens.
    QCoro::Task<void> openRecord(int index);
    QCoro::Task<void> holdRecord(int index);

signals:
    void stateChanged();
    void searchTextChanged();

protected:
    ListPageController(ListPageOptions options, QObject *parent);

    // The records from skip on (skip is 0 without paging); fails when they cannot be loaded.
    virtual QCoro::Task<QList<ListedRecord>> loadRecords(int skip) = 0;
    // A row that opens was tapped or long pressed; the tasks run as page actions.
    virtual QCoro::Task<void> tapped(ListedRecord record);
    virtual QCoro::Task<void> pressedAndHeld(ListedRecord record);
    // A load failed (logged under failureTag already); the page may tell failures apart.
    virtual void loadFailed(const std::exception_ptr &failure);
    // A command of the ImageNotifier while the page is in front; true when it was taken.
    virtual bool command(const QString &command);
    // Whether a loaded record is shown; a page that filters overrides it.
    virtual bool matches(const ListedRecord &record) const
    {
        Q_UNUSED(record)
        return true;
    }
    // Shows the loaded records that match anew (a filter of the page's own changed).
    void refilter();

    // Shows these records instead of the loaded ones without loading (a change the page made
    // itself); the next load replaces them again.
    void showRecords(QList<ListedRecord> records);
    // Changes the record at index in place, as the page changed it.
    void replaceRecord(qsizetype index, ListedRecord record);

private:
    void takeCommand();
    void reloadWhenAsked();
    void setState(bool loading, bool failed, bool allLoaded);
    // The loaded records from index on that match, and their places among the loaded.
    std::pair<QList<ListedRecord>, QList<qsizetype>> matching(qsizetype from) const;

    const ListPageOptions m_options;
    RowListModel m_rows;
    QList<ListedRecord> m_loaded;    // everything loaded (or shown with showRecords)
    QList<ListedRecord> m_records;   // the loaded that match: the rows
    QList<qsizetype> m_loadedIndex;  // each shown record's place in m_loaded
    QString m_searchText;
    bool m_started = false;
    int m_generation = 0;  // counts the reloads; a load of an older one is dropped
    int m_nextSkip = 0;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_failed = false;
    bool m_unavailable = false;  // the last failed load was not sent (offline)
    bool m_allLoaded = false;
};

// The records of a local loader (nothing: the database could not be read, which the loader has
// logged) as a list page's load: nothing fails it.
template<typename Record>
QList<Record> localRecords(std::optional<QList<Record>> loaded)
{
    if (!loaded)
        throw AppError(QStringLiteral("local database could not be read"));
    return std::move(*loaded);
}

// The options of a record sub-tab: the overlay while loading ("Adressen laden..."), the log tag
// of a failed load (empty: the loader logs), the toast "Fehler beim Laden", following the
// ReloadNotifier. A page changes what it needs (loading in place, no toast for an error screen).
ListPageOptions recordListOptions(QString loadingText, QString failureTag = {});

// The loaded records as list rows: each with rowOf(record) as its row and the record itself for
// the hooks. opens says whether tapping a row does anything, for every row or per record:
//     co_return listedRecords(addresses, addressListButton);
//     co_return listedRecords(messages, messageRow, false);
//     co_return listedRecords(engines, engineRow, [](const OperationEngine &engine) { return engine.name != standby; });
template<typename Record, typename RowOf, typename Opens = bool>
QList<ListPageController::ListedRecord> listedRecords(const QList<Record> &list, RowOf rowOf, Opens opens = true)
{
    QList<ListPageController::ListedRecord> records;
    records.reserve(list.size());
    for (const Record &record : list) {
        bool rowOpens = false;
        if constexpr (std::is_invocable_r_v<bool, Opens, const Record &>)
            rowOpens = opens(record);
        else
            rowOpens = opens;
        records << ListPageController::ListedRecord{Row(rowOf(record)), QVariant::fromValue(record), rowOpens};
    }
    return records;
}

// A list of one kind of record of the operation whose rows open the record's editor: pushed
// with tapArguments() ({"operation", recordKey: the record} unless the page hands on more), and
// the list reloads when the editor has closed.
class RecordListTabController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the record list sub-pages")
protected:
    // editRoute and recordKey: the editor a row opens and the key of its record.
    RecordListTabController(ListPageOptions options, QString editRoute, QString recordKey, QObject *parent);
    // The operation's records in the order shown; fails when they cannot be loaded.
    virtual QCoro::Task<QList<ListedRecord>> loadOperationRecords(QString operationId) = 0;
    // The arguments the editor of a tapped record is pushed with.
    virtual QVariantMap tapArguments(const ListedRecord &record) const;

    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;

private:
    const QString m_editRoute;
    const QString m_recordKey;
};

}  // namespace torvel
