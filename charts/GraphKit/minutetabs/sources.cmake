# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  minutetabs/MinuteTabServices.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/minutetabs/MinuteTabServicesTest.cpp)
