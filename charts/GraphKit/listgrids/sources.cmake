# Sources and tests of this area, relative to the library folder.
list(APPEND GRAPHKIT_SOURCES
  listgrids/GroupMenu.cpp
  listgrids/IndustryBoards.cpp
  listgrids/LineKeyIndex.cpp
  listgrids/ListGridBase.cpp
  listgrids/QuoteTexts.cpp
  listgrids/SGridBlockStock.cpp
  listgrids/SGridIndustIdx.cpp
  listgrids/SGridRelationBid.cpp
  listgrids/SectorGridBase.cpp
  listgrids/SortArrows.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/listgrids/LineKeyIndexTest.cpp
  tests/listgrids/RelationBidTest.cpp
  tests/listgrids/SectorGridTest.cpp)
