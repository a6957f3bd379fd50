#pragma once

#include "GraphKit_export.h"

#include "ZorPlugInterface/contract/ServiceVariable.h"

#include <memory>
#include <vector>

class QWidget;

// The registry through which pluggable lower-pane tabs join the intraday
// chart. The system itself registers none.
namespace GraphKit {

// A pluggable lower-pane tab; nothing in the system calls it yet.
class IMinuteTabItem {
public:
    virtual ~IMinuteTabItem() = default;
};

class IMinuteTabServices {
public:
    virtual ~IMinuteTabServices() = default;
    virtual int GetClientHeight() = 0;
    virtual int GetClientLeft() = 0;
    virtual int GetClientTop() = 0;
    virtual int GetClientWidth() = 0;
    virtual void ShowPanel(QWidget* panel) = 0;
    // The same item may be registered twice.
    virtual void RegisterItem(std::shared_ptr<IMinuteTabItem> item) = 0;
    // Removes the item's first registration, if any.
    virtual void UnRegister(const std::shared_ptr<IMinuteTabItem>& item) = 0;
};

// The registry's only body. It places no panel: the client area is empty.
class GRAPHKIT_EXPORT TMinuteTabServices final : public IMinuteTabServices {
public:
    int GetClientHeight() override { return 0; }
    int GetClientLeft() override { return 0; }
    int GetClientTop() override { return 0; }
    int GetClientWidth() override { return 0; }
    void ShowPanel(QWidget*) override {}
    void RegisterItem(std::shared_ptr<IMinuteTabItem> item) override;
    void UnRegister(const std::shared_ptr<IMinuteTabItem>& item) override;

    const std::vector<std::shared_ptr<IMinuteTabItem>>& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index) { itemIndex_ = index; }

private:
    std::vector<std::shared_ptr<IMinuteTabItem>> items_;
    int itemIndex_ = 0;
};

// Assigned by InitMinuteTabServices when the package is entered, released by
// FreeMinuteTabServices when it leaves.
extern GRAPHKIT_EXPORT ZorPlugInterface::ServiceVariable<IMinuteTabServices> MinuteTabServices;
GRAPHKIT_EXPORT void InitMinuteTabServices();
GRAPHKIT_EXPORT void FreeMinuteTabServices();

}  // namespace GraphKit
