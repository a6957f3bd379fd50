#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace L2QuoteStore {
class TL2StockData;
}

// What the chart base reads of the level-2 data centre. While its package is
// not entered there is none, and each answer is the neutral one.
namespace GraphKit {

// The level-2 stock object of the security; nullptr when it has none.
std::shared_ptr<L2QuoteStore::TL2StockData> Level2Stock(std::int32_t codeNum);
QString Level2PreName(std::int32_t codeNum);
float Level2DisperseHold(std::int32_t codeNum);
float Level2MainHold(std::int32_t codeNum);

}  // namespace GraphKit
