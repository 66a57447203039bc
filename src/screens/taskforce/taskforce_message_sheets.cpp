/*
 * Runs the three sheets of the staff message log: each takes its arguments in opened() or
 * received() and yields its result from work(). The add sheet keeps its attachments outside the
 * form, in m_files and m_paths, which must change together. The show sheet works on the message
 * and files it received and loads an attachment's content only when asked. The filter sheet
 * listens to its own form values, so that turning a switch fills or clears the date beside it.
 * Failures in the add sheet's work() leave as exceptions, while the other steps report theirs with
 * a toast.
 */
#include "taskforce_message_sheets.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "format_helper.h"
#include "message_type_helper.h"
#include "operation_argument.h"
#include "page_action.h"
#include "record_writer.h"
#include "remote_helper.h"
#include "ui_port.h"

#include <QFileInfo>
#include <QJsonObject>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// These offers carry a value without a title, unlike the type offers below.
QVariantList suggestionsOf(const QStringList &names)
{
    QVariantList offers;
    for (const QString &name : names)
        offers << QVariantMap{{u"value"_s, name}};
    return offers;
}

// QMap iterates by ascending key, so the types are offered in order of their number. The number is
// offered as text, matching the preset "0" in opened() and the toInt() in work().
QVariantList typeOffers()
{
    QVariantList offers;
    const QMap<int, QString> &types = messageTypes();
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        offers << QVariantMap{{u"value"_s, QString::number(it.key())}, {u"title"_s, it.value()}};
    return offers;
}

// The extension of an attachment's name with its leading dot; none without one.
QString extensionOf(const QString &name)
{
    // suffix() takes what follows the last dot: "lage.tar.gz" gives ".gz", "lage" gives an empty
    // string.
    const QString suffix = QFileInfo(name).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

}  // namespace

// The add sheet.

const QString TaskforceMessageAddSheetController::timeKey = u"datum"_s;
// The keys tie the form fields to the offers, presets and reads below, so both sides must go
// through these constants.
const QString TaskforceMessageAddSheetController::typeKey = u"torvel_type"_s;
const QString TaskforceMessageAddSheetController::senderKey = u"absender"_s;
const QString TaskforceMessageAddSheetController::receiverKey = u"torvel_receiver"_s;
const QString TaskforceMessageAddSheetController::subjectKey = u"torvel_subject"_s;
const QString TaskforceMessageAddSheetController::textKey = u"lagemeldung"_s;
const QString TaskforceMessageAddSheetController::attachmentKey = u"anhang"_s;

// Only the sender and the text carry a required message. The attachment field is an Info field
// whose value work() does not read; the files come from m_files.
TaskforceMessageAddSheetController::TaskforceMessageAddSheetController(QObject *parent)
    : SheetController(
        {
            FormField{.key = timeKey, .caption = u"Ereigniszeit"_s, .kind = FormField::DateTime},
            FormField{.key = typeKey, .caption = u"Art"_s, .kind = FormField::PickList, .hint = u"Art"_s},
            FormField{.key = senderKey, .caption = u"Absender"_s, .requiredMessage = u"Bitte geben Sie den Absender ein"_s},
            FormField{.key = receiverKey, .caption = u"Empfänger"_s},
            FormField{.key = subjectKey, .caption = u"Betreff"_s},
            FormField{.key = textKey,
                      .caption = u"Nachricht"_s,
                      .kind = FormField::MultiLine,
                      .requiredMessage = u"Bitte geben Sie eine Nachricht ein"_s,
                      .minLines = 4},
            FormField{.key = attachmentKey, .caption = u"Anhang"_s, .kind = FormField::Info},
        },
        parent)
{
}

void TaskforceMessageAddSheetController::opened(const QVariantMap &arguments)
{
    // The clock is read once, because this time is the upper bound, the preset value and the mark
    // by which work() recognises an untouched field. A second reading could differ, and the preset
    // would then pass for a chosen time.
    m_openedAt = currentDateTime();
    setBounds(timeKey, std::nullopt, m_openedAt);
    setOffers(typeKey, typeOffers());
    const QVariantList reporters = suggestionsOf(arguments.value(u"reporters"_s).toStringList());
    setOffers(senderKey, reporters);
    setOffers(receiverKey, reporters);
    setOffers(subjectKey, suggestionsOf(arguments.value(u"subjects"_s).toStringList()));
    setValues({{timeKey, m_openedAt}, {typeKey, u"0"_s}});
}

QString TaskforceMessageAddSheetController::attachmentName() const
{
    if (m_files.isEmpty())
        return QString();
    if (m_files.size() > 1)
        return u"mehrere..."_s;
    return m_files.first().name;
}

// The paths must go along with the files: a path left behind would make pickFiles() skip that file
// when it is chosen again.
void TaskforceMessageAddSheetController::removeFiles()
{
    m_files.clear();
    m_paths.clear();
    emit filesChanged();
}

QCoro::Task<void> TaskforceMessageAddSheetController::pickFiles()
{
    PageGuard sheet(this);
    const QStringList paths = co_await uiPort().pickFiles();
    sheet.check();
    if (paths.isEmpty())
        co_return;  // cancelled: the files chosen before stay
    // A choice adds to the files chosen before (a chooser may take one file at a time); a file
    // already chosen is taken once.
    QStringList pickedPaths;
    // With "a" already chosen, a choice of "a", "b", "b" leaves only "b" to read. The second test
    // catches a path repeated within the same choice.
    for (const QString &path : paths) {
        if (!m_paths.contains(path) && !pickedPaths.contains(path))
            pickedPaths << path;
    }
    // Nothing of this choice is kept when one of its files cannot be read.
    const std::optional<QList<PickedFile>> picked = readPickedFiles(pickedPaths, u"pick files 2"_s);
    if (!picked) {
        uiPort().showError(u"Datei kann nicht verwendet werden"_s);
        co_return;
    }
    // Both lists grow only after the read has succeeded, and with the same new entries, so m_paths
    // keeps naming the files in m_files.
    m_files << *picked;
    m_paths << pickedPaths;
    emit filesChanged();
}

QString TaskforceMessageAddSheetController::failureTag() const
{
    return u"operation message save 1"_s;
}

// The post comes first because the uploads need the new message's id. None of the requests is
// wrapped in attempt(), so the first failure leaves this coroutine as an exception and no later
// upload is started.
QCoro::Task<std::optional<QVariant>> TaskforceMessageAddSheetController::work()
{
    PageGuard sheet(this);
    OverlayGuard overlay = OverlayGuard::joining(u"Speichern..."_s);
    Message message;
    // Replaced by the server's id once the post has answered.
    message.id = u"-1"_s;
    message.operationId = operation().serverId();
    message.type = text(typeKey).toInt();
    message.sender = text(senderKey);
    message.receiver = text(receiverKey);
    message.subject = text(subjectKey);
    message.message = text(textKey);
    // The time shown at opening unless another was chosen: then the message is of now.
    const std::optional<QDateTime> chosen = dateTime(timeKey);
    // Opened at 10:00, left alone and saved at 10:07, the message gets 10:07; with 09:30 chosen it
    // gets 09:30. An empty field also takes the current time.
    message.dateTime = chosen && *chosen != m_openedAt ? *chosen : currentDateTime();
    const JsonParams body = message.toParams();
    // A copy, because removeFiles() or pickFiles() may change m_files while a request is awaited,
    // and the loop below runs across such waits.
    const QList<PickedFile> files = m_files;

    QCoro::Task<QJsonValue> post = postRecord(URLType::operationMessages, body);
    const QJsonValue answer = co_await std::move(post);
    // toObject() and toString() give empty results for a value of another type, so an answer that
    // is no object, or an id that is not a string, ends in the error below.
    const QString messageId = answer.toObject().value(u"id"_s).toString();
    if (messageId.isEmpty())
        throw AppError(u"the saved message came back without its id"_s);
    message.id = messageId;
    for (const PickedFile &file : files) {
        const QString extension = extensionOf(file.name);
        const std::optional<QString> linked = messageId;
        QCoro::Task<QJsonValue> upload = addFileToDatabase(message.operationId, file.name, extension, file.bytes, linked);
        co_await std::move(upload);
    }
    // One check after the last upload is enough, since the code between the post and here works on
    // locals and touches no member of the sheet.
    sheet.check();
    co_return QVariant::fromValue(message);
}

// The show sheet.

TaskforceMessageShowSheetController::TaskforceMessageShowSheetController(QObject *parent) : SheetController({}, parent) {}

// Without a "message" argument, value() gives a default-constructed Message, so rows() still has
// something to format.
void TaskforceMessageShowSheetController::received(const QVariantMap &arguments)
{
    m_message = arguments.value(u"message"_s).value<Message>();
    m_files = listArgument<OperationFile>(arguments, u"files"_s);
}

QVariantList TaskforceMessageShowSheetController::rows() const
{
    const auto row = [](const QString &caption, const QString &value) {
        return QVariantMap{{u"caption"_s, caption}, {u"value"_s, value}};
    };
    return {
        row(u"Datum"_s, formatDateTime(m_message.dateTime, true)),
        row(u"Art"_s, getMessageType(m_message.type)),
        row(u"Absender"_s, m_message.sender),
        row(u"Empfänger"_s, m_message.receiver),
        row(u"Betreff"_s, m_message.subject),
        row(u"Nachricht"_s, m_message.message),
    };
}

// The titles keep the order of m_files, because a title's position is the index downloadFile()
// expects.
QStringList TaskforceMessageShowSheetController::attachmentTitles() const
{
    QStringList titles;
    for (const OperationFile &file : m_files)
        titles << file.title;
    return titles;
}

QString TaskforceMessageShowSheetController::attachmentCaption() const
{
    // No attachments give an empty caption, one gives "Anhang", two or more give "Anhänge".
    if (m_files.isEmpty())
        return QString();
    return m_files.size() == 1 ? u"Anhang"_s : u"Anhänge"_s;
}

// Works in two steps, each with its own failure: fetch the file's content, then save and open it.
// The overlay covers only the first.
QCoro::Task<void> TaskforceMessageShowSheetController::downloadFile(int index)
{
    // An index outside the list is ignored without a message; at() below requires a valid one.
    if (index < 0 || index >= m_files.size())
        co_return;
    PageGuard sheet(this);
    // Copied, since received() may replace m_files while the load is awaited.
    const OperationFile listed = m_files.at(index);
    OverlayGuard overlay(u"Anhang laden..."_s);
    QCoro::Task<OperationFile> load = loadSingleRemoteFile(listed.id);
    // The loader logs its failure.
    const std::optional<OperationFile> loaded = co_await attempt(QString(), std::move(load));
    overlay.dismiss();
    // A record that arrived without its content is treated like a failed load, as there would be
    // nothing to save.
    if (!loaded || !loaded->content) {
        uiPort().showError(u"Fehler beim Laden des Anhangs"_s);
        co_return;
    }
    sheet.check();
    const QByteArray bytes = *loaded->content;
    const QString id = listed.id;
    const QString extension = listed.extension;
    QCoro::Task<QString> saving = saveAndOpenAttachment(bytes, id, extension);
    const std::optional<QString> saved = co_await attempt(u"operation files 3"_s, std::move(saving));
    if (!saved)
        uiPort().showError(u"Fehler beim Laden des Anhangs"_s);
}

// The optional returned is set and holds an invalid QVariant, which is not the same as
// std::nullopt.
QCoro::Task<std::optional<QVariant>> TaskforceMessageShowSheetController::work()
{
    // "Schließen": the sheet closes without a result.
    co_return QVariant();
}

// The date filter sheet.

const QString TaskforceFilterDateSheetController::fromSetKey = u"fromSet"_s;
const QString TaskforceFilterDateSheetController::fromKey = u"from"_s;
const QString TaskforceFilterDateSheetController::toSetKey = u"toSet"_s;
const QString TaskforceFilterDateSheetController::toKey = u"to"_s;

TaskforceFilterDateSheetController::TaskforceFilterDateSheetController(QObject *parent)
    : SheetController(
        {
            FormField{.key = fromSetKey, .caption = u"Von setzen:"_s, .kind = FormField::Switch},
            FormField{.key = fromKey, .caption = u"Von"_s, .kind = FormField::DateTime},
            FormField{.key = toSetKey, .caption = u"Bis setzen:"_s, .kind = FormField::Switch},
            FormField{.key = toKey, .caption = u"Bis"_s, .kind = FormField::DateTime},
        },
        parent)
{
    // Any change of the form's values arrives here, so followSwitches() has to work out itself
    // whether a switch was turned.
    connect(this, &FormController::valuesChanged, this, &TaskforceFilterDateSheetController::followSwitches);
}

void TaskforceFilterDateSheetController::opened(const QVariantMap &arguments)
{
    // Set before the values, because followSwitches() falls back on it.
    m_openedAt = currentDateTime();
    // The switches start off, whatever range is given; the range itself is kept until one turns.
    setValues({{fromSetKey, false}, {fromKey, arguments.value(u"from"_s)}, {toSetKey, false}, {toKey, arguments.value(u"to"_s)}});
}

// Compares the switches with their last known state. Given a start of 08:00, turning "Von" on
// keeps 08:00; turning it off clears the date; turning it on again gives the time the sheet
// opened, as 08:00 is gone by then.
void TaskforceFilterDateSheetController::followSwitches()
{
    const bool fromSet = values().value(fromSetKey).toBool();
    const bool toSet = values().value(toSetKey).toBool();
    const bool fromTurned = fromSet != m_fromSet;
    const bool toTurned = toSet != m_toSet;
    // The new state is stored before setValue() is called: should that signal a change and lead
    // back here, the nested call finds no switch turned and stops.
    m_fromSet = fromSet;
    m_toSet = toSet;
    // Only a turned switch writes its date, so editing a date does not get overwritten.
    if (fromTurned)
        setValue(fromKey, fromSet ? QVariant(dateTime(fromKey).value_or(m_openedAt)) : QVariant());
    if (toTurned)
        setValue(toKey, toSet ? QVariant(dateTime(toKey).value_or(m_openedAt)) : QVariant());
}

// A date field counts only while its switch is on; every other key, the switches included, counts
// regardless.
bool TaskforceFilterDateSheetController::counts(const QString &key) const
{
    if (key == fromKey)
        return m_fromSet;
    if (key == toKey)
        return m_toSet;
    return true;
}

QCoro::Task<std::optional<QVariant>> TaskforceFilterDateSheetController::work()
{
    // The braces fill DateBounds in the order of its members, from and then to; a date without a
    // value becomes an open bound.
    co_return QVariant::fromValue(DateBounds{dateTime(fromKey), dateTime(toKey)});
}

}  // namespace torvel
