/*
 * Paints a panel in layers and keeps its height in step with its rows. The setters here store a
 * value and schedule a repaint; paintEvent then draws the plain panel, title, icon, rows, bands
 * and frame in that order, each over the last. FCanvas exposes the painter to the page's handler,
 * which runs at the end.
 */
#include "QMXSYShare/panel/PanelEx.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>

#include <algorithm>

namespace QMXSYShare {

using namespace ZorControl;

namespace {

// The size of a panel the form designer drops.
constexpr QSize PlainPanelSize(185, 41);
// Where the title caption starts on the title picture.
constexpr QPoint TitleCaptionAt(30, 8);

}  // namespace

TPanel::TPanel(QWidget* parent)
    : QWidget(parent), FFont(makeFont(QStringLiteral("宋体"), 9, clWindowText))
{
    // The highlight colours have no initial value of their own; they copy the default colour once
    // and do not follow a later SetColor.
    FHighLightBKColor1 = FColor;
    FHighLightBKColor2 = FColor;
    resize(PlainPanelSize);
}

TPanel::~TPanel() = default;

void TPanel::SetColor(TColor value)
{
    FColor = value;
    update();
}

void TPanel::SetBevelOuter(TPanelBevel value)
{
    FBevelOuter = value;
    update();
}

void TPanel::SetCaption(const QString& value)
{
    FCaption = value;
    update();
}

void TPanel::SetFont(const ZorControl::TFont& value)
{
    FFont = value;
    update();
}

void TPanel::SetTitleCaption(const QString& value)
{
    FTitleCaption = value;
    update();
}

void TPanel::SetRowIcon(const QImage& value)
{
    FRows.SetRowIcon(value);
    update();
}

// Zero without a title picture, so the rows then start at the panel's top.
int TPanel::titleHeight() const { return FTitle ? FTitle->height() : 0; }

// Without a title picture the height is left alone. The sum is made in 64 bits before the cap, so
// it cannot overflow an int: a title of 30 and rows of 200 give 230.
void TPanel::AdjustHeight()
{
    if (FTitle)
        resize(width(), int(std::min<qint64>(qint64(titleHeight()) + FRows.Height(), TPanelRows::MaxHeight)));
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FCanvas = &painter;
    // Clears FCanvas on every way out, an exception included. Declared after the painter, it is
    // destroyed first, so the pointer does not outlive what it points to.
    struct TPaintEnd {
        QPainter*& canvas;
        ~TPaintEnd() { canvas = nullptr; }
    } paintEnd{FCanvas};
    paintBase(painter);
    paintTitle(painter);
    if (hasPicture(FTitleIcon))
        drawPanelIcon(painter, QPoint(0, 0), FTitleIcon);
    // The resize happens in the middle of the paint, so the bands and frame below already read the
    // new height.
    if (FRows.Paint(painter, titleHeight(), width(), height()) && !FRows.GetMarginBottom())
        AdjustHeight();
    FRows.PaintBands(painter, titleHeight(), width(), height(), FHighLightBKColor1, FHighLightBKColor2);
    if (FTitle)
        drawBorderLines(painter, width(), height(), FBorderLines, FBorderColor);
    fireEvent(FOnDraw, this);
}

// The plain panel: its colour, a one-pixel outer bevel and its caption centred.
void TPanel::paintBase(QPainter& painter) const
{
    painter.fillRect(rect(), colorOf(FColor));
    if (FBevelOuter != TPanelBevel::bvNone) {
        // Raised puts light on the top and left and dark on the bottom and right; lowered swaps
        // them. The second pair is drawn later and owns the shared corners.
        const bool raised = FBevelOuter == TPanelBevel::bvRaised;
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        painter.setPen(raised ? light : dark);
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(raised ? dark : light);
        // Pixels count from 0, so a panel 185 wide has its last column at 184.
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    if (!FCaption.isEmpty()) {
        painter.setFont(FFont.font);
        painter.setPen(colorOf(FFont.color));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, FCaption);
    }
}

// The title picture stretched across the top, its caption and the line under it.
void TPanel::paintTitle(QPainter& painter) const
{
    if (!FTitle)
        return;
    const int height = titleHeight();
    painter.drawImage(QRect(0, 0, width(), height), *FTitle);
    painter.setFont(QFont(QStringLiteral("宋体"), 11));
    painter.setPen(colorOf(FFont.color));
    textOut(painter, TitleCaptionAt.x(), TitleCaptionAt.y(), FTitleCaption);
    if (FTitleBotLine) {
        // The line takes the colour of the picture's top-left pixel and covers the picture's last
        // row: 29 for a height of 30.
        painter.setPen(colorOf(pixelColor(*FTitle, 0, 0)));
        panelLine(painter, QPoint(0, height - 1), QPoint(width() - 1, height - 1));
    }
}

}  // namespace QMXSYShare
