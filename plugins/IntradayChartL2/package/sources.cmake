# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES package/PlugInEntry.cpp package/ChartUnitStartup.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/package/PlugInEntryTest.cpp tests/package/ChartUnitStartupTest.cpp)
