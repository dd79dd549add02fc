// The engine side by side with SFML 2.5 in the same X server: N moving
// sprites of one texture, or N moving texts of ten characters, drawn for a
// number of frames in a 1280 x 720 window, each side in its own window and
// GL context, one scene after the other. It prints sprites (texts) per
// second for each side and their ratios.
//
// The engine runs as it does for a host: it draws into an SDL window's GLX
// context, its sprites and texts moved through the commands, one StepFrame
// (update, render, present) per frame. SFML draws the same scene two ways:
// one sf::Sprite (sf::Text) draw per object, and, for sprites, one
// sf::VertexArray of every quad rebuilt each frame. Both sides swap without
// waiting for the display. Each side runs in a process of its own, the two
// taking turns, round by round; the engine also reports where its frames
// went.
//
// Run under one X server, for instance:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_side_by_side
// Options: --count=N (10000), --frames=N (300), --rounds=N (3; the best
// round of each is kept), --only=sprites|texts, --side=engine|sfml (one side
// only, for profiling), --size=32|1 (one sprite size), --shots=folder (the
// last frame of each scene as PNG).

#include <GL/gl.h>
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

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/RendererGL.h"
#include "engine/text/FontSizeFace.h"
#include "engine/text/TextBlock.h"

namespace {

using E = EngineCommands;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTextSize = 16;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Where --shots=folder writes the last frame of each scene, so that both
// sides can be seen to draw the same picture.
std::string g_shots;

// Rows of RGBA from the bottom up (as GL reads them) into a PNG.
void WriteShot(const std::string& name, std::vector<unsigned char> rgba, int width, int height)
{
    if (g_shots.empty())
        return;
    const size_t row = size_t(width) * 4;
    std::vector<unsigned char> flipped(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(y) * row], &rgba[size_t(height - 1 - y) * row], row);
    // The colour is the picture; what the frame keeps as alpha differs.
    for (size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    EncodePNGFile((g_shots + "/" + name + ".png").c_str(), uint32_t(width), uint32_t(height), flipped.data());
}

struct Options {
    int count = 10000;
    int frames = 300;
    int rounds = 3;
    std::string only;
    std::string side;
    float size = 0.0f;  // one sprite size only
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
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, std::getenv("NODEPTH") ? 0 : 24);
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

    double Sprites(const Motion& motion, int count, int frames, float size)
    {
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
        Shot("engine sprites " + std::to_string(int(size)));
        E::DeleteAllSprites();
        E::DeleteImage(image);
        return seconds;
    }

    double Texts(const Motion& motion, int count, int frames)
    {
        const std::uint32_t font = E::LoadFont((std::string("raw:") + kFontPath).c_str());
        const float size = SizeOfEm(font, kTextSize);
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t id = E::CreateText(TextOf(i).c_str());
            E::SetTextFont(id, font);
            E::SetTextSize(id, size);
            ids.push_back(id);
        }
        const double seconds = Frames(frames, [&](int frame) {
            for (int i = 0; i < count; ++i)
                E::SetTextPosition(ids[size_t(i)], motion.X(i, frame), motion.Y(i, frame));
        });
        Shot("engine texts");
        E::DeleteAllTexts();
        E::DeleteFont(font);
        return seconds;
    }

private:
    static void Swap(void* window) { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window)); }

    // A text's size is the height of the font's whole box, SFML's character
    // size the font's em: the smallest text size whose glyphs are rendered
    // at that em, so that both sides draw glyphs of one size.
    static float SizeOfEm(std::uint32_t font, int em)
    {
        const std::uint32_t probe = E::CreateText("Text 00000");
        E::SetTextFont(probe, font);
        float found = float(em);
        for (int size = em; size < em * 4; ++size) {
            E::SetTextSize(probe, float(size));
            const cFontSizeFace* face = E::textRegistry.GetItem(probe)->GetSizeFace();
            if (face && face->GetFreeTypePixelSize() >= em) {
                found = float(size);
                break;
            }
        }
        E::DeleteText(probe);
        return found;
    }

    // The last frame again, read back before it is shown.
    static void Shot(const std::string& name)
    {
        if (g_shots.empty())
            return;
        E::RenderScene();
        std::vector<unsigned char> pixels;
        RendererGL::ReadBackBuffer(pixels, 0, 0, kWidth, kHeight);
        WriteShot(name, pixels, kWidth, kHeight);
        E::PresentFrame();
    }

    double Frames(int frames, const std::function<void(int)>& move)
    {
        // One frame first, so glyphs, arrays and textures are made before
        // the clock runs.
        move(0);
        E::StepFrame();
        stages = Stages{};

        const Clock::time_point start = Clock::now();
        for (int frame = 1; frame <= frames; ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            const Clock::time_point moving = Clock::now();
            move(frame);
            stages.commands += Seconds(moving);
            E::StepFrame();
            stages.update += E::updateTime;
            stages.physics += E::physicsTime;
            stages.drawing += E::drawingTime;
            stages.swap += E::swapTime;
        }
        const double seconds = Seconds(start);
        stages.frames = frames;

        return seconds;
    }

public:
    // Where the engine's frames went, summed over the timed frames.
    struct Stages {
        double commands = 0.0, update = 0.0, physics = 0.0, drawing = 0.0, swap = 0.0;
        int frames = 0;
        std::string Describe() const
        {
            char text[200];
            const double ms = 1000.0 / std::max(frames, 1);
            std::snprintf(text, sizeof text,
                          "ms a frame: commands %.2f, update %.2f, physics %.2f, drawing %.2f, swap %.2f",
                          commands * ms, update * ms, physics * ms, drawing * ms, swap * ms);
            return text;
        }
    } stages;

private:

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// ---- SFML in its own window ----

class SfmlSide {
public:
    bool Start()
    {
        // The same frame buffer as the engine's window: colour and a 24-bit
        // depth buffer.
        window_.create(sf::VideoMode(kWidth, kHeight), "sfml", sf::Style::Default, sf::ContextSettings(24, 0));
        if (!window_.isOpen())
            return false;
        window_.setVerticalSyncEnabled(false);
        window_.setFramerateLimit(0);
        const std::vector<unsigned char> disc = DiscPixels();
        sf::Image image;
        image.create(32, 32, disc.data());
        if (!texture_.loadFromImage(image))
            return false;
        // Filtered as the engine filters its images by default.
        texture_.setSmooth(true);
        return font_.loadFromFile(kFontPath);
    }

    double Sprites(const Motion& motion, int count, int frames, float size)
    {
        std::vector<sf::Sprite> sprites(size_t(count), sf::Sprite{texture_});
        for (sf::Sprite& sprite : sprites)
            sprite.setScale(size / 32.0f, size / 32.0f);
        return Frames(frames, [&](int frame) {
            for (int i = 0; i < count; ++i)
                sprites[size_t(i)].setPosition(motion.X(i, frame), motion.Y(i, frame));
            for (const sf::Sprite& sprite : sprites)
                window_.draw(sprite);
        }, "sfml sprites " + std::to_string(int(size)));
    }

    double VertexArray(const Motion& motion, int count, int frames, float size)
    {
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
        }, "sfml vertex array " + std::to_string(int(size)));
    }

    double Texts(const Motion& motion, int count, int frames)
    {
        std::vector<sf::Text> texts;
        texts.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            texts.emplace_back(TextOf(i), font_, unsigned(kTextSize));
        return Frames(frames, [&](int frame) {
            for (int i = 0; i < count; ++i)
                texts[size_t(i)].setPosition(motion.X(i, frame), motion.Y(i, frame));
            for (const sf::Text& text : texts)
                window_.draw(text);
        }, "sfml texts");
    }

private:
    double Frames(int frames, const std::function<void(int)>& moveAndDraw, const std::string& shot)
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
        const double seconds = Seconds(start);
        if (!g_shots.empty()) {
            window_.clear(sf::Color::Black);
            moveAndDraw(frames);
            std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 4);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            WriteShot(shot, pixels, kWidth, kHeight);
            window_.display();
        }
        return seconds;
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
        else if (std::strncmp(arg, "--side=", 7) == 0)
            options.side = arg + 7;
        else if (std::strncmp(arg, "--size=", 7) == 0)
            options.size = float(std::atof(arg + 7));
        else if (std::strncmp(arg, "--shots=", 8) == 0)
            g_shots = arg + 8;
    }
    return options;
}

const char* const kTextScene = "texts of 10 characters";

std::string SpriteScene(float size)
{
    return "sprites " + std::to_string(int(size)) + "x" + std::to_string(int(size));
}

struct Row {
    std::string scene;
    std::string side;
    double best = 0.0;  // objects drawn per second, best round
    std::string stages;  // the engine's stage times in that round
};

} // namespace

namespace {

// One round of every scene of one side, in this process; each result as a
// line "scene<TAB>side<TAB>objects per second<TAB>stages".
bool RunSide(const std::string& side, const Options& options, FILE* out)
{
    const Motion motion(options.count);
    const double work = double(options.count) * options.frames;
    const bool sprites = options.only.empty() || options.only == "sprites";
    const bool texts = options.only.empty() || options.only == "texts";
    auto emit = [&](const std::string& scene, const std::string& who, double seconds, const std::string& stages) {
        std::fprintf(out, "%s\t%s\t%.1f\t%s\n", scene.c_str(), who.c_str(), work / seconds, stages.c_str());
        std::fflush(out);
    };
    if (side == "engine") {
        EngineSide engine;
        if (!engine.Start()) {
            std::fprintf(stderr, "the engine could not start in an SDL window (is there an X display?)\n");
            return false;
        }
        if (sprites) {
            for (float size : {32.0f, 1.0f}) {
                if (options.size > 0.0f && size != options.size)
                    continue;
                const double seconds = engine.Sprites(motion, options.count, options.frames, size);
                emit(SpriteScene(size), "engine", seconds, engine.stages.Describe());
            }
        }
        if (texts) {
            const double seconds = engine.Texts(motion, options.count, options.frames);
            emit(kTextScene, "engine", seconds, engine.stages.Describe());
        }
        return true;
    }
    SfmlSide sfml;
    if (!sfml.Start()) {
        std::fprintf(stderr, "SFML could not open its window, texture or font\n");
        return false;
    }
    if (sprites) {
        for (float size : {32.0f, 1.0f}) {
            if (options.size > 0.0f && size != options.size)
                continue;
            emit(SpriteScene(size), "sf::Sprite", sfml.Sprites(motion, options.count, options.frames, size), "");
            emit(SpriteScene(size), "sf::VertexArray", sfml.VertexArray(motion, options.count, options.frames, size),
                 "");
        }
    }
    if (texts)
        emit(kTextScene, "sf::Text", sfml.Texts(motion, options.count, options.frames), "");
    return true;
}

// Runs one side in a child process, so that each side has the X
// connection and GL context to itself (two libraries that each track the
// current context would otherwise draw into each other's), and keeps the
// best rate of every row.
bool RunSideApart(const std::string& side, const Options& options, std::vector<Row>& rows)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(fds[0]);
        FILE* out = fdopen(fds[1], "w");
        _exit(out && RunSide(side, options, out) ? 0 : 1);
    }
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    char line[512];
    while (in && std::fgets(line, sizeof line, in)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t tab; (tab = text.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(text.substr(from, tab - from));
        fields.push_back(text.substr(from));
        if (fields.size() < 4)
            continue;
        const double rate = std::atof(fields[2].c_str());
        bool found = false;
        for (Row& row : rows) {
            if (row.scene == fields[0] && row.side == fields[1]) {
                found = true;
                if (rate > row.best) {
                    row.best = rate;
                    row.stages = fields[3];
                }
            }
        }
        if (!found)
            rows.push_back({fields[0], fields[1], rate, fields[3]});
    }
    if (in)
        std::fclose(in);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = Parse(argc, argv);
    std::vector<Row> rows;
    for (int round = 0; round < options.rounds; ++round) {
        for (const char* side : {"engine", "sfml"}) {
            if (!options.side.empty() && options.side != side)
                continue;
            if (!RunSideApart(side, options, rows))
                return 1;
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
        if (row.side == "engine" || engineRate == 0.0)
            std::printf("%-24s %-16s %14.0f %10s  %s\n", row.scene.c_str(), row.side.c_str(), row.best, "",
                        row.stages.c_str());
        else
            std::printf("%-24s %-16s %14.0f %9.2fx\n", row.scene.c_str(), row.side.c_str(), row.best,
                        engineRate / row.best);
    }
    return 0;
}
