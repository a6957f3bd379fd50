/*
 * Carries requests from datasets to an exchangeable role object and its replies back to them.
 * SetConnectionType() creates the role through the function stored for that type, and
 * SetProperty() then configures it and learns the record class; a reply can be filled only after
 * both. When the role calls DoDataFilled(), the dataset behind the request gets a fresh id, and
 * DoDataReceived() later uses the id to find the datasets to fill. roleMutex_ guards the role and
 * the record class, while the creation functions, class registry and id counter are shared by all
 * connections.
 */
#include "ZorControl/general/datamodel/detail/DMConnection.h"

#include "ZorControl/general/datamodel/DMDataSet.h"
#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/events/Events.h"

#include <QHash>

#include <map>

namespace ZorControl {

using DMCommon::WriteError;

namespace {

struct CreateMethods {
    std::mutex mutex;
    std::map<int, TDMCreateMethod> methods;
};

// A local static is built at first use, so registration also works from the static initialisers of
// other source files.
CreateMethods& createMethods()
{
    static CreateMethods table;
    return table;
}

// Keys compare without regard to letter case.
struct ClassRegistry {
    std::mutex mutex;
    QHash<QString, const TDMClass*> classes;
};

ClassRegistry& classRegistry()
{
    static ClassRegistry registry;
    return registry;
}

TRequestIds& requestIds()
{
    static TRequestIds ids;
    return ids;
}

}  // namespace

void SetCreateMethod(TConnectionType type, TDMCreateMethod create)
{
    auto& table = createMethods();
    std::lock_guard lock(table.mutex);
    table.methods[type] = std::move(create);
}

// Returns a copy, so the function runs after the table's lock is released. A type without an entry
// gives an empty function, which callers must test.
TDMCreateMethod GetCreateMethod(TConnectionType type)
{
    auto& table = createMethods();
    std::lock_guard lock(table.mutex);
    const auto found = table.methods.find(type);
    return found == table.methods.end() ? TDMCreateMethod() : found->second;
}

// After CWrap - 1 the next id is 1. It must not be 0, which dataSetsFor() takes to mean every
// dataset.
qint32 TRequestIds::Next()
{
    std::lock_guard lock(mutex_);
    if (++counter_ >= CWrap)
        counter_ = 1;
    return counter_;
}

TDMConnection::TDMConnection(QObject* owner) : TDMBase(owner) {}

TDMConnection::~TDMConnection()
{
    // Others may still share the role, so its handlers, which capture this connection, must be
    // cleared before the connection goes.
    releaseRole();
}

void TDMConnection::RegisterClass(const QString& key, const TDMClass& itemClass)
{
    // Records made from a registered class are used as TDMDataItem, so a class outside that family
    // is refused.
    if (!itemClass.InheritsFrom(&TDMDataItem::StaticClass())) {
        WriteError(CUnknownType);
        return;
    }
    auto& registry = classRegistry();
    std::lock_guard lock(registry.mutex);
    // Registering the same class again under a key is accepted quietly. A different class is
    // reported and the first one stays.
    const QString name = key.toLower();
    const auto found = registry.classes.constFind(name);
    if (found == registry.classes.cend())
        registry.classes.insert(name, &itemClass);
    else if (found.value() != &itemClass)
        WriteError(CDuplicateObject, {key});
}

const TDMClass* TDMConnection::GetRegisterClass(const QString& key)
{
    auto& registry = classRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.classes.value(key.toLower());
}

qint32 TDMConnection::GetID()
{
    return requestIds().Next();
}

// The returned shared pointer keeps the role alive through the caller's work, even if another
// thread replaces role_ meanwhile.
std::shared_ptr<IDMConnection> TDMConnection::role() const
{
    std::lock_guard lock(roleMutex_);
    return role_;
}

const TDMClass* TDMConnection::GetItemClass() const
{
    std::lock_guard lock(roleMutex_);
    return itemClass_;
}

void TDMConnection::releaseRole()
{
    std::shared_ptr<IDMConnection> old;
    {
        std::lock_guard lock(roleMutex_);
        // The role is taken out under the lock, but its handlers are cleared, and perhaps its
        // destructor run, without it.
        old.swap(role_);
    }
    if (old) {
        old->SetOnDataFilled(nullptr);
        old->SetOnDataReceived(nullptr);
    }
}

void TDMConnection::SetConnectionType(TConnectionType type)
{
    const TDMCreateMethod create = GetCreateMethod(type);
    std::shared_ptr<IDMConnection> made = create ? create() : nullptr;
    // The handlers are attached before the role is published in role_, so no one can send through
    // a role that cannot answer yet.
    if (made) {
        made->SetOnDataFilled([this](QObject* sender, void* filled, QObject* flag, qint32& id, bool& cancel) {
            DoDataFilled(sender, filled, flag, id, cancel);
        });
        made->SetOnDataReceived(
            [this](QObject* sender, void* data, void* param, qint32 id) { DoDataReceived(sender, data, param, id); });
    }
    releaseRole();
    {
        std::lock_guard lock(roleMutex_);
        // The type is stored even if no role could be made. role_ is then null, and SendCommand()
        // and SetProperty() report CUnInit.
        connectionType_ = type;
        role_ = made;
    }
    if (!made)
        WriteError(CUnImplementation);
}

void TDMConnection::SetProperty(std::unique_ptr<TDMConnectionProperty> property)
{
    const auto current = role();
    if (!current) {
        WriteError(CUnInit);
        return;
    }
    // The role fills this in during the call. If it stays null, replies are later refused in
    // DoDataReceived() with CUnknownType.
    const TDMClass* itemClass = nullptr;
    current->SetProperty(std::move(property), itemClass);
    std::lock_guard lock(roleMutex_);
    itemClass_ = itemClass;
}

void TDMConnection::SendCommand(QObject* flag, bool cancel)
{
    if (const auto current = role())
        current->SendCommand(flag, cancel);
    else
        WriteError(CUnInit);
}

void TDMConnection::DoDataFilled(QObject*, void* filledObject, QObject* flag, qint32& id, bool& cancel)
{
    // The id stays 0 when flag is not a dataset among the receivers. flag is only compared as an
    // address, so it does no harm if that object no longer exists.
    id = 0;
    const auto receivers = LockReceivers();
    TDMDataSet* dataSet = nullptr;
    for (QObject* receiver : Receivers())
        if (receiver == flag)
            dataSet = dynamic_cast<TDMDataSet*>(receiver);
    if (!dataSet)
        return;
    const TDMReadLock read(dataSet);
    id = GetID();
    // The id is stored in the dataset before its handler runs, so the handler already sees the
    // dataset tied to this request.
    dataSet->SetRequestID(id);
    fireEvent(dataSet->GetOnDataFilled(), dataSet, filledObject, flag, id, cancel);
}

// An id of 0 picks all datasets; any other picks those whose latest request carries it. If a
// dataset asked with id 7 and then with 8, a reply to 7 no longer reaches it.
QList<TDMDataSet*> TDMConnection::dataSetsFor(qint32 id) const
{
    QList<TDMDataSet*> dataSets;
    for (QObject* receiver : Receivers())
        if (auto* dataSet = dynamic_cast<TDMDataSet*>(receiver))
            if (id == 0 || dataSet->GetRequestID() == id)
                dataSets.append(dataSet);
    return dataSets;
}

// The receiver list stays locked while the datasets are filled, so that a
// dataset being destroyed on the main thread waits for the reply to end.
void TDMConnection::DoDataReceived(QObject*, void* data, void* param, qint32 id)
{
    const auto receivers = LockReceivers();
    const QList<TDMDataSet*> dataSets = dataSetsFor(id);
    if (dataSets.isEmpty())
        return;
    const TDMClass* itemClass = GetItemClass();
    const auto current = role();
    if (!itemClass || !current) {
        // No record class is registered for the role's key: nothing to fill.
        WriteError(CUnknownType);
        return;
    }
    // One record serves the whole reply: it is created and filled once, at the first dataset, and
    // then copied into each. The before-fill and after-fill events therefore fire for that first
    // dataset only.
    std::unique_ptr<TDMDataItem> result;
    bool made = false;
    for (TDMDataSet* dataSet : dataSets) {
        dataSet->SetDMDataItemClass(*itemClass);
        if (!made) {
            made = true;
            result.reset(static_cast<TDMDataItem*>(itemClass->Create()));
            bool done = false;
            fireEvent(dataSet->GetOnBeforeFillData(), dataSet, data, param, result, done);
            // A handler that sets done has taken over the filling, so the role's FillData() is
            // skipped. If FillData() fails, the whole reply ends here and no dataset is changed.
            if (!done && result && !current->FillData(result.get(), nullptr))
                return;
            fireEvent(dataSet->GetOnAfterFillData(), dataSet, result);
        }
        // Held for one dataset at a time and released at the end of each turn, so readers of the
        // others are not kept waiting.
        const TDMWriteLock write(*dataSet);
        bool done = false;
        TCombineType combineType = ctReplace;
        fireEvent(dataSet->GetOnBeforeCombine(), dataSet, static_cast<const TDMDataItem*>(result.get()), combineType,
                  done);
        // Assign() copies, which leaves result intact for the next dataset. The copy is left out
        // if the handler set done or chose ctDiscard.
        if (!done && combineType != ctDiscard && write.Root() && result)
            write.Root()->Assign(*result);
    }
}

}  // namespace ZorControl
