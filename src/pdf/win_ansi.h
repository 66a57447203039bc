#pragma once

// Text for the standard PDF fonts (Helvetica and the other base-14 fonts), which draw bytes of
// the WinAnsi encoding (Windows code page 1252).

#include <QByteArray>
#include <QChar>
#include <QString>

namespace torvel {

// The CP1252 bytes of the text, one byte per character (a letter and its combining marks count
// as one). A letter with a diacritic the encoding
// lacks is written as the nearest letter it has: its base letter, or the base letter with the
// marks the encoding keeps ("Ş" as "S", "Ł" as "L", "ố" as "ô"), so that names stay readable.
// Any other character the encoding lacks (and U+0000, which a C string cannot carry) becomes
// "?", so that it shows as such in the document instead of vanishing or turning into another
// character.
QByteArray toWinAnsi(const QString &text);

// The text as the standard fonts print it: toWinAnsi's bytes read back.
QString printableWinAnsi(const QString &text);

// The character of one CP1252 byte; a byte the code page leaves undefined gives "?".
QChar fromWinAnsi(uchar byte);

}  // namespace torvel
