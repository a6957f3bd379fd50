# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  techtabs/TabEdges.cpp
  techtabs/TabList.cpp
  techtabs/TechIndexTabs.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/techtabs/TechIndexTabsTest.cpp)
