#pragma once

#include "GraphKit_export.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/gridbase/WheelNotches.h"
#include "GraphKit/l2lower/L2LowerTypes.h"
#include "ZorControl/general/events/Events.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>

namespace GraphKit {

class TZorScrollBarX;

// The theme colours of the lower grid, read by GetCurSkinColor.
struct TL2BotColors {
    ZorControl::TColor Normal = 0;
    ZorControl::TColor TitleBarBK = 0;
    ZorControl::TColor Volume2 = 0;
    ZorControl::TColor Border = 0;
    ZorControl::TColor Highlight = 0;
    ZorControl::TColor HighlightBK = 0;
    ZorControl::TColor SelectText = 0;
    ZorControl::TColor RowLine = 0;  // "Grid_Line_HFSBotmCol"
    ZorControl::TColor GridLine = 0;
    ZorControl::TColor MouseOnTabFontColor = 0;
};

// The strip under the level-2 intraday chart: the sell side in its left half,
// the buy side in its right half, each showing its first-level order queue,
// its cancelled orders or the day's big orders. A narrow column at the left
// carries the tabs that switch both halves between the queue and big orders.
// The chart window feeds it; it requests nothing itself.
class GRAPHKIT_EXPORT TStringgridL2Bot : public TSGridExBase {
public:
    enum TView : std::int32_t { vwQueue = 0, vwDrawnBills = 1, vwHugeBills = 2 };
    static constexpr int DefaultHeight = 184;
    static constexpr int TitleHeight = 18;
    static constexpr int TabColumnWidth = 17;
    static constexpr int BarLargeChange = 7;

    explicit TStringgridL2Bot(QWidget* parent = nullptr);
    ~TStringgridL2Bot() override;

    // Reloads the theme colours; the host calls it after creating the grid
    // and after each theme change.
    void GetCurSkinColor();
    const TL2BotColors& Colors() const { return colors_; }

    // Row and column sizes and the bars' places after a size change.
    void CheckLayout();
    void CheckSBarProxy() { CheckLayout(); }
    // On first use puts the bars on the grid's parent, in front; then CheckLayout.
    void CheckScrollBar();
    // Shows or hides one side's bar for its view; a side showing its queue
    // redraws the queue image.
    void CheckScrollBarVisible(bool sellSide);
    void HideScrollBar();

    // New queues (volumes in shares) with their total volume; the image
    // follows at the side's next bar check.
    void UpdateL2NumOneSale(const TL2OrderQueuItemArr& items, float total);
    void UpdateL2NumOneBuy(const TL2OrderQueuItemArr& items, float total);
    const TL2OrderQueuItemArr& SaleQueue() const { return sale_.queue; }
    const TL2OrderQueuItemArr& BuyQueue() const { return buy_.queue; }

    void SetDayDealHugeBillListsEx(const TUIDayDealHugeBillDynArray& list);
    void SetDayDealHugeBillListsExBuy(const TUIDayDealHugeBillDynArray& list);
    // Appends the orders not already held.
    void AddDayDealHugeBillListsEx(const TUIDayDealHugeBillDynArray& list);
    void AddDayDealHugeBillListsExBuy(const TUIDayDealHugeBillDynArray& list);
    void DelDayDealHugeBillListsEx();
    void DelDayDealHugeBillListsExBuy();
    const TUIDayDealHugeBillDynArray& DayDealHugeBillsSale() const { return sale_.hugeBills; }
    const TUIDayDealHugeBillDynArray& DayDealHugeBillsBuy() const { return buy_.hugeBills; }

    void SetBillDrawnList(const TUIBillDrawnDynArray& list);
    void ClearDrawnBill();
    const TUIBillDrawnDynArray& BillDrawnList() const { return drawnBills_; }

    std::int32_t GetFocusSaleIndex() const { return sale_.view; }
    void SetFocusSaleIndex(std::int32_t view);
    std::int32_t GetFocusBuyIndex() const { return buy_.view; }
    void SetFocusBuyIndex(std::int32_t view);
    void ShowDrawBillInstance();
    void ShowHugeBill();

    void ClearData();
    float GetPreClose() const { return preClose_; }
    // Also the order-queue hints' previous close.
    void SetPreClose(float value);
    bool GetNumOneHugeActive() const { return numOneHugeActive_; }
    void SetNumOneHugeActive(bool value);
    bool GetPriceThreeDecimals() const { return priceThreeDecimals_; }
    void SetPriceThreeDecimals(bool value) { priceThreeDecimals_ = value; }
    bool GetLinkActive() const { return linkActive_; }
    void SetLinkActive(bool value) { linkActive_ = value; }
    int GetLineHeight() const { return lineHeight_; }
    // A line height below 1 is ignored: rows are counted by it.
    void SetLineHeight(int value);

    void SetScrBarStyleBitmap(const QImage& bitmap);
    QImage GetScrBarStyleBitmap() const;
    TZorScrollBarX* SaleBar() const;
    TZorScrollBarX* BuyBar() const;
    // The sell or buy side's queue picture as last drawn.
    const QImage& SaleQueueImage() const { return sale_.queueImage; }
    const QImage& BuyQueueImage() const { return buy_.queueImage; }
    // The "逐笔委托" link boxes; empty while no link shows.
    QRect SaleLinkRect() const { return sale_.link; }
    QRect BuyLinkRect() const { return buy_.link; }

    std::int32_t GetCodeNum() const { return codeNum_; }
    void SetCodeNum(std::int32_t value) { codeNum_ = value; }
    QString GetCodeName() const { return codeName_; }
    void SetCodeName(const QString& value) { codeName_ = value; }
    void SetIconList(const QList<QPixmap>& icons) { icons_ = icons; }
    void SetOnHideClick(ZorControl::TNotifyEvent handler) { onHideClick_ = std::move(handler); }
    void SetOnZBWTClick(ZorControl::TNotifyEvent handler) { onZBWTClick_ = std::move(handler); }
    // Whether a wheel turn at this screen point scrolls a side: over a side's
    // data row while the grid is shown and enabled.
    bool ReceiveMouseWheel(const QPoint& mousePos);
    // Draws a flat queue (levels opened by -1, prices per level) straight on
    // canvas within rect; volumes below 1 are stored back as 1. Nothing in the
    // system calls it.
    void BDrawNumOne(QPainter& canvas, const QRect& rect, std::vector<std::int32_t>& volumes,
                     const std::vector<float>& prices);
    // Draws big orders one a row with their kind, stamp and volume. Nothing in
    // the system calls it.
    void DrawDrawnBillEx(QPainter& canvas, const QRect& rect, const TUIDayDealHugeBillDynArray& bills);

    void SetNABKBitmap(const QImage& bitmap) { naBKBitmap_ = bitmap; }
    void SetNAInfoBitmap(const QImage& bitmap) { naInfoBitmap_ = bitmap; }

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr const char* UnitName = "unTStringgridL2Bot";
    // Where the cells' texts go.
    static constexpr int TextTop = 4;
    static constexpr int TabCaptionLeft = 3;
    static constexpr int TabCaptionStep = 14;
    static constexpr int QueueTabTop = 30;
    static constexpr int HugeTabTop = 124;
    static constexpr int LinkRightMargin = 5;
    // The boxes in which the pointer lights a tab caption.
    static constexpr int TabBoxWidth = 16;
    static constexpr int QueueTabBoxBottom = 62;
    static constexpr int HugeTabBoxTop = 120;
    static constexpr int HugeTabBoxBottom = 184;

    // One half of the grid: the sell side in column 1, the buy side in column 2.
    struct THalf {
        THalf(int column, std::int32_t direction, const TLevelLabels* labels, const char* queueCaption,
              const char* drawnCaption, const char* hugeCaption)
            : column(column), direction(direction), labels(labels), queueCaption(queueCaption),
              drawnCaption(drawnCaption), hugeCaption(hugeCaption)
        {
        }
        int column;
        std::int32_t direction;
        const TLevelLabels* labels;
        const char* queueCaption;
        const char* drawnCaption;
        const char* hugeCaption;
        QPointer<TZorScrollBarX> bar;
        std::int32_t view = vwQueue;
        TL2OrderQueuItemArr queue;
        float total = 0;
        QImage queueImage;
        TUIDayDealHugeBillDynArray hugeBills;
        QRect link;
    };

    THalf& halfOf(bool sellSide) { return sellSide ? sale_ : buy_; }
    THalf* halfAtColumn(int col);
    // The side whose data row lies at the viewport point, while shown and enabled.
    THalf* wheelHalfAt(QPoint at);
    TZorScrollBarX* makeBar();
    void checkBothBars();
    void setBothViews(std::int32_t view);
    int rowOneHeight() const;
    int firstShownLine(const THalf& half) const;
    // Shows the bar when lines do not fit below the title; false when hidden.
    bool fitBar(THalf& half, int lines);
    int queueVolumesPerLine(const THalf& half) const;
    void drawQueueImage(THalf& half, bool barShown);
    void pressTabColumn(int y);
    void pressLink(const THalf& half, QPoint at);
    void hoverLink(QPoint at);

    // Painting (StringgridL2BotPaint.cpp).
    static void textIn(QPainter& canvas, int x, int y, const QString& value, ZorControl::TColor color);
    static void textRight(QPainter& canvas, int right, int y, const QString& value, ZorControl::TColor color);
    static QString timeText(std::int32_t time);
    void drawTabColumn(const QRect& rect, int row);
    void drawTabCaption(int x, int y, const char* first, const char* second, bool active, const QRect& box);
    void drawTitle(THalf& half, const QRect& rect);
    void drawQueueTitle(THalf& half, const QRect& rect);
    void drawLink(THalf& half, const QRect& rect, int titleRight);
    void drawBody(THalf& half, const QRect& rect);
    void drawDrawnBills(const THalf& half, const QRect& rect);
    void drawHugeBills(const THalf& half, const QRect& rect);
    void drawQueueRowLines(const QRect& rect);
    // Rows of a list view from rect's top: the first shown one, then one per line while they fit.
    template <typename Item, typename Shown, typename DrawRow>
    void drawListRows(const THalf& half, const QRect& rect, const std::vector<Item>& items, Shown shown,
                      DrawRow drawRow);

    THalf sale_;
    THalf buy_;
    TWheelNotches wheel_;
    TL2BotColors colors_;
    TUIBillDrawnDynArray drawnBills_;
    float preClose_ = 0;
    int lineHeight_ = 18;
    bool numOneHugeActive_ = true;
    bool priceThreeDecimals_ = false;
    bool linkActive_ = false;
    bool barsPlaced_ = false;
    QPoint pointer_{-1, -1};
    std::int32_t codeNum_ = 600600;
    QString codeName_ = QStringLiteral("青岛啤酒");
    QList<QPixmap> icons_;
    QImage naBKBitmap_;
    QImage naInfoBitmap_;
    ZorControl::TNotifyEvent onHideClick_;
    ZorControl::TNotifyEvent onZBWTClick_;
};

}  // namespace GraphKit
