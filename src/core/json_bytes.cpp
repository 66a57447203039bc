#include "json_bytes.h"

#include "errors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <exception>

namespace torvel::json_bytes {

using namespace Qt::StringLiterals;

namespace {

struct ByteText {
    char text[4];
    int length;
};

// The decimal text of every byte value.
const std::array<ByteText, 256> &byteTexts()
{
    static const std::array<ByteText, 256> texts = [] {
        std::array<ByteText, 256> table{};
        for (int value = 0; value < 256; ++value) {
            const auto result = std::to_chars(table[value].text, table[value].text + 4, value);
            table[value].length = int(result.ptr - table[value].text);
        }
        return table;
    }();
    return texts;
}

[[noreturn]] void notJson(const char *reason)
{
    throw ConversionError(u"Antwort ist kein JSON (%1)"_s.arg(QLatin1String(reason)));
}

// Values of another kind or range in well-formed text: the walk can go on past them.
class NotBytesError : public ConversionError {
public:
    using ConversionError::ConversionError;
};

[[noreturn]] void notBytes(const QString &name)
{
    throw NotBytesError(u"Schlüssel \"%1\" ist kein Liste von Bytewerten"_s.arg(name));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void skipBlanks(QByteArrayView text, qsizetype &at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
}

// The end of a number token starting at at, read as the JSON reader reads one: a sign, the
// whole part (one 0, or digits), a fraction and an exponent, each part that is there; whether
// the token is a number is then its conversion's business.
qsizetype numberEnd(QByteArrayView text, qsizetype at)
{
    const qsizetype size = text.size();
    if (at < size && text[at] == '-')
        ++at;
    if (at < size && text[at] == '0') {
        ++at;
    } else {
        while (at < size && isDigit(text[at]))
            ++at;
    }
    if (at < size && text[at] == '.') {
        ++at;
        while (at < size && isDigit(text[at]))
            ++at;
    }
    if (at < size && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < size && (text[at] == '+' || text[at] == '-'))
            ++at;
        while (at < size && isDigit(text[at]))
            ++at;
    }
    return at;
}

// Moves at past the string that starts there (at its '"').
void skipString(QByteArrayView text, qsizetype &at)
{
    ++at;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            return;
        }
        at += c == '\\' ? 2 : 1;
    }
    notJson("Text ohne Ende");
}

// Moves at past the value that starts there. Nested arrays and objects are counted, not
// recursed into; the parser of the rest judges their inside.
void skipValue(QByteArrayView text, qsizetype &at)
{
    skipBlanks(text, at);
    if (at >= text.size())
        notJson("Wert fehlt");
    qsizetype depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            skipString(text, at);
        } else if (c == '{' || c == '[') {
            ++depth;
            ++at;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                return;
            --depth;
            ++at;
        } else if (depth == 0 && (c == ',' || isBlank(c))) {
            return;
        } else {
            ++at;
        }
        if (depth == 0 && (c == '"' || c == '}' || c == ']'))
            return;
    }
    if (depth > 0)
        notJson("Wert ohne Ende");
}

// The key that starts at at (a string), decoded; at moves past it.
QString readKey(QByteArrayView text, qsizetype &at)
{
    const qsizetype start = at;
    skipString(text, at);
    const QByteArrayView raw = text.sliced(start + 1, at - start - 2);
    if (!raw.contains('\\'))
        return QString::fromUtf8(raw);
    const QJsonDocument decoded = QJsonDocument::fromJson("[" + text.sliced(start, at - start).toByteArray() + "]");
    return decoded.isArray() ? decoded.array().first().toString() : QString();
}

// Walks the members of the object that starts at at (its '{'), calling member(key, at) with at
// on each member's value; member must move at past the value. at ends past the '}'.
template<typename Member>
void walkObject(QByteArrayView text, qsizetype &at, Member member)
{
    ++at;
    skipBlanks(text, at);
    if (at < text.size() && text[at] == '}') {
        ++at;
        return;
    }
    while (true) {
        skipBlanks(text, at);
        if (at >= text.size() || text[at] != '"')
            notJson("Schlüssel erwartet");
        const QString key = readKey(text, at);
        skipBlanks(text, at);
        if (at >= text.size() || text[at] != ':')
            notJson("\":\" erwartet");
        ++at;
        skipBlanks(text, at);
        if (at >= text.size())
            notJson("Wert fehlt");
        member(key, at);
        skipBlanks(text, at);
        if (at >= text.size())
            notJson("Objekt ohne Ende");
        if (text[at] == '}') {
            ++at;
            return;
        }
        if (text[at] != ',')
            notJson("\",\" erwartet");
        ++at;
    }
}

}  // namespace

QByteArrayView byteValueText(uchar value)
{
    const ByteText &text = byteTexts()[value];
    return QByteArrayView(text.text, text.length);
}

qsizetype byteValuesLength(QByteArrayView bytes)
{
    const auto &texts = byteTexts();
    qsizetype length = 2 + (bytes.isEmpty() ? 0 : bytes.size() - 1);
    for (const char byte : bytes)
        length += texts[static_cast<unsigned char>(byte)].length;
    return length;
}

void appendByteValues(QByteArray &json, QByteArrayView bytes)
{
    const auto &texts = byteTexts();
    const qsizetype start = json.size();
    json.resize(start + byteValuesLength(bytes));
    char *out = json.data() + start;
    *out++ = '[';
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            *out++ = ',';
        const ByteText &text = texts[static_cast<unsigned char>(bytes[i])];
        for (int k = 0; k < text.length; ++k)
            *out++ = text.text[k];
    }
    *out = ']';
}

QByteArray byteValuesText(QByteArrayView bytes)
{
    QByteArray json;
    appendByteValues(json, bytes);
    return json;
}

void readByteValues(QByteArrayView text, qsizetype *position, QByteArray *bytes, const QString &name)
{
    qsizetype at = *position;
    const qsizetype size = text.size();
    if (at >= size || text[at] != '[')
        notBytes(name);
    ++at;
    if (bytes) {
        bytes->clear();
        // At least two characters a value: never more than the text can hold.
        bytes->reserve((size - at) / 2 + 1);
    }
    skipBlanks(text, at);
    if (at < size && text[at] == ']') {
        *position = at + 1;
        return;
    }
    while (true) {
        skipBlanks(text, at);
        if (at >= size)
            notJson("Liste ohne Ende");
        const char first = text[at];
        // A text, an object, a list or a literal where a value belongs.
        if (first == '"' || first == '{' || first == '[' || first == 't' || first == 'f' || first == 'n')
            notBytes(name);
        const qsizetype end = numberEnd(text, at);
        if (end == at)
            notJson("Wert erwartet");
        int value = 0;
        const qsizetype length = end - at;
        bool plain = length <= 3;
        for (qsizetype k = at; plain && k < end; ++k) {
            plain = isDigit(text[k]);
            value = value * 10 + (text[k] - '0');
        }
        if (!plain) {
            // A fraction, an exponent or a sign: the number as JSON means it.
            // Not strtod: it reads by the process's locale, which may use a decimal comma.
            double number = 0;
            const char *begin = text.data() + at;
            const auto [end_, failure] = std::from_chars(begin, begin + length, number);
            if (failure == std::errc::result_out_of_range) {
                // Too small for a double is 0 (as the JSON reader has it), too large no byte.
                const QByteArrayView token(begin, length);
                const qsizetype exponent = std::max(token.indexOf('e'), token.indexOf('E'));
                number = exponent >= 0 && token.sliced(exponent + 1).startsWith('-') ? 0.0 : HUGE_VAL;
            } else if (failure != std::errc() || end_ != begin + length) {
                notJson("Zahl unlesbar");
            }
            if (std::trunc(number) != number || number < 0 || number > 255)
                notBytes(name);
            value = int(number);
        }
        if (value > 255)
            notBytes(name);
        if (bytes)
            bytes->append(static_cast<char>(value));
        at = end;
        skipBlanks(text, at);
        if (at >= size)
            notJson("Liste ohne Ende");
        if (text[at] == ']') {
            *position = at + 1;
            return;
        }
        if (text[at] != ',')
            notJson("\",\" erwartet");
        ++at;
    }
}

SplitAnswer takeByteField(const QByteArray &json, const QString &key, bool keepBytes)
{
    const QByteArrayView text(json);
    qsizetype at = 0;
    skipBlanks(text, at);
    if (at >= text.size() || text[at] != '{')
        return {json, std::nullopt};

    struct Span {
        qsizetype start;
        qsizetype end;
    };
    QList<Span> spans;
    std::optional<QByteArray> bytes;
    // The refusal of the field's last values; of a key given twice only the last counts.
    std::exception_ptr refused;
    const QString dataName = key + u" -> data"_s;
    walkObject(text, at, [&](const QString &memberKey, qsizetype &value) {
        // Of a key given twice the last counts, as for the JSON reader.
        if (memberKey == key) {
            bytes.reset();
            refused = nullptr;
        }
        if (memberKey != key || text[value] != '{') {
            skipValue(text, value);
            return;
        }
        walkObject(text, value, [&](const QString &fieldKey, qsizetype &field) {
            if (fieldKey == u"data"_s) {
                bytes.reset();
                refused = nullptr;
            }
            if (fieldKey != u"data"_s || text[field] != '[') {
                skipValue(text, field);
                return;
            }
            const qsizetype start = field;
            QByteArray read;
            try {
                readByteValues(text, &field, keepBytes ? &read : nullptr, dataName);
            } catch (const NotBytesError &) {
                // Left in the text: it fails only if no later "data" replaces it.
                refused = std::current_exception();
                field = start;
                skipValue(text, field);
                return;
            }
            spans.append({start, field});
            bytes = keepBytes ? std::move(read) : QByteArray();
        });
    });
    if (refused)
        std::rethrow_exception(refused);
    if (spans.isEmpty())
        return {json, std::nullopt};

    QByteArray rest;
    qsizetype removed = 0;
    for (const Span &span : spans)
        removed += span.end - span.start;
    rest.reserve(json.size() - removed + 2 * spans.size());
    qsizetype from = 0;
    for (const Span &span : spans) {
        rest.append(text.sliced(from, span.start - from));
        rest.append("[]");
        from = span.end;
    }
    rest.append(text.sliced(from));
    if (!keepBytes)
        bytes = QByteArray();
    return {rest, bytes};
}

}  // namespace torvel::json_bytes
