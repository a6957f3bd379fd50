/*
 * Keeps the table of registered address items and moves the application from one address to the
 * next. Registration fills registrations_, look-ups search it through matcher functions, and the
 * ways of entering an address end in enter, which calls the item's hooks, updates history_,
 * current_ and mainPanelPage_ and then tells the notices. A registration and the history share one
 * entry object, so clearing its item on removal reaches whoever still holds the entry. Package
 * code may change the table in the middle of a call, so enter and the broadcasts work on copies.
 */
#include "host/AddressServicesImpl.h"

#include "host/detail/HostGuard.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/ClientDataSet.h"

#include <algorithm>

namespace host {

using namespace ZorPlugInterface;

namespace {

const QString addressUnit = QStringLiteral("AddressServices");

// An entry is null before the first address is entered and after the current one is unregistered;
// both read as NoAddress, which is -1.
int numberOf(const TAddressInfoItemPtr& entry)
{
    return entry ? entry->number() : AddressServicesImpl::NoAddress;
}

// Runs one call into a package's item; the report names the item's package.
template <typename Body>
void callItem(const IAddressItemPtr& item, const QString& routine, Body&& body)
{
    const QString package = item->GetPlugInHost();
    RunGuarded(package.isEmpty() ? hostPackageName() : package, addressUnit, routine, std::forward<Body>(body));
}

// The parameter a page is entered with: a page that follows the code list
// and is given none shows the current code.
QString pageParameter(const IAddressItemPtr& item, const QString& param)
{
    if (!param.isEmpty() || !item->GetReciveCodeListNotice())
        return param;
    const auto codes = CodeNumServices.get();
    return codes ? codes->GetCurCodeNum() : param;
}

template <typename Body>
void callNotice(const QString& routine, Body&& body)
{
    runHostGuarded(addressUnit, routine, std::forward<Body>(body));
}

}  // namespace

void AddressServicesImpl::RegisterAddress(const IAddressItemPtr& item)
{
    registerItem(item, false);
}

void AddressServicesImpl::RegisterUpdateAddress(const IAddressItemPtr& item)
{
    registerItem(item, true);
}

void AddressServicesImpl::AddAddressItem(const IAddressItemPtr& item)
{
    registerItem(item, false);
}

void AddressServicesImpl::registerItem(const IAddressItemPtr& item, bool wantsUpdates)
{
    if (!item)
        return;
    // The same item is looked for before its number: otherwise a second registration would find
    // its own number taken and be refused. Registering again can switch updates on but not off, so
    // RegisterUpdateAddress followed by RegisterAddress leaves wantsUpdates true; SetUpdateAddress
    // can clear it.
    if (Registration* known = find(byItem(item))) {
        known->wantsUpdates = known->wantsUpdates || wantsUpdates;
        return;
    }
    const int addressNo = item->GetAddressNo();
    if (find(byNo(addressNo))) {
        WriteDebug(QStringLiteral("RegisterAddress: address %1 is taken, %2 not registered")
                       .arg(addressNo)
                       .arg(item->GetAddressName()));
        return;
    }
    registrations_.push_back({item, std::make_shared<TAddressInfoItem>(AEMV1, item), wantsUpdates});
}

void AddressServicesImpl::UnRegisterAddress(const IAddressItemPtr& item)
{
    unregisterWhere(byItem(item));
}

void AddressServicesImpl::UnRegisterAddressNo(int addressNo)
{
    unregisterWhere(byNo(addressNo));
}

// Removes the first match; no match changes nothing. LeaveAddress is not called, even for the item
// being shown.
void AddressServicesImpl::unregisterWhere(const Matcher& matches)
{
    const auto position = std::find_if(registrations_.begin(), registrations_.end(), matches);
    if (position == registrations_.end())
        return;
    const Registration removed = std::move(*position);
    registrations_.erase(position);
    // The history keeps its bottom entry even when it is deleted; it keeps
    // no item of a package that left, though.
    history_.DeleteItem(removed.entry);
    removed.entry->AddressItem.reset();
    if (current_ == removed.entry)
        current_.reset();
    if (mainPanelPage_ == removed.item)
        mainPanelPage_.reset();
}

void AddressServicesImpl::SetUpdateAddress(int addressNo, bool wanted)
{
    if (Registration* registration = find(byNo(addressNo)))
        registration->wantsUpdates = wanted;
}

void AddressServicesImpl::RegisterAddressNotice(const std::shared_ptr<IAddressChangeNotice>& notice)
{
    if (notice && std::find(notices_.begin(), notices_.end(), notice) == notices_.end())
        notices_.push_back(notice);
}

void AddressServicesImpl::UnRegisterAddressNotice(const std::shared_ptr<IAddressChangeNotice>& notice)
{
    std::erase(notices_, notice);
}

int AddressServicesImpl::GetCurAddressNo()
{
    return numberOf(current_);
}

TAddressInfoItemPtr AddressServicesImpl::GetCurAddressInfo()
{
    return current_;
}

IAddressItemPtr AddressServicesImpl::GetCurrentAddress()
{
    return current_ ? current_->AddressItem : nullptr;
}

QString AddressServicesImpl::GetCurAddressName()
{
    const IAddressItemPtr item = GetCurrentAddress();
    return item ? item->GetAddressName() : QString();
}

void AddressServicesImpl::EnterAddress(int addressNo, const QString& param)
{
    if (const Registration* target = find(byNo(addressNo)))
        enter(*target, param);
    else
        WriteDebug(QStringLiteral("EnterAddress: no package has registered address %1 %2")
                       .arg(addressNo)
                       .arg(namedNumbers_.key(addressNo)));
}

void AddressServicesImpl::EnterAddressByNo(int addressNo, const QString& param)
{
    EnterAddress(addressNo, param);
}

void AddressServicesImpl::EnterAddressByName(const QString& addressName, const QString& param)
{
    if (const Registration* target = find(byName(addressName)))
        enter(*target, param);
    else
        WriteDebug(QStringLiteral("EnterAddress: no package has registered address ") + addressName);
}

// Takes the registration by value: the package calls below may change the table.
void AddressServicesImpl::enter(Registration target, const QString& givenParam)
{
    const IAddressItemPtr item = target.item;
    QString param = givenParam;
    // If this guarded call throws, param still holds givenParam and the entry goes on with it.
    callItem(item, QStringLiteral("GetReciveCodeListNotice"), [&] { param = pageParameter(item, givenParam); });
    // Starts false so that an exception in BeginEnterAddress counts as a refusal; a refusal
    // returns before any hook of the old page has run.
    bool begin = false;
    callItem(item, QStringLiteral("BeginEnterAddress"), [&] { begin = item->BeginEnterAddress(param); });
    if (!begin)
        return;

    const bool mainPanel = item->GetAddressType() == AT_MainFormPanel;
    // The old state is read before the leaving and entering hooks run, because they may unregister
    // items and thereby reset current_ and mainPanelPage_.
    const IAddressItemPtr previousMain = mainPanelPage_;
    const IAddressItemPtr previous = GetCurrentAddress();
    const int fromNo = GetCurAddressNo();
    // Only a main-panel page replaces another one, so entering another type of address leaves the
    // main page in place. Entering the same page again does not leave it first.
    if (mainPanel && previousMain && previousMain != item)
        callItem(previousMain, QStringLiteral("LeaveAddress"), [&] { previousMain->LeaveAddress(); });
    // previous is the address entered last, of whatever type, so it can differ from previousMain;
    // on re-entry it can be item itself, which then gets an end followed by a begin.
    if (previous)
        callItem(previous, QStringLiteral("UserBehaviorEnd"), [&] { previous->UserBehaviorEnd(); });
    callItem(item, QStringLiteral("UserBehaviorBegin"), [&] { item->UserBehaviorBegin(); });
    callItem(item, QStringLiteral("EnterAddress"), [&] { item->EnterAddress(param); });
    callItem(item, QStringLiteral("EndEnterAddress"), [&] { item->EndEnterAddress(param); });
    // Going on would make an entry without an item the current one and tell the notices of an
    // address that is no longer registered.
    if (!find(byItem(item)))
        return;  // the item left while it was being entered

    history_.Push(target.entry);
    current_ = target.entry;
    if (mainPanel)
        mainPanelPage_ = item;
    // previousMain is a local reference, so its number can be asked even if the page was
    // unregistered meanwhile. When main page 5 is entered over main page 3 while window 8 is
    // current, the notices get DoOnChanged(8, 5) and DoOnMainFromPanelChanged(3, 5).
    const int fromMainNo = previousMain ? previousMain->GetAddressNo() : NoAddress;
    tellNotices(fromNo, item->GetAddressNo(), fromMainNo, mainPanel);
}

void AddressServicesImpl::CloseAdvertising()
{
    static const QString AdvertisingPageName = QStringLiteral("广告管理贴窗");
    const IAddressItemPtr advertising = mainPanelPage_;
    if (!advertising || advertising->GetAddressName() != AdvertisingPageName)
        return;
    // EnterAddress leads to enter, which calls LeaveAddress on the advertising page because it is
    // still mainPanelPage_. With no earlier page and the advertising page itself the first
    // registered, there is nothing to go to and it stays.
    if (const IAddressItemPtr previous = previousMainPanelPage(advertising))
        EnterAddress(previous->GetAddressNo(), QString());
    else if (const int first = FirstMainPanelAddressNo(); first != NoAddress && first != advertising->GetAddressNo())
        EnterAddress(first, QString());
}

IAddressItemPtr AddressServicesImpl::previousMainPanelPage(const IAddressItemPtr& page) const
{
    // Entries whose item was unregistered have a null AddressItem and are passed over on the way
    // down.
    for (int i = history_.Count() - 1; i >= 0; --i) {
        const IAddressItemPtr item = history_.At(i)->AddressItem;
        if (item && item != page && item->GetAddressType() == AT_MainFormPanel && find(byItem(item)))
            return item;
    }
    return nullptr;
}

void AddressServicesImpl::tellNotices(int fromNo, int toNo, int fromMainNo, bool mainPanelChanged)
{
    // The copy also means that a notice removed by an earlier one in this round is still called,
    // and one added now waits for the next change.
    const auto notices = notices_;  // a notice may unregister itself
    for (const auto& notice : notices) {
        callNotice(QStringLiteral("DoOnChanged"), [&] { notice->DoOnChanged(fromNo, toNo); });
        if (mainPanelChanged)
            callNotice(QStringLiteral("DoOnMainFromPanelChanged"),
                       [&] { notice->DoOnMainFromPanelChanged(fromMainNo, toNo); });
    }
}

IAddressItemPtr AddressServicesImpl::GetAddressItem(int addressNo, int)
{
    const Registration* registration = find(byNo(addressNo));
    return registration ? registration->item : nullptr;
}

IAddressItemPtr AddressServicesImpl::GetAddressItemByName(const QString& addressName, int)
{
    const Registration* registration = find(byName(addressName));
    return registration ? registration->item : nullptr;
}

bool AddressServicesImpl::AddressExists(const QString& addressName)
{
    return find(byName(addressName)) != nullptr;
}

// The empty test comes first because an item that answers an empty command would otherwise match
// an empty text.
IAddressItemPtr AddressServicesImpl::GetAddressItemByKeyCommand(const QString& keyCommand) const
{
    const Registration* registration =
        keyCommand.isEmpty() ? nullptr
                             : find([&](const Registration& r) { return r.item->GetKeyCommand() == keyCommand; });
    return registration ? registration->item : nullptr;
}

int AddressServicesImpl::FirstMainPanelAddressNo() const
{
    const Registration* registration =
        find([](const Registration& r) { return r.item->GetAddressType() == AT_MainFormPanel; });
    return registration ? registration->item->GetAddressNo() : NoAddress;
}

void AddressServicesImpl::ReenterMainPanelPage()
{
    bool followsCodes = false;
    if (mainPanelPage_)
        callItem(mainPanelPage_, QStringLiteral("GetReciveCodeListNotice"),
                 [&] { followsCodes = mainPanelPage_->GetReciveCodeListNotice(); });
    if (!followsCodes)
        return;
    // The empty parameter is what makes pageParameter fetch the current code. The item is already
    // mainPanelPage_, so enter goes through without calling LeaveAddress.
    if (const Registration* target = find(byItem(mainPanelPage_)))
        enter(*target, {});
}

void AddressServicesImpl::ChangeCurCode(const QString& code, int, int)
{
    // Items are collected first because UpdateAddress may register or unregister and so invalidate
    // an iterator over registrations_. An item unregistered during the round still gets its call.
    std::vector<IAddressItemPtr> updated;
    for (const Registration& registration : registrations_) {
        if (registration.wantsUpdates)
            updated.push_back(registration.item);
    }
    for (const IAddressItemPtr& item : updated)
        callItem(item, QStringLiteral("UpdateAddress"), [&] { item->UpdateAddress(code); });
}

void AddressServicesImpl::ChangeTheme(TChangeTypes types)
{
    std::vector<IAddressItemPtr> items;
    for (const Registration& registration : registrations_)
        items.push_back(registration.item);
    for (const IAddressItemPtr& item : items)
        callItem(item, QStringLiteral("ChangeTheme"), [&] { item->ChangeTheme(types); });
}

// A registered item's own number comes first, so a name that was numbered before its package
// registered answers with the item's number afterwards.
int AddressServicesImpl::GetAddressNoByName(const QString& addressName)
{
    if (const Registration* registration = find(byName(addressName)))
        return registration->item->GetAddressNo();
    if (const auto named = namedNumbers_.constFind(addressName); named != namedNumbers_.cend())
        return *named;
    // Skips numbers that registered items already use: with an item at 10000, the first unknown
    // name gets 10001 and the next search starts at 10002.
    while (find(byNo(nextNamedNo_)))
        ++nextNamedNo_;
    namedNumbers_.insert(addressName, nextNamedNo_);
    return nextNamedNo_++;
}

QString AddressServicesImpl::GetAddressNameByNo(int addressNo)
{
    if (const Registration* registration = find(byNo(addressNo)))
        return registration->item->GetAddressName();
    return namedNumbers_.key(addressNo);
}

int AddressServicesImpl::GetAddressNoOfMenu(const QString& name)
{
    return GetAddressNoByName(name);
}

QByteArray AddressServicesImpl::GetAddressListData()
{
    classlib::ClientDataSet data;
    data.setFieldDefs({{QStringLiteral("AddressNo"), classlib::FieldType::Integer},
                       {QStringLiteral("AddressName"), classlib::FieldType::String}});
    for (const Registration& registration : registrations_)
        data.appendRecord({registration.item->GetAddressNo(), registration.item->GetAddressName()});
    return data.saveToPacket();
}

void AddressServicesImpl::ClearServerAddresses()
{
    serverAddresses_.clear();
}

void AddressServicesImpl::AddServerAddress(int functionId, const QString& name, const QString& powerFrom,
                                           const QString& noPowerToParam, int noPowerTo, int powerTypeId)
{
    serverAddresses_.insert(functionId, {name, powerFrom, noPowerToParam, noPowerTo, powerTypeId});
}

int AddressServicesImpl::GetAddressRight(int addressNo)
{
    const auto server = serverAddresses_.constFind(addressNo);
    return server == serverAddresses_.cend() ? 1 : server->powerTypeId;
}

void AddressServicesImpl::Clear()
{
    // Entries may still be held outside, for example by a caller of GetCurAddressInfo; emptying
    // them releases the items all the same.
    for (const Registration& registration : registrations_)
        registration.entry->AddressItem.reset();
    registrations_.clear();
    notices_.clear();
    history_ = TAddressStack();
    current_.reset();
    mainPanelPage_.reset();
}

AddressServicesImpl::Matcher AddressServicesImpl::byItem(const IAddressItemPtr& item)
{
    return [item](const Registration& r) { return r.item == item; };
}

AddressServicesImpl::Matcher AddressServicesImpl::byNo(int addressNo)
{
    return [addressNo](const Registration& r) { return r.item->GetAddressNo() == addressNo; };
}

AddressServicesImpl::Matcher AddressServicesImpl::byName(const QString& addressName)
{
    return [addressName](const Registration& r) { return r.item->GetAddressName() == addressName; };
}

// The pointer leads into the vector, so it is valid only until registrations_ gains or loses an
// element; do not keep it across a call into a package.
AddressServicesImpl::Registration* AddressServicesImpl::find(const Matcher& matches)
{
    const auto position = std::find_if(registrations_.begin(), registrations_.end(), matches);
    return position == registrations_.end() ? nullptr : &*position;
}

const AddressServicesImpl::Registration* AddressServicesImpl::find(const Matcher& matches) const
{
    const auto position = std::find_if(registrations_.begin(), registrations_.end(), matches);
    return position == registrations_.end() ? nullptr : &*position;
}

}  // namespace host
