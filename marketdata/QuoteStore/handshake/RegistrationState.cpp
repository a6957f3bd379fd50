/*
 * Holds the code list and the previous closes until both have arrived, then writes them to the
 * user database in one transaction. They may come in either order: each arrival stores its part
 * and calls SendInitNotice, which goes on only when both are there. That call takes the data and
 * clears the state in one locked step, so a pair is registered once. The writing runs under
 * moduleLock_ after mutex_ is released, so State can answer meanwhile.
 */
#include "QuoteStore/handshake/detail/RegistrationState.h"

#include "QuoteStore/handshake/detail/CodeRegistration.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include <stdexcept>

namespace QuoteStore {

namespace {

// CodeUpdateKind after a code-list reply that failed.
constexpr int FailedListKind = 3;

// CodeUpdateKind after a reply: its flag, 0 for a flag that is neither a full list nor changes.
int UpdateKindOf(std::uint32_t updateFlag)
{
    return updateFlag == FullListFlag || updateFlag == ChangesFlag ? static_cast<int>(updateFlag) : 0;
}

}  // namespace

TCodeRegistration::TCodeRegistration(std::recursive_mutex& moduleLock, std::function<void()> registered)
    : moduleLock_(moduleLock), registered_(std::move(registered))
{
}

// Clears only the arrival flags. Data already held stays until the next arrival replaces it, and
// the outcome of the last registration stays visible.
void TCodeRegistration::Reset()
{
    std::lock_guard lock(mutex_);
    state_.CodeListReady = false;
    state_.CodeDataReady = false;
}

// Nothing as reply means a failed one. It still counts as arrived, so the previous closes do not
// wait for ever.
void TCodeRegistration::CodeListArrived(std::optional<TCodeListReply> reply)
{
    {
        std::lock_guard lock(mutex_);
        codeList_ = reply ? std::move(*reply) : TCodeListReply{};
        // Reads the flag from codeList_ because the content of reply has just been moved out.
        state_.CodeUpdateKind = reply ? UpdateKindOf(codeList_.UpdateFlag) : FailedListKind;
        state_.CodeListReady = true;
    }
    // Called outside the block because SendInitNotice locks mutex_ itself.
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

// Answers false while a part is missing and also when the registration failed. True means the
// transaction was committed; State tells which tables were saved.
bool TCodeRegistration::SendInitNotice()
{
    TCodeListReply codeList;
    std::optional<std::vector<TPrevCloseRow>> prevCloses;
    int updateKind = 0;
    {
        std::lock_guard lock(mutex_);
        if (!state_.CodeListReady || !state_.CodeDataReady)
            return false;
        codeList = std::move(codeList_);
        prevCloses = std::move(prevCloses_);
        // Copied before Finish sets it back to 0.
        updateKind = state_.CodeUpdateKind;
        Finish();
    }
    const std::optional<TSaved> saved = Register(updateKind, codeList, prevCloses);
    {
        std::lock_guard lock(mutex_);
        state_.CodeListSaved = saved && saved->CodeList;
        state_.CodeDataSaved = saved && saved->CodeData;
    }
    if (!saved)
        return false;
    // Runs after this method has released both its locks, and only after a commit.
    if (registered_)
        registered_();
    return true;
}

std::optional<TCodeRegistration::TSaved> TCodeRegistration::Register(
    int updateKind, const TCodeListReply& codeList, const std::optional<std::vector<TPrevCloseRow>>& prevCloses)
{
    // The mutex is recursive, so a thread that already holds the module lock can get here without
    // blocking itself.
    std::lock_guard moduleLock(moduleLock_);
    const auto users = ZorPlugInterface::UserDataServices.get();
    try {
        if (!users)
            throw std::runtime_error("no user database");
        TSaved saved;
        users->StartTran();
        try {
            ZorPlugInterface::WriteDebug(QStringLiteral("代码登帐,更新标志：") + QString::number(updateKind));
            // Kinds 0 and 3 match neither branch, so no code row is written for them.
            if (updateKind == static_cast<int>(FullListFlag))
                saved.CodeList = RegisterAllCodeList(*users, codeList.Codes);
            else if (updateKind == static_cast<int>(ChangesFlag))
                saved.CodeList = InRegisterCodeList(*users, codeList.Codes);
            if (prevCloses)
                saved.CodeData = SaveCodeUpateTable(*users, *prevCloses);
            // The date is written only when both tables were saved. An empty full list answers
            // false, so its closes may be committed while the old date stays.
            if (saved.CodeList && saved.CodeData)
                RegisterDateInfo(*users, codeList.RecDate, codeList.RecTime, codeList.LastDate);
            ZorPlugInterface::WriteDebug(QStringLiteral("代码登帐结束，关闭窗口通知数据初始化"));
            users->CommitTran();
        } catch (...) {
            // Undoes the writes, then passes the error to the outer handler, which logs it and
            // answers nothing. StartTran stands outside this try, so a failed start is not rolled
            // back.
            users->RollbackTran();
            throw;
        }
        return saved;
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("QuoteStore.bpl->QuoteStoreUnit-SendInitNotice 发生错误!错误信息:") +
                                     QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// The caller must hold mutex_ and have moved the data out first. The saved flags are left for
// SendInitNotice to set.
void TCodeRegistration::Finish()
{
    state_.CodeListReady = false;
    state_.CodeDataReady = false;
    state_.CodeUpdateKind = 0;
    codeList_ = {};
    prevCloses_.reset();
}

}  // namespace QuoteStore
