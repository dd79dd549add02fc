/*
 * Reads text in one forward pass with a single cursor, p, that the Reader's methods share and
 * advance. ParseRoot picks the outer container; ParseObject and ParseArray then loop over members,
 * ParseValue chooses by first character, and nested containers recurse with a higher depth.
 * Finished members wait in a Chain until the closing bracket turns them into the container's
 * array. A syntax error is reported where it is found, and null or false then travels up while
 * each owner frees what it holds.
 */
#include "engine/base/JSONParser.h"

#include "engine/base/JSONElement.h"
#include "engine/base/Utf8String.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Messages name where the reader was when the text went wrong.
const char kMustBeginWithContainer[] = "Failed to parse JSON file, must begin with an object or array";
const char kEndOfObject[] = "Invalid JSON, unexpected end of object";
const char kCharInObject[] = "Invalid JSON, unexpected character in object";
const char kEndOfPair[] = "Invalid JSON, unexpected end of object key pair";
const char kCharInPair[] = "Invalid JSON, unexpected character in object key pair";
const char kEndOfArray[] = "Invalid JSON, unexpected end of array";
const char kCharInArray[] = "Invalid JSON, unexpected character in array element";
const char kEndOfArrayElement[] = "Invalid JSON, unexpected end of array element";
const char kEndOfString[] = "Invalid JSON, unexpected end of string";
const char kCharInNumber[] = "Invalid JSON, unexpected character in number";
// The limit is spelled out in this text, so it has to change together with kJSONMaxDepth.
const char kTooDeep[] = "Invalid JSON, nesting deeper than 1000 levels";

bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Takes the pointer by reference and so moves the Reader's own cursor. The NUL isn't whitespace,
// which stops the loop at the end of the text.
void SkipWhitespace(const char*& p)
{
    while (IsWhitespace(*p)) {
        ++p;
    }
}

// Deletes a chain of elements or pairs on every path out of a container's
// reading (error reports may unwind by exception), unless handed over.
template <typename Node>
class Chain {
public:
    Chain() = default;
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    // Walks the links in a loop instead of letting nodes delete each other, so a long list costs
    // no stack depth.
    ~Chain()
    {
        while (head) {
            Node* following = head->next;
            head->next = nullptr;
            delete head;
            head = following;
        }
    }

    // Takes ownership of the node. Appending at the tail keeps reading order, on which
    // GetElement's index and its first-match rule for keys depend.
    void Add(Node* node)
    {
        if (tail) {
            tail->next = node;
        } else {
            head = node;
        }
        tail = node;
        ++count;
    }

    // Moves the chain into a new array in reading order and clears the links.
    Node** TakeArray()
    {
        // An empty container gets a null array, which goes with its count of 0.
        if (count == 0) {
            return nullptr;
        }
        // Allocated before a link is touched: if this throws, the chain still owns its nodes.
        Node** array = new Node*[count];
        int32_t i = 0;
        // Ends with head null, so the destructor finds nothing to delete and the nodes belong to
        // the array alone. The count is left as it was.
        while (head) {
            Node* following = head->next;
            head->next = nullptr;
            array[i++] = head;
            head = following;
        }
        tail = nullptr;
        return array;
    }

    int32_t Count() const { return count; }

private:
    Node* head = nullptr;
    Node* tail = nullptr;
    int32_t count = 0;
};

enum class Container { Object, Array };

// A null or false result from its methods means the error has already been reported. Callers only
// pass it on, which keeps it to one message per parse.
class Reader {
public:
    // The text is borrowed and has to outlive the Reader.
    Reader(const char* text, JSONErrorSink sink) : p(text), report(sink) {}

    // Reading stops at the root's closing bracket; what follows it isn't looked at.
    JSONElement* ParseRoot()
    {
        SkipWhitespace(p);
        if (*p == '[') {
            ++p;
            return ParseArray(1);
        }
        if (*p == '{') {
            ++p;
            return ParseObject(1);
        }
        Report(kMustBeginWithContainer);
        return nullptr;
    }

private:
    // After the "{". Leaves p after the closing "}".
    JSONObject* ParseObject(int depth)
    {
        Chain<JSONKeyPair> pairs;
        for (;;) {
            SkipWhitespace(p);
            char c = *p;
            if (c == '\0') {
                Report(kEndOfObject);
                return nullptr;
            }
            // Reached for an empty object, after the last value, and after a trailing comma,
            // because ParsePair consumes a comma but leaves the brace.
            if (c == '}') {
                ++p;
                auto object = std::make_unique<JSONObject>();
                object->pairCount = pairs.Count();
                object->pairs = pairs.TakeArray();
                return object.release();
            }
            if (c != '"') {
                Report(kCharInObject);
                return nullptr;
            }
            ++p;
            JSONKeyPair* pair = ParsePair(depth);
            if (!pair) {
                return nullptr;
            }
            pairs.Add(pair);
        }
    }

    // After the key's opening quote. Leaves p after the "," or at the "}".
    JSONKeyPair* ParsePair(int depth)
    {
        auto pair = std::make_unique<JSONKeyPair>();
        if (!ReadString(pair->key, true)) {
            return nullptr;
        }
        // Whatever stands between the key and the colon is skipped, so {"a" x : 1} reads like
        // {"a": 1}.
        while (*p != ':') {
            if (*p == '\0') {
                Report(kEndOfPair);
                return nullptr;
            }
            ++p;
        }
        ++p;
        SkipWhitespace(p);
        pair->value = ParseValue(depth, Container::Object);
        // The value is tested first: if it failed, its error is already out and MoveToSeparator
        // must not run and report a second one.
        if (!pair->value || !MoveToSeparator(Container::Object)) {
            return nullptr;
        }
        return pair.release();
    }

    // After the "[". Leaves p after the closing "]".
    JSONArray* ParseArray(int depth)
    {
        Chain<JSONElement> elements;
        for (;;) {
            SkipWhitespace(p);
            char c = *p;
            if (c == '\0') {
                Report(kEndOfArray);
                return nullptr;
            }
            if (c == ']') {
                ++p;
                auto array = std::make_unique<JSONArray>();
                array->elementCount = elements.Count();
                array->elements = elements.TakeArray();
                return array.release();
            }
            // A separator can't stand in for a value, so [1,,2] fails here on the second comma.
            JSONElement* element = ParseValue(depth, Container::Array);
            if (!element) {
                return nullptr;
            }
            elements.Add(element);
            if (!MoveToSeparator(Container::Array)) {
                return nullptr;
            }
        }
    }

    // A value of a pair or an array element, by its first character.
    JSONElement* ParseValue(int depth, Container in)
    {
        // The same mistake is worded differently in a pair and in an array, so both messages are
        // chosen up front.
        const char* endMessage = in == Container::Object ? kEndOfPair : kEndOfArray;
        const char* charMessage = in == Container::Object ? kCharInPair : kCharInArray;
        char c = *p;
        if (c == '"') {
            ++p;
            auto element = std::make_unique<JSONString>();
            if (!ReadString(element->value, false)) {
                return nullptr;
            }
            return element.release();
        }
        // A number has to start with a digit or a minus; a leading plus or point is refused below
        // as an unexpected character.
        if (c == '-' || (c >= '0' && c <= '9')) {
            return ParseNumber();
        }
        if (c == '[' || c == '{') {
            // The depth is that of the container being read, the root being 1. A bracket met at
            // depth 999 opens level 1000 and passes; one met at depth 1000 is refused before
            // recursing.
            if (depth >= kJSONMaxDepth) {
                Report(kTooDeep);
                return nullptr;
            }
            ++p;
            if (c == '[') {
                return ParseArray(depth + 1);
            }
            return ParseObject(depth + 1);
        }
        if (c == 't' || c == 'f' || c == 'n') {
            return ParseWord(charMessage);
        }
        Report(c == '\0' ? endMessage : charMessage);
        return nullptr;
    }

    // Only the word's own letters are compared, so "trueish" reads as true and MoveToSeparator
    // skips the rest. The comparison stops at a NUL and can't run past the end of the text.
    JSONElement* ParseWord(const char* charMessage)
    {
        if (std::strncmp(p, "true", 4) == 0) {
            p += 4;
            auto element = std::make_unique<JSONBool>();
            element->value = 1;
            return element.release();
        }
        if (std::strncmp(p, "false", 5) == 0) {
            p += 5;
            // A new JSONBool already holds 0, which is false.
            return new JSONBool();
        }
        if (std::strncmp(p, "null", 4) == 0) {
            p += 4;
            return new JSONNull();
        }
        Report(charMessage);
        return nullptr;
    }

    // Collects characters that may occur in a number, without checking their order, up to a line
    // break, comma or closing bracket. Spaces are let through, so blanks before a comma do no
    // harm, but a tab is reported as an error.
    JSONElement* ParseNumber()
    {
        const char* start = p;
        for (;;) {
            char c = *p;
            if (c == ' ' || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e' || (c >= '0' && c <= '9')) {
                ++p;
                continue;
            }
            if (c == '\n' || c == '\r' || c == ',' || c == ']' || c == '}') {
                break;
            }
            Report(c == '\0' ? kEndOfString : kCharInNumber);
            return nullptr;
        }
        // The number's text is copied so the conversion stops at its end.
        size_t length = static_cast<size_t>(p - start);
        // Up to 63 characters fit here with their NUL, which spares an allocation for ordinary
        // numbers; longer ones go into the string, which must live until the conversion.
        char small[64];
        std::string large;
        const char* numberText;
        if (length < sizeof(small)) {
            std::memcpy(small, start, length);
            small[length] = '\0';
            numberText = small;
        } else {
            large.assign(start, length);
            numberText = large.c_str();
        }
        auto element = std::make_unique<JSONNumber>();
        // The conversion uses the longest valid start of the text: "12 34" gives 12, and a lone
        // "-" gives 0. Float precision applies, so 16777217 becomes 16777216.
        element->value = static_cast<float>(std::atof(numberText));
        return element.release();
    }

    // After a value: forward to the container's next "," (consumed) or
    // closing bracket (left for the container), skipping whatever is between.
    bool MoveToSeparator(Container in)
    {
        // Only the container's own bracket ends the search: in [1 } , 2] the brace is skipped and
        // the comma found.
        char closing = in == Container::Object ? '}' : ']';
        for (;;) {
            char c = *p;
            if (c == ',') {
                ++p;
                return true;
            }
            if (c == closing) {
                return true;
            }
            if (c == '\0') {
                Report(in == Container::Object ? kEndOfPair : kEndOfArrayElement);
                return false;
            }
            ++p;
        }
    }

    // After an opening quote: finds the closing quote, copies the body with
    // its escapes undone and leaves p after the quote. An empty value string
    // stays never set; an empty key becomes the empty text so it can be
    // looked up.
    bool ReadString(Utf8String& out, bool isKey)
    {
        const char* start = p;
        bool escaped = false;
        for (;;) {
            char c = *p;
            if (c == '\0') {
                Report(kEndOfString);
                return false;
            }
            // The backslash and the character after it are passed over together, so an escaped
            // quote doesn't end the string. Checking p[1] first keeps the cursor from jumping over
            // the NUL.
            if (c == '\\') {
                escaped = true;
                if (p[1] == '\0') {
                    Report(kEndOfString);
                    return false;
                }
                p += 2;
                continue;
            }
            if (c == '"') {
                break;
            }
            ++p;
        }
        size_t length = static_cast<size_t>(p - start);
        // The cursor moves past the closing quote now, so each return below leaves it in the right
        // place.
        ++p;
        if (length == 0) {
            if (isKey) {
                out.SetStr("");
            }
            return true;
        }
        // The limit applies to the raw text, before undoing escapes makes it shorter.
        if (length > static_cast<size_t>(UTF8_MAX_BYTES)) {
            // Longer than any engine text: empty, as an assignment makes it.
            out.SetStr("");
            return true;
        }
        // Without a backslash the text can be copied straight from the source.
        if (!escaped) {
            out.SetStrN(start, static_cast<int32_t>(length));
            return true;
        }
        // Undoing an escape turns two characters into one and nothing grows, so the raw length
        // plus the NUL is always enough.
        std::unique_ptr<char[]> body(new char[length + 1]);
        size_t n = 0;
        for (size_t i = 0; i < length; ++i) {
            char c = start[i];
            if (c == '\\' && i + 1 < length) {
                char e = start[i + 1];
                char mapped = '\0';
                switch (e) {
                case '"': mapped = '"'; break;
                case '/': mapped = '/'; break;
                case 'b': mapped = '\b'; break;
                case 'f': mapped = '\f'; break;
                case 'n': mapped = '\n'; break;
                case 'r': mapped = '\r'; break;
                case 't': mapped = '\t'; break;
                case '\\': mapped = '\\'; break;
                default: break;
                }
                if (mapped != '\0') {
                    body[n++] = mapped;
                    // Skips the escape's second character: the four raw characters a\nb become
                    // three, with a line feed in the middle.
                    ++i;
                    continue;
                }
            }
            body[n++] = c;
        }
        body[n] = '\0';
        out.SetStrN(body.get(), static_cast<int32_t>(n));
        return true;
    }

    // The sink may throw (the engine's strictest error mode): every node
    // read so far is owned by a Chain or a parent, so nothing leaks.
    void Report(const char* message)
    {
        if (report)
            report(message);
    }

    // The next character to read; it never moves beyond the text's final NUL.
    const char* p;
    JSONErrorSink report;
};

} // namespace

JSONElement* ParseJSONText(const char* text, JSONErrorSink report)
{
    // Null text becomes an empty one, which ParseRoot reports as not beginning with a container.
    Reader reader(text ? text : "", report);
    return reader.ParseRoot();
}

