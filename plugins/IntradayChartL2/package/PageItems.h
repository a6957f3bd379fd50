#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

// The package's pages as the host and the other packages hold them; filled by
// the package's entry, empty before it ran. Main thread only.
namespace IntradayChartL2 {

extern ZorPlugInterface::IAddressItemPtr IntradayChartL2AddressItem;
extern ZorPlugInterface::IAddressItemPtr HistoryGraphL2AddressItem;
extern ZorPlugInterface::IAddressItemPtr F5AddressItem;
extern ZorPlugInterface::IAddressItemPtr FlyWindowAddress;
extern ZorPlugInterface::IAddressItemPtr MinFlyWindowAddress;

inline const QString IntradayPageName = QStringLiteral("分时走势");
inline const QString KLinePageName = QStringLiteral("K线走势");

// The number of a page, 0 while it is missing.
int AddressNoOf(const ZorPlugInterface::IAddressItemPtr& item);

}  // namespace IntradayChartL2
