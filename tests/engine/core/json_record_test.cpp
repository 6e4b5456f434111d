#include "engine/core/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum class Shade { Clear = 0, Frosted = 7 };

struct Crystal {
    int size = 1;
    Shade shade = Shade::Clear;

    bool operator==(const Crystal&) const = default;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("size", &Crystal::size), engine::Field("shade", &Crystal::shade)};
    }
};

// Declared out of alphabetical order, so a sorted writer would show.
struct Glacier {
    std::string zone = "north";
    bool melting = true;
    int count = 5;
    float ratio = 0.5f;
    std::int64_t age = 0;
    std::vector<int> ids;
    std::vector<Crystal> crystals;
    Crystal core;

    bool operator==(const Glacier&) const = default;
    static constexpr auto Fields() {
        return std::tuple{
            engine::Field("zone", &Glacier::zone),         engine::Field("melting", &Glacier::melting),
            engine::Field("count", &Glacier::count),       engine::Field("ratio", &Glacier::ratio),
            engine::Field("age", &Glacier::age),           engine::Field("ids", &Glacier::ids),
            engine::Field("crystals", &Glacier::crystals), engine::Field("core", &Glacier::core)};
    }
};

TEST(JsonRecordTest, WritesCompactlyInDeclarationOrderWithEnumsAsIntegers) {
    Glacier glacier;
    glacier.ratio = 0.1f;
    glacier.age = 5'000'000'000;
    glacier.ids = {3, 1};
    glacier.crystals = {{2, Shade::Frosted}};
    EXPECT_EQ(engine::WriteJson(glacier),
              R"({"zone":"north","melting":true,"count":5,"ratio":0.1,"age":5000000000,"ids":[3,1],)"
              R"("crystals":[{"size":2,"shade":7}],"core":{"size":1,"shade":0}})");
    Glacier empty;
    empty.zone = "";
    EXPECT_EQ(engine::WriteJson(empty), R"({"zone":"","melting":true,"count":5,"ratio":0.5,"age":0,"ids":[],)"
                                        R"("crystals":[],"core":{"size":1,"shade":0}})");
}

TEST(JsonRecordTest, AWrittenRecordReadsBackEqual) {
    Glacier glacier{.zone = "s\u00fcd \"east\"",
                    .melting = false,
                    .count = -3,
                    .ratio = 2.75f,
                    .age = -7,
                    .ids = {9, 8, 7},
                    .crystals = {{4, Shade::Frosted}, {5, Shade::Clear}},
                    .core = {6, Shade::Frosted}};
    const auto read = engine::ReadJson<Glacier>(engine::WriteJson(glacier));
    ASSERT_TRUE(read.record);
    EXPECT_EQ(*read.record, glacier);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_TRUE(read.missingFields.empty());
}

TEST(JsonRecordTest, MissingFieldsKeepTheirDefaultsAndUnknownNamesAreIgnored) {
    const auto read =
        engine::ReadJson<Glacier>(R"({"count":9,"colour":"blue","crystals":[{"shade":7}],"core":{}})");
    ASSERT_TRUE(read.record);
    Glacier expected;
    expected.count = 9;
    expected.crystals = {{1, Shade::Frosted}};
    EXPECT_EQ(*read.record, expected);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.missingFields, (std::vector<std::string>{"zone", "melting", "ratio", "age", "ids",
                                                            "crystals[0].size", "core.size", "core.shade"}));
}

TEST(JsonRecordTest, AFieldOfTheWrongKindOrRangeKeepsItsDefaultAndIsNamed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"count":"5"})", "count: expected an integer, found a text"},
        {R"({"count":3.5})", "count: expected an integer, found a fractional number"},
        {R"({"count":3000000000})", "count: 3000000000 is out of range"},
        {R"({"count":-3000000000})", "count: -3000000000 is out of range"},
        {R"({"melting":1})", "melting: expected a boolean, found an integer"},
        {R"({"zone":null})", "zone: expected a text, found null"},
        {R"({"ratio":1e300})", "ratio: 1e+300 is out of range"},
        {R"({"ids":{}})", "ids: expected an array, found an object"},
        {R"({"core":[1]})", "core: expected an object, found an array"},
        {R"({"core":{"shade":99999999999}})", "core.shade: 99999999999 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = engine::ReadJson<Glacier>(c.text);
        ASSERT_TRUE(read.record);
        EXPECT_EQ(*read.record, Glacier{});
        EXPECT_EQ(read.problems, std::vector<std::string>{c.problem});
    }
}

TEST(JsonRecordTest, ABadArrayElementIsLeftOutAndTheOthersKeepTheirOrder) {
    const auto read =
        engine::ReadJson<Glacier>(R"({"ids":[1,"x",3],"crystals":[{"size":2},7,{"size":"big"}]})");
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->ids, (std::vector<int>{1, 3}));
    EXPECT_EQ(read.record->crystals, (std::vector<Crystal>{{2, Shade::Clear}, {1, Shade::Clear}}));
    EXPECT_EQ(read.problems,
              (std::vector<std::string>{"ids[1]: expected an integer, found a text",
                                        "crystals[1]: expected an object, found an integer",
                                        "crystals[2].size: expected an integer, found a text"}));
}

TEST(JsonRecordTest, ATextThatIsNotAJsonObjectReadsAsNoneAndSaysWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "the text is empty"},
        {" \n\t", "the text is empty"},
        {"[1,2]", "expected a JSON object, found an array"},
        {"null", "expected a JSON object, found null"},
        {"\"text\"", "expected a JSON object, found a text"},
        {"{\"count\":5", "parse error at line 1, column "},
        {"{\n\"count\":}", "parse error at line 2, column "},
        {"nul", "parse error at line 1, column "},
        {"{} trailing", "parse error at line 1, column "},
        // A number beyond a double is named by its field, wherever it stands.
        {"1e309", "the text: the number 1e309 is out of range"},
        {"{\"count\":1e309}", "count: the number 1e309 is out of range"},
        {"{\"core\":{\"shade\":-1e400}}", "core.shade: the number -1e400 is out of range"},
        {"{\"levels\":[1,{\"ratio\":2},[0,1e309]]}", "levels[2][1]: the number 1e309 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = engine::ReadJson<Glacier>(c.text);
        EXPECT_FALSE(read.record);
        EXPECT_EQ(read.error.substr(0, std::string(c.error).size()), c.error) << read.error;
    }
}

TEST(JsonRecordTest, TextThatIsNotUtf8IsWrittenWithReplacementCharactersInsteadOfFailing) {
    Glacier glacier;
    glacier.zone = "ice\xff";
    std::string text;
    ASSERT_NO_THROW(text = engine::WriteJson(glacier));
    const auto read = engine::ReadJson<Glacier>(text);
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->zone, "ice\xef\xbf\xbd");
}

}  // namespace
