# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/dmgrid/DMDrawGrid.cpp
    general/dmgrid/DMDrawGrid.h
    general/dmgrid/DMGridCommon.cpp
    general/dmgrid/DMGridCommon.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/dmgrid/DMDrawGridTest.cpp
    tests/general/dmgrid/DMGridTestSupport.h
)
