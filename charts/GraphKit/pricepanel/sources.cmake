# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  pricepanel/Finance.cpp
  pricepanel/Header.cpp
  pricepanel/Notice.cpp
  pricepanel/PanelColors.cpp
  pricepanel/PanelFeed.cpp
  pricepanel/PanelTabArea.cpp
  pricepanel/PanelText.cpp
  pricepanel/TabSlots.cpp
  pricepanel/DealList.cpp
  pricepanel/IndexMinutes.cpp
  pricepanel/Levels.cpp
  pricepanel/L1Tables.cpp
  pricepanel/TabStrip.cpp
  pricepanel/L2QuoteTable.cpp
  pricepanel/Distribution.cpp
  pricepanel/NotAvailable.cpp
  pricepanel/ShortLines.cpp
  pricepanel/TabContent.cpp
  pricepanel/PanelHeader.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/pricepanel/PanelFeedTest.cpp
  tests/pricepanel/PanelTextTest.cpp
  tests/pricepanel/TabSlotsTest.cpp
  tests/pricepanel/FormDifferencesTest.cpp
  tests/pricepanel/DealListTest.cpp
  tests/pricepanel/IndexMinutesTest.cpp
  tests/pricepanel/FinanceTest.cpp
  tests/pricepanel/HeaderTest.cpp
  tests/pricepanel/NoticeTest.cpp
  tests/pricepanel/LevelsTest.cpp
  tests/pricepanel/L1TablesTest.cpp
  tests/pricepanel/TabStripTest.cpp
  tests/pricepanel/L2QuoteTableTest.cpp
  tests/pricepanel/DistributionTest.cpp
  tests/pricepanel/ShortLinesTest.cpp
  tests/pricepanel/TabContentTest.cpp)
