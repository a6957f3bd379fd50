/*
 * Exercises TZorAddressNotice against a fake address service that logs each call and keeps the
 * receivers handed to it. The fixture installs the fake in the global AddressServices, then the
 * tests switch the component on, take the registered receiver back out of the fake and call it as
 * the service would. Handlers write into the fixture's event list, so the call log shows the
 * registration and the event list shows what got through.
 */
#include "ZorControl/general/address/ZorAddressNotice.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZorControl;
using namespace ZorPlugInterface;
using servicefakes::Assigned;

namespace {

using NoticePtr = std::shared_ptr<IAddressChangeNotice>;

// Keeps the receivers registered with it, as the host does.
class NoticeAddresses : public servicefakes::NullAddressServices {
public:
    void RegisterAddressNotice(const NoticePtr& notice) override
    {
        calls << "RegisterAddressNotice";
        registered.push_back(notice);
    }
    void UnRegisterAddressNotice(const NoticePtr& notice) override
    {
        calls << "UnRegisterAddressNotice";
        // Shared pointers compare by address, so the entry goes only if the component hands in the
        // same receiver it registered. A new wrapper around it would stay in the list.
        std::erase(registered, notice);
    }

    QStringList calls;
    std::vector<NoticePtr> registered;
};

class ZorAddressNoticeTest : public ::testing::Test {
protected:
    // Logs both events of the receiver.
    void logEvents(TZorAddressNotice& notice)
    {
        notice.SetOnChanged([this](int from, int to) { events << QStringLiteral("OnChanged %1 %2").arg(from).arg(to); });
        notice.SetOnMainFromPanelCanged(
            [this](int from, int to) { events << QStringLiteral("OnMainFromPanelCanged %1 %2").arg(from).arg(to); });
    }

    QStringList events;
    std::shared_ptr<NoticeAddresses> addresses = std::make_shared<NoticeAddresses>();
    // Declared after the fake because members are initialised in order and this one takes the
    // finished pointer.
    Assigned<IAddressServices> assigned{AddressServices, addresses};
};

TEST_F(ZorAddressNoticeTest, ActiveRegistersTheReceiverUntilItIsCleared)
{
    TZorAddressNotice notice;
    EXPECT_FALSE(notice.GetActive());
    notice.SetActive(true);
    // Repeating a state must not reach the service again, or the log below would hold more than
    // one call of each kind.
    notice.SetActive(true);
    ASSERT_EQ(addresses->registered.size(), 1u);
    notice.SetActive(false);
    notice.SetActive(false);
    EXPECT_FALSE(notice.GetActive());
    EXPECT_EQ(addresses->calls, (QStringList{"RegisterAddressNotice", "UnRegisterAddressNotice"}));
    EXPECT_TRUE(addresses->registered.empty()) << "the same receiver was unregistered";
}

TEST_F(ZorAddressNoticeTest, TheServicesNoticesFireTheEvents)
{
    TZorAddressNotice notice;
    logEvents(notice);
    notice.SetActive(true);
    const NoticePtr registered = addresses->registered.at(0);
    registered->DoOnChanged(1001, 1002);
    registered->DoOnMainFromPanelChanged(-1, 300);
    EXPECT_EQ(events, (QStringList{"OnChanged 1001 1002", "OnMainFromPanelCanged -1 300"}));
}

TEST_F(ZorAddressNoticeTest, WithoutHandlersNoticesDoNothing)
{
    TZorAddressNotice notice;
    notice.DoOnChanged(1, 2);
    notice.DoOnMainFromPanelChanged(1, 2);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ZorAddressNoticeTest, WithoutTheAddressServiceOnlyTheFlagChanges)
{
    // Only the global lets go of the fake here. The fixture's own pointer keeps it alive, so its
    // log can still be read at the end.
    AddressServices.reset();
    TZorAddressNotice notice;
    notice.SetActive(true);
    EXPECT_TRUE(notice.GetActive());
    notice.SetActive(false);
    EXPECT_FALSE(notice.GetActive());
    EXPECT_TRUE(addresses->calls.isEmpty());
}

TEST_F(ZorAddressNoticeTest, TheOwnerFreesAndSoUnregistersTheReceiver)
{
    auto form = std::make_unique<QObject>();
    (new TZorAddressNotice(form.get()))->SetActive(true);
    // Deleting a QObject deletes its children, so the component's destructor has to unregister
    // without a prior SetActive(false).
    form.reset();
    EXPECT_EQ(addresses->calls, (QStringList{"RegisterAddressNotice", "UnRegisterAddressNotice"}));
    EXPECT_TRUE(addresses->registered.empty());
}

TEST_F(ZorAddressNoticeTest, AReceiverTheServiceKeepsReachesNothingOnceTheComponentIsGone)
{
    auto notice = std::make_unique<TZorAddressNotice>();
    logEvents(*notice);
    notice->SetActive(true);
    const NoticePtr kept = addresses->registered.at(0);
    // The copy in `kept` outlives the component, so the receiver behind it must stay callable and
    // must no longer lead to the handlers.
    notice.reset();
    kept->DoOnChanged(1, 2);
    kept->DoOnMainFromPanelChanged(1, 2);
    EXPECT_TRUE(events.isEmpty());
}

}  // namespace
