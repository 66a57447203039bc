/*
 * Lets the user pick the operation's leader from the registered vehicle leaders. Each row carries
 * its registration and vehicle pair, which a tap reads back. After a confirmed tap the server is
 * written first; only when that succeeds are the notifier, this page's operation, the rows and
 * finally the local copy brought up to date.
 */
#include "personal_leader_page.h"

#include "launcher.h"
#include "list_buttons.h"
#include "local_database_helper.h"
#include "notifiers.h"
#include "operations_helper.h"
#include "page_action.h"
#include "personal_registration.h"
#include "record_writer.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

const QString leaderFunction = u"Führer"_s;

EnginePersonal pairOf(const QVariant &record)
{
    return record.value<EnginePersonal>();
}

}  // namespace

PersonalLeaderPageController::PersonalLeaderPageController(QObject *parent)
    : ListPageController(
        {.loadingText = u"Personal laden..."_s, .failureTag = u"operation personal 5"_s, .failureToast = u"Fehler beim Laden"_s},
        parent)
{
}

// The marker is worked out against the operation held at the time of the call, so a new leader
// must be set before the rows are built.
QList<ListPageController::ListedRecord> PersonalLeaderPageController::rowsOf(const QList<EnginePersonal> &pairs) const
{
    return listedRecords(pairs, [this](const EnginePersonal &pair) {
        const auto &[registration, engine] = pair;
        Row row = operationPersonalListButton(registration, nullptr, &engine);
        if (const std::optional<RowListModel::Marker> icon = personalOperationButtonIcon(registration, operation()))
            row.markers << *icon;
        return row;
    });
}

QCoro::Task<QList<ListPageController::ListedRecord>> PersonalLeaderPageController::loadRecords(int)
{
    // The skip argument is ignored: this list comes in one load.
    const QList<EnginePersonal> pairs = co_await loadAndSortEnginePersonal(operation().id, true);
    co_return rowsOf(pairs);
}

QCoro::Task<void> PersonalLeaderPageController::tapped(ListedRecord record)
{
    PageGuard page(this);
    const OperationPersonal registration = pairOf(record.record).first;
    // Other functions and the current leader are passed over without a question.
    if (registration.funktion != leaderFunction || personIsOperationLeader(registration, operation()))
        co_return;
    const bool confirmed = co_await uiPort().confirm(u"Person als Einsatzleiter?"_s,
                                                     u"Sind Sie sicher, dass Sie "_s + registration.personName()
                                                         + u" als Einsatzleiter festlegen möchten?"_s,
                                                     u"Nein"_s, u"Ja"_s);
    page.check();
    if (!confirmed)
        co_return;
    // name1 is the last name and name2 the first name, as the assignments to the changed operation
    // below show; setLeader takes the first name first.
    const JsonParams body{{u"elname1"_s, registration.name1}, {u"elname2"_s, registration.name2}};
    // A QCoro task starts when it is called, so the request is already under way when writeStep
    // receives it.
    QCoro::Task<QJsonValue> patch = patchRecord(URLType::operations, operation().id, body);
    const bool saved = co_await writeStep(u"Speichern..."_s, u"operation save 1"_s, u"Fehler beim Speichern"_s, std::move(patch));
    page.check();
    // Leaving here keeps the page, the notifier and the local copy on the old leader when the
    // server write failed.
    if (!saved)
        co_return;
    uiPort().showSuccess(u"Gespeichert"_s);
    leaderNotifier().setLeader(registration.name2, registration.name1);
    LocalOperation changed = operation();
    changed.leaderFirstName = registration.name2;
    changed.leaderLastName = registration.name1;
    setOperation(changed);
    // The pairs are taken from the rows on show, so the marker moves without another load from the
    // server.
    QList<EnginePersonal> pairs;
    for (const ListedRecord &shown : records())
        pairs << pairOf(shown.record);
    showRecords(rowsOf(pairs));
    // The local copy follows; its outcome does not concern the page.
    launch(updateLocalOperation(changed));
}

}  // namespace torvel
