// One pass of the history saver over the pending-save list: what it saves,
// in which order, what it deletes and what it leaves for the next pass.
#include "saver/SaveStoreFakes.h"

#include "IntradayChartL2/saver/HistorySavePass.h"
#include "IntradayChartL2/saver/HistorySaveStore.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ServiceFakes.h"

#include <gtest/gtest.h>

#include <map>

namespace IntradayChartL2::savertest {


constexpr int Gone = 600999;  // no quote object

TEST(HistorySavePass, AnEmptyListAsksNothing)
{
    RecordingSaveStore store({}, {Shanghai});
    THistorySavePass(store).SaveOrDel();
    EXPECT_TRUE(store.TakeSaves().isEmpty());
}

// The walk goes from the last line; a code without a quote object is deleted
// unsaved and ends the pass, the lines before it waiting for the next.
TEST(HistorySavePass, ACodeWithoutQuoteObjectEndsThePass)
{
    RecordingSaveStore store({QString::number(Shanghai), QString::number(Gone), QString::number(Shenzhen)},
                             {Shanghai, Shenzhen});
    THistorySavePass pass(store);
    pass.SaveOrDel();
    EXPECT_EQ(store.TakeSaves(), SavesOf(Shenzhen));
    pass.SaveOrDel();
    EXPECT_EQ(store.TakeSaves(), SavesOf(Shanghai));
    pass.SaveOrDel();
    EXPECT_TRUE(store.TakeSaves().isEmpty()) << "every line is deleted";
}

// A saver that stops hands the lines an ended pass left back, behind what
// was queued meanwhile, instead of dropping them.
TEST(HistorySavePass, TheLinesLeftGoBackToTheStore)
{
    RecordingSaveStore store({QString::number(Shanghai), QString::number(Gone), QString::number(Shenzhen)},
                             {Shanghai, Shenzhen});
    THistorySavePass pass(store);
    pass.SaveOrDel();
    store.Append({QString::number(Shenzhen)});
    pass.ReturnWaiting();
    EXPECT_EQ(store.Pending(), (QStringList{QString::number(Shenzhen), QString::number(Shanghai)}));
    pass.ReturnWaiting();
    EXPECT_EQ(store.Pending().size(), 2) << "nothing is returned twice";
}

TEST(HistorySavePass, ACodeListedTwiceIsSavedTwice)
{
    RecordingSaveStore store({QString::number(Shanghai), QString::number(Shanghai)}, {Shanghai});
    THistorySavePass(store).SaveOrDel();
    EXPECT_EQ(store.TakeSaves(), SavesOf(Shanghai) + SavesOf(Shanghai));
}

// Lines queued after a pass ended early are later in the list than the lines
// it left, so the next pass reaches them first.
TEST(HistorySavePass, LinesQueuedMeanwhileComeAfterTheLinesLeft)
{
    RecordingSaveStore store({QString::number(Shanghai), QString::number(Gone)}, {Shanghai, Shenzhen});
    THistorySavePass pass(store);
    pass.SaveOrDel();
    EXPECT_TRUE(store.TakeSaves().isEmpty());
    store.Append({QString::number(Shenzhen)});
    pass.SaveOrDel();
    EXPECT_EQ(store.TakeSaves(), SavesOf(Shenzhen) + SavesOf(Shanghai));
}

TEST(HistorySavePass, ASaveThatQueuesItsCodeAgainIsSavedInTheNextPass)
{
    QuoteStore::TQuoteStore centre;
    CountingStore store(centre);
    centre.AppendPendingSaveCode(Shanghai);
    store.RequeueOnce(Shanghai);
    THistorySavePass pass(store);
    pass.SaveOrDel();
    EXPECT_EQ(store.Saves(), (std::map<int, int>{{Shanghai, 1}}));
    pass.SaveOrDel();
    EXPECT_EQ(store.Saves(), (std::map<int, int>{{Shanghai, 2}}));
}

// A throwing save loses its own line only; the lines before it are saved
// by the next pass.
TEST(HistorySavePass, AThrowingSaveKeepsTheLinesBeforeIt)
{
    ThrowingSaveStore store({QString::number(Shanghai), QString::number(Shenzhen)}, {Shanghai, Shenzhen}, Shenzhen);
    THistorySavePass pass(store);
    EXPECT_THROW(pass.SaveOrDel(), std::runtime_error);
    EXPECT_TRUE(store.TakeSaves().isEmpty());
    pass.SaveOrDel();
    EXPECT_EQ(store.TakeSaves(), SavesOf(Shanghai));
}

// Over the data centres as published.
TEST(DataCentreSaveStore, AnUnpublishedCentreHasNothingToSave)
{
    TDataCentreSaveStore store;
    EXPECT_TRUE(store.TakePendingSaveCodes().isEmpty());
    EXPECT_FALSE(store.LookUp(Shanghai));
    store.SaveAndEmptyL2ParaHisData(Shanghai);
    store.SaveAndEmptyL2DDEHisData(Shanghai);
    store.SaveAndEmptyHisData(Shanghai);
}

TEST(DataCentreSaveStore, ReadsTheLevelOneCentre)
{
    const auto centre = std::make_shared<QuoteStore::TQuoteStore>();
    ASSERT_TRUE(centre->AddSecurity(10, Shanghai, QStringLiteral("600000"), QStringLiteral("浦发银行")));
    servicefakes::Assigned<QuoteStore::TQuoteStore> published(QuoteStore::QuoteStore5, centre);
    centre->AppendPendingSaveCode(Shenzhen);
    TDataCentreSaveStore store;
    EXPECT_EQ(store.TakePendingSaveCodes(), QStringList{QString::number(Shenzhen)});
    EXPECT_TRUE(centre->TakePendingSaveCodes().isEmpty());
    EXPECT_TRUE(store.LookUp(Shanghai));
    EXPECT_FALSE(store.LookUp(Shenzhen));
}

}  // namespace IntradayChartL2::savertest
