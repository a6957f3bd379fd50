#pragma once

#include "GraphKit_export.h"

#include <QByteArrayView>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

// The notice text of a price panel's last tab, cut into lines by counted GBK bytes.
//
// ZorControl's quote panel cuts its notes text by the width the text measures (notesLines); the
// price panels cut by a byte count that does not depend on the font, so the two stay apart.
namespace GraphKit {

struct TPanelColors;

struct TNoticeLines {
    QStringList fullLines;
    QString lastLine;  // what follows the last full line; may be empty
};

// Every byte in the GBK lead-byte range counts, each tested by itself (so both bytes of most
// characters count); a line ends after the character that brings the count to perLine. A line
// never ends inside a double-byte character.
GRAPHKIT_EXPORT TNoticeLines noticeLines(QByteArrayView gbk, int perLine);

// The counted bytes of a line: 30 on a panel wider than 226 pixels, 34 on a narrower one.
GRAPHKIT_EXPORT int noticePerLine(int panelWidth);

struct TNoticeRow {
    int y;
    QString text;
};

// Lines 24 pixels apart from top. A full line at or below bottom - 44 ends the text, and nothing of
// it is drawn after; when every full line fits, the last line follows whatever the room.
GRAPHKIT_EXPORT std::vector<TNoticeRow> noticeRows(const TNoticeLines& lines, int top, int bottom);

class GRAPHKIT_EXPORT TNoticePainter {
public:
    TNoticePainter(QPainter& canvas, const TPanelColors& colors) : canvas_(canvas), colors_(colors) {}

    // text in the mini caption font, lines starting at (x + 2, y), bounded below by rect.
    void Draw(const QString& text, const QRect& rect, int x, int y, int panelWidth);

private:
    QPainter& canvas_;
    const TPanelColors& colors_;
};

}  // namespace GraphKit
