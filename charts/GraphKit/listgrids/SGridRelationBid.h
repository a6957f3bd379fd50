#pragma once

#include "GraphKit_export.h"

#include "GraphKit/listgrids/GroupMenu.h"
#include "GraphKit/listgrids/ListGridBase.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace GraphKit {

// One security related to the current one.
struct TRltBidInfo {
    QString Code;  // at most 7 characters
    QString Name;  // at most 15 GBK bytes
    std::int8_t MarketType = 0;
    float Price = 0;
    float ChangeRate = 0;  // percent
    float PreClose = 0;
};
using TRltBidInfos = std::vector<TRltBidInfo>;

// Sender (the menu item chosen), the key text of its group.
using TBidMenuItemEvent = std::function<void(QObject* sender, const QString& codeList)>;

// Which rise speed the market data centre gives for a security.
enum class TRiseSpeedKind { Stock, Industry };
// A security's rise speed in hundredths of a percent; none when the centre has no quote.
using TRiseSpeedReader = std::function<std::optional<std::int32_t>(const QString& code, TRiseSpeedKind kind)>;
// The market data centre's rise speeds: the index object for an index, else the stock object.
GRAPHKIT_EXPORT std::optional<std::int32_t> ReadQuoteStoreRiseSpeed(const QString& code, TRiseSpeedKind kind);

// A small quote table of the securities related to the current one: name,
// price, change and rise speed, with a summary of risers, unchanged and
// fallers, a selector that pops up a menu of groups and a "详细" link. In
// data-only mode only the title and the lines show. Columns: the table, the
// space under the bar; rows: title, lines, selector, summary.
class GRAPHKIT_EXPORT TSGridRelationBid : public TSGridListBase {
public:
    static constexpr int DefaultColumnWidth = 52;
    static constexpr bool DefSortUp = false;
    static constexpr int DefSortCol = -1;

    explicit TSGridRelationBid(QWidget* parent = nullptr);

    void SetFBidInfos(const TRltBidInfos& infos);
    const TRltBidInfos& BidInfos() const { return bidInfos_; }
    // Merges lines: one whose first six characters name a line's cell 0 replaces it.
    void SetData(const QStringList& lines);
    void ClearData(bool clearMenu, bool force);

    void AddMenuItem(const QString& caption, const QString& key, bool first);
    QAction* CreateMI(const QString& caption);
    // A caption of more than 18 GBK bytes as the selector shows it: its first
    // 18 bytes, never half a character, and "…".
    static QString GroupCaptionText(const QString& caption);
    const QStringList& GroupKeys() const { return groupKeys_; }
    TGroupMenu& GroupMenu() { return menu_; }

    void UpdateUpSpeed() { updateRiseSpeeds(TRiseSpeedKind::Stock); }
    void UpdateUpSpeed2() { updateRiseSpeeds(TRiseSpeedKind::Industry); }
    void SetRiseSpeedReader(TRiseSpeedReader reader) { riseSpeeds_ = std::move(reader); }

    using TSGridListBase::SortCol;
    // With the default arguments, which nothing changes: sorts again by the sort column.
    void SortCol() { TSGridListBase::SortCol(DefSortUp, DefSortCol); }

    void CheckLayout() override;
    void RedrawIndustryArea() { InvalidateCell(0, 2); }
    bool InTitleArea(int x, int y) const;
    bool InMoreArea(int x, int y) const;
    bool InIndustrySelectArea(int x, int y) const;
    void CheckScrollBarVisible();

    bool GetDataOnly() const { return dataOnly_; }
    void SetDataOnly(bool value) { dataOnly_ = value; }

    int UpCount() const { return upCount_; }
    int DownCount() const { return downCount_; }
    int FlatCount() const { return flatCount_; }
    int MoreLeft() const { return moreLeft_; }
    int NameWidth() const { return nameWidth_; }
    const QRect& DockRect() const { return dockRect_; }
    const QString& SelectedCode() const { return selectedCode_; }
    const QString& LastCode() const { return lastCode_; }
    bool SelectorDown() const { return selectorDown_; }
    const std::array<QRect, 4>& TitleZones() const { return titleZones_; }

    // What a line shows in its price, change and rise-speed columns.
    struct TLineTexts {
        QString price;
        QString change;
        QString speed;
        TColor priceColor;  // also the change's
        TColor speedColor;
    };
    TLineTexts LineTexts(int line, bool highlighted) const;

    bool ReceiveMouseWheel(const QPoint& mousePos) override { return OverDataRow(mousePos); }

    ZorControl::TNotifyEvent OnMoreClick;
    ZorControl::TNotifyEvent OnDockClicked;
    TBidMenuItemEvent OnMenuItemClick;
    // Tells the host that the terminal's current code changed; the address
    // service here has no such notice, so the owner binds it.
    std::function<void()> SendCodeNumNotice;

protected:
    void PaintCell(int col, int row, const QRect& rect) override;
    void DrawIndustry(const QString& caption);
    void DrawDownArrow(int x, int y);
    void ScrollBarChanged() override { InvalidateCell(0, 1); }

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void countInfo(const TRltBidInfo& info);
    void mergeInfo(const TRltBidInfo& info);
    void showBarForInfos();
    void updateRiseSpeeds(TRiseSpeedKind kind);
    void industryMenuItemClicked(QAction* item);
    const TRltBidInfo* infoOf(const QString& code) const;
    int lineCount() const { return GetData()->Count(); }
    int lastRow() const { return GetRowCount() - 1; }
    bool inCell(int x, int y, int col, int row) const;

    void drawSummary(const QRect& cell);
    void drawTitle(int col, const QRect& cell);
    void drawLines(const QRect& cell);
    void drawLine(int line, int y, const QRect& cell, bool highlighted);
    void drawSelector(const QRect& cell);
    int highlightedLine(int top) const;

    void lineClicked(int y, bool doubleClick);
    void takeFocus();

    QRect dockRect_;
    QString lastCode_;
    QStringList groupKeys_;
    std::array<QRect, 4> titleZones_;
    int upCount_ = 0;
    int downCount_ = 0;
    int flatCount_ = 0;
    int moreLeft_ = 0;
    int nameWidth_ = 0;
    bool selectorDown_ = false;
    TGroupMenu menu_;
    TRltBidInfos bidInfos_;
    bool dataOnly_ = false;
    QString selectedCode_;
    TRiseSpeedReader riseSpeeds_ = ReadQuoteStoreRiseSpeed;
};

}  // namespace GraphKit
