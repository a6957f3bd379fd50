#pragma once

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConnection.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/datamodel/detail/DMRoleEvents.h"

#include "TestRecords.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// A role that the tests drive: requests and replies run on a thread of their
// own, as an outside role's do.
namespace dmtest {

using namespace ZorControl;

inline constexpr auto ctFake = static_cast<TConnectionType>(100);
inline constexpr auto ctMissing = static_cast<TConnectionType>(101);
inline const QString CFakeKey = QStringLiteral("fake.xml.1");

class TFakeProperty : public TDMConnectionProperty {
public:
    explicit TFakeProperty(QString key) : Key(std::move(key)) {}
    QString Key;
};

// A reply: the holder's title and one quote per name.
struct TFakeReply {
    QString Title;
    QStringList Names;
    bool Fits = true;
};

// The request a role builds: what the dataset's handler writes into it.
struct TFakeRequest {
    QString Parameter;
};

class TFakeRole : public TDMRoleEvents {
public:
    struct Command {
        QObject* Flag;
        bool Cancel;
    };

    void SendCommand(QObject* flag, bool cancel) override
    {
        std::lock_guard lock(mutex_);
        commands_.push_back({flag, cancel});
    }
    void SetProperty(std::unique_ptr<TDMConnectionProperty> property, const TDMClass*& itemClass) override
    {
        auto* fake = dynamic_cast<TFakeProperty*>(property.get());
        itemClass = fake ? TDMConnection::GetRegisterClass(fake->Key) : nullptr;
    }
    bool FillData(TDMDataItem* dest, const void*) override
    {
        auto* holder = dm_cast<THolder>(dest);
        if (!holder || !receiving_ || !receiving_->Fits) {
            DMCommon::WriteError(CUnCompatibleType);
            return false;
        }
        holder->Title = receiving_->Title;
        for (const QString& name : receiving_->Names)
            holder->Items->Add(quote(0, name));
        return true;
    }

    // Builds the request for a dataset on the role's thread: the id it carries
    // and what the dataset wrote into it.
    std::pair<qint32, TFakeRequest> Request(QObject* flag)
    {
        qint32 id = -1;
        TFakeRequest request;
        std::thread([&] {
            bool cancel = false;
            if (const auto handler = GetOnDataFilled())
                handler(nullptr, &request, flag, id, cancel);
        }).join();
        return {id, request};
    }

    // Delivers a reply on the role's thread.
    void Reply(TFakeReply reply, qint32 id)
    {
        std::thread([&] {
            receiving_ = &reply;
            if (const auto handler = GetOnDataReceived())
                handler(nullptr, &reply, nullptr, id);
            receiving_ = nullptr;
        }).join();
    }

    std::vector<Command> Commands() const
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Command> commands_;
    TFakeReply* receiving_ = nullptr;
};

}  // namespace dmtest
