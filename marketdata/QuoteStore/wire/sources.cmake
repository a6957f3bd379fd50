# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  wire/DataRoles.cpp
  wire/ModuleBuilders.cpp
  wire/ParamBuilders.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/support/LiveMarket.cpp
  tests/wire/LiveMarketTest.cpp)
