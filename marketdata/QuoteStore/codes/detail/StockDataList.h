#pragma once

#include "QuoteStore_export.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace QuoteStore {

class TBaseData;
using TBaseDataPtr = std::shared_ptr<TBaseData>;

// Quote objects under three keys at once: the code number, the text key
// (market type followed by the short code) and the market type (ascending,
// within one type in the order of addition), plus the code numbers in the
// order of addition. The list owns its objects; a reader that got one keeps
// it alive through a re-initialisation. Every operation takes the list's own
// lock, which is the innermost of all: nothing is called out while it is held.
class QUOTESTORE_EXPORT TBaseDataList {
public:
    TBaseDataList() = default;
    virtual ~TBaseDataList() = default;
    TBaseDataList(const TBaseDataList&) = delete;
    TBaseDataList& operator=(const TBaseDataList&) = delete;

    // Drops every object and every key.
    virtual void Clear();

    int GetCount() const;
    std::vector<int> GetCodeNumList() const;
    std::vector<TBaseDataPtr> FilterMarket(int marketType) const;

    TBaseDataPtr LookUp(int codeNum) const;
    // nullptr for text that is no integer.
    TBaseDataPtr LookUp(const QString& codeNum) const;
    // The object under the text key marketType + codeCNum.
    TBaseDataPtr LookUp(const QString& marketType, const QString& codeCNum) const;
    // The same with the code written with its six digits (0 and 1 find "0000001");
    // nullptr for a code outside 0..999999.
    TBaseDataPtr LookUp(int marketType, int codeCNum) const;

    // Appends a code number to the order of addition; its index there.
    int InAddCode(int codeNum);

protected:
    // Enters an object under its three keys; false (and nothing entered) for
    // no object or a code number that is already there.
    bool Insert(const TBaseDataPtr& object);
    // The code number after codeNum in market order, running on into the
    // next market type; -1 when there is none.
    int After(int codeNum) const;
    // The code number before codeNum within its market type; -1 when there is none.
    int Before(int codeNum) const;

private:
    using TMarketMap = std::map<int, std::vector<TBaseDataPtr>>;
    struct TPosition {
        TMarketMap::const_iterator market;
        std::size_t index;
    };
    // Where codeNum stands in market order; the caller holds the lock.
    std::optional<TPosition> Locate(int codeNum) const;

    mutable std::recursive_mutex lock_;
    std::unordered_map<int, TBaseDataPtr> byCodeNum_;
    QHash<QString, TBaseDataPtr> byKey_;
    TMarketMap byMarketType_;
    std::vector<int> codeNums_;
};

// The list the data module keeps its stocks and its indexes in.
class QUOTESTORE_EXPORT TStockDataList : public TBaseDataList {
public:
    virtual bool Add(const TBaseDataPtr& object);

    // The code number after codeNum in market order, running on into the next
    // market type; -1 when codeNum is unknown or the last of the list. A
    // failure is logged and answers -1.
    int NextCodeNum(int codeNum) const;
    // The code number before codeNum within its market type; -1 when codeNum
    // is unknown or the first of its type.
    int PriorCodeNum(int codeNum) const;
};

}  // namespace QuoteStore
