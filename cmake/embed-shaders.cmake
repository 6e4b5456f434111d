# Writes GLSL files into one C++ header of string constants, so that the desktop and the browser builds
# carry their shaders inside the program and never look for a file at run time. "lit.frag" becomes
# `kLitFrag`, "shadow_depth.vert" `kShadowDepthVert`, in namespace engine::frontend::shaders.
#
#   cmake -DOUTPUT=<header> "-DSHADERS=<file>;<file>..." -P cmake/embed-shaders.cmake
if(NOT OUTPUT OR NOT SHADERS)
  message(FATAL_ERROR "embed-shaders: give -DOUTPUT=<header> and -DSHADERS=<file;...>")
endif()

set(text "// Made at build time by cmake/embed-shaders.cmake from engine/frontend/shaders/: edit those files.\n")
string(APPEND text "#pragma once\n\n#include <string_view>\n\nnamespace engine::frontend::shaders {\n")
foreach(shader ${SHADERS})
  get_filename_component(file_name ${shader} NAME)
  string(REPLACE "." "_" words ${file_name})
  string(REPLACE "_" ";" words ${words})
  set(name "k")
  foreach(word ${words})
    string(SUBSTRING ${word} 0 1 first)
    string(SUBSTRING ${word} 1 -1 rest)
    string(TOUPPER ${first} first)
    string(APPEND name ${first}${rest})
  endforeach()
  file(READ ${shader} source)
  string(FIND "${source}" ")glsl\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "embed-shaders: ${shader} holds )glsl\", which ends the string it is put in")
  endif()
  string(APPEND text "\n// ${file_name}\ninline constexpr std::string_view ${name} = R\"glsl(${source})glsl\";\n")
endforeach()
string(APPEND text "\n}  // namespace engine::frontend::shaders\n")

# Written only when it changes, so an unchanged header rebuilds nothing.
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
