#pragma once

// Text for the standard PDF fonts (Helvetica and the other base-14 fonts), which draw bytes of
// the WinAnsi encoding (Windows code page 1252).

#include <QByteArray>
#include <QChar>
#include <QString>

namespace torvel {

// The CP1252 bytes of the text, one byte per character. A character the encoding lacks (and
// U+0000, which a C string cannot carry) becomes "?", so that it shows as such in the document
// instead of vanishing or turning into another letter.
QByteArray toWinAnsi(const QString &text);

// The character of one CP1252 byte; a byte the code page leaves undefined gives "?".
QChar fromWinAnsi(uchar byte);

}  // namespace torvel
