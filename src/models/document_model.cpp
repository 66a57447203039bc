#include "document_model.h"

#include "json_read.h"

using namespace json_read;

Document Document::fromJson(const QJsonObject &map)
{
    Document document;
    document.id = requireText(map, QStringLiteral("id"));
    document.name = textOrEmpty(map, QStringLiteral("bezeichnung"));
    document.location = textOrEmpty(map, QStringLiteral("dokument"));
    optionalText(map, QStringLiteral("torvel_messageid"));
    return document;
}
