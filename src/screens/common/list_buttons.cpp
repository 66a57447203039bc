/*
 * Turns messages, strips, engines and people into rows for the lists. Each function fills the text
 * lines from top to bottom, leaves out most lines that would be empty, and marks where the small
 * print starts. They keep no state, so a row shows its record as it was when the row was made.
 */
#include "list_buttons.h"

#include "format_helper.h"
#include "icons.h"
#include "message_type_helper.h"
#include "operations_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

QString messageHeadline(const Message &message)
{
    const QString time = formatDateTime(message.dateTime);
    // The receiver shows only together with a sender; without a sender the headline is the time
    // alone.
    if (message.sender.isEmpty())
        return time;
    if (message.receiver.isEmpty())
        return time + u": "_s + message.sender;
    return time + u": von "_s + message.sender + u" für "_s + message.receiver;
}

Row messagesListButton(const Message &message, bool attachment)
{
    Row row;
    row.lines << messageHeadline(message) << getMessageType(message.type);
    if (!message.subject.isEmpty())
        row.lines << message.subject;
    // Taken before the message text is added, so that the text is the first small line: index 3
    // with a subject, 2 without.
    row.firstSmallLine = int(row.lines.size());
    row.lines << message.message;
    if (attachment)
        row.markers << RowListModel::Marker{Icons::Paperclip};
    return row;
}

Row stripListButton(const Strip &strip)
{
    Row row;
    row.lines << strip.description << formatDateTime(strip.dateTime);
    row.firstSmallLine = 1;
    return row;
}

Row enginesListButton(const OperationEngine &engine, bool showCrew)
{
    Row row;
    QString name = engine.name;
    if (showCrew && engine.name != u"Bereitschaft")
        name += u" ("_s + QString::number(engine.crew) + u')';
    row.lines << name << engine.type;
    QStringList times;
    // status3 comes first: both times give "status3 - status2", a single one stands without the
    // dash.
    for (const std::optional<QDateTime> &time : {engine.status3, engine.status2}) {
        if (time)
            times << formatDateTime(*time);
    }
    if (!times.isEmpty())
        row.lines << times.join(u" - "_s);
    row.firstSmallLine = 2;
    return row;
}

std::optional<RowListModel::Marker> personalOperationButtonIcon(const OperationPersonal &registration, const Operation &operation)
{
    const bool leader = registration.funktion == u"Führer";
    if (!leader && !registration.certificateRequired)
        return std::nullopt;
    // A "Führer" gets UserCheck if a certificate is required and User if not; others reach this
    // point only with a required certificate and get ClipboardCheck. The colour is decided
    // separately, by whether the person leads this operation.
    const Icons::Code icon = !leader ? Icons::ClipboardCheck : registration.certificateRequired ? Icons::UserCheck : Icons::User;
    const QColor color =
        personIsOperationLeader(registration, operation) ? QColor::fromRgba(0xFFE23A25) : QColor::fromRgbF(0, 0, 0, 0.54f);
    return RowListModel::Marker{icon, color};
}

Row personalListButton(const Personal &person)
{
    Row row;
    row.lines << person.name1 + u", "_s + person.name2;
    return row;
}

Row operationPersonalListButton(const OperationPersonal &registration, const Operation *operation, const OperationEngine *engine)
{
    Row row;
    // Both pointers may be null: without an engine its line is left out, without an operation the
    // leader suffix is. The function line is therefore at index 2 or 1.
    if (engine)
        row.lines << engine->name;
    row.lines << registration.name1 + u", "_s + registration.name2;
    QString function = registration.funktion;
    if (operation && personIsOperationLeader(registration, *operation))
        function += u"/Einsatzleiter"_s;
    row.firstSmallLine = int(row.lines.size());
    row.lines << function;
    return row;
}

}  // namespace torvel
