#include "win_ansi.h"

#include <array>
#include <utility>

namespace torvel {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char16_t, 32> upperControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// The byte of a character the code page has; 0 when it has none.
char encodable(char16_t c)
{
    if (c == 0)
        return 0;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < upperControls.size(); ++i) {
        if (upperControls[i] != 0 && upperControls[i] == c)
            return char(0x80 + i);
    }
    return 0;
}

// Letters whose stroke or dot is part of the letter, so Unicode gives them no decomposition.
constexpr std::array<std::pair<char16_t, char>, 12> strokedLetters{{
    {0x0110, 'D'},
    {0x0111, 'd'},
    {0x0126, 'H'},
    {0x0127, 'h'},
    {0x0131, 'i'},
    {0x013F, 'L'},
    {0x0140, 'l'},
    {0x0141, 'L'},
    {0x0142, 'l'},
    {0x0166, 'T'},
    {0x0167, 't'},
    {0x0197, 'I'},
}};

char encode(char16_t c)
{
    if (const char byte = encodable(c))
        return byte;
    // A letter with marks is its base letter and the marks, the base first (one mark at a time:
    // "ố" is "ô" and an acute). The first form the code page has is taken.
    for (int step = 0; step < 4; ++step) {
        const QChar letter(c);
        if (letter.decompositionTag() != QChar::Canonical)
            break;
        const QString parts = letter.decomposition();
        if (parts.isEmpty() || QChar::isSurrogate(parts.front().unicode()))
            break;
        c = parts.front().unicode();
        if (const char byte = encodable(c))
            return byte;
    }
    for (const auto &[letter, base] : strokedLetters) {
        if (letter == c)
            return base;
    }
    return '?';
}

bool isMark(char16_t c)
{
    return c >= 0x0300 && QChar::isMark(c);
}

// Encodes the text into `bytes` (as long as the text) and cuts them to what was written. Marks
// are left out when `dropMarks`; otherwise the first one stops the encoding with false.
bool encodeInto(const QString &text, QByteArray &bytes, bool dropMarks)
{
    char *out = bytes.data();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = in + text.size();
    while (in < end) {
        const char16_t c = *in++;
        if (c < 0x80 && c != 0) {
            *out++ = char(c);
        } else if (QChar::isHighSurrogate(c) && in < end && QChar::isLowSurrogate(*in)) {
            // One character outside the code page, written with two UTF-16 units.
            ++in;
            *out++ = '?';
        } else if (isMark(c)) {
            if (!dropMarks)
                return false;
        } else {
            *out++ = QChar::isSurrogate(c) ? '?' : encode(c);
        }
    }
    bytes.truncate(out - bytes.constData());
    return true;
}

}  // namespace

QByteArray toWinAnsi(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    if (encodeInto(text, bytes, false))
        return bytes;
    // Marks written apart from their letter ("S" and a combining cedilla) are joined to it
    // first; a mark no letter takes is left out.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    bytes = QByteArray(composed.size(), Qt::Uninitialized);
    encodeInto(composed, bytes, true);
    return bytes;
}

QString printableWinAnsi(const QString &text)
{
    const QByteArray bytes = toWinAnsi(text);
    QString printable;
    printable.reserve(bytes.size());
    for (const char byte : bytes)
        printable += fromWinAnsi(uchar(byte));
    return printable;
}

QChar fromWinAnsi(uchar byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return QChar(byte);
    const char16_t c = upperControls[byte - 0x80];
    return c == 0 ? QChar(u'?') : QChar(c);
}

}  // namespace torvel
