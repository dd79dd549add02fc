// Zip seeds, written record by record: stored and deflated entries, folder
// entries, deep, long and non-ASCII names, the name forms extraction must
// refuse, a corrupt entry beside good ones, and an empty archive.

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SeedSet.h"

namespace {

// The seeds fill these fields by position in braces, so their order matters. The name must not be
// empty, because the archive writer looks at its last character; a final slash marks a folder.
struct Entry {
    std::string name;
    std::string data;
    bool deflate = false;
    bool corrupt = false;  // the stored checksum does not match the data
};

Bytes Deflate(const std::string& data)
{
    z_stream stream{};
    // Negative window bits produce a raw deflate stream without the zlib header and trailer, which
    // is the form zip entries hold.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib");
    // The whole input is compressed in a single call, so the buffer must take the worst case up
    // front. It is cut to the real length afterwards.
    Bytes out(deflateBound(&stream, uLong(data.size())) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("zlib deflate");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Fills two buffers in step: local headers with their data go to the output, directory records to
// a second buffer that is appended after the last entry. The closing record then states where the
// directory starts and how long it is.
Bytes Archive(const std::vector<Entry>& entries)
{
    Bytes out;
    Bytes central;
    for (const Entry& entry : entries) {
        const Bytes packed = entry.deflate ? Deflate(entry.data) : Bytes(entry.data.begin(), entry.data.end());
        // The checksum covers the uncompressed data. Flipping bits with a nonzero mask always
        // changes it, and both headers get the same wrong value, so sizes and packed data stay
        // consistent.
        uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), uInt(entry.data.size())));
        if (entry.corrupt)
            crc ^= 0xA5A5A5A5u;
        bool ascii = true;
        for (unsigned char c : entry.name)
            ascii = ascii && c < 0x80;
        const uint32_t flags = ascii ? 0 : 0x800;  // names in UTF-8
        const uint32_t method = entry.deflate ? 8 : 0;
        // Taken before the local header is written, since the directory must point at the header
        // and not at the data.
        const uint32_t offset = uint32_t(out.size());
        // Both header kinds share these 26 bytes in the same order. With its signature and this
        // run a local header is 30 bytes; the directory record has further fields around it and
        // reaches 46.
        auto common = [&](Bytes& b) {
            PutLE16(b, 20);
            PutLE16(b, flags);
            PutLE16(b, method);
            PutLE16(b, 0x6000);  // 12:00
            PutLE16(b, 0x5A21);  // 2025-01-01
            PutLE32(b, crc);
            PutLE32(b, uint32_t(packed.size()));
            PutLE32(b, uint32_t(entry.data.size()));
            PutLE16(b, uint32_t(entry.name.size()));
            PutLE16(b, 0);
        };
        PutLE32(out, 0x04034B50);
        common(out);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), packed.begin(), packed.end());

        PutLE32(central, 0x02014B50);
        PutLE16(central, 0x031E);  // made by: Unix
        common(central);
        PutLE16(central, 0);  // comment
        PutLE16(central, 0);  // disk
        PutLE16(central, 0);  // internal attributes
        // The upper half is a Unix mode: a directory with 0755 or a regular file with 0644. The
        // low 0x10 is the DOS directory bit.
        PutLE32(central, entry.name.back() == '/' ? 0x41ED0010u : 0x81A40000u);
        PutLE32(central, offset);
        central.insert(central.end(), entry.name.begin(), entry.name.end());
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out.insert(out.end(), central.begin(), central.end());
    // With no entries this 22-byte record is the entire archive.
    PutLE32(out, 0x06054B50);
    PutLE16(out, 0);
    PutLE16(out, 0);
    PutLE16(out, uint32_t(entries.size()));
    PutLE16(out, uint32_t(entries.size()));
    PutLE32(out, uint32_t(central.size()));
    PutLE32(out, centralOffset);
    PutLE16(out, 0);
    return out;
}

} // namespace

void WriteZipSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "zip_extract");
    const std::string text = "Lines of text that compress well. Lines of text that compress well.\n";
    seeds.Add("stored.zip", Archive({{"a.txt", "hello"}}));
    seeds.Add("deflated.zip", Archive({{"b.txt", text + text + text, true}}));
    seeds.Add("folders.zip", Archive({{"media/", ""},
                                      {"media/images/", ""},
                                      {"media/images/ship.txt", text, true},
                                      {"media/readme.txt", "x"}}));
    seeds.Add("empty-file-and-archive-comment.zip", Archive({{"empty.txt", ""}}));
    // The name is 304 bytes long, past the 255 bytes many file systems allow for one component.
    seeds.Add("long-name.zip", Archive({{std::string(300, 'n') + ".txt", "long"}}));
    seeds.Add("non-ascii.zip", Archive({{"m\xC3\xBCsica/\xE6\x97\xA5\xE6\x9C\xAC.txt", text, true}}));
    seeds.Add("backslashes.zip", Archive({{"win\\style\\name.txt", "w"}}));
    // The last entry has an ordinary name, so the archive also shows whether extraction carries on
    // after the others.
    seeds.Add("refused-names.zip", Archive({{"../up.txt", "u"},
                                            {"..\\up2.txt", "u"},
                                            {"/absolute.txt", "a"},
                                            {"C:/drive.txt", "d"},
                                            {"raw:/tmp/raw.txt", "r"},
                                            {"a/../../b.txt", "b"},
                                            {"ok.txt", "fine"}}));
    // The bad entry sits between good ones, and its stream still unpacks; just the checksum
    // comparison can reveal it.
    seeds.Add("corrupt-entry.zip", Archive({{"good.txt", text, true}, {"bad.txt", text, true, true}, {"after.txt", "z"}}));
    seeds.Add("empty.zip", Archive({}));
}
