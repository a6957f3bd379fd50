/*
 * Cuts a notice into lines by counted GBK bytes, gives each line a height, and draws the result.
 * Draw runs the steps in order: GBK bytes to noticeLines, lines to noticeRows, rows to the canvas.
 * The cutting and placing functions need no painter.
 */
#include "GraphKit/pricepanel/Notice.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/pricepanel/PanelColors.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"

#include "classlib/Gbk.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace GraphKit {

namespace {

constexpr int NoticeLinePitch = 24;
constexpr int NoticeBottomMargin = 44;
constexpr int NoticeWidePanel = 226;

bool CountsForNotice(char byte)
{
    return classlib::isGbkLeadByte(static_cast<unsigned char>(byte));
}

}  // namespace

TNoticeLines noticeLines(QByteArrayView gbk, int perLine)
{
    // With a limit of 0 every character would end a line; with 1 only a counted one does.
    perLine = std::max(perLine, 1);
    TNoticeLines lines;
    qsizetype lineStart = 0;
    int counted = 0;
    for (qsizetype at = 0; at < gbk.size();) {
        // A lead byte at the very end of the text has no partner and is taken alone, which keeps
        // the slices inside the text.
        const qsizetype width = CountsForNotice(gbk[at]) && at + 1 < gbk.size() ? 2 : 1;
        for (qsizetype i = at; i < at + width; ++i)
            counted += CountsForNotice(gbk[i]) ? 1 : 0;
        at += width;
        if (counted >= perLine) {
            lines.fullLines << classlib::fromGbk(gbk.sliced(lineStart, at - lineStart));
            lineStart = at;
            counted = 0;
        }
    }
    // Empty when the text ends exactly with a full line; noticeRows then adds no row for it.
    lines.lastLine = classlib::fromGbk(gbk.sliced(lineStart));
    return lines;
}

int noticePerLine(int panelWidth)
{
    return panelWidth > NoticeWidePanel ? 30 : 34;
}

std::vector<TNoticeRow> noticeRows(const TNoticeLines& lines, int top, int bottom)
{
    std::vector<TNoticeRow> rows;
    std::int64_t y = top;
    // With top 100 and bottom 200 the limit is 156: full lines go at 100, 124 and 148, and a
    // fourth, at 172, ends the text.
    const std::int64_t lastTop = std::int64_t(bottom) - NoticeBottomMargin;
    for (const QString& line : lines.fullLines) {
        if (y >= lastTop)
            return rows;
        rows.push_back({ZorControl::ClampToInt(y), line});
        y += NoticeLinePitch;
    }
    if (!lines.lastLine.isEmpty())
        rows.push_back({ZorControl::ClampToInt(y), lines.lastLine});
    return rows;
}

void TNoticePainter::Draw(const QString& text, const QRect& rect, int x, int y, int panelWidth)
{
    const ZorControl::Canvas::TSavedState saved(canvas_);
    TSGridExBase::SetCanvasMiniCaptionFont(canvas_, colors_.Normal);
    const TNoticeLines lines = noticeLines(classlib::toGbk(text), noticePerLine(panelWidth));
    const int left = ZorControl::ClampToInt(std::int64_t(x) + 2);
    for (const TNoticeRow& row : noticeRows(lines, y, ZorControl::BottomEdge(rect)))
        ZorControl::textOut(canvas_, left, row.y, row.text);
}

}  // namespace GraphKit
