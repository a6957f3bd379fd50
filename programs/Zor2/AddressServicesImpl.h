#pragma once

#include "host_export.h"

#include "ZorPlugInterface/contract/AddressStack.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QHash>

#include <functional>
#include <vector>

namespace host {

using ZorPlugInterface::IAddressChangeNotice;
using ZorPlugInterface::IAddressItemPtr;
using ZorPlugInterface::TAddressInfoItemPtr;

// The host's address table: the registered pages, windows and commands of the
// packages, the address being shown, the navigation history and the rights
// the server reports. Used on the main thread only.
//
// Every call into a package's item or notice is guarded: an exception is
// reported to DebugServers and never passed back to the caller.
class HOST_EXPORT AddressServicesImpl : public ZorPlugInterface::IAddressServices {
public:
    // Names without a registered item get numbers from here up.
    static constexpr int FirstNamedAddressNo = 10000;
    // GetCurAddressNo when no address has been entered.
    static constexpr int NoAddress = -1;

    // Registration. A number holds one item: registering another item under
    // a number in use is refused (UnRegisterAddressNo frees the number first).
    void RegisterAddress(const IAddressItemPtr& item) override;
    void UnRegisterAddress(const IAddressItemPtr& item) override;
    void UnRegisterAddressNo(int addressNo) override;
    void RegisterUpdateAddress(const IAddressItemPtr& item) override;
    // Commands register like pages.
    void AddAddressItem(const IAddressItemPtr& item) override;
    void SetUpdateAddress(int addressNo, bool wanted) override;

    void RegisterAddressNotice(const std::shared_ptr<IAddressChangeNotice>& notice) override;
    void UnRegisterAddressNotice(const std::shared_ptr<IAddressChangeNotice>& notice) override;

    // The address entered last.
    int GetCurAddressNo() override;
    TAddressInfoItemPtr GetCurAddressInfo() override;
    IAddressItemPtr GetCurrentAddress() override;
    QString GetCurAddressName() override;

    // Entering: BeginEnterAddress decides; a main-panel page first leaves the
    // page it replaces; then the usage hooks, EnterAddress, EndEnterAddress;
    // the address becomes the current one and the top of the history, and
    // the change notices are told. An unknown address is logged, one line
    // each time, and otherwise ignored. A page that
    // follows the code list and is entered without a parameter (a hot key, the
    // first page) is entered with the current code of the code service.
    void EnterAddress(int addressNo, const QString& param) override;
    void EnterAddressByNo(int addressNo, const QString& param) override;
    void EnterAddressByName(const QString& addressName, const QString& param) override;

    // Look-ups; the flag is not consulted.
    IAddressItemPtr GetAddressItem(int addressNo, int flag) override;
    IAddressItemPtr GetAddressItemByName(const QString& addressName, int flag) override;
    bool AddressExists(const QString& addressName) override;
    // The item whose keyboard command (such as "(06)") is text, or nullptr.
    IAddressItemPtr GetAddressItemByKeyCommand(const QString& keyCommand) const;
    // The first main-panel page registered, or NoAddress.
    int FirstMainPanelAddressNo() const;
    // Enters the main-panel page in front again with the current code when it
    // follows the code list: once the data centres have their code lists, a
    // page entered before asks again for what it shows. Other pages keep what
    // they show.
    void ReenterMainPanelPage();

    // Calls UpdateAddress(code) of every item registered for updates.
    void ChangeCurCode(const QString& code, int a, int b) override;
    // Calls ChangeTheme(types) of every registered item: the theme changed.
    void ChangeTheme(ZorPlugInterface::TChangeTypes types);

    ZorPlugInterface::TAddressStack& GetAddressStack() override { return history_; }

    // A registered item's number; otherwise the number given to the name
    // before, or a new one from FirstNamedAddressNo up that no item uses.
    int GetAddressNoByName(const QString& addressName) override;
    // The registered item's name, else the name a number was given to; empty otherwise.
    QString GetAddressNameByNo(int addressNo) override;
    // Menu entries name their addresses by address name.
    int GetAddressNoOfMenu(const QString& name) override;
    // A data packet of AddressNo and AddressName, one row per registered item
    // in the order of registration.
    QByteArray GetAddressListData() override;

    // Rights as the server reports them. GetAddressRight answers the power
    // type of the server's entry for the address (1 granted, 2 redirected,
    // 3 hidden), and 1 for addresses the server does not list.
    void ClearServerAddresses() override;
    void AddServerAddress(int functionId, const QString& name, const QString& powerFrom,
                          const QString& noPowerToParam, int noPowerTo, int powerTypeId) override;
    int GetAddressRight(int addressNo) override;
    // When the main area shows the docked advertising page ("广告管理贴窗"),
    // the main-panel page shown before it comes back (the first main-panel
    // page when none was), which leaves the advertising page. Otherwise nothing.
    void CloseAdvertising() override;

    // Drops every item, notice and history entry: the packages' objects must
    // be gone before their code is unloaded.
    void Clear();

private:
    struct Registration {
        IAddressItemPtr item;
        TAddressInfoItemPtr entry;  // the item's one place in the history
        bool wantsUpdates = false;
    };
    struct ServerAddress {
        QString name;
        QString powerFrom;
        QString noPowerToParam;
        int noPowerTo = 0;
        int powerTypeId = 1;
    };

    using Matcher = std::function<bool(const Registration&)>;
    static Matcher byItem(const IAddressItemPtr& item);
    static Matcher byNo(int addressNo);
    static Matcher byName(const QString& addressName);
    // The newest main-panel page of the history other than page, still registered.
    IAddressItemPtr previousMainPanelPage(const IAddressItemPtr& page) const;

    void registerItem(const IAddressItemPtr& item, bool wantsUpdates);
    void unregisterWhere(const Matcher& matches);
    Registration* find(const Matcher& matches);
    const Registration* find(const Matcher& matches) const;
    void enter(Registration target, const QString& param);
    void tellNotices(int fromNo, int toNo, int fromMainNo, bool mainPanelChanged);

    std::vector<Registration> registrations_;  // in the order of registration
    QHash<QString, int> namedNumbers_;
    int nextNamedNo_ = FirstNamedAddressNo;
    std::vector<std::shared_ptr<IAddressChangeNotice>> notices_;
    ZorPlugInterface::TAddressStack history_;
    TAddressInfoItemPtr current_;
    IAddressItemPtr mainPanelPage_;
    QHash<int, ServerAddress> serverAddresses_;
};

}  // namespace host
