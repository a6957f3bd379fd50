#include "IntradayChartL2/fly/TransPanelTexts.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

using namespace IntradayChartL2::TransPanelTexts;
using classlib::FieldType;

const QDate TransToday(2024, 6, 1);

classlib::ClientDataSet LinkDataSet()
{
    classlib::ClientDataSet dataSet;
    dataSet.setFieldDefs({{"RelateCode", FieldType::String},
                          {"HqDate", FieldType::DateTime},
                          {"DCoefficient", FieldType::Float},
                          {"WCoefficient", FieldType::Float},
                          {"MCoefficient", FieldType::Float}});
    return dataSet;
}

void AddLink(classlib::ClientDataSet& dataSet, const char* code, QDate date, QVariant day, double week, double month)
{
    dataSet.appendRecord({QString::fromLatin1(code), QDateTime(date, QTime()), day, week, month});
}

TEST(TransPanelTexts, Comparisons)
{
    struct Case {
        double current, previous;
        const char *connector, *word, *difference;
        int tag;
    };
    const Case cases[] = {{0.501, 0.499, "和", "持平", "", LinkTagUnchanged},
                          {0.80, 0.50, "比", "增强", "0.30", LinkTagStronger},
                          {0.20, 0.50, "比", "减弱", "0.30", LinkTagWeaker}};
    for (const Case& c : cases) {
        const TLinkComparison comparison = CompareCoefficients(c.current, c.previous);
        EXPECT_EQ(comparison.Connector, QString::fromUtf8(c.connector));
        EXPECT_EQ(comparison.Word, QString::fromUtf8(c.word));
        EXPECT_EQ(comparison.Difference, QString::fromUtf8(c.difference));
        EXPECT_EQ(comparison.Tag, c.tag);
    }
}

TEST(TransPanelTexts, PeriodLines)
{
    const QDate cursor(2024, 3, 6);  // a Wednesday
    const QDate prior(2024, 3, 5);
    EXPECT_EQ(LinkPeriod(3, cursor, prior).Line, "2024-3-1～2024-3-31");
    EXPECT_EQ(LinkPeriod(2, cursor, prior).Line, "2024-3-4～2024-3-10");
    EXPECT_EQ(LinkPeriod(2, cursor, prior).End, "2024-3-10");
    EXPECT_EQ(LinkPeriod(1, cursor, prior).Line, "2024-3-5～2024-3-6");
}

TEST(TransPanelTexts, LinkageOfBothBlocks)
{
    classlib::ClientDataSet dataSet = LinkDataSet();
    AddLink(dataSet, "000001DJI", QDate(2024, 3, 5), 0.50, 0.40, 0.30);
    AddLink(dataSet, "000001DJI", QDate(2024, 3, 6), 0.80, 0.40, 0.10);
    AddLink(dataSet, "0000010001", QDate(2024, 3, 5), 0.20, 0.20, 0.20);
    AddLink(dataSet, "0000010001", QDate(2024, 3, 6), 0.25, 0.20, 0.20);
    const std::optional<TLinkage> linkage = PrepareLinkage(dataSet, 20240306, 1, TransToday);
    ASSERT_TRUE(linkage);
    const TLinkLines& lines = linkage->Lines;
    ASSERT_EQ(lines.size(), 11U);
    EXPECT_EQ(lines[0].Text, "2024-3-5～2024-3-6");
    EXPECT_EQ(lines[1].Text, "2024-3-6上证指数与道琼斯工业指数");
    EXPECT_EQ(lines[2].Text, "日联动系数为0.80，比上一交易日增强0.30");
    EXPECT_EQ(lines[2].Tag, LinkTagStronger);
    EXPECT_EQ(lines[3].Text, "周联动系数为0.40，和上一周持平");
    EXPECT_EQ(lines[3].Tag, LinkTagUnchanged);
    EXPECT_EQ(lines[4].Text, "月联动系数为0.10，比上一月减弱0.20");
    EXPECT_EQ(lines[4].Tag, LinkTagWeaker);
    EXPECT_TRUE(lines[5].Text.isEmpty());
    EXPECT_EQ(lines[7].Text, "2024-3-6上证指数与恒生工业指数");
    EXPECT_EQ(lines[8].Text, "日联动系数为0.25，比上一交易日增强0.05");
    EXPECT_EQ(linkage->DowDayValue, "0.80");
    EXPECT_EQ(linkage->HengDayValue, "0.25");
}

TEST(TransPanelTexts, LinkageStopsEarly)
{
    classlib::ClientDataSet dataSet = LinkDataSet();
    EXPECT_FALSE(PrepareLinkage(dataSet, 20240306, 1, TransToday));

    AddLink(dataSet, "000001DJI", QDate(2024, 3, 5), 0.50, 0.40, 0.30);
    AddLink(dataSet, "000001DJI", QDate(2024, 3, 6), 0.80, 0.40, 0.10);
    AddLink(dataSet, "0000010001", QDate(2024, 3, 6), 0.25, 0.20, 0.20);
    // No record at the date: no lines. No prior record in the second block: the first block's lines stay.
    EXPECT_TRUE(PrepareLinkage(dataSet, 20240307, 1, TransToday)->Lines.empty());
    EXPECT_EQ(PrepareLinkage(dataSet, 20240306, 1, TransToday)->Lines.size(), 6U);
    // A null coefficient at the date, or a date that is none (today stands in), stops the first block.
    AddLink(dataSet, "000001DJI", QDate(2024, 3, 8), QVariant(), 0.40, 0.10);
    EXPECT_TRUE(PrepareLinkage(dataSet, 20240308, 1, TransToday)->Lines.empty());
}

TEST(TransPanelTexts, ACursorDateThatIsNoneIsLoggedAndTodayStandsIn)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug{ZorPlugInterface::DebugServers, debug};
    classlib::ClientDataSet dataSet = LinkDataSet();
    AddLink(dataSet, "000001DJI", TransToday.addDays(-1), 0.50, 0.40, 0.30);
    AddLink(dataSet, "000001DJI", TransToday, 0.80, 0.40, 0.10);
    EXPECT_EQ(PrepareLinkage(dataSet, 20240231, 1, TransToday)->Lines.size(), 6U);
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().front().startsWith(
        QStringLiteral("GraphKit.bpl->wnTransPanel->PrepareData 发生错误!错误信息:")));
}

classlib::ClientDataSet IciDataSet()
{
    classlib::ClientDataSet dataSet;
    dataSet.setFieldDefs(
        {{"year", FieldType::Integer}, {"month", FieldType::Integer}, {"tzzxxzs", FieldType::Float}});
    dataSet.appendRecord({2024, 1, 0.50});
    dataSet.appendRecord({2024, 2, 0.55});
    dataSet.appendRecord({2024, 4, 0.60});
    return dataSet;
}

TEST(TransPanelTexts, IciOfTheCursorMonth)
{
    classlib::ClientDataSet dataSet = IciDataSet();
    const std::optional<TIciFigures> ici = PrepareIci(dataSet, 20240215);
    ASSERT_TRUE(ici);
    EXPECT_EQ(ici->PeriodText, "2024-1～2024-2");
    EXPECT_DOUBLE_EQ(ici->PrevICI, 0.50);
    EXPECT_DOUBLE_EQ(ici->CurICI, 0.55);
    EXPECT_FALSE(PrepareIci(dataSet, 20240115));  // no month before it
    EXPECT_FALSE(PrepareIci(dataSet, 20240315));  // no record of the month
}

TEST(TransPanelTexts, FiguresAndPercentages)
{
    EXPECT_EQ(FigureText(0.55 * 100), "55.00");
    EXPECT_EQ(PercentText(0.55, 0.50), "10.00%");
    EXPECT_EQ(PercentText(-0.55, -0.50), "-10.00%");
    EXPECT_TRUE(PercentText(3000, 0).isEmpty());
}

}  // namespace
