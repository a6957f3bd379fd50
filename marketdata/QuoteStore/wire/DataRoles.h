#pragma once

#include "QuoteStore_export.h"

#include "qpl/DataRole.h"
#include "qpl/FieldSet.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <span>

namespace QuoteStore {

// What differs between the data roles: each feed area lists its roles in a
// table of these, for example
//
//   const TDataRoleDef kSnapshotRoles[] = {
//       {.name = "QPL_HQ_Now", .service = "L1_DIST", .messageId = 67009,
//        .typeName = "HQ_NOW", .modelFile = "L1_DIST.xml", .unsubscribe = true},
//   };
struct TDataRoleDef {
    const char* name;        // the role's name and component name
    const char* service;     // the service the request goes to
    int messageId;           // the application message id
    const char* typeName;    // the application message type name
    const char* modelFile;   // the message model file
    const char* threadName = "";  // roles with one name share a reply thread
    bool unsubscribe = false;     // the role's subscription can be ended
    bool commandsSubscribe = false;  // every command type of the message subscribes
};

// The settings every data role shares, whatever its message.
QUOTESTORE_EXPORT void ApplySharedRoleSettings(qpl::TQPLAsynDataDownRole& role);

// Fills a request from its parameter text; an exception sends nothing.
using TParamHandler = std::function<void(qpl::TDMessage& msg, const QString& params)>;
// Handles one reply or publication, on the role's reply thread.
using TReplyHandler = std::function<void(const qpl::TDMessage& reply)>;

// The data roles of one feed area, made from its table with the shared
// settings applied. The area attaches its handlers by role name and sends
// through the roles.
//
// The area holds its TDataRoles as its LAST member: the roles go first, so
// that no handler runs while the state it uses is being destroyed. Handlers
// that reach beyond their area (another area's object, the module) are
// stopped earlier still: the module calls StopEvents of every area's roles
// before any of its members goes.
class QUOTESTORE_EXPORT TDataRoles {
public:
    // One role per definition; throws std::invalid_argument for a name twice.
    explicit TDataRoles(std::span<const TDataRoleDef> defs);
    ~TDataRoles();
    TDataRoles(const TDataRoles&) = delete;
    TDataRoles& operator=(const TDataRoles&) = delete;

    // Attach the handlers of a role before the first request; either may be
    // left out (a role without a parameter handler sends an empty request).
    void Attach(const QString& name, TParamHandler onParams, TReplyHandler onReply);
    void Attach(const QString& name, TReplyHandler onReply);

    // From here on no handler of any role runs; waits for those running
    // (except the caller's own). The destructor does it first, so that a
    // handler never sends on a role already destroyed.
    void StopEvents();

    // Sends a request on a role; returns at once.
    void Send(const QString& name, const QString& params);

    // The role of a name; throws std::out_of_range for a name not defined.
    qpl::TQPLAsynDataDownRole& Role(const QString& name) const;
    bool Contains(const QString& name) const { return roles_.contains(name); }
    int Count() const { return static_cast<int>(roles_.size()); }

private:
    class TRole;

    std::map<QString, std::unique_ptr<TRole>> roles_;
};

}  // namespace QuoteStore
