# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    flowdetail/CommandPacer.cpp
    flowdetail/detail/CommandPacer.h
    flowdetail/FlowDetailFeed.cpp
    flowdetail/FlowDetailFeed.h
    flowdetail/FlowDetailPages.cpp
    flowdetail/detail/FlowDetailPages.h
    flowdetail/FlowDetailReplies.cpp
    flowdetail/detail/FlowDetailReplies.h
    flowdetail/ModuleFlowDetail.cpp
)
list(APPEND QUOTESTORE_TESTS
    tests/flowdetail/CommandPacerTest.cpp
    tests/flowdetail/FlowDetailFeedTest.cpp
    tests/flowdetail/FlowDetailLiveTest.cpp
    tests/flowdetail/FlowDetailPagesTest.cpp
    tests/flowdetail/FlowDetailRepliesTest.cpp
)
