# cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DBINDIR=... -DDATADIR=... -P install_check.cmake
# Installs a fresh copy of the build under PREFIX and checks that every file
# the desktop needs is there and that the menu entry points at them.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(desktop "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop")
foreach(f "${PREFIX}/${BINDIR}/zelvo"
          "${desktop}"
          "${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml"
          "${PREFIX}/${DATADIR}/icons/hicolor/32x32/apps/${APP_ID}.png")
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

file(STRINGS "${desktop}" exec REGEX "^Exec=")
file(STRINGS "${desktop}" icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=zelvo" OR NOT icon STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "menu entry does not start the installed program with its icon: ${exec} ${icon}")
endif()
