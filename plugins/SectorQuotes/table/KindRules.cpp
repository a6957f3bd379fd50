// The column rules of the finance, statistics, big-order, DDE, main-force
// and forecast kinds.

#include "SectorQuotes/table/CellFacts.h"
#include "SectorQuotes/table/RowFill.h"
#include "SectorQuotes/table/detail/CellRules.h"

namespace SectorQuotes {

namespace {

using namespace detail;

// Builds six rule tables that turn the raw fields of a page row into cell text, alignment and
// colour. Each table starts with the same three frame entries and appends entries that pair a
// caption with a field index and a small function. Plain columns go through NameColumn with one of
// the shared text functions, while the price and the shifted changes write their cells themselves.
// An accessor at the end builds its table on the first call and returns that same const object
// from then on. The entries hold no row data, so whatever they show comes from the TRowView passed
// in.
const QString KindRulesPercent = QStringLiteral("%");
const QString KindRulesYi = QStringLiteral("亿");

// Big-order and DDE changes keep negative values shifted by 99999.
double KindRulesDecoded(TRowView& row, int field)
{
    // The test separates the two encodings at a raw value of 9999. Raw 99996.5 gives -2.5, which
    // is above -90000, so -2.5 is returned; raw 3.2 gives -99995.8, so 3.2 is returned as it
    // stands. A plain value must therefore stay below 9999, or it would be read as a shifted
    // negative.
    constexpr double shift = 99999;
    const double value = row.Number(field);
    return value - shift >= -90000 ? value - shift : value;
}

QString KindRulesDashIfTiny(TRowView& row, int field) { return DashOr(row.Tiny(field), row.Field(field)); }
QString KindRulesDashIfZero(TRowView& row, int field) { return DashOr(row.Zero(field), row.Field(field)); }
QString KindRulesTinyPercent(TRowView& row, int field)
{
    return DashOr(row.Tiny(field), row.Field(field), KindRulesPercent);
}
// Unlike the helpers above, this shows the text of row.Big instead of the field's own text.
QString KindRulesScaled(TRowView& row, int field) { return row.Tiny(field) ? EmptyValueText : row.Big(field); }

// Returned by value, so each builder gets its own list to extend. The frame entries come first,
// and the kind's columns follow them.
std::vector<TKindRules::TEntry> KindRulesFrame()
{
    return {RowNumberRule(), CodeRule(7), NameRule()};
}

// The decoded change in "0.00" followed by "%", coloured by its sign;
// "－" when dash holds.
TKindRules::TEntry KindRulesDecodedPercent(const char16_t* caption, int field, int dashField)
{
    // The lambda captures both indexes by value, because the entry is called long after this
    // function has returned.
    return {QString::fromUtf16(caption), [field, dashField](TRowView& row, TRowRectItem& cell) {
                const double value = KindRulesDecoded(row, field);
                // The test reads the raw dashField, not the decoded value. With dashField 6 for
                // field 6, a raw 99999 decodes to 0 and shows as 0.00%, while a raw 0 shows the
                // dash.
                const QString text = row.Zero(dashField)
                                         ? EmptyValueText
                                         : row.Formatted(value, QStringLiteral("0.00")) + KindRulesPercent;
                // The colour follows the decoded value even when the text is the dash.
                SetCell(cell, text, row.Align(field), BySign(row, value));
            }};
}

TKindRules KindRulesFina()
{
    constexpr int reportMark = 25;
    // The suffix is not fixed text: it is read from field 25 of the same row, so it can differ
    // from row to row. Field 25 has no column of its own.
    const auto withMark = [](TRowView& row, int field) {
        return DashOr(row.Tiny(field), row.Field(field), row.Field(reportMark));
    };
    // The first number is larger than the highest field index the entries read, here 25, and the
    // other builders keep to this too. Check it when adding a column that reads a higher field.
    TKindRules rules{27, KindRulesFrame()};
    rules.entries.insert(rules.entries.end(), {
        NameColumn(u"每股收益", 3, withMark),
        NameColumn(u"净利润增长率", 4, KindRulesTinyPercent),
        NameColumn(u"净资产收益率", 5, withMark),
        NameColumn(u"机构评级", 6, Unchanged),
        NameColumn(u"机构关注度", 7, Unchanged),
        NameColumn(u"每股收益预测均值", 8, KindRulesDashIfTiny),
        NameColumn(u"每股收益预测最高值", 9, KindRulesDashIfTiny),
        NameColumn(u"每股收益预测最低值", 10, KindRulesDashIfTiny),
        NameColumn(u"总资产", 11, KindRulesScaled),
        NameColumn(u"总股本", 12, KindRulesScaled),
        NameColumn(u"流通A股", 13, KindRulesScaled),
        NameColumn(u"营业收入", 14, KindRulesScaled),
        NameColumn(u"利润总额", 15, KindRulesScaled),
        NameColumn(u"净利润", 16, KindRulesScaled),
        NameColumn(u"每股净资产", 17, KindRulesDashIfTiny),
        NameColumn(u"净资产负债率%", 18, KindRulesDashIfTiny),
        NameColumn(u"每股公积金", 19, KindRulesDashIfTiny),
        NameColumn(u"每股未分配", 20, KindRulesDashIfTiny),
        NameColumn(u"行业", 21, Unchanged),
        NameColumn(u"股东权益", 22, KindRulesScaled),
        NameColumn(u"资本公积", 23, KindRulesScaled),
        NameColumn(u"流通B股", 24, KindRulesScaled),
    });
    return rules;
}

TKindRules KindRulesStat()
{
    TKindRules rules{26, KindRulesFrame()};
    // The percent sign comes from the chosen helper, not from the caption, so a column with
    // KindRulesDashIfTiny shows its number without one. The day count is passed through Unchanged
    // and gets no tiny test.
    rules.entries.insert(rules.entries.end(), {
        NameColumn(u"昨收", 3, KindRulesDashIfTiny),
        NameColumn(u"5日涨跌幅", 4, KindRulesTinyPercent),
        NameColumn(u"10日涨跌幅", 5, KindRulesTinyPercent),
        NameColumn(u"20日涨跌幅", 6, KindRulesTinyPercent),
        NameColumn(u"20日最高价", 7, KindRulesDashIfTiny),
        NameColumn(u"20日最低价", 8, KindRulesDashIfTiny),
        NameColumn(u"5日换手率", 9, KindRulesTinyPercent),
        NameColumn(u"20日换手率", 10, KindRulesTinyPercent),
        NameColumn(u"一年最高价", 11, KindRulesDashIfTiny),
        NameColumn(u"一年最低价", 12, KindRulesDashIfTiny),
        NameColumn(u"连续涨跌天数", 13, Unchanged),
        NameColumn(u"今年以来涨跌幅", 14, KindRulesTinyPercent),
        NameColumn(u"最近3个月涨跌幅", 15, KindRulesTinyPercent),
        NameColumn(u"最近半年涨跌幅", 16, KindRulesTinyPercent),
        NameColumn(u"最近一年涨跌", 17, KindRulesTinyPercent),
        NameColumn(u"累计涨跌（基期）", 18, KindRulesDashIfTiny),
        NameColumn(u"最近一个月换手率", 19, KindRulesTinyPercent),
        NameColumn(u"最近3个月换手率", 20, KindRulesTinyPercent),
        NameColumn(u"最近半年换手率", 21, KindRulesTinyPercent),
    });
    return rules;
}

// The price of a big-order or DDE row, flashing when it changes.
// color takes the price shown, 0 for the empty text.
TKindRules::TEntry KindRulesPrice(int field, TCellColor (*color)(TRowView&, double))
{
    // color is a plain function pointer, so only a free function or a lambda without captures can
    // be passed; what it needs must come from the row.
    return {QStringLiteral("现价"), [field, color](TRowView& row, TRowRectItem& cell) {
                // The empty text is assigned directly and only a real price goes through Flash, so
                // a price that drops to zero does not flash here.
                if (row.Zero(field))
                    cell.Value = EmptyValueText;
                else
                    row.Flash(cell, row.Field(field));
                cell.Alignment = row.Align(field);
                cell.aColor = color(row, row.Number(field));
            }};
}

TKindRules KindRulesBigStock()
{
    // The price field also serves as the dash test of the day's change: a row with a zero price
    // shows the dash for both. Field 17 is read only as the reference for the price colour and has
    // no column.
    constexpr int price = 4;
    TKindRules rules{19, KindRulesFrame()};
    rules.entries.insert(rules.entries.end(), {
        KindRulesDecodedPercent(u"涨跌幅", 3, price),
        KindRulesPrice(price,
                       [](TRowView& row, double shown) { return row.Colors().VsReference(row.Number(17), shown); }),
        NameColumn(u"换手率", 5, KindRulesDashIfZero),
        KindRulesDecodedPercent(u"5日涨幅", 6, 6),
        NameColumn(u"5日换手率", 7, KindRulesDashIfZero),
        NameColumn(u"大单动能", 8, Unchanged),
        NameColumn(u"连续买入", 9, Unchanged),
        NameColumn(u"2日累计", 10, Unchanged),
        NameColumn(u"3日累计", 11, KindRulesDashIfZero),
        NameColumn(u"5日累计", 12, KindRulesDashIfZero),
        NameColumn(u"10日累计", 13, Unchanged),
        NameColumn(u"尾盘异动", 14, KindRulesDashIfZero),
        NameColumn(u"大买单比(%)", 15, KindRulesDashIfZero),
        NameColumn(u"大卖单比(%)", 16, KindRulesDashIfZero),
    });
    return rules;
}

// Against the previous close the quote store holds for the row's code.
TCellColor KindRulesDDEPriceColor(TRowView& row, double shown)
{
    // toInt returns 0 for an empty or non-numeric code. Such a row takes the name colour, and no
    // previous close is looked up for it.
    const int codeNum = row.CodeNum().trimmed().toInt();
    if (codeNum == 0)
        return Name(row);
    return row.Colors().VsReference(row.Facts().PrevClose(codeNum), shown);
}

TKindRules KindRulesDDEStock()
{
    constexpr int price = 4;
    TKindRules rules{17, KindRulesFrame()};
    // Set because the price colour asks row.Facts() for the previous close, a value that is not
    // among the page's fields. The big-order table reads its reference from field 17 and leaves
    // the flag alone.
    rules.readsFacts = true;
    rules.entries.insert(rules.entries.end(), {
        KindRulesDecodedPercent(u"涨跌幅", 3, price),
        KindRulesPrice(price, KindRulesDDEPriceColor),
        NameColumn(u"DDX", 5, KindRulesDashIfZero),
        NameColumn(u"DDY", 6, KindRulesDashIfZero),
        NameColumn(u"DDZ", 7, KindRulesDashIfZero),
        NameColumn(u"5日DDX", 8, KindRulesDashIfZero),
        NameColumn(u"10日DDX", 9, KindRulesDashIfZero),
        NameColumn(u"20日DDX", 10, KindRulesDashIfZero),
        NameColumn(u"DDX10日内飘红", 11, KindRulesDashIfZero),
        NameColumn(u"DDX连续飘红", 12, KindRulesDashIfZero),
        NameColumn(u"特大买(%)", 13, KindRulesDashIfZero),
        NameColumn(u"大单买(%)", 14, KindRulesDashIfZero),
        NameColumn(u"特大卖(%)", 15, KindRulesDashIfZero),
        NameColumn(u"大单卖(%)", 16, KindRulesDashIfZero),
    });
    return rules;
}

TKindRules KindRulesMHT()
{
    // Returns a function that owns a copy of the suffix, so it stays valid inside the table. There
    // is no zero or empty test: "12.5" becomes "12.5%", and a zero keeps its digits and gets the
    // suffix too.
    const auto suffixed = [](const QString& suffix) {
        return [suffix](TRowView& row, int field) { return row.Field(field) + suffix; };
    };
    TKindRules rules{11, KindRulesFrame()};
    rules.entries.insert(rules.entries.end(), {
        NameColumn(u"总股本", 3, suffixed(KindRulesYi)),
        NameColumn(u"流通盘", 4, suffixed(KindRulesYi)),
        NameColumn(u"股东户数", 5, KindRulesDashIfZero),
        NameColumn(u"股东户数增减幅度", 6, suffixed(KindRulesPercent)),
        NameColumn(u"人均持股", 7, Unchanged),
        NameColumn(u"人均持股增减幅度", 8, suffixed(KindRulesPercent)),
        NameColumn(u"前十大流通股股东占比", 9, suffixed(KindRulesPercent)),
        NameColumn(u"占比增减幅度", 10, suffixed(KindRulesPercent)),
    });
    return rules;
}

TKindRules KindRulesPredict()
{
    TKindRules rules{17, KindRulesFrame()};
    // These columns differ only in caption and field, so a list of pairs and one loop are enough.
    // The years are literal parts of the captions and are not derived from the data.
    const std::pair<const char16_t*, int> columns[] = {
        {u"统计日期", 3},         {u"研报数", 4},           {u"买入家数", 5},
        {u"增持家数", 6},         {u"中性家数", 7},         {u"减持家数", 8},
        {u"卖出家数", 9},         {u"2010每股收益", 10},    {u"2011每股收益预测均值", 11},
        {u"2011预测家数", 12},    {u"2012每股收益预测均值", 13}, {u"2012预测家数", 14},
        {u"2013每股收益预测均值", 15}, {u"2013预测家数", 16},
    };
    for (const auto& [caption, field] : columns)
        rules.entries.push_back(NameColumn(caption, field, Unchanged));
    return rules;
}

}  // namespace

const TKindRules& FinaRules()
{
    // A function-local static is built once, on the first call, and lives until the program ends.
    // Callers may therefore keep a pointer to the table, as the const TKindRules pointer member of
    // TDrawDetail does.
    static const TKindRules rules = KindRulesFina();
    return rules;
}

const TKindRules& StatRules()
{
    static const TKindRules rules = KindRulesStat();
    return rules;
}

const TKindRules& BigStockRules()
{
    static const TKindRules rules = KindRulesBigStock();
    return rules;
}

const TKindRules& DDEStockRules()
{
    static const TKindRules rules = KindRulesDDEStock();
    return rules;
}

const TKindRules& MHTRules()
{
    static const TKindRules rules = KindRulesMHT();
    return rules;
}

const TKindRules& PredictRules()
{
    static const TKindRules rules = KindRulesPredict();
    return rules;
}

}  // namespace SectorQuotes
