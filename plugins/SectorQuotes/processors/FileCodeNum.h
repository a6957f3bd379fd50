#pragma once

#include <QString>

namespace SectorQuotes {

// The code number (text) under which the table files' rows are kept, from the
// file's market and six-digit code: markets 0 to 9 and 90 (Shenzhen) put "1"
// before the code, 30 to 33 "3", 40 "4", 50 to 54 "5", 60 to 62 "6"; any
// other market (83, Shanghai) keeps the code itself. Unlike the data centre's
// code numbers (QuoteStore's GetIntegratedCodeNum) the files name Shenzhen by
// 90 and Shanghai by 83, and the code keeps its leading zeros.
QString FileCodeNum(int secuMarket, const QString& code);

}  // namespace SectorQuotes
