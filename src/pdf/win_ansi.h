#pragma once

// Text for the standard PDF fonts (Helvetica and the other base-14 fonts), which draw bytes of
// the WinAnsi encoding (Windows code page 1252).

#include <QByteArray>
#include <QString>

namespace torvel {

// The CP1252 bytes of the text, one byte per character. A character the encoding lacks (and
// U+0000, which a C string cannot carry) becomes "?", so that it shows as such in the document
// instead of vanishing or turning into another letter.
QByteArray toWinAnsi(const QString &text);

}  // namespace torvel
