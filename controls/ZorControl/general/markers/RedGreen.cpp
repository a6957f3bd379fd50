/*
 * Draws a small triangular marker and the arrowed bubble that belongs to it. The marker holds the
 * values and opens the bubble on a tooltip event, or rebuilds it when DoChanged finds it open.
 * CalcHintRect takes the marker, fills the label, shapes the window and returns a screen
 * rectangle, which ActivateHint then shows. Text and geometry come from free functions that need
 * no window. The colours are static, so one MakeSkin call serves all markers.
 */
#include "ZorControl/general/markers/detail/RedGreen.h"

#include "ZorControl/general/datamodel/detail/DMLabel.h"
#include "palettehub/ColorThemeInterface.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace ZorControl {

namespace RedGreenHints {

namespace {

constexpr int ArrowSize = 8;

QString twoDigits(qint64 n)
{
    // Pads but never cuts: 7 gives "07" and 2024 gives "2024", so the same helper also serves for
    // the year.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString dateText(qint64 dateTime)
{
    // Expects fourteen digits, seconds included: 20240315093000 gives 2024/03/15.
    return twoDigits(dateTime / 10000000000) + u'/' + twoDigits(dateTime / 100000000 % 100) + u'/' +
           twoDigits(dateTime / 1000000 % 100);
}

QString dateTimeText(qint64 dateTime)
{
    // Expects twelve digits, without seconds: 202403150930 gives 2024/03/15 09:30. The divisors
    // therefore differ from those in dateText.
    return twoDigits(dateTime / 100000000) + u'/' + twoDigits(dateTime / 1000000 % 100) + u'/' +
           twoDigits(dateTime / 10000 % 100) + u' ' + twoDigits(dateTime / 100 % 100) + u':' +
           twoDigits(dateTime % 100);
}

}  // namespace

QString HintText(TRedGreenType type, qint64 dateTime, long double price, const QString& hint, TColor kindColor)
{
    // This kind uses only the date and the hint, whose semicolons become line breaks; the other
    // kinds ignore the hint and show price and time.
    if (type == rgtFore) {
        QString lines = hint;
        lines.replace(u';', u'\r');
        return dateText(dateTime) + QStringLiteral(" 明日早知道:\r") + lines;
    }
    // The colour is written as a signed 32-bit decimal, so a value with its top bit set appears as
    // a negative number.
    return QStringLiteral("触发价: <Font Color=%1>%2</Font>    %3")
        .arg(qint64(std::int32_t(kindColor)))
        .arg(double(price), 0, 'f', 2)
        .arg(dateTimeText(dateTime));
}

QPolygon GetRegion(THintWindowPos pos, int x, int y, int height, int width)
{
    // Height comes before width in the parameters. For hwpDown at 0, 0 with height 40 and width
    // 100, the body spans y = 8 to 40 and the arrow runs from (50, 8) up to its tip (50, 0) and
    // down to (58, 8), so its left side is vertical.
    const int r = x + width;
    const int b = y + height;
    const int m = x + width / 2;
    if (pos == hwpDown)
        return QPolygon({{x, y + ArrowSize},
                         {m, y + ArrowSize},
                         {m, y},
                         {m + ArrowSize, y + ArrowSize},
                         {r, y + ArrowSize},
                         {r, b},
                         {x, b},
                         {x, y + ArrowSize}});
    return QPolygon({{x, y},
                     {r, y},
                     {r, b - ArrowSize},
                     {m + ArrowSize, b - ArrowSize},
                     {m, b},
                     {m, b - ArrowSize},
                     {x, b - ArrowSize},
                     {x, y}});
}

QMargins LabelMargins(THintWindowPos pos)
{
    // The larger margin is on the arrow's side: 14 is 6 plus the 8 pixels of ArrowSize, which
    // keeps the text out of the arrow.
    return pos == hwpUp ? QMargins(TRedGreenHintWindow::SideMargin, 6, TRedGreenHintWindow::SideMargin, 14)
                        : QMargins(TRedGreenHintWindow::SideMargin, 14, TRedGreenHintWindow::SideMargin, 6);
}

QRect HintRect(THintWindowPos pos, QSize labelSize, const QRect& markerOnScreen)
{
    // A 60 by 20 label makes a 98 by 40 bubble. For a 10 by 10 marker at (100, 200) the centre is
    // 105, so the left edge is 56 and the top is 210 for hwpDown or 160 for hwpUp. The arrow tip,
    // at 56 + 49, meets the centre again.
    const QMargins margins = LabelMargins(pos);
    const QSize size(labelSize.width() + margins.left() + margins.right(),
                     labelSize.height() + margins.top() + margins.bottom());
    const int centre = markerOnScreen.left() + markerOnScreen.width() / 2;
    const int top = pos == hwpDown ? markerOnScreen.top() + markerOnScreen.height()
                                   : markerOnScreen.top() - size.height();
    return QRect(QPoint(centre - size.width() / 2, top), size);
}

}  // namespace RedGreenHints

TRedGreenHintControl::TRedGreenHintControl(QWidget* parent)
    : QWidget(parent)
{
    resize(10, 10);
    // An explicit hide keeps Qt from showing the marker along with its parent; it appears only
    // when it is shown itself.
    hide();
}

TRedGreenHintControl::~TRedGreenHintControl() = default;

void TRedGreenHintControl::SetDateTime(qint64 value)
{
    // An equal value stops here, so it causes neither a repaint nor a rebuild of an open bubble.
    if (dateTime_ == value)
        return;
    dateTime_ = value;
    DoChanged();
}

void TRedGreenHintControl::SetHintWindowPos(THintWindowPos value)
{
    if (hintWindowPos_ == value)
        return;
    hintWindowPos_ = value;
    DoChanged();
}

void TRedGreenHintControl::SetPrice(long double value)
{
    if (price_ == value)
        return;
    price_ = value;
    DoChanged();
}

void TRedGreenHintControl::SetRedGreenType(TRedGreenType value)
{
    if (redGreenType_ == value)
        return;
    redGreenType_ = value;
    DoChanged();
}

void TRedGreenHintControl::SetShowHint(bool value)
{
    showHint_ = value;
    if (!value && hintWindow_)
        hintWindow_->hide();
}

void TRedGreenHintControl::DoChanged()
{
    update();
    // an open bubble is rebuilt for the new values
    if (showHint_ && OpenHint())
        ShowHintWindow();
}

TRedGreenHintWindow* TRedGreenHintControl::OpenHint() const
{
    // The window object is kept after it is hidden, so its existence alone does not mean that the
    // bubble is open.
    return hintWindow_ && hintWindow_->isVisible() ? hintWindow_.get() : nullptr;
}

void TRedGreenHintControl::ShowHintWindow()
{
    if (!showHint_)
        return;
    if (!hintWindow_)
        hintWindow_ = std::make_unique<TRedGreenHintWindow>();
    // CalcHintRect has to run before the window is shown, since it sets the marker, caption and
    // mask. It ignores the first two arguments and reads the hint from the marker.
    hintWindow_->ActivateHint(hintWindow_->CalcHintRect(0, hint_, this));
}

void TRedGreenHintControl::MakeSkin()
{
    const auto service = palettehub::ColorThemeServices.get();
    if (!service)
        return;
    const auto colors = service->GetCurColorSet();
    if (!colors)
        return;
    // No repaint is requested here; widgets pick up the new colours when they next paint.
    kindColors_[rgtRed] = TColor(colors->GetPriceUp());
    kindColors_[rgtGreen] = TColor(colors->GetPriceDown());
    kindColors_[rgtFore] = TColor(colors->GetColor(QStringLiteral("RedGreenFore")));
    hintBackColor_ = TColor(colors->GetBackgd());
    hintFontColor_ = TColor(colors->GetColor(QStringLiteral("Normal")));
}

bool TRedGreenHintControl::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // the bubble stays until the mouse leaves the marker
        ShowHintWindow();
        // Returning true marks the event as handled, so QWidget does not show a tooltip of its
        // own.
        return true;
    case QEvent::Leave:
    case QEvent::Hide:
        // the bubble is a window of its own: a hidden marker must not leave it on screen
        if (hintWindow_)
            hintWindow_->hide();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TRedGreenHintControl::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void TRedGreenHintControl::Paint(QPainter& canvas)
{
    const QColor color = colorOf(KindColor(redGreenType_));
    canvas.setPen(color);
    canvas.setBrush(color);
    const int w = width();
    const int h = height();
    // Coordinates are local to the marker, so this works on the widget and on a separate image
    // alike. At 10 by 10, green has its tip at (5, 10) and the others at (5, 0).
    if (redGreenType_ == rgtGreen)
        canvas.drawPolygon(QPolygon({{0, 0}, {w, 0}, {w / 2, h}}));
    else
        canvas.drawPolygon(QPolygon({{w / 2, 0}, {w, h}, {0, h}}));
}

TRedGreenHintWindow::TRedGreenHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    , label_(new TDMLabel(this))
{
    // The label must be transparent for the background filled by the window to show behind the
    // text.
    label_->SetTransparent(true);
    label_->move(SideMargin, 0);
}

TRedGreenHintWindow::~TRedGreenHintWindow() = default;

THintWindowPos TRedGreenHintWindow::pos() const
{
    // This hides QWidget::pos(), so pos() in this class means the arrow's side, not the window's
    // position.
    return marker_ ? marker_->GetHintWindowPos() : hwpUp;
}

QRect TRedGreenHintWindow::CalcHintRect(int /*maxWidth*/, const QString& /*hint*/, TRedGreenHintControl* data)
{
    // Set before anything else because pos() and SetRegion read it. With no marker the result is
    // an empty rectangle, and the caption and mask stay as they were.
    marker_ = data;
    if (!data)
        return {};
    TFont font = label_->GetFont();
    font.color = TRedGreenHintControl::HintFontColor();
    label_->SetFont(font);
    const TRedGreenType type = data->GetRedGreenType();
    label_->SetCaption(RedGreenHints::HintText(type, data->GetDateTime(), data->GetPrice(), data->GetHint(),
                                               TRedGreenHintControl::KindColor(type)));
    const QMargins margins = RedGreenHints::LabelMargins(pos());
    label_->move(SideMargin, margins.top());
    const QRect marker(data->mapToGlobal(QPoint(0, 0)), data->size());
    // The bubble's size derives from the label's, so font and caption must be set before this
    // line.
    const QRect rect = RedGreenHints::HintRect(pos(), label_->size(), marker);
    SetRegion(rect.width(), rect.height());
    return rect;
}

void TRedGreenHintWindow::ActivateHint(QRect rect)
{
    rect.setBottom(rect.bottom() - 4);
    setGeometry(rect);
    show();
}

QPolygon TRedGreenHintWindow::GetRegion(int x, int y, int height, int width) const
{
    return RedGreenHints::GetRegion(pos(), x, y, height, width);
}

void TRedGreenHintWindow::SetRegion(int width, int height)
{
    // The arguments change places: this method takes width first, GetRegion takes height first.
    if (marker_)
        setMask(QRegion(GetRegion(0, 0, height, width)));
}

void TRedGreenHintWindow::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), colorOf(TRedGreenHintControl::HintBackColor()));
    if (!marker_)
        return;
    canvas.setPen(colorOf(TRedGreenHintControl::KindColor(marker_->GetRedGreenType())));
    canvas.setBrush(Qt::NoBrush);
    // The outline is inset by one pixel on each side so that the border falls within the window.
    canvas.drawPolygon(GetRegion(1, 1, height() - 2, width() - 2));
}

}  // namespace ZorControl
