#pragma once

#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <QByteArrayView>

namespace classlib {
class ClientDataSet;
}

// The indicator pane's monthly values of "ICI" (the investor confidence
// index) and of "联动系数" (the linkage of the Shanghai composite with the Dow
// Jones and the Hang Seng indexes), from the two downloaded files.
namespace IntradayChartL2 {

// Linkage relate codes: with the Dow Jones industrial index, with the Hang Seng index.
inline const QString LinkageDowJones = QStringLiteral("000001DJI");
inline const QString LinkageHangSeng = QStringLiteral("0000010001");

// The server files of the two indicators.
inline const QString ConfIndexServerFile = QStringLiteral("KTLV\\XGXT\\大盘导航\\XXZS.Dat");
inline const QString OutRemarkServerFile = QStringLiteral("KTLV\\XGXT\\大盘导航\\WWZSLD.Dat");

// One value per record of the ICI dataset ("tzzxxzs", 0 when null) under its
// month yyyymm ("year" and "month"; 0 when they make no number).
ZorControl::TMonthValueList ICIMonths(classlib::ClientDataSet& ici);
// Orders the linkage dataset by "HqDate" and shows the records of one relate code only.
void FilterLinkage(classlib::ClientDataSet& linkage, const QString& relateCode);
// The day linkage coefficients ("DCoefficient", 0 when null) of one relate
// code in date order, each under the month yyyymm of its "HqDate" value.
// Leaves the dataset filtered as FilterLinkage does.
ZorControl::TMonthValueList LinkageMonths(classlib::ClientDataSet& linkage,
                                                                 const QString& relateCode);

// The ICI file into the pane's dataset and list, the pane's ICI values
// rebuilt and published to the indicator engine. False, changing nothing,
// for bytes that are no data packet of the file's fields.
bool ConfIndexRecv(ZorControl::TTechPaneData& pane, QByteArrayView packet);
// The same for the linkage file and its two lists (Dow Jones, Hang Seng).
bool OutRemarkRecv(ZorControl::TTechPaneData& pane, QByteArrayView packet);

}  // namespace IntradayChartL2
