# Sources and tests of this area, relative to the library folder.
list(APPEND SECTORQUOTES_SOURCES
  datamodule/BoardRequests.cpp
  datamodule/StoreDataCentres.cpp
  datamodule/SectorQuotesDM.cpp)
list(APPEND SECTORQUOTES_TESTS
  tests/datamodule/BoardRequestsTest.cpp
  tests/datamodule/StoreDataCentresTest.cpp
  tests/datamodule/SectorQuotesDMTest.cpp)
