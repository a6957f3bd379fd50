# Sources and tests of this area, relative to the library folder.
list(APPEND INTRADAYCHARTL2_SOURCES layout/LayoutGeometry.cpp layout/ChartLayout.cpp)
list(APPEND INTRADAYCHARTL2_TESTS tests/layout/LayoutGeometryTest.cpp tests/layout/ChartLayoutTest.cpp)
