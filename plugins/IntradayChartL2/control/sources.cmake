# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  control/State.cpp
  control/ControlCenter.cpp
  control/RequestTerms.cpp)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/control/ControlCenterTest.cpp)
