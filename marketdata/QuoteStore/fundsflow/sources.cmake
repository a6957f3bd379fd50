# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    fundsflow/FundsFlowFeed.cpp
    fundsflow/FundsFlowFeed.h
    fundsflow/FundsFlowRecords.h
    fundsflow/FundsFlowReplies.cpp
    fundsflow/FundsFlowReplies.h
    fundsflow/FundsFlowStore.cpp
    fundsflow/FundsFlowStore.h
    fundsflow/ModuleFundsFlow.cpp
)
list(APPEND QUOTESTORE_TESTS
    tests/fundsflow/FundsFlowFeedTest.cpp
    tests/fundsflow/FundsFlowLiveTest.cpp
    tests/fundsflow/FundsFlowStoreTest.cpp
)
