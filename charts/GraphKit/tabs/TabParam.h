#pragma once

#include "GraphKit_export.h"

#include "GraphKit/techtabs/TabList.h"

#include "ZorControl/general/scroller/Scroller.h"
#include "ZorControl/general/tabs/TabStrip.h"

#include <QRect>
#include <QString>

#include <vector>

namespace GraphKit {

class TCompositeTabs;

using ZorControl::TTabChangeEvent;

// One group of the composite tab strip: its title at the strip's left end and
// its own tabs, shown in the rest of the strip while the group is active.
class GRAPHKIT_EXPORT TTabParam : private TTabListOwner {
public:
    explicit TTabParam(TCompositeTabs& owner);
    TTabParam(const TTabParam&) = delete;
    TTabParam& operator=(const TTabParam&) = delete;

    TTabList& Tabs() { return tabs_; }
    const TTabList& Tabs() const { return tabs_; }
    // Copies the captions and selects the first tab, if any.
    void SetTabList(const QStringList& captions);
    QString GetActiveTab() const { return tabs_.Get(tabIndex_); }

    int GetTabIndex() const { return tabIndex_; }
    // From -1 (none) to the last tab, else std::out_of_range "页标签索引越界";
    // OnChange may refuse the change.
    void SetTabIndex(int index);
    int GetFirstIndex() const { return firstIndex_; }
    // Ignored unless index is a tab.
    void SetFirstIndex(int index);
    bool GetActive() const { return active_; }
    void SetActive(bool value);

    int GetPosition() const { return range_.Position(); }
    // Clamped to Min .. Max; a change moves the first tab shown there.
    void SetPosition(int value);
    int GetMin() const { return range_.Min(); }
    // Taken only below Max.
    void SetMin(int value) { range_.SetMin(value); }
    int GetMax() const { return range_.Max(); }
    // Taken only above Min.
    void SetMax(int value) { range_.SetMax(value); }
    void ScrollClick() { SetFirstIndex(range_.Position()); }

    int GetTabWidthDelta() const { return tabWidthDelta_; }
    void SetTabWidthDelta(int value);
    // The caption's width in the strip's font plus TabWidthDelta.
    int ItemWidth(int index) const;
    // The room the first count tabs need with the strip's margins.
    QRect MinClientRect(int count) const;
    QRect MinClientRect() const { return MinClientRect(tabs_.Count()); }

    // Places the tabs from first on between left and right; answers how many fit.
    int CalcTabPositions(int left, int right, int first);
    // The visible tabs, each packed as its left and width.
    const std::vector<quint32>& TabPositions() const { return positions_; }
    int VisibleTabs() const { return int(positions_.size()); }
    // Scrolls the selected tab into view.
    void FixTabPos();
    bool CanChange(int index) const;
    void Invalidate();

    // The visible position of the tab under the pointer; -1 for none.
    int HoverIndex = -1;
    QRect HoverRect;
    TTabChangeEvent OnChange;
    QString Title;
    // Added to the strip's end margin while the group is active.
    int ExtraMargin = 0;
    // Tabs as wide as their text with slanted edges; else of equal width, flat.
    bool AutoWidth = true;

private:
    int ListSelection() const override { return tabIndex_; }
    void StoreListSelection(int index) override { tabIndex_ = index; }
    void SelectedTabDeleted() override;
    void CaptionsEdited() override;
    QWidget& ListStrip() override;
    int equalTabWidth() const;

    TCompositeTabs& owner_;
    TTabList tabs_{*this};
    int firstIndex_ = 0;
    int tabIndex_ = -1;
    bool active_ = false;
    ZorControl::TScrollRange range_;
    int tabWidthDelta_ = 0;
    std::vector<quint32> positions_;
};

}  // namespace GraphKit
