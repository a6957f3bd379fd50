# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  misctabs/MiscTabLayout.cpp
  misctabs/TabList.cpp
  misctabs/ylScroller.cpp
  misctabs/MiscTabs.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/misctabs/MiscTabLayoutTest.cpp
  tests/misctabs/ylScrollerTest.cpp
  tests/misctabs/MiscTabsTest.cpp)
