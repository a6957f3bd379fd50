# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    rankings/IndustryIndex.h
    rankings/ModuleRankings.cpp
    rankings/RankingFeed.cpp
    rankings/RankingFeed.h
    rankings/RankingReplies.cpp
    rankings/RankingReplies.h
)
list(APPEND QUOTESTORE_TESTS
    tests/rankings/RankingFeedTest.cpp
    tests/rankings/RankingLiveTest.cpp
    tests/rankings/RankingRepliesTest.cpp
)
