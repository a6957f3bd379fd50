#pragma once

#include "IntradayChartL2/commands/CommandItems.h"

namespace IntradayChartL2 {

// "复权": the ex-rights method of the K-line chart, 0 forward (to the current
// trading date), 1 backward, 2 and 3 fixed-date forward and backward, 4 none;
// other numbers change nothing.
class TFQAddressItem : public TBaseCommandAddressItem {
public:
    TFQAddressItem();
    // The chart's method as decimal text.
    QString GetIsWorkAddressPos() override;

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "自动复权": a parameter equal to the state ("Auto" while on, else empty)
// switches the automatic adjustment off, any other on.
class TAutoFQAddressItem : public TBaseCommandAddressItem {
public:
    TAutoFQAddressItem();
    QString GetIsWorkAddressPos() override;

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "复权模式": "save" keeps the chart's ex-rights settings in the user's
// parameters (section "功能"), "recv" restores them; any non-empty parameter
// redraws the charts' trading lines.
class TSRFQAddressItem : public TCommandAddressItem {
public:
    TSRFQAddressItem();
    void EnterAddress(const QString& param) override;

private:
    static void Save(ICommandWindow& window);
    static void Restore(ICommandWindow& window);
};

}  // namespace IntradayChartL2
