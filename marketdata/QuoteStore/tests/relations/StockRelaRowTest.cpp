/*
 * Pins how one row of codes becomes a relation of code numbers, and when a whole file is accepted.
 * The row cases go through StockRelaOfRow with a simple code conversion passed in, and the file
 * cases build packets in memory and give them to ReadStockRela with the same conversion. No store
 * or network takes part.
 */
#include "QuoteStore/relations/detail/StockRelaMerge.h"

#include "classlib/DataPacket.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace QuoteStore;

namespace {

// Codes of Shanghai (5 and 6 first) are their own code numbers, the others get the Shenzhen prefix 1.
QString CodeNumOf(const QString& code)
{
    // Looks at the first digit only: 600000 stays as it is, 000625 becomes 1000625. An empty code
    // would come out as a bare 1, so the empty fields expected below also show that blanks are not
    // converted.
    return code.startsWith(u'5') || code.startsWith(u'6') ? code : u'1' + code;
}

struct TRowCase {
    const char* name;
    QStringList values;  // A, B, convertible, corporate, Hong Kong, calls, puts
    // Holds nullopt where the row has no A share or nothing besides one.
    std::optional<TStockRela> expected;
};

void PrintTo(const TRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class StockRelaRowTest : public ::testing::TestWithParam<TRowCase> {};

TEST_P(StockRelaRowTest, GivesTheCodeNumbers)
{
    EXPECT_EQ(StockRelaOfRow(GetParam().values, CodeNumOf), GetParam().expected);
}

// In the Hong Kong case 02-318 drops its separator, is filled to 002318 and gets a 3 in front.
// HK2318 gives no number, yet the row is kept with its A share alone, unlike OnlyTheAShare, where
// the other fields are blank from the start.
INSTANTIATE_TEST_SUITE_P(
    Rows, StockRelaRowTest,
    ::testing::Values(
        TRowCase{"OnlyTheAShare", {"600000", "", "", "", "", "", ""}, std::nullopt},
        TRowCase{"NoAShare", {"", "900901", "", "", "", "", ""}, std::nullopt},
        TRowCase{"BlanksOnly", {" 600000 ", " ", "", "", " ", "", " "}, std::nullopt},
        TRowCase{"BShareAndBonds",
                 {" 000625 ", "200625", "127045", "", "", "", ""},
                 TStockRela{"1000625", "1200625", "1127045", "", "", "", ""}},
        TRowCase{"HongKongCodeWithASeparator",
                 {"601318", "", "", "", "02-318", "", ""},
                 TStockRela{"601318", "", "", "", "3002318", "", ""}},
        TRowCase{"HongKongCodeWithLetters",
                 {"601318", "", "", "", "HK2318", "", ""},
                 TStockRela{"601318", "", "", "", "", "", ""}},
        TRowCase{"WarrantsWithAnEmptyItem",
                 {"600000", "", "", "", "", "580001,,580002", ""},
                 TStockRela{"600000", "", "", "", "", "580001,580002", ""}},
        TRowCase{"PutWarrantsOfShenzhen",
                 {"000002", "", "", "", "", "", " 038001 , 038002,"},
                 TStockRela{"1000002", "", "", "", "", "", "1038001,1038002"}}),
    [](const auto& info) { return std::string(info.param.name); });

QByteArray RelaFile(const QList<QStringList>& rows)
{
    classlib::DataPacket packet;
    for (const QString& name : StockRelaFileColumns())
        packet.fields.append({name, classlib::FieldType::String});
    for (const QStringList& row : rows)
        packet.rows.push_back(QVariantList(row.begin(), row.end()));
    return classlib::writeDataPacket(packet);
}

TEST(StockRelaFile, RowsWithoutRelationsAreLeftOut)
{
    const QByteArray file = RelaFile({{"600000", "", "", "", "", "", ""}, {"000625", "200625", "", "", "", "", ""}});
    const std::vector<TStockRela> relations = ReadStockRela(file, CodeNumOf);
    ASSERT_EQ(relations.size(), 1U);
    EXPECT_EQ(relations[0].ACodeNum, QStringLiteral("1000625"));
}

TEST(StockRelaFile, IsRefusedWhenItIsNoWholeRelationFile)
{
    const QByteArray good = RelaFile({{"000625", "200625", "", "", "", "", ""}});
    // Three bytes cut from the end, no rows, or a missing column each raise an exception, so a
    // caller can't mistake such a file for one without relations.
    EXPECT_THROW(ReadStockRela(good.chopped(3), CodeNumOf), std::exception);
    EXPECT_THROW(ReadStockRela(RelaFile({}), CodeNumOf), std::exception);
    classlib::DataPacket noHongKongColumn;
    noHongKongColumn.fields = {{QStringLiteral("股票代码"), classlib::FieldType::String},
                               {QStringLiteral("B股代码"), classlib::FieldType::String}};
    noHongKongColumn.rows.push_back({QStringLiteral("000625"), QStringLiteral("200625")});
    EXPECT_THROW(ReadStockRela(classlib::writeDataPacket(noHongKongColumn), CodeNumOf), std::exception);
}

}  // namespace
