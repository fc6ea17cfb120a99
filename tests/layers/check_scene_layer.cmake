# The scene engine names nothing above it: no header of the logic (the project format below it
# excepted), the shell, the link, the media or the application object, and no declaration in
# their namespaces. The link of glent_scene_alone catches a call upward; this catches the names
# that need no symbol (forward declarations, shared pointers, inline code).
# Usage: cmake -DSOURCE_DIR=<repository> -P check_scene_layer.cmake
set(_dirs Scene Geometry Render Input Item Ani Charts)
set(_files)
foreach(_d ${_dirs})
  file(GLOB_RECURSE _found ${SOURCE_DIR}/src/Engine/${_d}/*.h ${SOURCE_DIR}/src/Engine/${_d}/*.cpp)
  list(APPEND _files ${_found})
endforeach()
if(NOT _files)
  message(FATAL_ERROR "no scene sources under ${SOURCE_DIR}/src/Engine")
endif()

set(_upward "#include \"(Logic/[^P]|Logic/P[^r]|Engine/Shell/|Synchronizer/|Media/|System/GlentApp|System/CommandLine)"
            "Logic::([^P]|P[^r])" "namespace Vrel::Glent::Logic [{]")
set(_bad "")
foreach(_f ${_files})
  # One list element per line: characters that CMake lists treat specially are masked first.
  file(READ ${_f} _text)
  string(REPLACE ";" "<sc>" _text "${_text}")
  string(REPLACE "[" "<lb>" _text "${_text}")
  string(REPLACE "]" "<rb>" _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_n 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    foreach(_re ${_upward})
      if(_line MATCHES "${_re}")
        file(RELATIVE_PATH _r ${SOURCE_DIR} ${_f})
        string(APPEND _bad "\n  ${_r}:${_n}: ${_line}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(_bad)
  message(FATAL_ERROR "the scene engine reaches above its layer:${_bad}")
endif()
list(LENGTH _files _count)
message(STATUS "scene layer: ${_count} files name nothing above it")
