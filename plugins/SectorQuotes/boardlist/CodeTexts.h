#pragma once

// The code texts of the my-stock editor's lists: six digits for the Shanghai
// and Shenzhen code numbers, "HK" and five digits above 3000000 for the Hong
// Kong side of the A+H pairs. (The code number of a six-digit text is the
// stock groups' TStockGroup::GetCodeNum.)

#include <QString>

namespace SectorQuotes {

inline constexpr int HongKongCodeBase = 3000000;

// The Hong Kong side of an A+H pair.
constexpr bool IsHongKongCodeNum(int codeNum) { return codeNum > HongKongCodeBase; }

// c <= 3000000: c mod 1000000 as six digits; above: "HK" and c mod 3000000 as
// at least five digits.
QString PickCodeText(int codeNum);

// One line of a stock list: the code text, blanks spaces (one less after a
// Hong Kong code text, so that the names line up) and the name. The pick
// lists use five blanks, the older editor's contents list four.
QString OneStockItemList(const QString& codeText, const QString& name, int blanks = 5);

}  // namespace SectorQuotes
