// Finding font files, the built-in font, size faces by pixel size and their
// ageing, reference counts and deleting a font that is still in use.

#include <unistd.h>

#include "engine/text/DefaultFontData.h"
#include "tests/text/FontTestFixture.h"

namespace fonttest {
namespace {

using FontFaceTest = FontTest;

// Follows cFontFace from a name to a file, from there to size faces, and on to its deletion. The
// constructor only resolves the name and reports a failure; the file is read in GetSize, so bad
// names and damaged data show up at different calls. Errors land in the list recorded by the
// fixture, which tests clear before the step they judge. References on size faces and glyphs
// decide what ageing may drop and what deletion complains about.
const char* kNotFound =
    "Failed to load font %s, could not find it in the media folder nor in the system fonts";

std::string NotFoundMessage(const std::string& name)
{
    std::string text = kNotFound;
    text.replace(text.find("%s"), 2, name);
    return text;
}

// A face that opens and renders a real glyph at some size.
::testing::AssertionResult Renders(cFontFace& face)
{
    cFontSizeFace* size = face.GetSize(24);
    if (!size)
        return ::testing::AssertionFailure() << "no size face for " << face.GetPath().GetStr();
    cFontGlyphImage* glyph = size->GetGlyph('A', 0);
    if (!glyph || glyph->GetWidth() == 0 || glyph->GetHeight() == 0)
        return ::testing::AssertionFailure() << "no glyph for A";
    return ::testing::AssertionSuccess();
}

TEST_F(FontFaceTest, NamesResolveThroughRawWriteReadAndSystemFolders)
{
    const Bytes font = ReadBytes(kDejaVuSans);
    WriteBytes(WriteFolder() + "media/written.ttf", font);
    WriteBytes(ReadFolder() + "media/shipped.ttf", font);
    WriteBytes(Scratch() + "raw font.ttf", font);

    struct Case {
        std::string name;
        std::string path;
    } cases[] = {
        {"raw:" + Scratch() + "raw font.ttf", Scratch() + "raw font.ttf"},
        {"media/written.ttf", WriteFolder() + "media/written.ttf"},
        {"media/shipped.ttf", ReadFolder() + "media/shipped.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cFontFace face(c.name.c_str());
        EXPECT_TRUE(face.IsResolved());
        // Compared as paths, so doubled slashes do not matter; lexically_normal also removes . and
        // .. from the expected side.
        EXPECT_EQ(std::filesystem::path(face.GetPath().GetStr()), std::filesystem::path(c.path).lexically_normal());
        EXPECT_TRUE(Renders(face));
    }

    // The write folder wins over the read folder for the same name.
    WriteBytes(WriteFolder() + "media/shipped.ttf", font);
    cFontFace both("media/shipped.ttf");
    EXPECT_EQ(std::filesystem::path(both.GetPath().GetStr()),
              std::filesystem::path(WriteFolder() + "media/shipped.ttf").lexically_normal());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(FontFaceTest, SystemFontsMatchTheDisplayNameWithItsCase)
{
    EXPECT_TRUE(cFontFace::SystemFontExists("DejaVu Sans.ttf"));
    EXPECT_TRUE(cFontFace::SystemFontExists("DejaVu Sans"));
    EXPECT_FALSE(cFontFace::SystemFontExists("dejavu sans.ttf"));
    EXPECT_FALSE(cFontFace::SystemFontExists(""));

    cFontFace system("DejaVu Sans.ttf");
    ASSERT_TRUE(system.IsResolved());
    EXPECT_EQ(std::filesystem::path(system.GetPath().GetStr()).filename(), "DejaVuSans.ttf");
    EXPECT_TRUE(Renders(system));
    EXPECT_TRUE(Errors().empty());

    cFontFace wrongCase("dejavu sans.ttf");
    EXPECT_FALSE(wrongCase.IsResolved());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], NotFoundMessage("dejavu sans.ttf"));
}

TEST_F(FontFaceTest, UnresolvedNameIsReportedAndNeverOpenedFromTheWorkingFolder)
{
    // A font file sits in the working folder under the very name asked for:
    // it is outside the engine's folders, so it must not be opened.
    const std::string cwd = Scratch() + "cwd";
    std::filesystem::create_directories(cwd);
    WriteBytes(cwd + "/Lonely Font.ttf", ReadBytes(kDejaVuSans));
    // The working folder belongs to the whole process, so it is kept here and put back below for
    // the tests that follow.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd);

    cFontFace face("Lonely Font.ttf");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], NotFoundMessage("Lonely Font.ttf"));
    EXPECT_FALSE(face.IsResolved());
    // An unresolved face keeps the bare name as its path. Relative to the working folder that is a
    // real file, so GetSize has to go by the resolved state and not just try to open the path.
    EXPECT_STREQ(face.GetPath().GetStr(), "Lonely Font.ttf");

    ClearErrors();
    // The constructor has reported the failure already; asking for a size gives null without a
    // second message.
    EXPECT_EQ(face.GetSize(20), nullptr);
    EXPECT_EQ(face.GetSizeFaceCount(), 0u);
    EXPECT_TRUE(Errors().empty());
    // Not in the list of loaded fonts either.
    for (cFontFace* listed = cFontFace::FirstFace(); listed; listed = listed->NextFace())
        EXPECT_NE(listed, &face);
    std::filesystem::current_path(previous);

    ClearErrors();
    cFontFace empty("");
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(empty.GetSize(20), nullptr);
}

TEST_F(FontFaceTest, DamagedFontFilesFailCleanlyWithTheFreeTypeError)
{
    const Bytes font = ReadBytes(kDejaVuSans);
    struct Case {
        const char* file;
        Bytes bytes;
    } cases[] = {
        {"truncated.ttf", Bytes(font.begin(), font.begin() + 1000)},
        {"header-only.ttf", Bytes(font.begin(), font.begin() + 12)},
        {"empty.ttf", Bytes()},
        {"text.ttf", Bytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ClearErrors();
        const std::string path = Scratch() + c.file;
        WriteBytes(path, c.bytes);
        cFontFace face(("raw:" + path).c_str());
        EXPECT_TRUE(face.IsResolved());
        EXPECT_TRUE(Errors().empty());
        EXPECT_EQ(face.GetSize(16), nullptr);
        EXPECT_EQ(face.GetSizeFaceCount(), 0u);
        ASSERT_EQ(Errors().size(), 1u);
        const std::string prefix = "Failed to create new font from file " + path + ", error: ";
        // rfind with position 0 can match only at the start, so this is a starts-with test; the
        // error number after the prefix is left open.
        EXPECT_EQ(Errors()[0].rfind(prefix, 0), 0u) << Errors()[0];
        // 0 is FreeType's code for success, so a message ending in it would mean that the real
        // error was lost.
        EXPECT_NE(Errors()[0], prefix + "0");
    }
}

TEST_F(FontFaceTest, BuiltInFontIsOneFaceHoldingTheEmbeddedFile)
{
    cFontFace* face = cFontFace::GetDefault();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(cFontFace::GetDefault(), face);
    EXPECT_TRUE(face->IsDefault());
    EXPECT_STREQ(face->GetPath().GetStr(), "");
    const Bytes onDisk = ReadBytes(kDejaVuSans);
    // The sizes have to agree before the bytes are compared: std::equal reads onDisk.size() bytes
    // from the face's data without a bound of its own.
    ASSERT_EQ(face->GetDataSize(), kDefaultFontSize);
    ASSERT_EQ(size_t(face->GetDataSize()), onDisk.size());
    EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), face->GetFontData()));
    EXPECT_LT(kDefaultFontCompressedSize, kDefaultFontSize);
    EXPECT_TRUE(Renders(*face));
    EXPECT_TRUE(Errors().empty());

    bool listed = false;
    for (cFontFace* f = cFontFace::FirstFace(); f; f = f->NextFace())
        listed = listed || f == face;
    EXPECT_TRUE(listed);
}

TEST_F(FontFaceTest, PixelSizesAreClampedToThreeThroughTwoHundred)
{
    cFontFace* face = cFontFace::GetDefault();
    struct Case {
        int asked, expected;
    } cases[] = {{-5, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {17, 17}, {200, 200}, {201, 200}, {500, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        cFontSizeFace* size = face->GetSize(c.asked);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->GetPixelSize(), c.expected);
        size->AddReference();  // keeps it through the misses of later cases
        EXPECT_EQ(face->GetSize(c.expected), size);
        EXPECT_EQ(face->FindSize(c.expected), size);
    }
    // Several cases share a size face: -5, 0, 1, 2 and 3 put five references on size 3, and 200,
    // 201 and 500 put three on size 200. The loop gives back whatever is there.
    for (cFontSizeFace* size : {face->FindSize(3), face->FindSize(17), face->FindSize(200)})
        while (size->GetReferences() > 0)
            size->Release();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontFaceTest, UnreferencedSizeFacesRetireByAgeTimesPixelSize)
{
    // Each miss ages every unreferenced size face; one goes at the first miss
    // at which age x pixel size passes 75.
    struct Case {
        int pixelSize;
        // The age tested at a miss is the number of earlier misses. For 38 pixels the third miss
        // sees age 2, and 2 x 38 = 76 passes 75. For 75 the second miss sees 1 x 75, which does
        // not pass, so it also takes three. For 3 the age has to be 26 (78), hence miss 27.
        int missOfDeletion;
    } cases[] = {{3, 27}, {4, 20}, {38, 3}, {75, 3}, {76, 2}, {200, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelSize);
        cFontFace face(("raw:" + std::string(kDejaVuSans)).c_str());
        ASSERT_NE(face.GetSize(c.pixelSize), nullptr);
        // Each further request must be a size not seen before, or it would be a hit and age
        // nothing. 101 upwards reaches 127 at most, and 4 upwards stays clear of 200.
        int other = c.pixelSize <= 100 ? 101 : 4;
        for (int miss = 1; miss < c.missOfDeletion; ++miss)
            ASSERT_NE(face.GetSize(other++), nullptr);
        // FindSize only looks: unlike a hit in GetSize it leaves the age alone, or the next miss
        // would not delete the face.
        EXPECT_NE(face.FindSize(c.pixelSize), nullptr) << "gone too early";
        ASSERT_NE(face.GetSize(other), nullptr);
        EXPECT_EQ(face.FindSize(c.pixelSize), nullptr) << "kept too long";
    }

    // A hit makes a face young again, and a referenced face never ages.
    cFontFace face(("raw:" + std::string(kDejaVuSans)).c_str());
    cFontSizeFace* young = face.GetSize(76);
    cFontSizeFace* used = face.GetSize(150);
    used->AddReference();
    EXPECT_EQ(face.GetSize(76), young);  // hit: age 0
    face.GetSize(77);                    // miss: age 1
    EXPECT_EQ(face.GetSize(76), young);  // hit: age 0 again
    face.GetSize(78);                    // a second miss, but only the first since the hit
    EXPECT_EQ(face.FindSize(76), young);
    for (int miss = 0; miss < 10; ++miss)
        face.GetSize(80 + miss);
    EXPECT_EQ(face.FindSize(76), nullptr);
    EXPECT_EQ(face.FindSize(150), used);
    EXPECT_EQ(used->GetAge(), 0);
    used->Release();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontFaceTest, ReleasingTooOftenIsReported)
{
    cFontFace face(("raw:" + std::string(kDejaVuSans)).c_str());
    cFontSizeFace* size = face.GetSize(20);
    ASSERT_NE(size, nullptr);
    size->AddReference();
    size->Release();
    EXPECT_TRUE(Errors().empty());
    size->Release();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Released font too many times");
    EXPECT_EQ(size->GetReferences(), -1);
    // The count went to -1 and is not held at 0; this brings it level again before face is
    // destroyed.
    size->AddReference();

    ClearErrors();
    cFontGlyphImage* glyph = size->GetGlyph('x', 0);
    ASSERT_NE(glyph, nullptr);
    glyph->Release();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Released font image too many times");
    EXPECT_EQ(glyph->GetReferences(), -1);
    glyph->AddReference();
}

TEST_F(FontFaceTest, DeletingAFontInUseIsReported)
{
    auto* face = new cFontFace(("raw:" + std::string(kDejaVuSans)).c_str());
    cFontSizeFace* size = face->GetSize(30);
    ASSERT_NE(size, nullptr);
    size->AddReference();
    // One reference on the size face and one on its glyph: each gives its own message, the size
    // face first.
    size->GetGlyph('g', 0)->AddReference();
    ClearErrors();
    delete face;
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[0], "Deleted font whilst it is still in use, this could cause a crash");
    EXPECT_EQ(Errors()[1], "Deleted font image whilst it is still in use");
}

TEST_F(FontFaceTest, StrictModeStopsFailedLoadsAndNeverStopsTearDown)
{
    // In mode 2 a reported error throws an int, which is how the failed loads below are seen.
    EngineCommands::SetErrorReportMode(2);
    const std::string path = Scratch() + "cut.ttf";
    const Bytes font = ReadBytes(kDejaVuSans);
    WriteBytes(path, Bytes(font.begin(), font.begin() + 4096));

    EXPECT_THROW(cFontFace("No Such Font.ttf"), int);
    // The cut file exists, so the constructor passes; only GetSize, which reads it, throws, and it
    // must leave no size face behind.
    cFontFace face(("raw:" + path).c_str());
    EXPECT_THROW(face.GetSize(20), int);
    EXPECT_EQ(face.GetSizeFaceCount(), 0u);

    // Giving back too much and deleting in use are reported, but a stop
    // there would leave a destructor.
    auto* good = new cFontFace(("raw:" + std::string(kDejaVuSans)).c_str());
    cFontSizeFace* size = good->GetSize(20);
    ASSERT_NE(size, nullptr);
    ClearErrors();
    EXPECT_NO_THROW(size->Release());
    // The surplus Release left -1, so two calls are needed to reach 1, which counts as in use when
    // good is deleted.
    size->AddReference();
    size->AddReference();
    // Destructors are noexcept by default, so an exception leaving this one would end the whole
    // process.
    EXPECT_NO_THROW(delete good);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Released font too many times",
                                                  "Deleted font whilst it is still in use, this could cause a crash"}));
    EngineCommands::SetErrorReportMode(1);
}

// What a text does when its font goes: gives back what it holds of it.
struct FakeText {
    cFontFace* face = nullptr;
    cFontSizeFace* size = nullptr;
    cFontGlyphImage* glyph = nullptr;
    // Number of handler calls for this text; it must come to exactly 1 even though the text is
    // added twice.
    int told = 0;
};

TEST_F(FontFaceTest, DeletingAFontFirstMovesItsUsersOff)
{
    FakeText texts[2];
    // The handler captures nothing and gets its state through the text pointer. That pointer is
    // really a FakeText, which works only while cFontFace passes it on without reading through it.
    cFontFace::SetDeletedFaceHandler([](cTextBlock* text, cFontFace* deleted) {
        auto* fake = reinterpret_cast<FakeText*>(text);
        ++fake->told;
        EXPECT_EQ(fake->face, deleted);
        fake->glyph->Release();
        fake->size->Release();
        // The user list shrinks while the face is being deleted, so the destructor's way through
        // it has to cope with entries going away.
        deleted->RemoveUser(text);
        fake->face = cFontFace::GetDefault();
    });

    auto* face = new cFontFace(("raw:" + std::string(kDejaVuSans)).c_str());
    for (FakeText& fake : texts) {
        fake.face = face;
        // Both texts get the same size face and glyph, since the second request is a hit; each
        // then holds its own reference, two in all.
        fake.size = face->GetSize(40);
        ASSERT_NE(fake.size, nullptr);
        fake.size->AddReference();
        fake.glyph = fake.size->GetGlyph('W', 0);
        fake.glyph->AddReference();
        face->AddUser(reinterpret_cast<cTextBlock*>(&fake));
        face->AddUser(reinterpret_cast<cTextBlock*>(&fake));  // once only
    }
    EXPECT_EQ(face->GetUserCount(), 2u);
    face->RemoveUser(reinterpret_cast<cTextBlock*>(&texts[1]));
    face->AddUser(reinterpret_cast<cTextBlock*>(&texts[1]));

    ClearErrors();
    delete face;
    cFontFace::SetDeletedFaceHandler(nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    for (const FakeText& fake : texts) {
        EXPECT_EQ(fake.told, 1);
        EXPECT_EQ(fake.face, cFontFace::GetDefault());
    }
}

TEST_F(FontFaceTest, TheFontListHoldsLoadedFacesNewestFirst)
{
    auto* first = new cFontFace(("raw:" + std::string(kDejaVuSans)).c_str());
    auto* second = new cFontFace("DejaVu Sans");
    EXPECT_EQ(cFontFace::FirstFace(), second);
    EXPECT_EQ(second->NextFace(), first);
    delete second;
    EXPECT_EQ(cFontFace::FirstFace(), first);
    delete first;
    // Only addresses are compared, as both objects are gone. The list is walked to its end because
    // other faces, such as the built-in one, may be in it.
    for (cFontFace* f = cFontFace::FirstFace(); f; f = f->NextFace())
        EXPECT_TRUE(f != first && f != second);
}

}  // namespace
}  // namespace fonttest
