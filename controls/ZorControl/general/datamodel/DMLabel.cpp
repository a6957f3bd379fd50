/*
 * Draws a caption made of differently formatted runs and can size the widget to fit it. SetCaption
 * parses the text, takeRuns cuts it into text and break runs, and drawRuns sends them one by one
 * through DrawText, which moves a shared pen. Painting and measuring take the same path:
 * AdjustBounds passes no painter and no wrapping and reads the extent from the state. A run refers
 * to its format by index in parser_, so runs_ must be rebuilt whenever the parser is replaced.
 */
#include "ZorControl/general/datamodel/detail/DMLabel.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZorControl {

namespace {

const QString breakRun = QStringLiteral("\r");

// trunc(value); a value that is no number counts as 0.
int truncated(long double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamped before the cast, as converting an out-of-range value to int is undefined: 2.9 gives
    // 2 and 1e12 gives 2147483647.
    constexpr long double limit = std::numeric_limits<int>::max();
    return int(std::clamp(std::trunc(value), -limit, limit));
}

// The longest prefix of s no wider than room, never splitting a character.
qsizetype labelPrefixFitting(const QFontMetrics& metrics, const QString& s, int room)
{
    qsizetype fit = 0;
    while (fit < s.size()) {
        // A surrogate pair is two units of the string but one character, so the step is 2 there.
        const qsizetype next = fit + (s.at(fit).isHighSurrogate() && fit + 1 < s.size() ? 2 : 1);
        // The whole prefix is measured each time rather than single widths added up, because
        // kerning can make the two differ.
        if (metrics.horizontalAdvance(s.left(next)) > room)
            break;
        fit = next;
    }
    return fit;
}

}  // namespace

TDMLabel::TDMLabel(QWidget* parent) : QWidget(parent), font_{QWidget::font(), clWindowText}
{
    parser_ = std::make_unique<TParseString>(defaultCanvas());
}

TDMLabel::~TDMLabel() = default;

TCanvasState TDMLabel::defaultCanvas() const
{
    TCanvasState canvas;
    canvas.font = font_;
    canvas.brushColor = color_;
    return canvas;
}

void TDMLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    // Parsed into a fresh parser, so a caption that fails leaves the former parser and its runs in
    // place and the label goes on showing them.
    auto parser = std::make_unique<TParseString>(defaultCanvas());
    parser->SetSource(caption);
    switch (parser->Execute()) {
    case TParseResult::Invalid:
        DMCommon::WriteError("无效的字符串(%s)", {caption});
        update();
        return;
    case TParseResult::Rejected:
        break;
    case TParseResult::Valid:
        parser_ = std::move(parser);
        takeRuns();
        break;
    }
    AdjustBounds();
    update();
}

void TDMLabel::takeRuns()
{
    // Every line break inside a run becomes a break run of the run's format.
    runs_.clear();
    for (int i = 0; i < parser_->GetCount(); ++i) {
        const QString& text = parser_->GetLetter(i);
        qsizetype start = 0;
        for (qsizetype pos = 0; pos < text.size(); ++pos) {
            const QChar c = text.at(pos);
            if (c != u'\r' && c != u'\n')
                continue;
            if (pos > start)
                runs_.push_back({text.mid(start, pos - start), i});
            runs_.push_back({breakRun, i});
            // CR LF is one break: "ab\r\ncd" gives ab, a break and cd, while "a\n\nb" keeps two
            // breaks.
            if (c == u'\r' && pos + 1 < text.size() && text.at(pos + 1) == u'\n')
                ++pos;
            start = pos + 1;
        }
        if (start < text.size())
            runs_.push_back({text.mid(start), i});
    }
}

void TDMLabel::SetFirstRow(int value)
{
    if (value < 0)
        return;
    firstRow_ = value;
    AdjustBounds();
}

void TDMLabel::SetInternal(long double value)
{
    if (value < 0)
        return;
    internal_ = value;
    AdjustBounds();
}

void TDMLabel::defaultsChanged()
{
    // Only the default formats change here; the caption is not parsed again, so the format indexes
    // in runs_ still hold.
    parser_->UpdateDefaultFormats(defaultCanvas());
    AdjustBounds();
    update();
}

void TDMLabel::SetFont(const TFont& value)
{
    font_ = value;
    defaultsChanged();
}

void TDMLabel::SetColor(TColor value)
{
    color_ = value;
    defaultsChanged();
}

void TDMLabel::SetAutoSize(bool value)
{
    autoSize_ = value;
    AdjustBounds();
}

void TDMLabel::SetWordWrap(bool value)
{
    wordWrap_ = value;
    update();
}

void TDMLabel::SetTransparent(bool value)
{
    transparent_ = value;
    update();
}

void TDMLabel::drawRuns(QPainter* painter, const QRect& rect, TDrawRect& state, bool wrap) const
{
    TCanvasState canvas = defaultCanvas();
    for (const Run& run : runs_) {
        parser_->GetFormats(run.formatIndex).SetObjectProperty(canvas);
        // Set after the run's format is applied, so a transparent label has the last word on the
        // brush.
        if (transparent_)
            canvas.brushStyle = QStringLiteral("bsClear");
        // False means that no more text can be placed, so the remaining runs are dropped too.
        if (!DrawText(painter, canvas, rect, run.text, state, wrap))
            break;
    }
}

void TDMLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(rect(), colorOf(color_));
    TDrawRect state{0, 0, QPoint(firstRow_, 0)};
    drawRuns(&painter, rect(), state, true);
}

bool TDMLabel::DrawText(QPainter* painter, const TCanvasState& canvas, const QRect& rect, const QString& s,
                        TDrawRect& state, bool wrap) const
{
    const QFontMetrics metrics(canvas.font.font);
    if (s == breakRun) {
        // A break after a break (no text since) moves down too: an empty line.
        state.pen = QPoint(0, state.pen.y() + truncated(metrics.height() * internal_));
        return true;
    }
    const int right = rect.x() + rect.width();
    const int width = textWidth(canvas.font.font, s);
    const int end = state.pen.x() + width;
    if (wrap && end > right) {
        if (state.pen.x() >= right || state.pen.y() >= rect.y() + rect.height())
            return false;
        // With the right edge at 100 and the pen at 60, a run 70 wide would end at 130, so only
        // the prefix that fits into 40 is drawn on this line.
        const qsizetype n = labelPrefixFitting(metrics, s, right - state.pen.x());
        // At a line's start a character that does not fit never will.
        if (n == 0 && state.pen.x() <= 0)
            return false;
        // Wrapping is off for this call because the prefix is known to fit. When n is 0 further
        // along a line, the prefix is empty and the whole run moves to the next line if wordWrap_
        // is set.
        DrawText(painter, canvas, rect, s.left(n), state, false);
        if (!wordWrap_)
            return false;
        state.pen = QPoint(0, truncated(metrics.height() * internal_ + state.pen.y()));
        // The rest may be longer than a line as well, so it goes through the same splitting again.
        return DrawText(painter, canvas, rect, s.mid(n), state, true);
    }
    // Without a painter nothing is drawn, but the pen and the extent below still advance; that is
    // how AdjustBounds measures.
    if (painter) {
        if (!canvas.brushIsClear())
            painter->fillRect(QRect(state.pen, QSize(width, metrics.height())), colorOf(canvas.brushColor));
        painter->setFont(canvas.font.font);
        painter->setPen(colorOf(canvas.font.color));
        textOut(*painter, state.pen.x(), state.pen.y(), s);
    }
    state.pen.setX(end);
    // Keeps the widest line so far, since the pen returns to 0 at each break.
    state.right = std::max(state.right, end);
    state.bottom = std::max(state.bottom, state.pen.y() + metrics.height());
    return true;
}

void TDMLabel::AdjustBounds()
{
    // Anchored at both left and right, the label is not resized to its text; either anchor alone
    // does not prevent it.
    if (!autoSize_ || (anchors_ & (akLeft | akRight)) == (akLeft | akRight))
        return;
    TDrawRect state{0, 0, QPoint(firstRow_, 0)};
    // Measured without wrapping, so the present size does not limit the result and lines end only
    // at the caption's own breaks.
    drawRuns(nullptr, rect(), state, false);
    resize(state.right, state.bottom);
}

}  // namespace ZorControl
