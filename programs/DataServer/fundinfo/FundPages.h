#pragma once

#include "DataServer/fundinfo/FundProfile.h"

#include <QByteArray>
#include <QDate>
#include <QStringView>

#include <optional>

namespace dataserver {

// The packets of the fund information pages, one function a kind (the kind's
// name in the comment). Each returns nothing when the request's further item
// names nothing of the fund.

// Outlines of the fund's standing facts (FundOutlines.cpp).
QByteArray fundBasicInfoPacket(const FundContext& fund);       // 基金基本信息
QByteArray fundOverviewPacket(const FundContext& fund);        // 基金概况
QByteArray fundIssuePacket(const FundContext& fund);           // 基金首次发行
QByteArray fundManagerPacket(const FundContext& fund);         // 基金管理公司概况
QByteArray fundCustodianPacket(const FundContext& fund);       // 基金托管人

// Net values and premiums (FundValuePackets.cpp); a year is four digits.
QByteArray fundValueYearsPacket(const FundContext& fund);  // 基金净值报告期, 基金升贴水报告年度
std::optional<QByteArray> fundNetValuePacket(const FundContext& fund, QStringView year);  // 基金净值
std::optional<QByteArray> fundPremiumPacket(const FundContext& fund, QStringView year);   // 基金升贴水
QByteArray fundWeeklyValuePacket(const FundContext& fund);     // 基金周净值
QByteArray fundMonthlyValuePacket(const FundContext& fund);    // 基金月净值
QByteArray fundWeeklyPremiumPacket(const FundContext& fund);   // 升贴水周净值
QByteArray fundMonthlyPremiumPacket(const FundContext& fund);  // 升贴水月净值

// What the fund holds, by report period (FundPortfolioPackets.cpp).
QByteArray fundHoldingsPacket(const FundContext& fund, QDate period);        // 基金的持仓
QByteArray fundHoldingChangesPacket(const FundContext& fund, QDate period);  // 基金持仓调整
QByteArray fundAllocationPacket(const FundContext& fund, QDate period);      // 资产配置与调整
// 基金的持仓该股的数量: the shares of one A share over the periods.
std::optional<QByteArray> fundStockQuantitiesPacket(const FundContext& fund, QStringView stockCode);

// Statements by report period (FundStatementPackets.cpp).
QByteArray fundIndicatorsPacket(const FundContext& fund, QDate period);     // 基金财务指标
QByteArray fundBalanceSheetPacket(const FundContext& fund, QDate period);   // 基金资产负债表
QByteArray fundProfitPacket(const FundContext& fund, QDate period);         // 基金利润表

// Who holds the fund and what it paid (FundHolderPackets.cpp).
QByteArray fundDividendsPacket(const FundContext& fund);                       // 基金分红
QByteArray fundUnitStructurePacket(const FundContext& fund);                   // 基金份额结构
QByteArray fundSponsorsPacket(const FundContext& fund, QDate period);          // 基金发起人
QByteArray fundTopHoldersSummaryPacket(const FundContext& fund, QDate period); // 基金的十大持有人Other
QByteArray fundTopHoldersPacket(const FundContext& fund, QDate period);        // 基金十大持有人
// 基金的十大持有人明细: the history of the holder of a rank ("1" to "10").
std::optional<QByteArray> fundTopHolderHistoryPacket(const FundContext& fund, QDate period, QStringView rank);

// Article lists and articles (FundArticlePackets.cpp); an article is named by
// its ID alone.
QByteArray fundAnnouncementsPacket(const FundContext& fund);  // 基金公告
QByteArray fundReportsPacket(const FundContext& fund);        // 基金业绩预报
QByteArray fundNewsPacket(const FundContext& fund);           // 资讯与评论
std::optional<QByteArray> fundAnnouncementPacket(const FundContext& fund, QStringView id);  // 基金公告明细
std::optional<QByteArray> fundReportPacket(const FundContext& fund, QStringView id);        // 基金业绩预报明细
std::optional<QByteArray> fundNewsItemPacket(const FundContext& fund, QStringView id);      // 资讯与评论明细

}  // namespace dataserver
