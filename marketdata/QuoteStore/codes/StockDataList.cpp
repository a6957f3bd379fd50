/*
 * Keeps quote objects reachable by code number, by text key and by market type, and walks them in
 * market order. Insert fills the three maps and the order of addition in one locked step, so a
 * reader cannot meet an object that is only half entered. Look-ups hand out shared pointers, while
 * After and Before rely on Locate to turn a code number into a place within its market type. The
 * lock has to be recursive because Insert calls InAddCode, which takes it again.
 */
#include "QuoteStore/codes/detail/StockDataList.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <exception>

namespace QuoteStore {

namespace {

// Market type 10 with code "600000" gives "10600000". Insert and the text look-up must build the
// key in the same way, or an entered object would not be found.
QString TextKey(const QString& marketType, const QString& codeCNum)
{
    return marketType + codeCNum;
}

}  // namespace

void TBaseDataList::Clear()
{
    std::lock_guard lock(lock_);
    byCodeNum_.clear();
    byKey_.clear();
    byMarketType_.clear();
    codeNums_.clear();
}

int TBaseDataList::GetCount() const
{
    std::lock_guard lock(lock_);
    return static_cast<int>(byCodeNum_.size());
}

std::vector<int> TBaseDataList::GetCodeNumList() const
{
    std::lock_guard lock(lock_);
    return codeNums_;
}

std::vector<TBaseDataPtr> TBaseDataList::FilterMarket(int marketType) const
{
    std::lock_guard lock(lock_);
    const auto found = byMarketType_.find(marketType);
    return found == byMarketType_.end() ? std::vector<TBaseDataPtr>{} : found->second;
}

TBaseDataPtr TBaseDataList::LookUp(int codeNum) const
{
    std::lock_guard lock(lock_);
    const auto found = byCodeNum_.find(codeNum);
    return found == byCodeNum_.end() ? nullptr : found->second;
}

TBaseDataPtr TBaseDataList::LookUp(const QString& codeNum) const
{
    const auto number = ParseCodeNum(codeNum);
    return number ? LookUp(*number) : nullptr;
}

TBaseDataPtr TBaseDataList::LookUp(const QString& marketType, const QString& codeCNum) const
{
    std::lock_guard lock(lock_);
    return byKey_.value(TextKey(marketType, codeCNum));
}

TBaseDataPtr TBaseDataList::LookUp(int marketType, int codeCNum) const
{
    const QString code = SixDigitCode(codeCNum);
    return code.isEmpty() ? nullptr : LookUp(QString::number(marketType), code);
}

// Touches only the order of addition: a number added here directly shows up in GetCodeNumList but
// not in GetCount, and nothing stops it from being added twice.
int TBaseDataList::InAddCode(int codeNum)
{
    std::lock_guard lock(lock_);
    codeNums_.push_back(codeNum);
    return static_cast<int>(codeNums_.size()) - 1;
}

bool TBaseDataList::Insert(const TBaseDataPtr& object)
{
    if (!object)
        return false;
    std::lock_guard lock(lock_);
    // emplace keeps the object already stored under a code number. Testing its result before the
    // other containers are touched keeps a refused object out of them all.
    if (!byCodeNum_.emplace(object->CodeNum, object).second)
        return false;
    byKey_.insert(TextKey(QString::number(object->MarketType), object->CodeCNum), object);
    byMarketType_[object->MarketType].push_back(object);
    InAddCode(object->CodeNum);
    return true;
}

// Goes from the code number to the object, from its market type to the vector, and then searches
// that vector for the same pointer, so the cost grows with the number of objects of the type. The
// returned iterator may be used only while the caller still holds the lock, since Clear
// invalidates it.
std::optional<TBaseDataList::TPosition> TBaseDataList::Locate(int codeNum) const
{
    const auto object = byCodeNum_.find(codeNum);
    if (object == byCodeNum_.end())
        return std::nullopt;
    const auto market = byMarketType_.find(object->second->MarketType);
    if (market == byMarketType_.end())
        return std::nullopt;
    const auto& objects = market->second;
    const auto at = std::find(objects.begin(), objects.end(), object->second);
    if (at == objects.end())
        return std::nullopt;
    return TPosition{market, static_cast<std::size_t>(at - objects.begin())};
}

// With 1000001 and 1000002 under type 0 and 600000 under type 10, After(1000001) is 1000002,
// After(1000002) moves on to 600000, and After(600000) is -1.
int TBaseDataList::After(int codeNum) const
{
    std::lock_guard lock(lock_);
    const auto position = Locate(codeNum);
    if (!position)
        return -1;
    auto market = position->market;
    if (position->index + 1 < market->second.size())
        return market->second[position->index + 1]->CodeNum;
    for (++market; market != byMarketType_.end(); ++market)
        if (!market->second.empty())
            return market->second.front()->CodeNum;
    return -1;
}

int TBaseDataList::Before(int codeNum) const
{
    std::lock_guard lock(lock_);
    const auto position = Locate(codeNum);
    if (!position || position->index == 0)
        return -1;
    return position->market->second[position->index - 1]->CodeNum;
}

bool TStockDataList::Add(const TBaseDataPtr& object)
{
    return Insert(object);
}

int TStockDataList::NextCodeNum(int codeNum) const
{
    try {
        return After(codeNum);
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(QStringLiteral("(Error)TStockDataList.NextCodeNum:%1").arg(QString::fromUtf8(error.what())));
        return -1;
    }
}

int TStockDataList::PriorCodeNum(int codeNum) const
{
    return Before(codeNum);
}

}  // namespace QuoteStore
