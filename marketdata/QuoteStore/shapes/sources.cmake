# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
    shapes/ShapeData.h
    shapes/ModuleShapes.cpp
    shapes/SavedShapes.cpp
    shapes/SavedShapes.h
    shapes/ShapeSearchLists.cpp
    shapes/ShapeSearchLists.h
    shapes/ShapeStreams.cpp
    shapes/ShapeStreams.h
    shapes/ShapeTable.cpp
    shapes/ShapeTable.h
    shapes/TextLines.cpp
    shapes/TextLines.h
)
list(APPEND QUOTESTORE_TESTS
    tests/shapes/ShapeDataTest.cpp
    tests/shapes/TextLinesTest.cpp
)
