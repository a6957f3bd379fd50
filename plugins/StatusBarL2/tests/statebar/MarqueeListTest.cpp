// The marquee list: its titles, and what a click on an item does.
#include "StatusBarL2/statebar/MarqueeList.h"

#include "QStringPrinting.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataFields.h"
#include "classlib/DataPacket.h"

#include <gtest/gtest.h>

namespace StatusBarL2 {
namespace {

using classlib::FieldType;

// The type picks what a click does. For types 2 and 3 the typeName is handed on whole as the
// advertising parameter.
struct Row {
    QString id;
    QString title;
    int type;
    QString typeName;
};

// Gives each row the same source, with a blank on both sides, and the same China time, so one
// clicked row is enough to check the trimming and the date text.
QByteArray MarqueePacket(const std::vector<Row>& rows)
{
    classlib::DataPacket packet;
    packet.fields = {{"ID", FieldType::String},      {"InfoTitle", FieldType::String},
                     {"Type", FieldType::Integer},   {"TypeName", FieldType::String},
                     {"Media", FieldType::String},   {"InfoPublDate", FieldType::DateTime}};
    const double published = classlib::toDelphiDateTime(QDateTime(QDate(2024, 6, 14), QTime(9, 30), classlib::chinaZone()));
    for (const Row& row : rows)
        packet.rows.push_back({row.id, row.title, row.type, row.typeName, QStringLiteral(" 岳通资讯 "), published});
    return classlib::writeDataPacket(packet);
}

// Clicked items count from 1 over all rows, so item 3 is Rows[2]. The row without a title still
// takes number 2.
const std::vector<Row> Rows = {
    {"N1", " 新闻一 ", 1, ""},
    {"N2", "", 1, ""},
    {"GG01", "广告页", 2, "1;0;服务;600;420;http://127.0.0.1/ad"},
    {"GG02", "客服", 3, "6;0;一对一客服;175;200;http://127.0.0.1/kefu"},
    {"X", "其他", 0, ""},
    {"../N3", "路径", 1, ""},
};

TEST(MarqueeList, JoinsTheTrimmedTitlesThatAreNotEmpty)
{
    TMarqueeList list;
    ASSERT_TRUE(list.Load(MarqueePacket(Rows)));
    // The row with the empty title counts here, although it adds nothing to the joined text.
    EXPECT_EQ(list.RowCount(), 6);
    // The separator also follows the last title.
    EXPECT_EQ(list.JoinedTitles(), "新闻一@#$广告页@#$客服@#$其他@#$路径@#$");
}

TEST(MarqueeList, AnUnreadableListKeepsTheRows)
{
    TMarqueeList list;
    ASSERT_TRUE(list.Load(MarqueePacket(Rows)));
    // A good list is loaded first, so that a failed load would have rows to lose.
    EXPECT_FALSE(list.Load("not a packet"));
    EXPECT_FALSE(list.Load(QByteArray()));
    EXPECT_EQ(list.RowCount(), 6);
}

TEST(MarqueeList, TheClickedRowsTypeDecides)
{
    TMarqueeList list;
    ASSERT_TRUE(list.Load(MarqueePacket(Rows)));

    const TMarqueeClick news = MarqueeClickOf(list, 1);
    ASSERT_EQ(news.Action, TMarqueeClick::caDetail);
    EXPECT_EQ(news.Detail.Caption, "走马灯信息");
    EXPECT_EQ(news.Detail.Title, "新闻一");
    EXPECT_EQ(news.Detail.Source, "岳通资讯");
    EXPECT_EQ(news.Detail.Date, "2024-06-14 09:30:00");
    EXPECT_EQ(news.Detail.FileName, "KTLV\\资讯中心走马灯\\N1.dat");

    // Types 2 and 3 take the same path, and the parameter must come through unsplit.
    for (const int item : {3, 4}) {
        const TMarqueeClick advertising = MarqueeClickOf(list, item);
        ASSERT_EQ(advertising.Action, TMarqueeClick::caAdvertising);
        EXPECT_EQ(advertising.AdvertisingParam, Rows[std::size_t(item - 1)].typeName);
    }
    // Item 5 exists but has type 0. Items 0, 7 and -1 lie outside 1 to 6.
    for (const int item : {0, 5, 7, -1})
        EXPECT_EQ(MarqueeClickOf(list, item).Action, TMarqueeClick::caNone) << item;
}

TEST(MarqueeList, AnIdThatIsNoPlainNameAsksForNoFile)
{
    TMarqueeList list;
    ASSERT_TRUE(list.Load(MarqueePacket(Rows)));
    // Item 6 has the ID ../N3, which would step out of the folder if it became part of a path as
    // N1 does. The detail still opens, with an empty FileName.
    const TMarqueeClick click = MarqueeClickOf(list, 6);
    ASSERT_EQ(click.Action, TMarqueeClick::caDetail);
    EXPECT_EQ(click.Detail.Title, "路径");
    EXPECT_TRUE(click.Detail.FileName.isEmpty());
}

}  // namespace
}  // namespace StatusBarL2
