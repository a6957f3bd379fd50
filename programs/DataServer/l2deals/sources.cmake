# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    l2deals/Level2DealServices.cpp
    l2deals/Level2DealServices.h
    l2deals/ShortLineService.cpp
    l2deals/ShortLineService.h
    market/level2/Level2Ticks.cpp
    market/level2/Level2Ticks.h
    market/level2/ShortLineSignals.cpp
    market/level2/ShortLineSignals.h
)
target_sources(dataserver_tests PRIVATE
    tests/Level2DealServicesTest.cpp
    tests/Level2TicksTest.cpp
    tests/ShortLineServiceTest.cpp
    tests/ShortLineSignalsTest.cpp
)
