/*
 * Describes the columns of four quote tables as data packets. Each constant table lists its
 * columns in record order with a field name, a caption and a sort id. titlePacket turns one table
 * into a packet and has columnWidth work out each pixel width from the caption. columnTitleFiles
 * pairs the four packets with their paths and keeps them for the life of the program, so adding a
 * column only takes a new row in a table.
 */
#include "DataServer/files/ColumnTitles.h"

#include "classlib/DataPacket.h"

#include <algorithm>
#include <span>

namespace dataserver {
namespace {

// The pointers refer to string literals, so the tables need no cleanup and a row can be copied or
// dropped freely.
struct ColumnTitle {
    const char* field;  // the data file's field, which names the column
    const char16_t* caption;
    int sortId;  // 0: none
};

// Finance: the sort ids leave out 10004, which sorts nothing.
const ColumnTitle financeTitles[] = {
    {"CodeNum", u"代码", 10001},
    {"Name", u"名称", 10002},
    {"MGSY", u"每股收益", 10003},
    {"JLRZZL", u"净利润增长率", 10005},
    {"JZCSYL", u"净资产收益率", 10006},
    {"JGPJ", u"机构评级", 10007},
    {"JGGZD", u"机构关注度", 10008},
    {"MGSYYCJZ", u"每股收益预测均值", 10009},
    {"MGSYYCZGZ", u"每股收益预测最高值", 10010},
    {"MGSYYCZDZ", u"每股收益预测最低值", 10011},
    {"ZZC", u"总资产", 10012},
    {"ZGB", u"总股本", 10013},
    {"LTA", u"流通A股", 10014},
    {"YYSR", u"营业收入", 10015},
    {"LRZE", u"利润总额", 10016},
    {"JLR", u"净利润", 10017},
    {"MGJZC", u"每股净资产", 10018},
    {"ZCFZL", u"净资产负债率%", 10019},
    {"MGGJJ", u"每股公积金", 10020},
    {"MGWFP", u"每股未分配", 10021},
    {"HY", u"行业", 10022},
    {"GDQY", u"股东权益", 10023},
    {"ZBGJ", u"资本公积", 10024},
    {"LTB", u"流通B股", 10025},
};

// Statistics: the one-year change, the change since the base period and the
// one-month turnover have no sort id.
const ColumnTitle statisticsTitles[] = {
    {"CodeNum", u"代码", 20001},
    {"Name", u"名称", 20002},
    {"FClosePrice", u"昨收", 20003},
    {"DAY5ZTF", u"5日涨跌幅", 20004},
    {"DAY10ZTF", u"10日涨跌幅", 20005},
    {"DAY20ZTF", u"20日涨跌幅", 20006},
    {"DAY20ZGJ", u"20日最高价", 20007},
    {"DAY20ZDJ", u"20日最低价", 20008},
    {"DAY5hsl", u"5日换手率", 20009},
    {"DAY20hsl", u"20日换手率", 20010},
    {"Hig52", u"一年最高价", 20011},
    {"Low52", u"一年最低价", 20012},
    {"CountDay", u"连续涨跌天数", 20013},
    {"YearZTF", u"今年以来涨跌幅", 20014},
    {"Month3ZTF", u"最近3个月涨跌幅", 20015},
    {"Month6ZTF", u"最近半年涨跌幅", 20016},
    {"Month12ZTF", u"最近一年涨跌", 0},
    {"MarterZTF", u"累计涨跌（基期）", 0},
    {"Month1Rat", u"最近一个月换手率", 0},
    {"Month3Rat", u"最近3个月换手率", 20017},
    {"Month6Rat", u"最近半年换手率", 20018},
};

// Main trace: the ids run without a gap from 50001 to 50010, so every column here sorts.
const ColumnTitle mainTraceTitles[] = {
    {"CodeNum", u"代码", 50001},
    {"Name", u"名称", 50002},
    {"ZGB", u"总股本", 50003},
    {"LTP", u"流通盘", 50004},
    {"GDHS", u"股东户数", 50005},
    {"GDHSZJFD", u"股东户数增减幅度", 50006},
    {"RJCG", u"人均持股", 50007},
    {"RJCGZJFD", u"人均持股增减幅度", 50008},
    {"QSDLTGGDZB", u"前十大流通股股东占比", 50009},
    {"ZBZJFD", u"占比增减幅度", 50010},
};

// Forecast: the table re-reads the forecast list on every sort, whatever the
// column, so the ids only need to be there.
const ColumnTitle forecastTitles[] = {
    {"CodeNum", u"代码", 60001},
    {"DateRange", u"统计日期", 60002},
    {"ReportNo", u"研报数", 60003},
    {"ReportBuy", u"买入家数", 60004},
    {"ReportIncrease", u"增持家数", 60005},
    {"ReportNeutral", u"中性家数", 60006},
    {"ReportDecrease", u"减持家数", 60007},
    {"ReportSell", u"卖出家数", 60008},
    {"LatestEPS", u"2010每股收益", 60009},
    {"PredictEPS1", u"2011每股收益预测均值", 60010},
    {"PredictEPS1ReportNo", u"2011预测家数", 60011},
    {"PredictEPS2", u"2012每股收益预测均值", 60012},
    {"PredictEPS2ReportNo", u"2012预测家数", 60013},
    {"PredictEPS3", u"2013每股收益预测均值", 60014},
    {"PredictEPS3ReportNo", u"2013预测家数", 60015},
};

// Wide enough for the caption in the table's font: a Chinese character takes
// about two digits' room.
int columnWidth(const QString& caption)
{
    // The floor of 70 keeps short captions readable: two Chinese characters need only 16 + 2 * 13
    // = 42 and get 70, while eight need 16 + 8 * 13 = 120.
    constexpr int padding = 16, wide = 13, narrow = 7, narrowest = 70;
    int width = padding;
    // Everything outside ASCII counts as wide, full-width brackets included. "5日涨跌幅" has one
    // narrow and four wide characters: 16 + 7 + 52 = 75.
    for (const QChar c : caption)
        width += c.unicode() < 0x80 ? narrow : wide;
    return std::max(narrowest, width);
}

QByteArray titlePacket(std::span<const ColumnTitle> titles)
{
    using classlib::FieldType;
    classlib::DataPacket packet;
    // The values of each row below must come in exactly this order, since a row carries no field
    // names.
    packet.fields = {{QStringLiteral("FiledName"), FieldType::String, 40},
                     {QStringLiteral("Btitle"), FieldType::String, 40},
                     {QStringLiteral("ColWidth"), FieldType::Integer},
                     {QStringLiteral("Colid"), FieldType::String, 8}};
    for (const ColumnTitle& title : titles) {
        const QString caption = QString::fromUtf16(title.caption);
        // The sort id is stored as text, so that 0 can become an empty value instead of a number
        // the table would take for an id.
        packet.rows.push_back({QStringLiteral("dxc_") + QLatin1String(title.field), caption, columnWidth(caption),
                               title.sortId == 0 ? QString() : QString::number(title.sortId)});
    }
    return classlib::writeDataPacket(packet);
}

}  // namespace

const std::vector<ColumnTitleFile>& columnTitleFiles()
{
    // Built on the first call; the language makes that initialisation happen once even when
    // threads race for it. The reference returned stays valid until the program ends.
    static const std::vector<ColumnTitleFile> files = {
        {QStringLiteral("SecuCode/Fina.CDS"), titlePacket(financeTitles)},
        {QStringLiteral("SecuCode/cdtStat.CDS"), titlePacket(statisticsTitles)},
        {QStringLiteral("SecuCode/MHT.CDS"), titlePacket(mainTraceTitles)},
        {QStringLiteral("SecuCode/Predict.CDS"), titlePacket(forecastTitles)},
    };
    return files;
}

}  // namespace dataserver
