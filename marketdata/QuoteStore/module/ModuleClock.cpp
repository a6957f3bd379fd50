// The server clock, the local date, the exchange rates and the module's
// hidden window.
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/startup/detail/CshForm.h"
#include "QuoteStore/startup/detail/ModuleLife.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiMath.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QFileInfo>

namespace QuoteStore {
namespace {

using ZorPlugInterface::WriteDebug;

// Server time minus local time, in milliseconds; one value for the package.
std::atomic<qint64> serverClockOffset{0};

// Rates are kept as whole ten-thousandths, so 7.3 is stored as 73000.
constexpr std::int64_t RateScale = 10000;

std::int64_t ScaledRate(double rate, std::int64_t fallback)
{
    return classlib::roundHalfEven(rate * RateScale).value_or(fallback);
}

// yyyymmddhhnnss as a moment of China time; nothing for a value that names none.
std::optional<QDateTime> MomentOf(std::uint64_t value)
{
    // Cuts out two digits: for 20240131093005, a scale of 10'000 leaves 2024013109, and the
    // remainder by 100 is the hour 9.
    const auto part = [value](std::uint64_t scale) { return static_cast<int>(value / scale % 100); };
    const std::uint64_t year = value / 10'000'000'000ULL;
    if (year > 9999)
        return std::nullopt;
    const QDate date(static_cast<int>(year), part(100'000'000), part(1'000'000));
    const QTime time(part(10'000), part(100), part(1));
    // Rejects parts that are out of range, such as month 13 or hour 25.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, classlib::chinaZone());
}

}  // namespace

void TQuoteStore::LoadHLFile()
{
    // The defaults come first, so each early return below and a failed read still leave usable
    // rates.
    USDRate = 73000;
    HKDRate = 9400;
    const auto systemInfo = ZorPlugInterface::PlugSystemInfo.get();
    if (!systemInfo)
        return;
    const QString fileName = classlib::localPath(systemInfo->GetSysPath() + QStringLiteral("/Config/HL.Ini"));
    if (!QFileInfo(fileName).isFile())
        return;
    ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                 QStringLiteral("LoadHLFile"), [&] {
                                     const classlib::IniFile ini(fileName);
                                     // A missing key reads as 7.3, and a value that cannot be
                                     // rounded falls back to the rate already set.
                                     USDRate = ScaledRate(ini.readFloat(QStringLiteral("HL"), QStringLiteral("USD"), 7.3),
                                                          USDRate);
                                     HKDRate = ScaledRate(ini.readFloat(QStringLiteral("HL"), QStringLiteral("HKD"), 0.94),
                                                          HKDRate);
                                 });
}

QDateTime TQuoteStore::GetOrSetServerDateTime(std::uint64_t value)
{
    // 0 only asks for the time. Any other value sets the clock, unless it names no moment; then
    // the offset stays as it was.
    if (value == 0)
        return GetServerDateTime();
    const std::optional<QDateTime> moment = MomentOf(value);
    if (!moment) {
        WriteDebug(QStringLiteral("QuoteStore.bpl->GetOrSetServerDateTime: no moment %1").arg(value));
        return GetServerDateTime();
    }
    // Only the difference is stored: a server 5 seconds ahead gives 5000, which GetServerDateTime
    // adds to the local time on each call.
    serverClockOffset = classlib::chinaNow().msecsTo(*moment);
    return *moment;
}

QDateTime TQuoteStore::GetServerDateTime() const
{
    return classlib::chinaNow().addMSecs(serverClockOffset);
}

void TQuoteStore::SetServerCurrDate(const QString& date)
{
    std::lock_guard lock(ModuleLock);
    // Kept as the text given; it is not derived from the clock offset and does not move with it.
    curDate_ = date;
}

QString TQuoteStore::CurDate() const
{
    std::lock_guard lock(ModuleLock);
    return curDate_;
}

QString TQuoteStore::GetRootPath() const
{
    return WorkDataFolder();
}

bool TQuoteStore::GetIsOpen() const
{
    // The time is taken from the index with code 1; until that is in the list, the answer is
    // false.
    const auto index = std::dynamic_pointer_cast<TIndexData>(IndexList.LookUp(1));
    if (!index)
        return false;
    std::lock_guard lock(index->ObjectLock());
    const std::int32_t moment = index->GetMoment();
    // Both limits are excluded: 93000 and 150000 count as closed, 93001 as open. A midday break is
    // not considered, so 120000 is open too.
    return moment > 93000 && moment < 150000;
}

void TQuoteStore::SetIsCsh(bool value)
{
    handshake_->SetIsCsh(value);
}

bool TQuoteStore::GetIsCsh() const
{
    return handshake_->IsCsh();
}

int TQuoteStore::ServerTradeDate() const
{
    return handshake_->ServerTradeDate();
}

void TQuoteStore::ReSetQPLEnabled(bool /*value*/, int /*flag*/) {}

void TQuoteStore::SendHiddenMessage(int message)
{
    life_->Post(message);
}

void TQuoteStore::WndProc(int message)
{
    // The login service may be absent, so each use tests it.
    const auto login = ZorPlugInterface::LoginUserInfo.get();
    switch (message) {
    case ShowCshMessage:
        // The form is opened before the login is restored, and an online login is left alone.
        // SuspendLoginMessage is the counterpart and acts only while online.
        BeginShowCshForm();
        if (login && !login->GetIsOnline())
            login->Restoration();
        return;
    case SuspendLoginMessage:
        if (login && login->GetIsOnline())
            login->Suspension();
        return;
    case CloseCshMessage:
        EndShowCshForm();
        // The system is told only after the form has been ended.
        if (const auto systemInfo = ZorPlugInterface::PlugSystemInfo.get())
            systemInfo->AfterPopupClosed();
        return;
    default:
        return;
    }
}

}  // namespace QuoteStore
