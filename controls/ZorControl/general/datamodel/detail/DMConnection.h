#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMComponent.h"
#include "ZorControl/general/datamodel/detail/DMDataItem.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

// The connection of the data-model chain and the role interface behind it.
namespace ZorControl {

// Which outside role serves a connection. Roles register a factory per type;
// further types may be registered beside these two.
enum TConnectionType : int { ctQPL, ctCDS };

// The objects a role fills or hands over (its request message or download
// settings, its reply) are the role's own: the chain only passes them through.
// A request: the role's filled object, the dataset it is for (flag), the
// request id (var) and the cancel flag (var). Sender: the dataset, or none
// when a role calls its connection.
using TOnDataFilled =
    std::function<void(QObject* sender, void* filledObject, QObject* flag, qint32& id, bool& cancel)>;
// A reply: the role's data and parameter, and the id of the request it answers
// (0: every dataset of the connection).
using TOnDataReceived = std::function<void(QObject* sender, void* data, void* param, qint32 id)>;
// Before a reply is filled into a new record: the handler may fill (or replace)
// the record itself and set done.
using TOnBeforeFillData = std::function<void(QObject* sender, void* data, void* param,
                                             std::unique_ptr<TDMDataItem>& result, bool& done)>;
using TOnAfterFillData = std::function<void(QObject* sender, std::unique_ptr<TDMDataItem>& result)>;

enum TCombineType : std::uint8_t { ctReplace, ctDiscard };
using TOnBeforeCombine =
    std::function<void(QObject* sender, const TDMDataItem* source, TCombineType& combineType, bool& done)>;

// The settings object a role is configured from; each role has its own class.
class ZORCONTROL_EXPORT TDMConnectionProperty {
public:
    virtual ~TDMConnectionProperty() = default;
};

// What an outside role provides to a connection. The role calls its filled
// event on its own thread when it builds a request for a dataset, and its
// received event on its own thread for each reply; it calls neither once the
// connection has cleared them (set to none).
class ZORCONTROL_EXPORT IDMConnection {
public:
    virtual ~IDMConnection() = default;

    virtual TOnDataFilled GetOnDataFilled() const = 0;
    virtual TOnDataReceived GetOnDataReceived() const = 0;
    // Starts a request for the dataset flag; cancel stops the role's requests.
    virtual void SendCommand(QObject* flag, bool cancel) = 0;
    // Takes the settings over; answers the record class registered for their
    // key (none when there is none).
    virtual void SetProperty(std::unique_ptr<TDMConnectionProperty> property, const TDMClass*& itemClass) = 0;
    virtual void SetOnDataFilled(TOnDataFilled handler) = 0;
    virtual void SetOnDataReceived(TOnDataReceived handler) = 0;
    // Fills a record from the reply being received; false (after reporting
    // through WriteError) when the reply does not fit, so nothing is combined.
    virtual bool FillData(TDMDataItem* dest, const void* source) = 0;
};

using TDMCreateMethod = std::function<std::shared_ptr<IDMConnection>()>;

// The factory table: the role units fill it at start-up.
ZORCONTROL_EXPORT void SetCreateMethod(TConnectionType type, TDMCreateMethod create);
ZORCONTROL_EXPORT TDMCreateMethod GetCreateMethod(TConnectionType type);

// Request ids: the first is 2, they run up to 1073741822 and start again at 1.
class ZORCONTROL_EXPORT TRequestIds {
public:
    static constexpr qint32 CWrap = 1073741823;

    explicit TRequestIds(qint32 counter = 1) : counter_(counter) {}
    qint32 Next();

private:
    std::mutex mutex_;
    qint32 counter_;
};

class TDMDataSet;

// One request or download of an outside role, picked by ConnectionType. Its
// receivers are datasets; it gives their requests ids and copies each reply
// into the dataset(s) it answers.
class ZORCONTROL_EXPORT TDMConnection : public TDMBase {
public:
    explicit TDMConnection(QObject* owner = nullptr);
    ~TDMConnection() override;

    // The record class for a role's key; a key taken by another class writes
    // CDuplicateObject and keeps the first class.
    static void RegisterClass(const QString& key, const TDMClass& itemClass);
    static const TDMClass* GetRegisterClass(const QString& key);
    static qint32 GetID();

    TConnectionType GetConnectionType() const { return connectionType_; }
    // Makes a new role of the type (also for the same type again); without a
    // factory CUnImplementation and no role.
    void SetConnectionType(TConnectionType type);
    void SetProperty(std::unique_ptr<TDMConnectionProperty> property);
    const TDMClass* GetItemClass() const;
    void SendCommand(QObject* flag, bool cancel);

    // The handlers the role calls, on its own thread.
    void DoDataFilled(QObject* sender, void* filledObject, QObject* flag, qint32& id, bool& cancel);
    void DoDataReceived(QObject* sender, void* data, void* param, qint32 id);

private:
    std::shared_ptr<IDMConnection> role() const;
    void releaseRole();
    QList<TDMDataSet*> dataSetsFor(qint32 id) const;

    mutable std::mutex roleMutex_;
    std::shared_ptr<IDMConnection> role_;
    const TDMClass* itemClass_ = nullptr;
    TConnectionType connectionType_ = ctQPL;
};

}  // namespace ZorControl
