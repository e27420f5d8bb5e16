# The service worker's cache is named by the site's contents: the same files
# give the same name, a changed or an added file another, and every file is
# in the list that the worker caches.
#
# Usage: cmake -DSCRIPT=service_worker.cmake -DTEMPLATE=service_worker.js.in
#          -DWORK=DIR -P service_worker_version_test.cmake
set(site ${WORK}/site)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${site}/index.html "<p>eins</p>")
file(WRITE ${site}/numbrill.wasm "zwei")

# The cache name that the script writes for the site as it stands.
function(cache_name result)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${TEMPLATE}
                          -P ${SCRIPT} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the service worker was not written")
  endif()
  file(READ ${site}/service-worker.js worker)
  string(REGEX MATCH "kCachePrefix \\+ '([0-9a-f]+)'" found "${worker}")
  if(NOT found)
    message(FATAL_ERROR "no cache name in:\n${worker}")
  endif()
  foreach(name index.html numbrill.wasm)
    string(FIND "${worker}" "'./${name}'" at)
    if(at LESS 0)
      message(FATAL_ERROR "${name} is not cached:\n${worker}")
    endif()
  endforeach()
  string(FIND "${worker}" "'./service-worker.js'" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "the worker caches itself:\n${worker}")
  endif()
  set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

cache_name(first)
cache_name(again)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same files, two names: ${first} ${again}")
endif()
file(WRITE ${site}/numbrill.wasm "drei")
cache_name(changed)
if(changed STREQUAL first)
  message(FATAL_ERROR "a changed file kept the name ${first}")
endif()
file(WRITE ${site}/icon-192.png "vier")
cache_name(added)
if(added STREQUAL changed)
  message(FATAL_ERROR "an added file kept the name ${changed}")
endif()
