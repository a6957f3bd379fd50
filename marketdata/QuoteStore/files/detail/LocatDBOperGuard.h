#pragma once

#include "QuoteStore/module/detail/StoreNames.h"

#include "ZorPlugInterface/contract/Guard.h"

#include <QString>

#include <utility>

namespace QuoteStore {

// Runs body as a routine of the local-database unit, which logs its error and
// answers fallback.
template <typename Body, typename Result = bool>
Result locatDBOperGuarded(const QString& routine, Body&& body, Result fallback = false)
{
    return ZorPlugInterface::Guarded(storePackage(), QStringLiteral("LocatDBOperUnit"), routine,
                                     std::forward<Body>(body), fallback);
}

}  // namespace QuoteStore
