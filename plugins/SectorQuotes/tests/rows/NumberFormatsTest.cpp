/*
 * Checks which decimal format a code or table index gets, and how large numbers are shortened with
 * a unit. Formats come from a built-in table or from an ini file that a test writes into its own
 * temporary folder and that is read when the format object is built. Lookups go by table index or
 * by code number and market type; the free function finds the market type through the code
 * service.
 */
#include "SectorQuotes/rows/NumberFormats.h"

#include "rows/QuoteCentre.h"

#include "classlib/SafeFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace SectorQuotes;

const QString Two = QStringLiteral("##0.00");
const QString Three = QStringLiteral("##0.000");

class NumberFormatsTest : public ::testing::Test {
protected:
    // The formats of an ini file holding the given text.
    TNumberFormats FormatsOfIni(const QByteArray& text)
    {
        const QString path = folder.path() + QStringLiteral("/PcAccuracy.ini");
        EXPECT_TRUE(classlib::saveFileSafely(path, text));
        return TNumberFormats(path);
    }

    QTemporaryDir folder;
};

TEST_F(NumberFormatsTest, ShippedTableHasThreePriceDecimalsForBSharesFundsAndWarrantsButShenzhenBShares)
{
    const TNumberFormats formats;
    for (int index = TNumberFormats::FirstIndex; index <= TNumberFormats::LastIndex; ++index) {
        // These six indexes have three price decimals and the others two. The earnings format has
        // three at each index.
        const bool three = index == 1 || index == 2 || index == 8 || index == 11 || index == 12 || index == 18;
        EXPECT_EQ((TFormatParameter{three ? Three : Two, Three}), formats.Parameter(index)) << index;
    }
}

TEST_F(NumberFormatsTest, MissingFileKeepsTheShippedTable)
{
    // Nothing was written to the folder, so the path points to no file and the result must equal
    // the built-in table at each index.
    const TNumberFormats read(folder.path() + QStringLiteral("/PcAccuracy.ini"));
    const TNumberFormats shipped;
    for (int index = TNumberFormats::FirstIndex; index <= TNumberFormats::LastIndex; ++index)
        EXPECT_EQ(shipped.Parameter(index), read.Parameter(index)) << index;
}

TEST_F(NumberFormatsTest, ShenzhenSharesOfMarketTypeZeroUseTheEtfAndGemRanges)
{
    // A setting of 2 gives two decimals, while 3 and 4 both give three. The cases sit on both
    // sides of each border: 1002000 to 1002999 and 1300000 to 1309999 take three, and the codes
    // just outside fall back to the AStock setting.
    const TNumberFormats formats = FormatsOfIni("[SZ]\nAStock=2\nETF=3\nGEM=4\n");
    const struct {
        int codeNum;
        QString format;
    } cases[] = {{1001999, Two},  {1002000, Three}, {1002999, Three}, {1003000, Two},
                 {1299999, Two},  {1300000, Three}, {1309999, Three}, {1310000, Two}};
    for (const auto& c : cases)
        EXPECT_EQ(c.format, formats.FormatsOf(c.codeNum, 0).FFormat) << c.codeNum;
}

TEST_F(NumberFormatsTest, EverySettingButTwoGivesThreeDecimals)
{
    // The value is not used as a count: 5 does not give five decimals and 0 does not give none.
    // The first pair spells out its type because the braced ones after it cannot supply one.
    for (const auto& [decimals, format] : {std::pair{"2", Two}, {"3", Three}, {"5", Three}, {"0", Three}}) {
        const TNumberFormats formats = FormatsOfIni(QByteArray("[SZ]\nAStock=") + decimals + "\n");
        EXPECT_EQ(format, formats.FormatsOf(rowstest::PingAn, 0).FFormat) << decimals;
    }
}

TEST_F(NumberFormatsTest, AFileWithoutAKeyTakesTheKindsDefault)
{
    // An existing file does not fall back to the built-in table for keys it lacks; each kind has a
    // default of its own, which can differ from the built-in value in either direction.
    const TNumberFormats formats = FormatsOfIni("[SZ]\nAStock=2\n");
    EXPECT_EQ(Two, formats.Parameter(1).FFormat);    // Shenzhen B shares: default 2, shipped three
    EXPECT_EQ(Three, formats.Parameter(6).FFormat);  // bond repurchases: default 3, shipped two
    EXPECT_EQ(Two, formats.Parameter(9).FFormat);    // no kind: as shipped
    EXPECT_EQ(Three, formats.Parameter(0).FEPSFormat);
}

TEST_F(NumberFormatsTest, EarningsFormatsFollowEachExchangesKey)
{
    // Indexes up to 8, including the negative ones, follow the first section, and 10 to 18 follow
    // the second. Index 9 belongs to neither and keeps three decimals. The setting 4 again reads
    // as three.
    const TNumberFormats formats = FormatsOfIni("[SZ]\nEPS=2\n[SH]\nEPS=4\n");
    for (int index = -2; index <= 8; ++index)
        EXPECT_EQ(Two, formats.Parameter(index).FEPSFormat) << index;
    EXPECT_EQ(Three, formats.Parameter(9).FEPSFormat);
    for (int index = 10; index <= 18; ++index)
        EXPECT_EQ(Three, formats.Parameter(index).FEPSFormat) << index;
}

TEST_F(NumberFormatsTest, OtherMarketsTakeFixedFormatsWhateverTheFileHolds)
{
    // The file asks for three price decimals and two earnings decimals, so a market that wrongly
    // used it would stand out. Market type 10 does read the file and gets three. Market type -1 is
    // not table index -1: it keeps three earnings decimals although EPS=2 covers that index.
    const TNumberFormats formats = FormatsOfIni("[SH]\nAStock=3\n[SZ]\nAStock=3\nEPS=2\n");
    const struct {
        int marketType;
        TFormatParameter expected;
    } cases[] = {{30, {Three, Three}}, {33, {Three, Three}}, {31, {Two, Three}}, {32, {Two, Three}},
                 {19, {Two, Three}},   {40, {Two, Three}},   {-1, {Two, Three}}, {10, {Three, Three}}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, formats.FormatsOf(1, c.marketType)) << c.marketType;
}

TEST(ConvertVarToBigTest, ScalesFromOneHundredThousandAndOneHundredMillion)
{
    // The unit follows the magnitude, so negative values scale too: -150000 / 1e4 gives -15.00万.
    // Exactly 100000 is already divided and gives 10.00万, while 99999.5 is just below the limit
    // and stays as it is.
    const struct {
        float value;
        const char* format;
        QString text;
    } cases[] = {{123456789.0F, "0.00", QStringLiteral("1.23亿")}, {100000.0F, "0.00", QStringLiteral("10.00万")},
                 {99999.5F, "0.00", QStringLiteral("99999.50")},   {-150000.0F, "0.00", QStringLiteral("-15.00万")},
                 {99999.0F, "0", QStringLiteral("99999")},          {-100000000.0F, "0.00", QStringLiteral("-1.00亿")},
                 {150000000.0F, "", QStringLiteral("1.5亿")},        {12.25F, "", QStringLiteral("12.25")}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, ConvertVarToBig(c.value, QString::fromLatin1(c.format))) << c.value;
}

TEST(GetFormatTest, FollowsTheCodeServicesMarketTypeOnEveryThread)
{
    const rowstest::QuoteCentre centre;
    std::vector<std::thread> readers;
    // Sized before the threads start, because each thread keeps writing to its own element and
    // growing the vector would move them.
    std::vector<QString> formats(8);
    // The index is captured by value since the loop goes on while the threads run.
    for (std::size_t i = 0; i < formats.size(); ++i)
        readers.emplace_back([&formats, i] { GetFormat(rowstest::ShanghaiB, formats[i]); });
    // Joining comes before the checks, so that no thread is still writing to a string that is
    // being read.
    for (std::thread& reader : readers)
        reader.join();
    for (const QString& format : formats)
        EXPECT_EQ(Three, format);
    QString price;
    QString eps;
    GetFormat(rowstest::Pufa, price, eps);
    EXPECT_EQ(Two, price);
    EXPECT_EQ(Three, eps);
    // A code the service does not know gets two price decimals, and this must replace whatever the
    // string held before.
    GetFormat(999999999, price, eps);  // unknown code
    EXPECT_EQ(Two, price);
}

}  // namespace
