# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  rangestat/AreaStatFigures.cpp
  rangestat/AreaStatWindow.cpp
  rangestat/BaseFly.cpp
  rangestat/RangeStat.cpp
  rangestat/ScopeAggrFly.cpp
  rangestat/ScopeSelection.cpp
)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/rangestat/AreaStatFiguresTest.cpp
  tests/rangestat/AreaStatWindowTest.cpp
  tests/rangestat/BaseFlyTest.cpp
  tests/rangestat/RangeStatTest.cpp
  tests/rangestat/ScopeAggrFlyTest.cpp
  tests/rangestat/ScopeSelectionTest.cpp
)
