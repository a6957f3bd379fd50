# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    boardfiles/BoardFiles.cpp
    boardfiles/BoardFiles.h
    boardfiles/NavigationFiles.cpp
    boardfiles/NavigationFiles.h
    boardfiles/OtherBoards.cpp
    boardfiles/OtherBoards.h
)
target_sources(dataserver_tests PRIVATE
    tests/BoardFilesTest.cpp
    tests/NavigationFilesTest.cpp
)
