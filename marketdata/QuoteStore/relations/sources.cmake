# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    relations/CodeRelaDM.cpp
    relations/detail/CodeRelaDM.h
    relations/ModuleRelations.cpp
    relations/StockRelaFeed.cpp
    relations/detail/StockRelaFeed.h
    relations/detail/StockRelaMerge.h
)
list(APPEND QUOTESTORE_TESTS
    tests/relations/CodeRelationsTest.cpp
    tests/relations/StockRelaLiveTest.cpp
    tests/relations/StockRelaRowTest.cpp
)
