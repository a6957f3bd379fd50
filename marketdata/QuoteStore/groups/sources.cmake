# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    groups/detail/UserGroups.h
    groups/GroupLines.cpp
    groups/GroupLines.h
    groups/ModuleGroups.cpp
    groups/MyStockFeed.cpp
    groups/detail/MyStockFeed.h
    groups/StockGroup.cpp
    groups/StockGroup.h
)
list(APPEND QUOTESTORE_TESTS
    tests/groups/StockGroupTest.cpp
    tests/groups/MyStockLiveTest.cpp
)
