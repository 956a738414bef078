// Tests of the fields of a delimited line (quotes, doubled quotes, blank
// runs) and of the delimiters by name.
#include "import/field_split.h"

#include <gtest/gtest.h>

namespace importing {
namespace {

// The cases pin the edge rules: an empty line still gives one empty field unless blanks delimit,
// an unclosed quote runs to the line's end and takes the comma with it, text between a closing
// quote and the delimiter is dropped, and a quote inside a field is plain text.
TEST(FieldSplitTest, LinesAndTheFieldsTheyGive) {
  const struct {
    const char* line;
    Delimiter delimiter;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b,c", Delimiter::kComma, {"a", "b", "c"}},
      {" a , b ,c ", Delimiter::kComma, {"a", "b", "c"}},
      {"a,,c,", Delimiter::kComma, {"a", "", "c", ""}},
      {"", Delimiter::kComma, {""}},
      {"a;b;c", Delimiter::kSemicolon, {"a", "b", "c"}},
      {"a,b;c", Delimiter::kSemicolon, {"a,b", "c"}},
      {"a\tb\t\tc", Delimiter::kTab, {"a", "b", "", "c"}},
      {" a \t b ", Delimiter::kTab, {"a", "b"}},
      {"  a   b\t c  ", Delimiter::kBlanks, {"a", "b", "c"}},
      {"   ", Delimiter::kBlanks, {}},
      {R"("a,b",c)", Delimiter::kComma, {"a,b", "c"}},
      {R"( "a b"  c)", Delimiter::kBlanks, {"a b", "c"}},
      {R"("say ""hi""",x)", Delimiter::kComma, {R"(say "hi")", "x"}},
      {R"("open,x)", Delimiter::kComma, {"open,x"}},
      {R"("a" junk,b)", Delimiter::kComma, {"a", "b"}},
      {R"(a"b,c)", Delimiter::kComma, {R"(a"b)", "c"}},
  };
  // Both vectors serve every case in turn, so fields left from the case before would show as a
  // mismatch.
  std::vector<std::string_view> fields;
  std::vector<std::string> unquoted;
  for (const auto& c : cases) {
    SplitFields(c.line, c.delimiter, &fields, &unquoted);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields)
        << c.line;
  }
}

// Each quoted field here needs its own string in unquoted. The line has 250 bytes, so 250 / 4 + 1
// = 63 strings are reserved and the 50 pushed never move those the views point into.
TEST(FieldSplitTest, ManyDoubledQuotesStayValid) {
  std::string line;
  for (int i = 0; i < 50; ++i) line += R"("""",)";
  std::vector<std::string_view> fields;
  std::vector<std::string> unquoted;
  SplitFields(line, Delimiter::kComma, &fields, &unquoted);
  // The last comma opens one more field, an empty one.
  ASSERT_EQ(fields.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(fields[i], "\"");
}

TEST(FieldSplitTest, DelimitersByName) {
  EXPECT_EQ(DelimiterOf("comma"), Delimiter::kComma);
  EXPECT_EQ(DelimiterOf(";"), Delimiter::kSemicolon);
  EXPECT_EQ(DelimiterOf("tab"), Delimiter::kTab);
  EXPECT_EQ(DelimiterOf("blanks"), Delimiter::kBlanks);
  EXPECT_FALSE(DelimiterOf("pipe"));
}

}  // namespace
}  // namespace importing
