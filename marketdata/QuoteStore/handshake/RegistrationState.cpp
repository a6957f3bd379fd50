#include "QuoteStore/handshake/RegistrationState.h"

#include "QuoteStore/handshake/CodeRegistration.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include <stdexcept>

namespace QuoteStore {

namespace {

// CodeUpdateKind after a code-list reply that failed.
constexpr int FailedListKind = 3;

}  // namespace

TCodeRegistration::TCodeRegistration(std::recursive_mutex& moduleLock, std::function<void()> registered)
    : moduleLock_(moduleLock), registered_(std::move(registered))
{
}

void TCodeRegistration::Reset()
{
    std::lock_guard lock(mutex_);
    state_.CodeListReady = false;
    state_.CodeDataReady = false;
}

void TCodeRegistration::CodeListArrived(std::optional<TCodeListReply> reply)
{
    {
        std::lock_guard lock(mutex_);
        codeList_ = reply ? std::move(*reply) : TCodeListReply{};
        state_.CodeUpdateKind = reply ? static_cast<int>(codeList_.UpdateFlag) : FailedListKind;
        state_.CodeListReady = true;
    }
    SendInitNotice();
}

void TCodeRegistration::PrevClosesArrived(std::optional<std::vector<TPrevCloseRow>> rows)
{
    {
        std::lock_guard lock(mutex_);
        prevCloses_ = std::move(rows);
        state_.CodeDataReady = true;
    }
    SendInitNotice();
}

TCodeRegistration::TState TCodeRegistration::State() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

bool TCodeRegistration::SendInitNotice()
{
    std::lock_guard moduleLock(moduleLock_);
    std::unique_lock lock(mutex_);
    if (!state_.CodeListReady || !state_.CodeDataReady)
        return false;
    state_.CodeListSaved = false;
    state_.CodeDataSaved = false;
    const auto users = ZorPlugInterface::UserDataServices.get();
    try {
        if (!users)
            throw std::runtime_error("no user database");
        users->StartTran();
        try {
            ZorPlugInterface::WriteDebug(QStringLiteral("代码登帐,更新标志：") + QString::number(state_.CodeUpdateKind));
            if (state_.CodeUpdateKind == static_cast<int>(FullListFlag))
                state_.CodeListSaved = RegisterAllCodeList(*users, codeList_.Codes);
            else if (state_.CodeUpdateKind == static_cast<int>(ChangesFlag))
                state_.CodeListSaved = InRegisterCodeList(*users, codeList_.Codes);
            if (prevCloses_)
                state_.CodeDataSaved = SaveCodeUpateTable(*users, *prevCloses_);
            if (state_.CodeListSaved && state_.CodeDataSaved)
                RegisterDateInfo(*users, codeList_.RecDate, codeList_.RecTime, codeList_.LastDate);
            ZorPlugInterface::WriteDebug(QStringLiteral("代码登帐结束，关闭窗口通知数据初始化"));
            users->CommitTran();
        } catch (...) {
            users->RollbackTran();
            throw;
        }
    } catch (const std::exception& error) {
        state_.CodeListSaved = false;
        state_.CodeDataSaved = false;
        Finish();
        ZorPlugInterface::WriteDebug(QStringLiteral("QuoteStore.bpl->QuoteStoreUnit-SendInitNotice 发生错误!错误信息:") +
                                     QString::fromUtf8(error.what()));
        return false;
    }
    Finish();
    lock.unlock();
    if (registered_)
        registered_();
    return true;
}

void TCodeRegistration::Finish()
{
    state_.CodeListReady = false;
    state_.CodeDataReady = false;
    state_.CodeUpdateKind = 0;
    codeList_ = {};
    prevCloses_.reset();
}

}  // namespace QuoteStore
