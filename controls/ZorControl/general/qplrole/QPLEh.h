#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMRoleEvents.h"
#include "ZorControl/general/qplrole/detail/FieldRelationShip.h"
#include "ZorControl/general/qplrole/detail/QPLProperty.h"

#include "qpl/DataRole.h"

#include <QMap>

#include <memory>
#include <mutex>
#include <vector>

// The data-model connection type ctQPL: a request and reply of the message
// framework, configured from a template file and a mapping file instead of a
// hand-written parameter handler and reply converter per message.
namespace ZorControl {

// One command waiting for the framework to build its request: its number and
// the dataset it is for.
struct TSendData {
    qint32 Number = 0;
    QObject* Flag = nullptr;
};

// The role of one connection. Each dataset request is numbered; when the
// framework builds the request, the connection's filled event gives it an id,
// which goes out as "CommandID" and comes back in the reply, so that the reply
// reaches the dataset that asked. The filled object of the filled event is the
// request message (qpl::TDMessage*); the data of the received event is the
// reply (const qpl::TDMessage*) and its parameter the reply fields
// (const TFieldRelationShip*).
class ZORCONTROL_EXPORT TQPLAsynDataDownRoleEh : public qpl::TQPLAsynDataDownRole, public TDMRoleEvents {
public:
    TQPLAsynDataDownRoleEh();
    ~TQPLAsynDataDownRoleEh() override;

    // Property objects are read once per template file and id, and shared by
    // every role configured with them, until UnInit.
    static void Init();
    static void UnInit();

    // Without a configuration nothing is sent (CUnInit).
    void SendCommand(QObject* flag, bool cancel) override;
    void SetProperty(std::unique_ptr<TDMConnectionProperty> property, const TDMClass*& itemClass) override;
    // Fills the record from the reply being received. False (with a written
    // error) when the reply does not match the template: a required field
    // missing, or a field of a kind its type cannot be read from.
    bool FillData(TDMDataItem* dest, const void* source) override;
    // Frees every queued command.
    void Clear();

    // The framework's hooks, on the role's thread; public so that a reply can
    // be handed in directly.
    void DoAppParamEvent(qpl::TDMessage& msg, const QString& params, bool& handled) override;
    void DoEndDataUpdate(qpl::TQPLCComponent* sender, const qpl::TDMessage& msg) override;

    // The commands still waiting for their request.
    std::vector<TSendData> GetSendDatas() const;

private:
    using TPropertyList = QMap<QString, std::shared_ptr<const TQPLAsynDataDownRoleProperty>>;
    static std::mutex& propertyListLock();
    static std::unique_ptr<TPropertyList>& propertyList();
    static std::shared_ptr<const TQPLAsynDataDownRoleProperty> cachedProperty(const QString& key);
    static std::shared_ptr<const TQPLAsynDataDownRoleProperty> readProperty(
        const QString& key, std::unique_ptr<TQPLAsynDataDownRoleProperty> property);

    void configure(const TQPLAsynDataDownRoleProperty& property, const QString& serviceName);
    std::shared_ptr<const TQPLAsynDataDownRoleProperty> property() const;
    void writeReplyError(const QString& text) const;

    // Re-entrant, as the critical sections they stand for.
    mutable std::recursive_mutex paramLock_;
    std::vector<TSendData> sendDatas_;  // ascending numbers
    qint32 commandCounter_ = 0;
    QObject* fallbackFlag_ = nullptr;

    mutable std::recursive_mutex receiveLock_;
    // The reply being received and the property it is filled by.
    const qpl::TDMessage* receivedMessage_ = nullptr;
    std::shared_ptr<const TQPLAsynDataDownRoleProperty> receivedProperty_;

    mutable std::mutex propertyLock_;
    std::shared_ptr<const TQPLAsynDataDownRoleProperty> property_;
};

// The unit's start and end: Init and the factory of ctQPL, and back. The
// library's start-up calls QPLEhInit once.
ZORCONTROL_EXPORT void QPLEhInit();
ZORCONTROL_EXPORT void QPLEhUnInit();

}  // namespace ZorControl
