#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace QuoteStore {
struct TIndustryIndex;
using TIndustryIndexes = std::vector<TIndustryIndex>;
}  // namespace QuoteStore

namespace IntradayChartL2 {

struct TChartParts;
class IRelatedSecuritiesWindow;
class TRelatedTypeLists;

// The industry index grid's line of an industry: its code text, then index
// value, change, turnover, rise speed, average price, market ratio, P/E and
// risers/fallers, separated by tabs.
QString IndustryIndexLine(const QuoteStore::TIndustryIndex& industry, const QString& codeText);

// What a click on an industry's overlay check box does, given the codes the
// intraday chart overlays (without duplicates) and the current code.
struct TOverlayCheck {
    enum class TAction {
        Refuse,         // the box keeps its state
        RefuseTooMany,  // refused with the message that five is the most
        Overlay,        // the address "多股多日" with `codes`
        RemoveAll,      // the menu item "删除叠加品种"
    };
    TAction action = TAction::Refuse;
    QString codes;
};
TOverlayCheck CheckIndustryOverlay(const QStringList& overlaid, const QString& code,
                                                         const QString& currentCode);

// The industry panes under the charts of an index: the industry index grid,
// whose check boxes overlay an industry on the intraday chart, and the grid
// of the chosen industry's members. Main thread only.
class TIndustryPanes {
public:
    // Shows a message box: text, caption.
    using TMessageBox = std::function<void(const QString& text, const QString& caption)>;

    TIndustryPanes(TChartParts& parts, IRelatedSecuritiesWindow& window, TRelatedTypeLists& typeLists,
                   TMessageBox messageBox = {});

    // The quote store's industry index list into the industry grid.
    void RefreshIndustIdxData();
    void ShowIndustries(const QuoteStore::TIndustryIndexes& industries);
    void RefreshIndustIdxDetailData();
    // Loads the members of the industry into the member grid's list.
    void GetInductIndexRela(const QString& industryCode);

    // Events of the industry index grid and of the member grid.
    void FOnIndustIndexDblClick(const QString& industryCode);
    void FOnIndustIndexCheckedChanged(int row, bool& refused);
    void IndustGetStrProcOk(const QString& code, bool& checked) const;
    void FOnIndustBidDockClicked();

    // The request form of the member grid's codes (FIndustCodes).
    const QString& FIndustCodes() const { return industCodes_; }

private:
    QStringList overlaidCodes() const;
    void showMembers(const QString& industryCode);

    TChartParts& parts_;
    IRelatedSecuritiesWindow& window_;
    TRelatedTypeLists& typeLists_;
    TMessageBox messageBox_;
    QString industCodes_;
};

}  // namespace IntradayChartL2
