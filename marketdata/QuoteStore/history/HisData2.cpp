#include "QuoteStore/history/HisData2.h"

namespace QuoteStore {

void TCodeHisDataInfo::InitData()
{
    fileIndex_ = 0;
    fileLastDate_ = 0;
    needSaveToFile_ = false;
    haveLoadAllData_ = false;
    isTheFirstLoad_ = true;
    isNewCode_ = false;
}

}  // namespace QuoteStore
