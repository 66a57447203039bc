#include "list_buttons.h"

#include "format_helper.h"
#include "icons.h"
#include "message_type_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

QString messageHeadline(const Message &message)
{
    const QString time = formatDateTime(message.dateTime);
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
    row.firstSmallLine = int(row.lines.size());
    row.lines << message.message;
    if (attachment)
        row.marker = Icons::Paperclip;
    return row;
}

Row stripListButton(const Strip &strip)
{
    Row row;
    row.lines << strip.description << formatDateTime(strip.dateTime);
    row.firstSmallLine = 1;
    return row;
}

}  // namespace torvel
