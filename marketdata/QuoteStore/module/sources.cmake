# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  module/CodeClassification.cpp
  module/CodeNavigation.cpp
  module/HisSaveQueue.cpp
  module/LocalQueries.cpp
  module/ModuleClock.cpp
  module/ModuleInit.cpp
  module/ModuleQuanData.cpp
  module/ModuleSortData.cpp
  module/QuoteStore.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/module/CodeServicesTest.cpp
  tests/module/CodeTablesTest.cpp
  tests/module/HisSaveQueueTest.cpp
  tests/module/ModuleQuanDataTest.cpp
  tests/module/ModuleSortDataTest.cpp
  tests/module/NavigationTest.cpp)
