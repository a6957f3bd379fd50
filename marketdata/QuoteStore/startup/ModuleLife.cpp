/*
 * Construction gives the module today's China date, has it load its HL file and then replaces the
 * start stamp in the user database. Posted messages reach the module later, from the event loop of
 * the thread that owns the window object.
 */
#include "QuoteStore/startup/detail/ModuleLife.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ChinaClock.h"

namespace QuoteStore {

TModuleLife::TModuleLife(TQuoteStore& module)
    : module_(module)
{
    module_.SetServerCurrDate(classlib::chinaNow().toString(QStringLiteral("yyyy-MM-dd")));
    module_.LoadHLFile();
    StampCreation();
}

TModuleLife::~TModuleLife() = default;

void TModuleLife::Post(int message)
{
    // Queued even when called on the window's own thread, so WndProc does not run inside Post;
    // calls still pending when window_ is destroyed are dropped.
    QMetaObject::invokeMethod(&window_, [this, message] { module_.WndProc(message); }, Qt::QueuedConnection);
}

// Other programs of the suite read when the terminal last started.
void TModuleLife::StampCreation()
{
    const QDateTime now = classlib::chinaNow();
    const auto database = ZorPlugInterface::UserDataServices.get();
    if (!database)
        return;
    try {
        const auto session = database->GetFreeDataProc();
        session->StartTran();
        try {
            // Delete and insert share one transaction, so a failed insert brings the old row back.
            session->InExecSQL(QStringLiteral("delete from ALG_SERVERDATE"), {});
            session->InExecSQL(QStringLiteral("Insert into ALG_SERVERDATE(CURDATE,CURTIME) values(?, ?)"),
                               {now.toString(QStringLiteral("yyyy-MM-dd")), now.toString(QStringLiteral("hh:mm:ss"))});
            session->CommitTran();
        } catch (...) {
            session->RollbackTran();
            throw;
        }
    } catch (const std::exception& error) {
        ZorPlugInterface::ReportGuardedError(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                             QStringLiteral("DataModuleCreate"), QString::fromUtf8(error.what()));
    }
}

}  // namespace QuoteStore
