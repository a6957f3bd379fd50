#pragma once

// The text mark of a stock in a board: how it is abbreviated for the grid and
// how a memo's text is made fit for the board's group file.

#include <QByteArray>
#include <QString>

class QFontMetrics;

namespace SectorQuotes {

// The kind of the byte at a 1-based index of a GBK text: 0 for a single-byte
// character, 1 for either byte of a whole double-byte character, and -1 for
// a lead byte cut off at the end or an index outside 1..length.
int AnsiCharType(const QByteArray& gbk, int index);

// The first three characters of a mark at most, each double-byte character
// counted once and kept whole.
QString GetEditor(const QString& mark);

// The mark as a grid cell shows it: whole when narrower than 48 pixels in
// metrics, else abbreviated and followed by "...".
QString ShownMark(const QString& mark, const QFontMetrics& metrics);

// A memo's text as the mark field of a group-file line: the line holds one
// stock and splits its fields at ';', so line breaks become spaces and ';'
// becomes the full-width '；'.
QString StoredMark(const QString& memoText);

}  // namespace SectorQuotes
