#pragma once

#include <QString>

// The rows of the three tables built from whole downloaded files: the finance,
// the recent-performance (statistics) and the main-trace (shareholder) table.
// An item keeps the values read from its file; the texts shown for them are
// made from the values when the rows on screen are cut.
namespace SectorQuotes {

// One security of "AccountData.Dat". Shares (总股本, 流通A股, 流通B股) are
// counted in shares, the file giving ten thousands.
struct TAccountGridData2Item {
    int A行号 = 0;  // the record number in the file
    QString A代码;
    QString A名称;
    double A每股收益 = 0;
    double A净利润增长率 = 0;
    double A净资产收益率 = 0;
    QString A机构评级;
    QString A机构关注度;
    double A每股收益预测均值 = 0;
    double A每股收益预测最高值 = 0;
    double A每股收益预测最低值 = 0;
    double A总资产 = 0;
    double A总股本 = 0;
    double A流通A股 = 0;
    double A营业收入 = 0;
    double A利润总额 = 0;
    double A净利润 = 0;
    double A每股净资产 = 0;
    double A资产负债率 = 0;
    double A每股公积金 = 0;
    double A每股未分配 = 0;
    QString A行业;
    double A股东权益 = 0;
    double A资本公积 = 0;
    double A流通B股 = 0;
    QString A收益日期;  // the quarter of the report: "①" to "④"
    bool A变更 = false;
    QString CodeNum;
    int SecuMarket = 0;
    int SecuCategory = 0;
};

// One security of "StatisticsData.Dat".
struct TStatGridData2Item {
    int 近期表现行号 = 0;
    QString 近期表现代码;
    QString 近期表现名称;
    float 近期表现昨收 = 0;
    float 近期表现5日涨跌幅 = 0;
    float 近期表现10日涨跌幅 = 0;
    float 近期表现20日涨跌幅 = 0;
    float 近期表现20日最高价 = 0;
    float 近期表现20日最低价 = 0;
    float 近期表现5日换手率 = 0;
    float 近期表现20日换手率 = 0;
    float 近期表现周最高 = 0;
    float 近期表现周最低 = 0;
    float 近期表现连续上涨天数 = 0;
    float 近期表现今年以来涨跌 = 0;
    float 近期表现最近3个月涨跌 = 0;
    float 近期表现最近半年涨跌 = 0;
    float 近期表现最近一年涨跌 = 0;
    float 近期表现累计涨跌基期 = 0;  // 累计涨跌（基期）
    float 近期表现最近一个月换手率 = 0;
    float 近期表现最近三个月换手率 = 0;
    float 近期表现最近半年 = 0;  // turnover of the last half year
    float 近期表现β系数 = 0;
    float 近期表现日标准差 = 0;
    float 近期表现年标准差 = 0;
    bool 近期表现变更 = false;
    QString CodeNum;
    int SecuMarket = 0;
};

// One security of "MainTrace.dat".
struct TMHTGridDataItem {
    int 主力追踪行号 = 0;
    QString 主力追踪代码;
    QString 主力追踪名称;
    float 主力追踪总股本 = 0;
    float 主力追踪流通盘 = 0;
    int 主力追踪股东户数 = 0;
    float 主力追踪股东户数增减幅度 = 0;
    float 主力追踪人均持股 = 0;
    float 主力追踪人均持股增减幅度 = 0;
    float 主力追踪前十大流通股股东占比 = 0;
    float 主力追踪占比增减幅度 = 0;
    QString CodeNum;
    int SecuMarket = 0;
};

// The cells of a display line, in order.
enum class TAccountGridData2Index {
    行号, 代码, 名称, 每股收益, 净利润增长率, 净资产收益率, 机构评级, 机构关注度, 每股收益预测均值,
    每股收益预测最高值, 每股收益预测最低值, 总资产, 总股本, 流通A股, 营业收入, 利润总额, 净利润, 每股净资产,
    资产负债率, 每股公积金, 每股未分配, 行业, 股东权益, 资本公积, 流通B股, 收益日期, 变更, 财务数据CodeNum,
};

enum class TStatGridData2Index {
    T行号, T代码, T名称, T昨收, T5日涨跌幅, T10日涨跌幅, T20日涨跌幅, T20日最高价, T20日最低价, T5日换手率,
    T20日换手率, T周最高, T周最低, T连续上涨天数, T今年以来涨跌, T最近3个月涨跌, T最近半年涨跌, T最近一年涨跌,
    T累计涨跌基期, T最近一个月换手率, T最近三个月换手率, T最近半年, Tβ系数, T日标准差, T年标准差, T变更, TCodeNum,
};

enum class TMHTGridData2Index {
    MHT行号, MHT代码, MHT名称, MHT总股本, MHT流通盘, MHT股东户数, MHT股东户数增减幅度, MHT人均持股,
    MHT人均持股增减幅度, MHT前十大流通股股东占比, MHT占比增减幅度, MHTCodeNum,
};

}  // namespace SectorQuotes
