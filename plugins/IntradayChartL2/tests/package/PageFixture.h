/*
 * Lets page tests drive the chart pages and then ask which calls reached the window. The
 * constructor installs a factory that builds a fake window and keeps a raw pointer to it, while
 * the members put fakes into the global service pointers. A test reads the recorded calls through
 * TakeCalls. The destructor removes the factory and the window in its body, so the fakes are still
 * in place while the window goes.
 */
#pragma once

// The chart pages over a fake window, with the host's address, code and
// system services faked and a quote store for the same-code switch.
#include "ChartFakes.h"
#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/package/PageSwitch.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "QuoteStore/module/QuoteStore.h"

#include <gtest/gtest.h>

namespace chartfakes {

class PageFixture : public ::testing::Test {
protected:
    PageFixture()
    {
        IntradayChartL2::SetChartWindowFactory([this] {
            auto made = std::make_unique<FakeChartWindow>();
            window = made.get();
            return made;
        });
        // Neither page was entered before.
        IntradayChartL2::MarkSameCodeSwitch(false, QString());
    }
    ~PageFixture() override
    {
        // The factory's lambda holds this fixture, so it must be gone before the fixture is.
        IntradayChartL2::SetChartWindowFactory(nullptr);
        IntradayChartL2::FreeChartWindow();
        if (GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM())
            module->SetLock(0);
    }
    QStringList TakeCalls()
    {
        if (!window)
            return {};
        // The exchange empties the record, so the next call returns only what came after this one.
        return std::exchange(window->calls, {});
    }

    std::shared_ptr<FakeAddresses> addresses = std::make_shared<FakeAddresses>();
    std::shared_ptr<FakeCodes> codes = std::make_shared<FakeCodes>();
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    servicefakes::Assigned<IAddressServices> assignedAddresses{AddressServices, addresses};
    servicefakes::Assigned<ICodeNumServices> assignedCodes{CodeNumServices, codes};
    servicefakes::Assigned<IPlugSystemInfo> assignedSystem{PlugSystemInfo, system};
    servicefakes::Assigned<QuoteStore::TQuoteStore> assignedStore{QuoteStore::QuoteStore5,
                                                                   std::make_shared<QuoteStore::TQuoteStore>()};
    FakeChartWindow* window = nullptr;
};

}  // namespace chartfakes
