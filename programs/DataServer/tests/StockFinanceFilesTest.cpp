/*
 * Checks the served company finance files, from statements and indicators to holders, dividends
 * and related companies, against each other and against the market model they are drawn from.
 * Helpers read a packet by path, pick fields by name and turn a statement into a hash of item
 * codes. Many tests walk one shared sample of companies and the report periods, newest first, and
 * rely on row i of an indicator packet belonging to period i. Amounts are compared as the packets'
 * scaled integers, so the sums must hold exactly; ratios worked out from them get a small
 * tolerance.
 */
#include "DataServer/stockfinance/CompanyStatements.h"
#include "DataServer/stockfinance/Holders.h"
#include "DataServer/stockfinance/ReportPeriods.h"

#include "FilesMarket.h"
#include "ServedInfoFiles.h"
#include "IsoDates.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/companyfiles/MyStockFiles.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/MarketType.h"

#include "classlib/ChinaClock.h"
#include "classlib/DataPacket.h"
#include "classlib/IniFile.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

using namespace dataserver;
using namespace dataserver::test;

// Names of this file alone: the test program compiles its files in batches.
namespace {
namespace stock_finance_files {

const QDate ServedDay = Friday;  // 2024-06-14: the quarter on show ends 2024-03-31

// Paths leave out the GGJJ folder, which the test with a second server puts in front when it asks
// that server itself.
classlib::DataPacket served(const QString& path)
{
    return ServedInfoFiles::shared().packet(path);
}

QStringList fieldNames(const classlib::DataPacket& packet)
{
    QStringList names;
    for (const classlib::FieldDef& field : packet.fields)
        names << field.name;
    return names;
}

// Fields are found by name, not by position. A name the packet lacks gives index -1, for which
// QList::value() returns an invalid QVariant, read as 0 or as empty text by the callers'
// conversions; so the spelling must match to the character, full-width brackets included.
QVariant valueOf(const classlib::DataPacket& packet, const QVariantList& row, const QString& field)
{
    return row.value(fieldNames(packet).indexOf(field));
}

// The values of one field, row by row.
QVariantList column(const classlib::DataPacket& packet, const QString& field)
{
    QVariantList values;
    for (const QVariantList& row : packet.rows)
        values << valueOf(packet, row, field);
    return values;
}

QStringList textColumn(const classlib::DataPacket& packet, const QString& field)
{
    QStringList texts;
    for (const QVariant& value : column(packet, field))
        texts << value.toString();
    return texts;
}

// A statement's one record by item code.
QHash<QString, qint64> statementItems(const classlib::DataPacket& packet)
{
    // A packet without rows still gives its item codes, with 0 as value. Amounts stay the scaled
    // integers of the packet, so ShareCapital is the number of shares times currencyUnit.
    QHash<QString, qint64> items;
    for (qsizetype i = 0; i < packet.fields.size(); ++i)
        items.insert(packet.fields[i].name, packet.rows.empty() ? 0 : packet.rows.front().value(i).toLongLong());
    return items;
}

// The periods as the texts that file names and list rows use, newest first; on ServedDay they are
// twelve quarters from 2024-03-31 back to 2021-06-30.
QStringList financePeriodTexts()
{
    QStringList dates;
    for (const QDate quarter : financePeriods(ServedDay))
        dates << dateItemText(quarter);
    return dates;
}

// The result is dereferenced at once, so the company must be one that reportsAccounts() accepts
// and the quarter one already reported on ServedDay.
CompanyAccounts accountsOf(const Security& company, QDate quarterEnd)
{
    return *reportedAccounts(filesMarket(), company, quarterEnd);
}

// One answer per company, taken from the newest reported quarter, decides the statement form for
// its whole list of reports.
bool financial(const Security& company)
{
    return isFinancialCompany(accountsOf(company, latestReportEnd(ServedDay)));
}

// A sample of the A and B shares: spread over the universe, both exchanges'
// B shares, and financial companies.
std::vector<const Security*> sampleCompanies()
{
    std::vector<const Security*> companies;
    // Gathers the reporting companies first, so that the stride and the searches below pass over
    // funds and other securities without accounts.
    std::vector<const Security*> all;
    for (const Security& security : filesMarket().universe().securities()) {
        if (reportsAccounts(security))
            all.push_back(&security);
    }
    // Takes positions 0, 450, 900 and so on, which keeps the sample small while it still reaches
    // through the whole universe.
    for (std::size_t i = 0; i < all.size(); i += 450)
        companies.push_back(all[i]);
    for (const int marketType : {market_type::shenzhenB, market_type::shanghaiB}) {
        // The found share is dereferenced at once, so the test market must hold a reporting B
        // share of each exchange.
        companies.push_back(
            *std::find_if(all.begin(), all.end(), [&](const Security* s) { return s->marketType == marketType; }));
    }
    // Counts just the financial companies added here: those that the stride or the B shares
    // brought in are passed over and do not count toward the two.
    int financials = 0;
    for (const Security* company : all) {
        const bool sampled = std::find(companies.begin(), companies.end(), company) != companies.end();
        // The order of the conditions saves work: once two are found, financial(), which needs a
        // company's accounts, is not called again.
        if (financials < 2 && financial(*company) && !sampled) {
            companies.push_back(company);
            ++financials;
        }
    }
    return companies;
}

const std::vector<const Security*>& sample()
{
    // Built once on first use, since telling financial companies apart needs their accounts. The
    // pointers refer to the securities of filesMarket(), which must stay in place while the tests
    // run.
    static const std::vector<const Security*> companies = sampleCompanies();
    return companies;
}

const Security& nonFinancialCompany()
{
    // Several tests need just one company whose statements use the non-financial captions; the
    // sample must hold one, as the search result is dereferenced at once.
    return **std::find_if(sample().begin(), sample().end(), [](const Security* s) { return !financial(*s); });
}

// A path of a pattern with the code for %1 and, when given, the extra item for %2.
QString path(const char* pattern, const Security& company, const QString& extra = QString())
{
    // arg() with two texts fills both places in one pass, so a percent sign in the code could not
    // be taken for the second place. Without an extra item a %2 in the pattern would stay as it
    // is.
    const QString spelled = QString::fromUtf8(pattern);
    return extra.isNull() ? spelled.arg(company.code) : spelled.arg(company.code, extra);
}

// The row is the list number minus 1: balance, profit, cash flow. Column 0 is the non-financial
// form, column 1 the financial one. The texts are folder names of the files and also section names
// of CnFields.ini, so they must match both.
const char* const statementCaptions[][2] = {
    {"资产负债表_新_非金融", "资产负债表_新_金融"},
    {"利润分配表_新_非金融", "利润分配表_新_金融"},
    {"现金流量表_新_非金融", "现金流量表_新_金融"},
};

// The list number runs from 1 to 3; statementCaption(2, true) reads row 1, column 1, the financial
// profit statement.
QString statementCaption(int listNumber, bool financialForm)
{
    return QString::fromUtf8(statementCaptions[listNumber - 1][financialForm ? 1 : 0]);
}

// The statement of a list number for each listed report, newest first,
// found through the report list as the statement pages find it.
std::vector<QHash<QString, qint64>> statementsOf(const Security& company, int listNumber)
{
    // The list's first field is the report number, made of the code and a date such as 20240331,
    // and that number names the statement file below the caption's folder. Results keep the list's
    // order, so callers may pair entry i with period i.
    const classlib::DataPacket list = served(path("新会计制度报表清单\\%1\\%2.dat", company, QString::number(listNumber)));
    std::vector<QHash<QString, qint64>> statements;
    for (const QVariantList& row : list.rows) {
        const QString caption = statementCaption(listNumber, financial(company));
        const QString report = row.value(0).toString();
        statements.push_back(statementItems(served(caption + u'\\' + report + QStringLiteral(".dat"))));
    }
    return statements;
}

// ---------------------------------------------------------------------------

struct KindCase {
    const char* pattern;  // %1 the code, %2 an item read from another packet
    // Names in packet order; the lists are compared whole, so a missing, added or moved field
    // fails.
    QStringList fields;
};

// These kinds need the code alone. Kinds that also need a date, a holder or a year are followed in
// the test itself, since those keys come from other packets or the periods.
const KindCase perCompanyKinds[] = {
    {"新会计制度报表清单\\%1\\1.dat", {"报表编号", "报告期"}},
    {"新会计制度报表清单\\%1\\2.dat", {"报表编号", "报告期"}},
    {"新会计制度报表清单\\%1\\3.dat", {"报表编号", "报告期"}},
    {"每股指标\\%1.dat",
     {"截止日期", "每股收益(元)", "扣除非经常性损益每股收益(元)", "每股净资产(元)", "每股资本公积金(元)",
      "每股未分配利润(元)", "每股经营活动产生的现金流量净额(元)", "每股营业收入(元)", "每股现金流量净额(元)"}},
    {"盈利能力\\%1.dat",
     {"截止日期", "净资产收益率(%)", "总资产净利率(%)", "销售毛利率(%)", "营业利润率(%)", "销售净利率(%)",
      "成本费用利润率(%)"}},
    {"偿债能力\\%1.dat",
     {"截止日期", "流动比率", "速动比率", "现金比率(%)", "资产负债率(%)", "产权比率(%)", "利息保障倍数"}},
    {"增长能力\\%1.dat",
     {"截止日期", "主营业务收入增长率(%)", "净利润增长率(%)", "总资产增长率(%)", "净资产增长率(%)",
      "每股收益增长率(%)"}},
    {"运营能力\\%1.dat",
     {"截止日期", "总资产周转率(次)", "应收账款周转率(次)", "存货周转率(次)", "流动资产周转率(次)",
      "固定资产周转率(次)", "股东权益周转率(次)"}},
    {"分红能力\\%1.dat", {"截止日期", "每股股利(元)", "股利支付率(%)", "留存盈余比率(%)", "股息率(%)"}},
    {"资本结构\\%1.dat",
     {"截止日期", "股东权益比率(%)", "资产负债率(%)", "长期负债比率(%)", "流动负债占总负债比率(%)",
      "固定资产比率(%)", "股东权益与固定资产比率(%)"}},
    {"价格比率\\%1.dat", {"截止日期", "市盈率", "市净率", "市销率", "市现率"}},
    {"SDGD\\DateList\\%1.dat", {"EndDate"}},
    {"LTGD\\DateList\\%1.dat", {"EndDate"}},
    {"股东户数\\%1.dat", {"截止日期", "信息来源", "股东总户数(户)", "户均持股数(股/户)"}},
    {"基金QFII日期列表\\%1.dat", {"报告期"}},
    {"FHSP\\FH\\%1.dat", {"分红年度", "分红方案", "公告日期", "股权登记日", "除权除息日", "新增股份上市日", "派息日"}},
    {"FHSP\\PG\\%1.dat",
     {"配股年度", "配股比例", "计划配股数量(万股)", "实际认配数量(万股)", "配股价格", "股权登记日", "除权日",
      "配股上市日", "预计募集资金(万元)", "实际募集资金(万元)"}},
    {"FHSP\\ZF\\%1.dat",
     {"增发公告日", "增发类型", "增发数量(万股)", "发行价格(元)", "募集资金总额(万元)", "发行费用(万元)",
      "募集资金净额(万元)", "股权登记日", "新增股份上市日", "发行对象"}},
    {"关联公司年度\\%1.dat", {"报告期"}},
    {"权益变动表\\%1.dat",
     {"报告期", "上年年末余额(元)", "净利润(元)", "其他综合收益(元)", "所有者投入和减少资本(元)", "利润分配(元)",
      "其他(元)", "本年增减变动金额(元)", "本年年末余额(元)"}},
};

TEST(StockFinanceFilesTest, EveryKindIsServedForTheSampleWithTheFieldsItsPageReads)
{
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        for (const KindCase& kind : perCompanyKinds) {
            const QString kindPath = path(kind.pattern, *company);
            SCOPED_TRACE(kindPath.toStdString());
            EXPECT_EQ(fieldNames(served(kindPath)), kind.fields);
        }
        for (const QString& date : financePeriodTexts()) {
            EXPECT_EQ(fieldNames(served(path("SDGD\\GDLB\\%1\\%2.dat", *company, date))),
                      (QStringList{"股东编号", "股东名称", "持股数量", "持股比例", "股本性质"}));
            // The fund holdings put the date folder before the code, unlike the other dated kinds,
            // so the path is built here and not by path().
            EXPECT_EQ(fieldNames(served(QStringLiteral("基金QFII持股\\%1\\%2.dat").arg(date, company->code))),
                      (QStringList{"基金管理公司", "基金名称", "持股数量（万股）", "占流通A股比例"}));
        }
        // The holder numbers of the newest list name the history files, so each link a page can
        // follow from that list is opened.
        const classlib::DataPacket latest = served(path("LTGD\\GDLB\\%1\\%2.dat", *company, financePeriodTexts()[0]));
        for (const QString& holder : textColumn(latest, "股东编号"))
            EXPECT_EQ(fieldNames(served(path("LTGD\\CGLS\\%1\\%2.dat", *company, holder))),
                      (QStringList{"股东名称", "截至日期", "排名", "持股数量"}));
        for (const QString& year : textColumn(served(path("关联公司年度\\%1.dat", *company)), "报告期"))
            EXPECT_EQ(fieldNames(served(path("关联公司\\%1\\%2.dat", *company, year))),
                      (QStringList{"关联方名称", "本公司所占关联方股权比例", "关联方所占本公司股权比例", "与本公司关联关系"}));
    }
}

TEST(StockFinanceFilesTest, ListsHoldTheReportPeriodsNewestFirstAndTheIndicatorsOneRecordEach)
{
    const QStringList dates = financePeriodTexts();
    // One quarter of 2024, four each of 2023 and 2022 and three of 2021 make twelve.
    ASSERT_EQ(dates.size(), 12);
    EXPECT_EQ(dates.front(), "2024-03-31");
    EXPECT_EQ(dates.back(), "2021-06-30");
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        EXPECT_EQ(textColumn(served(path("新会计制度报表清单\\%1\\2.dat", *company)), "报告期"), dates);
        EXPECT_EQ(textColumn(served(path("SDGD\\DateList\\%1.dat", *company)), "EndDate"), dates);
        EXPECT_EQ(textColumn(served(path("基金QFII日期列表\\%1.dat", *company)), "报告期"), dates);
        EXPECT_EQ(textColumn(served(path("股东户数\\%1.dat", *company)), "截止日期"), dates);
        // Related companies are listed per year, so of the twelve quarters just the three year
        // ends remain.
        EXPECT_EQ(textColumn(served(path("关联公司年度\\%1.dat", *company)), "报告期"),
                  (QStringList{"2023-12-31", "2022-12-31", "2021-12-31"}));
        const classlib::DataPacket indicators = served(path("盈利能力\\%1.dat", *company));
        ASSERT_EQ(indicators.rows.size(), 12u);
        EXPECT_EQ(indicators.fields[0].type, classlib::FieldType::DateTime);
        for (std::size_t i = 0; i < indicators.rows.size(); ++i) {
            const QVariant periodEnd = isoDate(dates[qsizetype(i)].toLatin1());
            // storedValue() turns the expected date into the form a field of this type keeps, so
            // like is compared with like.
            EXPECT_EQ(indicators.rows[i][0], classlib::storedValue(indicators.fields[0], periodEnd));
        }
    }
}

TEST(StockFinanceFilesTest, UnknownCodesDatesIdsAndItemsAreNoFile)
{
    const Security& company = nonFinancialCompany();
    const QString report = textColumn(served(path("新会计制度报表清单\\%1\\1.dat", company)), "报表编号").front();
    // The report number is the code followed by the quarter's end without dashes. The file that
    // exists under it proves that the pattern is right, so the refusals that follow come from the
    // changed part.
    ASSERT_EQ(report, company.code + QStringLiteral("20240331"));
    EXPECT_TRUE(ServedInfoFiles::shared().exists(QStringLiteral("资产负债表_新_非金融\\") + report + ".dat"));
    // {code} stands for the company's code; 510050 is a fund, not a company.
    const QStringList missing{
        "每股指标\\510050.dat",
        "每股指标\\12345.dat",
        "每股指标\\abcdef.dat",
        "每股指标\\{code}\\2024-03-31.dat",
        "新会计制度报表清单\\{code}\\0.dat",
        "新会计制度报表清单\\{code}\\4.dat",
        "新会计制度报表清单\\{code}.dat",
        "资产负债表_新_非金融\\{code}20240630.dat",  // not reported yet
        "资产负债表_新_非金融\\{code}20210331.dat",  // before the listed quarters
        "资产负债表_新_非金融\\{code}20240330.dat",
        "资产负债表_新_非金融\\{code}2024033.dat",
        "资产负债表_新_非金融\\-1.dat",
        "资产负债表_新_非金融\\51005020240331.dat",
        "资产负债表_新_金融\\{code}20240331.dat",  // a company that reports in the other form
        "SDGD\\DateList\\510050.dat",
        "SDGD\\DateList\\{code}\\2024-03-31.dat",
        "SDGD\\GDLB\\{code}\\2024-06-30.dat",
        "SDGD\\GDLB\\{code}\\2024-3-31.dat",
        "SDGD\\GDLB\\{code}\\2024-03-30.dat",
        "SDGD\\GDLB\\{code}.dat",
        "SDGD\\CGLS\\{code}\\{code}12.dat",
        "SDGD\\CGLS\\{code}\\99999999.dat",
        "SDGD\\Other\\{code}.dat",
        "LTGD\\GDLB\\{code}\\2021-03-31.dat",
        "股东户数\\510050.dat",
        "基金QFII持股\\{code}\\2024-03-31.dat",  // the code before the date
        "基金QFII持股\\2024-06-30\\{code}.dat",
        "基金QFII持股\\2024-03-31\\510050.dat",
        "FHSP\\{code}.dat",
        "FHSP\\XX\\{code}.dat",
        "FHSP\\FH\\510050.dat",
        "关联公司\\{code}\\2024-03-31.dat",  // a quarter that is no year's end
        "关联公司\\{code}\\2020-12-31.dat",
        "权益变动表\\510050.dat",
    };
    for (QString missingPath : missing) {
        missingPath.replace(QStringLiteral("{code}"), company.code);
        EXPECT_FALSE(ServedInfoFiles::shared().exists(missingPath)) << missingPath.toStdString();
    }
}

TEST(StockFinanceFilesTest, KindsAndItemsMatchInAnyLetterCaseAndAFileIsTheSameBytesWhenAskedAgain)
{
    const Security& company = nonFinancialCompany();
    const ContentFiles::File first = ServedInfoFiles::shared().file(path("LTGD\\DateList\\%1.dat", company));
    EXPECT_EQ(ServedInfoFiles::shared().file(path("ltgd\\DATELIST\\%1.DAT", company)).bytes, first.bytes);
    // Another server, later on the same trading day.
    ContentFiles other{QString()};
    // A second set of files over the same market: equal bytes mean the content follows from the
    // market and the trading day, not from which server answers or at what hour.
    addInfoFiles(other, filesMarket());
    for (const char* pattern : {"LTGD\\DateList\\%1.dat", "价格比率\\%1.dat", "FHSP\\ZF\\%1.dat"}) {
        const QString asked = path(pattern, company);
        // This local hides the function served() inside the loop. It is read before the clock
        // moves, so the shared server answers at its usual time.
        const QByteArray served = ServedInfoFiles::shared().file(asked).bytes;
        // Two in the afternoon is meant for the other server's read alone; the clock is cleared
        // before the next pattern, so that nothing after it runs at this time.
        classlib::setChinaClock([] { return QDateTime(ServedDay, QTime(14, 0), classlib::chinaZone()); });
        EXPECT_EQ(other.read(QStringLiteral("GGJJ\\") + asked, AnySize).bytes, served) << asked.toStdString();
        classlib::setChinaClock({});
    }
}

// ---------------------------------------------------------------------------

qint64 sumOf(const QHash<QString, qint64>& items, std::initializer_list<const char*> codes)
{
    // A code the statement lacks counts as 0, so a wrong name shows as a sum that does not match.
    qint64 sum = 0;
    for (const char* code : codes)
        sum += items.value(QString::fromLatin1(code));
    return sum;
}

// Items from one code up to another, both included, in the packet's order.
qint64 sumFromTo(const classlib::DataPacket& packet, const char* first, const char* last)
{
    const QStringList names = fieldNames(packet);
    if (packet.rows.empty())
        return 0;
    qint64 sum = 0;
    // Positions come from the packet's field order, so the sum takes in whatever is served between
    // the two codes. A last code that is absent gives -1 and a sum of 0.
    for (qsizetype i = names.indexOf(QString::fromLatin1(first)); i <= names.indexOf(QString::fromLatin1(last)); ++i)
        sum += packet.rows.front().value(i).toLongLong();
    return sum;
}

TEST(StockFinanceFilesTest, StatementsHaveAtLeast23ItemsAndAddUp)
{
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        // The two forms have different items, so some identities below depend on which one the
        // company uses.
        const bool bank = financial(*company);
        const std::vector<QHash<QString, qint64>> balances = statementsOf(*company, 1);
        const std::vector<QHash<QString, qint64>> profits = statementsOf(*company, 2);
        const std::vector<QHash<QString, qint64>> cashFlows = statementsOf(*company, 3);
        ASSERT_EQ(balances.size(), 12u);
        for (std::size_t i = 0; i < balances.size(); ++i) {
            const auto& b = balances[i];
            const auto& p = profits[i];
            const auto& c = cashFlows[i];
            for (const auto* statement : {&b, &p, &c})
                EXPECT_GE(statement->size(), 23);
            // The balance is checked from the top down: assets equal the other side, that side
            // splits into liabilities and equity, and equity into its parts.
            EXPECT_EQ(b["TotalAssets"], b["TotalLiabilitiesAndEquity"]);
            EXPECT_EQ(b["TotalLiabilitiesAndEquity"], b["TotalLiabilities"] + b["TotalEquity"]);
            EXPECT_EQ(b["TotalEquity"], sumOf(b, {"ShareCapital", "CapitalSurplus", "OtherComprehensiveIncome",
                                                  "SurplusReserve", "GeneralRiskReserve", "UndistributedProfit"}));
            if (!bank) {
                EXPECT_EQ(b["TotalAssets"], b["TotalCurrentAssets"] + b["TotalNonCurrentAssets"]);
                EXPECT_EQ(b["TotalLiabilities"], b["TotalCurrentLiabilities"] + b["TotalNonCurrentLiabilities"]);
                // With revenue 100, costs 80, fair value gains 2 and investment income 3, the
                // operating profit must be 100 - 80 + 2 + 3 = 25.
                EXPECT_EQ(p["OperatingProfit"], p["OperatingRevenue"] - p["TotalOperatingCosts"] + p["FairValueGains"]
                                                    + p["InvestmentIncome"]);
                EXPECT_EQ(p["TotalComprehensiveIncome"], p["NetProfit"] + p["OtherComprehensiveIncome"]);
            } else {
                EXPECT_EQ(p["OperatingProfit"], p["OperatingRevenue"] - p["OperatingExpenses"]);
                EXPECT_EQ(p["NetInterestIncome"], p["InterestIncome"] - p["InterestExpense"]);
                EXPECT_EQ(p["NetFeeIncome"], p["FeeIncome"] - p["FeeExpense"]);
            }
            EXPECT_EQ(p["TotalProfit"], p["OperatingProfit"] + p["NonOperatingIncome"] - p["NonOperatingExpenses"]);
            EXPECT_EQ(p["NetProfit"], p["TotalProfit"] - p["IncomeTax"]);
            for (const char* section : {"Operating", "Investing", "Financing"}) {
                const QString s = QString::fromLatin1(section);
                // For Operating this reads NetOperatingCashFlow against OperatingInflows less
                // OperatingOutflows; the item codes of the three sections follow one pattern.
                EXPECT_EQ(c[QStringLiteral("Net%1CashFlow").arg(s)], c[s + "Inflows"] - c[s + "Outflows"]) << section;
            }
            EXPECT_EQ(c["NetIncreaseInCash"], sumOf(c, {"NetOperatingCashFlow", "NetInvestingCashFlow",
                                                        "NetFinancingCashFlow", "ExchangeRateEffect"}));
            EXPECT_EQ(c["CashAtEnd"], c["CashAtBeginning"] + c["NetIncreaseInCash"]);
            // Ties the two statements together: the closing cash is the balance sheet's cash item,
            // whose code depends on the form.
            EXPECT_EQ(c["CashAtEnd"], b[QString::fromLatin1(cashItemCode(bank))]);
            // The year's flows start from the cash of the year end before.
            const QDate period = financePeriods(ServedDay)[i];
            // Periods run newest first, so an earlier year end lies at a higher index: for
            // 2023-09-30 at index 2 it is 2022-12-31 at index 5. The three quarters of 2021 find
            // no such year end in the list, so the check does not apply to them.
            for (std::size_t j = i + 1; j < balances.size(); ++j) {
                if (financePeriods(ServedDay)[j] == yearEndBefore(period)) {
                    EXPECT_EQ(c["CashAtBeginning"], balances[j][QString::fromLatin1(cashItemCode(bank))]);
                }
            }
        }
    }
}

TEST(StockFinanceFilesTest, TheSectionsOfAStatementAreTheSumsOfTheirItemsInOrder)
{
    const Security& company = nonFinancialCompany();
    const QString report = company.code + QStringLiteral("20231231");
    const classlib::DataPacket balance = served(QStringLiteral("资产负债表_新_非金融\\") + report + ".dat");
    const auto items = statementItems(balance);
    // The range reaches from the first to the last item of the section, so an item placed in the
    // wrong section, or a total served in between, breaks the equality.
    EXPECT_EQ(sumFromTo(balance, "CashAndEquivalents", "Inventories"), items["TotalCurrentAssets"]);
    EXPECT_EQ(sumFromTo(balance, "AvailableForSaleAssets", "OtherNonCurrentAssets"), items["TotalNonCurrentAssets"]);
    EXPECT_EQ(sumFromTo(balance, "ShortTermBorrowings", "CurrentPortionOfLongTermDebt"),
              items["TotalCurrentLiabilities"]);
    EXPECT_EQ(sumFromTo(balance, "LongTermBorrowings", "OtherNonCurrentLiabilities"),
              items["TotalNonCurrentLiabilities"]);
    const classlib::DataPacket cash = served(QStringLiteral("现金流量表_新_非金融\\") + report + ".dat");
    const auto flows = statementItems(cash);
    EXPECT_EQ(sumFromTo(cash, "CashFromSales", "OtherOperatingReceipts"), flows["OperatingInflows"]);
    EXPECT_EQ(sumFromTo(cash, "CashPaidForGoods", "OtherOperatingPayments"), flows["OperatingOutflows"]);
    for (const classlib::FieldDef& field : cash.fields)
        EXPECT_EQ(field.type, classlib::FieldType::Currency) << field.name.toStdString();
}

// ---------------------------------------------------------------------------

TEST(StockFinanceFilesTest, StatementsAndIndicatorsAgreeWithTheCompanyAccounts)
{
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        const std::vector<QHash<QString, qint64>> balances = statementsOf(*company, 1);
        const std::vector<QHash<QString, qint64>> profits = statementsOf(*company, 2);
        const std::vector<QHash<QString, qint64>> cashFlows = statementsOf(*company, 3);
        const classlib::DataPacket perShare = served(path("每股指标\\%1.dat", *company));
        const classlib::DataPacket profitability = served(path("盈利能力\\%1.dat", *company));
        const classlib::DataPacket solvency = served(path("偿债能力\\%1.dat", *company));
        const classlib::DataPacket growth = served(path("增长能力\\%1.dat", *company));
        const classlib::DataPacket structure = served(path("资本结构\\%1.dat", *company));
        const std::vector<QDate> quarters = financePeriods(ServedDay);
        for (std::size_t i = 0; i < quarters.size(); ++i) {
            const CompanyAccounts a = accountsOf(*company, quarters[i]);
            auto b = balances[i];
            auto p = profits[i];
            auto c = cashFlows[i];
            EXPECT_EQ(b["TotalAssets"], a.totalAssets);
            EXPECT_EQ(b["TotalEquity"], a.shareholdersEquity);
            EXPECT_EQ(b["CapitalSurplus"], a.capitalSurplus);
            // Per-share amounts are scaled by currencyUnit while share counts are plain numbers,
            // so the product is scaled already; the share capital, at one yuan a share, needs the
            // factor itself.
            EXPECT_EQ(b["UndistributedProfit"], a.undividedProfitPerShare * a.totalShares);
            EXPECT_EQ(b["ShareCapital"], a.totalShares * currencyUnit);
            EXPECT_EQ(p["OperatingRevenue"], a.operatingIncome);
            EXPECT_EQ(p["TotalProfit"], a.totalProfit);
            EXPECT_EQ(p["NetProfit"], a.netProfit);
            EXPECT_EQ(p["BasicEps"], a.eps);
            // Margins are percentages in scaled form. The account holds a whole number of smallest
            // units, so the margin worked out from the statement may differ from it by up to 2 of
            // them.
            EXPECT_NEAR(double(p["OperatingProfit"]) / double(a.operatingIncome) * 100 * currencyUnit,
                        double(a.operatingMargin), 2.0);
            EXPECT_EQ(c["NetOperatingCashFlow"], a.operatingCashFlowPerShare * a.totalShares);
            // These ratios are worked out from the statement for the non-financial form alone,
            // whose current items they need.
            if (!financial(*company)) {
                EXPECT_NEAR(double(b["TotalCurrentAssets"]) / double(b["TotalCurrentLiabilities"]) * currencyUnit,
                            double(a.currentRatio), 1.0);
                // The quick ratio leaves inventories out of the current assets: with assets 300,
                // inventories 100 and liabilities 100 it is 2, where the current ratio is 3.
                EXPECT_NEAR(double(b["TotalCurrentAssets"] - b["Inventories"]) / double(b["TotalCurrentLiabilities"])
                                * currencyUnit,
                            double(a.quickRatio), 1.0);
                EXPECT_NEAR(double(p["OperatingRevenue"] - p["OperatingCosts"]) / double(a.operatingIncome) * 100
                                * currencyUnit,
                            double(a.grossMargin), 2.0);
            }
            // The packets must repeat the accounts to the last unit, with no tolerance, for both
            // forms of company.
            const QVariantList& row = perShare.rows[i];
            EXPECT_EQ(valueOf(perShare, row, "每股收益(元)").toLongLong(), a.eps);
            EXPECT_EQ(valueOf(perShare, row, "每股净资产(元)").toLongLong(), a.netAssetPerShare);
            EXPECT_EQ(valueOf(perShare, row, "每股资本公积金(元)").toLongLong(), a.accumulationFundPerShare);
            EXPECT_EQ(valueOf(perShare, row, "每股未分配利润(元)").toLongLong(), a.undividedProfitPerShare);
            EXPECT_EQ(valueOf(perShare, row, "每股经营活动产生的现金流量净额(元)").toLongLong(), a.operatingCashFlowPerShare);
            EXPECT_EQ(valueOf(profitability, profitability.rows[i], "净资产收益率(%)").toLongLong(), a.returnOnEquity);
            EXPECT_EQ(valueOf(profitability, profitability.rows[i], "总资产净利率(%)").toLongLong(), a.returnOnAssets);
            EXPECT_EQ(valueOf(profitability, profitability.rows[i], "销售毛利率(%)").toLongLong(), a.grossMargin);
            EXPECT_EQ(valueOf(profitability, profitability.rows[i], "营业利润率(%)").toLongLong(), a.operatingMargin);
            EXPECT_EQ(valueOf(solvency, solvency.rows[i], "流动比率").toLongLong(), a.currentRatio);
            EXPECT_EQ(valueOf(solvency, solvency.rows[i], "速动比率").toLongLong(), a.quickRatio);
            EXPECT_EQ(valueOf(solvency, solvency.rows[i], "资产负债率(%)").toLongLong(), a.debtToAssets);
            EXPECT_EQ(valueOf(growth, growth.rows[i], "主营业务收入增长率(%)").toLongLong(), a.mainIncomeGrowth);
            EXPECT_EQ(valueOf(growth, growth.rows[i], "净利润增长率(%)").toLongLong(), a.netProfitGrowth);
            EXPECT_EQ(valueOf(structure, structure.rows[i], "股东权益比率(%)").toLongLong(), a.equityToAssets);
        }
    }
}

TEST(StockFinanceFilesTest, PriceRatiosAreNegativeExactlyWhereTheYearsFiguresAre)
{
    int negativeEarnings = 0;
    int negativeCash = 0;
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        const classlib::DataPacket prices = served(path("价格比率\\%1.dat", *company));
        const std::vector<QDate> quarters = financePeriods(ServedDay);
        for (std::size_t i = 0; i < quarters.size(); ++i) {
            const CompanyAccounts a = accountsOf(*company, quarters[i]);
            const qint64 pe = valueOf(prices, prices.rows[i], "市盈率").toLongLong();
            const qint64 pc = valueOf(prices, prices.rows[i], "市现率").toLongLong();
            EXPECT_GT(valueOf(prices, prices.rows[i], "市净率").toLongLong(), 0);
            // Two booleans are compared, so the signs must agree in both directions; earnings of
            // exactly 0 must not give a negative ratio.
            EXPECT_EQ(pe < 0, a.eps < 0);
            EXPECT_EQ(pc < 0, a.operatingCashFlowPerShare < 0);
            negativeEarnings += pe < 0 ? 1 : 0;
            negativeCash += pc < 0 ? 1 : 0;
        }
    }
    // Guards the test itself: without a loss and a negative cash flow in the sample the sign rule
    // would hold without having been tried.
    EXPECT_GT(negativeEarnings, 0);
    EXPECT_GT(negativeCash, 0);
}

// ---------------------------------------------------------------------------

TEST(StockFinanceFilesTest, TheHolderCountsAreTheMainTraceFiguresOfTheQuarterOnShow)
{
    const classlib::DataPacket mainTrace = classlib::readDataPacket(mainTraceDataset(filesMarket(), ServedDay));
    QHash<QString, QVariantList> traceRows;
    for (const QVariantList& row : mainTrace.rows)
        traceRows.insert(row.value(0).toString(), row);
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        const classlib::DataPacket counts = served(path("股东户数\\%1.dat", *company));
        const QVariantList& trace = traceRows.value(company->code);
        // A code the dataset lacks gives an empty row, which must stop the test before its fields
        // are read.
        ASSERT_FALSE(trace.isEmpty());
        EXPECT_EQ(valueOf(counts, counts.rows.front(), "股东总户数(户)").toLongLong(),
                  valueOf(mainTrace, trace, "GDHS").toLongLong());
        EXPECT_DOUBLE_EQ(valueOf(counts, counts.rows.front(), "户均持股数(股/户)").toDouble(),
                         valueOf(mainTrace, trace, "RJCG").toDouble());
        // The source text names the report by its quarter end: 2024-03-31 is the first-quarter
        // report, 2023-12-31 the annual report of 2023.
        EXPECT_EQ(valueOf(counts, counts.rows.front(), "信息来源").toString(), QStringLiteral("2024年一季报"));
        EXPECT_EQ(valueOf(counts, counts.rows[1], "信息来源").toString(), QStringLiteral("2023年年报"));
        // The ten largest holders of circulating shares hold the main trace's part of them.
        double percents = 0;
        for (const QVariant& percent : column(served(path("LTGD\\GDLB\\%1\\2024-03-31.dat", *company)), "持股比例"))
            percents += percent.toDouble();
        // Ten percentages rounded to two decimals can drift by 10 x 0.005 = 0.05 together, which a
        // tolerance of 0.06 covers.
        EXPECT_NEAR(percents, valueOf(mainTrace, trace, "QSDLTGGDZB").toDouble(), 0.06);
    }
}

TEST(StockFinanceFilesTest, TopHolderListsAreRankedAndEachHoldersHistoryRepeatsTheLists)
{
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        for (const char* list : {"SDGD", "LTGD"}) {
            const QString kind = QString::fromLatin1(list);
            QHash<QString, QHash<QString, std::pair<int, qint64>>> byHolder;  // holder -> date -> rank, shares
            for (const QString& date : financePeriodTexts()) {
                // arg() belongs to the literal alone, as it binds before the plus, so kind is put
                // in front of a finished path.
                const QString listed = kind + QStringLiteral("\\GDLB\\%1\\%2.dat").arg(company->code, date);
                const classlib::DataPacket holders = served(listed);
                ASSERT_EQ(holders.rows.size(), 10u);
                const QStringList ids = textColumn(holders, "股东编号");
                // A set as large as the list shows that no holder is listed twice, which the ranks
                // kept per holder and date below depend on.
                EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 10);
                EXPECT_TRUE(ids.contains(holderId(*company, 0))) << "the controlling holder";
                const QVariantList shares = column(holders, "持股数量");
                for (qsizetype r = 0; r < shares.size(); ++r) {
                    if (r > 0) {
                        EXPECT_GE(shares[r - 1].toLongLong(), shares[r].toLongLong());
                    }
                    // The rank is the position counted from 1. Equal holdings are allowed, in
                    // which case the order of the list decides.
                    byHolder[ids[r]][date] = {int(r) + 1, shares[r].toLongLong()};
                }
            }
            for (auto holder = byHolder.cbegin(); holder != byHolder.cend(); ++holder) {
                const classlib::DataPacket history =
                    served(kind + QStringLiteral("\\CGLS\\%1\\%2.dat").arg(company->code, holder.key()));
                // The history must have one row for each period in which the holder was among the
                // ten, no more: a holder listed in 3 of the 12 periods has 3 rows.
                ASSERT_EQ(history.rows.size(), std::size_t(holder.value().size()));
                for (const QVariantList& row : history.rows) {
                    // A date on which the holder was not listed gives a pair of zeros, which no
                    // true rank equals, since ranks start at 1.
                    const auto seen = holder.value().value(valueOf(history, row, "截至日期").toString());
                    EXPECT_EQ(valueOf(history, row, "排名").toInt(), seen.first);
                    EXPECT_EQ(valueOf(history, row, "持股数量").toLongLong(), seen.second);
                }
            }
        }
    }
}

TEST(StockFinanceFilesTest, TheListOfAllSharesAddsTheSharesThatDoNotCirculateToTheControllingHolder)
{
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        const CompanyAccounts a = accountsOf(*company, isoDate("2023-12-31"));
        const std::vector<TopHolder> all = topHolders(filesMarket(), *company, a.reportEnd, HolderList::AllShares);
        const std::vector<TopHolder> circulating =
            topHolders(filesMarket(), *company, a.reportEnd, HolderList::CirculatingShares);
        qint64 allShares = 0;
        qint64 circulatingShares = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            allShares += all[i].shares;
            circulatingShares += circulating[i].shares;
            // Leaves room for rounding to two decimals, which moves a percentage by at most 0.005.
            EXPECT_NEAR(all[i].percent, 100.0 * double(all[i].shares) / double(a.totalShares), 0.006);
        }
        // With 1000 shares in all and 600 circulating, the holders of the full list must have 400
        // more in sum than those of the circulating list.
        EXPECT_EQ(allShares - circulatingShares, a.totalShares - company->circulatingShares);
        const bool bShare = market_type::isBShare(company->marketType);
        for (const TopHolder& holder : circulating)
            EXPECT_EQ(holder.shareKind, bShare ? QStringLiteral("流通B股") : QStringLiteral("流通A股"));
    }
}

TEST(StockFinanceFilesTest, FundHoldersAreFundsOfTheUniverseOrInstitutionsWithTheirPartOfTheCirculatingShares)
{
    // Each fund's manager, as the fund's own page names it (some funds share a name).
    QMultiHash<QString, QString> fundManagers;
    for (const Security& security : filesMarket().universe().securities()) {
        if (security.marketType != market_type::shenzhenFund && security.marketType != market_type::shanghaiFund)
            continue;
        const classlib::DataPacket fundInfo = served(QStringLiteral("基金基本信息\\%1.dat").arg(security.code));
        ASSERT_EQ(fundInfo.rows.size(), 1u) << security.code.toStdString();
        fundManagers.insert(security.name, valueOf(fundInfo, fundInfo.rows[0], "基金管理人").toString());
    }
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        for (const QString& date : financePeriodTexts()) {
            const QString held = QStringLiteral("基金QFII持股\\%1\\%2.dat").arg(date, company->code);
            const classlib::DataPacket holders = served(held);
            EXPECT_GE(holders.rows.size(), 2u);
            for (const QVariantList& row : holders.rows) {
                const QString manager = valueOf(holders, row, "基金管理公司").toString();
                const QString fund = valueOf(holders, row, "基金名称").toString();
                // Rows marked QFII name institutions instead of funds of the universe, so there is
                // no manager to look up for them.
                if (manager != "QFII") {
                    ASSERT_TRUE(fundManagers.contains(fund)) << fund.toStdString();
                    // Funds that share a name have several managers in the hash, and matching one
                    // of them is enough.
                    EXPECT_TRUE(fundManagers.values(fund).contains(manager)) << fund.toStdString();
                }
                const double tenThousands = valueOf(holders, row, "持股数量（万股）").toDouble();
                QString part = valueOf(holders, row, "占流通A股比例").toString();
                ASSERT_TRUE(part.endsWith(u'%'));
                part.chop(1);
                // Holdings are in ten thousands of shares: 150 of them are 1,500,000 shares, and
                // of 300,000,000 circulating that is 0.5 percent.
                EXPECT_NEAR(part.toDouble(), tenThousands * 10000 * 100 / double(company->circulatingShares), 0.01);
            }
        }
    }
}

// ---------------------------------------------------------------------------

TEST(StockFinanceFilesTest, DividendsAndRightsIssuesAreTheExRightsEventsByTheTradingDay)
{
    const TradingCalendar& calendar = filesMarket().calendar();
    int dividends = 0;
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        // Event prices are whole ticks, and the number of ticks to a yuan is asked for per
        // security.
        const int perYuan = ticksPerYuan(*company);
        std::vector<ExRightsEvent> paid;
        std::vector<ExRightsEvent> rights;
        for (const ExRightsEvent& event : exRightsEvents(*company, calendar, filesMarket().seed())) {
            if (event.date > ServedDay)
                continue;
            // One event can pay and offer rights at once and then goes into both lists. Inserting
            // at the front turns oldest-first events into the newest-first order of the files.
            if (event.cashPerShare > 0 || event.bonusPer10 > 0 || event.transferPer10 > 0)
                paid.insert(paid.begin(), event);
            if (event.rightsPer10 > 0)
                rights.insert(rights.begin(), event);
        }
        const classlib::DataPacket fh = served(path("FHSP\\FH\\%1.dat", *company));
        ASSERT_EQ(fh.rows.size(), paid.size());
        for (std::size_t i = 0; i < paid.size(); ++i) {
            const QVariantList& row = fh.rows[i];
            const QDate exDay = isoDate(valueOf(fh, row, "除权除息日").toString().toLatin1());
            EXPECT_EQ(exDay, paid[i].date);
            EXPECT_EQ(isoDate(valueOf(fh, row, "股权登记日").toString().toLatin1()), calendar.previousTradingDay(exDay));
            EXPECT_TRUE(calendar.isTradingDay(isoDate(valueOf(fh, row, "公告日期").toString().toLatin1())));
            // The dividend belongs to the year before: an ex day in 2024 gives 2023-12-31.
            EXPECT_EQ(valueOf(fh, row, "分红年度").toString(), QStringLiteral("%1-12-31").arg(exDay.year() - 1));
            const QString plan = valueOf(fh, row, "分红方案").toString();
            if (paid[i].cashPerShare > 0) {
                // Plans speak of ten shares: with 100 ticks to the yuan, 25 ticks a share are 25 x
                // 10 / 100 = 2.50, so the plan must contain 派2.50元.
                const QString cash = QStringLiteral("派%1元").arg(double(paid[i].cashPerShare) * 10 / perYuan, 0, 'f', 2);
                EXPECT_TRUE(plan.contains(cash)) << plan.toStdString();
            }
            EXPECT_EQ(plan.contains(QStringLiteral("送")), paid[i].bonusPer10 > 0);
            EXPECT_EQ(valueOf(fh, row, "派息日").toString().isEmpty(), paid[i].cashPerShare == 0);
        }
        dividends += int(paid.size());
        const classlib::DataPacket pg = served(path("FHSP\\PG\\%1.dat", *company));
        ASSERT_EQ(pg.rows.size(), rights.size());
        for (std::size_t i = 0; i < rights.size(); ++i) {
            EXPECT_EQ(valueOf(pg, pg.rows[i], "除权日").toString(), dateItemText(rights[i].date));
            EXPECT_EQ(valueOf(pg, pg.rows[i], "配股比例").toString(), QStringLiteral("10配%1").arg(rights[i].rightsPer10));
            EXPECT_DOUBLE_EQ(valueOf(pg, pg.rows[i], "配股价格").toString().toDouble(),
                             double(rights[i].rightsPrice) / perYuan);
            EXPECT_LE(valueOf(pg, pg.rows[i], "实际认配数量(万股)").toDouble(),
                      valueOf(pg, pg.rows[i], "计划配股数量(万股)").toDouble());
        }
    }
    EXPECT_GT(dividends, 0);
}

TEST(StockFinanceFilesTest, AdditionalIssuesAreListedWhenDoneAndTheirFiguresAddUp)
{
    const TradingCalendar& calendar = filesMarket().calendar();
    int issues = 0;
    for (const Security& security : filesMarket().universe().securities()) {
        // The limit keeps the run short. It is tested before a company's file is read, so the last
        // company is still checked in full and the count may go past 20.
        if (!reportsAccounts(security) || issues >= 20)
            continue;
        const classlib::DataPacket zf = served(path("FHSP\\ZF\\%1.dat", security));
        for (const QVariantList& row : zf.rows) {
            ++issues;
            const QDate announced = isoDate(valueOf(zf, row, "增发公告日").toString().toLatin1());
            const QDate listed = isoDate(valueOf(zf, row, "新增股份上市日").toString().toLatin1());
            EXPECT_TRUE(calendar.isTradingDay(announced));
            EXPECT_TRUE(calendar.isTradingDay(listed));
            EXPECT_LT(announced, listed);
            EXPECT_LE(listed, ServedDay);
            EXPECT_NEAR(valueOf(zf, row, "募集资金净额(万元)").toDouble(),
                        valueOf(zf, row, "募集资金总额(万元)").toDouble() - valueOf(zf, row, "发行费用(万元)").toDouble(),
                        0.011);
        }
    }
    EXPECT_GT(issues, 0);
}

// ---------------------------------------------------------------------------

TEST(StockFinanceFilesTest, TheControllingHolderLeadsTheRelatedCompaniesWithItsPartOfAllShares)
{
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        const classlib::DataPacket related = served(path("关联公司\\%1\\2022-12-31.dat", *company));
        ASSERT_GE(related.rows.size(), 3u);
        const QVariantList& first = related.rows.front();
        EXPECT_EQ(valueOf(related, first, "与本公司关联关系").toString(), QStringLiteral("控股股东"));
        const classlib::DataPacket holders = served(path("SDGD\\GDLB\\%1\\2022-12-31.dat", *company));
        // The holder is looked up by its number, not by rank, because it need not be the first of
        // the ten.
        const qsizetype controlling = textColumn(holders, "股东编号").indexOf(holderId(*company, 0));
        EXPECT_EQ(valueOf(related, first, "关联方名称"), valueOf(holders, holders.rows[std::size_t(controlling)], "股东名称"));
        EXPECT_DOUBLE_EQ(valueOf(related, first, "关联方所占本公司股权比例").toString().toDouble(),
                         valueOf(holders, holders.rows[std::size_t(controlling)], "持股比例").toDouble());
        // For the companies after the controlling holder it is the share that this company has in
        // them that must be given, with its percent sign.
        for (std::size_t i = 1; i < related.rows.size(); ++i)
            EXPECT_TRUE(valueOf(related, related.rows[i], "本公司所占关联方股权比例").toString().endsWith(u'%'));
    }
}

TEST(StockFinanceFilesTest, TheChangesInEquityRunFromTheYearsStartToTheQuarterOnShow)
{
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        const classlib::DataPacket changes = served(path("权益变动表\\%1.dat", *company));
        ASSERT_EQ(changes.rows.size(), 1u);
        const QVariantList& row = changes.rows.front();
        const auto money = [&](const char* name) { return valueOf(changes, row, name).toLongLong(); };
        EXPECT_EQ(valueOf(changes, row, "报告期").toString(), QStringLiteral("2024-03-31"));
        EXPECT_EQ(money("本年年末余额(元)"), accountsOf(*company, isoDate("2024-03-31")).shareholdersEquity);
        EXPECT_EQ(money("上年年末余额(元)"), accountsOf(*company, isoDate("2023-12-31")).shareholdersEquity);
        // The profit of the first quarter is the profit since the year's start, which is why it
        // fits between the two balances.
        EXPECT_EQ(money("净利润(元)"), accountsOf(*company, isoDate("2024-03-31")).netProfit);
        // With 100 at the year's start, a profit of 9, other income of 1 and a distribution of -2,
        // the change is 8 and the end 108.
        EXPECT_EQ(money("本年年末余额(元)"), money("上年年末余额(元)") + money("本年增减变动金额(元)"));
        EXPECT_EQ(money("本年增减变动金额(元)"), money("净利润(元)") + money("其他综合收益(元)")
                                                     + money("所有者投入和减少资本(元)") + money("利润分配(元)")
                                                     + money("其他(元)"));
        EXPECT_LE(money("利润分配(元)"), 0);
    }
}

// ---------------------------------------------------------------------------

TEST(StockFinanceFilesTest, CnFieldsCaptionsEveryStatementItemServed)
{
    const classlib::IniFile captions(QStringLiteral(TERMINAL_DEFAULT_SOURCES "/Plugin/WeirInfo/CnFields.ini"));
    bool sawFinancial = false;
    for (const Security* company : sample()) {
        SCOPED_TRACE(company->code.toStdString());
        const bool bank = financial(*company);
        sawFinancial = sawFinancial || bank;
        for (int list = 1; list <= 3; ++list) {
            const QString section = statementCaption(list, bank);
            // The third quarter of 2023 is one of the listed periods, so the statements exist for
            // the whole sample.
            const QString report = company->code + QStringLiteral("20230930");
            // The range is a member of the returned packet, and binding it keeps that temporary
            // alive for the whole loop.
            for (const classlib::FieldDef& field : served(section + u'\\' + report + ".dat").fields) {
                const QString caption = captions.readString(section, field.name, QString());
                EXPECT_FALSE(caption.isEmpty()) << section.toStdString() << " " << field.name.toStdString();
            }
        }
    }
    // Without a financial company in the sample the sections of that form would go untested.
    EXPECT_TRUE(sawFinancial);
    // The fund profit statement's captions, whose group headings the page sets in bold.
    const QStringList fundCaptions = captions.sectionValues(QStringLiteral("基金利润表"));
    // The equals sign ties the heading to the start of a caption, and exactly one entry may begin
    // with it.
    for (const char* heading : {"基金收入", "基金费用", "净收益", "经营业绩", "收益分配"})
        EXPECT_EQ(fundCaptions.filter(QStringLiteral("=") + QString::fromUtf8(heading)).size(), 1) << heading;
}

}  // namespace stock_finance_files
}  // namespace
