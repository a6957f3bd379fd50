# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES
  drawtool/DrawLineTool.cpp
)
list(APPEND INTRADAYCHARTL2_TESTS
  tests/drawtool/DrawLineToolTest.cpp
)
