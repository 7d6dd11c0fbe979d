# Peers that tests, benchmarks and fuzz targets compare the library with, when installed.

# The raw implode/explode pair of the "storm" library (Debian libstorm-dev): it makes the
# compressed streams of every mode and decodes them beside the library's decoder. Without
# it, those comparisons are compiled out and the committed streams still run.
find_library(VELT_IMPLODE_PEER_LIBRARY storm)

# Links `target` with the implode peer and defines VELT_HAVE_IMPLODE_PEER=1, when found.
function(velt_use_implode_peer target)
  if(VELT_IMPLODE_PEER_LIBRARY)
    target_link_libraries(${target} PRIVATE ${VELT_IMPLODE_PEER_LIBRARY})
    target_compile_definitions(${target} PRIVATE VELT_HAVE_IMPLODE_PEER=1)
  endif()
endfunction()
