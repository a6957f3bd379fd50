#pragma once

#include "IntradayChartL2/overlay/CategoryTree.h"

#include <QString>

#include <vector>

namespace IntradayChartL2 {

// What the overlay chooser reads from and hands to the terminal: the
// securities of boards and user modules, names and markets of codes, the
// current security, the multi-stock address and the message box.
class IOverlayChooserSources {
public:
    virtual ~IOverlayChooserSources() = default;

    // The code numbers of a board of the local category tables, in order.
    virtual std::vector<int> BoardCodes(const QString& mainId, const QString& subId) = 0;
    // The code numbers of the stock group named by a user module, A+H codes left out.
    virtual std::vector<int> ModuleCodes(const QString& module) = 0;
    // The category tree: market classes, boards and the user's modules.
    virtual std::vector<TCategoryNode> CategoryTree() = 0;
    virtual QString CodeName(const QString& codeNum) = 0;
    virtual int MarketType(int codeNum) = 0;
    virtual bool IsSz(int codeNum) = 0;
    // The current security and the code at the browse list's position.
    virtual int CurrentCode() = 0;
    virtual int ListCode() = 0;
    // Opens the multi-stock address with the parameter.
    virtual void EnterMultStockAddress(const QString& param) = 0;
    virtual void ShowMessage(const QString& text) = 0;
};

// The sources over the host's services and the quote store; each answers
// nothing while its service is missing.
class TOverlayChooserServices : public IOverlayChooserSources {
public:
    std::vector<int> BoardCodes(const QString& mainId, const QString& subId) override;
    std::vector<int> ModuleCodes(const QString& module) override;
    std::vector<TCategoryNode> CategoryTree() override;
    QString CodeName(const QString& codeNum) override;
    int MarketType(int codeNum) override;
    bool IsSz(int codeNum) override;
    int CurrentCode() override;
    int ListCode() override;
    void EnterMultStockAddress(const QString& param) override;
    void ShowMessage(const QString& text) override;
};

}  // namespace IntradayChartL2
