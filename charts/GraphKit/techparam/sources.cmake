# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  techparam/ChartParamSet.cpp
  techparam/TechGetPara.cpp
  techparam/TechParam.cpp
  techparam/detail/TechParamFile.cpp
  techparam/detail/TechParamTables.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/techparam/TechParamTest.cpp)
