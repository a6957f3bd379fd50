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
        return !module || module->SetQPLProxy();
    }

    void RunBaseInit() override
    {
        const auto requests = QuoteStore::DataInitRolesDM.get();
        if (!requests)
            return;
        requests->PushNoticeToList(QuoteStore::BaseInitRequest);
        // A time-out is the data centre's to log; the login goes on either way.
        requests->WaitBaseCshFinished(BaseInitPatienceMs);
    }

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
