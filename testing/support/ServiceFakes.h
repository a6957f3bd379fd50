/*
 * Provides host services for tests in two kinds: null ones that answer with constants and serve as
 * bases, and recording ones that write calls into public or lockable lists for the test to
 * compare. Assigned puts such an object into a global service variable for the length of a scope,
 * so code under test reaches it by its usual route. The recorders only add to their logs and never
 * clear them, so each test wants a fresh object. Two helpers at the end supply work folders and a
 * statistics filter file.
 */
#pragma once

// Stand-ins for the host's services, shared by the package and host tests.
#include "ZorPlugInterface/contract/AddressStack.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/ClientDataSet.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace servicefakes {

using namespace ZorPlugInterface;

// Assigns a global service for one test and releases it afterwards.
template <typename Service>
class Assigned {
public:
    // Only a reference to the variable is kept, so the variable must outlive this object. The
    // service is moved into it, and a test that wants to read the records later keeps its own
    // shared_ptr.
    Assigned(ServiceVariable<Service>& variable, std::shared_ptr<Service> service) : variable_(variable)
    {
        variable_.set(std::move(service));
    }
    // Empties the variable rather than restoring an earlier service, so nested assignments of the
    // same variable don't unwind: after the inner one ends, the outer scope has no service.
    ~Assigned() { variable_.reset(); }
    Assigned(const Assigned&) = delete;
    Assigned& operator=(const Assigned&) = delete;

private:
    ServiceVariable<Service>& variable_;
};

// An address service that knows nothing: tests override what they need.
class NullAddressServices : public IAddressServices {
public:
    void RegisterAddress(const IAddressItemPtr&) override {}
    void UnRegisterAddress(const IAddressItemPtr&) override {}
    void UnRegisterAddressNo(int) override {}
    void RegisterUpdateAddress(const IAddressItemPtr&) override {}
    void AddAddressItem(const IAddressItemPtr&) override {}
    void RegisterAddressNotice(const std::shared_ptr<IAddressChangeNotice>&) override {}
    void UnRegisterAddressNotice(const std::shared_ptr<IAddressChangeNotice>&) override {}
    // -1 stands for no current address, while GetAddressNoByName below answers 0 for a name.
    int GetCurAddressNo() override { return -1; }
    std::shared_ptr<TAddressInfoItem> GetCurAddressInfo() override { return nullptr; }
    IAddressItemPtr GetCurrentAddress() override { return nullptr; }
    QString GetCurAddressName() override { return {}; }
    void EnterAddress(int, const QString&) override {}
    void EnterAddressByNo(int, const QString&) override {}
    void EnterAddressByName(const QString&, const QString&) override {}
    IAddressItemPtr GetAddressItem(int, int) override { return nullptr; }
    IAddressItemPtr GetAddressItemByName(const QString&, int) override { return nullptr; }
    bool AddressExists(const QString&) override { return false; }
    void ChangeCurCode(const QString&, int, int) override {}
    TAddressStack& GetAddressStack() override { return stack; }
    int GetAddressNoByName(const QString&) override { return 0; }
    QString GetAddressNameByNo(int) override { return {}; }
    int GetAddressNoOfMenu(const QString&) override { return 0; }
    QByteArray GetAddressListData() override { return {}; }
    void SetUpdateAddress(int, bool) override {}
    void ClearServerAddresses() override {}
    void AddServerAddress(int, const QString&, const QString&, const QString&, int, int) override {}
    // The exception among the neutral numbers: every address gets right 1, not 0.
    int GetAddressRight(int) override { return 1; }

    // A real member, because GetAddressStack returns a reference. What the code under test pushes
    // stays here for the life of the object and is open to the test.
    TAddressStack stack;
};

// Numbers every name it is asked for, knows the addresses named in `known`,
// records registrations and entries, and fails the registration of `failing`.
class RecordingAddressServices : public NullAddressServices {
public:
    int GetAddressNoByName(const QString& name) override
    {
        // Asking is what creates a number. The first name gets 100, the second 101, and a repeated
        // name keeps the one it has. The size is read before the insertion, so numbers follow the
        // order of first requests.
        if (!numbers.contains(name))
            numbers.insert(name, int(numbers.size()) + 100);
        return numbers.value(name);
    }
    // Independent of numbers and of the registrations: a name that was numbered or registered
    // still doesn't exist until the test puts it into known.
    bool AddressExists(const QString& name) override { return known.contains(name); }
    QString GetCurAddressName() override { return current; }
    void RegisterAddress(const IAddressItemPtr& item) override { registered << item->GetAddressName(); }
    void RegisterUpdateAddress(const IAddressItemPtr& item) override
    {
        // Goes into both lists, so registered covers both kinds of registration and updating tells
        // them apart.
        registered << item->GetAddressName();
        updating << item->GetAddressName();
    }
    void AddAddressItem(const IAddressItemPtr& item) override
    {
        // Only this call looks at failing; RegisterAddress and RegisterUpdateAddress record the
        // name regardless. The throw comes before the append, so added lists just the items that
        // got through.
        if (item->GetAddressName() == failing)
            throw std::runtime_error("address list full");
        added << item->GetAddressName();
    }
    void UnRegisterAddress(const IAddressItemPtr& item) override
    {
        // Throws before recording, so a failed attempt leaves no trace in unregistered. A
        // successful one doesn't take the name out of registered or added, which remain logs of
        // past calls.
        if (item->GetAddressName() == failingUnregister)
            throw std::runtime_error("address table locked");
        unregistered << item->GetAddressName();
    }
    void EnterAddressByName(const QString& name, const QString& param) override { entered << name + u'|' + param; }
    void EnterAddressByNo(int number, const QString& param) override
    {
        // Turns the number back into its name, so both ways of entering give the same record: if
        // Quote was numbered 100, entering 100 with parameter x gives "Quote|x". A number that was
        // never handed out has no name, and the record starts with the bar.
        entered << numbers.key(number) + u'|' + param;
    }
    void ChangeCurCode(const QString& code, int a, int b) override
    {
        codeNotices << QStringLiteral("%1|%2|%3").arg(code).arg(a).arg(b);
    }

    QMap<QString, int> numbers;
    QSet<QString> known;
    QString current;
    QString failing;
    QString failingUnregister;
    // In call order, duplicates included, so a test can check the sequence as well as the names.
    QStringList registered, added, unregistered, entered;
    QStringList updating;  // registered to take update calls too
    // The notices of a changed current code as "code|a|b".
    QStringList codeNotices;
};

// Records the typed codes (until they are unregistered) as "key|name|address number|parameter".
class RecordingKeyCodes : public IKeyCodeServices {
public:
    void RegisterCodeListFile(const QString&) override {}
    void InputCodeListData() override {}
    void RegisterStockRelaFile(const QString&) override {}
    void RegisterCodeListIAddressItem(TCodeListType, int) override {}
    void UnRegisterCodeListIAddressItem(TCodeListType, int) override {}
    void RegisterKeyCommand(const QString& key, const QString& name, int addressNo, const QString& param) override
    {
        // A second registration of the same key replaces the first. Key 03 with name Index,
        // address number 100 and parameter a is stored under 03 as "Index|100|a".
        codes.insert(key, name + u'|' + QString::number(addressNo) + u'|' + param);
    }
    // The shortcut overloads record nothing, so codes shows typed codes alone.
    void RegisterKeyCommand(const QString&, const QString&, std::uint16_t) override {}
    void RegisterKeyCommand(const QString&, const QString&, std::uint16_t, TShiftState) override {}
    void UnRegisterKeyCommand(const QString& key) override
    {
        // Removing an unknown key does nothing to codes, but the key is still logged below, so
        // unregistered can hold keys that were never registered.
        codes.remove(key);
        unregistered << key;
    }
    QVariant GetKeyWizardCDS(const QString&) override { return {}; }
    bool GetKeyEnabled() override { return true; }
    void SetKeyEnabled(bool) override {}
    QString GetKeyWizardCodeNum() override { return {}; }
    bool GetIsKeyComRefresh() override { return false; }
    void SaveKeyPilotListToFile() override {}

    QMap<QString, QString> codes;
    QStringList unregistered;
};

// A login plug-in without a frame or an account: tests override what they need.
class NullLoginPlugDrive : public IZorLoginPlugDrive {
public:
    void DisplayLabel(const QString&) override {}
    QWidget* MakeFrame() override { return nullptr; }
    void MakeFrameDM() override {}
    void LoginFormShow() override {}
    void ClearFrame() override {}
    void ClearFrameDM() override {}
    bool GetIsFreeUser() override { return false; }
    // The text "0", not an empty text like the other login strings.
    QString GetIsOtherLogin() override { return QStringLiteral("0"); }
    QString GetLoginUin() override { return {}; }
    QString GetLoginTicket() override { return {}; }
    QString GetLoginAccessToken() override { return {}; }
    QString GetOhter_Name() override { return {}; }
    QString GetLoginUserName() override { return {}; }
    QString GetUserName() override { return {}; }
    QString Getpassword() override { return {}; }
    bool IsAutoLoginOk() override { return false; }
    void AutoLogin() override {}
    void AfterCloseSetButton(bool) override {}
};

// A host that tells nothing: tests override what they need.
class NullPlugSystemInfo : public IPlugSystemInfo {
public:
    QString GetCurPlugInName() override { return {}; }
    void SetCurPlugInName(const QString&) override {}
    QString GetSysPath() override { return {}; }
    bool GetIsExit() override { return false; }
    void AfterPopupClosed() override {}
    bool GetPostLoginEnabled() override { return false; }
    // Null, so code under test that wants a parent or an owner window has to manage without one.
    QWidget* GetMainForm() override { return nullptr; }
    void ShowPanelPage(QWidget*) override {}
    void ShowFramePage(QWidget*) override {}
    void PrepareWindow(QWidget*) override {}
};

// Keeps every debug line, from any thread.
class RecordingDebug : public IDebugServers {
public:
    void WriteDebug(const QString& text) override
    {
        // Writers may be on any thread, and lines() takes the same mutex, so a reader never meets
        // the list in the middle of an append.
        std::lock_guard lock(mutex_);
        lines_.append(text);
    }
    // Keeps the second argument only; the first doesn't appear in lines().
    void WriteErrorInfo(const QString&, const QString& text) override { WriteDebug(text); }
    QStringList lines() const
    {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so the test can go through it while other threads go
        // on writing.
        return lines_;
    }

private:
    // Mutable so that the const lines() can lock it.
    mutable std::mutex mutex_;
    QStringList lines_;
};

// Work data and configuration folders inside one test folder (given with or
// without its trailing '/').
class FolderWorkPaths : public ISysWorkDataPath {
public:
    // Brings both spellings to one form, since the getters append to it directly: "/tmp/a" and
    // "/tmp/a/" both become "/tmp/a/".
    explicit FolderWorkPaths(const QString& folder) : folder_(folder.endsWith(u'/') ? folder : folder + u'/') {}
    QString GetSysWorkDataPath() override { return folder_; }
    // Only names the folder and does not create it; a test that writes there makes it first.
    QString GetSysWorkConfigPath() override { return folder_ + QStringLiteral("Config/"); }

private:
    QString folder_;
};

// Writes the list of addresses whose use the statistics record into a work data folder.
inline bool WriteBehaviorFilter(const QString& dataFolder, const QList<int>& addressNos)
{
    classlib::ClientDataSet list;
    // The single integer column is defined before the loop, because the records appended there are
    // laid out by it.
    list.setFieldDefs({{QStringLiteral("FunctionID"), classlib::FieldType::Integer}});
    for (int addressNo : addressNos)
        list.appendRecord({addressNo});
    // The folder is joined as it is, so it must end in '/', as the path from
    // FolderWorkPaths::GetSysWorkDataPath does. Without it, "/tmp/a" would give a file in /tmp
    // whose name begins with a. The result tells whether the save worked, so callers should check
    // it.
    return list.saveToFile(dataFolder + QStringLiteral("UserBehaviorAddrtessList.Dat"));
}

}  // namespace servicefakes
