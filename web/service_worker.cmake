# Writes the site's service worker, SITE/service-worker.js, from TEMPLATE:
# the list of the site's files for its cache, and the cache's name from a
# digest of those files' contents. A build that changes any file changes
# the worker, which makes the browser take the new one and replace the
# cache; a build that changes nothing leaves both as they are.
#
# Usage: cmake -DSITE=DIR -DTEMPLATE=FILE -P service_worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(contents "")
set(SITE_FILES "'./'")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND contents "${name} ${digest}\n")
  string(APPEND SITE_FILES ",\n  './${name}'")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
