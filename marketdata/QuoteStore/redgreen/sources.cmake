# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    redgreen/ModuleRedGreen.cpp
    redgreen/RedGreenFeed.cpp
    redgreen/detail/RedGreenFeed.h
)
list(APPEND QUOTESTORE_TESTS
    tests/redgreen/RedGreenLiveTest.cpp
    tests/redgreen/RedGreenMarkersTest.cpp
)
