#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/files/LocatDBOper.h"

namespace QuoteStore {

class TQuoteStore;

// The history files' view of the data module: the file state and the
// history container of a security's quote object (the index object for an index).
class QUOTESTORE_EXPORT TQuoteStoreHisFiles : public IHisFileSecurities {
public:
    explicit TQuoteStoreHisFiles(TQuoteStore& module) : FModule(module) {}

    THisDataInfoEX GetHisDataInfo(int codeNum, bool isIndex) override;
    void ChangeHisDataInfo(int codeNum, bool isIndex,
                           const std::function<void(THisDataInfoEX&)>& change) override;
    IHisData2Ptr GetHisData(int codeNum, bool isIndex) override;

private:
    TQuoteStore& FModule;
};

}  // namespace QuoteStore
