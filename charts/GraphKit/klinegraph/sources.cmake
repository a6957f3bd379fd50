# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  klinegraph/KLineNames.cpp
  klinegraph/KLineColors.cpp
  klinegraph/GraphHistory.cpp
  klinegraph/GraphHistoryData.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/klinegraph/GraphHistoryLayoutTest.cpp
  tests/klinegraph/GraphHistoryDataTest.cpp)
