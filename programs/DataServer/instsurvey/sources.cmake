# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    instsurvey/InstitutionBook.cpp
    instsurvey/InstSurveyFiles.cpp
)
target_sources(dataserver_tests PRIVATE
    tests/InstSurveyFilesTest.cpp
)
