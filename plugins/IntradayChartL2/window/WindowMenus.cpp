// The chart window's menu items that the pages and commands set. The chart
// menu itself is not built yet: the items are kept with their captions and
// marks so that what the pages set can be read back.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include <QAction>

#include <algorithm>
#include <utility>

namespace IntradayChartL2 {

namespace {

QString CaptionOf(TChartMenuItem item)
{
    switch (item) {
    case TChartMenuItem::N1: return QStringLiteral("多日分时走势图");
    case TChartMenuItem::N36: return QStringLiteral("当日分时图");
    case TChartMenuItem::N39: return QStringLiteral("叠加证券");
    case TChartMenuItem::N43: return QStringLiteral("删除叠加品种");
    case TChartMenuItem::N46: return QStringLiteral("添加到我的股票");
    case TChartMenuItem::N7: return QStringLiteral("后复权  Ctrl+B");
    case TChartMenuItem::N8: return QStringLiteral("前复权  Ctrl+V");
    case TChartMenuItem::N10: return QStringLiteral("不复权");
    case TChartMenuItem::N78: return QStringLiteral("定点复权  Ctrl+N");
    case TChartMenuItem::AddWarrant: return QStringLiteral("叠加对应权证");
    case TChartMenuItem::AddIndex: return QStringLiteral("叠加对应大盘");
    case TChartMenuItem::N40: return QStringLiteral("叠加指定证券");
    }
    return {};
}

}  // namespace

QAction& TIntradayChartL2WL::MenuItem(TChartMenuItem item)
{
    QAction*& action = menuItems_[std::size_t(item)];
    if (!action) {
        action = new QAction(CaptionOf(item), this);
        action->setCheckable(true);
    }
    return *action;
}

void TIntradayChartL2WL::SetMenuVisible(TChartMenuItem item, bool visible) { MenuItem(item).setVisible(visible); }
void TIntradayChartL2WL::SetMenuEnabled(TChartMenuItem item, bool enabled) { MenuItem(item).setEnabled(enabled); }
void TIntradayChartL2WL::SetMenuChecked(TChartMenuItem item, bool checked) { MenuItem(item).setChecked(checked); }
void TIntradayChartL2WL::SetMenuCaption(TChartMenuItem item, const QString& caption) { MenuItem(item).setText(caption); }
bool TIntradayChartL2WL::MenuVisible(TChartMenuItem item) { return MenuItem(item).isVisible(); }
bool TIntradayChartL2WL::MenuEnabled(TChartMenuItem item) { return MenuItem(item).isEnabled(); }
void TIntradayChartL2WL::SetDelMultStockEnabled(bool value) { SetMenuEnabled(TChartMenuItem::N43, value); }

// Ticks the ex-rights item of the method: "0" forward, "1" backward, "3"
// fixed date, "4" none; another text leaves the marks.
void TIntradayChartL2WL::SetFQCheck(const QString& method)
{
    static const std::pair<QStringView, TChartMenuItem> items[] = {
        {u"0", TChartMenuItem::N8}, {u"1", TChartMenuItem::N7}, {u"3", TChartMenuItem::N78}, {u"4", TChartMenuItem::N10}};
    const auto chosen = std::find_if(std::begin(items), std::end(items), [&](const auto& entry) { return entry.first == method; });
    if (chosen == std::end(items))
        return;
    for (const auto& [text, item] : items)
        SetMenuChecked(item, item == chosen->second);
}

// The fixed-date ex-rights dialog is not carried yet.
void TIntradayChartL2WL::FixedQuanClick() {}
// The display-mode and period marks of the chart menu, not built yet.
void TIntradayChartL2WL::SetMenuItemCheck() {}

}  // namespace IntradayChartL2
