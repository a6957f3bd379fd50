# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricepanel/PanelColors.cpp
  pricepanel/PanelFeed.cpp
  pricepanel/PanelTabArea.cpp
  pricepanel/PanelText.cpp
  pricepanel/TabSlots.cpp
  pricepanel/DealList.cpp
  pricepanel/IndexMinutes.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricepanel/PanelFeedTest.cpp
  tests/pricepanel/PanelTextTest.cpp
  tests/pricepanel/TabSlotsTest.cpp
  tests/pricepanel/FormDifferencesTest.cpp
  tests/pricepanel/DealListTest.cpp
  tests/pricepanel/IndexMinutesTest.cpp)
