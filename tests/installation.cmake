# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

# Installiert in ein leeres DESTDIR und prüft, dass Programm, Hilfebetrachter, Hilfedatei,
# Desktop-Eintrag und Symbol ankommen.
set(ziel "${BAU}/installation-test")
file(REMOVE_RECURSE "${ziel}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ziel} ${CMAKE_COMMAND} --install "${BAU}" --prefix /usr
                RESULT_VARIABLE ergebnis
                OUTPUT_QUIET)
if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "cmake --install scheiterte: ${ergebnis}")
endif()
foreach(datei bin/gleitzeit bin/gleitzeit-hilfe share/gleitzeit/QUARN.HLP share/applications/gleitzeit.desktop
              share/icons/hicolor/scalable/apps/gleitzeit.svg)
    if(NOT EXISTS "${ziel}/usr/${datei}")
        message(FATAL_ERROR "nicht installiert: ${datei}")
    endif()
endforeach()
file(REMOVE_RECURSE "${ziel}")
