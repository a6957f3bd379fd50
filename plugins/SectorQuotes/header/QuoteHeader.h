#pragma once

#include "SectorQuotes/header/QuoteColumn.h"
#include "SectorQuotes/table/HeaderColumns.h"

#include "classlib/gui/ColumnHeader.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <array>
#include <functional>
#include <vector>

namespace SectorQuotes {

// The quote table's two-band column header: the fixed band on the left, the
// movable band scrolling sideways by pixels under it. It holds the columns
// the header builders make, draws each title over the header bar's picture
// with the sort arrow of the sorted column, and lets the user move a column
// within its band and resize it by its right edge; the owner-drawn table
// reads the columns back through TColumnSource.
class TQuoteHeader : public classlib::TColumnHeader, public TColumnSource {
public:
    enum class TSortState { None, Ascending, Descending };
    // Pixels either side of a column's right edge that grab it for resizing.
    static constexpr int EdgeGrip = 3;
    static constexpr int DesignRowHeight = 22;

    using TColumnEvent = std::function<void(int column)>;
    using THeaderEvent = std::function<void()>;

    explicit TQuoteHeader(QWidget* parent = nullptr);

    // Columns, in header order: the fixed band's first.
    void SetColumns(std::vector<TQuoteColumn> columns);  // clears the sort marks
    const std::vector<TQuoteColumn>& Columns() const { return columns_; }
    int ColumnCount() const { return int(columns_.size()); }
    // -1 when no column has that name or caption.
    int IndexOfName(const QString& name) const;
    int IndexOfCaption(const QString& caption) const;
    void SetColumnWidth(int column, int width);
    // Every width times factor, truncated.
    void ScaleWidths(long double factor);
    // The sum of the widths of the visible columns that have a caption.
    int VisibleCaptionedWidth() const;
    int FixedBandCount() const;

    std::vector<THeaderColumn> HeaderColumns() const override;
    int DefaultRowHeight() const override { return defaultRowHeight_; }
    void SetDefaultRowHeight(int value) { defaultRowHeight_ = value; }

    // Sort marks: at most one column is sorted.
    TSortState SortState(int column) const;
    void SetSortState(int column, TSortState state);
    void ClearSortState();
    // -1 when no column is sorted.
    int SortedColumn() const { return sortedColumn_; }
    // Arrows are drawn only once allowed (after the first board opened) and
    // while online; offline, and on "序号", painting clears the mark.
    void SetDrawSorted(bool value);
    void SetOnlineQuery(std::function<bool()> online) { online_ = std::move(online); }

    // Horizontal scrolling of the movable band, in pixels.
    int LeftCoord() const { return leftCoord_; }
    // Limited to 0..ScrollableBandWidth() - ScrollableVisibleWidth().
    void SetLeftCoord(int value);
    int ScrollableBandWidth() const;
    int ScrollableVisibleWidth() const;
    // The left coordinate a scroll bar's position stands for: the position's
    // share of (maximum - page size) of the band's hidden width; 0 when the
    // bar has no range or the band fits the view.
    static int LeftCoordOfScroll(int position, int maximum, int pageSize, int bandWidth, int visibleWidth);

    // Looks.
    void SetBarPicture(const QImage& picture);  // the header bar's background, in header coordinates
    void SetHeaderFont(const QFont& font);
    void SetFontColor(const QColor& color);
    void SetHighlightColor(const QColor& color);  // marks where a moved column goes
    void SetBandColor(const QColor& color);       // the bar beyond the columns, without a picture
    void SetTitleLineColors(const std::array<QColor, 2>& colors);
    void SetSortPictures(const QImage& up, const QImage& down);
    const QFont& HeaderFont() const { return font_; }

    // A title clicked (pressed and released without moving), a column moved
    // to another place, a column resized.
    void SetOnColumnClick(TColumnEvent handler) { onColumnClick_ = std::move(handler); }
    void SetOnHeaderMoved(THeaderEvent handler) { onHeaderMoved_ = std::move(handler); }
    void SetOnChangedColumnsWidth(THeaderEvent handler) { onChangedColumnsWidth_ = std::move(handler); }

protected:
    int HeaderFixedCols() const override { return FixedBandCount(); }
    int HeaderLeftCol() const override { return FixedBandCount(); }
    int HeaderColCount() const override { return ColumnCount(); }
    int HeaderColWidth(int col) const override;
    int HeaderScrollOffset() const override { return leftCoord_; }
    void DrawCell(int col, const QRect& rect) override;
    void PaintBackground(QPainter& painter) override;
    void paintEvent(QPaintEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class TDrag { None, Pressed, Moving, Resizing };

    bool online() const { return !online_ || online_(); }
    void drawSortPicture(int col, const QRect& rect);
    // The visible column whose right edge lies within EdgeGrip of x; -1 for none.
    int edgeAt(int x) const;
    // Where a column dragged from `from` and dropped at x goes, within its band.
    int dropIndex(int from, int x) const;
    void moveColumn(int from, int to);
    int dropMarkerX() const;

    std::vector<TQuoteColumn> columns_;
    int defaultRowHeight_ = DesignRowHeight;
    int sortedColumn_ = -1;
    TSortState sortState_ = TSortState::None;
    bool drawSorted_ = false;
    std::function<bool()> online_;
    int leftCoord_ = 0;

    QImage barPicture_;
    QFont font_;
    QColor fontColor_ = Qt::white;
    QColor highlightColor_ = Qt::white;
    QColor bandColor_ = Qt::black;
    std::array<QColor, 2> titleLineColors_{QColor(Qt::black), QColor(Qt::gray)};
    QImage sortUp_;
    QImage sortDown_;

    TDrag drag_ = TDrag::None;
    int dragColumn_ = -1;
    int pressX_ = 0;
    int startWidth_ = 0;
    int dragX_ = 0;

    TColumnEvent onColumnClick_;
    THeaderEvent onHeaderMoved_;
    THeaderEvent onChangedColumnsWidth_;
};

}  // namespace SectorQuotes
