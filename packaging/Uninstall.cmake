# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 1998-2026 Vornkel Studios

# Removes what `cmake --install` put in from this build folder, by the list it wrote there
# (install_manifest.txt). Folders stay: the prefix's bin/ and share/ may hold other things.
#   cmake --build BUILD --target uninstall
set(manifest install_manifest.txt)
if(NOT EXISTS ${manifest})
    message(FATAL_ERROR "Nothing to uninstall: no ${manifest} here (cmake --install writes it)")
endif()
file(STRINGS ${manifest} installed)
foreach(file IN LISTS installed)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    endif()
endforeach()
file(REMOVE ${manifest})
