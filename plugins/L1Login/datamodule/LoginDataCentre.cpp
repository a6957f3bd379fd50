/*
 * Passes the login sequence's requests on to QuoteStore. SetProxy and RequestInit look its global
 * up on each call, so the login also works without it.
 */
#include "L1Login/datamodule/LoginDataCentre.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/startup/DataInitRolesDM.h"

namespace L1Login {
namespace {

class TQuoteStoreDataCentre : public ILoginDataCentre {
public:
    bool SetProxy() override
    {
        const auto module = QuoteStore::QuoteStore5.get();
        // A missing module counts as success, since there is no proxy to set up and the login
        // should go on.
        return !module || module->SetQPLProxy();
    }

    void RunBaseInit() override { QuoteStore::RunLoginBaseInit(); }

    void RequestInit() override
    {
        if (const auto module = QuoteStore::QuoteStore5.get())
            module->RequestQplInit();
    }
};

}  // namespace

std::shared_ptr<ILoginDataCentre> MakeQuoteStoreDataCentre()
{
    return std::make_shared<TQuoteStoreDataCentre>();
}

}  // namespace L1Login
