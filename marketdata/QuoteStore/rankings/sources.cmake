# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    rankings/IndustryIndex.h
    rankings/ModuleRankings.cpp
    rankings/RankingFeed.cpp
    rankings/detail/RankingFeed.h
    rankings/RankingReplies.cpp
    rankings/detail/RankingReplies.h
)
list(APPEND QUOTESTORE_TESTS
    tests/rankings/RankingFeedTest.cpp
    tests/rankings/RankingLiveTest.cpp
    tests/rankings/RankingRepliesTest.cpp
)
