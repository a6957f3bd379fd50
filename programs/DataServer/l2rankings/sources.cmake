# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    market/level2/Level2Rankings.cpp
    market/level2/Level2Rankings.h
)
target_sources(dataserver_tests PRIVATE
    tests/Level2RankingsTest.cpp
)
