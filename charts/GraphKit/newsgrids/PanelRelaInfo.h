#pragma once

#include "GraphKit_export.h"

#include "GraphKit/gridbase/WheelNotches.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace GraphKit {

class TZorScrollBarX;
using ZorControl::TColor;

struct TPanelRelaInfoTheme {
    TColor BackColor = 0;
    TColor SelectColor = 0;  // band behind the line under the pointer
    TColor TabFontColor = 0;
    TColor TabHotFontColor = 0;  // text of the line under the pointer
    TColor TabHotBack = 0;
    TColor FrameColor = 0;
    TColor RowFontColor = 0;
    TColor SelectText = 0;
};

// The items of the panel, shared with its owner: handing in the list already
// held changes nothing.
using TRelaInfoData = std::shared_ptr<const QStringList>;
using TTabChangeEvent = std::function<void(QObject* sender, int newTab, bool& allowChange)>;
// The index of the item clicked.
using TRelaInfoRowClickEvent = std::function<void(int itemIndex)>;

// A list of short information items about the current security (news
// headlines with their publication time), one a line, each behind a small
// marker: the line under the pointer is highlighted, a click reports the
// item's index, and a skinned scroll bar shows when the items outnumber the
// lines. The panel keeps two tab captions and a tab index, but no tab strip
// is shown: tab index 0 shows the list, 1 hides it.
class GRAPHKIT_EXPORT TPanelRelaInfo : public QWidget {
public:
    static constexpr int DefaultRowHeight = 19;
    static constexpr int DefaultFontSize = 9;
    static constexpr int DefaultRowLeftMargin = 16;
    static const TPanelRelaInfoTheme DefaultTheme;

    explicit TPanelRelaInfo(QWidget* parent = nullptr);
    ~TPanelRelaInfo() override;

    const TRelaInfoData& GetData() const { return data_; }
    // A new list returns to its first item.
    void SetData(TRelaInfoData data);
    // Fits the scroll bar to the items and the height, back at the first item.
    void CheckLayout();
    // Takes the line height and the font size from the theme's current font set.
    void ResetFont();

    virtual QRect GetDataArea() const;
    QRect TabArea() const { return {}; }
    int GetTabWidth() const { return 0; }
    QRect TabCapArea(bool upper) const;
    void RefreshTabArea() { update(TabArea()); }
    void RefreshDataArea() { update(GetDataArea()); }

    // The line under the pointer, counted from the first line shown.
    int GetRowIndex() const { return rowIndex_; }
    void SetRowIndex(int index);
    int GetTabIndex() const { return tabIndex_; }
    void SetTabIndex(int index);
    const QString& GetCaptionUp() const { return captionUp_; }
    void SetCaptionUp(const QString& caption);
    const QString& GetCaptionDn() const { return captionDn_; }
    void SetCaptionDn(const QString& caption);

    // The owner repaints after these.
    const TPanelRelaInfoTheme& GetColorTheme() const { return theme_; }
    void SetColorTheme(const TPanelRelaInfoTheme& theme) { theme_ = theme; }
    int GetRowLeftMargin() const { return rowLeftMargin_; }
    void SetRowLeftMargin(int value) { rowLeftMargin_ = value; }
    int GetROW_HEIGHT() const { return rowHeight_; }
    // Kept between one pixel and the largest widget height.
    void SetROW_HEIGHT(int value);
    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int value) { fontSize_ = value; }
    QImage GetScrBarStyleBitmap() const;
    void SetScrBarStyleBitmap(const QImage& bitmap);

    const TRelaInfoRowClickEvent& GetOnRowClick() const { return onRowClick_; }
    void SetOnRowClick(TRelaInfoRowClickEvent handler) { onRowClick_ = std::move(handler); }
    // Kept for the owner; the panel shows no tabs, so it never fires.
    const TTabChangeEvent& GetOnTabChange() const { return onTabChange_; }
    void SetOnTabChange(TTabChangeEvent handler) { onTabChange_ = std::move(handler); }

    // Whether a wheel turn at the screen point is the panel's.
    virtual bool ReceiveMouseWheel(QPoint globalPos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct TRowsLayout;

    int itemCount() const;
    bool barShown() const;
    int firstShownItem() const;
    QFont lineFont() const;
    int lineTextHeight() const;
    QRect clickArea() const;
    TRowsLayout rowsLayout() const;
    void paintRows(QPainter& painter) const;
    void paintRow(QPainter& painter, const TRowsLayout& layout, const QString& item, int y, bool hot) const;
    void clickAt(QPoint point);

    TZorScrollBarX* scrollBar_;
    QImage rowIndi_;
    TPanelRelaInfoTheme theme_ = DefaultTheme;
    int tabIndex_ = 0;
    QString captionUp_;
    QString captionDn_;
    TRelaInfoData data_;
    int rowIndex_ = 0;
    TTabChangeEvent onTabChange_;
    TRelaInfoRowClickEvent onRowClick_;
    int rowLeftMargin_ = DefaultRowLeftMargin;
    int rowHeight_ = DefaultRowHeight;
    int fontSize_ = DefaultFontSize;
    TWheelNotches wheel_;
};

}  // namespace GraphKit
