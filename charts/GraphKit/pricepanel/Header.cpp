#include "GraphKit/pricepanel/Header.h"

#include "GraphKit/pricepanel/PanelColors.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/l1cells/L1Texts.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Gbk.h"

#include <QFont>
#include <QPainter>

#include <cstdint>

namespace GraphKit {

namespace {

// A name of more bytes than this moves the code text left to make room.
constexpr qsizetype HeaderLongNameBytes = 16;
// The small layout puts a name of this many bytes or more on two lines.
constexpr qsizetype HeaderTwoLineNameBytes = 16;
// The small layout centres the name in this width.
constexpr std::int64_t HeaderSmallNameWidth = 140;

// How far right of its place the code of the small layout goes: some codes are drawn wider.
int OtherMarketCodeShift(int codeNum)
{
    if (codeNum == 3055001)
        return 10;
    if (codeNum == 3004637 || codeNum == 3004649)
        return 18;
    return 24;
}

bool HasLongHeaderName(const THeaderTitle& title)
{
    return classlib::toGbk(title.codeName).size() > HeaderLongNameBytes;
}

std::int64_t SmallHeaderNameLeft(int width, int shift)
{
    return (HeaderSmallNameWidth - width) / 2 + shift;
}

// The header's fonts draw antialiased, as on a smoothed text layer.
void SelectHeaderFont(QPainter& canvas, const QString& family, int points, bool bold, ZorControl::TColor color)
{
    ZorControl::Canvas::SelectFont(canvas, family, points, bold, color);
    QFont font = canvas.font();
    font.setStyleStrategy(QFont::PreferAntialias);
    canvas.setFont(font);
    canvas.setRenderHint(QPainter::TextAntialiasing);
}

}  // namespace

QString CodeTextOf(int codeNum)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCodeCNum(codeNum) : QString();
}

QPoint codeNumOrigin(const THeaderTitle& title, const QRect& rect, bool leftAligned, int textHeight)
{
    const std::int64_t right = ZorControl::RightEdge(rect);
    const std::int64_t bottom = ZorControl::BottomEdge(rect);
    std::int64_t x = leftAligned ? std::int64_t(rect.left()) + 8 : right - (title.codeText.size() == 7 ? 106 : 94);
    std::int64_t y = bottom - textHeight - 4;
    if (title.isOtherMarket) {
        x += OtherMarketCodeShift(title.codeNum);
        y = bottom - textHeight - (title.isForeignExchange ? 2 : 7);
    }
    if (leftAligned)
        y += 3;
    if (HasLongHeaderName(title))
        x -= 20;
    return {ZorControl::ClampToInt(x), ZorControl::ClampToInt(y)};
}

std::vector<TNameLine> codeNameLines(const THeaderTitle& title, const QRect& rect, bool rightAligned,
                                     const TTextExtent& extent)
{
    const auto at = [](std::int64_t x, std::int64_t y) {
        return QPoint(ZorControl::ClampToInt(x), ZorControl::ClampToInt(y));
    };
    if (!title.isOtherMarket) {
        const std::int64_t x = rightAligned ? std::int64_t(ZorControl::RightEdge(rect)) - extent(title.codeName).width()
                                            : std::int64_t(rect.left()) + 34;
        return {{title.codeName, at(x, std::int64_t(rect.top()) + 8)}};
    }
    const QStringList lines = ZorControl::miniTitleLines(title.codeName, HeaderTwoLineNameBytes);
    const QSize first = extent(lines.front());
    if (lines.size() == 1) {
        const int shift = title.codeNum == 3001001 ? 20 : 28;
        return {{lines.front(), at(SmallHeaderNameLeft(first.width(), shift), std::int64_t(rect.top()) + 14)}};
    }
    // Two lines start 20 pixels further left than one would.
    const std::int64_t x = SmallHeaderNameLeft(first.width(), 28) - 20;
    const std::int64_t y = std::int64_t(rect.top()) + 2;
    return {{lines[0], at(x, y)}, {lines[1], at(x, y + first.height() + 2)}};
}

void THeaderPainter::DrawCodeNum(const THeaderTitle& title, const QRect& rect, bool leftAligned)
{
    const ZorControl::Canvas::TSavedState saved(canvas_);
    SelectHeaderFont(canvas_, QStringLiteral("Arial Black"), title.isOtherMarket ? 12 : 16, false, colors_.CodeNum);
    const int height = ZorControl::Canvas::TextHeight(canvas_, title.codeText);
    const QPoint origin = codeNumOrigin(title, rect, leftAligned, height);
    // Foreign exchange codes are placed by the code font and drawn in the system font.
    if (title.isOtherMarket && title.isForeignExchange)
        SelectHeaderFont(canvas_, QStringLiteral("System"), 12, false, colors_.CodeNum);
    ZorControl::textOut(canvas_, origin.x(), origin.y(), title.codeText);
}

void THeaderPainter::DrawCodeName(const THeaderTitle& title, const QRect& rect, bool rightAligned)
{
    const ZorControl::Canvas::TSavedState saved(canvas_);
    SelectHeaderFont(canvas_, QStringLiteral("黑体"), title.isOtherMarket ? 11 : 18, true, colors_.TitleText);
    const TTextExtent extent = [this](const QString& text) {
        return QSize(ZorControl::textWidth(canvas_, text), ZorControl::Canvas::TextHeight(canvas_, text));
    };
    for (const TNameLine& line : codeNameLines(title, rect, rightAligned, extent))
        ZorControl::textOut(canvas_, line.origin.x(), line.origin.y(), line.text);
}

}  // namespace GraphKit
