#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace dataserver {

class ContentFiles;
class Market;
class OtherPrices;
struct MarketMoment;
struct OtherSecurity;

// The files the terminal downloads for the securities of the other markets,
// each a client-dataset data packet (one record per item, fields by name),
// below the market's folder ("KTLV\GG\" Hong Kong, "KTLV\WH\" foreign
// exchange, "KTLV11\QH\" futures, "KTLV\ZS\" international indexes) and named
// after the security ("31_00700.Dat", "32_HSI.Dat", "40_USDCNY.Dat",
// "51_IF2412.Dat", "60_DJI.Dat"):
//   KLine\250D\, KLine\20D\   day bars of the last 250 or 20 trading days
//   KLine\<yyyy>YD\           day bars of one year
//     "Date" (yyyymmdd; 100000000 + yyyymmdd on the first trading day the
//     market has), "Open", "High", "Low", "Close", "Amount", "Volume"
//   KLine\20D5M\              five-minute bars of the last 20 trading days,
//                             "Date" mmdd * 10000 + hhmm of the bar's last minute
//   Minute\Latest\            the shown day's minutes so far: "Date" (date and
//     time), "Price", "AvePrice", "Volume" (cumulative); an index has "NPrice"
//     (its average) instead of "AvePrice", and "UpCount", "DownCount"
//   Minute\Real\              one record: the snapshot at the moment
// All of them stand at the market clock's moment when they are asked for; the
// day being traded counts up to its latest begun minute.
enum class MultiMarketFile { Days250, Days20, Year, FiveMinutes20, Minutes, Snapshot };

// The file's bytes; nothing for a security of another folder, a year the
// market has no day of, or a moment outside the calendar.
DATASERVER_EXPORT std::optional<QByteArray> multiMarketFile(const OtherPrices& prices, const OtherSecurity& security,
                                                            MultiMarketFile file, const MarketMoment& moment,
                                                            int year = 0);

// Serves every multi-market file from the market, made when asked for.
DATASERVER_EXPORT void addMultiMarketFiles(ContentFiles& files, const Market& market);

}  // namespace dataserver
