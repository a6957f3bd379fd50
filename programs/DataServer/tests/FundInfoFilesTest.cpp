/*
 * Checks the fund pages' info files: that each request key gives a packet with the fields its page
 * reads, and that the figures agree between packets, with the market's price history and with the
 * trading calendar. A test builds a key from a kind, a fund's code and perhaps a period or other
 * item; infoPath makes it a path, served reads that path from the shared ServedInfoFiles, and
 * Packet gives the values by field name. The period lists are read first, because their items are
 * parts of the keys of the dated packets. Expected prices and stocks are worked out from
 * filesMarket(), so the comparisons hold only if the shared files are made from that same market.
 */
#include "DataServer/infofiles/InfoFiles.h"

#include "ContentReads.h"
#include "FilesMarket.h"
#include "ServedInfoFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/MarketType.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <cmath>
#include <numeric>
#include <string_view>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// The last day whose net values are out on the Friday.
const QDate LastNetValueDay(2024, 6, 13);

// The parts are joined as they are, with a backslash between them: {"基金净值", "510050", "2024"}
// becomes 基金净值\510050\2024.dat. Nothing is trimmed or checked here, so the malformed keys of the
// unknown-key test reach the reader unchanged.
QString infoPath(const QStringList& key)
{
    return key.join(u'\\') + QStringLiteral(".dat");
}

// A packet read back, its values by field name.
class Packet {
public:
    // The bytes are parsed once, here; the accessors below work on the parsed packet and need the
    // bytes no more.
    explicit Packet(const QByteArray& bytes) : packet_(classlib::readDataPacket(bytes)) {}

    // The names come in the packet's own order, and that order matters: column() uses a name's
    // place as the index into a row, and the balance sheet and indicator tests walk the names by
    // position.
    QStringList fieldNames() const
    {
        QStringList names;
        for (const classlib::FieldDef& field : packet_.fields)
            names << field.name;
        return names;
    }
    qsizetype rows() const { return qsizetype(packet_.rows.size()); }
    bool isNull(qsizetype row, const QString& name) const { return !stored(row, name).isValid(); }
    // The field's declared type decides how the stored value becomes text, so both are looked up
    // by the same name. A field that is missing is recorded as a failure by type().
    QString text(qsizetype row, const QString& name) const
    {
        return classlib::valueAsString(type(name), stored(row, name));
    }
    double number(qsizetype row, const QString& name) const
    {
        return classlib::valueAsFloat(type(name), stored(row, name));
    }
    // Goes by the field's text, so a date field has to read as yyyy-MM-dd.
    QDate date(qsizetype row, const QString& name) const { return fundDate(text(row, name)); }
    // The first field of every record, as a list packet holds its items.
    QStringList items() const
    {
        // Only the first column is read. A packet with no records gives an empty list, and the
        // first field is then never touched, so a packet without fields is no problem either.
        QStringList items;
        for (qsizetype row = 0; row < rows(); ++row)
            items << text(row, packet_.fields.front().name);
        return items;
    }
    // Gives 0 for a packet with no records, so a test that compares sums should first make sure
    // there are rows.
    double sum(const QString& name) const
    {
        double sum = 0;
        for (qsizetype row = 0; row < rows(); ++row)
            sum += number(row, name);
        return sum;
    }

    // Text in another form gives an invalid QDate, which equals no real date, so a badly written
    // date fails the comparison it is used in.
    static QDate fundDate(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

private:
    // The place of the first field of that name, or -1 when there is none; both callers test for
    // -1 before they index with it.
    qsizetype column(const QString& name) const { return fieldNames().indexOf(name); }
    // A missing field is recorded as a failure here, since text() and number() both pass through.
    // EXPECT is used because ASSERT can't stand in a function that returns a value, so String is
    // the fallback that keeps -1 from being used as an index.
    classlib::FieldType type(const QString& name) const
    {
        const qsizetype at = column(name);
        EXPECT_GE(at, 0) << name.toStdString();
        return at < 0 ? classlib::FieldType::String : packet_.fields[at].type;
    }
    // Gives an invalid QVariant for a missing field or a row past the end, and records no failure
    // itself. That lets latestPeriods read row 0 of a packet that turned out empty without leaving
    // the vector.
    QVariant stored(qsizetype row, const QString& name) const
    {
        const qsizetype at = column(name);
        return at < 0 || row >= rows() ? QVariant() : packet_.rows[std::size_t(row)].value(at);
    }

    classlib::DataPacket packet_;
};

// The packet of a request key; a failure, and an empty packet, when there is none.
Packet served(const QStringList& key)
{
    const std::optional<QByteArray> bytes = ServedInfoFiles::shared().read(infoPath(key));
    if (!bytes) {
        ADD_FAILURE() << "no file " << infoPath(key).toStdString();
        // An empty packet is written and read back, so the caller gets a Packet that works as any
        // other, with no fields and no rows. The test goes on after the recorded failure, and its
        // own size checks decide whether to stop.
        return Packet(classlib::writeDataPacket({}));
    }
    return Packet(*bytes);
}

// Two real funds and the first generated one of each exchange.
QStringList sampleFunds()
{
    QStringList codes{QStringLiteral("510050"), QStringLiteral("159915")};
    for (const int marketType : {market_type::shanghaiFund, market_type::shenzhenFund}) {
        // The break takes the first match in the universe's order, so the choice is the same on
        // each run with the same market. An exchange without a generated fund would add no code.
        for (const Security& security : filesMarket().universe().securities()) {
            if (security.generated && security.marketType == marketType) {
                codes << security.code;
                break;
            }
        }
    }
    return codes;
}

// The code must be a fund of the files' market, as the codes of sampleFunds are, because the
// pointer found is followed without a check.
const Security& fundOf(const QString& code)
{
    return *infoFund(filesMarket(), code);
}

// A quarter ends on the last day of a month divisible by 3. For 2024-03-31 the month is 3 and the
// next day is the 1st, so it counts; for 2024-03-30 the next day is the 31st, so it doesn't.
bool isQuarterEnd(QDate date)
{
    return date.month() % 3 == 0 && date.addDays(1).day() == 1;
}

// What a page adds to the fund's code in its request.
enum class Item { None, Quarter, HalfYear, Year, HalfYearAndRank, HeldStock };

// One row of the table below: the kind that begins the key, what keyOf has to append after the
// fund's code, and the field names to look for. With an empty field list the first test still
// wants some field in the packet, and at least one row.
struct KindCase {
    const char* kind;
    Item item;
    QStringList fields;  // the fields the page reads, in its packet
};

// A kind added here is requested for every sample fund with no further code, as long as its Item
// tells keyOf what to append. The detail pages of the articles are not in the table, because their
// keys hold an article's id in place of the fund's code.
const KindCase kindCases[] = {
    {"基金基本信息", Item::None, {"证券简称", "上市日期", "IsJRG"}},
    {"基金概况", Item::None, {"基金名称", "业绩比较基准", "投资目标"}},
    {"基金首次发行", Item::None, {"发行起始日", "发行价格(元)", "上市日期"}},
    {"基金管理公司概况", Item::None, {"公司名称", "法定代表人"}},
    {"基金托管人", Item::None, {"托管人名称", "法定代表人"}},
    {"基金分红", Item::None, {"分红年度", "实施方案(税后10派X元)", "权证登记日", "除息登记日"}},
    {"基金份额结构", Item::None,
     {"报告期", "持有人户数(户)", "户均持有份额(份)", "机构持有份额(份)", "机构持有比例", "个人持有份额(份)",
      "个人持有比例", "总份额(万份)"}},
    {"基金的财务指标报告期", Item::None, {}},
    {"基金财务指标", Item::Quarter, {"基金单位指标", "资产状况指标", "费用分析指标", "收益分析指标", "盈利能力指标"}},
    {"基金的资产负债表报告期", Item::None, {}},
    {"基金资产负债表", Item::Quarter, {"资产总计", "负债合计", "所有者权益合计"}},
    {"基金的利润表报告期", Item::None, {}},
    {"基金利润表", Item::Quarter, {"JJSR", "JJFY", "JSY", "JYYJ", "SYFP"}},
    {"基金的发起人报告期", Item::None, {}},
    {"基金发起人", Item::HalfYear, {"发起人名称", "法定代表人", "持有份额(亿份)", "占基金份额比例", "发起人简介"}},
    {"基金持仓调整报告期", Item::None, {}},
    {"基金持仓调整", Item::Quarter,
     {"证券代码", "证券简称", "变动类型", "增减变动(万股/张)", "增减幅度", "市值变动(万元)", "净值占比变动"}},
    {"基金的持仓报告期", Item::None, {}},
    {"基金的持仓", Item::Quarter,
     {"代码", "持仓名称", "市值(万元)", "占净值比例%", "持仓数(万股/张)", "占流通盘(A股)比例", "占总股本比例"}},
    {"基金的持仓该股的数量", Item::HeldStock, {"日期", "持仓数(万股/张)"}},
    {"资产的配置与调整报告期", Item::None, {}},
    {"资产配置与调整", Item::Quarter,
     {"项目", "占资产净值比例", "总值(万元)", "持仓变动", "占资产净值比例变动", "总值变动(万元)"}},
    {"基金的十大持有人报告期", Item::None, {}},
    {"基金的十大持有人Other", Item::HalfYear, {}},
    {"基金十大持有人", Item::HalfYear, {"排名", "持有人名称", "持有数量(份)", "持有比例", "备注"}},
    {"基金的十大持有人明细", Item::HalfYearAndRank, {"报告期", "排名", "持有数量(份)", "持有比例", "增减持数量(份)"}},
    {"基金公告", Item::None, {"ID", "标题", "日期"}},
    {"基金业绩预报", Item::None, {"ID", "标题", "公告类型", "日期", "媒体出处"}},
    {"资讯与评论", Item::None, {"ID", "标题", "日期"}},
    {"基金净值报告期", Item::None, {}},
    {"基金净值", Item::Year, {"截止日期", "单位净值(元)", "累计净值(元)"}},
    {"基金周净值", Item::None, {"截止日期", "累计净值(元)"}},
    {"基金月净值", Item::None, {"截止日期", "累计净值(元)"}},
    {"基金升贴水报告年度", Item::None, {}},
    {"基金升贴水", Item::Year, {"截止日期", "单位净值(元)", "市价(元)", "升贴水率", "升贴水值(元)"}},
    {"升贴水周净值", Item::None, {"截止日期", "单位净值(元)", "市价(元)"}},
    {"升贴水月净值", Item::None, {"截止日期", "单位净值(元)", "市价(元)"}},
};

// The latest report periods of a fund as its lists give them.
struct FundPeriods {
    // Taken from the holdings' period list and used for every quarterly kind, which works because
    // the quarterly lists are equal, as the report period test checks.
    QString quarter;
    QString halfYear;
    QString year;
    // The code in the first row of that quarter's holdings. Holdings are listed by falling value,
    // so it is the largest one.
    QString heldStock;
};

// The lists are newest first, so item 0 is the latest period. An empty list gives an empty string
// through value(0) instead of an access out of range.
FundPeriods latestPeriods(const QString& code)
{
    FundPeriods periods;
    periods.quarter = served({"基金的持仓报告期", code}).items().value(0);
    periods.halfYear = served({"基金的十大持有人报告期", code}).items().value(0);
    periods.year = served({"基金净值报告期", code}).items().value(0);
    // Needs periods.quarter from above, as the holdings are requested for that quarter.
    periods.heldStock = served({"基金的持仓", code, periods.quarter}).text(0, "代码");
    return periods;
}

// Turns a table row into a full key. For 510050 the kind with a half year and a rank becomes
// {kind, "510050", half year, "1"}, while a kind with Item::None stays at two parts.
QStringList keyOf(const KindCase& c, const QString& code, const FundPeriods& periods)
{
    QStringList key{QString::fromUtf8(c.kind), code};
    switch (c.item) {
    case Item::None: break;
    case Item::Quarter: key << periods.quarter; break;
    case Item::HalfYear: key << periods.halfYear; break;
    case Item::Year: key << periods.year; break;
    // The rank is text in the plain form "1"; the unknown-key test shows that "01" names no file.
    case Item::HalfYearAndRank: key << periods.halfYear << QStringLiteral("1"); break;
    case Item::HeldStock: key << periods.heldStock; break;
    }
    return key;
}

// Runs the whole table for each sample fund. The periods are read once a fund, since they are the
// same for all of its rows.
TEST(FundInfoFilesTest, EveryKindOfEveryFundHasTheFieldsItsPageReads)
{
    for (const QString& code : sampleFunds()) {
        const FundPeriods periods = latestPeriods(code);
        for (const KindCase& c : kindCases) {
            const QStringList key = keyOf(c, code, periods);
            SCOPED_TRACE(infoPath(key).toStdString());
            const Packet packet = served(key);
            // Stops the test on a packet without fields, which is also what served hands back for
            // a missing file; every field check after it would only repeat that failure.
            ASSERT_FALSE(packet.fieldNames().isEmpty());
            for (const QString& field : c.fields) {
                EXPECT_TRUE(packet.fieldNames().contains(field)) << field.toStdString();
            }
            // A fund may have paid no dividend, so this one kind may have no rows. The string_view
            // makes the comparison go by characters; two const char pointers would be compared by
            // address.
            if (c.kind != std::string_view("基金分红")) {
                EXPECT_GT(packet.rows(), 0);
            }
        }
    }
}

// Checks the period lists against each other and the dates of several packets against the trading
// calendar. The other tests lean on the order and equality of the lists shown here.
TEST(FundInfoFilesTest, ReportPeriodsAreQuarterEndsNewestFirstAndEveryDateIsATradingDay)
{
    const TradingCalendar& calendar = filesMarket().calendar();
    for (const QString& code : sampleFunds()) {
        SCOPED_TRACE(code.toStdString());
        const QStringList quarters = served({"基金的持仓报告期", code}).items();
        ASSERT_GE(quarters.size(), 25);
        // The quarter that ends on 2024-06-30 is still running on the market's day, so the one
        // before it is the newest that can be reported.
        EXPECT_EQ(quarters.front(), QStringLiteral("2024-03-31"));
        for (qsizetype i = 0; i < quarters.size(); ++i) {
            EXPECT_TRUE(isQuarterEnd(Packet::fundDate(quarters[i]))) << quarters[i].toStdString();
            if (i > 0) {
                // Comparing text is enough, because dates written yyyy-MM-dd sort as the days do.
                // The strict comparison also rules out a period listed twice.
                EXPECT_LT(quarters[i], quarters[i - 1]);
            }
        }
        // All of these must equal the holdings' list, order included, so a period taken from one
        // of them is a valid key for the others.
        for (const char* kind : {"基金的财务指标报告期", "基金的资产负债表报告期", "基金的利润表报告期",
                                 "基金持仓调整报告期", "资产的配置与调整报告期"})
            EXPECT_EQ(served({kind, code}).items(), quarters) << kind;
        const QStringList halfYears = served({"基金的十大持有人报告期", code}).items();
        EXPECT_EQ(served({"基金的发起人报告期", code}).items(), halfYears);
        for (const QString& quarter : quarters) {
            // The half-year list has to hold exactly the quarters that end in month 6 or 12:
            // 2023-12-31 is in it, 2024-03-31 is not. The check runs over the quarters and so goes
            // both ways.
            EXPECT_EQ(halfYears.contains(quarter), Packet::fundDate(quarter).month() % 6 == 0);
        }

        // Checks one date field in every row: a trading day, and none later than the last day with
        // a net value. A packet without rows passes, which the dividends need.
        const auto expectTradingDays = [&](const Packet& packet, const char* field) {
            for (qsizetype row = 0; row < packet.rows(); ++row) {
                const QDate date = packet.date(row, field);
                EXPECT_TRUE(calendar.isTradingDay(date)) << field << " " << date.toString().toStdString();
                EXPECT_LE(date, LastNetValueDay);
            }
        };
        const Packet info = served({"基金基本信息", code});
        EXPECT_TRUE(calendar.isTradingDay(info.date(0, "上市日期")));
        EXPECT_EQ(info.text(0, "IsJRG"), u"0") << "read as a share's: no financial company";
        EXPECT_TRUE(calendar.isTradingDay(info.date(0, "成立日期")));
        const Packet dividends = served({"基金分红", code});
        expectTradingDays(dividends, "权证登记日");
        expectTradingDays(dividends, "除息登记日");
        expectTradingDays(served({"基金公告", code}), "日期");
        expectTradingDays(served({"资讯与评论", code}), "日期");
        expectTradingDays(served({"基金周净值", code}), "截止日期");
        expectTradingDays(served({"升贴水月净值", code}), "截止日期");
    }
}

// Rebuilds each fund's closes from the market and holds the net value and premium packets against
// them, first day by day for two years, then at the points of the weekly and monthly lines.
TEST(FundInfoFilesTest, NetValuesAndPremiumsAgreeWithTheFundsPricesInTheMarket)
{
    for (const QString& code : sampleFunds()) {
        SCOPED_TRACE(code.toStdString());
        const Security& fund = fundOf(code);
        // Closes in yuan by day. A fund's bar holds thousandths, so a close of 2456 is 2.456; a
        // stock's bar, in the holdings test, holds hundredths.
        QHash<QDate, double> closes;
        for (const DayBar& bar :
             DayHistory::make(fund, LastNetValueDay, filesMarket().seed(), filesMarket().calendar()).days()) {
            // Suspended days are left out, so the later check that closes has the date also shows
            // that no net value is given for a day without trading.
            if (!bar.suspended)
                closes.insert(bar.date, double(bar.close) / 1000);
        }
        const QStringList years = served({"基金净值报告期", code}).items();
        ASSERT_FALSE(years.isEmpty());
        EXPECT_EQ(years.front(), QStringLiteral("2024"));
        EXPECT_EQ(served({"基金升贴水报告年度", code}).items(), years);

        QHash<QDate, double> unitValues;
        // Only the newest and the oldest year are read. For a fund with a single year both are the
        // same, and the second pass just writes the same values again.
        for (const QString& year : {years.front(), years.back()}) {
            const Packet values = served({"基金净值", code, year});
            const Packet premiums = served({"基金升贴水", code, year});
            // The two packets are read side by side with one row index, so they must be equally
            // long before the loop begins.
            ASSERT_EQ(values.rows(), premiums.rows());
            for (qsizetype row = 0; row < values.rows(); ++row) {
                const QDate date = values.date(row, "截止日期");
                ASSERT_EQ(premiums.date(row, "截止日期"), date);
                ASSERT_TRUE(closes.contains(date)) << date.toString().toStdString();
                EXPECT_EQ(date.year(), year.toInt());
                if (row > 0) {
                    EXPECT_LT(date, values.date(row - 1, "截止日期"));
                }
                const double unit = values.number(row, "单位净值(元)");
                const double price = premiums.number(row, "市价(元)");
                EXPECT_DOUBLE_EQ(price, closes.value(date));
                EXPECT_DOUBLE_EQ(premiums.number(row, "单位净值(元)"), unit);
                // The premium is price less net value, and its rate is a percentage of the net
                // value. With a net value of 2.000 and a price of 2.010 the premium is 0.010 and
                // the rate 0.5, and 2.000 * (1 + 0.5 / 100) gives the price again. The tolerance
                // of the rate check grows with the price.
                EXPECT_NEAR(premiums.number(row, "升贴水值(元)"), price - unit, 1e-9);
                EXPECT_NEAR(unit * (1 + premiums.number(row, "升贴水率") / 100), price, 1e-6 * price);
                EXPECT_GE(values.number(row, "累计净值(元)"), unit);
                unitValues.insert(date, unit);
            }
        }
        // The newest net value is that of the 13th, or of the 12th when the fund was suspended on
        // the 13th and so has no close for it.
        EXPECT_EQ(served({"基金净值", code, years.front()}).date(0, "截止日期"),
                  closes.contains(LastNetValueDay) ? LastNetValueDay : QDate(2024, 6, 12));
        for (const char* kind : {"基金周净值", "升贴水周净值", "升贴水月净值"}) {
            const Packet line = served({kind, code});
            for (qsizetype row = 0; row < line.rows(); ++row) {
                const QDate date = line.date(row, "截止日期");
                // The lines may reach into years that were not read above, so a unit value is
                // compared only where its day is known.
                if (unitValues.contains(date)) {
                    EXPECT_DOUBLE_EQ(line.number(row, "单位净值(元)"), unitValues.value(date)) << kind;
                }
                // Not every line has a market price. The closes cover the fund's whole history, so
                // no lookup guard is needed: a day without a close would give 0 and fail.
                if (line.fieldNames().contains(QStringLiteral("市价(元)"))) {
                    EXPECT_DOUBLE_EQ(line.number(row, "市价(元)"), closes.value(date)) << kind;
                }
            }
        }
        // The weekly line runs oldest first, unlike the yearly table, so its last row is compared
        // with the table's first.
        const Packet weeks = served({"基金周净值", code});
        EXPECT_EQ(weeks.rows(), 52);
        EXPECT_EQ(weeks.date(weeks.rows() - 1, "截止日期"), served({"基金净值", code, years.front()}).date(0, "截止日期"));
    }
}

// Follows one quarter's holdings through the packets built on them: each stock against the market,
// the total against the allocation, the allocation against the balance sheet, and the list against
// the changes and the history of one stock.
TEST(FundInfoFilesTest, HoldingsAreSharesOfTheMarketAndAddUpToTheAllocationAndTheBalanceSheet)
{
    const Market& market = filesMarket();
    for (const QString& code : sampleFunds()) {
        const QString quarter = latestPeriods(code).quarter;
        SCOPED_TRACE(code.toStdString() + " " + quarter.toStdString());
        const Packet holdings = served({"基金的持仓", code, quarter});
        const Packet allocation = served({"资产配置与调整", code, quarter});
        const Packet balance = served({"基金资产负债表", code, quarter});
        const Packet indicators = served({"基金财务指标", code, quarter});
        ASSERT_GE(holdings.rows(), 12);
        // Notes whether some holding shows a bare "%" with no number. At least one must, and the
        // largest holding must not, so that both forms of the field are met.
        bool percentOnly = false;
        for (qsizetype row = 0; row < holdings.rows(); ++row) {
            const Security* stock = infoCompany(market, holdings.text(row, "代码"));
            // Has to stop the test, since the stock is dereferenced on the following lines.
            ASSERT_NE(stock, nullptr);
            EXPECT_TRUE(market_type::isAShare(stock->marketType));
            EXPECT_EQ(holdings.text(row, "持仓名称"), stock->name);
            if (row > 0) {
                EXPECT_LE(holdings.number(row, "市值(万元)"), holdings.number(row - 1, "市值(万元)"));
            }
            const QString circulationShare = holdings.text(row, "占流通盘(A股)比例");
            percentOnly = percentOnly || circulationShare == u"%";
            if (circulationShare != u"%") {
                // No fund holds more than a part of a company.
                EXPECT_GT(circulationShare.chopped(1).toDouble(), 0);
                EXPECT_LT(circulationShare.chopped(1).toDouble(), 50);
            }
            // The shares are worth the value at the stock's close of the quarter's last trading day.
            const std::vector<DayBar> days =
                DayHistory::make(*stock, Packet::fundDate(quarter), market.seed(), market.calendar()).days();
            // The history ends at the quarter's end, so its last bar is the one wanted. A stock's
            // close is in hundredths: 1052 is 10.52 yuan.
            const double close = double(days.back().close) / 100;
            // Ten thousands of shares times yuan gives ten thousands of yuan, so no factor is
            // needed. The tolerance is the worth of one share: 1/10,000 of the quantity's unit,
            // times the close.
            EXPECT_NEAR(holdings.number(row, "持仓数(万股/张)") * close, holdings.number(row, "市值(万元)"),
                        close / 10'000);
        }
        EXPECT_TRUE(percentOnly);
        EXPECT_NE(holdings.text(0, "占流通盘(A股)比例"), QStringLiteral("%"));

        // The checks below read the allocation by row number, with the stocks in row 0, so the
        // count and the first name are settled here.
        ASSERT_EQ(allocation.rows(), 4);
        EXPECT_EQ(allocation.text(0, "项目"), QStringLiteral("股票"));
        EXPECT_NEAR(allocation.sum("占资产净值比例"), 100, 1e-9);
        EXPECT_NEAR(allocation.number(0, "总值(万元)"), holdings.sum("市值(万元)"), 1e-4);
        // The tolerance allows 0.01 for each holding, as for percentages rounded one by one:
        // twelve holdings may be 0.12 apart in all.
        EXPECT_NEAR(allocation.number(0, "占资产净值比例"), holdings.sum("占净值比例%"), 0.01 * double(holdings.rows()));
        // In yuan, while the allocation's values are in ten thousands of yuan; hence the factor of
        // 10,000 in the comparisons that follow.
        const double netAssets = balance.number(0, "所有者权益合计");
        EXPECT_NEAR(allocation.sum("总值(万元)") * 10'000, netAssets, 0.01);
        EXPECT_NEAR(indicators.number(0, "基金资产净值(元)"), netAssets, 0.01);
        EXPECT_NEAR(balance.number(0, "股票投资"), allocation.number(0, "总值(万元)") * 10'000, 0.01);

        double assets = 0;
        double liabilities = 0;
        // The balance sheet is summed by the position of its fields: everything before 资产总计 is an
        // asset, everything between it and 负债合计 a liability. A field put anywhere in those
        // stretches enters the sum, so a new one must be an item of its group and must not be a
        // subtotal.
        const QStringList names = balance.fieldNames();
        const qsizetype assetsTotal = names.indexOf(QStringLiteral("资产总计"));
        const qsizetype liabilitiesTotal = names.indexOf(QStringLiteral("负债合计"));
        for (qsizetype i = 0; i < assetsTotal; ++i)
            assets += balance.number(0, names[i]);
        for (qsizetype i = assetsTotal + 1; i < liabilitiesTotal; ++i)
            liabilities += balance.number(0, names[i]);
        EXPECT_NEAR(assets, balance.number(0, "资产总计"), 0.01);
        EXPECT_NEAR(liabilities, balance.number(0, "负债合计"), 0.01);
        EXPECT_NEAR(balance.number(0, "实收基金") + balance.number(0, "未分配利润"), netAssets, 0.01);
        EXPECT_NEAR(balance.number(0, "资产总计") - balance.number(0, "负债合计"), netAssets, 0.01);
        EXPECT_NEAR(balance.number(0, "负债和所有者权益总计"), balance.number(0, "资产总计"), 0.01);

        // Every holding is in the changes, and its quantity in its history of the quarters.
        QSet<QString> kept;
        const Packet changes = served({"基金持仓调整", code, quarter});
        for (qsizetype row = 0; row < changes.rows(); ++row) {
            // Positions sold off completely are listed among the changes but are no longer held,
            // so they are left out before the two sets are compared.
            if (changes.text(row, "变动类型") != u"清仓")
                kept.insert(changes.text(row, "证券代码"));
        }
        QSet<QString> held;
        for (qsizetype row = 0; row < holdings.rows(); ++row)
            held.insert(holdings.text(row, "代码"));
        // Equal sets mean that no holding lacks its change and that no kept change lacks its
        // holding. The order of the two lists doesn't matter here.
        EXPECT_EQ(kept, held);
        // Requested by fund and stock, with no quarter in the key. The history runs oldest first,
        // so its last row is the latest quarter and must repeat the quantity of the first holding.
        const Packet history = served({"基金的持仓该股的数量", code, holdings.text(0, "代码")});
        ASSERT_GT(history.rows(), 0);
        EXPECT_EQ(history.date(history.rows() - 1, "日期"), Packet::fundDate(quarter));
        EXPECT_DOUBLE_EQ(history.number(history.rows() - 1, "持仓数(万股/张)"), holdings.number(0, "持仓数(万股/张)"));
    }
}

// Goes through every listed quarter, where the test above takes only the latest. The percentages
// must add up to 100 to within floating point, which shares rounded one by one could miss, as with
// 99.99 or 100.01.
TEST(FundInfoFilesTest, EveryQuartersAllocationAddsUpToTheNetAssets)
{
    for (const QString& code : sampleFunds()) {
        for (const QString& quarter : served({"资产的配置与调整报告期", code}).items()) {
            SCOPED_TRACE(code.toStdString() + " " + quarter.toStdString());
            const Packet allocation = served({"资产配置与调整", code, quarter});
            EXPECT_DOUBLE_EQ(allocation.sum("占资产净值比例"), 100);
            EXPECT_NEAR(allocation.sum("总值(万元)") * 10'000,
                        served({"基金资产负债表", code, quarter}).number(0, "所有者权益合计"), 0.01);
        }
    }
}

// Follows the profit statement from its income down to the undistributed profit of the balance
// sheet, then compares the indicator page with the net values, for the newest and the oldest
// quarter.
TEST(FundInfoFilesTest, TheStatementsAddUpAndAgreeWithTheNetValues)
{
    for (const QString& code : sampleFunds()) {
        const QStringList quarters = served({"基金的利润表报告期", code}).items();
        for (const QString& quarter : {quarters.front(), quarters.back()}) {
            SCOPED_TRACE(code.toStdString() + " " + quarter.toStdString());
            const Packet profit = served({"基金利润表", code, quarter});
            const auto item = [&](const char* name) { return profit.number(0, name); };
            // The lines build on one another. With JJSR 500 and JJFY 100, JSY is 400; WSXLD of -50
            // makes JYYJ 350; QCWFPSY of 1000 makes SYFP 1400; and BQYFPSY of 200 leaves QMWFPSY
            // 1200, which the balance sheet must show too.
            EXPECT_NEAR(item("JJSR"), item("GPCJSR") + item("ZQCJSR") + item("GXSR") + item("ZQLXSR") + item("CKLXSR")
                                          + item("QTSR"),
                        0.01);
            EXPECT_NEAR(item("JJFY"), item("GLRBC") + item("TGFY") + item("XSFWF") + item("JYFY") + item("QTFY"), 0.01);
            EXPECT_NEAR(item("JSY"), item("JJSR") - item("JJFY"), 0.01);
            EXPECT_NEAR(item("JYYJ"), item("JSY") + item("WSXLD"), 0.01);
            EXPECT_NEAR(item("SYFP"), item("QCWFPSY") + item("JSY"), 0.01);
            EXPECT_NEAR(item("QMWFPSY"), item("SYFP") - item("BQYFPSY"), 0.01);
            EXPECT_NEAR(item("QMWFPSY"), served({"基金资产负债表", code, quarter}).number(0, "未分配利润"), 0.01);

            const Packet indicators = served({"基金财务指标", code, quarter});
            const QDate period = Packet::fundDate(quarter);
            const Packet year = served({"基金净值", code, QString::number(period.year())});
            // A quarter's end need not be a trading day. The year's rows are newest first, so
            // skipping those after the period stops at the last net value on or before it.
            // Reaching the end means that the year has none, and the assert stops before such a
            // row is read.
            qsizetype last = 0;
            while (last < year.rows() && year.date(last, "截止日期") > period)
                ++last;
            ASSERT_LT(last, year.rows());
            EXPECT_DOUBLE_EQ(indicators.number(0, "单位净值(元)"), year.number(last, "单位净值(元)"));
            EXPECT_DOUBLE_EQ(indicators.number(0, "累计净值(元)"), year.number(last, "累计净值(元)"));
            EXPECT_NEAR(indicators.number(0, "经营业绩(元)"), item("JYYJ"), 0.01);

            // The groups of the indicator page: each group field leads its group's fields.
            const QStringList names = indicators.fieldNames();
            // The sizes count the group field itself, so the five groups cover 7 + 6 + 8 + 11 + 9
            // = 41 fields. A field added to the page needs its group's size raised here.
            const std::pair<const char*, qsizetype> groups[] = {
                {"基金单位指标", 7}, {"资产状况指标", 6}, {"费用分析指标", 8}, {"收益分析指标", 11}, {"盈利能力指标", 9}};
            qsizetype at = 0;
            for (const auto& [group, size] : groups) {
                ASSERT_EQ(names.value(at), QString::fromUtf8(group));
                for (qsizetype i = at + 1; i < at + size; ++i) {
                    // No other group may begin inside this one; together with the check of the
                    // first name this pins where each group starts.
                    EXPECT_FALSE(names[i].contains(u"指标")) << names[i].toStdString();
                }
                at += size;
            }
            // After the last group the position must be the end of the packet, so no field is left
            // over outside the groups.
            EXPECT_EQ(at, names.size());
        }
    }
}

// Takes every half year of a fund and compares three views of its units: the holder structure, the
// ten largest holders with their summary, and the history of the first holder.
TEST(FundInfoFilesTest, TheTopTenHoldersAreOrderedAndTheUnitsAddUp)
{
    for (const QString& code : sampleFunds()) {
        SCOPED_TRACE(code.toStdString());
        const QStringList halfYears = served({"基金的十大持有人报告期", code}).items();
        const Packet structure = served({"基金份额结构", code});
        // One structure row for each half year, in the same order, since the loop uses the row as
        // the index into halfYears.
        ASSERT_EQ(structure.rows(), halfYears.size());
        for (qsizetype row = 0; row < structure.rows(); ++row) {
            // The total is in ten thousands of units and the holdings in units: 12.5 here means
            // 125,000.
            const double units = structure.number(row, "总份额(万份)") * 10'000;
            EXPECT_EQ(structure.date(row, "报告期"), Packet::fundDate(halfYears[row]));
            EXPECT_NEAR(structure.number(row, "机构持有份额(份)") + structure.number(row, "个人持有份额(份)"), units, 0.5);
            // These proportions are fractions that add up to 1, while the allocation page gives
            // percentages that add up to 100.
            EXPECT_NEAR(structure.number(row, "机构持有比例") + structure.number(row, "个人持有比例"), 1, 1e-9);
            // The average may be off by 0.01 unit, and multiplying by the holders multiplies that
            // too: with 1,000 holders the products may differ by 10 units.
            EXPECT_NEAR(structure.number(row, "户均持有份额(份)") * structure.number(row, "持有人户数(户)"), units,
                        0.01 * structure.number(row, "持有人户数(户)"));

            const Packet holders = served({"基金十大持有人", code, halfYears[row]});
            const Packet summary = served({"基金的十大持有人Other", code, halfYears[row]});
            ASSERT_GT(holders.rows(), 0);
            EXPECT_LE(holders.rows(), 10);
            for (qsizetype rank = 0; rank < holders.rows(); ++rank) {
                EXPECT_EQ(holders.number(rank, "排名"), double(rank + 1));
                if (rank > 0) {
                    EXPECT_LE(holders.number(rank, "持有数量(份)"), holders.number(rank - 1, "持有数量(份)"));
                }
                EXPECT_NEAR(holders.number(rank, "持有比例"), holders.number(rank, "持有数量(份)") / units, 1e-6);
            }
            EXPECT_LT(holders.sum("持有比例"), 1);
            // The ten largest together may not hold more than the institutions' part of the units.
            EXPECT_LE(holders.sum("持有数量(份)"), structure.number(row, "机构持有份额(份)"));
            EXPECT_NEAR(summary.number(0, "前十大持有人持有份额(份)"), holders.sum("持有数量(份)"), 0.5);

            // This history runs newest first, starting at the half year in the key, so row 0 must
            // repeat the first holder of that half year's list.
            const Packet history = served({"基金的十大持有人明细", code, halfYears[row], QStringLiteral("1")});
            ASSERT_GT(history.rows(), 0);
            EXPECT_EQ(history.date(0, "报告期"), Packet::fundDate(halfYears[row]));
            EXPECT_EQ(history.number(0, "排名"), 1);
            EXPECT_DOUBLE_EQ(history.number(0, "持有数量(份)"), holders.number(0, "持有数量(份)"));
        }
    }
}

// Takes the ids out of a fund's three article lists and requests details with them, leaving the
// fund's code out of the key.
TEST(FundInfoFilesTest, EveryListedArticleIsServedByItsIdAlone)
{
    const TradingCalendar& calendar = filesMarket().calendar();
    for (const QString& code : sampleFunds()) {
        SCOPED_TRACE(code.toStdString());
        const Packet announcements = served({"基金公告", code});
        const Packet reports = served({"基金业绩预报", code});
        const Packet news = served({"资讯与评论", code});
        // Filled before the last loop of the test, which uses it to tell which announcements are
        // results reports.
        QSet<QString> reportIds;
        for (qsizetype row = 0; row < reports.rows(); ++row) {
            reportIds.insert(reports.text(row, "ID"));
            EXPECT_TRUE(QStringList({"季度报告", "半年度报告", "年度报告"}).contains(reports.text(row, "公告类型")));
        }
        // The packets go in by pointer, so pairing each list with its detail kind copies none of
        // them.
        for (const auto& [list, detail] : {std::pair(&announcements, "基金公告明细"), std::pair(&reports, "基金业绩预报明细"),
                                           std::pair(&news, "资讯与评论明细")}) {
            ASSERT_GT(list->rows(), 0) << detail;
            for (qsizetype row = 0; row < list->rows(); ++row) {
                const QString id = list->text(row, "ID");
                // The id begins with the fund's code, so a request that holds nothing but the id
                // still tells which fund is meant.
                EXPECT_TRUE(id.startsWith(code)) << id.toStdString();
                EXPECT_TRUE(list->text(row, "标题").startsWith(u"[模拟]"));
                EXPECT_TRUE(calendar.isTradingDay(list->date(row, "日期")));
                if (row > 0) {
                    // Newest first, but several articles may share a day, so equal dates are
                    // allowed.
                    EXPECT_LE(list->date(row, "日期"), list->date(row - 1, "日期"));
                }
            }
            const Packet first = served({detail, list->text(0, "ID")});
            EXPECT_TRUE(first.text(0, "content").contains(u"模拟")) << detail;
        }
        // Results reports are announcements; other announcements are no results report.
        for (qsizetype row = 0; row < announcements.rows(); ++row) {
            const QString id = announcements.text(row, "ID");
            // Every announcement's id is tried as a results report, and there must be a file
            // exactly when the reports' list has that id. A report therefore has the same id in
            // both lists.
            EXPECT_EQ(ServedInfoFiles::shared().read(infoPath({"基金业绩预报明细", id})).has_value(),
                      reportIds.contains(id))
                << id.toStdString();
        }
    }
}

// Each key is a wrong variant of a request, such as a code of another kind, a period not listed, a
// part too many or an altered id, and none may be answered.
TEST(FundInfoFilesTest, AnUnknownFundPeriodOrItemIsNoFile)
{
    const FundPeriods periods = latestPeriods(QStringLiteral("510050"));
    const QString id = served({"基金公告", "510050"}).text(0, "ID");
    // Periods and ranks must be written exactly as the lists give them: a month of one digit, a
    // trailing space, a year of two digits or full-width digits names no file. The ids are tried
    // cut short, made longer and with another security's code in front.
    const QList<QStringList> keys{
        {"基金基本信息", "600000"},           // a share, no fund
        {"基金基本信息", "999999"},
        {"基金基本信息", "51005"},
        {"基金基本信息", "510050", "x"},      // an item too many
        {"基金的持仓", "510050"},             // an item too few
        {"基金的持仓", "510050", "2024-03-30"},  // no quarter end
        {"基金的持仓", "510050", "2024-06-30"},  // not reported yet
        {"基金的持仓", "510050", "2015-12-31"},  // before the fund
        {"基金的持仓", "510050", "2024-3-31"},
        {"基金财务指标", "510050", "2024-03-31 "},
        {"基金发起人", "510050", periods.quarter == "2024-03-31" ? "2024-03-31" : "2023-09-30"},  // no half year
        {"基金净值", "510050", "2015"},
        {"基金净值", "510050", "24"},
        {"基金净值", "510050", "２０２４"},
        {"基金升贴水", "510050", "2025"},
        {"基金的十大持有人明细", "510050", periods.halfYear, "0"},
        {"基金的十大持有人明细", "510050", periods.halfYear, "11"},
        {"基金的十大持有人明细", "510050", periods.halfYear, "01"},
        {"基金的持仓该股的数量", "510050", "510050"},  // a fund, no share
        {"基金的持仓该股的数量", "510050", "900901"},  // a B share
        {"基金公告明细", id.left(15)},
        {"基金公告明细", "600000" + id.mid(6)},
        {"基金公告明细", id + "0"},
        {"资讯与评论明细", "5100502024061399"},
        {"基金的持仓X", "510050", periods.quarter},
    };
    for (const QStringList& key : keys) {
        // Reads directly instead of through served, which would record a failure for the very
        // result that is wanted.
        EXPECT_FALSE(ServedInfoFiles::shared().read(infoPath(key)).has_value()) << infoPath(key).toStdString();
    }
}

// Compares a new instance with the shared one, which may have answered many other requests by now.
// Equal bytes show that a file doesn't depend on what was requested before it.
TEST(FundInfoFilesTest, AServerMakesTheSameBytesAgain)
{
    const ServedInfoFiles another;
    const QString quarter = latestPeriods(QStringLiteral("159915")).quarter;
    for (const QStringList& key : QList<QStringList>{{"基金的持仓", "159915", quarter}, {"基金公告", "159915"},
                                                     {"基金升贴水", "159915", "2023"}}) {
        const std::optional<QByteArray> first = ServedInfoFiles::shared().read(infoPath(key));
        // Without this, two missing files would compare as equal and the check below would pass
        // with nothing to compare.
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(another.read(infoPath(key)), first);
    }
}

}  // namespace
