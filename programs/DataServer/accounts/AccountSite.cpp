/*
 * Joins the parts of the simulated account site and hooks them into the server: message handlers,
 * web pages and content files. The handlers registered here point back to this object, and the
 * advertising pages to its configuration, so both must outlive the server's use of them.
 */
#include "DataServer/accounts/AccountSite.h"

#include "DataServer/DataServer.h"
#include "DataServer/accounts/QwggDocuments.h"
#include "DataServer/accounts/SitePages.h"
#include "DataServer/accounts/SkinArchives.h"

namespace dataserver {

AccountSite::AccountSite(const ServerConfig& config)
    : config_(config), tickets_(config.accountSite.ticketLifetime), requests_(config)
{
}

void AccountSite::serve(DataServer& server)
{
    // Sign-up and reset come before a login too, from the login window.
    const auto answer = [&](const MessageKey& key, auto method) {
        // The handler copies the method pointer, as it runs long after this helper's locals are
        // gone.
        server.registerHandler(
            key.service, key.messageId,
            [this, method](Session& session, Request& request) { return (requests_.*method)(session, request); },
            Access::Anyone);
    };
    answer(AccountRequests::signUpKey(), &AccountRequests::signUp);
    answer(AccountRequests::advertisingSignUpKey(), &AccountRequests::signUp);
    answer(AccountRequests::resetKey(), &AccountRequests::reset);

    HttpPages& pages = server.httpPages();
    addExternalLoginPages(pages, tickets_);
    addAdvertisingPages(pages, config_.accountSite);
    addServicePages(pages);

    addQwggDocuments(server.contentFiles());
    addSkinFiles(server.contentFiles());
}

}  // namespace dataserver
