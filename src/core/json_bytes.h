#pragma once

// Byte fields straight from and into JSON text. The server sends and takes bytes as a JSON array
// of byte values ("[137,80,78]", about 3.6 characters a byte); building a JSON value per byte
// costs tens of bytes of memory each, so attachments are written from the bytes and read into
// them without one.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace torvel::json_bytes {

// The JSON array of the byte values, compact ("[137,80,78]"), as the JSON writer writes it.
void appendByteValues(QByteArray &json, QByteArrayView bytes);
QByteArray byteValuesText(QByteArrayView bytes);
// The length of that text.
qsizetype byteValuesLength(QByteArrayView bytes);
// The decimal text of one byte value ("137"), from a table made once.
QByteArrayView byteValueText(uchar value);

// Reads the JSON array of byte values that starts at text[*position] (a "[") into bytes (or only
// checks it when bytes is null) and moves *position past its "]". Blanks may stand between the
// values as JSON allows; a value is any JSON number that is a whole number from 0 to 255.
// Throws ConversionError: "... ist kein Liste von Bytewerten" naming name for a value of
// another kind or out of range, "Antwort ist kein JSON" for broken or truncated text.
void readByteValues(QByteArrayView text, qsizetype *position, QByteArray *bytes, const QString &name);

// An answer whose byte field was taken out of the text.
struct SplitAnswer {
    QByteArray rest;                  // the text with the field's array of values as "[]"
    std::optional<QByteArray> bytes;  // the values, when the field held {"data": [...]}
};

// Takes the byte field under key of the answer's top-level object ({..., key: {"type":
// "Buffer", "data": [byte values]}}) out of the text: rest is the same text with that array
// written "[]", so it parses as the answer did with an empty field. An answer that is no object,
// or whose field is absent, null or of another form, comes back as it was with no bytes (its
// reader then judges it). With keepBytes false the values are checked but not kept. The text is
// walked once, without recursion, whatever its nesting. Throws ConversionError as
// readByteValues does, and for text that ends inside a value.
SplitAnswer takeByteField(const QByteArray &json, const QString &key, bool keepBytes = true);

}  // namespace torvel::json_bytes
