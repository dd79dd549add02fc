/*
 * Pins down what the JSON parser accepts, what it builds and the exact message for each kind of
 * broken text. Parse wraps the raw tree from ParseJSON in a unique_ptr, and the elements looked up
 * in it are borrowed, so the root must outlive them. The AsObject, AsArray and value helpers check
 * an element's type code before its content is used. Errors are global state in EngineCommands:
 * the fixture selects recording mode and clears the flag before a test, and ExpectError clears it
 * again before its own parse. The strict-mode test switches to throwing and has to switch back.
 */
#include <gtest/gtest.h>

#include "engine/base/JSONElement.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/JSONReader.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Errors are recorded, not thrown, so each case can read the message back.
class JSONReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        EngineCommands::SetErrorReportMode(0);
        EngineCommands::GetErrorOccurred();
    }

    // Passes c_str(), so the parser sees the text only up to its first NUL. The returned pointer
    // owns the tree; keep it in a variable while elements are in use.
    std::unique_ptr<JSONElement> Parse(const std::string& text) { return std::unique_ptr<JSONElement>(ParseJSON(text.c_str())); }

    std::string LastError()
    {
        Utf8String message;
        EngineCommands::GetLastErrorMessage(message);
        return message.TextOrEmpty();
    }

    // Parsing must fail with exactly this message, reported once.
    void ExpectError(const std::string& text, const std::string& message)
    {
        // Drops an error left by an earlier parse, so the 1 expected below can only come from this
        // text.
        EngineCommands::GetErrorOccurred();
        EXPECT_EQ(Parse(text), nullptr) << text;
        EXPECT_EQ(EngineCommands::GetErrorOccurred(), 1) << text;
        EXPECT_EQ(LastError(), message) << text;
    }

    void ExpectNoError() { EXPECT_EQ(EngineCommands::GetErrorOccurred(), 0); }
};

// Type code 1 marks an object. EXPECT records a failure and goes on, so the null check in the
// second line matters: null is compared as -1 instead of being dereferenced. The pointer is
// returned even after a mismatch, so a caller that goes on to use it relies on the check having
// passed.
JSONObject* AsObject(JSONElement* element)
{
    EXPECT_NE(element, nullptr);
    EXPECT_EQ(element ? element->GetType() : -1, 1);
    return static_cast<JSONObject*>(element);
}

// Works as AsObject does, with type code 2 for arrays.
JSONArray* AsArray(JSONElement* element)
{
    EXPECT_NE(element, nullptr);
    EXPECT_EQ(element ? element->GetType() : -1, 2);
    return static_cast<JSONArray*>(element);
}

// Returns a marker text for null or for a type other than 3, so the caller's comparison fails with
// a readable value instead of reading the wrong class.
std::string StringValue(JSONElement* element)
{
    EXPECT_NE(element, nullptr);
    if (!element || element->GetType() != 3) {
        return "<not a string>";
    }
    return static_cast<JSONString*>(element)->value.TextOrEmpty();
}

float NumberValue(JSONElement* element)
{
    EXPECT_NE(element, nullptr);
    if (!element || element->GetType() != 4) {
        // Stands in for a missing or wrong element; no test here expects this number, so the
        // caller's comparison fails.
        return -12345.0f;
    }
    return static_cast<JSONNumber*>(element)->value;
}

TEST_F(JSONReaderTest, EmptyContainersAndLeadingWhitespace)
{
    auto object = Parse("{}");
    EXPECT_EQ(AsObject(object.get())->pairCount, 0);
    EXPECT_EQ(AsObject(object.get())->GetElement("a"), nullptr);
    auto array = Parse(" \t\r\n[]");
    EXPECT_EQ(AsArray(array.get())->elementCount, 0);
    EXPECT_EQ(AsArray(array.get())->GetElement(0), nullptr);
    ExpectNoError();
}

TEST_F(JSONReaderTest, EveryKindOfValue)
{
    auto root = Parse(R"({"s": "text", "n": -1.5e3, "t": true, "f": false, "z": null,
                         "a": [1, "two", [3], {"four": 4}], "o": {"inner": "x"}, "e": ""})");
    JSONObject* object = AsObject(root.get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->pairCount, 8);
    EXPECT_EQ(StringValue(object->GetElement("s")), "text");
    EXPECT_FLOAT_EQ(NumberValue(object->GetElement("n")), -1500.0f);
    ASSERT_EQ(object->GetElement("t")->GetType(), 5);
    EXPECT_EQ(static_cast<JSONBool*>(object->GetElement("t"))->value, 1);
    ASSERT_EQ(object->GetElement("f")->GetType(), 5);
    EXPECT_EQ(static_cast<JSONBool*>(object->GetElement("f"))->value, 0);
    // A JSON null is a real element of type 0. An absent key gives a null pointer instead, so the
    // two can be told apart.
    EXPECT_EQ(object->GetElement("z")->GetType(), 0);
    EXPECT_NE(dynamic_cast<JSONNull*>(object->GetElement("z")), nullptr);

    JSONArray* array = AsArray(object->GetElement("a"));
    ASSERT_EQ(array->elementCount, 4);
    EXPECT_FLOAT_EQ(NumberValue(array->GetElement(0)), 1.0f);
    EXPECT_EQ(StringValue(array->GetElement(1)), "two");
    // The helper calls are nested to walk down the tree: element 2 is itself an array whose first
    // element is 3.
    EXPECT_FLOAT_EQ(NumberValue(AsArray(array->GetElement(2))->GetElement(0)), 3.0f);
    EXPECT_FLOAT_EQ(NumberValue(AsObject(array->GetElement(3))->GetElement("four")), 4.0f);
    EXPECT_EQ(StringValue(AsObject(object->GetElement("o"))->GetElement("inner")), "x");

    // An empty string value is never set.
    JSONElement* empty = object->GetElement("e");
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->GetType(), 3);
    EXPECT_TRUE(static_cast<JSONString*>(empty)->value.IsNeverSet());
    ExpectNoError();
}

TEST_F(JSONReaderTest, PairsAndElementsKeepDocumentOrderAndNoLinks)
{
    auto root = Parse(R"([{"b": 1, "a": 2, "c": 3}, 10, 20, 30])");
    JSONArray* array = AsArray(root.get());
    ASSERT_EQ(array->elementCount, 4);
    JSONObject* object = AsObject(array->GetElement(0));
    ASSERT_EQ(object->pairCount, 3);
    EXPECT_STREQ(object->pairs[0]->key.TextOrEmpty(), "b");
    EXPECT_STREQ(object->pairs[1]->key.TextOrEmpty(), "a");
    EXPECT_STREQ(object->pairs[2]->key.TextOrEmpty(), "c");
    // Pairs and elements have a next pointer, but in the finished tree they are reached through
    // the pairs and elements arrays, and next must be null.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(object->pairs[i]->next, nullptr);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(array->elements[i]->next, nullptr);
    }
    EXPECT_FLOAT_EQ(NumberValue(array->GetElement(3)), 30.0f);
}

TEST_F(JSONReaderTest, LenientForms)
{
    // A trailing comma, a line feed and the closing bracket keep every pair.
    auto trailing = Parse("{\"a\": 1, \"b\": 2,\n}");
    EXPECT_EQ(AsObject(trailing.get())->pairCount, 2);
    auto trailingArray = Parse("[1, 2, ]");
    // The comma before the bracket must not create a third, empty element.
    EXPECT_EQ(AsArray(trailingArray.get())->elementCount, 2);
    // Text between a value and the next separator is skipped, as is text
    // between a key and its colon.
    auto junk = Parse(R"({"a" junk : "x" more junk, "b": 2})");
    EXPECT_EQ(StringValue(AsObject(junk.get())->GetElement("a")), "x");
    EXPECT_FLOAT_EQ(NumberValue(AsObject(junk.get())->GetElement("b")), 2.0f);
    // Spaces inside a number: the conversion stops at the first.
    auto spaced = Parse("[1 2, 3]");
    EXPECT_FLOAT_EQ(NumberValue(AsArray(spaced.get())->GetElement(0)), 1.0f);
    // Text after the root is not examined.
    auto after = Parse("[] trailing { text");
    EXPECT_NE(after, nullptr);
    ExpectNoError();
}

TEST_F(JSONReaderTest, Numbers)
{
    struct Case {
        const char* text;
        float value;
    };
    // A line feed or carriage return may stand between a number and the bracket. A tab may not:
    // "[1\t]" is among the error cases below.
    const Case cases[] = {{"[1.5e3]", 1500.0f}, {"[-0.25]", -0.25f}, {"[0]", 0.0f},
                          {"[12E-1]", 1.2f},   {"[7\n]", 7.0f},     {"[8\r\n]", 8.0f}};
    for (const Case& c : cases) {
        auto root = Parse(c.text);
        EXPECT_FLOAT_EQ(NumberValue(AsArray(root.get())->GetElement(0)), c.value) << c.text;
    }
    // Values beyond the range of float, about 3.4e38, become infinity and are not reported as
    // errors.
    auto huge = Parse("[1e999, -1e999]");
    EXPECT_TRUE(std::isinf(NumberValue(AsArray(huge.get())->GetElement(0))));
    // Five thousand digits show that a long number is read through to its bracket and then
    // overflows like 1e999.
    auto longNumber = Parse("[" + std::string(5000, '9') + "]");
    EXPECT_TRUE(std::isinf(NumberValue(AsArray(longNumber.get())->GetElement(0))));
    ExpectNoError();
}

TEST_F(JSONReaderTest, Escapes)
{
    struct Case {
        const char* json;
        std::string value;
    };
    const Case cases[] = {
        {R"(["a\nb"])", "a\nb"},
        {R"(["\\"])", "\\"},
        {R"(["\\n"])", "\\n"},
        {R"(["\u0041"])", "\\u0041"},
        {R"(["\"\/\b\f\r\t"])", "\"/\b\f\r\t"},
        {R"(["\q"])", "\\q"},
        {R"(["caf\u00e9 \"x\""])", "caf\\u00e9 \"x\""},
    };
    for (const Case& c : cases) {
        auto root = Parse(c.json);
        EXPECT_EQ(StringValue(AsArray(root.get())->GetElement(0)), c.value) << c.json;
    }
    // Keys have their escapes undone too.
    auto keyed = Parse(R"({"a\"b": 1, "": 2})");
    EXPECT_FLOAT_EQ(NumberValue(AsObject(keyed.get())->GetElement("a\"b")), 1.0f);
    // An empty key is valid and is found by an empty lookup text, unlike a null one, which finds
    // nothing.
    EXPECT_FLOAT_EQ(NumberValue(AsObject(keyed.get())->GetElement("")), 2.0f);
    ExpectNoError();
}

TEST_F(JSONReaderTest, TextThatIsNotUtf8IsConverted)
{
    auto root = Parse("[\"caf\xE9\"]");
    // A lone E9 byte is not valid UTF-8. It is taken as a single-byte character and stored as the
    // two bytes C3 A9.
    EXPECT_EQ(StringValue(AsArray(root.get())->GetElement(0)), "caf\xC3\xA9");
}

TEST_F(JSONReaderTest, LookupsByKeyAndIndex)
{
    auto root = Parse(R"({"k": 1, "K": 2, "k": 3})");
    JSONObject* object = AsObject(root.get());
    EXPECT_EQ(object->pairCount, 3);
    EXPECT_FLOAT_EQ(NumberValue(object->GetElement("k")), 1.0f) << "the first of two equal keys wins";
    EXPECT_FLOAT_EQ(NumberValue(object->GetElement("K")), 2.0f) << "keys compare byte for byte";
    EXPECT_EQ(object->GetElement("missing"), nullptr);
    EXPECT_EQ(object->GetElement(nullptr), nullptr);

    auto list = Parse("[10, 20]");
    JSONArray* array = AsArray(list.get());
    // The valid indexes are 0 and 1; one step outside on either side gives null instead of reading
    // beyond the array.
    EXPECT_EQ(array->GetElement(-1), nullptr);
    EXPECT_EQ(array->GetElement(2), nullptr);
    EXPECT_FLOAT_EQ(NumberValue(array->GetElement(1)), 20.0f);
}

struct ErrorCase {
    const char* json;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << '"' << c.json << '"';
}

// Each row pairs a broken text with the one message it must produce. Text that runs out gives an
// "unexpected end" message for the construct still open, while a wrong character names the place
// where it stood. A byte order mark is not skipped, so it fails as a bad first character. Numbers
// must start with a digit or a minus, which rules out +1 and .5. In the nested rows the innermost
// error is the one reported, and the outer levels add none of their own.
const ErrorCase kErrors[] = {
    {"", "Failed to parse JSON file, must begin with an object or array"},
    {"\"text\"", "Failed to parse JSON file, must begin with an object or array"},
    {"12", "Failed to parse JSON file, must begin with an object or array"},
    {"\xEF\xBB\xBF{}", "Failed to parse JSON file, must begin with an object or array"},
    {"{", "Invalid JSON, unexpected end of object"},
    {"{\"a\": 1,", "Invalid JSON, unexpected end of object"},
    {"{a: 1}", "Invalid JSON, unexpected character in object"},
    {"{\"a\"", "Invalid JSON, unexpected end of object key pair"},
    {"{\"a\":", "Invalid JSON, unexpected end of object key pair"},
    {"{\"a\": \"x\"", "Invalid JSON, unexpected end of object key pair"},
    {"{\"a\": +1}", "Invalid JSON, unexpected character in object key pair"},
    {"{\"a\": .5}", "Invalid JSON, unexpected character in object key pair"},
    {"{\"a\": tru}", "Invalid JSON, unexpected character in object key pair"},
    {"{\"a\": nul}", "Invalid JSON, unexpected character in object key pair"},
    {"{\"a\": x}", "Invalid JSON, unexpected character in object key pair"},
    {"[", "Invalid JSON, unexpected end of array"},
    {"[1,", "Invalid JSON, unexpected end of array"},
    {"[fals]", "Invalid JSON, unexpected character in array element"},
    {"[+1]", "Invalid JSON, unexpected character in array element"},
    {"[\"x\"", "Invalid JSON, unexpected end of array element"},
    {"[true", "Invalid JSON, unexpected end of array element"},
    {"[\"abc", "Invalid JSON, unexpected end of string"},
    {"[\"abc\\", "Invalid JSON, unexpected end of string"},
    {"{\"ke", "Invalid JSON, unexpected end of string"},
    {"[12", "Invalid JSON, unexpected end of string"},
    {"[1\t]", "Invalid JSON, unexpected character in number"},
    {"[1x]", "Invalid JSON, unexpected character in number"},
    {"[[[1], [2, tru]]]", "Invalid JSON, unexpected character in array element"},
    {"{\"a\": {\"b\": [1, {\"c\": }]}}", "Invalid JSON, unexpected character in object key pair"},
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class JSONErrors : public JSONReaderTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(JSONErrors, ReportsTheExactMessage)
{
    ExpectError(GetParam().json, GetParam().message);
}

// Test names may hold only letters, digits and underscores, so the cases are named by index and
// not by their JSON text.
INSTANTIATE_TEST_SUITE_P(Syntax, JSONErrors, testing::ValuesIn(kErrors),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(JSONReaderTest, NullTextIsRefusedLikeEmptyText)
{
    EngineCommands::GetErrorOccurred();
    // Calls ParseJSON directly, because Parse takes a std::string, which cannot carry a null
    // pointer.
    EXPECT_EQ(ParseJSON(nullptr), nullptr);
    EXPECT_EQ(LastError(), "Failed to parse JSON file, must begin with an object or array");
}

// Nesting is capped so a hostile document cannot exhaust the stack.
TEST_F(JSONReaderTest, NestingIsCappedAtOneThousandLevels)
{
    std::string deepest = std::string(1000, '[') + std::string(1000, ']');
    auto root = Parse(deepest);
    ASSERT_NE(root, nullptr);
    ExpectNoError();
    JSONElement* e = root.get();
    int levels = 0;
    // Steps into the first element at each level. The innermost array is empty, so its lookup
    // returns null and ends the walk after 1000 counted levels.
    while (e && e->GetType() == 2) {
        ++levels;
        e = static_cast<JSONArray*>(e)->GetElement(0);
    }
    EXPECT_EQ(levels, 1000);

    ExpectError(std::string(1001, '[') + std::string(1001, ']'), "Invalid JSON, nesting deeper than 1000 levels");
    // These objects are never closed, yet the expected message is about depth. The limit must
    // therefore strike when the 1001st brace opens, before the parser finds that the text has
    // ended.
    std::string objects;
    for (int i = 0; i < 1001; ++i) {
        objects += "{\"a\":";
    }
    ExpectError(objects, "Invalid JSON, nesting deeper than 1000 levels");
    // A million open brackets must stop at the same limit, so the depth of recursion does not
    // follow the length of the input.
    ExpectError(std::string(1000000, '['), "Invalid JSON, nesting deeper than 1000 levels");
}

TEST_F(JSONReaderTest, DocumentHeldAsBytes)
{
    const char bytes[] = {'[', '1', ',', ' ', '2', ']', 'x', 'y'};
    // The array has no terminating NUL. A size of 6 covers "[1, 2]" and leaves out the x and y
    // behind it.
    std::unique_ptr<JSONElement> root(ParseJSONBytes(bytes, 6, "mem"));
    EXPECT_EQ(AsArray(root.get())->elementCount, 2);

    // A NUL inside the bytes ends the text there.
    const char withNul[] = {'[', '1', ']', '\0', 'z'};
    // sizeof gives 5, so the z after the NUL lies within the stated size and must still be
    // ignored.
    std::unique_ptr<JSONElement> stopped(ParseJSONBytes(withNul, sizeof(withNul), "mem"));
    EXPECT_EQ(AsArray(stopped.get())->elementCount, 1);

    EngineCommands::GetErrorOccurred();
    EXPECT_EQ(ParseJSONBytes(bytes, 0, "empty.json"), nullptr);
    EXPECT_EQ(LastError(), "Failed to parse JSON file, must begin with an object or array");
}

// In the strictest error mode the report abandons the parse by exception;
// everything read so far must still be freed (the sanitizer build checks for
// leaks).
TEST(JSONReaderStrictMode, ErrorUnwindsWithoutLeaking)
{
    // The mode is global and this test has no fixture, so it sets the mode itself and puts 0 back
    // at the end for the tests that follow.
    EngineCommands::SetErrorReportMode(2);
    bool thrown = false;
    try {
        // The bad word "nul" is met with four containers open: the outer object, the array of "a",
        // the object inside it and the array of "d". The exception leaves ParseJSON before root
        // receives a pointer, so the parser itself has to free them.
        std::unique_ptr<JSONElement> root(ParseJSON(R"({"a": [1, 2, {"b": "c", "d": [true, nul]}], "e": 1})"));
    } catch (int code) {
        thrown = true;
        EXPECT_EQ(code, 1);
    }
    EXPECT_TRUE(thrown);
    EngineCommands::SetErrorReportMode(0);
}

} // namespace
