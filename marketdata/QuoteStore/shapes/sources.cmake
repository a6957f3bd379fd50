# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    shapes/detail/ShapeData.h
    shapes/ModuleShapes.cpp
    shapes/SavedShapes.cpp
    shapes/detail/SavedShapes.h
    shapes/ShapeSearchLists.cpp
    shapes/detail/ShapeSearchLists.h
    shapes/ShapeStreams.cpp
    shapes/detail/ShapeStreams.h
    shapes/ShapeTable.cpp
    shapes/detail/ShapeTable.h
    shapes/TextLines.cpp
    shapes/detail/TextLines.h
)
list(APPEND QUOTESTORE_TESTS
    tests/shapes/ShapeDataTest.cpp
    tests/shapes/TextLinesTest.cpp
)
