#include "console/Key.h"

#include "console/Utf8.h"

namespace console {

std::string Key::describe() const {
    switch (kind_) {
        case Kind::none:
            return "";
        case Kind::character:
            if (code_ >= 32 && code_ != 127) return utf8Encode(code_);
            return "<" + std::to_string(code_) + ">";
        case Kind::extended:
            return "<0," + std::to_string(code_) + ">";
    }
    return "";
}

}  // namespace console
