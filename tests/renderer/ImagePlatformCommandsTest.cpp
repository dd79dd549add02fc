// The chooser, capture and print commands and the image's platform
// methods, on the headless EGL host with scripted dialogs, camera and
// printer (no real box or dialog is ever shown).

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/FileDialogProvider.h"
#include "engine/platform/ImageChooserHooks.h"
#include "engine/platform/PrintProvider.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageFreeId.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "tests/renderer/BmpWriter.h"
#include "tests/renderer/ReportCapture.h"
#include "tests/support/EglHost.h"

namespace {

using Pixels = std::vector<unsigned char>;

// A 3 x 2 picture with distinct opaque pixels.
const Pixels kPicture = {
    10, 20, 30, 255,   40, 50, 60, 255,   70, 80, 90, 255,
    100, 110, 120, 255, 130, 140, 150, 255, 160, 170, 180, 255,
};

// GetRawData hands over a new[] buffer through its pointer argument. The unique_ptr takes it
// before the copy is made, so the buffer is freed on both returns. A size of zero or less gives an
// empty vector, which a comparison with kPicture then reports as a plain mismatch.
Pixels RawData(cImageTexture& image)
{
    unsigned char* raw = nullptr;
    const int size = image.GetRawData(&raw);
    std::unique_ptr<unsigned char[]> owned(raw);
    return size > 0 ? Pixels(raw, raw + size) : Pixels();
}

// Walks the images' own list rather than imageRegistry, so a chosen picture that still waits to be
// collected, and has no ID yet, is counted too.
int LiveImages()
{
    int count = 0;
    for (cImageTexture* image = cImageTexture::FirstImage(); image; image = image->NextImage())
        ++count;
    return count;
}

// Replaces the dialog and the printer with lambdas that record what they are asked and answer from
// the fixture's fields. Providers, hooks, ID limit and registry are static engine state that
// outlives the fixture, so whatever a test changes there has to be put back in TearDown.
class ImagePlatform : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.ok()) << host.error();
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress));
        // Rows of the one-byte-a-pixel picture are 3 bytes long. With GL's default alignment of 4
        // the second row would be looked for at byte 4 instead of 3, and the 6-byte buffer would
        // be overrun.
        RendererGL::SetPixelAlignment(1);
        picturePath = ::testing::TempDir() + "chosen picture.png";
        ASSERT_TRUE(EncodePNGFile(picturePath.c_str(), 3, 2, kPicture.data()));
        // The request is recorded before onDialog runs, so a dialog opened from inside the
        // callback would show up as a further entry. The answer is read after the callback. The
        // lambda holds this, so it must be taken out before the fixture goes.
        FileDialogProvider::Set([this](const FileDialogRequest& request) {
            requests.push_back(request);
            if (onDialog)
                onDialog();
            return answer;
        });
        PrintProvider::Set([this](const PrintJob& job) {
            // The pixels are copied out of the job, so the checks do not depend on the job living
            // past the call.
            printed.push_back({job.name, Pixels(job.rgba.begin(), job.rgba.end()), job.width, job.height,
                               job.sizePercent});
            return PrintOutcome::Printed;
        });
    }
    void TearDown() override
    {
        FileDialogProvider::Set(nullptr);
        PrintProvider::Set(nullptr);
        GetImageChooserHooks() = ImageChooserHooks{};
        // Lifts the limit of 1 that some tests set, which would otherwise leave later tests short
        // of IDs.
        ImageFreeId::SetHighestForTesting(0);
        EngineCommands::platformWindow = nullptr;
        // Starts again from GetFirst after each delete, because deleting an image also takes it
        // out of the registry. An image put there must therefore come from new and must not be
        // deleted by the test without leaving the registry.
        for (cImageTexture* image = EngineCommands::imageRegistry.GetFirst(); image;
             image = EngineCommands::imageRegistry.GetFirst())
            delete image;
        std::remove(picturePath.c_str());
    }

    // Sets the answer for the dialogs that follow, and it stays until changed, so two choosers in
    // a row get the same picture.
    void AnswerChosen() { answer = FileDialogAnswer{true, picturePath, 0}; }
    void AnswerCancelled(int code = 0) { answer = FileDialogAnswer{false, "", code}; }

    struct Printed {
        std::string name;
        Pixels pixels;
        uint32_t width, height;
        float percent;
    };

    // Declared first, so it is built before the other members and destroyed after them. The images
    // a test makes are gone by then: local ones when the test body ends, registered ones in
    // TearDown.
    zntest::EglHost host{16, 16};
    zntest::ReportCapture reports;
    std::string picturePath;
    std::vector<FileDialogRequest> requests;
    FileDialogAnswer answer;
    // Runs inside the dialog, while the call that opened it is still on the stack. Left empty it
    // is skipped.
    std::function<void()> onDialog;
    std::vector<Printed> printed;
};

// ---- the chooser ----

TEST_F(ImagePlatform, ChosenPictureIsHandedOverOnce)
{
    AnswerChosen();
    // The scripted dialog answers within the call, so choosing is already over when it returns.
    // The 1 does not mean that a picture was chosen: a cancelled dialog gives 1 as well.
    EXPECT_EQ(EngineCommands::ShowChooseImageScreen(), 1);
    EXPECT_EQ(EngineCommands::IsChoosingImage(), 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filterName, "Image Files");
    EXPECT_EQ(requests[0].patterns, "*.jpg;*.png;*.bmp");
    // Not registered until collected.
    EXPECT_EQ(EngineCommands::imageRegistry.GetCount(), 0u);

    // Collecting is what gives the picture its ID and registers it. The second call further down
    // finds nothing waiting and returns 0.
    const uint32_t id = EngineCommands::GetChosenImage();
    ASSERT_NE(id, 0u);
    cImageTexture* image = EngineCommands::imageRegistry.GetItem(id);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetID(), id);
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(image->GetHeight(), 2);
    EXPECT_EQ(RawData(*image), kPicture);
    // The chosen file's full path is kept behind a "raw:" prefix.
    EXPECT_EQ(std::string(image->GetPath().GetStr()), "raw:" + picturePath);
    EXPECT_EQ(EngineCommands::GetChosenImage(), 0u);
    EXPECT_TRUE(reports.warnings().empty());
    EXPECT_TRUE(reports.errors().empty());
}

TEST_F(ImagePlatform, CancelWarnsAndLeavesNothing)
{
    // A plain cancel (0) and a dialog failure take the same course. The code changes nothing but
    // the number in the warning.
    for (const int code : {0, 12290}) {
        reports.Clear();
        AnswerCancelled(code);
        EXPECT_EQ(EngineCommands::ShowChooseImageScreen(), 1);
        EXPECT_EQ(EngineCommands::IsChoosingImage(), 0);
        EXPECT_EQ(EngineCommands::GetChosenImage(), 0u);
        EXPECT_EQ(reports.warnings(), (std::vector<std::string>{"Open File Dialog Error: " + std::to_string(code)}));
    }
    EXPECT_EQ(LiveImages(), 0);
}

TEST_F(ImagePlatform, WhileChoosingNothingElseHappens)
{
    AnswerChosen();
    // The three start values differ from the expected results, so the test also fails if the
    // callback never runs.
    int reentered = -1;
    uint32_t collected = 99;
    int choosing = -1;
    bool inside = false;
    onDialog = [&] {
        // If the inner call did open a second dialog, this callback would be entered again.
        // Returning here makes that show as two requests instead of an endless recursion.
        if (inside)
            return;
        inside = true;
        choosing = EngineCommands::IsChoosingImage();
        reentered = EngineCommands::ShowChooseImageScreen();
        collected = EngineCommands::GetChosenImage();
    };
    EngineCommands::ShowChooseImageScreen();
    EXPECT_EQ(choosing, 1);
    EXPECT_EQ(reentered, 1);
    EXPECT_EQ(collected, 0u);
    EXPECT_EQ(requests.size(), 1u);  // no second dialog
    // The calls made during the dialog did not disturb the outer one: its picture is still there
    // to collect.
    EXPECT_NE(EngineCommands::GetChosenImage(), 0u);
}

TEST_F(ImagePlatform, ANewChooserDropsAnUncollectedPicture)
{
    AnswerChosen();
    EngineCommands::ShowChooseImageScreen();
    EXPECT_EQ(LiveImages(), 1);
    // The waiting picture is dropped even though the new dialog brings no replacement.
    AnswerCancelled();
    EngineCommands::ShowChooseImageScreen();
    EXPECT_EQ(LiveImages(), 0);
    EXPECT_EQ(EngineCommands::GetChosenImage(), 0u);

    // A second choice replaces the first.
    AnswerChosen();
    EngineCommands::ShowChooseImageScreen();
    EngineCommands::ShowChooseImageScreen();
    EXPECT_EQ(LiveImages(), 1);
    EXPECT_NE(EngineCommands::GetChosenImage(), 0u);
    EXPECT_EQ(EngineCommands::GetChosenImage(), 0u);
}

TEST_F(ImagePlatform, FinishChooseImageKeepsOrDropsThePicture)
{
    AnswerChosen();
    EngineCommands::ShowChooseImageScreen();
    // Called with no dialog open: true leaves the waiting picture alone, false deletes it, so that
    // nothing can be collected afterwards.
    EngineCommands::FinishChooseImage(true);
    EXPECT_EQ(EngineCommands::IsChoosingImage(), 0);
    EXPECT_EQ(LiveImages(), 1);
    EngineCommands::FinishChooseImage(false);
    EXPECT_EQ(LiveImages(), 0);
    EXPECT_EQ(EngineCommands::GetChosenImage(), 0u);
}

TEST_F(ImagePlatform, WithoutAFreeIdThePictureKeepsWaiting)
{
    // Only ID 1 may be handed out, and it is taken.
    ImageFreeId::SetHighestForTesting(1);
    auto* occupant = new cImageTexture();
    occupant->SetID(1);
    EngineCommands::imageRegistry.AddItem(occupant, 1);

    AnswerChosen();
    EngineCommands::ShowChooseImageScreen();
    EXPECT_EQ(EngineCommands::GetChosenImage(), 0u);
    EXPECT_EQ(reports.errors(), (std::vector<std::string>{"Failed to choose image - no free image IDs found"}));
    // The occupant and the waiting picture. Running out of IDs reports an error but does not throw
    // the choice away, so collecting can be tried again.
    EXPECT_EQ(LiveImages(), 2);

    // Deleting the occupant also unregisters it, which frees ID 1 for the next call.
    delete occupant;
    EXPECT_EQ(EngineCommands::GetChosenImage(), 1u);
    cImageTexture* chosen = EngineCommands::imageRegistry.GetItem(1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(RawData(*chosen), kPicture);
}

TEST_F(ImagePlatform, ChooseImageIsNoLongerSupported)
{
    EXPECT_EQ(EngineCommands::ChooseImage(), 0);
    EXPECT_EQ(reports.boxes(),
              (std::vector<std::string>{"ChooseImage is no longer supported, please use ShowChooseImageScreen() instead"}));
    // The command ends with its message box and opens no file dialog.
    EXPECT_TRUE(requests.empty());
}

TEST_F(ImagePlatform, ChooseFromSystemLoadsIntoThisImage)
{
    cImageTexture image;
    AnswerChosen();
    // Unlike the command pair above, this loads straight into the object it is called on, with
    // nothing to collect and no ID involved.
    EXPECT_TRUE(image.ChooseFromSystem());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filterName, "Image Files");
    EXPECT_EQ(requests[0].patterns, "*.jpg;*.png;*.bmp");
    EXPECT_FALSE(requests[0].startFolder.empty());
    EXPECT_TRUE(requests[0].mustExist);
    EXPECT_EQ(RawData(image), kPicture);

    AnswerCancelled(12291);
    EXPECT_FALSE(image.ChooseFromSystem());
    EXPECT_EQ(reports.warnings(), (std::vector<std::string>{"Open File Dialog Error: 12291"}));
    EXPECT_EQ(RawData(image), kPicture);  // untouched
}

TEST_F(ImagePlatform, ABitmapTheChooserOffersLoads)
{
    const std::string bitmapPath = ::testing::TempDir() + "chosen picture.bmp";
    bmptest::BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.bits = 24;
    // Packs a pixel as 0xRRGGBB, so 10, 20, 30 becomes 0x0A141E. The alpha is left out because the
    // file has 24 bits a pixel. The picture still compares equal after loading, since kPicture is
    // opaque and the loader fills in 255.
    for (size_t i = 0; i < kPicture.size(); i += 4)
        spec.pixels.push_back(uint32_t(kPicture[i]) << 16 | uint32_t(kPicture[i + 1]) << 8 | kPicture[i + 2]);
    const bmptest::Bytes file = bmptest::WriteBmp(spec);
    FILE* out = std::fopen(bitmapPath.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(file.data(), 1, file.size(), out), file.size());
    // Closed before the load, so that the buffered bytes are in the file when the chooser's image
    // reads it.
    std::fclose(out);

    answer = FileDialogAnswer{true, bitmapPath, 0};
    cImageTexture image;
    EXPECT_TRUE(image.ChooseFromSystem());
    EXPECT_EQ(RawData(image), kPicture);
    EXPECT_TRUE(reports.errors().empty());
    EXPECT_TRUE(reports.warnings().empty());
    std::remove(bitmapPath.c_str());
}

// ---- the capture screen ----

class ImageCapture : public ImagePlatform {
protected:
    void SetUp() override
    {
        ImagePlatform::SetUp();
        // Stands for an app window, which the host canvas test at the end of this section does
        // without. The base TearDown sets it back to null.
        EngineCommands::platformWindow = &windowStandIn;
        // These fields are static and keep what the previous test left in them, so they are all
        // set again here.
        frame = kPicture;
        frameWidth = 3;
        frameHeight = 2;
        screenOpens = true;
        closes = 0;
        ImageChooserHooks& hooks = GetImageChooserHooks();
        // The hooks capture nothing, so all they use has to be static.
        hooks.showCaptureScreen = [] { return screenOpens; };
        hooks.closeCaptureScreen = [] { ++closes; };
        // False means that the camera has no frame. The size is passed on as it stands, even when
        // frame holds fewer bytes than it calls for, which lets a test hand over a frame that is
        // too short.
        hooks.takeCaptureFrame = [](Pixels& rgba, uint32_t& width, uint32_t& height) {
            if (frame.empty())
                return false;
            rgba = frame;
            width = frameWidth;
            height = frameHeight;
            return true;
        };
    }

    static inline Pixels frame;
    static inline uint32_t frameWidth = 0, frameHeight = 0;
    static inline bool screenOpens = true;
    static inline int closes = 0;
    int windowStandIn = 0;
};

TEST_F(ImageCapture, CapturedImageIsHandedOverOnceCapturingEnds)
{
    EXPECT_EQ(EngineCommands::ShowImageCaptureScreen(), 1);
    EXPECT_EQ(EngineCommands::IsCapturingImage(), 1);
    EXPECT_EQ(EngineCommands::ShowImageCaptureScreen(), 1);

    EngineCommands::CaptureImageTaken();
    // A captured picture is registered as soon as it is taken, unlike a chosen one, but its ID is
    // held back until the screen is finished.
    EXPECT_EQ(EngineCommands::imageRegistry.GetCount(), 1u);
    EXPECT_EQ(EngineCommands::GetCapturedImage(), 0u);  // still capturing

    // A second picture replaces the first.
    frame = Pixels(kPicture.rbegin(), kPicture.rend());
    EngineCommands::CaptureImageTaken();
    EXPECT_EQ(EngineCommands::imageRegistry.GetCount(), 1u);
    EXPECT_EQ(LiveImages(), 1);

    EngineCommands::FinishImageCapture(true);
    EXPECT_EQ(EngineCommands::IsCapturingImage(), 0);
    const uint32_t id = EngineCommands::GetCapturedImage();
    ASSERT_NE(id, 0u);
    cImageTexture* image = EngineCommands::imageRegistry.GetItem(id);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(RawData(*image), frame);
    EXPECT_EQ(EngineCommands::GetCapturedImage(), 0u);
    EXPECT_TRUE(reports.errors().empty());
}

TEST_F(ImageCapture, EndingTheScreen)
{
    // Finished without a picture: the captured one goes.
    EngineCommands::ShowImageCaptureScreen();
    EngineCommands::CaptureImageTaken();
    // False deletes the picture and takes it out of the registry, although it was registered when
    // it was taken.
    EngineCommands::FinishImageCapture(false);
    EXPECT_EQ(EngineCommands::IsCapturingImage(), 0);
    EXPECT_EQ(EngineCommands::imageRegistry.GetCount(), 0u);
    EXPECT_EQ(EngineCommands::GetCapturedImage(), 0u);

    // Cancelled: the screen is closed, a picture already taken stays.
    EngineCommands::ShowImageCaptureScreen();
    EngineCommands::CaptureImageTaken();
    EngineCommands::CancelImageCapture();
    // The count runs from SetUp, so the single close comes from the cancel. FinishImageCapture did
    // not call the hook.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(EngineCommands::IsCapturingImage(), 0);
    EXPECT_NE(EngineCommands::GetCapturedImage(), 0u);
}

TEST_F(ImageCapture, NoScreenNoFrameNoId)
{
    screenOpens = false;
    EXPECT_EQ(EngineCommands::ShowImageCaptureScreen(), 0);
    EXPECT_EQ(EngineCommands::IsCapturingImage(), 0);
    EngineCommands::CaptureImageTaken();  // not capturing: nothing
    EXPECT_EQ(LiveImages(), 0);

    screenOpens = true;
    EngineCommands::ShowImageCaptureScreen();
    frame.clear();
    EngineCommands::CaptureImageTaken();
    EXPECT_EQ(LiveImages(), 0);

    // A frame shorter than its size is refused, not read past its end.
    frame = Pixels(kPicture.begin(), kPicture.begin() + 12);
    EngineCommands::CaptureImageTaken();
    EXPECT_EQ(LiveImages(), 0);

    frame = kPicture;
    ImageFreeId::SetHighestForTesting(1);
    auto* occupant = new cImageTexture();
    occupant->SetID(1);
    EngineCommands::imageRegistry.AddItem(occupant, 1);
    EngineCommands::CaptureImageTaken();
    EXPECT_EQ(reports.errors(), (std::vector<std::string>{"Failed to capture image - no free image IDs found"}));
    // The occupant alone. A captured frame that gets no ID is not kept for later, where a chosen
    // picture would go on waiting.
    EXPECT_EQ(LiveImages(), 1);
    EngineCommands::FinishImageCapture(true);
    EXPECT_EQ(EngineCommands::GetCapturedImage(), 0u);
}

TEST_F(ImageCapture, AnotherImageUnderTheCapturedIdIsLeftAlone)
{
    EngineCommands::ShowImageCaptureScreen();
    EngineCommands::CaptureImageTaken();
    // GetCapturedImage answers 0 while the screen is open, so the ID is taken from the registry.
    const uint32_t id = EngineCommands::imageRegistry.GetLastID();
    ASSERT_NE(EngineCommands::imageRegistry.GetItem(id), nullptr);
    // The app deletes the picture and puts another image under its ID.
    delete EngineCommands::imageRegistry.GetItem(id);
    auto* other = new cImageTexture();
    other->SetID(id);
    EngineCommands::imageRegistry.AddItem(other, id);

    // Dropping the picture has to go by more than its ID, or it would delete the app's new image
    // here.
    EngineCommands::FinishImageCapture(false);
    EXPECT_EQ(EngineCommands::imageRegistry.GetItem(id), other);
    EXPECT_EQ(EngineCommands::GetCapturedImage(), 0u);
}

// Uses no fixture, so neither a window nor the hooks are set up. The command refuses with 0 and
// gives no warning.
TEST(ImageCaptureWithoutWindow, NoCaptureScreenInAHostCanvas)
{
    zntest::ReportCapture reports;
    EXPECT_EQ(EngineCommands::ShowImageCaptureScreen(), 0);
    EXPECT_EQ(EngineCommands::IsCapturingImage(), 0);
    EXPECT_TRUE(reports.warnings().empty());
}

// ---- printing ----

TEST_F(ImagePlatform, PrintImageSendsThePixelsAtAtMost100)
{
    auto* image = new cImageTexture();
    // Format 0 is four bytes a pixel. The 2 used for the alpha picture further down is one byte a
    // pixel.
    image->LoadFromData(3, 2, kPicture.data(), 0);
    image->SetID(5);
    EngineCommands::imageRegistry.AddItem(image, 5);

    struct Case {
        float asked;
        float printedAt;
    };
    // The percentage is held between 0 and 100: 150 prints at 100, 37.5 passes unchanged, and -5
    // still sends a job, at 0.
    const Case cases[] = {{150.0f, 100.0f}, {100.0f, 100.0f}, {37.5f, 37.5f}, {-5.0f, 0.0f}};
    for (const Case& c : cases) {
        printed.clear();
        EngineCommands::PrintImage(5, c.asked);
        ASSERT_EQ(printed.size(), 1u) << c.asked;
        EXPECT_EQ(printed[0].percent, c.printedAt);
        EXPECT_EQ(printed[0].name, "Image");
        EXPECT_EQ(printed[0].width, 3u);
        EXPECT_EQ(printed[0].height, 2u);
        EXPECT_EQ(printed[0].pixels, kPicture);
    }
    EXPECT_TRUE(reports.errors().empty());
    EXPECT_TRUE(reports.warnings().empty());
}

TEST_F(ImagePlatform, PrintingAnUnknownImage)
{
    EngineCommands::PrintImage(7, 100);
    // The message shows the ID as a signed number, so 0xFFFFFFFF reads as -1. The space at the end
    // belongs to the text.
    EngineCommands::PrintImage(0xFFFFFFFFu, 100);
    EXPECT_EQ(reports.errors(), (std::vector<std::string>{"Failed to print image 7 - image does not exist ",
                                                          "Failed to print image -1 - image does not exist "}));
    EXPECT_TRUE(printed.empty());
}

TEST_F(ImagePlatform, PrintingWhatHasNoPicture)
{
    // No texture at all: nothing to print, nothing said.
    cImageTexture empty;
    empty.Print(100);
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(reports.warnings().empty());

    // One byte a pixel is no picture to put on paper.
    const Pixels alpha(6, 200);
    cImageTexture alphaOnly;
    alphaOnly.LoadFromData(3, 2, alpha.data(), 2);
    // Makes sure that there is a texture, so Print gets past its silent way out for an empty image
    // and reaches the pixel check that warns.
    ASSERT_NE(alphaOnly.GetTextureID(), 0u);
    alphaOnly.Print(100);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(reports.warnings(), (std::vector<std::string>{"Failed to get image data"}));
}

} // namespace
