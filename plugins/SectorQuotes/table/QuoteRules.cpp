// The column rules of the quote kind: stocks and domestic indices, global
// indices, Hong Kong, futures and foreign exchange.

#include "SectorQuotes/table/RowFill.h"
#include "SectorQuotes/table/detail/CellRules.h"

namespace SectorQuotes {

namespace {

using namespace detail;

// Where a quote row keeps the fields its rules compare.
struct TQuoteRulesFields {
    // Both members are positions in the row, not amounts: {6, 4} means the price is in field 6 and
    // the previous close in field 4. Each layout has its own pair.
    int price;
    int prevClose;
};

// The change fields arrive without sign: negative when the price is below the previous close.
double QuoteRulesResigned(TRowView& row, int field, const TQuoteRulesFields& f)
{
    // With a previous close of 10.00 and a price of 9.50, a field of 0.50 becomes -0.50; at a
    // price of 10.00 or more it is returned as it came. The field must therefore be unsigned,
    // since a negative one would be flipped to positive.
    const double value = row.Number(field);
    return row.Number(f.prevClose) > row.Number(f.price) ? -value : value;
}

// The colour of a shown value against the previous close; value 0 for "－".
TCellColor QuoteRulesVsPrevClose(TRowView& row, const TQuoteRulesFields& f, double value)
{
    // The reference goes first and the shown value second; swapping them would reverse rise and
    // fall.
    return row.Colors().VsReference(row.Number(f.prevClose), value);
}

// The value of the field when it is shown, 0 when the empty text is.
double QuoteRulesShown(TRowView& row, int field, bool dash) { return dash ? 0 : row.Number(field); }

// "－" while the price is zero, else the field; coloured against the previous close.
TKindRules::TEntry QuoteRulesPriceBound(const char16_t* caption, int field, TQuoteRulesFields f)
{
    // The test is on the price, not on the field itself: with a price of 0, an open of 10.20 still
    // shows "－" and is coloured as 0. The closure copies field and f because the rule lives on
    // after this function returns.
    return {QString::fromUtf16(caption), [field, f](TRowView& row, TRowRectItem& cell) {
                const bool dash = row.Zero(f.price);
                SetCell(cell, DashOr(dash, row.Field(field)), row.Align(field),
                        QuoteRulesVsPrevClose(row, f, QuoteRulesShown(row, field, dash)));
            }};
}

// "－" while the field itself is zero, else the field.
TKindRules::TEntry QuoteRulesSelfBound(const char16_t* caption, int field, TQuoteRulesFields f)
{
    // Each cell decides for itself here, so a zero field shows "－" even while the row has a price,
    // and a nonzero one is shown even while it has none.
    return {QString::fromUtf16(caption), [field, f](TRowView& row, TRowRectItem& cell) {
                const bool dash = row.Zero(field);
                SetCell(cell, DashOr(dash, row.Field(field)), row.Align(field),
                        QuoteRulesVsPrevClose(row, f, QuoteRulesShown(row, field, dash)));
            }};
}

// The text goes through Flash instead of SetCell, because Flash has to compare the new price with
// the text still in the cell before replacing it. A cell that holds "－" counts as empty there, so
// the first price after a zero does not raise the flag.
TKindRules::TEntry QuoteRulesPrice(TQuoteRulesFields f)
{
    return {QStringLiteral("现价"), [f](TRowView& row, TRowRectItem& cell) {
                if (row.Zero(f.price))
                    cell.Value = EmptyValueText;
                else
                    row.Flash(cell, row.Field(f.price));
                cell.Alignment = row.Align(f.price);
                // The raw number is enough here: when "－" is shown the price is 0, which is the
                // value the colour expects for it.
                cell.aColor = QuoteRulesVsPrevClose(row, f, row.Number(f.price));
            }};
}

// The re-signed percentage in its header's format, followed by "%".
TKindRules::TEntry QuoteRulesChangePercent(int field, TQuoteRulesFields f)
{
    return {QStringLiteral("涨跌幅"), [field, f](TRowView& row, TRowRectItem& cell) {
                const double value = QuoteRulesResigned(row, field, f);
                // Only the text depends on the price being nonzero; the colour below follows the
                // re-signed value in either case.
                const QString text = row.Zero(f.price) ? EmptyValueText
                                                       : row.Formatted(value, row.Format(field)) + QStringLiteral("%");
                SetCell(cell, text, row.Align(field), BySign(row, value));
            }};
}

// The re-signed change in pattern, or in its header's format when pattern is empty.
TKindRules::TEntry QuoteRulesChange(int field, TQuoteRulesFields f, const QString& pattern = {})
{
    return {QStringLiteral("涨跌"), [field, f, pattern](TRowView& row, TRowRectItem& cell) {
                const double value = QuoteRulesResigned(row, field, f);
                // Both branches are const lvalues, so the reference binds without a copy, either
                // to the header entry's format or to the pattern kept in the closure. Unlike the
                // percentage, the change is not replaced by "－" when the price is zero.
                const QString& format = pattern.isEmpty() ? row.Format(field) : pattern;
                SetCell(cell, row.Formatted(value, format), row.Align(field), BySign(row, value));
            }};
}

// The general rule for columns that need no comparison: color picks one colour from the row, and
// text is any callable that turns the row and field into a string. Both are copied into the
// closure, so a text callable must not hold references to locals of its builder.
template <class Text>
TKindRules::TEntry QuoteRulesColoured(const char16_t* caption, int field, TCellColor (*color)(const TRowView&),
                                      Text text)
{
    return {QString::fromUtf16(caption), [field, color, text](TRowView& row, TRowRectItem& cell) {
                SetCell(cell, text(row, field), row.Align(field), color(row));
            }};
}

// Only the unit is appended and nothing is divided: a field of "1234" shows as "1234万", so the
// field must already be counted in ten thousands.
QString QuoteRulesTenThousands(TRowView& row, int field) { return row.Field(field) + QStringLiteral("万"); }

// Coloured against 0 rather than the previous close, since a rate cannot be compared with a price;
// it is still the price that decides on "－".
TKindRules::TEntry QuoteRulesTurnover(int field, TQuoteRulesFields f)
{
    return {QStringLiteral("换手率%"), [field, f](TRowView& row, TRowRectItem& cell) {
                const bool dash = row.Zero(f.price);
                SetCell(cell, DashOr(dash, row.Field(field)), row.Align(field),
                        row.Colors().VsReference(0, QuoteRulesShown(row, field, dash)));
            }};
}

// Stock and domestic index rows share the first eleven fields.
std::vector<TKindRules::TEntry> QuoteRulesDomestic(int volumeField, int amountField)
{
    // Both callers lay out fields 0 to 10 alike; only volume and amount move, so their positions
    // come in as parameters.
    constexpr TQuoteRulesFields f{6, 4};
    return {
        RowNumberRule(),
        CodeRule(7),
        NameRule(),
        {QStringLiteral("岳通评级"),
         [](TRowView& row, TRowRectItem& cell) { SetCell(cell, QString(), TAlignment::taCenter, Name(row)); }},
        QuoteRulesChangePercent(8, f),
        QuoteRulesColoured(u"昨收", 4, Grid, Unchanged),
        QuoteRulesPriceBound(u"今开", 5, f),
        QuoteRulesPrice(f),
        QuoteRulesChange(7, f, QStringLiteral("###0.000")),
        QuoteRulesColoured(u"成交量", volumeField, NowVol, Unchanged),
        QuoteRulesPriceBound(u"最高", 9, f),
        QuoteRulesPriceBound(u"最低", 10, f),
        QuoteRulesColoured(u"成交额", amountField, NowVol, QuoteRulesTenThousands),
    };
}

// Field 27 holds the code number that identifies the row's security for flashing and focus; the
// code column itself shows field 1.
TKindRules QuoteRulesStock()
{
    // Has to stay equal to the pair in QuoteRulesDomestic, because the entries added here compare
    // against the same price and previous close.
    constexpr TQuoteRulesFields f{6, 4};
    TKindRules rules{27, QuoteRulesDomestic(12, 13)};
    const auto dashIfZero = [](TRowView& row, int field) { return DashOr(row.Zero(field), row.Field(field)); };
    // The tolerance matters for small fractions: 0.0000004 shows "－" here but would be shown in
    // full by the exact test above.
    const auto dashIfTiny = [](TRowView& row, int field) { return DashOr(row.Tiny(field), row.Field(field)); };
    // Rules are looked up by caption, so the order of entries does not affect the table, but an
    // entry added under a caption already present would never be reached.
    rules.entries.insert(rules.entries.end(), {
        QuoteRulesTurnover(21, f),
        QuoteRulesColoured(u"现手", 11, NowVol, Unchanged),
        QuoteRulesSelfBound(u"买一价", 17, f),
        QuoteRulesSelfBound(u"卖一价", 18, f),
        QuoteRulesColoured(u"买一量", 19, NowVol, dashIfZero),
        QuoteRulesColoured(u"卖一量", 20, NowVol, dashIfZero),
        NameColumn(u"每股收益", 22, dashIfTiny),
        NameColumn(u"流通股本", 24, Unchanged),
        NameColumn(u"流通市值", 25, Unchanged),
        NameColumn(u"市盈率", 23, dashIfTiny),
        QuoteRulesColoured(u"量比", 28, NowVol, Unchanged),
        QuoteRulesColoured(u"总市值", 29, NowVol, Unchanged),
        QuoteRulesColoured(u"市净率", 30, NowVol, Unchanged),
    });
    return rules;
}

// An index row has volume and amount one field earlier than a stock row, at 11 and 12, and its
// code number in field 19.
TKindRules QuoteRulesIndex()
{
    TKindRules rules{19, QuoteRulesDomestic(11, 12)};
    rules.entries.insert(rules.entries.end(), {
        QuoteRulesColoured(u"委买量", 13, NowVol, Unchanged),
        QuoteRulesColoured(u"委卖量", 14, NowVol, Unchanged),
        QuoteRulesColoured(u"上涨家数", 15, NowVol, Unchanged),
        QuoteRulesColoured(u"下跌家数", 16, NowVol, Unchanged),
        QuoteRulesColoured(u"平盘家数", 17, NowVol, Unchanged),
    });
    return rules;
}

// Global indices, Hong Kong and futures: one layout but for the order of the
// two change fields, the code's length and the last column.
struct TQuoteRulesOpenMarket {
    // The two field positions are the numbers of the unsigned change fields, which the rules
    // re-sign before showing them.
    int percentField;
    int changeField;
    int codeLength;
    TKindRules::TEntry last;
};

// The layout is taken by value so that its last entry can be moved out of it.
TKindRules QuoteRulesOpenMarket(TQuoteRulesOpenMarket layout)
{
    // The previous close comes right after the price here, whereas domestic rows have it before
    // the open.
    constexpr TQuoteRulesFields f{5, 6};
    return {15,
            {
                RowNumberRule(),
                CodeRule(layout.codeLength),
                NameRule(),
                QuoteRulesChangePercent(layout.percentField, f),
                QuoteRulesChange(layout.changeField, f),
                QuoteRulesPrice(f),
                QuoteRulesColoured(u"昨收", 6, Grid, Unchanged),
                QuoteRulesPriceBound(u"今开", 7, f),
                QuoteRulesPriceBound(u"最高", 8, f),
                QuoteRulesPriceBound(u"最低", 9, f),
                QuoteRulesColoured(u"成交量", 10, NowVol,
                                   [](TRowView& row, int field) {
                                       // A zero volume is normalised to a plain "0", whatever
                                       // decimals the field's text carries, and is not replaced by
                                       // "－".
                                       return row.Zero(field) ? QStringLiteral("0") : row.Field(field);
                                   }),
                QuoteRulesColoured(u"成交额", 11, NowVol,
                                   [](TRowView& row, int field) {
                                       // The parentheses make the unit follow both outcomes, so a
                                       // zero amount reads "0万".
                                       return (row.Zero(field) ? QStringLiteral("0") : row.Field(field)) +
                                              QStringLiteral("万");
                                   }),
                NameColumn(u"最新交易日", 12, Unchanged),
                std::move(layout.last),
            }};
}

// The previous close is in field 14 and serves only for comparison, as no column of this layout
// shows it.
TKindRules QuoteRulesFore()
{
    constexpr TQuoteRulesFields f{5, 14};
    TKindRules::TEntry price = QuoteRulesPrice(f);
    // Wraps the common price rule: it runs first to set text, flag and alignment, then its colour
    // is replaced by that of the re-signed change. The capture copies the old rule before the
    // assignment, so the wrapper does not call itself.
    price.rule = [f, flash = price.rule](TRowView& row, TRowRectItem& cell) {
        flash(row, cell);
        cell.aColor = BySign(row, QuoteRulesResigned(row, 4, f));
    };
    return {16,
            {
                RowNumberRule(),
                CodeRule(6),
                NameRule(),
                QuoteRulesChangePercent(3, f),
                QuoteRulesChange(4, f),
                std::move(price),
                QuoteRulesPriceBound(u"最高", 6, f),
                QuoteRulesPriceBound(u"最低", 7, f),
                NameColumn(u"最新交易日", 8, Unchanged),
                QuoteRulesColoured(u"成交量", 9, NowVol, Unchanged),
                QuoteRulesColoured(u"成交额", 10, NowVol, QuoteRulesTenThousands),
                QuoteRulesTurnover(11, f),
                QuoteRulesColoured(u"现手", 12, NowVol, Unchanged),
                QuoteRulesSelfBound(u"买一价", 13, f),
            }};
}

}  // namespace

// The table is built on the first call, and C++ guarantees a single initialisation even with
// concurrent callers. The returned reference stays valid until the program's statics are
// destroyed.
const TKindRules& StockRules()
{
    static const TKindRules rules = QuoteRulesStock();
    return rules;
}

const TKindRules& IndexRules()
{
    static const TKindRules rules = QuoteRulesIndex();
    return rules;
}

const TKindRules& HQQQIndexRules()
{
    // The percentage precedes the change here, in fields 3 and 4, and the code shows its last six
    // characters.
    static const TKindRules rules =
        QuoteRulesOpenMarket({3, 4, 6, QuoteRulesColoured(u"现手", 13, NowVol, Unchanged)});
    return rules;
}

const TKindRules& HkStockRules()
{
    // The change is in field 3 and the percentage in field 4, the reverse of the global indices;
    // the code keeps seven characters.
    static const TKindRules rules =
        QuoteRulesOpenMarket({4, 3, 7, QuoteRulesColoured(u"现手", 13, NowVol, Unchanged)});
    return rules;
}

const TKindRules& FutuRules()
{
    // The pair {5, 6} repeats the one inside QuoteRulesOpenMarket and has to change together with
    // it.
    static const TKindRules rules = QuoteRulesOpenMarket({4, 3, 6, QuoteRulesSelfBound(u"买一价", 13, {5, 6})});
    return rules;
}

const TKindRules& ForeRules()
{
    static const TKindRules rules = QuoteRulesFore();
    return rules;
}

}  // namespace SectorQuotes
