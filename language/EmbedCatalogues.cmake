# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 1998-2026 Vornkel Studios

# Writes OUTPUT, a C++ source that holds the compiled catalogues as bytes, so that every
# realisation (the browser page too) carries its translations inside it.
#   cmake -DOUTPUT=file.cpp -DCODES="en;..." -DFOLDER=dir-of-code.mo -P EmbedCatalogues.cmake

set(source "// Made by language/EmbedCatalogues.cmake from po/*.po: do not edit.\n")
string(APPEND source "#include \"language/Languages.h\"\n\n#include <array>\n#include <cstdint>\n\n")
string(APPEND source "namespace language {\n\nnamespace {\n\n")
set(entries "")
foreach(code IN LISTS CODES)
    file(READ "${FOLDER}/${code}.mo" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string(MAKE_C_IDENTIFIER "${code}" name)
    string(APPEND source "constexpr std::array<std::uint8_t, ${size}> ${name}Bytes{\n    ${bytes}\n};\n")
    string(APPEND source "const Catalogue ${name}Catalogue{${name}Bytes};\n\n")
    string(APPEND entries "    BuiltInCatalogue{\"${code}\", ${name}Catalogue},\n")
endforeach()
list(LENGTH CODES count)
string(APPEND source "const std::array<BuiltInCatalogue, ${count}> catalogues{\n${entries}};\n\n")
string(APPEND source "}  // namespace\n\n")
string(APPEND source "std::span<const BuiltInCatalogue> builtInCatalogues() {\n    return catalogues;\n}\n\n")
string(APPEND source "}  // namespace language\n")
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
