// A page down on the quote table of a server-sorted board, end to end: the
// key on the table, the data module's request of the next sorted page, the
// data centre sorting the board's 5,000 codes by change and answering, the
// module filling the rows from the quote objects and the table's repaint of
// the new page on the module's notice. Target: at most 15 ms, median.
//
// The data centre answers in process at once; the notices the answer and the
// fill post are delivered by draining the bus where the application's event
// loop would, so that no step waits for a thread or a timer.
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/datamodule/TableDataCentres.h"
#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/DetailPaintBox.h"
#include "SectorQuotes/table/DrawDetail.h"

#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "QuoteTableSetup.h"
#include "table/TableFakes.h"
#include "DataCentreFixture.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using namespace SectorQuotes;

constexpr int MarketSize = 5000;
constexpr int AddressNo = 7;
constexpr int AllASharesParent = 200;
constexpr int AllAShares = 203;
const QString ByChange = QStringLiteral("103");

// The bus without its publishing thread: Deliver posts what is waiting and
// hands the posted events to their receivers, until nothing is left.
class TBenchNoticeBus {
public:
    void Deliver()
    {
        ZorPlugInterface::TNoticeBufferItem item;
        while (queue_->Count() > 0) {
            while (queue_->PopNoticeItem(item))
                bus_->ExeNoticePublic(item);
            QCoreApplication::sendPostedEvents(nullptr, ZorPlugInterface::NoticeEventType);
        }
    }

private:
    std::shared_ptr<ZorPlugInterface::TNoticeItemsSrv> queue_ = std::make_shared<ZorPlugInterface::TNoticeItemsSrv>();
    std::shared_ptr<ZorPlugInterface::TCtrlItemsSrv> bus_ = std::make_shared<ZorPlugInterface::TCtrlItemsSrv>(queue_);
    servicefakes::Assigned<ZorPlugInterface::INoticeItems> assigned_{ZorPlugInterface::DownDataNoticeServices, bus_};
};

struct TBenchSecurity {
    int code = 0;
    float change = 0;  // percent
};

// The market's Shanghai and Shenzhen A shares with their snapshots, in the
// quote store and as the server sorts them.
std::vector<TBenchSecurity> BenchMarket(QuoteStore::TQuoteStore& store)
{
    std::mt19937 random(51);
    std::uniform_real_distribution<float> move(-0.1F, 0.1F);
    std::vector<TBenchSecurity> market;
    for (int i = 0; i < MarketSize; ++i) {
        const bool shanghai = i % 2 == 0;
        const int code = shanghai ? 600000 + i : 1000001 + i;
        const float prevClose = 5.0F + static_cast<float>(i % 300) * 0.1F;
        store.AddSecurity(shanghai ? 10 : 0, code, QStringLiteral("GP%1").arg(i), QStringLiteral("股票%1").arg(i),
                          prevClose, 0, 2e8F);
        TLocadStockNowData now{};
        now.PrevClose = prevClose;
        now.NowPrice = prevClose * (1 + move(random));
        now.TodayOpen = prevClose;
        now.TodayHigh = std::max(now.NowPrice, prevClose) * 1.01F;
        now.TodayLow = std::min(now.NowPrice, prevClose) * 0.99F;
        now.Volume = 1e6F + static_cast<float>(i);
        now.Amount = now.Volume * now.NowPrice;
        now.DeltaVol = 100;
        now.BuyPrice1 = now.NowPrice - 0.01F;
        now.SellPrice1 = now.NowPrice;
        now.BuyVol1 = 300;
        now.SellVol1 = 400;
        now.ChangeRate = 1.2F;
        now.Liangbi = 1.1F;
        store.GetStockData(code)->SetNowData(now);
        market.push_back({code, (now.NowPrice - prevClose) / prevClose * 100});
    }
    return market;
}

// The data centres of one board: its sorted page request is answered at
// once, sorted by change over the whole market as the server does, and
// announced on the bus as the server's reply is.
class TBenchCentres : public TTableDataCentres {
public:
    explicit TBenchCentres(std::vector<TBenchSecurity> market) : market_(std::move(market)) {}

    void SetCurBoardID(const QString&, const QString&, const QString&) override {}
    std::vector<int> BoardCodeNums() override
    {
        std::vector<int> codes;
        for (const TBenchSecurity& security : market_)
            codes.push_back(security.code);
        return codes;
    }
    std::vector<int> GroupCodeNums(const QString&) override { return {}; }
    QStringList GroupLines(const QString&) override { return {}; }

    // "ColID|PID|CID|FromPos|DefRowCount|UpDown"
    void SendHQ_TypeSort(int, const QString& page) override
    {
        const QStringList fields = page.split(QLatin1Char('|'));
        const auto from = static_cast<std::size_t>(std::max(fields.value(3).toInt(), 1) - 1);
        const auto count = static_cast<std::size_t>(std::max(fields.value(4).toInt(), 0));
        const bool descending = fields.value(5) == QStringLiteral("2");
        std::sort(market_.begin(), market_.end(), [descending](const TBenchSecurity& a, const TBenchSecurity& b) {
            return descending ? a.change > b.change : a.change < b.change;
        });
        sortedPage_.clear();
        for (std::size_t at = from; at < std::min(from + count, market_.size()); ++at)
            sortedPage_.push_back(market_[at].code);
        if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
            notices->AddNotice(ZorCommandKey::CKTypeSort, 0);
    }
    std::vector<int> GetGridTypeSortCodeNumList() override { return sortedPage_; }

    void SendGridDataList(int, const QString&) override {}
    void SendHQ_AhType(int, const QString&, bool) override {}
    void CloseAHData(int) override {}
    void UnsubGridDatalist() override {}
    void UnsubHQ_TYPESORT() override {}
    void UnsubHQ_AHType() override {}
    void SendBigGridDataList(int, const QString&) override {}
    void SendHQ_BigTYPESORT(int, const QString&) override {}
    void SendHQ_L2DDEDataTypeData(int, const QString&) override {}
    void SendHQ_L2DDEData(int, const QString&) override {}
    void SendSZ_STOCKPRENAMELIST(int, const QString&) override {}
    void UnsubSZ_STOCKPRENAMELIST() override {}
    void UnsubHQ_L2DDEDATATYPE() override {}
    void UnsubHQ_BigSort() override {}
    void UnsubHQ_BigNow() override {}
    std::vector<int> GetL2BigGridTypeSortCodeNumList() override { return {}; }
    std::vector<int> GetL2DDEGridTypeSortCodeNumList() override { return {}; }

private:
    std::vector<TBenchSecurity> market_;
    std::vector<int> sortedPage_;
};

// The quote form's part in the chain: on the module's notice the table paints
// (the form's coalescing timer is left out).
struct TBenchSortedTable {
    TBenchSortedTable()
    {
        TCPDataPackage& package = dm.CPDataPackage();
        package.SetRecordLength(bench::QuoteTableRows);
        package.PublicVar().DefRowCount = bench::QuoteTableRows;
        package.SetDataType(cdtHQ);
        package.SetBoardFileName(QStringLiteral("沪深A股"));
        TSortedInfo info;
        info.ColID.Assign(ByChange);
        info.PID.Assign(QString::number(AllASharesParent));
        info.CID.Assign(QString::number(AllAShares));
        info.UpDown.Assign(u"2");
        package.SetFSortedInfo(info);
        dm.SetAddressNo(AddressNo);

        bench::SetUpQuoteTable(table, header);
        table.SetDataModule(&dm);
        table.SetDrawingForm(&host);
        tableOk.SetChangeKey(ZorCommandKey::CKTypeOk);
        tableOk.SetOnDataChange([this](QObject*, qint32) { table.DrawCell(); });
        tableOk.SetActive(true);

        dm.SendGridCommand(AllASharesParent, AllAShares, bench::QuoteTableRows, 1);
        dm.SetFSorted(true);
        notices.Deliver();
    }

    // Back to the first page when the next page down would reach the end.
    void RewindAtEnd()
    {
        TCPDataPackage& package = dm.CPDataPackage();
        if (package.PublicVar().RightBarPos + 2 * bench::QuoteTableRows < package.GetRightBarMax())
            return;
        package.PublicVar().RightBarPos = 0;
        package.SetFFromPos(1);
    }

    TBenchNoticeBus notices;
    graphkittest::DataCentre centre{false};
    TBenchCentres centres{BenchMarket(*centre.store)};
    QTemporaryDir root;
    TSectorQuotesDM dm{centres, root.path() + QLatin1Char('/')};
    bench::TQuoteTableHeader header;
    tablefakes::FakeDetailHost host;
    TDetailPaintBox box;
    TDrawDetail table{box, header, dm.CPDataPackage(), MakeStoreCellFacts(&dm.DataFiles())};
    ZorControl::TAsynDownDataNoticeRole tableOk;
};

void BM_QuoteTablePageDownSorted(benchmark::State& state)
{
    TBenchSortedTable bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.RewindAtEnd();
        state.ResumeTiming();
        bench.table.KeyDown(Qt::Key_PageDown);
        bench.notices.Deliver();
        benchmark::DoNotOptimize(bench.table.Buffer().constBits());
    }
    const auto& rows = bench.dm.CPDataPackage().Rows().FHQStockItems;
    if (rows.empty() || rows.front().CodeNum == 0)
        state.SkipWithError("the sorted page never arrived");
}
BENCHMARK(BM_QuoteTablePageDownSorted)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
