# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/grids/HeadBoundGrid.cpp
    general/grids/detail/HeadBoundGrid.h
    general/grids/HeadGrid.cpp
    general/grids/detail/HeadGrid.h
    general/grids/HeadGridEh.cpp
    general/grids/detail/HeadGridEh.h
    general/grids/StringGridEh.cpp
    general/grids/detail/StringGridEh.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/grids/HeadGridTest.cpp
    tests/general/grids/HeadGridEhTest.cpp
    tests/general/grids/StringGridEhTest.cpp
)
