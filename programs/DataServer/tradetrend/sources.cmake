# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    tradetrend/TradeTrendService.cpp
    tradetrend/TradeTrendSignals.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/TradeTrendServiceTest.cpp
)
