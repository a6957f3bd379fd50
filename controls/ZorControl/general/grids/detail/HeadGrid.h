#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"
#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Alignment.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"

#include "classlib/gui/DrawGrid.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ZorControl {

enum TSide : unsigned { sdLeft = 0x1, sdTop = 0x2, sdRight = 0x4, sdBottom = 0x8 };
using TBorderSides = unsigned;
enum TImageLayOut { glLeft, glRight };

// The class library's default-colour value.
inline constexpr TColor clDefault = 536870912;

// The pictures a header shows by index; shared, so it lives as long as a header uses it.
using TImageList = std::shared_ptr<const QList<QImage>>;

// Sender, the column's rectangle, the column.
using TColDrawEvent = std::function<void(QObject* sender, const QRect& rect, int col)>;
// Sender, the column.
using TColClickEvent = std::function<void(QObject* sender, int curCol)>;
// Sender, the point in the sender, whether the handler took it.
using TContextPopupEvent = std::function<void(QObject* sender, QPoint mousePos, bool& handled)>;

// The header bar above a draw grid: a caption per column, set as comma text,
// with an optional image, wrapped into two lines when it does not fit. Column
// widths come from the bound grid, else from the header's own.
class ZORCONTROL_EXPORT THeadGrid : public QWidget {
public:
    explicit THeadGrid(QWidget* parent = nullptr);
    ~THeadGrid() override;

    // The captions as comma text; the header shows each item unchanged.
    void SetCommaText(const QString& text);
    QString GetCommaText() const;
    QString GetColCaption(int index) const;

    int GetColCount() const { return colCount_; }
    // At least 1; the control's width is shared again among the columns.
    void SetColCount(int count);

    int GetColImageIndex(int index) const;
    void SetColImageIndex(int index, int imageIndex);
    // The header's own width of a column, used while no grid is bound.
    int GetColWidth(int index) const;
    void SetColWidth(int index, int width);

    QChar GetDelimiter() const { return delimiter_; }
    void SetDelimiter(QChar value) { delimiter_ = value; }
    QChar GetQuoteChar() const { return quoteChar_; }
    void SetQuoteChar(QChar value) { quoteChar_ = value; }

    classlib::TDrawGrid* GetStrGrid() const { return strGrid_; }
    void SetStrGrid(classlib::TDrawGrid* grid);
    // Places the header on the bound grid with its column count and width.
    void FitStrGrid();
    bool GetAutoFitStrGrid() const { return autoFitStrGrid_; }
    void SetAutoFixStrGrid(bool value);

    TColor GetBorderColor() const { return borderColor_; }
    void SetBorderColor(TColor value);
    TBorderSides GetBorderSides() const { return borderSides_; }
    void SetBorderSides(TBorderSides value);
    int GetSpaceing() const { return spaceing_; }
    void SetSpaceing(int value);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { alignment_ = value; }
    const QImage& GetPicture() const { return picture_; }
    void SetPicture(const QImage& value);
    const TImageList& GetImageList() const { return imageList_; }
    void SetImageList(TImageList value);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TImageLayOut GetImageLayOut() const { return imageLayOut_; }
    void SetImageLayOut(TImageLayOut value);
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    const TFont& GetFont() const { return font_; }
    void SetFont(const TFont& value);

    // The first column whose last painted rectangle holds the point; -1 when none does.
    int GetCol(int x, int y) const;
    bool IsInColRect(int x, int y, int index) const;
    // While the mouse is inside, whether the point is on the hot column's
    // image; otherwise whether it is on any column's image.
    bool IsInImageRect(int x, int y) const;

    TNotifyEvent GetOnPaint() const { return onPaint_; }
    void SetOnPaint(TNotifyEvent handler) { onPaint_ = std::move(handler); }
    TColDrawEvent GetOnCustomColDraw() const { return onCustomColDraw_; }
    void SetOnCustomColDraw(TColDrawEvent handler) { onCustomColDraw_ = std::move(handler); }
    TColClickEvent GetOnColImageClick() const { return onColImageClick_; }
    void SetOnColImageClick(TColClickEvent handler) { onColImageClick_ = std::move(handler); }
    TColClickEvent GetOnColClick() const { return onColClick_; }
    void SetOnColClick(TColClickEvent handler) { onColClick_ = std::move(handler); }
    TMouseEvent GetOnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    TMouseMoveEvent GetOnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
    TMouseEvent GetOnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }
    TContextPopupEvent GetOnContextPopup() const { return onContextPopup_; }
    void SetOnContextPopup(TContextPopupEvent handler) { onContextPopup_ = std::move(handler); }

    // A rectangle by its edges, the right and bottom ones outside it.
    struct TRect {
        int Left = -1;
        int Top = -1;
        int Right = -1;
        int Bottom = -1;
        bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
        friend bool operator==(const TRect&, const TRect&) = default;
    };
    // What the last paint laid out; (-1, -1, -1, -1) for a column not drawn.
    TRect ColRect(int index) const { return colRects_.at(std::size_t(index)); }
    TRect ImageRect(int index) const { return imageRects_.at(std::size_t(index)); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Column;
    void checkIndex(int index, const char* message) const;
    int columnWidth(int index) const;
    const QImage* columnImage(int index) const;
    void paintColumn(QPainter& painter, int index, Column& column);
    void paintTwoLines(QPainter& painter, const QString& caption, const Column& column, int index);
    void paintOneLine(QPainter& painter, const QString& caption, const Column& column, int index);
    int blockStart(const Column& column, int textWidth) const;
    void placeImage(QPainter& painter, int index, int x, const Column& column);
    void paintBorders(QPainter& painter) const;
    void shareWidth();
    void forgetGrid();

    QImage picture_;
    std::vector<int> colWidths_;
    QStringList captions_;
    std::vector<int> imageIndexes_;
    int colCount_ = 1;
    bool autoFitStrGrid_ = false;
    TBorderSides borderSides_ = sdLeft | sdTop | sdRight | sdBottom;
    TColor borderColor_ = clDefault;
    int sepWidth_ = 0;
    bool wordWrap_ = true;
    TAlignment alignment_ = taCenter;
    TImageLayOut imageLayOut_ = glRight;
    int spaceing_ = 4;
    int hotCol_ = -1;
    bool mouseInside_ = false;
    std::vector<TRect> imageRects_;
    std::vector<TRect> colRects_;
    QPointer<classlib::TDrawGrid> strGrid_;
    QMetaObject::Connection gridGone_;
    TImageList imageList_;
    QChar delimiter_ = u',';
    QChar quoteChar_ = u'"';
    TColor color_ = clWindow;
    TFont font_;
    TNotifyEvent onPaint_;
    TColDrawEvent onCustomColDraw_;
    TColClickEvent onColImageClick_;
    TColClickEvent onColClick_;
    TMouseEvent onMouseDown_;
    TMouseMoveEvent onMouseMove_;
    TMouseEvent onMouseUp_;
    TContextPopupEvent onContextPopup_;
};

// Where a caption of GBK bytes is cut into two lines: after half its bytes,
// one byte earlier when that would part a double-byte character.
ZORCONTROL_EXPORT qsizetype captionSplitPoint(const QByteArray& gbk);

}  // namespace ZorControl
