#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/services/StartupTables.h"

#include <QDate>
#include <QTimer>

#include <array>
#include <chrono>

namespace dataserver {

class DataServer;
class MarketClock;
class Session;

// The servers' daily initialisation, for the level-1 data centre (service
// "SECUCODELIST_DIST", message 72008) and the level-2 one ("HQINIT_DIST",
// 72001). A client subscribes with "CommandType" (UInt32; 0 and 1 both
// subscribe, the data centre sends 1) and "RecDate" (UInt32, the date of its
// tables). The reply says where the initialisation stands, which is always
// finished: "MessageType" (ASCII) "PUB_HQINIT_FINISH_V1" (level 2:
// "PUB_HQINIT_FINISH") and "MarketList", one entry per exchange with
// "MarketType" (UInt32, the exchange in the upper 16 bits) and "TradeDate"
// (UInt32 yyyymmdd, the market's trading day; 0 outside the calendar).
//
// A cycle publishes the same fields with "PUB_HQINIT_START_V1" and then with
// "PUB_HQINIT_FINISH_V1" (level 2: "PUB_HQINIT_START", "PUB_HQINIT_FINISH")
// to every subscriber, in that order, upon which a client fetches its tables
// again. One runs when the market's trading day changes, and whenever
// runCycle is called.
class DATASERVER_EXPORT InitService {
public:
    static MessageKey key() { return {startup::Service, 72008}; }
    static MessageKey level2Key() { return {QStringLiteral("HQINIT_DIST"), 72001}; }
    // How often the trading day is compared with the one announced last.
    static constexpr std::chrono::seconds DayCheckInterval{10};

    // Lives on the server's thread; the server and the clock must outlive it.
    InitService(DataServer& server, const MarketClock& clock);

    qpl::TDFieldSet handle(Session& session, Request& request);

    void runCycle();
    // Runs a cycle when the trading day is no longer the one announced last.
    void followTradingDay();

private:
    // The message types of one of the two services' notices.
    struct Notices {
        MessageKey key;
        const char* start;
        const char* finish;
    };
    static const std::array<Notices, 2>& allNotices();
    static const Notices& noticesOf(const qpl::Frame& request);

    // fields followed by those of a notice.
    qpl::TDFieldSet notice(const char* messageType, qpl::TDFieldSet fields = {}) const;
    void publish(const MessageKey& key, const qpl::TDFieldSet& fields);

    DataServer& server_;
    const MarketClock& clock_;
    QDate announcedDay_;
    QTimer dayCheck_;
};

}  // namespace dataserver
