/*
 * Turns an index quote into the record a slot shows, guarding the figures against missing prices.
 */
#include "StatusBarL2/statebar/StatusBarValues.h"

#include "classlib/Gbk.h"

namespace StatusBarL2 {
namespace {

constexpr qsizetype NameBytes = 4;
constexpr float HundredMillion = 100000000.0f;

}  // namespace

QString SlotName(const QString& name)
{
    return classlib::fromGbk(classlib::truncateGbk(classlib::toGbk(name), NameBytes));
}

TZorStatusBarValues SlotValuesOf(const QString& name, int kind, const TIndexQuote& quote)
{
    TZorStatusBarValues values;
    values.Name = SlotName(name);
    values.Kind = kind;
    values.Price = quote.Latest;
    // Without the test, a missing latest value would show as a fall by the whole previous close.
    // 3030 after 3000 gives 30 and a ratio of 0.01.
    values.Change = quote.Latest == 0 ? 0 : quote.Latest - quote.PrevClose;
    values.ChangeRatio = quote.PrevClose == 0 ? 0 : values.Change / quote.PrevClose;
    values.Amount = quote.Turnover / HundredMillion;
    return values;
}

}  // namespace StatusBarL2
