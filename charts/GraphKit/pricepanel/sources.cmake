# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricepanel/PanelColors.cpp
  pricepanel/PanelFeed.cpp
  pricepanel/PanelText.cpp
  pricepanel/TabSlots.cpp
  pricepanel/Levels.cpp
  pricepanel/L1Tables.cpp
  pricepanel/TabStrip.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricepanel/PanelFeedTest.cpp
  tests/pricepanel/PanelTextTest.cpp
  tests/pricepanel/TabSlotsTest.cpp
  tests/pricepanel/FormDifferencesTest.cpp
  tests/pricepanel/LevelsTest.cpp
  tests/pricepanel/L1TablesTest.cpp
  tests/pricepanel/TabStripTest.cpp)
