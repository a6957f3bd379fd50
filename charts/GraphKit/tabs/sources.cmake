# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  tabs/CompositeTabs.cpp
  tabs/TabParam.cpp
  tabs/TabScroller.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/tabs/CompositeTabsTest.cpp)
