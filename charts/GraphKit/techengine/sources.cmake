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
  techengine/indicators/IndicatorSteps.cpp
  techengine/indicators/BandIndicators.cpp
  techengine/indicators/OscillatorIndicators.cpp
  techengine/indicators/OscillatorLines.cpp
  techengine/indicators/VolumeIndicators.cpp
  techengine/indicators/EnergyIndicators.cpp
  techengine/indicators/Level2Indicators.cpp
  techengine/indicators/Level2DDEIndicators.cpp
  techengine/indicators/Level2History.cpp
  techengine/Level2Globals.cpp)
list(APPEND GRAPHKIT_TESTS
  tests/techengine/SeriesRoutinesTest.cpp
  tests/techengine/TechDispatchTest.cpp
  tests/techengine/TechEngineTest.cpp
  tests/techengine/TechMarkersTest.cpp
  tests/techengine/indicators/AverageIndicatorsTest.cpp
  tests/techengine/indicators/BandIndicatorsTest.cpp
  tests/techengine/indicators/Level2IndicatorsTest.cpp
  tests/techengine/indicators/OscillatorIndicatorsTest.cpp
  tests/techengine/indicators/VolumeIndicatorsTest.cpp)
