#pragma once

#include "ZorShare100_export.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

// How a market's trading day is laid out: session bounds, minute slots, slot
// texts and time-axis labels. All clock times are Beijing time.
namespace ZorShare100 {

enum TTradeDistType : std::uint8_t {
    tdUSA, tdHKG, tdJPN, tdTPE, tdSIN, tdKOR, tdCHN, tdGBR,
    tdMAS, tdTHA, tdPHI, tdINA, tdCHNFutures, tdForeignExchage, tdLJS
};
enum TTradeTimeCate : std::uint8_t { ttcOrigin, ttcCHN, ttcUSA, ttcGBR };
enum TCHNTradeDistX : std::uint8_t { tdCHN_SHB, tdCHN_SZA, tdCHN_SZB };
enum TUSATradeDistX : std::uint8_t { tdUSA_Poor, tdUSA_Nasdaq };
enum TGBRTradeDistX : std::uint8_t { tdGBR_HSI, tdGBR_FRA, tdGBR_GER };

inline constexpr std::size_t TradeDistTypeCount = tdLJS + 1;

struct TTradeClock {
    std::uint16_t Hour;
    std::uint16_t Minute;
};

struct TTradeTimeData {
    TTradeClock AMStart;
    TTradeClock AMEnd;
    TTradeClock PMStart;
    TTradeClock PMEnd;
    std::string_view DistName;   // UTF-8
    std::string_view IndexName;  // UTF-8
};

// Session bounds of every district, indexed by TTradeDistType.
extern ZORSHARE100_EXPORT const std::array<TTradeTimeData, TradeDistTypeCount> TradeTimeDatas;

// One market's trading day. Session ends carry 59 seconds (11:30:59).
class ZORSHARE100_EXPORT TAnceTradeTime {
public:
    TAnceTradeTime() = default;
    virtual ~TAnceTradeTime();

    // Read directly by the chart controls, from any thread: a session object
    // handed out by a factory keeps the values it was made with.
    bool OverNight = false;
    TTradeDistType TradeDistType = tdCHN;

    void SetTradeDistType(TTradeDistType value);

    QTime GetAMStart() const;
    QTime GetAMEnd() const;
    QTime GetPMStart() const;
    QTime GetPMEnd() const;
    QTime GetZeroTime() const { return QTime(0, 0); }
    // No lunch break: the morning ends when the afternoon starts.
    bool GetContinueTrade() const;
    bool IsContinueTime() const { return GetContinueTrade(); }

    virtual QString GetDistName() const;
    virtual QString GetIndexName() const;

    int GetTimeCount() const;
    int GetTimeCoorCount() const { return GetTimeCount() / 30; }

    int GetTimeOffset(QTime time) const;
    int GetMomentOffset(int moment) const;
    int GetTimeOffsetByTradeType(QTime time, TTradeDistType tradeType) const;
    int GetMomentOffsetByTradeType(int moment, TTradeDistType tradeType) const;

    // "HH:MM" of a minute slot.
    QString GetOffSetStr(int offset) const;
    QStringList TimeCoorLabel() const;

    // The A-share day only: a count at most 242, an offset at most 241.
    void CheckTimeRange(int& value, bool isCount) const;

private:
    const TTradeTimeData& row() const;
    int chnTimeOffset(QTime time) const;
    int overNightTimeOffset(qint64 t) const;
    int sessionTimeOffset(qint64 t) const;
};

class ZORSHARE100_EXPORT TCHNTradeTime : public TAnceTradeTime {
public:
    TCHNTradeTime() { SetTradeDistType(tdCHN); }
};
class ZORSHARE100_EXPORT TSHBTradeTime : public TCHNTradeTime {
public:
    QString GetIndexName() const override;
};
class ZORSHARE100_EXPORT TSZATradeTime : public TCHNTradeTime {
public:
    QString GetIndexName() const override;
};
class ZORSHARE100_EXPORT TSZBTradeTime : public TCHNTradeTime {
public:
    QString GetIndexName() const override;
};

class ZORSHARE100_EXPORT TUSATradeTime : public TAnceTradeTime {
public:
    TUSATradeTime()
    {
        SetTradeDistType(tdUSA);
        OverNight = true;
    }
};
class ZORSHARE100_EXPORT TPoorTradeTime : public TUSATradeTime {
public:
    QString GetIndexName() const override;
};
class ZORSHARE100_EXPORT TNasdaqTradeTime : public TUSATradeTime {
public:
    QString GetIndexName() const override;
};

class ZORSHARE100_EXPORT TGBRTradeTime : public TAnceTradeTime {
public:
    TGBRTradeTime() { SetTradeDistType(tdGBR); }
};
class ZORSHARE100_EXPORT THSITradeTime : public TGBRTradeTime {
public:
    QString GetIndexName() const override;
};
class ZORSHARE100_EXPORT TFRATradeTime : public TGBRTradeTime {
public:
    QString GetDistName() const override;
    QString GetIndexName() const override;
};
class ZORSHARE100_EXPORT TGERTradeTime : public TGBRTradeTime {
public:
    QString GetDistName() const override;
    QString GetIndexName() const override;
};

// Hands out the session object of the configured market and owns every object
// it has handed out. Callers write the public fields, then ask again. Charts
// and data centres on several threads share a factory: the fields are atomic
// and the cache is locked.
class ZORSHARE100_EXPORT TTradeTimeFactory {
public:
    TTradeTimeFactory();
    ~TTradeTimeFactory();
    TTradeTimeFactory(const TTradeTimeFactory&) = delete;
    TTradeTimeFactory& operator=(const TTradeTimeFactory&) = delete;

    std::atomic<TTradeTimeCate> TradeTimeCate{ttcOrigin};
    std::atomic<TTradeDistType> TradeDistType{tdCHN};
    std::atomic<TCHNTradeDistX> CHNTradeDistX{tdCHN_SHB};
    std::atomic<TUSATradeDistX> USATradeDistX{tdUSA_Poor};
    std::atomic<TGBRTradeDistX> GBRTradeDistX{tdGBR_HSI};

    // Nullptr for a market or sub-market outside its enumeration.
    TAnceTradeTime* GetActiveTradeTime();

private:
    std::mutex mutex_;
    std::array<std::unique_ptr<TAnceTradeTime>, TradeDistTypeCount> origin_;
    std::array<std::unique_ptr<TAnceTradeTime>, 3> chn_;
    std::array<std::unique_ptr<TAnceTradeTime>, 2> usa_;
    std::array<std::unique_ptr<TAnceTradeTime>, 3> gbr_;
};

// The two process-wide factories, each with its own configuration.
ZORSHARE100_EXPORT TTradeTimeFactory& GTradeTimeFactory();
ZORSHARE100_EXPORT TTradeTimeFactory& GTradeTimeFactory2();
// The factory's active session; the A-share day when it names none.
ZORSHARE100_EXPORT const TAnceTradeTime& ActiveSessionOrAShareDay(TTradeTimeFactory& factory);

}  // namespace ZorShare100
