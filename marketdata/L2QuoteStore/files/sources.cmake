# Sources and tests of this area, relative to the library folder.
list(APPEND L2QUOTESTORE_SOURCES
  files/L2HisFileNames.cpp
  files/L2HisFiles.cpp
  files/L2HisFileStore.cpp
  files/L2HisTableStore.cpp
  files/L2LocatDBOper.cpp)
list(APPEND L2QUOTESTORE_TESTS
  tests/files/L2RecordsTest.cpp
  tests/files/L2HisFileStoreTest.cpp
  tests/files/L2HisTableStoreTest.cpp)
