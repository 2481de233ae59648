# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 1998-2026 Vornkel Studios

# The files beside the page that make it an installable app: the manifest, the icons and the
# service worker, whose cache is named by the hash of them all, so that a new build replaces it.
#   cmake -DSOURCE=web -DICONS=hicolor -DPAGE=korvalantis.html -DOUTPUT=build/web -P MakeApp.cmake
cmake_minimum_required(VERSION 3.25)
set(hashed "${PAGE}" "${SOURCE}/korvalantis.webmanifest" "${SOURCE}/ServiceWorker.js")
foreach(size 128 256)
    set(icon "${ICONS}/${size}x${size}/apps/fi.vornkel.korvalantis.png")
    configure_file("${icon}" "${OUTPUT}/korvalantis-${size}.png" COPYONLY)
    list(APPEND hashed "${icon}")
endforeach()
configure_file("${SOURCE}/korvalantis.webmanifest" "${OUTPUT}/korvalantis.webmanifest" COPYONLY)

set(hashes "")
foreach(file IN LISTS hashed)
    file(SHA256 "${file}" hash)
    string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 VERSION)
configure_file("${SOURCE}/ServiceWorker.js" "${OUTPUT}/korvalantis-sw.js" @ONLY)
