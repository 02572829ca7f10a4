# cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DBINDIR=... -DDATADIR=... -P DesktopCheck.cmake
# Installs the build into PREFIX, validates the launcher and the AppStream metadata, and asks
# xdg-mime, in a desktop environment that sees only PREFIX, which program opens each of the
# program's file types.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(share ${PREFIX}/${DATADIR})
set(desktop ${share}/applications/${APP_ID}.desktop)
set(icons)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
  list(APPEND icons icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f IN ITEMS applications/${APP_ID}.desktop metainfo/${APP_ID}.metainfo.xml mime/packages/${APP_ID}.xml
                   icons/hicolor/scalable/apps/${APP_ID}.svg ${icons})
  if(NOT EXISTS ${share}/${f})
    message(FATAL_ERROR "not installed: ${DATADIR}/${f}")
  endif()
endforeach()

# The launcher starts the installed program with the opened file.
file(STRINGS ${desktop} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=pennox %f" OR NOT EXISTS ${PREFIX}/${BINDIR}/pennox)
  message(FATAL_ERROR "launcher runs \"${exec}\", expected \"Exec=pennox %f\" with ${BINDIR}/pennox installed")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "(error|warning):")
    list(JOIN ARGN " " cmd)
    message(FATAL_ERROR "${cmd} (${rc}):\n${out}")
  endif()
endfunction()
run(desktop-file-validate ${desktop})
run(appstreamcli validate --no-net --strict ${share}/metainfo/${APP_ID}.metainfo.xml)

# The MIME database of the prefix knows the file types by their names.
file(READ ${share}/mime/globs2 globs)
foreach(pair IN ITEMS "database:pxd" "archive:pxz" "backup:pxb")
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 kind)
  list(GET pair 1 ext)
  if(NOT globs MATCHES ":application/x-pennox-${kind}:\\*\\.${ext}\n")
    message(FATAL_ERROR "MIME database of ${share} lacks *.${ext} as application/x-pennox-${kind}")
  endif()
endforeach()

# An isolated desktop: the user's folders are empty temporary ones, the only system folder is the
# prefix, and no running desktop is asked.
set(xdg ${PREFIX}/xdg)
file(MAKE_DIRECTORY ${xdg}/home ${xdg}/data ${xdg}/config ${xdg}/config-dirs)
foreach(kind IN ITEMS database archive backup)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env
                    --unset=DBUS_SESSION_BUS_ADDRESS --unset=DISPLAY --unset=WAYLAND_DISPLAY
                    --unset=XDG_RUNTIME_DIR --unset=KDE_FULL_SESSION --unset=GNOME_DESKTOP_SESSION_ID
                    --unset=MATE_DESKTOP_SESSION_ID --unset=DESKTOP_SESSION --unset=XDG_MENU_PREFIX
                    HOME=${xdg}/home XDG_CURRENT_DESKTOP=X-Generic XDG_DATA_HOME=${xdg}/data
                    XDG_CONFIG_HOME=${xdg}/config XDG_CONFIG_DIRS=${xdg}/config-dirs XDG_DATA_DIRS=${share}
                    xdg-mime query default application/x-pennox-${kind}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE app ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT app STREQUAL "${APP_ID}.desktop")
    message(FATAL_ERROR "xdg-mime opens application/x-pennox-${kind} with \"${app}\" (${rc}) ${err}, expected ${APP_ID}.desktop")
  endif()
endforeach()
message(STATUS "desktop integration checked in ${PREFIX}")
