#pragma once

#include "ZorShare100/PriceAccuracy.h"

#include <QStringList>

namespace IntradayChartL2 {

// How many decimals the window shows for a security's prices: two, or three for
// the markets set to three in "Config\PcAccuracy.ini"; foreign exchange as set.
class TPriceAccuracy {
public:
    // Reads the settings file of the work data folder; without the file, or
    // without a key, the shipped defaults stand. Then lists the market types of
    // every setting of three decimals.
    void GetPcAccuracy();

    // The price decimals of a code (market type from the code service).
    int getValue(int codeNum) const;

    int Setting(ZorShare100::TPcAccuracyKind kind) const { return settings_[kind]; }
    // Decimal texts of the market types shown with three decimals.
    const QStringList& ThreeDecimalMarkets() const { return FThreeDecimalMarkets; }

private:
    ZorShare100::TPcAccuracySettings settings_{};
    QStringList FThreeDecimalMarkets;
};

}  // namespace IntradayChartL2
