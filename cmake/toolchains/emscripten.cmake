# WebAssembly with Debian's emscripten (package emscripten), for the web
# site. Its compiler runs node, and its JavaScript optimizer needs acorn,
# which Debian installs under /usr/share/nodejs; a node not from Debian does
# not look there, so every compile and link gets NODE_PATH. Tests run under
# node; its fetch cannot load a module from a path, so it is turned off.
find_program(EMSCRIPTEN_CXX em++ REQUIRED)
get_filename_component(emscripten_wrapper "${EMSCRIPTEN_CXX}" REALPATH)
get_filename_component(EMSCRIPTEN_ROOT_PATH "${emscripten_wrapper}" DIRECTORY)

find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${NODE_EXECUTABLE};--no-experimental-fetch")
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")

set(node_path /usr/share/nodejs)
if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
  set(node_path "${node_path}:$ENV{NODE_PATH}")
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER env "NODE_PATH=${node_path}")
set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=${node_path}")
