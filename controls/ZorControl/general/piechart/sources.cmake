# Sources and tests of this area, relative to the library folder.
list(APPEND ZORCONTROL_SOURCES
    general/piechart/QMXGraph.cpp
    general/piechart/detail/QMXGraph.h
    general/piechart/ZORPieCaption.cpp
    general/piechart/detail/ZORPieCaption.h
    general/piechart/ZorChartDatas.cpp
    general/piechart/detail/ZorChartDatas.h
    general/piechart/ZorChartSimpleBase.cpp
    general/piechart/detail/ZorChartSimpleBase.h
    general/piechart/ZorPieChart3D.cpp
    general/piechart/Pie3D.cpp
    general/piechart/Pie3D.h
    general/piechart/detail/ZorPieChart3D.h
)
list(APPEND ZORCONTROL_TESTS
    tests/general/piechart/ZorChartDatasTest.cpp
    tests/general/piechart/ZorPieChart3DTest.cpp
    tests/general/piechart/ZORPieCaptionTest.cpp
)
