#pragma once

// What the quote table reads of the market besides its page: the quote
// stores' state and per-code facts, and the ratings of the board's codes.
// Every answer is neutral (false, 0, empty) for a code nobody knows.

#include <QString>

#include <memory>

namespace SectorQuotes {

class TSectorDataFiles;

class TCellFacts {
public:
    virtual ~TCellFacts() = default;
    virtual bool IsOnline() const = 0;
    virtual bool IsSz(int codeNum) const = 0;
    // The previous close the quote store holds for a stock.
    virtual float PrevClose(int codeNum) const = 0;
    // The Shenzhen name prefix the level-2 store holds.
    virtual QString PreName(int codeNum) const = 0;
    // The quote store knows the code and has an information mine for it.
    virtual bool HasPriceMine(const QString& codeNum) const = 0;
    // The stars of the code in the data module's board code list; 0 when absent.
    virtual int InvestRate(int codeNum) const = 0;
    // The code's market type; -1 when unknown.
    virtual int MarketType(int codeNum) const = 0;
    // The hint of the code's information mine; empty without one.
    virtual QString MineHint(const QString& codeNum) const = 0;
    // Opens the information page of the code's mine; nothing without one.
    virtual void OpenMine(const QString& codeNum) = 0;
    // Taken once per paint, before the ratings are read.
    virtual void RefreshRates() {}
};

// The facts of the running quote stores and code services; the ratings from
// the data module's files when they are given.
std::unique_ptr<TCellFacts> MakeStoreCellFacts(TSectorDataFiles* files);

}  // namespace SectorQuotes
