# Sources and tests of this service area, relative to the server's folder.
target_sources(dataserver PRIVATE
    l2quotes/Level2QuoteFields.cpp
    l2quotes/Level2QuoteFields.h
    l2quotes/Level2QuoteServices.cpp
    l2quotes/Level2QuoteServices.h
    market/level2/DayNames.cpp
    market/level2/DayNames.h
    market/level2/Level2Book.cpp
    market/level2/Level2Book.h
    market/level2/Level2Quotes.cpp
    market/level2/Level2Quotes.h
)
target_sources(dataserver_tests PRIVATE
    tests/Level2QuotesTest.cpp
    tests/Level2QuoteServicesTest.cpp
)
