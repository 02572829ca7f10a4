# px_add_library(name SOURCES ... [LIBS ...] [QT])
#   One static library per subsystem folder; the folder above the sources is the include root,
#   so headers are included as "platform/Registry.h".
function(px_add_library name)
  cmake_parse_arguments(A "AUTOMOC" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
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
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LC_ALL=C.UTF-8")
endfunction()

# px_add_benchmark(name SOURCES ... LIBS ...): built only when Google Benchmark is present, not run by ctest.
function(px_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(TARGET benchmark::benchmark)
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
  endif()
endfunction()

# px_install_data(files...): copies read-only installed data into share/pennox of the build tree.
function(px_install_data)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    get_filename_component(fname ${f} NAME)
    configure_file(${abs} ${PX_DATA_OUT}/${fname} COPYONLY)
  endforeach()
endfunction()
