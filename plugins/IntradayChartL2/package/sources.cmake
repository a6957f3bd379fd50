# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  package/ChartUnitStartup.cpp
  package/ChartWindow.cpp
  package/FlyWindowAddress.cpp
  package/HistoryGraphL2AddressItem.cpp
  package/IntradayChartL2AddressItem.cpp
  package/KeyCodes.cpp
  package/PageItems.cpp
  package/PageSwitch.cpp
  package/PlugInEntry.cpp
  package/ShortLineRoles.cpp
  package/detail/PageSteps.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/package/ChartUnitStartupTest.cpp
  tests/package/PlugInEntryTest.cpp
  tests/package/KeyCodesTest.cpp
  tests/package/IntradayPageTest.cpp
  tests/package/KLinePageTest.cpp)
# The chart pages in the terminal, against the in-process data server.
list(APPEND INTRADAYCHARTL2_LIVE_TESTS
  tests/live/LiveChartTest.cpp)
