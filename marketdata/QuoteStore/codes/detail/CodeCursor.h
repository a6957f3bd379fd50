#pragma once

#include "QuoteStore_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the user is paging through: the current security, the ranking page
// and the board. The data module keeps one of each under its lock.
namespace QuoteStore {

// The security being viewed, the one before it and the class of its market.
class QUOTESTORE_EXPORT TCurrentSecurity {
public:
    int CodeNum() const { return codeNum_; }
    // The code number as text, at least six digits ("000001" for 1).
    QString CodeNumText() const;
    int LastCodeNum() const { return lastCodeNum_; }
    void SetLastCodeNum(int codeNum) { lastCodeNum_ = codeNum; }
    int MarketType() const { return marketType_; }
    int CodeNumType() const { return codeNumType_; }

    // Makes codeNum current; the previous one becomes the last code number.
    void MoveTo(int codeNum, int marketType);
    // A new market type also sets the class of it; a type without a class
    // keeps the previous class.
    void SetMarketType(int marketType);

private:
    int codeNum_ = 0;
    int lastCodeNum_ = 0;
    int marketType_ = 0;
    int codeNumType_ = 0;
};

// The ranking page last shown, in display order, as code numbers in text.
class QUOTESTORE_EXPORT TSortList {
public:
    void Set(const QStringList& codeNums) { entries_ = codeNums; }
    void Clear() { entries_.clear(); }
    bool IsEmpty() const { return entries_.isEmpty(); }
    bool Contains(const QString& codeNum) const { return entries_.contains(codeNum); }
    // The entry after (step 1) or before (step -1) the one equal to codeNum,
    // wrapping round; nothing when no entry equals codeNum.
    std::optional<QString> Neighbour(int codeNum, int step) const;

private:
    QStringList entries_;
};

// The board whose codes the user pages through, with its codes in board order.
class QUOTESTORE_EXPORT TBoardList {
public:
    const QString& BoardId() const { return boardId_; }
    const QString& SubId() const { return subId_; }
    const QString& CustomName() const { return customName_; }
    bool IsCurrent(const QString& boardId, const QString& subId, const QString& customName) const;

    // Takes the board's ids and its codes (a data packet with a CodeNum column).
    void Open(const QString& boardId, const QString& subId, const QString& customName, const QByteArray& codes);
    // Replaces the codes; the ids stay.
    void SetCodes(const QByteArray& codes);
    // Forgets the codes and the board id; the sub id and the custom name stay.
    void Close();

    bool IsOpen() const { return open_; }
    bool IsEmpty() const { return codes_.empty(); }
    const std::vector<int>& Codes() const { return codes_; }
    bool Contains(int codeNum) const;
    // The code after (step 1) or before (step -1) codeNum, wrapping round;
    // nothing when codeNum is not on the board.
    std::optional<int> Neighbour(int codeNum, int step) const;

private:
    QString boardId_;
    QString subId_;
    QString customName_;
    bool open_ = false;
    std::vector<int> codes_;
};

// A market's codes around a chosen security (the A+H minute rule of index
// history reads the chosen code number).
struct TCurrentList {
    std::vector<int> codeNums;
    int position = 0;
    int codeNum = 0;
};

}  // namespace QuoteStore
