// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#include "terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/KeyTable.h"

namespace terminal {
namespace {

using namespace std::chrono_literals;

console::Key ch(char32_t c) {
    return console::Key::character(c);
}
console::Key ext(std::uint8_t code) {
    return console::Key::extended(code);
}

std::string describe(const std::vector<console::Key>& keys) {
    std::string text;
    for (const console::Key& k : keys) {
        if (!text.empty()) text += ' ';
        text += k.describe();
    }
    return text;
}

// Feeds the pieces 1 ms apart, then lets the timeout pass, as a terminal that went quiet.
std::vector<console::Key> decode(const std::vector<std::string>& pieces) {
    KeyDecoder decoder;
    std::vector<console::Key> keys;
    for (const std::string& piece : pieces) decoder.feed(piece, 1ms, keys);
    decoder.idle(KeyDecoder::sequenceTimeout, keys);
    EXPECT_FALSE(decoder.holding());
    return keys;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<console::Key> keys;
};
// Shown by name in test lists instead of as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

const DecodeCase decodeCases[] = {
    // Characters and control keys.
    {"Letter", "a", {ch(U'a')}},
    {"Digits", "15", {ch(U'1'), ch(U'5')}},
    {"UmlautIsOneCharacter", "\xc3\xa4", {ch(U'ä')}},
    {"CapitalUmlaut", "\xc3\x84\xc3\xb6", {ch(U'Ä'), ch(U'ö')}},
    {"ThreeByteCharacter", "\xe2\x82\xac", {ch(U'€')}},
    {"FourByteCharacter", "\xf0\x9d\x84\x9e", {ch(U'\U0001D11E')}},
    {"Enter", "\r", {console::enterKey}},
    {"Tab", "\t", {ch(9)}},
    {"BackspaceDel", "\x7f", {ch(8)}},
    {"BackspaceCtrlH", "\x08", {ch(8)}},
    {"CtrlC", "\x03", {ch(3)}},
    {"CtrlZ", "\x1a", {ch(26)}},
    {"CtrlSAndCtrlQ", "\x13\x11", {ch(19), ch(17)}},
    {"CtrlAt", std::string(1, '\0'), {ext(3)}},
    {"CtrlFourToSeven", "\x1c\x1d\x1e\x1f", {ch(28), ch(29), ch(30), ch(31)}},
    {"CtrlJ", "\n", {ch(10)}},
    {"LoneEsc", "\x1b", {console::escKey}},
    {"EscTwice", "\x1b\x1b", {console::escKey, console::escKey}},
    {"EscThenAltKey",
     "\x1b\x1bx\x1b\x1b\x1b-",
     {console::escKey, ext(45), console::escKey, console::escKey, ext(130)}},
    {"EscThenProtocolKeyAndReply",
     "\x1b\x1b[97u\x1b\x1b[?1u",
     {console::escKey, ch(U'a'), console::escKey}},
    // Cursor and editing keys, CSI and SS3 forms.
    {"UpCsi", "\x1b[A", {ext(72)}},
    {"DownCsi", "\x1b[B", {ext(80)}},
    {"RightCsi", "\x1b[C", {ext(77)}},
    {"LeftCsi", "\x1b[D", {ext(75)}},
    {"ArrowsSs3", "\x1bOA\x1bOB\x1bOC\x1bOD", {ext(72), ext(80), ext(77), ext(75)}},
    {"HomeForms", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {ext(71), ext(71), ext(71), ext(71)}},
    {"EndForms", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {ext(79), ext(79), ext(79), ext(79)}},
    {"PageKeys", "\x1b[5~\x1b[6~", {ext(73), ext(81)}},
    {"InsertDelete", "\x1b[2~\x1b[3~", {ext(82), ext(83)}},
    {"ShiftTab", "\x1b[Z", {ext(15)}},
    {"KeypadEnter", "\x1bOM", {console::enterKey}},
    // Function keys.
    {"F1ToF4Ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
    {"F1ToF4Vt220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
    {"F1ToF5LinuxConsole",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    {"F5ToF10",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68)}},
    {"F11F12", "\x1b[23~\x1b[24~", {ext(133), ext(134)}},
    {"ShiftF1", "\x1b[1;2P", {ext(84)}},
    {"AltF1", "\x1b[1;3P", {ext(104)}},
    {"CtrlF1", "\x1b[1;5P", {ext(94)}},
    {"ShiftF1OldSs3", "\x1bO2P", {ext(84)}},
    {"CtrlF4Ss3WithParameters", "\x1bO1;5S", {ext(97)}},
    {"ShiftF5", "\x1b[15;2~", {ext(88)}},
    {"CtrlF10", "\x1b[21;5~", {ext(103)}},
    {"AltF10", "\x1b[21;3~", {ext(113)}},
    {"ShiftF11CtrlF11AltF11", "\x1b[23;2~\x1b[23;5~\x1b[23;3~", {ext(135), ext(137), ext(139)}},
    {"ShiftF12CtrlF12AltF12", "\x1b[24;2~\x1b[24;5~\x1b[24;3~", {ext(136), ext(138), ext(140)}},
    {"ShiftF3AndShiftF10LinuxConsole", "\x1b[25~\x1b[34~", {ext(86), ext(93)}},
    {"RxvtCtrlF1", "\x1b[11^", {ext(94)}},
    // Modifiers with cursor keys.
    {"CtrlLeftRight", "\x1b[1;5D\x1b[1;5C", {ext(115), ext(116)}},
    {"CtrlUpDownAreNoKeys", "\x1b[1;5A\x1b[1;5B", {}},
    {"CtrlHomeEnd", "\x1b[1;5H\x1b[1;5F", {ext(119), ext(117)}},
    {"CtrlPageKeys", "\x1b[5;5~\x1b[6;5~", {ext(132), ext(118)}},
    {"CtrlLeftOldSs3", "\x1bO5D", {ext(115)}},
    {"RxvtCtrlArrows", "\x1bOd\x1bOc", {ext(115), ext(116)}},
    {"RxvtShiftArrowIsNoKey", "\x1b[a", {}},
    {"RxvtCtrlPageUp", "\x1b[5^", {ext(132)}},
    {"RxvtShiftF11F12", "\x1b[23$\x1b[24$", {ext(135), ext(136)}},
    {"RxvtShiftFormsEndAtTheDollar", "\x1b[7$1\x1b[2$x\x1b[5$", {ch(U'1'), ch(U'x')}},
    {"ShiftArrowIsNoKey", "\x1b[1;2A", {}},
    {"AltArrowIsNoKey", "\x1b[1;3A", {}},
    {"CtrlShiftLeftIsCtrlLeft", "\x1b[1;6D", {ext(115)}},
    {"AltWinsOverCtrl", "\x1b[1;7P", {ext(104)}},
    {"MetaCountsAsAlt", "\x1b[1;9P\x1b[1;9C", {ext(104)}},
    // urxvt and PuTTY send Alt with a cursor or function key as ESC and then the key.
    {"AltPrefixedFunctionKeys",
     "\x1b\x1b[11~\x1b\x1bOP\x1b\x1b[[A\x1b\x1b[21~",
     {ext(104), ext(104), ext(104), ext(113)}},
    {"AltPrefixedUnlistedKeys",
     "\x1b\x1b[A\x1b\x1bOA\x1b\x1b[5~\x1b\x1b[7$\x1b\x1bOd\x1b\x1b[a\x1b\x1b[Z\x1b\x1bOM",
     {}},
    {"AltPrefixedArrowBetweenKeys", "1\x1b\x1b[B2", {ch(U'1'), ch(U'2')}},
    {"AltPrefixedWithModifiers", "\x1b\x1b[5^\x1b\x1b[5;5~\x1b\x1b[1;5P", {ext(104)}},
    {"AltPrefixBrokenByControl", "\x1b\x1b[1\r", {console::enterKey}},
    // Alt with a key: ESC and then the key.
    {"AltLetters",
     "\x1b"
     "a\x1bX\x1bq",
     {ext(30), ext(45), ext(16)}},
    {"AltDigits",
     "\x1b"
     "1\x1b"
     "9\x1b"
     "0",
     {ext(120), ext(128), ext(129)}},
    {"AltMinusEquals", "\x1b-\x1b=", {ext(130), ext(131)}},
    {"AltBackspaceEnterAreNoKeys", "\x1b\x7f\x1b\x08\x1b\r", {}},
    // Combinations the key table does not list are no key, not their plain key.
    {"CtrlInsDel", "\x1b[2;5~\x1b[3;5~\x1b[2^\x1b[3^", {}},
    {"AltArrows", "\x1b[1;3A\x1b[1;3B\x1b[1;3C\x1b[1;3D\x1bO3A", {}},
    {"AltEditingKeys",
     "\x1b[1;3H\x1b[1;3F\x1b[5;3~\x1b[6;3~\x1b[2;3~\x1b[3;3~\x1b[1;3~\x1b[4;3~",
     {}},
    {"AltPunctuation", "\x1b]\x1b;\x1b'\x1b\\\x1b`\x1b,\x1b.\x1b/", {}},
    {"AltTab", "\x1b\t", {}},
    {"ShiftArrows", "\x1b[1;2A\x1b[1;2B\x1b[1;2C\x1b[1;2D\x1b[b\x1b[c\x1b[d", {}},
    {"ShiftEditingKeys", "\x1b[1;2H\x1b[1;2F\x1b[2;2~\x1b[3;2~\x1b[2$\x1b[3$", {}},
    {"ShiftAndAltPageKeys", "\x1b[5;2~\x1b[6;2~\x1b[5;3~\x1b[6;3~", {}},
    {"CtrlShiftTabIsShiftTabAltShiftTabNone", "\x1b[1;5Z\x1b[1;3Z", {ext(15)}},
    {"UnlistedBetweenKeys", "a\x1b[1;5A\x1b]b", {ch(U'a'), ch(U'b')}},
    // The progressive keyboard protocol's key events, as the same keys. Num Lock (128) and
    // Caps Lock (64) are in the modifiers of every key while they are on, and change nothing.
    {"ProtocolEsc",
     "\x1b[27u\x1b[27;129u\x1b[27;65u\x1b[27;2u",
     {console::escKey, console::escKey, console::escKey, console::escKey}},
    {"ProtocolEnterTabBackspace",
     "\x1b[13u\x1b[13;129u\x1b[9;129u\x1b[127;129u\x1b[8u",
     {console::enterKey, console::enterKey, ch(9), ch(8), ch(8)}},
    {"ProtocolShiftTab", "\x1b[9;2u\x1b[9;130u", {ext(15), ext(15)}},
    {"ProtocolCtrlLetters", "\x1b[99;5u\x1b[122;5u\x1b[97;133u", {ch(3), ch(26), ch(1)}},
    {"ProtocolCtrlTwoAndCtrlSpace", "\x1b[50;5u\x1b[32;5u\x1b[64;5u", {ext(3), ext(3), ext(3)}},
    // As a legacy terminal has them, but for Ctrl+[ and Ctrl+3, which are Esc's byte there.
    {"ProtocolCtrlPunctuationAndDigits",
     "\x1b[93;5u\x1b[92;5u\x1b[49;5u\x1b[52;5u\x1b[228;5u\x1b[91;5u\x1b[51;5u\x1b[56;5u",
     {ch(29), ch(28), ch(U'1'), ch(28), ch(U'ä')}},
    {"ProtocolAltKeys",
     "\x1b[120;3u\x1b[97;4u\x1b[49;3u\x1b[48;3u\x1b[45;3u\x1b[61;3u\x1b[113;131u",
     {ext(45), ext(30), ext(120), ext(129), ext(130), ext(131), ext(16)}},
    {"ProtocolLegacyFormsWithLocks",
     "\x1b[1;129A\x1b[1;129P\x1b[1;129R\x1b[15;129~\x1b[1;133D\x1b[5;133~\x1b[1;193H",
     {ext(72), ext(59), ext(61), ext(63), ext(115), ext(132), ext(71)}},
    {"ProtocolCtrlPrintScreen", "\x1b[57361;5u\x1b[57361;133u", {ext(114), ext(114)}},
    {"ProtocolKeypad",
     "\x1b[57400u\x1b[57399u\x1b[57412u\x1b[57413u\x1b[57414u\x1b[57419u\x1b[57417;5u",
     {ch(U'1'), ch(U'0'), ch(U'-'), ch(U'+'), console::enterKey, ext(72), ext(115)}},
    {"ProtocolText",
     "\x1b[97u\x1b[228u\x1b[97;;97u\x1b[97:65;2u",
     {ch(U'a'), ch(U'ä'), ch(U'a'), ch(U'A')}},
    {"ProtocolRepeatIsAPressReleaseIsNot",
     "\x1b[27;1:2u\x1b[27;1:3u\x1b[97;5:3u",
     {console::escKey}},
    {"ProtocolCtrlChangesNothingForEnterEscBackspaceTab",
     "\x1b[13;5u\x1b[27;5u\x1b[127;5u\x1b[9;5u\x1b[9;6u",
     {console::enterKey, console::escKey, ch(8), ch(9), ext(15)}},
    {"ProtocolAltWithEnterEscBackspaceTab", "\x1b[13;3u\x1b[27;3u\x1b[127;3u\x1b[9;3u", {}},
    {"ProtocolCtrlShiftAndCtrlAltLetters", "\x1b[121;6u\x1b[97;7u", {ch(25), ext(30)}},
    {"ProtocolUnlistedCombinations",
     "\x1b[91;3u\x1b[228;3u\x1b[49;4u\x1b[49;6u\x1b[49;2u\x1b[57426;5u",
     {}},
    // Num Lock and Shift choose the keypad's layer before the terminal reports the key: a
    // cursor key with Shift is the cursor key, a digit with Shift the digit.
    {"ProtocolKeypadWithShift",
     "\x1b[57424;2u\x1b[57400;2u\x1b[57424;130u",
     {ext(79), ch(U'1'), ext(79)}},
    {"ProtocolKeysWithoutACode",
     "\x1b[57361u\x1b[57361;129u\x1b[57376u\x1b[57358u\x1b[57428u\x1b[57441u\x1b[57427u",
     {}},
    {"ProtocolSurrogateIsNoCharacter", "\x1b[57006u\x1b[55296;3u\x1b[56320u", {}},
    {"ProtocolMalformed", "\x1b[;5u\x1b[u\x1b[1114112u\x1b[97;<5u\x1b[97;999u\x1b[0u", {}},
    {"TerminalRepliesAreNoKeys", "\x1b[?1u\x1b[?0u\x1b[?62;c\x1b[?1;2c", {}},
    // Sequences that are no key vanish whole.
    {"BracketedPaste", "\x1b[200~", {}},
    {"DeviceAttributes", "\x1b[?1;2c", {}},
    {"KittyKey", "\x1b[9;3u", {}},
    {"KeypadBegin", "\x1b[E\x1b[1;5E", {}},
    {"UnknownTildeNumber", "\x1b[99~\x1b[16~\x1b[0~", {}},
    {"BadModifier", "\x1b[1;99A\x1b[1;0A\x1b[2;5A", {}},
    {"TooManyParameters", "\x1b[1;5;2A", {}},
    {"UnknownSs3", "\x1bOx\x1bO5M", {}},
    {"LinuxConsoleUnknown", "\x1b[[Z", {}},
    {"AltPunctuationWithoutCode", "\x1b!\x1b ", {}},
    {"AltUmlaut", "\x1b\xc3\xa4", {}},
    // Ctrl+Alt with a key counts as Alt with it; its control byte stands for the key it has
    // alone (Tab, Enter and Backspace rather than Ctrl+I, M and H).
    {"CtrlAltLetters", "\x1b\x01\x1b\x1a", {ext(30), ext(44)}},
    {"CtrlAltDigits", std::string("\x1b\0\x1b\x1c", 4), {ext(121), ext(123)}},
    {"CtrlAltTabEnterBackspace", "\x1b\t\x1b\r\x1b\x08", {}},
    {"UnknownThenKey", "\x1b[200~x\x1b[?25hy", {ch(U'x'), ch(U'y')}},
    {"LongSequenceSwallowed", "\x1b[" + std::string(50, '1') + "Az", {ch(U'z')}},
    {"LongSs3Swallowed", "\x1bO" + std::string(40, ';') + "Pz", {ch(U'z')}},
    // Stray and malformed bytes.
    {"StrayContinuation", "\x80\xbf", {}},
    {"InvalidLeadBytes", "\xc0\xc1\xf5\xff", {}},
    {"TruncatedCharacterThenLetter", "\xc3x", {ch(U'x')}},
    {"OverlongSlash", "\xc0\xaf", {}},
    {"OverlongThreeBytes", "\xe0\x80\x80", {}},
    {"Surrogate", "\xed\xa0\x80", {}},
    {"BeyondUnicode", "\xf4\x90\x80\x80", {}},
    {"TruncatedCharacterThenSequence", "\xe2\x82\x1b[A", {ext(72)}},
    {"ControlBreaksSequence", "\x1b[1\r", {console::enterKey}},
    {"EscRestartsSequence", "\x1b[1;5\x1b[B", {ext(80)}},
    {"KeysAroundASequence", "1\x1b[A2", {ch(U'1'), ext(72), ch(U'2')}},
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, AllAtOnce) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(describe(decode({c.bytes})), describe(c.keys));
}

// A terminal may hand a sequence over in any pieces: each split gives the same keys.
TEST_P(Decoding, SplitAtEveryPoint) {
    const DecodeCase& c = GetParam();
    for (std::size_t at = 1; at < c.bytes.size(); ++at) {
        EXPECT_EQ(describe(decode({c.bytes.substr(0, at), c.bytes.substr(at)})), describe(c.keys))
            << "split at " << at;
    }
}

TEST_P(Decoding, ByteByByte) {
    const DecodeCase& c = GetParam();
    std::vector<std::string> bytes;
    for (const char b : c.bytes) bytes.emplace_back(1, b);
    EXPECT_EQ(describe(decode(bytes)), describe(c.keys));
}

INSTANTIATE_TEST_SUITE_P(KeyDecoder, Decoding, ::testing::ValuesIn(decodeCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(KeyDecoder, LoneEscWaitsForTheTimeoutOnly) {
    KeyDecoder decoder;
    std::vector<console::Key> keys;
    decoder.feed("\x1b", 5s, keys);
    EXPECT_TRUE(decoder.holding());
    decoder.idle(KeyDecoder::sequenceTimeout - 1us, keys);
    EXPECT_TRUE(keys.empty());
    decoder.idle(KeyDecoder::sequenceTimeout, keys);
    EXPECT_EQ(describe(keys), describe({console::escKey}));
    EXPECT_FALSE(decoder.holding());
}

// The gap decides: the same bytes are one key, or Esc and two characters.
TEST(KeyDecoder, GapAfterEscDecidesBetweenSequenceAndKeys) {
    struct GapCase {
        std::string first;
        std::chrono::microseconds gap;
        std::string rest;
        std::vector<console::Key> keys;
    };
    const GapCase cases[] = {
        {"\x1b", KeyDecoder::sequenceTimeout - 1ms, "[A", {ext(72)}},
        {"\x1b", KeyDecoder::sequenceTimeout, "[A", {console::escKey, ch(U'['), ch(U'A')}},
        {"\x1b[1;", KeyDecoder::sequenceTimeout - 1ms, "5D", {ext(115)}},
        {"\x1b[1;", KeyDecoder::sequenceTimeout, "5D", {ch(U'5'), ch(U'D')}},
        {"\x1b[", KeyDecoder::sequenceTimeout, "x", {ch(U'x')}},
        {"\x1bO", KeyDecoder::sequenceTimeout, "P", {ext(24), ch(U'P')}},
        {"\x1b", KeyDecoder::sequenceTimeout, "1", {console::escKey, ch(U'1')}},
        {"\x1b", 1ms, "1", {ext(120)}},
        // rxvt's Alt prefix only when both ESC bytes come together.
        {"\x1b", 5ms, "\x1b[A", {console::escKey, ext(72)}},
        {"\x1b", KeyDecoder::altPrefixGap, "\x1bOP", {console::escKey, ext(59)}},
        {"\x1b", KeyDecoder::altPrefixGap - 1us, "\x1bOP", {ext(104)}},
        {"\x1b\x1b", 5ms, "OP", {ext(104)}},
        {"\x1b", 5ms, "x", {ext(45)}},
        // UTF-8 has no timeout.
        {"\xc3", 30ms, "\xa4", {ch(U'ä')}},
        {"\xe2\x82", 10s, "\xac", {ch(U'€')}},
        {"\xc3", 30ms, "x", {ch(U'x')}},
        {"\x1b\x1b", KeyDecoder::sequenceTimeout - 1ms, "[A", {}},
        {"\x1b\x1b",
         KeyDecoder::sequenceTimeout,
         "[A",
         {console::escKey, console::escKey, ch(U'['), ch(U'A')}},
        {"\x1b\x1b[", KeyDecoder::sequenceTimeout, "A", {console::escKey, ch(U'A')}},
        {"\x1b\x1bO", KeyDecoder::sequenceTimeout, "P", {console::escKey, ext(24), ch(U'P')}},
        {"\x1b[7$", 1ms, "1", {ch(U'1')}},
        {"\x1b[" + std::string(40, '2'), KeyDecoder::sequenceTimeout, "~q", {ch(U'~'), ch(U'q')}},
    };
    for (const GapCase& c : cases) {
        KeyDecoder decoder;
        std::vector<console::Key> keys;
        decoder.feed(c.first, 0us, keys);
        decoder.feed(c.rest, c.gap, keys);
        EXPECT_EQ(describe(keys), describe(c.keys)) << "gap " << c.gap.count() << " us";
    }
}

// A terminal in the progressive keyboard mode sends Esc as a sequence of its own: it is a key
// the moment it is complete, with no timeout.
TEST(KeyDecoder, ProtocolEscNeedsNoTimeout) {
    KeyDecoder decoder;
    std::vector<console::Key> keys;
    decoder.feed("\x1b[27", 0us, keys);
    EXPECT_TRUE(keys.empty());
    decoder.feed("u", 0us, keys);
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(describe(keys), describe({console::escKey}));
}

// Replies come out in order, apart from the keys around them.
TEST(KeyDecoder, TerminalRepliesAreTakenApart) {
    KeyDecoder decoder;
    std::vector<console::Key> keys;
    decoder.feed("a\x1b[?1u", 0us, keys);
    decoder.feed("\x1b[?62;22c", 0us, keys);
    decoder.feed("b\x1b[?x", 0us, keys);
    EXPECT_EQ(describe(keys), describe({ch(U'a'), ch(U'b')}));
    EXPECT_EQ(decoder.takeReplies(),
              (std::vector{TerminalReply::keyboardFlags, TerminalReply::deviceAttributes}));
    EXPECT_TRUE(decoder.takeReplies().empty());
}

// Every named key of the key table with every modifier, in the forms a terminal in the
// progressive keyboard mode sends, with Num Lock on as it usually is: the key table's key, or
// nothing where the table lists none.
TEST(KeyDecoder, ProtocolFormsGiveTheKeyTablesKeys) {
    struct Form {
        console::NamedKey key;
        const char* prefix;  // "CSI 1;" for letter finals, "CSI n;" for "~"
        char final;
    };
    const Form forms[] = {
        {console::NamedKey::up, "1;", 'A'},     {console::NamedKey::down, "1;", 'B'},
        {console::NamedKey::right, "1;", 'C'},  {console::NamedKey::left, "1;", 'D'},
        {console::NamedKey::home, "1;", 'H'},   {console::NamedKey::end, "1;", 'F'},
        {console::NamedKey::pageUp, "5;", '~'}, {console::NamedKey::pageDown, "6;", '~'},
        {console::NamedKey::insert, "2;", '~'}, {console::NamedKey::del, "3;", '~'},
        {console::NamedKey::f1, "1;", 'P'},     {console::NamedKey::f2, "1;", 'Q'},
        {console::NamedKey::f3, "1;", 'R'},     {console::NamedKey::f4, "1;", 'S'},
        {console::NamedKey::f5, "15;", '~'},    {console::NamedKey::f6, "17;", '~'},
        {console::NamedKey::f7, "18;", '~'},    {console::NamedKey::f8, "19;", '~'},
        {console::NamedKey::f9, "20;", '~'},    {console::NamedKey::f10, "21;", '~'},
        {console::NamedKey::f11, "23;", '~'},   {console::NamedKey::f12, "24;", '~'},
    };
    struct Held {
        console::Modifiers modifiers;
        int parameter;  // 1 + the bits, Num Lock (128) included
    };
    const Held helds[] = {{{}, 129},
                          {{.shift = true}, 130},
                          {{.alt = true}, 131},
                          {{.ctrl = true}, 133},
                          {{.shift = true, .ctrl = true}, 134},
                          {{.ctrl = true, .alt = true}, 135}};
    for (const Form& f : forms) {
        for (const Held& h : helds) {
            const std::string bytes =
                std::string("\x1b[") + f.prefix + std::to_string(h.parameter) + f.final;
            const auto expected = console::namedKey(f.key, h.modifiers);
            EXPECT_EQ(describe(decode({bytes})), expected ? expected->describe() : std::string())
                << "key " << static_cast<int>(f.key) << " modifiers " << h.parameter;
        }
    }
}

// Every named key of the key table in its unmodified form after an ESC, as urxvt and PuTTY send
// Alt with it: the key table's Alt key, or nothing where the table lists none.
TEST(KeyDecoder, EscPrefixGivesTheKeyTablesAltKeys) {
    struct Form {
        console::NamedKey key;
        const char* bytes;
    };
    const Form forms[] = {
        {console::NamedKey::up, "[A"},      {console::NamedKey::down, "[B"},
        {console::NamedKey::right, "[C"},   {console::NamedKey::left, "[D"},
        {console::NamedKey::home, "[H"},    {console::NamedKey::end, "[F"},
        {console::NamedKey::home, "OH"},    {console::NamedKey::end, "OF"},
        {console::NamedKey::home, "[1~"},   {console::NamedKey::end, "[4~"},
        {console::NamedKey::pageUp, "[5~"}, {console::NamedKey::pageDown, "[6~"},
        {console::NamedKey::insert, "[2~"}, {console::NamedKey::del, "[3~"},
        {console::NamedKey::f1, "OP"},      {console::NamedKey::f2, "OQ"},
        {console::NamedKey::f3, "OR"},      {console::NamedKey::f4, "OS"},
        {console::NamedKey::f1, "[11~"},    {console::NamedKey::f4, "[14~"},
        {console::NamedKey::f5, "[15~"},    {console::NamedKey::f6, "[17~"},
        {console::NamedKey::f7, "[18~"},    {console::NamedKey::f8, "[19~"},
        {console::NamedKey::f9, "[20~"},    {console::NamedKey::f10, "[21~"},
        {console::NamedKey::f11, "[23~"},   {console::NamedKey::f12, "[24~"},
    };
    for (const Form& f : forms) {
        const auto expected = console::namedKey(f.key, {.alt = true});
        EXPECT_EQ(describe(decode({std::string("\x1b\x1b") + f.bytes})),
                  expected ? expected->describe() : std::string())
            << "after ESC: " << f.bytes;
    }
}

// A reply after an Esc key is still a reply.
TEST(KeyDecoder, ReplyAfterEscIsEscAndTheReply) {
    KeyDecoder decoder;
    std::vector<console::Key> keys;
    decoder.feed("\x1b\x1b[?62;22c", 0us, keys);
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(describe(keys), describe({console::escKey}));
    EXPECT_EQ(decoder.takeReplies(), std::vector{TerminalReply::deviceAttributes});
}

// Alt and Ctrl with the letters and digits in the protocol's own form.
TEST(KeyDecoder, ProtocolAltAndCtrlWithLettersAndDigits) {
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        const std::string code = std::to_string(static_cast<unsigned>(c));
        EXPECT_EQ(describe(decode({"\x1b[" + code + ";131u"})),
                  console::characterKey(c, {.alt = true})->describe());
        EXPECT_EQ(describe(decode({"\x1b[" + code + ";133u"})), describe({ch(c - U'a' + 1)}));
    }
    for (char32_t c = U'0'; c <= U'9'; ++c) {
        const std::string code = std::to_string(static_cast<unsigned>(c));
        EXPECT_EQ(describe(decode({"\x1b[" + code + ";3u"})),
                  console::characterKey(c, {.alt = true})->describe());
    }
}

// Part of a UTF-8 character waits for the rest with no timeout: nothing to decide meanwhile.
TEST(KeyDecoder, PartOfACharacterWaitsWithoutATimeout) {
    KeyDecoder decoder;
    std::vector<console::Key> keys;
    decoder.feed("\xc3", 0us, keys);
    EXPECT_FALSE(decoder.holding());
    decoder.idle(1s, keys);
    decoder.feed("\x84", 1s, keys);
    EXPECT_EQ(describe(keys), describe({ch(U'Ä')}));
}

TEST(KeyDecoder, CompleteKeysAreNotHeldBack) {
    KeyDecoder decoder;
    std::vector<console::Key> keys;
    decoder.feed("\x1b[A\xc3\xa4q", 0us, keys);
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(describe(keys), describe({ext(72), ch(U'ä'), ch(U'q')}));
}

}  // namespace
}  // namespace terminal
