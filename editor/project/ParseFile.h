#pragma once
// The byte-level reader of the project data file: tags without attributes or
// escapes, character data, and a closing tag that closes whatever is open.
// The whole file is read and cleaned in one pass, then walked by one shared
// read position; tag names are views into the cleaned text, so nothing is
// allocated per element. A class derived from it answers OnTag for the tags
// it knows and reads their content with the operations below.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Scenewright {

class cParseFile {
public:
    /// Files of this size or more are refused: a project's data is far
    /// smaller, and positions in the text are kept below 2^31.
    static constexpr int64_t kMaxFileBytes = int64_t(1) << 31;
    /// Elements nested deeper than this are skipped without being offered to
    /// a handler, so a crafted file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;
    /// Tag names are compared on their first 255 bytes only.
    static constexpr size_t kMaxTagName = 255;

    cParseFile() = default;
    /// A copy takes the messages of the last parse; text exists only
    /// during a parse and is never shared.
    cParseFile(const cParseFile& other);
    cParseFile& operator=(const cParseFile& other);
    virtual ~cParseFile() = default;

    /// Reads the whole file, cleans it and hands every top-level element to
    /// OnTag. False when the file could not be read whole (GetParseError
    /// says why); nothing is parsed then.
    bool ParseFile(const std::string& path);
    /// The same for bytes already in memory.
    bool ParseBytes(std::string_view bytes);

    /// Why the last ParseFile returned false; empty after a successful one.
    const std::string& GetParseError() const { return parseError; }
    /// Set when the last parse met elements nested deeper than kMaxDepth and
    /// skipped them; empty otherwise.
    const std::string& GetParseWarning() const { return parseWarning; }

protected:
    /// Called for every top-level tag, and for nested tags in content that a
    /// reading operation does not handle itself, with the start tag consumed.
    /// Returning true means the element's content and closing tag were read;
    /// on false the caller skips the element.
    virtual bool OnTag(std::string_view name);

    /// True when the bytes at the read position are "</".
    bool IsClosingTag() const;

    /// For each child element: handler() when its name equals childName,
    /// else SkipElement; then consumes the element's closing tag.
    template <class Handler>
    void ReadChildren(std::string_view childName, Handler&& handler)
    {
        std::string_view tag;
        while (NextChild(tag, nullptr)) {
            if (tag == childName) {
                handler();
            } else {
                SkipElement();
            }
        }
    }

    /// For each child element: handler(name), SkipElement when it returns
    /// false; then consumes the closing tag.
    template <class Handler>
    void ReadValues(Handler&& handler)
    {
        std::string_view tag;
        while (NextChild(tag, nullptr)) {
            if (!handler(tag)) {
                SkipElement();
            }
        }
    }

    /// Appends the element's character data to destination (nested tags go
    /// to OnTag and are left out of it), then consumes the closing tag.
    void ReadText(std::string& destination);

    /// The element's character data, then consumes the closing tag: a view
    /// into the text when the data is plain (no nested tag, no NUL), as
    /// values almost always are; otherwise ReadText into scratch, which is
    /// returned. The view lasts until the parse ends.
    std::string_view ReadValue(std::string& scratch);

    /// Skips the element's content and closing tag; nested tags are still
    /// offered to OnTag.
    void SkipElement();

private:
    /// Moves to the next child start tag of the open element and consumes it
    /// (name in tag); character data on the way goes to text when given.
    /// At the element's closing tag, or the end of the text, consumes the
    /// closing tag and returns false.
    bool NextChild(std::string_view& tag, std::string* text);
    /// Reads a tag name from the position (just after '<') up to the next
    /// '>' and consumes that '>'.
    std::string_view ConsumeTagName();
    void ConsumeClosingTag();
    /// The position of the next c in [from, to), or to.
    size_t Find(char c, size_t from, size_t to) const;
    size_t Find(char c, size_t from) const { return Find(c, from, length); }
    /// Makes room for size bytes of text and the zero padding after them.
    bool Allocate(size_t size);
    void NoteTooDeep(std::string_view tag);
    void ParseCleaned();

    std::unique_ptr<char[]> text;  // the cleaned text, with zero padding; only during a parse
    size_t length = 0;        // bytes of cleaned text
    size_t position = 0;      // the one read position
    int depth = 0;            // elements whose start tag is consumed and closing tag is not
    int64_t skippedTooDeep = 0;
    std::string parseError;
    std::string parseWarning;
};

} // namespace Scenewright
