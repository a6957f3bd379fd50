/*
 * Keeps a stock's latest deals and, separately, its big deals, each in an array of limited length.
 * ReadDeals only parses a reply; MergeDeals then appends what is newer than the held deals, and
 * ReplaceBigDeals exchanges the big list. The mutex guards the two pointers. A change builds a new
 * array and swaps it in, so an array handed out earlier stays as it was.
 */
#include "L2QuoteStore/streams/L2DealDataItems.h"

#include "L2QuoteStore/streams/detail/L2ReplyFields.h"

#include <algorithm>

namespace L2QuoteStore {

namespace {

constexpr float DealVolumeCap = 1000000;

const qpl::FieldName& DealsField()
{
    static const qpl::FieldName name(u"L2_DealDataSeq");
    return name;
}

TL2DealDataItem DealOf(const qpl::TDFieldSet& entry)
{
    static const qpl::FieldName dealIndex(u"DealIndex");
    static const qpl::FieldName flagMoment(u"FlagMoment");
    static const qpl::FieldName price(u"Price");
    static const qpl::FieldName volume(u"Volume");
    static const qpl::FieldName amount(u"Amount");
    static const qpl::FieldName direction(u"Direction");
    static const qpl::FieldName odertype(u"Odertype");
    // Filled by position in the order of the item's members, which is why dealIndex, declared
    // first above, comes last.
    return {OptionalUInt32(entry, flagMoment),
            OptionalDecimal(entry, price),
            CappedVolume(OptionalDecimal(entry, volume), DealVolumeCap),
            OptionalDecimal(entry, amount),
            Fit<std::int8_t>(OptionalUInt32(entry, direction), QStringLiteral("Direction")),
            Fit<std::int8_t>(OptionalUInt32(entry, odertype), QStringLiteral("Odertype")),
            GetuInt64Optional_DFS(entry, dealIndex)};
}

// Leaves out DealIndex, so a deal that arrives again under another index still counts as the same.
bool SameDeal(const TL2DealDataItem& a, const TL2DealDataItem& b)
{
    return a.FlagMoment == b.FlagMoment && a.Price == b.Price && a.Volume == b.Volume;
}

// The newest held deals followed by the new ones, at most MaxDeals in all.
TL2DealDataItemsPtr Joined(const TL2DealDataItemsArray& held, const TL2DealDataItemsArray& added)
{
    constexpr std::size_t Max = TL2DealDataItems::MaxDeals;
    // New deals take their places first and held ones get the rest. With a limit of 5, 4 held and
    // 3 added, the last 2 held are followed by all 3 added. As keptAdded never exceeds Max, the
    // unsigned subtraction cannot wrap.
    const std::size_t keptAdded = std::min(added.size(), Max);
    const std::size_t keptHeld = std::min(held.size(), Max - keptAdded);
    auto joined = std::make_shared<TL2DealDataItemsArray>(held.end() - static_cast<std::ptrdiff_t>(keptHeld),
                                                          held.end());
    joined->insert(joined->end(), added.end() - static_cast<std::ptrdiff_t>(keptAdded), added.end());
    return joined;
}

}  // namespace

TL2DealDataItemsArray TL2DealDataItems::ReadDeals(const qpl::TDFieldSet& reply)
{
    TL2DealDataItemsArray deals;
    for (const qpl::TDFieldSet entry : SequenceOf(reply, DealsField()).entries())
        deals.push_back(DealOf(entry));
    return deals;
}

void TL2DealDataItems::MergeDeals(const TL2DealDataItemsArray& deals)
{
    std::lock_guard lock(mutex_);
    // With nothing held, -1 lets a deal of index 0 through.
    const std::int64_t lastIndex = items_->empty() ? -1 : items_->back().DealIndex;
    // Points into the held array, which stays alive because bigItems_ is not replaced until the
    // loop is done.
    const TL2DealDataItem* lastBig = bigItems_->empty() ? nullptr : &bigItems_->back();
    TL2DealDataItemsArray added;
    TL2DealDataItemsArray addedBig;
    for (const TL2DealDataItem& deal : deals) {
        if (deal.DealIndex <= lastIndex)
            continue;
        if (IsBigDeal(deal)) {
            // Skips the deal for both lists, not just the big one.
            if (lastBig && SameDeal(*lastBig, deal))
                continue;
            addedBig.push_back(deal);
        }
        added.push_back(deal);
    }
    // Each deal in addedBig is also in added, so nothing is lost here and the held arrays stay in
    // place.
    if (added.empty())
        return;
    items_ = Joined(*items_, added);
    // The big list has its own limit, so a big deal can remain here after it has dropped out of
    // items_.
    if (!addedBig.empty())
        bigItems_ = Joined(*bigItems_, addedBig);
}

void TL2DealDataItems::ReplaceBigDeals(const TL2DealDataItemsArray& deals)
{
    // An empty list leaves the held big deals alone instead of clearing them.
    if (deals.empty())
        return;
    auto bigItems = Joined({}, deals);
    std::lock_guard lock(mutex_);
    bigItems_ = std::move(bigItems);
}

TL2DealDataItemsPtr TL2DealDataItems::GetData() const
{
    std::lock_guard lock(mutex_);
    return items_;
}

TL2DealDataItemsPtr TL2DealDataItems::GetBigData() const
{
    std::lock_guard lock(mutex_);
    return bigItems_;
}

}  // namespace L2QuoteStore
