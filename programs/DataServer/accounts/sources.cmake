# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    accounts/AccountRequests.cpp
    accounts/AccountSite.cpp
    accounts/AdvertisingPages.cpp
    accounts/ExternalLoginPages.cpp
    accounts/QwggDocuments.cpp
    accounts/ServicePages.cpp
    accounts/SitePage.cpp
    accounts/SiteTickets.cpp
    accounts/SkinArchives.cpp
    accounts/StoredZip.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/AccountRequestsTest.cpp
    tests/SitePagesTest.cpp
    tests/SiteFilesTest.cpp
)
