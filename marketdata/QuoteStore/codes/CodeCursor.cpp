/*
 * Keeps the current security and finds its neighbours in a sort list or an open board, stepping
 * round the ends as in a ring. Board codes arrive as a data packet, are parsed once into code
 * numbers and then serve both membership tests and stepping. A security that is not in the list
 * has no neighbour.
 */
#include "QuoteStore/codes/detail/CodeCursor.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"

#include "classlib/ClientDataSet.h"

#include <algorithm>
#include <exception>

namespace QuoteStore {

namespace {

// The index step places away from index in a ring of count entries.
int Wrapped(int index, int step, int count)
{
    // The second modulo brings negative steps back into range: index 0, step -1, count 5 gives -1,
    // then 4. The count must not be 0; callers have found an entry first, so it is at least 1.
    return ((index + step) % count + count) % count;
}

// The CodeNum column of a data packet in row order; a row that is no number
// and a packet that cannot be read give nothing.
std::vector<int> CodeNumsOfPacket(const QByteArray& packet)
{
    std::vector<int> codeNums;
    if (packet.isEmpty())
        return codeNums;
    try {
        classlib::ClientDataSet data;
        data.loadFromPacket(packet);
        const int column = data.fieldIndex(QStringLiteral("CodeNum"));
        if (column < 0)
            return codeNums;
        for (data.first(); !data.eof(); data.next())
            if (const auto codeNum = ParseCodeNum(data.field(column).asString()))
                codeNums.push_back(*codeNum);
    } catch (const std::exception&) {
        // Drops the rows read before the failure, so a damaged packet never gives a partial list.
        codeNums.clear();
    }
    return codeNums;
}

}  // namespace

QString TCurrentSecurity::CodeNumText() const
{
    const QString text = QString::number(codeNum_);
    // Pads 1 to 000001, while a longer number such as 1000001 keeps its prefix digit.
    return text.size() < 6 ? QStringLiteral("%1").arg(codeNum_, 6, 10, QLatin1Char('0')) : text;
}

void TCurrentSecurity::MoveTo(int codeNum, int marketType)
{
    // Must be saved before the next line overwrites it.
    lastCodeNum_ = codeNum_;
    codeNum_ = codeNum;
    SetMarketType(marketType);
}

void TCurrentSecurity::SetMarketType(int marketType)
{
    if (marketType == marketType_)
        return;
    marketType_ = marketType;
    // A market type without a class leaves the class of the previous type in place.
    if (const auto type = CodeNumTypeOf(marketType))
        codeNumType_ = *type;
}

std::optional<QString> TSortList::Neighbour(int codeNum, int step) const
{
    const auto at = std::find_if(entries_.begin(), entries_.end(), [codeNum](const QString& entry) {
        // Text that is no number counts as -1, which no real code number equals. With duplicates
        // the first entry is the starting point.
        return ParseCodeNum(entry).value_or(-1) == codeNum;
    });
    if (at == entries_.end())
        return std::nullopt;
    const int count = static_cast<int>(entries_.size());
    return entries_.at(Wrapped(static_cast<int>(at - entries_.begin()), step, count));
}

bool TBoardList::IsCurrent(const QString& boardId, const QString& subId, const QString& customName) const
{
    return boardId == boardId_ && subId == subId_ && customName == customName_;
}

void TBoardList::Open(const QString& boardId, const QString& subId, const QString& customName,
                      const QByteArray& codes)
{
    boardId_ = boardId;
    subId_ = subId;
    customName_ = customName;
    SetCodes(codes);
}

void TBoardList::SetCodes(const QByteArray& codes)
{
    codes_ = CodeNumsOfPacket(codes);
    // Set even if the packet gave no codes: a board can be open and empty.
    open_ = true;
}

void TBoardList::Close()
{
    // The sub id and custom name stay until the next Open; the emptied board id is what stops
    // IsCurrent from matching the closed board.
    boardId_.clear();
    codes_.clear();
    open_ = false;
}

bool TBoardList::Contains(int codeNum) const
{
    return std::find(codes_.begin(), codes_.end(), codeNum) != codes_.end();
}

std::optional<int> TBoardList::Neighbour(int codeNum, int step) const
{
    const auto at = std::find(codes_.begin(), codes_.end(), codeNum);
    if (at == codes_.end())
        return std::nullopt;
    const int count = static_cast<int>(codes_.size());
    return codes_[static_cast<std::size_t>(Wrapped(static_cast<int>(at - codes_.begin()), step, count))];
}

}  // namespace QuoteStore
