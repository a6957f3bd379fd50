# Sources and tests of this area, relative to the library folder.
list(APPEND QUOTESTORE_SOURCES
  snapshots/GridRows.cpp
  snapshots/ModuleSnapshots.cpp
  snapshots/PaddedFormat.cpp
  snapshots/RankingFile.cpp
  snapshots/SnapshotFeed.cpp
  snapshots/SnapshotReply.cpp
  snapshots/SnapshotRequests.cpp)
list(APPEND QUOTESTORE_TESTS
  tests/snapshots/GridRowsTest.cpp
  tests/snapshots/RankingFileTest.cpp
  tests/snapshots/SnapshotFeedTest.cpp
  tests/snapshots/SnapshotLiveTest.cpp
  tests/snapshots/SnapshotReplyTest.cpp)
