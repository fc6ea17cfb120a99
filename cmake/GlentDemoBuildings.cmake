# The built-in demo buildings: resources/Embedded-src/ProjectN.json, compiled by
# `glent-project build` into project archives, compiled in as the resources
# "://Embedded/Project1" .. "Project5" (the first is the fallback after a failed load).
#
# The archives are made by glent-project, which links the project-format layer only; the compiled
# archives join the application layer, so the app, the tests and the other tools get them.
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

target_sources(glent_app INTERFACE $<TARGET_OBJECTS:glent_demo_buildings>)
