#pragma once

#include "dataserver_export.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <vector>

namespace dataserver {

// The trading day of a market outside Shanghai and Shenzhen, in China time:
// every minute from the morning start to the morning end and from the
// afternoon start to the afternoon end is a minute slot, both ends included;
// a market whose morning ends where its afternoon starts trades without a
// break. A day that starts late in the evening runs on past midnight.
struct DATASERVER_EXPORT TradingHours {
    QTime morningStart;
    QTime morningEnd;
    QTime afternoonStart;
    QTime afternoonEnd;

    int slotCount() const;
    // The slot must be below slotCount().
    QTime slotTime(int slot) const;
    // The moment a slot of the trading day ends, past midnight on the next date.
    QDateTime slotMoment(QDate tradingDay, int slot) const;
    // How many slots of the trading day have begun by the moment (China time).
    int slotsBegunBy(QDate tradingDay, const QDateTime& moment) const;

private:
    bool continuous() const { return morningEnd == afternoonStart; }
    int morningSlots() const;
};

// Hong Kong trades 09:30-12:00 and 13:30-16:00: 302 minute slots, 0..301.
DATASERVER_EXPORT const TradingHours& hongKongHours();

// A security of the markets the terminal reads from downloaded files (Hong
// Kong stocks 31 and indexes 32, foreign exchange 40, futures 50..54,
// international indexes 60..62) with the figures its prices start from.
struct DATASERVER_EXPORT OtherSecurity {
    int marketType = 0;
    QString code;       // six digits, the number in the code number
    QString shortCode;  // the display code: "HK00700", "HSI", "USDCNY", "IF2412", "DJI"
    QString name;
    double basePrice = 0;  // in the market's own currency or points
    int ticksPerUnit = 100;  // price steps per currency unit or point
    qint64 minuteVolume = 0;  // a usual minute's volume; none for foreign exchange
    int members = 0;          // of an index, for its rising and falling counts
    int dailySwingPerMille = 10;  // how far a day's close strays from the day before
    const TradingHours* hours = nullptr;

    bool isIndex() const;
    // "3" + code for Hong Kong, "4" forex, "5" futures, "6" international indexes.
    qint32 codeNumber() const;
    // The name of its files without ".Dat": "31_00700", "32_HSI", "40_USDCNY",
    // "51_IF2412", "60_DJI" (international indexes all carry "60_").
    QString fileName() const;
};

// The other markets' securities the server lists: real codes and public names;
// the prices are stand-in figures.
class DATASERVER_EXPORT OtherMarkets {
public:
    static const OtherMarkets& shipped();

    const std::vector<OtherSecurity>& securities() const { return securities_; }
    // By the name of one of its files, ".Dat" included, in any letter case; null for none.
    const OtherSecurity* byFileName(QStringView fileName) const;
    // A Hong Kong stock by its five-digit code; null for none.
    const OtherSecurity* hongKongStock(QStringView fiveDigitCode) const;
    const OtherSecurity* byShortCode(QStringView shortCode) const;

private:
    explicit OtherMarkets(std::vector<OtherSecurity> securities);

    std::vector<OtherSecurity> securities_;
};

}  // namespace dataserver
