# Short runs of every fuzz target (one per seed folder in fuzz/corpus) as
# tests labelled "fuzz". The targets are built with clang into build-fuzz/
# by scripts/build (scripts/fuzz --build), not by this build; a target that
# was not built fails its test. Longer runs: scripts/fuzz TARGET SECONDS.
set(VARNEX_FUZZ_BUILD_DIR ${PROJECT_SOURCE_DIR}/build-fuzz CACHE PATH
    "Where scripts/fuzz builds the fuzz targets")
set(VARNEX_FUZZ_SMOKE_SECONDS 20)

file(GLOB fuzz_seed_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/corpus/*)
foreach(folder IN LISTS fuzz_seed_folders)
  get_filename_component(target ${folder} NAME)
  add_test(NAME fuzz_${target}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-target ${VARNEX_FUZZ_BUILD_DIR} ${target}
                   ${VARNEX_FUZZ_SMOKE_SECONDS})
  set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz TIMEOUT 180)
endforeach()
