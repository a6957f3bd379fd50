# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    newsfiles/NewsFiles.cpp
    newsfiles/NewsLists.cpp
    newsfiles/NewsText.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/NewsFilesTest.cpp
)
