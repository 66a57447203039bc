/*
 * Serves the whole list and the single lookup from one shared table, so the two cannot disagree.
 */
#include "message_type_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

const QMap<int, QString> &messageTypes()
{
    static const QMap<int, QString> types{
        {0, u"Information"_s},
        {1, u"Auftrag"_s},
        {2, u"E-Mail"_s},
        {3, u"Lagebericht"_s},
    };
    return types;
}

QString getMessageType(int type)
{
    return messageTypes().value(type);
}

}  // namespace torvel
