#pragma once

// The names of the message types (Message::type).

#include <QMap>
#include <QString>

namespace torvel {

// Type number to name, ascending: 0 "Information", 1 "Auftrag", 2 "E-Mail", 3 "Lagebericht".
// Set up on first use.
const QMap<int, QString> &messageTypes();

// The name of the type, or the empty text for a number without one.
QString getMessageType(int type);

}  // namespace torvel
