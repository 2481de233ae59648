#include "console/Key.h"

#include "console/Utf8.h"

namespace console {

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on a chain of string concatenations.
std::string bracketed(const std::string& inner) {
    std::string text = "<";
    text += inner;
    text += '>';
    return text;
}

}  // namespace

std::string Key::describe() const {
    switch (kind_) {
        case Kind::none:
            return "";
        case Kind::character:
            if (code_ >= 32 && code_ != 127) return utf8Encode(code_);
            return bracketed(std::to_string(code_));
        case Kind::extended:
            return bracketed("0," + std::to_string(code_));
    }
    return "";
}

}  // namespace console
