/*
 * Holds the chart modules' on/off table with its radio-group rule, and posts data-change events to
 * the chart window. The table is one mutable global, so a state set through SetActiveState is what
 * later GetActiveState calls read, whichever TDefineMangerClass is used.
 */
#include "GraphKit/datamodule/DefineManager.h"

#include <QCoreApplication>

#include <algorithm>

namespace GraphKit {

TChartModuleChangeEvent::~TChartModuleChangeEvent() = default;

std::array<TDefineItem, 6> DefineMinutePublicItem = {{
    {0, "分时线", 0, true, 1},
    {1, "K线", 0, false, 1},
    {2, "指数右边栏", 0, true, 2},
    {3, "股票5档右边栏", 0, false, 2},
    {4, "股票10档右边栏", 0, false, 2},
    {5, "逐笔成交", 0, false, 3},
}};

std::array<TDefineItem, 2> DefineChildCMDItem = {{
    {0, "HQ_REALEX", 0, false, 0},
    {0, "HQ_NOWEX", 0, false, 0},
}};

namespace {

TDefineItem* FindItem(std::int32_t key)
{
    const auto item = std::ranges::find(DefineMinutePublicItem, key, &TDefineItem::Key);
    return item == DefineMinutePublicItem.end() ? nullptr : &*item;
}

}  // namespace

void TDefineMangerClass::SendNoticeMessage(TModeleTypeTag tag) const
{
    // Handle is a QPointer and turns null when the window is destroyed. postEvent takes ownership
    // of the event.
    if (Handle)
        QCoreApplication::postEvent(Handle, new TChartModuleChangeEvent(tag));
}

bool TDefineMangerClass::GetActiveState(std::int32_t key)
{
    const TDefineItem* item = FindItem(key);
    return item && item->Active;
}

void TDefineMangerClass::SetActiveState(std::int32_t key, bool active, const QString&, std::int32_t value)
{
    TDefineItem* item = FindItem(key);
    if (!item)
        return;
    item->Active = active;
    item->Value = value;
    if (item->Group == 0)
        return;
    // Activating key 3 (group 2) switches keys 2 and 4 off and leaves groups 1 and 3 alone.
    for (TDefineItem& other : DefineMinutePublicItem)
        if (&other != item && other.Group == item->Group)
            other.Active = !active;
}

}  // namespace GraphKit
