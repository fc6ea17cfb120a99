# The built-in demo buildings: resources/Embedded-src/ProjectN.json, compiled by
# `glent-project build` into project archives, compiled in as the resources
# "://Embedded/Project1" .. "Project5" (the first is the fallback after a failed load).
#
# The archives are made by glent-project, which links glent_core; so glent_core cannot carry them
# for everyone the way it carries glent_resources. They join glent_core's interface sources for every
# consumer except the project tool and the building compiler it links (a generator expression on the
# consuming target's name): the application, the tests and the other tools get them, and the tool
# that makes them never depends on them.
set(GLENT_DEMO_DIR ${CMAKE_BINARY_DIR}/Embedded)
file(MAKE_DIRECTORY ${GLENT_DEMO_DIR})
set(_qrc "<RCC>\n  <qresource prefix=\"/Embedded\">\n")
set(_archives)
foreach(_n 1 2 3 4 5)
  set(_src ${CMAKE_SOURCE_DIR}/resources/Embedded-src/Project${_n}.json)
  set(_out ${GLENT_DEMO_DIR}/Project${_n})
  add_custom_command(OUTPUT ${_out}
    COMMAND glent-project build ${_src} ${_out}
    DEPENDS glent-project ${_src}
    COMMENT "Compiling demo building Project${_n}"
    VERBATIM)
  list(APPEND _archives ${_out})
  string(APPEND _qrc "    <file alias=\"Project${_n}\">${_out}</file>\n")
endforeach()
string(APPEND _qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/glent_demo_buildings.qrc CONTENT "${_qrc}")
add_custom_target(glent_demo_archives DEPENDS ${_archives})

qt5_add_resources(_demo_rcc ${CMAKE_BINARY_DIR}/glent_demo_buildings.qrc OPTIONS -name glent_demo_buildings)
add_library(glent_demo_buildings OBJECT ${_demo_rcc})
target_link_libraries(glent_demo_buildings PRIVATE Qt5::Core)
add_dependencies(glent_demo_buildings glent_demo_archives)

set(_maker "$<OR:$<STREQUAL:$<TARGET_PROPERTY:NAME>,glent-project>,$<STREQUAL:$<TARGET_PROPERTY:NAME>,glent_building>>")
target_sources(glent_core INTERFACE "$<$<NOT:${_maker}>:$<TARGET_OBJECTS:glent_demo_buildings>>")
