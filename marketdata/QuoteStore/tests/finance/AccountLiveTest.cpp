// The financial downloads against the stand-in market, whose companies report
// the books of dataserver/files/CompanyAccounts.h.

#include "QuoteStore/finance/detail/AccountInfo.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ReplayedDayMarket.h"

#include "DataServer/files/AccountFiles.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/market/Universe.h"

#include "palettehub/ParamServices.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

class AccountLiveTest : public QuoteStore::storetest::ReplayedDayMarket {
protected:
    // The reference leads into the stock's own account info, so a figure read through it later
    // shows what a download has changed since.
    TAccountInfo& Info(int codeNum) const { return Store().GetNStockData(codeNum)->GetAccountInfo(); }

    // The books the server's files report for a stock today.
    dataserver::CompanyAccounts Books(int codeNum)
    {
        // Filled inside the server call and read after it. It stays empty when the server's
        // universe lacks the code; the test then fails with the code number, and default books let
        // the caller go on without reading an empty optional.
        std::optional<dataserver::CompanyAccounts> books;
        CallServer([&](dataserver::DataServer& server) {
            const dataserver::Security* security = server.market().universe().findByCodeNumber(codeNum);
            if (security)
                books = dataserver::companyAccounts(server.market(), *security, server.marketClock().now().tradingDay);
        });
        EXPECT_TRUE(books) << codeNum;
        return books.value_or(dataserver::CompanyAccounts{});
    }

    void SetPrices(int codeNum, float nowPrice, float prevClose) const
    {
        // Both prices go back in one record. A nowPrice of 0 stands for a day without a trade yet.
        const auto stock = Store().GetNStockData(codeNum);
        TLocadStockNowData now = stock->GetNowData();
        now.NowPrice = nowPrice;
        now.PrevClose = prevClose;
        stock->SetNowData(now);
    }

    // Turns a stored amount into a plain number: 4500 becomes 0.45.
    static double Figure(TCurrency value) { return double(value) / CurrencyUnit; }
};

TEST_F(AccountLiveTest, PEAndPriceToBookComeFromTheLoadedAccounts)
{
    // The two calls ask for different datasets: the reports with their ratios, and the share
    // capital with the industry.
    Store().GetAccountData();
    Store().GetOtherAccountData();
    // Each dataset becomes the local copy once it has loaded.
    ASSERT_TRUE(WaitUntil([&] {
        return QFileInfo(WorkFolder() + QStringLiteral("SecuCode/SecuAccount.dat")).isFile() &&
               QFileInfo(WorkFolder() + QStringLiteral("QMX/SectorQuotes/AccountData.dat")).isFile();
    }));
    EXPECT_TRUE(Store().AccountLoaded);

    for (const int codeNum : {Shanghai, Shenzhen}) {
        const dataserver::CompanyAccounts books = Books(codeNum);
        TAccountInfo& info = Info(codeNum);
        // EPS, net assets, end date and year's EPS belong to the first dataset, total shares and
        // industry to the second, so both must have reached the stock.
        EXPECT_EQ(info.GetEPS(), books.eps) << codeNum;
        EXPECT_EQ(info.GetNetAssetPS(), books.netAssetPerShare) << codeNum;
        EXPECT_EQ(info.GetEndDate(), books.reportEnd.toString(Qt::ISODate)) << codeNum;
        EXPECT_EQ(info.GetYearEPS(), dataserver::annualisedEps(books)) << codeNum;
        // The books count whole shares, while the store keeps them scaled like its other amounts.
        EXPECT_EQ(info.GetTotalStockAmount(), books.totalShares * CurrencyUnit) << codeNum;
        EXPECT_EQ(info.GetIndustry(), books.industry) << codeNum;
        // Without positive earnings GetPE is 0, and the quotient expected below would make no
        // sense.
        ASSERT_GT(books.eps, 0) << "the test wants a company that earns";

        SetPrices(codeNum, 12.34f, 12.0f);
        // The ratios are rounded to two decimals, so they may be off by half of 0.01.
        EXPECT_NEAR(Figure(info.GetPE()), 12.34 / Figure(info.GetYearEPS()), 0.005) << codeNum;
        EXPECT_NEAR(Figure(info.GetPB()), 12.34 / Figure(books.netAssetPerShare), 0.005) << codeNum;
        // Before the first trade the previous close is the price.
        SetPrices(codeNum, 0, 12.0f);
        EXPECT_NEAR(Figure(info.GetPE()), 12.0 / Figure(info.GetYearEPS()), 0.005) << codeNum;
    }
}

TEST_F(AccountLiveTest, AStocksAccountFileIsRequestedByItsCodeNumber)
{
    // The request takes the store's own code number as decimal text, without a market type in
    // front.
    Store().SendAccountData(QString::number(Shanghai));
    Store().SendAccountData(QString::number(Shenzhen));
    // The two files are separate requests, so both stocks have to report loaded before either is
    // compared.
    ASSERT_TRUE(WaitUntil([&] { return Info(Shanghai).AccountLoaded && Info(Shenzhen).AccountLoaded; }));
    for (const int codeNum : {Shanghai, Shenzhen})
        EXPECT_EQ(Info(codeNum).GetEPS(), Books(codeNum).eps) << codeNum;
}

TEST_F(AccountLiveTest, ASnapshotRequestsTheAccountFileOfEachCode)
{
    // The code texts of a snapshot request: market type and six-digit code.
    Store().SendAccountDataOfCodeTexts(QStringLiteral("10600000,0000001"));
    ASSERT_TRUE(WaitUntil([&] { return Info(Shanghai).AccountLoaded && Info(Shenzhen).AccountLoaded; }));
    for (const int codeNum : {Shanghai, Shenzhen}) {
        const dataserver::CompanyAccounts books = Books(codeNum);
        EXPECT_EQ(Info(codeNum).GetEPS(), books.eps) << codeNum;
        EXPECT_EQ(Info(codeNum).GetROE(), dataserver::fractionOf(books.returnOnEquity)) << codeNum;
        EXPECT_EQ(Info(codeNum).GetTotalStockAmount(), 0) << "the share capital has a dataset of its own";
    }
}

TEST_F(AccountLiveTest, TheEarningsListSetsEveryStocksEPS)
{
    Store().SendAllAccountEPSData();
    // Fetched once before the wait, so that the condition polls only the store and compares with a
    // fixed figure.
    const dataserver::CompanyAccounts books = Books(Shenzhen);
    ASSERT_TRUE(WaitUntil([&] { return Info(Shenzhen).GetEPS() == books.eps; }));
    // The list carries the report's end date as well, which is what lets the year's EPS follow
    // from it.
    EXPECT_EQ(Info(Shenzhen).GetYearEPS(), dataserver::annualisedEps(books));
}

TEST_F(AccountLiveTest, TheExRightsFileIsDownloadedWhenTheUserWantsIt)
{
    // Declared first and so destroyed last: the parameter service is given a path inside this
    // folder.
    QTemporaryDir folder;
    const auto params = std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("params.dat")));
    servicefakes::Assigned<palettehub::IPlugInParamServices> assigned(ZorPlugInterface::ParamServices, params);
    Store().GetQGFile();  // the parameter is not "1": nothing is asked
    // With the parameter at "1", the same call now does ask for the file.
    params->SetParamValue(QStringLiteral("数据下载"), QStringLiteral("下载权数据"), QStringLiteral("1"),
                          false);
    Store().GetQGFile();
    ASSERT_TRUE(WaitUntil([&] { return Store().QGLoaded.load(); }));
    EXPECT_TRUE(QFileInfo(WorkFolder() + QStringLiteral("Config/QG.dat")).isFile());
}

}  // namespace
