// Records to and from JSON by exact field names.
#include "platform/Fields.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct Record {
    bool flag = false;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    Vec3 pos{0};
    std::vector<std::string> tags;
    std::vector<int> ids;

    void visit(FieldVisitor& v) {
        v.field("flag", flag);
        v.field("count", count);
        v.field("ratio", ratio);
        v.field("precise", precise);
        v.field("name", name);
        v.field("pos", pos);
        v.field("tags", tags);
        v.field("ids", ids);
    }
    bool operator==(const Record&) const = default;
};

Record sample() {
    return {true, -3, 0.1f, 2.25, "Player 1", {1.5f, 0, -2}, {"Ball", "WhiteBall"}, {4, 5}};
}

TEST(JsonFields, WritesFieldsInOrderUnderTheirNames) {
    Record r = sample();
    EXPECT_EQ(fieldsToJson(r), R"({"flag":true,"count":-3,"ratio":0.1,"precise":2.25,)"
                               R"("name":"Player 1","pos":[1.5,0.0,-2.0],)"
                               R"("tags":["Ball","WhiteBall"],"ids":[4,5]})");
}

TEST(JsonFields, ReadsWhatWasWrittenAndKeepsMissingFields) {
    Record r = sample();
    Record back;
    ASSERT_TRUE(fieldsFromJson(back, fieldsToJson(r)));
    EXPECT_EQ(back, r);

    Record partial = sample();
    ASSERT_TRUE(fieldsFromJson(partial, R"({"count": 7, "unknown": [1], "name": "P2"})"));
    Record expected = sample();
    expected.count = 7;
    expected.name = "P2";
    EXPECT_EQ(partial, expected);
}

TEST(JsonFields, WrongTypesAndOtherCasesLeaveTheFieldAlone) {
    const char* texts[] = {
        R"({"flag": 1})",        R"({"flag": null})",        R"({"count": "7"})",
        R"({"count": 1.5})",     R"({"count": 3000000000})", R"({"Count": 9})",
        R"({"ratio": "0.5"})",   R"({"precise": true})",     R"({"name": 5})",
        R"({"pos": [1, 2]})",    R"({"pos": [1, "2", 3]})",  R"({"pos": {"x": 1}})",
        R"({"tags": ["a", 1]})", R"({"tags": "a"})",         R"({"ids": [1, "b"]})",
        R"({"ids": [1, 2.5]})",
    };
    for (const char* text : texts) {
        Record r = sample();
        EXPECT_TRUE(fieldsFromJson(r, text)) << text;
        EXPECT_EQ(r, sample()) << text;
    }
}

TEST(JsonFields, TextThatIsNoObjectIsRefused) {
    for (const char* text : {"", "[]", "\"x\"", "{\"count\":", "nope"}) {
        Record r = sample();
        EXPECT_FALSE(fieldsFromJson(r, text)) << text;
        EXPECT_EQ(r, sample()) << text;
    }
}

struct Leaf {
    std::string name;
    int n = 0;
    void visit(FieldVisitor& v) {
        v.field("name", name);
        v.field("n", n);
    }
};

struct Tree {
    Leaf one;
    std::vector<Leaf> many;
    std::vector<std::optional<Leaf>> maybe;
    void visit(FieldVisitor& v) {
        visitRecord(v, "one", one);
        visitRecords(v, "many", many);
        visitRecords(v, "maybe", maybe);
    }
};

TEST(JsonFields, NestedRecordsAndArraysOfRecords) {
    Tree t;
    ASSERT_TRUE(fieldsFromJson(t, R"({"one":{"name":"a","n":1},)"
                                  R"("many":[{"name":"b"},null,7,{"n":"wrong"}],)"
                                  R"("maybe":[null,{"n":3},"x"]})"));
    EXPECT_EQ(t.one.name, "a");
    ASSERT_EQ(t.many.size(), 4u);
    EXPECT_EQ(t.many[0].name, "b");
    EXPECT_EQ(t.many[1].name, "") << "a null entry is an empty record";
    EXPECT_EQ(t.many[3].n, 0) << "a value of the wrong type counts as missing";
    ASSERT_EQ(t.maybe.size(), 3u);
    EXPECT_FALSE(t.maybe[0]);
    EXPECT_EQ(t.maybe[1]->n, 3);
    EXPECT_FALSE(t.maybe[2]);
    EXPECT_EQ(fieldsToJson(t), R"({"one":{"name":"a","n":1},"many":[{"name":"b","n":0},)"
                               R"({"name":"","n":0},{"name":"","n":0},{"name":"","n":0}],)"
                               R"("maybe":[null,{"name":"","n":3},null]})");
    // Keys of the wrong shape leave what was there.
    ASSERT_TRUE(fieldsFromJson(t, R"({"one":"text","many":{"name":"x"},"maybe":null})"));
    EXPECT_EQ(t.one.name, "a");
    EXPECT_EQ(t.many.size(), 4u);
    EXPECT_EQ(t.maybe.size(), 3u);
}

} // namespace
