# cmake -DBUILD_DIR=... -DPREFIX=... -DPROBE=... -DBINDIR=... -DLIBDIR=... -DDATADIR=... -P InstallCheck.cmake
# Installs the build into PREFIX and checks the layout, then asks a probe program, placed in the
# installed bin/ and in an unrelated folder, where it finds the installed data.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(data ${PREFIX}/${DATADIR})
foreach(f IN ITEMS ${BINDIR}/pennox ${BINDIR}/pxupdate ${LIBDIR}/taxcalc.so ${LIBDIR}/steuer2005.so
                   ${DATADIR}/gui.par ${DATADIR}/pennox.ini)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

function(probe_from dir xdg_dirs)
  file(MAKE_DIRECTORY ${dir})
  file(COPY ${PROBE} DESTINATION ${dir})
  get_filename_component(name ${PROBE} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PENNOX_DATA_DIR XDG_DATA_DIRS=${xdg_dirs}
                          QT_QPA_PLATFORM=offscreen ${dir}/${name}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT found STREQUAL data)
    message(FATAL_ERROR "program in ${dir} found \"${found}\" (${rc}), expected ${data}")
  endif()
endfunction()

get_filename_component(xdg_dir ${data} DIRECTORY)
probe_from(${PREFIX}/${BINDIR} /nowhere)
probe_from(${PREFIX}/elsewhere/bin /nowhere:${xdg_dir})
message(STATUS "installed data found at ${data}")
