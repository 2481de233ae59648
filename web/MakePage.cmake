# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 1998-2026 Vornkel Studios

# The page as one file: the template with the icon PNG as a data URI and the module's script
# (the wasm inside it) in place of {{{ SCRIPT }}}.
#   cmake -DTEMPLATE=page.html -DICON=icon.png -DSCRIPT=korvalantis.js -DOUTPUT=page.html -P
cmake_minimum_required(VERSION 3.25)
file(READ "${ICON}" hex HEX)
string(LENGTH "${hex}" length)
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
set(base64 "")
# Three bytes (six hex digits) at a time into four characters of six bits each.
math(EXPR last "${length} - 1")
foreach(at RANGE 0 ${last} 6)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" digits)
    set(padded "${group}000000")
    string(SUBSTRING "${padded}" 0 6 padded)
    math(EXPR bits "0x${padded}")
    foreach(shift 18 12 6 0)
        math(EXPR index "(${bits} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 letter)
        string(APPEND base64 "${letter}")
    endforeach()
    if(digits EQUAL 2)
        string(REGEX REPLACE "..$" "==" base64 "${base64}")
    elseif(digits EQUAL 4)
        string(REGEX REPLACE ".$" "=" base64 "${base64}")
    endif()
endforeach()

file(READ "${SCRIPT}" script)
# Inside a script element these would end it early or change how it is read.
string(TOLOWER "${script}" lower)
foreach(cut "</script" "<!--")
    string(FIND "${lower}" "${cut}" found)
    if(NOT found EQUAL -1)
        message(FATAL_ERROR "${SCRIPT} holds ${cut}, which would break the page")
    endif()
endforeach()

file(READ "${TEMPLATE}" page)
string(REPLACE "@ICON@" "${base64}" page "${page}")
string(REPLACE "{{{ SCRIPT }}}" "<script>\n${script}</script>" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
