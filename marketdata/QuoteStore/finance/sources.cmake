# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    finance/AccountData.h
    finance/AccountFeed.cpp
    finance/AccountFeed.h
    finance/AccountInfo.cpp
    finance/AccountInfo.h
    finance/AccountLoader.cpp
    finance/AccountLoader.h
    finance/AccountText.h
    finance/LocalCopy.cpp
    finance/LocalCopy.h
    finance/ModuleAccounts.cpp
)
list(APPEND QUOTESTORE_TESTS
    tests/finance/AccountFeedTest.cpp
    tests/finance/AccountInfoTest.cpp
    tests/finance/AccountLiveTest.cpp
    tests/finance/AccountLoaderTest.cpp
)
