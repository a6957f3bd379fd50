/*
 * Sends numbered dataset requests through the framework and routes each reply to the dataset that
 * asked. SetProperty must succeed first; it takes the field mapping from a process-wide cache or
 * reads it from file. SendCommand queues a number with its dataset, DoAppParamEvent trades that
 * number for an id written into the request, and DoEndDataUpdate reads the id from the reply and
 * raises the received event, during which FillData copies the reply into records. Separate locks
 * guard the cache, the command queue, the reply being received and the current property.
 */
#include "ZorControl/general/qplrole/QPLEh.h"

#include "ZorControl/general/datamodel/detail/DMCommon.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"
#include "ZorControl/general/qplrole/detail/QPLTemplates.h"
#include "ZorControl/general/qplrole/detail/ReplyFill.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <atomic>

namespace ZorControl {

using DMCommon::WriteError;

namespace {

const QString CCommandID = QStringLiteral("CommandID");
const QString CErrCode = QStringLiteral("ErrCode");
const QString CErrMsg = QStringLiteral("ErrMsg");

// Numbers the component names of the roles configured in the process.
std::atomic<int> componentNameCounter{0};

// A 32-bit field's value; nothing when it is absent or not an integer.
std::optional<std::uint32_t> uint32Of(const qpl::TDMessage& msg, const QString& name)
{
    if (!msg.IsHasField(name))
        return std::nullopt;
    try {
        return msg.GetUInt32(name);
    } catch (const qpl::FieldError&) {
        return std::nullopt;
    }
}

// A text field's value; nothing when it is absent or not a text.
std::optional<QString> textOf(const qpl::TDMessage& msg, const QString& name)
{
    if (!msg.IsHasField(name))
        return std::nullopt;
    try {
        return msg.GetAscii(name);
    } catch (const qpl::FieldError&) {
        return std::nullopt;
    }
}

}  // namespace

TQPLAsynDataDownRoleEh::TQPLAsynDataDownRoleEh() = default;

TQPLAsynDataDownRoleEh::~TQPLAsynDataDownRoleEh()
{
    // Stopped first, while the members the hooks use still exist.
    StopEvents();
    Clear();
}

std::mutex& TQPLAsynDataDownRoleEh::propertyListLock()
{
    // A function-local static is built on first use, so the lock does not depend on the order in
    // which source files initialise their statics.
    static std::mutex lock;
    return lock;
}

std::unique_ptr<TQPLAsynDataDownRoleEh::TPropertyList>& TQPLAsynDataDownRoleEh::propertyList()
{
    static std::unique_ptr<TPropertyList> list;
    return list;
}

void TQPLAsynDataDownRoleEh::Init()
{
    std::lock_guard lock(propertyListLock());
    if (!propertyList())
        propertyList() = std::make_unique<TPropertyList>();
}

// Roles still configured keep their property objects.
void TQPLAsynDataDownRoleEh::UnInit()
{
    std::lock_guard lock(propertyListLock());
    propertyList().reset();
}

std::shared_ptr<const TQPLAsynDataDownRoleProperty> TQPLAsynDataDownRoleEh::cachedProperty(const QString& key)
{
    std::lock_guard lock(propertyListLock());
    // Before Init and after UnInit there is no list and the lookup simply misses. Keys are
    // lower-cased here and on insert, so "Quote.xml.12" and "quote.xml.12" share one entry.
    return propertyList() ? propertyList()->value(key.toLower()) : nullptr;
}

std::shared_ptr<const TQPLAsynDataDownRoleProperty> TQPLAsynDataDownRoleEh::readProperty(
    const QString& key, std::unique_ptr<TQPLAsynDataDownRoleProperty> property)
{
    QString error;
    // The files are read without the list lock, so other roles are not held up. Two roles that
    // miss the same key at once may both read it; the later insert replaces the earlier, and each
    // role keeps the object it read.
    if (!TQPLTemplateReader::Read(*property, &error)) {
        WriteError(CInvalidTemplate, {property->TemplateFile, property->TemplateID});
        WriteError("%s", {error});
        return nullptr;
    }
    std::shared_ptr<const TQPLAsynDataDownRoleProperty> read = std::move(property);
    std::lock_guard lock(propertyListLock());
    if (propertyList())
        propertyList()->insert(key.toLower(), read);
    return read;
}

void TQPLAsynDataDownRoleEh::Clear()
{
    std::lock_guard lock(paramLock_);
    sendDatas_.clear();
}

std::vector<TSendData> TQPLAsynDataDownRoleEh::GetSendDatas() const
{
    std::lock_guard lock(paramLock_);
    return sendDatas_;
}

void TQPLAsynDataDownRoleEh::SetProperty(std::unique_ptr<TDMConnectionProperty> property,
                                         const TDMClass*& itemClass)
{
    // Until the release below, own and property point at the same object, so nothing in between
    // may return or throw while both hold it, or it would be deleted twice. After a failed cast
    // own is empty and property still frees the object.
    std::unique_ptr<TQPLAsynDataDownRoleProperty> own(dynamic_cast<TQPLAsynDataDownRoleProperty*>(property.get()));
    if (!own) {
        itemClass = nullptr;
        WriteError(CUnknownType);
        return;
    }
    property.release();
    const QString key = classlib::format(u"%s.%d", {own->TemplateFile, own->TemplateID});
    itemClass = TDMConnection::GetRegisterClass(key);
    // Copied before own is moved away, and passed to configure separately: the cache key holds
    // only file and id, so a cached property may carry the service name of another role.
    const QString serviceName = own->ServiceName;
    std::shared_ptr<const TQPLAsynDataDownRoleProperty> cached = cachedProperty(key);
    if (!cached)
        cached = readProperty(key, std::move(own));
    if (!cached)
        return;
    configure(*cached, serviceName);
    // Published last, since SendCommand takes a non-null property as the sign that the role is
    // configured.
    std::lock_guard lock(propertyLock_);
    property_ = std::move(cached);
}

std::shared_ptr<const TQPLAsynDataDownRoleProperty> TQPLAsynDataDownRoleEh::property() const
{
    std::lock_guard lock(propertyLock_);
    return property_;
}

void TQPLAsynDataDownRoleEh::configure(const TQPLAsynDataDownRoleProperty& property, const QString& serviceName)
{
    SetAPPMessageID(property.TemplateID);
    SetAPPMessageType(QStringLiteral("MessageType"));
    SetAppMessageTypeName(property.MessageTypeName);
    SetComponentName(classlib::format(u"%s.%d", {property.MessageTypeName, ++componentNameCounter}));
    SetSVCNameValue(serviceName);
    SetXMLModelFileName(property.ModelFileName);
}

void TQPLAsynDataDownRoleEh::SendCommand(QObject* flag, bool cancel)
{
    // Cancelling drops the queued commands of every dataset, not just flag's, and needs no
    // configuration.
    if (cancel) {
        Unsubscribe(0);
        Clear();
        return;
    }
    if (!property()) {
        WriteError(CUnInit);
        return;
    }
    qint32 number = 0;
    {
        std::lock_guard lock(paramLock_);
        // Numbering restarts at 1 only when nothing waits, so the queued numbers stay unique and
        // ascending, as the binary search in DoAppParamEvent requires. With 1 and 2 queued and 1
        // answered, the next number is 3.
        if (sendDatas_.empty())
            commandCounter_ = 0;
        number = ++commandCounter_;
        sendDatas_.push_back({number, flag});
    }
    // The entry is queued and the lock released before this call: DoAppParamEvent gets the number
    // back as text and must find its entry whenever it runs.
    qpl::TQPLAsynDataDownRole::SendCommand(QString::number(number), false);
}

void TQPLAsynDataDownRoleEh::DoAppParamEvent(qpl::TDMessage& msg, const QString& params, bool& handled)
{
    qint32 id = 0;
    bool isNumber = false;
    const qint32 number = params.toInt(&isNumber);
    if (!isNumber) {
        handled = true;
        WriteError(CUnknownError);
    } else {
        std::unique_lock lock(paramLock_);
        // The search yields the first number not below the one asked for: with 2 and 5 queued, 3
        // lands on 5, hence the test for equality.
        const auto found = std::ranges::lower_bound(sendDatas_, number, {}, &TSendData::Number);
        if (found != sendDatas_.end() && found->Number == number) {
            // Out of the queue before the event, which may close its dataset
            // or queue commands on this thread, the lock being re-entrant.
            const TSendData command = *found;
            sendDatas_.erase(found);
            fallbackFlag_ = command.Flag;
            FireDataFilled(&msg, command.Flag, id, handled);
        } else {
            // The framework asks again for a command already answered.
            QObject* const fallback = fallbackFlag_;
            // Nothing in the queue is touched from here on, so other threads may queue commands
            // while the event runs.
            lock.unlock();
            FireDataFilled(&msg, fallback, id, handled);
        }
    }
    // Added on every path. If no id was set it is 0, which DoEndDataUpdate rejects when the reply
    // brings it back.
    msg.AddUInt32(CCommandID, std::uint32_t(id));
}

void TQPLAsynDataDownRoleEh::writeReplyError(const QString& text) const
{
    ZorPlugInterface::WriteDebug(classlib::format(u"(%s)TQPLAsynDataDownRoleEh.DoEndDataUpdate Error:%s",
                                                  {GetAppMessageTypeName(), text}));
}

void TQPLAsynDataDownRoleEh::DoEndDataUpdate(qpl::TQPLCComponent*, const qpl::TDMessage& msg)
{
    // An absent ErrCode or a 0 passes. One that is present but unreadable gives nullopt, which
    // compares unequal to 0, so it counts as an error too.
    if (msg.IsHasField(CErrCode) && uint32Of(msg, CErrCode) != 0u) {
        writeReplyError(textOf(msg, CErrMsg).value_or(QStringLiteral("No Message")));
        return;
    }
    const std::optional<std::uint32_t> commandID = uint32Of(msg, CCommandID);
    if (!commandID || *commandID == 0) {
        writeReplyError(QStringLiteral("Invalid Command ID"));
        return;
    }
    std::lock_guard lock(receiveLock_);
    receivedMessage_ = &msg;
    // This shared copy keeps the mapping alive through the event, even if SetProperty or UnInit
    // drops the other references meanwhile.
    receivedProperty_ = property();
    const TFieldRelationShip* fields = receivedProperty_ ? &receivedProperty_->Fields : nullptr;
    FireDataReceived(const_cast<qpl::TDMessage*>(&msg), const_cast<TFieldRelationShip*>(fields), qint32(*commandID));
    // The message is only borrowed for this call, so the pointer must not outlast the event.
    receivedMessage_ = nullptr;
    receivedProperty_.reset();
}

bool TQPLAsynDataDownRoleEh::FillData(TDMDataItem* dest, const void*)
{
    if (!dest) {
        WriteError(CUnCompatibleType);
        return false;
    }
    // Runs inside the received event, on the thread that holds the receive lock.
    std::lock_guard lock(receiveLock_);
    // A call from another thread waits for the event to end, then finds both cleared and fails
    // here.
    if (!receivedMessage_ || !receivedProperty_) {
        WriteError(CUnInit);
        return false;
    }
    return FillRecord(*dest, *receivedMessage_, receivedProperty_->Fields);
}

void QPLEhInit()
{
    // The property list exists before the first role can be created through the factory;
    // QPLEhUnInit undoes the two steps in reverse.
    TQPLAsynDataDownRoleEh::Init();
    SetCreateMethod(ctQPL, [] { return std::make_shared<TQPLAsynDataDownRoleEh>(); });
}

void QPLEhUnInit()
{
    SetCreateMethod(ctQPL, nullptr);
    TQPLAsynDataDownRoleEh::UnInit();
}

}  // namespace ZorControl
