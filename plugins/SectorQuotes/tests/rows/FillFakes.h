/*
 * Lets tests of the fills check what was requested, refreshed and announced without a server or a
 * real table. A test hands the request and refresh fakes to the code under test, runs a fill, and
 * then reads the recorded texts, call counts and notices. Control can come back once: a my-stocks
 * refresh calls the screen fills when a pointer to them has been set.
 */
#pragma once

// The data module and the row refresh as the fills see them: requests are
// recorded, refreshes counted, and the my-stocks refreshes end with the
// screen fill of their list as the real ones do.

#include "SectorQuotes/rows/FillLinks.h"
#include "SectorQuotes/rows/ScreenFills.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace rowstest {

// Sent texts are appended in call order, one list per request kind. The code lists work the other
// way round: a test sets them beforehand and the fill reads them as the data module's answer.
struct FakeRequests : SectorQuotes::TFillRequests {
    void SendHQTypeRequestCommand(const QString& text) override { hq << text; }
    void SendAHHQTypeRequestCommand(const QString& text, int APID) override
    {
        ah << text;
        // Just the page id of the latest A+H request is kept, while the texts of earlier ones stay
        // in the list.
        ahPageId = APID;
    }
    void SendBigTypeRequestCommand(const QString& text) override { big << text; }
    QString GetCodeNumMarket(const std::vector<int>& codeList) override
    {
        // Answers with the number of codes instead of the codes themselves: a list of three gives
        // "3 codes", so a test can see from the request text how many rows were asked for.
        return QStringLiteral("%1 codes").arg(codeList.size());
    }
    void SendDDECommand(const QString& codes) override { dde << codes; }
    std::vector<int> GetPredictCustomCodeNumsList(int) override { return forecastCodes; }
    std::vector<int> GetL2BigGridTypeSortCodeNumList() override { return bigPage; }
    std::vector<int> GetL2DDEGridTypeSortCodeNumList() override { return ddePage; }

    QStringList hq, ah, big, dde;
    int ahPageId = 0;
    std::vector<int> forecastCodes, bigPage, ddePage;
};

// Counts calls under a short name per refresh and leaves the rows it is given unchanged. Reading a
// name that was never called through operator[] gives 0.
struct FakeRefresh : SectorQuotes::TRowRefresh {
    void ReflushHQStockDataToItems(std::vector<SectorQuotes::THQStockGridData2Item>&) override { ++calls["stock"]; }
    void ReflushHQStockDataToItems(std::vector<SectorQuotes::THQIndexGridData2Item>&) override { ++calls["index"]; }
    void RefreshHQOptionalDataToItems() override
    {
        ++calls["optional"];
        // Without fills the refresh is just counted, so a test can use this fake on its own. The
        // count is raised before the callback, so the screen fill already sees it.
        if (fills)
            fills->FillHQZXOneScreenToStockItems();
    }
    void RefreshBigOptionalDataToItems() override
    {
        ++calls["bigOptional"];
        if (fills)
            fills->FillBigZXOneScreenToStockItems();
    }
    void RefreshDDEOptionalDataToItems() override
    {
        ++calls["ddeOptional"];
        if (fills)
            fills->FillDDEZXOneScreenToStockItems();
    }
    void ReflushBigStockDataToItems() override { ++calls["big"]; }
    void ReflushDDEStockDataToItems() override { ++calls["dde"]; }
    void RefreshHQHkStockDataToItems(TDataSet&, bool) override { ++calls["hk"]; }
    void RefreshHQFutuDataToItems(TDataSet&) override { ++calls["futures"]; }
    void RefreshHQForeDataToItems(TDataSet&) override { ++calls["fore"]; }
    void RefreshHQQQIndexDataToItems(std::vector<SectorQuotes::THQQQIndexGridDataItem>&, TDataSet&) override
    {
        ++calls["globalIndex"];
    }
    void RefreshPredictDataToItems(TDataSet&) override { ++calls["forecast"]; }

    // Not owned. The screen fills must stay alive for as long as a my-stocks refresh can be
    // called.
    SectorQuotes::TScreenFills* fills = nullptr;
    std::map<std::string, int> calls;
};

// The notices the table is sent, while it lives.
class TableNotices : public ZorPlugInterface::INoticeItems {
public:
    void Add(quint32, ZorCommandKey::TChangeKey) override {}
    void Delete(quint32, ZorCommandKey::TChangeKey) override {}
    // Key and value are kept together and in order, so a test can check the sequence as well as
    // the number of notices.
    void AddNotice(ZorCommandKey::TChangeKey key, qint32 value) override { posted.emplace_back(key, value); }
    bool GetActive() override { return true; }
    void SetActive(bool) override {}

    // Counts notices with the key CKTypeOk and the value 0; the same key with another value is
    // left out.
    int TypeOkCount() const
    {
        return static_cast<int>(std::count(posted.begin(), posted.end(), std::pair(ZorCommandKey::CKTypeOk, 0)));
    }

    std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> posted;
};

// Publishes a TableNotices for as long as it lives.
struct PublishedNotices {
    // Must stand before the publication below, whose initializer uses it. Members are destroyed in
    // reverse, so the publication ends before this reference is released.
    std::shared_ptr<TableNotices> notices = std::make_shared<TableNotices>();
    servicefakes::Assigned<ZorPlugInterface::INoticeItems> assigned{ZorPlugInterface::DownDataNoticeServices,
                                                                     notices};
};

// One field of every row, in row order.
template <class Row, class Field>
std::vector<Field> Column(const std::vector<Row>& rows, Field Row::*field)
{
    std::vector<Field> values;
    for (const Row& row : rows)
        values.push_back(row.*field);
    return values;
}

}  // namespace rowstest
