# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    fundsflow/FundsFlowFeed.cpp
    fundsflow/detail/FundsFlowFeed.h
    fundsflow/detail/FundsFlowRecords.h
    fundsflow/FundsFlowReplies.cpp
    fundsflow/detail/FundsFlowReplies.h
    fundsflow/FundsFlowStore.cpp
    fundsflow/detail/FundsFlowStore.h
    fundsflow/ModuleFundsFlow.cpp
)
list(APPEND QUOTESTORE_TESTS
    tests/fundsflow/FundsFlowFeedTest.cpp
    tests/fundsflow/FundsFlowLiveTest.cpp
    tests/fundsflow/FundsFlowStoreTest.cpp
)
