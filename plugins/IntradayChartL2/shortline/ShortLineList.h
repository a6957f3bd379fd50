#pragma once

#include "sharedtypes/Structure.h"

#include <QString>

#include <unordered_set>

namespace IntradayChartL2 {

// What the short-line list asks of the code services.
class IShortLineCodes {
public:
    virtual ~IShortLineCodes() = default;
    // Funds and warrants are not listed.
    virtual bool IsFundOrWarrant(int codeNum) = 0;
    virtual QString CodeName(int codeNum) = 0;
};

// CodeNumServices of the running program; without them nothing is skipped and names are empty.
class TModuleShortLineCodes : public IShortLineCodes {
public:
    bool IsFundOrWarrant(int codeNum) override;
    QString CodeName(int codeNum) override;
};

// The short-line list the level-2 panel shows: signals in arrival order, each
// once. What is listed is kept in a hash set, so a batch costs its own size,
// not the list's.
class TShortLineList {
public:
    // Appends the batch's signals that are not listed yet, skipping code 0,
    // funds and warrants; the number appended.
    int Merge(const TL2ShortTrvListEx& batch, IShortLineCodes& codes);
    // Starts again from the list the panel shows.
    void Assign(const TUIBillShortLineDynArray& shown);
    void Clear();
    const TUIBillShortLineDynArray& Items() const { return items_; }

private:
    struct TKey {
        std::int32_t CodeNum, Moment, Kind;
        float Volume;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        std::size_t operator()(const TKey& key) const;
    };
    static TKey KeyOf(const TUIBillShortLine& line);

    TUIBillShortLineDynArray items_;
    std::unordered_set<TKey, THash> listed_;
};

}  // namespace IntradayChartL2
