/*
 * Turns a table of role definitions into named framework roles and passes handlers and requests to
 * them by name. The constructor makes and configures each role; handlers are attached afterwards
 * and should be in place before the first Send. Role is the single lookup behind attaching and
 * sending, so an unknown name fails the same way in both. Destruction first stops the events of
 * all roles and then frees them.
 */
#include "QuoteStore/wire/DataRoles.h"

#include <stdexcept>
#include <utility>

namespace QuoteStore {

void ApplySharedRoleSettings(qpl::TQPLAsynDataDownRole& role)
{
    role.SetSVCName(QStringLiteral("SVCName"));
    role.SetSVCTimeOut(10);
    role.SetAPPMessageType(QStringLiteral("MessageType"));
    role.SetSVCMessageID(95);
}

// A data role whose events its container can stop.
class TDataRoles::TRole : public qpl::TQPLAsynDataDownRole {
public:
    using TQPLAsynDataDownRole::StopEvents;
};

namespace {

void ApplyDefinition(qpl::TQPLAsynDataDownRole& role, const TDataRoleDef& def)
{
    ApplySharedRoleSettings(role);
    role.SetComponentName(QString::fromUtf8(def.name));
    role.SetSVCNameValue(QString::fromUtf8(def.service));
    role.SetAPPMessageID(def.messageId);
    role.SetAppMessageTypeName(QString::fromUtf8(def.typeName));
    role.SetXMLModelFileName(QString::fromUtf8(def.modelFile));
    role.SetBPThreadName(QString::fromUtf8(def.threadName));
    role.SetIsUnsubscribe(def.unsubscribe);
    role.SetCommandsSubscribe(def.commandsSubscribe);
}

}  // namespace

TDataRoles::TDataRoles(std::span<const TDataRoleDef> defs)
{
    for (const TDataRoleDef& def : defs) {
        const QString name = QString::fromUtf8(def.name);
        auto role = std::make_unique<TRole>();
        ApplyDefinition(*role, def);
        // An existing name leaves the map unchanged and gives false. The exception leaves the
        // constructor, and the roles made so far are freed with the map.
        if (!roles_.try_emplace(name, std::move(role)).second)
            throw std::invalid_argument("data role defined twice: " + name.toStdString());
    }
}

TDataRoles::~TDataRoles()
{
    // All roles are stopped before the map frees the first one, because a handler of one role may
    // send on another.
    StopEvents();
}

void TDataRoles::StopEvents()
{
    for (const auto& [name, role] : roles_)
        role->StopEvents();
}

void TDataRoles::Attach(const QString& name, TParamHandler onParams, TReplyHandler onReply)
{
    // Looked up before the handlers are tested, so an unknown name throws here even when both are
    // empty.
    qpl::TQPLAsynDataDownRole& role = Role(name);
    if (onParams)
        role.SetOnAPPParamEvent([handler = std::move(onParams)](qpl::TDMessage& msg, const QString& params,
                                                                 bool&) { handler(msg, params); });
    Attach(name, std::move(onReply));
}

void TDataRoles::Attach(const QString& name, TReplyHandler onReply)
{
    // An empty handler changes nothing: one attached earlier stays, and the name is not looked up.
    if (onReply)
        Role(name).SetOnEndDataUpdate(
            [handler = std::move(onReply)](qpl::TQPLCComponent*, const qpl::TDMessage& reply) { handler(reply); });
}

void TDataRoles::Send(const QString& name, const QString& params)
{
    Role(name).SendCommand(params, false);
}

qpl::TQPLAsynDataDownRole& TDataRoles::Role(const QString& name) const
{
    const auto found = roles_.find(name);
    if (found == roles_.end())
        throw std::out_of_range("no data role " + name.toStdString());
    return *found->second;
}

}  // namespace QuoteStore
