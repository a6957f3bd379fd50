# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    l2stats/Level2Fields.cpp
    l2stats/Level2Fields.h
    l2stats/Level2HistoryService.cpp
    l2stats/Level2HistoryService.h
    l2stats/Level2MinuteService.cpp
    l2stats/Level2MinuteService.h
    l2stats/Level2StatisticsServices.cpp
    l2stats/Level2StatisticsServices.h
    market/level2/Level2Figures.cpp
    market/level2/Level2Figures.h
)
target_sources(dataserver_tests PRIVATE
    tests/Level2FiguresTest.cpp
    tests/Level2StatisticsServicesTest.cpp
)
