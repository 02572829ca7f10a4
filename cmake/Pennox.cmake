# Installed layout: programs in bin/, the loadable libraries in lib/pennox/, read-only data in
# share/pennox/ (found beside the program, through $XDG_DATA_DIRS, or at this prefix).
include(GNUInstallDirs)
set(PX_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/pennox)
set(PX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/pennox)

# px_public_headers(target)
#   Gives a library an include root of its own in the build tree, holding one link to the folder
#   that declares it (build/include/px_data/data -> <source>/data). Headers keep their spelling from
#   the source root ("data/dzo/uKeyValue.h"), and a target sees exactly the headers of its own folder
#   (sub-folders included) and of the libraries it links, so the include graph follows the link graph.
function(px_public_headers target)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${rel} SYMBOLIC)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# px_add_library(name [AUTOMOC] SOURCES ... [LIBS ...])
#   One static library per subsystem folder (the folder of the calling CMakeLists.txt); its headers
#   are included from the source root, as "platform/Registry.h", by it and by what links it.
function(px_add_library name)
  cmake_parse_arguments(A "AUTOMOC" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  px_public_headers(${name})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  if(A_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# px_add_test(name SOURCES ... LIBS ... [GUI])
#   A GoogleTest program using the shared test main (temporary PENNOX_HOME, fixed time zone).
#   Each test case becomes one CTest entry, discovered when ctest runs.
function(px_add_test name)
  cmake_parse_arguments(A "GUI;AUTOMOC" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  # The shared precompiled header of testsupport/, set once all folders are read: the lowest layers'
  # tests are declared before it.
  # (EVAL: a deferred call reads its arguments when it runs, so the name is written in now.)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
    CALL set_target_properties [[${name}]] PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM px_testpch)")
  if(A_GUI)
    target_link_libraries(${name} PRIVATE ${A_LIBS} px_testmain_gui)
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} px_testmain)
  endif()
  if(A_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  # NO_PRETTY_VALUES: a parameterised case is named by its suffix, not by a dump of its parameter.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES TIMEOUT ${A_TIMEOUT}
      # One variable only: discovery at test time passes a list property on as its first item. The
      # shared test main fixes the time zone.
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# px_add_locale_runs(target FILTER pattern): the cases of a test program that match the filter once
#   more under each of the locales C.UTF-8 and de_DE.UTF-8 (LC_ALL and LANG), as the CTest entries
#   "<target>.C.UTF-8" and "<target>.de_DE.UTF-8": numbers in files must not follow the user's locale.
#   scripts/setup.sh generates de_DE.UTF-8.
function(px_add_locale_runs target)
  cmake_parse_arguments(A "" "FILTER" "" ${ARGN})
  foreach(loc C.UTF-8 de_DE.UTF-8)
    add_test(NAME ${target}.${loc} COMMAND ${target} --gtest_filter=${A_FILTER})
    set_tests_properties(${target}.${loc} PROPERTIES TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${loc};LANG=${loc}")
  endforeach()
endfunction()

# px_add_benchmark(name SOURCES ... LIBS ...): built only when Google Benchmark is present. CTest runs
#   it at its tiny size (PX_BENCH_SMOKE, testsupport/BenchSize.h) in a home of its own
#   (cmake/isolated.sh), once under C.UTF-8 as "<name>.smoke" and once under de_DE.UTF-8 as
#   "<name>.smoke.de_DE" (a figure written or read in the user's locale breaks there): each must
#   finish with exit code 0 and no benchmark may report an error; no time is checked. A third run,
#   "<name>.smoke.aim", sets every aim far below any figure (--aim, under de_DE.UTF-8) and must end
#   with the exit code of a missed aim. scripts/setup.sh generates de_DE.UTF-8.
function(px_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(TARGET benchmark::benchmark)
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS} px_benchsupport benchmark::benchmark)
    set(isolated sh ${PROJECT_SOURCE_DIR}/cmake/isolated.sh ${PX_SAMPLE_DATE_FILE})
    set(env "PX_BENCH_SMOKE=1;QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin")
    set(de "LC_ALL=de_DE.UTF-8;LANG=de_DE.UTF-8")
    add_test(NAME ${name}.smoke COMMAND ${isolated} $<TARGET_FILE:${name}>)
    add_test(NAME ${name}.smoke.de_DE COMMAND ${isolated} $<TARGET_FILE:${name}>)
    add_test(NAME ${name}.smoke.aim COMMAND ${isolated} sh ${PROJECT_SOURCE_DIR}/cmake/aim_missed.sh $<TARGET_FILE:${name}> --aim=0.0001)
    set_tests_properties(${name}.smoke PROPERTIES ENVIRONMENT "${env};LC_ALL=C.UTF-8;LANG=C.UTF-8")
    set_tests_properties(${name}.smoke.de_DE ${name}.smoke.aim PROPERTIES ENVIRONMENT "${env};${de}")
    set_tests_properties(${name}.smoke ${name}.smoke.de_DE ${name}.smoke.aim PROPERTIES
      TIMEOUT 300
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
    # A figure with its unit written in the user's form ("0,1 s", "1,16x") was written past BenchZahl.h.
    set_tests_properties(${name}.smoke.de_DE PROPERTIES
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED;[0-9],[0-9]+ ?(ms|MB|kB|s|x)([^a-zA-Z0-9]|$)")
  endif()
endfunction()

# px_install_data(files...): read-only data of the program, copied into share/pennox of the build tree
#   and installed into share/pennox of the prefix, so the program finds it the same way in both.
function(px_install_data)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    get_filename_component(fname ${f} NAME)
    configure_file(${abs} ${PX_DATA_OUT}/${fname} COPYONLY)
    install(FILES ${abs} DESTINATION ${PX_INSTALL_DATADIR})
  endforeach()
endfunction()

# px_install_shared_libraries(): installs every shared library declared below the source root into
#   lib/pennox, where the programs load them by file name; called once after all folders are added.
function(px_install_shared_libraries)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
        install(TARGETS ${t} LIBRARY DESTINATION ${PX_INSTALL_LIBDIR})
      endif()
    endforeach()
  endwhile()
endfunction()

# px_file_version(target): puts the build's version into the target's file as the text
#   "PXDATEIVERSION:<major>.<minor>.0.0", so that a program can tell the version of a library file
#   without loading it (the about box of the tax preview lists its modules with their versions).
function(px_file_version target)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${target}_file_version.c)
  file(CONFIGURE OUTPUT ${src} CONTENT
    "__attribute__((used, retain)) static const char px_file_version[] = \"PXDATEIVERSION:${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0\";\n")
  target_sources(${target} PRIVATE ${src})
endfunction()
