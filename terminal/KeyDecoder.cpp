#include "terminal/KeyDecoder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/KeyTable.h"
#include "console/Utf8.h"

namespace terminal {

namespace {

constexpr unsigned char esc = 0x1B;
// Longer than any key's sequence; beyond this a sequence is swallowed up to its final byte.
constexpr std::size_t longestSequence = 32;

enum class Verdict { incomplete, key, dropped, broken, reply };

// What the bytes held so far amount to. `broken`: the last byte cannot continue the sequence,
// so the bytes before it are decided (as `key`, or dropped when it is empty) and the last
// `again` bytes start afresh.
struct Step {
    Verdict verdict;
    console::Key key{};
    TerminalReply reply{};
    std::size_t again = 1;
};

constexpr Step incomplete{Verdict::incomplete};
constexpr Step dropped{Verdict::dropped};
constexpr Step keyStep(console::Key key) {
    return {Verdict::key, key};
}

// xterm's modifier parameter is 1 plus these bits.
constexpr unsigned shiftBit = 1;
constexpr unsigned altBit = 2;
constexpr unsigned ctrlBit = 4;
constexpr unsigned metaBit = 8;

// A named key with xterm's modifier bits, as the key table has it (Meta counts as Alt).
Step namedStep(console::NamedKey key, unsigned modifiers) {
    const console::Modifier modifier =
        console::strongestModifier((modifiers & shiftBit) != 0, (modifiers & ctrlBit) != 0,
                                   (modifiers & (altBit | metaBit)) != 0);
    const auto found = console::namedKey(key, modifier);
    return found ? keyStep(*found) : dropped;
}

// Alt with a printable key: ESC and then the key.
Step altStep(unsigned char ch) {
    const auto found = console::altKey(ch);
    return found ? keyStep(*found) : dropped;
}

// A byte below 0x80 on its own.
console::Key plainKey(unsigned char byte) {
    if (byte == 0) return console::ctrlTwoKey;  // what a terminal sends for Ctrl+2 (Ctrl+@)
    if (byte == 0x7F || byte == 0x08) return console::Key::character(8);
    return console::Key::character(byte);
}

// One UTF-8 character starting with a lead byte of 0x80 or more; a malformed one is dropped.
Step utf8Step(std::string_view s) {
    console::Utf8Decoder decoder;
    for (const char b : s) {
        switch (decoder.take(static_cast<unsigned char>(b))) {
            case console::Utf8Decoder::Result::pending:
                break;
            case console::Utf8Decoder::Result::character:
                return keyStep(console::Key::character(decoder.character()));
            case console::Utf8Decoder::Result::invalid:
                return dropped;
            case console::Utf8Decoder::Result::cut:
                return {Verdict::broken};
        }
    }
    return incomplete;
}

// Numeric parameters "n;m"; missing ones are 0. Nothing but digits and ';' belongs to a key.
std::optional<std::array<int, 2>> parameters(std::string_view body, int& count) {
    std::array<int, 2> values{};
    count = body.empty() ? 0 : 1;
    for (const char c : body) {
        if (c == ';') {
            if (count == 2) return std::nullopt;
            ++count;
        } else if (c >= '0' && c <= '9') {
            int& v = values[static_cast<std::size_t>(count - 1)];
            v = v * 10 + (c - '0');
            if (v > 999) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return values;
}

// The modifier parameter: 1 + the modifier bits. Beyond xterm's four, the progressive keyboard
// protocol adds super, hyper and meta (all taken as Alt, as xterm's meta is) and the Caps Lock
// and Num Lock states, which change no key.
std::optional<unsigned> modifierBits(int parameter) {
    constexpr unsigned lockBits = 64 | 128;
    constexpr unsigned otherAltBits = 16 | 32;
    if (parameter < 1 || parameter > 256) return std::nullopt;
    unsigned bits = static_cast<unsigned>(parameter - 1) & ~lockBits;
    if ((bits & otherAltBits) != 0) bits = (bits & ~otherAltBits) | altBit;
    return bits;
}

std::optional<console::NamedKey> letterKey(char final) {
    switch (final) {
        case 'A':
            return console::NamedKey::up;
        case 'B':
            return console::NamedKey::down;
        case 'C':
            return console::NamedKey::right;
        case 'D':
            return console::NamedKey::left;
        case 'H':
            return console::NamedKey::home;
        case 'F':
            return console::NamedKey::end;
        case 'P':
            return console::NamedKey::f1;
        case 'Q':
            return console::NamedKey::f2;
        case 'R':
            return console::NamedKey::f3;
        case 'S':
            return console::NamedKey::f4;
        default:
            return std::nullopt;
    }
}

// rxvt's lower-case arrows: Shift after CSI, Ctrl after SS3.
std::optional<console::NamedKey> rxvtArrow(char final) {
    switch (final) {
        case 'a':
            return console::NamedKey::up;
        case 'b':
            return console::NamedKey::down;
        case 'c':
            return console::NamedKey::right;
        case 'd':
            return console::NamedKey::left;
        default:
            return std::nullopt;
    }
}

struct TildeKey {
    console::NamedKey named;
    unsigned modifiers;
};

// "CSI n ~": the editing keys and F1-F12 of VT220-style terminals. 25 to 34 are what the
// Linux console and rxvt send for Shift+F3 to Shift+F10.
std::optional<TildeKey> tildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            return TildeKey{console::NamedKey::home, 0};
        case 2:
            return TildeKey{console::NamedKey::insert, 0};
        case 3:
            return TildeKey{console::NamedKey::del, 0};
        case 4:
        case 8:
            return TildeKey{console::NamedKey::end, 0};
        case 5:
            return TildeKey{console::NamedKey::pageUp, 0};
        case 6:
            return TildeKey{console::NamedKey::pageDown, 0};
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return TildeKey{console::functionKey(n - 10), 0};
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return TildeKey{console::functionKey(n - 11), 0};
        case 23:
        case 24:
            return TildeKey{console::functionKey(n - 12), 0};
        case 25:
        case 26:
            return TildeKey{console::functionKey(n - 22), shiftBit};
        case 28:
        case 29:
            return TildeKey{console::functionKey(n - 23), shiftBit};
        case 31:
        case 32:
        case 33:
        case 34:
            return TildeKey{console::functionKey(n - 24), shiftBit};
        default:
            return std::nullopt;
    }
}

// The progressive keyboard protocol's "CSI code[:alternates] [; modifiers[:event] [; text]] u".
struct ProtocolKey {
    char32_t code = 0;
    int modifiers = 1;
    int event = 1;  // 1 press, 2 repeat, 3 release
};

std::optional<ProtocolKey> protocolKey(std::string_view body) {
    ProtocolKey key;
    int field = 0;
    int subfield = 0;
    long value = 0;
    bool digits = false;
    const auto store = [&]() -> bool {
        if (!digits) return field != 0 || subfield != 0;  // only the code is required
        if (field == 0 && subfield == 0) key.code = static_cast<char32_t>(value);
        if (field == 1 && subfield == 0) key.modifiers = static_cast<int>(value);
        if (field == 1 && subfield == 1) key.event = static_cast<int>(value);
        return true;
    };
    for (const char c : body) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digits = true;
            if (value > 0x10FFFF) return std::nullopt;
        } else if (c == ':' || c == ';') {
            if (!store()) return std::nullopt;
            if (c == ';') {
                ++field;
                subfield = 0;
            } else {
                ++subfield;
            }
            value = 0;
            digits = false;
        } else {
            return std::nullopt;
        }
    }
    if (!store()) return std::nullopt;
    return key;
}

// The control character a legacy terminal sends for Ctrl with an ASCII key; the key itself when
// Ctrl changes nothing for it.
char32_t withCtrl(char32_t key) {
    if (key >= U'a' && key <= U'z') return key - U'a' + 1;
    switch (key) {
        case U' ':
        case U'@':
        case U'2':
            return 0;
        case U'[':
        case U'3':
            return 27;
        case U'\\':
        case U'4':
            return 28;
        case U']':
        case U'5':
            return 29;
        case U'^':
        case U'~':
        case U'6':
            return 30;
        case U'_':
        case U'/':
        case U'7':
            return 31;
        case U'?':
        case U'8':
            return 127;
        default:
            return key;
    }
}

// Keypad keys, which the protocol reports apart from the main keys: the main key they stand for.
struct KeypadKey {
    char32_t character = 0;  // 0: a named key
    std::optional<console::NamedKey> named;
};

std::optional<KeypadKey> keypadKey(char32_t code) {
    constexpr char32_t keypadZero = 57399;
    constexpr std::array<char32_t, 8> operators = {U'.', U'/', U'*', U'-', U'+', U'\r', U'=', U','};
    constexpr std::array<console::NamedKey, 10> named = {
        console::NamedKey::left, console::NamedKey::right,  console::NamedKey::up,
        console::NamedKey::down, console::NamedKey::pageUp, console::NamedKey::pageDown,
        console::NamedKey::home, console::NamedKey::end,    console::NamedKey::insert,
        console::NamedKey::del};
    if (code < keypadZero) return std::nullopt;
    const char32_t n = code - keypadZero;
    if (n < 10) return KeypadKey{U'0' + n, std::nullopt};
    if (n < 10 + operators.size()) return KeypadKey{operators[n - 10], std::nullopt};
    if (n < 10 + operators.size() + named.size()) {
        return KeypadKey{0, named[n - 10 - operators.size()]};
    }
    return std::nullopt;  // Begin and beyond
}

// A key event of the protocol, as the key a legacy terminal's bytes for it give, so both kinds
// of terminal give the same key texts. Where the protocol tells apart what legacy bytes cannot
// (Ctrl or Alt with Enter, Esc, Backspace or Tab), the key table decides: those are no keys.
Step protocolStep(std::string_view body) {
    constexpr char32_t printScreen = 57361;
    constexpr char32_t firstFunctional = 57344;
    constexpr char32_t lastFunctional = 63743;
    const auto key = protocolKey(body);
    if (!key || key->event == 3) return dropped;  // releases are no key presses
    const auto bits = modifierBits(key->modifiers);
    if (!bits) return dropped;
    const bool shift = (*bits & shiftBit) != 0;
    const bool alt = (*bits & (altBit | metaBit)) != 0;
    const bool ctrl = (*bits & ctrlBit) != 0;
    char32_t code = key->code;
    if (const auto keypad = keypadKey(code)) {
        if (keypad->named) return namedStep(*keypad->named, *bits);
        code = keypad->character;
    }
    // Enter, Esc and Backspace give their character alone or with Shift, as on a PC keyboard;
    // Tab gives Shift+Tab with it. Ctrl or Alt with them is not in the key table.
    const bool plainOrShift = !ctrl && !alt;
    switch (code) {
        case 27:
            return plainOrShift ? keyStep(console::escKey) : dropped;
        case 13:
            return plainOrShift ? keyStep(console::enterKey) : dropped;
        case 9:
            if (!plainOrShift) return dropped;
            return keyStep(shift ? console::shiftTabKey : console::Key::character(9));
        case 127:
        case 8:
            return plainOrShift ? keyStep(console::Key::character(8)) : dropped;
        case printScreen:
            return ctrl && !alt ? keyStep(console::ctrlPrintScreenKey) : dropped;
        default:
            break;
    }
    // Control characters, the functional keys' private codes and surrogates are no character.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < 32 || surrogate || (code >= firstFunctional && code <= lastFunctional) ||
        code > 0x10FFFF) {
        return dropped;
    }
    if (ctrl) {
        // Ctrl+Shift has no legacy form, and Ctrl+Alt gives ESC and a control character.
        if (shift || alt || code >= 0x80) return dropped;
        const char32_t control = withCtrl(code);
        if (control == 0) return keyStep(console::ctrlTwoKey);
        if (control == 127) return keyStep(console::Key::character(8));
        return keyStep(console::Key::character(control));
    }
    if (shift) {
        // Only letters have a shifted form that does not depend on the layout.
        if (code < U'a' || code > U'z') return dropped;
        code = code - U'a' + U'A';
    }
    if (alt) {
        const auto found = code < 0x80 ? console::altKey(code) : std::nullopt;
        return found ? keyStep(*found) : dropped;
    }
    return keyStep(console::Key::character(code));
}

// "CSI ? flags u" answers the keyboard protocol's query; "CSI ? ... c" the device attributes.
Step replyStep(std::string_view body, char final) {
    for (const char c : body.substr(1)) {
        if ((c < '0' || c > '9') && c != ';') return dropped;
    }
    if (final == 'u') return {Verdict::reply, {}, TerminalReply::keyboardFlags};
    if (final == 'c') return {Verdict::reply, {}, TerminalReply::deviceAttributes};
    return dropped;
}

// `alt`: the modifier bits an ESC before the sequence adds (urxvt's and PuTTY's Alt).
Step csiKey(std::string_view body, char final, unsigned alt) {
    if (body.starts_with('?')) return replyStep(body, final);
    if (final == 'u') return protocolStep(body);
    int count = 0;
    const auto params = parameters(body, count);
    if (!params) return dropped;
    const auto [first, second] = *params;
    if (final == '~' || final == '^' || final == '$') {
        if (count == 0) return dropped;
        const auto tilde = tildeKey(first);
        const auto mods = count == 2 ? modifierBits(second) : std::optional<unsigned>{0};
        if (!tilde || !mods) return dropped;
        // rxvt's Ctrl and Shift forms.
        const unsigned rxvt = final == '^' ? ctrlBit : final == '$' ? shiftBit : 0;
        return namedStep(tilde->named, tilde->modifiers | *mods | rxvt | alt);
    }
    // Letter finals carry no parameter, or "1;m" for the modifiers.
    std::optional<unsigned> mods = 0;
    if (count == 2 && (first == 0 || first == 1)) {
        mods = modifierBits(second);
    } else if (count != 0 && !(count == 1 && first == 1)) {
        mods = std::nullopt;
    }
    if (!mods) return dropped;
    if (final == 'Z') {
        return (*mods == 0 || *mods == shiftBit) && alt == 0 ? keyStep(console::shiftTabKey)
                                                             : dropped;
    }
    if (const auto named = letterKey(final)) return namedStep(*named, *mods | alt);
    if (const auto arrow = rxvtArrow(final); arrow && count == 0) {
        return namedStep(*arrow, shiftBit | alt);
    }
    return dropped;
}

Step ss3Key(std::string_view body, char final, unsigned alt) {
    int count = 0;
    const auto params = parameters(body, count);
    if (!params) return dropped;
    const auto [first, second] = *params;
    // Old forms put the modifier alone after SS3 ("ESC O 5 A"), newer ones as "1;m".
    std::optional<unsigned> mods = 0;
    if (count == 1) mods = modifierBits(first);
    if (count == 2) mods = first == 1 ? modifierBits(second) : std::nullopt;
    if (!mods) return dropped;
    if (const auto named = letterKey(final)) return namedStep(*named, *mods | alt);
    if (count != 0) return dropped;
    if (const auto arrow = rxvtArrow(final)) return namedStep(*arrow, ctrlBit | alt);
    if (final == 'M' && alt == 0) return keyStep(console::enterKey);  // keypad Enter
    return dropped;
}

bool isParameterOrIntermediate(unsigned char b) {
    return b >= 0x20 && b <= 0x3F;
}
bool isFinal(unsigned char b) {
    return b >= 0x40 && b <= 0x7E;
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "ESC [ ...": held until its final byte; the Linux console's "ESC [ [ A" is F1. rxvt ends its
// Shift forms of the editing and function keys with '$' ("ESC [ 7 $"), elsewhere an
// intermediate byte.
Step csiStep(std::string_view s, unsigned alt) {
    if (s.size() == 2) return incomplete;
    if (s[2] == '[') {
        if (s.size() == 3) return incomplete;
        const auto b = static_cast<unsigned char>(s[3]);
        if (b >= 'A' && b <= 'E') return namedStep(console::functionKey(b - 'A' + 1), alt);
        return isFinal(b) ? dropped : Step{Verdict::broken};
    }
    const auto last = static_cast<unsigned char>(s.back());
    const std::string_view body = s.substr(2, s.size() - 3);
    const bool rxvtShift = last == '$' && allDigits(body);
    if (isParameterOrIntermediate(last) && !rxvtShift) return incomplete;
    if (!isFinal(last) && !rxvtShift) return {Verdict::broken};
    // Replies and protocol key events come with no Alt prefix: an ESC before them was Esc.
    if (alt != 0 && (body.starts_with('?') || last == 'u')) {
        return {Verdict::broken, console::escKey, {}, s.size()};
    }
    return csiKey(body, static_cast<char>(last), alt);
}

Step ss3Step(std::string_view s, unsigned alt) {
    if (s.size() == 2) return incomplete;
    const auto last = static_cast<unsigned char>(s.back());
    if (isParameterOrIntermediate(last)) return incomplete;
    if (isFinal(last)) return ss3Key(s.substr(2, s.size() - 3), static_cast<char>(last), alt);
    return {Verdict::broken};
}

// ESC twice. Before a CSI or SS3 sequence it is Alt with that key, as urxvt and PuTTY send it;
// otherwise the first ESC is the Esc key and the rest starts afresh.
Step doubleEscapeStep(std::string_view s) {
    if (s.size() == 2) return incomplete;
    const std::string_view rest = s.substr(1);
    if (rest[1] == '[') return csiStep(rest, altBit);
    if (rest[1] == 'O') return ss3Step(rest, altBit);
    return {Verdict::broken, console::escKey, {}, rest.size()};
}

Step escapeStep(std::string_view s) {
    const auto second = static_cast<unsigned char>(s[1]);
    if (second == '[') return csiStep(s, 0);
    if (second == 'O') return ss3Step(s, 0);
    if (second == esc) return doubleEscapeStep(s);
    if (second >= 0x80) {
        // Alt with a non-ASCII character has no PC code: swallowed whole.
        const Step tail = utf8Step(s.substr(1));
        if (tail.verdict == Verdict::key) return dropped;
        return {tail.verdict};
    }
    return altStep(second);
}

Step parse(std::string_view s) {
    const auto first = static_cast<unsigned char>(s[0]);
    if (first == esc) return s.size() == 1 ? incomplete : escapeStep(s);
    if (first >= 0x80) return utf8Step(s);
    return keyStep(plainKey(first));
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::chrono::microseconds sinceLast,
                      std::vector<console::Key>& keys) {
    idle(sinceLast, keys);
    for (const char b : bytes) take(static_cast<unsigned char>(b), keys);
}

void KeyDecoder::idle(std::chrono::microseconds sinceLast, std::vector<console::Key>& keys) {
    if (holding() && sinceLast >= sequenceTimeout) decide(keys);
}

void KeyDecoder::take(unsigned char byte, std::vector<console::Key>& keys) {
    if (skipping_) {
        skip(byte, keys);
        return;
    }
    pending_.push_back(static_cast<char>(byte));
    const Step step = parse(pending_);
    switch (step.verdict) {
        case Verdict::incomplete:
            if (pending_.size() >= longestSequence) {
                pending_.clear();
                skipping_ = true;
            }
            return;
        case Verdict::key:
            keys.push_back(step.key);
            pending_.clear();
            return;
        case Verdict::dropped:
            pending_.clear();
            return;
        case Verdict::reply:
            replies_.push_back(step.reply);
            pending_.clear();
            return;
        case Verdict::broken: {
            if (!step.key.empty()) keys.push_back(step.key);
            const std::string again = pending_.substr(pending_.size() - step.again);
            pending_.clear();
            for (const char b : again) take(static_cast<unsigned char>(b), keys);
            return;
        }
    }
}

std::vector<TerminalReply> KeyDecoder::takeReplies() {
    return std::exchange(replies_, {});
}

void KeyDecoder::skip(unsigned char byte, std::vector<console::Key>& keys) {
    if (isParameterOrIntermediate(byte)) return;
    skipping_ = false;
    if (!isFinal(byte)) take(byte, keys);
}

// The timeout has passed: what is held is all that is coming.
void KeyDecoder::decide(std::vector<console::Key>& keys) {
    // Esc, then what follows it as on its own.
    if (pending_.starts_with("\x1b\x1b")) {
        keys.push_back(console::escKey);
        pending_.erase(0, 1);
    }
    if (pending_ == "\x1b") keys.push_back(console::escKey);
    if (pending_ == "\x1bO")
        keys.push_back(*console::altKey(U'O'));  // Alt+Shift+O; Alt+[ is no key
    pending_.clear();
    skipping_ = false;
}

}  // namespace terminal
