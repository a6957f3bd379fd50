# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  techinstance/BaseTech.cpp
  techinstance/TechWarmUp.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/techinstance/BaseTechTest.cpp)
