# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    ratingfiles/StockRatingFiles.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/StockRatingFilesTest.cpp
)
