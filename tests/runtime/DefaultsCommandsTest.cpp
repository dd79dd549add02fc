/*
 * Checks how the commands for image and text defaults reduce their arguments before the settings
 * keep them. The commands run without a started engine, and the result is read back through the
 * matching Current() object, where it stays until the next call replaces it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/EngineCommands.h"
#include "engine/core/PrintTextSettings.h"
#include "engine/renderer/ImageDefaults.h"

namespace {

using E = EngineCommands;

TEST(ImageDefaultsCommands, FiltersAndWrapStoreZeroOrOne)
{
    // Member pointers let one loop check the command's return value and the field it writes, so 7
    // must give 1 in both places.
    const struct {
        std::uint32_t (*set)(std::uint32_t);
        std::uint32_t ImageDefaults::*field;
        const char* name;
    } setters[] = {
        {E::SetDefaultMagFilter, &ImageDefaults::magFilter, "mag"},
        {E::SetDefaultMinFilter, &ImageDefaults::minFilter, "min"},
        {E::SetDefaultWrapU, &ImageDefaults::wrapU, "wrap U"},
        {E::SetDefaultWrapV, &ImageDefaults::wrapV, "wrap V"},
    };
    const struct {
        std::uint32_t in, stored;
    } values[] = {{0, 0}, {1, 1}, {2, 1}, {7, 1}, {0xFFFFFFFF, 1}};
    for (const auto& setter : setters) {
        for (const auto& value : values) {
            EXPECT_EQ(setter.set(value.in), value.stored) << setter.name << " " << value.in;
            EXPECT_EQ(ImageDefaults::Current().*setter.field, value.stored) << setter.name << " " << value.in;
        }
    }
}

TEST(ImageDefaultsCommands, MipmapsOnlyForPositiveValues)
{
    E::SetGenerateMipmaps(2);
    EXPECT_TRUE(ImageDefaults::Current().generateMipmaps);
    // -1 is non-zero yet turns mipmaps off, unlike the filters, where 0xFFFFFFFF is stored as 1.
    E::SetGenerateMipmaps(-1);
    EXPECT_FALSE(ImageDefaults::Current().generateMipmaps);
}

TEST(PrintTextCommands, TrueTypeFlagFollowsAnyNonZeroMode)
{
    // No print text exists before start-up: only the flag changes.
    E::SetTrueTypeDefaultFonts(1);
    EXPECT_TRUE(PrintTextSettings::Current().usesTrueType);
    E::SetTrueTypeDefaultFonts(0);
    EXPECT_FALSE(PrintTextSettings::Current().usesTrueType);
    E::SetTrueTypeDefaultFonts(5);
    EXPECT_TRUE(PrintTextSettings::Current().usesTrueType);
}

} // namespace
