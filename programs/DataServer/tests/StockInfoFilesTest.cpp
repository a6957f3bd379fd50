/*
 * Checks the packets of company information that ServedInfoFiles hands out, by path, for shares of
 * a shared test market. The tests build a path from a kind and a share's code, decode the packet
 * with infoPacket and read cells by field name with infoCell. They compare these with other
 * packets or with values worked out straight from the market by companyAccounts, capitalChanges,
 * reportedAccounts and newsTreeFile. List rows carry IDs that lead to detail packets, so many
 * tests walk from list to detail. The shares come from a fixed sample or from that sample plus a
 * wider spread, and the expected values belong to one day, InfoDay.
 */
#include "DataServer/stockinfo/CapitalChanges.h"
#include "DataServer/stockinfo/CompanyProfile.h"
#include "DataServer/stockinfo/CompanyTimeline.h"

#include "ContentReads.h"
#include "FilesMarket.h"
#include "ServedInfoFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Boards.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/newsfiles/NewsFiles.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"
#include "classlib/Paths.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// Expected accounts, capital and publication limits are worked out for this day, so it has to be
// the day the served files show. Moving one without the other breaks most comparisons below.
const QDate InfoDay = Friday;

const Market& infoMarket()
{
    return filesMarket();
}

// A served packet, decoded; empty (and a failure) when there is no such file.
classlib::DataPacket infoPacket(const QString& path)
{
    // Callers give the path without its extension, which is added here. A test that expects no
    // file has to call read itself, since a missing file counts as a failure in this helper.
    const std::optional<QByteArray> bytes = ServedInfoFiles::shared().read(path + QStringLiteral(".dat"));
    EXPECT_TRUE(bytes) << "no file " << path.toStdString();
    return bytes ? classlib::readDataPacket(*bytes) : classlib::DataPacket{};
}

QStringList infoFieldNames(const classlib::DataPacket& packet)
{
    QStringList names;
    for (const classlib::FieldDef& field : packet.fields)
        names << field.name;
    return names;
}

// A missing column is a failure, while a row past the end just gives a null QVariant, which reads
// as an empty string or zero. Tests that depend on a row being there therefore assert the row
// count first.
QVariant infoCell(const classlib::DataPacket& packet, std::size_t row, const QString& field)
{
    // indexOf gives -1 for an unknown name, so the column is tested again below before it is used
    // as an index.
    const qsizetype column = infoFieldNames(packet).indexOf(field);
    EXPECT_GE(column, 0) << field.toStdString();
    return column < 0 || row >= packet.rows.size() ? QVariant() : packet.rows[row].value(column);
}

// A Delphi date-time counts days from 1899-12-30 with the time of day as the fraction: 45000.75 is
// 18:00 on 2023-03-15, and this returns the 15th.
QDate infoDayOf(const QVariant& storedDateTime)
{
    return classlib::fromDelphiDateTime(storedDateTime.toDouble()).date();
}

// The code has to belong to a company of the market, because the result is a reference into the
// market's own securities.
const Security& infoShare(const char16_t* code)
{
    const Security* security = infoCompany(infoMarket(), QStringView(code));
    EXPECT_NE(security, nullptr);
    return *security;
}

// Banks, insurers, brokers and others of both exchanges, A+H companies, a
// share under risk warning, B shares and a generated company.
std::vector<const Security*> infoSampleShares()
{
    std::vector<const Security*> shares;
    for (const char16_t* code : {u"600000", u"000001", u"601318", u"600030", u"600519", u"601398", u"300750",
                                 u"688981", u"600898", u"900901", u"200011"})
        shares.push_back(&infoShare(code));
    // The generated company is found by its flag, so the sample does not depend on which code it
    // was given. The market must hold at least one generated A share.
    const auto generated = std::ranges::find_if(infoMarket().universe().securities(), [](const Security& security) {
        return security.generated && market_type::isAShare(security.marketType);
    });
    shares.push_back(&*generated);
    return shares;
}

// The company must have accounts on the day, as the result is dereferenced without a test.
CompanyAccounts infoAccountsOn(const Security& company, QDate day)
{
    return *companyAccounts(infoMarket(), company, day);
}

// One kind of list with the columns it must have. The list's fields may stand anywhere in the
// packet, but detailFields must be the first columns of the detail, in this order.
struct InfoKindCase {
    const char16_t* list;    // the list's path, %1 the code
    QStringList fields;
    const char16_t* detail;  // the kind of its details by ID, or null
    QStringList detailFields;
};

// Every path here takes the share's code alone, so the results summary appears with its period
// written out, for the first and the last of the four. The capital structure is the one detail
// that is a table of nodes instead of a text; the next test but one recognises it by its first
// field, NextID.
const InfoKindCase infoKindCases[] = {
    {u"股票基本信息\\%1", {"证券简称", "上市日期", "IsJRG"}, nullptr, {}},
    {u"公司资讯\\%1", {"ID", "标题", "媒体", "作者", "发布日期"}, u"公司资讯明细", {"内容"}},
    {u"公司评论\\%1", {"ID", "标题", "媒体", "作者", "发布日期"}, u"公司评论明细", {"内容"}},
    {u"公司公告\\%1", {"ID", "公告标题", "发布机构", "公告类型", "公告日期", "公告原文存放路径"}, u"公司公告明细", {"内容"}},
    {u"业绩预报\\%1", {"ID", "业绩预计类型", "业绩预计结果说明", "业绩预报原因", "信息发布日期", "媒体"}, u"业绩预报明细",
     {"content"}},
    {u"季报中报年报\\%1", {"ID", "标题", "媒体", "发布日期"}, u"季报中报年报明细", {"内容"}},
    {u"股本结构变化列表\\%1", {"ID", "变动日期", "信息来源", "变更原因", "流通A股", "B股", "H股", "总股本"},
     u"股本结构变化列表明细", {"NextID", "FatherID", "项目", "股本数量", "总股本数量"}},
    {u"发行新股与配股\\%1", {"ID", "标题", "类型", "日期", "公告原文存放路径"}, u"发行新股与配股内容", {"内容"}},
    {u"业绩简报\\%1\\1", {"报告期", "每股收益(单位：元)", "当年累计净利润完成情况", "当期完成的净利润"}, nullptr, {}},
    {u"业绩简报\\%1\\4", {"报告期", "每股收益(单位：元)", "当年累计净利润完成情况", "当期完成的净利润"}, nullptr, {}},
    {u"GSGK\\JBXX\\%1", {"公司名称", "上市日期", "成立日期", "注册资本(万元)", "法定代表人", "所属行业", "主营业务", "公司简介"},
     nullptr, {}},
    {u"GSGK\\ZQGK\\%1", {"证券代码", "证券简称", "总股本(万股)", "流通A股(万股)", "每股收益(元)", "主营业务", "公司简介"},
     nullptr, {}},
    {u"GSGK\\SFGK\\%1", {"发行价格(元)", "发行数量(万股)", "主承销商", "上市首日开盘价(元)", "主营业务", "公司简介"},
     nullptr, {}},
};

TEST(StockInfoFilesTest, EveryKindHasItsFieldsForAAndBShares)
{
    for (const Security* company : infoSampleShares()) {
        for (const InfoKindCase& c : infoKindCases) {
            // For 600000 the first case becomes 股票基本信息\600000, to which infoPacket adds .dat.
            const QString path = QString::fromUtf16(c.list).arg(company->code);
            SCOPED_TRACE(path.toStdString());
            const classlib::DataPacket packet = infoPacket(path);
            for (const QString& field : c.fields)
                EXPECT_TRUE(infoFieldNames(packet).contains(field)) << field.toStdString();
            // The row loop below needs this: with no rows, size() - 1 would wrap round to a huge
            // index. A failed ASSERT ends the whole test, so later companies and kinds are then
            // not looked at.
            ASSERT_FALSE(packet.rows.empty());
            if (!c.detail)
                continue;
            // The newest and the oldest entry stand for the list; with a single row the same
            // detail is read twice.
            for (std::size_t row : {std::size_t(0), packet.rows.size() - 1}) {
                const QString id = infoCell(packet, row, QStringLiteral("ID")).toString();
                // The ID becomes a component of the detail's path, so it must not hold anything a
                // path would treat specially.
                EXPECT_TRUE(classlib::isPlainPathComponent(id)) << id.toStdString();
                const classlib::DataPacket detail = infoPacket(QString::fromUtf16(c.detail) + u'\\' + id);
                // Just the leading columns are compared, so a detail may carry more after them.
                EXPECT_EQ(infoFieldNames(detail).mid(0, c.detailFields.size()), c.detailFields);
                ASSERT_FALSE(detail.rows.empty());
            }
        }
    }
}

// Details of articles are read by position: column 0 is the text, column 1 repeats the list's ID
// and column 2 repeats its title.
TEST(StockInfoFilesTest, ArticleDetailsHoldTheTextTitledAsTheList)
{
    const Security& company = infoShare(u"600519");
    for (const InfoKindCase& c : infoKindCases) {
        // The test for a null detail must come first, because such a case has an empty
        // detailFields with no first element.
        if (!c.detail || c.detailFields.first() == u"NextID")
            continue;
        const classlib::DataPacket list = infoPacket(QString::fromUtf16(c.list).arg(company.code));
        SCOPED_TRACE(QString::fromUtf16(c.list).toStdString());
        const QStringList fields = infoFieldNames(list);
        // Announcements name their title column differently. A list with neither column ends up
        // with the second name, and the contains test below then leaves out the title checks.
        const QString title = fields.contains(QStringLiteral("标题")) ? QStringLiteral("标题") : QStringLiteral("公告标题");
        for (std::size_t row = 0; row < list.rows.size(); ++row) {
            const QString id = infoCell(list, row, QStringLiteral("ID")).toString();
            const classlib::DataPacket detail = infoPacket(QString::fromUtf16(c.detail) + u'\\' + id);
            ASSERT_FALSE(detail.rows.empty());
            EXPECT_TRUE(detail.rows[0].value(0).toString().contains(QStringLiteral("模拟"))) << id.toStdString();
            EXPECT_EQ(detail.rows[0].value(1).toString(), id);
            if (fields.contains(title)) {
                EXPECT_EQ(detail.rows[0].value(2).toString(), infoCell(list, row, title).toString());
                EXPECT_TRUE(infoCell(list, row, title).toString().startsWith(QStringLiteral("[模拟]")));
            }
        }
    }
}

TEST(StockInfoFilesTest, UnknownCodesIdsDatesAndPeriodsAreNoFile)
{
    // IDs start with the six-digit code, followed by a date: 6000002099010100 is share 600000 on
    // 2099-01-01 with two more digits. The cases spoil one part at a time, such as the share, the
    // date, the period or the number of path components. For the results summary 1 to 4 are the
    // valid periods, so 0 and 5 lie just outside, and 11 makes sure that a valid first digit is
    // not enough.
    const char16_t* paths[] = {
        u"股票基本信息\\999999.dat",           // no such share
        u"股票基本信息\\510050.dat",           // a fund
        u"公司资讯\\000300.dat",               // an index of Shanghai, no share
        u"公司资讯\\600000\\1.dat",            // one item too many
        u"公司资讯明细\\600000.dat",           // a code without an item
        u"公司资讯明细\\6000000000000000.dat", // a day that is none
        u"公司资讯明细\\6000002099010100.dat", // a day to come
        u"公司资讯明细\\9999992024061000.dat",
        u"公司公告明细\\600000abc.dat",
        u"季报中报年报明细\\60000020240415.dat", // not a quarter's end
        u"季报中报年报明细\\60000020240630.dat", // a quarter not yet reported on the Friday
        u"季报中报年报明细\\60000020150930.dat", // reported before the listing
        u"业绩预报明细\\60000020240930.dat",     // forecast in October
        u"发行新股与配股内容\\60000020160104.dat",
        u"股本结构变化列表明细\\60000020240106.dat", // a Saturday
        u"股本结构变化列表明细\\600000.dat",
        u"业绩简报\\600000\\0.dat",
        u"业绩简报\\600000\\5.dat",
        u"业绩简报\\600000\\11.dat",
        u"业绩简报\\600000.dat",
        u"GSGK\\XXXX\\600000.dat",
        u"GSGK\\600000.dat",
        u"GSGK\\JBXX\\600000\\1.dat",
        u"GSGK\\JBXX\\000300.dat",
        u"无此类\\600000.dat",
    };
    // read is called directly because infoPacket would report the missing file as a failure.
    for (const char16_t* path : paths)
        EXPECT_FALSE(ServedInfoFiles::shared().read(QString::fromUtf16(path))) << QString::fromUtf16(path).toStdString();
}

TEST(StockInfoFilesTest, PathsAreCaseFoldedAndRefusedWhenNotPlain)
{
    // Both the directories and the extension differ in case from the paths used elsewhere.
    EXPECT_TRUE(ServedInfoFiles::shared().read(QStringLiteral("gsgk\\jbxx\\600000.DAT")));
    // Parent directories are refused at either depth, and a single space before an otherwise good
    // code is enough for a refusal.
    for (const char16_t* path : {u"GSGK\\..\\600000.dat", u"公司资讯明细\\..\\..\\x.dat", u"GSGK\\JBXX\\ 600000.dat"})
        EXPECT_FALSE(ServedInfoFiles::shared().read(QString::fromUtf16(path))) << QString::fromUtf16(path).toStdString();
}

// A second instance builds its packets separately from the shared one, so content that depended on
// unseeded randomness or on the order of earlier reads would show up as a difference.
TEST(StockInfoFilesTest, PacketsAreTheSameWhenMadeAgain)
{
    const ServedInfoFiles another;
    // Two absent files would compare equal as well; that these kinds exist for these shares is
    // established by EveryKindHasItsFieldsForAAndBShares.
    for (const char16_t* path : {u"GSGK\\SFGK\\600000.dat", u"股本结构变化列表\\000001.dat", u"公司公告\\900901.dat"})
        EXPECT_EQ(another.read(QString::fromUtf16(path)), ServedInfoFiles::shared().read(QString::fromUtf16(path)));
}

TEST(StockInfoFilesTest, BasicInformationMarksFinancialCompaniesByIndustry)
{
    for (const Security* company : infoSampleShares()) {
        const classlib::DataPacket packet = infoPacket(QStringLiteral("股票基本信息\\") + company->code);
        // The mark is expected to follow from the industry in the accounts, not from a list of
        // codes.
        const bool financial = isFinancialIndustry(infoAccountsOn(*company, InfoDay).industry);
        EXPECT_EQ(infoCell(packet, 0, QStringLiteral("IsJRG")).toString(), financial ? QStringLiteral("1") : QStringLiteral("0"))
            << company->code.toStdString();
        EXPECT_EQ(infoCell(packet, 0, QStringLiteral("证券简称")).toString(), company->name);
        // All sampled shares are expected to have the same listing day, which depends on the
        // calendar alone.
        EXPECT_EQ(infoDayOf(infoCell(packet, 0, QStringLiteral("上市日期"))), listingDay(infoMarket().calendar()));
    }
    // The loop above would still pass if isFinancialIndustry judged wrongly on both sides. These
    // fixed codes, four financial companies and one that is not, pin the result itself.
    for (const char16_t* code : {u"600000", u"601318", u"600030", u"000001"})
        EXPECT_EQ(infoCell(infoPacket(QStringLiteral("股票基本信息\\") + QString::fromUtf16(code)), 0, QStringLiteral("IsJRG")),
                  QVariant(QStringLiteral("1")));
    EXPECT_EQ(infoCell(infoPacket(QStringLiteral("股票基本信息\\600519")), 0, QStringLiteral("IsJRG")), QVariant(QStringLiteral("0")));
}

TEST(StockInfoFilesTest, ProfileFilesAgreeWithTheCompanyTables)
{
    for (const Security* company : infoSampleShares()) {
        SCOPED_TRACE(company->code.toStdString());
        const CompanyAccounts accounts = infoAccountsOn(*company, InfoDay);
        // capitalChanges puts the latest change last, the reverse of the served list, whose first
        // row is the latest.
        const ShareCapital capital = capitalChanges(infoMarket(), *company, InfoDay).back().capital;
        for (const char16_t* file : {u"JBXX", u"ZQGK", u"SFGK"}) {
            const classlib::DataPacket packet =
                infoPacket(QStringLiteral("GSGK\\") + QString::fromUtf16(file) + u'\\' + company->code);
            EXPECT_GE(packet.fields.size(), 12);
            ASSERT_EQ(packet.rows.size(), 1u);
            // The two long texts have to appear in all three files, with at least 60 characters
            // each.
            for (const char16_t* longField : {u"主营业务", u"公司简介"})
                EXPECT_GE(infoCell(packet, 0, QString::fromUtf16(longField)).toString().size(), 60);
        }
        const classlib::DataPacket facts = infoPacket(QStringLiteral("GSGK\\JBXX\\") + company->code);
        // The capital is stored as Currency, an integer of ten-thousandths. A company with
        // 1,234,567,800 shares of one yuan has a capital of 123,456.78 ten thousands of yuan,
        // stored as 1,234,567,800, so the raw value equals the number of shares.
        EXPECT_EQ(infoCell(facts, 0, QStringLiteral("注册资本(万元)")).toLongLong(), accounts.totalShares);
        EXPECT_EQ(infoCell(facts, 0, QStringLiteral("所属行业")).toString(), accounts.industry);
        EXPECT_LT(infoDayOf(infoCell(facts, 0, QStringLiteral("成立日期"))), listingDay(infoMarket().calendar()));
        // Ten thousands of shares as Currency: the shares themselves.
        const classlib::DataPacket overview = infoPacket(QStringLiteral("GSGK\\ZQGK\\") + company->code);
        EXPECT_EQ(infoCell(overview, 0, QStringLiteral("总股本(万股)")).toLongLong(), accounts.totalShares);
        EXPECT_EQ(infoCell(overview, 0, QStringLiteral("流通A股(万股)")).toLongLong(), accounts.circulatingAShares);
        EXPECT_EQ(infoCell(overview, 0, QStringLiteral("流通B股(万股)")).toLongLong(), accounts.circulatingBShares);
        EXPECT_EQ(infoCell(overview, 0, QStringLiteral("H股(万股)")).toLongLong(), capital.hShares);
        // Both sides are Currency integers, so they are compared exactly and without conversion:
        // 1.25 yuan is 12500 in each.
        EXPECT_EQ(infoCell(overview, 0, QStringLiteral("每股收益(元)")).toLongLong(), accounts.eps);
        EXPECT_EQ(infoCell(overview, 0, QStringLiteral("每股净资产(元)")).toLongLong(), accounts.netAssetPerShare);
        EXPECT_EQ(infoDayOf(infoCell(overview, 0, QStringLiteral("最新报告期"))), accounts.reportEnd);
        const classlib::DataPacket offering = infoPacket(QStringLiteral("GSGK\\SFGK\\") + company->code);
        const CompanyProfile profile = companyProfile(infoMarket(), *company);
        // The opening price must be positive, or no issue price could lie between zero and it as
        // the last two checks demand.
        EXPECT_GT(profile.firstOpen, 0);
        EXPECT_EQ(infoCell(offering, 0, QStringLiteral("上市首日开盘价(元)")).toLongLong(), profile.firstOpen);
        EXPECT_LT(infoCell(offering, 0, QStringLiteral("发行价格(元)")).toLongLong(), profile.firstOpen);
        EXPECT_GT(infoCell(offering, 0, QStringLiteral("发行价格(元)")).toLongLong(), 0);
    }
}

// One row of a capital structure, a tree stored as a flat table. A father of 0 marks a top node;
// otherwise it is the id of the parent. The total is repeated in the rows so that each share can
// be set against it.
struct InfoStructureNode {
    int id = 0;
    int father = 0;
    QString item;
    qint64 shares = 0;
    qint64 total = 0;
};

std::vector<InfoStructureNode> infoStructureNodes(const classlib::DataPacket& packet)
{
    std::vector<InfoStructureNode> nodes;
    // The packet's row order is kept, because expectInfoStructureAddsUp takes the first node for
    // the total.
    for (std::size_t row = 0; row < packet.rows.size(); ++row)
        nodes.push_back({infoCell(packet, row, QStringLiteral("NextID")).toInt(),
                         infoCell(packet, row, QStringLiteral("FatherID")).toInt(),
                         infoCell(packet, row, QStringLiteral("项目")).toString(),
                         infoCell(packet, row, QStringLiteral("股本数量")).toLongLong(),
                         infoCell(packet, row, QStringLiteral("总股本数量")).toLongLong()});
    return nodes;
}

// The first top node is the total; the other top nodes add up to it, and
// every node with children is the sum of its children.
void expectInfoStructureAddsUp(const std::vector<InfoStructureNode>& nodes, qint64 total)
{
    // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes[0].father, 0);
    EXPECT_EQ(nodes[0].item, QStringLiteral("总股本"));
    EXPECT_EQ(nodes[0].shares, total);
    qint64 topNodes = 0;
    // Node 0 is left out since it is a top node itself and would double the sum. With a total of
    // 100, top nodes of 60 and 40 pass, and children of 55 and 5 under the first one must give its
    // 60.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].total, total);
        EXPECT_GE(nodes[i].shares, 0);
        if (nodes[i].father == 0)
            topNodes += nodes[i].shares;
        qint64 children = 0;
        // Kept apart from the sum, because a sum of 0 does not tell a leaf from a parent. A leaf
        // with shares must not be compared with 0, while a parent whose children hold nothing
        // still has to be checked.
        bool hasChildren = false;
        for (const InfoStructureNode& child : nodes) {
            if (child.father == nodes[i].id) {
                children += child.shares;
                hasChildren = true;
            }
        }
        if (hasChildren) {
            EXPECT_EQ(children, nodes[i].shares) << nodes[i].item.toStdString();
        }
    }
    EXPECT_EQ(topNodes, total);
}

// Every thirtieth A or B share and the sample.
std::vector<const Security*> infoSpreadOfShares()
{
    std::vector<const Security*> shares = infoSampleShares();
    const std::vector<Security>& all = infoMarket().universe().securities();
    // The step runs over all securities, at indexes 0, 30, 60 and so on, and those that are not
    // companies are then dropped. A share of the sample can turn up again, which merely tests it
    // twice.
    for (std::size_t i = 0; i < all.size(); i += 30)
        if (infoCompany(infoMarket(), all[i].code) == &all[i])
            shares.push_back(&all[i]);
    return shares;
}

TEST(StockInfoFilesTest, CapitalStructuresAddUpAndTheLatestIsTheCompanyTablesCapital)
{
    const TradingCalendar& calendar = infoMarket().calendar();
    for (const Security* company : infoSpreadOfShares()) {
        SCOPED_TRACE(company->code.toStdString());
        const classlib::DataPacket changes = infoPacket(QStringLiteral("股本结构变化列表\\") + company->code);
        ASSERT_FALSE(changes.rows.empty());
        const CompanyAccounts accounts = infoAccountsOn(*company, InfoDay);
        // Row 0 is the newest change, so it must match the accounts of the day on show; the last
        // row is the listing.
        EXPECT_EQ(infoCell(changes, 0, QStringLiteral("总股本")).toLongLong(), accounts.totalShares);
        EXPECT_EQ(infoCell(changes, 0, QStringLiteral("流通A股")).toLongLong(), accounts.circulatingAShares);
        EXPECT_EQ(infoCell(changes, 0, QStringLiteral("B股")).toLongLong(), accounts.circulatingBShares);
        EXPECT_EQ(infoCell(changes, changes.rows.size() - 1, QStringLiteral("变更原因")).toString(), QStringLiteral("首发上市"));
        // Starting one day ahead lets the first change fall on InfoDay itself. The strict
        // comparison below then makes the dates fall from row to row, with no two changes on one
        // day.
        QDate later = InfoDay.addDays(1);
        for (std::size_t row = 0; row < changes.rows.size(); ++row) {
            const QDate day = infoDayOf(infoCell(changes, row, QStringLiteral("变动日期")));
            EXPECT_TRUE(calendar.isTradingDay(day)) << day.toString().toStdString();
            EXPECT_LT(day, later);
            later = day;
            const qint64 total = infoCell(changes, row, QStringLiteral("总股本")).toLongLong();
            const classlib::DataPacket structure =
                infoPacket(QStringLiteral("股本结构变化列表明细\\") + infoCell(changes, row, QStringLiteral("ID")).toString());
            const std::vector<InfoStructureNode> nodes = infoStructureNodes(structure);
            expectInfoStructureAddsUp(nodes, total);
            // Gives 0 for an item the structure does not have, so a company without B or H shares
            // may leave the node out as long as the list shows 0 for it.
            const auto shares = [&](const char16_t* item) {
                const auto node = std::ranges::find(nodes, QString::fromUtf16(item), &InfoStructureNode::item);
                return node == nodes.end() ? 0 : node->shares;
            };
            EXPECT_EQ(shares(u"流通A股"), infoCell(changes, row, QStringLiteral("流通A股")).toLongLong());
            EXPECT_EQ(shares(u"B股"), infoCell(changes, row, QStringLiteral("B股")).toLongLong());
            EXPECT_EQ(shares(u"H股"), infoCell(changes, row, QStringLiteral("H股")).toLongLong());
        }
    }
}

TEST(StockInfoFilesTest, OnlyCompaniesListedInHongKongHoldHShares)
{
    for (const Security* company : infoSpreadOfShares()) {
        const ShareCapital capital = capitalChanges(infoMarket(), *company, InfoDay).back().capital;
        const bool listedThere = infoMarket().ahPairs().byACodeNumber(company->codeNumber()) != nullptr;
        // The equality works both ways. With a total of 100 and 60 A shares, the other 40 must
        // include H shares if the company has an A+H pair, and none if it has not. A paired
        // company whose A and B shares make up the whole total must show no H shares either.
        EXPECT_EQ(capital.hShares > 0, listedThere && capital.total > capital.aShares + capital.bShares)
            << company->code.toStdString();
    }
}

TEST(StockInfoFilesTest, ResultsSummaryAgreesWithTheReportedAccountsInHundredMillions)
{
    for (const Security* company : infoSampleShares()) {
        for (int period = 1; period <= 4; ++period) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(company->code).arg(period).toStdString());
            const classlib::DataPacket summary =
                infoPacket(QStringLiteral("业绩简报\\%1\\%2").arg(company->code).arg(period));
            // Asserts at least eight years of reports, since the loop by itself would pass on an
            // empty summary.
            ASSERT_GE(summary.rows.size(), 8u);
            // Starts at next year so that a quarter of the current year is allowed. As each row
            // must be of an earlier year than the one before, a period has at most one row a year,
            // newest first.
            int year = InfoDay.year() + 1;
            for (std::size_t row = 0; row < summary.rows.size(); ++row) {
                const QDate quarterEnd = QDate::fromString(infoCell(summary, row, QStringLiteral("报告期")).toString(), Qt::ISODate);
                ASSERT_TRUE(quarterEnd.isValid());
                EXPECT_LT(quarterEnd.year(), year);
                year = quarterEnd.year();
                EXPECT_EQ(quarterOf(quarterEnd), period);
                EXPECT_LE(quarterEnd, latestReportEnd(InfoDay));
                const CompanyAccounts accounts = *reportedAccounts(infoMarket(), *company, quarterEnd);
                EXPECT_DOUBLE_EQ(infoCell(summary, row, QStringLiteral("每股收益(单位：元)")).toDouble(),
                                 classlib::currencyToDouble(accounts.eps));
                // netProfit is Currency, ten-thousandths of a yuan, and the file counts in hundred
                // millions of yuan, hence 1e4 times 1e8. A stored 5,000,000,000,000 is 500 million
                // yuan and shows as 5. The tolerance of 1e-9 amounts to a tenth of a yuan.
                EXPECT_NEAR(infoCell(summary, row, QStringLiteral("当年累计净利润完成情况")).toDouble(),
                            double(accounts.netProfit) / 1e12, 1e-9);
                // Reported profits add up from the start of the year, so a single quarter is the
                // difference from the quarter before: 30 at mid-year after 12 in the first quarter
                // makes 18. The first quarter subtracts nothing, as the previous quarter end
                // belongs to another year's sum.
                const qint64 before =
                    period == 1 ? 0 : reportedAccounts(infoMarket(), *company, previousQuarterEnd(quarterEnd))->netProfit;
                EXPECT_NEAR(infoCell(summary, row, QStringLiteral("当期完成的净利润")).toDouble(),
                            double(accounts.netProfit - before) / 1e12, 1e-9);
            }
        }
    }
}

// The notices a company writes itself are dated on trading days, newest
// first, up to the day on show; their documents are plain names.
TEST(StockInfoFilesTest, OwnNoticesAreOnTradingDaysUpToTheDayNewestFirst)
{
    const TradingCalendar& calendar = infoMarket().calendar();
    // Anchored at both ends, so a directory or a second extension around the name makes the match
    // fail.
    const QRegularExpression documentName(QStringLiteral("^(GG|FX)\\d{16}\\.(pdf|doc|txt|xls)$"));
    // Pairs each kind with its own date column, since the three lists name it differently.
    struct DatedList {
        const char16_t* kind;
        const char16_t* dateField;
    };
    for (const Security* company : infoSampleShares()) {
        for (const DatedList list : {DatedList{u"季报中报年报", u"发布日期"}, DatedList{u"业绩预报", u"信息发布日期"},
                                     DatedList{u"发行新股与配股", u"日期"}}) {
            SCOPED_TRACE(QString::fromUtf16(list.kind).toStdString() + " " + company->code.toStdString());
            const classlib::DataPacket packet = infoPacket(QString::fromUtf16(list.kind) + u'\\' + company->code);
            // The limit is a moment and not just a day, so a notice dated on InfoDay but after the
            // information moment fails. Equal moments are allowed, as one company can publish two
            // notices together.
            QDateTime later = informationMoment(InfoDay);
            for (std::size_t row = 0; row < packet.rows.size(); ++row) {
                const QDateTime published =
                    classlib::fromDelphiDateTime(infoCell(packet, row, QString::fromUtf16(list.dateField)).toDouble());
                EXPECT_TRUE(calendar.isTradingDay(published.date()));
                EXPECT_LE(published, later);
                later = published;
                EXPECT_TRUE(infoCell(packet, row, QStringLiteral("ID")).toString().startsWith(company->code));
            }
        }
        // These two kinds have a document column. Announcements are checked for their document
        // names here but are not among the dated lists above.
        for (const char16_t* kind : {u"公司公告", u"发行新股与配股"}) {
            const classlib::DataPacket packet = infoPacket(QString::fromUtf16(kind) + u'\\' + company->code);
            for (std::size_t row = 0; row < packet.rows.size(); ++row) {
                const QString document = infoCell(packet, row, QStringLiteral("公告原文存放路径")).toString();
                EXPECT_TRUE(documentName.match(document).hasMatch()) << document.toStdString();
                EXPECT_TRUE(classlib::isPlainPathComponent(document));
            }
        }
    }
}

TEST(StockInfoFilesTest, ReportsFollowEveryPublishedQuarterSinceTheListing)
{
    const Security& company = infoShare(u"600000");
    const classlib::DataPacket reports = infoPacket(QStringLiteral("季报中报年报\\600000"));
    const std::vector<QDate> quarters = publishedQuarters(infoMarket().calendar(), InfoDay);
    // Rows and quarters are compared index by index below, so their number must agree first.
    ASSERT_EQ(reports.rows.size(), quarters.size());
    EXPECT_EQ(quarters.front(), latestReportEnd(InfoDay));
    // The oldest report is that of the end of 2015, whose ID is 60000020151231. The quarter before
    // it is among the paths that must give no file.
    EXPECT_EQ(quarters.back(), QDate(2015, 12, 31));
    for (std::size_t row = 0; row < quarters.size(); ++row) {
        EXPECT_EQ(infoCell(reports, row, QStringLiteral("ID")).toString(),
                  company.code + quarters[row].toString(QStringLiteral("yyyyMMdd")));
        // Published on the first trading day the company tables show the quarter.
        const QDate published = infoDayOf(infoCell(reports, row, QStringLiteral("发布日期")));
        // Together the two checks fix the day exactly: on it the quarter is already the latest
        // reported one, and on the trading day before it was not yet.
        EXPECT_EQ(latestReportEnd(published), quarters[row]);
        EXPECT_LT(latestReportEnd(*infoMarket().calendar().previousTradingDay(published)), quarters[row]);
    }
    const QString latest = infoCell(reports, 0, QStringLiteral("ID")).toString();
    const classlib::DataPacket text = infoPacket(QStringLiteral("季报中报年报明细\\") + latest);
    const CompanyAccounts accounts = infoAccountsOn(company, InfoDay);
    // The text has to give the number of shares as plain digits, without separators.
    EXPECT_TRUE(text.rows[0].value(0).toString().contains(QString::number(accounts.totalShares)));
}

TEST(StockInfoFilesTest, ForecastsPrecedeTheirReportsAndAgreeWithThem)
{
    // Captures the direction, growth or decline, and the two percentages as unsigned numbers.
    const QRegularExpression growthRange(QStringLiteral("同比(增长|下降)(\\d+)%至(\\d+)%"));
    for (const Security* company : infoSpreadOfShares()) {
        SCOPED_TRACE(company->code.toStdString());
        const classlib::DataPacket forecasts = infoPacket(QStringLiteral("业绩预报\\") + company->code);
        ASSERT_FALSE(forecasts.rows.empty());
        for (std::size_t row = 0; row < forecasts.rows.size(); ++row) {
            const QString id = infoCell(forecasts, row, QStringLiteral("ID")).toString();
            // The ID is the six-digit code followed by the quarter's end, so the date starts at
            // position 6.
            const QDate quarterEnd = QDate::fromString(id.mid(6), QStringLiteral("yyyyMMdd"));
            const QDate published = infoDayOf(infoCell(forecasts, row, QStringLiteral("信息发布日期")));
            // A forecast lies strictly between the end of its quarter and the day its report is
            // published.
            EXPECT_GT(published, quarterEnd);
            EXPECT_LT(published, *reportPublished(infoMarket().calendar(), quarterEnd));
            const CompanyAccounts accounts = *reportedAccounts(infoMarket(), *company, quarterEnd);
            const QString kind = infoCell(forecasts, row, QStringLiteral("业绩预计类型")).toString();
            const QString result = infoCell(forecasts, row, QStringLiteral("业绩预计结果说明")).toString();
            EXPECT_TRUE(result.startsWith(QStringLiteral("[模拟]")));
            // Holds in both directions: a loss must be forecast as one of the two loss kinds, and
            // these kinds must not be used for a profit.
            EXPECT_EQ(accounts.eps < 0, kind == u"首亏" || kind == u"续亏") << kind.toStdString();
            const QRegularExpressionMatch range = growthRange.match(result);
            // A result without a percentage range has no growth to compare, so the checks from
            // here on are left out for it.
            if (!range.hasMatch())
                continue;
            const double sign = range.captured(1) == u"增长" ? 1 : -1;
            const double growth = classlib::currencyToDouble(accounts.netProfitGrowth);
            // The sign can turn the order of the bounds round: a decline of 30% to 50% becomes -30
            // and -50, so the smaller one has to be picked instead of taking the first.
            EXPECT_GE(growth, std::min(sign * range.captured(2).toDouble(), sign * range.captured(3).toDouble()));
            EXPECT_LE(growth, std::max(sign * range.captured(2).toDouble(), sign * range.captured(3).toDouble()));
            // The kinds for a strong rise and a strong fall start at exactly 50 and -50, and every
            // growth beyond these must use them.
            EXPECT_EQ(kind == u"预增", growth >= 50) << kind.toStdString();
            EXPECT_EQ(kind == u"预减", growth <= -50) << kind.toStdString();
        }
    }
}

// One maker serves both trees: the news, reports and announcements of a
// company are the news tree's as published by the day's information moment.
TEST(StockInfoFilesTest, CompanyNewsAreTheNewsTreesTexts)
{
    // The news tree is asked for the same moment the served files stand for; a later one could add
    // articles and make the row counts differ.
    const QDateTime moment = informationMoment(InfoDay);
    for (const Security* company : infoSampleShares()) {
        struct TreeList {
            const char16_t* kind;
            QStringList components;
        };
        const QString code = company->code;
        // The lists sit at different depths of the tree: the news list is named after the code in
        // the share's own directory, the other two have a fixed name in a subdirectory.
        for (const TreeList& list : {TreeList{u"公司资讯", {QStringLiteral("股票"), code, code + QStringLiteral(".dat")}},
                                     TreeList{u"公司评论", {QStringLiteral("股票"), code, QStringLiteral("研报"), QStringLiteral("stockreportlist.dat")}},
                                     TreeList{u"公司公告", {QStringLiteral("股票"), code, QStringLiteral("公告"), QStringLiteral("stocknoticelist.dat")}}}) {
            SCOPED_TRACE(QString::fromUtf16(list.kind).toStdString() + " " + code.toStdString());
            const classlib::DataPacket tree =
                classlib::readDataPacket(*newsTreeFile(infoMarket(), list.components, moment));
            const classlib::DataPacket info = infoPacket(QString::fromUtf16(list.kind) + u'\\' + code);
            ASSERT_EQ(info.rows.size(), tree.rows.size());
            for (std::size_t row = 0; row < tree.rows.size(); ++row) {
                const QString treeId = infoCell(tree, row, QStringLiteral("ID")).toString();
                // The tree's IDs are unprefixed because the share is part of the path there. The
                // information files find a detail by its ID alone, so the code is put in front.
                EXPECT_EQ(infoCell(info, row, QStringLiteral("ID")).toString(), code + treeId);
                // The title is taken by position, because its column has another name in
                // announcements than in news and reports.
                EXPECT_EQ(info.rows[row].value(1), infoCell(tree, row, QStringLiteral("InfoTitle")));
                QStringList itemPath = list.components;
                // An article lies beside its list, so replacing the last component by the
                // article's ID gives its path.
                itemPath.last() = treeId + QStringLiteral(".dat");
                const classlib::DataPacket item = classlib::readDataPacket(*newsTreeFile(infoMarket(), itemPath, moment));
                const classlib::DataPacket detail =
                    infoPacket(QString::fromUtf16(list.kind) + QStringLiteral("明细\\") + code + treeId);
                EXPECT_EQ(detail.rows[0].value(0), infoCell(item, 0, QStringLiteral("content")));
            }
        }
    }
}

TEST(StockInfoFilesTest, NewIssuesListTheListingTheRightsIssuesAndThePlacements)
{
    // Counted over all companies, since a single company need not have had a rights issue.
    // Placements are counted for each company and compared with its capital changes.
    std::size_t rightsIssues = 0;
    for (const Security* company : infoSpreadOfShares()) {
        const classlib::DataPacket issues = infoPacket(QStringLiteral("发行新股与配股\\") + company->code);
        ASSERT_FALSE(issues.rows.empty());
        const std::size_t last = issues.rows.size() - 1;
        // The lists run from newest to oldest, so the first issue, the listing itself, must be the
        // last row.
        EXPECT_EQ(infoCell(issues, last, QStringLiteral("类型")).toString(), QStringLiteral("首发"));
        EXPECT_EQ(infoDayOf(infoCell(issues, last, QStringLiteral("日期"))), listingDay(infoMarket().calendar()));
        std::size_t placements = 0;
        for (std::size_t row = 0; row < issues.rows.size(); ++row) {
            const QString kind = infoCell(issues, row, QStringLiteral("类型")).toString();
            // A comparison adds 1 when it holds and 0 when not.
            placements += kind == u"增发";
            rightsIssues += kind == u"配股";
        }
        const std::vector<CapitalChange> changes = capitalChanges(infoMarket(), *company, InfoDay);
        // Every placement that changed the capital up to InfoDay needs exactly one row in the
        // list, and no row may stand without such a change.
        EXPECT_EQ(placements, std::size_t(std::ranges::count_if(changes, [](const CapitalChange& change) {
                      return change.reason == u"定向增发";
                  })));
    }
    EXPECT_GT(rightsIssues, 0u);
}

// The listing notice of a rights issue gives the day the dividend page's
// rights-issue table lists its shares from.
TEST(StockInfoFilesTest, RightsSharesListOnTheDayTheRightsIssueTableGives)
{
    std::size_t listings = 0;
    for (const Security* company : infoSpreadOfShares()) {
        // Gathers the days of all the company's rights issues; a notice has to match one of them.
        QStringList listedDays;
        const classlib::DataPacket table = infoPacket(QStringLiteral("FHSP\\PG\\") + company->code);
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            const QDate listed = QDate::fromString(infoCell(table, row, QStringLiteral("配股上市日")).toString(),
                                                   QStringLiteral("yyyy-MM-dd"));
            // The dates are rewritten in the notice's own form, without leading zeros: 2024-06-07
            // becomes 2024年6月7日. An unreadable date becomes an empty string, which cannot match,
            // as the pattern below captures at least one character.
            listedDays << listed.toString(QStringLiteral("yyyy年M月d日"));
        }
        const classlib::DataPacket issues = infoPacket(QStringLiteral("发行新股与配股\\") + company->code);
        for (std::size_t row = 0; row < issues.rows.size(); ++row) {
            // Both conditions are needed: the title picks listing notices, and the type keeps out
            // those of other kinds of issue.
            if (!infoCell(issues, row, QStringLiteral("标题")).toString().contains(u"上市公告")
                || infoCell(issues, row, QStringLiteral("类型")).toString() != u"配股")
                continue;
            const QString id = infoCell(issues, row, QStringLiteral("ID")).toString();
            const classlib::DataPacket notice = infoPacket(QStringLiteral("发行新股与配股内容\\") + id);
            const QString content = infoCell(notice, 0, QStringLiteral("内容")).toString();
            // The lazy group ends at the first 起上市流通 after the opening words, so it holds the date
            // and none of the text behind it.
            const QRegularExpressionMatch listed = QRegularExpression(QStringLiteral("本次配售的股票于(.+?)起上市流通")).match(content);
            ASSERT_TRUE(listed.hasMatch()) << content.toStdString();
            EXPECT_TRUE(listedDays.contains(listed.captured(1))) << company->code.toStdString() << " "
                                                                 << listed.captured(1).toStdString();
            ++listings;
        }
    }
    // Without this the test would pass even if no rights issue had a listing notice, as the loop
    // would have compared nothing.
    EXPECT_GT(listings, 0u);
}

}  // namespace
