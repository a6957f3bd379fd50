#pragma once

// The row records of the quote tables. Field names are the system's: each
// Chinese word names the quote value the field holds. All records are plain
// values; a zeroed record ({}) is an empty row.

#include "SectorQuotes/data/GbkText.h"
#include "SectorQuotes/data/TableKinds.h"

#include <QString>

#include <cstdint>

namespace SectorQuotes {

// The change-in-percent fields of the big-order and DDE rows hold the
// percentage plus this offset, and a row without data holds the offset alone,
// so that their sort keys stay non-negative.
inline constexpr double ChangeOffset = 99999;

// A stock row. Volumes are in hands of 100 shares, amounts in units of 10 000.
struct THQStockGridData2Item {
    std::int32_t 行号 = 0;  // 1-based row number shown in the first column
    TGbkText<30> 代码{};
    TGbkText<20> 名称{};
    std::int32_t 岳通评级 = 0;  // rating; my-stocks lists only
    float 前收 = 0;
    float 今开 = 0;
    float 现价 = 0;
    float 涨跌 = 0;
    float 涨跌幅 = 0;
    float 最高 = 0;
    float 最低 = 0;
    float 现手 = 0;
    float 成交量 = 0;
    float 成交额 = 0;
    float 买盘 = 0;
    float 卖盘 = 0;
    float 振幅 = 0;
    float 买一价 = 0;
    float 卖一价 = 0;
    float 买一量 = 0;
    float 卖一量 = 0;
    float 换手率 = 0;
    float 每股收益 = 0;
    float 市盈率 = 0;
    float 流通股本 = 0;
    float 流通市值 = 0;
    bool 变更 = false;  // the row changed at its last refresh
    std::int32_t CodeNum = 0;
    float 量比 = 0;
    float 总市值 = 0;
    float 市净率 = 0;
    TGbkText<4> 股票前缀{};  // name prefix of a level-2 stock

    friend bool operator==(const THQStockGridData2Item&, const THQStockGridData2Item&) = default;
};

// An index row. Volumes and amounts are divided by 10 000.
struct THQIndexGridData2Item {
    std::int32_t 行号 = 0;
    TGbkText<30> 代码{};
    TGbkText<20> 名称{};
    std::int32_t 岳通评级 = 0;
    float 前收 = 0;
    float 今开 = 0;
    float 现价 = 0;
    float 涨跌 = 0;
    float 涨跌幅 = 0;
    float 最高 = 0;
    float 最低 = 0;
    float 成交量 = 0;
    float 成交额 = 0;
    float 委买量 = 0;
    float 委卖量 = 0;
    float 上涨家数 = 0;
    float 下跌家数 = 0;
    float 平盘家数 = 0;
    bool 变更 = false;
    std::int32_t CodeNum = 0;

    friend bool operator==(const THQIndexGridData2Item&, const THQIndexGridData2Item&) = default;
};

// A global-index row. The global-index, Hong Kong and futures rows share one
// shape; only this one holds the change in percent before the change.
struct THQQQIndexGridDataItem {
    std::int32_t Q行号 = 0;
    TGbkText<30> Q代码{};
    TGbkText<20> Q名称{};
    std::int32_t Q岳通评级 = 0;
    float Q涨跌幅 = 0;
    float Q涨跌 = 0;
    float Q现价 = 0;
    float Q昨收 = 0;
    float Q今开 = 0;
    float Q最高 = 0;
    float Q最低 = 0;
    float Q成交量 = 0;
    float Q成交额 = 0;
    TGbkText<10> Q最新交易日{};  // "YYYY-MM-DD"
    float Q现手 = 0;
    bool Q变更 = false;
    std::int32_t QCodeNum = 0;

    friend bool operator==(const THQQQIndexGridDataItem&, const THQQQIndexGridDataItem&) = default;
};

// A Hong Kong row.
struct THQHkStockGridDataItem {
    std::int32_t H行号 = 0;
    TGbkText<30> H代码{};
    TGbkText<20> H名称{};
    std::int32_t H岳通评级 = 0;
    float H涨跌 = 0;
    float H涨跌幅 = 0;
    float H现价 = 0;
    float H昨收 = 0;
    float H今开 = 0;
    float H最高 = 0;
    float H最低 = 0;
    float H成交量 = 0;
    float H成交额 = 0;
    TGbkText<10> H最新交易日{};
    float H现手 = 0;
    bool H变更 = false;
    std::int32_t HCodeNum = 0;

    friend bool operator==(const THQHkStockGridDataItem&, const THQHkStockGridDataItem&) = default;
};

// A futures row: where the other two shapes hold the last deal's volume it
// holds the best bid.
struct THQFutuGridDataItem {
    std::int32_t F行号 = 0;
    TGbkText<30> F代码{};
    TGbkText<20> F名称{};
    std::int32_t F岳通评级 = 0;
    float F涨跌 = 0;
    float F涨跌幅 = 0;
    float F现价 = 0;
    float F昨收 = 0;
    float F今开 = 0;
    float F最高 = 0;
    float F最低 = 0;
    float F成交量 = 0;
    float F成交额 = 0;
    TGbkText<10> F最新交易日{};
    float F买一价 = 0;
    bool F变更 = false;
    std::int32_t FCodeNum = 0;

    friend bool operator==(const THQFutuGridDataItem&, const THQFutuGridDataItem&) = default;
};

// A foreign-exchange row.
struct THQForeGridDataItem {
    std::int32_t W行号 = 0;
    TGbkText<30> W代码{};
    TGbkText<20> W名称{};
    std::int32_t w岳通评级 = 0;
    float W涨跌幅 = 0;
    double W涨跌 = 0;
    float W现价 = 0;
    float W最高 = 0;
    float W最低 = 0;
    TGbkText<10> W最新交易日{};
    float W成交量 = 0;
    float W成交额 = 0;
    float W换手率 = 0;
    float W现手 = 0;
    float W买一价 = 0;
    float W昨收 = 0;
    bool W变更 = false;
    std::int32_t WCodeNum = 0;

    friend bool operator==(const THQForeGridDataItem&, const THQForeGridDataItem&) = default;
};

// A big-order analysis row. The two change fields carry ChangeOffset.
struct TBigStockGridDataItem {
    std::int32_t B行号 = 0;
    TGbkText<30> B代码{};
    TGbkText<20> B名称{};
    double B涨跌幅 = 0;
    float B现价 = 0;
    float B换手率 = 0;
    double B5日涨幅 = 0;
    float B5日换手率 = 0;
    float B大单动能 = 0;
    float B连续买入 = 0;
    float B2日累计 = 0;
    float B3日累计 = 0;
    float B5日累计 = 0;
    float B10日累计 = 0;
    float B当日增量 = 0;
    float B大买单比 = 0;
    float B大卖单比 = 0;
    float B昨收 = 0;
    bool B变更 = false;
    std::int32_t BCodeNum = 0;

    friend bool operator==(const TBigStockGridDataItem&, const TBigStockGridDataItem&) = default;
};

// A DDE row. The change field carries ChangeOffset.
struct TDDEStockGridDataItem {
    std::int32_t DDE行号 = 0;
    TGbkText<30> DDE代码{};
    TGbkText<20> DDE名称{};
    double DDE涨跌幅 = 0;
    float DDE现价 = 0;
    float DDX = 0;
    float DDY = 0;
    float DDZ = 0;
    float DDX5 = 0;
    float DDX10 = 0;
    float DDX20 = 0;
    float Up10 = 0;    // days with positive DDX in the last 10
    float UpDays = 0;  // consecutive days with positive DDX
    float LagerBuy = 0;
    float LagerSell = 0;
    float BigBuy = 0;
    float BigSell = 0;
    std::int32_t DDECodeNum = 0;

    friend bool operator==(const TDDEStockGridDataItem&, const TDDEStockGridDataItem&) = default;
};

// An earnings-forecast row. Its texts are ordinary strings.
struct TForecastOfEarning {
    std::int32_t NO = 0;  // row number
    std::int32_t MarketType = 0;
    QString CodeNum{};  // display code
    QString CodeName{};
    QString DateRange{};  // period of the statistics
    std::int32_t ReportNo = 0;
    std::int32_t ReportBuy = 0;
    std::int32_t ReportIncrease = 0;
    std::int32_t ReportNeutral = 0;
    std::int32_t ReportDecrease = 0;
    std::int32_t ReportSell = 0;
    QString LatestEPSTitle{};
    float LatestEPS = 0;
    QString PredictEPS1Title{};
    float PredictEPS1 = 0;
    std::int32_t PredictEPS1ReportNo = 0;
    QString PredictEPS2Title{};
    float PredictEPS2 = 0;
    std::int32_t PredictEPS2ReportNo = 0;
    QString PredictEPS3Title{};
    float PredictEPS3 = 0;
    std::int32_t PredictEPS3ReportNo = 0;
    std::int32_t PreCodeNum = 0;  // code number

    friend bool operator==(const TForecastOfEarning&, const TForecastOfEarning&) = default;
};

// One entry of a sort buffer: a code number and its sort key. The other
// fields stay 0.
struct TCodeDataItem {
    std::int32_t CodeNum = 0;
    std::int32_t CodeIndex = 0;
    std::int32_t SZMark = 0;
    std::int8_t Markettype = 0;
    std::int32_t SortIndex = 0;
    std::int64_t Int64Value = 0;
    TGbkText<32> StrValue{};

    friend bool operator==(const TCodeDataItem&, const TCodeDataItem&) = default;
};

}  // namespace SectorQuotes
