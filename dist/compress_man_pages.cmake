# Run by CPack in its staging folder before the packages are made: Debian
# ships manual pages compressed (gzip -9n, no time stamp), whichever install
# rule put them there uncompressed.
file(GLOB_RECURSE _files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(_page ${_files})
  if(_page MATCHES "/share/man/man[0-9]+/[^/]+$" AND NOT _page MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9 -n -f "${_page}" RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "cannot compress ${_page}")
    endif()
  endif()
endforeach()
