# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  quotes/BaseData.cpp
  quotes/IndexData.cpp
  quotes/MinuteData.cpp
  quotes/QuoteContext.cpp
  quotes/SessionClock.cpp
  quotes/StockData.cpp)
list(APPEND QUOTESTORE_TESTS)
