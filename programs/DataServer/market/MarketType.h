#pragma once

#include "dataserver_export.h"

#include <QStringView>
#include <QtGlobal>

namespace dataserver {

// The two ways a security's market is written: the internal market type the
// terminal keeps (0..9 Shenzhen with 9 its indexes, 10..19 Shanghai with 19 its
// indexes, 30..39 A+H), and the server market type on the wire (exchange in the
// upper 16 bits: 1 Shanghai, 2 Shenzhen, 3 A+H and Hong Kong; a sub-type 0..10
// in the lower ones).
namespace market_type {

constexpr int shenzhenA = 0;
constexpr int shenzhenB = 1;
constexpr int shenzhenFund = 2;
constexpr int shenzhenIndex = 9;
constexpr int shanghaiA = 10;
constexpr int shanghaiB = 11;
constexpr int shanghaiFund = 12;
constexpr int shanghaiIndex = 19;
// The Hong Kong side of an A+H pair, by the A share's exchange.
constexpr int shanghaiAh = 30;
constexpr int shenzhenAh = 33;
// The markets read from downloaded files.
constexpr int hongKongStock = 31;
constexpr int hongKongIndex = 32;
constexpr int foreignExchange = 40;
constexpr int shanghaiFutures = 50;
constexpr int financialFutures = 51;
constexpr int dalianFutures = 52;
constexpr int zhengzhouFutures = 53;

constexpr bool isShenzhen(int marketType) { return marketType >= 0 && marketType <= 9; }
constexpr bool isShanghai(int marketType) { return marketType >= 10 && marketType <= 19; }
constexpr bool isIndex(int marketType) { return marketType == shenzhenIndex || marketType == shanghaiIndex; }
// The A shares of Shenzhen (0) and Shanghai (10).
constexpr bool isAShare(int marketType) { return marketType == shenzhenA || marketType == shanghaiA; }
// The B shares of Shenzhen (1) and Shanghai (11).
constexpr bool isBShare(int marketType) { return marketType == shenzhenB || marketType == shanghaiB; }

// The integer key of a security: Shenzhen 1000000 + code, Shanghai the code,
// A+H and Hong Kong (30..33) 3000000 + code, forex 4..., futures 5...,
// international indexes 6...;
// 0 for a code that is not a number, 600000 for every other market type.
DATASERVER_EXPORT qint32 codeNumber(int marketType, QStringView code);

// Internal market type to server market type; 0 for a negative digit, 1 for
// the types no exchange serves.
DATASERVER_EXPORT quint32 toServer(int marketType);
// Server market type to internal market type; 0 for an unknown exchange or a
// sub-type above 10.
DATASERVER_EXPORT int fromServer(quint32 serverMarketType);

}  // namespace market_type
}  // namespace dataserver
