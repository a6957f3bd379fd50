/*
 * Builds the level-2 store: the level-1 base first, since both level-2 parts refer to it or its
 * locks.
 */
#include "L2QuoteStore/files/L2LocatDBOper.h"

namespace L2QuoteStore {

ZorPlugInterface::ServiceVariable<TL2LocatDBOper> FL2LocatDB;

TL2LocatDBOper::TL2LocatDBOper(std::shared_ptr<QuoteStore::IHisFileSecurities> securities)
    : QuoteStore::TLocatDBOper(securities), FL2Files(std::move(securities), FileLocks()), FL2Tables(*this)
{
}

}  // namespace L2QuoteStore
