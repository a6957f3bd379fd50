# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  startup/CshForm.cpp
  startup/CshSrvThread.cpp
  startup/DataInitRolesDM.cpp
  startup/InitRequests.cpp
  startup/ModuleLife.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/startup/CshSrvThreadTest.cpp
  tests/startup/DataInitRolesDMTest.cpp
  tests/startup/InitRequestsTest.cpp
  tests/startup/ModuleInitTest.cpp
  tests/startup/ModuleLifeTest.cpp
  tests/startup/StartupLiveTest.cpp)
