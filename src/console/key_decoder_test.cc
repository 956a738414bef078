// Tests of the key decoder: byte sequences of the usual terminals to keys.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// The answer for a sequence the decoder recognises as complete but gives no meaning. A sequence
// that breaks off comes back as kEsc and its bytes instead.
constexpr Key kOther = Key::Named(KeyName::kOther);
constexpr Key kEsc = Key::Char(27);

// Feeds every byte, then lets the Esc timeout pass when `expire` is set.
std::vector<Key> Decode(const std::string& bytes, bool expire) {
  // A fresh decoder for each call, so a sequence one row leaves unfinished cannot leak into the
  // next.
  KeyDecoder decoder;
  std::vector<Key> keys;
  // The loop runs over the string's size, so the zero byte of the Ctrl-Space row is fed too.
  for (unsigned char b : bytes) {
    for (Key k : decoder.Feed(b)) keys.push_back(k);
  }
  // The decoder has no clock: calling Expire() stands for the silence, and the test doesn't wait.
  if (expire) {
    for (Key k : decoder.Expire()) keys.push_back(k);
  }
  // Checks only rows with `expire` set: after Expire() nothing may stay held. In the others, bytes
  // still held show up as keys missing from the result.
  EXPECT_FALSE(decoder.Pending() && expire);
  return keys;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<Key> want;
  // Needed by rows that end inside a sequence: without it a lone "\x1b" would give no key at all.
  bool expire = false;
};

Key N(KeyName n) { return Key::Named(n); }
// The cast keeps bytes above 127 as codes: '\xc3' becomes 195 even where char is signed.
Key C(char c) { return Key::Char(static_cast<uint8_t>(c)); }

TEST(KeyDecoderTest, SequencesGiveKeys) {
  // Modifier rows follow m−1 as bits: 6 gives 5, Ctrl and Shift, so still the word move; 3 gives
  // Alt and 9 gives Meta, both kOther. In the overlong row "[" and fifteen digits fill the 16 held
  // bytes, and the sixteenth digit marks the sequence overlong. "\xc3" and "a" are separate
  // literals because a hex escape would take the "a" as another digit.
  const Case cases[] = {
      {"plain letters", "ab", {C('a'), C('b')}},
      {"Enter and Ctrl+J stay apart", "\r\n", {C(13), C(10)}},
      {"127 is Backspace", "\x7f", {C(8)}},
      {"8 is Backspace too", "\x08", {C(8)}},
      {"Ctrl-C is a character", "\x03", {C(3)}},
      {"Ctrl-Space gives code 0", std::string(1, '\0'), {C(0)}},
      {"arrows, normal mode",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {N(KeyName::kUp), N(KeyName::kDown), N(KeyName::kRight),
        N(KeyName::kLeft)}},
      {"arrows, application mode",
       "\x1bOA\x1bOB\x1bOC\x1bOD",
       {N(KeyName::kUp), N(KeyName::kDown), N(KeyName::kRight),
        N(KeyName::kLeft)}},
      {"Home/End xterm", "\x1b[H\x1b[F", {N(KeyName::kHome), N(KeyName::kEnd)}},
      {"Home/End application mode",
       "\x1bOH\x1bOF",
       {N(KeyName::kHome), N(KeyName::kEnd)}},
      {"Home/End tmux and console",
       "\x1b[1~\x1b[4~",
       {N(KeyName::kHome), N(KeyName::kEnd)}},
      {"Home/End rxvt",
       "\x1b[7~\x1b[8~",
       {N(KeyName::kHome), N(KeyName::kEnd)}},
      {"Insert Delete PgUp PgDn",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {N(KeyName::kInsert), N(KeyName::kDelete), N(KeyName::kPageUp),
        N(KeyName::kPageDown)}},
      {"F1-F4 by SS3", "\x1bOP\x1bOS", {Key::Function(1), Key::Function(4)}},
      {"F1-F4 old xterm",
       "\x1b[11~\x1b[14~",
       {Key::Function(1), Key::Function(4)}},
      {"F5-F12",
       "\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
       {Key::Function(5), Key::Function(6), Key::Function(10),
        Key::Function(11), Key::Function(12)}},
      {"F1-F5 Linux console",
       "\x1b[[A\x1b[[E",
       {Key::Function(1), Key::Function(5)}},
      {"Ctrl+Left/Right",
       "\x1b[1;5D\x1b[1;5C",
       {N(KeyName::kCtrlLeft), N(KeyName::kCtrlRight)}},
      {"Ctrl+Left/Right rxvt",
       "\x1bOd\x1bOc",
       {N(KeyName::kCtrlLeft), N(KeyName::kCtrlRight)}},
      {"Ctrl+Home/End/PgDn",
       "\x1b[1;5H\x1b[1;5F\x1b[6;5~",
       {N(KeyName::kCtrlHome), N(KeyName::kCtrlEnd),
        N(KeyName::kCtrlPageDown)}},
      {"Ctrl by rxvt's caret",
       "\x1b[7^\x1b[8^",
       {N(KeyName::kCtrlHome), N(KeyName::kCtrlEnd)}},
      {"Shift leaves a cursor key as it is",
       "\x1b[1;2D\x1b[3;2~",
       {N(KeyName::kLeft), N(KeyName::kDelete)}},
      {"Ctrl+Shift is still the word move",
       "\x1b[1;6D",
       {N(KeyName::kCtrlLeft)}},
      {"Alt makes another key", "\x1b[1;3D\x1b[1;9C", {kOther, kOther}},
      {"Ctrl+Up has no meaning", "\x1b[1;5A", {kOther}},
      {"Shift+F1 is another key", "\x1b[1;2P\x1b[15;2~", {kOther, kOther}},
      {"Shift+Tab and unknown finals",
       "\x1b[Z\x1b[99~\x1b[E",
       {kOther, kOther, kOther}},
      {"private and overlong sequences",
       "\x1b[?1;2c\x1b[111111111111111111;1~",
       {kOther, kOther}},
      {"Esc alone after the silence", "\x1b", {kEsc}, true},
      {"Esc then a letter (Alt+x)", "\x1bx", {kEsc, C('x')}},
      {"Esc Esc then a sequence", "\x1b\x1b[A", {kEsc, N(KeyName::kUp)}},
      {"cut sequence gives Esc and its bytes",
       "\x1b[1;",
       {kEsc, C('['), C('1'), C(';')},
       true},
      {"a control byte breaks a sequence",
       "\x1b[1\x03",
       {kEsc, C('['), C('1'), C(3)}},
      {"Esc O alone", "\x1bO", {kEsc, C('O')}, true},
      {"a UTF-8 character gives its bytes as they are",
       "\xc3\xa9\xe2\x96\x91",
       {C('\xc3'), C('\xa9'), C('\xe2'), C('\x96'), C('\x91')}},
      {"a four-byte character",
       "\xf0\x9f\x8c\xa7",
       {C('\xf0'), C('\x9f'), C('\x8c'), C('\xa7')}},
      {"bad UTF-8 lead", "\xff\x80", {kOther, kOther}},
      {"UTF-8 cut by an ASCII byte",
       "\xc3"
       "a",
       {kOther, C('a')}},
      {"UTF-8 cut by the silence", "\xe2\x96", {kOther}, true},
  };
  for (const Case& c : cases) {
    // Names the row in any failure below, including the check inside Decode.
    SCOPED_TRACE(c.what);
    // Compares whole vectors, so an extra, missing or misplaced key fails the row.
    EXPECT_EQ(Decode(c.bytes, c.expire), c.want);
  }
}

TEST(KeyDecoderTest, PendingOnlyInsideASequence) {
  KeyDecoder decoder;
  // Esc yields nothing yet, since it may begin a sequence.
  EXPECT_TRUE(decoder.Feed(27).empty());
  EXPECT_TRUE(decoder.Pending());
  EXPECT_TRUE(decoder.Feed('[').empty());
  EXPECT_TRUE(decoder.Pending());
  // The final byte resets the decoder before the key is returned, so Pending() is false at once.
  EXPECT_EQ(decoder.Feed('A'), std::vector<Key>{N(KeyName::kUp)});
  EXPECT_FALSE(decoder.Pending());
  // With nothing held, a silence must not produce an Esc.
  EXPECT_TRUE(decoder.Expire().empty());
  // Reset() drops the held Esc, where Expire() would return it as a key.
  decoder.Feed(27);
  decoder.Reset();
  EXPECT_FALSE(decoder.Pending());
  // Had the Esc survived, this would give Esc and "a".
  EXPECT_EQ(decoder.Feed('a'), std::vector<Key>{C('a')});
}

}  // namespace
}  // namespace console
