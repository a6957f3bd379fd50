/*
 * Stands in for the chart window and writes the calls that change something into one list of
 * texts, in the order they come. A test reads that list to see what was asked and in which order.
 * The questions IsMultKLine and GetCurPricePanel are answered from a flag the test sets and from
 * the panel given at construction, which must outlive the fake.
 */
#pragma once

// A chart window that records what the related-securities and industry panes
// ask of it.
#include "IntradayChartL2/parts/RelatedSecuritiesWindow.h"

#include <QStringList>

namespace windowtest {

class FakeRelatedWindow : public IntradayChartL2::IRelatedSecuritiesWindow {
public:
    using TWindowTimer = IntradayChartL2::TWindowTimer;

    explicit FakeRelatedWindow(ZorControl::TL1Vcl& panel) : panel_(panel) {}

    void StartTimer(TWindowTimer timer) override { calls << Timer("StartTimer", timer); }
    void StopTimer(TWindowTimer timer) override { calls << Timer("StopTimer", timer); }
    void RunTimer(TWindowTimer timer) override { calls << Timer("RunTimer", timer); }
    // Started and not stopped since.
    bool TimerActive(TWindowTimer timer) override
    {
        // lastIndexOf gives -1 for a call never made, so a timer neither started nor stopped
        // compares -1 with -1 and is not active.
        return calls.lastIndexOf(Timer("StartTimer", timer)) > calls.lastIndexOf(Timer("StopTimer", timer));
    }
    bool IsMultKLine() const override { return multKLine; }
    void Panel1Resize() override { calls << QStringLiteral("Panel1Resize"); }
    ZorControl::TL1Vcl& GetCurPricePanel() override { return panel_; }
    void SetDelMultStockEnabled(bool value) override { calls << QStringLiteral("SetDelMultStockEnabled(%1)").arg(value); }
    void N43Click() override { calls << QStringLiteral("N43Click"); }
    void SetIndustDblClicked(bool value) override { calls << QStringLiteral("SetIndustDblClicked(%1)").arg(value); }

    // Public and static so that tests build the expected text the same way as the record does.
    static QString Timer(const char* verb, TWindowTimer timer)
    {
        return QStringLiteral("%1(%2)").arg(QLatin1String(verb)).arg(int(timer));
    }

    bool multKLine = false;
    QStringList calls;

private:
    ZorControl::TL1Vcl& panel_;
};

}  // namespace windowtest
