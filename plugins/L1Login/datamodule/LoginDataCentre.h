#pragma once

#include <memory>

namespace L1Login {

// What the login sequence asks of the data centre.
class ILoginDataCentre {
public:
    virtual ~ILoginDataCentre() = default;
    // False only when the data centre exists and could not set up its proxy.
    virtual bool SetProxy() = 0;
    // Asks for the base initialisation and waits for it, events flowing, at
    // most four minutes; nothing without the data centre.
    virtual void RunBaseInit() = 0;
    // Subscribes to the servers' initialisation; nothing without the data centre.
    virtual void RequestInit() = 0;
};

// The data centre QuoteStore, reached through its globals.
std::shared_ptr<ILoginDataCentre> MakeQuoteStoreDataCentre();

}  // namespace L1Login
