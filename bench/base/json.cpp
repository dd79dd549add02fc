// ParseJSON of a generated 5 MB document shaped like the skeleton files the
// engine reads: nested objects of names, numbers, flags and short arrays.
#include <benchmark/benchmark.h>

#include "engine/base/JSONElement.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/JSONReader.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Builds one JSON text in memory, then parses it whole in every iteration and reports bytes per
// second. The text depends on a running counter alone, so each run parses the same input.
std::string MakeDocument(size_t targetBytes)
{
    std::string doc = "{\"skeleton\": {\"hash\": \"b6X0s3k2\", \"width\": 512.5, \"height\": 480},\n\"bones\": [\n";
    char line[512];
    int bone = 0;
    while (doc.size() < targetBytes) {
        // Bone 205 gets parent bone_102, length 11.05 and rotation 205. The doubled backslashes
        // leave escapes in the JSON text, so the parser has to decode them.
        std::snprintf(line, sizeof(line),
                      "  {\"name\": \"bone_%d\", \"parent\": \"bone_%d\", \"length\": %d.%02d, "
                      "\"x\": %d.5, \"y\": -%d.25, \"rotation\": %d, \"scaleX\": 1.0e0, \"inherit\": true, "
                      "\"color\": \"ff\\u00e9\\\"00ff\", \"keys\": [%d, %d, %d, null, false]},\n",
                      bone, bone / 2, bone % 97, bone % 100, bone % 1000, bone % 700, bone % 360, bone, bone + 1,
                      bone + 2);
        doc += line;
        ++bone;
    }
    // Each record above ends in a comma, so a last one without it is needed to close the array
    // validly.
    doc += "  {\"name\": \"last\"}\n]}\n";
    return doc;
}

void BM_ParseJSON(benchmark::State& state)
{
    EngineCommands::SetErrorReportMode(0);
    const std::string doc = MakeDocument(5u << 20);
    for (auto _ : state) {
        // The tree is freed at the end of each iteration, so its destruction is timed as well.
        std::unique_ptr<JSONElement> root(ParseJSON(doc.c_str()));
        if (!root) {
            state.SkipWithError("document did not parse");
            break;
        }
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.size()));
}

BENCHMARK(BM_ParseJSON)->Unit(benchmark::kMillisecond);

} // namespace
