/*
 * Hands ex-rights events to the stock objects and adjusts bar histories with them.
 * InitStockQuanData serves all stocks from the quan file, SetOneStockQuanData serves one stock
 * from text lines, and both run their work through runGuarded. GetRehabilitationHisData later
 * reads the events back from the stock and passes them to AdjustHisData, which expects them newest
 * first.
 */
#include "QuoteStore/exrights/detail/StockQuans.h"

#include "QuoteStore/exrights/detail/AdjustedHistory.h"
#include "QuoteStore/exrights/detail/QuanFile.h"
#include "QuoteStore/exrights/detail/QuanText.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <stdexcept>
#include <utility>

namespace QuoteStore {

std::atomic<bool> StockQuanLoaded{false};

namespace {

// Runs body as a guarded routine of this unit.
template <typename Body>
bool runGuarded(const char* routine, Body&& body)
{
    return ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("StockQuans"),
                                        QString::fromUtf8(routine), std::forward<Body>(body));
}

QString quanFilePath()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        throw std::runtime_error("the work data folder is not known");
    return paths->GetSysWorkDataPath() + QString::fromUtf16(QuanFileName);
}

void giveEvents(const TNStockLookUp& stocks, const TQuan& quans)
{
    for (const TDiskQuanData& entry : quans) {
        const int codeNum = QuanFileCodeNum(entry.SecuCode);
        // A code that gives no number and a stock the look-up does not know are both passed over,
        // and the remaining entries are still handed out.
        if (codeNum == 0)
            continue;
        if (const std::shared_ptr<TNStockData> stock = stocks(codeNum))
            stock->SetQuan(entry.Quans);
    }
}

// The text is a code number already, so no Shenzhen offset is added as QuanFileCodeNum does:
// "1000001" looks up 1000001, and "000001" looks up 1.
std::shared_ptr<TNStockData> stockOfCode(const TNStockLookUp& stocks, const QString& code)
{
    bool numeric = false;
    const int codeNum = code.trimmed().toInt(&numeric);
    return numeric && codeNum != 0 ? stocks(codeNum) : nullptr;
}

}  // namespace

TNStockLookUp StockListLookUp(const TQuoteStore& store)
{
    // The function keeps a reference to store, so store must outlive every copy of it.
    return [&store](int codeNum) { return store.GetNStockData(codeNum); };
}

bool InitStockQuanData(const TNStockLookUp& stocks)
{
    return runGuarded("InitStockQuanData", [&] {
        giveEvents(stocks, ReadQuan(quanFilePath()));
        // Reached only when reading and handing out ran without an exception. A missing file
        // counts as an empty list and sets the flag too.
        StockQuanLoaded = true;
    });
}

bool SetOneStockQuanData(const TNStockLookUp& stocks, const QString& code, const QStringList& lines)
{
    return runGuarded("SetOneStockQuanData", [&] {
        if (const std::shared_ptr<TNStockData> stock = stockOfCode(stocks, code))
            stock->SetQuan(QuanDataFromLines(lines));
    });
}

THisData GetRehabilitationHisData(const TNStockLookUp& stocks, int codeNum, const THisData& hisData, int date,
                                  TUseQuanMethod method)
{
    const std::shared_ptr<TNStockData> stock = stocks(codeNum);
    if (!stock)
        return {};
    return AdjustHisData(hisData, stock->GetQuan(), date, method);
}

}  // namespace QuoteStore
