/*
 * Checks when GetHistoryData folds the live quote into the history, and by which call.
 * RecordingHisData takes the place of the container inside a stock or index object and notes each
 * fold it is asked for. The tests request a period and compare the recorded calls, which depend on
 * the market type, the code name, the bars held and, for an index, the module's current security.
 * The last test turns to LoadHisData and its loaded marks.
 */
#include "QuoteTestSupport.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ServiceFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QuoteStore {
namespace {

// A container that records which fold of the live quote it was asked for.
class RecordingHisData : public THisData2 {
public:
    // Names of the folds in the order they came; an empty list means that no fold took place.
    std::vector<std::string> calls;
    float lastClose = 0;

    // The overrides only record, so a fold leaves the held bars as the test set them.
    void UpdateNowToHisData(std::int32_t, float, float, float, float close, float, float) override
    {
        record("day", close);
    }
    void UpdateNowToWeekHisData(std::int32_t, float, float, float, float close, float, float) override
    {
        record("week", close);
    }
    void UpdateNowToMonthHisData(std::int32_t, float, float, float, float close, float, float) override
    {
        record("month", close);
    }
    // The two overloads differ by the type of the live record and of the minute items, so the name
    // recorded shows whether the stock or the index form was chosen.
    void UpdateMinuteToHisData(std::int32_t, std::int32_t, const TLocadStockNowData& now,
                               std::span<const TStockMinuteDataItem>) override
    {
        record("stock minutes", now.NowPrice);
    }
    void UpdateMinuteToHisData(std::int32_t, std::int32_t, const TLocadIndexNowData& now,
                               std::span<const TIndexMinuteDataItem>) override
    {
        record("index minutes", now.NowPrice);
    }
    void UpdateAHMinuteToHisData(std::int32_t, std::int32_t, const TLocadIndexNowData& now,
                                 std::span<const TIndexMinuteDataItem>) override
    {
        record("A+H minutes", now.NowPrice);
    }

private:
    void record(const char* call, float close)
    {
        calls.emplace_back(call);
        lastClose = close;
    }
};

// Works for stock and index objects alike. The recorder is handed over under Day, yet the tests
// reach the same container when they ask for other periods.
template <typename Quote>
std::shared_ptr<RecordingHisData> Install(Quote& quote)
{
    auto recorder = std::make_shared<RecordingHisData>();
    quote.SetHistoryData(THistoryPeriod::Day, recorder);
    return recorder;
}

THisData OneBar()
{
    return {THisDataItem{20240102, 10, 11, 9, 10.5F, 1000, 100}};
}

// Here heldBars fills the day bars only and marks them as loaded.
struct StockFoldCase {
    const char* name;
    int marketType;
    const char* codeName;
    THistoryPeriod period;
    bool heldBars;
    std::vector<std::string> expected;
};

class StockFold : public ::testing::TestWithParam<StockFoldCase> {};

TEST_P(StockFold, FoldsTodayOnlyWhereItBelongs)
{
    const StockFoldCase& c = GetParam();
    auto stock = storetest::MakeStock(c.marketType);
    stock->CodeName = QString::fromUtf8(c.codeName);
    TLocadStockNowData now{};
    // Differs from the 10.5 close in OneBar, so the close seen by the recorder can only have come
    // from the live record.
    now.NowPrice = 10.8F;
    stock->SetNowData(now);
    auto recorder = Install(*stock);
    if (c.heldBars) {
        recorder->SetDayHisData(OneBar());
        recorder->SetDayLoaded(true);
    }
    const IHisData2Ptr result = stock->GetHistoryData(c.period);
    EXPECT_EQ(result, recorder);
    // Asking for a period also selects it on the shared container.
    EXPECT_EQ(result->GetPeriod(), c.period);
    EXPECT_EQ(recorder->calls, c.expected);
    // Without a fold lastClose keeps its initial 0, so it is compared only when a call is
    // expected.
    if (!c.expected.empty()) {
        EXPECT_EQ(recorder->lastClose, 10.8F);
    }
}

using Calls = std::vector<std::string>;

// A name starting with N, in normal or full width, marks a new listing, which folds into day or
// month even with no bars. An ordinary name needs held bars for that: the same Day request gives
// no call without them and one call with them. Minutes fold without bars. Market type 31 and the
// Custom period block the fold even for an N name, while type 30 folds through the stock form.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockFold,
    ::testing::Values(StockFoldCase{"NoBarsNoFold", 0, "平安银行", THistoryPeriod::Day, false, Calls{}},
                      StockFoldCase{"NewListingFoldsIntoNoBars", 0, "N平安", THistoryPeriod::Day, false,
                                    Calls{"day"}},
                      StockFoldCase{"FullWidthNewListing", 0, "Ｎ平安", THistoryPeriod::Day, false, Calls{"day"}},
                      StockFoldCase{"HeldBarsFold", 0, "平安银行", THistoryPeriod::Day, true, Calls{"day"}},
                      StockFoldCase{"WeekWithoutBars", 0, "平安银行", THistoryPeriod::Week, false, Calls{}},
                      StockFoldCase{"MonthOfANewListing", 0, "N平安", THistoryPeriod::Month, false,
                                    Calls{"month"}},
                      StockFoldCase{"MinutesAlwaysFold", 0, "平安银行", THistoryPeriod::Min15, false,
                                    Calls{"stock minutes"}},
                      StockFoldCase{"CustomPeriodNeverFolds", 0, "N平安", THistoryPeriod::Custom, true, Calls{}},
                      StockFoldCase{"HongKongStockNeverFolds", 31, "N汇丰", THistoryPeriod::Min5, false, Calls{}},
                      StockFoldCase{"APlusHFolds", 30, "中石化", THistoryPeriod::Min60, false,
                                    Calls{"stock minutes"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IndexFold, BarsFoldWithoutBarsHeldAndMinutesTakeTheIndexForm)
{
    TIndexData index;
    index.SetMarketType(19);
    auto recorder = Install(index);
    index.GetHistoryData(THistoryPeriod::Day);
    index.GetHistoryData(THistoryPeriod::Min30);
    index.GetHistoryData(THistoryPeriod::Default);
    // Three requests give two calls: Default folds nothing, while Day folds although the index has
    // no bars.
    EXPECT_EQ(recorder->calls, (Calls{"day", "index minutes"}));
}

TEST(IndexFold, MinutesTakeTheAPlusHFormWhileTheCurrentSecurityIsAPlusH)
{
    const auto module = std::make_shared<TQuoteStore>();
    // Publishes the module through the global, since an index asks it for the current security
    // when it folds minutes.
    const servicefakes::Assigned<TQuoteStore> published(QuoteStore5, module);
    ASSERT_TRUE(module->AddSecurity(30, 3000700, QStringLiteral("000700"), QStringLiteral("中石化")));
    ASSERT_TRUE(module->AddSecurity(10, 600000, QStringLiteral("600000"), QStringLiteral("浦发银行")));
    TIndexData index;
    index.SetMarketType(19);
    auto recorder = Install(index);

    // The current security is chosen by its code number written as text, 3000700, and not by its
    // code 000700.
    module->SetCurCodeNum(QStringLiteral("3000700"));
    index.GetHistoryData(THistoryPeriod::Min5);
    // The same index object now takes the other form, so the choice is made afresh on each request
    // and not remembered.
    module->SetCurCodeNum(QStringLiteral("600000"));
    index.GetHistoryData(THistoryPeriod::Min5);
    EXPECT_EQ(recorder->calls, (Calls{"A+H minutes", "index minutes"}));
}

TEST(IndexFold, InternationalIndexNeverFolds)
{
    TIndexData index;
    // The Day request that folds for market type 19 without any bars must do nothing for type 61.
    index.SetMarketType(61);
    auto recorder = Install(index);
    index.GetHistoryData(THistoryPeriod::Day);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST(LoadHistory, MarksThePeriodLoadedOnceAndSelectsIt)
{
    TStockData stock;
    auto recorder = Install(stock);
    recorder->SetWeekHisData(OneBar());
    stock.LoadHisData(THistoryPeriod::Week);
    EXPECT_TRUE(recorder->GetWeekLoaded());
    EXPECT_EQ(recorder->GetPeriod(), THistoryPeriod::Week);
    // Each period has its own mark, so loading weeks does not make the days count as loaded.
    EXPECT_FALSE(recorder->GetDayLoaded());

    // Puts a bar back so that the second load has something to lose if it were to read the period
    // again.
    recorder->SetWeekHisData(OneBar());
    stock.LoadHisData(THistoryPeriod::Week);
    EXPECT_EQ(recorder->GetWeekHisData().size(), 1u) << "a loaded period is not read again";
}

}  // namespace
}  // namespace QuoteStore
