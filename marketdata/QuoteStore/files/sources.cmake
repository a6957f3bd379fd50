# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  files/FileLockManage.cpp
  files/HisFileNames.cpp
  files/HisFiles.cpp
  files/LocalData.cpp
  files/LocatDBOper.cpp
  files/LocatDBOperFiles.cpp
  files/QuoteStoreHisFiles.cpp
  files/SortData.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/files/FileLockManageTest.cpp
  tests/files/HisFileNamesTest.cpp
  tests/files/HisFilesTest.cpp
  tests/files/LocalDataTest.cpp
  tests/files/LocatDBOperFilesTest.cpp
  tests/files/LocatDBOperTableTest.cpp
  tests/files/QuoteStoreHisFilesTest.cpp
  tests/files/SortDataTest.cpp)
