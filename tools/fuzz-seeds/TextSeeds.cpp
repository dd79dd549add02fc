// Seeds for the targets that read text or small scripts: sub-image and
// atlas descriptions (both line forms), QR texts, file names, string edit
// scripts, outline masks and JSON documents.

#include <string>

#include "SeedSet.h"

namespace {

// Runs the same two sheets under several selectors, so each line form meets different options.
void WriteSubImageSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "subimages");
    // The first byte picks integer or float numbers, scales and clamps.
    const std::string sheet = "0.png:0:0:64:64\n1.png:64:0:64:64\n2.png:0:64:64:64\n3.png:64:64:64:64\n";
    // The second line form: names with a space, decimal numbers and CRLF line ends.
    const std::string floats =
        "walk 1:0.000000:0.000000:32.500000:48.000000\r\nwalk 2:32.500000:0.000000:32.500000:48.000000\r\n";
    for (unsigned char selector : {0, 1, 6, 9, 31}) {
        // std::to_string sees the selector as an int, so the name holds its digits, as in
        // "sheet-31.txt", while the file starts with the raw byte.
        seeds.AddWithSelector("sheet-" + std::to_string(selector) + ".txt", selector, sheet);
        seeds.AddWithSelector("floats-" + std::to_string(selector) + ".txt", selector, floats);
    }
    // Too few and too many numbers, an empty name, a negative offset, a huge value, a nan, and a
    // last line without a newline.
    seeds.AddWithSelector("odd-lines.txt", 0,
                          "a:1:2:3\nb:1:2:3:4:5\n:0:0:1:1\nc:-5:0:10:10\nd:0:0:1e9:1\ne:0:0:nan:1\nlast:1:1:1:1");
}

// Builds atlases from a page header and a list of regions, so pages can be joined or damaged by
// simple concatenation.
void WriteAtlasSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "atlas");
    // The leading blank line separates pages, which lets header + regions be repeated for the
    // two-page seed.
    const std::string header = "\nsheet.png\nsize: 256,128\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // The regions cover an unrotated, a rotated and a trimmed picture. The last is 28 wide at
    // offset 1 in an original of 30, so one pixel is missing on each side; at y 100 it ends
    // exactly on the page height of 128.
    const std::string regions =
        "ship\n  rotate: false\n  xy: 0, 0\n  size: 64, 32\n  orig: 64, 32\n  offset: 0, 0\n  index: -1\n"
        "ship_turn\n  rotate: true\n  xy: 64, 0\n  size: 32, 64\n  orig: 32, 64\n  offset: 0, 0\n  index: 2\n"
        "flag\n  rotate: false\n  xy: 100, 100\n  size: 28, 28\n  orig: 30, 30\n  offset: 1, 1\n  index: -1\n";
    for (unsigned char selector : {0, 1, 6, 24}) {
        seeds.AddWithSelector("one-page-" + std::to_string(selector) + ".atlas", selector, header + regions);
    }
    seeds.AddWithSelector("crlf.atlas", 1, "\r\nsheet.png\r\nsize: 64,64\r\nformat: RGBA8888\r\nfilter: Nearest,Nearest\r\nrepeat: xy\r\n"
                                           "dot\r\n  rotate: false\r\n  xy: 1, 2\r\n  size: 3, 4\r\n  orig: 3, 4\r\n  offset: 0, 0\r\n  index: -1\r\n");
    seeds.AddWithSelector("two-pages.atlas", 0, header + regions + header + regions);
    // The header stops before the repeat line and no region follows.
    seeds.AddWithSelector("no-repeat.atlas", 0, "\nsheet.png\nsize: 1,1\nformat: RGBA8888\nfilter: Linear,Linear\n");
    // The xy line has no colon. Good regions follow it, so the input also shows what happens after
    // the bad one.
    seeds.AddWithSelector("broken-region.atlas", 0,
                          header + "bad\n  rotate: false\n  xy 0 0\n  size: 5, 5\n  orig: 5, 5\n  offset: 0, 0\n  index: -1\n" +
                              regions);
}

void WriteQrSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "qr_encode");
    // The first byte's low bits choose the error correction level.
    seeds.AddWithSelector("numeric-l.txt", 0, "0123456789012345");
    // Holds the nine characters, space included, that QR's alphanumeric mode allows besides digits
    // and capitals.
    seeds.AddWithSelector("alphanumeric-m.txt", 1, "HELLO WORLD $%*+-./:");
    seeds.AddWithSelector("bytes-q.txt", 2, "https://example.org/scenes?id=42&name=ship");
    // The literal is split after \x9F because a hex escape would otherwise swallow the following
    // "e" as another digit.
    seeds.AddWithSelector("utf8-h.txt", 3, "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC");
    // 1000 characters, a run of letters and then one of digits, so the text changes character
    // class midway.
    seeds.AddWithSelector("long-l.txt", 0, std::string(600, 'Z') + std::string(400, '7'));
}

void WritePathSeeds(const std::filesystem::path& root)
{
    // These strings hold NUL bytes. They survive because Add takes a string_view with its length
    // and does not stop at the first NUL.
    SeedSet seeds(root, "path_rules");
    // Folder changes separated by NUL bytes, then the name.
    const std::string nul(1, '\0');
    seeds.Add("plain.txt", "media/ship.png");
    seeds.Add("folders.txt", "levels" + nul + "one" + nul + "../two/./x.txt");
    // One folder down, then three steps up, so the path climbs two levels above its start.
    seeds.Add("up-and-out.txt", "a" + nul + "../../../etc/passwd");
    seeds.Add("backslashes.txt", "media\\images" + nul + "..\\..\\x.png");
    seeds.Add("absolute.txt", "/root" + nul + "/etc/x");
    seeds.Add("raw.txt", "raw:/tmp/file.txt");
    seeds.Add("empty-parts.txt", "//a///b/" + nul + "./" + nul + "c//d");
}

void WriteStringSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "utf8string");
    // Scripts: an operation byte, then its arguments (a length byte and
    // text, small numbers, code points).
    auto text = [](const std::string& t) { return std::string(1, char(t.size())) + t; };
    // In std::string(1, n) the 1 is the count and n the byte value, so each such call is one
    // operation or argument byte. The text helper prefixes a length in bytes, not characters: the
    // first text here has 10 bytes. Keep texts below 256 bytes so that the length fits.
    seeds.Add("set-append-upper.bin", std::string(1, 0) + text("h\xC3\xA9llo \xE6\x97\xA5") + std::string(1, 1) +
                                          text(" w\xC3\xB6rld") + std::string(1, 14) + std::string(1, 15));
    // The final std::string(3, ',') is three comma bytes, unlike the single-byte calls before it.
    seeds.Add("replace-split.bin", std::string(1, 0) + text("a,b,,c,\xC3\x9F") + std::string(1, 10) + text(",") +
                                       text(";;") + std::string(1, 3) + std::string(1, 22) + std::string(3, ','));
    // The explicit length 3 keeps the trailing zero byte, which a plain literal would lose.
    seeds.Add("insert-delete.bin", std::string(1, 0) + text("\xF0\x9F\x98\x80xyz") + std::string(1, 5) +
                                       std::string(1, 2) + std::string("\x01\xF6\x00", 3) + std::string(1, 6) +
                                       std::string(1, 1) + std::string(1, 9) + std::string(1, 3));
    seeds.Add("find-tokens.bin", std::string(1, 0) + text("one two  three STRASSE") + std::string(1, 18) +
                                     text("strasse") + std::string(1, 1) + std::string(1, 0) +
                                     std::string(1, 23) + text(" ") + std::string(1, 2));
}

void WriteOutlineSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "image_outline");
    // Bytes: polygon points, width and height, then the mask's bits.
    auto mask = [](int points, int w, int h, auto solid) {
        // Each value is stored less its minimum, so 12 points and 32x32 become 10, 31, 31. Points
        // must be at least 2 and sides 1 to 256 to fit a byte.
        Bytes out{static_cast<unsigned char>(points - 2), static_cast<unsigned char>(w - 1),
                  static_cast<unsigned char>(h - 1)};
        // Three header bytes plus the bits rounded up: 32x32 needs 128 bytes, 5x5 needs 4. Zero
        // filling makes unset pixels empty.
        out.resize(3 + (size_t(w) * h + 7) / 8, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (solid(x, y)) {
                    // Bits run on from row to row without padding, lowest bit first. Pixel (2, 3)
                    // of a 5 wide mask is bit 17, so it sets bit 1 of byte 5.
                    const size_t i = size_t(y) * w + x;
                    out[3 + i / 8] |= static_cast<unsigned char>(1u << (i % 8));
                }
        return out;
    };
    // Squared distances below 200 give a disc with a radius of just over 14, which stays clear of
    // the mask's edges.
    seeds.Add("disc.bin", mask(12, 32, 32, [](int x, int y) { return (x - 16) * (x - 16) + (y - 16) * (y - 16) < 200; }));
    // Row y covers x from y to 39 - y: 40 pixels at the top, narrowing to 2 in row 19.
    seeds.Add("triangle.bin", mask(8, 40, 20, [](int x, int y) { return x >= y && x < 40 - y; }));
    seeds.Add("ring.bin", mask(6, 24, 24, [](int x, int y) {
                  const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
                  // The lower bound leaves a hole in the middle, so the shape has an inner edge as
                  // well as an outer one.
                  return d < 120 && d > 40;
              }));
    seeds.Add("one-pixel.bin", mask(4, 5, 5, [](int x, int y) { return x == 2 && y == 3; }));
    seeds.Add("thin-line.bin", mask(3, 64, 3, [](int, int y) { return y == 1; }));
    // No pixel is set, so there is no outline to find.
    seeds.Add("empty.bin", mask(8, 10, 10, [](int, int) { return false; }));
}

void WriteJsonSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "json");
    seeds.Add("skeleton-like.json",
              R"({"skeleton":{"hash":"x","spine":"3.8"},"bones":[{"name":"root"},{"name":"arm","parent":"root","x":10.5,"rotation":-45}],)"
              R"("slots":[{"name":"s","bone":"arm","attachment":"a"}],"animations":{"walk":{"bones":{"arm":{"rotate":[{"time":0,"angle":1e2},{"time":0.5,"curve":[0.25,0,0.75,1]}]}}}}})");
    // The raw literal keeps the backslashes, so the JSON parser sees the escapes and not the C++
    // compiler.
    seeds.Add("escapes.json", R"(["\"quoted\"","tab\tnew\nline","\u00e9\u4e2d","back\\slash","\/"])");
    // Includes a negative zero, both exponent forms and an integer too large for 64 bits.
    seeds.Add("numbers.json", R"([0,-0,1.5e10,-2.25E-3,123456789012345678901234567890,true,false,null])");
    // Standard JSON forbids a comma before a closing bracket; here one stands in an array and in
    // both objects.
    seeds.Add("trailing-commas.json", R"({"a":[1,2,],"b":{"c":3,},})");
    // 200 nested arrays, properly closed, which tests recursion depth and not syntax.
    seeds.Add("deep.json", std::string(200, '[') + std::string(200, ']'));
    seeds.Add("bad-end.json", R"({"a": [1, 2)");
}

} // namespace

// Each call fills a folder of its own, so their order does not matter. A failed write throws out
// of SeedSet and skips the remaining calls.
void WriteTextSeeds(const std::filesystem::path& root)
{
    WriteSubImageSeeds(root);
    WriteAtlasSeeds(root);
    WriteQrSeeds(root);
    WritePathSeeds(root);
    WriteStringSeeds(root);
    WriteOutlineSeeds(root);
    WriteJsonSeeds(root);
}
