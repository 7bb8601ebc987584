// The heap after many menu panels, opened from the scene and closed again as a player does, drawn by
// the renderer as the desktop window draws them: what a closed panel needed (its images, texts and
// the fonts of its languages) goes again, so that a long session does not grow with the panels.
// Depends on GameFixture.h, RenderSupport.h (SDL's software renderer), the renderer and glibc mallinfo2.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <string>

#include "GameFixture.h"
#include "RenderSupport.h"
#include "platform/files/FolderFiles.h"
#include "platform/render/Renderer.h"

namespace suzu {
namespace {

using test::GameFixture;

std::int64_t heapInUse() { return static_cast<std::int64_t>(mallinfo2().uordblks); }

// Every panel the scene opens: the four toolbar and side buttons with a panel, and the language menu,
// whose buttons show Korean, Japanese and Chinese in their own fonts.
constexpr const char* kPanelButtons[] = {"giftButton", "sceneButton", "dateButton", "cakeButton", "settingButton"};
constexpr int kRounds = 6;  // each panel opened this many times
// Frames a panel is shown and slides, then draws with nothing changing, more than the renderer
// keeps an unused image, text or font (600 frames, 10 s in the window).
constexpr int kShownFrames = 60;
constexpr int kRestDraws = 720;
constexpr std::int64_t kMiB = std::int64_t{1024} * 1024;

TEST(PanelMemory, TheHeapStaysFlatAfterManyPanelsOpenedAndClosed) {
    // The window's malloc setting: large buffers (decoded images, textures) are mapped on their
    // own, so what is counted here is the heap that a long session would keep.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    GameFixture f;
    // The window at 480 x 720 (1.5 pixels a point) with the "@2x" images, as it opens on a desktop.
    testing::Canvas canvas(1, 480, 720);
    SDL_RenderSetScale(canvas.renderer(), 1.5F, 1.5F);
    platform::Renderer renderer(canvas.renderer(), f.app().backend().fonts(), platform::defaultAssetRoot(), 2,
                                canvas.surface());
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            f.app().frames(1);
            renderer.draw(f.app().engine(), platform::Renderer::Redraw::ChangedArea);
        }
    };
    // Frames with the game at rest: the renderer's clock runs on, so that what is unused goes.
    const auto rest = [&] {
        for (int i = 0; i < kRestDraws; ++i) renderer.draw(f.app().engine(), platform::Renderer::Redraw::ChangedArea);
    };
    play(kShownFrames);
    rest();
    const std::int64_t scene = heapInUse();

    int opened = 0;
    std::int64_t afterFirstRound = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const char* button : kPanelButtons) {
            f.app().tap(button);
            play(kShownFrames);
            ASSERT_NE(f.app().engine().find("backButton"), nullptr) << button << " opened no panel";
            f.app().tap("backButton");
            play(kShownFrames);
            ASSERT_EQ(f.app().engine().findAny("menuPanel"), nullptr) << button << "'s panel is gone";
            rest();
            ++opened;
        }
        if (round == 0) afterFirstRound = heapInUse();
    }
    const std::int64_t end = heapInUse();
    EXPECT_EQ(opened, kRounds * static_cast<int>(std::size(kPanelButtons)));
    // Each panel once: at most what its first showing leaves (the texts' and speech's own records),
    // not the 14 MB that the language menu's fonts held when they stayed open.
    EXPECT_LT(afterFirstRound - scene, 2 * kMiB) << "scene " << scene << " bytes, after one of each " << afterFirstRound;
    // Then flat: nothing grows with the number of panels.
    EXPECT_LT(end - afterFirstRound, kMiB / 2) << "after one of each " << afterFirstRound << " bytes, after " << opened
                                              << " panels " << end;
}

}  // namespace
}  // namespace suzu
