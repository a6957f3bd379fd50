#pragma once

// The data tabs at the left of the quote form: one tab per table kind
// ("行情" .. "持股追踪"; the forecast kind has none), some shown only when
// a function switch is on, and all but the quote tab only for boards of the
// equity family. A tab change swaps the per-kind view state in and out of
// the data package.

#include "SectorQuotes/data/PublicVar.h"

#include <QString>

#include <array>
#include <functional>

class QAction;

namespace ZorControl {
class TKvtTabSet;
}

namespace SectorQuotes {

class TCPDataPackage;

inline const std::array<QString, 6> TabLabs{QStringLiteral("行情"),    QStringLiteral("财务分析"),
                                            QStringLiteral("近期表现"), QStringLiteral("大单分析"),
                                            QStringLiteral("DDE排名"),  QStringLiteral("持股追踪")};
inline constexpr int DataKindCount = 7;

// The function switches of section "功能" that show data tabs.
struct TDataTabSwitches {
    bool FinanceStatistics = false;  // "分类报价财务统计": finance and recent performance
    bool BigOrders = false;          // "支持大单分析功能"
    bool Dde = false;                // "支持dde决策"
};
// A switch of section "功能" of ParamServices: on exactly when its value is "1".
bool FunctionSwitchOn(const QString& name);
// The switches of ParamServices.
TDataTabSwitches ReadDataTabSwitches();
bool DataTabAllowed(int tab, const TDataTabSwitches& switches);

// What a data-tab change asks of the form's table, header and data module.
class TDataTabHost {
public:
    virtual ~TDataTabHost() = default;
    virtual TCPDataPackage& Package() = 0;
    // The rows the table shows on a page.
    virtual int TableRowCapacity() = 0;
    // The table draws kind: its data type, no moving button, 10 default columns.
    virtual void SetTableDataKind(int kind) = 0;
    virtual void ClearHeaderSortMark() = 0;
    // Clears the data module's server sort when it is on.
    virtual void ClearDataModuleSorted() = 0;
    // Finds and opens the board captioned caption (the form's SetTabCaption).
    virtual void ReopenBoard(const QString& caption) = 0;
    virtual void ReapplyHorizontalScroll() = 0;
};

class TDataTabs {
public:
    using TSwitchReader = std::function<TDataTabSwitches()>;

    // bar and host must outlive the tabs.
    TDataTabs(ZorControl::TKvtTabSet& bar, TDataTabHost& host, TSwitchReader readSwitches = ReadDataTabSwitches);

    // Fills the bar, selects the quote tab and hides the switched-off tabs.
    void CreateLeftTabControl();
    // The tabs a board of item's kind may show (resetLeftTab).
    void ResetForBoard(const QAction& item);
    // The bar's change event: swaps the view state to the kind of the tab at
    // position newTab among the visible tabs.
    void OnMiscTabChange(int newTab);
    // Selects the quote tab when another is selected, leaving the opening to the caller.
    void SetShowHQTab();
    // Selects the first tab captioned "DDE排名", when there is one.
    void SetDDEPage();
    // The list index of the tab at position among the visible tabs; position
    // itself when fewer tabs are visible.
    int DoPatch(int position) const;

    bool NeedSetTab() const { return needSetTab_; }
    void SetNeedSetTab(bool value) { needSetTab_ = value; }
    // Per kind, the state the package holds while that kind is shown.
    std::array<TPublicVar, DataKindCount>& PublicVars() { return publicVars_; }

private:
    void showAllowedTabs();
    void attach();
    void detach();
    void selectTab(int position);

    ZorControl::TKvtTabSet& bar_;
    TDataTabHost& host_;
    TSwitchReader readSwitches_;
    bool needSetTab_ = true;
    std::array<TPublicVar, DataKindCount> publicVars_{};
};

}  // namespace SectorQuotes
