# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    guidefiles/MarketGuideFiles.cpp
    guidefiles/MarketTexts.cpp
    guidefiles/ShareCapitalFiles.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/MarketGuideFilesTest.cpp
)
