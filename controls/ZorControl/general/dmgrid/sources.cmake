# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/dmgrid/DMDrawGrid.cpp
    general/dmgrid/DMDrawGrid.h
    general/dmgrid/DMGridCommon.cpp
    general/dmgrid/detail/DMGridCommon.h
    general/dmgrid/DMGridHeader.cpp
    general/dmgrid/DMGridHeader.h
    general/dmgrid/DMTreeList.cpp
    general/dmgrid/detail/DMTreeList.h
    general/dmgrid/DMTreeModel.cpp
    general/dmgrid/detail/DMTreeModel.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/dmgrid/DMDrawGridTest.cpp
    tests/general/dmgrid/DMGridHeaderTest.cpp
    tests/general/dmgrid/DMGridTestSupport.h
    tests/general/dmgrid/DMTreeListTest.cpp
)
