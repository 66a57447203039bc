/*
 * Turns a JSON object into a Document, of which only the id is required.
 */
#include "document_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

Document Document::fromJson(const QJsonObject &map)
{
    Document document;
    document.id = requireText(map, u"id"_s);
    document.name = textOrEmpty(map, u"bezeichnung"_s);
    document.location = textOrEmpty(map, u"dokument"_s);
    // Called for its check alone, so dropping it would let a value of the wrong kind pass.
    optionalText(map, u"torvel_messageid"_s);
    return document;
}

}  // namespace torvel
