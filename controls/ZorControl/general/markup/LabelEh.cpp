/*
 * Shows marked-up text as a series of runs, each with its own format. SetText parses the source
 * into a new parser and swaps it in once the result is accepted. Painting and AdjustBounds then
 * walk the runs, applying each format to one canvas state that carries over to the next run.
 * DrawText writes a run at a moving point and wraps or stops at the right edge. TIndent holds the
 * spacing, and its change event makes the label repaint.
 */
#include "ZorControl/general/markup/detail/LabelEh.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZorControl {

namespace {

// trunc(height x factor); a factor that is no number counts as 0.
int scaled(int height, long double factor)
{
    const long double value = std::trunc(height * factor);
    if (!std::isfinite(value))
        return 0;
    constexpr long double limit = std::numeric_limits<int>::max();
    // The clamp must precede the cast, since converting an out-of-range floating value to int is
    // undefined. A height of 20 and a factor of 1.28 give 25.6, cut to 25.
    return int(std::clamp(value, -limit, limit));
}

qsizetype firstCharLength(const QString& s)
{
    // Lengths count UTF-16 units: a surrogate pair is 2, and a string that starts in the middle of
    // a pair gives 0.
    if (s.isEmpty() || s.at(0).isLowSurrogate())
        return 0;
    return s.size() > 1 && s.at(0).isHighSurrogate() ? 2 : 1;
}

// The longest prefix of s no wider than room, never splitting a character.
qsizetype fittingPrefix(const QFontMetrics& metrics, const QString& s, int room)
{
    if (metrics.horizontalAdvance(s) <= room)
        return s.size();
    qsizetype low = firstCharLength(s);
    if (low == 0 || metrics.horizontalAdvance(s.left(low)) > room)
        return 0;
    qsizetype high = s.size();
    // A binary search: the first low units fit and the first high units do not.
    while (high - low > 1) {
        qsizetype middle = (low + high) / 2;
        if (s.at(middle).isLowSurrogate())
            --middle;
        // Stepping back from a low surrogate can land on low. With low 1, high 3 and a pair at 1
        // and 2, middle goes from 2 to 1, and without this exit the loop would never end.
        if (middle <= low)
            break;
        if (metrics.horizontalAdvance(s.left(middle)) <= room)
            low = middle;
        else
            high = middle;
    }
    return low;
}

// Writes text with its top-left corner at point, on the brush's colour unless
// the brush is clear.
void writeRun(QPainter& painter, const TCanvasState& canvas, const QPoint& point, const QString& text)
{
    const QFontMetrics metrics(canvas.font.font);
    if (!canvas.brushIsClear())
        painter.fillRect(QRect(point, QSize(textWidth(canvas.font.font, text), metrics.height())),
                         colorOf(canvas.brushColor));
    painter.setFont(canvas.font.font);
    painter.setPen(colorOf(canvas.font.color));
    textOut(painter, point.x(), point.y(), text);
}

}  // namespace

void TIndent::AssignTo(TIndent& target) const
{
    // The fields are written directly, so the target keeps its own change handler and that handler
    // is not called.
    target.left_ = left_;
    target.right_ = right_;
    target.firstRow_ = firstRow_;
    target.before_ = before_;
    target.last_ = last_;
    target.internal_ = internal_;
}

template <typename T>
void TIndent::change(T& field, T value)
{
    // An equal value is not reported. A NaN never equals itself, so setting one reports each time.
    if (field == value)
        return;
    field = value;
    DoChange();
}

void TIndent::SetLeft(int value) { change(left_, value); }
void TIndent::SetRight(int value) { change(right_, value); }
void TIndent::SetFirstRow(int value) { change(firstRow_, value); }
void TIndent::SetBefore(long double value) { change(before_, value); }
void TIndent::SetLast(long double value) { change(last_, value); }
void TIndent::SetInternal(long double value) { change(internal_, value); }

void TIndent::DoChange()
{
    fireEvent(onChange_, this);
}

TLabelEh::TLabelEh(QWidget* parent) : QWidget(parent), font_{QWidget::font(), clWindowText}
{
    // An empty parser from the start lets painting and AdjustBounds use parser_ without a null
    // check.
    parser_ = std::make_unique<TParseString>(defaultCanvas());
    indent_.SetOnChange([this](QObject* sender) { DoIndentChange(sender); });
}

TLabelEh::~TLabelEh() = default;

TCanvasState TLabelEh::defaultCanvas() const
{
    TCanvasState canvas;
    canvas.font = font_;
    canvas.brushColor = color_;
    return canvas;
}

void TLabelEh::SetText(const QString& text)
{
    if (text == text_)
        return;
    // Parsing works on a separate object, so an exception before the swap leaves the current text
    // and runs in place.
    auto parser = std::make_unique<TParseString>(defaultCanvas());
    parser->SetSource(text);
    const TParseResult result = parser->Execute();
    if (result == TParseResult::Invalid)
        WriteError(QStringLiteral("无效的字符串(%1)").arg(text));
    // Text that is neither Valid nor Invalid is still accepted, by way of TakeAsPlainText.
    if (result != TParseResult::Valid)
        parser->TakeAsPlainText();
    parser_ = std::move(parser);
    text_ = text;
    AdjustBounds();
    update();
}

void TLabelEh::SetIndent(const TIndent& value)
{
    value.AssignTo(indent_);
}

void TLabelEh::DoIndentChange(QObject*)
{
    update();
}

void TLabelEh::SetFont(const TFont& value)
{
    font_ = value;
    update();
}

void TLabelEh::SetColor(TColor value)
{
    color_ = value;
    update();
}

void TLabelEh::SetTransparent(bool value)
{
    transparent_ = value;
    update();
}

void TLabelEh::SetWordWrap(bool value)
{
    wordWrap_ = value;
    update();
}

void TLabelEh::SetAutoSize(bool value)
{
    autoSize_ = value;
    AdjustBounds();
}

void TLabelEh::SetAnchors(int value)
{
    anchors_ = value;
}

void TLabelEh::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(rect(), colorOf(color_));
    const int h = QFontMetrics(font_.font).height();
    const int top = scaled(h, indent_.GetBefore());
    // QRect's second corner is inclusive, hence the - 1: with width 100 and a right indent of 10
    // the corner is 89, and DrawText computes its right limit as 90.
    const QRect area(QPoint(0, top),
                     QPoint(width() - indent_.GetRight() - 1, height() - scaled(h, indent_.GetLast()) - 1));
    if (area.isEmpty())
        return;
    // The first-row indent counts only here; wrapped lines start at the left indent alone.
    QPoint point(indent_.GetLeft() + indent_.GetFirstRow(), top);
    TCanvasState canvas = defaultCanvas();
    for (int i = 0; i < parser_->GetCount(); ++i) {
        parser_->GetFormats(i).SetObjectProperty(canvas);
        // Repeated after each format, so that a background set by the format is not painted on a
        // transparent label.
        if (transparent_)
            canvas.brushStyle = QStringLiteral("bsClear");
        if (!DrawText(painter, canvas, area, parser_->GetLetter(i), point, true))
            break;
    }
}

bool TLabelEh::DrawText(QPainter& painter, TCanvasState& canvas, const QRect& rect, const QString& s, QPoint& point,
                        bool wrap) const
{
    const QFontMetrics metrics(canvas.font.font);
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    QString rest = s;
    for (;;) {
        const int end = point.x() + textWidth(canvas.font.font, rest);
        // The test is strict. With right 90, point 50 and a run 40 wide, the end is 90 and the run
        // goes on to the prefix search, which takes it whole. With word wrap the point then moves
        // to the next line, and the empty rest returns true.
        if (!wrap || end < right) {
            writeRun(painter, canvas, point, rest);
            point.setX(end);
            return true;
        }
        if (point.x() >= right || point.y() >= bottom)
            return false;
        const qsizetype n = fittingPrefix(metrics, rest, right - point.x());
        // At a line's start a character that does not fit never will: wrapping
        // again would only repeat, endlessly when lines do not advance.
        if (n == 0 && point.x() <= indent_.GetLeft())
            return false;
        // In mid-line n can be 0: nothing is drawn, and with word wrap the whole rest is tried
        // again on the next line.
        const QString prefix = rest.left(n);
        writeRun(painter, canvas, point, prefix);
        point.rx() += textWidth(canvas.font.font, prefix);
        if (!wordWrap_)
            return false;
        // The step down uses the current run's font: a height of 20 and a factor of 1.5 move 30
        // pixels.
        point = QPoint(indent_.GetLeft(), scaled(metrics.height(), indent_.GetInternal()) + point.y());
        rest = rest.mid(n);
    }
}

void TLabelEh::AdjustBounds()
{
    // With both sides anchored the width is not the label's to choose, so auto-size does nothing.
    if (!autoSize_ || (anchors_ & (akLeft | akRight)) == (akLeft | akRight))
        return;
    TCanvasState canvas = defaultCanvas();
    int sum = 0;
    for (int i = 0; i < parser_->GetCount(); ++i) {
        // Formats must be applied in order even for measuring, because a run's width depends on
        // the font left by those before it. The widths add up as one unwrapped line.
        parser_->GetFormats(i).SetObjectProperty(canvas);
        sum += textWidth(canvas.font.font, parser_->GetLetter(i));
    }
    const int newWidth = std::max(0, indent_.GetLeft() + indent_.GetRight() + sum);
    // Anchored on the right alone, the label keeps its right edge: x 50 and width 100 shrinking to
    // 60 give a left of 90, and the edge stays at 150.
    const int left = (anchors_ & akRight) && !(anchors_ & akLeft) ? x() + width() - newWidth : x();
    setGeometry(left, y(), newWidth, height());
}

}  // namespace ZorControl
