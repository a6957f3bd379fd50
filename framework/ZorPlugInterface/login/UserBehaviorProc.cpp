/*
 * Collects what the user does in a session: visits to the pages named in a filter list, traffic
 * and connected time for each server, and a header with product, version and login data. The page
 * and server collections keep their own records, and TUserBehaviorProc copies both with its header
 * and writes them to a stream as raw records. Times are Delphi date values, so differences between
 * them are in days. Each collection and the collector has its own FLock, which must be recursive
 * because locked methods call others that lock again.
 */
#include "ZorPlugInterface/login/UserBehaviorProc.h"

#include "ZorPlugInterface/product/ProductVersion.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/ChinaClock.h"
#include "classlib/ClientDataSet.h"
#include "classlib/DataFields.h"
#include "classlib/Gbk.h"
#include "classlib/Paths.h"
#include "classlib/TextCase.h"

#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace ZorPlugInterface {

// The stream is the records' memory image and must be little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

const QString FilterFileName = QStringLiteral("UserBehaviorAddrtessList.Dat");
constexpr std::int32_t DefaultProductNumber = 50;
constexpr double MSecsPerDay = 86'400'000.0;
// Until SetLoginDate is called, the login date is the start of today plus these days: a start at
// 45000.75 gives 45030.
constexpr int LoginDateGraceDays = 30;

double now()
{
    return classlib::toDelphiDateTime(classlib::chinaNow());
}

qint64 wholeSeconds(double days)
{
    // Rounding to milliseconds first keeps floating-point error from turning an exact 2 seconds
    // into 1; the division then drops the fraction, so 2.9 seconds count as 2.
    return std::llround(days * MSecsPerDay) / 1000;
}

// The counters wrap like the 32-bit fields they are written to.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// A short string field: length byte, then at most size - 1 characters in GBK.
template <std::size_t Size>
void setShortString(std::uint8_t (&field)[Size], const QString& text)
{
    constexpr qsizetype capacity = Size - 1;
    // The text is cut twice because GBK characters may take two bytes. With a 21-byte field, 15
    // Chinese characters pass the first cut at 20 characters but make 30 bytes, which the second
    // cut brings down to at most 20.
    const QByteArray bytes = classlib::truncateGbk(classlib::toGbk(QStringView(text).left(capacity)), capacity);
    // Zeroing the whole field keeps the tail of a longer earlier text out of the written record.
    std::fill(std::begin(field), std::end(field), 0);
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), bytes.size());
}

template <std::size_t Size>
QString shortString(const std::uint8_t (&field)[Size])
{
    // The length byte can state more than the field holds, so it is limited to the field before
    // any byte is read.
    const qsizetype length = std::min<qsizetype>(field[0], Size - 1);
    return classlib::fromGbk(QByteArrayView(field + 1, length));
}

std::int32_t productNumber()
{
    const auto params = ParamServices.get();
    if (!params)
        return DefaultProductNumber;
    // A missing or non-numeric setting leaves isNumber false and gives the default, while an
    // explicit 0 is kept.
    bool isNumber = false;
    const int number = params->GetParamValue(QStringLiteral("主系统"), QStringLiteral("产品号")).toInt(&isNumber);
    return isNumber ? number : DefaultProductNumber;
}

QString filterFileName()
{
    const auto paths = SysWorkDataPath.get();
    return paths ? classlib::localPath(paths->GetSysWorkDataPath() + FilterFileName) : QString();
}

template <typename Record>
void writeRecord(QIODevice& stream, const Record& record)
{
    // Copies the object's bytes as they lie in memory, so Record must be a plain type without
    // pointers, and changing its layout changes the stream format.
    stream.write(reinterpret_cast<const char*>(&record), sizeof(Record));
}

template <typename Record>
void writeRecords(QIODevice& stream, const std::vector<Record>& records)
{
    // The count goes ahead as a 32-bit integer so that a reader knows how many records follow. An
    // empty list is just those four zero bytes.
    writeRecord(stream, static_cast<std::int32_t>(records.size()));
    if (!records.empty())
        stream.write(reinterpret_cast<const char*>(records.data()), qint64(records.size() * sizeof(Record)));
}

// One direction of a server record in aligned locals: members of the packed
// record are read and written by name only, never through pointers.
struct Traffic {
    std::int32_t bytes;
    float current;
    float highest;
    double highestTime;
};

// Lets calcSpeed and addBytes serve both directions: read copies one direction's fields out of the
// record and write puts them back.
struct Direction {
    Traffic (*read)(const TUserCommunicationDetail& detail);
    void (*write)(TUserCommunicationDetail& detail, const Traffic& traffic);
};

constexpr Direction Receiving{
    [](const TUserCommunicationDetail& d) {
        return Traffic{d.ReciveBytes, d.ReciveSpeed, d.MaxReciveSpeed, d.MaxReciveSpeedTime};
    },
    [](TUserCommunicationDetail& d, const Traffic& t) {
        d.ReciveBytes = t.bytes;
        d.ReciveSpeed = t.current;
        d.MaxReciveSpeed = t.highest;
        d.MaxReciveSpeedTime = t.highestTime;
    }};

constexpr Direction Sending{
    [](const TUserCommunicationDetail& d) {
        return Traffic{d.SendBytes, d.SendSpeed, d.MaxSendSpeed, d.MaxSendSpeedTime};
    },
    [](TUserCommunicationDetail& d, const Traffic& t) {
        d.SendBytes = t.bytes;
        d.SendSpeed = t.current;
        d.MaxSendSpeed = t.highest;
        d.MaxSendSpeedTime = t.highestTime;
    }};

// Brings the connected time up to date and the speed with it, once a whole
// second has been connected.
void calcSpeed(TUserCommunicationDetail& detail, double connectTime, const Direction& direction)
{
    // A connect time of 0 means not connected, so there is no period to average over.
    if (connectTime == 0)
        return;
    const double moment = now();
    const qint64 seconds = wholeSeconds(moment - connectTime);
    // Also keeps the division below from dividing by zero.
    if (seconds == 0)
        return;
    detail.SumTime = moment - connectTime;
    Traffic traffic = direction.read(detail);
    // An average over the whole connected time, not a momentary rate: 6000 bytes after 2.9 seconds
    // give 6000 / 2 = 3000 per second. Both the bytes and the connect time carry over
    // reconnections.
    traffic.current = static_cast<float>(traffic.bytes) / static_cast<float>(seconds);
    if (traffic.current > traffic.highest) {
        traffic.highest = traffic.current;
        traffic.highestTime = moment;
    }
    direction.write(detail, traffic);
}

void addBytes(TUserCommunicationDetail& detail, std::int32_t bytes, const Direction& direction)
{
    Traffic traffic = direction.read(detail);
    traffic.bytes = wrappingAdd(traffic.bytes, bytes);
    direction.write(detail, traffic);
}

}  // namespace

// ---- Pages ---------------------------------------------------------------------

TUserBehaviorDetailItems::TUserBehaviorDetailItems()
{
    DoLoadFilters();
}

void TUserBehaviorDetailItems::DoLoadFilters()
{
    std::lock_guard lock(FLock);
    // Cleared first, so an early return leaves an empty filter, with which Enter records no pages.
    FFilter.clear();
    const QString fileName = filterFileName();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    try {
        classlib::ClientDataSet list;
        list.loadFromFile(fileName);
        const int column = list.fieldByName(QStringLiteral("FunctionID")).index();
        for (list.first(); !list.eof(); list.next())
            FFilter.append(list.field(column).asString());
    } catch (const classlib::DataSetError& error) {
        // A damaged list records no pages; it never stops the terminal.
        FFilter.clear();
        WriteDebug(QStringLiteral("%1: %2").arg(fileName, QString::fromUtf8(error.what())));
    }
}

void TUserBehaviorDetailItems::Enter(std::int32_t addressNo)
{
    std::lock_guard lock(FLock);
    // The filter holds the numbers as text, so the address is compared in its decimal form.
    if (!FFilter.contains(QString::number(addressNo)))
        return;
    const double moment = now();
    const int index = InFind(addressNo);
    if (index < 0) {
        // A first visit starts with no time spent, both times at this moment, and one entry.
        FItems.push_back({addressNo, 0, moment, moment, 1});
        return;
    }
    TUserBehaviorDetail& detail = FItems[index];
    detail.EnterCount = wrappingAdd(detail.EnterCount, 1);
    detail.LastEnterTime = moment;
}

void TUserBehaviorDetailItems::Leave(std::int32_t addressNo)
{
    std::lock_guard lock(FLock);
    const int index = InFind(addressNo);
    // A page the filter kept out has no record, so leaving it changes nothing.
    if (index < 0)
        return;
    TUserBehaviorDetail& detail = FItems[index];
    // Adds the stay in days: 864 seconds add 0.01. LastEnterTime is not moved here, so each call
    // relies on an Enter of its own before it.
    detail.SpentTime += now() - detail.LastEnterTime;
}

// Replaces the whole record of a known address instead of adding up counts and times, and does not
// consult the filter.
void TUserBehaviorDetailItems::CheckAndAdd(const TUserBehaviorDetail& detail)
{
    std::lock_guard lock(FLock);
    const int index = InFind(detail.AddressNo);
    if (index < 0)
        FItems.push_back(detail);
    else
        FItems[index] = detail;
}

int TUserBehaviorDetailItems::GetCount()
{
    std::lock_guard lock(FLock);
    return static_cast<int>(FItems.size());
}

TUserBehaviorDetail TUserBehaviorDetailItems::GetItem(int index)
{
    std::lock_guard lock(FLock);
    // at() throws std::out_of_range for a bad index. GetCount and GetItem lock separately, so the
    // count may have changed between the two calls.
    return FItems.at(index);
}

// The index stays meaningful only while the caller holds FLock, which is why the methods here lock
// before calling and this lock is a nested one.
int TUserBehaviorDetailItems::InFind(std::int32_t addressNo)
{
    std::lock_guard lock(FLock);
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [addressNo](const TUserBehaviorDetail& detail) { return detail.AddressNo == addressNo; });
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TUserBehaviorDetailItems::SetData(TUserBehaviorDetailArray& details)
{
    std::lock_guard lock(FLock);
    details = FItems;
}

// ---- One server ------------------------------------------------------------------

TUserCommunicationDetailItem::TUserCommunicationDetailItem(const QString& serverName) : FServerName(serverName)
{
    // The record holds only what fits in its field, while FServerName keeps the full name.
    setShortString(FDetail.ServerName, serverName);
}

void TUserCommunicationDetailItem::SetConnected(bool connected)
{
    if (connected) {
        // Moves the start back by the time already connected, so the total carries on. After 600
        // seconds in earlier connections, a connect at 12:00:00 is noted as 11:50:00.
        FConnectTime = now() - FDetail.SumTime;
        IncDCDConnectCount();
        return;
    }
    // A disconnect without a running connection leaves the totals alone.
    if (FConnectTime <= 0)
        return;
    // Set here as well because calcSpeed leaves SumTime unchanged when less than a whole second
    // has passed.
    FDetail.SumTime = now() - FConnectTime;
    CalcSendSpeed();
    CalcReciveSpeed();
    // Cleared last, since both speed calculations above need the connect time and do nothing once
    // it is 0.
    FConnectTime = 0;
}

void TUserCommunicationDetailItem::IncDCDConnectCount()
{
    FDetail.ConnectCount = wrappingAdd(FDetail.ConnectCount, 1);
}

void TUserCommunicationDetailItem::CalcReciveSpeed()
{
    calcSpeed(FDetail, FConnectTime, Receiving);
}

void TUserCommunicationDetailItem::CalcSendSpeed()
{
    calcSpeed(FDetail, FConnectTime, Sending);
}

void TUserCommunicationDetailItem::AddReciveBytes(std::int32_t bytes)
{
    addBytes(FDetail, bytes, Receiving);
}

void TUserCommunicationDetailItem::AddSendBytes(std::int32_t bytes)
{
    addBytes(FDetail, bytes, Sending);
}

void TUserCommunicationDetailItem::SetSumTime(double time)
{
    FDetail.SumTime = time;
    // While connected, SumTime is derived from the connect time, so that has to move too or the
    // next speed calculation would overwrite the new total.
    if (FConnectTime != 0)
        FConnectTime = now() - time;
}

// ---- The servers -----------------------------------------------------------------

void TUserCommunicationDetailItems::IncConnectCount(const QString& server)
{
    std::lock_guard lock(FLock);
    if (!server.isEmpty())
        ItemOf(server).IncDCDConnectCount();
}

void TUserCommunicationDetailItems::SetConnected(const QString& server, bool connected)
{
    std::lock_guard lock(FLock);
    if (!server.isEmpty())
        ItemOf(server).SetConnected(connected);
}

void TUserCommunicationDetailItems::SetReciveSpeed(const QString& server, std::int32_t bytes)
{
    // Both directions share AddBytes; the two member pointers choose which counter grows and which
    // speed follows from it.
    AddBytes(server, bytes, &TUserCommunicationDetailItem::AddReciveBytes,
             &TUserCommunicationDetailItem::CalcReciveSpeed);
}

void TUserCommunicationDetailItems::SetSendSpeed(const QString& server, std::int32_t bytes)
{
    AddBytes(server, bytes, &TUserCommunicationDetailItem::AddSendBytes, &TUserCommunicationDetailItem::CalcSendSpeed);
}

void TUserCommunicationDetailItems::SetSumTime(const QString& server, double time)
{
    std::lock_guard lock(FLock);
    const int index = InFind(server);
    // A server without a record is left out rather than created, unlike in SetConnected.
    if (index >= 0)
        FItems[index]->SetSumTime(time);
}

double TUserCommunicationDetailItems::GetSumTime(const QString& server)
{
    std::lock_guard lock(FLock);
    const int index = InFind(server);
    return index < 0 ? now() : FItems[index]->Detail().SumTime;
}

int TUserCommunicationDetailItems::GetCount()
{
    std::lock_guard lock(FLock);
    return static_cast<int>(FItems.size());
}

TUserCommunicationDetail TUserCommunicationDetailItems::GetItem(int index)
{
    std::lock_guard lock(FLock);
    return FItems.at(index)->Detail();
}

int TUserCommunicationDetailItems::InFind(const QString& server)
{
    std::lock_guard lock(FLock);
    // Names match without regard to ASCII case, so "Server1" and "SERVER1" share one record, under
    // the spelling seen first.
    const QString key = classlib::asciiLower(server);
    const auto found = std::find_if(FItems.begin(), FItems.end(), [&key](const auto& item) {
        return classlib::asciiLower(item->ServerName()) == key;
    });
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

TUserCommunicationDetailItem& TUserCommunicationDetailItems::CreateItem(const QString& server)
{
    std::lock_guard lock(FLock);
    // Items are held by pointer, so a returned reference stays valid when the list grows.
    return *FItems.emplace_back(std::make_unique<TUserCommunicationDetailItem>(server));
}

void TUserCommunicationDetailItems::SetData(TUserCommunicationDetailArray& details)
{
    std::lock_guard lock(FLock);
    details.clear();
    // Copies the records as last updated; the connected time of a live connection is not brought
    // up to date here.
    for (const auto& item : FItems)
        details.push_back(item->Detail());
}

// Finds the server's item or creates it. Callers hold FLock across the call and their use of the
// reference, as the nested locks are released on return.
TUserCommunicationDetailItem& TUserCommunicationDetailItems::ItemOf(const QString& server)
{
    const int index = InFind(server);
    return index < 0 ? CreateItem(server) : *FItems[index];
}

void TUserCommunicationDetailItems::AddBytes(const QString& server, std::int32_t bytes,
                                             void (TUserCommunicationDetailItem::*add)(std::int32_t),
                                             void (TUserCommunicationDetailItem::*calc)())
{
    std::lock_guard lock(FLock);
    if (server.isEmpty())
        return;
    const int index = InFind(server);
    // The first traffic of an unknown server creates its item and only counts the bytes; a speed
    // is worked out from the next call on.
    if (index < 0) {
        (CreateItem(server).*add)(bytes);
        return;
    }
    TUserCommunicationDetailItem& item = *FItems[index];
    (item.*add)(bytes);
    (item.*calc)();
}

// ---- The collector ---------------------------------------------------------------

TUserBehaviorProc::TUserBehaviorProc() : FLoginDate(std::floor(now()) + LoginDateGraceDays)
{
    FMain.ProductNo = productNumber();
    setShortString(FMain.Version, UpgradeVersion());
    FMain.Reserved = 1;
}

void TUserBehaviorProc::GetData(QIODevice& stream)
{
    std::lock_guard lock(FLock);
    // Read again for each report, so a product number set after construction is included.
    FMain.ProductNo = productNumber();
    // Stamped before the header is copied, so the report carries its own moment as stop time,
    // replacing one given to SetStopTime.
    FMain.StopTime = now();
    TUserBehaviorData data;
    GetUserBehaviorData(data);
    // The order is part of the format: the fixed header, then the counted pages, then the counted
    // servers.
    writeRecord(stream, data.Main);
    writeRecords(stream, data.Details);
    writeRecords(stream, data.Communications);
}

void TUserBehaviorProc::GetUserBehaviorData(TUserBehaviorData& data)
{
    // Held over all three copies; the collections take their own locks inside, so the order is
    // this lock first, then theirs.
    std::lock_guard lock(FLock);
    data.Main = FMain;
    FDetails.SetData(data.Details);
    FCommunications.SetData(data.Communications);
}

void TUserBehaviorProc::GetUserBehaviorMain(TUserBehaviorMain& head)
{
    std::lock_guard lock(FLock);
    head = FMain;
}

QString TUserBehaviorProc::GetLoginUserName()
{
    std::lock_guard lock(FLock);
    // Decoded from the record, so a name too long for the field comes back shortened.
    return shortString(FMain.UserName);
}

void TUserBehaviorProc::SetLoginUserName(const QString& name)
{
    std::lock_guard lock(FLock);
    setShortString(FMain.UserName, name);
    // Setting the name is what marks the login: LoginTime is stamped here, and SetLoginTime
    // ignores the value it is given.
    FMain.LoginTime = now();
}

void TUserBehaviorProc::SetNATIP(const QString& address)
{
    std::lock_guard lock(FLock);
    setShortString(FMain.NATIP, address);
}

double TUserBehaviorProc::GetLoginTime()
{
    std::lock_guard lock(FLock);
    return FMain.LoginTime;
}

double TUserBehaviorProc::GetStopTime()
{
    std::lock_guard lock(FLock);
    return FMain.StopTime;
}

void TUserBehaviorProc::SetLoginTime(double) {}

void TUserBehaviorProc::SetStopTime(double time)
{
    std::lock_guard lock(FLock);
    FMain.StopTime = time;
}

TLoginType TUserBehaviorProc::GetLoginType()
{
    std::lock_guard lock(FLock);
    return FLoginType;
}

void TUserBehaviorProc::SetLoginType(TLoginType type)
{
    std::lock_guard lock(FLock);
    FLoginType = type;
}

double TUserBehaviorProc::GetLoginDate()
{
    std::lock_guard lock(FLock);
    return FLoginDate;
}

void TUserBehaviorProc::SetLoginDate(double date)
{
    std::lock_guard lock(FLock);
    FLoginDate = date;
}

QString TUserBehaviorProc::GetLoginCompUserName()
{
    std::lock_guard lock(FLock);
    return FLoginCompUserName;
}

void TUserBehaviorProc::SetLoginCompUserName(const QString& name)
{
    std::lock_guard lock(FLock);
    FLoginCompUserName = name;
}

void InitUserBehaviorProc()
{
    // ParamServices and SysWorkDataPath should be set before this: the constructors read the
    // product number and the page filter. Without the path the filter stays empty until
    // DoLoadFilters runs again. A repeated call installs a new collector with empty records.
    UserBehaviorProc.set(std::make_shared<TUserBehaviorProc>());
}

}  // namespace ZorPlugInterface
