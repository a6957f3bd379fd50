# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    historyfeed/HistoryFeed.cpp
    historyfeed/detail/HistoryFeed.h
    historyfeed/HistoryParams.cpp
    historyfeed/detail/HistoryParams.h
    historyfeed/HistoryReplies.cpp
    historyfeed/detail/HistoryReplies.h
    historyfeed/HistoryRequests.cpp
    historyfeed/detail/HistoryRequests.h
    historyfeed/HistoryRoles.cpp
    historyfeed/detail/HistoryRoles.h
    historyfeed/ModuleHistoryFeed.cpp
)
list(APPEND QUOTESTORE_TESTS
    tests/historyfeed/HistoryFeedLiveTest.cpp
    tests/historyfeed/HistoryFeedTest.cpp
    tests/historyfeed/HistoryParamsTest.cpp
    tests/historyfeed/HistoryRepliesTest.cpp
    tests/historyfeed/HistoryRequestsTest.cpp
)
