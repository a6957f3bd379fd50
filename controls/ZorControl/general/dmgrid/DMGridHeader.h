#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMData.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"

#include "classlib/gui/ColumnHeader.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <variant>

namespace ZorControl {

class TDMDataSource;
class TDMDrawGrid;
class TDMTreeList;

enum TGridHeaderOption : unsigned {
    // Titles of columns cut at the right edge are drawn too.
    ghoPartialPaint = 0x01,
    // A click on a title sorts the dataset by its column.
    ghoAutoSort = 0x02,
};
using TGridHeaderOptions = unsigned;

enum TGridHeaderParamType { gptFixCols, gptColCount, gptLeftCol, gptSortType, gptDMDataSource, gptFieldPath };
// A count, an index or a TSortType; the data source; or the field path.
using TGridHeaderParam = std::variant<int, TDMDataSource*, QString>;

// Sender, the column, whether to leave the order as it is.
using TBeforeSortEvent = std::function<void(QObject* sender, int col, bool& cancel)>;

// A header bar with one title per column of a bound data-model control: the
// fixed columns, then from the control's first scrolling column on, as wide
// as the control's columns. It repaints when the control calls it back, and a
// click on a title (any button) sorts the dataset by that column: descending
// first, then toggling between ascending and descending.
class ZORCONTROL_EXPORT TCustomGridHeader : public classlib::TColumnHeader {
public:
    // What every header draws with, from the theme (MakeSkin).
    struct TSkin {
        // By TSortType: none for stNone, the up and down arrows.
        std::array<QImage, 3> SortImages;
        QImage TitleBackground;
        TColor TitleTextColor = clBlack;
    };

    explicit TCustomGridHeader(QWidget* parent = nullptr);
    ~TCustomGridHeader() override;

    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    bool GetDefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value);
    const TFont& GetFont() const { return font_; }
    void SetFont(const TFont& value);
    TGridHeaderOptions GetOptions() const { return options_; }
    void SetOptions(TGridHeaderOptions value);
    const QStringList& GetTitle() const { return title_; }
    void SetTitle(const QStringList& value);
    // The title of a column; empty below 0 or beyond the last title.
    QString GetTitleText(int col) const;

    TBeforeSortEvent GetOnBeforeSort() const { return onBeforeSort_; }
    void SetOnBeforeSort(TBeforeSortEvent handler) { onBeforeSort_ = std::move(handler); }
    classlib::TDrawCellEvent GetOnDrawCell() const { return onDrawCell_; }
    void SetOnDrawCell(classlib::TDrawCellEvent handler) { onDrawCell_ = std::move(handler); }

    // Sorts the dataset by the column unless OnBeforeSort cancels, under the
    // dataset's write lock, so never while a reply is written into it.
    void DoBeforeSort(int col);

    // The theme's sort arrows, title background and title text colour; without
    // the theme nothing changes. Init empties them, as before any MakeSkin.
    static void MakeSkin();
    static void Init();
    static void UnInit();
    static const TSkin& Skin();

protected:
    virtual void DoCallBack(int callBackType);
    virtual void DoTitleChange();
    void DrawCell(int col, const QRect& rect) override;
    virtual int GetColWidth(int col) const = 0;
    // The record field name of the column.
    virtual QString GetField(int col) const = 0;
    virtual TGridHeaderParam GetParam(TGridHeaderParamType paramType, int col) const = 0;

    // Joins the control's callback server (none: leaves the current one).
    void FollowControl(TCallBackServer* server);
    // The sort a column of a control shows: the dataset's sort when it sorts
    // the control's list by the column's field, else stNone.
    static TSortType SortTypeOf(TDMDataSource* source, const QString& fieldPath, const QString& field);

    int HeaderFixedCols() const override;
    int HeaderLeftCol() const override;
    int HeaderColCount() const override;
    int HeaderColWidth(int col) const override { return GetColWidth(col); }
    void PaintBackground(QPainter& painter) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int intParam(TGridHeaderParamType paramType, int col = 0) const;

    TCallBackClient* callBackClient_;
    QStringList title_;
    TColor color_ = clWindow;
    TFont font_;
    bool defaultDrawing_ = true;
    TGridHeaderOptions options_ = ghoPartialPaint;
    TBeforeSortEvent onBeforeSort_;
    classlib::TDrawCellEvent onDrawCell_;
};

// A header over a TDMDrawGrid. It forgets a grid that is destroyed.
class ZORCONTROL_EXPORT TDMGridHeader : public TCustomGridHeader {
public:
    explicit TDMGridHeader(QWidget* parent = nullptr) : TCustomGridHeader(parent) {}

    TDMDrawGrid* GetDMDrawGrid() const;
    void SetDMDrawGrid(TDMDrawGrid* grid);

protected:
    int GetColWidth(int col) const override;
    QString GetField(int col) const override;
    TGridHeaderParam GetParam(TGridHeaderParamType paramType, int col) const override;

private:
    QPointer<TDMDrawGrid> grid_;
};

// A header over a TDMTreeList: its columns from x = 0 (the tree list's
// horizontal scrolling is not followed). It forgets a tree list that is destroyed.
class ZORCONTROL_EXPORT TDMTreeHeader : public TCustomGridHeader {
public:
    explicit TDMTreeHeader(QWidget* parent = nullptr) : TCustomGridHeader(parent) {}

    TDMTreeList* GetDMTreeList() const;
    void SetDMTreeList(TDMTreeList* treeList);

protected:
    int GetColWidth(int col) const override;
    QString GetField(int col) const override;
    TGridHeaderParam GetParam(TGridHeaderParamType paramType, int col) const override;

private:
    QPointer<TDMTreeList> treeList_;
};

}  // namespace ZorControl
