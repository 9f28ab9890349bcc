# PDF reports: our PDF document layer (pdflayer/) and the report document.
# Defined by the reports work; see pdflayer/ and src/MirsaPdfReport.cpp.
if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/reports_targets.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/reports_targets.cmake)
endif()
