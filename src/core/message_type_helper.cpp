#include "message_type_helper.h"

const QMap<int, QString> &messageTypes()
{
    static const QMap<int, QString> types{
        {0, QStringLiteral("Information")},
        {1, QStringLiteral("Auftrag")},
        {2, QStringLiteral("E-Mail")},
        {3, QStringLiteral("Lagebericht")},
    };
    return types;
}

QString getMessageType(int type)
{
    return messageTypes().value(type);
}
