# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    userlists/UserStockListServices.cpp
    userlists/UserStockLists.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/UserStockListServicesTest.cpp
)
