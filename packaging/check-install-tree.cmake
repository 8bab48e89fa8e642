# SPDX-License-Identifier: MIT
#[[
Installs the desktop and program components into a fresh staging prefix and
checks them as a desktop would see them: the icons sit in the hicolor theme
under the application id, at 64 and 128 pixels and scalable, the manual page
is in section 1, the desktop entry and the metainfo carry their translations (the
names a German, French or Spanish search finds), and appstreamcli validate-tree
--pedantic finds nothing to say about the metainfo and the desktop entry it names
as its launchable.

cmake -DBUILD_DIR=<dir> -DSTAGE_DIR=<dir> -DDATADIR=<share> -DMANDIR=<man>
      -DAPP_ID=<id> -DAPPSTREAMCLI=<path or NOTFOUND> -P check-install-tree.cmake
#]]
if(NOT APPSTREAMCLI)
    message(FATAL_ERROR "appstreamcli not found; install the Debian package appstream")
endif()

# A stale tree could still hold a file that the install rules no longer put there.
file(REMOVE_RECURSE "${STAGE_DIR}")
foreach(component IN ITEMS desktop program)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component ${component}
                --prefix "${STAGE_DIR}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "installing the ${component} component into ${STAGE_DIR} failed")
    endif()
endforeach()

foreach(file IN ITEMS
        "${DATADIR}/icons/hicolor/64x64/apps/${APP_ID}.png"
        "${DATADIR}/icons/hicolor/128x128/apps/${APP_ID}.png"
        "${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg"
        "${MANDIR}/man1/calculator.1.gz")
    if(NOT EXISTS "${STAGE_DIR}/${file}")
        message(FATAL_ERROR "not installed: ${STAGE_DIR}/${file}")
    endif()
endforeach()

# The launcher and the software centre find it in the user's language: a German
# search for "Taschenrechner" or "Rechner", a French one for "calculatrice", a
# Spanish one for "calculadora". French puts a no-break space before ":" and ";".
file(READ "${STAGE_DIR}/${DATADIR}/applications/${APP_ID}.desktop" desktop_entry)
file(READ "${STAGE_DIR}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml" metainfo)
foreach(line IN ITEMS "Name[de]=Taschenrechner" "Keywords[de]=Rechner;" "Name[fr]=Calculatrice"
        "Keywords[fr]=calculatrice;" "Name[es]=Calculadora" "GenericName[ja]=電卓"
        "Comment[ru]=" "Name[zh_CN]=计算器" "Name[pt_BR]=Calculadora")
    string(FIND "\n${desktop_entry}" "\n${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the installed desktop entry has no line starting \"${line}\"")
    endif()
endforeach()
foreach(element IN ITEMS "<name xml:lang=\"de\">Taschenrechner</name>"
        "<keyword xml:lang=\"de\">Rechner</keyword>"
        "<name xml:lang=\"fr\">Calculatrice</name>" "<keyword xml:lang=\"es\">calculadora</keyword>"
        "<summary xml:lang=\"it\">" "<p xml:lang=\"nl\">" "<li xml:lang=\"pl\">"
        "taille fixe : une ligne" "très grands nombres ; les erreurs")
    string(FIND "${metainfo}" "${element}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the installed metainfo has no ${element}")
    endif()
endforeach()

# Pedantic: even its notes count, since validate-tree exits 0 on them.
execute_process(
    COMMAND "${APPSTREAMCLI}" validate-tree --pedantic --no-net "${STAGE_DIR}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
message("${output}")
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EWIP]: ")
    message(FATAL_ERROR "appstreamcli validate-tree --pedantic ${STAGE_DIR} found the above")
endif()
