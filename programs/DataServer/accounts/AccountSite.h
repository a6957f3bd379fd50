#pragma once

#include "dataserver_export.h"

#include "DataServer/accounts/AccountRequests.h"
#include "DataServer/accounts/SiteTickets.h"

namespace dataserver {

class DataServer;
struct ServerConfig;

// The simulated account site and the maker's other sites: the tickets of its
// external-account login pages (which the login service redeems), its
// sign-up and password-reset messages, its pages on the HTTP port, the
// documents under "QWGG\" and the skin archives.
class DATASERVER_EXPORT AccountSite {
public:
    explicit AccountSite(const ServerConfig& config);

    SiteTickets& tickets() { return tickets_; }
    // Registers the messages, pages and files with the server.
    void serve(DataServer& server);

private:
    const ServerConfig& config_;
    SiteTickets tickets_;
    AccountRequests requests_;
};

}  // namespace dataserver
