# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    markets/ModuleMarkets.cpp
    markets/MultiMarketFeed.cpp
    markets/detail/MultiMarketFeed.h
    markets/MultiMarketFiles.cpp
    markets/detail/MultiMarketFiles.h
    markets/MultiMarketPackets.cpp
    markets/detail/MultiMarketPackets.h
)
list(APPEND QUOTESTORE_TESTS
    tests/markets/MultiMarketFilesTest.cpp
    tests/markets/MultiMarketLiveTest.cpp
    tests/markets/MultiMarketPacketsTest.cpp
)
