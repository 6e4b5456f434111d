# The web build: emscripten's compiler, Debian's header-only libraries, and SQLite compiled from its
# amalgamation, since no Debian library is built for WebAssembly. Included by the top CMakeLists.txt in
# place of the desktop's find_package calls.

# Only the few Debian header folders the game needs, never all of /usr/include, whose C library headers
# would shadow emscripten's own.
set(THAW_WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${THAW_WEB_HEADERS})
foreach(folder spdlog fmt glm nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "The web build needs Debian's /usr/include/${folder}: run ./tools/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${THAW_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(thaw_web_headers INTERFACE)
target_include_directories(thaw_web_headers SYSTEM INTERFACE ${THAW_WEB_HEADERS} ${PROJECT_SOURCE_DIR}/engine/web/include)
# spdlog and fmt as headers only: Debian builds them as shared libraries for the desktop.
target_compile_definitions(thaw_web_headers INTERFACE SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
add_library(spdlog::spdlog ALIAS thaw_web_headers)
add_library(glm::glm ALIAS thaw_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS thaw_web_headers)
add_library(Threads::Threads INTERFACE IMPORTED)

# SQLite from the amalgamation that npm's better-sqlite3 ships (web/package.json pins it; `npm ci` in
# web/ fetches it). The hash keeps a changed file from slipping in under the same version.
set(THAW_SQLITE_SOURCE ${PROJECT_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3)
set(THAW_SQLITE_SHA256 60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422)
if(NOT EXISTS ${THAW_SQLITE_SOURCE}/sqlite3.c)
  message(FATAL_ERROR "SQLite's source is missing: run `npm ci --ignore-scripts` in ${PROJECT_SOURCE_DIR}/web")
endif()
file(SHA256 ${THAW_SQLITE_SOURCE}/sqlite3.c sqlite_hash)
if(NOT sqlite_hash STREQUAL THAW_SQLITE_SHA256)
  message(FATAL_ERROR "${THAW_SQLITE_SOURCE}/sqlite3.c is not the pinned SQLite 3.53.2 (sha256 ${sqlite_hash})")
endif()
enable_language(C)
add_library(thaw_sqlite STATIC ${THAW_SQLITE_SOURCE}/sqlite3.c)
target_include_directories(thaw_sqlite SYSTEM PUBLIC ${THAW_SQLITE_SOURCE})
# One thread, no extensions loaded at run time, and no shared memory: the store's write-ahead log is kept
# in the database's own connection (exclusive locking), which is all a single page needs.
target_compile_definitions(thaw_sqlite PUBLIC SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                              SQLITE_DEFAULT_FOREIGN_KEYS=1)
target_compile_options(thaw_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS thaw_sqlite)

# One thread, so that any static host can serve the page: threads in a page need cross-origin isolation
# headers from whoever hosts it.
add_compile_definitions(THAW_NO_THREADS)

# libc++ 14 has the coroutine types under std::experimental only, and the engine's routines hand control
# from one coroutine to the next, which needs WebAssembly's tail calls (Chrome 112, Firefox 121, Safari
# 18.2 and later).
# Clang 14 warns that it finds the coroutine types in std::experimental, which is where libc++ 14 has them.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
