# The built-in demo buildings: resources/Embedded-src/ProjectN.json compiled by the building compiler.
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/project/building ${CMAKE_BINARY_DIR}/tools/project/building)
