# Sources and tests of this area, relative to the library folder.
# The fast series steps compile alone: their AVX2 region (#pragma GCC target)
# stays out of the batches.
set_source_files_properties(techengine/FastSeriesSteps.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
list(APPEND GRAPHKIT_SOURCES
  techengine/FastSeriesSteps.cpp
  techengine/SeriesRoutines.cpp
  techengine/StaticTechCalcEngine.cpp
  techengine/TechDispatch.cpp
  techengine/TechEngineFactory.cpp
  techengine/TechMarkers.cpp
  techengine/TechValueFields.cpp
  techengine/indicators/AverageIndicators.cpp
  techengine/indicators/BandIndicators.cpp
  techengine/indicators/OscillatorIndicators.cpp
  techengine/indicators/VolumeIndicators.cpp
  techengine/indicators/Level2Indicators.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/techengine/SeriesRoutinesTest.cpp
  tests/techengine/TechDispatchTest.cpp
  tests/techengine/TechEngineTest.cpp
  tests/techengine/TechMarkersTest.cpp)
