# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    l2rankings/Level2RankingService.cpp
    l2rankings/Level2RankingService.h
    market/level2/Level2Rankings.cpp
    market/level2/Level2Rankings.h
)
target_sources(dataserver_tests PRIVATE
    tests/Level2RankingServiceTest.cpp
    tests/Level2RankingsTest.cpp
)
