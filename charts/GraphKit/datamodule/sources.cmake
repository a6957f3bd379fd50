# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  datamodule/DefineManager.cpp
  datamodule/MinuteGraphDM.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/datamodule/DefineManagerTest.cpp
  tests/datamodule/MinuteGraphDMTest.cpp)
