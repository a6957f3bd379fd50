#pragma once

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/files/L2HisFileStore.h"
#include "L2QuoteStore/files/L2HisTableStore.h"

#include "QuoteStore/files/LocatDBOper.h"

#include "ZorPlugInterface/contract/ServiceVariable.h"

#include <memory>

namespace L2QuoteStore {

// The local store of the level-2 data centre: the level-1 store, whose
// history files and lock manager it shares, with the level-2 history files
// and tables.
class L2QUOTESTORE_EXPORT TL2LocatDBOper : public QuoteStore::TLocatDBOper {
public:
    explicit TL2LocatDBOper(std::shared_ptr<QuoteStore::IHisFileSecurities> securities = nullptr);

    TL2HisFileStore& L2Files() { return FL2Files; }
    TL2HisTableStore& L2Tables() { return FL2Tables; }

private:
    TL2HisFileStore FL2Files;
    TL2HisTableStore FL2Tables;
};

// The one level-2 store; the level-2 module also installs it as FLocatDB.
extern L2QUOTESTORE_EXPORT ZorPlugInterface::ServiceVariable<TL2LocatDBOper> FL2LocatDB;

}  // namespace L2QuoteStore
