// Tests of the line editor key by key, and of the value rules.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace console {
namespace {

using End = EditOutcome::End;

const Key kLeft = Key::Named(KeyName::kLeft);
const Key kRight = Key::Named(KeyName::kRight);
const Key kHome = Key::Named(KeyName::kHome);
const Key kEnd = Key::Named(KeyName::kEnd);
const Key kInsert = Key::Named(KeyName::kInsert);
const Key kDelete = Key::Named(KeyName::kDelete);
const Key kCtrlLeft = Key::Named(KeyName::kCtrlLeft);
const Key kCtrlRight = Key::Named(KeyName::kCtrlRight);
const Key kCtrlEnd = Key::Named(KeyName::kCtrlEnd);
const Key kBackspace = Key::Char(8);
const Key kTab = Key::Char(9);
const Key kEnter = Key::Char(13);
const Key kEsc = Key::Char(27);

// Keeps the low five bits, which turns a letter or one of the signs after Z into its control code:
// 'K' is 0x4B and gives 11, ']' is 0x5D and gives 29.
Key Ctrl(char letter) { return Key::Char(static_cast<uint8_t>(letter & 0x1F)); }

// A run of keys: text typed character by character and single keys.
struct Keys {
  std::vector<Key> keys;
  // Joins the parts in order. No constructor is explicit, so a braced list may mix strings, single
  // keys and further lists.
  Keys(std::initializer_list<Keys> parts) {
    for (const Keys& p : parts)
      keys.insert(keys.end(), p.keys.begin(), p.keys.end());
  }
  // Stops at the terminating zero, so code 0 can only be given as Key::Char(0). Bytes go through
  // uint8_t, so 0x82 becomes 130 even where char is signed.
  Keys(const char* typed) {
    for (const char* c = typed; *c; ++c)
      keys.push_back(Key::Char(static_cast<uint8_t>(*c)));
  }
  Keys(Key key) : keys{key} {}
};

struct Result {
  std::string text;
  size_t position;
  bool insert;
  int bells;
  End end;
  bool key_row_switched;
};

// Feeds the keys to a fresh editor, so each run starts empty, at 0, in overtype. Text, position
// and mode are read once after the last key; bells and key-row switches are gathered on the way.
Result Edit(const Keys& input) {
  LineEditor editor;
  Result r{"", 0, false, 0, End::kNone, false};
  for (Key k : input.keys) {
    // Checked before each key: once a key has ended the entry, a further key in the same run fails
    // the test, so Enter and Ctrl+C can only stand last.
    EXPECT_EQ(r.end, End::kNone) << "key after the entry ended";
    const EditOutcome o = editor.Apply(k);
    // Adds 1 for a key that rings, however many of its characters were refused.
    r.bells += o.bell;
    r.end = o.end;
    r.key_row_switched ^= o.toggle_key_row;
  }
  r.text = editor.text();
  r.position = editor.position();
  r.insert = editor.insert_mode();
  return r;
}

struct Case {
  const char* what;
  Keys keys;
  std::string text;
  size_t position;
  bool insert = false;
  int bells = 0;
  End end = End::kNone;
};

TEST(LineEditorTest, KeysChangeTheEntry) {
  // In "Tab overtypes" the position is 1 after x, so Tab types 8 - 1 = 7 spaces over b to h, and
  // ij stays. In "Ctrl+Left skips the gap" the first key goes from 7 over the hyphens to 5 and
  // over cd to 3; Ctrl+B then passes the space and ab to reach 0. The ten refused keys ring once
  // each.
  const Case cases[] = {
      {"typing appends", "abc", "abc", 3},
      {"overtype replaces", {"abc", kHome, "XY"}, "XYc", 2},
      {"insert inserts", {"abc", kHome, kInsert, "XY"}, "XYabc", 2, true},
      {"Ctrl+R is Insert", {"ab", kLeft, Ctrl('R'), "X"}, "aXb", 2, true},
      {"Insert twice is overtype", {"ab", kInsert, kInsert, kLeft}, "ab", 1},
      {"Ctrl letters taken as characters",
       {Ctrl('A'), Ctrl('D'), Ctrl('O'), Ctrl('P'), Ctrl('Q'), Ctrl('S'),
        Ctrl('V'), Ctrl('W'), Ctrl('X'), Ctrl('Y'), Ctrl('Z')},
       "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a",
       11},
      {"high characters taken", "\x82\xff", "\x82\xff", 2},
      {"Backspace deletes before", {"abc", kBackspace}, "ab", 2},
      {"Ctrl+H is Backspace", {"abc", kLeft, Ctrl('H')}, "ac", 1},
      {"Backspace at 0 deletes the first", {"abc", kHome, kBackspace}, "bc", 0},
      {"Backspace on nothing", {kBackspace}, "", 0},
      {"Delete at the position", {"abc", kHome, kDelete}, "bc", 0},
      {"Delete at the end does nothing", {"abc", kDelete}, "abc", 3},
      {"Left stops at 0", {"ab", kLeft, kLeft, kLeft}, "ab", 0},
      {"Ctrl+] is Left", {"ab", Ctrl(']')}, "ab", 1},
      {"Right moves", {"ab", kHome, kRight}, "ab", 1},
      {"Right at the end types a space", {"ab", kRight, Ctrl('\\')}, "ab  ", 4},
      {"Home and Ctrl+K", {"abc", Ctrl('K')}, "abc", 0},
      {"End and Ctrl+N", {"abc", kHome, kEnd, kHome, Ctrl('N')}, "abc", 3},
      {"Ctrl+Left to the word before", {"ab cd-ef", kCtrlLeft}, "ab cd-ef", 6},
      {"Ctrl+Left skips the gap",
       {"ab cd--", kCtrlLeft, Ctrl('B')},
       "ab cd--",
       0},
      {"Ctrl+Left inside a word", {"abcd", kLeft, kCtrlLeft}, "abcd", 0},
      {"Ctrl+Right to the next word",
       {"ab. cd", kHome, kCtrlRight},
       "ab. cd",
       4},
      {"Ctrl+Right to the end",
       {"ab cd", kHome, kCtrlRight, Ctrl('F')},
       "ab cd",
       5},
      {"Ctrl+End cuts to the end", {"abcd", kLeft, kLeft, kCtrlEnd}, "ab", 2},
      {"Ctrl+E is Ctrl+End", {"abcd", kHome, Ctrl('E')}, "", 0},
      {"Esc erases", {"abc", kEsc}, "", 0},
      {"Ctrl+U erases", {"abc", kLeft, Ctrl('U')}, "", 0},
      {"Tab to the next multiple of 8", {"abc", kTab}, "abc     ", 8},
      {"Tab at a multiple of 8 types 8", {kTab}, "        ", 8},
      {"Tab overtypes", {"abcdefghij", kHome, "x", kTab}, "x       ij", 8},
      {"Ctrl+J ignored", {"ab", Ctrl('J')}, "ab", 2},
      {"F-keys ignored", {"ab", Key::Function(1), Key::Function(12)}, "ab", 2},
      {"refused keys ring",
       {"ab", Key::Named(KeyName::kUp), Key::Named(KeyName::kDown),
        Key::Named(KeyName::kCtrlHome), Key::Named(KeyName::kCtrlPageDown),
        Ctrl('G'), Ctrl('L'), Ctrl('^'), Ctrl('_'), Key::Char(0),
        Key::Named(KeyName::kOther)},
       "ab",
       2,
       false,
       10},
      {"Enter ends", {"ab", kEnter}, "ab", 2, false, 0, End::kEnter},
      {"Ctrl+C breaks", {"ab", Ctrl('C')}, "ab", 2, false, 0, End::kBreak},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = Edit(c.keys);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.position, c.position);
    EXPECT_EQ(r.insert, c.insert);
    EXPECT_EQ(r.bells, c.bells);
    EXPECT_EQ(r.end, c.end);
  }
}

// The mode follows the key and not its action: Esc and Ctrl+U both erase, yet only Esc sets
// overtype. Apply() clears the mode before it performs the action, so Enter and Ctrl+C reset it
// too although they end the entry.
TEST(LineEditorTest, SomeKeysSetOvertypeAgain) {
  const Key resetting[] = {kEnter,   Ctrl('J'), kHome,     kEnd,
                           kLeft,    kRight,    kCtrlLeft, kCtrlRight,
                           kCtrlEnd, kEsc,      Ctrl('C')};
  for (Key k : resetting) {
    // Gives each key its own number, since a character is below 1000: Home shows as 5000, Enter as
    // 13.
    SCOPED_TRACE(static_cast<int>(k.name) * 1000 + k.character);
    EXPECT_FALSE(Edit({"ab", kInsert, k}).insert);
  }
  const Key keeping[] = {Key::Char('x'), kBackspace, kDelete, kTab, Ctrl('T'),
                         Key::Function(3), Key::Named(KeyName::kUp),
                         // The Ctrl-letter forms of the editing keys.
                         Ctrl('K'), Ctrl('N'), Ctrl(']'), Ctrl('\\'), Ctrl('B'),
                         Ctrl('F'), Ctrl('E'), Ctrl('U')};
  for (Key k : keeping) {
    SCOPED_TRACE(static_cast<int>(k.name) * 1000 + k.character);
    EXPECT_TRUE(Edit({"ab", kInsert, k}).insert);
  }
}

TEST(LineEditorTest, CtrlTSwitchesTheKeyRowOnly) {
  const Result r = Edit({"ab", Ctrl('T')});
  EXPECT_TRUE(r.key_row_switched);
  EXPECT_EQ(r.text, "ab");
  // Edit() combines the switches by exclusive or, so two of them cancel; a second Ctrl+T that went
  // unreported would leave true here.
  EXPECT_FALSE(Edit({"ab", Ctrl('T'), Ctrl('T')}).key_row_switched);
}

TEST(LineEditorTest, EntryStopsAt255Characters) {
  const std::string full(255, 'x');
  // At position 255 there is nothing to overtype, so y would lengthen the text and is refused.
  Result r = Edit({full.c_str(), "y"});
  EXPECT_EQ(r.text, full);
  EXPECT_EQ(r.bells, 1);
  // Overtype inside a full entry still works; insert, Right and Tab do not.
  r = Edit({full.c_str(), kHome, "y"});
  std::string overtyped = full;
  overtyped[0] = 'y';
  EXPECT_EQ(r.text, overtyped);
  EXPECT_EQ(r.bells, 0);
  // The first bell is for y, which insert mode would add; End then sets overtype, and Right at the
  // end tries to type a space, which rings the second.
  r = Edit({full.c_str(), kHome, kInsert, "y", kEnd, kRight});
  EXPECT_EQ(r.text, full);
  EXPECT_EQ(r.bells, 2);
  const std::string almost(250, 'x');  // Tab wants 6 spaces, 5 fit
  r = Edit({almost.c_str(), kTab});
  EXPECT_EQ(r.text, almost + "     ");
  // Tab keeps the spaces that fitted; the refused sixth sets the bell of that one key.
  EXPECT_EQ(r.bells, 1);
}

TEST(LineEditorTest, ValueRules) {
  struct ValueCase {
    std::string entry;
    std::optional<std::string> value;  // nullopt: "Redo from start"
  };
  // An empty value and a refusal differ: a blank entry or an empty pair of quotes gives an empty
  // string, a comma outside quotes gives nullopt. A quote counts only as the first character after
  // the leading blanks, so a"b" keeps its quotes. Trimming an unquoted value stops at a tab, which
  // stays.
  const ValueCase cases[] = {
      {"", ""},
      {"    ", ""},
      {"name", "name"},
      {"  \t name   ", "name"},
      {"name\t", "name\t"},
      {"na me \t  ", "na me \t"},
      {"a,b", std::nullopt},
      {"ab,", std::nullopt},
      {",", std::nullopt},
      {"\"a, b\"", "a, b"},
      {"  \"a b  \" \t ", "a b  "},
      {"\"open, to the end ", "open, to the end "},
      {"\"ab\"c", std::nullopt},
      {"\"ab\",", std::nullopt},
      {"\"\"", ""},
      {"a\"b\"", "a\"b\""},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(TakeEntryValue(c.entry), c.value);
  }
}

}  // namespace
}  // namespace console
