# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricepanel/PanelColors.cpp
  pricepanel/PanelFeed.cpp
  pricepanel/PanelText.cpp
  pricepanel/TabSlots.cpp
  pricepanel/L2QuoteTable.cpp
  pricepanel/Distribution.cpp
  pricepanel/NotAvailable.cpp
  pricepanel/ShortLines.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricepanel/PanelFeedTest.cpp
  tests/pricepanel/TabSlotsTest.cpp
  tests/pricepanel/FormDifferencesTest.cpp
  tests/pricepanel/L2QuoteTableTest.cpp
  tests/pricepanel/DistributionTest.cpp
  tests/pricepanel/ShortLinesTest.cpp)
