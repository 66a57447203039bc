/*
 * Converts between UTF-16 text and single CP1252 bytes. Both directions share one table for the
 * bytes 0x80 to 0x9F, searched by character when encoding and indexed by byte when decoding.
 */
#include "win_ansi.h"

#include <array>

namespace torvel {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char16_t, 32> upperControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

char encode(char16_t c)
{
    if (c == 0)
        return '?';
    // Here the code point equals the byte. U+0080 to U+009F are left out: they are not in the
    // table either and end as "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < upperControls.size(); ++i) {
        // The index gives the byte: U+201C stands at index 19 and becomes 0x93.
        if (upperControls[i] != 0 && upperControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

}  // namespace

QByteArray toWinAnsi(const QString &text)
{
    // One byte per UTF-16 unit is the upper bound; each surrogate pair leaves one byte over, cut
    // off at the end.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = in + text.size();
    while (in < end) {
        const char16_t c = *in++;
        if (QChar::isHighSurrogate(c) && in < end && QChar::isLowSurrogate(*in)) {
            // One character outside the code page, written with two UTF-16 units.
            ++in;
            *out++ = '?';
        } else {
            *out++ = QChar::isSurrogate(c) ? '?' : encode(c);
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QChar fromWinAnsi(uchar byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return QChar(byte);
    const char16_t c = upperControls[byte - 0x80];
    return c == 0 ? QChar(u'?') : QChar(c);
}

}  // namespace torvel
