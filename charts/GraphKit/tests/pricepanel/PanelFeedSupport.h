#pragma once

#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/MinuteData.h"

#include <QApplication>
#include <QKeyEvent>

#include <memory>
#include <utility>
#include <vector>

// A feed to test, quote objects and key capture for the price-panel tests.
namespace PanelFeedSupport {

// A feed with the level-1 tab numbers, a width of its own and a count of its repaints.
class TestPanelFeed : public GraphKit::TPanelFeed {
public:
    explicit TestPanelFeed(const GraphKit::TPanelForm& form = GraphKit::GridForm) : TPanelFeed(form) {}

    int width = 390;
    int repaints = 0;

    int GetDealTabIndex() const override { return 0; }
    int GetStockTabIndex() const override { return 1; }
    int GetIndexTabIndex() const override { return IsAbbrTabCap() ? 1 : 2; }
    void InvalidateTabDataRect() override {}
    using TPanelFeed::SetRelaRect;

protected:
    int PanelWidth() const override { return width; }
    ZorControl::TColor PanelColor() const override { return 0; }  // black
    void InvalidatePanel() override { ++repaints; }
};

// A stock with a previous close, a market type and count valid deals.
inline std::shared_ptr<QuoteStore::TStockData> stockWith(float prevClose, int marketType = 0, int deals = 0)
{
    auto stock = std::make_shared<QuoteStore::TStockData>();
    stock->MarketType = marketType;
    stock->SetPrevClose(prevClose);
    TDealDataList list;
    for (int i = 0; i < deals; ++i)
        list.push_back({static_cast<std::uint32_t>(93000 + i), 10.0F, 100.0F, static_cast<std::uint32_t>(i + 1)});
    if (!list.empty())
        stock->SetDealData(list);
    return stock;
}

inline std::shared_ptr<QuoteStore::TIndexData> indexWith(float prevClose, int marketType = 0)
{
    auto index = std::make_shared<QuoteStore::TIndexData>();
    index->MarketType = marketType;
    index->SetPrevClose(prevClose);
    return index;
}

// A stock whose count deals are numbered from first on, one a second from 09:30:00 + first.
inline std::shared_ptr<QuoteStore::TStockData> stockWithDealsFrom(int first, int count)
{
    auto stock = stockWith(10);
    TDealDataList list;
    for (int i = first; i < first + count; ++i)
        list.push_back({static_cast<std::uint32_t>(93000 + i), 10.0F, 100.0F, static_cast<std::uint32_t>(i + 1)});
    stock->SetDealData(list);
    return stock;
}

// An index at the given moment whose first minutes of the day are priced; the day's volume grows
// by 1000 a minute.
inline std::shared_ptr<QuoteStore::TIndexData> indexWithMinutes(std::int32_t moment, int pricedMinutes)
{
    auto index = indexWith(3100);
    index->SetMoment(moment);
    auto series = std::make_shared<QuoteStore::TIndexMinuteData2>(241);
    for (int m = 0; m < pricedMinutes; ++m)
        series->SetMinData(m, 3100.0F + float(m), 0, 1000.0F * float(m + 1), 0, 0, 0);
    index->SetMinuteData(series);
    return index;
}

// The function keys posted to the application while it lives.
class PostedFunctionKeys : public QObject {
public:
    PostedFunctionKeys() { qApp->installEventFilter(this); }
    ~PostedFunctionKeys() override { qApp->removeEventFilter(this); }

    // Delivers what was posted; the keys seen, in order.
    std::vector<int> Take()
    {
        QApplication::processEvents();
        return std::exchange(keys_, {});
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Keys are posted to the focus widget, else the active window; a key going up to the
        // parents passes here again for each of them.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (event->type() == QEvent::KeyPress && receiver == target) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
                keys_.push_back(key);
        }
        return false;
    }

private:
    std::vector<int> keys_;
};

// Shows the widget as the active window holding the focus, where posted keys arrive.
inline void activate(QWidget& widget)
{
    widget.show();
    widget.activateWindow();
    widget.setFocus();
    for (int i = 0; i < 100 && QApplication::focusWidget() != &widget; ++i)
        QApplication::processEvents();
}

}  // namespace PanelFeedSupport
