// Templates: literals, fields taken in turn, and the two template errors.
#include "testing/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/error_of.h"

namespace test_support {
namespace {

int ErrorOfTemplate(std::string_view format,
                    const std::vector<TemplateItem>& items) {
  return ErrorOf([&] { ApplyTemplate(format, items); });
}

TEST(TemplateTest, TemplatesOfTheDayLine) {
  const std::vector<TemplateItem> eight(8, TemplateItem{-1.25f});
  const std::string values = ApplyTemplate("####.#,", eight);
  EXPECT_EQ(values.size(), 56u);
  EXPECT_EQ(values.substr(0, 14), "  -1.3,  -1.3,");
  EXPECT_EQ(values.back(), ',');
  const std::vector<TemplateItem> last{-4.645393f};
  EXPECT_EQ(ApplyTemplate("####.#", last), "  -4.6");
  const std::vector<TemplateItem> date{std::string_view("  6/29/98")};
  EXPECT_EQ(ApplyTemplate("\\       \\,", date), "  6/29/98,");
  const std::vector<TemplateItem> day{int16_t{180}};
  EXPECT_EQ(ApplyTemplate("####", day), " 180");
}

TEST(TemplateTest, ItemsTakeTheFieldsInTurn) {
  struct Case {
    std::string_view format;
    std::vector<TemplateItem> items;
    const char* want;
  } const cases[] = {
      // Literals in front of the first field come again at each new start.
      {"<##>", {int16_t{1}, 2.0f}, "< 1>< 2>"},
      // Two fields: the literal after the last item stops at the next field.
      {"a##b\\ \\c",
       {int16_t{7}, std::string_view("xyz"), int16_t{8}},
       "a 7bxyzca 8b"},
      {"##.##", {0.5f}, " 0.50"},
      {".##", {int16_t{3}}, ". 3"},  // a point with no sign in front: literal
      {"\\x\\#", {int16_t{4}}, "\\x\\4"},  // a backslash pair with no spaces
      {"\\\\", {std::string_view("abc")}, "ab"},  // n = 0: width 2
      {"##", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(ApplyTemplate(c.format, c.items), c.want);
  }
}

TEST(TemplateTest, Errors) {
  EXPECT_EQ(ErrorOfTemplate("abc,", {1.0f}), 5);  // no field at all
  EXPECT_EQ(ErrorOfTemplate("", {}), 5);
  EXPECT_EQ(ErrorOfTemplate("\\ x\\", {std::string_view("a")}), 5);
  EXPECT_EQ(ErrorOfTemplate("\\  \\", {1.0f}),
            13);  // a number for a text field
  EXPECT_EQ(ErrorOfTemplate("\\  \\", {int16_t{1}}), 13);
  EXPECT_EQ(ErrorOfTemplate("###", {std::string_view("1")}), 13);
  // The mismatch is found when the item reaches its field.
  EXPECT_EQ(ErrorOfTemplate("## \\ \\", {int16_t{1}, 2.0f}), 13);
}

}  // namespace
}  // namespace test_support
