#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ZorPlugInterface {

// One entry of the navigation history.
struct ZORPLUGINTERFACE_EXPORT TAddressInfoItem {
    explicit TAddressInfoItem(TAddressExecMode execMode, IAddressItemPtr item = nullptr)
        : ExecMode(execMode), AddressItem(std::move(item))
    {
    }
    int number() const { return AddressItem ? AddressItem->GetAddressNo() : -1; }

    TAddressExecMode ExecMode;
    IAddressItemPtr AddressItem;
    int Tag = 0;
};

using TAddressInfoItemPtr = std::shared_ptr<TAddressInfoItem>;

// The navigation history: the last entry is the top; the bottom entry stays.
class ZORPLUGINTERFACE_EXPORT TAddressStack {
public:
    void Push(const TAddressInfoItemPtr& entry);
    TAddressInfoItemPtr PopItem();
    int Pop();
    TAddressInfoItemPtr PeekItem() const;
    int Peek() const;

    // Relative to the host's current entry (AddressServices->GetCurAddressInfo()).
    TAddressInfoItemPtr InPirorItem(bool& inStack) const;
    int InPiror(bool& inStack) const;
    TAddressInfoItemPtr PirorItem() const;
    int Piror() const;
    TAddressInfoItemPtr InCyclePirorItem(bool& inStack) const;
    TAddressInfoItemPtr NextItem() const;
    int Next() const;

    bool DeleteItem(const TAddressInfoItemPtr& entry);
    TAddressInfoItemPtr FindEnabledAddressItem() const;
    TAddressInfoItemPtr FindEnabledAddressItem(const QStringList& names);
    int FindEnabledAddressNo(const QStringList& names);

    // A data packet of ID, AddressNo and AddressName, top entry first.
    QByteArray GetData() const;

    int Count() const { return static_cast<int>(entries_.size()); }
    TAddressInfoItemPtr At(int index) const { return entries_.at(static_cast<size_t>(index)); }

private:
    // Position of the host's current entry, -1 when it is not in the stack;
    // nullopt when there is no current entry.
    std::optional<int> currentPosition(TAddressInfoItemPtr& current) const;

    std::vector<TAddressInfoItemPtr> entries_;
};

}  // namespace ZorPlugInterface
