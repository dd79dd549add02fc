// The engine side by side with SFML 2.5 in the same X server: N moving
// sprites of one texture, or N moving texts of ten characters, drawn for a
// number of frames in a 1280 x 720 window, each side in its own window and
// GL context, one scene after the other. It prints sprites (texts) per
// second for each side and their ratios.
//
// The engine runs as it does for a host: it draws into an SDL window's GLX
// context, its sprites and texts moved through the commands, one StepFrame
// (update, render, present) per frame. SFML draws the same scene three
// ways: one sf::Sprite (sf::Text) draw per object, and, for sprites, one
// sf::VertexArray of every quad rebuilt each frame. Both sides swap without
// waiting for the display.
//
// Run under one X server, for instance:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_side_by_side
// Options: --count=N (10000), --frames=N (300), --rounds=N (3; the best
// round of each is kept), --only=sprites|texts.

#include <SDL.h>
#include <SFML/Graphics.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"

namespace {

using E = EngineCommands;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTextSize = 16;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Options {
    int count = 10000;
    int frames = 300;
    int rounds = 3;
    std::string only;
};

// Where object i starts and how fast it moves (pixels per frame); the same
// numbers on both sides.
struct Motion {
    std::vector<float> x, y, vx, vy;

    explicit Motion(int count)
    {
        unsigned seed = 2024;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return float((seed >> 8) & 0xFFFF) / 65535.0f;
        };
        for (int i = 0; i < count; ++i) {
            x.push_back(next() * kWidth);
            y.push_back(next() * kHeight);
            vx.push_back(next() * 6.0f - 3.0f);
            vy.push_back(next() * 6.0f - 3.0f);
        }
    }

    float X(int i, int frame) const { return Wrap(x[size_t(i)] + vx[size_t(i)] * float(frame), kWidth); }
    float Y(int i, int frame) const { return Wrap(y[size_t(i)] + vy[size_t(i)] * float(frame), kHeight); }

    static float Wrap(float v, int size)
    {
        const float s = float(size);
        v = std::fmod(v, s);
        return v < 0.0f ? v + s : v;
    }
};

// A 32 x 32 disc with soft edges: it has transparent pixels, so both sides
// blend it.
std::vector<unsigned char> DiscPixels()
{
    std::vector<unsigned char> pixels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
            const float a = std::clamp(16.0f - d, 0.0f, 1.0f);
            unsigned char* p = &pixels[size_t(y * 32 + x) * 4];
            p[0] = static_cast<unsigned char>(64 + x * 6);
            p[1] = static_cast<unsigned char>(64 + y * 6);
            p[2] = 200;
            p[3] = static_cast<unsigned char>(a * 255.0f);
        }
    }
    return pixels;
}

std::string TextOf(int i)
{
    char text[16];
    std::snprintf(text, sizeof text, "Text %05d", i % 100000);
    return text;
}

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// ---- the engine in an SDL window ----

class EngineSide {
public:
    bool Start()
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("engine", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window_) {
            std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            std::fprintf(stderr, "SDL GL context: %s\n", SDL_GetError());
            return false;
        }
        SDL_GL_SetSwapInterval(0);
        if (!E::InitForExternalHost(nullptr, kWidth, kHeight, &Swap, window_))
            return false;
        E::SetVirtualResolution(kWidth, kHeight);
        E::SetSyncRate(0.0f, 0);
        E::SetClearColor(0, 0, 0);
        return true;
    }

    void MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

    double Sprites(const Motion& motion, int count, int frames, float size)
    {
        MakeCurrent();
        const std::string path = "/tmp/side_by_side_disc.png";
        const std::vector<unsigned char> disc = DiscPixels();
        EncodePNGFile(path.c_str(), 32, 32, disc.data());
        const std::uint32_t image = E::LoadImage(("raw:" + path).c_str());
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t id = E::CreateSprite(image);
            E::SetSpriteSize(id, size, size);
            ids.push_back(id);
        }
        const double seconds = Frames(frames, [&](int frame) {
            for (int i = 0; i < count; ++i)
                E::SetSpritePosition(ids[size_t(i)], motion.X(i, frame), motion.Y(i, frame));
        });
        E::DeleteAllSprites();
        E::DeleteImage(image);
        return seconds;
    }

    double Texts(const Motion& motion, int count, int frames)
    {
        MakeCurrent();
        const std::uint32_t font = E::LoadFont((std::string("raw:") + kFontPath).c_str());
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t id = E::CreateText(TextOf(i).c_str());
            E::SetTextFont(id, font);
            E::SetTextSize(id, float(kTextSize));
            ids.push_back(id);
        }
        const double seconds = Frames(frames, [&](int frame) {
            for (int i = 0; i < count; ++i)
                E::SetTextPosition(ids[size_t(i)], motion.X(i, frame), motion.Y(i, frame));
        });
        E::DeleteAllTexts();
        E::DeleteFont(font);
        return seconds;
    }

private:
    static void Swap(void* window) { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window)); }

    double Frames(int frames, const std::function<void(int)>& move)
    {
        // One frame first, so glyphs, arrays and textures are made before
        // the clock runs.
        move(0);
        E::StepFrame();
        const Clock::time_point start = Clock::now();
        for (int frame = 1; frame <= frames; ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            move(frame);
            E::StepFrame();
        }
        return Seconds(start);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// ---- SFML in its own window ----

class SfmlSide {
public:
    bool Start()
    {
        window_.create(sf::VideoMode(kWidth, kHeight), "sfml", sf::Style::Default);
        if (!window_.isOpen())
            return false;
        window_.setVerticalSyncEnabled(false);
        window_.setFramerateLimit(0);
        const std::vector<unsigned char> disc = DiscPixels();
        sf::Image image;
        image.create(32, 32, disc.data());
        if (!texture_.loadFromImage(image))
            return false;
        return font_.loadFromFile(kFontPath);
    }

    double Sprites(const Motion& motion, int count, int frames, float size)
    {
        window_.setActive(true);
        std::vector<sf::Sprite> sprites(size_t(count), sf::Sprite{texture_});
        for (sf::Sprite& sprite : sprites)
            sprite.setScale(size / 32.0f, size / 32.0f);
        return Frames(frames, [&](int frame) {
            for (int i = 0; i < count; ++i)
                sprites[size_t(i)].setPosition(motion.X(i, frame), motion.Y(i, frame));
            for (const sf::Sprite& sprite : sprites)
                window_.draw(sprite);
        });
    }

    double VertexArray(const Motion& motion, int count, int frames, float size)
    {
        window_.setActive(true);
        sf::VertexArray quads(sf::Quads, size_t(count) * 4);
        for (int i = 0; i < count; ++i) {
            sf::Vertex* q = &quads[size_t(i) * 4];
            q[0].texCoords = {0.0f, 0.0f};
            q[1].texCoords = {32.0f, 0.0f};
            q[2].texCoords = {32.0f, 32.0f};
            q[3].texCoords = {0.0f, 32.0f};
        }
        sf::RenderStates states(&texture_);
        return Frames(frames, [&](int frame) {
            for (int i = 0; i < count; ++i) {
                const float x = motion.X(i, frame), y = motion.Y(i, frame);
                sf::Vertex* q = &quads[size_t(i) * 4];
                q[0].position = {x, y};
                q[1].position = {x + size, y};
                q[2].position = {x + size, y + size};
                q[3].position = {x, y + size};
            }
            window_.draw(quads, states);
        });
    }

    double Texts(const Motion& motion, int count, int frames)
    {
        window_.setActive(true);
        std::vector<sf::Text> texts;
        texts.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            texts.emplace_back(TextOf(i), font_, unsigned(kTextSize));
        return Frames(frames, [&](int frame) {
            for (int i = 0; i < count; ++i)
                texts[size_t(i)].setPosition(motion.X(i, frame), motion.Y(i, frame));
            for (const sf::Text& text : texts)
                window_.draw(text);
        });
    }

private:
    double Frames(int frames, const std::function<void(int)>& moveAndDraw)
    {
        auto frame = [&](int index) {
            sf::Event event;
            while (window_.pollEvent(event)) {
            }
            window_.clear(sf::Color::Black);
            moveAndDraw(index);
            window_.display();
        };
        frame(0);
        const Clock::time_point start = Clock::now();
        for (int index = 1; index <= frames; ++index)
            frame(index);
        return Seconds(start);
    }

    sf::RenderWindow window_;
    sf::Texture texture_;
    sf::Font font_;
};

Options Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--count=", 8) == 0)
            options.count = std::max(1, std::atoi(arg + 8));
        else if (std::strncmp(arg, "--frames=", 9) == 0)
            options.frames = std::max(1, std::atoi(arg + 9));
        else if (std::strncmp(arg, "--rounds=", 9) == 0)
            options.rounds = std::max(1, std::atoi(arg + 9));
        else if (std::strncmp(arg, "--only=", 7) == 0)
            options.only = arg + 7;
    }
    return options;
}

struct Row {
    std::string scene;
    std::string side;
    double best = 0.0;  // objects drawn per second, best round
};

} // namespace

int main(int argc, char** argv)
{
    const Options options = Parse(argc, argv);
    EngineSide engine;
    SfmlSide sfml;
    if (!engine.Start()) {
        std::fprintf(stderr, "the engine could not start in an SDL window (is there an X display?)\n");
        return 1;
    }
    if (!sfml.Start()) {
        std::fprintf(stderr, "SFML could not open its window, texture or font\n");
        return 1;
    }

    const Motion motion(options.count);
    const double work = double(options.count) * options.frames;
    std::vector<Row> rows;
    auto record = [&](const std::string& scene, const std::string& side, double seconds) {
        const double rate = work / seconds;
        for (Row& row : rows) {
            if (row.scene == scene && row.side == side) {
                row.best = std::max(row.best, rate);
                return;
            }
        }
        rows.push_back({scene, side, rate});
    };

    for (int round = 0; round < options.rounds; ++round) {
        if (options.only.empty() || options.only == "sprites") {
            for (float size : {32.0f, 1.0f}) {
                const std::string scene = "sprites " + std::to_string(int(size)) + "x" + std::to_string(int(size));
                record(scene, "engine", engine.Sprites(motion, options.count, options.frames, size));
                record(scene, "sf::Sprite", sfml.Sprites(motion, options.count, options.frames, size));
                record(scene, "sf::VertexArray", sfml.VertexArray(motion, options.count, options.frames, size));
            }
        }
        if (options.only.empty() || options.only == "texts") {
            record("texts of 10 characters", "engine", engine.Texts(motion, options.count, options.frames));
            record("texts of 10 characters", "sf::Text", sfml.Texts(motion, options.count, options.frames));
        }
    }

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("%d objects, %d frames, %dx%d, best of %d rounds, LP_NUM_THREADS=%s\n", options.count,
                options.frames, kWidth, kHeight, options.rounds, threads ? threads : "(default)");
    std::printf("%-24s %-16s %14s %10s\n", "scene", "side", "objects/s", "engine/x");
    for (const Row& row : rows) {
        double engineRate = 0.0;
        for (const Row& other : rows)
            if (other.scene == row.scene && other.side == "engine")
                engineRate = other.best;
        if (row.side == "engine")
            std::printf("%-24s %-16s %14.0f %10s\n", row.scene.c_str(), row.side.c_str(), row.best, "");
        else
            std::printf("%-24s %-16s %14.0f %9.2fx\n", row.scene.c_str(), row.side.c_str(), row.best,
                        engineRate / row.best);
    }
    return 0;
}
