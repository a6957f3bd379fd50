# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricepanel/PanelFeed.cpp
  pricepanel/TabSlots.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricepanel/PanelFeedTest.cpp
  tests/pricepanel/TabSlotsTest.cpp
  tests/pricepanel/FormDifferencesTest.cpp)
