#pragma once

// The short-line settings: the categories of securities watched, their
// user parameters' start-up, and the list of watched code numbers.

#include <QString>

#include <vector>

namespace IntradayChartL2 {

// Where the watched codes come from.
class IShortLineCodeSource {
public:
    virtual ~IShortLineCodeSource() = default;
    virtual std::vector<int> CodesOfMarketType(int marketType) = 0;
    // The codes of a stock group.
    virtual std::vector<int> GroupCodes(const QString& group) = 0;
    // The stock group a user module names (section "DefineModuleList" of the
    // user-module file); empty when it names none.
    virtual QString ModuleGroup(const QString& module) = 0;
};

// CodeNumServices, the quote store's stock groups and the user-module file of
// the running program; without them no codes.
class TModuleShortLineCodeSource : public IShortLineCodeSource {
public:
    std::vector<int> CodesOfMarketType(int marketType) override;
    std::vector<int> GroupCodes(const QString& group) override;
    QString ModuleGroup(const QString& module) override;
};

// The unit's start-up: registers the user parameters that start on
// (tractor buy, tractor sell, stocks); a failure is offered to the
// user-feedback program.
void InitShortLineOptions();

// The codes of the watched categories, ascending; empty, standing for all
// securities, when every category is watched.
std::vector<int> ShortLineWatchedCodes(IShortLineCodeSource& source);

// Rebuilds GShortLineViewMomentList from the watched categories.
void LoadShortLineDefCodes();

}  // namespace IntradayChartL2
