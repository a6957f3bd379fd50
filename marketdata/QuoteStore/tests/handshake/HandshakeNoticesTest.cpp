// The change notices the handshake receives, on the thread that made the module.
#include "QuoteStore/module/QuoteStore.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;
using ZorPlugInterface::TCtrlItemsSrv;
using ZorPlugInterface::TNoticeItemsSrv;

// Checks that a down notice makes the module request its tables, and that it no longer does so
// once its feeds are stopped. The fixture puts a real notice bus and a recording debug service
// into the global service slots and then builds the module on them. Requests are observed through
// the debug lines that mention RegistData, so a test compares counts before and after a delivery.
class HandshakeNoticesTest : public ::testing::Test {
protected:
    // Posts a notice to its receivers and delivers it.
    void Deliver(ZorCommandKey::TChangeKey key, qint32 value)
    {
        bus->ExeNoticePublic({value, key});
        // Delivers the queued events on this thread at once, so the effect can be checked without
        // running an event loop.
        QCoreApplication::sendPostedEvents();
    }
    qsizetype Requests() const { return debug->lines().filter(QStringLiteral("RegistData")).size(); }

    const std::shared_ptr<TCtrlItemsSrv> bus = std::make_shared<TCtrlItemsSrv>(std::make_shared<TNoticeItemsSrv>());
    servicefakes::Assigned<ZorPlugInterface::INoticeItems> busAssigned{ZorPlugInterface::DownDataNoticeServices, bus};
    const std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugAssigned{ZorPlugInterface::DebugServers, debug};
    // Declared last so that the bus and the debug service are already assigned when the module is
    // built, and are still there when it is destroyed.
    TQuoteStore store;
};

TEST_F(HandshakeNoticesTest, StoppedFeedsHearNoMoreNotices)
{
    Deliver(ZorCommandKey::CKNoticeDown, 0);
    ASSERT_GT(Requests(), 0) << "the table requests follow the notice";
    // The recorded lines are kept, so the test needs the count from before the stop.
    const qsizetype before = Requests();

    store.StopFeeds();
    Deliver(ZorCommandKey::CKNoticeDown, 0);
    EXPECT_EQ(Requests(), before);
}

}  // namespace
