#include "editor/project/ParseFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace Scenewright {

namespace {

// Zero bytes kept after the text, so that looking a few bytes ahead (for
// "<text>" while cleaning, for "</" while reading) never leaves the buffer.
constexpr size_t kPadding = 8;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

} // namespace

bool cParseFile::ParseFile(const std::string& path)
{
    parseError.clear();
    parseWarning.clear();
    // Without blocking, so that a pipe in the file's place cannot hang the
    // editor before it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        parseError = "Could not open " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(fdopen(fd, "rb"));
    if (!file) {
        parseError = "Could not open " + Quoted(path) + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Only a regular file has a size to read: a folder, a pipe or a device
    // is refused.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        parseError = Quoted(path) + " is not a file";
        return false;
    }
    if (fseeko(file.get(), 0, SEEK_END) != 0) {
        parseError = "Could not find the size of " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    const off_t size = ftello(file.get());
    if (size < 0) {
        parseError = "Could not find the size of " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    if (int64_t(size) >= kMaxFileBytes) {
        parseError = Quoted(path) + " is 2 GiB or larger; a file of that size is not read";
        return false;
    }
    if (fseeko(file.get(), 0, SEEK_SET) != 0) {
        parseError = "Could not go back to the start of " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    try {
        text.assign(size_t(size) + kPadding, 0);
    } catch (const std::bad_alloc&) {
        text = {};
        parseError = "Not enough memory to read " + Quoted(path);
        return false;
    }
    const size_t got = std::fread(text.data(), 1, size_t(size), file.get());
    if (got != size_t(size) || std::ferror(file.get())) {
        const int error = errno;
        text = {};
        parseError = "Could not read " + Quoted(path) + " whole";
        if (error != 0) {
            parseError += std::string(": ") + std::strerror(error);
        }
        return false;
    }
    file.reset();
    Clean(size_t(size));
    ParseCleaned();
    return true;
}

void cParseFile::ParseBytes(std::string_view bytes)
{
    parseError.clear();
    parseWarning.clear();
    text.assign(bytes.size() + kPadding, 0);
    std::memcpy(text.data(), bytes.data(), bytes.size());
    Clean(bytes.size());
    ParseCleaned();
}

// Outside a text value the file's layout (tabs and line breaks) disappears,
// so a value broken over lines is joined; from "<text>" to the next "</"
// every byte is kept, so a text keeps its own tabs and line breaks. The
// cleaned text is never longer than the raw one, so the pass works in place.
void cParseFile::Clean(size_t rawLength)
{
    char* bytes = text.data();
    size_t written = 0;
    bool textMode = false;
    for (size_t i = 0; i < rawLength; ++i) {
        const char c = bytes[i];
        if (textMode) {
            if (c != '<' || bytes[i + 1] != '/') {
                bytes[written++] = c;
                continue;
            }
            textMode = false;
        } else if (c == '<' && std::memcmp(bytes + i, "<text>", 6) == 0) {
            textMode = true;
            bytes[written++] = c;
            continue;
        }
        if (c == '\0' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        }
        bytes[written++] = c;
    }
    length = written;
    std::memset(bytes + written, 0, rawLength - written + kPadding);
}

void cParseFile::ParseCleaned()
{
    position = 0;
    depth = 0;
    skippedTooDeep = 0;
    while (position < length) {
        if (text[position] == '<') {
            ++position;
            const std::string_view name = ConsumeTagName();
            depth = 1;
            if (!OnTag(name)) {
                SkipElement();
            }
            continue;
        }
        // Stray bytes between top-level elements (a byte-order mark, spaces).
        const void* next = std::memchr(text.data() + position, '<', length - position);
        position = next ? size_t(static_cast<const char*>(next) - text.data()) : length;
    }
    if (skippedTooDeep > 0) {
        parseWarning = std::to_string(skippedTooDeep) + " element(s) nested more than " +
                       std::to_string(kMaxDepth) + " levels deep were skipped";
    }
    depth = 0;
    position = 0;
    length = 0;
    text = {};
}

bool cParseFile::OnTag(std::string_view)
{
    return false;
}

bool cParseFile::IsClosingTag() const
{
    return position < length && text[position] == '<' && text[position + 1] == '/';
}

std::string_view cParseFile::ConsumeTagName()
{
    const size_t start = position;
    const void* close = std::memchr(text.data() + start, '>', length - start);
    const size_t end = close ? size_t(static_cast<const char*>(close) - text.data()) : length;
    position = end < length ? end + 1 : length;
    const size_t size = end - start < kMaxTagName ? end - start : kMaxTagName;
    return std::string_view(text.data() + start, size);
}

void cParseFile::ConsumeClosingTag()
{
    const void* close = std::memchr(text.data() + position, '>', length - position);
    position = close ? size_t(static_cast<const char*>(close) - text.data()) + 1 : length;
    --depth;
}

void cParseFile::NoteTooDeep(std::string_view)
{
    ++skippedTooDeep;
}

bool cParseFile::NextChild(std::string_view& tag, std::string* data)
{
    for (;;) {
        if (position >= length) {
            // An element still open at the end of the text counts as closed.
            --depth;
            return false;
        }
        if (text[position] == '<') {
            if (text[position + 1] == '/') {
                ConsumeClosingTag();
                return false;
            }
            ++position;
            tag = ConsumeTagName();
            ++depth;
            if (depth > kMaxDepth) {
                NoteTooDeep(tag);
                SkipElement();
                continue;
            }
            return true;
        }
        const char* start = text.data() + position;
        const void* next = std::memchr(start, '<', length - position);
        const size_t end = next ? size_t(static_cast<const char*>(next) - text.data()) : length;
        if (data) {
            // Only a text value can hold a NUL (its bytes are kept whole);
            // a NUL adds nothing to it.
            size_t from = position;
            while (from < end) {
                const void* nul = std::memchr(text.data() + from, '\0', end - from);
                const size_t stop = nul ? size_t(static_cast<const char*>(nul) - text.data()) : end;
                data->append(text.data() + from, stop - from);
                from = stop + 1;
            }
        }
        position = end;
    }
}

void cParseFile::ReadText(std::string& destination)
{
    std::string_view tag;
    while (NextChild(tag, &destination)) {
        if (!OnTag(tag)) {
            SkipElement();
        }
    }
}

// Iterative, so unknown elements nested to any depth cost no stack; only the
// handlers that OnTag runs go deeper, and they stop at kMaxDepth.
void cParseFile::SkipElement()
{
    int level = 1;
    while (level > 0) {
        if (position >= length) {
            depth -= level;
            return;
        }
        if (text[position] == '<') {
            if (text[position + 1] == '/') {
                ConsumeClosingTag();
                --level;
                continue;
            }
            ++position;
            const std::string_view tag = ConsumeTagName();
            ++depth;
            if (depth > kMaxDepth) {
                NoteTooDeep(tag);
                ++level;
            } else if (!OnTag(tag)) {
                ++level;
            }
            continue;
        }
        const void* next = std::memchr(text.data() + position, '<', length - position);
        position = next ? size_t(static_cast<const char*>(next) - text.data()) : length;
    }
}

} // namespace Scenewright
