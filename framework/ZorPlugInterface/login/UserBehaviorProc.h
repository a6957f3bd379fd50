#pragma once

#include "ZorPlugInterface_export.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;

namespace ZorPlugInterface {

// Usage statistics for the maker's servers: who is logged in, which version
// and product run, time spent on selected pages, and per data server how
// long the terminal was connected and how fast data moved. Date-times are
// days since 1899-12-30 (fraction = time of day), China time.

enum class TLoginType : std::uint8_t { LTRegister, LTPreview };

#pragma pack(push, 1)
// The first 87 bytes of the upload stream.
struct TUserBehaviorMain {
    std::uint8_t UserName[21];   // short string: length byte, up to 20 GBK bytes
    std::uint8_t Version[21];
    std::uint8_t NATIP[21];
    std::int32_t ProductNo;
    double StopTime;
    double LoginTime;
    std::int32_t Reserved;       // always 1
};

struct TUserBehaviorDetail {
    std::int32_t AddressNo;
    double SpentTime;            // days
    double FirstEnterTime;
    double LastEnterTime;
    std::int32_t EnterCount;
};

struct TUserCommunicationDetail {
    std::uint8_t ServerName[21];
    double SumTime;              // days connected
    std::int32_t ConnectCount;
    float ReciveSpeed;           // bytes a second
    float MaxReciveSpeed;
    double MaxReciveSpeedTime;
    std::int32_t ReciveBytes;
    float SendSpeed;
    float MaxSendSpeed;
    double MaxSendSpeedTime;
    std::int32_t SendBytes;
};
#pragma pack(pop)

static_assert(sizeof(TUserBehaviorMain) == 87);
static_assert(sizeof(TUserBehaviorDetail) == 32);
static_assert(sizeof(TUserCommunicationDetail) == 73);

using TUserBehaviorDetailArray = std::vector<TUserBehaviorDetail>;
using TUserCommunicationDetailArray = std::vector<TUserCommunicationDetail>;

struct TUserBehaviorData {
    TUserBehaviorMain Main;
    TUserBehaviorDetailArray Details;
    TUserCommunicationDetailArray Communications;
};

// A re-entrant lock shared by the collector and its lists.
class ZORPLUGINTERFACE_EXPORT TBaseUserBehavior {
public:
    void Lock() { FLock.lock(); }
    void UnLock() { FLock.unlock(); }

protected:
    std::recursive_mutex FLock;
};

// The recorded pages; only addresses listed in the filter file are recorded.
class ZORPLUGINTERFACE_EXPORT TUserBehaviorDetailItems : public TBaseUserBehavior {
public:
    TUserBehaviorDetailItems();
    void Enter(std::int32_t addressNo);
    void Leave(std::int32_t addressNo);
    void CheckAndAdd(const TUserBehaviorDetail& detail);
    int GetCount();
    TUserBehaviorDetail GetItem(int index);
    int InFind(std::int32_t addressNo);
    void SetData(TUserBehaviorDetailArray& details);
    void DoLoadFilters();

private:
    TUserBehaviorDetailArray FItems;
    QStringList FFilter;
};

// One data server. Speeds are the bytes moved over all sessions divided by
// the whole seconds connected in all of them.
class ZORPLUGINTERFACE_EXPORT TUserCommunicationDetailItem {
public:
    explicit TUserCommunicationDetailItem(const QString& serverName);
    const QString& ServerName() const { return FServerName; }
    void SetConnected(bool connected);
    void IncDCDConnectCount();
    void CalcReciveSpeed();
    void CalcSendSpeed();
    // Count moved bytes; the counters wrap like the 32-bit fields they are.
    void AddReciveBytes(std::int32_t bytes);
    void AddSendBytes(std::int32_t bytes);
    void SetSumTime(double time);
    TUserCommunicationDetail& Detail() { return FDetail; }

private:
    QString FServerName;
    // Moved back by the time of earlier sessions, so that now minus it is the
    // whole connected time; 0 while not connected.
    double FConnectTime = 0;
    TUserCommunicationDetail FDetail{};
};

// Per data server connection figures, in the order servers were first named.
class ZORPLUGINTERFACE_EXPORT TUserCommunicationDetailItems : public TBaseUserBehavior {
public:
    void IncConnectCount(const QString& server);
    void SetConnected(const QString& server, bool connected);
    void SetReciveSpeed(const QString& server, std::int32_t bytes);
    void SetSendSpeed(const QString& server, std::int32_t bytes);
    void SetSumTime(const QString& server, double time);
    double GetSumTime(const QString& server);
    int GetCount();
    TUserCommunicationDetail GetItem(int index);
    int InFind(const QString& server);
    TUserCommunicationDetailItem& CreateItem(const QString& server);
    void SetData(TUserCommunicationDetailArray& details);

private:
    TUserCommunicationDetailItem& ItemOf(const QString& server);
    // A new server starts with `bytes` counted by `add`; a listed one adds them
    // and brings its speed up to date through `calc`.
    void AddBytes(const QString& server, std::int32_t bytes, void (TUserCommunicationDetailItem::*add)(std::int32_t),
                  void (TUserCommunicationDetailItem::*calc)());

    std::vector<std::unique_ptr<TUserCommunicationDetailItem>> FItems;
};

class ZORPLUGINTERFACE_EXPORT TUserBehaviorProc : public TBaseUserBehavior {
public:
    TUserBehaviorProc();

    // Appends the upload stream at the device's current position.
    void GetData(QIODevice& stream);
    void GetUserBehaviorData(TUserBehaviorData& data);
    void GetUserBehaviorMain(TUserBehaviorMain& head);

    // At most 20 characters.
    QString GetLoginUserName();
    void SetLoginUserName(const QString& name);
    void SetNATIP(const QString& address);
    double GetLoginTime();
    double GetStopTime();
    void SetLoginTime(double time);  // has no effect
    void SetStopTime(double time);

    // Pages report entering and leaving here.
    void PageEnter(std::int32_t addressNo) { FDetails.Enter(addressNo); }
    void PageLeave(std::int32_t addressNo) { FDetails.Leave(addressNo); }
    TUserBehaviorDetailItems& Details() { return FDetails; }
    TUserCommunicationDetailItems& Communications() { return FCommunications; }

    // Written by the login service; not part of the stream.
    TLoginType GetLoginType();
    void SetLoginType(TLoginType type);
    // The date of the user's last login; today + 30 until a login tells it.
    double GetLoginDate();
    void SetLoginDate(double date);
    // The user name the login component holds.
    QString GetLoginCompUserName();
    void SetLoginCompUserName(const QString& name);

private:
    TUserBehaviorMain FMain{};
    TUserBehaviorDetailItems FDetails;
    TUserCommunicationDetailItems FCommunications;
    double FLoginDate = 0;
    TLoginType FLoginType = TLoginType::LTRegister;
    QString FLoginCompUserName;
};

// Creates the collector and assigns UserBehaviorProc.
ZORPLUGINTERFACE_EXPORT void InitUserBehaviorProc();

}  // namespace ZorPlugInterface
