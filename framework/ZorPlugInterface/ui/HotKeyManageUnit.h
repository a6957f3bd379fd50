#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"
#include "ZorPlugInterface/contract/InterfaceList.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ZorKeyInterfaceUnit.h"

#include "ZorShare100/EventTypes.h"
#include "classlib/ClientDataSet.h"

#include <QChar>
#include <QEvent>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The terminal's hot keys: the table of the file ZorHotKeyList.Suc4 that binds
// a key with its shift state to an address, and the list of key receivers of
// the packages. The host's keyboard handling calls the execute operations.
namespace ZorPlugInterface {

struct THotKeyItem {
    std::uint16_t HotKey = 0;
    TShiftState Shift = 0;
    int AddressNo = 0;
    QString ParamValue;
};

// Asks the hot-key window to enter the hot key at a position of the list.
// Posted, so that the address is entered after the key handling has returned.
inline constexpr QEvent::Type HotKeyEnterMessage = ZorShare100::eventType(ZorShare100::ZorEvent::HotKeyEnter);

class ZORPLUGINTERFACE_EXPORT THotKeyEnterEvent : public QEvent {
public:
    explicit THotKeyEnterEvent(int position) : QEvent(HotKeyEnterMessage), position_(position) {}
    int Position() const { return position_; }

private:
    int position_;
};

// A key as the hot-key table holds it: the Windows virtual-key code and the shift state.
struct THotKeyStroke {
    std::uint16_t Key = 0;
    TShiftState Shift = 0;

    bool operator==(const THotKeyStroke&) const = default;
};

// The hot key of a Qt key event: its virtual-key code (0 for a key without
// one) with Shift, Alt and Ctrl of the modifiers.
ZORPLUGINTERFACE_EXPORT THotKeyStroke HotKeyOfKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers);
// Shift, Ctrl and Alt of a shift state as Qt modifiers; the mouse members are dropped.
ZORPLUGINTERFACE_EXPORT Qt::KeyboardModifiers ModifiersOfShiftState(TShiftState shift);

// The decimal ordinals of the members, ascending and comma-joined ("0,2").
ZORPLUGINTERFACE_EXPORT QString ShiftStateText(TShiftState shift);
// The reverse: elements that are no number count as 0 (Shift); numbers
// outside 0 to 6 are ignored.
ZORPLUGINTERFACE_EXPORT TShiftState ShiftStateOfText(const QString& text);

// Lives on the main thread; the execute operations, the window and the table
// are used there only. Receivers may be registered from any thread.
class ZORPLUGINTERFACE_EXPORT THotKeyItems {
public:
    // Creates the file when it is missing, then loads it.
    THotKeyItems();
    ~THotKeyItems();
    THotKeyItems(const THotKeyItems&) = delete;
    THotKeyItems& operator=(const THotKeyItems&) = delete;

    void ChkAndCreateHotKeyListFile();
    void LoadHotKeyFormFile();
    // Appends unless a record with the same key, shift state and address exists.
    void ChkAndAddHotKey(std::uint16_t hotKey, TShiftState shift, int addressNo, const QString& paramValue);
    // Writes one row into the table; the list in memory stays as it is until
    // the next start.
    void AddOneHotKeyToCds(std::uint16_t hotKey, TShiftState shift, int addressNo, const QString& paramValue);
    void SaveHotKeyListToFile();

    // Packages call these; only the rows of the file make hot keys.
    void RegisterHotKey(const QString& shortCutText, int addressNo, const QString& paramValue);
    void RegisterHotKey(TShortCut shortCut, int addressNo, const QString& paramValue);
    void RegisterHotKey(std::uint16_t key, TShiftState shift, int addressNo, const QString& paramValue);
    // Removes the last record of the address.
    void UnRegisterHotKey(int addressNo);
    // Removes every record of the key and shift state.
    void UnRegisterHotKey(std::uint16_t key, TShiftState shift);

    void RegisterKeyPilotAct(const std::shared_ptr<IKeyPilotAct>& receiver);
    void UnRegisterKeyPilotAct(const std::shared_ptr<IKeyPilotAct>& receiver);

    // Exceptions of the receivers are swallowed.
    void Execute(QChar& key);
    // Exceptions of the receivers pass.
    void ExecuteKeyDown(std::uint16_t& key, TShiftState shift);
    // Hands the key to the receivers, then enters the address of its hot key.
    void ExecuteKeyUp(std::uint16_t& key, TShiftState shift);

    // The hot-key window's handling of an event: true when it was the enter
    // message, which enters the address of a record still in the list.
    bool WndProc(QEvent& message);

    void SendKey(std::uint16_t key, TShiftState shift);
    void SendKeyStr(const QString& text);
    // Later enter messages go to this receiver, which the manager now owns.
    void SetHandle(std::unique_ptr<QObject> handle);

    const std::vector<THotKeyItem>& HotKeyList() const { return hotKeys_; }
    const classlib::ClientDataSet& HotKeyTable() const { return table_; }

    // The keyboard wizard's form forwards its key-up and key-down events to
    // this receiver when one is set.
    std::shared_ptr<IKeyWizardPress> KeyWizardPress;
    bool Enabled = true;

private:
    bool tableOpen() const;
    void postEnter(int position);
    // The first record at a position before `end` with the key and shift state; -1 when none.
    int findHotKey(std::uint16_t key, TShiftState shift, int end) const;
    // The next page sharing the key of the page `current` that is showing; -1 when none.
    int findFollowingPage(std::uint16_t key, int current, int& mark) const;
    template <typename Call>
    void callReceivers(Call&& call);

    TInterfaceList<IKeyPilotAct> receivers_;
    std::unique_ptr<QObject> window_;
    std::vector<THotKeyItem> hotKeys_;
    classlib::ClientDataSet table_;
};

// The manager of the process; nullptr before CreateHotKeyManage and after FreeHotKeyManage.
ZORPLUGINTERFACE_EXPORT THotKeyItems* GetHotKeyManage();
// The package's initialisation and finalisation create and free it; a failure
// to create it is offered to the user-feedback program.
ZORPLUGINTERFACE_EXPORT void CreateHotKeyManage();
ZORPLUGINTERFACE_EXPORT void FreeHotKeyManage();

}  // namespace ZorPlugInterface
