#include "editor/project/ParseFile.h"

#include "editor/project/DataTextCleaner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace Scenewright {

namespace {

// Zero bytes kept after the text, so that looking ahead (for "<text>"
// while cleaning, for "</" and in blocks of 16 while reading) never leaves
// the buffer.
constexpr size_t kPadding = kDataTextPadding;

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
    if (!Allocate(size_t(size))) {
        parseError = "Not enough memory to read " + Quoted(path);
        return false;
    }
    errno = 0;
    const size_t got = std::fread(text.get(), 1, size_t(size), file.get());
    if (got != size_t(size) || std::ferror(file.get())) {
        const bool failed = std::ferror(file.get()) != 0;
        const int error = errno;
        text.reset();
        parseError = "Could not read " + Quoted(path) + " whole: " +
                     (failed ? std::strerror(error) : "it became shorter while being read");
        return false;
    }
    file.reset();
    length = CleanDataText(text.get(), size_t(size));
    ParseCleaned();
    return true;
}

bool cParseFile::ParseBytes(std::string_view bytes)
{
    parseError.clear();
    parseWarning.clear();
    if (int64_t(bytes.size()) >= kMaxFileBytes) {
        parseError = "The data is 2 GiB or larger; data of that size is not read";
        return false;
    }
    if (!Allocate(bytes.size())) {
        parseError = "Not enough memory to read the data";
        return false;
    }
    std::memcpy(text.get(), bytes.data(), bytes.size());
    length = CleanDataText(text.get(), bytes.size());
    ParseCleaned();
    return true;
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
        position = Find('<', position);
    }
    if (skippedTooDeep > 0) {
        parseWarning = std::to_string(skippedTooDeep) + " element(s) nested more than " +
                       std::to_string(kMaxDepth) + " levels deep were skipped";
    }
    depth = 0;
    position = 0;
    length = 0;
    text.reset();
}

cParseFile::cParseFile(const cParseFile& other)
    : parseError(other.parseError), parseWarning(other.parseWarning)
{
}

cParseFile& cParseFile::operator=(const cParseFile& other)
{
    if (this != &other) {
        parseError = other.parseError;
        parseWarning = other.parseWarning;
    }
    return *this;
}

bool cParseFile::Allocate(size_t size)
{
    // Not zero-filled: every byte up to size is read or copied in, and the
    // padding is zeroed here.
    text.reset(new (std::nothrow) char[size + kPadding]);
    if (!text) {
        return false;
    }
    std::memset(text.get() + size, 0, kPadding);
    return true;
}

size_t cParseFile::Find(char c, size_t from, size_t to) const
{
#if defined(__SSE2__)
    // Sixteen bytes at a time, without a library call: tags and values are
    // short. The padding after the text makes every block readable.
    const __m128i wanted = _mm_set1_epi8(c);
    for (size_t i = from; i < to; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.get() + i));
        const unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
        if (hits) {
            const size_t at = i + size_t(__builtin_ctz(hits));
            return at < to ? at : to;
        }
    }
    return to;
#else
    const void* found = std::memchr(text.get() + from, c, to - from);
    return found ? size_t(static_cast<const char*>(found) - text.get()) : to;
#endif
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
    const size_t end = Find('>', start);
    position = end < length ? end + 1 : length;
    const size_t size = end - start < kMaxTagName ? end - start : kMaxTagName;
    return std::string_view(text.get() + start, size);
}

void cParseFile::ConsumeClosingTag()
{
    const size_t close = Find('>', position);
    position = close < length ? close + 1 : length;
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
        const size_t end = Find('<', position);
        if (data) {
            // Only a text value can hold a NUL (its bytes are kept whole);
            // a NUL adds nothing to it.
            size_t from = position;
            while (from < end) {
                const void* nul = std::memchr(text.get() + from, '\0', end - from);
                const size_t stop = nul ? size_t(static_cast<const char*>(nul) - text.get()) : end;
                data->append(text.get() + from, stop - from);
                from = stop + 1;
            }
        }
        position = end;
    }
}

std::string_view cParseFile::ReadValue(std::string& scratch)
{
    const size_t end = Find('<', position);
    if (end < length && text[end + 1] == '/' && Find('\0', position, end) == end) {
        const std::string_view value(text.get() + position, end - position);
        position = end;
        ConsumeClosingTag();
        return value;
    }
    scratch.clear();
    ReadText(scratch);
    return scratch;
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
        position = Find('<', position);
    }
}

} // namespace Scenewright
