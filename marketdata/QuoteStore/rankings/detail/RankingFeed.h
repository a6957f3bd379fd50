#pragma once

// Rise speed, type and industry sorts, board lists, related securities.

#include "QuoteStore_export.h"

#include "QuoteStore/rankings/IndustryIndex.h"
#include "QuoteStore/snapshots/GridRows.h"
#include "QuoteStore/wire/DataRoles.h"

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace ZorCommandKey {
enum TChangeKey : std::uint8_t;
}

namespace QuoteStore {

class TQuoteStore;
class TBaseData;

// The subscriptions that rank or group securities: the rise speed of a code
// list and of its industries, the sorted board pages, the industry sort, the
// grids of related securities and related industry members, the block-type
// grid, the A+H type lists and the stock list of a board. Grid rows go into
// the quote objects through the grid receivers of the snapshot feed; what is
// kept here (the industry sort page, the block-type grid, the industry grid's
// code list) is replaced whole under the module lock. A reply that does not
// read whole is logged and changes nothing.
//
// The board grid list and block-type roles are the snapshot feed's, the A+H
// type roles the A+H feed's: this feed sends on them and takes the replies
// the snapshot and A+H feeds leave to it.
class QUOTESTORE_EXPORT TRankingFeed {
public:
    // The module and the borrowed roles must outlive the feed.
    TRankingFeed(TQuoteStore& store, TDataRoles& typeRoles, TDataRoles& ahRoles);
    ~TRankingFeed();
    TRankingFeed(const TRankingFeed&) = delete;
    TRankingFeed& operator=(const TRankingFeed&) = delete;

    // No reply event of the feed's own roles runs from here on.
    void StopEvents();
    // Its own roles; nothing of the module sends on "QPL_HQ_TypeStockList",
    // whose events serve whoever sends a request on it.
    TDataRoles& Roles() { return roles_; }

    // Codes are request keys (market type and six-digit code) joined by ','.
    // Each subscription first ends the role's held one.
    void SendHQ_UpSpeedData(const QString& codes);
    void SendHQ_UpSpeedInduData(const QString& codes);
    // "ColID|PID|CID|FromPos|CurStockCount|UpDown"; ends the board grid list too.
    void SendHQ_TypeSort(const QString& params);
    // "FieldID|PID|CID|FromPos|CurStockCount|UpDown".
    void SendIndustrySort(const QString& params);
    // With the record date; the related securities are a plain request.
    void SendHQ_RelaData(const QString& codes);
    void SendHQ_RelaInduData(const QString& codes);
    // On the Shenzhen or the Shanghai role; ends the other A+H type role, the
    // board grid list and the sorted page.
    void SendHQ_AhType(const QString& codes, bool shenzhen);
    void UnsubHQ_UpSpeedData();
    void UnsubHQ_UpSpeedInduData();
    void UnsubIndustrySort();
    void UnsubHQ_RelaInduData();
    void UnsubHQ_BlockType();
    // The sorted page, the board grid list and the Shanghai A+H type list, in this order.
    void UnsubHQ_TYPESORT();

    // The replies of the roles; each ignores a reply whose "ErrCode" is not 0
    // (the board stock list then empties the list it keeps).
    void OnUpSpeedReply(const qpl::TDFieldSet& reply);
    void OnInduUpSpeedReply(const qpl::TDFieldSet& reply);
    void OnTypeSortReply(const qpl::TDFieldSet& reply);
    void OnRelaReply(const qpl::TDFieldSet& reply);
    void OnRelaInduReply(const qpl::TDFieldSet& reply);
    void OnAHTypeReply(const qpl::TDFieldSet& reply);
    void OnBlockTypeReply(const qpl::TDFieldSet& reply);
    void OnIndustrySortReply(const qpl::TDFieldSet& reply);
    void OnTypeStockListReply(const qpl::TDFieldSet& reply);

    // The related industry members' rows into their quote objects.
    void ReceiveQPLInduStockGridData(const qpl::TDFieldSet& reply);
    void ReceiveQPLInduIndexGridData(const qpl::TDFieldSet& reply);

    // The last industry sort page; emptied when the module initialises its data.
    std::shared_ptr<const TIndustryIndexes> IndustrySortItems() const;
    void ClearIndustrySortItems();
    // The rows of the last block-type reply.
    std::shared_ptr<const TStockGridData> BlockTypeGridData() const;
    void SetInduGridCodeNumList(std::vector<int> codeNums);
    std::shared_ptr<const std::vector<int>> InduGridCodeNumList() const;
    // The display lines of the industry grid list, as MakeGridData makes them.
    TRawGridData InduMakeGridData() const;

private:
    void AttachHandlers();
    // The rise speeds of a reply into figure of each security's quote object.
    void ReceiveUpSpeeds(const qpl::TDFieldSet& reply, const QString& routine, std::int32_t TBaseData::*figure);
    void Resubscribe(TDataRoles& roles, const QString& role, const QString& params);
    // A reply of grid rows: the stock or the index rows to their receiver, then the notice.
    template <typename StockRows, typename IndexRows>
    void RouteGridRows(const qpl::TDFieldSet& reply, const QString& routine, StockRows stockRows,
                       IndexRows indexRows, ZorCommandKey::TChangeKey key, int value);

    TQuoteStore& store_;
    TDataRoles& typeRoles_;
    TDataRoles& ahRoles_;
    // Guarded by the module lock, each replaced whole.
    std::shared_ptr<const TIndustryIndexes> industrySort_ = std::make_shared<const TIndustryIndexes>();
    std::shared_ptr<const TStockGridData> blockTypeGrid_ = std::make_shared<const TStockGridData>();
    std::shared_ptr<const std::vector<int>> induGridCodeNums_ = std::make_shared<const std::vector<int>>();
    TDataRoles roles_;  // last: goes first
};

}  // namespace QuoteStore
