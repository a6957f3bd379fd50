/*
 * Binds key strokes to addresses and opens the address when a bound key is released. Construction
 * makes sure the table file exists and copies its rows into hotKeys_, the list that key handling
 * searches, while table_ stays the editable copy that is written back to disk. ExecuteKeyUp first
 * lets the registered receivers see the key, then looks for a record and posts its position to
 * window_; the window's event handler comes back through WndProc, which enters the address. The
 * shift state is converted between bits and text here too, because the file stores it as text.
 */
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/UserFeedback.h"

#include "ZorCompresse100/Suc4File.h"
#include "ZorShare100/Folders.h"
#include "ZorShare100/SendKeys.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <optional>

namespace ZorPlugInterface {
namespace {

const QString kHotKeyListFile = QStringLiteral("ZorHotKeyList.Suc4");
const QString kHotKeyField = QStringLiteral("HotKey");
const QString kKeyShiftField = QStringLiteral("KeyShift");
const QString kAddressNoField = QStringLiteral("AddressNo");
const QString kParamValueField = QStringLiteral("ParamValue");
const QString kKeyFields = QStringLiteral("HotKey;KeyShift;AddressNo");
// Both text conversions use this bound, so the ordinals 0 to 6 written by ShiftStateText are all
// read back by ShiftStateOfText.
constexpr int kShiftMembers = 7;

// The message window of the manager: hands its events to WndProc.
class THotKeyWindow : public QObject {
public:
    explicit THotKeyWindow(THotKeyItems& manager) : manager_(manager) {}

    bool event(QEvent* message) override { return manager_.WndProc(*message) || QObject::event(message); }

private:
    THotKeyItems& manager_;
};

void defineHotKeyTable(classlib::ClientDataSet& table)
{
    table.setFieldDefs({{kHotKeyField, classlib::FieldType::Integer, 0, true},
                        {kKeyShiftField, classlib::FieldType::String, 20, false},
                        {kAddressNoField, classlib::FieldType::Integer, 0, false},
                        {kParamValueField, classlib::FieldType::String, 50, false}});
    table.addIndex({QStringLiteral("KeyIdx"), classlib::splitFieldNames(kKeyFields)});
}

// Into the data folder, since the program folder may be read-only.
void saveHotKeyTable(const classlib::ClientDataSet& table)
{
    ZorShare100::CheckCreatePath(ZorShare100::SysDataPath());
    ZorCompresse100::SaveToSuc4(table, ZorShare100::ProgramFileSavePath(kHotKeyListFile));
}

std::unique_ptr<THotKeyItems>& hotKeyManage()
{
    // Built at the first call, so it does not depend on the initialisation order of other globals;
    // the pointer is empty until CreateHotKeyManage fills it.
    static std::unique_ptr<THotKeyItems> manage;
    return manage;
}

}  // namespace

THotKeyStroke HotKeyOfKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers)
{
    TShiftState shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift |= ssShift;
    if (modifiers.testFlag(Qt::AltModifier))
        shift |= ssAlt;
    if (modifiers.testFlag(Qt::ControlModifier))
        shift |= ssCtrl;
    return {static_cast<std::uint16_t>(ZorShare100::VirtualKeyOfQtKey(qtKey, modifiers)), shift};
}

Qt::KeyboardModifiers ModifiersOfShiftState(TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shift & ssShift);
    modifiers.setFlag(Qt::ControlModifier, shift & ssCtrl);
    modifiers.setFlag(Qt::AltModifier, shift & ssAlt);
    return modifiers;
}

QString ShiftStateText(TShiftState shift)
{
    QStringList ordinals;
    // Ascending order gives one state one text, which AddOneHotKeyToCds relies on when it locates
    // a row by that text.
    for (int ordinal = 0; ordinal < kShiftMembers; ++ordinal) {
        if (shift & (1u << ordinal))
            ordinals << QString::number(ordinal);
    }
    return ordinals.join(u',');
}

TShiftState ShiftStateOfText(const QString& text)
{
    TShiftState shift = 0;
    // Splitting an empty text yields one empty element, which would count as 0 and turn "no shift
    // keys" into Shift.
    if (text.isEmpty())
        return shift;
    for (const QString& element : text.split(u',')) {
        bool isNumber = false;
        const int ordinal = element.toInt(&isNumber);
        // For "2,x,9", 2 sets bit 2, x counts as 0 and sets bit 0, and 9 is dropped, so the result
        // is 5.
        const int member = isNumber ? ordinal : 0;
        if (member >= 0 && member < kShiftMembers)
            shift |= static_cast<TShiftState>(1u << member);
    }
    return shift;
}

THotKeyItems::THotKeyItems() : window_(std::make_unique<THotKeyWindow>(*this))
{
    ChkAndCreateHotKeyListFile();
    LoadHotKeyFormFile();
}

// Destroying window_ also removes enter messages still queued for it, so none reaches WndProc once
// the manager is gone.
THotKeyItems::~THotKeyItems() = default;

void THotKeyItems::ChkAndCreateHotKeyListFile()
{
    if (ZorShare100::FindProgramFile(kHotKeyListFile))
        return;
    classlib::ClientDataSet empty;
    defineHotKeyTable(empty);
    saveHotKeyTable(empty);
}

void THotKeyItems::LoadHotKeyFormFile()
{
    const std::optional<QString> fileName = ZorShare100::FindProgramFile(kHotKeyListFile);
    // hotKeys_ is not cleared here: a repeated load adds just the records that ChkAndAddHotKey
    // does not know yet.
    if (!fileName || !ZorCompresse100::LoadFromSuc4(table_, *fileName) || table_.isEmpty())
        return;
    try {
        for (table_.first(); !table_.eof(); table_.next()) {
            const auto hotKey = static_cast<std::uint16_t>(table_.fieldByName(kHotKeyField).asInteger());
            const TShiftState shift = ShiftStateOfText(table_.fieldByName(kKeyShiftField).asString());
            ChkAndAddHotKey(hotKey, shift, table_.fieldByName(kAddressNoField).asInteger(),
                            table_.fieldByName(kParamValueField).asString());
        }
    } catch (const std::exception&) {
        // A damaged row ends the loading; the records read so far stay.
    }
}

void THotKeyItems::ChkAndAddHotKey(std::uint16_t hotKey, TShiftState shift, int addressNo, const QString& paramValue)
{
    // ParamValue is not compared, so of two rows differing in it alone the first one read stays.
    const bool known = std::ranges::any_of(hotKeys_, [&](const THotKeyItem& item) {
        return item.HotKey == hotKey && item.Shift == shift && item.AddressNo == addressNo;
    });
    if (!known)
        hotKeys_.push_back({hotKey, shift, addressNo, paramValue});
}

bool THotKeyItems::tableOpen() const
{
    return table_.fieldCount() > 0;
}

void THotKeyItems::AddOneHotKeyToCds(std::uint16_t hotKey, TShiftState shift, int addressNo,
                                     const QString& paramValue)
{
    if (!tableOpen())
        LoadHotKeyFormFile();
    if (!tableOpen())
        return;
    const QString keyShift = ShiftStateText(shift);
    const bool isNew = !table_.locate(kKeyFields, {int{hotKey}, keyShift, addressNo});
    try {
        if (isNew)
            table_.append();
        else
            table_.edit();
        table_.fieldByName(kHotKeyField).setAsInteger(hotKey);
        table_.fieldByName(kKeyShiftField).setAsString(keyShift);
        table_.fieldByName(kAddressNoField).setAsInteger(addressNo);
        table_.fieldByName(kParamValueField).setAsString(paramValue);
        table_.post();
    } catch (const classlib::DataSetError&) {
        // Discards the half-filled row, so that no pending append or edit is left behind; nothing
        // is saved.
        table_.cancel();
        return;
    }
    if (isNew)
        SaveHotKeyListToFile();
}

void THotKeyItems::SaveHotKeyListToFile()
{
    if (ZorShare100::FindProgramFile(kHotKeyListFile) && tableOpen())
        saveHotKeyTable(table_);
}

void THotKeyItems::RegisterHotKey(const QString& shortCutText, int addressNo, const QString& paramValue)
{
    RegisterHotKey(TextToShortCut(shortCutText), addressNo, paramValue);
}

void THotKeyItems::RegisterHotKey(TShortCut, int, const QString&) {}

void THotKeyItems::RegisterHotKey(std::uint16_t, TShiftState, int, const QString&) {}

void THotKeyItems::UnRegisterHotKey(int addressNo)
{
    const auto last = std::ranges::find(hotKeys_.rbegin(), hotKeys_.rend(), addressNo, &THotKeyItem::AddressNo);
    // next(last).base() is the forward iterator to the element last points at. With addresses 7,
    // 3, 7 and addressNo 7, last is at index 2, its own base() is the end, and the extra step
    // gives index 2 to erase.
    if (last != hotKeys_.rend())
        hotKeys_.erase(std::next(last).base());
}

void THotKeyItems::UnRegisterHotKey(std::uint16_t key, TShiftState shift)
{
    std::erase_if(hotKeys_, [&](const THotKeyItem& item) { return item.HotKey == key && item.Shift == shift; });
}

void THotKeyItems::RegisterKeyPilotAct(const std::shared_ptr<IKeyPilotAct>& receiver)
{
    receivers_.Add(receiver);
}

void THotKeyItems::UnRegisterKeyPilotAct(const std::shared_ptr<IKeyPilotAct>& receiver)
{
    receivers_.Remove(receiver);
}

template <typename Call>
void THotKeyItems::callReceivers(Call&& call)
{
    if (receivers_.GetCount() == 0)
        return;
    const auto listed = receivers_.Lock();
    // A copy: a receiver may unregister itself or others while it is called,
    // and must live until its call returns.
    const std::vector<std::shared_ptr<IKeyPilotAct>> receivers = *listed;
    for (const std::shared_ptr<IKeyPilotAct>& receiver : receivers)
        call(*receiver);
}

void THotKeyItems::Execute(QChar& key)
{
    // The try encloses the whole round, so receivers after the one that throws are not called for
    // this key.
    try {
        callReceivers([&](IKeyPilotAct& receiver) { receiver.ExecuteKeyPress(key); });
    } catch (...) {
        // A receiver's fault must not break the typing.
    }
}

void THotKeyItems::ExecuteKeyDown(std::uint16_t& key, TShiftState shift)
{
    callReceivers([&](IKeyPilotAct& receiver) { receiver.ExecuteKeyDown(key, shift); });
}

int THotKeyItems::findHotKey(std::uint16_t key, TShiftState shift, int end) const
{
    // end is exclusive and must not exceed the list size, since the access is unchecked.
    for (int position = 0; position < end; ++position) {
        const THotKeyItem& item = hotKeys_[static_cast<size_t>(position)];
        if (item.HotKey == key && item.Shift == shift)
            return position;
    }
    return -1;
}

// Example: positions 0 to 3 hold addresses 10, 20, 30, 40 with keys 65, 66, 65, 65. From page 30,
// mark becomes 2 and position 3 is returned. From page 40, mark becomes 3 and the result is -1. If
// the page is not in the list, mark stays 0.
int THotKeyItems::findFollowingPage(std::uint16_t key, int current, int& mark) const
{
    mark = 0;
    bool searching = false;
    for (int position = 0; position < static_cast<int>(hotKeys_.size()); ++position) {
        const THotKeyItem& item = hotKeys_[static_cast<size_t>(position)];
        if (item.AddressNo == current) {
            mark = position;
            searching = true;
        } else if (searching && item.HotKey == key) {
            return position;
        }
    }
    return -1;
}

void THotKeyItems::ExecuteKeyUp(std::uint16_t& key, TShiftState shift)
{
    // The receivers get the caller's key by reference, so a value they change is the one looked up
    // below.
    callReceivers([&](IKeyPilotAct& receiver) { receiver.ExecuteKeyUp(key, shift); });

    const auto addresses = AddressServices.get();
    int current = addresses ? addresses->GetCurAddressNo() : -1;
    const IAddressItemPtr currentItem = current != -1 ? addresses->GetAddressItem(current, 1) : nullptr;
    // Without an item there is no page key to compare; -1 sends the key to the plain lookup and
    // keeps the null currentItem from being dereferenced.
    if (!currentItem)
        current = -1;

    if (current != -1 && currentItem->GetHotKey() == key) {
        // The showing page's own key moves on to the next page sharing it,
        // then wraps round to the earlier ones.
        int mark = 0;
        if (const int following = findFollowingPage(key, current, mark); following >= 0) {
            postEnter(following);
            key = 0;
        } else if (const int earlier = findHotKey(key, shift, mark); earlier >= 0) {
            // Page 40 of the example at findFollowingPage has mark 3, so the search over positions
            // 0 to 2 finds 0 and wraps round to address 10.
            postEnter(earlier);
        }
        // Also reached with nothing posted: when no other record shares the key, the showing page
        // is not entered again.
        return;
    }
    if (const int position = findHotKey(key, shift, static_cast<int>(hotKeys_.size())); position >= 0)
        postEnter(position);
}

void THotKeyItems::postEnter(int position)
{
    QCoreApplication::postEvent(window_.get(), new THotKeyEnterEvent(position));
}

bool THotKeyItems::WndProc(QEvent& message)
{
    // The type must be checked before the cast below, which is valid for this event class alone.
    if (message.type() != HotKeyEnterMessage)
        return false;
    const int position = static_cast<THotKeyEnterEvent&>(message).Position();
    const auto addresses = AddressServices.get();
    // The list may have shrunk between posting and delivery, so the position is checked here.
    if (addresses && position >= 0 && position < static_cast<int>(hotKeys_.size())) {
        // A copy, because a change of hotKeys_ during EnterAddress would leave a reference
        // dangling.
        const THotKeyItem item = hotKeys_[static_cast<size_t>(position)];
        addresses->EnterAddress(item.AddressNo, item.ParamValue);
    }
    return true;
}

void THotKeyItems::SendKey(std::uint16_t, TShiftState) {}

void THotKeyItems::SendKeyStr(const QString&) {}

void THotKeyItems::SetHandle(std::unique_ptr<QObject> handle)
{
    // Replacing the window drops messages queued for the old one. The new object has to pass enter
    // messages to WndProc itself, as THotKeyWindow does, for addresses to be entered.
    window_ = std::move(handle);
}

THotKeyItems* GetHotKeyManage()
{
    return hotKeyManage().get();
}

void CreateHotKeyManage()
{
    try {
        // The new manager is complete before the assignment, so a throwing constructor leaves the
        // holder as it was.
        hotKeyManage() = std::make_unique<THotKeyItems>();
    } catch (const std::exception& error) {
        RunZorUserFeedback(QStringLiteral("HotKeyManageUnit -->") + QString::fromUtf8(error.what()));
    }
}

void FreeHotKeyManage()
{
    hotKeyManage().reset();
}

}  // namespace ZorPlugInterface
