/*
 * Defines the five shared page pointers, null until the package's entry fills them, and maps a
 * null pointer to the address number 0.
 */
#include "IntradayChartL2/package/PageItems.h"

namespace IntradayChartL2 {

ZorPlugInterface::IAddressItemPtr IntradayChartL2AddressItem;
ZorPlugInterface::IAddressItemPtr HistoryGraphL2AddressItem;
ZorPlugInterface::IAddressItemPtr F5AddressItem;
ZorPlugInterface::IAddressItemPtr FlyWindowAddress;
ZorPlugInterface::IAddressItemPtr MinFlyWindowAddress;

int AddressNoOf(const ZorPlugInterface::IAddressItemPtr& item)
{
    return item ? item->GetAddressNo() : 0;
}

}  // namespace IntradayChartL2
