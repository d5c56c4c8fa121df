/*
 * Checks how records are written as JSON and read back. CARLOT_JSON_RECORD lists a type's fields,
 * and reading starts from an object that already holds its defaults, so whatever the text lacks or
 * gets wrong stays as it was. Text that cannot be parsed, or is not an object where a record is
 * expected, is refused as a whole with one logged error that names its source.
 */
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

using eng::FromJsonText;
using eng::ToJsonText;

namespace {

enum class Paint { Red = 0, Green = 1, Blue = 2 };

struct Wheel {
    float radius = 0.35f;
    std::string name = "front";
    bool operator==(const Wheel&) const = default;
};
// The order of the names here is the order in which the fields are written.
CARLOT_JSON_RECORD(Wheel, radius, name)

struct CarRecord {
    int id = 0;
    float speed = 0.1f;
    double mass = 1200.5;
    bool unlocked = false;
    Paint paint = Paint::Red;
    std::string title = "Car";
    std::vector<float> gears;
    std::vector<Wheel> wheels;
    Wheel spare{0.5f, "spare"};
    std::vector<std::string> tags;
    bool operator==(const CarRecord&) const = default;
};
CARLOT_JSON_RECORD(CarRecord, id, speed, mass, unlocked, paint, title, gears, wheels, spare, tags)

CarRecord ReadCar(const std::string& text) {
    CarRecord car;
    EXPECT_TRUE(FromJsonText(text, car, "Data/Cars")) << text;
    return car;
}

}  // namespace

TEST(Json, NestedRecordRoundTripsInFieldOrderWithShortFloats) {
    CarRecord car;
    car.id = 7;
    car.speed = 0.1f;
    car.unlocked = true;
    car.paint = Paint::Blue;
    car.title = "Блиц \"R\"";
    car.gears = {0.3f, 1.7f, 2.5f};
    car.wheels = {{0.4f, "left"}, {0.45f, "right"}};
    car.tags = {"a", "b"};

    // Floats are written with the fewest digits that read back the same, 0.1 rather than
    // 0.10000000149, and the enum is written as its number.
    const std::string text = ToJsonText(car);
    EXPECT_EQ(
        text,
        R"({"id":7,"speed":0.1,"mass":1200.5,"unlocked":true,"paint":2,"title":"Блиц \"R\"",)"
        R"("gears":[0.3,1.7,2.5],"wheels":[{"radius":0.4,"name":"left"},{"radius":0.45,"name":"right"}],)"
        R"("spare":{"radius":0.5,"name":"spare"},"tags":["a","b"]})");
    EXPECT_EQ(ReadCar(text), car);

    // nlohmann's own conversions go through the same reader and writer.
    eng::Json json = car;
    EXPECT_EQ(json.get<CarRecord>(), car);
}

TEST(Json, FloatsComeBackBitForBit) {
    for (float value :
         {0.1f, 1.0f, -2.75f, 3.14159274f, 16777216.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e20f}) {
        SCOPED_TRACE(value);
        Wheel wheel{value, "w"};
        Wheel back{};
        ASSERT_TRUE(FromJsonText(ToJsonText(wheel), back, "test"));
        // Comparing bits is stricter than comparing values, which would take 0 and -0 for the
        // same.
        EXPECT_EQ(std::bit_cast<uint32_t>(back.radius), std::bit_cast<uint32_t>(value));
    }
    EXPECT_EQ(ToJsonText(std::vector<float>{0.1f, 1.0f, 0.3f}), "[0.1,1.0,0.3]");
}

TEST(Json, MissingFieldsKeepTheirDefaults) {
    EXPECT_EQ(ReadCar("{}"), CarRecord{});

    CarRecord expected;
    expected.id = 3;
    expected.spare.radius = 0.6f;  // the spare keeps its own name, not a fresh wheel's
    EXPECT_EQ(ReadCar(R"({"id":3,"spare":{"radius":0.6},"unknown":[1,2]})"), expected);
}

TEST(Json, AWronglyTypedFieldKeepsItsDefault) {
    CarRecord expected;
    expected.title = "read anyway";
    // The numbers 2.5 and 4294967296 (2^32) do not fit an int, and neither is rounded or wrapped.
    // The title follows the bad field to show that reading goes on past it.
    for (const char* field : {R"("id":"seven")", R"("id":2.5)", R"("id":4294967296)", R"("id":null)",
                              R"("speed":"fast")", R"("unlocked":1)", R"("paint":"Blue")", R"("gears":3)",
                              R"("gears":{})", R"("spare":[])", R"("spare":{"name":5})", R"("tags":"a")"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(ReadCar(std::string("{") + field + R"(,"title":"read anyway"})"), expected);
    }

    // A list item of the wrong type becomes a default item; the rest of the list is read.
    CarRecord car = ReadCar(R"({"wheels":[{"radius":"big","name":"odd"},5,{"radius":1}]})");
    // The first wheel loses just its bad radius, the number 5 gives a default wheel, and the whole
    // number 1 is accepted for a float.
    EXPECT_EQ(car.wheels, (std::vector<Wheel>{{0.35f, "odd"}, {}, {1.0f, "front"}}));
}

TEST(Json, MalformedTextIsRefusedWithOneLineNamingTheSource) {
    // The last text is valid JSON, but a list cannot fill a record.
    for (const char* text : {R"({"id": 1,)", R"({"id": })", "", "nul", "{\"title\":\"\xff\"}", "[1,2]"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        CarRecord car;
        EXPECT_FALSE(FromJsonText(text, car, "Data/Cars"));
        EXPECT_EQ(car, CarRecord{});
        const auto lines = log.Lines();
        // An assertion that ends the test, since the lines below index the first entry.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
        EXPECT_NE(lines[0].text.find("Data/Cars"), std::string::npos) << lines[0].text;
    }
    LogCapture log;
    EXPECT_FALSE(eng::ParseJson(R"({"id": })", "Data/Cars").has_value());
    // The position counts from 1: in {"id": } the eighth byte is the closing brace, where a value
    // was due.
    EXPECT_NE(log.Lines().at(0).text.find("byte 8"), std::string::npos) << log.Lines().at(0).text;
}

TEST(Json, TextNestedBeyondTheLimitIsRefusedAndBracketsInTextsDoNotCount) {
    const int deep = eng::kMaxJsonDepth + 1;
    LogCapture log;
    EXPECT_FALSE(eng::ParseJson(std::string(deep, '[') + std::string(deep, ']'), "Data/Deep").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Data/Deep: nested deeper than"), std::string::npos) << log.Lines()[0].text;
    // The text is a list with one string holding 1000 brackets and an escaped quote. Its real
    // depth is 1, and the escaped quote must not be taken for the end of the string.
    const std::string brackets = "[\"" + std::string(1000, '[') + "\\\"\"]";
    EXPECT_TRUE(eng::ParseJson(brackets, "Data/Text").has_value());
    EXPECT_TRUE(eng::ParseJson(std::string(eng::kMaxJsonDepth, '[') + std::string(eng::kMaxJsonDepth, ']'), "Data/Ok"));
}

TEST(Json, TextThatIsNotUtf8IsWrittenWithReplacements) {
    CarRecord car;
    car.title = "bad \xff byte";
    std::string text;
    // By default nlohmann's dump throws on invalid UTF-8. The bytes EF BF BD expected below are
    // the replacement character U+FFFD.
    ASSERT_NO_THROW(text = ToJsonText(car));
    EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos) << text;
}
