# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    historyfeed/HistoryFeed.cpp
    historyfeed/HistoryFeed.h
    historyfeed/HistoryParams.cpp
    historyfeed/HistoryParams.h
    historyfeed/HistoryReplies.cpp
    historyfeed/HistoryReplies.h
    historyfeed/HistoryRequests.cpp
    historyfeed/HistoryRequests.h
    historyfeed/HistoryRoles.cpp
    historyfeed/HistoryRoles.h
    historyfeed/ModuleHistoryFeed.cpp
)
list(APPEND QUOTESTORE_TESTS
    tests/historyfeed/HistoryFeedLiveTest.cpp
    tests/historyfeed/HistoryFeedTest.cpp
    tests/historyfeed/HistoryParamsTest.cpp
    tests/historyfeed/HistoryRepliesTest.cpp
    tests/historyfeed/HistoryRequestsTest.cpp
)
