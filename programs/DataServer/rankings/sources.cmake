# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    rankings/IndustryFigures.cpp
    rankings/IndustryFigures.h
    rankings/RankingServices.cpp
    rankings/RankingServices.h
    rankings/SharedItemHolders.cpp
    rankings/SharedItemHolders.h
)
target_sources(dataserver_tests PRIVATE
    tests/RankingServicesTest.cpp
)
