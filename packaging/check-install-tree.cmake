# SPDX-License-Identifier: MIT
#[[
Installs the desktop component into a fresh staging prefix and checks it as a
desktop would see it: the icon sits in the hicolor theme under the application
id, and appstreamcli validate-tree finds the metainfo valid and the desktop
entry it names as its launchable.

cmake -DBUILD_DIR=<dir> -DSTAGE_DIR=<dir> -DDATADIR=<share> -DAPP_ID=<id>
      -DAPPSTREAMCLI=<path or NOTFOUND> -P check-install-tree.cmake
#]]
if(NOT APPSTREAMCLI)
    message(FATAL_ERROR "appstreamcli not found; install the Debian package appstream")
endif()

# A stale tree could still hold a file that the install rules no longer put there.
file(REMOVE_RECURSE "${STAGE_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component desktop
            --prefix "${STAGE_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing the desktop component into ${STAGE_DIR} failed")
endif()

set(icon "${STAGE_DIR}/${DATADIR}/icons/hicolor/64x64/apps/${APP_ID}.png")
if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "icon not installed: ${icon}")
endif()

execute_process(
    COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${STAGE_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree ${STAGE_DIR} failed")
endif()
