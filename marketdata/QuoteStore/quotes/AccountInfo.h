#pragma once

// The financial data of a stock. For now it carries only the earnings per
// share that the stock object forwards to it.

#include "QuoteStore_export.h"

#include <atomic>

namespace QuoteStore {

class QUOTESTORE_EXPORT TAccountInfo {
public:
    void SetEPS(double value) { eps_ = value; }
    double GetEPS() const { return eps_; }

private:
    std::atomic<double> eps_{0};
};

}  // namespace QuoteStore
