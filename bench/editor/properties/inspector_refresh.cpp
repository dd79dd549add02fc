// The inspector's refresh on a timer tick of the scene canvas, with a page
// of 33 properties (as many as the largest page has): nothing changed, one
// value changed, every value changed; and with the grid's own drawing of
// what changed.
// The real main window runs on a private Xvfb.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>

#include "editor/App.h"
#include "tests/editor/gui/properties/InspectorTestModel.h"
#include "tests/support/gui/XvfbServer.h"

namespace {

cPropertyPage* g_inspector = nullptr;
// The inspector is given a pointer to this object, which in turn points at one of the two entities
// below. At namespace scope all three outlive the window.
zntest::FakeSelection g_selection;
zntest::FakeEntity g_first{cSelectedEntity::Kind::kSprite};
zntest::FakeEntity g_second{cSelectedEntity::Kind::kSprite};
zntest::PageLog g_log;

void BuildInspector(MyFrame* frame)
{
    g_inspector = frame->GetPropertyPage();
    PropertyPageInfo* page = zntest::AddTestPage(g_inspector, "Sprites", zntest::LargePageProperties(), &g_log);
    g_inspector->SelectPageByName("Sprites");
    // Values are stored by property name, from sample 1 for one entity and sample 2 for the other,
    // so that swapping the entities gives the inspector different values to show.
    for (wxPGProperty* property : page->properties) {
        g_first.values[property->GetName()] = zntest::SampleValue(property, 1);
        g_second.values[property->GetName()] = zntest::SampleValue(property, 2);
    }
    g_selection.first = &g_first;
    SetEntitySelection(&g_selection);
    g_inspector->EnableCurrentPage(true);
}

void BM_RefreshUnchanged(benchmark::State& state)
{
    g_selection.first = &g_first;
    // This refresh brings the grid up to date with g_first before the count is taken, so writes
    // left over from another benchmark stay out of it.
    g_inspector->EnableCurrentPage(true);
    const unsigned long before = g_inspector->GetGridUpdateCount();
    for (auto _ : state)
        g_inspector->EnableCurrentPage(true);
    // The total over the whole run, not a figure per tick: above zero, some refresh updated the
    // grid although no value had changed.
    state.counters["writes"] = double(g_inspector->GetGridUpdateCount() - before);
}
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMicrosecond);

void BM_RefreshOneValueChanged(benchmark::State& state)
{
    g_selection.first = &g_first;
    g_inspector->EnableCurrentPage(true);
    long depth = 0;
    for (auto _ : state) {
        // Counting up gives each tick a value different from the one before. Storing it is part of
        // the timed work.
        g_first.values["Depth"] = wxVariant(++depth);
        g_inspector->EnableCurrentPage(true);
    }
}
BENCHMARK(BM_RefreshOneValueChanged)->Unit(benchmark::kMicrosecond);

void BM_RefreshOneValueChangedAndDrawn(benchmark::State& state)
{
    g_selection.first = &g_first;
    g_inspector->EnableCurrentPage(true);
    // Update paints at once what is still waiting, so the first timed tick does not pay for
    // earlier drawing.
    g_inspector->GetGrid()->Update();
    long depth = 0;
    for (auto _ : state) {
        g_first.values["Depth"] = wxVariant(++depth);
        g_inspector->EnableCurrentPage(true);
        // Without this call the repaint would wait for the event loop, which does not run inside
        // the timed loop.
        g_inspector->GetGrid()->Update();
    }
}
BENCHMARK(BM_RefreshOneValueChangedAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_RefreshEveryValueChanged(benchmark::State& state)
{
    const unsigned long before = g_inspector->GetGridUpdateCount();
    bool first = false;
    for (auto _ : state) {
        // Only the pointer inside the selection changes, so SetEntitySelection need not be called
        // again. The first tick shows g_second, the next g_first, and so on.
        g_selection.first = first ? &g_first : &g_second;
        first = !first;
        g_inspector->EnableCurrentPage(true);
    }
    // The library divides this by the iterations: 3,300 updates over 100 ticks read as 33.
    state.counters["writes/tick"] =
        benchmark::Counter(double(g_inspector->GetGridUpdateCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshEveryValueChanged)->Unit(benchmark::kMicrosecond);

void BM_RefreshEveryValueChangedAndDrawn(benchmark::State& state)
{
    bool first = false;
    for (auto _ : state) {
        g_selection.first = first ? &g_first : &g_second;
        first = !first;
        g_inspector->EnableCurrentPage(true);
        // The grid's own drawing of what changed.
        g_inspector->GetGrid()->Update();
    }
}
BENCHMARK(BM_RefreshEveryValueChangedAndDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Declared ahead of all toolkit work, so the display server is still there while the toolkit
    // shuts down.
    zntest::XvfbServer server;
    if (!server.ok()) {
        std::fprintf(stderr, "inspector_refresh: Xvfb did not start\n");
        return 1;
    }
    // The toolkit reads these variables as it starts, so they must be set before wxEntryStart. The
    // x11 backend keeps GTK from choosing a Wayland session over the private display.
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    // Installed before wxEntryStart so that the toolkit uses this application object;
    // wxEntryCleanup deletes it.
    wxApp::SetInstance(new MyApp);
    // The toolkit sees only the program name, so it does not try to parse the benchmark's flags.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv))
        return 1;
    GetEditorApp()->PrepareToolkit();
    MyFrame* frame = GetEditorApp()->CreateMainWindow();
    wxYield();
    BuildInspector(frame);
    wxYield();
    benchmark::RunSpecifiedBenchmarks();
    // The selection is detached before the window goes, so nothing reads the fake entities during
    // the teardown.
    SetEntitySelection(nullptr);
    frame->Destroy();
    // Destroy only queues a top-level window for deletion; yielding lets the toolkit handle that
    // before the cleanup.
    wxYield();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
