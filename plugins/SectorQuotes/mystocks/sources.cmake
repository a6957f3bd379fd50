# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  mystocks/MyStockCommands.cpp
  mystocks/MyStockListFetch.cpp
  mystocks/MyStockServices.cpp
  mystocks/QuoteContextMenus.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/mystocks/MyStockCommandsTest.cpp
  tests/mystocks/QuoteContextMenusTest.cpp
  tests/mystocks/StoreMyStockServicesTest.cpp)
