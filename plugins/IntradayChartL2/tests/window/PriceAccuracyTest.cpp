// Price decimals of the chart window from the settings file.
#include "CodeNumFakes.h"
#include "ServiceFakes.h"
#include "TestFiles.h"

#include "IntradayChartL2/window/PriceAccuracy.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TPriceAccuracy;
using servicefakes::Assigned;

// Market types by code number, as the code service tells them.
class MarketTypes : public servicefakes::NullCodeNumServices {
public:
    using NullCodeNumServices::GetMarketType;
    // A code missing from the map has type -1, which the last test relies on.
    int GetMarketType(int codeNum) override { return types.value(codeNum, -1); }
    // Type 0 is shared by 1000001, 1002001 and 1300001, so the type alone can't choose their
    // setting; the code number has to decide between AStock, ETF and GEM.
    QMap<int, int> types{{600000, 10},  {900901, 11},  {510050, 12},  {580000, 18},  {10107, 13},
                         {204001, 16},  {1000001, 0},  {1002001, 0},  {1300001, 0},  {1200002, 1},
                         {1150001, 2},  {1131801, 6},  {1030001, 8},  {1111001, 3},  {2000001, 40}};
};

class PriceAccuracy : public ::testing::Test {
protected:
    // A null pointer means no file at all, while an empty array writes a file without keys. The
    // old file is removed first so that one case can't read another's settings.
    TPriceAccuracy read(const QByteArray* file)
    {
        const QString path = folder.path() + QStringLiteral("/Config/PcAccuracy.ini");
        QFile::remove(path);
        if (file)
            testsupport::writeFile(path, *file);
        TPriceAccuracy accuracy;
        accuracy.GetPcAccuracy();
        return accuracy;
    }

    // Stands before the path service because that is built from the folder's path.
    QTemporaryDir folder;
    Assigned<ZorPlugInterface::ISysWorkDataPath> paths{ZorPlugInterface::SysWorkDataPath,
                                                       std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices,
                                                       std::make_shared<MarketTypes>()};
};

TEST_F(PriceAccuracy, DecimalsPerCodeFromTheFileItsDefaultsOrNoFile)
{
    const QByteArray shipped =
        "[SH]\nAStock=2\nBStock=3\nFund=3\nWarrant=3\nBond=2\nBondBuyback=3\nOther=2\n"
        "[SZ]\nAStock=2\nETF=2\nGEM=2\nBStock=2\nFund=3\nWarrant=3\nBond=2\nBondBuyback=3\nOther=2\n"
        "[Other]\nForiegnExchange=4\n";
    // Keys left out, such as Fund under [SH], keep their defaults. ETF=4 isn't 3, so 1002001 shows
    // two decimals, whereas the foreign exchange code takes its 0 directly.
    const QByteArray changed = "[SH]\nAStock=3\nBStock=2\nBond=4\n[SZ]\nAStock=3\nETF=4\nGEM=3\nFund=2\n"
                               "[Other]\nForiegnExchange=0\n";
    const QByteArray empty;
    const struct {
        const char* name;
        const QByteArray* file;
        // 600000 900901 510050 580000 010107 204001 1000001 1002001 1300001 1200002 1150001 1131801 1030001 1111001 2000001
        std::array<int, 15> decimals;
    } cases[] = {
        {"shipped file", &shipped, {2, 3, 3, 3, 2, 3, 2, 2, 2, 2, 3, 3, 3, 2, 4}},
        {"no file", nullptr, {2, 3, 3, 3, 2, 3, 2, 2, 2, 2, 3, 3, 3, 2, 4}},
        {"no keys", &empty, {2, 3, 3, 3, 2, 3, 2, 2, 2, 2, 3, 3, 3, 2, 4}},
        // only 3 counts for three decimals; foreign exchange takes its setting as it is
        {"changed keys", &changed, {3, 2, 3, 3, 2, 3, 3, 2, 3, 2, 2, 3, 3, 2, 0}},
    };
    // Same order as the columns of decimals. 010107 is written as 10107 because a leading zero
    // would make it an octal number.
    const int codes[] = {600000, 900901, 510050, 580000, 10107, 204001, 1000001, 1002001,
                         1300001, 1200002, 1150001, 1131801, 1030001, 1111001, 2000001};
    for (const auto& c : cases) {
        const TPriceAccuracy accuracy = read(c.file);
        for (std::size_t i = 0; i < std::size(codes); ++i)
            EXPECT_EQ(accuracy.getValue(codes[i]), c.decimals[i]) << c.name << ": " << codes[i];
    }
}

TEST_F(PriceAccuracy, ListsTheThreeDecimalMarketsInTheFileOrder)
{
    // BStock=2 drops type 11 from the Shanghai part, Bond=3 adds 13, 14 and 15 together, and the
    // Shenzhen BStock=3 adds 1. Types 12, 18, 16, 2, 8 and 6 come from defaults, as the list
    // without a file shows.
    const QByteArray file = "[SH]\nAStock=3\nBond=3\nBStock=2\n[SZ]\nAStock=3\nBStock=3\n";
    EXPECT_EQ(read(&file).ThreeDecimalMarkets(),
              QStringList({"10", "12", "18", "13", "14", "15", "16", "1", "2", "8", "6"}));
    EXPECT_EQ(read(nullptr).ThreeDecimalMarkets(), QStringList({"11", "12", "18", "16", "2", "8", "6"}));
}

TEST_F(PriceAccuracy, UnknownMarketTypeShowsTwoDecimals)
{
    EXPECT_EQ(read(nullptr).getValue(123), 2);
}

}  // namespace
